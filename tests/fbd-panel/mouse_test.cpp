// The mouse on the panel: keys act on the release, the hold modifier, the
// key inputs Z01 to Z04, and the input lamps and analog buttons of the live
// picture.
#include "tests/fbd-panel/panel_fixture.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"

namespace paneltest {
namespace {

class MouseTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        panel.code = 0;
        panel.LayoutPanel();
    }
    void Relayout(BOOL sim)
    {
        panel.sim = sim;
        panel.LayoutPanel();
    }
    CPoint Key(int k) const { return InsideKey(panel, k); }
    CPoint Lamp(const CRect& r) const { return CPoint(r.left + 2, r.top + 2); }
};

TEST_F(MouseTest, PressAndReleaseOverEachKeyReachesItsHandler)
{
    for (int code : {0x00, 0x02})
        for (BOOL live : {FALSE, TRUE}) {
            panel.code = code;
            Relayout(live);
            for (int k = 0; k < PANEL_KEYS; ++k) {
                panel.keys.clear();
                panel.Click(Key(k));
                EXPECT_EQ(panel.keys, std::vector<int>{k}) << "code " << code << " live " << live << " key " << k;
                EXPECT_EQ(panel.Picture().PressedShown(), 0);
            }
        }
}

TEST_F(MouseTest, PressShowsTheKeyDownAndOnlyTheReleaseActs)
{
    panel.OnPanelLButtonDown(MK_LBUTTON, Key(PANEL_KEY_DOWN));
    EXPECT_EQ(panel.Picture().Pressed(), PANEL_KEY_DOWN);
    EXPECT_EQ(panel.Picture().PressedShown(), 1);
    EXPECT_TRUE(panel.keys.empty());
    EXPECT_EQ(panel.cursors.back(), UINT(IDC_PANEL_HAND));
    panel.OnPanelLButtonUp(0, Key(PANEL_KEY_DOWN));
    EXPECT_EQ(panel.keys, std::vector<int>{PANEL_KEY_DOWN});
    EXPECT_EQ(panel.redraws, 1);
}

TEST_F(MouseTest, ReleaseAwayFromThePressedKeyDoesNothing)
{
    // On another key.
    panel.OnPanelLButtonDown(MK_LBUTTON, Key(PANEL_KEY_UP));
    panel.OnPanelMouseMove(MK_LBUTTON, Key(PANEL_KEY_RIGHT));
    panel.OnPanelLButtonUp(0, Key(PANEL_KEY_RIGHT));
    EXPECT_TRUE(panel.keys.empty());
    // Outside every key.
    panel.OnPanelLButtonDown(MK_LBUTTON, Key(PANEL_KEY_UP));
    panel.OnPanelLButtonUp(0, CPoint(2, 2));
    EXPECT_TRUE(panel.keys.empty());
    // Pressed outside, released on a key: that key acts.
    panel.OnPanelLButtonDown(MK_LBUTTON, CPoint(2, 2));
    panel.OnPanelLButtonUp(0, Key(PANEL_KEY_BOTTOM_RIGHT));
    EXPECT_EQ(panel.keys, std::vector<int>{PANEL_KEY_BOTTOM_RIGHT});
}

TEST_F(MouseTest, AClickDuringThePasswordNoticeOnlyClosesIt)
{
    panel.Menus().SetLockNotice(1);
    panel.Menus().SetLockTicks(1);
    panel.Click(Key(PANEL_KEY_BOTTOM_RIGHT));
    EXPECT_TRUE(panel.keys.empty());
    EXPECT_EQ(panel.Menus().LockNotice(), 0);
    EXPECT_EQ(panel.Menus().LockTicks(), 0);
}

