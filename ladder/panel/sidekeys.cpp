// The left and right keys: the cursor moves sideways inside whatever the
// LCD shows (the password prompts, the fields of a text screen, the program
// display, the element pictures and parameter lists, the data-register list
// and the setting pages). On the program display they also commit an edited
// link, coil or letter; on a two-page element picture with the hold they
// turn the page; on status pages 11 and 12 they switch the page's variant.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"
#include "ladder/panel/lcdcellclass.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>
#include <initializer_list>

using namespace elementcells;
using namespace lcdcell;

namespace {

// The program grid is 16 cells wide, so cell 4799 is column 15 of row 299, its last row.
// SideKeyProgramBrowse clamps the right key's step to it.
constexpr int kLastProgramCell = 4799;

bool In(int v, std::initializer_list<int> set)
{
    // A linear search suits these lists of a few cells. The steps use it where the stops are not
    // one unbroken range.
    return std::find(set.begin(), set.end(), v) != set.end();
}

// Position r.c of a window.
constexpr int At(int r, int c) { return 16 * r + c; }

// A cycle of cells: from a cell in it to the next one; a cell outside it
// stays.
int Cycle(int cell, std::initializer_list<int> order)
{
    // A cell may stand in the list once only, because the search stops at the first match.
    const auto it = std::find(order.begin(), order.end(), cell);
    if (it == order.end())
        return cell;
    // The last entry wraps to the first: in {17, 18, 21, 24, 37, 40} cell 21 gives 24 and cell 40
    // gives 17. The left key passes the same stops in reverse order.
    return it + 1 == order.end() ? *order.begin() : *(it + 1);
}

} // namespace

// The work comes in three stages: what the hold and the Z-key setting allow, then the status
// display, then one helper for each group of menu pages. nFlags and point are not used here; they
// are handed on to SideKeyElementEdit, which passes them to the bottom-right key's handler.
void CLadderPanel::PressSideKey(bool right, UINT nFlags, CPoint point)
{
    // This setting decides whether switching the variant of status pages 11 and 12 needs the hold:
    // with 0 a plain press does it, with 1 a press with the hold. The plain press still goes on to
    // the normal cursor handling below.
    const int zKeySet = m_Program.SystemSettings[LSS_Z_KEYS];
    if (!m_keys.Hold()) {
        if (zKeySet == 0 && m_menus.Mode() == LCD_MODE_STATUS) {
            if (m_menus.StatusPage() == 11)
                m_menus.TogglePage11AltView();
            else if (m_menus.StatusPage() == 12)
                m_menus.TogglePage12AltView();
        }
    } else {
        // goOn records that a press with the hold has a use on the status display. It is set for
        // pages 11 and 12 when the setting is 1, and for page 13 whatever the setting is.
        bool goOn = false;
        if (m_menus.Mode() == LCD_MODE_STATUS) {
            if (m_menus.StatusPage() == 11 && zKeySet == 1) {
                m_menus.TogglePage11AltView();
                goOn = true;
            } else if (m_menus.StatusPage() == 12 && zKeySet == 1) {
                m_menus.TogglePage12AltView();
                goOn = true;
            } else if (m_menus.StatusPage() == 13) {
                // Page 13 toggles nothing here; the press is only let through to
                // SideKeyStatusDisplay.
                goOn = true;
            }
        }
        // Only a two-page element picture has a use for the hold here.
        if (!goOn && !m_element.HasPages())
            return;
    }
    // The status display is finished here, before the menu code touches the cursor glyph:
    // SideKeyStatusDisplay does its own restore and refresh around a move in the password prompt.
    if (m_menus.Mode() == LCD_MODE_STATUS) {
        SideKeyStatusDisplay(right);
        m_Window.PanelRedraw();
        return;
    }
    if (m_menus.Mode() != LCD_MODE_MENU) {
        m_Window.PanelRedraw();
        return;
    }
    // The helpers below read the glyphs of cells to choose the next stop, so they run after
    // RestoreCursorGlyph and before the RefreshCursorGlyph at the end. A helper that calls another
    // key's handler has to switch the two around that call, as SideKeyElementEdit does.
    RestoreCursorGlyph();
    // The 6-element row layout has no cells to the right on the LCD.
    if (right && m_Program.RowLayout == 1 && m_menus.Page() == MENU_PAGE_LADDER)
        return;
    // The pages share helpers: the ladder and FUN BLOCK pages differ only inside them, and the six
    // setting pages are told apart again in SideKeySettingPage. A page not listed leaves the
    // cursor cell as it is.
    switch (m_menus.Page()) {
    case MENU_PAGE_LADDER:
    case MENU_PAGE_FUN_BLOCK:
        // The menu state picks the helper: browsing the grid, editing one element in it, or
        // working on an element's picture. Block screen and parameter edit share a helper, which
        // lets fewer moves through while a parameter is edited.
        if (m_menus.State() == MENU_STATE_BROWSE)
            SideKeyProgramBrowse(right);
        else if (m_menus.State() == MENU_STATE_ELEMENT_EDIT)
            SideKeyElementEdit(right, nFlags, point);
        else if (m_menus.State() == MENU_STATE_BLOCK_SCREEN || m_menus.State() == MENU_STATE_PARAM_EDIT)
            SideKeyBlockScreen(right);
        else if (m_menus.State() == MENU_STATE_KIND_CHOICE) {
            // Cells 45 and 47 are columns 13 and 15 of row 2, the two stops of the choice. Cell 46
            // between them is jumped over, and there is no wrap.
            if (right && m_display.CursorCell() == 45)
                m_display.SetCursorCell(47);
            else if (!right && m_display.CursorCell() == 47)
                m_display.SetCursorCell(45);
        }
        break;
    case MENU_PAGE_PARAMETER:
        if (m_menus.State() == MENU_STATE_BLOCK_SCREEN || m_menus.State() == MENU_STATE_PARAM_EDIT)
            SideKeyParameterPage(right);
        else if (m_menus.State() == MENU_STATE_KIND_CHOICE) {
            // The kind (cell 13) and the number (cell 15) are the only
            // places of the choice: the cursor does not walk past them.
            if (right && m_display.CursorCell() == 13)
                m_display.SetCursorCell(15);
            else if (!right && m_display.CursorCell() == 15)
                m_display.SetCursorCell(13);
        }
        break;
    case MENU_PAGE_DATA_REGISTER:
        SideKeyDataRegister(right);
        break;
    case MENU_PAGE_RUNNING_RTC_SET:
    case MENU_PAGE_RUNNING_PASSWORD:
    case MENU_PAGE_SET:
    case MENU_PAGE_RTC_SET:
    case MENU_PAGE_ANALOG_SET:
    case MENU_PAGE_PASSWORD:
        SideKeySettingPage(right);
        break;
    default:
        break;
    }
    // This comes after the helper has set the new cursor cell, so the glyph is refreshed at the
    // new place and the redraw shows it.
    RefreshCursorGlyph();
    m_Window.PanelRedraw();
}

