// OK and ESC on the relay's program display and its element pages: the
// element under the cursor written into the program (with the check for a
// function element used twice and for a timer pair beyond the last timer),
// rows inserted and deleted, a function element's record cleared, its screen
// opened from its coil, and the edits dropped again with ESC. The program
// grids change here; the view is told of every change as a mouse edit tells
// it (recount, text-screen fields, modified mark, undo step).
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace elementcells;

namespace {

// Answers OK and ESC by the menu's page and state: these choose between editing the program grids,
// resetting a record, opening a screen and going back. The program display uses one cell for one
// grid byte, so a cell number serves as an index into the text and link grids. OK reads the typed
// glyphs into the grids, while ESC builds the picture again from the stored program. Changes to
// the grids or records end in PanelProgramEdited, and the state set last tells which action the
// next key gets. Notices and the line-number overlay cover cells for a while and are taken away by
// their timers.
constexpr int kProgramRows = 300;
// As wide as an LCD row. CommitLcdElement relies on this when it uses a cell number directly as a
// grid index.
constexpr int kRowBytes = 16;

// A program row of the grids holds no element and no vertical link.
bool ProgramRowEmpty(const CLadderProgram& program, int p)
{
    // Checks the first two characters of the three contacts and, below, two of the coil. The link
    // columns 3, 7 and 11 and the function column 12 are not looked at, so a horizontal link alone
    // leaves the row empty.
    const BYTE* text = program.LadderTextGrid + kRowBytes * p;
    for (int k = 0; k < 3; ++k)
        if (text[4 * k] != ' ' || text[4 * k + 1] != ' ')
            return false;
    if (text[13] != ' ' || text[14] != ' ')
        return false;
    const BYTE* links = program.LadderLinkGrid + kRowBytes * p;
    // Link bytes of 0 and 1 count as no link; CommitLcdElement writes 3 for a vertical link.
    return std::none_of(links, links + kRowBytes, [](BYTE b) { return b > 1; });
}

void EmptyProgramRow(CLadderProgram& program, int p)
{
    BYTE* text = program.LadderTextGrid + kRowBytes * p;
    std::memset(text, ' ', kRowBytes);
    // The link columns hold 0 where no link is drawn, not a blank, so they are set again after the
    // fill.
    text[3] = text[7] = text[11] = 0;
    std::memset(program.LadderLinkGrid + kRowBytes * p, 0, kRowBytes);
}

// The displayed row (comment rows counted) of program row p.
int DisplayedRowOf(const CLadderProgram& program, int p)
{
    // Program row p is the display row with flag 0 that has p such rows before it. The count goes
    // up just for those rows, as && skips it for the others: with flags 0, 1, 0, 0 and p = 1 the
    // result is 2. If too few are found, p itself is used, held within the table.
    int seen = 0;
    for (int d = 0; d < LAD_MAX_DISPLAYED_ROWS; ++d)
        if (program.RowFlagTable[d] == 0 && seen++ == p)
            return d;
    return std::min(p, LAD_MAX_DISPLAYED_ROWS - 1);
}

int HexPair(char high, char low)
{
    // A character that is no hexadecimal digit counts as 0; '1' and 'F' give 31.
    return 16 * HexDigitValueOr0(high) + HexDigitValueOr0(low);
}

} // namespace

// ---- The prompts ----

void CLadderPanel::BuildDeleteRowPrompt()
{
    // The prompt takes the third and fourth visible rows. The clamp keeps four rows from the top
    // row inside the program.
    const int base = 16 * (std::clamp(m_display.TopRow(), 0, kProgramRows - 4) + 2);
    m_display.FillCells(base, base + 32, LCD_GLYPH_BLANK);
    // The literal is split after \x01 because the E that follows is a hexadecimal digit and would
    // be read as part of the escape. The entries are in the order of the language numbers.
    static const char* const kWords[] = {"DEL. Ln", "EFFAC. Ln", "BORR. Ln", "CANC. Ln", "L\x01" "ESC. Ln",
                                         "APAGAR Ln", "DEL. Ln", "USU\x02 Ln", "DEL. Ln", "S\x03L SATIR"};
    // Languages count from 1, and the clamp matches the ten words of the table.
    const int language = std::clamp(MenuLanguage(), 1, 10);
    // Characters of the languages' own glyphs stand as codes 1 to 3.
    static const int kOwnGlyph[4] = {0, 397, 418, 713};
    const char* word = kWords[language - 1];
    // At most nine cells are used, as the row number starts in the tenth. Codes below 4 are looked
    // up among the own glyphs, the rest are plain characters.
    for (int i = 0; word[i] && i < 9; ++i)
        m_display.PutGlyph(base + i, word[i] < 4 ? kOwnGlyph[int(word[i])] : AsciiGlyph(word[i]));
    char number[16];
    // The cursor still stands on the row to be deleted. Rows are shown from 1 with three digits:
    // cell 40 is in row index 2 and gives 003.
    std::snprintf(number, sizeof number, "%.3d", m_display.CursorCell() / 16 + 1);
    PutLcdText(base + 9, number);
    PutLcdText(base + 16, "ESC ?   OK ?");
    // Cells 4 and 11 are where the text has its question marks; glyph 310 takes their place.
    m_display.PutGlyph(base + 16 + 4, 310);
    m_display.PutGlyph(base + 16 + 11, 310);
}

