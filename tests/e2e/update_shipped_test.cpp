// VLMV3_UpDate as shipped, driven by keys against a fake relay in its
// firmware update mode: the relay's port typed into the port box, an image
// file chosen, "UpDate", the relay's power restarted while the tool asks for
// it, and the whole image received page by page.
#include "tests/e2e/shipped_fixture.h"

#include "tests/harness/testenv.h"

#include <cstddef>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using e2e::ShippedProgramTest;

// The tool's main dialog, its message boxes (which bear the dialog's
// title) and the window that asks for the relay's restart.
const char* const kUpdateMainWindow = "^VLMV3_UpDate";
const char* const kUpdateBoxes = "^VLMV3_UpDate";
const char* const kWaitWindow = "^Begin firmware update$";

// Where the dialog's layout puts the centres of its two buttons, "Open..."
// above "UpDate" in its right column, as shares of its width and height
// (its template is 250 by 82 dialog units).
constexpr double kButtonColumn = 215.0 / 250.0;
constexpr double kOpenButtonRow = 16.0 / 82.0;
constexpr double kUpDateButtonRow = 62.0 / 82.0;

constexpr std::size_t kPageBytes = 1024;
// Three whole pages and part of a fourth, whose tail goes out as 0xFF.
constexpr std::size_t kImageBytes = 3 * kPageBytes + 300;
constexpr std::size_t kImagePages = 4;
// The firmware memory of a relay whose poll reply says 208 pages.
constexpr std::size_t kLargeRelayPages = 208;
constexpr unsigned char kPadByte = 0xFF;
constexpr unsigned char kUnwrittenByte = 0x00;

// A synthetic image: no byte value stands still over a page, so a page sent
// at the wrong place or shifted by a byte does not match.
std::string SyntheticImage(std::size_t size)
{
    std::string bytes(size, '\0');
    unsigned value = 0x5A;
    for (std::size_t i = 0; i < size; ++i) {
        value = (value * 1103515245u + 12345u) & 0x7FFFFFFFu;
        bytes[i] = char(value >> 16);
    }
    return bytes;
}

class UpdateShippedTest : public ShippedProgramTest {
protected:
    void SetUp() override
    {
        boxTitle = kUpdateBoxes;
        // The relay is restarted into its update mode by the user: until
        // then it answers no poll.
        relay.EnterUpdateMode(fakerelay::UpdateMode{.powered = false});
        ShippedProgramTest::SetUp();
    }

    // Clicks the point of the main dialog at these shares of its width and
    // height, as the window shows now.
    void ClickInMainDialog(double across, double down)
    {
        std::map<std::string, int> geometry;
        std::istringstream lines(desktop.Tool({"xwininfo", "-id", mainWindow}));
        for (std::string line; std::getline(lines, line);) {
            // "  Absolute upper-left X:  412", "  Width: 437", ...
            const std::size_t from = line.find_first_not_of(' ');
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos && from < colon)
                geometry[line.substr(from, colon - from)] = std::atoi(line.c_str() + colon + 1);
        }
        ASSERT_GT(geometry["Width"], 0) << "the main dialog's place is not known";
        ASSERT_TRUE(desktop.Click(CPoint(geometry["Absolute upper-left X"] + int(geometry["Width"] * across),
                                         geometry["Absolute upper-left Y"] + int(geometry["Height"] * down))));
    }

    int Polls() const { return relay.UpdateState().polls; }
    // Waits until the relay has had more than `count` polls; whether it had.
    bool WaitPollsAbove(int count)
    {
        const bool got = e2e::WaitFor([&] { return Polls() > count; });
        desktop.Step("the relay got " + std::to_string(Polls()) + " polls");
        return got;
    }
};

TEST_F(UpdateShippedTest, AnImageFileChosenGoesIntoTheRelayRestartedInItsUpdateMode)
{
    const std::string image = SyntheticImage(kImageBytes);
    const std::string imagePath = testenv::ScratchSubdir("firmware") + "/synthetic.bin";
    ASSERT_TRUE(testenv::WriteFile(imagePath, image));

    ASSERT_NO_FATAL_FAILURE(Start("VLMV3_UpDate", {}, kUpdateMainWindow));
    // The port box has the keyboard first: the relay's port is typed in, as
    // the machine's own serial ports may come before it in the list.
    ASSERT_NO_FATAL_FAILURE(MainKeys({"ctrl+a"}));
    ASSERT_TRUE(desktop.Type(mainWindow, relay.DevicePath()));
    // "Open...": the image file.
    ASSERT_NO_FATAL_FAILURE(ClickInMainDialog(kButtonColumn, kOpenButtonRow));
    ASSERT_NO_FATAL_FAILURE(OpenFile(imagePath));
    // Then "UpDate", clicked: where the keyboard is once the file dialog has
    // closed is the desktop's to restore. The port opens and the tool polls,
    // asking for the relay's power to be restarted.
    ASSERT_NO_FATAL_FAILURE(ClickInMainDialog(kButtonColumn, kUpDateButtonRow));
    const std::string wait = desktop.WaitWindow(kWaitWindow, ownWindows);
    ASSERT_NE(wait, "") << "UpDate did not ask for the relay's restart";
    ASSERT_TRUE(WaitPollsAbove(0)) << "no poll came";
    EXPECT_EQ(relay.UpdateState().pageFrames, 0) << "a page went out before the relay answered";

    // The user reads the message and answers it; the tool goes on polling
    // until the relay is powered up again.
    ASSERT_TRUE(desktop.Keys(wait, {"Return"}));
    ASSERT_TRUE(desktop.WaitGone(wait)) << "OK left the restart message open";
    ASSERT_TRUE(WaitPollsAbove(Polls())) << "polling stopped with the message";
    relay.ChangeUpdateMode([](fakerelay::UpdateMode& m) { m.powered = true; });
    desktop.Step("the relay is powered up in its update mode");

    // The whole image, then the end frame and the tool's message.
    const bool ended = e2e::WaitFor([&] { return relay.UpdateState().endFrames >= 1; });
    desktop.Step("the relay got " + std::to_string(relay.UpdateState().pages.size()) + " pages and " +
                 std::to_string(relay.UpdateState().endFrames) + " end frames");
    ASSERT_TRUE(ended) << "the download did not end";
    ASSERT_NO_FATAL_FAILURE(AcceptBox()); // "Update Ok"

    const fakerelay::UpdateLog log = relay.UpdateState();
    EXPECT_EQ(log.pages, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(log.badCrc, 0);
    EXPECT_EQ(log.outOfRange, 0);
    EXPECT_EQ(log.strayBytes, 0);
    EXPECT_EQ(log.endFrames, 1);
    ASSERT_EQ(log.memory.size(), kLargeRelayPages * kPageBytes);
    const std::string received(log.memory.begin(), log.memory.begin() + long(kImageBytes));
    EXPECT_TRUE(received == image) << "the relay holds other bytes than the image file's";
    for (std::size_t i = kImageBytes; i < kImagePages * kPageBytes; ++i)
        ASSERT_EQ(log.memory[i], kPadByte) << "the last page's tail at byte " << i;
    for (std::size_t i = kImagePages * kPageBytes; i < log.memory.size(); ++i)
        ASSERT_EQ(log.memory[i], kUnwrittenByte) << "a byte beyond the image at " << i;

    // Closing the dialog ends the program, with the status of a clean end.
    ASSERT_NO_FATAL_FAILURE(MainKeys({"Escape"}));
    ASSERT_NO_FATAL_FAILURE(WaitCleanExit());
}

} // namespace
