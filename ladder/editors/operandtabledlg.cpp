// The operand table window.
#include "ladder/editors/operandtabledlg.h"
#include "ladder/editors/editorres.h"

#include "ladder/model/elemnote.h"
#include "platform/core/hexdigit.h"
#include "ladder/editors/ladderpagehost.h"
#include "ladder/editors/operanddisplay.h"
#include "shell/shelldlg.h"
#include "shell/modelcode.h"

#include <algorithm>
#include <cstring>

namespace {
// Lists the operands of one kind with their comments, marks those the ladder uses and shows live
// states. InitList prepares the window, FillKind loads a kind into the grid, and SaveComments
// reads the grid back into the notes, which must happen before another kind replaces the rows.
// UsedOperandNumbers finds the use by scanning the ladder text. A timer calls RefreshMarks to keep
// the marks current. Operand numbers start at 1, while grid rows and note numbers start at 0.
constexpr UINT IDS_OT_NAME = 61655, IDS_OT_COMMENT = 61447, IDS_OT_USED = 61448, IDS_OT_STATE = 61683;
constexpr UINT_PTR kRefreshTimer = 0;

// The kinds in list order.
const OperandTableEntry kTableKinds[] = {
    {"I", NOTE_I, "I%.2X", 12, LK_I}, {"X", NOTE_X, "X%.2X", 12, LK_X},  {"Z", NOTE_Z, "Z%.2X", 4, LK_Z},
    {"Q", NOTE_Q, "Q%.2X", 8, LK_Q},  {"Y", NOTE_Y, "Y%.2X", 12, LK_Y},  {"M", NOTE_M, "M%.2X", 63, LK_M},
    {"N", NOTE_N, "N%.2X", 63, LK_N}, {"T", NOTE_T, "T%.2X", 31, LK_T},  {"C", NOTE_C, "C%.2X", 31, LK_C},
    {"R", NOTE_R, "R%.2X", 31, LK_R}, {"G", NOTE_G, "G%.2X", 31, LK_G},  {"H", NOTE_H, "H%.2X", 31, LK_H},
    {"P", NOTE_P, "P%.2X", 2, LK_P},  {"L", NOTE_L, "L%.2X", 8, LK_L},   {"AS", NOTE_AS, "AS%.2X", 31, 0},
    {"MD", NOTE_MD, "MD%.2X", 31, 0}, {"PI", NOTE_PI, "PI%.2X", 15, 0},  {"MX", NOTE_MX, "MX%.2X", 15, 0},
    {"AR", NOTE_AR, "AR%.2X", 15, 0}, {"DR", NOTE_DR, "DR%.2X", 240, 0}, {"S", NOTE_S, "S%.2X", 1, 0},
    {"MU", NOTE_MU, "MU%.2X", 15, 0}, {"AT", 28, "AT%.2X", 4, 0},        {"AQ", 29, "AQ%.2X", 4, 0},
    {"A", 30, "A%.2X", 8, 0},         {"V", 31, "V%.2X", 8, 0},
};

// The one-letter kinds in code order, the first NOTE_I.
constexpr char kOneLetterKinds[] = "IXZQYMNTCRGHPL";

// The one-letter kind codes of a contact or coil letter (upper or lower case).
int LetterCode(char c)
{
    // Clearing bit 0x20 folds lower case into upper. A space becomes 0, which strchr would find at
    // the string's terminator, so 0 is refused before the search. For example 'm' becomes 'M',
    // position 5, and gives NOTE_I + 5.
    const char upper = char(c & ~0x20);
    const char* at = upper ? std::strchr(kOneLetterKinds, upper) : nullptr;
    return at ? NOTE_I + int(at - kOneLetterKinds) : 0;
}

int HexNumber(BYTE hi, BYTE lo)
{
    // Either character not being a hex digit gives -1, which callers take as no number. '1' and
    // 'F' give 31.
    const int a = HexDigitValue(char(hi)), b = HexDigitValue(char(lo));
    return a < 0 || b < 0 ? -1 : 16 * a + b;
}
} // namespace

const OperandTableEntry* OperandTableKindOf(int code)
{
    for (const OperandTableEntry& k : kTableKinds)
        if (k.code == code)
            return &k;
    return nullptr;
}

