// A text screen of the program on the LCD: its rows drawn with the set
// values while the relay is stopped and the live values while it runs (or the
// simulation does), field rows and text rows with inline items.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/lcdcellclass.h"
#include "ladder/panel/textscreenbytes.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>

using lcdcell::FieldDigit36;
using namespace textscreenbytes;

// One row of a text screen on the LCD (columns outside 0 to 15 are left out).
struct HmiRowWriter {
    // A view of one row's 16 cells: the put methods are const because they write through it and
    // leave the writer itself unchanged.
    CLadderLcdDisplay::CellRun cells;
    void put(int col, int g) const
    {
        // Drawing code relies on this clipping. An inline counter that starts at column 12 writes
        // columns 12 to 17, and without the test its last two cells would land at the start of the
        // next row.
        if (col >= 0 && col < 16)
            cells[col] = g;
    }
    void putText(int col, const char* t) const
    {
        for (; *t; ++t, ++col)
            put(col, CLadderPanel::AsciiGlyph(*t));
    }
};

// A field row of a text screen: 0xF0 (a set value) or 0xF1 (the current
// value), the kind letter, two digits of the operand number and the field's
// variant in byte 5.
struct HmiField {
    HmiRowWriter w;
    // Points at the row's 16 bytes inside the screen's own data, so a field is good only for the
    // drawing call that built it.
    const BYTE* row;
    int r;        // the row on the screen
    char L;       // the kind letter
    int k;        // the operand number
    int m;        // the variant (which set value, input or unit)
    bool current; // the current value rather than the set value
    bool keep;    // the row is edited: what is typed stays
    // The operand's name from column 1 and "=" after its number.
    void Label(const char* prefix, int numberAt) const
    {
        // The two digits are copied from the row as characters, not rebuilt from k, so a number
        // that is out of range still shows as it was entered. Label("T", 2) on the digits 0 and 5
        // gives T05= in columns 1 to 4, which leaves the value to start at column 5.
        w.putText(1, prefix);
        w.put(numberAt, CLadderPanel::CharToGlyph(char(row[2])));
        w.put(numberAt + 1, CLadderPanel::CharToGlyph(char(row[3])));
        w.put(numberAt + 2, LCD_GLYPH_EQUALS);
    }
};

void CLadderPanel::RenderHmiScreen(int n)
{
    // A screen is 64 bytes, four rows of 16, and the first byte of each row picks how the row is
    // drawn. With no bytes for screen n the display keeps what it shows.
    const BYTE* screen = TextScreenBytes(n);
    if (!screen)
        return;
    // While a field is edited the cells are not wiped, since they hold what the user has typed.
    // The drawing code below then has to overwrite everything it wants changed, which is why short
    // texts such as "ON " are padded.
    if (!m_textScreens.FieldEditing()) {
        m_display.FillCells(0, 64, LCD_GLYPH_BLANK);
        m_display.ClearEditValues(0, 64);
    }
    // Cells are numbered through all four rows, so cell 37 is in row 2.
    const int cursorRow = m_display.CursorCell() / 16;
    int skipFrom = 4; // rows from here on are left as they are (an edited A or R row)
    for (int r = 0; r < 4 && r < skipFrom; ++r) {
        const BYTE* row = screen + 16 * r;
        const HmiRowWriter w{m_display.CellsFrom(16 * r)};

        const BYTE first = row[0];
        // The 0xF3 marker counts on the top row alone; on a lower row the same byte goes to the
        // text row code.
        if (first == 0xF3 && r == 0) {
            if (PanelRunning()) {
                w.putText(0, "PHONE");
            } else {
                // Column 0 holds the marker byte, so the characters start at column 1; a glyph
                // number here is the byte plus 247.
                for (int c = 1; c < 16; ++c)
                    w.put(c, row[c] + 247 > 0xFFFF ? LCD_GLYPH_BLANK : row[c] + 247);
            }
            continue;
        }
        // The result is the number of further rows the field has used up. It is 0 except for a
        // clock field's set value, which returns 2 so that the two rows below it are not drawn as
        // rows of their own.
        if (first == 0xF0 || first == 0xF1)
            r += RenderHmiFieldRow(w, row, r, n, cursorRow, skipFrom);
        else
            RenderHmiTextRow(w, row, r);
    }
}

