// OK during a parameter edit on a function-element screen: the field under
// the cursor is read back from the LCD cells and stored in the element's
// parameter record. The element screens opened from the program display and
// the FUN.BLOCK page share one layout (the picture with its label at row 2,
// columns 12 to 15); the PARAMETER page has the labelled list (label in
// row 0) with its own columns.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"
#include "ladder/transfer/operandcodec.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

using namespace elementcells;

namespace {

// Takes one edited field from the LCD and writes it, packed, into the parameter bytes of its
// element. StoreLcdParameter identifies the element, fetches its record and the cursor position,
// and hands them to a short-lived ParamFieldStore. That object picks the field by element kind,
// row and column, and its small decoders read the whole field around the cursor as BCD digits,
// hexadecimal numbers or operand codes. The shared flag `stored` starts true and is cleared where
// the cursor stands on no known field or the mode digit is unchanged; it decides whether the
// program is reported as edited.
int BcdOfDigits(int high, int low)
{
    // The masks keep one nibble of each argument, so the result fits a byte: digits 4 and 7 give
    // 0x47.
    return 16 * (high & 15) + (low & 15);
}

// The field under the cursor of a parameter edit, read from the cells of
// the element's screen (from cell `base`) into the element's record `rec`
// (number n): the picture's fields, or the PARAMETER page's labelled list.
class ParamFieldStore {
public:
    // `rec` points straight at the bytes to change, so a decoder's write takes effect at once and
    // there is no later commit step. `r` and `c` count from `base`, and `n` is the element's
    // number, from which the index n - 1 is made where a mode is reset.
    ParamFieldStore(CLadderPanel& panel, CLadderProgram& program, int base, BYTE* rec, int n, ElementKind ek, int r,
                    int c)
        : m_Panel(panel), m_Program(program), B(base), rec(rec), n(n), ek(ek), r(r), c(c),
          page1(g(3, 15) == LCD_GLYPH_DIGIT0 + 1)
    {
    }
    // Each true when the field under the cursor was stored.
    bool StoreListField();
    bool StorePictureField();

private:
    void StoreCounterPictureField();
    void StorePulsePictureField();

private:
    // Cells run row by row, 16 to a row: with base 32, row 2 and column 5 are cell 32 + 32 + 5 =
    // 69.
    int cellAt(int row, int col) const { return B + 16 * row + col; }
    int g(int row, int col) const { return m_Panel.Display().Cell(cellAt(row, col)); }
    char ch(int row, int col) const { return CLadderPanel::GlyphToChar(g(row, col)); }
    // A cell without a digit, such as a blank in front of a short number, counts as 0, so callers
    // need no check of their own.
    int dig(int row, int col) const { return IsDigitGlyph(g(row, col)) ? g(row, col) - LCD_GLYPH_DIGIT0 : 0; }
    int hex(int row, int col) const { return HexDigitValueOr0(ch(row, col)); }
    // The two columns are given separately because they need not be neighbours: a pair split by a
    // decimal point is read by stepping over the point's column.
    BYTE bcd(int row, int a, int b) const { return BYTE(BcdOfDigits(dig(row, a), dig(row, b))); }
    // Both end columns belong to the field. The cursor may stand on any cell between them; the
    // decoder then reads the complete field, not just that cell.
    bool in(int row, int c0, int c1) const { return r == row && c >= c0 && c <= c1; }