// The password prompt and a selected text field are tested one after the other, not as
// alternatives, so one press can act on both.
void CLadderPanel::SideKeyStatusDisplay(bool right)
{
    if (m_menus.PasswordPrompt()) {
        // The prompt's four digits stand in cells 36 to 39.
        RestoreCursorGlyph();
        // The left key starts from 37 at the lowest and the right key from 38 at the highest, so
        // the cursor stays within 36 to 39 and does not wrap.
        if (!right && m_display.CursorCell() >= 37 && m_display.CursorCell() <= 39)
            m_display.MoveCursor(-1);
        else if (right && m_display.CursorCell() >= 36 && m_display.CursorCell() <= 38)
            m_display.MoveCursor(1);
        RefreshCursorGlyph();
    }
    if (m_textScreens.FieldSelected())
        MoveTextFieldCursor(right ? 1 : 0);
}

// Each page lists the cells a move may start from. A press anywhere else leaves p alone, and
// writing it back at the end then changes nothing.
void CLadderPanel::SideKeySettingPage(bool right)
{
    // The cursor moves in p; the display takes it at the end.
    int p = m_display.CursorCell();
    const bool live = IsLive();
    switch (m_menus.Page()) {
    case MENU_PAGE_RUNNING_RTC_SET:
        // The clock's stops apply only while the panel is online and a value is being entered. The
        // left list is the right one reversed: from cell 21 the left key goes to 18 and the right
        // key to 24.
        if (m_Relay.PanelOnline() && m_menus.State() == MENU_STATE_VALUE_ENTRY) {
            if (!right)
                p = Cycle(p, {40, 37, 24, 21, 18, 17});
            else if (m_clockEntry.RtcSetShown())
                p = Cycle(p, {17, 18, 21, 24, 37, 40});
        }
        break;
    case MENU_PAGE_RUNNING_PASSWORD:
        if (!right && live && p >= 37 && p <= 39)
            --p;
        else if (right && PanelRunning() && p >= 36 && p <= 38)
            ++p;
        break;
    case MENU_PAGE_SET:
        if (!right) {
            // The values stand in the cell pairs 13/14, 45/46 and 61/62. The left key enters the
            // first cell of a pair only if something is written there, so with a blank or a colon
            // in cell 13 the cursor stays on 14. The last pair counts only on the SET_PAGE_IO
            // screen.
            if (p == 14 && !IsBlank(m_display.Cell(13)) && m_display.Cell(13) != LCD_GLYPH_COLON)
                p = 13;
            else if (p == 46 && !IsBlank(m_display.Cell(45)) && m_display.Cell(45) != LCD_GLYPH_COLON)
                p = 45;
            else if (m_menus.SetPageScreen() == SET_PAGE_IO && p == 62 && !IsBlank(m_display.Cell(61)))
                p = 61;
        } else if (p == 13 || p == 45 || p == 61) {
            // From the first cell of a pair the right key goes to the second without looking at
            // its glyph.
            ++p;
        }
        break;
    case MENU_PAGE_RTC_SET: // RTC SET: the clock, or the user's daylight-saving dates
        // Outside value entry the side keys leave this page's cursor where it is.
        if (m_menus.State() != MENU_STATE_VALUE_ENTRY)
            break;
        // Two sets of stops share the page, and the clock goes first when it is shown. Both wrap:
        // on the clock the right key goes from 43 to 20, and on the dates of summer time mode 3
        // from 63 to 16. In other summer time modes the cursor stays.
        if (m_clockEntry.RtcSetShown())
            p = right ? Cycle(p, {20, 21, 24, 27, 40, 43}) : Cycle(p, {43, 40, 27, 24, 21, 20});
        else if (m_menus.SummerTimeMode() == 3)
            p = right ? Cycle(p, {16, 31, 42, 47, 58, 63}) : Cycle(p, {63, 58, 47, 42, 31, 16});
        break;
    case MENU_PAGE_ANALOG_SET: // ANALOG SET: gain and offset digits
        // Each of the four rows has its digits in columns 11 to 13. The left list holds columns 12
        // and 13 and the right list 11 and 12, so a step cannot leave the three digits: cell 27
        // goes right to 28, then 29, and stops.
        if (!right && In(p, {12, 13, 28, 29, 44, 45, 60, 61}))
            --p;
        else if (right && In(p, {11, 12, 27, 28, 43, 44, 59, 60}))
            ++p;
        break;
    case MENU_PAGE_PASSWORD: // PASSWORD
        // The four digits stand in cells 36 to 39, as in the prompt of the status display, and the
        // cursor stops at both ends.
        if (!right && p >= 37 && p <= 39)
            --p;
        else if (right && p >= 36 && p <= 38)
            ++p;
        break;
    default:
        break;
    }
    m_display.SetCursorCell(p);
}

// Moves one cell through the whole program grid, running on from the end of one row to the start
// of the next, and scrolls the four-row window after the cursor. p is a cell of the program, not
// of the window.
void CLadderPanel::SideKeyProgramBrowse(bool right)
{
    // The cursor moves in p; the display takes it at the end.
    int p = m_display.CursorCell();
    // Column 12 is skipped where it holds the first letter of a two-letter
    // element (AS, AR, MD, MX, DR, PI) or nothing.
    auto skipsColumn12 = [this](int cell) {
        const int g = m_display.Cell(cell);
        return IsBlank(g) || g == AsciiGlyph('A') || g == AsciiGlyph('M') || g == AsciiGlyph('D') ||
               (g == AsciiGlyph('P') && m_display.Cell(cell + 1) == AsciiGlyph('I'));
    };
    if (!right) {
        // At cell 0 the left key stays put. Otherwise the row falls by one at most, so scrolling a
        // single row is enough: with top row 4, the step from cell 64 to 63 enters row 3 and
        // scrolls by one.
        p = std::max(p - 1, 0);
        if (p / 16 < m_display.TopRow())
            m_display.ScrollRows(-1);
        // The skip from column 12 to 11 stays in the same row, so it can follow the scrolling
        // without a new check.
        if (p % 16 == 12 && skipsColumn12(p))
            --p;
    } else {
        // The last cell holds the cursor. A skip from column 12 to 13 cannot pass the end, because
        // the grid ends in column 15.
        p = std::min(p + 1, kLastProgramCell);
        if (p % 16 == 12 && skipsColumn12(p))
            ++p;
        // The window shows four rows, and the cursor's row becomes its last one: with top row 0,
        // the step from cell 63 to 64 gives row 4, and the top row becomes 1.
        const int r = p / 16;
        if (r > 3 && r - m_display.TopRow() > 3)
            m_display.SetTopRow(r - 3);
    }
    m_display.SetCursorCell(p);
}

