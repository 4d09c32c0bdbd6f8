#include "platform/gui/qtsettings.h"

#include "platform/core/settingsdir.h"

#include <QSettings>
#include <QString>

#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace vlm {

namespace {

// The file Qt's own windows keep their settings in, once they are kept in
// the settings folder (empty before).
std::string& QtSettingsFile()
{
    static std::string path;
    return path;
}

} // namespace

void KeepQtSettingsInSettingsFolder()
{
    const std::string dir = SettingsDirOsPath();
    if (dir.empty())
        return;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(dir));
    // The organisation Qt's dialogs write under.
    QtSettingsFile() = dir + "/QtProject.conf";
}

QtSettingsKeptPrivate::QtSettingsKeptPrivate()
{
    const std::string& file = QtSettingsFile();
    if (file.empty() || !MakeSettingsDir())
        return;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kSettingsFileMode);
    if (fd >= 0)
        ::close(fd);
    KeepSettingsFilePrivate(file);
}

QtSettingsKeptPrivate::~QtSettingsKeptPrivate()
{
    if (!QtSettingsFile().empty())
        KeepSettingsFilePrivate(QtSettingsFile());
}

} // namespace vlm
