// The painting's tool tip and junction dots (paintmarks.h).
#include "fbd/view/paintmarks.h"

#include "platform/gui/tooltip.h"

// Holds one tool tip control for a view and the points collected per row. CreateToolTip has to
// come first: without a live tip window, RelayEvent passes nothing on and ShowRefusal adds no
// tool.
CPaintMarks::~CPaintMarks() { DestroyToolTip(); }

void CPaintMarks::DestroyToolTip()
{
    if (m_toolTip) {
        if (m_toolTip->GetSafeHwnd())
            m_toolTip->DestroyWindow();
        delete m_toolTip;
        m_toolTip = nullptr;
    }
}

void CPaintMarks::CreateToolTip(CWnd* view)
{
    if (m_toolTip)
        return;
    m_toolTip = new CToolTipCtrl;
    m_toolTip->Create(view);
    m_toolTip->Activate(TRUE);
}

void CPaintMarks::RelayEvent(MSG* msg)
{
    if (m_toolTip && m_toolTip->GetSafeHwnd())
        m_toolTip->RelayEvent(msg);
}

void CPaintMarks::ShowRefusal(CWnd* view, const CString& text)
{
    // The tool count of 0 keeps the tip to one tool: a second call with another text leaves the
    // first text up until HideRefusal removes it.
    if (m_toolTip && m_toolTip->GetSafeHwnd() && m_toolTip->GetToolCount() == 0) {
        CRect all;
        view->GetClientRect(&all);
        m_toolTip->AddTool(view, text, &all, 0);
        m_toolTip->Update();
    }
    m_refusalShown = 1;
}

void CPaintMarks::HideRefusal(CWnd* view)
{
    if (m_refusalShown != 1)
        return;
    m_refusalShown = 0;
    if (m_toolTip && m_toolTip->GetSafeHwnd())
        m_toolTip->DelTool(view, 0);
}

void CPaintMarks::ClearJunctions()
{
    for (auto& row : m_junctions)
        row.clear();
}

void CPaintMarks::AddJunction(int row, CPoint point)
{
    if (row >= 0 && row < kJunctionRows)
        m_junctions[row].push_back(point);
}
