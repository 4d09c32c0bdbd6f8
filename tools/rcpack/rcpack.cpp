// rcpack: packs a resource script into a resource library file.
//
//   rcpack SCRIPT OUTPUT [--depfile FILE] [--include-dir DIR]...
//
// The library file's layout is described in platform/core/resourcelib.h; the
// loader there reads it. The output is written to a temporary file and renamed
// into place only when complete. Errors are reported as "file:line: message"
// and give exit status 1 with no output written.
//
// Script format
// -------------
// A UTF-8 text file, one statement a line. "//" starts a comment (outside
// quotes). Words are case-sensitive. Quoted texts take the escapes \n \t \r \"
// and \\; they are stored as GB18030 bytes. Numbers are decimal, 0x-hex, or
// negative decimal (a control id -1 is stored as 0xFFFFFFFF).
//
//   #define NAME value          a symbolic number; usable wherever an id is
//   #include "file"             a header (.h): only its "#define NAME number"
//                               lines are taken; any other file: a script.
//                               Paths are relative to the including file;
//                               a file not found there is looked for in
//                               the --include-dir folders (generated files).
//
//   STRINGTABLE                 texts by id
//       62283 "KAV"
//       IDS_NAME "First line\nSecond line"
//   END
//
//   MENU id                     a menu bar; POPUP blocks nest
//       POPUP "&File"
//           MENUITEM "&New\tCtrl+N" 32773
//           MENUITEM SEPARATOR
//           MENUITEM "E&xit" 57665 [CHECKED] [GRAYED] [DISABLED] [HELP] [MENUBREAK] [MENUBARBREAK]
//       END
//   END
//
//   ACCELERATORS id             key, command, options
//       VK_F1 32771 VIRTKEY
//       "O" 57601 VIRTKEY CONTROL [SHIFT] [ALT] [NOINVERT]
//       "a" 40001               without VIRTKEY: the character itself
//   END
//
//   TOOLBAR id width height BITMAP bitmap-id
//       BUTTON 32773            one image of the strip per button, in order
//       SEPARATOR
//   END
//
//   BITMAP id "picture.xpm"     pictures are XPM text files
//   ICON id "picture.xpm"
//   CURSOR id "picture.xpm" [hot-x hot-y]   (default: the XPM's own hot spot, else 0 0)
//
//   DIALOG id x y cx cy         dialog units
//       CAPTION "About"
//       STYLE WS_POPUP | WS_CAPTION | DS_MODALFRAME
//       EXSTYLE WS_EX_TOOLWINDOW
//       FONT 9 "Sans"           points and face; adds DS_SETFONT
//       CONTROL "OK" 1 "Button" BS_DEFPUSHBUTTON | WS_TABSTOP 60 70 50 14 [EXSTYLE flags]
//       CONTROL 130 -1 "Static" SS_BITMAP 7 7 20 20   (an id as text is stored as "#130")
//   END
//
// Control styles: every control gets WS_CHILD | WS_VISIBLE; "NOT NAME" removes a
// flag. Flag names come from platform/core/winconst.h: WS_ names anywhere, and
// for the standard classes ("Button", "Edit", "Static", "ComboBox", "ListBox",
// "SysListView32", "SysTreeView32", "msctls_trackbar32", "msctls_updown32",
// "SysTabControl32", "msctls_progress32", "ScrollBar", "SysIPAddress32") only
// their own family's names; other class names accept any family.
// Ids of resources are 1..65535 and unique per kind; string ids unique.
#include "platform/core/resourcelib.h"
#include "platform/core/winconst.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <iterator>
#include <zlib.h>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Carries one finished message, normally "file:line: text", from wherever an error is found up to
// main, which prints it and returns 1. Packing is complete before the library file is written, so
// a Failure thrown while reading the script leaves an existing output untouched.
struct Failure {
    std::string text;
};

// ---------------------------------------------------------------------------
// Name tables

struct Family {
    const char* prefix;
    std::map<std::string, DWORD> names;
};

// Turns each (name, value) pair of a winconst.h list into a map initializer, so the text accepted
// in a script and the number stored for it come from the same list. A flag added to a list there
// becomes usable in scripts without a change here.
#define VLM_NAME_ENTRY(name, value) {#name, value},

// The table is built on the first call and then shared. Callers such as Flags keep pointers to it,
// which stay valid because the map is static and const.
const std::map<std::string, DWORD>& WindowStyles()
{
    static const std::map<std::string, DWORD> m = {VLM_WINDOW_STYLES(VLM_NAME_ENTRY)};
    return m;
}
const std::map<std::string, DWORD>& ExStyles()
{
    static const std::map<std::string, DWORD> m = {VLM_WINDOW_EX_STYLES(VLM_NAME_ENTRY)};
    return m;
}
const std::map<std::string, DWORD>& DialogStyles()
{
    static const std::map<std::string, DWORD> m = {VLM_DIALOG_STYLES(VLM_NAME_ENTRY)};
    return m;
}
const std::map<std::string, DWORD>& VirtualKeys()
{
    static const std::map<std::string, DWORD> m = {VLM_VIRTUAL_KEYS(VLM_NAME_ENTRY)};
    return m;
}

// Class name -> its family's style names.
const std::map<std::string, std::map<std::string, DWORD>>& ClassFamilies()
{
    // Lookup is by exact spelling, so a class written "button" is not found here and Dialog gives
    // it the merged table instead. SysIPAddress32 has an empty family: its controls take window
    // styles and plain numbers, but no class-specific names.
    static const std::map<std::string, std::map<std::string, DWORD>> m = {
        {"Button", {VLM_BUTTON_STYLES(VLM_NAME_ENTRY)}},
        {"Edit", {VLM_EDIT_STYLES(VLM_NAME_ENTRY)}},
        {"Static", {VLM_STATIC_STYLES(VLM_NAME_ENTRY)}},
        {"ComboBox", {VLM_COMBOBOX_STYLES(VLM_NAME_ENTRY)}},
        {"ListBox", {VLM_LISTBOX_STYLES(VLM_NAME_ENTRY)}},
        {"SysListView32", {VLM_LISTVIEW_STYLES(VLM_NAME_ENTRY)}},
        {"SysTreeView32", {VLM_TREEVIEW_STYLES(VLM_NAME_ENTRY)}},
        {"msctls_trackbar32", {VLM_TRACKBAR_STYLES(VLM_NAME_ENTRY)}},
        {"msctls_updown32", {VLM_UPDOWN_STYLES(VLM_NAME_ENTRY)}},
        {"SysTabControl32", {VLM_TAB_STYLES(VLM_NAME_ENTRY)}},
        {"msctls_progress32", {VLM_PROGRESS_STYLES(VLM_NAME_ENTRY)}},
        {"ScrollBar", {VLM_SCROLLBAR_STYLES(VLM_NAME_ENTRY)}},
        {"SysIPAddress32", {}},
    };
    return m;
}

