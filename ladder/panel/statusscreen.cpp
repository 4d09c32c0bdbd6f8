// The status display: fourteen pages of inputs, outputs, run state and
// clock, expansion units and date, bit operands in hex grids, analog inputs,
// temperatures and analog outputs; a text screen in their place while text
// screens are active.
#include "ladder/panel/ladderpanel.h"
#include "platform/core/hexdigit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Works on the magnitude and puts the sign back last, so a minus comes on top of the padded width.
// Digits past fracDigits are cut, not rounded, and short parts are filled with zeros: 2.5 with 1
// and 2 digits prints as "2.501000" and returns "2.50".
CString CLadderPanel::FormatFixedPoint(float value, int intDigits, int fracDigits)
{
    const bool negative = value < 0;
    char buf[64];
    // The added 0.001 keeps a float just below its decimal value from losing a step in the cut:
    // 100.1f is stored as about 100.099998 and would otherwise come out as 100.09 with two digits.
    std::snprintf(buf, sizeof buf, "%f", double(std::fabs(value)) + 0.001);
    CString text(buf);
    const int dot = text.Find('.');
    CString whole = dot >= 0 ? text.Left(dot) : text;
    CString fraction = dot >= 0 ? text.Mid(dot + 1) : CString();
    while (whole.GetLength() < intDigits)
        whole = "0" + whole;
    if (fraction.GetLength() > fracDigits)
        fraction = fraction.Left(fracDigits);
    while (fraction.GetLength() < fracDigits)
        fraction += "0";
    CString out = fracDigits == 0 ? whole : whole + "." + fraction;
    return negative ? "-" + out : out;
}

LadderClock CLadderPanel::ShownClock() const
{
    LadderClock c;
    if (m_Relay.PanelLinkOpen()) {
        c = m_Clock;
        // The linked panel's clock counts years from 2000, while page 1 splits a full four-digit
        // year, so the offset is added here. The other branch copies its year unchanged.
        c.Year = 2000 + m_Clock.Year;
    } else {
        const LadderSimTime t = m_Window.PanelLocalTime();
        c.Year = t.Year, c.Month = t.Month, c.Day = t.Day, c.Weekday = t.Weekday, c.Hour = t.Hour;
        c.Minute = t.Minute;
    }
    return c;
}

void CLadderPanel::PutTwoDigits(int cell, int value)
{
    // Keeps both digits in 0 to 9 for the glyph offsets: 2024 draws 24 and -7 draws 07.
    value = std::abs(value) % 100;
    m_display.PutGlyph(cell, LCD_GLYPH_DIGIT0 + value / 10);
    m_display.PutGlyph(cell + 1, LCD_GLYPH_DIGIT0 + value % 10);
}