TEST_F(MouseTest, ArrowKeysAreTheKeyInputsOnTheStatusScreen)
{
    CItemBase* z1 = panel.AddBlock(BT_Z, "Z01");
    CItemBase* z3 = panel.AddBlock(BT_Z, "Z03");
    panel.Settings().SetZKeys(1);
    panel.OnPanelLButtonDown(MK_LBUTTON, Key(PANEL_KEY_UP));
    EXPECT_EQ(panel.Live().Z(0), 1);
    EXPECT_EQ(z1->m_nOutput, 1);
    EXPECT_EQ(dynamic_cast<CZ*>(z1)->m_bChanged, 1);
    panel.OnPanelLButtonUp(0, Key(PANEL_KEY_UP));
    EXPECT_EQ(panel.Live().Z(0), 0);
    EXPECT_EQ(z1->m_nOutput, 0);
    EXPECT_EQ(z1->m_nPrevOutput, 1);
    EXPECT_EQ(panel.keys, std::vector<int>{PANEL_KEY_UP}); // the key's own handler runs too
    // Released elsewhere, the input stays on.
    panel.OnPanelLButtonDown(MK_LBUTTON, Key(PANEL_KEY_DOWN));
    panel.OnPanelLButtonUp(0, CPoint(1, 1));
    EXPECT_EQ(z3->m_nOutput, 1);
    // Online, or on the menus, the arrows are only keys.
    panel.Live().SetZ(2, 0);
    panel.online = TRUE;
    panel.Click(Key(PANEL_KEY_DOWN));
    EXPECT_EQ(panel.Live().Z(2), 0);
    panel.online = FALSE;
    panel.Menus().SetMode(LCD_MENU);
    panel.Click(Key(PANEL_KEY_DOWN));
    EXPECT_EQ(panel.Live().Z(2), 0);
}

// Ctrl holds the Z inputs only when none is on as it goes down, only where
// the arrows are Z inputs, and its release always ends the hold.
TEST_F(MouseTest, CtrlHoldsTheZInputsOnlyFromRestAndItsReleaseEndsTheHold)
{
    CItemBase* z2 = panel.AddBlock(BT_Z, "Z02");
    panel.Settings().SetZKeys(1);
    // A Z input still on from a release elsewhere: Ctrl holds nothing.
    panel.OnPanelLButtonDown(MK_LBUTTON, Key(PANEL_KEY_LEFT));
    panel.OnPanelLButtonUp(0, CPoint(1, 1));
    ASSERT_EQ(panel.Live().Z(1), 1);
    panel.OnPanelCtrlDown();
    EXPECT_EQ(panel.Picture().ZHeld(), 0);
    panel.OnPanelLButtonDown(MK_LBUTTON, Key(PANEL_KEY_LEFT)); // the press turns it off
    panel.OnPanelLButtonUp(0, Key(PANEL_KEY_LEFT));
    EXPECT_EQ(panel.Live().Z(1), 0);
    panel.OnPanelCtrlUp();

    // Without Z SET, or online, Ctrl holds nothing.
    panel.Settings().SetZKeys(0);
    panel.OnPanelCtrlDown();
    EXPECT_EQ(panel.Picture().ZHeld(), 0);
    panel.Settings().SetZKeys(1);
    panel.online = TRUE;
    panel.OnPanelCtrlDown();
    EXPECT_EQ(panel.Picture().ZHeld(), 0);
    panel.online = FALSE;

    // Held from rest: the clicked input stays on; Ctrl released on the menu
    // ends the hold without touching the inputs, and the next click without
    // Ctrl on the status screen is momentary again.
    panel.OnPanelCtrlDown();
    EXPECT_EQ(panel.Picture().ZHeld(), 1);
    panel.OnPanelLButtonDown(MK_LBUTTON | MK_CONTROL, Key(PANEL_KEY_LEFT));
    panel.OnPanelLButtonUp(MK_CONTROL, Key(PANEL_KEY_LEFT));
    EXPECT_EQ(panel.Live().Z(1), 1);
    EXPECT_EQ(z2->m_nOutput, 1);
    panel.Menus().SetMode(LCD_MENU);
    panel.OnPanelCtrlUp();
    EXPECT_EQ(panel.Picture().ZHeld(), 0);
    EXPECT_EQ(panel.Live().Z(1), 1);
    panel.Menus().SetMode(LCD_STATUS);
    panel.OnPanelLButtonDown(MK_LBUTTON, Key(PANEL_KEY_LEFT));
    panel.OnPanelLButtonUp(0, Key(PANEL_KEY_LEFT));
    EXPECT_EQ(panel.Live().Z(1), 0);
    EXPECT_EQ(z2->m_nOutput, 0);
}

