// The program image of a relay whose firmware is above 2.5: one request frame
// per record. Block records ("DW") for the logic and function blocks, coil
// records ("OW") for the outputs, markers and output function items, analog
// output records ("PW"), register frames ("HWDR") and character point frames
// ("UW"). Each record is built whole into a 256-byte buffer: the buffer is
// prefilled with '0', the record's own fields are written, then the sources
// of the block's wired input pins go into their slots, so that a pin that
// carries a value replaces the constant of its field.
#include "fbd/transfer/diagramtransfer.h"
#include "link/framehead.h"

#include "fbd/model/diagrammodel.h"
#include "fbd/model/fbdconstants.h"
#include "link/linkview.h"
#include "link/modprotocol.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/operandcode.h"
#include "fbd/transfer/imagefields.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>


namespace {

using namespace imagefields;

// True when the text begins with the prefix. A text shorter than the prefix gives false, because
// the comparison meets its terminating zero first, so an empty text is accepted here.
bool StartsWith(const CString& text, const char* prefix)
{
    return std::strncmp(text.GetString(), prefix, std::strlen(prefix)) == 0;
}

// How a slot is written (see FillSourceSlots).
enum SlotStyle {
    // With a three-character text the fourth byte keeps what the frame held there before. In a
    // value field that could be a digit of the constant, which is what a rule's blank range clears
    // beforehand.
    THREE_PLUS_ONE, // three characters, a fourth when the text has one
    THREE_PLUS_SPACE, // the same, a space as fourth byte when the text has three
    WHOLE,          // every character of the text
    // The one style that rewrites its four bytes whatever the text's length, so nothing of an
    // earlier fill shows through behind a short name.
    PADDED,         // four characters, spaces on the right
};

// One slot. `limit` is the last byte a whole-style text may reach.
void PutSlot(char* f, int pos, const CString& text, SlotStyle style, int limit, bool highLow = true)
{
    // The two constant levels bypass the style: three letters are written and a fourth byte stays
    // as the caller left it. Value fields pass highLow as false, so that their text is copied
    // literally.
    if (highLow && StartsWith(text, "High")) {
        PutText(f, pos, "HHH");
        return;
    }
    if (highLow && StartsWith(text, "Low")) {
        PutText(f, pos, "LLL");
        return;
    }
    const int n = text.GetLength();
    switch (style) {
    case THREE_PLUS_ONE:
    case THREE_PLUS_SPACE:
        // A text of fewer than three characters leaves the rest of the slot as it was; the loop
        // never reads past the end of the text.
        for (int i = 0; i < 3 && i < n; ++i)
            f[pos + i] = text[i];
        if (n > 3)
            f[pos + 3] = text[3];
        else if (style == THREE_PLUS_SPACE)
            f[pos + 3] = ' ';
        break;
    case WHOLE:
        // The text is cut at `limit`, so a long name cannot run into the bytes behind the record's
        // data.
        for (int i = 0; i < n && pos + i <= limit; ++i)
            f[pos + i] = text[i];
        break;
    case PADDED:
        for (int i = 0; i < 4; ++i)
            f[pos + i] = i < n ? text[i] : ' ';
        break;
    }
}

// Where the sources of a record's input pins go: a plain slot at `pos`, or a
// value field whose flag byte is `pos` (spaces first in blankFirst..blankLast).
struct SlotRule {
    // The input pin number as stored in the pin list; 0 matches whichever pin is looked up first
    // against the rule.
    int pin;
    int pos;
    // True for a field that holds a constant or a source: byte `pos` becomes '1' and the source
    // text starts at pos + 1. False for a slot whose text starts at `pos` itself.
    bool value;
    SlotStyle style;
    // The default range runs from 0 to -1 and is therefore empty: a rule without a range blanks
    // nothing.
    int blankFirst = 0;
    int blankLast = -1;
    char lead = 0; // a character the slot's first byte holds ('I' of a counter's count input)
};

// The slot tables of the records, by command index (the timer's, counter's and
// comparator's depend on the mode and are chosen in SlotRulesFor).
const SlotRule kLogicSlots[] = {
    {1, 13, false, THREE_PLUS_SPACE}, {2, 17, false, THREE_PLUS_SPACE}, {3, 21, false, THREE_PLUS_SPACE},
    {4, 25, false, THREE_PLUS_SPACE}};
// Input 2 shows how a blank range works. Its flag is byte 22 and its text starts at 23: "B003"
// fills 23 to 26, while "A01" ends at 25 and leaves the space put into 26, not a digit of the
// preset.
const SlotRule kTimer6Slots[] = {
    {1, 15, false, THREE_PLUS_ONE}, {2, 22, true, THREE_PLUS_ONE, 25, 26}, {3, 30, true, THREE_PLUS_ONE, 33, 34}};
const SlotRule kTimerValuePin2Slots[] = { // modes 0, 4 and 7
    {1, 15, false, THREE_PLUS_ONE}, {2, 26, true, THREE_PLUS_ONE, 29, 30}};
const SlotRule kTimerValuePin3Slots[] = { // modes 1, 2, 3 and 5
    {1, 15, false, THREE_PLUS_ONE}, {2, 22, false, THREE_PLUS_ONE}, {3, 26, true, THREE_PLUS_ONE, 29, 30}};
// The value field of input 4 is longer than a name: the flag is at 29, a four-character name takes
// 30 to 33, and the blanked bytes 33 to 35 clear the constant's digits behind it.
const SlotRule kCounterSlots[] = { // modes 0 to 5 and 8
    {1, 15, false, THREE_PLUS_ONE}, {2, 21, false, THREE_PLUS_ONE}, {3, 25, false, THREE_PLUS_ONE},
    {4, 29, true, THREE_PLUS_ONE, 33, 35}};
// Inputs 1 and 2 change places against kCounterSlots: input 1 goes to byte 21 and input 2 to byte
// 15. The lead 'I' matters for a high-speed input, where "HS01" becomes "I01" in bytes 21 to 23.
const SlotRule kCounter6Slots[] = {
    {1, 21, false, THREE_PLUS_ONE, 0, -1, 'I'}, {2, 15, false, THREE_PLUS_ONE}, {3, 25, false, THREE_PLUS_ONE},
    {4, 29, true, THREE_PLUS_ONE, 33, 35}};
// Inputs 4 and 5 are two fields of seven bytes, flags at 30 and 37. A source on input 4 writes its
// name from 31 and has spaces in 34 to 36 unless a fourth character lands in 34, so it stops short
// of the flag at 37.
const SlotRule kCounter7Slots[] = {
    {1, 21, false, THREE_PLUS_ONE, 0, -1, 'I'}, {2, 15, false, THREE_PLUS_ONE}, {3, 25, true, THREE_PLUS_ONE},
    {4, 30, true, THREE_PLUS_ONE, 34, 36}, {5, 37, true, THREE_PLUS_ONE, 41, 43}};
const SlotRule kClockSlots[] = {{0, 15, false, THREE_PLUS_ONE}}; // pin 0: any input pin
// The value fields follow each other every five bytes: flag 22 with text in 23 to 26, flag 27 with
// text in 28 to 31, flag 32 with text in 33 to 36. The style pads a three-character name with a
// space, so no blank range is needed.
const SlotRule kCompareAySlots[] = { // modes 0, 1, 2 and 5
    {1, 15, false, WHOLE}, {2, 22, true, THREE_PLUS_SPACE}, {3, 27, true, THREE_PLUS_SPACE},
    {4, 32, true, THREE_PLUS_SPACE}};
const SlotRule kCompareRefSlots[] = { // modes 3, 4, 6 and 7
    {1, 15, false, WHOLE}, {2, 22, true, THREE_PLUS_SPACE}, {3, 32, true, THREE_PLUS_SPACE},
    {4, 32, true, THREE_PLUS_SPACE}};
const SlotRule kAsMdSlots[] = {{1, 15, false, WHOLE}, {2, 19, true, WHOLE}, {3, 26, true, WHOLE}, {4, 33, true, WHOLE}};
// The flag positions from input 2 on must agree with the `starts` array of the matching case in
// BuildBlockRecord, which places the constants of the same fields.
const SlotRule kPidSlots[] = {{1, 15, false, WHOLE}, {2, 20, true, WHOLE}, {3, 27, true, WHOLE},
                              {4, 34, true, WHOLE},  {5, 40, true, WHOLE}, {6, 46, true, WHOLE},
                              {7, 52, true, WHOLE}};
const SlotRule kMxSlots[] = {{1, 15, false, WHOLE}, {2, 20, false, WHOLE}, {3, 24, false, WHOLE},
                             {4, 28, true, WHOLE},  {5, 35, true, WHOLE},  {6, 42, true, WHOLE},
                             {7, 49, true, WHOLE}};
const SlotRule kArSlots[] = {{1, 15, false, WHOLE}, {2, 20, false, WHOLE}, {3, 24, false, WHOLE},
                             {4, 28, true, WHOLE},  {5, 35, true, WHOLE},  {6, 42, true, WHOLE},
                             {7, 49, true, WHOLE},  {8, 55, true, WHOLE},  {9, 61, true, WHOLE},
                             {10, 67, true, WHOLE}};
const SlotRule kDrSlots[] = {{1, 15, false, WHOLE}, {2, 19, true, WHOLE}};
const SlotRule kMuSlots[] = {{0, 15, false, WHOLE}};
// The coil, link, text display and single-step PWM records share this one slot: bytes 10 to 13,
// padded with spaces.
const SlotRule kCoilSlots[] = {{1, 10, false, PADDED}};
const SlotRule kPwm8Slots[] = {{1, 10, false, WHOLE}, {2, 17, false, WHOLE}, {3, 21, false, WHOLE}, {4, 25, false, WHOLE}};
const SlotRule kShiftSlots[] = {{1, 10, false, WHOLE}, {2, 14, false, WHOLE}};
// The flag is byte 13 and the whole value field behind it, 14 to 19, is blanked before the name
// goes in. A source "V05" thus gives '1', "V05" and three spaces.
const SlotRule kAnalogOutSlots[] = {{1, 13, true, WHOLE, 14, 19}};

// Takes the table's length from its type, so a table can gain or lose a rule without a count to
// keep in step. The returned pointer stays valid because the tables have static storage.
template <std::size_t N>
std::pair<const SlotRule*, int> Rules(const SlotRule (&t)[N])
{
    return {t, int(N)};
}

// Picks the slot table by command index and, for timers, counters and comparators, by the block's
// mode as well. An index without a case gives a null table, on which FillSourceSlots returns
// without touching the frame.
std::pair<const SlotRule*, int> SlotRulesFor(CItemBase* block, int index)
{
    const int mode = block->GetMode();
    switch (index) {
    case MCI_LOGIC_RECORD:
    case MCI_BL_RECORD:
        return Rules(kLogicSlots);
    case MCI_TIMER_RECORD:
        if (mode == 1 || mode == 2 || mode == 3 || mode == 5)
            return Rules(kTimerValuePin3Slots);
        return Rules(kTimerValuePin2Slots);
    case MCI_TIMER_6_RECORD:
        return Rules(kTimer6Slots);
    // The mode 7 counter is found here too. Its own index, MCI_COUNTER_7_RECORD, has no case, so
    // BuildBlockRecord passes MCI_COUNTER_RECORD for it and the mode selects the table.
    case MCI_COUNTER_RECORD:
        if (mode == 6)
            return Rules(kCounter6Slots);
        if (mode == 7)
            return Rules(kCounter7Slots);
        return Rules(kCounterSlots);
    case MCI_CLOCK_RECORD:
        return Rules(kClockSlots);
    case MCI_COMPARE_RECORD:
        if (mode == 3 || mode == 4 || mode == 6 || mode == 7)
            return Rules(kCompareRefSlots);
        return Rules(kCompareAySlots);
    case MCI_ASMD_RECORD:
        return Rules(kAsMdSlots);
    case MCI_PID_RECORD:
        return Rules(kPidSlots);
    case MCI_MX_RECORD:
        return Rules(kMxSlots);
    case MCI_AR_RECORD:
        return Rules(kArSlots);
    case MCI_DR_RECORD:
        return Rules(kDrSlots);
    case MCI_MU_RECORD:
        return Rules(kMuSlots);
    case MCI_COIL_RECORD:
    case MCI_LINK_RECORD:
    case MCI_HMI_RECORD:
    case MCI_PWM_RECORD:
        return Rules(kCoilSlots);
    case MCI_PWM8_RECORD:
        return Rules(kPwm8Slots);
    case MCI_SHIFT_RECORD:
        return Rules(kShiftSlots);
    case MCI_ANALOG_OUT_RECORD:
        return Rules(kAnalogOutSlots);
    default:
        return {nullptr, 0};
    }
}

// The operand text of a PWM step value: its kind's prefix and number.
CString PwmOperandText(int kind, int number)
{
    CString s;
    switch (kind) {
    case OCK_BLOCK:
        // Block numbers are decimal with three digits, the other kinds hexadecimal with two: block
        // 12 gives "B012", and number 26 of kind V gives "V1A".
        s.Format("B%.3d", number);
        break;
    case OCK_V:
        s.Format("V%.2X", unsigned(number));
        break;
    case OCK_AI:
        s.Format("A%.2X", unsigned(number));
        break;
    case OCK_AT:
        s.Format("AT%.2X", unsigned(number));
        break;
    case OCK_AQ:
        s.Format("AQ%.2X", unsigned(number));
        break;
    default:
        // A kind the step editor never stores: the flag and no operand.
        break;
    }
    return s;
}

// One step value: the constant right-aligned over '0' in bytes first+1..last,
// or the flag '1' and the operand text padded with spaces.
void PutStepValue(char* f, int first, int last, int kind, int value)
{
    if (kind == OCK_CONSTANT) {
        f[first] = '0';
        // The digits are cleared first because the number is written without leading zeros and
        // covers just its own characters. With five bytes behind the flag, 150 becomes "00150".
        for (int i = first + 1; i <= last; ++i)
            f[i] = '0';
        PutRightInt(f, first + 1, last, "%d", value);
        return;
    }
    f[first] = '1';
    const CString text = PwmOperandText(kind, value);
    for (int i = first + 1; i <= last; ++i) {
        // k counts from the first byte behind the flag. A text longer than the field is cut at
        // `last`, and a shorter or empty one is filled up with spaces.
        const int k = i - first - 1;
        f[i] = k < text.GetLength() ? text[k] : ' ';
    }
}

// The text display's value fields blanked for firmware below 3.09, which
// shows no values: 0xF0 or 0xF1 before "O" or "W" starts a 16-byte field,
// 0xF2 before "W" a 7-byte and before "O" a 6-byte one. A field that would
// run past the last character byte (78) stops there: the checksum bytes
// behind the screen are never touched.
void BlankHmiValueFields(char* f)
{
    constexpr int first = 15, last = 78;
    int i = first;
    while (i <= last) {
        // The cast is needed where char is signed: a byte of 0xF0 would otherwise be negative and
        // match none of the markers.
        const BYTE c = BYTE(f[i]);
        // A marker in the last character byte has no partner inside the text, so it gets 0 here
        // and is left as an ordinary character instead of being paired with the byte behind the
        // screen.
        const char next = i < last ? f[i + 1] : 0;
        int span = 0;
        if ((c == 0xF0 || c == 0xF1) && (next == 'O' || next == 'W'))
            span = 16;
        else if (c == 0xF2 && next == 'W')
            span = 7;
        else if (c == 0xF2 && next == 'O')
            span = 6;
        if (!span) {
            ++i;
            continue;
        }
        // A 16-byte field that starts at byte 70 would end at 85; the second condition ends the
        // blanking at 78. Adding the span afterwards then moves i past `last` and ends the outer
        // loop.
        for (int k = i; k < i + span && k <= last; ++k)
            f[k] = ' ';
        i += span;
    }
}

// The head of a function block's record: its group digit, kind letter and
// number (two hexadecimal digits).
void PutBlockHead(char* f, char group, char kind, int number)
{
    // The number goes out in hexadecimal, so block number 18 is written as "12". Logic blocks do
    // not come through here: their case sets the group and kind itself and has no number.
    f[BLOCK_GROUP] = group;
    f[BLOCK_KIND] = kind;
    PutX2(f, BLOCK_NUMBER, number);
}

} // namespace

