// Several open diagrams as a user meets them: the diagram shown, the title,
// the palette, the status panes and every command follow the active one; the
// Window menu lists, activates and arranges them. Also the status bar while
// the pointer passes over the tool bars, the Key Pad button, where Save As
// starts, the order of the recent files and the message for a damaged file.
#include "tests/fbd-app/shell_fixture.h"

#include "platform/gui/bars.h"
#include "platform/gui/filedlg.h"
#include "fbd/view/viewcmdres.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <cstdlib>

namespace shelltest {
namespace {

constexpr UINT kFirstWindowItem = 0xFF00; // the Window menu's first listed window
constexpr UINT kToolBl = 33068;           // the BL block tool: family 0 only

class WindowsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        frame->MoveWindow(0, 0, 1100, 800);
        vlm::PumpMessages(0);
    }

    // A new diagram as the user meets it: File > New and what follows it.
    CVorloPCDoc* NewShown(int index)
    {
        CVorloPCDoc* d = NewWithModel(index);
        vlm::PumpMessages(0);
        return d;
    }
    static QMdiSubWindow* Sub(CVorloPCDoc* d)
    {
        return qobject_cast<QMdiSubWindow*>(d->FirstView()->GetParentFrame()->GetWidget());
    }
    // The sub-window on top, the one the user sees.
    QMdiSubWindow* Shown() const
    {
        QList<QMdiSubWindow*> order = frame->MdiArea()->subWindowList(QMdiArea::StackingOrder);
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if ((*it)->isVisible())
                return *it;
        return nullptr;
    }
    // The Window pop-up of the menu bar, as it is when the user opens it.
    CMenu* WindowMenu()
    {
        CMenu* bar = frame->GetMenu();
        for (int i = 0; bar && i < bar->GetMenuItemCount(); ++i)
            if (CMenu* sub = bar->GetSubMenu(i))
                for (int j = 0; j < sub->GetMenuItemCount(); ++j)
                    if (sub->GetMenuItemID(j) == ID_WINDOW_CASCADE) {
                        frame->OnInitMenuPopup(sub, UINT(i), FALSE);
                        return sub;
                    }
        return nullptr;
    }
    std::vector<std::string> Items(CMenu* m)
    {
        std::vector<std::string> out;
        for (int i = 0; i < m->GetMenuItemCount(); ++i) {
            CString s;
            if (m->GetMenuItemID(i) != 0) {
                m->GetMenuString(UINT(i), s, MF_BYPOSITION);
                out.push_back(s.GetString());
            }
        }
        return out;
    }
    bool ToolEnabled(CToolBar& bar, UINT id)
    {
        frame->OnUpdateCmdUIBars();
        QAction* a = bar.ActionAt(bar.CommandToIndex(id));
        return a && a->isEnabled();
    }
    void Activate(CVorloPCDoc* d)
    {
        auto* child = dynamic_cast<CMDIChildWnd*>(d->FirstView()->GetParentFrame());
        child->MDIActivate();
        vlm::PumpMessages(0);
    }
    static void Shot(QWidget* w, const char* name)
    {
        if (const char* dir = getenv("VLM_SHOT_DIR"); dir && w)
            w->grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }
};

