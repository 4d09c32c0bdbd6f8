/*
 * Finds operands in the ladder text grid and overwrites them in place, one hit per press of OK or
 * all hits after a single question. Both commands check the typed texts first, then search from
 * the target's cursor; each hit moves that cursor and is kept in m_Found, which ReplaceFoundCell
 * and StepPastFound rely on. ReplaceFoundCell writes to the grid without telling the target, so
 * the commands call ProgramChanged themselves once something was written. The target pointer must
 * be set before a command can do anything.
 */
#include "ladder/view/replacedlg.h"

#include "ladder/model/ladderprogram.h"
#include "shell/shelldlg.h"
#include "ladder/view/viewtoolres.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CReplaceDlg, CDialog)
    ON_BN_CLICKED(IDC_LAD_REPLACE_ALL, &CReplaceDlg::OnReplaceAll)
END_MESSAGE_MAP()

namespace {

enum ReplacementClass { CONTACT_ONLY, COIL_ONLY, CONTACT_OR_COIL };

// Sorts a replacement by the cells it may stand in, judged by its first one or two characters. The
// two-letter kinds must be tested before the single letters: "DR" is a coil, any other text
// starting with D a contact. The tests against 0 are needed because strchr also matches the
// terminating null.
ReplacementClass ClassOf(const CString& r)
{
    const char c0 = r.IsEmpty() ? ' ' : r[0];
    const char c1 = r.GetLength() > 1 ? r[1] : ' ';
    if (std::strchr("HPLS", c0) && c0 != 0)
        return COIL_ONLY;
    if ((c0 == 'A' && (c1 == 'S' || c1 == 'R')) || (c0 == 'M' && (c1 == 'D' || c1 == 'X')) ||
        (c0 == 'D' && c1 == 'R'))
        return COIL_ONLY;
    if (c0 == 'D' || (std::strchr("IiXxZzymntcrgqd-", c0) && c0 != 0))
        return CONTACT_ONLY;
    return CONTACT_OR_COIL;
}

// Function blocks of which a program has at most one coil each: the
// letters, and whether the kind has two of them.
bool IsOneLetterBlock(const CString& r)
{
    // Only capitals count, as the lower-case letters name contacts. "PI" starts with a listed
    // letter but is a two-letter block, so it is excluded.
    return !r.IsEmpty() && std::strchr("TCRGHPLS", r[0]) && r[0] != 0 && !(r[0] == 'P' && r.GetLength() > 1 && r[1] == 'I');
}

bool IsTwoLetterBlock(const CString& r)
{
    if (r.GetLength() < 2)
        return false;
    const CString k = r.Left(2);
    // A data register is one block per number like the others.
    return k == "AS" || k == "AR" || k == "PI" || k == "MD" || k == "MX" || k == "DR";
}

// A coil cell that holds a two-letter block (its first character is the
// first letter rather than a coil function).
bool CellHoldsTwoLetterBlock(const BYTE* cell)
{
    const char a = char(cell[0]), b = char(cell[1]);
    return (a == 'A' && (b == 'S' || b == 'R')) || (a == 'P' && b == 'I') || (a == 'M' && (b == 'D' || b == 'X' || b == 'U')) ||
           (a == 'D' && b == 'R');
}

CString Formatted(UINT id, const CString& a, const CString& b)
{
    CString t;
    t.Format(LoadText(id).GetString(), a.GetString(), b.GetString());
    return t;
}

} // namespace

CReplaceDlg::CReplaceDlg(CWnd* pParent) : CDialog(IDD_LAD_REPLACE, pParent) {}

BOOL CReplaceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void CReplaceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The scope is the index of the chosen button in the radio group that starts here: 0 searches
    // up, 1 down, 2 the whole program. The order of the buttons in the dialog resource must match.
    DDX_Radio(pDX, int(IDC_LAD_FIND_UP), m_nScope);
    DDX_Text(pDX, int(IDC_LAD_REPLACE_SEARCH), m_strSearch);
    DDV_MaxChars(pDX, m_strSearch, 4);
    DDX_Text(pDX, int(IDC_LAD_REPLACE_WITH), m_strReplace);
    DDV_MaxChars(pDX, m_strReplace, 4);
}

// Hides the window instead of destroying it, so the dialog can be shown again with its texts.
void CReplaceDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}

// Turns the typed texts into the four-character form the search uses: "D" becomes "D---" and an
// empty text four blanks, which stands for an empty cell. Replace all refuses other one-character
// texts. A refusal quotes the text as typed, and the outputs are complete only when TRUE is
// returned.
BOOL CReplaceDlg::PrepareTexts(CString& search, CString& replacement, bool forAll)
{
    if (!m_pTarget)
        return FALSE;
    const int code = m_pTarget->ModelCode();
    const CString typed[2] = {m_strSearch, m_strReplace};
    CString* out[2] = {&search, &replacement};
    for (int i = 0; i < 2; ++i) {
        CString t = typed[i];
        if (t.GetLength() == 1 && (t[0] == 'D' || t[0] == 'd' || t[0] == '-'))
            t += "---";
        if (t.IsEmpty())
            t = "    ";
        int result = forAll && t.GetLength() < 2 ? int(OPERAND_INVALID) : CheckLadderOperand(t, code, true);
        if (result != OPERAND_OK) {
            ShowOperandRefusal(result, typed[i]);
            return FALSE;
        }
        *out[i] = t;
    }
    return TRUE;
}

