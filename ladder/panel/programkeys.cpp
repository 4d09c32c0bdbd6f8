// The keys that prepare an edit on the relay's program display (the LADDER
// page): up and down scroll the program and step the letter, number, link,
// coil function or coil kind under the cursor; the edit key starts an element
// edit and turns an element's form (contact, negated contact, link, nothing);
// DEL removes an element, a link or a vertical link and asks for a row's
// deletion. On the FUN.BLOCK and PARAMETER pages the edit key starts a
// parameter edit or the element-kind choice. OK commits (programedit.cpp).
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"

#include <algorithm>
#include <cctype>
#include <cstring>

using namespace elementcells;

namespace {

// The down keys compare against this cell: a cursor below 4784 can still go down one row of 16
// cells and stay inside the program.
constexpr int kLastRowCell = 4784; // row 299, column 0
// 300 rows of 16 cells. The same cell index addresses the display and the program's LadderTextGrid
// and LadderLinkGrid, so a check against this bound protects the grid accesses as well.
constexpr int kProgramCells = 4800;

// The element letters in the order the up key steps them.
constexpr char kContactRing[] = "GIXZQYMNDTCR";

// The largest contact number of an element letter (upper case).
int ContactHighest(char letter)
{
    switch (letter) {
    case 'C': case 'G': case 'R': case 'T': return 0x1F;
    case 'M': case 'N': return 0x3F;
    case 'I': case 'X': case 'Y': return 0x0C;
    case 'Q': return 0x08;
    case 'Z': return 0x04;
    default: return 0;
    }
}

// The number a down step below 1 wraps to for a high-digit step.
int ContactHighWrapDown(char letter, int u)
{
    // u is the low digit, already raised to at least 1. C05 stepped down wraps to 5 + 16 = 0x15
    // and M05 to 5 + 48 = 0x35. A letter with no second high digit gets u back, so its number
    // stays in range.
    switch (letter) {
    case 'C': case 'G': case 'R': case 'T': return u + 16;
    case 'M': case 'N': return u + 48;
    default: return u;
    }
}

// A coil's kind as its two letters (" Q", "AS", "DR"...).
struct CoilKind {
    // A plain coil keeps f as a space whatever function symbol its first cell shows, so that
    // comparisons such as " P" work on the kind alone.
    char f = ' ', k = ' ';
    bool Is(const char* two) const { return f == two[0] && k == two[1]; }
};

// The coil's highest number, the down wrap of a high-digit step (-1: u).
struct CoilRange {
    // Zero tells StepCoilOnLcd that the kind has no number to step.
    int highest;
    int highWrap; // added to u; -1: the fixed value F0 (DR)
};

// The two-letter kinds must be tested before the switch. DR and AR would otherwise get the range
// of a plain R, and PI and MX would fall to the default and lose their number steps.
CoilRange CoilNumberRange(const CoilKind& c)
{
    if (c.Is("DR")) return {0xF0, -1};
    if (c.Is("PI") || c.Is("MX") || c.Is("AR")) return {0x0F, 0};
    switch (c.k) {
    case 'C': case 'D': case 'G': case 'H': case 'S': case 'T': case 'R': return {0x1F, 16};
    case 'L': case 'Q': return {0x08, 0};
    case 'M': case 'N': return {0x3F, 48};
    case 'P': return {0x02, 0};
    case 'Y': return {0x0C, 0};
    default: return {0, 0};
    }
}

// The hexadecimal digit a cell of the program display shows (0 for another glyph).
int LcdHexDigitAt(const int* cells, int cell)
{
    return HexDigitValueOr0(CLadderPanel::GlyphToChar(cells[cell]));
}

// n in two hexadecimal digits from `cell` (only the first with `both` false).
void PutLcdHexNumber(CLadderLcdDisplay& lcd, int cell, int n, bool both)
{
    const CString t = TwoHex(n);
    lcd.PutGlyph(cell, CLadderPanel::AsciiGlyph(t[0]));
    if (both)
        lcd.PutGlyph(cell + 1, CLadderPanel::AsciiGlyph(t[1]));
}

} // namespace

// ---- Up and down ----

