// Static controls: text, frames and pictures.
#include "platform/gui/ctlimpl.h"
#include "platform/gui/cursor.h"
#include "platform/gui/gdi.h"

#include <QIcon>
#include <QLabel>

// Shows bitmaps and icons in the QLabel behind a static control. The label receives a pixmap made
// from the handle, and the handle itself is stored as a number in the properties "vlmBitmap" and
// "vlmIcon", since it could not be recovered from the pixmap.
IMPLEMENT_DYNAMIC(CStatic, CCtrlWnd)

// ---------------------------------------------------------------- CStatic

BOOL CStatic::Create(const char* text, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("Static", text, dwStyle, rect, pParentWnd, nID);
}

HBITMAP CStatic::SetBitmap(HBITMAP h)
{
    // Read before the property is overwritten below, so the caller gets the previous handle.
    HBITMAP old = GetBitmap();
    CBitmap* bmp = CBitmap::FromHandle(h);
    if (auto* l = qobject_cast<QLabel*>(m_pWidget)) {
        if (bmp && bmp->Image())
            l->setPixmap(QPixmap::fromImage(*bmp->Image()));
        else
            l->setPixmap(QPixmap());
        l->setProperty("vlmBitmap", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(h)));
    }
    return old;
}

HBITMAP CStatic::GetBitmap() const
{
    // A property that was never set converts to 0, which gives a null handle.
    return m_pWidget ? reinterpret_cast<HBITMAP>(m_pWidget->property("vlmBitmap").value<quintptr>()) : nullptr;
}

HICON CStatic::SetIcon(HICON h)
{
    HICON old = GetIcon();
    if (auto* l = qobject_cast<QLabel*>(m_pWidget)) {
        QIcon icon = vlm::IconOf(h);
        // Uses the first size the icon lists, or 32 by 32 when it lists none.
        QSize sz = icon.availableSizes().isEmpty() ? QSize(32, 32) : icon.availableSizes().first();
        l->setPixmap(icon.pixmap(sz));
        l->setProperty("vlmIcon", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(h)));
    }
    return old;
}

HICON CStatic::GetIcon() const
{
    return m_pWidget ? reinterpret_cast<HICON>(m_pWidget->property("vlmIcon").value<quintptr>()) : nullptr;
}
