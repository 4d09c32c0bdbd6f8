/*
 * Loads packed resource libraries, checks them and serves their contents through module handles.
 * The bytes go into a buffer the library owns; the parser then verifies header, checksum and
 * directory order before decoding entries into one table per kind. Dialogs are only checked then
 * and built on first lookup, and pictures stay packed; both view the buffer, so it must live as
 * long as the library. Loaded libraries sit in a process-wide table under one mutex, keyed by
 * address and counted by reference. Text lookups ask the current library first, then the strings
 * the program registered.
 */
#include "platform/core/resourcelib.h"
#include "platform/core/bytecodec.h"

#include "platform/core/cstring.h"
#include "platform/core/winconst.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace vlm {

// Hands out the picture's bytes as a fresh copy, unpacked if need be. An empty string means the
// stream could not be unpacked to exactly the recorded size, or that a stored picture has no
// bytes.
std::string Picture::Data() const
{
    if (packing == Stored)
        return std::string(packed);
    std::string out(size, '\0');
    // uncompress reads `got` as the room in `out` and writes back the length produced. A stream
    // longer than `size` makes the call fail; a shorter one passes it but is caught by the
    // comparison: with size 100 and 80 bytes produced, the result is empty.
    uLongf got = uLongf(size);
    if (size == 0 || uncompress(reinterpret_cast<Bytef*>(out.data()), &got,
                                reinterpret_cast<const Bytef*>(packed.data()), uLong(packed.size())) != Z_OK ||
        got != size)
        return {};
    return out;
}

namespace {

// Bounds-checked little-endian reader over one entry's bytes. After the first
// read past the end every later read fails too and yields zero.
class Reader {
public:
    // Keeps only the pointer, so the bytes must outlive the reader and every view taken from it.
    Reader(const unsigned char* p, std::size_t n) : m_p(p), m_n(n) {}
    bool ok() const { return m_ok; }
    std::size_t left() const { return m_ok ? m_n - m_pos : 0; }
    bool atEnd() const { return m_ok && m_pos == m_n; }

