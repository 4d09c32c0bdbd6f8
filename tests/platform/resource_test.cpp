/*
 * Tests the packed resource libraries from their bytes up to the calls that programs make. One
 * group opens a library packed from a test script and compares its strings, dialogs, menus,
 * accelerators, tool bar and pictures with what the script says. Another builds libraries byte by
 * byte, or alters good ones and recomputes size and checksum, so that a fault gets past those two
 * checks and reaches the structure checks. Tests of the module handles make a library current, use
 * it and clear the current handle before the library is freed, because that handle is shared by
 * the whole process. The last tests look at the programs' own libraries and run the packer on
 * faulty scripts.
 */
#include "platform/core/platform.h"
#include "platform/gui/platform_gui.h"
#include "platform/core/resourcelib.h"
#include "tests/harness/testenv.h"
#include "platform/core/winconst.h"

#include <gtest/gtest.h>

#include <QImage>

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The test program's own folder, where the build packs the test library.
std::string TestProgramDir() { return fs::read_symlink("/proc/self/exe").parent_path().string(); }
std::string FixtureLibPath() { return TestProgramDir() + "/ResFixture.res"; }
std::string FixtureSource(const char* name) { return testenv::FixturesDir() + "/resources/" + name; }

// A failed open is recorded with its reason and gives null; callers assert on the result before
// using it.
std::shared_ptr<const vlm::ResourceLibrary> OpenFixture()
{
    std::string error;
    auto lib = vlm::ResourceLibrary::Open(FixtureLibPath(), &error);
    EXPECT_TRUE(lib) << error;
    return lib;
}

