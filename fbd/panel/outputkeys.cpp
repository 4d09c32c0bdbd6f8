// The up and down keys and the select key on the text display's and the
// shift block's parameter screens: the display choice, the shifted operands'
// kind, first number and count.
#include "fbd/panel/frontpanel.h"
#include "fbd/panel/panelcodes.h"

#include "fbd/model/blocks.h"
#include "fbd/model/funcblocks.h"
#include "shell/panel/lcdstep.h"

#include <algorithm>
#include <cstdio>

namespace {

// The data-link screen's fields, at the cells where the screen shows them:
// the mode digit, the count digit, the kind letter, the start number's
// units digit and the W start's tens digit.
enum { PWM_SETTING = 21 };
// Cells count 16 to a row, so 22 and 28 lie on row 1 and 35, 37 and 40 on row 2. Moving, stepping
// and committing all compare the cursor with these numbers; a change of the screen's layout must
// change them too.
enum { LINK_MODE = 22, LINK_COUNT = 28, LINK_KIND = 35, LINK_START = 37, LINK_W = 40 };

// Only the low byte is written: 63 gives 3F and 256 would give 00.
CString ByteHex(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.2X", n & 255);
    return CString(text);
}

} // namespace

// True means the key was taken, even where nothing moves, as on the text display; false leaves a
// block of another type to the caller. The shift block has two stops, the first operand at 38 and
// the count at 54, so both keys simply swap them.
bool CFrontPanel::MoveOutputFunctionCursor(int up)
{
    (void)up;
    switch (m_blockScreens.Block()->m_nType) {
    case TYPE_HMI:
        return true;
    case TYPE_SHIFT: m_lcd.SetCursor(m_lcd.Cursor() >= 38 && m_lcd.Cursor() <= 40 ? 54 : 38); return true;
    case TYPE_LINK:
        // Between the mode and count row and the operand rows.
        m_lcd.SetCursor(m_lcd.Cursor() >= 32 ? LINK_MODE : LINK_KIND);
        return true;
    case TYPE_PWM:
        MovePwmCursor(up);
        return true;
    default:
        return false;
    }
}

// Moves between rows of the PWM screen and keeps the column between the TP and TT rows. Where the
// mode has no target for a key, n stays equal to c and nothing is touched.
void CFrontPanel::MovePwmCursor(int up)
{
    const int c = m_lcd.Cursor();
    const int mode = static_cast<const CPWM*>(m_blockScreens.Block())->m_nMode;
    const bool tp = c >= 33 && c <= 47, tt = c >= 49 && c <= 63;
    int n = c;
    if (mode == 1) {
        // The setting number (cell 21), the TP row and the TT row in a ring.
        if (c == PWM_SETTING)
            n = up ? 53 : 37;
        else if (tp)
            n = up ? int(PWM_SETTING) : c + 16;
        else if (tt)
            n = up ? c - 16 : int(PWM_SETTING);
    } else if (mode == 2 || up) {
        // Outside mode 1 there are just two rows, so a move swaps them: cell 40 goes to 56 and
        // back. In a mode other than 1 and 2 only the up key does this.
        if (tp)
            n = c + 16;
        else if (tt)
            n = c - 16;
    }
    if (n == c)
        return;
    m_lcd.SetCursor(n);
    // Up leaves blanks and letters, down only blanks.
    const int g = m_lcd.Cell(n);
    // GLYPH_NINE + 7 is the glyph just before A, so the test catches letters and what lies above
    // them.
    if (g == LCD_GLYPH_BLANK || (up && g > GLYPH_NINE + 7))
        SnapCursorToDigit();
}

