// What the element screens, their value fields and the operand steps share:
// the element a screen's letters name, its record table, the live rows, and
// small text helpers. Internal to the panel.
#pragma once
#include "ladder/panel/ladderpanel.h"
#include "platform/core/hexdigit.h"

#include <cstdint>
#include <cstdio>

namespace elementcells {

// The minus sign of a value (the sign cell of a value field).
constexpr int LCD_GLYPH_VALUE_MINUS = 523;
// The program display's glyphs: a horizontal link, the coil functions.
constexpr int LCD_GLYPH_LINK = 942;
constexpr int LCD_GLYPH_NORMAL_COIL = 771;
constexpr int LCD_GLYPH_SET_COIL = 496;
constexpr int LCD_GLYPH_RESET_COIL = 497;

struct ElementKind {
    int Code = LK_NONE;        // the element's kind code
    ParamTable Table = PT_COUNT; // its parameter table; PT_COUNT: none
};

// The element a screen's first letter and kind letter name.
inline ElementKind ElementKindOf(char first, char kind)
{
    switch (kind) {
    case 'T': return {LK_T, PT_T};
    case 'C': return {LK_C, PT_C};
    case 'R':
        if (first == 'A') return {LK_AR, PT_AR};
        if (first == 'D') return {LK_DR, PT_DR};
        return {LK_R, PT_R};
    case 'G': return {LK_G, PT_G};
    case 'H': return {LK_H, PT_H};
    case 'L': return {LK_L, PT_L};
    case 'P': return {LK_P, PT_P};
    case 'S': return first == 'A' ? ElementKind{LK_AS, PT_AS} : ElementKind{LK_SHIFT, PT_SHIFT};
    case 'D': return {LK_MD, PT_MD};
    case 'I': return {LK_PI, PT_PI};
    case 'U': return {LK_MU, PT_MU};
    case 'X': return {LK_MX, PT_MX};
    default: return {};
    }
}

// Record n of an element's table; a record of zeros where the table has
// none (an unknown kind, a number outside the table).
inline const BYTE* ElementRecord(const BlockParamTables& tables, ParamTable table, int n)
{
    static const BYTE kNoRecord[100] = {};
    const BYTE* rec = table == PT_COUNT ? nullptr : tables.Record(table, n);
    return rec ? rec : kNoRecord;
}

// Row n of a live table; a row of zeros for a number outside it.
template <std::size_t N, std::size_t M>
const std::int32_t* LiveRow(const std::int32_t (&table)[N][M], int n)
{
    static const std::int32_t kZero[32] = {};
    static_assert(M <= 32);
    return n >= 0 && std::size_t(n) < N ? table[n] : kZero;
}

// MX: row 0 to 3 of the picture shows V0 to V3.
inline std::int32_t MxValue(const LadderLiveValues& live, int n, int v)
{
    return LiveRow(live.MX, n)[v];
}
// MX: the output.
inline std::int32_t MxOutput(const LadderLiveValues& live, int n)
{
    return LiveRow(live.MX, n)[4];
}
// The PWM's current step, -1 for none.
inline int PwmStep(const LadderLiveValues& live, int n)
{
    return n >= 1 && n <= 2 ? live.P[n][2] : -1;
}

template <typename... Args>
CString Format(const char* fmt, const Args&... args)
{
    CString s;
    s.Format(fmt, args...);
    return s;
}

inline CString TwoHex(int v)
{
    return Format("%.2X", v & 0xFF);
}

inline bool IsDigitGlyph(int g)
{
    return g >= LCD_GLYPH_DIGIT0 && g <= LCD_GLYPH_DIGIT0 + 9;
}

// A hexadecimal digit's value, 0 for any other character.
inline int HexDigitValueOr0(char c)
{
    const int v = HexDigitValue(c);
    return v < 0 ? 0 : v;
}

} // namespace elementcells
