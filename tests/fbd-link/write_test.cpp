// Writing a diagram into the fake relay (firmware above 2.5) over a
// pseudo-terminal: the Write command's questions and refusals, the program
// image the relay receives (compared with a golden transcript written by hand
// from the record tables), the progress captions, the completion notice and
// what a failure in the middle of the write tells the user.
#include "tests/fbd-link/write_fixture.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/operandcode.h"
#include "link/linkdlgres.h"
#include "platform/gui/wnd.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <cctype>
#include <cstring>
#include <fstream>
#include <map>

namespace onlinetest {
namespace {

// The caption of the progress window each time it is painted; the window
// is pictured once the bar has moved in the phase `shotAt`.
class CaptionRecorder : public QObject {
public:
    CaptionRecorder(CWnd* caption, CProgressCtrl* bar, QWidget* window, const char* shotAt)
        : m_caption(caption), m_bar(bar), m_window(window), m_shotAt(shotAt)
    {
    }
    std::vector<CString> captions;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (m_grabbing)
            return false;
        if (o == m_window && e->type() == QEvent::UpdateRequest && !m_shot && !captions.empty() &&
            captions.back() == m_shotAt && m_bar->GetPos() >= 5) {
            // Pictured outside any painting, as it is about to be shown again.
            m_grabbing = m_shot = true;
            m_window->grab().save(QString::fromStdString(testenv::OutputDir() + "/fbd-link-write-progress.png"));
            m_grabbing = false;
        }
        if (o == m_window || e->type() != QEvent::Paint)
            return false;
        CString t;
        m_caption->GetWindowText(t);
        if (captions.empty() || captions.back() != t)
            captions.push_back(t);
        return false;
    }

private:
    CWnd* m_caption;
    CProgressCtrl* m_bar;
    QWidget* m_window;
    CString m_shotAt;
    bool m_grabbing = false;
    bool m_shot = false;
};

TEST_F(WriteTest, TheRelayReceivesTheGoldenProgramImageAndTheUserSeesItsProgress)
{
    BuildFixture();
    view->MoveWindow(0, 0, 800, 600);
    CWnd* caption = view->TransferProgressWindow()->GetDlgItem(IDC_PROGRESS_TEXT);
    ASSERT_NE(caption, nullptr);
    CaptionRecorder recorder(caption, &view->TransferProgressWindow()->m_Progress, view->TransferProgressWindow()->GetWidget(),
                             "Write Blocks");
    caption->GetWidget()->installEventFilter(&recorder);
    view->TransferProgressWindow()->GetWidget()->installEventFilter(&recorder);

    Command(ID_LINK_WRITE);
    // The relay is stopped, in diagram mode and without a password: the
    // only question is the loss of its old program.
    std::vector<std::string> prelude;
    for (const std::string& c : TakeCommands())
        prelude.push_back(c.substr(0, c.compare(0, 2, "SW") == 0 || c.compare(0, 2, "SR") == 0 ? 3 : 2));
    EXPECT_EQ(prelude, (std::vector<std::string>{"SRV", "MR", "SR", "CL", "SW1", "SWU", "SWM", "SWN", "XW"}));
    EXPECT_EQ(messages, (std::vector<CString>{"The old data in Module will be lost.\ncontinue?"}));
    EXPECT_EQ(view->Link().Writing(), 1);
    EXPECT_EQ(vlm::TimerInterval(view, 12), 400);
    EXPECT_EQ(vlm::TimerInterval(view, 6), 400);
    EXPECT_FLOAT_EQ(view->Link().Firmware(), 3.21f);
    messages.clear();

    // The completion notice, pictured as it shows.
    vlm::SetModalHook([this](vlm::ModalRequest& r) {
        if (r.kind == vlm::ModalRequest::MessageBox && Contains(r.text, "written")) {
            messages.push_back(r.text);
            QTimer::singleShot(50, [] {
                if (QWidget* box = QApplication::activeModalWidget()) {
                    box->grab().save(QString::fromStdString(testenv::OutputDir() + "/fbd-link-write-done.png"));
                    box->close();
                }
            });
            return -1;
        }
        return Hook(r);
    });
    ASSERT_TRUE(vlm::FireTimer(view, 12));
    EXPECT_EQ(view->Link().Writing(), 0);
    EXPECT_EQ(vlm::TimerInterval(view, 12), -1) << "timer 12 is one-shot";

    const std::vector<std::string> expected = Golden("write_fw321.golden");
    ASSERT_EQ(expected.size(), 137u);
    const std::vector<std::string> sent = relay.Frames();
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const std::string& f = sent[i];
        ASSERT_GE(f.size(), 8u);
        EXPECT_EQ(f.substr(5, f.size() - 8), expected[i]) << "frame " << i;
        EXPECT_EQ(f.substr(0, 5), std::string("\x02?01K", 5)) << "frame " << i;
        EXPECT_EQ(f.substr(f.size() - 3, 2), fakerelay::Checksum(f.substr(0, f.size() - 3))) << "frame " << i;
    }

