// The function-element screens on the panel's LCD: the block pictures and
// the parameter lists of each kind offline and live, the page turn of the
// two-page elements, the value fields stepped digit by digit, operands
// stepped and read back, a mode's defaults, the data-register list and the
// data-link words.
#include "tests/ladder-panel/ladpanel_fixture.h"

#include <cstring>
#include <functional>
#include <vector>

using namespace paneltest;

namespace {

// The glyphs of cells (r, c) .. (r, c + n - 1) as RowText shows them.
std::string Cells(const CLadderPanel& p, int r, int c, int n)
{
    // The glyph run 279 to 369 lies 247 above the ASCII codes, so 279 is a blank, 293 the point,
    // 296 the digit 1 and 369 the letter z. A glyph outside that run, such as the minus sign 523,
    // comes out as its number in braces. One LCD cell can therefore become five characters of the
    // string, and string positions match LCD columns only where no braces come before them.
    std::string s;
    for (int i = 0; i < n; ++i) {
        // A display row is 16 cells wide, so row 3, column 5 is cell 53. The reads run straight on
        // through the cell array, and a count that passes column 15 continues in the next row.
        const int g = p.Display().Cell(16 * r + c + i);
        s += g >= 279 && g <= 369 ? std::string(1, char(g - 247)) : "{" + std::to_string(g) + "}";
    }
    return s;
}

// Three bytes of a parameter value.
void Put3(BYTE* at, BYTE a, BYTE b, BYTE c)
{
    // The bytes hold packed decimal digits, two to a byte: 0x00, 0x01, 0x23 shows as 00123. The
    // top digit of the first byte is a tag rather than a digit of the value in the cases below:
    // 0x10, 0x00, 0x45 is -00045, and 0x20, 0x01, 0x00 is a reference shown as V01.
    at[0] = a, at[1] = b, at[2] = c;
}

// One block picture to build and what the LCD must then hold. The pair first and kind spells the
// label: a blank first letter with T gives T01, while A with R gives AR01. The number n is
// 1-based, as in the label.
struct ScreenCase {
    const char* name;
    char first, kind;
    int n;
    bool live;
    // Fills the parameter record, the live values or the input and output states before the
    // picture is built. It gets the fixture as an argument because the table is made outside any
    // test object.
    std::function<void(PanelFixture&)> setup;
    std::vector<std::string> rows; // rows 0 .. 3
    int cursor;                    // -1: not checked
};

class ElementScreenTest : public PanelFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ElementScreenTest, BlockPictureShowsTheElement)
{
    // The setup has to run before the build, since the picture is drawn once from the record and
    // the live values as they stand at that moment.
    const ScreenCase& c = GetParam();
    c.setup(*this);
    // With the simulation on, the picture takes its numbers from the live values; with it off,
    // those fields stay blank or show the stored record. The timer cases with base 1 show both
    // sides: row 1 is empty offline and reads 05.23Sec live.
    host.Simulating = c.live ? TRUE : FALSE;
    panel.ElementScreen().SetAtTop(1);
    panel.Display().SetTopRow(40); // the FUN.BLOCK picture stands at the top whatever the program display's row
    panel.BuildFunctionBlockScreen(c.first, c.kind, c.n);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(Row(r), c.rows[std::size_t(r)]) << c.name << " row " << r;
    if (c.cursor >= 0) {
        // The panel keeps the glyph under the cursor apart from the cell array. The two must agree
        // after a build, or putting the saved glyph back would leave a wrong character in the
        // picture.
        EXPECT_EQ(panel.Display().CursorCell(), c.cursor) << c.name;
        EXPECT_EQ(panel.Display().CursorGlyph(), panel.Display().Cell(c.cursor)) << c.name;
    }
}

