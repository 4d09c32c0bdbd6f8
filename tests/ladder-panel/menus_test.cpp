// The relay's menus in the running ladder editor, offline: every main-menu
// line opened and left in two languages, the running relay's menu, and the
// pages' actions (run and stop, clear, write and read without a link, SET,
// PASSWORD with its lock notice and prompts, LANGUAGE, INITIAL, ANALOG SET),
// all with the keys pressed by the mouse. A picture of the main menu is kept
// in the build tree (ladder-panel-shots).
#include "tests/ladder-view/ladview_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "tests/harness/testenv.h"
#include "ladder/panel/ladderpanel.h"
#include "ladder/view/ladres.h"
#include "tests/ladder-panel/panel_keys.h"

#include <QDir>

using namespace ladviewtest;
using namespace panelkeys;

namespace {

class PanelMenuTest : public LadViewTest {
protected:
    CLadderPanel& P() { return *view->Panel(); }
    void EnterPanel()
    {
        Command(ID_LAD_PANEL_MODE);
        vlm::PumpMessages(5);
        ASSERT_EQ(view->PanelMode(), 1);
    }
    // From the status display to main-menu line n.
    void OpenLine(int n)
    {
        Press(view, ESC);
        ASSERT_EQ(P().Menus().Mode(), 2);
        ASSERT_EQ(P().Menus().Page(), 0);
        Press(view, DOWN, n);
        ASSERT_EQ(P().Display().CursorCell(), 16 * n);
    }
    bool Asked(const char* text) const
    {
        for (const auto& a : asked)
            if (a.text.Find(text) >= 0)
                return true;
        return false;
    }
};

struct LineCase {
    int line;
    int page;         // the page OK opens (0: none)
    int row;          // the visible row compared
    int col;          // from this column
    const char* en;   // its beginning in ENGLISH (empty: not compared)
    const char* de;   // and in DEUTSCH
};

// The main menu's words, the page each line opens and the first words of
// that page, as the relay's menu is described.
const LineCase kLines[] = {
    {0, 1, 3, 0, "STOP LINE001", "STOP LINE001"},
    {1, 2, 0, 0, "", ""},
    {2, 3, 0, 0, "", ""},
    {3, 4, 0, 0, "RUN PROG.", "RUN PROG."},
    {4, 5, 0, 0, "", ""},
    {5, 6, 0, 0, "CLEAR PROG.", "L{397}ESC.PROG."},
    {6, 0, 0, 0, "", ""},
    {7, 0, 0, 0, "", ""},
    {8, 9, 0, 0, "ID SET", "ID SAT."},
    {9, 10, 0, 0, "RTC SET Vx.x", "RTC SET Vx.x"},
    {10, 11, 0, 0, "A01=GAIN  :", "A01=GEWI  :"},
    {11, 12, 0, 0, "PASSWORD   x", "KENNWORT   x"}, // x: no password
    {12, 13, 0, 1, "ENGLISH", "FRAN{503}AIS"},
    {13, 14, 0, 0, " INITIAL", " INITIALE"},
};

const char* const kMenuEn[14] = {"LADDER", "FUN.BLOCK", "PARAMETER", "RUN", "DATA REGISTER", "CLEAR PROG.", "WRITE",
                                 "READ", "SET", "RTC SET", "ANALOG SET", "PASSWORD", "LANGUAGE", "INITIAL"};
const char* const kMenuDe[14] = {"LEITER", "FUN.BLOCK", "PARAMETER", "RUN", "DATA REGISTER", "L{397}ESC.PROG.",
                                 "SCHREIBEN", "LESEN", "SATZ", "RTC SAT.", "ANALOG SAT.", "KENNWORT", "SPRACHE",
                                 "INITIALE"};

TEST_F(PanelMenuTest, EveryMainMenuLineOpensAndLeavesInTwoLanguages)
{
    for (int language : {1, 5}) {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.LcdLanguage = language; });
        EnterPanel();
        Press(view, ESC);
        for (int n = 0; n < 14; ++n)
            EXPECT_EQ(Trimmed(BufferRow(P(), n).substr(1)), language == 1 ? kMenuEn[n] : kMenuDe[n])
                << "language " << language << " line " << n;
        Press(view, ESC);
        EXPECT_EQ(P().Menus().Mode(), 1) << "ESC on the main menu: the status display";
        for (const LineCase& c : kLines) {
            SCOPED_TRACE(testing::Message() << "language " << language << " line " << c.line);
            asked.clear();
            OpenLine(c.line);
            Press(view, OK);
            EXPECT_EQ(P().Menus().Page(), c.page);
            const char* expected = language == 1 ? c.en : c.de;
            if (*expected) {
                EXPECT_EQ(VisibleRow(P(), c.row).substr(std::size_t(c.col), std::strlen(expected)), expected);
            }
            if (c.page == 0) {
                EXPECT_TRUE(Asked("not open")) << "WRITE and READ need the link";
            } else {
                if (c.line == 0)
                    view->OnTimer(LPT_LINE_NUMBER); // the line-number line ends
                Press(view, ESC);
            }
            EXPECT_EQ(P().Menus().Mode(), 2);
            EXPECT_EQ(P().Menus().Page(), 0) << "back on the main menu";
            EXPECT_EQ(P().Display().CursorCell(), 16 * c.line) << "on the page's own line";
            Press(view, ESC);
            EXPECT_EQ(P().Menus().Mode(), 1);
        }
        Command(ID_LAD_LADDER_MODE);
    }
}

