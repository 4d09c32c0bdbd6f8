// The diagrams the layout tests lay out, built into a diagram with the
// model's own classes (the view's tests lay them out with Automatic
// Alignment, the link's tests write them into the relay and read them back):
// eight inputs into four gates into four outputs, twelve blocks with two
// timers, a counter and a text block, eight analog function blocks, 48
// inputs, gates and outputs, and 57 blocks of every kind.
#pragma once
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/operandcode.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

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
    if (auto* r = dynamic_cast<CRTC*>(b))
        r->m_nMode = mode;
    if (auto* g = dynamic_cast<CAnalogCompare*>(b))
        g->m_nMode = mode;
    if (auto* w = dynamic_cast<CPWM*>(b))
        w->m_nMode = mode;
    if (auto* a = dynamic_cast<CAR*>(b))
        a->m_nMode = mode;
    if (pins >= 0)
        b->m_nPinCount = pins;
    d.AddBlockWithPins(b);
    return dynamic_cast<T*>(b);
}

// A wire from output `out` of one block to input `in` of another.
inline void Wire(CDiagramModel& d, const char* from, const char* to, int in, const char* out = "0")
{
    CString number;
    number.Format("%d", in);
    const int a = d.m_PinList.FindPin(from, out, 1), b = d.m_PinList.FindPin(to, number, 0);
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

// Eight analog function blocks, a shift, a multiplier-divider, a PID, a
// multiplexer, two ramps, a data register and a Modbus request, chained
// from I01 into Q01 (every output wired on, as a write asks).
inline void EightAnalogBlocks(CDiagramModel& d)
{
    auto* as = Add<CAS>(d, BT_AS, "B001");
    as->m_nNumber = 1, as->m_nValue1 = 10, as->m_nValue2 = -5, as->m_nValue3 = 0;
    Add<CMD>(d, BT_MD, "B002")->m_nNumber = 2;
    auto* p = Add<CPID>(d, BT_PID, "B003");
    p->m_nNumber = 3, p->m_nMode = 2, p->m_nSV = 500, p->m_nPV = 0;
    p->m_nTs = p->m_nKp = p->m_nTi = p->m_nTd = 1;
    auto* x = Add<CMX>(d, BT_MX, "B004");
    x->m_nNumber = 4, x->m_nMode = 1, x->m_nValue1 = 100, x->m_nValue2 = 200, x->m_nValue3 = 300, x->m_nValue4 = 400;
    auto* a1 = Add<CAR>(d, BT_AR, "B005", 1, 12);
    a1->m_nNumber = 5, a1->m_nLevel1 = 10, a1->m_nLevel2 = 20, a1->m_nMaxLevel = 1000, a1->m_nStartLevel = 0;
    a1->m_nRate = 5, a1->m_fGain = 0.5f, a1->m_nOffset = 3;
    auto* a2 = Add<CAR>(d, BT_AR, "B006", 2, 11);
    a2->m_nNumber = 6, a2->m_nLevel1 = a2->m_nLevel2 = a2->m_nMaxLevel = a2->m_nStartLevel = 0;
    a2->m_nRate = 1, a2->m_fGain = 0.25f, a2->m_nOffset = 0;
    auto* r = Add<CDR>(d, BT_DR, "B007");
    r->m_nNumber = 0x10, r->m_nPreset = -42;
    auto* u = Add<CMU>(d, BT_MU, "B008");
    u->m_nNumber = 1, u->m_nSlaveId = 17, u->m_nMode = 3, u->m_nAddressReg = 0, u->m_nAddress = 0x1234;
    u->m_nDataReg = 5;
    Add(d, BT_INPUT, "I01");
    Add(d, BT_OUTPUT, "Q01");
    const char* chain[] = {"I01", "B001", "B002", "B003", "B004", "B005", "B006", "B007", "B008", "Q01"};
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i)
        Wire(d, chain[i], chain[i + 1], 1);
}