void CReplaceDlg::Found(const LadderCellPos& pos)
{
    m_Found = pos;
    m_pTarget->SetCursor(2 * pos.Element, pos.Row);
    m_pTarget->ScrollToRow(pos.Row);
    m_pTarget->Repaint();
    const CLadderProgram& program = m_pTarget->Program();
    const int p = program.ProgramRowOf(pos.Row);
    const bool coil = pos.Element == program.ElementsPerRow() - 1;
    // The position is a byte offset into the grid. For a coil it skips the cell's first byte: with
    // six elements in a row the coil is element 5, so its offset within the row is 4 * 5 + 1 = 21.
    m_nFoundPos = p * program.CharsPerRow + 4 * pos.Element + (coil ? 1 : 0);
}

BOOL CReplaceDlg::FindNextReplace(const CString& search, int scope)
{
    const LadderCursor cursor = m_pTarget->Cursor();
    const CLadderProgram& program = m_pTarget->Program();
    const std::vector<CString> names{search};
    LadderCellPos found;
    // An even cursor column stands on an element, an odd one just behind it. Column 4 starts a
    // downward search at element 2 itself, column 5 at element 3. Upward starts one element before
    // that, so the two directions share no cell and leave none out.
    const int downStart = (cursor.Column + 1) / 2;
    bool ok = false;
    if (scope == 0) {
        ok = FindLadderCell(program, names, cursor.Row, downStart - 1, false, found);
    } else {
        ok = FindLadderCell(program, names, cursor.Row, downStart, true, found);
        if (!ok && scope == 2) {
            // On from the first program row back to the cursor's row.
            ok = FindLadderCell(program, names, 0, 0, true, found, cursor.Row);
            // The first pass already covered the cursor's row from this element on, so a hit there
            // does not count for the second pass.
            if (ok && found.Row == cursor.Row && found.Element >= downStart)
                ok = false;
        }
    }
    if (ok)
        Found(found);
    return ok;
}

// Continues from the found cell rather than the cursor, and leaves that cell out. A replacement
// that still matches the search text is therefore not found again, which would keep Replace all
// running forever. At a row's edge the start element is -1 or one past the last, and
// FindLadderCell has to cope with it.
BOOL CReplaceDlg::FindPast(const CString& search, const LadderCellPos& from, bool downward)
{
    LadderCellPos found;
    if (!FindLadderCell(m_pTarget->Program(), {search}, from.Row, from.Element + (downward ? 1 : -1), downward, found))
        return FALSE;
    Found(found);
    return TRUE;
}

void CReplaceDlg::StepPastFound(bool downward)
{
    if (!downward)
        return; // upward searches never compare the cell under the cursor
    const CLadderProgram& program = m_pTarget->Program();
    // The odd column makes the next downward search begin one element later: element 3 gives
    // column 7, and (7 + 1) / 2 is 4. Behind a coil the search goes on at the start of the next
    // row.
    if (m_Found.Element < program.ElementsPerRow() - 1)
        m_pTarget->SetCursor(2 * m_Found.Element + 1, m_Found.Row);
    else if (m_Found.Row + 1 < program.DisplayedRows)
        m_pTarget->SetCursor(0, m_Found.Row + 1);
}

