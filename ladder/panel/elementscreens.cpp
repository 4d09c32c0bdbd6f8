// Function-element pictures on the panel's LCD: the frame of line glyphs,
// the inputs left of it, the parameters inside and the label right of it,
// offline from the element's parameter record and live from the values the
// simulation or the monitor keeps. Also the placeholders a new mode shows
// and the FUN.BLOCK page's first picture.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>
#include <cstdio>

using namespace elementcells;

// ---- Shared placements ----

int CLadderPanel::BlockScreenBase() const
{
    // A picture at the top starts at cell 0. Otherwise it starts at the program display's top row,
    // capped so that its four rows of 16 cells still fit in the buffer.
    if (m_element.AtTop())
        return 0;
    return 16 * std::clamp(m_display.TopRow(), 0, LCD_CELLS / 16 - 4);
}

CString CLadderPanel::ParamText(const BYTE* v, int width, int encoding) const
{
    return m_Doc.PanelFormatParamValue(v, width, encoding);
}

// Characters that fall outside the buffer are dropped one by one, but nothing stops at column 15.
// A text that is too long runs on into the next row, so callers cut theirs to length.
void CLadderPanel::PutCellText(int cell, const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (cell + i >= 0 && cell + i < LCD_CELLS)
            m_display.PutGlyph(cell + i, CharToGlyph(text[i]));
}

// A value of width 5, encoding 2, in columns 4 (sign) to 9; with a point,
// the three first digits, the point in column 8 and two more digits.
void CLadderPanel::PlaceF5(int base, int r, const BYTE* v, bool blankCol10, bool point)
{
    // The length tells the forms apart: six characters are a sign and five digits, five are digits
    // without a sign, and anything else is treated as an operand reference.
    const CString t = ParamText(v, 5, 2);
    const int row = base + 16 * r;
    const int len = t.GetLength();
    // Indexes past the end of the text draw blanks, so a short text also clears what stood there
    // before.
    auto put = [&](int c, int i) { m_display.PutGlyph(row + c, i < len ? CharToGlyph(t[i]) : LCD_GLYPH_BLANK); };
    // Both signs and all digits sort at or below '9' while letters sort above it, so a
    // six-character text that starts with a letter is not taken for a number.
    const bool signedText = len == 6 && t[0] != ' ' && t[0] <= '9';
    if (signedText || len == 5) {
        const int first = signedText ? 1 : 0;
        // A plus sign is not drawn. The blank written in its place also clears an earlier minus.
        m_display.PutGlyph(row + 4, signedText && t[0] == '-' ? LCD_GLYPH_VALUE_MINUS : LCD_GLYPH_BLANK);
        // With the point, "+12345" puts 123 in columns 5 to 7, the point in column 8 and 45 in
        // columns 9 and 10.
        if (point) {
            for (int i = 0; i < 3; ++i)
                put(5 + i, first + i);
            m_display.PutGlyph(row + 8, LCD_GLYPH_POINT);
            put(9, first + 3);
            put(10, first + 4);
        } else {
            for (int i = 0; i < 5; ++i)
                put(5 + i, first + i);
        }
    } else {
        // An operand reference.
        for (int i = 0; i < 4; ++i)
            put(5 + i, i);
        m_display.PutGlyph(row + 9, LCD_GLYPH_BLANK);
    }
    // Not to be combined with the point form, whose last digit stands in column 10 and would be
    // wiped here.
    if (blankCol10)
        m_display.PutGlyph(row + 10, LCD_GLYPH_BLANK);
}

// A width-4 encoding-1 value from column k: a constant as dd.dd.
void CLadderPanel::PlaceF4(int base, int r, int k, const BYTE* v)
{
    const CString t = ParamText(v, 4, 1);
    const int cell = base + 16 * r + k;
    const int len = t.GetLength();
    auto put = [&](int c, int i) { m_display.PutGlyph(cell + c, i < len ? CharToGlyph(t[i]) : LCD_GLYPH_BLANK); };
    // Four characters starting with a sign or digit are a constant: "1234" becomes 12.34 and takes
    // five cells. A reference takes four, so the fifth is blanked below.
    if (len == 4 && t[0] != ' ' && t[0] <= '9') {
        put(0, 0), put(1, 1);
        m_display.PutGlyph(cell + 2, LCD_GLYPH_POINT);
        put(3, 2), put(4, 3);
    } else {
        for (int i = 0; i < 4; ++i)
            put(i, i);
        m_display.PutGlyph(cell + 4, LCD_GLYPH_BLANK);
    }
}

// A width-6 encoding-1 value from column k.
void CLadderPanel::PlaceF6(int base, int r, int k, const BYTE* v)
{
    const CString t = ParamText(v, 6, 1);
    const int cell = base + 16 * r + k;
    for (int i = 0; i < std::min(2, t.GetLength()); ++i)
        m_display.PutGlyph(cell + i, CharToGlyph(t[i]));
    if (t.GetLength() == 6)
        for (int i = 2; i < 6; ++i)
            m_display.PutGlyph(cell + i, CharToGlyph(t[i]));
}

// A live value as a sign in column 4 and five digits in columns 5 to 9.
void CLadderPanel::PlaceL5(int base, int r, int value)
{
    char t[24];
    // The precision pads to five digits and does not count the sign: -42 becomes "-00042", which
    // is drawn as the minus glyph in column 4 and 00042 after it.
    std::snprintf(t, sizeof t, "%.5d", value);
    const int row = base + 16 * r;
    const bool negative = t[0] == '-';
    m_display.PutGlyph(row + 4, negative ? LCD_GLYPH_VALUE_MINUS : LCD_GLYPH_BLANK);
    for (int i = 0; i < 5; ++i) {
        const char ch = t[(negative ? 1 : 0) + i];
        m_display.PutGlyph(row + 5 + i, ch ? CharToGlyph(ch) : LCD_GLYPH_BLANK);
        if (!ch)
            break;
    }
}

// An input operand in columns 0 to 2: "Low" when it is not connected.
void CLadderPanel::PutInputOperand(int base, int r, BYTE letter, BYTE number)
{
    const int cell = base + 16 * r;
    // The character 'o' in the number byte marks an input that is not connected. The letter byte
    // is then ignored.
    if (number == 'o') {
        PutCellText(cell, "Low");
        return;
    }
    m_display.PutGlyph(cell, CharToGlyph(char(letter)));
    PutCellText(cell + 1, TwoHex(number));
}

