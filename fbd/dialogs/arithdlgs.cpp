#include "fbd/dialogs/arithdlgs.h"

namespace {
// The sample time, gain, integral and derivative times: 1 to 32767.
const ValueFieldRule kPidParameterRule = {false, 5, 1, 32767, true};
// The PID's set and process values.
const ValueFieldRule kPidValueRule = {true, 6, -32768, 32767, true};
const ValueFieldRule kSignedPresetRule = {true, 6, -32768, 32767, false};
const ValueFieldRule kUnsignedPresetRule = {false, 6, 0, 65535, false};

// The selected item of a drop-down list into `mode`; a list without a
// selection (a mode from a newer program) leaves it as it is.
void TakeListChoice(CWnd* dlg, UINT id, int& mode)
{
    if (auto* list = dynamic_cast<CComboBox*>(dlg->GetDlgItem(int(id))))
        if (list->GetCurSel() >= 0)
            mode = list->GetCurSel();
}
} // namespace

// ---- CThreeOperandDlg (AS, MD)

BEGIN_MESSAGE_MAP(CThreeOperandDlg, CNumberedBlockDlg)
    ON_EN_CHANGE(CThreeOperandDlg::IDC_VALUE1, &CThreeOperandDlg::OnChangeValue1Edit)
    ON_EN_CHANGE(CThreeOperandDlg::IDC_VALUE2, &CThreeOperandDlg::OnChangeValue2Edit)
    ON_EN_CHANGE(CThreeOperandDlg::IDC_VALUE3, &CThreeOperandDlg::OnChangeValue3Edit)
END_MESSAGE_MAP()

CThreeOperandDlg::CThreeOperandDlg(UINT nIDTemplate, int kind, const char* duplicatePrefix, bool selectToEnd,
                                   CWnd* pParent)
    : CNumberedBlockDlg(nIDTemplate, kind, 0xFA, duplicatePrefix, IDC_LABEL, pParent), m_rule(kSignedValueRule)
{
    m_rule.bSelectToEnd = selectToEnd;
}

void CThreeOperandDlg::DoDataExchange(CDataExchange* pDX)
{
    CNumberedBlockDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CURRENT, m_nCurrent);
    DDX_Text(pDX, IDC_VALUE1, m_strValue1);
    DDX_Text(pDX, IDC_VALUE2, m_strValue2);
    DDX_Text(pDX, IDC_VALUE3, m_strValue3);
}

BOOL CThreeOperandDlg::OnInitDialog()
{
    CNumberedBlockDlg::OnInitDialog();
    LockFields({{IDC_VALUE1, m_bWired[0]}, {IDC_VALUE2, m_bWired[1]}, {IDC_VALUE3, m_bWired[2]}}, {});
    return TRUE;
}

void CThreeOperandDlg::OnOK()
{
    if (TakeDataAndCheckNumber())
        EndDialog(IDOK);
}

// ---- CMXDlg

BEGIN_MESSAGE_MAP(CMXDlg, CNumberedBlockDlg)
    ON_EN_CHANGE(CMXDlg::IDC_VALUE1, &CMXDlg::OnChangeValue1Edit)
    ON_EN_CHANGE(CMXDlg::IDC_VALUE2, &CMXDlg::OnChangeValue2Edit)
    ON_EN_CHANGE(CMXDlg::IDC_VALUE3, &CMXDlg::OnChangeValue3Edit)
    ON_EN_CHANGE(CMXDlg::IDC_VALUE4, &CMXDlg::OnChangeValue4Edit)
END_MESSAGE_MAP()

CMXDlg::CMXDlg(CWnd* pParent) : CNumberedBlockDlg(IDD, OK_MX, 0xFA, "MX ", IDC_LABEL, pParent) {}

void CMXDlg::DoDataExchange(CDataExchange* pDX)
{
    CNumberedBlockDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CURRENT, m_nCurValue);
    DDX_Text(pDX, IDC_VALUE1, m_strValue1);
    DDX_Text(pDX, IDC_VALUE2, m_strValue2);
    DDX_Text(pDX, IDC_VALUE3, m_strValue3);
    DDX_Text(pDX, IDC_VALUE4, m_strValue4);
}

BOOL CMXDlg::OnInitDialog()
{
    CNumberedBlockDlg::OnInitDialog();
    static const char* const kModes[MODES] = {"Mode 0", "Mode 1"};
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
    TakeListChoice(this, IDC_MODE, m_nMode);
    EndDialog(IDOK);
}

// ---- CDRDlg