std::uint32_t Le32(const std::string& b, std::size_t at)
{
    // Each char passes through BYTE first, because a plain char of 0x80 or more may be negative
    // and would spread ones into the higher bytes. The bytes 20 00 01 00 give 0x00010020. The
    // caller keeps all four positions inside the string.
    return std::uint32_t(BYTE(b[at])) | std::uint32_t(BYTE(b[at + 1])) << 8 | std::uint32_t(BYTE(b[at + 2])) << 16 |
           std::uint32_t(BYTE(b[at + 3])) << 24;
}
void Put32(std::string& b, std::size_t at, std::uint32_t v)
{
    // Writes the low byte first and overwrites in place, so the string must already reach to at +
    // 3.
    for (int k = 0; k < 4; ++k)
        b[at + std::size_t(k)] = char((v >> (8 * k)) & 0xFF);
}
void Put16(std::string& b, std::size_t at, unsigned v)
{
    // Only the low 16 bits are written; anything above them is dropped.
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

// Makes size and checksum fit the bytes again, so that only the fault under test remains.
std::string Reseal(std::string b)
{
    Put32(b, 16, std::uint32_t(b.size()));
    // The checksum is defined over the file with its own field at zero, so the field is cleared
    // before the sum is taken. The size goes in earlier because the sum covers it.
    Put32(b, 20, 0);
    Put32(b, 20, vlm::Crc32(b.data(), b.size()));
    return b;
}

// Builds a library from the documented byte layout, independent of the packer.
struct RawEntry {
    WORD kind;
    UINT id;
    std::string data;
};
// Lays out a 32-byte header, a directory of 16 bytes per entry, then the data of all entries in
// the same order. Entries are written as given, so the caller must list them by ascending kind and
// id for a valid library; tests pass another order on purpose.
std::string BuildLibrary(const std::vector<RawEntry>& entries)
{
    std::string b("VLMRSLIB", 8);
    b += std::string("\x01\x00\x20\x00", 4);
    b += std::string(20, '\0');
    Put32(b, 12, std::uint32_t(entries.size()));
    // Where the data begins, counted from the start of the file: with two entries 32 + 2 * 16 =
    // 64.
    std::size_t offset = 32 + 16 * entries.size();
    std::string data;
    for (auto& e : entries) {
        // One directory entry: kind at 0, id at 4, offset at 8, length at 12. Bytes 2 and 3 stay
        // zero.
        std::string d(16, '\0');
        Put16(d, 0, e.kind);
        Put32(d, 4, e.id);
        // The data collected so far gives each entry its position, so entries lie one after
        // another without gaps.
        Put32(d, 8, std::uint32_t(offset + data.size()));
        Put32(d, 12, std::uint32_t(e.data.size()));
        b += d;
        data += e.data;
    }
    return Reseal(b + data);
}

std::string Le16Bytes(unsigned v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string Le32Bytes(std::uint32_t v)
{
    std::string s(4, '\0');
    Put32(s, 0, v);
    return s;
}

// Loads the test library as the current resource handle for one test.
struct FixtureHandle {
    // Initialised before the constructor's body runs, so the body already has the handle to set.
    // It is null if the load failed, which tests can check through this member.
    HMODULE handle = LoadLibrary("ResFixture.dll");
    FixtureHandle() { AfxSetResourceHandle(handle); }
    ~FixtureHandle()
    {
        // The current handle is cleared first, so at no point does it name a library that has been
        // freed.
        AfxSetResourceHandle(nullptr);
        FreeLibrary(handle);
    }
};

} // namespace

TEST(ResourceLibrary, ChecksumIsTheStandardCrc32)
{
    // The published check value of CRC-32 for these nine digits.
    EXPECT_EQ(vlm::Crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(vlm::Crc32("", 0), 0u);
}

// The checksum bit by bit, as the polynomial defines it.
static std::uint32_t BitwiseCrc32(const unsigned char* p, std::size_t n, std::uint32_t crc)
{
    // The CRC-32 polynomial with its bits reversed, which fits a loop that takes the low bit
    // first.
    constexpr std::uint32_t kReflectedPolynomial = 0xEDB88320u;
    // The value is inverted on entry and again at the end. The two cancel when a result is passed
    // back in, which is what lets a checksum be continued over several pieces.
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        // Each pass shifts one bit out and applies the polynomial if that bit was 1. It is slow,
        // but plain enough to serve as the measure for the fast version.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc & 1u) ? kReflectedPolynomial : 0u);
    }
    return ~crc;
}

TEST(ResourceLibrary, ChecksumOfRunsOfAnyLengthAtAnyPlace)
{
    // Long runs are folded many bytes at a time: every length around the
    // fold's block sizes, at every alignment, from a start and continued.
    std::vector<unsigned char> bytes(300000);
    std::uint32_t seed = 12345;
    for (unsigned char& b : bytes) {
        // A simple generator with a fixed seed gives the same bytes on every run, so a failure can
        // be repeated. The byte is taken from bit 16 upwards because the lowest bits of such a
        // generator repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 16);
    }
    std::vector<std::size_t> lengths;
    // Starts at 0, so the empty run is covered too; it must hand back the start value.
    for (std::size_t n = 0; n <= 300; ++n)
        lengths.push_back(n);
    for (std::size_t n : {1023u, 1024u, 4099u, 65536u, 299990u})
        lengths.push_back(n);
    for (std::size_t offset = 0; offset < 4; ++offset)
        for (std::size_t n : lengths)
            for (std::uint32_t start : {0u, 0x9E3779B9u}) {
                const unsigned char* p = bytes.data() + offset;
                ASSERT_EQ(vlm::Crc32(p, n, start), BitwiseCrc32(p, n, start))
                    << "offset " << offset << ", length " << n << ", start " << start;
            }
    // A checksum continued over two pieces is the checksum of both.
    const std::uint32_t whole = vlm::Crc32(bytes.data(), bytes.size());
    // The cuts fall on both sides of a 64-byte boundary and far into the data, so either piece may
    // be the short one.
    for (std::size_t cut : {1u, 63u, 64u, 100u, 150000u})
        EXPECT_EQ(vlm::Crc32(bytes.data() + cut, bytes.size() - cut, vlm::Crc32(bytes.data(), cut)), whole) << cut;
}

TEST(ResourceLibrary, StringsByIdAndMissingIds)
{
    auto lib = OpenFixture();
    ASSERT_TRUE(lib);
    struct Case {
        UINT id;
        const char* want; // nullptr: absent
    } cases[] = {
        {1001, "Hello, world"},
        {1002, "Line 1\nTab\there \"quoted\" back\\slash"},
        // UTF-8 in the script comes out as GB18030: 置 D6C3, 中 D6D0, 文 CEC4.
        {1003, "\xD6\xC3 \xD6\xD0\xCE\xC4 ok"},
        {1006, "local define"},
        {65535, "last id"},
        {1000, nullptr},
        {1007, nullptr},
        {0, nullptr},
        {128, nullptr}, // a menu id, not a string
    };
    for (auto& c : cases) {
        // The pointer tells an absent id from a text that is present but empty.
        const std::string* s = lib->String(c.id);
        if (!c.want) {
            EXPECT_EQ(s, nullptr) << c.id;
        } else {
            ASSERT_NE(s, nullptr) << c.id;
            EXPECT_EQ(*s, c.want) << c.id;
        }
    }
    // Ids count per kind: 1001 is a string and 128 a menu, and neither is found when asked for as
    // something else.
    EXPECT_EQ(lib->Dialog(1001), nullptr);
    EXPECT_EQ(lib->Bitmap(128), nullptr);
}

TEST(ResourceLibrary, MissingFileIsReported)
{
    std::string error;
    EXPECT_EQ(vlm::ResourceLibrary::Open(testenv::ScratchDir() + "/NoSuch.res", &error), nullptr);
    EXPECT_NE(error.find("NoSuch.res"), std::string::npos) << error;

    EXPECT_EQ(LoadLibrary("NoSuchLibrary.dll"), nullptr);
    // The message names the .res file, because the .dll ending of the request is replaced before
    // the file is looked for.
    EXPECT_NE(vlm::LastLoadLibraryError().find("NoSuchLibrary.res"), std::string::npos)
        << vlm::LastLoadLibraryError();
    EXPECT_EQ(LoadLibrary(""), nullptr);
    EXPECT_EQ(LoadLibrary(nullptr), nullptr);
}

TEST(ResourceLibrary, DamagedFilesAreRefusedAsAWhole)
{
    const std::string good = testenv::ReadFile(FixtureLibPath());
    ASSERT_GT(good.size(), 200u);
    std::string error;
    // The unchanged bytes must load first; otherwise every refusal below would prove nothing.
    ASSERT_TRUE(vlm::ResourceLibrary::FromBytes(good, "good", &error)) << error;

    std::vector<std::pair<std::string, std::string>> damaged;
    {
        std::string b = good;
        b[0] = 'X';
        damaged.push_back({"bad magic", b});
        // Without resealing, the checksum alone could refuse the file. With it, only the check of
        // the first bytes is left to do so.
        damaged.push_back({"bad magic resealed", Reseal(b)});
    }
    {
        std::string b = good;
        Put16(b, 8, 2);
        damaged.push_back({"unknown version", Reseal(b)});
    }
    // Single changed bits without resealing, for the checksum to find. Byte 13 lies in the entry
    // count and byte 40 in the first entry's offset.
    for (std::size_t at : {std::size_t(13), std::size_t(40), std::size_t(300), good.size() / 2, good.size() - 1}) {
        std::string b = good;
        b[at] = char(b[at] ^ 0x10);
        damaged.push_back({"flipped byte at " + std::to_string(at), b});
    }
    // The lengths lie on both sides of the places where the structure changes: 31 and 32 around
    // the end of the header, 47 one byte short of the first directory entry's end.
    for (std::size_t len : {std::size_t(0), std::size_t(1), std::size_t(31), std::size_t(32), std::size_t(47),
                            std::size_t(200), good.size() / 2, good.size() - 1}) {
        damaged.push_back({"truncated to " + std::to_string(len), good.substr(0, len)});
    }
    damaged.push_back({"extended", good + "x"});

    // Faults behind a valid size and checksum: only the structure checks catch these.
    const std::uint32_t count = Le32(good, 12);
    // The cases below write into the first two directory entries, so these must exist.
    ASSERT_GT(count, 3u);
    {
        std::string b = good;
        // The count is chosen so that 0x10000000 * 16 is exactly 2 to the power of 32: a directory
        // size worked out in 32 bits would wrap to 0 and seem to fit.
        Put32(b, 12, 0x10000000u);
        damaged.push_back({"entry count larger than the file", Reseal(b)});
    }
    {
        std::string b = good;
        // The directory starts at 32 and an entry's offset field lies 8 bytes into it, so this
        // moves the first entry's data to just past the last byte.
        Put32(b, 32 + 8, std::uint32_t(good.size()));
        damaged.push_back({"entry offset at the end", Reseal(b)});
    }
    {
        std::string b = good;
        // Adding a length of 16 or more to this offset wraps around in 32 bits, so a check of the
        // sum alone could be passed.
        Put32(b, 32 + 8, 0xFFFFFFF0u);
        damaged.push_back({"entry offset far past the end", Reseal(b)});
    }
    {
        std::string b = good;
        // The greatest length: together with any offset above 0 it wraps around in 32 bits.
        Put32(b, 32 + 12, 0xFFFFFFFFu);
        damaged.push_back({"entry length past the end", Reseal(b)});
    }
    {
        std::string b = good;
        // Offset 0 lies inside the file and so passes a check against its end; data must also
        // begin after the header and directory.
        Put32(b, 32 + 8, 0);
        damaged.push_back({"entry inside the header", Reseal(b)});
    }
    {
        std::string b = good;
        Put16(b, 32 + 16, 1);
        Put32(b, 32 + 16 + 4, Le32(b, 32 + 4)); // second entry = first entry's kind and id
        damaged.push_back({"duplicate entry", Reseal(b)});
    }
    // Counts inside entries larger than their data.
    for (std::uint32_t i = 0; i < count; ++i) {
        // Walks the directory as the loader does, to find where each entry keeps an inner count.
        const std::size_t dir = 32 + 16 * std::size_t(i);
        const WORD kind = WORD(BYTE(good[dir]) | BYTE(good[dir + 1]) << 8);
        const std::size_t off = Le32(good, dir + 8);
        // Zero stands for "this kind has no count to damage". No entry can have its count there,
        // since the file begins with the header.
        std::size_t countAt = 0;
        if (kind == WORD(vlm::ResKind::Menu) || kind == WORD(vlm::ResKind::Accelerators))
            countAt = off;
        else if (kind == WORD(vlm::ResKind::Toolbar))
            countAt = off + 8;
        if (countAt) {
            std::string b = good;
            Put16(b, countAt, 0xFFFF);
            damaged.push_back({"count too large in kind " + std::to_string(kind), Reseal(b)});
            b = good;
            // One more than the data holds: a count of 3 becomes 4, so the last element would be
            // read just past the entry. Only the low byte of the old count is used, so counts in
            // the test library have to stay below 256.
            Put16(b, countAt, unsigned(BYTE(good[countAt])) + 1);
            damaged.push_back({"count one too large in kind " + std::to_string(kind), Reseal(b)});
        }
        if (kind == WORD(vlm::ResKind::Bitmap)) {
            std::string b = good;
            b[off] = 7; // unknown picture format
            damaged.push_back({"unknown picture format", Reseal(b)});
        }
    }

    // Each refusal must also say why: no library, and an error text that is not empty.
    for (auto& [what, bytes] : damaged) {
        std::string err;
        EXPECT_EQ(vlm::ResourceLibrary::FromBytes(bytes, "lib", &err), nullptr) << what;
        EXPECT_FALSE(err.empty()) << what;
    }

    // Every single-byte change behind a valid checksum is either refused or read
    // within bounds (run under a sanitizer build to see the latter).
    for (std::size_t at = 24; at < good.size(); ++at) {
        std::string b = good;
        // An exclusive or with a non-zero mask changes the byte whatever it was, so no pass tests
        // an undamaged file.
        b[at] = char(b[at] ^ 0xA5);
        std::string err;
        // Either outcome is accepted, but the error text must agree with it: empty with a library,
        // filled without one.
        if (auto lib = vlm::ResourceLibrary::FromBytes(Reseal(b), "lib", &err))
            EXPECT_TRUE(err.empty());
        else
            EXPECT_FALSE(err.empty()) << at;
    }

    // Through LoadLibrary too: a damaged file on disk gives no handle.
    const std::string path = testenv::ScratchDir() + "/Damaged.res";
    ASSERT_TRUE(testenv::WriteFile(path, good.substr(0, good.size() - 10)));
    // The request names a .dll while the file on disk is Damaged.res, as the programs' own calls
    // do.
    EXPECT_EQ(LoadLibrary((testenv::ScratchDir() + "/Damaged.dll").c_str()), nullptr);
    EXPECT_NE(vlm::LastLoadLibraryError().find("Damaged.res"), std::string::npos);
}

TEST(ResourceLibrary, ADialogIsCheckedAtTheOpenAndBuiltWhenAskedFor)
{
    // Texts are stored as a 16-bit length and then their bytes, without a terminator.
    const auto str = [](const std::string& t) { return Le16Bytes(unsigned(t.size())) + t; };
    // Style, extended style, position 1, 2, size 180 by 90, font size 9, font name and caption.
    // The number of controls comes next and is left to each case, so that it can be made wrong.
    const std::string head = Le32Bytes(DS_MODALFRAME) + Le32Bytes(0) + Le16Bytes(1) + Le16Bytes(2) + Le16Bytes(180) +
                             Le16Bytes(90) + Le16Bytes(9) + str("MS Shell Dlg") + str("Settings");
    // One control: class name, id, text, style, extended style and then position and size in 16
    // bits each.
    const std::string item = str("Button") + Le32Bytes(IDOK) + str("OK") + Le32Bytes(WS_CHILD | WS_VISIBLE) +
                             Le32Bytes(0) + Le16Bytes(5) + Le16Bytes(60) + Le16Bytes(50) + Le16Bytes(14);
    std::string error;
    auto lib = vlm::ResourceLibrary::FromBytes(BuildLibrary({{2, 7, head + Le16Bytes(1) + item}}), "dlg", &error);
    ASSERT_TRUE(lib) << error;
    const vlm::DialogTemplate* d = lib->Dialog(7);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->caption, "Settings");
    EXPECT_EQ(d->fontName, "MS Shell Dlg");
    EXPECT_EQ(d->fontSize, 9);
    EXPECT_EQ(d->cx, 180);
    ASSERT_EQ(d->items.size(), 1u);
    EXPECT_EQ(d->items[0].className, "Button");
    EXPECT_EQ(d->items[0].text, "OK");
    EXPECT_EQ(d->items[0].id, UINT(IDOK));
    EXPECT_EQ(d->items[0].cy, 14);
    // Comparing addresses shows that the second request gives the object built by the first, so
    // pointers handed out earlier stay good while the library lives.
    EXPECT_EQ(lib->Dialog(7), d) << "built once, then kept";
    EXPECT_EQ(lib->Dialog(8), nullptr);

    // A dialog that is never shown still refuses its library when damaged.
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"more items than bytes", head + Le16Bytes(2) + item},
        {"an item cut short", head + Le16Bytes(1) + item.substr(0, item.size() - 1)},
        {"bytes after the last item", head + Le16Bytes(1) + item + "z"},
        {"a caption longer than the dialog", head.substr(0, head.size() - 10) + Le16Bytes(500) + "Settings"},
    };
    // In the caption case the head loses its last 10 bytes, a 2-byte length and the 8 letters of
    // "Settings", and gets them back with a length of 500. The refusal must come from FromBytes
    // itself, as no dialog is asked for.
    for (const auto& c : damaged)
        EXPECT_FALSE(vlm::ResourceLibrary::FromBytes(BuildLibrary({{2, 7, c.bytes}}), "dlg", &error)) << c.what;
}