// The enable operand of the two-letter kinds in (1,12) to (1,14).
void CLadderPanel::PutEnableOperand(int base, BYTE kind, BYTE number)
{
    // Row 1, column 12. On the two-letter kinds twoLetterFrame blanks this cell, so the frame has
    // to be drawn before the operand.
    const int cell = base + 16 + 12;
    if (kind == 0) {
        PutCellText(cell, "Nop");
        return;
    }
    // Kind 1 is an M operand, and every other non-zero kind is drawn as N.
    m_display.PutGlyph(cell, CharToGlyph(kind == 1 ? 'M' : 'N'));
    PutCellText(cell + 1, TwoHex(number));
}

// Writes the kind letter in column 13 and the number as two hex digits in columns 14 and 15.
// Without twoLetters the first letter is ignored and column 12 keeps the frame's right side.
void CLadderPanel::PutBlockLabel(int base, int row, char first, char kind, int n, bool twoLetters)
{
    const int cell = base + 16 * row;
    if (twoLetters)
        m_display.PutGlyph(cell + 12, CharToGlyph(first));
    m_display.PutGlyph(cell + 13, CharToGlyph(kind));
    PutCellText(cell + 14, TwoHex(n));
}

void CLadderPanel::PutComparatorInput(int cell, BYTE kindByte, BYTE number)
{
    // A kind byte from 0xA0 up marks an operand, with its kind in the low four bits: 0xA3 asks for
    // the name of kind 3. Below that the two bytes are the digits of a constant, so 0x12 and 0x34
    // give "1234", which goes to PlacePointed.
    if (kindByte >= 0xA0) {
        PutCellText(cell, OperandKindName(kindByte & 15));
        PutCellText(cell + 2, TwoHex(number));
    } else {
        PlacePointed(cell, Format("%.2X%.2X", kindByte, number), 2);
    }
}

// Offline the three parameters take rows 1 to 3 and row 0 stays free. Live, the first four values
// of the element's row fill all four rows.
void CLadderPanel::PlaceArFirstPage(int base, const BYTE* rec, int n)
{
    if (!IsLive()) {
        PlaceF5(base, 1, rec + REC_AR_VALUES, true, false);
        PlaceF5(base, 2, rec + REC_AR_VALUES + REC_VALUE_BYTES, true, false);
        PlaceF5(base, 3, rec + REC_AR_VALUES + 2 * REC_VALUE_BYTES, false, false);
    } else {
        const std::int32_t* v = LiveRow(m_Live.AR, n);
        for (int r = 0; r < 4; ++r)
            PlaceL5(base, r, v[r]);
    }
}

// The clock a live clock switch shows: the panel's stored clock while the link is open, otherwise
// the window's local time. Both ways the year is cut to two digits, so 2031 gives 31.
LadderClock CLadderPanel::ElementClock() const
{
    LadderClock c;
    if (m_Relay.PanelLinkOpen()) {
        c = m_Clock;
        c.Year %= 100;
    } else {
        const LadderSimTime t = m_Window.PanelLocalTime();
        c.Year = t.Year % 100, c.Month = t.Month, c.Day = t.Day, c.Weekday = t.Weekday;
        c.Hour = t.Hour, c.Minute = t.Minute, c.Second = t.Second;
    }
    return c;
}

// ---- The block picture ----

// The picture of a function element as it is built: its cells from B, the
// element's record, and where the cursor goes once it stands.
struct ElementPicture {
    // The panel is held by reference, so the const helpers below can still write to its display.
    CLadderPanel& P;
    // The picture's first cell in the display buffer. Row r, column c is cell B + 16 * r + c.
    int B;
    char first, kind;
    int n;
    // Points into the parameter tables or at the shared record of zeros, so it is not null and the
    // builders read it without a check.
    const BYTE* rec;
    // The high four bits of the mode byte. The L picture reads that byte the other way round and
    // does not use this field.
    int mode;
    bool live;
    // A buffer cell, not an offset from B. At -1 the caller leaves the cursor where it was.
    int cursor = -1;
    bool advance = false; // the cursor moves on to the first digit from `cursor`
    CLadderLcdDisplay::CellRef at(int r, int c) const { return P.CellAt(B + 16 * r + c); }
    void text(int r, int c, const CString& t) const { P.PutCellText(B + 16 * r + c, t); }
    void letter(int r, int c, char ch) const { at(r, c) = CLadderPanel::CharToGlyph(ch); }
    void digit(int r, int c, int d) const
    {
        // Draws a single hex digit from the low four bits, so higher bits of a larger value are
        // lost.
        at(r, c) = CLadderPanel::CharToGlyph(CLadderPanel::NibbleToHex((unsigned char)(d & 15)));
    }
    // The right side of a kind labelled with two letters stands in column 11.
    void twoLetterFrame(bool line) const
    {
        // Moves the frame's right side one column left, which frees column 12 for the label's
        // first letter. Cell (2,12) is not blanked because PutBlockLabel writes that letter there.
        at(0, 11) = 476, at(1, 11) = line ? 371 : 277, at(2, 11) = 277, at(3, 11) = 474;
        at(0, 12) = at(1, 12) = at(3, 12) = LCD_GLYPH_BLANK;
    }
};

