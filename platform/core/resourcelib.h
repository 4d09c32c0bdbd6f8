// Resource libraries: the strings, dialog templates, menus, accelerator tables,
// tool bars and pictures of a program, kept in one data file beside it.
//
// A library is written as a resource script (resources/<Name>/<Name>.vrc, the
// syntax is described at the top of tools/rcpack/rcpack.cpp) and packed at build
// time by tools/rcpack into "<Name>.res" in the program directory. Nothing in it
// is executed. The code keeps naming libraries as it always has ("BlkRes.dll");
// LoadLibrary maps such a name to its packed file:
//   "BlkRes.dll"          -> <program directory>/BlkRes.res
//   "<dir>\BlkRes.dll"    -> <dir>/BlkRes.res
//   any other name/path   -> used as it stands ('\' read as '/')
//
// Packed file layout, all numbers little-endian:
//   header, 32 bytes:
//     0  8  magic "VLMRSLIB"
//     8  2  format version (1)
//    10  2  header size (32)
//    12  4  entry count N
//    16  4  total file size in bytes
//    20  4  CRC-32 (IEEE, as zlib computes it) of the whole file with these 4 bytes zero
//    24  8  zero
//   directory, N entries of 16 bytes, sorted by (kind, id), no duplicates:
//     0  2  kind (ResKind)   2  2  zero   4  4  id   8  4  data offset   12  4  data length
//   data: each entry's bytes lie inside the file, after the directory.
// Entry data ("str" = 2-byte length + that many bytes of GB18030 text):
//   String       the text's GB18030 bytes (no terminator)
//   Dialog       style 4, exStyle 4, x y cx cy 2 each (signed), font size 2,
//                font name str, caption str, item count 2, then per item:
//                class str, id 4, text str, style 4, exStyle 4, x y cx cy 2 each
//   Menu         item count 2, then per item: flags 4, id 4, text str, and when
//                flags has MF_POPUP: its own item count 2 and items (at most 8 deep)
//   Accelerators count 2, then per entry: flags 1, zero 1, key 2, command 4
//   Toolbar      button width 2, height 2, bitmap id 4, count 2, commands 4 each
//   Bitmap/Icon/Cursor: format 1 (1 = XPM text), packing 1, hot spot x 2, y 2
//                (signed; zero except for cursors), then by packing:
//                0 (stored) the picture file's bytes;
//                1 (zlib)   the file's size 4 (at most 16 MiB), then the file
//                           as a zlib stream, unpacked only when the picture
//                           is used
// A library that breaks any of these rules (bad magic or version, wrong size or
// checksum, an entry outside the file, a count larger than its data, trailing or
// missing bytes in an entry, an unknown picture format or packing) is refused
// as a whole; no part of it is used. The file is read once; pictures stay in
// that copy, packed, until a caller asks for one (Picture::Data), so a library
// costs about its file's size however many pictures it holds. Dialogs are
// checked at the open and built from that copy when first asked for. A packed
// picture whose stream is damaged (the checksum can only catch accidents)
// gives no bytes, as a missing picture does.
#pragma once

#include "platform/core/vlmtypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CString;

