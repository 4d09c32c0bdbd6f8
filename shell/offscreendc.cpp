#include "shell/offscreendc.h"

COffscreenDC::COffscreenDC(CDC* target) : m_target(target)
{
    m_hDC = target->m_hDC;
    m_hAttribDC = target->m_hAttribDC;
    m_bPrinting = target->m_bPrinting;
    if (!target->IsPrinting()) {
        target->GetClipBox(&m_rect);
        m_savedState = target->SaveDC();
    }
}

COffscreenDC::~COffscreenDC()
{
    // The pens, fonts, colours and modes chosen for the picture are the
    // target's again as they were.
    if (m_savedState)
        m_target->RestoreDC(m_savedState);
    // The handles are the target's: they are not ours to delete.
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
}