    // The relay keeps the whole program.
    const fakerelay::RelayState st = relay.State();
    EXPECT_TRUE(st.programEnded);
    EXPECT_EQ(st.program.size(), 49u + 5u + 2u + 9u + 60u);
    EXPECT_EQ(st.program.count("DW B027"), 1u);
    EXPECT_EQ(st.program.count("OW P02"), 1u);
    EXPECT_EQ(st.analogGain[0], 100);
    EXPECT_EQ(st.analogOffset[0], -5);

    EXPECT_EQ(messages, (std::vector<CString>{"The program has been written into the relay."}));
    EXPECT_EQ(recorder.captions,
              (std::vector<CString>{"Write Blocks", "Write Q Coils", "Write M Coils", "Write N Coils", "Write Y Coils",
                                    "Write L Coils", "Write H Coils", "Write P Coils", "Write S Coils",
                                    "Write Editabel Character Points"}));
    EXPECT_FALSE(view->TransferProgressWindow()->IsWindowVisible()) << "the progress window goes when the write is done";
    caption->GetWidget()->removeEventFilter(&recorder);
    view->TransferProgressWindow()->GetWidget()->removeEventFilter(&recorder);
}

// The command letters of what the relay received since the last call.
std::vector<std::string> Letters(const std::vector<std::string>& commands)
{
    std::vector<std::string> v;
    for (const std::string& c : commands) {
        std::size_t n = 0;
        while (n < c.size() && n < 3 && std::isupper(static_cast<unsigned char>(c[n])))
            ++n;
        v.push_back(c.substr(0, n));
    }
    return v;
}

