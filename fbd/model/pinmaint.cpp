// Pin maintenance when a block's properties change its pins, and the tidying
// of split points.
#include "fbd/model/diagrammodel.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/connectutil.h"
#include "fbd/model/funcblocks.h"

#include <cstdlib>

using namespace connect_detail;

// Adds or removes one pin record, then spaces out the pins the block has now. The spacing uses the
// block's pin count and mode as they stand at the call and changes neither; wires at a removed pin
// are not touched.
void CDiagramModel::AddRemoveBlockPin(CItemBase* pBlock, int number, BOOL add, int dir)
{
    if (!pBlock) return;
    auto lock = LockDiagram();
    const CString name = pBlock->m_strName;
    const CString t = NumberText(number);

    if (add) {
        CPin pin;
        pin.m_strOwner = name;
        pin.m_strPinNumber = t;
        // One above the highest id in use, so it cannot repeat one; in an empty list the first id
        // is 1.
        pin.m_nId = m_PinList.GetMaxPinId() + 1;
        pin.m_nDir = dir;
        // A starting point from the placement layout; the steps below move
        // the pins they know.
        CPoint pt = PinPoint(pBlock, dir, t);
        pin.m_nX = pt.x;
        pin.m_nY = pt.y;
        m_PinList.Add(pin);
    } else {
        for (int i = 0; i < m_PinList.GetCount(); ++i) {
            const CPin& p = m_PinList.GetAt(i);
            if (p.m_strOwner == name && p.m_strPinNumber == t && p.m_nDir == dir) {
                m_PinList.RemoveAt(i);
                break;
            }
        }
    }

    const int x = pBlock->m_nX, y = pBlock->m_nY;
    const int m = pBlock->m_nPinCount;
    const int type = pBlock->m_nType;
    const int mode = pBlock->GetMode();
    auto place = [&](int k, int d, int px, int py) {
        // A number the block has no pin for is skipped, so the loops below may run over a whole
        // range.
        int i = FindPinOf(name, k, d);
        if (i < 0) return;
        m_PinList.GetAt(i).m_nX = px;
        m_PinList.GetAt(i).m_nY = py;
    };

    if (type == BT_PWM) {
        // Add appends, so the last record is the new pin. Only that one moves: pin 3 goes to y +
        // 36.
        if (add && m_PinList.GetCount() > 0) {
            CPin& p = m_PinList.GetAt(m_PinList.GetCount() - 1);
            p.m_nX = x;
            p.m_nY = y + number * 12;
        }
    } else if (type == BT_AR) {
        // Eleven inputs stand 11 units apart, ten stand 12 apart, which keeps both columns about
        // equally long (110 and 108 units).
        if (add)
            for (int k = 0; k <= 10; ++k) place(k, 0, x, y + 11 * k);
        else
            for (int k = 0; k <= 9; ++k) place(k, 0, x, y + 12 * k);
    } else if (type == BT_TIMER && dir == 1) {
        // u is the number of gaps on the 60-unit side: mode 6 puts outputs 0 to 2 at 15, 30 and
        // 45, other modes put 0 and 1 at 20 and 40.
        int u = mode == 6 ? 4 : 3;
        for (int k = 0; k <= u - 2; ++k) place(k, 1, x + 60, y + (60 / u) * (k + 1));
    } else {
        // c gaps hold c - 1 inputs. A block of the plain case with a pin count of 4 has c = 3, so
        // inputs 1 and 2 stand at y + 20 and y + 40. With c below 2 nothing is placed and the
        // division is not reached.
        int c = type == BT_COMPARE ? m : (type == BT_TIMER && mode == 6 ? m - 2 : m - 1);
        static const double kCounter7[] = {3.75, 15, 27.5, 40, 52.5};
        for (int k = 1; c > 1 && k <= c - 1; ++k) {
            int py = y + (60 / c) * k;
            // Mode 7 uses fixed places, cut to whole units: for y = 100 they are 103, 115, 127,
            // 140 and 152.
            if (type == BT_COUNTER && mode == 7 && k <= 5) py = int(double(y) + kCounter7[k - 1]);
            place(k, 0, x, py);
        }
    }
}

// Puts both ends right before the record goes: the source pin loses one fan-out, not below zero,
// and the target pin becomes unconnected. An end whose pin is gone is passed over. The callers
// here already hold the diagram lock.
void CDiagramModel::RemoveWireAt(int i)
{
    if (i < 0 || i >= m_WireList.GetCount()) return;
    const CWire w = m_WireList.GetAt(i);
    for (CPin& p : m_PinList.m_List) {
        if (p.m_nId == w.m_nSourcePin) {
            if (p.m_nFanOut > 0) --p.m_nFanOut;
            break;
        }
    }
    for (CPin& p : m_PinList.m_List) {
        if (p.m_nId == w.m_nTargetPin) {
            p.m_bConnected = 0;
            p.m_strSource.Empty();
            break;
        }
    }
    m_WireList.RemoveAt(i);
}

