/*
 * Produces the texts and icons of the parameter list in two stages. FillParamListRow reads a block
 * through its concrete class and stores ready-made strings in a ParamListRow; ParamDetailText
 * later builds the multi-line text from that row alone, without touching the block. The two are
 * tied together by TypeCode, ModeNumber and the positions in the row's arrays, so a change to a
 * kind's fields usually has to be made in both switches. Constant tables give the caption, icon
 * and mode name for a type and mode, and captions come from string resources.
 */
#include "fbd/dialogs/paramtexts.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"

#include <cstdio>
#include <iterator>

namespace {

// Id 0 means no text and gives an empty string without a resource lookup, so the results of
// ParamKindTextId and ParamModeNameId can be passed on unchecked.
CString Str(UINT id)
{
    CString s;
    if (id)
        s.LoadString(id);
    return s;
}

CString Dec(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

CString Hex(int v)
{
    CString s;
    s.Format("%X", v);
    return s;
}

// "%f" of x, cut to its first n characters.
CString FloatPrefix(float x, int n)
{
    CString s;
    s.Format("%f", double(x));
    // The text is cut, not rounded: 9.99 with three characters gives 9.9.
    return s.Left(n);
}

// Kind texts and list icons by type code.
struct KindEntry {
    int type;
    UINT textId;
    int icon;
};
// The icons of the timer, counter and compare entries are not used by ParamKindIcon, which picks
// those by mode; their text ids are used as for the other kinds.
constexpr KindEntry kKinds[] = {
    {BT_INPUT, 61561, 9},     {BT_AINPUT, 61562, 10},  {BT_HSINPUT, 62144, 11}, {BT_OUTPUT, 61563, 12},
    {BT_X, 61514, 17},        {BT_Y, 61515, 18},       {BT_MARKER, 61525, 13},  {BT_N, 61571, 14},
    {BT_HMI, 61516, 19},      {BT_PWM, 61517, 20},     {BT_SHIFT, 62169, 30},   {BT_LINK, 62139, 21},
    {BT_HIGH, 62145, 15},     {BT_LOW, 62146, 16},     {BT_PULSE, 61527, 7},    {BT_RS, 62143, 8},
    {BT_DIF, 63440, 43},      {BT_DDIF, 63441, 44},    {BT_TIMER, 61557, 0},    {BT_COUNTER, 61558, 2},
    {BT_RTC, 61560, 4},       {BT_COMPARE, 61559, 6},  {BT_AND, 61518, 22},     {BT_ANDEDGE, 61520, 23},
    {BT_NAND, 61519, 24},     {BT_NANDEDGE, 61521, 25}, {BT_OR, 61522, 26},     {BT_NOR, 61523, 27},
    {BT_XOR, 61526, 28},      {BT_NOT, 61524, 29},     {BT_Z, 62258, 31},       {BT_V, 62260, 32},
    {BT_AT, 62354, 39},       {BT_AQ, 62355, 40},      {BT_DR, 62356, 38},      {BT_AS, 62374, 33},
    {BT_MD, 62375, 34},       {BT_PID, 62376, 35},     {BT_MX, 62377, 36},      {BT_AR, 62378, 37},
    {BT_MU, 62425, 41},       {BT_BL, 62426, 42},
};
// The icon of a block kind without an entry above.
constexpr int kUnknownIcon = 45;

// Null means the kind has no entry; the callers turn that into text id 0 or kUnknownIcon.
const KindEntry* FindKind(int type)
{
    for (const KindEntry& k : kKinds)
        if (k.type == type)
            return &k;
    return nullptr;
}

// Mode tables: the number text and the name of each mode.
struct ModeEntry {
    // Kept as text because the number shown does not always follow from the position in the table.
    const char* number;
    UINT nameId;
};
// The position is the block's zero-based mode: timer mode 0 shows 1, mode 6 shows 7, and mode 7,
// the last entry, shows 0. Reordering entries would change what existing blocks display.
constexpr ModeEntry kTimerModes[] = {{"1", 61566}, {"2", 61447}, {"3", 61448}, {"4", 61449},
                                     {"5", 61450}, {"6", 61451}, {"7", 61452}, {"0", 62324}};
constexpr ModeEntry kCounterModes[] = {{"1", 61453}, {"2", 61454}, {"3", 61455}, {"4", 61456}, {"5", 62100},
                                       {"6", 62101}, {"7", 61553}, {"8", 61552}, {"0", 62324}};
constexpr ModeEntry kClockModes[] = {{"1", 61999}, {"2", 61458}, {"3", 62001}, {"4", 62317}, {"0", 62325}};
// Here the 0 sits in the middle: mode 4 shows 5, mode 5 shows 0 and mode 6 shows 6.
constexpr ModeEntry kCompareModes[] = {{"1", 61459}, {"2", 61460}, {"3", 61461}, {"4", 61462},
                                       {"5", 61463}, {"0", 61464}, {"6", 61465}, {"7", 62358}};

const ModeEntry* FindMode(int type, int mode)
{
    // The table is taken by reference to keep its array type, so std::size gives each table its
    // own upper bound. The returned pointer stays valid because the tables have static lifetime.
    auto pick = [mode](const auto& table) -> const ModeEntry* {
        return mode >= 0 && mode < int(std::size(table)) ? &table[mode] : nullptr;
    };
    switch (type) {
    case BT_TIMER: return pick(kTimerModes);
    case BT_COUNTER: return pick(kCounterModes);
    case BT_RTC: return pick(kClockModes);
    case BT_COMPARE: return pick(kCompareModes);
    default: return nullptr;
    }
}

// Weekday name (0 Sunday to 6 Saturday); empty outside.
CString WeekdayText(int day)
{
    // The seven names have consecutive resource ids, so day 1 loads 61484.
    return day >= 0 && day <= 6 ? Str(UINT(61483 + day)) : CString();
}

// A timer's preset shown in its time base, and that base's text.
void TimerTime(int base, float preset, CString& value, CString& baseText)
{
    // The small margin protects the last digit from the cut when a preset lies just under its
    // decimal value: 2.4999 would read 2.49, but 2.5009 reads 2.50.
    const float t = preset + 0.001f;
    switch (base) {
    case 0:
        value = CutFloatText(t);
        baseText = "0.01" + Str(61471);
        break;
    case 1:
        // The length grows with the digits before the point, which leaves one decimal up to 999.9:
        // 9.9 takes three characters, 99.9 four and 999.9 five.
        value = FloatPrefix(t, t < 10 ? 3 : t < 100 ? 4 : 5);
        baseText = "0.1" + Str(61471);
        break;
    case 2:
        // Whole-unit bases drop the fraction and do not use the margin.
        value = Dec(int(preset));
        baseText = "1" + Str(61471);
        break;
    case 3:
        value = Dec(int(preset));
        baseText = "1" + Str(61479);
        break;
    // An unknown base leaves both strings as the caller passed them, which is empty for a fresh
    // row.
    default: break;
    }
}

// The letters of the data link's operand kinds, in the order of its kind list.
const char* const kLinkKindLetters[] = {"I", "X", "Q", "Y", "M", "N"};

} // namespace

CString CutFloatText(float x)
{
    // Gives two decimals from 0 to below 100, such as 9.50 or 12.34; from 100 on the five
    // characters leave one, so 123.456 reads 123.4.
    return FloatPrefix(x, x < 10 ? 4 : 5);
}

// Pads the operand to five characters so that the columns of the PWM table in ParamDetailText line
// up. This holds for numbers of up to five digits, one-digit V, A, AT and AQ operands and B
// numbers of up to three digits.
CString PwmOperandText(int kind, int number)
{
    CString s;
    switch (kind) {
    case 0: {
        // The number and its blanks add up to five: 42 gets three blanks, and 10000 gets none.
        const char* pad = number < 10 ? "    " : number < 100 ? "   " : number < 1000 ? "  " : number < 10000 ? " " : "";
        s.Format("%d%s", number, pad);
        break;
    }
    case 2: s.Format("V0%d  ", number); break;
    case 3: s.Format("A0%d  ", number); break;
    case 4: s.Format("AT0%d ", number); break;
    case 5: s.Format("AQ0%d ", number); break;
    case 6: s.Format("B%.3d ", number); break;
    // A kind without a case gives an empty text, with no padding either.
    default: break;
    }
    return s;
}

UINT ParamKindTextId(int type)
{
    const KindEntry* k = FindKind(type);
    return k ? k->textId : 0;
}

// Timers, counters and compare blocks have two icons each, chosen by the zero-based mode; the
// other kinds ignore the mode.
int ParamKindIcon(int type, int mode)
{
    switch (type) {
    case BT_TIMER: return (mode == 1 || mode == 2 || mode == 3 || mode == 5) ? 1 : 0;
    case BT_COUNTER: return mode == 7 ? 3 : 2;
    case BT_COMPARE: return mode >= 3 ? 5 : 6;
    default: {
        const KindEntry* k = FindKind(type);
        return k ? k->icon : kUnknownIcon;
    }
    }
}

CString ParamModeNumberText(int type, int mode)
{
    const ModeEntry* m = FindMode(type, mode);
    return m ? CString(m->number) : CString();
}

UINT ParamModeNameId(int type, int mode)
{
    const ModeEntry* m = FindMode(type, mode);
    return m ? m->nameId : 0;
}

CString ParamListItemText(const CItemBase* block)
{
    if (!block)
        return CString();
    switch (block->m_nType) {
    case BT_TIMER:
    case BT_COUNTER:
    case BT_RTC:
    // A mode outside its table has name id 0, so the item then shows the block name followed by a
    // blank.
    case BT_COMPARE: return block->m_strName + " " + Str(ParamModeNameId(block->m_nType, block->GetMode()));
    default: return block->m_strName;
    }
}

// Expects a freshly constructed row, as it sets no field outside the block's kind, and a null
// block leaves the row untouched. The casts rely on m_nType naming the object's real class.
void FillParamListRow(const CItemBase* block, ParamListRow& row)
{
    if (!block)
        return;
    row.TypeCode = block->m_nType;
    row.Label = block->m_strLabel;
    row.KindText = Str(ParamKindTextId(block->m_nType));
    switch (block->m_nType) {
    case BT_HSINPUT:
        row.Value[0] = Dec(static_cast<const CHSInput*>(block)->m_nValue);
        break;
    case BT_PWM: {
        auto* p = static_cast<const CPWM*>(block);
        // Taken over without adding 1, unlike the timer, counter and clock modes below;
        // ParamDetailText compares it with 1 on that basis.
        row.ModeNumber = p->m_nMode;
        row.ModeText = Dec(p->m_nMode);
        // All eight pairs are filled whatever the mode is; ParamDetailText decides whether to show
        // the eight or just the first.
        for (int i = 0; i < 8; ++i) {
            row.PE[i] = PwmOperandText(p->m_nPeriodKind[i], p->m_nPeriod[i]);
            row.PH[i] = PwmOperandText(p->m_nWidthKind[i], p->m_nWidth[i]);
        }
        break;
    }
    case BT_SHIFT: {
        auto* s = static_cast<const CShift*>(block);
        static const char* const kLetters[] = {"Q", "Y", "M", "N"};
        // The range test keeps an unknown target from indexing past the letters; it shows as
        // empty.
        row.ShiftOutput = s->m_nTarget >= 0 && s->m_nTarget < 4 ? kLetters[s->m_nTarget] : "";
        row.ShiftCount = Dec(s->m_nCount);
        break;
    }
    case BT_LINK: {
        auto* l = static_cast<const CLink*>(block);
        row.ModeText = l->m_nStartMode == 0 ? Str(61550) : l->m_nStartMode == 1 ? Str(61551) : CString();
        row.LinkBits = Dec(l->m_nBits);
        const bool known = l->m_nKind >= 0 && l->m_nKind < int(std::size(kLinkKindLetters));
        // Kind 4 with first number 12 gives M12; a kind outside the letter list leaves the number
        // alone.
        row.LinkStartCoil = (known ? kLinkKindLetters[l->m_nKind] : "") + Dec(l->m_nFirst);
        row.LinkStartMemory = Dec(l->m_nMemStart);
        break;
    }
    case BT_TIMER: {
        auto* t = static_cast<const CTimer*>(block);
        // ModeNumber steers the layout and ModeText is what the user reads, and they can differ:
        // m_nMode 7 gives ModeNumber 8 but the text 0.
        row.ModeNumber = t->m_nMode + 1;
        row.ModeText = ParamModeNumberText(BT_TIMER, t->m_nMode);
        // Both presets are converted in every mode, though ParamDetailText shows the second one
        // only for ModeNumber 7.
        TimerTime(t->m_nTimeBase1, t->m_fPreset1, row.Value[0], row.TimeBase1);
        TimerTime(t->m_nTimeBase2, t->m_fPreset2, row.Value[1], row.TimeBase2);
        break;
    }
    case BT_COUNTER: {
        auto* c = static_cast<const CCounter*>(block);
        row.ModeNumber = c->m_nMode + 1;
        row.ModeText = ParamModeNumberText(BT_COUNTER, c->m_nMode);
        row.Value[0] = Dec(c->m_nPreset);
        row.FixedTime = CutFloatText(c->m_fFixedTime);
        row.UpperValue = Dec(c->m_nUpper);
        row.LowerValue = Dec(c->m_nLower);
        break;
    }
    case BT_RTC: {
        auto* r = static_cast<const CRTC*>(block);
        row.ModeNumber = r->m_nMode + 1;
        row.ModeText = ParamModeNumberText(BT_RTC, r->m_nMode);
        row.Weekdays = WeekdayText(r->m_nOnWeekday) + "-" + WeekdayText(r->m_nOffWeekday);
        row.OnTime = Dec(r->m_nOnHour) + ":" + Dec(r->m_nOnMinute);
        row.OffTime = Dec(r->m_nOffHour) + ":" + Dec(r->m_nOffMinute);
        row.Years = r->m_strOnYear + "-" + r->m_strOffYear;
        row.OnDate = Dec(r->m_nOnMonth) + "." + Dec(r->m_nOnDay);
        row.OffDate = Dec(r->m_nOffMonth) + "." + Dec(r->m_nOffDay);
        break;
    }
    case BT_COMPARE: {
        auto* g = static_cast<const CAnalogCompare*>(block);
        // ModeNumber is not set here, as the compare layout does not depend on the mode.
        row.ModeText = ParamModeNumberText(BT_COMPARE, g->m_nMode);
        row.Value[0] = CutFloatText(g->m_fRefValue + 0.001f);
        break;
    }
    case BT_DR:
        row.Value[0] = Dec(static_cast<const CDR*>(block)->m_nPreset);
        break;
    case BT_AS: {
        auto* a = static_cast<const CAS*>(block);
        row.Value[0] = Dec(a->m_nValue1);
        row.Value[1] = Dec(a->m_nValue2);
        row.Value[2] = Dec(a->m_nValue3);
        break;
    }
    case BT_MD: {
        auto* m = static_cast<const CMD*>(block);
        row.Value[0] = Dec(m->m_nValue1);
        row.Value[1] = Dec(m->m_nValue2);
        row.Value[2] = Dec(m->m_nValue3);
        break;
    }
    case BT_MX: {
        auto* m = static_cast<const CMX*>(block);
        row.Value[0] = Dec(m->m_nValue1);
        row.Value[1] = Dec(m->m_nValue2);
        row.Value[2] = Dec(m->m_nValue3);
        row.Value[3] = Dec(m->m_nValue4);
        break;
    }
    case BT_PID: {
        auto* p = static_cast<const CPID*>(block);
        // The order must match the caption ids in the PID case of ParamDetailText, which pairs
        // them by position.
        const int values[6] = {p->m_nSV, p->m_nPV, p->m_nTs, p->m_nKp, p->m_nTi, p->m_nTd};
        for (int i = 0; i < 6; ++i)
            row.PID[i] = Dec(values[i]);
        break;
    }
    case BT_AR: {
        auto* a = static_cast<const CAR*>(block);
        // The 0 holds the place of the gain, which is a float and cannot pass through this integer
        // array; entry 5 is overwritten after the loop.
        const int values[7] = {a->m_nLevel1, a->m_nLevel2, a->m_nMaxLevel, a->m_nStartLevel, a->m_nRate, 0,
                               a->m_nOffset};
        for (int i = 0; i < 7; ++i)
            row.AR[i] = Dec(values[i]);
        row.AR[5] = CutFloatText(a->m_fGain);
        break;
    }
    case BT_MU: {
        auto* m = static_cast<const CMU*>(block);
        row.MUValue = Hex(m->m_nAddress);
        row.MUStation = Hex(m->m_nSlaveId);
        break;
    }
    case BT_BL:
        row.BLValue = Hex(static_cast<const CBL*>(block)->m_nTable);
        break;
    // The remaining kinds keep just the type code, label and kind text set above.
    default: break;
    }
}

CString ParamDetailText(const ParamListRow& row)
{
    // Each line is appended with its line feed; the label line ends the text.
    CString text = row.KindText + "\n";
    // Captures text by reference, so the order of the calls below is the order of the lines on
    // screen.
    auto line = [&text](const CString& s) { text += s + "\n"; };
    auto captioned = [&line](UINT id, const CString& value) { line(Str(id) + " " + value); };
    const CString mode = Str(62262) + " " + row.ModeText;
    // The indent applies to the label at the very end, not to the parameter lines; cases replace
    // it where their layout differs.
    const char* indent = "  ";

    switch (row.TypeCode) {
    case BT_HSINPUT: line(Str(61467) + row.Value[0]); break;
    case BT_PWM:
        line(mode);
        if (row.ModeNumber == 1) {
            const CString period = Str(61538);
            const int L = period.GetLength();
            // The two gaps keep the second column aligned for a caption of any length L, given
            // operands of five characters. With L = 3 the header uses 3 + 4 = 7 characters and a
            // row 5 + 2 = 7; with L = 6 it is 6 + 2 = 8 and 5 + 3 = 8.
            const CString headerGap(' ', L >= 4 ? 2 : 7 - L);
            const CString stepGap(' ', L >= 4 ? L - 3 : 2);
            line(Str(61535) + " " + Str(61536) + " " + Str(61537) + "  " + period + headerGap + Str(61539));
            for (int k = 0; k < 8; ++k) {
                CString step;
                // Writes the step number as three binary digits, highest first: step 5 gives 1 0
                // 1. Entry k of PE and PH belongs to that combination.
                step.Format(" %d   %d   %d   ", (k >> 2) & 1, (k >> 1) & 1, k & 1);
                line(step + row.PE[k] + stepGap + row.PH[k]);
            }
        } else {
            line("PN     PF");
            line(row.PE[0] + "  " + row.PH[0]);
        }
        break;
    case BT_SHIFT:
        line(Str(62171) + row.ShiftOutput);
        line(Str(62170) + row.ShiftCount);
        break;
    case BT_LINK:
        line(Str(62262) + row.ModeText);
        line(Str(62142) + row.LinkBits);
        line(Str(62140) + row.LinkStartCoil);
        line(Str(62141) + row.LinkStartMemory);
        break;
    case BT_TIMER:
        line(mode);
        // ModeNumber 7, stored in the block as mode 6, is the timer layout with two time bases and
        // two presets, each pair under its own heading.
        if (row.ModeNumber == 7) {
            line(Str(61469));
            line("  " + Str(61468) + " " + row.TimeBase1);
            line("  " + Str(61467) + " " + row.Value[0]);
            line(Str(61470));
            line("  " + Str(61468) + " " + row.TimeBase2);
            line("  " + Str(61467) + " " + row.Value[1]);
        } else {
            captioned(61468, row.TimeBase1);
            captioned(61467, row.Value[0]);
            indent = " ";
        }
        break;
    case BT_COUNTER:
        line(mode);
        // Counter mode 7 in the block; it shows the fixed time and both limits in place of the
        // preset.
        if (row.ModeNumber == 8) {
            captioned(62136, row.FixedTime);
            captioned(62137, row.UpperValue);
            captioned(62138, row.LowerValue);
        } else {
            captioned(61467, row.Value[0]);
        }
        indent = "";
        break;
    case BT_RTC:
        line(mode);
        // Clock mode 2 in the block; it shows years and dates where the other modes show weekdays
        // and times.
        if (row.ModeNumber == 3) {
            captioned(62205, row.Years);
            captioned(61467, row.OnDate);
            captioned(61467, row.OffDate);
        } else {
            captioned(61570, row.Weekdays);
            captioned(61467, row.OnTime);
            captioned(61467, row.OffTime);
        }
        indent = "";
        break;
    case BT_COMPARE:
        line(mode);
        line(Str(61467) + " " + row.Value[0] + Str(61490));
        break;
    case BT_DR:
        captioned(61467, row.Value[0]);
        indent = " ";
        break;
    case BT_AS:
    case BT_MD:
    case BT_MX: {
        const UINT captions[4] = {62310, 62311, 62335, 62344};
        // MX fills four values and the other two kinds three, so the fourth caption is left out
        // for them.
        const int n = row.TypeCode == BT_MX ? 4 : 3;
        for (int i = 0; i < n; ++i)
            captioned(captions[i], row.Value[i]);
        indent = " ";
        break;
    }
    case BT_PID: {
        const UINT captions[6] = {62338, 62339, 62340, 62343, 62342, 62341};
        for (int i = 0; i < 6; ++i)
            captioned(captions[i], row.PID[i]);
        indent = " ";
        break;
    }
    case BT_AR: {
        // Matches the row's AR entries by position, with the gain at entry 5; the ids are not in
        // ascending order, so they cannot be computed from the index.
        const UINT captions[7] = {62347, 62348, 62349, 62351, 62353, 62350, 62352};
        for (int i = 0; i < 7; ++i)
            captioned(captions[i], row.AR[i]);
        indent = " ";
        break;
    }
    case BT_MU:
        captioned(62423, row.MUValue);
        line("ID: " + row.MUStation);
        indent = " ";
        break;
    case BT_BL:
        captioned(62281, row.BLValue);
        indent = " ";
        break;
    // Kinds without parameters get just the kind text and the label.
    default: break;
    }
    line(Str(61482));
    return text + indent + row.Label;
}
