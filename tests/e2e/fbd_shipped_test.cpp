// VLMFBD as shipped, driven by keys and the mouse against a fake relay: a
// diagram drawn as a user draws it (blocks taken from the palettes and put on
// the page, wires drawn from pin to pin with Connect), written into the relay,
// read back, saved, closed, reopened and written again.
#include "tests/e2e/diagramfile.h"
#include "tests/e2e/shipped_fixture.h"

#include "tests/harness/testenv.h"

#include <cstdio>
#include <iterator>
#include <map>

namespace {

using e2e::Picture;
using e2e::ShippedProgramTest;

// The diagram editor's main window: its title names the program's edition
// and its version, and so do its message boxes; its questions ask to confirm.
const char* const kFbdMainWindow = "^DUD ";
const char* const kFbdBoxes = "^(DUD Version:[0-9.]+|Confirm)$";

// A tool bar button by its picture: the bar's picture file, the width of one
// picture in it and the button's place among the bar's pictures.
struct ButtonPicture {
    const char* file;
    int width;
    int index;
};
constexpr int kEditBarPicture = 16;
constexpr int kPalettePicture = 24;
constexpr ButtonPicture kConnectButton{"toolbar_edit.xpm", kEditBarPicture, 2};
constexpr ButtonPicture kAllPalettesButton{"toolbar_edit.xpm", kEditBarPicture, 7};
constexpr ButtonPicture kInputTool{"toolbar_inputs.xpm", kPalettePicture, 0};
constexpr ButtonPicture kOutputTool{"toolbar_inputs.xpm", kPalettePicture, 3};
constexpr ButtonPicture kAndTool{"toolbar_logic.xpm", kPalettePicture, 0};
constexpr ButtonPicture kTimerTool{"toolbar_function.xpm", kPalettePicture, 0};

// The diagram's page: drawn on a grey margin, this many units wide.
constexpr std::uint32_t kMarginGrey = 0x808080;
constexpr double kPageUnitsWide = 1090;

// Where the blocks go on the page (diagram units), clear of the page's
// middle row and column, which the page is found by.
struct Place {
    int x;
    int y;
};
constexpr Place kInput1At{40, 40};
constexpr Place kInput2At{40, 160};
constexpr Place kAndAt{180, 80};
constexpr Place kTimerAt{320, 80};
constexpr Place kOutputAt{460, 80};
// A pin's point from its block's place: outputs on the right edge, inputs on
// the left, a gate's three inputs a quarter of the block apart, a timer's
// first output a third down in the modes of two outputs.
constexpr int kBlockWidth = 60;
constexpr int kBlockMiddle = 30;
constexpr int kGateInput1 = 15;
constexpr int kGateInput2 = 30;
constexpr int kTimerFirstOutput = 20;
constexpr int kTimerInput1 = 15; // three inputs in mode 2
// A click on a pin lands this far inside the block along the pin's stub.
constexpr int kIntoStub = 5;

class FbdShippedTest : public ShippedProgramTest {
protected:
    FbdShippedTest() { boxTitle = kFbdBoxes; }
    void StartFbd(const std::vector<std::string>& args = {}) { Start("VLMFBD", args, kFbdMainWindow); }

    // The buttons' pictures, as the tool bars draw them.
    static std::vector<Picture> Looks(const std::vector<ButtonPicture>& buttons)
    {
        std::vector<Picture> looks;
        for (const ButtonPicture& b : buttons) {
            Picture strip;
            std::string why;
            EXPECT_TRUE(strip.ReadXpm(std::string(VLM_TEST_SOURCE_DIR) + "/../resources/BlkRes/view/" + b.file, &why))
                << why;
            looks.push_back(strip.StripPart(b.index, b.width));
        }
        return looks;
    }

    // The page on a picture of the screen: framed by the grey margin around
    // the screen's middle. Its zoom from its width.
    bool PageOn(const e2e::ScreenImage& screen)
    {
        if (!screen.FramedArea(kMarginGrey, {screen.Width() / 2, screen.Height() / 2}, page))
            return false;
        zoom = double(page.right - page.left) / kPageUnitsWide;
        return true;
    }

