/*
 * Runs the property dialog of a ramp block whose two forms share one set of controls. The
 * parameter members hold the texts of the form on screen, while m_ModeTexts keeps one set per
 * form. OnInitDialog seeds both sets, and OnModeChange saves the outgoing set, loads the incoming
 * one and has ShowModeFields change captions, visibility and number ranges. The caller must set
 * the mode index, texts and wired flags before the dialog runs, because OnInitDialog reads them.
 */
#include "fbd/dialogs/ardlg.h"
#include "fbd/dialogs/blocknumber.h"

#include <iterator>

BEGIN_MESSAGE_MAP(CARDlg, CFuncBlockDlg)
    ON_CBN_SELCHANGE(IDC_MODE, &CARDlg::OnModeChange)
END_MESSAGE_MAP()

namespace {

// The parameter fields, in the order of CARDlg::Parameter.
constexpr UINT kParameterFields[] = {CARDlg::IDC_LEVEL1,      CARDlg::IDC_LEVEL2, CARDlg::IDC_MAX_LEVEL,
                                     CARDlg::IDC_START_LEVEL, CARDlg::IDC_RATE,   CARDlg::IDC_GAIN,
                                     CARDlg::IDC_OFFSET,      CARDlg::IDC_TIME};
// What a form starts with: levels, start level and offset 0, the rate 1 in
// mode 1 and the maximum 1000 in mode 2, gain 0.00, ramp time 0000.1 in mode
// 1 and 0010.0 in mode 2.
const char* const kModeDefaults[2][std::size(kParameterFields)] = {
    {"0", "0", "0", "0", "1", "0.00", "0", "0000.1"},
    {"0", "0", "0", "0", "1000", "0.00", "0", "0010.0"},
};

// The ranges: mode 1 levels -10000 to 20000, start level 0 to 20000, rate 1
// to 10000; mode 2 every level and the maximum 0 to 32767; the offset
// -10000 to 10000; gain A 0.00 to 10.00; the ramp time 0.1 to 3276.7 s,
// shown with four whole digits; the current value a register's.
constexpr long kLevelLow1 = -10000, kLevelHigh1 = 20000, kRateHigh1 = 10000;
constexpr long kLevelHigh2 = 32767;
constexpr long kOffsetLimit = 10000;
constexpr long kGainHigh = 1000; // 10.00
constexpr int kGainDecimals = 2;
constexpr long kTimeLow = 1, kTimeHigh = 32767; // 0.1 .. 3276.7
constexpr int kTimeDecimals = 1, kTimeWhole = 4;
const NumberFormat kCurrentFormat = NumberFormat::Whole(-32768, 32767);

} // namespace

CARDlg::CARDlg(CWnd* pParent) : CFuncBlockDlg(IDD, OK_AR, IDC_NUMBER, pParent) {}

NumberFormat CARDlg::FieldFormat(UINT id, int modeIndex)
{
    // Only index 1 selects mode 2; index 0 and the unset -1 both get mode 1's ranges.
    const bool second = modeIndex == 1;
    switch (id) {
    case IDC_LEVEL1:
    case IDC_LEVEL2:
    case IDC_MAX_LEVEL:
        return second ? NumberFormat::Whole(0, kLevelHigh2) : NumberFormat::Whole(kLevelLow1, kLevelHigh1);
    case IDC_START_LEVEL: return NumberFormat::Whole(0, second ? kLevelHigh2 : kLevelHigh1);
    // In mode 2 this field carries the maximum level, as its caption in ShowModeFields says, so it
    // takes 0 to 32767 instead of a rate's 1 to 10000.
    case IDC_RATE: return second ? NumberFormat::Whole(0, kLevelHigh2) : NumberFormat::Whole(1, kRateHigh1);
    case IDC_OFFSET: return NumberFormat::Whole(-kOffsetLimit, kOffsetLimit);
    case IDC_GAIN: return NumberFormat::Fixed(0, kGainHigh, kGainDecimals);
    case IDC_TIME: return NumberFormat::Fixed(kTimeLow, kTimeHigh, kTimeDecimals, kTimeWhole);
    default: return kCurrentFormat;
    }
}