TEST_F(PanelMenuTest, RunningRelayHasNineLinesAndRunStopSwitchesIt)
{
    EnterPanel();
    OpenLine(3);
    Press(view, OK);
    EXPECT_EQ(P().Display().CursorCell(), 48) << "the cursor starts on NO";
    Press(view, OK);
    EXPECT_EQ(view->SimulationRunning(), 0) << "NO changes nothing";
    EXPECT_EQ(P().Display().CursorCell(), 48);
    Press(view, OK);
    Press(view, UP);
    EXPECT_EQ(P().Display().CursorCell(), 32);
    Press(view, OK);
    EXPECT_EQ(view->SimulationRunning(), 1) << "YES runs the program";
    EXPECT_EQ(P().Menus().Page(), 0);
    EXPECT_EQ(P().Display().CursorCell(), 48);
    EXPECT_EQ(Trimmed(BufferRow(P(), 3).substr(1)), "STOP");
    EXPECT_EQ(Trimmed(BufferRow(P(), 5).substr(1)), "WRITE");
    EXPECT_EQ(Trimmed(BufferRow(P(), 8).substr(1)), "LANGUAGE");
    EXPECT_EQ(Trimmed(BufferRow(P(), 9)), "") << "nine lines";
    Press(view, DOWN, 9);
    EXPECT_EQ(P().Display().CursorCell(), 128) << "the last line of the running menu";
    // WRITE is refused while the relay runs.
    asked.clear();
    Press(view, UP, 3);
    Press(view, OK);
    EXPECT_TRUE(Asked("not open"));
    EXPECT_EQ(P().Menus().Page(), 0);
    // STOP PROG. with YES stops it.
    Press(view, UP, 2);
    Press(view, OK);
    EXPECT_EQ(VisibleRow(P(), 0).substr(0, 10), "STOP PROG.");
    Press(view, UP);
    Press(view, OK);
    EXPECT_EQ(view->SimulationRunning(), 0);
    EXPECT_EQ(Trimmed(BufferRow(P(), 3).substr(1)), "RUN");
}

TEST_F(PanelMenuTest, ClearProgramEmptiesItOnlyOnYes)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { std::memcpy(prog.LadderTextGrid, "I01-------- -Q01", 16); });
    view->GetDocument()->SetModifiedFlag(FALSE);
    EnterPanel();
    OpenLine(5);
    Press(view, OK);
    Press(view, OK); // NO
    EXPECT_EQ(view->Program().LadderTextGrid[0], 'I') << "NO keeps the program";
    EXPECT_EQ(P().Display().CursorCell(), 80);
    Press(view, OK);
    Press(view, UP);
    Press(view, OK);
    EXPECT_EQ(view->Program().LadderTextGrid[0], ' ');
    EXPECT_EQ(view->Program().LadderTextGrid[13], ' ');
    EXPECT_EQ(view->Program().LadderTextGrid[3], 0) << "link columns hold nothing";
    EXPECT_EQ(view->Program().RowLayout, 0);
    EXPECT_EQ(view->Program().Password, 0);
    EXPECT_TRUE(view->GetDocument()->IsModified());
    EXPECT_EQ(P().Menus().Page(), 0);
    EXPECT_EQ(P().Display().CursorCell(), 80) << "back on the CLEAR PROG. line";
}