// ---------------------------------------------------------------- sources

CString CDiagramTransfer::PinValueSourceText(CItemBase* block, int pin) const
{
    // Finds the block's input pin by owner, direction and number, follows its source to the
    // driving block and gives the name the image uses for it. Three-character names come with a
    // leading space, which FillSourceSlots removes. A single space means that nothing usable
    // drives the pin.
    if (!block)
        return " ";
    const CPin* input = nullptr;
    for (int i = 0; i < Model.m_PinList.GetCount(); ++i) {
        const CPin& p = Model.m_PinList.GetAt(i);
        if (p.m_nDir == 0 && p.m_strOwner == block->m_strName && std::atoi(p.m_strPinNumber.GetString()) == pin) {
            input = &p;
            break;
        }
    }
    if (!input || input->m_strSource.IsEmpty())
        return " ";
    CString source = input->m_strSource;
    int outputNumber = 0;
    // FindById gives a position in the pin list, negative when the pin is not found. In that case
    // outputNumber stays 0 and a timer is named as by its first output.
    const int sourcePin = Model.m_PinList.FindById(input->m_nSourcePin);
    if (sourcePin >= 0)
        outputNumber = std::atoi(Model.m_PinList.GetAt(sourcePin).m_strPinNumber.GetString());
    CItemBase* from = Model.GetBlock(source);

    if (from && from->m_nType == BT_SPLIT) {
        // Through a split point: its label names the driving item, followed
        // by "/3" when the point hangs on a timer's second output.
        const CString label = from->m_strLabel;
        // Names that start with A or B have four characters ("Ai01", "B003"), the others three
        // ("I01"). Cutting the label to that length also drops a suffix such as "/3".
        const bool four = !label.IsEmpty() && (label[0] == 'A' || label[0] == 'B');
        const CString head = label.Left(four ? 4 : 3);
        CItemBase* named = Model.GetBlock(head);
        if (named && named->m_nType == BT_AINPUT)
            return " A" + head.Right(2);
        // The length test keeps a plain block number from being taken for the suffix. "B003/3" has
        // six characters and gives "b003"; "B003" also ends in 3 but has four, and is returned
        // unchanged below.
        if (named && named->m_nType == BT_TIMER && label.GetLength() > 5 && label.Right(1) == "3")
            return "b" + head.Mid(1, 3);
        return head;
    }
    if (!from)
        return " ";
    const CString& name = from->m_strName;
    // A function block (B and three digits) is named by its own name; only a
    // timer's second output has a name of its own (below).
    if (!name.IsEmpty() && name[0] == 'B' && from->m_nType != BT_TIMER)
        return name;
    CString text;
    switch (from->m_nType) {
    case BT_AINPUT:
        // The last two characters carry the number, so "Ai01" becomes " A01".
        return " A" + name.Right(2);
    case BT_V:
        return " V" + name.Right(2);
    case BT_AT:
        return "AT" + name.Right(2);
    case BT_AQ:
        return "AQ" + name.Right(2);
    case BT_COUNTER:
        // Named by number and not by m_strName; a counter whose name starts with 'B' has already
        // returned above. The mask keeps the text at two hexadecimal digits: number 18 gives "
        // C12".
        text.Format(" C%.2X", unsigned(static_cast<CCounter*>(from)->m_nNumber) & 0xFF);
        return text;
    case BT_DR:
        text.Format("DR%.2X", unsigned(static_cast<CDR*>(from)->m_nNumber) & 0xFF);
        return text;
    default:
        break;
    }
    if (name.IsEmpty() || name[0] != 'B')
        return name;
    // The lower-case letter is what tells the two outputs of one timer apart: for block B003,
    // output 2 gives "b003" and the others "B003".
    if (from->m_nType == BT_TIMER && outputNumber == 2)
        return "b" + name.Mid(1, 3);
    return name;
}