// 48 blocks of gates on the twelve inputs of a 20-point relay: eight ANDs
// on pairs of inputs, the ANDs in pairs into four ORs, each OR into an XOR
// whose second input is an input of the OR's group (an input that feeds
// gates two columns apart), the XORs into Q01-Q04; each OR also through a
// NOT into a marker, four inputs straight into N markers, and every other
// AND straight into one of Q05-Q08 (a gate that feeds blocks in two
// columns).
inline void FortyEightGates(CDiagramModel& d)
{
    CString name, other, target;
    auto input = [&](int i) {
        other.Format("I%02X", 1 + (i - 1) % 12);
        return other;
    };
    for (int i = 1; i <= 12; ++i) {
        name.Format("I%02X", i);
        Add(d, BT_INPUT, name);
    }
    const int pairs[8][2] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {1, 4}, {5, 8}};
    for (int g = 0; g < 8; ++g) {
        name.Format("B%03d", g + 1);
        Add(d, BT_AND, name);
        Wire(d, input(pairs[g][0]), name, 1);
        Wire(d, input(pairs[g][1]), name, 2);
    }
    for (int g = 0; g < 4; ++g) {
        name.Format("B%03d", g + 9);
        Add(d, BT_OR, name);
        other.Format("B%03d", 2 * g + 1);
        Wire(d, other, name, 1);
        other.Format("B%03d", 2 * g + 2);
        Wire(d, other, name, 2);
        target.Format("B%03d", g + 13);
        Add(d, BT_XOR, target);
        Wire(d, name, target, 1);
        Wire(d, input(4 * g + 1), target, 2);
        other.Format("Q%02X", g + 1);
        Add(d, BT_OUTPUT, other);
        Wire(d, target, other, 1);
    }
    for (int g = 0; g < 4; ++g) {
        name.Format("B%03d", g + 17);
        Add(d, BT_NOT, name);
        other.Format("B%03d", g + 9);
        Wire(d, other, name, 1);
        target.Format("M%02X", g + 1);
        Add(d, BT_MARKER, target);
        Wire(d, name, target, 1);
        target.Format("N%02X", g + 1);
        Add(d, BT_N, target);
        Wire(d, input(4 * g + 2), target, 1);
        target.Format("Q%02X", g + 5);
        Add(d, BT_OUTPUT, target);
        other.Format("B%03d", 2 * g + 1);
        Wire(d, other, target, 1);
    }
}

