// Keys typed while a modal window (a dialog, a message box) is open belong to
// that window: no shortcut of the frame behind it runs, in whichever of the
// modal window's parts the key is typed; once it is closed they run again.
#include "tests/platform-gui/demo_fixture.h"
#include "tests/platform-gui/dialog_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

namespace modalkeys {

using namespace demotest;

class ModalKeysTest : public DemoTest {
protected:
    void SetUp() override
    {
        DemoTest::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        view = ActiveView();
        m_lib = LoadLibrary("DlgFixture.dll");
        ASSERT_NE(m_lib, nullptr) << vlm::LastLoadLibraryError();
        // Every modal window shows as the user sees it.
        vlm::SetModalHook([](vlm::ModalRequest&) { return -1; });
    }
    void TearDown() override
    {
        if (m_lib)
            FreeLibrary(m_lib);
        DemoTest::TearDown();
    }

    // Once the modal window is up, types the frame's accelerators into
    // `target(modal window)`: Ctrl+G (the view's Grid) and Ctrl+N (the
    // application's New). Then closes the modal window with `close`.
    void TypeWhileModal(const std::function<QWidget*(QWidget*)>& target, const std::function<void()>& close)
    {
        QTimer::singleShot(0, [this, target, close] {
            QWidget* modal = nullptr;
            const bool up = QTest::qWaitFor([&] {
                modal = QApplication::activeModalWidget();
                return modal && modal->isVisible();
            });
            EXPECT_TRUE(up) << "no modal window appeared";
            if (up) {
                QPointer<QWidget> into = target(modal);
                EXPECT_FALSE(into.isNull());
                if (into) {
                    QTest::keyClick(into, Qt::Key_G, Qt::ControlModifier);
                    if (into)
                        QTest::keyClick(into, Qt::Key_N, Qt::ControlModifier);
                }
                typed = true;
            }
            close();
        });
    }

    CSketchView* view = nullptr;
    HMODULE m_lib = nullptr;
    bool typed = false;
};

TEST_F(ModalKeysTest, NoAcceleratorOfTheFrameRunsWhileADialogIsOpen)
{
    struct Case {
        const char* where;
        std::function<QWidget*(CDialog&, QWidget* modal)> target;
    };
    const Case cases[] = {
        {"its text field", [](CDialog& d, QWidget*) { return d.GetDlgItem(IDC_NAME)->GetWidget(); }},
        {"its own window", [](CDialog&, QWidget* modal) { return modal; }},
        {"the control with the focus", [](CDialog&, QWidget* modal) { return modal->focusWidget() ? modal->focusWidget() : modal; }},
        // Only a program's own code delivers a key past the modal window.
        {"the view behind it", [this](CDialog&, QWidget*) { return view->GetClientWidget(); }},
    };
    HINSTANCE own = AfxGetResourceHandle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        typed = false;
        CAllDlg dlg;
        AfxSetResourceHandle(m_lib);
        TypeWhileModal([&](QWidget* modal) { return c.target(dlg, modal); }, [&] { dlg.EndDialog(IDCANCEL); });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        AfxSetResourceHandle(own);
        EXPECT_TRUE(typed);
        EXPECT_FALSE(view->m_grid);
        EXPECT_EQ(frame->Children().size(), 1u);
    }

    // With the dialog closed the same keys run again.
    view->GetClientWidget()->setFocus();
    QTest::keyClick(view->GetClientWidget(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(view->m_grid);
}

TEST_F(ModalKeysTest, NoAcceleratorOfTheFrameRunsWhileAMessageBoxIsOpen)
{
    const std::function<QWidget*(QWidget*)> targets[] = {
        [](QWidget* box) { return box->focusWidget() ? box->focusWidget() : box; },
        [this](QWidget*) { return view->GetClientWidget(); },
    };
    for (const auto& target : targets) {
        typed = false;
        TypeWhileModal(target, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->reject();
        });
        EXPECT_EQ(AfxMessageBox("Communication Error!!!", MB_OK), IDOK);
        EXPECT_TRUE(typed);
        EXPECT_FALSE(view->m_grid);
        EXPECT_EQ(frame->Children().size(), 1u);
    }
}

} // namespace modalkeys