int CLadderPanel::RenderHmiFieldRow(const HmiRowWriter& w, const BYTE* row, int r, int n, int cursorRow,
                                    int& skipFrom)
{
    // The number is read as two hexadecimal digits: '1' and 'F' give k = 31, and a character that
    // is no digit counts as 0. The variant is a single decimal character, so '2' gives m = 2. A
    // row is kept only when a field is being edited and the cursor is in that very row.
    const HmiField f{w,
                     row,
                     r,
                     char(row[1]),
                     16 * HexDigitOr0(row[2]) + HexDigitOr0(row[3]),
                     row[5] - '0',
                     row[0] == 0xF1,
                     m_textScreens.FieldEditing() && cursorRow == r};
    const int k = f.k;
    switch (f.L) {
    case 'A': {
        f.Label("A", 2);
        // The label is already drawn; the value stays as typed, and the lowered limit ends the
        // caller's loop so that the rows below are not redrawn either.
        if (f.keep) {
            skipFrom = r + 1;
            break;
        }
        int v[6];
        // The cast is needed because this method is const and the call is not. The values are
        // indexed from 0 while inputs count from 1, hence k - 1 and the test for 1 to 8.
        const float* values = const_cast<CLadderPanel*>(this)->AnalogInputValues();
        if (k >= 1 && k <= 8)
            FormatFieldValue(28, k, 1, v, values[k - 1]);
        else
            std::fill(v, v + 6, LCD_GLYPH_HASH);
        // Four formatted cells with a point after the second, in columns 5 to 9. For an input
        // outside 1 to 8 every cell is a hash, so the row reads ##.##V.
        w.put(5, v[0]), w.put(6, v[1]), w.put(7, LCD_GLYPH_POINT), w.put(8, v[2]), w.put(9, v[3]);
        w.put(10, CharToGlyph('V'));
        break;
    }
    case 'I': case 'X': case 'Z': case 'M': case 'N': {
        const char L = f.L;
        const char prefix[2] = {L, 0};
        f.Label(prefix, 2);
        if (f.keep)
            break;
        // For M and N the cell where the state begins is recorded, with 1 when a real state is
        // shown and 0 when the hashes are.
        const bool markable = L == 'M' || L == 'N';
        if (PanelRunning() && k >= 1 && k <= BitOperandCount(L)) {
            w.putText(5, ContactState(L, k - 1) ? "ON " : "OFF");
            if (markable)
                m_textScreens.SetFieldStart(16 * r + 5, 1);
        } else {
            w.putText(5, "###");
            if (markable)
                m_textScreens.SetFieldStart(16 * r + 5, 0);
        }
        break;
    }
    case 'T': RenderHmiTimerField(f); break;
    case 'C': RenderHmiCounterField(f); break;
    // Only this kind can span several rows, so it alone returns a row count and may move skipFrom.
    case 'R': return RenderHmiClockField(f, n, cursorRow, skipFrom);
    case 'G': RenderHmiComparatorField(f); break;
    case 'D': RenderHmiRegisterField(f); break;
    case 'W': RenderHmiTemperatureField(f); break;
    case 'O': RenderHmiAnalogOutputField(f); break;
    default:
        break; // a row of another kind stays blank
    }
    return 0;
}

