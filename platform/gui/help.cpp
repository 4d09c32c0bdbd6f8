/*
 * Turns Win32-style requests for help pages and documents into addresses and gets them opened.
 * HtmlHelp and ShellExecute both use HelpUrl to map a help file name to a page on disk; an empty
 * address from it means there is no such page. Every address then goes through OpenUrl, which
 * tries an installed recorder first, then the installed opener or the desktop, and last the
 * program's own help window. The two hooks are shared by the whole process and stay in force until
 * replaced.
 */
#include "platform/gui/help.h"
#include "platform/gui/dcimpl.h"
#include "platform/gui/helpwindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

using vlm::FromQString;
using vlm::ToQString;

namespace {

vlm::UrlRecorder& Recorder()
{
    static vlm::UrlRecorder r;
    return r;
}

vlm::DesktopOpener& Opener()
{
    static vlm::DesktopOpener o;
    return o;
}

// Whether the desktop has a program for web pages: xdg-open is there and a
// handler (or $BROWSER) is registered. Without one xdg-open starts and
// fails where the user cannot see it.
bool DesktopHasBrowser()
{
    if (!qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    if (QStandardPaths::findExecutable("xdg-open").isEmpty())
        return false;
    const QString mime = QStandardPaths::findExecutable("xdg-mime");
    if (mime.isEmpty())
        return true; // xdg-open alone: it finds the handler itself
    QProcess query;
    query.start(mime, {"query", "default", "text/html"});
    // A timeout or a failed start counts as no browser, which sends a local page to the help
    // window. The second wait collects the killed process before QProcess is destroyed.
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

bool DesktopOpen(const QUrl& url)
{
    // The opener's answer is final: on FALSE the desktop is not tried, and OpenUrl goes on to the
    // help window.
    if (Opener())
        return Opener()(FromQString(url.toString()));
    // Only local addresses are checked first, as the help window can stand in for them; a web
    // address has no such substitute.
    if (url.isLocalFile() && !DesktopHasBrowser())
        return false;
    return QDesktopServices::openUrl(url);
}

bool OpenUrl(const QUrl& url)
{
    if (Recorder()) {
        Recorder()(FromQString(url.toString()));
        return true;
    }
    if (DesktopOpen(url))
        return true;
    // A local page the desktop cannot open: our own help window shows it.
    const QString path = url.toLocalFile();
    const bool page = path.endsWith(".htm", Qt::CaseInsensitive) || path.endsWith(".html", Qt::CaseInsensitive);
    return url.isLocalFile() && page && vlm::ShowHelpWindow(FromQString(url.toString()));
}

// Splits "<file>.chm::/page#anchor" and finds the folder and page.
QUrl HelpUrl(const char* helpFile, const char* page)
{
    // For "<dir>\DUD.chm::/topic.htm#use" the steps below leave f "<dir>/DUD.chm", inner
    // "topic.htm" and anchor "use"; the folder is "<dir>/DUD".
    QString f = ToQString(helpFile ? helpFile : "");
    f.replace('\\', '/');
    QString inner;
    int sep = f.indexOf("::");
    if (sep >= 0) {
        inner = f.mid(sep + 2);
        f = f.left(sep);
    }
    // A page given by the caller replaces the one in the file name, anchor included.
    if (page && *page)
        inner = ToQString(page);
    // With a leading slash the name would count as absolute, and absoluteFilePath would ignore the
    // folder.
    while (inner.startsWith('/'))
        inner.remove(0, 1);
    QString anchor;
    int hash = inner.indexOf('#');
    if (hash >= 0) {
        anchor = inner.mid(hash + 1);
        inner = inner.left(hash);
    }
    QFileInfo fi(f);
    QDir folder(fi.absolutePath() + "/" + fi.completeBaseName());
    if (inner.isEmpty())
        inner = "index.html";
    // Pages are ours: a page name cannot climb out of its help folder.
    QString path = QDir::cleanPath(folder.absoluteFilePath(inner));
    // The added "/" matters: without it "../DUD2/a.htm" would pass as lying in "DUD".
    if (!path.startsWith(QDir::cleanPath(folder.absolutePath()) + "/") || !QFileInfo(path).isFile())
        return QUrl();
    QUrl url = QUrl::fromLocalFile(path);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

} // namespace

namespace vlm {

DesktopOpener SetDesktopOpener(DesktopOpener opener)
{
    DesktopOpener old = Opener();
    Opener() = std::move(opener);
    return old;
}

UrlRecorder SetUrlRecorder(UrlRecorder recorder)
{
    UrlRecorder old = Recorder();
    Recorder() = std::move(recorder);
    return old;
}

} // namespace vlm

HWND HtmlHelp(HWND hwndCaller, const char* pszFile, UINT uCommand, std::uintptr_t dwData)
{
    if (uCommand == HH_CLOSE_ALL)
        return nullptr;
    // dwData is a pointer only for this command; for others it may be a plain number and must not
    // be read through.
    const char* page = (uCommand == HH_DISPLAY_TOPIC && dwData) ? reinterpret_cast<const char*>(dwData) : nullptr;
    QUrl url = HelpUrl(pszFile, page);
    if (url.isEmpty() || !OpenUrl(url))
        return nullptr;
    // The help "window" is the browser; callers only test for null.
    static int browser;
    // Without a caller the result is merely a non-null address, not a window to be used.
    return hwndCaller ? hwndCaller : reinterpret_cast<HWND>(&browser);
}

HINSTANCE ShellExecute(HWND, const char*, const char* lpFile, const char*, const char* lpDirectory, int)
{
    auto result = [](std::uintptr_t v) { return reinterpret_cast<HINSTANCE>(v); };
    QString f = ToQString(lpFile ? lpFile : "");
    f.replace('\\', '/');
    if (f.startsWith("http://") || f.startsWith("https://") || f.startsWith("mailto:"))
        return OpenUrl(QUrl(f)) ? result(42) : result(SE_ERR_NOASSOC);
    if (lpDirectory && *lpDirectory && QFileInfo(f).isRelative())
        f = QDir(ToQString(lpDirectory).replace('\\', '/')).filePath(f);
    // Comes before the existence check below, because only the help folder has to exist, not a
    // .chm file.
    if (f.endsWith(".chm", Qt::CaseInsensitive)) {
        QUrl url = HelpUrl(FromQString(f), nullptr);
        if (url.isEmpty())
            return result(SE_ERR_FNF);
        return OpenUrl(url) ? result(42) : result(SE_ERR_NOASSOC);
    }
    if (!QFileInfo::exists(f))
        return result(SE_ERR_FNF);
    return OpenUrl(QUrl::fromLocalFile(QFileInfo(f).absoluteFilePath())) ? result(42) : result(SE_ERR_NOASSOC);
}
