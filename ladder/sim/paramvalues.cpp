// Parameter values of the function elements: the two three-byte encodings
// resolved against the live operands, and the depth check of the chains of
// analog-output and data-register references.
#include "ladder/sim/laddersim.h"
#include "platform/core/bytecodec.h"
#include "platform/core/hexdigit.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>

namespace {


// The source kinds of the second encoding.
enum LinkedKind { LV_POS, LV_NEG, LV_V, LV_A, LV_T, LV_C, LV_AT, LV_AQ, LV_DR, LV_AS, LV_MD, LV_PI, LV_MX, LV_AR };

} // namespace

// Takes a 1-based input number that may come straight from a parameter byte, so it is checked
// before AnalogInputValues is read at number - 1.
int CLadderSimulation::AnalogHundredths(int number) const
{
    if (number < 1 || number > LSIM_ANALOG)
        return 0;
    return VoltHundredths(AnalogInputValues[number - 1]);
}

// Runs the hundredths from AnalogHundredths through the PT_ANALOG record of the same number. The
// range check keeps both lookups on an existing input.
int CLadderSimulation::ScaledValue(int number) const
{
    if (number < 1 || number > LSIM_ANALOG)
        return 0;
    return ScaledAnalogValue(m_Program.Params.Record(PT_ANALOG, number), AnalogHundredths(number));
}

// Limits a data-register value to 16 bits, signed or unsigned as the program chooses: 40000
// becomes 32767 with signed data and stays 40000 without, while -5 stays -5 or becomes 0.
int CLadderSimulation::ClampDr(long long v) const
{
    return m_Program.SignedData ? int(std::clamp(v, -32768LL, 32767LL)) : int(std::clamp(v, 0LL, 65535LL));
}

// The value of operand `number` (1-based) of a source kind of the second
// encoding; numbers outside their tables give 0.
int CLadderSimulation::OperandValue(int kind, int number, int depth) const
{
    // Number 0 turns into -1 here, which the i >= 0 tests below reject.
    const int i = number - 1;
    switch (kind) {
    case LV_V: return ScaledValue(number);
    case LV_A: return AnalogHundredths(number);
    case LV_T: return i >= 0 && i < LSIM_TIMERS ? Timers[i].Current : 0;
    case LV_C: return i >= 0 && i < LSIM_COUNTERS ? Counters[i].Count : 0;
    case LV_AT: return i >= 0 && i < LSIM_TEMPS ? TemperatureTenths[i] : 0;
    case LV_AQ: {
        // An analog output stands for whatever its own parameter refers to, so its value is
        // resolved again one level deeper. The added level is what ends a circle of outputs.
        const BYTE* value = m_Program.Params.AnalogOutputValue(number);
        return value ? ResolveLinked(value, depth + 1) : 0;
    }
    // A data register gives its current value and does not follow the reference in its parameter,
    // although ChainDepth counts that reference as a level.
    case LV_DR: return i >= 0 && i < LSIM_DR ? ClampDr(Dr[i].Value) : 0;
    case LV_AS: return i >= 0 && i < LSIM_ARITH ? As[i].Result : 0;
    case LV_MD: return i >= 0 && i < LSIM_ARITH ? Md[i].Result : 0;
    case LV_PI: return i >= 0 && i < LSIM_SMALL ? Pi[i].Result : 0;
    case LV_MX: return i >= 0 && i < LSIM_SMALL ? Mx[i].Result : 0;
    case LV_AR: return i >= 0 && i < LSIM_SMALL ? Ar[i].Output : 0;
    default: return 0;
    }
}

