// The parameter-write request of one element: "PW", the kind letter, "0",
// the number as one character, then the parameter fields of the kind.
#include "ladder/link/paramwrite.h"
#include "platform/core/bytecodec.h"

#include "ladder/link/ladprotocol.h"
#include "ladder/model/ladconstants.h"
#include "platform/core/hexdigit.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace lad {

namespace {

char HexChar(int v) { return HexDigitChar(unsigned(v) & 15); }

// 1 .. 9, then A .. V for 10 .. 31.
char NumberChar(int n) { return char(n < 10 ? '0' + n : n + 55); }

// A parameter value in a field of `width`: a reference as its letter, "0"
// and its digit, blank-filled; a constant right-aligned over "0"s.
std::string ValueField(BYTE b1, int number, int width)
{
    static const char kLetters[4] = {'A', 'T', 'C', 'V'};
    const int high = b1 >> 4;
    std::string s;
    if (high >= 0xA && high <= 0xD) {
        s = {kLetters[high - 0xA], '0', HexChar(b1 & 15)};
        s.resize(std::size_t(width), ' ');
        return s;
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", number);
    s.assign(std::size_t(width), '0');
    const std::size_t len = std::strlen(digits);
    if (len <= s.size())
        s.replace(s.size() - len, len, digits);
    return s;
}

std::string HexPair(BYTE b) { return {HexChar(b >> 4), HexChar(b & 15)}; }

// A comparator input: the first analog input of the pair while the record
// names none, else the operand it names (one-letter kinds with two digits,
// two-letter kinds with the low digit).
std::string ComparatorInput(BYTE kindByte, BYTE number, const char* none)
{
    const BYTE sum = BYTE(kindByte + number);
    if (sum == 0 || sum == ' ' || (kindByte & 0xF0) != 0xF0)
        return none;
    static const char* const kKinds[] = {" V", " A", " T", " C", "AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};
    const int kind = kindByte & 15;
    if (kind < 2 || kind > 13)
        return none;
    const char* name = kKinds[kind - 2];
    if (name[0] == ' ')
        return {name[1], HexChar(number >> 4), HexChar(number)};
    return {name[0], name[1], HexChar(number)};
}

std::string CompareValue(BYTE b2, BYTE b3)
{
    if (b2 <= 0xA0) {
        char s[16];
        std::snprintf(s, sizeof s, "%04d", BcdToInt(b2) * 100 + BcdToInt(b3));
        return std::string(s).substr(0, 4);
    }
    static const char* const kHeads[6] = {"A0", "T0", "C0", "D0", "T1", "C1"};
    return std::string(kHeads[(b2 >> 4) - 0xA]) + HexChar(b2 & 15) + ' ';
}

} // namespace

int BuildParameterWriteFrame(BYTE* f, char kind, int n, const BYTE* rec)
{
    if (!rec || n < 1 || n > 31)
        return -1;
    std::string fields;
    int index = -1;
    const int mode = rec[REC_MODE] >> 4;
    // A value of two BCD bytes, or of three with its third byte elsewhere.
    auto four = [rec](int at) { return BcdToInt(rec[at]) * 100 + BcdToInt(rec[at + 1]); };
    auto six = [rec, &four](int at, int third) { return four(at) * 100 + BcdToInt(rec[third]); };
    switch (kind) {
    case 'T':
        index = LCI_PANEL_T_WRITE;
        fields = ValueField(rec[REC_T_PRESET], four(REC_T_PRESET), 5);
        break;
    case 'C':
        if (mode < 8) {
            index = LCI_PANEL_C_WRITE;
            fields = ValueField(rec[REC_C_PRESET], six(REC_C_PRESET, REC_C_PRESET_3), 6);
        } else {
            index = LCI_PANEL_C_WRITE_LONG;
            fields = ValueField(rec[REC_C8_B], four(REC_C8_B), 5) +
                     ValueField(rec[REC_C8_A], six(REC_C8_A, REC_C8_A_3), 6) +
                     ValueField(rec[REC_C8_C], six(REC_C8_C, REC_C8_C_3), 6);
        }
        break;
    case 'R':
        if (mode == 1 || mode == 2) {
            index = LCI_PANEL_R4_WRITE;
            fields = {HexChar(rec[REC_R_ON_DAY] % 7), HexChar(rec[REC_R_OFF_DAY] % 7)};
            for (int i = REC_R_ON_TIME; i <= REC_R_OFF_TIME + 1; ++i)
                fields += HexPair(rec[i]);
        } else if (mode == 3) {
            index = LCI_PANEL_R_WRITE;
            for (int i = REC_R_ON_DAY; i <= REC_R_OFF_TIME + 1; ++i)
                fields += HexPair(rec[i]);
        } else if (mode == 4) {
            index = LCI_PANEL_R4_WRITE;
            fields = {'0', HexChar(rec[REC_R_OFF_DAY] % 7)};
            fields += HexPair(rec[REC_R_ON_TIME]) + HexPair(rec[REC_R_ON_TIME + 1]) + "00" +
                      HexPair(rec[REC_R_OFF_TIME + 1]);
        }
        break;
    case 'G':
        index = LCI_PANEL_G_WRITE;
        fields = ComparatorInput(rec[REC_G_INPUT_KIND], rec[REC_G_INPUT_NUMBER], "A01") +
                 ComparatorInput(rec[REC_G_INPUT_KIND + 1], rec[REC_G_INPUT_NUMBER + 1], "A02") +
                 CompareValue(rec[REC_G_REFERENCE], rec[REC_G_REFERENCE + 1]);
        break;
    default:
        break;
    }
    if (index < 0)
        return -1;
    std::string letters = std::string("PW") + kind + '0' + NumberChar(n) + fields;
    // The request's own length holds the fields; nothing runs past it.
    const std::size_t room = std::size_t(RequestLengths[index] - 3 - 5);
    if (letters.size() > room)
        letters.resize(room);
    std::memset(f, '0', 40);
    CModuleProtocol::BuildFrame(f, letters.c_str(), index);
    return index;
}

} // namespace lad
