// The demonstration program end to end: frame, menus, tool bars, status
// panes, commands and their update handlers, accelerators, the scroll view
// with the mouse, documents saved, opened and closed with the save question.
#include "tests/platform-gui/demo_fixture.h"
#include "tests/platform-gui/dialog_fixture.h"
#include "platform/core/paths.h"

#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QAbstractScrollArea>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include <functional>
#include <string>
#include <thread>

namespace {

using namespace demotest;

TEST_F(DemoTest, StartsWithFrameMenuToolBarsAndStatusPanes)
{
    EXPECT_TRUE(frame->IsWindowVisible());
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, "Sketch Demo");
    EXPECT_EQ(MenuTitles(frame->MainWindow()), (QStringList{"&File", "&Help"}));
    // The separator counts as a button: indices 0 to 2 are commands, 3 is the separator with ID 0,
    // and Grid follows at 4. Later tests pass these same indices to ActionAt.
    EXPECT_EQ(frame->m_wndToolBar.GetCount(), 5);
    EXPECT_EQ(frame->m_wndToolBar.GetItemID(3), 0u); // separator
    EXPECT_EQ(frame->m_wndToolBar.CommandToIndex(ID_VIEW_GRID), 4);
    EXPECT_EQ(frame->m_wndToolBar.ActionAt(0)->toolTip(), QStringLiteral("New"));
    EXPECT_FALSE(frame->m_wndToolBar.ActionAt(0)->icon().isNull());
    EXPECT_TRUE(frame->m_wndTools.IsWindowVisible());
    EXPECT_EQ(frame->MainWindow()->toolBarArea(frame->m_wndTools.Bar()), Qt::BottomToolBarArea);
    EXPECT_EQ(frame->m_wndStatusBar.GetCount(), 3);
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(1), "Pos: 0,0");
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(2), "Mode: Pen");
    EXPECT_EQ(frame->m_wndStatusBar.PaneLabel(2)->text(), QStringLiteral("Mode: Pen"));
    UINT id, style;
    int width;
    frame->m_wndStatusBar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(id, UINT(ID_INDICATOR_POS));
    EXPECT_EQ(width, 90);
    EXPECT_EQ(frame->MDIGetActive(), nullptr);

    // With no document, commands nobody handles are greyed; New is not.
    app->OnIdle(0);
    EXPECT_TRUE(frame->m_wndToolBar.ActionAt(0)->isEnabled());
    EXPECT_FALSE(frame->m_wndToolBar.ActionAt(2)->isEnabled()); // Save: no document
}

TEST_F(DemoTest, MenuCommandsReachTheViewAndUpdateHandlersGreyAndCheck)
{
    CSketchDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "Sketch1");
    EXPECT_EQ(MenuTitles(frame->MainWindow()), (QStringList{"&File", "&Edit", "&View", "&Help"}));
    CString title;
    frame->GetWindowText(title);
    // The child frame starts maximised, so its document's title joins the frame's own in square
    // brackets.
    EXPECT_EQ(title, "Sketch Demo - [Sketch1]");

    // Clear is greyed while the sketch is empty (the document's update handler).
    EXPECT_TRUE(MenuState(ID_EDIT_CLEAR) & MF_GRAYED);
    EXPECT_TRUE(MenuState(ID_EDIT_UNDO) & MF_GRAYED); // nobody handles Undo
    doc->AddPoint(CPoint(5, 5));
    // MenuState runs the update handlers afresh on each call, so the new point shows in the item's
    // state without pumping messages or idling.
    EXPECT_FALSE(MenuState(ID_EDIT_CLEAR) & MF_GRAYED);

    // The view's grid command and its check mark.
    CSketchView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(MenuState(ID_VIEW_GRID) & MF_CHECKED);
    Command(ID_VIEW_GRID);
    EXPECT_TRUE(view->m_grid);
    EXPECT_TRUE(MenuState(ID_VIEW_GRID) & MF_CHECKED);

    // A command range with radio marks.
    EXPECT_TRUE(MenuState(ID_TOOL_PEN) & MF_CHECKED);
    Command(ID_TOOL_LINE);
    EXPECT_EQ(view->m_tool, UINT(ID_TOOL_LINE));
    EXPECT_TRUE(MenuState(ID_TOOL_LINE) & MF_CHECKED);
    // Pen and Line exclude each other: choosing one must also take the mark from the other, so
    // both are read.
    EXPECT_FALSE(MenuState(ID_TOOL_PEN) & MF_CHECKED);
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(2), "Mode: Line");

    // The application's own command comes last in the routing.
    Command(ID_APP_ABOUT);
    EXPECT_EQ(app->m_abouts, 1);

    // Tool-bar buttons follow the same handlers on idle.
    app->OnIdle(0);
    // Buttons are refreshed by the idle call above, not by the commands themselves. Index 4 is
    // Grid, index 2 Save, and index 1 of the second bar is Line.
    EXPECT_TRUE(frame->m_wndToolBar.ActionAt(4)->isChecked());
    EXPECT_TRUE(frame->m_wndToolBar.ActionAt(2)->isEnabled()); // Save: the document handles it
    EXPECT_TRUE(frame->m_wndTools.ActionAt(1)->isChecked());

    // A menu opened by the user runs the same update first.
    QMenu* viewMenu = frame->MainWindow()->menuBar()->actions()[2]->menu();
    // Grid was switched on above, so this switches it off. The menu must then show no mark after
    // aboutToShow, and triggering its first item switches the grid on again.
    Command(ID_VIEW_GRID);
    emit viewMenu->aboutToShow();
    EXPECT_FALSE(viewMenu->actions()[0]->isChecked());
    // Triggering the menu item sends its command.
    viewMenu->actions()[0]->trigger();
    EXPECT_TRUE(view->m_grid);
}

