// The left and right keys: the cursor on the password prompts, the program
// display (coil columns, the ends of the program, the row layout), the
// commits of an edited link, the data-register list, the clock page's
// cycle, the hold gate and the page turn of a two-page element picture.
#include "tests/ladder-panel/ladpanel_fixture.h"

using namespace paneltest;

namespace sidekeystest {

class SideKeysTest : public PanelFixture {
protected:
    void Left() { panel.OnPanelKeyLeft(0, CPoint(0, 0)); }
    void Right() { panel.OnPanelKeyRight(0, CPoint(0, 0)); }
    void Menu(int page, int state)
    {
        panel.Menus().SetMode(LCD_MODE_MENU);
        panel.Menus().SetPage(page);
        panel.Menus().SetState(state);
    }
    void Cursor(int cell)
    {
        panel.Display().SetCursorCell(cell);
        panel.Display().SetCursorGlyph(panel.Display().Cell(cell));
    }
    void Coil(int row, const char* four)
    {
        std::memcpy(program.LadderTextGrid + 16 * row + 12, four, 4);
    }
};

TEST_F(SideKeysTest, StatusPasswordPromptKeepsTheCursorOnItsFourDigits)
{
    panel.Menus().SetPasswordPrompt(1);
    panel.BuildPasswordScreen();
    Cursor(36);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        Right();
        seen.push_back(panel.Display().CursorCell());
    }
    EXPECT_EQ(seen, (std::vector<int>{37, 38, 39, 39, 39}));
    for (int i = 0; i < 5; ++i)
        Left();
    EXPECT_EQ(panel.Display().CursorCell(), 36);
}

TEST_F(SideKeysTest, HoldLeavesTheKeysWithoutEffectOutsideTheirPages)
{
    panel.Menus().SetPasswordPrompt(1);
    panel.BuildPasswordScreen();
    Cursor(37);
    panel.Keys().SetHold(1);
    panel.Menus().SetStatusPage(3);
    Right();
    Left();
    EXPECT_EQ(panel.Display().CursorCell(), 37);
    EXPECT_EQ(panel.Keys().Hold(), 1) << "the keys never clear the hold";
    // Without the hold and without Z SET, page 11 switches its variant.
    panel.Keys().SetHold(0);
    panel.Menus().SetPasswordPrompt(0);
    panel.Menus().SetStatusPage(11);
    Right();
    EXPECT_EQ(panel.Menus().Page11AltView(), 1);
    Left();
    EXPECT_EQ(panel.Menus().Page11AltView(), 0);
    // With Z SET only the hold switches it.
    program.SystemSettings[LSS_Z_KEYS] = 1;
    Right();
    EXPECT_EQ(panel.Menus().Page11AltView(), 0);
    panel.Keys().SetHold(1);
    Right();
    EXPECT_EQ(panel.Menus().Page11AltView(), 1);
}

TEST_F(SideKeysTest, ProgramDisplaySkipsTheFirstLetterOfTwoLetterCoils)
{
    Coil(0, "AS01");
    Coil(1, "\x07Q01");
    Coil(2, "PI01");
    Menu(MENU_PAGE_LADDER, MENU_STATE_BROWSE);
    panel.BuildLadderLcdImage();
    struct Case {
        int from;
        bool right;
        int to;
    } cases[] = {
        {11, true, 13},      // AS: column 12 is never a stop
        {13, false, 11},
        {16 + 11, true, 16 + 12}, // a Q coil's function cell is one
        {16 + 13, false, 16 + 12},
        {32 + 11, true, 32 + 13}, // PI
        {32 + 13, false, 32 + 11},
    };
    for (const Case& c : cases) {
        Cursor(c.from);
        c.right ? Right() : Left();
        EXPECT_EQ(panel.Display().CursorCell(), c.to) << "from " << c.from;
    }
}

TEST_F(SideKeysTest, ProgramDisplayEndsHoldTheCursor)
{
    Menu(MENU_PAGE_LADDER, MENU_STATE_BROWSE);
    panel.BuildLadderLcdImage();
    Cursor(0);
    Left();
    EXPECT_EQ(panel.Display().CursorCell(), 0);
    EXPECT_EQ(panel.Display().TopRow(), 0);
    Cursor(4799);
    Right();
    EXPECT_EQ(panel.Display().CursorCell(), 4799);
    EXPECT_EQ(panel.Display().TopRow(), 296) << "the last four rows in the window";
    // Left from a row's first cell into the row above the window scrolls it.
    panel.Display().SetTopRow(5);
    Cursor(5 * 16);
    Left();
    EXPECT_EQ(panel.Display().CursorCell(), 5 * 16 - 1);
    EXPECT_EQ(panel.Display().TopRow(), 4);
}

