// The analog ramp page.
#include "ladder/editors/ramppage.h"
#include "ladder/editors/editorres.h"
#include "ladder/model/ladconstants.h"

#include "ladder/editors/ladderpagehost.h"
#include "shell/shelldlg.h"

#include <cmath>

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
// These texts are only displayed. The limits applied to typed constants come from kRanges, so a
// changed range has to be entered in both places.
const char* const kHintsMode1[6] = {"(-10000~20000)", "(-10000~20000)", "(-10000~20000)", "(0~20000)", "(1~10000)", "(0~10.00)"};
const char* const kHintsMode2[6] = {"(0~32767)", "(0~32767)", "(0~32767)", "(0~32767)", "(0~32767)", "(0.1~3276.7)"};
// The constant ranges by parameter: mode 1, then mode 2 (parameter 6 in
// hundredths, then tenths).
const int kRanges[2][7][2] = {
    {{-10000, 20000}, {-10000, 20000}, {-10000, 20000}, {0, 20000}, {1, 10000}, {0, 1000}, {-10000, 10000}},
    {{0, 32767}, {0, 32767}, {0, 32767}, {0, 32767}, {1, 32767}, {1, 32767}, {0, 0}},
};
// Parameter 6: 00.00 in mode 1, 0000.0 in mode 2.
constexpr int kRate = 5;
// Decimals and whole digits of parameter 6 for each mode. They scale the integers in kRanges: 1000
// reads as 10.00 in mode 1, and 32767 as 3276.7 in mode 2.
constexpr int kRateDecimals[2] = {2, 1}, kRateWhole[2] = {2, 4};
// The parameters a mode change starts with: mode 1, then mode 2.
const int kDefaults[2][7] = {{0, 0, 1000, 0, 10, 100, 0}, {0, 0, 0, 0, 1000, 100, 0}};

} // namespace

// Any mode other than 1 is taken as mode 2. The index k counts from 0 and is not checked, so it
// must stay within 0 to 6.
NumberFormat RampParameterFormat(int mode, int k)
{
    const int m = mode == 1 ? 0 : 1;
    const long low = kRanges[m][k][0], high = kRanges[m][k][1];
    if (k == kRate)
        return NumberFormat::Fixed(low, high, kRateDecimals[m], kRateWhole[m]);
    return NumberFormat::Whole(low, high, kConstantDigits);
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
        // The seven values lie in the record one after another in the order of the slots, so slot
        // and parameter share one index.
        f.offset = REC_AR_VALUES + REC_VALUE_BYTES * k;
        f.combo = &m_Kind[k];
        m_Fields.push_back(f);
    }
    m_bHideUnused = true;
}

