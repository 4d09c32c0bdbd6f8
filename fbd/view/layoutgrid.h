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

    // How the slots lie: the first slot's place on a page, the steps
    // between columns and rows, and what the pages hold.
    struct Spacing {
        CPoint First;
        int ColumnStep = 0;
        int RowStep = 0;
        // The columns a band holds and the rows a page holds (each at least 1).
        int Columns = COLUMNS;
        int RowsAPage = 1;
        int PageHeight = 0;
    };

    // Slot (row, column) at first + column * columnStep across; down the
    // page, the rows of a page follow each other by rowStep, and the next
    // row after a page's last starts the next page as its first row did.
    void Space(const Spacing& spacing)
    {
        m_columns = std::clamp(spacing.Columns, 1, int(COLUMNS));
        const int rowsAPage = std::max(1, spacing.RowsAPage);
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLUMNS; ++c)
                m_slots[r][c] =
                    CPoint(spacing.First.x + c * spacing.ColumnStep,
                           (r / rowsAPage) * spacing.PageHeight + spacing.First.y + (r % rowsAPage) * spacing.RowStep);
    }
    // The slot of that column in that row, the row kept on the grid.
    CPoint Slot(int row, int column) const { return m_slots[std::clamp(row, 0, ROWS - 1)][column]; }
    // The columns of a band: a layout starts in the last of them and, past
    // the first, goes on in the last again below everything placed.
    int Columns() const { return m_columns; }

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
    int m_columns = COLUMNS;
    int m_maxRow = 0;
    bool m_opened = false;
    CPin m_openedFrom, m_openedTo;
};