TEST_F(MouseTest, InputLampsToggleTheirInputsWhileSimulating)
{
    CItemBase* i2 = panel.AddBlock(BT_INPUT, "I02");
    Relayout(TRUE);
    panel.Click(Lamp(panel.Picture().InputLamps()[1]));
    EXPECT_EQ(panel.Live().Input(1), 1);
    EXPECT_EQ(i2->m_nOutput, 1);
    EXPECT_EQ(dynamic_cast<CInput*>(i2)->m_bChanged, 1);
    panel.Click(Lamp(panel.Picture().InputLamps()[1]));
    EXPECT_EQ(panel.Live().Input(1), 0);
    EXPECT_EQ(i2->m_nOutput, 0);
    // A block the evaluation is visiting is left alone.
    i2->m_bVisiting = 1;
    panel.Click(Lamp(panel.Picture().InputLamps()[1]));
    EXPECT_EQ(panel.Live().Input(1), 1);
    EXPECT_EQ(i2->m_nOutput, 0);
    // Expansion inputs of attached units.
    CItemBase* x5 = panel.AddBlock(BT_X, "X05");
    panel.Settings().SetExpansions(2);
    panel.Click(Lamp(panel.Picture().ExpInputLamps()[4]));
    EXPECT_EQ(panel.Live().ExpInput(4), 1);
    EXPECT_EQ(x5->m_nOutput, 1);
    EXPECT_EQ(dynamic_cast<CX*>(x5)->m_bChanged, 1);
    // Online the lamps only show.
    panel.online = TRUE;
    panel.Click(Lamp(panel.Picture().ExpInputLamps()[4]));
    EXPECT_EQ(panel.Live().ExpInput(4), 1);
}

TEST_F(MouseTest, TheLastTwoLampsOfModels72And74AreInputsI09AndI0A)
{
    panel.code = 72;
    Relayout(TRUE);
    ASSERT_EQ(panel.Picture().InputLamps().size(), 8u);
    panel.Click(Lamp(panel.Picture().InputLamps()[6]));
    EXPECT_EQ(panel.Live().Input(8), 1);
    EXPECT_EQ(panel.Live().Input(6), 0);
}

TEST_F(MouseTest, AnalogButtonsStepTheChannelWithHysteresisOfItsInput)
{
    CItemBase* i9 = panel.AddBlock(BT_INPUT, "I09");
    auto* ai1 = dynamic_cast<CAinput*>(panel.AddBlock(BT_AINPUT, "Ai01"));
    ASSERT_NE(ai1, nullptr);
    Relayout(TRUE);
    auto press = [&](int c, int b) {
        const CRect& r = panel.Picture().AnalogButtonRect(c, b);
        panel.Click(CPoint(r.left + 3, r.top + 3));
    };
    // The step selector: units, first decimal, second decimal, units.
    press(0, 0);
    EXPECT_EQ(panel.Picture().StepDigit(0), 2);
    press(0, 0);
    EXPECT_EQ(panel.Picture().StepDigit(0), 3);
    press(0, 0);
    EXPECT_EQ(panel.Picture().StepDigit(0), 0);
    // 9.70 V in steps of 0.1: plus switches I09 on at 9.80, minus keeps it.
    panel.Picture().SetStepDigit(0, 2);
    panel.Live().SetAnalogIn(0, 9.7f);
    press(0, 2);
    EXPECT_NEAR(panel.Live().AnalogIn(0), 9.8f, 1e-4);
    EXPECT_EQ(panel.Live().Input(8), 1);
    EXPECT_EQ(i9->m_nOutput, 1);
    EXPECT_NEAR(ai1->m_fValue, 9.8f, 1e-4);
    EXPECT_EQ(panel.Live().AnalogCount(0), int(panel.Live().AnalogIn(0) * 409.6f));
    press(0, 1);
    EXPECT_NEAR(panel.Live().AnalogIn(0), 9.7f, 1e-4);
    EXPECT_EQ(panel.Live().Input(8), 1);
    EXPECT_EQ(panel.modified, 2); // each press changed the value Ai01 keeps
    // Limits: plus at 9.0 in steps of 1 and minus at 0.05 in steps of 0.1 do
    // nothing, and leave the diagram as it was.
    panel.Picture().SetStepDigit(0, 0);
    panel.Live().SetAnalogIn(0, 9.0f);
    ai1->m_fValue = 9.0f;
    const int modified = panel.modified;
    press(0, 2);
    EXPECT_FLOAT_EQ(panel.Live().AnalogIn(0), 9.0f);
    EXPECT_EQ(panel.modified, modified);
    panel.Picture().SetStepDigit(0, 2);
    panel.Live().SetAnalogIn(0, 0.05f);
    ai1->m_fValue = 0.05f;
    press(0, 1);
    EXPECT_EQ(panel.modified, modified);
    EXPECT_FLOAT_EQ(panel.Live().AnalogIn(0), 0.05f);
    EXPECT_EQ(panel.Live().Input(8), 0); // below 5 V the input is off
    // The press marks the pressed button; the release clears it.
    const CRect& r = panel.Picture().AnalogButtonRect(1, 1);
    panel.OnPanelLButtonDown(MK_LBUTTON, CPoint(r.left + 1, r.top + 1));
    EXPECT_EQ(panel.Picture().PressedAnalog(), 4);
    panel.OnPanelLButtonUp(0, CPoint(r.left + 1, r.top + 1));
    EXPECT_EQ(panel.Picture().PressedAnalog(), -1);
}