void CLadderPanel::StepProgramDisplay(bool up, UINT nFlags, CPoint point)
{
    if (m_menus.Page() != MENU_PAGE_LADDER || m_menus.State() == MENU_STATE_BLOCK_SCREEN ||
        m_menus.State() == MENU_STATE_PARAM_EDIT || m_menus.State() == MENU_STATE_KIND_CHOICE) {
        // The element screens and the kind choice have their own steps;
        // the hold's number step belongs to FUN.BLOCK and PARAMETER only.
        if (m_menus.Page() == MENU_PAGE_LADDER && m_keys.Hold()) {
            m_Window.PanelRedraw();
            return;
        }
        StepFunctionBlockKey(up);
        return;
    }
    if (m_menus.State() == MENU_STATE_BROWSE) {
        // Only the down key is refused in this layout. Nothing has changed at this point, so the
        // redraw is skipped too.
        if (!up && m_Program.RowLayout == 1)
            return;
        StepProgramRows(up);
    } else if (m_menus.State() == MENU_STATE_ELEMENT_EDIT) {
        StepElementOnLcd(up, nFlags, point);
    }
    m_Window.PanelRedraw();
}

// Moves the cursor by one row, or by four with hold, then moves the top row so that the cursor
// stays within the four visible rows. Hold is used up by a single jump, which also brings up the
// line number.
void CLadderPanel::StepProgramRows(bool up)
{
    if (up)
        BuildLadderLcdImage();
    else
        RestoreCursorGlyph();
    const bool hold = m_keys.Hold() != 0;
    const int step = hold ? 64 : 16;
    if (up) {
        // A move above the program ends at cell 0, so the column is lost: cell 37 (row 2, column
        // 5) with hold gives 37 - 64 = -27, hence 0.
        m_display.SetCursorCell(std::max(m_display.CursorCell() - step, 0));
        const int row = m_display.CursorCell() / 16;
        if (!hold) {
            if (row < m_display.TopRow())
                m_display.ScrollRows(-1);
        } else {
            // The cursor lands on the top visible row. With the top at 10, a cursor on row 12
            // jumps to row 8 and the top becomes 8; from row 10 it jumps to row 6 and the top
            // becomes 10 - 4 = 6.
            m_display.SetTopRow(m_display.TopRow() - row < 4 ? row : m_display.TopRow() - 4);
        }
    } else {
        m_display.MoveCursor(step);
        // A step past the last row lands on that row's first cell, whatever column the cursor had.
        if (m_display.CursorCell() >= kProgramCells)
            m_display.SetCursorCell(kLastRowCell);
        const int row = m_display.CursorCell() / 16;
        if (!hold) {
            // The view scrolls only once the cursor leaves the fourth visible row, and then keeps
            // it there: with the top at 10, row 14 makes the top 11.
            if (row > 3 && row - m_display.TopRow() > 3)
                m_display.SetTopRow(row - 3);
        } else {
            // Cursor and view normally move together, so the cursor keeps its line on the display:
            // top 10 and row 12 become top 14 and row 16. The first choice matters when the cursor
            // was stopped at the end of the program.
            m_display.SetTopRow(row - m_display.TopRow() < 4 ? row : m_display.TopRow() + 4);
            // 296 is the last top row that still fills four lines (296 to 299). A jump that would
            // scroll further goes to the end of the program: top 293 and row 293 give top 297, so
            // the top is set to 296 and the cursor to row 299.
            if (m_display.TopRow() > 296) {
                m_display.SetTopRow(296);
                m_display.SetCursorCell(kLastRowCell);
            }
        }
    }
    m_display.SetTopRow(std::clamp(m_display.TopRow(), 0, 296));
    RefreshCursorGlyph();
    if (hold) {
        m_keys.SetHold(0);
        ShowJumpLineNumber();
    }
}

// Shows the cursor's row number over the program for a limited time. It saves the cells first and
// starts LPT_LINE_OVERLAY, the timer of that overlay.
void CLadderPanel::ShowJumpLineNumber()
{
    m_display.SetLineNumber(m_display.CursorCell() / 16);
    // An overlay still showing from an earlier jump must be taken off before the cells are saved
    // again. Otherwise the save would hold the old number, and restoring it would leave that
    // number in the program image.
    if (m_display.OverlayActive()) {
        m_Window.PanelKillTimer(LPT_LINE_OVERLAY);
        m_display.RestoreCells(LCD_CELLS);
        m_display.SetOverlayActive(0);
    }
    m_display.SaveCells(LCD_CELLS);
    m_Window.PanelKillTimer(LPT_BLINK);
    m_display.SetBlinkPhase(0);
    m_Window.PanelSetTimer(LPT_LINE_OVERLAY, 1000);
    m_display.SetOverlayActive(1);
    ShowLcdLineNumber();
    RefreshCursorGlyph();
}

