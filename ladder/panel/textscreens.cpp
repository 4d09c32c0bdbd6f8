// The program's text screens on the LCD: rendering one with live values,
// stepping through the active ones and the status pages, the digits of a
// field's value, the composition buffer that printing and the R rows read,
// and the marks of the editable fields.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/lcdcellclass.h"
#include "platform/core/hexdigit.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using lcdcell::FieldDigit36;

namespace {

// Any other character reads as 0.
int HexDigitOr0(BYTE c) { return std::max(0, HexDigitValue(char(c))); }

// Columns an inline field takes on the LCD, by kind letter (0: not a field kind).
int InlineFieldWidth(BYTE letter)
{
    switch (letter) {
    case 'T': case 'A': return 5;
    case 'C': case 'D': case 'O': return 6;
    case 'W': return 7;
    case 'I': case 'X': case 'Z': case 'M': case 'N': return 4;
    default: return 0;
    }
}

// The columns the composer skips for an inline field.
int ComposedFieldWidth(BYTE letter)
{
    switch (letter) {
    case 'T': case 'A': return 5;
    case 'C': case 'D': return 6;
    case 'I': case 'X': case 'Z': case 'M': case 'N': return 4;
    default: return 0;
    }
}

// A two-cell glyph pair of a text screen: 0xFF b with b below 96 (the font
// glyphs), 0xFE b with b from 5 to 64 (user glyphs 0 to 59).
bool ValidGlyphPair(BYTE lead, BYTE b)
{
    return lead == 0xFF ? b < LCD_FONT_GLYPHS : b >= 5 && b < 5 + LCD_USER_GLYPHS;
}

// Operand counts of the bit kinds a field may show.
int BitOperandCount(char letter)
{
    switch (letter) {
    case 'I': case 'X': return 12;
    case 'Z': return 4;
    case 'M': case 'N': return 63;
    default: return 0;
    }
}

int KindOfLetter(char letter)
{
    switch (letter) {
    case 'I': return LK_I;
    case 'X': return LK_X;
    case 'Z': return LK_Z;
    case 'M': return LK_M;
    case 'N': return LK_N;
    case 'T': return LK_T;
    case 'C': return LK_C;
    case 'R': return LK_R;
    case 'G': return LK_G;
    default: return LK_NONE;
    }
}

} // namespace

const BYTE* CLadderPanel::TextScreenBytes(int n) const
{
    return n >= 1 && n <= TEXT_SCREENS ? m_Program.TextScreens[n] : nullptr;
}

int CLadderPanel::ContactState(char letter, int index) const
{
    const int kind = KindOfLetter(letter);
    return kind != LK_NONE ? m_States.Of(kind, index + 1) : 0;
}

void CLadderPanel::FormatFieldValue(int kind, int sub, int currentValue, int* out, float value) const
{
    int v = 0, digits = 4;
    bool sign = false;
    switch (kind) {
    case 7: v = int(value + 0.1f); break;
    case 8: v = int(value); digits = sub == 8 ? 4 : 6; break;
    case 10: v = int(value + 0.1f); break;
    case 27: v = std::abs(int(value)); digits = 6; break;
    case 28: v = int(value * 100 + 0.1f); break;
    case 29: v = int(value); digits = 5; sign = true; break;
    case 30: v = int(value); break;
    case 31: v = int(value); digits = 5; sign = true; break;
    default: break;
    }
    int k = 0;
    if (sign)
        out[k++] = v < 0 ? CharToGlyph('-') : LCD_GLYPH_BLANK;
    int a = std::abs(v);
    int div = 1;
    for (int i = 1; i < digits; ++i)
        div *= 10;
    // The leading cell takes the whole quotient.
    out[k++] = LCD_GLYPH_DIGIT0 + a / div;
    a %= div;
    for (div /= 10; div >= 1; div /= 10) {
        out[k++] = LCD_GLYPH_DIGIT0 + a / div;
        a %= div;
    }
    for (; k < 6; ++k)
        out[k] = LCD_GLYPH_BLANK;
    if (currentValue == 1 && !IsLive())
        for (int i = 0; i < 6; ++i)
            out[i] = LCD_GLYPH_HASH;
}

