// VLMFBD as shipped, driven by keys against a fake relay: a new diagram
// written into the relay, read back, saved, closed, reopened and written
// again.
#include "tests/e2e/shipped_fixture.h"

#include "tests/harness/testenv.h"

#include <filesystem>
#include <map>

namespace {

using e2e::ShippedProgramTest;

// The diagram editor's main window: its title names the program's edition.
const char* const kFbdMainWindow = "^DUD ";

class FbdShippedTest : public ShippedProgramTest {
protected:
    void StartFbd(const std::vector<std::string>& args = {}) { Start("VLMFBD", args, kFbdMainWindow); }

    // Link > Link Com Port, the dialog's Link with its first port (the
    // relay's), and the message that the link is there.
    void Link()
    {
        MainKeys({"ctrl+l"});
        InDialog("^Link Com Port$", {"Return"});
        AcceptBox();
    }

    // Link > Write: OK to the question that the relay's program will be
    // lost, the whole diagram written, and the message that says so; what
    // the relay then holds.
    std::map<std::string, std::string> WriteToRelay()
    {
        relay.Update([](fakerelay::RelayState& s) { s.programEnded = false; });
        MainKeys({"ctrl+w"});
        AcceptBox();
        EXPECT_TRUE(e2e::WaitFor([&] { return relay.State().programEnded; }));
        AcceptBox();
        return relay.State().program;
    }

    // File > Exit of a saved diagram: the program ends by itself.
    void Exit()
    {
        MenuItem("alt+f", "x");
        EXPECT_EQ(desktop.Program().WaitExit(), 0);
    }
};

TEST_F(FbdShippedTest, ADiagramWrittenIsReadBackAndKeptThroughSaveAndReopen)
{
    StartFbd();
    MainKeys({"ctrl+n"});
    InDialog("^Select Model$", {"Return"});
    Link();
    const std::map<std::string, std::string> written = WriteToRelay();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(relay.FrameCount("CL"), 1);
    for (const std::string& r : Requests())
        EXPECT_EQ(r.substr(3), "01") << r;

    // Read into the diagram, then saved under a name of the user's.
    relay.ClearFrames();
    MenuItem("alt+l", "e");
    // The whole read runs in one step of the program's: keys typed once it
    // has begun wait for its end.
    ASSERT_TRUE(WaitFrames("DR"));
    const std::string path = testenv::ScratchSubdir("diagrams") + "/readback.vfb";
    MenuItem("alt+f", "a");
    SaveAs(path);
    ASSERT_TRUE(e2e::WaitFor([&] { return std::filesystem::exists(path); }));
    Exit();

    // Reopened, the diagram writes what was written first.
    relay.Update([](fakerelay::RelayState& s) { s.program.clear(); });
    StartFbd({path});
    Link();
    EXPECT_EQ(WriteToRelay(), written);
}

} // namespace