    // Works from the highest byte down, so the bytes 34 12 give 0x12 and then 0x1234. The result
    // has 32 bits, so `bytes` may be at most 4.
    std::uint32_t u(int bytes)
    {
        if (!need(std::size_t(bytes)))
            return 0;
        std::uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | m_p[m_pos + std::size_t(i)];
        m_pos += std::size_t(bytes);
        return v;
    }
    BYTE u8() { return BYTE(u(1)); }
    WORD u16() { return WORD(u(2)); }
    DWORD u32() { return u(4); }
    // The step through int16_t restores the sign: 0xFFFF becomes -1, not 65535.
    int i16() { return int(std::int16_t(u16())); }
    // A text is a 16-bit byte count followed by that many bytes, without a terminator. If the
    // count itself cannot be read it is 0, but need() still refuses because the reader has already
    // failed.
    std::string str()
    {
        std::size_t n = u16();
        if (!need(n))
            return {};
        std::string s(reinterpret_cast<const char*>(m_p + m_pos), n);
        m_pos += n;
        return s;
    }
    // Must consume exactly what str() does, since a dialog is checked with this one and later
    // built with the other; it saves the copy.
    void skipStr()
    {
        std::size_t n = u16();
        if (need(n))
            m_pos += n;
    }
    std::string rest() { return std::string(restView()); }
    // What is left, as a view of the entry's bytes.
    std::string_view restView()
    {
        // left() has to be taken before the position moves to the end. After a failed read it is
        // 0, so the view is empty.
        std::string_view s(reinterpret_cast<const char*>(m_p + m_pos), left());
        m_pos = m_n;
        return s;
    }
    // A count of records of at least `minSize` bytes each must fit what is left.
    bool countFits(std::size_t count, std::size_t minSize)
    {
        // Dividing avoids the overflow that count * minSize could have. With 20 bytes left and
        // records of 8, a count of 2 passes and 3 fails. Callers test this before reserve(), so a
        // damaged count cannot ask for a huge allocation.
        if (m_ok && count <= left() / minSize)
            return true;
        m_ok = false;
        return false;
    }

private:
    bool need(std::size_t n)
    {
        // m_pos never passes m_n, so the subtraction cannot wrap, while m_pos + n could for a
        // large n.
        if (m_ok && n <= m_n - m_pos)
            return true;
        m_ok = false;
        return false;
    }
    const unsigned char* m_p;
    std::size_t m_n;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace

// Decodes a whole packed library; any fault refuses it.
class ResourceParser {
public:
    // Decodes lib.m_bytes; pictures keep views into it.
    static bool Parse(ResourceLibrary& lib, std::string& why)
    {
        // The checks build on each other: the length is tested before any header field is read,
        // and size and checksum before the directory is believed. On false, `why` holds the reason
        // and the library may be partly filled, so the caller must drop it.
        const ResourceLibrary::FileBytes& bytes = lib.m_bytes;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const std::size_t size = bytes.size();
        if (size < resfile::kHeaderSize) {
            why = "file too short for a header";
            return false;
        }
        if (std::memcmp(p, resfile::kMagic, sizeof resfile::kMagic) != 0) {
            why = "not a resource library (bad magic)";
            return false;
        }
        if (Le16(p + 8) != resfile::kVersion || Le16(p + 10) != resfile::kHeaderSize) {
            why = "unsupported format version";
            return false;
        }
        if (Le32(p + 16) != size) {
            why = "file size does not match its header (truncated or extended)";
            return false;
        }
        // The checksum counts its own 4 bytes as zero.
        const unsigned char zero[4] = {0, 0, 0, 0};
        // Each call continues from the previous result, so the three together cover the whole file
        // with bytes 20 to 23, where the checksum itself is stored, taken as zero.
        std::uint32_t crc = Crc32(p, 20);
        crc = Crc32(zero, 4, crc);
        crc = Crc32(p + 24, size - 24, crc);
        if (crc != Le32(p + 20)) {
            why = "checksum mismatch (damaged file)";
            return false;
        }
        // Kept in 64 bits so that the largest 32-bit count times the entry size cannot wrap round
        // and slip under the file size.
        const std::uint64_t count = Le32(p + 12);
        const std::uint64_t dataStart = resfile::kHeaderSize + count * resfile::kEntrySize;
        if (dataStart > size) {
            why = "directory larger than the file";
            return false;
        }
        // Reads every directory record, so it may run only once the directory is known to lie
        // inside the file.
        ReserveTables(lib, p + resfile::kHeaderSize, count);
        std::uint32_t prevKey[2] = {0, 0};
        for (std::uint64_t i = 0; i < count; ++i) {
            const unsigned char* e = p + resfile::kHeaderSize + i * resfile::kEntrySize;
            const WORD kind = Le16(e);
            const UINT id = Le32(e + 4);
            const std::uint64_t off = Le32(e + 8);
            const std::uint64_t len = Le32(e + 12);
            // Named only when the entry is refused: a library holds a thousand
            // entries or more, and a start-up would pay for every name.
            const auto where = [&] {
                return "entry " + std::to_string(i) + " (kind " + std::to_string(kind) + ", id " +
                       std::to_string(id) + ")";
            };
            // Entries must rise strictly by kind, then by id: after (2, 9), (3, 1) is accepted,
            // while (2, 9) again or (2, 4) is refused. The first entry has nothing to be compared
            // with, so even kind 0 with id 0 passes this test.
            if (i > 0 && (kind < prevKey[0] || (kind == prevKey[0] && id <= prevKey[1]))) {
                why = where() + ": directory out of order or duplicated";
                return false;
            }
            prevKey[0] = kind;
            prevKey[1] = id;
            // Both numbers come from 32-bit fields but are added in 64 bits, so the sum cannot
            // wrap. The lower bound keeps entry data out of the header and directory.
            if (off < dataStart || off + len > size) {
                why = where() + ": data outside the file";
                return false;
            }
            Reader r(p + off, std::size_t(len));
            if (!ParseEntry(ResKind(kind), id, r, lib)) {
                why = where() + ": damaged or unknown entry";
                return false;
            }
        }
        return true;
    }

private:
    // Room in each table for the entries the directory lists of its kind.
    static void ReserveTables(ResourceLibrary& lib, const unsigned char* directory, std::uint64_t count)
    {
        // Indexed by kind, so Cursor must have the highest value of the kinds used below. A kind
        // beyond the array is not counted here; ParseEntry refuses it later.
        std::size_t of[std::size_t(ResKind::Cursor) + 1] = {};
        for (std::uint64_t i = 0; i < count; ++i) {
            const WORD kind = Le16(directory + i * resfile::kEntrySize);
            if (kind < std::size(of))
                ++of[kind];
        }
        lib.m_strings.Reserve(of[std::size_t(ResKind::String)]);
        lib.m_dialogs.Reserve(of[std::size_t(ResKind::Dialog)]);
        lib.m_menus.Reserve(of[std::size_t(ResKind::Menu)]);
        lib.m_accels.Reserve(of[std::size_t(ResKind::Accelerators)]);
        lib.m_toolbars.Reserve(of[std::size_t(ResKind::Toolbar)]);
        lib.m_bitmaps.Reserve(of[std::size_t(ResKind::Bitmap)]);
        lib.m_icons.Reserve(of[std::size_t(ResKind::Icon)]);
        lib.m_cursors.Reserve(of[std::size_t(ResKind::Cursor)]);
    }

