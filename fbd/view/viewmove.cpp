// Mouse move over the diagram: hover state, cursors, the temporary switch to
// Connect over a pin, and the drags a press began (selection, wire segment,
// wire end, new wire, selection rectangle). Also the routing of a new wire
// and the re-shaping of the wires of a moved block.
#include "fbd/view/vorlopcview.h"

#include "fbd/model/blocktypes.h"
#include "fbd/dialogs/fbdres.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace {

void ShowCursor(CVorloPCView& v, UINT id)
{
    v.Interaction().SetCursorId(id);
    if (id)
        ::SetCursor(AfxGetApp()->LoadCursor(id));
    else
        ::SetCursor(AfxGetApp()->LoadStandardCursor(IDC_ARROW));
}

bool IsBlockTool(int code)
{
    return (code >= 2 && code <= 33) || (code >= 37 && code <= 39) || (code >= 50 && code <= 54) || code == 57 ||
           code == 58;
}

} // namespace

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

void CVorloPCView::RebuildWire(int index)
{
    auto lock = LockDiagram();
    if (index < 0 || index >= m_WireList.GetCount())
        return;
    CWire& w = m_WireList.GetAt(index);
    w.m_pBlocks = &m_BlockList;
    if (!w.m_Bends.empty())
        return;
    const int si = m_PinList.FindById(w.m_nSourcePin), ti = m_PinList.FindById(w.m_nTargetPin);
    if (si < 0 || ti < 0)
        return;
    const CPin& sp = m_PinList.GetAt(si);
    const CPin& tp = m_PinList.GetAt(ti);
    const CPin& in = sp.m_nDir == 1 ? tp : sp;
    const CItemBase* inBlock = GetBlock(in.m_strOwner);
    const int c = inBlock ? GetInputPinCount(inBlock->m_nType, inBlock->GetMode()) : 1;
    const int n = in.m_strPinNumber.IsEmpty() ? 0 : in.m_strPinNumber[0] - '0';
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
        const int d = T.x - lane;
        if (d == S.x)
            all(S, S, CPoint(d, T.y), CPoint(d, T.y));
        else if (S.y == T.y && S.x <= T.x) {
            const int m = (T.x + S.x) / 2;
            all(CPoint(m, S.y), CPoint(m, S.y), CPoint(m, S.y), CPoint(m, S.y));
        } else if (S.y == T.y)
            all(S, S, CPoint(T.x - 5, T.y), CPoint(T.x - 5, T.y));
        else if (d < S.x) {
            const int h = (T.y + S.y) / 2;
            all(CPoint(S.x + 20, S.y), CPoint(S.x + 20, h), CPoint(d - 20, h), CPoint(d - 20, T.y));
        } else {
            const int m = (d + S.x) / 2;
            all(CPoint(m, S.y), CPoint(m, S.y), CPoint(m, T.y), CPoint(m, T.y));
        }
        // A further wire from the same output follows the first one's trunk.
        if (sp.m_nFanOut > 1) {
            const CWire* w2 = nullptr;
            for (const CWire& o : m_WireList.m_List)
                if (&o != &w && (o.m_nSourcePin == sp.m_nId || o.m_nTargetPin == sp.m_nId)) {
                    w2 = &o;
                    break;
                }
            int t2i = w2 ? m_PinList.FindById(w2->m_nTargetPin) : -1;
            int s2i = w2 ? m_PinList.FindById(w2->m_nSourcePin) : -1;
            if (w2 && w2->m_Bends.size() >= 4 && t2i >= 0 && s2i >= 0) {
                const CPoint T2(m_PinList.GetAt(t2i).m_nX, m_PinList.GetAt(t2i).m_nY);
                const CPoint S2(m_PinList.GetAt(s2i).m_nX, m_PinList.GetAt(s2i).m_nY);
                CPoint W[4];
                for (int k = 0; k < 4; ++k)
                    W[k] = CPoint(w2->m_Bends[std::size_t(k)]);
                if (T2.x != S2.x && T2.y != S2.y && S.x != T.x && S.y != T.y) {
                    const bool F = W[0] != W[1] && W[2] != W[3];
                    const bool G = B[0] != B[1] && B[2] != B[3];
                    const bool opposite = (T2.y - S.y) * (T.y - S.y) < 0;
                    if (!F && !G) {
                        if (S.x < W[0].x)
                            all(CPoint(T.x, S.y), CPoint(T.x, S.y), T, T);
                        if (T2.y != T.y) {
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
                            for (CPoint& p : B)
                                p.x = W[0].x;
                            B[1].y = B[0].y;
                            B[3].y = B[2].y;
                        }
                    } else {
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

void CVorloPCView::MoveBlockPins(int dx, int dy, int index, BOOL skipSelectedWires)
{
    const CItemBase* block = m_BlockList.GetAt(index);
    if (!block || m_PinList.GetCount() == 0)
        return;
    auto lock = LockDiagram();
    const CString name = block->m_strName;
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
        const int oldX = pin.m_nX;
        pin.m_nX += dx;
        pin.m_nY += dy;
        for (CWire& w : m_WireList.m_List) {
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
            const bool before = oldTx >= oldSx + L;
            const bool after = T.x >= S.x + L;
            const int h = (T.x - S.x) / 2, v = (T.y - S.y) / 2;
            std::deque<POINT>& P = w.m_Bends;
            auto toBackward = [&] {
                P[0] = POINT{S.x + 20, S.y};
                P[1] = POINT{S.x + 20, S.y + v};
                P[2] = POINT{T.x - 20, P[1].y};
                P[3] = POINT{T.x - 20, T.y};
            };
            if (source) {
                if (!before && !after) {
                    P[0].x += dx;
                    P[0].y = S.y;
                    P[1].x = P[0].x;
                } else if (!before && after) {
                    P[0] = POINT{S.x + h, S.y};
                    P[1] = POINT{S.x + h, T.y};
                    P[2] = P[3] = POINT{T.x, T.y};
                } else if (before && after) {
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

void CVorloPCView::DiagramMouseMove(UINT nFlags, CPoint point)
{
    CPoint logical;
    const CPoint u = ClientToDiagram(point, &logical);
    const int px = logical.x, py = logical.y;
    int ox = 0, oy = 0;
    GridOffsets(ox, oy);
    const float zoom = Zoom;
    const float twp = float(PagesAcross * g_nPageWidth) * zoom, thp = float(PagesDown * g_nPageHeight) * zoom;
    auto inPages = [&](int a, int b) {
        return px >= ox && py >= oy && px < int(twp + float(ox - a)) && py < int(thp + float(oy - b));
    };
    UINT cursor = 0;

    if (m_bSimulating) {
        if (nFlags != MK_LBUTTON)
            Interaction().SetHoverBlock(m_BlockList.HitTest(u.x, u.y));
        if (const CItemBase* b = m_BlockList.GetAt(Interaction().HoverBlock())) {
            if (b->m_nType == BT_INPUT || b->m_nType == BT_X || b->m_nType == BT_MARKER || b->m_nType == BT_N)
                ShowCursor(*this, IDC_CURSOR_PUSH);
            else if (b->m_nType == BT_HSINPUT)
                ShowCursor(*this, IDC_CURSOR_SLIDER);
        }
        return;
    }

    if (Tool().Armed() == 1) {
        Interaction().SetHoverBlock(m_BlockList.HitTest(u.x, u.y));
        const int p = PinAtPixel(logical);
        if (Interaction().WireStartReady() == 1 && Interaction().WireDrawing() == 0 && Tool().TemporaryConnect() == 1) {
            Tool().EndTemporaryConnect();
            Interaction().SetHoverPin(-1);
        }
        if (p > 0 && Tool().TemporaryConnect() == 0 && Tool().Code() != 35) {
            Interaction().SetHoverPin(p);
            Tool().BeginTemporaryConnect(35);
        }
        if (Tool().Code() == 35) {
            Interaction().SetHoverPin(p > 0 ? p : 0);
            if (p <= 0 && inPages(15, 10))
                cursor = IDC_CURSOR_CONNECT;
            Interaction().SetRubberLineEnd(logical);
        } else if (IsBlockTool(Tool().Code())) {
            Interaction().SetBlockDropAllowed(inPages(25, 30));
            if (Interaction().BlockDropAllowed())
                cursor = IDC_CURSOR_BLOCK;
        } else if (Tool().Code() == 1) {
            Interaction().SetLabelDropAllowed(inPages(15, 10));
            if (Interaction().LabelDropAllowed())
                cursor = IDC_CURSOR_LABEL;
        }
        Redraw(TRUE);
        ShowCursor(*this, cursor);
        return;
    }

    if (nFlags != MK_LBUTTON) {
        ::ClipCursor(nullptr);
        Interaction().SetHoverBlock(m_BlockList.HitTest(u.x, u.y));
        if (Tool().Code() == 36) {
            if (inPages(15, 10))
                cursor = IDC_CURSOR_CUT;
        } else if (m_selection.WireCount() > 0 && m_selection.BlockCount() == 0 && m_selection.LabelCount() == 0) {
            bool found = false;
            for (int wi : m_selection.Wires()) {
                if (wi < 0 || wi >= m_WireList.GetCount() || m_WireList.GetAt(wi).m_Bends.size() < 4)
                    continue;
                const auto& B = m_WireList.GetAt(wi).m_Bends;
                for (int s = 0; s < 3 && !found; ++s) {
                    if (!IsPointOnSegment(u.x, u.y, B[s].x, B[s].y, B[s + 1].x, B[s + 1].y))
                        continue;
                    if (B[s].x == B[s + 1].x) {
                        found = true;
                        if (inPages(2, 2))
                            cursor = IDC_CURSOR_SIDEWAYS;
                    } else if (B[s].y == B[s + 1].y) {
                        found = true;
                        if (inPages(2, 2))
                            cursor = IDC_CURSOR_UPDOWN;
                    }
                }
                if (found)
                    break;
            }
        }
        Redraw(TRUE);
        ShowCursor(*this, cursor);
        return;
    }

    // Dragging with the Select tool.
    CRect clientRect;
    GetClientRect(&clientRect);
    ClientToScreen(&clientRect);
    ::ClipCursor(&clientRect);
    Interaction().SetHoverBlock(-1);

    if (m_selection.BlockCount() > 0 || m_selection.LabelCount() > 0) {
        const int left = Interaction().DragBox().left + u.x, top = Interaction().DragBox().top + u.y;
        const int right = Interaction().DragBox().right + px, bottom = Interaction().DragBox().bottom + py;
        const int gridRight = int(float(ox) + twp), gridBottom = int(float(oy) + thp);
        int x = 0, y = 0;
        bool move = true;
        if (left > 0 && bottom > gridBottom && right < gridRight) {
            x = u.x;
            y = int((thp - float(Interaction().DragBox().bottom)) / zoom);
        } else if (bottom <= gridBottom && top > 0 && right > gridRight) {
            x = int((twp - float(Interaction().DragBox().right)) / zoom);
            y = u.y;
        } else if (left > 0 && top < 0 && right <= gridRight) {
            x = u.x;
            y = -Interaction().DragBox().top;
        } else if (left < 0 && top >= 0 && bottom <= gridBottom) {
            x = -Interaction().DragBox().left;
            y = u.y;
        } else if (left < 0 || top < 0 || bottom > gridBottom || right > gridRight)
            move = false;
        else {
            x = u.x;
            y = u.y;
        }
        if (move) {
            Interaction().SetSelectionMoving(1);
            if (int(Interaction().BlockOffsets().size()) == m_selection.BlockCount()) {
                auto lock = LockDiagram();
                std::deque<CPoint> moved(static_cast<std::size_t>(m_selection.BlockCount()));
                for (int i = 0; i < m_selection.BlockCount(); ++i) {
                    CItemBase* b = m_BlockList.GetAt(m_selection.Blocks()[std::size_t(i)]);
                    if (!b)
                        continue;
                    const int nx = x + Interaction().BlockOffsets()[std::size_t(i)].x;
                    const int ny = y + Interaction().BlockOffsets()[std::size_t(i)].y;
                    const int dx = nx - b->m_nX, dy = ny - b->m_nY;
                    b->m_nX = nx;
                    b->m_nY = ny;
                    moved[std::size_t(i)] = CPoint(dx, dy);
                    MoveBlockPins(dx, dy, m_selection.Blocks()[std::size_t(i)], 1);
                }
                for (int wi : m_selection.Wires()) {
                    if (wi < 0 || wi >= m_WireList.GetCount())
                        continue;
                    CWire& w = m_WireList.GetAt(wi);
                    int sa = -1, ta = -1;
                    for (int i = 0; i < m_selection.BlockCount(); ++i) {
                        const CItemBase* b = m_BlockList.GetAt(m_selection.Blocks()[std::size_t(i)]);
                        if (b && b->m_strName == w.m_strSource)
                            sa = i;
                        if (b && b->m_strName == w.m_strTarget)
                            ta = i;
                    }
                    if (sa < 0 || ta < 0)
                        continue;
                    const CPoint d = moved[std::size_t(ta)];
                    for (POINT& p : w.m_Bends) {
                        p.x += d.x;
                        p.y += d.y;
                    }
                }
                const std::deque<CPoint>& labelOffsets = Interaction().LabelOffsets();
                for (int i = 0; i < m_selection.LabelCount() && i < int(labelOffsets.size()); ++i) {
                    CTextLabel& l = m_LabelList.GetAt(m_selection.Labels()[std::size_t(i)]);
                    l.m_nX = x + labelOffsets[std::size_t(i)].x;
                    l.m_nY = y + labelOffsets[std::size_t(i)].y;
                }
            }
            Redraw(TRUE);
            ShowCursor(*this, 0);
        } else
            ShowCursor(*this, 0);
        return;
    }
    if (Interaction().SegmentDragActive() == 1) {
        if (Interaction().DragWireIndex() >= 0 && Interaction().DragWireIndex() < m_WireList.GetCount() &&
            m_WireList.GetAt(Interaction().DragWireIndex()).m_Bends.size() >= 4) {
            auto lock = LockDiagram();
            auto& B = m_WireList.GetAt(Interaction().DragWireIndex()).m_Bends;
            const CPoint Ps = Interaction().WireEndS(), Pt = Interaction().WireEndT();
            const CPoint* o = Interaction().SegmentOffsets();
            const int maxX = PagesAcross * g_nPageWidth - 2, maxY = PagesDown * g_nPageHeight - 2;
            // The upright of a Z route moves whole; another segment moves
            // its two bend points.
            auto moveTrunk = [&B](int nx) {
                B[0].x = B[2].x = nx;
                B[1] = B[0];
                B[3] = B[2];
            };
            auto movePair = [&](int k, int nx) {
                B[std::size_t(k)].x = nx;
                B[std::size_t(k + 1)].x = o[k + 1].x + u.x;
            };
            const int seg = Interaction().DragSegment();
            const bool upright = seg >= 1 && seg <= 3 && B[std::size_t(seg - 1)].x == B[std::size_t(seg)].x;
            const int nx = seg >= 1 && seg <= 3 ? o[seg - 1].x + u.x : 0;
            if (Ps.x <= Pt.x) {
                const bool z = B[0].x == B[1].x && B[0].y == B[1].y && B[2].x == B[3].x && B[2].y == B[3].y;
                if (seg == 1 && (z || upright)) {
                    cursor = IDC_CURSOR_SIDEWAYS;
                    if (Ps.x <= nx && nx <= Pt.x)
                        z ? moveTrunk(nx) : movePair(0, nx);
                } else if (seg == 2 && upright) {
                    cursor = IDC_CURSOR_SIDEWAYS;
                    if (Ps.x <= nx && nx <= Pt.x) {
                        movePair(1, nx);
                        B[0] = B[1];
                        B[3] = B[2];
                    }
                } else if (seg == 3 && upright) {
                    cursor = IDC_CURSOR_SIDEWAYS;
                    if (nx <= Pt.x && nx > 2)
                        z ? moveTrunk(nx) : movePair(2, nx);
                }
            } else {
                if (seg == 1 && upright) {
                    cursor = IDC_CURSOR_SIDEWAYS;
                    if (nx >= Ps.x && nx <= maxX)
                        movePair(0, nx);
                } else if (seg == 2 && upright) {
                    cursor = IDC_CURSOR_SIDEWAYS; // the middle upright of a left-running wire stays
                } else if (seg == 2 && B[1].y == B[2].y) {
                    cursor = IDC_CURSOR_UPDOWN;
                    const int ny = o[1].y + u.y;
                    if (ny > 2 && ny <= maxY) {
                        B[1].y = ny;
                        B[2].y = o[2].y + u.y;
                    }
                } else if (seg == 3 && upright) {
                    cursor = IDC_CURSOR_SIDEWAYS;
                    if (nx <= Pt.x && nx > 2)
                        movePair(2, nx);
                }
            }
        }
        Redraw(TRUE);
        ShowCursor(*this, cursor);
        return;
    }
    if (Interaction().WireEndDragActive() == 1) {
        Interaction().SetRubberLineEnd(logical);
        Interaction().SetHoverPin(-1);
        const int p = PinAtPixel(logical);
        if (p > 0)
            Interaction().SetHoverPin(p);
        Redraw(TRUE);
        ShowCursor(*this, 0);
        return;
    }
    Interaction().SetBandCorner(point);
    Redraw(TRUE);
    ShowCursor(*this, 0);
}
