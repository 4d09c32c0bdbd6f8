// The ladder panel's character map, status pages, clock screen and weekdays.
#include "tests/ladder-panel/ladpanel_fixture.h"

using namespace paneltest;

namespace {

// One relay character code and the glyph number it must map to, with the settings that choose the
// alphabet. A version of 0 or more goes into the program header with the link closed, and firmware
// is then ignored.
struct CharMapCase {
    int version;     // program header version, or -1 with the link open
    float firmware;  // with the link open
    int variant;     // second alphabet variant
    int code, glyph;
};

class CharMapTest : public PanelFixture, public ::testing::WithParamInterface<CharMapCase> {};

// Each case sets the inputs that choose a character set, builds the map, then looks up a single
// code, so a failure points to one code under one setting.
TEST_P(CharMapTest, RelayCodeGivesItsGlyph)
{
    const CharMapCase& c = GetParam();
    if (c.version >= 0) {
        // The header holds the version as two ASCII digits: 28 becomes '2' in byte 12 and '8' in
        // byte 13.
        program.ProgramHeader[12] = BYTE('0' + c.version / 10);
        program.ProgramHeader[13] = BYTE('0' + c.version % 10);
    } else {
        // Header version 30 alone would select the second alphabets. The 3.099 cases still expect
        // the first set (161 gives 414), so they fail if the header is consulted while the link is
        // open.
        host.LinkOpen = TRUE;
        host.Firmware = c.firmware;
        // The header says new; the link's firmware decides.
        program.ProgramHeader[12] = '3', program.ProgramHeader[13] = '0';
    }
    program.SecondAlphabet = c.variant;
    // The map has to be built after the version, link and variant are set, because the lookup
    // below is expected to reflect all three.
    panel.BuildLcdCharMap();
    EXPECT_EQ(panel.DeviceCharToGlyph(c.code), c.glyph) << "code " << c.code;
}

// The cases sit on the edges of ranges that share one offset. In the first set 161 to 216 map to
// code + 253 (161 gives 414). From version 28 the offset is 485 (161 gives 646), and the variant
// moves only 179 to 216, to code + 523 (179 gives 702), while 178 stays at 663. A variant set on
// an old program changes nothing: 179 still gives 432.
INSTANTIATE_TEST_SUITE_P(
    Codes, CharMapTest,
    ::testing::Values(
        // Blanks.
        CharMapCase{28, 0, 0, 0, 279}, CharMapCase{28, 0, 0, 15, 279}, CharMapCase{28, 0, 0, 229, 279},
        CharMapCase{28, 0, 0, 231, 279}, CharMapCase{28, 0, 0, 240, 279}, CharMapCase{28, 0, 0, 242, 279},
        CharMapCase{28, 0, 0, 243, 279}, CharMapCase{28, 0, 0, 254, 279}, CharMapCase{28, 0, 0, 255, 279},
        // ASCII and the fixed ranges.
        CharMapCase{27, 0, 0, 16, 263}, CharMapCase{27, 0, 0, 35, 282}, CharMapCase{27, 0, 0, 122, 369},
        CharMapCase{27, 0, 0, 123, 507}, CharMapCase{27, 0, 0, 127, 511}, CharMapCase{27, 0, 0, 128, 375},
        CharMapCase{27, 0, 0, 159, 406}, CharMapCase{27, 0, 0, 160, 423}, CharMapCase{27, 0, 0, 217, 487},
        CharMapCase{27, 0, 0, 228, 498}, CharMapCase{27, 0, 0, 232, 499}, CharMapCase{27, 0, 0, 239, 506},
        CharMapCase{27, 0, 0, 241, 937}, CharMapCase{27, 0, 0, 244, 471}, CharMapCase{27, 0, 0, 245, 470},
        CharMapCase{27, 0, 0, 246, 475}, CharMapCase{27, 0, 0, 247, 483}, CharMapCase{27, 0, 0, 248, 800},
        CharMapCase{27, 0, 0, 252, 804}, CharMapCase{27, 0, 0, 253, 473},
        // The first character set (old programs).
        CharMapCase{27, 0, 0, 161, 414}, CharMapCase{27, 0, 0, 178, 431}, CharMapCase{27, 0, 1, 179, 432},
        CharMapCase{27, 0, 1, 216, 469},
        // The second alphabets from version 28, and the variant.
        CharMapCase{28, 0, 0, 161, 646}, CharMapCase{28, 0, 1, 178, 663}, CharMapCase{28, 0, 0, 179, 664},
        CharMapCase{28, 0, 0, 216, 701}, CharMapCase{28, 0, 1, 179, 702}, CharMapCase{28, 0, 1, 216, 739},
        // With the link open the relay's firmware decides.
        CharMapCase{-1, 3.099f, 0, 161, 414}, CharMapCase{-1, 3.099f, 1, 200, 453},
        CharMapCase{-1, 3.1f, 0, 161, 646}, CharMapCase{-1, 3.1f, 1, 200, 723}));

// Printable characters map to code + 247, so '.' (46) gives 293 and 'z' (122) gives 369. '#' and
// 0xB0 have no glyph here and become the blank, 279, although the relay's own map gives code 35
// the glyph 282.
TEST_F(PanelFixture, AsciiAndGlyphConversions)
{
    EXPECT_EQ(CLadderPanel::CharToGlyph(' '), 279);
    EXPECT_EQ(CLadderPanel::CharToGlyph('#'), 279);
    EXPECT_EQ(CLadderPanel::CharToGlyph('.'), 293);
    EXPECT_EQ(CLadderPanel::CharToGlyph(':'), 305);
    EXPECT_EQ(CLadderPanel::CharToGlyph('-'), 292);
    EXPECT_EQ(CLadderPanel::CharToGlyph('z'), 369);
    EXPECT_EQ(CLadderPanel::CharToGlyph(char(0xB0)), 279);
    // The way back is not a full inverse: 942, the switched-off form of the dash 292, reads as
    // '-', but 305, which ':' maps to, reads as a space.
    EXPECT_EQ(CLadderPanel::GlyphToChar(942), '-');
    EXPECT_EQ(CLadderPanel::GlyphToChar(305), ' ');
    EXPECT_EQ(CLadderPanel::GlyphToChar(308), ' ');
    EXPECT_EQ(CLadderPanel::GlyphToChar(312), 'A');
    EXPECT_EQ(CLadderPanel::NibbleToHex(9), '9');
    EXPECT_EQ(CLadderPanel::NibbleToHex(10), 'A');
    EXPECT_EQ(CLadderPanel::NibbleToHex(15), 'F');
    // The arguments after the value are the least number of integer digits, padded with zeros, and
    // the number of decimals. Further decimals are cut, not rounded: 25.45 with one decimal gives
    // 25.4. A minus sign does not count as a digit.
    EXPECT_EQ(CLadderPanel::FormatFixedPoint(5.5f, 1, 2), CString("5.50"));
    EXPECT_EQ(CLadderPanel::FormatFixedPoint(25.45f, 4, 1), CString("0025.4"));
    EXPECT_EQ(CLadderPanel::FormatFixedPoint(-3.0f, 1, 2), CString("-3.00"));
}

// With no simulation running, marking must turn the "on" glyphs of the elements into their "off"
// forms: 292 to 942, 943 to 772 and 945 to 774. An element starts every four columns, so cell 5
// belongs to element 1 of row 0 and cell 121 to element 2 of row 7.
TEST_F(PanelFixture, LeavingTheRunningModesShowsTheLadderImageOff)
{
    panel.Display().PutGlyph(0, 292);
    panel.Display().PutGlyph(5, 943);
    panel.Display().PutGlyph(16 * 7 + 9, 945);
    panel.Display().PutGlyph(12, 292); // the coil is not touched
    panel.MarkLcdLadderStates();
    EXPECT_EQ(panel.Display().Cell(0), 942);
    EXPECT_EQ(panel.Display().Cell(5), 772);
    EXPECT_EQ(panel.Display().Cell(16 * 7 + 9), 774);
    EXPECT_EQ(panel.Display().Cell(12), 292);
    // Simulating: the power node right of element 0 of row 0 (between
    // positions 0 and 1) is on, the one right of element 1 is off.
    host.Simulating = TRUE;
    program.CellPowerPairs[0][0] = 1; // the left rail
    program.CellPowerPairs[1][0] = 1;
    program.CellPowerPairs[2][0] = -1;
    // This call works on the image the first one left, so cell 0 going from 942 back to 292 shows
    // that marking also switches glyphs on again.
    panel.MarkLcdLadderStates();
    EXPECT_EQ(panel.Display().Cell(0), 292);
    EXPECT_EQ(panel.Display().Cell(5), 772); // element 1's node is off
}

// An open first contact shows its element off: the rail left of it is
// always powered, the node right of it is not.
TEST_F(PanelFixture, TheLadderImageFollowsTheNodeRightOfEachElement)
{
    host.Simulating = TRUE;
    // The twelve columns of the three elements start as off dashes; the coil columns from 12 on
    // are left out.
    for (int i = 0; i < 12; ++i)
        panel.Display().PutGlyph(16 * 3 + i, 942);
    const int row = 3 * LAD_CELLS_PER_ROW_MAX;
    // The case "010" tells the rule apart from following the power from the left: element 1 shows
    // on although the node on its left is off, because only the node on its right counts.
    const struct {
        int node[4]; // rail, right of element 0, 1, 2
        const char* on; // elements 0..2 shown on
    } cases[] = {{{1, -1, -1, -1}, "000"}, {{1, 1, -1, -1}, "100"}, {{1, 1, 1, -1}, "110"}, {{1, 1, 1, 1}, "111"},
                 {{1, -1, 1, -1}, "010"}};
    // The image is not reset between cases, so the last one, coming after "111", also checks that
    // elements 0 and 2 go off again.
    for (const auto& c : cases) {
        for (int k = 0; k < 4; ++k)
            program.CellPowerPairs[row + k][0] = c.node[k];
        panel.MarkLcdLadderStates();
        std::string on;
        for (int k = 0; k < 3; ++k)
            on += panel.Display().Cell(16 * 3 + 4 * k) == 292 ? '1' : '0';
        EXPECT_EQ(on, c.on);
    }
}

// Row gives a glyph without a plain character as its number in braces. An operand that is on shows
// inverse, 55 below its normal glyph: '3' is 51 + 247 = 298, so I3 appears as 243.
TEST_F(PanelFixture, StatusPageZeroStoppedOffline)
{
    states.Of(LK_I, 3) = 1;
    states.Of(LK_Z, 2) = 1; // Z SET off: shown plain
    states.Of(LK_Q, 8) = 1;
    panel.BuildStatusScreen();
    EXPECT_EQ(Row(0), "I.12{243}456789ABC  ");
    EXPECT_EQ(Row(1), "Z.1234        {937} ");
    EXPECT_EQ(Row(2), "Q.1234567{248}      ");
    // English weekday in four cells, then hour and minute.
    EXPECT_EQ(Row(3), "STOP Wed. 14 07 ");
    // Cell 45 is row 2, column 13, as rows are 16 cells wide.
    EXPECT_EQ(panel.Display().CursorCell(), 45);
    EXPECT_EQ(panel.Menus().Mode(), 1);
    program.SystemSettings[LSS_Z_KEYS] = 1; // Z SET: Z shown inverse, the set mark
    panel.BuildStatusScreen();
    EXPECT_EQ(Row(1), "Z.1{242}34        {482} ");
}

TEST_F(PanelFixture, StatusClockComesFromTheRelayWhileLinked)
{
    host.LinkOpen = TRUE;
    // Weekday 6 is Saturday, counting from Sunday as 0. The 5th of March 2014 was a Wednesday, so
    // the expected "Sat." shows that the relay's weekday is displayed as given and not worked out
    // from the date.
    clock.Year = 14, clock.Month = 3, clock.Day = 5, clock.Weekday = 6, clock.Hour = 9, clock.Minute = 41;
    host.Simulating = TRUE;
    panel.BuildStatusScreen();
    EXPECT_EQ(Row(3), "RUN  Sat. 09 41 ");
    panel.Menus().SetStatusPage(1);
    // Three units are set but the relay reports one, so the first mark is 968 and the other two
    // are 969.
    host.Units = 3;
    host.RelayUnits = 1;
    states.Of(LK_X, 1) = 1;
    panel.BuildStatusScreen();
    EXPECT_EQ(Row(0), "X.{241}23456789ABC  ");
    EXPECT_EQ(Row(1), "Y.123456789ABC  ");
    EXPECT_EQ(Row(2), "EXE.{968}{969}{969}         ");
    EXPECT_EQ(Row(3), "    2014.03.05  ");
}

// A status page number and the four rows it must show while no operand is on.
struct StatusRowsCase {
    int page;
    const char* rows[4];
};

class StatusGridTest : public PanelFixture, public ::testing::WithParamInterface<StatusRowsCase> {};

// The digit before the dot is the high hexadecimal digit of the operand number and the column
// gives the low one, so M2A stands under "A" in the second row of page 3. Numbering starts at 1,
// which leaves the place of operand 0 blank. Page 14 must come out empty.
TEST_P(StatusGridTest, BitPagesShowTheirOperands)
{
    const StatusRowsCase& c = GetParam();
    panel.Menus().SetStatusPage(c.page);
    panel.BuildStatusScreen();
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(Row(r), c.rows[r]) << "page " << c.page << " row " << r;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, StatusGridTest,
    ::testing::Values(StatusRowsCase{2, {"M0. 123456789   ", " 0.ABCDEF       ", " 1.0123456789   ", " 1.ABCDEF       "}},
                      StatusRowsCase{3, {"M2.0123456789   ", " 2.ABCDEF       ", " 3.0123456789   ", " 3.ABCDEF       "}},
                      StatusRowsCase{4, {"N0. 123456789   ", " 0.ABCDEF       ", " 1.0123456789   ", " 1.ABCDEF       "}},
                      StatusRowsCase{5, {"N2.0123456789   ", " 2.ABCDEF       ", " 3.0123456789   ", " 3.ABCDEF       "}},
                      StatusRowsCase{6, {"T0. 123456789   ", " 0.ABCDEF       ", " 1.0123456789   ", " 1.ABCDEF       "}},
                      StatusRowsCase{7, {"C0. 123456789   ", " 0.ABCDEF       ", " 1.0123456789   ", " 1.ABCDEF       "}},
                      StatusRowsCase{8, {"R0. 123456789   ", " 0.ABCDEF       ", " 1.0123456789   ", " 1.ABCDEF       "}},
                      StatusRowsCase{9, {"G0. 123456789   ", " 0.ABCDEF       ", " 1.0123456789   ", " 1.ABCDEF       "}},
                      StatusRowsCase{14, {"                ", "                ", "                ", "                "}}));

TEST_F(PanelFixture, OperandsOnShowInverse)
{
    states.Of(LK_M, 0x21) = 1; // M21 on page 3, row 0 column "1"
    states.Of(LK_T, 0x1F) = 1; // T1F on page 6, row 1 column "F"
    panel.Menus().SetStatusPage(3);
    panel.BuildStatusScreen();
    // Row 0 reads "M2.0123456789", which puts the "1" of M21 in column 4.
    EXPECT_EQ(panel.Display().Cell(4), 296 - 55);
    panel.Menus().SetStatusPage(6);
    panel.BuildStatusScreen();
    EXPECT_EQ(panel.Display().Cell(56), 317 - 55); // row 3: 1A..1F
    // Cell 24 is the "F" of T0F, which must stay plain while T1F is on.
    EXPECT_EQ(panel.Display().Cell(24), 317);
}

TEST_F(PanelFixture, AnalogTemperatureAndOutputPages)
{
    // Inputs are counted from 0 in the arrays and from 1 on the display, so index 4 is A05. The
    // 12.345 of A02 shows as 12.34 because the third decimal is cut.
    sim.AnalogInputValues[0] = 5.5f;
    sim.AnalogInputValues[1] = 12.345f;
    sim.AnalogInputValues[4] = 6.0f;
    panel.Menus().SetStatusPage(10);
    panel.BuildStatusScreen();
    EXPECT_EQ(Row(0), " A01=05.50V     ");
    EXPECT_EQ(Row(1), " A02=12.34V     ");
    panel.Menus().SetStatusPage(11);
    // The alternate view of this page shows the inputs as currents, in mA; that of page 12 shows
    // temperatures in Fahrenheit, 25.0 x 9 / 5 + 32 = 77.0.
    panel.Menus().SetPage11AltView(1);
    panel.BuildStatusScreen();
    EXPECT_EQ(Row(0), " A05=20.00mA    ");
    sim.TemperatureValues[0] = 25.0f;
    panel.Menus().SetStatusPage(12);
    panel.BuildStatusScreen();
    EXPECT_EQ(Row(0), " AT01= 0025.0{970}C ");
    panel.Menus().SetPage12AltView(1);
    panel.BuildStatusScreen();
    EXPECT_EQ(Row(0), " AT01= 0077.0{970}F ");
    // Outputs: live values while running, the stored value while stopped.
    program.SettingsBlock[7][0] = 1; // AQ02 a current output
    // The stored value is packed decimal, two digits to a byte: 0x05, 0x00 reads as 0500, shown
    // with two decimals.
    BYTE* aq1 = Rec(PT_AQ, 1);
    aq1[1] = 0, aq1[2] = 0x05, aq1[3] = 0x00; // 500: 5.00 V, behind the record's number byte
    panel.Menus().SetStatusPage(13);
    panel.BuildStatusScreen();
    EXPECT_EQ(Row(0), " AQ01=05.00V    ");
    // Only the unit is compared, since this test puts no value in the record of AQ02.
    EXPECT_EQ(Row(1).substr(11, 2), "mA");
    host.Simulating = TRUE;
    sim.AnalogOutputValues[0] = 7.25f;
    // As a current output AQ02 shows four times this value, 2.5 giving 10.00mA, while AQ01 shows
    // its 7.25 unchanged as volts.
    sim.AnalogOutputValues[1] = 2.5f;
    panel.BuildStatusScreen();
    EXPECT_EQ(Row(0), " AQ01=07.25V    ");
    EXPECT_EQ(Row(1), " AQ02=10.00mA   ");
}

// Without a link there is no firmware version to show, so the title has "Vx.x" in its place.
TEST_F(PanelFixture, RtcSetOfflineShowsThePcClock)
{
    panel.BuildRtcScreen();
    EXPECT_EQ(Row(0), "RTC SET Vx.x    ");
    EXPECT_EQ(Row(1), "  2026.12.09    ");
    EXPECT_EQ(Row(2), "  Wed. 14 07    ");
}

TEST_F(PanelFixture, RtcSetLinkedShowsTheRelayAndTheEditedValues)
{
    host.LinkOpen = TRUE;
    host.FirmwareText = "3.1";
    clock.Year = 14, clock.Month = 2, clock.Day = 28, clock.Weekday = 5, clock.Hour = 23, clock.Minute = 59;
    panel.BuildRtcScreen();
    EXPECT_EQ(Row(0), "RTC SET V3.1    ");
    EXPECT_EQ(Row(1), "  2014.02.28    ");
    EXPECT_EQ(Row(2), "  Fri. 23 59    ");
    panel.Menus().SetState(MENU_STATE_VALUE_ENTRY);
    // Cells 20 and 21 are the last two year digits in row 1, so the edited year is kept as single
    // digits by cell and 2 and 7 give 2027. The other parts come from the clock entry. The relay's
    // clock still holds 2014.02.28, so the new rows prove that the entry wins during editing.
    panel.Display().SetEditValue(20, 2), panel.Display().SetEditValue(21, 7);
    panel.ClockEntry().SetMonth(7), panel.ClockEntry().SetDay(4), panel.ClockEntry().SetWeekday(0),
        panel.ClockEntry().SetHour(6);
    panel.ClockEntry().SetMinute(5);
    panel.BuildRtcScreen();
    EXPECT_EQ(Row(1), "  2027.07.04    ");
    EXPECT_EQ(Row(2), "  Sun. 06 05    ");
}

// The two weekday cells per language (Sunday first), as the relay writes them.
struct WeekdayCase {
    int language;
    int cells[7][2];
};

// The glyph of a printable character, by the same offset of 247 that CharToGlyph uses.
int G(char c) { return c + 247; }

TEST_F(PanelFixture, WeekdaysInTenLanguages)
{
    // Language 8 writes Sunday as one letter and a blank. The glyphs of language 9 come from the
    // second alphabet without the variant (664 to 701), and the 705 of language 10 from the
    // variant's range (702 to 739).
    const WeekdayCase cases[] = {
        {1, {{G('S'), G('U')}, {G('M'), G('O')}, {G('T'), G('U')}, {G('W'), G('E')}, {G('T'), G('H')}, {G('F'), G('R')}, {G('S'), G('A')}}},
        {2, {{G('D'), G('I')}, {G('L'), G('U')}, {G('M'), G('A')}, {G('M'), G('E')}, {G('J'), G('E')}, {G('V'), G('E')}, {G('S'), G('A')}}},
        {3, {{G('D'), G('O')}, {G('L'), G('U')}, {G('M'), G('A')}, {G('M'), G('I')}, {G('J'), G('U')}, {G('V'), G('I')}, {G('S'), G('A')}}},
        {4, {{G('D'), G('O')}, {G('L'), G('U')}, {G('M'), G('A')}, {G('M'), G('E')}, {G('G'), G('I')}, {G('V'), G('E')}, {G('S'), G('A')}}},
        {5, {{G('S'), G('O')}, {G('M'), G('O')}, {G('D'), G('I')}, {G('M'), G('I')}, {G('D'), G('O')}, {G('F'), G('R')}, {G('S'), G('A')}}},
        {6, {{G('D'), G('O')}, {G('S'), G('G')}, {G('T'), G('E')}, {G('Q'), G('A')}, {G('Q'), G('I')}, {G('S'), G('X')}, {G('S'), G('A')}}},
        {7, {{G('S'), G('U')}, {G('M'), G('O')}, {G('T'), G('U')}, {G('W'), G('E')}, {G('T'), G('H')}, {G('F'), G('R')}, {G('S'), G('A')}}},
        {8, {{G('N'), 279}, {G('P'), G('N')}, {G('W'), G('T')}, {G('S'), G('R')}, {G('C'), G('Z')}, {G('P'), G('T')}, {G('S'), G('P')}}},
        {9, {{666, 682}, {680, 678}, {666, 683}, {682, 681}, {688, 683}, {680, 683}, {682, 665}}},
        {10, {{G('P'), G('z')}, {G('P'), G('t')}, {G('S'), G('a')}, {705, G('r')}, {G('P'), G('r')}, {G('C'), G('u')}, {G('C'), G('t')}}},
    };
    for (const WeekdayCase& c : cases) {
        program.LcdLanguage = c.language;
        for (int d = 0; d < 7; ++d) {
            // Glyph 1 is not expected from either writer, so a cell that still holds 1 was not
            // written.
            panel.Display().FillCells(0, 64, 1);
            panel.PutLcdWeekday(d, 10, 11);
            EXPECT_EQ(panel.Display().Cell(10), c.cells[d][0]) << "language " << c.language << " day " << d;
            EXPECT_EQ(panel.Display().Cell(11), c.cells[d][1]) << "language " << c.language << " day " << d;
            // The cells are filled again so that the long writer cannot pass on what the short one
            // left.
            panel.Display().FillCells(0, 64, 1);
            panel.PutLcdWeekdayLong(d, 10, 11);
            // In these two languages the long form is three letters and a dot in cells 10 to 13;
            // cell 14 must keep its filler.
            if (c.language == 1 || c.language == 7) {
                EXPECT_EQ(panel.Display().Cell(14), 1) << "the long form takes four cells";
                continue;
            }
            // The long writer gives the same two cells (language 9's
            // Tuesday and Wednesday included) and leaves no cell stale.
            EXPECT_EQ(panel.Display().Cell(10), c.cells[d][0]) << "long, language " << c.language << " day " << d;
            EXPECT_EQ(panel.Display().Cell(11), c.cells[d][1]) << "long, language " << c.language << " day " << d;
        }
    }
    program.LcdLanguage = 1;
    panel.Display().FillCells(0, 64, 1);
    // Only the first two cells are passed, and the long form goes on into the two after them:
    // "Wed." fills 53 to 56, in mixed case unlike the short "WE", and 57 stays untouched.
    panel.PutLcdWeekdayLong(3, 53, 54);
    EXPECT_EQ(panel.Display().Cell(53), G('W'));
    EXPECT_EQ(panel.Display().Cell(54), G('e'));
    EXPECT_EQ(panel.Display().Cell(55), G('d'));
    EXPECT_EQ(panel.Display().Cell(56), 293);
    EXPECT_EQ(panel.Display().Cell(57), 1);
    panel.PutLcdWeekday(7, 0, 1); // outside 0..6: nothing
    EXPECT_EQ(panel.Display().Cell(0), 1);
}

} // namespace