std::vector<bool> UsedOperandNumbers(const CLadderPageHost& view, int code)
{
    const OperandTableEntry* kind = OperandTableKindOf(code);
    // The vector has one entry more than the kind has rows, so an operand number is its own index
    // and entry 0 stays unused. An unknown code gives a single false entry.
    std::vector<bool> used(kind ? std::size_t(kind->rows) + 1 : 1, false);
    if (!kind)
        return used;
    auto mark = [&](int n) {
        // Numbers outside the kind's range, including the -1 of unreadable digits, are dropped
        // here, so the scan below can pass on whatever it reads.
        if (n >= 1 && n <= kind->rows)
            used[std::size_t(n)] = true;
    };
    // A row is made of four-character cells; the last one is the coil and the others are contacts.
    const int rowChars = view.Program().CharsPerRow, rows = view.Program().ProgramRows,
              contacts = view.Program().ElementsPerRow() - 1;
    // The two ranges overlap from NOTE_Q to NOTE_G, so those kinds are looked for both among the
    // contacts and in the coil.
    const bool contactKinds = code >= NOTE_I && code <= NOTE_G;
    const bool coilKinds = code >= NOTE_Q && code <= NOTE_L;
    for (int row = 0; row < rows; ++row) {
        const BYTE* line = view.Program().LadderTextGrid + row * rowChars;
        if (contactKinds)
            for (int k = 0; k < contacts; ++k) {
                // A contact cell holds its letter first and the number in the next two characters.
                // Either case counts as use.
                const BYTE* c = line + 4 * k;
                if (LetterCode(char(c[0])) == code)
                    mark(HexNumber(c[1], c[2]));
            }
        // The coil cell is laid out differently from a contact: the letter is its second character
        // and the number its last two.
        const BYTE* coil = line + rowChars - 4;
        const int n = HexNumber(coil[2], coil[3]);
        if (coilKinds) {
            // Unlike in contacts, a lower-case letter in the coil does not count.
            if (LetterCode(char(coil[1])) != code || (coil[1] & 0x20))
                continue;
            // The two-letter blocks AR and DR end in 'R' without being clocks.
            if (code == NOTE_R && (coil[0] == 'A' || coil[0] == 'D'))
                continue;
            if (code == NOTE_P && coil[2] == 'I')
                continue;
            mark(n);
            // A T coil with 'P' in front takes two numbers: PT05 marks 5 and 6. At 1F the second
            // would be 32, past the 31 rows, and mark drops it.
            if (code == NOTE_T && coil[0] == 'P')
                mark(n + 1);
            continue;
        }
        if (code == NOTE_S) {
            // AS also has 'S' as its second character, so it is kept out of the S kind.
            if (coil[1] == 'S' && coil[0] != 'A')
                mark(n);
            continue;
        }
        // The two-letter blocks are recognised by both letters of their list text, which fill the
        // first two characters of the coil cell.
        if (code >= NOTE_AS && code <= NOTE_MU && std::strlen(kind->text) == 2 && coil[0] == BYTE(kind->text[0]) &&
            coil[1] == BYTE(kind->text[1]))
            mark(n);
    }
    return used;
}

BEGIN_MESSAGE_MAP(COperandTableDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_OT_KIND, &COperandTableDlg::OnKindChange)
    ON_BN_CLICKED(IDC_OT_APPLY, &COperandTableDlg::OnApply)
END_MESSAGE_MAP()

COperandTableDlg::COperandTableDlg()
    : CDialog(IDD_OPERAND_TABLE, nullptr), m_Grid("Some Text"), m_pOwnNotes(new CElemNote)
{
    // The notes start out as the window's own object; the destructor deletes that object through
    // m_pOwnNotes and leaves m_pNotes alone.
    m_pNotes = m_pOwnNotes;
}

COperandTableDlg::~COperandTableDlg()
{
    if (GetSafeHwnd())
        KillTimer(kRefreshTimer);
    delete m_pOwnNotes;
}

void COperandTableDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, int(IDC_OT_GRID), m_Grid);
    DDX_Control(pDX, int(IDC_OT_KIND), m_KindList);
    DDX_CBIndex(pDX, int(IDC_OT_KIND), m_nKindIndex);
}