void CLadderPanel::BuildClearBlockPrompt()
{
    // On the FUN.BLOCK page the screen starts at cell 0, so its third row is cell 32; over the
    // program display it moves with the top row.
    const int base =
        m_menus.Page() == MENU_PAGE_FUN_BLOCK ? 32 : 16 * (std::clamp(m_display.TopRow(), 0, kProgramRows - 4) + 2);
    // Columns 12 to 15 keep the screen's label and page digit: ESC rebuilds
    // the screen from them.
    for (int r = 0; r < 2; ++r)
        m_display.FillCells(base + 16 * r, base + 16 * r + 12, LCD_GLYPH_BLANK);
    static const char* const kWords[] = {"CLEAR BLOCK", "EFFAC.BLOC", "BORR. BLOQUE", "CANC. BLOCCO",
                                         "L\x01" "ESC.BLOCK", "LIMPAR BLOCO", "CLEAR BLOCK", "USU\x02 Blok",
                                         "CLEAR BLOCK", "BLOGU S\x03L"};
    static const int kOwnGlyph[4] = {0, 397, 418, 713};
    const char* word = kWords[std::clamp(MenuLanguage(), 1, 10) - 1];
    // The limit of 12 cells protects the label, which begins in column 12. The longest words, such
    // as "LIMPAR BLOCO", fill the space exactly.
    for (int i = 0; word[i] && i < 12; ++i)
        m_display.PutGlyph(base + i, word[i] < 4 ? kOwnGlyph[int(word[i])] : AsciiGlyph(word[i]));
    PutLcdText(base + 16, "ESC ?   OK ?");
    m_display.PutGlyph(base + 16 + 4, 310);
    m_display.PutGlyph(base + 16 + 11, 310);
}

// ---- OK ----

void CLadderPanel::ConfirmProgramPage(UINT, CPoint)
{
    // The PARAMETER page is dealt with first and completely, so the switch below serves the
    // program display and the FUN.BLOCK page.
    if (m_menus.Page() == MENU_PAGE_PARAMETER) {
        if (m_menus.State() == MENU_STATE_KIND_CHOICE) {
            m_menus.SetState(MENU_STATE_BLOCK_SCREEN);
            RefreshCursorGlyph();
        } else if (m_menus.State() == MENU_STATE_PARAM_EDIT) {
            // The cursor's cell gets its own glyph back before the field is read, or the cursor
            // mark could be taken for a character of the value. The state changes after the store.
            RestoreCursorGlyph();
            StoreLcdParameter();
            m_menus.SetState(MENU_STATE_BLOCK_SCREEN);
            RefreshCursorGlyph();
        }
        return;
    }
    switch (m_menus.State()) {
    case MENU_STATE_BROWSE: {
        if (m_menus.Page() != MENU_PAGE_LADDER)
            return;
        // OK together with the hold key inserts a row; OK alone opens the element under the
        // cursor.
        if (m_keys.Hold()) {
            InsertProgramRow();
            return;
        }
        RestoreCursorGlyph();
        const int c = m_display.CursorCell();
        if (c < 0 || c >= 16 * kProgramRows || m_display.Cell(c) == LCD_GLYPH_BLANK)
            return;
        const int column = c % 16;
        // The coil's four cells start in column 12: function, kind and two digits of the number.
        const int g = c - column + 12;
        // Column 12 belongs to the coil unless the cell after it shows glyph 771; columns 13 to 15
        // count without a further test.
        const bool onCoil = column >= 13 || (column == 12 && m_display.Cell(g + 1) != 771);
        if (!onCoil)
            return;
        // With PT on the coil, the flag makes the first ESC go on to the second timer of the pair;
        // see EscapeProgramPage.
        if (m_display.Cell(g) == AsciiGlyph('P') && m_display.Cell(g + 1) == AsciiGlyph('T'))
            m_element.SetPairTimer(1);
        const char kind = GlyphToChar(m_display.Cell(g + 1));
        const int n = HexPair(GlyphToChar(m_display.Cell(g + 2)), GlyphToChar(m_display.Cell(g + 3)));
        // These kinds have no parameter screen. strchr also finds the terminating zero, so a cell
        // without a character opens nothing either.
        if (!std::strchr("YMQN ", kind))
            OpenBlockFromProgram(GlyphToChar(m_display.Cell(g)), kind, n);
        return;
    }
    case MENU_STATE_DELETE_ROW_PROMPT:
        DeleteProgramRow();
        return;
    case MENU_STATE_CLEAR_BLOCK_PROMPT:
        ClearBlockFromLcd();
        return;
    case MENU_STATE_KIND_CHOICE:
        m_menus.SetState(MENU_STATE_BLOCK_SCREEN);
        // Cell 45 is row 2, column 13, the kind letter in the label.
        m_display.PlaceCursorOver(45);
        return;
    case MENU_STATE_PARAM_EDIT:
        RestoreCursorGlyph();
        StoreLcdParameter();
        m_menus.SetState(MENU_STATE_BLOCK_SCREEN);
        RefreshCursorGlyph();
        return;
    case MENU_STATE_ELEMENT_EDIT:
        if (m_menus.Page() == MENU_PAGE_LADDER)
            CommitLcdElement();
        return;
    default:
        return;
    }
}

