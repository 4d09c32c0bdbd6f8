// Comparing the program in the editor with the relay's program read into a
// temporary image: which cells, block parameters and vertical links differ.
#pragma once

#include "ladder/model/ladderprogram.h"

#include <deque>

namespace lad {

enum CompareKind { CMP_CONTACT = 1, CMP_COIL = 2, CMP_PARAMETERS = 3, CMP_LINKS = 4 };

struct CompareFinding {
    int Row = 0;  // program row while collecting, display row once converted
    int Cell = 0; // 0 = leftmost, the last cell is the coil cell
    int Kind = CMP_CONTACT;
};

// A fresh image of `editor`'s layout and model: blank text, no links, no
// registers, every block record at the defaults of an empty program.
void ResetCompareImage(CLadderProgram& image);

// Every difference of `relay` (the read image) from `editor`, row by row
// and cell by cell: text, then the coil's block parameters, then links.
std::deque<CompareFinding> CompareProgramImages(const CLadderProgram& editor, const CLadderProgram& relay);

// Program rows to display rows: the display row of program row p is the
// (p + 1)-th entry of `rowFlags` that is not a comment row (1). Findings come
// in ascending row order, so one scan serves them all.
void ToDisplayRows(std::deque<CompareFinding>& findings, const BYTE* rowFlags, int flagCount);

} // namespace lad
