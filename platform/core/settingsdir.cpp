#include "platform/core/settingsdir.h"

#include "platform/core/paths.h"

namespace vlm {

std::string SettingsDirOsPath()
{
    const std::string config = ConfigHomeOsPath();
    return config.empty() ? std::string() : config + "/VLM";
}

} // namespace vlm
