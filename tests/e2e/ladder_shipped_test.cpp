// VLMLAD as shipped, driven by keys against a fake relay in ladder mode: the
// station question of Link Com Port, and a program written, read back,
// saved, closed and reopened.
#include "tests/e2e/ladderinput.h"
#include "tests/e2e/shipped_fixture.h"

#include "tests/harness/testenv.h"
#include "tests/relay/fakeladderprogram.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

using e2e::ShippedProgramTest;

// The ladder editor's main window, and its message boxes and questions,
// which bear the program's name alone.
const char* const kLadderMainWindow = "^VLMLAD";
const char* const kLadderBoxes = "^VLMLAD$";

class LadderShippedTest : public ShippedProgramTest {
protected:
    std::shared_ptr<fakerelay::LadderImage> image;

    void SetUp() override
    {
        boxTitle = kLadderBoxes;
        relay.Update([](fakerelay::RelayState& s) {
            s.ladder = true;
            s.modelCode = e2e::kFirstLadderModel;
            s.station = 1;
        });
        image = fakerelay::InstallLadderProgram(relay);
        ShippedProgramTest::SetUp();
    }

    std::string ProgramFile(const std::string& name, int station, bool withRow)
    {
        const std::string path = testenv::ScratchSubdir("programs") + "/" + name;
        EXPECT_TRUE(e2e::WriteLadderFile(path, station, withRow));
        return path;
    }

    // Online > Link Com Port, the dialog's Link with its first port (the
    // relay's) and the document's station number.
    void LinkComPort()
    {
        ASSERT_NO_FATAL_FAILURE(MenuItem("alt+o", "l"));
        // A message or the station question follows.
        ASSERT_NO_FATAL_FAILURE(InDialog("^Link Com Port$", {"Return"}, e2e::kNextWindow));
    }

    // Online > Link Com Port to a relay at the document's station: linked once
    // the program tells so.
    void Link()
    {
        ASSERT_NO_FATAL_FAILURE(LinkComPort());
        ASSERT_NO_FATAL_FAILURE(AcceptBox()); // "The link to the relay is open."
    }

    // Online > Write to Relay: OK to the question that the relay's program
    // will be lost, the whole program written, and the message that says so.
    void WriteToRelay()
    {
        ASSERT_NO_FATAL_FAILURE(MenuItem("alt+o", "w"));
        // The write runs once the question is answered, its progress shown.
        ASSERT_NO_FATAL_FAILURE(AcceptBox(e2e::kNextWindow));
        const bool ended = e2e::WaitFor([&] {
            std::lock_guard<std::mutex> g(image->lock);
            return image->ended;
        });
        desktop.Step(ended ? "the relay holds a whole program" : "the relay got no end of the program");
        EXPECT_TRUE(ended);
        ASSERT_NO_FATAL_FAILURE(AcceptBox());
    }
};

// The document's station (3) is not the relay's (1): after three unanswered
// "MR" at 03 the relay is asked for its number ("IR" at 01), and the user is asked
// whether to take it. OK links at station 01: the next requests go there and
// the saved program keeps it.
TEST_F(LadderShippedTest, ARelayAtAnotherStationIsOfferedAndOkLinksThere)
{
    const std::string path = ProgramFile("station3.vor", 3, false);
    ASSERT_NO_FATAL_FAILURE(Start("VLMLAD", {path}, kLadderMainWindow));
    ASSERT_NO_FATAL_FAILURE(LinkComPort());

    const std::string question = WaitDialog();
    ASSERT_NE(question, "") << "the program asked nothing";
    // Three attempts at the document's station, then the identification
    // at station 01, which makes up to three attempts of its own: a reply
    // that came too late on a busy machine is asked for again. It ends at
    // the one answered: nothing else comes before the question.
    constexpr std::size_t kAttempts = 3;
    std::vector<std::string> asked = Requests();
    ASSERT_GT(asked.size(), kAttempts);
    EXPECT_EQ(std::vector<std::string>(asked.begin(), asked.begin() + kAttempts),
              std::vector<std::string>(kAttempts, "MR@03"));
    const std::vector<std::string> identified(asked.begin() + kAttempts, asked.end());
    EXPECT_LE(identified.size(), kAttempts) << "more identification attempts than the program makes";
    EXPECT_EQ(identified, std::vector<std::string>(identified.size(), "IR@01"));
    const std::size_t beforeAnswer = asked.size();

    ASSERT_TRUE(desktop.Keys(question, {"Return"}));
    ASSERT_TRUE(desktop.WaitGone(question));
    ASSERT_NO_FATAL_FAILURE(AcceptBox()); // "The link to the relay is open."
    asked = Requests();
    ASSERT_GT(asked.size(), beforeAnswer) << "OK took the link nowhere";
    for (std::size_t i = beforeAnswer; i < asked.size(); ++i)
        EXPECT_EQ(asked[i].substr(3), "01") << asked[i];

    ASSERT_NO_FATAL_FAILURE(MainKeys({"ctrl+s"}));
    EXPECT_TRUE(e2e::WaitFor([&] { return e2e::ReadLadderFile(path).station == 1; }))
        << "the saved program keeps station " << e2e::ReadLadderFile(path).station;
    ASSERT_NO_FATAL_FAILURE(ExitByMenu());
}

