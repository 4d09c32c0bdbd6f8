// The file-backed registry.
//
// File format (one per hive, text, written by this code only):
//
//   ; VLM registry hive HKEY_CURRENT_USER
//   [Software\KAV\VLMFBD\Recent File List]
//   "File1"=sz:"/home/user/a.vfb"
//   "Count"=dword:0000002a
//   @=hex(3):01,02,ff
//
// Key lines hold the key's path with '%' escapes (%25, %5D and control
// bytes); value names and texts are quoted with '\' escapes (\\, \", \xHH for
// control bytes). "sz" holds a REG_SZ whose data end with its single
// terminator; "dword" a 4-byte REG_DWORD; anything else is "hex(type)" with
// every byte. Bytes from 0x80 up are written as they are (GB18030 text).
#include "platform/core/registry.h"

#include "platform/core/hexdigit.h"
#include "platform/core/paths.h"
#include "platform/core/settingsdir.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <cstdint>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// ---- Data ----------------------------------------------------------------------

struct Value {
    std::string name;
    DWORD type = REG_NONE;
    std::string data;
    bool operator==(const Value&) const = default;
};

char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string Lower(std::string s)
{
    for (char& c : s)
        c = LowerChar(c);
    return s;
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerChar(x) == LowerChar(y); });
}

// A key's values in the order they were first set, found by name through an
// index: a key may hold thousands of values, and the file is read value by
// value. The index is an open-addressed table of positions in the value list,
// hashed on the name without case; it makes no allocation per value.
class Key {
public:
    std::string path; // as first created, '\' between names

    const std::vector<Value>& Values() const { return m_values; }
    const Value* Find(const std::string& name) const
    {
        if (m_slots.empty())
            return nullptr;
        const std::uint32_t at = m_slots[SlotOf(name)];
        return at == kEmpty ? nullptr : &m_values[at - 1];
    }
    // Sets the value of v's name (its first spelling stays), or adds it last.
    void Put(Value v)
    {
        if (!m_slots.empty()) {
            const std::uint32_t at = m_slots[SlotOf(v.name)];
            if (at != kEmpty) {
                Value& old = m_values[at - 1];
                old.type = v.type;
                old.data = std::move(v.data);
                return;
            }
        }
        m_values.push_back(std::move(v));
        if ((m_values.size() + 1) * 2 > m_slots.size())
            Rehash(m_values.size() + 1);
        else
            m_slots[SlotOf(m_values.back().name)] = std::uint32_t(m_values.size());
    }
    bool Erase(const std::string& name)
    {
        const Value* v = Find(name);
        if (!v)
            return false;
        m_values.erase(m_values.begin() + (v - m_values.data()));
        Rehash(m_values.size());
        return true;
    }
    // Makes room for `more` values, so that a key read from a file grows once.
    void Reserve(std::size_t more)
    {
        m_values.reserve(m_values.size() + more);
        if ((m_values.size() + more) * 2 > m_slots.size())
            Rehash(m_values.size() + more);
    }
    bool operator==(const Key& o) const { return path == o.path && m_values == o.m_values; }

private:
    static constexpr std::uint32_t kEmpty = 0; // a slot holds a position + 1
    static constexpr std::size_t kFirstSlots = 8;

    static std::size_t HashNoCase(const std::string& name)
    {
        std::size_t h = 14695981039346656037ull; // FNV-1a
        for (char c : name)
            h = (h ^ (unsigned char)LowerChar(c)) * 1099511628211ull;
        return h;
    }
    // The slot that holds `name`, or the empty slot where it would go.
    std::size_t SlotOf(const std::string& name) const
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = HashNoCase(name) & mask;; i = (i + 1) & mask) {
            const std::uint32_t at = m_slots[i];
            if (at == kEmpty || EqualNoCase(m_values[at - 1].name, name))
                return i;
        }
    }
    // A table for `count` values at most half full, filled from the list.
    void Rehash(std::size_t count)
    {
        std::size_t size = kFirstSlots;
        while (size < count * 2)
            size *= 2;
        m_slots.assign(size, kEmpty);
        for (std::size_t i = 0; i < m_values.size(); ++i)
            m_slots[SlotOf(m_values[i].name)] = std::uint32_t(i + 1);
    }

    std::vector<Value> m_values;
    std::vector<std::uint32_t> m_slots; // empty, or a power of two in size
};

struct Hive {
    std::map<std::string, Key> keys; // by lower-case path; the root "" always exists
    bool damaged = false;
    bool unread = false; // damaged, and not read: too large, or not a regular file
};


// Joins names with '\', dropping empty ones ("a\\b\" is "a\b").
std::string JoinKey(const std::string& base, const char* sub)
{
    std::string out = base;
    std::string name;
    auto flush = [&] {
        if (!name.empty()) {
            if (!out.empty())
                out += '\\';
            out += name;
            name.clear();
        }
    };
    for (const char* p = sub ? sub : ""; *p; ++p) {
        if (*p == '\\')
            flush();
        else
            name += *p;
    }
    flush();
    return out;
}

