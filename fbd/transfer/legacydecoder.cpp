// The record decoder of relays whose firmware is 2.5 or older: turns one
// block record ("DRB" reply) or coil record ("OR" reply) into one diagram
// item with its parameters, its operand and its pins. Each input pin keeps
// the name of its source (three characters: an operand, "B" and two digits,
// or T, C and A with the number of a timer, counter or analog input whose
// value it takes); the reader makes the wires from these names at the end.
//
// Records come from the relay: a record whose name or number cannot be an
// item's (a block not named "B" and two digits, a name the diagram has
// already, a number outside 1 to 15, a mode digit the kind does not have)
// is refused (READ_BAD_RECORD), and nothing is stored for it.
#include "fbd/model/blocks.h"
#include "link/framehead.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/fbdconstants.h"
#include "fbd/transfer/diagramtransfer.h"
#include "fbd/model/funcblocks.h"
#include "link/linkglobals.h"
#include "fbd/model/operandcode.h"
#include "fbd/model/operandtable.h"
#include "fbd/transfer/programreader.h"
#include "platform/core/hexdigit.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>


namespace {

bool IsDigit(BYTE c) { return c >= '0' && c <= '9'; }
int DigitOf(BYTE c) { return IsDigit(c) ? c - '0' : 0; }

// The first byte of a source field: BLANK leaves a blank open; LETTER also
// takes a digit (a constant value) for no source.
enum SourceRule { BLANK, LETTER, NONE };

struct LegacyInput {
    int pos = -1;
    SourceRule rule = NONE;
};

// Where the source of input `k` (1..) of the item lies in its record.
LegacyInput LegacyInputRule(const CItemBase* item, int k)
{
    const int m = item->GetMode();
    switch (item->m_nType) {
    case BT_TIMER:
        if (m == 6) {
            static const int pos[] = {17, 21, 26};
            return k >= 1 && k <= 3 ? LegacyInput{pos[k - 1], LETTER} : LegacyInput{};
        }
        if (k == 1)
            return {17, LETTER};
        if (k == 2)
            return {m == 0 || m == 4 || m == 7 ? 24 : 20, LETTER};
        return k == 3 ? LegacyInput{24, LETTER} : LegacyInput{};
    case BT_COUNTER: {
        const bool hs = m == 6 || m == 7;
        switch (k) {
        case 1: return {hs ? 18 : 15, LETTER};
        case 2: return {hs ? 15 : 18, LETTER};
        case 3: return {21, LETTER};
        case 4: return {m == 7 ? 26 : 24, LETTER};
        case 5: return {32, LETTER};
        default: return {};
        }
    }
    case BT_RTC:
        return k == 1 ? LegacyInput{15, BLANK} : LegacyInput{};
    case BT_COMPARE:
        if (k == 1)
            return {15, BLANK};
        if (m == 5)
            return {}; // the fixed analog inputs A01 and A02
        if (k == 2)
            return {18, LETTER};
        if (k == 3)
            return {m == 0 || m == 1 || m == 2 ? 21 : 24, LETTER};
        return k == 4 ? LegacyInput{24, LETTER} : LegacyInput{};
    case BT_OUTPUT: case BT_Y: case BT_MARKER: case BT_N: case BT_HMI: case BT_LINK:
        return k == 1 ? LegacyInput{10, BLANK} : LegacyInput{};
    case BT_PWM: case BT_SHIFT:
        return k >= 1 && k <= 4 ? LegacyInput{10 + 3 * (k - 1), BLANK} : LegacyInput{};
    case BT_AS:
        return {};
    default: // logic blocks
        return k >= 1 && k <= 3 ? LegacyInput{12 + 3 * (k - 1), BLANK} : LegacyInput{};
    }
}

// The logic kinds of group "0" by their kind character.
struct LegacyLogic {
    char kind;
    int type;
    int pins;
};
const LegacyLogic kLegacyLogic[] = {
    {'1', BT_AND, 4}, {'2', BT_ANDEDGE, 4}, {'3', BT_NAND, 4}, {'4', BT_NANDEDGE, 4}, {'5', BT_OR, 4},
    {'6', BT_NOR, 4}, {'7', BT_XOR, 3},     {'8', BT_RS, 3},   {'9', BT_NOT, 2},      {'A', BT_PULSE, 2},
};

int TimerPins(int mode)
{
    static const int pins[] = {4, 5, 5, 5, 4, 5, 6, 4};
    return pins[mode];
}

float TimeScale(int base) { return base == 0 ? 0.01f : base == 1 ? 0.1f : 1.0f; }

// A time base digit: "1" to "4"; any other character counts as the first.
int TimeBase(BYTE c) { return c >= '1' && c <= '4' ? c - '1' : 0; }

} // namespace