TEST_F(MouseTest, RightButtonTogglesTheHoldModifierWhereItApplies)
{
    panel.OnPanelRButtonDown(0, CPoint(1, 1));
    EXPECT_EQ(panel.Menus().Hold(), 1);
    EXPECT_EQ(panel.cursors.back(), UINT(IDC_PANEL_HOLD));
    panel.OnPanelRButtonDown(0, CPoint(1, 1));
    EXPECT_EQ(panel.Menus().Hold(), 0);
    // On the menus only pages 2 and 4 in their idle states.
    panel.Menus().SetMode(LCD_MENU);
    panel.Menus().SetPage(MENU_RUN_STOP);
    panel.Menus().SetEdit(EDIT_IDLE);
    panel.OnPanelRButtonDown(0, CPoint(1, 1));
    EXPECT_EQ(panel.Menus().Hold(), 0);
    panel.Menus().SetPage(MENU_DATA_REGISTER);
    panel.OnPanelRButtonDown(0, CPoint(1, 1));
    EXPECT_EQ(panel.Menus().Hold(), 1);
    panel.Menus().SetPage(MENU_PARAMETER);
    panel.BlockScreens().SetPage(2); // page 2 of a two-page block screen
    panel.OnPanelRButtonDown(0, CPoint(1, 1));
    EXPECT_EQ(panel.Menus().Hold(), 0);
    // While holding, moving shows the hold cursor only.
    panel.Menus().SetHold(1);
    panel.OnPanelMouseMove(MK_LBUTTON, Key(PANEL_KEY_UP));
    EXPECT_EQ(panel.cursors.back(), UINT(IDC_PANEL_HOLD));
    EXPECT_EQ(panel.Picture().PressedShown(), 0);
}

TEST_F(MouseTest, MovingShowsTheHandOverKeysAndTheArrowElsewhere)
{
    panel.OnPanelMouseMove(MK_LBUTTON, Key(PANEL_KEY_LEFT));
    EXPECT_EQ(panel.cursors.back(), UINT(IDC_PANEL_HAND));
    EXPECT_EQ(panel.Picture().PressedShown(), 1);
    panel.OnPanelMouseMove(MK_LBUTTON | MK_SHIFT, Key(PANEL_KEY_LEFT));
    EXPECT_EQ(panel.Picture().PressedShown(), 0);
    panel.OnPanelMouseMove(0, CPoint(1, 1));
    EXPECT_EQ(panel.cursors.back(), 0u);
    EXPECT_EQ(panel.Picture().Pressed(), -1);
}

} // namespace
} // namespace paneltest
