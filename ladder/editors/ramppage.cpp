// The analog ramp page.
#include "ladder/editors/ramppage.h"
#include "ladder/editors/editorres.h"
#include "ladder/model/ladconstants.h"

#include "ladder/editors/ladderpagehost.h"
#include "shell/shelldlg.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace {
// The live values: the seven of the value slots, then the output's.
const UINT kRampLive[8] = {IDC_LIVE_VALUE[0], IDC_LIVE_VALUE[1], IDC_LIVE_VALUE[2], IDC_LIVE_VALUE[3],
                           IDC_LIVE_VALUE[4], IDC_LIVE_VALUE[5], IDC_LIVE_VALUE[6], IDC_AR_LIVE7};

// The labels of parameters 1-6: a string and the characters behind it.
struct Label {
    UINT text;
    const char* tail;
};
const Label kLabelsMode1[6] = {{IDS_AR_LEVEL, "1:"}, {IDS_AR_LEVEL, "2:"}, {IDS_AR_START, ":"},
                               {IDS_AR_LIMIT, ":"}, {IDS_AR_RATE, ":"}, {IDS_AR_GAIN, ":"}};
const Label kLabelsMode2[6] = {{IDS_AR_LEVEL, "0:"}, {IDS_AR_LEVEL, "1:"}, {IDS_AR_LEVEL, "2:"},
                               {IDS_AR_LEVEL, "3:"}, {IDS_AR_START, ":"}, {IDS_AR_GAIN2, ":"}};
const char* const kHintsMode1[6] = {"(-10000~20000)", "(-10000~20000)", "(-10000~20000)", "(0~20000)", "(1~10000)", "(0~10.00)"};
const char* const kHintsMode2[6] = {"(0~32767)", "(0~32767)", "(0~32767)", "(0~32767)", "(0~32767)", "(0.1~3276.7)"};
// The constant ranges by parameter: mode 1, then mode 2.
const int kRanges[2][7][2] = {
    {{-10000, 20000}, {-10000, 20000}, {-10000, 20000}, {0, 20000}, {1, 10000}, {0, 1000}, {-10000, 10000}},
    {{0, 32767}, {0, 32767}, {0, 32767}, {0, 32767}, {1, 32767}, {1, 32767}, {0, 0}},
};
// The parameters a mode change starts with: mode 1, then mode 2.
const int kDefaults[2][7] = {{0, 0, 1000, 0, 10, 100, 0}, {0, 0, 0, 0, 1000, 100, 0}};

std::string Digits(const CString& text)
{
    std::string t;
    for (char c : std::string(text.GetString()))
        if (c != ' ' && c != '_')
            t += c;
    return t;
}

int DecimalDigits(const std::string& t)
{
    if (t.empty())
        return 0;
    int v = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return -1;
        v = 10 * v + (c - '0');
    }
    return v;
}
} // namespace

void RampParameterRange(int mode, int k, int& low, int& high)
{
    const int m = mode == 1 ? 0 : 1;
    low = kRanges[m][k][0];
    high = kRanges[m][k][1];
}

int RampTenthsOfText(const CString& text)
{
    std::string t = Digits(text);
    const std::size_t dot = t.find('.');
    // Whole units, also when nothing follows the point: a tenths digit is appended.
    if (dot == std::string::npos || dot + 1 == t.size())
        t += '0';
    if (dot != std::string::npos)
        t.erase(dot, 1);
    if (t.size() > 5)
        return -1;
    return DecimalDigits(t);
}

int RampHundredthsOfText(const CString& text)
{
    std::string t = Digits(text);
    const std::size_t dot = t.find('.');
    if (dot != std::string::npos) {
        std::string rest = t.substr(dot + 1);
        t.erase(dot, 1);
        if (rest.size() == 0)
            t += "00";
        else if (rest.size() == 1)
            t += "0";
    } else if (t.size() == 1) {
        t = "0" + t + "00";
    } else if (t.size() == 2) {
        t += "00";
    }
    while (t.size() < 4)
        t.insert(t.begin(), '0');
    return DecimalDigits(t.substr(0, 4));
}

