// VLMV3_UpDate as shipped, driven by keys against a fake relay in its
// firmware update mode: the relay's port typed into the port box, an image
// file chosen, "UpDate", the relay's power restarted while the tool asks for
// it, and the whole image received page by page.
#include "tests/e2e/shipped_fixture.h"

#include "tests/harness/testenv.h"

#include <cstddef>
#include <cstdlib>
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
// The line that names the chosen image, beside the buttons: its left, top,
// width and height as shares of the dialog's.
constexpr double kImageTextLeft = 62.0 / 250.0;
constexpr double kImageTextTop = 30.0 / 82.0;
constexpr double kImageTextWide = 178.0 / 250.0;
constexpr double kImageTextHigh = 12.0 / 82.0;

constexpr std::size_t kPageBytes = 1024;
// Three whole pages and part of a fourth, whose tail goes out as 0xFF.
constexpr std::size_t kImageBytes = 3 * kPageBytes + 300;
constexpr std::size_t kImagePages = 4;
// The firmware memory of a relay whose poll reply says 208 pages, and of
// one whose reply says 96 (its capacity code 0).
constexpr std::size_t kLargeRelayPages = 208;
constexpr std::size_t kSmallRelayPages = 96;
constexpr int kSmallRelayCode = 0;
// What the tool says when the image is larger than the relay's memory.
const char* const kTooLargeMessage = "BRON05 3rd type error, can't update!";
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
        desktop.AddEvidence("relay-update.txt", [this] { return UpdateLogText(); });
    }

    // What the relay in its update mode received, and whether it answers.
    std::string UpdateLogText()
    {
        const fakerelay::UpdateLog log = relay.UpdateState();
        std::string pages;
        for (const int p : log.pages)
            pages += " " + std::to_string(p);
        bool powered = false;
        relay.ChangeUpdateMode([&](fakerelay::UpdateMode& m) { powered = m.powered; });
        return std::string("powered up (answers polls): ") + (powered ? "yes" : "no") +
               "\npolls: " + std::to_string(log.polls) + "\npage frames: " + std::to_string(log.pageFrames) +
               "\npages stored, in order:" + (pages.empty() ? " none" : pages) +
               "\nend frames: " + std::to_string(log.endFrames) +
               "\nframes with a bad CRC: " + std::to_string(log.badCrc) +
               "\npages beyond the memory: " + std::to_string(log.outOfRange) +
               "\nbytes that began no frame: " + std::to_string(log.strayBytes) + "\n";
    }

    // The point of the main dialog at these shares of its width and height,
    // as the window shows now; (-1, -1) when its place is not known.
    CPoint InMainDialog(double across, double down)
    {
        const CRect place = desktop.Place(mainWindow);
        if (place.Width() <= 0)
            return CPoint(-1, -1);
        return CPoint(place.left + int(place.Width() * across), place.top + int(place.Height() * down));
    }
    // Clicks that point once the dialog lies there and has the keyboard.
    void ClickInMainDialog(double across, double down)
    {
        const CPoint at = InMainDialog(across, down);
        ASSERT_GE(at.x, 0) << "the main dialog's place is not known";
        ASSERT_TRUE(desktop.ClickIn(mainWindow, at)) << "the main dialog was not there to click";
    }

    // The pixels of the line that names the chosen image, as the screen
    // shows them now; empty when no picture was taken.
    std::vector<std::uint32_t> ImageLine()
    {
        const CPoint from = InMainDialog(kImageTextLeft, kImageTextTop);
        const CPoint to = InMainDialog(kImageTextLeft + kImageTextWide, kImageTextTop + kImageTextHigh);
        e2e::ScreenImage screen;
        std::vector<std::uint32_t> pixels;
        if (from.x < 0 || !desktop.Grab(screen))
            return pixels;
        for (int y = from.y; y < to.y && y < screen.Height(); ++y)
            for (int x = from.x; x < to.x && x < screen.Width(); ++x)
                pixels.push_back(screen.Colour(x, y));
        return pixels;
    }

    // "Open...", the image named in the file dialog; the dialog back with
    // the keyboard and naming the image in a line that no longer looks as
    // it did.
    void ChooseImage(const std::string& path)
    {
        const std::vector<std::uint32_t> before = ImageLine();
        ASSERT_FALSE(before.empty()) << "no picture of the image line";
        ASSERT_NO_FATAL_FAILURE(ClickInMainDialog(kButtonColumn, kOpenButtonRow));
        ASSERT_NO_FATAL_FAILURE(OpenFile(path));
        const bool named = e2e::WaitFor([&] {
            const std::vector<std::uint32_t> now = ImageLine();
            return !now.empty() && now != before;
        });
        desktop.Step(named ? "the dialog names the image chosen" : "the image line did not change");
        ASSERT_TRUE(named) << "the dialog does not name the image chosen";
    }

    // The relay's port typed into the port box, which has the keyboard
    // first: the machine's own serial ports may come before it in the list.
    void TypePort()
    {
        ASSERT_NO_FATAL_FAILURE(MainKeys({"ctrl+a"}));
        ASSERT_TRUE(desktop.Type(mainWindow, relay.DevicePath()));
    }

    // Waits for the download's end frame and the tool's "Update Ok".
    void WaitDownloadEnd()
    {
        const bool ended = e2e::WaitFor([&] { return relay.UpdateState().endFrames >= 1; });
        // The polls counted too: they tell a tool that never began after the
        // click on "UpDate" from one that stopped on the way.
        desktop.Step("the relay got " + std::to_string(Polls()) + " polls, " +
                     std::to_string(relay.UpdateState().pages.size()) + " pages and " +
                     std::to_string(relay.UpdateState().endFrames) + " end frames");
        ASSERT_TRUE(ended) << "the download did not end";
        ASSERT_NO_FATAL_FAILURE(AcceptBox()); // "Update Ok"
    }

    // The relay holds `image` padded to whole pages with 0xFF, sent page
    // by page in order, and nothing beyond it.
    void ExpectImageHeld(const std::string& image, std::size_t relayPages)
    {
        const std::size_t pages = (image.size() + kPageBytes - 1) / kPageBytes;
        const fakerelay::UpdateLog log = relay.UpdateState();
        std::vector<int> inOrder;
        for (std::size_t i = 0; i < pages; ++i)
            inOrder.push_back(int(i));
        EXPECT_EQ(log.pages, inOrder);
        EXPECT_EQ(log.badCrc, 0);
        EXPECT_EQ(log.outOfRange, 0);
        EXPECT_EQ(log.strayBytes, 0);
        EXPECT_EQ(log.endFrames, 1);
        ASSERT_EQ(log.memory.size(), relayPages * kPageBytes);
        const std::string received(log.memory.begin(), log.memory.begin() + long(image.size()));
        EXPECT_TRUE(received == image) << "the relay holds other bytes than the image file's";
        for (std::size_t i = image.size(); i < pages * kPageBytes; ++i)
            ASSERT_EQ(log.memory[i], kPadByte) << "the last page's tail at byte " << i;
        for (std::size_t i = pages * kPageBytes; i < log.memory.size(); ++i)
            ASSERT_EQ(log.memory[i], kUnwrittenByte) << "a byte beyond the image at " << i;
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
    ASSERT_NO_FATAL_FAILURE(TypePort());
    ASSERT_NO_FATAL_FAILURE(ChooseImage(imagePath));
    // Then "UpDate", clicked: the port opens and the tool polls, asking for
    // the relay's power to be restarted.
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
    ASSERT_NO_FATAL_FAILURE(WaitDownloadEnd());
    ASSERT_EQ(relay.UpdateState().pages.size(), kImagePages);
    ASSERT_NO_FATAL_FAILURE(ExpectImageHeld(image, kLargeRelayPages));

    // Closing the dialog ends the program, with the status of a clean end.
    ASSERT_NO_FATAL_FAILURE(MainKeys({"Escape"}));
    ASSERT_NO_FATAL_FAILURE(WaitCleanExit());
}