TEST_F(DemoTest, ABlackAndWhitePictureIsAMonochromeBitmapAndAColouredOneIsNot)
{
    CBitmap mask, pattern;
    ASSERT_TRUE(mask.LoadBitmap(IDB_MASK));
    ASSERT_TRUE(pattern.LoadBitmap(IDB_PATTERN));
    EXPECT_TRUE(mask.IsMonochrome());
    EXPECT_FALSE(pattern.IsMonochrome());
    // qRgb yields opaque values and pixel() returns alpha too, so these comparisons also require
    // the loaded pictures to be opaque.
    EXPECT_EQ(mask.Image()->pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(mask.Image()->pixel(0, 0), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(pattern.Image()->pixel(0, 0), qRgb(0xFF, 0, 0));
}

TEST_F(DemoTest, ALoadedMenusPopUpsHaveTheirItemsHoweverTheyAreReached)
{
    // An ID that the File pop-up does not hold already, so finding it at index 6 can only come
    // from the append.
    const UINT kExtra = 40123;
    struct Case {
        const char* how;
        std::function<void(CMenu&)> reach; // done to the unopened File pop-up first
    } cases[] = {
        {"opened", [](CMenu& m) { emit m.GetSubMenu(0)->GetQMenu()->aboutToShow(); }},
        {"asked by command", [](CMenu& m) { EXPECT_NE(m.GetMenuState(ID_APP_EXIT, MF_BYCOMMAND), 0xFFFFFFFFu); }},
        {"counted", [](CMenu& m) { EXPECT_EQ(m.GetSubMenu(0)->GetMenuItemCount(), 6); }},
        {"added to", [kExtra](CMenu& m) { EXPECT_TRUE(m.GetSubMenu(0)->AppendMenu(MF_STRING, kExtra, "Extra")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case loads its own menu. Reaching a pop-up in one case could otherwise leave it
        // filled for the next, and the way in under test would no longer be the first.
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(IDR_MAINFRAME));
        c.reach(menu);
        CMenu* file = menu.GetSubMenu(0);
        ASSERT_NE(file, nullptr);
        // The pop-up's own items, in their order, and an added one after them.
        EXPECT_EQ(file->GetMenuItemID(0), UINT(ID_FILE_NEW));
        EXPECT_EQ(file->GetMenuItemID(5), UINT(ID_APP_EXIT));
        EXPECT_TRUE(file->GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED);
        const int count = file->GetMenuItemCount();
        // The resource gives six items, New at 0 to Exit at 5; the append makes seven. Converting
        // to std::string compares the characters of `how`, where two plain char pointers would
        // compare addresses.
        EXPECT_EQ(count, c.how == std::string("added to") ? 7 : 6);
        if (count == 7) {
            EXPECT_EQ(file->GetMenuItemID(6), kExtra);
        }
        // The toolkit's menu must agree with the CMenu count, so an item present in just one of
        // the two is noticed.
        EXPECT_EQ(file->GetQMenu()->actions().size(), count);
    }
}

TEST_F(DemoTest, AcceleratorsFireTheirCommandsWhenEnabled)
{
    CSketchDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    CSketchView* view = ActiveView();
    QWidget* client = view->GetClientWidget();
    QTest::keyClick(client, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(view->m_grid);
    QTest::keyClick(client, Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(view->m_grid);
    // Delete is tied to Clear, which is disabled for an empty sketch: nothing happens.
    doc->SetModifiedFlag(FALSE);
    QTest::keyClick(client, Qt::Key_Delete);
    // The flag was cleared just before the key, so a Clear that ran in spite of being disabled and
    // marked the document would show here.
    EXPECT_FALSE(doc->IsModified());
    doc->AddPoint(CPoint(1, 1));
    // With one point in the sketch the update handler enables Clear, and the key that did nothing
    // above now empties it.
    QTest::keyClick(client, Qt::Key_Delete);
    EXPECT_TRUE(doc->m_points.empty());
    // Ctrl+N through the main frame's table opens a second document.
    QTest::keyClick(client, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(app->GetOpenDocumentCount(), 2);
    // The new document's window becomes the active one, so the frame no longer reports the first
    // document.
    EXPECT_NE(frame->GetActiveDocument(), doc);
}

TEST_F(DemoTest, KeysTypedIntoADialogsControlDoNotFireTheMainWindowsAccelerators)
{
    CSketchDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    CSketchView* view = ActiveView();
    // One point gives a wrongly fired Delete something to remove; with an empty sketch Clear is
    // disabled and the test would prove nothing.
    doc->AddPoint(CPoint(1, 1));

    // A modeless dialog of its own library, a window beside the main one.
    HMODULE lib = LoadLibrary("DlgFixture.dll");
    ASSERT_NE(lib, nullptr) << vlm::LastLoadLibraryError();
    HINSTANCE own = AfxGetResourceHandle();
    // Create looks for the dialog template through the current resource handle. It points to the
    // dialog's library for that call and goes back at once, so later loads find the program's own
    // resources.
    AfxSetResourceHandle(lib);
    CAllDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ALL));
    AfxSetResourceHandle(own);
    dlg.ShowWindow(SW_SHOW);
    CWnd* edit = dlg.GetDlgItem(IDC_NAME);
    ASSERT_NE(edit, nullptr);
    QWidget* field = edit->GetWidget();
    // Home puts the caret before "abc", Delete leaves "bc", and the typed x makes "xbc". Ctrl+G
    // and Ctrl+N must add no text.
    dlg.SetDlgItemText(IDC_NAME, "abc");

    // Ctrl+G (grid), Delete (clear the sketch) and Ctrl+N (new document) are
    // the main window's accelerators; typed into the edit they stay its keys.
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClicks(field, "x");
    EXPECT_FALSE(view->m_grid);
    EXPECT_EQ(doc->m_points.size(), 1u);
    EXPECT_EQ(app->GetOpenDocumentCount(), 1);
    CString text;
    dlg.GetDlgItemText(IDC_NAME, text);
    EXPECT_EQ(text, "xbc"); // Delete took the "a"
    // The window goes before the library that its template came from is released.
    dlg.DestroyWindow();
    FreeLibrary(lib);

    // The same keys in the view still reach the accelerators.
    QTest::keyClick(view->GetClientWidget(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(view->m_grid);
}

TEST_F(DemoTest, ScrollViewPaintsAndTakesTheMouse)
{
    CSketchDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    CSketchView* view = ActiveView();
    QWidget* client = view->GetClientWidget();
    EXPECT_TRUE(frame->MDIGetActive()->IsZoomed());
    EXPECT_EQ(view->GetTotalSize(), CSize(1200, 900));

    // The view is not scrolled yet, so the client position and the document position are the same.
    // Shift is held to see that the modifier arrives in the flags beside the button.
    QTest::mouseClick(client, Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 60));
    ASSERT_EQ(doc->m_points.size(), 1u);
    EXPECT_EQ(doc->m_points[0], CPoint(50, 60));
    EXPECT_EQ(view->m_lastFlags, MK_LBUTTON | MK_SHIFT);
    EXPECT_TRUE(doc->IsModified());

    QTest::mouseMove(client, QPoint(70, 80));
    EXPECT_EQ(view->m_lastMove, CPoint(70, 80));
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(1), "Pos: 70,80");

    QImage img = client->grab().toImage();
    // Two pixels up and left of the point at (50, 60) lies its blue outline, while the centre
    // stays white. One pixel of each shows that the shape is drawn in place and not filled with
    // the outline's colour.
    EXPECT_EQ(img.pixelColor(48, 58), QColor(0, 0, 255)); // the point's outline
    EXPECT_EQ(img.pixelColor(50, 60), QColor(255, 255, 255)); // its inside

    // Scrolled down, clicks land in document coordinates and painting follows.
    view->ScrollToPosition(CPoint(0, 100));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 100));
    QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    ASSERT_EQ(doc->m_points.size(), 2u);
    // The scroll offset is added to the click: client (30, 40) with the view at (0, 100) gives
    // (30, 140). Painting takes it off again, so the outline is looked for at (28, 38), two pixels
    // from the click.
    EXPECT_EQ(doc->m_points[1], CPoint(30, 140));
    img = client->grab().toImage();
    EXPECT_EQ(img.pixelColor(28, 38), QColor(0, 0, 255));

    // The wheel scrolls; a scroll-bar message does too.
    QWheelEvent wheel(QPointF(10, 10), client->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(client, &wheel);
    // An angle of -120 is one notch towards the user, which scrolls down from 100. How far a notch
    // goes is left open, so just the direction is checked.
    EXPECT_GT(view->GetScrollPosition().y, 100);
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    EXPECT_EQ(view->GetScrollPosition().y, 0);

    // Lines draw with the library's cursor.
    Command(ID_TOOL_LINE);
    // The cursor is chosen when the pointer moves over the view, not when the tool changes, so a
    // move has to follow the command.
    QTest::mouseMove(client, QPoint(20, 20));
    // Comparing handles relies on LoadCursor giving the same handle again for the same resource.
    EXPECT_EQ(GetCursor(), app->LoadCursor(IDC_PENCIL));
    EXPECT_EQ(vlm::CursorResourceId(GetCursor()), UINT(IDC_PENCIL));
    EXPECT_EQ(client->cursor().hotSpot(), QPoint(7, 7));

    // A screenshot for a look by hand (VLM_DEMO_SHOT names the file).
    if (const char* shot = std::getenv("VLM_DEMO_SHOT"))
        frame->GetWidget()->grab().save(QString::fromLocal8Bit(shot));
}

TEST_F(DemoTest, NewSaveOpenCloseWithTheSaveQuestion)
{
    std::string path = testenv::ScratchDir() + "/first.skd";
    CSketchDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    doc->AddPoint(CPoint(10, 20));
    // A negative coordinate and one above 255 make the file check cover the sign and more than the
    // lowest byte.
    doc->AddPoint(CPoint(-3, 400));

    // Save asks for a name (the document has none yet) and writes the file.
    fileAnswer = CString(path);
    // The file dialog is answered inside this call, so fileAnswer has to be set beforehand.
    Command(ID_FILE_SAVE);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().kind, vlm::ModalRequest::FileDialog);
    EXPECT_FALSE(requests.back().openFile);
    EXPECT_EQ(requests.back().defaultExt, ".skd");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), CString(path));
    EXPECT_EQ(doc->GetTitle(), "first.skd");
    std::string bytes = testenv::ReadFile(path);
    // The length is given because the literal contains zero bytes, and the constructor without it
    // would stop at the first. Twenty bytes are a four-byte count and two points of eight bytes
    // each.
    const std::string expect("\x02\x00\x00\x00\x0A\x00\x00\x00\x14\x00\x00\x00\xFD\xFF\xFF\xFF\x90\x01\x00\x00", 20);
    EXPECT_EQ(bytes, expect);

    // Closing a modified document asks; Cancel keeps it open and unsaved.
    doc->AddPoint(CPoint(1, 1));
    // Emptied so that the size check below counts the questions of this close alone, not the file
    // dialog of the save.
    requests.clear();
    messageAnswer = IDCANCEL;
    Command(ID_FILE_CLOSE);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, vlm::ModalRequest::MessageBox);
    EXPECT_EQ(requests[0].text, "Save changes to first.skd?");
    // The type also carries bits for the icon and the default button; the mask leaves the set of
    // buttons to compare.
    EXPECT_EQ(requests[0].type & MB_TYPEMASK, UINT(MB_YESNOCANCEL));
    EXPECT_EQ(app->GetOpenDocumentCount(), 1);
    // The third point was added after the save, so the file must still hold the two-point content.
    EXPECT_EQ(testenv::ReadFile(path), expect);

    // No closes without saving.
    messageAnswer = IDNO;
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(app->GetOpenDocumentCount(), 0);
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
    EXPECT_EQ(testenv::ReadFile(path), expect);
    // With the last document closed the bar goes back to the frame's own menu, without Edit and
    // View.
    EXPECT_EQ(MenuTitles(frame->MainWindow()), (QStringList{"&File", "&Help"}));

    // Open reads it back; opening it again finds the open document.
    CDocument* opened = app->OpenDocumentFile(CString(path));
    auto* sketch = dynamic_cast<CSketchDoc*>(opened);
    ASSERT_NE(sketch, nullptr);
    ASSERT_EQ(sketch->m_points.size(), 2u);
    EXPECT_EQ(sketch->m_points[1], CPoint(-3, 400));
    EXPECT_FALSE(sketch->IsModified());
    // The same pointer and a count of one: opening a path twice must not give two documents
    // writing to one file.
    EXPECT_EQ(app->OpenDocumentFile(CString(path)), opened);
    EXPECT_EQ(app->GetOpenDocumentCount(), 1);

    // Yes saves under the document's own name, without asking for one.
    sketch->AddPoint(CPoint(7, 8));
    requests.clear();
    messageAnswer = IDYES;
    Command(ID_FILE_CLOSE);
    // A single request means the save question alone. A file dialog would have been recorded as a
    // second one.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(app->GetOpenDocumentCount(), 0);
    // A four-byte count and three points of eight bytes each, 28 in all: the two that were read
    // back and the one added.
    EXPECT_EQ(testenv::ReadFile(path).size(), 4u + 3 * 8);

    // The recent-file list names it; its menu entry opens it.
    ASSERT_NE(app->m_pRecentFileList, nullptr);
    // Index 0 is the file used most recently.
    EXPECT_EQ((*app->m_pRecentFileList)[0], CString(path));
    CMenu* fileMenu = frame->GetMenu()->GetSubMenu(0);
    // The entry's text and state are brought up to date when its pop-up is initialised, so this
    // must come before they are read.
    frame->OnInitMenuPopup(fileMenu, 0, FALSE);
    CString entry;
    fileMenu->GetMenuString(ID_FILE_MRU_FILE1, entry, MF_BYCOMMAND);
    // Only the number with its access key is compared; the name after it depends on the scratch
    // folder.
    EXPECT_EQ(entry.Left(3), "&1 ");
    EXPECT_FALSE(fileMenu->GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED);
    Command(ID_FILE_MRU_FILE1);
    EXPECT_EQ(app->GetOpenDocumentCount(), 1);
}