// The cursor is saved before the screen is built over the program display, because ESC puts it
// back to the element from there.
void CLadderPanel::OpenBlockFromProgram(char first, char kind, int n)
{
    m_menus.SetState(MENU_STATE_BLOCK_SCREEN);
    m_display.SaveProgramCursor();
    m_element.SetAtTop(0);
    BuildFunctionBlockScreen(first, kind, n);
    RefreshCursorGlyph();
}

void CLadderPanel::InsertProgramRow()
{
    RestoreCursorGlyph();
    const int p = std::clamp(m_display.CursorCell() / 16, 0, kProgramRows - 1);
    // Two row counts are needed: p indexes the grids, which hold program rows alone, and d the
    // flag and comment tables, which count comment rows too.
    const int d = DisplayedRowOf(m_Program, p);
    // A full program (its last row in use) takes no row.
    if (ProgramRowEmpty(m_Program, kProgramRows - 1)) {
        BYTE* text = m_Program.LadderTextGrid;
        BYTE* links = m_Program.LadderLinkGrid;
        // The areas overlap, so memmove is required. Rows p to 298 move down by one; for p = 299
        // the size is zero and just the row itself is emptied.
        std::memmove(text + kRowBytes * (p + 1), text + kRowBytes * p, std::size_t(kRowBytes * (kProgramRows - 1 - p)));
        std::memmove(links + kRowBytes * (p + 1), links + kRowBytes * p, std::size_t(kRowBytes * (kProgramRows - 1 - p)));
        // After the move row p still holds a copy of what is now in row p + 1, so it must be
        // emptied.
        EmptyProgramRow(m_Program, p);
        const int last = LAD_MAX_DISPLAYED_ROWS - 1;
        // The display tables open a gap at d in the same way, and their last entry drops out.
        std::memmove(m_Program.RowFlagTable + d + 1, m_Program.RowFlagTable + d, std::size_t(last - d));
        std::memmove(m_Program.RowCommentTable[d + 1], m_Program.RowCommentTable[d],
                     sizeof m_Program.RowCommentTable[0] * std::size_t(last - d));
        // Flag 0 makes the new row a program row, which keeps the tables in step with the grids.
        // The flags are normalised once both are complete.
        m_Program.RowFlagTable[d] = 0;
        std::memset(m_Program.RowCommentTable[d], 0, sizeof m_Program.RowCommentTable[d]);
        m_Program.NormaliseRowFlags();
        m_Doc.PanelProgramEdited(true);
    }
    // The image is built again even if the full program took no row, because the cursor's glyph
    // was restored above.
    BuildLadderLcdImage();
    m_display.SetCursorGlyph(LCD_GLYPH_BLANK);
}

void CLadderPanel::DeleteProgramRow()
{
    RestoreCursorGlyph();
    const int p = std::clamp(m_display.CursorCell() / 16, 0, kProgramRows - 1);
    // Looked up before anything moves, since it counts the flags that are shifted next.
    const int d = DisplayedRowOf(m_Program, p);
    const int last = LAD_MAX_DISPLAYED_ROWS - 1;
    std::memmove(m_Program.RowFlagTable + d, m_Program.RowFlagTable + d + 1, std::size_t(last - d));
    std::memmove(m_Program.RowCommentTable[d], m_Program.RowCommentTable[d + 1],
                 sizeof m_Program.RowCommentTable[0] * std::size_t(last - d));
    // The move leaves the last entry twice; it is turned into a program row without a comment.
    m_Program.RowFlagTable[last] = 0;
    std::memset(m_Program.RowCommentTable[last], 0, sizeof m_Program.RowCommentTable[last]);
    BYTE* text = m_Program.LadderTextGrid;
    BYTE* links = m_Program.LadderLinkGrid;
    // Rows p + 1 to 299 move up by one. For p = 299 nothing moves and the row is simply emptied
    // below.
    std::memmove(text + kRowBytes * p, text + kRowBytes * (p + 1), std::size_t(kRowBytes * (kProgramRows - 1 - p)));
    std::memmove(links + kRowBytes * p, links + kRowBytes * (p + 1), std::size_t(kRowBytes * (kProgramRows - 1 - p)));
    // Without this the former last row would stand in the program twice.
    EmptyProgramRow(m_Program, kProgramRows - 1);
    m_Program.NormaliseRowFlags();
    // The view's undo keeps the deletion like any other change of the grid.
    m_Doc.PanelProgramEdited(true);
    BuildLadderLcdImage();
    m_menus.SetState(MENU_STATE_BROWSE);
    RefreshCursorGlyph();
}