// Tries to write the replacement into the found cell. CELL_SKIPPED means that it does not fit this
// cell and the user wants to go on; CELL_ENDED stops the command with the cell unchanged.
CReplaceDlg::CellResult CReplaceDlg::ReplaceFoundCell(const CString& search, const CString& replacement)
{
    CLadderProgram& program = m_pTarget->Program();
    const int elements = program.ElementsPerRow();
    const int p = program.ProgramRowOf(m_Found.Row);
    const bool coil = m_Found.Element == elements - 1;
    BYTE* cell = program.LadderTextGrid + p * program.CharsPerRow + 4 * m_Found.Element;
    const ReplacementClass cls = ClassOf(replacement);
    if ((coil && cls == CONTACT_ONLY) || (!coil && cls == COIL_ONLY)) {
        m_pTarget->Repaint();
        CConfirmDlg ask;
        ask.Text = Formatted(IDS_LAD_REPLACE_REFUSED, search, replacement);
        return ask.DoModal() == IDOK ? CELL_SKIPPED : CELL_ENDED;
    }
    const bool oneLetterBlock = IsOneLetterBlock(replacement);
    const bool twoLetterBlock = IsTwoLetterBlock(replacement);
    // A function block may have one coil in the program, so every row's coil is compared first.
    // Two-letter names fill all four bytes; for the others the first byte is the coil function and
    // is left out of the comparison.
    if (coil && (oneLetterBlock || twoLetterBlock)) {
        for (int q = 0; q < program.ProgramRows; ++q) {
            const BYTE* other = program.LadderTextGrid + (q + 1) * program.CharsPerRow - 4;
            const bool same = twoLetterBlock ? std::memcmp(other, replacement.GetString(), 4) == 0
                                             : std::memcmp(other + 1, replacement.GetString(), 3) == 0;
            if (same) {
                m_pTarget->Repaint();
                CString used;
                used.Format(LoadText(IDS_LAD_DUPLICATE_COIL).GetString(), replacement.GetString());
                CConfirmDlg ask;
                ask.Text = Formatted(IDS_LAD_REPLACE_REFUSED, search, replacement) + "\r\n" + used;
                ask.DoModal();
                return CELL_ENDED;
            }
        }
    }
    // A two-letter name takes the whole cell, including the byte that otherwise holds the coil
    // function.
    if (coil && twoLetterBlock) {
        std::memcpy(cell, replacement.GetString(), 4);
    } else if (coil && (oneLetterBlock || CellHoldsTwoLetterBlock(cell))) {
        // A plain coil in place of a function block's coil.
        cell[0] = 0x07;
        // The first byte has to be set anew, or a letter of the old name would stay in front:
        // "AS01" replaced by "T05" becomes 0x07 followed by "T05".
        std::memcpy(cell + 1, replacement.GetString(), 3);
    } else {
        // A plain coil keeps its function byte, and a contact keeps its fourth byte, since only
        // the three name characters are written.
        std::memcpy(cell + (coil ? 1 : 0), replacement.GetString(), 3);
    }
    return CELL_WRITTEN;
}

// Handles one hit per press and leaves the dialog open, as the base class's OnOK is not called.
void CReplaceDlg::OnOK()
{
    if (!m_pTarget || !UpdateData(TRUE))
        return;
    CString search, replacement;
    if (!PrepareTexts(search, replacement, false))
        return;
    if (!FindNextReplace(search, m_nScope)) {
        ShowNothingFound(IDS_LAD_NOT_FOUND_OPERAND, m_strSearch);
        return;
    }
    m_pTarget->Repaint();
    CConfirmDlg ask;
    ask.Text = Formatted(IDS_LAD_REPLACE_QUESTION, search, replacement);
    if (ask.DoModal() != IDOK) {
        // After a refusal the cursor must leave this cell, or the next downward search would stop
        // at it again.
        StepPastFound(m_nScope != 0);
        return;
    }
    switch (ReplaceFoundCell(search, replacement)) {
    case CELL_WRITTEN:
        m_nFoundPos = -1;
        m_pTarget->ProgramChanged();
        m_pTarget->Repaint();
        break;
    case CELL_SKIPPED: StepPastFound(m_nScope != 0); break;
    case CELL_ENDED: break;
    }
}

void CReplaceDlg::OnReplaceAll()
{
    if (!m_pTarget || !UpdateData(TRUE))
        return;
    CString search, replacement;
    if (!PrepareTexts(search, replacement, true))
        return;
    // The whole program runs downward from the cursor, then upward from it.
    const LadderCursor start = m_pTarget->Cursor();
    // Scope 2 starts downward like scope 1; the upward half follows when the downward one has no
    // more hits.
    const int firstScope = m_nScope == 0 ? 0 : 1;
    int scope = firstScope;
    BOOL found = FindNextReplace(search, scope);
    if (!found && m_nScope == 2) {
        scope = 0;
        found = FindNextReplace(search, scope);
    }
    if (!found) {
        ShowNothingFound(IDS_LAD_NOT_FOUND_OPERAND, m_strSearch);
        return;
    }
    CConfirmDlg ask;
    ask.Text = Formatted(IDS_LAD_REPLACE_QUESTION, search, replacement);
    // This one question covers all the hits; later prompts appear only for cells that cannot take
    // the replacement.
    if (ask.DoModal() != IDOK)
        return;
    int changed = 0;
    bool ended = false;
    while (found && !ended) {
        const CellResult r = ReplaceFoundCell(search, replacement);
        if (r == CELL_WRITTEN)
            ++changed;
        if (r == CELL_ENDED) {
            ended = true;
            break;
        }
        found = FindPast(search, m_Found, scope == 1);
        if (!found && m_nScope == 2 && scope == 1) {
            scope = 0;
            // Each hit moved the cursor, so it goes back to where the command began. The upward
            // half then takes just the cells before that point and does not meet the replaced ones
            // again.
            m_pTarget->SetCursor(start.Column, start.Row);
            found = FindNextReplace(search, scope);
        }
    }
    m_nFoundPos = -1;
    m_pTarget->Repaint();
    // Cells already changed stay changed, also when a prompt ended the
    // command: the program is brought up to date for them either way.
    if (changed)
        m_pTarget->ProgramChanged();
    m_pTarget->Repaint();
}