// A program written into the relay is read back into another (empty)
// program, which saved, closed and reopened writes the same image again.
TEST_F(LadderShippedTest, AProgramWrittenIsReadBackAndKeptThroughSaveAndReopen)
{
    const std::string written = ProgramFile("written.vor", 1, true);
    const std::string readInto = ProgramFile("read.vor", 1, false);

    ASSERT_NO_FATAL_FAILURE(Start("VLMLAD", {written}, kLadderMainWindow));
    ASSERT_NO_FATAL_FAILURE(Link());
    relay.ClearFrames();
    ASSERT_NO_FATAL_FAILURE(WriteToRelay());
    EXPECT_EQ(relay.FrameCount("CL"), 1);
    std::map<std::string, std::string> firstImage;
    {
        std::lock_guard<std::mutex> g(image->lock);
        firstImage = image->records;
    }
    ASSERT_FALSE(firstImage.empty());
    for (const std::string& r : Requests())
        EXPECT_EQ(r.substr(3), "01") << r;
    ASSERT_NO_FATAL_FAILURE(ExitByMenu());

    ASSERT_NO_FATAL_FAILURE(Start("VLMLAD", {readInto}, kLadderMainWindow));
    ASSERT_NO_FATAL_FAILURE(Link());
    relay.ClearFrames();
    ASSERT_NO_FATAL_FAILURE(MenuItem("alt+o", "r"));
    // The whole read runs in one step of the program's: keys typed once it
    // has begun wait for its end.
    ASSERT_TRUE(WaitFrames("LR"));
    // A program read from the relay is saved under a name of the user's.
    const std::string readBack = testenv::ScratchSubdir("programs") + "/readback.vor";
    ASSERT_NO_FATAL_FAILURE(MainKeys({"ctrl+s"}));
    ASSERT_NO_FATAL_FAILURE(SaveAs(readBack));
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::ReadLadderFile(readBack).read; }));
    const e2e::LadderFileFacts read = e2e::ReadLadderFile(readBack);
    EXPECT_EQ(read.contact, e2e::kRowContact);
    EXPECT_EQ(read.coil, e2e::kRowCoil);
    EXPECT_EQ(read.modelCode, e2e::kFirstLadderModel);
    ASSERT_NO_FATAL_FAILURE(ExitByMenu());
    // The editor's own recent-file list lives in the user's settings under
    // the edition word and the program's own name.
    const std::string settings = testenv::ReadFile(std::string(std::getenv("XDG_CONFIG_HOME")) +
                                                   "/VLM/HKEY_CURRENT_USER.ini");
    const std::size_t list = settings.find("[Software\\KAV\\VLMLAD\\LAD File List]");
    ASSERT_NE(list, std::string::npos) << settings;
    EXPECT_NE(settings.find(readBack, list), std::string::npos) << settings;

    // Reopened, the program read writes what the first one wrote.
    {
        std::lock_guard<std::mutex> g(image->lock);
        image->records.clear();
        image->ended = false;
    }
    ASSERT_NO_FATAL_FAILURE(Start("VLMLAD", {readBack}, kLadderMainWindow));
    ASSERT_NO_FATAL_FAILURE(Link());
    ASSERT_NO_FATAL_FAILURE(WriteToRelay());
    {
        std::lock_guard<std::mutex> g(image->lock);
        EXPECT_EQ(image->records, firstImage);
    }
    ASSERT_NO_FATAL_FAILURE(ExitByMenu());
}

} // namespace