// A timer field: its set value, elapsed or remaining time, with the unit.
void CLadderPanel::RenderHmiTimerField(const HmiField& f)
{
    const HmiRowWriter& w = f.w;
    const int k = f.k, m = f.m;
    const bool current = f.current, keep = f.keep, running = PanelRunning();
    int v[6];
    f.Label("T", 2);
    w.putText(10, "Sec");
    const BYTE* rec = m_Program.Params.Record(PT_T, k);
    // The limit of 31 is checked as well as the record, because k goes on to index the live timer
    // values.
    if (!rec || k > 31) {
        w.putText(5, "#####");
        return;
    }
    // The low four bits of the mode byte are the time base. It sets both the unit (4 is minutes,
    // the rest seconds) and the place of the decimal point further down.
    const int u = rec[REC_MODE] & 15;
    if (u == 4)
        w.putText(10, "Min");
    // Label and unit are drawn before this, so an edited row still gets them and only its value is
    // left alone.
    if (keep)
        return;
    bool raw = false;
    // Index 1 of the live timer pair is the set value and index 0 the current time. A stopped
    // relay's set value comes from the program through FormatElementSetValue instead.
    if (!current && running) {
        FormatFieldValue(7, u, 0, v, float(m_Live.Timer[k][1]));
    } else if (!current) {
        int text[16];
        std::fill(text, text + 16, LCD_GLYPH_BLANK);
        FormatElementSetValue('T', k, m, text);
        std::copy(text, text + 6, v);
        // A first cell that is blank or numbered 312 or higher marks a value that is not plain
        // digits. It is then copied as four cells, with no decimal point put into it.
        raw = v[0] >= 312 || v[0] == LCD_GLYPH_BLANK;
    } else {
        FormatFieldValue(7, u, 1, v, float(m_Live.Timer[k][0]));
    }
    if (raw) {
        for (int i = 0; i < 4; ++i)
            w.put(5 + i, v[i]);
    } else if (u == 1) {
        // Time base 1 has two decimals and base 2 has one; the others show whole units. The cells
        // 0 1 5 0 read 01.50 with base 1, 015.0 with base 2 and 0150 otherwise.
        w.put(5, v[0]), w.put(6, v[1]), w.put(7, LCD_GLYPH_POINT), w.put(8, v[2]), w.put(9, v[3]);
    } else if (u == 2) {
        w.put(5, v[0]), w.put(6, v[1]), w.put(7, v[2]), w.put(8, LCD_GLYPH_POINT), w.put(9, v[3]);
    } else {
        for (int i = 0; i < 4; ++i)
            w.put(5 + i, v[i]);
    }
    return;
}

// A counter field: a set value (the three of a mode-8 counter), the count, or the contact of mode 8.
void CLadderPanel::RenderHmiCounterField(const HmiField& f)
{
    const HmiRowWriter& w = f.w;
    const int k = f.k, m = f.m;
    const bool current = f.current, keep = f.keep, running = PanelRunning(), live = IsLive();
    int v[6];
    f.Label("C", 2);
    const BYTE* rec = m_Program.Params.Record(PT_C, k);
    if (!rec || k > 31) {
        w.putText(5, "######");
        return;
    }
    if (keep)
        return;
    // The high four bits of the mode byte are the counter's mode. Mode 8 is the special one: it
    // has three set values, and its current value is a contact rather than a count.
    const int mode = rec[REC_MODE] >> 4;
    if (!current) {
        bool raw = false;
        if (running) {
            // In mode 8 the variants 1, 2 and any other read the live fields 3, 4 and 5; in the
            // other modes the only set value is field 1.
            const int field = mode == 8 ? (m == 1 ? 3 : m == 2 ? 4 : 5) : 1;
            FormatFieldValue(8, mode == 8 && m == 1 ? 8 : m, 0, v, float(m_Live.Counter[k][field]));
        } else {
            int text[16];
            std::fill(text, text + 16, LCD_GLYPH_BLANK);
            FormatElementSetValue('C', k, m, text);
            std::copy(text, text + 6, v);
            raw = v[0] >= 312 || v[0] == LCD_GLYPH_BLANK;
        }
        if (raw) {
            for (int i = 0; i < 4; ++i)
                w.put(5 + i, v[i]);
        } else if (mode == 8 && m == 1) {
            // The first set value of mode 8 is a time, so it gets two decimals and a unit where
            // the other set values are six-cell counts.
            w.put(5, v[0]), w.put(6, v[1]), w.put(7, LCD_GLYPH_POINT), w.put(8, v[2]), w.put(9, v[3]);
            w.putText(10, "Sec");
        } else {
            for (int i = 0; i < 6; ++i)
                w.put(5 + i, v[i]);
            // The two count limits of mode 8 look alike, so a glyph at column 12, clear of the
            // value in columns 5 to 10, tells them apart.
            if (mode == 8)
                w.put(12, m == 2 ? 496 : 497);
        }
    } else if (mode == 8) {
        // The contact needs a running or live source; without one the state is unknown and shows
        // as hashes.
        if (!running && !live)
            w.putText(5, "###");
        else
            w.putText(5, ContactState('C', k - 1) ? "ON " : "OFF");
    } else {
        FormatFieldValue(8, m, 1, v, float(m_Live.Counter[k][0]));
        for (int i = 0; i < 6; ++i)
            w.put(5 + i, v[i]);
    }
    return;
}

