// The function-element screen the ladder front panel shows: whether it stands
// at the top of the buffer and has two pages, the kind and number of the
// element shown (and under a kind choice), the operand number of the value
// last read back, the first timer of a P pair, the cursor when a parameter
// edit began.
#pragma once
#include "ladder/model/ladconstants.h"

class CLadderElementScreenState {
public:
    // The element screen stands at the top of the buffer (FUN.BLOCK,
    // PARAMETER), not below the program display's rows.
    int AtTop() const { return BlockScreenAtTop; }
    void SetAtTop(int atTop) { BlockScreenAtTop = atTop; }
    // The screen shown has two pages (PI, AR).
    int HasPages() const { return BlockScreenHasPages; }
    void SetHasPages(int hasPages) { BlockScreenHasPages = hasPages; }
    // The kind (LK_*) and number of the element whose picture is shown.
    int ShownCode() const { return ShownBlockCode; }
    int ShownNumber() const { return ShownBlockNumber; }
    void SetShown(int code, int number)
    {
        ShownBlockCode = code;
        ShownBlockNumber = number;
    }
    // A kind choice opens over the picture, and is left without a choice.
    void SaveShown()
    {
        ShownBlockCodeSaved = ShownBlockCode;
        ShownBlockNumberSaved = ShownBlockNumber;
    }
    void RestoreShown()
    {
        ShownBlockCode = ShownBlockCodeSaved;
        ShownBlockNumber = ShownBlockNumberSaved;
    }
    // The operand number of the last value read back.
    int OperandNumber() const { return LcdOperandNumber; }
    void SetOperandNumber(int number) { LcdOperandNumber = number; }
    // The screen shows the first timer of a P pair.
    int PairTimer() const { return PairTimerScreen; }
    void SetPairTimer(int pairTimer) { PairTimerScreen = pairTimer; }
    // The cursor when a parameter edit began; taking it back forgets it.
    void SaveEditCursor(int cell) { ParameterEditCursorSaved = cell; }
    int TakeEditCursor()
    {
        const int cell = ParameterEditCursorSaved;
        ParameterEditCursorSaved = 0;
        return cell;
    }
    // The panel's initial state: the screen below the program display, one page.
    void Reset()
    {
        BlockScreenAtTop = 0;
        BlockScreenHasPages = 0;
        LcdOperandNumber = 0;
    }

private:
    int BlockScreenAtTop = 0;
    int BlockScreenHasPages = 0;       // the element screen shown has two pages (PI, AR)
    int ShownBlockCode = LK_NONE;      // the kind (LK_*) of the element whose picture is shown
    int ShownBlockCodeSaved = LK_NONE; // the picture's kind under a kind choice
    // The number of the element whose picture is shown, and under a kind
    // choice. A data register's picture carries no number in the label's
    // columns, so the picture's keys take the number from here.
    int ShownBlockNumber = 0;
    int ShownBlockNumberSaved = 0;
    int LcdOperandNumber = 0;         // operand number of the last value read back
    int PairTimerScreen = 0;          // the screen shows the first timer of a P pair
    int ParameterEditCursorSaved = 0; // cursor when the parameter edit began
};
