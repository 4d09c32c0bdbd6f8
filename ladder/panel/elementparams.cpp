// The parameter list of a function element on the panel's LCD (the
// PARAMETER page): one parameter a row with its short name, "=" and the
// value, the element's label at the top right. PI, AR and MX list theirs
// on two pages; the page digit in the last cell tells which.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>
#include <cmath>

using namespace elementcells;

// The parameter list of a function element as it is built (cells 0 to 63):
// the element's record and the page asked for.
struct ElementParamList {
    CLadderPanel& P;
    ElementKind ek;
    int n;
    const BYTE* rec;
    // The high half of the record's mode byte, so it lies between 0 and 15; in most builders 0
    // means that nothing is set and "No Parameter" is shown.
    int mode;
    bool live;
    // Only the PI, AR and MX builders look at this; the other kinds fit on one page and ignore it.
    bool page2;
    // The LCD is addressed as one run of cells, 16 to a row, so row 3, column 15 is cell 63, where
    // the page digit stands.
    CLadderLcdDisplay::CellRef at(int r, int c) const { return P.CellAt(16 * r + c); }
    void text(int r, int c, const CString& t) const { P.PutCellText(16 * r + c, t); }
    void name(int r, const char* t) const { P.PutLcdText(16 * r + 1, t); }
    void noParameter() const { P.PutLcdText(33, "No Parameter"); }
    // A time of the timer or the counter's gate: t0 t1, then the rest by the
    // time base (1: ".t2t3", 2: "t2.t3", else "t2t3 ").
    void placeTime(int r, const CString& t, int base, bool constant) const
    {
        // The digits "1234" come out as "12.34" with base 1, "123.4" with base 2 and "1234" with a
        // blank after it otherwise. A text that is neither three nor four characters long gets
        // only its first two cells written here.
        text(r, 4, t.Left(2));
        const int len = t.GetLength();
        if (len == 4 && constant) {
            if (base == 1)
                at(r, 6) = LCD_GLYPH_POINT, text(r, 7, t.Mid(2, 2));
            else if (base == 2)
                text(r, 6, t.Mid(2, 1)), at(r, 7) = LCD_GLYPH_POINT, text(r, 8, t.Mid(3, 1));
            else
                text(r, 6, t.Mid(2, 2)), at(r, 8) = LCD_GLYPH_BLANK;
        } else if (len == 3) {
            // A three-character text leaves columns 7 and 8 over; they are blanked so that nothing
            // from an earlier, longer value stays behind it.
            text(r, 6, t.Mid(2, 1));
            at(r, 7) = at(r, 8) = LCD_GLYPH_BLANK;
        } else if (len == 4) {
            // Four characters that are not a constant name another element, so no decimal point
            // may be put between them.
            text(r, 6, t.Mid(2, 2));
            at(r, 8) = LCD_GLYPH_BLANK;
        }
    }
    // Letters sort after '9', so a text that names an element fails the test. The length is
    // checked first because t[0] must not be read from an empty text.
    static bool isConstant(const CString& t) { return t.GetLength() > 0 && t[0] != ' ' && t[0] <= '9'; }
    // A live four-digit value as dd.dd from column 4.
    void split(int r, const CString& t) const { P.PlacePointed(16 * r + 4, t.Left(4), 2); }
};