BEGIN_MESSAGE_MAP(CDRDlg, CNumberedBlockDlg)
    ON_EN_CHANGE(CDRDlg::IDC_PRESET, &CDRDlg::OnChangePresetEdit)
END_MESSAGE_MAP()

CDRDlg::CDRDlg(CWnd* pParent) : CNumberedBlockDlg(IDD, OK_DR, 0xF0, nullptr, IDC_LABEL, pParent) {}

void CDRDlg::DoDataExchange(CDataExchange* pDX)
{
    CNumberedBlockDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CURRENT, m_nCurValue);
    DDX_Text(pDX, IDC_PRESET, m_strPreset);
}

BOOL CDRDlg::OnInitDialog()
{
    CNumberedBlockDlg::OnInitDialog();
    SetDlgItemText(IDC_RANGE, m_bSigned ? "(-32768 - 32767)" : "(0 - 65535)");
    LockFields({{IDC_PRESET, m_bIn2Wired}}, {});
    return TRUE;
}

void CDRDlg::OnChangePresetEdit()
{
    FilterValueField(IDC_PRESET, m_strPreset, m_bSigned ? kSignedPresetRule : kUnsignedPresetRule);
}

void CDRDlg::OnOK()
{
    if (TakeDataAndCheckNumber())
        EndDialog(IDOK);
}

// ---- CPIDDlg

BEGIN_MESSAGE_MAP(CPIDDlg, CNumberedBlockDlg)
    ON_EN_CHANGE(CPIDDlg::IDC_SV, &CPIDDlg::OnChangeSVEdit)
    ON_EN_CHANGE(CPIDDlg::IDC_PV, &CPIDDlg::OnChangePVEdit)
    ON_EN_CHANGE(CPIDDlg::IDC_TS, &CPIDDlg::OnChangeTsEdit)
    ON_EN_CHANGE(CPIDDlg::IDC_KP, &CPIDDlg::OnChangeKpEdit)
    ON_EN_CHANGE(CPIDDlg::IDC_TI, &CPIDDlg::OnChangeTiEdit)
    ON_EN_CHANGE(CPIDDlg::IDC_TD, &CPIDDlg::OnChangeTdEdit)
END_MESSAGE_MAP()

CPIDDlg::CPIDDlg(CWnd* pParent) : CNumberedBlockDlg(IDD, OK_PID, 30, nullptr, IDC_LABEL, pParent) {}

void CPIDDlg::DoDataExchange(CDataExchange* pDX)
{
    CNumberedBlockDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CURRENT, m_nCurrent);
    DDX_Text(pDX, IDC_SV, m_strSV);
    DDX_Text(pDX, IDC_PV, m_strPV);
    DDX_Text(pDX, IDC_TD, m_strTd);
    DDX_Text(pDX, IDC_TI, m_strTi);
    DDX_Text(pDX, IDC_KP, m_strKp);
    DDX_Text(pDX, IDC_TS, m_strTs);
}

BOOL CPIDDlg::OnInitDialog()
{
    CNumberedBlockDlg::OnInitDialog();
    static const char* const kModes[MODES] = {"Direct acting", "Reverse acting"};
    FillList(IDC_MODE, IDS_MODE_FIRST, kModes, MODES, m_nMode);
    LockFields({{IDC_SV, m_bSVWired}, {IDC_PV, m_bPVWired}, {IDC_TS, m_bTsWired}, {IDC_KP, m_bKpWired},
                {IDC_TI, m_bTiWired}, {IDC_TD, m_bTdWired}},
               {IDC_MODE});
    return TRUE;
}

void CPIDDlg::OnChangeSVEdit() { FilterValueField(IDC_SV, m_strSV, kPidValueRule); }
void CPIDDlg::OnChangePVEdit() { FilterValueField(IDC_PV, m_strPV, kPidValueRule); }
void CPIDDlg::OnChangeTsEdit() { FilterValueField(IDC_TS, m_strTs, kPidParameterRule); }
void CPIDDlg::OnChangeKpEdit() { FilterValueField(IDC_KP, m_strKp, kPidParameterRule); }
void CPIDDlg::OnChangeTiEdit() { FilterValueField(IDC_TI, m_strTi, kPidParameterRule); }
void CPIDDlg::OnChangeTdEdit() { FilterValueField(IDC_TD, m_strTd, kPidParameterRule); }

void CPIDDlg::OnOK()
{
    if (!TakeDataAndCheckNumber())
        return;
    TakeListChoice(this, IDC_MODE, m_nMode);
    EndDialog(IDOK);
}
