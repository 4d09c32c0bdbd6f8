// The text display screens on the status screen: which screen shows while
// the blocks' enable inputs switch them, the keys that step the screens, the
// edit key that walks into a screen's value fields and opens one, and the up
// and down keys that change the value being edited.
#include "fbd/panel/frontpanel.h"
#include "fbd/model/fbdconstants.h"
#include "link/linkview.h"
#include "fbd/panel/panelcodes.h"

#include "fbd/model/blocks.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Reads the last two characters of the block name as hex, so a name ending in 1F gives 31. A name
// shorter than two characters, or one whose ending is not hex, gives 0, which the callers below
// treat as no usable screen.
int ScreenNumberOf(const CItemBase* b)
{
    const CString& name = b->m_strName;
    if (name.GetLength() < 2)
        return 0;
    return int(std::strtol(name.Right(2).GetString(), nullptr, 16));
}

} // namespace

// The first text display block of the shown screen; null when there is none.
const CHMI* CFrontPanel::ActiveHmiBlock() const
{
    const CDiagramModel* diagram = Doc.PanelDiagram();
    if (!diagram)
        return nullptr;
    const CString name = "H" + PanelHex2(m_textScreens.Active());
    // A name match alone is not enough: the cast must also succeed, so a block of another class
    // with the same name is passed over and the search goes on.
    for (const CItemBase* b : diagram->m_BlockList.m_List)
        if (b && b->m_strName == name)
            if (const CHMI* h = dynamic_cast<const CHMI*>(b))
                return h;
    return nullptr;
}

// ---------------------------------------------------------------- selection

void CFrontPanel::SelectActiveHmiScreen()
{
    // Recounts the enabled text display blocks and picks the screen to show. Until the user has
    // stepped by hand, the highest enabled number wins: with 3 and 7 enabled, 7 shows. Without a
    // diagram the count stays 0 and the active screen is left as it was.
    const CDiagramModel* diagram = Doc.PanelDiagram();
    m_textScreens.SetCount(0);
    int best = 0;
    if (!diagram)
        return;
    for (const CItemBase* b : diagram->m_BlockList.m_List) {
        if (!b || b->m_nType != TYPE_HMI)
            continue;
        if (b->m_nOutput) {
            m_textScreens.SetCount(m_textScreens.Count() + 1);
            const int n = ScreenNumberOf(b);
            if (!m_textScreens.UserStepped()) {
                // After a manual step, an enabled screen no longer takes over just by having the
                // highest number. Only one that has just switched on, with its previous output
                // still 0, and that lies above the active screen does so.
                if (n > best)
                    best = n;
            } else if (!b->m_nPrevOutput && n > m_textScreens.Active()) {
                m_textScreens.SetActive(n);
            }
        } else if (b->m_nPrevOutput) {
            // A screen switching off ends the manual choice, which hands the selection back to the
            // automatic rule.
            m_textScreens.SetUserStepped(0);
        }
    }
    if (m_textScreens.Count() > 0 && !m_textScreens.UserStepped()) {
        // Field starts belong to one screen's layout, so a change of screen drops the field
        // selection. This has to be tested before SetActive overwrites the old number.
        if (best != m_textScreens.Active())
            m_textScreens.SetFieldSelect(0);
        m_textScreens.SetActive(best);
    }
}

// Shows the first displayable screen at or beyond start; direction 1 counts upward and 0 downward.
// Callers pass the number they want to try first, not the one now showing. At most 32 candidates
// are tried, so the search ends even when no block qualifies.
void CFrontPanel::StepHmiScreen(int start, int direction)
{
    const CDiagramModel* diagram = Doc.PanelDiagram();
    int candidate = start;
    for (int tries = 0; tries < 32; ++tries) {
        if (candidate > 31) {
            if (m_menus.Running() && m_textScreens.Count() > 0) {
                // Numbers above 31 have no text display block and stand for status pages. The page
                // is chosen through the menu status, which BuildStatusScreen uses, so the real
                // status is saved and put back straight after drawing.
                const int saved = m_menus.Status();
                m_menus.SetStatus(STATUS_PAGE_PAST_SCREENS - candidate);
                m_textScreens.SetActive(candidate);
                BuildStatusScreen();
                m_menus.SetStatus(saved);
                return;
            }
            // Running off the end turns back to the screen before start. For example, stepping on
            // from 5 with nothing above it calls this with start 6: 6 to 31 miss, 32 becomes 5,
            // and screen 5 is shown again.
            if (direction == 1)
                candidate = start - 1;
        }
        // The mirror case at the low end: stepping back from 2 with no screen 1 starts at 1,
        // reaches 0, becomes 2 and shows screen 2 again.
        if (candidate < 1 && direction == 0)
            candidate = start + 1;
        if (diagram)
            for (const CItemBase* b : diagram->m_BlockList.m_List) {
                const CHMI* h = b && b->m_nType == TYPE_HMI ? dynamic_cast<const CHMI*>(b) : nullptr;
                if (!h || ScreenNumberOf(h) != candidate || h->m_nNoDisplay != 0)
                    continue;
                // While the user steps among enabled screens, disabled ones are skipped. Plain
                // browsing leaves UserStepped alone, so there a screen can be shown with its
                // enable input off.
                if (m_textScreens.UserStepped() && !h->m_nOutput)
                    continue;
                m_lcd.Blank(0, LCD_VISIBLE);
                m_textScreens.SetActive(candidate);
                RenderHmiScreen(candidate);
                return;
            }
        candidate += direction == 1 ? 1 : -1;
    }
    // No candidate could be shown, so browsing ends and the next RefreshHmiDisplay can fall back
    // to the status screen.
    m_textScreens.SetBrowsing(0);
}