namespace vlm {

// Identifiers of the packed format, shared with the packer.
namespace resfile {
inline constexpr char kMagic[8] = {'V', 'L', 'M', 'R', 'S', 'L', 'I', 'B'};
inline constexpr WORD kVersion = 1;
inline constexpr std::size_t kHeaderSize = 32;
inline constexpr std::size_t kEntrySize = 16;
inline constexpr int kMaxMenuDepth = 8;
inline constexpr std::uint32_t kMaxPictureSize = 16u << 20;
inline constexpr const char* kExtension = ".res";
} // namespace resfile

enum class ResKind : WORD {
    String = 1,
    Dialog = 2,
    Menu = 3,
    Accelerators = 4,
    Toolbar = 5,
    Bitmap = 6,
    Icon = 7,
    Cursor = 8,
};

// Text fields below are GB18030 bytes, as a CString holds them.
struct DialogItem {
    std::string className; // "Button", "Edit", ... or a class of our own
    UINT id = 0; // -1 (0xFFFFFFFF) for controls the code never addresses
    std::string text; // for SS_ICON / SS_BITMAP statics "#<id>" names the picture
    DWORD style = 0; // WS_CHILD | WS_VISIBLE unless the script removes them
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
};

struct DialogTemplate {
    std::string caption;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string fontName;
    int fontSize = 0; // points; 0 when the script gives no font
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::vector<DialogItem> items;
};

struct MenuItem {
    std::string text;
    UINT id = 0;
    DWORD flags = 0; // MF_... of winconst.h
    std::vector<MenuItem> children; // filled when flags has MF_POPUP
};

struct MenuTemplate {
    std::vector<MenuItem> items; // the top-level entries (menu bar)
};

struct Accelerator {
    UINT cmd = 0;
    UINT key = 0; // virtual-key code with FVIRTKEY, else a character code
    BYTE flags = 0; // FVIRTKEY, FSHIFT, FCONTROL, FALT
};

struct ToolbarTemplate {
    int buttonWidth = 0, buttonHeight = 0;
    UINT bitmapId = 0; // bitmap strip, one image per command in order
    std::vector<UINT> commands; // 0 = separator
};

struct Picture {
    enum Format : BYTE { Xpm = 1 };
    enum Packing : BYTE { Stored = 0, Zlib = 1 };
    Format format = Xpm;
    Packing packing = Stored;
    std::string_view packed; // the bytes as the library holds them (valid while it lives)
    std::uint32_t size = 0; // the picture file's size
    int hotX = 0, hotY = 0; // cursors only

    // The picture file's bytes, unpacked on each call; empty when a packed
    // picture's stream is damaged.
    std::string Data() const;
};

class ResourceLibrary {
public:
    // Reads and checks a packed library. nullptr, with a reason in *error, when
    // the file is missing, unreadable or damaged.
    static std::shared_ptr<const ResourceLibrary> Open(const std::string& path, std::string* error);
    // The same from bytes already in memory; `name` only labels error texts.
    static std::shared_ptr<const ResourceLibrary> FromBytes(const std::string& bytes, const std::string& name,
                                                            std::string* error);

    const std::string* String(UINT id) const { return m_strings.Find(id); }
    // Built from its bytes when first asked for (each was checked at the open).
    const DialogTemplate* Dialog(UINT id) const;
    // The ids of every dialog template, ascending.
    std::vector<UINT> DialogIds() const { return m_dialogs.Ids(); }
    const MenuTemplate* Menu(UINT id) const { return m_menus.Find(id); }
    const std::vector<Accelerator>* Accelerators(UINT id) const { return m_accels.Find(id); }
    const ToolbarTemplate* Toolbar(UINT id) const { return m_toolbars.Find(id); }
    const Picture* Bitmap(UINT id) const { return m_bitmaps.Find(id); }
    const Picture* Icon(UINT id) const { return m_icons.Find(id); }
    const Picture* Cursor(UINT id) const { return m_cursors.Find(id); }

    // Where it was read from.
    const std::string& Path() const { return m_path; }

private:
    // The entries of one kind, sorted by id: one block of memory for a
    // thousand strings or pictures where a tree would hold a node for each.
    template <typename T>
    class IdTable {
    public:
        void Reserve(std::size_t n) { m_entries.reserve(n); }
        // The parser adds the entries in the directory's order, which it has
        // checked to be ascending and free of repeats.
        void Add(UINT id, T value) { m_entries.emplace_back(id, std::move(value)); }
        std::vector<UINT> Ids() const
        {
            std::vector<UINT> ids;
            ids.reserve(m_entries.size());
            for (const auto& e : m_entries)
                ids.push_back(e.first);
            return ids;
        }
        const T* Find(UINT id) const
        {
            auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                                       [](const std::pair<UINT, T>& e, UINT key) { return e.first < key; });
            return it != m_entries.end() && it->first == id ? &it->second : nullptr;
        }

    private:
        std::vector<std::pair<UINT, T>> m_entries;
    };
    friend class ResourceParser;