    // The decoders of the fields.
        void modeDigit(int row, int col, char resetKind)
        {
            // Without a changed digit nothing may be written, since the reset below would discard
            // parameters for no reason. Clearing `stored` also keeps the program from being
            // reported as edited.
            if (!m_Panel.Menus().ModeDigitChanged()) {
                stored = false;
                return;
            }
            const int mode = dig(row, col);
            // In counter modes 7 and 8 the low nibble is the count direction, 1 or 2, so a freshly
            // chosen mode starts with direction 1. For the three kinds in the next branch the low
            // nibble is cleared; the remaining kinds keep theirs, for example a timer's time base:
            // mode 3 over 0x12 gives 0x32.
            if (ek.Code == LK_C && (mode == 7 || mode == 8))
                rec[REC_MODE] = BYTE(mode == 7 ? 0x71 : 0x81);
            else if (ek.Code == LK_G || ek.Code == LK_R || ek.Code == LK_AR)
                rec[REC_MODE] = BYTE(mode << 4);
            else
                rec[REC_MODE] = BYTE(mode << 4 | (rec[REC_MODE] & 15));
            // The reset comes after the new mode byte is in the record, and it takes the element
            // as an index from 0, hence n - 1.
            m_Panel.ResetBlockParamsForMode(resetKind, mode, n - 1);
            // The change is used up here; a second OK on the same digit then ends in the early
            // return above.
            m_Panel.Menus().SetModeDigitChanged(0);
        }
        // Replaces the low nibble and keeps the mode in the high one: 0x20 with an A shown becomes
        // 0x2A.
        void lowDigit(int row, int col)
        { rec[REC_MODE] = BYTE((rec[REC_MODE] & 0xF0) | (hex(row, col) & 15)); };
        // Letter and two hexadecimal digits, or "Low".
        void operandField(int row, int col, int at)
        {
            // "Low" is recognised by its second or third character and stored as the two letters L
            // and o. Anything else is a letter and a packed number: I0C becomes 'I' and 0x0C.
            if (ch(row, col + 2) == 'w' || ch(row, col + 1) == 'o') {
                rec[at] = 'L', rec[at + 1] = 'o';
            } else {
                rec[at] = BYTE(ch(row, col));
                rec[at + 1] = BYTE(16 * hex(row, col + 1) + hex(row, col + 2));
            }
        }
        // "Nop", M with a number, or another letter with a number.
        void enableField(int row, int col, int at)
        {
            // The second character tells "Nop" from an operand, because a hexadecimal digit cannot
            // be an o. Two zero bytes then stand for no operand; M1F is stored as 1 and 0x1F, the
            // same number behind another letter as 2 and 0x1F.
            if (ch(row, col + 1) == 'o') {
                rec[at] = rec[at + 1] = 0;
            } else {
                rec[at] = ch(row, col) == 'M' ? 1 : 2;
                rec[at + 1] = BYTE(16 * hex(row, col + 1) + hex(row, col + 2));
            }
        }
        // Encoding 2 over (row, signCol) to (row, signCol + 5): an operand when
        // the last cell is blank, else a signed five-digit constant.
        void value2(int row, int signCol, BYTE* out)
        {
            // The sign has a cell of its own, so the digits or the operand's text start one column
            // further right.
            const int d = signCol + 1;
            // A constant fills its five digit cells, so a blank in the last one marks the shorter
            // operand text.
            if (g(row, d + 4) == LCD_GLYPH_BLANK) {
                // Four characters are copied into a zeroed buffer of eight, which leaves the text
                // terminated.
                char text[8] = {};
                for (int i = 0; i < 4; ++i)
                    text[i] = ch(row, d + i);
                // A negative code means that the text is no operand; the three bytes then keep
                // their former value.
                const int x = lad::OperandToKindCode12(text);
                if (x >= 0)
                    out[0] = BYTE(x / 256), out[1] = BYTE(x % 256), out[2] = 0;
                return;
            }
            // The sign is added as 0x10 to the first digit, which needs just the low nibble:
            // -12345 is stored as 0x11, 0x23, 0x45.
            out[0] = BYTE(dig(row, d) + (g(row, signCol) == LCD_GLYPH_VALUE_MINUS ? 0x10 : 0));
            out[1] = bcd(row, d + 1, d + 2);
            out[2] = bcd(row, d + 3, d + 4);
        }
        // A comparator input: dd.dd as two BCD bytes, or an operand's kind code.
        void comparatorInput(int row, int col, int hi, int lo)
        {
            // The point in the third cell marks a constant, and it is not stored: 12.34 becomes
            // 0x12 and 0x34.
            if (ch(row, col + 2) == '.') {
                rec[hi] = bcd(row, col, col + 1);
                rec[lo] = bcd(row, col + 3, col + 4);
                return;
            }
            std::string text;
            for (int i = 0; i < 5; ++i)
                text += ch(row, col + i);
            // The operand may be set to the right of its five cells, so leading blanks are cut
            // before it is looked up. Five blanks give an empty text, as erasing up to npos
            // removes everything.
            text.erase(0, text.find_first_not_of(' '));
            const int x = lad::OperandToKindCode8(text.c_str());
            // The high byte of the code is the operand's kind, the low byte its number; a negative
            // code leaves the former input in the record.
            if (x >= 0)
                rec[hi] = BYTE(x >> 8), rec[lo] = BYTE(x);
        }
        // The compare value of a comparator, encoding 1: dd.dd or an operand.
        void compareValue(int row, int col)
        {
            if (ch(row, col + 2) == '.') {
                rec[REC_G_REFERENCE] = bcd(row, col, col + 1);
                rec[REC_G_REFERENCE + 1] = bcd(row, col + 3, col + 4);
                return;
            }
            // The parsed value comes as three bytes in one number. With 0xA0 as the high byte the
            // lower two belong to the value and are stored as well: 0xA00112 becomes 0xA0, 0x01,
            // 0x12. For another high byte the second stored byte is zero.
            const unsigned v = m_Panel.ParseLcdParamValue(cellAt(row, col), 5);
            rec[REC_G_REFERENCE] = BYTE(v >> 16);
            rec[REC_G_REFERENCE + 1] = (v >> 16) == 0xA0 ? BYTE(v >> 8) : 0;
            if ((v >> 16) == 0xA0)
                rec[REC_G_REFERENCE_3] = BYTE(v);
        }
        // A comparator's two inputs and compare value, rows 1 to 3 from column
        // `col` (the list shows them one column left of the picture).
        bool comparatorFields(int col)
        {
            // Rows 1 and 2 fill the first and second entry of the kind and number pairs, row 3 the
            // compare value. False means the cursor is outside these fields; the callers put this
            // result into `stored`.
            if (in(1, col, col + 4))
                comparatorInput(1, col, REC_G_INPUT_KIND, REC_G_INPUT_NUMBER);
            else if (in(2, col, col + 4))
                comparatorInput(2, col, REC_G_INPUT_KIND + 1, REC_G_INPUT_NUMBER + 1);
            else if (in(3, col, col + 4))
                compareValue(3, col);
            else
                return false;
            return true;
        }
        // A Modbus block's fields: the slave id (two hex digits, stored as hundreds
        // and BCD), a constant value (four hex digits, stored as ten-thousands and
        // two BCD bytes), a data register by its two hex digits.
        void muSlave(int row, int col)
        {
            // The screen shows the id in hexadecimal while the record holds it in decimal: F7 is
            // 247 and is stored as 2 and 0x47.
            const int id = 16 * hex(row, col) + hex(row, col + 1);
            rec[REC_MU_SLAVE_HUNDREDS] = BYTE(id / 100), rec[REC_MU_SLAVE] = BYTE(BcdOfDigits(id / 10 % 10, id % 10));
        }
        void muConstant(int row, int col)
        {
            // The four digits make a number up to 65535, split into decimal places: FFFF is stored
            // as 6, 0x55, 0x35. The first byte of a constant therefore stays at 6 or below, clear
            // of the 0x80 that marks a register.
            const int v = ((16 * hex(row, col) + hex(row, col + 1)) * 16 + hex(row, col + 2)) * 16 + hex(row, col + 3);
            rec[REC_MU_VALUE] = BYTE(v / 10000), rec[REC_MU_VALUE + 1] = BYTE(BcdOfDigits(v / 1000 % 10, v / 100 % 10));
            rec[REC_MU_VALUE + 2] = BYTE(BcdOfDigits(v / 10 % 10, v % 10));
        }
        int registerAt(int row, int col) const { return 16 * hex(row, col) + hex(row, col + 1); }
        // A timer's preset from (row, col): a constant by the time base, or an operand.
        // The picture places the point by the time base (byTimeBase), the list
        // reads it where it is shown.
        void timerPreset(int row, int col, BYTE* t, bool byTimeBase)
        {
            // A digit in the first cell means a constant; an operand begins with something else
            // and is parsed below.
            if (IsDigitGlyph(g(row, col))) {
                t[REC_T_PRESET] = bcd(row, col, col + 1);
                // The time base in the low nibble tells where the picture shows the point. 12.34
                // (base 1), 123.4 (base 2) and 1234 all store 0x12 and 0x34; only the cells that
                // are read differ, and the time base carries the scale.
                const int base = t[REC_MODE] & 15;
                const bool pointFirst = byTimeBase ? base == 1 : ch(row, col + 2) == '.';
                const bool pointSecond = byTimeBase ? base == 2 : ch(row, col + 3) == '.';
                if (pointFirst)
                    t[REC_T_PRESET + 1] = bcd(row, col + 3, col + 4);
                else if (pointSecond)
                    t[REC_T_PRESET + 1] = bcd(row, col + 2, col + 4);
                else
                    t[REC_T_PRESET + 1] = bcd(row, col + 2, col + 3);
                return;
            }
            const unsigned v = m_Panel.ParseLcdParamValue(cellAt(row, col), 5);
            t[REC_T_PRESET] = BYTE(v >> 16);
            // The lower two bytes count just with 0xA0 as the high byte. Otherwise they are
            // cleared so that no digits of a former preset stay behind.
            t[REC_T_PRESET + 1] = (v >> 16) == 0xA0 ? BYTE(v >> 8) : 0;
            t[REC_T_PRESET_3] = (v >> 16) == 0xA0 ? BYTE(v) : 0;
        }
        // The weekday two cells show, Sunday as 7.
        BYTE weekday(int cell)
        {
            // The reader gives 0 for Sunday, while the record counts it as 7.
            const int w = m_Panel.ReadLcdWeekday(cell, cell + 1);
            return BYTE(w == 0 ? 7 : w);
        }
        // The third byte has its own index because it need not follow the first two in the record:
        // a counter's preset, for instance, ends in a different place in mode 8.
        void store3(unsigned v, int a, int b, int c3)
        {
            rec[a] = BYTE(v >> 16), rec[b] = BYTE(v >> 8), rec[c3] = BYTE(v);
        }
        // The PI and AR value rows; the screen's page by the digit at (3,15).
        bool valueRows(int row)
        {
            if (ek.Code == LK_PI) {
                constexpr int V = REC_VALUE_BYTES;
                // The first index is the page, the second the screen row. Page 1 shows values 0 to
                // 2 in rows 1 to 3 and page 2 shows values 3 to 5; the zero in front is a filler,
                // as row 0 has been turned away.
                static const int kSlot[2][4] = {{0, REC_PI_VALUES, REC_PI_VALUES + V, REC_PI_VALUES + 2 * V},
                                                {0, REC_PI_VALUES + 3 * V, REC_PI_VALUES + 4 * V, REC_PI_VALUES + 5 * V}};
                if (row < 1)
                    return false;
                BYTE* k = rec + kSlot[page1 ? 0 : 1][row];
                // This row has its point in column 8 when it holds a constant: 123.45 in columns 5
                // to 10 is stored as 0x01, 0x23, 0x45. A blank column 10 leaves the row to value2,
                // which reads operands too.
                if (row == 3 && g(3, 10) != LCD_GLYPH_BLANK && ch(3, 8) == '.') {
                    k[0] = BYTE(dig(3, 5)), k[1] = bcd(3, 6, 7), k[2] = bcd(3, 9, 10);
                } else if (row == 2 && !page1 && ch(2, 9) == '.') {
                    // Here the point is in column 9, so the last pair steps over it: 1234.5 is
                    // stored as 0x01, 0x23, 0x45.
                    k[0] = BYTE(dig(2, 5)), k[1] = bcd(2, 6, 7), k[2] = bcd(2, 8, 10);
                } else {
                    value2(row, 4, k);
                }
                return true;
            }
            // Which value a row of the second page shows depends on the mode, taken from the
            // record and not from the screen.
            const int mode = rec[REC_MODE] >> 4;
            int slot;
            // Row 0 is value 3 on either page, and rows 1 to 3 of page 1 are values 0 to 2. On
            // page 2, row 1 is value 3 in mode 2 and value 4 in the other modes.
            if (page1 || row == 0)
                slot = row == 0 ? REC_AR_VALUES + 3 * REC_VALUE_BYTES : REC_AR_VALUES + REC_VALUE_BYTES * (row - 1);
            else
                slot = REC_AR_VALUES + REC_VALUE_BYTES * (mode == 2 ? row + 2 : row + 3);
            BYTE* k = rec + slot;
            if (!page1 && row == 2 && mode == 1 && ch(2, 7) == '.') {
                // This constant is dd.dd without a sign, so the leading byte is zero: 12.34 gives
                // 0x00, 0x12, 0x34.
                k[0] = 0, k[1] = bcd(2, 5, 6), k[2] = bcd(2, 8, 9);
            } else if (!page1 && row == 3 && mode == 2 && ch(3, 9) == '.') {
                // Four digits, a point and a decimal, with the sign in column 4 and packed as in
                // value2: -1234.5 gives 0x11, 0x23, 0x45.
                k[0] = BYTE(dig(3, 5) + (g(3, 4) == LCD_GLYPH_VALUE_MINUS ? 0x10 : 0));
                k[1] = bcd(3, 6, 7), k[2] = bcd(3, 8, 10);
            } else {
                value2(row, 4, k);
            }
            return true;
        }

