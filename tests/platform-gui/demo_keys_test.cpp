// The demonstration program as a keyboard and pointer user meets it: menus
// opened by their Alt keys next to the frame's accelerators, command prompts
// in the first status pane, cascaded windows.
#include "tests/platform-gui/demo_fixture.h"
#include "tests/platform-gui/dialog_fixture.h"
#include "tests/harness/menukeys.h"

#include "tests/harness/testenv.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>


namespace demokeys {

using namespace demotest;

// Whether `img` holds, inside `r`, a pixel darker than mid-grey (text or a
// line drawn there).
bool HoldsInk(const QImage& img, const QRect& r)
{
    constexpr int kInk = 128;
    const QRect inside = r.intersected(img.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(img.pixel(x, y)) < kInk)
                return true;
    return false;
}

TEST_F(DemoTest, AltKeysOpenEveryMenuAndTheFramesAcceleratorsStillWork)
{
    // Without a document, then with one: each menu opens by its Alt key.
    EXPECT_EQ(menukeys::OpenEveryMenuByItsAltKey(frame->MainWindow()), (QStringList{"&File", "&Help"}));
    ASSERT_NE(NewDoc(), nullptr);
    CSketchView* view = ActiveView();
    EXPECT_EQ(menukeys::OpenEveryMenuByItsAltKey(frame->MainWindow()),
              (QStringList{"&File", "&Edit", "&View", "&Help"}));

    // In the open menu the item's letter chooses it.
    QWidget* client = view->GetClientWidget();
    client->setFocus();
    QTest::keyClick(client, Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_G);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->m_grid; }));

    // Accelerators reach the frame: Ctrl+G, and Alt+L, whose letter no menu
    // title takes.
    client->setFocus();
    QTest::keyClick(client, Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(view->m_grid);
    QTest::keyClick(client, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(view->m_tool, UINT(ID_TOOL_LINE));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(DemoTest, UncheckedMenuItemsCarryNoMark)
{
    ASSERT_NE(NewDoc(), nullptr);
    // Grid checked, then unchecked again; Pen and Line a radio pair.
    Command(ID_VIEW_GRID);
    EXPECT_TRUE(MenuState(ID_VIEW_GRID) & MF_CHECKED);
    Command(ID_VIEW_GRID);
    EXPECT_FALSE(MenuState(ID_VIEW_GRID) & MF_CHECKED);
    QMenu* viewMenu = frame->MainWindow()->menuBar()->actions()[2]->menu();
    ASSERT_NE(viewMenu, nullptr);
    auto item = [&](UINT id) -> QAction* {
        for (QAction* a : viewMenu->actions())
            if (!a->isSeparator() && a->data().toUInt() == id)
                return a;
        return nullptr;
    };
    // The toolkit draws a box before every checkable item, checked or not.
    EXPECT_FALSE(item(ID_VIEW_GRID)->isCheckable());
    EXPECT_FALSE(item(ID_TOOL_LINE)->isCheckable());
    EXPECT_TRUE(item(ID_TOOL_PEN)->isCheckable() && item(ID_TOOL_PEN)->isChecked());
}

TEST_F(DemoTest, PromptsShowInTheFirstPaneWhileTheOtherPanesKeepTheirTexts)
{
    ASSERT_NE(NewDoc(), nullptr);
    frame->MoveWindow(0, 0, 640, 480);
    vlm::PumpMessages(0);
    CStatusBar& status = frame->m_wndStatusBar;
    QLabel* first = status.PaneLabel(0);
    // The pointer's position and the tool stay in view as the panes hold them.
    auto othersKept = [&] {
        for (int i = 1; i < 3; ++i)
            if (!status.PaneLabel(i)->isVisible() || status.GetPaneText(i).IsEmpty() ||
                status.PaneLabel(i)->text() != QString::fromUtf8(status.GetPaneText(i).GetString()))
                return false;
        return true;
    };
    ASSERT_TRUE(othersKept());

    // A tool bar button under the pointer.
    QWidget* save = frame->m_wndToolBar.Bar()->widgetForAction(frame->m_wndToolBar.ActionAt(2));
    ASSERT_NE(save, nullptr);
    QTest::mouseMove(save);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->text() == "Save the sketch"; }));
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(othersKept());
    EXPECT_EQ(status.GetPaneText(0), ""); // the pane's own text is kept aside
    // What the user sees: the prompt in the first pane, both other panes drawn.
    const QImage shot = status.Bar()->grab().toImage();
    shot.save(QString::fromStdString(testenv::OutputDir() + "/platform-gui-prompt.png"));
    for (int i = 0; i < 3; ++i) {
        QLabel* pane = status.PaneLabel(i);
        EXPECT_TRUE(HoldsInk(shot, QRect(pane->mapTo(status.Bar(), QPoint(0, 0)), pane->size()))) << "pane " << i;
    }

    // The pointer goes on to the sketch: the first pane's text comes back.
    QTest::mouseMove(ActiveView()->GetClientWidget(), QPoint(50, 50));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->text().isEmpty(); }));
    EXPECT_TRUE(othersKept());

    // A menu item highlighted with the keys shows its prompt too.
    QWidget* client = ActiveView()->GetClientWidget();
    client->setFocus();
    QTest::keyClick(client, Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QWidget* menu = QApplication::activePopupWidget();
    QTest::keyClick(menu, Qt::Key_Down);
    if (first->text() != "Show the grid") // the first item may already be highlighted
        QTest::keyClick(menu, Qt::Key_Up);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first->text() == "Show the grid"; }));
    EXPECT_TRUE(othersKept());
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first->text().isEmpty(); }));
    EXPECT_TRUE(othersKept());
}