TEST_F(PanelMenuTest, SetPageStoresTheStationOffline)
{
    const int before = view->GetDocument()->m_nStationId;
    EnterPanel();
    OpenLine(8);
    Press(view, OK);
    EXPECT_EQ(P().Display().CursorCell(), 14);
    Press(view, EDIT);
    EXPECT_EQ(P().Menus().State(), 10);
    Press(view, UP);
    Press(view, OK);
    EXPECT_EQ(P().Menus().State(), 0);
    EXPECT_EQ(view->GetDocument()->m_nStationId, before / 10 * 10 + (before % 10 + 1) % 10);
    // Down walks the rows and the three pages; the labels follow.
    Press(view, DOWN, 4);
    EXPECT_EQ(P().Menus().SetPageScreen(), 2);
    EXPECT_EQ(VisibleRow(P(), 0).substr(0, 10), "I/O NUMBER");
    Press(view, DOWN, 4);
    EXPECT_EQ(P().Menus().SetPageScreen(), 3);
    EXPECT_EQ(VisibleRow(P(), 2).substr(0, 9), "COIL REC.");
    // COIL REC. is entered from its setting.
    Press(view, DOWN, 2);
    EXPECT_EQ(P().Display().CursorCell(), 46);
    view->Program().SizeModeSetting() = 4;
    Press(view, EDIT);
    EXPECT_EQ(P().Display().EditValue(46), 4);
    Press(view, UP);
    Press(view, OK);
    EXPECT_EQ(view->Program().SizeModeSetting(), 5);
    Press(view, ESC);
    EXPECT_EQ(P().Display().CursorCell(), 128);
    EXPECT_EQ(P().Menus().SetPageScreen(), 1);
}

TEST_F(PanelMenuTest, PasswordLocksTheMenuAndItsDigitsAreNotKept)
{
    EnterPanel();
    OpenLine(11);
    Press(view, OK);
    Press(view, EDIT);
    Press(view, UP, 3);
    EXPECT_EQ(VisibleRow(P(), 2).substr(4, 4), "0003");
    Press(view, OK);
    EXPECT_EQ(view->Program().Password, 3);
    EXPECT_EQ(P().Display().Cell(11), LCD_MARK_CHOSEN);
    EXPECT_EQ(VisibleRow(P(), 2).substr(4, 4), "***" + std::string(1, '*'));
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(P().Display().EditValue(i), 0);
    // A protected line shows the notice for a second.
    Press(view, ESC);
    Press(view, UP, 11);
    Press(view, OK);
    EXPECT_EQ(P().Display().MessageHold(), 1);
    EXPECT_EQ(VisibleRow(P(), 0), "PASSWORD   {498}    ");
    view->OnTimer(LPT_NOTICE);
    EXPECT_EQ(P().Display().MessageHold(), 0);
    EXPECT_EQ(Trimmed(BufferRow(P(), 0).substr(1)), "LADDER");
    // PARAMETER is not protected.
    Press(view, DOWN, 2);
    Press(view, OK);
    EXPECT_EQ(P().Menus().Page(), 3);
    Press(view, ESC);
    EXPECT_EQ(P().Display().CursorCell(), 32);
    // The password removed again: the same digits.
    Press(view, DOWN, 9);
    Press(view, OK);
    Press(view, EDIT);
    Press(view, UP, 3);
    Press(view, OK);
    EXPECT_EQ(view->Program().Password, 0);
}

