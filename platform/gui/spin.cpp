// Spin buttons (up-down controls): the widget and CSpinButtonCtrl.
#include "platform/gui/ctlimpl.h"

#include <QToolButton>

#include <algorithm>
#include <cstring>

// Draws a spin button as two arrow buttons and keeps its number, range and base in SpinWidget,
// with CSpinButtonCtrl as the Win32-style face over it. A click runs Step, which asks the parent
// first, then stores the new position, writes it into the buddy window and sends the scroll
// notifications. Positions set by the program go through SpinWidget::SetPos, which clamps and
// updates the buddy without notifying the parent.
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CCtrlWnd)

namespace vlm {

SpinWidget::SpinWidget(bool horz, QWidget* parent) : QWidget(parent), horizontal(horz)
{
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    m_up->setArrowType(horz ? Qt::RightArrow : Qt::UpArrow);
    m_down->setArrowType(horz ? Qt::LeftArrow : Qt::DownArrow);
    m_up->setAutoRepeat(true);
    m_down->setAutoRepeat(true);
    // Without a focus policy the arrows leave the keyboard focus where it was when they are
    // clicked.
    m_up->setFocusPolicy(Qt::NoFocus);
    m_down->setFocusPolicy(Qt::NoFocus);
    QObject::connect(m_up, &QToolButton::clicked, this, [this]() { Step(1); });
    QObject::connect(m_down, &QToolButton::clicked, this, [this]() { Step(-1); });
}

void SpinWidget::resizeEvent(QResizeEvent*)
{
    if (horizontal) {
        // The second button takes the remainder, so an odd size leaves no gap: 17 pixels split
        // into 8 and 9.
        m_down->setGeometry(0, 0, width() / 2, height());
        m_up->setGeometry(width() / 2, 0, width() - width() / 2, height());
    } else {
        m_up->setGeometry(0, 0, width(), height() / 2);
        m_down->setGeometry(0, height() / 2, width(), height() - height() / 2);
    }
}

void SpinWidget::ShowInBuddy()
{
    if (!setBuddyInt || !buddy)
        return;
    CWnd* b = OwnCWnd(buddy);
    CString s;
    // Base 16 pads to four digits, so 26 is shown as 0x001A.
    if (base == 16)
        s.Format("0x%04X", pos);
    else
        s.Format("%d", pos);
    if (b)
        b->SetWindowText(s);
}

void SpinWidget::SetPos(int p)
{
    // The ends are sorted first because std::clamp needs its low bound not to exceed the high one,
    // and a range may run downwards.
    int lo = std::min(lower, upper), hi = std::max(lower, upper);
    pos = std::clamp(p, lo, hi);
    ShowInBuddy();
}

void SpinWidget::Step(int delta)
{
    // Ranges may run downwards (lower > upper): "up" then lowers the number.
    int dir = upper >= lower ? delta : -delta;
    // The parent is told before anything changes: iPos still holds the old position. A nonzero
    // answer cancels the step, and iDelta is read back afterwards, so a handler can also change
    // the size of the step.
    CWnd* self = OwnCWnd(this);
    NMUPDOWN nm;
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = pos;
    nm.iDelta = dir;
    if (self && NotifyParent(self, &nm.hdr))
        return; // the parent refused the change
    int lo = std::min(lower, upper), hi = std::max(lower, upper);
    int next = pos + nm.iDelta;
    // On a range of 0 to 10, a step up from 10 gives 11: with wrap it goes to 0, without it stays
    // at 10. Wrapping lands on the opposite end and drops any excess.
    if (next > hi)
        next = wrap ? lo : hi;
    if (next < lo)
        next = wrap ? hi : lo;
    pos = next;
    ShowInBuddy();
    // Sent after the position and the buddy's text are updated, so a handler that reads either
    // sees the new number.
    NotifyScroll(OwnCWnd(this), !horizontal, SB_THUMBPOSITION, pos);
    NotifyScroll(OwnCWnd(this), !horizontal, SB_ENDSCROLL, pos);
}

} // namespace vlm

// ---------------------------------------------------------------- CSpinButtonCtrl

namespace {
vlm::SpinWidget* SpinOf(QWidget* w) { return dynamic_cast<vlm::SpinWidget*>(w); }
} // namespace

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("msctls_updown32", "", dwStyle, rect, pParentWnd, nID);
}
int CSpinButtonCtrl::GetPos() const
{
    auto* s = SpinOf(m_pWidget);
    if (!s)
        return 0;
    // With a buddy that shows the number, the buddy's text is the position.
    if (s->setBuddyInt && s->buddy)
        if (CWnd* b = vlm::OwnCWnd(s->buddy)) {
            CString t;
            b->GetWindowText(t);
            char* end = nullptr;
            long v = std::strtol(t.GetString(), &end, s->base == 16 ? 16 : 10);
            // An end pointer still at the start means no number was read, as with empty text, and
            // the stored position is used. Text such as "12ab" in base 10 gives 12; in base 16
            // strtol accepts the 0x prefix that ShowInBuddy writes.
            if (end && end != t.GetString())
                return int(v);
        }
    return s->pos;
}
int CSpinButtonCtrl::SetPos(int n)
{
    auto* s = SpinOf(m_pWidget);
    if (!s)
        return 0;
    int old = s->pos;
    s->SetPos(n);
    return old;
}
void CSpinButtonCtrl::SetRange(int lo, int hi)
{
    if (auto* s = SpinOf(m_pWidget)) {
        s->lower = lo;
        s->upper = hi;
        // Setting the position again pulls it inside the new ends and refreshes the buddy.
        s->SetPos(s->pos);
    }
}
void CSpinButtonCtrl::GetRange(int& lo, int& hi) const
{
    auto* s = SpinOf(m_pWidget);
    lo = s ? s->lower : 0;
    hi = s ? s->upper : 0;
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* b)
{
    auto* s = SpinOf(m_pWidget);
    if (!s)
        return nullptr;
    CWnd* old = s->buddy ? vlm::OwnCWnd(s->buddy) : nullptr;
    s->buddy = b ? b->GetWidget() : nullptr;
    return old;
}
CWnd* CSpinButtonCtrl::GetBuddy() const
{
    auto* s = SpinOf(m_pWidget);
    return s && s->buddy ? vlm::OwnCWnd(s->buddy) : nullptr;
}
int CSpinButtonCtrl::SetBase(int n)
{
    auto* s = SpinOf(m_pWidget);
    // Zero reports a refused base, as it is never a valid one. The buddy keeps its present text
    // until the position is next shown.
    if (!s || (n != 10 && n != 16))
        return 0;
    int old = s->base;
    s->base = n;
    return old;
}
BOOL CSpinButtonCtrl::SetAccel(int, UDACCEL*) { return TRUE; }
void CSpinButtonCtrl::Step(int d)
{
    if (auto* s = SpinOf(m_pWidget))
        s->Step(d);
}