// Steps the setting number, a reference or one digit of a number, depending on the cursor and on
// what the field shows. False here means that the new value was refused.
bool CFrontPanel::StepPwmValue(int up)
{
    const int c = m_lcd.Cursor();
    if (c == PWM_SETTING) {
        const int v = m_menus.FieldValue();
        // The settings form a ring from 1 to 8; a value outside it comes back in at 1 on up and at
        // 8 on down.
        m_menus.SetFieldValue(up ? (v + 1 > 8 || v < 1 ? 1 : v + 1) : (v - 1 < 1 || v > 8 ? 8 : v - 1));
        BuildOutputFunctionScreen(m_blockScreens.Block(), PWM_SETTING, m_menus.FieldValue());
        return true;
    }
    const int previous = m_menus.FieldValue();
    const int n = up ? (previous + 1 > 9 ? 0 : previous + 1) : (previous - 1 < 0 ? 9 : previous - 1);
    // Both fields begin in column 5 of their row, at cell 37 for TP and 53 for TT.
    const int first = c >= 33 && c <= 47 ? 37 : c >= 49 && c <= 63 ? 53 : -1;
    if (first < 0)
        return true;
    m_menus.SetFieldValue(n);
    const int letter = m_lcd.Cell(first + 1);
    if (letter == G('V') || letter == G('A') || letter == G('T') || letter == G('Q') || m_lcd.Cell(first) == G('B')) {
        // A source: the up key goes to the previous reference, down to the next.
        StepLcdSourceRef(up ? 0 : 1);
        return true;
    }
    if (c < first || c > first + 4)
        return true; // outside the value's five digits nothing is written
    int value = 0;
    // Works out the whole number with the new digit in place before anything is written. With
    // 00350 and the cursor on cell 39, a 4 gives 450. On 32767, a 4 at cell 37 gives 42767, which
    // is over the limit, so the old digit is put back in the field value.
    for (int i = first; i <= first + 4; ++i)
        value = 10 * value + (i == c ? n : GetLcdCellValue(m_blockScreens.Block(), i));
    if (value > 32767) {
        // Refused: the value keeps its digit.
        m_menus.SetFieldValue(previous);
        return false;
    }
    m_lcd.SetCell(c, GLYPH_ZERO + n);
    return true;
}

// Reads the field that starts at cell `first` and stores it as the period or the width of one
// setting. Everything is checked before the value and its kind are written, so a refused field
// leaves the two as they were and still matching.
bool CFrontPanel::CommitPwmEntry(int first, bool period, int entry)
{
    if (entry < 0 || entry > 7)
        return false;
    CPWM* p = static_cast<CPWM*>(m_blockScreens.Block());
    auto hex = [&](int cell) { return GlyphToHexValue(m_lcd.Cell(cell)); };
    const int letter = m_lcd.Cell(first + 1);
    const bool block = m_lcd.Cell(first) == G('B');
    int value = 0, kind = 0;
    if (letter == G('V') || letter == G('A') || letter == G('T') || letter == G('Q') || block) {
        // Kind 0 is a plain number; V, A, T, Q and B are kinds 2 to 6.
        kind = block ? 6 : letter == G('V') ? 2 : letter == G('A') ? 3 : letter == G('T') ? 4 : 5;
        // A block number has three decimal digits, so B123 is 123. The other references have two
        // hex digits, so 0A after the letter is 10.
        const int a = block ? hex(first + 1) : 0, b = hex(first + 2), d = hex(first + 3);
        if (a < 0 || a > 9 || b < 0 || b > 15 || d < 0 || d > 15 || (block && (b > 9 || d > 9)))
            return false; // not a reference: the entry keeps its value
        value = block ? 100 * a + 10 * b + d : 16 * b + d;
    } else {
        for (int i = first; i <= first + 4; ++i) {
            if (m_lcd.Cell(i) < GLYPH_ZERO || m_lcd.Cell(i) > GLYPH_NINE)
                return false; // not a number: the entry keeps its value
            value = 10 * value + m_lcd.Cell(i) - GLYPH_ZERO;
        }
        if (value > 32767)
            return false;
    }
    (period ? p->m_nPeriod : p->m_nWidth)[entry] = value;
    (period ? p->m_nPeriodKind : p->m_nWidthKind)[entry] = kind;
    return true;
}

// When idle, the cursor walks along the fields of its own row and stays at either end. While a
// value is edited, only the step between kind and start number is open.
bool CFrontPanel::MoveLinkCursorSideways(int right)
{
    const int c = m_lcd.Cursor();
    const CLink* l = static_cast<const CLink*>(m_blockScreens.Block());
    if (m_menus.Edit() == EDIT_IDLE) {
        if (!right)
            m_lcd.SetCursor(c == LINK_COUNT ? LINK_MODE : c == LINK_START ? LINK_KIND : c == LINK_W ? LINK_START : c);
        else if (c == LINK_MODE)
            m_lcd.SetCursor(LINK_COUNT);
        else if (c == LINK_KIND)
            m_lcd.SetCursor(LINK_START);
        else if (c == LINK_START && l->m_nStartMode == 1)
            m_lcd.SetCursor(LINK_W); // the W start is chosen only in mode 2
        return true;
    }
    if (m_menus.Edit() == EDIT_PARAM_VALUE) {
        if (!right && c == LINK_START) {
            m_lcd.SetCursor(LINK_KIND);
        } else if (right && c == LINK_KIND && m_menus.FieldValue() >= 1 && m_menus.FieldValue() <= 6) {
            // The kind is taken on the way to the start number, whose range it sets.
            static_cast<CLink*>(m_blockScreens.Block())->m_nKind = m_menus.FieldValue() - 1;
            m_lcd.SetCursor(LINK_START);
        }
    }
    return true;
}