TEST_F(PanelMenuTest, LockPromptOpensOnlyWithTheRightDigits)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.Password = 0xA001; });
    EnterPanel();
    Press(view, ESC);
    EXPECT_EQ(P().Menus().LockPrompt(), 1);
    EXPECT_EQ(P().Menus().Page(), 12);
    Press(view, EDIT);
    Press(view, UP); // 000 1
    Press(view, ESC);
    EXPECT_EQ(view->Program().Password, 0xA001) << "ESC on the lock prompt does not remove the password";
    EXPECT_EQ(P().Display().EditValue(7), 0) << "the typed digit is gone";
    // The right digits open the menu.
    P().Display().SetEditValue(4, 10);
    P().Menus().SetState(MENU_STATE_VALUE_ENTRY);
    P().Display().SetEditValue(7, 1);
    Press(view, OK);
    EXPECT_EQ(P().Menus().Mode(), 2);
    EXPECT_EQ(P().Menus().Page(), 0);
    EXPECT_EQ(P().Menus().LockPrompt(), 0);
    EXPECT_EQ(P().Display().EditValue(4), 0);
}

TEST_F(PanelMenuTest, MenuPasswordPromptDropsWrongDigits)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { std::memset(prog.TextScreens[1], ' ', 64); });
    Command(ID_LAD_SIMULATOR);
    vlm::PumpMessages(5);
    view->Simulation()->SetPaused(true); // no scan clears the H coil meanwhile
    EnterPanel();
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.Password = 0x0012; });
    view->SetOperandState(LK_H, 1, 1);
    P().FollowTextScreens();
    ASSERT_EQ(P().TextScreens().ActiveCount(), 1);
    Press(view, ESC);
    EXPECT_EQ(P().Menus().PasswordPrompt(), 1);
    Press(view, EDIT);
    Press(view, UP, 2); // 0002: wrong
    Press(view, OK);
    EXPECT_EQ(P().Menus().State(), -1);
    EXPECT_EQ(P().Menus().Mode(), 1);
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(P().Display().EditValue(i), 0) << "a wrong password leaves no digits behind";
    Press(view, EDIT);
    P().Display().SetEditValue(6, 1), P().Display().SetEditValue(7, 2);
    Press(view, OK);
    EXPECT_EQ(P().Menus().Mode(), 2) << "the right password opens the menu";
    EXPECT_EQ(P().Display().EditValue(6), 0);
}

TEST_F(PanelMenuTest, LanguageInitialAndAnalogSet)
{
    EnterPanel();
    OpenLine(12);
    Press(view, OK);
    Press(view, DOWN, 9);
    EXPECT_EQ(P().Menus().LanguageTopRow(), 6);
    Press(view, OK);
    EXPECT_EQ(view->Program().LcdLanguage, 10);
    EXPECT_EQ(view->Program().SecondAlphabet, 1);
    Press(view, UP, 2);
    Press(view, OK);
    EXPECT_EQ(view->Program().LcdLanguage, 8);
    EXPECT_EQ(view->Program().SecondAlphabet, 1) << "POLSKI keeps the alphabet variant";
    Press(view, ESC);
    EXPECT_EQ(Trimmed(BufferRow(P(), 12).substr(1)), "J{416}ZYK");
    // INITIAL: DUD (FDB in POLSKI).
    Press(view, DOWN);
    Press(view, OK);
    EXPECT_EQ(Trimmed(VisibleRow(P(), 3).substr(1)), "FDB");
    Press(view, DOWN);
    Press(view, OK);
    EXPECT_EQ(P().Menus().InitialProgram(), 0);
    EXPECT_EQ(P().Display().CursorCell(), 208);
    // ANALOG SET: a first gain of 000 is stored as 001.
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.LcdLanguage = 1; });
    BYTE* a1 = view->Program().Params.Record(PT_ANALOG, 1);
    BYTE* a2 = view->Program().Params.Record(PT_ANALOG, 2);
    // Byte 0 of a record is its header: gain hundreds, tens and units, sign, offset.
    a1[1] = 0, a1[2] = 0, a1[3] = 0, a1[4] = 0;
    a2[1] = 1, a2[2] = 0x23, a2[3] = 0x10, a2[4] = 0x45;
    Press(view, UP, 3);
    Press(view, OK);
    EXPECT_EQ(VisibleRow(P(), 2), "A02=GAIN  :123  ");
    EXPECT_EQ(VisibleRow(P(), 3).substr(4, 9), "OFFSET:-4");
    Press(view, EDIT);
    Press(view, OK);
    EXPECT_EQ(a1[2], 0x01) << "the first channel's gain is at least 001";
    EXPECT_EQ(a2[1], 1);
    EXPECT_EQ(a2[2], 0x23);
    EXPECT_EQ(a2[3] >> 4, 1) << "the minus sign kept";
    // Down past the last row: channels 3 and 4.
    Press(view, DOWN, 4);
    EXPECT_EQ(P().Menus().AnalogPair34(), 1);
    EXPECT_EQ(VisibleRow(P(), 0).substr(0, 4), "A03=");
    Press(view, ESC);
    EXPECT_EQ(P().Menus().AnalogPair34(), 0);
    EXPECT_EQ(P().Display().CursorCell(), 160);
}

