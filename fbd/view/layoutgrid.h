// What the automatic layout of a diagram works with: the grid of slots the
// blocks are placed on, column by column from the right, the lowest row it
// reached, and the wire it took out to open a loop (by its two end pins),
// made again once the blocks are placed.
#pragma once
#include "fbd/model/pin.h"

#include <algorithm>

class CLayoutGrid {
public:
    enum { ROWS = 100, COLUMNS = 8 };

    // Slot (row, column) at first + (column * columnStep, row * rowStep).
    void Space(CPoint first, int columnStep, int rowStep)
    {
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLUMNS; ++c)
                m_slots[r][c] = CPoint(first.x + c * columnStep, first.y + r * rowStep);
    }
    // The slot of that column in that row, the row kept on the grid.
    CPoint Slot(int row, int column) const { return m_slots[std::clamp(row, 0, ROWS - 1)][column]; }

    // The rows reached: none yet, one more, the lowest.
    void StartRows() { m_maxRow = 0; }
    void ReachRow(int row) { m_maxRow = std::max(m_maxRow, row); }
    int MaxRow() const { return m_maxRow; }
    // The layout has reached the last row of the grid.
    bool Full() const { return m_maxRow >= ROWS; }

    // The wire opened to break a loop, between pins `from` and `to`.
    void KeepOpenedWire(const CPin& from, const CPin& to)
    {
        m_openedFrom = from;
        m_openedTo = to;
        m_opened = true;
    }
    bool HoldsOpenedWire() const { return m_opened; }
    const CPin& OpenedFrom() const { return m_openedFrom; }
    const CPin& OpenedTo() const { return m_openedTo; }
    void ForgetOpenedWire() { m_opened = false; }

private:
    CPoint m_slots[ROWS][COLUMNS];
    int m_maxRow = 0;
    bool m_opened = false;
    CPin m_openedFrom, m_openedTo;
};
