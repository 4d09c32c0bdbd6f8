// A text screen's fields set from the status display with the relay's keys
// pressed with the mouse: the edit key held opens the edit mode, clicked it
// selects the first field and starts its edit, the arrows step and move,
// OK stores the value. Offline while the simulation runs, and against the
// fake relay: a timer preset written with "PW" while the link is open, a
// marker bit with "CW" while the relay is monitored. The pictures are kept
// in the build tree (ladder-panel-shots).
#include "tests/ladder-link/ladapp_fixture.h"
#include "tests/ladder-view/ladview_fixture.h"

#include "ladder/link/laddermonitor.h"
#include "ladder/panel/ladderpanel.h"
#include "tests/ladder-panel/panel_keys.h"
#include "tests/ladder-panel/panel_shots.h"

#include <QTest>

namespace textfieldentrytest {

using namespace panelkeys;

// Text screen 1: a timer preset row and a marker row; H01 shows it.
void TwoFieldScreen(CLadderProgram& program)
{
    BYTE* s = program.TextScreens[1];
    std::memset(s, ' ', 64);
    const BYTE timerRow[6] = {0xF0, 'T', '0', '1', ' ', '1'};
    const BYTE markerRow[6] = {0xF1, 'M', '0', 'A', ' ', '1'};
    std::memcpy(s, timerRow, 6);
    std::memcpy(s + 16, markerRow, 6);
    program.Params.Record(PT_H, 1)[1] = 0x10;
    BYTE* t = program.Params.Record(PT_T, 1);
    t[1] = 0x11, t[2] = 0x12, t[3] = 0x34;
}

// The edit key held until the edit mode opens (timer 7), then released.
void HoldEditKey(CRQ7LADDERView* view)
{
    const CPoint p = KeyPoint(*view->Panel(), EDIT);
    const CPoint scroll = view->GetScrollPosition();
    const QPoint at(p.x - scroll.x, p.y - scroll.y);
    QTest::mousePress(view->GetClientWidget(), Qt::LeftButton, {}, at);
    for (int i = 0; i < 50 && !view->Panel()->TextScreens().EditMode(); ++i)
        vlm::PumpMessages(10);
    QTest::mouseRelease(view->GetClientWidget(), Qt::LeftButton, {}, at);
    vlm::PumpMessages(0);
}

std::string Visible(CRQ7LADDERView* view, int r)
{
    return BufferRow(*view->Panel(), r);
}

class TextFieldEntryTest : public ladviewtest::LadViewTest {
protected:
    CLadderPanel& P() { return *view->Panel(); }
    std::string CellPixels(const QImage& img, int i)
    {
        const CPoint s = view->GetScrollPosition();
        return paneltest::LcdCellBits(img, P(), i, QPoint(s.x, s.y));
    }
};

TEST_F(TextFieldEntryTest, TimerPresetAndMarkerSetFromTheStatusDisplayWhileSimulating)
{
    TwoFieldScreen(*view);
    Command(ID_LAD_SIMULATOR);
    vlm::PumpMessages(10);
    ASSERT_EQ(view->SimulationRunning(), 1);
    Command(ID_LAD_PANEL_MODE);
    vlm::PumpMessages(5);
    ASSERT_EQ(view->PanelMode(), 1);
    view->GetDocument()->SetModifiedFlag(FALSE);

    HoldEditKey(view);
    ASSERT_EQ(P().TextScreens().EditMode(), 1);
    EXPECT_EQ(P().TextScreens().Current(), 1);
    // The first click selects the first field, the second starts its edit
    // with the program's preset.
    Press(view, EDIT);
    EXPECT_EQ(P().TextScreens().FieldSelected(), 1);
    EXPECT_EQ(P().Display().CursorCell(), 5);
    Press(view, EDIT);
    ASSERT_EQ(P().TextScreens().FieldEditing(), 1);
    EXPECT_EQ(Visible(view, 0).substr(1, 12), "T01=12.34Sec");
    // The first digit up, the cursor right over the point, the last digit down.
    Press(view, UP);
    Press(view, RIGHT, 3);
    EXPECT_EQ(P().Display().CursorCell(), 9);
    Press(view, DOWN);
    EXPECT_EQ(Visible(view, 0).substr(5, 5), "22.33");
    const QImage img = Grab();
    paneltest::KeepPanelShot(img, "text_field_edit");
    EXPECT_NE(CellPixels(img, 5), CellPixels(img, 14)) << "a digit, not a blank";
    EXPECT_EQ(CellPixels(img, 14).find('1'), std::string::npos) << "column 14 of row 0 is blank";
    EXPECT_EQ(CellPixels(img, 5), CellPixels(img, 6)) << "the two 2s look alike";
    Press(view, OK);
    EXPECT_EQ(P().TextScreens().FieldEditing(), 0);
    const BYTE* t = view->Params.Record(PT_T, 1);
    EXPECT_EQ(t[2], 0x22);
    EXPECT_EQ(t[3], 0x33);
    EXPECT_TRUE(view->GetDocument()->IsModified());

    // Down to the marker's field, edit, turn it on, OK.
    Press(view, DOWN);
    EXPECT_EQ(P().Display().CursorCell(), 16 + 5);
    EXPECT_EQ(Visible(view, 1).substr(1, 7), "M0A=OFF");
    // A scan of the simulation while the cursor blinks in the field: the
    // field keeps its text under the cursor.
    if (!P().Display().BlinkPhase())
        P().OnTimer(LPT_BLINK);
    (void)client->grab();
    P().FollowTextScreens();
    EXPECT_EQ(Visible(view, 1).substr(1, 7), "M0A=OFF");
    Press(view, EDIT);
    ASSERT_EQ(P().TextScreens().FieldEditing(), 1);
    Press(view, UP);
    EXPECT_EQ(Visible(view, 1).substr(5, 3), "ON ");
    Press(view, OK);
    EXPECT_EQ(view->OperandState(LK_M, 10), 1);
    Command(ID_LAD_LADDER_MODE);
    Command(ID_LAD_SIMULATOR);
    vlm::PumpMessages(5);
}

} // namespace textfieldentrytest

