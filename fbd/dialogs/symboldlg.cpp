/*
 * Lists the blocks with their symbols in a grid and lets the user change the symbols. The grid
 * holds the working copy: OnInitDialog fills it, a double click lays an edit control over a symbol
 * cell, and OnGridEndEdit puts the text into the grid. Only OnOK writes the symbols to the blocks.
 * m_bModified records typed changes so that OnClose knows whether to ask.
 */
#include "fbd/dialogs/symboldlg.h"

#include "fbd/model/blocktypes.h"
#include "fbd/dialogs/listdlgres.h"
#include "fbd/dialogs/msgdlg.h"
#include "fbd/model/itembase.h"

namespace {
// Pixels per inch of the screen, across and down; 0 until first read.
int g_nPixelsPerInchX = 0;
int g_nPixelsPerInchY = 0;

// Reads the screen once and keeps the values. A result of 0 or less is replaced by 96, which also
// keeps PixelsToTwips from dividing by zero.
void ReadScreenResolution()
{
    if (g_nPixelsPerInchX > 0)
        return;
    CClientDC dc(nullptr);
    g_nPixelsPerInchX = dc.GetDeviceCaps(LOGPIXELSX);
    g_nPixelsPerInchY = dc.GetDeviceCaps(LOGPIXELSY);
    if (g_nPixelsPerInchX <= 0)
        g_nPixelsPerInchX = 96;
    if (g_nPixelsPerInchY <= 0)
        g_nPixelsPerInchY = 96;
}
} // namespace

BEGIN_MESSAGE_MAP(CSymbolDlg, CDialog)
    ON_BN_CLICKED(IDC_CLOSE, &CSymbolDlg::OnCloseButton)
    ON_EN_CHANGE(IDC_EDIT, &CSymbolDlg::OnEditChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CSymbolDlg, CDialog)
    ON_EVENT(CSymbolDlg, CSymbolDlg::IDC_GRID, DISPID_DBLCLICK, &CSymbolDlg::OnGridDblClick, VTS_NONE)
    ON_EVENT(CSymbolDlg, CSymbolDlg::IDC_GRID, FLEXGRID_DISPID_LEAVECELL, &CSymbolDlg::OnGridEndEdit, VTS_NONE)
    // A scrolled grid no longer lies under the edit: that ends the edit too.
    ON_EVENT(CSymbolDlg, CSymbolDlg::IDC_GRID, FLEXGRID_DISPID_SCROLL, &CSymbolDlg::OnGridEndEdit, VTS_NONE)
END_EVENTSINK_MAP()

CSymbolDlg::CSymbolDlg(CBlockList* blocks, CWnd* diagramWindow, CWnd* pParent)
    : CDialog(IDD, pParent), m_pBlocks(blocks), m_pDiagramWnd(diagramWindow)
{
}

// An inch has 1440 twips: at 96 pixels per inch 300 twips are 96 * 300 / 1440 = 20 pixels.
// Multiplying first keeps the integer division from losing small values.
int CSymbolDlg::TwipsToPixels(long twips, bool horizontal)
{
    ReadScreenResolution();
    return int((horizontal ? g_nPixelsPerInchX : g_nPixelsPerInchY) * twips / 1440);
}

long CSymbolDlg::PixelsToTwips(int pixels, bool horizontal)
{
    ReadScreenResolution();
    return long(pixels) * 1440 / (horizontal ? g_nPixelsPerInchX : g_nPixelsPerInchY);
}

void CSymbolDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EDIT, m_Edit);
    DDX_Control(pDX, IDC_GRID, m_Grid);
}

BOOL CSymbolDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bEditing = 0;
    if (!m_pBlocks)
        return TRUE;

    m_Edit.ShowWindow(SW_HIDE);
    m_Grid.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_Grid.ShowWindow(SW_SHOW);
    CString header;
    header.LoadString(IDS_NAME_COLUMN);
    m_Grid.SetTextMatrix(0, 0, header);
    m_Grid.SetColAlignment(0, flexAlignCenterCenter);
    m_Grid.SetColAlignment(1, flexAlignLeftCenter);
    // The cell alignment applies to the current cell, so the header cell is selected first. It is
    // centred while the rest of its column stays left-aligned.
    m_Grid.SetRow(0);
    m_Grid.SetCol(1);
    m_Grid.SetCellAlignment(flexAlignCenterCenter);
    header.LoadString(IDS_SYMBOL_COLUMN);
    m_Grid.SetTextMatrix(0, 1, header);
    const long nameWidth = m_Grid.GetColWidth(0);

    const CBlockList& blocks = *m_pBlocks;
    int splits = 0;
    for (int i = 0; i < blocks.GetCount(); ++i)
        if (blocks.GetAt(i) && blocks.GetAt(i)->m_nType == BT_SPLIT)
            ++splits;
    // One row for the header and one for each block that is not a split: 10 blocks with 3 splits
    // give 8 rows. The loop that fills the rows has to skip the same splits.
    const long rows = blocks.GetCount() + 1 - splits;
    m_Grid.SetRows(rows);

    // The symbol column takes the rest of the window's width; with fewer
    // than 14 rows there is no vertical scroll bar to leave room for.
    CRect rc;
    GetWindowRect(&rc);
    const int width = rc.Width() + (rows < 14 ? 20 : 0) - 30;
    // Column widths are in twips, the window's in pixels. A window 800 pixels wide leaves 770 for
    // both columns, or 790 with fewer than 14 rows.
    m_Grid.SetColWidth(1, PixelsToTwips(width, true) - nameWidth);

    long r = 1;
    for (int i = 0; i < blocks.GetCount(); ++i) {
        const CItemBase* b = blocks.GetAt(i);
        if (!b || b->m_nType == BT_SPLIT)
            continue;
        m_Grid.SetTextMatrix(r, 0, b->m_strName);
        m_Grid.SetTextMatrix(r, 1, b->m_strLabel);
        ++r;
    }
    m_bModified = 0;
    return TRUE;
}

