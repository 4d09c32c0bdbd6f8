// The expansion units a relay reports when its program is read: the front
// panel's status display marks them on its date page, over the units the
// program is set for.
#include "tests/ladder-link/ladimage_fixture.h"

#include "ladder/panel/ladderpanel.h"
#include "ladder/link/laddermonitor.h"
#include "ladder/view/viewtoolres.h"

namespace {

using namespace ladlinkapp;

class PanelRelayUnitsTest : public LadderAppImageTest {
protected:
    void SetUp() override
    {
        LadderAppImageTest::SetUp();
        if (HasFatalFailure())
            return;
        Command(ID_LAD_PANEL_MODE);
        ASSERT_EQ(view->PanelMode(), 1);
    }
    // Read from the menu, then the read's timer tick.
    void ReadProgram()
    {
        doc->SetModifiedFlag(FALSE);
        Command(ID_LAD_READ);
        ASSERT_EQ(view->RelayState().ProgramReadRunning(), 1);
        view->OnTransferTimer(11);
        ASSERT_EQ(view->RelayState().ProgramReadRunning(), 0);
    }
    // The status display's date page, as the link's poll builds it.
    std::vector<int> UnitCells()
    {
        CLadderPanel& p = *view->Panel();
        p.Menus().SetMode(LCD_MODE_STATUS);
        p.Menus().SetStatusPage(1);
        view->OnTimer(6);
        if (view->Monitor()->Thread())
            view->Monitor()->StopWorker();
        return {p.Display().Cell(36), p.Display().Cell(37), p.Display().Cell(38)};
    }
};

TEST_F(PanelRelayUnitsTest, TheReadRelaysUnitsAreMarkedOnTheStatusDisplay)
{
    // The program is set for three units, and so are the relay's settings
    // ("XR"), which a read takes into the program.
    view->ExtensionSetting() = 3;
    relay.Update([](fakerelay::RelayState& s) { s.expansionUnits = 3; });
    const std::vector<int> before = UnitCells();
    EXPECT_EQ(before, (std::vector<int>{969, 969, 969})) << "no read yet: only the program's units";

    image->expansionUnits = 1;
    ReadProgram();
    EXPECT_EQ(view->RelayState().RelayExpansionUnitCount(), 1);
    EXPECT_EQ(UnitCells(), (std::vector<int>{968, 969, 969})) << "the relay's unit over the program's";

    image->expansionUnits = 3;
    ReadProgram();
    EXPECT_EQ(UnitCells(), (std::vector<int>{968, 968, 968}));

    // A relay that reports no units after the next read takes the marks away.
    image->expansionUnits = 0;
    ReadProgram();
    EXPECT_EQ(UnitCells(), (std::vector<int>{969, 969, 969}));
}

} // namespace