// Every family's names together, for custom control classes.
const std::map<std::string, DWORD>& AllControlStyles()
{
    static const std::map<std::string, DWORD> m = [] {
        std::map<std::string, DWORD> all;
        // Insert keeps the value already present when two families share a name, so the class that
        // sorts first would decide it.
        for (auto& [cls, names] : ClassFamilies())
            all.insert(names.begin(), names.end());
        return all;
    }();
    return m;
}

#undef VLM_NAME_ENTRY

// ---------------------------------------------------------------------------
// Text

bool ValidUtf8(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // A byte 0x80 to 0xBF matches none of the lead patterns and gives -1, since a continuation
        // byte cannot start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // Lead bytes C0 and C1 could only spell ASCII characters in two bytes, which UTF-8
        // forbids. The length test comes before the loop below so that a sequence cut off at the
        // end of the text is never read past it.
        if (extra < 0 || (extra == 1 && c < 0xC2) || (extra > 0 && i + std::size_t(extra) >= s.size()))
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + std::size_t(k)]) >> 6) != 0x2)
                return false;
        i += std::size_t(extra) + 1;
    }
    return true;
}

// UTF-8 to GB18030; every Unicode character has a GB18030 form, so only
// malformed input fails.
std::optional<std::string> ToGb18030(const std::string& utf8)
{
    if (!ValidUtf8(utf8))
        return std::nullopt;
    // ASCII bytes are the same in both encodings, so plain texts skip iconv. Class names such as
    // "Button" therefore reach Dialog unchanged and can be compared with the table's names.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return utf8;
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // A GB18030 character takes at most four bytes and a UTF-8 character at least one, so four
    // times the input size is enough. A three-character Chinese text is 9 bytes of UTF-8, giving a
    // buffer of 9 * 4 + 16 = 52 bytes; the unused rest is cut off at the end.
    std::string out(utf8.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(utf8.data());
    std::size_t srcLeft = utf8.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    // A call without input makes iconv write out anything it still holds back. It must come before
    // the descriptor is closed and before the length is worked out from dstLeft.
    if (r != static_cast<std::size_t>(-1))
        r = iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1) || srcLeft != 0)
        return std::nullopt;
    out.resize(out.size() - dstLeft);
    return out;
}

// ---------------------------------------------------------------------------
// Lines and tokens

struct Token {
    // Word is anything unquoted, numbers included; Text was in quotes, and Bar is the | between
    // flags. The kind is kept because the quotes decide meaning: "END" in quotes does not close a
    // block, and "O" in quotes is a key character.
    enum Kind { Word, Text, Bar } kind;
    std::string value; // a Text token's value is UTF-8 with escapes resolved
};

// One non-empty script line with the place it came from. The file path is kept as it was opened,
// because Resolve also uses its folder as the base for includes and pictures.
struct Line {
    std::string file;
    int number = 0;
    std::vector<Token> tokens;
    std::string where() const { return file + ":" + std::to_string(number); }
};

// Being noreturn lets callers go on to use an optional or an iterator right after the test that
// calls this, without an else branch.
[[noreturn]] void Fail(const Line& line, const std::string& text) { throw Failure{line.where() + ": " + text}; }

// Splits a line into words, texts and bars. Commas count as blanks, so "60, 70, 50, 14" and "60 70
// 50 14" give the same tokens. A bar needs no blanks around it: WS_POPUP|WS_CAPTION becomes three
// tokens.
std::vector<Token> Tokenize(const std::string& text, const Line& line)
{
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // A carriage return counts as a blank, so scripts with CRLF line ends read the same as
        // those with LF, as getline leaves the \r on the line.
        if (c == ' ' || c == '\t' || c == '\r' || c == ',') {
            ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            break;
        } else if (c == '|') {
            out.push_back({Token::Bar, "|"});
            ++i;
        } else if (c == '"') {
            std::string v;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char d = text[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    v += d;
                    continue;
                }
                // A backslash as the very last character has nothing to escape; leaving the loop
                // here keeps closed false, so the line is reported as unterminated.
                if (i >= text.size())
                    break;
                char e = text[i++];
                switch (e) {
                case 'n': v += '\n'; break;
                case 't': v += '\t'; break;
                case 'r': v += '\r'; break;
                case '"': v += '"'; break;
                case '\\': v += '\\'; break;
                default: Fail(line, std::string("unknown escape \\") + e);
                }
            }
            if (!closed)
                Fail(line, "unterminated text");
            out.push_back({Token::Text, v});
        } else {
            // The branches above have taken every character that ends a word, so the loop below
            // advances at least once and the outer loop cannot stall. A single slash stays part of
            // the word; only a double one ends it.
            std::size_t start = i;
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != ',' &&
                   text[i] != '|' && text[i] != '"' && !(text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/'))
                ++i;
            out.push_back({Token::Word, text.substr(start, i - start)});
        }
    }
    return out;
}