CARPage::CARPage() : CValueFieldPage(IDD_PAGE_AR, LK_AR)
{
    const UINT* kinds = IDC_SLOT_KIND;
    const UINT* numbers = IDC_SLOT_NUMBER;
    const UINT* constants = IDC_SLOT_CONST;
    for (int k = 0; k < 7; ++k) {
        ValueField f;
        f.kindId = kinds[k];
        f.numberId = numbers[k];
        f.constId = constants[k];
        f.offset = REC_AR_VALUES + REC_VALUE_BYTES * k;
        f.combo = &m_Kind[k];
        f.constant = k == 5 ? static_cast<CFilterEdit*>(&m_Rate1) : &m_Constant[k < 5 ? k : 5];
        m_Fields.push_back(f);
    }
    m_bHideUnused = true;
}

BOOL CARPage::OnInitDialog()
{
    CValueFieldPage::OnInitDialog();
    FillNumberList();
    for (CIntegerEdit& e : m_Constant)
        e.m_rule.SetFromMask("#####");
    m_Rate1.m_rule.SetMask("##.##");
    m_Rate2.m_rule.SetMask("####.#");
    if (auto* modes = static_cast<CComboBox*>(GetDlgItem(int(IDC_AR_MODE))))
        for (const char* m : {"1", "2"})
            modes->AddString(m);
    if (auto* sel = static_cast<CComboBox*>(GetDlgItem(int(IDC_AR_SELECTOR))))
        for (const char* m : {"0", "1", "2", "3"})
            sel->AddString(m);
    for (UINT id : IDC_SELECTOR_LIST)
        FillLetterList(id);
    if (auto* marker = static_cast<CComboBox*>(GetDlgItem(int(IDC_AR_MARKER))))
        for (const char* t : {"None", "M", "N"})
            marker->AddString(t);
    return TRUE;
}

void CARPage::DoDataExchange(CDataExchange* pDX)
{
    CValueFieldPage::DoDataExchange(pDX);
    for (auto [id, edit] : {std::pair<UINT, CDecimalMaskEdit*>{IDC_AR_RATE1, &m_Rate1}, {IDC_AR_RATE2, &m_Rate2}})
        if (!edit->GetSafeHwnd())
            DDX_Control(pDX, int(id), *edit);
}

int CARPage::RecordMode()
{
    const BYTE* r = CurrentRecord();
    return r && (r[REC_MODE] >> 4) == 1 ? 1 : 2;
}

CString CARPage::ConstantText(int k, int value) const
{
    CString t;
    const BYTE* r = const_cast<CARPage*>(this)->CurrentRecord();
    t.Format(k == 5 && value >= 0 && r && (r[REC_MODE] >> 4) == 1 ? "%.4d" : "%.5d", value);
    return t;
}