    // Waits for the screen to show each button once and the page; the
    // buttons' middles, in the order given.
    void WaitButtonsAndPage(const std::vector<ButtonPicture>& buttons, std::vector<CPoint>& middles,
                            const std::string& what)
    {
        const std::vector<Picture> looks = Looks(buttons);
        std::vector<CPoint> at;
        ASSERT_TRUE(desktop.WaitScreen([&](const e2e::ScreenImage& s) { return s.FindEach(looks, at) && PageOn(s); },
                                       what + " and the page"));
        middles.clear();
        std::string where;
        for (std::size_t i = 0; i < at.size(); ++i) {
            middles.push_back(at[i] + CSize(looks[i].Width() / 2, looks[i].Height() / 2));
            where += std::to_string(middles.back().x) + "," + std::to_string(middles.back().y) + " ";
        }
        desktop.Step("buttons at " + where + PageWords());
    }
    // Waits for the screen to show none of the buttons, and the page.
    void WaitButtonsGone(const std::vector<ButtonPicture>& buttons, const std::string& what)
    {
        const std::vector<Picture> looks = Looks(buttons);
        ASSERT_TRUE(desktop.WaitScreen([&](const e2e::ScreenImage& s) { return s.ShowsNone(looks) && PageOn(s); },
                                       what + " gone, and the page"));
        desktop.Step(PageWords());
    }
    std::string PageWords() const
    {
        return "the page at " + std::to_string(page.left) + "," + std::to_string(page.top) + " to " +
               std::to_string(page.right) + "," + std::to_string(page.bottom);
    }

    // A diagram point on the screen.
    CPoint On(int x, int y) const
    {
        return page.TopLeft() + CSize(int(double(x) * zoom), int(double(y) * zoom));
    }

    // Link > Link Com Port, the dialog's Link with its first port (the
    // relay's), and the message that the link is there.
    void Link()
    {
        ASSERT_NO_FATAL_FAILURE(MainKeys({"ctrl+l"}));
        ASSERT_NO_FATAL_FAILURE(InDialog("^Link Com Port$", {"Return"}, e2e::kNextWindow));
        ASSERT_NO_FATAL_FAILURE(AcceptBox());
    }

    // Link > Write: OK to the question that the relay's program will be
    // lost, the whole diagram written, and the message that says so; what
    // the relay then holds, and the frames of the write in the order sent.
    void WriteToRelay(std::map<std::string, std::string>& held, std::vector<std::string>* frames = nullptr)
    {
        const std::size_t before = relay.State().written.size();
        relay.Update([](fakerelay::RelayState& s) { s.programEnded = false; });
        ASSERT_NO_FATAL_FAILURE(MainKeys({"ctrl+w"}));
        // The write runs once the question is answered, its progress shown.
        ASSERT_NO_FATAL_FAILURE(AcceptBox(e2e::kNextWindow));
        const bool ended = e2e::WaitFor([&] { return relay.State().programEnded; });
        desktop.Step(ended ? "the relay holds a whole program" : "the relay got no end of the program");
        ASSERT_TRUE(ended);
        ASSERT_NO_FATAL_FAILURE(AcceptBox());
        const fakerelay::RelayState after = relay.State();
        held = after.program;
        if (frames)
            frames->assign(after.written.begin() + std::ptrdiff_t(before), after.written.end());
    }

    // Waits until the file saved there can be read; what it holds.
    e2e::DiagramFileFacts WaitDiagramFile(const std::string& path)
    {
        e2e::DiagramFileFacts facts;
        e2e::WaitFor([&] {
            facts = e2e::ReadDiagramFile(path);
            return facts.read;
        });
        desktop.Step(facts.read ? path + " read" : facts.failure);
        EXPECT_TRUE(facts.read) << facts.failure;
        return facts;
    }

