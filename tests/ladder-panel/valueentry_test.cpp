// Value entry on a text screen: the operand kind cycle of a set-value field,
// the ON/OFF bit, the clock field's date, the confirmation into the
// element's record and the writes it asks for, the parameter-write request
// of each kind, and the value steps of a data register.
#include "tests/ladder-panel/ladpanel_fixture.h"
#include "ladder/link/paramwrite.h"

#include <string>

using namespace paneltest;

namespace valueentrytest {

// Exercises value entry by writing characters onto LCD cells, placing the cursor, calling a panel
// step and reading back the cells, the parameter records and what the host logged. Field tests
// show a coded row through FieldScreen first, write the field's text with Put next and place the
// cursor last. A confirmation is made with the field-editing flag raised, and the timer test shows
// that it drops the flag again. The request tests need no panel, since they hand record bytes
// straight to the frame builder. The register tests go through the menu page and the panel's keys
// instead of a text screen.
std::string Text(const int* cells, int first, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += CLadderPanel::GlyphToChar(cells[first + i]);
    return s;
}

class ValueEntryTest : public PanelFixture {
protected:
    // Text screen 1 shown with row 0 the field row `bytes`.
    void FieldScreen(const std::string& bytes)
    {
        // The tests pass six bytes here: a mark (0xF0 for a value, 0xF1 for an ON/OFF bit), the
        // element's letter, its two number characters, a blank and a digit. F0 T 0 1 blank 1 is
        // thus a field of timer T01.
        ScreenRow(1, 0, bytes);
        for (int r = 1; r < 4; ++r)
            ScreenRow(1, r, "");
        panel.TextScreens().SetCurrent(1);
        panel.TextScreens().SetEditMode(1);
    }
    void Put(int cell, const char* text) { panel.PutLcdText(cell, text); }
    // The cursor onto a cell, its glyph taken as the panel takes it.
    void SetCursor(int cell)
    {
        // The glyph is a copy of the cell at this moment. Text put on the cell afterwards leaves
        // the old glyph with the cursor, so SetCursor has to follow Put.
        panel.Display().SetCursorCell(cell);
        panel.Display().SetCursorGlyph(panel.Display().Cell(cell));
    }
};

TEST_F(ValueEntryTest, OperandKindCycleRunsThroughEveryKindAndBackToZeros)
{
    // The cycle starts from a constant. Each step replaces the four cells from cell 5 on; a
    // one-letter kind has a blank before it, so " V01" and "AT01" are equally wide.
    Put(5, "1234");
    const char* expected[] = {" V01", " A01", " T01", " C01", "AT01", "AQ01", "DR01",
                              "AS01", "MD01", "PI01", "MX01", "AR01", "0000"};
    for (const char* e : expected) {
        panel.CycleFieldOperandKind(5, 4);
        EXPECT_EQ(Text(panel.Display().Cells(), 5, 4), e);
    }
    EXPECT_EQ(panel.Display().CursorCell(), 5) << "the zeros put the cursor on the field's first cell";
    // A small model has no two-letter kinds: C goes back to the zeros.
    program.SmallProgram = 1;
    // The loop left zeros in the field, so the C operand is put back by hand. On the full cycle "
    // C01" turned into "AT01"; here the same step has to give "0000".
    Put(5, " C01");
    panel.CycleFieldOperandKind(5, 4);
    EXPECT_EQ(Text(panel.Display().Cells(), 5, 4), "0000");
}

TEST_F(ValueEntryTest, BitFieldTurnsOverWithEitherKey)
{
    FieldScreen(std::string("\xF1M0A 1", 6));
    // The blank after ON belongs to the field: the value takes three cells, so that OFF and ON
    // overwrite each other completely.
    Put(5, "ON ");
    SetCursor(5);
    panel.StepTextFieldValue(1);
    EXPECT_EQ(Text(panel.Display().Cells(), 5, 3), "OFF");
    EXPECT_EQ(panel.TextScreens().FieldBitValue(), 0);
    // The first step went from ON to OFF with direction 1, this one goes back with direction 0.
    // The direction does not choose the state, each step just inverts it.
    panel.StepTextFieldValue(0);
    EXPECT_EQ(Text(panel.Display().Cells(), 5, 3), "ON ");
    EXPECT_EQ(panel.TextScreens().FieldBitValue(), 1);
    EXPECT_EQ(Text(panel.TextScreens().Cells(1), 5, 3), "ON ") << "the composed screen follows";
}

TEST_F(ValueEntryTest, ClockFieldDateWrapsAndKeepsTheDayInItsMonth)
{
    // The high half of byte 1 is the clock's mode, here 3. The field then shows a date, with the
    // month in cells 5 and 6 and the day's last digit in cell 9.
    program.Params.Record(PT_R, 1)[1] = 0x30;
    FieldScreen(std::string("\xF0R01 2", 6));
    SetCursor(6);
    panel.ClockEntry().SetMonth(12);
    panel.StepTextFieldValue(1);
    EXPECT_EQ(panel.ClockEntry().Month(), 1);
    EXPECT_EQ(Text(panel.Display().Cells(), 5, 2), "01");
    struct Case {
        // A step past 31 wraps to 1, as for January, but the result is also held to the month's
        // length. April 30 stepped up stays 30, and April 1 stepped down gives 30. February is
        // allowed 29 days, so 28 steps up to 29 and 1 steps down to 29.
        int month, day, dir, expected;
    } cases[] = {{1, 31, 1, 1}, {4, 30, 1, 30}, {4, 29, 1, 30}, {4, 1, 0, 30}, {2, 28, 1, 29}, {2, 1, 0, 29}};
    for (const Case& c : cases) {
        panel.ClockEntry().SetMonth(c.month), panel.ClockEntry().SetDay(c.day);
        // The cursor is placed again for each case because the step before rewrote cell 9, and the
        // cursor would otherwise keep a glyph from the earlier case.
        SetCursor(9);
        panel.StepTextFieldValue(c.dir);
        EXPECT_EQ(panel.ClockEntry().Day(), c.expected) << c.month << "/" << c.day;
        // The last digit alone is compared: an expected day of 30 must leave the glyph of 0 in
        // cell 9.
        EXPECT_EQ(panel.Display().Cell(9), LCD_GLYPH_DIGIT0 + c.expected % 10);
    }
}

TEST_F(ValueEntryTest, ConfirmedTimerFieldIsStoredAndWrittenWithTheLinkOpen)
{
    BYTE* t1 = program.Params.Record(PT_T, 1);
    // Byte 1 holds time base 1 in its low half, which gives the value two decimals. Byte 6 starts
    // at 0x55 so that its clearing by the confirmation can be seen.
    t1[1] = 0x11, t1[6] = 0x55;
    FieldScreen(std::string("\xF0T01 1", 6));
    Put(5, "12.34");
    panel.TextScreens().SetFieldEditing(1);
    SetCursor(5);
    // With the link closed the value is stored and nothing is sent.
    panel.ConfirmTextFieldEntry();
    // The point is dropped and the digits are stored two to a byte: 12.34 becomes 0x12 and 0x34.
    EXPECT_EQ(t1[2], 0x12);
    EXPECT_EQ(t1[3], 0x34);
    EXPECT_EQ(t1[6], 0x00);
    EXPECT_EQ(panel.TextScreens().FieldEditing(), 0);
    EXPECT_EQ(host.ProgramChanges, 1);
    EXPECT_TRUE(host.ParamWrites.empty());
    // The link open: the element's parameters go to the relay.
    host.LinkOpen = TRUE;
    // The first confirmation ended the edit, so the flag has to be raised again before the second
    // one.
    panel.TextScreens().SetFieldEditing(1);
    Put(5, " T05 ");
    SetCursor(8);
    panel.ConfirmTextFieldEntry();
    // The high half 0xB stands for a timer and the low half is its number. Byte 3, which held 0x34
    // from the constant, must be cleared along with it.
    EXPECT_EQ(t1[2], 0xB5) << "a reference to timer 5";
    EXPECT_EQ(t1[3], 0x00);
    // The size is asserted before element 0 is read, as the list may be empty. One entry also
    // proves that the confirmation with the link closed was not sent later.
    ASSERT_EQ(host.ParamWrites.size(), 1u);
    EXPECT_EQ(host.ParamWrites[0], std::make_pair('T', 1));
}

TEST_F(ValueEntryTest, ConfirmedBitGoesToTheOperandsAndOnlineToTheRelay)
{
    FieldScreen(std::string("\xF1M0A 1", 6));
    panel.TextScreens().SetFieldEditing(1);
    panel.TextScreens().SetFieldBitValue(1);
    SetCursor(5);
    panel.ConfirmTextFieldEntry();
    // The operand's number is hexadecimal, so M0A is index 10 of the M states.
    EXPECT_EQ(states.Of(LK_M, 10), 1);
    EXPECT_TRUE(host.CoilForces.empty()) << "offline nothing is sent";
    host.Online = TRUE;
    panel.TextScreens().SetFieldEditing(1);
    // The second confirmation uses the opposite bit, so a state of 0 cannot be left over from the
    // first one.
    panel.TextScreens().SetFieldBitValue(0);
    SetCursor(5);
    panel.ConfirmTextFieldEntry();
    EXPECT_EQ(states.Of(LK_M, 10), 0);
    ASSERT_EQ(host.CoilForces.size(), 1u);
    EXPECT_EQ(std::string(host.CoilForces[0].first.GetString()), "M0A");
    EXPECT_EQ(host.CoilForces[0].second, 0);
}

TEST_F(ValueEntryTest, ConfirmedComparatorAndAnalogOutputFields)
{
    FieldScreen(std::string("\xF0G02 3", 6));
    BYTE* g = program.Params.Record(PT_G, 2);
    struct Case {
        const char* cells;
        // The expected bytes 2, 3 and 8 of the record. A constant fills bytes 2 and 3 with its
        // digits; a V, A, T or C reference is one byte, kind above number, as V03 gives 0xD3. T12
        // moves to 0xE2, where a timer below 10 would have 0xB. A data register does not fit that
        // form: DR1F stores 0xA0 and 0x03 and puts its number, 0x1F, in byte 8.
        BYTE b2, b3, b8;
    } cases[] = {
        {"05.50", 0x05, 0x50, 0x00},
        {" V03 ", 0xD3, 0x00, 0x00},
        {" A02 ", 0xA2, 0x00, 0x00},
        {" T12 ", 0xE2, 0x00, 0x00},
        {" C05 ", 0xC5, 0x00, 0x00},
        {"DR1F ", 0xA0, 0x03, 0x1F},
    };
    for (const Case& c : cases) {
        // Bytes 2 to 9 are cleared before each case so that no value stored by the previous case
        // can satisfy the next.
        std::fill(g + 2, g + 10, BYTE(0));
        Put(5, c.cells);
        panel.TextScreens().SetFieldEditing(1);
        SetCursor(5);
        panel.ConfirmTextFieldEntry();
        EXPECT_EQ(g[2], c.b2) << c.cells;
        EXPECT_EQ(g[3], c.b3) << c.cells;
        EXPECT_EQ(g[8], c.b8) << c.cells;
    }
    // An analog output in a voltage range: the value and the converter value.
    FieldScreen(std::string("\xF0O01 1", 6));
    program.SettingsBlock[6][0] = 0;
    // Cell 5 is blank and the digits begin in cell 6, which is why the cursor goes there and not
    // to cell 5 as in the comparator cases.
    Put(5, " 05.00V");
    panel.TextScreens().SetFieldEditing(1);
    SetCursor(6);
    panel.ConfirmTextFieldEntry();
    const BYTE* aq = program.Params.Record(PT_AQ, 1);
    EXPECT_EQ(aq[2], 0x05);
    EXPECT_EQ(aq[3], 0x00);
    // The converter value scales 10.00 V to 4096. 05.00 V counts as 500 hundredths, so 500 * 4096
    // / 1000 gives 2048.
    EXPECT_EQ(program.SettingsBlock[10][0], 500 * 4096 / 1000);
}

TEST_F(ValueEntryTest, EditionVariantNeverChangesTheOperandKind)
{
    // Time base 3 has no decimals, so the field's text is four digits and a blank, without a
    // point.
    program.Params.Record(PT_T, 1)[1] = 0x13;
    FieldScreen(std::string("\xF0T01 1", 6));
    Put(5, "1234 ");
    states.Of(LK_H, 1) = 1; // the screen shown is the one active screen
    // The count is taken after H01 is set, since it depends on the states at the time of the call.
    panel.CountActiveTextScreens();
    panel.TextScreens().SetFieldSelected(1);
    panel.TextScreens().SetFieldEditing(1);
    SetCursor(5);
    program.EditionFlag = 1;
    panel.ClickTextScreenEditKey(MK_LBUTTON);
    EXPECT_EQ(Text(panel.Display().Cells(), 5, 4), "1234");
    // The same click with the flag cleared does turn the kind. This shows that the field was ready
    // to change, and that the flag alone held it at "1234" before.
    program.EditionFlag = 0;
    panel.ClickTextScreenEditKey(MK_LBUTTON);
    EXPECT_EQ(Text(panel.Display().Cells(), 5, 4), " V01");
}

TEST_F(ValueEntryTest, FieldCursorWalksTheDigitsAndSkipsThePoint)
{
    FieldScreen(std::string("\xF0T01 1", 6));
    Put(5, "12.34");
    panel.TextScreens().SetFieldEditing(1);
    SetCursor(5);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        panel.MoveTextFieldCursor(1);
        seen.push_back(panel.Display().CursorCell());
    }
    // From cell 5 the cursor goes to 6, jumps the point in cell 7 to 8, reaches 9 and stays there
    // on further moves.
    EXPECT_EQ(seen, (std::vector<int>{6, 8, 9, 9, 9}));
    panel.MoveTextFieldCursor(0);
    panel.MoveTextFieldCursor(0);
    EXPECT_EQ(panel.Display().CursorCell(), 6);
    // A reference walks its two digits only.
    Put(5, " T05 ");
    // In " T05 " the digits stand in cells 7 and 8. Two moves to the left from 8 must stop at 7
    // and not step onto the letter.
    SetCursor(8);
    panel.MoveTextFieldCursor(0);
    EXPECT_EQ(panel.Display().CursorCell(), 7);
    panel.MoveTextFieldCursor(0);
    EXPECT_EQ(panel.Display().CursorCell(), 7);
}

