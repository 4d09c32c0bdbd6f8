// The generated data files beside the programs: the 16x16 LCD font CHS16.FON
// and the Big5 -> GB2312 table b2g.dat. Expectations come from Unifont's own
// glyph file and from the C library's GB2312 decoder, read here independently.

#include "tests/harness/testenv.h"

#include <iconv.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr std::size_t kFontBytes = 94 * 94 * 32;
constexpr std::size_t kTableBytes = 0x20000;
const char* const kUnifontHex = "/usr/share/unifont/unifont.hex";

using Glyph = std::array<unsigned char, 32>;

const std::string& Font()
{
    static const std::string font = testenv::ReadFile(testenv::BinDir() + "/CHS16.FON");
    return font;
}

const std::string& Table()
{
    static const std::string table = testenv::ReadFile(testenv::BinDir() + "/b2g.dat");
    return table;
}

Glyph FontGlyph(int hi, int lo)
{
    Glyph g{};
    const std::size_t off = std::size_t((hi - 0xA1) * 94 + (lo - 0xA1)) * 32;
    if (Font().size() >= off + 32)
        for (int i = 0; i < 32; ++i) g[i] = static_cast<unsigned char>(Font()[off + i]);
    return g;
}

bool IsBlank(const Glyph& g)
{
    for (unsigned char b : g)
        if (b) return false;
    return true;
}

// The bitmap bytes of a code point as Unifont lists them (16 bytes for a
// narrow glyph, 32 for a wide one); empty when the code point is absent.
std::string UnifontBits(char32_t cp)
{
    char key[16];
    std::snprintf(key, sizeof key, "%04X:", unsigned(cp));
    std::ifstream in(kUnifontHex);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string bits;
        for (std::size_t i = std::string(key).size(); i + 1 < line.size(); i += 2)
            bits.push_back(static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16)));
        return bits;
    }
    return {};
}

// The Unicode code point of a GB2312 pair by the C library; 0 when unassigned.
char32_t Gb2312CodePoint(iconv_t cd, int hi, int lo)
{
    char in[2] = {static_cast<char>(hi), static_cast<char>(lo)};
    unsigned char out[8];
    char* inp = in;
    char* outp = reinterpret_cast<char*>(out);
    std::size_t inLeft = 2, outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == std::size_t(-1) || sizeof out - outLeft != 4)
        return 0;
    return (char32_t(out[0]) << 24) | (char32_t(out[1]) << 16) | (char32_t(out[2]) << 8) | out[3];
}

std::string Hex(const Glyph& g)
{
    std::string s;
    char b[3];
    for (unsigned char c : g) {
        std::snprintf(b, sizeof b, "%02X", c);
        s += b;
    }
    return s;
}

} // namespace

TEST(FontData, Chs16HasEveryGlyphSlot)
{
    EXPECT_EQ(Font().size(), kFontBytes);
    EXPECT_EQ(Font().size(), 282752u);
}