// The column decides what a press does. Columns 0 to 11 are three groups of four cells, three for
// an element and one for the link after it; columns 12 to 15 hold the coil. Moves inside an
// element only shift the cursor, while leaving it confirms or stores the edit, and several exits
// return to the browse state.
void CLadderPanel::SideKeyElementEdit(bool right, UINT nFlags, CPoint point)
{
    // The cursor cell counts through the whole program, so the same number indexes the text grid
    // directly, with no window row added.
    const int c = m_display.CursorCell() % 16;
    BYTE* text = m_Program.LadderTextGrid;
    BYTE* links = m_Program.LadderLinkGrid;
    // The vertical link of the cell flips in both grids.
    auto linkCommit = [&] {
        // The position is read at the time of the call, so linkCommit has to run before the cursor
        // moves. Cell 0 is refused because the link grid is written at p - 1.
        const int p = m_display.CursorCell();
        if (!m_display.VerticalLinkPending() || p < 1)
            return;
        // Clearing the flag first means one pending change flips the link once; a second press
        // finds nothing to do.
        m_display.SetVerticalLinkPending(0);
        // The link grid lies one cell to the left of the text grid. With the cursor on cell 3,
        // links[2] changes between 3 and 0 while text[3] changes between 13 and '-'. Both must
        // change together or the two grids disagree about the link.
        if (links[p - 1] == 3) {
            links[p - 1] = 0;
            text[p] = '-';
        } else {
            links[p - 1] = 3;
            text[p] = 13;
        }
        m_Doc.PanelProgramEdited(true);
    };
    auto confirm = [&] {
        // The cell is noted before the handler runs, since the handler may move the cursor. The
        // caller can then step from the place where the key was pressed.
        const int old = m_display.CursorCell();
        // The bottom-right key's handler is entered with the cursor glyph refreshed, and the glyph
        // is restored afterwards for the rest of this method. Keep the three calls in this order.
        RefreshCursorGlyph();
        OnPanelKeyBottomRight(nFlags, point);
        RestoreCursorGlyph();
        return old;
    };
    if (c <= 11) {
        switch (c % 4) {
        case 0:
            // Column 0, 4 or 8 is the first cell of an element. Leaving it to the left confirms
            // the element and then lands on the link cell before it: from cell 20 the cursor ends
            // on 19, wherever the handler put it. At cell 0 there is nothing to the left, and the
            // element is not confirmed.
            if (right)
                m_display.MoveCursor(1);
            else if (m_display.CursorCell() != 0)
                m_display.SetCursorCell(confirm() - 1);
            break;
        case 1: m_display.MoveCursor(right ? 1 : -1); break;
        case 2:
            // Leaving the last cell of an element to the right is left wholly to the bottom-right
            // key's handler, including where the cursor ends up.
            if (right)
                confirm();
            else
                m_display.MoveCursor(-1);
            break;
        default:
            // Columns 3, 7 and 11 hold the links. A pending change is stored, the cursor leaves in
            // either direction, and editing ends.
            linkCommit();
            m_display.MoveCursor(right ? 1 : -1);
            m_menus.SetState(MENU_STATE_BROWSE);
            break;
        }
        return;
    }
    // The right key only walks into the coil's letter and number. The left key leaves the coil, so
    // that is where its four cells are stored.
    if (c == 12) {
        if (right) {
            m_display.MoveCursor(1);
            return;
        }
        const int p = m_display.CursorCell();
        // The coil's function glyph and its letter and number.
        const int g = m_display.Cell(p);
        // The LCD's glyph numbers are translated to the bytes the program text uses, here 497 to
        // 0xE3, 496 to 0xE2 and 771 to 0x07. Any other glyph leaves the stored function byte as it
        // was.
        if (g == 497)
            text[p] = 0xE3;
        else if (g == AsciiGlyph('P'))
            text[p] = 'P';
        else if (g == 496)
            text[p] = 0xE2;
        else if (g == 771)
            text[p] = 0x07;
        // Columns 13 to 15 are ordinary characters and are converted back from their glyphs one by
        // one.
        for (int i = 1; i <= 3; ++i)
            text[p + i] = BYTE(GlyphToChar(m_display.Cell(p + i)));
        m_Doc.PanelProgramEdited(true);
        // From column 12 this lands on the link cell in column 11.
        m_display.MoveCursor(-1);
        m_menus.SetState(MENU_STATE_BROWSE);
        return;
    }
    if (c == 13) {
        if (right) {
            m_display.MoveCursor(1);
            return;
        }
        const int p = m_display.CursorCell();
        const int g = m_display.Cell(p);
        // A coil with one of these letters has its function in column 12, so the left key moves
        // there and the coil stays in edit. For other letters the left key leaves the element and
        // stores it below.
        if (g == AsciiGlyph('Q') || g == AsciiGlyph('T') || g == AsciiGlyph('Z') || g == AsciiGlyph('M')) {
            m_display.MoveCursor(-1);
            return;
        }
        const char a = GlyphToChar(m_display.Cell(p - 1)), b = GlyphToChar(g);
        // Column 12 is kept as a letter only if it forms one of the listed names with column 13; a
        // blank before S counts as one too. Otherwise 0x07 is stored in its place, the same byte
        // as for glyph 771 above. A new two-letter element has to be added here and in the column
        // 12 skip of SideKeyProgramBrowse.
        const bool twoLetters = (a == 'A' && (b == 'S' || b == 'R')) || (a == 'M' && (b == 'D' || b == 'X')) ||
                                (a == 'P' && b == 'I') || (a == 'D' && b == 'R') || (a == ' ' && b == 'S');
        text[p - 1] = twoLetters ? BYTE(a) : BYTE(0x07);
        text[p] = BYTE(b);
        text[p + 1] = BYTE(GlyphToChar(m_display.Cell(p + 1)));
        m_Doc.PanelProgramEdited(true);
        m_menus.SetState(MENU_STATE_BROWSE);
        // Two cells back from column 13 is column 11: column 12 belongs to the name and is no stop
        // of its own.
        m_display.MoveCursor(-2);
        return;
    }
    // Column 14 moves both ways. Column 15 is the end of the row, so the right key does nothing
    // there.
    if (c == 14)
        m_display.MoveCursor(right ? 1 : -1);
    else if (!right)
        m_display.MoveCursor(-1); // column 15
}

// In a row of the list, columns 2 and 3 hold the register number, column 5 the sign and columns 6
// to 10 the five digits; an operand in the value has its digits in columns 8 and 9. Browsing
// crosses from number to value, editing stays within the part it began in.
void CLadderPanel::SideKeyDataRegister(bool right)
{
    // The cursor moves in p; the display takes it at the end.
    int p = m_display.CursorCell();
    const int row = p / 16 * 16, c = p % 16;
    const bool sign = m_Program.SignedData == 1;
    auto g = [&](int col) { return m_display.Cell(row + col); };
    if (m_menus.State() == MENU_STATE_BROWSE) {
        // The value's last digit is in column 10, so a blank there tells an operand from a number.
        // The stops are then 3, 8 and 9, and the left key goes from 8 straight back to 3.
        if (IsBlank(g(10))) {
            // An operand in the value: its two digits.
            if (!right)
                p = c == 9 ? p - 1 : c == 8 ? row + 3 : p;
            else
                p = c == 3 ? row + 8 : c == 8 ? p + 1 : p;
        } else if (!right) {
            // Going left from the first digit, a signed register stops on the sign in column 5
            // before the number in column 3. An unsigned one goes from 6 to 3 directly.
            if (c >= 7 && c <= 10)
                --p;
            else if (c == 6)
                p = sign ? p - 1 : row + 3;
            else if (c == 5)
                p = row + 3;
        } else {
            // The mirror of the left key: from column 3 to the sign if registers are signed,
            // otherwise to the first digit, and then on to column 10.
            if (c >= 5 && c <= 9)
                ++p;
            else if (c == 3)
                p = row + (sign ? 5 : 6);
        }
        m_display.SetCursorCell(p);
        return;
    }
    // While editing, the first digit cell decides between number and operand. The ranges below
    // leave out the crossing, so column 2 or 3 cannot run into the value and the value cannot run
    // back into the register number.
    const bool value = IsDigit(g(6));
    if (!right) {
        if (c == 3 || (!value && c == 9) || (value && c >= 6 && c <= 10))
            --p;
    } else if (c == 2 || (!value && c == 8) || (value && c >= 5 && c <= 9)) {
        ++p;
    }
    m_display.SetCursorCell(p);
}

