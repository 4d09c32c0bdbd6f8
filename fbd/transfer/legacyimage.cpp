// The program image of a relay whose firmware is 2.5 or older: one request
// frame per record. Block records ("DW") for the logic and function blocks,
// coil records ("OW") for the outputs, markers and output function items. A
// block is addressed by "B" and two digits (the writer shortens the labels
// first), and every input is written as the three characters of what drives
// it: the driving item's label, "HHH" or "LLL" for the constants, blanks
// for an open input, or, for a value input, the short notation of the item
// whose value it takes (GetPinSourceForImage).
#include "fbd/transfer/diagramtransfer.h"
#include "link/framehead.h"

#include "fbd/model/diagrammodel.h"
#include "fbd/model/fbdconstants.h"
#include "link/linkview.h"
#include "link/modprotocol.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "fbd/transfer/imagefields.h"
#include "fbd/model/operandcode.h"

#include <cstdlib>
#include <cstring>


using namespace imagefields;

namespace {

// The kinds of the logic record and their kind character (byte 11).
struct LogicKind {
    int type;
    char kind;
};
const LogicKind kLogicKinds[] = {
    {BT_AND, '1'}, {BT_ANDEDGE, '2'}, {BT_NAND, '3'}, {BT_NANDEDGE, '4'}, {BT_OR, '5'},
    {BT_NOR, '6'}, {BT_XOR, '7'},     {BT_RS, '8'},   {BT_NOT, '9'},      {BT_PULSE, 'A'},
};

// Where the source of one input pin goes: the slot at `pos`; a value input
// (`value`) takes the short notation and blanks the rest of its numeric
// field (blankFirst..blankLast); `lead` is a character the slot's first byte
// holds before the source is written ('I' of a high-speed count input).
struct LegacySlot {
    int pin; // 0: any input pin
    int pos;
    bool value = false;
    int blankFirst = 0;
    int blankLast = -1;
    char lead = 0;
};

const LegacySlot kLogicSlots[] = {{1, 12}, {2, 15}, {3, 18}};
const LegacySlot kTimerPin2Slots[] = {{1, 15}, {2, 22, true, 25, 26}}; // modes 0, 4, 7
const LegacySlot kTimerPin3Slots[] = {{1, 15}, {2, 18}, {3, 22, true, 25, 26}}; // modes 1, 2, 3, 5
const LegacySlot kTimer6Slots[] = {{1, 17}, {2, 21, true, 24, 25}, {3, 27, true, 30, 31}};
const LegacySlot kCounterSlots[] = {{1, 15}, {2, 18}, {3, 21}, {4, 24, true, 27, 29}}; // modes 0 to 5
const LegacySlot kCounter6Slots[] = {{1, 18, false, 0, -1, 'I'}, {2, 15}, {3, 21}, {4, 24, true, 27, 29}};
const LegacySlot kCounter7Slots[] = {
    {1, 18, false, 0, -1, 'I'}, {2, 15}, {3, 21, true, 24, 25}, {4, 26, true, 29, 31}, {5, 32, true, 35, 37}};
const LegacySlot kClockSlots[] = {{0, 15}};
const LegacySlot kCompareSlots[] = {{1, 15}, {2, 18, true}, {3, 21, true}, {4, 24, true, 27, 27}}; // modes 0, 1, 2, 5
const LegacySlot kCompareRefSlots[] = {{1, 15}, {2, 18, true}, {3, 24, true, 27, 27}};             // modes 3, 4, 6, 7
const LegacySlot kCoilSlots[] = {{0, 10}};
const LegacySlot kFourSlots[] = {{1, 10}, {2, 13}, {3, 16}, {4, 19}};

template <std::size_t N>
std::pair<const LegacySlot*, int> Slots(const LegacySlot (&t)[N])
{
    return {t, int(N)};
}

// The slot table of a record by its source rule (the exchange index of the
// record that shares its slots) and the block's mode.
std::pair<const LegacySlot*, int> SlotsFor(int index, int mode)
{
    switch (index) {
    case MCI_LEGACY_LOGIC_RECORD:
        return Slots(kLogicSlots);
    case MCI_LEGACY_TIMER_RECORD:
        if (mode == 6)
            return Slots(kTimer6Slots);
        if (mode == 1 || mode == 2 || mode == 3 || mode == 5)
            return Slots(kTimerPin3Slots);
        return Slots(kTimerPin2Slots);
    case MCI_LEGACY_COUNTER_RECORD:
        if (mode == 6)
            return Slots(kCounter6Slots);
        if (mode == 7)
            return Slots(kCounter7Slots);
        return Slots(kCounterSlots);
    case MCI_LEGACY_CLOCK_RECORD:
        return Slots(kClockSlots);
    case MCI_LEGACY_COMPARE_RECORD:
        if (mode == 3 || mode == 4 || mode == 6 || mode == 7)
            return Slots(kCompareRefSlots);
        return Slots(kCompareSlots);
    case MCI_LEGACY_COIL_RECORD:
    case MCI_LEGACY_HMI_RECORD:
    case MCI_LEGACY_LINK_RECORD:
        return Slots(kCoilSlots);
    case MCI_LEGACY_PWM_RECORD:
    case MCI_LEGACY_SHIFT_RECORD:
        return Slots(kFourSlots);
    default:
        return {nullptr, 0};
    }
}

bool StartsWith(const CString& text, const char* prefix)
{
    return std::strncmp(text.GetString(), prefix, std::strlen(prefix)) == 0;
}

// Three characters of a text, blanks where it is shorter.
void PutThree(char* f, int pos, const CString& text)
{
    for (int i = 0; i < 3; ++i)
        f[pos + i] = i < text.GetLength() ? text[i] : ' ';
}

// The last two characters of a number printed with `format`.
CString LastTwo(const char* format, int v)
{
    CString t;
    t.Format(format, v);
    return t.Right(2);
}

// The short notation of item `from` wired at its output `output`.
CString ShortNotation(const CItemBase* from, int output)
{
    const CString& name = from->m_strName;
    switch (from->m_nType) {
    case BT_AINPUT:
        return "A" + name.Right(2);
    case BT_TIMER: {
        // Timer numbers are hexadecimal digits to the relay, as in every
        // other place it names a timer (T0A is timer 10).
        const auto* t = static_cast<const CTimer*>(from);
        if (output == 1)
            return "T" + LastTwo("%.2X", t->m_nNumber1);
        if (output == 2)
            return "T" + LastTwo("%.2X", t->m_nNumber2);
        return "T ";
    }
    case BT_COUNTER:
        return "C" + LastTwo("%.2X", static_cast<const CCounter*>(from)->m_nNumber);
    case BT_V:
        return "V" + name.Right(2);
    case BT_AT:
        return "AT" + name.Right(2);
    case BT_DR:
        return "DR" + LastTwo("%.2X", static_cast<const CDR*>(from)->m_nNumber);
    default:
        return " ";
    }
}

// The head of a timer's, counter's, clock's or comparator's record: group
// '1', the kind letter and the number ('0' and one hexadecimal digit).
void PutLegacyFunctionHead(char* f, char kind, int number)
{
    f[LEGACY_BLOCK_GROUP] = '1';
    f[LEGACY_BLOCK_KIND] = kind;
    f[LegacyBlockFields::NUMBER_PAD] = '0';
    f[LegacyBlockFields::NUMBER] = NibbleToHexChar(number);
}

} // namespace