// Builds the whole page from the element's record: it takes the page request from the last cell,
// clears the screen, writes the label and hands the rest to the builder for the kind. A caller
// that wants page 1 has to make sure that the last cell does not hold "1" beforehand, as the key
// handler does by blanking it.
void CLadderPanel::BuildFunctionBlockEditScreen(char first, char kind, int n)
{
    // The glyph in the last cell asks for the page: "1" there builds page 2.
    const bool page2 = m_display.Cell(63) == LCD_GLYPH_DIGIT0 + 1;
    // The clearing takes in cell 63, so it has to come after the page request has been read from
    // there.
    m_display.FillCells(0, 64, LCD_GLYPH_BLANK);
    const bool live = IsLive() != FALSE;

    const ElementKind ek = ElementKindOf(first, kind);
    const BYTE* rec = ElementRecord(m_Program.Params, ek.Table, n);
    // The mode byte holds two values: 0x31 gives mode 3 here, while the timer's builder takes the
    // low half, 1, as its time base.
    const int mode = rec[REC_MODE] >> 4;
    const bool twoLetters = ek.Code == LK_AR || ek.Code == LK_PI || ek.Code == LK_AS || ek.Code == LK_MD ||
                            ek.Code == LK_MU || ek.Code == LK_MX;
    // The three kinds left out here also have no case in the switch below, so for them the screen
    // stays blank.
    if (ek.Code != LK_NONE && ek.Code != LK_DR && ek.Code != LK_SHIFT)
        PutBlockLabel(0, 0, first, kind, n, twoLetters);

    // The values are given in the order in which the struct declares its members; a member moved
    // or added there has to be matched here.
    ElementParamList list{*this, ek, n, rec, mode, live, page2};
    switch (ek.Code) {
    case LK_C:
        BuildCounterParams(list);
        break;
    case LK_T:
        BuildTimerParams(list);
        break;
    case LK_R:
        BuildClockParams(list);
        break;
    case LK_G:
        BuildComparatorParams(list);
        break;
    case LK_PI:
        BuildPiParams(list);
        break;
    case LK_AR:
        BuildArParams(list);
        break;
    case LK_AS:
    case LK_MD:
        BuildAsMdParams(list);
        break;
    case LK_MU:
        BuildMuParams(list);
        break;
    case LK_MX:
        BuildMxParams(list);
        break;
    default:
        break;
    }
}

// A counter: its presets (three in mode 8), live the counts.
void CLadderPanel::BuildCounterParams(ElementParamList& e)
{
    const int n = e.n;
    const BYTE* rec = e.rec;
    const int mode = e.mode;
    const bool live = e.live;
    if (mode == 0) {
        e.noParameter();
        m_display.SetCursorCell(13);
        return;
    }
    // Modes 9 to 15 have no layout here, so the screen keeps the label and nothing else.
    if (mode > 8)
        return;
    PutLcdText(33, "C");
    // Mode 8 needs all three rows: a time in row 1 and two counts in rows 2 and 3. The lower modes
    // use row 2 alone for their stored preset.
    if (mode == 8) {
        PutLcdText(17, "T");
        e.at(1, 3) = e.at(3, 3) = LCD_GLYPH_EQUALS;
        e.at(2, 2) = 496;
        PutLcdText(49, "C");
        e.at(3, 2) = 497;
    }
    e.at(2, 3) = LCD_GLYPH_EQUALS;
    if (!live) {
        if (mode <= 7) {
            // The third byte of the preset does not follow the first two in the record, so the
            // three are gathered into one array before they are placed.
            const BYTE preset[3] = {rec[REC_C_PRESET], rec[REC_C_PRESET + 1], rec[REC_C_PRESET_3]};
            PlaceF6(0, 2, 4, preset);
        } else {
            // The gate time's third byte lies outside the record, in a separate store kept by
            // counter number. The clamp holds the index between 1 and 31, so a number of 0 would
            // read entry 1.
            const BYTE gate[3] = {rec[REC_C8_B], rec[REC_C8_B + 1], m_Program.Params.CounterExtra(std::clamp(n, 1, 31))};
            const CString t = ParamText(gate, 4, 1);
            e.text(1, 4, t.Left(2));
            // A constant such as "0150" is shown as "01.50"; the name of an element is written
            // without a point and column 8 is blanked, since it is one cell shorter.
            if (t.GetLength() == 4 && e.isConstant(t))
                e.at(1, 6) = LCD_GLYPH_POINT, e.text(1, 7, t.Mid(2, 2));
            else
                e.text(1, 6, t.Mid(2, 2)), e.at(1, 8) = LCD_GLYPH_BLANK;
            e.text(1, 9, "Sec");
            const BYTE on[3] = {rec[REC_C8_A], rec[REC_C8_A + 1], rec[REC_C8_A_3]};
            const BYTE off[3] = {rec[REC_C8_C], rec[REC_C8_C + 1], rec[REC_C8_C_3]};
            PlaceF6(0, 2, 4, on);
            PlaceF6(0, 3, 4, off);
        }
    } else {
        // Modes 1 to 7 read slots 0 and 1 of the live row, mode 8 reads slots 3 to 5, so the two
        // layouts must not share indexes.
        const std::int32_t* v = LiveRow(m_Live.Counter, n);
        if (mode <= 7) {
            // The count is padded with zeros to six digits, 42 becoming "000042", and Left keeps
            // it from running past column 9.
            e.text(1, 4, Format("%.6d", v[0]).Left(6));
            e.text(2, 4, Format("%.6d", v[1]).Left(6));
        } else {
            // The measured value, hundredths, as dd.dd.
            e.split(1, Format("%.4d", v[3]));
            e.text(2, 4, Format("%.6d", v[4]).Left(6));
            e.text(3, 4, Format("%.6d", v[5]).Left(6));
        }
    }
}


