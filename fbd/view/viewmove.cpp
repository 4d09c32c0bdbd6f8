// Mouse move over the diagram: the hover and its cursors while the
// simulation runs, the temporary switch to Connect over a pin, and the hand-
// over to the editing tool, whose hover and drags are its own (fbd/view/tools).
// Also the routing of a new wire and the re-shaping of the wires of a moved
// block.
#include "fbd/view/vorlopcview.h"

#include "fbd/model/blocktypes.h"
#include "fbd/dialogs/fbdres.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

// Gives the number of input pins a block type has in a given mode. RebuildWire and MoveBlockPins
// use it to decide whether a pin gets its own lane, so a type with several inputs that is not
// listed here counts as 1 and its further pins share lane 0.
int CVorloPCView::GetInputPinCount(int typeCode, int mode)
{
    switch (typeCode) {
    case BT_PWM: return 4;
    case BT_SHIFT: case BT_RS: case BT_XOR: case BT_DR: return 2;
    case BT_TIMER: return (mode == 1 || mode == 4 || mode == 7) ? 2 : 3;
    case BT_COUNTER: return mode == 7 ? 5 : 4;
    case BT_COMPARE: return (mode == 3 || mode == 4 || mode == 6 || mode == 7) ? 3 : 4;
    case BT_AND: case BT_ANDEDGE: case BT_NAND: case BT_NANDEDGE: case BT_OR: case BT_NOR: return 3;
    case BT_AS: case BT_MD: return 4;
    case BT_PID: case BT_MX: return 7;
    case BT_AR: return 10;
    }
    return 1;
}

