#include "platform/gui/iconthemecache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace vlm {
namespace {

// The icon cache of a theme folder (icon-theme.cache, written by the
// desktop's cache tool), big-endian: a header, a hash table of the icon names
// with a chain of records per bucket, and the list of the theme's folders it
// covers.
constexpr quint16 kCacheMajorVersion = 1;
constexpr quint32 kHashOffsetAt = 4;
constexpr quint32 kFolderListOffsetAt = 8;
constexpr quint32 kHeaderSize = 12;
constexpr quint32 kNoRecord = 0xFFFFFFFFu;
// An icon record: the next record of its bucket, then its name.
constexpr quint32 kRecordNameAt = 4;
constexpr quint32 kRecordSize = 12;

const char kCacheFile[] = "icon-theme.cache";
const char kDescriptionFile[] = "index.theme";
const char kDescriptionSection[] = "[Icon Theme]";
const char kInheritsKey[] = "Inherits";
const char kLastResortTheme[] = "hicolor";
// What a fallback folder's pictures are named with.
const char* const kFallbackSuffixes[] = {".png", ".svg", ".xpm"};

// The names Qt looks for, in its order: the name, then the name without its
// last dash-separated part, and so on.
QStringList NamesTried(const QString& name)
{
    QStringList names{name};
    QString shorter = name;
    for (qsizetype dash = shorter.lastIndexOf(u'-'); dash > 0; dash = shorter.lastIndexOf(u'-')) {
        shorter.truncate(dash);
        names << shorter;
    }
    return names;
}

// The hash the cache tool files a name under.
quint32 NameHash(const QByteArray& name)
{
    if (name.isEmpty())
        return 0;
    auto h = static_cast<quint32>(static_cast<signed char>(name[0]));
    for (qsizetype i = 1; i < name.size(); ++i)
        h = (h << 5) - h + static_cast<quint32>(static_cast<signed char>(name[i]));
    return h;
}

class IconCache {
public:
    // Says nothing (IsValid false) where the file is missing, damaged, of
    // another version, or older than its theme folder or a folder it covers:
    // Qt then looks through the folders themselves.
    explicit IconCache(const QString& themeDir) : m_file(themeDir + u'/' + QLatin1String(kCacheFile))
    {
        const QFileInfo cache(m_file.fileName());
        if (!cache.exists())
            return;
        const QDateTime written = cache.lastModified();
        if (written < QFileInfo(themeDir).lastModified())
            return;
        if (!m_file.open(QIODevice::ReadOnly) || m_file.size() < kHeaderSize)
            return;
        m_size = static_cast<quint64>(m_file.size());
        m_data = m_file.map(0, m_file.size());
        quint32 folders = 0, folderCount = 0;
        if (!m_data || Read16(0) != kCacheMajorVersion || !Read32(kFolderListOffsetAt, folders) ||
            !Read32(folders, folderCount))
            return;
        for (quint32 i = 0; i < folderCount; ++i) {
            quint32 at = 0;
            QByteArray folder;
            if (!Read32(folders + 4 + 4 * quint64(i), at) || !ReadName(at, folder))
                return;
            const QFileInfo info(themeDir + u'/' + QString::fromUtf8(folder));
            if (info.exists() && written < info.lastModified())
                return;
        }
        m_valid = true;
    }

    IconCache(const IconCache&) = delete;
    IconCache& operator=(const IconCache&) = delete;

    bool IsValid() const { return m_valid; }

    // Whether the cache lists the name; true too where a record cannot be
    // read, as the cache then says nothing sure.
    bool Lists(const QByteArray& name) const
    {
        quint32 table = 0, buckets = 0, record = 0;
        if (!Read32(kHashOffsetAt, table) || !Read32(table, buckets) || buckets == 0 ||
            !Read32(table + 4 + 4 * quint64(NameHash(name) % buckets), record))
            return true;
        // A chain longer than the file has records is a damaged one.
        for (quint64 steps = 0; record != kNoRecord; ++steps) {
            quint32 nameAt = 0;
            QByteArray listed;
            if (steps > m_size / kRecordSize || !Read32(record + quint64(kRecordNameAt), nameAt) ||
                !ReadName(nameAt, listed))
                return true;
            if (listed == name)
                return true;
            if (!Read32(record, record))
                return true;
        }
        return false;
    }

private:
    quint16 Read16(quint64 at) const
    {
        return at + 2 <= m_size ? quint16(m_data[at] << 8 | m_data[at + 1]) : 0;
    }

    bool Read32(quint64 at, quint32& value) const
    {
        if (at + 4 > m_size)
            return false;
        value = quint32(m_data[at]) << 24 | quint32(m_data[at + 1]) << 16 | quint32(m_data[at + 2]) << 8 |
                quint32(m_data[at + 3]);
        return true;
    }

