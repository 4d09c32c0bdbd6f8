// The block marks of the ladder view: the first and the last displayed row
// of the block of rows that block copy, cut and delete work on.
#pragma once

class CLadderBlockMarks {
public:
    bool StartMarked() const { return m_StartMarked != 0; }
    bool EndMarked() const { return m_EndMarked != 0; }
    bool AnyMarked() const { return m_StartMarked || m_EndMarked; }
    // The displayed rows of the marks (-1 = not set).
    int StartRow() const { return m_StartRow; }
    int EndRow() const { return m_EndRow; }
    // Marks the start (or the end) on displayed row `row`; true when the
    // mark moved.
    bool Set(bool start, int row);
    void Clear();
    // The marked rows within the `displayedRows` rows: a missing mark takes
    // the other's row.
    void Range(int displayedRows, int& lo, int& hi);

private:
    int m_StartMarked = 0;
    int m_StartRow = -1;
    int m_EndMarked = 0;
    int m_EndRow = -1;
};