    // Decodes one entry into the table of its kind. A false return refuses the whole library.
    // Kinds with a fixed layout must use up their bytes exactly, so leftovers count as damage just
    // as missing bytes do.
    static bool ParseEntry(ResKind kind, UINT id, Reader& r, ResourceLibrary& lib)
    {
        switch (kind) {
        case ResKind::String:
            lib.m_strings.Add(id, r.rest());
            return true;
        case ResKind::Dialog: {
            const std::string_view bytes = r.restView();
            // `r` has given up its bytes to the view, so the check runs on a second reader. The
            // same view is stored for Dialog(), which reads it again when the dialog is first
            // wanted.
            Reader check(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
            if (!ReadDialog(check, nullptr))
                return false;
            lib.m_dialogs.Add(id, ResourceLibrary::LazyDialog{bytes, nullptr});
            return true;
        }
        case ResKind::Menu: {
            MenuTemplate m;
            if (!ParseMenuItems(r, m.items, 1) || !r.atEnd())
                return false;
            lib.m_menus.Add(id, std::move(m));
            return true;
        }
        case ResKind::Accelerators: {
            std::size_t n = r.u16();
            // Each record takes 8 bytes: flags 1, a dropped byte 1, key 2, command 4. Once the
            // count fits, the loop cannot run short.
            if (!r.countFits(n, 8))
                return false;
            std::vector<Accelerator> v;
            v.reserve(n);
            for (std::size_t i = 0; i < n; ++i) {
                Accelerator a;
                a.flags = r.u8();
                // Read and dropped; without it the key would be taken one byte too early.
                r.u8();
                a.key = r.u16();
                a.cmd = r.u32();
                v.push_back(a);
            }
            if (!r.atEnd())
                return false;
            lib.m_accels.Add(id, std::move(v));
            return true;
        }
        case ResKind::Toolbar: {
            ToolbarTemplate t;
            t.buttonWidth = r.u16();
            t.buttonHeight = r.u16();
            t.bitmapId = r.u32();
            std::size_t n = r.u16();
            // One 32-bit command per button. This also catches an entry cut short in the fields
            // above, since a failed reader refuses even a count of 0.
            if (!r.countFits(n, 4))
                return false;
            t.commands.reserve(n);
            for (std::size_t i = 0; i < n; ++i)
                t.commands.push_back(r.u32());
            if (!r.atEnd())
                return false;
            lib.m_toolbars.Add(id, std::move(t));
            return true;
        }
        case ResKind::Bitmap:
        case ResKind::Icon:
        case ResKind::Cursor: {
            Picture pic;
            const BYTE format = r.u8();
            const BYTE packing = r.u8();
            pic.hotX = r.i16();
            pic.hotY = r.i16();
            if (!r.ok() || format != Picture::Xpm)
                return false;
            pic.format = Picture::Xpm;
            if (packing == Picture::Stored) {
                pic.packing = Picture::Stored;
                pic.packed = r.restView();
                // A stored picture has no size field; its size is the number of bytes left after
                // the 6 bytes read above.
                pic.size = std::uint32_t(pic.packed.size());
            } else if (packing == Picture::Zlib) {
                pic.packing = Picture::Zlib;
                // The unpacked size is taken from the file, and the limit tested below bounds what
                // Data() will allocate for it. The stream is not unpacked here, so a corrupt one
                // shows only later, as an empty result from Data().
                pic.size = r.u32();
                pic.packed = r.restView();
                // A zlib stream holds at least its 2-byte header and 4-byte check.
                if (!r.ok() || pic.size == 0 || pic.size > resfile::kMaxPictureSize || pic.packed.size() < 6)
                    return false;
            } else {
                return false;
            }
            auto& table = kind == ResKind::Bitmap ? lib.m_bitmaps : kind == ResKind::Icon ? lib.m_icons : lib.m_cursors;
            table.Add(id, std::move(pic));
            return true;
        }
        }
        return false;
    }

    // The styles and the place in dialog units, as a dialog and its items
    // both store them.
    template <typename T>
    static void ReadStylesAndPlace(Reader& r, T& t)
    {
        // Sixteen bytes in all, and the order of the reads is the file's layout. Positions and
        // sizes are signed.
        t.style = r.u32();
        t.exStyle = r.u32();
        t.x = r.i16();
        t.y = r.i16();
        t.cx = r.i16();
        t.cy = r.i16();
    }

public:
    // A dialog's fields into *out; with out null it only checks them.
    static bool ReadDialog(Reader& r, DialogTemplate* out)
    {
        // Takes the numbers when there is no `out`, so that checking and building go through the
        // same reads and cannot disagree about the layout.
        DialogTemplate unused;
        DialogTemplate& d = out ? *out : unused;
        const auto text = [&r, out](std::string& field) {
            if (out)
                field = r.str();
            else
                r.skipStr();
        };
        ReadStylesAndPlace(r, d);
        d.fontSize = r.u16();
        text(d.fontName);
        text(d.caption);
        std::size_t n = r.u16();
        // The smallest item takes 24 bytes: two empty texts at 2 each, the id at 4, and 16 for
        // styles and place.
        if (!r.countFits(n, 24))
            return false;
        if (out)
            d.items.reserve(n);
        for (std::size_t i = 0; i < n && r.ok(); ++i) {
            DialogItem it;
            text(it.className);
            it.id = r.u32();
            text(it.text);
            ReadStylesAndPlace(r, it);
            if (out)
                d.items.push_back(std::move(it));
        }
        // False after any failed read as well as when bytes are left over, so the loop needs no
        // error return of its own.
        return r.atEnd();
    }

private:
    static bool ParseMenuItems(Reader& r, std::vector<MenuItem>& out, int depth)
    {
        // Submenus are read by recursion; the limit keeps a deeply nested file from exhausting the
        // stack.
        if (depth > resfile::kMaxMenuDepth)
            return false;
        std::size_t n = r.u16();
        // An item takes at least 10 bytes: flags 4, id 4, and 2 for the length of an empty text.
        if (!r.countFits(n, 10))
            return false;
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            MenuItem m;
            m.flags = r.u32();
            m.id = r.u32();
            m.text = r.str();
            if (!r.ok())
                return false;
            // A popup's submenu follows its text directly, with its own count and items, and must
            // be read before the next item of this level.
            if ((m.flags & MF_POPUP) && !ParseMenuItems(r, m.children, depth + 1))
                return false;
            out.push_back(std::move(m));
        }
        return r.ok();
    }
};

namespace {

// Parses the filled library and hands it out as const. On failure the partly filled library is
// released here and `error`, if given, gets the path and the reason; on success `error` is
// cleared.
std::shared_ptr<const ResourceLibrary> Parsed(std::shared_ptr<ResourceLibrary> lib, std::string* error)
{
    std::string why;
    if (!ResourceParser::Parse(*lib, why)) {
        if (error)
            *error = lib->Path() + ": " + why;
        return nullptr;
    }
    if (error)
        error->clear();
    return lib;
}

} // namespace

// Null for an unknown id. The template belongs to the library, so the pointer is good only while
// the caller keeps the library alive.
const DialogTemplate* ResourceLibrary::Dialog(UINT id) const
{
    const LazyDialog* entry = m_dialogs.Find(id);
    if (!entry)
        return nullptr;
    // Two threads may ask for the same dialog at once; under the lock one builds it and the other
    // finds it built. Later calls return the same object.
    std::lock_guard<std::mutex> lock(m_dialogLock);
    if (!entry->built) {
        auto d = std::make_unique<DialogTemplate>();
        Reader r(reinterpret_cast<const unsigned char*>(entry->bytes.data()), entry->bytes.size());
        if (!ResourceParser::ReadDialog(r, d.get()))
            return nullptr;
        entry->built = std::move(d);
    }
    return entry->built.get();
}

ResourceLibrary::FileBytes::~FileBytes()
{
    if (m_mapped)
        ::munmap(m_data, m_mapped);
}

// Replaces the buffer with one of n bytes; the old contents are gone even if this fails. Zero
// bytes is a success with no mapping, since mmap refuses a length of 0.
bool ResourceLibrary::FileBytes::Allocate(std::size_t n)
{
    if (m_mapped)
        ::munmap(m_data, m_mapped);
    m_data = nullptr;
    // Cleared before the new mapping is tried, so that after a failure the destructor does not
    // unmap the old range a second time.
    m_size = m_mapped = 0;
    if (n == 0)
        return true;
    // The whole buffer is about to be filled, so its pages are populated at once instead of one
    // fault at a time.
    void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED)
        return false;
    m_data = static_cast<char*>(p);
    m_size = m_mapped = n;
    return true;
}

// Copies the bytes, so the caller's string need not outlive the call. `name` serves as the
// library's path, including in error messages.
std::shared_ptr<const ResourceLibrary> ResourceLibrary::FromBytes(const std::string& bytes, const std::string& name,
                                                                  std::string* error)
{
    auto lib = std::make_shared<ResourceLibrary>();
    lib->m_path = name;
    if (!lib->m_bytes.Allocate(bytes.size())) {
        if (error)
            *error = name + ": no memory for the resource library";
        return nullptr;
    }
    std::memcpy(lib->m_bytes.data(), bytes.data(), bytes.size());
    return Parsed(std::move(lib), error);
}

std::shared_ptr<const ResourceLibrary> ResourceLibrary::Open(const std::string& path, std::string* error)
{
    // One read of the whole file into the library's own buffer. (A mapping of
    // the file would fault the program if the file were cut short under it.)
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // The open descriptor is examined, not the path, so the file tested is the one that is read.
    // Folders, pipes and devices are refused.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        if (error)
            *error = path + ": cannot open the resource library";
        return nullptr;
    }
    auto lib = std::make_shared<ResourceLibrary>();
    lib->m_path = path;
    // The header records the file size in 32 bits, so a larger file could never match it.
    bool ok = st.st_size >= 0 && std::uint64_t(st.st_size) <= 0xFFFFFFFFu;
    if (ok && !lib->m_bytes.Allocate(std::size_t(st.st_size))) {
        ::close(fd);
        if (error)
            *error = path + ": no memory for the resource library";
        return nullptr;
    }
    if (ok) {
        std::size_t got = 0;
        // read() may return less than asked for, so it is repeated from where it stopped; an
        // interrupted call is simply tried again. End of file and a read error both end the loop,
        // and the short buffer is then refused by the parser. Bytes added to the file since fstat
        // are not read.
        while (got < lib->m_bytes.size()) {
            const ssize_t n = ::read(fd, lib->m_bytes.data() + got, lib->m_bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += std::size_t(n);
        }
        // A file that shrank meanwhile fails the size check of its header.
        lib->m_bytes.Truncate(got);
    }
    ::close(fd);
    if (!ok) {
        if (error)
            *error = path + ": file too large for a resource library";
        return nullptr;
    }
    return Parsed(std::move(lib), error);
}

namespace {

// The folder of the running program. (A shared program-directory helper is
// planned for the platform layer; this stays local until then.)
std::string ProgramDirectory()
{
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    // readlink adds no terminator, so the length it returned has to be used.
    std::string path(buf, std::size_t(n));
    auto slash = path.rfind('/');
    // "/opt/app/prog" gives "/opt/app"; "/prog" gives "/" rather than an empty string.
    return slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : path.substr(0, slash));
}

// Only `s` is folded to lower case, so `tail` must be given in lower case: "MAIN.DLL" matches
// ".dll" but would not match ".DLL".
bool EndsWithNoCase(const std::string& s, const char* tail)
{
    std::size_t n = std::strlen(tail);
    if (s.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        char a = s[s.size() - n + i], b = tail[i];
        if (a >= 'A' && a <= 'Z')
            a = char(a - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}

// `refs` counts the LoadLibrary calls not yet matched by FreeLibrary. The shared pointer is
// separate from it: code that obtained the library keeps it alive after the entry is gone.
struct Loaded {
    std::shared_ptr<const ResourceLibrary> lib;
    int refs = 0;
};

// `lock` guards all the other members. `current` is a plain handle that holds no reference and
// need not be in `loaded`; lookups through it then find nothing.
struct ModuleState {
    std::mutex lock;
    std::map<HMODULE, Loaded> loaded;
    HMODULE current = nullptr;
    std::map<UINT, std::string> programStrings;
};

ModuleState& State()
{
    static ModuleState* s = new ModuleState; // lives to the very end; never destroyed under late callers
    return *s;
}

// One per thread, so a failed load in one thread does not overwrite the message another is about
// to read.
thread_local std::string t_lastError;

} // namespace

// Turns a module name from the code into the path of its resource file. "lang\Main.DLL" becomes
// "lang/Main" plus the library extension and stays relative to the working directory; a bare
// "Main.dll" is looked for beside the program.
std::string ResourceLibraryPath(const std::string& nameOrPath)
{
    // Names come from the code as code-page text; the file system speaks UTF-8.
    std::string path = GbToUtf8(nameOrPath);
    // Done after the conversion because in a GBK code page the second byte of a character can
    // equal a backslash; in UTF-8 that byte is never part of another character.
    for (char& c : path)
        if (c == '\\')
            c = '/';
    if (EndsWithNoCase(path, ".dll"))
        path.replace(path.size() - 4, 4, resfile::kExtension);
    if (path.find('/') == std::string::npos)
        path = ProgramDirectory() + "/" + path;
    return path;
}

// The handle serves only as a search key and is not dereferenced, so one that has been freed gives
// null as long as no other library was loaded at that address. The returned pointer keeps the
// library alive even if it is freed meanwhile.
std::shared_ptr<const ResourceLibrary> LibraryFromHandle(const ResourceLibrary* handle)
{
    if (!handle)
        return nullptr;
    auto& st = State();
    std::lock_guard<std::mutex> g(st.lock);
    auto it = st.loaded.find(handle);
    return it == st.loaded.end() ? nullptr : it->second.lib;
}

// Null when no library is chosen or the chosen handle is not loaded.
std::shared_ptr<const ResourceLibrary> CurrentResourceLibrary()
{
    auto& st = State();
    std::lock_guard<std::mutex> g(st.lock);
    auto it = st.loaded.find(st.current);
    return it == st.loaded.end() ? nullptr : it->second.lib;
}

void RegisterProgramStrings(const ProgramString* table, std::size_t count)
{
    auto& st = State();
    std::lock_guard<std::mutex> g(st.lock);
    // The texts are copied, so the table need not stay. An id registered again replaces the
    // earlier text, and a null text is kept as an empty one, so the id is still found.
    for (std::size_t i = 0; i < count; ++i)
        st.programStrings[table[i].id] = table[i].text ? table[i].text : "";
}

bool LoadProgramString(UINT id, std::string& out)
{
    auto& st = State();
    std::lock_guard<std::mutex> g(st.lock);
    auto it = st.programStrings.find(id);
    if (it == st.programStrings.end())
        return false;
    out = it->second;
    return true;
}

const std::string& LastLoadLibraryError() { return t_lastError; }

// The library's text wins over the program's own. `out` is left as it was when neither has the id.
bool LoadResourceString(UINT id, std::string& out)
{
    // The lock is held only inside this call, which matters because LoadProgramString takes the
    // same non-recursive mutex. `lib` keeps the text alive while it is copied.
    if (auto lib = CurrentResourceLibrary()) {
        if (const std::string* s = lib->String(id)) {
            out = *s;
            return true;
        }
    }
    return LoadProgramString(id, out);
}

} // namespace vlm

// Returns a handle carrying one reference, which the caller gives back with FreeLibrary. Loading a
// path that is already loaded returns the same handle; paths are compared as text. The calling
// thread's last error is set on failure and cleared on success.
HMODULE LoadLibrary(const char* nameOrPath)
{
    using namespace vlm;
    if (!nameOrPath || !*nameOrPath) {
        t_lastError = "no resource library name";
        return nullptr;
    }
    const std::string path = ResourceLibraryPath(nameOrPath);
    auto& st = State();
    {
        // Held only for the search, so that reading and parsing a file does not block other
        // threads' lookups.
        std::lock_guard<std::mutex> g(st.lock);
        for (auto& [handle, entry] : st.loaded) {
            if (entry.lib->Path() == path) {
                ++entry.refs;
                t_lastError.clear();
                return handle;
            }
        }
    }
    std::string error;
    auto lib = ResourceLibrary::Open(path, &error);
    if (!lib) {
        t_lastError = error;
        return nullptr;
    }
    std::lock_guard<std::mutex> g(st.lock);
    // Another thread may have loaded the same file meanwhile; keep one copy.
    for (auto& [handle, entry] : st.loaded) {
        // If another thread won the race, its entry gains the reference and the copy just read is
        // dropped on return.
        if (entry.lib->Path() == path) {
            ++entry.refs;
            t_lastError.clear();
            return handle;
        }
    }
    // Taken before `lib` is moved into the table; afterwards lib.get() would be null.
    HMODULE handle = lib.get();
    st.loaded[handle] = Loaded{std::move(lib), 1};
    t_lastError.clear();
    return handle;
}

BOOL FreeLibrary(HMODULE module)
{
    auto& st = vlm::State();
    std::lock_guard<std::mutex> g(st.lock);
    auto it = st.loaded.find(module);
    if (!module || it == st.loaded.end())
        return FALSE;
    // Two loads of one path need two frees before the entry goes. Any smaller count still returns
    // TRUE and leaves the library loaded.
    if (--it->second.refs == 0) {
        // Without this the freed handle would stay current, and a library loaded later at the same
        // address would silently become the current one.
        if (st.current == module)
            st.current = nullptr;
        st.loaded.erase(it);
    }
    return TRUE;
}

// Takes no reference and does not check the handle. Null leaves no current library, so text
// lookups use only the program's strings.
void AfxSetResourceHandle(HINSTANCE module)
{
    auto& st = vlm::State();
    std::lock_guard<std::mutex> g(st.lock);
    st.current = module;
}

HINSTANCE AfxGetResourceHandle()
{
    auto& st = vlm::State();
    std::lock_guard<std::mutex> g(st.lock);
    return st.current;
}

namespace {

// Puts args[k - 1] in place of every "%k" (k = 1..count); other '%' sequences stay.
std::string ReplacePercentArgs(const std::string& text, const char* const* args, int count)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            int k = text[i + 1] - '0';
            // Only one digit is read, so "%10" is argument 1 followed by "0". A number above
            // `count` stays as written: with one argument, "%1 of %2" keeps its "%2". Inserted
            // text is not scanned again, so a "%1" inside an argument survives. A null argument
            // inserts nothing.
            if (k <= count) {
                out += args[k - 1] ? args[k - 1] : "";
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

// Looks the text up by id and fills in "%1". An unknown id empties `out` rather than leaving its
// old text.
void AfxFormatString1(CString& out, UINT id, const char* arg1)
{
    std::string text;
    if (!vlm::LoadResourceString(id, text)) {
        out.Empty();
        return;
    }
    const char* args[] = {arg1};
    out = CString(ReplacePercentArgs(text, args, 1));
}

void AfxFormatString2(CString& out, UINT id, const char* arg1, const char* arg2)
{
    std::string text;
    if (!vlm::LoadResourceString(id, text)) {
        out.Empty();
        return;
    }
    // Both places are filled in a single pass, so a "%2" inside arg1 is not replaced by arg2.
    const char* args[] = {arg1, arg2};
    out = CString(ReplacePercentArgs(text, args, 2));
}
