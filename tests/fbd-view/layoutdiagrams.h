// The diagrams the layout tests lay out, built into a diagram with the
// model's own classes (the view's tests lay them out with Automatic
// Alignment, the link's tests write them into the relay and read them back):
// eight inputs into four gates into four outputs, and twelve blocks with two
// timers, a counter and a text block.
#pragma once
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

#include <gtest/gtest.h>

namespace layoutdiagrams {

// A block of the diagram, named; a timer or counter in `mode`; pins < 0
// keeps the factory's count.
template <class T = CItemBase>
T* Add(CDiagramModel& d, int type, const char* name, int mode = 0, int pins = -1)
{
    CItemBase* b = d.CreateBlock(type);
    EXPECT_NE(b, nullptr) << type;
    if (!b)
        return nullptr;
    b->m_strName = name;
    if (auto* t = dynamic_cast<CTimer*>(b))
        t->m_nMode = mode;
    if (auto* c = dynamic_cast<CCounter*>(b))
        c->m_nMode = mode;
    if (pins >= 0)
        b->m_nPinCount = pins;
    d.AddBlockWithPins(b);
    return dynamic_cast<T*>(b);
}

// A wire from the output of one block to input `in` of another.
inline void Wire(CDiagramModel& d, const char* from, const char* to, int in)
{
    CString number;
    number.Format("%d", in);
    const int a = d.m_PinList.FindPin(from, "0", 1), b = d.m_PinList.FindPin(to, number, 0);
    ASSERT_TRUE(a >= 0 && b >= 0) << from << " -> " << to << "." << in;
    d.ConnectPins(d.m_PinList.GetAt(a), d.m_PinList.GetAt(b), 1);
}

// I01-I08 into B001 AND, B002 OR, B003 XOR and B004 NAND (two each, in
// order), each gate into one of Q01-Q04.
inline void EightInputsIntoFourGates(CDiagramModel& d)
{
    const char* inputs[] = {"I01", "I02", "I03", "I04", "I05", "I06", "I07", "I08"};
    const int gates[] = {BT_AND, BT_OR, BT_XOR, BT_NAND};
    const char* gateNames[] = {"B001", "B002", "B003", "B004"};
    const char* outputs[] = {"Q01", "Q02", "Q03", "Q04"};
    for (const char* i : inputs)
        Add(d, BT_INPUT, i);
    for (int g = 0; g < 4; ++g) {
        Add(d, gates[g], gateNames[g]);
        Wire(d, inputs[2 * g], gateNames[g], 1);
        Wire(d, inputs[2 * g + 1], gateNames[g], 2);
        Add(d, BT_OUTPUT, outputs[g]);
        Wire(d, gateNames[g], outputs[g], 1);
    }
}

// Twelve blocks: three inputs, two timers (the first labelled), a counter
// with a six-digit preset, an AND, an OR, a text block, two outputs and a
// marker; inputs feed blocks in more than one column.
inline void TwelveBlocks(CDiagramModel& d)
{
    Add(d, BT_INPUT, "I01");
    Add(d, BT_INPUT, "I02");
    Add(d, BT_INPUT, "I03");
    auto* t1 = Add<CTimer>(d, BT_TIMER, "B001", 0, 4);
    t1->m_nNumber1 = 1;
    t1->m_nTimeBase1 = 1;
    t1->m_fPreset1 = 2.5f;
    t1->m_strLabel = "Pump delay";
    auto* t2 = Add<CTimer>(d, BT_TIMER, "B002", 1, 5);
    t2->m_nNumber1 = 2;
    t2->m_nTimeBase1 = 0;
    t2->m_fPreset1 = 1.25f;
    auto* c = Add<CCounter>(d, BT_COUNTER, "B003", 0, 6);
    c->m_nNumber = 1;
    c->m_nPreset = 999999;
    Add(d, BT_AND, "B004");
    Add(d, BT_OR, "B005");
    auto* h = Add<CHMI>(d, BT_HMI, "H01");
    h->m_nNoDisplay = 0;
    const char screen[] = "PUMP RUNNING";
    for (int i = 0; i < CHMI::CELLS; ++i)
        h->m_achText[i] = i + 1 < int(sizeof screen) ? screen[i] : ' ';
    Add(d, BT_OUTPUT, "Q01");
    Add(d, BT_OUTPUT, "Q02");
    Add(d, BT_MARKER, "M01");
    struct Connection {
        const char* from;
        const char* to;
        int input;
    };
    const Connection wires[] = {{"I01", "B001", 1},  {"I02", "B003", 1},  {"I03", "B003", 2}, {"I02", "B002", 1},
                                {"B001", "B004", 1}, {"B003", "B004", 2}, {"I02", "B005", 1}, {"B002", "B005", 2},
                                {"B004", "Q01", 1},  {"B005", "Q02", 1},  {"B003", "M01", 1}, {"I01", "H01", 1}};
    for (const Connection& w : wires)
        Wire(d, w.from, w.to, w.input);
}

} // namespace layoutdiagrams
