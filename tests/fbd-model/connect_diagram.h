// A small builder of diagrams for the connection tests: blocks by type, name,
// mode and place, pins found by block, number and direction, wires made with
// or without the connection rules.
#pragma once
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

#include <gtest/gtest.h>

struct TestDiagram {
    CDiagramModel m;

    static void SetMode(CItemBase* b, int mode)
    {
        if (auto* t = dynamic_cast<CTimer*>(b)) t->m_nMode = mode;
        else if (auto* c = dynamic_cast<CCounter*>(b)) c->m_nMode = mode;
        else if (auto* g = dynamic_cast<CAnalogCompare*>(b)) g->m_nMode = mode;
        else if (auto* w = dynamic_cast<CPWM*>(b)) w->m_nMode = mode;
        else if (auto* r = dynamic_cast<CAR*>(b)) r->m_nMode = mode;
    }

    // Adds a block; pins < 0 keeps the factory's pin count.
    CItemBase* Add(int type, const char* name, int mode = -1, int pins = -1, int x = 0, int y = 20)
    {
        CItemBase* b = m.CreateBlock(type);
        EXPECT_NE(b, nullptr) << type;
        if (!b) return nullptr;
        b->m_strName = name;
        b->m_nX = x;
        b->m_nY = y;
        if (mode >= 0) SetMode(b, mode);
        if (pins >= 0) b->m_nPinCount = pins;
        m.AddBlockWithPins(b);
        return b;
    }

    // The two halves of a split pair; the second is labelled with the block
    // that feeds the pair, as the cutting tool does.
    void AddSplitPair(const char* first, const char* second, const char* feeder)
    {
        auto* a = new CSplitBlock;
        a->m_nType = BT_SPLIT;
        a->m_nPinCount = 1;
        a->m_strName = first;
        a->m_strLabel = feeder;
        m.AddBlockWithPins(a);
        auto* b = new CSplitBlock;
        b->m_nType = BT_SPLIT;
        b->m_nPinCount = 1;
        b->m_nHalf = 1;
        b->m_strName = second;
        b->m_strLabel = feeder;
        m.AddBlockWithPins(b);
    }

    // Index of a pin; a split point's output has an empty number text, so
    // number -1 with dir 1 means "the block's output, whatever its number".
    int PinIndex(const char* owner, int n, int dir) const
    {
        for (int i = 0; i < m.m_PinList.GetCount(); ++i) {
            const CPin& p = m.m_PinList.GetAt(i);
            if (p.m_strOwner != owner || p.m_nDir != dir) continue;
            CString t;
            t.Format("%d", n);
            if (n < 0 || p.m_strPinNumber == t) return i;
        }
        ADD_FAILURE() << "no pin " << owner << " " << n << " dir " << dir;
        return -1;
    }
    CPin& Pin(const char* owner, int n, int dir) { return m.m_PinList.GetAt(PinIndex(owner, n, dir)); }
    CPin Out(const char* owner, int n = 0) { return Pin(owner, n, 1); }
    CPin In(const char* owner, int n) { return Pin(owner, n, 0); }

    // With the rules: TRUE when a wire was made.
    bool Connect(const CPin& first, const CPin& second)
    {
        int before = m.m_WireList.GetCount();
        m.ConnectPins(first, second, 0);
        return m.m_WireList.GetCount() == before + 1;
    }
    // Without the rules, output first.
    void Wire(const CPin& out, const CPin& in) { m.ConnectPins(out, in, 1); }

    // Every wire's ends agree with the pins: the output's fan-out counts its
    // wires and the input names its source.
    void ExpectConsistent() const
    {
        for (const CWire& w : m.m_WireList.m_List) {
            int s = m.m_PinList.FindById(w.m_nSourcePin);
            int t = m.m_PinList.FindById(w.m_nTargetPin);
            ASSERT_GE(s, 0) << "wire from a missing pin";
            ASSERT_GE(t, 0) << "wire to a missing pin";
            EXPECT_EQ(m.m_PinList.GetAt(s).m_strOwner, w.m_strSource);
            EXPECT_EQ(m.m_PinList.GetAt(t).m_strOwner, w.m_strTarget);
            EXPECT_EQ(m.m_PinList.GetAt(t).m_strSource, w.m_strSource);
            EXPECT_EQ(m.m_PinList.GetAt(t).m_nSourcePin, w.m_nSourcePin);
            EXPECT_TRUE(m.m_PinList.GetAt(t).m_bConnected);
        }
        for (const CPin& p : m.m_PinList.m_List) {
            if (p.m_nDir != 1) continue;
            int n = 0;
            for (const CWire& w : m.m_WireList.m_List) n += w.m_nSourcePin == p.m_nId;
            EXPECT_EQ(p.m_nFanOut, n) << "fan-out of " << p.m_strOwner.GetString() << " pin " << p.m_nId;
        }
        EXPECT_EQ(m.m_WireList.m_nCount, int(m.m_WireList.m_List.size()));
        EXPECT_EQ(m.m_PinList.m_nCount, int(m.m_PinList.m_List.size()));
        EXPECT_EQ(m.m_BlockList.m_nCount, int(m.m_BlockList.m_List.size()));
    }
};