// Decodes the first encoding, where the first byte chooses between a BCD constant, an extended
// reference (0xA0) and an operand number packed into the low nibble. First bytes that match no
// branch, such as 0xB0 or 0xC0, leave the value at 0.
int CLadderSimulation::ResolveParamValue(const BYTE* v, int digits) const
{
    const int b0 = v[0];
    const int limit = digits == 2 ? 9999 : 999999;
    long long value = 0;
    if (b0 < 0xA0) {
        // Each byte holds two decimal digits: 0x12 0x34 gives 1234 with digits 2, and 0x12 0x34
        // 0x56 gives 123456 otherwise.
        value = digits == 2 ? BcdToInt(v[0]) * 100 + BcdToInt(v[1]) : BcdToInt(v[0]) * 10000 + BcdToInt(v[1]) * 100 + BcdToInt(v[2]);
    } else if (b0 == 0xA0) {
        static const int kKinds[9] = {-1, LV_AT, LV_AQ, LV_DR, LV_AS, LV_MD, LV_PI, LV_MX, LV_AR};
        // The second byte picks the kind and the third the 1-based number. Entry 0 and bytes above
        // 8 give -1, so the value stays 0.
        const int kind = v[1] <= 8 ? kKinds[v[1]] : -1;
        if (kind == LV_AQ) {
            const int k = v[2] - 1;
            // Unlike OperandValue, this reads the raw output instead of following its reference.
            // It scales and rounds: raw 4095 gives 1000 and raw 2048 gives 500.
            value = k >= 0 && k < LSIM_AQ ? int(AqRaw[k] * 0.2442002 + 0.5) : 0;
        } else if (kind >= 0) {
            value = OperandValue(kind, v[2], 0);
        }
    } else if (b0 <= 0xAF) {
        value = AnalogHundredths(b0 & 0x0F);
    } else if (b0 >= 0xB1 && b0 <= 0xBF) {
        value = OperandValue(LV_T, b0 & 0x0F, 0);
    } else if (b0 >= 0xC1 && b0 <= 0xCF) {
        value = OperandValue(LV_C, b0 & 0x0F, 0);
    } else if (b0 >= 0xD1 && b0 <= 0xDF) {
        value = ScaledValue(b0 & 0x0F);
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        // Timers above 15 do not fit the 0xB1 to 0xBF range, so they continue here with 16 added:
        // 0xE0 is timer 16 and 0xE3 is timer 19. Counters do the same from 0xF0.
        value = OperandValue(LV_T, 0x10 + (b0 & 0x0F), 0);
    } else if (b0 >= 0xF0) {
        value = OperandValue(LV_C, 0x10 + (b0 & 0x0F), 0);
    }
    // Caps the upper end alone; a negative operand value passes through unchanged.
    return int(std::min<long long>(value, limit));
}

int CLadderSimulation::ResolveLinkedValue(const BYTE* v) const
{
    return ResolveLinked(v, 0);
}

// Each reference followed adds one to `depth`; past six levels (a chain that
// long, or a circle) the value is 0.
int CLadderSimulation::ResolveLinked(const BYTE* v, int depth) const
{
    if (depth > LSIM_MAX_CHAIN)
        return 0;
    const int hi = v[0] >> 4;
    // A third byte of 0xFF marks a four-digit constant, so 0x12 0x34 0xFF is 1234. This must be
    // tested before the high nibble is read as a kind.
    if (hi != 0x0F && v[2] == 0xFF)
        return BcdToInt(v[0]) * 100 + BcdToInt(v[1]);
    // A high nibble of 0x0F moves the kind into the low nibble, so 0xF8 and 0x80 both select
    // LV_DR.
    const int kind = hi == 0x0F ? (v[0] & 0x0F) : hi;
    if (kind == LV_POS || kind == LV_NEG) {
        // The low nibble of the first byte is the fifth digit: 0x13 0x27 0x68 has kind LV_NEG and
        // gives -32768.
        const int magnitude = (v[0] & 0x0F) * 10000 + BcdToInt(v[1]) * 100 + BcdToInt(v[2]);
        return kind == LV_NEG ? -magnitude : magnitude;
    }
    // The depth goes on unchanged, because OperandValue adds the level itself when it follows an
    // analog output.
    return OperandValue(kind, v[1], depth);
}

// The levels of references below a value: 0 for a constant or an operand
// that refers to nothing further; an analog output or a data register adds
// one and its own value's depth. Stops counting past the limit.
int CLadderSimulation::ChainDepth(const BYTE* v, int depth) const
{
    if (depth > LSIM_MAX_CHAIN)
        return depth;
    // Decodes constants and kinds exactly as ResolveLinked does; the two must change together or
    // the check will judge other chains than the ones resolved.
    const int hi = v[0] >> 4;
    if (hi != 0x0F && v[2] == 0xFF)
        return depth;
    const int kind = hi == 0x0F ? (v[0] & 0x0F) : hi;
    const BYTE* next = nullptr;
    if (kind == LV_AQ)
        next = m_Program.Params.AnalogOutputValue(v[1]);
    else if (kind == LV_DR)
        next = m_Program.Params.Record(PT_DR, v[1]) ? m_Program.Params.Record(PT_DR, v[1]) + REC_DR_VALUE : nullptr;
    if (!next)
        return depth;
    // An output that names itself comes back here until the depth is LSIM_MAX_CHAIN + 1, which
    // IsParamChainTooDeep reports as too deep.
    return ChainDepth(next, depth + 1);
}

