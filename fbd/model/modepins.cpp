// The pins of the function blocks whose mode decides their inputs and
// outputs: after a mode change the block gets the pin set of its new mode and
// keeps every wire that still has a pin to end at.
//
// Pin sets (outputs / inputs / pin count):
//   timer   modes 0, 4, 7: 0-1 / 1-2 / 4;  modes 1, 2, 3, 5: 0-1 / 1-3 / 5;  mode 6: 0-2 / 1-3 / 6
//   counter mode 7: 0-1 / 1-5 / 7;  other modes: 0-1 / 1-4 / 6
//   analog comparator modes 0, 1, 2, 5: 0 / 1-4 / 5;  modes 3, 4, 6, 7: 0 / 1-3 / 4
//   PWM     mode 1 (PWM): none / 1-4 / 4;  mode 2 (PPM): none / 1 / 1
//   analog ramp mode 1: 0-1 / 1-10 / 12;  mode 2: 0-1 / 1-9 / 11
#include "fbd/model/diagrammodel.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/connectutil.h"

#include <map>
#include <optional>
#include <utility>

using namespace connect_detail;

namespace {

// Timer pin groups.
int TimerGroup(int mode)
{
    if (mode == 6) return 2;
    if (mode == 1 || mode == 2 || mode == 3 || mode == 5) return 1;
    return 0;
}

int TimerPinCount(int mode)
{
    static const int kCount[] = {4, 5, 6};
    return kCount[TimerGroup(mode)];
}

// Comparator modes with an Ay input (inputs 1 to 4).
bool ThreeOperands(int mode)
{
    return mode == 0 || mode == 1 || mode == 2 || mode == 5;
}

} // namespace