// Steps the field under the cursor within what the model and the other fields allow. The new value
// is kept as the field value and drawn; apart from the start number reset below, the block changes
// only on commit.
void CFrontPanel::StepLinkValue(int up)
{
    CLink* l = static_cast<CLink*>(m_blockScreens.Block());
    const int c = m_lcd.Cursor();
    const int points = GetModelIoCount(0, l->m_nKind);
    int v = m_menus.FieldValue();
    auto cycle = [&](int low, int high) { v = LcdStepWrapped(v, up, low, high); };
    switch (c) {
    case LINK_MODE:
        v = v == 2 ? 1 : 2;
        break;
    case LINK_COUNT:
        // The count may not run past the last point: with 12 points and a start at 10, the limit
        // is 3. It is at most 8 and at least 1, even when the model gives no count.
        cycle(1, std::max(1, std::min(8, points - l->m_nFirst + 1)));
        break;
    case LINK_KIND:
        cycle(1, 6);
        // The start goes back to 1 because the old one may lie beyond the points of the new kind.
        l->m_nFirst = 1;
        break;
    case LINK_START: {
        // The start leaves room for the whole count: 12 points and a count of 8 allow 1 to 5.
        const int limit = std::max(1, points - l->m_nBits + 1);
        v = up ? (v >= limit ? 1 : v + 1) : (v <= 1 ? limit : v - 1);
        break;
    }
    case LINK_W:
        // W starts lie eight apart, 1, 9, 17 up to 57, and wrap at both ends.
        v = up ? (v >= 57 ? 1 : v + 8) : (v <= 1 ? 57 : v - 8);
        break;
    default:
        return;
    }
    m_menus.SetFieldValue(v);
    BuildOutputFunctionScreen(m_blockScreens.Block(), c, v);
}

// For the shift block the LCD cells themselves hold the entry until CommitOutputFunctionEdit reads
// them. The other types step the field value, or go through their own methods.
bool CFrontPanel::StepOutputFunctionValue(int up)
{
    const int c = m_lcd.Cursor();
    switch (m_blockScreens.Block()->m_nType) {
    case TYPE_HMI:
        m_menus.SetFieldValue(m_menus.FieldValue() == 2 ? 1 : 2);
        BuildOutputFunctionScreen(m_blockScreens.Block(), c, m_menus.FieldValue());
        return true;
    case TYPE_SHIFT: {
        auto hex = [&](int cell) {
            const int v = GlyphToHexValue(m_lcd.Cell(cell));
            return v >= 0 && v < 16 ? v : 0;
        };
        const int letter = m_lcd.Cell(38);
        const int count =
            m_lcd.Cell(54) >= GLYPH_ZERO && m_lcd.Cell(54) <= GLYPH_NINE ? m_lcd.Cell(54) - GLYPH_ZERO : 1;
        // The highest operand number is 8 for Q, 12 for Y and 63, shown as 3F, for N and M.
        const int last = letter == G('Q') ? 8 : letter == G('Y') ? 12 : 63;
        if (c == 38) {
            // Q, N, M, Y round upward; the range starts again at 01.
            static const char order[4] = {'Q', 'N', 'M', 'Y'};
            int i = 0;
            while (i < 4 && G(order[i]) != letter)
                ++i;
            // A letter outside the four starts the ring at Q, whichever key was pressed.
            const char next = order[i >= 4 ? 0 : up ? (i + 1) % 4 : (i + 3) % 4];
            m_lcd.SetCell(38, G(next));
            m_lcd.SetCell(39, GLYPH_ZERO), m_lcd.SetCell(40, G('1'));
            m_lcd.SetCell(42, G(next));
            m_lcd.SetCell(43, GLYPH_ZERO);
            // With the first operand at 01, the last one has the same number as the count, so its
            // digit can be copied.
            m_lcd.SetCell(44, m_lcd.Cell(54));
        } else if (c == 54) {
            const int first = 16 * hex(39) + hex(40);
            // From Q06 only Q06 to Q08 remain, so the limit is 8 + 1 - 6 = 3. The end of the range
            // on row 2 is rewritten with every change of the count.
            const int limit = std::max(1, std::min(8, last + 1 - first));
            const int n = up ? (count + 1 > limit ? 1 : count + 1) : (count - 1 < 1 ? limit : count - 1);
            m_lcd.SetCell(54, GLYPH_ZERO + n);
            PutLcdTextAt(2, 11, ByteHex(first + n - 1), 2);
        } else if (c == 39 || c == 40) {
            StepLcdSourceRef(up);
            int first = 16 * hex(39) + hex(40);
            // A range that would pass the last operand starts again at 01: Y0A with a count of 4
            // would end at 13, so it becomes 01 to 04.
            if (first + count - 1 > last) {
                m_lcd.SetCell(39, GLYPH_ZERO), m_lcd.SetCell(40, G('1'));
                first = 1;
            }
            PutLcdTextAt(2, 11, ByteHex(first + count - 1), 2);
        }
        return true;
    }
    case TYPE_LINK:
        StepLinkValue(up);
        return true;
    case TYPE_PWM:
        return StepPwmValue(up);
    default:
        return false;
    }
}

