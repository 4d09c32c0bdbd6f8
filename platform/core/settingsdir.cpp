#include "platform/core/settingsdir.h"

#include "platform/core/paths.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlm {

std::string SettingsDirOsPath()
{
    const std::string config = ConfigHomeOsPath();
    return config.empty() ? std::string() : config + "/VLM";
}

namespace {

// Gives what `fd` opened its mode when it is of the user's and of the kind
// asked for; the mode's other bits (the file's kind) stay.
void SetModeOfOwn(int fd, bool folder, unsigned mode)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || (S_ISDIR(st.st_mode) != folder) ||
        (!folder && !S_ISREG(st.st_mode)))
        return;
    if ((st.st_mode & 07777) != mode)
        (void)::fchmod(fd, mode_t(mode));
}

} // namespace

bool MakeSettingsDir()
{
    const std::string dir = SettingsDirOsPath();
    if (dir.empty())
        return false;
    for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        const std::string partial = dir.substr(0, slash);
        if (::mkdir(partial.c_str(), mode_t(kSettingsDirMode)) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    SetModeOfOwn(fd, true, kSettingsDirMode);
    ::close(fd);
    return true;
}

void KeepSettingsFilePrivate(const std::string& osPath)
{
    const int fd = ::open(osPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    SetModeOfOwn(fd, false, kSettingsFileMode);
    ::close(fd);
}

} // namespace vlm
