/*
 * Puts theme icons on a tool bar by looking up the button of each command, first from the shared
 * table of standard commands and then from the caller's list.
 */
#include "shell/themeicons.h"

#include "platform/gui/bars.h"

namespace {
// The framework's standard command ids, the same in both editors.
const ThemeIconOf kStandard[] = {
    {57600, "document-new"}, {57601, "document-open"}, {57603, "document-save"}, {57607, "document-print"},
    {57635, "edit-cut"},     {57634, "edit-copy"},     {57637, "edit-paste"},    {57643, "edit-undo"},
    {57644, "edit-redo"},    {57664, "help-about"},
};
} // namespace

void SetThemeIcons(CToolBar& bar, std::initializer_list<ThemeIconOf> own)
{
    auto apply = [&bar](const ThemeIconOf& t) {
        // A bar need not have every command; a negative index means no such button.
        if (int i = bar.CommandToIndex(t.command); i >= 0)
            bar.SetButtonThemeIcon(i, t.icon);
    };
    for (const ThemeIconOf& t : kStandard)
        apply(t);
    // Applied last, so an editor's own icon replaces the standard one for the same command.
    for (const ThemeIconOf& t : own)
        apply(t);
}
