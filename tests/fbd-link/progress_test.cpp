// The transfer progress window while a walk names its phases: a new phase
// paints the window, the same phase named again (the coil groups name theirs
// at every record) paints nothing.
#include "tests/fbd-link/online_fixture.h"

#include "link/progressdlg.h"
#include "link/transferprogress.h"
#include "fbd/transfer/writetexts.h"

namespace onlinetest {
namespace {

constexpr int kMarkerCoils = 63; // the range of the phase the test names

TEST_F(OnlineTest, APhaseNamedAgainLeavesTheProgressWindowAsItIs)
{
    CTransferProgressDlg* dlg = view->TransferProgressWindow();
    ASSERT_TRUE(dlg && dlg->GetSafeHwnd());
    view->Link().SetWriting(1); // the window stays while a transfer runs
    CTransferProgress progress(dlg);
    progress.Show(view);
    vlm::PumpMessages(0);
    ASSERT_TRUE(dlg->IsWindowVisible());

    shelltest::WindowPaints paints(dlg->GetWidget()->window());
    progress.Phase(IDS_WRITE_M_COILS, kMarkerCoils);
    vlm::PumpMessages(0);
    EXPECT_GT(paints.count, 0) << "a new phase is shown";

    paints.count = 0;
    progress.Phase(IDS_WRITE_M_COILS, kMarkerCoils);
    vlm::PumpMessages(0);
    EXPECT_EQ(paints.count, 0);
    view->Link().SetWriting(0);
    view->HideTransferProgress();
}

} // namespace
} // namespace onlinetest
