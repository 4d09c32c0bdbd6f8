// Wire repair and the completeness check of a diagram.
#include "fbd/model/diagrammodel.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/connectutil.h"
#include "fbd/model/funcblocks.h"

using namespace connect_detail;

void CDiagramModel::RepairWires()
{
    auto lock = LockDiagram();

    // 1. A wire stays while both end pins exist and its input still names
    //    the wire's source block.
    for (int i = 0; i < m_WireList.GetCount();) {
        const CWire& w = m_WireList.GetAt(i);
        int s = m_PinList.FindById(w.m_nSourcePin);
        int t = m_PinList.FindById(w.m_nTargetPin);
        if (s >= 0 && t >= 0 && m_PinList.GetAt(t).m_strSource == w.m_strSource) {
            ++i;
            continue;
        }
        const int sourceId = w.m_nSourcePin;
        for (CPin& p : m_PinList.m_List)
            if (p.m_nId == sourceId && p.m_nFanOut > 0) --p.m_nFanOut;
        m_WireList.RemoveAt(i);
    }

    // 2. An input that names a source but has no wire is joined again when
    //    that source pin still exists. When it does not (its block was
    //    deleted), the input is cleared: a block that later takes the same
    //    name must not feed it unseen.
    for (int i = 0; i < m_PinList.GetCount(); ++i) {
        const CPin in = m_PinList.GetAt(i);
        if (in.m_nDir != 0 || in.m_strSource.IsEmpty()) continue;
        bool wired = false;
        for (const CWire& w : m_WireList.m_List)
            if (w.m_strSource == in.m_strSource && w.m_nTargetPin == in.m_nId) {
                wired = true;
                break;
            }
        if (wired) continue;
        int out = -1;
        for (int j = 0; j < m_PinList.GetCount(); ++j) {
            const CPin& q = m_PinList.GetAt(j);
            if (q.m_nDir == 1 && q.m_strOwner == in.m_strSource && q.m_nId == in.m_nSourcePin) {
                out = j;
                break;
            }
        }
        if (out >= 0) {
            const CPin source = m_PinList.GetAt(out);
            ConnectPins(source, in, 1);
        } else {
            CPin& p = m_PinList.GetAt(i);
            p.m_bConnected = 0;
            p.m_strSource.Empty();
        }
    }

    // 3. Every output's fan-out is the number of wires that leave it, also
    //    when a file brought a count that does not match.
    for (CPin& p : m_PinList.m_List) {
        if (p.m_nDir != 1) continue;
        int n = 0;
        for (const CWire& w : m_WireList.m_List)
            if (w.m_nSourcePin == p.m_nId) ++n;
        p.m_nFanOut = n;
    }
}

BOOL CDiagramModel::IsOutputUsed(const CString& name, int n) const
{
    auto lock = LockDiagram();
    const CString t = NumberText(n);
    if (n == 0) {
        for (const CPin& p : m_PinList.m_List)
            if (p.m_nDir == 1 && p.m_strOwner == name && p.m_strPinNumber == "0" && p.m_nFanOut != 0) return TRUE;
        return FALSE;
    }
    for (const CPin& p : m_PinList.m_List) {
        if (p.m_nDir != 1 || p.m_strOwner != name || p.m_nFanOut == 0 || p.m_strPinNumber != t) continue;
        // Used when at least one of its wires leads to another block; an
        // output that only feeds the block's own inputs does not count.
        for (const CWire& w : m_WireList.m_List)
            if (w.m_nSourcePin == p.m_nId && w.m_strTarget != name) return TRUE;
        return FALSE;
    }
    return FALSE;
}

BOOL CDiagramModel::IsProgramComplete() const
{
    auto lock = LockDiagram();
    for (const CItemBase* b : m_BlockList.m_List) {
        if (!b) continue;
        const CString& name = b->m_strName;
        const int k = b->m_nType;
        bool connected = false;
        for (const CPin& p : m_PinList.m_List)
            if (p.m_strOwner == name && p.m_bConnected) {
                connected = true;
                break;
            }
        if (k == BT_COUNTER && m_PinList.GetCount() > 0) {
            const CCounter* c = dynamic_cast<const CCounter*>(b);
            if (c && (c->m_nMode == 6 || c->m_nMode == 7)) {
                int i = FindPinOf(name, 1, 0);
                if (i >= 0 && !m_PinList.GetAt(i).m_bConnected) return FALSE;
            }
        }
        if (IsOutputUsed(name, 0)) continue;
        if ((k == BT_OUTPUT || (k >= BT_Y && k <= BT_LINK)) && connected) continue;
        if (k == BT_SPLIT || k == BT_AQ) continue;
        return FALSE;
    }
    return TRUE;
}

int CDiagramModel::FindPinOf(const CString& owner, int n, int dir) const
{
    const CString t = NumberText(n);
    for (int i = 0; i < m_PinList.GetCount(); ++i) {
        const CPin& p = m_PinList.GetAt(i);
        if (p.m_strOwner == owner && p.m_strPinNumber == t && p.m_nDir == dir) return i;
    }
    return -1;
}
