// A running VLMFBD for the shell's tests: the application object started in
// a program directory of the test's own (the build's resource library, model
// catalogue and LCD font, any of them left out on request), every modal
// question answered by the test and recorded.
#pragma once
#include "fbd/dialogs/fbdres.h"
#include "link/linkport.h"
#include "fbd/app/mainfrm.h"
#include "fbd/dialogs/msgdlg.h"
#include "platform/core/paths.h"
#include "fbd/dialogs/selectmodel.h"
#include "fbd/app/vorlopcapp.h"
#include "fbd/app/vorlopcdoc.h"
#include "fbd/view/vorlopcview.h"

#include "tests/harness/askedlog.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace shelltest {

namespace fs = std::filesystem;

// Counts the paints of every widget of one window (the window and its
// controls) while it lives.
class WindowPaints : public QObject {
public:
    explicit WindowPaints(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~WindowPaints() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == m_window)
            ++count;
        return false;
    }

private:
    QWidget* m_window;
};

using askedlog::Asked;

class ShellTest : public ::testing::Test {
protected:
    // Program files the next Start leaves out of the program directory.
    std::set<std::string> leaveOut;

    std::string ProgramDir() const { return testenv::ScratchDir() + "/program"; }
    std::string DocDir() const { return testenv::ScratchDir() + "/docs"; }

    void PrepareProgramDir()
    {
        fs::create_directories(ProgramDir());
        fs::create_directories(DocDir());
        for (const char* f : {"BlkRes.res", "BlkRes_Simplified.res", "BlkRes_Traditional.res", "VORLO.spe", "VORLO_Symplified.spe", "VORLO_Traditional.spe", "VORLO.typ", "VORLO2.typ",
                              "CHS16.FON", "libPortKit.so", "DUD"}) {
            fs::path to = fs::path(ProgramDir()) / f;
            fs::remove(to);
            if (!leaveOut.count(f) && fs::exists(fs::path(testenv::BinDir()) / f))
                fs::create_symlink(fs::path(testenv::BinDir()) / f, to);
        }
        vlm::SetProgramDir(ProgramDir().c_str());
    }

