#include "fbd/dialogs/counterdlg.h"
#include "fbd/dialogs/blocknumber.h"
#include "shell/modelcode.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CCounterDlg, CFuncBlockDlg)
    ON_CBN_SELCHANGE(IDC_MODE, &CCounterDlg::OnModeChange)
    ON_EN_CHANGE(IDC_NUMBER, &CCounterDlg::OnNumberChange)
END_MESSAGE_MAP()

CCounterDlg::CCounterDlg(CWnd* pParent) : CFuncBlockDlg(IDD, OK_C, IDC_NUMBER, pParent) {}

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
    DDX_Text(pDX, IDC_CURRENT, m_nCurrent);
    DDX_Text(pDX, IDC_LABEL, m_strLabel);
    DDX_Text(pDX, IDC_MODE_TEXT, m_strModeText);
    DDX_Text(pDX, IDC_NUMBER, m_strNumber);
}

void CCounterDlg::FillPresetText()
{
    CString text;
    text.Format("%d", m_nPreset);
    while (text.GetLength() < 6)
        text = "0" + text;
    m_PresetEdit.SetText(text.Left(6));
}

BOOL CCounterDlg::OnInitDialog()
{
    CFuncBlockDlg::OnInitDialog();
    m_nOldNumber = BlockNumberFromText(m_strNumber);
    m_PresetEdit.m_rule.SetMask("######");
    m_FixedTimeEdit.m_rule.SetMask("##.##");
    m_LowerEdit.m_rule.SetMask("######");
    m_UpperEdit.m_rule.SetMask("######");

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
    CString text;
    m_FixedTimeEdit.SetText(FixedDigitsText(m_fFixedTime, 2, 2));
    text.Format("%d", m_nUpper);
    m_UpperEdit.SetText(text);
    text.Format("%d", m_nLower);
    m_LowerEdit.SetText(text);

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
        CString text;
        m_FixedTimeEdit.SetText(FixedDigitsText(m_fFixedTime, 2, 2));
        text.Format("%d", m_nUpper);
        m_UpperEdit.SetText(text);
        text.Format("%d", m_nLower);
        m_LowerEdit.SetText(text);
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

void CCounterDlg::OnOK()
{
    m_nPreset = std::atoi(m_PresetEdit.GetText().GetString());
    m_nUpper = std::atoi(m_UpperEdit.GetText().GetString());
    m_nLower = std::atoi(m_LowerEdit.GetText().GetString());
    m_fFixedTime = float(std::atof(m_FixedTimeEdit.GetText().GetString()));
    if (!UpdateData(TRUE))
        return;
    if (!AcceptNumber(IDS_DUPLICATE, m_nOldNumber))
        return;
    EndDialog(IDOK);
}
