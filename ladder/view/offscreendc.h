// The double buffer of the ladder picture: a memory DC over the target's
// clip box, in the target's logical coordinates, copied onto the target in
// one transfer when it goes. On a printing DC it draws straight through.
#pragma once
#include "platform/gui/platform_gui.h"

class COffscreenDC : public CDC {
public:
    explicit COffscreenDC(CDC* target);
    ~COffscreenDC() override;
    COffscreenDC(const COffscreenDC&) = delete;
    COffscreenDC& operator=(const COffscreenDC&) = delete;

    // The target rectangle (logical coordinates of the target).
    const CRect& Area() const { return m_rect; }

private:
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
    CDC* m_target = nullptr;
    CRect m_rect;
    BOOL m_bBuffering = FALSE;
};
