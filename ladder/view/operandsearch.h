// What the find and replace windows share: the check and normalisation of a
// typed operand, the matching of an operand name against a ladder cell, the
// walk over the program rows in display order, and the two messages (a
// refused operand, nothing found).
#pragma once
#include "platform/core/platform.h"

#include <vector>

class CLadderProgram;

// Results of the operand check.
enum OperandCheck { OPERAND_OK = 0, OPERAND_NOT_ON_MODEL = 1, OPERAND_INVALID = 2 };

// Checks and normalises an operand text in place (I1 -> I01, MD1 -> MD01,
// X012 -> X12, D -> "D-- ", "" -> four blanks). `replaceForm`: the replace
// window's form, which pads to exactly four characters and leaves a single
// D, d or - to its caller. `modelCode` is the document's relay model code.
int CheckLadderOperand(CString& text, int modelCode, bool replaceForm = false);

// The message of a refused operand (results 1 and 2): the operand as
// normalised so far, and for result 1 the letter that the model lacks.
void ShowOperandRefusal(int result, const CString& text);
// The not-found message: `introId` (operand or comment search), the text.
void ShowNothingFound(UINT introId, const CString& text);

// A cell of the program by displayed row and element.
struct LadderCellPos {
    int Row = -1;     // displayed row
    int Element = -1; // 0 .. elements - 1; the last is the coil cell
};

// Whether element `e` of program row `p` holds `name`: a four-character
// name against the whole coil cell, otherwise the first three characters of
// the name against the cell's letter and digits (a coil's from its second
// character), exactly and case-sensitively.
bool LadderCellHolds(const CLadderProgram& program, int p, int e, const CString& name);

// The first cell holding any of `names` from element `startElement` of
// displayed row `startRow` on, in display order downward (elements left to
// right, then the following program rows up to the last) or upward
// (elements right to left, then the rows above up to row 0); comment rows
// are passed over. An element outside the row starts at the next row.
bool FindLadderCell(const CLadderProgram& program, const std::vector<CString>& names, int startRow,
                    int startElement, bool downward, LadderCellPos& found, int stopRow = -1);