TEST_F(DemoTest, AFailedOpenLeavesNoWindowAndADamagedFileIsReported)
{
    std::string path = testenv::ScratchDir() + "/bad.skd";
    testenv::WriteFile(path, std::string("\xFF\xFF\xFF\x7F\x01", 5)); // claims 2^31 points, has none
    messageAnswer = IDOK;
    EXPECT_EQ(app->OpenDocumentFile(CString(path)), nullptr);
    EXPECT_EQ(app->GetOpenDocumentCount(), 0);
    // The failed open must take its child window away again, not leave an empty one behind.
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
    // Checked before the missing file is tried, so the recorded message belongs to the damaged
    // one.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().kind, vlm::ModalRequest::MessageBox);
    EXPECT_EQ(app->OpenDocumentFile(CString(testenv::ScratchDir() + "/missing.skd")), nullptr);
    EXPECT_EQ(app->GetOpenDocumentCount(), 0);
}

TEST_F(DemoTest, ASaveThatFailsHalfWayKeepsTheOldFileAndTheChanges)
{
    std::string path = testenv::ScratchDir() + "/keep.skd";
    CSketchDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    doc->AddPoint(CPoint(1, 2));
    fileAnswer = CString(path);
    Command(ID_FILE_SAVE);
    std::string good = testenv::ReadFile(path);
    // One point: the four-byte count plus eight bytes.
    ASSERT_EQ(good.size(), 12u);

    doc->AddPoint(CPoint(3, 4));
    doc->m_failSave = true;
    messageAnswer = IDOK;
    // The document has a path by now, so saving again asks for no name. After this clearing, the
    // one request expected below is the report of the failure.
    requests.clear();
    Command(ID_FILE_SAVE);
    EXPECT_EQ(testenv::ReadFile(path), good); // the old file is untouched
    EXPECT_TRUE(doc->IsModified());           // and the changes are still unsaved
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, vlm::ModalRequest::MessageBox);
    // Closing then still asks, and a failing Yes keeps the document open.
    messageAnswer = IDYES;
    // messageAnswer serves whichever message box comes up during this close, the save question as
    // well as a report of the failing save.
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(app->GetOpenDocumentCount(), 1);
    doc->m_failSave = false;
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(app->GetOpenDocumentCount(), 0);
    // Two points, 4 + 2 * 8 bytes: the change that failed to save earlier has now reached the
    // file.
    EXPECT_EQ(testenv::ReadFile(path).size(), 20u);
}