const std::vector<std::string> kSettings = {"SW", "SWU", "SWM", "SWN"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> v;
    for (const auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// Every refusal and question of the Write command for its condition: what the
// user is told or asked, what the relay receives, and whether the write goes on.
TEST_F(WriteTest, EachConditionGetsItsRefusalOrQuestion)
{
    struct Case {
        const char* what;
        std::function<void(WriteTest&)> setup;
        int answer; // to every question
        std::vector<CString> told;
        std::vector<std::string> sent;
        bool armed; // timer 12 armed for the writer
    };
    // The diagram under test: I01 -> B001 (the block of the case) -> Q01.
    auto withBlock = [](int type, int mode, const char* name = "B001", int pins = -1) {
        return [=](WriteTest& t) {
            t.Add(type, name, mode, pins);
            t.Wire("I01", name, 1);
            t.Wire(name, "Q01", 1);
        };
    };
    auto firmwareText = [](const char* text, float value, std::function<void(WriteTest&)> more) {
        return [=](WriteTest& t) {
            more(t);
            t.view->Link().SetFirmwareText(text);
            t.view->Link().SetFirmware(value);
        };
    };
    auto relayState = [](std::function<void(fakerelay::RelayState&)> change) {
        return [=](WriteTest& t) { t.relay.Update(change); };
    };
    const CString lost = "The old data in Module will be lost.\ncontinue?";
    // How the password prompt ends: a wrong password typed and OK, unless a
    // case cancels it.
    int promptAnswer = IDOK;
    auto passwordSet = [](fakerelay::RelayState& st) {
        st.passwordSet = true;
        st.password = 0x1234;
    };
    const std::vector<Case> cases = {
        {"monitoring", [](WriteTest& t) { t.view->Link().SetOnline(1); }, IDOK,
         {"The relay is being monitored.\nLeave Monitor first."}, {}, false},
        {"not wired through", [](WriteTest& t) { t.Add(BT_AND, "B002"); }, IDOK,
         {LoadText(62133)}, {}, false},
        {"clock mode 4 below 1.8", firmwareText("1.7", 1.7f, withBlock(BT_RTC, 3)), IDOK,
         {LoadText(62320)}, {}, false},
        {"Z below 1.7", firmwareText("1.6", 1.6f, [](WriteTest& t) {
             t.Add(BT_Z, "Z01");
             t.Wire("Z01", "Q01", 1);
             t.Add(BT_MARKER, "M01");
             t.Wire("I01", "M01", 1);
         }),
         IDOK, {LoadText(62321)}, {}, false},
        {"timer mode 8 below 2.0", firmwareText("1.9", 1.9f, withBlock(BT_TIMER, 7, "B001", 4)), IDOK,
         {"B001: the relay's firmware (below 2.0) has no timer mode 8."}, {}, false},
        {"block B100 below 2.6", firmwareText("2.5", 2.5f, withBlock(BT_AND, -1, "B100")), IDOK,
         {"B100: the relay's firmware (below 2.6) takes blocks up to B099 only."}, {}, false},
        {"PPM below 2.6", firmwareText("2.5", 2.5f, [](WriteTest& t) {
             t.Add(BT_PWM, "P01", 2, 1);
             t.Wire("I01", "P01", 1);
         }), IDOK, {LoadText(62371)}, {}, false},
        {"ramp mode 2 below 3.21", [&](WriteTest& t) {
             withBlock(BT_AR, 2, "B001", 11)(t);
             t.relay.Update([](fakerelay::RelayState& st) { st.fwThird = 0; });
         }, IDOK, {"B001: the relay's firmware (below 3.21) has no AR00 mode 2.\nChange the mode or update the firmware."},
         {"SRV"}, false},
        {"model that cannot hold the diagram", [](WriteTest& t) {
             int code = -1;
             for (int c = 0; c < 256 && code < 0; ++c)
                 if (t.view->CheckModuleModel(UINT(c), 1) == 1)
                     code = c;
             ASSERT_GE(code, 0);
             t.relay.Update([code](fakerelay::RelayState& st) { st.modelCode = code; });
         }, IDOK, {"Error!\nModule type do not match!!!"}, {"SRV", "MR"}, false},
        {"running, not stopped", relayState([](fakerelay::RelayState& st) { st.running = true; }), IDCANCEL,
         {LoadText(62431)}, {"SRV", "MR"}, false},
        {"running, stopped for the write", relayState([](fakerelay::RelayState& st) { st.running = true; }), IDOK,
         {LoadText(62431)}, Join({{"SRV", "MR", "ST", "SR", "CL"}, kSettings, {"XW"}}), true},
        {"ladder mode, kept", relayState([](fakerelay::RelayState& st) { st.diagramMode = false; }), IDCANCEL,
         {LoadText(62156)}, {"SRV", "MR", "SR"}, false},
        {"ladder mode, switched", relayState([](fakerelay::RelayState& st) { st.diagramMode = false; }), IDOK,
         {LoadText(62156), lost}, Join({{"SRV", "MR", "SR"}, kSettings, {"CL"}, kSettings, {"XW"}}), true},
        {"password refused", relayState(passwordSet), IDOK, {"Password error!!!"}, {"SRV", "MR", "SR", "PA", "PA"}, false},
        // Cancel at the prompt before the clear is the user's choice: no message.
        {"password prompt cancelled", [&](WriteTest& t) {
             t.relay.Update(passwordSet);
             promptAnswer = IDCANCEL;
         }, IDOK, {}, {"SRV", "MR", "SR", "PA"}, false},
        // Before the switch out of ladder editing, Cancel is a password error.
        {"ladder mode, password prompt cancelled", [&](WriteTest& t) {
             t.relay.Update(passwordSet);
             t.relay.Update([](fakerelay::RelayState& st) { st.diagramMode = false; });
             promptAnswer = IDCANCEL;
         }, IDOK, {LoadText(62156), "Password error!!!"}, {"SRV", "MR", "SR", "PA"}, false},
        {"password known", [](WriteTest& t) {
             t.relay.Update([](fakerelay::RelayState& st) {
                 st.passwordSet = true;
                 st.password = 0x1234;
             });
             t.view->Link().SetProgramPassword(0x1234);
         }, IDOK, {lost}, Join({{"SRV", "MR", "SR", "PA", "CL"}, kSettings, {"XW"}}), true},
        {"old program kept", [](WriteTest&) {}, IDCANCEL, {lost}, {"SRV", "MR", "SR"}, false},
        {"firmware 2.5", [](WriteTest& t) {
             t.relay.Update([](fakerelay::RelayState& st) { st.fwMajor = 2, st.fwMinor = 5; });
             t.view->Link().SetFirmwareText("2.5");
             t.view->Link().SetFirmware(2.5f);
         }, IDOK, {lost}, {"MR", "SR", "CL", "SW", "XW"}, true},
    };
    // The older firmware's refusals, block by block: the block feeds Q01
    // (fed by I01 where it has an input), its parameters set by `change`.
    auto older = [&](const char* what, const char* text, float value, int type, const char* name, int mode,
                     int pins, std::function<void(CItemBase*)> change, UINT id, bool named) {
        Case c;
        c.what = what;
        c.setup = [=](WriteTest& t) {
            CItemBase* b = t.Add(type, name, mode, pins);
            if (change)
                change(b);
            CString one = "1";
            if (t.view->Diagram().m_PinList.FindPin(name, one, 0) >= 0)
                t.Wire("I01", name, 1);
            else {
                t.Add(BT_MARKER, "M01");
                t.Wire("I01", "M01", 1);
            }
            if (t.view->Diagram().m_PinList.FindPin(name, "0", 1) >= 0)
                t.Wire(name, "Q01", 1);
            t.view->Link().SetFirmwareText(text);
            t.view->Link().SetFirmware(value);
        };
        c.answer = IDOK;
        CString message = LoadText(id);
        if (named)
            message.Format(LoadText(id).GetString(), name);
        c.told = {message};
        c.armed = false;
        return c;
    };
    auto number = [](int n) {
        return [n](CItemBase* b) {
            if (auto* t = dynamic_cast<CTimer*>(b)) t->m_nNumber1 = n;
            if (auto* c = dynamic_cast<CCounter*>(b)) c->m_nNumber = n;
            if (auto* r = dynamic_cast<CRTC*>(b)) r->m_nNumber = n;
            if (auto* g = dynamic_cast<CAnalogCompare*>(b)) g->m_nNumber = n;
        };
    };
    std::vector<Case> all = cases;
    for (const Case& c : {
             older("V below 1.7", "1.6", 1.6f, BT_V, "V01", -1, -1, nullptr, 62322, false),
             older("clock mode 5 below 2.0", "1.9", 1.9f, BT_RTC, "B001", 4, -1, nullptr, 62360, true),
             older("comparator mode 6 below 2.0", "1.9", 1.9f, BT_COMPARE, "B001", 5, 5, nullptr, 62361, true),
             older("AT below 2.6", "2.5", 2.5f, BT_AT, "AT01", -1, -1, nullptr, 62363, true),
             older("DR below 2.6", "2.5", 2.5f, BT_DR, "B001", -1, -1, nullptr, 62363, true),
             older("timer 16 below 2.6", "2.5", 2.5f, BT_TIMER, "B001", 0, 4, number(16), 62364, true),
             older("mode-6 timer 15 below 2.6", "2.5", 2.5f, BT_TIMER, "B001", 6, 6, number(15), 62364, true),
             older("counter mode 9 below 2.6", "2.5", 2.5f, BT_COUNTER, "B001", 8, 6, number(16), 62365, true),
             older("counter 16 below 2.6", "2.5", 2.5f, BT_COUNTER, "B001", 0, 6, number(16), 62366, true),
             older("clock 16 below 2.6", "2.5", 2.5f, BT_RTC, "B001", 0, -1, number(16), 62367, true),
             older("comparator 16 below 2.6", "2.5", 2.5f, BT_COMPARE, "B001", 6, 4, number(16), 62368, true),
             older("comparator mode 7 below 2.6", "2.5", 2.5f, BT_COMPARE, "B001", 6, 4, nullptr, 62413, true),
             older("text display H10 below 2.6", "2.5", 2.5f, BT_HMI, "H10", -1, -1, nullptr, 62369, false),
             older("PWM P02 below 2.6", "2.5", 2.5f, BT_PWM, "P02", 2, 1, nullptr, 62370, false),
             older("PWM steps below 2.6", "2.5", 2.5f, BT_PWM, "P01", 1, 4,
                   [](CItemBase* b) { static_cast<CPWM*>(b)->m_nPeriod[7] = 5; }, 62414, false),
             older("marker M10 below 2.6", "2.5", 2.5f, BT_MARKER, "M10", -1, -1, nullptr, 62372, false),
             older("N marker N10 below 2.6", "2.5", 2.5f, BT_N, "N10", -1, -1, nullptr, 62373, false),
             older("shift into M below 2.6", "2.5", 2.5f, BT_SHIFT, "S01", -1, -1,
                   [](CItemBase* b) { static_cast<CShift*>(b)->m_nTarget = 2; }, 62415, false),
         })
        all.push_back(c);
    // Passes the older firmware's checks: a mode-5 timer numbered 15, B099.
    Case passes = older("mode-5 timer 15 and B099 at 2.5", "2.5", 2.5f, BT_TIMER, "B099", 5, 5, number(15), 0, false);
    passes.told = {lost};
    passes.sent = {"MR", "SR", "CL", "SW", "XW"};
    passes.armed = true;
    passes.setup = [inner = passes.setup](WriteTest& t) {
        inner(t);
        t.relay.Update([](fakerelay::RelayState& st) { st.fwMajor = 2, st.fwMinor = 5; });
    };
    all.push_back(passes);

    handlers[IDD_PASSWORD_PROMPT] = [&promptAnswer](CDialog* dlg) {
        vlm::TypeDlgItemText(dlg, IDC_PW_PROMPT, "1111");
        return promptAnswer;
    };
    for (const Case& c : all) {
        SCOPED_TRACE(c.what);
        promptAnswer = IDOK;
        // A fresh diagram, relay and link for each case.
        view->Diagram().m_BlockList.DeleteAll();
        view->Diagram().m_PinList.RemoveAll();
        view->Diagram().m_WireList.RemoveAll();
        view->Link().SetFirmwareText("3.2");
        view->Link().SetFirmware(3.21f);
        view->Link().SetProgramPassword(0);
        view->Link().SetOnline(0);
        relay.Update([](fakerelay::RelayState& st) {
            st = fakerelay::RelayState();
            st.fwMajor = 3, st.fwMinor = 2, st.fwThird = 1;
        });
        Add(BT_INPUT, "I01");
        Add(BT_OUTPUT, "Q01");
        c.setup(*this);
        if (Pin("Q01", 1, 0).m_strSource.IsEmpty())
            Wire("I01", "Q01", 1);
        confirmAnswer = c.answer;
        messages.clear();
        relay.ClearFrames();
        if (view->Online())
            view->OnWrite(); // the menu item is off while monitoring; the front panel's menu calls it
        else
            Command(ID_LINK_WRITE);
        EXPECT_EQ(messages, c.told);
        EXPECT_EQ(Letters(TakeCommands()), c.sent);
        EXPECT_EQ(vlm::TimerInterval(view, 12) == 400, c.armed);
        EXPECT_EQ(view->Link().Writing(), c.armed ? 1 : 0);
        if (c.armed) {
            EXPECT_TRUE(relay.State().blocks.empty() && !relay.State().programEnded) << "cleared";
            view->KillTimer(12);
            view->Link().SetWriting(0);
        }
        view->Link().SetOnline(0);
        EXPECT_TRUE(view->Link().LinkOpen());
    }
}

// A relay the write stopped runs again when the user says so.
TEST_F(WriteTest, ARelayStoppedForTheWriteRunsAgainAfterIt)
{
    Add(BT_INPUT, "I01");
    Add(BT_OUTPUT, "Q01");
    Wire("I01", "Q01", 1);
    relay.Update([](fakerelay::RelayState& st) { st.running = true; });
    Write();
    EXPECT_EQ(messages, (std::vector<CString>{LoadText(62431), "The program has been written into the relay.",
                                              "Do you want the relay to run again?"}));
    EXPECT_TRUE(relay.State().running);
    EXPECT_TRUE(relay.State().programEnded);
    EXPECT_TRUE(view->Online()) << "running again means monitoring it";
    EXPECT_EQ(view->Link().StoppedForWrite(), 0) << "entering monitoring clears the mark";
}

TEST_F(WriteTest, CtrlWWritesAsTheMenusWriteDoes)
{
    Add(BT_INPUT, "I01");
    Add(BT_OUTPUT, "Q01");
    Wire("I01", "Q01", 1);
    QTest::keyClick(view->GetClientWidget(), Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(view->Link().Writing());
    vlm::FireTimer(view, 12);
    EXPECT_EQ(relay.State().program.count("OW Q01"), 1u);
    EXPECT_TRUE(relay.State().programEnded);
}

// A write that stops after the relay's program was cleared: one message per
// failure. A refused exchange is told by the exchange itself; a stop without
// an exchange says that the relay's program is incomplete.
TEST_F(WriteTest, AWriteThatStopsAfterTheClearSaysTheProgramIsIncomplete)
{
    const CString incomplete =
        "The write stopped before the program was complete.\nThe program in the relay is incomplete: write it again.";
    Add(BT_INPUT, "I01");
    Add(BT_AND, "B001");
    Add(BT_AND, "B002");
    Add(BT_OUTPUT, "Q01");
    Wire("I01", "B001", 1);
    Wire("B001", "B002", 1);
    Wire("B002", "Q01", 1);

    // The relay refuses the second block record.
    Command(ID_LINK_WRITE);
    messages.clear();
    relay.SetResponder("DWB002", [](const std::string& f) {
        return fakerelay::Finish(std::string("\x02%") + f.substr(2, 3) + "40");
    });
    vlm::FireTimer(view, 12);
    // One message for the one failure: the relay's refusal, told by the
    // exchange itself.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0], incomplete);
    EXPECT_EQ(relay.FrameCount("EW"), 0);
    EXPECT_EQ(relay.FrameCount("PA"), 0);
    EXPECT_EQ(view->Link().Writing(), 0) << "Write can be chosen again";
    EXPECT_FALSE(view->TransferProgressWindow()->IsWindowVisible());
    relay.SetResponder("DWB002", nullptr);

    // A block without a name ends the write before anything is sent for it.
    view->Link().SetLinkOpen(1);
    Command(ID_LINK_WRITE);
    messages.clear();
    relay.ClearFrames();
    view->Diagram().GetBlock("B002")->m_strName.Empty();
    vlm::FireTimer(view, 12);
    EXPECT_EQ(messages, (std::vector<CString>{incomplete}));
    EXPECT_EQ(Letters(TakeCommands()), (std::vector<std::string>{"DWB"}));

    // The relay refuses the settings after the clear.
    view->Diagram().GetBlock("")->m_strName = "B002";
    messages.clear();
    relay.SetResponder("SWM", [](const std::string& f) {
        return fakerelay::Finish(std::string("\x02%") + f.substr(2, 3) + "10");
    });
    Command(ID_LINK_WRITE);
    relay.SetResponder("SWM", nullptr);
    EXPECT_EQ(relay.FrameCount("CL"), 1);
    // The question before the clear, then the refusal: no second message
    // for the one failure.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages.back(), incomplete);
    EXPECT_NE(messages.front(), incomplete);
    EXPECT_EQ(view->Link().Writing(), 0);
    EXPECT_EQ(vlm::TimerInterval(view, 12), -1);
}

// Until the first tick of timer 12 nothing is sent and the user goes on
// editing; the writer sends the diagram as it is at that tick.
TEST_F(WriteTest, TheUserGoesOnEditingUntilTheWriteStarts)
{
    Add(BT_INPUT, "I01");
    Add(BT_OUTPUT, "Q01");
    Wire("I01", "Q01", 1);
    Command(ID_LINK_WRITE);
    relay.ClearFrames();
    vlm::PumpMessages(50);
    EXPECT_EQ(relay.FrameCount(), 0);

    Add(BT_MARKER, "M01");
    Wire("I01", "M01", 1);
    view->Invalidate(FALSE);
    vlm::PumpMessages(50);
    EXPECT_EQ(relay.FrameCount(), 0) << "nothing is sent while the user edits";

    struct StateUi : CCmdUI {
        BOOL enabled = TRUE;
        void Enable(BOOL on) override { enabled = on; }
    } state;
    state.m_nID = ID_LINK_WRITE;
    view->OnUpdateModuleCommand(&state);
    EXPECT_FALSE(state.enabled) << "a second Write waits for the first";

    vlm::FireTimer(view, 12);
    EXPECT_EQ(relay.State().program.count("OW M01"), 1u);
    EXPECT_EQ(relay.State().program.at("OW M01").substr(7, 7), "M01I01 ");
}

// A text display for a relay below firmware 3.09 goes without its value
// fields; the blanking ends with the screen, before the checksum.
TEST_F(WriteTest, TextDisplayValueFieldsAreBlankedBelowFirmware309)
{
    auto* h = Add<CHMI>(BT_HMI, "H01");
    std::string screen(64, 'x');
    screen[0] = char(0xF0), screen[1] = 'O';          // a value row: 16 bytes
    screen[16] = char(0xF2), screen[17] = 'W';        // an inline field: 7 bytes
    screen[32] = char(0xF2), screen[33] = 'O';        // 6 bytes
    screen[40] = char(0xF1), screen[41] = 'A';        // no field: kept
    screen[61] = char(0xF1), screen[62] = 'W';        // a row cut short by the screen's end
    std::memcpy(h->m_achText, screen.data(), 64);
    BYTE f[256];

    view->Link().SetFirmware(3.08f);
    ASSERT_EQ(view->Transfer().BuildCoilRecord(h, f), 88);
    std::string sent(reinterpret_cast<char*>(f) + 15, 64);
    std::string expected = screen;
    expected.replace(0, 16, 16, ' ');
    expected.replace(16, 7, 7, ' ');
    expected.replace(32, 6, 6, ' ');
    expected.replace(61, 3, 3, ' ');
    EXPECT_EQ(sent, expected);
    EXPECT_TRUE(CModuleProtocol::IsFrameIntact(f, 82)) << "checksum and ETX stay where they belong";

    view->Link().SetFirmware(3.09f);
    view->Transfer().BuildCoilRecord(h, f);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(f) + 15, 64), screen);
}

// What a record names as the source of a pin: the block behind a split point
// by the point's label, an analog input as "A" and its number, and a timer's
// second output as "b" and the timer's digits.
TEST_F(WriteTest, SourcesAreNamedAsTheRelayKnowsThem)
{
    Add(BT_AINPUT, "Ai02");
    Add<CTimer>(BT_TIMER, "B007", 6, 6);
    Add(BT_AND, "B009");
    // A split point: its two halves, both with the label that names the feed.
    auto splitPoint = [this](const char* first, const char* second, const char* label) {
        for (int half : {0, 1}) {
            auto* p = new CSplitBlock;
            p->m_nType = BT_SPLIT, p->m_nPinCount = 1, p->m_nHalf = half;
            p->m_strName = half ? second : first, p->m_strLabel = label;
            view->Diagram().AddBlockWithPins(p);
        }
    };
    splitPoint("101", "102", "B007");
    // Split points: the first half's input and the second half's output,
    // whatever their number texts.
    auto splitPin = [this](const char* owner, int dir) {
        for (int i = 0; i < view->Diagram().m_PinList.GetCount(); ++i)
            if (view->Diagram().m_PinList.GetAt(i).m_strOwner == owner &&
                view->Diagram().m_PinList.GetAt(i).m_nDir == dir)
                return view->Diagram().m_PinList.GetAt(i);
        ADD_FAILURE() << owner;
        return CPin();
    };
    view->Diagram().ConnectPins(Pin("B007", 0, 1), splitPin("101", 0), 1);
    view->Diagram().ConnectPins(splitPin("102", 1), Pin("B009", 1, 0), 1);
    Wire("Ai02", "B009", 2);
    BYTE f[256];
    ASSERT_EQ(view->Transfer().BuildBlockRecord(view->Diagram().GetBlock("B009"), f), 73);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(f) + 13, 8), "B007A02 ");

    auto* g = Add<CAnalogCompare>(BT_COMPARE, "B010", 0, 5);
    g->m_nNumber = 1;
    Wire("B007", "B010", 4, 2);
    ASSERT_EQ(view->Transfer().BuildBlockRecord(g, f), 81);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(f) + 32, 5), "1b007");

    // The same output through a split point, which the cutter labels with the
    // output's pin number plus one ("B007/3").
    auto* g2 = Add<CAnalogCompare>(BT_COMPARE, "B011", 0, 5);
    g2->m_nNumber = 2;
    splitPoint("103", "104", "B007/3");
    view->Diagram().ConnectPins(Pin("B007", 2, 1), splitPin("103", 0), 1);
    view->Diagram().ConnectPins(splitPin("104", 1), Pin("B011", 4, 0), 1);
    ASSERT_EQ(view->Transfer().BuildBlockRecord(g2, f), 81);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(f) + 32, 5), "1b007") << "through a split point";
}

