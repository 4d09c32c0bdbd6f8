// The menu actions that read the LCD or the calendar, on the panel alone:
// a data-register row confirmed into its record (each row form), the day
// kept inside its month, and the menu words of the languages whose glyphs
// are not ASCII.
#include "tests/ladder-panel/ladpanel_fixture.h"

#include <vector>

namespace {

using namespace paneltest;

struct RegisterCase {
    const char* row; // the LCD row: number in columns 2-3, sign in 5, value in 6-10
    int signedRegisters;
    // Columns 2-3 read as hex: "0A" is register 10, "F0" is 240. Rows that store nothing never use
    // it for a lookup.
    int number;
    int b0, b1, b2; // the record's value bytes; -1: nothing stored
};

class DataRegisterTest : public PanelFixture, public ::testing::WithParamInterface<RegisterCase> {};

TEST_P(DataRegisterTest, RowIsStoredInItsRegister)
{
    const RegisterCase& c = GetParam();
    // The sign in column 5 counts only with signed registers: "-01234" stores first byte 0x00 with
    // 0 here, 0x10 with 1.
    program.SignedData = c.signedRegisters;
    panel.Menus().SetMode(LCD_MODE_MENU);
    panel.Menus().SetPage(MENU_PAGE_DATA_REGISTER);
    panel.Menus().SetState(MENU_STATE_ROW_EDIT);
    panel.Display().FillCells(0, 64, LCD_GLYPH_BLANK);
    panel.PutLcdText(16, c.row);
    panel.Display().SetCursorCell(16 + 9);
    // The row has to be on the display first, since this glyph is read back from its column 9
    // (cell 16 + 9).
    panel.Display().SetCursorGlyph(panel.Display().Cell(25));
    // No expected value contains 0xEE, so a byte left unwritten fails the comparison even where 0
    // is expected.
    for (int n = 1; n <= 240; ++n) {
        BYTE* r = Rec(PT_DR, n);
        r[1] = 0xEE, r[2] = 0xEE, r[3] = 0xEE;
    }
    panel.ConfirmLcdDataRegister();
    EXPECT_EQ(panel.Menus().State(), 0);
    if (c.b0 < 0) {
        for (int n = 1; n <= 240; ++n)
            EXPECT_EQ(Rec(PT_DR, n)[1], 0xEE) << "nothing stored";
        // Refused rows include numbers 0 and 241, outside the records 1 to 240, so the test ends
        // before the lookup by number.
        return;
    }
    const BYTE* r = Rec(PT_DR, c.number);
    EXPECT_EQ(r[1], c.b0);
    EXPECT_EQ(r[2], c.b1);
    EXPECT_EQ(r[3], c.b2);
}

// The first byte's high nibble gives the kind of value, such as 8 for DR or 4 for T, and the
// operand's two digits fill the second byte: T1F becomes 0x40 0x1F. A plain number packs two
// digits per byte, so 01234 ends in 0x12 0x34. The last three rows store nothing: F1 is above 240,
// 00 is below 1 and XY is not an accepted operand.
INSTANTIATE_TEST_SUITE_P(Rows, DataRegisterTest,
                         ::testing::Values(RegisterCase{"  0A  DR05 ", 0, 10, 0x80, 0x05, 0},
                                           RegisterCase{"  01  01234", 0, 1, 0x00, 0x12, 0x34},
                                           RegisterCase{"  02 -01234", 0, 2, 0x00, 0x12, 0x34},
                                           RegisterCase{"  02 -01234", 1, 2, 0x10, 0x12, 0x34},
                                           RegisterCase{"  F0   V12", 0, 240, 0x20, 0x12, 0},
                                           RegisterCase{"  03   A07", 0, 3, 0x30, 0x07, 0},
                                           RegisterCase{"  04   T1F", 0, 4, 0x40, 0x1F, 0},
                                           RegisterCase{"  05   C0A", 0, 5, 0x50, 0x0A, 0},
                                           RegisterCase{"  06  AT02", 0, 6, 0x60, 0x02, 0},
                                           RegisterCase{"  07  MX0F", 0, 7, 0xC0, 0x0F, 0},
                                           RegisterCase{"  08  AR01", 0, 8, 0xD0, 0x01, 0},
                                           RegisterCase{"  F1  01234", 0, 241, -1, 0, 0},
                                           RegisterCase{"  00  01234", 0, 0, -1, 0, 0},
                                           RegisterCase{"  09  XY01", 0, 9, -1, 0, 0}));

// The result is the given day, lowered to the month's last day if it lies beyond: June 15 stays
// 15, April 31 becomes 30. Years 24 and 0 count as leap years.
TEST_F(PanelFixture, DaysInMonthKeepsTheDayInsideItsMonth)
{
    struct Case {
        int year, month, day, expected;
    } cases[] = {{26, 1, 31, 31}, {26, 4, 31, 30}, {24, 2, 30, 29}, {26, 2, 30, 28}, {0, 2, 30, 29},
                 {26, 12, 31, 31}, {26, 6, 15, 15}, {26, 2, 29, 28}};
    for (const Case& c : cases)
        EXPECT_EQ(CLadderPanel::DaysInMonth(c.year, c.month, c.day), c.expected)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST_F(PanelFixture, MenuWordsOfTheOtherAlphabets)
{
    struct Case {
        int language, line;
        // ASCII letters sit 247 above their character code, so 'F' (70) is cell value 317.
        std::vector<int> cells; // from column 1 of the line's row
    } cases[] = {
        {7, 0, {1216, 16, 1216, 17, 1216, 18}},
        {9, 3, {680, 684, 682, 675}},
        {10, 11, {724, 713, 'F' + 247, 'R' + 247, 'E' + 247}},
        {3, 11, {'C' + 247, 'O' + 247, 'N' + 247, 'T' + 247, 'R' + 247, 'A' + 247, 'S' + 247, 'E' + 247, 392, 'A' + 247}},
    };
    for (const Case& c : cases) {
        program.LcdLanguage = c.language;
        panel.BuildMainMenu();
        for (std::size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ(panel.Display().Cell(16 * c.line + 1 + int(i)), c.cells[i]) << c.language << " cell " << i;
    }
    // The running menu: nine lines, STOP on line 3 in the second alphabet.
    program.LcdLanguage = 9;
    panel.Menus().SetRunState(1);
    panel.BuildMainMenu();
    // The stopped menu has 680 in this cell, so 682 tells STOP from RUN.
    EXPECT_EQ(panel.Display().Cell(49), 682);
    EXPECT_EQ(panel.Display().Cell(52), 680);
    // Row 9 is the first below the nine lines; the longer menu built last in the loop must be
    // wiped from it.
    EXPECT_EQ(panel.Display().Cell(16 * 9 + 1), LCD_GLYPH_BLANK);
}

} // namespace
