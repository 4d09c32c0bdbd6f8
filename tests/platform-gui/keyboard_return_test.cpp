// Where the keyboard goes: a main window given the keyboard hands it to the
// view the user works in; when a modal window closes, the window it opened
// over has the keyboard again (also after a message box shown from a dialog);
// Alt with a menu's underlined letter that reaches the main window from
// another window of the program opens that menu.
#include "tests/platform-gui/demo_fixture.h"
#include "tests/platform-gui/dialog_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace keyboardreturn {

using namespace demotest;

class KeyboardReturnTest : public DemoTest {
protected:
    void SetUp() override
    {
        DemoTest::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        view = ActiveView();
        ASSERT_NE(view, nullptr);
        m_lib = LoadLibrary("DlgFixture.dll");
        ASSERT_NE(m_lib, nullptr) << vlm::LastLoadLibraryError();
        // Every modal window shows as the user sees it.
        vlm::SetModalHook([](vlm::ModalRequest&) { return -1; });
        frame->GetWidget()->activateWindow();
        view->SetFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame->GetWidget()));
        ASSERT_EQ(CWnd::GetFocus(), view);
    }
    void TearDown() override
    {
        if (m_lib)
            FreeLibrary(m_lib);
        DemoTest::TearDown();
    }

    // Runs `step` once the event loop of the next modal window runs, with
    // that window (null when none came up).
    static void WhenModalIsUp(const std::function<void(QWidget*)>& step)
    {
        QTimer::singleShot(0, [step] {
            QWidget* modal = nullptr;
            const bool up = QTest::qWaitFor([&] {
                modal = QApplication::activeModalWidget();
                return modal && modal->isVisible();
            });
            EXPECT_TRUE(up) << "no modal window came up";
            step(up ? modal : nullptr);
        });
    }
    // Closes a message box as its OK button does.
    static void CloseBox(QWidget* modal)
    {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->accept();
    }
    // Whether the view has the keyboard in an active main window, waiting for
    // the activation the windows asked for.
    bool ViewHasTheKeyboard()
    {
        const bool active = QTest::qWaitFor([&] { return QApplication::activeWindow() == frame->GetWidget(); });
        vlm::PumpMessages(0);
        return active && CWnd::GetFocus() == view;
    }

    CSketchView* view = nullptr;
    HMODULE m_lib = nullptr;
};

TEST_F(KeyboardReturnTest, TheMainWindowGivenTheKeyboardHandsItToTheActiveView)
{
    frame->SetFocus();
    vlm::PumpMessages(0);
    EXPECT_EQ(CWnd::GetFocus(), view);
}

TEST_F(KeyboardReturnTest, AClosedDialogOrMessageBoxGivesTheKeyboardBack)
{
    struct Case {
        const char* what;
        std::function<void()> open;
    };
    HINSTANCE own = AfxGetResourceHandle();
    const Case cases[] = {
        {"a message box",
         [] {
             WhenModalIsUp(CloseBox);
             AfxMessageBox("the port opened already!", MB_OK);
         }},
        {"a dialog",
         [&] {
             CAllDlg dlg;
             WhenModalIsUp([&](QWidget*) { dlg.EndDialog(IDCANCEL); });
             AfxSetResourceHandle(m_lib);
             dlg.DoModal();
             AfxSetResourceHandle(own);
         }},
        // The message box's keyboard goes back to the dialog, then the
        // dialog's to the main window.
        {"a message box shown from a dialog that then closes",
         [&] {
             CAllDlg dlg;
             WhenModalIsUp([&](QWidget* shown) {
                 QPointer<QWidget> dialog = shown;
                 WhenModalIsUp(CloseBox);
                 AfxMessageBox("the port opened already!", MB_OK);
                 EXPECT_TRUE(QTest::qWaitFor([&] { return dialog && QApplication::activeWindow() == dialog; }))
                     << "the dialog did not get the keyboard back";
                 dlg.EndDialog(IDOK);
             });
             AfxSetResourceHandle(m_lib);
             dlg.DoModal();
             AfxSetResourceHandle(own);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        EXPECT_TRUE(ViewHasTheKeyboard());
    }
}

TEST_F(KeyboardReturnTest, AltWithAMenusLetterFromAnotherWindowOpensThatMenu)
{
    MSG msg = {};
    msg.hwnd = nullptr;
    msg.message = WM_SYSKEYDOWN;
    msg.wParam = 'V';
    ASSERT_TRUE(frame->PreTranslateMessage(&msg));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; })) << "no menu opened";
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu opened";
    EXPECT_EQ(menu->title(), "&View");
    // Its item by its letter runs the command.
    QTest::keyClick(menu, Qt::Key_G);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->m_grid; }));

    // A letter no menu has opens none.
    msg.wParam = 'Q';
    EXPECT_FALSE(frame->PreTranslateMessage(&msg));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// A command whose dialog closes and which then opens a new document (File >
// New asks the model first): the new document is the active one and has the
// keyboard; the keyboard going back to the main window does not take the
// document the user worked in before back to the front.
TEST_F(KeyboardReturnTest, ADocumentOpenedAfterADialogClosedStaysTheActiveOne)
{
    HINSTANCE own = AfxGetResourceHandle();
    CAllDlg dlg;
    WhenModalIsUp([&](QWidget*) { dlg.EndDialog(IDOK); });
    AfxSetResourceHandle(m_lib);
    dlg.DoModal();
    AfxSetResourceHandle(own);
    ASSERT_NE(NewDoc(), nullptr);
    CSketchView* opened = ActiveView();
    ASSERT_NE(opened, view);
    // Whatever the closed dialog left to do is done once the events are handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == frame->GetWidget(); }));
    vlm::PumpMessages(0);
    EXPECT_EQ(ActiveView(), opened) << "the earlier document came back to the front";
    EXPECT_EQ(CWnd::GetFocus(), opened);
}

} // namespace keyboardreturn
