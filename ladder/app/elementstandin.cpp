// Stand-ins of the element editors: a placement writes the armed tool's
// element with number 01; editing an existing cell keeps it.
#include "ladtools.h"
#include "rq7ladderview.h"

#include <cstring>

// A two-letter tool fills the four-byte cell with its pair and 01, so LT_MD gives MD01; other
// tools give byte 7, a letter and 01. With LadderTool below 1 the text stays, yet the program is
// still marked modified and the cursor moves on.
void CRQ7LADDERView::EditCoilCell(int cell)
{
    // Not built yet: the coil and contact editors
    if (cell < 0 || cell + 4 > LAD_GRID_BYTES)
        return;
    char four[5] = {};
    if (LadderTool >= 1) {
        const int kind = LadderTool;
        const char* pair = nullptr;
        switch (kind) {
        case LT_AS: pair = "AS"; break;
        case LT_MD: pair = "MD"; break;
        case LT_PI: pair = "PI"; break;
        case LT_MX: pair = "MX"; break;
        case LT_AR: pair = "AR"; break;
        case LT_DR: pair = "DR"; break;
        case LT_MU: pair = "MU"; break;
        default: break;
        }
        if (pair) {
            std::memcpy(four, pair, 2);
        } else {
            // A tool without a letter returns here, before the grid or the modified mark is
            // touched.
            const char letter = kind == LT_SHIFT ? 'S' : ContactToolLetter(kind);
            if (!letter)
                return;
            four[0] = 0x07;
            four[1] = letter;
        }
        four[2] = '0';
        four[3] = '1';
        std::memcpy(LadderTextGrid + cell, four, 4);
    }
    MarkModified();
    const LadderCursor cursor = FindCursor();
    if (cursor.Row + 1 < DisplayedRows)
        SetCursor(0, cursor.Row + 1);
    // The cursor is looked up again because SetCursor may just have moved it; on the last
    // displayed row it stays.
    ScrollToRow(FindCursor().Row);
    SaveUndoSnapshot();
    RecountUsage();
    ValidateHmiFields();
}

void CRQ7LADDERView::EditContactCell(int cell)
{
    // Not built yet: the coil and contact editors
    if (cell < 0 || cell + 4 > LAD_GRID_BYTES)
        return;
    if (SelectMode == 0) {
        const char letter = ContactToolLetter(LadderTool);
        if (!letter)
            return;
        LadderTextGrid[cell] = BYTE(letter);
        LadderTextGrid[cell + 1] = '0';
        LadderTextGrid[cell + 2] = '1';
        // A cell whose third link entry is 3 keeps its fourth character; otherwise a dash follows
        // the letter and 01.
        if (LadderLinkGrid[cell + 2] != 3)
            LadderTextGrid[cell + 3] = '-';
    }
    MarkModified();
    RecountUsage();
    const LadderCursor cursor = FindCursor();
    SetCursor(cursor.Column + 2, cursor.Row);
    SaveUndoSnapshot();
}
