// Text screens on the ladder panel: each field kind live and stopped, the
// composition buffer, stepping through the active screens, and the mends
// for fields near the bottom, unknown numbers and bad glyph pairs.
#include "tests/ladder-panel/ladpanel_fixture.h"

using namespace paneltest;

namespace {

std::string F(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s += char(b);
    return s;
}

class TextScreenTest : public PanelFixture {
protected:
    void Running()
    {
        host.Simulating = TRUE;
        panel.Menus().SetRunState(1);
    }
    void Render(int n)
    {
        panel.TextScreens().SetCurrent(n);
        panel.RenderHmiScreen(n);
    }
};

TEST_F(TextScreenTest, TimerSetValueRowRunningAndStopped)
{
    BYTE* t = Rec(PT_T, 1);
    t[1] = 0x11; // mode 1, unit 0.01 s
    t[2] = 0x12, t[3] = 0x34;
    ScreenRow(1, 0, F({0xF0, 'T', '0', '1', ' ', '1'}));
    Render(1);
    EXPECT_EQ(Row(0), " T01=12.34Sec   ");
    // A register as set value: its text without a point.
    t[2] = 0xD5;
    Render(1);
    EXPECT_EQ(Row(0), " T01= V05 Sec   ");
    Running();
    live.Timer[1][1] = 1234;
    Render(1);
    EXPECT_EQ(Row(0), " T01=12.34Sec   ");
    // The current value row of a timer in whole seconds.
    t[1] = 0x13;
    live.Timer[1][0] = 42;
    ScreenRow(1, 1, F({0xF1, 'T', '0', '1', ' ', '1'}));
    Render(1);
    EXPECT_EQ(Row(1), " T01=0042 Sec   ");
}

TEST_F(TextScreenTest, CounterAnalogAndBitRows)
{
    Rec(PT_C, 1)[1] = 0x10;
    ScreenRow(2, 0, F({0xF1, 'C', '0', '1', ' ', '1'}));
    ScreenRow(2, 1, F({0xF1, 'A', '0', '1', ' ', '1'}));
    ScreenRow(2, 2, F({0xF0, 'M', '0', '1', ' ', '1'}));
    ScreenRow(2, 3, F({0xF0, 'N', '0', '2', ' ', '1'}));
    Render(2);
    EXPECT_EQ(Row(0), " C01=######     ");
    EXPECT_EQ(Row(1), " A01=##.##V     ");
    EXPECT_EQ(Row(2), " M01=###        ");
    EXPECT_EQ(panel.TextScreens().FieldStart(37), 0);
    Running();
    live.Counter[1][0] = 1234;
    sim.AnalogInputValues[0] = 5.5f;
    states.Of(LK_M, 1) = 1;
    Render(2);
    EXPECT_EQ(Row(0), " C01=001234     ");
    EXPECT_EQ(Row(1), " A01=05.50V     ");
    EXPECT_EQ(Row(2), " M01=ON         ");
    EXPECT_EQ(Row(3), " N02=OFF        ");
    EXPECT_EQ(panel.TextScreens().FieldStart(37), 1);
    EXPECT_EQ(panel.TextScreens().FieldStart(53), 1);
}

TEST_F(TextScreenTest, ComparatorRegisterTemperatureAndOutputRows)
{
    BYTE* g = Rec(PT_G, 1);
    g[1] = 0x10, g[6] = 0x05, g[4] = 0x23;
    ScreenRow(10, 0, F({0xF0, 'G', '0', '1', ' ', '1'}));
    ScreenRow(10, 1, F({0xF1, 'D', '0', '1', ' ', '1'}));
    ScreenRow(10, 2, F({0xF1, 'W', '0', '1', ' ', '1'}));
    ScreenRow(10, 3, F({0xF1, 'O', '0', '1', ' ', '1'}));
    Render(10);
    EXPECT_EQ(Row(0), " G01=05.23V x   ");
    EXPECT_EQ(Row(1), " DR01=######    ");
    EXPECT_EQ(Row(2), " AT01=#####.#{970}C ");
    EXPECT_EQ(Row(3), " AQ01=##.##V    ");
    Running();
    live.G[1][0] = 617;
    live.DR[1][0] = -1234;
    sim.TemperatureTenths[0] = 253;
    sim.AqRaw[0] = 2048;
    Render(10);
    EXPECT_EQ(Row(0), " G01=06.17V x   ");
    EXPECT_EQ(Row(1), " DR01=-01234    ");
    EXPECT_EQ(Row(2), " AT01= 0025.3{970}C ");
    EXPECT_EQ(Row(3), " AQ01=05.00V    ");
}

TEST_F(TextScreenTest, ClockElementRowFillsTheRowsBelow)
{
    BYTE* r = Rec(PT_R, 1);
    r[1] = 0x10; // mode 1
    r[2] = 1, r[3] = 5, r[4] = 0x08, r[5] = 0x00, r[6] = 0x17, r[7] = 0x30;
    ScreenRow(3, 1, F({0xF0, 'R', '0', '1', ' ', '1'}));
    Render(3);
    EXPECT_EQ(Row(1), " R01=MO-FR      ");
    EXPECT_EQ(Row(2), "     08:00ON    ");
    EXPECT_EQ(Row(3), "     17:30OFF   ");
}

// A clock field spans its row and the two below: while the user edits one
// of them, the scan's redraw leaves the digits typed so far; with the cursor
// elsewhere, or once the edit ends, the settings come back.
TEST_F(TextScreenTest, AnEditedClockFieldKeepsTheDigitsTyped)
{
    BYTE* r = Rec(PT_R, 1);
    r[1] = 0x10; // mode 1
    r[2] = 1, r[3] = 5, r[4] = 0x08, r[5] = 0x00, r[6] = 0x17, r[7] = 0x30;
    Rec(PT_T, 1)[1] = 0x11; // mode 1, unit 0.01 s
    ScreenRow(3, 0, F({0xF0, 'T', '0', '1', ' ', '1'}));
    ScreenRow(3, 1, F({0xF0, 'R', '0', '1', ' ', '1'}));
    Running();
    Render(3);
    ASSERT_EQ(Row(2), "     08:00ON    ");
    const struct {
        int cursorRow;
        bool kept;
    } cases[] = {{1, true}, {2, true}, {3, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cursorRow);
        Render(3);
        panel.TextScreens().SetFieldEditing(1);
        panel.Display().SetCursorCell(16 * c.cursorRow + 5);
        panel.Display().PutGlyph(16 * 2 + 5, 295 + 1); // "1" typed over the on hour
        panel.Display().PutGlyph(16 * 3 + 9, 295 + 9); // "9" typed over the off minute
        live.Timer[1][1] = 1234;
        Render(3);
        EXPECT_EQ(Row(2), c.kept ? "     18:00ON    " : "     08:00ON    ");
        EXPECT_EQ(Row(3), c.kept ? "     17:39OFF   " : "     17:30OFF   ");
        EXPECT_EQ(Row(1).substr(0, 5), " R01=");
        // The other rows follow the program as always.
        if (c.cursorRow != 0) {
            EXPECT_EQ(Row(0), " T01=12.34Sec   ");
        }
        panel.TextScreens().SetFieldEditing(0);
    }
    Render(3);
    EXPECT_EQ(Row(2), "     08:00ON    ");
}

TEST_F(TextScreenTest, ClockFieldNearTheBottomWritesOnlyTheScreensRows)
{
    BYTE* r = Rec(PT_R, 1);
    r[1] = 0x10;
    r[2] = 1, r[3] = 5, r[4] = 0x08, r[5] = 0x00, r[6] = 0x17, r[7] = 0x30;
    ScreenRow(4, 2, F({0xF0, 'R', '0', '1', ' ', '1'}));
    panel.TextScreens().FillCells(5, 7);
    panel.ComposeTextField('R', 1, 1, 32, 3);
    EXPECT_EQ(ComposedRow(4, 2), " R01=MO-FR      ");
    EXPECT_EQ(ComposedRow(4, 3), "     08:00ON    ");
    // The OFF line has no row on this screen: the next screen keeps its cells.
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(panel.TextScreens().Cells(5)[c], 7) << c;
    // On the LCD too the field stops at the last row.
    Render(4);
    EXPECT_EQ(Row(3), "     08:00ON    ");
}

TEST_F(TextScreenTest, PhoneLineStoppedAndRunning)
{
    ScreenRow(6, 0, F({0xF3, 'C', 'a', 'l', 'l', ' ', '1', '2', '3'}));
    Render(6);
    EXPECT_EQ(Row(0), " Call 123       ");
    panel.ComposeTextScreens();
    EXPECT_EQ(ComposedRow(6, 0), " Call 123       ");
    Running();
    Render(6);
    EXPECT_EQ(Row(0), "PHONE           ");
    panel.ComposeTextScreens();
    EXPECT_EQ(ComposedRow(6, 0).substr(0, 12), "phone       ");
}

TEST_F(TextScreenTest, InlineFieldsLiveAndPlaceholders)
{
    Rec(PT_T, 1)[1] = 0x11;
    ScreenRow(7, 0, F({'T', '=', 0xF2, 'T', '0', '1', ' ', 'x'}));
    ScreenRow(7, 1, F({0xF2, 'A', '0', '1', ' ', 'X'}));
    ScreenRow(7, 2, F({'Q', 0xF2, 'I', '0', '3', 'k'}));
    Render(7);
    EXPECT_EQ(Row(0), "T=#T01#x        ");
    EXPECT_EQ(Row(1), "#A01#X          ");
    EXPECT_EQ(Row(2), "Q#I03k          ");
    Running();
    live.Timer[1][0] = 1234;
    sim.ScaledAnalogValues[0] = -1234;
    states.Of(LK_I, 3) = 1;
    Render(7);
    EXPECT_EQ(Row(0), "T=12.34x        ");
    // The negative form's sixth cell is overwritten by the next column's item.
    EXPECT_EQ(Row(1), "-12.3X          ");
    EXPECT_EQ(Row(2), "QON  k          ");
}

TEST_F(TextScreenTest, SetValueTextsOfTheElementKinds)
{
    int out[16];
    auto text = [&](int cells) {
        std::string s;
        for (int i = 0; i < cells; ++i)
            s += out[i] >= 279 && out[i] <= 369 ? char(out[i] - 247) : '?';
        return s;
    };
    BYTE* c = Rec(PT_C, 1);
    c[1] = 0x10, c[2] = 0xA0, c[3] = 1, c[8] = 3; // AT03
    std::fill(out, out + 16, 0);
    panel.FormatElementSetValue('C', 1, 1, out);
    EXPECT_EQ(text(6), "AT03  ");
    BYTE* d = Rec(PT_DR, 1);
    d[1] = 0x12, d[2] = 0x34, d[3] = 0x56;
    panel.FormatElementSetValue('D', 1, 1, out);
    EXPECT_EQ(text(6), "-23456");
    BYTE* aq = Rec(PT_AQ, 1);
    aq[1] = 0x00, aq[2] = 0x25, aq[3] = 0x00; // the value bytes after the number byte
    program.SettingsBlock[6][0] = 1; // output mode 2: four times, in mA
    panel.FormatElementSetValue('O', 1, 1, out);
    EXPECT_EQ(text(6), "1000mA");
    // An element the tables lack writes nothing.
    std::fill(out, out + 16, 0);
    panel.FormatElementSetValue('T', 40, 1, out);
    EXPECT_EQ(out[0], 0);
}

TEST_F(TextScreenTest, GlyphPairsOnlyWithAnIndexThatExists)
{
    ScreenRow(8, 0, F({0xFF, 95, 0xFF, 96, 0xFE, 5, 0xFE, 64, 0xFE, 4, 0xFE, 65, 'a', 'b', 'c', 0xFF}));
    Render(8);
    EXPECT_EQ(Row(0), "{1216}{95}  {1210}{0}{1210}{59}    abc ");
    panel.ComposeTextScreens();
    EXPECT_EQ(ComposedRow(8, 0), "{1216}{95}  {1210}{0}{1210}{59}    abc ");
}

TEST_F(TextScreenTest, UnknownNumbersShowPlaceholders)
{
    Running();
    ScreenRow(9, 0, F({0xF1, 'T', '9', '9', ' ', '1'}));
    ScreenRow(9, 1, F({0xF2, 'D', 'F', 'F', ' ', ' ', 'z'}));
    ScreenRow(9, 2, F({0xF2, 'M', 'Z', 'Z', 'q'}));
    ScreenRow(9, 3, F({0xF1, 'O', '0', '9', ' ', '1'}));
    Render(9);
    EXPECT_EQ(Row(0), " T99=#####Sec   ");
    EXPECT_EQ(Row(1), "######z         ");
    EXPECT_EQ(Row(2), "### q           ");
    EXPECT_EQ(Row(3), " AQ09=##.##     ");
}

TEST_F(TextScreenTest, ComposeOnlyRealScreensAndNothingOverAStatusPage)
{
    ScreenRow(31, 0, F({'E', 'N', 'D'}));
    panel.TextScreens().FillCells(0, 7);
    panel.ComposeTextScreens();
    EXPECT_EQ(ComposedRow(31, 0), "END             ");
    EXPECT_EQ(panel.TextScreens().Cells(0)[0], 7);
    // Running with a status page shown: nothing is composed.
    Running();
    panel.TextScreens().SetCurrent(33);
    ScreenRow(31, 0, F({'N', 'E', 'W'}));
    panel.ComposeTextScreens();
    EXPECT_EQ(ComposedRow(31, 0), "END             ");
    for (int c = 0; c < 64; ++c)
        EXPECT_EQ(panel.TextScreens().Cells(0)[c], 7);
    panel.TextScreens().SetCurrent(31);
    panel.ComposeTextScreens();
    EXPECT_EQ(ComposedRow(31, 0), "NEW             ");
}

TEST_F(TextScreenTest, SteppingPastTheLastAndFirstActiveScreen)
{
    Running();
    ScreenRow(3, 0, F({'T', 'H', 'R', 'E', 'E'}));
    ScreenRow(5, 0, F({'F', 'I', 'V', 'E'}));
    states.Of(LK_H, 3) = 1;
    states.Of(LK_H, 5) = 1;
    panel.CountActiveTextScreens();
    EXPECT_EQ(panel.TextScreens().ActiveCount(), 2);
    panel.StepHmiScreen(1, 1);
    EXPECT_EQ(panel.TextScreens().Current(), 3);
    EXPECT_EQ(Row(0), "THREE           ");
    panel.StepHmiScreen(4, 1);
    EXPECT_EQ(panel.TextScreens().Current(), 5);
    EXPECT_EQ(Row(0), "FIVE            ");
    // Past the last: status page 13.
    panel.StepHmiScreen(6, 1);
    EXPECT_EQ(panel.TextScreens().Current(), 32);
    EXPECT_EQ(panel.Menus().StatusPage(), 13);
    EXPECT_EQ(Row(0), " AQ01=00.00V    ");
    // Back from the status pages to the last screen, then before the first: page 0.
    panel.StepHmiScreen(5, 0);
    EXPECT_EQ(panel.TextScreens().Current(), 5);
    panel.StepHmiScreen(2, 0);
    EXPECT_EQ(panel.TextScreens().Current(), 45);
    EXPECT_EQ(panel.Menus().StatusPage(), 0);
    EXPECT_EQ(Row(0).substr(0, 2), "I.");
}

TEST_F(TextScreenTest, SteppingStoppedFindsScreensWithTheDisplayMode)
{
    Rec(PT_H, 4)[1] = 0x10;
    ScreenRow(4, 0, F({'F', 'O', 'U', 'R'}));
    panel.StepHmiScreen(1, 1);
    EXPECT_EQ(panel.TextScreens().Current(), 4);
    EXPECT_EQ(Row(0), "FOUR            ");
    // Only earlier screens: the number moves back without a redraw.
    panel.Display().FillCells(0, 64, 279);
    panel.StepHmiScreen(9, 1);
    EXPECT_EQ(panel.TextScreens().Current(), 4);
    EXPECT_EQ(Row(0), "                ");
}

} // namespace
