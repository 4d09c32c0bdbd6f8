// The desktop theme's icons on the editors' tool bars: the standard commands
// (New, Open, Save, Print, the clipboard, Undo, Redo, About) show the theme's
// icon of the same meaning in both editors; where the theme has none, the
// bar's own picture stays.
#pragma once
#include "platform/core/platform.h"

#include <initializer_list>

class CToolBar;

// A command and the freedesktop name of its icon ("document-save").
struct ThemeIconOf {
    UINT command;
    const char* icon;
};

// Gives every button of `bar` whose command is a standard one, or one of the
// editor's own commands in `own`, the theme icon of that command.
void SetThemeIcons(CToolBar& bar, std::initializer_list<ThemeIconOf> own = {});
