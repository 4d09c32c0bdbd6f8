// The parameter screens' keys stay inside the screen and the block list:
// the left key on a block's name, digit steps that find no value within their
// bounds, and block references that name no block of the choice list.
#include "tests/fbd-panel/menu_fixture.h"

#include "fbd/model/funcblocks.h"

namespace paneltest {
namespace {

class ParamMendsTest : public MenuTest {
public:
    template <class T>
    T* Add(int type, const char* name, int pins)
    {
        auto* b = static_cast<T*>(panel.diagram.CreateBlock(type));
        b->m_strName = name;
        b->m_nPinCount = pins;
        panel.diagram.AddBlockWithPins(b);
        return b;
    }
    void Left(int n = 1) { Press(PANEL_KEY_LEFT, n); }
    void Right(int n = 1) { Press(PANEL_KEY_RIGHT, n); }
    void Hold() { panel.OnPanelRButtonDown(MK_RBUTTON, CPoint(0, 0)); }
};

TEST_F(ParamMendsTest, TheLeftKeyOnTheNameStepsToThePreviousBlockAndStaysOnTheName)
{
    Add<CCounter>(21, "B001", 6);
    Add<CAS>(50, "B002", 5);
    OpenEntry(1);
    ASSERT_EQ(panel.Row(0).substr(0, 4), "B001");
    Left(); // from the first block to the last
    EXPECT_EQ(panel.Row(0).substr(0, 4), "B002");
    EXPECT_EQ(panel.Lcd().Cursor(), 0);
    Left(); // to the counter: its rule never looks left of cell 0
    EXPECT_EQ(panel.Row(0).substr(0, 4), "B001");
    EXPECT_EQ(panel.Lcd().Cursor(), 0);
    Right();
    EXPECT_EQ(panel.Row(0).substr(0, 4), "B002");

    // Opened from the keypad editor the name is no list step; the counter
    // still does not move from cell 0.
    Left();
    panel.BlockScreens().SetFromKeypad(1);
    Left();
    EXPECT_EQ(panel.Lcd().Cursor(), 0);
    EXPECT_EQ(panel.Row(0).substr(0, 4), "B001");
}

TEST_F(ParamMendsTest, ADigitStepWithNoValueWithinTheBoundsKeepsTheDigit)
{
    // The ramp's rate (R, page 2 of the level form) lies within 1 to 10000.
    CAR* a = Add<CAR>(54, "B005", 11);
    a->m_nRate = 1;
    OpenEntry(1);
    Hold();
    Right();
    Hold();
    Down(); // onto R
    EXPECT_EQ(panel.Lcd().Cursor(), 21);
    Right(4);
    EXPECT_EQ(panel.Lcd().Cursor(), 25);
    Edit();
    Down(); // 1 to 0 would leave the range, and no lower digit is left: 1 stays
    EXPECT_EQ(panel.Row(1), " R = 00001");
    Select();
    EXPECT_EQ(a->m_nRate, 1);
}

TEST_F(ParamMendsTest, ABlockReferenceNotInTheChoiceListStaysAsItIs)
{
    CAS* a = Add<CAS>(50, "B002", 5);
    Add<CAS>(50, "B003", 5);
    Add<CAS>(50, "B004", 5);
    OpenEntry(1);
    Down(); // V1
    Edit();
    // A reference to a block the list does not offer (as a source block of
    // another kind would show).
    panel.PutLcdText(21, "B099");
    panel.Lcd().SetCell(25, LCD_GLYPH_BLANK);
    panel.Lcd().SetCursor(24);
    panel.Lcd().SetSavedGlyph(panel.Lcd().Cell(24));
    Up();
    EXPECT_EQ(panel.Row(1), " V1= B099");
    Down();
    EXPECT_EQ(panel.Row(1), " V1= B099");
    (void)a;
}

TEST_F(ParamMendsTest, ASourceReferenceStepStaysInItsRow)
{
    // A cursor on row 1's first cells never reads a reference from row 0.
    Add<CAS>(50, "B002", 5);
    OpenEntry(1);
    Down();
    Edit();
    panel.Lcd().SetCell(panel.Lcd().Cursor(), panel.Lcd().SavedGlyph());
    // Row 0 ends in " M0" and row 1 starts with a digit: together they
    // would read as M05 with the cursor on its low digit.
    panel.PutLcdText(13, " M0");
    panel.Lcd().SetCell(16, '5' + 247);
    panel.Lcd().SetCursor(16);
    const std::string row0 = panel.Row(0);
    panel.StepLcdSourceRef(1);
    EXPECT_EQ(panel.Row(0), row0);
    EXPECT_EQ(panel.Lcd().Cell(16), '5' + 247);
}

} // namespace
} // namespace paneltest
