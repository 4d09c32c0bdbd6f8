// VLMLAD with its link open on the fake relay (a pseudo-terminal), every
// modal question answered by the test: per dialog template a handler, the
// messages recorded.
#pragma once
#include "tests/ladder-app/lad_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include "tests/relay/fakerelay.h"
#include "tests/relay/silentrelay.h"
#include "ladder/view/ladviewlink.h"
#include "link/linkdlgres.h"
#include "tests/harness/testenv.h"

#include <QImage>
#include <QWidget>

#include <map>

namespace ladlinkapp {

using namespace ladtest;

inline CString ItemText(CWnd* dlg, UINT id)
{
    CString t;
    dlg->GetDlgItemText(int(id), t);
    return t;
}

inline fakerelay::Fault MakeFaultFor(char code)
{
    fakerelay::Fault f;
    f.kind = fakerelay::Fault::ErrorReply;
    f.code = code;
    return f;
}

class LadderAppLinkTest : public LadShellTest {
protected:
    fakerelay::FakeRelay relay;
    CRQ7LADDERView* view = nullptr;
    CLadderDocument* doc = nullptr;
    std::map<UINT, std::function<int(CDialog*)>> handlers;
    std::vector<CString> messages;

    void SetUp() override
    {
        ASSERT_TRUE(relay.StartPty());
        ASSERT_TRUE(Start());
        doc = NewProgram();
        ASSERT_NE(doc, nullptr);
        view = View();
        ASSERT_NE(view, nullptr);
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return Hook(r); });
        OpenLinkPort();
        if (HasFatalFailure())
            return;
        doc->m_nStationId = 1;
        view->SetLinkOpen(1);
        view->LinkState().SetLinkOpen(1);
        Firmware(3, 1);
    }

    void TearDown() override
    {
        g_LinkPort.Close();
        relay.Stop();
        LadShellTest::TearDown();
    }

    // The link's port opened on the relay's pseudo-terminal, as Link Com Port opens it.
    void OpenLinkPort()
    {
        ASSERT_EQ(g_LinkPort.Open(relay.DevicePath().c_str(), 19200, 2048, 2048), 0);
        g_LinkPort.Setup(19200, 8, 0, 0);
        g_LinkPort.SetupHandshaking(2);
        g_LinkPort.SetupReadTimer(19200, 300);
    }

    void Firmware(int major, int minor)
    {
        ShowChangedProgram(*view,
                           [&](CLadderProgram& prog) { prog.FirmwareVersion = float(major) + 0.1f * float(minor); });
        view->RelayState().SetFirmwareDigits(major, minor);
        relay.Update([&](fakerelay::RelayState& s) {
            s.fwMajor = major;
            s.fwMinor = minor;
        });
    }

    int Hook(vlm::ModalRequest& r)
    {
        if (r.kind == vlm::ModalRequest::MessageBox) {
            messages.push_back(r.text);
            // Questions (the station question after a refusal) are answered No.
            const UINT buttons = r.type & 0x0F;
            return buttons == MB_YESNO ? IDNO : buttons == MB_OKCANCEL ? IDCANCEL : IDOK;
        }
        if (r.kind != vlm::ModalRequest::Dialog)
            return IDCANCEL;
        if (auto* m = dynamic_cast<CMessageDlg*>(r.dialog)) {
            messages.push_back(m->Text);
            return IDCANCEL;
        }
        auto it = handlers.find(r.dialogId);
        if (it != handlers.end())
            return it->second(dynamic_cast<CDialog*>(r.dialog));
        return IDCANCEL;
    }

    // The relay locked with a password, and the password prompt answered
    // with `typed`.
    void LockRelayAndAnswerPrompt(int password, const char* typed)
    {
        relay.Update([password](fakerelay::RelayState& s) {
            s.passwordSet = true;
            s.password = password;
            s.unlocked = false;
        });
        handlers[IDD_PASSWORD_PROMPT] = [typed](CDialog* dlg) {
            vlm::TypeDlgItemText(dlg, IDC_PW_PROMPT, typed);
            return int(IDOK);
        };
    }

    // As Hook, but OK/Cancel questions take the queued answers (Cancel when
    // none is left) and file dialogs the queued file names.
    int HookWithAnswers(vlm::ModalRequest& r)
    {
        if (r.kind == vlm::ModalRequest::FileDialog)
            return Answer(r);
        // OK/Cancel and Yes/No/Cancel questions take the queued answers,
        // Cancel when none is left.
        const UINT buttons = r.type & MB_TYPEMASK;
        if (r.kind == vlm::ModalRequest::MessageBox && (buttons == MB_OKCANCEL || buttons == MB_YESNOCANCEL)) {
            messages.push_back(r.text);
            return TakeAnswer(IDCANCEL);
        }
        return Hook(r);
    }

    // The commands (letters and parameters) the relay received since the last call.
    std::vector<std::string> TakeCommands()
    {
        std::vector<std::string> out;
        for (const std::string& f : relay.Frames())
            out.push_back(f.substr(5, f.size() - 8));
        relay.ClearFrames();
        return out;
    }
    static std::vector<std::string> Heads(const std::vector<std::string>& commands, std::size_t n)
    {
        std::vector<std::string> out;
        for (const std::string& c : commands)
            out.push_back(c.substr(0, std::min(n, c.size())));
        return out;
    }

    // A picture of the dialog beside the test programs; it must show more
    // than its background.
    static void Shot(CWnd* wnd, const char* name)
    {
        ASSERT_TRUE(wnd && wnd->GetWidget());
        const QImage image = wnd->GetWidget()->grab().toImage();
        image.save(QString::fromStdString(testenv::OutputDir() + "/ladder-link-" + name + ".png"));
        ASSERT_GT(image.width(), 100);
        const QRgb background = image.pixel(2, 2);
        int other = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                other += image.pixel(x, y) != background;
        EXPECT_GT(other, 200) << name << ": the controls and their texts are drawn";
    }
};

// A ladder relay of the given model with every operand off: the state the
// panel and monitor tests start from.
inline void LadderRelayAllOff(fakerelay::RelayState& s, int modelCode)
{
    s.diagramMode = false;
    s.modelCode = modelCode;
    for (char g : std::string("IXY"))
        s.operands[g] = std::string(12, '0');
    s.operands['Q'] = std::string(8, '0');
    s.operands['L'] = std::string(8, '0');
    s.operands['M'] = std::string(63, '0');
    s.operands['N'] = std::string(63, '0');
    for (char g : std::string("HTCGR"))
        s.operands[g] = std::string(31, '0');
    s.operands['S'] = "0";
    s.operands['P'] = "00";
    s.operands['Z'] = std::string(4, '0');
}

} // namespace ladlinkapp