void CLadderPanel::RenderHmiScreen(int n)
{
    const BYTE* screen = TextScreenBytes(n);
    if (!screen)
        return;
    if (!TextFieldEditing) {
        std::fill(LcdCells, LcdCells + 64, LCD_GLYPH_BLANK);
        std::fill(LcdEditValues, LcdEditValues + 64, 0);
    }
    const bool running = PanelRunning();
    const bool live = IsLive();
    CLadderSimulation* sim = m_Doc.PanelSimulation();
    const int cursorRow = LcdCursorCell / 16;
    int skipFrom = 4; // rows from here on are left as they are (an edited A or R row)
    for (int r = 0; r < 4 && r < skipFrom; ++r) {
        const BYTE* row = screen + 16 * r;
        int* cells = LcdCells + 16 * r;
        const bool keep = TextFieldEditing && cursorRow == r;
        auto put = [&](int col, int g) {
            if (col >= 0 && col < 16)
                cells[col] = g;
        };
        auto putText = [&](int col, const char* t) {
            for (; *t; ++t, ++col)
                put(col, AsciiGlyph(*t));
        };
        const BYTE first = row[0];
        if (first == 0xF3 && r == 0) {
            if (running) {
                putText(0, "PHONE");
            } else {
                for (int c = 1; c < 16; ++c)
                    put(c, row[c] + 247 > 0xFFFF ? LCD_GLYPH_BLANK : row[c] + 247);
            }
            continue;
        }
        if (first == 0xF0 || first == 0xF1) {
            const char L = char(row[1]);
            const int k = 16 * HexDigitOr0(row[2]) + HexDigitOr0(row[3]);
            const int m = row[5] - '0';
            const bool current = first == 0xF1;
            int v[6];
            auto label = [&](const char* prefix, int numberAt) {
                putText(1, prefix);
                put(numberAt, CharToGlyph(char(row[2])));
                put(numberAt + 1, CharToGlyph(char(row[3])));
                put(numberAt + 2, LCD_GLYPH_EQUALS);
            };
            switch (L) {
            case 'A': {
                label("A", 2);
                if (keep) {
                    skipFrom = r + 1;
                    break;
                }
                const float* values = const_cast<CLadderPanel*>(this)->AnalogInputValues();
                if (k >= 1 && k <= 8)
                    FormatFieldValue(28, k, 1, v, values[k - 1]);
                else
                    std::fill(v, v + 6, LCD_GLYPH_HASH);
                put(5, v[0]), put(6, v[1]), put(7, LCD_GLYPH_POINT), put(8, v[2]), put(9, v[3]);
                put(10, CharToGlyph('V'));
                break;
            }
            case 'I': case 'X': case 'Z': case 'M': case 'N': {
                const char prefix[2] = {L, 0};
                label(prefix, 2);
                if (keep)
                    break;
                const bool markable = L == 'M' || L == 'N';
                if (running && k >= 1 && k <= BitOperandCount(L)) {
                    putText(5, ContactState(L, k - 1) ? "ON " : "OFF");
                    if (markable)
                        TextFieldStart[16 * r + 5] = 1;
                } else {
                    putText(5, "###");
                    if (markable)
                        TextFieldStart[16 * r + 5] = 0;
                }
                break;
            }
            case 'T': {
                label("T", 2);
                putText(10, "Sec");
                const BYTE* rec = m_Program.Params.Record(PT_T, k);
                if (!rec || k > 31) {
                    putText(5, "#####");
                    break;
                }
                const int u = rec[REC_MODE] & 15;
                if (u == 4)
                    putText(10, "Min");
                if (keep)
                    break;
                bool raw = false;
                if (!current && running) {
                    FormatFieldValue(7, u, 0, v, float(m_Live.Timer[k][1]));
                } else if (!current) {
                    int text[16];
                    std::fill(text, text + 16, LCD_GLYPH_BLANK);
                    FormatElementSetValue('T', k, m, text);
                    std::copy(text, text + 6, v);
                    raw = v[0] >= 312 || v[0] == LCD_GLYPH_BLANK;
                } else {
                    FormatFieldValue(7, u, 1, v, float(m_Live.Timer[k][0]));
                }
                if (raw) {
                    for (int i = 0; i < 4; ++i)
                        put(5 + i, v[i]);
                } else if (u == 1) {
                    put(5, v[0]), put(6, v[1]), put(7, LCD_GLYPH_POINT), put(8, v[2]), put(9, v[3]);
                } else if (u == 2) {
                    put(5, v[0]), put(6, v[1]), put(7, v[2]), put(8, LCD_GLYPH_POINT), put(9, v[3]);
                } else {
                    for (int i = 0; i < 4; ++i)
                        put(5 + i, v[i]);
                }
                break;
            }
            case 'C': {
                label("C", 2);
                const BYTE* rec = m_Program.Params.Record(PT_C, k);
                if (!rec || k > 31) {
                    putText(5, "######");
                    break;
                }
                if (keep)
                    break;
                const int mode = rec[REC_MODE] >> 4;
                if (!current) {
                    bool raw = false;
                    if (running) {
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
                            put(5 + i, v[i]);
                    } else if (mode == 8 && m == 1) {
                        put(5, v[0]), put(6, v[1]), put(7, LCD_GLYPH_POINT), put(8, v[2]), put(9, v[3]);
                        putText(10, "Sec");
                    } else {
                        for (int i = 0; i < 6; ++i)
                            put(5 + i, v[i]);
                        if (mode == 8)
                            put(12, m == 2 ? 496 : 497);
                    }
                } else if (mode == 8) {
                    if (!running && !live)
                        putText(5, "###");
                    else
                        putText(5, ContactState('C', k - 1) ? "ON " : "OFF");
                } else {
                    FormatFieldValue(8, m, 1, v, float(m_Live.Counter[k][0]));
                    for (int i = 0; i < 6; ++i)
                        put(5 + i, v[i]);
                }
                break;
            }
            case 'R': {
                if (m == 1)
                    label("R", 2);
                // A clock field spans three rows: while one of them is edited
                // the settings are left as the user is typing them.
                const bool keepClock =
                    TextFieldEditing && (m == 1 ? cursorRow >= r && cursorRow <= r + 2 : cursorRow <= 2);
                if (!current) {
                    // The settings fill this row and the two below it, as far
                    // as the screen goes.
                    if (!keepClock && m_Program.Params.Record(PT_R, k)) {
                        ComposeTextField('R', k, 1, 16 * r, n - 1);
                        for (int i = 16 * r; i < 16 * r + 48 && i < 64; ++i)
                            LcdCells[i] = TextScreenCells[n][i];
                    } else if (!keepClock) {
                        putText(5, "########");
                    }
                    skipFrom = std::min(4, r + 3);
                    r += 2;
                    break;
                }
                const BYTE* rec = m_Program.Params.Record(PT_R, k);
                int yy = 0, mo = 0, dd = 0, wd = 0, hh = 0, mi = 0;
                if (m_Doc.PanelSimulating()) {
                    const LadderSimTime t = m_Window.PanelLocalTime();
                    yy = t.Year % 100, mo = t.Month, dd = t.Day, wd = t.Weekday, hh = t.Hour, mi = t.Minute;
                } else if (m_Relay.PanelOnline()) {
                    yy = m_Clock.Year % 100, mo = m_Clock.Month, dd = m_Clock.Day, wd = m_Clock.Weekday;
                    hh = m_Clock.Hour, mi = m_Clock.Minute;
                }
                const bool date = rec && (rec[REC_MODE] >> 4) == 3;
                if (keepClock)
                    break;
                if (!running || !rec) {
                    putText(5, "########");
                    put(7, date ? LCD_GLYPH_POINT : LCD_GLYPH_BLANK);
                    put(10, date ? LCD_GLYPH_POINT : LCD_GLYPH_COLON);
                } else if (date) {
                    put(5, LCD_GLYPH_DIGIT0 + yy / 10), put(6, LCD_GLYPH_DIGIT0 + yy % 10), put(7, LCD_GLYPH_POINT);
                    put(8, LCD_GLYPH_DIGIT0 + mo / 10), put(9, LCD_GLYPH_DIGIT0 + mo % 10), put(10, LCD_GLYPH_POINT);
                    put(11, LCD_GLYPH_DIGIT0 + dd / 10), put(12, LCD_GLYPH_DIGIT0 + dd % 10);
                } else {
                    PutLcdWeekdayLong(wd, 16 * r + 5, 16 * r + 6);
                    put(7, LCD_GLYPH_BLANK);
                    put(8, LCD_GLYPH_DIGIT0 + hh / 10), put(9, LCD_GLYPH_DIGIT0 + hh % 10), put(10, LCD_GLYPH_COLON);
                    put(11, LCD_GLYPH_DIGIT0 + mi / 10), put(12, LCD_GLYPH_DIGIT0 + mi % 10);
                }
                break;
            }
            case 'G': {
                label("G", 2);
                put(10, CharToGlyph('V'));
                const BYTE* rec = m_Program.Params.Record(PT_G, k);
                if (!rec || k > 31) {
                    putText(5, "#####");
                    break;
                }
                const int mode = rec[REC_MODE] >> 4;
                const bool three = mode >= 1 && mode <= 3;
                if (m == 1)
                    put(12, CharToGlyph('x'));
                else if (m == 2 && three)
                    put(12, CharToGlyph('y'));
                if (keep)
                    break;
                if (running) {
                    // First input, second input, compare value (or first and compare).
                    const int field = m == 1 ? 0 : (m == 2 && three) ? 2 : 1;
                    FormatFieldValue(10, 0, current, v, float(m_Live.G[k][field]));
                    put(5, v[0]), put(6, v[1]), put(7, LCD_GLYPH_POINT), put(8, v[2]), put(9, v[3]);
                } else {
                    int text[16];
                    std::fill(text, text + 16, LCD_GLYPH_BLANK);
                    FormatElementSetValue('G', k, m, text);
                    put(5, text[0]), put(6, text[1]);
                    if (text[0] < 312 && text[0] != LCD_GLYPH_BLANK)
                        put(7, LCD_GLYPH_POINT), put(8, text[2]), put(9, text[3]);
                    else
                        put(7, text[2]), put(8, text[3]);
                }
                break;
            }
            case 'D': {
                putText(1, "DR");
                put(3, CharToGlyph(char(row[2]))), put(4, CharToGlyph(char(row[3]))), put(5, LCD_GLYPH_EQUALS);
                if (k < 1 || k > 240) {
                    putText(6, "######");
                    break;
                }
                if (keep)
                    break;
                if (current || running) {
                    FormatFieldValue(31, m, current, v, float(m_Live.DR[k][current ? 0 : 1]));
                    for (int i = 0; i < 6; ++i)
                        put(6 + i, v[i]);
                } else {
                    int text[16];
                    std::fill(text, text + 16, LCD_GLYPH_BLANK);
                    FormatElementSetValue('D', k, m, text);
                    if (text[1] >= 312 || text[1] == LCD_GLYPH_BLANK)
                        for (int i = 0; i < 4; ++i)
                            put(7 + i, text[i]);
                    else
                        for (int i = 0; i < 6; ++i)
                            put(6 + i, text[i]);
                }
                break;
            }
            case 'W': {
                putText(1, "AT");
                put(3, CharToGlyph(char(row[2]))), put(4, CharToGlyph(char(row[3]))), put(5, LCD_GLYPH_EQUALS);
                put(13, 970), put(14, CharToGlyph('C'));
                if (!current || keep)
                    break;
                if (!live || !sim || k < 1 || k > 4) {
                    putText(6, "#####.#");
                    break;
                }
                FormatFieldValue(29, m, 1, v, float(sim->TemperatureTenths[k - 1]));
                for (int i = 0; i < 5; ++i)
                    put(6 + i, v[i]);
                put(11, LCD_GLYPH_POINT), put(12, v[5]);
                break;
            }
            case 'O': {
                putText(1, "AQ");
                put(3, CharToGlyph(char(row[2]))), put(4, CharToGlyph(char(row[3]))), put(5, LCD_GLYPH_EQUALS);
                if (k < 1 || k > 4) {
                    putText(6, "##.##");
                    break;
                }
                int q = m_Program.SettingsBlock[5 + k][0] + 1;
                if (q > 4 || q < 1)
                    q = 1;
                putText(11, q == 1 || q == 3 ? "V" : "mA");
                if (keep)
                    break;
                const int raw = sim ? sim->AqRaw[k - 1] : 0;
                int x = int(double(raw * 1000 / 4096) + 0.5);
                if (q == 2 || q == 4)
                    x *= 4;
                if (current && !live) {
                    putText(6, "##.##");
                } else if (current || running) {
                    FormatFieldValue(30, m, current ? 1 : 0, v, float(x));
                    put(6, v[0]), put(7, v[1]), put(8, LCD_GLYPH_POINT), put(9, v[2]), put(10, v[3]);
                } else {
                    int text[16];
                    std::fill(text, text + 16, LCD_GLYPH_BLANK);
                    FormatElementSetValue('O', k, m, text);
                    put(6, text[0]), put(7, text[1]);
                    if (text[0] < 312 && text[1] < 312)
                        put(8, LCD_GLYPH_POINT), put(9, text[2]), put(10, text[3]);
                    else
                        put(8, text[2]), put(9, text[3]);
                }
                break;
            }
            default:
                break; // a row of another kind stays blank
            }
            continue;
        }
        // A text row with inline items.
        for (int c = 0; c < 16; ++c) {
            const BYTE b = row[c];
            if (b == 0xFF || b == 0xFE) {
                // A pair whose index exists and that fits the line; any
                // other shows blank cells.
                if (c + 1 < 16 && ValidGlyphPair(b, row[c + 1])) {
                    put(c, b == 0xFF ? LCD_GLYPH_FONT16 : LCD_GLYPH_USER16);
                    put(c + 1, b == 0xFF ? row[c + 1] : row[c + 1] - 5);
                } else {
                    put(c, LCD_GLYPH_BLANK);
                    put(c + 1, LCD_GLYPH_BLANK);
                }
                ++c;
                continue;
            }
            if (b != 0xF2) {
                put(c, DeviceCharToGlyph(b));
                continue;
            }
            const BYTE L = c + 1 < 16 ? row[c + 1] : 0;
            const int width = InlineFieldWidth(L);
            if (!width)
                continue; // not formatted: the cell stays blank
            const BYTE d1 = c + 2 < 16 ? row[c + 2] : '0', d2 = c + 3 < 16 ? row[c + 3] : '0';
            auto hexInt = [](BYTE ch) { return HexDigitOr0(ch); };
            int out[6];
            if (!running) {
                // Placeholders while stopped.
                put(c, LCD_GLYPH_HASH);
                switch (L) {
                case 'T': case 'A':
                    put(c + 1, CharToGlyph(char(L))), put(c + 2, CharToGlyph(char(d1)));
                    put(c + 3, CharToGlyph(char(d2))), put(c + 4, LCD_GLYPH_HASH);
                    break;
                case 'C':
                    put(c + 1, CharToGlyph('C')), put(c + 2, CharToGlyph(char(d1)));
                    put(c + 3, CharToGlyph(char(d2))), put(c + 4, LCD_GLYPH_HASH), put(c + 5, LCD_GLYPH_HASH);
                    break;
                case 'D':
                    putText(c + 1, "DR"), put(c + 3, CharToGlyph(char(d1))), put(c + 4, CharToGlyph(char(d2)));
                    put(c + 5, LCD_GLYPH_HASH);
                    break;
                case 'O': case 'W':
                    putText(c + 1, L == 'O' ? "AQ" : "AT"), put(c + 3, CharToGlyph(char(d1)));
                    put(c + 4, CharToGlyph(char(d2))), put(c + 5, LCD_GLYPH_HASH);
                    if (L == 'W')
                        put(c + 6, LCD_GLYPH_HASH);
                    break;
                default:
                    put(c + 1, CharToGlyph(char(L))), put(c + 2, CharToGlyph(char(d1)));
                    put(c + 3, CharToGlyph(char(d2)));
                    if (L == 'M' || L == 'N')
                        TextFieldStart[16 * r + c] = 0;
                    break;
                }
                c += width - 1;
                continue;
            }
            switch (L) {
            case 'T': {
                const int k = 16 * hexInt(d1) + hexInt(d2);
                const BYTE* rec = m_Program.Params.Record(PT_T, k);
                if (rec && (rec[REC_MODE] >> 4) == 0) {
                    // A timer without a mode is not formatted: its bytes show as characters.
                    put(c, DeviceCharToGlyph(b));
                    continue;
                }
                if (!rec || k > 31) {
                    putText(c, "#####");
                    break;
                }
                const int u = rec[REC_MODE] & 15;
                FormatFieldValue(7, u, 1, out, float(m_Live.Timer[k][0]));
                if (u == 1)
                    put(c, out[0]), put(c + 1, out[1]), put(c + 2, LCD_GLYPH_POINT), put(c + 3, out[2]), put(c + 4, out[3]);
                else if (u == 2)
                    put(c, out[0]), put(c + 1, out[1]), put(c + 2, out[2]), put(c + 3, LCD_GLYPH_POINT), put(c + 4, out[3]);
                else
                    put(c, out[0]), put(c + 1, out[1]), put(c + 2, out[2]), put(c + 3, out[3]), put(c + 4, LCD_GLYPH_BLANK);
                break;
            }
            case 'C': {
                const int k = 16 * hexInt(d1) + hexInt(d2);
                if (k < 1 || k > 31) {
                    putText(c, "######");
                    break;
                }
                FormatFieldValue(8, 1, 1, out, float(m_Live.Counter[k][0]));
                for (int i = 0; i < 6; ++i)
                    put(c + i, out[i]);
                break;
            }
            case 'D': {
                const int k = 16 * hexInt(d1) + hexInt(d2);
                if (k < 1 || k > 240) {
                    putText(c, "######");
                    break;
                }
                FormatFieldValue(31, 1, 1, out, float(m_Live.DR[k][0]));
                for (int i = 0; i < 6; ++i)
                    put(c + i, out[i]);
                break;
            }
            case 'A': {
                const int k = d2 - '0';
                if (k < 1 || k > 8 || !sim) {
                    putText(c, "#####");
                    break;
                }
                const int s = sim->ScaledAnalogValues[k - 1];
                const double x = s * 0.01;
                FormatFieldValue(27, k, 1, out, float(s));
                if (s < 0)
                    put(c, CharToGlyph('-')), put(c + 1, out[2]), put(c + 2, out[3]), put(c + 3, LCD_GLYPH_POINT),
                        put(c + 4, out[4]), put(c + 5, out[5]);
                else if (x < 100)
                    put(c, out[2]), put(c + 1, out[3]), put(c + 2, LCD_GLYPH_POINT), put(c + 3, out[4]), put(c + 4, out[5]);
                else if (x < 1000)
                    put(c, out[1]), put(c + 1, out[2]), put(c + 2, out[3]), put(c + 3, LCD_GLYPH_POINT), put(c + 4, out[4]);
                else
                    put(c, out[0]), put(c + 1, out[1]), put(c + 2, out[2]), put(c + 3, out[3]), put(c + 4, LCD_GLYPH_BLANK);
                break;
            }
            case 'O': {
                const int k = hexInt(d2);
                if (k < 1 || k > 4 || !sim) {
                    putText(c, "##.##");
                    break;
                }
                FormatFieldValue(30, 1, 1, out, float(sim->AqRaw[k - 1]));
                put(c, out[0]), put(c + 1, out[1]), put(c + 2, LCD_GLYPH_POINT), put(c + 3, out[2]), put(c + 4, out[3]);
                break;
            }
            case 'W': {
                const int k = hexInt(d2);
                if (k < 1 || k > 4 || !sim) {
                    putText(c, "#####.#");
                    break;
                }
                FormatFieldValue(29, 1, 1, out, float(sim->TemperatureTenths[k - 1]));
                for (int i = 0; i < 5; ++i)
                    put(c + i, out[i]);
                put(c + 5, LCD_GLYPH_POINT), put(c + 6, out[5]);
                break;
            }
            default: {
                const int k = FieldDigit36(d1) * 16 + FieldDigit36(d2);
                const char letter = char(L);
                if (k < 1 || k > BitOperandCount(letter)) {
                    putText(c, "###");
                    break;
                }
                if ((letter == 'M' || letter == 'N') && TextFieldEditing)
                    break;
                putText(c, ContactState(letter, k - 1) ? "ON " : "OFF");
                if ((letter == 'M' || letter == 'N') && !TextFieldEditing)
                    TextFieldStart[16 * r + c] = 1;
                break;
            }
            }
            c += width - 1;
        }
    }
}