    // The order of these members matters: `page1` is set by reading a cell, which needs m_Panel
    // and B. Members are initialised in the order they are declared here, so both must stay above
    // it.
    CLadderPanel& m_Panel;
    CLadderProgram& m_Program;
    const int B;
    BYTE* const rec;
    const int n;
    const ElementKind ek;
    const int r, c;  // the cursor's row and column on the screen
    // Assumed true, so a branch that writes needs no extra line; the branches that find no field
    // clear it.
    bool stored = true;
    const bool page1;  // the PI or AR screen shows its first page
};

bool ParamFieldStore::StoreListField()
{
    // The labelled list: every field one column left of the picture's.
    switch (ek.Code) {
    case LK_C:
        // Row 1 holds a preset just in mode 8; in the other modes the cursor there falls through
        // to "not stored".
        if (in(1, 4, 8) && (rec[REC_MODE] >> 4) == 8)
        {
            const unsigned v = m_Panel.ParseLcdParamValue(cellAt(1, 4), 4);
            // The third byte of this preset lies outside the record, in the program's own table
            // for counters. Code that copies or clears the record alone does not reach it.
            rec[REC_C8_B] = BYTE(v >> 16), rec[REC_C8_B + 1] = BYTE(v >> 8), m_Program.Params.CounterExtra(n) = BYTE(v);
        }
        else if (in(2, 4, 9))
            store3(m_Panel.ParseLcdParamValue(cellAt(2, 4), 6), REC_C_PRESET, REC_C_PRESET + 1, (rec[REC_MODE] >> 4) == 8 ? REC_C8_A_3 : REC_C_PRESET_3);
        else if (in(3, 4, 9) && (rec[REC_MODE] >> 4) == 8)
            store3(m_Panel.ParseLcdParamValue(cellAt(3, 4), 6), REC_C8_C, REC_C8_C + 1, REC_C8_C_3);
        else
            stored = false;
        break;
    case LK_AS:
    case LK_MD:
        // Row 0 is the label row. Rows 1 and up hold the values in order, so row 1 is value 0.
        if (r >= 1 && in(r, 4, 9))
            value2(r, 4, rec + REC_ASMD_VALUES + REC_VALUE_BYTES * (r - 1));
        else
            stored = false;
        break;
    case LK_G:
        stored = comparatorFields(4);
        break;
    case LK_PI:
        // The low digit must be tested first: column 15 also satisfies the c >= 4 of the next
        // branch and would be taken for a value.
        if (r == 1 && c == 15)
            lowDigit(1, 15);
        else if (r >= 1 && c >= 4)
            valueRows(r);
        else
            stored = false;
        break;
    case LK_MX:
        // The list shows two values to a page: rows 1 and 2 are values 0 and 1 on page 1, and
        // values 2 and 3 on page 2.
        if (r == 1 && c == 15)
            lowDigit(1, 15);
        else if ((r == 1 || r == 2) && in(r, 4, 9))
            value2(r, 4, rec + REC_MX_VALUES + REC_VALUE_BYTES * ((page1 ? 0 : 2) + r - 1));
        else
            stored = false;
        break;
    case LK_AR:
        // Row 0 is allowed here, unlike with the other kinds of the list, because it shows a value
        // beside the label.
        if (c >= 4 && c <= 10)
            valueRows(r);
        else
            stored = false;
        break;
    case LK_T:
        if (in(2, 4, 8)) {
            // A blank last cell means an operand of up to four characters. It is looked up as a
            // text, and a negative code leaves the preset as it was.
            if (g(2, 8) == LCD_GLYPH_BLANK) {
                char text[8] = {ch(2, 4), ch(2, 5), ch(2, 6), ch(2, 7), 0};
                const int v = lad::OperandToRefCode(text);
                if (v >= 0)
                    store3(unsigned(v), REC_T_PRESET, REC_T_PRESET + 1, REC_T_PRESET_3);
            } else {
                timerPreset(2, 4, rec, false);
                // timerPreset does not write the third byte for a constant, so it is cleared here;
                // otherwise it could keep a piece of a former operand.
                rec[REC_T_PRESET_3] = 0;
            }
        } else if (r == 2 && c == 9) {
            // The time base follows from the unit and the place of the point: 123.4S is base 2,
            // 12.34S base 1, S without a point base 3, and another unit base 4. Bases 1 and 2
            // agree with the places timerPreset expects on the picture.
            const int base = ch(2, 9) == 'S' ? (ch(2, 7) == '.' ? 2 : ch(2, 6) == '.' ? 1 : 3) : 4;
            rec[REC_MODE] = BYTE((rec[REC_MODE] & 0xF0) | base);
        } else {
            stored = false;
        }
        break;
    case LK_MU:
        // The register test stands before the constant because both cover columns 6 and 7; the R
        // in column 5 decides between them.
        if (in(1, 4, 5)) {
            muSlave(1, 4);
        } else if (in(2, 6, 7) && ch(2, 5) == 'R') {
            rec[REC_MU_VALUE] = 0x80, rec[REC_MU_VALUE + 1] = BYTE(registerAt(2, 6));
        } else if (in(2, 4, 7)) {
            muConstant(2, 4);
        } else if (in(3, 6, 7)) {
            rec[REC_MU_DATA] = 0x80, rec[REC_MU_REGISTER] = BYTE(registerAt(3, 6));
        } else {
            stored = false;
        }
        break;
    case LK_R: {
        const int mode = rec[REC_MODE] >> 4;
        // In mode 4 the day and the three pairs of digits in row 3 are read together, wherever the
        // cursor stands, so `stored` stays true for the whole page.
        if (mode == 4) {
            rec[REC_R_OFF_DAY] = weekday(cellAt(3, 2));
            rec[REC_R_ON_TIME] = bcd(3, 5, 6), rec[REC_R_ON_TIME + 1] = bcd(3, 8, 9), rec[REC_R_OFF_TIME + 1] = bcd(3, 11, 12);
        } else if (r == 2 || r == 3) {
            // In mode 3 the day is a two-digit number kept as BCD; in the modes left here it is a
            // weekday name. Day, hour and minute of the row are stored together, row 2 for on and
            // row 3 for off.
            if (mode == 3)
                rec[r == 2 ? REC_R_ON_DAY : REC_R_OFF_DAY] = bcd(r, 4, 5);
            else
                rec[r == 2 ? REC_R_ON_DAY : REC_R_OFF_DAY] = weekday(cellAt(r, 4));
            rec[r == 2 ? REC_R_ON_TIME : REC_R_OFF_TIME] = bcd(r, 7, 8);
            rec[r == 2 ? REC_R_ON_TIME + 1 : REC_R_OFF_TIME + 1] = bcd(r, 10, 11);
        } else {
            stored = false;
        }
        break;
    }
    default:
        stored = false;
        break;
    }
    return stored;
}

// Works like StoreListField but by the picture's positions, where mode digits, inputs and enable
// operands can be edited besides the values. Branches are tried from the top, so a wide column
// range must stay below a narrower one that it overlaps.
bool ParamFieldStore::StorePictureField()
{
    switch (ek.Code) {
    case LK_T:
        if (r == 0 && c == 4)
            modeDigit(0, 4, 'T');
        else if (r == 1 && c == 2)
            lowDigit(1, 2);
        else if (in(2, 4, 8))
            timerPreset(2, 4, rec, true);
        else if (in(3, 0, 2))
            operandField(3, 0, REC_T_INPUT_LETTER);
        else
            stored = false;
        break;
    case LK_C:
        StoreCounterPictureField();
        break;
    case LK_G:
        if (r == 0 && c == 4)
            modeDigit(0, 4, 'G');
        else
            stored = comparatorFields(5);
        break;
    case LK_AR:
        if (r == 0 && c == 2)
            modeDigit(0, 2, 'A');
        else if (in(1, 0, 2))
            operandField(1, 0, REC_AR_INPUT1_LETTER);
        else if (in(2, 0, 2))
            operandField(2, 0, REC_AR_INPUT2_LETTER);
        else if (in(1, 12, 14))
            enableField(1, 12, REC_AR_ERROR_KIND);
        else if (c >= 4 && c <= 10)
            valueRows(r);
        else
            stored = false;
        break;
    case LK_DR:
        // The sign stands in column 5 here, one further right than in the other value rows.
        if (in(2, 5, 10))
            value2(2, 5, rec + REC_DR_VALUE);
        else
            stored = false;
        break;
    case LK_H:
        // There are two modes here: a 1 gives 0x10 and anything else 0x20, both with an empty low
        // nibble.
        if (r == 0 && c == 4)
            rec[REC_MODE] = ch(0, 4) == '1' ? 0x10 : 0x20;
        else
            stored = false;
        break;
    case LK_L:
        // The two nibbles of the mode byte are edited at different places, the low one in row 0
        // and the high one in row 1, so each write keeps the other half.
        if (r == 0 && c == 4)
            lowDigit(0, 4);
        else if (r == 1 && c == 2)
            rec[REC_MODE] = BYTE(dig(1, 2) << 4 | (rec[REC_MODE] & 15));
        else if (in(1, 4, 6))
            rec[REC_L_FIRST_LETTER] = BYTE(ch(1, 4)), rec[REC_L_FIRST_NUMBER] = BYTE(16 * hex(1, 5) + hex(1, 6));
        else if (r == 3 && c == 6)
            rec[REC_L_FIRST_WORD] = BYTE(16 * dig(3, 5) + hex(3, 6));
        else
            stored = false;
        break;
    case LK_SHIFT:
        if (r == 1 && c == 2)
            rec[REC_S_BITS] = BYTE(dig(1, 2));
        else if (in(2, 0, 2))
            operandField(2, 0, REC_S_INPUT_LETTER);
        else if (in(2, 4, 6))
            rec[REC_S_FIRST_LETTER] = BYTE(ch(2, 4)), rec[REC_S_FIRST_NUMBER] = BYTE(16 * hex(2, 5) + hex(2, 6));
        else
            stored = false;
        break;
    case LK_AS:
    case LK_MD:
        if (r >= 1 && in(r, 4, 9))
            value2(r, 4, rec + REC_ASMD_VALUES + REC_VALUE_BYTES * (r - 1));
        else if (in(1, 12, 14))
            enableField(1, 12, REC_ASMD_ERROR_KIND);
        else
            stored = false;
        break;
    case LK_PI:
        // The same low nibble is edited at row 1, column 15 in the list.
        if (r == 0 && c == 2)
            lowDigit(0, 2);
        else if (in(1, 12, 14))
            enableField(1, 12, REC_PI_ERROR_KIND);
        else if (r >= 1 && c >= 4 && c <= 10)
            valueRows(r);
        else
            stored = false;
        break;
    case LK_MX:
        // The picture shows four values at once, so the row is the value's index; row 3 is the
        // value that the list shows in row 2 of its second page.
        if (r == 0 && c == 2)
            lowDigit(0, 2);
        else if (in(1, 0, 2))
            operandField(1, 0, REC_MX_SELECTOR1_LETTER);
        else if (in(2, 0, 2))
            operandField(2, 0, REC_MX_SELECTOR2_LETTER);
        else if (in(r, 4, 9))
            value2(r, 4, rec + REC_MX_VALUES + REC_VALUE_BYTES * r);
        else
            stored = false;
        break;
    case LK_MU:
        if (r == 0 && c == 4) {
            rec[REC_MODE] = BYTE(dig(0, 4) * 16);
        } else if (in(1, 7, 8)) {
            muSlave(1, 7);
        } else if (in(2, 5, 8)) {
            // D in the first cell marks a register, whose number is in the last two cells. The
            // unused third byte is cleared, as a constant may have left digits in it.
            if (ch(2, 5) == 'D')
                rec[REC_MU_VALUE] = 0x80, rec[REC_MU_VALUE + 1] = BYTE(registerAt(2, 7)), rec[REC_MU_VALUE + 2] = 0;
            else
                muConstant(2, 5);
        } else if (in(3, 7, 8)) {
            rec[REC_MU_DATA] = 0x80, rec[REC_MU_REGISTER] = BYTE(registerAt(3, 7));
        } else {
            stored = false;
        }
        break;
    case LK_R:
        if (r == 1 && c == 2) {
            modeDigit(1, 2, 'R');
        } else if (in(0, 5, 9)) {
            // Both days are read even if the cursor is on one of them, as day numbers in mode 3
            // and as weekday names otherwise.
            if ((rec[REC_MODE] >> 4) == 3)
                rec[REC_R_ON_DAY] = bcd(0, 5, 6), rec[REC_R_OFF_DAY] = bcd(0, 8, 9);
            else
                rec[REC_R_ON_DAY] = weekday(cellAt(0, 5)), rec[REC_R_OFF_DAY] = weekday(cellAt(0, 8));
        } else if (in(2, 5, 9)) {
            rec[REC_R_ON_TIME] = bcd(2, 5, 6), rec[REC_R_ON_TIME + 1] = bcd(2, 8, 9);
        } else if (in(3, 5, 9)) {
            rec[REC_R_OFF_TIME] = bcd(3, 5, 6), rec[REC_R_OFF_TIME + 1] = bcd(3, 8, 9);
        } else {
            stored = false;
        }
        break;
    case LK_P:
        StorePulsePictureField();
        break;
    default:
        stored = false;
        break;
    }
    return stored;
}

// A counter's picture: mode, the input or the count direction of modes 7 and
// 8, the presets.
void ParamFieldStore::StoreCounterPictureField()
{
    // The mode is the one in the record. It decides which fields the picture has, so it is read
    // before modeDigit can change it.
    const int mode = rec[REC_MODE] >> 4;
    if (r == 0 && c == 4) {
        modeDigit(0, 4, 'C');
    } else if (in(1, 0, 2)) {
        // In modes 7 and 8 these cells show the count direction and not an input. Anything but 1
        // counts as 2, and the 2 is also put on the screen so that display and record agree.
        if (mode == 7 || mode == 8) {
            if (ch(1, 2) == '1') {
                rec[REC_MODE] = BYTE((rec[REC_MODE] & 0xF0) | 1);
            } else {
                m_Panel.Display().PutGlyph(cellAt(1, 2), CLadderPanel::AsciiGlyph('2'));
                rec[REC_MODE] = BYTE((rec[REC_MODE] & 0xF0) | 2);
            }
        } else {
            operandField(1, 0, REC_C_INPUT1_LETTER);
        }
    } else if (in(1, 5, 9) && mode == 8) {
        const unsigned v = m_Panel.ParseLcdParamValue(cellAt(1, 5), 4);
        rec[REC_C8_B] = BYTE(v >> 16), rec[REC_C8_B + 1] = BYTE(v >> 8), m_Program.Params.CounterExtra(n) = BYTE(v);
    } else if (in(2, 5, 10)) {
        // The first two bytes go to the same place in every mode; mode 8 keeps the third one
        // elsewhere.
        store3(m_Panel.ParseLcdParamValue(cellAt(2, 5), 6), REC_C_PRESET, REC_C_PRESET + 1, mode == 8 ? REC_C8_A_3 : REC_C_PRESET_3);
    } else if (in(3, 5, 10) && mode == 8) {
        store3(m_Panel.ParseLcdParamValue(cellAt(3, 5), 6), REC_C8_C, REC_C8_C + 1, REC_C8_C_3);
    } else if (in(3, 0, 2) && mode != 8) {
        // Hexadecimal digits, and "Low" as the letters L, o.
        operandField(3, 0, REC_C_INPUT2_LETTER);
    } else {
        stored = false;
    }
}

// A pulse element's picture: mode, setting number, selectors, channel and
// the setting's two values.
void ParamFieldStore::StorePulsePictureField()
{
    if (r == 0 && c == 4) {
        if (m_Panel.Menus().ModeDigitChanged()) {
            // Here the new mode is passed to the reset without writing the mode byte first, in
            // contrast to modeDigit.
            m_Panel.ResetBlockParamsForMode('P', dig(0, 4), n - 1);
            m_Panel.Menus().SetModeDigitChanged(0);
        } else {
            stored = false;
        }
    } else if (r == 0 && c == 11) {
        // The setting number goes into the low nibble beside a fixed 0x10: setting 3 gives 0x13.
        rec[REC_MODE] = BYTE(0x10 + dig(0, 11));
    } else if (r >= 1 && c <= 2) {
        // Rows 1 to 3 each have a letter and a number, two bytes apart: row 3 writes at offset 4.
        BYTE* in2 = rec + REC_P_SELECTORS + 2 * (r - 1);
        if (ch(r, 1) == 'L' || ch(r, 1) == 'o')
            in2[0] = 'L', in2[1] = 'o';
        else
            in2[0] = BYTE(ch(r, 0)), in2[1] = BYTE(16 * hex(r, 1) + hex(r, 2));
    } else if (r == 1 && c == 15) {
        rec[REC_P_CHANNEL] = ch(1, 15) == '1' ? 1 : 2;
    } else if ((r == 2 || r == 3) && c >= 5 && c <= 9) {
        // A blank setting number means setting 1. Within a setting the value of row 3 comes first
        // in the record and that of row 2 second.
        const int m = g(0, 11) == LCD_GLYPH_BLANK ? 1 : dig(0, 11);
        BYTE* k = rec + REC_P_SETTINGS + REC_P_SETTING_BYTES * (m - 1) + (r == 3 ? 0 : REC_VALUE_BYTES);
        // The setting number comes from the screen, so the target is checked to lie within 100
        // bytes from the start of the record before three bytes are written.
        if (k < rec || k + 3 > rec + 100) {
            stored = false;
        } else if (g(r, 9) == LCD_GLYPH_BLANK) {
            const unsigned v = m_Panel.ParseLcdParamValue(cellAt(r, 5), 5);
            k[0] = BYTE(v >> 16), k[1] = BYTE(v >> 8), k[2] = BYTE(v);
        } else {
            // Five digits without a sign: 12345 is stored as 0x01, 0x23, 0x45.
            k[0] = BYTE(dig(r, 5)), k[1] = bcd(r, 6, 7), k[2] = bcd(r, 8, 9);
        }
    } else {
        stored = false;
    }
}

} // namespace