TEST_F(WindowsTest, TheActiveDiagramIsShownAndEveryCommandWorksOnIt)
{
    CVorloPCDoc* a = NewShown(0);
    CVorloPCDoc* b = NewShown(1);
    ASSERT_TRUE(a && b);
    ASSERT_NE(a->CurrentModel->Mode, b->CurrentModel->Mode);
    b->Family = MODEL_FAMILY_SECOND; // a compact-family diagram: no BL block
    bool justOpened = true; // the second diagram, as New left it
    for (CVorloPCDoc* d : {b, a, b}) {
        SCOPED_TRACE(d == a ? "first diagram active" : "second diagram active");
        CVorloPCDoc* other = d == a ? b : a;
        if (!justOpened)
            Activate(d);
        justOpened = false;
        EXPECT_EQ(frame->ActiveDiagramView(), d->FirstView());
        EXPECT_EQ(frame->GetActiveDocument(), d);
        // The diagram shown is the active one, maximised on top of the other.
        EXPECT_EQ(Shown(), Sub(d));
        EXPECT_TRUE(Sub(d)->isMaximized());
        EXPECT_TRUE(frame->GetWidget()->windowTitle().contains(QString::fromStdString(d->GetTitle().GetString())))
            << frame->GetWidget()->windowTitle().toStdString();
        // The status panes and the palette follow its model.
        EXPECT_EQ(frame->StatusBar.GetPaneText(4), " Model:" + d->CurrentModel->Mode);
        EXPECT_EQ(ToolEnabled(frame->PaletteBar139, kToolBl), d == a);
        // A view command works on it and leaves the other alone.
        const float zoom = d->FirstView()->GetZoom(), otherZoom = other->FirstView()->GetZoom();
        Command(ID_ZOOM_IN);
        EXPECT_GT(d->FirstView()->GetZoom(), zoom);
        EXPECT_EQ(other->FirstView()->GetZoom(), otherZoom);
        Command(ID_ZOOM_BACK);
    }
    // File > Close closes the diagram on screen; the other one takes over.
    Activate(a);
    a->SetModifiedFlag(FALSE);
    b->SetModifiedFlag(TRUE);
    asked.clear();
    Command(ID_FILE_CLOSE);
    vlm::PumpMessages(0);
    EXPECT_TRUE(TakeTexts().empty()); // nothing asked about the unchanged one
    ASSERT_EQ(Documents(), std::vector<CVorloPCDoc*>{b});
    EXPECT_EQ(frame->ActiveDiagramView(), b->FirstView());
    EXPECT_EQ(Shown(), Sub(b));
    b->SetModifiedFlag(FALSE);
}