// ---------------------------------------------------------------- sources

CString CDiagramTransfer::GetPinSourceForImage(CItemBase* block, int pin) const
{
    if (!block)
        return " ";
    CString number;
    number.Format("%d", pin);
    const CPin* input = nullptr;
    for (const CPin& p : Model.m_PinList.m_List)
        if (p.m_strOwner == block->m_strName && p.m_strPinNumber == number && p.m_nDir == 0) {
            input = &p;
            break;
        }
    if (!input || input->m_strSource.IsEmpty())
        return " ";
    const int sourcePin = Model.m_PinList.FindById(input->m_nSourcePin);
    if (sourcePin < 0)
        return " ";
    const int output = std::atoi(Model.m_PinList.GetAt(sourcePin).m_strPinNumber.GetString());
    const CItemBase* from = Model.GetBlock(input->m_strSource);
    if (!from)
        return " ";
    if (from->m_nType != BT_SPLIT)
        return ShortNotation(from, output);

    // Through a split point: its label (up to a "/") names the item that
    // feeds the pair, written as if it were wired directly. Which output
    // feeds the pair: the one wired to the pair's first half, named one less
    // than the second half.
    const CString& label = from->m_strLabel;
    const int slash = label.Find('/');
    const CString key = slash >= 0 ? label.Left(slash) : label;
    const CItemBase* feeder = Model.GetBlock(key);
    if (!feeder || feeder->m_nType == BT_SPLIT)
        return " ";
    int feederOutput = -1;
    CString first;
    first.Format("%d", std::atoi(from->m_strName.GetString()) - 1);
    for (const CPin& p : Model.m_PinList.m_List) {
        if (p.m_strOwner != first || p.m_nDir != 0)
            continue;
        const int s = Model.m_PinList.FindById(p.m_nSourcePin);
        if (s >= 0 && Model.m_PinList.GetAt(s).m_strOwner == key)
            feederOutput = std::atoi(Model.m_PinList.GetAt(s).m_strPinNumber.GetString());
        break;
    }
    return ShortNotation(feeder, feederOutput);
}

