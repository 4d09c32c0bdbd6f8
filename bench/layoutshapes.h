// Diagrams of the shapes real programs take, built by code with the model's
// own block classes, for the automatic layout: chains cross-linked with
// loops through markers (20 chains of 13 gates are the largest a relay
// holds: 292 blocks, 504 wires), channels of eleven function blocks with
// self-holds on shared inputs (nine of them are 99 function blocks, the most
// the older firmware holds: 120 blocks, 180 wires), a 35-block plant with a
// separate oscillator group, a pump, fan-outs and long chains. The layout
// benchmark lays them out; the layout tests of tests/fbd-view and the read
// tests of tests/fbd-link check the result.
#pragma once
#include "fbd/model/blockfactory.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

#include <cstdio>
#include <functional>
#include <string>

namespace layoutshapes {

// A block of `type` named `name`; a timer, counter or comparator in `mode`
// with the pins of that mode.
inline CItemBase* Add(CDiagramModel& d, int type, const CString& name, int mode = 0)
{
    CItemBase* b = CreateFactoryBlock(type);
    if (!b)
        return nullptr;
    b->SetName(name);
    // The pins each mode has (inputs and outputs together).
    if (auto* t = dynamic_cast<CTimer*>(b)) {
        t->m_nMode = mode;
        b->m_nPinCount = mode == 6 ? 6 : (mode == 0 || mode == 4 || mode == 7) ? 4 : 5;
    } else if (auto* c = dynamic_cast<CCounter*>(b)) {
        c->m_nMode = mode;
        b->m_nPinCount = mode == 7 ? 7 : 6;
    } else if (auto* g = dynamic_cast<CAnalogCompare*>(b)) {
        g->m_nMode = mode;
        b->m_nPinCount = (mode == 0 || mode == 1 || mode == 2 || mode == 5) ? 5 : 4;
    }
    d.AddBlockWithPins(b);
    return b;
}

// A wire from output `out` of `from` to input `in` of `to`; false when
// either pin is missing.
inline bool Wire(CDiagramModel& d, const CString& from, const CString& to, int in, const char* out = "0")
{
    CString number;
    number.Format("%d", in);
    const int a = d.m_PinList.FindPin(from, out, 1), b = d.m_PinList.FindPin(to, number, 0);
    if (a < 0 || b < 0)
        return false;
    d.ConnectPins(d.m_PinList.GetAt(a), d.m_PinList.GetAt(b), 1);
    return true;
}

inline CString Named(const char* format, int n)
{
    CString s;
    s.Format(format, n);
    return s;
}

// A timer with its number, time base and preset.
inline void SetTimer(CItemBase* b, int number, int base, float preset)
{
    if (auto* t = dynamic_cast<CTimer*>(b))
        t->m_nNumber1 = number, t->m_nTimeBase1 = base, t->m_fPreset1 = preset;
}

inline void SetCounter(CItemBase* b, int number, int preset)
{
    if (auto* c = dynamic_cast<CCounter*>(b))
        c->m_nNumber = number, c->m_nPreset = preset;
}

// `chains` chains of `gates` gates each; chain k starts at input
// I(1 + k % 12) and ends in a marker (M01 on) that feeds the chain's fifth
// gate back, a loop, for the first `loops` chains, else in an output (the
// eight a relay has, Q01 on) or a further marker.
// From the second gate on every gate of a chain after the first also takes
// the gate before it in the chain before (a cross-link). 20 chains of 13
// gates with 7 loops: 292 blocks, 504 wires.
constexpr int kChainInputs = 12;
// From this chain on the last gate of a chain takes no cross-link.
constexpr int kPlainLastChain = 9;
inline void CrossLinkedChains(CDiagramModel& d, int chains = 20, int gates = 13, int loops = 7)
{
    const int types[] = {BT_AND, BT_OR, BT_NAND, BT_NOR};
    const int inputs = chains < kChainInputs ? chains : kChainInputs;
    for (int i = 1; i <= inputs; ++i)
        Add(d, BT_INPUT, Named("I%02X", i));
    auto gate = [&](int chain, int g) { return Named("B%03d", 1 + chain * gates + g); };
    // The ends: the loops' markers, then the outputs a relay has, then more
    // markers.
    constexpr int kOutputs = 8;
    int outputs = 0, markers = 0;
    for (int k = 0; k < chains; ++k) {
        for (int g = 0; g < gates; ++g) {
            Add(d, types[(k + g) % 4], gate(k, g));
            Wire(d, g == 0 ? Named("I%02X", 1 + k % inputs) : gate(k, g - 1), gate(k, g), 1);
            // The last gates of the later chains take no cross-link.
            if (k > 0 && g > 0 && !(g == gates - 1 && k >= kPlainLastChain))
                Wire(d, gate(k - 1, g - 1), gate(k, g), 2);
        }
        const bool loop = k < loops && gates > 5;
        const bool output = !loop && outputs < kOutputs;
        const CString end = output ? Named("Q%02X", ++outputs) : Named("M%02X", ++markers);
        Add(d, output ? BT_OUTPUT : BT_MARKER, end);
        Wire(d, gate(k, gates - 1), end, 1);
        if (loop)
            Wire(d, end, gate(k, 4), 3);
    }
}

// Channel `c` (from 0) of eleven function blocks: a start OR held by the
// channel's output (a self-hold), the stop through a NOT, an AND, an
// on-delay timer, a counter of a sensor's edges reset by a common input, an
// RS latch, a pulse, an XOR, a NOR and an OR into the output. Its inputs are
// shared with the channels beside it; every channel takes I0C as its reset.
// Nine channels: 99 function blocks, 120 blocks, 180 wires.
inline void Channels(CDiagramModel& d, int channels = 9)
{
    constexpr int kInputs = 12;
    constexpr int kBlocksAChannel = 11;
    constexpr int kOutputs = 8;
    for (int i = 1; i <= kInputs; ++i)
        Add(d, BT_INPUT, Named("I%02X", i));
    auto in = [](int n) { return Named("I%02X", 1 + n % (kInputs - 1)); };
    for (int c = 0; c < channels; ++c) {
        auto b = [&](int k) { return Named("B%03d", 1 + c * kBlocksAChannel + k); };
        const CString out = c < kOutputs ? Named("Q%02X", c + 1) : Named("M%02X", c - kOutputs + 1);
        Add(d, BT_OR, b(0));
        Add(d, BT_NOT, b(1));
        Add(d, BT_AND, b(2));
        SetTimer(Add(d, BT_TIMER, b(3), 0), c + 1, 1, 2.5f);
        Add(d, BT_AND, b(4));
        SetCounter(Add(d, BT_COUNTER, b(5), 0), c + 1, 10 + c);
        Add(d, BT_RS, b(6));
        Add(d, BT_PULSE, b(7));
        Add(d, BT_XOR, b(8));
        Add(d, BT_NOR, b(9));
        Add(d, BT_OR, b(10));
        Add(d, c < kOutputs ? BT_OUTPUT : BT_MARKER, out);
        Wire(d, in(2 * c), b(0), 1);
        Wire(d, out, b(0), 2);
        Wire(d, in(2 * c + 1), b(1), 1);
        Wire(d, b(0), b(2), 1);
        Wire(d, b(1), b(2), 2);
        Wire(d, b(2), b(3), 1);
        Wire(d, b(3), b(4), 1);
        Wire(d, in(2 * c + 2), b(4), 2);
        Wire(d, b(4), b(5), 1);
        Wire(d, Named("I%02X", kInputs), b(5), 2);
        Wire(d, b(5), b(6), 1);
        Wire(d, b(1), b(6), 2);
        Wire(d, b(6), b(7), 1);
        Wire(d, b(7), b(8), 1);
        Wire(d, b(3), b(8), 2);
        Wire(d, b(8), b(9), 1);
        Wire(d, b(6), b(9), 2);
        Wire(d, b(9), b(10), 1);
        Wire(d, b(5), b(10), 2);
        Wire(d, b(10), out, 1);
    }
}

// A plant of 35 blocks: a pump latched by start and stop and held by its
// output, two timers, a counter of parts reset by hand, two comparators on
// the analog inputs into an alarm lamp and an alarm latch that a marker resets (the second
// loop), and a separate group: an oscillator, a timer fed back through a
// marker, blinking a lamp.
inline void Plant(CDiagramModel& d)
{
    for (int i = 1; i <= 7; ++i)
        Add(d, BT_INPUT, Named("I%02X", i));
    Add(d, BT_AINPUT, "Ai01");
    Add(d, BT_AINPUT, "Ai02");
    auto gate = [&](int n, int type) { return Add(d, type, Named("B%03d", n)); };
    // The pump's latch: I01 starts, I02 stops, Q01 holds.
    gate(1, BT_OR);
    gate(2, BT_NOT);
    gate(3, BT_AND);
    Add(d, BT_OUTPUT, "Q01");
    Wire(d, "I01", "B001", 1);
    Wire(d, "Q01", "B001", 2);
    Wire(d, "I02", "B002", 1);
    Wire(d, "B001", "B003", 1);
    Wire(d, "B002", "B003", 2);
    Wire(d, "B003", "Q01", 1);
    // Two timers after the pump starts: the valve's delay and its run time.
    SetTimer(Add(d, BT_TIMER, "B004", 0), 1, 1, 5.0f);
    SetTimer(Add(d, BT_TIMER, "B005", 1), 2, 2, 30.0f);
    Wire(d, "B003", "B004", 1);
    Wire(d, "B004", "B005", 1);
    Wire(d, "I03", "B005", 2);
    Add(d, BT_OUTPUT, "Q02");
    Wire(d, "B005", "Q02", 1);
    // The parts counter: I04's parts while the pump runs, I05 resets.
    gate(6, BT_AND);
    Wire(d, "I04", "B006", 1);
    Wire(d, "B003", "B006", 2);
    SetCounter(Add(d, BT_COUNTER, "B007", 0), 1, 250);
    Wire(d, "B006", "B007", 1);
    Wire(d, "I05", "B007", 2);
    Add(d, BT_OUTPUT, "Q03");
    Wire(d, "B007", "Q03", 1);
    // The analog alarms: high level on Ai01, low pressure on Ai02.
    auto* high = dynamic_cast<CAnalogCompare*>(Add(d, BT_COMPARE, "B008", 0));
    auto* low = dynamic_cast<CAnalogCompare*>(Add(d, BT_COMPARE, "B009", 3));
    if (high)
        high->m_nNumber = 1, high->m_fAyConst = 7.5f, high->m_fRefValue = 0.5f;
    if (low)
        low->m_nNumber = 2, low->m_fRefValue = 1.25f;
    Wire(d, "B003", "B008", 1);
    Wire(d, "Ai01", "B008", 2);
    Wire(d, "B003", "B009", 1);
    Wire(d, "Ai02", "B009", 2);
    gate(10, BT_OR);
    Wire(d, "B008", "B010", 1);
    Wire(d, "B009", "B010", 2);
    Wire(d, "I07", "B010", 3);
    Add(d, BT_OUTPUT, "Q06");
    Wire(d, "B010", "Q06", 1);
    // The alarm latch, reset by a marker that I06 acknowledges (the second
    // loop: M01 -> B012 -> M02 -> B011 -> M01).
    gate(11, BT_RS);
    Wire(d, "B010", "B011", 1);
    Add(d, BT_MARKER, "M01");
    Wire(d, "B011", "M01", 1);
    gate(12, BT_AND);
    Wire(d, "M01", "B012", 1);
    Wire(d, "I06", "B012", 2);
    Add(d, BT_MARKER, "M02");
    Wire(d, "B012", "M02", 1);
    Wire(d, "M02", "B011", 2);
    gate(13, BT_AND);
    Wire(d, "M01", "B013", 1);
    Wire(d, "B007", "B013", 2);
    Add(d, BT_OUTPUT, "Q04");
    Wire(d, "B013", "Q04", 1);
    // The oscillator: a NOT into a timer fed back through M03, blinking Q05
    // while the alarm's lamp test I06 is off.
    gate(14, BT_NOT);
    SetTimer(Add(d, BT_TIMER, "B015", 0), 3, 1, 0.5f);
    Add(d, BT_MARKER, "M03");
    Wire(d, "M03", "B014", 1);
    Wire(d, "B014", "B015", 1);
    Wire(d, "B015", "M03", 1);
    gate(16, BT_AND);
    Add(d, BT_LOW, "Low001");
    Wire(d, "M03", "B016", 1);
    Wire(d, "Low001", "B016", 2);
    Add(d, BT_OUTPUT, "Q05");
    Wire(d, "B016", "Q05", 1);
}

// A pump kept between two levels: low starts it, high stops it, a dry-run
// timer stops it and raises an alarm marker; a manual switch overrides.
inline void Pump(CDiagramModel& d)
{
    for (int i = 1; i <= 4; ++i)
        Add(d, BT_INPUT, Named("I%02X", i));
    Add(d, BT_RS, "B001");
    Wire(d, "I01", "B001", 1);
    Wire(d, "I02", "B001", 2);
    Add(d, BT_OR, "B002");
    Wire(d, "B001", "B002", 1);
    Wire(d, "I03", "B002", 2);
    Add(d, BT_NOT, "B003");
    Wire(d, "I04", "B003", 1);
    SetTimer(Add(d, BT_TIMER, "B004", 0), 1, 1, 10.0f);
    Wire(d, "B003", "B004", 1);
    Add(d, BT_NOT, "B005");
    Wire(d, "B004", "B005", 1);
    Add(d, BT_AND, "B006");
    Wire(d, "B002", "B006", 1);
    Wire(d, "B005", "B006", 2);
    Add(d, BT_OUTPUT, "Q01");
    Wire(d, "B006", "Q01", 1);
    Add(d, BT_MARKER, "M01");
    Wire(d, "B004", "M01", 1);
}

// One input into `n` gates, each also fed by a second input, each into an
// output: two sources fanned out to every row.
inline void FanOut(CDiagramModel& d, int n)
{
    Add(d, BT_INPUT, "I01");
    Add(d, BT_INPUT, "I02");
    for (int i = 1; i <= n; ++i) {
        Add(d, i % 2 ? BT_AND : BT_OR, Named("B%03d", i));
        Wire(d, "I01", Named("B%03d", i), 1);
        Wire(d, "I02", Named("B%03d", i), 2);
        const CString out = i <= 8 ? Named("Q%02X", i) : Named("M%02X", i - 8);
        Add(d, i <= 8 ? BT_OUTPUT : BT_MARKER, out);
        Wire(d, Named("B%03d", i), out, 1);
    }
}

// A chain of `n` gates, each fed by the one before it and by one of three
// inputs in turn, into an output.
inline void LongChain(CDiagramModel& d, int n)
{
    for (int i = 1; i <= 3; ++i)
        Add(d, BT_INPUT, Named("I%02X", i));
    for (int g = 1; g <= n; ++g) {
        Add(d, g % 3 ? BT_AND : BT_OR, Named("B%03d", g));
        Wire(d, g == 1 ? CString("I01") : Named("B%03d", g - 1), Named("B%03d", g), 1);
        Wire(d, Named("I%02X", 1 + g % 3), Named("B%03d", g), 2);
    }
    Add(d, BT_OUTPUT, "Q01");
    Wire(d, Named("B%03d", n), "Q01", 1);
}

// A shape with its name, for tables of cases.
struct Shape {
    const char* name;
    std::function<void(CDiagramModel&)> build;
};

} // namespace layoutshapes