// A clock-switch field: its settings over three rows, or the clock it follows.
int CLadderPanel::RenderHmiClockField(const HmiField& f, int n, int cursorRow, int& skipFrom)
{
    const HmiRowWriter& w = f.w;
    const int k = f.k, m = f.m, r = f.r;
    const bool current = f.current, running = PanelRunning();
    // Variant 1 marks the field's first row, the one that carries the label. It also decides which
    // rows count as being edited: r to r + 2 for variant 1, otherwise rows 0 to 2 of the screen.
    if (m == 1)
        f.Label("R", 2);
    // A clock field spans three rows: while one of them is edited
    // the settings are left as the user is typing them.
    const bool keepClock =
        m_textScreens.FieldEditing() && (m == 1 ? cursorRow >= r && cursorRow <= r + 2 : cursorRow <= 2);
    if (!current) {
        // The settings fill this row and the two below it, as far
        // as the screen goes.
        if (!keepClock && m_Program.Params.Record(PT_R, k)) {
            // The settings are composed first and then copied from the text screen's own cells, so
            // the order matters. The copy uses cell numbers of the whole display because a row
            // writer would clip at column 15. The limit of 64 cuts a field that starts on row 2 to
            // two rows.
            ComposeTextField('R', k, 1, 16 * r, n - 1);
            for (int i = 16 * r; i < 16 * r + 48 && i < 64; ++i)
                m_display.PutGlyph(i, m_textScreens.Cells(n)[i]);
        } else if (!keepClock) {
            w.putText(5, "########");
        }
        // With the 2 returned here the caller's loop moves on to row r + 3, which is at or past
        // this limit, so nothing is drawn after a clock field's settings.
        skipFrom = std::min(4, r + 3);
        return 2;
    }
    const BYTE* rec = m_Program.Params.Record(PT_R, k);
    int yy = 0, mo = 0, dd = 0, wd = 0, hh = 0, mi = 0;
    // A simulation supplies its own time and takes precedence over the clock of an online relay.
    // With neither, all parts stay 0.
    if (m_Doc.PanelSimulating()) {
        const LadderSimTime t = m_Window.PanelLocalTime();
        yy = t.Year % 100, mo = t.Month, dd = t.Day, wd = t.Weekday, hh = t.Hour, mi = t.Minute;
    } else if (m_Relay.PanelOnline()) {
        yy = m_Clock.Year % 100, mo = m_Clock.Month, dd = m_Clock.Day, wd = m_Clock.Weekday;
        hh = m_Clock.Hour, mi = m_Clock.Minute;
    }
    // Mode 3 in the high four bits follows the date; every other mode shows the weekday and time.
    // A missing record counts as no date.
    const bool date = rec && (rec[REC_MODE] >> 4) == 3;
    if (keepClock)
        return 0;
    if (!running || !rec) {
        w.putText(5, "########");
        // The separators are put over the hashes so that the placeholder has the shape of the
        // value to come: ##.##.## for a date, ## ##:## for weekday and time.
        w.put(7, date ? LCD_GLYPH_POINT : LCD_GLYPH_BLANK);
        w.put(10, date ? LCD_GLYPH_POINT : LCD_GLYPH_COLON);
    } else if (date) {
        // Year, month and day, two digits each: 9 March 2024 reads 24.03.09.
        w.put(5, LCD_GLYPH_DIGIT0 + yy / 10), w.put(6, LCD_GLYPH_DIGIT0 + yy % 10), w.put(7, LCD_GLYPH_POINT);
        w.put(8, LCD_GLYPH_DIGIT0 + mo / 10), w.put(9, LCD_GLYPH_DIGIT0 + mo % 10), w.put(10, LCD_GLYPH_POINT);
        w.put(11, LCD_GLYPH_DIGIT0 + dd / 10), w.put(12, LCD_GLYPH_DIGIT0 + dd % 10);
    } else {
        // This call takes cell numbers of the whole display, hence 16 * r, while the writer's
        // calls around it take columns of the row.
        PutLcdWeekdayLong(wd, 16 * r + 5, 16 * r + 6);
        w.put(7, LCD_GLYPH_BLANK);
        w.put(8, LCD_GLYPH_DIGIT0 + hh / 10), w.put(9, LCD_GLYPH_DIGIT0 + hh % 10), w.put(10, LCD_GLYPH_COLON);
        w.put(11, LCD_GLYPH_DIGIT0 + mi / 10), w.put(12, LCD_GLYPH_DIGIT0 + mi % 10);
    }
    return 0;
}