// Redraws the status area, but only in status mode and with no prompt open, so it cannot draw over
// a menu. Enabled screens come first, then a browsed screen, then the ordinary status screen. The
// selection runs first because the count it sets decides between these.
void CFrontPanel::RefreshHmiDisplay(int scanTimer)
{
    if (m_menus.Mode() != LCD_STATUS || m_menus.Prompting())
        return;
    SelectActiveHmiScreen();
    if (m_textScreens.Count() > 0) {
        if (scanTimer && m_textScreens.Active() > 31) {
            const int saved = m_menus.Status();
            m_menus.SetStatus(STATUS_PAGE_PAST_SCREENS - m_textScreens.Active());
            BuildStatusScreen();
            m_menus.SetStatus(saved);
        } else {
            RenderHmiScreen(m_textScreens.Active());
        }
    } else if (m_textScreens.Browsing()) {
        RenderHmiScreen(m_textScreens.Active());
    } else {
        BuildStatusScreen();
    }
}

void CFrontPanel::StartHmiBrowsing()
{
    Window.PanelKillTimer(TIMER_HMI_BROWSE);
    // Browsing is set before the search because StepHmiScreen clears it again when it finds no
    // screen; the other order would leave browsing on with nothing to show.
    m_textScreens.SetBrowsing(1);
    StepHmiScreen(1, 1);
    m_menus.SetEdit(EDIT_IDLE);
    // An online key press stops this status timer while it waits for browsing to begin, so it is
    // started again here.
    Window.PanelSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
    Window.PanelRedraw();
}

// ---------------------------------------------------------------- up and down keys

void CFrontPanel::StepHmiKeys(int up)
{
    const int direction = up ? 0 : 1;
    // With the Z keys setting on, the arrow keys step screens in simulation only while Hold is
    // set. Walking between fields and changing a value, further down, do not depend on this.
    const bool zFree = !m_settings.ZKeys() || m_menus.Hold();
    if (Doc.PanelSimulating()) {
        if (zFree && m_textScreens.Browsing() && !m_textScreens.FieldSelect() && m_textScreens.Count() == 0) {
            // With no screen enabled, browsing stays within 1 to 31 and stops at the ends instead
            // of wrapping.
            m_textScreens.SetActive(up ? std::max(1, m_textScreens.Active() - 1)
                                       : std::min(31, m_textScreens.Active() + 1));
            StepHmiScreen(m_textScreens.Active(), direction);
        } else if (zFree && !m_textScreens.FieldSelect() && m_textScreens.Count() != 0) {
            m_textScreens.SetUserStepped(1);
            const int next = m_textScreens.Active() + (up ? -1 : 1);
            // With screens enabled, the range is 1 to 40 and wraps: up from 1 goes to 40, down
            // from 40 goes to 1. Numbers 32 to 40 reach the status pages, which StepHmiScreen
            // draws while the program runs.
            if (up)
                m_textScreens.SetActive(next < 1 ? 40 : next);
            else
                m_textScreens.SetActive(next > 40 ? 1 : next);
            StepHmiScreen(m_textScreens.Active(), direction);
        }
    } else if (!Relay.PanelOnline() && m_textScreens.Browsing() && !m_textScreens.FieldSelect() &&
               m_textScreens.Count() == 0 && (up || zFree)) {
        m_textScreens.SetActive(up ? std::max(1, m_textScreens.Active() - 1)
                                   : std::min(31, m_textScreens.Active() + 1));
        StepHmiScreen(m_textScreens.Active(), direction);
    }
    // Value editing is excluded here, so one key press either moves to another field or changes
    // the open value, not both.
    if (m_textScreens.FieldSelect() && !m_textScreens.ValueEdit())
        WalkHmiFields(up);
    if (m_textScreens.ValueEdit())
        StepHmiValueField(up);
}

