// A running launcher for the tests: the application object started in a
// program directory of the test's own, with the build's resource library and
// a stand-in editor (standin/standin.cpp) as VLMFBD and VLMLAD, which records
// what it was started with and what the hand-off file held. Every modal
// question is answered by the test and recorded.
#pragma once
#include "client/clientapp.h"
#include "client/clientview.h"
#include "client/clientframe.h"
#include "platform/core/paths.h"
#include "client/picturebutton.h"

#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace clienttest {

namespace fs = std::filesystem;

// One start of the stand-in editor.
struct EditorRun {
    std::string program; // its path as started
    int argc = -1;
    std::string cwd;
    std::string mode;    // permission bits of the hand-off file, "none" when missing
    std::string handOff; // the bytes it read, "unreadable" when it could not
    bool ended = false;
};

inline std::string Unhex(const std::string& hex)
{
    if (hex == "unreadable")
        return hex;
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Records the main window's hide and show events and what the stand-in had
// recorded at each moment.
class ShowWatcher : public QObject {
public:
    std::function<void(QEvent::Type)> onEvent;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if ((e->type() == QEvent::Hide || e->type() == QEvent::Show) && onEvent)
            onEvent(e->type());
        return false;
    }
};

class ClientTest : public ::testing::Test {
protected:
    std::set<std::string> leaveOut; // program files the next Start leaves out

    std::string ProgramDir() const { return testenv::ScratchDir() + "/program"; }
    std::string DocDir() const { return testenv::ScratchDir() + "/docs"; }
    std::string RecordFile() const { return testenv::ScratchDir() + "/editor-runs.txt"; }
    std::string HandOffPath() const { return HandOffFilePath().ToUtf8(); }

    void SetUp() override
    {
        setenv("VLM_STANDIN_RECORD", RecordFile().c_str(), 1);
        unsetenv("VLM_STANDIN_SLEEP_MS");
        unsetenv("VLM_STANDIN_EXIT");
        fs::remove(RecordFile());
        fs::create_directories(DocDir());
        startDir = fs::current_path();
    }

    void PrepareProgramDir()
    {
        fs::create_directories(ProgramDir());
        fs::create_directories(DocDir());
        const std::pair<const char*, std::string> files[] = {
            {"VLMDll.res", testenv::BinDir() + "/VLMDll.res"},
            {"VLMFBD", VLM_CLIENT_STANDIN},
            {"VLMLAD", VLM_CLIENT_STANDIN},
            {"VLM Client", testenv::BinDir() + "/VLM Client"},
        };
        for (const auto& [name, from] : files) {
            fs::path to = fs::path(ProgramDir()) / name;
            fs::remove(to);
            if (!leaveOut.count(name))
                fs::create_symlink(from, to);
        }
        vlm::SetProgramDir(ProgramDir().c_str());
    }

    BOOL Start()
    {
        PrepareProgramDir();
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return Answer(r); });
        app = std::make_unique<CRQ7ClientApp>();
        app->SetArguments(args);
        BOOL ok = app->InitInstance();
        frame = dynamic_cast<vlmclient::CMainFrame*>(app->m_pMainWnd);
        view = frame ? dynamic_cast<CRQ7ClientView*>(frame->GetActiveView()) : nullptr;
        if (frame) {
            frame->GetWidget()->installEventFilter(&watcher);
            QApplication::setActiveWindow(frame->GetWidget());
        }
        QApplication::processEvents();
        return ok;
    }

    void TearDown() override
    {
        if (app) {
            if (frame && frame->GetWidget())
                frame->GetWidget()->removeEventFilter(&watcher);
            if (app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd())
                app->m_pMainWnd->DestroyWindow();
            vlm::PumpMessages(0);
            app->ExitInstance();
            app.reset();
        }
        vlm::SetModalHook({});
        vlm::SetProgramDir(nullptr);
        fs::current_path(startDir);
    }

    int Answer(vlm::ModalRequest& r)
    {
        asked.push_back(r);
        if (r.kind == vlm::ModalRequest::FileDialog) {
            if (fileAnswer.empty())
                return IDCANCEL;
            r.fileName = CString::FromUtf8(fileAnswer);
            return IDOK;
        }
        return IDOK;
    }

    // Message texts asked since the last call, then forgotten.
    std::vector<std::string> TakeMessages()
    {
        std::vector<std::string> t;
        for (const vlm::ModalRequest& r : asked)
            if (r.kind == vlm::ModalRequest::MessageBox)
                t.push_back(r.text.ToUtf8());
        asked.clear();
        return t;
    }

    std::vector<EditorRun> Runs() const
    {
        std::vector<EditorRun> runs;
        std::ifstream in(RecordFile());
        std::string line;
        while (std::getline(in, line)) {
            std::string key = line.substr(0, line.find(' '));
            std::string value = line.size() > key.size() ? line.substr(key.size() + 1) : std::string();
            if (key == "start") {
                runs.emplace_back();
                runs.back().program = value;
            } else if (runs.empty()) {
                continue;
            } else if (key == "argc") {
                runs.back().argc = std::atoi(value.c_str());
            } else if (key == "cwd") {
                runs.back().cwd = value;
            } else if (key == "mode") {
                runs.back().mode = value;
            } else if (key == "handoff") {
                runs.back().handOff = Unhex(value);
            } else if (key == "end") {
                runs.back().ended = true;
            }
        }
        return runs;
    }

    CPictureButton* Button(UINT id) const
    {
        for (CPictureButton* b : view->m_pButtons)
            if (b && b->GetDlgCtrlID() == id)
                return b;
        return nullptr;
    }

    // A click as the user makes it, then the posted command runs.
    void Click(UINT id)
    {
        CPictureButton* b = Button(id);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b->GetClientWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        vlm::PumpMessages(0);
    }

    void Command(UINT id) { frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    std::string MakeFile(const std::string& name, const std::string& bytes = "x")
    {
        std::string path = DocDir() + "/" + name;
        testenv::WriteFile(path, bytes);
        return path;
    }

    std::unique_ptr<CRQ7ClientApp> app;
    vlmclient::CMainFrame* frame = nullptr;
    CRQ7ClientView* view = nullptr;
    std::vector<CString> args;
    std::vector<vlm::ModalRequest> asked;
    std::string fileAnswer;
    ShowWatcher watcher;
    fs::path startDir;
};

} // namespace clienttest