// Draws the empty frame, looks up the element's record and hands both to the builder of its kind.
// The builder changes the frame cells it needs and reports a cursor cell, which is applied after
// the drawing is finished.
void CLadderPanel::BuildFunctionBlockScreen(char first, char kind, int n)
{
    const int B = BlockScreenBase();
    const bool live = IsLive() != FALSE;

    // The builders write just the cells they use, so the old picture has to be cleared first or
    // its leftovers would show through.
    m_display.FillCells(B, B + 64, LCD_GLYPH_BLANK);
    // The default sides in columns 3 and 12, top to bottom. Builders replace single cells, such as
    // 407 where an input joins on the left or 372 for an input at the bottom row.
    static const int kLeft[4] = {477, 371, 407, 472};
    static const int kRight[4] = {476, 371, 277, 474};
    for (int r = 0; r < 4; ++r) {
        m_display.PutGlyph(B + 16 * r + 3, kLeft[r]);
        m_display.PutGlyph(B + 16 * r + 12, kRight[r]);
    }

    const ElementKind ek = ElementKindOf(first, kind);
    m_element.SetShown(ek.Code, n);

    // An unknown kind or a number outside the table yields a record of zeros, so the mode below
    // becomes 0 and the builders stay within valid memory.
    const BYTE* rec = ElementRecord(m_Program.Params, ek.Table, n);
    ElementPicture pic{*this, B, first, kind, n, rec, rec[REC_MODE] >> 4, live};
    switch (ek.Code) {
    case LK_C:
        BuildCounterPicture(pic);
        break;
    case LK_T:
        BuildTimerPicture(pic);
        break;
    case LK_R:
        BuildClockPicture(pic);
        break;
    case LK_DR:
        BuildRegisterPicture(pic);
        break;
    case LK_AR:
        BuildArPicture(pic);
        break;
    case LK_PI:
        BuildPiPicture(pic);
        break;
    case LK_MD:
    case LK_AS:
        BuildAsMdPicture(pic);
        break;
    case LK_MX:
        BuildMxPicture(pic);
        break;
    case LK_MU:
        BuildMuPicture(pic);
        break;
    case LK_G:
        BuildComparatorPicture(pic);
        break;
    case LK_H:
        BuildHmiPicture(pic);
        break;
    case LK_L:
        BuildDataLinkPicture(pic);
        break;
    case LK_P:
        BuildPwmPicture(pic);
        break;
    case LK_SHIFT:
        BuildShiftPicture(pic);
        break;
    // An unknown kind shows the bare frame and leaves the cursor alone.
    default:
        break;
    }
    int cursor = pic.cursor;
    if (cursor >= 0) {
        // Steps over blanks and over glyphs from the colon up, and stops at the picture's last
        // cell, B + 63, at the latest. For AR it starts on the sign cell (3,4); if that is blank
        // and a digit follows, the cursor ends on (3,5).
        if (pic.advance)
            while (cursor < B + 63 &&
                   (m_display.Cell(cursor) == LCD_GLYPH_BLANK || m_display.Cell(cursor) >= LCD_GLYPH_COLON))
                ++cursor;
        m_display.SetCursorCell(cursor);
    }
    // Comes after all drawing, because the glyph remembered under the cursor has to belong to the
    // new picture.
    if (m_display.CursorInBuffer())
        m_display.SaveGlyphUnderCursor();
}


// A counter: mode, inputs, preset (the three values of mode 8).
void CLadderPanel::BuildCounterPicture(ElementPicture& e)
{
    const int B = e.B;
    const int n = e.n;
    const BYTE* rec = e.rec;
    const int mode = e.mode;
    const bool live = e.live;
    int& cursor = e.cursor;
    // The low four bits are the last digit of the fixed input in modes 7 and 8: a mode byte of
    // 0x71 is mode 7 with input I01.
    const int hs = rec[REC_MODE] & 15;
    PutBlockLabel(B, 2, ' ', 'C', n, false);
    e.digit(0, 4, mode);
    e.at(1, 3) = 407, e.at(2, 3) = 371;
    // The third byte is stored apart from the first two, so the three are gathered into one run
    // for ParamText.
    const BYTE preset[3] = {rec[REC_C_PRESET], rec[REC_C_PRESET + 1], rec[REC_C_PRESET_3]};
    if (!live) {
        if (mode == 0) {
            // Mode 0 has no inputs, so the joint set above goes back to a plain line.
            e.at(1, 3) = 371;
        } else if (mode <= 7) {
            e.at(3, 3) = 372;
            if (mode == 7)
                e.letter(1, 0, 'I'), e.letter(1, 1, '0'), e.digit(1, 2, hs);
            else
                PutInputOperand(B, 1, rec[REC_C_INPUT1_LETTER], rec[REC_C_INPUT1_NUMBER]);
            PutInputOperand(B, 3, rec[REC_C_INPUT2_LETTER], rec[REC_C_INPUT2_NUMBER]);
            PlaceF6(B, 2, 5, preset);
        } else if (mode == 8) {
            e.letter(1, 0, 'I'), e.letter(1, 1, '0'), e.digit(1, 2, hs);
            // The third byte of this value is kept outside the counter's record. The number is
            // clamped to 1 to 31 before that lookup because n may lie outside the table.
            const BYTE gate[3] = {rec[REC_C8_B], rec[REC_C8_B + 1], m_Program.Params.CounterExtra(std::clamp(n, 1, 31))};
            const BYTE on[3] = {rec[REC_C8_A], rec[REC_C8_A + 1], rec[REC_C8_A_3]};
            const BYTE off[3] = {rec[REC_C8_C], rec[REC_C8_C + 1], rec[REC_C8_C_3]};
            // The rows show the record's B, A and C values in that order, the first as dd.dd and
            // the other two with up to six digits.
            PlaceF4(B, 1, 5, gate);
            PlaceF6(B, 2, 5, on);
            PlaceF6(B, 3, 5, off);
        }
    } else {
        const std::int32_t* v = LiveRow(m_Live.Counter, n);
        if (mode >= 1 && mode <= 7) {
            e.at(3, 3) = 372;
            if (mode == 7)
                e.letter(1, 0, 'I'), e.letter(1, 1, '0'), e.digit(1, 2, hs);
            else
                PutInputOperand(B, 1, rec[REC_C_INPUT1_LETTER], rec[REC_C_INPUT1_NUMBER]);
            PutInputOperand(B, 3, rec[REC_C_INPUT2_LETTER], rec[REC_C_INPUT2_NUMBER]);
            // Row 2 takes the second live value, the row where the preset stands offline, and row
            // 1 above it takes the first. Left(6) keeps a longer number from running on towards
            // the frame.
            e.text(2, 4, Format("%.6d", v[1]).Left(6));
            e.text(1, 4, Format("%.6d", v[0]).Left(6));
        } else if (mode == 8) {
            e.letter(1, 0, 'I'), e.digit(1, 1, hs);
            // The measured value, hundredths, as dd.dd.
            const CString t = Format("%.4d", v[3]);
            // A value of 1234 is split into 12, the point and 34.
            e.text(1, 3, t.Left(2)), e.at(1, 5) = LCD_GLYPH_POINT, e.text(1, 6, t.Mid(2, 2));
            e.text(2, 3, Format("%.6d", v[4]).Left(6));
            e.text(3, 3, Format("%.6d", v[5]).Left(6));
            e.text(0, 6, m_States.Of(LK_C, n) ? "ON" : "OFF");
        }
    }
    // Mode 0 puts the cursor on the mode digit. Otherwise it goes to (2,4) if a digit stands
    // there, as in the live picture, or to (2,7) inside the offline preset, which starts in column
    // 5.
    cursor = mode == 0 ? B + 4 : IsDigitGlyph(e.at(2, 4)) ? B + 36 : B + 39;
}


