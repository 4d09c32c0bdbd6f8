// The relay's status screen on the emulated LCD: the home page (inputs, key
// inputs, outputs, run state, weekday and time) and the pages of expansion
// I/O with the date, the markers, the analog inputs, the temperature inputs
// and the analog outputs.
#include "fbd/panel/frontpanel.h"
#include "fbd/model/blocktypes.h"

#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"
#include "link/linkglobals.h"
#include "platform/core/hexdigit.h"

#include <cstdlib>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// A state symbol: digit or letter A to F, lit when its state is set.
int StateSymbol(char symbol, int state)
{
    // Lit and plain symbols are separate glyph runs: 3 gives 917 or 298, and B gives 925 or 313.
    if (symbol >= '0' && symbol <= '9')
        return state ? 914 + (symbol - '0') : 295 + (symbol - '0');
    return state ? 924 + (symbol - 'A') : 312 + (symbol - 'A');
}

// The value text of an analog value: two decimals cut (not rounded) after
// adding 0.001, at least two digits before the point, five characters.
void AnalogValueText(float value, char out[6])
{
    // The small addition makes up for floats stored just below a hundredth: 1.15 held as 1.1499999
    // would otherwise be cut to 1.14.
    const double v = double(value) + 0.001;
    const double cut = std::trunc(v * 100.0) / 100.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", cut);
    if (cut < 0 && cut > -0.005)
        std::snprintf(text, sizeof text, "%.2f", 0.0);
    char padded[40];
    const char* point = std::strchr(text, '.');
    // A single character before the point gets a leading zero, so 1.15 becomes 01.15, while -1.50
    // already fills five characters.
    if (point && point - text == 1)
        std::snprintf(padded, sizeof padded, "0%s", text);
    else
        std::snprintf(padded, sizeof padded, "%s", text);
    // Exactly five characters are kept, so 123.45 shows as 123.4.
    std::memcpy(out, padded, 5);
    out[5] = 0;
}

} // namespace