    CRect page;
    double zoom = 0;
};

// What the user draws: two inputs into an AND, the AND starting a timer in
// mode 2 ("Off delay timer mode 1") of 12.5 s at 0.1 s, the timer driving an
// output.
const std::multiset<std::string> kDrawnBlocks = {"Input I01", "Input I02", "And",
                                                 "Timer 01 mode 2 base 1 preset 12.5", "Output Q01"};
const std::multiset<std::string> kDrawnWires = {
    "Input I01 output 0 -> And input 1",
    "Input I02 output 0 -> And input 2",
    "And output 0 -> Timer 01 mode 2 base 1 preset 12.5 input 1",
    "Timer 01 mode 2 base 1 preset 12.5 output 0 -> Output Q01 input 1",
};

// The records of the drawn blocks as the relay receives them, written out
// by hand from the record layout of a relay above firmware 2.5: the key the
// relay keeps a record by, the request's length and its bytes from the
// command letters (byte 5) up to the checksum. The function blocks are
// named in the order they were placed: the AND B001, the timer B002.
struct ExpectedRecord {
    const char* key;
    std::size_t length;
    const char* body;
};
const ExpectedRecord kDrawnRecords[] = {
    // "DW", name, group "0", kind "1" (AND), the sources of inputs 1 and 2
    // ("I01", "I02", each with a space), input 3 unwired: a space, "000".
    {"DW B001", 28, "DWB00101I01 I02  000"},
    // "DW", name, "1", "T", timer number "01", input 1's source "B001",
    // "0" and mode digit "3" (mode 2 + 1), time base digit "2" (base 1 + 1),
    // four spaces (input 2 unwired), the preset as a constant: "0" and
    // 125 tenths of a second right-aligned in four digits.
    {"DW B002", 34, "DWB0021T01B001032    00125"},
    // "OW", the coil "Q01" and its source, the timer "B002".
    {"OW Q01", 17, "OWQ01B002"},
};
// A request's checksum (two characters) and ETX after its record.
constexpr std::size_t kRecordTail = 3;

// The register frames of a write, written out by hand from their layout:
// "HWDR", the first register as two hex digits, "04", then four registers of
// six characters each, a sign character and five digits. Registers 208 to
// 227 go in five frames from 0xD0 on; a relay above firmware 3.09 (the fake
// relay's 3.1) gets one more for registers 212 to 215 after the analog
// outputs. A new diagram's registers are all 0.
const std::vector<std::string> kNewRegisterRecords = {
    "HWDRD004000000000000000000000000", "HWDRD404000000000000000000000000", "HWDRD804000000000000000000000000",
    "HWDRDC04000000000000000000000000", "HWDRE004000000000000000000000000", "HWDRD404000000000000000000000000",
};
// Registers a relay holds that the diagram is read back from: 208 = -5,
// 209 = 123, 211 = 32767, 212 = -1, 213 = 40000, as the frames that wrote
// them left them (the sign "-" for a negative value, else "0").
const char* const kHeldRegisterRecords[] = {"HWDRD004-00005000123000000032767", "HWDRD404-00001040000000000000000"};
// Those registers written again, with the sixth "SWM" setting on (without it
// the five frames send no digits): the five frames as they came, and the
// extra frame in a sign convention of its own, "1" for a negative value.
const std::vector<std::string> kReadRegisterRecords = {
    "HWDRD004-00005000123000000032767", "HWDRD404-00001040000000000000000", "HWDRD804000000000000000000000000",
    "HWDRDC04000000000000000000000000", "HWDRE004000000000000000000000000", "HWDRD404100001040000000000000000",
};
// The "SWM" setting (from 0) that sends the registers' digits.
constexpr int kRegisterDigitsSetting = 5;

// A display character of the user's, the first (code 05) of those a relay
// holds: four pixels set, at row 0 column 0, row 3 column 5, row 9 column
// 12 and row 15 column 15 (16 rows of 16 pixels). The relay takes it as two
// pages of 8 rows, each as 16 column bytes (the left half's 8 columns, then
// the right half's), bit 0 the page's top row, each byte as two upper-case
// hex digits: row 0 column 0 is bit 0 of byte 0 (01), row 3 column 5 bit 3
// of byte 5 (08), row 9 column 12 (page 1, right half, column 4) bit 1 of
// byte 16 + 8 + 4 = 28 (02), row 15 column 15 bit 7 of byte 31 (80).
const char* const kGlyphHex = "0100000000080000000000000000000000000000000000000000000002000080";
const std::set<std::string> kGlyphPixels = {"glyph 0 row 0 column 0", "glyph 0 row 3 column 5",
                                            "glyph 0 row 9 column 12", "glyph 0 row 15 column 15"};
const std::string kNoGlyphHex(64, '0');

// The character point frames of a write: "UW", the code of each of the 60
// characters (5 to 64, as two upper-case hex digits, "05" to "40") and its
// 64 hex digits: `first` for the first, the others empty.
std::vector<std::string> CharacterRecords(const std::string& first)
{
    constexpr int kCharacters = 60;
    constexpr int kFirstCode = 5;
    std::vector<std::string> records;
    for (int n = 0; n < kCharacters; ++n) {
        char code[3];
        std::snprintf(code, sizeof code, "%02X", n + kFirstCode);
        records.push_back("UW" + std::string(code) + (n == 0 ? first : kNoGlyphHex));
    }
    return records;
}

// The records among `frames` (each from its command letters up to its
// checksum) whose command letters begin with `letters`, in the order sent.
std::vector<std::string> Records(const std::vector<std::string>& frames, const std::string& letters)
{
    std::vector<std::string> records;
    for (const std::string& f : frames)
        if (f.size() > e2e::kCommandAt + kRecordTail && f.compare(e2e::kCommandAt, letters.size(), letters) == 0)
            records.push_back(f.substr(e2e::kCommandAt, f.size() - e2e::kCommandAt - kRecordTail));
    return records;
}

// A record as the relay keeps it: the whole request that wrote it.
std::string HeldFrame(const std::string& record)
{
    const std::string head = std::string(1, '\x02') + "?01K"; // STX, request, station 01, edition
    return fakerelay::Finish(head + record);
}

// What the relay holds of the blocks: its records but the registers and the
// display characters.
std::map<std::string, std::string> BlockRecords(std::map<std::string, std::string> held)
{
    for (auto r = held.begin(); r != held.end();)
        r = r->first.rfind("HWDR ", 0) == 0 || r->first.rfind("UW ", 0) == 0 ? held.erase(r) : std::next(r);
    return held;
}

TEST_F(FbdShippedTest, ADiagramDrawnIsWrittenReadBackAndKeptThroughSaveAndReopen)
{
    ASSERT_NO_FATAL_FAILURE(StartFbd());
    ASSERT_NO_FATAL_FAILURE(MainKeys({"ctrl+n"}));
    ASSERT_NO_FATAL_FAILURE(InDialog("^Select Model$", {"Return"}));

    // Every palette, then the blocks from them onto the page.
    std::vector<CPoint> at;
    ASSERT_NO_FATAL_FAILURE(WaitButtonsAndPage({kAllPalettesButton}, at, "the button of all palettes"));
    ASSERT_TRUE(desktop.Click(at[0]));
    const std::vector<ButtonPicture> tools{kInputTool, kOutputTool, kAndTool, kTimerTool};
    std::vector<ButtonPicture> buttons = tools;
    buttons.push_back(kConnectButton);
    ASSERT_NO_FATAL_FAILURE(WaitButtonsAndPage(buttons, at, "the palettes' tools, Connect"));
    const CPoint input = at[0], output = at[1], gate = at[2], timer = at[3], connect = at[4];

    ASSERT_TRUE(desktop.Click(input));
    ASSERT_TRUE(desktop.Click(On(kInput1At.x, kInput1At.y)));
    ASSERT_TRUE(desktop.Click(On(kInput2At.x, kInput2At.y)));
    ASSERT_TRUE(desktop.Click(output));
    ASSERT_TRUE(desktop.Click(On(kOutputAt.x, kOutputAt.y)));
    ASSERT_TRUE(desktop.Click(gate));
    ASSERT_TRUE(desktop.Click(On(kAndAt.x, kAndAt.y)));
    ASSERT_TRUE(desktop.Click(timer));
    ASSERT_TRUE(desktop.Click(On(kTimerAt.x, kTimerAt.y)));
    // The timer asks its settings before it is placed. The mode list is the
    // second field; its default, mode 0, is its second entry: two steps down
    // give mode 2, "Off delay timer mode 1". The time base list follows,
    // 0.01 s first: one step down gives 0.1 s; then the preset in seconds,
    // typed over the selected default as a user writes it.
    ASSERT_NO_FATAL_FAILURE(InDialog("^Timer$", {"Tab", "Down", "Down", "Tab", "Down", "Tab", "ctrl+a", "1", "2",
                                                 "period", "5", "Return"}));

    // Connect hides the palettes: the page is where it is then. A wire goes
    // from a click on one pin to a click on the other.
    ASSERT_TRUE(desktop.ClickIn(mainWindow, connect));
    ASSERT_NO_FATAL_FAILURE(WaitButtonsGone(tools, "the palettes' tools"));
    auto wire = [&](const Place& from, int fromY, const Place& to, int toY) {
        EXPECT_TRUE(desktop.Click(On(from.x + kBlockWidth - kIntoStub, from.y + fromY)));
        EXPECT_TRUE(desktop.Click(On(to.x + kIntoStub, to.y + toY)));
    };
    wire(kInput1At, kBlockMiddle, kAndAt, kGateInput1);
    wire(kInput2At, kBlockMiddle, kAndAt, kGateInput2);
    wire(kAndAt, kBlockMiddle, kTimerAt, kTimerInput1);
    wire(kTimerAt, kTimerFirstOutput, kOutputAt, kBlockMiddle);

    // Saved, the diagram holds what was drawn.
    const std::string drawnPath = testenv::ScratchSubdir("diagrams") + "/drawn.vfb";
    ASSERT_NO_FATAL_FAILURE(MainKeys({"ctrl+s"}));
    ASSERT_NO_FATAL_FAILURE(SaveAs(drawnPath));
    const e2e::DiagramFileFacts drawn = WaitDiagramFile(drawnPath);
    EXPECT_EQ(drawn.blocks, kDrawnBlocks);
    ASSERT_EQ(drawn.wires, kDrawnWires) << "the diagram was not drawn as meant";

    // Written into the relay, each drawn block's record as the record
    // layout has it.
    ASSERT_NO_FATAL_FAILURE(Link());
    std::map<std::string, std::string> written;
    std::vector<std::string> frames;
    ASSERT_NO_FATAL_FAILURE(WriteToRelay(written, &frames));
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(relay.FrameCount("CL"), 1);
    for (const std::string& r : Requests())
        EXPECT_EQ(r.substr(3), "01") << r;
    for (const ExpectedRecord& e : kDrawnRecords) {
        const auto got = written.find(e.key);
        ASSERT_NE(got, written.end()) << "the relay got no record " << e.key;
        EXPECT_EQ(got->second.size(), e.length) << e.key;
        EXPECT_EQ(got->second.substr(e2e::kCommandAt, got->second.size() - e2e::kCommandAt - kRecordTail),
                  std::string(e.body))
            << e.key;
    }
    EXPECT_EQ(Records(frames, "HW"), kNewRegisterRecords);
    EXPECT_EQ(Records(frames, "UW"), CharacterRecords(kNoGlyphHex));
    ASSERT_NO_FATAL_FAILURE(ExitByMenu());

    // Read back into a new, empty diagram of a new start, from a relay that
    // holds registers and a display character of the user's besides, then
    // saved under a name of the user's.
    relay.Update([](fakerelay::RelayState& s) {
        for (const char* r : kHeldRegisterRecords)
            s.program["HWDR " + std::string(r).substr(4, 2)] = HeldFrame(r);
        s.program["UW 05"] = HeldFrame(std::string("UW05") + kGlyphHex);
        s.swm[kRegisterDigitsSetting] = 1;
    });
    ASSERT_NO_FATAL_FAILURE(StartFbd());
    ASSERT_NO_FATAL_FAILURE(MainKeys({"ctrl+n"}));
    ASSERT_NO_FATAL_FAILURE(InDialog("^Select Model$", {"Return"}));
    ASSERT_NO_FATAL_FAILURE(Link());
    relay.ClearFrames();
    ASSERT_NO_FATAL_FAILURE(MenuItem("alt+l", "e"));
    // The read ends with the relay's extra settings ("XR"); it runs in one
    // step of the program's, and keys typed meanwhile wait for its end.
    ASSERT_TRUE(WaitFrames("XR"));
    const std::string readPath = testenv::ScratchSubdir("diagrams") + "/readback.vfb";
    ASSERT_NO_FATAL_FAILURE(MenuItem("alt+f", "a"));
    ASSERT_NO_FATAL_FAILURE(SaveAs(readPath));
    const e2e::DiagramFileFacts read = WaitDiagramFile(readPath);
    EXPECT_EQ(read.blocks, kDrawnBlocks);
    EXPECT_EQ(read.wires, kDrawnWires);
    EXPECT_EQ(read.glyphPixels, kGlyphPixels);
    // Written from the diagram read: the registers and the character read.
    std::map<std::string, std::string> rewritten;
    ASSERT_NO_FATAL_FAILURE(WriteToRelay(rewritten, &frames));
    EXPECT_EQ(BlockRecords(rewritten), BlockRecords(written));
    EXPECT_EQ(Records(frames, "HW"), kReadRegisterRecords);
    EXPECT_EQ(Records(frames, "UW"), CharacterRecords(kGlyphHex));
    ASSERT_NO_FATAL_FAILURE(ExitByMenu());

    // Reopened, the diagram read writes the blocks written first, and the
    // character: the file keeps the display characters, not the registers.
    relay.Update([](fakerelay::RelayState& s) { s.program.clear(); });
    ASSERT_NO_FATAL_FAILURE(StartFbd({readPath}));
    ASSERT_NO_FATAL_FAILURE(Link());
    std::map<std::string, std::string> again;
    ASSERT_NO_FATAL_FAILURE(WriteToRelay(again, &frames));
    EXPECT_EQ(BlockRecords(again), BlockRecords(written));
    EXPECT_EQ(Records(frames, "HW"), kNewRegisterRecords);
    EXPECT_EQ(Records(frames, "UW"), CharacterRecords(kGlyphHex));
    ASSERT_NO_FATAL_FAILURE(ExitByMenu());
}

// Two new diagrams, the second in front; Link Com Port in the second while
// the first holds the link: the message that the port is open already,
// closed by its key, leaves the
// keyboard with the editor, whose menu then opens by its key without a
// click. Several rounds: the window manager, asked to give the keyboard to
// the link dialog just as it went away, left it with no window now and then.
TEST_F(FbdShippedTest, TheKeyboardIsBackWithTheEditorAfterThePortOpenedAlready)
{
    constexpr int kRounds = 8;
    const char* const kMessageBox = "^Message$";
    ASSERT_NO_FATAL_FAILURE(StartFbd());
    for (int document = 0; document < 2; ++document) {
        ASSERT_NO_FATAL_FAILURE(MainKeys({"ctrl+n"}));
        ASSERT_NO_FATAL_FAILURE(InDialog("^Select Model$", {"Return"}));
    }
    // The diagram made last is the one in front.
    std::string title;
    const bool second = e2e::WaitFor([&] {
        title = desktop.Title(mainWindow);
        return title.find("[Untitled2]") != std::string::npos;
    });
    desktop.Step("the main window's title: " + title);
    ASSERT_TRUE(second) << "the new diagram is not the active one";
    // The first diagram, chosen in the Window menu, takes the link; then the second.
    ASSERT_NO_FATAL_FAILURE(MenuItem("alt+w", "1"));
    ASSERT_NO_FATAL_FAILURE(Link());
    ASSERT_NO_FATAL_FAILURE(MenuItem("alt+w", "2"));
    for (int round = 1; round <= kRounds; ++round) {
        desktop.Step("round " + std::to_string(round));
        ASSERT_NO_FATAL_FAILURE(MainKeys({"ctrl+l"}));
        // The message shows over the dialog, which closes once it is answered.
        const std::string dlg = desktop.WaitWindow("^Link Com Port$", ownWindows);
        ASSERT_NE(dlg, "") << "no Link Com Port dialog";
        ASSERT_TRUE(desktop.Keys(dlg, {"Return"}));
        const std::string box = desktop.WaitWindow(kMessageBox, ownWindows);
        ASSERT_NE(box, "") << "no message that the port is open already";
        ASSERT_TRUE(desktop.Keys(box, {"Return"}));
        ASSERT_TRUE(desktop.WaitGone(box));
        ASSERT_TRUE(desktop.WaitGone(dlg)) << "the Link Com Port dialog stayed open";
        ASSERT_TRUE(desktop.WaitActive(mainWindow, "the main window"))
            << "round " << round << ": the editor did not become the active window again";
        const std::string menu = OpenMenu("alt+f", false);
        ASSERT_NE(menu, "") << "round " << round << ": the editor did not get the keyboard back";
        ASSERT_TRUE(desktop.Keys({"Escape"}));
        ASSERT_TRUE(desktop.WaitGone(menu));
    }
    ASSERT_NO_FATAL_FAILURE(ExitByMenu());
}

} // namespace
