#include "fbd/dialogs/linkdlg.h"
#include "fbd/dialogs/blockmessage.h"
#include "fbd/dialogs/operanddlgres.h"

#include <cstdlib>

int OperandKindOfLink(int linkKind)
{
    static const int kKinds[LINK_KINDS] = {OK_I, OK_X, OK_Q, OK_Y, OK_M, OK_N};
    return linkKind >= 0 && linkKind < LINK_KINDS ? kKinds[linkKind] : -1;
}

namespace {
const char* const kKindItems[LINK_KINDS] = {"I", "X", "Q", "Y", "M", "N"};

// The hexadecimal number at the start of a text; `rest` is TRUE when other
// characters follow it.
int ParseHex(const CString& text, bool& rest)
{
    const char* s = text.GetString();
    char* end = nullptr;
    const long v = std::strtol(s, &end, 16);
    rest = end && *end != '\0';
    return v > 0x7fffffff ? 0x7fffffff : int(v);
}
} // namespace

BEGIN_MESSAGE_MAP(CLinkDlg, COperandNameDlg)
    ON_BN_CLICKED(IDC_LINK_CHOSEN, &CLinkDlg::OnChosenStart)
    ON_BN_CLICKED(IDC_LINK_FROM_STATION, &CLinkDlg::OnStationStart)
    ON_CBN_SELCHANGE(IDC_KIND_LIST, &CLinkDlg::OnKindChange)
    ON_CBN_SELCHANGE(IDC_LINK_MEMSTART, &CLinkDlg::OnMemStartChange)
    ON_EN_CHANGE(IDC_LINK_BITS, &CLinkDlg::OnBitsChange)
    ON_EN_CHANGE(IDC_LINK_FIRST, &CLinkDlg::OnFirstChange)
END_MESSAGE_MAP()

CLinkDlg::CLinkDlg(CWnd* pParent) : COperandNameDlg(IDD_LINK, OK_L, IDC_LABEL, pParent) {}

int CLinkDlg::KindCapacity() const
{
    return m_pOperands ? m_pOperands->Capacity(OperandKindOfLink(m_nKind)) : 0;
}

void CLinkDlg::DoDataExchange(CDataExchange* pDX)
{
    COperandNameDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LINK_FIRST, m_strFirst);
    DDX_Control(pDX, IDC_KIND_LIST, m_cbKind);
    DDX_Control(pDX, IDC_LINK_MEMSTART, m_cbMemStart);
    DDX_Radio(pDX, IDC_LINK_FROM_STATION, m_nStartMode);
    DDX_Text(pDX, IDC_LINK_BITS, m_nBits);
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
        item.Format("%d", i * 8 + 1);
        m_cbMemStart.AddString(item);
    }
    InitNameList();

    if (m_nKind < 0 || m_nKind >= LINK_KINDS)
        m_nKind = 0;
    m_cbKind.SetCurSel(m_nKind);
    m_nNameIndex = m_cbName.GetCurSel();
    m_nCapacity = KindCapacity();

    if (m_nStationSlot < 0 || m_nStationSlot > 7)
        m_nStationSlot = 0;
    if (m_nStartMode == 1) {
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
    UpdateData(TRUE);
    m_nFirst = 1;
    m_strFirst.Format("%X", m_nFirst);
    UpdateData(FALSE);
}

void CLinkDlg::OnMemStartChange()
{
    m_nMemStart = m_cbMemStart.GetCurSel() * 8 + 1;
}

void CLinkDlg::OnBitsChange()
{
    // Read the field itself: while the user retypes it, it may be empty for
    // a moment, which is no reason for a message.
    CString text;
    GetDlgItemText(IDC_LINK_BITS, text);
    if (std::atoi(text.GetString()) >= 9) {
        m_nBits = 8;
        SetDlgItemText(IDC_LINK_BITS, "8");
        if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_LINK_BITS))) {
            edit->SetSel(0, 1);
            edit->SendMessage(EM_SCROLLCARET, 0, 0);
        }
    }
}

void CLinkDlg::OnFirstChange()
{
    const int previous = m_nFirst;
    const CString previousText = m_strFirst;
    CString text;
    GetDlgItemText(IDC_LINK_FIRST, text);
    bool rest = false;
    const int value = ParseHex(text, rest);
    auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_LINK_FIRST));
    if (rest) {
        m_nFirst = previous;
        m_strFirst = previousText;
        SetDlgItemText(IDC_LINK_FIRST, m_strFirst);
        if (edit)
            edit->SendMessage(EM_SCROLLCARET, 0, 0);
        return;
    }
    m_nFirst = value;
    m_strFirst = text;
    if (m_nFirst > m_nCapacity) {
        m_nFirst = m_nCapacity;
        m_strFirst.Format("%X", m_nFirst);
        SetDlgItemText(IDC_LINK_FIRST, m_strFirst);
        if (edit)
            edit->SendMessage(EM_SCROLLCARET, 0, 0);
    }
}

void CLinkDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    TakeChosenName();
    bool rest = false;
    m_nFirst = ParseHex(m_strFirst, rest);
    const bool fits = m_nFirst >= 1 && m_nBits >= 1 && m_nBits <= 8 && m_nFirst + m_nBits <= m_nCapacity + 1 &&
                      m_nMemStart + m_nBits <= 65;
    if (!fits) {
        ShowBlockMessage(IDS_LINK_BIT_ERROR);
        return;
    }
    EndDialog(IDOK);
}