bool CLadderSimulation::IsParamChainTooDeep(const BYTE* v) const
{
    return ChainDepth(v, 0) > LSIM_MAX_CHAIN;
}

// Takes the two letters of a coil and its number, and tests the linked values in that element's
// record. Elements without such values give false.
bool CLadderSimulation::CheckParamReferences(char first, char kind, int number) const
{
    const BlockParamTables& p = m_Program.Params;
    // Walks `count` encodings of REC_VALUE_BYTES each from `offset`; a missing record counts as
    // not too deep.
    auto values = [&](ParamTable t, int offset, int count) {
        const BYTE* rec = p.Record(t, number);
        if (!rec)
            return false;
        for (int k = 0; k < count; ++k)
            if (IsParamChainTooDeep(rec + offset + REC_VALUE_BYTES * k))
                return true;
        return false;
    };
    switch (kind) {
    case 'S': return first == 'A' && values(PT_AS, REC_ASMD_VALUES, 3);
    case 'D': return first == 'M' && values(PT_MD, REC_ASMD_VALUES, 3);
    case 'X': return first == 'M' && values(PT_MX, REC_MX_VALUES, 4);
    case 'I': return first == 'P' && values(PT_PI, REC_PI_VALUES, 6);
    case 'R':
        if (first == 'A')
            return values(PT_AR, REC_AR_VALUES, 7);
        if (first == 'D')
            return values(PT_DR, REC_DR_VALUE, 1);
        return false;
    case 'P': {
        const BYTE* rec = p.Record(PT_P, number);
        // With 2 in the high nibble of the mode byte, the first two values are checked; other
        // modes check both halves of the settings.
        return rec && values(PT_P, REC_P_SETTINGS, (rec[REC_MODE] >> 4) == 2 ? 2 : 2 * REC_P_SETTING_COUNT);
    }
    default: return false;
    }
}

// Reports the first offender, taking the coils from top to bottom and then the analog outputs.
// `name` and `number` are left untouched when the result is false.
bool CLadderSimulation::FindTooDeepReference(CString& name, int& number) const
{
    const int w = Width(), nc = Ncells();
    for (int r = 0; r < Rows(); ++r) {
        // A cell takes four bytes and the coil is the last cell of the row: two letters, then two
        // hexadecimal digits, so "1F" is number 31.
        const BYTE* coil = m_Program.LadderTextGrid + r * w + 4 * (nc - 1);
        if (coil[0] == ' ' || coil[0] == 0 || coil[1] == ' ' || coil[1] == 0)
            continue;
        auto hex = [](BYTE c) { return UpperHexDigitValue(char(c)); };
        const int hi = hex(coil[2]), lo = hex(coil[3]);
        if (hi < 0 || lo < 0)
            continue;
        const int n = hi * 16 + lo;
        if (CheckParamReferences(char(coil[0]), char(coil[1]), n)) {
            // A capital first letter belongs to a two-letter name such as DR; otherwise that byte
            // is a coil symbol and the second letter alone is the name.
            name = coil[0] >= 'A' && coil[0] <= 'Z' ? CString(char(coil[0])) + CString(char(coil[1])) : CString(char(coil[1]));
            number = n;
            return true;
        }
    }
    // The analog outputs: an output may name itself or another in a circle.
    for (int k = 1; k <= LSIM_AQ; ++k) {
        const BYTE* value = m_Program.Params.AnalogOutputValue(k);
        if (value && IsParamChainTooDeep(value)) {
            name = "AQ";
            number = k;
            return true;
        }
    }
    return false;
}

// For unit 4, 600 tenths give 1.0 and 60 give 0.1, but anything below 60 shows as 0. Other units
// divide by ten: 25 gives 2.5.
float CLadderSimulation::TenthsToUnits(float tenths, int unit)
{
    if (unit == 4)
        return tenths >= 60.0f ? tenths / 600.0f : 0.0f;
    return tenths * 0.1f;
}
