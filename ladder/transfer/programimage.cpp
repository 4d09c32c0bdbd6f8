/*
 * Converts a ladder program to and from the frames exchanged with the relay. The build functions
 * write a command into the caller's buffer `f` and return the result of closing it; the decode
 * functions read a reply at fixed positions and store it in the program's grids, records, text
 * screens, registers or glyphs. Writer and reader of a block share one field layout, so a change
 * to one side needs the same change on the other. The tests for empty or default content look only
 * at the program and build no frame.
 */
#include "ladder/transfer/programimage.h"

#include "ladder/model/ladconstants.h"
#include "ladder/transfer/imageframe.h"
#include "link/framehead.h"
#include "ladder/transfer/operandcodec.h"

#include <cstdio>
#include <cstring>

namespace lad {

using namespace imageframe;

namespace {

// The fifth byte ends the string, because the operand parsers take text and the reply has no
// terminator between its fields.
void Text4At(const BYTE* r, int i, char t[5])
{
    for (int k = 0; k < 4; ++k)
        t[k] = char(r[i + k]);
    t[4] = 0;
}

// A reference of encoding 1 into up to three bytes (null: not kept).
void RefInto(const BYTE* r, int i, BYTE* x, BYTE* y, BYTE* z)
{
    char t[5];
    Text4At(r, i, t);
    const int code = OperandToRefCode(t);
    // The code is split high byte first: 0xA10203 gives A1, 02 and 03. Bits above the lowest 24
    // are dropped.
    const BYTE b[3] = {BYTE(code >> 16), BYTE(code >> 8), BYTE(code)};
    if (x) *x = b[0];
    if (y) *y = b[1];
    if (z) *z = b[2];
}

// The byte at `i` is a flag: '1' announces an operand of four characters, otherwise two digit
// pairs follow. A number fills only `x` and `y`, so `z` keeps whatever it held before.
void GetV4(const BYTE* r, int i, BYTE* x, BYTE* y, BYTE* z)
{
    if (r[i] == '1')
        RefInto(r, i + 1, x, y, z);
    else {
        *x = Pair(r, i + 1);
        *y = Pair(r, i + 3);
    }
}

// As GetV4, but a number has three digit pairs and so overwrites all three bytes.
void GetV6(const BYTE* r, int i, BYTE* x, BYTE* y, BYTE* z)
{
    if (r[i] == '1')
        RefInto(r, i + 1, x, y, z);
    else {
        *x = Pair(r, i + 1);
        *y = Pair(r, i + 3);
        *z = Pair(r, i + 5);
    }
}

// Stores an operand as a 16-bit code, high byte first. The third byte carries the sign of the
// code: 0xFF when it is negative, 0 otherwise.
void KindInto(const BYTE* r, int i, BYTE* v)
{
    char t[5];
    Text4At(r, i, t);
    const int code = OperandToKindCode12(t);
    v[0] = BYTE(code >> 8);
    v[1] = BYTE(code);
    v[2] = code < 0 ? 0xFF : 0;
}

void GetW7(const BYTE* r, int i, BYTE* v)
{
    if (r[i] == '1')
        KindInto(r, i + 1, v);
    else {
        // The sign and the leading digit share one byte: '-' followed by 3 is stored as 0x13, any
        // other sign character followed by 3 as 0x03. With the flag, the sign, one digit and two
        // pairs the field takes seven characters.
        v[0] = BYTE(D(r, i + 2) + (r[i + 1] == '-' ? 0x10 : 0));
        v[1] = Pair(r, i + 3);
        v[2] = Pair(r, i + 5);
    }
}

// The unsigned form of GetW7: without the sign character, the digits start one place earlier and
// the field takes six characters.
void GetW6(const BYTE* r, int i, BYTE* v)
{
    if (r[i] == '1')
        KindInto(r, i + 1, v);
    else {
        v[0] = BYTE(D(r, i + 1));
        v[1] = Pair(r, i + 2);
        v[2] = Pair(r, i + 4);
    }
}

// Two blanks mean that no operand is set. They are stored as the pair 'L', 'o', which
// RecordAtDefault expects for an unused operand, so a blank field compares as default.
void GetOp3(const BYTE* r, int i, BYTE* letter, BYTE* number)
{
    if (r[i] == ' ' && r[i + 1] == ' ') {
        *letter = 'L';
        *number = 'o';
    } else {
        *letter = r[i];
        *number = HexPairAt(r, i + 1);
    }
}

// Any letter other than M or N clears both bytes, so a marker left from an earlier read does not
// survive.
void GetMarker(const BYTE* r, int i, BYTE* kind, BYTE* number)
{
    if (r[i] == 'M' || r[i] == 'N') {
        *kind = r[i] == 'M' ? 1 : 2;
        *number = HexPairAt(r, i + 1);
    } else {
        *kind = 0;
        *number = 0;
    }
}

// The two values of a cell's fourth byte that BuildRungFrame sends as a vertical link.
bool LinkCode(BYTE c) { return c == 5 || c == 13; }

// Compares from rec[1] on; rec[0] is not looked at. A negative entry lets its byte pass, and bytes
// beyond the end of the list are not checked.
bool Same(const BYTE* rec, std::initializer_list<int> bytes)
{
    int k = 1;
    for (int b : bytes) {
        if (b >= 0 && rec[k] != BYTE(b))
            return false;
        ++k;
    }
    return true;
}

} // namespace

// For commands whose whole content is fixed text; `index` must be the one that belongs to that
// command, since Close receives it unchanged.
int BuildPlainFrame(BYTE* f, const char* lettersAndPayload, int index)
{
    Out o(f, lettersAndPayload);
    return o.Close(index);
}

// ---- Rung groups ------------------------------------------------------------------

int RungGroupCount(const CLadderProgram& p) { return p.RowLayout == 1 ? 50 : 75; }

// Groups count from 1 and span four rows, so group 3 covers rows 8 to 11. Blank and NUL both count
// as empty, as a cleared grid holds NULs and a decoded one holds blanks. The coil cells are
// included, the link grid is not.
bool RungGroupEmpty(const CLadderProgram& p, int group)
{
    const int s = p.CharsPerRow;
    const BYTE* g = p.LadderTextGrid + 4 * (group - 1) * s;
    for (int i = 0; i < 4 * s; ++i)
        if (g[i] != ' ' && g[i] != 0)
            return false;
    return true;
}

// Sends the group column by column, each column being four cells of three characters and one link
// digit, then the four coils. Row layout 1 has five contact columns, any other has three.
int BuildRungFrame(const CLadderProgram& p, int group, BYTE* f)
{
    const bool six = p.RowLayout == 1;
    const int s = p.CharsPerRow, cols = six ? 5 : 3, base = 4 * (group - 1);
    Out o(f, six ? "lW" : "LW");
    o.Dec2(group);
    for (int c = 0; c < cols; ++c) {
        int pattern = 0;
        for (int r = 0; r < 4; ++r) {
            const BYTE* cell = p.LadderTextGrid + (base + r) * s + 4 * c;
            o.C(cell[0]);
            o.C(cell[1]);
            o.C(cell[2]);
            // The top row is the highest bit: links in rows 0 and 2 give 8 + 2 = 10, sent as one
            // hexadecimal digit.
            if (LinkCode(cell[3]))
                pattern |= 8 >> r;
        }
        o.Hex(pattern);
    }
    for (int r = 0; r < 4; ++r) {
        // The coil follows the last contact column, at byte 12 of the row with three columns and
        // byte 20 with five. Unlike a contact cell, all four of its bytes are sent.
        const BYTE* coil = p.LadderTextGrid + (base + r) * s + 4 * cols;
        // A PI block's coil ("PI") travels as its letter.
        o.C(coil[0] == 'P' && coil[1] == 'I' ? 'P' : CoilCodeToChar(coil[0], char(coil[0])));
        o.C(coil[1]);
        o.C(coil[2]);
        o.C(coil[3]);
    }
    return o.Close(six ? IDX_LW6 : IDX_LW);
}

// The case of the first letter tells the relay which row layout is meant, and the index for
// closing the frame changes with it. Both must agree with BuildRungFrame.
int BuildRungRequest(const CLadderProgram& p, int group, BYTE* f)
{
    const bool six = p.RowLayout == 1;
    Out o(f, six ? "lR" : "LR");
    o.Dec2(group);
    return o.Close(six ? IDX_LR6 : IDX_LR);
}

// Both grids are cleared together because a rung reply is decoded into both. DecodeRungReply
// itself sets the dash after a full cell but does not remove an old one, so a full read should
// start from cleared grids.
void ClearRungGrids(CLadderProgram& p)
{
    std::memset(p.LadderTextGrid, 0, sizeof p.LadderTextGrid);
    std::memset(p.LadderLinkGrid, 0, sizeof p.LadderLinkGrid);
}

// Fields of a rung reply ("LR", "lR"): after the group number, one field per
// column (four three-character cells and the link-pattern digit), then four
// four-character coils.
constexpr int RUNG_COLUMNS = 9;       // the first column's field
// Four cells of three bytes and the link digit: 4 * 3 + 1 = 13, which puts the digit at offset 12.
// The coils therefore start at 9 + 3 * 13 = 48 with three columns and at 9 + 5 * 13 = 74 with
// five.
constexpr int RUNG_COLUMN_BYTES = 13; // one column's field
constexpr int RUNG_CELL_BYTES = 3;    // one cell within it
constexpr int RUNG_LINKS = 12;        // the link-pattern digit within a column's field
constexpr int RUNG_COIL_BYTES = 4;    // one coil

void DecodeRungReply(CLadderProgram& p, int group, const BYTE* r)
{
    const bool six = p.RowLayout == 1;
    const int s = p.CharsPerRow, cols = six ? 5 : 3, base = 4 * (group - 1);
    // The last byte of the group's fourth row must still lie within the grid. The test comes
    // before the first write, so a group out of range leaves the program unchanged.
    if (group < 1 || (base + 3) * s + s > LAD_GRID_BYTES)
        return;
    for (int c = 0; c < cols; ++c) {
        const BYTE* col = r + RUNG_COLUMNS + RUNG_COLUMN_BYTES * c;
        for (int k = 0; k < 4; ++k) {
            BYTE* cell = p.LadderTextGrid + (base + k) * s + 4 * c;
            cell[0] = col[RUNG_CELL_BYTES * k];
            cell[1] = col[RUNG_CELL_BYTES * k + 1];
            cell[2] = col[RUNG_CELL_BYTES * k + 2];
            // The reply has no fourth character for a contact cell. It is rebuilt here: a cell
            // with no blank among its three characters gets the dash that joins it to the next
            // one.
            if (cell[0] != ' ' && cell[1] != ' ' && cell[2] != ' ')
                cell[3] = '-';
        }
        // The position passed is the third character of the column's top cell, with the row length
        // as the step down. This runs after the loop, so the column's text and dashes are already
        // in place when its links are applied.
        DecodeLinkDigit(char(col[RUNG_LINKS]), base * s + 4 * c + 2, s, 1, p.LadderTextGrid, p.LadderLinkGrid, LAD_GRID_BYTES);
    }
    const BYTE* coils = r + RUNG_COLUMNS + RUNG_COLUMN_BYTES * cols;
    for (int k = 0; k < 4; ++k) {
        BYTE* coil = p.LadderTextGrid + (base + k) * s + 4 * cols;
        // Only the first character is translated into a coil code; the other three are stored as
        // received, the reverse of BuildRungFrame.
        coil[0] = CharToCoilCode(coils[RUNG_COIL_BYTES * k], coils[RUNG_COIL_BYTES * k]);
        coil[1] = coils[RUNG_COIL_BYTES * k + 1];
        coil[2] = coils[RUNG_COIL_BYTES * k + 2];
        coil[3] = coils[RUNG_COIL_BYTES * k + 3];
    }
}

// ---- Records by instance ------------------------------------------------------------

int RecordInstances(RecordKind k)
{
    switch (k) {
    case RK_P: return 2;
    case RK_L: return 8;
    case RK_S: return 1;
    case RK_MU: case RK_PI: case RK_MX: case RK_AR: return 15;
    // This covers T, C, G, R, H, AS and MD. A new kind needs its own case if it has another number
    // of instances.
    default: return 31;
    }
}

// An instance without a record counts as default, whereas BuildRecordFrame reports -1 for it.
bool RecordAtDefault(const CLadderProgram& p, RecordKind k, int n)
{
    const BYTE* rec = p.Params.Record(RecordTable(k), n);
    if (!rec)
        return true;
    // Short names for the pair that marks an unused operand, the same one GetOp3 stores for a
    // blank field.
    constexpr int L = 'L', o = 'o';
    switch (k) {
    case RK_T: return Same(rec, {0x11, 0, 0, L, o});
    case RK_C: return Same(rec, {0x10, 0, 0, L, o, L, o, 0, 0});
    case RK_G: return Same(rec, {0x12, 0, 0, 1, 2, 0xF3, 0xF3});
    case RK_R: return Same(rec, {0x10, 7, 7, 0, 0, 0, 0});
    case RK_H: {
        // The blank is also a mode: ' ' is 0x20, which BuildRecordFrame sends as digit 2 and the
        // decoder restores as 2 * 16. An unused text block is therefore mode 2 with a screen of
        // blanks or NULs.
        if (rec[REC_MODE] != ' ')
            return false;
        for (int i = 0; i < LAD_TEXT_SCREEN_SAVED; ++i)
            if (p.TextScreens[n][i] != ' ' && p.TextScreens[n][i] != 0)
                return false;
        return true;
    }
    case RK_P: {
        if (rec[REC_MODE] != 0x11)
            return false;
        for (int s = 0; s < REC_P_SETTING_COUNT; ++s) {
            const BYTE* v = rec + REC_P_SETTINGS + REC_P_SETTING_BYTES * s;
            // A setting is two values of three bytes. By default the first holds 0, 0, 1 and the
            // second is all zero.
            if (!(v[0] == 0 && v[1] == 0 && v[2] == 1 && v[3] == 0 && v[4] == 0 && v[5] == 0))
                return false;
        }
        // The selectors are letter and number pairs that end where the channel byte begins. The
        // channel itself is not compared.
        for (int i = REC_P_SELECTORS; i < REC_P_CHANNEL; i += 2)
            if (rec[i] != 'L' || rec[i + 1] != 'o')
                return false;
        return true;
    }
    case RK_L: return Same(rec, {0x11, 'I', 1, 1});
    case RK_MU: return Same(rec, {0x10, 0, 0, 1, 0x80, 1, 0, 0, 1});
    case RK_S: return Same(rec, {1, 'Q', 1, L});
    case RK_AS: return Same(rec, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    case RK_MD: return Same(rec, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0});
    case RK_PI: return Same(rec, {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0});
    case RK_MX: return Same(rec, {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L, o, L, o});
    case RK_AR:
        return Same(rec, {0x10, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0x10, 0, 1, 0, 0, 0, 0, L, o, L, o, 0});
    default: return true;
    }
}

// Writes the frame for instance `n` of kind `k` and returns -1, with the buffer untouched, if
// there is no such record or kind. The program is not const because the text block case also
// tidies the stored screen.
int BuildRecordFrame(CLadderProgram& p, RecordKind k, int n, float firmware, BYTE* f)
{
    BYTE* rec = p.Params.Record(RecordTable(k), n);
    if (!rec)
        return -1;
    switch (k) {
    case RK_T: {
        Out o = RecordFrame(f, k, n);
        o.C('0');
        // One byte holds two settings: 0x21 is mode 2 with time base 1, sent as two digits. The
        // decoder puts them together again as 2 * 16 + 1.
        o.Dig(rec[REC_MODE] >> 4);
        o.Dig(rec[REC_MODE]);
        const BYTE letter = rec[REC_T_INPUT_LETTER], number = rec[REC_T_INPUT_NUMBER];
        o.Op3(letter, number, letter == ' ' && number == ' ');
        o.V4(rec[REC_T_PRESET], rec[REC_T_PRESET + 1], rec[REC_T_PRESET_3]);
        o.S("00000");
        return o.Close(IDX_FWT);
    }
    case RK_C: {
        const int mode = rec[REC_MODE] >> 4;
        Out o = RecordFrame(f, k, n);
        o.C('0');
        // Mode 8 has a layout of its own, one four-digit value and two six-digit ones, and so it
        // closes with a different index.
        if (mode == 8) {
            o.C('8');
            o.S("I0");
            o.Dig(rec[REC_MODE]);
            // The record has no room for the third byte of this value, which is kept apart in
            // CounterExtra. Copying or resetting a counter must include it.
            o.V4(rec[REC_C8_B], rec[REC_C8_B + 1], p.Params.CounterExtra(n));
            o.V6(rec[REC_C8_A], rec[REC_C8_A + 1], rec[REC_C8_A_3]);
            o.V6(rec[REC_C8_C], rec[REC_C8_C + 1], rec[REC_C8_C_3]);
            return o.Close(IDX_FWC8);
        }
        o.Dig(mode);
        if (mode == 7) {
            o.S("I0");
            o.Dig(rec[REC_MODE]);
        } else
            o.Op3(rec[REC_C_INPUT1_LETTER], rec[REC_C_INPUT1_NUMBER], false);
        const BYTE second = rec[REC_C_INPUT2_LETTER];
        o.Op3(second, rec[REC_C_INPUT2_NUMBER], second == 0 || second == ' ');
        o.V6(rec[REC_C_PRESET], rec[REC_C_PRESET + 1], rec[REC_C_PRESET_3]);
        return o.Close(IDX_FWC);
    }
    case RK_G: {
        Out o = RecordFrame(f, k, n);
        o.C('0');
        o.Dig(rec[REC_MODE] >> 4);
        o.Hex(rec[REC_MODE]);
        for (int in = 0; in < 2; ++in) {
            const BYTE kind = rec[REC_G_INPUT_KIND + in], number = rec[REC_G_INPUT_NUMBER + in];
            // A pair of packed decimal digits is at most 0x99, so 0xA0 and above can only mark an
            // operand. The P block relies on the same limit.
            if (kind >= 0xA0) {
                o.C('1');
                // The kind is stored 0x10 lower than its code, wrapping within a byte. A stored
                // 0xF3 becomes 0x103, and the mask leaves 0x03.
                o.Text4(KindCodeToOperandText((kind + 16) & 0xFF, number));
            } else {
                o.C('0');
                o.Bcd(kind);
                o.Bcd(number);
            }
        }
        o.V4(rec[REC_G_REFERENCE], rec[REC_G_REFERENCE + 1], rec[REC_G_REFERENCE_3]);
        return o.Close(IDX_FWG);
    }
    case RK_R: {
        const int mode = rec[REC_MODE] >> 4;
        // Day 7 in the record travels as 0; the other days keep their number.
        auto weekday = [](BYTE b) { return b == 7 ? 0 : b; };
        Out o = RecordFrame(f, k, n);
        o.C('0');
        o.Dig(mode);
        // The day fields take four characters in every mode, so the times always start at the same
        // place. Mode 3 fills them with two decimal pairs, mode 4 with a single weekday, the rest
        // with two weekdays.
        if (mode == 3) {
            o.Bcd(rec[REC_R_ON_DAY]);
            o.Bcd(rec[REC_R_OFF_DAY]);
        } else if (mode == 4) {
            o.S("000");
            o.Dig(weekday(rec[REC_R_OFF_DAY]));
        } else {
            o.C('0');
            o.Dig(weekday(rec[REC_R_ON_DAY]));
            o.C('0');
            o.Dig(weekday(rec[REC_R_OFF_DAY]));
        }
        o.Bcd(rec[REC_R_ON_TIME]);
        o.Bcd(rec[REC_R_ON_TIME + 1]);
        // Mode 4 does not send the first byte of the off time; the zeros hold its place.
        if (mode == 4)
            o.S("00");
        else
            o.Bcd(rec[REC_R_OFF_TIME]);
        o.Bcd(rec[REC_R_OFF_TIME + 1]);
        return o.Close(IDX_FWR);
    }
    case RK_H: {
        BYTE* screen = p.TextScreens[n];
        // NUL bytes become blanks, in the stored screen too, except the
        // second byte of a two-byte character.
        for (int i = 1; i < LAD_TEXT_SCREEN_SAVED; ++i)
            if (screen[i] == 0 && screen[i - 1] != 0xFF)
                screen[i] = ' ';
        BYTE text[LAD_TEXT_SCREEN_SAVED];
        // The fields are blanked in this copy only, so the stored screen keeps them for a relay
        // that knows them. The limit of 3.095 lies halfway between 3.09 and 3.10, out of reach of
        // float rounding. Each field is six characters long, counted from its lead byte, and is
        // cut off at the end of the screen.
        std::memcpy(text, screen, sizeof text);
        // Relays up to 3.09 know no W and O fields: they travel as blanks.
        if (firmware < 3.095f)
            for (int i = 0; i < LAD_TEXT_SCREEN_SAVED - 1; ++i)
                if ((text[i] == 0xF0 || text[i] == 0xF1 || text[i] == 0xF2) && (text[i + 1] == 'W' || text[i + 1] == 'O'))
                    for (int j = i; j < i + 6 && j < LAD_TEXT_SCREEN_SAVED; ++j)
                        text[j] = ' ';
        Out o = RecordFrame(f, k, n);
        o.Dig(rec[REC_MODE] >> 4);
        for (BYTE b : text)
            o.C(b);
        return o.Close(IDX_FWH);
    }
    case RK_P: {
        Out o = RecordFrame(f, k, n);
        // Every mode but 1 uses the short frame with the fixed digit 2 and sends only the two
        // values of the first setting, without selectors.
        if ((rec[REC_MODE] >> 4) != 1) {
            const BYTE* a = rec + REC_P_SETTINGS;
            const BYTE* b = a + REC_VALUE_BYTES;
            o.C('2');
            o.Dig(n);
            if (a[0] >= 0xA0) {
                o.C('1');
                o.Text4(RefCodeToOperandText(a[0], a[1], a[2]));
            } else {
                o.C('0');
                o.Bcd(a[1]);
                o.Bcd(a[2]);
            }
            if (b[0] >= 0xA0) {
                o.C('1');
                o.Text4(RefCodeToOperandText(b[0], b[1], b[2]));
                // The padding makes an operand as long as a number: flag, four characters and
                // blank against flag, one digit and two pairs, six characters either way.
                o.C(' ');
            } else {
                o.C('0');
                o.Dig(b[0]);
                o.Bcd(b[1]);
                o.Bcd(b[2]);
            }
            return o.Close(IDX_FWP);
        }
        o.Dig(rec[REC_MODE] >> 4);
        o.Dig(n);
        o.Dig(rec[REC_MODE]);
        for (int i = REC_P_SELECTORS; i < REC_P_CHANNEL; i += 2)
            o.Op3(rec[i], rec[i + 1], false);
        auto step = [&](const BYTE* v) {
            if (v[0] >= 0xA0) {
                o.C('1');
                o.Text4(RefCodeToOperandText(v[0], v[1], v[2]));
                // Pads the operand to the six characters of a number, so that every step has the
                // same length and the decoder can find it by multiplication.
                o.C('0');
            } else {
                o.C('0');
                o.Dig(v[0]);
                o.Bcd(v[1]);
                o.Bcd(v[2]);
            }
        };
        for (int s = 0; s < REC_P_SETTING_COUNT; ++s) {
            const BYTE* setting = rec + REC_P_SETTINGS + REC_P_SETTING_BYTES * s;
            // The second value of a setting is sent before the first. DecodeRecordReply swaps them
            // back, so the two must change together.
            step(setting + REC_VALUE_BYTES);
            step(setting);
        }
        return o.Close(IDX_FWP1);
    }
    case RK_L: {
        Out o = RecordFrame(f, k, n);
        o.DigLowHigh(rec[REC_MODE]);
        o.C(rec[REC_L_FIRST_LETTER]);
        o.HexPair(rec[REC_L_FIRST_NUMBER]);
        o.HexPair(rec[REC_L_FIRST_WORD]);
        return o.Close(IDX_FWL);
    }
    case RK_MU: {
        Out o = RecordFrame(f, k, n);
        o.C('0');
        o.Hex(rec[REC_MODE] >> 4);
        o.S("00");
        o.Hex(rec[REC_MU_SLAVE_HUNDREDS]);
        o.HexPair(rec[REC_MU_SLAVE]);
        const BYTE* value = rec + REC_MU_VALUE;
        // A first byte up to 15 marks a constant. Its decimal digits are turned into a number and
        // sent in hexadecimal: 0x01, 0x23, 0x45 is 12345 and goes out as "3039". The mask limits
        // the text to four digits.
        if (value[0] <= 15) {
            const int v = (value[0] & 0x0F) * 10000 + BcdToInt(value[1]) * 100 + BcdToInt(value[2]);
            char t[8];
            std::snprintf(t, sizeof t, "%04X", v & 0xFFFF);
            o.C('1');
            o.S(t);
        } else {
            // A register instead of a constant: flag 0, two zeros and the register number, five
            // characters like the flag and four digits above.
            o.S("000");
            o.HexPair(value[1]);
        }
        o.S("000");
        o.HexPair(rec[REC_MU_REGISTER]);
        return o.Close(IDX_GWMU);
    }
    case RK_S: {
        // This kind has a single instance, so its number is fixed text.
        Out o(f, "FWS");
        o.S("01");
        o.Op3(rec[REC_S_INPUT_LETTER], rec[REC_S_INPUT_NUMBER], false);
        o.Dig(rec[REC_S_BITS]);
        o.C(rec[REC_S_FIRST_LETTER]);
        o.HexPair(rec[REC_S_FIRST_NUMBER]);
        return o.Close(IDX_FWS);
    }
    // Both kinds share layout and closing index; only the kind passed to RecordFrame tells them
    // apart.
    case RK_AS:
    case RK_MD: {
        Out o = RecordFrame(f, k, n);
        for (int i = 0; i < 3; ++i)
            o.W7(rec + REC_ASMD_VALUES + REC_VALUE_BYTES * i);
        o.Marker(rec[REC_ASMD_ERROR_KIND], rec[REC_ASMD_ERROR_NUMBER]);
        return o.Close(IDX_GWASMD);
    }
    case RK_PI: {
        Out o = RecordFrame(f, k, n);
        o.Dig(rec[REC_MODE]);
        // The first two values are in the signed form of seven characters, the other four in the
        // unsigned form of six. The decoder splits them at the same place.
        for (int i = 0; i < 6; ++i) {
            BYTE* value = rec + REC_PI_VALUES + REC_VALUE_BYTES * i;
            if (i < 2)
                o.W7(value);
            else
                o.W6(value, ' ');
        }
        o.Marker(rec[REC_PI_ERROR_KIND], rec[REC_PI_ERROR_NUMBER]);
        return o.Close(IDX_GWPI);
    }
    case RK_MX: {
        Out o = RecordFrame(f, k, n);
        o.Dig(rec[REC_MODE]);
        o.Op3(rec[REC_MX_SELECTOR1_LETTER], rec[REC_MX_SELECTOR1_NUMBER], false);
        o.Op3(rec[REC_MX_SELECTOR2_LETTER], rec[REC_MX_SELECTOR2_NUMBER], false);
        for (int i = 0; i < 4; ++i)
            o.W7(rec + REC_MX_VALUES + REC_VALUE_BYTES * i);
        return o.Close(IDX_GWMX);
    }
    case RK_AR: {
        Out o = RecordFrame(f, k, n);
        // The mode travels one lower than it is stored: 0x10 is sent as '0' and 0x20 as '1'. The
        // decoder adds the one back.
        o.C('0' + (rec[REC_MODE] >> 4) - 1);
        o.Op3(rec[REC_AR_INPUT1_LETTER], rec[REC_AR_INPUT1_NUMBER], false);
        o.Op3(rec[REC_AR_INPUT2_LETTER], rec[REC_AR_INPUT2_NUMBER], false);
        // Three values of seven digits, three of six, then one of seven.
        for (int i = 0; i < 7; ++i) {
            BYTE* value = rec + REC_AR_VALUES + REC_VALUE_BYTES * i;
            if (i >= 3 && i < 6)
                o.W6(value, '0');
            else
                o.W7(value);
        }
        o.Marker(rec[REC_AR_ERROR_KIND], rec[REC_AR_ERROR_NUMBER]);
        return o.Close(IDX_GWAR);
    }
    default: return -1;
    }
}

int BuildRecordRequest(RecordKind k, int n, BYTE* f)
{
    // The entries follow the order of RecordKind, with AS and MD sharing one. A new kind needs its
    // entry at the matching position; a missing one at the end would silently be 0.
    static const int index[RK_COUNT] = {IDX_FRT, IDX_FRC, IDX_FRG, IDX_FRR, IDX_FRH, IDX_FRP, IDX_FRL, IDX_GRMU,
        IDX_FRS, IDX_GRASMD, IDX_GRASMD, IDX_GRPI, IDX_GRMX, IDX_GRAR};
    return BuildInstanceRequest(k, n, index, f);
}

// Overwrites only the fields that the reply carries. Other bytes, such as the third byte of a
// four-digit number, keep their old content, so a record to be compared should start from its
// defaults.
void DecodeRecordReply(CLadderProgram& p, RecordKind k, int n, const BYTE* r)
{
    BYTE* rec = p.Params.Record(RecordTable(k), n);
    if (!rec)
        return;
    switch (k) {
    case RK_T:
        rec[REC_MODE] = BYTE(D(r, FRR_MODE) * 16 + D(r, FRR_T_BASE));
        GetV4(r, FRR_T_PRESET, &rec[REC_T_PRESET], &rec[REC_T_PRESET + 1], &rec[REC_T_PRESET_3]);
        GetOp3(r, FRR_T_INPUT, &rec[REC_T_INPUT_LETTER], &rec[REC_T_INPUT_NUMBER]);
        break;
    case RK_C: {
        rec[REC_MODE] = BYTE(D(r, FRR_MODE) * 16);
        const int mode = D(r, FRR_MODE);
        if (mode == 8) {
            GetV4(r, FRR_C8_B, &rec[REC_C8_B], &rec[REC_C8_B + 1], &p.Params.CounterExtra(n));
            GetV6(r, FRR_C8_A, &rec[REC_C8_A], &rec[REC_C8_A + 1], &rec[REC_C8_A_3]);
            GetV6(r, FRR_C8_C, &rec[REC_C8_C], &rec[REC_C8_C + 1], &rec[REC_C8_C_3]);
            // Adds the input number to the low half, so mode 8 with input 3 becomes 0x83. Mode 7
            // does the same below.
            rec[REC_MODE] = BYTE(rec[REC_MODE] + D(r, FRR_C_INPUT_NUMBER));
        } else if (mode < 8) {
            if (mode == 7)
                rec[REC_MODE] = BYTE(rec[REC_MODE] + D(r, FRR_C_INPUT_NUMBER));
            GetV6(r, FRR_C_PRESET, &rec[REC_C_PRESET], &rec[REC_C_PRESET + 1], &rec[REC_C_PRESET_3]);
            GetOp3(r, FRR_C_INPUT1, &rec[REC_C_INPUT1_LETTER], &rec[REC_C_INPUT1_NUMBER]);
            GetOp3(r, FRR_C_INPUT2, &rec[REC_C_INPUT2_LETTER], &rec[REC_C_INPUT2_NUMBER]);
        }
        break;
    }
    case RK_G: {
        // The option digit goes out as a hexadecimal digit; it comes back the same way.
        rec[REC_MODE] = BYTE(D(r, FRR_MODE) * 16 + (HexValue(r[FRR_G_OPTION]) & 0x0F));
        GetV4(r, FRR_G_REFERENCE, &rec[REC_G_REFERENCE], &rec[REC_G_REFERENCE + 1], &rec[REC_G_REFERENCE_3]);
        for (int in = 0; in < 2; ++in) {
            const int at = FRR_G_INPUTS + FRR_G_INPUT_BYTES * in;
            if (r[at] == '1') {
                // Adding 0xF000 lowers the high byte by 0x10 within its eight bits: 0x03 becomes
                // 0xF3. BuildRecordFrame adds the 0x10 again before it looks up the operand text.
                const int code = OperandToKindCode8(reinterpret_cast<const char*>(r + at + 1)) + 0xF000;
                rec[REC_G_INPUT_KIND + in] = BYTE(code >> 8);
                rec[REC_G_INPUT_NUMBER + in] = BYTE(code);
            } else {
                rec[REC_G_INPUT_KIND + in] = Pair(r, at + 1);
                rec[REC_G_INPUT_NUMBER + in] = Pair(r, at + 3);
            }
        }
        break;
    }
    case RK_R: {
        rec[REC_MODE] = BYTE(D(r, FRR_MODE) * 16);
        GetClockValues(rec, r, FRR_R_FIELDS, FRR_R_FIELDS + 1, FRR_R_FIELDS + 3, FRR_R_FIELDS + 4);
        break;
    }
    case RK_H: {
        rec[REC_MODE] = BYTE(D(r, FRR_H_MODE) * 16);
        BYTE* screen = p.TextScreens[n];
        for (int i = 0; i < LAD_TEXT_SCREEN_SAVED; ++i) {
            const BYTE c = r[FRR_H_TEXT + i];
            // The test for 0xFF looks at the reply, not at the converted screen. For the first
            // character it reads the frame byte just before the text.
            screen[i] = (c == 0 && r[FRR_H_TEXT - 1 + i] != 0xFF) ? BYTE(' ') : c;
        }
        break;
    }
    case RK_P:
        // The short reply fills only the first setting and sets the channel to 1. The selectors
        // and the remaining settings stay as they were.
        if (r[FRR_P_MODE] == '2') {
            BYTE* a = rec + REC_P_SETTINGS;
            BYTE* b = a + REC_VALUE_BYTES;
            rec[REC_MODE] = BYTE(D(r, FRR_P_MODE) * 16);
            rec[REC_P_CHANNEL] = 1;
            if (r[FRR_P_VALUE_A] == '0') {
                // The field has no leading digit, so the byte is cleared. It must be below 0xA0,
                // or the value would be taken for an operand when it is sent again.
                a[0] = 0;
                a[1] = Pair(r, FRR_P_VALUE_A + 1);
                a[2] = Pair(r, FRR_P_VALUE_A + 3);
            } else
                RefInto(r, FRR_P_VALUE_A + 1, &a[0], &a[1], &a[2]);
            if (r[FRR_P_VALUE_B] == '0') {
                b[0] = BYTE(D(r, FRR_P_VALUE_B + 1));
                b[1] = Pair(r, FRR_P_VALUE_B + 2);
                b[2] = Pair(r, FRR_P_VALUE_B + 4);
            } else
                RefInto(r, FRR_P_VALUE_B + 1, &b[0], &b[1], &b[2]);
        } else {
            // Turns the digit character directly into the mode byte: '3' is 0x33, less 0x20 gives
            // 0x13, mode 1 with setting 3.
            rec[REC_MODE] = BYTE(r[FRR_P_SETTING] - 32);
            rec[REC_P_CHANNEL] = BYTE(D(r, FRR_P_CHANNEL));
            for (int i = 0; i < 3; ++i)
                GetOp3(r, FRR_P_SELECTORS + FRR_OPERAND_BYTES * i, &rec[REC_P_SELECTORS + 2 * i],
                       &rec[REC_P_SELECTORS + 1 + 2 * i]);
            auto step = [&](int at, BYTE* v) {
                if (r[at] == '0') {
                    v[0] = BYTE(D(r, at + 1));
                    v[1] = Pair(r, at + 2);
                    v[2] = Pair(r, at + 4);
                } else
                    RefInto(r, at + 1, &v[0], &v[1], &v[2]);
            };
            for (int s = 0; s < REC_P_SETTING_COUNT; ++s) {
                BYTE* setting = rec + REC_P_SETTINGS + REC_P_SETTING_BYTES * s;
                // The steps lie back to back, two to a setting, so setting 1 starts two step
                // lengths after setting 0.
                const int at = FRR_P_STEPS + 2 * FRR_P_STEP_VALUE * s;
                step(at, setting + REC_VALUE_BYTES);
                step(at + FRR_P_STEP_VALUE, setting);
            }
        }
        break;
    case RK_L:
        rec[REC_MODE] = BYTE(D(r, FRR_L_COUNT) * 16 + D(r, FRR_L_MODE));
        rec[REC_L_FIRST_LETTER] = r[FRR_L_LETTER];
        rec[REC_L_FIRST_NUMBER] = BYTE(D(r, FRR_L_NUMBER));
        rec[REC_L_FIRST_WORD] = BYTE(D(r, FRR_L_WORD) * 16 + D(r, FRR_L_WORD + 1));
        break;
    case RK_MU: {
        rec[REC_MODE] = BYTE(HexValue(r[FRR_MU_MODE]) * 16);
        rec[REC_MU_SLAVE_HUNDREDS] = BYTE(HexValue(r[FRR_MU_SLAVE_HUNDREDS]));
        rec[REC_MU_SLAVE] = HexPairAt(r, FRR_MU_SLAVE);
        BYTE* value = rec + REC_MU_VALUE;
        if (r[FRR_MU_CONSTANT_FLAG] == '1') {
            // The reverse of the conversion in BuildRecordFrame: "3039" is 12345, split into 1,
            // 0x23 and 0x45. Four digits reach at most 65535, so the first byte is at most 6 and
            // reads as a constant again.
            int v = 0;
            for (int i = 0; i < 4; ++i)
                v = v * 16 + (HexValue(r[FRR_MU_CONSTANT + i]) & 0x0F);
            auto bcd = [](int x) { return BYTE((x / 10) * 16 + x % 10); };
            value[0] = BYTE(v / 10000);
            value[1] = bcd(v % 10000 / 100);
            value[2] = bcd(v % 100);
        } else {
            // 0x80 is above 15, which is how BuildRecordFrame recognises a register number and not
            // a constant.
            value[0] = 0x80;
            value[1] = HexPairAt(r, FRR_MU_FIRST_REGISTER);
            value[2] = 0;
        }
        rec[REC_MU_REGISTER] = HexPairAt(r, FRR_MU_SECOND_REGISTER);
        break;
    }
    case RK_S:
        rec[REC_S_BITS] = BYTE(D(r, FRR_S_BITS));
        rec[REC_S_FIRST_LETTER] = r[FRR_S_FIRST_LETTER];
        rec[REC_S_FIRST_NUMBER] = HexPairAt(r, FRR_S_FIRST_NUMBER);
        GetOp3(r, FRR_S_INPUT, &rec[REC_S_INPUT_LETTER], &rec[REC_S_INPUT_NUMBER]);
        break;
    case RK_AS:
    case RK_MD:
        for (int i = 0; i < 3; ++i)
            GetW7(r, FRR_ASMD_VALUES + FRR_W7_BYTES * i, rec + REC_ASMD_VALUES + REC_VALUE_BYTES * i);
        GetMarker(r, FRR_ASMD_ERROR, &rec[REC_ASMD_ERROR_KIND], &rec[REC_ASMD_ERROR_NUMBER]);
        break;
    case RK_PI:
        // The reply has only the low half of the mode byte. The high half is always 1, as in the
        // default record, so digit 3 gives 0x13.
        rec[REC_MODE] = BYTE(0x10 + (HexValue(r[FRR_MODE]) & 0x0F));
        for (int i = 0; i < 2; ++i)
            GetW7(r, FRR_PI_VALUES + FRR_W7_BYTES * i, rec + REC_PI_VALUES + REC_VALUE_BYTES * i);
        for (int i = 0; i < 4; ++i)
            GetW6(r, FRR_PI_SHORT_VALUES + FRR_W6_BYTES * i, rec + REC_PI_VALUES + REC_VALUE_BYTES * (2 + i));
        GetMarker(r, FRR_PI_ERROR, &rec[REC_PI_ERROR_KIND], &rec[REC_PI_ERROR_NUMBER]);
        break;
    case RK_MX:
        rec[REC_MODE] = BYTE(0x10 + (HexValue(r[FRR_MODE]) & 0x0F));
        GetOp3(r, FRR_MX_SELECTOR1, &rec[REC_MX_SELECTOR1_LETTER], &rec[REC_MX_SELECTOR1_NUMBER]);
        GetOp3(r, FRR_MX_SELECTOR2, &rec[REC_MX_SELECTOR2_LETTER], &rec[REC_MX_SELECTOR2_NUMBER]);
        for (int i = 0; i < 4; ++i)
            GetW7(r, FRR_MX_VALUES + FRR_W7_BYTES * i, rec + REC_MX_VALUES + REC_VALUE_BYTES * i);
        break;
    case RK_AR:
        // Undoes the shift by one made when sending: digit 0 becomes 0x10.
        rec[REC_MODE] = BYTE(((HexValue(r[FRR_MODE]) & 0x0F) + 1) * 16);
        GetOp3(r, FRR_AR_INPUT1, &rec[REC_AR_INPUT1_LETTER], &rec[REC_AR_INPUT1_NUMBER]);
        GetOp3(r, FRR_AR_INPUT2, &rec[REC_AR_INPUT2_LETTER], &rec[REC_AR_INPUT2_NUMBER]);
        for (int i = 0; i < 3; ++i)
            GetW7(r, FRR_AR_VALUES + FRR_W7_BYTES * i, rec + REC_AR_VALUES + REC_VALUE_BYTES * i);
        for (int i = 0; i < 3; ++i)
            GetW6(r, FRR_AR_SHORT_VALUES + FRR_W6_BYTES * i, rec + REC_AR_VALUES + REC_VALUE_BYTES * (3 + i));
        // The seventh value returns to the signed form, after three signed and three unsigned
        // ones.
        GetW7(r, FRR_AR_LAST_VALUE, rec + REC_AR_VALUES + REC_VALUE_BYTES * 6);
        GetMarker(r, FRR_AR_ERROR, &rec[REC_AR_ERROR_KIND], &rec[REC_AR_ERROR_NUMBER]);
        break;
    default: break;
    }
}

// ---- Analog channels -------------------------------------------------------------------

bool AnalogChannelAtDefault(const CLadderProgram& p, int channel)
{
    const BYTE* rec = p.Params.Record(PT_ANALOG, channel);
    // These bytes must match what ResetAnalogChannel writes, or a channel just reset would not
    // count as default.
    return !rec || Same(rec, {0, 0x10, 0, 0});
}

// The channel must have a record, as it is read without a test. The gain goes out as one digit and
// a pair, "010" by default, followed by the sign and two digits of offset.
int BuildAnalogFrame(const CLadderProgram& p, int channel, BYTE* f)
{
    const BYTE* rec = p.Params.Record(PT_ANALOG, channel);
    Out o(f, "AW");
    o.Hex(channel);
    o.Dig(rec[REC_AI_GAIN_HUNDREDS]);
    o.Bcd(rec[REC_AI_GAIN]);
    o.C(rec[REC_AI_OFFSET_SIGN] == 0x10 ? '-' : '+');
    o.Bcd(rec[REC_AI_OFFSET]);
    return o.Close(IDX_AW);
}

int BuildAnalogRequest(int channel, BYTE* f)
{
    Out o(f, "AR");
    o.Hex(channel);
    return o.Close(IDX_AR);
}

void DecodeAnalogReply(CLadderProgram& p, int channel, const BYTE* r)
{
    BYTE* rec = p.Params.Record(PT_ANALOG, channel);
    if (!rec)
        return;
    rec[REC_AI_GAIN_HUNDREDS] = BYTE(D(r, ANALOG_GAIN));
    rec[REC_AI_GAIN] = Pair(r, ANALOG_GAIN + 1);
    // 0x10 marks a negative offset, the same mark GetW7 uses. Any character other than '-' counts
    // as plus.
    rec[REC_AI_OFFSET_SIGN] = r[ANALOG_SIGN] == '-' ? 0x10 : 0;
    rec[REC_AI_OFFSET] = Pair(r, ANALOG_OFFSET);
}

void ResetAnalogChannel(CLadderProgram& p, int channel)
{
    if (BYTE* rec = p.Params.Record(PT_ANALOG, channel)) {
        rec[REC_AI_GAIN_HUNDREDS] = 0;
        rec[REC_AI_GAIN] = 0x10;
        rec[REC_AI_OFFSET_SIGN] = 0;
        rec[REC_AI_OFFSET] = 0;
    }
}

// ---- Data registers, holding registers, analog outputs -----------------------------

bool DataRegisterZero(const CLadderProgram& p, int reg)
{
    const BYTE* rec = p.Params.Record(PT_DR, reg);
    const BYTE* value = rec ? rec + REC_DR_VALUE : nullptr;
    // A register without a record counts as zero. The first byte also holds the sign or an
    // operand's code, so all three bytes must be 0.
    return !value || (value[0] == 0 && value[1] == 0 && value[2] == 0);
}

int BuildDataRegisterFrame(const CLadderProgram& p, int reg, BYTE* f)
{
    Out o(f, "GWDR");
    o.Instance(reg);
    o.W7(p.Params.Record(PT_DR, reg) + REC_DR_VALUE);
    return o.Close(IDX_GWDR);
}

int BuildDataRegisterRequest(int first, BYTE* f)
{
    Out o(f, "PRDR");
    o.Instance(first);
    // The count is hexadecimal: "10" asks for 16 registers, the number DecodeDataRegisterReply
    // reads. Writing, in contrast, sends one register per frame.
    o.S("10");
    return o.Close(IDX_PRDR);
}

void DecodeDataRegisterReply(CLadderProgram& p, const BYTE* r)
{
    // The reply names its own first register, so no number has to be passed in. Registers without
    // a record are skipped.
    const int first = HexPairAt(r, REGISTERS_FIRST);
    for (int k = 0; k < 16; ++k)
        if (BYTE* rec = p.Params.Record(PT_DR, first + k))
            GetW7(r, FRR_REGISTER_VALUES + FRR_W7_BYTES * k, rec + REC_DR_VALUE);
}

int BuildHoldingFrame(const CLadderProgram& p, int first, BYTE* f)
{
    Out o(f, "HWDR");
    o.HexPair(BYTE(first));
    o.S("04");
    for (int k = 0; k < 4; ++k) {
        // Holding registers are addressed from 0xD0: a frame starting at 0xD4 carries indexes 4 to
        // 7. Places outside the table are sent as zero to keep the frame at four values.
        const int i = first + k - 0xD0;
        const int v = i >= 0 && i < LAD_HOLDING_REGISTERS ? p.HoldingRegister(i) : 0;
        char t[16];
        // Pads to five digits, with a minus in front of a negative number. The sign has its own
        // character, so only the last five are sent: -42 prints as "-00042" and goes out as '-'
        // and "00042".
        const int len = std::snprintf(t, sizeof t, "%.5d", v);
        o.C(v < 0 ? '-' : '0');
        o.S(t + (len > 5 ? len - 5 : 0));
    }
    return o.Close(IDX_HWDR);
}

int BuildHoldingRequest(int first, BYTE* f)
{
    Out o(f, "HRDR");
    o.HexPair(BYTE(first));
    o.S("04");
    return o.Close(IDX_HRDR);
}

void DecodeHoldingReply(CLadderProgram& p, const BYTE* r)
{
    const int first = HexPairAt(r, REGISTERS_FIRST);
    for (int k = 0; k < 4; ++k) {
        const int i = first + k - 0xD0;
        if (i < 0 || i >= LAD_HOLDING_REGISTERS)
            continue;
        int v = 0;
        for (int d = 0; d < 5; ++d)
            v = v * 10 + (D(r, REGISTERS_VALUES + 1 + REGISTER_VALUE_BYTES * k + d) & 0x0F) % 10;
        p.HoldingRegister(i) = r[REGISTERS_VALUES + REGISTER_VALUE_BYTES * k] == '-' ? -v : v;
    }
}

// All four outputs must have a record, since their values are read without a test. A sign or an
// operand code also counts as not zero.
bool AnalogOutputsZero(const CLadderProgram& p)
{
    for (int n = 1; n <= 4; ++n) {
        const BYTE* rec = p.Params.Record(PT_AQ, n);
        const BYTE* value = rec + REC_AQ_VALUE;
        if (value[0] || value[1] || value[2])
            return false;
    }
    return true;
}

int BuildAnalogOutputFrame(const CLadderProgram& p, BYTE* f)
{
    Out o(f, "PWAQ");
    // The first output and the number of outputs, matching the loop below and the text in
    // BuildAnalogOutputRequest.
    o.S("0104");
    for (int n = 1; n <= 4; ++n)
        o.W7(p.Params.Record(PT_AQ, n) + REC_AQ_VALUE);
    return o.Close(IDX_PWAQ);
}

int BuildAnalogOutputRequest(BYTE* f) { return BuildPlainFrame(f, "PRAQ0104", IDX_PRAQ); }

void DecodeAnalogOutputReply(CLadderProgram& p, const BYTE* r)
{
    for (int n = 1; n <= 4; ++n)
        GetW7(r, FRR_REGISTER_VALUES + FRR_W7_BYTES * (n - 1), p.Params.Record(PT_AQ, n) + REC_AQ_VALUE);
}

// ---- User glyphs ------------------------------------------------------------------

int BuildGlyphFrame(const CLadderProgram& p, int glyph, BYTE* f)
{
    Out o(f, "UW");
    // Glyphs count from 0 in the program and from 5 in the frame, so glyph 0 is sent as 5.
    // BuildGlyphRequest must use the same shift.
    o.HexPair(BYTE(glyph + 5));
    // Exactly 64 characters without a terminator; the loop sends the whole array, so it must not
    // be treated as a string.
    char hex[64];
    GlyphToPageHex(p.UserGlyphs[glyph], hex);
    for (char c : hex)
        o.C(c);
    return o.Close(IDX_UW);
}

int BuildGlyphRequest(int glyph, BYTE* f)
{
    Out o(f, "UR");
    o.HexPair(BYTE(glyph + 5));
    return o.Close(IDX_UR);
}

void DecodeGlyphReply(CLadderProgram& p, int glyph, const BYTE* r)
{
    // The glyph number comes from the caller and is not read from the reply. A number outside the
    // table is ignored.
    if (glyph >= 0 && glyph < LAD_USER_GLYPHS)
        TransposeGlyph(reinterpret_cast<const char*>(r + GLYPH_POINTS), p.UserGlyphs[glyph]);
}

} // namespace lad