// A timer: mode, time base, preset and input.
void CLadderPanel::BuildTimerPicture(ElementPicture& e)
{
    const int B = e.B;
    const int n = e.n;
    const BYTE* rec = e.rec;
    const int mode = e.mode;
    const bool live = e.live;
    int& cursor = e.cursor;
    // The low four bits are the time base, which decides the place of the point and the unit.
    const int tb = rec[REC_MODE] & 15;
    PutBlockLabel(B, 2, ' ', 'T', n, false);
    e.digit(0, 4, mode);
    // Mode 0 has no time base, preset or input, so the picture ends with the label and the mode
    // digit under the cursor.
    if (mode == 0) {
        e.at(2, 3) = 371;
        cursor = B + 4;
        return;
    }
    e.at(1, 3) = 407;
    e.digit(1, 2, tb);
    if (!live) {
        const BYTE preset[3] = {rec[REC_T_PRESET], rec[REC_T_PRESET + 1], rec[REC_T_PRESET_3]};
        const CString t = ParamText(preset, 4, 1);
        const int len = t.GetLength();
        if (len >= 2)
            e.text(2, 4, t.Left(2));
        // Time bases 1 to 3 count in seconds, the others in minutes. The unit starts in column 9
        // because the preset takes columns 4 to 8, point included.
        e.text(2, 9, tb >= 1 && tb <= 3 ? "Sec" : "Min");
        // A constant preset, which starts below 'A'. With "1234", base 1 shows 12.34, base 2 shows
        // 123.4 and any other base shows 1234 with a blank after it.
        if (len == 4 && t[0] < 'A' && t[0] != ' ') {
            if (tb == 1)
                e.at(2, 6) = LCD_GLYPH_POINT, e.text(2, 7, t.Mid(2, 2));
            else if (tb == 2)
                e.letter(2, 6, t[2]), e.at(2, 7) = LCD_GLYPH_POINT, e.letter(2, 8, t[3]);
            else
                e.text(2, 6, t.Mid(2, 2)), e.at(2, 8) = LCD_GLYPH_BLANK;
        } else if (len == 3) {
            // A three-character operand reference. The two blanks fill the rest of the five-cell
            // field.
            e.letter(2, 6, t[2]);
            e.at(2, 7) = e.at(2, 8) = LCD_GLYPH_BLANK;
        } else if (len == 4) {
            e.text(2, 6, t.Mid(2, 2));
            e.at(2, 8) = LCD_GLYPH_BLANK;
        }
    } else {
        const std::int32_t* v = LiveRow(m_Live.Timer, n);
        const CString set = Format("%.4d", v[1]);
        // Row 1 shows the first live value and row 2 the second, both with the point placed by the
        // time base. Base 2 turns 1234 into "12" followed by "3.4Sec".
        for (int r = 1; r <= 2; ++r) {
            const CString t = Format("%.4d", v[r - 1]);
            e.text(r, 4, t.Left(2));
            if (set.GetLength() == 4 && t.GetLength() >= 4) {
                if (tb == 1)
                    e.text(r, 6, "." + t.Mid(2, 2) + "Sec");
                else if (tb == 2)
                    e.text(r, 6, t.Mid(2, 1) + "." + t.Mid(3, 1) + "Sec");
                else
                    e.text(r, 6, t.Mid(2, 2) + (tb == 3 ? " Sec" : " Min")); // time base 3 counts seconds
            }
        }
    }
    e.at(2, 3) = 371;
    // Modes 1 and 5 have no input on row 3 and keep the frame's plain corner.
    // ResetBlockScreenForMode makes the same split, so the two have to change together.
    if (mode != 1 && mode != 5) {
        e.at(3, 3) = 372;
        PutInputOperand(B, 3, rec[REC_T_INPUT_LETTER], rec[REC_T_INPUT_NUMBER]);
    }
    cursor = B + 36;
    // A three-cell shift is not needed here: the cursor moves one cell at most, off a blank first
    // character of the offline preset.
    if (!live && m_display.Cell(cursor) == LCD_GLYPH_BLANK)
        ++cursor;
}


// A clock switch: days, on and off times.
void CLadderPanel::BuildClockPicture(ElementPicture& e)
{
    const int B = e.B;
    const int n = e.n;
    const BYTE* rec = e.rec;
    const int mode = e.mode;
    const bool live = e.live;
    int& cursor = e.cursor;
    PutBlockLabel(B, 2, ' ', 'R', n, false);
    // A clock switch shows its mode at (1,2), left of the frame, not at (0,4) as counters and
    // timers do.
    e.digit(1, 2, mode);
    e.at(1, 3) = 407, e.at(2, 3) = 371;
    // Draws two BCD bytes as two-digit numbers around a mark in column 7: 0x08 and 0x30 with ':'
    // give 08:30.
    auto split = [&](int r, int a, int b, char mark) {
        const CString t = Format("%.2d%.2d", BcdToInt(a), BcdToInt(b));
        e.text(r, 5, t.Left(2)), e.letter(r, 7, mark), e.text(r, 8, t.Mid(2, 2));
    };
    if (mode == 1 || mode == 2) {
        // The remainder keeps the weekday within 0 to 6 whatever the byte holds.
        PutLcdWeekday(rec[REC_R_ON_DAY] % 7, B + 5, B + 6);
        e.at(0, 7) = LCD_GLYPH_MINUS;
        PutLcdWeekday(rec[REC_R_OFF_DAY] % 7, B + 8, B + 9);
        split(2, rec[REC_R_ON_TIME], rec[REC_R_ON_TIME + 1], ':');
        split(3, rec[REC_R_OFF_TIME], rec[REC_R_OFF_TIME + 1], ':');
    } else if (mode == 3) {
        // Mode 3 reads the same bytes differently: the two day bytes become one pair of numbers on
        // row 0, and the time bytes become dotted pairs.
        split(0, rec[REC_R_ON_DAY], rec[REC_R_OFF_DAY], '-');
        split(2, rec[REC_R_ON_TIME], rec[REC_R_ON_TIME + 1], '.');
        split(3, rec[REC_R_OFF_TIME], rec[REC_R_OFF_TIME + 1], '.');
    } else if (mode == 4) {
        // Mode 4 has a single weekday, taken from the off-day byte, and its off time shows just
        // the second byte after a colon, such as :30.
        PutLcdWeekday(rec[REC_R_OFF_DAY] % 7, B + 8, B + 9);
        split(2, rec[REC_R_ON_TIME], rec[REC_R_ON_TIME + 1], ':');
        e.at(3, 7) = LCD_GLYPH_COLON;
        e.text(3, 8, Format("%.2d", BcdToInt(rec[REC_R_OFF_TIME + 1])));
    }
    // Row 1 inside the frame is unused offline, so the running clock goes there. Mode 3 shows the
    // date as six digits, year first; the others show hours and minutes.
    if (live && mode >= 1 && mode <= 4) {
        const LadderClock c = ElementClock();
        if (mode == 3)
            e.text(1, 5, Format("%.2d%.2d%.2d", c.Year, c.Month, c.Day));
        else
            e.text(1, 5, Format("%.2d:%.2d", c.Hour, c.Minute));
    }
    // In mode 0 this is the mode digit at (1,2), otherwise the second digit of the value on row 2.
    cursor = mode == 0 ? B + 18 : B + 38;
}


