/*
 * Translates a ladder program to and from the frames of the older relays: rungs, parameter
 * records, text screens, analog requests and glyphs. The builders fill the caller's buffer, close
 * it with the checksum for its request length and return the command index; the record builders
 * return -1 for what the image does not carry. The decoders write replies into a program image
 * whose grids should first be blanked by ClearLegacyGrids. That image is not in the form the
 * builders read: its rungs use three bytes per cell instead of four, and several operand numbers
 * stay as received characters. CompactDefaultRecords and KeepUncarriedBytes bring defaults and
 * untransmitted bytes into line with it.
 */
#include "ladder/transfer/legacyimage.h"

#include "ladder/model/ladconstants.h"
#include "ladder/transfer/imageframe.h"

#include <cstring>

namespace lad {

using namespace imageframe;

namespace {

bool IsDigit(BYTE c) { return c >= '0' && c <= '9'; }
// A zero byte in the grids or screens means empty and has to travel as a blank.
BYTE Ch(BYTE c) { return c ? c : BYTE(' '); }
// The pair 'L' and 'o' marks an operand that is not assigned.
bool NoOperand(BYTE letter, BYTE number) { return letter == 'L' && number == 'o'; }

// The letter a register reference travels with, by the high nibble of its first byte.
char RefLetter(BYTE b)
{
    switch (b >> 4) {
    case 0xA: return 'A';
    case 0xC: return 'C';
    case 0xD: return 'V';
    default: return 'T';
    }
}

// The inverse of RefLetter. Both fall back to the same pair, 'T' and 0xB, so an unknown letter is
// read as a 'T' reference.
BYTE RefNibble(BYTE letter)
{
    switch (letter) {
    case 'A': return 0xA;
    case 'C': return 0xC;
    case 'V': return 0xD;
    default: return 0xB;
    }
}

// A value field: the BCD digits of `bytes` (after a '0' when `lead`), or a
// register reference (letter, '0', hex digit) padded with blanks to the
// field's width.
void PutValue(Out& o, std::initializer_list<BYTE> bytes, bool lead)
{
    // The first byte decides the form, so the list must not be empty. A high nibble of 0 to 9
    // means BCD, a higher one a reference. With `lead`, 0x12 0x34 goes out as "01234" and 0xA3
    // 0x00 as "A03" and two blanks, so both fill five characters.
    const BYTE first = *bytes.begin();
    const int width = int(bytes.size()) * 2 + (lead ? 1 : 0);
    if ((first >> 4) <= 9) {
        if (lead)
            o.C('0');
        for (BYTE b : bytes)
            o.Bcd(b);
        return;
    }
    o.C(RefLetter(first));
    o.C('0');
    o.Hex(first);
    // Starts at 3 because letter, '0' and hex digit are already written.
    for (int i = 3; i < width; ++i)
        o.C(' ');
}

// The reverse: BCD pairs (after the leading '0' when `lead`) into `out`, or a
// reference into the first byte with 0 in the others.
void GetValue(const BYTE* r, int at, bool lead, std::initializer_list<BYTE*> out)
{
    // A digit in the first place means a number; anything else is a reference, whose middle
    // character is skipped. "A03" becomes 0xA3, and the remaining bytes are set to 0 so that
    // nothing of an earlier value stays behind them.
    if (IsDigit(r[at])) {
        int i = at + (lead ? 1 : 0);
        for (BYTE* b : out) {
            *b = Pair(r, i);
            i += 2;
        }
        return;
    }
    bool first = true;
    for (BYTE* b : out) {
        *b = first ? BYTE(RefNibble(r[at]) << 4 | (HexValue(r[at + 2]) & 0x0F)) : 0;
        first = false;
    }
}

// An operand field: letter and two hex digits, or three blanks.
void PutOperand(Out& o, BYTE letter, BYTE number, bool blank)
{
    // The caller decides what counts as blank, because the records differ: a timer also accepts a
    // pair of blanks, and the P record goes by the letter 'L' alone.
    if (blank)
        o.S("   ");
    else {
        o.C(letter);
        o.HexPair(number);
    }
}

// Letter at `at`, the number's last digit (a character) at `at` + 2; the
// no-operand mark when both are blanks.
void GetOperand(const BYTE* r, int at, BYTE* letter, BYTE* number)
{
    // The middle character is not looked at. "I01" is stored as 'I' and the character '1', not the
    // number 1, which is the form the compact image keeps.
    if (r[at] == ' ' && r[at + 2] == ' ') {
        *letter = 'L';
        *number = 'o';
    } else {
        *letter = r[at];
        *number = r[at + 2];
    }
}

// Turns a kind code into the letter that travels; an unknown code goes out as a blank.
char ComparatorKind(BYTE b)
{
    switch (b) {
    case 0xF2: return 'V';
    case 0xF3: return 'A';
    case 0xF4: return 'T';
    case 0xF5: return 'C';
    default: return ' ';
    }
}

// The parameter table of a record kind the image carries.
ParamTable LegacyTable(RecordKind k)
{
    // The kinds after RK_L have no place in this image. They map to PT_COUNT, and the callers give
    // up when no record comes back for it.
    return k <= RK_L ? RecordTable(k) : PT_COUNT;
}

bool BlankOrZero(BYTE c) { return c == ' ' || c == 0; }

// The read requests' command indices (kinds beyond the L blocks are not read).
const int kReadIndex[RK_COUNT] = {IDX_LEGACY_FRT, IDX_LEGACY_FRC, IDX_LEGACY_FRG, IDX_LEGACY_FRR, IDX_LEGACY_FRH,
    IDX_LEGACY_FRP, IDX_LEGACY_FRL};

} // namespace

// ---- Rung groups --------------------------------------------------------------------

int BuildLegacyRungFrame(const CLadderProgram& p, int group, BYTE* f)
{
    // Groups count from 1 and cover four rows each, so group 2 starts at row 4. The frame goes
    // column by column, four cells and then their link digit, with the four coils at the end.
    const int base = 4 * (group - 1);
    Out o(f, "LW");
    o.Dec2(group);
    for (int c = 0; c < 3; ++c) {
        int pattern = 0;
        for (int r = 0; r < 4; ++r) {
            // Of a cell's four bytes the first and third travel as characters; the fourth holds
            // the link and goes into the pattern digit instead.
            const BYTE* cell = p.LadderTextGrid + (base + r) * 16 + 4 * c;
            o.C(Ch(cell[0]));
            o.C(Ch(cell[2]));
            // The top row is the highest bit: links in rows 0 and 2 give 8 + 2 = 10, sent as 'A'.
            if (cell[3] == 13 || cell[3] == 5)
                pattern |= 8 >> r;
        }
        o.Hex(pattern);
    }
    for (int r = 0; r < 4; ++r) {
        const BYTE* coil = p.LadderTextGrid + (base + r) * 16 + 12;
        // A coil code outside the table is sent as it is, with zero turned into a blank.
        o.C(CoilCodeToChar(coil[0], char(Ch(coil[0]))));
        o.C(Ch(coil[1]));
        o.C(Ch(coil[3]));
    }
    return o.Close(IDX_LEGACY_LW);
}

int BuildLegacyRungRequest(int group, BYTE* f)
{
    Out o(f, "LR");
    o.Dec2(group);
    return o.Close(IDX_LEGACY_LR);
}

// The blanks are needed because DecodeLegacyRungReply sets a cell's third byte itself just where
// the cell is filled. They are written after EmptyGrids so that they are what remains.
void ClearLegacyGrids(CLadderProgram& p)
{
    p.EmptyGrids();
    std::memset(p.LadderTextGrid, ' ', LEGACY_COMPACT_BYTES);
}

// Rewrites default records into the form replies arrive in, so that a record left at its default
// looks like one that was read. In the G record, number 10 becomes 'A' and kind 0xF2 becomes 'V'.
// Run it once on fresh defaults, since a second pass would convert the characters again.
void CompactDefaultRecords(CLadderProgram& p)
{
    for (int n = 1; n <= LEGACY_INSTANCES; ++n) {
        BYTE* g = p.Params.Record(PT_G, n);
        for (int i : {4, 5})
            g[i] = BYTE(IntToHexChar(g[i]));
        for (int i : {6, 7})
            g[i] = BYTE(ComparatorKind(g[i]));
        BYTE* l = p.Params.Record(PT_L, n);
        l[3] = BYTE(IntToHexChar(l[3]));
    }
    // A reply brings the first output's mode as a single digit, so the high nibble is dropped here
    // too.
    p.Params.P[2] &= 0x0F;
}

// Copies from the editor's program what a reply cannot supply, so that the image does not differ
// from it in those bytes. Call it after the records are decoded, because the counter's mode is
// taken from the image.
void KeepUncarriedBytes(const CLadderProgram& editor, CLadderProgram& image)
{
    static const struct {
        ParamTable table;
        int first; // bytes from here to 9 do not travel
        bool lowNibble; // nor does the low nibble of byte 1
    } kUncarried[] = {{PT_T, 6, false}, {PT_C, 10, true}, {PT_G, 8, true}, {PT_R, 8, false}, {PT_H, 2, false},
        {PT_L, 5, false}};
    for (const auto& u : kUncarried)
        for (int n = 1; n <= LEGACY_INSTANCES; ++n) {
            const BYTE* mine = editor.Params.Record(u.table, n);
            BYTE* theirs = image.Params.Record(u.table, n);
            // For counters the start of 10 lies past the end of the loop, so no whole bytes are
            // copied and just the nibble below is considered.
            for (int k = u.first; k <= 9; ++k)
                theirs[k] = mine[k];
            // A counter carries its low nibble in modes 7 and 8.
            const bool carried = u.table == PT_C && (theirs[1] >> 4) >= 7;
            // Keeps the received mode and adds the editor's low nibble: 0x30 with 0x35 gives 0x35.
            // A counter in mode 7 or 8 received its high-speed input there and must keep it.
            if (u.lowNibble && !carried)
                theirs[1] = BYTE((theirs[1] & 0xF0) | (mine[1] & 0x0F));
        }
}

// Fields of a rung reply of relays with firmware 2.5 and older: after the
// group number, one field per column (four two-character cells and the
// link-pattern digit), then four three-character coils.
constexpr int LEGACY_RUNG_COLUMNS = 9;       // the first column's field
constexpr int LEGACY_RUNG_COLUMN_BYTES = 9;  // one column's field
constexpr int LEGACY_RUNG_CELL_BYTES = 2;    // one cell within it
constexpr int LEGACY_RUNG_LINKS = 8;         // the link-pattern digit within a column's field
// Follows from the fields before it: 9 + 3 columns of 9 bytes = 36.
constexpr int LEGACY_RUNG_COILS = 36;        // the first coil
constexpr int LEGACY_RUNG_COIL_BYTES = 3;    // one coil

// Writes one group of four rows into the compact grid, where a row holds three cells of three
// bytes and then the coil at byte 9. A group outside the valid range is ignored, as it would place
// the writes outside the grid's rows.
void DecodeLegacyRungReply(CLadderProgram& p, int group, const BYTE* r)
{
    if (group < 1 || group > LEGACY_RUNG_GROUPS)
        return;
    const int first = 4 * LEGACY_COMPACT_ROW * (group - 1);
    for (int c = 0; c < 3; ++c) {
        // For the second column and third row, the column's field starts at 9 + 9 = 18 and the
        // cell is read from 22 and 23.
        const BYTE* col = r + LEGACY_RUNG_COLUMNS + LEGACY_RUNG_COLUMN_BYTES * c;
        for (int row = 0; row < 4; ++row) {
            BYTE* cell = p.LadderTextGrid + first + LEGACY_COMPACT_ROW * row + 3 * c;
            cell[0] = col[LEGACY_RUNG_CELL_BYTES * row];
            cell[1] = col[LEGACY_RUNG_CELL_BYTES * row + 1];
            if (cell[0] != ' ' && cell[1] != ' ')
                cell[2] = '-';
        }
        // Comes after the cells because the position passed is the third byte of those same cells,
        // where the '-' was just placed.
        DecodeLinkDigit(char(col[LEGACY_RUNG_LINKS]), first + 3 * c + 2, LEGACY_COMPACT_ROW, 0, p.LadderTextGrid, p.LadderLinkGrid,
            LAD_GRID_BYTES);
    }
    for (int row = 0; row < 4; ++row) {
        const BYTE* coil = r + LEGACY_RUNG_COILS + LEGACY_RUNG_COIL_BYTES * row;
        BYTE* cell = p.LadderTextGrid + first + LEGACY_COMPACT_ROW * row + 9;
        // Unlike on sending, a character outside the table is not passed through but stored as a
        // blank.
        cell[0] = CharToCoilCode(coil[0], BYTE(' '));
        cell[1] = coil[1];
        cell[2] = coil[2];
    }
}

// ---- Records ------------------------------------------------------------------------

bool LegacyRecordAtDefault(const CLadderProgram& p, RecordKind k, int n)
{
    // Just the text screens need a test of their own. Their record counts as default when the mode
    // byte is a blank and the first 12 characters of each line are blank or zero; the last 4 of
    // the 16 are ignored because they are not sent. A screen number past the end counts as
    // default.
    if (k != RK_H)
        return RecordAtDefault(p, k, n);
    const BYTE* rec = p.Params.Record(PT_H, n);
    if (!rec || n >= LAD_TEXT_SCREENS)
        return true;
    if (rec[REC_MODE] != ' ')
        return false;
    for (int line = 0; line < 4; ++line)
        for (int i = 0; i < 12; ++i)
            if (!BlankOrZero(p.TextScreens[n][16 * line + i]))
                return false;
    return true;
}

// Squeezes a 16-byte screen line into the 12 characters that travel. Embedded value fields come
// first, then rows that begin with a field mark, then plain text. The last case also writes blanks
// over zeros in the caller's line, so the program itself changes.
void LegacyScreenLine(BYTE* line, BYTE out[12])
{
    // The four spare zero bytes let a field that starts at column 12 be examined and cleared up to
    // p + 5 = 17 without leaving the buffer.
    BYTE w[20] = {};
    std::memcpy(w, line, 16);
    auto clear = [&w](int from, int to) {
        for (int i = from; i <= to; ++i)
            w[i] = 0;
    };
    bool field = false;
    for (int p = 0; p <= 12; ++p) {
        if (w[p] != 0xF2)
            continue;
        field = true;
        switch (w[p + 1]) {
        case 'T':
            // A shortened 'T' field takes five columns, p to p + 4. From column 7 it ends at 11,
            // the last one sent; from column 8 it would be cut, so it is blanked whole.
            if (p > 7)
                clear(p, p + 4);
            else {
                // The second byte after the letter replaces the first, because the field has room
                // for one number digit here; '#' fills the places of the value.
                w[p + 2] = w[p + 3];
                w[p + 3] = w[p + 4] = '#';
            }
            break;
        case 'C':
            if (p > 6)
                clear(p, p + 4);
            else {
                w[p + 2] = w[p + 3];
                w[p + 3] = '#';
            }
            break;
        case 'A':
            if (p > 8)
                clear(p, p + 4);
            else {
                w[p + 2] = w[p + 3];
                w[p + 3] = '#';
                // The field has become one byte shorter, so the text behind it moves left to close
                // the gap.
                if (p < 11)
                    for (int k = p + 4; k <= 14; ++k)
                        w[k] = w[k + 1];
            }
            break;
        case 'I':
        case 'Z':
        case 'M':
        case 'X':
            if (p > 8)
                clear(p, p + 3);
            else {
                w[p + 2] = w[p + 3];
                // Moves the rest of the line left over the dropped digit: mark, 'I', '0', '1', 'X'
                // becomes mark, 'I', '1', 'X'.
                for (int k = p + 3; k <= 12; ++k)
                    w[k] = w[k + 1];
            }
            break;
        // These kinds are not sent: the whole field is zeroed, and the zeros go out as blanks.
        case 'N': clear(p, p + 3); break;
        case 'O':
        case 'W': clear(p, p + 5); break;
        default: break;
        }
    }
    if (field) {
        for (int i = 0; i < 12; ++i)
            out[i] = Ch(w[i]);
        return;
    }
    if (line[0] == 0xF0 || line[0] == 0xF1) {
        // A field row: its third byte is not sent.
        for (int i = 0, j = 0; i < 13; ++i)
            if (i != 2)
                out[j++] = Ch(line[i]);
        // Rows with 'O', or with 'W' after 0xF1, lose their field's leading characters as well;
        // the text after them keeps its column.
        const int blanks = line[0] == 0xF0 ? (line[1] == 'O' ? 6 : 0) : (line[1] == 'O' || line[1] == 'W' ? 4 : 0);
        for (int i = 0; i < blanks; ++i)
            out[i] = ' ';
        return;
    }
    for (int i = 0; i < 12; ++i) {
        if (line[i] == 0)
            line[i] = ' ';
        out[i] = line[i];
    }
    // The second byte of a two-byte character in the last column would not arrive.
    if (out[11] == 0xFF || out[11] == 0xFE)
        out[11] = ' ';
}

// Takes the program as non-const because building a text screen may write blanks into its lines.
// For a record it cannot send it returns -1, and the caller must not send the buffer then.
int BuildLegacyRecordFrame(CLadderProgram& p, RecordKind k, int n, BYTE* f)
{
    BYTE* rec = p.Params.Record(LegacyTable(k), n);
    if (!rec)
        return -1;
    switch (k) {
    case RK_T: {
        Out o = RecordFrame(f, k, n);
        const BYTE letter = rec[REC_T_INPUT_LETTER], number = rec[REC_T_INPUT_NUMBER];
        PutOperand(o, letter, number, NoOperand(letter, number) || (letter == ' ' && number == ' '));
        o.Dig(rec[REC_MODE]);
        o.C('0');
        // Mode 0 travels as '8', and the decoder turns it back. A mode byte of 0x12 goes out as
        // '2', '0', '1': the unit first, then the filler and the mode.
        o.C((rec[REC_MODE] >> 4) ? '0' + (rec[REC_MODE] >> 4) : '8');
        PutValue(o, {rec[REC_T_PRESET], rec[REC_T_PRESET + 1]}, true);
        return o.Close(IDX_LEGACY_FWT);
    }
    case RK_C: {
        const int mode = rec[REC_MODE] >> 4;
        Out o = RecordFrame(f, k, n);
        // Mode 8 has a longer frame and its own command index. The high-speed input from the low
        // nibble takes the first operand's place, the reset field is blank, and the time goes
        // ahead of the on and off levels.
        if (mode == 8) {
            o.S("I0");
            o.Dig(rec[REC_MODE]);
            o.S("   ");
            o.C('8');
            PutValue(o, {rec[REC_C8_B], rec[REC_C8_B + 1]}, true);
            PutValue(o, {rec[REC_C8_A], rec[REC_C8_A + 1], rec[REC_C8_A_3]}, false);
            PutValue(o, {rec[REC_C8_C], rec[REC_C8_C + 1], rec[REC_C8_C_3]}, false);
            return o.Close(IDX_FWC8);
        }
        const BYTE l1 = rec[REC_C_INPUT1_LETTER], n1 = rec[REC_C_INPUT1_NUMBER];
        const BYTE l2 = rec[REC_C_INPUT2_LETTER], n2 = rec[REC_C_INPUT2_NUMBER];
        // The first operand field carries the high-speed input, taken from the mode byte instead
        // of the operand bytes.
        if (mode == 7) {
            o.S("I0");
            o.Dig(rec[REC_MODE]);
        } else
            PutOperand(o, l1, n1, NoOperand(l1, n1));
        PutOperand(o, l2, n2, NoOperand(l2, n2));
        o.Dig(mode);
        PutValue(o, {rec[REC_C_PRESET], rec[REC_C_PRESET + 1], rec[REC_C_PRESET_3]}, false);
        return o.Close(IDX_LEGACY_FWC);
    }
    case RK_G: {
        Out o = RecordFrame(f, k, n);
        // Mode 0 is sent as '6' here, and the decoder reads '6' as 0.
        o.C((rec[REC_MODE] >> 4) ? '0' + (rec[REC_MODE] >> 4) : '6');
        for (int in = 0; in < 2; ++in) {
            o.C(ComparatorKind(rec[REC_G_INPUT_KIND + in]));
            o.C('0');
            o.C(IntToHexChar(rec[REC_G_INPUT_NUMBER + in]));
        }
        PutValue(o, {rec[REC_G_REFERENCE], rec[REC_G_REFERENCE + 1]}, false);
        return o.Close(IDX_LEGACY_FWG);
    }
    case RK_R: {
        const int mode = rec[REC_MODE] >> 4;
        Out o = RecordFrame(f, k, n);
        // Here '5' stands for mode 0. Mode 3 sends its six bytes as they are, since they hold
        // dates and not weekdays.
        o.C(mode ? '0' + mode : '5');
        if (mode == 3) {
            for (int i = REC_R_ON_DAY; i <= REC_R_OFF_TIME + 1; ++i)
                o.Bcd(rec[i]);
            return o.Close(IDX_LEGACY_FWR3);
        }
        // The record keeps Sunday as 7 but the frame carries 0; GetClockValues reverses this on
        // reading.
        o.Dig(rec[REC_R_ON_DAY] == 7 ? 0 : rec[REC_R_ON_DAY]);
        o.Dig(rec[REC_R_OFF_DAY] == 7 ? 0 : rec[REC_R_OFF_DAY]);
        for (int i = REC_R_ON_TIME; i <= REC_R_OFF_TIME + 1; ++i)
            o.Bcd(rec[i]);
        return o.Close(IDX_LEGACY_FWT); // the timer frame's lengths
    }
    case RK_H: {
        // Tested before the frame is begun, because the screen number also indexes TextScreens.
        if (n >= LAD_TEXT_SCREENS)
            return -1;
        Out o = RecordFrame(f, k, n);
        o.Dig(rec[REC_MODE] >> 4);
        for (int line = 0; line < 4; ++line) {
            BYTE out[12];
            LegacyScreenLine(p.TextScreens[n] + 16 * line, out);
            for (BYTE b : out)
                o.C(b);
        }
        return o.Close(IDX_LEGACY_FWH);
    }
    case RK_P: {
        // The frame is fixed to output 01, so whatever `n` is, the first output's record is sent.
        const BYTE* first = p.Params.P + 1; // the first output's record
        Out o(f, "FWP01");
        for (int i = REC_P_SELECTORS; i < REC_P_CHANNEL; i += 2)
            PutOperand(o, first[i], first[i + 1], first[i] == 'L');
        o.Dig(first[REC_MODE]);
        for (int g = 0; g < REC_P_SETTING_COUNT; ++g) {
            // Each setting holds two values side by side, and the second travels first. A value is
            // five digits from three bytes: 0x01 0x23 0x45 goes out as "12345". The decoder relies
            // on the same order.
            const BYTE* a = first + REC_P_SETTINGS + REC_P_SETTING_BYTES * g;
            const BYTE* b = a + REC_VALUE_BYTES;
            o.Dig(b[0]);
            o.Bcd(b[1]);
            o.Bcd(b[2]);
            o.Dig(a[0]);
            o.Bcd(a[1]);
            o.Bcd(a[2]);
        }
        return o.Close(IDX_LEGACY_FWP);
    }
    case RK_L: {
        Out o = RecordFrame(f, k, n);
        // The low nibble goes first, so a mode byte of 0x31 travels as "13".
        o.DigLowHigh(rec[REC_MODE]);
        o.C(Ch(rec[REC_L_FIRST_LETTER]));
        o.C('0');
        o.C(IntToHexChar(rec[REC_L_FIRST_NUMBER]));
        o.Bcd(rec[REC_L_FIRST_WORD]);
        return o.Close(IDX_FWL);
    }
    default: return -1;
    }
}

int BuildLegacyRecordRequest(RecordKind k, int n, BYTE* f)
{
    // Must come before the lookup: the entries of kReadIndex past RK_L are not filled in and would
    // yield index 0.
    if (k > RK_L)
        return -1;
    if (k == RK_P)
        return BuildPlainFrame(f, "FRP01", IDX_LEGACY_FRP);
    return BuildInstanceRequest(k, n, kReadIndex, f);
}

// Takes a reply apart at fixed offsets into the image's record and undoes the substitutions of
// BuildLegacyRecordFrame. The text is not checked for being digits, so the caller has to pass a
// complete reply of the right kind. A record that does not exist is skipped.
void DecodeLegacyRecordReply(CLadderProgram& p, RecordKind k, int n, const BYTE* r)
{
    BYTE* rec = p.Params.Record(LegacyTable(k), n);
    if (!rec)
        return;
    switch (k) {
    case RK_T:
        rec[REC_MODE] = BYTE(r[LFR_T_MODE] == '8' ? D(r, LFR_T_BASE) : D(r, LFR_T_MODE) * 16 + D(r, LFR_T_BASE));
        GetValue(r, LFR_T_PRESET, true, {&rec[REC_T_PRESET], &rec[REC_T_PRESET + 1]});
        GetOperand(r, LFR_T_INPUT, &rec[REC_T_INPUT_LETTER], &rec[REC_T_INPUT_NUMBER]);
        break;
    case RK_C: {
        const int m = D(r, LFR_C_MODE);
        rec[REC_MODE] = BYTE(m * 16);
        if (m < 8) {
            // In mode 7, as in mode 8 below, the digit of the high-speed input goes back into the
            // low nibble: mode 7 with input 2 gives 0x72.
            if (m == 7)
                rec[REC_MODE] = BYTE(rec[REC_MODE] + D(r, LFR_C_INPUT_NUMBER));
            GetValue(r, LFR_C_PRESET, false, {&rec[REC_C_PRESET], &rec[REC_C_PRESET + 1], &rec[REC_C_PRESET_3]});
            GetOperand(r, LFR_C_INPUT1, &rec[REC_C_INPUT1_LETTER], &rec[REC_C_INPUT1_NUMBER]);
            GetOperand(r, LFR_C_INPUT2, &rec[REC_C_INPUT2_LETTER], &rec[REC_C_INPUT2_NUMBER]);
        } else if (m == 8) {
            GetValue(r, LFR_C8_B, true, {&rec[REC_C8_B], &rec[REC_C8_B + 1]});
            GetValue(r, LFR_C8_A, false, {&rec[REC_C8_A], &rec[REC_C8_A + 1], &rec[REC_C8_A_3]});
            GetValue(r, LFR_C8_C, false, {&rec[REC_C8_C], &rec[REC_C8_C + 1], &rec[REC_C8_C_3]});
            rec[REC_MODE] = BYTE(rec[REC_MODE] + D(r, LFR_C_INPUT_NUMBER));
        }
        break;
    }
    case RK_G:
        rec[REC_MODE] = BYTE(r[LFR_G_MODE] == '6' ? 0 : D(r, LFR_G_MODE) * 16);
        GetValue(r, LFR_G_REFERENCE, false, {&rec[REC_G_REFERENCE], &rec[REC_G_REFERENCE + 1]});
        for (int in = 0; in < 2; ++in) {
            // Letter and number are kept as received characters, the same form
            // CompactDefaultRecords gives the defaults.
            rec[REC_G_INPUT_KIND + in] = r[LFR_G_INPUT_KIND + LFR_G_INPUT_BYTES * in];
            rec[REC_G_INPUT_NUMBER + in] = r[LFR_G_INPUT_NUMBER + LFR_G_INPUT_BYTES * in];
        }
        break;
    case RK_R:
        // The mode has to be stored first, because GetClockValues reads it from the record to
        // choose between dates and weekdays.
        rec[REC_MODE] = BYTE(r[LFR_R_MODE] == '5' ? 0 : D(r, LFR_R_MODE) * 16);
        GetClockValues(rec, r, LFR_R_FIELDS, LFR_R_FIELDS, LFR_R_FIELDS + 1, LFR_R_FIELDS + 2);
        break;
    case RK_H: {
        if (n >= LAD_TEXT_SCREENS)
            return;
        rec[REC_MODE] = BYTE(D(r, LFR_H_MODE) * 16);
        for (int line = 0; line < 4; ++line)
            for (int i = 0; i < LFR_H_LINE_BYTES; ++i) {
                const int at = LFR_H_TEXT + LFR_H_LINE_BYTES * line + i;
                // A zero becomes a blank unless it follows 0xFF; there it is the second byte of a
                // two-byte character and must stay.
                p.TextScreens[n][16 * line + i] = (r[at] == 0 && r[at - 1] != 0xFF) ? BYTE(' ') : r[at];
            }
        break;
    }
    case RK_P: {
        BYTE* first = p.Params.P + 1; // the first output's record
        first[REC_MODE] = BYTE(D(r, LFR_P_SETTING));
        for (int g = 0; g < REC_P_SETTING_COUNT; ++g) {
            BYTE* a = first + REC_P_SETTINGS + REC_P_SETTING_BYTES * g;
            BYTE* b = a + REC_VALUE_BYTES;
            const int at = LFR_P_STEPS + LFR_P_STEP_BYTES * g;
            b[0] = BYTE(D(r, at));
            b[1] = Pair(r, at + 1);
            b[2] = Pair(r, at + 3);
            a[0] = BYTE(D(r, at + LFR_P_STEP_VALUE));
            a[1] = Pair(r, at + LFR_P_STEP_VALUE + 1);
            a[2] = Pair(r, at + LFR_P_STEP_VALUE + 3);
        }
        for (int i = 0; i < 3; ++i)
            GetOperand(r, LFR_P_SELECTORS + FRR_OPERAND_BYTES * i, &first[REC_P_SELECTORS + 2 * i],
                       &first[REC_P_SELECTORS + 1 + 2 * i]);
        break;
    }
    case RK_L:
        rec[REC_MODE] = BYTE(D(r, FRR_L_COUNT) * 16 + D(r, FRR_L_MODE));
        rec[REC_L_FIRST_LETTER] = r[FRR_L_LETTER];
        rec[REC_L_FIRST_NUMBER] = r[FRR_L_NUMBER];
        rec[REC_L_FIRST_WORD] = Pair(r, FRR_L_WORD);
        break;
    default: break;
    }
}

// ---- Analog channels and glyphs ----------------------------------------------------------

int BuildLegacyAnalogRequest(int channel, BYTE* f)
{
    Out o(f, "AR");
    o.Hex(channel);
    return o.Close(IDX_LEGACY_AR);
}

int BuildLegacyGlyphFrame(const CLadderProgram& p, int glyph, BYTE* f)
{
    // The shared glyph frame is closed again for this image's request length, and the legacy index
    // is returned in place of the one the shared builder would use.
    BuildGlyphFrame(p, glyph, f);
    CModuleProtocol::AppendChecksum(f, RequestLengths[IDX_LEGACY_UW]);
    return IDX_LEGACY_UW;
}

} // namespace lad
