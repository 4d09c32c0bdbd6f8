// The up and down keys on a shown element picture and parameter list: the
// field moves while the picture is shown and the value steps while a
// parameter is edited, per kind.
#include "tests/ladder-panel/ladpanel_fixture.h"

#include <string>

using namespace paneltest;

namespace blockfieldtest {

// Turns count glyphs from cell first into text, so a test can compare a stretch of the LCD with a
// string. Nothing checks the range: first + count has to stay within the cells passed in.
std::string Cells(const int* cells, int first, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += CLadderPanel::GlyphToChar(cells[first + i]);
    return s;
}

// Calls the panel's key handlers directly on a picture built from the fixture's program. Cells are
// numbered 16 to a row, so 16 + 5 is row 1, column 5, and 52 is row 3, column 4.
class BlockFieldKeysTest : public PanelFixture {
protected:
    // The FUN.BLOCK picture of an element in state `state`.
    void Picture(char first, char kind, int n, int state)
    {
        panel.Menus().SetMode(LCD_MODE_MENU);
        panel.Menus().SetPage(MENU_PAGE_FUN_BLOCK);
        panel.ElementScreen().SetAtTop(1);
        panel.BuildFunctionBlockScreen(first, kind, n);
        // The state goes in after the build, so the key handlers find the one the test asked for
        // whatever the build left there.
        panel.Menus().SetState(state);
    }
    // The display holds the glyph under the cursor apart from the cell itself, and this sets both
    // alike. Call it after writing the cell, or the cursor glyph would still be the old one.
    void Cursor(int cell)
    {
        panel.Display().SetCursorCell(cell);
        panel.Display().SetCursorGlyph(panel.Display().Cell(cell));
    }
    void Up() { panel.OnPanelKeyUp(0, CPoint(0, 0)); }
    void Down() { panel.OnPanelKeyDown(0, CPoint(0, 0)); }
};

TEST_F(BlockFieldKeysTest, CounterModeEightMovesByWhatTheRowsHold)
{
    // The high half of byte 1 is the counter's mode, here 8.
    program.Params.Record(PT_C, 1)[1] = 0x80;
    // In state 3 the picture is only shown, so up and down move the cursor from field to field;
    // state 4 would step the value under it.
    Picture(' ', 'C', 1, 3);
    panel.Display().PutGlyph(52, LCD_GLYPH_DIGIT0);
    Cursor(4);
    Up();
    EXPECT_EQ(panel.Display().CursorCell(), 52) << "3.4 holds a digit";
    panel.Display().PutGlyph(52, CLadderPanel::AsciiGlyph('A'));
    Cursor(4);
    Up();
    EXPECT_EQ(panel.Display().CursorCell(), 55) << "3.4 holds a letter";
    // Down from the mode digit goes to row 1. What cell 18 holds decides the column: with a letter
    // there the cursor stops at 17, with a digit at 18 itself.
    panel.Display().PutGlyph(18, CLadderPanel::AsciiGlyph('o'));
    Cursor(4);
    Down();
    EXPECT_EQ(panel.Display().CursorCell(), 17);
    panel.Display().PutGlyph(18, LCD_GLYPH_DIGIT0 + 1);
    Cursor(4);
    Down();
    EXPECT_EQ(panel.Display().CursorCell(), 18);
}

// A digit steps only to values that keep the whole number within 32767, and otherwise wraps. Up on
// the first digit of 22768 would give 32768, so it goes to 02768; up on the second digit of 31999
// would give 32999, so it goes to 30999.
TEST_F(BlockFieldKeysTest, ArithmeticConstantStaysAtMost32767)
{
    Picture('A', 'S', 1, 4);
    struct Case {
        const char* before;
        int column;
        bool up;
        const char* after;
    } cases[] = {
        {"32767", 5, true, "02767"},
        {"22768", 5, true, "02768"},
        {"02768", 5, false, "22768"},
        {"02767", 5, false, "32767"},
        {"31999", 6, true, "30999"},
        {"30767", 6, true, "31767"},
        {"31767", 6, true, "32767"},
        {"32767", 6, true, "30767"},
        {"32760", 9, true, "32761"},
        {"32767", 9, true, "32760"},
    };
    for (const Case& c : cases) {
        // The five digits are written afresh for each case, so no result carries over into the
        // next one.
        panel.PutLcdText(16 + 5, c.before);
        Cursor(16 + c.column);
        c.up ? Up() : Down();
        EXPECT_EQ(Cells(panel.Display().Cells(), 16 + 5, 5), c.after) << c.before << " column " << c.column;
    }
    // The sign cell turns over.
    Cursor(16 + 4);
    // The sign has two states: the first press puts glyph 523 in the blank cell, the second makes
    // it blank again.
    Up();
    EXPECT_EQ(panel.Display().Cell(16 + 4), 523);
    Up();
    EXPECT_EQ(panel.Display().Cell(16 + 4), LCD_GLYPH_BLANK);
}

TEST_F(BlockFieldKeysTest, TimerTimeBaseRewritesThePreset)
{
    BYTE* t = program.Params.Record(PT_T, 1);
    // The low half of byte 1 is the time base, and bytes 2 and 3 hold the preset as decimal
    // digits, two to a byte: 0x12 and 0x34 show as 12.34 with base 1.
    t[1] = 0x11, t[2] = 0x12, t[3] = 0x34;
    Picture(' ', 'T', 1, 4);
    Cursor(18);
    // Stepping the base keeps the digits 1234 and changes only the point and the unit. The fourth
    // press comes back to the 12.34 Sec the picture began with.
    const char* expected[][2] = {{"123.4", "Sec"}, {"1234 ", "Sec"}, {"1234 ", "Min"}, {"12.34", "Sec"}};
    for (const auto& e : expected) {
        Up();
        EXPECT_EQ(Cells(panel.Display().Cells(), 36, 5), e[0]);
        EXPECT_EQ(Cells(panel.Display().Cells(), 41, 3), e[1]);
    }
    // A digit of the preset steps, the point stays.
    Cursor(37);
    Up();
    EXPECT_EQ(Cells(panel.Display().Cells(), 36, 5), "13.34");
    // Two presses, since the digit stands at 3 after the up: 3 to 2 to 1.
    Down();
    Down();
    EXPECT_EQ(Cells(panel.Display().Cells(), 36, 5), "11.34");
    // The keys change the display alone, so the record still has its 0x12 although the LCD reads
    // 11.34.
    EXPECT_EQ(t[2], 0x12) << "nothing reaches the record before OK";
}

TEST_F(BlockFieldKeysTest, ClockSwitchDateKeepsTheDayInTheMonth)
{
    // Bytes 4 and 5 are the month and day shown in row 2, 0x03 and 0x31 giving 03.31.
    BYTE* r = program.Params.Record(PT_R, 1);
    r[1] = 0x30, r[2] = 0x12, r[3] = 0x25, r[4] = 0x03, r[5] = 0x31, r[6] = 0x04, r[7] = 0x01;
    Picture(' ', 'R', 1, 4);
    ASSERT_EQ(Cells(panel.Display().Cells(), 32 + 5, 5), "03.31");
    Cursor(32 + 6);
    // The month steps from 03 to 04, and as April has no 31st the day is pulled back to 30 in the
    // same key press.
    Up();
    EXPECT_EQ(Cells(panel.Display().Cells(), 32 + 5, 5), "04.30");
    // The day wraps at the month's length.
    Cursor(32 + 9);
    Up();
    EXPECT_EQ(Cells(panel.Display().Cells(), 32 + 5, 5), "04.01");
    // The day moves as one number although the cursor is on its last digit: down from 01 gives 30,
    // not 00.
    Down();
    EXPECT_EQ(Cells(panel.Display().Cells(), 32 + 5, 5), "04.30");
}

TEST_F(BlockFieldKeysTest, ShiftHexadecimalDigitsWrap)
{
    Picture('M', 'U', 1, 4);
    struct Case {
        char before;
        bool up;
        char after;
    } cases[] = {{'F', true, '0'}, {'9', true, 'A'}, {'0', false, 'F'}, {'A', false, '9'}};
    // The cases are the edges of the sixteen digits: the wrap between F and 0, and the step
    // between 9 and A, each tried in one direction or both.
    for (const Case& c : cases) {
        panel.Display().PutGlyph(24, CLadderPanel::AsciiGlyph(c.before));
        Cursor(24);
        c.up ? Up() : Down();
        EXPECT_EQ(CLadderPanel::GlyphToChar(panel.Display().Cell(24)), c.after) << c.before;
    }
}

TEST_F(BlockFieldKeysTest, ModeDigitWrapsAndAsksOkToApplyIt)
{
    struct Case {
        char first, kind;
        ParamTable table;
        int cell;
        BYTE modeByte;
        bool up;
        char after;
    } cases[] = {
        {' ', 'T', PT_T, 4, 0x61, true, '0'},
        {' ', 'T', PT_T, 4, 0x01, false, '6'},
        {' ', 'C', PT_C, 4, 0x80, true, '0'},
        {' ', 'G', PT_G, 4, 0x70, true, '0'},
        {' ', 'R', PT_R, 18, 0x40, true, '0'},
        {' ', 'L', PT_L, 4, 0x21, true, '2'},
    };
    for (const Case& c : cases) {
        // For T, C, G and R the mode is the high half of this byte, so 0x61 is timer mode 6, the
        // last one, and up wraps it to 0. For L it is the low half: 0x21 is mode 1, and up gives
        // 2.
        program.Params.Record(c.table, 1)[1] = c.modeByte;
        Picture(c.first, c.kind, 1, 4);
        // Cleared before the key, so the 1 expected below can only come from this key press and
        // not from the case before.
        panel.Menus().SetModeDigitChanged(0);
        Cursor(c.cell);
        c.up ? Up() : Down();
        EXPECT_EQ(CLadderPanel::GlyphToChar(panel.Display().Cell(c.cell)), c.after) << c.kind;
        EXPECT_EQ(panel.Menus().ModeDigitChanged(), 1) << c.kind;
    }
}

TEST_F(BlockFieldKeysTest, TimerFieldMovesOnThePicture)
{
    BYTE* t = program.Params.Record(PT_T, 1);
    t[1] = 0x11, t[2] = 0x12, t[3] = 0x34;
    Picture(' ', 'T', 1, 3);
    Cursor(4);
    Down();
    EXPECT_EQ(panel.Display().CursorCell(), 18) << "mode 1: the mode digit, then the time base";
    Down();
    EXPECT_EQ(panel.Display().CursorCell(), 36);
    // The third down closes the ring of 4, 18 and 36, and the up after it goes round the other
    // way, from 4 to 36.
    Down();
    EXPECT_EQ(panel.Display().CursorCell(), 4);
    Up();
    EXPECT_EQ(panel.Display().CursorCell(), 36);
}

TEST_F(BlockFieldKeysTest, ParameterListFieldMoves)
{
    BYTE* t = program.Params.Record(PT_T, 1);
    t[1] = 0x11, t[2] = 0x12, t[3] = 0x34;
    panel.Menus().SetMode(LCD_MODE_MENU);
    panel.Menus().SetPage(MENU_PAGE_PARAMETER);
    panel.ShowNewBlockParamScreen();
    // Set once the list is built, so that down moves between fields; the cursor must already be on
    // cell 13, the kind letter.
    panel.Menus().SetState(MENU_STATE_BLOCK_SCREEN);
    ASSERT_EQ(panel.Display().CursorCell(), 13);
    Down();
    EXPECT_EQ(panel.Display().CursorCell() / 16, 2) << "the preset's row";
    // Only the row and the glyph are checked, not the column: glyphs 295 to 304 are the ten
    // digits.
    EXPECT_TRUE(panel.Display().CursorGlyph() >= 295 && panel.Display().CursorGlyph() <= 304) << "on a digit";
    Down();
    EXPECT_EQ(panel.Display().CursorCell(), 13);
}

TEST_F(BlockFieldKeysTest, DataLinkRangeFollowsItsStartAndCount)
{
    BYTE* r = program.Params.Record(PT_L, 1);
    // The high half of byte 1 is the count, 4, and the low half the mode. The end shown is start +
    // count - 1, so M05 runs to 08.
    r[1] = 0x41, r[2] = 'M', r[3] = 0x05;
    Picture(' ', 'L', 1, 4);
    ASSERT_EQ(Cells(panel.Display().Cells(), 16 + 4, 3), "M05");
    struct Case {
        int cell;
        bool up;
        const char* start;
        const char* end;
    } cases[] = {
        {16 + 6, true, "06", "09"},  // the low digit
        {16 + 5, true, "16", "19"},  // the high digit, 16 further
        {16 + 5, false, "06", "09"},
        {16 + 6, false, "05", "08"},
    };
    // The cases build on each other, each starting from the range the last one left: 05, 06, 16,
    // 06 and 05 again. The order matters.
    for (const Case& c : cases) {
        Cursor(c.cell);
        c.up ? Up() : Down();
        EXPECT_EQ(Cells(panel.Display().Cells(), 16 + 5, 2), c.start) << c.cell;
        EXPECT_EQ(Cells(panel.Display().Cells(), 16 + 8, 2), c.end) << c.cell;
    }
    // Past the letter's last number the start goes back to 01.
    panel.PutLcdText(16 + 5, "3E");
    // The numbers are hexadecimal: the high digit would take 3E to 4E, which is out of range. The
    // end follows the new start, 01 + 3 = 04.
    Cursor(16 + 5);
    Up();
    EXPECT_EQ(Cells(panel.Display().Cells(), 16 + 5, 2), "01");
    EXPECT_EQ(Cells(panel.Display().Cells(), 16 + 8, 2), "04");
}

// The FUN.BLOCK page's kind choice offers only the kinds the model has:
// L with the data-link bit, P with the PWM bit; a small model's ring goes
// from P (or L, or H) to T.
TEST_F(BlockFieldKeysTest, KindChoiceSkipsTheKindsTheModelLacks)
{
    // Going up, the ring has H, L, P, S in that order with missing kinds left out. Model 0x04 goes
    // from H to P, 0x20 from H to L and then S, and 0x24 from L to P.
    struct Case {
        int model;
        bool small;
        const char* from;
        bool up;
        const char* to;
    } cases[] = {
        {0x00, false, " H", true, " S"},  {0x00, false, " S", false, " H"}, {0x00, false, " T", false, "MU"},
        {0x04, false, " H", true, " P"},  {0x04, false, " P", true, " S"},  {0x04, false, " S", false, " P"},
        {0x04, false, " P", false, " H"}, {0x20, false, " H", true, " L"},  {0x20, false, " L", true, " S"},
        {0x20, false, " S", false, " L"}, {0x24, false, " L", true, " P"},  {0x24, false, " P", false, " L"},
        {0x00, true, " H", true, " T"},   {0x00, true, " T", false, " H"},  {0x04, true, " T", false, " P"},
        {0x04, true, " P", true, " T"},   {0x20, true, " T", false, " L"},  {0x20, true, " L", true, " T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << (c.small ? " small " : " ") << c.from
                                        << (c.up ? " up" : " down"));
        host.Model = c.model;
        program.SmallProgram = c.small ? 1 : 0;
        // State 5 is the kind choice. The two characters of from are the label's first letter and
        // kind, shown in cells 44 and 45, and the cursor has to stay on 45 while they change.
        Picture(c.from[0], c.from[1], 1, 5);
        Cursor(45);
        c.up ? Up() : Down();
        EXPECT_EQ(Cells(panel.Display().Cells(), 44, 2), c.to);
        EXPECT_EQ(panel.Display().CursorCell(), 45);
    }
}

// The PARAMETER page's kind choice: right goes from the kind letter
// (cell 13) to the number (cell 15) and no further; left comes back.
TEST_F(BlockFieldKeysTest, ParameterKindChoiceCursorStaysOnKindAndNumber)
{
    panel.Menus().SetMode(LCD_MODE_MENU);
    panel.Menus().SetPage(MENU_PAGE_PARAMETER);
    panel.BuildFunctionBlockEditScreen(' ', 'T', 1);
    panel.Menus().SetState(MENU_STATE_KIND_CHOICE);
    Cursor(13);
    // The repeated steps press against both ends: right at 15 and left at 13 must leave the cursor
    // where it is. Cell 14 is passed over.
    const struct {
        bool right;
        int cell;
    } steps[] = {{true, 15}, {true, 15}, {true, 15}, {false, 13}, {false, 13}, {true, 15}};
    for (const auto& s : steps) {
        s.right ? panel.OnPanelKeyRight(0, CPoint(0, 0)) : panel.OnPanelKeyLeft(0, CPoint(0, 0));
        EXPECT_EQ(panel.Display().CursorCell(), s.cell);
    }
    // Still the kind choice: moving the cursor, even against an end, does not leave the state.
    EXPECT_EQ(panel.Menus().State(), 5);
}

} // namespace blockfieldtest