void CLadderPanel::ClearBlockFromLcd()
{
    // The label comes from the saved line, not from the cells. It is needed at the end as well, to
    // build the element's screen again.
    char first = GlyphToChar(m_display.LineSaved(12)), kind = GlyphToChar(m_display.LineSaved(13));
    int n = HexPair(GlyphToChar(m_display.LineSaved(14)), GlyphToChar(m_display.LineSaved(15)));
    if (m_display.LineSaved(12) == LCD_GLYPH_BLANK && m_display.LineSaved(13) == LCD_GLYPH_BLANK &&
        m_element.ShownCode() == LK_DR)
        first = 'D', kind = 'R', n = m_element.ShownNumber(); // a data register's label columns are blank
    const ElementKind ek = ElementKindOf(first, kind);
    BYTE* rec = ek.Table == PT_COUNT ? nullptr : m_Program.Params.Record(ek.Table, n);
    // Counters, comparators, R elements and timers are reset here; for the other kinds the record
    // stays and just the screen is rebuilt.
    if (rec && (ek.Code == LK_C || ek.Code == LK_G || ek.Code == LK_R || ek.Code == LK_T)) {
        // The number with its top bit set marks the record's instance: element 5 gives 0x85.
        const BYTE instance = BYTE(n | 0x80);
        const int model = m_Doc.PanelModelCode();
        switch (ek.Code) {
        case LK_C:
            // Ten bytes are cleared and the defaults are then put on top: mode 1 in the high
            // nibble, and both inputs "Low", stored as the letters L and o.
            std::memset(rec, 0, 10);
            rec[REC_INSTANCE] = instance, rec[REC_MODE] = 0x10;
            rec[REC_C_INPUT1_LETTER] = 'L', rec[REC_C_INPUT1_NUMBER] = 'o', rec[REC_C_INPUT2_LETTER] = 'L', rec[REC_C_INPUT2_NUMBER] = 'o';
            break;
        case LK_G: {
            // For these model codes the default inputs are 5 and 6, for the rest 1 and 2.
            const bool wide = (model >= 8 && model <= 11) || (model >= 24 && model <= 27);
            std::memset(rec, 0, 10);
            rec[REC_INSTANCE] = instance, rec[REC_MODE] = 0x10;
            rec[REC_G_INPUT_NUMBER] = wide ? 5 : 1, rec[REC_G_INPUT_NUMBER + 1] = wide ? 6 : 2;
            rec[REC_G_INPUT_KIND] = rec[REC_G_INPUT_KIND + 1] = 3;
            break;
        }
        case LK_R:
            std::memset(rec, 0, 10);
            rec[REC_INSTANCE] = instance, rec[REC_MODE] = 0x10;
            // Both days become Sunday, which the record counts as 7.
            rec[REC_R_ON_DAY] = rec[REC_R_OFF_DAY] = 7;
            break;
        default: { // T
            // Must be read before the mode byte is overwritten. A timer in mode 7 belongs to a
            // pair, so it keeps that mode and its input; another timer becomes mode 1 with a "Low"
            // input.
            const bool pair = (rec[REC_MODE] >> 4) == 7;
            rec[REC_INSTANCE] = instance;
            rec[REC_MODE] = pair ? 0x71 : 0x11;
            if (!pair)
                rec[REC_T_INPUT_LETTER] = 'L', rec[REC_T_INPUT_NUMBER] = 'o';
            rec[REC_T_PRESET] = rec[REC_T_PRESET + 1] = 0;
            // Clears from the preset's third byte up to byte 9. The bytes before it are set one by
            // one, so a pair timer's input is not lost.
            std::fill(rec + REC_T_PRESET_3, rec + 10, BYTE(0));
            break;
        }
        }
        // An element whose record was not touched causes no edit report and no undo step.
        m_Doc.PanelProgramEdited(true);
    }
    m_menus.SetState(MENU_STATE_BLOCK_SCREEN);
    BuildFunctionBlockScreen(first, kind, n);
    RefreshCursorGlyph();
}

void CLadderPanel::ShowProgramNotice(const char* word, int blankAt)
{
    const int B = BlockScreenBase();
    // The four cells of the element being edited are saved, because they are not in the grid yet.
    // The timer rebuilds the display from the program and then puts them back.
    const int g = m_display.CursorCell() - m_display.CursorCell() % 4;
    m_display.SaveCellGroup(g);
    // The character at `blankAt` is the space between the two words and is drawn as the blank
    // glyph.
    for (int i = 0; word[i]; ++i)
        m_display.PutGlyph(B + i, i == blankAt ? LCD_GLYPH_BLANK : AsciiGlyph(word[i]));
    if (m_display.CursorCell() / 16 == B / 16)
        RefreshCursorGlyph();
    // Control returns at once; OnProgramDisplayTimer takes the notice away when this timer fires.
    m_Window.PanelSetTimer(LPT_PROGRAM_NOTICE, 1000);
}