// Gives a wire without bends its four bend points, computed from its two end pins. The plain route
// is chosen by the position of the ends. If the wire starts at an output that already feeds
// another wire, that route is then adjusted to run along the other one. An index out of range or
// an end pin that is not found leaves the wire without bends.
void CVorloPCView::RebuildWire(int index)
{
    auto lock = LockDiagram();
    if (index < 0 || index >= m_WireList.GetCount())
        return;
    CWire& w = m_WireList.GetAt(index);
    // Set before the early return below, so a wire that keeps its route gets the block list too.
    w.m_pBlocks = &m_BlockList;
    // Existing bends are kept. To have a wire routed anew, its bends must be cleared first.
    if (!w.m_Bends.empty())
        return;
    const int si = m_PinList.FindById(w.m_nSourcePin), ti = m_PinList.FindById(w.m_nTargetPin);
    if (si < 0 || ti < 0)
        return;
    const CPin& sp = m_PinList.GetAt(si);
    const CPin& tp = m_PinList.GetAt(ti);
    // A wire can be drawn from either end. The lane always belongs to the input end, because that
    // is where several wires arrive side by side.
    const CPin& in = sp.m_nDir == 1 ? tp : sp;
    const CItemBase* inBlock = GetBlock(in.m_strOwner);
    const int c = inBlock ? GetInputPinCount(inBlock->m_nType, inBlock->GetMode()) : 1;
    const int n = in.m_strPinNumber.IsEmpty() ? 0 : in.m_strPinNumber[0] - '0';
    // Each input pin turns its wire 10 units earlier than the pin before it, so that the vertical
    // runs do not lie on each other. Pin 3 of a three-input block gets 10 * (3 - 1) = 20. A number
    // above the count gets 0.
    const int lane = n <= c ? 10 * (n - 1) : 0;
    CPoint B[4];
    auto all = [&B](CPoint a, CPoint b, CPoint c2, CPoint d) {
        B[0] = a;
        B[1] = b;
        B[2] = c2;
        B[3] = d;
    };
    if (sp.m_nDir == 1) {
        const CPoint S(sp.m_nX, sp.m_nY), T(tp.m_nX, tp.m_nY);
        // d is the target's x less the lane, and the cases below compare it with the output's x.
        // With S.x = 100 and T.x = 200, pin 1 has d = 200 and turns at 150, pin 3 has d = 180 and
        // turns at 140.
        const int d = T.x - lane;
        if (d == S.x)
            all(S, S, CPoint(d, T.y), CPoint(d, T.y));
        else if (S.y == T.y && S.x <= T.x) {
            // A straight wire still gets four bends, all on its middle, because the code that
            // re-shapes wires or looks for junctions skips a wire with fewer.
            const int m = (T.x + S.x) / 2;
            all(CPoint(m, S.y), CPoint(m, S.y), CPoint(m, S.y), CPoint(m, S.y));
        } else if (S.y == T.y)
            all(S, S, CPoint(T.x - 5, T.y), CPoint(T.x - 5, T.y));
        else if (d < S.x) {
            // The input lies behind the output, so the wire leaves 20 units to the right, crosses
            // back at half height and enters from the left. From (200,50) to (100,90) with lane 0
            // the bends are (220,50), (220,70), (80,70), (80,90).
            const int h = (T.y + S.y) / 2;
            all(CPoint(S.x + 20, S.y), CPoint(S.x + 20, h), CPoint(d - 20, h), CPoint(d - 20, T.y));
        } else {
            const int m = (d + S.x) / 2;
            all(CPoint(m, S.y), CPoint(m, S.y), CPoint(m, T.y), CPoint(m, T.y));
        }
        // A further wire from the same output follows the first one's trunk.
        if (sp.m_nFanOut > 1) {
            const CWire* w2 = nullptr;
            // The first other wire in list order that touches this pin serves as the trunk,
            // whichever of its ends is on it.
            for (const CWire& o : m_WireList.m_List)
                if (&o != &w && (o.m_nSourcePin == sp.m_nId || o.m_nTargetPin == sp.m_nId)) {
                    w2 = &o;
                    break;
                }
            int t2i = w2 ? m_PinList.FindById(w2->m_nTargetPin) : -1;
            int s2i = w2 ? m_PinList.FindById(w2->m_nSourcePin) : -1;
            // The four bends are copied below without a further check, so a shorter route must be
            // turned away here.
            if (w2 && w2->m_Bends.size() >= 4 && t2i >= 0 && s2i >= 0) {
                const CPoint T2(m_PinList.GetAt(t2i).m_nX, m_PinList.GetAt(t2i).m_nY);
                const CPoint S2(m_PinList.GetAt(s2i).m_nX, m_PinList.GetAt(s2i).m_nY);
                CPoint W[4];
                for (int k = 0; k < 4; ++k)
                    W[k] = CPoint(w2->m_Bends[std::size_t(k)]);
                // If either wire is aligned with its pins across or down, the plain route stands.
                if (T2.x != S2.x && T2.y != S2.y && S.x != T.x && S.y != T.y) {
                    // True for a route with separate corners at both ends, such as the one that
                    // crosses back. F is the first wire's, G the new one's. A route with a single
                    // vertical run has equal pairs and gives false.
                    const bool F = W[0] != W[1] && W[2] != W[3];
                    const bool G = B[0] != B[1] && B[2] != B[3];
                    // The two targets lie on different sides of the output's height. With S.y =
                    // 50, T2.y = 20 and T.y = 90 the product is -30 * 40, which is below 0.
                    const bool opposite = (T2.y - S.y) * (T.y - S.y) < 0;
                    if (!F && !G) {
                        if (S.x < W[0].x)
                            all(CPoint(T.x, S.y), CPoint(T.x, S.y), T, T);
                        // This replaces the route set just above, which therefore lasts only when
                        // both targets are at the same height.
                        if (T2.y != T.y) {
                            // The middle is taken to the first wire's target, not to this one's.
                            // With S.x = 100 and T2.x = 300 the run is at 200 wherever T lies,
                            // which is where a first wire with lane 0 has its own.
                            const int m = (T2.x + S.x) / 2;
                            all(CPoint(m, S.y), CPoint(m, S.y), CPoint(m, T.y), CPoint(m, T.y));
                        }
                    } else if (!F && G) {
                        if (opposite || T.y == T2.y) {
                            const int m = (S.x + T2.x) / 2, h = (T.y + S.y) / 2;
                            all(CPoint(m, S.y), CPoint(m, h), CPoint(T.x, h), T);
                        } else {
                            B[0] = W[0];
                            B[1].x = W[1].x;
                        }
                    } else if (S.x < T.x) {
                        if (T.x < W[0].x)
                            all(S, S, CPoint(S.x, T.y), CPoint(S.x, T.y));
                        else {
                            // Moves all four bends onto the trunk's x and then levels each pair,
                            // which leaves one vertical run.
                            for (CPoint& p : B)
                                p.x = W[0].x;
                            B[1].y = B[0].y;
                            B[3].y = B[2].y;
                        }
                    } else {
                        // k is half way down to the first target, h half way down to this one. The
                        // tests below overlap, so their order decides the route.
                        const int k = (S.y + T2.y) / 2, h = (T.y + S.y) / 2;
                        if (T.y == k)
                            all(W[0], CPoint(W[0].x, h), CPoint(T.x, h), T);
                        else if (T.x > W[3].x && T2.y == T.y)
                            all(W[0], CPoint(W[0].x, k), CPoint(T2.x, k), T2);
                        else if (opposite)
                            all(S, CPoint(S.x, h), CPoint(T.x, h), T);
                        else if (T.x > W[3].x)
                            all(W[0], W[1], W[2], CPoint(W[2].x, T.y));
                        else {
                            B[0] = W[0];
                            B[1] = W[1];
                            B[2].y = W[2].y;
                        }
                    }
                }
            }
        }
    } else {
        // The wire was drawn from the input, so the bends run from the input to the output. The
        // order must match the source and target pins, as the drawing and the junction search join
        // the source to the first bend.
        const CPoint I(sp.m_nX, sp.m_nY), O(tp.m_nX, tp.m_nY);
        const int d = I.x - lane;
        if (d == O.x)
            all(CPoint(d, I.y), CPoint(d, I.y), O, O);
        else if (I.y == O.y) {
            const int m = (O.x + I.x) / 2;
            all(CPoint(m, I.y), CPoint(m, I.y), CPoint(m, I.y), CPoint(m, I.y));
        } else if (d < O.x) {
            const int m = (O.x + I.x) / 2;
            all(CPoint(d, I.y), CPoint(m, I.y), CPoint(m, O.y), CPoint(m, O.y));
        } else {
            const int h = (O.y + I.y) / 2;
            all(CPoint(d, I.y), CPoint(d, h), CPoint(O.x, h), CPoint(O.x, h));
        }
    }
    for (const CPoint& p : B)
        w.m_Bends.push_back(POINT{p.x, p.y});
}