namespace {

// The cursor of a shown element picture moved by the left or right key: what
// the steps share, and one step for each kind of element.
class BlockScreenCursor {
public:
    // The members are initialised in the order they are declared, not in the order written here. p
    // needs P and B, m reads the LCD through g(), which needs both as well, r and col need p, and
    // pageTurn needs st3; moving a declaration can break this.
    BlockScreenCursor(CLadderPanel& panel, int base, bool right)
        : P(panel), right(right), B(base), p(panel.Display().CursorCell() - base),
          st3(panel.Menus().State() == MENU_STATE_BLOCK_SCREEN), inFB(panel.Menus().Page() == MENU_PAGE_FUN_BLOCK),
          code(panel.ElementScreen().ShownCode()), m(ch(At(0, 4))), r(p / 16), col(p % 16),
          pageTurn(panel.Keys().Hold() && panel.ElementScreen().HasPages() && st3)
    {
    }
    // A cell before the picture or past the LCD reads as blank, so the steps may test p - 1 or p +
    // 1 at an edge without a check of their own.
    int g(int x) const { return x >= 0 && B + x < CLadderPanel::LCD_CELLS ? P.Display().Cell(B + x) : LCD_GLYPH_BLANK; }
    char ch(int x) const { return CLadderPanel::GlyphToChar(g(x)); }

    // The steps on the picture of each kind of element (with the hold, a PI
    // or AR picture turns its page instead).
    void DataRegister(bool sign);
    void PI();
    void AR();
    void MX();
    void ASMD();
    void MU();
    void Timer();
    void Counter();
    void Comparator();
    void Hmi();
    void DataLink();
    void Pwm();
    void Clock();
    void Shift();

