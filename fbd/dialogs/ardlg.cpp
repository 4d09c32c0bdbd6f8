#include "fbd/dialogs/ardlg.h"
#include "fbd/dialogs/blocknumber.h"
#include "fbd/dialogs/numbereddlg.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CARDlg, CFuncBlockDlg)
    ON_EN_CHANGE(IDC_LEVEL1, &CARDlg::OnLevel1Change)
    ON_EN_CHANGE(IDC_LEVEL2, &CARDlg::OnLevel2Change)
    ON_EN_CHANGE(IDC_MAX_LEVEL, &CARDlg::OnMaxLevelChange)
    ON_EN_CHANGE(IDC_START_LEVEL, &CARDlg::OnStartLevelChange)
    ON_EN_CHANGE(IDC_RATE, &CARDlg::OnRateChange)
    ON_EN_CHANGE(IDC_GAIN, &CARDlg::OnGainChange)
    ON_EN_CHANGE(IDC_OFFSET, &CARDlg::OnOffsetChange)
    ON_EN_CHANGE(IDC_NUMBER, &CARDlg::OnNumberChange)
    ON_EN_CHANGE(IDC_TIME, &CARDlg::OnTimeChange)
    ON_CBN_SELCHANGE(IDC_MODE, &CARDlg::OnModeChange)
END_MESSAGE_MAP()

namespace {

// A whole-number field of at most `maxLength` characters and the range
// [low, high], typed by the value fields' rule.
bool IsWholeText(const CString& text, int maxLength, int low, int high)
{
    return IsValueFieldText(text, ValueFieldRule{low < 0, maxLength, low, high, false});
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

CARDlg::CARDlg(CWnd* pParent) : CFuncBlockDlg(IDD, OK_AR, IDC_NUMBER, pParent) {}

bool CARDlg::IsLevelText(const CString& text, int modeIndex)
{
    return modeIndex == 1 ? IsWholeText(text, 6, 0, 32767) : IsWholeText(text, 6, -10000, 20000);
}

bool CARDlg::IsStartLevelText(const CString& text, int modeIndex)
{
    return IsWholeText(text, 5, 0, modeIndex == 1 ? 32767 : 20000);
}

bool CARDlg::IsRateText(const CString& text, int modeIndex)
{
    return modeIndex == 1 ? IsWholeText(text, 5, 0, 32767) : IsWholeText(text, 5, 1, 10000);
}

bool CARDlg::IsOffsetText(const CString& text)
{
    return IsWholeText(text, 6, -10000, 10000);
}

bool CARDlg::IsGainText(const CString& text)
{
    const int len = text.GetLength();
    for (int i = 0; i < len; ++i) {
        const char c = text[i];
        if (IsDigit(c))
            continue;
        if (c != '.')
            return false;
        if (!(i == 1 || (i == 2 && text[1] != '.')))
            return false;
    }
    const int most = len >= 3 && text[2] == '.' ? 5 : 4;
    if (len > most)
        return false;
    const double value = std::atof(text.GetString());
    return value >= 0.0 && value <= 10.0;
}

bool CARDlg::IsTimeText(const CString& text)
{
    const int len = text.GetLength();
    for (int i = 0; i < len; ++i) {
        const char c = text[i];
        if (IsDigit(c))
            continue;
        if (c != '.')
            return false;
        if (!(i == 1 || (i >= 2 && i <= 4 && text[i - 1] != '.')))
            return false;
    }
    const int most = len >= 5 && text[4] == '.' ? 6 : 4;
    if (len > most)
        return false;
    const double value = std::atof(text.GetString());
    if (value > 3276.7)
        return false;
    const int last = text.ReverseFind('.');
    if (text.Find('.', 1) >= 1 && last == len - 2 && value < 0.1)
        return false;
    return true;
}

void CARDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_TIME, m_editTime);
    DDX_Control(pDX, IDC_GAIN, m_editGain);
    DDX_Text(pDX, IDC_LABEL, m_strLabel);
    DDX_Text(pDX, IDC_CURRENT, m_nCurrent);
    DDX_Text(pDX, IDC_NUMBER, m_strNumber);
    DDX_Text(pDX, IDC_LEVEL1, m_strLevel1);
    DDX_Text(pDX, IDC_LEVEL2, m_strLevel2);
    DDX_Text(pDX, IDC_MAX_LEVEL, m_strMaxLevel);
    DDX_Text(pDX, IDC_OFFSET, m_strOffset);
    DDX_Text(pDX, IDC_RATE, m_strRate);
    DDX_Text(pDX, IDC_START_LEVEL, m_strStartLevel);
    DDX_Text(pDX, IDC_GAIN, m_strGain);
    DDX_CBIndex(pDX, IDC_MODE, m_nModeIndex);
    DDX_Text(pDX, IDC_TIME, m_strTime);
}

