// The keypad notation: one block of the program on the LCD as the relay's own
// program editor shows it. An output-type item is a small box with its name
// and its input's source on the left; a logic or function block is a box with
// its sources on the left, its name top right, the name of the block it feeds
// beside its output, a symbol inside and the Par marker when it has
// parameters.
#include "fbd/panel/frontpanel.h"
#include "fbd/panel/panelcodes.h"

#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"
#include "platform/core/hexdigit.h"

namespace {

// Both are glyph codes passed to SetCell as they stand; letters go through Ch or CharToGlyph
// first.
enum { BAR = 371, DASH = 292 };

// One screen form of a logic or function block. mode -1: every mode. The
// pin shown in each row (0: none), the placement rule of the source texts,
// column 4 of rows 0-3, the symbol cells (columns 6-9 of rows 0-3; 0 stays
// blank) and whether the Par marker stands in row 3.
struct KeypadForm {
    int type;
    // Compared with the block's GetMode. The counter has rows for modes 6, 7 and 8 and a -1 row
    // that serves the rest.
    int mode;
    // The screen builder tests an entry only for non-zero. The pin number itself comes from
    // GetKeypadInputSource, worked out from type and row, so a changed layout has to be changed in
    // both places.
    int pins[4];
    // PlaceSource knows 'A' and 'L'; whatever else stands here is placed by its default branch,
    // which is rule R.
    char rule;
    int side[4];
    int symbol[4][4];
    bool par;
};

// The first fitting row wins, so a type's -1 row must stand after its rows for single modes. A
// counter in mode 3 fails the rows for 6, 7 and 8 and takes the -1 row; were that row first, the
// other three would not be reached.
const KeypadForm kForms[] = {
    {BT_PULSE, -1, {0, 1, 0, 0}, 'L', {477, 407, BAR, 472},
     {{Ch('P'), 0, 0, 0}, {265, 342, 265, 342}, {266, 486, 267, 342}, {}}, false},
    {BT_DIF, -1, {0, 1, 0, 0}, 'L', {477, 407, BAR, 472}, {{}, {}, {0, Ch('D'), 0, 0}, {}}, false},
    {BT_DDIF, -1, {0, 1, 0, 0}, 'L', {477, 407, BAR, 472}, {{}, {}, {0, Ch('d'), 0, 0}, {}}, false},
    {BT_NOT, -1, {0, 1, 0, 0}, 'L', {477, 407, BAR, 472}, {{}, {Ch('N'), Ch('O'), Ch('T'), 0}, {}, {}}, false},
    {BT_RS, -1, {0, 1, 2, 0}, 'A', {477, 407, 407, 472}, {{}, {0, 0, Ch('S'), 0}, {0, 0, Ch('R'), 0}, {}}, false},
    {BT_XOR, -1, {0, 1, 2, 0}, 'A', {477, 407, 407, 472}, {{}, {0, Ch('X'), Ch('O'), Ch('R')}, {}, {}}, false},
    {BT_AND, -1, {0, 1, 2, 3}, 'A', {477, 407, 407, 372}, {{}, {0, Ch('A'), Ch('N'), Ch('D')}, {}, {}}, false},
    {BT_ANDEDGE, -1, {0, 1, 2, 3}, 'A', {477, 407, 407, 372},
     {{}, {0, Ch('A'), Ch('N'), Ch('D')}, {0, 0, 496, 265}, {}}, false},
    {BT_NAND, -1, {0, 1, 2, 3}, 'A', {477, 407, 407, 372}, {{}, {Ch('N'), Ch('A'), Ch('N'), Ch('D')}, {}, {}}, false},
    {BT_NANDEDGE, -1, {0, 1, 2, 3}, 'A', {477, 407, 407, 372},
     {{}, {Ch('N'), Ch('A'), Ch('N'), Ch('D')}, {0, 0, 497, 265}, {}}, false},
    {BT_OR, -1, {0, 1, 2, 3}, 'A', {477, 407, 407, 372}, {{}, {0, 0, Ch('O'), Ch('R')}, {}, {}}, false},
    {BT_NOR, -1, {0, 1, 2, 3}, 'A', {477, 407, 407, 372}, {{}, {0, Ch('N'), Ch('O'), Ch('R')}, {}, {}}, false},
    {BT_TIMER, 0, {0, 1, 0, 0}, 'R', {477, 407, BAR, 372}, {{}, {266, 512, 486, 408}, {342, 268, 805, 408}, {}}, true},
    {BT_TIMER, 1, {0, 1, 2, 0}, 'R', {477, 407, 407, 372},
     {{}, {265, 266, 486, 408}, {342, 342, 342, 266}, {342, 342, 266, 408}}, true},
    {BT_TIMER, 2, {0, 1, 2, 0}, 'R', {477, 407, 407, 372},
     {{}, {266, 486, 267, 342}, {342, 342, 342, 342}, {266, 486, 269, 408}}, true},
    {BT_TIMER, 3, {0, 1, 2, 0}, 'R', {477, 407, 407, 372},
     {{}, {266, 486, 267, 342}, {342, 342, 342, 342}, {342, 342, 270, 408}}, true},
    {BT_TIMER, 4, {0, 1, 0, 0}, 'R', {477, 407, BAR, 372}, {{}, {266, 486, 486, 408}, {266, 267, 266, 408}, {}}, true},
    {BT_TIMER, 5, {0, 1, 2, 0}, 'R', {477, 407, 407, 372},
     {{}, {266, 486, 486, 408}, {342, 342, 342, 408}, {266, 267, 266, 408}}, true},
    {BT_TIMER, 6, {0, 1, 0, 0}, 'R', {477, 407, BAR, 372},
     {{}, {266, 486, 486, 408}, {266, 408, 266, 408}, {Ch('1'), Ch('2'), 0, 0}}, true},
    {BT_TIMER, 7, {0, 1, 0, 0}, 'R', {477, 407, BAR, 472},
     {{}, {266, 512, 486, 408}, {266, 512, 486, 408}, {Ch('T'), 0, 0, 0}}, false},
    {BT_COUNTER, 6, {1, 2, 3, 0}, 'R', {373, 407, 407, 372},
     {{342, 408, 408, 408}, {342, 342, 805, 408}, {342, 342, 342, 408}, {Ch('1'), 294, Ch('H'), Ch('Z')}}, true},
    {BT_COUNTER, 7, {1, 2, 0, 0}, 'R', {373, 407, BAR, 372},
     {{342, 408, 408, 408}, {342, 342, 805, 408}, {342, 342, 342, 408}, {Ch('2'), 294, Ch('H'), Ch('Z')}}, true},
    {BT_COUNTER, 8, {1, 0, 0, 0}, 'R', {373, BAR, BAR, 472},
     {{}, {266, 512, 486, 408}, {266, 512, 486, 408}, {Ch('C'), 0, 0, 0}}, false},
    // Modes 0-5 and 9; row 3 by mode below.
    {BT_COUNTER, -1, {1, 2, 3, 0}, 'R', {373, 407, 407, 372},
     {{342, 408, 408, 408}, {342, 342, 805, 408}, {342, 342, 342, 408}, {}}, true},
    {BT_RTC, 0, {0, 1, 0, 0}, 'R', {477, 407, BAR, 372},
     {{}, {0, 510, 0, 0}, {266, 408, 266, 408}, {0, Ch('D'), Ch('D'), 0}}, true},
    {BT_RTC, 1, {0, 1, 0, 0}, 'R', {477, 407, BAR, 372},
     {{}, {0, 510, 0, 0}, {266, 486, 486, 408}, {0, Ch('W'), Ch('W'), 0}}, true},
    {BT_RTC, 2, {0, 1, 0, 0}, 'R', {477, 407, BAR, 372},
     {{}, {0, 510, 0, 0}, {266, 486, 486, 408}, {0, Ch('M'), Ch('D'), 0}}, true},
    {BT_RTC, 3, {0, 1, 0, 0}, 'R', {477, 407, BAR, 372},
     {{}, {0, 510, 0, 0}, {966, 965, 966, 966}, {0, Ch('3'), Ch('0'), Ch('S')}}, true},
    {BT_RTC, 4, {0, 1, 0, 0}, 'R', {477, 407, BAR, 472},
     {{}, {266, 512, 486, 408}, {266, 512, 486, 408}, {0, Ch('R'), 0, 0}}, false},
    {BT_COMPARE, 0, {1, 0, 0, 0}, 'R', {373, BAR, BAR, 372},
     {{}, {Ch('A'), Ch('y'), DASH, Ch('R')}, {494, Ch('A'), Ch('x'), 494}, {Ch('A'), Ch('y'), 290, Ch('R')}}, true},
    {BT_COMPARE, 1, {1, 0, 0, 0}, 'R', {373, BAR, BAR, 372},
     {{}, {Ch('A'), Ch('x'), 0, 0}, {0, 494, Ch('A'), Ch('y')}, {}}, true},
    {BT_COMPARE, 2, {1, 0, 0, 0}, 'R', {373, BAR, BAR, 372},
     {{}, {Ch('A'), Ch('x'), 0, 0}, {0, 495, Ch('A'), Ch('y')}, {}}, true},
    {BT_COMPARE, 3, {1, 0, 0, 0}, 'R', {373, BAR, BAR, 372},
     {{}, {Ch('R'), Ch('e'), Ch('f'), 0}, {0, 495, Ch('A'), Ch('x')}, {}}, true},
    {BT_COMPARE, 4, {1, 0, 0, 0}, 'R', {373, BAR, BAR, 372},
     {{}, {Ch('R'), Ch('e'), Ch('f'), 0}, {0, 494, Ch('A'), Ch('x')}, {}}, true},
    {BT_COMPARE, 5, {1, 0, 0, 0}, 'R', {373, BAR, BAR, 472},
     {{}, {266, 512, 486, 408}, {266, 512, 486, 408}, {0, Ch('G'), 0, 0}}, false},
    {BT_COMPARE, 6, {1, 0, 0, 0}, 'R', {373, BAR, BAR, 372},
     {{}, {Ch('R'), Ch('e'), Ch('f'), 0}, {0, 308, Ch('A'), Ch('x')}, {}}, true},
    {BT_COMPARE, 7, {1, 0, 0, 0}, 'R', {373, BAR, BAR, 372},
     {{}, {Ch('R'), Ch('e'), Ch('f'), 0}, {307, 309, Ch('A'), Ch('x')}, {}}, true},
    {BT_DR, -1, {0, 1, 0, 0}, 'R', {477, 407, BAR, 372}, {{}, {}, {0, Ch('A'), 509, 0}, {Ch('D'), Ch('R'), 0, 0}}, true},
    {BT_AS, -1, {0, 1, 0, 0}, 'R', {477, 407, BAR, 372},
     {{}, {0, 290, DASH, 0}, {0, Ch('A'), 509, 0}, {Ch('A'), Ch('S'), 0, 0}}, true},
    {BT_MD, -1, {0, 1, 0, 0}, 'R', {477, 407, BAR, 372},
     {{}, {0, 289, 264, 0}, {0, Ch('A'), 509, 0}, {Ch('M'), Ch('D'), 0, 0}}, true},
    {BT_PID, -1, {0, 1, 0, 0}, 'R', {477, 407, BAR, 372},
     {{}, {0, 263, DASH, 0}, {0, Ch('A'), 509, 0}, {Ch('P'), Ch('I'), Ch('D'), 0}}, true},
    {BT_MX, -1, {1, 2, 3, 0}, 'R', {373, 407, 407, 372},
     {{}, {0, 308, DASH, 0}, {0, Ch('A'), 509, 0}, {Ch('M'), Ch('X'), 0, 0}}, true},
    // Row 1, column 9 by the AR block's mode below.
    {BT_AR, -1, {1, 2, 3, 0}, 'R', {373, 407, 407, 372},
     {{}, {0, 930, 512, 806}, {0, Ch('A'), 509, 0}, {Ch('A'), Ch('R'), 0, 0}}, true},
    // Row 1, column 8 by the operation number below.
    {BT_MU, -1, {0, 1, 0, 0}, 'R', {477, 407, BAR, 372},
     {{}, {0, Ch('0'), 0, 0}, {0, Ch('S'), 509, 0}, {Ch('M'), Ch('U'), 0, 0}}, true},
    // Row 2 by the truth table's value below.
    {BT_BL, -1, {1, 2, 3, 4}, 'A', {373, 407, 407, 372}, {{}, {0, Ch('B'), Ch('L'), 0}, {}, {}}, false},
};

// Row 3 of the counter in modes 1-5 (columns 6-9).
const int kCounterRow3[6][4] = {
    {}, {0, 309, 0, 0}, {0, 0, Ch('P'), Ch('D')}, {0, 309, Ch('P'), Ch('D')}, {0, Ch('C'), 309, 0},
    {Ch('C'), 309, Ch('P'), Ch('D')},
};

// Returns a pointer into the constant table, so the caller has nothing to free.
const KeypadForm* FindForm(int type, int mode)
{
    for (const KeypadForm& f : kForms)
        if (f.type == type && (f.mode == mode || f.mode == -1))
            return &f;
    // A type or mode without a row gives null. BuildKeypadBlockScreen then stops after the name,
    // the fed block's name and the right side of the box.
    return nullptr;
}

} // namespace

