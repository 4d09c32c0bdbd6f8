// What the diagram view's painting keeps between two paints: the tool tip
// that tells why a pending wire would be refused at the hovered pin, and the
// junction dots the last paint drew, page row by page row.
#pragma once
#include "platform/gui/wnd.h"

#include <deque>

class CToolTipCtrl;

class CPaintMarks {
public:
    CPaintMarks() = default;
    ~CPaintMarks();
    CPaintMarks(const CPaintMarks&) = delete;
    CPaintMarks& operator=(const CPaintMarks&) = delete;

    // The tool tip over the view's client area, made once the view has its
    // window; the view hands it the mouse messages.
    void CreateToolTip(CWnd* view);
    void DestroyToolTip();
    void RelayEvent(MSG* msg);
    CToolTipCtrl* ToolTip() const { return m_toolTip; }

    // The refusal tip over the whole client area of `view` with `text`
    // (shown when no tip is up yet), and its removal when it is up.
    void ShowRefusal(CWnd* view, const CString& text);
    void HideRefusal(CWnd* view);
    int RefusalShown() const { return m_refusalShown; }

    // The junction dots of the last paint, page row by page row.
    static constexpr int kJunctionRows = 8;
    void ClearJunctions();
    // A dot in page row `row` (0..kJunctionRows-1; others are not kept).
    void AddJunction(int row, CPoint point);
    const std::deque<CPoint>& Junctions(int row) const { return m_junctions[row]; }

private:
    CToolTipCtrl* m_toolTip = nullptr;
    int m_refusalShown = 0;
    std::deque<CPoint> m_junctions[kJunctionRows];
};