void CDiagramTransfer::FillSourceSlotsLegacy(CItemBase* block, CString label, char* frame, int index)
{
    if (!block)
        return;
    const auto [slots, count] = SlotsFor(index, block->GetMode());
    if (!slots)
        return;
    for (const CPin& p : Model.m_PinList.m_List) {
        if (p.m_strOwner != label || p.m_strSource.IsEmpty() || p.m_nDir != 0)
            continue;
        CString text = p.m_strSource;
        if (text[0] >= '1' && text[0] <= '9') {
            // A split point: the block that drives it is named by its label.
            if (const CItemBase* split = Model.GetBlock(text))
                text = split->m_strLabel;
        }
        const int number = std::atoi(p.m_strPinNumber.GetString());
        const LegacySlot* slot = nullptr;
        for (int k = 0; k < count && !slot; ++k)
            if (slots[k].pin == number || slots[k].pin == 0)
                slot = &slots[k];
        if (!slot)
            continue; // no place for this pin in the record
        if (slot->value) {
            text = GetPinSourceForImage(block, number);
            for (int k = slot->blankFirst; k <= slot->blankLast; ++k)
                frame[k] = ' ';
        }
        if (slot->lead)
            frame[slot->pos] = slot->lead;
        if (index == MCI_LEGACY_COMPARE_RECORD && number >= 2) {
            PutThree(frame, slot->pos, text);
        } else if (index == MCI_LEGACY_COUNTER_RECORD && StartsWith(text, "HS")) {
            // A high-speed input: its two digits after the slot's first byte.
            const CString digits = text.Right(2);
            frame[slot->pos + 1] = digits[0];
            frame[slot->pos + 2] = digits.GetLength() > 1 ? digits[1] : ' ';
        } else if (StartsWith(text, "High")) {
            PutText(frame, slot->pos, "HHH");
        } else if (StartsWith(text, "Low")) {
            PutText(frame, slot->pos, "LLL");
        } else {
            PutThree(frame, slot->pos, text);
        }
    }
}

// ---------------------------------------------------------------- block records