// A comparator field: an input (x, y) or the compare value.
void CLadderPanel::RenderHmiComparatorField(const HmiField& f)
{
    const HmiRowWriter& w = f.w;
    const int k = f.k, m = f.m;
    const bool current = f.current, keep = f.keep, running = PanelRunning();
    int v[6];
    f.Label("G", 2);
    w.put(10, CharToGlyph('V'));
    const BYTE* rec = m_Program.Params.Record(PT_G, k);
    if (!rec || k > 31) {
        w.putText(5, "#####");
        return;
    }
    const int mode = rec[REC_MODE] >> 4;
    // Modes 1 to 3 compare two inputs, so variant 2 is the second input there; in the other modes
    // variant 2 is already the compare value and gets no letter.
    const bool three = mode >= 1 && mode <= 3;
    if (m == 1)
        w.put(12, CharToGlyph('x'));
    else if (m == 2 && three)
        w.put(12, CharToGlyph('y'));
    if (keep)
        return;
    if (running) {
        // First input, second input, compare value (or first and compare).
        const int field = m == 1 ? 0 : (m == 2 && three) ? 2 : 1;
        // The live values are not stored in variant order: index 0 is the first input, 1 the
        // compare value and 2 the second input. Variant 2 therefore reads index 2 in mode 1 but
        // index 1 in mode 5.
        FormatFieldValue(10, 0, current, v, float(m_Live.G[k][field]));
        w.put(5, v[0]), w.put(6, v[1]), w.put(7, LCD_GLYPH_POINT), w.put(8, v[2]), w.put(9, v[3]);
    } else {
        int text[16];
        std::fill(text, text + 16, LCD_GLYPH_BLANK);
        FormatElementSetValue('G', k, m, text);
        w.put(5, text[0]), w.put(6, text[1]);
        // A decimal point belongs only between plain digits. Anything else is written as four
        // cells side by side from column 5.
        if (text[0] < 312 && text[0] != LCD_GLYPH_BLANK)
            w.put(7, LCD_GLYPH_POINT), w.put(8, text[2]), w.put(9, text[3]);
        else
            w.put(7, text[2]), w.put(8, text[3]);
    }
    return;
}

// A data-register field.
void CLadderPanel::RenderHmiRegisterField(const HmiField& f)
{
    const HmiRowWriter& w = f.w;
    const BYTE* row = f.row;
    const int k = f.k, m = f.m;
    const bool current = f.current, keep = f.keep, running = PanelRunning();
    int v[6];
    w.putText(1, "DR");
    w.put(3, CharToGlyph(char(row[2]))), w.put(4, CharToGlyph(char(row[3]))), w.put(5, LCD_GLYPH_EQUALS);
    // Registers run from 1 to 240, which is F0 in the row's hexadecimal digits. The test must come
    // before k indexes the live registers.
    if (k < 1 || k > 240) {
        w.putText(6, "######");
        return;
    }
    if (keep)
        return;
    if (current || running) {
        // Index 0 of a register's live pair is the current value and index 1 the set value.
        FormatFieldValue(31, m, current, v, float(m_Live.DR[k][current ? 0 : 1]));
        for (int i = 0; i < 6; ++i)
            w.put(6 + i, v[i]);
    } else {
        int text[16];
        std::fill(text, text + 16, LCD_GLYPH_BLANK);
        FormatElementSetValue('D', k, m, text);
        // Here the second cell decides, not the first as with timers. A value that is not plain
        // digits takes four cells from column 7, a number takes six from column 6.
        if (text[1] >= 312 || text[1] == LCD_GLYPH_BLANK)
            for (int i = 0; i < 4; ++i)
                w.put(7 + i, text[i]);
        else
            for (int i = 0; i < 6; ++i)
                w.put(6 + i, text[i]);
    }
    return;
}

// A temperature input field (the simulation's tenths of a degree).
void CLadderPanel::RenderHmiTemperatureField(const HmiField& f)
{
    const HmiRowWriter& w = f.w;
    const BYTE* row = f.row;
    const int k = f.k, m = f.m;
    const bool current = f.current, keep = f.keep, live = IsLive();
    CLadderSimulation* sim = m_Doc.PanelSimulation();
    int v[6];
    w.putText(1, "AT");
    w.put(3, CharToGlyph(char(row[2]))), w.put(4, CharToGlyph(char(row[3]))), w.put(5, LCD_GLYPH_EQUALS);
    w.put(13, 970), w.put(14, CharToGlyph('C'));
    // A temperature input has no set value to show, so such a row ends with its label and unit.
    if (!current || keep)
        return;
    // The reading is taken from the simulation, so it needs one that exists and is live, and an
    // input from 1 to 4.
    if (!live || !sim || k < 1 || k > 4) {
        w.putText(6, "#####.#");
        return;
    }
    // The sixth cell is the tenths digit: five cells go to columns 6 to 10, the point to 11 and
    // the tenths to 12, just before the unit.
    FormatFieldValue(29, m, 1, v, float(sim->TemperatureTenths[k - 1]));
    for (int i = 0; i < 5; ++i)
        w.put(6 + i, v[i]);
    w.put(11, LCD_GLYPH_POINT), w.put(12, v[5]);
    return;
}