    // The steps read the panel through this reference and also use it to turn a page or snap the
    // cursor. The result of a step is p, which SideKeyBlockScreen writes back.
    CLadderPanel& P;
    const bool right;
    const int B;
    int p; // the cursor from B
    // Row 2, column 13, which is 45 cells after B. The steps use it as the stop to which the
    // cursor goes when it leaves a value to the right.
    const int name = At(2, 13);
    // st3 is true while the picture is browsed and false while a parameter is edited. Most jumps
    // from one field to another ask for it, so that an edit stays in its field; several to or from
    // the name cell also ask for inFB.
    const bool st3, inFB;
    const int code; // the kind (LK_*) of the element shown
    // The character at 0.4 of the picture, by which the counter, comparator and P steps tell their
    // layouts apart.
    const char m;
    // Row and column at the time of the key press. They are constant and do not follow p, so a
    // step that has changed p must not use them for the new place.
    const int r, col;
    // The hold turns a page only while browsing; only the PI and AR steps look at this.
    const bool pageTurn;

private:
    void snapFrom(int x)
    {
        // The display's cursor is moved for real, since SnapCursorToEditableCell works on it, and
        // the result is read back into p. Without that, SideKeyBlockScreen would overwrite the
        // snapped cell with the old p.
        P.Display().SetCursorCell(B + x);
        P.SnapCursorToEditableCell();
        p = P.Display().CursorCell() - B;
    }
    // Regular stepping inside the value field r.a..r.b, test cell t; a
    // reference steps right only before refLast and left only from refFirst.
    bool regular(int a, int b, int t, int refLast, int refFirst, bool skipPoint)
    {
        // The field lies in the row of the key press: on row 3, a = 4 and b = 9 give cells 52 to
        // 57. False means the cursor is outside the field; inside it the result is true even if
        // the cursor cannot move, which ends the caller's else-if chain.
        const int lo = At(r, a), hi = At(r, b);
        if (p < lo || p > hi)
            return false;
        // One test cell tells the two contents apart. A constant may be walked from end to end,
        // while a reference also stops at blanks and at its own limits.
        const bool constant = IsConstant(g(At(r, t)));
        if (right) {
            if (constant) {
                // With a = 4, b = 8 and refLast = 7, a constant can reach column 8, but a
                // reference steps from 6 to 7 at most.
                if (p < hi)
                    ++p;
            } else if (p < At(r, refLast) && !IsBlank(g(p + 1))) {
                ++p;
            }
            // A step that lands on the decimal point goes one cell further, unless that would
            // leave the field. The left key does the same the other way.
            if (skipPoint && IsPoint(g(p)) && p < hi)
                ++p;
        } else {
            if (constant) {
                if (p > lo)
                    --p;
            } else if (p >= At(r, refFirst) && p > lo && !IsBlank(g(p - 1))) {
                --p;
            }
            if (skipPoint && IsPoint(g(p)) && p > lo)
                --p;
        }
        return true;
    }
};

void BlockScreenCursor::DataRegister(bool sign)
{
    // A blank in 2.10 means an operand, as in the register list, and its two digits in 2.8 and 2.9
    // are the only stops.
    if (IsBlank(g(At(2, 10)))) {
        if (!right && p == At(2, 9))
            p = At(2, 8);
        else if (right && p == At(2, 8))
            p = At(2, 9);
    } else if (!right && p >= At(2, sign ? 6 : 7) && p <= At(2, 10)) {
        // The limit shifts with the sign: signed registers let the cursor go down to 2.5, unsigned
        // ones stop at 2.6.
        --p;
    } else if (right && p >= At(2, sign ? 5 : 6) && p <= At(2, 9)) {
        ++p;
    }
}

void BlockScreenCursor::PI()
{
    if (pageTurn) {
        P.RefreshFunctionBlockScreen(LK_PI);
        p = name;
    } else if (!right) {
        // The empty branches are intended: regular() moves p itself, and its true result keeps the
        // later branches from moving it again.
        if (r >= 2 && regular(5, 10, 6, 10, 6, true)) {
        } else if (r == 1 && p != At(1, 13) && p != At(1, 14) && p != At(1, 12) && regular(5, 9, 6, 9, 6, true)) {
        } else if (p == At(1, 13) || p == At(1, 14)) {
            --p;
        } else if (p == name || (p == At(1, 12) && st3)) {
            // Three cells back is 2.10 from the name and 1.9 from 1.12. The value may be shorter
            // than that, so the cursor is snapped to an editable cell.
            snapFrom(p - 3);
        }
    } else {
        if (r == 3 && regular(4, 9, 6, 7, 4, true)) {
        } else if (r == 2 && p >= At(2, 9) && (p == At(2, 10) || IsBlank(g(At(2, 10))))) {
            if (st3)
                p = name;
        } else if (r == 2 && p >= At(2, 4) && p <= At(2, 8)) {
            // A blank after the cursor ends the value and leads to the name. Otherwise a constant
            // goes on, a reference only from 2.7 or before, and a decimal point is passed over.
            if (IsBlank(g(p + 1)))
                p = name;
            else if (IsConstant(g(At(2, 6))) || p <= At(2, 7))
                ++p;
            if (IsPoint(g(p)))
                ++p;
        } else if (r == 1 && p == At(1, 8) && IsLetterClass(g(At(1, 6))) && st3) {
            // This and the next test must come before the call of regular() for row 1. That call
            // would claim 1.8 and return true, and the jump from the end of the value to 1.12
            // would not be reached.
            p = At(1, 12);
        } else if (r == 1 && p == At(1, 9) && IsBlank(g(At(1, 10))) && st3) {
            p = At(1, 12);
        } else if (r == 1 && regular(4, 8, 6, 7, 4, true)) {
        } else if (p == At(1, 12) || p == At(1, 13)) {
            ++p;
        }
    }
}

void BlockScreenCursor::AR()
{
    // Both are read from the LCD, so they describe the picture as shown before this key press.
    const char page = ch(At(3, 15)), mode = ch(At(0, 2));
    if (pageTurn) {
        P.RefreshFunctionBlockScreen(LK_AR);
        p = name;
    } else if (!right) {
        if (In(p, {At(1, 1), At(1, 2), At(2, 1), At(2, 2), At(1, 13), At(1, 14)})) {
            --p;
        } else if (p == At(1, 12) && st3) {
            // The value before 1.12 ends in 1.9, or in 1.8 if 1.9 is blank.
            p -= 3;
            if (IsBlank(g(p)))
                --p;
        } else if (p == name) {
            // Searches back from 2.9 over blanks and letters to the last cell of the value; column
            // 0 ends the search in an empty row.
            p = At(2, 9);
            while (p % 16 > 0 && (IsBlank(g(p)) || IsLetterClass(g(p))))
                --p;
        } else if (col >= 4 && col <= 10) {
            // While a parameter is edited the cursor stays inside the value: regular() has no way
            // out of the field. The cases after this one, for browsing, may jump to column 2.
            if (P.Menus().State() == MENU_STATE_PARAM_EDIT) {
                if (mode == '1' || !IsConstant(g(At(r, 6))))
                    regular(4, 10, 6, 10, 4, true);
            } else if (r == 3 && page == '1') {
                if (mode == '1')
                    regular(4, 10, 6, 10, 4, true);
                else if (IsConstant(g(At(r, 6))) || !IsBlank(g(p - 1)))
                    --p;
            } else {
                // The value starts in column 4 on rows 1 and 2 of page 1 in mode 1, otherwise in
                // column 5. From that cell, or from one with a letter before it, the left key
                // jumps to column 2 of the row; from other cells it goes one back.
                const int firstCell = (page == '1' && mode == '1' && (r == 1 || r == 2)) ? 4 : 5;
                if (col == firstCell || IsLetterClass(g(p - 1)))
                    p = At(r, 2);
                else
                    --p;
            }
        }
    } else {
        // The tests for the end of a value stand before regular(), which would otherwise take the
        // cursor's cell as part of the field and hold it there.
        if (st3 && inFB && p >= At(2, 8) && p <= At(2, 10) && IsBlank(g(p + 1))) {
            p = name;
        } else if (r == 1 && p == At(1, 8) && IsLetterClass(g(At(1, 6))) && st3) {
            p = At(1, 12);
        } else if (r == 1 && p == At(1, 9) && IsBlank(g(At(1, 10))) && st3) {
            p = At(1, 12);
        } else if (col >= 4 && col <= 8 && regular(4, 8, 6, 7, 4, true)) {
        } else if (In(p, {At(1, 0), At(1, 1), At(2, 0), At(2, 1), At(1, 12), At(1, 13)})) {
            ++p;
        } else if (In(p, {At(0, 2), At(1, 2), At(2, 2)})) {
            // From column 2 the jump goes to column 5 and on over blanks and letters: if column 5
            // holds a letter and column 6 a digit, the cursor lands on 6. Column 15 ends the
            // search.
            p += 3;
            while (p % 16 < 15 && (IsBlank(g(p)) || IsLetterClass(g(p))))
                ++p;
        }
    }
}

void BlockScreenCursor::MX()
{
    if (!right) {
        if (In(p, {At(1, 1), At(1, 2), At(2, 1), At(2, 2)})) {
            --p;
        } else if (p == name) {
            // The same backward search as in the AR picture: the last cell of the row 2 value,
            // whatever its length.
            p = At(2, 9);
            while (p % 16 > 0 && (IsBlank(g(p)) || IsLetterClass(g(p))))
                --p;
        } else if (r == 3) {
            regular(5, 10, 6, 10, 6, true);
        } else if (col >= 5 && col <= (r == 0 ? 9 : 10)) {
            // The value in row 0 ends one column earlier than in the other rows, and only rows 1
            // to 3 have a stop in column 2 to jump back to.
            if (P.Menus().State() == MENU_STATE_PARAM_EDIT)
                regular(5, r == 0 ? 9 : 10, 6, 10, 5, true);
            else if (IsConstant(g(p - 1)))
                --p;
            else if (r >= 1 && (IsBlank(g(p - 1)) || IsLetterClass(g(p - 1))))
                p = At(r, 2);
        }
    } else {
        // As in the AR picture, leaving the value is tested first, because regular() would hold
        // the cursor at the value's end.
        if (st3 && inFB && p >= At(2, 8) && p <= At(2, 10) && IsBlank(g(p + 1))) {
            p = name;
        } else if (r == 1 && p == At(1, 8) && IsLetterClass(g(At(1, 6))) && st3) {
            p = At(1, 12);
        } else if (col >= 4 && col <= 8 && regular(4, 8, 6, 7, 4, true)) {
        } else if (In(p, {At(1, 0), At(1, 1), At(2, 0), At(2, 1)})) {
            ++p;
        } else if (In(p, {At(0, 2), At(1, 2), At(2, 2)})) {
            p += 3;
            while (p % 16 < 15 && (IsBlank(g(p)) || IsLetterClass(g(p))))
                ++p;
        }
    }
}

void BlockScreenCursor::ASMD()
{
    if (!right) {
        if (p == At(1, 13) || p == At(1, 14)) {
            --p;
        } else if (p == At(1, 12)) {
            snapFrom(p - 3);
        } else if (p == name) {
            // The last cell of the value is 2.9, or 2.8 when 2.9 is blank.
            p = IsBlank(g(At(2, 9))) ? At(2, 8) : At(2, 9);
        } else if (r >= 1 && col >= 5 && col <= 9) {
            // A constant lets the cursor step back as far as column 4. In a reference it stops at
            // the digit that follows the letter.
            if (IsConstant(g(At(r, 6))))
                --p;
            else if (col >= 6 && !IsLetterClass(g(p - 1)))
                --p;
        }
    } else {
        if (st3 && inFB && In(p, {At(3, 8), At(3, 9), At(2, 8), At(2, 9)}) && IsBlank(g(p + 1))) {
            p = name;
        } else if (r == 1 && p == At(1, 8) && IsLetterClass(g(At(1, 6))) && st3) {
            p = At(1, 12);
        } else if (r == 1 && p == At(1, 9) && IsBlank(g(At(1, 10))) && st3) {
            p = At(1, 12);
        } else if (r >= 1 && col >= 4 && col <= 8) {
            // The last argument is false: unlike in the PI, AR and MX pictures, no decimal point
            // is stepped over here.
            regular(4, 8, 6, 7, 4, false);
        } else if (p == At(1, 12) || p == At(1, 13)) {
            ++p;
        }
    }
}

void BlockScreenCursor::MU()
{
    // With a D in 2.5 only 2.7 and 2.8 are stops in row 2. Without it the cursor walks all of 2.5
    // to 2.8.
    const bool d = ch(At(2, 5)) == 'D';
    if (!right) {
        if (In(p, {At(1, 8), At(2, 8), At(3, 8)}) || (!d && (p == At(2, 6) || p == At(2, 7))))
            --p;
        else if (p == name)
            p = At(2, 8);
    } else {
        if (p == At(2, 8) && IsBlank(g(At(2, 9))) && st3 && inFB)
            p = name;
        else if (In(p, {At(1, 7), At(2, 7), At(3, 7)}) || (!d && (p == At(2, 5) || p == At(2, 6))))
            ++p;
    }
}

void BlockScreenCursor::Timer()
{
    if (!right) {
        if (p >= At(2, 4) && p <= At(2, 8)) {
            // The target is worked out in q first and taken only if a digit may stand there. With
            // a point in 2.7, the left key goes from 2.8 to 2.6; a blank, a letter or glyph 371 at
            // the target keeps the cursor where it is.
            int q = p - 1;
            if (IsPoint(g(q)))
                --q;
            if (!IsBlank(g(q)) && g(q) != 371 && !IsLetterClass(g(q)))
                p = q;
        } else if ((p == At(3, 1) || p == At(3, 2)) && !IsBlank(g(p - 1))) {
            --p;
        } else if (p == At(2, 10)) {
            // Tries 2.7, then 2.6, and falls back on 2.4, so a blank cell in a short value is
            // passed over.
            p = At(2, 7);
            if (IsBlank(g(p)))
                p = At(2, 6);
            if (IsBlank(g(p)))
                p = At(2, 4);
        } else if (p == name) {
            p = IsBlank(g(At(2, 8))) ? At(2, 7) : At(2, 8);
        }
    } else {
        if (p >= At(2, 4) && p <= At(2, 7)) {
            // The same look-ahead to the right. Where no more of the value follows, the cursor
            // goes to the name, but only while browsing on the FUN BLOCK page.
            int q = p + 1;
            if (IsPoint(g(q)))
                ++q;
            if (!IsBlank(g(q)))
                p = q;
            else if (inFB && st3)
                p = name;
        } else if (p == At(3, 0) || p == At(3, 1)) {
            ++p;
        } else if ((p == At(2, 9) || p == At(2, 10)) && IsBlank(g(p + 1)) && inFB && st3) {
            p = name;
        } else if (p == At(2, 8) && (ch(At(2, 9)) == 'S' || ch(At(2, 9)) == 'M')) {
            // An S or M in 2.9 marks the end of the value, so 2.8 leads to the name although the
            // next cell is not blank.
            p = name;
        }
    }
}

void BlockScreenCursor::Counter()
{
    const auto blankOrLetter = [&](int x) { return IsBlank(g(x)) || IsLetterClass(g(x)); };
    if (!right) {
        if (p == name) {
            if (IsConstant(g(At(2, 4))))
                snapFrom(p - 3);
            else
                p = At(2, 4);
        } else if (m == '8' && p == At(1, 7)) {
            p -= blankOrLetter(At(1, 5)) ? 4 : 2;
        } else if (m == '8' && p == At(1, 8)) {
            // In mode 8 the step from 1.8 goes over 1.7 to 1.6 if 1.5 holds neither a blank nor a
            // letter, and to 1.7 otherwise.
            p -= blankOrLetter(At(1, 5)) ? 1 : 2;
        } else if (m == '8' && p == At(1, 5) && st3) {
            p -= 2;
        } else if (In(p, {At(1, 1), At(1, 2), At(1, 6), At(1, 9), At(2, 6), At(2, 8), At(2, 9), At(2, 10),
                          At(3, 1), At(3, 2), At(3, 6), At(3, 8), At(3, 9), At(3, 10)})) {
            --p;
        } else if ((p == At(2, 7) && IsConstant(g(At(2, 5)))) || (p == At(3, 7) && IsConstant(g(At(3, 5))))) {
            // Only a constant goes on from column 7 to column 6; in a reference the left key stops
            // at column 7.
            --p;
        }
    } else {
        // The end of the value has to be tested before the general stepping of rows 2 and 3 below,
        // which would leave the cursor on 2.8.
        if (p == At(2, 8) && blankOrLetter(At(2, 9))) {
            p = name;
        } else if (p == At(2, 10)) {
            if (P.Menus().Page() != MENU_PAGE_LADDER)
                p = name;
        } else if (m == '8' && st3 && p == At(1, 2)) {
            // From 1.2 the cursor jumps to 1.5 if a digit stands there, otherwise to 1.7.
            p += IsDigit(g(At(1, 5))) ? 3 : 5;
        } else if (m == '8' && st3 && p == At(1, 6) && IsConstant(g(At(1, 5)))) {
            p += 2;
        } else if (In(p, {At(1, 0), At(1, 1), At(1, 5), At(1, 8), At(3, 0), At(3, 1)})) {
            if (!IsBlank(g(p + 1)))
                ++p;
        } else if ((r == 2 || r == 3) && col >= 5 && col <= 9) {
            // A constant is walked until a blank follows. A reference allows only the steps from
            // column 5 to 6 and from 7 to 8.
            if (IsConstant(g(At(r, 5)))) {
                if (!IsBlank(g(p + 1)))
                    ++p;
            } else if ((col == 5 && !IsBlank(g(p + 1))) || col == 7) {
                ++p;
            }
        }
    }
}

void BlockScreenCursor::Comparator()
{
    if (!right) {
        if (p == name) {
            if (st3 && m >= '1' && m <= '3')
                p = IsBlank(g(At(2, 9))) ? At(2, 8) : At(2, 9);
        } else if (r >= 1 && col >= 5 && col <= 9) {
            // A constant's stops are columns 5, 6, 8 and 9: column 7 is stepped over, so the left
            // key goes from 8 to 6. A reference has only columns 7 and 8.
            if (IsConstant(g(At(r, 5)))) {
                if (col == 8)
                    p -= 2;
                else if (col == 6 || col == 9)
                    --p;
            } else if (col == 8) {
                p = At(r, 7);
            }
        }
    } else {
        // Comes before the digit steps so that a value ending in 2.8 leads to the name. If 2.9
        // holds a digit, 2.8 fails this test and steps on to 2.9 below.
        if (inFB && (p == At(2, 8) || p == At(2, 9)) &&
            (IsBlank(g(p + 1)) || IsLetterClass(g(p + 1)))) {
            p = name;
        } else if (r >= 1 && col >= 5 && col <= 9) {
            if (IsConstant(g(At(r, 5)))) {
                if (col == 5 || col == 8)
                    ++p;
                else if (col == 6 || col == 7)
                    p = At(r, 8);
            } else if (col == 7) {
                p = At(r, 8);
            }
        }
    }
}

void BlockScreenCursor::Hmi()
{
    // There are just two stops, 0.4 and the name, and a move between them needs browsing on the
    // FUN BLOCK page.
    if (st3 && inFB) {
        if (!right && p == name)
            p = At(0, 4);
        else if (right && p == At(0, 4))
            p = name;
    }
}

void BlockScreenCursor::DataLink()
{
    if (!right) {
        // Column 2 is one field and columns 4 to 6 another. Crossing between them needs the browse
        // state; steps inside the second do not.
        if (p == At(1, 4) && st3)
            p = At(1, 2);
        else if (p == At(1, 5) || p == At(1, 6))
            --p;
    } else {
        if (p == At(1, 2) && st3)
            p = At(1, 4);
        else if (p == At(1, 4) || p == At(1, 5))
            ++p;
    }
}

void BlockScreenCursor::Pwm()
{
    // Mode 1 has the larger layout, with stops in rows 1 to 3, at 0.11 and at 1.15. The other
    // modes use fewer of them, so nearly every step asks for this first.
    const bool twoRows = m == '1';
    if (!right) {
        if (twoRows && In(p, {At(1, 1), At(1, 2), At(2, 1), At(2, 2), At(3, 1), At(3, 2)})) {
            if (!IsBlank(g(p - 1)))
                --p;
        } else if ((r == 2 || r == 3) && col >= 6 && col <= 9) {
            // A letter to the left marks the start of a reference. An edit stops there, while
            // browsing jumps on to column 2 of the row.
            if (!IsLetterClass(g(p - 1)))
                --p;
            else if (st3)
                p = At(r, 2);
        } else if (twoRows && st3 && col == 5 && r >= 1) {
            p = At(r, 2);
        } else if (twoRows && st3 && p == At(1, 15)) {
            p = At(1, 2);
        } else if (p == At(0, 11)) {
            p = At(0, 4);
        } else if (p == name) {
            if (twoRows)
                snapFrom(At(2, 9));
            else
                p = At(2, 8);
        }
    } else if (twoRows) {
        if (p >= At(2, 8) && p <= At(2, 10) && IsBlank(g(p + 1))) {
            // At the end of the row 2 value the cursor goes to the name on the FUN BLOCK page and
            // to 1.15 on the ladder page.
            p = inFB ? name : At(1, 15);
        } else if (In(p, {At(1, 0), At(1, 1), At(2, 0), At(2, 1), At(3, 0), At(3, 1)}) ||
                   (r >= 2 && col >= 5 && col <= 8)) {
            if (!IsBlank(g(p + 1)))
                ++p;
        } else if (st3 && (p == At(2, 2) || p == At(3, 2))) {
            // Column 9 tells how the value is laid out: if it is filled the first stop is column
            // 5, if it is blank column 7.
            p = IsBlank(g(At(r, 9))) ? At(r, 7) : At(r, 5);
        } else if (st3 && p == At(1, 2)) {
            p = At(1, 15);
        } else if (p == At(0, 4)) {
            p = At(0, 11);
        }
    } else {
        if (p == At(2, 8) && st3 && inFB)
            p = name;
        else if (r >= 2 && col >= 5 && col <= 8 && !IsBlank(g(p + 1)))
            ++p;
    }
}

void BlockScreenCursor::Clock()
{
    // The mode digit decides the stops of row 0. In mode 3 they are columns 5, 6, 8 and 9, in the
    // other modes 5 and 8, which is why the step sizes below differ.
    const char d = ch(At(1, 2));
    if (!right) {
        if (p == At(3, 9)) {
            if (d != '4')
                p -= 3;
        } else if (p == At(2, 9)) {
            p -= 3;
        } else if (p == At(0, 8)) {
            // In mode 3 two cells back from 0.8 is 0.6; in the other modes three cells back is
            // 0.5.
            p -= d == '3' ? 2 : 3;
        } else if ((p == At(0, 6) || p == At(0, 9)) && d == '3') {
            --p;
        } else if (p == name) {
            if (d != '0')
                p -= 2;
            // On the FUN BLOCK page this replaces the step above, and the cursor lands on 2.9 in
            // any mode.
            if (inFB)
                p = At(2, 9);
        }
    } else {
        if (p == At(2, 6) || p == At(3, 6))
            p += 3;
        else if (p == At(0, 5))
            p += d == '3' ? 1 : 3;
        else if (p == At(0, 6))
            p += d == '3' ? 2 : 3;
        else if (p == At(0, 8) && d == '3')
            ++p;
        else if (p == At(2, 9) && st3 && inFB)
            p = name;
    }
}

void BlockScreenCursor::Shift()
{
    // Row 2 has two fields, columns 0 to 2 and 4 to 6. Steps inside a field are free, and the gap
    // in column 3 is jumped only while browsing.
    if (!right) {
        if (In(p, {At(2, 1), At(2, 2), At(2, 5), At(2, 6)}))
            --p;
        else if (p == At(2, 4) && st3)
            p = At(2, 2);
        else if (p == name && inFB)
            p = At(2, 6);
    } else {
        if (In(p, {At(2, 0), At(2, 1), At(2, 4), At(2, 5)}))
            ++p;
        else if (p == At(2, 2) && st3)
            p = At(2, 4);
        else if (p == At(2, 6) && st3 && inFB)
            p = name;
    }
}

} // namespace

