/*
 * Turns what the user typed into a list of operand names and looks for those names in the target's
 * ladder cells. Both search buttons go through StartSearch, which reads the fields, has BuildNames
 * make the names and only then empties the old hits. Find next hands the names to FindLadderCell,
 * starting beside the edit cursor, while List walks the cells itself and stores one position per
 * list line. GoTo is the shared last step, for a found cell and a clicked hit alike. A null target
 * ends a search in BuildNames, before the callers use it.
 */
#include "ladder/view/finddlg.h"

#include "ladder/model/ladderprogram.h"
#include "ladder/model/elemnote.h"
#include "shell/shelldlg.h"
#include "ladder/view/viewtoolres.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CFindDlg, CDialog)
    ON_BN_CLICKED(IDC_LAD_FIND_BY_OPERAND, &CFindDlg::OnOperandMode)
    ON_BN_CLICKED(IDC_LAD_FIND_BY_COMMENT, &CFindDlg::OnCommentMode)
    ON_BN_CLICKED(IDC_LAD_FIND_NEXT, &CFindDlg::OnFindNext)
    ON_BN_CLICKED(IDC_LAD_FIND_LIST, &CFindDlg::OnList)
END_MESSAGE_MAP()

namespace {
// The comment kinds a comment search looks through, in order.
const int kCommentKinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 25, 26};
} // namespace

CFindDlg::CFindDlg(CWnd* pParent) : CDialog(IDD_LAD_FIND, pParent) {}

void CFindDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, int(IDC_LAD_FIND_HITS), m_HitList);
    DDX_Radio(pDX, int(IDC_LAD_FIND_BY_OPERAND), m_nSearchMode);
    DDX_Radio(pDX, int(IDC_LAD_FIND_UP), m_nDirection);
    DDX_Text(pDX, int(IDC_LAD_FIND_OPERAND), m_strOperand);
    DDV_MaxChars(pDX, m_strOperand, 4);
    DDX_Text(pDX, int(IDC_LAD_FIND_COMMENT), m_strComment);
    DDV_MaxChars(pDX, m_strComment, 12);
}

BOOL CFindDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_HitList.DeleteAllItems();
    m_HitPositions.clear();
    const CRect client = ListClientRect(m_HitList);
    // A list view keeps its first column left-aligned, so column 0 stays empty with zero width and
    // the two centred columns come after it.
    m_HitList.InsertColumn(0, "", LVCFMT_CENTER, 0);
    m_HitList.InsertColumn(1, LoadText(IDS_LAD_FIND_COL_OPERAND), LVCFMT_CENTER, client.Width() * 2 / 3);
    m_HitList.InsertColumn(2, LoadText(IDS_LAD_FIND_COL_ROW), LVCFMT_CENTER, client.Width() / 3);
    if (CWnd* w = GetDlgItem(int(IDC_LAD_FIND_COMMENT)))
        w->EnableWindow(FALSE);
    if (CWnd* w = GetDlgItem(int(IDC_LAD_FIND_OPERAND))) {
        w->EnableWindow(TRUE);
        w->SetFocus();
    }
    // FALSE because the focus was set above; TRUE would let the dialog manager move it to the
    // first control.
    return FALSE;
}

void CFindDlg::OnCancel()
{
    // Only hidden, so the fields and the hit list are still there when the window is shown again.
    ShowWindow(SW_HIDE);
}