// A function-element coil used twice, or a timer pair beyond the last timer:
// the notice is shown and nothing is written.
bool CLadderPanel::RefuseCoilOnLcd(int g)
{
    const char f = GlyphToChar(m_display.Cell(g)), k = GlyphToChar(m_display.Cell(g + 1));
    const int n = HexPair(GlyphToChar(m_display.Cell(g + 2)), GlyphToChar(m_display.Cell(g + 3)));
    const int row = g / 16;
    const BYTE* text = m_Program.LadderTextGrid;
    bool conflict = false;
    // A pair occupies timers n and n + 1. A pair at 05 therefore clashes with timers 05 and 06 and
    // with a pair at 04, while a single timer 05 clashes with another 05 and with a pair at 04.
    if (k == 'T') {
        const bool pair = f == 'P';
        for (int r = 0; r < kProgramRows && !conflict; ++r) {
            const BYTE* other = text + kRowBytes * r;
            // The element's own row is skipped, as it may still hold the same coil from before the
            // edit.
            if (r == row || other[13] != 'T')
                continue;
            const int m = HexPair(char(other[14]), char(other[15]));
            const bool otherPair = other[12] == 'P';
            if (pair)
                conflict = m == n || m == n + 1 || (otherPair && (m == n || m + 1 == n));
            else
                conflict = m == n || (otherPair && m + 1 == n);
        }
        // 1F is the last timer number, so a pair starting there would need a timer that does not
        // exist. This is checked after the conflicts, which have the stronger notice.
        if (!conflict && pair && n == 0x1F) {
            ShowProgramNotice("NO PTF!", 2);
            return true;
        }
    } else if (!std::strchr(" QYMN", k)) {
        for (int r = 0; r < kProgramRows && !conflict; ++r) {
            const BYTE* other = text + kRowBytes * r;
            if (r == row || other[13] != BYTE(k))
                continue;
            // Two-letter kinds ending in R are told apart by the letter in column 12, so an AR and
            // a DR with the same number do not clash.
            if (k == 'R' && (f == 'A' || f == 'D') && other[12] != BYTE(f))
                continue;
            // The number is compared as its two characters, just as it is stored in the grid.
            conflict = other[14] == BYTE(GlyphToChar(m_display.Cell(g + 2))) &&
                       other[15] == BYTE(GlyphToChar(m_display.Cell(g + 3)));
        }
    }
    if (conflict) {
        ShowProgramNotice("DOUBLE USED!", 6);
        return true;
    }
    return false;
}