TEST_F(DemoTest, CascadedWindowsFillTheAreaWithEveryTitleBarInView)
{
    frame->MoveWindow(0, 0, 800, 600);
    constexpr int kWindows = 3;
    for (int i = 0; i < kWindows; ++i)
        ASSERT_NE(NewDoc(), nullptr);
    CMDIChildWnd* active = frame->MDIGetActive();
    Command(ID_WINDOW_CASCADE);
    vlm::PumpMessages(0);
    QMdiArea* area = frame->MdiArea();
    const QRect room = area->viewport()->rect();
    QList<QMdiSubWindow*> subs = area->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(subs.size(), kWindows);
    EXPECT_EQ(subs.back(), active->GetWidget()); // the active one on top
    EXPECT_EQ(frame->MDIGetActive(), active);
    const int step = subs[1]->y() - subs[0]->y();
    EXPECT_GT(step, 0);
    for (int i = 0; i < kWindows; ++i) {
        SCOPED_TRACE(i);
        QMdiSubWindow* sub = subs[i];
        EXPECT_FALSE(sub->isMaximized());
        EXPECT_TRUE(room.contains(sub->geometry()));
        EXPECT_EQ(sub->pos(), QPoint(i * step, i * step));
        // As large as the area allows: only the steps of the others are left.
        EXPECT_EQ(sub->width(), room.width() - (kWindows - 1) * step);
        EXPECT_EQ(sub->height(), room.height() - (kWindows - 1) * step);
    }
    // Each title bar is in view: the window's own title is drawn there and
    // nothing of the next window lies over it.
    const QImage shot = area->viewport()->grab().toImage();
    shot.save(QString::fromStdString(testenv::OutputDir() + "/platform-gui-cascade.png"));
    for (int i = 0; i < kWindows; ++i) {
        SCOPED_TRACE(i);
        const QRect titleBar(subs[i]->x(), subs[i]->y(), subs[i]->width(), step);
        EXPECT_EQ(area->viewport()->childAt(titleBar.center()), subs[i]) << "covered";
        EXPECT_TRUE(HoldsInk(shot, titleBar));
    }
}

TEST_F(DemoTest, ADialogBeforeTheMainWindowShowsIsCentredOnTheScreenAndKeepsItsSize)
{
    frame->ShowWindow(SW_HIDE);
    HMODULE lib = LoadLibrary("DlgFixture.dll");
    ASSERT_NE(lib, nullptr) << vlm::LastLoadLibraryError();
    HINSTANCE own = AfxGetResourceHandle();
    AfxSetResourceHandle(lib);
    CAllDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ALL));
    AfxSetResourceHandle(own);
    QWidget* w = dlg.GetWidget();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect placed(w->pos(), w->size());
    EXPECT_LE(std::abs(placed.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(placed.center().y() - screen.center().y()), 1);
    // No sizing border: the desktop may not resize it (nor draw a handle).
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    dlg.DestroyWindow();
    FreeLibrary(lib);
}

} // namespace demokeys
