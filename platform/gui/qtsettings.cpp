#include "platform/gui/qtsettings.h"

#include "platform/core/settingsdir.h"

#include <QSettings>
#include <QString>

namespace vlm {

void KeepQtSettingsInSettingsFolder()
{
    const QString dir = QString::fromStdString(SettingsDirOsPath());
    if (dir.isEmpty())
        return;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, dir);
}

} // namespace vlm
