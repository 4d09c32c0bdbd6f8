// The Cuter tool: a press on a plain wire cuts it into a split line (a pair
// of split points, one beside the source pin and one beside the target pin,
// each labelled with the block at the far end); a press on a split point or
// on a wire that ends at one joins the two sides into one wire again.
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/connectutil.h"
#include "fbd/dialogs/fbdres.h"
#include "fbd/model/diagramdocument.h"
#include "fbd/view/vorlopcview.h"

#include <cstdlib>

namespace {

using connect_detail::IsSplitName;

// The two halves of a split line are tied together only by their names, which are consecutive
// numbers: from "12", a delta of 1 gives "13" and a delta of -1 gives "11".
CString Neighbour(const CString& name, int delta)
{
    CString s;
    s.Format("%d", atoi(name) + delta);
    return s;
}

// Takes the first match in list order; -1 when no wire ends at the name, which callers use to tell
// the halves of a pair apart.
int FirstWireTo(const CWireList& wires, const CString& target)
{
    for (int i = 0; i < wires.GetCount(); ++i)
        if (wires.GetAt(i).m_strTarget == target)
            return i;
    return -1;
}

int FirstWireFrom(const CWireList& wires, const CString& source)
{
    for (int i = 0; i < wires.GetCount(); ++i)
        if (wires.GetAt(i).m_strSource == source)
            return i;
    return -1;
}

} // namespace

// Reuses the existing wire for the stretch from the source to A and adds a new wire for the
// stretch from B to the target. It records no undo step and does not redraw; that is left to the
// caller.
void CVorloPCView::SplitWire(int wireIndex)
{
    if (wireIndex < 0 || wireIndex >= m_WireList.GetCount())
        return;
    auto lock = LockDiagram();
    const int si = m_PinList.FindById(m_WireList.GetAt(wireIndex).m_nSourcePin);
    const int ti = m_PinList.FindById(m_WireList.GetAt(wireIndex).m_nTargetPin);
    if (si < 0 || ti < 0)
        return;
    // Copies, because pins are added to the list below and T is still needed for the last
    // connection.
    const CPin S = m_PinList.GetAt(si);
    const CPin T = m_PinList.GetAt(ti);
    // Counts the wires from this source that already end at a name starting with '1', so that
    // several cuts beside one block do not overlap: A sits 48 above the pin for the first, level
    // with it for the second, 48 below for the third.
    int m = 0;
    for (const CWire& w : m_WireList.m_List)
        if (w.m_strSource == S.m_strOwner && !w.m_strTarget.IsEmpty() && w.m_strTarget[0] == '1')
            ++m;

    auto* A = new CSplitBlock;
    A->m_nHalf = 0;
    A->m_nX = S.m_nX + 12;
    A->m_nY = S.m_nY + 48 * m - 48;
    A->SetLabel(T.m_strOwner + "/" + T.m_strPinNumber);
    A->SetName(MakeUniqueName("1"));
    CPin a;
    a.m_nId = m_PinList.GetMaxPinId() + 1;
    a.m_nDir = 0;
    a.m_strPinNumber.Format("%d", 1);
    a.m_bConnected = 1;
    a.m_strOwner = A->m_strName;
    a.m_nX = A->m_nX;
    a.m_nY = A->m_nY + 12;
    m_PinList.Add(a);
    m_BlockList.Add(A);

    // Pin a must already be in the list here, since the wire is attached by the pin's position in
    // it.
    ReconnectWireEnd(wireIndex, TRUE, m_PinList.FindById(a.m_nId), TRUE);
    RebuildWire(wireIndex);

    auto* B = new CSplitBlock;
    B->m_nHalf = 1;
    // These offsets put pin b exactly on the target pin: with T at (400, 200), B is at (352, 188)
    // and b at (400, 200).
    B->m_nX = T.m_nX - 48;
    B->m_nY = T.m_nY - 12;
    B->SetName(Neighbour(A->m_strName, 1));
    CString label = S.m_strOwner;
    if (!S.m_strOwner.IsEmpty() && S.m_strOwner[0] == 'B') {
        // For a source named with 'B', a pin number of 2 or more is shown raised by one: pin 2 of
        // B001 gives "B001/3", while pin 1 gives plain "B001".
        const int v = atoi(S.m_strPinNumber);
        if (v >= 2)
            label.Format("%s/%d", S.m_strOwner.GetString(), v + 1);
    }
    B->SetLabel(label);
    CPin b;
    // Computed after pin a was added, so the two new pins get different ids.
    b.m_nId = m_PinList.GetMaxPinId() + 1;
    b.m_nDir = 1;
    b.m_strOwner = B->m_strName;
    b.m_nX = B->m_nX + 48;
    b.m_nY = B->m_nY + 12;
    m_PinList.Add(b);
    m_BlockList.Add(B);
    ConnectPins(b, T, 1);
}