void CARPage::FillFields()
{
    BYTE* r = CurrentRecord();
    if (!r)
        return;
    const int mode = r[REC_MODE] >> 4, selector = r[REC_MODE] & 0x0F;
    static_cast<CComboBox*>(GetDlgItem(int(IDC_AR_MODE)))->SetCurSel(mode == 1 || mode == 2 ? mode - 1 : -1);
    ShowBlockModeText(selector);
    const bool one = mode == 1;
    if (mode == 1 || mode == 2) {
        SetDlgItemText(int(IDC_AR_MODE_TEXT), LoadText(one ? IDS_AR_MODE1 : IDS_AR_MODE2));
        const Label* labels = one ? kLabelsMode1 : kLabelsMode2;
        for (int k = 0; k < 6; ++k) {
            SetDlgItemText(int(IDC_AR_LABEL[k]), LoadText(labels[k].text) + labels[k].tail);
            SetDlgItemText(int(IDC_AR_HINT[k]), (one ? kHintsMode1 : kHintsMode2)[k]);
        }
        SetDlgItemText(int(IDC_AR_INPUT_LABEL[0]), one ? "Sel" : "Sel1");
        SetDlgItemText(int(IDC_AR_INPUT_LABEL[1]), one ? "St" : "Sel2");
        for (UINT id : {IDC_AR_LABEL7, IDC_AR_HINT7, IDC_SLOT_KIND[6], IDC_SLOT_NUMBER[6], IDC_SLOT_CONST[6], IDC_AR_LIVE7})
            GetDlgItem(int(id))->ShowWindow(one ? SW_SHOW : SW_HIDE);
    }
    // Parameter 6 has an edit of its own in each mode.
    ValueField& rate = m_Fields[5];
    rate.constId = one ? IDC_AR_RATE1 : IDC_AR_RATE2;
    rate.constant = one ? static_cast<CFilterEdit*>(&m_Rate1) : &m_Rate2;
    for (int k = 0; k < (one ? 7 : 6); ++k)
        ShowValue(k);
    (one ? m_Rate2 : m_Rate1).ShowWindow(SW_HIDE);
    for (int s = 0; s < 2; ++s) {
        ShowContact(IDC_SELECTOR_LIST[s], IDC_SELECTOR_NUMBER[s], r + REC_AR_INPUT1_LETTER + 2 * s, m_nInputEntry[s], m_strInput[s]);
        GetDlgItem(int(IDC_SELECTOR_LIST[s]))->EnableWindow(TRUE);
    }
    ShowMarker(IDC_AR_MARKER, IDC_AR_MARKER_NUMBER, r + REC_AR_ERROR_KIND, m_nMarkerEntry, m_strMarker);
    for (UINT id : {IDC_AR_MODE, IDC_AR_SELECTOR, IDC_AR_MARKER})
        GetDlgItem(int(id))->EnableWindow(TRUE);
    for (UINT id : kRampLive)
        SetDlgItemText(int(id), "");
}

void CARPage::ShowBlockModeText(int selector)
{
    static_cast<CComboBox*>(GetDlgItem(int(IDC_AR_SELECTOR)))->SetCurSel(selector <= 3 ? selector : -1);
    SetDlgItemText(int(IDC_AR_SELECTOR_TEXT), selector <= 3 ? LoadText(IDS_BLOCK_MODE0 + UINT(selector)) : CString());
}

void CARPage::LockFields(BOOL locked)
{
    if (!locked)
        return;
    LockValues();
    m_Rate1.EnableWindow(FALSE);
    m_Rate2.EnableWindow(FALSE);
    for (UINT id : {IDC_AR_MODE, IDC_AR_SELECTOR, IDC_AR_MARKER, IDC_AR_MARKER_NUMBER, IDC_SELECTOR_LIST[0], IDC_SELECTOR_LIST[1], IDC_SELECTOR_NUMBER[0], IDC_SELECTOR_NUMBER[1]})
        GetDlgItem(int(id))->EnableWindow(FALSE);
    if (!m_pView)
        return;
    const std::int32_t* v = m_pView->LiveValues().AR[LiveNumber()];
    for (int k : {0, 1, 2, 3, 4, 5, 7})
        SetDlgItemText(int(kRampLive[k]), LiveText(int(v[k == 7 ? 7 : k])));
    // Parameter 6 is a real: two decimals in mode 1, one in mode 2.
    const double x = LadderLiveValues::AsFloat(v[6]);
    const double whole = std::trunc(x), frac = x - std::floor(x);
    CString t;
    if (RecordMode() == 1)
        t.Format("%.2d.%.2d", int(whole), int(std::floor(frac * 100)));
    else
        t.Format("%.4d.%.1d", int(whole), int(std::floor(frac * 10)));
    if (t.GetLength() == 5)
        t = CString(" ") + t;
    SetDlgItemText(int(kRampLive[6]), t);
}

void CARPage::OnValueConstantChange(int k)
{
    BYTE* v = ValueBytes(k);
    if (!v || (v[0] >> 4) > 1)
        return;
    if (k == 5) {
        OnRateChange();
        return;
    }
    int low = 0, high = 0;
    RampParameterRange(RecordMode(), k, low, high);
    long value = 0;
    if (!TypeConstant(m_Fields[std::size_t(k)].constId, low, high, value))
        return;
    if (k == 4 && value == 0) {
        StoreConstant(1, v); // the edit keeps showing what was typed
        return;
    }
    // A number still being typed (short of the lowest value) is not stored.
    if (value >= low && value <= high)
        StoreConstant(int(value), v);
}