std::string Parent(const std::string& path)
{
    auto pos = path.rfind('\\');
    return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

void EnsureKey(Hive& h, const std::string& path)
{
    if (h.keys.count(Lower(path)))
        return;
    if (!path.empty())
        EnsureKey(h, Parent(path));
    h.keys[Lower(path)].path = path;
}

std::vector<std::string> SubkeyNames(const Hive& h, const std::string& path)
{
    std::vector<std::string> names;
    std::string prefix = path.empty() ? std::string() : Lower(path) + "\\";
    for (auto it = h.keys.lower_bound(prefix); it != h.keys.end(); ++it) {
        const std::string& k = it->first;
        if (k.compare(0, prefix.size(), prefix) != 0)
            break;
        if (k.size() == prefix.size())
            continue;
        if (k.find('\\', prefix.size()) == std::string::npos)
            names.push_back(it->second.path.substr(it->second.path.size() - (k.size() - prefix.size())));
    }
    return names;
}

// ---- Text form -------------------------------------------------------------------

const char* kHex = "0123456789abcdef";

std::string QuoteText(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string EscapeKey(const std::string& s)
{
    std::string out;
    for (unsigned char c : s) {
        if (c == '%' || c == ']' || c < 0x20 || c == 0x7F) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

bool UnescapeKey(std::string_view s, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        int hi = i + 1 < s.size() ? HexDigitValue(s[i + 1]) : -1;
        int lo = i + 2 < s.size() ? HexDigitValue(s[i + 2]) : -1;
        if (hi < 0 || lo < 0)
            return false;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Reads a quoted text at s[pos]; pos ends after the closing quote. The runs
// between escapes are copied whole: a settings file may hold thousands of
// texts, and each start reads them all.
bool ReadQuoted(std::string_view s, std::size_t& pos, std::string& out)
{
    out.clear();
    if (pos >= s.size() || s[pos] != '"')
        return false;
    const char* const end = s.data() + s.size();
    const char* p = s.data() + pos + 1;
    auto find = [](const char* from, char c, const char* limit) {
        const void* at = std::memchr(from, c, std::size_t(limit - from));
        return at ? static_cast<const char*>(at) : limit;
    };
    const char* quote = find(p, '"', end); // the next quote; found again only once passed
    for (;;) {
        const char* run = p;
        if (quote < p)
            quote = find(p, '"', end);
        p = find(p, '\\', quote);
        out.append(run, std::size_t(p - run));
        if (p == end)
            return false;
        if (*p == '"') {
            pos = std::size_t(p + 1 - s.data());
            return true;
        }
        if (++p == end)
            return false;
        if (*p == 'x') {
            int hi = p + 1 < end ? HexDigitValue(p[1]) : -1;
            int lo = p + 2 < end ? HexDigitValue(p[2]) : -1;
            if (hi < 0 || lo < 0)
                return false;
            out += char(hi * 16 + lo);
            p += 3;
        } else {
            out += *p++;
        }
    }
}

std::string FormatValue(const Value& v)
{
    std::string line = v.name.empty() ? std::string("@") : QuoteText(v.name);
    line += '=';
    const std::string& d = v.data;
    if (v.type == REG_SZ && !d.empty() && d.back() == '\0' && d.find('\0') == d.size() - 1) {
        line += "sz:" + QuoteText(d.substr(0, d.size() - 1));
    } else if (v.type == REG_DWORD && d.size() == 4) {
        DWORD x = DWORD((unsigned char)d[0]) | DWORD((unsigned char)d[1]) << 8 | DWORD((unsigned char)d[2]) << 16 |
                  DWORD((unsigned char)d[3]) << 24;
        char buf[16];
        std::snprintf(buf, sizeof buf, "dword:%08x", unsigned(x));
        line += buf;
    } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "hex(%u):", unsigned(v.type));
        line += buf;
        for (std::size_t i = 0; i < d.size(); ++i) {
            if (i)
                line += ',';
            line += kHex[(unsigned char)d[i] >> 4];
            line += kHex[(unsigned char)d[i] & 15];
        }
    }
    return line;
}

bool ParseValue(std::string_view line, Value& v)
{
    std::size_t pos = 0;
    if (line[0] == '@') {
        v.name.clear();
        pos = 1;
    } else if (!ReadQuoted(line, pos, v.name)) {
        return false;
    }
    if (pos >= line.size() || line[pos] != '=')
        return false;
    const std::string_view rest = line.substr(pos + 1);
    if (rest.compare(0, 3, "sz:") == 0) {
        std::size_t p = 3;
        v.data.reserve(rest.size()); // the text and its terminator fit, escapes only shrink it
        if (!ReadQuoted(rest, p, v.data) || p != rest.size())
            return false;
        v.type = REG_SZ;
        v.data += '\0';
        return true;
    }
    if (rest.compare(0, 6, "dword:") == 0) {
        const std::string_view digits = rest.substr(6);
        if (digits.size() != 8)
            return false;
        DWORD x = 0;
        for (char c : digits) {
            int h = HexDigitValue(c);
            if (h < 0)
                return false;
            x = x * 16 + DWORD(h);
        }
        v.type = REG_DWORD;
        v.data.assign(4, '\0');
        for (int i = 0; i < 4; ++i)
            v.data[i] = char((x >> (8 * i)) & 0xFF);
        return true;
    }
    if (rest.compare(0, 4, "hex(") == 0) {
        std::size_t close = rest.find("):");
        if (close == std::string::npos || close == 4)
            return false;
        const std::string typeDigits(rest.substr(4, close - 4));
        char* end = nullptr;
        unsigned long type = std::strtoul(typeDigits.c_str(), &end, 10);
        if (end != typeDigits.c_str() + typeDigits.size() || type > 0xFFFFFFFFul)
            return false;
        v.type = DWORD(type);
        v.data.clear();
        const std::string_view bytes = rest.substr(close + 2);
        v.data.reserve(bytes.size() / 3 + 1);
        for (std::size_t i = 0; i < bytes.size();) {
            int hi = HexDigitValue(bytes[i]);
            int lo = i + 1 < bytes.size() ? HexDigitValue(bytes[i + 1]) : -1;
            if (hi < 0 || lo < 0)
                return false;
            v.data += char(hi * 16 + lo);
            i += 2;
            if (i < bytes.size()) {
                if (bytes[i] != ',')
                    return false;
                ++i;
            }
        }
        return true;
    }
    return false;
}

// The value lines from `from` up to the next key line or the end: at most the
// number of values the key gets there.
std::size_t ValueLinesBeforeNextKey(std::string_view text, std::size_t from)
{
    std::size_t lines = 0;
    while (from < text.size() && text[from] != '[') {
        if (text[from] == '"' || text[from] == '@')
            ++lines;
        const std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos)
            break;
        from = end + 1;
    }
    return lines;
}

Hive ParseHive(std::string_view text)
{
    Hive h;
    h.keys[""].path = "";
    Key* current = &h.keys[""]; // values before any key line belong to the root
    std::size_t start = 0;
    std::string path;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            if (line.back() != ']' || !UnescapeKey(line.substr(1, line.size() - 2), path)) {
                h.damaged = true;
                current = nullptr;
                continue;
            }
            const std::string joined = JoinKey("", path.c_str());
            EnsureKey(h, joined);
            current = &h.keys[Lower(joined)];
            current->Reserve(ValueLinesBeforeNextKey(text, start));
            continue;
        }
        Value v;
        if (!current || !ParseValue(line, v)) {
            h.damaged = true;
            continue;
        }
        current->Put(std::move(v));
    }
    return h;
}

