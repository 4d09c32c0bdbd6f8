#include "platform/gui/profile.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
vlm::Profile& P()
{
    static vlm::Profile p;
    return p;
}
// A default no stored value can equal, to tell a missing entry from an empty one.
constexpr const char* kMissing = "\x01\x02missing\x02\x01";

QString Xml(const CString& s)
{
    return QString::fromStdString(s.ToUtf8()).toHtmlEscaped();
}

// The list an installation leaves in its program directory
// (cmake/VlmInstallDesktop.cmake); the build tree has none.
constexpr const char* kInstallationList = "/installed-files.txt";

// Whether the program runs from an installed program directory.
bool InstalledProgramDir()
{
    return QFileInfo::exists(QString::fromStdString(vlm::ProgramDir().ToUtf8()) + QLatin1String(kInstallationList));
}

// Whether a desktop entry of the desktop's data folders other than `own`
// (the user's entry this program writes) opens files of type `mime`.
bool InstalledEntryOffers(const QString& mime, const QString& own)
{
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QDir apps(data + QStringLiteral("/applications"));
        for (const QFileInfo& entry : apps.entryInfoList({QStringLiteral("*.desktop")}, QDir::Files)) {
            if (entry.absoluteFilePath() == QFileInfo(own).absoluteFilePath())
                continue;
            QFile f(entry.absoluteFilePath());
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            while (!f.atEnd()) {
                static const QString key = QStringLiteral("MimeType=");
                const QString line = QString::fromUtf8(f.readLine()).trimmed();
                if (line.startsWith(key) && line.mid(key.size()).split(QLatin1Char(';')).contains(mime))
                    return true;
            }
        }
    }
    return false;
}

bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commit();
}
} // namespace

namespace vlm {

void SetProfileKey(const CString& registryKey, const CString& profileName)
{
    P().Set(registryKey, profileName);
}

bool ReadProfileString(const CString& section, const CString& entry, CString& value)
{
    CString v = P().GetProfileString(section, entry, kMissing);
    if (v == kMissing)
        return false;
    value = v;
    return true;
}

BOOL WriteProfileString(const CString& section, const CString& entry, const CString& value)
{
    return P().WriteProfileString(section, entry, value);
}

void RegisterDocumentType(const CString& appName, const CString& ext, const CString& typeId, const CString& typeName)
{
    // The desktop's counterpart of the shell keys: a MIME type for the
    // document's extension and a desktop entry that opens such files. Only a
    // program of an installation registers, and only what the installation's
    // own entries do not already give the desktop: a program started from the
    // build tree, or from a copy, leaves the user's file types as they are.
    if (!InstalledProgramDir())
        return;
    QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty())
        return;
    QString id = QString::fromStdString(typeId.ToUtf8()).toLower();
    id.replace(QLatin1Char(' '), QLatin1Char('-'));
    QString mime = QStringLiteral("application/x-vlm-") + id;
    QString app = QString::fromStdString(appName.ToUtf8());
    if (app.isEmpty())
        app = QCoreApplication::applicationName();
    QString file = app;
    file.replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString entryPath = dataHome + QStringLiteral("/applications/vlm-") + file + QStringLiteral(".desktop");
    if (InstalledEntryOffers(mime, entryPath))
        return;

    QString glob = QStringLiteral("*") + QString::fromStdString(ext.ToUtf8()).toLower();
    QByteArray xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                    "  <mime-type type=\"%1\">\n    <comment>%2</comment>\n"
                                    "    <glob pattern=\"%3\"/>\n  </mime-type>\n</mime-info>\n")
                         .arg(mime, Xml(typeName), glob.toHtmlEscaped())
                         .toUtf8();
    WriteWhole(dataHome + QStringLiteral("/mime/packages/vlm-") + id + QStringLiteral(".xml"), xml);
    QString exe = QCoreApplication::applicationFilePath();
    exe.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    QByteArray desktop = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=\"%2\" %f\n"
                                        "MimeType=%3;\nNoDisplay=true\n")
                             .arg(app, exe, mime)
                             .toUtf8();
    WriteWhole(entryPath, desktop);
}

} // namespace vlm