// Finds the text for an input in two steps: type and row offset give the pin number, then the pin
// records give that pin's source. The diagram's records come first and the editor's own records
// second, because a block just made is not in the diagram yet. An empty result can mean no block,
// no input in that row or an unconnected input; the caller cannot tell these apart.
CString CFrontPanel::GetKeypadInputSource(const CItemBase* block, int rowOffset) const
{
    if (!block)
        return CString();
    const int t = block->m_nType;
    // The offset is the cell at which a row starts: 0, 16, 32 and 48 give rows 0 to 3. Another
    // value gives -1, which finds no pin except for the types that answer "1" whatever the row.
    const int row = rowOffset % 16 == 0 && rowOffset >= 0 && rowOffset <= 48 ? rowOffset / 16 : -1;
    CString number;
    switch (t) {
    // These types have a single input, so the row is not looked at and a caller may pass the
    // offset of whichever row it draws.
    case BT_OUTPUT: case BT_Y: case BT_MARKER: case BT_N: case BT_HMI: case BT_LINK: case BT_RTC:
        number = "1";
        break;
    // Inputs of these types begin in row 0, so offset 32 is pin "3".
    case BT_PWM: case BT_MX: case BT_AR: case BT_BL:
        if (row >= 0) number.Format("%d", row + 1);
        break;
    // Row 0 carries no input here, so pin numbers equal row numbers: offset 16 is pin "1" and
    // offset 48 is pin "3".
    case BT_SHIFT: case BT_PULSE: case BT_RS: case BT_DIF: case BT_DDIF: case BT_TIMER:
    case BT_AND: case BT_ANDEDGE: case BT_NAND: case BT_NANDEDGE: case BT_OR: case BT_NOR: case BT_XOR: case BT_NOT:
        if (row >= 1) number.Format("%d", row);
        break;
    // Row 3 is left out because these blocks show their Par marker there.
    case BT_COUNTER: case BT_COMPARE:
        if (row >= 0 && row <= 2) number.Format("%d", row + 1);
        break;
    // Offset 16 has no pin for these types, which is why the screen builder passes 0 when it draws
    // their input in row 1.
    case BT_DR: case BT_AS: case BT_MD: case BT_PID:
        if (row == 0) number = "1";
        if (row == 3) number = "2";
        break;
    case BT_MU:
        if (row == 1) number = "1";
        break;
    default:
        break;
    }
    if (number.IsEmpty())
        return CString();
    CString source;
    if (const CDiagramModel* d = Doc.PanelDiagram()) {
        for (const CPin& p : d->m_PinList.m_List)
            if (p.m_strOwner == block->m_strName && p.m_nDir == 0 && p.m_strPinNumber == number) {
                source = p.m_strSource;
                break;
            }
        // A source whose name starts with 1 is a split point. Its block's label is shown in place
        // of its name; if the diagram lacks the block, the bare name is returned.
        if (!source.IsEmpty() && source[0] == '1') {
            if (const CItemBase* split = d->GetBlock(source))
                return split->m_strLabel;
            return source;
        }
    }
    // Reached when the diagram has no record of the pin or has one without a source. The owner is
    // compared because the editor's list holds the pins of the block built last, which need not be
    // this one.
    if (source.IsEmpty())
        for (const CPin& p : m_keypad.Pins().m_List)
            if (p.m_strOwner == block->m_strName && p.m_nDir == 0 && p.m_strPinNumber == number) {
                source = p.m_strSource;
                break;
            }
    return source;
}