void CLadderPanel::StepElementOnLcd(bool up, UINT nFlags, CPoint point)
{
    // Runs before the steps below read any cell, because they choose what to do by the glyph they
    // find there.
    RestoreCursorGlyph();
    const int c = m_display.CursorCell();
    if (c < 0 || c >= kProgramCells)
        return;
    // Columns 0 to 11 are three groups of four cells: letter, two digits, link. Columns 12 to 15
    // are the coil. Column 6 gives 6 % 4 = 2, the low digit of the second contact.
    const int column = c % 16;
    bool blank = false;
    if (column < 12 && column % 4 == 0)
        blank = StepContactLetterOnLcd(c, up);
    else if (column < 12 && column % 4 != 3)
        blank = StepContactNumberOnLcd(c, up);
    else if (column < 12)
        StepLinkOnLcd(c, up);
    else
        blank = StepCoilOnLcd(c, up);
    if (blank) {
        // A blank element: OK commits it and the cursor goes on a row.
        RefreshCursorGlyph();
        OnPanelKeyBottomRight(nFlags, point);
        RestoreCursorGlyph();
        // The cursor position is read again here, after the OK handler has run, rather than taken
        // from c. The bounds keep it in place on the first row going up and on the last row going
        // down.
        if (up && m_display.CursorCell() > 15)
            m_display.MoveCursor(-16);
        else if (!up && m_display.CursorCell() < kLastRowCell)
            m_display.MoveCursor(16);
    }
    RefreshCursorGlyph();
}

// The element letter under the cursor steps around its ring, either case;
// true on a blank element.
bool CLadderPanel::StepContactLetterOnLcd(int c, bool up)
{
    // A small program has no N contact, so the ring below passes over it: M steps up to D, and D
    // steps down to M.
    const bool small = m_Program.SmallProgram == 1;
    // The element letter steps around its ring, either case.
    const char shown = GlyphToChar(m_display.Cell(c));
    if (m_display.Cell(c) == LCD_GLYPH_BLANK)
        return true;
    const bool lower = std::islower(static_cast<unsigned char>(shown)) != 0;
    const char letter = char(std::toupper(static_cast<unsigned char>(shown)));
    const char* at = std::strchr(kContactRing, letter);
    // strchr also finds the terminating zero of the string, so a glyph that maps to character 0
    // needs its own test; its index would lie outside the ring.
    if (!at || letter == 0)
        return false;
    const int count = int(std::strlen(kContactRing));
    // A down step adds count - 1 instead of subtracting 1, which keeps the index from going
    // negative: from G at 0, (0 + 11) % 12 = 11 gives R.
    int i = int(at - kContactRing);
    do
        i = (i + (up ? 1 : count - 1)) % count;
    while (small && kContactRing[i] == 'N');
    const char next = kContactRing[i];
    m_display.PutGlyph(c, AsciiGlyph(lower ? char(std::tolower(next)) : next));
    // D has no number and shows two minus signs. Other letters restart at 01, because the old
    // number may be out of range for the new letter: 3F is valid for M but Z ends at 04.
    if (next == 'D')
        m_display.PutGlyph(c + 1, LCD_GLYPH_MINUS), m_display.PutGlyph(c + 2, LCD_GLYPH_MINUS);
    else
        m_display.PutGlyph(c + 1, AsciiGlyph('0')), m_display.PutGlyph(c + 2, AsciiGlyph('1'));
    return false;
}

