// Where Qt keeps what its own windows remember (the file dialog's folders
// and view): in the programs' settings folder, beside everything else the
// programs keep, instead of a file of Qt's own in ~/.config.
#pragma once

namespace vlm {

// Points Qt's user settings at the settings folder (~/.config/VLM): the file
// dialog's history then lives in ~/.config/VLM/QtProject.conf. Called once at
// start-up, before any Qt window remembers anything.
void KeepQtSettingsInSettingsFolder();

} // namespace vlm