// Moves to the first field start on the nearest row above or below that has one, skipping rows
// without fields. There is no wrap: past row 0 or 3 the cursor stays where it was and its glyph is
// saved again.
void CFrontPanel::WalkHmiFields(int up)
{
    if (m_lcd.Cursor() < 0 || m_lcd.Cursor() >= LCD_VISIBLE)
        return;
    m_lcd.RestoreCursorGlyph();
    const int row = m_lcd.Cursor() / 16;
    for (int r = up ? row - 1 : row + 1; r >= 0 && r <= 3; r += up ? -1 : 1) {
        for (int c = 0; c < 16; ++c)
            if (m_textScreens.FieldStart(16 * r + c)) {
                m_lcd.SetCursor(16 * r + c);
                m_lcd.SaveCursorGlyph();
                return;
            }
    }
    m_lcd.SaveCursorGlyph();
}

// Changes the value under the cursor by one step. The kind of value is worked out mostly from what
// the display shows, so the real glyph is put back under the cursor before any cell is read and
// saved again at the end.
void CFrontPanel::StepHmiValueField(int up)
{
    if (m_lcd.Cursor() < 0 || m_lcd.Cursor() >= LCD_VISIBLE)
        return;
    const int row = m_lcd.Cursor() / 16, col = m_lcd.Cursor() % 16;
    const int base = 16 * row;
    auto cell = [&](int c) { return m_lcd.Cell(base + c); };
    auto put = [&](int c, int glyph) { m_lcd.SetCell(base + c, glyph); };
    auto shows = [&](int c, char ch) { return c >= 0 && c < 16 && cell(c) == CharToGlyph(ch); };
    m_lcd.RestoreCursorGlyph();

    const CHMI* h = ActiveHmiBlock();
    const char* text = h ? h->m_achText + base : nullptr;
    const bool clockRow = text && text[1] == 'R';
    // The column where a reference's letter is expected: 7 on an analog output row, 6 on others. A
    // B is looked for one column earlier.
    const int L = shows(1, 'A') && shows(2, 'Q') ? 7 : 6;

    // This test must come before the digit cases. A timer or counter row can show a source
    // reference instead of digits, and its letter would otherwise be stepped as if it were a
    // number. Clock rows are kept out, since they can hold weekday letters.
    if (!clockRow && (shows(L, 'A') || shows(L, 'V') || shows(L, 'T') || shows(L, 'Q') || shows(L - 1, 'B'))) {
        StepLcdSourceRef(up);
    } else if (!clockRow && shows(col, 'O')) {
        if (shows(col + 1, 'N')) {
            put(col, CharToGlyph('O')), put(col + 1, CharToGlyph('F')), put(col + 2, CharToGlyph('F'));
            m_textScreens.SetMarkerState(0);
        } else {
            // ON is a letter shorter than OFF, so the third cell is blanked to remove the leftover
            // F.
            put(col, CharToGlyph('O')), put(col + 1, CharToGlyph('N')), put(col + 2, LCD_GLYPH_BLANK);
            m_textScreens.SetMarkerState(1);
        }
    } else if (!clockRow && (shows(1, 'T') || shows(1, 'C') || shows(1, 'G'))) {
        int d = GlyphToHexValue(m_lcd.CursorGlyph());
        if (d < 0 || d > 9)
            d = 0;
        // Adding 9 modulo 10 is a step down with wrap, so 0 becomes 9 and 5 becomes 4. Glyph 295
        // is the digit 0, so 295 + d draws d.
        d = up ? (d + 1) % 10 : (d + 9) % 10;
        m_lcd.SetCursorGlyph(295 + d);
        m_menus.SetFieldValue(d);
    } else if (!clockRow && shows(1, 'A') && shows(2, 'Q')) {
        StepHmiAqDigit(up);
    } else if (shows(1, 'D')) {
        StepHmiDrDigit(up);
    } else if (clockRow) {
        StepHmiClockField(up, text);
    }
    m_lcd.SaveCursorGlyph();
}

// Steps one digit of a value laid out as two digits, a point in column 8 and two digits. The four
// digits are taken together as one number, so 10.00 counts as 1000, and the result is kept at or
// below 2000 for a current output or 1000 otherwise.
void CFrontPanel::StepHmiAqDigit(int up)
{
    const int base = 16 * (m_lcd.Cursor() / 16), col = m_lcd.Cursor() % 16;
    if (col != 6 && col != 7 && col != 9 && col != 10)
        return;
    auto digit = [&](int c) {
        const int v = GlyphToHexValue(m_lcd.Cell(base + c));
        return v >= 0 && v <= 9 ? v : 0;
    };
    const int limit = AqIsCurrent(GlyphToHexValue(m_lcd.Cell(base + 4))) ? 2000 : 1000;
    static const int kCols[4] = {6, 7, 9, 10};
    static const int kWeight[4] = {1000, 100, 10, 1};
    int others = 0, value = 0, k = 0;
    for (int i = 0; i < 4; ++i) {
        if (kCols[i] == col)
            k = i;
        else
            others += digit(kCols[i]) * kWeight[i];
    }
    int d = digit(col);
    d = up ? (d + 1) % 10 : (d + 9) % 10;
    value = others + d * kWeight[k];
    if (value > limit) {
        // Stepping the leading digit down from 0 tries 9, which is too large, so the highest digit
        // that fits is taken. With limit 2000, 00.00 becomes 20.00 but 05.00 becomes 15.00; with
        // limit 1000, 00.00 becomes 10.00 and 05.00 stays. In the other cases an overflow gives 0.
        if (!up && col == 6)
            d = limit == 2000 ? (others ? 1 : 2) : (others ? 0 : 1);
        else
            d = 0;
    }
    m_lcd.SetCursorGlyph(295 + d);
}