// ANALOG SET browsing: leaving the four rows downwards shows the next pair of
// channels (A03/A04, A05/A06, A07/A08) with the cursor on cell 11; the last pair
// keeps the cursor on row 3. Upwards the pairs come back in turn, and the first
// pair keeps the cursor on row 0.
TEST_F(PanelMenuTest, AnalogSetStepsThroughEveryPairOfChannelsAndBack)
{
    EnterPanel();
    OpenLine(10);
    Press(view, OK);
    ASSERT_EQ(VisibleRow(P(), 0).substr(0, 4), "A01=");
    for (const char* label : {"A03=", "A05=", "A07="}) {
        Press(view, DOWN, 4);
        EXPECT_EQ(VisibleRow(P(), 0).substr(0, 4), label);
        EXPECT_EQ(P().Display().CursorCell(), 11) << label;
    }
    Press(view, DOWN, 4);
    EXPECT_EQ(VisibleRow(P(), 0).substr(0, 4), "A07=") << "the last pair stays";
    EXPECT_EQ(P().Display().CursorCell(), 59) << "column 11 of row 3";
    Press(view, UP, 4);
    EXPECT_EQ(VisibleRow(P(), 0).substr(0, 4), "A05=");
    EXPECT_EQ(P().Display().CursorCell(), 11);
    for (const char* label : {"A03=", "A01="}) {
        Press(view, UP);
        EXPECT_EQ(VisibleRow(P(), 0).substr(0, 4), label);
        EXPECT_EQ(P().Display().CursorCell(), 11) << label;
    }
    Press(view, UP);
    EXPECT_EQ(VisibleRow(P(), 0).substr(0, 4), "A01=") << "the first pair stays";
    EXPECT_EQ(P().Display().CursorCell(), 11);
}

// A small model has no data registers: OK on the DATA REGISTER line
// leaves the main menu as it is; a full model opens the register list.
TEST_F(PanelMenuTest, DataRegisterLineOpensOnlyWhereTheModelHasRegisters)
{
    EnterPanel();
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SmallProgram = 1; });
    OpenLine(4);
    Press(view, OK);
    EXPECT_EQ(P().Menus().Mode(), 2);
    EXPECT_EQ(P().Menus().Page(), 0);
    EXPECT_EQ(P().Display().CursorCell(), 64);
    EXPECT_EQ(P().Menus().State(), 0);
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SmallProgram = 0; });
    Press(view, OK);
    EXPECT_EQ(P().Menus().Page(), 5);
    EXPECT_EQ(P().Display().CursorCell(), 3);
}

TEST_F(PanelMenuTest, MainMenuPictureShowsItsWords)
{
    EnterPanel();
    Press(view, ESC);
    Press(view, DOWN, 5);
    QImage img = Grab();
    const QString dir = QString::fromStdString(testenv::OutputSubdir("ladder-panel-shots"));
    QDir().mkpath(dir);
    img.save(dir + "/menu_main.png");
    // Rows 2 to 5 in the window; "PARAMETER" in the first row, nothing in its last cells.
    EXPECT_EQ(P().Display().TopRow(), 2);
    auto black = [&](const CRect& r) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right - 2; ++x)
                if (PixelAt(img, Xc(x), Y(y)) == 0x000000)
                    return true;
        return false;
    };
    EXPECT_TRUE(black(P().Geometry().CellRects()[1])) << "the P of PARAMETER";
    EXPECT_FALSE(black(P().Geometry().CellRects()[15]));
    EXPECT_TRUE(black(P().Geometry().CellRects()[16 * 3 + 1])) << "the C of CLEAR PROG.";
}

} // namespace