TEST(ResourceLibrary, HandBuiltLibraryFollowsTheDocumentedLayout)
{
    // A string, a tool bar and a menu written byte by byte.
    std::string toolbar = Le16Bytes(16) + Le16Bytes(15) + Le32Bytes(300) + Le16Bytes(3) + Le32Bytes(7) +
                          Le32Bytes(0) + Le32Bytes(9);
    // A menu is a count followed by its items: flags, id, and text with its length. A popup is
    // followed at once by a count and items of its own, so nesting needs no offsets.
    std::string menu = Le16Bytes(1) + Le32Bytes(MF_POPUP) + Le32Bytes(0) + Le16Bytes(2) + "&F" + Le16Bytes(1) +
                       Le32Bytes(MF_CHECKED) + Le32Bytes(42) + Le16Bytes(1) + "X";
    // Entries in ascending order of kind: 1 a string, 3 a menu, 5 a tool bar. The tool bar names
    // bitmap 300, which is not in this library, and the library still opens.
    std::string bytes = BuildLibrary({{1, 5, "five"}, {3, 2, menu}, {5, 2, toolbar}});
    std::string error;
    auto lib = vlm::ResourceLibrary::FromBytes(bytes, "hand", &error);
    ASSERT_TRUE(lib) << error;
    ASSERT_TRUE(lib->String(5));
    EXPECT_EQ(*lib->String(5), "five");
    ASSERT_TRUE(lib->Toolbar(2));
    // The 0 between the commands is kept in its place and not dropped.
    EXPECT_EQ(lib->Toolbar(2)->commands, (std::vector<UINT>{7, 0, 9}));
    ASSERT_TRUE(lib->Menu(2));
    ASSERT_EQ(lib->Menu(2)->items.size(), 1u);
    ASSERT_EQ(lib->Menu(2)->items[0].children.size(), 1u);
    EXPECT_EQ(lib->Menu(2)->items[0].children[0].id, 42u);

    // Directory out of order.
    EXPECT_FALSE(vlm::ResourceLibrary::FromBytes(BuildLibrary({{5, 2, toolbar}, {1, 5, "five"}}), "x", &error));
    // An unknown kind.
    EXPECT_FALSE(vlm::ResourceLibrary::FromBytes(BuildLibrary({{99, 1, "?"}}), "x", &error));
    // Bytes left over after a tool bar's commands.
    EXPECT_FALSE(vlm::ResourceLibrary::FromBytes(BuildLibrary({{5, 2, toolbar + "z"}}), "x", &error));

    // Popups nested deeper than any menu needs are refused, without deep recursion.
    std::string deep;
    // Each level takes 12 bytes: a count of one item, flags, id and an empty text. This makes
    // 120000 bytes of correctly formed data, so depth is the only reason to refuse it.
    for (int d = 0; d < 10000; ++d)
        deep += Le16Bytes(1) + Le32Bytes(MF_POPUP) + Le32Bytes(0) + Le16Bytes(0);
    deep += Le16Bytes(0);
    EXPECT_FALSE(vlm::ResourceLibrary::FromBytes(BuildLibrary({{3, 1, deep}}), "x", &error));
    std::string eight;
    // Seven popups, each holding the next, and an empty list inside the last make eight lists in
    // all, which must still be accepted.
    for (int d = 0; d < 7; ++d)
        eight += Le16Bytes(1) + Le32Bytes(MF_POPUP) + Le32Bytes(0) + Le16Bytes(0);
    eight += Le16Bytes(0);
    EXPECT_TRUE(vlm::ResourceLibrary::FromBytes(BuildLibrary({{3, 1, eight}}), "x", &error)) << error;
}

