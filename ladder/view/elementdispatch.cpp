// The view's side of the element editors: which editor opens for a cell,
// what it is handed, and how the cell, the comment, the cursor and the undo
// ring follow its OK.
#include "ladder/editors/coildlg.h"
#include "ladder/editors/contactdlg.h"
#include "platform/core/hexdigit.h"
#include "ladder/view/ladtools.h"
#include "ladder/view/ladderdocument.h"
#include "ladder/view/rq7ladderview.h"
#include "shell/modelcode.h"

#include <cctype>
#include <cstring>

namespace {
// A coil tool's number doubles as the coil kind, since EditCoilCell stores it straight into
// m_nKind. A new coil kind therefore needs its number here and its letters in CoilCellLetters.
bool IsCoilTool(int tool)
{
    return (tool >= 4 && tool <= 10) || (tool >= 12 && tool <= 14) || (tool >= 20 && tool <= 24) || tool == 26 ||
           tool == 31 || tool == 32 || tool == 34;
}

// The coil letters a kind writes into its cell: the first character (0 for
// the one-letter kinds, which write their function code there) and the kind
// letter.
bool CoilCellLetters(int kind, char& first, char& letter)
{
    static const struct {
        int kind;
        char first, letter;
    } kLetters[] = {
        {LK_Q, 0, 'Q'},   {LK_Y, 0, 'Y'},   {LK_M, 0, 'M'},   {LK_T, 0, 'T'},   {LK_C, 0, 'C'},
        {LK_R, 0, 'R'},   {LK_G, 0, 'G'},   {LK_H, 0, 'H'},   {LK_P, 0, 'P'},   {LK_L, 0, 'L'},
        {LK_N, 0, 'N'},   {LK_SHIFT, 0, 'S'}, {LK_AS, 'A', 'S'}, {LK_MD, 'M', 'D'}, {LK_PI, 'P', 'I'},
        {LK_MX, 'M', 'X'}, {LK_AR, 'A', 'R'}, {LK_DR, 'D', 'R'}, {LK_MU, 'M', 'U'},
    };
    for (const auto& e : kLetters)
        if (e.kind == kind) {
            first = e.first;
            letter = e.letter;
            return true;
        }
    return false;
}
} // namespace

// Decodes the four-byte cell, lets the dialog edit either that coil or a new one of the chosen
// tool, and writes the cell back on OK. Without a tool (below 1) the cell's own coil opens; a tool
// that is no coil does nothing.
void CRQ7LADDERView::EditCoilCell(int cell)
{
    if (cell < 0 || cell + 4 > LAD_GRID_BYTES)
        return;
    BYTE* c = LadderTextGrid + cell;
    CCoilDlg dlg(this);
    const int cellKind = c[1] == ' ' ? LK_BLANK : CoilKindFromLetters(char(c[0]), char(c[1]));
    const int hi = HexDigitValue(char(c[2])), lo = HexDigitValue(char(c[3]));
    // The number is two hexadecimal digits: "1A" gives 16 * 1 + 10 = 26. A bad digit in either
    // place makes it 0.
    const int cellNumber = hi < 0 || lo < 0 ? 0 : 16 * hi + lo;
    if (cellKind >= 0) {
        dlg.m_nOpenKind = cellKind;
        dlg.m_nKind = cellKind;
    }
    // The open kind and number describe what the cell held before, and stay so even when a tool
    // replaces m_nKind and m_nNumber below.
    dlg.m_nOpenNumber = cellNumber;
    dlg.m_nRow = CharsPerRow > 0 ? cell / CharsPerRow : 0;
    const int tool = m_Edit.Tool();
    if (tool >= 1) {
        if (!IsCoilTool(tool))
            return;
        // Without a document the code is 0, so the kinds that need a model feature are refused.
        const int code = GetDocument() ? GetDocument()->m_nModelCode : 0;
        if ((tool == LK_P && !(code & MODEL_PWM)) || ((tool == LK_L || tool == LK_MU) && !(code & MODEL_DATA_LINK)))
            return;
        dlg.m_nKind = tool;
        dlg.m_nFunctionCode = 0x07;
        dlg.m_nNumber = 1;
    } else {
        dlg.m_nFunctionCode = c[0];
        // A number of 0, or one that is no hexadecimal, opens the first record.
        dlg.m_nNumber = cellNumber > 0 ? cellNumber : 1;
    }
    dlg.m_Tables = Params;
    m_Edit.SetEditorOpen(true);
    const INT_PTR result = dlg.DoModal();
    // Cleared before the result is tested, so Cancel also ends the editor-open state.
    m_Edit.SetEditorOpen(false);
    if (result != IDOK)
        return;
    char first = 0, letter = 0;
    if (CoilCellLetters(dlg.m_nKind, first, letter)) {
        // LK_SHIFT writes "01" whatever number the dialog holds. For the others 26 is split into
        // '1' and 'A'. A kind without letters in the table leaves the cell as it was.
        const int number = dlg.m_nKind == LK_SHIFT ? 1 : dlg.m_nNumber;
        c[0] = BYTE(first ? first : char(dlg.m_nFunctionCode));
        c[1] = BYTE(letter);
        c[2] = BYTE(IntToHexChar(number >> 4));
        c[3] = BYTE(IntToHexChar(number & 0x0F));
    }
    const LadderCursor cursor = FindCursor();
    const int next = cursor.Row + 1 < DisplayedRows ? cursor.Row + 1 : cursor.Row;
    SetCursor(0, next);
    ScrollToRow(next);
    FinishProgramChange();
}