BOOL CARPage::OnInitDialog()
{
    CValueFieldPage::OnInitDialog();
    FillNumberList();
    // A field in m_Fields names one constant edit, while parameter 6 has two, so the mode 2 edit
    // gets its number format separately. The callback asks for the format anew because the
    // decimals change with the mode.
    NumberField(IDC_AR_RATE2, ConstantFormat(kRate)).SetFormatSource([this] { return ConstantFormat(kRate); });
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

// A missing record and any unknown mode count as mode 2 here, whereas FillFields leaves the mode
// list without a selection for an unknown mode.
int CARPage::RecordMode() const
{
    const BYTE* r = const_cast<CARPage*>(this)->CurrentRecord();
    return r && (r[REC_MODE] >> 4) == 1 ? 1 : 2;
}

NumberFormat CARPage::ConstantFormat(int k) const
{
    return RampParameterFormat(RecordMode(), k);
}

CString CARPage::ConstantText(int k, int value) const
{
    return NumberTextOf(ConstantFormat(k), value);
}

void CARPage::FillFields()
{
    BYTE* r = CurrentRecord();
    if (!r)
        return;
    // One byte carries both choices: 0x12 is mode 1 with block mode 2.
    const int mode = r[REC_MODE] >> 4, selector = r[REC_MODE] & 0x0F;
    static_cast<CComboBox*>(GetDlgItem(int(IDC_AR_MODE)))->SetCurSel(mode == 1 || mode == 2 ? mode - 1 : -1);
    ShowBlockModeText(selector);
    const bool one = mode == 1;
    // With an unknown mode the labels, hints and the visibility of parameter 7 stay as the last
    // record left them.
    if (mode == 1 || mode == 2) {
        SetDlgItemText(int(IDC_AR_MODE_TEXT), LoadText(one ? IDS_AR_MODE1 : IDS_AR_MODE2));
        const Label* labels = one ? kLabelsMode1 : kLabelsMode2;
        for (int k = 0; k < 6; ++k) {
            SetDlgItemText(int(IDC_AR_LABEL[k]), LoadText(labels[k].text) + labels[k].tail);
            SetDlgItemText(int(IDC_AR_HINT[k]), (one ? kHintsMode1 : kHintsMode2)[k]);
        }
        SetDlgItemText(int(IDC_AR_INPUT_LABEL[0]), one ? "Sel" : "Sel1");
        SetDlgItemText(int(IDC_AR_INPUT_LABEL[1]), one ? "St" : "Sel2");
        // Parameter 7 exists only in mode 1, so its label, hint, edits and live field come and go
        // together.
        for (UINT id : {IDC_AR_LABEL7, IDC_AR_HINT7, IDC_SLOT_KIND[6], IDC_SLOT_NUMBER[6], IDC_SLOT_CONST[6], IDC_AR_LIVE7})
            GetDlgItem(int(id))->ShowWindow(one ? SW_SHOW : SW_HIDE);
    }
    // Parameter 6 has an edit of its own in each mode.
    ValueField& rate = m_Fields[kRate];
    // The field is pointed at the edit of the current mode before ShowValue runs. OnCommand later
    // compares against the same id to tell which of the two edits may store.
    rate.constId = one ? IDC_AR_RATE1 : IDC_AR_RATE2;
    // Mode 2 stops after six parameters, as the controls of the seventh have just been hidden.
    for (int k = 0; k < (one ? 7 : 6); ++k)
        ShowValue(k);
    GetDlgItem(int(one ? IDC_AR_RATE2 : IDC_AR_RATE1))->ShowWindow(SW_HIDE);
    for (int s = 0; s < 2; ++s) {
        // Each of the two inputs takes two bytes, a contact letter and its number, hence the step
        // of 2.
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
    // The description strings of block modes 0 to 3 must have consecutive ids. A larger number
    // clears both the selection and the text.
    SetDlgItemText(int(IDC_AR_SELECTOR_TEXT), selector <= 3 ? LoadText(IDS_BLOCK_MODE0 + UINT(selector)) : CString());
}

void CARPage::LockFields(BOOL locked)
{
    if (!locked)
        return;
    // LockValues works on the value fields, which know just one edit of parameter 6 at a time, so
    // both of its edits are disabled by name afterwards.
    LockValues();
    for (UINT id : {IDC_AR_RATE1, IDC_AR_RATE2})
        GetDlgItem(int(id))->EnableWindow(FALSE);
    for (UINT id : {IDC_AR_MODE, IDC_AR_SELECTOR, IDC_AR_MARKER, IDC_AR_MARKER_NUMBER, IDC_SELECTOR_LIST[0], IDC_SELECTOR_LIST[1], IDC_SELECTOR_NUMBER[0], IDC_SELECTOR_NUMBER[1]})
        GetDlgItem(int(id))->EnableWindow(FALSE);
    if (!m_pView)
        return;
    const std::int32_t* v = m_pView->LiveValues().AR[LiveNumber()];
    // Word 6 is left out because it carries the bits of a real number, which would make no sense
    // as an integer; it is converted and shown below.
    for (int k : {0, 1, 2, 3, 4, 5, 7})
        SetDlgItemText(int(kRampLive[k]), LiveText(int(v[k == 7 ? 7 : k])));
    // Parameter 6 is a real: two decimals in mode 1, one in mode 2.
    const double x = LadderLiveValues::AsFloat(v[6]);
    // The digits are cut off, not rounded. A value of 2.75 splits into 2 and 0.75 and reads 02.75
    // in mode 1 and 0002.7 in mode 2.
    const double whole = std::trunc(x), frac = x - std::floor(x);
    CString t;
    if (RecordMode() == 1)
        t.Format("%.2d.%.2d", int(whole), int(std::floor(frac * 100)));
    else
        t.Format("%.4d.%.1d", int(whole), int(std::floor(frac * 10)));
    // The mode 1 text such as 02.75 has five characters; a leading space brings it to the six of
    // the mode 2 text.
    if (t.GetLength() == 5)
        t = CString(" ") + t;
    SetDlgItemText(int(kRampLive[6]), t);
}

void CARPage::OnModeChange()
{
    BYTE* r = CurrentRecord();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_AR_MODE)));
    if (!r || m_bShowing || list->GetCurSel() < 0)
        return;
    const int mode = list->GetCurSel() + 1;
    // The block mode in the low half is kept when the mode changes.
    r[REC_MODE] = BYTE((mode << 4) | (r[REC_MODE] & 0x0F));
    // Each mode gives the slots other meanings and ranges, so all seven values are replaced by the
    // new mode's starting constants, operands included. The 100 for parameter 6 means 1.00 in mode
    // 1 but 10.0 in mode 2.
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
    // Only the low half is replaced; unlike a mode change, this leaves the parameters untouched.
    r[REC_MODE] = BYTE((r[REC_MODE] & 0xF0) | list->GetCurSel());
    LoadRecord(m_nNumberIndex);
    list->SetFocus();
}

BOOL CARPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam)), code = HIWORD(DWORD(wParam));
    BYTE* r = CurrentRecord();
    // Commands that do not come from a control have a zero lParam and pass on to the base class,
    // as does everything while there is no record.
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
            MarkerNumberChanged(IDC_AR_MARKER, IDC_AR_MARKER_NUMBER, r + REC_AR_ERROR_NUMBER);
            return TRUE;
        }
        // The mode 1 field of parameter 6 while mode 2 shows the other one.
        if (id == IDC_AR_RATE1 || id == IDC_AR_RATE2) {
            // Both edits belong to the same stored value, so a change is taken only from the one
            // FillFields selected. Otherwise text in the hidden edit could overwrite the parameter
            // with the wrong scale.
            if (code == EN_CHANGE && id == m_Fields[kRate].constId)
                OnValueConstantChange(kRate);
            return TRUE;
        }
        for (int s = 0; s < 2; ++s) {
            if (id == IDC_SELECTOR_LIST[s] && code == CBN_SELCHANGE) {
                ContactListChanged(IDC_SELECTOR_LIST[s], m_nInputEntry[s], r + REC_AR_INPUT1_LETTER + 2 * s);
                return TRUE;
            }
            if (id == IDC_SELECTOR_NUMBER[s] && code == EN_CHANGE) {
                // Filling the edit while a record is shown also raises this notification; it is
                // then consumed without storing.
                if (!m_bShowing)
                    ContactNumberChanged(IDC_SELECTOR_NUMBER[s], r + REC_AR_INPUT1_LETTER + 2 * s);
                return TRUE;
            }
        }
    }
    // The kind, number and constant controls of the other parameters are left to the base class.
    return CValueFieldPage::OnCommand(wParam, lParam);
}