TEST(ResourceLibrary, DialogRoundTripsTheScript)
{
    auto lib = OpenFixture();
    ASSERT_TRUE(lib);
    // Dialog 200 of the test script. The comparisons below go field by field, so a failure names
    // the part that was packed or read wrongly.
    const vlm::DialogTemplate* d = lib->Dialog(200);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, "\xC9\xE8\xD6\xC3 Settings"); // 设置 in GB18030
    EXPECT_EQ(d->style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT);
    EXPECT_EQ(d->exStyle, WS_EX_TOOLWINDOW);
    EXPECT_EQ(d->fontName, "Sans");
    EXPECT_EQ(d->fontSize, 9);
    EXPECT_EQ((std::vector<int>{d->x, d->y, d->cx, d->cy}), (std::vector<int>{10, 20, 180, 96}));

    const DWORD child = WS_CHILD | WS_VISIBLE;
    // In the order of the script: class, id, text, style, extended style, position and size. An id
    // of 0xFFFFFFFF is what -1 becomes as an unsigned number.
    const vlm::DialogItem want[] = {
        {"Static", 0xFFFFFFFFu, "&Name:", child | SS_LEFT, 0, 7, 9, 40, 8},
        {"Edit", 1010, "", child | ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, WS_EX_CLIENTEDGE, 50, 7, 120, 14},
        {"Edit", 1011, "", child | ES_NUMBER | WS_TABSTOP, 0, 50, 25, 40, 14},
        {"msctls_updown32", 1012, "", child | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, 0, 90, 25, 10, 14},
        {"ComboBox", 1013, "Mode", child | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 50, 43, 80, 60},
        {"Button", 1014, "&Hidden", WS_CHILD | BS_AUTOCHECKBOX | WS_DISABLED, 0, 7, 60, 60, 10},
        {"Static", 0xFFFFFFFFu, "#301", child | SS_ICON, 0, 150, 25, 20, 20},
        {"LadderGrid", 1015, "", child, 0, 7, 74, 40, 14},
        {"Button", 1, "OK", child | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 123, 75, 50, 14},
    };
    // Checked with ASSERT because the loop below indexes both lists by the length of the expected
    // one.
    ASSERT_EQ(d->items.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const auto& g = d->items[i];
        const auto& w = want[i];
        SCOPED_TRACE("control " + std::to_string(i));
        EXPECT_EQ(g.className, w.className);
        EXPECT_EQ(g.id, w.id);
        EXPECT_EQ(g.text, w.text);
        EXPECT_EQ(g.style, w.style);
        EXPECT_EQ(g.exStyle, w.exStyle);
        EXPECT_EQ((std::vector<int>{g.x, g.y, g.cx, g.cy}), (std::vector<int>{w.x, w.y, w.cx, w.cy}));
    }
}