// Loads the dialog from the cell, or from the tool's letter as a first contact such as "X01-", and
// returns TRUE after OK. A tool with no contact letter opens the dialog with its own initial cell.
BOOL CRQ7LADDERView::EditContactCell(int cell)
{
    if (cell < 0 || cell + 4 > LAD_GRID_BYTES)
        return FALSE;
    BYTE* c = LadderTextGrid + cell;
    CContactDlg dlg;
    dlg.m_nZKey = ZKeySetting();
    if (m_Edit.Tool() < 1) {
        std::memcpy(dlg.m_Cell, c, 4);
    } else if (char letter = ContactToolLetter(m_Edit.Tool())) {
        dlg.m_Cell[0] = letter;
        dlg.m_Cell[1] = '0';
        dlg.m_Cell[2] = '1';
        dlg.m_Cell[3] = '-';
    }
    if (dlg.DoModal() != IDOK)
        return FALSE;
    std::memcpy(c, dlg.m_Cell, 3);
    // A vertical link reaching the cell's link column keeps its connector.
    if (LadderLinkGrid[cell + 2] != 3) {
        c[3] = BYTE(dlg.m_Cell[3]);
        LadderLinkGrid[cell] = LadderLinkGrid[cell + 1] = 0;
    }
    const char letter = char(std::toupper(static_cast<unsigned char>(dlg.m_Cell[0])));
    if (letter == 'Z')
        ZKeySetting() = dlg.m_nZKey;
    // The test for a zero letter is needed because strchr also finds the string's terminator. The
    // letter is doubled to fill the two kind places SetOperandComment reads, so cell "x01" gives
    // key "XX01".
    if (letter && std::strchr("IXZQYMNTCRG", letter)) {
        const char key[5] = {letter, letter, dlg.m_Cell[1], dlg.m_Cell[2], 0};
        SetOperandComment(key, dlg.m_strComment);
    }
    const LadderCursor cursor = FindCursor();
    // The cursor moves two columns to the right, or stays where it is when that would leave the
    // grid.
    SetCursor(cursor.Column + 2 < GridColumns() ? cursor.Column + 2 : cursor.Column, cursor.Row);
    FinishProgramChange();
    return TRUE;
}

void CRQ7LADDERView::SetOperandComment(const char* operand, const CString& comment)
{
    if (!operand || std::strlen(operand) < 4 || !Notes())
        return;
    const int hi = HexDigitValue(operand[2]), lo = HexDigitValue(operand[3]);
    if (hi < 0 || lo < 0)
        return;
    const int kind = NoteKindFromLetters(operand[0], operand[1]);
    CNoteTable* table = Notes()->FindTable(kind);
    if (!table)
        table = Notes()->AddTable(kind);
    // Notes are numbered from 0 and operands from 1, so "XX01" is note 0 and "XX0A" is note 9. An
    // empty comment removes the note instead of storing a blank one.
    const int number = 16 * hi + lo - 1;
    if (comment.IsEmpty())
        table->RemoveNote(number);
    else
        table->SetNote(number, comment);
}