namespace {

// A source text placed by rule A, L or R around base cell b.
void PlaceSource(CPanelLcd& lcd, int b, char rule, const CString& text)
{
    // Writes at most n characters and stops earlier at the end of the text. Cells outside 0 to 63
    // are skipped, so a base cell at the edge of the display does no harm.
    auto put = [&](int cell, const CString& s, int n) {
        for (int i = 0; i < n && i < s.GetLength(); ++i)
            if (cell + i >= 0 && cell + i < 64)
                lcd.SetCell(cell + i, CFrontPanel::CharToGlyph(s[i]));
    };
    const int n = text.GetLength();
    switch (rule) {
    // With base cell 17, "I01" goes to cells 17-19, while "B001" has four characters and starts
    // one cell earlier, filling 16-19. A text longer than four is cut to three, and an empty one
    // shows Nop.
    case 'A':
        if (n == 0) put(b, "Nop", 3);
        else if (n == 3 || n > 4) put(b, text, 3);
        else put(b - 1, text, n);
        break;
    // Rule L starts one cell left of the base for every length, Nop included, and cuts a text
    // longer than four characters to two.
    case 'L':
        if (n == 0) put(b - 1, "Nop", 3);
        else if (n > 4) put(b - 1, text, 2);
        else put(b - 1, text, n);
        break;
    // Rule R keeps short texts at the base cell. Four or more characters start one cell to the
    // left and are cut to four, so "HS-I01" at base 1 gives "HS-I" in cells 0-3; the counter
    // branch of the screen builder replaces that text afterwards.
    default:
        if (n == 0) put(b, "Nop", 3);
        else if (n >= 4) put(b - 1, text, 4);
        else put(b, text, n);
        break;
    }
}

} // namespace