// What the relay receives for value inputs fed by function blocks of any kind
// and for the 1 kHz compare counter's limits, record by record: a value input
// names the block that feeds it by the block's name, the upper limit (input
// 4) comes before the lower one (input 5).
TEST_F(WriteTest, ValueSourcesAndCompareLimitsAreWrittenWhereTheRelayReadsThem)
{
    Add(BT_INPUT, "I01");
    Add(BT_HSINPUT, "HS-I01");
    auto* counter = Add<CCounter>(BT_COUNTER, "B001", 0, 6);
    counter->m_nNumber = 1, counter->m_nPreset = 5;
    Wire("I01", "B001", 1);
    auto* compare = Add<CAnalogCompare>(BT_COMPARE, "B002", 0, 5);
    compare->m_nNumber = 1;
    Wire("B001", "B002", 2); // the counter feeds Ax
    auto* fast = Add<CCounter>(BT_COUNTER, "B003", 7, 7);
    fast->m_nNumber = 2, fast->m_fFixedTime = 0.5f, fast->m_nUpper = 200, fast->m_nLower = 100;
    Wire("HS-I01", "B003", 1);
    auto* reg = Add<CDR>(BT_DR, "B004");
    reg->m_nNumber = 5, reg->m_nPreset = 0;
    Wire("I01", "B004", 1);
    Add<CAS>(BT_AS, "B005")->m_nNumber = 1;
    Wire("B004", "B005", 2); // the register feeds the first value
    const char* coils[] = {"Q01", "Q02", "Q03"};
    const char* drivers[] = {"B002", "B003", "B005"};
    for (int i = 0; i < 3; ++i) {
        Add(BT_OUTPUT, coils[i]);
        Wire(drivers[i], coils[i], 1);
    }
    ASSERT_TRUE(view->Diagram().IsProgramComplete());

    Write();
    // Request bodies from the command letters to the last data byte.
    const std::map<std::string, std::string> expected = {
        {"B001", "DWB0011C01I01 01        0000005"},
        {"B002", "DWB0021G01    0101B0010000000000"},
        {"B003", "DWB0031C02    08I01 0005000002000000100"},
        {"B004", "DWB0042R05I01 0000000"},
        {"B005", "DWB0052S01    1B0040000000000000000"},
    };
    std::map<std::string, std::string> sent;
    for (const std::string& f : relay.Frames())
        if (f.size() > 14 && f.compare(5, 3, "DWB") == 0)
            sent[f.substr(7, 4)] = f.substr(5, f.size() - 8);
    EXPECT_EQ(sent, expected);
}

