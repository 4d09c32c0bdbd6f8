// The one folder where every program of the system keeps what it keeps for
// its user: $XDG_CONFIG_HOME/VLM (~/.config/VLM). The registry's hives, the
// link choice and the record of the desktop files the programs made live in
// it.
#pragma once

#include <string>

namespace vlm {

// The folder's path in the file system's encoding (empty without a home).
std::string SettingsDirOsPath();

} // namespace vlm
