// A status pane given what it shows already repaints nothing, and a new text
// repaints it: a frame that sets its panes while it paints (or whenever the
// program is idle) must not keep itself painting.
#include "tests/platform-gui/demo_app.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QTest>

namespace statuspanetest {
namespace {

// Counts the paints of one widget.
class PaneRepaints : public QObject {
public:
    explicit PaneRepaints(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaneRepaints() override { m_widget->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_widget && e->type() == QEvent::Paint)
            ++count;
        return false;
    }

private:
    QWidget* m_widget;
};

TEST(StatusPaneTest, SettingWhatAPaneShowsRepaintsNothingAndANewTextRepaints)
{
    demo::CDemoApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<demo::CMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->GetWidget()));
    vlm::PumpMessages(0);

    CStatusBar& bar = frame->m_wndStatusBar;
    const int pane = 1;
    {
        // The counter goes before the frame does.
        PaneRepaints paints(bar.PaneLabel(pane));
        UINT id = 0, style = 0;
        int width = 0;
        bar.GetPaneInfo(pane, id, style, width);
        bar.SetPaneText(pane, bar.GetPaneText(pane));
        bar.SetPaneInfo(pane, id, style, width);
        bar.SetPaneStyle(pane, style);
        vlm::PumpMessages(0);
        EXPECT_EQ(paints.count, 0);

        bar.SetPaneText(pane, "Pos: 1,2");
        vlm::PumpMessages(0);
        EXPECT_GE(paints.count, 1);
        EXPECT_EQ(bar.PaneLabel(pane)->text(), QStringLiteral("Pos: 1,2"));
    }

    app.CloseAllDocuments(FALSE);
    app.m_pMainWnd->DestroyWindow();
    vlm::PumpMessages(0);
    app.ExitInstance();
}

} // namespace
} // namespace statuspanetest