// A data register: its value or operand.
void CLadderPanel::BuildRegisterPicture(ElementPicture& e)
{
    const int B = e.B;
    const int n = e.n;
    const BYTE* rec = e.rec;
    const bool live = e.live;
    int& cursor = e.cursor;
    bool& advance = e.advance;
    // A register has no box, so the frame the caller has just drawn is wiped again.
    m_display.FillCells(B, B + 64, LCD_GLYPH_BLANK);
    e.text(2, 0, "DR" + TwoHex(n));
    e.at(2, 4) = LCD_GLYPH_EQUALS;
    if (!live) {
        const CString t = ParamText(rec + REC_DR_VALUE, 5, 2);
        const int len = t.GetLength();
        // A signed constant puts its sign in column 5 and its digits in columns 6 to 10. Five
        // digits without a sign take the same columns, and a reference takes four of them with a
        // blank after it.
        if (len == 6 && t[0] != ' ' && t[0] <= '9') {
            e.at(2, 5) = t[0] == '-' ? LCD_GLYPH_VALUE_MINUS : LCD_GLYPH_BLANK;
            e.text(2, 6, t.Mid(1, 5));
        } else if (len == 5) {
            e.text(2, 6, t);
        } else {
            e.text(2, 6, t.Left(4));
            e.at(2, 10) = LCD_GLYPH_BLANK;
        }
    } else {
        const std::int32_t* v = LiveRow(m_Live.DR, n);
        const CString t = Format("%.5d", v[0]);
        const bool negative = t[0] == '-';
        e.at(2, 5) = negative ? LCD_GLYPH_VALUE_MINUS : LCD_GLYPH_BLANK;
        e.text(2, 6, t.Mid(negative ? 1 : 0, 5));
        // With the third live value at zero the upper row shows 00000. Otherwise it repeats the
        // sign and digits of the row below, one column further right, which lines its digits up
        // with those zeros.
        if (v[2] == 0)
            e.text(1, 7, "00000");
        else
            for (int c = 0; c < 6; ++c)
                e.at(1, 6 + c) = e.at(2, 5 + c);
    }
    cursor = B + 38;
    advance = true;
}


// AR: mode, inputs, values and the error output.
void CLadderPanel::BuildArPicture(ElementPicture& e)
{
    const int B = e.B;
    const int n = e.n;
    const BYTE* rec = e.rec;
    const int mode = e.mode;
    int& cursor = e.cursor;
    bool& advance = e.advance;
    m_element.SetHasPages(1);
    // Has to come before the enable operand, since it blanks the cell where that operand starts.
    e.twoLetterFrame(false);
    e.at(0, 3) = 373, e.at(1, 3) = 407, e.at(2, 3) = 407;
    PutBlockLabel(B, 2, 'A', 'R', n, true);
    e.digit(0, 2, mode);
    // The page digit in the corner, the first page of an element that has several.
    e.at(3, 15) = LCD_GLYPH_DIGIT0 + 1;
    PutInputOperand(B, 1, rec[REC_AR_INPUT1_LETTER], rec[REC_AR_INPUT1_NUMBER]);
    PutInputOperand(B, 2, rec[REC_AR_INPUT2_LETTER], rec[REC_AR_INPUT2_NUMBER]);
    PutEnableOperand(B, rec[REC_AR_ERROR_KIND], rec[REC_AR_ERROR_NUMBER]);
    PlaceArFirstPage(B, rec, n);
    cursor = B + 52;
    advance = true;
}


// PI: values and the error output.
void CLadderPanel::BuildPiPicture(ElementPicture& e)
{
    const int B = e.B;
    const int n = e.n;
    const BYTE* rec = e.rec;
    const bool live = e.live;
    int& cursor = e.cursor;
    bool& advance = e.advance;
    m_element.SetHasPages(1);
    e.twoLetterFrame(false);
    e.at(2, 3) = 371;
    PutBlockLabel(B, 2, 'P', 'I', n, true);
    PutEnableOperand(B, rec[REC_PI_ERROR_KIND], rec[REC_PI_ERROR_NUMBER]);
    e.at(3, 15) = LCD_GLYPH_DIGIT0 + 1;
    if (!live) {
        PlaceF5(B, 1, rec + REC_PI_VALUES, true, false);
        PlaceF5(B, 2, rec + REC_PI_VALUES + REC_VALUE_BYTES, true, false);
        // The third value is the one drawn with a point, so column 10 holds its last digit and
        // must not be blanked.
        PlaceF5(B, 3, rec + REC_PI_VALUES + 2 * REC_VALUE_BYTES, false, true);
    } else {
        const std::int32_t* v = LiveRow(m_Live.PI, n);
        // The rows take live values 0, 3, 4 and 5. Values 1 and 2 are not part of this page.
        PlaceL5(B, 0, v[0]), PlaceL5(B, 1, v[3]), PlaceL5(B, 2, v[4]), PlaceL5(B, 3, v[5]);
    }
    cursor = B + 52;
    advance = true;
}