void CLadderPanel::SideKeyBlockScreen(bool right)
{
    // The object takes its picture of the LCD and the cursor here, one step then changes its p,
    // and the last line writes p back. A kind without a step leaves p alone, so the cursor stays.
    BlockScreenCursor k(*this, BlockScreenBase(), right);
    if (k.code == LK_DR)
        k.DataRegister(m_Program.SignedData == 1);
    else if (k.code == LK_PI)
        k.PI();
    else if (k.code == LK_AR)
        k.AR();
    else if (k.code == LK_MX)
        k.MX();
    else if (k.code == LK_AS || k.code == LK_MD)
        k.ASMD();
    else if (k.code == LK_MU)
        k.MU();
    else if (k.code == LK_T)
        k.Timer();
    else if (k.code == LK_C)
        k.Counter();
    else if (k.code == LK_G)
        k.Comparator();
    else if (k.code == LK_H)
        k.Hmi();
    else if (k.code == LK_L)
        k.DataLink();
    else if (k.code == LK_P)
        k.Pwm();
    else if (k.code == LK_R)
        k.Clock();
    else if (k.code == LK_SHIFT)
        k.Shift();
    // B is added back to get an LCD cell, and the clamp keeps the result on the LCD whatever the
    // step worked out.
    m_display.SetCursorCell(std::clamp(k.B + k.p, 0, LCD_CELLS - 1));
}