void COperandTableDlg::InitList()
{
    if (!GetSafeHwnd())
        return;
    // The first exchange attaches m_Grid and m_KindList to their controls through DDX_Control, so
    // it has to come before the grid is used.
    if (!m_Grid.GetSafeHwnd())
        UpdateData(FALSE);
    // Comments are free text: the grid's editor takes every character.
    m_Grid.SetFreeText(TRUE);
    // The kinds the current model has: H always, P with PWM outputs, L and
    // MU with the data link.
    const int code = m_pView ? m_pView->DocumentModelCode() : 0;
    // m_Offered is filled in step with the visible list. Kinds may be left out, so OnKindChange
    // uses it to turn a list index into a kind.
    m_Offered.clear();
    m_KindList.ResetContent();
    for (const OperandTableEntry& k : kTableKinds) {
        if ((k.code == 13 && !(code & MODEL_PWM)) || ((k.code == 14 || k.code == 27) && !(code & MODEL_DATA_LINK)))
            continue;
        m_Offered.push_back(&k);
        m_KindList.AddString(k.text);
    }

    // Column 0 is deleted each time because the remaining columns move down after every deletion.
    for (int n = m_Grid.GetColumnCount(); n > 0; --n)
        m_Grid.DeleteColumn(0);
    m_Grid.SetExtendedStyle(m_Grid.GetExtendedStyle() | LVS_EX_GRIDLINES);
    // The grid's width inside its border (the window may not be laid out
    // yet on its first show, so its client area is not asked).
    CRect frame;
    m_Grid.GetWindowRect(&frame);
    const int w = std::max(0, frame.Width() - 4);
    // Column 0 is empty and has no width. Name, comment, used and state are columns 1 to 4, and
    // the other methods address them by these numbers.
    m_Grid.InsertColumn(0, "", LVCFMT_CENTER, 0);
    m_Grid.InsertColumn(1, LoadText(IDS_OT_NAME), LVCFMT_LEFT, w / 5);
    m_Grid.InsertColumn(2, LoadText(IDS_OT_COMMENT), LVCFMT_LEFT, 2 * w / 5);
    m_Grid.InsertColumn(3, LoadText(IDS_OT_USED), LVCFMT_LEFT, w / 5);
    // The used column shows its whole heading; the comment column gives up
    // what it needs beyond its share.
    m_Grid.SetColumnWidth(3, LVSCW_AUTOSIZE_USEHEADER);
    // With w = 500 the shares are 100, 200 and 100. If the used heading needs 130, the comment
    // column shrinks to 170 and the sum stays the same; it does not go below w / 5.
    const int usedWidth = std::max(w / 5, m_Grid.GetColumnWidth(3));
    m_Grid.SetColumnWidth(3, usedWidth);
    m_Grid.SetColumnWidth(2, std::max(w / 5, 2 * w / 5 - (usedWidth - w / 5)));
    m_Grid.InsertColumn(4, LoadText(IDS_OT_STATE), LVCFMT_LEFT, LVSCW_AUTOSIZE_USEHEADER);

    const int names = m_pView ? m_pView->ShowOperandLabels() : 1;
    const int comments = m_pView ? m_pView->ShowOperandComments() : 1;
    const UINT radio = names && comments ? IDC_OT_BOTH : names ? IDC_OT_NAMES : IDC_OT_COMMENTS;
    CheckRadioButton(int(IDC_OT_NAMES), int(IDC_OT_BOTH), int(radio));

    m_nKindIndex = m_nKind - 1;
    m_KindList.SetCurSel(m_nKindIndex);
    FillKind(m_nKind);
    // InitList can run again on an open window, so the old timer is stopped before the half-second
    // one is started.
    KillTimer(kRefreshTimer);
    SetTimer(kRefreshTimer, 500);
}

void COperandTableDlg::FillKind(int code)
{
    const OperandTableEntry* kind = OperandTableKindOf(code);
    if (!kind || !m_Grid.GetSafeHwnd())
        return;
    // Drawing is off while the rows are rebuilt, so the grid is painted once at the end.
    m_Grid.SetRedraw(FALSE);
    m_Grid.DeleteAllItems();
    for (int k = 0; k < kind->rows; ++k) {
        CString name;
        name.Format(kind->format, k + 1);
        m_Grid.InsertItem(k, "");
        m_Grid.SetItemText(k, 1, name);
    }
    if (CNoteTable* table = m_pNotes ? m_pNotes->FindTable(code) : nullptr)
        for (const NoteEntry& e : table->m_Entries)
            if (e.number >= 0 && e.number < kind->rows)
                m_Grid.SetItemText(e.number, 2, e.text);
    if (m_pView) {
        const std::vector<bool> used = UsedOperandNumbers(*m_pView, code);
        // Used numbers start at 1, so number n marks row n - 1.
        for (int n = 1; n < int(used.size()); ++n)
            if (used[std::size_t(n)])
                m_Grid.SetItemText(n - 1, 3, "*");
    }
    m_Grid.SetRedraw(TRUE);
    m_Grid.Invalidate();
    m_Grid.UpdateWindow();
}

