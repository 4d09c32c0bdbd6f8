// What the ladder rows show beside their elements: the operand names above
// them and the operand comments below. The choice is the user's, not the
// program's (the program file has no place for it): the operand table window
// keeps it in the ladder editor's settings, and every program window opened
// afterwards, in this run or the next, starts with it.
#pragma once

struct OperandDisplayChoice {
    int Names = 1;    // operand names above the elements
    int Comments = 1; // operand comments below the elements
};

// The kept choice; names and comments both until the user chooses.
OperandDisplayChoice StoredOperandDisplay();
// Keeps a choice for the windows that open later.
void StoreOperandDisplay(const OperandDisplayChoice& choice);
