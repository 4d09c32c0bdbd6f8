// The up and down keys on a shown element picture (LADDER and FUN.BLOCK)
// and parameter list (PARAMETER): while the screen is shown they move the
// cursor from field to field, while a parameter is edited they change the
// field under the cursor (mode digits, constants within their range,
// operand letters and numbers, time bases, clock fields, shift and link
// ranges). Up and down are mirror images.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"
#include "shell/panel/lcdcalendar.h"
#include "ladder/panel/lcdcellclass.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>
#include <initializer_list>

using namespace elementcells;
using namespace lcdcell;

namespace {

// Cell number inside a screen of 16 columns: At(2, 13) is 45. It is relative to the screen's first
// cell, so the base still has to be added for a display access.
constexpr int At(int r, int c) { return 16 * r + c; }

bool InSet(int v, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), v) != set.end();
}

// p lies in row r between columns a and b.
bool InRow(int p, int r, int a, int b)
{
    return p >= At(r, a) && p <= At(r, b);
}

} // namespace

namespace {

// The cursor of a shown element picture moved by up or down from field to
// field: what the moves share, and the moves of each kind of element.
class BlockFieldMove {
public:
    // Members are initialised in the order they are declared, not in the order of this list. The
    // base and panel must stay declared ahead of m, because ch() reads through both. q starts at
    // the cursor, so a position that no rule names leaves the cursor where it is.
    BlockFieldMove(CLadderPanel& panel, int base, bool up)
        : P(panel), B(base), up(up), p(panel.Display().CursorCell() - base), r(p / 16), c(p % 16),
          code(panel.ElementScreen().ShownCode()), m(ch(At(0, 4))), page2(panel.Menus().Page() == MENU_PAGE_FUN_BLOCK),
          q(p)
    {
    }
    // An offset that falls outside the display reads as blank, so the moves can probe a target
    // before it is clamped.
    int g(int x) const
    {
        return B + x >= 0 && B + x < CLadderPanel::LCD_CELLS ? P.Display().Cell(B + x) : LCD_GLYPH_BLANK;
    }
    char ch(int x) const { return CLadderPanel::GlyphToChar(g(x)); }
    bool d(int x) const { return IsDigit(g(x)); }

    void AR();
    void PI();
    void MX();
    void ASMD();
    void MU();
    void Counter();
    void Shift();
    void Comparator();
    void Hmi();
    void DataLink();
    void Pwm();
    void Clock();
    void Timer();

