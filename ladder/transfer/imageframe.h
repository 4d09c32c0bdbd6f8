// What both program images build their frames and read their replies with:
// a frame writer that puts head, letters and payload in order and closes the
// frame for the request length of its command index, and readers of digits
// at fixed reply offsets. Internal to the transfer library.
#pragma once

#include "ladder/link/ladprotocol.h"
#include "ladder/model/ladconstants.h"
#include "link/framehead.h"
#include "link/modprotocol.h"
#include "ladder/transfer/operandcodec.h"
#include "ladder/transfer/programimage.h"
#include "platform/core/hexdigit.h"

namespace lad::imageframe {

inline int HexValue(BYTE c) { return HexDigitValue(char(c)); }

// A frame being written: head and letters first, then the payload in order.
class Out {
public:
    Out(BYTE* f, const char* letters) : m_f(f)
    {
        ::CModuleProtocol::WriteHead(f);
        m_i = FRAME_COMMAND;
        S(letters);
    }
    void C(int c) { m_f[m_i++] = BYTE(c); }
    void S(const char* s)
    {
        while (*s)
            C(*s++);
    }
    void Dig(int nibble) { C('0' + (nibble & 0x0F)); }
    void Hex(int nibble) { C(HexNibbleChar(nibble & 0x0F)); }
    void Bcd(BYTE b) { Dig(b >> 4); Dig(b & 0x0F); }
    // Both nibbles as digits, the low one first.
    void DigLowHigh(BYTE b) { Dig(b); Dig(b >> 4); }
    void HexPair(BYTE b) { Hex(b >> 4); Hex(b & 0x0F); }
    void Instance(int n) { HexPair(BYTE(n)); }
    void Dec2(int n) { C('0' + n / 10 % 10); C('0' + n % 10); }
    void Text4(const CString& t)
    {
        for (int k = 0; k < 4; ++k)
            C(k < t.GetLength() ? t.GetAt(k) : '0');
    }
    // An operand field: letter and number, blanks for no operand.
    void Op3(BYTE letter, BYTE number, bool blank)
    {
        if (blank || (letter == 'L' && number == 'o'))
            S("   ");
        else {
            C(letter);
            HexPair(number);
        }
    }
    void V4(BYTE x, BYTE y, BYTE z)
    {
        if (x >= 0xA0) {
            C('1');
            Text4(RefCodeToOperandText(x, y, z));
        } else {
            C('0');
            Bcd(x);
            Bcd(y);
        }
    }
    void V6(BYTE x, BYTE y, BYTE z)
    {
        if (x >= 0xA0) {
            C('1');
            Text4(RefCodeToOperandText(x, y, z));
            S("00");
        } else {
            C('0');
            Bcd(x);
            Bcd(y);
            Bcd(z);
        }
    }
    void W7(const BYTE* v)
    {
        if ((v[0] >> 4) > 1) {
            C('1');
            Text4(KindCodeToOperandText(v[0] >> 4, v[1]));
            S("00");
        } else {
            C('0');
            C((v[0] >> 4) == 1 ? '-' : '0');
            Dig(v[0]);
            Bcd(v[1]);
            Bcd(v[2]);
        }
    }
    void W6(const BYTE* v, char filler)
    {
        if ((v[0] >> 4) > 1) {
            C('1');
            Text4(KindCodeToOperandText(v[0] >> 4, v[1]));
            C(filler);
        } else {
            C('0');
            Dig(v[0]);
            Bcd(v[1]);
            Bcd(v[2]);
        }
    }
    void Marker(BYTE kind, BYTE number)
    {
        if (kind == 0)
            S("   ");
        else {
            C(kind == 1 ? 'M' : 'N');
            HexPair(number);
        }
    }
    int Close(int index)
    {
        CModuleProtocol::AppendChecksum(m_f, RequestLengths[index]);
        return index;
    }

private:
    BYTE* m_f;
    int m_i;
};

// ---- What both images' record frames agree on ----------------------------------

// The parameter table of each record kind.
inline ParamTable RecordTable(RecordKind k)
{
    static const ParamTable tables[RK_COUNT] = {PT_T, PT_C, PT_G, PT_R, PT_H, PT_P, PT_L, PT_MU, PT_SHIFT,
        PT_AS, PT_MD, PT_PI, PT_MX, PT_AR};
    return k >= RK_T && k < RK_COUNT ? tables[k] : PT_COUNT;
}

// The head of a record's write frame: the kind's letters and the instance.
inline Out RecordFrame(BYTE* f, RecordKind k, int n)
{
    static const char* const letters[RK_COUNT] = {"FWT", "FWC", "FWG", "FWR", "FWH", "FWP", "FWL", "GWMU", "FWS",
        "GWAS", "GWMD", "GWPI", "GWMX", "GWAR"};
    Out o(f, letters[k]);
    o.Instance(n);
    return o;
}

// The request of instance n of a record kind, closed for the request length
// of the image's command index of that kind.
inline int BuildInstanceRequest(RecordKind k, int n, const int (&index)[RK_COUNT], BYTE* f)
{
    static const char* const letters[RK_COUNT] = {"FRT", "FRC", "FRG", "FRR", "FRH", "FRP", "FRL", "GRMU", "FRS",
        "GRAS", "GRMD", "GRPI", "GRMX", "GRAR"};
    Out o(f, letters[k]);
    o.Instance(n);
    return o.Close(index[k]);
}

// A coil's code and the character it travels as; a code in neither column
// is the caller's to send or take.
struct CoilCodeChar {
    BYTE code;
    char sent;
};
inline constexpr CoilCodeChar kCoilCodes[] = {{0x07, '1'}, {0xE2, '2'}, {0xE3, '3'}, {'P', '4'}};

// The character of a coil code; `other` for a code not in the table.
inline char CoilCodeToChar(BYTE code, char other)
{
    for (const CoilCodeChar& c : kCoilCodes)
        if (c.code == code)
            return c.sent;
    return other;
}

// The coil code of a received character; `other` for a character not in the table.
inline BYTE CharToCoilCode(BYTE sent, BYTE other)
{
    for (const CoilCodeChar& c : kCoilCodes)
        if (BYTE(c.sent) == sent)
            return c.code;
    return other;
}

// Reading a reply at fixed offsets.
inline int D(const BYTE* r, int i) { return r[i] - '0'; }
inline BYTE Pair(const BYTE* r, int i) { return BYTE(D(r, i) * 16 + D(r, i + 1)); }
inline BYTE HexPairAt(const BYTE* r, int i) { return BYTE(HexValue(r[i]) * 16 + HexValue(r[i + 1])); }


// The values of a clock record behind its mode byte: in mode 3 six BCD pairs
// from `longAt`; in the other modes the two weekday digits at `day1` and
// `day2` (0 standing for 7) and four BCD pairs from `pairsAt`.
inline void GetClockValues(BYTE* rec, const BYTE* r, int longAt, int day1, int day2, int pairsAt)
{
    if (rec[REC_MODE] == 0x30) {
        for (int i = 0; i < 6; ++i)
            rec[REC_R_ON_DAY + i] = Pair(r, longAt + 2 * i);
        return;
    }
    rec[REC_R_ON_DAY] = BYTE(D(r, day1) == 0 ? 7 : D(r, day1));
    rec[REC_R_OFF_DAY] = BYTE(D(r, day2) == 0 ? 7 : D(r, day2));
    for (int i = 0; i < 4; ++i)
        rec[REC_R_ON_TIME + i] = Pair(r, pairsAt + 2 * i);
}

} // namespace lad::imageframe
