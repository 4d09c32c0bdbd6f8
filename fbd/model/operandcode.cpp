#include "fbd/model/operandcode.h"
#include "platform/core/hexdigit.h"

#include <cctype>
#include <cstdint>

namespace {
// Unsigned conversion of at most `count` characters from `p` in `base`,
// stopping at the first non-digit or the end of the text.
int ParseDigits(const char* p, int count, int base)
{
    int v = 0;
    for (int i = 0; i < count && p[i]; ++i) {
        int d = HexDigitValue(p[i]);
        if (d < 0 || d >= base) break;
        v = v * base + d;
    }
    return v;
}
} // namespace

int ParseOperandCode(const char* code, int* pNumber)
{
    if (!code || code[0] != '1') return OCK_CONSTANT;
    int kind = OCK_CONSTANT;
    int at = 2;
    char second = code[1];
    if (second == 'B') {
        // Three decimal digits (stops early at the end of a short text).
        int n = code[2] ? ParseDigits(code + 2, 3, 10) : 0;
        if (pNumber) *pNumber = n;
        return OCK_BLOCK;
    }
    if (second == 'A') {
        char third = code[2];
        if (third == 'Q') { kind = OCK_AQ; at = 3; }
        else if (third == 'T') { kind = OCK_AT; at = 3; }
        else kind = OCK_AI;
    } else if (second == 'V') {
        kind = OCK_V;
    } else if (second == '\0') {
        // A one-character code has no kind letters and no digits.
        if (pNumber) *pNumber = 0;
        return OCK_CONSTANT;
    }
    // Never read past the end of a short text.
    int len = 0;
    while (len < at && code[len]) ++len;
    int n = len == at ? ParseDigits(code + at, 2, 16) : 0;
    if (pNumber) *pNumber = n;
    return kind;
}

char NibbleToHexChar(int v)
{
    if (v < 0) return char(v & 0xFF);
    return HexDigitChar(unsigned(v));
}

CString FormatHex2(int n)
{
    CString s;
    s.Format("%.2X", n);
    return s;
}

int ParseHexText(const CString& text)
{
    // An unsigned base-16 conversion as the C library's strtoul does it on the
    // relay software's 32-bit platform: blanks skipped, an optional sign, an
    // optional "0x"; a value beyond 32 bits gives all ones; a minus sign
    // negates the result modulo 2^32.
    const char* p = text.GetString();
    const char* end = p + text.GetLength();
    while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (end - p >= 3 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && HexDigitValue(p[2]) >= 0) p += 2;
    std::uint64_t v = 0;
    bool overflow = false;
    for (; p < end; ++p) {
        int d = HexDigitValue(*p);
        if (d < 0) break;
        v = v * 16 + unsigned(d);
        if (v > 0xFFFFFFFFu) {
            overflow = true;
            v = 0xFFFFFFFFu;
        }
    }
    if (overflow) return -1;
    std::uint32_t r = std::uint32_t(v);
    if (negative) r = std::uint32_t(0u - r);
    return std::int32_t(r);
}