// Compares the whole text, where PutSlot tests just the beginning. For a text other than the two
// levels the frame stays as it was.
void CDiagramTransfer::PutHighLowSlot(char* frame, CString text, int position)
{
    if (text == "High")
        PutText(frame, position, "HHH");
    else if (text == "Low")
        PutText(frame, position, "LLL");
}

// Walks the pin list and writes the source of each wired input of `name` over what the frame
// holds. It therefore has to run after the constants and spaces are in place and before the
// checksum is appended. `block` supplies the mode for the slot table and the lookup for value
// fields; the callers here pass the block's own name.
void CDiagramTransfer::FillSourceSlots(CItemBase* block, CString name, char* frame, int index)
{
    const auto [rules, count] = SlotRulesFor(block, index);
    if (!rules)
        return;
    const int limit = RequestLengths[index] - 4; // the last data byte of the record
    for (int i = 0; i < Model.m_PinList.GetCount(); ++i) {
        const CPin& p = Model.m_PinList.GetAt(i);
        // An unwired input is skipped, which leaves its slot at the spaces, level or constant the
        // record builder wrote. Dropping empty sources here also makes reading text[0] below
        // valid.
        if (p.m_strOwner != name || p.m_nDir != 0 || p.m_strSource.IsEmpty())
            continue;
        CString text = p.m_strSource;
        if (text[0] >= '1' && text[0] <= '9') {
            // A split point: the block that drives it is named by its label.
            if (CItemBase* split = Model.GetBlock(text)) {
                // The label replaces the split point's number and loses its part from the slash
                // on: "B003/3" gives "B003". Value fields do not use this text; PinValueSourceText
                // reads the label again, with the suffix.
                text = split->m_strLabel;
                const int slash = text.Find('/');
                if (slash >= 0)
                    text = text.Left(slash);
            }
        }
        // An analog input is named "A" and its number in the image (Ai01: A01).
        if (StartsWith(text, "Ai"))
            text = "A" + text.Mid(2);
        const int number = std::atoi(p.m_strPinNumber.GetString());
        const SlotRule* rule = nullptr;
        // The first rule that fits wins, and a rule with pin 0 fits every number. An input for
        // which the table has no rule is left out of the record.
        for (int k = 0; k < count && !rule; ++k)
            if (rules[k].pin == number || rules[k].pin == 0)
                rule = &rules[k];
        if (!rule)
            continue;
        if (rule->value) {
            // Blanking comes before the name is written; the other way round it would erase the
            // name's last characters.
            for (int k = rule->blankFirst; k <= rule->blankLast; ++k)
                frame[k] = ' ';
            frame[rule->pos] = '1';
            // Looked up again by pin number because value fields name some sources differently
            // from plain slots, such as a timer's second output ("b003").
            CString value = PinValueSourceText(block, number);
            // The flag already takes the first byte of the field, so the alignment space goes: "
            // A01" is written as "A01" directly behind it. For a single space nothing remains and
            // PutSlot receives an empty text.
            if (!value.IsEmpty() && value[0] == ' ')
                value = value.Mid(1);
            PutSlot(frame, rule->pos + 1, value, rule->style, limit, false);
            continue;
        }
        // The range test works with the index the caller passed, which for the mode 7 counter is
        // MCI_COUNTER_RECORD and thus its lower end.
        if (index >= MCI_COUNTER_RECORD && index <= MCI_COUNTER_7_RECORD && StartsWith(text, "HS")) {
            // A high-speed input: its two-character number after the slot's first byte.
            if (rule->lead)
                frame[rule->pos] = rule->lead;
            // "HS01" puts '0' and '1' into the second and third bytes. The first byte holds the
            // rule's lead or, without one, what the frame already had there.
            const CString digits = text.Right(2);
            frame[rule->pos + 1] = digits[0];
            frame[rule->pos + 2] = digits.GetLength() > 1 ? digits[1] : '0';
            continue;
        }
        // For an ordinary source the lead does not last: PutSlot starts at the same byte and
        // overwrites it with the first character of the text.
        if (rule->lead)
            frame[rule->pos] = rule->lead;
        PutSlot(frame, rule->pos, text, rule->style, limit);
    }
}

