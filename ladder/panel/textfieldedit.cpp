// Value entry on a text screen of the status display: the edit key selects
// the screen's editable fields and starts the edit of one, the arrow keys
// move inside it and step its value, further clicks of the edit key change
// the operand kind of a set-value field, and OK stores the value into the
// program (operand states or the element's record) and, with a relay
// linked, writes it there: one bit with "CW", an element's parameters with
// "PW".
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"
#include "ladder/panel/lcdcellclass.h"
#include "shell/panel/lcdcalendar.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>
#include <cstring>

using namespace elementcells;
using namespace lcdcell;

namespace {

// A cell without a digit counts as 0, so blanks and points in a half-filled field still give a
// valid decimal digit.
int DigitOf(int g) { return IsDigitGlyph(g) ? g - LCD_GLYPH_DIGIT0 : 0; }

// Packs two digits into one byte, the tens in the high nibble: 3 and 7 give 0x37. The masks keep
// each digit within its own nibble.
BYTE Bcd2(int hi, int lo) { return BYTE(16 * (hi & 15) + (lo & 15)); }

// The operand states of the bit kinds a field may set; LK_NONE for others.
int BitKindOf(char letter)
{
    switch (letter) {
    case 'M': return LK_M;
    case 'X': return LK_X;
    case 'Z': return LK_Z;
    case 'I': return LK_I;
    default: return LK_NONE;
    }
}

// The digit value of a cell: a hexadecimal digit's, 0 for anything else.
int HexAt(const int* F, int i)
{
    return HexDigitValueOr0(CLadderPanel::GlyphToChar(F[i]));
}

// An operand text's kind code (2 V, 3 A, 4 T, 5 C, 6 AT, 7 AQ, 8 DR, 9 AS,
// 10 MD, 11 PI, 12 MX, 13 AR) from its two letter cells; 0 for none.
int KindCodeOfLetters(int a, int b)
{
    // The order fixes the codes: an entry's index plus 2 is the kind code, and the store routines
    // write that code into records. Reordering the list would change the meaning of stored
    // programs. One-letter kinds carry a leading space to match a blank first cell.
    static const char* const kKinds[] = {" V", " A", " T", " C", "AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};
    const char x = CLadderPanel::GlyphToChar(a), y = CLadderPanel::GlyphToChar(b);
    for (int k = 0; k < 12; ++k)
        if ((kKinds[k][0] == x || (kKinds[k][0] == ' ' && x == ' ')) && kKinds[k][1] == y)
            return k + 2;
    return 0;
}

// A comparator's field into its record: s 1 input 1, 2 input 2, 3 the
// compare value. F: the six cells of the field.
void StoreComparatorField(BYTE* rec, int s, const int* F)
{
    auto is = [&](int i, char c) { return F[i] == CLadderPanel::AsciiGlyph(c); };
    auto bcd = [&](int i) { return Bcd2(DigitOf(F[i]), DigitOf(F[i + 1])); };
    // The compare value packs the kind into the first byte. Below 0xA0 it is a BCD constant; from
    // 0xA0 up the high nibble names an operand. EncodingA in textfields.cpp reads the same layout
    // back, so both must change together.
    if (s == 3) {
        if (IsDigitGlyph(F[0])) {
            // The third cell holds the point and is skipped: "12.34" is stored as 0x12 and 0x34.
            rec[REC_G_REFERENCE] = bcd(0), rec[REC_G_REFERENCE + 1] = bcd(3);
        } else if (is(1, 'V')) {
            // The operand number shares the byte with its kind, so one hexadecimal digit is kept:
            // " V05" becomes 0xD5.
            rec[REC_G_REFERENCE] = BYTE(0xD0 + HexAt(F, 3)), rec[REC_G_REFERENCE + 1] = 0;
        } else if (IsBlank(F[0]) && is(1, 'A')) {
            rec[REC_G_REFERENCE] = BYTE(0xA0 + HexAt(F, 3)), rec[REC_G_REFERENCE + 1] = 0;
        } else if (IsBlank(F[0]) && (is(1, 'T') || is(1, 'C'))) {
            // Timer and counter numbers from 16 up get a high nibble of their own, because the low
            // nibble holds just one digit. " T05" becomes 0xB5, while " T12" gives m = 18 and
            // becomes 0xE2.
            const int m = 16 * HexAt(F, 2) + HexAt(F, 3);
            const bool t = is(1, 'T');
            rec[REC_G_REFERENCE] = BYTE(m < 16 ? (t ? 0xB0 : 0xC0) + m : (t ? 0xE0 : 0xF0) + m % 16);
        } else {
            // Two-letter operands need three bytes: 0xA0 as the mark, the place in this list
            // counted from 1, and the number. "DR1F" is stored as 0xA0, 3, 0x1F. Letters that
            // match no entry leave the record as it was.
            static const char* const kSub[8] = {"AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};
            const char x = CLadderPanel::GlyphToChar(F[0]), y = CLadderPanel::GlyphToChar(F[1]);
            for (int k = 0; k < 8; ++k)
                if (kSub[k][0] == x && kSub[k][1] == y) {
                    rec[REC_G_REFERENCE] = 0xA0, rec[REC_G_REFERENCE + 1] = BYTE(k + 1);
                    rec[REC_G_REFERENCE_3] = BYTE(16 * HexAt(F, 2) + HexAt(F, 3));
                }
        }
        return;
    }
    if (s != 1 && s != 2)
        return;
    // The two inputs keep their kind bytes side by side and their number bytes side by side, so
    // input 2 is found one byte after input 1 in both pairs.
    BYTE& first = rec[s == 1 ? REC_G_INPUT_KIND : REC_G_INPUT_KIND + 1];
    BYTE& second = rec[s == 1 ? REC_G_INPUT_NUMBER : REC_G_INPUT_NUMBER + 1];
    // A point in the third cell tells a constant from an operand. Its BCD bytes never exceed 0x99,
    // so they can't be mistaken for the kind bytes written below, which start at 0xF2.
    if (IsPoint(F[2])) {
        first = bcd(0), second = bcd(3);
        return;
    }
    // F1..F3 for a one-letter operand, F0..F3 for a two-letter one.
    const int kind = IsBlank(F[0]) ? KindCodeOfLetters(LCD_GLYPH_BLANK, F[1]) : KindCodeOfLetters(F[0], F[1]);
    if (!kind)
        return;
    // "AQ05" has kind code 7 and is stored as 0xF7, 0x05. EncodingC takes 0xF2 away again to find
    // the name.
    first = BYTE(0xF0 + kind);
    second = BYTE(16 * HexAt(F, 2) + HexAt(F, 3));
}

} // namespace

// Stores the shown output value or operand reference into the record of output n and returns true
// if something was stored, which the caller needs to mark the program as edited. Outputs outside 1
// to 4 and unknown operand letters return false with nothing changed.
bool CLadderPanel::StoreAnalogOutputField(int n, const int* F)
{
    BYTE* rec = n >= 1 && n <= 4 ? m_Program.Params.Record(PT_AQ, n) : nullptr;
    if (!rec)
        return false;
    // Cells r.5 .. r.10: the point in r.8 for a value dd.dd from r.6.
    if (IsPoint(F[3])) {
        // The value is taken in hundredths, without the point: "07.50" gives 750.
        const int v = 1000 * DigitOf(F[1]) + 100 * DigitOf(F[2]) + 10 * DigitOf(F[4]) + DigitOf(F[5]);
        const int mode = m_Program.SettingsBlock[5 + n][0];
        int& raw = m_Program.SettingsBlock[9 + n][0];
        // Settings 0 and 2 are the voltage ranges, as FormatFieldSetValue also treats them. The
        // record takes the hundredths as BCD, 750 as 0x07 and 0x50, and the raw value is scaled so
        // that 10.00 means 4096: 750 gives 3072. The limit of 4095 catches 10.00 itself.
        if (mode == 0 || mode == 2) {
            rec[REC_AQ_VALUE] = 0, rec[REC_AQ_VALUE + 1] = Bcd2(v / 1000, v / 100 % 10), rec[REC_AQ_VALUE + 2] = Bcd2(v / 10 % 10, v % 10);
            raw = std::min(v * 4096 / 1000, 4095);
        } else {
            // A current is kept as a quarter of its hundredths, rounded, and EncodingB multiplies
            // by 4 to show it. "20.00" gives v = 2000 and q = 500, stored as 0x05 and 0x00. An
            // entry that isn't a multiple of 0.04 therefore reads back rounded: 10.01 shows as
            // 10.00.
            const int q = (v + 2) / 4;
            rec[REC_AQ_VALUE] = 0, rec[REC_AQ_VALUE + 1] = Bcd2(q / 1000, q % 1000 / 100), rec[REC_AQ_VALUE + 2] = Bcd2(q % 100 / 10, q % 10);
            raw = q * 4096 / 1000;
            // The full 20.00 scales to exactly 2048 and is stored as 2047.
            if (raw == 2048)
                raw = 2047;
        }
        return true;
    }
    const int kind = KindCodeOfLetters(F[1], F[2]);
    if (!kind)
        return false;
    // Puts the kind code into the high nibble of the first byte and leaves the low nibble zero,
    // which is how EncodingB recognises a reference. "AQ03" has kind 7, so w is 0x7003 and the
    // bytes are 0x70, 0x03 and 0.
    const int w = kind * 4096 + 16 * HexAt(F, 3) + HexAt(F, 4);
    rec[REC_AQ_VALUE] = BYTE(w / 256), rec[REC_AQ_VALUE + 1] = BYTE(w % 256), rec[REC_AQ_VALUE + 2] = 0;
    return true;
}

// Gives 0 to 9 for digits and counts on from 10 for letters, so A is 10 and F is 15. There is no
// range check: the caller must pass a digit or a letter from A up.
int CLadderPanel::GlyphToDigitValue(int glyph)
{
    if (IsDigitGlyph(glyph))
        return glyph - LCD_GLYPH_DIGIT0;
    return glyph - LCD_GLYPH_LETTER_A + 10;
}

// Moves the cursor one place inside the set-value field of its row, right for a nonzero direction.
// The layout isn't stored anywhere: each case works out the allowed columns from the position of
// the point and from whether a letter stands where an operand name would be.
void CLadderPanel::MoveTextFieldCursor(int direction)
{
    // Comes before the cells are read, since the cursor glyph itself may have been drawn into the
    // cell under the cursor.
    RestoreCursorGlyph();
    const BYTE* screen = TextScreenBytes(m_textScreens.Current());
    if (!screen || m_display.CursorCell() < 0 || m_display.CursorCell() >= 64)
        return;
    const int r = m_display.CursorCell() / 16, base = 16 * r;
    const BYTE* row = screen + base;
    if (row[0] != 0xF0)
        return;
    const char kind = char(row[1]);
    auto g = [&](int c) { return m_display.Cell(base + c); };
    auto is = [&](int c, char ch) { return g(c) == AsciiGlyph(ch); };
    // A field showing an operand reference has no digits to walk.
    if (kind != 'R' &&
        (is(4, 'A') || is(4, 'T') || is(4, 'C') || m_display.Cell(m_display.CursorCell()) == AsciiGlyph('V')))
        return;
    int c = m_display.CursorCell() % 16;
    const bool right = direction != 0;
    // Takes one step within lo to hi and passes over a point, so that the cursor lands on a digit.
    // In "12.34" at columns 5 to 9, a step right from column 6 meets the point at 7 and ends at 8.
    // At either limit the cursor stays.
    auto walk = [&](int lo, int hi) {
        if (right && c < hi) {
            ++c;
            if (IsPoint(g(c)) && c < hi)
                ++c;
        } else if (!right && c > lo) {
            --c;
            if (IsPoint(g(c)) && c > lo)
                --c;
        }
    };
    const bool signedRegisters = m_Program.SignedData == 1;
    switch (kind) {
    case 'C':
        // Without a point the field is a six-digit count or an operand. A letter in column 6 means
        // an operand, whose name can't be walked, so the range starts at its number in column 7.
        // With a point it is a value of the form dd.dd.
        if (!IsPoint(g(7)))
            walk(IsLetterClass(g(6)) ? 7 : 5, 10);
        else
            walk(5, 9);
        break;
    case 'D':
        if (IsLetterClass(g(8)))
            walk(9, 10);
        else
            walk(signedRegisters ? 5 : 7, 12);
        // A step left finishes here and skips the blank check after the switch, so in a register
        // row the cursor may rest on a blank cell to the left of the digits.
        if (!right) {
            m_display.SetCursorCell(base + c);
            RefreshCursorGlyph();
            if (!m_textScreens.FieldEditing())
                m_display.PutGlyph(m_display.CursorCell(), LCD_GLYPH_CURSOR);
            return;
        }
        break;
    case 'G':
        if (!IsPoint(g(6)) && !IsPoint(g(7)))
            walk(7, 8);
        else
            walk(5, 9);
        break;
    case 'O':
        // Output values begin one column later than the other fields, with the point in column 8
        // instead of 7.
        if (!IsPoint(g(8)))
            walk(IsLetterClass(g(7)) ? 8 : 5, 9);
        else
            walk(5, 10);
        break;
    case 'T':
        if (!IsPoint(g(6)) && !IsPoint(g(7)))
            walk(IsLetterClass(g(6)) ? 7 : 5, 8);
        else
            walk(5, 9);
        break;
    case 'R':
        if (is(7, '-')) {
            // A date: month and day, the '-' between them skipped.
            if (right && c < 9)
                c = c + 1 == 7 ? 8 : c + 1;
            else if (!right && c > 5)
                c = c - 1 == 7 ? 6 : c - 1;
        } else if (right && c == 6) {
            // In the other clock rows each two-digit value is stepped as a whole from its second
            // cell, so the cursor jumps between columns 6 and 9, the positions StepTextFieldValue
            // looks for.
            c = 9;
        } else if (!right && c == 9) {
            c = 6;
        }
        break;
    default:
        break;
    }
    // A step that ended on a blank cell goes one cell back towards where it came from, which keeps
    // the cursor on the written part of the field.
    if (IsBlank(g(c)))
        c += right ? -1 : 1;
    m_display.SetCursorCell(base + std::clamp(c, 0, 15));
    RefreshCursorGlyph();
    // While a field is only selected and not being edited, the cursor glyph is drawn over the cell
    // itself.
    if (!m_textScreens.FieldEditing())
        m_display.PutGlyph(m_display.CursorCell(), LCD_GLYPH_CURSOR);
}

// Loads the present state of the M operand under the cursor as the field's edit value, so that an
// edit starts from the real state. Rows and inline fields of other letters leave the edit value
// unchanged.
void CLadderPanel::ReadCursorMarkerField()
{
    const BYTE* screen = TextScreenBytes(m_textScreens.Current());
    if (!screen || m_display.CursorCell() < 0 || m_display.CursorCell() >= 64)
        return;
    const BYTE* row = screen + 16 * (m_display.CursorCell() / 16);
    const BYTE* field = nullptr;
    // The mark 0xF1 in the first column makes the whole row one field. The mark 0xF2 starts an
    // inline field at its own cell, and the column limit of 12 keeps its four bytes within the
    // row.
    if (row[0] == 0xF1)
        field = row;
    else if (screen[m_display.CursorCell()] == 0xF2 && m_display.CursorCell() % 16 <= 12)
        field = screen + m_display.CursorCell();
    if (!field || field[1] != 'M')
        return;
    // The number is two hexadecimal digits, so "3F" is 63, the highest one accepted. Number 0 and
    // anything above 63 are ignored.
    const int n = 16 * HexDigitValueOr0(char(field[2])) + HexDigitValueOr0(char(field[3]));
    if (n >= 1 && n <= 63)
        m_textScreens.SetFieldBitValue(m_States.Of(LK_M, n) ? 1 : 0);
}

// Rewrites a timer's set value from the program's record when its edit starts, putting the point
// where the timer's time base wants it. Of the rows that pass the first checks, only a timer's
// field 1 has its cells changed.
void CLadderPanel::RefreshCursorValueField()
{
    RestoreCursorGlyph();
    const BYTE* screen = TextScreenBytes(m_textScreens.Current());
    if (!screen || m_display.CursorCell() < 0 || m_display.CursorCell() >= 64)
        return;
    const int r = m_display.CursorCell() / 16, base = 16 * r;
    const BYTE* row = screen + base;
    const char kind = char(row[1]);
    if (row[0] != 0xF0 || (kind != 'T' && kind != 'C' && kind != 'G'))
        return;
    const int n = 16 * FieldDigit36(row[2]) + FieldDigit36(row[3]);
    const int s = FieldDigit36(row[5]);
    int v[16] = {};
    FormatElementSetValue(kind, n, s, v);
    if (kind != 'T' || s != 1)
        return;
    // The formatted value has four characters and the row has five cells, the extra one for the
    // point. With digits 1234, base 1 shows "12.34", base 2 shows "123.4" and other bases leave
    // the fifth cell blank. An operand reference is taken over without a point.
    int out[5] = {v[0], v[1], v[2], v[3], v[4]};
    if (IsDigitGlyph(v[0])) {
        const BYTE* rec = ElementRecord(m_Program.Params, PT_T, n);
        const int base10 = rec[REC_MODE] & 15;
        if (base10 == 1)
            out[2] = LCD_GLYPH_POINT, out[3] = v[2], out[4] = v[3];
        else if (base10 == 2)
            out[3] = LCD_GLYPH_POINT, out[4] = v[3];
    }
    for (int i = 0; i < 5; ++i) {
        // A zero means the formatter wrote nothing there, and the cell becomes blank. Each glyph
        // goes to the display and to the shown cells, which keeps the two alike.
        const int glyph = out[i] ? out[i] : LCD_GLYPH_BLANK;
        m_display.PutGlyph(base + 5 + i, glyph);
        m_textScreens.PutShownCell(base + 5 + i, glyph);
    }
    // A glyph above '9' in the first cell is a letter, as in "AT05". The cursor then goes to
    // column 8, the last digit of the operand number, because the letters can't be stepped.
    if (m_display.Cell(base + 5) > LCD_GLYPH_DIGIT0 + 9)
        m_display.SetCursorCell(base + 8);
    RefreshCursorGlyph();
    const int unit = m_display.Cell(base + 10);
    if (unit != AsciiGlyph('V') && unit != AsciiGlyph('S') && unit != AsciiGlyph('M')) {
        m_display.PutGlyph(base + 10, LCD_GLYPH_BLANK);
        m_textScreens.PutShownCell(base + 10, LCD_GLYPH_BLANK);
    }
}

// Replaces the field's contents with the next kind in a fixed ring: a constant, V, A, T, C, then
// the two-letter kinds from AT to AR, and back to a constant. The present kind is read from the
// display cells, so they must be free of other text. count is the width of the field; at least
// four cells must fit because an operand takes four.
void CLadderPanel::CycleFieldOperandKind(int cell, int count)
{
    if (cell < 0 || cell + std::max(count, 4) > LCD_CELLS || count < 1)
        return;
    const int a = m_display.Cell(cell), b = m_display.Cell(cell + 1);
    auto is = [](int g, char c) { return g == AsciiGlyph(c); };
    // The kinds in the order the key walks them; "" for count zeros.
    static const char* const kTwoLetterRing[][2] = {{"AT", "AQ"}, {"AQ", "DR"}, {"DR", "AS"}, {"AS", "MD"},
                                                    {"MD", "PI"}, {"PI", "MX"}, {"MX", "AR"}, {"AR", ""}};
    // Null and the empty string differ here: null means the cells match no kind and nothing
    // changes, while "" asks for a row of zeros.
    const char* next = nullptr;
    // The two-letter names are tried first. The one-letter tests further down look mainly at the
    // second cell.
    for (const auto& step : kTwoLetterRing)
        if (is(a, step[0][0]) && is(b, step[0][1]))
            next = step[1];
    if (!next) {
        if (IsDigitGlyph(a))
            next = " V";
        else if (is(b, 'V'))
            next = " A";
        else if (is(b, 'A'))
            next = " T";
        else if (IsBlank(a) && is(b, 'T'))
            next = " C";
        else if (is(b, 'C'))
            next = m_Program.SmallProgram == 1 ? "" : "AT";
    }
    if (!next)
        return;
    // Clears the full width first, since an operand fills four cells and digits of a longer
    // constant would otherwise stay behind it.
    for (int i = 0; i < count; ++i)
        m_display.PutGlyph(cell + i, LCD_GLYPH_BLANK);
    if (!*next) {
        for (int i = 0; i < count; ++i)
            m_display.PutGlyph(cell + i, LCD_GLYPH_DIGIT0);
        m_display.SetCursorCell(cell);
        return;
    }
    // A new operand starts with number 01 and the cursor on its last digit, ready to be stepped.
    // After " V", for example, the field reads " A01".
    m_display.PutGlyph(cell, AsciiGlyph(next[0]));
    m_display.PutGlyph(cell + 1, AsciiGlyph(next[1]));
    m_display.PutGlyph(cell + 2, LCD_GLYPH_DIGIT0);
    m_display.PutGlyph(cell + 3, LCD_GLYPH_DIGIT0 + 1);
    m_display.SetCursorCell(cell + 3);
}

// Moves the field under the cursor to its next operand kind. The ring itself writes plain zeros
// when it returns to a constant, so the cases here put the point back where the element's format
// needs it. Clock rows have no operand kinds and are left alone.
void CLadderPanel::BeginLcdFieldEdit()
{
    const BYTE* screen = TextScreenBytes(m_textScreens.Current());
    if (!screen || m_display.CursorCell() < 0 || m_display.CursorCell() >= 64)
        return;
    const int r = m_display.CursorCell() / 16, base = 16 * r;
    const BYTE* row = screen + base;
    const char k = char(row[1]);
    if (row[0] != 0xF0 || k == 'R')
        return;
    RestoreCursorGlyph();
    const int n = 16 * FieldDigit36(row[2]) + FieldDigit36(row[3]);
    const int s = FieldDigit36(row[5]);
    auto is = [&](int c, char ch) { return m_display.Cell(base + c) == AsciiGlyph(ch); };
    auto put = [&](int c, int glyph) { m_display.PutGlyph(base + c, glyph); };
    const int zero = LCD_GLYPH_DIGIT0;
    switch (k) {
    case 'C': {
        const BYTE* rec = ElementRecord(m_Program.Params, PT_C, n);
        if ((rec[REC_MODE] >> 4) == 8 && s == 1) {
            // Must be read before the ring runs, because the ring overwrites these two cells.
            // After AR the field holds zeros and becomes "00.00".
            const bool wraps = is(5, 'A') && is(6, 'R');
            CycleFieldOperandKind(base + 5, 5);
            if (wraps) {
                put(7, LCD_GLYPH_POINT), put(8, zero), put(9, zero);
                m_display.SetCursorCell(base + 5);
            }
        } else {
            CycleFieldOperandKind(base + 5, 6);
        }
        break;
    }
    case 'D':
        CycleFieldOperandKind(base + 7, 5);
        put(6, LCD_GLYPH_BLANK);
        break;
    case 'G':
        CycleFieldOperandKind(base + 5, 5);
        // A '0' in column 6 shows that the ring has come back to zeros, as an operand has its last
        // letter there. The point then makes it "00.00".
        if (is(6, '0'))
            put(7, LCD_GLYPH_POINT);
        break;
    case 'O':
        if (is(6, 'A') && is(7, 'R')) {
            CycleFieldOperandKind(base + 6, 5);
            put(6, zero), put(7, zero), put(8, LCD_GLYPH_POINT), put(9, zero), put(10, zero);
            m_display.SetCursorCell(base + 6);
        } else {
            CycleFieldOperandKind(base + 6, 5);
        }
        break;
    case 'T':
        if (is(5, 'A') && is(6, 'R')) {
            CycleFieldOperandKind(base + 5, 5);
            put(5, zero), put(6, zero);
            // The point follows the timer's time base: "00.00" for base 1, "000.0" for base 2 and
            // "0000" with a blank for the rest.
            const int timeBase = ElementRecord(m_Program.Params, PT_T, n)[REC_MODE] & 15;
            if (timeBase == 1)
                put(7, LCD_GLYPH_POINT), put(8, zero), put(9, zero);
            else if (timeBase == 2)
                put(7, zero), put(8, LCD_GLYPH_POINT), put(9, zero);
            else
                put(7, zero), put(8, zero), put(9, LCD_GLYPH_BLANK);
            m_display.SetCursorCell(base + 5);
        } else {
            CycleFieldOperandKind(base + 5, 5);
        }
        break;
    default:
        break;
    }
    RefreshCursorGlyph();
}

// Steps what stands under the cursor: an ON/OFF text is turned over, a digit goes to
// StepOperandDigit, and a clock row steps its day, date or time. Nothing is stored in the program
// here; ConfirmTextFieldEntry later takes the values from the display cells and the bit value.
void CLadderPanel::StepTextFieldValue(int direction)
{
    RestoreCursorGlyph();
    const BYTE* screen = TextScreenBytes(m_textScreens.Current());
    if (!screen || m_display.CursorCell() < 0 || m_display.CursorCell() >= 64)
        return;
    const int r = m_display.CursorCell() / 16, base = 16 * r, c = m_display.CursorCell() % 16;
    const BYTE* row = screen + base;
    // The kind letter of the row, or of the inline field at the cursor.
    char k = char(row[1]);
    if (row[0] != 0xF0 && row[0] != 0xF1 && screen[m_display.CursorCell()] == 0xF2 && c < 15)
        k = char(screen[m_display.CursorCell() + 1]);
    auto copyRow = [&] {
        for (int i = base; i < base + 16; ++i)
            m_textScreens.PutShownCell(i, m_display.Cell(i));
    };

    const bool up = direction != 0;
    // Clock rows are left out because Monday is written "MO": with the cursor on its second letter
    // it would be taken for the start of ON or OFF.
    if (m_display.Cell(m_display.CursorCell()) == AsciiGlyph('O') && k != 'R') {
        // An ON/OFF bit field: either key turns it over.
        if (m_display.Cell(m_display.CursorCell() + 1) == AsciiGlyph('N')) {
            PutLcdText(m_display.CursorCell(), "OFF");
            m_textScreens.SetFieldBitValue(0);
        } else {
            // The trailing blank wipes the last letter of "OFF".
            PutLcdText(m_display.CursorCell(), "ON ");
            m_textScreens.SetFieldBitValue(1);
        }
        copyRow();
        return;
    }
    if (k != 'R') {
        StepOperandDigit(direction);
        copyRow();
        return;
    }
    const int n = 16 * FieldDigit36(row[2]) + FieldDigit36(row[3]);
    const int s = FieldDigit36(row[5]);
    const int m = ElementRecord(m_Program.Params, PT_R, n)[REC_MODE] >> 4;
    using Clock = CLadderClockEntry;
    // Steps v within lo to hi and wraps at the ends: with 0 to 9, up from 9 gives 0 and down from
    // 0 gives 9. A value already outside the range is brought to one of the limits.
    auto wrap = [&](int& v, int lo, int hi) {
        v = up ? (v >= hi || v < lo ? lo : v + 1) : (v <= lo || v > hi ? hi : v - 1);
    };
    // Writes a two-digit value that ends at the cursor, so the cursor must stand on the units cell
    // with the tens to its left.
    auto two = [&](int v) {
        m_display.PutGlyph(m_display.CursorCell() - 1, LCD_GLYPH_DIGIT0 + v / 10 % 10);
        m_display.PutGlyph(m_display.CursorCell(), LCD_GLYPH_DIGIT0 + v % 10);
    };
    auto weekday = [&](Clock::ClockValue which) {
        PutLcdWeekday(m_clockEntry.StepValue(which, up, 0, 6), m_display.CursorCell() - 1, m_display.CursorCell());
    };
    // In these modes field 1 holds the two weekdays, field 2 the switch-on time and field 3 the
    // switch-off time. The cursor column picks the first or second value of the pair.
    if (m == 1 || m == 2) {
        if (s == 1 && c == 6)
            weekday(Clock::CLOCK_WEEKDAY);
        else if (s == 1 && c == 9)
            weekday(Clock::CLOCK_WEEKDAY_B);
        else if (s == 2 && c == 6)
            two(m_clockEntry.StepValue(Clock::CLOCK_HOUR, up, 0, 23));
        else if (s == 2 && c == 9)
            two(m_clockEntry.StepValue(Clock::CLOCK_MINUTE, up, 0, 59));
        else if (s == 3 && c == 6)
            two(m_clockEntry.StepValue(Clock::CLOCK_HOUR_B, up, 0, 23));
        else if (s == 3 && c == 9)
            two(m_clockEntry.StepValue(Clock::CLOCK_MINUTE_B, up, 0, 59));
    } else if (m == 3) {
        if (s == 1) {
            // In this mode field 1 is stepped digit by digit, with the digit kept as the edit
            // value of its own cell.
            int d = m_display.EditValue(m_display.CursorCell());
            wrap(d, 0, 9);
            m_display.SetEditValue(m_display.CursorCell(), d);
            m_display.PutGlyph(m_display.CursorCell(), LCD_GLYPH_DIGIT0 + d);
        } else if (c == 6 || c == 9) {
            const Clock::ClockValue month = s == 2 ? Clock::CLOCK_MONTH : Clock::CLOCK_MONTH_B;
            const Clock::ClockValue day = s == 2 ? Clock::CLOCK_DAY : Clock::CLOCK_DAY_B;
            if (c == 6) {
                two(m_clockEntry.StepValue(month, up, 1, 12));
            } else {
                // The day is stepped over 1 to 31 first and then fitted to the month already
                // entered, so the shown day is read again after the fitting.
                m_clockEntry.StepValue(day, up, 1, 31);
                m_clockEntry.SetValue(day, LcdClampDayToMonth(0, m_clockEntry.Value(month), m_clockEntry.Value(day)));
                two(m_clockEntry.Value(day));
            }
        }
    }
    RefreshCursorGlyph();
    copyRow();
}

// Stores the field under the cursor and ends the edit. Values are read from the glyphs on the
// display, so what the user sees is what gets stored. The closing steps run even when there was
// nothing to store, so OK always leaves the editing state.
void CLadderPanel::ConfirmTextFieldEntry()
{
    RestoreCursorGlyph();
    const BYTE* screen = TextScreenBytes(m_textScreens.Current());
    if (screen && m_display.CursorCell() >= 0 && m_display.CursorCell() < 64) {
        const int r = m_display.CursorCell() / 16, base = 16 * r;
        const BYTE* row = screen + base;
        const BYTE* field =
            row[0] == 0xF1 ? row
            : (row[0] != 0xF0 && screen[m_display.CursorCell()] == 0xF2 && m_display.CursorCell() % 16 <= 12)
                ? screen + m_display.CursorCell()
                : nullptr;
        if (field && BitKindOf(char(field[1])) != LK_NONE) {
            // A bit: into the operand states, and into the relay while online.
            const char letter = char(field[1]);
            // The number is read as two digits and written back in hexadecimal for the relay: M
            // with number 10 is sent as "M0A".
            const int n = 16 * FieldDigit36(field[2]) + FieldDigit36(field[3]);
            CString operand;
            operand.Format("%c%.2X", letter, n);
            if (n >= 1 && n <= 63)
                m_States.Of(BitKindOf(letter), n) = m_textScreens.FieldBitValue();
            if (m_Relay.PanelOnline())
                m_Relay.PanelSendCoilForce(operand, m_textScreens.FieldBitValue());
        } else if (row[0] == 0xF0) {
            const char k = char(row[1]);
            const int n = 16 * FieldDigit36(row[2]) + FieldDigit36(row[3]);
            const int s = FieldDigit36(row[5]);
            const int* F = m_display.Cells() + base + 5; // F0 .. F5

            bool stored = false;
            // Splits a 24-bit value over three record bytes, highest first. The third index is
            // passed separately because that byte needn't follow the other two.
            auto put3 = [](BYTE* rec, int a, int b, int c, unsigned v) {
                rec[a] = BYTE(v >> 16), rec[b] = BYTE(v >> 8), rec[c] = BYTE(v);
            };
            switch (k) {
            case 'T':
                if (BYTE* rec = m_Program.Params.Record(PT_T, n)) {
                    // Both one-letter and two-letter operands have a letter in this second cell,
                    // so it is enough to tell a reference from digits.
                    if (IsLetterClass(F[1])) {
                        put3(rec, REC_T_PRESET, REC_T_PRESET + 1, REC_T_PRESET_3, ParseLcdParamValue(base + 5, 4));
                    } else {
                        rec[REC_T_PRESET] = Bcd2(DigitOf(F[0]), DigitOf(F[1]));
                        // The point's position only decides which cells hold digits. "12.34",
                        // "123.4" and "1234" all become 0x12 and 0x34; the time base stays in the
                        // record's mode byte, which this leaves alone.
                        if (IsPoint(F[2]))
                            rec[REC_T_PRESET + 1] = Bcd2(DigitOf(F[3]), DigitOf(F[4]));
                        else if (IsPoint(F[3]))
                            rec[REC_T_PRESET + 1] = Bcd2(DigitOf(F[2]), DigitOf(F[4]));
                        else
                            rec[REC_T_PRESET + 1] = Bcd2(DigitOf(F[2]), DigitOf(F[3]));
                        // This byte carries the operand number of a reference, so a constant
                        // clears it.
                        rec[REC_T_PRESET_3] = 0;
                    }
                    stored = true;
                }
                break;
            case 'C':
                if (BYTE* rec = m_Program.Params.Record(PT_C, n)) {
                    const unsigned v = ParseLcdParamValue(base + 5, IsPoint(F[2]) ? 4 : 6);
                    const bool mode8 = (rec[REC_MODE] >> 4) == 8;
                    // In mode 8 the lowest byte of field 1 lies outside the record, in a table
                    // slot chosen by the counter number. FormatFieldSetValue reads it from the
                    // same slot under the same limit of 1 to 31.
                    if (s == 1 && mode8) {
                        rec[REC_C8_B] = BYTE(v >> 16), rec[REC_C8_B + 1] = BYTE(v >> 8);
                        if (n >= 1 && n <= 31)
                            m_Program.Params.C[349 + n] = BYTE(v);
                    } else if (s == 1 || s == 2) {
                        put3(rec, REC_C_PRESET, REC_C_PRESET + 1, mode8 ? REC_C8_A_3 : REC_C_PRESET_3, v);
                    } else if (s == 3) {
                        put3(rec, REC_C8_C, REC_C8_C + 1, REC_C8_C_3, v);
                    }
                    stored = true;
                }
                break;
            case 'R':
                if (BYTE* rec = m_Program.Params.Record(PT_R, n)) {
                    const int m = rec[REC_MODE] >> 4;
                    auto bcdAt = [&](int i) { return Bcd2(DigitOf(F[i]), DigitOf(F[i + 1])); };
                    if (s == 1 && (m == 1 || m == 2)) {
                        // Sunday is stored as 7.
                        const int a = ReadLcdWeekday(base + 5, base + 6), b = ReadLcdWeekday(base + 8, base + 9);
                        rec[REC_R_ON_DAY] = BYTE(a ? a : 7), rec[REC_R_OFF_DAY] = BYTE(b ? b : 7);
                    } else if (s == 1 && m == 3) {
                        // Each half is two digits, and the cell between them holds the separator,
                        // which is skipped.
                        rec[REC_R_ON_DAY] = bcdAt(0), rec[REC_R_OFF_DAY] = bcdAt(3);
                    } else if (s == 2) {
                        rec[REC_R_ON_TIME] = bcdAt(0), rec[REC_R_ON_TIME + 1] = bcdAt(3);
                    } else if (s == 3) {
                        rec[REC_R_OFF_TIME] = bcdAt(0), rec[REC_R_OFF_TIME + 1] = bcdAt(3);
                    }
                    stored = true;
                }
                break;
            case 'G':
                if (BYTE* rec = m_Program.Params.Record(PT_G, n)) {
                    StoreComparatorField(rec, s, F);
                    stored = true;
                }
                break;
            case 'D':
                // The register and its value as the row shows them.
                ConfirmLcdDataRegister();
                m_menus.SetState(MENU_STATE_BROWSE);
                stored = true;
                break;
            case 'O':
                stored = StoreAnalogOutputField(n, F);
                break;
            default:
                break;
            }
            // The edited mark and the sending depend on a successful store. Of the elements, T, C,
            // G and R are sent from here over an open link; D and O are not.
            if (stored)
                m_Doc.PanelProgramEdited(true);
            if (stored && m_Relay.PanelLinkOpen() && (k == 'T' || k == 'C' || k == 'G' || k == 'R'))
                m_Relay.PanelSendElementParameters(k, n);
        }
    }
    // Editing ends before the screen is shown again. The field stays selected, so the next click
    // of the edit key starts another edit of it.
    m_textScreens.SetFieldEditing(0);
    StepHmiScreen(m_textScreens.Current(), 1);
    RefreshCursorGlyph();
    m_Window.PanelRedraw();
}

// Each click goes one stage further: first it selects a field, then it starts the edit, then it
// changes the operand kind. The first block serves active text screens, where a relay online
// allows selection but no edit. The rest serves the text-screen editor, which has to be opened
// first.
void CLadderPanel::ClickTextScreenEditKey(UINT nFlags)
{
    const bool online = m_Relay.PanelOnline() != 0;
    const bool editionVariant = m_Program.EditionFlag == 1;
    // The cursor onto the screen's first editable field.
    auto selectFirstField = [&] {
        // The fields are marked before the search, which depends on the field starts.
        MarkTextFields();
        ReadCursorMarkerField();
        for (int c = 0; c < 64; ++c)
            if (m_textScreens.FieldStart(c)) {
                m_textScreens.SetEditMode(1);
                m_textScreens.SetFieldSelected(1);
                m_display.PlaceCursorOver(c);
                break;
            }
    };
    if (m_textScreens.ActiveCount() > 0) {
        if (!m_textScreens.FieldSelected() && !m_textScreens.FieldEditing()) {
            selectFirstField();
        } else if (m_textScreens.FieldSelected() && !m_textScreens.FieldEditing() && !online) {
            m_textScreens.SetFieldEditing(1);
            RefreshCursorValueField();
        } else if (m_textScreens.FieldEditing() && !online && !editionVariant) {
            BeginLcdFieldEdit();
        }
        return;
    }
    // Plain means the left button alone, with no other button and neither Shift nor Ctrl held.
    const bool plainClick = (nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL)) == MK_LBUTTON;
    if (plainClick && !m_textScreens.EditMode()) {
        // The edit mode opens when the press lasts until timer 7.
        if (online) {
            // Polling stops while the press is timed; OpenTextScreenEditMode starts it again.
            m_Window.PanelKillTimer(LPT_POLL);
            m_Window.PanelSetTimer(LPT_TEXT_EDIT, 20);
            m_menus.SetState(MENU_STATE_EDIT_PRESS);
        } else {
            m_Window.PanelSetTimer(LPT_TEXT_EDIT, 25);
        }
        return;
    }
    if (!plainClick && !m_textScreens.EditMode() && !m_textScreens.FieldSelected() && !m_textScreens.FieldEditing())
        return;
    if (!plainClick && !m_textScreens.EditMode() && !m_textScreens.FieldSelected()) {
        if (!editionVariant)
            BeginLcdFieldEdit();
        RefreshCursorGlyph();
        return;
    }
    if (!m_textScreens.FieldSelected()) {
        selectFirstField();
        m_textScreens.SetFieldSelected(1);
    } else if (!m_textScreens.FieldEditing()) {
        // During a simulation the operand may have changed since the field was selected, so its
        // state is read again before the edit.
        if (m_Doc.PanelSimulating())
            ReadCursorMarkerField();
        m_textScreens.SetFieldEditing(1);
        RestoreCursorGlyph();
        RefreshCursorValueField();
    } else {
        if (!editionVariant)
            BeginLcdFieldEdit();
        RefreshCursorGlyph();
    }
}

// Called once the press has lasted long enough. It stops the press timer so that it can't fire
// again, shows the first screen, replaces the press state with browsing and restarts the polling
// that the click may have stopped.
void CLadderPanel::OpenTextScreenEditMode()
{
    m_Window.PanelKillTimer(LPT_TEXT_EDIT);
    m_textScreens.SetEditMode(1);
    StepHmiScreen(1, 1);
    m_menus.SetState(MENU_STATE_BROWSE);
    m_Window.PanelSetTimer(LPT_POLL, 400);
    m_Window.PanelRedraw();
}

// The up and down keys have two jobs: with a field selected they move to another field, and during
// an edit they step the value.
void CLadderPanel::StepTextFieldKey(bool up)
{
    if (m_textScreens.FieldSelected() && !m_textScreens.FieldEditing()) {
        // To the nearest field start in the rows above (columns 0 to 11) or
        // below (columns 0 to 15).
        const int row = std::clamp(m_display.CursorCell(), 0, 63) / 16;
        // Rows are searched outward from the cursor's row, each from the left, and the first hit
        // ends both loops. If none is found the cursor stays where it is.
        int found = -1;
        if (up) {
            for (int r = row - 1; r >= 0 && found < 0; --r)
                for (int c = 0; c < 12 && found < 0; ++c)
                    if (m_textScreens.FieldStart(16 * r + c))
                        found = 16 * r + c;
        } else {
            for (int r = row + 1; r <= 3 && found < 0; ++r)
                for (int c = 0; c < 16 && found < 0; ++c)
                    if (m_textScreens.FieldStart(16 * r + c))
                        found = 16 * r + c;
        }
        if (found >= 0) {
            RestoreCursorGlyph();
            m_display.SetCursorCell(found);
            RefreshCursorGlyph();
        }
        return;
    }
    if (!m_textScreens.FieldEditing())
        return;
    const BYTE* screen = TextScreenBytes(m_textScreens.Current());
    if (!screen || m_display.CursorCell() < 0 || m_display.CursorCell() >= 64)
        return;
    const BYTE* row = screen + 16 * (m_display.CursorCell() / 16);
    // Registers and analog outputs have steppers of their own, because their value formats differ;
    // everything else goes through StepTextFieldValue.
    if (row[0] == 0xF0 && row[1] == 'D')
        StepDataRegisterValue(up);
    else if (row[0] == 0xF0 && row[1] == 'O')
        StepAnalogValueDigit(up ? 1 : 0);
    else
        StepTextFieldValue(up ? 1 : 0);
    RefreshCursorGlyph();
}
