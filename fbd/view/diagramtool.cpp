// What every editing tool does alike: the end of a press, the pages' area
// its cursors are shown in, the repaint with a cursor.
#include "fbd/view/diagramtool.h"

#include "fbd/view/vorlopcview.h"

void CDiagramTool::EndPress(const ToolPointer& at) const
{
    m_view.Interaction().StartBand(at.Client, at.Scroll.y);
}

bool CDiagramTool::InPages(const ToolPointer& at, int right, int bottom) const
{
    int ox = 0, oy = 0;
    m_view.GridOffsets(ox, oy);
    const float zoom = m_view.GetZoom();
    const float width = float(m_view.GetPagesAcross() * g_nPageWidth) * zoom;
    const float height = float(m_view.GetPagesDown() * g_nPageHeight) * zoom;
    const int px = at.Logical.x, py = at.Logical.y;
    return px >= ox && py >= oy && px < int(width + float(ox - right)) && py < int(height + float(oy - bottom));
}

void CDiagramTool::RedrawWithCursor(UINT id) const
{
    m_view.Redraw(TRUE);
    m_view.ShowEditCursor(id);
}
