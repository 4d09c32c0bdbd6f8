// The record decoder of relays whose firmware is above 2.5: turns one block
// record ("DRB" reply), analog output record ("PR") or coil record ("OR")
// into one diagram item with its parameters, its operand and its pins. Each
// input pin keeps the name of its source; the reader makes the wires from
// these names once every record is in.
//
// Records come from the relay: a record whose name or operand number cannot
// be an item's (a block not named "B" and three digits, a name the diagram
// has already, operand number 0) is refused (READ_BAD_RECORD); an operand
// beyond the model's capacity makes an item that indexes no table and is
// reported as unavailable at the end of the read.
#include "fbd/transfer/diagramtransfer.h"
#include "link/framehead.h"

#include "fbd/model/blocks.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/fbdconstants.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "link/linkglobals.h"
#include "fbd/model/operandcode.h"
#include "fbd/model/operandtable.h"
#include "fbd/transfer/programreader.h"

#include <cctype>
#include <cstdlib>
#include <iterator>
#include <cstring>


namespace {

// The first byte of a source field and what follows it.
enum SourceRule {
    BLANK,     // "HHH"/"LLL" constants; a blank leaves the pin unconnected
    LETTER,    // as BLANK, and a digit (a constant value) leaves it unconnected too
    PARAMETER, // a flag byte: '1' and the source after it
    NAMED,     // the analog output's input: byte 13 '1' and the source from 14
};

struct InputRule {
    // A negative position means that the record has no source for this input, and
    // DecodeBlockRecord then leaves the pin as it is.
    int pos = -1;
    SourceRule rule = BLANK;
    bool full = true; // the fourth character for B/b names and for ?T.. and ?Q.. names
    bool parameter = false;
};

InputRule Blank(int pos, bool full = true) { return {pos, BLANK, full, false}; }
// The position is that of the flag byte; the source name starts one byte later.
InputRule Param(int pos) { return {pos, PARAMETER, true, true}; }

// Where the source of input `k` (1..) of the item lies in its record.
InputRule InputRuleFor(const CItemBase* item, int k, char modeDigit)
{
    switch (item->m_nType) {
    case BT_TIMER: {
        const int m = item->GetMode();
        // Modes 0, 4 and 7 have no reset, so their preset moves up to pin 2. The modes with a
        // reset keep the reset on pin 2 and the preset on pin 3, as EvaluateTimer reads them.
        const bool valueOnPin2 = m == 0 || m == 4 || m == 7;
        if (m == 6) {
            static const int pos[] = {15, 23, 31};
            return k >= 1 && k <= 3 ? InputRule{pos[k - 1], LETTER, true, k >= 2} : InputRule{};
        }
        if (k == 1)
            return {15, LETTER, true, false};
        if (k == 2)
            return {valueOnPin2 ? 27 : 22, LETTER, true, valueOnPin2};
        if (k == 3 && !valueOnPin2)
            return {27, LETTER, true, true};
        return {};
    }
    case BT_COUNTER: {
        // Mode digits '7' and '8' swap the fields of the first two inputs: the count is at 21 and
        // the enable at 15. Digit '8' also has the next two fields one byte further on.
        const bool hs = modeDigit == '7' || modeDigit == '8';
        const bool eight = modeDigit == '8';
        switch (k) {
        case 1: return {hs ? 21 : 15, LETTER, true, false};
        case 2: return {hs || modeDigit == '0' ? 15 : 21, LETTER, true, false};
        case 3: return {eight ? 26 : 25, LETTER, true, false};
        case 4: return {eight ? 31 : 30, LETTER, true, true};
        case 5: return {38, LETTER, true, false};
        default: return {};
        }
    }
    case BT_RTC:
    case BT_MU:
        return k == 1 ? Blank(15) : InputRule{};
    case BT_COMPARE: {
        const int m = item->GetMode();
        // Modes without an Ay input have one pin less, so their pin 3 takes the reference at 32,
        // which is pin 4 in the others. The list of modes must match PinCountByMode::Compare.
        const bool ay = m == 0 || m == 1 || m == 2 || m == 5;
        switch (k) {
        case 1: return Blank(15, false);
        case 2: return Param(22);
        case 3: return Param(ay ? 27 : 32);
        case 4: return Param(32);
        default: return {};
        }
    }
    case BT_AS:
    case BT_MD:
        // The three parameter flags lie seven bytes apart: pins 2, 3 and 4 give 19, 26 and 33.
        return k == 1 ? Blank(15, false) : k <= 4 ? Param(7 * (k + 1) - 2) : InputRule{};
    case BT_PID: {
        // The same positions serve as constant flags in the PID case of CreateBlockFromRecord: '0'
        // there fills the value, '1' here names a source for the pin.
        static const int pos[] = {20, 27, 34, 40, 46, 52};
        return k == 1 ? Blank(15, false) : k <= 7 ? Param(pos[k - 2]) : InputRule{};
    }
    case BT_MX:
    case BT_AR: {
        static const int blanks[] = {15, 20, 24};
        static const int params[] = {28, 35, 42, 49, 55, 61, 67};
        if (k >= 1 && k <= 3)
            return Blank(blanks[k - 1], false);
        // Pins 1 to 3 are logic inputs; the parameters follow from pin 4, up to pin 7 for BT_MX
        // and pin 10 for BT_AR.
        const int last = item->m_nType == BT_MX ? 7 : 10;
        return k <= last ? Param(params[k - 4]) : InputRule{};
    }
    case BT_DR:
        return k == 1 ? Blank(15, false) : k == 2 ? Param(19) : InputRule{};
    case BT_AQ:
        return k == 1 ? InputRule{14, NAMED, true, true} : InputRule{};
    case BT_OUTPUT: case BT_Y: case BT_MARKER: case BT_N: case BT_HMI: case BT_LINK:
        return k == 1 ? Blank(10) : InputRule{};
    case BT_PWM: {
        static const int pos[] = {10, 17, 21, 25};
        return k >= 1 && k <= 4 ? Blank(pos[k - 1]) : InputRule{};
    }
    case BT_SHIFT:
        return k == 1 || k == 2 ? Blank(10 + 4 * (k - 1)) : InputRule{};
    default: // logic blocks and BL
        // Four fields of four bytes each, at 13, 17, 21 and 25.
        return k >= 1 && k <= 4 ? Blank(4 * k + 9, false) : InputRule{};
    }
}

// The source name of a field: three characters, and the fourth where the
// extension applies.
CString FieldName(const BYTE* r, int pos, bool full)
{
    CString name;
    for (int i = 0; i < 3; ++i)
        name += char(r[pos + i]);
    const char a = char(r[pos]), b = char(r[pos + 1]);
    // "B001" needs its fourth character in any field, while "I01" is complete with three. The T
    // and Q names take the fourth just where the field has room for it, as the full flag says.
    if (a == 'B' || a == 'b' || (full && (b == 'T' || b == 'Q')))
        name += char(r[pos + 3]);
    return name;
}

struct PinCountByMode {
    // The modes with five pins are the ones with a reset input; this list must agree with
    // InputRuleFor and with hasReset in EvaluateTimer.
    static int Timer(int m) { return m == 6 ? 6 : (m == 1 || m == 2 || m == 3 || m == 5) ? 5 : 4; }
    // Five pins for the modes with an Ay input, as the writer sends them.
    static int Compare(int m) { return m == 0 || m == 1 || m == 2 || m == 5 ? 5 : 4; }
};

// A blank or a letter reads as 0, so callers that subtract 1 from the digit have to deal with -1
// themselves.
int DigitValue(BYTE c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

} // namespace

// ---------------------------------------------------------------- block records

int CDiagramTransfer::CreateBlockFromRecord(const BYTE* r)
{
    // Cleared first, so that a refused or skipped record does not leave the item of the record
    // before it as the current one.
    m_pCurrentItem = nullptr;
    const char group = char(r[BLOCK_GROUP]);
    const char kind = char(r[BLOCK_KIND]);
    CString name;
    for (int i = BLOCK_NAME; i < BLOCK_GROUP; ++i)
        name += char(r[i]);
    // A block is named "B" and three digits, once in the diagram.
    const bool nameOk = name[0] == 'B' && std::isdigit(static_cast<unsigned char>(name[1])) &&
                        std::isdigit(static_cast<unsigned char>(name[2])) &&
                        std::isdigit(static_cast<unsigned char>(name[3])) && Model.FindBlock(name) < 0;

    if (group == '0') {
        static const struct {
            char kind;
            int type;
            int pins;
        } kLogic[] = {{'1', BT_AND, 4},     {'2', BT_ANDEDGE, 4}, {'3', BT_NAND, 4}, {'4', BT_NANDEDGE, 4},
                      {'5', BT_OR, 4},      {'6', BT_NOR, 4},     {'7', BT_XOR, 3},  {'8', BT_RS, 3},
                      {'9', BT_NOT, 2},     {'A', BT_PULSE, 2},   {'B', BT_BL, 5}};
        // The kind is looked up before the name is judged: an unknown kind is a data error
        // whatever its name, a known one with a bad name is a bad record.
        for (const auto& l : kLogic) {
            if (l.kind != kind)
                continue;
            if (!nameOk)
                return READ_BAD_RECORD;
            CItemBase* item = NewReadItem(l.type, name, m_ReadOrigin.x, m_ReadOrigin.y, l.pins);
            if (auto* bl = dynamic_cast<CBL*>(item))
                bl->m_nTable = HexNibbleValue(char(r[LogicFields::BL_TRUTH_TABLE])) * 4096 +
                               HexNibbleValue(char(r[LogicFields::BL_TRUTH_TABLE + 1])) * 256 +
                               HexNibbleValue(char(r[LogicFields::BL_TRUTH_TABLE + 2])) * 16 +
                               HexNibbleValue(char(r[LogicFields::BL_TRUTH_TABLE + 3]));
            AddReadItem(item);
            return READ_CREATED;
        }
        // An unknown kind in the logic group is an error, whereas an unknown block in the other
        // groups is skipped.
        return READ_DATA_ERROR;
    }

    // The operand number is hexadecimal: "1F" is 31.
    const int n = HexPairValue(r + BLOCK_NUMBER);
    const char d = char(r[BLOCK_MODE]);
    int type = 0, opKind = -1, pins = 0;
    // Group and kind are joined into one key. Any group but '1' to '3' becomes 0 and ends in the
    // default. Types whose pin count depends on the mode keep 0 pins here and set it further down.
    switch (group == '1' || group == '2' || group == '3' ? group * 256 + kind : 0) {
    case '1' * 256 + 'T': type = BT_TIMER; opKind = OK_T; break;
    case '1' * 256 + 'C': type = BT_COUNTER; opKind = OK_C; pins = d == '8' ? 7 : 6; break;
    case '1' * 256 + 'R': type = BT_RTC; opKind = OK_R; pins = 2; break;
    case '1' * 256 + 'G': type = BT_COMPARE; opKind = OK_G; break;
    case '2' * 256 + 'S': type = BT_AS; opKind = OK_AS; pins = 6; break;
    case '2' * 256 + 'D': type = BT_MD; opKind = OK_MD; pins = 6; break;
    case '2' * 256 + 'I': type = BT_PID; opKind = OK_PID; pins = 9; break;
    case '2' * 256 + 'X': type = BT_MX; opKind = OK_MX; pins = 9; break;
    case '2' * 256 + 'A': type = BT_AR; opKind = OK_AR; break;
    case '2' * 256 + 'R': type = BT_DR; opKind = OK_DR; pins = 4; break;
    case '3' * 256 + 'U': type = BT_MU; opKind = OK_MU; pins = 2; break;
    default: return READ_SKIPPED;
    }
    if (!nameOk || !Model.m_pOperands || n < 1)
        return READ_BAD_RECORD;
    CItemBase* item = NewReadItem(type, name, m_ReadOrigin.x, m_ReadOrigin.y, pins);
    if (!item)
        return READ_SKIPPED;

    switch (type) {
    case BT_TIMER: {
        auto* t = static_cast<CTimer*>(item);
        // Digits '1' to '8' give modes 0 to 7, and '0' is read as 8, so it also gives mode 7. A
        // character that is no digit gives mode 0.
        const int digit = d == '0' ? 8 : DigitValue(BYTE(d));
        t->m_nMode = digit >= 1 ? digit - 1 : 0;
        t->m_nPinCount = PinCountByMode::Timer(t->m_nMode);
        t->m_nNumber1 = n;
        // Four digits, scaled by the base digit of the record and not by the stored time base:
        // "1234" is 12.34 for '1', 123.4 for '2' and 1234 for the rest.
        auto preset = [&r](int baseDigit, int first) {
            const int base = baseDigit - '1';
            const float scale = base == 0 ? 0.01f : base == 1 ? 0.1f : 1.0f;
            return float(DecimalField(r, first, first + 3)) * scale;
        };
        const BYTE base1 = r[TimerFields::TIME_BASE];
        // Stored from 0, so '4' becomes 3, the base TenthsToTimeUnits counts in minutes. Any other
        // character falls back to 0.
        t->m_nTimeBase1 = base1 >= '1' && base1 <= '4' ? base1 - '1' : 0;
        if (t->m_nMode == 6) {
            const int second = HexPairValue(r + TimerFields::TWIN_NUMBER_2);
            // A twin timer uses two timer numbers, which must be real and different. The item has
            // not been added to the diagram yet, so it is deleted here before the record is
            // refused.
            if (second < 1 || second == n) {
                delete item;
                return READ_BAD_RECORD;
            }
            t->m_nNumber2 = second;
            const BYTE base2 = r[TimerFields::TWIN_TIME_BASE_2];
            t->m_nTimeBase2 = base2 >= '1' && base2 <= '4' ? base2 - '1' : 0;
            // A leading '0' marks a constant. With anything else the item keeps its initial
            // preset, and a source name is left for the pin.
            if (r[TimerFields::TWIN_PRESET_1] == '0')
                t->m_fPreset1 = preset(base1, TimerFields::TWIN_PRESET_1 + 1);
            if (r[TimerFields::TWIN_PRESET_2] == '0')
                t->m_fPreset2 = preset(base2, TimerFields::TWIN_PRESET_2 + 1);
            // The second number is taken for this block under the same name; the first goes to
            // KeepReadBlock with the item at the end.
            TakeOperand(OK_T, second, name, false);
        } else if (r[TimerFields::PRESET] == '0') {
            t->m_fPreset1 = preset(base1, TimerFields::PRESET + 1);
        }
        break;
    }
    case BT_COUNTER: {
        auto* c = static_cast<CCounter*>(item);
        c->m_nNumber = n;
        // Digits '1' to '8' give modes 0 to 7 and '0' gives mode 8, the numbering EvaluateCounter
        // uses.
        const int digit = d == '0' ? 9 : DigitValue(BYTE(d));
        c->m_nMode = digit >= 1 ? digit - 1 : 0;
        // Digit '8' is mode 7, the one measured over a fixed time: it has a time in hundredths and
        // two limits in place of a preset. A time field of 150 gives 1.5.
        if (d == '8') {
            if (r[CounterFields::FIXED_TIME] == '0')
                c->m_fFixedTime = float(DecimalField(r, CounterFields::FIXED_TIME + 1, CounterFields::FIXED_TIME_END)) * 0.01f;
            if (r[CounterFields::UPPER] == '0')
                c->m_nUpper = DecimalField(r, CounterFields::UPPER + 1, CounterFields::UPPER_END);
            if (r[CounterFields::LOWER] == '0')
                c->m_nLower = DecimalField(r, CounterFields::LOWER + 1, CounterFields::LOWER_END);
        } else if (r[CounterFields::PRESET] == '0') {
            c->m_nPreset = DecimalField(r, CounterFields::PRESET + 1, CounterFields::PRESET_END);
        }
        break;
    }
    case BT_RTC: {
        auto* c = static_cast<CRTC*>(item);
        c->m_nNumber = n;
        // Digit '0' is mode 4 and '1' to '4' are modes 0 to 3; a character that is no digit would
        // give -1 and is raised to 0.
        c->m_nMode = d == '0' ? 4 : DigitValue(BYTE(d)) - 1;
        if (c->m_nMode < 0)
            c->m_nMode = 0;
        // Hour and minute as one four-digit number.
        const int a = DecimalField(r, ClockFields::ON_HOUR, ClockFields::ON_MINUTE + 1);
        const int b = DecimalField(r, ClockFields::OFF_HOUR, ClockFields::OFF_MINUTE + 1);
        auto pair = [&r](int at) { return DecimalField(r, at, at + 1); };
        // Digit '3' is the date mode, so the record holds years, months and days there instead of
        // weekdays and times.
        if (d == '3') {
            TakeClockDates(*c, pair(ClockFields::ON_YEAR), pair(ClockFields::OFF_YEAR), pair(ClockFields::ON_MONTH),
                           pair(ClockFields::ON_DAY), pair(ClockFields::OFF_MONTH), pair(ClockFields::OFF_DAY));
        } else {
            // Digit '4' is the single moment of mode 3: it has one weekday, in a field of its own,
            // and no off weekday to read.
            c->m_nOnWeekday = DigitValue(d == '4' ? r[ClockFields::SINGLE_WEEKDAY] : r[ClockFields::ON_WEEKDAY]);
            if (d != '4')
                c->m_nOffWeekday = DigitValue(r[ClockFields::OFF_WEEKDAY]);
            TakeClockTimes(*c, a, b);
        }
        break;
    }
    case BT_COMPARE: {
        auto* g = static_cast<CAnalogCompare*>(item);
        g->m_nNumber = n;
        // Mode 5 is sent as '0', so the digits after '5' move up by one: '5' is 4, '6' is 6 and
        // '7' is 7. Results outside 0 to 7 become 0.
        int mode = d == '0' ? 5 : d - '1';
        if (mode >= 5 && d != '0')
            ++mode;
        g->m_nMode = mode >= 0 && mode <= 7 ? mode : 0;
        // Follows the mode just stored, since the mode decides whether there is an Ay pin.
        g->m_nPinCount = PinCountByMode::Compare(g->m_nMode);
        // The three values are sent in hundredths, so 250 becomes 2.5. They are taken just where
        // the flag is '0'.
        if (r[CompareFields::AX] == '0')
            g->m_fAxConst = float(DecimalField(r, CompareFields::AX + 1, CompareFields::AX_END)) * 0.01f;
        if (r[CompareFields::AY] == '0')
            g->m_fAyConst = float(DecimalField(r, CompareFields::AY + 1, CompareFields::AY_END)) * 0.01f;
        if (r[CompareFields::REFERENCE] == '0')
            g->m_fRefValue = float(DecimalField(r, CompareFields::REFERENCE + 1, CompareFields::REFERENCE_END)) * 0.01f;
        break;
    }
    case BT_AS:
    case BT_MD: {
        int v[3] = {};
        const bool as = type == BT_AS;
        auto* s = as ? static_cast<CAS*>(item) : nullptr;
        auto* m = as ? nullptr : static_cast<CMD*>(item);
        // The two classes share a record layout but no value fields, so pointers let one loop fill
        // either. Just one of s and m is set, and the conditions keep the null one from being
        // used.
        int* dst[3] = {as ? &s->m_nValue1 : &m->m_nValue1, as ? &s->m_nValue2 : &m->m_nValue2,
                       as ? &s->m_nValue3 : &m->m_nValue3};
        for (int k = 0; k < 3; ++k) {
            const int flag = AnalogFields::ASMD_VALUE_1 + AnalogFields::FIELD_STEP * k;
            v[k] = DecimalField(r, flag + 1, AnalogFields::ASMD_VALUE_1_END + AnalogFields::FIELD_STEP * k);
            if (r[flag] == '0')
                *dst[k] = v[k];
        }
        (as ? s->m_nNumber : m->m_nNumber) = n;
        break;
    }
    case BT_PID: {
        auto* p = static_cast<CPID*>(item);
        p->m_nNumber = n;
        p->m_nMode = DigitValue(r[AnalogFields::MODE]);
        int* dst[6] = {&p->m_nSV, &p->m_nPV, &p->m_nTs, &p->m_nKp, &p->m_nTi, &p->m_nTd};
        static const int flags[6] = {20, 27, 34, 40, 46, 52};
        static const int ends[6] = {26, 33, 39, 45, 51, 57};
        for (int k = 0; k < 6; ++k)
            if (r[flags[k]] == '0')
                *dst[k] = DecimalField(r, flags[k] + 1, ends[k]);
        break;
    }
    case BT_MX: {
        auto* x = static_cast<CMX*>(item);
        x->m_nNumber = n;
        // The writer sends the mode digit: read it back.
        x->m_nMode = DigitValue(r[AnalogFields::MODE]);
        int* dst[4] = {&x->m_nValue1, &x->m_nValue2, &x->m_nValue3, &x->m_nValue4};
        for (int k = 0; k < 4; ++k)
            if (r[AnalogFields::MX_VALUE_1 + AnalogFields::FIELD_STEP * k] == '0')
                *dst[k] = DecimalField(r, AnalogFields::MX_VALUE_1 + 1 + AnalogFields::FIELD_STEP * k,
                                       AnalogFields::MX_VALUE_1_END + AnalogFields::FIELD_STEP * k);
        break;
    }
    case BT_AR: {
        auto* a = static_cast<CAR*>(item);
        a->m_nNumber = n;
        // The digit is sent one lower than the mode, so '0' is mode 1, which has one pin more than
        // the others.
        a->m_nMode = DigitValue(r[AnalogFields::MODE]) + 1;
        a->m_nPinCount = a->m_nMode == 1 ? 12 : 11;
        int* dst[5] = {&a->m_nLevel1, &a->m_nLevel2, &a->m_nMaxLevel, &a->m_nStartLevel, &a->m_nRate};
        static const int flags[5] = {AnalogFields::AR_LEVEL_1, AnalogFields::AR_LEVEL_2, AnalogFields::AR_MAX_LEVEL,
                                     AnalogFields::AR_START_LEVEL, AnalogFields::AR_RATE};
        static const int ends[5] = {AnalogFields::AR_LEVEL_1_END, AnalogFields::AR_LEVEL_2_END, AnalogFields::AR_MAX_LEVEL_END,
                                    AnalogFields::AR_START_LEVEL_END,
                                    AnalogFields::AR_RATE_END};
        for (int k = 0; k < 5; ++k)
            if (r[flags[k]] == '0')
                *dst[k] = DecimalField(r, flags[k] + 1, ends[k]);
        if (r[AnalogFields::AR_GAIN] == '0')
            a->m_fGain =
                float((DecimalField(r, AnalogFields::AR_GAIN + 1, AnalogFields::AR_GAIN_END) + 0.1) * (a->m_nMode == 1 ? 0.01 : 0.1));
        if (r[AnalogFields::AR_OFFSET] == '0')
            a->m_nOffset = DecimalField(r, AnalogFields::AR_OFFSET + 1, AnalogFields::AR_OFFSET_END);
        break;
    }
    case BT_DR: {
        auto* x = static_cast<CDR*>(item);
        x->m_nNumber = n;
        if (r[AnalogFields::DR_PRESET] == '0')
            x->m_nPreset = DecimalField(r, AnalogFields::DR_PRESET + 1, AnalogFields::DR_PRESET_END);
        break;
    }
    case BT_MU: {
        auto* u = static_cast<CMU*>(item);
        u->m_nNumber = n;
        u->m_nMode = DigitValue(r[BLOCK_MODE]);
        // The slave number is three decimal digits, although each is read as a hex digit: "012" is
        // 12.
        u->m_nSlaveId = 100 * HexNibbleValue(char(r[MuFields::SLAVE_ID])) + 10 * HexNibbleValue(char(r[MuFields::SLAVE_ID + 1])) +
                        HexNibbleValue(char(r[MuFields::SLAVE_ID + 2]));
        // Here '1' marks the constant, the reverse of the flags of the other blocks. The address
        // is four hex digits, "0010" being 16, and register 0 goes with it.
        if (r[MuFields::CONSTANT_FLAG] == '1') {
            u->m_nAddress = HexNibbleValue(char(r[MuFields::FIRST_OPERAND])) * 4096 +
                            HexNibbleValue(char(r[MuFields::FIRST_OPERAND + 1])) * 256 +
                            HexNibbleValue(char(r[MuFields::FIRST_OPERAND + 2])) * 16 +
                            HexNibbleValue(char(r[MuFields::FIRST_OPERAND + 3]));
            u->m_nAddressReg = 0;
        } else {
            // The address comes from a register in this case, so the constant is set to 1 and the
            // register number is read from a hex pair.
            u->m_nAddress = 1;
            u->m_nAddressReg = HexPairValue(r + MuFields::FIRST_REGISTER);
        }
        u->m_nDataReg = HexPairValue(r + MuFields::SECOND_REGISTER);
        break;
    }
    default:
        break;
    }
    // Number, mode and pin count must be set by now, because InputRuleFor picks the field
    // positions by the mode.
    return KeepReadBlock(*this, item, opKind, n, name);
}

// ---------------------------------------------------------------- analog output records

int CDiagramTransfer::DecodeAnalogOutputRecord(const BYTE* r, int channel)
{
    m_pCurrentItem = nullptr;
    int v = 0;
    // A '0' flag means a constant output of five decimal digits, "01234" being 1234. With a '1'
    // the pin gets a source instead, by the NAMED rule.
    if (r[AqFields::VALUE] == '0') {
        static const int weight[5] = {10000, 1000, 100, 10, 1};
        for (int k = 0; k < 5; ++k)
            v += (int(r[AqFields::VALUE_DIGITS + k]) - '0') * weight[k];
        // Stored before the test for zero, so that a channel set to 0 is remembered although it
        // makes no item. The range check guards the array index.
        if (channel >= 1 && channel <= 4)
            m_anReadAQSetting[channel] = v;
        if (v == 0)
            return READ_SKIPPED;
    }
    CString name;
    for (int i = AqFields::NAME; i < AqFields::KIND; ++i)
        name += char(r[i]);
    const int number = int(LabelToNumber(name.GetString()));
    // TakeOperand stands last in the condition, so a record refused for its name does not take the
    // operand number.
    if (name.Left(2) != "AQ" || Model.FindBlock(name) >= 0 || !TakeOperand(OK_AQ, number, name, true))
        return READ_BAD_RECORD;
    CItemBase* item = NewReadItem(BT_AQ, name, m_ReadOrigin.x, m_ReadOrigin.y, 2);
    if (r[AqFields::VALUE] == '0')
        static_cast<CAQ*>(item)->m_nConstant = v;
    // The item is added before its pins are decoded, because DecodeBlockRecord looks for them in
    // the pin list of the model by the name of their owner.
    AddReadItem(item);
    DecodeBlockRecord(item, r);
    return READ_CREATED;
}

// ---------------------------------------------------------------- coil records

int CDiagramTransfer::DecodeCoilRecord(const BYTE* r, char letter)
{
    m_pCurrentItem = nullptr;
    // A coil without a source makes no item. The letter 'S' has two inputs, so it is skipped just
    // when both are blank.
    if (r[CoilFields::SOURCE] == ' ' && (letter != 'S' || r[CoilFields::SECOND_SOURCE] == ' '))
        return READ_SKIPPED;
    const CoilKind* coil = FindCoilKind(letter);
    if (!coil)
        return READ_BAD_RECORD;
    CString name;
    for (int i = CoilFields::NAME; i < CoilFields::SOURCE; ++i)
        name += char(r[i]);
    const int number = int(LabelToNumber(name.GetString()));
    // The name must begin with the letter asked for and be new in the diagram; as with the analog
    // outputs, the operand is taken last.
    if (name[0] != letter || Model.FindBlock(name) >= 0 || !TakeOperand(coil->kind, number, name, true))
        return READ_BAD_RECORD;
    CItemBase* item = NewReadItem(coil->type, name, m_ReadOrigin.x, m_ReadOrigin.y, coil->pins);
    switch (coil->type) {
    case BT_HMI: {
        auto* h = static_cast<CHMI*>(item);
        // '1' gives 0 and '2' gives 1. A blank or '0' lies below '1' and gives 0 too, where
        // subtracting would go negative.
        h->m_nNoDisplay = r[CoilFields::MODE] >= '1' ? r[CoilFields::MODE] - '1' : 0;
        // Copies a fixed number of cells and adds no end mark, so the record must reach that far
        // and the text has to be used by its length.
        std::memcpy(h->m_achText, r + CoilFields::HMI_TEXT, CHMI::CELLS);
        break;
    }
    case BT_LINK: {
        auto* l = static_cast<CLink*>(item);
        l->m_nStartMode = r[CoilFields::MODE] >= '1' ? r[CoilFields::MODE] - '1' : 0;
        l->m_nBits = DigitValue(r[CoilFields::LINK_BITS]);
        const char* kinds = "IXQYMN";
        // The kind is the place of the letter in the list, so 'Q' is 2. The zero byte is kept out
        // because strchr would find the end of the string and give 6. An unknown letter leaves the
        // kind as it was.
        if (const char* at = r[CoilFields::LINK_KIND] ? std::strchr(kinds, char(r[CoilFields::LINK_KIND])) : nullptr)
            l->m_nKind = int(at - kinds);
        l->m_nFirst = HexPairValue(r + CoilFields::LINK_FIRST);
        // The memory start is two decimal digits, unlike the first operand, which is a hex pair.
        l->m_nMemStart = DecimalField(r, CoilFields::LINK_MEMORY, CoilFields::LINK_MEMORY + 1);
        break;
    }
    case BT_PWM: {
        auto* p = static_cast<CPWM*>(item);
        p->m_nMode = DigitValue(r[CoilFields::MODE]);
        p->m_nOption = DigitValue(r[CoilFields::PWM_DIGIT]);
        // A six-character (or five) step value: '0' and a constant, or an operand.
        auto step = [&r](int first, int last, int& kind, int& value) {
            // The zeroed buffer ends the text for atoi and ParseOperandCode, so a field may have
            // seven characters at most. "000150" is the constant 150.
            char t[8] = {};
            for (int i = first; i <= last; ++i)
                t[i - first] = char(r[i]);
            if (t[0] == '0') {
                kind = OCK_CONSTANT;
                value = std::atoi(t + 1);
                return;
            }
            int number = 0;
            kind = ParseOperandCode(t, &number);
            value = number;
        };
        if (p->m_nMode == 1) {
            // '0' for no start step (-1), else the step's number + 1.
            p->m_nReserved = DigitValue(r[CoilFields::PWM_START_STEP]) - 1;
            for (int s = 0; s < 8; ++s) {
                // Width and period alternate, so a step takes two fields and its period directly
                // follows its width.
                const int width = CoilFields::PWM8_STEPS + 2 * CoilFields::PWM8_STEP_VALUE * s;
                const int period = width + CoilFields::PWM8_STEP_VALUE;
                step(width, period - 1, p->m_nWidthKind[s], p->m_nWidth[s]);
                step(period, period + CoilFields::PWM8_STEP_VALUE - 1, p->m_nPeriodKind[s], p->m_nPeriod[s]);
            }
        } else {
            // Outside mode 1 there is a single width and period, kept in place 0, and one pin. The
            // count is set before AddReadItem takes the item.
            p->m_nPinCount = 1;
            step(CoilFields::PWM_WIDTH, CoilFields::PWM_WIDTH_END, p->m_nWidthKind[0], p->m_nWidth[0]);
            step(CoilFields::PWM_PERIOD, CoilFields::PWM_PERIOD_END, p->m_nPeriodKind[0], p->m_nPeriod[0]);
        }
        break;
    }
    case BT_SHIFT: {
        auto* s = static_cast<CShift*>(item);
        const BYTE coil = r[CoilFields::SHIFT_COIL];
        // 'Q', 'Y' and 'M' are 0, 1 and 2; any other letter counts as 3.
        s->m_nTarget = coil == 'Q' ? 0 : coil == 'Y' ? 1 : coil == 'M' ? 2 : 3;
        s->m_nCount = DigitValue(r[CoilFields::SHIFT_BITS]);
        s->m_nStart = HexPairValue(r + CoilFields::SHIFT_FIRST);
        break;
    }
    default:
        break;
    }
    AddReadItem(item);
    DecodeBlockRecord(item, r);
    return READ_CREATED;
}

// ---------------------------------------------------------------- pins

void CDiagramTransfer::DecodeBlockRecord(CItemBase* item, const BYTE* r)
{
    if (!item)
        return;
    // Just the counter rules use this byte, so its content does not matter for coil and analog
    // output records.
    const char modeDigit = char(r[BLOCK_MODE]);
    for (int i = 0; i < Model.m_PinList.GetCount(); ++i) {
        CPin& pin = Model.m_PinList.GetAt(i);
        // Pins belong to an item by name, not by pointer. Direction 0 marks the inputs, and
        // outputs are passed over.
        if (pin.m_strOwner != item->m_strName || pin.m_nDir != 0)
            continue;
        const InputRule rule = InputRuleFor(item, std::atoi(pin.m_strPinNumber.GetString()), modeDigit);
        if (rule.pos < 0)
            continue;
        // Set even where the pin ends up without a source, since it describes the pin and not the
        // wire.
        pin.m_bParameter = rule.parameter;
        CString source;
        switch (rule.rule) {
        case BLANK:
        case LETTER: {
            const CString name = FieldName(r, rule.pos, rule.full);
            const BYTE first = r[rule.pos];
            // Constants are checked before the blank and digit tests, and their names go straight
            // into the pin without passing through TakePinSource.
            if (name.Left(3) == "HHH" || name.Left(3) == "LLL") {
                pin.m_strSource = name.Left(3) == "HHH" ? "High001" : "Low001";
                continue;
            }
            // A zero or control byte counts as blank. Under LETTER a digit is the start of a
            // constant, which CreateBlockFromRecord has its own code for, so the pin stays
            // unconnected.
            if (first == ' ' || first < '!' || (rule.rule == LETTER && first <= '9'))
                continue;
            source = name;
            break;
        }
        case PARAMETER:
            // Any flag but '1' means that no source is named, and the pin stays unconnected.
            if (r[rule.pos] != '1')
                continue;
            source = FieldName(r, rule.pos + 1, true);
            break;
        case NAMED:
            if (r[AqFields::VALUE] != '1')
                continue;
            source = FieldName(r, rule.pos, true);
            break;
        }
        // Removes the padding of names shorter than their field; a field of blanks alone leaves no
        // source.
        source.TrimRight();
        if (source.IsEmpty())
            continue;
        // The count input of the 1 kHz counter modes is a high-speed input,
        // which the record names by "I" and its two digits.
        if (item->m_nType == BT_COUNTER && (modeDigit == '7' || modeDigit == '8') && pin.m_strPinNumber == "1" &&
            source.GetLength() == 3 && source[0] == 'I')
            source = "HS-I" + source.Mid(1);
        TakePinSource(pin, source);
    }
}