// A digit of the contact's number under the cursor; true on a blank element.
bool CLadderPanel::StepContactNumberOnLcd(int c, bool up)
{
    const bool small = m_Program.SmallProgram == 1;
    const int column = c % 16;
    // A digit of the contact's number.
    const int letterCell = column % 4 == 1 ? c - 1 : c - 2;
    if (m_display.Cell(letterCell) == LCD_GLYPH_BLANK)
        return true;
    const char letter = char(std::toupper(static_cast<unsigned char>(GlyphToChar(m_display.Cell(letterCell)))));
    const int highest = ContactHighest(letter);
    if (highest == 0)
        return false;
    const int high = LcdHexDigitAt(m_display.Cells(), letterCell + 1),
              low = LcdHexDigitAt(m_display.Cells(), letterCell + 2);
    int n = 16 * high + low;
    if (column % 4 == 1) {
        // In a small program the high digit of these letters is fixed. The remaining letters need
        // no such rule, since their ranges end below 0x10.
        const bool fixedOnSmall = std::strchr("CGRTMN", letter) != nullptr;
        if (!(small && fixedOnSmall)) {
            // A wrap keeps the low digit but must not produce 00, so a low 0 counts as 1. C10
            // stepped up exceeds 1F and becomes 01; stepped down it becomes 1 + 16 = 0x11.
            const int u = low == 0 ? 1 : low;
            if (up)
                n = n + 16 > highest ? u : n + 16;
            else
                n = n - 16 < 1 ? ContactHighWrapDown(letter, u) : n - 16;
            // Both digits: a wrap to a zero high digit keeps a shown 0 from standing.
            PutLcdHexNumber(m_display, letterCell + 1, n, true);
        }
    } else {
        // These letters have numbers above 0F, so their low digit turns through all sixteen values
        // without carrying into the high digit. The others count through their whole range.
        const bool ringOfSixteen = std::strchr("CGMNRT", letter) != nullptr;
        if (up) {
            if (ringOfSixteen) {
                // T0F steps up to 01 because 00 is not a number, while T1F steps to 10.
                const int d = (low + 1) & 15;
                n = 16 * high + (d == 0 && high == 0 ? 1 : d);
            } else {
                n = n + 1 > highest ? 1 : n + 1;
            }
        } else {
            n = n - 1;
            // Only the low digit of this value is drawn. C01 therefore steps down to 0F although n
            // is 0x1F here, and I01 goes to 0C.
            if (n < 1)
                n = 16 * high + (ringOfSixteen ? (std::strchr("MN", letter) ? 0x3F : 0x1F) : highest);
        }
        // Leaving the high digit cell untouched is what keeps the ring within its sixteen: C10
        // gives n = 0x0F, only the F is written, and the display reads 1F.
        m_display.PutGlyph(c, AsciiGlyph(TwoHex(n)[1]));
    }
    return false;
}

// The vertical-link cell: a pending link is committed, the edit ends and the
// cursor moves a row.
void CLadderPanel::StepLinkOnLcd(int c, bool up)
{
    // The vertical-link cell: a pending link is committed; the edit ends.
    if (m_display.VerticalLinkPending()) {
        // The flag is cleared even on the first row, where nothing is written, so that a later
        // step can't commit the same link again.
        m_display.SetVerticalLinkPending(0);
        if (c >= 16) {
            // The commit toggles the program's own data: code 3 in the link cell left of the
            // cursor means the link is there. The text code at the cursor changes with it, so both
            // grids must be written together.
            BYTE& link = m_Program.LadderLinkGrid[c - 1];
            if (link == 3) {
                link = 0;
                m_Program.LadderTextGrid[c] = '-';
            } else {
                link = 3;
                m_Program.LadderTextGrid[c] = 13;
            }
            m_Doc.PanelProgramEdited(true);
        }
    }
    // The first row has no row above it: the cursor stays there.
    if (up && c >= 16)
        m_display.MoveCursor(-16);
    else if (!up && c < kLastRowCell)
        m_display.MoveCursor(16);
    // Leaving the cell ends the edit whether or not a link was pending.
    m_menus.SetState(MENU_STATE_BROWSE);
}