int CDiagramTransfer::BuildBlockRecordLegacy(CItemBase* block, BYTE* buffer)
{
    char* f = reinterpret_cast<char*>(buffer);
    std::memset(f, '0', kFrameBytes);
    Protocol.WriteHead(buffer);
    f[FRAME_COMMAND] = 'D';
    f[FRAME_COMMAND_2] = 'W';
    PutThree(f, BLOCK_NAME, block->m_strName);

    int index = -1;
    int rule = -1;
    switch (RecordTypeOf(block->m_nType)) {
    case BT_AND: case BT_ANDEDGE: case BT_NAND: case BT_NANDEDGE: case BT_OR: case BT_NOR: case BT_XOR:
    case BT_RS: case BT_NOT: case BT_PULSE:
        index = rule = MCI_LEGACY_LOGIC_RECORD;
        f[LEGACY_BLOCK_GROUP] = '0';
        for (const LogicKind& k : kLogicKinds)
            if (k.type == RecordTypeOf(block->m_nType))
                f[LEGACY_BLOCK_KIND] = k.kind;
        Spaces(f, LegacyBlockFields::LOGIC_SOURCES, LegacyBlockFields::LOGIC_SOURCES_END);
        if (IsEdgeRelay(block->m_nType))
            for (const LegacySlot& slot : kLogicSlots)
                for (int pin : kEdgeGateHeldPins)
                    if (slot.pin == pin)
                        PutText(f, slot.pos, "HHH");
        break;
    case BT_TIMER: {
        auto* t = static_cast<CTimer*>(block);
        rule = MCI_LEGACY_TIMER_RECORD;
        PutLegacyFunctionHead(f, 'T', t->m_nNumber1);
        if (t->m_nMode == 6) {
            index = MCI_LEGACY_TIMER_6_RECORD;
            f[LEGACY_BLOCK_MODE] = '7';
            f[LegacyBlockFields::TWIN_NUMBER_2_PAD] = '0';
            f[LegacyBlockFields::TWIN_NUMBER_2] = NibbleToHexChar(t->m_nNumber2);
            Spaces(f, LegacyBlockFields::TWIN_SOURCES, LegacyBlockFields::TWIN_SOURCES_END);
            f[LegacyBlockFields::TWIN_TIME_BASE_1] = Hex(t->m_nTimeBase1 + 1);
            PutRightInt(f, LegacyBlockFields::TWIN_PRESET_1, LegacyBlockFields::TWIN_PRESET_1_END, "%d",
                        Count(t->m_fPreset1, TimeBaseScale(t->m_nTimeBase1)));
            f[LegacyBlockFields::TWIN_TIME_BASE_2] = Hex(t->m_nTimeBase2 + 1);
            PutRightInt(f, LegacyBlockFields::TWIN_PRESET_2, LegacyBlockFields::TWIN_PRESET_2_END, "%d",
                        Count(t->m_fPreset2, TimeBaseScale(t->m_nTimeBase2)));
        } else {
            index = MCI_LEGACY_TIMER_RECORD;
            f[LEGACY_BLOCK_MODE] = Hex(t->m_nMode + 1);
            Spaces(f, LegacyBlockFields::SOURCES, LegacyBlockFields::TIMER_SOURCES_END);
            f[LegacyBlockFields::TIMER_TIME_BASE] = Hex(t->m_nTimeBase1 + 1);
            PutRightInt(f, LegacyBlockFields::TIMER_PRESET, LegacyBlockFields::TIMER_PRESET_END, "%d",
                        Count(t->m_fPreset1, TimeBaseScale(t->m_nTimeBase1)));
        }
        break;
    }
    case BT_COUNTER: {
        auto* c = static_cast<CCounter*>(block);
        rule = MCI_LEGACY_COUNTER_RECORD;
        PutLegacyFunctionHead(f, 'C', c->m_nNumber);
        f[LEGACY_BLOCK_MODE] = Hex(c->m_nMode + 1);
        if (c->m_nMode == 7) {
            index = MCI_LEGACY_COUNTER_7_RECORD;
            Spaces(f, LegacyBlockFields::SOURCES, LegacyBlockFields::COMPARE_COUNTER_SOURCES_END);
            PutRightInt(f, LegacyBlockFields::FIXED_TIME, LegacyBlockFields::FIXED_TIME_END, "%d", Count(c->m_fFixedTime, 100));
            // The upper limit (input 4) before the lower one (input 5).
            PutRightInt(f, LegacyBlockFields::UPPER, LegacyBlockFields::UPPER_END, "%d", c->m_nUpper);
            PutRightInt(f, LegacyBlockFields::LOWER, LegacyBlockFields::LOWER_END, "%d", c->m_nLower);
        } else {
            index = c->m_nMode == 6 ? MCI_LEGACY_COUNTER_6_RECORD : MCI_LEGACY_COUNTER_RECORD;
            Spaces(f, LegacyBlockFields::SOURCES, LegacyBlockFields::COUNTER_SOURCES_END);
            PutRightInt(f, LegacyBlockFields::COUNTER_PRESET, LegacyBlockFields::COUNTER_PRESET_END, "%d", c->m_nPreset);
        }
        break;
    }
    case BT_RTC: {
        auto* r = static_cast<CRTC*>(block);
        index = rule = MCI_LEGACY_CLOCK_RECORD;
        PutLegacyFunctionHead(f, 'R', r->m_nNumber);
        f[LEGACY_BLOCK_MODE] = Hex(r->m_nMode + 1);
        Spaces(f, LegacyBlockFields::SOURCES, LegacyBlockFields::CLOCK_SOURCES_END);
        PutClockFields<LegacyClockFields>(f, *r);
        break;
    }
    case BT_COMPARE: {
        auto* g = static_cast<CAnalogCompare*>(block);
        index = rule = MCI_LEGACY_COMPARE_RECORD;
        PutLegacyFunctionHead(f, 'G', g->m_nNumber);
        f[LEGACY_BLOCK_MODE] = Hex(g->m_nMode + 1);
        Spaces(f, LegacyBlockFields::SOURCES, LegacyBlockFields::COMPARE_SOURCES_END);
        PutRightInt(f, LegacyBlockFields::COMPARE_REFERENCE, LegacyBlockFields::COMPARE_REFERENCE_END, "%d", Count(g->m_fRefValue, 100));
        break;
    }
    default:
        return -1;
    }
    FillSourceSlotsLegacy(block, block->m_strName, f, rule);
    if (block->m_nType == BT_COMPARE) {
        // The comparator's fixed analog inputs of its modes.
        const int m = block->GetMode();
        if (m == 3 || m == 4 || m == 6 || m == 7) {
            PutText(f, LegacyBlockFields::COMPARE_AY, "A01");
        } else if (m == 5) {
            PutText(f, LegacyBlockFields::COMPARE_AX, "A01");
            PutText(f, LegacyBlockFields::COMPARE_AY, "A02");
        }
    }
    Protocol.AppendChecksum(buffer, RequestLengths[index]);
    return index;
}