void CDiagramModel::AdjustModeDependentPins(CItemBase* pBlock, int oldMode, int newMode)
{
    if (!pBlock) return;
    const int type = pBlock->m_nType;
    if (type != BT_TIMER && type != BT_COUNTER && type != BT_COMPARE && type != BT_PWM && type != BT_AR) return;
    auto lock = LockDiagram();
    const CString name = pBlock->m_strName;

    // Where the block's pins are now, to re-route the wires of pins that the
    // new layout moves.
    std::map<int, CPoint> before;
    for (const CPin& p : m_PinList.m_List)
        if (p.m_strOwner == name) before[p.m_nId] = CPoint(p.m_nX, p.m_nY);

    // A wire taken off an input and made again afterwards: its two end pins,
    // kept by id so that pins added or removed in between do not matter.
    using Noted = std::optional<std::pair<CPin, CPin>>;
    auto lift = [&](int n) -> Noted {
        int s = -1, t = -1;
        FindWireEndsAtPin(pBlock, n, 0, s, t);
        if (s < 0 || t < 0) return std::nullopt;
        Noted noted = std::make_pair(m_PinList.GetAt(s), m_PinList.GetAt(t));
        // The wire comes back, so a split pair at its far end stays.
        RemoveOneWireAt(name, n, 0, false, nullptr, nullptr);
        return noted;
    };
    // toInput > 0 ends the wire at that input of the block instead.
    auto reconnect = [&](const Noted& noted, int toInput) {
        if (!noted) return;
        CPin target = noted->second;
        if (toInput > 0) {
            int i = FindPinOf(name, toInput, 0);
            if (i < 0) return;
            target = m_PinList.GetAt(i);
        }
        ConnectPins(noted->first, target, 1);
    };
    auto reroute = [&](int n) { reconnect(lift(n), 0); };
    auto disconnect = [&](int n) { DisconnectPin(pBlock, n, 0); };
    auto clearOutput = [&](int n) {
        int i = FindPinOf(name, n, 1);
        int fanOut = i >= 0 ? m_PinList.GetAt(i).m_nFanOut : 0;
        for (int k = 0; k < fanOut; ++k) DisconnectPin(pBlock, n, 1);
    };
    // Whether the pin set changed (an unchanged mode leaves every pin where it is).
    bool changed = false;
    auto pinStep = [&](int n, BOOL add, int dir) {
        AddRemoveBlockPin(pBlock, n, add, dir);
        changed = true;
    };
    auto addInput = [&](int n) { pinStep(n, TRUE, 0); };
    auto removeInput = [&](int n) { pinStep(n, FALSE, 0); };
    auto addOutput = [&](int n) { pinStep(n, TRUE, 1); };
    auto removeOutput = [&](int n) { pinStep(n, FALSE, 1); };
    auto renumber = [&](int n, int m) {
        RenumberInputPin(pBlock, n, m);
        changed = true;
    };
    auto remakeOutput = [&](int n) { ReattachPinWires(pBlock, n, 1); };

    if (type == BT_TIMER) {
        pBlock->m_nPinCount = TimerPinCount(newMode);
        const int from = TimerGroup(oldMode), to = TimerGroup(newMode);
        if (from == 0 && to == 1) {
            Noted w = lift(2);
            renumber(2, 3);
            addInput(2);
            reconnect(w, 0);
            reroute(1);
        } else if (from == 0 && to == 2) {
            Noted w = lift(2);
            addInput(3);
            addOutput(2);
            reconnect(w, 0);
            reroute(1);
            remakeOutput(1);
            remakeOutput(0);
        } else if (from == 1 && to == 0) {
            disconnect(2);
            removeInput(2);
            renumber(3, 2);
            reroute(1);
        } else if (from == 1 && to == 2) {
            disconnect(2);
            addOutput(2);
            remakeOutput(1);
            remakeOutput(0);
        } else if (from == 2 && to == 0) {
            disconnect(3);
            removeInput(3);
            reroute(2);
            reroute(1);
            clearOutput(2);
            removeOutput(2);
            remakeOutput(1);
            remakeOutput(0);
        } else if (from == 2 && to == 1) {
            disconnect(2);
            clearOutput(2);
            removeOutput(2);
            remakeOutput(1);
            remakeOutput(0);
        }
        // Mode 0 (code 7) has no preset input and no second output in use.
        if (newMode == 7) {
            disconnect(2);
            clearOutput(1);
        }
    } else if (type == BT_COUNTER) {
        if (oldMode == 7 && newMode != 7) {
            pBlock->m_nPinCount = 6;
            Noted w = lift(3);
            disconnect(4);
            disconnect(5);
            removeInput(5);
            reconnect(w, 4);
            reroute(1);
            reroute(2);
        } else if (newMode == 7 && oldMode != 7) {
            pBlock->m_nPinCount = 7;
            Noted w = lift(4);
            disconnect(3);
            addInput(5);
            reconnect(w, 3);
            reroute(1);
            reroute(2);
        }
        // Mode 0 (code 8) takes no preset and uses no second output.
        if (newMode == 8) {
            disconnect(4);
            clearOutput(1);
        }
    } else if (type == BT_PWM) {
        pBlock->m_nPinCount = newMode == 2 ? 1 : 4;
        if (oldMode != newMode && newMode == 2) {
            for (int n : {2, 3, 4}) disconnect(n);
            for (int n : {2, 3, 4}) removeInput(n);
        } else if (oldMode != newMode && newMode == 1) {
            for (int n : {2, 3, 4}) addInput(n);
        }
    } else if (type == BT_AR) {
        pBlock->m_nPinCount = newMode == 2 ? 11 : 12;
        // The inputs of the two forms lie at different spacings, so every
        // wire that stays is routed anew to its input's new place.
        if (oldMode == 1 && newMode == 2) {
            disconnect(10);
            removeInput(10);
            for (int n = 1; n <= 9; ++n) reroute(n);
        } else if (oldMode == 2 && newMode == 1) {
            addInput(10);
            for (int n = 1; n <= 10; ++n) reroute(n);
        }
    } else {
        const bool wasThree = ThreeOperands(oldMode), isThree = ThreeOperands(newMode);
        pBlock->m_nPinCount = isThree ? 5 : 4;
        if (wasThree && !isThree) {
            disconnect(3);
            Noted w = lift(2);
            removeInput(3);
            renumber(4, 3);
            reconnect(w, 0);
            reroute(1);
        } else if (!wasThree && isThree) {
            Noted w = lift(2);
            renumber(3, 4);
            addInput(3);
            reconnect(w, 0);
            reroute(1);
        }
        // Mode 0 (code 5) locks all three operands.
        if (newMode == 5) {
            disconnect(2);
            disconnect(3);
            disconnect(4);
        }
    }

    if (!changed) return;
    // Every pin to its point in the new layout (a renumbered pin keeps the
    // point of its old number until here); wires at pins that moved are
    // routed anew.
    LayoutBlockPins(pBlock);
    for (int w = 0; w < m_WireList.GetCount(); ++w) {
        const CWire& wire = m_WireList.GetAt(w);
        bool moved = false;
        for (int id : {wire.m_nSourcePin, wire.m_nTargetPin}) {
            auto it = before.find(id);
            int i = m_PinList.FindById(id);
            if (it != before.end() && i >= 0 &&
                (m_PinList.GetAt(i).m_nX != it->second.x || m_PinList.GetAt(i).m_nY != it->second.y))
                moved = true;
        }
        if (moved) RebuildWire(w);
    }
}
