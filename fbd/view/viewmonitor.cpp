// The view's side of the monitoring: a complete poll shown on the wires and
// the menus that are unusable while monitoring.
#include "fbd/view/vorlopcview.h"

#include "fbd/view/diagramframe.h"
#include "platform/gui/menu.h"

LRESULT CVorloPCView::OnMonitorPolled(WPARAM, LPARAM)
{
    if (!Online())
        return 0;
    Monitor().UpdateSplitPointValues();
    Monitor().ShowMonitoredWires();
    PanelTakeLiveImage();
    Invalidate(TRUE);
    return 0;
}

void CVorloPCView::ShowMonitoring(BOOL on)
{
    {
        auto lock = LockDiagram();
        for (CItemBase* b : m_BlockList.m_List) {
            if (!b)
                continue;
            b->m_bSimDisplay = 0;
            b->m_bMonitorDisplay = on ? 1 : 0;
        }
        for (int k = 0; k < m_WireList.GetCount(); ++k) {
            CWire& w = m_WireList.GetAt(k);
            w.m_bSimDisplay = 0;
            w.m_bMonitorDisplay = on ? 1 : 0;
            if (!on) {
                w.m_bLive = 0;
                w.m_bSignal = 0;
            }
        }
    }
    // The two top-level menus that make no sense while the relay is
    // monitored, by position (the document menu has six entries).
    CDiagramFrame* frame = DiagramFrame();
    CMenu* menu = frame ? frame->GetMenu() : nullptr;
    if (!menu)
        return;
    const bool six = menu->GetMenuItemCount() == 6;
    const UINT flags = MF_BYPOSITION | (on ? MF_GRAYED : MF_ENABLED);
    menu->EnableMenuItem(six ? 4 : 5, flags);
    menu->EnableMenuItem(six ? 0 : 1, flags);
    frame->DrawMenuBar();
}
