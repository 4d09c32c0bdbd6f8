// The table of the ladder editor's number fields, found by walking the
// editor's windows rather than from a list: the dialogs of every menu
// command (the relay's too, on the fake relay), the element editors every
// tool and a blank coil or contact cell open, with all their pages, and
// while the simulation runs the tool windows of every command. Every field
// found gets the same sequences (numberfieldwalk.h), their expected results
// taken from the field's range; the test prints the fields found per window
// and every sequence that gave another result.
#include "tests/ladder-link/ladapp_fixture.h"
#include "tests/harness/numberfieldwalk.h"
#include "tests/ladder-link/monitoredrelay.h"

#include "ladder/view/ladtools.h"
#include "ladder/view/viewtoolres.h"
#include "shell/modelcode.h"

#include <iostream>
#include <set>

namespace ladlinkapp {
namespace {

class LadderNumberFieldWalkTest : public LadderAppLinkTest {
protected:
    std::vector<CString> shown;
    numberwalk::CNumberFieldWalk walk{shown};

    int WalkHook(vlm::ModalRequest& r) { return numberwalk::WalkModal(r, walk, shown, IDCANCEL); }

    // The link opened again on the fake relay, as Link Com Port's OK opens it.
    void Relink()
    {
        OpenLinkPort();
        view->SetLinkOpen(1);
        view->LinkState().SetLinkOpen(1);
    }

    int CoilCell(int row) const { return (row + 1) * view->Program().CharsPerRow - 4; }
    int ContactCell(int row, int column) const { return row * view->Program().CharsPerRow + 4 * column; }
};

// Commands that leave, replace or send the program, show the front panel
// (whose settings step digits with the panel's keys) or run the simulation
// (walked on their own): none of them opens settings to type.
bool LeavesTheLadder(UINT id)
{
    static const std::set<UINT> kLeft = {ID_APP_EXIT,           ID_FILE_NEW,       ID_FILE_OPEN,
                                         ID_LAD_WRITE,          ID_LAD_READ,       ID_LAD_READ_WITH_PROGRESS,
                                         ID_LAD_MONITOR,        ID_LAD_RUN,        ID_LAD_STOP,
                                         ID_LAD_LEAVE_ONLINE,   ID_LAD_SIMULATOR,  ID_LAD_SIMULATOR_PAUSE,
                                         ID_LAD_SIMULATOR_STOP, ID_LAD_PANEL_MODE, ID_LAD_HELP_FILE,
                                         ID_LAD_CONTEXT_HELP};
    return kLeft.count(id) || (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST);
}

} // namespace

TEST_F(LadderNumberFieldWalkTest, EveryNumberFieldOfTheLadderEditorTypesByItsRange)
{
    // The model with the most: analog inputs, PWM, the wide panel and the data link.
    constexpr int kRichestModel = MODEL_PWM | MODEL_WIDE | MODEL_DATA_LINK;
    doc->m_nModelCode = kRichestModel;
    ShowChangedProgram(*view, [](CLadderProgram& prog) {
        prog.SmallProgram = 0;
        std::fill(std::begin(prog.LadderTextGrid), std::end(prog.LadderTextGrid), BYTE(' '));
    });
    vlm::SetModalHook([this](vlm::ModalRequest& r) { return WalkHook(r); });

    // Every menu command's dialogs; a command that arms an element tool
    // opens its editor on a blank coil cell and a blank contact cell, as a
    // click with the tool does.
    const std::vector<numberwalk::MenuCommand> commands = numberwalk::MenuCommands(frame->GetMenu());
    ASSERT_FALSE(commands.empty());
    auto walkCommands = [&] {
        numberwalk::WalkMenuCommands(
            walk, commands, LeavesTheLadder,
            [&](UINT id) {
                const bool linked = view->LinkOpen();
                Command(id);
                // Link Com Port cancelled closes the link: the relay's
                // commands after it are walked linked again.
                if (linked && !view->LinkOpen())
                    Relink();
            },
            [&] {
                if (view->Editing().Tool() >= 1) {
                    view->EditCoilCell(CoilCell(0));
                    view->EditContactCell(ContactCell(0, 0));
                    view->Editing().Disarm();
                }
            });
    };
    walkCommands();
    // Compare asks for the password of a locked relay that is stopped.
    const int model = view->DocumentModelCode();
    relay.Update([model](fakerelay::RelayState& s) { ladmon::StoppedLadderRelay(s, model); });
    numberwalk::WalkPasswordWindows(walk, relay, [&] { Command(ID_LAD_PASSWORD); },
                                    [&] { view->OnCompareWithRelay(); });
    // The relay's windows, shown only linked, each walked as the user meets it.
    for (const char* reached : {"Set RTC", "Set Password", "Change Password", "Password", "System Settings"})
        EXPECT_TRUE(walk.Reached(reached)) << reached << " was not walked while linked";
    // Unlinked for the simulation (Link Com Port, the same dialog in both
    // editors, takes OK unlinked in the diagram editor's walk).
    g_LinkPort.Close();
    view->SetLinkOpen(0);
    view->LinkState().SetLinkOpen(0);

    // The editors a blank cell opens without a tool.
    view->EditCoilCell(CoilCell(0));
    view->EditContactCell(ContactCell(0, 0));

    // The simulation's tool windows, each command's.
    Command(ID_LAD_SIMULATOR);
    vlm::PumpMessages(20);
    numberwalk::WalkToolWindows(walk);
    walkCommands();
    Command(ID_LAD_SIMULATOR_STOP);

    std::ostringstream report;
    walk.Print(report);
    std::cout << report.str();
    EXPECT_GT(walk.FieldCount(), 0);
    walk.ExpectNoFailures();
}

} // namespace ladlinkapp