TEST(DemoFrameTest, AFrameWithoutItsMenuInTheLibraryIsNotCreated)
{
    // This test does without the fixture, so no modal hook is set and it shuts the program down by
    // itself, window first and then ExitInstance.
    demo::CDemoApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* frame = new demo::CMainFrame;
    EXPECT_FALSE(frame->LoadFrame(4321));
    EXPECT_EQ(frame->GetSafeHwnd(), nullptr);
    // No window was ever created for this frame, so no window destruction can delete it and the
    // test has to.
    delete frame;
    app.m_pMainWnd->DestroyWindow();
    app.ExitInstance();
}

TEST_F(DemoTest, ClosingTheMainWindowAsksForEveryModifiedDocument)
{
    CSketchDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    doc->AddPoint(CPoint(1, 2));
    messageAnswer = IDCANCEL;
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(frame->GetSafeHwnd()); // still open
    messageAnswer = IDNO;
    // After this the main window is gone. The checks go through `app`, not `frame`, and TearDown
    // finds m_pMainWnd null and skips its closing steps.
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_EQ(app->GetOpenDocumentCount(), 0);
}

TEST_F(DemoTest, WorkerThreadPostsTextToTheMainFrame)
{
    std::thread worker([this] {
        // The message carries just a pointer, and the worker's function ends before the message is
        // handled, so the text has to live on the heap and not on the worker's stack.
        frame->PostMessage(WM_SHOW_TEXT, reinterpret_cast<WPARAM>(new CString("link lost")), 0);
    });
    // Joining before any message is pumped works because PostMessage queues and returns. A
    // SendMessage would wait for this thread, which is itself waiting in join.
    worker.join();
    QElapsedTimer t;
    t.start();
    // Handled on this thread while it pumps. The time limit turns a lost message into a failed
    // check instead of an endless loop.
    while (frame->m_shown.empty() && t.elapsed() < 3000)
        vlm::PumpMessages(5);
    ASSERT_EQ(frame->m_shown.size(), 1u);
    EXPECT_EQ(frame->m_shown[0], "link lost");
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0), "link lost");
}