// A timer: its preset, live the elapsed time.
void CLadderPanel::BuildTimerParams(ElementParamList& e)
{
    const int n = e.n;
    const BYTE* rec = e.rec;
    const int mode = e.mode;
    const bool live = e.live;
    // Set before the mode is tested, so that the cursor stands on cell 13 even when there is no
    // parameter to show.
    m_display.SetCursorCell(13);
    if (mode == 0) {
        e.noParameter();
        return;
    }
    const int tb = rec[REC_MODE] & 15;
    // Time bases 1 to 3 count in seconds (0.01 s, 0.1 s, 1 s), 4 in
    // minutes: OK on the unit reads the base back from it.
    e.text(2, 9, tb >= 1 && tb <= 3 ? "Sec" : "Min");
    PutLcdText(33, "T");
    e.at(2, 3) = LCD_GLYPH_EQUALS;
    if (!live) {
        const BYTE preset[3] = {rec[REC_T_PRESET], rec[REC_T_PRESET + 1], rec[REC_T_PRESET_3]};
        const CString t = ParamText(preset, 4, 1);
        // Only a four-character text that starts with neither a letter nor a space is treated as a
        // number and given the decimal point of the time base.
        e.placeTime(2, t, tb, t.GetLength() == 4 && t[0] < 'A' && t[0] != ' ');
    } else {
        const std::int32_t* v = LiveRow(m_Live.Timer, n);
        const CString set = Format("%.4d", v[1]);
        // Row 1 shows slot 0, the elapsed time, and row 2 slot 1, the preset. Padding to four
        // digits lets placeTime split them alike: 75 with base 1 becomes "0075" and is shown as
        // "00.75".
        for (int r = 1; r <= 2; ++r) {
            const CString t = Format("%.4d", v[r - 1]);
            if (set.GetLength() == 4)
                e.placeTime(r, t, tb, true);
            else
                e.text(r, 4, t.Left(2));
        }
    }
}