void CLadderPanel::CommitLcdElement()
{
    RestoreCursorGlyph();
    const int c = m_display.CursorCell();
    if (c < 0 || c >= 16 * kProgramRows)
        return;
    BYTE* text = m_Program.LadderTextGrid;
    const int column = c % 16;
    // A contact's three cells into the grid, and the link to its right drawn
    // for a new element or removed with it.
    auto contact = [&](int e, int linkCell, bool minusCounts) {
        // `e` is the contact's first cell. The glyphs become characters at the same index in the
        // text grid.
        for (int i = 0; i < 3; ++i)
            text[e + i] = BYTE(GlyphToChar(m_display.Cell(e + i)));
        const bool blank = m_display.Cell(e) == LCD_GLYPH_BLANK;
        const int shown = m_display.Cell(linkCell);
        // Removing a contact also takes away the link to its right. A cell showing another glyph,
        // for example one with a vertical link, is left alone.
        if (blank && (shown == LCD_GLYPH_LINK || (minusCounts && shown == LCD_GLYPH_MINUS))) {
            text[linkCell] = 0;
            m_display.PutGlyph(linkCell, LCD_GLYPH_BLANK);
        } else if (!blank && shown == LCD_GLYPH_BLANK) {
            text[linkCell] = '-';
            m_display.PutGlyph(linkCell, LCD_GLYPH_LINK);
        }
    };
    // Goes to the next element, but in front of an empty coil it skips the function column and
    // lands on a cell where typing can begin.
    auto skipBlankCoil = [&](int to, int alternative) {
        m_display.SetCursorCell(to % 16 == 12 && m_display.Cell(to) == LCD_GLYPH_BLANK ? alternative : to);
    };
    // The position within the group of four says which part was edited: 0 to 2 are the contact, 3
    // is its link. From column 0 the contact starts at c itself, from columns 1 and 2 one or two
    // cells earlier.
    if (column < 12 && column % 4 == 0) {
        contact(c, c + 3, true);
        m_display.SetCursorCell(c + 4);
        m_menus.SetState(MENU_STATE_BROWSE);
    } else if (column < 12 && column % 4 == 1) {
        contact(c - 1, c + 2, false);
        skipBlankCoil(c + 3, c + 5);
        m_menus.SetState(MENU_STATE_BROWSE);
    } else if (column < 12 && column % 4 == 2) {
        contact(c - 2, c + 1, false);
        skipBlankCoil(c + 2, c + 3);
        m_menus.SetState(MENU_STATE_BROWSE);
    } else if (column < 12) {
        // A vertical link joins a row with the one above, so the first row can have none.
        if (m_display.VerticalLinkPending() && c >= 16) {
            // The link byte is one column left of the text cell. OK toggles it: an existing 3 goes
            // back to 0 with a horizontal link in the text, and otherwise 3 is stored together
            // with character 13.
            BYTE& link = m_Program.LadderLinkGrid[c - 1];
            if (link == 3) {
                link = 0;
                text[c] = '-';
            } else {
                link = 3;
                text[c] = 13;
            }
        }
        // Cleared whether or not a link was toggled, so that it cannot act on a later OK.
        m_display.SetVerticalLinkPending(0);
        m_display.SetCursorCell(c + 1);
        m_menus.SetState(MENU_STATE_BROWSE);
    } else {
        const int g = c - column + 12;
        // After a refusal the state is still the element edit and the grid is unchanged, so the
        // user can correct the coil in place.
        if (RefuseCoilOnLcd(g))
            return;
        const char f = GlyphToChar(m_display.Cell(g)), k = GlyphToChar(m_display.Cell(g + 1));
        const int n = HexPair(GlyphToChar(m_display.Cell(g + 2)), GlyphToChar(m_display.Cell(g + 3)));
        if (k == 'T') {
            BYTE* first = m_Program.Params.Record(PT_T, n);
            // The second record may be missing, which is why both are tested before they are
            // written.
            BYTE* second = m_Program.Params.Record(PT_T, n + 1);
            if (f == 'P') {
                m_element.SetPairTimer(1);
                // Records already in mode 7 keep their presets. Otherwise both timers become a
                // pair with empty presets and the input T with number n + 1.
                if (first && (first[REC_MODE] >> 4) != 7)
                    for (BYTE* rec : {first, second})
                        if (rec)
                            rec[REC_MODE] = 0x71, rec[REC_T_PRESET] = rec[REC_T_PRESET + 1] = 0, rec[REC_T_INPUT_LETTER] = 'T', rec[REC_T_INPUT_NUMBER] = BYTE(n + 1);
            } else if (column == 12 && first && (first[REC_MODE] >> 4) == 7) {
                // The coil was a pair and its function has just been changed, so both timers
                // return to mode 1 and keep their time base: 0x71 becomes 0x11.
                for (BYTE* rec : {first, second})
                    if (rec)
                        rec[REC_MODE] = BYTE(0x10 + (rec[REC_MODE] & 15));
            }
        }
        // Three function glyphs have their own byte codes in the grid. A glyph not listed here
        // leaves the stored function byte as it was.
        const int fn = m_display.Cell(g);
        if (fn == 771)
            text[g] = 0x07;
        else if (fn == 496)
            text[g] = 0xE2;
        else if (fn == 497)
            text[g] = 0xE3;
        else if (fn == AsciiGlyph('P') || fn == LCD_GLYPH_BLANK)
            text[g] = BYTE(GlyphToChar(fn));
        // Kind and number are copied after the function column; the block below then sets the
        // first letter of the two-letter kinds over whatever that column received.
        for (int i = 1; i <= 3; ++i)
            text[g + i] = BYTE(GlyphToChar(m_display.Cell(g + i)));
        // The two-letter coils keep their first letter in the function column.
        if (k == 'R' && (f == 'A' || f == 'D'))
            text[g] = BYTE(f);
        else if (k == 'X' || k == 'D')
            text[g] = 'M';
        else if (k == 'I')
            text[g] = 'P';
        else if (k == 'S' && f == 'A')
            text[g] = 'A';
        m_menus.SetState(MENU_STATE_BROWSE);
        RefreshCursorGlyph();
        // Coils with a parameter screen open it at once. The edit is reported first, and the
        // return skips the cursor step and the second report below.
        if (!std::strchr(" YMQN", k)) {
            m_Doc.PanelProgramEdited(true);
            OpenBlockFromProgram(f, k, n);
            return;
        }
    }
    // The kind cell of an empty coil is passed over, so both ways out of the last contact end on
    // the same cell.
    if (m_display.CursorCell() % 16 == 13 && m_display.Cell(m_display.CursorCell()) == LCD_GLYPH_BLANK)
        m_display.MoveCursor(1);
    RefreshCursorGlyph();
    m_Doc.PanelProgramEdited(true);
}

// ---- ESC ----