// An analog output field, in volts or milliamperes.
void CLadderPanel::RenderHmiAnalogOutputField(const HmiField& f)
{
    const HmiRowWriter& w = f.w;
    const BYTE* row = f.row;
    const int k = f.k, m = f.m;
    const bool current = f.current, keep = f.keep, running = PanelRunning(), live = IsLive();
    CLadderSimulation* sim = m_Doc.PanelSimulation();
    int v[6];
    w.putText(1, "AQ");
    w.put(3, CharToGlyph(char(row[2]))), w.put(4, CharToGlyph(char(row[3]))), w.put(5, LCD_GLYPH_EQUALS);
    if (k < 1 || k > 4) {
        w.putText(6, "##.##");
        return;
    }
    // The output's type is stored from 0 in the settings row 5 + k, so output 1 uses row 6. Adding
    // 1 gives types 1 to 4, and an unknown value falls back to 1. Odd types are volts, even ones
    // milliamperes.
    int q = m_Program.SettingsBlock[5 + k][0] + 1;
    if (q > 4 || q < 1)
        q = 1;
    w.putText(11, q == 1 || q == 3 ? "V" : "mA");
    if (keep)
        return;
    const int raw = sim ? sim->AqRaw[k - 1] : 0;
    // The raw value is scaled so that 4096 stands for 1000 hundredths of a volt. A raw 2048 gives
    // 500, and the factor 4 for milliamperes makes that 2000.
    int x = int(double(raw * 1000 / 4096) + 0.5);
    if (q == 2 || q == 4)
        x *= 4;
    if (current && !live) {
        w.putText(6, "##.##");
    } else if (current || running) {
        FormatFieldValue(30, m, current ? 1 : 0, v, float(x));
        w.put(6, v[0]), w.put(7, v[1]), w.put(8, LCD_GLYPH_POINT), w.put(9, v[2]), w.put(10, v[3]);
    } else {
        int text[16];
        std::fill(text, text + 16, LCD_GLYPH_BLANK);
        FormatElementSetValue('O', k, m, text);
        w.put(6, text[0]), w.put(7, text[1]);
        if (text[0] < 312 && text[1] < 312)
            w.put(8, LCD_GLYPH_POINT), w.put(9, text[2]), w.put(10, text[3]);
        else
            w.put(8, text[2]), w.put(9, text[3]);
    }
    return;
}

