// Scroll bar controls and sliders (track bars).
#include "platform/gui/ctlimpl.h"

#include <QSlider>

#include <algorithm>

// Backs scroll bar controls and track bars with Qt's sliders, reached through their shared base
// QAbstractSlider. Positions and ranges are set with the widget's signals blocked, so a change
// made by the program is not announced like one made by the user. The scroll bar also converts
// between two meanings of the maximum: a SCROLLINFO range includes the last page, while Qt's
// maximum is the highest position the thumb can reach.
IMPLEMENT_DYNAMIC(CScrollBar, CCtrlWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CCtrlWnd)

// ---------------------------------------------------------------- sliders, scroll bars

namespace {
QAbstractSlider* SliderOf(QWidget* w) { return qobject_cast<QAbstractSlider*>(w); }
} // namespace

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("ScrollBar", "", dwStyle, rect, pParentWnd, nID);
}
int CScrollBar::GetScrollPos() const
{
    auto* s = SliderOf(m_pWidget);
    return s ? s->value() : 0;
}
int CScrollBar::SetScrollPos(int n, BOOL)
{
    auto* s = SliderOf(m_pWidget);
    if (!s)
        return 0;
    int old = s->value();
    QSignalBlocker b(s);
    s->setValue(n);
    return old;
}
void CScrollBar::GetScrollRange(LPINT a, LPINT b) const
{
    auto* s = SliderOf(m_pWidget);
    if (a)
        *a = s ? s->minimum() : 0;
    // Adds the page back to Qt's maximum: 91 with a page of 10 is reported as 91 + 9 = 100.
    if (b)
        *b = s ? s->maximum() + (s->pageStep() > 1 ? s->pageStep() - 1 : 0) : 0;
}
void CScrollBar::SetScrollRange(int a, int b, BOOL)
{
    if (auto* s = SliderOf(m_pWidget)) {
        QSignalBlocker bl(s);
        s->setRange(a, b);
    }
}
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO si, BOOL)
{
    auto* s = SliderOf(m_pWidget);
    if (!s || !si)
        return FALSE;
    // Blocks signals for all the steps below. The position comes last because Qt clamps it to the
    // range in force, so setting it first could cut it to the old range.
    QSignalBlocker bl(s);
    if (si->fMask & SIF_PAGE)
        s->setPageStep(std::max<int>(1, int(si->nPage)));
    // A range of 0 to 100 with a page of 10 gives Qt the maximum 100 - 9 = 91, where the last page
    // shows 91 to 100. A page longer than the range leaves the maximum at nMin, so the bar cannot
    // move.
    if (si->fMask & SIF_RANGE)
        s->setRange(si->nMin, std::max(si->nMin, si->nMax - std::max<int>(0, int(si->nPage) - 1)));
    if (si->fMask & SIF_POS)
        s->setValue(si->nPos);
    return TRUE;
}
// Fills the range, page and both positions whatever the mask says, undoing the page subtraction of
// SetScrollInfo.
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO si, UINT)
{
    auto* s = SliderOf(m_pWidget);
    if (!s || !si)
        return FALSE;
    si->nMin = s->minimum();
    si->nPage = UINT(s->pageStep());
    si->nMax = s->maximum() + std::max(0, s->pageStep() - 1);
    si->nPos = s->value();
    // Differs from the value while the thumb is dragged with Qt's tracking switched off.
    si->nTrackPos = s->sliderPosition();
    return TRUE;
}

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("msctls_trackbar32", "", dwStyle, rect, pParentWnd, nID);
}
int CSliderCtrl::GetPos() const
{
    auto* s = SliderOf(m_pWidget);
    return s ? s->value() : 0;
}
void CSliderCtrl::SetPos(int n)
{
    if (auto* s = SliderOf(m_pWidget)) {
        QSignalBlocker b(s);
        s->setValue(n);
    }
}
void CSliderCtrl::SetRange(int a, int b, BOOL)
{
    if (auto* s = SliderOf(m_pWidget)) {
        QSignalBlocker bl(s);
        s->setRange(a, b);
    }
}
void CSliderCtrl::GetRange(int& a, int& b) const
{
    auto* s = SliderOf(m_pWidget);
    a = s ? s->minimum() : 0;
    b = s ? s->maximum() : 0;
}
int CSliderCtrl::GetRangeMin() const
{
    auto* s = SliderOf(m_pWidget);
    return s ? s->minimum() : 0;
}
int CSliderCtrl::GetRangeMax() const
{
    auto* s = SliderOf(m_pWidget);
    return s ? s->maximum() : 0;
}
// The other end is read back and kept. Qt raises a maximum that is below the minimum, so a new
// minimum of 50 on the range 0 to 20 gives 50 to 50.
void CSliderCtrl::SetRangeMin(int n, BOOL) { SetRange(n, GetRangeMax()); }
void CSliderCtrl::SetRangeMax(int n, BOOL) { SetRange(GetRangeMin(), n); }
int CSliderCtrl::SetLineSize(int n)
{
    auto* s = SliderOf(m_pWidget);
    int old = s ? s->singleStep() : 0;
    if (s)
        s->setSingleStep(n);
    return old;
}
int CSliderCtrl::GetLineSize() const
{
    auto* s = SliderOf(m_pWidget);
    return s ? s->singleStep() : 0;
}
int CSliderCtrl::SetPageSize(int n)
{
    auto* s = SliderOf(m_pWidget);
    int old = s ? s->pageStep() : 0;
    if (s)
        s->setPageStep(n);
    return old;
}
int CSliderCtrl::GetPageSize() const
{
    auto* s = SliderOf(m_pWidget);
    return s ? s->pageStep() : 0;
}
void CSliderCtrl::SetTicFreq(int n)
{
    // Tick marks belong to QSlider, not to QAbstractSlider, hence the narrower cast.
    if (auto* s = qobject_cast<QSlider*>(m_pWidget))
        s->setTickInterval(n);
}
void CSliderCtrl::ClearTics(BOOL)
{
    if (auto* s = qobject_cast<QSlider*>(m_pWidget))
        s->setTickInterval(0);
}