TEST_F(DemoTest, ContextMenuCommandArrivesAtTheView)
{
    ASSERT_NE(NewDoc(), nullptr);
    CSketchView* view = ActiveView();
    // The pop-up is answered while the click is being handled, so the choice must be set before
    // it.
    menuAnswer = ID_VIEW_GRID;
    QTest::mouseClick(view->GetClientWidget(), Qt::RightButton, Qt::NoModifier, QPoint(40, 40));
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().kind, vlm::ModalRequest::PopupMenu);
    EXPECT_EQ(requests.back().menu->GetMenuItemID(1), UINT(ID_VIEW_GRID));
    vlm::PumpMessages(20); // the chosen command is posted
    EXPECT_TRUE(view->m_grid);
}

TEST_F(DemoTest, ChildFramesStayMaximisedAndReportSystemCommands)
{
    ASSERT_NE(NewDoc(), nullptr);
    auto* child = dynamic_cast<CChildFrame*>(frame->MDIGetActive());
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->IsZoomed());
    // Goes straight to the toolkit's window and not through a command, so the child frame has to
    // report the change of state as a system command itself.
    child->GetWidget()->showMinimized(); // the desktop's minimise button
    ASSERT_FALSE(child->m_sysCommands.empty());
    EXPECT_EQ(child->m_sysCommands.back(), UINT(SC_MINIMIZE));
    child->GetWidget()->showNormal();
    EXPECT_EQ(child->m_sysCommands.back(), UINT(SC_RESTORE));
    vlm::PumpMessages(20);
    // Restoring does not last: once the pending messages are handled, the child is maximised
    // again.
    EXPECT_TRUE(child->IsZoomed());
}