void CLadderPanel::RebuildShownBlockScreen()
{
    const int top = m_menus.Page() == MENU_PAGE_PARAMETER ? 0 : BlockScreenBase();
    if (m_menus.Page() == MENU_PAGE_PARAMETER) {
        const char first = GlyphToChar(m_display.Cell(12)), kind = GlyphToChar(m_display.Cell(13));
        const int n = HexPair(GlyphToChar(m_display.Cell(14)), GlyphToChar(m_display.Cell(15)));
        // Cell 63 is row 3, column 15, the page digit. It is switched to the other page before the
        // list is built.
        if (m_element.HasPages())
            m_display.PutGlyph(63, m_display.Cell(63) == LCD_GLYPH_DIGIT0 + 1 ? LCD_GLYPH_DIGIT0 + 2
                                                                              : LCD_GLYPH_DIGIT0 + 1);
        BuildFunctionBlockEditScreen(first, kind, n);
        return;
    }
    // Cells 44 and 45 from the top are row 2, columns 12 and 13. The kind comes from these cells,
    // but the number from the element shown.
    if (!m_element.HasPages()) {
        // The picture is built again for the element it shows (a data
        // register's label columns are blank: "DR" and its number start row 2).
        if (m_display.Cell(top + 44) == LCD_GLYPH_BLANK && m_display.Cell(top + 45) == LCD_GLYPH_BLANK)
            BuildFunctionBlockScreen('D', 'R', m_element.ShownNumber());
        else
            BuildFunctionBlockScreen(GlyphToChar(m_display.Cell(top + 44)), GlyphToChar(m_display.Cell(top + 45)),
                                     m_element.ShownNumber());
        return;
    }
    // RefreshFunctionBlockScreen turns the page digit itself.
    RefreshFunctionBlockScreen(m_element.ShownCode() == LK_AR ? LK_AR : LK_PI);
}

void CLadderPanel::EscapeProgramPage()
{
    // Kept in a variable because the page is changed further down before the cursor is placed by
    // it.
    const int page = m_menus.Page();
    const int top = page == MENU_PAGE_PARAMETER ? 0 : BlockScreenBase();
    // Outside the program display ESC does nothing while the hold key is active.
    if (page != MENU_PAGE_LADDER && m_keys.Hold())
        return;
    if (page == MENU_PAGE_LADDER) {
        switch (m_menus.State()) {
        case MENU_STATE_BROWSE:
            if (m_keys.Hold()) {
                RestoreCursorGlyph();
                m_keys.SetHold(0);
                // The line-number line of the cursor's row for a second.
                ShowJumpLineNumber();
                return;
            }
            m_menus.SetMode(LCD_MODE_MENU);
            m_menus.SetPage(MENU_PAGE_MAIN);
            m_display.SetCursorCell(0);
            m_display.SetTopRow(0);
            m_display.SetLineNumber(0);
            // The overlay's timer would otherwise fire over the main menu. Its handler normally
            // starts the blinking again, so this is done here in its place.
            if (m_display.OverlayActive()) {
                m_Window.PanelKillTimer(LPT_LINE_OVERLAY);
                m_Window.PanelSetTimer(LPT_BLINK, 400);
                m_display.SetOverlayActive(0);
            }
            BuildMainMenu();
            m_display.SetCursorGlyph(LCD_GLYPH_SELECT);
            return;
        case MENU_STATE_ELEMENT_EDIT:
            // A vertical link asked for in the dropped edit must not be drawn by the next OK; the
            // typed cells vanish when the image is built from the grids.
            m_display.SetVerticalLinkPending(0);
            BuildLadderLcdImage();
            RefreshCursorGlyph();
            m_menus.SetState(MENU_STATE_BROWSE);
            return;
        case MENU_STATE_BLOCK_SCREEN:
            // For a single timer or another element ESC returns to the program at the saved
            // cursor. For a pair the first ESC shows the second timer, and the flag is cleared so
            // that the next one returns.
            if (!m_element.PairTimer()) {
                BuildLadderLcdImage();
                m_display.SetCursorCell(m_display.ProgramCursorSaved());
                m_element.SetHasPages(0);
                RefreshCursorGlyph();
                m_menus.SetState(MENU_STATE_BROWSE);
            } else {
                m_element.SetPairTimer(0);
                // The number is read from the label before the screen is replaced: after timer 05
                // the picture of 06 is built.
                const int n = HexPair(GlyphToChar(m_display.Cell(top + 46)), GlyphToChar(m_display.Cell(top + 47)));
                RestoreCursorGlyph();
                BuildFunctionBlockScreen(' ', 'T', n + 1);
                // Cell 36 from the top is row 2, column 4, the first cell of the timer's preset.
                m_display.SetCursorCell(top + 36);
                RefreshCursorGlyph();
            }
            return;
        case MENU_STATE_PARAM_EDIT: {
            RestoreCursorGlyph();
            RebuildShownBlockScreen();
            m_menus.SetState(MENU_STATE_BLOCK_SCREEN);
            // The rebuilt value may have its point or a blank where the cursor stands; it moves
            // one cell on, as neither can be edited.
            const int g = m_display.Cell(m_display.CursorCell());
            if (g == LCD_GLYPH_BLANK || g == LCD_GLYPH_POINT)
                m_display.MoveCursor(1);
            RefreshCursorGlyph();
            return;
        }
        case MENU_STATE_DELETE_ROW_PROMPT:
            RestoreCursorGlyph();
            BuildLadderLcdImage();
            RefreshCursorGlyph();
            m_menus.SetState(MENU_STATE_BROWSE);
            return;
        case MENU_STATE_CLEAR_BLOCK_PROMPT:
            RebuildShownBlockScreen();
            RefreshCursorGlyph();
            m_menus.SetState(MENU_STATE_BLOCK_SCREEN);
            return;
        default:
            return;
        }
    }
    switch (m_menus.State()) {
    case MENU_STATE_BLOCK_SCREEN:
        BuildMainMenu();
        m_menus.SetPage(MENU_PAGE_MAIN);
        // The cursor returns to the main menu line the page was opened from: cell 16 is row 1,
        // cell 32 row 2.
        m_display.SetCursorCell(page == MENU_PAGE_FUN_BLOCK ? 16 : 32);
        m_menus.SetState(MENU_STATE_BROWSE);
        m_display.PutGlyph(m_display.CursorCell(), LCD_GLYPH_SELECT);
        m_element.SetAtTop(0);
        m_element.SetHasPages(0);
        m_Window.PanelSetTimer(LPT_POLL, 400);
        RefreshCursorGlyph();
        return;
    case MENU_STATE_CLEAR_BLOCK_PROMPT:
        RebuildShownBlockScreen();
        m_menus.SetState(MENU_STATE_BLOCK_SCREEN);
        RefreshCursorGlyph();
        return;
    case MENU_STATE_KIND_CHOICE:
        m_menus.SetState(MENU_STATE_BLOCK_SCREEN);
        // The choice of another kind has altered the screen and the element shown, so both are put
        // back, and the cursor goes to the kind letter in row 2 or row 0.
        m_display.RestoreScreen();
        m_element.RestoreShown();
        m_display.SetCursorCell(page == MENU_PAGE_FUN_BLOCK ? 45 : 13);
        RefreshCursorGlyph();
        return;
    default:
        break;
    }
    // The remaining states are edits on the FUN.BLOCK and PARAMETER pages. Building the screen
    // again from the record drops the typed characters.
    m_menus.SetState(MENU_STATE_BLOCK_SCREEN);
    RestoreCursorGlyph();
    RebuildShownBlockScreen();
    if (page == MENU_PAGE_FUN_BLOCK) {
        m_display.SetCursorCell(m_element.TakeEditCursor());

    } else if (m_display.CursorCell() % 16 != 13) {
        // The cursor leaves cells that hold no digit.
        for (int guard = 0; guard < 16; ++guard) {
            const int g = m_display.Cell(m_display.CursorCell());
            if (g != LCD_GLYPH_BLANK && g <= LCD_GLYPH_DIGIT0 + 9)
                break;
            m_display.MoveCursor(m_display.CursorCell() % 16 < 8 ? 1 : -1);
        }
    }
    RefreshCursorGlyph();
}

