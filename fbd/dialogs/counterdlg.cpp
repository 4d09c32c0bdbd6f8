#include "fbd/dialogs/counterdlg.h"
#include "fbd/dialogs/blocknumber.h"
#include "shell/modelcode.h"

namespace {
// A preset, upper or lower count: 0 to 999999, the preset shown with six
// digits; the fixed time of mode 7: 0 to 99.99 s, shown as 05.00.
constexpr long kLargestCount = 999999;
constexpr int kPresetDigits = 6;
constexpr long kLargestFixedTime = 9999;
constexpr int kFixedTimeDecimals = 2, kFixedTimeWhole = 2;
constexpr double kFixedTimeStepsPerSecond = 100.0;
} // namespace

BEGIN_MESSAGE_MAP(CCounterDlg, CFuncBlockDlg)
    ON_CBN_SELCHANGE(IDC_MODE, &CCounterDlg::OnModeChange)
END_MESSAGE_MAP()

CCounterDlg::CCounterDlg(CWnd* pParent)
    : CFuncBlockDlg(IDD, OK_C, IDC_NUMBER, pParent), m_UpperEdit(NumberFormat::Whole(0, kLargestCount)),
      m_FixedTimeEdit(NumberFormat::Fixed(0, kLargestFixedTime, kFixedTimeDecimals, kFixedTimeWhole)),
      m_PresetEdit(NumberFormat::Whole(0, kLargestCount, kPresetDigits)),
      m_LowerEdit(NumberFormat::Whole(0, kLargestCount)), m_CurrentEdit(NumberFormat::Whole(0, kLargestCount))
{}

UINT CCounterDlg::ModeTextId(int mode)
{
    static const UINT kText[9] = {61453, 61454, 61455, 61456, 62100, 62101, 61553, 61552, 62324};
    return mode >= 0 && mode < 9 ? kText[mode] : kText[0];
}

void CCounterDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_UPPER, m_UpperEdit);
    DDX_Control(pDX, IDC_FIXED_TIME, m_FixedTimeEdit);
    DDX_Control(pDX, IDC_PRESET, m_PresetEdit);
    DDX_Control(pDX, IDC_LOWER, m_LowerEdit);
    DDX_Control(pDX, IDC_CURRENT, m_CurrentEdit);
    DDX_Number(pDX, IDC_CURRENT, m_nCurrent);
    DDX_Text(pDX, IDC_LABEL, m_strLabel);
    DDX_Text(pDX, IDC_MODE_TEXT, m_strModeText);
    DDX_Text(pDX, IDC_NUMBER, m_strNumber);
}

void CCounterDlg::FillPresetText()
{
    CString text;
    text.Format("%d", m_nPreset);
    while (text.GetLength() < kPresetDigits)
        text = "0" + text;
    m_PresetEdit.SetWindowText(text.Left(kPresetDigits));
}

BOOL CCounterDlg::OnInitDialog()
{
    CFuncBlockDlg::OnInitDialog();
    m_nOldNumber = BlockNumberFromText(m_strNumber);

    // The 1 kHz modes only where the model has them and while the diagram
    // has room for another such counter (or this one is one already).
    std::vector<CString> entries;
    for (const char* e : {"0", "1", "2", "3", "4", "5", "6"})
        entries.push_back(e);
    const bool fast = m_nMode == 6 || m_nMode == 7;
    if (!(m_nModelCode & MODEL_NO_ANALOG) && (m_nFastCounters < 2 || fast)) {
        entries.push_back("7");
        entries.push_back("8");
    }
    FillList(IDC_MODE, entries, m_nMode == 8 ? 0 : m_nMode + 1);

    // Every set value starts in its field, shown or not, so that OK gives
    // back what the block had in the fields the mode does not use.
    FillPresetText();
    ShowLimits();

    OnModeChange();
    EnableItem(IDC_MODE, m_bEditable);
    if (m_nMode == 8) {
        for (UINT id : {IDC_PRESET, IDC_FIXED_TIME, IDC_UPPER, IDC_LOWER})
            EnableItem(id, FALSE);
    }
    if (!m_bEditable) {
        for (UINT id : {IDC_UPPER, IDC_LOWER, IDC_PRESET, IDC_FIXED_TIME, IDC_MODE, IDC_NUMBER})
            EnableItem(id, FALSE);
    }
    return TRUE;
}

void CCounterDlg::OnModeChange()
{
    UpdateData(TRUE);
    const int entry = ListSelection(IDC_MODE);
    if (entry >= 0)
        m_nMode = entry == 0 ? 8 : entry - 1;
    m_strModeText = ResText(ModeTextId(m_nMode));

    if (m_nMode == 7) {
        for (UINT id : {IDC_FIXED_TIME, IDC_UPPER, IDC_LOWER, IDC_FIXED_CAPTION, IDC_UPPER_CAPTION, IDC_LOWER_CAPTION})
            ShowItem(id, TRUE);
        EnableItem(IDC_FIXED_TIME, !m_bSetWired1);
        EnableItem(IDC_UPPER, !m_bSetWired2);
        EnableItem(IDC_LOWER, !m_bSetWired3);
        for (UINT id : {IDC_PRESET, IDC_PRESET_CAPTION, IDC_PRESET_HINT, IDC_PRESET_RANGE})
            EnableItem(id, FALSE);
        ShowLimits();
    } else {
        // Mode 0 (code 8) shows its preset but takes none.
        for (UINT id : {IDC_FIXED_TIME, IDC_UPPER, IDC_LOWER, IDC_FIXED_CAPTION, IDC_UPPER_CAPTION, IDC_LOWER_CAPTION})
            ShowItem(id, FALSE);
        for (UINT id : {IDC_PRESET_CAPTION, IDC_PRESET_HINT, IDC_PRESET_RANGE})
            EnableItem(id, TRUE);
        EnableItem(IDC_PRESET, m_nMode != 8 && !m_bSetWired1);
        FillPresetText();
    }
    UpdateData(FALSE);
}

void CCounterDlg::ShowLimits()
{
    m_FixedTimeEdit.SetWindowText(FixedDigitsText(m_fFixedTime, kFixedTimeWhole, kFixedTimeDecimals));
    m_UpperEdit.SetValue(m_nUpper);
    m_LowerEdit.SetValue(m_nLower);
}

void CCounterDlg::OnOK()
{
    if (!FieldsWhole())
        return;
    // A field the mode leaves out keeps its value unless it holds another
    // whole one.
    m_nPreset = int(m_PresetEdit.Value().value_or(m_nPreset));
    m_nUpper = int(m_UpperEdit.Value().value_or(m_nUpper));
    m_nLower = int(m_LowerEdit.Value().value_or(m_nLower));
    if (const std::optional<long> time = m_FixedTimeEdit.Value())
        m_fFixedTime = float(double(*time) / kFixedTimeStepsPerSecond);
    if (!UpdateData(TRUE))
        return;
    if (!AcceptNumber(IDS_DUPLICATE, m_nOldNumber))
        return;
    EndDialog(IDOK);
}
