// The diagram editor from the keyboard: every menu opened by its Alt key,
// Window > Cascade chosen with the keys, the View menu's marks.
#include "tests/fbd-app/shell_fixture.h"

#include "tests/harness/menukeys.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace shelltest {
namespace {

class KeysTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        frame->MoveWindow(0, 0, 1100, 800);
        frame->ShowWindow(SW_SHOWNORMAL);
        vlm::PumpMessages(0);
    }
    // Types Alt and `title` to open a menu, then `item` in it.
    void Choose(Qt::Key title, Qt::Key item)
    {
        QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : frame->GetWidget();
        QTest::keyClick(at, title, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        QTest::keyClick(QApplication::activePopupWidget(), item);
        vlm::PumpMessages(0);
    }
    // The View menu as the user opens it with Alt+V, then closed again.
    QMenu* ViewMenuShown()
    {
        QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : frame->GetWidget();
        QTest::keyClick(at, Qt::Key_V, Qt::AltModifier);
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
            return nullptr;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QTest::keyClick(menu, Qt::Key_Escape);
        (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; });
        return menu;
    }
    static QAction* Item(QMenu* menu, UINT id)
    {
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && !a->menu() && a->data().toUInt() == id)
                return a;
        return nullptr;
    }
};

TEST_F(KeysTest, AltKeysOpenEveryMenuWithAndWithoutADiagram)
{
    EXPECT_EQ(menukeys::OpenEveryMenuByItsAltKey(frame->MainWindow()), (QStringList{"&File", "&Help"}));
    ASSERT_NE(NewWithModel(0), nullptr);
    vlm::PumpMessages(0);
    EXPECT_EQ(menukeys::OpenEveryMenuByItsAltKey(frame->MainWindow()),
              (QStringList{"&File", "&Edit", "&Tools", "&View", "&Link", "&Window", "&Help"}));
}

TEST_F(KeysTest, WhileTheModelIsChosenForANewDiagramUndoAndRedoAreGrey)
{
    // File > New by its keys; while Select Model asks, before the diagram
    // exists, Undo and Redo on the document tool bar must not look usable:
    // the bar is either out of view or shows them grey.
    std::vector<bool> undoRedoEnabled;
    onAsk = [&](vlm::ModalRequest& r) {
        if (r.dialogId != IDD_SELECT_MODEL)
            return;
        for (UINT id : {UINT(ID_EDIT_UNDO), UINT(ID_EDIT_REDO)}) {
            QAction* a = frame->ToolBar131.ActionAt(frame->ToolBar131.CommandToIndex(id));
            ASSERT_NE(a, nullptr);
            undoRedoEnabled.push_back(frame->ToolBar131.IsWindowVisible() && a->isEnabled());
        }
    };
    Choose(Qt::Key_F, Qt::Key_N);
    onAsk = nullptr;
    EXPECT_EQ(undoRedoEnabled, (std::vector<bool>{false, false}));
    EXPECT_EQ(Documents().size(), 1u);
}

TEST_F(KeysTest, CascadeChosenWithTheKeysKeepsTheDiagramsLargeWithTheirTitleBarsInView)
{
    constexpr int kDiagrams = 3;
    for (int i = 0; i < kDiagrams; ++i)
        ASSERT_NE(NewWithModel(i % 2), nullptr);
    vlm::PumpMessages(0);
    Choose(Qt::Key_W, Qt::Key_C);
    QMdiArea* area = frame->MdiArea();
    const QRect room = area->viewport()->rect();
    QList<QMdiSubWindow*> subs = area->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(subs.size(), kDiagrams);
    const int step = subs[1]->y() - subs[0]->y();
    EXPECT_GT(step, 0);
    const QImage shot = area->viewport()->grab().toImage();
    if (const char* dir = getenv("VLM_SHOT_DIR"))
        shot.save(QString::fromStdString(std::string(dir) + "/windows-cascaded.png"));
    for (int i = 0; i < kDiagrams; ++i) {
        SCOPED_TRACE(i);
        QMdiSubWindow* sub = subs[i];
        EXPECT_FALSE(sub->isMaximized());
        EXPECT_EQ(sub->pos(), QPoint(i * step, i * step));
        EXPECT_EQ(sub->size(), room.size() - QSize((kDiagrams - 1) * step, (kDiagrams - 1) * step));
        // Its title bar is its own and shows its title: dark text on the bar.
        const QRect titleBar(sub->x(), sub->y(), sub->width(), step);
        EXPECT_EQ(area->viewport()->childAt(titleBar.center()), sub);
        bool ink = false;
        for (int y = titleBar.top(); y <= titleBar.bottom() && !ink; ++y)
            for (int x = titleBar.left(); x <= titleBar.right() && !ink; ++x)
                ink = qGray(shot.pixel(x, y)) < 128;
        EXPECT_TRUE(ink);
    }
}

TEST_F(KeysTest, TheViewMenuMarksOnlyWhatIsOnAndTheSimulatorWhileItRuns)
{
    CVorloPCDoc* d = NewWithModel(0);
    ASSERT_NE(d, nullptr);
    vlm::PumpMessages(0);
    QMenu* view = ViewMenuShown();
    ASSERT_NE(view, nullptr);
    // An item carries a mark (and so a box) only while it is on.
    for (QAction* a : view->actions()) {
        if (a->isCheckable()) {
            EXPECT_TRUE(a->isChecked()) << a->text().toStdString();
        }
    }
    ASSERT_NE(Item(view, ID_SIMULATOR), nullptr);
    EXPECT_FALSE(Item(view, ID_SIMULATOR)->isChecked());

    // Ctrl+I starts the simulation: Simulator is checked; again stops it.
    QWidget* diagram = d->FirstView()->GetClientWidget();
    diagram->setFocus();
    QTest::keyClick(diagram, Qt::Key_I, Qt::ControlModifier);
    vlm::PumpMessages(0);
    ASSERT_TRUE(d->FirstView()->Simulating());
    // The simulation's tool windows have the keyboard now: the menu is
    // opened as a click on its title opens it.
    emit view->aboutToShow();
    EXPECT_TRUE(Item(view, ID_SIMULATOR)->isChecked());
    Command(ID_SIMULATOR);
    vlm::PumpMessages(0);
    emit view->aboutToShow();
    EXPECT_FALSE(Item(view, ID_SIMULATOR)->isChecked());
    EXPECT_FALSE(Item(view, ID_SIMULATOR)->isCheckable());
}

} // namespace
} // namespace shelltest