// AS and MD: values and the error output.
void CLadderPanel::BuildAsMdPicture(ElementPicture& e)
{
    const int B = e.B;
    const int n = e.n;
    const BYTE* rec = e.rec;
    const bool live = e.live;
    int& cursor = e.cursor;
    e.twoLetterFrame(false);
    e.at(2, 3) = 371;
    // AS and MD share one record layout and one picture. The kind matters just for the label and
    // for the live table to read.
    const bool md = ElementKindOf(e.first, e.kind).Code == LK_MD;
    PutBlockLabel(B, 2, md ? 'M' : 'A', md ? 'D' : 'S', n, true);
    PutEnableOperand(B, rec[REC_ASMD_ERROR_KIND], rec[REC_ASMD_ERROR_NUMBER]);
    if (!live) {
        // Offline the three parameters take rows 1 to 3. Live, row 0 is filled as well.
        for (int r = 1; r <= 3; ++r)
            PlaceF5(B, r, rec + REC_ASMD_VALUES + REC_VALUE_BYTES * (r - 1), false, false);
    } else {
        const std::int32_t* v = md ? LiveRow(m_Live.MD, n) : LiveRow(m_Live.AS, n);
        for (int r = 0; r < 4; ++r)
            PlaceL5(B, r, v[r]);
    }
    cursor = B + 56;
}


// MX: selectors and values.
void CLadderPanel::BuildMxPicture(ElementPicture& e)
{
    const int B = e.B;
    const int n = e.n;
    const BYTE* rec = e.rec;
    const bool live = e.live;
    int& cursor = e.cursor;
    bool& advance = e.advance;
    e.twoLetterFrame(true);
    e.at(1, 3) = 407, e.at(2, 3) = 407;
    PutBlockLabel(B, 2, 'M', 'X', n, true);
    PutInputOperand(B, 1, rec[REC_MX_SELECTOR1_LETTER], rec[REC_MX_SELECTOR1_NUMBER]);
    PutInputOperand(B, 2, rec[REC_MX_SELECTOR2_LETTER], rec[REC_MX_SELECTOR2_NUMBER]);
    if (!live) {
        // The four values use every row, so no mode digit is drawn inside this picture.
        for (int r = 0; r < 4; ++r)
            PlaceF5(B, r, rec + REC_MX_VALUES + REC_VALUE_BYTES * r, true, false);
    } else {
        for (int r = 0; r < 4; ++r)
            PlaceL5(B, r, MxValue(m_Live, n, r));
    }
    cursor = B + 52;
    advance = true;
}


// MU: mode, slave, value and register.
void CLadderPanel::BuildMuPicture(ElementPicture& e)
{
    const int B = e.B;
    const int n = e.n;
    const BYTE* rec = e.rec;
    const int mode = e.mode;
    const bool live = e.live;
    int& cursor = e.cursor;
    e.twoLetterFrame(true);
    e.at(2, 3) = 371;
    PutBlockLabel(B, 2, 'M', 'U', n, true);
    if (!live) {
        e.digit(0, 4, mode);
        // The slave number is a hundreds byte plus two decimal digits, shown in hex: hundreds 1
        // with 0x27 is 127 and appears as 7F.
        e.text(1, 7, TwoHex(100 * rec[REC_MU_SLAVE_HUNDREDS] + 10 * (rec[REC_MU_SLAVE] >> 4) + (rec[REC_MU_SLAVE] & 15)));
        // A first byte of 0x80 means the value comes from the register in the second byte.
        // Otherwise the three bytes are a decimal number shown in hex: 1, 0x23 and 0x45 make
        // 12345, drawn as 3039.
        const CString source = rec[REC_MU_VALUE] == 0x80 ? "DR" + TwoHex(rec[REC_MU_VALUE + 1])
                                              : Format("%.4X", BcdToInt(rec[REC_MU_VALUE + 2]) +
                                                                   100 * (BcdToInt(rec[REC_MU_VALUE + 1]) + 100 * rec[REC_MU_VALUE]));
        e.text(2, 5, source.Left(4));
        e.text(3, 5, "DR" + TwoHex(rec[REC_MU_REGISTER]));
    } else {
        const std::int32_t* v = LiveRow(m_Live.MU, n);
        e.text(1, 7, TwoHex(v[0]));
        e.text(2, 5, Format("%.4X", v[1]).Left(4));
        e.text(3, 5, Format("%.4X", v[2]).Left(4));
    }
    cursor = B + 56;
}


// A comparator: mode, inputs and compare value.
void CLadderPanel::BuildComparatorPicture(ElementPicture& e)
{
    const int B = e.B;
    const int n = e.n;
    const BYTE* rec = e.rec;
    const int mode = e.mode;
    const bool live = e.live;
    int& cursor = e.cursor;
    PutBlockLabel(B, 2, ' ', 'G', n, false);
    e.at(2, 3) = 371;
    e.digit(0, 4, mode);
    // Mode 0 shows nothing but the label and the mode digit, which gets the cursor.
    if (mode == 0) {
        cursor = B + 4;
        return;
    }
    if (!live) {
        const BYTE compare[3] = {rec[REC_G_REFERENCE], rec[REC_G_REFERENCE + 1], rec[REC_G_REFERENCE_3]};
        PlaceF4(B, 3, 5, compare);
        // Cell 21 is row 1, column 5, and cell 37 below is row 2, column 5.
        PutComparatorInput(B + 21, rec[REC_G_INPUT_KIND], rec[REC_G_INPUT_NUMBER]);
        // Modes above 3 compare a single input, so row 2 stays empty offline and gets no V below.
        if (mode <= 3)
            PutComparatorInput(B + 37, rec[REC_G_INPUT_KIND + 1], rec[REC_G_INPUT_NUMBER + 1]);
    } else {
        const std::int32_t* v = LiveRow(m_Live.G, n);
        for (int r = 1; r <= 3; ++r) {
            PlacePointed(B + 16 * r + 5, Format("%.4d", v[r == 3 ? 2 : r - 1]).Left(4), 2);
            e.letter(r, 10, 'V');
        }
    }
    e.letter(3, 10, 'V');
    e.letter(1, 10, 'V');
    if (mode <= 3)
        e.letter(2, 10, 'V');
    cursor = B + 56;
}


// H: its mode.
void CLadderPanel::BuildHmiPicture(ElementPicture& e)
{
    const int B = e.B;
    const int n = e.n;
    const int mode = e.mode;
    int& cursor = e.cursor;
    PutBlockLabel(B, 2, ' ', 'H', n, false);
    e.digit(0, 4, mode);
    e.at(2, 3) = 371;
    cursor = B + 4;
}