void COperandTableDlg::OnKindChange()
{
    // UpdateData overwrites m_nKindIndex with the list's selection, so the old value is kept to
    // detect a real change.
    const int before = m_nKindIndex;
    UpdateData(TRUE);
    if (m_nKindIndex == before || m_nKindIndex < 0 || m_nKindIndex >= int(m_Offered.size()))
        return;
    // m_nKind and the rows still belong to the old kind here. Saving after either had changed
    // would put the comments under the wrong kind.
    SaveComments();
    m_nKind = m_Offered[std::size_t(m_nKindIndex)]->code;
    FillKind(m_nKind);
    m_pInPlaceEdit = nullptr;
}

void COperandTableDlg::SaveComments()
{
    if (!m_pNotes || !m_Grid.GetSafeHwnd() || !OperandTableKindOf(m_nKind))
        return;
    CNoteTable* table = m_pNotes->FindTable(m_nKind);
    if (!table)
        table = m_pNotes->AddTable(m_nKind);
    for (int row = 0; row < m_Grid.GetItemCount(); ++row) {
        CString text = m_Grid.GetItemText(row, 2);
        text.Trim();
        const CString name = m_Grid.GetItemText(row, 1);
        if (name.GetLength() < 2)
            continue;
        // The number is read back from the last two characters of the name: DRF0 gives 240, stored
        // as note 239.
        const int n = HexNumber(BYTE(name[name.GetLength() - 2]), BYTE(name[name.GetLength() - 1])) - 1;
        if (n < 0)
            continue;
        // A comment that is blank after trimming removes its note, so clearing a cell deletes the
        // comment.
        if (text.IsEmpty())
            table->RemoveNote(n);
        else
            table->SetNote(n, text);
    }
}

void COperandTableDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonDown(nFlags, point);
    int col = -1;
    const int row = m_Grid.HitTestCell(point, &col);
    // Only the comment column can be edited, and only while the grid has the LVS_EDITLABELS style.
    if (row < 0 || col != 2 || !(m_Grid.GetStyle() & LVS_EDITLABELS))
        return;
    if (CGridCellEdit* edit = m_Grid.EditCell(row, col)) {
        // A comment typed here can have at most 12 characters.
        edit->LimitText(12);
        m_pInPlaceEdit = edit;
    }
}

void COperandTableDlg::OnKillFocus(CWnd* pNewWnd)
{
    m_pInPlaceEdit = nullptr;
    CDialog::OnKillFocus(pNewWnd);
}

void COperandTableDlg::OnApply()
{
    // Comments are saved even when there is no view; the display choice needs one.
    SaveComments();
    if (m_pView) {
        OperandDisplayChoice choice;
        if (IsDlgButtonChecked(int(IDC_OT_BOTH)))
            choice = {1, 1};
        else if (IsDlgButtonChecked(int(IDC_OT_COMMENTS)))
            choice = {0, 1};
        else
            choice = {1, 0};
        m_pView->SetShowOperandLabels(choice.Names);
        m_pView->SetShowOperandComments(choice.Comments);
        // The choice is the user's: the windows opened later start with it.
        StoreOperandDisplay(choice);
        m_pView->RepaintLadderWindow();
    }
    CDialog::OnOK();
}

void COperandTableDlg::RefreshMarks()
{
    const OperandTableEntry* kind = OperandTableKindOf(m_nKind);
    if (!kind || !m_pView || !m_Grid.GetSafeHwnd())
        return;
    // The smaller count keeps the loops within the rows the grid holds at the moment.
    const int rows = std::min(kind->rows, m_Grid.GetItemCount());
    if (m_pView->OnlineMode() || m_pView->SimulationRunning()) {
        // Kinds whose stateKind is 0 have no state to ask for, so their state column is not
        // touched.
        if (kind->stateKind)
            for (int k = 0; k < rows; ++k)
                m_Grid.SetItemText(k, 4, m_pView->OperandState(kind->stateKind, k + 1) == 1 ? "*" : " ");
    } else if (m_nKind <= NOTE_MU) {
        // While editing, the state column is empty and the used column holds
        // the program's use alone (states left by an earlier run are no use).
        const std::vector<bool> used = UsedOperandNumbers(*m_pView, m_nKind);
        for (int k = 0; k < rows; ++k) {
            if (kind->stateKind)
                m_Grid.SetItemText(k, 4, " ");
            if (used[std::size_t(k + 1)])
                m_Grid.SetItemText(k, 3, "*");
        }
    }
    // The cell editor is redrawn after the cells have been written.
    if (m_pInPlaceEdit && m_pInPlaceEdit->GetSafeHwnd())
        m_pInPlaceEdit->Invalidate();
}

void COperandTableDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kRefreshTimer)
        RefreshMarks();
    else
        CDialog::OnTimer(nIDEvent);
}
