// A running VLMLAD for the shell's tests: the application object started in
// a program directory of the test's own (the build's resource library, model
// catalogue, LCD font and help pages, any of them left out on request),
// every modal question answered by the test and recorded.
#pragma once
#include "shell/handoff.h"
#include "tests/ladder-view/showprogram.h"
#include "ladder/app/ladmainfrm.h"
#include "ladder/view/ladres.h"
#include "ladder/app/ladselectmodel.h"
#include "link/linkport.h"
#include "platform/gui/modal.h"
#include "platform/core/paths.h"
#include "ladder/app/rq7ladderapp.h"
#include "ladder/app/rq7ladderdoc.h"
#include "ladder/view/rq7ladderview.h"
#include "shell/shelldlg.h"

#include "tests/harness/askedlog.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ladtest {

namespace fs = std::filesystem;

using askedlog::Asked;

inline CString Text(UINT id)
{
    return LoadText(id);
}

class LadShellTest : public ::testing::Test {
protected:
    // Program files the next Start leaves out of the program directory.
    std::set<std::string> leaveOut;

    std::string ProgramDir() const { return testenv::ScratchDir() + "/program"; }
    std::string DocDir() const { return testenv::ScratchDir() + "/docs"; }
    std::string Doc(const char* name) const
    {
        fs::create_directories(DocDir());
        return DocDir() + "/" + name;
    }
    // Whether a program file holds `text` at the start of a grid row: the
    // file keeps each text-grid byte followed by its link-grid byte.
    static bool FileHoldsGridText(const std::string& path, const std::string& text)
    {
        const std::string bytes = testenv::ReadFile(path);
        for (std::size_t at = 0; at + 2 * text.size() <= bytes.size(); ++at) {
            std::size_t k = 0;
            while (k < text.size() && bytes[at + 2 * k] == text[k])
                ++k;
            if (k == text.size())
                return true;
        }
        return false;
    }

    void PrepareProgramDir()
    {
        fs::create_directories(ProgramDir());
        fs::create_directories(DocDir());
        for (const char* f : {"RngLib.res", "VORLO.spe", "VORLO.typ", "VORLO2.typ", "CHS16.FON", "libPortKit.so",
                              "LAD"}) {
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
        g_LinkPort.LoadLibrary(ProgramDir());
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return Answer(r); });
        app = std::make_unique<CRQ7LADDERApp>();
        app->SetArguments(args);
        BOOL ok = app->InitInstance();
        frame = app->MainFrame();
        return ok;
    }

    void TearDown() override
    {
        if (app) {
            if (app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd()) {
                for (CRQ7LADDERDoc* d : Documents())
                    d->SetModifiedFlag(FALSE);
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

    static CString DialogText(vlm::ModalRequest& r)
    {
        if (auto* m = dynamic_cast<CMessageDlg*>(r.dialog))
            return m->Text;
        if (auto* c = dynamic_cast<CConfirmDlg*>(r.dialog))
            return c->Text;
        return r.text;
    }

    int Answer(vlm::ModalRequest& r)
    {
        CString caption = r.caption;
        if (r.dialog)
            r.dialog->GetWindowText(caption);
        asked.push_back({r.kind, r.dialogId, DialogText(r), caption, r.type});
        if (onAsk)
            onAsk(r);
        switch (r.kind) {
        case vlm::ModalRequest::FileDialog:
            if (fileAnswers.empty())
                return IDCANCEL;
            r.fileName = fileAnswers.front();
            fileAnswers.erase(fileAnswers.begin());
            return r.fileName.IsEmpty() ? IDCANCEL : IDOK;
        case vlm::ModalRequest::MessageBox:
            if (r.type & MB_YESNOCANCEL)
                return TakeAnswer(IDNO);
            if (r.type & MB_YESNO)
                return TakeAnswer(IDYES);
            return IDOK;
        case vlm::ModalRequest::Dialog:
            if (r.dialogId == IDD_LAD_SELECT_MODEL) {
                auto* dlg = dynamic_cast<lad::CSelectModelDlg*>(r.dialog);
                if (onSelectModel && dlg)
                    onSelectModel(dlg);
                return selectAnswer;
            }
            // Our message dialog has one button, id 2.
            return r.dialogId == IDD_LAD_MESSAGE ? IDCANCEL : dialogAnswer;
        default: return IDCANCEL;
        }
    }

    // The next queued answer of a question, or `otherwise`.
    int TakeAnswer(int otherwise)
    {
        if (answers.empty())
            return otherwise;
        int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }

    void Command(UINT id) { frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    // Texts asked since the last call (not the file dialogs or Select Model),
    // then forgotten.
    std::vector<CString> TakeTexts() { return askedlog::TakeTexts(asked, IDD_LAD_SELECT_MODEL); }
    // The message boxes shown since the last call, then forgotten.
    std::vector<CString> TakeBoxes() { return askedlog::TakeMessageBoxes(asked); }
    int CountAsked(UINT dialogId, vlm::ModalRequest::Kind kind = vlm::ModalRequest::Dialog) const
    {
        int n = 0;
        for (const Asked& a : asked)
            if (a.kind == kind && a.dialogId == dialogId)
                ++n;
        return n;
    }

    std::vector<CRQ7LADDERDoc*> Documents() const
    {
        std::vector<CRQ7LADDERDoc*> docs;
        if (app && app->m_pDocTemplate)
            for (POSITION pos = app->m_pDocTemplate->GetFirstDocPosition(); pos;)
                docs.push_back(dynamic_cast<CRQ7LADDERDoc*>(app->m_pDocTemplate->GetNextDoc(pos)));
        return docs;
    }
    CRQ7LADDERDoc* OnlyDocument() const
    {
        auto docs = Documents();
        return docs.size() == 1 ? docs[0] : nullptr;
    }
    CRQ7LADDERView* View() const { return app ? app->ActiveLadderView() : nullptr; }

    // File New answered with model `index` and family (0: 300 rows, 1: 200).
    CRQ7LADDERDoc* NewProgram(int index = 0, int family = 0)
    {
        onSelectModel = [index, family](lad::CSelectModelDlg* dlg) {
            dlg->m_cbModels.SetCurSel(index);
            dlg->CheckRadioButton(IDC_LAD_FAMILY, IDC_LAD_FAMILY_SECOND,
                                  family ? IDC_LAD_FAMILY_SECOND : IDC_LAD_FAMILY);
        };
        Command(ID_FILE_NEW);
        onSelectModel = nullptr;
        return OnlyDocument();
    }

    // Puts an element into the program so there is something to save.
    static void Edit(CRQ7LADDERView* view, const char* text = "I01")
    {
        ShowChangedProgram(*view,
                           [&](CLadderProgram& prog) { std::memcpy(prog.LadderTextGrid, text, std::strlen(text)); });
        view->GetDocument()->SetModifiedFlag(TRUE);
    }

    std::unique_ptr<CRQ7LADDERApp> app;
    lad::CMainFrame* frame = nullptr;
    std::vector<CString> args;
    std::vector<Asked> asked;
    std::vector<int> answers;        // answers of Yes/No(/Cancel) questions, in order
    std::vector<CString> fileAnswers; // chosen files, in order; empty text cancels
    std::function<void(vlm::ModalRequest&)> onAsk;
    std::function<void(lad::CSelectModelDlg*)> onSelectModel;
    int selectAnswer = IDOK;
    int dialogAnswer = IDOK; // how the other dialogs are closed
};

} // namespace ladtest
