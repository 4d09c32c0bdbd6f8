// The relay password prompt in front of Read, Compare and Write of VLMLAD:
// a password the relay refuses is told with "wrong password" (61592), a
// Cancel ends the command without a word, and either way the command goes
// no further than the password frame.
#include "tests/ladder-link/ladapp_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "tests/ladder-link/ladlink_fixture.h"

#include "ladder/view/checklistdlg.h"
#include "tests/relay/fakeladderprogram.h"
#include "link/linkdlgres.h"
#include "tests/ladder-link/monitoredrelay.h"
#include "ladder/view/viewtoolres.h"

#include <algorithm>

namespace {

using namespace ladlinkapp;

constexpr UINT kProgramLost = 61593;

class PasswordPromptTest : public LadderAppLinkTest {
protected:
    void SetUp() override
    {
        LadderAppLinkTest::SetUp();
        if (HasFatalFailure())
            return;
        fakerelay::InstallLadderProgram(relay);
        const int code = view->DocumentModelCode();
        relay.Update([code](fakerelay::RelayState& s) {
            ladmon::StoppedLadderRelay(s, code);
            s.passwordSet = true;
            s.password = 0xBEEF;
        });
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            std::memcpy(prog.LadderTextGrid, "I01 --- ---  Q01", 16);
            prog.ResetCellLiveStates();
        });
        doc->SetModifiedFlag(FALSE);
    }
};

TEST_F(PasswordPromptTest, ARefusedPasswordIsToldAndCancelIsNot)
{
    struct Step {
        const char* name;
        std::function<void(CRQ7LADDERView*)> run;
        // True when the command went past its password step (Write's next
        // step is its question, answered Cancel here), from what it told and sent.
        std::function<bool(CRQ7LADDERView*, const std::vector<CString>&, const std::vector<std::string>&)> wentOn;
    };
    const std::vector<Step> commands = {
        {"Write", [](CRQ7LADDERView* v) { v->OnWrite(); },
         [](CRQ7LADDERView*, const std::vector<CString>& told, const std::vector<std::string>&) {
             return told == std::vector<CString>{Text(kProgramLost)};
         }},
        {"Compare", [](CRQ7LADDERView* v) { v->OnCompareWithRelay(); },
         [](CRQ7LADDERView*, const std::vector<CString>&, const std::vector<std::string>& sent) {
             auto pa = std::find(sent.begin(), sent.end(), "PABEEF");
             return pa != sent.end() && pa + 1 != sent.end();
         }},
        {"Read", [](CRQ7LADDERView* v) { v->OnRead(); },
         [](CRQ7LADDERView* v, const std::vector<CString>&, const std::vector<std::string>&) {
             return v->RelayState().ProgramReadRunning() != 0;
         }},
    };
    struct Answer {
        const char* name;
        const char* typed; // null: Cancel
        std::vector<CString> told;
    };
    const std::vector<Answer> answers = {
        {"Cancel", nullptr, {}},
        {"a wrong password", "1234", {Text(kWrongPassword)}},
    };
    for (const Step& c : commands) {
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(c.name) + ", " + a.name);
            relay.Update([](fakerelay::RelayState& s) { s.unlocked = false; });
            handlers[IDD_PASSWORD_PROMPT] = [&](CDialog* dlg) {
                if (!a.typed)
                    return int(IDCANCEL);
                vlm::TypeDlgItemText(dlg, IDC_PW_PROMPT, a.typed);
                return int(IDOK);
            };
            messages.clear();
            TakeCommands();
            c.run(view);
            EXPECT_EQ(messages, a.told);
            const std::vector<std::string> sent = TakeCommands();
            ASSERT_FALSE(sent.empty());
            EXPECT_EQ(sent.back(), a.typed ? "PA1234" : "PAFFFF") << "nothing after the password";
            EXPECT_FALSE(c.wentOn(view, messages, sent));
            EXPECT_EQ(view->Program().Password, 0);
        }
    }

    // The right password lets each of them on (Read last: it takes the relay's program).
    handlers[IDD_PASSWORD_PROMPT] = [](CDialog* dlg) {
        vlm::TypeDlgItemText(dlg, IDC_PW_PROMPT, "beef");
        return int(IDOK);
    };
    for (const Step& c : commands) {
        SCOPED_TRACE(c.name);
        relay.Update([](fakerelay::RelayState& s) { s.unlocked = false; });
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.Password = 0; });
        messages.clear();
        TakeCommands();
        c.run(view);
        EXPECT_TRUE(c.wentOn(view, messages, TakeCommands()));
        EXPECT_EQ(view->RelayState().RelayPassword(), 0xBEEF);
        if (view->RelayState().ProgramReadRunning())
            view->OnTimer(11);
    }
}

} // namespace