// ---- The parameter-write request ----

std::string FrameFields(char kind, int n, const BYTE* rec, int* index)
{
    BYTE f[64] = {};
    *index = lad::BuildParameterWriteFrame(f, kind, n, rec);
    // A negative index means that no request exists for this kind or mode. It must be caught
    // before it is used to look up the length.
    if (*index < 0)
        return {};
    // Letters and fields: from byte 5 to the checksum.
    const int length = lad::RequestLengths[*index];
    EXPECT_EQ(f[0], 0x02);
    EXPECT_EQ(f[length - 1], 0x03);
    // Eight bytes are left out: the five before the letters, two of checksum and the closing 0x03.
    return std::string(reinterpret_cast<const char*>(f) + 5, std::size_t(length - 8));
}

TEST(ParameterWriteRequest, EachKindInItsRequest)
{
    struct Case {
        const char* name;
        char kind;
        int n;
        // Shorter lists are filled up with zeros, so a case names its bytes just as far as they
        // matter.
        BYTE rec[10];
        int index;
        // The start of the expected text; what follows it in the request is not compared. Block
        // numbers use the digits 0 to 9 and A to V, so timer 16 is sent as 0G and timer 31 as 0V.
        // A counter's preset is spread over the record: bytes 2, 3 and 8 with 0x00, 0x12 and 0x34
        // give 001234.
        std::string letters;
    } cases[] = {
        {"timer constant", 'T', 1, {0x81, 0x11, 0x12, 0x34}, 51, "PWT0101234"},
        {"timer reference", 'T', 2, {0x82, 0x11, 0xB5}, 51, "PWT02T05  "},
        {"timer 16", 'T', 16, {0x90, 0x13, 0x00, 0x05}, 51, "PWT0G00005"},
        {"timer 31", 'T', 31, {0x9F, 0x13, 0x00, 0x05}, 51, "PWT0V00005"},
        {"counter", 'C', 3, {0x83, 0x10, 0x00, 0x12, 0, 0, 0, 0, 0x34}, 53, "PWC03001234"},
        {"counter mode 8", 'C', 1, {0x81, 0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x12, 0x34}, 55,
         "PWC0101234010205030406"},
        {"clock mode 1", 'R', 1, {0x81, 0x10, 0x08, 0x05, 0x07, 0x30, 0x17, 0x45}, 56, "PWR011507301745"},
        {"clock mode 3", 'R', 2, {0x82, 0x30, 0x12, 0x25, 0x01, 0x06, 0x02, 0x07}, 57, "PWR02122501060207"},
        {"comparator", 'G', 1, {0x81, 0x10, 0x05, 0x50}, 58, "PWG01A01A020550"},
        {"comparator reference", 'G', 2, {0x82, 0x10, 0xB3, 0x00}, 58, "PWG02A01A02T03 "},
    };
    for (const Case& c : cases) {
        int index = -1;
        const std::string got = FrameFields(c.kind, c.n, c.rec, &index);
        EXPECT_EQ(index, c.index) << c.name;
        EXPECT_EQ(got.substr(0, c.letters.size()), c.letters) << c.name;
    }
    // A clock switch in a mode without a request, an unknown kind: none.
    BYTE rec[10] = {0x81, 0x00};
    int index = 0;
    EXPECT_EQ(FrameFields('R', 1, rec, &index), "");
    EXPECT_EQ(FrameFields('X', 1, rec, &index), "");
}