    // The library's copy of its file. Its memory is mapped with every page
    // present in one call: a fresh page touched one at a time costs a fault
    // apiece, which on some machines is most of the time a read takes.
    class FileBytes {
    public:
        FileBytes() = default;
        FileBytes(const FileBytes&) = delete;
        FileBytes& operator=(const FileBytes&) = delete;
        ~FileBytes();
        // Room for n bytes, their contents undefined; false when there is none.
        bool Allocate(std::size_t n);
        // Keeps the first n bytes (n at most what was allocated).
        void Truncate(std::size_t n) { m_size = std::min(n, m_size); }
        char* data() { return m_data; }
        const char* data() const { return m_data; }
        std::size_t size() const { return m_size; }

    private:
        char* m_data = nullptr;
        std::size_t m_size = 0;
        std::size_t m_mapped = 0;
    };

    // A dialog's bytes, and its template once built. A program shows few of
    // its dozens of dialogs in a session.
    struct LazyDialog {
        std::string_view bytes;
        mutable std::unique_ptr<DialogTemplate> built;
    };

    std::string m_path;
    FileBytes m_bytes; // the whole file; pictures and dialogs are views into it
    IdTable<std::string> m_strings;
    IdTable<LazyDialog> m_dialogs;
    mutable std::mutex m_dialogLock;
    IdTable<MenuTemplate> m_menus;
    IdTable<std::vector<Accelerator>> m_accels;
    IdTable<ToolbarTemplate> m_toolbars;
    IdTable<Picture> m_bitmaps;
    IdTable<Picture> m_icons;
    IdTable<Picture> m_cursors;
};

// The packed file for a library name or path (see the mapping above). The name
// is code-page (GB18030) text, as the code holds it; the result is a file-system
// (UTF-8) path for ResourceLibrary::Open.
std::string ResourceLibraryPath(const std::string& nameOrPath);

// The library behind a module handle; nullptr for a null or freed handle.
std::shared_ptr<const ResourceLibrary> LibraryFromHandle(const ResourceLibrary* handle);
// The library of the current resource handle (AfxSetResourceHandle); may be nullptr.
std::shared_ptr<const ResourceLibrary> CurrentResourceLibrary();

// The program's own string table: texts the program needs before (or without)
// its library, such as the edition word used for the registry key. Entries are
// GB18030 bytes; registering an id again replaces its text.
struct ProgramString {
    UINT id;
    const char* text;
};
void RegisterProgramStrings(const ProgramString* table, std::size_t count);
template <std::size_t N>
void RegisterProgramStrings(const ProgramString (&table)[N])
{
    RegisterProgramStrings(table, N);
}
// The program's own text for `id` only, never the library's.
bool LoadProgramString(UINT id, std::string& out);

// Why the last LoadLibrary of this thread failed (empty after a success).
const std::string& LastLoadLibraryError();

// CRC-32 (IEEE polynomial, reflected, as zlib computes it), the library checksum.
// `crc` continues a checksum over earlier bytes (0 to start).
std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t crc = 0);

// Declared in cstring.h as well: the text for `id` from the current resource
// library, else from the program's own table.
bool LoadResourceString(UINT id, std::string& out);

} // namespace vlm

// Module handles: a handle is the library it names. Handles stay valid until
// their last FreeLibrary; a freed handle is refused by every call that takes one.
typedef const vlm::ResourceLibrary* HMODULE;
typedef HMODULE HINSTANCE;

// Loads a resource library by name ("BlkRes.dll", looked up in the program
// directory) or by path, given in the code page like every CString. nullptr when it is missing or damaged; the reason is
// in vlm::LastLoadLibraryError(). Loading the same file twice gives the same
// handle with a second reference.
HMODULE LoadLibrary(const char* nameOrPath);
// Drops one reference; FALSE for a handle that is not loaded. When the last
// reference goes and the handle is the current resource handle, the current
// resource handle becomes null (texts then come from the program's own table).
BOOL FreeLibrary(HMODULE module);
void AfxSetResourceHandle(HINSTANCE module);
HINSTANCE AfxGetResourceHandle();

// The class library's "%1".."%9" replacement over resource texts: loads text
// `id` and puts the arguments in place of %1 and %2. An empty text when the id
// is missing; a placeholder without its argument stays as it stands.
void AfxFormatString1(CString& out, UINT id, const char* arg1);
void AfxFormatString2(CString& out, UINT id, const char* arg1, const char* arg2);
