/*
 * Translates operands and parameters by small table lookups and bit moves, handing every result
 * back through return values or the caller's buffers. The three text-to-code converters share
 * Recognise and differ in how they pack its kind and number; two of them first shift a leading
 * blank out of the caller's own text. One table, kTwoLetter, serves both directions, which keeps
 * text and code in step. TransposeGlyph undoes the bit moves of GlyphToPageHex.
 */
#include "ladder/transfer/operandcodec.h"
#include "platform/core/bytecodec.h"
#include "platform/core/hexdigit.h"

#include <cstring>

namespace lad {

namespace {

int Hex(char c) { return HexDigitValue(c); }


// A leading blank moves the three characters after it one place left.
void DropLeadingBlank(char* text)
{
    // The fourth character stays where it was, so " T05" becomes "T055"; a single-letter operand
    // is read from its first three characters only.
    if (text[0] == ' ') {
        text[0] = text[1];
        text[1] = text[2];
        text[2] = text[3];
    }
}

struct TwoLetterKind {
    char a, b;
    int refSubKind; // b1 of encoding 1
    int kindCode;   // kind of encoding 2
};
// The order is part of the encoding: the converters to text index this table by sub-kind minus 1
// or by kind minus 6.
const TwoLetterKind kTwoLetter[] = {
    {'A', 'T', 1, 6}, {'A', 'Q', 2, 7},  {'D', 'R', 3, 8},  {'A', 'S', 4, 9},
    {'M', 'D', 5, 10}, {'P', 'I', 6, 11}, {'M', 'X', 7, 12}, {'A', 'R', 8, 13},
};

// The recognition the three text-to-code converters share: the kind of
// encoding 2 (-1 none) and its number.
int Recognise(const char* t, int* number)
{
    // Pairs are tried before single letters, since "AT05" would otherwise pass as operand A.
    for (const TwoLetterKind& k : kTwoLetter)
        if (t[0] == k.a && t[1] == k.b) {
            *number = Hex(t[2]) * 16 + Hex(t[3]);
            return k.kindCode;
        }
    *number = Hex(t[1]) * 16 + Hex(t[2]);
    switch (t[0]) {
    case 'T': return 4;
    case 'C': return 5;
    case 'A': return 3;
    case 'V': return 2;
    default: return -1;
    }
}

} // namespace

char HexNibbleChar(int value)
{
    return value >= 0 && value <= 15 ? HexDigitChar(unsigned(value)) : 0;
}

BYTE HexNibbleValue(char c)
{
    const int v = UpperHexDigitValue(c);
    if (v >= 0)
        return BYTE(v);
    const BYTE b = BYTE(c);
    return b > '9' ? 0 : BYTE(b - '0'); // below '0' the byte wraps round
}

CString RefCodeToOperandText(BYTE b0, BYTE b1, BYTE b2)
{
    CString s;
    const int low = b0 & 0x0F;
    // T and C numbers need two ranges, as one nibble holds only 0 to 15: 0xB5 gives "T050" and
    // 0xE5 gives "T150". 0xB0, 0xC0 and 0xD0 match no range and give "0000".
    if (b0 >= 0xA1 && b0 <= 0xAF)
        s.Format("A0%X0", low);
    else if (b0 >= 0xB1 && b0 <= 0xBF)
        s.Format("T0%X0", low);
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        s.Format("T1%X0", low);
    else if (b0 >= 0xC1 && b0 <= 0xCF)
        s.Format("C0%X0", low);
    else if (b0 >= 0xF0)
        s.Format("C1%X0", low);
    else if (b0 >= 0xD1 && b0 <= 0xDF)
        s.Format("V0%X0", low);
    else if (b0 == 0xA0 && b1 >= 1 && b1 <= 8)
        s.Format("%c%c%.2X", kTwoLetter[b1 - 1].a, kTwoLetter[b1 - 1].b, b2);
    else
        s = "0000";
    return s;
}

int OperandToRefCode(char* text)
{
    DropLeadingBlank(text);
    int n = 0;
    const int kind = Recognise(text, &n);
    auto pack = [](int b0, int b1, int b2) { return (b0 & 0xFF) << 16 | (b1 & 0xFF) << 8 | (b2 & 0xFF); };
    switch (kind) {
    case 4: return pack(n < 16 ? 0xB0 + n : 0xE0 + n % 16, 0, 0);
    case 5: return pack(n < 16 ? 0xC0 + n : 0xF0 + n % 16, 0, 0);
    case 3: return pack(0xA0 + n, 0, 0);
    case 2: return pack(0xD0 + n, 0, 0);
    case -1: return -1;
    // "DR1F" is kind 8, so it packs as sub-kind 3 with number 0x1F: 0xA0031F.
    default: return pack(0xA0, kind - 5, n); // two-letter kinds 6..13 are sub-kinds 1..8
    }
}

CString KindCodeToOperandText(int kind, int number)
{
    CString s;
    const int n = number & 0xFF;
    switch (kind) {
    case 2: s.Format("V%.2X0", n); break;
    case 3: s.Format("A%.2X0", n); break;
    case 4: s.Format("T%.2X0", n); break;
    case 5: s.Format("C%.2X0", n); break;
    default:
        if (kind >= 6 && kind <= 13)
            s.Format("%c%c%.2X", kTwoLetter[kind - 6].a, kTwoLetter[kind - 6].b, n);
        else
            s = "0000";
    }
    return s;
}

int OperandToKindCode8(const char* text)
{
    int n = 0;
    const int kind = Recognise(text, &n);
    // "T050" gives 4 * 256 + 5 = 1029.
    return kind < 0 ? -1 : kind * 256 + n;
}

int OperandToKindCode12(char* text)
{
    DropLeadingBlank(text);
    int n = 0;
    const int kind = Recognise(text, &n);
    return kind < 0 ? -1 : kind * 4096 + n;
}

void GlyphToPageHex(const BYTE glyph[32], char out[64])
{
    BYTE work[32] = {};
    for (int h = 0; h < 2; ++h)
        for (int j = 0; j < 2; ++j)
            for (int b = 0; b < 8; ++b) {
                BYTE v = 0;
                // Each row enters at the top bit and is shifted down by the later ones, so row k
                // of the half ends in bit k. A lone top left pixel (glyph[0] = 0x80) becomes
                // work[0] = 0x01, sent as "01".
                for (int k = 0; k < 8; ++k) {
                    v = BYTE(v >> 1);
                    if (glyph[16 * h + 2 * k + j] & (0x80 >> b))
                        v |= 0x80;
                }
                work[16 * h + 8 * j + b] = v;
            }
    for (int i = 0; i < 32; ++i) {
        out[2 * i] = HexNibbleChar(work[i] >> 4);
        out[2 * i + 1] = HexNibbleChar(work[i] & 0x0F);
    }
}

void TransposeGlyph(const char source[64], BYTE glyph[32])
{
    std::memset(glyph, 0, 32);
    BYTE in[32];
    // A character below '0' yields a value above 15; the mask keeps it from spilling into the high
    // nibble.
    for (int i = 0; i < 32; ++i)
        in[i] = BYTE(HexNibbleValue(source[2 * i]) << 4 | (HexNibbleValue(source[2 * i + 1]) & 0x0F));
    for (int h : {0, 16})
        for (int q = 0; q < 2; ++q)
            for (int k = 0; k < 8; ++k)
                for (int b = 0; b < 8; ++b)
                    if (in[h + 8 * q + k] & (1 << b))
                        glyph[h + 2 * b + q] |= BYTE(1 << (7 - k));
}

void DecodeLinkDigit(char digit, int position, int rowLength, int codeOffset, BYTE* textGrid, BYTE* linkGrid,
    int gridBytes)
{
    const int v = UpperHexDigitValue(digit);
    if (v < 0)
        return;
    // The last row's cell is checked before anything is written, so a group that does not fit is
    // dropped whole.
    if (position < 0 || position + 3 * rowLength + codeOffset >= gridBytes)
        return;
    // joined[r]: row r is joined with the row above it (r = 0..3).
    const bool joined[4] = {(v & 8) != 0, (v & 4) != 0, (v & 2) != 0, (v & 1) != 0};
    // Code 3 starts a vertical link, 5 continues it and 13 ends it. Digit '6' joins rows 1 and 2:
    // rows 0 to 2 get 3, 5, 13 and the link bytes become 0, 3, 3, 0. A row outside the link keeps
    // its text cell, but its link byte is still cleared.
    for (int r = 0; r < 4; ++r) {
        linkGrid[position + r * rowLength] = joined[r] ? 3 : 0;
        const bool below = r < 3 && joined[r + 1];
        if (joined[r] || below)
            textGrid[position + r * rowLength + codeOffset] = BYTE(joined[r] ? (below ? 5 : 13) : 3);
    }
    // The row above the group starts the link; above the first group there is none.
    if (joined[0] && position - rowLength >= 0)
        textGrid[position - rowLength + codeOffset] = 3;
}

int DecodeParamSource(const BYTE* p, int* out, int encoding)
{
    const BYTE b0 = p[0], b1 = p[1], b2 = p[2];
    if (encoding == 1) {
        if (b0 <= 0x9F) {
            *out = 10000 * BcdToInt(b0) + 100 * BcdToInt(b1) + BcdToInt(b2);
            return 0;
        }
        if (b0 == 0xA0) {
            static const int kinds[9] = {0, 29, 30, 31, 20, 21, 22, 23, 24};
            if (b1 >= 1 && b1 <= 8) {
                *out = b2;
                return kinds[b1];
            }
            return 0;
        }
        const int low = b0 & 0x0F;
        // Each test relies on the earlier ones having returned, so only upper bounds are needed:
        // 0xB5 is T 5, and 0xE5 is T 16 + 5 = 21.
        if (b0 <= 0xB0) { *out = low; return 28; }
        if (b0 <= 0xC0) { *out = low; return 7; }
        if (b0 <= 0xD0) { *out = low; return 8; }
        if (b0 <= 0xDF) { *out = low; return 27; }
        if (b0 <= 0xEF) { *out = 16 + low; return 7; }
        *out = 16 + low;
        return 8;
    }
    // This must precede the selector: 12 34 FF is the constant 1234, while its high nibble 1 would
    // otherwise select a negative constant.
    if ((b0 >> 4) != 0xF && b2 == 0xFF) {
        *out = 100 * BcdToInt(b0) + BcdToInt(b1);
        return 0;
    }
    const int selector = (b0 >> 4) == 0xF ? (b0 & 0x0F) : (b0 >> 4);
    const int constant = 10000 * (b0 & 0x0F) + 100 * BcdToInt(b1) + BcdToInt(b2);
    // Indexed by encoding 2's kind code, so 40 05 00 gives 7 (T) with number 5. The switch handles
    // selectors 0, 1, 14 and 15 itself, so their entries only fill the table.
    static const int kinds[16] = {0, -1, 27, 28, 7, 8, 29, 30, 31, 20, 21, 22, 23, 24, 0, 0};
    switch (selector) {
    case 0: *out = constant; return 0;
    case 1: *out = -constant; return -1;
    case 14:
    case 15: return 0;
    default: *out = b1; return kinds[selector];
    }
}

} // namespace lad
