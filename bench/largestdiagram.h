// The largest diagram of the first family, built by code: twelve inputs, 260
// AND gates with every input wired (each gate fed by an input and the two
// gates before it), eight outputs fed by the last gates. The program-file
// benchmark reads and writes it, the view benchmark paints it, and the
// start-up measurement opens it from a file (startup/startupfixtures.cpp).
#pragma once
#include "fbd/model/blockfactory.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"

namespace largestdiagram {

constexpr int kInputs = 12;
constexpr int kGates = 260;
constexpr int kOutputs = 8;
constexpr int kBlocks = kInputs + kGates + kOutputs;
// The gates stand in rows of this many, this far apart, right of the inputs.
constexpr int kGatesPerRow = 16;
constexpr int kGateStep = 80;
constexpr int kGateLeft = 100;
constexpr int kTerminalStep = 70;
constexpr int kOutputLeft = 1500;
// A wire leaves its source this far before it turns towards its target.
constexpr int kWireStub = 10;

inline int PinId(const CDiagramModel& d, const CString& owner, int dir, const char* number)
{
    const int i = d.m_PinList.FindPin(owner, number, dir);
    return i < 0 ? 0 : d.m_PinList.GetAt(i).m_nId;
}

// A wire from the output of `from` to input `input` of `to`, with the route
// a wire drawn by hand takes: right, down or up, right.
inline void Connect(CDiagramModel& d, const CString& from, const CString& to, const char* input)
{
    const int out = PinId(d, from, 1, "0");
    const int in = PinId(d, to, 0, input);
    CPin& src = d.m_PinList.GetAt(d.m_PinList.FindById(out));
    CPin& dst = d.m_PinList.GetAt(d.m_PinList.FindById(in));
    ++src.m_nFanOut;
    dst.m_bConnected = 1;
    dst.m_strSource = from;
    dst.m_nSourcePin = out;
    CWire w;
    w.m_strSource = from;
    w.m_nSourcePin = out;
    w.m_strTarget = to;
    w.m_nTargetPin = in;
    w.m_Bends = {POINT{src.m_nX, src.m_nY}, POINT{src.m_nX + kWireStub, src.m_nY},
                 POINT{src.m_nX + kWireStub, dst.m_nY}, POINT{dst.m_nX, dst.m_nY}};
    d.m_WireList.Add(w);
}

// Fills an empty diagram with the largest program.
inline void Build(CDiagramModel& d)
{
    auto add = [&](int type, const CString& name, int x, int y) {
        CItemBase* b = CreateFactoryBlock(type);
        b->SetName(name);
        b->m_nX = x;
        b->m_nY = y;
        d.AddBlockWithPins(b);
    };
    CString name;
    for (int i = 1; i <= kInputs; ++i) {
        name.Format("I%02X", i);
        add(BT_INPUT, name, 0, i * kTerminalStep);
    }
    for (int g = 1; g <= kGates; ++g) {
        name.Format("B%03d", g);
        add(BT_AND, name, kGateLeft + (g % kGatesPerRow) * kGateStep, (g / kGatesPerRow) * kGateStep);
        CString in;
        in.Format("I%02X", 1 + g % kInputs);
        Connect(d, in, name, "1");
        CString a, b;
        a.Format("B%03d", g - 1);
        b.Format("B%03d", g - 2);
        Connect(d, g > 1 ? a : in, name, "2");
        Connect(d, g > 2 ? b : in, name, "3");
    }
    for (int q = 1; q <= kOutputs; ++q) {
        name.Format("Q%02X", q);
        add(BT_OUTPUT, name, kOutputLeft, q * kTerminalStep);
        CString src;
        src.Format("B%03d", kGates - q + 1);
        Connect(d, src, name, "1");
    }
}

} // namespace largestdiagram