TEST_F(DemoTest, TopLevelMenuEntriesGreyByPositionAndFilesDrop)
{
    ASSERT_NE(NewDoc(), nullptr);
    CMenu* bar = frame->GetMenu();
    ASSERT_EQ(bar->GetMenuItemCount(), 4);
    // EnableMenuItem returns the state before the call, so graying gives MF_ENABLED here and
    // enabling the same entry further down gives MF_GRAYED.
    EXPECT_EQ(bar->EnableMenuItem(1, MF_BYPOSITION | MF_GRAYED), UINT(MF_ENABLED));
    bar->EnableMenuItem(3, MF_BYPOSITION | MF_GRAYED);
    // Brings the changed states to the visible bar before its actions are read.
    frame->DrawMenuBar();
    QList<QAction*> shown = frame->MainWindow()->menuBar()->actions();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_TRUE(shown[0]->isEnabled());
    EXPECT_FALSE(shown[1]->isEnabled());
    EXPECT_FALSE(shown[3]->isEnabled());
    EXPECT_EQ(bar->GetMenuItemID(1), 0xFFFFFFFFu); // a pop-up
    CString text;
    bar->GetMenuString(2, text, MF_BYPOSITION);
    EXPECT_EQ(text, "&View");
    EXPECT_EQ(bar->EnableMenuItem(1, MF_BYPOSITION | MF_ENABLED), UINT(MF_GRAYED));
    // By command the search goes down into the pop-ups: Grid lies under View and is still found
    // from the bar. The result is again the earlier state.
    EXPECT_EQ(bar->CheckMenuItem(ID_VIEW_GRID, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_UNCHECKED));
    EXPECT_TRUE(bar->GetMenuState(ID_VIEW_GRID, MF_BYCOMMAND) & MF_CHECKED);
    // An ID found nowhere gives 0xFFFFFFFF, which cannot be mistaken for an earlier state.
    EXPECT_EQ(bar->EnableMenuItem(4711, MF_BYCOMMAND | MF_GRAYED), 0xFFFFFFFFu);

    // Files dropped on a window arrive as one list.
    HDROP drop = AfxMakeDrop({CString("/tmp/a.skd"), CString("/tmp/b.skd")});
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0), 2u);
    char name[64];
    // Ten characters, the closing zero not counted.
    EXPECT_EQ(DragQueryFile(drop, 1, name, sizeof(name)), 10u);
    EXPECT_STREQ(name, "/tmp/b.skd");
    DragFinish(drop);
}