// Redraws the whole display from the present state, either a text screen or the status page the
// menu has selected.
void CFrontPanel::BuildStatusScreen()
{
    m_menus.SetMode(LCD_STATUS);
    // The pages write just the cells they need and rely on this to remove what the previous page
    // left elsewhere.
    m_lcd.Blank(0, 232);
    m_lcd.SetCursor(0);
    // The text screen the panel names takes the page's place; a number
    // outside the screens (the status pages stepped to past them) shows the page.
    if (m_textScreens.Count() > 0 && m_textScreens.Active() >= 1 && m_textScreens.Active() <= 31) {
        RenderHmiScreen(m_textScreens.Active());
        return;
    }
    // Indexed from 0, so the tenth to twelfth inputs appear as A, B and C and each point takes one
    // cell.
    static const char kSymbols[] = "123456789ABC";
    const bool live = Doc.PanelSimulating() || Relay.PanelOnline();
    switch (m_menus.Status()) {
    case STATUS_HOME: {
        m_lcd.SetCursor(45);
        PutLcdWord(0, "I.");
        for (int i = 0; i < 12; ++i)
            m_lcd.SetCell(2 + i, StateSymbol(kSymbols[i], m_live.Input(i)));
        PutLcdWord(16, "Z.");
        // With the key inputs switched off in the settings, their symbols stay unlit whatever
        // their live state.
        for (int i = 0; i < 4; ++i)
            m_lcd.SetCell(18 + i, StateSymbol(kSymbols[i], m_settings.ZKeys() ? m_live.Z(i) : 0));
        m_lcd.SetCell(30, m_settings.ZKeys() ? 482 : 860);
        PutLcdWord(32, "Q.");
        for (int i = 0; i < 8; ++i)
            m_lcd.SetCell(34 + i, StateSymbol(kSymbols[i], m_live.Output(i)));
        PutLcdWord(48, live ? "RUN" : "STOP");
        int year, month, day, weekday, hour, minute;
        // The module branch fills just the weekday, hour and minute; the other date variables are
        // unset there and must not be read on this page.
        if (Relay.PanelLinkOpen()) {
            weekday = ModuleClock.weekday, hour = ModuleClock.hour, minute = ModuleClock.minute;
        } else {
            Window.PanelLocalTime(year, month, day, weekday, hour, minute);
        }
        PutWeekdayLong(weekday, 53, 54);
        m_lcd.SetCell(58, 295 + (hour / 10) % 10);
        m_lcd.SetCell(59, 295 + hour % 10);
        m_lcd.SetCell(61, 295 + (minute / 10) % 10);
        m_lcd.SetCell(62, 295 + minute % 10);
        break;
    }
    case STATUS_EXPANSION: {
        PutLcdWord(0, "X.");
        PutLcdWord(16, "Y.");
        for (int i = 0; i < 12; ++i) {
            m_lcd.SetCell(2 + i, StateSymbol(kSymbols[i], m_live.ExpInput(i)));
            m_lcd.SetCell(18 + i, StateSymbol(kSymbols[i], m_live.ExpOutput(i)));
        }
        PutLcdWord(32, "EXE.");
        // Three cells at most are marked, even if the settings give more expansions.
        for (int u = 0; u < m_settings.Expansions() && u < 3; ++u)
            m_lcd.SetCell(36 + u, 3019);
        int year, month, day, weekday, hour, minute;
        if (Relay.PanelOnline()) {
            // The module clock counts years from 2000, so 24 becomes 2024.
            year = 2000 + ModuleClock.year, month = ModuleClock.month, day = ModuleClock.day;
        } else {
            Window.PanelLocalTime(year, month, day, weekday, hour, minute);
        }
        char text[24];
        // The remainders hold each part to its width, so the ten characters fit cells 52 to 61.
        std::snprintf(text, sizeof text, "%.4d.%.2d.%.2d", year % 10000, month % 100, day % 100);
        PutLcdWord(52, text);
        break;
    }
    case STATUS_M_LOW: case STATUS_M_HIGH: case STATUS_N_LOW: case STATUS_N_HIGH: {
        // One layout serves four pages. This test relies on both M page codes being lower than
        // STATUS_N_LOW.
        const bool markersM = m_menus.Status() < STATUS_N_LOW;
        const char letter = markersM ? 'M' : 'N';
        const int t0 = (m_menus.Status() == STATUS_M_LOW || m_menus.Status() == STATUS_N_LOW) ? 0 : 2;
        for (int k = 0; k < 2; ++k) {
            // Despite its name, tens counts groups of sixteen: group 2 with symbol A is marker 42.
            // The high pages start at group 2 and so cover 32 to 63.
            const int tens = t0 + k;
            // Each group takes two LCD rows, so the second group starts at cell 32.
            const int r0 = 32 * k;
            if (k == 0)
                m_lcd.SetCell(0, letter + 247);
            m_lcd.SetCell(r0 + 1, 295 + tens);
            m_lcd.SetCell(r0 + 2, LCD_GLYPH_POINT);
            m_lcd.SetCell(r0 + 17, 295 + tens);
            m_lcd.SetCell(r0 + 18, LCD_GLYPH_POINT);
            for (int u = 0; u < 16; ++u) {
                const int n = 16 * tens + u; // marker number
                // Numbering starts at 1, so the place of marker 0 stays blank.
                if (n == 0)
                    continue;
                const int state = n >= 1 && n <= 63 ? (markersM ? m_live.MarkerM(n - 1) : m_live.MarkerN(n - 1)) : 0;
                const char sym = HexDigitChar(unsigned(u));
                // Symbols 0 to 9 fill columns 3 to 12 of the group's first row; A to F start again
                // at column 3 of the next row.
                m_lcd.SetCell(u < 10 ? r0 + 3 + u : r0 + 16 + 3 + (u - 10), StateSymbol(sym, state));
            }
        }
        break;
    }
    case STATUS_ANALOG_LOW: case STATUS_ANALOG_HIGH:
        for (int r = 0; r < 4; ++r) {
            // The low page shows inputs 1 to 4 and the high page 5 to 8. Just the high page can
            // switch to mA, where the value is multiplied by 4, so 2.5 shows as 10.00.
            const int k = m_menus.Status() == STATUS_ANALOG_LOW ? r + 1 : r + 5;
            char text[8];
            std::snprintf(text, sizeof text, "A0%d", k);
            PutLcdWord(16 * r + 1, text);
            m_lcd.SetCell(16 * r + 4, 308);
            const bool ma = m_menus.Status() == STATUS_ANALOG_HIGH && m_blockScreens.MaView();
            char value[6];
            AnalogValueText(ma ? m_live.AnalogIn(k - 1) * 4.0f : m_live.AnalogIn(k - 1), value);
            PutLcdWord(16 * r + 5, value);
            PutLcdWord(16 * r + 10, ma ? "mA" : "V");
        }
        break;
    case STATUS_AT:
        for (int r = 0; r < 4; ++r) {
            char text[16];
            std::snprintf(text, sizeof text, "AT0%d", r + 1);
            PutLcdWord(16 * r + 1, text);
            m_lcd.SetCell(16 * r + 5, 308);
            if (m_blockScreens.Fahrenheit()) {
                // Equal to the usual conversion to Fahrenheit, reckoned from 10 degrees Celsius,
                // which is 50: 25 gives 77.
                const float f = (m_live.AtTemperature(r) - 10.0f) * 9.0f * 0.2f + 50.0f;
                char value[32];
                std::snprintf(value, sizeof value, "%06.1f", double(std::trunc((f + 0.001f) * 10.0f) / 10.0f));
                const int len = int(std::strlen(value));
                // The start depends on the length, so the text ends in column 12, just before the
                // degree column; 77 shows as 0077.0.
                PutLcdWord(16 * r + 13 - len, value);
                m_lcd.SetCell(16 * r + 14, 'F' + 247);
            } else {
                const int v = m_live.AtValue(r);
                char value[32];
                // Both formats give six characters for values of up to five digits, a blank taking
                // the place of the minus sign, so the digits line up.
                std::snprintf(value, sizeof value, v < 0 ? "%.5d" : " %.5d", v);
                PutLcdWord(16 * r + 6, value);
                // The value is in tenths: 253 is written as 00253, its last digit is copied one
                // cell right and the point takes the freed cell, giving 0025.3. The copy must come
                // before the point overwrites that digit.
                m_lcd.SetCell(16 * r + 12, m_lcd.Cell(16 * r + 11));
                m_lcd.SetCell(16 * r + 11, LCD_GLYPH_POINT);
                m_lcd.SetCell(16 * r + 14, 'C' + 247);
            }
            m_lcd.SetCell(16 * r + 13, 3020);
        }
        break;
    case STATUS_AQ:
        for (int r = 0; r < 4; ++r) {
            char text[16];
            std::snprintf(text, sizeof text, "AQ0%d", r + 1);
            PutLcdWord(16 * r + 1, text);
            m_lcd.SetCell(16 * r + 5, 308);
            const bool current = m_settings.AqMode(r) == 1 || m_settings.AqMode(r) == 3;
            PutLcdWord(16 * r + 11, current ? "mA" : "V");
            char value[6] = "00.00";
            if (live)
                AnalogValueText(float(m_live.AqValue(r)) * (current ? 0.04f : 0.01f), value);
            PutLcdWord(16 * r + 6, value);
        }
        if (live || !Doc.PanelDiagram())
            break;
        // Offline each analog output block shows its source or set value.
        for (int i = 0; i < Doc.PanelDiagram()->m_BlockList.GetCount(); ++i) {
            const CItemBase* b = Doc.PanelDiagram()->m_BlockList.GetAt(i);
            if (!b || b->m_nType != BT_AQ)
                continue;
            // The last two characters of the name choose the row: AQ03 goes to the third. Numbers
            // beyond the four rows are skipped.
            const int n = std::atoi(b->m_strName.Right(2).GetString());
            if (n < 1 || n > 4)
                continue;
            const int row = 16 * (n - 1);
            const CString src = GetPinSourceText(b, 1);
            // A three-character source, such as V01 read through a split point, gets a blank in
            // front to line up with the four-character ones. In both cases column 10 is cleared of
            // the last digit of 00.00.
            if (src.GetLength() == 3) {
                m_lcd.SetCell(row + 6, LCD_GLYPH_BLANK);
                PutLcdWord(row + 7, src.GetString());
                m_lcd.SetCell(row + 10, LCD_GLYPH_BLANK);
            } else if (src.GetLength() == 4) {
                PutLcdWord(row + 6, src.GetString());
                m_lcd.SetCell(row + 10, LCD_GLYPH_BLANK);
            } else {
                // No source, so the block's own constant is shown; zero needs no drawing because
                // 00.00 is already there.
                int v = static_cast<const CAQ*>(b)->m_nConstant;
                if (v == 0)
                    continue;
                if (m_settings.AqMode(n - 1) == 1 || m_settings.AqMode(n - 1) == 3)
                    v *= 4;
                char text[16];
                std::snprintf(text, sizeof text, "%.4d", v);
                // The point goes between the second and third digits, so 500 becomes 0500 and then
                // 05.00. This holds for values from 0 to 9999, after any multiplication by 4.
                char shown[8] = {text[0], text[1], '.', text[2], text[3], 0};
                PutLcdWord(row + 6, shown);
            }
        }
        break;
    default:
        break;
    }
}
