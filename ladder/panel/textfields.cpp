// Text-screen fields without live values: the text of one function
// element's parameter (set value, register reference, clock settings) as
// glyphs, and a whole field composed into the composition buffer with its
// set value or '#' placeholders.
#include "ladder/panel/ladderpanel.h"
#include "platform/core/bytecodec.h"
#include "ladder/model/ladconstants.h"

#include <cstdio>

namespace {

CString Text(const char* format, int a)
{
    CString s;
    s.Format(format, a);
    return s;
}

// Encoding A: constant nibbles, a register by kind byte and number, or a
// register by the high nibble of x. `gForm`: the comparators' T1/C1 form.
CString EncodingA(BYTE x, BYTE y, BYTE z, bool six, BYTE kind, BYTE number, bool gForm)
{
    // A first byte below 0xA0 is a constant with one decimal digit per nibble. With six set, all
    // three bytes are shown: 0x12, 0x34, 0x56 gives "123456"; otherwise the first two give "1234".
    if (x < 0xA0) {
        CString s;
        if (six)
            s.Format("%d%d%d%d%d%d", x >> 4, x & 15, y >> 4, y & 15, z >> 4, z & 15);
        else
            s.Format("%d%d%d%d", x >> 4, x & 15, y >> 4, y & 15);
        return s;
    }
    // Two-letter registers: the kind from 1 to 8 picks the name and the number follows in
    // hexadecimal, so kind 3 with 0x1F gives "DR1F". Another kind gives an empty text, which the
    // caller shows as blanks.
    if (x == 0xA0) {
        static const char* const kNames[8] = {"AT%.2X", "AQ%.2X", "DR%.2X", "AS%.2X",
                                              "MD%.2X", "PI%.2X", "MX%.2X", "AR%.2X"};
        return kind >= 1 && kind <= 8 ? Text(kNames[kind - 1], number) : CString();
    }
    // For the remaining values the first byte alone is enough: the high nibble is the letter and
    // the low nibble the number, so 0xD5 gives " V05".
    const int low = x & 15;
    switch (x >> 4) {
    case 0xA: return Text(" A%.2X", low);
    case 0xB: return Text(" T%.2X", low);
    case 0xC: return Text(" C%.2X", low);
    case 0xD: return Text(" V%.2X", low);
    // The precision matters for a low nibble of 0. "%.1X" prints the digit 0, giving " T10", while
    // "%.X" has precision zero and prints nothing, giving " T1".
    case 0xE: return Text(gForm ? " T1%.1X" : " T1%.X", low);
    default: return Text(gForm ? " C1%.1X" : " C1%.X", low);
    }
}

// Encoding B: a register named by x, or a signed constant (DR) or an
// output value (AQ) in three bytes.
CString EncodingB(const BYTE v[3], bool dr, int outputMode)
{
    static const char* const kNames[12] = {" V%.2X", " A%.2X", " T%.2X", " C%.2X", "AT%.2X", "AQ%.2X",
                                           "DR%.2X", "AS%.2X", "MD%.2X", "PI%.2X", "MX%.2X", "AR%.2X"};
    const BYTE x = v[0];
    // A register has a zero low nibble and its kind code, 2 to 13, in the high one: 0x70 with 0x03
    // gives "AQ03".
    if ((x & 15) == 0 && x >= 0x20 && x <= 0xD0)
        return Text(kNames[(x >> 4) - 2], v[1]);
    // A constant has up to five decimal digits: the low nibble of the first byte, then two BCD
    // bytes. 0x01, 0x23, 0x45 gives 12345.
    const int value = (x & 15) * 10000 + BcdToInt(v[1]) * 100 + BcdToInt(v[2]);
    // A high nibble of 1 marks a negative value. The positive text starts with a space in place of
    // the minus sign, so both forms fill six cells: "-00042" and " 00042".
    if (dr)
        return (x >> 4) == 1 ? Text("%.5d", -value) : Text(" %.5d", value);
    // Output modes 2 and 4 are the current ranges, stored as a quarter of the shown value by
    // StoreAnalogOutputField: 500 is shown as "2000".
    return Text("%.4d", outputMode == 2 || outputMode == 4 ? 4 * value : value);
}

// Encoding C: constant nibbles or a register by x.
CString EncodingC(BYTE x, BYTE y)
{
    static const char* const kNames[12] = {" V", " A", " T", " C", "AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};
    if (x < 0xA0) {
        CString s;
        s.Format("%d%d%d%d", x >> 4, x & 15, y >> 4, y & 15);
        return s;
    }
    // Register kinds run from 0xF2 to 0xFD in the order of the names, so 0xF7 with 0x05 gives
    // "AQ05". Other bytes from 0xA0 up give an empty text.
    if (x >= 0xF2 && x <= 0xFD)
        return CString(kNames[x - 0xF2]) + Text("%.2X", y);
    return CString();
}

// Index 0 is Sunday. Records may hold Sunday as 7, which the remainder by 7 at the point of use
// brings back to 0.
const char* const kWeekdayPairs[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

} // namespace

void CLadderPanel::FormatElementSetValue(char letter, int n, int sub, int* out)
{
    FormatFieldSetValue(m_Program, letter, n, sub, out);
}

// Turns the set value of an element's field sub into glyphs in out. The caller must fill out
// beforehand: a missing record, an unknown letter or an unknown field leaves it untouched. It also
// needs room for at least 15 cells, the limit of the copy at the end. Points and most units are
// not included; ComposeTextField adds them.
void FormatFieldSetValue(const CLadderProgram& m_Program, char letter, int n, int sub, int* out)
{
    using CharGlyph = CLadderPanel;
    CString text;
    // Stays 0 until a value has been formatted, and is otherwise the width to be padded with
    // blanks.
    int cells = 0;
    auto record = [&](ParamTable t) { return m_Program.Params.Record(t, n); };
    switch (letter) {
    case 'T':
        // The second byte is passed twice because it has two meanings: two more digits for a
        // constant, or the kind of a two-letter register.
        if (const BYTE* b = record(PT_T))
            text = EncodingA(b[REC_T_PRESET], b[REC_T_PRESET + 1], 0, false, b[REC_T_PRESET + 1], b[REC_T_PRESET_3], false), cells = 4;
        break;
    case 'C':
        if (const BYTE* b = record(PT_C)) {
            const int mode = b[REC_MODE] >> 4;
            // From mode 8 up a counter has three separate set values, chosen by sub. Field 1 is
            // four characters wide and takes its lowest byte from the counter table behind the
            // records; fields 2 and 3 are six wide. Below mode 8 there is one value and sub is not
            // looked at.
            if (mode >= 8) {
                if (sub == 1)
                    text = EncodingA(b[REC_C8_B], b[REC_C8_B + 1], 0, false, b[REC_C8_B + 1], BYTE(n >= 1 && n <= 31 ? m_Program.Params.C[349 + n] : 0), false), cells = 4;
                else if (sub == 2)
                    text = EncodingA(b[REC_C8_A], b[REC_C8_A + 1], b[REC_C8_A_3], true, b[REC_C8_A + 1], b[REC_C8_A_3], false), cells = 6;
                else if (sub == 3)
                    text = EncodingA(b[REC_C8_C], b[REC_C8_C + 1], b[REC_C8_C_3], true, b[REC_C8_C + 1], b[REC_C8_C_3], false), cells = 6;
            } else {
                text = EncodingA(b[REC_C_PRESET], b[REC_C_PRESET + 1], b[REC_C_PRESET_3], true, b[REC_C_PRESET + 1], b[REC_C_PRESET_3], false), cells = 6;
            }
        }
        break;
    case 'G':
        if (const BYTE* b = record(PT_G)) {
            if (sub == 1)
                text = EncodingC(b[REC_G_INPUT_KIND], b[REC_G_INPUT_NUMBER]), cells = 4;
            else if (sub == 2)
                text = EncodingC(b[REC_G_INPUT_KIND + 1], b[REC_G_INPUT_NUMBER + 1]), cells = 4;
            else if (sub == 3)
                text = EncodingA(b[REC_G_REFERENCE], b[REC_G_REFERENCE + 1], 0, false, b[REC_G_REFERENCE + 1], b[REC_G_REFERENCE_3], true), cells = 4;
        }
        break;
    case 'D':
        if (const BYTE* b = record(PT_DR))
            text = EncodingB(b + REC_DR_VALUE, true, 0), cells = 6;
        break;
    case 'O':
        if (const BYTE* b = record(PT_AQ)) {
            if (n < 1 || n > 4)
                break;
            // The stored setting counts from 0 and the modes here from 1. A setting out of range
            // is treated as mode 1.
            int q = m_Program.SettingsBlock[5 + n][0] + 1;
            if (q > 4 || q < 1)
                q = 1;
            // The value bytes follow the record's number byte, where the
            // analog output dialog writes them.
            text = EncodingB(b + REC_AQ_VALUE, false, q);
            // Copied here and not at the end of the function, since this value carries its unit in
            // cells 4 and 5 after four cells of value. A character becomes its glyph by adding
            // 247, so '0' (48) is 295.
            int i = 0;
            for (; i < text.GetLength(); ++i)
                out[i] = static_cast<unsigned char>(text[i]) + 247;
            for (; i < 4; ++i)
                out[i] = LCD_GLYPH_BLANK;
            // Modes 1 and 3 show "V" and a blank, the others "mA".
            const bool volts = q == 1 || q == 3;
            out[4] = CharGlyph::CharToGlyph(volts ? 'V' : 'm');
            out[5] = volts ? LCD_GLYPH_BLANK : CharGlyph::CharToGlyph('A');
            return;
        }
        break;
    case 'R':
        // Clock values are written without separators, two glyphs per value. Modes 1 and 2 fill
        // twelve cells, two weekdays and two times, and mode 4 fills eight. ComposeTextField
        // relies on this order when it spreads them over the rows.
        if (const BYTE* b = record(PT_R)) {
            const int mode = b[REC_MODE] >> 4;
            int k = 0;
            auto weekday = [&](BYTE w) {
                out[k++] = CharGlyph::CharToGlyph(kWeekdayPairs[w % 7][0]);
                out[k++] = CharGlyph::CharToGlyph(kWeekdayPairs[w % 7][1]);
            };
            auto bcd = [&](BYTE v) {
                const int x = BcdToInt(v);
                out[k++] = LCD_GLYPH_DIGIT0 + x / 10;
                out[k++] = LCD_GLYPH_DIGIT0 + x % 10;
            };
            if (mode == 4) {
                weekday(b[REC_R_OFF_DAY]), bcd(b[REC_R_ON_TIME]), bcd(b[REC_R_ON_TIME + 1]), bcd(b[REC_R_OFF_TIME + 1]);
            } else if (mode == 1 || mode == 2) {
                weekday(b[REC_R_ON_DAY]), weekday(b[REC_R_OFF_DAY]), bcd(b[REC_R_ON_TIME]), bcd(b[REC_R_ON_TIME + 1]), bcd(b[REC_R_OFF_TIME]), bcd(b[REC_R_OFF_TIME + 1]);
            } else if (mode == 3) {
                for (int i = REC_R_ON_DAY; i <= REC_R_OFF_TIME + 1; ++i)
                    bcd(b[i]);
            }
        }
        return;
    default:
        return;
    }
    // Nothing was formatted, so the caller's cells keep what they held.
    if (!cells)
        return;
    int i = 0;
    for (; i < text.GetLength() && i < 15; ++i)
        out[i] = static_cast<unsigned char>(text[i]) + 247;
    for (; i < cells; ++i)
        out[i] = LCD_GLYPH_BLANK;
}

// Writes one field of a text screen into the composition buffer. The mark byte at the field's cell
// decides the form: 0xF0 shows the set value, 0xF1 a row of placeholders and 0xF2 a short inline
// placeholder. s counts screens from 0, while the program and the buffer count from 1.
void CLadderPanel::ComposeTextField(char letter, int n, int sub, int c, int s)
{
    if (s < 0 || s >= TEXT_SCREENS || c < 0 || c > 63)
        return;
    // Cells past the screen's last one are not written: a field near the
    // bottom writes only the rows the screen has.
    auto put = [&](int k, int g) {
        if (c + k >= 0 && c + k < 64)
            m_textScreens.PutCell(s + 1, c + k, g);
    };

    auto putText = [&](int k, const char* t) {
        for (; *t; ++t, ++k)
            put(k, AsciiGlyph(*t));
    };
    // The element number is shown as two hexadecimal digits: 31 becomes '1' and 'F'.
    const int H = static_cast<unsigned char>(NibbleToHex(BYTE((n / 16) & 15))) + 247;
    const int Lo = static_cast<unsigned char>(NibbleToHex(BYTE(n % 16))) + 247;
    const BYTE marker = m_Program.TextScreens[s + 1][c];
    int out[16];
    for (int& g : out)
        g = LCD_GLYPH_BLANK;
    // The 0xF0 branch reads the element's record without testing it again, so this check has to
    // come first. Letters that have no case here count as known.
    const bool known = [&] {
        switch (letter) {
        case 'T': return m_Program.Params.Record(PT_T, n) != nullptr;
        case 'C': return m_Program.Params.Record(PT_C, n) != nullptr;
        case 'G': return m_Program.Params.Record(PT_G, n) != nullptr;
        case 'R': return m_Program.Params.Record(PT_R, n) != nullptr;
        case 'D': return m_Program.Params.Record(PT_DR, n) != nullptr;
        default: return true;
        }
    }();
    if (marker == 0xF0 && known) {
        FormatElementSetValue(letter, n, sub, out);
        put(1, letter + 247), put(2, H), put(3, Lo), put(4, LCD_GLYPH_EQUALS);
        switch (letter) {
        case 'D':
            for (int i = 0; i < 6; ++i)
                put(5 + i, out[i]);
            break;
        case 'T': {
            const int u = m_Program.Params.Record(PT_T, n)[REC_MODE] & 15;
            // 312 is the glyph of 'A' (65 + 247), so a lower first glyph means the value doesn't
            // start with a letter. Digits get a point, 1234 becoming "12.34", and an operand
            // reference is written in four cells without one.
            if (u == 1) {
                put(5, out[0]), put(6, out[1]);
                if (out[0] < 312 && out[0] != LCD_GLYPH_BLANK)
                    put(7, LCD_GLYPH_POINT), put(8, out[2]), put(9, out[3]);
                else
                    put(7, out[2]), put(8, out[3]);
            } else if (u == 2) {
                put(5, out[0]), put(6, out[1]);
                if (out[0] < 312)
                    put(7, out[2]), put(8, LCD_GLYPH_POINT), put(9, out[3]);
            } else if (u == 3 || u == 4) {
                for (int i = 0; i < 4; ++i)
                    put(5 + i, out[i]);
                put(9, LCD_GLYPH_BLANK);
            }
            if (u == 4)
                putText(10, "Min");
            else if (u >= 1 && u <= 3)
                putText(10, "Sec");
            break;
        }
        case 'C': {
            const int mode = m_Program.Params.Record(PT_C, n)[REC_MODE] >> 4;
            if (mode < 8) {
                for (int i = 0; i < 6; ++i)
                    put(5 + i, out[i]);
            } else if (mode == 8) {
                if (sub == 1) {
                    put(5, out[0]), put(6, out[1]);
                    // The separating cell is kept for a register too, but left blank, so the
                    // digits after it stay in the same columns.
                    put(7, out[0] < 312 && out[0] != LCD_GLYPH_BLANK ? LCD_GLYPH_POINT : LCD_GLYPH_BLANK);
                    put(8, out[2]), put(9, out[3]);
                    putText(10, "Sec");
                } else if (sub == 2 || sub == 3) {
                    for (int i = 0; i < 6; ++i)
                        put(5 + i, out[i]);
                    put(11, sub == 2 ? 496 : 497);
                }
            }
            break;
        }
        case 'R': {
            // The second and third rows of a clock belong to the same element, so its name is not
            // repeated there.
            if (sub == 2 || sub == 3)
                put(1, LCD_GLYPH_BLANK), put(2, LCD_GLYPH_BLANK), put(3, LCD_GLYPH_BLANK);
            const int mode = m_Program.Params.Record(PT_R, n)[REC_MODE] >> 4;
            if (mode >= 1 && mode <= 3) {
                // Offsets run on across rows of 16 cells: 21 is column 5 of the next row and 37 is
                // column 5 of the one after. Mode 3 holds dates, whose parts are parted by a
                // point; the other modes hold times and use a colon.
                const int sep = mode == 3 ? LCD_GLYPH_POINT : LCD_GLYPH_COLON;
                put(5, out[0]), put(6, out[1]), put(7, LCD_GLYPH_MINUS), put(8, out[2]), put(9, out[3]);
                put(21, out[4]), put(22, out[5]), put(23, sep), put(24, out[6]), put(25, out[7]);
                putText(26, "ON");
                put(37, out[8]), put(38, out[9]), put(39, sep), put(40, out[10]), put(41, out[11]);
                putText(42, "OFF");
            } else if (mode == 4) {
                put(8, out[0]), put(9, out[1]);
                put(21, out[2]), put(22, out[3]), put(23, LCD_GLYPH_COLON), put(24, out[4]), put(25, out[5]);
                put(39, LCD_GLYPH_COLON), put(40, out[6]), put(41, out[7]);
            }
            break;
        }
        case 'G':
            put(5, out[0]), put(6, out[1]);
            if (out[0] < 312)
                put(7, LCD_GLYPH_POINT), put(8, out[2]), put(9, out[3]);
            put(10, CharToGlyph('V'));
            break;
        default:
            break;
        }
        return;
    }
    if (marker == 0xF0 || marker == 0xF1) {
        // Current values exist only while the program runs: placeholders.
        // (A set-value row of an element the tables lack shows them too.)
        put(1, letter + 247), put(2, H), put(3, Lo), put(4, LCD_GLYPH_EQUALS);
        switch (letter) {
        case 'D': case 'C':
            putText(5, "######");
            break;
        case 'T': {
            const BYTE* rec = m_Program.Params.Record(PT_T, n);
            // With no record to ask, base 3 is assumed, which gives four places and "Sec".
            const int u = rec ? rec[REC_MODE] & 15 : 3;
            if (u == 1) putText(5, "##.##");
            else if (u == 2) putText(5, "###.#");
            else if (u == 3) putText(5, "#### ");
            else if (u == 4) putText(5, "#### "), putText(10, "Min");
            if (u >= 1 && u <= 3)
                putText(10, "Sec");
            break;
        }
        case 'R': {
            const BYTE* rec = m_Program.Params.Record(PT_R, n);
            const bool date = rec && (rec[REC_MODE] >> 4) == 3;
            // Eight placeholders are written first and two of them are then replaced by
            // separators: a date reads "##.##.##" and a weekday with time "## ##:##".
            putText(5, "########");
            put(7, date ? LCD_GLYPH_POINT : LCD_GLYPH_BLANK);
            put(10, date ? LCD_GLYPH_POINT : LCD_GLYPH_COLON);
            break;
        }
        case 'A':
            putText(5, "#.##V");
            put(5, LCD_GLYPH_HASH);
            break;
        case 'I': case 'Z': case 'M': case 'X':
            putText(5, "###");
            break;
        default:
            break;
        }
        return;
    }
    // An inline field replaces its own mark cell with a placeholder and stays short, as other text
    // may follow in the row: seven cells for D and C, five for T and A, and four for the bit
    // operands.
    if (marker == 0xF2) {
        put(1, letter + 247), put(2, H), put(3, Lo);
        switch (letter) {
        case 'D': case 'C':
            put(0, LCD_GLYPH_HASH), putText(4, "###");
            break;
        case 'T': case 'A':
            put(0, LCD_GLYPH_HASH), put(4, LCD_GLYPH_HASH);
            break;
        case 'I': case 'Z': case 'X': case 'M':
            put(0, LCD_GLYPH_HASH);
            break;
        default:
            break;
        }
    }
}
