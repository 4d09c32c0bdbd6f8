// VLMFBD as shipped, driven by keys against a fake relay: a new diagram
// written into the relay, read back, saved, closed, reopened and written
// again.
#include "tests/e2e/shipped_fixture.h"

#include "tests/harness/testenv.h"

#include <filesystem>
#include <map>

namespace {

using e2e::ShippedProgramTest;

// The diagram editor's main window: its title names the program's edition
// and its version, and so do its message boxes; its questions ask to confirm.
const char* const kFbdMainWindow = "^DUD ";
const char* const kFbdBoxes = "^(DUD Version:[0-9.]+|Confirm)$";

class FbdShippedTest : public ShippedProgramTest {
protected:
    FbdShippedTest() { boxTitle = kFbdBoxes; }
    void StartFbd(const std::vector<std::string>& args = {}) { Start("VLMFBD", args, kFbdMainWindow); }

    // Link > Link Com Port, the dialog's Link with its first port (the
    // relay's), and the message that the link is there.
    void Link()
    {
        ASSERT_NO_FATAL_FAILURE(MainKeys({"ctrl+l"}));
        ASSERT_NO_FATAL_FAILURE(InDialog("^Link Com Port$", {"Return"}));
        ASSERT_NO_FATAL_FAILURE(AcceptBox());
    }

    // Link > Write: OK to the question that the relay's program will be
    // lost, the whole diagram written, and the message that says so; what
    // the relay then holds.
    void WriteToRelay(std::map<std::string, std::string>& held)
    {
        relay.Update([](fakerelay::RelayState& s) { s.programEnded = false; });
        ASSERT_NO_FATAL_FAILURE(MainKeys({"ctrl+w"}));
        ASSERT_NO_FATAL_FAILURE(AcceptBox());
        const bool ended = e2e::WaitFor([&] { return relay.State().programEnded; });
        desktop.Step(ended ? "the relay holds a whole program" : "the relay got no end of the program");
        ASSERT_TRUE(ended);
        ASSERT_NO_FATAL_FAILURE(AcceptBox());
        held = relay.State().program;
    }
};

TEST_F(FbdShippedTest, ADiagramWrittenIsReadBackAndKeptThroughSaveAndReopen)
{
    ASSERT_NO_FATAL_FAILURE(StartFbd());
    ASSERT_NO_FATAL_FAILURE(MainKeys({"ctrl+n"}));
    ASSERT_NO_FATAL_FAILURE(InDialog("^Select Model$", {"Return"}));
    ASSERT_NO_FATAL_FAILURE(Link());
    std::map<std::string, std::string> written;
    ASSERT_NO_FATAL_FAILURE(WriteToRelay(written));
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(relay.FrameCount("CL"), 1);
    for (const std::string& r : Requests())
        EXPECT_EQ(r.substr(3), "01") << r;

    // Read into the diagram, then saved under a name of the user's.
    relay.ClearFrames();
    ASSERT_NO_FATAL_FAILURE(MenuItem("alt+l", "e"));
    // The read ends with the relay's extra settings ("XR"); it runs in one
    // step of the program's, and keys typed meanwhile wait for its end.
    ASSERT_TRUE(WaitFrames("XR"));
    const std::string path = testenv::ScratchSubdir("diagrams") + "/readback.vfb";
    ASSERT_NO_FATAL_FAILURE(MenuItem("alt+f", "a"));
    ASSERT_NO_FATAL_FAILURE(SaveAs(path));
    ASSERT_TRUE(e2e::WaitFor([&] { return std::filesystem::exists(path); }));
    ASSERT_NO_FATAL_FAILURE(ExitByMenu());

    // Reopened, the diagram writes what was written first.
    relay.Update([](fakerelay::RelayState& s) { s.program.clear(); });
    ASSERT_NO_FATAL_FAILURE(StartFbd({path}));
    ASSERT_NO_FATAL_FAILURE(Link());
    std::map<std::string, std::string> again;
    ASSERT_NO_FATAL_FAILURE(WriteToRelay(again));
    EXPECT_EQ(again, written);
    ASSERT_NO_FATAL_FAILURE(ExitByMenu());
}

} // namespace