void CLadderPanel::StoreLcdParameter()
{
    const bool paramPage = m_menus.Page() == MENU_PAGE_PARAMETER;
    // The PARAMETER page starts at cell 0; a picture may stand further down in the cells, so its
    // start is asked for. Positions below are relative to it.
    const int B = paramPage ? 0 : BlockScreenBase();
    const int labelRow = paramPage ? 0 : 2;
    auto g = [&](int r, int c) { return m_display.Cell(B + 16 * r + c); };
    auto ch = [&](int r, int c) { return GlyphToChar(g(r, c)); };
    auto hex = [&](int r, int c) { return HexDigitValueOr0(ch(r, c)); };

    char first = ch(labelRow, 12), kind = ch(labelRow, 13);
    // A picture's element number is the one it was built for: a data
    // register's picture has no number in the label's columns.
    const int n = paramPage ? 16 * hex(labelRow, 14) + hex(labelRow, 15) : m_element.ShownNumber();
    if (!paramPage && g(2, 12) == LCD_GLYPH_BLANK && g(2, 13) == LCD_GLYPH_BLANK)
        first = 'D', kind = 'R'; // a data register's screen: "DR" and its number start row 2
    const ElementKind ek = ElementKindOf(first, kind);
    // PT_COUNT stands for a label that names no parameter table. It must not reach the record
    // lookup, and without a record there is nothing to store.
    BYTE* rec = ek.Table == PT_COUNT ? nullptr : m_Program.Params.Record(ek.Table, n);
    if (!rec)
        return;
    // The screen is four rows of 16 cells. A cursor outside these 64 cells belongs to no field,
    // and p / 16 and p % 16 would give a wrong place.
    const int p = m_display.CursorCell() - B;
    if (p < 0 || p >= 64)
        return;
    ParamFieldStore field(*this, m_Program, B, rec, n, ek, p / 16, p % 16);
    // The program is reported as edited just when a field was taken, so OK on an unchanged mode
    // digit leaves no undo step.
    if (paramPage ? field.StoreListField() : field.StorePictureField())
        m_Doc.PanelProgramEdited(true);
}
