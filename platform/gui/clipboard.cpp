#include "clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vlm {

void SetClipboardBytes(const char* format, const std::string& bytes)
{
    QClipboard* clip = QGuiApplication::clipboard();
    if (!clip)
        return;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(format), QByteArray(bytes.data(), qsizetype(bytes.size())));
    clip->setMimeData(data);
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