void CLadderPanel::StepHmiScreen(int n, int direction)
{
    auto displayMode = [this](int i) {
        const BYTE* h = m_Program.Params.Record(PT_H, i);
        return h && (h[REC_MODE] >> 4) == 1;
    };
    auto hOn = [this](int i) { return m_States.Of(LK_H, i) != 0; };
    if (LastActiveTextScreen < 1) {
        if (n > 31)
            return;
        for (int i = std::max(n, 1); i <= 31; ++i)
            if (displayMode(i)) {
                CurrentTextScreen = i;
                RenderHmiScreen(i);
                if (LcdCursorCell >= 0 && LcdCursorCell < LCD_CELLS)
                    LcdCursorGlyph = LcdCells[LcdCursorCell];
                return;
            }
        for (int i = n - 1; i >= 1; --i)
            if (displayMode(i)) {
                CurrentTextScreen = i;
                return;
            }
        return;
    }
    if (direction == 1) {
        if (n > LastActiveTextScreen) {
            if (n >= 32) {
                CurrentTextScreen = std::min(n, 45);
                LcdStatusPage = 45 - CurrentTextScreen;
            } else {
                CurrentTextScreen = 32;
                LcdStatusPage = 13;
            }
            BuildStatusScreen();
            return;
        }
        for (int i = std::max(n, 1); i <= 31; ++i)
            if (hOn(i)) {
                CurrentTextScreen = i;
                RenderHmiScreen(i);
                return;
            }
        CurrentTextScreen = 32;
        LcdStatusPage = 13;
        BuildStatusScreen();
        return;
    }
    if (n < FirstActiveTextScreen || n <= 0) {
        CurrentTextScreen = 45;
        LcdStatusPage = 0;
        BuildStatusScreen();
        return;
    }
    if (n > 31) {
        CurrentTextScreen = std::min(n, 45);
        LcdStatusPage = 45 - CurrentTextScreen;
        BuildStatusScreen();
        return;
    }
    for (int i = n; i >= 1; --i)
        if (hOn(i)) {
            CurrentTextScreen = i;
            RenderHmiScreen(i);
            return;
        }
    CurrentTextScreen = 45;
    LcdStatusPage = 0;
    BuildStatusScreen();
}