void CFrontPanel::StepHmiDrDigit(int up)
{
    const int base = 16 * (m_lcd.Cursor() / 16), col = m_lcd.Cursor() % 16;
    // No digit in column 7 means the row shows a source reference rather than a constant, so the
    // reference is stepped instead.
    if (!IsDigitGlyph(m_lcd.Cell(base + 7))) {
        StepLcdSourceRef(up);
        return;
    }
    const bool negative = m_lcd.Cell(base + 6) == LCD_GLYPH_MINUS;
    // With signed registers, column 6 is the sign and either key toggles it. Turning the minus on
    // with the up key also sets all five digits to 0, while the down key keeps them.
    if (m_settings.SignedRegisters() == 1 && col == 6) {
        if (negative) {
            m_lcd.SetCell(base + 6, LCD_GLYPH_BLANK);
        } else {
            m_lcd.SetCell(base + 6, LCD_GLYPH_MINUS);
            if (up)
                for (int c = 7; c <= 11; ++c)
                    m_lcd.SetCell(base + c, 295);
        }
        return;
    }
    if (col < 7 || col > 11)
        return;
    auto digit = [&](int c) {
        const int g = m_lcd.Cell(base + c);
        return IsDigitGlyph(g) ? g - 295 : 0;
    };
    const int weight = col == 7 ? 10000 : col == 8 ? 1000 : col == 9 ? 100 : col == 10 ? 10 : 1;
    int others = 0;
    for (int c = 7; c <= 11; ++c)
        if (c != col) {
            const int w = c == 7 ? 10000 : c == 8 ? 1000 : c == 9 ? 100 : c == 10 ? 10 : 1;
            others += digit(c) * w;
        }
    // The largest magnitude the sign allows.
    const int maxMagnitude = m_settings.SignedRegisters() == 1 ? (negative ? 32768 : 32767) : 65535;
    int d = digit(col);
    if (up) {
        d = col == 7 ? d + 1 : (d + 1) % 10;
        // Too large a result wraps to 0. In 65535 unsigned, raising the last digit would give
        // 65536, so the value becomes 65530.
        if (d > 9 || others + d * weight > maxMagnitude)
            d = 0;
    } else if (d > 0) {
        --d;
    } else {
        // From 0 the digit wraps to the largest one that fits, not simply to 9. In 65530 unsigned,
        // the last digit tries 9, 8, 7 and 6 before 5 gives 65535.
        d = 9;
        while (d > 0 && others + d * weight > maxMagnitude)
            --d;
    }
    m_lcd.SetCursorGlyph(295 + d);
}