std::string FormatHive(const Hive& h, const char* hiveName)
{
    std::string out = std::string("; VLM registry hive ") + hiveName + "\n";
    for (const auto& [lower, key] : h.keys) {
        if (lower.empty() && key.Values().empty())
            continue;
        out += "\n[" + EscapeKey(key.path) + "]\n";
        for (const Value& v : key.Values())
            out += FormatValue(v) + "\n";
    }
    return out;
}

// ---- Hive files ------------------------------------------------------------------

const char* const kHiveNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};
constexpr int kHiveCount = 3;
constexpr int kMachine = 2;
// The largest hive file that is read. The programs write a few kilobytes (the
// recent-file lists, the settings of their windows and links); a file larger
// than this is not theirs, or is damaged, and reading it whole would hold up
// every start.
constexpr off_t kHiveFileMax = off_t(1) << 20;

int HiveOf(HKEY root)
{
    auto v = reinterpret_cast<std::uintptr_t>(root);
    return v >= 0x80000000u && v <= 0x80000002u ? int(v - 0x80000000u) : -1;
}

std::string RegistryDir() { return vlm::SettingsDirOsPath(); }

std::string HiveFile(int hive) { return RegistryDir() + "/" + kHiveNames[hive] + ".ini"; }

// The lock that orders the programs' changes to one hive: each change reads
// the hive, changes it and saves it under the lock. A read takes no lock (and
// makes no folder): a hive is only ever replaced by renaming a complete new
// file over it, so a reader sees the file before a change or after it, whole.
// The programs read the registry often while they start; each lock would cost
// a round of folder and lock-file calls.
class HiveLock {
public:
    HiveLock(int hive, bool change)
    {
        if (!change || !vlm::MakeSettingsDir())
            return;
        std::string path = RegistryDir() + "/" + kHiveNames[hive] + ".lock";
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd >= 0) {
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~HiveLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;

private:
    int m_fd = -1;
};

struct OpenKey {
    int hive = -1;
    std::string path; // as the caller spelled it
    REGSAM access = 0;
    bool serialComm = false;                // the device list
    std::vector<std::string> ports;         // its snapshot, taken when opened
};

// The hive as last read from its file or saved to it, with what tells
// whether the file still holds it.
struct LoadedHive {
    Hive hive;
    // The file it came from, kept open: while it is open its inode number is
    // not given to another file, so a file with the same device, inode, size
    // and times is this one, unless it was written in place within one tick
    // of the file system's clock.
    int fd = -1;
    struct stat stamp {};
    std::string text;            // the file's bytes
    struct timespec checked {};  // when the file was last seen to hold `text`

    void Forget()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        text.clear();
    }
};

struct Registry {
    std::mutex m;
    LoadedHive loaded[kHiveCount];
    std::map<std::uintptr_t, OpenKey> open;
    std::uintptr_t next = 0x1000;
    std::uint64_t fileReads = 0; // hive files read and parsed
};

Registry& R()
{
    static Registry* r = new Registry;
    return *r;
}

// Reads an open file from its start, a chunk at a time, straight into `out`.
constexpr std::size_t kReadChunk = 65536;

bool ReadFromStart(int fd, std::string& out)
{
    out.clear();
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= kHiveFileMax)
        out.reserve(std::size_t(st.st_size) + kReadChunk);
    for (std::size_t at = 0;;) {
        out.resize(at + kReadChunk);
        ssize_t n = ::pread(fd, out.data() + at, kReadChunk, off_t(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            out.resize(at);
            return n == 0;
        }
        at += std::size_t(n);
    }
}

bool ReadWholeFile(const std::string& path, std::string& out, struct stat& st)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool ok = ::fstat(fd, &st) == 0 && ReadFromStart(fd, out);
    ::close(fd);
    return ok;
}

// How far a file's times may lag the clock: the kernel stamps them from a
// clock that moves once a tick (at most 10 ms). (File systems that round
// times to seconds, as FAT does, may hide an edit made in place within that
// second, with the size unchanged, until the next change.)
constexpr long long kFileClockTickNs = 20'000'000LL;