void CSymbolDlg::OnGridDblClick()
{
    const long row = m_Grid.GetMouseRow();
    const long col = m_Grid.GetMouseCol();
    // Only symbols can be edited; the header row and the name column are left alone.
    if (col != 1 || row < 1)
        return;
    // The cell is remembered because the grid's current cell may have moved on by the time the
    // text is put back.
    m_nEditRow = int(row);
    m_nEditCol = int(col);
    m_bEditing = 1;
    m_Grid.SetRow(row);
    m_Grid.SetCol(col);
    const int left = TwipsToPixels(m_Grid.GetCellLeft(), true);
    const int top = TwipsToPixels(m_Grid.GetCellTop(), false);
    const int width = TwipsToPixels(m_Grid.GetCellWidth(), true);
    const int height = TwipsToPixels(m_Grid.GetCellHeight(), false);
    m_Edit.ShowWindow(SW_SHOW);
    // Must be set before the text goes into the edit: that raises a change notice, and
    // OnEditChange would otherwise take the opening of a cell for a change.
    m_strEditStart = m_Grid.GetTextMatrix(row, col);
    // The grid sits at the window's top-left corner, so cell coordinates
    // are the window's.
    m_Edit.MoveWindow(left, top, width, height);
    m_Edit.SetWindowText(m_strEditStart);
    m_Edit.SetFocus();
    m_Edit.SetSel(0, -1);
    UpdateData(FALSE);
}

// Runs when the cell is left, when the grid scrolls and from OnOK. Hiding the edit makes a further
// call return at once, so the text is put back once for each opening.
void CSymbolDlg::OnGridEndEdit()
{
    if (m_nEditCol != 1 || !m_bEditing || !m_Edit.GetSafeHwnd() || !m_Edit.IsWindowVisible())
        return;
    CString text;
    m_Edit.GetWindowText(text);
    m_Edit.ShowWindow(SW_HIDE);
    m_Grid.SetTextMatrix(m_nEditRow, 1, text);
}

// The flag is only ever set here: typing the old text again does not clear it.
void CSymbolDlg::OnEditChange()
{
    CString text;
    m_Edit.GetWindowText(text);
    if (text != m_strEditStart)
        m_bModified = 1;
}

void CSymbolDlg::OnOK()
{
    // Brings the text of an edit still open into the grid, which the loop below reads.
    OnGridEndEdit();
    if (m_pBlocks) {
        const CBlockList& blocks = *m_pBlocks;
        for (long r = 1; r < m_Grid.GetRows(); ++r) {
            const CString name = m_Grid.GetTextMatrix(r, 0);
            const CString symbol = m_Grid.GetTextMatrix(r, 1);
            // Rows and list positions differ because splits have no row, so a block is found by
            // its name. Each block with that name gets the symbol.
            for (int i = 0; i < blocks.GetCount(); ++i)
                if (CItemBase* b = blocks.GetAt(i); b && b->m_strName == name)
                    b->SetLabel(symbol);
        }
        UpdateData(TRUE);
        // Makes the diagram repaint with the new symbols.
        if (m_pDiagramWnd)
            m_pDiagramWnd->Invalidate(TRUE);
    }
    m_bModified = 0;
    m_strEditStart.Empty();
    CDialog::OnOK();
}

// Leaves the blocks as they are, since symbols typed into the grid reach them only through OnOK.
void CSymbolDlg::OnCloseButton()
{
    CDialog::OnCancel();
}

void CSymbolDlg::OnClose()
{
    // Typing sets the flag at once, so text in an edit still open counts as well. Cancel keeps the
    // dialog open, the first answer saves through OnOK, and any other answer closes without
    // saving.
    if (m_bModified) {
        CChoiceDlg ask;
        const int answer = ask.AskText(IDS_SYMBOL_CHANGED);
        if (answer == CChoiceDlg::RESULT_CANCEL)
            return;
        if (answer == CChoiceDlg::RESULT_FIRST) {
            OnOK();
            return;
        }
    }
    m_bModified = 0;
    CDialog::OnClose();
}