// L: mode, first operand and word.
void CLadderPanel::BuildDataLinkPicture(ElementPicture& e)
{
    const int B = e.B;
    const int n = e.n;
    const BYTE* rec = e.rec;
    int& cursor = e.cursor;
    // The mode byte is split the other way round from the other kinds: the count is in the high
    // four bits and the link mode in the low four.
    const int k = rec[REC_MODE] >> 4, linkMode = rec[REC_MODE] & 15;
    PutBlockLabel(B, 2, ' ', 'L', n, false);
    e.digit(0, 4, linkMode);
    e.at(1, 3) = 407, e.at(2, 3) = 371;
    e.digit(1, 2, k);
    // The last operand is the first plus the count minus one: I05 with a count of 4 gives "I0508",
    // cut apart below. A zero letter becomes a blank because a zero character would end the text
    // at once.
    const CString range = Format("%c%.2X%.2X", rec[REC_L_FIRST_LETTER] ? char(rec[REC_L_FIRST_LETTER]) : ' ', rec[REC_L_FIRST_NUMBER], (rec[REC_L_FIRST_NUMBER] + k - 1) & 0xFF);
    e.letter(1, 4, range[0]);
    e.text(1, 5, range.Mid(1, 2));
    e.at(1, 7) = 480;
    e.text(1, 8, range.Mid(3, 2));
    int firstWord, lastWord;
    if (linkMode == 1) {
        // In mode 1 the words follow from the station number, eight to a station: station 2 with a
        // count of 3 gets words 17 to 19. The record's first word is used in the other modes.
        const int s = m_Doc.PanelStationId() % 8;
        firstWord = 8 * s + 1, lastWord = 8 * s + k;
    } else {
        firstWord = BcdToInt(rec[REC_L_FIRST_WORD]), lastWord = BcdToInt(rec[REC_L_FIRST_WORD]) + k - 1;
    }
    const CString words = Format("W%.2d%.2d", firstWord, lastWord);
    e.text(3, 4, words.Left(3));
    e.at(3, 7) = 480;
    e.text(3, 8, words.Mid(3, 2));
    // The glyph follows the parity of the mode. ResetBlockScreenForMode applies the same rule.
    e.at(2, 5) = e.at(2, 8) = linkMode % 2 == 0 ? 496 : 497;
    cursor = B + 20;
}


// P: mode, selectors, channel and settings.
void CLadderPanel::BuildPwmPicture(ElementPicture& e)
{
    const int B = e.B;
    const int n = e.n;
    const BYTE* rec = e.rec;
    const int mode = e.mode;
    const bool live = e.live;
    int& cursor = e.cursor;
    bool& advance = e.advance;
    const int step = rec[REC_MODE] & 15;
    if (live) {
        const int current = PwmStep(m_Live, n);
        // -1 stands for an element number outside 1 to 2, for which no step is drawn.
        if (current != -1)
            e.letter(1, 5, Format("%.1d", current)[0]);
    }
    PutBlockLabel(B, 2, ' ', 'P', n, false);
    e.at(1, 12) = 277;
    e.letter(1, 13, 'Q'), e.letter(1, 14, '0'), e.digit(1, 15, rec[REC_P_CHANNEL]);
    e.digit(0, 4, mode);
    // A value of width 5, a three-character reference with a blank before it.
    auto value = [&](int r, int byte) {
        // The leading blank lines a short reference up with longer values: "V01" is drawn as "
        // V01".
        CString t = ParamText(rec + byte, 5, 1);
        if (t.GetLength() == 3)
            t = " " + t;
        e.text(r, 5, t);
    };
    if (mode == 1) {
        e.digit(0, 11, step);
        e.at(1, 3) = e.at(2, 3) = 407, e.at(3, 3) = 372;
        PutInputOperand(B, 1, rec[REC_P_SELECTORS], rec[REC_P_SELECTORS + 1]);
        PutInputOperand(B, 2, rec[REC_P_SELECTORS + 2], rec[REC_P_SELECTORS + 3]);
        PutInputOperand(B, 3, rec[REC_P_SELECTORS + 4], rec[REC_P_SELECTORS + 5]);
        // Step 0 or above 8 names no value pair.
        if (step >= 1 && step <= REC_P_SETTING_COUNT) {
            // Each step owns one pair of values: step 3 reads the pair that starts two pair
            // lengths into the settings. The pair's first value goes to row 3 and its second to
            // row 2.
            value(3, REC_P_SETTINGS + REC_P_SETTING_BYTES * (step - 1));
            value(2, REC_P_SETTINGS + REC_VALUE_BYTES + REC_P_SETTING_BYTES * (step - 1));
        }
    } else {
        e.at(1, 3) = e.at(2, 3) = 371, e.at(3, 3) = 472;
        // Outside mode 1 the first pair is used and the rows are swapped: the first value stands
        // on row 2 and the second on row 3.
        value(3, REC_P_SETTINGS + REC_VALUE_BYTES);
        value(2, REC_P_SETTINGS);
    }
    cursor = B + 37;
    advance = true;
}


// A shift register: bits, input and first operand.
void CLadderPanel::BuildShiftPicture(ElementPicture& e)
{
    const int B = e.B;
    const int n = e.n;
    const BYTE* rec = e.rec;
    const bool live = e.live;
    int& cursor = e.cursor;
    const int k = rec[REC_S_BITS];
    PutBlockLabel(B, 2, ' ', 'S', n, false);
    e.at(1, 3) = e.at(2, 3) = 407;
    e.digit(1, 2, k);
    PutInputOperand(B, 2, rec[REC_S_INPUT_LETTER], rec[REC_S_INPUT_NUMBER]);
    if (live) {
        const CLadderSimulation* sim = m_Doc.PanelSimulation();
        // There may be no simulation at all, so the pointer is checked before the shift state is
        // read.
        if (sim && sim->ShiftActive) {
            e.letter(1, 4, char(rec[REC_S_FIRST_LETTER]));
            // The position counts from 1: with a first operand of 01 and position 3 the active one
            // is 03.
            e.text(1, 5, TwoHex(rec[REC_S_FIRST_NUMBER] + sim->ShiftPosition - 1));
        }
    }
    e.letter(2, 4, char(rec[REC_S_FIRST_LETTER])), e.letter(2, 8, char(rec[REC_S_FIRST_LETTER]));
    e.text(2, 5, TwoHex(rec[REC_S_FIRST_NUMBER]));
    e.at(2, 7) = LCD_GLYPH_VALUE_MINUS;
    // The last operand of the run: eight bits from 01 end at 08.
    e.text(2, 9, TwoHex(rec[REC_S_FIRST_NUMBER] + k - 1));
    cursor = B + 18;
}

