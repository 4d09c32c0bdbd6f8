#include "ladder/view/checklistdlg.h"

#include "shell/shelldlg.h"
#include "ladder/view/viewtoolres.h"

#include <algorithm>

CCheckListDlg::CCheckListDlg(CWnd* pParent) : CDialog(IDD_LAD_CHECK_LIST, pParent) {}

void CCheckListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, int(IDC_LAD_CHECK_LIST), m_List);
}

BOOL CCheckListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillList();
    // Each showing of the findings starts on Close: Esc, Enter and Tab work
    // at once (the list, read by the eye and the mouse, takes no Tab).
    if (CWnd* close = GetDlgItem(IDCANCEL))
        GotoDlgCtrl(close);
    return FALSE;
}

void CCheckListDlg::FillList()
{
    m_List.DeleteAllItems();
    while (m_List.GetColumnCount() > 0)
        m_List.DeleteColumn(0);
    const CRect client = ListClientRect(m_List);
    const int w = client.Width();
    m_List.InsertColumn(0, "", LVCFMT_CENTER, 0);
    m_List.InsertColumn(1, LoadText(IDS_LAD_CHECK_COL_NUMBER), LVCFMT_CENTER, w / 4);
    m_List.InsertColumn(2, LoadText(IDS_LAD_CHECK_COL_ROW), LVCFMT_CENTER, w / 4);
    m_List.InsertColumn(3, LoadText(IDS_LAD_CHECK_COL_WHAT), LVCFMT_CENTER, w / 2);
    if (m_Findings.empty()) {
        m_List.InsertItem(0, "");
        m_List.SetItemText(0, 1, "0");
        m_List.SetItemText(0, 2, LoadText(IDS_LAD_CHECK_NONE));
        // The message is the whole result: its column widens to show all of
        // it and the empty last column takes what is left.
        m_List.SetColumnWidth(2, LVSCW_AUTOSIZE);
        const int message = std::max(m_List.GetColumnWidth(2), w / 4);
        m_List.SetColumnWidth(2, message);
        m_List.SetColumnWidth(3, std::max(0, w - w / 4 - message));
        return;
    }
    int line = 0;
    for (const CheckFinding& f : m_Findings) {
        CString number, row;
        number.Format("%.3d", line + 1);
        row.Format("%.3d", int(f.Row) + 1);
        m_List.InsertItem(line, "");
        m_List.SetItemText(line, 1, number);
        m_List.SetItemText(line, 2, row);
        const bool known = f.Kind >= lad::CMP_CONTACT && f.Kind <= lad::CMP_LINKS;
        m_List.SetItemText(line, 3,
                           known ? LoadText(IDS_LAD_CHECK_CONTACT + UINT(f.Kind - lad::CMP_CONTACT)) : CString());
        ++line;
    }
}

void CCheckListDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_List.m_bClickForwarded) {
        CDialog::OnLButtonDown(nFlags, point);
        return;
    }
    if (m_Findings.empty() || !m_GoToPlace)
        return;
    const int line = m_List.RowAt(point);
    if (line < 0 || line >= int(m_Findings.size()))
        return;
    m_List.SelectRow(line);
    const CheckFinding& f = m_Findings[std::size_t(line)];
    m_GoToPlace(CursorColumn(f), int(f.Row));
}
