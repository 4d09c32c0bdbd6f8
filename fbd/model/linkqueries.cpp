// Questions about, and changes of, the connection of one pin.
#include "fbd/model/diagrammodel.h"
#include "fbd/model/connectutil.h"

#include <algorithm>

using namespace connect_detail;

BOOL CDiagramModel::IsInputConnected(const CString& name, int n) const
{
    auto lock = LockDiagram();
    const CString t = NumberText(n);
    for (const CPin& p : m_PinList.m_List)
        if (p.m_strOwner == name && p.m_strPinNumber == t && p.m_nDir == 0 && !p.m_strSource.IsEmpty()) return TRUE;
    return FALSE;
}

bool CDiagramModel::IsInputDriven(const CString& name, int n) const
{
    auto lock = LockDiagram();
    int i = FindPinOf(name, n, 0);
    if (i < 0) return false;
    if (!m_PinList.GetAt(i).m_strSource.IsEmpty()) return true;
    // The PWM blocks take their period and width inputs from their own
    // entry table when they are not wired.
    return name == "P01" || name == "P02";
}

void CDiagramModel::FindWireEndsAtPin(const CItemBase* pBlock, int n, int dir, int& source, int& target) const
{
    if (!pBlock) return;
    auto lock = LockDiagram();
    const CString t = NumberText(n);
    for (int i = 0; i < m_PinList.GetCount(); ++i) {
        const CPin& p = m_PinList.GetAt(i);
        if (p.m_strOwner != pBlock->m_strName || p.m_strPinNumber != t || p.m_nDir != dir) continue;
        for (const CWire& w : m_WireList.m_List) {
            if (w.m_nTargetPin != p.m_nId && w.m_nSourcePin != p.m_nId) continue;
            if (w.m_nTargetPin == p.m_nId) {
                target = i;
                int s = m_PinList.FindById(w.m_nSourcePin);
                if (s >= 0) source = s;
            } else {
                source = i;
                int g = m_PinList.FindById(w.m_nTargetPin);
                if (g >= 0) target = g;
            }
            return;
        }
    }
}

void CDiagramModel::RemoveOneWireAt(const CString& owner, int n, int dir, bool tidySplits, int* pSourceId,
                                    int* pTargetId)
{
    int pi = FindPinOf(owner, n, dir);
    if (pi < 0) return;
    const int id = m_PinList.GetAt(pi).m_nId;
    int wi = -1;
    for (int i = 0; i < m_WireList.GetCount(); ++i) {
        const CWire& w = m_WireList.GetAt(i);
        if (w.m_nTargetPin == id || w.m_nSourcePin == id) {
            wi = i;
            break;
        }
    }
    if (wi < 0) return;
    const CWire w = m_WireList.GetAt(wi);
    const CString far = w.m_nTargetPin == id ? w.m_strSource : w.m_strTarget;

    // The input is cleared (its source pin id stays), then the ends are
    // saved when asked, then the output loses the wire from its count.
    for (CPin& p : m_PinList.m_List) {
        if (p.m_nId != w.m_nTargetPin) continue;
        p.m_bConnected = 0;
        p.m_strSource.Empty();
        break;
    }
    if (m_bKeepWireEnds) {
        for (const CPin& p : m_PinList.m_List)
            if (p.m_nId == w.m_nTargetPin) {
                m_SavedTargetPin = p;
                break;
            }
        for (const CPin& p : m_PinList.m_List)
            if (p.m_nId == w.m_nSourcePin) {
                m_SavedSourcePin = p;
                break;
            }
    }
    for (CPin& p : m_PinList.m_List) {
        if (p.m_nId != w.m_nSourcePin) continue;
        if (p.m_nFanOut > 0) --p.m_nFanOut;
        break;
    }
    if (pSourceId) *pSourceId = w.m_nSourcePin;
    if (pTargetId) *pTargetId = w.m_nTargetPin;
    m_WireList.RemoveAt(wi);
    if (tidySplits) RemoveSplitPair(far);
}

void CDiagramModel::DisconnectPin(const CItemBase* pBlock, int n, int dir)
{
    auto lock = LockDiagram();
    // The name is taken first: tidying split points may free blocks.
    if (pBlock) RemoveOneWireAt(CString(pBlock->m_strName), n, dir, true, nullptr, nullptr);
    RepairWires();
}

void CDiagramModel::ReattachPinWires(const CItemBase* pBlock, int n, int dir)
{
    auto lock = LockDiagram();
    if (!pBlock) return;
    const CString name = pBlock->m_strName;
    const CString t = NumberText(n);
    int f = 0;
    for (const CPin& p : m_PinList.m_List)
        if (p.m_strOwner == name && p.m_strPinNumber == t && p.m_nDir == dir) f = p.m_nFanOut;
    f = std::clamp(f, 0, m_WireList.GetCount());

    // The wires are remembered by their end pins' ids and made again at
    // once, so split points at their far ends stay: the pair is still
    // wanted, only the route changes.
    m_PendingWires.clear();
    for (int k = 0; k < f; ++k) {
        int s = 0, g = 0;
        const int before = m_WireList.GetCount();
        RemoveOneWireAt(name, n, dir, false, &s, &g);
        if (m_WireList.GetCount() < before)
            m_PendingWires.emplace_back(s, g);
    }
    for (const auto& [s, g] : m_PendingWires) {
        int i1 = m_PinList.FindById(s);
        int i2 = m_PinList.FindById(g);
        if (i1 < 0 || i2 < 0) continue;
        const CPin out = m_PinList.GetAt(i1);
        const CPin in = m_PinList.GetAt(i2);
        ConnectPins(out, in, 1);
    }
    m_PendingWires.clear();
    RepairWires();
}

void CDiagramModel::RenumberInputPin(const CItemBase* pBlock, int n, int m)
{
    if (!pBlock) return;
    auto lock = LockDiagram();
    int i = FindPinOf(pBlock->m_strName, n, 0);
    if (i >= 0) m_PinList.GetAt(i).m_strPinNumber = NumberText(m);
}