// ---------------------------------------------------------------- block records

int CDiagramTransfer::BuildBlockRecord(CItemBase* block, BYTE* buffer)
{
    // Builds the record for one block and returns its command index, which also selects the
    // request length. The result is -1 for a type without a block record; the buffer has been
    // partly written by then and carries no checksum, so the caller must test the result before
    // using it.
    char* f = reinterpret_cast<char*>(buffer);
    std::memset(f, '0', kFrameBytes);
    Protocol.WriteHead(buffer);
    f[FRAME_COMMAND] = 'D';
    f[FRAME_COMMAND_2] = 'W';
    // At most four characters are copied; behind a shorter name the '0' of the prefill remains.
    for (int i = 0; i < 4 && i < block->m_strName.GetLength(); ++i)
        f[BLOCK_NAME + i] = block->m_strName[i];

    int index = -1;
    // The case is chosen by the record type, while the edge relay test further down needs the
    // block's own type.
    const int type = RecordTypeOf(block->m_nType);
    switch (type) {
    case BT_AND: case BT_ANDEDGE: case BT_NAND: case BT_NANDEDGE: case BT_OR: case BT_NOR: case BT_XOR:
    case BT_NOT: case BT_RS: case BT_PULSE: case BT_BL: {
        // Kind characters of the logic record.
        static const struct { int type; char kind; } kinds[] = {
            {BT_AND, '1'}, {BT_ANDEDGE, '2'}, {BT_NAND, '3'}, {BT_NANDEDGE, '4'}, {BT_OR, '5'}, {BT_NOR, '6'},
            {BT_XOR, '7'}, {BT_NOT, '9'}, {BT_RS, '8'}, {BT_PULSE, 'A'}, {BT_BL, 'B'}};
        f[BLOCK_GROUP] = '0';
        // The table has to list the same types as the case labels above. A type added to the
        // labels alone would go out with the prefilled '0' as its kind.
        for (const auto& k : kinds)
            if (k.type == type)
                f[BLOCK_KIND] = k.kind;
        // Turns the prefilled zeros of the source slots into spaces, so that an unwired input
        // reads as blank and not as "000".
        Spaces(f, LogicFields::SOURCES, LogicFields::SOURCES_END);
        // Holds the listed inputs of an edge relay at the high level, written as "HHH". This comes
        // before FillSourceSlots, so a source wired to such an input would replace it.
        if (IsEdgeRelay(block->m_nType))
            for (const SlotRule& slot : kLogicSlots)
                for (int pin : kEdgeGateHeldPins)
                    if (slot.pin == pin)
                        PutSlot(f, slot.pos, "High", slot.style, RequestLengths[MCI_LOGIC_RECORD] - 4);
        if (type == BT_BL) {
            index = MCI_BL_RECORD;
            Spaces(f, LogicFields::BL_PIN4_SOURCE, LogicFields::BL_PIN4_SOURCE_END);
            const int v = static_cast<CBL*>(block)->m_nTable;
            // Splits the 16-bit table into four hexadecimal digits, highest first. For 6703: 6703
            // / 4096 = 1, 2607 / 256 = 10, 47 / 16 = 2 and the remainder 15, which gives "1A2F".
            f[LogicFields::BL_TRUTH_TABLE] = Hex(v / 4096);
            f[LogicFields::BL_TRUTH_TABLE + 1] = Hex(v % 4096 / 256);
            f[LogicFields::BL_TRUTH_TABLE + 2] = Hex(v % 256 / 16);
            f[LogicFields::BL_TRUTH_TABLE + 3] = Hex(v % 16);
        } else {
            index = MCI_LOGIC_RECORD;
        }
        break;
    }
    case BT_TIMER: {
        auto* t = static_cast<CTimer*>(block);
        PutBlockHead(f, '1', 'T', t->m_nNumber1);
        Spaces(f, BlockFields::FIRST_SOURCE, BlockFields::FIRST_SOURCE_END);
        f[BlockFields::TWO_DIGIT_MODE] = '0';
        // The time base is kept from 0 and sent from 1, so base 0 goes out as '1'.
        f[TimerFields::TIME_BASE] = Hex(t->m_nTimeBase1 + 1);
        // Mode 6 is a record of its own, with two block numbers, two time bases and two presets.
        // Each preset is converted with the scale of its own time base, since the two may differ.
        if (t->m_nMode == 6) {
            index = MCI_TIMER_6_RECORD;
            f[BLOCK_MODE] = '7';
            PutRightInt(f, TimerFields::TWIN_PRESET_1, TimerFields::TWIN_PRESET_1_END, "%d",
                        Count(t->m_fPreset1, TimeBaseScale(t->m_nTimeBase1)));
            PutX2(f, TimerFields::TWIN_NUMBER_2, t->m_nNumber2);
            f[TimerFields::TWIN_TIME_BASE_2] = Hex(t->m_nTimeBase2 + 1);
            PutRightInt(f, TimerFields::TWIN_PRESET_2, TimerFields::TWIN_PRESET_2_END, "%d",
                        Count(t->m_fPreset2, TimeBaseScale(t->m_nTimeBase2)));
        } else {
            index = MCI_TIMER_RECORD;
            // The record counts modes from 1 and uses '0' for the last one: mode 0 gives '1', mode
            // 5 gives '6' and mode 7 gives '0'. Mode 6 is written as '7' in the branch above,
            // which follows the same rule.
            f[BLOCK_MODE] = Hex(t->m_nMode == 7 ? 0 : t->m_nMode + 1);
            Spaces(f, TimerFields::PIN2_SOURCE, TimerFields::PIN2_SOURCE_END);
            f[TimerFields::PRESET] = '0';
            PutRightInt(f, TimerFields::PRESET, TimerFields::PRESET_END, "%d",
                        Count(t->m_fPreset1, TimeBaseScale(t->m_nTimeBase1)));
        }
        break;
    }
    case BT_COUNTER: {
        auto* c = static_cast<CCounter*>(block);
        PutBlockHead(f, '1', 'C', c->m_nNumber);
        Spaces(f, BlockFields::FIRST_SOURCE, BlockFields::FIRST_SOURCE_END);
        f[BlockFields::TWO_DIGIT_MODE] = '0';
        f[BLOCK_MODE] = Hex(c->m_nMode + 1);
        // Mode 7 has a longer set of fields, a fixed time and two limits instead of one preset,
        // and so its own command index and request length.
        if (c->m_nMode == 7) {
            index = MCI_COUNTER_7_RECORD;
            Spaces(f, CounterFields::SOURCES, CounterFields::COMPARE_SOURCES_END);
            PutRightInt(f, CounterFields::FIXED_TIME, CounterFields::FIXED_TIME_END, "%d", Count(c->m_fFixedTime, 100));
            // The upper limit (input 4) before the lower one (input 5).
            PutRightInt(f, CounterFields::UPPER, CounterFields::UPPER_END, "%d", c->m_nUpper);
            PutRightInt(f, CounterFields::LOWER, CounterFields::LOWER_END, "%d", c->m_nLower);
        } else {
            index = MCI_COUNTER_RECORD;
            Spaces(f, CounterFields::SOURCES, CounterFields::SOURCES_END);
            f[CounterFields::PRESET] = '0';
            // The precision pads the preset to six digits itself: 250 is written as "000250".
            PutRightInt(f, CounterFields::PRESET, CounterFields::PRESET_END, "%.6d", c->m_nPreset);
        }
        break;
    }
    case BT_RTC: {
        auto* r = static_cast<CRTC*>(block);
        index = MCI_CLOCK_RECORD;
        PutBlockHead(f, '1', 'R', r->m_nNumber);
        Spaces(f, BlockFields::FIRST_SOURCE, BlockFields::FIRST_SOURCE_END);
        f[BlockFields::TWO_DIGIT_MODE] = '0';
        // Modes 0 to 3 go out as '1' to '4', and mode 4 as '0'.
        f[BLOCK_MODE] = Hex(r->m_nMode == 4 ? 0 : r->m_nMode + 1);
        PutClockFields<ClockFields>(f, *r);
        break;
    }
    case BT_COMPARE: {
        auto* g = static_cast<CAnalogCompare*>(block);
        index = MCI_COMPARE_RECORD;
        PutBlockHead(f, '1', 'G', g->m_nNumber);
        Spaces(f, BlockFields::FIRST_SOURCE, BlockFields::FIRST_SOURCE_END);
        // Modes 0 to 4 are sent one higher, mode 5 as 0, and modes 6 and 7 unchanged. The eight
        // modes thus map onto the digits 0 to 7 without a clash.
        const int m = g->m_nMode <= 4 ? g->m_nMode + 1 : g->m_nMode == 5 ? 0 : g->m_nMode;
        f[BlockFields::TWO_DIGIT_MODE] = '0';
        f[BLOCK_MODE] = Hex(m);
        f[CompareFields::MODE_PAD] = '0';
        PutRightInt(f, CompareFields::AX, CompareFields::AX_END, "%d", Count(g->m_fAxConst, 100));
        PutRightInt(f, CompareFields::AY, CompareFields::AY_END, "%d", Count(g->m_fAyConst, 100));
        PutRightInt(f, CompareFields::REFERENCE, CompareFields::REFERENCE_END, "%d", Count(g->m_fRefValue, 100));
        break;
    }
    case BT_AS:
    case BT_MD: {
        // Both block types share one record layout and differ in the kind letter. Their classes
        // are separate, so the type decides which cast is valid for the number and for the three
        // values.
        const bool as = block->m_nType == BT_AS;
        const int number = as ? static_cast<CAS*>(block)->m_nNumber : static_cast<CMD*>(block)->m_nNumber;
        const int v[3] = {as ? static_cast<CAS*>(block)->m_nValue1 : static_cast<CMD*>(block)->m_nValue1,
                          as ? static_cast<CAS*>(block)->m_nValue2 : static_cast<CMD*>(block)->m_nValue2,
                          as ? static_cast<CAS*>(block)->m_nValue3 : static_cast<CMD*>(block)->m_nValue3};
        index = MCI_ASMD_RECORD;
        PutBlockHead(f, '2', as ? 'S' : 'D', number);
        Spaces(f, BlockFields::FIRST_SOURCE, BlockFields::FIRST_SOURCE_END);
        for (int k = 0; k < 3; ++k)
            PutRightInt(f, AnalogFields::ASMD_VALUE_1 + AnalogFields::FIELD_STEP * k,
                        AnalogFields::ASMD_VALUE_1_END + AnalogFields::FIELD_STEP * k, "%.5d", v[k]);
        break;
    }
    case BT_PID: {
        auto* p = static_cast<CPID*>(block);
        index = MCI_PID_RECORD;
        PutBlockHead(f, '2', 'I', p->m_nNumber);
        Spaces(f, BlockFields::FIRST_SOURCE, BlockFields::FIRST_SOURCE_END);
        f[AnalogFields::MODE] = char('0' + p->m_nMode);
        const int v[6] = {p->m_nSV, p->m_nPV, p->m_nTs, p->m_nKp, p->m_nTi, p->m_nTd};
        // Start and end bytes of the six fields. The starts are the flag positions of kPidSlots.
        // For a constant the flag byte keeps its '0': in the field 34 to 39 the five digits take
        // 35 to 39. The first two fields are one byte longer, which leaves room for a minus sign
        // behind the flag.
        const int ends[6] = {26, 33, 39, 45, 51, 57};
        const int starts[6] = {20, 27, 34, 40, 46, 52};
        for (int k = 0; k < 6; ++k)
            PutRightInt(f, starts[k], ends[k], "%.5d", v[k]);
        break;
    }
    case BT_MX: {
        auto* x = static_cast<CMX*>(block);
        index = MCI_MX_RECORD;
        PutBlockHead(f, '2', 'X', x->m_nNumber);
        Spaces(f, BlockFields::FIRST_SOURCE, BlockFields::FIRST_SOURCE_END);
        f[AnalogFields::MODE] = char('0' + x->m_nMode);
        Spaces(f, AnalogFields::MX_SOURCES, AnalogFields::MX_SOURCES_END);
        const int v[4] = {x->m_nValue1, x->m_nValue2, x->m_nValue3, x->m_nValue4};
        for (int k = 0; k < 4; ++k)
            PutRightInt(f, AnalogFields::MX_VALUE_1 + AnalogFields::FIELD_STEP * k, AnalogFields::MX_VALUE_1_END + AnalogFields::FIELD_STEP * k,
                        "%.5d", v[k]);
        break;
    }
    case BT_AR: {
        auto* a = static_cast<CAR*>(block);
        index = MCI_AR_RECORD;
        PutBlockHead(f, '2', 'A', a->m_nNumber);
        Spaces(f, BlockFields::FIRST_SOURCE, BlockFields::FIRST_SOURCE_END);
        // This block's mode counts from 1 while the record's counts from 0, so mode 1 is sent as
        // '0'.
        f[AnalogFields::MODE] = char('0' + (a->m_nMode - 1));
        Spaces(f, AnalogFields::MX_SOURCES, AnalogFields::MX_SOURCES_END);
        PutRightInt(f, AnalogFields::AR_LEVEL_1, AnalogFields::AR_LEVEL_1_END, "%.5d", a->m_nLevel1);
        PutRightInt(f, AnalogFields::AR_LEVEL_2, AnalogFields::AR_LEVEL_2_END, "%.5d", a->m_nLevel2);
        PutRightInt(f, AnalogFields::AR_MAX_LEVEL, AnalogFields::AR_MAX_LEVEL_END, "%.5d", a->m_nMaxLevel);
        PutRightInt(f, AnalogFields::AR_START_LEVEL, AnalogFields::AR_START_LEVEL_END, "%.5d", a->m_nStartLevel);
        PutRightInt(f, AnalogFields::AR_RATE, AnalogFields::AR_RATE_END, "%.5d", a->m_nRate);
        // The gain is sent as a whole number whose scale depends on the mode: hundredths in mode
        // 1, tenths in the others. A gain of 1.5 is therefore 150 in mode 1 and 15 elsewhere.
        PutRightInt(f, AnalogFields::AR_GAIN, AnalogFields::AR_GAIN_END, "%.5d", Count(a->m_fGain, a->m_nMode == 1 ? 100 : 10));
        PutRightInt(f, AnalogFields::AR_OFFSET, AnalogFields::AR_OFFSET_END, "%.5d", a->m_nOffset);
        break;
    }
    case BT_DR: {
        auto* d = static_cast<CDR*>(block);
        index = MCI_DR_RECORD;
        PutBlockHead(f, '2', 'R', d->m_nNumber);
        Spaces(f, BlockFields::FIRST_SOURCE, BlockFields::FIRST_SOURCE_END);
        PutRightInt(f, AnalogFields::DR_PRESET, AnalogFields::DR_PRESET_END, "%.5d", d->m_nPreset);
        break;
    }
    case BT_MU: {
        auto* u = static_cast<CMU*>(block);
        index = MCI_MU_RECORD;
        PutBlockHead(f, '3', 'U', u->m_nNumber);
        Spaces(f, BlockFields::FIRST_SOURCE, BlockFields::FIRST_SOURCE_END);
        f[BlockFields::TWO_DIGIT_MODE] = '0';
        f[BLOCK_MODE] = Hex(u->m_nMode);
        PutText(f, MuFields::PAD, "00");
        // Three decimal digits, not hexadecimal: 247 is written as '2', '4', '7'.
        f[MuFields::SLAVE_ID] = Hex(u->m_nSlaveId / 100);
        f[MuFields::SLAVE_ID + 1] = Hex(u->m_nSlaveId % 100 / 10);
        f[MuFields::SLAVE_ID + 2] = Hex(u->m_nSlaveId % 10);
        // Register number 0 means that the address is a constant. The flag is then '1' and the
        // operand is the address itself; otherwise the flag is '0' and the operand is the number
        // of the register.
        f[MuFields::CONSTANT_FLAG] = u->m_nAddressReg == 0 ? '1' : '0';
        PutX4(f, MuFields::FIRST_OPERAND, u->m_nAddressReg == 0 ? u->m_nAddress : u->m_nAddressReg);
        f[MuFields::SECOND_PAD] = '0';
        PutX4(f, MuFields::SECOND_OPERAND, u->m_nDataReg);
        break;
    }
    default:
        return -1;
    }
    // For the mode 7 counter the general counter index is passed, under which SlotRulesFor finds
    // its table. The checksum below still uses the record's own index, because the length differs.
    FillSourceSlots(block, block->m_strName, f, index == MCI_COUNTER_7_RECORD ? MCI_COUNTER_RECORD : index);
    // Has to stay the last step: a byte changed after this would no longer agree with the
    // checksum.
    Protocol.AppendChecksum(buffer, RequestLengths[index]);
    return index;
}