    CLadderPanel& P;
    const int B;
    const bool up;
    const int p, r, c; // the cursor from B, its row and column
    const int code; // the kind (LK_*) of the element shown
    // The character at row 0, column 4, taken when the move starts. Counter, Comparator, DataLink,
    // Pwm and Timer choose their field order by it; AR and Clock read their digit from other
    // cells.
    const char m;
    // Set on the FUN.BLOCK page, where some moves also stop at row 2, column 13.
    const bool page2;
    int q;                     // where the cursor goes
    bool editableSnap = false; // and onto the nearest cell the keys change

private:
    // Along the row toward column 7 while the cell is blank (or, with
    // `letters`, of letter class).
    int snap(int x, bool letters) const
    {
        // The limit is what ends the walk on an empty stretch: from column 7 it steps left to 6,
        // from 6 right to 7 again, and so on. Without it such a row would loop forever.
        for (int i = 0; i < 16; ++i) {
            const int gl = g(x);
            if (!IsBlank(gl) && !(letters && gl >= 305))
                break;
            const int next = x % 16 < 7 ? x + 1 : x - 1;
            if (next / 16 != x / 16)
                break;
            x = next;
        }
        return x;
    }
};

// Value rows form a ring that runs across two pages. Leaving the top or bottom field redraws the
// screen and enters at the far end; other steps go one row up or down in the same column and then
// snap onto a filled cell. The short fields on the left and right have their own stops.
void BlockFieldMove::AR()
{
        // Both characters are taken before a refresh can redraw the cells, so the choices below
        // rest on the screen the key was pressed on.
        const char page = ch(At(3, 15)), mode = ch(At(0, 2));
        if (up) {
            // The top value field is row 1 on page 1, and on page 2 row 0 in mode 1 but row 1 in
            // mode 2. So on page 2 in mode 1, up from row 1 first goes to row 0, and the next up
            // redraws.
            if ((page == '1' && InRow(p, 1, 4, 9)) ||
                (page == '2' && ((mode == '1' && InRow(p, 0, 4, 9)) || (mode == '2' && InRow(p, 1, 4, 9))))) {
                P.RefreshFunctionBlockScreen(LK_AR);
                q = At(3, 5);
            } else if (InRow(p, 1, 4, 9) && (page == '1' || mode == '2')) {
                q = snap(p + 32, true);
            } else if (InRow(p, 1, 4, 9) || InRow(p, 2, 4, 9) || InRow(p, 3, 4, 10)) {
                q = snap(p - 16, true);
            } else if (InRow(p, 0, 4, 9)) {
                q = snap(p + 48, true);
            } else if (InRow(p, 1, 0, 2)) {
                q = At(0, 2);
            } else if (InRow(p, 2, 0, 2) || p == At(2, 13)) {
                q = p - 16;
            } else if (p == At(0, 2)) {
                q = snap(At(2, 2), false);
            }
        } else if (InRow(p, 3, 4, 9) && (mode == '2' || page == '1' || page == '2')) {
            // The target is chosen before the redraw: leaving page 1 in mode 1 enters at row 0,
            // the other cases at row 1.
            const bool toFirstRow = mode == '1' && page == '1';
            P.RefreshFunctionBlockScreen(LK_AR);
            q = toFirstRow ? At(0, 5) : At(1, 5);
        } else if (r <= 2 && c >= 4 && c <= 9) {
            q = snap(p + 16, true);
            // The same column one row down may hold the decimal point, which is no digit to edit,
            // so the cursor goes one cell further.
            if (mode == '2' && IsPoint(g(q)))
                ++q;
        } else if (p == At(0, 2)) {
            q = At(1, 2);
        } else if (InRow(p, 1, 12, 14)) {
            q = At(2, 13);
        } else if (InRow(p, 1, 0, 2)) {
            q = p + 16;
        } else if (InRow(p, 2, 0, 2)) {
            // Mode 2 closes the left-hand ring at the mode digit; the other modes continue into
            // the value field of row 3.
            q = mode == '2' ? At(0, 2) : snap(At(3, 4), true);
        }
}

// Values lie in rows 1 to 3 and wrap by two rows: up from cell 21 (row 1, column 5) goes to 53
// (row 3, column 5). The wrap leaves the final cell to SnapCursorToEditableCell through
// editableSnap, while the single-row steps use snap and then skip a decimal point.
void BlockFieldMove::PI()
{
        if (up) {
            if (InRow(p, 2, 4, 10) || InRow(p, 3, 4, 10)) {
                q = snap(p - 16, false);
                if (IsPoint(g(q)))
                    ++q;
            } else if (InRow(p, 1, 4, 9)) {
                q = p + 32, editableSnap = true;
            } else if (p == At(0, 2)) {
                q = snap(At(3, 4), true);
            } else if (p == At(2, 13)) {
                q = At(1, 13);
            }
        } else {
            if (InRow(p, 1, 4, 9) || InRow(p, 2, 4, 10)) {
                q = snap(p + 16, true);
                if (IsPoint(g(q)))
                    ++q;
            } else if (InRow(p, 3, 4, 10)) {
                q = p - 32, editableSnap = true;
            } else if (p == At(0, 2)) {
                q = snap(At(1, 0), true);
            } else if (InRow(p, 1, 12, 14)) {
                q = At(2, 13);
            }
        }
}

// Four value rows, 0 to 3, form the ring, so up from row 0 adds 48 to reach row 3 in the same
// column. Down from row 3 instead enters row 0 at its start and snaps from there.
void BlockFieldMove::MX()
{
        if (up) {
            if (InRow(p, 1, 4, 9) || InRow(p, 2, 4, 9) || InRow(p, 3, 4, 10))
                q = snap(p - 16, true);
            else if (InRow(p, 0, 4, 9))
                q = snap(p + 48, true);
            else if (InRow(p, 1, 0, 2))
                q = p + 16;
            else if (InRow(p, 2, 0, 2))
                q = p - 16;
            else if (p == At(0, 2))
                q = snap(At(3, 4), false);
        } else {
            if (r <= 2 && c >= 4 && c <= 9)
                q = snap(p + 16, true);
            else if (InRow(p, 3, 4, 9))
                q = snap(At(0, 4), true);
            else if (p == At(0, 2))
                q = At(1, 2);
            else if (InRow(p, 1, 0, 2))
                q = p + 16;
            else if (InRow(p, 2, 0, 2))
                q = snap(At(3, 4), true);
        }
}

// Rows 1 to 3 form a ring in the cursor's own column: up from row 1 adds 32, down from row 3
// subtracts 32. The cells at column 13 of rows 1 and 2 are a separate pair, reached from each
// other.
void BlockFieldMove::ASMD()
{
        if (c >= 4 && c <= 9 && r >= 1) {
            if (up)
                q = snap(r == 1 ? p + 32 : p - 16, false);
            else
                q = snap(r == 3 ? p - 32 : p + 16, false);
        } else if (up && p == At(2, 13)) {
            q = At(1, 13);
        } else if (!up && InRow(p, 1, 12, 14)) {
            q = At(2, 13);
        }
}

// The row 2 field covers columns 5 to 8 and can show 0001 or DR01. Steps into it use column 7, a
// digit in both forms; columns 5 and 6 are listed separately because the cursor may stand there in
// the constant form.
void BlockFieldMove::MU()
{
        if (up) {
            if (p == At(0, 4))
                q = At(3, 7);
            else if (InSet(p, {At(1, 7), At(1, 8)}))
                q = At(0, 4);
            else if (InSet(p, {At(2, 5), At(2, 6)}))
                q = At(1, 7);
            else if (InSet(p, {At(2, 7), At(2, 8), At(3, 7), At(3, 8)}))
                q = p - 16;
        } else {
            if (p == At(0, 4))
                q = At(1, 7);
            else if (InSet(p, {At(1, 7), At(1, 8), At(2, 7), At(2, 8)}))
                q = p + 16;
            else if (InSet(p, {At(2, 5), At(2, 6)}))
                q = At(3, 7);
            else if (InSet(p, {At(3, 7), At(3, 8)}))
                q = At(0, 4);
        }
}

void BlockFieldMove::Counter()
{
        if (m == '8') {
            // Mode 8 goes round row 0, then rows 1, 2 and 3. A value row is entered at column 4 if
            // that shows a digit and at column 7 otherwise. Going up into row 1, a field ending in
            // w, as Low does, is entered at column 1, where ToggleParameterField also leaves the
            // cursor.
            if (up) {
                if (p == At(0, 4))
                    q = d(At(3, 4)) ? At(3, 4) : At(3, 7);
                else if (InSet(p, {At(1, 0), At(1, 1), At(1, 2), At(1, 4), At(1, 5), At(1, 7), At(1, 8)}))
                    q = At(0, 4);
                else if (InRow(p, 2, 4, 9) || p == At(2, 13))
                    q = ch(At(1, 2)) == 'w' ? At(1, 1) : At(1, 2);
                else if (InRow(p, 3, 4, 9))
                    q = d(At(2, 4)) ? At(2, 4) : At(2, 7);
            } else {
                if (p == At(0, 4))
                    q = ch(At(1, 2)) == 'o' ? At(1, 1) : At(1, 2);
                else if (InRow(p, 1, 0, 2) || InRow(p, 1, 4, 8))
                    q = d(At(2, 4)) ? At(2, 4) : At(2, 7);
                else if (InRow(p, 2, 4, 9) || p == At(2, 13))
                    q = d(At(3, 4)) ? At(3, 4) : At(3, 7);
                else if (InRow(p, 3, 4, 9))
                    q = At(0, 4);
            }
        } else if (m >= '1' && m <= '7') {
            // Modes 1 to 7 go round the mode digit, the operand in row 1, the value in row 2 and
            // the operand in row 3. Going up into row 2, a blank column 5 moves the entry to
            // column 6. Any mode outside 1 to 8 has no move.
            if (up) {
                if (p == At(0, 4))
                    q = ch(At(3, 2)) == 'o' ? At(3, 1) : At(3, 0);
                else if (InSet(p, {At(1, 0), At(1, 1)}))
                    q = At(0, 4);
                else if (InRow(p, 2, 5, 10) || p == At(2, 13))
                    q = ch(At(1, 2)) == 'o' ? At(1, 1) : At(1, 0);
                else if (InRow(p, 3, 0, 2))
                    q = IsBlank(g(At(2, 5))) ? At(2, 6) : At(2, 5);
            } else {
                if (p == At(0, 4))
                    q = ch(At(1, 2)) == 'o' ? At(1, 1) : At(1, 0);
                else if (InRow(p, 1, 0, 2))
                    q = d(At(2, 4)) ? At(2, 5) : At(2, 8);
                else if (InRow(p, 2, 4, 9) || p == At(2, 13))
                    q = ch(At(3, 2)) == 'o' ? At(3, 1) : At(3, 0);
                else if (InSet(p, {At(3, 0), At(3, 1)}))
                    q = At(0, 4);
            }
        }
}

// There are two stops, so up and down do the same and the direction is not looked at.
void BlockFieldMove::Shift()
{
        if (p == At(1, 2))
            q = At(2, 2);
        else if (InRow(p, 2, 0, 2) || InRow(p, 2, 4, 6))
            q = At(1, 2);
}

// In modes 1 to 3 the ring is the mode digit and a value in each of rows 1 to 3, entered at column
// 8. Modes 4 to 7 have values in rows 1 and 3, with the cell at row 2, column 13 between them;
// going up, that cell is a stop just on the FUN.BLOCK page.
void BlockFieldMove::Comparator()
{
        if (m >= '1' && m <= '3') {
            if (up)
                q = p == At(0, 4) ? At(3, 8) : InRow(p, 1, 5, 9) ? At(0, 4) : InRow(p, 2, 5, 9) ? At(1, 8)
                  : InRow(p, 3, 5, 9) ? At(2, 8) : p;
            else
                q = p == At(0, 4) ? At(1, 8) : InRow(p, 1, 5, 9) ? At(2, 8) : InRow(p, 2, 5, 9) ? At(3, 8)
                  : InRow(p, 3, 5, 9) ? At(0, 4) : p;
        } else if (m >= '4' && m <= '7') {
            if (up)
                q = p == At(0, 4) ? At(3, 8) : InRow(p, 1, 5, 9) ? At(0, 4) : p == At(2, 13) ? At(1, 8)
                  : InRow(p, 3, 5, 9) ? (page2 ? At(2, 13) : At(1, 8)) : p;
            else
                q = p == At(0, 4) ? At(1, 8) : InRow(p, 1, 5, 9) ? At(2, 13) : p == At(2, 13) ? At(3, 8)
                  : InRow(p, 3, 5, 9) ? At(0, 4) : p;
        }
}

void BlockFieldMove::Hmi()
{
        if (p == At(2, 10))
            q = At(0, 3);
        else if (p == At(0, 3))
            q = At(2, 10);
}

void BlockFieldMove::DataLink()
{
        // The -1 marks that this stop does not exist on the LADDER page. It must not become a
        // target, so each use below tests page2 first.
        const int name = page2 ? At(2, 13) : -1;
        // On the FUN.BLOCK page, down in mode 1 goes from the mode digit to (1, 2), then (2, 13)
        // and back. Mode 2 adds (3, 6) before the return. On the LADDER page the (2, 13) stop is
        // left out of the downward ring.
        if (m == '1') {
            if (up)
                q = InRow(p, 1, 4, 6) ? At(0, 4) : p == At(3, 6) ? At(1, 2) : p == At(0, 4) ? (page2 ? name : At(1, 2))
                  : p == At(2, 13) ? At(1, 2) : p == At(1, 2) ? At(0, 4) : p;
            else
                q = InSet(p, {At(1, 4), At(1, 6)}) ? (page2 ? name : At(0, 4)) : p == At(3, 6) ? At(0, 4)
                  : p == At(0, 4) ? At(1, 2) : p == At(1, 2) ? (page2 ? name : At(0, 4))
                  : p == At(2, 13) ? At(0, 4) : p;
        } else if (m == '2') {
            if (up)
                q = InSet(p, {At(1, 4), At(1, 6)}) ? At(0, 4) : p == At(3, 6) ? At(2, 13) : p == At(2, 13) ? At(1, 2)
                  : p == At(1, 2) ? At(0, 4) : p == At(0, 4) ? At(3, 6) : p;
            else
                q = InSet(p, {At(1, 4), At(1, 6)}) ? (page2 ? name : At(3, 6)) : p == At(3, 6) ? At(0, 4)
                  : p == At(0, 4) ? At(1, 2) : p == At(1, 2) ? (page2 ? name : At(3, 6))
                  : p == At(2, 13) ? At(3, 6) : p;
        }
}

void BlockFieldMove::Pwm()
{
        // Gives the cell after a blank one, without checking that the next is filled; it covers a
        // field whose first place is empty.
        auto orNext = [&](int x) { return IsBlank(g(x)) ? x + 1 : x; };
        // Mode 1 has operands on the left of rows 1 to 3 beside values on the right, and up leads
        // from either side back to row 0. Mode 2 is one ring: down goes (0, 4), (1, 15), row 2,
        // row 3 and back to (0, 4).
        if (m == '1') {
            if (up)
                q = InRow(p, 2, 5, 12) ? At(1, 2) : p == At(1, 15) ? At(0, 11)
                  : (InRow(p, 1, 0, 2) || p == At(1, 5)) ? At(0, 4) : p == At(0, 4) ? orNext(At(3, 0))
                  : InRow(p, 3, 0, 2) ? orNext(At(2, 0)) : InRow(p, 2, 0, 2) ? orNext(At(1, 0))
                  : InRow(p, 3, 5, 9) ? At(2, 8) : p;
            else
                q = InSet(p, {At(0, 4), At(0, 11)}) ? orNext(At(1, 0)) : InRow(p, 1, 0, 2) ? orNext(At(2, 0))
                  : InRow(p, 2, 0, 2) ? orNext(At(3, 0)) : (InRow(p, 3, 0, 2) || InRow(p, 3, 5, 9)) ? At(0, 4)
                  : InRow(p, 2, 5, 12) ? At(3, 5) : p == At(1, 15) ? orNext(At(2, 5)) : p;
        } else if (m == '2') {
            if (up)
                q = InRow(p, 2, 5, 12) ? At(1, 15) : p == At(1, 15) ? At(0, 4) : p == At(0, 4) ? At(3, 8)
                  : InRow(p, 3, 5, 9) ? At(2, 8) : p;
            else
                q = InRow(p, 2, 5, 12) ? At(3, 5) : InRow(p, 3, 5, 9) ? At(0, 4) : p == At(0, 4) ? At(1, 15)
                  : p == At(1, 15) ? orNext(At(2, 5)) : p;
        }
        // After a down move the cursor slides right past blanks and letters to a cell that can be
        // stepped, so an operand I01 at column 0 is entered at column 1. Column 15 ends the slide,
        // which keeps it in the row.
        if (!up && p != At(2, 13))
            for (int i = 0; i < 16 && (IsBlank(g(q)) || g(q) >= 305) && q % 16 < 15; ++i)
                ++q;
}

void BlockFieldMove::Clock()
{
        // The digit at row 1, column 2 selects the ring. For 1 to 3, down goes row 0, (1, 2), row
        // 2, row 3 and round again. For 4, rows 0 and 3 each have one stop, at column 9. For 0,
        // (1, 2) is paired with (2, 13) on the FUN.BLOCK page and is the sole stop elsewhere.
        const char dd = ch(At(1, 2));
        if (dd >= '1' && dd <= '3') {
            if (up)
                q = InRow(p, 0, 6, 9) ? At(3, 6) : InSet(p, {At(3, 6), At(3, 9)}) ? At(2, 6)
                  : InSet(p, {At(2, 6), At(2, 9)}) ? At(1, 2) : p == At(1, 2) ? At(0, 6) : p;
            else
                q = InRow(p, 0, 6, 9) ? At(1, 2) : InSet(p, {At(3, 6), At(3, 9)}) ? At(0, 6)
                  : InSet(p, {At(2, 6), At(2, 9)}) ? At(3, 6) : p == At(1, 2) ? At(2, 6) : p;
        } else if (dd == '4') {
            if (up)
                q = p == At(0, 9) ? At(3, 9) : p == At(3, 9) ? At(2, 6) : InSet(p, {At(2, 6), At(2, 9)}) ? At(1, 2)
                  : p == At(1, 2) ? At(0, 9) : p;
            else
                q = p == At(0, 9) ? At(1, 2) : p == At(3, 9) ? At(0, 9) : InSet(p, {At(2, 6), At(2, 9)}) ? At(3, 9)
                  : p == At(1, 2) ? At(2, 6) : p;
        } else if (dd == '0') {
            q = p == At(1, 2) ? (page2 ? At(2, 13) : At(1, 2)) : At(1, 2);
        }
}

void BlockFieldMove::Timer()
{
        // Mode 7 alternates between (1, 2) and the value in row 2. Modes 1 and 5 go round (0, 4),
        // (1, 2) and row 2; modes 2, 3, 4 and 6 add the operand in row 3. The last branch of each
        // choice takes the remaining positions, so an unexpected cursor cell still lands on a real
        // stop.
        if (m == '7')
            q = p == At(1, 2) ? (up ? At(2, 7) : At(2, 4)) : At(1, 2);
        else if (m == '1' || m == '5')
            q = up ? (p == At(0, 4) ? At(2, 4) : p == At(1, 2) ? At(0, 4) : At(1, 2))
                   : (p == At(0, 4) ? At(1, 2) : p == At(1, 2) ? At(2, 4) : At(0, 4));
        else if (InSet(m, {'2', '3', '4', '6'}))
            q = up ? (p == At(0, 4) ? At(3, 0) : p == At(1, 2) ? At(0, 4) : InRow(p, 3, 0, 2) ? At(2, 4) : At(1, 2))
                   : (p == At(0, 4) ? At(1, 2) : p == At(1, 2) ? At(2, 4) : InSet(p, {At(3, 0), At(3, 1)}) ? At(0, 4)
                                                                                                     : At(3, 0));
        else if (m == '0')
            q = up ? (p == At(0, 3) ? At(2, 13) : At(0, 4)) : (p == At(0, 4) ? At(2, 13) : At(0, 4));
        // The test is on the display cell, base included, not on the offset q; cells 13 and 77,
        // for example, are left unsnapped.
        editableSnap = (B + q) % 64 != 13;
}

} // namespace