    bool ReadName(quint64 at, QByteArray& name) const
    {
        for (quint64 end = at; end < m_size; ++end)
            if (m_data[end] == 0) {
                name = QByteArray(reinterpret_cast<const char*>(m_data + at), qsizetype(end - at));
                return true;
            }
        return false;
    }

    QFile m_file;
    const uchar* m_data = nullptr;
    quint64 m_size = 0;
    bool m_valid = false;
};

// The themes Qt would search for the current theme settings, with their
// caches; unsure where a theme has no description or a folder no valid cache.
class ThemeChain {
public:
    ThemeChain(const QString& theme, const QString& fallback, const QStringList& searchPaths)
        : m_theme(theme), m_fallback(fallback), m_searchPaths(searchPaths)
    {
        if (theme.isEmpty()) {
            m_sure = false;
            return;
        }
        QSet<QString> visited;
        Visit(theme, visited);
        if (m_sure && !fallback.isEmpty())
            Visit(fallback, visited);
    }

    bool Matches(const QString& theme, const QString& fallback, const QStringList& searchPaths) const
    {
        return theme == m_theme && fallback == m_fallback && searchPaths == m_searchPaths;
    }

    bool MayHave(const QStringList& names) const
    {
        if (!m_sure)
            return true;
        for (const QString& name : names) {
            const QByteArray utf8 = name.toUtf8();
            for (const auto& cache : m_caches)
                if (cache->Lists(utf8))
                    return true;
        }
        return false;
    }

private:
    void Visit(const QString& theme, QSet<QString>& visited)
    {
        if (!m_sure || visited.contains(theme))
            return;
        visited.insert(theme);
        QString description;
        for (const QString& path : m_searchPaths) {
            const QString dir = QDir(path).path() + u'/' + theme;
            if (!QFileInfo(dir).isDir())
                continue;
            auto cache = std::make_unique<IconCache>(dir);
            if (!cache->IsValid()) {
                m_sure = false;
                return;
            }
            m_caches.push_back(std::move(cache));
            if (description.isEmpty() && QFileInfo::exists(dir + u'/' + QLatin1String(kDescriptionFile)))
                description = dir + u'/' + QLatin1String(kDescriptionFile);
        }
        bool read = false;
        QStringList parents = description.isEmpty() ? QStringList() : InheritedThemes(description, read);
        if (!read) {
            m_sure = false;
            return;
        }
        if (parents.isEmpty() && !m_fallback.isEmpty())
            parents << m_fallback;
        if (!parents.contains(QLatin1String(kLastResortTheme)))
            parents << QLatin1String(kLastResortTheme);
        for (const QString& parent : parents)
            Visit(parent, visited);
    }

    // The themes a description names as inherited: only its first section's
    // key is read, not the folders' sections after it.
    static QStringList InheritedThemes(const QString& description, bool& read)
    {
        QFile file(description);
        read = file.open(QIODevice::ReadOnly | QIODevice::Text);
        if (!read)
            return {};
        bool inSection = false;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            if (line.startsWith('[')) {
                if (inSection)
                    break;
                inSection = line == kDescriptionSection;
                continue;
            }
            const qsizetype equals = line.indexOf('=');
            if (!inSection || equals < 0 || line.left(equals).trimmed() != kInheritsKey)
                continue;
            QStringList parents;
            for (const QByteArray& part : line.mid(equals + 1).split(','))
                if (const QString parent = QString::fromUtf8(part.trimmed()); !parent.isEmpty())
                    parents << parent;
            return parents;
        }
        return {};
    }

    QString m_theme, m_fallback;
    QStringList m_searchPaths;
    std::vector<std::unique_ptr<IconCache>> m_caches;
    bool m_sure = true;
};

bool FallbackFolderHas(const QStringList& names)
{
    for (const QString& path : QIcon::fallbackSearchPaths())
        for (const QString& name : names)
            for (const char* suffix : kFallbackSuffixes)
                if (QFileInfo::exists(path + u'/' + name + QLatin1String(suffix)))
                    return true;
    return false;
}

} // namespace

bool IconThemeMayHave(const QString& name)
{
    // The caches are read once for the theme settings in force; a change of
    // theme or of its folders reads them again.
    static std::unique_ptr<ThemeChain> chain;
    const QString theme = QIcon::themeName(), fallback = QIcon::fallbackThemeName();
    const QStringList searchPaths = QIcon::themeSearchPaths();
    if (!chain || !chain->Matches(theme, fallback, searchPaths))
        chain = std::make_unique<ThemeChain>(theme, fallback, searchPaths);
    const QStringList names = NamesTried(name);
    return chain->MayHave(names) || FallbackFolderHas(names);
}

} // namespace vlm
