/*
 * Keeps each block mark as a row and a flag; asking for the range also stores the other mark's row
 * in an unset mark, which later reads of the rows see.
 */
#include "ladder/view/blockmarks.h"

#include <algorithm>

bool CLadderBlockMarks::Set(bool start, int row)
{
    // The flag is set even if the row stays the same.
    int& mark = start ? m_StartRow : m_EndRow;
    (start ? m_StartMarked : m_EndMarked) = 1;
    if (mark == row)
        return false;
    mark = row;
    return true;
}

void CLadderBlockMarks::Clear()
{
    m_StartRow = m_EndRow = -1;
    m_StartMarked = m_EndMarked = 0;
}

void CLadderBlockMarks::Range(int displayedRows, int& lo, int& hi)
{
    if (!m_StartMarked)
        m_StartRow = m_EndRow;
    if (!m_EndMarked)
        m_EndRow = m_StartRow;
    lo = std::clamp(std::min(m_StartRow, m_EndRow), 0, displayedRows - 1);
    hi = std::clamp(std::max(m_StartRow, m_EndRow), 0, displayedRows - 1);
}