void CLadderPanel::ComposeTextScreens()
{
    // Stopped: every screen. Running: only the screen shown, and nothing
    // while a status page is shown.
    int first = 1, last = TEXT_SCREENS;
    if (IsLive()) {
        if (CurrentTextScreen < 1 || CurrentTextScreen > TEXT_SCREENS)
            return;
        first = last = CurrentTextScreen;
    }
    const bool running = IsLive();
    for (int s = first; s <= last; ++s) {
        const BYTE* screen = m_Program.TextScreens[s];
        int* cells = TextScreenCells[s];
        bool done = false;
        for (int r = 0; r < 4 && !done; ++r) {
            const BYTE* row = screen + 16 * r;
            if (row[0] == 0xF0 || row[0] == 0xF1) {
                const char L = char(row[1]);
                const int number = 16 * FieldDigit36(row[2]) + FieldDigit36(row[3]);
                const int mode = FieldDigit36(row[5]);
                ComposeTextField(L, number, mode, 16 * r, s - 1);
                if (L == 'R' && mode == 1 && row[0] == 0xF0)
                    done = true;
                continue;
            }
            if (row[0] == 0xF3 && r == 0) {
                if (!running) {
                    for (int c = 1; c < 16; ++c)
                        cells[c] = DeviceCharToGlyph(row[c]);
                } else {
                    for (int c = 0; c < 5; ++c)
                        cells[c] = CharToGlyph("phone"[c]);
                    for (int c = 5; c < 12; ++c)
                        cells[c] = LCD_GLYPH_BLANK;
                    done = true;
                }
                continue;
            }
            for (int c = 0; c < 16; ++c) {
                const BYTE b = row[c];
                if (b == 0xF2) {
                    const BYTE L = c + 1 < 16 ? row[c + 1] : 0;
                    const int width = ComposedFieldWidth(L);
                    if (!width) {
                        cells[16 * r + c] = DeviceCharToGlyph(b);
                        continue;
                    }
                    const int number = 16 * FieldDigit36(c + 2 < 16 ? row[c + 2] : '0') +
                                       FieldDigit36(c + 3 < 16 ? row[c + 3] : '0');
                    const int mode = FieldDigit36(c + 5 < 16 ? row[c + 5] : '0');
                    ComposeTextField(char(L), number, mode, 16 * r + c, s - 1);
                    c += width - 1;
                    continue;
                }
                if (b == 0xFF || b == 0xFE) {
                    if (c + 1 < 16 && ValidGlyphPair(b, row[c + 1])) {
                        cells[16 * r + c] = b == 0xFF ? LCD_GLYPH_FONT16 : LCD_GLYPH_USER16;
                        cells[16 * r + c + 1] = b == 0xFF ? row[c + 1] : row[c + 1] - 5;
                    } else {
                        cells[16 * r + c] = LCD_GLYPH_BLANK;
                        if (c + 1 < 16)
                            cells[16 * r + c + 1] = LCD_GLYPH_BLANK;
                    }
                    ++c;
                    continue;
                }
                cells[16 * r + c] = DeviceCharToGlyph(b);
            }
        }
    }
}