// A clock switch: its days and times.
void CLadderPanel::BuildClockParams(ElementParamList& e)
{
    const BYTE* rec = e.rec;
    const int mode = e.mode;
    const bool live = e.live;
    m_display.SetCursorCell(13);
    if (mode == 0) {
        e.noParameter();
        return;
    }
    PutLcdText(32, "ON");
    // "OFF" would fill cells 48 to 50, and mode 4 needs cell 50 for its weekday.
    if (mode != 4)
        PutLcdText(48, "OFF");
    // The record keeps these numbers as BCD, so the byte 0x23 has to be converted to 23 before it
    // is formatted; formatting it directly would show 35.
    auto twoDigits = [&](int r, int c, int bcd) { e.text(r, c, Format("%.2d", BcdToInt(bcd))); };
    if (mode == 1 || mode == 2) {
        // The remainder keeps the day within 0 to 6 whatever the byte holds.
        PutLcdWeekday(rec[REC_R_ON_DAY] % 7, 36, 37);
        PutLcdWeekday(rec[REC_R_OFF_DAY] % 7, 52, 53);
        for (int r = 2; r <= 3; ++r) {
            const int b = r == 2 ? REC_R_ON_TIME : REC_R_OFF_TIME;
            twoDigits(r, 7, rec[b]);
            e.at(r, 9) = LCD_GLYPH_COLON;
            twoDigits(r, 10, rec[b + 1]);
        }
    } else if (mode == 3) {
        // Mode 3 stores dates, and the byte named for the day holds the first pair: it stands in
        // column 4, where the live line below puts the year, followed by month and day.
        for (int r = 2; r <= 3; ++r) {
            const int b = r == 2 ? REC_R_ON_TIME : REC_R_OFF_TIME;
            twoDigits(r, 4, rec[r == 2 ? REC_R_ON_DAY : REC_R_OFF_DAY]);
            e.at(r, 6) = LCD_GLYPH_POINT;
            twoDigits(r, 7, rec[b]);
            e.at(r, 9) = LCD_GLYPH_POINT;
            twoDigits(r, 10, rec[b + 1]);
        }
    } else if (mode == 4) {
        // The weekday stands where the up and down keys step it and OK
        // reads it back: row 3, columns 2 and 3.
        PutLcdWeekday(rec[REC_R_OFF_DAY] % 7, 50, 51);
        twoDigits(3, 5, rec[REC_R_ON_TIME]);
        e.at(3, 7) = LCD_GLYPH_COLON;
        twoDigits(3, 8, rec[REC_R_ON_TIME + 1]);
        e.at(3, 10) = LCD_GLYPH_COLON;
        // Mode 4 has a single moment with seconds, and these are kept in the second byte of the
        // off time, which has no other use in this mode.
        twoDigits(3, 11, rec[REC_R_OFF_TIME + 1]);
    }
    // The running clock goes into row 1, which the stored settings leave free, so both are seen
    // together. Its columns match those of the rows below. Mode 0 has already returned, which
    // leaves mode 4 for the last branch.
    if (live && mode <= 4) {
        const LadderClock c = ElementClock();
        if (mode == 1 || mode == 2) {
            PutLcdWeekday(c.Weekday, 20, 21);
            e.text(1, 7, Format("%.2d:%.2d", c.Hour, c.Minute));
        } else if (mode == 3) {
            e.text(1, 4, Format("%.2d.%.2d.%.2d", c.Year, c.Month, c.Day));
        } else {
            PutLcdWeekday(c.Weekday, 18, 19);
            e.text(1, 5, Format("%.2d:%.2d:%.2d", c.Hour, c.Minute, c.Second));
        }
    }
}


// A comparator: its inputs and compare value.
void CLadderPanel::BuildComparatorParams(ElementParamList& e)
{
    const int n = e.n;
    const BYTE* rec = e.rec;
    const int mode = e.mode;
    const bool live = e.live;
    if (mode == 0) {
        e.noParameter();
        m_display.SetCursorCell(13);
        return;
    }
    // Each value takes the five cells of columns 4 to 8, as in "12.34", so the unit stands in
    // column 9 of every row: cells 25, 41 and 57.
    PutLcdText(17, "Ax=");
    PutLcdText(25, "V");
    PutLcdText(49, "G =");
    PutLcdText(57, "V");
    // Only modes 1 to 3 have a second input; in the others row 2 stays empty.
    if (mode <= 3) {
        PutLcdText(33, "Ay=");
        PutLcdText(41, "V");
    }
    if (!live) {
        const BYTE compare[3] = {rec[REC_G_REFERENCE], rec[REC_G_REFERENCE + 1], rec[REC_G_REFERENCE_3]};
        PlaceF4(0, 3, 4, compare);
        // The kinds of the two inputs lie side by side in the record, and so do their numbers; the
        // second input is therefore found one byte further on in both.
        PutComparatorInput(20, rec[REC_G_INPUT_KIND], rec[REC_G_INPUT_NUMBER]);
        if (mode <= 3)
            PutComparatorInput(36, rec[REC_G_INPUT_KIND + 1], rec[REC_G_INPUT_NUMBER + 1]);
    } else {
        const std::int32_t* v = LiveRow(m_Live.G, n);
        e.split(1, Format("%.4d", v[0]));
        e.split(3, Format("%.4d", v[2]));
        if (mode < 4)
            e.split(2, Format("%.4d", v[1])), PutLcdText(41, "V");
    }
}


