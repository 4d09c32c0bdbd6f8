// Wire lines drawn together. The screen paint of a diagram draws many wires of
// one colour along the same rows and columns (the wires from one output share
// their first stretch, the wires into one row of blocks their last), so a
// pixel is drawn over and over. CWireLines gathers the thin solid lines of one
// colour and draws each row's and each column's pixels once, one line per
// run of them, when the colour changes, when asked, and at its end. The
// pixels are those of the lines drawn one by one: a level or upright thin
// line covers the pixels from its left or top end up to the one before its
// right or bottom end, whichever way it is drawn, and runs of one colour may
// be drawn in any order. Slanted lines are drawn as they come.
#pragma once
#include "platform/core/platform.h"

#include <vector>

class CDC;

class CWireLines {
public:
    explicit CWireLines(CDC* dc);
    ~CWireLines();
    CWireLines(const CWireLines&) = delete;
    CWireLines& operator=(const CWireLines&) = delete;

    // A thin solid line of `colour` from `from` to `to` (device coordinates).
    void Line(COLORREF colour, CPoint from, CPoint to);
    // Draws what is gathered; anything drawn afterwards lies over it.
    void Flush();

private:
    // The pixels first..last of row or column `at`.
    struct Run {
        int at, first, last;
    };
    void DrawRuns(std::vector<Run>& runs, bool rows);

    CDC* m_dc;
    COLORREF m_colour = 0;
    std::vector<Run> m_rows, m_columns;
};