// Returns nothing when the word is not a number, which callers take as a cue to try it as a name.
// Results lie between -0xFFFFFFFF and 0xFFFFFFFF. "(0x10UL)" loses its brackets, then its suffix,
// and gives 16; "-0x10" gives -16; "010" is decimal 10, not octal.
std::optional<long long> ParseNumber(const std::string& w)
{
    std::string s = w;
    while (s.size() >= 2 && s.front() == '(' && s.back() == ')')
        s = s.substr(1, s.size() - 2);
    if (s.empty())
        return std::nullopt;
    bool neg = false;
    std::size_t i = 0;
    if (s[0] == '-') {
        neg = true;
        i = 1;
    }
    int base = 10;
    // At least one character must follow the 0x. A bare "0x" stays decimal and is refused at the
    // x.
    if (s.size() > i + 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Allow the C suffixes of numbers copied from headers.
    while (s.size() > i && (s.back() == 'u' || s.back() == 'U' || s.back() == 'l' || s.back() == 'L'))
        s.pop_back();
    // Catches words with no digits left, such as "-" or "0xL" once its suffix is gone.
    if (i >= s.size())
        return std::nullopt;
    long long v = 0;
    for (; i < s.size(); ++i) {
        int d;
        char c = s[i];
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        v = v * base + d;
        // Checked after each digit, so before the next step v is at most 0xFFFFFFFF and v * 16 +
        // 15 stays far inside a long long.
        if (v > 0xFFFFFFFFLL)
            return std::nullopt;
    }
    return neg ? -v : v;
}

// ---------------------------------------------------------------------------
// Output model

struct Entry {
    vlm::ResKind kind;
    UINT id;
    std::string data;
};

// Builds a byte string with numbers stored low byte first, whatever the host's own byte order:
// u32(0x12345678) appends 78 56 34 12. Bits above the field's width are dropped without an error,
// so callers check ranges before writing.
class Bytes {
public:
    void u8(unsigned v) { m_s += char(v & 0xFF); }
    void u16(unsigned v) { u8(v); u8(v >> 8); }
    void u32(std::uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); }
    void raw(const std::string& s) { m_s += s; }
    // Moves the buffer out, so an object is finished with after this call.
    std::string take() { return std::move(m_s); }
    std::string& str() { return m_s; }

private:
    std::string m_s;
};

// The part of a picture's header that packing needs: the size for tool bar strips and cursor hot
// spots, and the hot spot the file itself names, if any.
struct XpmInfo {
    int width = 0, height = 0;
    std::optional<std::pair<int, int>> hotSpot;
};

// Reads the values line of an XPM file ("width height colours chars [x y]").
std::optional<XpmInfo> ReadXpmInfo(const std::string& text)
{
    // The file must open with the XPM signature comment, apart from leading blanks. The values are
    // then the first quoted string after the first brace; the pixel rows behind it are not looked
    // at.
    auto start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || text.compare(start, 9, "/* XPM */") != 0)
        return std::nullopt;
    auto brace = text.find('{', start);
    if (brace == std::string::npos)
        return std::nullopt;
    auto q1 = text.find('"', brace);
    auto q2 = q1 == std::string::npos ? q1 : text.find('"', q1 + 1);
    if (q2 == std::string::npos)
        return std::nullopt;
    std::istringstream in(text.substr(q1 + 1, q2 - q1 - 1));
    XpmInfo info;
    int colours = 0, chars = 0;
    if (!(in >> info.width >> info.height >> colours >> chars) || info.width <= 0 || info.height <= 0 ||
        colours <= 0 || chars <= 0)
        return std::nullopt;
    int hx, hy;
    // The hot spot counts only when both numbers can be read. "32 32 3 1 5 7" gives the spot 5,7,
    // while "16 15 4 1" gives a 16 by 15 picture without one.
    if (in >> hx >> hy)
        info.hotSpot = std::make_pair(hx, hy);
    return info;
}

// ---------------------------------------------------------------------------
// The script reader

class Packer {
public:
    void ReadScript(const fs::path& path, int depth = 0);
    std::string Pack() const;
    const std::set<std::string>& Inputs() const { return m_inputs; }
    // Folders an include is looked for in when it is not beside its script.
    std::vector<fs::path> m_includeDirs;

private:
    std::vector<Line> ReadLines(const fs::path& path);
    void ReadHeader(const fs::path& path);
    void Define(const Line& line, const std::string& name, const std::string& value, bool fromHeader);
    fs::path Resolve(const Line& line, const std::string& file) const;

    // Token helpers on the current line.
    const Token& At(const Line& line, std::size_t i) const;
    UINT Id(const Line& line, std::size_t i, long long lo, long long hi) const;
    UINT ResId(const Line& line, std::size_t i) const { return Id(line, i, 1, 65535); }
    std::string Text(const Line& line, std::size_t i) const;
    std::string Word(const Line& line, std::size_t i) const;
    int Coord(const Line& line, std::size_t i) const { return int(Id(line, i, -32768, 32767)); }
    // Starts reading at token i and leaves i on the first token after the flags, which is how
    // Dialog finds the coordinates that follow a list of any length.
    DWORD Flags(const Line& line, std::size_t& i, const std::vector<const std::map<std::string, DWORD>*>& tables,
                DWORD base) const;
    void ExpectEnd(const Line& line, std::size_t count) const;

    void Add(const Line& line, vlm::ResKind kind, UINT id, std::string data);
    // The block readers share one convention: i is the index of the opening line, and the result
    // is the index just after the matching END, where ReadScript goes on.
    std::size_t StringTable(const std::vector<Line>& lines, std::size_t i);
    std::size_t Menu(const std::vector<Line>& lines, std::size_t i);
    std::size_t MenuItems(const std::vector<Line>& lines, std::size_t i, Bytes& out, int depth);
    std::size_t Accelerators(const std::vector<Line>& lines, std::size_t i);
    std::size_t Toolbar(const std::vector<Line>& lines, std::size_t i);
    std::size_t Dialog(const std::vector<Line>& lines, std::size_t i);
    void Picture(const Line& line, vlm::ResKind kind);
    void CheckToolbars() const;