TEST_F(WindowsTest, WindowMenuListsActivatesAndArrangesTheDiagrams)
{
    CVorloPCDoc* a = NewShown(0);
    CVorloPCDoc* b = NewShown(1);
    ASSERT_TRUE(a && b);
    CMenu* menu = WindowMenu();
    ASSERT_NE(menu, nullptr);
    const std::string ta = a->GetTitle().GetString(), tb = b->GetTitle().GetString();
    EXPECT_EQ(Items(menu), (std::vector<std::string>{"&Cascade", "&Tile", "&1 " + ta, "&2 " + tb}));
    // Opened again, the list is not repeated.
    menu = WindowMenu();
    EXPECT_EQ(Items(menu).size(), 4u);
    EXPECT_EQ(menu->GetMenuState(kFirstWindowItem + 1, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
    EXPECT_EQ(menu->GetMenuState(kFirstWindowItem, MF_BYCOMMAND) & MF_CHECKED, 0u);

    // Choosing a listed window activates it.
    Command(kFirstWindowItem);
    vlm::PumpMessages(0);
    EXPECT_EQ(frame->ActiveDiagramView(), a->FirstView());
    EXPECT_EQ(Shown(), Sub(a));

    // Tile: side by side, and they stay so.
    Command(ID_WINDOW_TILE_HORZ);
    vlm::PumpMessages(0);
    for (CVorloPCDoc* d : {a, b}) {
        EXPECT_FALSE(Sub(d)->isMaximized());
        EXPECT_TRUE(Sub(d)->isVisible());
        EXPECT_TRUE(frame->MdiArea()->viewport()->rect().contains(Sub(d)->geometry()));
    }
    EXPECT_FALSE(Sub(a)->geometry().intersects(Sub(b)->geometry()));
    Shot(frame->GetWidget(), "windows-tiled");
    // Cascade: overlapping, each a step further in.
    Command(ID_WINDOW_CASCADE);
    vlm::PumpMessages(0);
    EXPECT_FALSE(Sub(a)->isMaximized());
    EXPECT_FALSE(Sub(b)->isMaximized());
    EXPECT_NE(Sub(a)->pos(), Sub(b)->pos());
    EXPECT_TRUE(Sub(a)->geometry().intersects(Sub(b)->geometry()));
    // A new diagram opens maximised again.
    CVorloPCDoc* c = NewShown(0);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(Sub(c)->isMaximized());
    EXPECT_EQ(Shown(), Sub(c));
}

// Each diagram's window carries the program's picture (the one of the main
// window), not the toolkit's default one: the maximised window's menu button
// at the left of the menu bar shows it.
TEST_F(WindowsTest, DiagramWindowsShowTheProgramsIcon)
{
    const QIcon program = frame->GetWidget()->windowIcon();
    ASSERT_FALSE(program.isNull());
    const QImage want = program.pixmap(16, 16).toImage().convertToFormat(QImage::Format_RGB32);
    // Whether `img` holds `want` somewhere, pixel for pixel.
    auto holds = [&](const QImage& img) {
        for (int y = 0; y + want.height() <= img.height(); ++y)
            for (int x = 0; x + want.width() <= img.width(); ++x)
                if (img.copy(x, y, want.width(), want.height()) == want)
                    return true;
        return false;
    };
    for (int model : {0, 1}) {
        SCOPED_TRACE(model);
        CVorloPCDoc* d = NewShown(model);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(Sub(d)->isMaximized());
        QMenuBar* bar = frame->GetWidget()->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        QWidget* button = bar->cornerWidget(Qt::TopLeftCorner);
        ASSERT_NE(button, nullptr);
        const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        Shot(button, "diagram-window-icon");
        EXPECT_TRUE(holds(shown));
    }
}

TEST_F(WindowsTest, StatusPanesKeepTheirTextsWhileThePointerPassesOverTheToolBars)
{
    CVorloPCDoc* d = NewShown(0);
    ASSERT_NE(d, nullptr);
    frame->ShowWindow(SW_SHOWNORMAL);
    vlm::PumpMessages(0);
    QStatusBar* bar = frame->StatusBar.Bar();
    std::vector<CString> texts;
    for (int i = 0; i < 7; ++i)
        texts.push_back(frame->StatusBar.GetPaneText(i));
    auto panesShown = [&]() {
        for (int i = 0; i < 7; ++i)
            if (!frame->StatusBar.PaneLabel(i)->isVisible() ||
                frame->StatusBar.PaneLabel(i)->text().toStdString() != texts[std::size_t(i)].GetString())
                return false;
        return true;
    };
    ASSERT_TRUE(panesShown());
    QToolBar* tools = frame->ToolBar634.Bar();
    QWidget* writeButton = tools->widgetForAction(frame->ToolBar634.ActionAt(frame->ToolBar634.CommandToIndex(ID_LINK_WRITE)));
    ASSERT_NE(writeButton, nullptr);
    QWidget* view = d->FirstView()->GetClientWidget();

    // While the pointer rests on a button its prompt shows in the first
    // pane; the other panes keep their texts.
    QLabel* first = frame->StatusBar.PaneLabel(0);
    auto promptShown = [&]() {
        if (first->text().toStdString() != AfxCommandPrompt(ID_LINK_WRITE).GetString())
            return false;
        for (int i = 1; i < 7; ++i)
            if (!frame->StatusBar.PaneLabel(i)->isVisible() ||
                frame->StatusBar.PaneLabel(i)->text().toStdString() != texts[std::size_t(i)].GetString())
                return false;
        return true;
    };
    QTest::mouseMove(writeButton);
    vlm::PumpMessages(0);
    EXPECT_TRUE(promptShown());
    EXPECT_TRUE(bar->currentMessage().isEmpty()); // nothing over the panes
    // Leaving it for the diagram brings the first pane's text back, also
    // when the desktop sent no leave (a dialog took the pointer away).
    QTest::mouseMove(view, QPoint(300, 300));
    vlm::PumpMessages(0);
    EXPECT_TRUE(panesShown());
    QStatusTipEvent tip(QString::fromStdString(AfxCommandPrompt(ID_LINK_WRITE).GetString()));
    QApplication::sendEvent(writeButton, &tip);
    ASSERT_TRUE(promptShown());
    QMouseEvent move(QEvent::MouseMove, QPointF(310, 310), view->mapToGlobal(QPointF(310, 310)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    EXPECT_TRUE(panesShown());
    // A menu's prompt goes when the menu closes.
    QApplication::sendEvent(frame->GetWidget()->findChild<QMenuBar*>(), &tip);
    ASSERT_TRUE(promptShown());
    QMenu* fileMenu = frame->GetWidget()->findChild<QMenuBar*>()->actions().value(0)->menu();
    ASSERT_NE(fileMenu, nullptr);
    fileMenu->popup(QPoint(10, 10));
    vlm::PumpMessages(0);
    fileMenu->hide();
    vlm::PumpMessages(0);
    EXPECT_TRUE(panesShown());
}

TEST_F(WindowsTest, KeyPadButtonOfTheToolBarIsTheMenusCommand)
{
    // The tool bars are brought up to date while no diagram is open (the
    // program does so whenever it is idle): the view's commands are grey.
    frame->OnUpdateCmdUIBars();
    CVorloPCDoc* d = NewShown(0);
    ASSERT_NE(d, nullptr);
    frame->ShowWindow(SW_SHOWNORMAL);
    vlm::PumpMessages(0);
    CToolBar& bar = frame->ToolBar634;
    frame->OnUpdateCmdUIBars();
    QAction* keypad = bar.ActionAt(bar.CommandToIndex(ID_VIEW_KEYPAD));
    ASSERT_NE(keypad, nullptr);
    EXPECT_TRUE(keypad->isEnabled());
    // Clicked where the user clicks: the window finds what lies there.
    QWidget* top = frame->GetWidget();
    auto clickOn = [&](QAction* a) {
        QWidget* button = bar.Bar()->widgetForAction(a);
        ASSERT_NE(button, nullptr);
        const QPoint at = button->mapTo(top, button->rect().center());
        EXPECT_EQ(top->childAt(at), button) << (top->childAt(at) ? top->childAt(at)->metaObject()->className() : "none");
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        vlm::PumpMessages(0);
    };
    clickOn(keypad);
    EXPECT_EQ(d->FirstView()->GetKeypadMode(), 1);
    // And back to the diagram with the DUD button.
    QAction* dud = bar.ActionAt(bar.CommandToIndex(ID_VIEW_DIAGRAM));
    ASSERT_NE(dud, nullptr);
    frame->OnUpdateCmdUIBars();
    clickOn(dud);
    EXPECT_EQ(d->FirstView()->GetKeypadMode(), 0);
}

TEST_F(WindowsTest, SaveAsStartsWhereTheLastFileWasOpenedOrSaved)
{
    // Before any file: the home folder, never the program's.
    vlm::ForgetFileFolder();
    CVorloPCDoc* d = NewShown(0);
    ASSERT_NE(d, nullptr);
    std::vector<std::string> offered;
    onAsk = [&](vlm::ModalRequest& r) {
        if (r.kind == vlm::ModalRequest::FileDialog)
            offered.push_back(r.fileName.GetString());
    };
    const std::string home = getenv("HOME");
    Command(ID_FILE_SAVE_AS); // cancelled: no file answer
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], home + "/" + d->GetTitle().GetString());

    // A file opened from a folder: Save As of another diagram starts there.
    const std::string folder = DocDir() + "/plant";
    fs::create_directories(folder);
    MakeDiagramFile(folder + "/pump.vfb");
    CVorloPCDoc* e = NewShown(0);
    ASSERT_NE(e, nullptr);
    fileAnswer = (folder + "/pump.vfb").c_str();
    Command(ID_FILE_OPEN);
    fileAnswer.Empty();
    offered.clear();
    Activate(e);
    Command(ID_FILE_SAVE_AS);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], folder + "/" + e->GetTitle().GetString());
    onAsk = nullptr;
}