int LegacyNumberIndex(char ch)
{
    const int c = static_cast<unsigned char>(ch);
    return c >= '1' && c <= '?' ? c - 49 : c - 56;
}

// ---------------------------------------------------------------- block records

int CDiagramTransfer::CreateBlockFromRecordLegacy(const BYTE* r)
{
    m_pCurrentItem = nullptr;
    const char group = char(r[LEGACY_BLOCK_GROUP]);
    const char kind = char(r[LEGACY_BLOCK_KIND]);
    if (kind == '0')
        return READ_SKIPPED; // an empty slot
    CString name;
    for (int i = BLOCK_NAME; i < LEGACY_BLOCK_GROUP; ++i)
        name += char(r[i]);
    const bool nameOk = r[BLOCK_NAME] == 'B' && IsDigit(r[LegacyReplyFields::NAME_DIGITS]) &&
                        IsDigit(r[LegacyReplyFields::NAME_DIGITS + 1]) &&
                        Model.FindBlock(name) < 0;

    if (group == '0') {
        for (const LegacyLogic& l : kLegacyLogic) {
            if (l.kind != kind)
                continue;
            if (!nameOk)
                return READ_BAD_RECORD;
            AddReadItem(NewReadItem(l.type, name, m_ReadOrigin.x, m_ReadOrigin.y, l.pins));
            return READ_CREATED;
        }
        return READ_DATA_ERROR;
    }
    if (group != '1')
        return READ_SKIPPED;

    int type = 0, opKind = -1, modes = 0;
    switch (kind) {
    case 'T': type = BT_TIMER; opKind = OK_T; modes = 8; break;
    case 'C': type = BT_COUNTER; opKind = OK_C; modes = 8; break;
    case 'R': type = BT_RTC; opKind = OK_R; modes = 5; break;
    case 'G': type = BT_COMPARE; opKind = OK_G; modes = 8; break;
    default: return READ_SKIPPED;
    }
    const int n = HexCharToInt(char(r[LegacyBlockFields::NUMBER]));
    const int mode = int(r[LEGACY_BLOCK_MODE]) - '1';
    if (!nameOk || !Model.m_pOperands || n < 1 || mode < 0 || mode >= modes)
        return READ_BAD_RECORD;
    CItemBase* item = NewReadItem(type, name, m_ReadOrigin.x, m_ReadOrigin.y, 0);
    if (!item)
        return READ_SKIPPED;

    switch (type) {
    case BT_TIMER: {
        // The relay returns timer records in a layout of their own.
        auto* t = static_cast<CTimer*>(item);
        t->m_nMode = mode;
        t->m_nPinCount = TimerPins(mode);
        t->m_nNumber1 = n;
        auto fourDigits = [&r](int at) { return float(DecimalField(r, at, at + 3)); };
        if (mode == 6) {
            const int second = HexCharToInt(char(r[LegacyBlockFields::TWIN_NUMBER_2]));
            if (second < 1 || second == n) {
                delete item;
                return READ_BAD_RECORD;
            }
            t->m_nNumber2 = second;
            t->m_nTimeBase1 = TimeBase(r[LegacyReplyFields::TWIN_TIME_BASE_1]);
            t->m_nTimeBase2 = TimeBase(r[LegacyReplyFields::TWIN_TIME_BASE_2]);
            if (IsDigit(r[LegacyReplyFields::TWIN_PRESET_1]))
                t->m_fPreset1 = fourDigits(LegacyReplyFields::TWIN_PRESET_1) * TimeScale(t->m_nTimeBase1);
            if (IsDigit(r[LegacyReplyFields::TWIN_PRESET_2]))
                t->m_fPreset2 = fourDigits(LegacyReplyFields::TWIN_PRESET_2) * TimeScale(t->m_nTimeBase2);
            TakeOperand(OK_T, second, name, false);
        } else {
            t->m_nTimeBase1 = TimeBase(r[LegacyReplyFields::TIMER_TIME_BASE]);
            if (IsDigit(r[LegacyReplyFields::TIMER_PRESET]))
                t->m_fPreset1 = fourDigits(LegacyReplyFields::TIMER_PRESET) * TimeScale(t->m_nTimeBase1);
        }
        break;
    }
    case BT_COUNTER: {
        auto* c = static_cast<CCounter*>(item);
        c->m_nMode = mode;
        c->m_nPinCount = mode == 7 ? 7 : 6;
        c->m_nNumber = n;
        if (mode == 7) {
            if (IsDigit(r[LegacyBlockFields::FIXED_TIME]))
                c->m_fFixedTime = float(DecimalField(r, LegacyBlockFields::FIXED_TIME + 1, LegacyBlockFields::FIXED_TIME_END)) * 0.01f;
            if (IsDigit(r[LegacyBlockFields::UPPER]))
                c->m_nUpper = DecimalField(r, LegacyBlockFields::UPPER, LegacyBlockFields::UPPER_END);
            if (IsDigit(r[LegacyBlockFields::LOWER]))
                c->m_nLower = DecimalField(r, LegacyBlockFields::LOWER, LegacyBlockFields::LOWER_END);
        } else if (IsDigit(r[LegacyBlockFields::COUNTER_PRESET])) {
            c->m_nPreset = DecimalField(r, LegacyBlockFields::COUNTER_PRESET, LegacyBlockFields::COUNTER_PRESET_END);
        }
        break;
    }
    case BT_RTC: {
        auto* c = static_cast<CRTC*>(item);
        c->m_nMode = mode;
        c->m_nPinCount = 2;
        c->m_nNumber = n;
        auto two = [&r](int at) { return 10 * DigitOf(r[at]) + DigitOf(r[at + 1]); };
        if (mode == 2) {
            TakeClockDates(*c, two(LegacyClockFields::ON_YEAR), two(LegacyClockFields::OFF_YEAR), two(LegacyClockFields::ON_MONTH),
                           two(LegacyClockFields::ON_DAY), two(LegacyClockFields::OFF_MONTH), two(LegacyClockFields::OFF_DAY));
        } else {
            if (mode == 3) {
                c->m_nOnWeekday = DigitOf(r[LegacyClockFields::SINGLE_WEEKDAY]);
            } else {
                c->m_nOnWeekday = DigitOf(r[LegacyClockFields::ON_WEEKDAY]);
                c->m_nOffWeekday = DigitOf(r[LegacyClockFields::OFF_WEEKDAY]);
            }
            // Hour and minute as one four-digit number.
            TakeClockTimes(*c, DecimalField(r, LegacyClockFields::ON_HOUR, LegacyClockFields::ON_MINUTE + 1),
                           DecimalField(r, LegacyClockFields::OFF_HOUR, LegacyClockFields::OFF_MINUTE + 1));
        }
        break;
    }
    case BT_COMPARE: {
        auto* g = static_cast<CAnalogCompare*>(item);
        g->m_nMode = mode;
        g->m_nPinCount = mode == 0 || mode == 1 || mode == 2 || mode == 5 ? 5 : 4;
        g->m_nNumber = n;
        if (IsDigit(r[LegacyBlockFields::COMPARE_REFERENCE]))
            g->m_fRefValue = float(DecimalField(r, LegacyBlockFields::COMPARE_REFERENCE, LegacyBlockFields::COMPARE_REFERENCE_END)) * 0.01f;
        break;
    }
    }
    return KeepReadBlock(*this, item, opKind, n, name);
}