// PI: its values in two pages.
void CLadderPanel::BuildPiParams(ElementParamList& e)
{
    const int n = e.n;
    const BYTE* rec = e.rec;
    const bool live = e.live;
    const bool page2 = e.page2;
    e.text(3, 11, "Sec");
    if (!page2) {
        // The digit left here serves as the request for the next build: rebuilding with "1" in the
        // cell gives page 2, and rebuilding with "2" gives page 1 again.
        e.at(3, 15) = LCD_GLYPH_DIGIT0 + 1;
        e.name(1, "Kp="), e.name(2, "Ti="), e.name(3, "Td=");
        if (!live) {
            // Page 1 shows the stored values 0 to 2 and page 2 the values 3 to 5. Live, the same
            // rows come from slots 3 to 5 and 6 to 8, with slot 0 on the top row of page 1.
            PlaceF5(0, 1, rec + REC_PI_VALUES, true, false);
            PlaceF5(0, 2, rec + REC_PI_VALUES + REC_VALUE_BYTES, true, false);
            PlaceF5(0, 3, rec + REC_PI_VALUES + 2 * REC_VALUE_BYTES, false, true);
        } else {
            const std::int32_t* v = LiveRow(m_Live.PI, n);
            PlaceL5(0, 0, v[0]), PlaceL5(0, 1, v[3]), PlaceL5(0, 2, v[4]), PlaceL5(0, 3, v[5]);
        }
        return;
    }
    e.at(3, 15) = LCD_GLYPH_DIGIT0 + 2;
    e.name(1, "SV="), e.name(2, "PV="), e.name(3, "Ts=");
    e.text(2, 11, "Sec");
    // Row 1 whole, row 2 with one decimal, row 3 with two.
    auto place = [&](int r, const CString& t, bool five) {
        // With five digits "12345" reads "12345" in row 1, "1234.5" in row 2 and "123.45" in row
        // 3. The last two end at column 10, just before "Sec". A shorter text is a reference and
        // gets no point.
        if (!five) {
            e.text(r, 5, t.Left(4));
            if (r == 1)
                e.at(1, 9) = LCD_GLYPH_BLANK;
        } else if (r == 1) {
            e.text(1, 5, t.Left(5));
        } else if (r == 2) {
            e.text(2, 5, t.Left(4)), e.at(2, 9) = LCD_GLYPH_POINT, e.text(2, 10, t.Mid(4, 1));
        } else {
            e.text(3, 5, t.Left(3)), e.at(3, 8) = LCD_GLYPH_POINT, e.text(3, 9, t.Mid(3, 2));
        }
    };
    if (!live) {
        for (int r = 1; r <= 3; ++r) {
            const CString t = ParamText(rec + REC_PI_VALUES + REC_VALUE_BYTES * (r + 2), 5, 2);
            place(r, t, t.GetLength() == 5);
        }
    } else {
        const std::int32_t* v = LiveRow(m_Live.PI, n);
        PlaceL5(0, 1, v[6]);
        // Padding to five digits is what makes the fixed split work: 75 becomes "00075" and is
        // shown as "0007.5" in row 2, or as "000.75" in row 3.
        place(2, Format("%.5d", v[7]), true);
        place(3, Format("%.5d", v[8]), true);
    }
}