// ---------------------------------------------------------------- coil records

void CDiagramTransfer::ReduceHmiRow(const char* row, char* out)
{
    BYTE c[20] = {};
    std::memcpy(c, row, 16);
    bool field = false;
    auto zero = [&c](int from, int to) {
        for (int k = from; k <= to && k < 20; ++k)
            c[k] = 0;
    };
    // Moves bytes from..last one place to the left.
    auto shift = [&c](int from, int last) {
        for (int k = from; k <= last; ++k)
            c[k - 1] = c[k];
    };
    for (int i = 0; i <= 12; ++i) {
        if (c[i] != 0xF2)
            continue;
        field = true;
        switch (c[i + 1]) {
        case 'T':
            if (i <= 7) {
                c[i + 2] = c[i + 3];
                c[i + 3] = c[i + 4] = '#';
            } else {
                zero(i, i + 4);
            }
            break;
        case 'C':
            if (i <= 6) {
                c[i + 2] = c[i + 3];
                c[i + 3] = '#';
            } else {
                zero(i, i + 4);
            }
            break;
        case 'A':
            if (i <= 8) {
                c[i + 2] = c[i + 3];
                c[i + 3] = '#';
                shift(i + 5, 15);
            } else {
                zero(i, i + 4);
            }
            break;
        case 'I': case 'Z': case 'M': case 'X': case 'N':
            if (i <= 8) {
                c[i + 2] = c[i + 3];
                shift(i + 4, 13);
            } else {
                zero(i, i + 3);
            }
            break;
        case 'O':
        case 'W':
            zero(i, i + 5);
            break;
        default:
            break;
        }
    }
    const BYTE first = BYTE(row[0]);
    if (field) {
        for (int k = 0; k < 12; ++k)
            out[k] = c[k] ? char(c[k]) : ' ';
    } else if (first == 0xF0 || first == 0xF1) {
        // A value row: its byte 2 dropped; the value's own bytes travel as 0.
        out[0] = row[0];
        out[1] = row[1];
        std::memcpy(out + 2, row + 3, 10);
        if (first == 0xF0 && row[1] == 'O')
            std::memset(out, 0, 6);
        if (first == 0xF1 && (row[1] == 'O' || row[1] == 'W'))
            std::memset(out, 0, 4);
    } else {
        std::memcpy(out, row, 12);
        // The first half of a two-byte glyph whose second half is cut off.
        if (BYTE(out[11]) == 0xFF || BYTE(out[11]) == 0xFE)
            out[11] = ' ';
    }
}