// ---------------------------------------------------------------- coil records

int CDiagramTransfer::BuildCoilRecord(CItemBase* block, BYTE* buffer)
{
    // Follows the same course as BuildBlockRecord for items that have one coil record: common
    // head, fields by type, sources, checksum. It returns the command index, or -1 for another
    // type, with the buffer then left incomplete.
    char* f = reinterpret_cast<char*>(buffer);
    std::memset(f, '0', kFrameBytes);
    Protocol.WriteHead(buffer);
    f[FRAME_COMMAND] = 'O';
    f[FRAME_COMMAND_2] = 'W';
    // Coil names have three characters here, against four in a block record.
    for (int i = 0; i < 3 && i < block->m_strName.GetLength(); ++i)
        f[CoilFields::NAME + i] = block->m_strName[i];
    Spaces(f, CoilFields::SOURCE, CoilFields::SOURCE_PADS_END);

    int index = -1;
    // Kept apart from `index` because a link record takes its slot table from the coil record but
    // its length from its own command.
    int slotIndex = -1;
    switch (block->m_nType) {
    case BT_OUTPUT: case BT_MARKER: case BT_N: case BT_Y:
        index = slotIndex = MCI_COIL_RECORD;
        break;
    case BT_LINK: {
        auto* l = static_cast<CLink*>(block);
        index = MCI_LINK_RECORD;
        slotIndex = MCI_COIL_RECORD;
        f[CoilFields::MODE] = Hex(l->m_nStartMode + 1);
        f[CoilFields::LINK_BITS] = Hex(l->m_nBits);
        static const char kinds[] = "IXQYMN";
        // Kinds 0 to 5 pick their letter from the string, so 0 gives 'I' and 5 gives 'N'. Another
        // value leaves the prefilled '0' in place.
        if (l->m_nKind >= 0 && l->m_nKind <= 5)
            f[CoilFields::LINK_KIND] = kinds[l->m_nKind];
        PutX2(f, CoilFields::LINK_FIRST, l->m_nFirst);
        f[CoilFields::LINK_PAD] = '0';
        PutD2(f, CoilFields::LINK_MEMORY, l->m_nMemStart);
        break;
    }
    case BT_HMI: {
        auto* h = static_cast<CHMI*>(block);
        index = slotIndex = MCI_HMI_RECORD;
        f[CoilFields::MODE] = Hex(h->m_nNoDisplay + 1);
        // Copies a fixed number of cells, without looking for a terminating zero.
        std::memcpy(f + CoilFields::HMI_TEXT, h->m_achText, CHMI::CELLS);
        // Works on the frame after the copy, so the block keeps its text with the value fields. It
        // must come before the checksum, which covers the blanked characters.
        if (CompareFirmware(Link.Firmware(), 3.09) < 0)
            BlankHmiValueFields(f);
        break;
    }
    case BT_PWM: {
        auto* p = static_cast<CPWM*>(block);
        if (p->m_nMode == 1) {
            index = slotIndex = MCI_PWM8_RECORD;
            Spaces(f, CoilFields::SOURCE, CoilFields::PWM8_SOURCES_END);
            // The steps lie one behind the other as pairs: width of step 0, period of step 0,
            // width of step 1 and so on. Both halves have the same size, hence the factor 2 in the
            // start of a pair.
            for (int s = 0; s < 8; ++s) {
                const int width = CoilFields::PWM8_STEPS + 2 * CoilFields::PWM8_STEP_VALUE * s;
                const int period = width + CoilFields::PWM8_STEP_VALUE;
                // The width ends at the byte before the period begins.
                PutStepValue(f, width, period - 1, p->m_nWidthKind[s], p->m_nWidth[s]);
                PutStepValue(f, period, period + CoilFields::PWM8_STEP_VALUE - 1, p->m_nPeriodKind[s], p->m_nPeriod[s]);
            }
        } else {
            // Outside mode 1 a single pair is sent, taken from element 0 of the step arrays.
            index = slotIndex = MCI_PWM_RECORD;
            Spaces(f, CoilFields::SOURCE, CoilFields::PWM_SOURCE_END);
            PutStepValue(f, CoilFields::PWM_WIDTH, CoilFields::PWM_WIDTH_END, p->m_nWidthKind[0], p->m_nWidth[0]);
            PutStepValue(f, CoilFields::PWM_PERIOD, CoilFields::PWM_PERIOD_END, p->m_nPeriodKind[0], p->m_nPeriod[0]);
        }
        f[CoilFields::MODE] = Hex(p->m_nMode);
        f[CoilFields::PWM_DIGIT] = Hex(p->m_nOption);
        if (index == MCI_PWM8_RECORD)
            f[CoilFields::PWM_START_STEP] = Hex(p->m_nReserved + 1); // '0': no start step (-1)
        break;
    }
    case BT_SHIFT: {
        auto* s = static_cast<CShift*>(block);
        index = slotIndex = MCI_SHIFT_RECORD;
        Spaces(f, CoilFields::SOURCE, CoilFields::SHIFT_SOURCES_END);
        f[CoilFields::SHIFT_BITS] = Hex(s->m_nCount);
        static const char coils[] = "QYM";
        // Targets 0, 1 and 2 give 'Q', 'Y' and 'M'; every other value falls to 'N'.
        f[CoilFields::SHIFT_COIL] = s->m_nTarget >= 0 && s->m_nTarget <= 2 ? coils[s->m_nTarget] : 'N';
        PutX2(f, CoilFields::SHIFT_FIRST, s->m_nStart);
        break;
    }
    default:
        return -1;
    }
    FillSourceSlots(block, block->m_strName, f, slotIndex);
    Protocol.AppendChecksum(buffer, RequestLengths[index]);
    return index;
}

