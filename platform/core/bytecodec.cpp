/*
 * Assembles words from bytes by shifting, so neither the host's byte order nor the alignment of
 * `p` matters, and converts BCD one nibble at a time.
 */
#include "platform/core/bytecodec.h"

namespace {
constexpr int kNibbleBits = 4;
constexpr int kNibbleMask = 0x0F;
constexpr int kByteMask = 0xFF;
constexpr int kTen = 10;
} // namespace

WORD Le16(const BYTE* p) { return WORD(p[0] | p[1] << 8); }

DWORD Le32(const BYTE* p)
{
    // Each byte is widened first: 0x80 or more shifted left by 24 would not fit an int.
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

int BcdToInt(int v) { return (v & kNibbleMask) + kTen * ((v & kByteMask) >> kNibbleBits); }

BYTE ToBcd(int v) { return BYTE(((v / kTen) % kTen) << kNibbleBits | (v % kTen)); }