void CDiagramModel::EraseBlockAt(int index)
{
    CItemBase* p = m_BlockList.RemoveAt(index);
    if (!p) return;
    // The block being placed may be this one; the pointer is cleared before the delete so that it
    // does not dangle.
    if (m_pPlacing == p) m_pPlacing = nullptr;
    delete p;
}

void CDiagramModel::DisconnectFirstInput(const CString& name)
{
    auto lock = LockDiagram();
    int i = FindPinOf(name, 1, 0);
    if (i < 0) return;
    CPin& in = m_PinList.GetAt(i);
    in.m_bConnected = 0;
    in.m_strSource.Empty();
    const int id = in.m_nId;
    for (int w = 0; w < m_WireList.GetCount(); ++w) {
        if (m_WireList.GetAt(w).m_nTargetPin != id) continue;
        // Copied, because RemoveWireAt destroys the record that holds the name.
        const CString far = m_WireList.GetAt(w).m_strSource;
        RemoveWireAt(w);
        RemoveSplitPair(far);
        // Stops after the first wire, since RemoveSplitPair may have changed the list under the
        // index.
        return;
    }
}

void CDiagramModel::RemoveSplitPair(const CString& name)
{
    if (!IsSplitName(name)) return;
    // Callers may hold this lock already, so it has to be re-entrant.
    auto lock = LockDiagram();
    int index = FindBlock(name);
    if (index >= 0 && m_BlockList.GetAt(index)->m_nType != BT_SPLIT) return;

    // The pair goes whole: both halves, their pins and every wire at them
    // (the wires' other ends are put right), so no wire is left without a pin.
    auto removeHalf = [this](const CString& half) {
        // Walks backwards so that a removal does not shift entries still to be visited. Wires go
        // before pins, because RemoveWireAt finds the pins by id.
        for (int w = m_WireList.GetCount() - 1; w >= 0; --w) {
            const CWire& wire = m_WireList.GetAt(w);
            if (wire.m_strSource == half || wire.m_strTarget == half) RemoveWireAt(w);
        }
        for (int i = m_PinList.GetCount() - 1; i >= 0; --i)
            if (m_PinList.GetAt(i).m_strOwner == half) m_PinList.RemoveAt(i);
    };

    if (index >= 0) EraseBlockAt(index);
    removeHalf(name);

    // Halves come in pairs 2k + 1 and 2k + 2.
    for (int i = 0; i < name.GetLength(); ++i)
        if (name[i] < '0' || name[i] > '9') return;
    long number = std::strtol(name.GetString(), nullptr, 10);
    CString partner;
    // 7 gives 8, and 8 gives 7.
    partner.Format("%ld", number % 2 == 0 ? number - 1 : number + 1);
    int pi = FindBlock(partner);
    if (pi >= 0 && m_BlockList.GetAt(pi)->m_nType != BT_SPLIT) return;
    if (pi >= 0) EraseBlockAt(pi);
    removeHalf(partner);
}

void CDiagramModel::RemoveUnusedSplitPoints()
{
    auto lock = LockDiagram();
    // After each removal the scan starts again: the pair took two entries
    // out of the list at places the index cannot know.
    for (int i = 0; i < m_BlockList.GetCount();) {
        const CSplitBlock* s = dynamic_cast<const CSplitBlock*>(m_BlockList.GetAt(i));
        if (s && s->m_nType == BT_SPLIT && s->m_nHalf == 1) {
            // A copy is needed: RemoveSplitPair deletes the block that owns this text and goes on
            // using the name.
            const CString name = s->m_strName;
            bool used = false;
            for (const CPin& p : m_PinList.m_List)
                if (p.m_strSource == name) {
                    used = true;
                    break;
                }
            if (!used) {
                const int before = m_BlockList.GetCount();
                RemoveSplitPair(name);
                // Restarts only when the list shrank; otherwise a pair that was refused would be
                // tried for ever.
                if (m_BlockList.GetCount() < before) {
                    i = 0;
                    continue;
                }
            }
        }
        ++i;
    }
}

void CDiagramModel::ClampCurrentToPreset(const CString& name)
{
    auto lock = LockDiagram();
    if (!m_bSimulating) return;
    for (CItemBase* b : m_BlockList.m_List) {
        CCounter* c = dynamic_cast<CCounter*>(b);
        if (!c || c->m_strName != name) continue;
        // In modes 0 and 2 a preset lowered to 10 pulls a running count of 14 down to 10; other
        // modes keep it.
        if ((c->m_nMode == 0 || c->m_nMode == 2) && c->m_nCurrent >= c->m_nPreset) c->m_nCurrent = c->m_nPreset;
    }
}
