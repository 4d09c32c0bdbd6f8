// A small diagram under simulation for the tests: blocks by type and name,
// wires from output to input pin numbers, inputs switched as a click
// switches them, scans and timer ticks by hand.
#pragma once
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/sim/diagramsim.h"
#include "fbd/model/funcblocks.h"
#include "platform/core/timeutil.h"

#include <gtest/gtest.h>

#include <vector>

struct SimDiagram {
    CDiagramModel diagram;
    CDiagramSimulation s{diagram};

    ~SimDiagram() { vlm::TestClock::Reset(); }

    // Adds a block; pins < 0 keeps the factory's pin count, mode < 0 the
    // class's own mode.
    template <class T = CItemBase>
    T* Add(int type, const char* name, int pins = -1, int mode = -1)
    {
        CItemBase* b = s.Diagram.CreateBlock(type);
        EXPECT_NE(b, nullptr) << type;
        if (!b) return nullptr;
        b->m_strName = name;
        if (mode >= 0) {
            if (auto* t = dynamic_cast<CTimer*>(b)) t->m_nMode = mode;
            else if (auto* c = dynamic_cast<CCounter*>(b)) c->m_nMode = mode;
            else if (auto* g = dynamic_cast<CAnalogCompare*>(b)) g->m_nMode = mode;
            else if (auto* w = dynamic_cast<CPWM*>(b)) w->m_nMode = mode;
            else if (auto* r = dynamic_cast<CAR*>(b)) r->m_nMode = mode;
            else if (auto* k = dynamic_cast<CRTC*>(b)) k->m_nMode = mode;
        }
        if (pins >= 0) b->m_nPinCount = pins;
        s.Diagram.AddBlockWithPins(b);
        return dynamic_cast<T*>(b);
    }

    int PinIndex(const char* owner, int n, int dir) const
    {
        CString t;
        t.Format("%d", n);
        for (int i = 0; i < s.Diagram.m_PinList.GetCount(); ++i) {
            const CPin& p = s.Diagram.m_PinList.GetAt(i);
            if (p.m_strOwner == owner && p.m_nDir == dir && (n < 0 || p.m_strPinNumber == t)) return i;
        }
        ADD_FAILURE() << "no pin " << owner << " " << n << " dir " << dir;
        return -1;
    }

    // A wire from output `out` of `from` to input `in` of `to`, no rules.
    void Wire(const char* from, int out, const char* to, int in)
    {
        int a = PinIndex(from, out, 1), b = PinIndex(to, in, 0);
        if (a >= 0 && b >= 0) s.Diagram.AddWire(a, b);
    }
    void Wire(const char* from, const char* to, int in) { Wire(from, 0, to, in); }

    CItemBase* Block(const char* name) const
    {
        CItemBase* b = s.Diagram.GetBlock(name);
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    int Out(const char* name) const { return Block(name)->m_nOutput; }

    // Switches an input (I, X, M, N, Z) as a click does, when it differs.
    void Set(const char* name, int v)
    {
        int i = s.Diagram.FindBlock(name);
        ASSERT_GE(i, 0) << name;
        if (s.Diagram.m_BlockList.GetAt(i)->m_nOutput != v) {
            ASSERT_GE(s.ToggleSimBlock(i), 0) << name;
        }
    }

    void Start() { s.StartSimulationCore(); }
    void Stop() { s.StopSimulationCore(); }
    void Scan() { s.Scan(); }
    // Delivers a tick of a timer the simulation has set; false when it is not set.
    bool Tick(UINT id)
    {
        if (!s.IsSimTimerSet(id)) return false;
        s.DispatchSimTimer(id);
        return true;
    }
    // One period of 400 ms: a scan, then the time base.
    void Cycle()
    {
        Scan();
        Tick(CDiagramSimulation::TIMER_TIME_BASE);
    }
};