// Does for the parameter lists what BlockScreenCursor does for the pictures, with plain cell
// numbers: 13 is the name's cell, and 21, 37 and 53 are column 5 of rows 1 to 3. Each kind moves
// p, and the end of the method writes it back; turning the page is the exception and returns
// early.
void CLadderPanel::SideKeyParameterPage(bool right)
{
    const bool st3 = m_menus.State() == MENU_STATE_BLOCK_SCREEN;
    // The left key on a parameter list counts its cells from row LcdTopRow.
    const int base = (!right && st3) ? 16 * std::clamp(m_display.TopRow(), 0, LCD_CELLS / 16 - 4) : 0;
    // The same guard as in BlockScreenCursor: cells off the LCD read as blank, so neighbours can
    // be tested at the edges.
    auto g = [&](int x) { return base + x >= 0 && base + x < LCD_CELLS ? m_display.Cell(base + x) : LCD_GLYPH_BLANK; };
    auto ch = [&](int x) { return GlyphToChar(g(x)); };
    int p = m_display.CursorCell() - base;
    // The element is identified by the heading on the LCD: a letter in cell 13, with cell 12
    // before it for two-letter names, and a number of two hex digits, so 1F gives 16 x 1 + 15 =
    // 31.
    const char first = ch(12), kind = ch(13);
    const int n = 16 * HexDigitValueOr0(ch(14)) + HexDigitValueOr0(ch(15));
    const char page = ch(63);
    // The point counts as a valid target so that a step can land on it; skip() then carries the
    // cursor over. With digits in 21 and 23 and a point in 22, the right key goes from 21 to 23. A
    // step without the skip would leave the cursor on the point.
    auto digitOrPoint = [&](int x) { return IsDigit(g(x)) || IsPoint(g(x)); };
    auto stepLeft = [&] {
        if (digitOrPoint(p - 1))
            --p;
    };
    auto stepRight = [&] {
        if (digitOrPoint(p + 1))
            ++p;
    };
    auto skip = [&] {
        if (IsPoint(g(p)))
            p += right ? 1 : -1;
    };
    auto snap = [&] {
        // As in snapFrom, p must be read back after the snap, or the final SetCursorCell would
        // undo it.
        m_display.SetCursorCell(base + p);
        SnapCursorToEditableCell();
        p = m_display.CursorCell() - base;
    };

    if (st3 && m_keys.Hold() && m_element.HasPages()) {
        // The other page of the list.
        BuildFunctionBlockEditScreen(first, kind, n);
        // The list is rebuilt and p belongs to the page before, so the method returns without
        // writing it back. A window is 64 cells, and a cursor already on the name's cell 13 of one
        // is not snapped.
        if (right && m_display.CursorCell() % 64 != 13)
            SnapCursorToEditableCell();
        return;
    }
    if (kind == 'C' || kind == 'G') {
        if (p != 13) {
            right ? stepRight() : stepLeft();
            skip();
        }
    } else if ((first == 'A' && kind == 'S') || (first == 'M' && kind == 'D')) {
        if (p != 13) {
            // The step from column 5 to column 4 is made whatever glyph stands there; stepLeft()
            // would enter it only for a digit or a point.
            if (!right && In(p, {21, 37, 53}))
                --p;
            else
                right ? stepRight() : stepLeft();
        }
    } else if (first == 'P' && kind == 'I') {
        if (right) {
            if (p != 13 && p != 31) {
                stepRight();
                skip();
            }
        } else if (p != 13) {
            if (page == '1' && (p == 21 || p == 37))
                --p;
            else if (st3 && p == 31 && page == '1')
                p = 25;
            else
                stepLeft();
            skip();
            snap();
        }
    } else if (first == 'A' && kind == 'R') {
        if (right) {
            // The right key counts from cell 0, so the window's top row has to be added by hand:
            // top row 0 gives cell 13, top row 4 gives 77.
            if (st3 && page == '2' && (p == 8 || p == 9) && IsBlank(g(p + 1)))
                p = 13 + 16 * std::clamp(m_display.TopRow(), 0, LCD_CELLS / 16 - 4);
            else if (p != 13 && p != 31)
                stepRight();
            skip();
        } else {
            if (page == '1' && In(p, {21, 37, 53}))
                --p;
            else if (page == '2' && st3 && p == 13)
                p = 9;
            else if (page == '2' && p == 53)
                --p;
            else if (st3 && page != '1' && page != '2' && p == 15)
                p = 13;
            else if (st3 && page != '1' && page != '2' && p == 31)
                p = 25;
            else
                stepLeft();
            skip();
            // The name's cell is left out of the snap, so a cursor that has arrived on it stays
            // there.
            if (p % 64 != 13)
                snap();
        }
    } else if (first == 'M' && kind == 'X') {
        if (right) {
            if (p != 13 && p != 31) {
                stepRight();
                skip();
            }
        } else if (p != 13) {
            if (st3 && p == 31 && page == '1')
                p = 25;
            else if (In(p, st3 ? std::initializer_list<int>{21, 37} : std::initializer_list<int>{17, 33}))
                --p;
            else
                stepLeft();
            skip();
        }
    } else if (first == 'M' && kind == 'U') {
        if (right) {
            // The lists hold the cells a step may start from. Editing allows the right key only
            // the step from 20 to 21.
            if (In(p, st3 ? std::initializer_list<int>{20, 36, 37, 38, 54} : std::initializer_list<int>{20}))
                ++p;
        } else if (st3) {
            if (p != 13 && (In(p, {21, 39, 40, 55}) || (p == 38 && ch(37) != 'R')))
                --p;
        } else if (In(p, {21, 37, 39, 55}) || (p == 38 && ch(36) != 'R')) {
            --p;
        }
    } else if (kind == 'R') {
        const BYTE* rec = ElementRecord(m_Program.Params, PT_R, n);
        // The mode comes from the stored record, not from the LCD: it is the upper half of the
        // byte, so 0x32 gives mode 3.
        const int mode = rec[REC_MODE] >> 4;
        if (!right) {
            // The stops lie three cells apart: 37, 40 and 43 in row 2 and 53, 56 and 59 in row 3.
            // Mode 3 adds 36 and 52 in front of them, and mode 4 uses 51, 54, 57 and 60 instead.
            // The right key has the same stops in the other direction.
            if ((mode == 1 || mode == 2 || mode == 3) && In(p, {40, 43, 56, 59}))
                p -= 3;
            else if (mode == 3 && (p == 37 || p == 53))
                --p;
            else if (mode == 4 && In(p, {54, 57, 60}))
                p -= 3;
        } else {
            if ((mode == 1 || mode == 2 || mode == 3) && In(p, {37, 40, 53, 56}))
                p += 3;
            else if (mode == 3 && (p == 36 || p == 52))
                ++p;
            else if (mode == 4 && In(p, {51, 54, 57}))
                p += 3;
        }
    } else if (kind == 'T') {
        // Accepts the glyph codes 293 to 304, both ends included, as part of the value; the left
        // key and the right key while editing test the next cell with it.
        auto value = [&](int x) { return g(x) >= 293 && g(x) <= 304; };
        if (!right) {
            if ((p >= 37 && p <= 40) || (p >= 52 && p <= 56)) {
                if (value(p - 1))
                    --p;
                skip();
                if (!st3)
                    snap();
            }
        } else if ((p >= 36 && p <= 39) || (p >= 51 && p <= 55)) {
            if (st3)
                stepRight();
            else if (value(p + 1))
                ++p;
            skip();
        } else if (st3 && p == 40 && IsDigit(g(41))) {
            ++p;
            if (IsBlank(g(42)))
                ++p;
        }
    }
    // p counts from base, which is not 0 when the left key browses a scrolled list, so base is
    // added again before the clamp.
    m_display.SetCursorCell(std::clamp(base + p, 0, LCD_CELLS - 1));
}