TEST_F(SideKeysTest, SixElementRowsLeaveTheRightKeyWithoutEffect)
{
    program.RowLayout = 1;
    Menu(MENU_PAGE_LADDER, MENU_STATE_BROWSE);
    panel.BuildLadderLcdImage();
    Cursor(5);
    Right();
    EXPECT_EQ(panel.Display().CursorCell(), 5);
    Left();
    EXPECT_EQ(panel.Display().CursorCell(), 4);
}

TEST_F(SideKeysTest, LeavingAnEditedLinkCellCommitsTheLinkOnlyWhenChanged)
{
    Menu(MENU_PAGE_LADDER, MENU_STATE_ELEMENT_EDIT);
    panel.BuildLadderLcdImage();
    const int cell = 16 + 3; // row 1, the first element's link cell
    program.LadderTextGrid[cell] = '-';
    Cursor(cell);
    panel.Display().SetVerticalLinkPending(0);
    Right();
    EXPECT_EQ(program.LadderLinkGrid[cell - 1], 0);
    EXPECT_EQ(program.LadderTextGrid[cell], '-');
    EXPECT_EQ(panel.Display().CursorCell(), cell + 1);
    EXPECT_EQ(panel.Menus().State(), 0);
    EXPECT_EQ(host.ProgramChanges, 0);

    panel.Menus().SetState(MENU_STATE_ELEMENT_EDIT);
    Cursor(cell);
    panel.Display().SetVerticalLinkPending(1);
    Right();
    EXPECT_EQ(program.LadderLinkGrid[cell - 1], 3);
    EXPECT_EQ(program.LadderTextGrid[cell], 13);
    EXPECT_EQ(host.ProgramChanges, 1) << "the view finishes the change as a mouse edit";

    panel.Menus().SetState(MENU_STATE_ELEMENT_EDIT);
    Cursor(cell);
    panel.Display().SetVerticalLinkPending(1);
    Left();
    EXPECT_EQ(program.LadderLinkGrid[cell - 1], 0);
    EXPECT_EQ(program.LadderTextGrid[cell], '-');
    EXPECT_EQ(panel.Display().CursorCell(), cell - 1);
}

TEST_F(SideKeysTest, ElementEditingMovesWithinTheElementAndCommitsTheCoil)
{
    Menu(MENU_PAGE_LADDER, MENU_STATE_ELEMENT_EDIT);
    panel.BuildLadderLcdImage();
    // The second operand digit: right is OK's commit, which moves the cursor
    // to the next element's letter; left then steps back onto the link cell.
    Cursor(16 + 6);
    Right();
    EXPECT_EQ(panel.Display().CursorCell(), 16 + 8);
    EXPECT_EQ(panel.Menus().State(), 0);
    Left();
    EXPECT_EQ(panel.Display().CursorCell(), 16 + 7);
    // The coil's function cell: left stores the function and the letters.
    panel.Menus().SetState(MENU_STATE_ELEMENT_EDIT);
    panel.Display().PutGlyph(16 + 12, 771);
    panel.PutLcdText(16 + 13, "Q03");
    Cursor(16 + 12);
    Left();
    EXPECT_EQ(program.LadderTextGrid[16 + 12], 0x07);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(program.LadderTextGrid) + 16 + 13, 3), "Q03");
    EXPECT_EQ(panel.Display().CursorCell(), 16 + 11);
    EXPECT_EQ(panel.Menus().State(), 0);
    // A two-letter coil's kind letter: left stores both letters.
    panel.Menus().SetState(MENU_STATE_ELEMENT_EDIT);
    panel.PutLcdText(32 + 12, "MD01");
    Cursor(32 + 13);
    Left();
    EXPECT_EQ(std::string(reinterpret_cast<char*>(program.LadderTextGrid) + 32 + 12, 3), "MD0");
    EXPECT_EQ(panel.Display().CursorCell(), 32 + 11);
}

