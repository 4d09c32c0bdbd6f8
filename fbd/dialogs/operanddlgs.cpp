/*
 * Lets the user pick a free operand name for a block and edit its label, with extra fields for
 * analog inputs, 1 kHz inputs and text displays. On opening, the name list is filled from the
 * operand table and the selection handler runs once, because selecting in code sends no notice.
 * That handler is virtual, so the base message map also reaches an override. On OK the chosen text
 * goes into m_strName; the use counts in the table are only read.
 */
#include "fbd/dialogs/operanddlgs.h"
#include "fbd/model/blocktext.h"
#include "fbd/dialogs/operanddlgres.h"

#include <algorithm>
#include <cstdlib>

// ---- COperandNameDlg

BEGIN_MESSAGE_MAP(COperandNameDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_NAME_LIST, &COperandNameDlg::OnNameSelChange)
END_MESSAGE_MAP()

COperandNameDlg::COperandNameDlg(UINT nIDTemplate, int kind, UINT labelCtrl, CWnd* pParent, UINT nameCtrl)
    : CDialog(nIDTemplate, pParent), m_nKind(kind), m_nLabelCtrl(labelCtrl), m_nNameCtrl(nameCtrl)
{
}

int COperandNameDlg::Capacity() const
{
    if (!m_pOperands)
        return 0;
    // The smaller of the two counts keeps the index inside the name array, even when the model's
    // capacity is larger.
    return std::min<int>(m_pOperands->Capacity(m_nKind), int(m_pOperands->m_Names[m_nKind].GetSize()));
}

int COperandNameDlg::FindNameIndex(CString name) const
{
    const int n = Capacity();
    for (int i = 0; i < n; ++i)
        if (m_pOperands->m_Names[m_nKind].GetAt(i) == name)
            return i;
    return -1;
}

void COperandNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, int(m_nNameCtrl), m_cbName);
    DDX_Text(pDX, int(m_nLabelCtrl), m_strLabel);
}

void COperandNameDlg::InitNameList()
{
    FillNameList(m_strName, false);
}

void COperandNameDlg::FillNameList(const CString& ownName, bool lastTwoOnly)
{
    m_cbName.EnableWindow(m_bNameEnabled ? TRUE : FALSE);
    m_cbName.ResetContent();
    const int n = Capacity();
    for (int i = 0; i < n; ++i) {
        const CString& name = m_pOperands->m_Names[m_nKind].GetAt(i);
        const int used = m_pOperands->m_Used[m_nKind].GetAt(i);
        // A use count of 1 on the block's own name is taken as the block itself; at 2 the name is
        // shared and left out.
        if (used == 0 || (used == 1 && name == ownName))
            m_cbName.AddString(lastTwoOnly ? name.Right(2) : name);
    }
    // The item is matched by m_strName, not ownName, as items may be shortened. Without a match
    // the first item is selected; in an empty list the selection handler then sets the index to
    // -1, and OK keeps m_strName.
    m_nNameIndex = 0;
    for (int j = 0; j < m_cbName.GetCount(); ++j) {
        CString item;
        m_cbName.GetLBText(j, item);
        if (item == m_strName) {
            m_nNameIndex = j;
            break;
        }
    }
    m_cbName.SetCurSel(m_nNameIndex);
}

BOOL COperandNameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitNameList();
    OnSelChangeNameCombo();
    return TRUE;
}

void COperandNameDlg::OnSelChangeNameCombo()
{
    // Reading the controls first keeps a label typed so far, which the write-back would otherwise
    // replace with the old text.
    UpdateData(TRUE);
    m_nNameIndex = m_cbName.GetCurSel();
    UpdateData(FALSE);
}

void COperandNameDlg::TakeChosenName()
{
    if (m_nNameIndex >= 0 && m_nNameIndex < m_cbName.GetCount())
        m_cbName.GetLBText(m_nNameIndex, m_strName);
}

void COperandNameDlg::OnOK()
{
    TakeChosenName();
    CDialog::OnOK();
}

namespace {
// An analog input's value 0.00 to 9.99; a 1 kHz input's pulses 1 to 1000.
constexpr long kLargestAnalog = 999;
constexpr int kAnalogDecimals = 2;
// The field counts in hundredths: 3.45 is held as 345 and divided by 100 on OK.
constexpr double kAnalogSteps = 100.0;
constexpr long kLargestPulses = 1000;
} // namespace

// ---- CAinputDlg

CAinputDlg::CAinputDlg(CWnd* pParent)
    : COperandNameDlg(IDD_AINPUT, OK_AI, IDC_LABEL, pParent),
      m_editValue(NumberFormat::Fixed(0, kLargestAnalog, kAnalogDecimals))
{}

