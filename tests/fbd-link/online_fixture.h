// A running VLMFBD with one new diagram and a fake relay on a pseudo-terminal
// that the machine's serial-port list shows, for the tests of going online
// and of the relay commands. Every modal question is answered by the test:
// a handler per dialog template, message texts recorded; pictures of the
// dialogs are kept in the build tree.
#pragma once
#include "tests/fbd-app/shell_fixture.h"

#include "tests/relay/fakerelay.h"
#include "tests/relay/silentrelay.h"
#include "tests/relay/linkdialogtest.h"
#include "link/linkdlgres.h"
#include "link/linkglobals.h"
#include "link/linkport.h"

#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <map>

namespace onlinetest {

// Whether the text holds the part.
inline bool Contains(const CString& text, const char* part) { return text.Find(part) >= 0; }

constexpr std::uint32_t kReadTimeMs = 300;

class OnlineTest : public shelltest::ShellTest {
protected:
    fakerelay::FakeRelay relay;
    CVorloPCDoc* doc = nullptr;
    CVorloPCView* view = nullptr;
    // Answers by dialog template; message boxes and our message dialogs
    // are recorded and answered OK (confirmations: confirmAnswer).
    std::map<UINT, std::function<int(CDialog*)>> handlers;
    std::vector<CString> messages;
    // The version pane's text while each message box of `messages` was up.
    std::vector<CString> versionAtMessage;

    void SetUp() override
    {
        ASSERT_TRUE(relay.StartPty());
        setenv("VLM_EXTRA_PORTS", relay.DevicePath().c_str(), 1);
        ASSERT_TRUE(g_LinkPort.LoadLibrary(testenv::BinDir())) << g_LinkPort.LoadError();
        g_LinkPort.m_nReadTimeMs = kReadTimeMs;
        ASSERT_TRUE(Start());
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return Hook(r); });
        doc = NewDiagram();
        ASSERT_NE(doc, nullptr);
        view = doc->FirstView();
        ASSERT_NE(view, nullptr);
        messages.clear();
        versionAtMessage.clear();
    }

    void TearDown() override
    {
        g_LinkPort.Close();
        relay.Stop();
        ShellTest::TearDown();
        unsetenv("VLM_EXTRA_PORTS");
        g_pLinkView = nullptr;
        g_bIdSearch = 0;
        g_bRelink = 0;
    }

    int Hook(vlm::ModalRequest& r)
    {
        if (r.kind == vlm::ModalRequest::MessageBox) {
            messages.push_back(r.text);
            versionAtMessage.push_back(frame ? Pane(1) : CString());
            return r.type == MB_OKCANCEL ? confirmAnswer : IDOK;
        }
        if (r.kind != vlm::ModalRequest::Dialog)
            return IDCANCEL;
        if (auto* m = dynamic_cast<CMessageDlg*>(r.dialog)) {
            messages.push_back(m->Text);
            return IDCANCEL;
        }
        if (auto* c = dynamic_cast<CConfirmDlg*>(r.dialog)) {
            messages.push_back(c->Text);
            return confirmAnswer;
        }
        auto it = handlers.find(r.dialogId);
        if (it != handlers.end())
            return it->second(dynamic_cast<CDialog*>(r.dialog));
        return IDOK;
    }

    // A picture of a window in the build tree.
    static void Shot(CWnd* wnd, const char* name)
    {
        if (!wnd || !wnd->GetWidget())
            return;
        const std::string out = testenv::OutputDir() + "/fbd-link-" + name + ".png";
        wnd->GetWidget()->grab().toImage().save(QString::fromStdString(out));
    }

    static CComboBox* Combo(CWnd* dlg, UINT id) { return dynamic_cast<CComboBox*>(dlg->GetDlgItem(int(id))); }
    static std::vector<CString> Entries(CComboBox* c)
    {
        std::vector<CString> v;
        for (int i = 0; c && i < c->GetCount(); ++i) {
            CString s;
            c->GetLBText(i, s);
            v.push_back(s);
        }
        return v;
    }
    // Chooses a port as the user does: the entry, then its change notice.
    static void ChoosePort(CWnd* dlg, const CString& text) { ChooseLinkPort(dlg, text); }

    // Links the diagram to the relay on the pseudo-terminal through the
    // Link Com Port command.
    void LinkOverPty()
    {
        handlers[IDD_LINK_PORT] = [this](CDialog* dlg) {
            ChoosePort(dlg, relay.DevicePath().c_str());
            return int(IDOK);
        };
        Command(ID_LINK_COM_PORT);
        handlers.erase(IDD_LINK_PORT);
    }

    // The commands (letters and parameters) the relay received since the
    // last call, then forgotten.
    std::vector<std::string> TakeCommands() { return TakeRelayCommands(relay); }

    // The stations the status requests went to, in order, repeats (retries)
    // counted once.
    std::vector<std::string> StatusStations()
    {
        std::vector<std::string> stations;
        for (const std::string& f : relay.Frames())
            if (f.compare(5, 2, "MR") == 0 && (stations.empty() || stations.back() != f.substr(2, 2)))
                stations.push_back(f.substr(2, 2));
        return stations;
    }

    CString Pane(int i) { return frame->StatusBar.GetPaneText(i); }

    // File > Open, the file dialog answered with `path`.
    void OpenWithFileDialog(const std::string& path)
    {
        vlm::SetModalHook([this, &path](vlm::ModalRequest& r) {
            if (r.kind != vlm::ModalRequest::FileDialog)
                return Hook(r);
            r.fileName = path.c_str();
            return int(IDOK);
        });
        Command(ID_FILE_OPEN);
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return Hook(r); });
    }
};

} // namespace onlinetest
