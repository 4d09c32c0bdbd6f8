// The demonstration program started for a test: its frame shown, every modal
// question answered by the test and recorded.
#pragma once
#include "tests/platform-gui/demo_app.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <memory>
#include <vector>

namespace demotest {

using namespace demo;

// A test sets the answer members before it raises a question. The hook then hands the request to
// Answer, which logs it in `requests` and replies from them. An answer stays in force until the
// test changes it.
class DemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<CDemoApp>();
        ASSERT_TRUE(app->InitInstance()) << "resource library at " << LibraryPath();
        frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->GetWidget()));
        // Set once the frame is up, so questions raised inside InitInstance do not come to Answer.
        // The lambda holds `this`, which is why TearDown removes the hook before anything else.
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return Answer(r); });
    }
    void TearDown() override
    {
        vlm::SetModalHook({});
        // A test may have closed the main window itself, which leaves m_pMainWnd null and nothing
        // here to destroy.
        if (app && app->m_pMainWnd) {
            app->CloseAllDocuments(FALSE);
            app->m_pMainWnd->DestroyWindow();
        }
        vlm::PumpMessages(0);
        if (app)
            app->ExitInstance();
        app.reset();
    }

    int Answer(vlm::ModalRequest& r)
    {
        // Copied before the answer is filled in, so a recorded file request keeps the fileName it
        // arrived with, not fileAnswer.
        requests.push_back(r);
        switch (r.kind) {
        case vlm::ModalRequest::MessageBox: return messageAnswer;
        case vlm::ModalRequest::FileDialog:
            if (fileAnswer.IsEmpty())
                return IDCANCEL;
            r.fileName = fileAnswer;
            return IDOK;
        case vlm::ModalRequest::PopupMenu: return int(menuAnswer);
        case vlm::ModalRequest::PrintDialog:
            r.fileName = printAnswer;
            return printAnswer.IsEmpty() ? IDCANCEL : IDOK;
        default: return IDCANCEL;
        }
    }

    void Command(UINT id) { frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    CSketchDoc* NewDoc()
    {
        Command(ID_FILE_NEW);
        CMDIChildWnd* child = frame->MDIGetActive();
        return child ? dynamic_cast<CSketchDoc*>(child->GetActiveDocument()) : nullptr;
    }
    CSketchView* ActiveView() { return dynamic_cast<CSketchView*>(frame->GetActiveFrame()->GetActiveView()); }

    // The state of menu item `id` after the update handlers ran for its pop-up.
    UINT MenuState(UINT id)
    {
        CMenu* bar = frame->GetMenu();
        for (int i = 0; i < bar->GetMenuItemCount(); ++i) {
            CMenu* sub = bar->GetSubMenu(i);
            if (sub && sub->GetMenuState(id, MF_BYCOMMAND) != 0xFFFFFFFFu) {
                // The handlers may change the item, so its state is read again after them; the
                // call above only finds the right pop-up. If no pop-up has the item, the result
                // has every bit set and a flag test on it succeeds.
                frame->OnInitMenuPopup(sub, UINT(i), FALSE);
                return sub->GetMenuState(id, MF_BYCOMMAND);
            }
        }
        return 0xFFFFFFFFu;
    }

    std::unique_ptr<CDemoApp> app;
    CMainFrame* frame = nullptr;
    std::vector<vlm::ModalRequest> requests;
    int messageAnswer = IDCANCEL;
    CString fileAnswer;
    UINT menuAnswer = 0;
    CString printAnswer;
};

inline QStringList MenuTitles(QMainWindow* mw)
{
    QStringList t;
    for (QAction* a : mw->menuBar()->actions())
        t << a->text();
    return t;
}

} // namespace demotest