// The coil under the cursor: its function, its kind, or a digit of its
// number; true on a blank element.
bool CLadderPanel::StepCoilOnLcd(int c, bool up)
{
    const bool small = m_Program.SmallProgram == 1;
    const int model = m_Doc.PanelModelCode();
    const bool hasL = (model & 0x20) != 0, hasP = (model & 0x04) != 0;
    const int column = c % 16;
    // The first of the coil's four cells. For c = 30 the column is 14, so g = 30 - 14 + 12 = 28.
    const int g = c - column + 12;
    CoilKind kind;
    kind.k = GlyphToChar(m_display.Cell(g + 1));
    const char f = GlyphToChar(m_display.Cell(g));
    // The second cell decides the kind. The first cell counts only where it separates two kinds,
    // as with AR, DR and plain R; for a plain coil it holds a function symbol, which must not get
    // into the table lookup.
    if ((kind.k == 'R' && (f == 'A' || f == 'D')) || (kind.k == 'S' && f == 'A'))
        kind.f = f;
    else if (kind.k == 'D' || kind.k == 'X' || kind.k == 'U')
        kind.f = 'M';
    else if (kind.k == 'I')
        kind.f = 'P';
    if (column == 12) {
        auto fn = m_display.At(g);
        const int p = AsciiGlyph('P');
        // T has just two functions, so up and down do the same.
        if (kind.k == 'T' && kind.f == ' ') {
            fn = fn == p ? LCD_GLYPH_NORMAL_COIL : p;
        } else if (kind.f == ' ' && (kind.k == 'Q' || kind.k == 'Z' || kind.k == 'M')) {
            // The last entry is a placeholder for p, which is computed at run time; the loops
            // below therefore treat index 3 separately. Down adds 3 modulo 4, so from the reset
            // coil at index 0 it selects P. A glyph outside the ring leaves i at 4 and isn't
            // stepped.
            static const int kRing[4] = {LCD_GLYPH_RESET_COIL, LCD_GLYPH_SET_COIL, LCD_GLYPH_NORMAL_COIL, 0};
            int i = 0;
            while (i < 4 && (i == 3 ? p : kRing[i]) != fn)
                ++i;
            if (i < 4) {
                i = (i + (up ? 1 : 3)) % 4;
                fn = i == 3 ? p : kRing[i];
            }
        }
    } else if (m_display.Cell(g + 1) == LCD_GLYPH_BLANK || (column == 13 && m_display.Cell(g + 2) == LCD_GLYPH_BLANK)) {
        // Reports an empty coil so that StepElementOnLcd commits it and moves on. Column 12 has
        // been handled above and doesn't get here.
        return true;
    } else if (column == 13) {
        struct Step { const char* from; const char* up; const char* down; };
        // "?" entries depend on the model's L and P elements (below).
        static const Step kRing[] = {
            {" Q", " Y", "Q-"}, {" Y", " M", " Q"}, {" M", "M+", " Y"}, {" N", " T", " M"},
            {" T", " C", "T-"}, {" C", " R", " T"}, {" R", " G", " C"}, {" G", " H", " R"},
            {" H", "H+", " G"}, {" L", "L+", " H"}, {" P", "P+", "P-"}, {"AS", "MD", "A-"},
            {"MD", "PI", "AS"}, {"PI", "MX", "MD"}, {"MX", "AR", "PI"}, {"AR", "DR", "MX"},
            {"DR", " S", "AR"}, {" S", " Q", "DR"},
        };
        const char from[3] = {kind.f, kind.k, 0};
        const char* next = nullptr;
        for (const Step& s : kRing)
            if (std::strcmp(s.from, from) == 0)
                next = up ? s.up : s.down;
        // A kind without an entry, such as MU, stays as it is.
        if (!next)
            return false;
        // The kind that precedes P in the ring, or takes its place if the model lacks it. With
        // neither L nor P, a small program closes the ring between H and Q: H steps up to Q and Q
        // down to H.
        const char* lOrPOrH = hasL ? " L" : " H";
        if (std::strcmp(next, "Q-") == 0)
            next = small ? (hasP ? " P" : lOrPOrH) : " S";
        else if (std::strcmp(next, "M+") == 0)
            next = small ? " T" : " N";
        else if (std::strcmp(next, "T-") == 0)
            next = small ? " M" : " N";
        else if (std::strcmp(next, "H+") == 0)
            next = hasL ? " L" : hasP ? " P" : small ? " Q" : "AS";
        else if (std::strcmp(next, "L+") == 0)
            next = hasP ? " P" : "AS";
        else if (std::strcmp(next, "P+") == 0)
            next = small ? " Q" : "AS";
        else if (std::strcmp(next, "P-") == 0)
            next = lOrPOrH;
        else if (std::strcmp(next, "A-") == 0)
            next = hasP ? " P" : lOrPOrH;
        // A new kind starts with the normal coil function and number 01, as the old function and
        // number may not exist for it.
        m_display.PutGlyph(g, next[0] == ' ' ? LCD_GLYPH_NORMAL_COIL : AsciiGlyph(next[0]));
        m_display.PutGlyph(g + 1, AsciiGlyph(next[1]));
        m_display.PutGlyph(g + 2, AsciiGlyph('0')), m_display.PutGlyph(g + 3, AsciiGlyph('1'));
    } else {
        const CoilRange range = CoilNumberRange(kind);
        if (range.highest == 0)
            return false;
        const int high = LcdHexDigitAt(m_display.Cells(), g + 2), low = LcdHexDigitAt(m_display.Cells(), g + 3);
        int n = 16 * high + low;
        if (column == 14) {
            if (!small) {
                // As with contacts, a wrap must not give 00. DR is the exception on the way down:
                // DR05 goes to F0, its highest number, since F5 would exceed the range. DRE5
                // stepped up wraps to 05.
                const int u = low == 0 ? 1 : low;
                if (up)
                    n = n + 16 > range.highest ? u : n + 16;
                else if (n - 16 < 1)
                    n = range.highWrap < 0 ? 0xF0 : u + range.highWrap;
                else
                    n -= 16;
                PutLcdHexNumber(m_display, g + 2, n, true);
            }
        } else {
            const bool dr = kind.Is("DR");
            // DR has to be excluded by name: its highest number F0 would pass the comparison, but
            // its low digit follows its own rule.
            const bool ringOfSixteen = !dr && range.highest >= 0x1F;
            int highest = range.highest;
            if (kind.Is(" P") && small)
                highest = 1;
            if (up) {
                if (dr) {
                    // DR's low digit turns through 1 to F and leaves out 0: DR1F steps to 11. The
                    // limit holds DRF0 at F0, since F1 is out of range.
                    const int d = low + 1 > 15 ? 1 : low + 1;
                    n = std::min(16 * high + d, 0xF0);
                } else if (ringOfSixteen) {
                    const int d = (low + 1) & 15;
                    n = 16 * high + (d == 0 && high == 0 ? 1 : d);
                } else {
                    n = n + 1 > highest ? 1 : n + 1;
                }
            } else if (dr) {
                // A low digit of 0 or 1 wraps to F under the same high digit, so DR20 and DR21
                // both give 2F. For DRF0 the result FF is limited to F0 and the display doesn't
                // change.
                n = (low == 0 ? 1 : low) - 1 < 1 ? std::min(16 * high + 0x0F, 0xF0) : n - 1;
            } else {
                n -= 1;
                if (n < 1)
                    n = 16 * high + (ringOfSixteen ? 0x0F : highest);
            }
            m_display.PutGlyph(g + 3, AsciiGlyph(TwoHex(n)[1]));
        }
    }
    return false;
}

