// Value entry on the DATA REGISTER page: the edit key picks the register of
// the cursor's row, the arrow keys step its digits, sign or source, the select
// key commits the row into the register's block and the back key drops it.
#include "tests/fbd-panel/menu_fixture.h"

#include "fbd/model/funcblocks.h"

namespace paneltest {
namespace {

class DrPageTest : public MenuTest {
public:
    CDR* AddRegister(const char* name, int number, int preset)
    {
        auto* d = static_cast<CDR*>(panel.diagram.CreateBlock(39));
        d->m_strName = name;
        d->m_nNumber = number;
        d->m_nPreset = preset;
        panel.diagram.AddBlockWithPins(d);
        return d;
    }
    void Left(int n = 1) { Press(PANEL_KEY_LEFT, n); }
    void Right(int n = 1) { Press(PANEL_KEY_RIGHT, n); }
    void Hold() { panel.OnPanelRButtonDown(MK_RBUTTON, CPoint(0, 0)); }
};

TEST_F(DrPageTest, ARowsValueIsSteppedAndCommittedIntoItsRegister)
{
    CDR* d = AddRegister("B001", 2, 150);
    OpenEntry(3);
    Down(); // DR02
    Right(3); // column 3 to the first digit, then on to the hundreds
    EXPECT_EQ(panel.Lcd().Cursor(), 16 + 8);
    Edit();
    EXPECT_EQ(panel.Menus().Edit(), 1);
    Up(); // 00150 to 00250
    EXPECT_EQ(panel.Row(1), "DR02= 00250");
    EXPECT_EQ(d->m_nPreset, 150);
    Select();
    EXPECT_EQ(panel.Menus().Edit(), 0);
    EXPECT_EQ(d->m_nPreset, 250);
    EXPECT_EQ(panel.Row(1), "DR02= 00250");
    EXPECT_EQ(panel.Row(2), "DR03= 00000"); // the rows the commit borrowed are back
    EXPECT_EQ(panel.Lcd().Cursor(), 24);
    Shot("dr_page_commit");
}

TEST_F(DrPageTest, BackDropsTheRowsValueAndASourceIsChosenByCycling)
{
    CDR* d = AddRegister("B001", 1, 7);
    OpenEntry(3);
    Right(); // onto the first digit
    Edit();
    Up();
    EXPECT_EQ(panel.Row(0), "DR01= 10007");
    Back();
    EXPECT_EQ(panel.Menus().Edit(), 0);
    EXPECT_EQ(panel.Row(0), "DR01= 00007");
    EXPECT_EQ(d->m_nPreset, 7);

    Edit();
    Edit(); // the constant becomes V01
    EXPECT_EQ(panel.Row(0), "DR01=  V01");
    Select();
    EXPECT_EQ(panel.Menus().Edit(), 0);
    EXPECT_EQ(std::string(panel.GetPinSourceText(d, 2).GetString()), " V01");
}

TEST_F(DrPageTest, HoldAndDownNeverPutTheCursorPastTheLastRegister)
{
    OpenEntry(3);
    // A cursor in column 0 of row 236 with the window four rows higher:
    // four rows down would be row 240, which holds no register.
    panel.Lcd().SetCell(panel.Lcd().Cursor(), panel.Lcd().SavedGlyph());
    panel.Lcd().SetCursor(16 * 236);
    panel.Lcd().SetSavedGlyph(panel.Lcd().Cell(panel.Lcd().Cursor()));
    panel.Menus().SetRegisterRow(232);
    Hold();
    Down();
    EXPECT_EQ(panel.Lcd().Cursor(), 3827);
}

} // namespace
} // namespace paneltest
