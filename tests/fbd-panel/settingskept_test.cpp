// The diagram view's panel driven with the mouse: the relay settings set on
// the SET pages are kept in the program file and come back with it; a
// password prompt on the status screen ends when the simulation stops, and a
// menu page gives way to the list of the new run state.
#include "tests/fbd-app/shell_fixture.h"
#include "tests/fbd-panel/panel_fixture.h"

#include "fbd/dialogs/fbdres.h"

#include <QTest>

namespace shelltest {
namespace {

class PanelViewTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        Use(NewDiagram());
    }
    void Use(CVorloPCDoc* d)
    {
        ASSERT_NE(d, nullptr);
        doc = d;
        view = doc->FirstView();
        ASSERT_NE(view, nullptr);
    }
    void Click(int key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            const CPoint c = paneltest::InsideKey(view->Panel(), key);
            const CPoint s = view->GetScrollPosition();
            const QPoint at(c.x - s.x, c.y - s.y);
            QTest::mousePress(view->GetClientWidget(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(view->GetClientWidget(), Qt::LeftButton, Qt::NoModifier, at);
            vlm::PumpMessages(10);
        }
    }
    void Select() { Click(PANEL_KEY_BOTTOM_RIGHT); }
    void Back() { Click(PANEL_KEY_BOTTOM_LEFT); }
    void Edit() { Click(PANEL_KEY_TOP_RIGHT); }
    void Up(int n = 1) { Click(PANEL_KEY_UP, n); }
    void Down(int n = 1) { Click(PANEL_KEY_DOWN, n); }
    // The glyph of cell c as the page holds it (the cursor cell's own glyph
    // while the blinking cursor shows there).
    int Cell(int c) const
    {
        return view->Panel().Menus().Mode() == 2 && c == view->Panel().Lcd().Cursor() ? view->Panel().Lcd().SavedGlyph()
                                                                                      : view->Panel().Lcd().Cell(c);
    }
    std::string Row(int r) const
    {
        std::string s;
        for (int c = 0; c < 16; ++c) {
            const int g = Cell(16 * r + c) - 247;
            s += (g > 32 && g < 127) ? char(g) : ' ';
        }
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
    // Key Pad, then the main menu's SET entry (stopped list, row 7).
    void OpenSetPage()
    {
        Command(ID_VIEW_KEYPAD);
        ASSERT_EQ(view->GetKeypadMode(), 1);
        frame->GetWidget()->resize(1280, 900);
        vlm::PumpMessages(30);
        Back();
        ASSERT_EQ(view->Panel().Menus().Mode(), 2);
        Down(7);
        Select();
        ASSERT_EQ(view->Panel().Menus().Page(), 8);
        ASSERT_EQ(view->Panel().Menus().Setup(), 1);
    }
    // One setting changed: the edit key, `steps` up presses, the select key.
    void Change(int steps)
    {
        Edit();
        ASSERT_EQ(view->Panel().Menus().Edit(), 10);
        Up(steps);
        Select();
        ASSERT_EQ(view->Panel().Menus().Edit(), 0);
    }
    void Shot(const char* name)
    {
        view->Invalidate(FALSE);
        vlm::PumpMessages(30);
        view->GetClientWidget()->grab().toImage().save(
            QString::fromStdString(paneltest::ShotDir() + "/" + name + ".png"));
    }
    CVorloPCDoc* doc = nullptr;
    CVorloPCView* view = nullptr;
};

TEST_F(PanelViewTest, SettingsSetOnThePanelAreKeptInTheProgramFile)
{
    OpenSetPage();
    // A new program: REMOTE I/O N, backlight off, M KEEP on (check), I/O
    // ALARM on (cross), C KEEP off, Z SET off, RS485 0 3, COIL REC. 0.
    EXPECT_EQ(Cell(30), 'N' + 247);
    Down(4); // page 2, I/O NUMBER:
    ASSERT_EQ(view->Panel().Menus().Setup(), 2);
    ASSERT_EQ(view->Panel().Lcd().Cursor(), 14);
    EXPECT_EQ(Cell(30), 367); // I/O ALARM 1: cross
    Change(2);                          // two units
    Down();                             // I/O ALARM
    Change(1);
    Down(); // C KEEP
    Change(1);
    Down(); // Z SET
    Change(1);
    EXPECT_EQ(Cell(14), 295 + 2);
    EXPECT_EQ(Cell(30), 498);
    EXPECT_EQ(Cell(46), 498);
    EXPECT_EQ(Cell(62), 498);
    Shot("set-page2-view");
    Down(); // page 3, RS485 second digit
    ASSERT_EQ(view->Panel().Menus().Setup(), 3);
    ASSERT_EQ(view->Panel().Lcd().Cursor(), 14);
    Edit();
    Up(); // 3 -> 4
    Click(PANEL_KEY_LEFT);
    ASSERT_EQ(view->Panel().Lcd().Cursor(), 13);
    Up(2); // 0 -> 2
    Select();
    Down(); // from the first RS485 digit onto DR SET
    ASSERT_EQ(view->Panel().Lcd().Cursor(), 30);
    Down(); // COIL REC.
    ASSERT_EQ(view->Panel().Lcd().Cursor(), 46);
    Change(3);
    EXPECT_EQ(Row(0), "RS485 SET    24");
    EXPECT_EQ(Row(2), "COIL REC.     3");
    EXPECT_TRUE(doc->IsModified());

    const std::string path = DocDir() + "/panel-settings.vfb";
    fileAnswer = path.c_str();
    Command(ID_FILE_SAVE);
    ASSERT_FALSE(doc->IsModified());
    doc->OnCloseDocument();
    ASSERT_TRUE(Documents().empty());

    fileAnswer = path.c_str();
    Command(ID_FILE_OPEN);
    ASSERT_EQ(Documents().size(), 1u);
    Use(Documents()[0]);
    // The places the program file gives these settings.
    EXPECT_EQ(view->FileSettings().SystemSettings[3], 1); // C KEEP
    EXPECT_EQ(view->FileSettings().SystemSettings[4], 0); // I/O ALARM
    EXPECT_EQ(view->FileSettings().SystemSettings[5], 2); // I/O NUMBER
    EXPECT_EQ(view->FileSettings().SystemSettings[6], 1); // Z SET
    EXPECT_EQ(view->FileSettings().SystemSettings[8], 3); // COIL REC.
    EXPECT_EQ(view->FileSettings().ModuleSettings[16], 2);
    EXPECT_EQ(view->FileSettings().ModuleSettings[17], 4);

    // The reopened program's panel shows them.
    OpenSetPage();
    Down(4);
    EXPECT_EQ(Cell(14), 295 + 2);
    EXPECT_EQ(Cell(30), 498);
    EXPECT_EQ(Cell(46), 498);
    EXPECT_EQ(Cell(62), 498);
    Down(4);
    ASSERT_EQ(view->Panel().Menus().Setup(), 3);
    EXPECT_EQ(Row(0), "RS485 SET    24");
    EXPECT_EQ(Row(2), "COIL REC.     3");
    // The link sends what the program keeps.
    EXPECT_EQ(view->Link().XrSettingBit0(), 0);
    EXPECT_EQ(view->Link().XrSettingHigh(), 1);
    EXPECT_EQ(view->Link().SrSetting4(), 1);
    EXPECT_EQ(view->Link().ExtSetting(), 3);
}

TEST_F(PanelViewTest, StoppingTheSimulationEndsTheStatusPasswordPrompt)
{
    Command(ID_SIMULATOR);
    ASSERT_TRUE(view->Simulating());
    Command(ID_VIEW_KEYPAD);
    ASSERT_EQ(view->GetKeypadMode(), 1);
    frame->GetWidget()->resize(1280, 900);
    vlm::PumpMessages(30);
    // A text screen shown and a program password: the back key asks for it.
    view->Panel().Settings().SetPassword(0x1234);
    view->Panel().TextScreens().SetCount(1);
    Back();
    ASSERT_EQ(view->Panel().Menus().Prompting(), 1);
    Edit();
    ASSERT_EQ(view->Panel().Menus().Edit(), 10);
    Up(); // the prompt's last digit: 1
    ASSERT_EQ(view->Panel().Menus().PasswordDigit(3), 1);

    Command(ID_SIMULATOR);
    ASSERT_FALSE(view->Simulating());
    EXPECT_EQ(view->Panel().Menus().Prompting(), 0);
    EXPECT_EQ(view->Panel().Menus().Mode(), 1);
    EXPECT_EQ(view->Panel().Menus().Edit(), -1);
    EXPECT_EQ(Row(0).substr(0, 2), "I.");
    EXPECT_EQ(Row(3).substr(0, 4), "STOP");
    Shot("status-after-stop");

    // The keys act on what the LCD shows: the up key steps the status page
    // and no password digit; the back key opens the menu.
    Up();
    EXPECT_EQ(view->Panel().Menus().PasswordDigit(3), 0);
    EXPECT_EQ(view->Panel().Menus().Status(), 1);
    EXPECT_EQ(Row(0).substr(0, 2), "X.");
    Down();
    EXPECT_EQ(view->Panel().Menus().Status(), 0);
    Back();
    EXPECT_EQ(view->Panel().Menus().Mode(), 2);
    EXPECT_EQ(Row(0).substr(1), "DUD");
}

TEST_F(PanelViewTest, StartingTheSimulationOnAMenuPageShowsTheRunningList)
{
    OpenSetPage();
    Edit();
    ASSERT_EQ(view->Panel().Menus().Edit(), 10);
    Command(ID_SIMULATOR);
    ASSERT_TRUE(view->Simulating());
    EXPECT_EQ(view->Panel().Menus().Mode(), 2);
    EXPECT_EQ(view->Panel().Menus().Page(), 0);
    EXPECT_EQ(view->Panel().Menus().Edit(), 0);
    EXPECT_EQ(view->Panel().Lcd().Cursor(), 0);
    EXPECT_EQ(Row(2).substr(1), "STOP");
    EXPECT_EQ(Row(4).substr(1), "WRITE");
    // The keys walk the list the LCD shows, down to its last entry.
    Down(9);
    EXPECT_EQ(view->Panel().Lcd().Cursor(), 112);
    Select(); // LANGUAGE of the running list
    EXPECT_EQ(view->Panel().Menus().Page(), 8);
    EXPECT_EQ(Row(0).substr(1), "ENGLISH");
    Command(ID_SIMULATOR);
    EXPECT_EQ(view->Panel().Menus().Page(), 0);
    EXPECT_EQ(Row(2).substr(1), "RUN");
}

} // namespace
} // namespace shelltest