void CLadderPanel::ShowNewBlockScreen()
{
    m_Doc.PanelDocModified();
    m_display.FillCells(0, 64, LCD_GLYPH_BLANK);
    m_display.SetCursorCell(0);
    m_menus.SetState(MENU_STATE_BLOCK_SCREEN);
    // Set before the picture is built, because BlockScreenBase reads it to place the picture at
    // cell 0.
    m_element.SetAtTop(1);
    // A timer's picture has one page, whatever the page showed before.
    m_element.SetHasPages(0);
    BuildFunctionBlockScreen(' ', 'T', 1);
    // Row 2, column 13, the kind letter of the label. This replaces the cursor cell the timer
    // picture has just chosen.
    m_display.PlaceCursorOver(45);
}

// ---- Placeholders of a new mode ----

void CLadderPanel::ResetBlockScreenForMode(char kind, int mode)
{
    const int B = BlockScreenBase();
    auto at = [&](int r, int c) { return m_display.Cell(B + 16 * r + c); };
    auto setAt = [&](int r, int c, int glyph) { m_display.PutGlyph(B + 16 * r + c, glyph); };
    auto text = [&](int r, int c, const CString& t) { PutCellText(B + 16 * r + c, t); };
    auto blanks = [&](int r, int c0, int c1) {
        for (int c = c0; c <= c1; ++c)
            setAt(r, c, LCD_GLYPH_BLANK);
    };
    switch (kind) {
    case 'A':
        for (int r = 1; r <= 3; ++r)
            text(r, 5, "00000");
        text(1, 0, "Low"), text(2, 0, "Low");
        setAt(3, 15, LCD_GLYPH_DIGIT0 + 1);
        break;
    case 'C':
        // Mode 0 removes both inputs and all values and gives the frame its plain line and corner
        // back.
        if (mode == 0) {
            setAt(1, 3, 371), setAt(3, 3, 472);
            for (int r = 1; r <= 3; ++r)
                blanks(r, 0, 2), blanks(r, 5, 11);
        } else if (mode <= 7) {
            setAt(1, 3, 407), setAt(3, 3, 372);
            text(1, 0, mode == 7 ? "I01" : "Low");
            text(3, 0, "Low");
            if (mode == 1 || mode == 7)
                blanks(1, 5, 10), blanks(3, 5, 10);
            text(2, 5, "000000");
        } else if (mode == 8) {
            setAt(1, 3, 407);
            text(1, 0, "I01");
            text(1, 5, "00.00");
            // Mode 8 has no input on row 3, so the operand another mode left there goes and the
            // corner is closed before the third value is written.
            blanks(3, 0, 2);
            setAt(3, 3, 472);
            text(2, 5, "000000");
            text(3, 5, "000000");
        }
        break;
    case 'G':
        if (mode == 0) {
            blanks(1, 5, 10), blanks(2, 5, 10), blanks(3, 5, 10);
        } else {
            // The text spans columns 5 to 10, which puts the V in column 10, where
            // BuildComparatorPicture draws it.
            text(1, 5, " A01 V");
            if (mode <= 3)
                text(2, 5, " A02 V");
            else
                blanks(2, 5, 10);
            text(3, 5, "00.00V");
        }
        break;
    case 'L': {
        // The count is read back from the digit on the display, not from the record. A count of 3
        // outside mode 1 gives words 1 to 3, and a character that is no hex digit counts as 0.
        const int k = HexDigitValueOr0(GlyphToChar(at(1, 2)));
        int firstWord = 1, lastWord = k;
        if (mode == 1) {
            const int s = m_Doc.PanelStationId() % 8;
            firstWord = 8 * s + 1, lastWord = 8 * s + k;
        }
        const CString words = Format("W%.2d%.2d", firstWord, lastWord);
        text(3, 4, words.Left(3));
        setAt(3, 7, 480);
        text(3, 8, words.Mid(3, 2));
        // The second call copies the glyph the first has just written, so their order matters.
        setAt(2, 8, mode % 2 == 0 ? 496 : 497), setAt(2, 5, at(2, 8));
        break;
    }
    case 'P':
        // Mode 1 has three selector inputs and a step digit; the other modes clear both. The 00001
        // default changes rows because BuildPwmPicture swaps the two values between these modes.
        if (mode == 1) {
            for (int r = 1; r <= 3; ++r)
                text(r, 0, "Low");
            setAt(2, 3, 407), setAt(1, 3, 407), setAt(3, 3, 372);
            text(0, 11, "1");
            blanks(1, 6, 9);
            text(2, 5, "00000");
            text(3, 5, "00001");
        } else {
            for (int r = 1; r <= 3; ++r)
                blanks(r, 0, 2);
            blanks(0, 11, 11);
            setAt(2, 3, 371), setAt(1, 3, 371), setAt(3, 3, 472);

            text(2, 5, "00001");
            text(3, 5, "00000");
        }
        break;
    case 'R':
        if (mode == 0) {
            blanks(0, 5, 10), blanks(2, 5, 10), blanks(3, 5, 10);
        } else if (mode == 1 || mode == 2) {
            PutLcdWeekday(0, B + 5, B + 6);
            setAt(0, 7, LCD_GLYPH_MINUS);
            PutLcdWeekday(0, B + 8, B + 9);
            text(2, 5, "00:00"), text(3, 5, "00:00");
        } else if (mode == 3) {
            text(0, 5, "00-00");
            text(2, 5, "01.01"), text(3, 5, "01.01");
        } else if (mode == 4) {
            // Mode 4 keeps just the right-hand weekday and the part after the colon on row 3, so
            // the cells a fuller mode used are blanked.
            blanks(0, 5, 7);
            PutLcdWeekday(0, B + 8, B + 9);
            text(2, 5, "00:00");
            blanks(3, 5, 6);
            text(3, 7, ":00");
        }
        break;
    case 'T':
        if (mode == 0) {
            setAt(1, 3, 371);
            blanks(1, 2, 2);
            blanks(2, 4, 11);
            setAt(3, 3, 472);
            blanks(3, 0, 2);
        } else {
            // The default time base is 1, which is why the preset placeholder below has two
            // decimals and seconds.
            text(1, 2, "1");
            setAt(1, 3, 407);
            text(2, 4, "00.00Sec");
            if (mode == 1 || mode == 5) {
                setAt(3, 3, 472);
                blanks(3, 0, 2);
            } else {
                setAt(3, 3, 372);
                text(3, 0, "Low");
            }
        }
        break;
    default:
        break;
    }
}