// ---------------------------------------------------------------- coil records

int CDiagramTransfer::DecodeCoilRecordLegacy(const BYTE* r, char letter)
{
    m_pCurrentItem = nullptr;
    if (r[LegacyCoilFields::SOURCE] == ' ' && (letter != 'S' || r[LegacyCoilFields::SECOND_SOURCE] == ' '))
        return READ_SKIPPED; // the relay has no coil of this number
    const CoilKind* coil = FindCoilKind(letter);
    if (coil == nullptr)
        return READ_BAD_RECORD;
    CString name;
    for (int i = LegacyCoilFields::NAME; i < LegacyCoilFields::SOURCE; ++i)
        name += char(r[i]);
    const int number = LegacyNumberIndex(char(r[LegacyCoilFields::NUMBER])) + 1;
    if (char(r[FRAME_DATA]) != letter || number < 1 || number > 15 || Model.FindBlock(name) >= 0 || !Model.m_pOperands)
        return READ_BAD_RECORD;
    TakeOperand(coil->kind, number, name, true);
    CItemBase* item = NewReadItem(coil->type, name, m_ReadOrigin.x, m_ReadOrigin.y, coil->pins);
    switch (coil->type) {
    case BT_HMI: {
        auto* h = static_cast<CHMI*>(item);
        h->m_nNoDisplay = r[LegacyCoilFields::MODE] == '2' ? 1 : 0;
        // Four rows of 12 bytes; a value-field row gets back the byte the
        // image drops.
        std::memset(h->m_achText, ' ', CHMI::CELLS);
        for (int row = 0; row < 4; ++row) {
            const BYTE* from = r + LegacyCoilFields::HMI_ROWS + LegacyCoilFields::HMI_ROW_BYTES * row;
            char* to = h->m_achText + 16 * row;
            if (from[0] == 0xF0 || from[0] == 0xF1 || from[0] == 0xF2) {
                to[0] = char(from[0]);
                to[1] = char(from[1]);
                to[2] = '0';
                std::memcpy(to + 3, from + 2, 10);
            } else {
                std::memcpy(to, from, 12);
            }
        }
        break;
    }
    case BT_LINK: {
        auto* l = static_cast<CLink*>(item);
        l->m_nStartMode = r[LegacyCoilFields::MODE] == '2' ? 1 : 0;
        l->m_nBits = DigitOf(r[LegacyCoilFields::LINK_BITS]);
        const char* kinds = "IXQYMN";
        if (const char* at = r[LegacyCoilFields::LINK_KIND] ? std::strchr(kinds, char(r[LegacyCoilFields::LINK_KIND])) : nullptr)
            l->m_nKind = int(at - kinds);
        l->m_nFirst = std::max(0, UpperHexDigitValue(char(r[LegacyCoilFields::LINK_FIRST]))); // any other character: 0
        l->m_nMemStart = 10 * DigitOf(r[LegacyCoilFields::LINK_MEMORY]) + DigitOf(r[LegacyCoilFields::LINK_MEMORY + 1]);
        break;
    }
    case BT_PWM: {
        auto* p = static_cast<CPWM*>(item);
        // '0': no selected step (-1); the step number + 1 otherwise.
        const BYTE step = r[LegacyCoilFields::PWM_START_STEP];
        p->m_nReserved = step >= '0' && step <= '8' ? step - '1' : -1;
        for (int k = 0; k < 8; ++k) {
            const int width = LegacyCoilFields::PWM_STEPS + 2 * LegacyCoilFields::PWM_STEP_VALUE * k;
            const int period = width + LegacyCoilFields::PWM_STEP_VALUE;
            p->m_nWidthKind[k] = p->m_nPeriodKind[k] = OCK_CONSTANT;
            p->m_nWidth[k] = DecimalField(r, width, period - 1);
            p->m_nPeriod[k] = DecimalField(r, period, period + LegacyCoilFields::PWM_STEP_VALUE - 1);
        }
        break;
    }
    case BT_SHIFT: {
        auto* s = static_cast<CShift*>(item);
        s->m_nTarget = r[LegacyCoilFields::SHIFT_COIL] == 'Q' ? 0 : 1;
        s->m_nCount = DigitOf(r[LegacyCoilFields::SHIFT_BITS]);
        break;
    }
    }
    DecodeBlockRecordLegacy(AddReadItem(item), r);
    return READ_CREATED;
}