TEST_F(DemoTest, ToolBarsFloatDockAndHide)
{
    CToolBar& bar = frame->m_wndTools;
    frame->FloatControlBar(&bar, CPoint(100, 100));
    EXPECT_TRUE(bar.IsFloating());
    ASSERT_NE(bar.m_pDockBar, nullptr);
    // A floating bar sits in a dock bar whose parent is a small frame of its own, so its buttons
    // now send their commands from another top-level window.
    CWnd* holder = bar.m_pDockBar->GetParent();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)));
    // Its buttons still reach the frame.
    ASSERT_NE(NewDoc(), nullptr);
    bar.ActionAt(1)->trigger();
    EXPECT_EQ(ActiveView()->m_tool, UINT(ID_TOOL_LINE));

    // The bar started at the bottom, so finding it at the top shows that the requested side was
    // used and not its former place.
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(frame->MainWindow()->toolBarArea(bar.Bar()), Qt::TopToolBarArea);
    // The last argument is the delay flag; FALSE applies the change at once, so visibility can be
    // checked on the next line.
    frame->ShowControlBar(&bar, FALSE, FALSE);
    EXPECT_FALSE(bar.IsWindowVisible());
    frame->ShowControlBar(&bar, TRUE, FALSE);
    EXPECT_TRUE(bar.IsWindowVisible());
}

TEST_F(DemoTest, PrintingRunsThePageLoopIntoAPdf)
{
    ASSERT_NE(NewDoc(), nullptr);
    CSketchView* view = ActiveView();
    // printAnswer is still empty, which Answer turns into IDCANCEL, so no page may be printed.
    Command(ID_FILE_PRINT); // cancelled
    EXPECT_TRUE(view->m_printedPages.empty());
    std::string pdf = testenv::ScratchDir() + "/sketch.pdf";
    printAnswer = CString(pdf);
    Command(ID_FILE_PRINT);
    EXPECT_EQ(view->m_printedPages, (std::vector<UINT>{1, 2}));
    std::string bytes = testenv::ReadFile(pdf);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    // Emptied so that the two pages below can only come from the preview.
    view->m_printedPages.clear();
    Command(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(view->m_printedPages, (std::vector<UINT>{1, 2}));
}

TEST_F(DemoTest, BitmapsFromTheLibrary)
{
    CBitmap pattern;
    ASSERT_TRUE(pattern.LoadBitmap(IDB_PATTERN));
    BITMAP bm;
    pattern.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 8);
    EXPECT_EQ(bm.bmHeight, 4);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(9999));

    CDC src, dst;
    src.CreateCompatibleDC(nullptr);
    dst.CreateCompatibleDC(nullptr);
    CBitmap canvas;
    CDC* screen = nullptr;
    (void)screen;
    canvas.CreateBitmap(16, 8, 1, 32, nullptr);
    CBitmap* oldDst = dst.SelectObject(&canvas);
    // Green appears in none of the pattern pixels checked here, so a green pixel marks a place the
    // copy did not touch.
    dst.FillSolidRect(0, 0, 16, 8, RGB(0, 255, 0));
    CBitmap* oldSrc = src.SelectObject(&pattern);
    // Covers x 2 to 9 and y 2 to 5. So (9, 2) shows the pattern's pixel (7, 0), (9, 4) its pixel
    // (7, 2), and (1, 1) lies outside.
    dst.BitBlt(2, 2, 8, 4, &src, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.GetPixel(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(dst.GetPixel(9, 2), RGB(0, 0, 255));
    EXPECT_EQ(dst.GetPixel(9, 4), RGB(255, 255, 255));
    EXPECT_EQ(dst.GetPixel(1, 1), RGB(0, 255, 0));

    // The black-and-white mask with SRCAND keeps the page where it is white.
    CBitmap mask;
    ASSERT_TRUE(mask.LoadBitmap(IDB_MASK));
    EXPECT_TRUE(mask.IsMonochrome());
    src.SelectObject(&mask);
    dst.FillSolidRect(0, 0, 16, 8, RGB(0, 255, 0));
    // AND with white leaves the green as it is, AND with black gives black. The mask starts at x =
    // 8, so its pixel (3, 3) lands on (11, 3) and its pixel (0, 0) on (8, 0).
    dst.BitBlt(8, 0, 8, 8, &src, 0, 0, SRCAND);
    EXPECT_EQ(dst.GetPixel(8 + 3, 3), RGB(0, 0, 0));
    EXPECT_EQ(dst.GetPixel(8 + 0, 0), RGB(0, 255, 0));
    // The DCs get their first bitmaps back because `mask` and `canvas` are declared after them and
    // so are destroyed first, which must not happen while they are selected.
    src.SelectObject(oldSrc);
    dst.SelectObject(oldDst);

    EXPECT_NE(LoadIconFromLibrary(IDR_MAINFRAME), nullptr);
    EXPECT_EQ(LoadCursorFromLibrary(4242), nullptr);
}

} // namespace

