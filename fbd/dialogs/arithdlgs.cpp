/*
 * Moves the constants of the analog blocks between dialog members and number fields. Each
 * OnInitDialog gives the current value its format, runs the base class, types the constants and
 * then locks the fields whose inputs are wired. Each OnOK closes the dialog only after
 * TakeDataAndCheckNumber succeeds, so a refused number keeps it open. The constants stay texts
 * here; the bindings in arithprops.cpp convert them to and from the block's integers.
 */
#include "fbd/dialogs/arithdlgs.h"

namespace {
// The sample time, gain, integral and derivative times: 1 to 32767.
const NumberFormat kPidParameterFormat = NumberFormat::Whole(1, 32767);
// A data register's preset: signed or not, by the program's setting.
const NumberFormat kUnsignedPresetFormat = NumberFormat::Whole(0, 65535);

// The selected item of a drop-down list into `mode`; a list without a
// selection (a mode from a newer program) leaves it as it is.
void TakeListChoice(CWnd* dlg, UINT id, int& mode)
{
    // A missing control, or one that is not a combo box, makes the cast null and also leaves
    // `mode` alone.
    if (auto* list = dynamic_cast<CComboBox*>(dlg->GetDlgItem(int(id))))
        if (list->GetCurSel() >= 0)
            mode = list->GetCurSel();
}
} // namespace

// ---- CThreeOperandDlg (AS, MD)

CThreeOperandDlg::CThreeOperandDlg(UINT nIDTemplate, int kind, const char* duplicatePrefix, CWnd* pParent)
    : CNumberedBlockDlg(nIDTemplate, kind, 0xFA, duplicatePrefix, IDC_LABEL, pParent)
{}

void CThreeOperandDlg::DoDataExchange(CDataExchange* pDX)
{
    CNumberedBlockDlg::DoDataExchange(pDX);
    DDX_Number(pDX, IDC_CURRENT, m_nCurrent);
    DDX_Text(pDX, IDC_VALUE1, m_strValue1);
    DDX_Text(pDX, IDC_VALUE2, m_strValue2);
    DDX_Text(pDX, IDC_VALUE3, m_strValue3);
}

BOOL CThreeOperandDlg::OnInitDialog()
{
    m_Fields.Attach(this, IDC_CURRENT, kSignedValueFormat);
    CNumberedBlockDlg::OnInitDialog();
    ValueFields({IDC_VALUE1, IDC_VALUE2, IDC_VALUE3}, kSignedValueFormat);
    // m_bWired[0] belongs to input 2 of the block, the first operand. The second list is empty
    // because this dialog has no mode list; CMXDlg and CPIDDlg pass theirs there.
    LockFields({{IDC_VALUE1, m_bWired[0]}, {IDC_VALUE2, m_bWired[1]}, {IDC_VALUE3, m_bWired[2]}}, {});
    return TRUE;
}

void CThreeOperandDlg::OnOK()
{
    if (TakeDataAndCheckNumber())
        EndDialog(IDOK);
}

// ---- CMXDlg

CMXDlg::CMXDlg(CWnd* pParent) : CNumberedBlockDlg(IDD, OK_MX, 0xFA, "MX ", IDC_LABEL, pParent) {}

void CMXDlg::DoDataExchange(CDataExchange* pDX)
{
    CNumberedBlockDlg::DoDataExchange(pDX);
    DDX_Number(pDX, IDC_CURRENT, m_nCurValue);
    DDX_Text(pDX, IDC_VALUE1, m_strValue1);
    DDX_Text(pDX, IDC_VALUE2, m_strValue2);
    DDX_Text(pDX, IDC_VALUE3, m_strValue3);
    DDX_Text(pDX, IDC_VALUE4, m_strValue4);
}

BOOL CMXDlg::OnInitDialog()
{
    m_Fields.Attach(this, IDC_CURRENT, kSignedValueFormat);
    CNumberedBlockDlg::OnInitDialog();
    ValueFields({IDC_VALUE1, IDC_VALUE2, IDC_VALUE3, IDC_VALUE4}, kSignedValueFormat);
    static const char* const kModes[MODES] = {"Mode 0", "Mode 1"};
    // IDS_MODE_FIRST is 63300 here and 63302 in CPIDDlg, which leaves ids for just these two
    // modes.
    FillList(IDC_MODE, IDS_MODE_FIRST, kModes, MODES, m_nMode);
    LockFields({{IDC_VALUE1, m_bWired[0]}, {IDC_VALUE2, m_bWired[1]}, {IDC_VALUE3, m_bWired[2]},
                {IDC_VALUE4, m_bWired[3]}},
               {IDC_MODE});
    return TRUE;
}

