#include "fbd/model/wirelines.h"

#include "platform/gui/dc.h"
#include "platform/gui/gdi.h"

#include <algorithm>

CWireLines::CWireLines(CDC* dc) : m_dc(dc) {}

CWireLines::~CWireLines()
{
    Flush();
}

void CWireLines::Line(COLORREF colour, CPoint from, CPoint to)
{
    if (from == to)
        return; // a line of no length draws nothing
    if (colour != m_colour) {
        Flush();
        m_colour = colour;
    }
    // The pixels a level or upright thin line covers: from its left or top
    // end up to the pixel before its right or bottom end, whichever way it
    // is drawn.
    auto covered = [](int start, int end, int& first, int& last) {
        first = std::min(start, end);
        last = std::max(start, end) - 1;
    };
    int first = 0, last = 0;
    if (from.y == to.y) {
        covered(from.x, to.x, first, last);
        m_rows.push_back({from.y, first, last});
    } else if (from.x == to.x) {
        covered(from.y, to.y, first, last);
        m_columns.push_back({from.x, first, last});
    } else {
        CPen pen(PS_SOLID, 1, colour);
        CPen* old = m_dc->SelectObject(&pen);
        m_dc->MoveTo(from);
        m_dc->LineTo(to);
        m_dc->SelectObject(old);
    }
}

void CWireLines::Flush()
{
    if (m_rows.empty() && m_columns.empty())
        return;
    CPen pen(PS_SOLID, 1, m_colour);
    CPen* old = m_dc->SelectObject(&pen);
    DrawRuns(m_rows, true);
    DrawRuns(m_columns, false);
    m_dc->SelectObject(old);
}

void CWireLines::DrawRuns(std::vector<Run>& runs, bool rows)
{
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.at != b.at ? a.at < b.at : a.first < b.first; });
    // Drawn from the first pixel of a run to the one after its last.
    auto draw = [this, rows](const Run& r) {
        m_dc->MoveTo(rows ? CPoint(r.first, r.at) : CPoint(r.at, r.first));
        m_dc->LineTo(rows ? CPoint(r.last + 1, r.at) : CPoint(r.at, r.last + 1));
    };
    std::size_t i = 0;
    while (i < runs.size()) {
        Run run = runs[i++];
        // Lines that overlap or touch make one run.
        while (i < runs.size() && runs[i].at == run.at && runs[i].first <= run.last + 1)
            run.last = std::max(run.last, runs[i++].last);
        draw(run);
    }
    runs.clear();
}