    // Starts the program; the result of InitInstance.
    BOOL Start()
    {
        PrepareProgramDir();
        // The program loads its link library from its directory before
        // start-up; the test's program directory stands in for it.
        g_LinkPort.LoadLibrary(ProgramDir());
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return Answer(r); });
        app = std::make_unique<CVorloPCApp>();
        app->SetArguments(args);
        BOOL ok = app->InitInstance();
        frame = app->MainFrame();
        return ok;
    }

    void TearDown() override
    {
        fileAnswer.Empty();
        choiceAnswer = IDNO;
        if (app) {
            if (app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd()) {
                app->CloseAllDocuments(FALSE);
                app->m_pMainWnd->DestroyWindow();
            }
            vlm::PumpMessages(0);
            app->ExitInstance();
            app.reset();
        }
        vlm::SetModalHook({});
        vlm::SetProgramDir(nullptr);
    }

    // The text a dialog of ours shows (message, confirmation, choice).
    static CString DialogText(vlm::ModalRequest& r)
    {
        if (auto* m = dynamic_cast<CMessageDlg*>(r.dialog))
            return m->Text;
        if (auto* c = dynamic_cast<CConfirmDlg*>(r.dialog))
            return c->Text;
        if (auto* c = dynamic_cast<CChoiceDlg*>(r.dialog))
            return c->Text;
        return r.text;
    }
    static CString DialogCaption(vlm::ModalRequest& r)
    {
        if (r.dialog) {
            CString caption;
            r.dialog->GetWindowText(caption);
            return caption;
        }
        return r.caption;
    }

    int Answer(vlm::ModalRequest& r)
    {
        Asked a{r.kind, r.dialogId, DialogText(r), DialogCaption(r)};
        asked.push_back(a);
        if (onAsk)
            onAsk(r);
        switch (r.kind) {
        case vlm::ModalRequest::FileDialog:
            if (fileAnswer.IsEmpty())
                return IDCANCEL;
            r.fileName = fileAnswer;
            return IDOK;
        case vlm::ModalRequest::MessageBox:
            if (yesNoAnswer && (r.type & MB_TYPEMASK) == MB_YESNO)
                return *yesNoAnswer;
            if (r.type == MB_YESNOCANCEL)
                return choiceAnswer;
            if (r.type == MB_OKCANCEL)
                return confirmAnswer;
            return IDOK;
        case vlm::ModalRequest::Dialog:
            switch (r.dialogId) {
            case IDD_SELECT_MODEL:
                if (onSelectModel)
                    onSelectModel(dynamic_cast<fbd::CSelectModelDlg*>(r.dialog));
                return selectAnswer;
            case IDD_CHOICE:
                return choiceAnswer == IDYES ? IDOK : choiceAnswer == IDNO ? int(IDC_CHOICE_SECOND) : IDCANCEL;
            case IDD_CONFIRM: return confirmAnswer;
            default: return IDOK;
            }
        default: return IDCANCEL;
        }
    }

    void Command(UINT id) { frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    // Texts asked since the last call, then forgotten.
    std::vector<CString> TakeTexts() { return askedlog::TakeTexts(asked, IDD_SELECT_MODEL); }
    // The message boxes shown since the last call, then forgotten.
    std::vector<CString> TakeBoxes() { return askedlog::TakeMessageBoxes(asked); }

    std::vector<CVorloPCDoc*> Documents() const
    {
        std::vector<CVorloPCDoc*> docs;
        if (g_pDocTemplate)
            for (POSITION pos = g_pDocTemplate->GetFirstDocPosition(); pos;)
                docs.push_back(dynamic_cast<CVorloPCDoc*>(g_pDocTemplate->GetNextDoc(pos)));
        return docs;
    }

    CVorloPCDoc* NewDiagram()
    {
        size_t before = Documents().size();
        Command(ID_FILE_NEW_DIAGRAM);
        auto docs = Documents();
        return docs.size() > before ? docs.back() : nullptr;
    }

    // A new diagram of catalogue model `index`, made with File > New.
    CVorloPCDoc* NewWithModel(int index)
    {
        onSelectModel = [index](fbd::CSelectModelDlg* d) {
            if (d)
                d->ModelCombo.SetCurSel(index);
        };
        CVorloPCDoc* d = NewDiagram();
        onSelectModel = nullptr;
        EXPECT_TRUE(d && d->ModelIndex == index);
        return d;
    }

    // A saved diagram file at `path` (written by the program itself).
    void MakeDiagramFile(const std::string& path)
    {
        CVorloPCDoc* doc = NewDiagram();
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->SaveToFile(CString(path.c_str())));
        doc->OnCloseDocument();
        asked.clear();
    }

    std::unique_ptr<CVorloPCApp> app;
    fbd::CMainFrame* frame = nullptr;
    std::vector<CString> args;
    std::vector<Asked> asked;
    std::function<void(vlm::ModalRequest&)> onAsk;
    std::function<void(fbd::CSelectModelDlg*)> onSelectModel;
    CString fileAnswer;
    int choiceAnswer = IDNO;
    // The answer of Yes/No message boxes, when the test gives one.
    std::optional<int> yesNoAnswer;
    int confirmAnswer = IDOK;
    int selectAnswer = IDOK;
};

// A block of `type` named `name`, added to the view's diagram with its pins.
inline CItemBase* AddNamedBlock(CVorloPCView* view, int type, const char* name)
{
    CItemBase* b = view->Diagram().CreateBlock(type);
    b->m_strName = name;
    view->Diagram().AddBlockWithPins(b);
    return b;
}

// A wire from output `out` of one block to input `in` of another.
inline void WireBlocks(CVorloPCView* view, const char* from, const char* out, const char* to, const char* in)
{
    const int a = view->Diagram().m_PinList.FindPin(from, out, 1), b = view->Diagram().m_PinList.FindPin(to, in, 0);
    ASSERT_TRUE(a >= 0 && b >= 0) << from << " " << to;
    view->Diagram().ConnectPins(view->Diagram().m_PinList.GetAt(a), view->Diagram().m_PinList.GetAt(b), 1);
}

inline CString Text(UINT id)
{
    return LoadText(id);
}

} // namespace shelltest