TEST_F(WindowsTest, RecentFilesAreListedMostRecentFirst)
{
    std::vector<std::string> paths;
    for (const char* name : {"one.vfb", "two.vfb", "three.vfb"}) {
        paths.push_back(DocDir() + "/" + name);
        MakeDiagramFile(paths.back());
    }
    for (const std::string& p : paths) {
        fileAnswer = p.c_str();
        Command(ID_FILE_OPEN);
        vlm::PumpMessages(0);
    }
    fileAnswer.Empty();
    // The File menu's list as the user opens it: the file names in order.
    auto recent = [this]() {
        std::vector<std::string> names;
        CMenu* bar = frame->GetMenu();
        CMenu* file = bar ? bar->GetSubMenu(0) : nullptr;
        if (!file)
            return names;
        frame->OnInitMenuPopup(file, 0, FALSE);
        for (int i = 0; i < file->GetMenuItemCount(); ++i) {
            UINT id = file->GetMenuItemID(i);
            if (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST) {
                CString s;
                file->GetMenuString(UINT(i), s, MF_BYPOSITION);
                std::string t = s.GetString();
                EXPECT_EQ(t.rfind("&" + std::to_string(names.size() + 1) + " ", 0), 0u) << t;
                names.push_back(t.substr(t.rfind('/') + 1));
            }
        }
        names.resize(std::min<std::size_t>(names.size(), 3)); // files of other tests follow
        return names;
    };
    EXPECT_EQ(recent(), (std::vector<std::string>{"three.vfb", "two.vfb", "one.vfb"}));
    // Opening a diagram that is open already brings it to the top too.
    fileAnswer = paths[0].c_str();
    Command(ID_FILE_OPEN);
    fileAnswer.Empty();
    EXPECT_EQ(Documents().size(), 3u);
    EXPECT_EQ(recent(), (std::vector<std::string>{"one.vfb", "three.vfb", "two.vfb"}));
    // The next start shows the same order, before any diagram is open too.
    TearDown();
    ASSERT_TRUE(Start());
    EXPECT_EQ(recent(), (std::vector<std::string>{"one.vfb", "three.vfb", "two.vfb"}));
    ASSERT_NE(NewShown(0), nullptr);
    EXPECT_EQ(recent(), (std::vector<std::string>{"one.vfb", "three.vfb", "two.vfb"}));
}