// A text row of a text screen: characters, glyph pairs and inline items
// (placeholders while the relay is stopped, live values while it runs).
void CLadderPanel::RenderHmiTextRow(const HmiRowWriter& w, const BYTE* row, int r)
{
    const bool running = PanelRunning();
    // The loop index is also moved inside the body: a pair or an item steps over its remaining
    // bytes, and the loop's own increment then lands on the byte after it.
    for (int c = 0; c < 16; ++c) {
        const BYTE b = row[c];
        if (b == 0xFF || b == 0xFE) {
            // A pair whose index exists and that fits the line; any
            // other shows blank cells.
            if (c + 1 < 16 && ValidGlyphPair(b, row[c + 1])) {
                // The first cell says which glyph set is meant and the second holds the index in
                // it. User glyphs are stored 5 higher, so 0xFE 5 is user glyph 0.
                w.put(c, b == 0xFF ? LCD_GLYPH_FONT16 : LCD_GLYPH_USER16);
                w.put(c + 1, b == 0xFF ? row[c + 1] : row[c + 1] - 5);
            } else {
                w.put(c, LCD_GLYPH_BLANK);
                w.put(c + 1, LCD_GLYPH_BLANK);
            }
            // The second byte is skipped for a rejected pair too, so it is never drawn as a
            // character.
            ++c;
            continue;
        }
        if (b != 0xF2) {
            w.put(c, DeviceCharToGlyph(b));
            continue;
        }
        // An item is 0xF2, a kind letter and two digits. Near the right end some of these bytes
        // would lie outside the row, so a missing letter reads as no item and missing digits read
        // as '0'.
        const BYTE L = c + 1 < 16 ? row[c + 1] : 0;
        const int width = InlineFieldWidth(L);
        if (!width)
            continue; // not formatted: the cell stays blank
        const BYTE d1 = c + 2 < 16 ? row[c + 2] : '0', d2 = c + 3 < 16 ? row[c + 3] : '0';
        // The placeholder fills as many cells as InlineFieldWidth gives for its kind, for example
        // #T05# for five, #C05## for six and #AT01## for seven, so the text after it starts in the
        // same column as when live.
        if (!running) {
            // Placeholders while stopped.
            w.put(c, LCD_GLYPH_HASH);
            switch (L) {
            case 'T': case 'A':
                w.put(c + 1, CharToGlyph(char(L))), w.put(c + 2, CharToGlyph(char(d1)));
                w.put(c + 3, CharToGlyph(char(d2))), w.put(c + 4, LCD_GLYPH_HASH);
                break;
            case 'C':
                w.put(c + 1, CharToGlyph('C')), w.put(c + 2, CharToGlyph(char(d1)));
                w.put(c + 3, CharToGlyph(char(d2))), w.put(c + 4, LCD_GLYPH_HASH), w.put(c + 5, LCD_GLYPH_HASH);
                break;
            case 'D':
                w.putText(c + 1, "DR"), w.put(c + 3, CharToGlyph(char(d1))), w.put(c + 4, CharToGlyph(char(d2)));
                w.put(c + 5, LCD_GLYPH_HASH);
                break;
            case 'O': case 'W':
                w.putText(c + 1, L == 'O' ? "AQ" : "AT"), w.put(c + 3, CharToGlyph(char(d1)));
                w.put(c + 4, CharToGlyph(char(d2))), w.put(c + 5, LCD_GLYPH_HASH);
                if (L == 'W')
                    w.put(c + 6, LCD_GLYPH_HASH);
                break;
            default:
                w.put(c + 1, CharToGlyph(char(L))), w.put(c + 2, CharToGlyph(char(d1)));
                w.put(c + 3, CharToGlyph(char(d2)));
                if (L == 'M' || L == 'N')
                    m_textScreens.SetFieldStart(16 * r + c, 0);
                break;
            }
            c += width - 1;
            continue;
        }
        // On false only the marker byte has been drawn. The loop goes on with the very next byte,
        // so the letter and digits show as ordinary characters.
        if (!RenderHmiInlineValue(w, L, row[c], d1, d2, r, c))
            continue;
        c += width - 1;
    }
}

