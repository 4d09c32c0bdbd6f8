// Stepping values on the LCD: one digit of a five-digit field within its
// bounds, and a source reference to the next or previous one of its kind.
#include "tests/fbd-panel/menu_fixture.h"
#include "platform/core/hexdigit.h"

#include "fbd/model/funcblocks.h"

namespace paneltest {
namespace {

// Six cells: the sign, then five digits.
void PutField(MenuPanel& p, int cell, const char* text)
{
    // The first character of text belongs to the sign cell and must be there even for a positive
    // value, as a blank; the digits start at text + 1.
    p.Lcd().SetCell(cell, text[0] == '-' ? 931 : LCD_GLYPH_BLANK);
    p.PutLcdText(cell + 1, text + 1);
}

std::string Field(const MenuPanel& p, int cell)
{
    // Whatever glyph but the blank stands in the sign cell reads as a minus, so callers can
    // compare plain text without knowing the sign's glyph code.
    std::string s(1, p.Lcd().Cell(cell) == LCD_GLYPH_BLANK ? ' ' : '-');
    for (int i = 1; i <= 5; ++i)
        s += CFrontPanel::GlyphToChar(p.Lcd().Cell(cell + i));
    return s;
}

TEST_F(MenuTest, DigitSteppingKeepsTheValueInItsBounds)
{
    struct Case { const char* before; int position, up, signedField; const char* after; };
    // Position 0 is the sign, 1 to 5 are the digits from the ten thousands down. A digit steps
    // alone, without a carry (00009 up gives 00000), and skips values beyond the bound. So 05535
    // down gives 65535, but 05536 down gives 55536, because 65536 is too large. In the signed
    // field -32768 up gives -02768, as -42768 does not fit.
    const Case cases[] = {
        {" 00009", 5, 1, 0, " 00000"}, {" 05535", 1, 0, 0, " 65535"}, {" 05536", 1, 0, 0, " 55536"},
        {" 65535", 1, 1, 0, " 05535"}, {"-32768", 1, 1, 1, "-02768"}, {" 00012", 0, 1, 1, "-00012"},
        {" 12345", 3, 1, 0, " 12445"}, {" 12345", 5, 0, 0, " 12344"},
    };
    for (const Case& c : cases) {
        PutField(panel, 100, c.before);
        int field[6];
        for (int i = 0; i < 6; ++i)
            field[i] = panel.Lcd().Cell(100 + i);
        // The step is made in an array of six glyph codes, sign first; the loop after it copies
        // the result back into the cells for Field to read.
        panel.StepLcdDigit(field, c.position, c.up, c.signedField);
        for (int i = 0; i < 6; ++i)
            panel.Lcd().SetCell(100 + i, field[i]);
        EXPECT_EQ(Field(panel, 100), c.after) << c.before << " at " << c.position;
    }
    EXPECT_EQ(CFrontPanel::GlyphToChar(305), ' ');
    EXPECT_EQ(HexCharToInt('0'), 0);
    EXPECT_EQ(HexCharToInt('a'), 0);
    EXPECT_EQ(HexCharToInt('F'), 15);
    EXPECT_EQ(HexCharToInt('7'), 7);
}

TEST_F(MenuTest, SourceReferencesStepWithinTheirKind)
{
    struct Case { const char* before; int cursor, up; const char* after; };
    // Cursor 3 steps the last digit, cursor 2 the one before it. Each kind wraps at its own end:
    // A08 goes to A01, I0C to I01, AT04 to AT01. Number 0 is skipped, so M0F goes to M01, while
    // M1F may go to M10. The same rule turns DRF0 into DR01 when the F wraps to 0.
    const Case cases[] = {
        {" A08", 3, 1, " A01"}, {" A01", 3, 0, " A08"}, {" M0F", 3, 1, " M01"}, {" M1F", 3, 1, " M10"},
        {" M35", 2, 1, " M05"}, {" M05", 2, 0, " M35"}, {"DRF0", 2, 1, "DR01"}, {"DRF0", 3, 1, "DRF1"},
        {"DRF0", 3, 0, "DRF0"}, {"DR05", 2, 0, "DRF0"}, {" I0C", 3, 1, " I01"}, {"AT04", 3, 1, "AT01"},
        {" Q01", 3, 0, " Q08"}, {" T1F", 2, 1, " T0F"},
    };
    for (const Case& c : cases) {
        panel.PutLcdText(200, "                ");
        for (int i = 0; i < 4; ++i)
            panel.Lcd().SetCell(200 + i, c.before[i] == ' ' ? LCD_GLYPH_BLANK : c.before[i] + 247);
        panel.Lcd().SetCursor(200 + c.cursor);
        // Only the direction is passed; the reference and the digit to step are found from the
        // cursor and the cells around it, so both must be set first.
        panel.StepLcdSourceRef(c.up);
        std::string s;
        for (int i = 0; i < 4; ++i) {
            const int g = panel.Lcd().Cell(200 + i);
            s += g == LCD_GLYPH_BLANK ? ' ' : char(g - 247);
        }
        EXPECT_EQ(s, c.after) << c.before << " cursor " << c.cursor << (c.up ? " up" : " down");
    }
    // Block references step through the blocks that may feed the input.
    panel.Keypad().SetBlockChoices({"B003", "B007", "B012"});
    // B012 is the last choice, so a step up wraps to B003 and the step down from there wraps back
    // to B012. The choices differ only in their last two characters, the cells checked.
    panel.PutLcdText(208, "B012");
    panel.Lcd().SetCursor(211);
    panel.StepLcdSourceRef(1);
    EXPECT_EQ(panel.Lcd().Cell(210), '0' + 247);
    EXPECT_EQ(panel.Lcd().Cell(211), '3' + 247);
    panel.StepLcdSourceRef(0);
    EXPECT_EQ(panel.Lcd().Cell(210), '1' + 247);
    // With a single choice the step changes nothing, even though the B012 on show is not in the
    // list.
    panel.Keypad().SetBlockChoices({"B003"});
    panel.StepLcdSourceRef(1);
    EXPECT_EQ(panel.Lcd().Cell(211), '2' + 247);
}

} // namespace
} // namespace paneltest