// ---- The edit key ----

void CLadderPanel::ToggleLcdVerticalLink()
{
    // Changes the display only; the program grids stay as they are until the pending link is
    // committed. A link joins the cursor's cell to the one 16 cells earlier, so the first row is
    // refused and both glyphs are always changed as a pair.
    const int c = m_display.CursorCell();
    if (c < 16 || c >= kProgramCells)
        return;
    const int a = c - 16;
    const bool aLeftBlank = m_display.Cell(a - 1) == LCD_GLYPH_BLANK;
    const bool cLeftBlank = m_display.Cell(c - 1) == LCD_GLYPH_BLANK;
    const int shown = m_display.Cell(c), above = m_display.Cell(a);
    // No vertical link at the cursor yet: one is added. If the cell above already shows 774, it
    // becomes 772 so that its own link upward isn't lost; otherwise it becomes 773.
    if (shown == LCD_GLYPH_MINUS || shown == LCD_GLYPH_LINK || shown == LCD_GLYPH_BLANK) {
        m_display.PutGlyph(a, above == 774 ? 772 : 773);
        m_display.PutGlyph(c, 774);
    } else if (shown == 772) {
        m_display.PutGlyph(a, above == 772 ? 774 : aLeftBlank ? LCD_GLYPH_BLANK : LCD_GLYPH_MINUS);
        m_display.PutGlyph(c, 773);
    } else if (shown == 774) {
        // Takes the link off again. A cell above showing 772 goes back to 774 and keeps its other
        // link; without one it becomes a plain link, or blank if the cell to its left is blank.
        m_display.PutGlyph(a, above == 772 ? 774 : aLeftBlank ? LCD_GLYPH_BLANK : LCD_GLYPH_LINK);
        m_display.PutGlyph(c, cLeftBlank ? LCD_GLYPH_BLANK : LCD_GLYPH_LINK);
    } else if (shown == 773) {
        m_display.PutGlyph(a, above == 774 ? 772 : 773);
        m_display.PutGlyph(c, 772);
    }
    m_menus.SetState(MENU_STATE_ELEMENT_EDIT);
    // StepLinkOnLcd looks at this flag to decide whether moving off the cell must write the link
    // into the program.
    m_display.SetVerticalLinkPending(1);
    RefreshCursorGlyph();
}