long long Ns(const struct timespec& t) { return (long long)t.tv_sec * 1'000'000'000LL + t.tv_nsec; }

struct timespec Now()
{
    struct timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return t;
}

bool SameStamp(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           Ns(a.st_mtim) == Ns(b.st_mtim) && Ns(a.st_ctim) == Ns(b.st_ctim);
}

// Whether the loaded hive is still what its file holds. A file replaced by a
// rename (as every save does) has another inode; one written in place has new
// times, unless the writing fell in the tick of the file's last change: while
// that tick is not long past the last look at the file, its bytes are
// compared.
bool StillHolds(LoadedHive& l, const struct stat& now)
{
    if (l.fd < 0 || !SameStamp(l.stamp, now))
        return false;
    if (Ns(now.st_ctim) + kFileClockTickNs < Ns(l.checked))
        return true;
    const struct timespec at = Now();
    std::string text;
    if (!ReadFromStart(l.fd, text) || text != l.text)
        return false;
    l.checked = at;
    return true;
}

// Caller holds R().m (and the hive's lock for a change). The file is read and
// parsed again only when it is no longer the one last read or saved.
Hive& LoadHive(int hive)
{
    LoadedHive& l = R().loaded[hive];
    std::string file = HiveFile(hive);
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) {
        l.Forget();
        l.hive = Hive();
        l.hive.keys[""].path = "";
        return l.hive; // no file yet: an empty hive
    }
    if (StillHolds(l, st))
        return l.hive;
    l.Forget();
    l.hive = Hive();
    l.hive.keys[""].path = "";
    if (!S_ISREG(st.st_mode) || st.st_size > kHiveFileMax) {
        // Damaged: read as empty (every value its default) and set aside
        // before it is rewritten.
        l.hive.damaged = l.hive.unread = true;
        return l.hive;
    }
    const struct timespec at = Now();
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    std::string text;
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kHiveFileMax ||
        !ReadFromStart(fd, text)) {
        if (fd >= 0)
            ::close(fd);
        l.hive.damaged = true; // unreadable: keep whatever is there before it is rewritten
        return l.hive;
    }
    l.hive = ParseHive(text);
    ++R().fileReads;
    l.fd = fd;
    l.stamp = st;
    l.text = std::move(text);
    l.checked = at;
    return l.hive;
}

bool WriteAll(int fd, const std::string& s)
{
    std::size_t done = 0;
    while (done < s.size()) {
        ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

// Caller holds R().m and the hive's exclusive lock. Writes the hive through a
// temporary file; the old file stays whole until the rename. The hive saved
// is then the one loaded.
bool SaveHive(int hive, Hive& h)
{
    std::string dir = RegistryDir();
    if (!vlm::MakeSettingsDir())
        return false;
    std::string file = HiveFile(hive);
    if (h.damaged && h.unread) {
        // Set aside whole, without reading it.
        if (::rename(file.c_str(), (file + ".damaged").c_str()) != 0 && errno != ENOENT)
            return false;
        h.damaged = h.unread = false;
    }
    if (h.damaged) {
        // Keep what could not be read before it is replaced.
        std::string old;
        struct stat st;
        if (ReadWholeFile(file, old, st)) {
            // Through a file of its own, renamed over whatever the old copy
            // is: opening a pipe left in its place would wait for a reader.
            std::string keep = file + ".damaged.XXXXXX";
            int kfd = ::mkstemp(keep.data());
            if (kfd >= 0) {
                bool ok = WriteAll(kfd, old) && ::fsync(kfd) == 0;
                ok = ::close(kfd) == 0 && ok && ::rename(keep.c_str(), (file + ".damaged").c_str()) == 0;
                if (!ok) {
                    ::unlink(keep.c_str());
                    return false;
                }
            }
        }
        h.damaged = false;
    }
    std::string tmpl = file + ".XXXXXX";
    const struct timespec at = Now();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return false;
    std::string text = FormatHive(h, kHiveNames[hive]);
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int kept = ok ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    ok = ::close(fd) == 0 && ok && kept >= 0;
    if (!ok || ::rename(tmpl.c_str(), file.c_str()) != 0) {
        if (kept >= 0)
            ::close(kept);
        ::unlink(tmpl.c_str());
        return false;
    }
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    LoadedHive& l = R().loaded[hive];
    l.Forget();
    l.hive = std::move(h);
    if (::fstat(kept, &l.stamp) == 0) {
        l.fd = kept;
        l.text = std::move(text);
        l.checked = at;
    } else {
        ::close(kept);
    }
    return true;
}

// ---- Serial devices ------------------------------------------------------------

bool ReadSmallFile(const std::string& path, std::string& out)
{
    struct stat st;
    return ReadWholeFile(path, out, st);
}

// Whether /dev/ttyS<n> has a UART behind it. The kernel creates these nodes
// whether or not the hardware exists; sysfs tells the detected UART type
// (0 = none) without opening the device (which needs the dialout group and
// may toggle modem lines). Where sysfs lacks the attribute, TIOCGSERIAL says
// the same; a device we may not open is listed, so the user sees it and the
// open reports why it failed.
bool IsRealUart(const std::string& name)
{
    std::string type;
    if (ReadSmallFile("/sys/class/tty/" + name + "/type", type))
        return std::atoi(type.c_str()) != 0;
    int fd = ::open(("/dev/" + name).c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES || errno == EPERM;
    struct serial_struct ss {};
    bool real = ::ioctl(fd, TIOCGSERIAL, &ss) == 0 && ss.type != PORT_UNKNOWN;
    ::close(fd);
    return real;
}

std::vector<std::string> DevicesWithPrefix(const char* prefix)
{
    std::vector<std::pair<long, std::string>> found;
    DIR* d = ::opendir("/dev");
    if (!d)
        return {};
    std::size_t plen = std::strlen(prefix);
    while (struct dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name.size() <= plen || name.compare(0, plen, prefix) != 0)
            continue;
        const char* digits = name.c_str() + plen;
        char* end = nullptr;
        long n = std::strtol(digits, &end, 10);
        if (*end != '\0' || !std::isdigit((unsigned char)*digits))
            continue;
        found.emplace_back(n, name);
    }
    ::closedir(d);
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& f : found)
        names.push_back(f.second);
    return names;
}

} // namespace

