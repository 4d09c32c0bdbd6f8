// What a blink tick of the front panel repaints: offline the LCD alone, while
// the simulation runs the LCD, the lamps and the analog values too, never the
// whole panel. In the running editor, the window after ticks that repaint
// only those parts is the window a whole repaint gives.
#include "tests/ladder-panel/ladpanel_fixture.h"
#include "tests/ladder-view/ladview_fixture.h"
#include "ladder/view/ladres.h"
#include "shell/modelcode.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace blinkrepaint {

using paneltest::PanelFixture;

// A model with the text display unit, analog inputs and the wide panel.
constexpr int kFullModel = MODEL_TEXT_DISPLAY | MODEL_WIDE;

class BlinkRepaintTest : public PanelFixture {
protected:
    void Tick()
    {
        host.RedrawnAreas.clear();
        host.WholeRedraws = 0;
        ASSERT_TRUE(panel.OnTimer(LPT_BLINK));
        EXPECT_EQ(host.WholeRedraws, 0);
        ASSERT_FALSE(host.RedrawnAreas.empty());
    }
    // Whether one of the areas asked for holds all of r.
    bool Covered(const CRect& r) const
    {
        for (const CRect& a : host.RedrawnAreas)
            if (a.left <= r.left && a.top <= r.top && a.right >= r.right && a.bottom >= r.bottom)
                return true;
        return false;
    }
    CRect Lcd() const
    {
        CRect box;
        for (int i = 0; i < CLadderPanel::LCD_VISIBLE && i < int(panel.Geometry().CellRects().size()); ++i)
            box.UnionRect(box, panel.Geometry().CellRects()[std::size_t(i)]);
        return box;
    }
};

TEST_F(BlinkRepaintTest, OfflineATickRepaintsTheLcdAlone)
{
    host.Model = kFullModel;
    panel.EnterPanelMode();
    Tick();
    for (int i = 0; i < CLadderPanel::LCD_VISIBLE; ++i)
        EXPECT_TRUE(Covered(panel.Geometry().CellRects()[std::size_t(i)])) << "cell " << i;
    const CRect lcd = Lcd();
    for (const CRect& a : host.RedrawnAreas) {
        CRect both;
        both.IntersectRect(a, lcd);
        EXPECT_EQ(both, a) << "an area beyond the LCD";
    }
    // The panel is larger than its LCD.
    EXPECT_LT(lcd.Width() * lcd.Height(), panel.Geometry().Area().cx * panel.Geometry().Area().cy / 4);
}

TEST_F(BlinkRepaintTest, WhileSimulatingATickRepaintsTheLampsAndAnalogValuesToo)
{
    host.Model = kFullModel;
    host.Simulating = TRUE;
    panel.EnterPanelMode();
    Tick();
    for (int i = 0; i < CLadderPanel::LCD_VISIBLE; ++i)
        EXPECT_TRUE(Covered(panel.Geometry().CellRects()[std::size_t(i)])) << "cell " << i;
    ASSERT_FALSE(panel.Geometry().InputLamps().empty());
    ASSERT_FALSE(panel.Geometry().OutputLamps().empty());
    for (const auto* lamps : {&panel.Geometry().InputLamps(), &panel.Geometry().OutputLamps()})
        for (const CRect& r : *lamps)
            EXPECT_TRUE(Covered(r)) << r.left << "," << r.top;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            if (!panel.Geometry().AnalogDigit(j, i).IsRectEmpty()) {
                EXPECT_TRUE(Covered(panel.Geometry().AnalogDigit(j, i))) << j << "," << i;
            }
}

// The test owns the blink ticks: the view's own blink timer is armed but
// never runs, so no tick falls between the window after a tick and the whole
// repaint it is compared with.
class BlinkWindowTest : public ladviewtest::LadViewTest {
protected:
    void SetUp() override
    {
        LadViewTest::SetUp();
        vlm::SetManualTimers(true);
    }
    void TearDown() override
    {
        LadViewTest::TearDown();
        vlm::SetManualTimers(false);
    }
    void Tick() { ASSERT_TRUE(vlm::FireTimer(view, LAD_TIMER_PANEL_BLINK)) << "the panel arms its blink timer"; }
};

TEST_F(BlinkWindowTest, TicksRepaintingTheLcdLeaveTheWindowAsAWholeRepaint)
{
    Command(ID_LAD_PANEL_MODE);
    vlm::PumpMessages(5);
    ASSERT_EQ(view->PanelMode(), 1);
    view->Invalidate(TRUE);
    const QImage rest = ShownWindow();
    for (int tick = 1; tick <= 2; ++tick) {
        SCOPED_TRACE(tick);
        // The panel shows the wall clock's hours and minutes: two shots on
        // either side of a minute's turn differ whatever the repaint did, so
        // such a pair is taken again, two ticks on (the same blink phase).
        QImage ticked, whole;
        for (int ticks = 1;; ticks = 2) {
            const int minute = CTime::GetCurrentTime().GetMinute();
            for (int i = 0; i < ticks; ++i)
                ASSERT_NO_FATAL_FAILURE(Tick());
            ticked = ShownWindow();
            view->Invalidate(TRUE);
            whole = ShownWindow();
            if (CTime::GetCurrentTime().GetMinute() == minute)
                break;
        }
        ASSERT_FALSE(whole.isNull());
        EXPECT_TRUE(ticked == whole);
        // The first tick shows the other blink phase: the clock's colon.
        if (tick == 1) {
            EXPECT_FALSE(ticked == rest);
        }
    }
    Command(ID_LAD_LADDER_MODE);
}

} // namespace blinkrepaint
