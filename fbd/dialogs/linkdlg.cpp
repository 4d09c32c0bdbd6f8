/*
 * Edits a link: a run of 1 to 8 bits of one operand kind, and where that run starts in a memory
 * range of 64. OnInitDialog brings out-of-range members back into range and fills the controls,
 * the change handlers keep members and controls in step, and OnOK closes only when the run fits.
 * The kind index addresses the operand table, the list texts and the combo box alike, so all three
 * must keep the same order.
 */
#include "fbd/dialogs/linkdlg.h"
#include "fbd/dialogs/blockmessage.h"
#include "fbd/dialogs/operanddlgres.h"

#include <algorithm>

int OperandKindOfLink(int linkKind)
{
    static const int kKinds[LINK_KINDS] = {OK_I, OK_X, OK_Q, OK_Y, OK_M, OK_N};
    return linkKind >= 0 && linkKind < LINK_KINDS ? kKinds[linkKind] : -1;
}

namespace {
const char* const kKindItems[LINK_KINDS] = {"I", "X", "Q", "Y", "M", "N"};

constexpr long kMostBits = 8;
constexpr int kFirstDigits = 2;
} // namespace

BEGIN_MESSAGE_MAP(CLinkDlg, COperandNameDlg)
    ON_BN_CLICKED(IDC_LINK_CHOSEN, &CLinkDlg::OnChosenStart)
    ON_BN_CLICKED(IDC_LINK_FROM_STATION, &CLinkDlg::OnStationStart)
    ON_CBN_SELCHANGE(IDC_KIND_LIST, &CLinkDlg::OnKindChange)
    ON_CBN_SELCHANGE(IDC_LINK_MEMSTART, &CLinkDlg::OnMemStartChange)
END_MESSAGE_MAP()

CLinkDlg::CLinkDlg(CWnd* pParent)
    : COperandNameDlg(IDD_LINK, OK_L, IDC_LABEL, pParent), m_editBits(NumberFormat::Whole(1, kMostBits))
{}

int CLinkDlg::KindCapacity() const
{
    return m_pOperands ? m_pOperands->Capacity(OperandKindOfLink(m_nKind)) : 0;
}

void CLinkDlg::DoDataExchange(CDataExchange* pDX)
{
    COperandNameDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LINK_FIRST, m_editFirst);
    DDX_Control(pDX, IDC_LINK_BITS, m_editBits);
    DDX_Text(pDX, IDC_LINK_FIRST, m_strFirst);
    DDX_Control(pDX, IDC_KIND_LIST, m_cbKind);
    DDX_Control(pDX, IDC_LINK_MEMSTART, m_cbMemStart);
    DDX_Radio(pDX, IDC_LINK_FROM_STATION, m_nStartMode);
    DDX_Number(pDX, IDC_LINK_BITS, m_nBits);
}

BOOL CLinkDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_cbKind.ResetContent();
    for (const char* item : kKindItems)
        m_cbKind.AddString(item);
    m_cbMemStart.ResetContent();
    for (int i = 0; i < 8; ++i) {
        CString item;
        // The starts step by eight, 1, 9, 17 up to 57, so list index i always stands for start i *
        // 8 + 1.
        item.Format("%d", i * 8 + 1);
        m_cbMemStart.AddString(item);
    }
    InitNameList();

    if (m_nKind < 0 || m_nKind >= LINK_KINDS)
        m_nKind = 0;
    m_cbKind.SetCurSel(m_nKind);
    m_nNameIndex = m_cbName.GetCurSel();
    m_nCapacity = KindCapacity();
    // The upper limit stays at least 1 so that the format has a valid range even at capacity 0;
    // OnOK refuses that case separately.
    m_editFirst.SetFormat(NumberFormat::Hexadecimal(1, std::max(1, m_nCapacity), kFirstDigits));

    if (m_nStationSlot < 0 || m_nStationSlot > 7)
        m_nStationSlot = 0;
    if (m_nStartMode == 1) {
        // Integer division picks the group holding the start: 20 gives item 2, and the read-back
        // below then turns the start into 17.
        const int item = (m_nMemStart - 1) / 8;
        m_cbMemStart.SetCurSel(item >= 0 && item < 8 ? item : 0);
        m_cbMemStart.EnableWindow(TRUE);
    } else {
        m_nStartMode = 0;
        m_cbMemStart.SetCurSel(m_nStationSlot);
        m_nMemStart = m_nStationSlot * 8 + 1;
        m_cbMemStart.EnableWindow(FALSE);
    }
    m_nMemStart = m_cbMemStart.GetCurSel() * 8 + 1;
    m_strFirst.Format("%X", m_nFirst);
    UpdateData(FALSE);
    return TRUE;
}

void CLinkDlg::OnSelChangeNameCombo()
{
    m_nNameIndex = m_cbName.GetCurSel();
}

void CLinkDlg::OnStationStart()
{
    m_nStartMode = 0;
    m_nMemStart = m_nStationSlot * 8 + 1;
    m_cbMemStart.SetCurSel(m_nStationSlot);
    UpdateData(FALSE);
    m_cbMemStart.EnableWindow(FALSE);
}

void CLinkDlg::OnChosenStart()
{
    m_nStartMode = 1;
    m_cbMemStart.EnableWindow(TRUE);
}

void CLinkDlg::OnKindChange()
{
    m_nKind = m_cbKind.GetCurSel();
    m_nCapacity = KindCapacity();
    m_editFirst.SetFormat(NumberFormat::Hexadecimal(1, std::max(1, m_nCapacity), kFirstDigits));
    // Takes what was typed in the other fields first, because the UpdateData(FALSE) below rewrites
    // them from the members. The first number restarts at 1 since the old one may exceed the new
    // capacity.
    UpdateData(TRUE);
    m_nFirst = 1;
    m_strFirst.Format("%X", m_nFirst);
    UpdateData(FALSE);
}

void CLinkDlg::OnMemStartChange()
{
    m_nMemStart = m_cbMemStart.GetCurSel() * 8 + 1;
}

void CLinkDlg::OnOK()
{
    // A kind the model has none of holds no run, whatever number its first
    // field shows: that is the link bit error, not a range of the field.
    if (m_nCapacity < 1) {
        ShowBlockMessage(IDS_LINK_BIT_ERROR);
        return;
    }
    if (!CheckNumberFields(this) || !UpdateData(TRUE))
        return;
    TakeChosenName();
    m_nFirst = int(m_editFirst.Value().value_or(m_nFirst));
    // Both sums are one past the last bit used. With capacity 24, first 17 and 8 bits give 25 and
    // pass, while first 18 gives 26 and fails; memory start 57 with 8 bits just reaches 65.
    const bool fits = m_nFirst >= 1 && m_nBits >= 1 && m_nBits <= 8 && m_nFirst + m_nBits <= m_nCapacity + 1 &&
                      m_nMemStart + m_nBits <= 65;
    if (!fits) {
        ShowBlockMessage(IDS_LINK_BIT_ERROR);
        return;
    }
    EndDialog(IDOK);
}
