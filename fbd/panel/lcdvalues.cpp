// Reading values back from the LCD and the counts of the current model that
// the panel's stepping uses.
#include "fbd/panel/frontpanel.h"
#include "fbd/panel/panelcodes.h"
#include "platform/core/hexdigit.h"

#include <algorithm>

// Reads numbers and operand references back from LCD glyphs, steps them, and looks up how many
// points the model has of each kind. The glyph-to-character mapping is the common ground: 295
// reads as '0', 312 as 'A', 344 as 'a', and a glyph without a match reads as a space. The digit
// stepper changes six cells that its caller passes in, while the reference stepper finds its text
// around the LCD cursor and writes the new digits straight to the LCD. Both wrap or hold a value
// that would leave its range.
char CFrontPanel::GlyphToChar(int glyph)
{
    if (glyph == LCD_GLYPH_POINT) return '.';
    if (glyph == LCD_GLYPH_MINUS) return '-';
    if (glyph >= 295 && glyph <= 304) return char('0' + glyph - 295);
    if (glyph >= 312 && glyph <= 337) return char('A' + glyph - 312);
    if (glyph >= 344 && glyph <= 369) return char('a' + glyph - 344);
    return ' ';
}


// The two sides number their kinds differently: kind 2 is the markers on the output side but the
// outputs on the input side, so a kind must go with its own side. Kind -1, the analog inputs,
// exists on the input side alone. Any other kind gives -1, which callers must not take for a
// count.
int CFrontPanel::GetModelIoCount(int outputSide, int kind) const
{
    const OperandCapacities m = Doc.PanelModelCapacities();
    if (outputSide) {
        switch (kind) {
        case 0: return m.nOutputs;
        case 1: return m.nY;
        case 2: return m.nMarkers;
        case 3: return m.nNMarkers;
        case 4: return m.nH;
        case 5: return m.nL;
        case 6: return m.nPWM;
        case 7: return m.nShift;
        default: return -1;
        }
    }
    switch (kind) {
    case -1: return m.nAnalogInputs;
    case 0: return m.nInputs;
    case 1: return m.nX;
    case 2: return m.nOutputs;
    case 3: return m.nY;
    case 4: return m.nMarkers;
    case 5: return m.nNMarkers;
    default: return -1;
    }
}

namespace {

int DigitValue(char c) { return UpperHexDigitValue(c); }

// Gives 1 for n of zero or below; the digit stepper asks for powers 0 to 4.
int Pow10(int n)
{
    int w = 1;
    while (n-- > 0) w *= 10;
    return w;
}

} // namespace

// Steps the digit at position p of a field of six cells: cells[0] is the sign, cells[1] to
// cells[5] the digits from ten thousands to units. The new glyph goes into the caller's array and
// is also returned; the LCD itself is not written here.
int CFrontPanel::StepLcdDigit(int* cells, int p, int up, int signedField)
{
    if (!cells || p < 0 || p > 5)
        return LCD_GLYPH_BLANK;
    int v = 0;
    for (int i = 1; i <= 5; ++i)
        v = v * 10 + DigitValue(GlyphToChar(cells[i]));
    if (cells[0] != LCD_GLYPH_BLANK)
        v = -v;
    int d = 0, r = 0, w = 1;
    // Splits the value into the digit at p and the rest without it. For -123 and p = 4, w is 10, d
    // is 2 and r is -103, so a new digit nd gives r - nd * w; for a value not below zero it is r +
    // nd * w.
    if (p > 0) {
        w = Pow10(5 - p);
        d = (v / w) % 10;
        if (d < 0) d = -d;
        r = v >= 0 ? v - d * w : v + d * w;
    }
    int lo = 0, hi = 65535;
    if (signedField)
        lo = -32768, hi = 32767;
    if ((m_menus.Page() == MENU_KEYPAD || m_menus.Page() == MENU_PARAMETER) && m_blockScreens.Block() &&
        m_blockScreens.Block()->m_nType == BT_AR) {
        // The ramp's own bounds, by its form, the page shown and the field.
        const int page = m_menus.Page() == MENU_PARAMETER ? m_blockScreens.Page() : 0;
        // The cursor tells which field of page 2 is edited: cells 4 to 9, 20 to 25 and 36 to 41
        // are columns 4 to 9 of the first three rows.
        const int c = m_lcd.Cursor();
        if (m_blockScreens.Block()->GetMode() == 1) {
            if (page == 1) lo = -10000, hi = 20000;
            else if (page == 2 && c >= 4 && c <= 9) lo = 0, hi = 20000;
            else if (page == 2 && c >= 20 && c <= 25) lo = 1, hi = 10000;
            else if (page == 2 && c >= 36 && c <= 41) lo = 0, hi = 1000;
            else if (page == 2) lo = -10000, hi = 10000;
            else lo = 0, hi = 32767;
        } else {
            lo = page == 2 && c >= 52 && c <= 62 ? 1 : 0;
            hi = 32767;
        }
    }
    // On the sign cell both keys do the same: they switch between blank and glyph 931, and no
    // digit changes.
    if (lo < 0 && p == 0) {
        cells[0] = cells[0] == LCD_GLYPH_BLANK ? 931 : LCD_GLYPH_BLANK;
        return cells[0];
    }
    int nd;
    if (up) {
        // Up falls back to 0 when the next digit would pass the bound. With 65530, limit 65535 and
        // the tens digit, 4 would give 65540, so the result is 65500.
        nd = (d + 1) % 10;
        if (lo < 0 && v < 0) {
            if (r - nd * w < lo) nd = 0;
        } else if (r + nd * w > hi) {
            nd = 0;
        }
    } else {
        // Down wraps from 0 to 9, then lowers the digit until the value fits. From 65500 at the
        // tens, 9 to 4 are too large and 3 gives 65530.
        nd = d - 1 < 0 ? 9 : d - 1;
        if (lo < 0 && v < 0) {
            while (nd > 0 && (r - nd * w < lo || r - nd * w > hi)) --nd;
        } else {
            while (nd > 0 && (r + nd * w < lo || r + nd * w > hi)) --nd;
        }
    }
    // A digit that finds no value within the bounds stays as it was.
    const int stepped = lo < 0 && v < 0 ? r - nd * w : r + nd * w;
    // Needed where the lower bound is 1: down on the units of 00001 finds 0, which is below the
    // bound, so the 1 stays.
    if (stepped < lo || stepped > hi)
        nd = d;
    cells[p] = CharToGlyph(char('0' + nd));
    return cells[p];
}

