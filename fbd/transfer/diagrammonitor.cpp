// The monitor's worker management and the steps that show a poll on the
// diagram; the polls themselves are in monitorpoll.cpp and legacypoll.cpp.
#include "fbd/transfer/diagrammonitor.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/sim/diagramsim.h"
#include "link/linkview.h"
#include "link/modprotocol.h"
#include "link/mythread.h"

#include <cstdlib>

CDiagramMonitor::CDiagramMonitor(CDiagramSimulation& sim, CLinkView& link, CModuleProtocol& protocol)
    : Sim(sim), Diagram(sim.Diagram), Link(link), Protocol(protocol)
{
}

CDiagramMonitor::~CDiagramMonitor() { StopMonitorWorker(); }

void CDiagramMonitor::Poll()
{
    // What the relay reports is shown while monitoring; the end of the
    // monitoring puts the diagram's own values back.
    auto lock = Diagram.LockDiagram();
    CRunStep step(Diagram);
    if (CompareFirmware(Link.Firmware(), 2.5) > 0) {
        PollMonitorStates();
    } else {
        PollMonitorStatesLegacy();
    }
}

BOOL CDiagramMonitor::StartMonitorWorker()
{
    if (MonitorThreadRunning(m_pMonitorThread))
        return FALSE; // the last poll still runs: no second worker
    StopMonitorWorker();
    // A link the last poll found broken gets no new poll: its stop message
    // is on its way, and a second poll would only report it once more.
    if (Link.LinkLost())
        return FALSE;
    m_pMonitorThread = StartMonitorThread(*this);
    return TRUE;
}

void CDiagramMonitor::StopMonitorWorker() { EndMonitorThread(m_pMonitorThread); }

void CDiagramMonitor::UpdateSplitPointValues()
{
    auto lock = Diagram.LockDiagram();
    for (CItemBase* b : Diagram.m_BlockList.m_List) {
        if (!b || b->m_nType != BT_SPLIT)
            continue;
        // A split point's name is its number: an even one follows the split
        // point before it, an odd one the block that feeds its input.
        const int number = std::atoi(b->m_strName.GetString());
        CString sourceName;
        if (number % 2 == 0) {
            sourceName.Format("%d", number - 1);
        } else {
            for (const CPin& p : Diagram.m_PinList.m_List)
                if (p.m_nDir == 0 && p.m_strOwner == b->m_strName) {
                    sourceName = p.m_strSource;
                    break;
                }
        }
        if (const CItemBase* source = sourceName.IsEmpty() ? nullptr : Diagram.GetBlock(sourceName))
            b->m_nOutput = source->m_nOutput;
    }
}

void CDiagramMonitor::ShowMonitoredWires()
{
    auto lock = Diagram.LockDiagram();
    for (int k = 0; k < Diagram.m_WireList.GetCount(); ++k) {
        CWire& w = Diagram.m_WireList.GetAt(k);
        int value = 0;
        for (const CPin& p : Diagram.m_PinList.m_List) {
            if (p.m_nId != w.m_nSourcePin)
                continue;
            if (const CItemBase* source = Diagram.GetBlock(p.m_strOwner))
                value = source->m_nOutput;
            break;
        }
        w.m_nValue = value;
        w.m_bSignal = value != 0;
        w.m_bLive = 1;
    }
}