void CARPage::OnRateChange()
{
    // Mode 1: 0.00 .. 10.00 in hundredths; a first digit '1' typed over the
    // text gives the highest rate. Mode 2: 0.1 .. 3276.7 in tenths, "0" kept
    // while more digits can follow.
    constexpr int kHighestHundredths = 1000, kHighestTenths = 32767;
    const bool hundredths = RecordMode() == 1;
    auto check = [hundredths](CString& text, int caret) -> BOOL {
        if (!hundredths) {
            const int value = RampTenthsOfText(text);
            return value >= 0 && value <= kHighestTenths;
        }
        const int value = RampHundredthsOfText(text);
        if (value >= 0 && value <= kHighestHundredths)
            return TRUE;
        if (value > kHighestHundredths && value < 2 * kHighestHundredths && caret == 1) {
            text = "10.00";
            return TRUE;
        }
        return FALSE;
    };
    CString typed;
    if (!TypeCheckedText(m_Fields[5].constId, check, typed))
        return;
    const int value = hundredths ? RampHundredthsOfText(typed) : RampTenthsOfText(typed);
    // A mode 2 rate still being typed (0) is not stored.
    if (hundredths || value >= 1)
        StoreConstant(value, ValueBytes(5));
}

void CARPage::OnModeChange()
{
    BYTE* r = CurrentRecord();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_AR_MODE)));
    if (!r || m_bShowing || list->GetCurSel() < 0)
        return;
    const int mode = list->GetCurSel() + 1;
    r[REC_MODE] = BYTE((mode << 4) | (r[REC_MODE] & 0x0F));
    for (int k = 0; k < 7; ++k)
        StoreConstant(kDefaults[mode - 1][k], r + REC_AR_VALUES + REC_VALUE_BYTES * k);
    LoadRecord(m_nNumberIndex);
    list->SetFocus();
}

void CARPage::OnSelectorChange()
{
    BYTE* r = CurrentRecord();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_AR_SELECTOR)));
    if (!r || m_bShowing || list->GetCurSel() < 0)
        return;
    r[REC_MODE] = BYTE((r[REC_MODE] & 0xF0) | list->GetCurSel());
    LoadRecord(m_nNumberIndex);
    list->SetFocus();
}

BOOL CARPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam)), code = HIWORD(DWORD(wParam));
    BYTE* r = CurrentRecord();
    if (lParam != 0 && r) {
        if (id == IDC_AR_MODE && code == CBN_SELCHANGE) {
            OnModeChange();
            return TRUE;
        }
        if (id == IDC_AR_SELECTOR && code == CBN_SELCHANGE) {
            OnSelectorChange();
            return TRUE;
        }
        if (id == IDC_AR_MARKER && code == CBN_SELCHANGE) {
            MarkerKindChanged(IDC_AR_MARKER, m_nMarkerEntry, r + REC_AR_ERROR_KIND);
            return TRUE;
        }
        if (id == IDC_AR_MARKER_NUMBER && code == EN_CHANGE) {
            MarkerNumberChanged(IDC_AR_MARKER, IDC_AR_MARKER_NUMBER, m_strMarker, r + REC_AR_ERROR_NUMBER);
            return TRUE;
        }
        // The mode 1 field of parameter 6 while mode 2 shows the other one.
        if (id == IDC_AR_RATE1 || id == IDC_AR_RATE2) {
            if (code == EN_CHANGE && id == m_Fields[5].constId)
                OnValueConstantChange(5);
            return TRUE;
        }
        for (int s = 0; s < 2; ++s) {
            if (id == IDC_SELECTOR_LIST[s] && code == CBN_SELCHANGE) {
                ContactListChanged(IDC_SELECTOR_LIST[s], m_nInputEntry[s], r + REC_AR_INPUT1_LETTER + 2 * s);
                return TRUE;
            }
            if (id == IDC_SELECTOR_NUMBER[s] && code == EN_CHANGE) {
                if (!m_bShowing)
                    ContactNumberChanged(IDC_SELECTOR_NUMBER[s], m_strInput[s], r + REC_AR_INPUT1_LETTER + 2 * s);
                return TRUE;
            }
        }
    }
    return CValueFieldPage::OnCommand(wParam, lParam);
}