namespace textfieldrelaytest {

using namespace ladlinkapp;
using namespace panelkeys;

class TextFieldRelayTest : public LadderAppLinkTest {
protected:
    CLadderPanel& P() { return *view->Panel(); }
    void SetUp() override
    {
        LadderAppLinkTest::SetUp();
        if (HasFatalFailure())
            return;
        relay.Update([this](fakerelay::RelayState& s) { LadderRelayAllOff(s, view->GetDocument()->m_nModelCode); });
        textfieldentrytest::TwoFieldScreen(*view);
        Command(ID_LAD_PANEL_MODE);
        ASSERT_EQ(view->PanelMode(), 1);
        view->LinkState().LinkKillTimer(6);
        TakeCommands();
    }
    std::vector<std::string> Sent(const char* head)
    {
        std::vector<std::string> out;
        for (const std::string& c : TakeCommands())
            if (c.compare(0, 2, head) == 0)
                out.push_back(c);
        return out;
    }
};

TEST_F(TextFieldRelayTest, TimerPresetGoesToTheRelayWithTheLinkOpen)
{
    textfieldentrytest::HoldEditKey(view);
    ASSERT_EQ(P().TextScreens().EditMode(), 1);
    Press(view, EDIT);
    Press(view, EDIT);
    ASSERT_EQ(P().TextScreens().FieldEditing(), 1);
    Press(view, RIGHT);
    Press(view, UP);
    Press(view, OK);
    const BYTE* t = view->Params.Record(PT_T, 1);
    EXPECT_EQ(t[2], 0x13);
    EXPECT_EQ(t[3], 0x34);
    const std::vector<std::string> pw = Sent("PW");
    ASSERT_EQ(pw.size(), 1u);
    EXPECT_EQ(pw[0].substr(0, 10), "PWT0101334");
}

TEST_F(TextFieldRelayTest, MarkerBitGoesToTheMonitoredRelay)
{
    // Only the marker's row: the first field is the bit.
    std::memset(view->TextScreens[1], ' ', 16);
    relay.Update([](fakerelay::RelayState& s) { s.running = true; });
    Command(ID_LAD_MONITOR);
    ASSERT_EQ(view->OnlineMode(), 1);
    ASSERT_EQ(P().Menus().RunState(), 1);
    if (view->Monitor()->Thread())
        view->Monitor()->StopWorker();
    // No poll reads the relay while the test works: the poll-start timer
    // would arm the status poll again.
    view->LinkState().LinkKillTimer(LAD_TIMER_POLL_START);
    view->LinkState().LinkKillTimer(6);
    TakeCommands();
    textfieldentrytest::HoldEditKey(view);
    ASSERT_EQ(P().TextScreens().EditMode(), 1);
    Press(view, EDIT);
    EXPECT_EQ(P().Display().CursorCell(), 16 + 5);
    Press(view, EDIT);
    ASSERT_EQ(P().TextScreens().FieldEditing(), 1);
    Press(view, UP);
    Press(view, OK);
    EXPECT_EQ(view->OperandState(LK_M, 10), 1);
    const std::vector<std::string> cw = Sent("CW");
    ASSERT_EQ(cw.size(), 1u);
    EXPECT_EQ(cw[0].substr(0, 6), "CWM0A1");
    relay.Update([](fakerelay::RelayState& s) { EXPECT_EQ(s.operands['M'][9], '1'); });
    Command(ID_LAD_STOP);
}

} // namespace textfieldrelaytest
