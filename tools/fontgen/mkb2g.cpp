// mkb2g: builds b2g.dat, the table that turns Big5 text into GB2312 text.
//
//   mkb2g <b2g.dat>
//
// The table is 0x20000 bytes: for the byte pair (h, l) the two GB2312 bytes
// (first byte first) are at h * 512 + l * 2.
//
// - Big5 characters iconv writes as one GB2312 character get that code. The
//   C library converts Big5 to GB2312 with its own direct table, which also
//   gives a traditional character its simplified form (國 -> 国, 體 -> 体).
// - Every other pair whose first byte can start a Big5 character (0x81 and up)
//   gets the GB2312 geta mark 〓 (A1 FE), the usual stand-in for a character
//   the font cannot show. Writing zeros or the Big5 bytes themselves there
//   would be worse: zeros end a C string and drop the rest of the text, and
//   raw Big5 bytes read as some unrelated GB2312 character, or as a pair
//   whose second byte lies outside the GB2312 font.
// - Pairs whose first byte is a single-byte character (below 0x81) map to
//   themselves, so ASCII passes through a pair-by-pair conversion unchanged.

#include "tools/fontgen/outfile.h"

#include <iconv.h>

#include <cstdio>
#include <vector>

namespace {

constexpr std::size_t kTableBytes = 0x20000;
constexpr unsigned char kMissingHi = 0xA1, kMissingLo = 0xFE; // 〓 U+3013

// One Big5 pair through a converter; true when it comes out as exactly one
// two-byte GB2312 character.
bool Convert(iconv_t cd, int h, int l, unsigned char gb[2])
{
    char in[2] = {static_cast<char>(h), static_cast<char>(l)};
    char out[16];
    char* inp = in;
    char* outp = out;
    std::size_t inLeft = 2, outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const std::size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    if (rc == static_cast<std::size_t>(-1) || inLeft != 0) return false;
    // Flush any shift state so nothing is left pending in the converter.
    if (iconv(cd, nullptr, nullptr, &outp, &outLeft) == static_cast<std::size_t>(-1)) return false;
    if (sizeof out - outLeft != 2) return false;
    const auto a = static_cast<unsigned char>(out[0]), b = static_cast<unsigned char>(out[1]);
    if (a < 0xA1 || a > 0xFE || b < 0xA1 || b > 0xFE) return false;
    gb[0] = a;
    gb[1] = b;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <b2g.dat>\n", argv[0]);
        return 2;
    }
    iconv_t cd = iconv_open("GB2312", "BIG5");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::perror("iconv_open BIG5 -> GB2312");
        return 1;
    }
    std::vector<unsigned char> table(kTableBytes);
    int mapped = 0, missing = 0;
    for (int h = 0; h < 256; ++h) {
        for (int l = 0; l < 256; ++l) {
            unsigned char* e = &table[std::size_t(h) * 512 + std::size_t(l) * 2];
            if (h < 0x81) {
                e[0] = static_cast<unsigned char>(h);
                e[1] = static_cast<unsigned char>(l);
            } else if (Convert(cd, h, l, e)) {
                ++mapped;
            } else {
                e[0] = kMissingHi;
                e[1] = kMissingLo;
                ++missing;
            }
        }
    }
    iconv_close(cd);

    // A converter without real Big5 tables would yield a table of stand-ins.
    if (mapped < 5000) {
        std::fprintf(stderr, "only %d Big5 characters convert; not writing %s\n", mapped, argv[1]);
        return 1;
    }
    if (!WriteWholeFile(argv[1], table)) return 1;
    std::printf("b2g.dat: %d Big5 characters mapped, %d pairs without a GB2312 form\n", mapped, missing);
    return 0;
}