// Full-width characters are Unifont's 16x16 glyphs byte for byte, at the slot
// the GB2312 row and column address; the corners of the hanzi block pin the
// addressing at both ends.
TEST(FontData, Chs16WideGlyphsAreUnifontsAtTheirGb2312Slot)
{
    struct Case { int hi, lo; char32_t cp; const char* what; };
    const Case cases[] = {
        {0xD6, 0xC3, 0x7F6E, "zhi (set)"},
        {0xB0, 0xA1, 0x554A, "first hanzi"},
        {0xF7, 0xFE, 0x9F44, "last hanzi"},
        {0xA3, 0xD2, 0xFF32, "full-width R"},
        {0xA3, 0xB7, 0xFF17, "full-width 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bits = UnifontBits(c.cp);
        ASSERT_EQ(bits.size(), 32u) << "Unifont has no 16x16 glyph for this code point";
        Glyph want{};
        for (int i = 0; i < 32; ++i) want[i] = static_cast<unsigned char>(bits[i]);
        EXPECT_EQ(Hex(FontGlyph(c.hi, c.lo)), Hex(want));
    }
}

// Unifont's 8-wide glyphs sit in the middle of the 16x16 square (columns
// 4-11); box-drawing lines are stretched so they meet the next square.
TEST(FontData, Chs16NarrowGlyphsAreCentredAndBoxLinesJoin)
{
    const std::string alpha = UnifontBits(0x03B1); // GB2312 A6 C1
    ASSERT_EQ(alpha.size(), 16u);
    const Glyph g = FontGlyph(0xA6, 0xC1);
    for (int r = 0; r < 16; ++r) {
        const unsigned row = static_cast<unsigned char>(alpha[r]);
        EXPECT_EQ(g[2 * r], row >> 4) << "row " << r;
        EXPECT_EQ(g[2 * r + 1], (row << 4) & 0xFF) << "row " << r;
    }
    EXPECT_FALSE(IsBlank(g));

    // The light horizontal line (A9 A4, U+2500) runs from edge to edge, and the
    // cross (A9 E0, U+253C) reaches all four edges.
    const Glyph line = FontGlyph(0xA9, 0xA4);
    int fullRows = 0;
    for (int r = 0; r < 16; ++r)
        if (line[2 * r] == 0xFF && line[2 * r + 1] == 0xFF) ++fullRows;
    EXPECT_GE(fullRows, 1);
    const Glyph cross = FontGlyph(0xA9, 0xE0);
    EXPECT_TRUE(cross[0] || cross[1]);
    EXPECT_TRUE(cross[30] || cross[31]);
    bool left = false, right = false;
    for (int r = 0; r < 16; ++r) {
        left = left || (cross[2 * r] & 0x80);
        right = right || (cross[2 * r + 1] & 0x01);
    }
    EXPECT_TRUE(left && right);
}

// Every slot GB2312 assigns is drawn (only the ideographic space is blank by
// nature) and every slot it leaves free is all zero.
TEST(FontData, Chs16DrawsExactlyTheAssignedSlots)
{
    ASSERT_EQ(Font().size(), kFontBytes);
    iconv_t cd = iconv_open("UCS-4BE", "GB2312");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    int assigned = 0, badDrawn = 0, badBlank = 0;
    for (int hi = 0xA1; hi <= 0xFE; ++hi) {
        for (int lo = 0xA1; lo <= 0xFE; ++lo) {
            const char32_t cp = Gb2312CodePoint(cd, hi, lo);
            const bool blank = IsBlank(FontGlyph(hi, lo));
            if (cp == 0) {
                if (!blank && ++badDrawn < 5) ADD_FAILURE() << std::hex << "unassigned " << hi << " " << lo << " is drawn";
            } else {
                ++assigned;
                if (blank && cp != 0x3000 && ++badBlank < 5)
                    ADD_FAILURE() << std::hex << "assigned " << hi << " " << lo << " (U+" << unsigned(cp) << ") is blank";
            }
        }
    }
    iconv_close(cd);
    EXPECT_EQ(assigned, 7445); // 682 symbols and 6763 hanzi
    EXPECT_EQ(badDrawn, 0);
    EXPECT_EQ(badBlank, 0);

    for (auto [hi, lo] : {std::pair{0xA2, 0xA1}, {0xAA, 0xA1}, {0xD7, 0xFA}, {0xF8, 0xA1}, {0xFE, 0xFE}})
        EXPECT_TRUE(IsBlank(FontGlyph(hi, lo))) << std::hex << hi << " " << lo;
}

TEST(FontData, B2gMapsBig5ToGb2312)
{
    ASSERT_EQ(Table().size(), kTableBytes);
    auto entry = [](int h, int l) {
        const std::size_t off = std::size_t(h) * 512 + std::size_t(l) * 2;
        return std::pair<int, int>(static_cast<unsigned char>(Table()[off]), static_cast<unsigned char>(Table()[off + 1]));
    };
    struct Case { int h, l, gh, gl; const char* what; };
    const Case cases[] = {
        {0xA4, 0x40, 0xD2, 0xBB, "yi (one)"},
        {0xA4, 0xA4, 0xD6, 0xD0, "zhong (middle)"},
        {0xB8, 0x6D, 0xD6, 0xC3, "zhi (set), trail byte below 0x7F"},
        {0xA5, 0x5F, 0xB1, 0xB1, "bei (north)"},
        {0xA1, 0x40, 0xA1, 0xA1, "ideographic space"},
        {0xA2, 0xCF, 0xA3, 0xC1, "full-width A"},
        {0xB0, 0xEA, 0xB9, 0xFA, "traditional guo -> simplified"},
        {0xC5, 0xE9, 0xCC, 0xE5, "traditional ti -> simplified"},
        {0xAB, 0xE1, 0xBA, 0xF3, "traditional hou -> simplified"},
        {0x41, 0x42, 0x41, 0x42, "ASCII pair passes unchanged"},
        {0x20, 0x31, 0x20, 0x31, "blank and digit pass unchanged"},
        {0xA3, 0xE1, 0xA1, 0xFE, "unassigned Big5 pair -> geta mark"},
        {0xC6, 0xA1, 0xA1, 0xFE, "Big5 user-defined area -> geta mark"},
        {0xA4, 0x20, 0xA1, 0xFE, "lead byte with a bad trail byte -> geta mark"},
        {0xFF, 0xFF, 0xA1, 0xFE, "0xFF lead -> geta mark"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entry(c.h, c.l), std::pair(c.gh, c.gl)) << c.what;
}

// Whatever a Big5 lead byte meets, the table yields an assigned GB2312
// character, never zero bytes and never a pair outside the 94 x 94 font.
TEST(FontData, B2gNeverYieldsAPairOutsideTheFont)
{
    ASSERT_EQ(Table().size(), kTableBytes);
    iconv_t cd = iconv_open("UCS-4BE", "GB2312");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    int bad = 0;
    for (int h = 0x81; h <= 0xFF; ++h) {
        for (int l = 0; l <= 0xFF; ++l) {
            const std::size_t off = std::size_t(h) * 512 + std::size_t(l) * 2;
            const int gh = static_cast<unsigned char>(Table()[off]), gl = static_cast<unsigned char>(Table()[off + 1]);
            if (Gb2312CodePoint(cd, gh, gl) == 0 && ++bad < 5)
                ADD_FAILURE() << std::hex << h << " " << l << " -> " << gh << " " << gl;
        }
    }
    iconv_close(cd);
    EXPECT_EQ(bad, 0);
}

// A damaged glyph source makes the generator fail and keeps the font that is
// already there, so a bad build never leaves a blank or half-written font.
TEST(FontData, Chs16GeneratorKeepsTheOldFontOnBadInput)
{
    const std::string tool = testenv::BinDir() + "/../tools/fontgen/mkchs16";
    const std::string dir = testenv::ScratchDir();
    const std::string out = dir + "/CHS16.FON";
    const std::string old(kFontBytes, '\x5A');
    ASSERT_TRUE(testenv::WriteFile(out, old));

    // Only the first few hundred glyphs of Unifont: far too few for GB2312.
    std::ifstream full(kUnifontHex);
    std::string line, part;
    for (int i = 0; i < 300 && std::getline(full, line); ++i) part += line + "\n";
    const std::string hex = dir + "/short.hex";
    ASSERT_TRUE(testenv::WriteFile(hex, part));

    const std::string cmd = "'" + tool + "' '" + hex + "' '" + out + "' >/dev/null 2>&1";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    EXPECT_EQ(testenv::ReadFile(out), old);

    const std::string missing = "'" + tool + "' '" + dir + "/nothing.hex' '" + out + "' >/dev/null 2>&1";
    EXPECT_NE(std::system(missing.c_str()), 0);
    EXPECT_EQ(testenv::ReadFile(out), old);

    // The real source replaces it whole.
    const std::string good = "'" + tool + "' '" + kUnifontHex + "' '" + out + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(good.c_str()), 0);
    EXPECT_EQ(testenv::ReadFile(out), Font());
}
