#include "platform/gui/desktoptypes.h"

#include "platform/core/paths.h"
#include "platform/core/settingsdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace {

// The list an installation leaves in its program directory
// (cmake/VlmInstallDesktop.cmake); the build tree has none.
constexpr const char* kInstallationList = "/installed-files.txt";
// The record of what the programs made in the user's data folder, in the
// settings folder; uninstall.sh reads it.
constexpr const char* kMadeRecord = "/desktop-files.txt";
// The application database a refresh of the entries' folder writes.
constexpr const char* kApplicationCache = "/mimeinfo.cache";
// How long a database refresh may take before the program goes on without it.
constexpr int kRefreshTimeoutMs = 20000;

QString Xml(const CString& s)
{
    return QString::fromStdString(s.ToUtf8()).toHtmlEscaped();
}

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

// Adds lines to the record of what the programs made (each line once).
void Note(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    const std::string dir = vlm::SettingsDirOsPath();
    if (dir.empty())
        return;
    const QString path = QString::fromStdString(dir) + QLatin1String(kMadeRecord);
    QStringList kept;
    QFile in(path);
    if (in.open(QIODevice::ReadOnly | QIODevice::Text))
        kept = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    in.close();
    bool added = false;
    for (const QString& line : lines)
        if (!kept.contains(line)) {
            kept << line;
            added = true;
        }
    if (!added)
        return;
    // Kept as the user's alone, like everything in the settings folder.
    const std::string bytes = (kept.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString();
    if (vlm::MakeSettingsDir())
        vlm::WriteOwnFile(CString::FromUtf8(path.toStdString()), bytes);
}

// Makes `dir` with the folders above it that are missing; returns the record
// lines of the folders it made.
QStringList MakeFolders(const QString& dir)
{
    QStringList missing;
    for (QString d = QDir::cleanPath(dir); !d.isEmpty() && !QFileInfo::exists(d);) {
        missing << QStringLiteral("folder ") + d;
        const QString up = QFileInfo(d).absolutePath();
        if (up == d)
            break;
        d = up;
    }
    if (!QDir().mkpath(dir))
        return {};
    return missing;
}

// Writes `bytes` into `path` unless it holds them already; true when the
// file changed. The folders it makes are noted in `made`.
bool WriteWhenChanged(const QString& path, const QByteArray& bytes, QStringList& made)
{
    QFile now(path);
    if (now.open(QIODevice::ReadOnly) && now.readAll() == bytes)
        return false;
    now.close();
    made << MakeFolders(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commit();
}

// Runs a database tool of the desktop on `folder`, when it is installed.
void Refresh(const char* tool, const QString& folder)
{
    const QString exe = QStandardPaths::findExecutable(QLatin1String(tool));
    if (exe.isEmpty())
        return;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(exe, {folder});
    p.waitForFinished(kRefreshTimeoutMs);
}

} // namespace

namespace vlm {

void RegisterDocumentType(const CString& appName, const CString& ext, const CString& typeId, const CString& typeName)
{
    // A program started from the build tree, or from a copy, leaves the
    // user's file types as they are.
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
    const QString apps = dataHome + QStringLiteral("/applications");
    const QString entryPath = apps + QStringLiteral("/vlm-") + file + QStringLiteral(".desktop");
    if (InstalledEntryOffers(mime, entryPath))
        return;

    QString glob = QStringLiteral("*") + QString::fromStdString(ext.ToUtf8()).toLower();
    QByteArray xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                    "  <mime-type type=\"%1\">\n    <comment>%2</comment>\n"
                                    "    <glob pattern=\"%3\"/>\n  </mime-type>\n</mime-info>\n")
                         .arg(mime, Xml(typeName), glob.toHtmlEscaped())
                         .toUtf8();
    QString exe = QCoreApplication::applicationFilePath();
    exe.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    QByteArray desktop = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=\"%2\" %f\n"
                                        "MimeType=%3;\nNoDisplay=true\n")
                             .arg(app, exe, mime)
                             .toUtf8();

    QStringList made;
    const QString types = dataHome + QStringLiteral("/mime");
    if (WriteWhenChanged(types + QStringLiteral("/packages/vlm-") + id + QStringLiteral(".xml"), xml, made)) {
        Note(made); // noted before the tool runs: a program ended meanwhile leaves no folder unknown
        Refresh("update-mime-database", types);
    }
    const bool cacheBefore = QFileInfo::exists(apps + QLatin1String(kApplicationCache));
    if (WriteWhenChanged(entryPath, desktop, made)) {
        if (!cacheBefore)
            made << QStringLiteral("cache ") + apps + QLatin1String(kApplicationCache);
        Note(made);
        Refresh("update-desktop-database", apps);
    }
}

} // namespace vlm