// Redraws the whole display on each call as four rows of 16 cells, so cell 16 * r + c is row r,
// column c. Pages draw only their own cells and rely on the fill below to blank what the previous
// picture left.
void CLadderPanel::BuildStatusScreen()
{
    m_menus.SetMode(LCD_MODE_STATUS);
    m_element.SetAtTop(0);
    m_display.FillCells(0, LCD_CELLS, LCD_GLYPH_BLANK);
    m_display.SetCursorCell(0);
    // Active text screens replace the status page, but only while the current number is below 32;
    // otherwise the normal page is drawn.
    if (m_textScreens.ActiveCount() > 0 && m_textScreens.Current() < 32) {
        RenderHmiScreen(1);
        return;
    }
    const bool running = IsLive();
    // A digit or letter of an operand: inverse (55 below) while it is on.
    auto mark = [this](int cell, char ch, int kind, int n) {
        const int g = CharToGlyph(ch);
        m_display.PutGlyph(cell, m_States.Of(kind, n) ? g - 55 : g);
    };
    switch (m_menus.StatusPage()) {
    case 0: {
        // Replaces the cursor cell 0 set above: row 2, column 13. The other pages keep 0.
        m_display.SetCursorCell(45);
        PutLcdText(0, "I.");
        // Operand numbers are drawn as hex digits, so 10 to 12 still take one cell each.
        for (int i = 0; i < 12; ++i)
            mark(2 + i, HexDigitChar(unsigned(i + 1)), LK_I, i + 1);
        PutLcdText(16, "Z.");
        // The Z digits follow their operand states only while this setting is 1; otherwise they
        // stay in the normal glyph whatever the states are.
        const bool zSet = m_Program.SystemSettings[LSS_Z_KEYS] == 1;
        for (int i = 0; i < 4; ++i) {
            const int g = CharToGlyph(char('1' + i));
            m_display.PutGlyph(18 + i, zSet && m_States.Of(LK_Z, i + 1) ? g - 55 : g);
        }
        m_display.PutGlyph(30, zSet ? 482 : 937);
        PutLcdText(32, "Q.");
        for (int i = 0; i < 8; ++i)
            mark(34 + i, HexDigitChar(unsigned(i + 1)), LK_Q, i + 1);
        PutLcdText(48, running ? "RUN" : "STOP");
        const LadderClock c = ShownClock();
        PutLcdWeekdayLong(c.Weekday, 53, 54);
        PutTwoDigits(58, c.Hour);
        PutTwoDigits(61, c.Minute);
        break;
    }
    case 1: {
        PutLcdText(0, "X.");
        for (int i = 0; i < 12; ++i)
            mark(2 + i, HexDigitChar(unsigned(i + 1)), LK_X, i + 1);
        PutLcdText(16, "Y.");
        for (int i = 0; i < 12; ++i)
            mark(18 + i, HexDigitChar(unsigned(i + 1)), LK_Y, i + 1);
        PutLcdText(32, "EXE.");
        for (int i = 0; i < 3 && i < m_Doc.PanelExpansionUnits(); ++i)
            m_display.PutGlyph(36 + i, 969);
        // Starts at the same cell as the loop above and so overwrites its glyphs. With three units
        // in the document and one from the relay, cell 36 shows 968 and cells 37 and 38 keep 969.
        for (int i = 0; i < 3 && i < m_Relay.PanelRelayExpansionUnits(); ++i)
            m_display.PutGlyph(36 + i, 968);
        const LadderClock c = ShownClock();
        PutTwoDigits(52, c.Year / 100);
        PutTwoDigits(54, c.Year % 100);
        m_display.PutGlyph(56, LCD_GLYPH_POINT);
        PutTwoDigits(57, c.Month);
        m_display.PutGlyph(59, LCD_GLYPH_POINT);
        PutTwoDigits(60, c.Day);
        break;
    }
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: {
        static const char kLetters[8] = {'M', 'M', 'N', 'N', 'T', 'C', 'R', 'G'};
        static const int kKinds[8] = {LK_M, LK_M, LK_N, LK_N, LK_T, LK_C, LK_R, LK_G};
        const int p = m_menus.StatusPage() - 2;
        const char L = kLetters[p];
        const int kind = kKinds[p];
        // M and N have two pages each, and b is the first of the two 16-operand blocks shown. Page
        // 2 covers M 1 to 31, page 3 covers M 32 to 63.
        const int b = (p == 1 || p == 3) ? 2 : 0;
        m_display.PutGlyph(0, CharToGlyph(L));
        m_display.PutGlyph(1, LCD_GLYPH_DIGIT0 + b);
        m_display.PutGlyph(2, LCD_GLYPH_POINT);
        m_display.PutGlyph(17, LCD_GLYPH_DIGIT0 + b);
        m_display.PutGlyph(18, LCD_GLYPH_POINT);
        m_display.PutGlyph(33, LCD_GLYPH_DIGIT0 + b + 1);
        m_display.PutGlyph(34, LCD_GLYPH_POINT);
        m_display.PutGlyph(49, LCD_GLYPH_DIGIT0 + b + 1);
        m_display.PutGlyph(50, LCD_GLYPH_POINT);
        // Each character is the low hex digit of one operand; row 0 of the
        // first block has no operand 00.
        for (int d = (b == 0 ? 1 : 0); d <= 9; ++d)
            mark(3 + d, HexDigitChar(unsigned(d)), kind, 16 * b + d);
        for (int d = 10; d <= 15; ++d)
            mark(19 + d - 10, HexDigitChar(unsigned(d)), kind, 16 * b + d);
        for (int d = 0; d <= 9; ++d)
            mark(35 + d, HexDigitChar(unsigned(d)), kind, 16 * (b + 1) + d);
        // An operand's number is 16 times its block plus its digit: on page 3, d = 15 lands in
        // cell 56 and shows operand 16 * 3 + 15 = 63.
        for (int d = 10; d <= 15; ++d)
            mark(51 + d - 10, HexDigitChar(unsigned(d)), kind, 16 * (b + 1) + d);
        break;
    }
    case 10: case 11: {
        const float* values = AnalogInputValues();
        const bool current = m_menus.StatusPage() == 11 && m_menus.Page11AltView();
        for (int r = 0; r < 4; ++r) {
            const int k = (m_menus.StatusPage() == 10 ? 0 : 4) + r;
            float v = values[k];
            // Turns volts into milliamps at 4 per volt, capped at 20: 2.5 gives 10, and 6 gives
            // 20.
            if (current)
                v = std::min(v * 4, 20.0f);
            CString label;
            label.Format("A0%d=", k + 1);
            PutLcdText(16 * r + 1, label.GetString());
            CString t = FormatFixedPoint(v, 1, 2);
            // A point at index 1 means a single integer digit, so a zero is added to keep the
            // columns aligned: "2.50" becomes "02.50", while "10.00" stays. Five characters fill
            // columns 5 to 9, just up to the unit.
            if (t.Find('.') == 1)
                t = "0" + t;
            PutLcdText(16 * r + 5, t.Left(5).GetString());
            PutLcdText(16 * r + 10, current ? "mA" : "V");
        }
        break;
    }
    case 12: {
        const CLadderSimulation* sim = m_Doc.PanelSimulation();
        for (int r = 0; r < 4; ++r) {
            CString label;
            label.Format("AT0%d=", r + 1);
            PutLcdText(16 * r + 1, label.GetString());
            float t = sim ? sim->TemperatureValues[r] : 0.0f;
            // Celsius to Fahrenheit worked around the pair 10 and 50: 25 gives 15 * 1.8 + 50 = 77.
            if (m_menus.Page12AltView())
                t = (t - 10) * 9 * 0.2f + 50;
            const CString text = FormatFixedPoint(t, 4, 1);
            // Right-aligned to end at column 12, so a minus sign extends to the left and the unit
            // glyphs stay in place.
            PutLcdText(16 * r + 13 - text.GetLength(), text.GetString());
            m_display.PutGlyph(16 * r + 13, 970);
            m_display.PutGlyph(16 * r + 14, CharToGlyph(m_menus.Page12AltView() ? 'F' : 'C'));
        }
        break;
    }
    case 13: {
        const CLadderSimulation* sim = m_Doc.PanelSimulation();
        for (int r = 0; r < 4; ++r) {
            CString label;
            label.Format("AQ0%d=", r + 1);
            PutLcdText(16 * r + 1, label.GetString());
            const int mode = m_Program.SettingsBlock[6 + r][0];
            const bool current = mode == 1 || mode == 3;
            PutLcdText(16 * r + 11, current ? "mA" : "V");
            if (running) {
                const float volts = sim ? sim->AnalogOutputValues[r] : 0.0f;
                // Volts are cut to hundredths before scaling, so the current moves in steps of
                // 0.04: 3.337 V becomes 333 and shows as 13.32 mA.
                const float v = current ? float(std::trunc(double(volts) * 100) * 0.04) : volts;
                CString t = FormatFixedPoint(v, 1, 2);
                if (t.Find('.') == 1)
                    t = "0" + t;
                PutLcdText(16 * r + 6, t.Left(5).GetString());
            } else {
                // The output's stored value; a plain constant with its point.
                const BYTE* value = m_Program.Params.AnalogOutputValue(r + 1);
                // Without a stored value the row keeps only its label and unit.
                if (!value)
                    continue;
                CString s = m_Doc.PanelFormatParamValue(value, 6, 2);
                s = s.Right(std::min(4, s.GetLength()));
                // A nonzero first byte marks a value that is not a plain constant; its text is
                // shown as formatted, with no scaling and no point.
                if (value[0] != 0) {
                    PutLcdText(16 * r + 6, s.GetString());
                } else {
                    if (current) {
                        CString four;
                        // The constant is in hundredths of a volt, so times 4 gives hundredths of
                        // a milliamp: "250" becomes "1000" and is drawn as 10.00.
                        four.Format("%.4d", int(std::atoi(s.GetString()) * 4.0));
                        s = four;
                    }
                    // The four glyphs below index s[0] to s[3], so shorter text must be padded
                    // first: "75" becomes "0075", drawn as 00.75.
                    while (s.GetLength() < 4)
                        s = "0" + s;
                    m_display.PutGlyph(16 * r + 6, CharToGlyph(s[0]));
                    m_display.PutGlyph(16 * r + 7, CharToGlyph(s[1]));
                    m_display.PutGlyph(16 * r + 8, LCD_GLYPH_POINT);
                    m_display.PutGlyph(16 * r + 9, CharToGlyph(s[2]));
                    m_display.PutGlyph(16 * r + 10, CharToGlyph(s[3]));
                }
            }
        }
        break;
    }
    // A page number outside 0 to 13 leaves the display blank.
    default:
        break;
    }
}
