/*
 * Shows the truth table of four inputs as a grid and packs its output column back into an integer.
 * Bit r of m_nTable is the output of row r, and the bits of r are the input values, input 1
 * lowest. OnInitDialog unpacks the table, a click edits an output cell, WindowProc refills an
 * emptied one and OnOK folds the column again.
 */
#include "fbd/dialogs/bldlg.h"
#include "fbd/model/blocktext.h"

#include <cstdlib>

CBLDlg::CBLDlg(CWnd* pParent) : CDialog(IDD, pParent), m_gridTable("Some Text") {}

void CBLDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRID, m_gridTable);
    DDX_Text(pDX, IDC_LABEL, m_strLabel);
}

BOOL CBLDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Deleting column 0 each time works because the remaining columns move down by one.
    for (int n = m_gridTable.GetColumnCount(); n > 0; --n)
        m_gridTable.DeleteColumn(0);
    m_gridTable.SetExtendedStyle(m_gridTable.GetExtendedStyle() | LVS_EX_GRIDLINES);

    const CString input = BlockText(IDS_INPUT, "Input");
    // A list view keeps its first column left-aligned, so column 0 is an empty filler of width 0
    // and the centred columns start at 1.
    m_gridTable.InsertColumn(0, "", LVCFMT_CENTER);
    for (int i = 1; i <= 4; ++i) {
        CString caption;
        caption.Format("%s%d", input.GetString(), i);
        m_gridTable.InsertColumn(i, caption, LVCFMT_CENTER);
    }
    m_gridTable.InsertColumn(5, BlockText(IDS_OUTPUT, "Output"), LVCFMT_CENTER);

    CRect client;
    m_gridTable.GetClientRect(&client);
    const int fifth = client.Width() / 5;
    m_gridTable.SetColumnWidth(0, 0);
    for (int i = 1; i <= 4; ++i)
        m_gridTable.SetColumnWidth(i, fifth);
    m_gridTable.SetColumnWidth(5, LVSCW_AUTOSIZE_USEHEADER);

    for (int r = 0; r < 16; ++r) {
        m_gridTable.InsertItem(r, "");
        // Row 5 is binary 0101, so inputs 1 and 3 show "1".
        for (int bit = 0; bit < 4; ++bit)
            m_gridTable.SetItemText(r, bit + 1, (r >> bit) & 1 ? "1" : "0");
        m_gridTable.SetItemText(r, 5, (m_nTable >> r) & 1 ? "1" : "0");
    }
    return TRUE;
}

void CBLDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_bEditable)
        return;
    CDialog::OnLButtonDown(nFlags, point);
    int col = -1;
    const int row = m_gridTable.HitTestCell(point, &col);
    if (row < 0 || col != 5 || !(m_gridTable.GetStyle() & LVS_EDITLABELS))
        return;
    if (CGridCellEdit* edit = m_gridTable.EditCell(row, col))
        edit->LimitText(1);
}

LRESULT CBLDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GRID_CELLEMPTIED) {
        m_gridTable.SetItemText(int(wParam), int(lParam), "0");
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CBLDlg::OnOK()
{
    // Each output text counts with its decimal value, as the table has
    // always been folded; the cell editor lets only 0 and 1 through.
    int table = 0;
    // Outputs "1" in rows 0 and 3 alone give 1 + 8 = 9.
    for (int r = 0; r < 16; ++r)
        table += std::atoi(m_gridTable.GetItemText(r, 5).GetString()) << r;
    m_nTable = table;
    CDialog::OnOK();
}