TEST_F(WindowsTest, ATruncatedFileIsReportedAsDamagedOrIncomplete)
{
    const std::string full = DocDir() + "/whole.vfb";
    MakeDiagramFile(full);
    const std::string bytes = testenv::ReadFile(full);
    ASSERT_GT(bytes.size(), 40u);
    const std::string cut = DocDir() + "/cut.vfb";
    ASSERT_TRUE(testenv::WriteFile(cut, bytes.substr(0, bytes.size() / 2)));
    asked.clear();
    fileAnswer = cut.c_str();
    Command(ID_FILE_OPEN);
    fileAnswer.Empty();
    EXPECT_TRUE(Documents().empty());
    std::vector<CString> texts = TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], CString("The file is damaged or incomplete and cannot be opened.\n") + cut.c_str());
}

TEST_F(WindowsTest, FirstPaneAndTitleFollowTheActiveDiagramAndARefusedOpenChangesNothing)
{
    const std::string first = DocDir() + "/first.vfb", second = DocDir() + "/second.vfb";
    MakeDiagramFile(first);
    MakeDiagramFile(second);
    const std::string cut = DocDir() + "/broken.vfb";
    const std::string bytes = testenv::ReadFile(first);
    ASSERT_TRUE(testenv::WriteFile(cut, bytes.substr(0, bytes.size() / 2)));
    for (const std::string& p : {first, second}) {
        fileAnswer = p.c_str();
        Command(ID_FILE_OPEN);
        vlm::PumpMessages(0);
    }
    ASSERT_EQ(Documents().size(), 2u);
    CVorloPCDoc* a = Documents()[0];
    CVorloPCDoc* b = Documents()[1];
    CVorloPCDoc* fresh = NewShown(0);
    ASSERT_NE(fresh, nullptr);
    auto pane = [this] { return std::string(frame->StatusBar.GetPaneText(0).GetString()); };
    auto title = [this] { return frame->GetWidget()->windowTitle().toStdString(); };
    // Each activation names its own diagram in the first pane and the title.
    const struct {
        CVorloPCDoc* doc;
        const char* shown;
    } kActive[] = {{a, "first.vfb"}, {fresh, nullptr}, {b, "second.vfb"}, {a, "first.vfb"}};
    for (const auto& c : kActive) {
        Activate(c.doc);
        const std::string name = c.shown ? c.shown : c.doc->GetTitle().GetString();
        EXPECT_EQ(pane(), name);
        EXPECT_NE(title().find(c.doc->GetTitle().GetString()), std::string::npos) << title();
    }
    // A file that cannot be opened: its message, naming that file under the
    // program's own title (not the active diagram's), and nothing else
    // changes.
    const std::string titleBefore = title();
    asked.clear();
    fileAnswer = cut.c_str();
    Command(ID_FILE_OPEN);
    fileAnswer.Empty();
    vlm::PumpMessages(0);
    std::vector<Asked> messages;
    for (const Asked& q : asked)
        if (q.kind != vlm::ModalRequest::FileDialog)
            messages.push_back(q);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(std::string(messages[0].caption.GetString()), "DUD Version:1.6");
    EXPECT_NE(messages[0].text.Find(cut.c_str()), -1) << messages[0].text.GetString();
    EXPECT_EQ(Documents().size(), 3u);
    EXPECT_EQ(frame->GetActiveDocument(), a);
    EXPECT_EQ(Shown(), Sub(a));
    EXPECT_EQ(pane(), "first.vfb");
    EXPECT_EQ(title(), titleBefore);
}

} // namespace
} // namespace shelltest