BOOL CARDlg::OnInitDialog()
{
    FillList(IDC_MODE, {"1", "2"}, -1);
    FillList(IDC_CHOICE, {"0", "1", "2", "3"}, -1);
    m_bFiltering = true;
    CFuncBlockDlg::OnInitDialog();
    m_editTime.m_rule.StoreMask("####.#");
    m_editGain.m_rule.StoreMask("#.##");
    m_nOldNumber = BlockNumberFromText(m_strNumber);

    static const UINT kWiredField[7] = {IDC_LEVEL1, IDC_LEVEL2, IDC_MAX_LEVEL, IDC_START_LEVEL, IDC_RATE, IDC_GAIN, IDC_OFFSET};
    for (int i = 0; i < 7; ++i)
        if (m_bWired[i]) {
            EnableItem(kWiredField[i], FALSE);
            if (kWiredField[i] == IDC_GAIN)
                EnableItem(IDC_TIME, FALSE);
        }
    SelectListEntry(IDC_CHOICE, m_nChoice);
    if (!m_bEditable) {
        for (UINT id : {IDC_GAIN, IDC_TIME, IDC_START_LEVEL, IDC_RATE, IDC_OFFSET, IDC_MAX_LEVEL, IDC_LEVEL2,
                        IDC_LEVEL1, IDC_NUMBER, IDC_CHOICE})
            EnableItem(id, FALSE);
        // The form decides the pins, which change only while the diagram
        // is edited.
        EnableItem(IDC_MODE, FALSE);
    }
    ShowModeFields(m_nModeIndex);
    m_bFiltering = false;
    return TRUE;
}

void CARDlg::ShowModeFields(int modeIndex)
{
    const CString level = ResText(IDS_LEVEL);
    auto caption = [&](UINT id, const CString& text) { SetDlgItemText(int(id), text); };
    if (modeIndex == 1) {
        caption(IDC_LEVEL1_CAPTION, level + "0:");
        caption(IDC_LEVEL2_CAPTION, level + "1:");
        caption(IDC_MAX_CAPTION, level + "2:");
        caption(IDC_START_CAPTION, level + "3:");
        caption(IDC_RATE_CAPTION, ResText(IDS_MAX_LEVEL) + ":");
        caption(IDC_GAIN_CAPTION, ResText(IDS_RAMP_TIME) + ":");
    } else {
        caption(IDC_LEVEL1_CAPTION, level + "1:");
        caption(IDC_LEVEL2_CAPTION, level + "2:");
        caption(IDC_MAX_CAPTION, ResText(IDS_MAX_LEVEL) + ":");
        caption(IDC_START_CAPTION, ResText(IDS_START_LEVEL) + ":");
        caption(IDC_RATE_CAPTION, ResText(IDS_RATE) + ":");
        caption(IDC_GAIN_CAPTION, ResText(IDS_GAIN) + ":");
        caption(IDC_OFFSET_CAPTION, ResText(IDS_OFFSET) + ":");
    }
    const bool levelForm = modeIndex != 1;
    ShowItem(IDC_OFFSET_CAPTION, levelForm);
    ShowItem(IDC_OFFSET, levelForm);
    ShowItem(IDC_GAIN, levelForm);
    ShowItem(IDC_TIME, !levelForm);
}

void CARDlg::OnModeChange()
{
    m_bFiltering = true;
    UpdateData(TRUE);
    ShowModeFields(m_nModeIndex);
    m_strLevel1 = m_strLevel2 = m_strMaxLevel = m_strStartLevel = m_strOffset = "0";
    m_strGain = "0.00";
    if (m_nModeIndex == 1) {
        m_strRate = "1000";
        m_strTime = "0010.0";
    } else {
        m_strRate = "1";
        m_strTime = "0000.1";
    }
    UpdateData(FALSE);
    m_bFiltering = false;
}

template <class Check>
void CARDlg::FilterField(UINT id, CString& member, Check ok, bool alwaysPutBack)
{
    if (m_bFiltering)
        return;
    m_bFiltering = true;
    const CString kept = member;
    auto* edit = dynamic_cast<CEdit*>(GetDlgItem(int(id)));
    int start = 0, caret = 0;
    if (edit)
        edit->GetSel(start, caret);
    // The mode index as last exchanged decides the ranges.
    const int modeIndex = m_nModeIndex;
    if (UpdateData(TRUE)) {
        m_nModeIndex = modeIndex;
        if (!ok(member)) {
            member = kept;
            UpdateData(FALSE);
            if (edit)
                edit->SetSel(caret, -1);
        } else if (alwaysPutBack) {
            UpdateData(FALSE);
        }
    }
    m_bFiltering = false;
}

void CARDlg::OnLevelChange(UINT id)
{
    CString& member = id == IDC_LEVEL1 ? m_strLevel1 : id == IDC_LEVEL2 ? m_strLevel2 : m_strMaxLevel;
    FilterField(id, member, [this](const CString& t) { return IsLevelText(t, m_nModeIndex); });
}

void CARDlg::OnStartLevelChange()
{
    FilterField(IDC_START_LEVEL, m_strStartLevel, [this](const CString& t) { return IsStartLevelText(t, m_nModeIndex); });
}

void CARDlg::OnRateChange()
{
    FilterField(IDC_RATE, m_strRate, [this](const CString& t) { return IsRateText(t, m_nModeIndex); });
}

void CARDlg::OnGainChange()
{
    FilterField(IDC_GAIN, m_strGain, [](const CString& t) { return IsGainText(t); });
}

void CARDlg::OnOffsetChange()
{
    FilterField(IDC_OFFSET, m_strOffset, [](const CString& t) { return IsOffsetText(t); });
}

void CARDlg::OnTimeChange()
{
    FilterField(IDC_TIME, m_strTime, [](const CString& t) { return IsTimeText(t); }, true);
}

void CARDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!AcceptNumber(IDS_DUPLICATE, m_nOldNumber))
        return;
    if (const int choice = ListSelection(IDC_CHOICE); choice >= 0)
        m_nChoice = choice;
    EndDialog(IDOK);
}