// Builds the one kind of analog output record, so unlike the other builders it has no index to
// return. The constant is written first and gives way to a source wired to input 1.
void CDiagramTransfer::BuildAnalogOutputRecord(CItemBase* block, BYTE* buffer)
{
    char* f = reinterpret_cast<char*>(buffer);
    std::memset(f, '0', kFrameBytes);
    Protocol.WriteHead(buffer);
    f[FRAME_COMMAND] = 'P';
    f[FRAME_COMMAND_2] = 'W';
    for (int i = 0; i < 4 && i < block->m_strName.GetLength(); ++i)
        f[AqFields::NAME + i] = block->m_strName[i];
    PutText(f, AqFields::KIND, "01");
    // For a block of another class the value keeps the zeros of the prefill.
    if (auto* aq = dynamic_cast<CAQ*>(block))
        PutRightInt(f, AqFields::VALUE, AqFields::VALUE_END, "%.5d", aq->m_nConstant);
    FillSourceSlots(block, block->m_strName, f, MCI_ANALOG_OUT_RECORD);
    Protocol.AppendChecksum(buffer, RequestLengths[MCI_ANALOG_OUT_RECORD]);
}

// ---------------------------------------------------------------- registers and glyphs

void CDiagramTransfer::BuildRegisterFrame(BYTE* buffer, int first, bool extra)
{
    // Builds one frame for four consecutive registers, starting at `first`. Each value takes a
    // sign byte and five digits.
    char* f = reinterpret_cast<char*>(buffer);
    std::memset(f, '0', kFrameBytes);
    Protocol.WriteHead(buffer);
    PutText(f, FRAME_COMMAND, "HWDR");
    PutX2(f, REGISTERS_FIRST, first);
    PutText(f, REGISTERS_COUNT, "04");
    // With `extra` false and SwmValue(5) at 0 the digits go out as zeros. The sign byte below is
    // not affected by this and still follows the register.
    const bool sendMagnitude = extra || Link.SwmValue(5) != 0;
    for (int k = 0; k < 4; ++k) {
        const int n = first + k;
        // An index outside the tested bounds is sent as 0, so the frame has four values even when
        // `first` lies near the end of the registers.
        const int v = n >= 0 && n <= Model.REGISTERS ? Model.m_anRegister[n] : 0;
        const int pos = REGISTERS_VALUES + REGISTER_VALUE_BYTES * k;
        // The mark for a negative value depends on the frame: '1' with `extra`, '-' without. Zero
        // and positive values have '0' in both.
        f[pos] = v < 0 ? (extra ? '1' : '-') : '0';
        char t[32];
        std::snprintf(t, sizeof t, "%.6d", sendMagnitude ? (v < 0 ? -v : v) : 0);
        // Characters 2 to 6 of the six-digit magnitude.
        const int len = int(std::strlen(t));
        // Takes the last five characters: 1234 is formatted as "001234" and sent as "01234".
        // Digits above the fifth are dropped, so 123456 would go out as "23456".
        for (int i = 0; i < 5; ++i)
            f[pos + 1 + i] = t[len - 5 + i];
    }
    Protocol.AppendChecksum(buffer, RequestLengths[MCI_REGISTER_FRAME]);
}