TEST_F(SideKeysTest, DataRegisterListValueColumnBySign)
{
    Menu(MENU_PAGE_DATA_REGISTER, MENU_STATE_BROWSE);
    panel.BuildDataRegisterList();
    Cursor(3);
    Right();
    EXPECT_EQ(panel.Display().CursorCell(), 6) << "unsigned registers start at their first digit";
    Left();
    EXPECT_EQ(panel.Display().CursorCell(), 3);
    program.SignedData = 1;
    Right();
    EXPECT_EQ(panel.Display().CursorCell(), 5) << "signed registers start at the sign";
    Left();
    EXPECT_EQ(panel.Display().CursorCell(), 3);
}

TEST_F(SideKeysTest, SettingPageCyclesWrap)
{
    Menu(MENU_PAGE_RTC_SET, MENU_STATE_VALUE_ENTRY);
    panel.BuildRtcScreen();
    Cursor(43);
    Right();
    EXPECT_EQ(panel.Display().CursorCell(), 20);
    Left();
    EXPECT_EQ(panel.Display().CursorCell(), 43);
    // A cell outside the cycle stays.
    Cursor(30);
    Right();
    EXPECT_EQ(panel.Display().CursorCell(), 30);
    // ANALOG SET: gain and offset digits.
    Menu(MENU_PAGE_ANALOG_SET, MENU_STATE_BROWSE);
    Cursor(11);
    Right();
    Right();
    Right();
    EXPECT_EQ(panel.Display().CursorCell(), 13);
}

TEST_F(SideKeysTest, HoldTurnsTheTwoPagePictureToItsName)
{
    program.Params.Record(PT_PI, 1)[1] = 0x10;
    Menu(MENU_PAGE_FUN_BLOCK, MENU_STATE_BLOCK_SCREEN);
    panel.ElementScreen().SetAtTop(1);
    panel.BuildFunctionBlockScreen('P', 'I', 1);
    ASSERT_EQ(panel.ElementScreen().HasPages(), 1);
    const int page = panel.Display().Cell(63);
    Cursor(20);
    panel.Keys().SetHold(1);
    Left();
    EXPECT_NE(panel.Display().Cell(63), page) << "the other page";
    EXPECT_EQ(panel.Display().CursorCell(), 45);
}

TEST_F(SideKeysTest, ArPictureOverTheProgramSearchesItsOwnWindow)
{
    BYTE* r = program.Params.Record(PT_AR, 1);
    r[1] = 0x10;
    r[5] = 0x10, r[6] = 0x00, r[7] = 0x05;
    Menu(MENU_PAGE_LADDER, MENU_STATE_BLOCK_SCREEN);
    panel.ElementScreen().SetAtTop(0);
    panel.Display().SetTopRow(10);
    panel.BuildFunctionBlockScreen('A', 'R', 1);
    const int name = 160 + 45;
    Cursor(name);
    Left();
    EXPECT_EQ(panel.Display().CursorCell(), 160 + 32 + 9) << "window cell 2.9, the last digit of row 2";
    // Left walks the field down to its first digit, then to the operand cell.
    for (int i = 0; i < 4; ++i)
        Left();
    EXPECT_EQ(panel.Display().CursorCell(), 160 + 32 + 5);
    Left();
    EXPECT_EQ(panel.Display().CursorCell(), 160 + 32 + 2);
}

TEST_F(SideKeysTest, TimerPictureFieldWalk)
{
    BYTE* r = program.Params.Record(PT_T, 1);
    r[1] = 0x11, r[2] = 0x12, r[3] = 0x34;
    Menu(MENU_PAGE_FUN_BLOCK, MENU_STATE_BLOCK_SCREEN);
    panel.ElementScreen().SetAtTop(1);
    panel.BuildFunctionBlockScreen(' ', 'T', 1);
    // 12.34 in 2.4 .. 2.8: right skips the point and ends on the name.
    Cursor(36);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        Right();
        seen.push_back(panel.Display().CursorCell());
    }
    EXPECT_EQ(seen, (std::vector<int>{37, 39, 40, 45}));
    Left();
    EXPECT_EQ(panel.Display().CursorCell(), 40);
    Left();
    Left();
    EXPECT_EQ(panel.Display().CursorCell(), 37);
}

} // namespace sidekeystest