// Draws the whole display from the block, the pin records and the path. The path must be up to
// date before the call, because its last entry supplies the name of the fed block. The cursor is
// not touched, so the caller places it and saves the glyph under it afterwards.
void CFrontPanel::BuildKeypadBlockScreen(const CItemBase* block)
{
    // Four rows of 16 cells. Later steps write no blanks for zero symbols, so they rely on this
    // clearing; a null block leaves the display empty.
    m_lcd.Blank(0, 64);
    if (!block)
        return;
    const int t = block->m_nType;
    const CString name = block->m_strName;
    auto text = [&](int cell, const CString& s, int n) {
        for (int i = 0; i < n && i < s.GetLength(); ++i)
            m_lcd.SetCell(cell + i, CharToGlyph(s[i]));
    };

    // The type codes are ordered so that items drawn as a small box come up to BT_LINK and logic
    // and function blocks after it. The editor's keys use the same border.
    if (t <= BT_LINK) {
        static const int kTop[7] = {477, DASH, DASH, DASH, DASH, DASH, 476};
        static const int kBottom[7] = {472, DASH, DASH, DASH, DASH, DASH, 474};
        for (int c = 0; c < 7; ++c) {
            m_lcd.SetCell(4 + c, kTop[c]);
            m_lcd.SetCell(48 + 4 + c, kBottom[c]);
        }
        m_lcd.SetCell(16 + 4, BAR), m_lcd.SetCell(16 + 10, BAR);
        m_lcd.SetCell(32 + 4, 407), m_lcd.SetCell(32 + 10, BAR);
        // The letter falls on cell 38 and the two digits on 39 and 40, the cells where the editor
        // steps the kind and number of an output.
        text(38, name, 3);
        if (t == BT_PWM) {
            m_lcd.SetCell(4, 373);
            // Mode 1 shows four inputs in rows 0-3, other modes one input in row 0. RowIsInput in
            // the editor uses the same split and must change with it.
            const bool four = block->GetMode() == 1;
            if (four) {
                m_lcd.SetCell(20, 407), m_lcd.SetCell(36, 407), m_lcd.SetCell(52, 372);
            } else {
                m_lcd.SetCell(20, BAR), m_lcd.SetCell(36, BAR);
            }
            for (int r = 0; r < (four ? 4 : 1); ++r)
                PlaceSource(m_lcd, 16 * r + 1, 'A', GetKeypadInputSource(block, 16 * r));
        } else if (t == BT_SHIFT) {
            m_lcd.SetCell(20, 407);
            PlaceSource(m_lcd, 17, 'A', GetKeypadInputSource(block, 16));
            PlaceSource(m_lcd, 33, 'A', GetKeypadInputSource(block, 32));
        } else {
            // Inputs, analog inputs, high-speed inputs and X have no input pin.
            const bool noInput = t == BT_INPUT || t == BT_AINPUT || t == BT_HSINPUT || t == BT_X;
            // An empty text still makes PlaceSource draw Nop, so the types without an input show
            // Nop as well.
            PlaceSource(m_lcd, 33, 'A', noInput ? CString() : GetKeypadInputSource(block, 32));
        }
        return;
    }

    text(12, name, 4);
    // The block fed is the one the editor came from, taken from the path and not searched for in
    // the diagram. "Q01" fills cells 44-46 and "B002" cells 44-47; with an empty path the place
    // stays blank.
    if (!m_keypad.Path().m_List.empty() && m_keypad.Path().m_List.back()) {
        const CString fed = m_keypad.Path().m_List.back()->m_strName;
        text(44, fed, fed.GetLength() == 4 ? 4 : 3);
    }
    m_lcd.SetCell(11, 476), m_lcd.SetCell(27, BAR), m_lcd.SetCell(43, 374), m_lcd.SetCell(59, 474);

    const KeypadForm* f = FindForm(t, block->GetMode());
    if (!f)
        return;
    for (int r = 0; r < 4; ++r) {
        m_lcd.SetCell(16 * r + 4, f->side[r]);
        for (int c = 0; c < 4; ++c)
            if (f->symbol[r][c])
                m_lcd.SetCell(16 * r + 6 + c, f->symbol[r][c]);
        // The one-input registers and controllers name their input's field
        // 0, though the screen shows it in row 1.
        const bool firstField = (t == BT_DR || t == BT_AS || t == BT_MD || t == BT_PID) && r == 1;
        if (f->pins[r])
            PlaceSource(m_lcd, 16 * r + 1, f->rule, GetKeypadInputSource(block, firstField ? 0 : 16 * r));
    }
    const int mode = block->GetMode();
    // These cells go over the blank row 3 of the shared counter form. Mode 3 writes cells 55-57
    // and leaves 54 as it was; modes 0 and 9 add nothing.
    if (t == BT_COUNTER && mode >= 1 && mode <= 5)
        for (int c = 0; c < 4; ++c)
            if (kCounterRow3[mode][c])
                m_lcd.SetCell(54 + c, kCounterRow3[mode][c]);
    if (t == BT_COUNTER && (mode == 6 || mode == 7)) {
        // The 1 kHz input: the last three characters of HS-I0n, or the
        // high-speed input still free when none is linked.
        CString src = GetKeypadInputSource(block, 0);
        // CompleteKeypadProgram makes the same choice when it fills an empty source, so the screen
        // already shows what the diagram will get.
        if (src.IsEmpty()) {
            const CDiagramModel* d = Doc.PanelDiagram();
            src = d && d->m_pOperands && d->m_pOperands->IsUsed(OK_HSI, 1) ? "I02" : "I01";
        }
        // The general loop has already placed "HS-I" or Nop in this row, so the cells are cleared
        // before the three characters go to 1-3.
        for (int c = 0; c <= 3; ++c)
            m_lcd.SetCell(c, LCD_GLYPH_BLANK);
        text(1, src.Right(3), 3);
    }
    if (t == BT_AR && mode == 2)
        m_lcd.SetCell(16 + 9, 339);
    // The mode is the operation number, shown as one hex digit; the mask keeps it within 0-15.
    if (t == BT_MU)
        m_lcd.SetCell(16 + 8, CharToGlyph(HexDigitChar(unsigned(mode) & 15)));
    // The low 16 bits of the table appear as four hex digits in cells 38-41, high byte first:
    // 0x12AB gives 12 and then AB.
    if (t == BT_BL)
        text(38, PanelHex2((static_cast<const CBL*>(block)->m_nTable >> 8) & 255) +
                     PanelHex2(static_cast<const CBL*>(block)->m_nTable & 255), 4);
    // The P falls on cell 49, where the select key looks for it before it opens the parameter
    // screen. If the marker moves, that test has to move too.
    if (f->par)
        text(49, "Par", 3);
}
