// Painting windows: invalid regions, paint and client device contexts.
#include "platform/gui/wndimpl.h"
#include "platform/gui/dcimpl.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QWidget>

namespace vlm {

QPaintEvent* CurrentPaintEvent(const CWnd* wnd)
{
    return wnd ? wnd->CurrentPaint() : nullptr;
}

} // namespace vlm

// ---------------------------------------------------------------- painting

void CWnd::Invalidate(BOOL bErase)
{
    InvalidateRect(nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    QWidget* c = GetClientWidget();
    if (!c)
        return;
    // Null means the whole client area. A rectangle with swapped edges is normalised first, so it
    // is not discarded as empty.
    QRect r = lpRect ? vlm::ToQRect(CRect(*lpRect)).normalized() : c->rect();
    if (r.isEmpty())
        return;
    m_pInvalid->region += r;
    if (bErase)
        m_bEraseNeeded = true;
    // Only schedules a paint, so several invalidations can merge into one; UpdateWindow is what
    // forces it at once.
    c->update(r);
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    QWidget* c = GetClientWidget();
    if (!c)
        return;
    if (!pRgn || !pRgn->Region()) {
        Invalidate(bErase);
        return;
    }
    m_pInvalid->region += *pRgn->Region();
    if (bErase)
        m_bEraseNeeded = true;
    c->update(*pRgn->Region());
}

// Changes what UpdateWindow finds to do, not a repaint already queued in Qt.
void CWnd::ValidateRect(LPCRECT lpRect)
{
    if (!lpRect)
        m_pInvalid->region = QRegion();
    else
        m_pInvalid->region -= vlm::ToQRect(CRect(*lpRect));
}

void CWnd::SetRedraw(BOOL bRedraw)
{
    // Turning updates back on makes Qt schedule a repaint by itself.
    if (QWidget* w = GetWidget())
        w->setUpdatesEnabled(bRedraw != FALSE);
}

void CWnd::UpdateWindow()
{
    QWidget* c = GetClientWidget();
    if (!c || m_pInvalid->region.isEmpty() || !c->isVisible())
        return;
    // A copy, because DispatchPaint shrinks the member region while repaint, which paints before
    // returning, is still using its argument.
    QRegion r = m_pInvalid->region;
    c->repaint(r);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRect, CRgn* prgn, UINT)
{
    // A region takes precedence over the rectangle; with both null the whole client area is
    // redrawn.
    if (prgn)
        InvalidateRgn(prgn, TRUE);
    else
        InvalidateRect(lpRect, TRUE);
    UpdateWindow();
    return TRUE;
}

// The event pointer is set before any DC is made, since the CPaintDC constructor looks it up to
// decide whether it may draw on the widget. It is cleared afterwards because the event does not
// outlive its handling.
void CWnd::DispatchPaint(QEvent* e)
{
    auto* pe = static_cast<QPaintEvent*>(e);
    // Every paint starts with the background: Qt does not keep the old pixels
    // of the region being painted (a grab starts from nothing at all).
    m_pInvalid->paintEvent = pe;
    {
        m_bEraseNeeded = false;
        // The inner block destroys this DC before OnPaint creates its own on the same widget.
        CPaintDC eraseDC(this);
        OnEraseBkgnd(&eraseDC);
    }
    OnPaint();
    m_pInvalid->paintEvent = nullptr;
    // Only the painted part becomes valid; areas outside this event stay invalid.
    m_pInvalid->region -= pe->region();
}

QPaintEvent* CWnd::CurrentPaint() const
{
    return m_pInvalid ? m_pInvalid->paintEvent : nullptr;
}

// The caller owns the result and must hand it to ReleaseDC, which deletes it.
CDC* CWnd::GetDC()
{
    return new CClientDC(this);
}

int CWnd::ReleaseDC(CDC* pDC)
{
    delete pDC;
    return 1;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    auto* d = new vlm::DCImpl;
    d->owner = this;
    QPaintEvent* pe = vlm::CurrentPaintEvent(pWnd);
    QWidget* c = pWnd ? pWnd->GetClientWidget() : nullptr;
    if (c && pe) {
        d->kind = vlm::DCImpl::Window;
        d->widget = c;
        d->paintRect = pe ? pe->rect() : c->rect();
    } else {
        // Outside a paint event the DC is informational: Begin is not called for it.
        d->kind = vlm::DCImpl::Info;
    }
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(d);
    m_ps.hdc = m_hDC;
    m_ps.rcPaint = vlm::FromQRect(d->paintRect);
    // DispatchPaint has already erased the background, so the painter is told not to.
    m_ps.fErase = FALSE;
    if (d->kind == vlm::DCImpl::Window)
        d->Begin();
    if (c)
        d->st.font = pWnd->GetFont() && pWnd->GetFont()->GetSafeHandle() ? pWnd->GetFont()->m_log : d->st.font;
}

CPaintDC::~CPaintDC()
{
    DeleteDC();
}

// Informational even during a paint. Without a client widget it takes the primary screen's
// geometry as its area.
CClientDC::CClientDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    auto* d = new vlm::DCImpl;
    d->owner = this;
    d->kind = vlm::DCImpl::Info;
    QWidget* c = pWnd ? pWnd->GetClientWidget() : nullptr;
    if (c)
        d->paintRect = c->rect();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        d->paintRect = s->geometry();
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(d);
}

CClientDC::~CClientDC()
{
    DeleteDC();
}