// Turns a glyph of 16 rows with two bytes each, leftmost point in the highest bit, into 32 column
// bytes written as 64 hexadecimal characters. A column byte covers eight rows with the top row in
// bit 0. The output gets no terminating zero, so it can be written straight into a frame.
void CDiagramTransfer::EncodeUserGlyph(const unsigned char glyph[32], char out[64])
{
    // Hex digit of the character point encoding: '0'-'9', 'A'-'F', and the
    // character 0 for anything else (a nibble never is).
    auto digit = [](int v) -> char { return v >= 0 && v < 10 ? char('0' + v) : v < 16 ? char('A' + v - 10) : 0; };
    for (int p = 0; p < 2; ++p)
        for (int h = 0; h < 2; ++h)
            for (int c = 0; c < 8; ++c) {
                // Collects one column: p selects the upper or lower eight rows, h the left or
                // right byte and c the point counted from the left. A set point in row k of the
                // half sets bit k.
                int byte = 0;
                for (int k = 0; k < 8; ++k)
                    if (glyph[2 * (8 * p + k) + h] & (0x80 >> c))
                        byte |= 1 << k;
                // Order of the output: left half, then right half of the upper rows, then the same
                // for the lower rows. The rightmost point of row 9 has p = 1, h = 1, c = 7 and k =
                // 1; it sets byte 31 to 2, written as "02" in characters 62 and 63.
                const int o = 16 * p + 8 * h + c;
                out[2 * o] = digit(byte >> 4);
                out[2 * o + 1] = digit(byte & 0x0F);
            }
}

// Builds the frame for one user character, counted from 0 by the caller.
void CDiagramTransfer::BuildGlyphFrame(BYTE* buffer, int glyph)
{
    char* f = reinterpret_cast<char*>(buffer);
    std::memset(f, '0', kFrameBytes);
    Protocol.WriteHead(buffer);
    f[FRAME_COMMAND] = 'U';
    f[FRAME_COMMAND_2] = 'W';
    // Character codes start at 5 in the frame, so glyph 0 is sent as "05".
    PutX2(f, GLYPH_CODE, glyph + 5);
    // Without a glyph the points keep the '0' of the prefill, which stands for a character with no
    // point set.
    if (const BYTE* g = Document.TransferUserGlyph(glyph))
        EncodeUserGlyph(g, f + GLYPH_POINTS);
    Protocol.AppendChecksum(buffer, RequestLengths[MCI_WRITE_GLYPHS]);
}