// Expects the caller to have selected a split point, because the selection is deleted first. The
// ends come as pin ids rather than list positions, which the deletion can shift; they are looked
// up again afterwards, and a pin that is gone means no new wire.
void CVorloPCView::JoinSplitLine(int fromPinId, int toPinId)
{
    DeleteSelection();
    const int f = m_PinList.FindById(fromPinId);
    const int g = m_PinList.FindById(toPinId);
    if (f >= 0 && g >= 0)
        AddWire(f, g);
    PushUndoState();
    Redraw(TRUE);
    if (CDiagramDocument* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
}

void CVorloPCView::CuterPress()
{
    SetCursor(AfxGetApp()->LoadCursor(IDC_CURSOR_CUT));
    ClearSelection();
    const int bi = m_BlockList.HitTest(Interaction().ClickPoint().x, Interaction().ClickPoint().y);
    // Gives the id of the pin at one end of a wire, or -1 when there is no such wire or pin, so a
    // failed wire search can be passed straight in.
    auto pinOf = [this](int wire, bool source) {
        if (wire < 0)
            return -1;
        const CWire& w = m_WireList.GetAt(wire);
        const int i = m_PinList.FindById(source ? w.m_nSourcePin : w.m_nTargetPin);
        return i < 0 ? -1 : m_PinList.GetAt(i).m_nId;
    };
    if (bi >= 0) {
        const CString n = m_BlockList.GetAt(bi)->m_strName;
        if (!IsSplitName(n))
            return;
        SelectBlock(bi);
        // First assumes the pressed point is the half the source wire runs into. With the pair 12
        // and 13, a press on 12 finds the wire into 12 and the wire out of 13; a press on 13 finds
        // no such pair and falls through to the second attempt.
        int win = FirstWireTo(m_WireList, n), wout = FirstWireFrom(m_WireList, Neighbour(n, 1));
        int F = pinOf(win, true), G = pinOf(wout, false);
        if (win < 0 || wout < 0 || F < 0 || G < 0) {
            // A second half: its partner is the number below.
            wout = FirstWireFrom(m_WireList, n);
            G = pinOf(wout, false);
            win = FirstWireTo(m_WireList, Neighbour(n, -1));
            F = pinOf(win, true);
        }
        if (win < 0 || wout < 0 || F < 0 || G < 0) {
            AfxMessageBox("error in onlbuttondown split!");
            Redraw(TRUE);
            return;
        }
        JoinSplitLine(F, G);
        return;
    }
    const int wi = m_WireList.HitTest(Interaction().ClickPoint().x, Interaction().ClickPoint().y, m_PinList);
    if (wi < 0) {
        Redraw(TRUE);
        return;
    }
    const CWire w = m_WireList.GetAt(wi);
    const int sb = FindBlock(w.m_strSource), tb = FindBlock(w.m_strTarget);
    if (m_BlockList.GetCount() == 0 || sb < 0 || tb < 0) {
        AfxMessageBox("error on onlbuttondown split line");
        return;
    }
    // The wire leaves a second half, so its own target is the far end, and the source is found
    // through the wire into the number below.
    if (m_BlockList.GetAt(sb)->m_nType == BT_SPLIT) {
        SelectBlock(sb);
        const int G = pinOf(wi, false);
        const int win = FirstWireTo(m_WireList, Neighbour(w.m_strSource, -1));
        const int F = pinOf(win, true);
        if (G < 0 || win < 0 || F < 0) {
            AfxMessageBox("line 1392:error on onlbuttondown split line");
            Redraw(TRUE);
            return;
        }
        JoinSplitLine(F, G);
        return;
    }
    // The mirror case: the wire runs into a first half, so the far end is the target of the wire
    // leaving the number above.
    if (m_BlockList.GetAt(tb)->m_nType == BT_SPLIT) {
        SelectBlock(tb);
        const int F = pinOf(wi, true);
        const int wout = FirstWireFrom(m_WireList, Neighbour(w.m_strTarget, 1));
        const int G = pinOf(wout, false);
        if (F < 0 || wout < 0 || G < 0) {
            AfxMessageBox("line 1425:error on onlbuttondown split line");
            Redraw(TRUE);
            return;
        }
        JoinSplitLine(F, G);
        return;
    }
    SplitWire(wi);
    // JoinSplitLine does these closing steps itself, so only the cut needs them here.
    PushUndoState();
    Redraw(TRUE);
    if (CDiagramDocument* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
}