// AR: its values in two pages.
void CLadderPanel::BuildArParams(ElementParamList& e)
{
    const int n = e.n;
    const BYTE* rec = e.rec;
    const int mode = e.mode;
    const bool live = e.live;
    const bool page2 = e.page2;
    // The relay knows modes 1 and 2; any other stored mode lists as mode 1.
    const bool mode1 = mode != 2;
    if (!page2) {
        e.at(3, 15) = LCD_GLYPH_DIGIT0 + 1;
        if (mode1)
            e.name(1, "L1="), e.name(2, "L2="), e.name(3, "ML=");
        else
            e.name(1, "L0="), e.name(2, "L1="), e.name(3, "L2=");
        PlaceArFirstPage(0, rec, n);
        return;
    }
    e.at(3, 15) = LCD_GLYPH_DIGIT0 + 2;
    // The row of the first value: mode 1 has four values and starts on the label's row, mode 2 has
    // three and starts below it.
    const int s = mode1 ? 0 : 1;
    if (mode1) {
        static const char* const kNames[4] = {"S =", "R =", "A =", "B ="};
        for (int r = 0; r < 4; ++r)
            e.name(r, kNames[r]);
    } else {
        e.name(1, "L3="), e.name(2, "ML="), e.name(3, "Ta=");
    }
    if (!live) {
        for (int r = s; r <= s + 1; ++r) {
            // Taking s off the row makes both modes read the stored values 3 and 4, in mode 2 from
            // rows 1 and 2.
            const CString t = ParamText(rec + REC_AR_VALUES + REC_VALUE_BYTES * (3 + r - s), 5, 2);
            if (t.GetLength() == 5) {
                e.text(r, 5, t);
            } else {
                e.text(r, 5, t.Left(4));
                e.at(r, 9) = LCD_GLYPH_BLANK;
            }
        }
        if (mode1) {
            const CString t = ParamText(rec + REC_AR_VALUES + 5 * REC_VALUE_BYTES, 4, 2);
            // Four characters with a leading zero are split after the second, so "0150" is shown
            // as "01.50"; any other text is written as it is.
            if (t.GetLength() == 4 && t[0] == '0')
                e.text(2, 5, t.Left(2)), e.at(2, 7) = LCD_GLYPH_POINT, e.text(2, 8, t.Mid(2, 2));
            else
                e.text(2, 5, t.Left(4));
            PlaceF5(0, 3, rec + REC_AR_VALUES + 6 * REC_VALUE_BYTES, false, false);
        } else {
            const CString t = ParamText(rec + REC_AR_VALUES + 5 * REC_VALUE_BYTES, 5, 2);
            // Here the point goes before the last digit: "00125" is shown as "0012.5".
            if (t.GetLength() == 5 && t[0] == '0')
                e.text(3, 5, t.Left(4)), e.at(3, 9) = LCD_GLYPH_POINT, e.text(3, 10, t.Mid(4, 1));
            else
                e.text(3, 5, t.Left(4));
        }
    } else {
        const std::int32_t* v = LiveRow(m_Live.AR, n);
        e.text(s, 5, Format("%.5d", v[4]).Left(5));
        e.text(s + 1, 5, Format("%.5d", v[5]).Left(5));
        // Slot 6 holds a floating-point number, unlike its neighbours, which are used as integers,
        // so it has to go through AsFloat first.
        const double f = LadderLiveValues::AsFloat(v[6]);
        const int whole = int(std::trunc(f));
        if (mode1) {
            // The whole part and the hundredths are formatted apart: 1.25 gives 1 and 25, shown as
            // "01.25".
            e.text(2, 5, Format("%.2d.%.2d", whole, int((f - std::floor(f)) * 100)));
            PlaceL5(0, 3, v[7]);
        } else {
            CString t = Format("%d.%d", whole, int((f - std::floor(f)) * 10));
            // Padding on the left keeps the number flush with column 10: 12.5 becomes "  12.5".
            while (t.GetLength() < 6)
                t = " " + t;
            e.text(3, 5, t.Left(6));
        }
    }
}


// AS and MD: their values.
void CLadderPanel::BuildAsMdParams(ElementParamList& e)
{
    const int n = e.n;
    const BYTE* rec = e.rec;
    const bool live = e.live;
    const ElementKind ek = e.ek;
    e.name(1, "V1="), e.name(2, "V2="), e.name(3, "V3=");
    if (!live) {
        // The record has only the three inputs, so row r takes value r - 1. The live row starts
        // with one more value, shown on the label's row, and there the row is the index.
        for (int r = 1; r <= 3; ++r)
            PlaceF5(0, r, rec + REC_ASMD_VALUES + REC_VALUE_BYTES * (r - 1), false, false);
    } else {
        const std::int32_t* v = ek.Code == LK_MD ? LiveRow(m_Live.MD, n) : LiveRow(m_Live.AS, n);
        for (int r = 0; r < 4; ++r)
            PlaceL5(0, r, v[r]);
    }
}