// The live value of an inline item at column c; false when the item shows
// its bytes as characters instead (a timer without a mode).
bool CLadderPanel::RenderHmiInlineValue(const HmiRowWriter& w, BYTE L, BYTE b, BYTE d1, BYTE d2, int r, int c)
{
    CLadderSimulation* sim = m_Doc.PanelSimulation();
    auto hexInt = [](BYTE ch) { return HexDigitOr0(ch); };
    int out[6];
    switch (L) {
    case 'T': {
        const int k = 16 * hexInt(d1) + hexInt(d2);
        const BYTE* rec = m_Program.Params.Record(PT_T, k);
        // This test comes before the range check because an item without a mode takes up no field
        // width at all, while a missing timer still fills its five cells with hashes.
        if (rec && (rec[REC_MODE] >> 4) == 0) {
            // A timer without a mode is not formatted: its bytes show as characters.
            w.put(c, DeviceCharToGlyph(b));
            return false;
        }
        if (!rec || k > 31) {
            w.putText(c, "#####");
            return true;
        }
        const int u = rec[REC_MODE] & 15;
        FormatFieldValue(7, u, 1, out, float(m_Live.Timer[k][0]));
        // The point is placed by time base as in a timer's field row. Whole units need only four
        // digits, so a blank fills the fifth cell.
        if (u == 1)
            w.put(c, out[0]), w.put(c + 1, out[1]), w.put(c + 2, LCD_GLYPH_POINT), w.put(c + 3, out[2]), w.put(c + 4, out[3]);
        else if (u == 2)
            w.put(c, out[0]), w.put(c + 1, out[1]), w.put(c + 2, out[2]), w.put(c + 3, LCD_GLYPH_POINT), w.put(c + 4, out[3]);
        else
            w.put(c, out[0]), w.put(c + 1, out[1]), w.put(c + 2, out[2]), w.put(c + 3, out[3]), w.put(c + 4, LCD_GLYPH_BLANK);
        return true;
    }
    case 'C': {
        const int k = 16 * hexInt(d1) + hexInt(d2);
        if (k < 1 || k > 31) {
            w.putText(c, "######");
            return true;
        }
        FormatFieldValue(8, 1, 1, out, float(m_Live.Counter[k][0]));
        for (int i = 0; i < 6; ++i)
            w.put(c + i, out[i]);
        return true;
    }
    case 'D': {
        const int k = 16 * hexInt(d1) + hexInt(d2);
        if (k < 1 || k > 240) {
            w.putText(c, "######");
            return true;
        }
        FormatFieldValue(31, 1, 1, out, float(m_Live.DR[k][0]));
        for (int i = 0; i < 6; ++i)
            w.put(c + i, out[i]);
        return true;
    }
    case 'A': {
        // Only the last digit names the input, since there are just eight; the first one is
        // ignored.
        const int k = d2 - '0';
        if (k < 1 || k > 8 || !sim) {
            w.putText(c, "#####");
            return true;
        }
        const int s = sim->ScaledAnalogValues[k - 1];
        // The scaled value is in hundredths. As it grows, decimals are dropped to stay within five
        // cells: 2550 shows as 25.50, 12345 as 123.4 and 123456 as 1234.
        const double x = s * 0.01;
        FormatFieldValue(27, k, 1, out, float(s));
        if (s < 0)
            w.put(c, CharToGlyph('-')), w.put(c + 1, out[2]), w.put(c + 2, out[3]), w.put(c + 3, LCD_GLYPH_POINT),
                w.put(c + 4, out[4]), w.put(c + 5, out[5]);
        else if (x < 100)
            w.put(c, out[2]), w.put(c + 1, out[3]), w.put(c + 2, LCD_GLYPH_POINT), w.put(c + 3, out[4]), w.put(c + 4, out[5]);
        else if (x < 1000)
            w.put(c, out[1]), w.put(c + 1, out[2]), w.put(c + 2, out[3]), w.put(c + 3, LCD_GLYPH_POINT), w.put(c + 4, out[4]);
        else
            w.put(c, out[0]), w.put(c + 1, out[1]), w.put(c + 2, out[2]), w.put(c + 3, out[3]), w.put(c + 4, LCD_GLYPH_BLANK);
        return true;
    }
    case 'O': {
        const int k = hexInt(d2);
        if (k < 1 || k > 4 || !sim) {
            w.putText(c, "##.##");
            return true;
        }
        FormatFieldValue(30, 1, 1, out, float(sim->AqRaw[k - 1]));
        w.put(c, out[0]), w.put(c + 1, out[1]), w.put(c + 2, LCD_GLYPH_POINT), w.put(c + 3, out[2]), w.put(c + 4, out[3]);
        return true;
    }
    case 'W': {
        const int k = hexInt(d2);
        if (k < 1 || k > 4 || !sim) {
            w.putText(c, "#####.#");
            return true;
        }
        FormatFieldValue(29, 1, 1, out, float(sim->TemperatureTenths[k - 1]));
        for (int i = 0; i < 5; ++i)
            w.put(c + i, out[i]);
        w.put(c + 5, LCD_GLYPH_POINT), w.put(c + 6, out[5]);
        return true;
    }
    default: {
        const int k = FieldDigit36(d1) * 16 + FieldDigit36(d2);
        const char letter = char(L);
        // The count is 0 for a letter that is no bit kind, so such an item always ends here with
        // hashes and never reaches ContactState.
        if (k < 1 || k > BitOperandCount(letter)) {
            w.putText(c, "###");
            return true;
        }
        // While a field is edited an M or N item is left untouched, yet true is returned so that
        // the caller still steps over its whole width.
        if ((letter == 'M' || letter == 'N') && m_textScreens.FieldEditing())
            return true;
        w.putText(c, ContactState(letter, k - 1) ? "ON " : "OFF");
        if ((letter == 'M' || letter == 'N') && !m_textScreens.FieldEditing())
            m_textScreens.SetFieldStart(16 * r + c, 1);
        return true;
    }
    }
    return true;
}
