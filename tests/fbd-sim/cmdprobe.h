// What a command's update handler says of it, asked the way the menus ask.
#pragma once
#include "platform/gui/platform_gui.h"

namespace simtest {

// Records what an update handler says of a command.
struct UiProbe : CCmdUI {
    int enabled = -1;
    int checked = -1;
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    void SetCheck(int check) override { checked = check; }
};

inline UiProbe Probe(CCmdTarget* target, UINT id)
{
    UiProbe ui;
    ui.m_nID = id;
    ui.DoUpdate(target, FALSE);
    return ui;
}

} // namespace simtest
