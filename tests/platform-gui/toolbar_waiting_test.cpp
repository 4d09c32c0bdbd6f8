// A tool bar loaded while hidden (a palette, the document's bars before a
// document opens) is the same bar as one loaded in view: its buttons have
// their pictures, tips and the states their commands gave them, whenever they
// are shown, measured or asked for.
#include "tests/platform-gui/demo_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>

namespace toolbarwaitingtest {
namespace {

using namespace demotest;

class WaitingToolBarTest : public DemoTest {
protected:
    void SetUp() override
    {
        DemoTest::SetUp();
        // Hidden: made without WS_VISIBLE, in the frame that shows the demo's
        // own bar of the same resource.
        ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | CBRS_TOP));
        ASSERT_TRUE(bar.LoadToolBar(IDR_TOOLS));
        ASSERT_FALSE(bar.Bar()->isVisible());
    }
    void TearDown() override
    {
        bar.DestroyWindow();
        DemoTest::TearDown();
    }

    QImage Picture(CToolBar& b, UINT id)
    {
        QAction* a = b.ActionAt(b.CommandToIndex(id));
        return a ? a->icon().pixmap(QSize(16, 15)).toImage() : QImage();
    }

    CToolBar bar;
};

TEST_F(WaitingToolBarTest, ItsButtonsHaveThePicturesTipsAndStatesOfABarLoadedInView)
{
    // No sketch is open: the tools have no handler and are greyed, here as
    // on the bar in view.
    frame->OnUpdateCmdUIBars();
    for (UINT id : {UINT(ID_TOOL_PEN), UINT(ID_TOOL_LINE)}) {
        SCOPED_TRACE(id);
        const int i = bar.CommandToIndex(id);
        ASSERT_GE(i, 0);
        EXPECT_TRUE(bar.GetButtonStyle(i) & TBBS_DISABLED);
        EXPECT_EQ(bar.GetButtonStyle(i), frame->m_wndTools.GetButtonStyle(frame->m_wndTools.CommandToIndex(id)));
        const QImage shown = Picture(frame->m_wndTools, id);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(Picture(bar, id), shown);
        EXPECT_EQ(bar.ActionAt(i)->toolTip(), frame->m_wndTools.ActionAt(frame->m_wndTools.CommandToIndex(id))->toolTip());
    }
}

TEST_F(WaitingToolBarTest, ShownItHasItsButtonsInTheStatesTheUpdatesGaveWhileItWasHidden)
{
    frame->OnUpdateCmdUIBars();
    const QSize measured = bar.Bar()->sizeHint();
    frame->ShowControlBar(&bar, TRUE, FALSE);
    ASSERT_TRUE(bar.Bar()->isVisible());
    EXPECT_EQ(bar.Bar()->sizeHint(), measured) << "measured while hidden, it had its buttons already";
    EXPECT_GT(measured.width(), 2 * 16);
    QAction* line = bar.ActionAt(bar.CommandToIndex(ID_TOOL_LINE));
    ASSERT_NE(line, nullptr);
    QWidget* button = bar.Bar()->widgetForAction(line);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());

    // A sketch gives the tools their handler: the next updates enable them.
    ASSERT_NE(NewDoc(), nullptr);
    frame->OnUpdateCmdUIBars();
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(WaitingToolBarTest, AButtonSetWhileHiddenKeepsItsStateThroughAChangeOfAnotherButton)
{
    const int pen = bar.CommandToIndex(ID_TOOL_PEN);
    const int line = bar.CommandToIndex(ID_TOOL_LINE);
    bar.SetButtonStyle(line, TBBS_CHECKBOX | TBBS_CHECKED);
    bar.SetButtonStyle(pen, TBBS_BUTTON | TBBS_DISABLED);
    // Another button's command changes: the buttons are made anew.
    UINT id = 0, style = 0;
    int image = -1;
    bar.GetButtonInfo(pen, id, style, image);
    bar.SetButtonInfo(pen, ID_TOOL_PEN, TBBS_BUTTON, image);
    frame->ShowControlBar(&bar, TRUE, FALSE);
    EXPECT_TRUE(bar.GetButtonStyle(line) & TBBS_CHECKED);
    EXPECT_TRUE(bar.ActionAt(line)->isChecked());
}

} // namespace
} // namespace toolbarwaitingtest
