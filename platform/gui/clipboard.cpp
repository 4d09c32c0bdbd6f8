/*
 * Exchanges private-format bytes with the desktop clipboard and counts the clipboard's changes.
 * Writing or asking for the serial connects the counter to the clipboard's change signal, so
 * changes are counted from that first call on; reading bytes leaves the counter alone.
 */
#include "platform/gui/clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vlm {

namespace {

unsigned g_serial = 1;

// Counts the clipboard's changes from the first use on.
void WatchClipboard(QClipboard* clip)
{
    static QClipboard* watched = nullptr;
    // A second connection to the same clipboard would count each change twice.
    if (!clip || clip == watched)
        return;
    watched = clip;
    QObject::connect(clip, &QClipboard::dataChanged, [] { ++g_serial; });
    // Forgetting the destroyed clipboard lets a later one be connected, even at the same address.
    QObject::connect(clip, &QObject::destroyed, [] { watched = nullptr; ++g_serial; });
}

} // namespace

unsigned ClipboardSerial()
{
    WatchClipboard(QGuiApplication::clipboard());
    return g_serial;
}

void SetClipboardBytes(const char* format, const std::string& bytes)
{
    QClipboard* clip = QGuiApplication::clipboard();
    if (!clip)
        return;
    WatchClipboard(clip);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(format), QByteArray(bytes.data(), qsizetype(bytes.size())));
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    clip->setMimeData(data);
    ++g_serial;
}

bool GetClipboardBytes(const char* format, std::string& bytes)
{
    QClipboard* clip = QGuiApplication::clipboard();
    const QMimeData* data = clip ? clip->mimeData() : nullptr;
    const QString type = QString::fromLatin1(format);
    if (!data || !data->hasFormat(type))
        return false;
    const QByteArray b = data->data(type);
    bytes.assign(b.constData(), std::size_t(b.size()));
    return true;
}

} // namespace vlm