int CDiagramTransfer::BuildCoilRecordLegacy(CItemBase* block, BYTE* buffer)
{
    char* f = reinterpret_cast<char*>(buffer);
    std::memset(f + FRAME_DATA, '0', 102);
    Protocol.WriteHead(buffer);
    f[FRAME_COMMAND] = 'O';
    f[FRAME_COMMAND_2] = 'W';
    PutThree(f, LegacyCoilFields::NAME, block->m_strName);
    Spaces(f, LegacyCoilFields::SOURCE, LegacyCoilFields::SOURCE_PADS_END);

    int index = -1;
    switch (block->m_nType) {
    case BT_OUTPUT: case BT_MARKER: case BT_N: case BT_Y:
        index = MCI_LEGACY_COIL_RECORD;
        break;
    case BT_LINK: {
        auto* l = static_cast<CLink*>(block);
        index = MCI_LEGACY_LINK_RECORD;
        f[LegacyCoilFields::MODE] = Hex(l->m_nStartMode + 1);
        f[LegacyCoilFields::LINK_BITS] = Hex(l->m_nBits);
        static const char kinds[] = "IXQYMN";
        if (l->m_nKind >= 0 && l->m_nKind <= 5)
            f[LegacyCoilFields::LINK_KIND] = kinds[l->m_nKind];
        f[LegacyCoilFields::LINK_FIRST_PAD] = '0';
        f[LegacyCoilFields::LINK_FIRST] = Hex(l->m_nFirst);
        PutD2(f, LegacyCoilFields::LINK_MEMORY, l->m_nMemStart);
        break;
    }
    case BT_HMI: {
        auto* h = static_cast<CHMI*>(block);
        index = MCI_LEGACY_HMI_RECORD;
        f[LegacyCoilFields::MODE] = Hex(h->m_nNoDisplay + 1);
        for (int r = 0; r < 4; ++r)
            ReduceHmiRow(h->m_achText + 16 * r, f + LegacyCoilFields::HMI_ROWS + LegacyCoilFields::HMI_ROW_BYTES * r);
        break;
    }
    case BT_PWM: {
        auto* p = static_cast<CPWM*>(block);
        index = MCI_LEGACY_PWM_RECORD;
        Spaces(f, LegacyCoilFields::SOURCE, LegacyCoilFields::PWM_SOURCES_END);
        // '0' for no selected step (-1), as the relay reports it when
        // monitored: the step number + 1 otherwise.
        f[LegacyCoilFields::PWM_START_STEP] = Hex(p->m_nReserved + 1);
        for (int s = 0; s < 8; ++s) {
            const int width = LegacyCoilFields::PWM_STEPS + 2 * LegacyCoilFields::PWM_STEP_VALUE * s;
            const int period = width + LegacyCoilFields::PWM_STEP_VALUE;
            PutRightInt(f, width, period - 1, "%d", p->m_nWidth[s]);
            PutRightInt(f, period, period + LegacyCoilFields::PWM_STEP_VALUE - 1, "%d", p->m_nPeriod[s]);
        }
        break;
    }
    case BT_SHIFT: {
        auto* s = static_cast<CShift*>(block);
        index = MCI_LEGACY_SHIFT_RECORD;
        Spaces(f, LegacyCoilFields::SOURCE, LegacyCoilFields::SHIFT_SOURCES_END);
        f[LegacyCoilFields::SHIFT_COIL] = s->m_nTarget == 0 ? 'Q' : 'Y';
        f[LegacyCoilFields::SHIFT_BITS] = Hex(s->m_nCount);
        break;
    }
    default:
        return -1;
    }
    FillSourceSlotsLegacy(block, block->m_strName, f, index);
    Protocol.AppendChecksum(buffer, RequestLengths[index]);
    return index;
}