// ---- A data register's value ----

TEST_F(ValueEntryTest, RegisterDigitsStayInTheirRange)
{
    panel.Menus().SetMode(LCD_MODE_MENU);
    panel.Menus().SetPage(MENU_PAGE_DATA_REGISTER);
    panel.Menus().SetState(MENU_STATE_ROW_EDIT);
    BYTE* dr = program.Params.Record(PT_DR, 1);
    // The value is stored as decimal digits, two to a byte, high byte first: 06 55 35. On the list
    // the digits take cells 6 to 10 and the sign has cell 5.
    dr[1] = 0x06, dr[2] = 0x55, dr[3] = 0x35; // 65535
    panel.BuildDataRegisterList();
    ASSERT_EQ(Text(panel.Display().Cells(), 0, 11), "DR01  65535");
    SetCursor(10);
    panel.OnPanelKeyUp(0, CPoint(0, 0));
    EXPECT_EQ(Text(panel.Display().Cells(), 6, 5), "65530") << "65536 is out of range: the digit becomes 0";
    SetCursor(6);
    panel.OnPanelKeyDown(0, CPoint(0, 0));
    panel.OnPanelKeyDown(0, CPoint(0, 0));
    EXPECT_EQ(Text(panel.Display().Cells(), 6, 5), "45530");
    // Down from 0 looks for the highest first digit that still fits. 95530 is too large and 65530
    // is not; with 05536 below, 65536 fails as well and the digit becomes 5.
    panel.PutLcdText(6, "05530");
    SetCursor(6);
    panel.OnPanelKeyDown(0, CPoint(0, 0));
    EXPECT_EQ(Text(panel.Display().Cells(), 6, 5), "65530") << "6 fits with 5530 below 5536";
    panel.PutLcdText(6, "05536");
    SetCursor(6);
    panel.OnPanelKeyDown(0, CPoint(0, 0));
    EXPECT_EQ(Text(panel.Display().Cells(), 6, 5), "55536");
    // Signed: the sign cell.
    program.SignedData = 1;
    SetCursor(5);
    panel.OnPanelKeyUp(0, CPoint(0, 0));
    EXPECT_EQ(panel.Display().Cell(5), LCD_GLYPH_MINUS);
    // Turning the sign to minus resets the digits, which until now showed 55536, a number beyond
    // the signed range.
    EXPECT_EQ(Text(panel.Display().Cells(), 6, 5), "00000");
    SetCursor(6);
    panel.PutLcdText(6, "22768");
    // The cursor is placed again because the text under it has just changed; its glyph must be the
    // new 2 for the step to reach 3.
    SetCursor(6);
    panel.OnPanelKeyUp(0, CPoint(0, 0));
    EXPECT_EQ(Text(panel.Display().Cells(), 6, 5), "32768") << "a negative value reaches -32768";
    SetCursor(5);
    panel.OnPanelKeyDown(0, CPoint(0, 0));
    EXPECT_EQ(panel.Display().Cell(5), LCD_GLYPH_BLANK);
    EXPECT_EQ(Text(panel.Display().Cells(), 6, 5), "32768") << "down only turns the sign";
    // The number's digits step the register number.
    SetCursor(3);
    panel.OnPanelKeyUp(0, CPoint(0, 0));
    EXPECT_EQ(Text(panel.Display().Cells(), 2, 2), "02");
}