    // Shared by the main script and everything it includes. A name can be used only after the line
    // that defines it has been read.
    std::map<std::string, long long> m_defines;
    // Keyed by kind and then id. This makes a duplicate easy to detect and also fixes the order of
    // the library's directory, which therefore does not depend on the order of statements in the
    // script.
    std::map<std::pair<WORD, UINT>, Entry> m_entries;
    // Files read so far, for the dependency file. Paths are made absolute and normalized, so a
    // file reached as both "a.h" and "sub/../a.h" is listed once.
    std::set<std::string> m_inputs;
    // Sizes of the BITMAP pictures by resource id, kept for CheckToolbars because the stored entry
    // may already be compressed.
    std::map<UINT, XpmInfo> m_bitmapInfo;
    // What is needed to check a strip later. The opening line is copied, since the vector of lines
    // it came from is gone once its script has been read.
    struct ToolbarCheck {
        Line line;
        UINT bitmap;
        int width, height, buttons;
    };
    std::vector<ToolbarCheck> m_toolbars;
};

std::vector<Line> Packer::ReadLines(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Failure{path.string() + ": cannot read"};
    m_inputs.insert(fs::absolute(path).lexically_normal().string());
    std::vector<Line> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        Line line;
        line.file = path.string();
        line.number = number;
        // Drops a UTF-8 byte order mark, which would otherwise become part of the first word and
        // make that statement unknown.
        if (number == 1 && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
            text.erase(0, 3);
        line.tokens = Tokenize(text, line);
        // Blank and comment-only lines are left out here, so code that gets a Line can read
        // tokens[0] without a test. The line number is stored, so messages still point to the
        // right place.
        if (!line.tokens.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

const Token& Packer::At(const Line& line, std::size_t i) const
{
    if (i >= line.tokens.size())
        Fail(line, "missing value");
    return line.tokens[i];
}

// Reads a number or a defined name and checks it against lo..hi. Literals are tried first, so a
// name is looked up only when the word is not a number.
UINT Packer::Id(const Line& line, std::size_t i, long long lo, long long hi) const
{
    const Token& t = At(line, i);
    if (t.kind != Token::Word)
        Fail(line, "expected a number or a name, found \"" + t.value + "\"");
    std::optional<long long> v = ParseNumber(t.value);
    if (!v) {
        auto it = m_defines.find(t.value);
        if (it == m_defines.end())
            Fail(line, "unknown name " + t.value);
        v = it->second;
    }
    if (*v < lo || *v > hi)
        Fail(line, t.value + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
    // Negative values wrap to 32 bits: -5 becomes 0xFFFFFFFB, and Coord's cast back to int gives
    // -5 again.
    return UINT(std::uint32_t(*v));
}

// Returns the text in its stored encoding, so the size callers write in front of it counts GB18030
// bytes.
std::string Packer::Text(const Line& line, std::size_t i) const
{
    const Token& t = At(line, i);
    if (t.kind != Token::Text)
        Fail(line, "expected a quoted text");
    std::optional<std::string> gb = ToGb18030(t.value);
    if (!gb)
        Fail(line, "text is not valid UTF-8");
    // Checked after the conversion, because the limit comes from the 16-bit length fields in the
    // menu and dialog records, and converting can change the length.
    if (gb->size() > 0xFFFF)
        Fail(line, "text too long");
    return *gb;
}

std::string Packer::Word(const Line& line, std::size_t i) const
{
    const Token& t = At(line, i);
    if (t.kind != Token::Word)
        Fail(line, "expected a word");
    return t.value;
}

void Packer::ExpectEnd(const Line& line, std::size_t count) const
{
    if (line.tokens.size() > count)
        Fail(line, "unexpected \"" + line.tokens[count].value + "\"");
}

// Applies the flags from left to right, starting from base. With base WS_CHILD | WS_VISIBLE, "NOT
// WS_VISIBLE | WS_TABSTOP" first clears one bit and then sets another, leaving WS_CHILD |
// WS_TABSTOP. At least one flag is required; a plain 0 serves when there is nothing to add.
DWORD Packer::Flags(const Line& line, std::size_t& i, const std::vector<const std::map<std::string, DWORD>*>& tables,
                    DWORD base) const
{
    DWORD value = base;
    for (;;) {
        bool negate = false;
        if (At(line, i).kind == Token::Word && At(line, i).value == "NOT") {
            negate = true;
            ++i;
        }
        const Token& t = At(line, i);
        if (t.kind != Token::Word)
            Fail(line, "expected a style name");
        DWORD bits = 0;
        bool found = false;
        // Non-negative numbers are taken as raw bits. Names from #define are not looked up here;
        // only the given tables count, which is how a style of the wrong class gets refused.
        if (auto n = ParseNumber(t.value); n && *n >= 0) {
            bits = DWORD(*n);
            found = true;
        }
        for (auto* table : tables) {
            if (found)
                break;
            auto it = table->find(t.value);
            if (it != table->end()) {
                bits = it->second;
                found = true;
            }
        }
        if (!found)
            Fail(line, "style " + t.value + " does not apply here");
        value = negate ? (value & ~bits) : (value | bits);
        ++i;
        // A bar promises another flag, so the loop goes on and a bar at the end of the line fails
        // as a missing value. Without a bar the list is over.
        if (i < line.tokens.size() && line.tokens[i].kind == Token::Bar)
            ++i;
        else
            return value;
    }
}

// The value may be a number or a name already defined, whose number is copied at once.
void Packer::Define(const Line& line, const std::string& name, const std::string& value, bool fromHeader)
{
    std::optional<long long> v = ParseNumber(value);
    if (!v) {
        auto it = m_defines.find(value);
        if (it == m_defines.end()) {
            if (fromHeader)
                return; // a header's macro that is not a number is none of ours
            Fail(line, "#define " + name + ": " + value + " is not a number or a known name");
        }
        v = it->second;
    }
    auto it = m_defines.find(name);
    // Repeating a definition with the same value is allowed, so one header may be included from
    // several scripts. A different value fails even when it comes from a header, as ids would
    // otherwise depend on the order of includes.
    if (it != m_defines.end() && it->second != *v)
        Fail(line, "#define " + name + " redefined with another value");
    m_defines[name] = *v;
}

fs::path Packer::Resolve(const Line& line, const std::string& file) const
{
    // The folder of the including file comes first and the --include-dir folders follow in
    // command-line order, so a file beside the script hides a generated one of the same name. An
    // absolute name replaces the folder altogether, as the path operator / does.
    fs::path p = fs::path(line.file).parent_path() / file;
    if (fs::exists(p))
        return p;
    for (const fs::path& dir : m_includeDirs)
        if (fs::exists(dir / file))
            return dir / file;
    Fail(line, "file not found: " + p.string());
    return p;
}

void Packer::ReadHeader(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Failure{path.string() + ": cannot read"};
    m_inputs.insert(fs::absolute(path).lexically_normal().string());
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        std::istringstream words(text);
        std::string hash, name, value;
        // Include guards have a name but no value; they pass this test and are skipped further
        // down when no value can be read.
        if (!(words >> hash >> name))
            continue;
        if (hash == "#" && name == "define") { // "# define NAME value"
            hash = "#define";
            if (!(words >> name))
                continue;
        }
        if (hash != "#define" || !(words >> value))
            continue;
        // Handles a comment that touches the value, as in "5//note", which leaves 5. If the value
        // was only a comment, the empty rest is neither a number nor a known name, and Define
        // ignores it.
        auto comment = value.find("//");
        if (comment != std::string::npos)
            value.erase(comment);
        Line line;
        line.file = path.string();
        line.number = number;
        Define(line, name, value, true);
    }
}

void Packer::Add(const Line& line, vlm::ResKind kind, UINT id, std::string data)
{
    auto key = std::make_pair(WORD(kind), id);
    if (m_entries.count(key))
        Fail(line, "id " + std::to_string(id) + " is used twice for this kind of resource");
    m_entries[key] = Entry{kind, id, std::move(data)};
}

void Packer::ReadScript(const fs::path& path, int depth)
{
    // Stops scripts that include each other in a circle. The main script has depth 0, so eight
    // levels of includes below it are accepted.
    if (depth > 8)
        throw Failure{path.string() + ": includes nested too deeply"};
    std::vector<Line> lines = ReadLines(path);
    std::size_t i = 0;
    while (i < lines.size()) {
        const Line& line = lines[i];
        // A line that starts with a quoted text or a bar gets an empty head and so ends up as an
        // unknown statement.
        const std::string head = line.tokens[0].kind == Token::Word ? line.tokens[0].value : std::string();
        if (head == "#define") {
            Define(line, Word(line, 1), Word(line, 2), false);
            ExpectEnd(line, 3);
            ++i;
        } else if (head == "#include") {
            // Uses the token's own UTF-8 value rather than Text(), because a file name must not be
            // converted to GB18030. Picture does the same.
            std::string file = At(line, 1).value;
            if (At(line, 1).kind != Token::Text)
                Fail(line, "#include needs a quoted file name");
            ExpectEnd(line, 2);
            fs::path p = Resolve(line, file);
            std::string ext = p.extension().string();
            if (ext == ".h" || ext == ".hpp")
                ReadHeader(p);
            else
                ReadScript(p, depth + 1);
            ++i;
        } else if (head == "STRINGTABLE") {
            i = StringTable(lines, i);
        } else if (head == "MENU") {
            i = Menu(lines, i);
        } else if (head == "ACCELERATORS") {
            i = Accelerators(lines, i);
        } else if (head == "TOOLBAR") {
            i = Toolbar(lines, i);
        } else if (head == "DIALOG") {
            i = Dialog(lines, i);
        } else if (head == "BITMAP") {
            Picture(line, vlm::ResKind::Bitmap);
            ++i;
        } else if (head == "ICON") {
            Picture(line, vlm::ResKind::Icon);
            ++i;
        } else if (head == "CURSOR") {
            Picture(line, vlm::ResKind::Cursor);
            ++i;
        } else {
            Fail(line, "unknown statement \"" + line.tokens[0].value + "\"");
        }
    }
    // Waits until the outermost script is done, so a TOOLBAR may come before its BITMAP or sit in
    // another included script.
    if (depth == 0)
        CheckToolbars();
}

bool IsEnd(const Line& line) { return line.tokens[0].kind == Token::Word && line.tokens[0].value == "END"; }

// Reports the line that opened the block, since the end of the file says nothing about which block
// was left open. Block readers end with this call in place of a return.
[[noreturn]] void FailUnclosed(const Line& opening) { Fail(opening, "block has no END"); }

std::size_t Packer::StringTable(const std::vector<Line>& lines, std::size_t i)
{
    const Line& opening = lines[i];
    ExpectEnd(opening, 1);
    for (++i; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (IsEnd(line)) {
            ExpectEnd(line, 1);
            return i + 1;
        }
        // String ids may be 0, unlike the ids read through ResId, which start at 1.
        UINT id = Id(line, 0, 0, 65535);
        std::string text = Text(line, 1);
        ExpectEnd(line, 2);
        Add(line, vlm::ResKind::String, id, std::move(text));
    }
    FailUnclosed(opening);
}

std::size_t Packer::Menu(const std::vector<Line>& lines, std::size_t i)
{
    const Line& opening = lines[i];
    UINT id = ResId(opening, 1);
    ExpectEnd(opening, 2);
    Bytes out;
    i = MenuItems(lines, i, out, 1);
    Add(opening, vlm::ResKind::Menu, id, out.take());
    return i;
}

// Reads the items of the block opened at lines[i] up to its END; returns the
// index after the END.
std::size_t Packer::MenuItems(const std::vector<Line>& lines, std::size_t i, Bytes& out, int depth)
{
    const Line& opening = lines[i];
    if (depth > vlm::resfile::kMaxMenuDepth)
        Fail(opening, "menus nested too deeply");
    // Kept as an index, not a pointer, because the buffer grows and may move while items are
    // added. The zero written here holds the place until END is reached and the count is known.
    std::size_t countAt = out.str().size();
    out.u16(0);
    unsigned count = 0;
    static const std::map<std::string, DWORD> options = {
        {"CHECKED", MF_CHECKED}, {"GRAYED", MF_GRAYED},       {"DISABLED", MF_DISABLED},
        {"HELP", MF_HELP},       {"MENUBREAK", MF_MENUBREAK}, {"MENUBARBREAK", MF_MENUBARBREAK},
    };
    auto readOptions = [&](const Line& line, std::size_t from) {
        DWORD flags = 0;
        for (std::size_t k = from; k < line.tokens.size(); ++k) {
            auto it = options.find(Word(line, k));
            if (it == options.end())
                Fail(line, "unknown menu option " + line.tokens[k].value);
            flags |= it->second;
        }
        return flags;
    };
    for (++i; i < lines.size();) {
        const Line& line = lines[i];
        if (IsEnd(line)) {
            ExpectEnd(line, 1);
            // Fills in the count, low byte first: 300 items are 0x012C, stored as 2C 01. Items
            // inside a nested POPUP are not included, as each level counts its own.
            out.str()[countAt] = char(count & 0xFF);
            out.str()[countAt + 1] = char(count >> 8);
            return i + 1;
        }
        if (++count > 0xFFFF)
            Fail(line, "too many menu items");
        const std::string head = Word(line, 0);
        if (head == "POPUP") {
            std::string text = Text(line, 1);
            out.u32(MF_POPUP | readOptions(line, 2));
            // A popup has no command id; the field is written as zero so that every item starts
            // with the same flags, id and text length.
            out.u32(0);
            out.u16(unsigned(text.size()));
            out.raw(text);
            // The nested call starts from the POPUP line and returns the index after that popup's
            // END, so this loop must not advance i itself.
            i = MenuItems(lines, i, out, depth + 1);
        } else if (head == "MENUITEM") {
            if (At(line, 1).kind == Token::Word && At(line, 1).value == "SEPARATOR") {
                ExpectEnd(line, 2);
                out.u32(MF_SEPARATOR);
                out.u32(0);
                out.u16(0);
            } else {
                std::string text = Text(line, 1);
                UINT id = Id(line, 2, 0, 0xFFFFFFFFLL);
                out.u32(readOptions(line, 3));
                out.u32(id);
                out.u16(unsigned(text.size()));
                out.raw(text);
            }
            ++i;
        } else {
            Fail(line, "expected POPUP, MENUITEM or END");
        }
    }
    FailUnclosed(opening);
}

std::size_t Packer::Accelerators(const std::vector<Line>& lines, std::size_t i)
{
    const Line& opening = lines[i];
    UINT id = ResId(opening, 1);
    ExpectEnd(opening, 2);
    Bytes out;
    std::vector<std::string> entries;
    for (++i; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (IsEnd(line)) {
            ExpectEnd(line, 1);
            if (entries.size() > 0xFFFF)
                Fail(line, "too many accelerators");
            out.u16(unsigned(entries.size()));
            for (auto& e : entries)
                out.raw(e);
            Add(opening, vlm::ResKind::Accelerators, id, out.take());
            return i + 1;
        }
        // The options are read before the key although they come later on the line, because
        // VIRTKEY changes how the key is understood.
        BYTE flags = 0;
        for (std::size_t k = 2; k < line.tokens.size(); ++k) {
            std::string w = Word(line, k);
            if (w == "VIRTKEY")
                flags |= FVIRTKEY;
            else if (w == "CONTROL")
                flags |= FCONTROL;
            else if (w == "SHIFT")
                flags |= FSHIFT;
            else if (w == "ALT")
                flags |= FALT;
            else if (w == "NOINVERT")
                flags |= FNOINVERT;
            else
                Fail(line, "unknown accelerator option " + w);
        }
        const Token& keyTok = At(line, 0);
        UINT key;
        if (keyTok.kind == Token::Text) {
            if (keyTok.value.size() != 1 || static_cast<unsigned char>(keyTok.value[0]) >= 0x80)
                Fail(line, "an accelerator key in quotes is one ASCII character");
            key = static_cast<unsigned char>(keyTok.value[0]);
            // With VIRTKEY, "a" (0x61) is stored as 0x41, the same as "A"; whether Shift is needed
            // is said by the SHIFT option. Without VIRTKEY the case is kept.
            if ((flags & FVIRTKEY) && key >= 'a' && key <= 'z')
                key = key - 'a' + 'A'; // a virtual key names the key, not the character
        } else if (auto vk = VirtualKeys().find(keyTok.value); vk != VirtualKeys().end()) {
            if (!(flags & FVIRTKEY))
                Fail(line, keyTok.value + " needs VIRTKEY");
            key = vk->second;
        } else {
            // Any other word must be a key number or a defined name. A single digit without quotes
            // is a number too: 5 means key code 5, while "5" in quotes means the character, 0x35.
            key = Id(line, 0, 1, 0xFFFF);
        }
        UINT cmd = Id(line, 1, 0, 0xFFFFFFFFLL);
        Bytes e;
        e.u8(flags);
        e.u8(0);
        e.u16(key);
        e.u32(cmd);
        entries.push_back(e.take());
    }
    FailUnclosed(opening);
}

std::size_t Packer::Toolbar(const std::vector<Line>& lines, std::size_t i)
{
    const Line& opening = lines[i];
    UINT id = ResId(opening, 1);
    int width = int(Id(opening, 2, 1, 255));
    int height = int(Id(opening, 3, 1, 255));
    if (Word(opening, 4) != "BITMAP")
        Fail(opening, "expected BITMAP and the id of the button strip");
    UINT bitmap = ResId(opening, 5);
    ExpectEnd(opening, 6);
    // Holds buttons and separators in order, a separator being 0. BUTTON therefore refuses command
    // id 0, which could not be told apart from a gap.
    std::vector<UINT> commands;
    for (++i; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (IsEnd(line)) {
            ExpectEnd(line, 1);
            if (commands.size() > 0xFFFF)
                Fail(line, "too many buttons");
            Bytes out;
            out.u16(unsigned(width));
            out.u16(unsigned(height));
            out.u32(bitmap);
            out.u16(unsigned(commands.size()));
            for (UINT c : commands)
                out.u32(c);
            Add(opening, vlm::ResKind::Toolbar, id, out.take());
            // Separators take no image from the strip, so only the real buttons count for the
            // width check.
            int buttons = int(std::count_if(commands.begin(), commands.end(), [](UINT c) { return c != 0; }));
            m_toolbars.push_back({opening, bitmap, width, height, buttons});
            return i + 1;
        }
        std::string w = Word(line, 0);
        if (w == "SEPARATOR") {
            ExpectEnd(line, 1);
            commands.push_back(0);
        } else if (w == "BUTTON") {
            commands.push_back(Id(line, 1, 1, 0xFFFFFFFFLL));
            ExpectEnd(line, 2);
        } else {
            Fail(line, "expected BUTTON, SEPARATOR or END");
        }
    }
    FailUnclosed(opening);
}

void Packer::CheckToolbars() const
{
    for (auto& t : m_toolbars) {
        auto it = m_bitmapInfo.find(t.bitmap);
        if (it == m_bitmapInfo.end())
            Fail(t.line, "tool bar strip BITMAP " + std::to_string(t.bitmap) + " is not in this library");
        // The images stand side by side in one row. Ten buttons of 16 by 15 need a strip at least
        // 160 wide and 15 high, however many separators lie between them; a larger strip is
        // accepted.
        if (it->second.width < t.width * t.buttons || it->second.height < t.height)
            Fail(t.line, "tool bar strip is smaller than its " + std::to_string(t.buttons) + " buttons");
    }
}

std::size_t Packer::Dialog(const std::vector<Line>& lines, std::size_t i)
{
    const Line& opening = lines[i];
    UINT id = ResId(opening, 1);
    int geom[4];
    for (int k = 0; k < 4; ++k)
        geom[k] = Coord(opening, 2 + std::size_t(k));
    ExpectEnd(opening, 6);
    std::string caption, fontName;
    DWORD style = 0, exStyle = 0;
    int fontSize = 0;
    unsigned itemCount = 0;
    // Controls go into a buffer of their own, because the record puts the caption, font and
    // control count in front of them and these are known only at END.
    Bytes items;
    const std::vector<const std::map<std::string, DWORD>*> dialogTables = {&WindowStyles(), &DialogStyles()};
    const std::vector<const std::map<std::string, DWORD>*> exTables = {&ExStyles()};
    for (++i; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (IsEnd(line)) {
            ExpectEnd(line, 1);
            // Added at END, not at the FONT line, because a STYLE line replaces the whole style
            // and would wipe the bit if it came after FONT. A size of 0 means that no FONT line
            // was given.
            if (fontSize > 0)
                style |= DS_SETFONT;
            Bytes out;
            out.u32(style);
            out.u32(exStyle);
            for (int g : geom)
                out.u16(unsigned(g) & 0xFFFF);
            out.u16(unsigned(fontSize));
            out.u16(unsigned(fontName.size()));
            out.raw(fontName);
            out.u16(unsigned(caption.size()));
            out.raw(caption);
            out.u16(itemCount);
            out.raw(items.take());
            Add(opening, vlm::ResKind::Dialog, id, out.take());
            return i + 1;
        }
        std::string w = Word(line, 0);
        if (w == "CAPTION") {
            caption = Text(line, 1);
            ExpectEnd(line, 2);
        } else if (w == "STYLE") {
            std::size_t k = 1;
            style = Flags(line, k, dialogTables, 0);
            ExpectEnd(line, k);
        } else if (w == "EXSTYLE") {
            std::size_t k = 1;
            exStyle = Flags(line, k, exTables, 0);
            ExpectEnd(line, k);
        } else if (w == "FONT") {
            fontSize = int(Id(line, 1, 1, 72));
            fontName = Text(line, 2);
            ExpectEnd(line, 3);
        } else if (w == "CONTROL") {
            std::string text;
            if (At(line, 1).kind == Token::Text)
                text = Text(line, 1);
            else
                text = "#" + std::to_string(Id(line, 1, 0, 65535));
            UINT ctrlId = Id(line, 2, -1, 65535);
            std::string cls = Text(line, 3);
            if (cls.empty())
                Fail(line, "empty class name");
            auto fam = ClassFamilies().find(cls);
            // An unknown class is treated as a custom control and may use any family's names;
            // window styles are accepted for both.
            const auto* family = fam != ClassFamilies().end() ? &fam->second : &AllControlStyles();
            std::size_t k = 4;
            // After the call k stands on the x coordinate. In CONTROL 130 -1 "Static" SS_BITMAP 7
            // 7 20 20 the flags start at token 4 and k comes back as 5.
            DWORD ctrlStyle = Flags(line, k, {&WindowStyles(), family}, WS_CHILD | WS_VISIBLE);
            int g[4];
            for (int n = 0; n < 4; ++n)
                g[n] = Coord(line, k++);
            DWORD ctrlEx = 0;
            if (k < line.tokens.size()) {
                if (Word(line, k) != "EXSTYLE")
                    Fail(line, "unexpected \"" + line.tokens[k].value + "\"");
                ++k;
                ctrlEx = Flags(line, k, exTables, 0);
            }
            ExpectEnd(line, k);
            if (++itemCount > 0xFFFF)
                Fail(line, "too many controls");
            items.u16(unsigned(cls.size()));
            items.raw(cls);
            items.u32(ctrlId);
            items.u16(unsigned(text.size()));
            items.raw(text);
            items.u32(ctrlStyle);
            items.u32(ctrlEx);
            for (int v : g)
                items.u16(unsigned(v) & 0xFFFF);
        } else {
            Fail(line, "expected CAPTION, STYLE, EXSTYLE, FONT, CONTROL or END");
        }
    }
    FailUnclosed(opening);
}

void Packer::Picture(const Line& line, vlm::ResKind kind)
{
    UINT id = ResId(line, 1);
    if (At(line, 2).kind != Token::Text)
        Fail(line, "expected the picture's file name in quotes");
    fs::path path = Resolve(line, At(line, 2).value);
    if (path.extension() != ".xpm")
        Fail(line, "pictures are XPM files (.xpm)");
    // A file that cannot be opened sets the stream's fail bit and gives empty data; the state test
    // below turns that into a read error before the XPM check could blame the contents.
    std::ifstream in(path, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        Fail(line, "cannot read " + path.string());
    m_inputs.insert(fs::absolute(path).lexically_normal().string());
    std::optional<XpmInfo> info = ReadXpmInfo(data);
    if (!info)
        Fail(line, path.string() + " is not an XPM picture");
    int hx = 0, hy = 0;
    if (kind == vlm::ResKind::Cursor) {
        // One hot-spot number is not enough: reading the missing second one fails. Numbers in the
        // script take precedence over the spot in the XPM file.
        if (line.tokens.size() > 3) {
            hx = Coord(line, 3);
            hy = Coord(line, 4);
            ExpectEnd(line, 5);
        } else if (info->hotSpot) {
            hx = info->hotSpot->first;
            hy = info->hotSpot->second;
        }
        // The spot is counted from 0, so in a 32 by 32 cursor the largest one allowed is 31,31.
        if (hx < 0 || hy < 0 || hx >= info->width || hy >= info->height)
            Fail(line, "hot spot outside the cursor picture");
    } else {
        ExpectEnd(line, 3);
    }
    if (kind == vlm::ResKind::Bitmap)
        m_bitmapInfo[id] = *info;
    // The limit applies to the unpacked size, however well the picture compresses.
    if (data.size() > vlm::resfile::kMaxPictureSize)
        Fail(line, path.string() + " is larger than a picture may be");
    // Pictures are stored as zlib streams where that is smaller: the library
    // then holds them packed until a program uses one.
    std::string packed(compressBound(uLong(data.size())), '\0');
    // Goes in as the room available and comes back as the length used, which is why packed is cut
    // to this size before it is stored.
    uLongf packedSize = uLongf(packed.size());
    // The 4 is the unpacked size stored in front of the zlib data. For 1000 bytes of XPM, a stream
    // of 995 is used (999 in all), while one of 996 only breaks even and the file is stored as it
    // is. A failed compression also falls back to storing.
    const bool zipped = compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                                  reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()), 9) == Z_OK &&
                        packedSize + 4 < data.size();
    Bytes out;
    // Both forms begin with the same six bytes: format, packing, and the hot spot as two 16-bit
    // numbers, which are 0 for bitmaps and icons.
    out.u8(vlm::Picture::Xpm);
    out.u8(zipped ? vlm::Picture::Zlib : vlm::Picture::Stored);
    out.u16(unsigned(hx) & 0xFFFF);
    out.u16(unsigned(hy) & 0xFFFF);
    if (zipped) {
        out.u32(std::uint32_t(data.size()));
        packed.resize(packedSize);
        out.raw(packed);
    } else {
        out.raw(data);
    }
    Add(line, kind, id, out.take());
}

// The common reflected CRC-32, worked out bit by bit; the text "123456789" gives 0xCBF43926.
std::uint32_t Crc32(const std::string& s)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : s) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string Packer::Pack() const
{
    using namespace vlm::resfile;
    const std::size_t count = m_entries.size();
    // Offsets count from the start of the file, so the first resource lies right after the header
    // and the directory. This holds only while kHeaderSize and kEntrySize match the bytes written
    // below; an entry here is 2 + 2 + 4 + 4 + 4 = 16.
    std::size_t offset = kHeaderSize + count * kEntrySize;
    Bytes dir, data;
    for (auto& [key, e] : m_entries) { // ordered by (kind, id)
        dir.u16(WORD(e.kind));
        dir.u16(0);
        dir.u32(e.id);
        dir.u32(std::uint32_t(offset));
        dir.u32(std::uint32_t(e.data.size()));
        data.raw(e.data);
        offset += e.data.size();
    }
    if (offset > 0xFFFFFFFFu)
        throw Failure{"library larger than 4 GB"};
    Bytes head;
    head.raw(std::string(kMagic, sizeof kMagic));
    head.u16(kVersion);
    head.u16(unsigned(kHeaderSize));
    head.u32(std::uint32_t(count));
    head.u32(std::uint32_t(offset));
    head.u32(0); // checksum, filled below
    head.u32(0);
    head.u32(0);
    std::string file = head.take() + dir.take() + data.take();
    // The sum covers the whole file with the checksum field still zero, so whoever checks it must
    // count those four bytes as zero too.
    std::uint32_t crc = Crc32(file);
    for (int k = 0; k < 4; ++k)
        file[20 + std::size_t(k)] = char((crc >> (8 * k)) & 0xFF);
    return file;
}

// Writes to a temporary name beside the target, then renames. Staying in the same folder keeps
// both on one file system, so the rename can replace the old file in one step and a half-written
// target is not seen.
void WriteWhole(const fs::path& target, const std::string& bytes)
{
    fs::path tmp = target;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Closing before the test brings out errors that show up only when the last buffered bytes
        // are written, such as a full disk. A failed open is caught by the same test.
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(tmp, ec);
            throw Failure{target.string() + ": cannot write"};
        }
    }
    std::error_code ec;
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw Failure{target.string() + ": cannot replace"};
    }
}