// Steps one part of a clock row. The row text carries the clock's number as two hex digits and a
// selector in column 5; the clock's mode then decides whether the cursor is on a weekday, a time,
// a date part or a single digit. Without a matching clock nothing changes.
void CFrontPanel::StepHmiClockField(int up, const char* text)
{
    const CDiagramModel* diagram = Doc.PanelDiagram();
    if (!diagram || !text)
        return;
    const int number = 16 * HexDigitValue(text[2]) + HexDigitValue(text[3]);
    const CRTC* clock = nullptr;
    for (const CItemBase* b : diagram->m_BlockList.m_List)
        if (b && b->m_nType == TYPE_RTC && static_cast<const CRTC*>(b)->m_nNumber == number) {
            clock = static_cast<const CRTC*>(b);
            break;
        }
    if (!clock)
        return;
    const int selector = text[5] - '0';
    const int col = m_lcd.Cursor() % 16;
    // Wraps within lo to hi, so hour 23 goes up to 0 and 0 goes down to 23. A stored value still
    // outside the range after the step is reset to lo.
    auto stepped = [&](int v, int lo, int hi) {
        v = up ? (v >= hi ? lo : v + 1) : (v <= lo ? hi : v - 1);
        if (v < lo || v > hi)
            v = lo;
        return v;
    };
    auto step = [&](PanelClockField f, int lo, int hi) { m_clock.SetField(f, stepped(m_clock.Field(f), lo, hi)); };
    // The cursor stands on the ones digit of a two-digit field, so the tens go in the cell to its
    // left.
    auto two = [&](int v) {
        m_lcd.SetCell(m_lcd.Cursor() - 1, 295 + v / 10 % 10);
        m_lcd.SetCursorGlyph(295 + v % 10);
    };
    const int mode = clock->m_nMode;
    if (mode == 0 || mode == 1 || mode == 3) {
        // The field under the cursor: none when the cursor is on neither.
        constexpr int kNoField = -1;
        int target = kNoField;
        int hi = 0;
        bool weekday = false;
        if (selector == 1) {
            // Selector 1 edits the on and off weekdays, 2 the on time and 3 the off time. The
            // cursor is valid only on column 6 or 9, the last cell of each part.
            target = col == 6 ? CLOCK_EDIT_WEEKDAY : col == 9 ? CLOCK_EDIT_OFF_WEEKDAY : kNoField;
            hi = 6, weekday = true;
        } else if (selector == 2) {
            target = col == 6 ? CLOCK_EDIT_HOUR : col == 9 ? CLOCK_EDIT_MINUTE : kNoField;
            hi = col == 6 ? 23 : 59;
        } else if (selector == 3) {
            target = col == 6 ? CLOCK_EDIT_OFF_HOUR : col == 9 ? CLOCK_EDIT_OFF_MINUTE : kNoField;
            hi = col == 6 ? 23 : 59;
        }
        if (target == kNoField)
            return;
        const auto field = PanelClockField(target);
        step(field, 0, hi);
        if (weekday)
            PutWeekdayShort(m_clock.Field(field), m_lcd.Cursor() - 1, m_lcd.Cursor());
        else
            two(m_clock.Field(field));
    } else if (mode == 2) {
        if (selector == 1) {
            const int d = stepped(m_menus.Digit(m_lcd.Cursor()), 0, 9);
            m_menus.SetDigit(m_lcd.Cursor(), d);
            m_lcd.SetCursorGlyph(295 + d);
            return;
        }
        const bool on = selector == 2;
        if (selector != 2 && selector != 3)
            return;
        const PanelClockField month = on ? CLOCK_EDIT_MONTH : CLOCK_EDIT_OFF_MONTH;
        const PanelClockField day = on ? CLOCK_EDIT_DAY : CLOCK_EDIT_OFF_DAY;
        const int year = std::atoi((on ? clock->m_strOnYear : clock->m_strOffYear).GetString());
        if (col == 6) {
            step(month, 1, 12);
            two(m_clock.Field(month));
        } else if (col == 9) {
            step(day, 1, 31);
            // The day is stepped through 1 to 31 first and then fitted to the month. Going down
            // from 1 February gives 31, which is cut back to the last day of February for the
            // clock's on or off year.
            m_clock.SetField(day, ClampDayToMonth(year, m_clock.Field(month), m_clock.Field(day)));
            two(m_clock.Field(day));
        }
    }
}

// ---------------------------------------------------------------- left and right keys

void CFrontPanel::MoveHmiFieldCursor(int right)
{
    if (m_lcd.Cursor() < 0 || m_lcd.Cursor() >= LCD_VISIBLE)
        return;
    m_lcd.RestoreCursorGlyph();
    const CHMI* h = ActiveHmiBlock();
    const int base = 16 * (m_lcd.Cursor() / 16);
    const char* text = h ? h->m_achText + base : nullptr;
    // Shared ending for the moves: the glyph at the new position is saved before the cursor mark
    // can replace it. While a value is being edited no mark is painted, so the digit stays
    // visible.
    auto finish = [&]() {
        m_lcd.SaveCursorGlyph();
        if (!m_textScreens.ValueEdit())
            m_lcd.SetCursorGlyph(LCD_GLYPH_CURSOR);
        Window.PanelRedraw();
    };
    // The cast to BYTE matters: where char is signed, a raw 0xF0 compares as negative and would
    // never match. Rows without this lead byte hold no value to move through.
    if (!text || BYTE(text[0]) != 0xF0) {
        m_lcd.SaveCursorGlyph();
        Window.PanelRedraw();
        return;
    }
    auto g = [&](int c) { return m_lcd.Cell(base + c); };
    auto shows = [&](int c, char ch) { return g(c) == CharToGlyph(ch); };
    auto isLetter = [&](int c) { return g(c) >= CharToGlyph('A') && g(c) <= 'z' + 247; };
    int c = m_lcd.Cursor() % 16;
    // The leftmost column the cursor may reach. With a reference showing, it is the cell just
    // after its letter, so only the number can be entered; with plain digits it is column 5.
    const int E = shows(1, 'R') ? 0
                  : (shows(6, 'A') || shows(6, 'T') || shows(6, 'Q') || shows(6, 'V')) ? 7
                  : shows(5, 'B') ? 6
                                  : 5;
    // These starting limits block both directions, so a row kind not handled below leaves the
    // cursor where it is.
    int rightLimit = -1, leftLimit = 99;
    bool dotSkip = false;
    switch (text[1]) {
    case 'C':
        rightLimit = shows(7, '.') ? 9 : shows(10, 'S') ? 8 : 10;
        leftLimit = E, dotSkip = true;
        break;
    case 'D': {
        const bool digit7 = g(7) < CharToGlyph('A');
        rightLimit = digit7 ? 11 : 9;
        // A constant covers columns 7 to 11, with column 6 added for the sign when registers are
        // signed. A reference allows only columns 8 and 9.
        leftLimit = digit7 ? (m_settings.SignedRegisters() == 1 ? 6 : 7) : 8;
        break;
    }
    case 'G':
    case 'T':
        rightLimit = shows(6, '.') || shows(7, '.') ? 9 : 8;
        leftLimit = E, dotSkip = true;
        break;
    case 'O':
        rightLimit = shows(8, '.') ? 10 : 9;
        leftLimit = shows(8, '.') ? 6 : shows(6, 'B') ? 7 : 8;
        dotSkip = true;
        break;
    case 'R':
        // Weekday and time rows have one stop per part, so the cursor jumps between 6 and 9. Rows
        // with a dash in column 7 stop on each digit and step over the dash, from 6 to 8 and back.
        if ((isLetter(5) && g(5) > CharToGlyph('A')) || shows(7, ':')) {
            if (right && c == 6) c = 9;
            else if (!right && c == 9) c = 6;
        } else if (shows(7, '-')) {
            if (right && c < 9) c = c == 6 ? 8 : c + 1;
            else if (!right && c > 5) c = c == 8 ? 6 : c - 1;
        } else {
            if (right && c == 6 && g(9) != LCD_GLYPH_BLANK) c = 9;
            else if (!right && c == 9 && g(6) != LCD_GLYPH_BLANK) c = 6;
        }
        m_lcd.SetCursor(base + c);
        finish();
        return;
    default:
        break;
    }
    if (right && c < rightLimit)
        ++c;
    else if (!right && c > leftLimit)
        --c;
    else {
        finish();
        return;
    }
    // Moving right in 00.00 from column 6 lands on the point in column 7, so the cursor goes on to
    // 8.
    if (dotSkip && g(c) == LCD_GLYPH_POINT)
        c += right ? 1 : -1;
    m_lcd.SetCursor(base + c);
    finish();
}