TEST_F(ValueEntryTest, EscFromARegistersEditShowsTheStoredValueAgain)
{
    panel.Menus().SetMode(LCD_MODE_MENU);
    panel.Menus().SetPage(MENU_PAGE_DATA_REGISTER);
    panel.Menus().SetState(MENU_STATE_ROW_EDIT);
    BYTE* dr = program.Params.Record(PT_DR, 1);
    dr[1] = 0x00, dr[2] = 0x00, dr[3] = 0x05;
    panel.BuildDataRegisterList();
    SetCursor(10);
    panel.OnPanelKeyUp(0, CPoint(0, 0));
    EXPECT_EQ(Text(panel.Display().Cells(), 6, 5), "00006");
    // The step to 00006 changed the display and not the record. Leaving the edit therefore brings
    // back 00005 from the stored bytes, with the cursor still on the digit.
    panel.OnPanelKeyBottomLeft();
    EXPECT_EQ(panel.Menus().State(), 0);
    EXPECT_EQ(panel.Menus().Page(), 5) << "ESC leaves the edit, not the page";
    EXPECT_EQ(Text(panel.Display().Cells(), 6, 5), "00005");
    EXPECT_EQ(panel.Display().CursorCell(), 10);
    EXPECT_EQ(dr[3], 0x05) << "nothing stored";
}

} // namespace valueentrytest