namespace shelltest {
namespace {

TEST_F(WindowsTest, CommentDialogAtThePointerNearTheScreensEdgeStaysOnTheScreen)
{
    CVorloPCDoc* d = NewShown(0);
    ASSERT_NE(d, nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The Comments tool asks for the text where the user clicked: at the
    // right edge, the bottom edge and the corner of the screen.
    const QPoint corners[] = {{screen.right() - 5, screen.center().y()},
                              {screen.center().x(), screen.bottom() - 5},
                              {screen.right() - 2, screen.bottom() - 2}};
    for (const QPoint& at : corners) {
        SCOPED_TRACE(at.x() * 10000 + at.y());
        QRect placed;
        bool cancelVisible = false;
        onAsk = [&](vlm::ModalRequest& r) {
            if (r.kind == vlm::ModalRequest::Dialog && r.dialogId == 257 && r.dialog) {
                QWidget* w = r.dialog->GetWidget();
                placed = QRect(w->pos(), w->size());
                if (CWnd* cancel = r.dialog->GetDlgItem(IDCANCEL)) {
                    const QWidget* b = cancel->GetWidget();
                    cancelVisible = screen.contains(QRect(b->mapTo(w, QPoint(0, 0)) + w->pos(), b->size()));
                }
            }
        };
        d->FirstView()->PlaceTextLabel(CPoint(at.x(), at.y()));
        onAsk = nullptr;
        ASSERT_FALSE(placed.isNull());
        EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                             << placed.height();
        EXPECT_TRUE(cancelVisible);
        // Moved in, not away: its corner is still up and left of the pointer.
        EXPECT_LE(placed.x(), at.x());
        EXPECT_LE(placed.y(), at.y());
    }
}

} // namespace
} // namespace shelltest
