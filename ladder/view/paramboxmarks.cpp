/*
 * Keeps three flags per displayed row, and a row outside the table reads as unmarked. Pointer
 * moves rebuild the hover flags from scratch, so at most one row is hovered at a time, while pins
 * last until they are toggled, cleared or shifted off the table. Releasing a pin also arms a
 * suppression flag, which PointerAt uses up on its next call over that coil. Whoever inserts or
 * removes rows has to call the shift methods, as marks are tied to row indexes.
 */
#include "ladder/view/paramboxmarks.h"

#include <algorithm>
#include <iterator>

bool CParamBoxMarks::Hovered(int row) const
{
    return InTable(row) && m_Rows[row].Hover == 1;
}

bool CParamBoxMarks::Pinned(int row) const
{
    return InTable(row) && m_Rows[row].Pinned == 1;
}

int CParamBoxMarks::HoveredRows() const
{
    return int(std::count_if(std::begin(m_Rows), std::end(m_Rows), [](const Marks& m) { return m.Hover == 1; }));
}

bool CParamBoxMarks::PointerAt(int row, bool onCoil, bool suppression)
{
    const int before = InTable(row) ? m_Rows[row].Hover : 0;
    for (Marks& m : m_Rows)
        m.Hover = 0;
    bool changed = false;
    if (onCoil && InTable(row)) {
        if (suppression && m_Rows[row].Suppressed == 1) {
            m_Rows[row].Suppressed = 0;
            changed = true;
        } else {
            m_Rows[row].Hover = 1;
        }
    }
    const int after = InTable(row) ? m_Rows[row].Hover : 0;
    return changed || before != after;
}

void CParamBoxMarks::TogglePin(int row)
{
    if (!InTable(row))
        return;
    Marks& m = m_Rows[row];
    m.Pinned = !m.Pinned;
    if (!m.Pinned) {
        m.Suppressed = 1;
        m.Hover = 0;
    }
}

void CParamBoxMarks::Pin(int row)
{
    if (InTable(row))
        m_Rows[row].Pinned = 1;
}

void CParamBoxMarks::Clear()
{
    std::fill(std::begin(m_Rows), std::end(m_Rows), Marks());
}

void CParamBoxMarks::ShiftDown(int row, int n)
{
    if (row < 0 || n <= 0)
        return;
    // Copies from the bottom up so that no source row is overwritten before it is read; marks
    // pushed past the last row are lost.
    for (int k = LAD_MAX_DISPLAYED_ROWS - 1; k >= row + n; --k)
        m_Rows[k] = m_Rows[k - n];
    for (int k = row; k < row + n && k < LAD_MAX_DISPLAYED_ROWS; ++k)
        m_Rows[k] = Marks();
}

void CParamBoxMarks::ShiftUp(int row, int n)
{
    if (row < 0 || n <= 0)
        return;
    for (int k = row; k < LAD_MAX_DISPLAYED_ROWS; ++k)
        m_Rows[k] = k + n < LAD_MAX_DISPLAYED_ROWS ? m_Rows[k + n] : Marks();
}