std::string DepEscape(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#')
            out += '\\';
        else if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    std::string script, output, depfile;
    std::vector<fs::path> includeDirs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--depfile" && i + 1 < argc)
            depfile = argv[++i];
        else if (a == "--include-dir" && i + 1 < argc)
            includeDirs.emplace_back(argv[++i]);
        else if (script.empty())
            script = a;
        else if (output.empty())
            output = a;
        else
            script.clear(), i = argc;
    }
    if (script.empty() || output.empty()) {
        std::cerr << "usage: rcpack SCRIPT OUTPUT [--depfile FILE] [--include-dir DIR]...\n";
        return 2;
    }
    try {
        Packer packer;
        packer.m_includeDirs = includeDirs;
        packer.ReadScript(script);
        // Pack runs to its end before WriteWhole is entered, so an error while laying out the
        // library cannot touch the output file.
        WriteWhole(output, packer.Pack());
        // Written after the library, and listing every script, header and picture that was read,
        // so a build tool knows when to run the packer again.
        if (!depfile.empty()) {
            std::string deps = DepEscape(output) + ":";
            for (auto& in : packer.Inputs())
                deps += " \\\n  " + DepEscape(in);
            deps += "\n";
            WriteWhole(depfile, deps);
        }
    } catch (const Failure& f) {
        std::cerr << "rcpack: " << f.text << "\n";
        return 1;
    }
    return 0;
}