namespace {

TEST(DemoAppTest, RecentFilesAndSettingsOutliveTheProgram)
{
    std::string path = testenv::ScratchDir() + "/kept.skd";
    // An empty sketch: the four-byte count is zero and no points follow.
    testenv::WriteFile(path, std::string(4, '\0'));
    {
        demo::CDemoApp app;
        ASSERT_TRUE(app.InitInstance());
        ASSERT_NE(app.OpenDocumentFile(CString(path)), nullptr);
        app.WriteProfileInt("Options", "Zoom", 80);
        app.CloseAllDocuments(FALSE);
        app.m_pMainWnd->DestroyWindow();
        app.ExitInstance();
    }
    // Handles what the first program left in the queue before the second one starts in the same
    // process.
    vlm::PumpMessages(0);
    demo::CDemoApp again;
    ASSERT_TRUE(again.InitInstance());
    ASSERT_NE(again.m_pRecentFileList, nullptr);
    EXPECT_EQ((*again.m_pRecentFileList)[0], CString(path));
    // The default of 0 differs from the stored 80, so a setting that was not kept cannot pass
    // unnoticed.
    EXPECT_EQ(again.GetProfileInt("Options", "Zoom", 0), 80u);
    EXPECT_EQ(again.GetProfileString("Options", "Missing", "dflt"), "dflt");
    again.m_pMainWnd->DestroyWindow();
    again.ExitInstance();
}

TEST(DemoAppTest, ShellRegistrationWritesADesktopEntryAndMimeType)
{
    demo::CDemoApp app;
    ASSERT_TRUE(app.InitInstance());
    // A program of an installation (its folder holds the installation's list).
    const std::string installed = testenv::ScratchSubdir("installed");
    ASSERT_TRUE(testenv::WriteFile(installed + "/installed-files.txt", "prefix /opt\n"));
    // The folder is replaced for the registration alone and reset right after it, so later code
    // sees the real one again.
    vlm::SetProgramDir(installed.c_str());
    app.RegisterShellFileTypes(TRUE);
    vlm::SetProgramDir(nullptr);
    const char* data = std::getenv("XDG_DATA_HOME");
    // Stops here if the variable is unset, since building a std::string from a null pointer is
    // undefined.
    ASSERT_NE(data, nullptr);
    std::string mime = testenv::ReadFile(std::string(data) + "/mime/packages/vlm-sketch.document.xml");
    EXPECT_NE(mime.find("*.skd"), std::string::npos);
    EXPECT_NE(mime.find("Sketch Document"), std::string::npos);
    std::string desktop = testenv::ReadFile(std::string(data) + "/applications/vlm-SketchDemo.desktop");
    EXPECT_NE(desktop.find("MimeType=application/x-vlm-sketch.document;"), std::string::npos);
    app.m_pMainWnd->DestroyWindow();
    app.ExitInstance();
}

} // namespace