void CLadderPanel::EditOnProgramPage()
{
    const bool paramPage = m_menus.Page() == MENU_PAGE_PARAMETER;
    if (m_menus.Page() == MENU_PAGE_LADDER && IsLive())
        return;
    if (m_keys.Hold()) {
        m_Window.PanelRedraw();
        return;
    }
    if (m_menus.Page() == MENU_PAGE_LADDER && m_Program.RowLayout == 1)
        return;
    RestoreCursorGlyph();
    const int kindCell = paramPage ? 13 : 45;
    // While live, the FUN.BLOCK screen allows only the kind choice at cell 45. From another cell
    // the key just puts the cursor on cell 42, and because c is read afterwards, no case below
    // starts an edit.
    if (!paramPage && IsLive() && m_menus.State() == MENU_STATE_BLOCK_SCREEN && m_display.CursorCell() != 45) {
        m_display.SetCursorCell(42);
        RefreshCursorGlyph();
    }
    const int c = m_display.CursorCell();
    switch (m_menus.State()) {
    case MENU_STATE_BLOCK_SCREEN:
        if (m_menus.Page() != MENU_PAGE_LADDER && c == kindCell) {
            m_display.SaveScreen();
            m_element.SaveShown();
            m_menus.SetState(MENU_STATE_KIND_CHOICE);
        } else if (!IsLive()) {
            m_menus.SetState(MENU_STATE_PARAM_EDIT);
            m_element.SaveEditCursor(c);
        }
        break;
    case MENU_STATE_KIND_CHOICE:
        if (m_menus.Page() != MENU_PAGE_LADDER && c == kindCell)
            NextBlockKindOnLcd(paramPage);
        else
            m_menus.SetState(MENU_STATE_PARAM_EDIT);
        break;
    case MENU_STATE_PARAM_EDIT:
        ToggleParameterField();
        break;
    case MENU_STATE_BROWSE:
    case MENU_STATE_ELEMENT_EDIT: {
        if (m_menus.Page() != MENU_PAGE_LADDER || c < 0 || c >= kProgramCells)
            break;
        // The first press starts the edit and leaves an existing element as it is; only further
        // presses change its form.
        const bool starting = m_menus.State() == MENU_STATE_BROWSE;
        if (starting)
            BuildLadderLcdImage();
        const int column = c % 16;
        const int g = c - column % 4;
        auto put = [&](int cell, const char* text) {
            for (int i = 0; text[i]; ++i)
                m_display.PutGlyph(cell + i, AsciiGlyph(text[i]));
        };
        if (column < 12 && column % 4 == 3) {
            if (starting) {
                if (c >= 16)
                    ToggleLcdVerticalLink();
            } else if (!m_display.VerticalLinkPending()) {
                ToggleLcdVerticalLink();
            } else {
                // A second press on a pending link takes it back: the image is rebuilt from the
                // program, which the toggle had not touched. The flag must go too, or the next
                // cursor step would still commit the link.
                BuildLadderLcdImage();
                m_display.SetVerticalLinkPending(0);
            }
        } else if (column < 12) {
            const int letter = m_display.Cell(g);
            // Two runs of 26 letter glyphs, upper and lower case, 32 apart: 312 + 32 = 344.
            // Further presses go from contact to negated contact, link, blank and back to I01.
            const bool isLetter = (letter >= 312 && letter <= 337) || (letter >= 344 && letter <= 369);
            if (starting) {
                m_menus.SetState(MENU_STATE_ELEMENT_EDIT);
                if (!isLetter)
                    put(g, "I01");
            } else if (letter >= 312 && letter <= 337) {
                m_display.PutGlyph(g, letter + 32); // the negated contact
            } else if (letter >= 344 && letter <= 369) {
                m_display.FillCells(g, g + 3, LCD_GLYPH_LINK);
            } else if (letter == LCD_GLYPH_LINK) {
                m_display.FillCells(g, g + 3, LCD_GLYPH_BLANK);

                // The fourth cell belongs to the vertical link, so it is cleared only if it shows
                // a plain horizontal link.
                if (m_display.Cell(g + 3) == LCD_GLYPH_LINK)
                    m_display.PutGlyph(g + 3, LCD_GLYPH_BLANK);
            } else {
                put(g, "I01");
            }
        } else if (starting) {
            const int first = c - column + 12;
            const char kind = GlyphToChar(m_display.Cell(first + 1));
            if (column == 12 && m_display.Cell(first) == LCD_GLYPH_BLANK) {
                m_menus.SetState(MENU_STATE_ELEMENT_EDIT);
                m_display.PutGlyph(first, 771);
            } else if (column > 12 || std::strchr("QTZM", kind)) {
                m_menus.SetState(MENU_STATE_ELEMENT_EDIT);
            }
        } else if (column >= 13) {
            const int first = c - column + 12;
            // Further presses on a coil alternate between the new coil Q01 and nothing.
            if (m_display.Cell(first + 1) == LCD_GLYPH_BLANK && m_display.Cell(first + 2) == LCD_GLYPH_BLANK) {
                m_display.PutGlyph(first, 771);
                put(first + 1, "Q01");
            } else {
                m_display.FillCells(first, first + 4, LCD_GLYPH_BLANK);
            }
        }
        break;
    }
    default:
        break;
    }
    RefreshCursorGlyph();
    m_Window.PanelRedraw();
}