// A relay of 96 pages, powered up in its update mode: an image of one page
// more is refused with the tool's message before any page goes out; an
// image that fills the relay's memory then goes in whole.
TEST_F(UpdateShippedTest, AnImageLargerThanTheRelayIsRefusedAndOneThatFitsGoesInWhole)
{
    relay.EnterUpdateMode(fakerelay::UpdateMode{.powered = true, .capacityCode = kSmallRelayCode});
    const std::string folder = testenv::ScratchSubdir("firmware");
    const std::string tooLarge = SyntheticImage(kSmallRelayPages * kPageBytes + 1);
    const std::string fits = SyntheticImage(kSmallRelayPages * kPageBytes);
    ASSERT_TRUE(testenv::WriteFile(folder + "/toolarge.bin", tooLarge));
    ASSERT_TRUE(testenv::WriteFile(folder + "/fits.bin", fits));

    ASSERT_NO_FATAL_FAILURE(Start("VLMV3_UpDate", {}, kUpdateMainWindow));
    ASSERT_NO_FATAL_FAILURE(TypePort());
    ASSERT_NO_FATAL_FAILURE(ChooseImage(folder + "/toolarge.bin"));
    ASSERT_NO_FATAL_FAILURE(ClickInMainDialog(kButtonColumn, kUpDateButtonRow));
    // The relay answers the first poll; the tool then refuses the image.
    const std::string refusal = WaitDialog();
    ASSERT_NE(refusal, "") << "the image too large was not refused";
    const std::string said = BoxText(refusal);
    EXPECT_NE(said.find(kTooLargeMessage), std::string::npos) << "the refusal says: " << said;
    EXPECT_GE(Polls(), 1);
    EXPECT_EQ(relay.UpdateState().pageFrames, 0) << "a page of the image too large went out";
    EXPECT_EQ(relay.UpdateState().endFrames, 0);
    ASSERT_TRUE(desktop.Keys(refusal, {"Return"}));
    ASSERT_TRUE(desktop.WaitGone(refusal)) << "the refusal stayed open";
    ASSERT_NO_FATAL_FAILURE(WaitBack({}));

    // The image that fits, chosen in the same dialog: every page goes in.
    ASSERT_NO_FATAL_FAILURE(ChooseImage(folder + "/fits.bin"));
    ASSERT_NO_FATAL_FAILURE(ClickInMainDialog(kButtonColumn, kUpDateButtonRow));
    ASSERT_NO_FATAL_FAILURE(WaitDownloadEnd());
    ASSERT_NO_FATAL_FAILURE(ExpectImageHeld(fits, kSmallRelayPages));

    ASSERT_NO_FATAL_FAILURE(MainKeys({"Escape"}));
    ASSERT_NO_FATAL_FAILURE(WaitCleanExit());
}

} // namespace