// ---------------------------------------------------------------- pins

void CDiagramTransfer::DecodeBlockRecordLegacy(CItemBase* item, const BYTE* r)
{
    // Each input pin of the item takes its source from the record.
    for (CPin& pin : Model.m_PinList.m_List) {
        if (!item || pin.m_strOwner != item->m_strName || pin.m_nDir != 0)
            continue;
        const int k = std::atoi(pin.m_strPinNumber.GetString());
        const LegacyInput rule = LegacyInputRule(item, k);
        if (rule.pos < 0)
            continue;
        CString source;
        for (int j = 0; j < 3; ++j)
            source += char(r[rule.pos + j]);
        if (source == "HHH" || source == "LLL") {
            pin.m_strSource = source == "HHH" ? "High001" : "Low001";
            continue;
        }
        const BYTE first = r[rule.pos];
        if (first < '!' || (rule.rule == LETTER && first <= '9'))
            continue; // open, or a constant value decoded with the parameters
        source.TrimRight();
        // The count input of the high-speed counter modes is a high-speed
        // input, named by "I" and its two digits.
        const bool highSpeedCount = item->m_nType == BT_COUNTER && k == 1 && (item->GetMode() == 6 || item->GetMode() == 7);
        TakePinSource(pin, highSpeedCount ? "HS-I" + source.Mid(1) : source);
    }
}