// Shifts the pins of one block by (dx, dy) and bends the attached wires to follow, without routing
// them anew, so that a run the user sees keeps its place where it can. The block's own position is
// not changed here.
void CVorloPCView::MoveBlockPins(int dx, int dy, int index, BOOL skipSelectedWires)
{
    const CItemBase* block = m_BlockList.GetAt(index);
    if (!block || m_PinList.GetCount() == 0)
        return;
    auto lock = LockDiagram();
    const CString name = block->m_strName;
    // The loop does not stop at a match, so of several blocks with the same name the last in the
    // list is taken.
    auto lastNamed = [this](const CString& n) {
        const CItemBase* found = nullptr;
        for (const CItemBase* p : m_BlockList.m_List)
            if (p && p->m_strName == n)
                found = p;
        return found;
    };
    for (CPin& pin : m_PinList.m_List) {
        if (pin.m_strOwner != name)
            continue;
        // Kept from before the shift, since the re-shaping depends on how the wire ran until now.
        const int oldX = pin.m_nX;
        pin.m_nX += dx;
        pin.m_nY += dy;
        for (CWire& w : m_WireList.m_List) {
            // A selected wire between two selected blocks keeps its bends here, though the pins
            // themselves have already been shifted.
            if (skipSelectedWires && w.m_bSelected) {
                const CItemBase* a = lastNamed(w.m_strSource);
                const CItemBase* b = lastNamed(w.m_strTarget);
                if (a && b && a->m_bSelected && b->m_bSelected)
                    continue;
            }
            bool source;
            int other;
            if (w.m_nSourcePin == pin.m_nId) {
                source = true;
                other = m_PinList.FindById(w.m_nTargetPin);
            } else if (w.m_nTargetPin == pin.m_nId) {
                source = false;
                other = m_PinList.FindById(w.m_nSourcePin);
            } else
                continue;
            if (other < 0 || w.m_Bends.size() < 4)
                continue;
            const CPin& o = m_PinList.GetAt(other);
            const CPoint S = source ? CPoint(pin.m_nX, pin.m_nY) : CPoint(o.m_nX, o.m_nY);
            const CPoint T = source ? CPoint(o.m_nX, o.m_nY) : CPoint(pin.m_nX, pin.m_nY);
            const CPin& tPin = source ? o : pin;
            const CPin& sPin = source ? pin : o;
            int L = 0;
            if (source || sPin.m_nDir == 1) {
                const CItemBase* tb = GetBlock(tPin.m_strOwner);
                const int n = tb ? GetInputPinCount(tb->m_nType, tb->GetMode()) : 1;
                const int k = tPin.m_strPinNumber.IsEmpty() ? 0 : tPin.m_strPinNumber[0] - '0';
                L = n >= k ? 10 * (k - 1) : 0;
            }
            const int oldSx = source ? oldX : S.x, oldTx = source ? T.x : oldX;
            // The same test as in RebuildWire, with the lane added to the source instead of taken
            // from the target. With S.x = 100, T.x = 115 and L = 20 it is false, as 115 is less
            // than 120, and the wire has to cross back. The pair before and after selects one of
            // four cases for each moved end.
            const bool before = oldTx >= oldSx + L;
            const bool after = T.x >= S.x + L;
            const int h = (T.x - S.x) / 2, v = (T.y - S.y) / 2;
            std::deque<POINT>& P = w.m_Bends;
            // Builds the crossing-back shape afresh. P[2] takes its height from P[1], so P[1] has
            // to be set first.
            auto toBackward = [&] {
                P[0] = POINT{S.x + 20, S.y};
                P[1] = POINT{S.x + 20, S.y + v};
                P[2] = POINT{T.x - 20, P[1].y};
                P[3] = POINT{T.x - 20, T.y};
            };
            if (source) {
                if (!before && !after) {
                    // Still crossing back: the run beside the source moves with the pin, while the
                    // cross run keeps its height.
                    P[0].x += dx;
                    P[0].y = S.y;
                    P[1].x = P[0].x;
                } else if (!before && after) {
                    P[0] = POINT{S.x + h, S.y};
                    P[1] = POINT{S.x + h, T.y};
                    P[2] = P[3] = POINT{T.x, T.y};
                } else if (before && after) {
                    // The vertical run stays where it is until the source passes it. With the run
                    // at 150 and the source moved from 100 to 160, the run is drawn along to 160.
                    if (P[0].x < S.x) {
                        P[0] = P[1] = POINT{S.x, S.y};
                        P[2].x = S.x;
                        P[3] = P[2];
                    } else {
                        P[0].y = S.y;
                        P[1] = P[0];
                        P[2].x = P[0].x;
                        P[3] = P[2];
                    }
                } else
                    toBackward();
            } else {
                if (before && !after)
                    toBackward();
                else if (before && after) {
                    // The mirror case for a moved target: the run stays while it is left of the
                    // target, otherwise it is put at the target's x.
                    if (P[3].x < T.x) {
                        P[3].y += dy;
                        P[2] = P[3];
                    } else {
                        P[3] = P[2] = POINT{T.x, T.y};
                        P[0].x = T.x;
                        P[1] = P[0];
                    }
                } else if (!before && after) {
                    P[0] = POINT{S.x + h, S.y};
                    P[1] = P[0];
                    P[3] = POINT{S.x + h, T.y};
                    P[2] = P[3];
                } else if (T.x < P[3].x) {
                    P[3] = POINT{T.x, T.y};
                    P[2].x = T.x;
                } else
                    P[3].y = T.y;
            }
        }
    }
}

