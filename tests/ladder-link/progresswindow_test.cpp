// The transfer progress window stays while a program read or write runs,
// whatever paints the view meanwhile, and the first paint after both ended
// takes it away (a read whose exchange failed leaves it standing until then).
#include "tests/ladder-link/ladimage_fixture.h"

#include "link/progressdlg.h"
#include "link/transferprogress.h"
#include "ladder/view/viewtoolres.h"

namespace {

using namespace ladlinkapp;

class LadProgressWindowTest : public LadderAppImageTest {
protected:
    void SetUp() override
    {
        LadderAppImageTest::SetUp();
        if (HasFatalFailure())
            return;
        AfxGetMainWnd()->ShowWindow(SW_SHOW);
    }
    void Paint()
    {
        view->RedrawWindow();
        vlm::PumpMessages(20);
    }
};

TEST_F(LadProgressWindowTest, ThePaintAfterTheTransferTakesItAway)
{
    CTransferProgressDlg* dlg = view->ProgressWindow();
    ASSERT_TRUE(dlg && dlg->GetSafeHwnd());
    ASSERT_TRUE(view->IsWindowVisible());
    CRelayTransferState& state = view->RelayState();
    using SetRunning = void (CRelayTransferState::*)(int);
    for (SetRunning setRunning : {&CRelayTransferState::SetProgramReadRunning, &CRelayTransferState::SetProgramWriteRunning}) {
        (state.*setRunning)(1);
        CTransferProgress progress(dlg);
        progress.Show(view);
        Paint();
        EXPECT_TRUE(dlg->IsWindowVisible()) << "the transfer still runs";
        (state.*setRunning)(0);
        Paint();
        EXPECT_FALSE(dlg->IsWindowVisible()) << "no read or write runs";
    }
}

// A relay that stops answering in the middle of a read leaves no window up
// once the read is over.
TEST_F(LadProgressWindowTest, AReadThatBrokeOffLeavesNoWindowBehind)
{
    EndWaitsOnSilence(relay);
    doc->SetModifiedFlag(FALSE);
    Command(ID_LAD_READ);
    ASSERT_EQ(view->RelayState().ProgramReadRunning(), 1);
    relay.SetResponder("FRH", [](const std::string&) { return std::string(); });
    view->OnTransferTimer(11);
    EXPECT_EQ(view->RelayState().ProgramReadRunning(), 0);
    Paint();
    EXPECT_FALSE(view->ProgressWindow()->IsWindowVisible());
}

} // namespace
