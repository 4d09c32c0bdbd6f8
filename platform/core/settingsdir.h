// The one folder where every program of the system keeps what it keeps for
// its user: $XDG_CONFIG_HOME/VLM (~/.config/VLM). The registry's hives, the
// link choice, the record of the desktop files the programs made and what
// Qt's own dialogs remember live in it.
//
// One rule for all of it: the folder is the user's alone (mode 0700) and so
// is every file the programs write in it (mode 0600), whatever the umask.
#pragma once

#include <string>

namespace vlm {

constexpr unsigned kSettingsDirMode = 0700;
constexpr unsigned kSettingsFileMode = 0600;

// The folder's path in the file system's encoding (empty without a home).
std::string SettingsDirOsPath();

// Makes the folder, with the folders above it that are missing (mode 0700),
// and closes it to others when it is there already open to them. False when
// there is no folder to write in.
bool MakeSettingsDir();

// Gives a file in the folder the files' mode: only a regular file of the
// user's, and never through a symbolic link.
void KeepSettingsFilePrivate(const std::string& osPath);

} // namespace vlm