// ---- DEL ----

void CLadderPanel::DeleteOnProgramPage()
{
    if (m_menus.Page() == MENU_PAGE_LADDER && IsLive())
        return;
    auto clearPrompt = [this] {
        RestoreCursorGlyph();
        const int B = m_menus.Page() == MENU_PAGE_FUN_BLOCK ? 0 : BlockScreenBase();
        // The last four cells of the screen's third row are kept before the prompt is built: with
        // B = 0 these are cells 44 to 47.
        for (int i = 12; i <= 15; ++i)
            m_display.SaveLineCell(i, m_display.Cell(B + 32 + i));
        m_keys.SetHold(0);
        m_menus.SetState(MENU_STATE_CLEAR_BLOCK_PROMPT);
        BuildClearBlockPrompt();
        RefreshCursorGlyph();
    };
    if (m_menus.Page() != MENU_PAGE_LADDER || m_menus.State() != MENU_STATE_BROWSE) {
        // Clearing a block takes hold and DEL together on the block screen. Without hold the key
        // only redraws.
        if (m_menus.State() == MENU_STATE_BLOCK_SCREEN && m_keys.Hold() && m_menus.Page() != MENU_PAGE_PARAMETER)
            clearPrompt();
        m_Window.PanelRedraw();
        return;
    }
    RestoreCursorGlyph();
    const int c = m_display.CursorCell();
    BYTE* text = m_Program.LadderTextGrid;
    BYTE* links = m_Program.LadderLinkGrid;
    const int column = c % 16;
    // With hold, DEL only asks; no row is removed here. Hold is released so that it doesn't carry
    // over to the next key.
    if (m_keys.Hold()) {
        m_menus.SetState(MENU_STATE_DELETE_ROW_PROMPT);
        BuildDeleteRowPrompt();
        RefreshCursorGlyph();
        m_keys.SetHold(0);
        m_Window.PanelRedraw();
        return;
    }
    if (c < 0 || c >= kProgramCells) {
        m_Window.PanelRedraw();
        return;
    }
    // An index before the grid counts as blank: at c = 3 the test of c - 4 would otherwise read
    // text[-1].
    auto letterBlank = [&](int i) { return i < 0 || text[i] == ' ' || text[i] == 0; };
    if (column < 12 && column % 4 == 3) {
        // A link position: its vertical link and the codes it left in the
        // row and in the row above (never above the first row).
        for (int i = 1; i <= 3; ++i)
            links[c - i] = 0;
        if (text[c] == 13) {
            text[c] = letterBlank(c - 3) ? 0 : '-';
            links[c - 2] = links[c - 3] = 0;
        } else if (text[c] == 5) {
            text[c] = 3;
        }
        if (text[c] == 3)
            text[c] = letterBlank(c - 4) ? 0 : '-';
        else if (text[c] == 5)
            text[c] = 13;
        if (c >= 16) {
            // c - 19 is the letter cell of the group above: for c = 35 the cell above is 19 and
            // its letter is at 16. Code 5 becomes 13, the code StepLinkOnLcd writes for a link
            // committed at that cell, so that link remains.
            BYTE& above = text[c - 16];
            if (above == 3)
                above = letterBlank(c - 19) ? 0 : '-';
            else if (above == 5)
                above = 13;
        }
        // The grids must be final before this call, since the display image is built from them.
        BuildLadderLcdImage();
        m_Doc.PanelProgramEdited(true);
    } else if (column < 12 && column % 4 == 2 && c >= 16) {
        BuildLadderLcdImage();
    } else {
        const int g = c - column % 4;
        links[g] = links[g + 1] = 0;
        text[g] = text[g + 1] = text[g + 2] = ' ';
        // In an element's group the fourth cell may carry a vertical link's code. Only a plain '-'
        // or a space is cleared, so codes such as 13 outlive the element.
        if (text[g + 3] == '-' || text[g + 3] == ' ')
            text[g + 3] = 0;
        if (m_display.Cell(g + 3) == LCD_GLYPH_MINUS) {
            text[g + 3] = 0;
            m_display.PutGlyph(g + 3, LCD_GLYPH_BLANK);
        }
        BuildLadderLcdImage();
        m_Doc.PanelProgramEdited(true);
    }
    RefreshCursorGlyph();
    m_Window.PanelRedraw();
}