BOOL CFindDlg::PreTranslateMessage(MSG* pMsg)
{
    // Enter is swallowed whichever control has the focus, so it never presses a button.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CFindDlg::OnOperandMode()
{
    if (CWnd* w = GetDlgItem(int(IDC_LAD_FIND_OPERAND)))
        w->EnableWindow(TRUE);
    if (CWnd* w = GetDlgItem(int(IDC_LAD_FIND_COMMENT)))
        w->EnableWindow(FALSE);
}

void CFindDlg::OnCommentMode()
{
    if (CWnd* w = GetDlgItem(int(IDC_LAD_FIND_OPERAND)))
        w->EnableWindow(FALSE);
    if (CWnd* w = GetDlgItem(int(IDC_LAD_FIND_COMMENT)))
        w->EnableWindow(TRUE);
}

BOOL CFindDlg::BuildNames(std::vector<CString>& names)
{
    names.clear();
    if (!m_pTarget)
        return FALSE;
    if (m_nSearchMode == 0) {
        const int code = m_pTarget->ModelCode();
        // Works on the member that StartSearch has just read from the field; an empty operand is
        // refused without calling the check.
        const int result = m_strOperand.IsEmpty() ? int(OPERAND_INVALID) : CheckLadderOperand(m_strOperand, code);
        UpdateData(FALSE); // the operand as normalised
        if (result != OPERAND_OK) {
            ShowOperandRefusal(result, m_strOperand);
            return FALSE;
        }
        names.push_back(m_strOperand);
        return TRUE;
    }
    CElemNote* notes = m_pTarget->Program().Notes();
    // No notes still counts as a valid search with an empty name list, so Find next reports
    // nothing found.
    if (!notes)
        return TRUE;
    for (int kind : kCommentKinds) {
        CNoteTable* table = notes->FindTable(kind);
        if (!table)
            continue;
        for (const NoteEntry& entry : table->m_Entries) {
            if (entry.text != m_strComment)
                continue;
            CString name;
            // Entries count from 0 but names from 1, in hexadecimal with at least two digits:
            // entry 9 becomes 0A after the kind's name, entry 15 becomes 10.
            name.Format("%s%.2X", NoteKindName(kind).GetString(), unsigned(entry.number + 1));
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    }
    return TRUE;
}

void CFindDlg::ShowNotFound()
{
    if (m_nSearchMode == 0)
        ShowNothingFound(IDS_LAD_NOT_FOUND_OPERAND, m_strOperand);
    else
        ShowNothingFound(IDS_LAD_NOT_FOUND_COMMENT, m_strComment);
}

void CFindDlg::GoTo(const LadderCellPos& pos)
{
    if (!m_pTarget)
        return;
    // Elements sit in the even grid columns with link columns between them, so element 3 is column
    // 6.
    m_pTarget->SetCursor(2 * pos.Element, pos.Row);
    m_pTarget->ScrollToRow(pos.Row);
    m_pTarget->Repaint();
}

BOOL CFindDlg::StartSearch(std::vector<CString>& names)
{
    if (!UpdateData(TRUE) || !BuildNames(names))
        return FALSE;
    // Refused input returns above and leaves the earlier hits in place. The lines and
    // m_HitPositions are emptied together because a line number is used as the index into both.
    m_HitList.DeleteAllItems();
    m_HitPositions.clear();
    return TRUE;
}

void CFindDlg::OnFindNext()
{
    std::vector<CString> names;
    if (!StartSearch(names))
        return;
    const LadderCursor cursor = m_pTarget->Cursor();
    const bool down = m_nDirection == 1;
    // The element next to the cursor, never the one under it. On column 4 (element 2) the search
    // starts at 3 downward and at 1 upward; on link column 3 it starts at 2 or 1. Upward from
    // column 0 the start is -1.
    const int start = down ? cursor.Column / 2 + 1 : (cursor.Column + 1) / 2 - 1;
    LadderCellPos found;
    if (!names.empty() && FindLadderCell(m_pTarget->Program(), names, cursor.Row, start, down, found)) {
        GoTo(found);
        return;
    }
    ShowNotFound();
}

void CFindDlg::OnList()
{
    std::vector<CString> names;
    if (!StartSearch(names))
        return;
    // A comment that no operand carries ends with an empty list and no message; the message below
    // is for names that stand in no cell.
    if (m_nSearchMode == 1 && names.empty())
        return;
    const CLadderProgram& program = m_pTarget->Program();
    const int elements = program.ElementsPerRow();
    const int rows = std::min(program.DisplayedRows, int(LAD_MAX_DISPLAYED_ROWS));
    for (int d = 0; d < rows; ++d) {
        const int p = program.ProgramRowOf(d);
        if (p < 0)
            continue;
        for (int e = 0; e < elements; ++e)
            for (const CString& name : names) {
                // One line per matching name, in row, element and name order.
                if (!LadderCellHolds(program, p, e, name))
                    continue;
                const int line = m_HitList.GetItemCount();
                CString row;
                row.Format("%.3d", d + 1);
                m_HitList.InsertItem(line, "");
                m_HitList.SetItemText(line, 1, name);
                m_HitList.SetItemText(line, 2, row);
                m_HitPositions.push_back({d, e});
            }
    }
    if (m_HitPositions.empty())
        ShowNotFound();
    m_HitList.Invalidate();
}

void CFindDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Only a click the list has passed on selects a hit; other clicks take the normal path.
    if (!m_HitList.m_bClickForwarded) {
        CDialog::OnLButtonDown(nFlags, point);
        return;
    }
    const int line = m_HitList.RowAt(point);
    if (line < 0 || line >= int(m_HitPositions.size()))
        return;
    m_HitList.SelectRow(line);
    GoTo(m_HitPositions[std::size_t(line)]);
}