// Steps the reference under the cursor, with the cursor on one of its digits. It first finds the
// start cell s, then the kind from the letters, then the new number; text that matches no kind is
// left alone. The result is 0 on every path, so it tells the caller nothing.
int CFrontPanel::StepLcdSourceRef(int up)
{
    const int c = m_lcd.Cursor();
    if (c < 3 || c + 3 >= LCD_BUFFER)
        return 0;
    auto cell = [&](int i) { return m_lcd.Cell(i); };
    auto ch = [&](int i) { return GlyphToChar(m_lcd.Cell(i)); };
    auto isB = [&](int i) { return cell(i) == 313 || cell(i) == 345; };
    int s, n;
    bool block = false;
    // A B up to three cells back marks a block reference. Otherwise a digit just before the cursor
    // means the cursor is on the units, and s lies three cells back. The letters A to F count as
    // such a digit only after DR, since elsewhere they may be the kind letter itself, as the C in
    // C01.
    if (isB(c - 3)) s = c - 3, block = true;
    else if (isB(c - 2)) s = c - 2, block = true;
    else if (isB(c - 1)) s = c - 1, block = true;
    else if ((ch(c - 1) >= '0' && ch(c - 1) <= '9') ||
             (ch(c - 1) >= 'A' && ch(c - 1) <= 'F' && ch(c - 3) == 'D' && ch(c - 2) == 'R'))
        s = c - 3;
    else
        s = c - 2;
    // A reference lies within one row: cells of the row above or below are
    // never read as part of it.
    if (s / 16 != c / 16 || (s + 3) / 16 != c / 16)
        return 0;
    const bool lowDigit = !block && s == c - 3;
    const char f = ch(s), g = ch(s + 1), h = ch(s + 2);
    // At a cell divisible by four, a one-letter kind needs a blank before it; at other cells
    // whatever stands before it is ignored.
    const bool freePrefix = cell(s) == LCD_GLYPH_BLANK || s % 4 != 0;
    auto is = [](char a, char u) { return a == u || a == char(u + 32); };
    int kind = -1;
    // The order of the tests matters: MX, AR, AT and DR come before X, R and T, because the
    // one-letter tests would otherwise match their second letter.
    if (freePrefix && is(g, 'V')) kind = BT_V;
    else if (f == 'M' && g == 'X') kind = BT_MX;
    else if (f == 'A' && g == 'S') kind = BT_AS;
    else if (f == 'M' && g == 'D') kind = BT_MD;
    else if (f == 'P' && g == 'I') kind = BT_PID;
    else if (f == 'A' && g == 'R') kind = BT_AR;
    else if (freePrefix && is(g, 'A')) kind = BT_AINPUT;
    else if (freePrefix && is(g, 'Q')) kind = BT_OUTPUT;
    else if (freePrefix && is(g, 'L') && h != 'o') kind = BT_LINK;
    else if (f == 'A' && g == 'T') kind = BT_AT;
    else if (freePrefix && is(g, 'T')) kind = BT_TIMER;
    else if (freePrefix && is(g, 'C')) kind = BT_COUNTER;
    else if (freePrefix && is(g, 'G')) kind = BT_COMPARE;
    else if (f == 'D' && g == 'R') kind = BT_DR;
    else if (freePrefix && is(g, 'R')) kind = BT_RTC;
    else if (freePrefix && is(g, 'M')) kind = BT_MARKER;
    else if (is(g, 'N')) kind = BT_N;
    else if (is(g, 'H')) kind = BT_HMI;
    else if (freePrefix && is(g, 'I')) kind = BT_INPUT;
    else if (freePrefix && is(g, 'Y')) kind = BT_Y;
    else if (freePrefix && is(g, 'X')) kind = BT_X;
    else if (freePrefix && is(g, 'Z')) kind = BT_Z;
    else if (f == 'A' && g == 'Q') kind = BT_AQ;
    else if (cell(s) == LCD_GLYPH_BLANK && is(g, 'P')) kind = BT_PWM;
    else if (cell(s) == 313) kind = SOURCE_BLOCK;
    if (kind < 0)
        return 0;
    if (kind == SOURCE_BLOCK) {
        // A block reference steps through the blocks that may feed the input;
        // a name not in that list is left as it stands.
        if (m_keypad.BlockChoices().size() < 2)
            return 0;
        CString name = "B";
        for (int i = 1; i <= 3; ++i) name += ch(s + i);
        const int count = int(m_keypad.BlockChoices().size());
        int found = -1;
        // The list is walked as a ring. With B001, B003 and B007, up on B007 gives index 0, B001,
        // and down on B001 gives index 2, B007.
        if (up) {
            for (int i = 0; i < count && found < 0; ++i)
                if (m_keypad.BlockChoices()[std::size_t(i)] == name)
                    found = (i + 1) % count;
        } else {
            for (int i = count - 1; i >= 0 && found < 0; --i)
                if (m_keypad.BlockChoices()[std::size_t(i)] == name)
                    found = (i + count - 1) % count;
        }
        if (found < 0)
            return 0;
        const CString next = m_keypad.BlockChoices()[std::size_t(found)];
        for (int i = 1; i <= 3 && i < next.GetLength(); ++i)
            m_lcd.SetCell(s + i, CharToGlyph(next[i]));
        return 0;
    }
    // Both digits are hexadecimal, so 1F is 31; a negative digit value counts as 0.
    const int t = std::max(0, DigitValue(ch(s + 2))), u = std::max(0, DigitValue(ch(s + 3)));
    n = 16 * t + u;
    int k = 0; // the small kinds' maximum
    enum { SMALL, ROW1, ROW2, ROW4, DR } group;
    switch (kind) {
    case BT_INPUT: case BT_X: case BT_Y: k = 12, group = SMALL; break;
    case BT_AINPUT: case BT_OUTPUT: case BT_LINK: case BT_V: k = 8, group = SMALL; break;
    case BT_PWM: k = 2, group = SMALL; break;
    case BT_Z: case BT_AT: case BT_AQ: k = 4, group = SMALL; break;
    case BT_PID: case BT_MX: case BT_AR: group = ROW1; break;
    case BT_MARKER: case BT_N: group = ROW4; break;
    case BT_DR: group = DR; break;
    default: group = ROW2; break;
    }
    int m = n;
    if (lowDigit) {
        // The units of a small kind run from 1 to k: with k = 12, up on 0C gives 01 and down on 01
        // gives 0C.
        if (group == SMALL) {
            m = up ? (u + 1 <= k ? u + 1 : 16 * t + 1) : (u - 1 >= 1 ? u - 1 : 16 * t + k);
        } else if (group == DR) {
            if (up) m = u < 15 ? 16 * t + u + 1 : (t == 15 ? 240 : 16 * t);
            else m = u >= 1 ? 16 * t + u - 1 : (t == 15 ? 240 : 16 * t + 15);
            // Number 0 does not exist, so up on 0F gives 01 and down on 01 gives 0F.
            if (m == 0) m = up ? 1 : 15;
        } else if (up) {
            m = u < 15 ? 16 * t + u + 1 : 16 * t;
            if (m == 0) m = 1;
        } else if (t == 0) {
            m = u - 1 >= 1 ? u - 1 : 15;
        } else {
            m = u >= 1 ? 16 * t + u - 1 : 16 * t + 15;
        }
    } else {
        const int top = group == ROW2 ? 31 : group == ROW4 ? 63 : 240;
        if (group == SMALL || group == ROW1) {
            // These kinds have no higher row to go to: 05 stays 05 either way, while 10 stays on
            // up and becomes 01 on down.
            m = up ? (u == 0 ? 16 : u) : (n - 16 >= 1 ? n - 16 : (u == 0 ? 1 : u));
        } else if (group == DR) {
            // The last register is 240, hex F0: up on E5 would be 245 and stops at F0, and up on
            // F0 starts again at 01. Down on 05 goes to F0.
            if (up) m = n + 16 <= 240 ? n + 16 : (n + 16 < 256 ? 240 : 1);
            else m = n - 16 >= 1 ? n - 16 : (u != 0 ? 240 : 1);
        } else if (up) {
            // Past the top the tens digit drops to 0 and the units stay: 1F becomes 0F when the
            // top is 31. With units 0 it becomes 10, as 00 is no reference.
            m = n + 16 <= top ? n + 16 : (u == 0 ? 16 : u);
        } else {
            m = n - 16 >= 1 ? n - 16 : (group == ROW2 ? u + 16 : u + 48);
        }
    }
    m_lcd.SetCell(s + 2, CharToGlyph(HexDigitChar(unsigned(m >> 4) & 15)));
    m_lcd.SetCell(s + 3, CharToGlyph(HexDigitChar(unsigned(m) & 15)));
    return 0;
}