// ---------------------------------------------------------------- edit key

int CFrontPanel::TakeFirstHmiField()
{
    for (int c = 0; c < LCD_VISIBLE; ++c)
        if (m_textScreens.FieldStart(c)) {
            m_lcd.SetCursor(c);
            m_lcd.SetSavedGlyph(m_lcd.Cell(c));
            return 1;
        }
    return 0;
}

// Loads the present output of the M or N block named in the screen text, so that editing starts
// from its real state. The name comes from the start of an F1 row or from an F2 field at the
// cursor; if neither fits, the stored state is kept.
void CFrontPanel::FetchHmiMarkerState()
{
    const CHMI* h = ActiveHmiBlock();
    if (!h || m_lcd.Cursor() < 0 || m_lcd.Cursor() >= LCD_VISIBLE)
        return;
    const char* row = h->m_achText + 16 * (m_lcd.Cursor() / 16);
    CString name;
    if (BYTE(row[0]) == 0xF1 && (row[1] == 'M' || row[1] == 'N')) {
        name = CString(row + 1, 3);
    } else {
        const char* at = h->m_achText + m_lcd.Cursor();
        // The column limit keeps the lead byte and the three name characters within the row: from
        // column 12 they end in column 15.
        if (BYTE(at[0]) == 0xF2 && m_lcd.Cursor() % 16 <= 12 && (at[1] == 'M' || at[1] == 'N'))
            name = CString(at + 1, 3);
    }
    if (name.IsEmpty())
        return;
    if (const CItemBase* b = Doc.PanelDiagram() ? Doc.PanelDiagram()->GetBlock(name) : nullptr)
        m_textScreens.SetMarkerState(b->m_nOutput);
}