TEST(ResourceLibrary, MenuAcceleratorsAndToolbarRoundTripTheScript)
{
    auto lib = OpenFixture();
    ASSERT_TRUE(lib);

    const vlm::MenuTemplate* m = lib->Menu(128);
    ASSERT_NE(m, nullptr);
    // Flattened as depth, text, id, flags.
    std::vector<std::string> got;
    // A std::function, because the lambda calls itself by name for the items below each popup.
    std::function<void(const std::vector<vlm::MenuItem>&, int)> walk = [&](const auto& items, int depth) {
        for (auto& it : items) {
            got.push_back(std::to_string(depth) + "|" + it.text + "|" + std::to_string(it.id) + "|" +
                          std::to_string(it.flags));
            walk(it.children, depth + 1);
        }
    };
    walk(m->items, 0);
    auto row = [](int depth, const char* text, UINT id, DWORD flags) {
        return std::to_string(depth) + "|" + text + "|" + std::to_string(id) + "|" + std::to_string(flags);
    };
    // Each popup is followed directly by its own items one level deeper. The script may give ids
    // in hex or in decimal: 0xE100 is 57600, the number before 57601.
    std::vector<std::string> want = {
        row(0, "&File", 0, MF_POPUP),
        row(1, "&New\tCtrl+N", 0xE100, 0),
        row(1, "&Open...\tCtrl+O", 57601, 0),
        row(1, "", 0, MF_SEPARATOR),
        row(1, "&Recent", 0, MF_POPUP),
        row(2, "Recent File", 57616, MF_GRAYED),
        row(0, "&View", 0, MF_POPUP),
        row(1, "&Grid", 32801, MF_CHECKED),
        row(1, "&Delete\tDel", 32800, MF_GRAYED | MF_CHECKED),
        row(0, "&Help", 0, MF_POPUP | MF_HELP),
        row(1, "&About...", 57664, 0),
    };
    EXPECT_EQ(got, want);

    const std::vector<vlm::Accelerator>* acc = lib->Accelerators(128);
    ASSERT_NE(acc, nullptr);
    // Keys with FVIRTKEY hold a virtual key code, for which letters are upper case; without it the
    // key is the character as written.
    struct A {
        UINT cmd, key;
        BYTE flags;
    } wantAcc[] = {
        {57664, VK_F1, FVIRTKEY},
        {57601, 'O', FVIRTKEY | FCONTROL},
        {0xE100, 'N', FVIRTKEY | FCONTROL | FSHIFT}, // "n" with VIRTKEY names the N key
        {32800, VK_DELETE, FVIRTKEY | FALT},
        {32801, 'a', 0}, // without VIRTKEY: the character itself
    };
    ASSERT_EQ(acc->size(), std::size(wantAcc));
    for (std::size_t i = 0; i < acc->size(); ++i) {
        EXPECT_EQ((*acc)[i].cmd, wantAcc[i].cmd) << i;
        EXPECT_EQ((*acc)[i].key, wantAcc[i].key) << i;
        EXPECT_EQ((*acc)[i].flags, wantAcc[i].flags) << i;
    }

    const vlm::ToolbarTemplate* tb = lib->Toolbar(128);
    ASSERT_NE(tb, nullptr);
    EXPECT_EQ(tb->buttonWidth, 16);
    EXPECT_EQ(tb->buttonHeight, 15);
    EXPECT_EQ(tb->bitmapId, 300u);
    EXPECT_EQ(tb->commands, (std::vector<UINT>{0xE100, 57601, 0, 57664}));
    // Its strip is in the library, one 16 x 15 image per button.
    const vlm::Picture* strip = lib->Bitmap(tb->bitmapId);
    ASSERT_NE(strip, nullptr);
    const std::string stripData = strip->Data();
    QImage img = QImage::fromData(reinterpret_cast<const uchar*>(stripData.data()), int(stripData.size()), "XPM");
    // Four commands but three images: the 0 entry takes up no image in the strip.
    EXPECT_EQ(img.width(), 16 * 3);
    EXPECT_EQ(img.height(), 15);
}

TEST(ResourceLibrary, PicturesKeepTheirFilesBytesAndHotSpots)
{
    auto lib = OpenFixture();
    ASSERT_TRUE(lib);
    struct Case {
        const vlm::Picture* pic;
        const char* file;
        int hotX, hotY;
    } cases[] = {
        {lib->Bitmap(300), "strip.xpm", 0, 0},
        {lib->Icon(301), "icon.xpm", 0, 0},
        {lib->Cursor(302), "cross.xpm", 7, 7}, // the XPM's own hot spot
        {lib->Cursor(303), "cross.xpm", 0, 15}, // the script's hot spot
    };
    for (auto& c : cases) {
        ASSERT_NE(c.pic, nullptr) << c.file;
        EXPECT_EQ(c.pic->format, vlm::Picture::Xpm);
        const std::string data = c.pic->Data();
        // Unpacking must give back the picture's file byte for byte, not just an image that looks
        // the same.
        EXPECT_EQ(data, testenv::ReadFile(FixtureSource(c.file))) << c.file;
        // The packer keeps pictures as zlib streams: XPM text packs well.
        EXPECT_EQ(c.pic->packing, vlm::Picture::Zlib) << c.file;
        EXPECT_LT(c.pic->packed.size(), data.size()) << c.file;
        // The size is that of the unpacked file and is known before anything is unpacked.
        EXPECT_EQ(c.pic->size, data.size()) << c.file;
        EXPECT_EQ(c.pic->hotX, c.hotX) << c.file;
        EXPECT_EQ(c.pic->hotY, c.hotY) << c.file;
        QImage img = QImage::fromData(reinterpret_cast<const uchar*>(data.data()), int(data.size()), "XPM");
        EXPECT_FALSE(img.isNull()) << c.file;
    }
    // Bitmap 300 and icon 301 cannot be fetched as another kind of picture.
    EXPECT_EQ(lib->Icon(300), nullptr);
    EXPECT_EQ(lib->Cursor(301), nullptr);
}

TEST(ResourceLibrary, ABitmapShowsItsTransparentPixelsWhiteAndKeepsItsColours)
{
    // Must stand before the load and live to the end of the test, because LoadBitmap looks in the
    // current resource library.
    FixtureHandle fixture;
    CBitmap strip;
    ASSERT_TRUE(strip.LoadBitmap(300));
    const QImage* img = strip.Image();
    ASSERT_NE(img, nullptr);
    // Three images of 16 pixels side by side. ASSERT is used because the pixels read below must
    // lie inside the image.
    ASSERT_EQ(img->size(), QSize(48, 15));
    EXPECT_EQ(img->pixel(0, 0), qRgb(0xFF, 0xFF, 0xFF)) << "a transparent pixel";
    EXPECT_EQ(img->pixel(2, 1), qRgb(0, 0, 0));
    EXPECT_EQ(img->pixel(17, 3), qRgb(0xF0, 0xC0, 0x40));
    EXPECT_FALSE(strip.IsMonochrome());
}