// Timer 6 keeps the relay's clock, firmware and model in view while the link
// is open, and stays quiet while a program transfer holds the link; a relay
// that stops answering closes the link.
TEST_F(WriteTest, TimerSixRefreshesTheRelaysStatusButNotDuringATransfer)
{
    EndWaitsOnSilence(relay);
    ASSERT_EQ(vlm::TimerInterval(view, 6), 400);
    relay.Update([](fakerelay::RelayState& st) { st.fwThird = 5; st.hour = 7; });
    vlm::FireTimer(view, 6);
    EXPECT_EQ(Letters(TakeCommands()), (std::vector<std::string>{"BRR", "MR", "SRV"}));
    EXPECT_FLOAT_EQ(view->Link().Firmware(), 3.25f);
    EXPECT_EQ(view->Link().FirmwareText(), "3.2");
    EXPECT_EQ(ModuleClock.hour, 7);

    view->Link().SetWriting(1);
    vlm::FireTimer(view, 6);
    view->Link().SetWriting(0);
    view->Link().SetReading(1);
    vlm::FireTimer(view, 6);
    EXPECT_EQ(relay.FrameCount(), 0);

    // Timer 11 is one-shot and ends the read.
    view->LinkSetTimer(11, 200);
    vlm::FireTimer(view, 11);
    EXPECT_EQ(view->Link().Reading(), 0);
    EXPECT_EQ(vlm::TimerInterval(view, 11), -1);

    relay.QueueFault(fakerelay::Fault{fakerelay::Fault::NoReply}, -1);
    vlm::FireTimer(view, 6);
    relay.ClearFaults();
    EXPECT_EQ(view->Link().LinkOpen(), 0) << "a silent relay closes the link";
}

} // namespace
} // namespace onlinetest