// The expected rows spell 16 cells each, with a braced number standing for one cell. The cursor is
// 16 times the row plus the column, so 36 is row 2, column 4, the first digit of the timer preset,
// and 4 is the mode digit in row 0, used when a mode has no preset to edit.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ElementScreenTest,
    ::testing::Values(
        ScreenCase{"timer_base1",
                   ' ',
                   'T',
                   1,
                   false,
                   [](PanelFixture& f) {
                       // The high digit of byte 1 is the mode and the low digit the time base, so
                       // 0x11 is mode 1 with base 1. Bytes 2 and 3 are the preset in packed
                       // decimal: 0x12, 0x34 with base 1 reads 12.34Sec.
                       BYTE* r = f.Rec(PT_T, 1);
                       r[1] = 0x11, r[2] = 0x12, r[3] = 0x34, r[6] = 0;
                   },
                   {"   {477}1       {476}   ", "  1{407}        {371}   ", "   {371}12.34Sec{277}T01",
                    "   {472}        {474}   "},
                   36},
        ScreenCase{"timer_mode0",
                   ' ',
                   'T',
                   2,
                   false,
                   [](PanelFixture& f) { f.Rec(PT_T, 2)[1] = 0x01; },
                   {"   {477}0       {476}   ", "   {371}        {371}   ", "   {371}        {277}T02",
                    "   {472}        {474}   "},
                   4},
        ScreenCase{"timer_live",
                   ' ',
                   'T',
                   1,
                   true,
                   [](PanelFixture& f) {
                       f.Rec(PT_T, 1)[1] = 0x11;
                       // Live slot 0 is the running value and slot 1 the preset, both plain
                       // integers in units of the time base. With base 1, 523 reads 05.23Sec and
                       // 1234 reads 12.34Sec.
                       f.live.Timer[1][0] = 523, f.live.Timer[1][1] = 1234;
                   },
                   {"   {477}1       {476}   ", "  1{407}05.23Sec{371}   ", "   {371}12.34Sec{277}T01",
                    "   {472}        {474}   "},
                   36},
        ScreenCase{"counter_mode1",
                   ' ',
                   'C',
                   1,
                   false,
                   [](PanelFixture& f) {
                       // The six-digit count is not stored in one run: bytes 2 and 3 hold the
                       // upper four digits and byte 8 the lowest two. Here 0x00, 0x01 and 0x23
                       // give 000123.
                       BYTE* r = f.Rec(PT_C, 1);
                       r[1] = 0x10, r[2] = 0x00, r[3] = 0x01, r[8] = 0x23;
                       // An input takes two bytes, a letter and a packed number, so 'I' with 0x01
                       // is I01. The letters 'L' and 'o' in the two places mean no input is
                       // assigned and show as Low.
                       r[4] = 'I', r[5] = 0x01, r[6] = 'L', r[7] = 'o';
                   },
                   {"   {477}1       {476}   ", "I01{407}        {371}   ", "   {371} 000123 {277}C01",
                    "Low{372}        {474}   "},
                   39},
        ScreenCase{"counter_mode8_live",
                   ' ',
                   'C',
                   1,
                   true,
                   [](PanelFixture& f) {
                       // In mode 8 the low digit of byte 1 picks the input, so 0x82 shows mode 8
                       // in row 0 and I2 in row 1. The live numbers then come from slots 3 to 5:
                       // 1234 as 12.34, then the two six-digit counts.
                       f.Rec(PT_C, 1)[1] = 0x82;
                       f.live.Counter[1][3] = 1234, f.live.Counter[1][4] = 5, f.live.Counter[1][5] = 6;
                       f.states.Of(LK_C, 1) = 1;
                   },
                   {"   {477}8 ON    {476}   ", "I2 12.34    {371}   ", "   000005   {277}C01", "   000006   {474}   "},
                   36},
        ScreenCase{"clock_mode3",
                   ' ',
                   'R',
                   1,
                   false,
                   [](PanelFixture& f) {
                       BYTE* r = f.Rec(PT_R, 1);
                       // Mode 3 keeps three pairs of packed bytes. Bytes 2 and 3 show in row 0 as
                       // 12-25, bytes 4 and 5 in row 2 as 03.31, and bytes 6 and 7 in row 3 as
                       // 04.01. The mode digit moves to row 1 because row 0 is taken.
                       r[1] = 0x30, r[2] = 0x12, r[3] = 0x25, r[4] = 0x03, r[5] = 0x31, r[6] = 0x04, r[7] = 0x01;
                   },
                   {"   {477} 12-25  {476}   ", "  3{407}        {371}   ", "   {371} 03.31  {277}R01",
                    "   {472} 04.01  {474}   "},
                   38},
        ScreenCase{"data_register_negative",
                   'D',
                   'R',
                   5,
                   false,
                   [](PanelFixture& f) { Put3(f.Rec(PT_DR, 5) + 1, 0x10, 0x00, 0x45); },
                   {"                ", "                ", "DR05={523}00045     ", "                "},
                   38},
        ScreenCase{"data_register_live",
                   'D',
                   'R',
                   5,
                   true,
                   [](PanelFixture& f) { f.live.DR[5][0] = -5; },
                   {"                ", "       00000    ", "DR05={523}00005     ", "                "},
                   38},
        ScreenCase{"ar_mode1",
                   'A',
                   'R',
                   1,
                   false,
                   [](PanelFixture& f) {
                       // The record has the mode in byte 1, three-byte values from byte 2 on, two
                       // inputs at bytes 23 to 26 and the output at bytes 27 and 28. The three
                       // values cover the tagged forms in turn: 00100 plain, -00005 negative and
                       // V01 as a reference. The cursor at 55 stands on the first digit of V01's
                       // number.
                       BYTE* r = f.Rec(PT_AR, 1);
                       r[1] = 0x10;
                       Put3(r + 2, 0x00, 0x01, 0x00);
                       Put3(r + 5, 0x10, 0x00, 0x05);
                       Put3(r + 8, 0x20, 0x01, 0x00);
                       r[23] = 'I', r[24] = 0x02, r[25] = 'L', r[26] = 'o', r[27] = 1, r[28] = 0x03;
                   },
                   {"  1{373}       {476}    ", "I02{407} 00100 {277}M03 ", "Low{407}{523}00005 {277}AR01",
                    "   {472}  V01  {474}   1"},
                   55},
        ScreenCase{"ar_live",
                   'A',
                   'R',
                   1,
                   true,
                   [](PanelFixture& f) {
                       f.Rec(PT_AR, 1)[1] = 0x20;
                       // Setting the second byte of each input to 'o' is enough on the fixture's
                       // record for both to show as Low. The output bytes are left alone and show
                       // as Nop.
                       f.Rec(PT_AR, 1)[24] = 'o', f.Rec(PT_AR, 1)[26] = 'o';
                       f.live.AR[1][0] = 10, f.live.AR[1][1] = -20, f.live.AR[1][2] = 30, f.live.AR[1][3] = 40;
                   },
                   {"  2{373} 00010 {476}    ", "Low{407}{523}00020 {277}Nop ", "Low{407} 00030 {277}AR01",
                    "   {472} 00040 {474}   1"},
                   53},
        ScreenCase{"md_offline",
                   'M',
                   'D',
                   1,
                   false,
                   [](PanelFixture& f) {
                       // This record has no mode byte, so its three values begin at byte 1 and not
                       // at byte 2 as in the AR record. Row 0 has no mode digit for the same
                       // reason.
                       BYTE* r = f.Rec(PT_MD, 1);
                       Put3(r + 1, 0x00, 0x01, 0x23);
                       Put3(r + 4, 0x10, 0x00, 0x07);
                       Put3(r + 7, 0x20, 0x02, 0x00);
                   },
                   {"   {477}       {476}    ", "   {371} 00123 {277}Nop ", "   {371}{523}00007 {277}MD01",
                    "   {472}  V02  {474}    "},
                   56},
        ScreenCase{"comparator_mode4",
                   ' ',
                   'G',
                   1,
                   false,
                   [](PanelFixture& f) {
                       BYTE* r = f.Rec(PT_G, 1);
                       // Bytes 6 and 7 say how bytes 4 and 5 are read: 0xF3 makes the partner an
                       // analog input number, so 0xF3 with 1 is A01. The threshold is split like
                       // the counter's count, over bytes 2, 3 and 8. Mode 4 shows the first
                       // operand alone, which is why A02 does not appear.
                       r[1] = 0x40, r[2] = 0x05, r[3] = 0x00, r[8] = 0, r[6] = 0xF3, r[4] = 1, r[7] = 0xF3, r[5] = 2;
                   },
                   {"   {477}4       {476}   ", "   {371}  A01 V {371}   ", "   {371}        {277}G01",
                    "   {472} 05.00V {474}   "},
                   56},
        ScreenCase{"hold_element",
                   ' ',
                   'H',
                   1,
                   false,
                   [](PanelFixture& f) { f.Rec(PT_H, 1)[1] = 0x20; },
                   {"   {477}2       {476}   ", "   {371}        {371}   ", "   {371}        {277}H01",
                    "   {472}        {474}   "},
                   4},
        ScreenCase{"data_link_mode1",
                   ' ',
                   'L',
                   1,
                   false,
                   [](PanelFixture& f) {
                       // The station number decides the words used in mode 1. For station 10 they
                       // begin at W17, and four of them end at W20.
                       f.host.Station = 10;
                       BYTE* r = f.Rec(PT_L, 1);
                       // Here the digits of byte 1 are the other way round from the timer's: the
                       // high one is the count and the low one the mode. 0x41 is four points in
                       // mode 1, so M05 runs to 5 + 4 - 1, shown as M08.
                       r[1] = 0x41, r[2] = 'M', r[3] = 0x05;
                   },
                   {"   {477}1       {476}   ", "  4{407}M05{480}08  {371}   ", "   {371} {497}  {497}   {277}L01",
                    "   {472}W17{480}20  {474}   "},
                   20},
        ScreenCase{"data_link_mode2",
                   ' ',
                   'L',
                   1,
                   false,
                   [](PanelFixture& f) {
                       BYTE* r = f.Rec(PT_L, 1);
                       // In mode 2 the first word comes from byte 4 and not from the station. With
                       // a count of 3, Q01 runs to Q03 and W05 to W07.
                       r[1] = 0x32, r[2] = 'Q', r[3] = 0x01, r[4] = 0x05;
                   },
                   {"   {477}2       {476}   ", "  3{407}Q01{480}03  {371}   ", "   {371} {496}  {496}   {277}L01",
                    "   {472}W05{480}07  {474}   "},
                   20},
        ScreenCase{"pwm_mode2",
                   ' ',
                   'P',
                   1,
                   false,
                   [](PanelFixture& f) {
                       BYTE* r = f.Rec(PT_P, 1);
                       // Byte 56 is the output number, placed after the eight value pairs and the
                       // inputs. Mode 2 draws the first pair, at bytes 2 and 5, as 01000 and
                       // 00050.
                       r[1] = 0x20, r[56] = 1;
                       Put3(r + 2, 0x00, 0x10, 0x00);
                       Put3(r + 5, 0x00, 0x00, 0x50);
                   },
                   {"   {477}2       {476}   ", "   {371}        {277}Q01", "   {371} 01000  {277}P01",
                    "   {472} 00050  {474}   "},
                   37},
        ScreenCase{
            "pi_live",
            'P',
            'I',
            1,
            true,
            [](PanelFixture& f) { f.live.PI[1][0] = 1, f.live.PI[1][3] = 2, f.live.PI[1][4] = 3, f.live.PI[1][5] = 4; },
            {"   {477} 00001 {476}    ", "   {371} 00002 {277}Nop ", "   {371} 00003 {277}PI01",
             "   {472} 00004 {474}   1"},
            53},
        ScreenCase{"mx_live",
                   'M',
                   'X',
                   1,
                   true,
                   [](PanelFixture& f) {
                       f.Rec(PT_MX, 1)[15] = 'o', f.Rec(PT_MX, 1)[17] = 'o';
                       // The live slots fill the rows from top to bottom. Different values, 5 to
                       // 8, make a swapped slot show up in the expected rows.
                       for (int v = 0; v < 4; ++v)
                           f.live.MX[1][v] = 5 + v;
                   },
                   {"   {477} 00005 {476}    ", "Low{407} 00006 {371}    ", "Low{407} 00007 {277}MX01",
                    "   {472} 00008 {474}    "},
                   53},
        ScreenCase{"mu_live",
                   'M',
                   'U',
                   1,
                   true,
                   [](PanelFixture& f) { f.live.MU[1][0] = 0x1A, f.live.MU[1][1] = 0x1234, f.live.MU[1][2] = 0xBEEF; },
                   {"   {477}       {476}    ", "   {371}   1A  {371}    ", "   {371} 1234  {277}MU01",
                    "   {472} BEEF  {474}    "},
                   56},
        ScreenCase{"shift_live",
                   ' ',
                   'S',
                   1,
                   true,
                   [](PanelFixture& f) {
                       BYTE* r = f.Rec(PT_SHIFT, 1);
                       // Byte 1 is the number of outputs and bytes 2 and 3 the first of them, so 4
                       // from Q01 gives the range Q01 to Q04. With the shift active at position 3,
                       // row 1 names the output that is on, Q03.
                       r[1] = 4, r[2] = 'Q', r[3] = 0x01, r[4] = 'I', r[5] = 0x02;
                       f.sim.ShiftActive = 1, f.sim.ShiftPosition = 3;
                   },
                   {"   {477}        {476}   ", "  4{407}Q03     {371}   ", "I02{407}Q01{523}Q04 {277}S01",
                    "   {472}        {474}   "},
                   18},
        ScreenCase{"unknown_kind",
                   ' ',
                   'K',
                   1,
                   false,
                   [](PanelFixture& f) { f.panel.Display().SetCursorCell(7); },
                   {"   {477}        {476}   ", "   {371}        {371}   ", "   {407}        {277}   ",
                    "   {472}        {474}   "},
                   7}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

TEST_F(PanelFixture, BlockPictureInTheProgramDisplayStandsAtItsRow)
{
    // With AtTop at 0 the picture is placed at the display's top row instead of row 0. Top row 10
    // begins at cell 160, so the label lies two rows further on and the cursor on the mode digit
    // is 160 + 4 = 164.
    Rec(PT_T, 1)[1] = 0x01;
    panel.ElementScreen().SetAtTop(0);
    panel.Display().SetTopRow(10);
    panel.BuildFunctionBlockScreen(' ', 'T', 1);
    EXPECT_EQ(RowText(panel.Display().Cells() + 160, 2), "   {371}        {277}T01");
    EXPECT_EQ(panel.Display().CursorCell(), 164);
}

TEST_F(PanelFixture, TwoPageKindsSetThePageFlagOthersLeaveIt)
{
    // Building a PI picture raises the flag, but building a one-page kind does not lower it: it is
    // still 1 after the MD picture. Code that goes from a two-page kind to a one-page kind has to
    // clear the flag itself.
    panel.ElementScreen().SetAtTop(1);
    panel.BuildFunctionBlockScreen(' ', 'T', 1);
    EXPECT_EQ(panel.ElementScreen().HasPages(), 0);
    panel.BuildFunctionBlockScreen('P', 'I', 1);
    EXPECT_EQ(panel.ElementScreen().HasPages(), 1);
    EXPECT_EQ(panel.Display().Cell(63), 296);
    panel.BuildFunctionBlockScreen('M', 'D', 1);
    EXPECT_EQ(panel.ElementScreen().HasPages(), 1);
}

TEST_F(PanelFixture, FunBlockPageOpensOnTimerOne)
{
    Rec(PT_T, 1)[1] = 0x11;
    panel.Menus().SetMode(LCD_MODE_MENU), panel.Menus().SetPage(MENU_PAGE_FUN_BLOCK);
    panel.ElementScreen().SetHasPages(1); // left from a PI shown before
    panel.ShowNewBlockScreen();
    EXPECT_EQ(panel.ElementScreen().HasPages(), 0);
    EXPECT_EQ(panel.Menus().State(), 3);
    EXPECT_EQ(panel.ElementScreen().AtTop(), 1);
    EXPECT_EQ(panel.Display().CursorCell(), 45);
    EXPECT_EQ(panel.Display().CursorGlyph(), CLadderPanel::CharToGlyph('T'));
    // The label is taken from the end of the string because the braced frame glyphs before it make
    // the row longer than 16 characters.
    EXPECT_EQ(Row(2).substr(Row(2).size() - 3), "T01");
}

// ---- Parameter screens ----

struct ParamCase {
    const char* name;
    char first, kind;
    int n;
    bool live;
    // The parameter list reads the page from the last cell, cell 63, as the previous list left it.
    // A blank, 279, gives page 1; the digit 1, glyph 296, gives page 2.
    int pageCell; // the glyph in the last cell before the call
    std::function<void(PanelFixture&)> setup;
    std::vector<std::string> rows;
};

class ParamScreenTest : public PanelFixture, public ::testing::WithParamInterface<ParamCase> {};

TEST_P(ParamScreenTest, ParameterListShowsTheValues)
{
    const ParamCase& c = GetParam();
    c.setup(*this);
    host.Simulating = c.live ? TRUE : FALSE;
    // This must come before the build, which reads the cell to choose the page and then writes its
    // own page digit there.
    panel.Display().PutGlyph(63, c.pageCell);
    panel.BuildFunctionBlockEditScreen(c.first, c.kind, c.n);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(Row(r), c.rows[std::size_t(r)]) << c.name << " row " << r;
}

// Makes a setup that stores the four second-page values at bytes 11, 14, 17 and 20. The mode is
// captured by value, so the returned function stays valid after this call ends. The third value
// depends on the mode: 0x01, 0x23, 0x00 lists as 01.23 in mode 1 and as 1230 in mode 2, where the
// fourth value is not listed.
auto ArRecord(int mode)
{
    return [mode](PanelFixture& f) {
        BYTE* r = f.Rec(PT_AR, 1);
        r[1] = BYTE(mode << 4);
        Put3(r + 11, 0x00, 0x00, 0x07);
        Put3(r + 14, 0x00, 0x00, 0x08);
        Put3(r + 17, 0x01, 0x23, 0x00);
        Put3(r + 20, 0x10, 0x00, 0x09);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ParamScreenTest,
    ::testing::Values(
        ParamCase{"timer_mode0", ' ', 'T', 1, false, 279, [](PanelFixture& f) { f.Rec(PT_T, 1)[1] = 0x01; },
                  {"             T01", "                ", " No Parameter   ", "                "}},
        // Time base 3 counts whole seconds.
        ParamCase{"timer_base3_seconds", ' ', 'T', 1, false, 279,
                  [](PanelFixture& f) {
                      BYTE* r = f.Rec(PT_T, 1);
                      r[1] = 0x13, r[2] = 0x12, r[3] = 0x34;
                  },
                  {"             T01", "                ", " T =1234 Sec    ", "                "}},
        ParamCase{"timer_live", ' ', 'T', 1, true, 279,
                  [](PanelFixture& f) {
                      f.Rec(PT_T, 1)[1] = 0x12;
                      // Time base 2 counts tenths, so 77 reads 007.7 and 1234 reads 123.4Sec.
                      f.live.Timer[1][0] = 77, f.live.Timer[1][1] = 1234;
                  },
                  {"             T01", "    007.7       ", " T =123.4Sec    ", "                "}},
        ParamCase{"counter_mode1", ' ', 'C', 1, false, 279,
                  [](PanelFixture& f) {
                      BYTE* r = f.Rec(PT_C, 1);
                      r[1] = 0x10, r[2] = 0x00, r[3] = 0x45, r[8] = 0x67;
                  },
                  {"             C01", "                ", " C =004567      ", "                "}},
        ParamCase{"counter_mode8_live", ' ', 'C', 1, true, 279,
                  [](PanelFixture& f) {
                      f.Rec(PT_C, 1)[1] = 0x81;
                      f.live.Counter[1][3] = 250, f.live.Counter[1][4] = 11, f.live.Counter[1][5] = 22;
                  },
                  {"             C01", " T =02.50       ", " C{496}=000011      ", " C{497}=000022      "}},
        ParamCase{"comparator_mode1", ' ', 'G', 1, false, 279,
                  [](PanelFixture& f) {
                      BYTE* r = f.Rec(PT_G, 1);
                      r[1] = 0x10, r[2] = 0x02, r[3] = 0x50, r[8] = 0;
                      // The first operand carries the mark 0xF3 and lists as A01. The second has
                      // no mark, so its two bytes are a plain packed value: 0x04 and 0x75 list as
                      // 04.75V.
                      r[6] = 0xF3, r[4] = 0x01, r[7] = 0x04, r[5] = 0x75;
                  },
                  {"             G01", " Ax= A01 V      ", " Ay=04.75V      ", " G =02.50V      "}},
        ParamCase{"pi_page1", 'P', 'I', 1, false, 279,
                  [](PanelFixture& f) {
                      BYTE* r = f.Rec(PT_PI, 1);
                      Put3(r + 2, 0x00, 0x01, 0x00);
                      Put3(r + 5, 0x00, 0x02, 0x00);
                      Put3(r + 8, 0x01, 0x23, 0x45);
                  },
                  {"            PI01", " Kp= 00100      ", " Ti= 00200      ", " Td= 123.45Sec 1"}},
        ParamCase{"pi_page2", 'P', 'I', 1, false, 296,
                  [](PanelFixture& f) {
                      // The second page goes on where the first page's three values, at bytes 2, 5
                      // and 8, stop. The point moves with the field: digits 00456 show as
                      // 0045.6Sec and 01234 as 012.34Sec.
                      BYTE* r = f.Rec(PT_PI, 1);
                      Put3(r + 11, 0x00, 0x00, 0x50);
                      Put3(r + 14, 0x00, 0x04, 0x56);
                      Put3(r + 17, 0x00, 0x12, 0x34);
                  },
                  {"            PI01", " SV= 00050      ", " PV= 0045.6Sec  ", " Ts= 012.34Sec 2"}},
        ParamCase{"ar_page2_mode1", 'A', 'R', 1, false, 296, ArRecord(1),
                  {" S = 00007  AR01", " R = 00008      ", " A = 01.23      ", " B ={523}00009     2"}},
        ParamCase{"ar_page2_mode2", 'A', 'R', 1, false, 296, ArRecord(2),
                  {"            AR01", " L3= 00007      ", " ML= 00008      ", " Ta= 1230      2"}},
        // A stored mode the relay does not know lists as mode 1, inside the screen.
        ParamCase{"ar_page2_mode3", 'A', 'R', 1, false, 296, ArRecord(3),
                  {" S = 00007  AR01", " R = 00008      ", " A = 01.23      ", " B ={523}00009     2"}},
        ParamCase{"ar_page1_mode1", 'A', 'R', 1, false, 279,
                  [](PanelFixture& f) {
                      BYTE* r = f.Rec(PT_AR, 1);
                      r[1] = 0x10;
                      Put3(r + 2, 0x00, 0x00, 0x01);
                      Put3(r + 5, 0x00, 0x00, 0x02);
                      Put3(r + 8, 0x00, 0x00, 0x03);
                  },
                  {"            AR01", " L1= 00001      ", " L2= 00002      ", " ML= 00003     1"}},
        ParamCase{"mu_live_shows_stored", 'M', 'U', 1, true, 279,
                  [](PanelFixture& f) {
                      BYTE* r = f.Rec(PT_MU, 1);
                      // Byte 9 is packed decimal but the list shows hexadecimal, so 0x26 means 26
                      // and appears as 1A. The live value 99 set next must not appear, because
                      // this list shows the stored parameters even while simulating.
                      r[8] = 0, r[9] = 0x26, r[2] = 0x80, r[3] = 0x12, r[6] = 0x34;
                      f.live.MU[1][0] = 99;
                  },
                  {"            MU01", " ID=1A          ", " V1=DR12        ", " V2=DR34        "}},
        ParamCase{"mx_page2", 'M', 'X', 1, false, 296,
                  [](PanelFixture& f) {
                      BYTE* r = f.Rec(PT_MX, 1);
                      Put3(r + 8, 0x00, 0x00, 0x03);
                      Put3(r + 11, 0x00, 0x00, 0x04);
                  },
                  {"            MX01", " V2= 00003      ", " V3= 00004      ", "               2"}}),
    [](const ::testing::TestParamInfo<ParamCase>& info) { return std::string(info.param.name); });

TEST_F(PanelFixture, ParameterPageOpensOnTimerOneAndTurnsPages)
{
    panel.ShowNewBlockParamScreen();
    EXPECT_EQ(panel.Menus().State(), 3);
    EXPECT_EQ(panel.Display().CursorCell(), 13);
    EXPECT_EQ(panel.Display().CursorGlyph(), CLadderPanel::CharToGlyph('T'));
    // PI: a blank last cell asks for page 1, the page built leaves its digit.
    panel.Display().PutGlyph(63, 279);
    panel.BuildFunctionBlockEditScreen('P', 'I', 1);
    EXPECT_EQ(panel.Display().Cell(63), 296);
    // The same call again now finds the digit 1 that the first call left, and so builds page 2.
    panel.BuildFunctionBlockEditScreen('P', 'I', 1);
    EXPECT_EQ(panel.Display().Cell(63), 297);
    EXPECT_EQ(Row(1).substr(0, 4), " SV=");
}

TEST_F(PanelFixture, ClockSwitchInModeFourShowsItsWeekdayWhereTheKeysStepIt)
{
    BYTE* r = Rec(PT_R, 1);
    // In mode 4 byte 3 is the weekday, and the time 07:30:15 comes from bytes 4, 5 and 7.
    r[1] = 0x40, r[3] = 2, r[4] = 0x07, r[5] = 0x30, r[7] = 0x15;
    panel.BuildFunctionBlockEditScreen(' ', 'R', 1);
    // The weekday the keys step and OK reads: row 3, columns 2 and 3.
    panel.PutLcdWeekday(2, 4000, 4001);
    // The expected weekday is drawn at cells 4000 and 4001, well away from the four rows under
    // test. Comparing cells this way keeps the test free of the glyph numbers of the weekday
    // characters.
    EXPECT_EQ(panel.Display().Cell(50), panel.Display().Cell(4000));
    EXPECT_EQ(panel.Display().Cell(51), panel.Display().Cell(4001));
    EXPECT_NE(panel.Display().Cell(50), 279);
    // The weekday must not stand in row 0 as well, where the keys would not reach it.
    EXPECT_EQ(panel.Display().Cell(8), 279);
    EXPECT_EQ(panel.Display().Cell(9), 279);
    EXPECT_EQ(Cells(panel, 3, 4, 12), " 07:30:15   ");
    EXPECT_EQ(Row(2).substr(0, 2), "ON");
    EXPECT_EQ(Row(3).substr(0, 2), "  ");
}

TEST_F(PanelFixture, LiveClockSwitchShowsTheShownClocksWeekdayAndTime)
{
    BYTE* r = Rec(PT_R, 1);
    r[1] = 0x40;
    host.Simulating = TRUE;
    host.Now.Second = 42;
    // Weekday 6 here differs from the Wednesday expected below, so the test fails if the list
    // takes its weekday from the relay's clock instead of the host's.
    clock.Weekday = 6; // a stale relay clock while the link is closed
    panel.BuildFunctionBlockEditScreen(' ', 'R', 1);
    EXPECT_EQ(Cells(panel, 1, 4, 9), " 14:07:42");
    panel.PutLcdWeekday(3, 4000, 4001); // the PC's Wednesday
    EXPECT_EQ(panel.Display().Cell(18), panel.Display().Cell(4000));
    EXPECT_EQ(panel.Display().Cell(19), panel.Display().Cell(4001));
}

// ---- Page turn of the two-page pictures ----

TEST_F(PanelFixture, PageKeyTurnsTheArPictureAndBack)
{
    // ArRecord returns a setup function, which is applied to this fixture at once.
    ArRecord(1)(*this);
    panel.Menus().SetPage(MENU_PAGE_FUN_BLOCK);
    panel.ElementScreen().SetAtTop(1);
    panel.BuildFunctionBlockScreen('A', 'R', 1);
    // The page key's handler reads the page digit in cell 63 and draws the other page. The picture
    // is on page 1, so this call gives page 2, and the same call further down gives page 1 again.
    panel.RefreshFunctionBlockScreen(LK_AR);
    EXPECT_EQ(panel.Display().Cell(63), 297);
    EXPECT_EQ(Cells(panel, 0, 4, 6), " 00007");
    EXPECT_EQ(Cells(panel, 1, 4, 6), " 00008");
    EXPECT_EQ(Cells(panel, 2, 4, 6), " 01.23");
    // The seven cells are the frame glyph, the sign and five digits. The cursor then stands on
    // cell 53, the first digit after the sign.
    EXPECT_EQ(Cells(panel, 3, 3, 7), "{472}{523}00009");
    EXPECT_EQ(panel.Display().CursorCell(), 53);
    panel.RefreshFunctionBlockScreen(LK_AR);
    EXPECT_EQ(panel.Display().Cell(63), 296);
    // Page 1 shows a number in row 0 only while simulating, so going back must also wipe the 00007
    // that page 2 left there.
    EXPECT_EQ(Cells(panel, 0, 4, 6), "      ");
    // Any other code does nothing.
    panel.RefreshFunctionBlockScreen(7);
    EXPECT_EQ(panel.Display().Cell(63), 296);
}

struct LiveArCase {
    int mode;
    int row;
    std::string text;
};

TEST_F(PanelFixture, LiveArSecondPageFloatByMode)
{
    const LiveArCase cases[] = {{2, 3, "0012.3"}, {1, 2, "12.34 "}};
    for (const LiveArCase& c : cases) {
        Rec(PT_AR, 1)[1] = BYTE(c.mode << 4);
        // Live slots are integers, so a fractional value is stored as the bit pattern of the
        // float. The picture turns it back and places the point by mode: 12.34 shows as 0012.3 in
        // row 3 for mode 2, and as 12.34 in row 2 for mode 1.
        live.AR[1][6] = LadderLiveValues::FloatBits(12.34f);
        host.Simulating = TRUE;
        panel.ElementScreen().SetAtTop(1);
        panel.Menus().SetPage(MENU_PAGE_FUN_BLOCK);
        // Each case starts from a fresh page 1. Without the rebuild the second case would start on
        // page 2, and the page key would turn it back to page 1.
        panel.BuildFunctionBlockScreen('A', 'R', 1);
        panel.RefreshFunctionBlockScreen(LK_AR);
        EXPECT_EQ(Cells(panel, c.row, 5, 6), c.text) << c.mode;
    }
}

TEST_F(PanelFixture, PaintRefreshKeepsThePageAndTheCursor)
{
    host.Simulating = TRUE;
    live.PI[1][0] = 5;
    panel.Menus().SetMode(LCD_MODE_MENU), panel.Menus().SetPage(MENU_PAGE_FUN_BLOCK),
        panel.Menus().SetState(MENU_STATE_BLOCK_SCREEN);
    panel.ElementScreen().SetAtTop(1);
    panel.BuildFunctionBlockScreen('P', 'I', 1);
    live.PI[1][0] = 6;
    // A repaint must bring in the new value without acting as a page key: cell 63 still holds the
    // digit 1 while the number goes from 5 to 6.
    panel.RefreshBlockScreenAtPaint();
    EXPECT_EQ(panel.Display().Cell(63), 296);
    EXPECT_EQ(Cells(panel, 0, 5, 5), "00006");
    // A one-page picture is rebuilt from its label; the cursor stays.
    live.Timer[1][0] = 1;
    Rec(PT_T, 1)[1] = 0x13;
    // Building the timer picture would leave the flag set by PI, so it is cleared by hand before
    // the one-page picture is drawn.
    panel.ElementScreen().SetHasPages(0);
    panel.BuildFunctionBlockScreen(' ', 'T', 1);
    // Cell 45 is the T of the label, not the cell where a build puts the cursor for a timer with a
    // preset, which is 36. The check after the repaint thus shows that the cursor was kept and not
    // placed anew.
    panel.Display().SetCursorCell(45);
    panel.Display().SetCursorGlyph(panel.Display().Cell(45));
    live.Timer[1][0] = 42;
    panel.RefreshBlockScreenAtPaint();
    EXPECT_EQ(Cells(panel, 1, 4, 8), "0042 Sec"); // time base 3 counts seconds
    EXPECT_EQ(panel.Display().CursorCell(), 45);
}

// A running timer shows the unit of its time base, as the stored preset
// does: 0.01 s and 0.1 s with their points, whole seconds, whole minutes.
TEST_F(PanelFixture, LiveTimerShowsTheUnitOfItsTimeBase)
{
    host.Simulating = TRUE;
    panel.ElementScreen().SetAtTop(1);
    // The raw numbers stay the same for all four time bases, so a difference in the text can come
    // only from the unit.
    live.Timer[1][0] = 1234;
    live.Timer[1][1] = 5678;
    const struct {
        int timeBase;
        const char* current;
        const char* set;
    } cases[] = {{1, "12.34Sec", "56.78Sec"}, {2, "123.4Sec", "567.8Sec"}, {3, "1234 Sec", "5678 Sec"},
                 {4, "1234 Min", "5678 Min"}};
    for (const auto& c : cases) {
        // The high digit keeps mode 1, which has a preset to show, and the low digit is the time
        // base: base 2 gives 0x12, and 1234 reads 123.4Sec.
        Rec(PT_T, 1)[1] = BYTE(0x10 | c.timeBase);
        panel.BuildFunctionBlockScreen(' ', 'T', 1);
        EXPECT_EQ(Cells(panel, 1, 4, 8), c.current) << "time base " << c.timeBase;
        EXPECT_EQ(Cells(panel, 2, 4, 8), c.set) << "time base " << c.timeBase;
    }
}

// ---- Value fields ----

std::vector<int> Field(const char* text) // sign then five digits; '-' the minus sign 523
{
    std::vector<int> cells;
    for (const char* p = text; *p; ++p)
        cells.push_back(*p == '-' ? 523 : *p == ' ' ? 279 : CLadderPanel::CharToGlyph(*p));
    return cells;
}

struct DigitCase {
    const char* name;
    const char* before;
    // Index 0 is the sign cell, 1 the ten-thousands digit and 5 the units. A nonzero up steps
    // upward and 0 steps downward.
    int index, up, isSigned;
    const char* after;
    int arPage;   // 0: not an AR screen; else the page digit
    int arCursor; // the cursor's cell on the AR screen
};

class StepEditDigitTest : public PanelFixture, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(StepEditDigitTest, DigitStepsWithinTheFieldsRange)
{
    const DigitCase& c = GetParam();
    // The AR ranges depend on what the LCD shows, so the test puts down the pieces that identify
    // the field: R in the label at cell 45, mode 1 at cell 2, the page digit at cell 63 and the
    // cursor in the row being edited.
    if (c.arPage) {
        panel.ElementScreen().SetHasPages(1);
        panel.ElementScreen().SetAtTop(1);
        panel.Menus().SetPage(MENU_PAGE_FUN_BLOCK);
        panel.Display().PutGlyph(45, CLadderPanel::CharToGlyph('R'));
        panel.Display().PutGlyph(2, CLadderPanel::CharToGlyph('1'));
        // Glyph 295 is the digit 0, so page 1 gives 296 and page 2 gives 297.
        panel.Display().PutGlyph(63, 295 + c.arPage);
        panel.Display().SetCursorCell(c.arCursor);
    }
    std::vector<int> cells = Field(c.before);
    // StepEditDigit gets a bare pointer and indexes up to six cells, so the test has to stop here
    // if a field text has another length.
    ASSERT_EQ(cells.size(), 6u);
    panel.StepEditDigit(cells.data(), c.index, c.up, c.isSigned);
    EXPECT_EQ(cells, Field(c.after)) << c.name;
}

// A digit steps without carry, and a result outside the range is passed over. Units of 65535 go to
// 0, since 65536 is too large, and those of -32768 go to 0, since -32769 is too low. The
// ten-thousands of a signed 00000 step down to 3, but to 2 in AR row 0 of page 2, whose range is
// narrower. Where no other digit fits, the field stays: 00001 down in AR row 1 is unchanged. On AR
// page 1 the sign toggles even with isSigned at 0.
INSTANTIATE_TEST_SUITE_P(
    Ranges, StepEditDigitTest,
    ::testing::Values(DigitCase{"unsigned_top_units_up", " 65535", 5, 1, 0, " 65530", 0, 0},
                      DigitCase{"signed_zero_down", " 00000", 1, 0, 1, " 30000", 0, 0},
                      DigitCase{"signed_negative_up_past_low", "-32768", 5, 1, 1, "-32760", 0, 0},
                      DigitCase{"sign_toggles", " 00012", 0, 1, 1, "-00012", 0, 0},
                      DigitCase{"unsigned_sign_cell_has_no_step", " 00012", 0, 0, 0, " 00012", 0, 0},
                      DigitCase{"index_outside_the_field", " 00012", 6, 1, 1, " 00012", 0, 0},
                      DigitCase{"ar_row2_thousands", " 00500", 2, 1, 1, " 00500", 2, 38},
                      DigitCase{"ar_page1_sign_toggle", " 15000", 0, 1, 0, "-15000", 1, 20},
                      DigitCase{"ar_row1_low_one_down_ends", " 00001", 5, 0, 1, " 00001", 2, 25},
                      DigitCase{"ar_row0_down_from_zero", " 00000", 1, 0, 1, " 20000", 2, 5}),
    [](const ::testing::TestParamInfo<DigitCase>& info) { return std::string(info.param.name); });

TEST_F(PanelFixture, CursorSnapsOntoAnEditableCellAndAlwaysEnds)
{
    // Column 4 blank, column 5 a digit: one step right.
    panel.Display().PutGlyph(16 + 5, CLadderPanel::CharToGlyph('7'));
    // The search goes from the cursor toward the middle of the row: rightward from column 4 here,
    // leftward from column 12 in the next case.
    panel.Display().SetCursorCell(16 + 4);
    panel.SnapCursorToEditableCell();
    EXPECT_EQ(panel.Display().CursorCell(), 21);
    // From column 12 leftward over the point and the minus sign.
    panel.Display().PutGlyph(32 + 9, CLadderPanel::CharToGlyph('3'));
    // The minus sign, 523, and the point, 293, are passed over, so the cursor ends on the digit 3
    // at column 9, cell 41.
    panel.Display().PutGlyph(32 + 10, 523);
    panel.Display().PutGlyph(32 + 11, 293);
    panel.Display().SetCursorCell(32 + 12);
    panel.SnapCursorToEditableCell();
    EXPECT_EQ(panel.Display().CursorCell(), 41);
    // A row with nothing to edit between the cursor and the middle: the
    // search ends and the cursor stays in its cell.
    panel.Display().SetCursorCell(48 + 2);
    panel.SnapCursorToEditableCell();
    EXPECT_EQ(panel.Display().CursorCell(), 50);
    // The kind letter's cell is left alone.
    panel.Display().SetCursorCell(13);
    panel.SnapCursorToEditableCell();
    EXPECT_EQ(panel.Display().CursorCell(), 13);
}

struct AnalogCase {
    int type;       // the output's type: 0 voltage, 1 current
    const char* before; // columns 6..10 "dd.dd"
    int column, up;
    const char* after;
};

// Voltage runs from 00.00 to 10.00 and current to 20.00. A step that would leave the range is
// passed over: 09.50 with the tens up would be 19.50, so it stays, while 00.00 with the tens down
// becomes 10.00 for voltage and 20.00 for current. The other digits wrap from 9 to 0 without
// carry, so 19.99 with its units up gives 10.99.
TEST_F(PanelFixture, AnalogOutputDigitStaysWithinTheRange)
{
    const AnalogCase cases[] = {{0, "09.50", 6, 1, "09.50"}, {1, "00.00", 6, 0, "20.00"},
                                {0, "00.00", 6, 0, "10.00"}, {0, "05.00", 6, 0, "05.00"},
                                {1, "19.99", 7, 1, "10.99"}, {0, "09.99", 10, 1, "09.90"}};
    for (const AnalogCase& c : cases) {
        program.SettingsBlock[6][0] = c.type; // output 1
        // The digit at column 4 of the cursor's row names the output, and with it the type that
        // sets the range. Output 1 has its type in the settings entry written just above.
        panel.Display().PutGlyph(16 + 4, CLadderPanel::CharToGlyph('1'));
        for (int i = 0; i < 5; ++i)
            panel.Display().PutGlyph(16 + 6 + i, c.before[i] == '.' ? 293 : CLadderPanel::CharToGlyph(c.before[i]));
        panel.Display().SetCursorCell(16 + c.column);
        panel.StepAnalogValueDigit(c.up);
        std::string shown = Row(1).substr(6, 5);
        EXPECT_EQ(shown, c.after) << c.before << " column " << c.column;
        // The saved glyph under the cursor has to follow the stepped digit, or the cursor would
        // later put the old digit back.
        EXPECT_EQ(panel.Display().CursorGlyph(), panel.Display().Cell(16 + c.column));
    }
}

// ---- Operand stepping and reading ----

void Text(CLadderPanel& p, int cell, const char* t)
{
    for (; *t; ++t, ++cell)
        p.Display().PutGlyph(cell, CLadderPanel::AsciiGlyph(*t));
}

struct OperandCase {
    const char* name;
    const char* cells; // from cell 32 (row 2)
    int cursor;        // cell index
    int what;          // 0 number after a kind letter, 1 digit, 2 letter
    int up;
    int small;
    int page;
    // Compared only over its own length, so cells to the right of the text are not checked.
    const char* after;
};

class OperandStepTest : public PanelFixture, public ::testing::WithParamInterface<OperandCase> {};

TEST_P(OperandStepTest, StepsWithinTheKindsNumbers)
{
    const OperandCase& c = GetParam();
    // The program size sets the highest number of a kind. A timer wraps to 01 after 1F in a large
    // program but already after 0F in a small one.
    program.SmallProgram = c.small;
    panel.Menus().SetPage(c.page);
    Text(panel, 32, c.cells);
    panel.Display().SetCursorCell(c.cursor);
    if (c.what == 0)
        panel.StepBlockNumber(c.up);
    else if (c.what == 1)
        panel.StepOperandDigit(c.up);
    else
        panel.StepOperandLetter(c.up);
    EXPECT_EQ(Row(2).substr(0, std::strlen(c.after)), c.after) << c.name;
}

// Operand numbers are hexadecimal on the LCD, so DRF0 is register 240, the last one. A digit step
// that passes the end stops or wraps: DREF up in the high digit would be DRFF and becomes DRF0,
// and DRF0 up becomes DR01. Number 00 is not used here, so PI0F with its low digit up gives PI01.
// A new letter starts again at 01, because the old number may not exist for the new kind: I05
// becomes G01. Low has no number and its letter does not step.
INSTANTIATE_TEST_SUITE_P(
    Operands, OperandStepTest,
    ::testing::Values(
        // The kind letter of the FUN.BLOCK picture is cell 45.
        OperandCase{"timer_number_wraps_large", "             T1F", 45, 0, 1, 0, MENU_PAGE_FUN_BLOCK, "             T01"},
        OperandCase{"timer_number_wraps_small", "             T0F", 45, 0, 1, 1, MENU_PAGE_FUN_BLOCK, "             T01"},
        OperandCase{"number_elsewhere_unchanged", "            T1F ", 44, 0, 1, 0, MENU_PAGE_FUN_BLOCK, "            T1F "},
        OperandCase{"dr_number_down_beyond_table", "            DRF5", 45, 0, 0, 0, MENU_PAGE_FUN_BLOCK, "            DRF0"},
        OperandCase{"dr_high_up_caps", " DREF", 35, 1, 1, 0, MENU_PAGE_MAIN, " DRF0"},
        OperandCase{"dr_high_up_wraps", " DRF0", 35, 1, 1, 0, MENU_PAGE_MAIN, " DR01"},
        OperandCase{"dr_low_up_stays_in_table", " DRF0", 36, 1, 1, 0, MENU_PAGE_MAIN, " DRF0"},
        OperandCase{"dr_low_up_0f", " DR0F", 36, 1, 1, 0, MENU_PAGE_MAIN, " DR01"},
        OperandCase{"pi_low_up_skips_zero", " PI0F", 36, 1, 1, 0, MENU_PAGE_MAIN, " PI01"},
        OperandCase{"m_high_up_wraps", "  M3F", 35, 1, 1, 0, MENU_PAGE_MAIN, "  M0F"},
        OperandCase{"m_high_down_wraps", "  M05", 35, 1, 0, 0, MENU_PAGE_MAIN, "  M35"},
        OperandCase{"timer_low_down", "  T10", 36, 1, 0, 0, MENU_PAGE_MAIN, "  T1F"},
        OperandCase{"input_low_up", "  I0C", 36, 1, 1, 0, MENU_PAGE_MAIN, "  I01"},
        OperandCase{"letter_on_low_unchanged", "Low", 32, 2, 1, 0, MENU_PAGE_MAIN, "Low"},
        OperandCase{"letter_up", "I05", 32, 2, 1, 0, MENU_PAGE_MAIN, "G01"},
        OperandCase{"letter_small_skips_n", "T05", 32, 2, 1, 1, MENU_PAGE_MAIN, "M01"}),
    [](const ::testing::TestParamInfo<OperandCase>& info) { return std::string(info.param.name); });

TEST_F(PanelFixture, ValueFieldReadBack)
{
    struct ReadCase {
        const char* cells;
        // The width is the number of digits for a plain value, not of cells: 12.34 reads with
        // width 4, the point being skipped, and gives 0 with width 5.
        int width;
        unsigned value;
        int number; // LcdOperandNumber afterwards, -1 unchanged
    };
    // Plain digits are packed from the top of a 24-bit value, so 12.34 becomes 0x123400. An
    // operand is coded by kind and also leaves its number in OperandNumber: T1A leaves 26, which
    // is 0x1A. DRF5 lies beyond the last register and reads as DRF0, number 240. Text that is no
    // value gives 0 and leaves the number alone.
    const ReadCase cases[] = {{"12.34", 4, 0x123400, -1},  {"123456", 6, 0x123456, -1}, {" T1A", 4, 0xEA0000, 26},
                              {"AT03", 4, 0xA00103, 3},    {" V03", 4, 0xD30000, -1},   {"DRF5", 4, 0xA003F0, 240},
                              {"DR07", 6, 0xA00307, 7},    {"xyz ", 4, 0, -1},         {"12.34", 5, 0, -1}};
    for (const ReadCase& c : cases) {
        // The row is blanked first, since a shorter text would otherwise keep the tail of the one
        // before: " T1A" after "123456" would leave 56 behind it.
        panel.Display().FillCells(16, 32, 279);
        Text(panel, 16, c.cells);
        // The value -1 is no operand number, so finding it afterwards proves that the parse did
        // not write one.
        panel.ElementScreen().SetOperandNumber(-1);
        EXPECT_EQ(panel.ParseLcdParamValue(16, c.width), c.value) << c.cells;
        EXPECT_EQ(panel.ElementScreen().OperandNumber(), c.number) << c.cells;
    }
}

// ---- Mode defaults ----

TEST_F(PanelFixture, ConfirmedModeResetsTheRecordToItsDefaults)
{
    BYTE* p = Rec(PT_P, 1);
    // Filling the record with a pattern makes visible which bytes the reset writes and which it
    // leaves.
    std::memset(p + 1, 0x55, 56);
    // The last argument counts elements from 0, while Rec counts from 1: index 0 is P01 here, and
    // index 1 is C02 further down.
    panel.ResetBlockParamsForMode('P', 3, 0);
    // The mode argument is not simply moved into the high digit: 3 stores 0x20 here, and 1 stores
    // 0x11 below.
    EXPECT_EQ(p[1], 0x20);
    for (int g = 0; g < 8; ++g) {
        // The eight pairs of three-byte values fill bytes 2 to 49. Each pair becomes 00001 and
        // 00000.
        const BYTE* pair = p + 2 + 6 * g;
        EXPECT_EQ(std::vector<int>(pair, pair + 6), (std::vector<int>{0, 0, 1, 0, 0, 0})) << g;
    }
    EXPECT_EQ(p[56], 1);
    EXPECT_EQ(p[50], 0x55); // the inputs stay
    panel.ResetBlockParamsForMode('P', 1, 0);
    EXPECT_EQ(p[1], 0x11);

    BYTE* c = Rec(PT_C, 2);
    std::memset(c + 1, 0x66, 9);
    panel.ResetBlockParamsForMode('C', 8, 1);
    EXPECT_EQ(std::vector<int>(c + 2, c + 10), std::vector<int>(8, 0));
    panel.ResetBlockParamsForMode('C', 7, 1);
    // Mode 7 leaves blanks in place of the first input, at bytes 4 and 5, and sets the second to
    // Low. Mode 8 before it cleared all eight bytes.
    EXPECT_EQ(std::string(c + 4, c + 8), "  Lo");
    // The counter's picture in mode 7 then shows I0n and the second input "Low".
    c[1] = 0x71;
    panel.ElementScreen().SetAtTop(1);
    panel.BuildFunctionBlockScreen(' ', 'C', 2);
    EXPECT_EQ(Row(1).substr(0, 3), "I01");
    EXPECT_EQ(Row(3).substr(0, 3), "Low");

    BYTE* a = Rec(PT_AR, 1);
    std::memset(a + 1, 0x77, 28);
    panel.ResetBlockParamsForMode('A', 2, 0);
    EXPECT_EQ(a[19], 0);
    EXPECT_EQ(a[20], 0x77); // the third page-2 value stays in mode 2
    EXPECT_EQ(std::string(a + 23, a + 27), "LoLo");
    panel.ResetBlockParamsForMode('A', 1, 0);
    // Byte 22 is the last byte of the value listed as B in mode 1. It still held the pattern after
    // the reset to mode 2, so the zero comes from this second call.
    EXPECT_EQ(a[22], 0);

    BYTE* t = Rec(PT_T, 3);
    std::memset(t + 1, 0x12, 9);
    panel.ResetBlockParamsForMode('T', 4, 2);
    // The preset goes to zero and the input of mode 4 to Low.
    EXPECT_EQ(std::vector<int>(t + 2, t + 6), (std::vector<int>{0, 0, 'L', 'o'}));
    BYTE* r = Rec(PT_R, 1);
    panel.ResetBlockParamsForMode('R', 4, 0);
    // Byte 3, the weekday in mode 4, starts at 7 and the time at zero.
    EXPECT_EQ(std::vector<int>(r + 2, r + 8), (std::vector<int>{0, 7, 0, 0, 0, 0}));
    BYTE* g = Rec(PT_G, 1);
    panel.ResetBlockParamsForMode('G', 2, 0);
    // The defaults compare two analog inputs: numbers 1 and 2, each with the mark 0xF3, shown as
    // A01 and A02, with a threshold of zero.
    EXPECT_EQ(std::vector<int>(g + 2, g + 8), (std::vector<int>{0, 0, 1, 2, 0xF3, 0xF3}));
    BYTE* l = Rec(PT_L, 1);
    // Byte 1 holds the count 4 and mode 2. The reset replaces the mode digit and keeps the count,
    // giving 0x41.
    l[1] = 0x42;
    panel.ResetBlockParamsForMode('L', 1, 0);
    EXPECT_EQ(l[1], 0x41);
    // Any other letter changes nothing.
    const BlockParamTables before = program.Params;
    panel.ResetBlockParamsForMode('Z', 1, 0);
    // Comparing the whole set of tables also catches a write into the record of some other kind.
    EXPECT_EQ(std::memcmp(&before, &program.Params, sizeof before), 0);
}

TEST_F(PanelFixture, NewModePlaceholdersOnThePicture)
{
    panel.ElementScreen().SetAtTop(1);
    panel.BuildFunctionBlockScreen(' ', 'T', 1);
    // A newly chosen mode gets placeholder text on the picture already drawn, so the block must be
    // built first. Mode 2 needs a preset and an input, hence 00.00Sec and Low.
    panel.ResetBlockScreenForMode('T', 2);
    EXPECT_EQ(Row(1).substr(0, 3), "  1");
    EXPECT_EQ(Cells(panel, 2, 4, 8), "00.00Sec");
    EXPECT_EQ(Row(3).substr(0, 8), "Low{372}");
    // Going to mode 0 has to take the placeholders away again: the preset is blanked, and the
    // frame glyph 472 replaces 372, the one drawn beside an input.
    panel.ResetBlockScreenForMode('T', 0);
    EXPECT_EQ(Row(3).substr(0, 8), "   {472}");
    EXPECT_EQ(Cells(panel, 2, 4, 8), "        ");
    panel.BuildFunctionBlockScreen(' ', 'G', 1);
    panel.ResetBlockScreenForMode('G', 2);
    EXPECT_EQ(Cells(panel, 1, 5, 6), " A01 V");
    EXPECT_EQ(Cells(panel, 2, 5, 6), " A02 V");
    EXPECT_EQ(Cells(panel, 3, 5, 6), "00.00V");
    panel.BuildFunctionBlockScreen(' ', 'R', 1);
    panel.ResetBlockScreenForMode('R', 3);
    // The clock placeholders start differently by row: 00-00 in row 0, but 01.01 in row 3.
    EXPECT_EQ(Cells(panel, 0, 5, 5), "00-00");
    EXPECT_EQ(Cells(panel, 3, 5, 5), "01.01");
    panel.BuildFunctionBlockScreen(' ', 'P', 1);
    panel.ResetBlockScreenForMode('P', 1);
    EXPECT_EQ(Row(3).substr(0, 3), "Low");
    EXPECT_EQ(Cells(panel, 3, 5, 5), "00001");
}

// ---- The data-register list and the data-link words ----

TEST_F(PanelFixture, DataRegisterListShowsEveryRegister)
{
    // Rows count from 0 and registers from 1, so DR05 stands in row 4.
    Put3(Rec(PT_DR, 5) + 1, 0x00, 0x01, 0x23);
    panel.BuildDataRegisterList();
    EXPECT_EQ(Row(4), "DR05= 00123     ");
    Put3(Rec(PT_DR, 5) + 1, 0x10, 0x00, 0x45);
    panel.BuildDataRegisterList();
    // The list writes the minus with the ordinary hyphen glyph, not with 523 as the block picture
    // does, so it appears here without braces.
    EXPECT_EQ(Row(4), "DR05=-00045     ");
    Put3(Rec(PT_DR, 5) + 1, 0x20, 0x01, 0x00);
    panel.BuildDataRegisterList();
    EXPECT_EQ(Row(4), "DR05=  V01      ");
    EXPECT_EQ(Row(0), "DR01= 00000     ");
    // Row 239 holds register 240, whose number is F0 in hexadecimal. The row after it must stay
    // blank.
    EXPECT_EQ(Row(239), "DRF0= 00000     ");
    EXPECT_EQ(Row(240), "                ");
}

TEST_F(PanelFixture, DataRegisterRefreshShowsLiveValuesOfTheRowsShown)
{
    panel.BuildDataRegisterList();
    panel.Menus().SetMode(LCD_MODE_MENU), panel.Menus().SetPage(MENU_PAGE_DATA_REGISTER),
        panel.Menus().SetState(MENU_STATE_BROWSE);
    panel.Menus().SetRegisterTopRow(236); // scrolled to the last registers
    // From top row 236 the four visible rows show registers 237 to 240, labelled DRED to DRF0, so
    // these two values belong to the first and the last of them.
    live.DR[237][0] = 5, live.DR[240][0] = -5;
    // Offline the cells stay as the list wrote them.
    panel.RefreshBlockValuesOnLcd();
    EXPECT_EQ(Row(239), "DRF0= 00000     ");
    host.Simulating = TRUE;
    panel.RefreshBlockValuesOnLcd();
    EXPECT_EQ(Row(236), "DRED= 00005     ");
    EXPECT_EQ(Row(239), "DRF0=-00005     ");
    // A register number typed in the cursor's row names the registers shown,
    // never beyond register 240.
    live.DR[240][0] = 9;
    panel.Menus().SetState(MENU_STATE_ROW_EDIT);
    // The cursor is in the second visible row, and FF typed there would name register 255.
    // Counting on from it would run past the table, so the last visible row must still show
    // register 240, now with the value 9.
    panel.Display().SetCursorCell(16 * 237 + 3);
    panel.Display().PutGlyph(16 * 237 + 2, CLadderPanel::CharToGlyph('F'));
    panel.Display().PutGlyph(16 * 237 + 3, CLadderPanel::CharToGlyph('F'));
    panel.RefreshBlockValuesOnLcd();
    EXPECT_EQ(Row(239).substr(5, 6), " 00009");
}

TEST_F(PanelFixture, DataLinkWordsFollowTheStation)
{
    struct LinkCase {
        int model, station, word;
    };
    // The first word is (station mod 8) * 8 + 1, stored in packed decimal. Station 9 gives 9,
    // station 7 gives 57 stored as 0x57, and stations 8 and 16 both give 1. In the last case the
    // model is 0x00 and the stored word keeps its old value.
    const LinkCase cases[] = {{0x20, 9, 0x09}, {0x20, 7, 0x57}, {0x20, 8, 0x01}, {0x20, 16, 0x01}, {0x00, 9, 0x33}};
    for (const LinkCase& c : cases) {
        host.Model = c.model, host.Station = c.station;
        BYTE* mode1 = Rec(PT_L, 1);
        BYTE* mode2 = Rec(PT_L, 2);
        // The value 0x33 matches none of the computed words, so an untouched byte can be told from
        // a written one. Mode 2 has a word of its own and must keep it for every station.
        mode1[1] = 0x41, mode1[4] = 0x33;
        mode2[1] = 0x42, mode2[4] = 0x33;
        panel.UpdateDataLinkBlocks();
        EXPECT_EQ(mode1[4], c.word) << c.station;
        EXPECT_EQ(mode2[4], 0x33);
    }
}

} // namespace