void CMXDlg::OnOK()
{
    if (!TakeDataAndCheckNumber())
        return;
    // The mode is not in DoDataExchange, so it is read here, and only once the number is accepted;
    // a refused OK leaves m_nMode unchanged.
    TakeListChoice(this, IDC_MODE, m_nMode);
    EndDialog(IDOK);
}

// ---- CDRDlg

CDRDlg::CDRDlg(CWnd* pParent) : CNumberedBlockDlg(IDD, OK_DR, 0xF0, nullptr, IDC_LABEL, pParent) {}

void CDRDlg::DoDataExchange(CDataExchange* pDX)
{
    CNumberedBlockDlg::DoDataExchange(pDX);
    DDX_Number(pDX, IDC_CURRENT, m_nCurValue);
    DDX_Text(pDX, IDC_PRESET, m_strPreset);
}

BOOL CDRDlg::OnInitDialog()
{
    // The sign setting is read while the dialog starts, so it must be set before the dialog runs.
    // It decides the ranges of both fields: 40000 fits the unsigned format but not the signed one.
    m_Fields.Attach(this, IDC_CURRENT, m_bSigned ? kSignedValueFormat : kUnsignedPresetFormat);
    CNumberedBlockDlg::OnInitDialog();
    ValueFields({IDC_PRESET}, m_bSigned ? kSignedValueFormat : kUnsignedPresetFormat);
    SetDlgItemText(IDC_RANGE, m_bSigned ? "(-32768 - 32767)" : "(0 - 65535)");
    LockFields({{IDC_PRESET, m_bIn2Wired}}, {});
    return TRUE;
}

void CDRDlg::OnOK()
{
    if (TakeDataAndCheckNumber())
        EndDialog(IDOK);
}

// ---- CPIDDlg

CPIDDlg::CPIDDlg(CWnd* pParent) : CNumberedBlockDlg(IDD, OK_PID, 30, nullptr, IDC_LABEL, pParent) {}

void CPIDDlg::DoDataExchange(CDataExchange* pDX)
{
    CNumberedBlockDlg::DoDataExchange(pDX);
    DDX_Number(pDX, IDC_CURRENT, m_nCurrent);
    DDX_Text(pDX, IDC_SV, m_strSV);
    DDX_Text(pDX, IDC_PV, m_strPV);
    DDX_Text(pDX, IDC_TD, m_strTd);
    DDX_Text(pDX, IDC_TI, m_strTi);
    DDX_Text(pDX, IDC_KP, m_strKp);
    DDX_Text(pDX, IDC_TS, m_strTs);
}

BOOL CPIDDlg::OnInitDialog()
{
    m_Fields.Attach(this, IDC_CURRENT, kSignedValueFormat);
    CNumberedBlockDlg::OnInitDialog();
    ValueFields({IDC_SV, IDC_PV}, kSignedValueFormat);
    // Unlike SV and PV, these four have a lowest value of 1, so zero and negative values are out
    // of range.
    ValueFields({IDC_TS, IDC_KP, IDC_TI, IDC_TD}, kPidParameterFormat);
    static const char* const kModes[MODES] = {"Direct acting", "Reverse acting"};
    FillList(IDC_MODE, IDS_MODE_FIRST, kModes, MODES, m_nMode);
    LockFields({{IDC_SV, m_bSVWired}, {IDC_PV, m_bPVWired}, {IDC_TS, m_bTsWired}, {IDC_KP, m_bKpWired},
                {IDC_TI, m_bTiWired}, {IDC_TD, m_bTdWired}},
               {IDC_MODE});
    return TRUE;
}

void CPIDDlg::OnOK()
{
    if (!TakeDataAndCheckNumber())
        return;
    TakeListChoice(this, IDC_MODE, m_nMode);
    EndDialog(IDOK);
}