// Switches to value editing and selects the block behind the row for the block screens. The flag
// only decides whether the field's source is drawn before or after that block is looked up. A row
// kind with no case below returns early, so with flag 0 its source is not drawn.
void CFrontPanel::OpenHmiField(int variantB)
{
    m_textScreens.SetValueEdit(1);
    if (variantB)
        ShowHmiFieldSource();
    const CDiagramModel* diagram = Doc.PanelDiagram();
    if (!diagram)
        return;
    const CString name = "H" + PanelHex2(m_textScreens.Active());
    const int row = m_lcd.Cursor() / 16;
    for (const CItemBase* hb : diagram->m_BlockList.m_List) {
        const CHMI* h = hb && hb->m_strName == name ? dynamic_cast<const CHMI*>(hb) : nullptr;
        if (!h)
            continue;
        const char* text = h->m_achText + 16 * row;
        const char kind = text[1];
        if (kind == 'R')
            break;
        int type = 0;
        switch (kind) {
        case 'T': type = TYPE_TIMER; break;
        case 'C': type = TYPE_COUNTER; break;
        case 'G': type = TYPE_COMPARE; break;
        case 'D': type = TYPE_DR; break;
        case 'W': type = 37; break;
        case 'O': type = TYPE_AQ; break;
        default: return;
        }
        const int n = 16 * HexCharToInt(text[2]) + HexCharToInt(text[3]);
        for (CItemBase* b : diagram->m_BlockList.m_List) {
            if (!b || b->m_nType != type)
                continue;
            bool match = false;
            switch (type) {
            case TYPE_TIMER: {
                // A timer can carry two numbers, and a row may refer to either.
                const CTimer* t = static_cast<const CTimer*>(b);
                match = t->m_nNumber1 == n || t->m_nNumber2 == n;
                break;
            }
            case TYPE_COUNTER: match = static_cast<const CCounter*>(b)->m_nNumber == n; break;
            case TYPE_COMPARE: match = static_cast<const CAnalogCompare*>(b)->m_nNumber == n; break;
            case TYPE_DR: match = static_cast<const CDR*>(b)->m_nNumber == n; break;
            case TYPE_AQ: {
                const CString& bn = b->m_strName;
                match = bn.GetLength() >= 2 && std::atoi(bn.Right(2).GetString()) == n;
                break;
            }
            default: break; // an AT row opens no block
            }
            if (match)
                m_blockScreens.SetBlock(b);
        }
        BuildBlockChoiceLists();
    }
    if (!variantB)
        ShowHmiFieldSource();
}

// Replaces the digits of a timer, counter or compare row with the name of the input that supplies
// the value, if that pin has one. The pin depends on the block's mode, and on some blocks also on
// the digit in text column 5. Other rows are left as they are.
void CFrontPanel::ShowHmiFieldSource()
{
    if (m_lcd.Cursor() < 0 || m_lcd.Cursor() >= LCD_VISIBLE)
        return;
    m_lcd.RestoreCursorGlyph();
    const CDiagramModel* diagram = Doc.PanelDiagram();
    if (!diagram)
        return;
    const int row = m_lcd.Cursor() / 16;
    const CString name = "H" + PanelHex2(m_textScreens.Active());
    for (const CItemBase* b : diagram->m_BlockList.m_List)
        if (b && b->m_strName == name)
            if (const CHMI* h = dynamic_cast<const CHMI*>(b); h && h->m_achText[16 * row + 1] == 'R')
                return;
    const CHMI* h = ActiveHmiBlock();
    if (!h)
        return;
    const char* text = h->m_achText + 16 * row;
    // The separate test for 0 is needed because strchr also finds the string's terminator, so a
    // zero kind byte would count as a match.
    if (BYTE(text[0]) != 0xF0 || !std::strchr("TCG", text[1]) || text[1] == 0)
        return;
    const int n = 16 * HexCharToInt(text[2]) + HexCharToInt(text[3]);
    const int X = HexCharToInt(text[5]);
    CString t = " ";
    bool found = false;
    for (const CItemBase* b : diagram->m_BlockList.m_List) {
        if (!b || found)
            continue;
        const int m = b->GetMode() + 1;
        if (text[1] == 'T' && b->m_nType == TYPE_TIMER) {
            const CTimer* tm = static_cast<const CTimer*>(b);
            if (tm->m_nNumber1 == n) {
                // Here m is the mode counted from 1. The first number is fed by pin 2 in modes 1,
                // 5 and 7 and by pin 3 otherwise; the second number is looked up only in mode 7,
                // on pin 3.
                t = GetPinSourceText(b, m == 1 || m == 5 || m == 7 ? 2 : 3);
                found = true;
            } else if (m == 7 && tm->m_nNumber2 == n) {
                t = GetPinSourceText(b, 3);
                found = true;
            }
        } else if (text[1] == 'C' && b->m_nType == TYPE_COUNTER && static_cast<const CCounter*>(b)->m_nNumber == n) {
            t = GetPinSourceText(b, m == 8 ? X + 2 : 4);
            found = true;
        } else if (text[1] == 'G' && b->m_nType == TYPE_COMPARE &&
                   static_cast<const CAnalogCompare*>(b)->m_nNumber == n) {
            if (m == 1 || m == 2 || m == 3 || m == 6) {
                t = GetPinSourceText(b, X + 1);
                // A compare input with no source text is shown as A1.
                if ((X == 1 || X == 2) && t == " ")
                    t = "A1";
            } else if (X != 1) {
                t = GetPinSourceText(b, 3);
            } else {
                t = GetPinSourceText(b, 2);
                if (t == " ")
                    t = "A1";
            }
            found = true;
        }
    }
    // A single space means the pin has no source, so the constant's digits stay on the display.
    if (t == " ")
        return;
    const int base = 16 * row;
    m_lcd.SetCursor(base + 8);
    // Three-character names start in column 6 and four-character ones in column 5, so both end
    // under the cursor in column 8.
    const int first = t.GetLength() == 3 ? 6 : 5;
    for (int i = 0; i < t.GetLength() && first + i < 16; ++i)
        m_lcd.SetCell(base + first + i, CharToGlyph(t[i]));
    m_lcd.SaveCursorGlyph();
    // The name is shorter than the digits it replaces, so the cells after it are cleared, apart
    // from a V or S in column 10.
    m_lcd.SetCell(base + 9, LCD_GLYPH_BLANK);
    if (m_lcd.Cell(base + 10) != CharToGlyph('V') && m_lcd.Cell(base + 10) != CharToGlyph('S'))
        m_lcd.SetCell(base + 10, LCD_GLYPH_BLANK);
}