// Pictures written byte by byte in both packings: format 1, packing 1
// (0 stored, 1 zlib), hot spot x 2, y 2, then the file, or for zlib the file's
// size 4 and the file as a zlib stream.
TEST(ResourceLibrary, PackedPicturesUnpackToTheirFilesAndDamagedOnesGiveNothing)
{
    std::string xpm = "/* XPM */\nstatic char* p[] = {\n\"16 16 2 1\",\n\". c #FFFFFF\",\n\"# c #000000\",\n";
    // Row r has r dark pixels from the left and 16 - r light ones, so each row differs and a
    // shifted or mirrored picture shows in a few pixels.
    for (int row = 0; row < 16; ++row)
        xpm += "\"" + std::string(std::size_t(row), '#') + std::string(std::size_t(16 - row), '.') + "\",\n";
    xpm += "};\n";
    // compressBound gives the most that the stream can take. compress then replaces zippedSize
    // with the length used, and the string is cut to it.
    std::string zipped(compressBound(uLong(xpm.size())), '\0');
    uLongf zippedSize = uLongf(zipped.size());
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(zipped.data()), &zippedSize,
                       reinterpret_cast<const Bytef*>(xpm.data()), uLong(xpm.size())),
              Z_OK);
    zipped.resize(zippedSize);
    auto head = [](unsigned packing, unsigned hx, unsigned hy) {
        return std::string{char(1), char(packing)} + Le16Bytes(hx) + Le16Bytes(hy);
    };
    // The size is passed separately from the stream so that cases can state one that does not
    // match.
    auto packedPicture = [&](std::uint32_t size, const std::string& stream) {
        return head(1, 0, 0) + Le32Bytes(size) + stream;
    };

    // Both packings give the file back, with the cursor's hot spot.
    std::string error;
    // Kind 6 is a bitmap and kind 8 a cursor. Entry 10 is stored as it is, 11 and 12 hold the zlib
    // stream, and all three must give the same file.
    auto lib = vlm::ResourceLibrary::FromBytes(
        BuildLibrary({{6, 10, head(0, 0, 0) + xpm}, {6, 11, packedPicture(std::uint32_t(xpm.size()), zipped)},
                      {8, 12, head(1, 3, 4) + Le32Bytes(std::uint32_t(xpm.size())) + zipped}}),
        "pictures", &error);
    ASSERT_TRUE(lib) << error;
    ASSERT_TRUE(lib->Bitmap(10) && lib->Bitmap(11) && lib->Cursor(12));
    EXPECT_EQ(lib->Bitmap(10)->packing, vlm::Picture::Stored);
    EXPECT_EQ(lib->Bitmap(10)->Data(), xpm);
    EXPECT_EQ(lib->Bitmap(11)->packing, vlm::Picture::Zlib);
    EXPECT_EQ(lib->Bitmap(11)->packed.size(), zipped.size());
    EXPECT_EQ(lib->Bitmap(11)->Data(), xpm);
    EXPECT_EQ(lib->Cursor(12)->Data(), xpm);
    EXPECT_EQ(lib->Cursor(12)->hotX, 3);
    EXPECT_EQ(lib->Cursor(12)->hotY, 4);

    // Faults the loader sees refuse the library.
    struct Refused {
        const char* what;
        std::string entry;
    } refused[] = {
        {"unknown packing", head(2, 0, 0) + xpm},
        {"size zero", packedPicture(0, zipped)},
        {"size above 16 MiB", packedPicture((16u << 20) + 1, zipped)},
        {"cut inside the size", head(1, 0, 0) + Le16Bytes(unsigned(xpm.size()))},
        {"stream shorter than any zlib stream", packedPicture(std::uint32_t(xpm.size()), zipped.substr(0, 5))},
    };
    // These faults show without unpacking: a packing number other than 0 or 1, a stated size of 0
    // or of 16777217, one byte above the limit, a size field of two bytes instead of four, and a
    // stream of five bytes.
    for (auto& r : refused) {
        std::string err;
        EXPECT_EQ(vlm::ResourceLibrary::FromBytes(BuildLibrary({{6, 10, r.entry}}), "lib", &err), nullptr) << r.what;
        EXPECT_FALSE(err.empty()) << r.what;
    }

    // A damaged stream is found only when the picture is unpacked: it gives
    // no bytes, as a missing picture does, and the rest of the library serves.
    std::string flipped = zipped;
    // Changes a byte in the middle of the stream, while the entry's lengths and the library's
    // checksum stay correct.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x55);
    struct Empty {
        const char* what;
        std::string entry;
    } empty[] = {
        {"flipped byte in the stream", packedPicture(std::uint32_t(xpm.size()), flipped)},
        {"size one short", packedPicture(std::uint32_t(xpm.size() - 1), zipped)},
        {"size one long", packedPicture(std::uint32_t(xpm.size() + 1), zipped)},
        {"stream without its check", packedPicture(std::uint32_t(xpm.size()), zipped.substr(0, zipped.size() - 4))},
        {"stored bytes, not a stream", packedPicture(std::uint32_t(xpm.size()), xpm)},
    };
    // The picture itself is found, with its Data() empty, and the string beside it still reads.
    // Callers therefore have to expect an empty result from a picture that exists. In the case
    // without its check, the four bytes cut off are the checksum that ends a zlib stream.
    for (auto& e : empty) {
        std::string err;
        auto damaged = vlm::ResourceLibrary::FromBytes(BuildLibrary({{1, 5, "five"}, {6, 10, e.entry}}), "lib", &err);
        ASSERT_TRUE(damaged) << e.what << ": " << err;
        ASSERT_TRUE(damaged->Bitmap(10)) << e.what;
        EXPECT_EQ(damaged->Bitmap(10)->Data(), "") << e.what;
        ASSERT_TRUE(damaged->String(5)) << e.what;
        EXPECT_EQ(*damaged->String(5), "five") << e.what;
    }

    // Through the module handle: a packed picture of a loaded library reaches
    // the windowing layer's bitmaps as its image.
    const std::string path = testenv::ScratchDir() + "/Packed.res";
    ASSERT_TRUE(testenv::WriteFile(path, BuildLibrary({{6, 11, packedPicture(std::uint32_t(xpm.size()), zipped)}})));
    HMODULE h = LoadLibrary(path.c_str());
    ASSERT_TRUE(h) << vlm::LastLoadLibraryError();
    AfxSetResourceHandle(h);
    CBitmap bmp;
    EXPECT_TRUE(bmp.LoadBitmap(11));
    BITMAP info{};
    ASSERT_TRUE(bmp.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
    // Row r has r black pixels, then white ones.
    ASSERT_TRUE(bmp.Image());
    const QImage& img = *bmp.Image();
    // The mask leaves out the alpha byte, so only the colour is compared.
    EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
    // Row 15 is dark in columns 0 to 14, and column 15, read next, is its one light pixel. Row 5
    // is tested in the same way at columns 4 and 5.
    EXPECT_EQ(img.pixel(14, 15) & 0xFFFFFFu, 0u);
    EXPECT_EQ(img.pixel(15, 15) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(img.pixel(4, 5) & 0xFFFFFFu, 0u);
    EXPECT_EQ(img.pixel(5, 5) & 0xFFFFFFu, 0xFFFFFFu);
    // The current handle is cleared before the library is freed, the same order that FixtureHandle
    // keeps.
    AfxSetResourceHandle(nullptr);
    FreeLibrary(h);
}

TEST(ResourceLibrary, LoadStringUsesTheResourceHandleThenTheProgramsOwnTable)
{
    // Id 62283 is also in the test library with another text, which shows who answers first; 5000
    // is in the program's table alone.
    const vlm::ProgramString own[] = {{62283, "KAV (program)"}, {5000, "only in the program"}};
    vlm::RegisterProgramStrings(own);
    AfxSetResourceHandle(nullptr);

    // Before a library is loaded the program's own texts answer.
    CString s;
    EXPECT_TRUE(s.LoadString(62283));
    EXPECT_EQ(s, "KAV (program)");
    EXPECT_FALSE(s.LoadString(1001));
    EXPECT_TRUE(s.IsEmpty());

    {
        FixtureHandle lib; // bare name: found in the program's directory
        ASSERT_NE(lib.handle, nullptr) << vlm::LastLoadLibraryError();
        EXPECT_EQ(AfxGetResourceHandle(), lib.handle);
        EXPECT_TRUE(s.LoadString(62283));
        // The library's text now wins over the program's own text for the same id.
        EXPECT_EQ(s, "KAV");
        EXPECT_TRUE(s.LoadString(1003));
        EXPECT_EQ(s, "\xD6\xC3 \xD6\xD0\xCE\xC4 ok");
        EXPECT_TRUE(s.LoadString(5000)); // not in the library: the program's own
        EXPECT_EQ(s, "only in the program");
        // Gives the string some content, so that its being empty afterwards must come from the
        // failed load.
        s = "old";
        EXPECT_FALSE(s.LoadString(4999));
        EXPECT_TRUE(s.IsEmpty());

        CString f;
        f.Format(UINT(1005), 12, "main.vfb");
        EXPECT_EQ(f, "12 blocks in main.vfb");
        // Text 1005 expects a number and then a text. Arguments of the wrong types are not
        // formatted: the text comes back with its placeholders in it.
        f.Format(UINT(1005), "wrong", 12); // placeholders that do not fit: shown as it stands
        EXPECT_EQ(f, "%d blocks in %s");
        AfxFormatString2(f, 1004, "a.vfb", "12");
        EXPECT_EQ(f, "File a.vfb has 12 blocks (%3 stays)");
        // Only %1 is filled in; %2 stays as written because no argument belongs to it.
        AfxFormatString1(f, 1004, "b.vfb");
        EXPECT_EQ(f, "File b.vfb has %2 blocks (%3 stays)");
        // An id without a text empties the result instead of leaving the previous one.
        AfxFormatString1(f, 4999, "x");
        EXPECT_TRUE(f.IsEmpty());
    }
    // Freeing the library in use clears the resource handle.
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    EXPECT_TRUE(s.LoadString(62283));
    EXPECT_EQ(s, "KAV (program)");
}

TEST(ResourceLibrary, ModuleHandlesCountReferences)
{
    HMODULE a = LoadLibrary("ResFixture.dll");
    ASSERT_NE(a, nullptr) << vlm::LastLoadLibraryError();
    // The same file by its folder and the class library's spelling gives the same handle.
    std::string windowsStyle = TestProgramDir() + "\\ResFixture.DLL";
    HMODULE b = LoadLibrary(windowsStyle.c_str());
    EXPECT_EQ(a, b);
    HMODULE c = LoadLibrary(FixtureLibPath().c_str());
    EXPECT_EQ(a, c);
    // The handle is the address of the library object itself.
    EXPECT_EQ(vlm::LibraryFromHandle(a).get(), a);

    // A handle held elsewhere keeps the library alive past FreeLibrary.
    auto held = vlm::LibraryFromHandle(a);
    EXPECT_TRUE(FreeLibrary(a));
    EXPECT_TRUE(FreeLibrary(b));
    // Two of three loads have been given back, so the handle still works. The third FreeLibrary
    // ends it, and a fourth one fails.
    EXPECT_TRUE(vlm::LibraryFromHandle(a));
    EXPECT_TRUE(FreeLibrary(c));
    EXPECT_FALSE(vlm::LibraryFromHandle(a));
    EXPECT_FALSE(FreeLibrary(a));
    EXPECT_FALSE(FreeLibrary(nullptr));
    ASSERT_TRUE(held->String(1001));
    EXPECT_EQ(*held->String(1001), "Hello, world");

    // A freed handle set as the resource handle gives no library texts.
    AfxSetResourceHandle(a);
    EXPECT_EQ(vlm::CurrentResourceLibrary(), nullptr);
    std::string text;
    EXPECT_FALSE(vlm::LoadResourceString(1001, text));
    AfxSetResourceHandle(nullptr);

    // A path in the code page reaches a folder whose name the file system holds in UTF-8.
    const std::string folder = testenv::ScratchDir() + "/\xE8\xB5\x84\xE6\xBA\x90"; // 资源
    fs::create_directories(folder);
    fs::copy_file(FixtureLibPath(), folder + "/ResFixture.res");
    // The same folder name in the GB18030 code page, as program texts hold it, joined with
    // backslashes. Loading must convert the bytes as well as the separators.
    const std::string gbPath = testenv::ScratchDir() + "\\\xD7\xCA\xD4\xB4\\ResFixture.dll";
    HMODULE d = LoadLibrary(gbPath.c_str());
    ASSERT_NE(d, nullptr) << vlm::LastLoadLibraryError();
    EXPECT_TRUE(FreeLibrary(d));

    // A bare name is placed in the program's folder, while a name with a folder keeps it. In both
    // cases .dll becomes .res, and a .res path stays as it is. The files need not exist, as no
    // file is opened here.
    EXPECT_EQ(vlm::ResourceLibraryPath("BlkRes.dll"), TestProgramDir() + "/BlkRes.res");
    EXPECT_EQ(vlm::ResourceLibraryPath("C:\\prog\\RngLib.dll"), "C:/prog/RngLib.res");
    EXPECT_EQ(vlm::ResourceLibraryPath("/opt/x/VLMDll.res"), "/opt/x/VLMDll.res");
}

TEST(ResourceLibrary, ProgramDirectoryHoldsTheFourLibraries)
{
    std::map<std::string, std::shared_ptr<const vlm::ResourceLibrary>> libs;
    // ASSERT stops at the first library that does not open, so the lookups by name below can rely
    // on each entry being there.
    for (const char* name : {"BlkRes", "BlkRes_Simplified", "BlkRes_Traditional", "RngLib", "VLMDll"}) {
        std::string error;
        auto lib = vlm::ResourceLibrary::Open(testenv::BinDir() + "/" + name + ".res", &error);
        ASSERT_TRUE(lib) << error;
        libs[name] = lib;
    }
    // A missing id becomes a visible marker, so a failed comparison prints it and no null pointer
    // is followed.
    auto text = [&](const char* lib, UINT id) {
        const std::string* s = libs[lib]->String(id);
        return s ? *s : std::string("<missing>");
    };
    // The English texts the code quotes.
    EXPECT_EQ(text("BlkRes", 62104), "Can not  find the relative files,You should reinstall RQ7!");
    EXPECT_EQ(text("BlkRes", 129), "\nUntitled\nFBD\nFBD Files (*.vfb)\n.vfb\nFBD.Document\nFBD Document");
    EXPECT_EQ(text("BlkRes", 62148), "The file Modified!\nDo you want to save it?");
    EXPECT_EQ(text("BlkRes", 62243), "Can Not Open This Kind of File!");
    EXPECT_EQ(text("BlkRes", 62244), "Message");
    EXPECT_EQ(text("BlkRes", 62290), "RQ7 DUD Files (*.vfb)|*.vfb|");
    EXPECT_EQ(text("BlkRes", 32773), "DUD\nNew");
    // The language variants translate those; names and keys stay in all three.
    for (const char* lib : {"BlkRes", "BlkRes_Simplified", "BlkRes_Traditional"}) {
        SCOPED_TRACE(lib);
        EXPECT_EQ(text(lib, 62283), "KAV");
        EXPECT_EQ(text(lib, 62286), "\\DUD.EXE %1");
        EXPECT_EQ(text(lib, 62289), "\\VORLO");
        // "|*.vfb|" has seven characters. The marker for a missing text has nine, so the substring
        // is within range even then and the test fails by comparison.
        EXPECT_EQ(text(lib, 62293), "VORLO");
        // The open filter keeps its pattern: the extension is read from its end.
        EXPECT_EQ(text(lib, 62290).substr(text(lib, 62290).size() - 7), "|*.vfb|");
        // The main frame's menu and accelerators.
        const vlm::MenuTemplate* m = libs[lib]->Menu(128);
        ASSERT_NE(m, nullptr);
        std::vector<UINT> ids;
        std::function<void(const std::vector<vlm::MenuItem>&)> walk = [&](const auto& items) {
            for (auto& it : items) {
                // Popups and separators have id 0 and are passed over, but the items below a popup
                // are still visited.
                if (it.id)
                    ids.push_back(it.id);
                walk(it.children);
            }
        };
        walk(m->items);
        for (UINT id : {32773u, 57601u, 32774u, 57665u, 57664u})
            EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
        EXPECT_NE(libs[lib]->Accelerators(128), nullptr);
    }
    EXPECT_EQ(text("RngLib", 61504), "KAV");
    EXPECT_EQ(text("VLMDll", 62283), "KAV");
    // Both editors talk to the same relays: one edition character, a single character.
    EXPECT_EQ(text("BlkRes", 62447).size(), 1u);
    // The same character under two different ids, one in each editor's library; the language
    // variants must not change it either.
    EXPECT_EQ(text("BlkRes", 62447), text("RngLib", 61737));
    EXPECT_EQ(text("BlkRes_Simplified", 62447), text("BlkRes", 62447));
    EXPECT_EQ(text("BlkRes_Traditional", 62447), text("BlkRes", 62447));

    // The launcher cannot create its window without tool bar 128 and its strip.
    const vlm::ToolbarTemplate* tb = libs["VLMDll"]->Toolbar(128);
    ASSERT_NE(tb, nullptr);
    EXPECT_EQ(tb->commands, (std::vector<UINT>{32773, 32772, 57601, 0, 57664}));
    const vlm::Picture* strip = libs["VLMDll"]->Bitmap(tb->bitmapId);
    ASSERT_NE(strip, nullptr);
    const std::string stripData = strip->Data();
    QImage img = QImage::fromData(reinterpret_cast<const uchar*>(stripData.data()), int(stripData.size()), "XPM");
    // Five commands, one of them 0, which takes no image: four images side by side.
    EXPECT_EQ(img.width(), 4 * tb->buttonWidth);
    EXPECT_EQ(img.height(), tb->buttonHeight);
}

TEST(ResourcePacker, BadScriptsFailWithoutTouchingTheOutput)
{
    const std::string packer = testenv::BinDir() + "/../tools-bin/rcpack";
    ASSERT_TRUE(fs::exists(packer));
    const std::string dir = testenv::ScratchDir();
    const std::string out = dir + "/out.res";
    const std::string good = "STRINGTABLE\n 1 \"one\"\nEND\n";
    // Writes the script as s.vrc, runs the packer on it and returns the status, 0 for success.
    // Error output goes to err.txt, which each run overwrites. The fixed script name matters for
    // two of the bad scripts: they name s.vrc and so refer to themselves.
    auto pack = [&](const std::string& script) {
        testenv::WriteFile(dir + "/s.vrc", script);
        std::string cmd = "'" + packer + "' '" + dir + "/s.vrc' '" + out + "' 2>'" + dir + "/err.txt'";
        return std::system(cmd.c_str());
    };
    // One good run comes first, so that there is an output file which the failing runs could
    // spoil.
    ASSERT_EQ(pack(good), 0);
    const std::string before = testenv::ReadFile(out);
    ASSERT_FALSE(before.empty());

    const char* bad[] = {
        "STRINGTABLE\n 1 \"a\"\n 1 \"b\"\nEND\n",           // duplicate id
        "STRINGTABLE\n 1 \"a\\q\"\nEND\n",                   // unknown escape
        "STRINGTABLE\n 1 \"open\nEND\n",                     // unterminated text
        "STRINGTABLE\n 1 \"\xFF\"\nEND\n",                   // not UTF-8
        "STRINGTABLE\n FOO \"x\"\nEND\n",                    // unknown name
        "STRINGTABLE\n 1 \"a\"\n",                           // no END
        "MENU 0\nEND\n",                                     // resource id out of range
        "MENU 1\n POPUP \"a\"\n  MENUITEM \"b\" 3\nEND\n",   // popup not closed
        "ACCELERATORS 1\n VK_F1 3\nEND\n",                   // virtual key without VIRTKEY
        "ACCELERATORS 1\n \"ab\" 3 VIRTKEY\nEND\n",          // two characters
        "TOOLBAR 1 16 15 BITMAP 5\n BUTTON 3\nEND\n",        // strip not in the library
        "DIALOG 1 0 0 10 10\n CONTROL \"x\" 2 \"Edit\" BS_PUSHBUTTON 0 0 1 1\nEND\n", // wrong family
        "DIALOG 1 0 0 10 10\n CONTROL \"x\" 2 \"Edit\" ES_NUMBER 0 0 1\nEND\n",       // geometry short
        "DIALOG 1 0 0 10 40000\nEND\n",                      // beyond dialog units
        "BITMAP 1 \"missing.xpm\"\n",                        // no such picture
        "BITMAP 1 \"s.vrc\"\n",                              // not a picture
        "#include \"s.vrc\"\n",                              // includes itself
        "RCDATA 1\n",                                        // unknown statement
    };
    for (const char* script : bad) {
        EXPECT_NE(pack(script), 0) << script;
        EXPECT_FALSE(testenv::ReadFile(dir + "/err.txt").empty()) << script;
        // A failed run must leave the earlier library byte for byte as it was, neither removed,
        // emptied nor partly written.
        EXPECT_EQ(testenv::ReadFile(out), before) << script;
    }
}