// Sorts the key by page and state: a shown screen moves the cursor, an edit changes the value
// under it. The cursor glyph is restored before cells are read and refreshed after the move, so a
// new branch must not return in between.
void CLadderPanel::StepBlockScreenField(bool up)
{
    RestoreCursorGlyph();
    if (m_menus.Page() == MENU_PAGE_PARAMETER) {
        if (m_menus.State() == MENU_STATE_BLOCK_SCREEN)
            StepParamPageField(up);
        else
            StepParamPageValue(up);
    } else if (m_menus.State() == MENU_STATE_BLOCK_SCREEN) {
        // Built after RestoreCursorGlyph because the constructor already reads the cursor and
        // cells. The kind's method just chooses q and editableSnap; the cursor itself is set
        // below.
        BlockFieldMove k(*this, BlockScreenBase(), up);
        if (k.code == LK_DR) {
            // The data-register display has no other field.
        } else if (k.code == LK_AR) {
            k.AR();
        } else if (k.code == LK_PI) {
            k.PI();
        } else if (k.code == LK_MX) {
            k.MX();
        } else if (k.code == LK_AS || k.code == LK_MD) {
            k.ASMD();
        } else if (k.code == LK_MU) {
            k.MU();
        } else if (k.code == LK_C) {
            k.Counter();
        } else if (k.code == LK_SHIFT) {
            k.Shift();
        } else if (k.code == LK_G) {
            k.Comparator();
        } else if (k.code == LK_H) {
            k.Hmi();
        } else if (k.code == LK_L) {
            k.DataLink();
        } else if (k.code == LK_P) {
            k.Pwm();
        } else if (k.code == LK_R) {
            k.Clock();
        } else if (k.code == LK_T) {
            k.Timer();
        }
        // The cursor has to be placed before SnapCursorToEditableCell, which takes no position and
        // so can work just from the one already set. The clamp covers a target beyond either end
        // of the display.
        m_display.SetCursorCell(std::clamp(k.B + k.q, 0, LCD_CELLS - 1));
        if (k.editableSnap)
            SnapCursorToEditableCell();
    } else {
        StepBlockParameterValue(up);
    }
    RefreshCursorGlyph();
}