// 57 blocks, one of every kind at least: eight inputs of every kind, the
// eleven gates chained from I01, eight timers (one a mode) from I02, five
// counters, two clocks, three comparators and the eight analog function
// blocks chained, and the output items and function items at the ends.
constexpr int kEveryKindBlocks = 57;
inline void EveryKind(CDiagramModel& d)
{
    for (auto [type, name] : {std::pair{BT_INPUT, "I01"}, {BT_INPUT, "I02"}, {BT_AINPUT, "Ai01"},
                              {BT_HSINPUT, "HS-I01"}, {BT_HIGH, "High001"}, {BT_LOW, "Low001"}, {BT_V, "V01"},
                              {BT_AT, "AT01"}})
        Add(d, type, name);
    int n = 0;
    CString prev = "I01", name;
    auto next = [&] {
        name.Format("B%03d", ++n);
        return name;
    };
    auto chain = [&](const CString& to) {
        Wire(d, prev, to, 1);
        prev = to;
    };
    for (int type : {BT_AND, BT_ANDEDGE, BT_NAND, BT_NANDEDGE, BT_OR, BT_NOR, BT_XOR, BT_NOT, BT_RS, BT_PULSE}) {
        Add(d, type, next());
        chain(name);
    }
    Wire(d, "High001", "B001", 2);
    Wire(d, "Low001", "B001", 3);
    Add<CBL>(d, BT_BL, next())->m_nTable = 0xA5C3;
    chain(name);
    Add(d, BT_OUTPUT, "Q01");
    Wire(d, name, "Q01", 1);

    // Timers in modes 0 to 7, each from I02; the first two into markers.
    struct TimerCase {
        int mode, base;
        float preset;
        int pins;
    };
    const TimerCase timers[] = {{0, 1, 1.5f, 4}, {1, 0, 2.5f, 5},   {2, 2, 30, 5}, {3, 1, 0.3f, 5},
                                {4, 0, 1.23f, 4}, {5, 1, 10, 5}, {6, 1, 2.0f, 6}, {7, 1, 7, 4}};
    for (const TimerCase& c : timers) {
        auto* t = Add<CTimer>(d, BT_TIMER, next(), c.mode, c.pins);
        t->m_nNumber1 = c.mode + 1;
        t->m_nTimeBase1 = c.base;
        t->m_fPreset1 = c.preset;
        if (c.mode == 6) {
            t->m_nNumber2 = 0x0A;
            t->m_nTimeBase2 = 0;
            t->m_fPreset2 = 0.5f;
        }
        Wire(d, "I02", name, 1);
    }
    Add(d, BT_MARKER, "M01");
    Wire(d, "B012", "M01", 1);
    Add(d, BT_N, "N01");
    Wire(d, "B013", "N01", 1);

    // Counters in modes 0, 2, 6, 7 and 8, chained from the last timer.
    prev = "B019";
    for (int mode : {0, 2, 6, 7, 8}) {
        auto* c = Add<CCounter>(d, BT_COUNTER, next(), mode, mode == 7 ? 7 : 6);
        c->m_nNumber = mode + 1;
        c->m_nPreset = mode == 0 ? 100 : mode == 2 ? 999999 : mode == 6 ? 30 : mode == 8 ? 1 : 0;
        if (mode == 6 || mode == 7) {
            Wire(d, "HS-I01", name, 1);
            Wire(d, prev, name, 2);
            prev = name;
        } else {
            chain(name);
        }
        if (mode == 7) {
            c->m_fFixedTime = 0.5f;
            c->m_nLower = 100;
            c->m_nUpper = 200;
        }
    }
    Wire(d, "V01", "B020", 4);
    Add(d, BT_Y, "Y01");
    Wire(d, prev, "Y01", 1);

    // Two clocks, the first into Q02.
    for (int mode : {0, 2}) {
        auto* r = Add<CRTC>(d, BT_RTC, next(), mode);
        r->m_nNumber = mode + 1;
        r->m_nOnWeekday = r->m_nOffWeekday = 0;
        r->m_nOnHour = r->m_nOnMinute = r->m_nOffHour = r->m_nOffMinute = 0;
        if (mode == 0)
            r->m_nOnWeekday = 1, r->m_nOffWeekday = 5, r->m_nOnHour = 8, r->m_nOnMinute = 30, r->m_nOffHour = 17,
            r->m_nOffMinute = 45;
        else
            r->m_strOnYear = "24", r->m_strOffYear = "25", r->m_nOnMonth = 3, r->m_nOnDay = 15, r->m_nOffMonth = 11,
            r->m_nOffDay = 30;
        Wire(d, "I01", name, 1);
    }
    Add(d, BT_OUTPUT, "Q02");
    Wire(d, "B025", "Q02", 1);

    // Three comparators and the analog function blocks, chained from I02.
    prev = "I02";
    struct CompareCase {
        int mode;
        float ax, ay, ref;
    };
    for (const CompareCase& c : {CompareCase{0, 1.5f, 0, 2.25f}, {3, 0, 0, 1.0f}, {5, 0.25f, 0, 0}}) {
        const bool four = c.mode == 3 || c.mode == 4 || c.mode == 6 || c.mode == 7;
        auto* g = Add<CAnalogCompare>(d, BT_COMPARE, next(), c.mode, four ? 4 : 5);
        g->m_nNumber = c.mode + 1;
        g->m_fAxConst = c.ax;
        g->m_fAyConst = c.ay;
        g->m_fRefValue = c.ref;
        chain(name);
    }
    Wire(d, "AT01", "B029", 3);
    auto* as = Add<CAS>(d, BT_AS, next());
    as->m_nNumber = 1, as->m_nValue1 = 10, as->m_nValue2 = -5, as->m_nValue3 = 0;
    chain(name);
    Add<CMD>(d, BT_MD, next())->m_nNumber = 2;
    chain(name);
    auto* p = Add<CPID>(d, BT_PID, next());
    p->m_nNumber = 3, p->m_nMode = 2, p->m_nSV = 500, p->m_nPV = 0;
    p->m_nTs = p->m_nKp = p->m_nTi = p->m_nTd = 1;
    chain(name);
    Wire(d, "Ai01", name, 3);
    auto* x = Add<CMX>(d, BT_MX, next());
    x->m_nNumber = 4, x->m_nMode = 1, x->m_nValue1 = 100, x->m_nValue2 = 200, x->m_nValue3 = 300, x->m_nValue4 = 400;
    chain(name);
    auto* a1 = Add<CAR>(d, BT_AR, next(), 1, 12);
    a1->m_nNumber = 5, a1->m_nLevel1 = 10, a1->m_nLevel2 = 20, a1->m_nMaxLevel = 1000, a1->m_nStartLevel = 0;
    a1->m_nRate = 5, a1->m_fGain = 0.5f, a1->m_nOffset = 3;
    chain(name);
    auto* a2 = Add<CAR>(d, BT_AR, next(), 2, 11);
    a2->m_nNumber = 6, a2->m_nLevel1 = a2->m_nLevel2 = a2->m_nMaxLevel = a2->m_nStartLevel = 0;
    a2->m_nRate = 1, a2->m_fGain = 0.25f, a2->m_nOffset = 0;
    chain(name);
    auto* r = Add<CDR>(d, BT_DR, next());
    r->m_nNumber = 0x10, r->m_nPreset = -42;
    chain(name);
    auto* u = Add<CMU>(d, BT_MU, next());
    u->m_nNumber = 1, u->m_nSlaveId = 17, u->m_nMode = 3, u->m_nAddressReg = 0, u->m_nAddress = 0x1234;
    u->m_nDataReg = 5;
    chain(name);

    // The output items and function items.
    auto* l = Add<CLink>(d, BT_LINK, "L01");
    l->m_nStartMode = 0, l->m_nKind = 2, l->m_nFirst = 1, l->m_nMemStart = 9, l->m_nBits = 8;
    Wire(d, "I01", "L01", 1);
    auto* h = Add<CHMI>(d, BT_HMI, "H01");
    h->m_nNoDisplay = 0;
    const char screen[] = "HELLO WORLD     LINE 2          ";
    for (int i = 0; i < CHMI::CELLS; ++i)
        h->m_achText[i] = i + 1 < int(sizeof screen) ? screen[i] : ' ';
    Wire(d, "I01", "H01", 1);
    auto* p1 = Add<CPWM>(d, BT_PWM, "P01", 1, 4);
    for (int s = 0; s < 8; ++s)
        p1->m_nWidth[s] = p1->m_nPeriod[s] = p1->m_nWidthKind[s] = p1->m_nPeriodKind[s] = 0;
    p1->m_nOption = 1, p1->m_nReserved = 0;
    p1->m_nWidth[0] = 100, p1->m_nPeriod[0] = 200;
    Wire(d, "I01", "P01", 1);
    auto* p2 = Add<CPWM>(d, BT_PWM, "P02", 2, 1);
    for (int s = 0; s < 8; ++s)
        p2->m_nWidth[s] = p2->m_nPeriod[s] = p2->m_nWidthKind[s] = p2->m_nPeriodKind[s] = 0;
    p2->m_nOption = 2;
    p2->m_nWidth[0] = 50;
    p2->m_nPeriodKind[0] = OCK_AI, p2->m_nPeriod[0] = 2;
    Wire(d, "I02", "P02", 1);
    auto* s = Add<CShift>(d, BT_SHIFT, "S01");
    s->m_nTarget = 2, s->m_nCount = 8, s->m_nStart = 0x10;
    Wire(d, "I01", "S01", 1);
    Wire(d, "I02", "S01", 2);
    Add<CAQ>(d, BT_AQ, "AQ01");
    Wire(d, "B030", "AQ01", 1);
    Add<CAQ>(d, BT_AQ, "AQ02")->m_nConstant = 1234;
}

} // namespace layoutdiagrams
