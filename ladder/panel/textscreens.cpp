// The program's text screens on the LCD: stepping through the active ones
// and the status pages, the digits of a field's value, the composition
// buffer that printing and the R rows read, and the marks of the editable
// fields. Drawing a screen's rows: textscreenrows.cpp.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/lcdcellclass.h"
#include "ladder/panel/textscreenbytes.h"
#include "platform/core/hexdigit.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using lcdcell::FieldDigit36;
using namespace textscreenbytes;

namespace {

// The columns the composer skips for an inline field.
int ComposedFieldWidth(BYTE letter)
{
    // The width counts the F2 marker itself. Zero means the letter opens no inline field, and
    // ComposeTextScreens then shows the marker as an ordinary character.
    switch (letter) {
    case 'T': case 'A': return 5;
    case 'C': case 'D': return 6;
    case 'I': case 'X': case 'Z': case 'M': case 'N': return 4;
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
    // Screens are numbered from 1. Any other number, such as 0 or a status page's 32 to 45, gives
    // null, which the caller must test before reading the 64 bytes.
    return n >= 1 && n <= TEXT_SCREENS ? m_Program.TextScreens[n] : nullptr;
}

int CLadderPanel::ContactState(char letter, int index) const
{
    // The index counts from 0 while the states count from 1, so index 0 reads state 1. A letter
    // KindOfLetter does not know reads as off.
    const int kind = KindOfLetter(letter);
    return kind != LK_NONE ? m_States.Of(kind, index + 1) : 0;
}

// Writes exactly six glyph codes, so out must have room for six. The kind chooses the rounding,
// the number of digits and whether a sign cell comes first; a kind not listed shows 0000.
void CLadderPanel::FormatFieldValue(int kind, int sub, int currentValue, int* out, float value) const
{
    int v = 0, digits = 4;
    bool sign = false;
    switch (kind) {
    // The cast truncates, so the 0.1 keeps a float lying just under a whole number from showing
    // one too low: 12.95 gives 13.
    case 7: v = int(value + 0.1f); break;
    case 8: v = int(value); digits = sub == 8 ? 4 : 6; break;
    case 10: v = int(value + 0.1f); break;
    case 27: v = std::abs(int(value)); digits = 6; break;
    // Two decimals are kept as a whole number: 1.5 becomes 150 and shows as 0150.
    case 28: v = int(value * 100 + 0.1f); break;
    case 29: v = int(value); digits = 5; sign = true; break;
    case 30: v = int(value); break;
    case 31: v = int(value); digits = 5; sign = true; break;
    default: break;
    }
    int k = 0;
    // A sign cell and five digits fill the six cells exactly: -123 becomes a minus followed by
    // 00123. The kinds without a sign cell show the magnitude only.
    if (sign)
        out[k++] = v < 0 ? CharToGlyph('-') : LCD_GLYPH_BLANK;
    int a = std::abs(v);
    // The divisor starts at the weight of the leading digit, 1000 for four digits. The value 1234
    // then yields 1, 2, 3 and 4 as each remainder is carried on, and leading zeros stay visible.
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
    // With the panel not live there is no current value to show, so the hash marks replace all six
    // cells, the padding included.
    if (currentValue == 1 && !IsLive())
        for (int i = 0; i < 6; ++i)
            out[i] = LCD_GLYPH_HASH;
}

// Shows the first eligible screen at or beyond n, upward for direction 1 and downward otherwise.
// Numbers 1 to 31 are text screens and 32 to 45 status pages, where the page is 45 minus the
// number: 32 is page 13 and 45 is page 0. The first and last active screens must be up to date, so
// count them before calling.
void CLadderPanel::StepHmiScreen(int n, int direction)
{
    auto displayMode = [this](int i) {
        const BYTE* h = m_Program.Params.Record(PT_H, i);
        return h && (h[REC_MODE] >> 4) == 1;
    };
    auto hOn = [this](int i) { return m_States.Of(LK_H, i) != 0; };
    // With no H coil counted as on, the screens are chosen by the mode in their parameter record
    // instead, and the direction plays no part. If none qualifies, the current screen is left
    // alone.
    if (m_textScreens.LastActive() < 1) {
        if (n > 31)
            return;
        for (int i = std::max(n, 1); i <= 31; ++i)
            if (displayMode(i)) {
                m_textScreens.SetCurrent(i);
                RenderHmiScreen(i);
                // Drawing has changed the cells, so the glyph kept for the cursor's cell must be
                // taken again from the new screen.
                if (m_display.CursorInBuffer())
                    m_display.SaveGlyphUnderCursor();
                return;
            }
        for (int i = n - 1; i >= 1; --i)
            if (displayMode(i)) {
                m_textScreens.SetCurrent(i);
                return;
            }
        return;
    }
    if (direction == 1) {
        // Past the last active screen the status pages follow. A number already among them is
        // kept, up to 45, so 40 shows page 5; one from the gap below 32 enters at 32.
        if (n > m_textScreens.LastActive()) {
            if (n >= 32) {
                m_textScreens.SetCurrent(std::min(n, 45));
                m_menus.SetStatusPage(45 - m_textScreens.Current());
            } else {
                m_textScreens.SetCurrent(32);
                m_menus.SetStatusPage(13);
            }
            BuildStatusScreen();
            return;
        }
        for (int i = std::max(n, 1); i <= 31; ++i)
            if (hOn(i)) {
                m_textScreens.SetCurrent(i);
                RenderHmiScreen(i);
                return;
            }
        // Reached when the coils read now show none on from n up, although the last count had one
        // there.
        m_textScreens.SetCurrent(32);
        m_menus.SetStatusPage(13);
        BuildStatusScreen();
        return;
    }
    // Stepping down below the first active screen wraps round to the far end of the status pages.
    if (n < m_textScreens.FirstActive() || n <= 0) {
        m_textScreens.SetCurrent(45);
        m_menus.SetStatusPage(0);
        BuildStatusScreen();
        return;
    }
    if (n > 31) {
        m_textScreens.SetCurrent(std::min(n, 45));
        m_menus.SetStatusPage(45 - m_textScreens.Current());
        BuildStatusScreen();
        return;
    }
    // Screens whose coil is off are passed over: from 6, with only 2 and 4 on, this shows 4.
    for (int i = n; i >= 1; --i)
        if (hOn(i)) {
            m_textScreens.SetCurrent(i);
            RenderHmiScreen(i);
            return;
        }
    m_textScreens.SetCurrent(45);
    m_menus.SetStatusPage(0);
    BuildStatusScreen();
}

void CLadderPanel::ComposeTextScreensFresh(int (*screens)[64], int count)
{
    // The composer does not write every cell, so blanks must be laid down first or old contents
    // would show through. While live it composes only the screen shown, and the other copies come
    // out blank.
    m_textScreens.FillAllCells(LCD_GLYPH_BLANK);
    BuildLcdCharMap();
    ComposeTextScreens();
    // The caller's array counts from 0, the composed screens from 1. The count must not exceed
    // TEXT_SCREENS.
    for (int s = 0; s < count; ++s)
        std::copy(m_textScreens.Cells(s + 1), m_textScreens.Cells(s + 1) + CLadderTextScreenState::SCREEN_CELLS,
                  screens[s]);
}

void CLadderPanel::ComposeTextScreens()
{
    // Stopped: every screen. Running: only the screen shown, and nothing
    // while a status page is shown.
    int first = 1, last = TEXT_SCREENS;
    if (IsLive()) {
        if (m_textScreens.Current() < 1 || m_textScreens.Current() > TEXT_SCREENS)
            return;
        first = last = m_textScreens.Current();
    }
    const bool running = IsLive();
    for (int s = first; s <= last; ++s) {
        const BYTE* screen = m_Program.TextScreens[s];
        auto put = [this, s](int cell, int glyph) { m_textScreens.PutCell(s, cell, glyph); };
        bool done = false;
        for (int r = 0; r < 4 && !done; ++r) {
            const BYTE* row = screen + 16 * r;
            // F0 or F1 in the first column makes the whole row one field: letter in byte 1, number
            // in bytes 2 and 3, mode in byte 5. The number's digits weigh 16 and 1, so 1 and 2
            // give 18.
            if (row[0] == 0xF0 || row[0] == 0xF1) {
                const char L = char(row[1]);
                const int number = 16 * FieldDigit36(row[2]) + FieldDigit36(row[3]);
                const int mode = FieldDigit36(row[5]);
                ComposeTextField(L, number, mode, 16 * r, s - 1);
                // This field ends the screen: the rows below it are not composed from their own
                // bytes.
                if (L == 'R' && mode == 1 && row[0] == 0xF0)
                    done = true;
                continue;
            }
            // F3 has this meaning only at the start of the first row. Stopped, the row's text goes
            // into cells 1 to 15 and the other rows follow; running, a fixed word replaces it and
            // the remaining rows are skipped.
            if (row[0] == 0xF3 && r == 0) {
                if (!running) {
                    for (int c = 1; c < 16; ++c)
                        put(c, DeviceCharToGlyph(row[c]));
                } else {
                    for (int c = 0; c < 5; ++c)
                        put(c, CharToGlyph("phone"[c]));
                    for (int c = 5; c < 12; ++c)
                        put(c, LCD_GLYPH_BLANK);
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
                        put(16 * r + c, DeviceCharToGlyph(b));
                        continue;
                    }
                    // A field cut off by the end of the row reads its missing digits as 0, so
                    // nothing is taken from the next row.
                    const int number = 16 * FieldDigit36(c + 2 < 16 ? row[c + 2] : '0') +
                                       FieldDigit36(c + 3 < 16 ? row[c + 3] : '0');
                    const int mode = FieldDigit36(c + 5 < 16 ? row[c + 5] : '0');
                    ComposeTextField(char(L), number, mode, 16 * r + c, s - 1);
                    // The loop adds the last step itself: a T field at column 2 is five wide, c
                    // becomes 6 and scanning resumes at 7.
                    c += width - 1;
                    continue;
                }
                // A two-byte glyph takes two cells, the first naming the glyph set and the second
                // the glyph's number. For FE the number is the byte less 5, so 7 gives 2.
                if (b == 0xFF || b == 0xFE) {
                    if (c + 1 < 16 && ValidGlyphPair(b, row[c + 1])) {
                        put(16 * r + c, b == 0xFF ? LCD_GLYPH_FONT16 : LCD_GLYPH_USER16);
                        put(16 * r + c + 1, b == 0xFF ? row[c + 1] : row[c + 1] - 5);
                    } else {
                        // An invalid pair still uses up both columns, so its second byte is not
                        // shown as a character.
                        put(16 * r + c, LCD_GLYPH_BLANK);
                        if (c + 1 < 16)
                            put(16 * r + c + 1, LCD_GLYPH_BLANK);
                    }
                    ++c;
                    continue;
                }
                put(16 * r + c, DeviceCharToGlyph(b));
            }
        }
    }
}

// Sets a flag at the first cell of each editable field on the current screen. The screen must
// already be drawn, because the start of some fields is found by looking for digits on the
// display.
void CLadderPanel::MarkTextFields()
{
    // Clearing comes before the null test, so that no marks of an earlier screen remain while a
    // status page is shown.
    m_textScreens.ClearFieldStarts();

    const BYTE* screen = TextScreenBytes(m_textScreens.Current());
    if (!screen)
        return;
    const bool running = PanelRunning();
    // Glyph codes of printable characters are the character plus 247, so 295 to 304 are the digits
    // 0 to 9.
    auto isDigit = [this](int cell) { return m_display.Cell(cell) >= 295 && m_display.Cell(cell) <= 304; };
    for (int r = 0; r < 4; ++r) {
        const BYTE* row = screen + 16 * r;
        const int base = 16 * r;
        if (row[0] == 0xF0 || row[0] == 0xF1) {
            const char L = char(row[1]);
            if (L == 'M') {
                // A bit field can be entered only while the panel is running.
                m_textScreens.SetFieldStart(base + 5, running ? 1 : 0);
            } else if (row[0] == 0xF0) {
                switch (L) {
                case 'T':
                case 'C':
                case 'G': m_textScreens.SetFieldStart(isDigit(base + 5) ? base + 5 : base + 8, 1); break;
                case 'O': m_textScreens.SetFieldStart(isDigit(base + 6) ? base + 6 : base + 9, 1); break;
                case 'D': m_textScreens.SetFieldStart(isDigit(base + 7) ? base + 7 : base + 9, 1); break;
                case 'R': {
                    const int k = 16 * HexDigitOr0(row[2]) + HexDigitOr0(row[3]);
                    const BYTE* rec = m_Program.Params.Record(PT_R, k);
                    // Mode 3 in the record's high four bits moves the first editable cell one to
                    // the right; a missing record counts as any other mode.
                    m_textScreens.SetFieldStart(rec && (rec[REC_MODE] >> 4) == 3 ? base + 6 : base + 5, 1);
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
                    m_textScreens.SetFieldStart(base + c, running ? 1 : 0);
                // The scan ends at the row's first F2 whatever its letter, so at most one inline
                // field is marked in a row.
                break;
            }
    }
}

void CLadderPanel::CountActiveTextScreens()
{
    // AddActive takes the first screen added as the first active and the latest as the last, so
    // the rising order of this loop matters.
    m_textScreens.ClearActive();
    for (int i = 1; i <= TEXT_SCREENS; ++i)
        if (m_States.Of(LK_H, i))
            m_textScreens.AddActive(i);
}

void CLadderPanel::FollowTextScreens()
{
    if (m_menus.Mode() != LCD_MODE_STATUS || m_menus.PasswordPrompt())
        return;
    // Both values are taken before the recount overwrites them; the comparison below decides
    // whether the shown screen moves.
    const int oldCurrent = m_textScreens.Current();
    const int oldCount = m_textScreens.ActiveCount();
    CountActiveTextScreens();
    // This stands only if the count changed: with 3 on and 7 coming on, screen 7 is shown. An
    // unchanged count puts the old screen back.
    m_textScreens.SetCurrent(m_textScreens.LastActive());
    // The last active screen has gone, so any value entry on it is abandoned.
    if (oldCount && !m_textScreens.ActiveCount()) {
        m_textScreens.SetEditMode(0);
        m_textScreens.SetFieldSelected(0);
        m_display.PlaceCursorOver(0);
    }
    bool redrawn = true;
    if (m_textScreens.ActiveCount() == oldCount) {
        m_textScreens.SetCurrent(oldCurrent);
        // With none active the status display stays as it is.
        if (m_textScreens.ActiveCount()) {
            // An equal count can hide a swap. If 7 went off as 3 came on, 7 lies past the last
            // active screen and would step into the status pages, so it is pulled back to 3.
            // Status pages, from 32 up, stay where they are.
            if (m_textScreens.Current() < 32 && m_textScreens.Current() > m_textScreens.LastActive())
                m_textScreens.SetCurrent(m_textScreens.LastActive());
            StepHmiScreen(m_textScreens.Current(), 1);
        } else {
            redrawn = false;
        }
    } else if (m_textScreens.ActiveCount()) {
        m_textScreens.SetFieldSelected(0);
        StepHmiScreen(m_textScreens.Current(), 1);
    } else {
        m_textScreens.SetCurrent(32);
        m_menus.SetStatusPage(13);
        BuildStatusScreen();
    }
    // The glyph under the cursor as the screen was just drawn. A screen left
    // as it is may show the blinking cursor in that cell: the glyph it covers
    // stays the one kept.
    if (redrawn && m_display.CursorInBuffer())
        m_display.SaveGlyphUnderCursor();
    m_Window.PanelRedraw();
}