// MU: slave, value and register.
void CLadderPanel::BuildMuParams(ElementParamList& e)
{
    const BYTE* rec = e.rec;
    // Always the stored values.
    e.name(1, "ID="), e.name(2, "V1="), e.name(3, "V2=");
    // The hundreds are a plain number in their own byte, while tens and units are BCD. With 1 and
    // 0x27 the number is 127, which the two cells show in hexadecimal as "7F".
    const int id = 100 * rec[REC_MU_SLAVE_HUNDREDS] + 10 * (rec[REC_MU_SLAVE] >> 4) + (rec[REC_MU_SLAVE] & 15);
    e.at(1, 4) = CharToGlyph(NibbleToHex((unsigned char)((id / 16) & 15)));
    e.at(1, 5) = CharToGlyph(NibbleToHex((unsigned char)(id % 16)));
    // 0x80 in the first byte marks a register whose number is in the next byte. It cannot be
    // mistaken for a value of up to 65535, whose first BCD byte is at most 0x06.
    if (rec[REC_MU_VALUE] == 0x80) {
        e.text(2, 4, "DR" + TwoHex(rec[REC_MU_VALUE + 1]));
    } else {
        // Three BCD bytes make up one decimal number: 0x01, 0x23, 0x45 give 12345, shown in
        // hexadecimal as "3039". The mask holds it to four digits.
        const int v = (BcdToInt(rec[REC_MU_VALUE]) * 100 + BcdToInt(rec[REC_MU_VALUE + 1])) * 100 + BcdToInt(rec[REC_MU_VALUE + 2]);
        e.text(2, 4, Format("%.4X", v & 0xFFFF));
    }
    e.text(3, 4, "DR" + TwoHex(rec[REC_MU_REGISTER]));
}


// MX: its values in two pages.
void CLadderPanel::BuildMxParams(ElementParamList& e)
{
    const int n = e.n;
    const BYTE* rec = e.rec;
    const bool live = e.live;
    const bool page2 = e.page2;
    PutLcdText(17, "V");
    PutLcdText(33, "V");
    e.at(1, 3) = e.at(2, 3) = LCD_GLYPH_EQUALS;
    e.at(3, 15) = LCD_GLYPH_DIGIT0 + (page2 ? 2 : 1);
    // The digits complete the names, V0 and V1 on page 1, V2 and V3 on page 2, in step with
    // firstValue below.
    e.at(1, 2) = LCD_GLYPH_DIGIT0 + (page2 ? 2 : 0);
    e.at(2, 2) = LCD_GLYPH_DIGIT0 + (page2 ? 3 : 1);
    const int firstValue = page2 ? 2 : 0;
    if (!live) {
        PlaceF5(0, 1, rec + REC_MX_VALUES + REC_VALUE_BYTES * firstValue, true, false);
        PlaceF5(0, 2, rec + REC_MX_VALUES + REC_VALUE_BYTES * (firstValue + 1), true, false);
    } else {
        // The output has its place on the top row of page 1 only; page 2 leaves that row to the
        // label.
        if (!page2)
            PlaceL5(0, 0, MxOutput(m_Live, n));
        PlaceL5(0, 1, MxValue(m_Live, n, firstValue));
        PlaceL5(0, 2, MxValue(m_Live, n, firstValue + 1));
    }
}

// Opens the page on timer 1 and puts the panel in the block screen state, in which the up and down
// keys step the field under the cursor.
void CLadderPanel::ShowNewBlockParamScreen()
{
    m_display.SetCursorCell(0);
    m_menus.SetState(MENU_STATE_BLOCK_SCREEN);
    BuildFunctionBlockEditScreen(' ', 'T', 1);
    // The glyph can only be saved once the page is built, because building rewrites the cells and
    // the timer's builder moves the cursor from cell 0 to cell 13.
    m_display.SaveGlyphUnderCursor();
}