// An id of 0 stands for the standard arrow and is recorded like the others.
void CVorloPCView::ShowEditCursor(UINT id)
{
    Interaction().SetCursorId(id);
    if (id)
        ::SetCursor(AfxGetApp()->LoadCursor(id));
    else
        ::SetCursor(AfxGetApp()->LoadStandardCursor(IDC_ARROW));
}

// While the simulation runs, the editing tool does not see the move. Otherwise the lending comes
// before Active() is asked, because it can change which tool is to receive this move.
void CVorloPCView::DiagramMouseMove(UINT nFlags, CPoint point)
{
    ToolPointer at = PointerAt(nFlags, point);
    if (m_bSimulating) {
        SimulationHover(at);
        return;
    }
    if (Tool().Armed() == 1) {
        // A placing tool lends the Connect tool while the pointer rests on a pin.
        Interaction().SetHoverBlock(m_BlockList.HitTest(at.Unit.x, at.Unit.y));
        // Looked up by pixel rather than by diagram unit, since a pixel covers more than one unit
        // at a small zoom.
        at.Pin = PinAtPixel(at.Logical);
        LendConnectOverPin(at.Pin);
    }
    Tool().Active().Move(at);
}

void CVorloPCView::SimulationHover(const ToolPointer& at)
{
    // With the left button alone held the block a press found stays hovered.
    if (at.Flags != MK_LBUTTON)
        Interaction().SetHoverBlock(m_BlockList.HitTest(at.Unit.x, at.Unit.y));
    // Over other block types, or over none, the cursor is left as it is.
    if (const CItemBase* b = m_BlockList.GetAt(Interaction().HoverBlock())) {
        if (b->m_nType == BT_INPUT || b->m_nType == BT_X || b->m_nType == BT_MARKER || b->m_nType == BT_N)
            ShowEditCursor(IDC_CURSOR_PUSH);
        else if (b->m_nType == BT_HSINPUT)
            ShowEditCursor(IDC_CURSOR_SLIDER);
    }
}

void CVorloPCView::LendConnectOverPin(int pinId)
{
    // Off the pin, and with no wire under way, the lent tool goes back.
    if (Interaction().WireStartReady() == 1 && Interaction().WireDrawing() == 0 && Tool().TemporaryConnect() == 1) {
        Tool().EndTemporaryConnect();
        Interaction().SetHoverPin(-1);
    }
    // Tested after the return above, so a pointer that goes straight from one pin to the next can
    // give the tool back and borrow it again for the new pin within one move. Nothing is lent when
    // Connect is already the chosen tool.
    if (pinId > 0 && Tool().TemporaryConnect() == 0 && Tool().Code() != TOOL_CONNECT) {
        Interaction().SetHoverPin(pinId);
        Tool().BeginTemporaryConnect();
    }
}