// Switches the open field between a constant and its possible sources. Each row kind passes the
// column where its value starts and its width: a data register uses 7 to 11, an analog output 6 to
// 10. Clock rows and blank rows have nothing to switch.
void CFrontPanel::CycleHmiFieldSource()
{
    if (m_lcd.Cursor() < 0 || m_lcd.Cursor() >= LCD_VISIBLE)
        return;
    const int base = 16 * (m_lcd.Cursor() / 16);
    const int kind = m_lcd.Cell(base + 1);
    if (kind == CharToGlyph('R') || kind == LCD_GLYPH_BLANK)
        return;
    if (kind == CharToGlyph('C')) {
        // A counter's fixed time (S) is a five-cell 00.00 field, its values six digits.
        const bool seconds = m_lcd.Cell(base + 10) == CharToGlyph('S');
        CycleFieldSource(base + 5, seconds ? 5 : 6);
        // A leading 0 means the field is back to a constant, so column 7 is set again: a point for
        // seconds, a digit for a six-digit value.
        if (m_lcd.Cell(base + 5) == CharToGlyph('0'))
            m_lcd.SetCell(base + 7, CharToGlyph(seconds ? '.' : '0'));
    } else if (kind == CharToGlyph('D')) {
        CycleFieldSource(base + 7, 5);
    } else if (kind == CharToGlyph('A') && m_lcd.Cell(base + 2) == CharToGlyph('Q')) {
        CycleFieldSource(base + 6, 5);
    } else {
        CycleFieldSource(base + 5, 5);
    }
    if (m_lcd.Cursor() >= 0 && m_lcd.Cursor() < LCD_VISIBLE)
        m_lcd.SaveCursorGlyph();
}

// Repeated presses go one stage deeper: the first selects a field, the second opens its value, and
// later ones cycle its source. With enabled screens, the last two stages work only offline, and
// cycling is also off when the edition flag is set.
void CFrontPanel::OnPanelEditKeyPress(UINT nFlags)
{
    const BOOL edition = Doc.PanelZafQuibelEdition();
    if (m_textScreens.Count() > 0) {
        if (!m_textScreens.FieldSelect() && !m_textScreens.ValueEdit()) {
            FetchHmiMarkerState();
            if (TakeFirstHmiField()) {
                m_textScreens.SetBrowsing(1);
                m_textScreens.SetFieldSelect(1);
            }
        } else if (m_textScreens.FieldSelect() && !m_textScreens.ValueEdit()) {
            if (!Relay.PanelOnline())
                OpenHmiField(0);
        } else if (m_textScreens.ValueEdit() && !Relay.PanelOnline() && !edition) {
            CycleHmiFieldSource();
        }
        Window.PanelRedraw();
        return;
    }
    // With no screen enabled and browsing off, only a plain left press counts, with no other
    // button, Shift or Ctrl. It starts the timer that StartHmiBrowsing stops. Online, the status
    // timer is also stopped meanwhile and the press is recorded in the edit state.
    if ((nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL)) == MK_LBUTTON &&
        !m_textScreens.Browsing()) {
        if (Relay.PanelOnline()) {
            Window.PanelKillTimer(LINK_TIMER_STATUS);
            Window.PanelSetTimer(TIMER_HMI_BROWSE, HMI_BROWSE_ONLINE_MS);
            m_menus.SetEdit(EDIT_HMI_PRESS_HELD);
        } else {
            Window.PanelSetTimer(TIMER_HMI_BROWSE, HMI_BROWSE_OFFLINE_MS);
        }
        return;
    }
    // The same stages for a browsed screen that is not enabled. The marker's state is read from
    // the diagram only in simulation.
    if (!m_textScreens.FieldSelect() && m_textScreens.Browsing()) {
        if (TakeFirstHmiField())
            m_textScreens.SetFieldSelect(1);
    } else if (!m_textScreens.FieldSelect()) {
        if (m_textScreens.ValueEdit() && !edition)
            CycleHmiFieldSource();
    } else if (m_textScreens.ValueEdit()) {
        if (!edition)
            CycleHmiFieldSource();
    } else {
        if (Doc.PanelSimulating())
            FetchHmiMarkerState();
        OpenHmiField(1);
    }
    Window.PanelRedraw();
}