// The parameter list starts at cell 0, so cursor cells serve directly as offsets. A switch picks
// the next field from the element kind and its stored mode, and a common tail then moves the
// cursor onto a cell the keys can change.
void CLadderPanel::StepParamPageField(bool up)
{
    auto g = [&](int x) { return x >= 0 && x < 64 ? m_display.Cell(x) : LCD_GLYPH_BLANK; };
    auto ch = [&](int x) { return GlyphToChar(g(x)); };
    const int p = m_display.CursorCell(), r = p / 16, c = p % 16;
    const char first = ch(12), kind = ch(13);
    // The element number is shown as two hexadecimal digits: 1A gives 16 * 1 + 10 = 26.
    const int n = 16 * HexDigitValueOr0(ch(14)) + HexDigitValueOr0(ch(15));
    const ElementKind ek = ElementKindOf(first, kind);
    // The mode is the high half of the record's mode byte, so 0x72 gives 7. It comes from the
    // program's data, not from the screen as in BlockFieldMove.
    const int mode = ElementRecord(m_Program.Params, ek.Table, n)[REC_MODE] >> 4;
    // The second letter of the kind label in row 0, which serves as the top stop of the list.
    const int name = 13;
    int q = p;
    auto rebuild = [&] { BuildFunctionBlockEditScreen(first, kind, n); };
    switch (ek.Code) {
    case LK_C:
        // Mode 8 has values in rows 1 and 2 besides the label. Modes 1 to 7 have one value, in row
        // 2, so up and down both swap it with the label; mode 0 has no move.
        if (mode == 8)
            q = up ? (p == name ? At(2, 4) : r == 1 ? name : r == 2 ? At(1, 4) : p)
                   : (p == name ? At(1, 4) : r == 1 ? At(2, 4) : r == 2 ? name : p);
        else if (mode >= 1)
            q = p == name ? At(2, 4) : r == 2 ? name : p;
        break;
    case LK_AS:
    case LK_MD:
    case LK_PI:
        if (up)
            q = p == name ? At(3, 5) : r == 1 ? name : r >= 2 ? p - 16 : p;
        else if (ek.Code == LK_PI && p == At(1, 15))
            q = At(2, 5);
        else if (p != name)
            q = r == 3 ? name : r >= 1 ? p + 16 : p;
        break;
    case LK_G:
        // Modes up to 3 have values in rows 1 to 3. Above that row 2 is passed over, so row 1 adds
        // 32 to reach row 3, and both keys go round in the same direction.
        if (mode <= 3)
            q = up ? (p == name ? At(3, 4) : r == 1 ? name : r >= 2 ? p - 16 : p)
                   : (p == name ? At(1, 4) : r == 3 ? name : r >= 1 ? p + 16 : p);
        else
            q = p == name ? At(1, 4) : r == 1 ? p + 32 : r == 3 ? name : p;
        break;
    case LK_AR: {
        const char page = ch(63);
        if (up) {
            // Up leaves the page from the label on page 1, or from the row 0 value on page 2. The
            // list is rebuilt first and the cursor then enters at row 3.
            if ((page == '1' && p == name) || (page == '2' && r == 0 && p != name)) {
                rebuild();
                q = At(3, 5);
            } else if (r == 1) {
                // Page 2 in mode 1 also has a value in row 0, so there the step is one row up; in
                // the other cases the label comes next.
                q = page == '1' || mode == 2 ? name : p - 16;
            } else if (r >= 2) {
                q = p - 16;
            }
        } else if (p == At(1, 15) && page == '1') {
            q = At(2, 5);
        } else if (r == 3) {
            rebuild();
            q = name;
        } else if (r >= 1 && p != name) {
            q = p + 16;
        }
        break;
    }
    case LK_R:
        if (mode == 1 || mode == 2 || mode == 3) {
            // In mode 3 the fields of rows 2 and 3 are entered at column 4, in modes 1 and 2 at
            // column 5.
            const int top = mode == 3 ? 4 : 5;
            if (up)
                q = p == name ? At(3, top) : r == 3 ? p - 16 : r == 2 ? name : p;
            else
                q = p == name ? At(2, top) : (r == 2 && InSet(c, {4, 5, 8, 11})) ? p + 16 : name;
        } else if (mode == 4) {
            q = p == name ? At(3, 3) : name;
        }
        break;
    case LK_T:
        // Mode 7 has values in rows 2 and 3, the other modes in row 2 alone. Up from the label
        // then aims at column 0 of row 2 and relies on the walk at the end to reach the first
        // digit.
        if (mode != 0) {
            if (up)
                q = p == name ? (mode == 7 ? At(3, 4) : At(2, 0)) : InRow(p, 2, 4, 8) ? name : InRow(p, 3, 4, 8) ? At(2, 4) : p;
            else
                q = p == name ? At(2, 4) : InRow(p, 2, 4, 8) ? (mode == 7 ? p + 16 : name) : InRow(p, 3, 4, 8) ? name : p;
            // The two values of mode 7 can have their points in different columns: from 00.00 the
            // digit in column 7 lies above the point of 000.0, so the cursor moves on to column 8.
            if (!up && IsPoint(g(q)))
                ++q;
        }
        break;
    case LK_MU:
        // Steps into row 2 go to column 7, past the letters a register source shows at columns 4
        // and 5; steps up from those columns keep their column into row 1.
        if (up)
            q = p == name ? At(3, 7) : InSet(p, {At(3, 6), At(3, 7)}) ? p - 16 : InSet(p, {At(2, 6), At(2, 7)}) ? At(1, 5)
              : InSet(p, {At(2, 4), At(2, 5)}) ? p - 16 : InSet(p, {At(1, 4), At(1, 5)}) ? name : p;
        else
            q = p == name ? At(1, 5) : InSet(p, {At(1, 4), At(1, 5)}) ? At(2, 7) : InSet(p, {At(2, 6), At(2, 7)}) ? p + 16
              : InSet(p, {At(2, 4), At(2, 5)}) ? At(3, 7) : InSet(p, {At(3, 6), At(3, 7)}) ? name : p;
        break;
    case LK_MX:
        // Two values, in rows 1 and 2. Going down from (1, 15) needs its own target, since adding
        // 16 would give column 15 of row 2 and not the value.
        if (up)
            q = p == name ? At(2, 5) : r == 1 ? name : r == 2 ? p - 16 : p;
        else
            q = p == name ? At(1, 5) : p == At(1, 15) ? At(2, 5) : r == 1 ? p + 16 : name;
        break;
    default:
        // Returning here skips the tail as well, so the cursor is not pulled onto another cell.
        return; // no parameter list, no move
    }
    m_display.SetCursorCell(std::clamp(q, 0, 63));
    // The label cell holds a letter, so the walk below would drag the cursor off it; that stop is
    // therefore exempt.
    if (m_display.CursorCell() != name) {
        // Along the row toward column 8 onto a cell the keys change.
        int x = m_display.CursorCell();
        // On a row with nothing to change the walk swings between columns 7 and 8, and the limit
        // of 16 steps ends it.
        for (int i = 0; i < 16; ++i) {
            if (!IsBlank(g(x)) && g(x) < 305)
                break;
            const int next = x % 16 < 8 ? x + 1 : x - 1;
            if (next / 16 != x / 16)
                break;
            x = next;
        }
        m_display.SetCursorCell(x);
    }
}