namespace vlm {

std::string RegistryHiveFile(HKEY root)
{
    int hive = HiveOf(root);
    return hive < 0 ? std::string() : HiveFile(hive);
}

std::uint64_t RegistryFileReads()
{
    std::lock_guard<std::mutex> lk(R().m);
    return R().fileReads;
}

std::vector<std::string> SerialDevicePaths()
{
    std::vector<std::string> ports;
    auto add = [&](const std::string& p) {
        if (!p.empty() && std::find(ports.begin(), ports.end(), p) == ports.end())
            ports.push_back(p);
    };
    for (const std::string& n : DevicesWithPrefix("ttyS"))
        if (IsRealUart(n))
            add("/dev/" + n);
    for (const char* prefix : {"ttyUSB", "ttyACM"})
        for (const std::string& n : DevicesWithPrefix(prefix))
            add("/dev/" + n);
    if (const char* extra = std::getenv("VLM_EXTRA_PORTS")) {
        std::string list = extra;
        std::size_t start = 0;
        while (start <= list.size()) {
            std::size_t end = list.find(':', start);
            if (end == std::string::npos)
                end = list.size();
            add(list.substr(start, end - start));
            start = end + 1;
        }
    }
    return ports;
}

} // namespace vlm

// ---- The calls ---------------------------------------------------------------------

namespace {

enum class Virtual { None, Hardware, DeviceMap, SerialComm, Missing };

// The machine hive's "Hardware" branch is made up from the machine, not stored.
Virtual VirtualKind(int hive, const std::string& path)
{
    if (hive != kMachine)
        return Virtual::None;
    std::string l = Lower(path);
    if (l == "hardware")
        return Virtual::Hardware;
    if (l == "hardware\\devicemap")
        return Virtual::DeviceMap;
    if (l == "hardware\\devicemap\\serialcomm")
        return Virtual::SerialComm;
    if (l.compare(0, 9, "hardware\\") == 0)
        return Virtual::Missing;
    return Virtual::None;
}

// Resolves a handle; caller holds R().m.
const OpenKey* Handle(HKEY key, OpenKey& scratch)
{
    int hive = HiveOf(key);
    if (hive >= 0) {
        scratch = OpenKey();
        scratch.hive = hive;
        scratch.access = KEY_ALL_ACCESS;
        return &scratch;
    }
    auto it = R().open.find(reinterpret_cast<std::uintptr_t>(key));
    return it == R().open.end() ? nullptr : &it->second;
}

HKEY NewHandle(OpenKey k)
{
    std::uintptr_t id = R().next;
    R().next += 8;
    R().open[id] = std::move(k);
    return reinterpret_cast<HKEY>(id);
}

LONG OpenOrCreate(HKEY key, LPCTSTR subKey, REGSAM access, bool create, PHKEY result, LPDWORD disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::lock_guard<std::mutex> lk(R().m);
    OpenKey scratch;
    const OpenKey* base = Handle(key, scratch);
    if (!base)
        return ERROR_INVALID_HANDLE;
    if (base->serialComm && subKey && *subKey)
        return create ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
    OpenKey k;
    k.hive = base->hive;
    k.path = JoinKey(base->path, subKey);
    k.access = access;
    Virtual v = VirtualKind(k.hive, k.path);
    if (v == Virtual::Missing)
        return create ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
    if (v != Virtual::None) {
        k.serialComm = v == Virtual::SerialComm;
        if (k.serialComm)
            k.ports = vlm::SerialDevicePaths();
        if (disposition)
            *disposition = REG_OPENED_EXISTING_KEY;
        *result = NewHandle(std::move(k));
        return ERROR_SUCCESS;
    }
    HiveLock lock(k.hive, create);
    Hive& h = LoadHive(k.hive);
    bool exists = h.keys.count(Lower(k.path)) != 0;
    if (!exists && !create)
        return ERROR_FILE_NOT_FOUND;
    if (!exists) {
        Hive changed = h;
        EnsureKey(changed, k.path);
        if (!SaveHive(k.hive, changed))
            return ERROR_CANTWRITE;
    }
    if (disposition)
        *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = NewHandle(std::move(k));
    return ERROR_SUCCESS;
}

// Runs `fn` on the key's stored data; when it succeeds and has changed
// anything, the hive is saved. A write that leaves every key as it was (the
// same value set again) leaves the file alone: saving it would cost a
// synchronised rewrite for nothing. Caller holds R().m.
template <typename Fn>
LONG WithKey(const OpenKey& k, bool write, Fn fn)
{
    HiveLock lock(k.hive, write);
    Hive& cached = LoadHive(k.hive);
    if (!cached.keys.count(Lower(k.path)))
        return ERROR_KEY_DELETED;
    if (!write)
        return fn(cached, cached.keys[Lower(k.path)]);
    Hive h = cached;
    LONG r = fn(h, h.keys[Lower(k.path)]);
    const bool unchanged = !h.damaged && h.keys == cached.keys;
    if (r == ERROR_SUCCESS && !unchanged && !SaveHive(k.hive, h))
        return ERROR_CANTWRITE;
    return r;
}

// The values a key shows: the device list, or what is stored.
std::vector<Value> VirtualValues(const OpenKey& k)
{
    std::vector<Value> values;
    for (const std::string& p : k.ports)
        values.push_back(Value{p, REG_SZ, p + '\0'});
    return values;
}

std::vector<std::string> VirtualSubkeys(int hive, const std::string& path)
{
    switch (VirtualKind(hive, path)) {
    case Virtual::Hardware: return {"DEVICEMAP"};
    case Virtual::DeviceMap: return {"SERIALCOMM"};
    default: return {};
    }
}

bool IsVirtual(const OpenKey& k) { return VirtualKind(k.hive, k.path) != Virtual::None; }

// What a query hands out: a REG_SZ stored without its terminator gets one.
std::string Readable(const Value& v)
{
    if ((v.type == REG_SZ || v.type == REG_EXPAND_SZ) && (v.data.empty() || v.data.back() != '\0'))
        return v.data + '\0';
    return v.data;
}

LONG CopyData(const std::string& bytes, LPBYTE data, LPDWORD size)
{
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    if (!size)
        return ERROR_SUCCESS;
    DWORD need = DWORD(bytes.size());
    if (!data) {
        *size = need;
        return ERROR_SUCCESS;
    }
    if (*size < need) {
        *size = need;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    *size = need;
    return ERROR_SUCCESS;
}

LONG CopyName(const std::string& name, LPTSTR buf, LPDWORD size)
{
    if (!buf || !size)
        return ERROR_INVALID_PARAMETER;
    if (*size < name.size() + 1)
        return ERROR_MORE_DATA;
    std::memcpy(buf, name.c_str(), name.size() + 1);
    *size = DWORD(name.size());
    return ERROR_SUCCESS;
}

} // namespace

LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD, REGSAM access, PHKEY result)
{
    return OpenOrCreate(key, subKey, access, false, result, nullptr);
}