// Writes the field under the cursor to the block. True means only that the block type is handled
// here; an entry that does not pass its check leaves the setting alone and still gives true.
bool CFrontPanel::CommitOutputFunctionEdit()
{
    const int c = m_lcd.Cursor();
    switch (m_blockScreens.Block()->m_nType) {
    case TYPE_HMI:
        if (m_menus.FieldValue() == 1 || m_menus.FieldValue() == 2)
            static_cast<CHMI*>(m_blockScreens.Block())->m_nNoDisplay = m_menus.FieldValue() - 1;
        return true;
    case TYPE_SHIFT: {
        CShift* s = static_cast<CShift*>(m_blockScreens.Block());
        if (c >= 38 && c <= 40) {
            // Taken from the cells, since stepping the shift block's number changes only the LCD.
            // 1 and F give start 31.
            const int t = GlyphToHexValue(m_lcd.Cell(39)), u = GlyphToHexValue(m_lcd.Cell(40));
            if (t < 0 || t > 15 || u < 0 || u > 15)
                return true; // not a number: the block keeps its settings
            const int letter = m_lcd.Cell(38);
            s->m_nTarget = letter == G('Q') ? 0 : letter == G('Y') ? 1 : letter == G('M') ? 2 : 3;
            s->m_nStart = 16 * t + u;
        } else if (c == 54 && m_lcd.Cell(54) >= GLYPH_ZERO && m_lcd.Cell(54) <= GLYPH_NINE) {
            s->m_nCount = m_lcd.Cell(54) - GLYPH_ZERO;
        }
        return true;
    }
    case TYPE_PWM:
        // A 1 in cell 13 selects the form with eight settings; the other forms always use entry 0.
        if (m_lcd.Cell(13) == G('1')) {
            // The setting the screen shows (cell 21) is the one written.
            const int shown = m_lcd.Cell(PWM_SETTING) - GLYPH_ZERO;
            if (c == PWM_SETTING) {
                if (m_menus.FieldValue() >= 1 && m_menus.FieldValue() <= 8)
                    static_cast<CPWM*>(m_blockScreens.Block())->m_nEntry = m_menus.FieldValue() - 1;
            } else if (c >= 33 && c <= 47) {
                // The number shown counts from 1 and the entries from 0. If cell 21 holds no digit
                // from 1 to 8, CommitPwmEntry refuses the index.
                CommitPwmEntry(37, false, shown - 1);
            } else if (c >= 49 && c <= 63) {
                CommitPwmEntry(53, true, shown - 1);
            }
        } else if (c >= 37 && c <= 41) {
            CommitPwmEntry(37, false, 0);
        } else if (c >= 53 && c <= 57) {
            CommitPwmEntry(53, true, 0);
        }
        return true;
    case TYPE_LINK: {
        CLink* l = static_cast<CLink*>(m_blockScreens.Block());

        // Mode and kind are shown from 1 but stored from 0, while count, start and W start are
        // stored as shown.
        const int v = m_menus.FieldValue();
        if (c == LINK_MODE && (v == 1 || v == 2))
            l->m_nStartMode = v - 1;
        else if (c == LINK_COUNT && v >= 1 && v <= 8)
            l->m_nBits = v;
        else if (c == LINK_KIND && v >= 1 && v <= 6)
            l->m_nKind = v - 1;
        else if (c == LINK_START && v >= 1)
            l->m_nFirst = v;
        else if (c == LINK_W && v >= 1)
            l->m_nMemStart = v;
        return true;
    }
    default:
        return false;
    }
}
