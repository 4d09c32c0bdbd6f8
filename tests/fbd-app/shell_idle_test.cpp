// An editor with a diagram open and nothing to do: once its window is drawn
// it paints nothing more, neither through its own paints nor through the
// idle update of its bars and status panes (an idle program takes no
// processor time).
#include "tests/fbd-app/shell_fixture.h"

#include <QTest>

namespace shelltest {
namespace {

constexpr int kIdleRounds = 5; // turns of the event loop with nothing to do

class IdleTest : public ShellTest {};

TEST_F(IdleTest, AnIdleEditorWithADiagramPaintsNothingOnceDrawn)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(NewWithModel(0), nullptr);
    QWidget* window = frame->GetWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    {
        WindowPaints drawn(window);
        window->update();
        vlm::PumpMessages(0);
        ASSERT_GT(drawn.count, 0) << "the window is drawn";
    }
    // The first idle turn brings the bars to the new diagram's commands.
    app->OnIdle(0);
    vlm::PumpMessages(0);
    WindowPaints idle(window);
    for (int round = 0; round < kIdleRounds; ++round) {
        app->OnIdle(0);
        vlm::PumpMessages(0);
    }
    EXPECT_EQ(idle.count, 0);
}

} // namespace
} // namespace shelltest