namespace paneltest {
namespace {

TEST_F(MenuTest, DataRegisterRowsShowTheSourceOrThePresetOfTheirBlocks)
{
    CItemBase* ai = panel.diagram.CreateBlock(3);
    ai->m_strName = "Ai01";
    panel.diagram.AddBlockWithPins(ai);
    CDR* fed = static_cast<CDR*>(panel.diagram.CreateBlock(39));
    fed->m_strName = "B001";
    fed->m_nNumber = 1;
    panel.diagram.AddBlockWithPins(fed);
    CDR* preset = static_cast<CDR*>(panel.diagram.CreateBlock(39));
    preset->m_strName = "B002";
    preset->m_nNumber = 2;
    preset->m_nPreset = -5;
    panel.diagram.AddBlockWithPins(preset);
    // Link B001's value input (pin 2) to Ai01's output.
    CPin* input = nullptr;
    const CPin* output = nullptr;
    // The pins are looked up after all three blocks are in the diagram, so no later insertion can
    // disturb the pointers. Direction 0 is an input, 1 an output.
    for (CPin& p : panel.diagram.m_PinList.m_List) {
        if (p.m_strOwner == "B001" && p.m_strPinNumber == "2" && p.m_nDir == 0) input = &p;
        if (p.m_strOwner == "Ai01" && p.m_nDir == 1) output = &p;
    }
    ASSERT_NE(input, nullptr);
    ASSERT_NE(output, nullptr);
    // A link is kept on the input pin, as the source block's name together with the id of its
    // output pin.
    input->m_strSource = "Ai01";
    input->m_nSourcePin = output->m_nId;

    EXPECT_EQ(std::string(panel.GetPinSourceText(fed, 2).GetString()), " A01");
    EXPECT_EQ(std::string(panel.GetPinSourceText(preset, 2).GetString()), " ");
    OpenEntry(3);
    EXPECT_EQ(panel.Row(0), "DR01=  A01");
    EXPECT_EQ(panel.Row(1), "DR02=-00005");
    EXPECT_EQ(panel.Row(2), "DR03= 00000");
    Down(5);
    // Five presses ending at row 2 fit a window of four rows: three move the cursor to the bottom
    // row and two scroll.
    EXPECT_EQ(panel.Menus().RegisterRow(), 2);
    Back();
    EXPECT_EQ(panel.Lcd().Cursor(), 48);
}

TEST_F(MenuTest, WhileLiveTheDataRegisterRowsShowTheCurrentValues)
{
    CDR* dr = static_cast<CDR*>(panel.diagram.CreateBlock(39));
    dr->m_strName = "B001";
    dr->m_nNumber = 1;
    dr->m_nPreset = 7;
    dr->m_nCurValue = -42;
    panel.diagram.AddBlockWithPins(dr);
    panel.diagram.m_anRegister[201] = 12345;
    OpenEntry(3);
    panel.Paint();
    EXPECT_EQ(panel.Row(0), "DR01= 00007"); // stopped: the preset
    panel.sim = TRUE;
    // The menu page is not opened again: painting alone has to replace the preset with the live
    // value.
    panel.Paint();
    EXPECT_EQ(panel.Row(0), "DR01=-00042");
    EXPECT_EQ(panel.Row(1), "DR02= 00000"); // no block: the row stays
    dr->m_nCurValue = 3;
    panel.Paint();
    EXPECT_EQ(panel.Row(0), "DR01= 00003"); // the sign goes with the value
    // The rows of DR201 on take the diagram's registers.
    panel.Menus().SetRegisterRow(199);
    panel.Paint();
    // Row r shows register r + 1, numbered in hex: row 200 is DR201, and 201 is 0xC9. Row 199 is
    // DR200, which has no block here and shows zero.
    EXPECT_EQ(panel.Row(200), "DRC9= 12345");
    EXPECT_EQ(panel.Row(199), "DRC8= 00000");
}

} // namespace
} // namespace paneltest