void CLadderPanel::MarkTextFields()
{
    std::fill(TextFieldStart, TextFieldStart + 64, 0);
    const BYTE* screen = TextScreenBytes(CurrentTextScreen);
    if (!screen)
        return;
    const bool running = PanelRunning();
    auto isDigit = [this](int cell) { return LcdCells[cell] >= 295 && LcdCells[cell] <= 304; };
    for (int r = 0; r < 4; ++r) {
        const BYTE* row = screen + 16 * r;
        const int base = 16 * r;
        if (row[0] == 0xF0 || row[0] == 0xF1) {
            const char L = char(row[1]);
            if (L == 'M') {
                TextFieldStart[base + 5] = running ? 1 : 0;
            } else if (row[0] == 0xF0) {
                switch (L) {
                case 'T': case 'C': case 'G':
                    TextFieldStart[isDigit(base + 5) ? base + 5 : base + 8] = 1;
                    break;
                case 'O':
                    TextFieldStart[isDigit(base + 6) ? base + 6 : base + 9] = 1;
                    break;
                case 'D':
                    TextFieldStart[isDigit(base + 7) ? base + 7 : base + 9] = 1;
                    break;
                case 'R': {
                    const int k = 16 * HexDigitOr0(row[2]) + HexDigitOr0(row[3]);
                    const BYTE* rec = m_Program.Params.Record(PT_R, k);
                    TextFieldStart[rec && (rec[REC_MODE] >> 4) == 3 ? base + 6 : base + 5] = 1;
                    break;
                }
                default:
                    break;
                }
            }
            continue;
        }
        for (int c = 0; c < 16; ++c)
            if (row[c] == 0xF2) {
                if (c + 1 < 16 && row[c + 1] == 'M')
                    TextFieldStart[base + c] = running ? 1 : 0;
                break;
            }
    }
}

