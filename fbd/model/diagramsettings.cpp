/*
 * Converts the stored module password to the form the relay takes and compares two sets of
 * settings, stopping at the first difference.
 */
#include "fbd/model/diagramsettings.h"

#include <algorithm>
#include <cstring>

CDiagramFileSettings::CDiagramFileSettings() = default;

int CDiagramFileSettings::RelayPassword() const
{
    constexpr int NO_PASSWORD = 0xFFFF;
    return ModulePassword > 0 && ModulePassword < NO_PASSWORD ? ModulePassword : 0;
}

bool CDiagramFileSettings::operator==(const CDiagramFileSettings& o) const
{
    // The arrays arrive by reference and do not decay to pointers, so sizeof covers the whole
    // table and one memcmp compares its full content.
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (ModulePassword != o.ModulePassword || !same(SystemSettings, o.SystemSettings) ||
        !same(UserGlyphs, o.UserGlyphs) || !same(ProgramOptions, o.ProgramOptions) || LcdLanguage != o.LcdLanguage ||
        LcdCharMapVersion != o.LcdCharMapVersion || !same(ModuleSettings, o.ModuleSettings))
        return false;
    for (int i = 0; i < TITLE_TEXTS; ++i)
        if (PrintTitleBlock[i] != o.PrintTitleBlock[i]) return false;
    return EntryRecords == o.EntryRecords;
}