void CAinputDlg::DoDataExchange(CDataExchange* pDX)
{
    COperandNameDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LABEL_1007, m_editValue);
    DDX_Text(pDX, IDC_AINPUT_INFO, m_strInfo);
}

BOOL CAinputDlg::OnInitDialog()
{
    // Calls CDialog directly, because the base version would fill the list and run the selection
    // handler before the value is shown.
    CDialog::OnInitDialog();
    CString value;
    value.Format("%4.2f", double(m_fValue));
    m_editValue.SetWindowText(value);
    InitNameList();
    OnSelChangeNameCombo();
    return TRUE;
}

void CAinputDlg::OnSelChangeNameCombo()
{
    UpdateData(TRUE);
    m_nNameIndex = m_cbName.GetCurSel();
    CString item;
    if (m_nNameIndex >= 0)
        m_cbName.GetLBText(m_nNameIndex, item);
    // The channel number is the name's last two characters, read as decimal.
    const int n = std::atoi(item.Right(2).GetString());
    // For "Ai05", n is 5: the first line shows 236 and, as 5 is above 4, a second line shows 228.
    // "Ai03" gives 234 alone.
    m_strInfo.Format(BlockText(IDS_AINPUT_INFO1, "Ai%02d: analog input %d").GetString(), n, n + 231);
    if (n > 4) {
        CString second;
        second.Format(BlockText(IDS_AINPUT_INFO2, "Ai%02d: extension channel %d").GetString(), n, n + 223);
        m_strInfo += "\r\n" + second;
    }
    UpdateData(FALSE);
}

void CAinputDlg::OnOK()
{
    // Checked before anything is stored, so a refused OK changes neither the name nor the value.
    if (!CheckNumberFields(this))
        return;
    TakeChosenName();
    if (const std::optional<long> v = m_editValue.Value())
        m_fValue = float(double(*v) / kAnalogSteps);
    CDialog::OnOK();
}

// ---- CHSInputDlg

CHSInputDlg::CHSInputDlg(CWnd* pParent)
    : COperandNameDlg(IDD_HSINPUT, OK_HSI, IDC_LABEL_1007, pParent), m_editValue(NumberFormat::Whole(1, kLargestPulses))
{}

void CHSInputDlg::DoDataExchange(CDataExchange* pDX)
{
    COperandNameDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HS_VALUE1, m_editValue);
}

BOOL CHSInputDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_editValue.SetValue(m_nValue);
    InitNameList();
    OnSelChangeNameCombo();
    return TRUE;
}

void CHSInputDlg::OnOK()
{
    if (!CheckNumberFields(this))
        return;
    TakeChosenName();
    m_nValue = int(m_editValue.Value().value_or(m_nValue));
    CDialog::OnOK();
}

// ---- CHMIDlg

BEGIN_MESSAGE_MAP(CHMIDlg, COperandNameDlg)
    ON_CBN_SELCHANGE(IDC_KIND_LIST, &CHMIDlg::OnDisplayChange)
END_MESSAGE_MAP()

CHMIDlg::CHMIDlg(CWnd* pParent) : COperandNameDlg(IDD_HMI, OK_H, IDC_LABEL, pParent) {}

void CHMIDlg::DoDataExchange(CDataExchange* pDX)
{
    COperandNameDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KIND_LIST, m_cbDisplay);
    DDX_Text(pDX, IDC_DISPLAY_TEXT, m_strDisplayText);
}

BOOL CHMIDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_cbName.EnableWindow(m_bNameEnabled ? TRUE : FALSE);
    m_cbDisplay.ResetContent();
    m_cbDisplay.AddString(BlockText(IDS_DISPLAY, "Display"));
    m_cbDisplay.AddString(BlockText(IDS_NO_DISPLAY, "No display"));
    // Any nonzero m_nNoDisplay selects the second item, and OnDisplayChange then stores it as 1.
    m_cbDisplay.SetCurSel(m_nNoDisplay == 0 ? 0 : 1);
    OnDisplayChange();
    InitNameList();
    OnSelChangeNameCombo();
    return TRUE;
}

void CHMIDlg::OnDisplayChange()
{
    UpdateData(TRUE);
    // The choice goes into m_nNoDisplay at once, not on OK, so after Cancel it may differ from the
    // value set by the caller.
    if (m_cbDisplay.GetCurSel() == 0) {
        m_nNoDisplay = 0;
        m_strDisplayText = BlockText(IDS_DISPLAY, "Display");
    } else {
        m_nNoDisplay = 1;
        m_strDisplayText = BlockText(IDS_NO_DISPLAY, "No display");
    }
    UpdateData(FALSE);
}
