// The field encodings the program images of both firmware generations share:
// hex and decimal digits, texts, blanks, and numbers right-aligned over the
// '0' prefill of a record.
#pragma once
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "link/modprotocol.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace imagefields {

constexpr int kFrameBytes = 256;

inline char Hex(int v) { return CModuleProtocol::NibbleToHex(unsigned(v) & 0x0F); }

// The first two characters of "%.2X" (X2) and the four of "%.4X" (X4).
inline void PutX2(char* f, int pos, int v)
{
    char t[16];
    std::snprintf(t, sizeof t, "%.2X", unsigned(v));
    f[pos] = t[0];
    f[pos + 1] = t[1];
}

inline void PutX4(char* f, int pos, int v)
{
    char t[16];
    std::snprintf(t, sizeof t, "%.4X", unsigned(v) & 0xFFFF);
    std::memcpy(f + pos, t, 4);
}

// Two decimal digits of 0..99 (D2).
inline void PutD2(char* f, int pos, int v)
{
    f[pos] = Hex(v / 10);
    f[pos + 1] = Hex(v % 10);
}

inline void PutText(char* f, int pos, const char* text)
{
    for (int i = 0; text[i] && pos + i < kFrameBytes; ++i)
        f[pos + i] = text[i];
}

// The real-time clock's six two-digit fields, at the places its
// generation's layout L gives: the dates of mode 2; in mode 3 "000", the
// weekday, the on time, "00" and the seconds (kept as the off minute); in the
// weekly modes both weekdays after a '0' each, then the on and off times.
template <class L>
void PutClockFields(char* f, const CRTC& r)
{
    if (r.m_nMode == 2) {
        PutD2(f, L::ON_YEAR, std::atoi(r.m_strOnYear.GetString()));
        PutD2(f, L::OFF_YEAR, std::atoi(r.m_strOffYear.GetString()));
        PutD2(f, L::ON_MONTH, r.m_nOnMonth);
        PutD2(f, L::ON_DAY, r.m_nOnDay);
        PutD2(f, L::OFF_MONTH, r.m_nOffMonth);
        PutD2(f, L::OFF_DAY, r.m_nOffDay);
    } else if (r.m_nMode == 3) {
        PutText(f, L::FIELDS, "000");
        f[L::SINGLE_WEEKDAY] = Hex(r.m_nOnWeekday);
        PutD2(f, L::ON_HOUR, r.m_nOnHour);
        PutD2(f, L::ON_MINUTE, r.m_nOnMinute);
        PutText(f, L::SINGLE_PAD, "00");
        PutD2(f, L::SINGLE_SECOND, r.m_nOffMinute);
    } else {
        f[L::ON_WEEKDAY_PAD] = '0';
        f[L::ON_WEEKDAY] = Hex(r.m_nOnWeekday);
        f[L::OFF_WEEKDAY_PAD] = '0';
        f[L::OFF_WEEKDAY] = Hex(r.m_nOffWeekday);
        PutD2(f, L::ON_HOUR, r.m_nOnHour);
        PutD2(f, L::ON_MINUTE, r.m_nOnMinute);
        PutD2(f, L::OFF_HOUR, r.m_nOffHour);
        PutD2(f, L::OFF_MINUTE, r.m_nOffMinute);
    }
}

inline void Spaces(char* f, int first, int last)
{
    for (int i = first; i <= last; ++i)
        f[i] = ' ';
}

// A number right-aligned so that its last character lands in byte `end`,
// never reaching before byte `first` (the property dialogs keep the values
// short enough; a longer one loses its leading digits rather than
// overwriting the flag before its field).
inline void PutRight(char* f, int first, int end, const char* text)
{
    const int n = int(std::strlen(text));
    for (int i = 0; i < n; ++i) {
        const int at = end - (n - 1) + i;
        if (at >= first)
            f[at] = text[i];
    }
}

inline void PutRightInt(char* f, int first, int end, const char* format, int v)
{
    char t[32];
    std::snprintf(t, sizeof t, format, v);
    PutRight(f, first, end, t);
}

// A set value in whole counts of its time base. The tenth of a count added
// before the truncation covers the float's representation error; a negative
// value takes it away instead, so that -1.00 s is -100 counts, not -99.
inline int Count(float value, int scale)
{
    const double v = double(value * float(scale));
    return int(v < 0 ? v - 0.1 : v + 0.1);
}

inline int TimeBaseScale(int base) { return base == 0 ? 100 : base == 1 ? 10 : 1; }

// The edge relays have no record of their own in either image. The relay
// runs each as the edge gate whose second and third inputs are held on: an
// AND with edge then comes on in the scan in which its first input comes on
// (the rising edge D), a NAND with edge in the scan in which it goes off
// (the falling edge d). Read back, such a record is that gate with the
// constant High on both inputs, which behaves as the edge relay did.
struct EdgeRelayGate {
    int relay;
    int gate;
};
inline constexpr EdgeRelayGate kEdgeRelayGates[] = {{BT_DIF, BT_ANDEDGE}, {BT_DDIF, BT_NANDEDGE}};

// The kind whose record a block is written as: its own, or for an edge
// relay the edge gate that stands in for it.
inline int RecordTypeOf(int type)
{
    for (const EdgeRelayGate& e : kEdgeRelayGates)
        if (e.relay == type)
            return e.gate;
    return type;
}
inline bool IsEdgeRelay(int type)
{
    return RecordTypeOf(type) != type;
}

// The input pins of an edge gate that stand for an edge relay's held-on inputs.
inline constexpr int kEdgeGateHeldPins[] = {2, 3};

} // namespace imagefields