// ---------------------------------------------------------------- wires

void CDiagramTransfer::RebuildReadWiresLegacy()
{
    COperandTable* t = Model.m_pOperands;
    Model.m_WireList.RemoveAll();
    for (int i = 0; i < Model.m_PinList.GetCount(); ++i) {
        CPin& p = Model.m_PinList.GetAt(i);
        const char first = p.m_strSource.IsEmpty() ? 0 : p.m_strSource[0];
        if (first == 'C' || first == 'T') {
            // A timer or counter number the program does not use is no source.
            const int n = int(LabelToNumber(p.m_strSource.Right(2).GetString()));
            if (!(t && t->IsUsed(first == 'C' ? OK_C : OK_T, n)))
                p.m_strSource.Empty();
        }
        if (p.m_strSource.IsEmpty() || p.m_nDir != 0)
            continue;
        const CString source = p.m_strSource;
        CString owner = source;
        CString output = "0";
        if (source[0] == 'T' || source[0] == 'C' || source[0] == 'A') {
            // An operand number: the block of that timer, counter or analog input.
            const int n = source.GetLength() >= 3 ? HexCharToInt(source[2]) : 0;
            owner.Empty();
            for (const CItemBase* b : Model.m_BlockList.m_List) {
                if (!b)
                    continue;
                if (source[0] == 'T' && b->m_nType == BT_TIMER) {
                    const auto* tm = static_cast<const CTimer*>(b);
                    if (tm->m_nNumber1 == n)
                        output = "1";
                    else if (tm->m_nMode == 6 && tm->m_nNumber2 == n)
                        output = "2";
                    else
                        continue;
                } else if (source[0] == 'C' && b->m_nType == BT_COUNTER) {
                    if (static_cast<const CCounter*>(b)->m_nNumber != n)
                        continue;
                    output = "1";
                } else if (source[0] == 'A' && b->m_nType == BT_AINPUT) {
                    const CString& name = b->m_strName;
                    if (name.IsEmpty() || HexCharToInt(name[name.GetLength() - 1]) != n)
                        continue;
                    output = "0";
                } else {
                    continue;
                }
                owner = b->m_strName;
                break;
            }
            if (owner.IsEmpty())
                continue; // no such block: the pin stays open
        }
        const int q = Model.m_PinList.FindPin(owner, output, 1);
        if (q < 0)
            continue;
        p.m_strSource = owner;
        p.m_nSourcePin = Model.m_PinList.GetAt(q).m_nId;
        const CPin source_pin = Model.m_PinList.GetAt(q);
        const CPin target = p;
        Model.ConnectPins(source_pin, target, TRUE);
    }
}