// ---- The notice and line-number timers ----

bool CLadderPanel::OnProgramDisplayTimer(unsigned id)
{
    // True means that the timer was one of the two handled here, even if there was nothing left to
    // draw; false leaves it to the caller.
    if (id == LPT_PROGRAM_NOTICE) {
        // Stopped first, so the notice timer fires once.
        m_Window.PanelKillTimer(LPT_PROGRAM_NOTICE);
        // The user may have left the program display while the notice was up; drawing now would
        // spoil the new page.
        if (m_menus.Mode() != LCD_MODE_MENU || m_menus.Page() != MENU_PAGE_LADDER)
            return true;
        ShowProgramOnLcd(2);
        // The order matters: the program is drawn first, then the four saved cells of the
        // unfinished element are laid over it.
        const int g = m_display.CursorCell() - m_display.CursorCell() % 4;
        if (g >= 0 && g + 4 <= LCD_CELLS)
            m_display.RestoreCellGroup(g);
        RefreshCursorGlyph();
        m_Window.PanelRedraw();
        return true;
    }
    if (id == LPT_LINE_OVERLAY) {
        m_Window.PanelKillTimer(LPT_LINE_OVERLAY);
        // The covered cells return just if the program display is still shown. The flag is cleared
        // and the blinking restarted in either case.
        if (m_display.OverlayActive() && m_menus.Mode() == LCD_MODE_MENU && m_menus.Page() == MENU_PAGE_LADDER)
            m_display.RestoreCells(LCD_CELLS);
        m_display.SetOverlayActive(0);
        RefreshCursorGlyph();
        m_display.SetBlinkPhase(0);
        m_Window.PanelSetTimer(LPT_BLINK, 400);
        m_Window.PanelRedraw();
        return true;
    }
    return false;
}

// Ends an open element edit by calling the bottom-left key's handler, so that an edit ended from
// outside takes the same path as a key press. In another mode, page or state it does nothing.
void CLadderPanel::EndProgramElementEdit()
{
    if (m_menus.Mode() == LCD_MODE_MENU && m_menus.Page() == MENU_PAGE_LADDER &&
        m_menus.State() == MENU_STATE_ELEMENT_EDIT)
        OnPanelKeyBottomLeft();
}