CString* CARDlg::Parameter(int i)
{
    // The order must match kParameterFields and the columns of kModeDefaults, since one index
    // addresses all three; index 4, for example, is IDC_RATE, m_strRate and the default "1" or
    // "1000".
    CString* texts[kParameters] = {&m_strLevel1, &m_strLevel2, &m_strMaxLevel, &m_strStartLevel,
                                   &m_strRate,   &m_strGain,   &m_strOffset,   &m_strTime};
    return i >= 0 && i < kParameters ? texts[i] : nullptr;
}

void CARDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_LABEL, m_strLabel);
    DDX_Number(pDX, IDC_CURRENT, m_nCurrent);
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
    // The entries must exist before the first data exchange, because DDX_CBIndex cannot select an
    // index in an empty list.
    FillList(IDC_MODE, {"1", "2"}, -1);
    FillList(IDC_CHOICE, {"0", "1", "2", "3"}, -1);
    // The block's form starts with the block's texts, the other with its
    // defaults.
    const int shown = m_nModeIndex == 1 ? 1 : 0;
    for (int i = 0; i < kParameters; ++i) {
        m_ModeTexts[shown][i] = *Parameter(i);
        m_ModeTexts[1 - shown][i] = kModeDefaults[1 - shown][i];
    }
    for (UINT id : kParameterFields)
        m_Fields.Attach(this, id, FieldFormat(id, m_nModeIndex));
    m_Fields.Attach(this, IDC_CURRENT, kCurrentFormat);
    CFuncBlockDlg::OnInitDialog();
    m_nOldNumber = BlockNumberFromText(m_strNumber);

    // Index i stands for input i + 4, so m_bWired[5] is input 9, the gain. The ramp time takes the
    // gain's place in mode 2 and is therefore locked with it.
    static const UINT kWiredField[7] = {IDC_LEVEL1, IDC_LEVEL2, IDC_MAX_LEVEL, IDC_START_LEVEL, IDC_RATE, IDC_GAIN, IDC_OFFSET};
    for (int i = 0; i < 7; ++i)
        if (m_bWired[i]) {
            EnableItem(kWiredField[i], FALSE);
            if (kWiredField[i] == IDC_GAIN)
                EnableItem(IDC_TIME, FALSE);
        }
    // The choice is not part of DoDataExchange; it is selected here and read back in OnOK.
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
    return TRUE;
}

void CARDlg::ShowModeFields(int modeIndex)
{
    const CString level = ResText(IDS_LEVEL);
    auto caption = [&](UINT id, const CString& text) { SetDlgItemText(int(id), text); };
    // Mode 2 gives the same controls other meanings: the first four become levels 0 to 3, the rate
    // field the maximum level, and the gain's caption labels the time field.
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
    for (UINT id : kParameterFields)
        m_Fields.Attach(this, id, FieldFormat(id, modeIndex));
}

void CARDlg::OnModeChange()
{
    // UpdateData overwrites m_nModeIndex with the new selection, so the index of the form being
    // left has to be taken first.
    const int previous = m_nModeIndex == 1 ? 1 : 0;
    UpdateData(TRUE);
    const int next = m_nModeIndex == 1 ? 1 : 0;
    for (int i = 0; i < kParameters; ++i) {
        // Saving comes before loading, or the typed text would be lost. Going from mode 1 to 2
        // with rate "5" puts "5" in m_ModeTexts[0][4] and loads "1000" if mode 2 still has its
        // defaults. Choosing the same mode again saves and reloads the same text.
        m_ModeTexts[previous][i] = *Parameter(i);
        *Parameter(i) = m_ModeTexts[next][i];
    }
    // The fields get the new ranges before UpdateData writes the new form's texts into them.
    ShowModeFields(m_nModeIndex);
    UpdateData(FALSE);
}

void CARDlg::OnOK()
{
    if (!FieldsWhole() || !UpdateData(TRUE))
        return;
    if (!AcceptNumber(IDS_DUPLICATE, m_nOldNumber))
        return;
    // A negative index, meaning no selection, leaves m_nChoice as it was.
    if (const int choice = ListSelection(IDC_CHOICE); choice >= 0)
        m_nChoice = choice;
    EndDialog(IDOK);
}
