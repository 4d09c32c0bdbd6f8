// The drawing surface of an editor's picture (the ladder, the diagram): the
// target DC itself, over the target's clip box, with the target's state kept
// aside and given back when it goes. A window's paint is already drawn into
// the window system's back buffer and shown in one transfer once it is over,
// so the picture never flickers and needs no picture of its own (which would
// cost a window-sized bitmap, its filling and its copying at every paint). On
// a printing DC it draws straight through as well, without the clip box.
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
    CDC* m_target = nullptr;
    CRect m_rect;
    int m_savedState = 0; // the target's state before the drawing, by SaveDC
};
