// The Program Comparison window by keys, from its first showing on: Esc
// closes it and Enter does what its button does, wherever its keyboard is
// (the Close button it opens on, or the list of findings), and Tab leaves
// the button for the list.
#include "tests/ladder-view/ladview_fixture.h"

#include "ladder/view/checklistdlg.h"
#include "ladder/view/toolwindows.h"

#include <QApplication>

#include <deque>

namespace ladviewtest {
namespace {

const std::deque<CheckFinding> kFindings = {{0, 0, lad::CMP_CONTACT}, {1, 3, lad::CMP_COIL}};

class ComparisonKeysTest : public LadViewTest {
protected:
    // Shows the findings as the comparison does; the window is active.
    CCheckListDlg* Show()
    {
        view->ShowCheckFindings(kFindings);
        CCheckListDlg* dlg = view->Tools().CheckListDialog();
        if (!dlg || !dlg->GetSafeHwnd())
            return nullptr;
        dlg->GetWidget()->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dlg->GetWidget(); }));
        return dlg;
    }
    // The widget with the keyboard, when it is one of the window's.
    static QWidget* KeyboardIn(CCheckListDlg* dlg)
    {
        QWidget* focus = QApplication::focusWidget();
        return focus && dlg->GetWidget()->isAncestorOf(focus) ? focus : nullptr;
    }
};

TEST_F(ComparisonKeysTest, EscAndEnterCloseTheWindowFromItsFirstShowingOn)
{
    struct Case {
        const char* what;
        Qt::Key key;
        bool inList; // the keyboard moved into the list first
    };
    // The first case meets the window's first showing.
    const Case cases[] = {
        {"Esc as it opens", Qt::Key_Escape, false},
        {"Enter as it opens", Qt::Key_Return, false},
        {"Esc in the list", Qt::Key_Escape, true},
        {"Enter in the list", Qt::Key_Return, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCheckListDlg* dlg = Show();
        ASSERT_NE(dlg, nullptr);
        if (c.inList)
            dlg->m_List.SetFocus();
        QWidget* focus = KeyboardIn(dlg);
        ASSERT_NE(focus, nullptr) << "the window's keys go elsewhere";
        EXPECT_EQ(focus == dlg->m_List.GetWidget() || dlg->m_List.GetWidget()->isAncestorOf(focus), c.inList);
        QTest::keyClick(focus, c.key);
        vlm::PumpMessages(0);
        EXPECT_FALSE(dlg->IsWindowVisible()) << "the window stayed open";
        // The window manager gives the keyboard to the main window.
        frame->GetWidget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == frame->GetWidget(); }));
    }
}

TEST_F(ComparisonKeysTest, TabLeavesTheCloseButtonForTheList)
{
    CCheckListDlg* dlg = Show();
    ASSERT_NE(dlg, nullptr);
    QWidget* close = dlg->GetDlgItem(IDCANCEL)->GetWidget();
    ASSERT_EQ(KeyboardIn(dlg), close) << "the window does not open on Close";
    QTest::keyClick(close, Qt::Key_Tab);
    vlm::PumpMessages(0);
    QWidget* focus = KeyboardIn(dlg);
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == dlg->m_List.GetWidget() || dlg->m_List.GetWidget()->isAncestorOf(focus));
    EXPECT_TRUE(dlg->IsWindowVisible());
}

} // namespace
} // namespace ladviewtest