LONG RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD, LPTSTR, DWORD, REGSAM access, LPSECURITY_ATTRIBUTES,
                    PHKEY result, LPDWORD disposition)
{
    return OpenOrCreate(key, subKey, access, true, result, disposition);
}

LONG RegCreateKey(HKEY key, LPCTSTR subKey, PHKEY result)
{
    return OpenOrCreate(key, subKey, KEY_ALL_ACCESS, true, result, nullptr);
}

LONG RegCloseKey(HKEY key)
{
    if (HiveOf(key) >= 0)
        return ERROR_SUCCESS;
    std::lock_guard<std::mutex> lk(R().m);
    return R().open.erase(reinterpret_cast<std::uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegSetValueEx(HKEY key, LPCTSTR name, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    if (!data && size)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lk(R().m);
    OpenKey scratch;
    const OpenKey* k = Handle(key, scratch);
    if (!k)
        return ERROR_INVALID_HANDLE;
    if (!(k->access & KEY_SET_VALUE) || IsVirtual(*k))
        return ERROR_ACCESS_DENIED;
    std::string valueName = name ? name : "";
    std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
    return WithKey(*k, true, [&](Hive&, Key& stored) {
        stored.Put(Value{valueName, type, bytes});
        return ERROR_SUCCESS;
    });
}

LONG RegQueryValueEx(HKEY key, LPCTSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size)
{
    std::lock_guard<std::mutex> lk(R().m);
    OpenKey scratch;
    const OpenKey* k = Handle(key, scratch);
    if (!k)
        return ERROR_INVALID_HANDLE;
    if (!(k->access & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    std::string valueName = name ? name : "";
    if (IsVirtual(*k)) {
        for (const Value& v : VirtualValues(*k))
            if (EqualNoCase(v.name, valueName)) {
                if (type)
                    *type = v.type;
                return CopyData(v.data, data, size);
            }
        return ERROR_FILE_NOT_FOUND;
    }
    return WithKey(*k, false, [&](Hive&, Key& stored) {
        const Value* v = stored.Find(valueName);
        if (!v)
            return ERROR_FILE_NOT_FOUND;
        if (type)
            *type = v->type;
        return CopyData(Readable(*v), data, size);
    });
}

LONG RegSetValue(HKEY key, LPCTSTR subKey, DWORD type, LPCTSTR data, DWORD)
{
    if (type != REG_SZ || !data)
        return ERROR_INVALID_PARAMETER;
    HKEY sub = nullptr;
    LONG r = RegCreateKey(key, subKey, &sub);
    if (r != ERROR_SUCCESS)
        return r;
    r = RegSetValueEx(sub, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data), DWORD(std::strlen(data) + 1));
    RegCloseKey(sub);
    return r;
}

LONG RegQueryValue(HKEY key, LPCTSTR subKey, LPTSTR data, LONG* size)
{
    HKEY sub = nullptr;
    LONG r = RegOpenKeyEx(key, subKey, 0, KEY_QUERY_VALUE, &sub);
    if (r != ERROR_SUCCESS)
        return r;
    DWORD type = 0;
    DWORD cb = size ? DWORD(*size < 0 ? 0 : *size) : 0;
    r = RegQueryValueEx(sub, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(data), size ? &cb : nullptr);
    RegCloseKey(sub);
    if (r == ERROR_FILE_NOT_FOUND) {
        // A key without a default value reads as an empty text.
        cb = 1;
        r = (data && size && *size >= 1) ? (data[0] = '\0', ERROR_SUCCESS) : (data ? ERROR_MORE_DATA : ERROR_SUCCESS);
    } else if (r == ERROR_SUCCESS && type != REG_SZ && type != REG_EXPAND_SZ) {
        r = ERROR_FILE_NOT_FOUND;
    }
    if (size)
        *size = LONG(cb);
    return r;
}

LONG RegEnumValue(HKEY key, DWORD index, LPTSTR name, LPDWORD nameSize, LPDWORD, LPDWORD type, LPBYTE data,
                  LPDWORD dataSize)
{
    std::lock_guard<std::mutex> lk(R().m);
    OpenKey scratch;
    const OpenKey* k = Handle(key, scratch);
    if (!k)
        return ERROR_INVALID_HANDLE;
    if (!(k->access & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    auto emit = [&](const Value& v) {
        LONG r = CopyName(v.name, name, nameSize);
        if (r != ERROR_SUCCESS)
            return r;
        if (type)
            *type = v.type;
        return CopyData(Readable(v), data, dataSize);
    };
    if (IsVirtual(*k)) {
        std::vector<Value> values = VirtualValues(*k);
        return index < values.size() ? emit(values[index]) : ERROR_NO_MORE_ITEMS;
    }
    return WithKey(*k, false, [&](Hive&, Key& stored) {
        return index < stored.Values().size() ? emit(stored.Values()[index]) : ERROR_NO_MORE_ITEMS;
    });
}

namespace {
// Caller holds R().m.
LONG ListSubkeys(const OpenKey& k, std::vector<std::string>& names)
{
    if (IsVirtual(k)) {
        names = VirtualSubkeys(k.hive, k.path);
        return ERROR_SUCCESS;
    }
    return WithKey(k, false, [&](Hive& h, Key&) {
        names = SubkeyNames(h, k.path);
        if (k.hive == kMachine && k.path.empty() &&
            std::none_of(names.begin(), names.end(), [](const std::string& n) { return EqualNoCase(n, "hardware"); }))
            names.push_back("HARDWARE");
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
        return ERROR_SUCCESS;
    });
}
} // namespace

LONG RegEnumKeyEx(HKEY key, DWORD index, LPTSTR name, LPDWORD nameSize, LPDWORD, LPTSTR keyClass,
                  LPDWORD classSize, PFILETIME)
{
    std::lock_guard<std::mutex> lk(R().m);
    OpenKey scratch;
    const OpenKey* k = Handle(key, scratch);
    if (!k)
        return ERROR_INVALID_HANDLE;
    if (!(k->access & KEY_ENUMERATE_SUB_KEYS))
        return ERROR_ACCESS_DENIED;
    std::vector<std::string> names;
    LONG r = ListSubkeys(*k, names);
    if (r != ERROR_SUCCESS)
        return r;
    if (index >= names.size())
        return ERROR_NO_MORE_ITEMS;
    if (keyClass && classSize && *classSize > 0)
        keyClass[0] = '\0';
    if (classSize)
        *classSize = 0;
    return CopyName(names[index], name, nameSize);
}

LONG RegQueryInfoKey(HKEY key, LPTSTR keyClass, LPDWORD classSize, LPDWORD, LPDWORD subKeys, LPDWORD maxSubKeyLen,
                     LPDWORD maxClassLen, LPDWORD values, LPDWORD maxValueNameLen, LPDWORD maxValueLen,
                     LPDWORD securityDescriptor, PFILETIME)
{
    std::lock_guard<std::mutex> lk(R().m);
    OpenKey scratch;
    const OpenKey* k = Handle(key, scratch);
    if (!k)
        return ERROR_INVALID_HANDLE;
    std::vector<std::string> names;
    LONG r = ListSubkeys(*k, names);
    if (r != ERROR_SUCCESS)
        return r;
    std::vector<Value> vals;
    if (IsVirtual(*k)) {
        vals = VirtualValues(*k);
    } else {
        r = WithKey(*k, false, [&](Hive&, Key& stored) {
            vals = stored.Values();
            return ERROR_SUCCESS;
        });
        if (r != ERROR_SUCCESS)
            return r;
    }
    DWORD maxName = 0, maxValName = 0, maxVal = 0;
    for (auto& n : names)
        maxName = std::max<DWORD>(maxName, DWORD(n.size()));
    for (auto& v : vals) {
        maxValName = std::max<DWORD>(maxValName, DWORD(v.name.size()));
        maxVal = std::max<DWORD>(maxVal, DWORD(Readable(v).size()));
    }
    if (keyClass && classSize && *classSize > 0)
        keyClass[0] = '\0';
    if (classSize)
        *classSize = 0;
    if (subKeys)
        *subKeys = DWORD(names.size());
    if (maxSubKeyLen)
        *maxSubKeyLen = maxName;
    if (maxClassLen)
        *maxClassLen = 0;
    if (values)
        *values = DWORD(vals.size());
    if (maxValueNameLen)
        *maxValueNameLen = maxValName;
    if (maxValueLen)
        *maxValueLen = maxVal;
    if (securityDescriptor)
        *securityDescriptor = 0;
    return ERROR_SUCCESS;
}

LONG RegDeleteValue(HKEY key, LPCTSTR name)
{
    std::lock_guard<std::mutex> lk(R().m);
    OpenKey scratch;
    const OpenKey* k = Handle(key, scratch);
    if (!k)
        return ERROR_INVALID_HANDLE;
    if (!(k->access & KEY_SET_VALUE) || IsVirtual(*k))
        return ERROR_ACCESS_DENIED;
    std::string valueName = name ? name : "";
    return WithKey(*k, true, [&](Hive&, Key& stored) {
        return stored.Erase(valueName) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegDeleteKey(HKEY key, LPCTSTR subKey)
{
    std::lock_guard<std::mutex> lk(R().m);
    OpenKey scratch;
    const OpenKey* base = Handle(key, scratch);
    if (!base)
        return ERROR_INVALID_HANDLE;
    std::string path = JoinKey(base->path, subKey);
    if (path.empty() || !subKey || !*subKey)
        return ERROR_ACCESS_DENIED;
    if (VirtualKind(base->hive, path) != Virtual::None)
        return ERROR_ACCESS_DENIED;
    HiveLock lock(base->hive, true);
    Hive& cached = LoadHive(base->hive);
    if (!cached.keys.count(Lower(path)))
        return ERROR_FILE_NOT_FOUND;
    if (!SubkeyNames(cached, path).empty())
        return ERROR_ACCESS_DENIED;
    Hive h = cached;
    h.keys.erase(Lower(path));
    return SaveHive(base->hive, h) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

// ---- Profile ------------------------------------------------------------------------

namespace vlm {

void Profile::Set(const char* registryKey, const char* appName)
{
    m_key = registryKey ? registryKey : "";
    m_app = appName ? appName : "";
}

CString Profile::AppKeyPath() const
{
    std::string path = "Software";
    if (!m_key.IsEmpty())
        path += "\\" + m_key.str();
    path += "\\" + m_app.str();
    return CString(path);
}

namespace {
std::string SectionPath(const Profile& p, LPCTSTR section)
{
    return p.AppKeyPath().str() + "\\" + (section ? section : "");
}

bool ReadProfileValue(const Profile& p, LPCTSTR section, LPCTSTR entry, DWORD& type, std::string& bytes)
{
    if (!section || !entry)
        return false;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, SectionPath(p, section).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    DWORD size = 0;
    bool ok = false;
    // The value may change between the size query and the read; try again then.
    for (int attempt = 0; attempt < 4 && !ok; ++attempt) {
        if (RegQueryValueEx(key, entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        bytes.assign(size, '\0');
        LONG r = RegQueryValueEx(key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(bytes.data()), &size);
        if (r == ERROR_SUCCESS) {
            bytes.resize(size);
            ok = true;
        } else if (r != ERROR_MORE_DATA) {
            break;
        }
    }
    RegCloseKey(key);
    return ok;
}

BOOL WriteProfileValue(const Profile& p, LPCTSTR section, LPCTSTR entry, DWORD type, const void* data, DWORD size)
{
    if (!section || !entry)
        return FALSE;
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, SectionPath(p, section).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                       nullptr) != ERROR_SUCCESS)
        return FALSE;
    LONG r = RegSetValueEx(key, entry, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
    return r == ERROR_SUCCESS;
}
} // namespace

CString Profile::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) const
{
    DWORD type = 0;
    std::string bytes;
    if (ReadProfileValue(*this, section, entry, type, bytes) && (type == REG_SZ || type == REG_EXPAND_SZ)) {
        auto nul = bytes.find('\0');
        return CString(bytes.substr(0, nul));
    }
    return CString(defaultValue ? defaultValue : "");
}

UINT Profile::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) const
{
    DWORD type = 0;
    std::string bytes;
    if (ReadProfileValue(*this, section, entry, type, bytes) && type == REG_DWORD && bytes.size() == 4) {
        return UINT((unsigned char)bytes[0]) | UINT((unsigned char)bytes[1]) << 8 |
               UINT((unsigned char)bytes[2]) << 16 | UINT((unsigned char)bytes[3]) << 24;
    }
    return UINT(defaultValue);
}

BOOL Profile::GetProfileBinary(LPCTSTR section, LPCTSTR entry, std::vector<BYTE>& data) const
{
    DWORD type = 0;
    std::string bytes;
    data.clear();
    if (!ReadProfileValue(*this, section, entry, type, bytes) || type != REG_BINARY)
        return FALSE;
    data.assign(bytes.begin(), bytes.end());
    return TRUE;
}

BOOL Profile::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    if (!section)
        return FALSE;
    if (!entry) {
        LONG r = RegDeleteKey(HKEY_CURRENT_USER, SectionPath(*this, section).c_str());
        return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
    }
    if (!value) {
        HKEY key = nullptr;
        LONG r = RegOpenKeyEx(HKEY_CURRENT_USER, SectionPath(*this, section).c_str(), 0, KEY_SET_VALUE, &key);
        if (r == ERROR_FILE_NOT_FOUND)
            return TRUE;
        if (r != ERROR_SUCCESS)
            return FALSE;
        r = RegDeleteValue(key, entry);
        RegCloseKey(key);
        return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
    }
    return WriteProfileValue(*this, section, entry, REG_SZ, value, DWORD(std::strlen(value) + 1));
}

BOOL Profile::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value)
{
    BYTE bytes[4] = {BYTE(value & 0xFF), BYTE((value >> 8) & 0xFF), BYTE((value >> 16) & 0xFF),
                     BYTE((unsigned(value) >> 24) & 0xFF)};
    return WriteProfileValue(*this, section, entry, REG_DWORD, bytes, 4);
}

BOOL Profile::WriteProfileBinary(LPCTSTR section, LPCTSTR entry, const BYTE* data, UINT size)
{
    return WriteProfileValue(*this, section, entry, REG_BINARY, data, data ? size : 0);
}

// ---- Recent-file list ---------------------------------------------------------------

RecentFileList::RecentFileList(int size, const char* section, const char* entryFormat)
    : m_files(std::size_t(std::clamp(size, 1, 16))), m_section(section ? section : "Recent File List"),
      m_entryFormat(entryFormat ? entryFormat : "File%d")
{
}

int RecentFileList::GetCount() const
{
    return int(std::count_if(m_files.begin(), m_files.end(), [](const CString& s) { return !s.IsEmpty(); }));
}

const CString& RecentFileList::operator[](int index) const
{
    static const CString empty;
    return index >= 0 && index < GetSize() ? m_files[std::size_t(index)] : empty;
}

void RecentFileList::Add(const char* path)
{
    if (!path || !*path)
        return;
    CString p = NormalizePath(path);
    auto it = std::find(m_files.begin(), m_files.end(), p);
    if (it == m_files.end())
        it = m_files.end() - 1; // the oldest falls off
    std::rotate(m_files.begin(), it, it + 1);
    m_files[0] = p;
}

void RecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    m_files.erase(m_files.begin() + index);
    m_files.push_back(CString());
}

namespace {
std::string EntryName(const CString& format, int n)
{
    // The format holds one %d; anything else is not trusted as a printf format.
    std::string f = format.str();
    auto pos = f.find("%d");
    if (pos == std::string::npos)
        return f + std::to_string(n);
    return f.substr(0, pos) + std::to_string(n) + f.substr(pos + 2);
}
} // namespace

void RecentFileList::ReadList(const Profile& profile)
{
    std::vector<CString> loaded;
    for (int i = 0; i < GetSize(); ++i) {
        CString s = profile.GetProfileString(m_section, EntryName(m_entryFormat, i + 1).c_str(), "");
        if (!s.IsEmpty())
            loaded.push_back(s);
    }
    std::fill(m_files.begin(), m_files.end(), CString());
    std::copy(loaded.begin(), loaded.end(), m_files.begin());
}

void RecentFileList::WriteList(Profile& profile) const
{
    for (int i = 0; i < GetSize(); ++i) {
        std::string entry = EntryName(m_entryFormat, i + 1);
        const CString& s = m_files[std::size_t(i)];
        profile.WriteProfileString(m_section, entry.c_str(), s.IsEmpty() ? nullptr : static_cast<const char*>(s));
    }
}

} // namespace vlm
