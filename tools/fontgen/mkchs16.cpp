// mkchs16: builds the 16x16 LCD font CHS16.FON from GNU Unifont.
//
//   mkchs16 <unifont.hex> <CHS16.FON>
//
// The font holds 94 x 94 glyphs in GB2312 row/column order; the glyph of the
// pair (hi, lo) sits at ((hi - 0xA1) * 94 + (lo - 0xA1)) * 32. A glyph is 16
// rows from the top, two bytes a row (left byte first), bit 7 the leftmost
// pixel, a set bit a dark pixel. Each GB2312 pair is turned into its Unicode
// code point through iconv, and the code point's Unifont glyph is copied in.
// Positions GB2312 leaves unassigned stay all zero.
//
// Unifont draws most symbols, Greek, Cyrillic, pinyin and box drawing 8 pixels
// wide. On the LCD every GB2312 character takes a two-cell 16x16 square, the
// way a Chinese font sets them full width, so an 8-wide glyph is centred in the
// square (columns 4-11), which keeps it clear of its neighbours on both sides.
// Box-drawing characters and the long dashes are the exception: they must meet
// the next cell, so each of their columns is doubled to fill all 16.

#include "tools/fontgen/outfile.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kRows = 94;
constexpr int kGlyphBytes = 32;
constexpr std::size_t kFontBytes = std::size_t(kRows) * kRows * kGlyphBytes; // 282,752

using Glyph = std::array<unsigned char, kGlyphBytes>;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Decodes a run of hex digits into bytes; false on any non-hex character.
bool DecodeHex(const std::string& s, std::size_t from, std::vector<unsigned char>& out)
{
    out.clear();
    for (std::size_t i = from; i + 1 < s.size(); i += 2) {
        const int a = HexDigit(s[i]), b = HexDigit(s[i + 1]);
        if (a < 0 || b < 0) return false;
        out.push_back(static_cast<unsigned char>(a * 16 + b));
    }
    return true;
}

// Stretched characters: lines that have to join the neighbouring glyph.
bool StretchesFullWidth(char32_t cp)
{
    return (cp >= 0x2500 && cp <= 0x257F) // box drawing
        || cp == 0x2014 || cp == 0x2015;   // em dash, horizontal bar (the Chinese dash)
}

// Each bit of an 8-pixel row doubled into 16 pixels.
std::uint16_t Doubled(unsigned char row)
{
    std::uint16_t out = 0;
    for (int bit = 7; bit >= 0; --bit) {
        out = static_cast<std::uint16_t>(out << 2);
        if (row & (1u << bit)) out |= 3;
    }
    return out;
}

Glyph FromNarrow(const std::vector<unsigned char>& rows, char32_t cp)
{
    Glyph g{};
    const bool stretch = StretchesFullWidth(cp);
    for (int r = 0; r < 16; ++r) {
        const std::uint16_t wide = stretch ? Doubled(rows[r]) : static_cast<std::uint16_t>(rows[r] << 4);
        g[2 * r] = static_cast<unsigned char>(wide >> 8);
        g[2 * r + 1] = static_cast<unsigned char>(wide & 0xFF);
    }
    return g;
}

// The code point of every GB2312 pair iconv knows, keyed by its glyph index.
bool MapGb2312(std::unordered_map<char32_t, std::vector<int>>& slotsOf, int& assigned)
{
    iconv_t cd = iconv_open("UCS-4BE", "GB2312");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::perror("iconv_open GB2312");
        return false;
    }
    assigned = 0;
    for (int hi = 0xA1; hi <= 0xFE; ++hi) {
        for (int lo = 0xA1; lo <= 0xFE; ++lo) {
            char in[2] = {static_cast<char>(hi), static_cast<char>(lo)};
            unsigned char out[16];
            char* inp = in;
            char* outp = reinterpret_cast<char*>(out);
            std::size_t inLeft = 2, outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const std::size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
            if (rc == static_cast<std::size_t>(-1) || inLeft != 0 || sizeof out - outLeft != 4) continue;
            const char32_t cp = (char32_t(out[0]) << 24) | (char32_t(out[1]) << 16) | (char32_t(out[2]) << 8) | out[3];
            slotsOf[cp].push_back((hi - 0xA1) * kRows + (lo - 0xA1));
            ++assigned;
        }
    }
    iconv_close(cd);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <unifont.hex> <CHS16.FON>\n", argv[0]);
        return 2;
    }
    std::unordered_map<char32_t, std::vector<int>> slotsOf;
    int assigned = 0;
    if (!MapGb2312(slotsOf, assigned)) return 1;

    std::ifstream hex(argv[1]);
    if (!hex) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    std::vector<unsigned char> font(kFontBytes, 0);
    int placed = 0;
    std::string line;
    std::vector<unsigned char> bits;
    while (std::getline(hex, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        const std::size_t colon = line.find(':');
        if (colon == 0 || colon == std::string::npos || colon > 6) continue;
        char32_t cp = 0;
        bool ok = true;
        for (std::size_t i = 0; i < colon; ++i) {
            const int d = HexDigit(line[i]);
            if (d < 0) { ok = false; break; }
            cp = cp * 16 + char32_t(d);
        }
        if (!ok) continue;
        const auto it = slotsOf.find(cp);
        if (it == slotsOf.end()) continue;
        const std::size_t digits = line.size() - colon - 1;
        if ((digits != 32 && digits != 64) || !DecodeHex(line, colon + 1, bits)) {
            std::fprintf(stderr, "%s: skipping malformed glyph U+%04X\n", argv[1], unsigned(cp));
            continue;
        }
        Glyph g{};
        if (digits == 64) std::copy(bits.begin(), bits.end(), g.begin());
        else g = FromNarrow(bits, cp);
        for (int slot : it->second) {
            std::copy(g.begin(), g.end(), font.begin() + std::ptrdiff_t(slot) * kGlyphBytes);
            ++placed;
        }
        slotsOf.erase(it); // a later duplicate line never overrides the first
    }
    for (const auto& [cp, slots] : slotsOf)
        std::fprintf(stderr, "no Unifont glyph for U+%04X (GB2312 %02X %02X)\n", unsigned(cp),
                     0xA1 + slots.front() / kRows, 0xA1 + slots.front() % kRows);

    // A truncated or foreign glyph file would otherwise yield a mostly blank font.
    if (placed < assigned * 99 / 100) {
        std::fprintf(stderr, "only %d of %d GB2312 characters have glyphs; not writing %s\n", placed, assigned, argv[2]);
        return 1;
    }
    if (!WriteWholeFile(argv[2], font)) return 1;
    std::printf("CHS16.FON: %d of %d GB2312 characters drawn\n", placed, assigned);
    return 0;
}
