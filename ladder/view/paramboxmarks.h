// The parameter-box marks of the ladder view, one of each per displayed row:
// the box shown while the pointer is over its coil, the box pinned by a click
// on its coil, and the box a click released, kept away until the pointer
// comes over its coil again.
#pragma once
#include "ladder/model/ladderprogram.h"

class CParamBoxMarks {
public:
    // Whether displayed row `row` shows its box because of the pointer, or
    // because it is pinned (false outside the rows).
    bool Hovered(int row) const;
    bool Pinned(int row) const;
    // The rows whose box the pointer shows.
    int HoveredRows() const;

    // The pointer moved to displayed row `row` (any row, also outside the
    // table), over a coil cell of a row with a box or not: only that row's
    // box shows. With `suppression`, a box released by a click stays away
    // this once instead. True when the marks of that row changed.
    bool PointerAt(int row, bool onCoil, bool suppression);
    // A click on a used coil: its box is pinned, or, when it was, released.
    void TogglePin(int row);
    void Pin(int row);
    void Clear();

    // The marks of rows `row` on move down (up) by `n` rows with the rows;
    // the rows that fall free carry none.
    void ShiftDown(int row, int n);
    void ShiftUp(int row, int n);

private:
    static bool InTable(int row) { return row >= 0 && row < LAD_MAX_DISPLAYED_ROWS; }
    struct Marks {
        int Hover = 0;
        int Pinned = 0;
        int Suppressed = 0;
    };
    Marks m_Rows[LAD_MAX_DISPLAYED_ROWS] = {};
};