void CLadderPanel::CountActiveTextScreens()
{
    ActiveTextScreenCount = 0;
    LastActiveTextScreen = 0;
    FirstActiveTextScreen = 0;
    for (int i = 1; i <= TEXT_SCREENS; ++i)
        if (m_States.Of(LK_H, i)) {
            ++ActiveTextScreenCount;
            LastActiveTextScreen = i;
            if (!FirstActiveTextScreen)
                FirstActiveTextScreen = i;
        }
}

void CLadderPanel::FollowTextScreens()
{
    if (LcdMode != 1 || LcdMenuPasswordPrompt)
        return;
    const int oldCurrent = CurrentTextScreen;
    const int oldCount = ActiveTextScreenCount;
    CountActiveTextScreens();
    CurrentTextScreen = LastActiveTextScreen;
    if (oldCount && !ActiveTextScreenCount) {
        TextScreenEditMode = 0;
        TextFieldSelected = 0;
        LcdCursorCell = 0;
        LcdCursorGlyph = LcdCells[0];
    }
    bool redrawn = true;
    if (ActiveTextScreenCount == oldCount) {
        CurrentTextScreen = oldCurrent;
        // With none active the status display stays as it is.
        if (ActiveTextScreenCount) {
            if (CurrentTextScreen < 32 && CurrentTextScreen > LastActiveTextScreen)
                CurrentTextScreen = LastActiveTextScreen;
            StepHmiScreen(CurrentTextScreen, 1);
        } else {
            redrawn = false;
        }
    } else if (ActiveTextScreenCount) {
        TextFieldSelected = 0;
        StepHmiScreen(CurrentTextScreen, 1);
    } else {
        CurrentTextScreen = 32;
        LcdStatusPage = 13;
        BuildStatusScreen();
    }
    // The glyph under the cursor as the screen was just drawn. A screen left
    // as it is may show the blinking cursor in that cell: the glyph it covers
    // stays the one kept.
    if (redrawn && LcdCursorCell >= 0 && LcdCursorCell < LCD_CELLS)
        LcdCursorGlyph = LcdCells[LcdCursorCell];
    m_Window.PanelRedraw();
}
