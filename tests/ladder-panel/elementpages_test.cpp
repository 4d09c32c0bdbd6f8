// The FUN.BLOCK, PARAMETER and DATA REGISTER pages in the running ladder
// editor: the pages as the main menu opens them, the element number stepped
// with the hold modifier and the arrow keys pressed with the mouse, the live
// picture while the program runs, the register list scrolled to its end.
// The pictures are kept in the build tree (ladder-panel-shots).
#include "tests/ladder-view/ladview_fixture.h"
#include "ladder/panel/ladderpanel.h"
#include "ladder/view/ladres.h"
#include "tests/ladder-panel/panel_shots.h"

using namespace ladviewtest;

namespace {

class ElementPagesTest : public LadViewTest {
protected:
    CLadderPanel& P() { return *view->Panel(); }

    void SetUp() override
    {
        LadViewTest::SetUp();
        Command(ID_LAD_PANEL_MODE);
        vlm::PumpMessages(5);
        ASSERT_EQ(view->PanelMode(), 1);
    }
    QImage Shot(const char* name)
    {
        QImage img = Grab();
        paneltest::KeepPanelShot(img, name);
        return img;
    }
    void ClickAt(CPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(client, button, {}, QPoint(Xc(p.x), Y(p.y)));
        vlm::PumpMessages(0);
    }
    // Key k (0 DEL, 1 edit, 2 ESC, 3 OK, 4 up, 5 down, 6 left, 7 right).
    void ClickKey(int key)
    {
        static const int kEntryOfKey[8] = {0, 1, 2, 3, 7, 6, 4, 5};
        ClickAt(P().Geometry().KeyPoint(kEntryOfKey[key]));
    }
    // What the main menu does on its lines (the menu is the menu's own work).
    void OpenPage(int page)
    {
        CLadderPanel& p = P();
        p.Menus().SetMode(LCD_MODE_MENU);
        p.Menus().SetPage(page);
        if (page == MENU_PAGE_FUN_BLOCK)
            p.ShowNewBlockScreen();
        else if (page == MENU_PAGE_PARAMETER)
            p.ShowNewBlockParamScreen();
        else if (page == MENU_PAGE_DATA_REGISTER) {
            p.Menus().SetState(MENU_STATE_BROWSE);
            p.BuildDataRegisterList();
            p.Display().SetCursorCell(p.Menus().RegisterTopRow() * 16 + 3);
            p.Display().SetCursorGlyph(p.Display().Cell(p.Display().CursorCell()));
        }
    }
    // The black pixels of window cell i of the LCD (its 8 x 18 glyph; the
    // cell rectangles overlap their neighbours), as a string of bits.
    std::string CellPixels(const QImage& img, int i)
    {
        const CPoint s = view->GetScrollPosition();
        return paneltest::LcdCellBits(img, P(), i, QPoint(s.x, s.y));
    }
    bool AnyBlack(const std::string& bits) { return bits.find('1') != std::string::npos; }
};

TEST_F(ElementPagesTest, FunBlockPictureSteppedWithTheHoldAndTheArrows)
{
    BYTE* t1 = view->Params.Record(PT_T, 1);
    t1[1] = 0x11, t1[2] = 0x12, t1[3] = 0x34;
    BYTE* t2 = view->Params.Record(PT_T, 2);
    t2[1] = 0x21, t2[2] = 0x00, t2[3] = 0x50, t2[4] = 'I', t2[5] = 0x03;
    OpenPage(MENU_PAGE_FUN_BLOCK);
    QImage img = Shot("funblock_timer1");
    // The frame's corner, the mode digit and the label are drawn; the cells
    // right of the label and left of the frame are empty.
    EXPECT_TRUE(AnyBlack(CellPixels(img, 3)));   // the frame's top corner
    EXPECT_TRUE(AnyBlack(CellPixels(img, 4)));   // mode 1
    EXPECT_TRUE(AnyBlack(CellPixels(img, 36)));  // the first digit of 12.34
    EXPECT_TRUE(AnyBlack(CellPixels(img, 46)));  // "0" of T01
    EXPECT_FALSE(AnyBlack(CellPixels(img, 0)));
    EXPECT_FALSE(AnyBlack(CellPixels(img, 63)));
    // The two "1" cells (the mode and the last digit of the label) look alike,
    // the "T" of the label differs from them.
    EXPECT_EQ(CellPixels(img, 4), CellPixels(img, 47));
    EXPECT_NE(CellPixels(img, 45), CellPixels(img, 47));
    // The frame: a side runs through its cell from top to bottom, a corner
    // only from its middle down; the input line of the left side reaches
    // the cell's left edge.
    const std::string side = CellPixels(img, 16 + 12), corner = CellPixels(img, 3);
    EXPECT_EQ(side.substr(4, 1), "1");                 // top row, column 4
    EXPECT_EQ(corner.substr(4, 1), "0");
    EXPECT_EQ(corner.substr(8 * 17 + 4, 1), "1");      // bottom row, column 4
    EXPECT_EQ(CellPixels(img, 16 + 3).substr(8 * 9, 1), "1"); // (1,3): the input line
    EXPECT_EQ(side.substr(8 * 9, 1), "0");

    // Hold (right button), then up: the next timer.
    ClickAt(P().Geometry().CellRects()[0].CenterPoint(), Qt::RightButton);
    EXPECT_EQ(P().Keys().Hold(), 1);
    ClickKey(4);
    EXPECT_EQ(P().Keys().Hold(), 0);
    EXPECT_EQ(P().Display().Cell(47), CLadderPanel::CharToGlyph('2'));
    // Timer 2 in mode 2 shows its second input, I03, left of the frame.
    EXPECT_EQ(P().Display().Cell(48), CLadderPanel::CharToGlyph('I'));
    EXPECT_EQ(P().Display().Cell(50), CLadderPanel::CharToGlyph('3'));
    EXPECT_EQ(P().Display().CursorCell(), 45);
    img = Shot("funblock_timer2");
    EXPECT_TRUE(AnyBlack(CellPixels(img, 48)));
    // Hold and down twice: timer 1, then the highest timer.
    ClickAt(P().Geometry().CellRects()[0].CenterPoint(), Qt::RightButton);
    ClickKey(5);
    EXPECT_EQ(P().Display().Cell(47), CLadderPanel::CharToGlyph('1'));
    ClickAt(P().Geometry().CellRects()[0].CenterPoint(), Qt::RightButton);
    ClickKey(5);
    EXPECT_EQ(P().Display().Cell(46), CLadderPanel::CharToGlyph('1'));
    EXPECT_EQ(P().Display().Cell(47), CLadderPanel::CharToGlyph('F'));
}

TEST_F(ElementPagesTest, LivePictureFollowsTheRunningProgram)
{
    BYTE* t1 = view->Params.Record(PT_T, 1);
    t1[1] = 0x11, t1[2] = 0x12, t1[3] = 0x34;
    Command(ID_LAD_LADDER_MODE);
    Command(ID_LAD_SIMULATOR);
    vlm::PumpMessages(10);
    ASSERT_EQ(view->SimulationRunning(), 1);
    Command(ID_LAD_PANEL_MODE);
    vlm::PumpMessages(5);
    OpenPage(MENU_PAGE_FUN_BLOCK);
    // Offline the timer's row 1 is empty; live it shows the current value
    // with its unit, refreshed at every paint while the cursor stays.
    QImage img = Shot("funblock_live");
    EXPECT_TRUE(AnyBlack(CellPixels(img, 20)));
    EXPECT_TRUE(AnyBlack(CellPixels(img, 25))); // "S" of "Sec" in row 1
    EXPECT_EQ(P().Display().Cell(25), CLadderPanel::CharToGlyph('S'));
    EXPECT_EQ(P().Display().CursorCell(), 45);
    Command(ID_LAD_LADDER_MODE);
    Command(ID_LAD_SIMULATOR);
    vlm::PumpMessages(5);
}

TEST_F(ElementPagesTest, TheRelayStartingOrStoppingTakesAMenuPageBackToTheMainMenu)
{
    OpenPage(MENU_PAGE_DATA_REGISTER);
    Command(ID_LAD_SIMULATOR);
    vlm::PumpMessages(5);
    ASSERT_EQ(view->SimulationRunning(), 1);
    EXPECT_EQ(P().Menus().Page(), 0) << "the main menu of a running relay";
    EXPECT_EQ(P().Display().CursorCell(), 0);
    OpenPage(MENU_PAGE_DATA_REGISTER);
    Command(ID_LAD_SIMULATOR);
    vlm::PumpMessages(5);
    ASSERT_EQ(view->SimulationRunning(), 0);
    EXPECT_EQ(P().Menus().Page(), 0);
    // An open element screen stays and shows the values of the new state.
    OpenPage(MENU_PAGE_FUN_BLOCK);
    Command(ID_LAD_SIMULATOR);
    vlm::PumpMessages(5);
    EXPECT_EQ(P().Menus().Page(), 2);
    EXPECT_EQ(P().Menus().State(), 3);
    Command(ID_LAD_SIMULATOR);
    vlm::PumpMessages(5);
}

TEST_F(ElementPagesTest, AnElementEditOnTheProgramDisplayEndsWhenTheRelayStarts)
{
    CLadderPanel& p = P();
    p.Menus().SetMode(LCD_MODE_MENU);
    p.Menus().SetPage(MENU_PAGE_LADDER);
    p.Menus().SetState(MENU_STATE_BROWSE);
    p.BuildLadderLcdImage();
    p.Display().SetCursorCell(0);
    p.Display().SetCursorGlyph(p.Display().Cell(0));
    ClickKey(1); // the edit key: an element written at the cursor
    ASSERT_EQ(p.Menus().State(), 1);
    Command(ID_LAD_SIMULATOR);
    vlm::PumpMessages(5);
    ASSERT_EQ(view->SimulationRunning(), 1);
    EXPECT_NE(p.Menus().State(), 1);
    EXPECT_EQ(view->LadderTextGrid[0], ' ') << "the dropped edit wrote nothing";
    Command(ID_LAD_SIMULATOR);
    vlm::PumpMessages(5);
}

TEST_F(ElementPagesTest, ParameterPageShowsTheTimersList)
{
    BYTE* t1 = view->Params.Record(PT_T, 1);
    t1[1] = 0x11, t1[2] = 0x12, t1[3] = 0x34;
    OpenPage(MENU_PAGE_PARAMETER);
    QImage img = Shot("parameter_timer1");
    EXPECT_EQ(P().Display().CursorCell(), 13);
    EXPECT_TRUE(AnyBlack(CellPixels(img, 33)));  // "T" of "T ="
    EXPECT_TRUE(AnyBlack(CellPixels(img, 35)));  // "="
    EXPECT_FALSE(AnyBlack(CellPixels(img, 34)));
    EXPECT_TRUE(AnyBlack(CellPixels(img, 41)));  // "Sec"
    // Hold and down: the highest timer's list.
    ClickAt(P().Geometry().CellRects()[0].CenterPoint(), Qt::RightButton);
    ClickKey(5);
    EXPECT_EQ(P().Display().Cell(14), CLadderPanel::CharToGlyph('1'));
    EXPECT_EQ(P().Display().Cell(15), CLadderPanel::CharToGlyph('F'));
}

TEST_F(ElementPagesTest, DataRegisterPageScrolledToItsLastRegister)
{
    OpenPage(MENU_PAGE_DATA_REGISTER);
    // Hold and down turn pages of four rows; past the end the cursor stays on
    // the last register's number and the window on the last four rows.
    ClickAt(P().Geometry().CellRects()[0].CenterPoint(), Qt::RightButton);
    ASSERT_EQ(P().Keys().Hold(), 1);
    for (int i = 0; i < 61; ++i)
        ClickKey(5);
    EXPECT_EQ(P().Menus().RegisterTopRow(), 236);
    EXPECT_EQ(P().Display().CursorCell(), 239 * 16 + 3);
    QImage img = Shot("data_register_drf0");
    // The window shows DRED, DREE, DREF and DRF0: the "F" of DREF (row 2,
    // column 3) is the "F" of DRF0 (row 3, column 2), the "E" of DRED
    // (row 0, column 2) that of DREE.
    EXPECT_EQ(CellPixels(img, 32 + 3), CellPixels(img, 48 + 2));
    EXPECT_EQ(CellPixels(img, 0 + 2), CellPixels(img, 16 + 2));
    EXPECT_EQ(CellPixels(img, 0 + 2), CellPixels(img, 32 + 2));
    EXPECT_NE(CellPixels(img, 0 + 2), CellPixels(img, 48 + 2));
    EXPECT_NE(CellPixels(img, 32 + 3), CellPixels(img, 48 + 3));
    EXPECT_TRUE(AnyBlack(CellPixels(img, 48 + 4))); // "="

    // Without hold, up moves the cursor a row inside the window and scrolls
    // the window only when the cursor leaves its top; down stops at DRF0.
    ClickAt(P().Geometry().CellRects()[0].CenterPoint(), Qt::RightButton);
    ASSERT_EQ(P().Keys().Hold(), 0);
    ClickKey(5);
    EXPECT_EQ(P().Display().CursorCell(), 239 * 16 + 3);
    for (int i = 0; i < 3; ++i)
        ClickKey(4);
    EXPECT_EQ(P().Display().CursorCell(), 236 * 16 + 3);
    EXPECT_EQ(P().Menus().RegisterTopRow(), 236);
    ClickKey(4);
    EXPECT_EQ(P().Display().CursorCell(), 235 * 16 + 3);
    EXPECT_EQ(P().Menus().RegisterTopRow(), 235);
    // Hold and up from row 235: the window goes four rows up with the cursor.
    ClickAt(P().Geometry().CellRects()[0].CenterPoint(), Qt::RightButton);
    ClickKey(4);
    EXPECT_EQ(P().Display().CursorCell(), 231 * 16 + 3);
    EXPECT_EQ(P().Menus().RegisterTopRow(), 231);
}

} // namespace
