#include "ladder/view/offscreendc.h"

#include <algorithm>

COffscreenDC::COffscreenDC(CDC* target) : m_target(target)
{
    if (!target->IsPrinting()) {
        target->GetClipBox(&m_rect);
        CreateCompatibleDC(target);
        m_bitmap.CreateCompatibleBitmap(target, std::max(1, m_rect.Width()), std::max(1, m_rect.Height()));
        m_oldBitmap = SelectObject(&m_bitmap);
        SetWindowOrg(m_rect.left, m_rect.top);
        m_bBuffering = TRUE;
    } else {
        m_hDC = target->m_hDC;
        m_hAttribDC = target->m_hAttribDC;
        m_bPrinting = target->m_bPrinting;
    }
}

COffscreenDC::~COffscreenDC()
{
    if (m_bBuffering) {
        m_target->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                         SRCCOPY);
        SelectObject(m_oldBitmap);
    } else {
        // The handles are the target's: they are not ours to delete.
        m_hDC = nullptr;
        m_hAttribDC = nullptr;
    }
    m_bitmap.DeleteObject();
    DeleteDC();
}
