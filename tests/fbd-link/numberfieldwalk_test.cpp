// The table of the diagram editor's number fields, found by walking the
// editor's windows rather than from a list: the placement and property
// dialogs of every block type, the dialogs of every menu command (the
// relay's too, a fake relay linked), and while the simulation runs the tool
// windows of every command and what a click on each block opens. Every
// field found gets the same sequences (numberfieldwalk.h), their expected
// results taken from the field's range; the test prints the fields found
// per window and every sequence that gave another result.
#include "tests/fbd-link/online_fixture.h"
#include "tests/harness/numberfieldwalk.h"
#include "tests/fbd-view/viewclick.h"

#include "fbd/model/blocktypes.h"
#include "fbd/model/itembase.h"
#include "shell/modelcatalog.h"

#include <iostream>
#include <set>

namespace onlinetest {
namespace {

class NumberFieldWalkTest : public OnlineTest {
protected:
    // The messages the program showed: the walk looks for the range in them.
    std::vector<CString> shown;
    numberwalk::CNumberFieldWalk walk{shown};
    // How a walked dialog is closed: OK places a block, Cancel leaves the rest as it was.
    int closeWith = IDCANCEL;
    int depth = 0;

    int WalkHook(vlm::ModalRequest& r)
    {
        // The dialog the test opened closes with closeWith, those it opens with Cancel.
        const int close = depth == 0 ? closeWith : IDCANCEL;
        ++depth;
        const int answer = numberwalk::WalkModal(r, walk, shown, close,
                                                 [](CWnd* d) { return dynamic_cast<CChoiceDlg*>(d) != nullptr; });
        --depth;
        return answer;
    }

    // The catalogue's model of `code`, as Select Model chooses it.
    void UseModel(int code)
    {
        int count = 0;
        const BYTE* codes = EditionModelList("KAV", &count);
        for (int i = 0; codes && i < count; ++i)
            if (codes[i] == code)
                view->SetDocumentModel(i, doc->StationNumber);
        doc->ModelCode = code;
    }

    // A click at a diagram point, as the user clicks in the view.
    void ClickAt(CPoint diagram)
    {
        viewclick::ClickAt(*view, diagram);
        vlm::PumpMessages(5);
    }
};

// Commands that leave, replace or send the program, or run the simulation
// (walked on their own): none of them opens settings to type.
bool LeavesTheDiagram(UINT id)
{
    static const std::set<UINT> kLeft = {ID_APP_EXIT,
                                         ID_FILE_CLOSE,
                                         ID_FILE_CLOSE_ALL,
                                         ID_FILE_NEW_DIAGRAM,
                                         ID_FILE_OPEN,
                                         ID_LINK_WRITE,
                                         ID_LINK_READ,
                                         ID_LINK_RUN,
                                         ID_LINK_STOP,
                                         ID_LINK_MONITOR,
                                         ID_LINK_QUIT,
                                         ID_SIMULATOR,
                                         ID_PAUSE_SIMULATION,
                                         ID_STOP_SIMULATION,
                                         ID_HELP_TOPICS,
                                         ID_LANGUAGE_ENGLISH,
                                         ID_LANGUAGE_SIMPLIFIED,
                                         ID_LANGUAGE_TRADITIONAL};
    return kLeft.count(id) || (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST);
}

} // namespace

TEST_F(NumberFieldWalkTest, EveryNumberFieldOfTheDiagramEditorTypesByItsRange)
{
    // The model with the most: analog inputs, PWM, the expansion rows and the data link.
    constexpr int kRichestModel = 0x34;
    UseModel(kRichestModel);
    relay.Update([](fakerelay::RelayState& s) { s.modelCode = kRichestModel; });
    vlm::SetModalHook([this](vlm::ModalRequest& r) { return WalkHook(r); });

    // Every block type: its placement dialog (answered OK, so the block is
    // placed), then its properties.
    constexpr int kLastCode = 255;
    constexpr int kColumn = 120, kRowHeight = 90, kPerRow = 8;
    int placed = 0;
    for (int type = 0; type <= kLastCode; ++type) {
        if (!IsBlockType(type))
            continue;
        const int before = view->Diagram().m_BlockList.GetCount();
        view->Tool().SetCode(type);
        view->Interaction().SetClickPoint(
            CPoint(60 + kColumn * (placed % kPerRow), 60 + kRowHeight * (placed / kPerRow)));
        closeWith = IDOK;
        view->PlaceBlock();
        closeWith = IDCANCEL;
        ++placed;
        if (view->Diagram().m_BlockList.GetCount() > before)
            view->EditBlockProperties(view->Diagram().m_BlockList.GetCount() - 1);
    }
    view->Tool().SetCode(0);

    // Every menu command's dialogs, unlinked (some take OK only then: Link
    // Com Port) and linked to the fake relay (the relay's dialogs).
    const std::vector<numberwalk::MenuCommand> commands = numberwalk::MenuCommands(frame->GetMenu());
    ASSERT_FALSE(commands.empty());
    auto link = [&] {
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return Hook(r); });
        LinkOverPty();
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return WalkHook(r); });
        return view->Link().LinkOpen() == 1;
    };
    auto walkCommands = [&] {
        numberwalk::WalkMenuCommands(walk, commands, LeavesTheDiagram, [&](UINT id) {
            const bool linked = view->Link().LinkOpen();
            Command(id);
            // Link Com Port cancelled closes the link: the relay's commands
            // after it are walked linked again.
            if (linked && !view->Link().LinkOpen()) {
                ASSERT_TRUE(link());
            }
        });
    };
    walkCommands();
    ASSERT_TRUE(link());
    walkCommands();
    // Read asks for the password of a locked relay (the diagram, saved, is
    // not asked about first).
    numberwalk::WalkPasswordWindows(walk, relay, [&] { Command(ID_LINK_PASSWORD); }, [&] {
        doc->SetModifiedFlag(FALSE);
        Command(ID_LINK_READ);
    });
    // The relay's windows, shown only linked, each walked as the user meets it.
    for (const char* reached : {"Set RTC", "Set Password", "Change Password", "Password"})
        EXPECT_TRUE(walk.Reached(reached)) << reached << " was not walked while linked";

    // The simulation: its tool windows, each command's, and what a click on
    // a block opens.
    g_LinkPort.Close();
    Command(ID_SIMULATOR);
    vlm::PumpMessages(20);
    numberwalk::WalkToolWindows(walk);
    walkCommands();
    for (const CItemBase* b : view->Diagram().m_BlockList.m_List)
        if (b) {
            ClickAt(CPoint(b->m_nX + 20, b->m_nY + 20));
            numberwalk::WalkToolWindows(walk);
        }
    Command(ID_STOP_SIMULATION);

    std::ostringstream report;
    walk.Print(report);
    std::cout << report.str();
    EXPECT_GT(walk.FieldCount(), 0);
    walk.ExpectNoFailures();
}

} // namespace onlinetest
