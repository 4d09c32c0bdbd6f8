// The automatic layout as the Automatic Alignment command runs it (the same
// handler the keypad's "Replace All Items position?" runs): every block's
// picture and texts inside one page, no two blocks' drawings meeting, the
// layout starting at the page's left, each source left of what it feeds
// (but the wires back that open loops), several columns a page, a group
// wider than a page going on into the next page column, no wire
// through a block's picture or one of its texts, no two wires of different
// sources joined, no page left nearly empty before more of its group, each
// block near its sources; diagrams of real sizes and shapes, of every kind
// of block and of a few hundred blocks likewise.
#include "tests/fbd-view/commands_fixture.h"
#include "tests/fbd-view/layoutcheck.h"
#include "tests/fbd-view/layoutdiagrams.h"
#include "tests/fbd-view/showdiagram.h"

#include "bench/largestdiagram.h"
#include "bench/layoutdiagram.h"
#include "bench/layoutshapes.h"

#include "shell/modelcatalog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <set>
#include <utility>

using namespace viewtest;

namespace {

// The model of the diagrams, in the catalogue's list.
constexpr int kTwentyPointModel = 8;
constexpr const char* kTwentyPointName = "RQ7-20KR-D";
// The default page and the plain grid's column step (the page's width less
// 60, shared by eight columns).
constexpr int kPageWidth = 1090;
constexpr int kPageHeight = 680;
constexpr int kColumnStep = 128;
// The papers' places in the print dialog's list.
constexpr int kPaperA3 = 0;
constexpr int kPaperA4 = 1;
constexpr int kPaperA5 = 2;

class LayoutTest : public CommandsTest {
protected:
    // Lays the diagram out with the Automatic Alignment command, then
    // checks it against the pages and the blocks' drawings; a picture of it
    // goes to VLM_SHOT_DIR under `shot`.
    void LayOutAndCheck(const char* shot)
    {
        const auto wires = SortedWires();
        const std::vector<layoutcheck::LabelPlace> labels = layoutcheck::LabelsBefore(view->Diagram());
        Command(ID_ALIGN_AUTO);
        ASSERT_TRUE(TakeTexts().empty());
        EXPECT_EQ(SortedWires(), wires);
        Grab(); // the drawings measured at zoom 1
        Shot(client, shot);
        const CDiagramModel& d = view->Diagram();
        std::printf("%s: %d blocks on %d pages down, %d across\n", shot, d.m_BlockList.GetCount(),
                    view->GetPagesDown(), view->GetPagesAcross());
        EXPECT_EQ(layoutcheck::Overlapping(d), std::vector<std::string>{});
        // Every rule of a layout: wires back only where loops open, groups
        // that fit a page whole, no empty page between used ones, each page
        // column used on at least half its pages, labels kept.
        const layoutcheck::Grid grid{kPageWidth, kPageHeight, view->GetPagesAcross(), view->GetPagesDown()};
        EXPECT_EQ(layoutcheck::Faults(d, grid, labels), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::Straddling(d, kPageWidth, kPageHeight), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::LeftmostOnItsPage(d, kPageWidth), layoutcheck::kFirstColumnX);
        EXPECT_EQ(layoutcheck::WiresThroughBlocks(d), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::JoinedWires(d), std::vector<std::string>{});
        EXPECT_EQ(
            layoutcheck::WiresOffThePages(d, kPageWidth, kPageHeight, view->GetPagesAcross(), view->GetPagesDown()),
            std::vector<std::string>{});
        const int down = view->GetPagesDown();
        EXPECT_EQ(layoutcheck::PagesLeftNearlyEmpty(d, kPageWidth, kPageHeight, down), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::FarFromSources(d, kPageWidth, kPageHeight, down), std::vector<std::string>{});
        // Every page as the view shows it: no wire drawn through value lines;
        // the pages go to VLM_SHOT_DIR to be looked at.
        const std::vector<layoutcheck::PageShot> pages = layoutcheck::ShootPages(*view);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(layoutcheck::DarkInValueLines(d, pages[i].Image, pages[i].Origin), std::vector<std::string>{})
                << "page " << i + 1;
            if (const char* dir = getenv("VLM_SHOT_DIR"))
                pages[i].Image.save(QString::fromStdString(std::string(dir) + "/" + shot + "-page" +
                                                           std::to_string(i + 1) + ".png"));
        }
    }
    int X(const char* name) const { return Block(name)->m_nX; }
    // The wires as "source/pin -> target/pin" pairs, in order.
    std::vector<std::pair<std::string, std::string>> SortedWires() const
    {
        const auto wires = Wires();
        std::vector<std::pair<std::string, std::string>> out(wires.begin(), wires.end());
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace

// Eight inputs into an AND, an OR, an XOR and a NAND, into four outputs: one
// page; the inputs take the columns at the page's left as far down as the
// page holds them, a plain step apart, the gates the next column, the
// outputs the one after; every source left of what it feeds.
TEST_F(LayoutTest, EightInputsIntoFourGatesTakeOnePageFromItsLeft)
{
    OpenWithModel(kTwentyPointModel);
    ASSERT_EQ(doc->CurrentModel->Mode, CString(kTwentyPointName));
    ASSERT_NO_FATAL_FAILURE(layoutdiagrams::EightInputsIntoFourGates(view->Diagram()));
    ASSERT_NO_FATAL_FAILURE(LayOutAndCheck("layout-eight-inputs"));
    EXPECT_EQ(view->GetPagesDown(), 1);
    EXPECT_EQ(view->GetPagesAcross(), 1);
    EXPECT_EQ(X("I01"), layoutcheck::kFirstColumnX);
    EXPECT_EQ(layoutcheck::SourcesRightOrLevel(view->Diagram()), std::vector<std::string>{});
    for (const char* gate : {"B001", "B002", "B003", "B004"})
        EXPECT_EQ((X(gate) - layoutcheck::kFirstColumnX) % kColumnStep, 0) << gate;
}

// Twelve blocks, two timers, a counter and a text block among them, with a
// label over a timer and inputs that feed blocks in more than one column: no
// wire runs through a block, its name or label, or its parameter lines.
TEST_F(LayoutTest, TimersCounterAndTextBlockKeepTheirTextsClearOfWires)
{
    OpenWithModel(kTwentyPointModel);
    ASSERT_NO_FATAL_FAILURE(layoutdiagrams::TwelveBlocks(view->Diagram()));
    ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), 12);
    ASSERT_NO_FATAL_FAILURE(LayOutAndCheck("layout-twelve-blocks"));
    // The outputs in the rightmost column taken, their sources left of them.
    EXPECT_GT(X("Q01"), X("B004"));
    EXPECT_GT(X("B004"), X("B001"));
}

// A diagram of 240 blocks, thirty rows of an input, six gates and an output,
// each gate fed from its own row and the next: over several pages down,
// every rule holds.
TEST_F(LayoutTest, AFewHundredBlocksKeepEveryRule)
{
    ShowChangedDiagram(*view, [](CDiagramModel& d) { layoutdiagram::Build(d); });
    ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), layoutdiagram::kRows * layoutdiagram::kColumns);
    ASSERT_NO_FATAL_FAILURE(LayOutAndCheck("layout-large"));
    EXPECT_EQ(view->GetPagesAcross(), 1);
    EXPECT_GT(view->GetPagesDown(), 1);
}

namespace {

// A diagram of real sizes: what it is called, how it is built, on which
// model, and the most pages across and down it may take.
struct SizedDiagram {
    const char* name;
    std::function<void(CDiagramModel&)> build;
    int model;
    int mostPagesAcross;
    int mostPagesDown;
};

} // namespace

// Diagrams of real sizes, one of every kind of block among them: each is
// laid out without a message on the pages its blocks fill, several columns
// a page, and keeps every rule. The most pages: the ten analog blocks in a
// chain go on into a second page column; the 48 gates stand in two columns
// of twelve blocks (twelve inputs, eight ANDs and four markers) with room
// for their wires, two pages, and a second group below; the blocks of every
// kind, each column two plain steps wide for the parameter lines beside it,
// the tall column of the blocks the inputs feed split side by side so that
// every page column holds blocks on at least half its pages, take five page
// columns and two page rows; the chain of 260 gates of the largest program
// goes on across all eight page columns and only then folds onto the page
// row below.
TEST_F(LayoutTest, DiagramsOfRealSizesUseThePagesRoom)
{
    const SizedDiagram diagrams[] = {
        {"layout-8-analog", layoutdiagrams::EightAnalogBlocks, kFullModel, 2, 1},
        {"layout-12-blocks", layoutdiagrams::TwelveBlocks, kTwentyPointModel, 1, 1},
        {"layout-48-gates", layoutdiagrams::FortyEightGates, kTwentyPointModel, 1, 3},
        {"layout-57-every-kind", layoutdiagrams::EveryKind, kFullModel, 5, 2},
        {"layout-260-gates", largestdiagram::Build, kTwentyPointModel, 8, 3},
    };
    for (const SizedDiagram& sized : diagrams) {
        SCOPED_TRACE(sized.name);
        OpenWithModel(sized.model);
        ShowChangedDiagram(*view, sized.build);
        const int blocks = view->Diagram().m_BlockList.GetCount();
        ASSERT_GT(blocks, 0);
        ASSERT_NO_FATAL_FAILURE(LayOutAndCheck(sized.name));
        EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), blocks);
        EXPECT_LE(view->GetPagesDown(), sized.mostPagesDown);
        EXPECT_LE(view->GetPagesAcross(), sized.mostPagesAcross);
        // Several columns on the first page.
        std::set<int> columns;
        for (const CItemBase* b : view->Diagram().m_BlockList.m_List)
            if (b->m_nX < kPageWidth && b->m_nY < kPageHeight)
                columns.insert(b->m_nX);
        EXPECT_GE(columns.size(), 3u);
    }
}

// The 48 gates: every input left of every gate it feeds, the ones that feed
// gates two columns apart too, and no input alone on a page: every page
// holds a gate.
TEST_F(LayoutTest, FortyEightGatesKeepEveryInputLeftOfItsGates)
{
    OpenWithModel(kTwentyPointModel);
    ShowChangedDiagram(*view, layoutdiagrams::FortyEightGates);
    ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), 48);
    ASSERT_NO_FATAL_FAILURE(LayOutAndCheck("layout-48-gates-order"));
    EXPECT_EQ(layoutcheck::SourcesRightOrLevel(view->Diagram()), std::vector<std::string>{});
    std::set<int> pagesWithGates;
    for (const CItemBase* b : view->Diagram().m_BlockList.m_List)
        if (IsFunctionOrGateType(b->m_nType))
            pagesWithGates.insert(b->m_nY / kPageHeight);
    EXPECT_EQ(int(pagesWithGates.size()), view->GetPagesDown());
}

// Fifty-one NOT gates, none wired: laid out side by side and down, no
// message, no two in one place, on two pages at most.
TEST_F(LayoutTest, FiftyOneUnwiredGatesAreLaidOutSideBySide)
{
    ShowChangedDiagram(*view, [](CDiagramModel& d) {
        CString name;
        for (int i = 1; i <= 51; ++i) {
            name.Format("B%03d", i);
            layoutdiagrams::Add(d, BT_NOT, name);
        }
    });
    ASSERT_NO_FATAL_FAILURE(LayOutAndCheck("layout-51-unwired"));
    EXPECT_LE(view->GetPagesDown(), 2);
}

// More blocks than eight pages down and eight across hold even side by side
// (more than the palette lets a user place: the factory makes them): the
// message, and the diagram stays as it was, with no step added to undo or
// redo and nothing to save.
TEST_F(LayoutTest, ADiagramLargerThanThePagesHoldStaysAsItWas)
{
    constexpr int kMoreThanThePagesHold = 3200;
    ShowChangedDiagram(*view, [](CDiagramModel& d) {
        CString name;
        for (int i = 1; i <= kMoreThanThePagesHold; ++i) {
            name.Format("B%04d", i);
            CItemBase* b = CreateFactoryBlock(BT_NOT);
            b->SetName(name);
            b->m_nX = 7;
            b->m_nY = 11;
            d.AddBlockWithPins(b);
        }
    });
    view->PushUndoState(); // the edit that made the diagram
    doc->SetModifiedFlag(FALSE);
    const int position = view->UndoHistory().Position();
    const std::size_t steps = view->UndoHistory().StepCount();
    Command(ID_ALIGN_AUTO);
    EXPECT_EQ(TakeTexts(), (std::vector<CString>{"The blocks is too many to align automatically"}));
    ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), kMoreThanThePagesHold);
    for (const CItemBase* b : view->Diagram().m_BlockList.m_List)
        ASSERT_EQ(b->m_nX * 1000 + b->m_nY, 7 * 1000 + 11) << b->m_strName.GetString();
    EXPECT_EQ(view->UndoHistory().Position(), position);
    EXPECT_EQ(view->UndoHistory().StepCount(), steps);
    EXPECT_FALSE(view->UndoHistory().CanRedo());
    EXPECT_FALSE(doc->IsModified());
}

namespace {

// A diagram of a real program's shape and the most pages its layout may take.
struct ShapeCase {
    layoutshapes::Shape shape;
    int mostPages;
};

} // namespace

// Diagrams of the shapes real programs take, from ten blocks to the largest
// a relay holds: chains cross-linked with loops through markers, channels
// with self-holds on shared inputs, a plant with a separate group, a pump,
// fan-outs and a long chain. Each keeps every rule, wires of different
// sources apart included; its pages are used (none left nearly empty before
// more of its group), each loop opened at the wire that goes back, each
// block near its sources; a group wider than a page goes on into the next
// page column: the sixty gates of the long chain across all eight; the
// plant's, the largest a relay holds and the nine channels across two, on
// ten pages at most. A second Align moves nothing, and Undo and Redo give
// back each layout exactly.
TEST_F(LayoutTest, ShapesOfRealProgramsKeepEveryRule)
{
    using namespace layoutshapes;
    const ShapeCase cases[] = {
        {{"shape-chains-10", [](CDiagramModel& d) { CrossLinkedChains(d, 2, 3, 0); }}, 1},
        {{"shape-chains-loops-50", [](CDiagramModel& d) { CrossLinkedChains(d, 4, 10, 2); }}, 2},
        {{"shape-chains-292", [](CDiagramModel& d) { CrossLinkedChains(d); }}, 10},
        {{"shape-channels-14", [](CDiagramModel& d) { Channels(d, 1); }}, 2},
        {{"shape-channels-120", [](CDiagramModel& d) { Channels(d); }}, 10},
        {{"shape-plant-35", Plant}, 4},
        {{"shape-pump", Pump}, 1},
        {{"shape-fan-out-26", [](CDiagramModel& d) { FanOut(d, 12); }}, 2},
        {{"shape-long-chain-64", [](CDiagramModel& d) { LongChain(d, 60); }}, 8},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.shape.name);
        OpenWithModel(kFullModel);
        ShowChangedDiagram(*view, c.shape.build);
        view->PushUndoState(); // as the edits that made it did
        const std::vector<std::string> before = layoutcheck::Places(view->Diagram());
        ASSERT_NO_FATAL_FAILURE(LayOutAndCheck(c.shape.name));
        EXPECT_LE(view->GetPagesDown() * view->GetPagesAcross(), c.mostPages);
        layoutcheck::ExpectAlignAgainUndoAndRedo(
            view->Diagram(), [this](UINT id) { Command(id); }, before, layoutcheck::Places(view->Diagram()));
    }
}

// Blocks placed as Align leaves them, each with its comment, and the wires
// between them (output "0" to input `in`), on the A5 page (or another).
struct Placed {
    int type;
    const char* name;
    int x, y;
    const char* comment;
    int mode = 0; // a timer's
};
struct Wired {
    const char* from;
    const char* to;
    int in;
};
void PlaceOnA5(CDiagramModel& d, const std::vector<Placed>& blocks, const std::vector<Wired>& wires,
               int paper = kPaperA5)
{
    ASSERT_TRUE(PageCellOfPaperCombo(paper, g_nPageWidth, g_nPageHeight));
    for (const Placed& p : blocks) {
        CItemBase* b = layoutshapes::Add(d, p.type, p.name, p.mode);
        ASSERT_NE(b, nullptr);
        b->m_strLabel = p.comment;
        b->m_nX = p.x;
        b->m_nY = p.y;
        d.LayoutBlockPins(b);
    }
    for (const Wired& w : wires)
        ASSERT_TRUE(layoutshapes::Wire(d, w.from, w.to, w.in)) << w.from << " -> " << w.to;
}

class LayoutOnA5Test : public CommandsTest {
protected:
    void TearDown() override
    {
        PageCellOfPaperCombo(kPaperA4, g_nPageWidth, g_nPageHeight);
        CommandsTest::TearDown();
    }
    // The diagram as built goes to VLM_SHOT_DIR under `file`, to be opened
    // and aligned in the editor by hand; then Align by the command, which
    // shows no message. The layout's faults, one line each.
    std::vector<std::string> AlignAsBuilt(const std::string& file)
    {
        CDiagramModel& d = view->Diagram();
        view->PushUndoState();
        if (const char* dir = std::getenv("VLM_SHOT_DIR")) {
            const std::string program = std::string(dir) + "/" + file;
            EXPECT_TRUE(doc->OnSaveDocument(program.c_str())) << program;
        }
        const std::vector<layoutcheck::LabelPlace> labels = layoutcheck::LabelsBefore(d);
        Command(ID_ALIGN_AUTO);
        EXPECT_TRUE(TakeTexts().empty());
        const layoutcheck::Grid grid{g_nPageWidth, g_nPageHeight, view->GetPagesAcross(), view->GetPagesDown()};
        return layoutcheck::Faults(d, grid, labels);
    }
    // Aligned as AlignAsBuilt does, the diagram keeps every rule and stands
    // on one page.
    void ExpectAlignedOnOnePage(const std::string& file)
    {
        EXPECT_EQ(AlignAsBuilt(file), std::vector<std::string>{});
        EXPECT_EQ(view->GetPagesDown() * view->GetPagesAcross(), 1);
    }
};

// Blocks as Align left them, where a wire led first takes the only way of
// one led later, routed: every wire clear of the other outputs' wires and of
// the blocks, the wires of each output branching off one another, whichever
// is led first.
// - Two loops close through the first of a row of ramps (tall with their
//   parameter lines), one from each of the two blocks stacked in the last
//   column: the one lane above the blocks holds one wire back, and the wire
//   led there first leaves the other no way over the top; the other goes
//   round below the stack.
// - A multiplexer feeds a ramp to its right and, back, the timer that feeds
//   it; the timer feeds the ramp too. The wire back goes down right of the
//   multiplexer's parameter lines, across the row where its wire into the
//   ramp enters, which branches off it; the timer's wire into the ramp takes
//   the lane over the top.
TEST_F(LayoutOnA5Test, AWireLedFirstLeavesTheOthersTheirWays)
{
    const struct {
        const char* what;
        std::vector<Placed> blocks;
        std::vector<Wired> wires;
        int pagesAcross;
        int pagesDown = 1;
    } cases[] = {
        {"two wires back over the blocks",
         {{BT_AND, "B001", 373, 56, "aaad"},
          {BT_TIMER, "B002", 745, 40, "", 1},
          {BT_AR, "B003", 373, 168, "zzzz"},
          {BT_AR, "B004", 65, 56, "zzzz"},
          {BT_AR, "B005", 219, 56, "zzzz"}},
         {{"B005", "B001", 1},
          {"B001", "B002", 2},
          {"B003", "B002", 3},
          {"B002", "B003", 1},
          {"B001", "B003", 3},
          {"B005", "B003", 4},
          {"B003", "B004", 2},
          {"B001", "B004", 4},
          {"B004", "B005", 1}},
         2},
        {"a wire back down past parameter lines",
         {{BT_MX, "B003", 296, 40, ""}, {BT_TIMER, "B004", 65, 40, "", 1}, {BT_AR, "B005", 450, 56, "zzzz"}},
         {{"B004", "B003", 3}, {"B003", "B004", 3}, {"B004", "B005", 1}, {"B003", "B005", 4}},
         1},
        // A comparator feeds a ramp right of it twice, one wire level, and,
        // back, the first comparator. Its wire back must wait for another
        // output's wire to go first; its short wire into the ramp, free to
        // go, took the upright nearest the output, and the wire back, down
        // that channel, crossed it where it turns right. The short wire waits
        // for the wire back now and branches off its upright.
        {"a wire back held behind other outputs' wires",
         {{BT_COMPARE, "B001", 219, 56, "bbbbbbbb", 2},
          {BT_COMPARE, "B002", 745, 68, "zzzzzzzz", 2},
          {BT_COMPARE, "B003", 450, 74, "zzzzzzzzzzzz", 1},
          {BT_COMPARE, "B004", 976, 74, "zzzzzzzzzzzp", 1},
          {BT_COMPARE, "B005", 1733, 102, "zzzzzzzzzzff", 1},
          {BT_PID, "B006", 1579, 93, "", 2},
          {BT_INPUT, "I01", 745, 617, "", 1},
          {BT_INPUT, "I02", 65, 40, "", 0},
          {BT_COMPARE, "B009", 745, 270, "zzzzzvvvvvvv", 1},
          {BT_AR, "B010", 1425, 93, "vvvv", 3},
          {BT_AR, "B011", 1207, 209, "vvvv", 3}},
         {{"B003", "B009", 4}, {"B003", "B009", 1}, {"B001", "B003", 1}, {"B001", "B006", 1}, {"B003", "B002", 4},
          {"I02", "B001", 2},  {"B009", "B011", 3}, {"B010", "B001", 1}, {"B002", "B004", 2}, {"B002", "B003", 4},
          {"B004", "B010", 1}, {"B010", "B002", 2}, {"B006", "B005", 3}, {"I01", "B011", 1},  {"B009", "B003", 2},
          {"B010", "B006", 3}, {"B004", "B010", 4}, {"B002", "B011", 2}, {"B003", "B006", 2}, {"B002", "B004", 4},
          {"B001", "B003", 3}, {"B003", "B002", 3}, {"B003", "B005", 4}, {"B004", "B001", 4}, {"B001", "B002", 1},
          {"B003", "B005", 1}},
         3,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDiagramModel& d = view->Diagram();
        d.m_BlockList.DeleteAll();
        d.m_PinList.RemoveAll();
        d.m_WireList.RemoveAll();
        ASSERT_NO_FATAL_FAILURE(PlaceOnA5(d, c.blocks, c.wires));
        d.SetPageLayout(g_nPageWidth, g_nPageHeight, c.pagesDown, c.pagesAcross);
        view->BlockDrawings();
        d.RouteWiresClear();
        EXPECT_EQ(layoutcheck::JoinedWires(d), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::CrossingPlaces(d, true), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::WiresThroughBlocks(d), std::vector<std::string>{});
    }
}

// A group of comparators, PIDs and ramps (tall with their parameter lines)
// nearly a page tall, with wires from its first columns on past its tall
// blocks into its last: the rows of those wires below the blocks would stand
// on a page holding no block, which is not kept, and the wires would run
// along each other over the top. The group's lowest block goes on with them
// onto the next page: each wire has a row of its own.
TEST_F(LayoutOnA5Test, WiresPastTallBlocksKeepTheirRowsBelowThem)
{
    CDiagramModel& d = view->Diagram();
    ASSERT_NO_FATAL_FAILURE(PlaceOnA5(d,
                                      {{BT_COMPARE, "B001", 219, 58, "bbbbbbbb"},
                                       {BT_COMPARE, "B002", 745, 87, "zzzzzzzz"},
                                       {BT_COMPARE, "B003", 1425, 56, "dgwtzzzzzzzz"},
                                       {BT_COMPARE, "B004", 976, 601, "zzzzzzzzzzzz"},
                                       {BT_PID, "B005", 1656, 56, ""},
                                       {BT_PID, "B006", 976, 57, ""},
                                       {BT_INPUT, "I01", 65, 40, ""},
                                       {BT_INPUT, "I02", 65, 136, ""},
                                       {BT_AR, "B009", 1810, 90, "vvvv"},
                                       {BT_AR, "B010", 1207, 58, "vvvv"},
                                       {BT_AR, "B011", 450, 66, "vvvv"}},
                                      {{"I01", "B001", 1},
                                       {"I02", "B001", 2},
                                       {"B011", "B002", 2},
                                       {"B003", "B002", 4},
                                       {"B002", "B003", 1},
                                       {"B010", "B003", 4},
                                       {"B002", "B004", 2},
                                       {"B011", "B004", 3},
                                       {"B001", "B005", 1},
                                       {"B003", "B005", 2},
                                       {"B011", "B005", 3},
                                       {"B002", "B006", 4},
                                       {"B005", "B009", 1},
                                       {"B006", "B010", 4},
                                       {"B001", "B011", 2},
                                       {"I01", "B011", 3}}));
    EXPECT_EQ(AlignAsBuilt("layout-wires-past-tall-blocks.vfb"), std::vector<std::string>{});
    EXPECT_EQ(layoutcheck::JoinedWires(d), std::vector<std::string>{});
}

// Two groups of ramps and comparators on A5, each two pages across: the
// first two pages down in its left page column only (a ramp over a
// comparator there), the second one page down. Aligned by the command, the
// second group does not go below the first, which would leave the page
// right of the first's lower part blank between two used ones: every rule
// holds, that one among them.
TEST_F(LayoutOnA5Test, AGroupBesideATallerOneLeavesNoPageBlank)
{
    CDiagramModel& d = view->Diagram();
    ASSERT_NO_FATAL_FAILURE(PlaceOnA5(d,
                                      {{BT_COMPARE, "B001", 373, 1420, "bbbbbmbb"},
                                       {BT_COMPARE, "B002", 219, 601, "zzzzzzzi"},
                                       {BT_INPUT, "I01", 65, 40, ""},
                                       {BT_INPUT, "I02", 65, 1130, ""},
                                       {BT_AR, "B005", 899, 1170, "vvvv"},
                                       {BT_AR, "B006", 745, 1158, "vvvv"},
                                       {BT_AR, "B007", 219, 56, "vvvv"},
                                       {BT_AR, "B008", 450, 635, "vvvv"},
                                       {BT_AR, "B009", 745, 91, "vvrv"},
                                       {BT_AR, "B010", 219, 1146, "vvvv"},
                                       {BT_AR, "B011", 450, 90, "vvvz"}},
                                      {{"I01", "B002", 4},
                                       {"B001", "B005", 1},
                                       {"B006", "B005", 3},
                                       {"B010", "B006", 3},
                                       {"I01", "B007", 3},
                                       {"B007", "B008", 4},
                                       {"B011", "B009", 4},
                                       {"I02", "B010", 2},
                                       {"I02", "B010", 4},
                                       {"B007", "B011", 1}}));
    EXPECT_EQ(AlignAsBuilt("layout-group-beside-a-taller-one.vfb"), std::vector<std::string>{});
}

// A group of comparators and ramps on A5 too tall for one page, where three
// wires back out of the last column run below a ramp of a middle column.
// Ordered above those wires, the blocks after them in the other columns go
// with that ramp onto the second page row; ordered below them, they went
// onto a third, which left the outer page columns holding blocks on one page
// of three. Aligned by the command, every rule holds, that one among them.
TEST_F(LayoutOnA5Test, WiresBackBelowATallBlockTakeNoBlocksAPageFurtherDown)
{
    CDiagramModel& d = view->Diagram();
    ASSERT_NO_FATAL_FAILURE(PlaceOnA5(d,
                                      {{BT_COMPARE, "B001", 2105, 68, "bbbbbbbb"},
                                       {BT_OR, "B002", 219, 52, ""},
                                       {BT_COMPARE, "B003", 976, 68, "zzzzzzzzzzzz"},
                                       {BT_COMPARE, "B004", 976, 1146, "zzzzzzzzzzzy"},
                                       {BT_INPUT, "I01", 450, 389, ""},
                                       {BT_COMPARE, "B006", 373, 68, "zzzzzzzzzzzz"},
                                       {BT_COMPARE, "B007", 1656, 1146, "ffftfdaqaaaa"},
                                       {BT_COMPARE, "B008", 1207, 68, "zzzzvvvvvvvv"},
                                       {BT_AR, "B009", 1425, 601, "vvvv"},
                                       {BT_AR, "B010", 745, 68, "vvvv"},
                                       {BT_AR, "B011", 65, 56, "v"}},
                                      {{"B010", "B001", 1}, {"B008", "B001", 2}, {"B003", "B001", 3},
                                       {"B001", "B002", 1}, {"B011", "B002", 2}, {"B003", "B002", 3},
                                       {"B001", "B003", 1}, {"B001", "B003", 2}, {"B010", "B003", 4},
                                       {"B002", "B004", 2}, {"B011", "B004", 3}, {"B001", "B006", 1},
                                       {"B002", "B006", 4}, {"B004", "B007", 2}, {"B003", "B007", 3},
                                       {"B003", "B008", 1}, {"B001", "B008", 2}, {"B001", "B008", 4},
                                       {"B003", "B009", 1}, {"B002", "B009", 3}, {"B006", "B010", 4},
                                       {"B001", "B011", 2}, {"B009", "B011", 3}}));
    EXPECT_EQ(AlignAsBuilt("layout-wires-back-below-a-tall-block.vfb"), std::vector<std::string>{});
    EXPECT_EQ(view->GetPagesDown(), 2);
}

// Fourteen PIDs and inputs on A3, where wires back into the first PIDs run
// below a PID of a middle column: ordered below those wires, the blocks
// after them made the group taller than a page and it was cut over two;
// above them, it fits one page and stands whole on it.
TEST_F(LayoutOnA5Test, BlocksAboveWiresBackLetTheGroupStandOnOnePage)
{
    CDiagramModel& d = view->Diagram();
    ASSERT_NO_FATAL_FAILURE(PlaceOnA5(d,
                                      {{BT_INPUT, "I01", 65, 40, ""},
                                       {BT_PID, "B001", 389, 70, ""},
                                       {BT_PID, "B002", 875, 1130, ""},
                                       {BT_PID, "B003", 227, 40, ""},
                                       {BT_PID, "B005", 1037, 1145, ""},
                                       {BT_PID, "B006", 227, 331, ""},
                                       {BT_PID, "B007", 1199, 1175, ""},
                                       {BT_PID, "B010", 551, 376, ""},
                                       {BT_PID, "B016", 875, 153, ""},
                                       {BT_PID, "B022", 389, 1415, ""},
                                       {BT_PID, "B024", 551, 85, ""},
                                       {BT_PID, "B025", 227, 622, ""},
                                       {BT_PID, "B028", 1037, 1436, ""},
                                       {BT_PID, "B032", 713, 608, ""}},
                                      {{"B001", "B010", 1}, {"B001", "B024", 2}, {"B001", "B032", 2},
                                       {"B002", "B003", 2}, {"B002", "B005", 2}, {"B003", "B001", 1},
                                       {"B003", "B001", 3}, {"B003", "B002", 3}, {"B005", "B007", 1},
                                       {"B010", "B003", 3}, {"B010", "B028", 1}, {"B016", "B005", 1},
                                       {"B022", "B002", 2}, {"B022", "B007", 3}, {"B024", "B005", 3},
                                       {"I01", "B003", 4}, {"I01", "B006", 2}, {"I01", "B025", 4}},
                                      kPaperA3));
    ExpectAlignedOnOnePage("layout-blocks-above-wires-back.vfb");
}

// A group on A5 of a ramp (tall with its parameter lines) above a marker in
// its first column, the marker feeding two latches and, past them, a PID:
// with the marker's passage kept level with its output, the latches went
// down with it and the group came out just taller than a page; its ramp's
// column, split to fit, then took a second page across. The passage laid
// where the blocks leave room, the group stands whole on one page.
TEST_F(LayoutOnA5Test, PassagesWhereTheBlocksLeaveRoomLetTheGroupStandOnOnePage)
{
    CDiagramModel& d = view->Diagram();
    ASSERT_NO_FATAL_FAILURE(PlaceOnA5(d,
                                      {{BT_MARKER, "M01", 648, 488, "pybjkkwylar", 2},
                                       {BT_RS, "B005", 1632, 800, "", 2},
                                       {BT_RS, "B010", 640, 384, "oyhalqrlf", 1},
                                       {BT_NOT, "B015", 1928, 1248, "s", 1},
                                       {BT_PID, "B016", 584, 464, "rnayzjdcjkh", 1},
                                       {BT_AR, "B018", 1928, 1464, "", 3}},
                                      {{"M01", "B010", 1},
                                       {"M01", "B005", 2},
                                       {"M01", "B016", 2},
                                       {"B018", "B015", 1},
                                       {"B015", "B016", 1}}));
    ExpectAlignedOnOnePage("layout-passages-where-the-blocks-leave-room.vfb");
}

// A group on A5 of a multiplexer fed by a marker, an analog input and a
// comparator, and a gate that the comparator's source feeds besides: the
// marker and the analog input stood right before the multiplexer, the gate
// right after its source, all four in the comparator's column, which grew
// taller than a page and cut the group over two. With blocks of that column
// moved to columns with room (each still right of its sources and left of
// what it feeds), the group stands whole on one page.
TEST_F(LayoutOnA5Test, AColumnTallerThanAPageGivesBlocksToColumnsWithRoom)
{
    CDiagramModel& d = view->Diagram();
    ASSERT_NO_FATAL_FAILURE(PlaceOnA5(d,
                                      {{BT_MX, "B002", 376, 1680, "", 1},
                                       {BT_INPUT, "I01", 104, 1528, "", 3},
                                       {BT_AINPUT, "Ai01", 824, 1976, "", 3},
                                       {BT_MARKER, "M02", 1784, 360, "txpqmaww", 2},
                                       {BT_AND, "B021", 1640, 1824, "lvchirdcxfaa", 0},
                                       {BT_COMPARE, "B022", 496, 1400, "raokaj", 1},
                                       {BT_AND, "B032", 480, 1936, "smkr", 2}},
                                      {{"Ai01", "B002", 3},
                                       {"B022", "B002", 4},
                                       {"M02", "B002", 1},
                                       {"I01", "B022", 3},
                                       {"B032", "B022", 4},
                                       {"B032", "B021", 1}}));
    ExpectAlignedOnOnePage("layout-tall-column-gives-blocks.vfb");
}

// A group on A5 of comparators, multiplexers, PIDs and edge blocks, taller
// than a page but within two. Its first page ending where the fewest wires
// cross left the rest taller than the second page, and the group took
// three; it ends now where the rest fits the next page, so the group
// takes two, and nothing is left on a third page row alone.
TEST_F(LayoutOnA5Test, AGroupTallerThanAPageIsCutOntoTheFewestPages)
{
    CDiagramModel& d = view->Diagram();
    ASSERT_NO_FATAL_FAILURE(PlaceOnA5(d,
                                      {{BT_COMPARE, "B001", 240, 880, "", 1},
                                       {BT_NOT, "B003", 1416, 1312, "", 3},
                                       {BT_ANDEDGE, "B004", 1144, 1008, "dpurocvv", 2},
                                       {BT_MX, "B005", 824, 240, "", 2},
                                       {BT_MX, "B006", 280, 1136, "", 2},
                                       {BT_COMPARE, "B007", 1632, 1192, "zckgesieofk", 0},
                                       {BT_AND, "B011", 1576, 1480, "ofaos", 0},
                                       {BT_COMPARE, "B012", 104, 328, "", 0},
                                       {BT_AR, "B013", 1312, 1000, "", 3},
                                       {BT_COMPARE, "B016", 696, 1800, "", 0},
                                       {BT_XOR, "B018", 416, 400, "fgyljgcukut", 3},
                                       {BT_AND, "B020", 1800, 200, "hc", 3},
                                       {BT_ANDEDGE, "B021", 920, 168, "", 2},
                                       {BT_PID, "B026", 1168, 432, "wlp", 2},
                                       {BT_TIMER, "B030", 2024, 1328, "", 3},
                                       {BT_PID, "B039", 296, 1360, "qtgwgmrgtyfa", 2}},
                                      {{"B018", "B039", 1},
                                       {"B030", "B021", 3},
                                       {"B004", "B039", 3},
                                       {"B030", "B006", 2},
                                       {"B013", "B011", 2},
                                       {"B012", "B013", 1},
                                       {"B011", "B004", 2},
                                       {"B016", "B001", 3},
                                       {"B005", "B026", 3},
                                       {"B001", "B005", 1},
                                       {"B005", "B020", 2},
                                       {"B021", "B007", 3},
                                       {"B020", "B007", 4},
                                       {"B021", "B003", 1},
                                       {"B003", "B011", 1}}));
    EXPECT_EQ(AlignAsBuilt("layout-cut-onto-the-fewest-pages.vfb"), std::vector<std::string>{});
    EXPECT_EQ(view->GetPagesDown(), 2);
}

// Two groups on A5: multiplexers, PIDs, a comparator and edge blocks two
// pages wide and three down, whose second page row holds blocks under its
// first page column only, and a gate alone. Placed in reading order, the
// gate went beside the large group's first page row, leaving the page right
// of its second page row blank between used ones. A group standing whole on
// a page beside other groups' blocks goes onto such a page: no page is
// blank between used ones.
TEST_F(LayoutOnA5Test, AGroupAloneFillsAPageLeftBlankBetweenUsedOnes)
{
    CDiagramModel& d = view->Diagram();
    ASSERT_NO_FATAL_FAILURE(PlaceOnA5(d,
                                      {{BT_XOR, "B001", 672, 312, "", 0},
                                       {BT_MX, "B002", 440, 480, "", 0},
                                       {BT_MX, "B003", 1968, 328, "fvfxd", 3},
                                       {BT_COMPARE, "B004", 1840, 928, "ucttgiiqh", 0},
                                       {BT_AND, "B005", 1040, 912, "wffk", 3},
                                       {BT_OUTPUT, "Q01", 104, 464, "vfibpwtweg", 0},
                                       {BT_ANDEDGE, "B007", 40, 1424, "nqi", 1},
                                       {BT_XOR, "B008", 1840, 1672, "", 2},
                                       {BT_PID, "B009", 1368, 1680, "", 1},
                                       {BT_ANDEDGE, "B010", 416, 1800, "toiop", 1},
                                       {BT_PID, "B011", 200, 2016, "jxefwfypula", 0},
                                       {BT_MX, "B012", 720, 1248, "qoay", 2},
                                       {BT_MX, "B013", 1584, 1728, "ijmsqoukjdu", 3},
                                       {BT_AND, "B014", 1272, 776, "", 3},
                                       {BT_TIMER, "B015", 1840, 536, "xusxo", 2}},
                                      {{"B010", "B004", 4}, {"B008", "B005", 1}, {"B009", "B002", 3},
                                       {"B012", "B010", 2}, {"B005", "B007", 2}, {"Q01", "B015", 2},
                                       {"B015", "B002", 2}, {"Q01", "B011", 3}, {"B008", "B004", 2},
                                       {"B003", "B012", 4}, {"B014", "B011", 1}, {"B007", "B002", 4},
                                       {"B002", "B007", 1}, {"B013", "B014", 2}}));
    EXPECT_EQ(AlignAsBuilt("layout-group-fills-a-blank-page.vfb"), std::vector<std::string>{});
    EXPECT_EQ(view->GetPagesAcross() * view->GetPagesDown(), 6);
}

// A group on A5 of 25 blocks, three pages across and four down, whose
// third page column held blocks on its first page only: the last comparator
// and the OR gate it feeds. The OR gate moves down its page column onto the
// second page, where its group stands too (down only: its wire still comes
// from the left), so that page column holds blocks on half its pages.
TEST_F(LayoutOnA5Test, ABlockMovesDownItsPageColumnOntoAPageOfItsGroup)
{
    CDiagramModel& d = view->Diagram();
    ASSERT_NO_FATAL_FAILURE(PlaceOnA5(
        d,
        {{BT_COMPARE, "B001", 792, 864, "", 0},
         {BT_MX, "B002", 1536, 1560, "yxqwfrdw", 1},
         {BT_AINPUT, "Ai01", 1360, 408, "go", 1},
         {BT_TIMER, "B004", 592, 824, "", 0},
         {BT_ANDEDGE, "B005", 1024, 808, "", 2},
         {BT_XOR, "B006", 104, 1560, "", 2},
         {BT_AND, "B007", 8, 992, "dfq", 2},
         {BT_AR, "B008", 1136, 1336, "", 3},
         {BT_MX, "B009", 464, 952, "exhuqugdmufu", 0},
         {BT_MX, "B010", 1952, 952, "lkcz", 1},
         {BT_INPUT, "I01", 808, 1400, "kgfmqijogz", 1},
         {BT_RS, "B012", 128, 1808, "yv", 3},
         {BT_COUNTER, "B013", 48, 48, "", 2},
         {BT_AINPUT, "Ai02", 0, 1696, "ajynebrclu", 2},
         {BT_NOT, "B015", 848, 616, "rhipkens", 3},
         {BT_OR, "B016", 1464, 544, "", 1},
         {BT_TIMER, "B017", 1328, 2000, "", 2},
         {BT_PID, "B018", 872, 1040, "ylp", 2},
         {BT_COMPARE, "B019", 1744, 72, "kkuohx", 1},
         {BT_AND, "B020", 968, 320, "d", 2},
         {BT_XOR, "B021", 1848, 1648, "vhi", 3},
         {BT_ANDEDGE, "B022", 536, 912, "hw", 1},
         {BT_AND, "B023", 1536, 16, "", 3},
         {BT_MARKER, "M01", 968, 1120, "", 0},
         {BT_ANDEDGE, "B025", 1680, 1920, "vrfdbidysry", 1},
         {BT_AINPUT, "Ai03", 32, 160, "", 3}},
        {{"B009", "B019", 2}, {"I01", "B019", 1},  {"Ai01", "B022", 3}, {"B002", "B007", 1}, {"B017", "B006", 1},
         {"B005", "B025", 3}, {"Ai01", "B013", 3}, {"M01", "B006", 2},  {"B004", "B001", 1}, {"B021", "B023", 3},
         {"B022", "B018", 3}, {"B010", "B019", 4}, {"B004", "B001", 2}, {"B015", "B008", 4}, {"Ai01", "B002", 3},
         {"B021", "B012", 2}, {"Ai01", "B004", 2}, {"B022", "B018", 1}, {"B015", "B005", 1}, {"Ai03", "B009", 4},
         {"B008", "B010", 2}, {"B010", "B009", 1}, {"B001", "B016", 2}, {"Ai02", "B007", 2}, {"B007", "B002", 2},
         {"B022", "B013", 4}, {"B021", "B020", 2}, {"B015", "B013", 2}, {"M01", "B008", 1},  {"B008", "B022", 2},
         {"B021", "B019", 3}, {"B008", "B017", 3}, {"Ai03", "B010", 4}, {"B022", "B013", 1}, {"B010", "B022", 1},
         {"B018", "B001", 3}, {"M01", "B020", 1}}));
    EXPECT_EQ(AlignAsBuilt("layout-block-moves-down-its-page-column.vfb"), std::vector<std::string>{});
}

// Groups on A5 of 22 blocks: the largest four pages across, its rows of
// counters, comparators and timers on the first page row, and a gate alone
// beside its last ones; the fourth page column held blocks on one of three
// pages. The gate alone moves onto that column's second page.
TEST_F(LayoutOnA5Test, AGroupAloneFillsAThinPageColumn)
{
    CDiagramModel& d = view->Diagram();
    ASSERT_NO_FATAL_FAILURE(PlaceOnA5(
        d,
        {{BT_NOT, "B001", 872, 2016, "", 0},
         {BT_TIMER, "B002", 1912, 1496, "", 3},
         {BT_COUNTER, "B003", 1296, 248, "", 3},
         {BT_INPUT, "I01", 1632, 1032, "", 0},
         {BT_COUNTER, "B005", 1784, 1008, "scyqqmqmzug", 2},
         {BT_RS, "B006", 1144, 576, "y", 3},
         {BT_INPUT, "I02", 744, 1208, "mat", 3},
         {BT_COMPARE, "B008", 1216, 504, "", 0},
         {BT_PID, "B009", 480, 104, "", 2},
         {BT_NOT, "B010", 1888, 1344, "sjrbjsspoxuk", 1},
         {BT_AINPUT, "Ai01", 1688, 1608, "", 3},
         {BT_AINPUT, "Ai02", 360, 512, "lh", 0},
         {BT_COMPARE, "B013", 1856, 440, "duxnj", 2},
         {BT_AR, "B014", 16, 1352, "avlzfewo", 2},
         {BT_COUNTER, "B015", 1672, 1744, "", 1},
         {BT_AND, "B016", 1704, 1256, "qctnuwiu", 0},
         {BT_AINPUT, "Ai03", 400, 1096, "", 1},
         {BT_COMPARE, "B018", 64, 488, "", 1},
         {BT_MX, "B019", 1328, 1504, "t", 1},
         {BT_XOR, "B020", 1784, 264, "", 3},
         {BT_NOT, "B021", 632, 1536, "nsukvjvcg", 3},
         {BT_XOR, "B022", 1688, 1712, "zkqzjxqofi", 0}},
        {{"B010", "B014", 1}, {"B005", "B015", 1}, {"B019", "B006", 2}, {"B014", "B022", 1}, {"B001", "B018", 3},
         {"B014", "B019", 2}, {"Ai01", "B015", 2}, {"B015", "B008", 3}, {"B019", "B013", 1}, {"I01", "B003", 1},
         {"B002", "B006", 1}, {"B006", "B019", 1}, {"B010", "B003", 2}, {"B006", "B005", 1}, {"B008", "B005", 2},
         {"B006", "B002", 1}, {"B006", "B002", 3}, {"B013", "B005", 3}, {"B018", "B008", 1}, {"B016", "B018", 2},
         {"Ai01", "B016", 2}, {"I02", "B021", 1},  {"B010", "B005", 4}, {"I02", "B016", 1},  {"I01", "B008", 4},
         {"Ai02", "B008", 2}, {"B008", "B013", 4}, {"B013", "B010", 1}, {"B005", "B015", 4}, {"I02", "B009", 2}}));
    EXPECT_EQ(AlignAsBuilt("layout-group-fills-a-thin-page-column.vfb"), std::vector<std::string>{});
}

// 43 blocks on A4: a group two pages wide whose blocks run on down its
// first page column only, and a ramp alone. The ramp stood below the others
// in the second page column, with a page between them that holds no block
// (the wide group's stretch held that page down to its lower blocks beside
// it). The ramp moves onto that page, clear of every drawing and wire.
TEST_F(LayoutOnA5Test, AGroupAloneFillsAPageBesideTheLowerPartOfAWideGroup)
{
    CDiagramModel& d = view->Diagram();
    ASSERT_NO_FATAL_FAILURE(PlaceOnA5(
        d,
        {{BT_OUTPUT, "Q01", 304, 416, "sfnrjgbh", 1},
         {BT_COMPARE, "B002", 8, 384, "", 2},
         {BT_PID, "B003", 720, 864, "", 0},
         {BT_INPUT, "I01", 408, 304, "wzhd", 1},
         {BT_MX, "B005", 1048, 944, "", 3},
         {BT_AR, "B006", 832, 296, "", 1},
         {BT_AR, "B007", 48, 904, "", 0},
         {BT_AR, "B008", 1568, 816, "", 1},
         {BT_INPUT, "I02", 320, 264, "", 1},
         {BT_OUTPUT, "Q02", 1152, 776, "", 2},
         {BT_MX, "B011", 272, 152, "ggy", 0},
         {BT_TIMER, "B012", 632, 1408, "", 0},
         {BT_COUNTER, "B013", 1456, 944, "", 3},
         {BT_OR, "B014", 1056, 600, "", 2},
         {BT_MX, "B015", 1744, 16, "wsalpibjrw", 1},
         {BT_ANDEDGE, "B016", 904, 1832, "", 3},
         {BT_NOT, "B017", 1704, 104, "", 2},
         {BT_MARKER, "M01", 456, 1384, "", 2},
         {BT_AINPUT, "Ai01", 560, 112, "", 2},
         {BT_OUTPUT, "Q03", 1256, 456, "", 2},
         {BT_AR, "B021", 1640, 1240, "", 2},
         {BT_MX, "B022", 1288, 2032, "", 1},
         {BT_AR, "B023", 504, 1664, "", 1},
         {BT_COMPARE, "B024", 912, 608, "i", 3},
         {BT_XOR, "B025", 248, 280, "yatczrakto", 0},
         {BT_AR, "B026", 224, 1048, "", 2},
         {BT_MARKER, "M02", 1320, 816, "", 2},
         {BT_XOR, "B028", 776, 216, "", 1},
         {BT_ANDEDGE, "B029", 576, 1336, "", 1},
         {BT_OUTPUT, "Q04", 1136, 584, "bqzgl", 2},
         {BT_COUNTER, "B031", 272, 336, "txb", 1},
         {BT_MX, "B032", 1144, 1480, "", 1},
         {BT_OUTPUT, "Q05", 480, 688, "mmuwzt", 3},
         {BT_INPUT, "I03", 184, 1192, "qz", 0},
         {BT_AR, "B035", 528, 216, "", 0},
         {BT_OUTPUT, "Q06", 1976, 1816, "dhqoy", 3},
         {BT_PID, "B037", 384, 1720, "cupbccv", 1},
         {BT_AR, "B038", 1944, 1056, "qdkmcatwgqc", 1},
         {BT_NOT, "B039", 104, 1176, "", 0},
         {BT_AR, "B040", 232, 208, "", 2},
         {BT_AND, "B041", 560, 512, "", 1},
         {BT_AND, "B042", 896, 208, "aejwherxxig", 1},
         {BT_PID, "B043", 144, 800, "", 0},
         {BT_COMPARE, "B044", 96, 568, "yhebptitattk", 3},
         {BT_AND, "B045", 368, 1160, "kvnmdyqzalb", 2},
         {BT_RS, "B046", 464, 80, "", 0}},
        {{"M01", "B022", 1},  {"M01", "B017", 1},  {"B046", "B041", 1}, {"B021", "B024", 2}, {"B032", "B042", 2},
         {"Q06", "Q05", 1},   {"B026", "B015", 1}, {"M01", "B006", 4},  {"B003", "B037", 1}, {"B006", "B011", 1},
         {"B024", "B006", 2}, {"B003", "B045", 3}, {"B023", "B025", 1}, {"B025", "B023", 1}, {"B016", "B013", 3},
         {"B026", "B042", 1}, {"Ai01", "B038", 1}, {"B037", "Q04", 1},  {"B028", "M01", 1},  {"B016", "B024", 1},
         {"B028", "B016", 3}, {"B021", "B041", 2}, {"Q04", "B008", 2},  {"B006", "Q06", 1},  {"I02", "B005", 2},
         {"I02", "B015", 3},  {"B005", "B032", 4}, {"I02", "B029", 2},  {"B029", "B038", 3}, {"M02", "B026", 2},
         {"B015", "B007", 2}, {"B041", "B044", 1}, {"Q06", "B023", 4},  {"Q01", "B014", 2},  {"B008", "B006", 1},
         {"B013", "B043", 3}, {"B007", "B015", 4}},
        kPaperA4));
    EXPECT_EQ(AlignAsBuilt("layout-group-fills-a-page-beside-a-wide-group.vfb"), std::vector<std::string>{});
}

// 13 blocks on A5 in one group two pages wide and three down, whose first
// page column held blocks on its first page only. A block there moves down
// its page column onto the page below: the channels of its own group beside
// its column, planned as wide as the gap between the columns, do not hold
// the column itself.
TEST_F(LayoutOnA5Test, ABlockMovesDownBesideItsOwnGroupsChannels)
{
    CDiagramModel& d = view->Diagram();
    ASSERT_NO_FATAL_FAILURE(PlaceOnA5(
        d,
        {{BT_AND, "B001", 1128, 400, "nft", 3},
         {BT_MARKER, "M01", 1992, 1792, "", 3},
         {BT_OUTPUT, "Q01", 1704, 1976, "", 2},
         {BT_TIMER, "B004", 496, 1208, "pmla", 3},
         {BT_ANDEDGE, "B005", 640, 768, "", 3},
         {BT_XOR, "B006", 1544, 744, "", 3},
         {BT_MARKER, "M02", 1792, 1400, "", 0},
         {BT_INPUT, "I01", 136, 1336, "", 2},
         {BT_MX, "B009", 736, 1864, "", 3},
         {BT_AND, "B010", 384, 1264, "", 3},
         {BT_AINPUT, "Ai01", 280, 688, "", 0},
         {BT_PID, "B012", 1920, 592, "tsv", 1},
         {BT_COMPARE, "B013", 1056, 1760, "vc", 3}},
        {{"B001", "B012", 2}, {"B001", "B005", 1}, {"B004", "B005", 2}, {"I01", "B013", 1},  {"B001", "B009", 1},
         {"M02", "B006", 1},  {"B010", "B006", 2}, {"B004", "B012", 1}, {"Ai01", "B004", 3}, {"Ai01", "B012", 3},
         {"M01", "B009", 2},  {"B012", "M01", 1},  {"B012", "B001", 1}, {"M02", "B013", 3},  {"B006", "B004", 1},
         {"M02", "B009", 4},  {"B001", "B009", 3}, {"Q01", "B005", 3},  {"B012", "B013", 2}, {"B012", "B001", 3},
         {"B009", "B001", 2}, {"B012", "Q01", 1}}));
    EXPECT_EQ(AlignAsBuilt("layout-block-moves-down-beside-its-channels.vfb"), std::vector<std::string>{});
}

// 12 blocks on A4 whose blocks stand exactly a page tall and whose passages
// below the last of them reach further: the group went onto two pages, as
// none of the other ways was tried for a group no taller than a page by its
// blocks. With its columns nearly a page tall each split into two side by
// side, it fits one page.
TEST_F(LayoutOnA5Test, AGroupWhosePassagesReachBelowAPageIsLaidOutAgain)
{
    CDiagramModel& d = view->Diagram();
    ASSERT_NO_FATAL_FAILURE(PlaceOnA5(d,
                                      {{BT_XOR, "B001", 736, 1072, "ce", 2},
                                       {BT_COUNTER, "B002", 1856, 256, "", 2},
                                       {BT_AND, "B003", 528, 1600, "ozidsbbt", 0},
                                       {BT_COUNTER, "B006", 272, 1888, "", 1},
                                       {BT_PID, "B013", 1496, 312, "", 2},
                                       {BT_RS, "B017", 1248, 512, "mxnwexunr", 0},
                                       {BT_AND, "B018", 800, 1712, "nmezsqkzmxtu", 1},
                                       {BT_RS, "B020", 1152, 1512, "", 0},
                                       {BT_OR, "B026", 768, 1152, "", 1},
                                       {BT_OR, "B032", 936, 1952, "", 1},
                                       {BT_XOR, "B033", 2008, 848, "j", 1},
                                       {BT_RS, "B034", 904, 1960, "", 0}},
                                      {{"B034", "B006", 4},
                                       {"B032", "B013", 4},
                                       {"B017", "B013", 3},
                                       {"B003", "B026", 1},
                                       {"B034", "B002", 3},
                                       {"B018", "B026", 3},
                                       {"B026", "B002", 1},
                                       {"B001", "B006", 2},
                                       {"B001", "B013", 1},
                                       {"B001", "B033", 1},
                                       {"B026", "B018", 2},
                                       {"B020", "B032", 1}},
                                      kPaperA4));
    EXPECT_EQ(AlignAsBuilt("layout-group-passages-below-a-page.vfb"), std::vector<std::string>{});
}

// 23 blocks on A5 in one group three pages wide and four down, whose last
// column, one block, stood alone in the third page column (blocks on one of
// its four pages): the columns go whole steps apart, and the last one with
// the lanes of its wire back beside it did not fit the second page column.
// A block that feeds nothing moves right onto the third page column's
// second page, clear of every drawing and wire: its wires still come from
// the left, and from a page next to it.
TEST_F(LayoutOnA5Test, ABlockWhoseWiresRunRightMovesAcrossOntoAThinPageColumn)
{
    CDiagramModel& d = view->Diagram();
    ASSERT_NO_FATAL_FAILURE(PlaceOnA5(
        d,
        {{BT_COMPARE, "B001", 96, 1096, "l", 1},
         {BT_NOT, "B002", 1888, 168, "", 3},
         {BT_COMPARE, "B003", 1936, 952, "jmmifqh", 2},
         {BT_PID, "B004", 1952, 968, "", 1},
         {BT_OR, "B005", 1552, 120, "ghkjfu", 3},
         {BT_COUNTER, "B006", 824, 128, "wa", 1},
         {BT_ANDEDGE, "B007", 1376, 1328, "dgglfitvfnwi", 3},
         {BT_PID, "B008", 464, 1800, "krhpfthrxifs", 3},
         {BT_PID, "B009", 1112, 1432, "lujjm", 3},
         {BT_AR, "B010", 568, 1808, "", 3},
         {BT_COMPARE, "B011", 1496, 1552, "oktte", 1},
         {BT_INPUT, "I01", 1064, 704, "", 1},
         {BT_RS, "B013", 0, 320, "", 1},
         {BT_MX, "B014", 1064, 976, "", 2},
         {BT_COMPARE, "B015", 1872, 2032, "mkm", 1},
         {BT_OUTPUT, "Q01", 1376, 520, "xkkkhhzibwq", 3},
         {BT_TIMER, "B017", 1264, 1720, "", 0},
         {BT_TIMER, "B018", 1472, 504, "", 2},
         {BT_AND, "B019", 40, 136, "ikdmktk", 0},
         {BT_RS, "B020", 1560, 168, "otvtc", 1},
         {BT_COMPARE, "B021", 496, 1888, "", 1},
         {BT_COUNTER, "B022", 1672, 920, "pbmtkywcau", 2},
         {BT_AINPUT, "Ai01", 1560, 568, "oprwpbzmn", 0}},
        {{"B002", "B004", 4}, {"I01", "B013", 2},  {"B007", "B011", 1}, {"B017", "B003", 2}, {"B011", "B015", 1},
         {"B018", "B014", 3}, {"B005", "B022", 2}, {"B005", "B022", 1}, {"B013", "B003", 1}, {"B018", "B006", 3},
         {"B001", "B015", 3}, {"B008", "B009", 1}, {"B020", "B014", 2}, {"B008", "B022", 4}, {"B003", "B021", 3},
         {"Ai01", "B014", 1}, {"B003", "B021", 1}, {"B008", "Q01", 1},  {"B002", "B004", 3}, {"B003", "B011", 3},
         {"B015", "B011", 4}, {"B015", "B001", 1}, {"B007", "B001", 3}, {"B010", "B005", 3}, {"B008", "B010", 4},
         {"Q01", "B019", 1},  {"B010", "B011", 2}, {"Ai01", "B007", 3}, {"Q01", "B021", 4},  {"B007", "B002", 1},
         {"B013", "B001", 2}}));
    EXPECT_EQ(AlignAsBuilt("layout-block-moves-across-onto-a-thin-page-column.vfb"), std::vector<std::string>{});
}

// 34 blocks on A5 over four page columns, whose first page column held one
// block alone on its fourth page: a source whose one wire runs right, the
// last piece of its group. The third page between held no block, and
// moving the block up its page column would leave the page beside that one
// blank. It moves across and up onto the second page column's third page,
// and the fourth page row, left without blocks, goes.
TEST_F(LayoutOnA5Test, ABlockAloneOnItsPageMovesWhereItLeavesNoPageBlank)
{
    CDiagramModel& d = view->Diagram();
    ASSERT_NO_FATAL_FAILURE(PlaceOnA5(
        d,
        {{BT_MARKER, "M01", 880, 480, "", 1},
         {BT_MX, "B002", 856, 1784, "", 0},
         {BT_OR, "B003", 1424, 1384, "utrxbg", 2},
         {BT_XOR, "B004", 1368, 1568, "", 1},
         {BT_OUTPUT, "Q01", 1936, 1504, "xtxturwp", 1},
         {BT_AINPUT, "Ai01", 1296, 176, "eairmaprmzw", 3},
         {BT_RS, "B007", 1624, 2024, "ikzss", 0},
         {BT_COMPARE, "B008", 1376, 264, "", 3},
         {BT_MX, "B009", 1144, 1136, "bwlwgjshsy", 0},
         {BT_MARKER, "M02", 960, 1688, "", 0},
         {BT_XOR, "B011", 688, 1432, "", 0},
         {BT_AND, "B012", 560, 624, "", 1},
         {BT_PID, "B013", 0, 544, "", 1},
         {BT_RS, "B014", 1840, 1248, "zjkrnfdts", 1},
         {BT_XOR, "B015", 160, 704, "hsqkh", 0},
         {BT_AINPUT, "Ai02", 744, 1296, "wv", 3},
         {BT_COMPARE, "B017", 192, 1624, "ftjnwdj", 3},
         {BT_AINPUT, "Ai03", 568, 1800, "", 0},
         {BT_AR, "B019", 808, 1008, "", 0},
         {BT_XOR, "B020", 1320, 1720, "", 3},
         {BT_MARKER, "M03", 1560, 704, "", 0},
         {BT_OUTPUT, "Q02", 392, 1264, "cshrpwjt", 2},
         {BT_COUNTER, "B023", 336, 568, "h", 0},
         {BT_TIMER, "B024", 416, 752, "", 2},
         {BT_PID, "B025", 264, 1632, "", 1},
         {BT_MX, "B026", 1616, 664, "", 2},
         {BT_PID, "B027", 1656, 48, "w", 3},
         {BT_ANDEDGE, "B028", 824, 1512, "heds", 1},
         {BT_PID, "B029", 288, 2008, "qixsdjakjn", 2},
         {BT_ANDEDGE, "B030", 1616, 312, "fzyzdby", 0},
         {BT_AR, "B031", 1864, 64, "", 3},
         {BT_ANDEDGE, "B032", 1840, 0, "zrlskzjxyrwk", 2},
         {BT_COUNTER, "B033", 1880, 136, "", 2},
         {BT_AINPUT, "Ai04", 520, 512, "", 2}},
        {{"Ai02", "B026", 1}, {"M02", "B009", 1},  {"B013", "B008", 2}, {"B011", "B020", 2}, {"Ai04", "B011", 2},
         {"Ai01", "B015", 2}, {"B011", "B024", 1}, {"B033", "B008", 3}, {"B032", "B019", 2}, {"B026", "B029", 3},
         {"B017", "B029", 4}, {"Q01", "B032", 2},  {"B017", "B002", 2}, {"Ai03", "B012", 2}, {"B002", "B013", 1},
         {"Ai02", "B019", 3}, {"B031", "B014", 1}, {"B011", "B032", 3}, {"B024", "B017", 2}, {"B032", "B030", 1},
         {"B014", "B031", 1}, {"M02", "B029", 2},  {"B028", "B011", 1}, {"B011", "B032", 1}, {"B020", "B033", 1},
         {"B019", "B008", 1}, {"B023", "B025", 1}, {"B029", "B030", 2}, {"M02", "B027", 4},  {"B008", "B033", 3},
         {"M01", "B033", 4},  {"M01", "B014", 2},  {"B014", "B025", 3}, {"Q02", "B002", 3},  {"B003", "B027", 1},
         {"B012", "B009", 2}, {"B004", "B026", 3}, {"B002", "B004", 1}, {"B028", "Q02", 1},  {"B012", "M01", 1},
         {"M01", "B028", 1},  {"B013", "B002", 4}, {"B002", "B029", 1}}));
    EXPECT_EQ(AlignAsBuilt("layout-block-alone-leaves-no-page-blank.vfb"), std::vector<std::string>{});
    EXPECT_EQ(view->GetPagesDown(), 3);
}

// Groups of 11 blocks on A5, each one group of loops, where the page
// filling moves a block onto a page of another page column or row, each of
// its wires still running as it ran:
// - four page columns wide and three down, whose last column, a ramp on two
//   loops, stood alone in the fourth page column (blocks on one of its three
//   pages). Its wires into it still come from the left and its wires back
//   still run back where it moves onto the third page column's second page,
//   beside its source there: the stretches its own wires were to take there
//   go with it, and the fourth page column, left without blocks, goes.
// - five page columns wide and two down, whose second page row held blocks on
//   its second and fourth pages only, the third blank between them. A block
//   of the third page column moves down onto it: its wires still run as they
//   ran, and it stands as near its sources as before. A block it feeds back
//   into stood far from all its sources already, which keeps no move from the
//   page.
// - three page columns wide and four down, whose last block, a ramp on loops,
//   stood alone in the third page column (blocks on one of its four pages),
//   fed by a ramp too near the second page column's edge for it to stand
//   beside. That ramp moves across onto the third page column's second page,
//   the last ramp moving right on its page so that the wire between them
//   keeps a channel's room: the third page column then holds blocks on two of
//   its four pages.
// - three page columns wide and four down, whose last page column held a
//   comparator alone, fed by a ramp near the second page column's right
//   edge: no move left fewer pages wrong. That ramp moves onto the third
//   page column's second page, which leaves as many pages wrong but no
//   page column thin.
TEST_F(LayoutOnA5Test, ABlockMovesAcrossWhereItsWiresRunAsTheyRan)
{
    const struct {
        const char* what;
        std::vector<Placed> blocks;
        std::vector<Wired> wires;
        const char* file;
        int across, down;
    } cases[] = {
        {"a ramp on two loops alone in the fourth page column moves beside its source on the third",
         {{BT_COMPARE, "B001", 528, 384, "bbbbbbbb", 2},
          {BT_OR, "B002", 440, 1240, "", 3},
          {BT_COMPARE, "B003", 1240, 1240, "zzzzzzzzzzzz", 1},
          {BT_COMPARE, "B004", 8, 0, "zzzzzzzzzzzy", 1},
          {BT_INPUT, "I01", 1240, 1240, "", 0},
          {BT_COMPARE, "B006", 1240, 1240, "zzzzzzzzzzzz", 1},
          {BT_COMPARE, "B007", 0, 1240, "ffdaaaaaaaaa", 1},
          {BT_COMPARE, "B008", 2040, 2040, "zzzzvvvvvvvv", 1},
          {BT_AR, "B009", 2040, 2040, "vvvv", 3},
          {BT_AR, "B010", 2040, 2040, "iaaa", 3},
          {BT_AR, "B011", 2040, 2040, "v", 3}},
         {{"B003", "B009", 1}, {"B001", "B003", 1}, {"B001", "B006", 1}, {"B008", "B001", 2}, {"B009", "B011", 3},
          {"B010", "B001", 1}, {"I01", "B001", 3},  {"B011", "B002", 2}, {"B003", "B002", 3}, {"B001", "B004", 2},
          {"B001", "B002", 1}, {"B008", "B004", 3}, {"B003", "B006", 2}, {"B006", "B007", 3}, {"B009", "B006", 4},
          {"B004", "B010", 2}, {"I01", "B003", 4},  {"B006", "B011", 1}, {"B008", "B003", 3}, {"B009", "B001", 4},
          {"B011", "B003", 2}, {"B001", "B007", 2}, {"B002", "B011", 2}, {"B002", "B007", 1}, {"B002", "B004", 4}},
         "layout-block-on-a-loop-moves-across.vfb",
         3,
         3},
        {"a block moves down onto a blank page beside a block far from its sources already",
         {{BT_COMPARE, "B001", 1880, 1880, "bbbbbbbb", 2},
          {BT_COMPARE, "B002", 1240, 1240, "zzzzzzzz", 2},
          {BT_COMPARE, "B003", 1240, 1240, "zzzzzzzzzzzz", 1},
          {BT_COMPARE, "B004", 1240, 1240, "zzzzzzzzzzzz", 1},
          {BT_COMPARE, "B005", 0, 0, "zffftfdaqaaa", 1},
          {BT_COMPARE, "B006", 2040, 2040, "zzzzzvvvvvvv", 1},
          {BT_AR, "B007", 2040, 2040, "vvvv", 3},
          {BT_AR, "B008", 2040, 2040, "vvvv", 3},
          {BT_AR, "B009", 2040, 2040, "svvv", 3},
          {BT_AR, "B010", 2040, 2040, "vvvv", 3},
          {BT_AR, "B011", 2040, 2040, "vvvv", 3}},
         {{"B003", "B009", 1}, {"B001", "B003", 1}, {"B001", "B006", 1}, {"B003", "B002", 4}, {"B008", "B005", 3},
          {"B009", "B011", 3}, {"B010", "B001", 1}, {"B003", "B002", 1}, {"B001", "B007", 2}, {"B002", "B011", 2},
          {"B003", "B006", 2}, {"B002", "B004", 4}, {"B001", "B003", 4}, {"B001", "B003", 3}, {"B003", "B002", 2},
          {"B004", "B010", 1}, {"B006", "B008", 4}, {"B007", "B011", 1}, {"B009", "B003", 2}, {"B010", "B006", 3},
          {"B011", "B009", 4}, {"B002", "B004", 2}, {"B003", "B007", 3}, {"B004", "B010", 4}, {"B006", "B008", 3},
          {"B008", "B001", 2}, {"B003", "B002", 3}, {"B003", "B001", 4}},
         "layout-block-onto-a-blank-page.vfb",
         5,
         2},
        {"a ramp moves across where the last ramp, which it feeds, moves right on its page",
         {{BT_COMPARE, "B001", 528, 384, "bbbbbbbb", 2},
          {BT_OR, "B002", 8, 2040, "", 3},
          {BT_AR, "B003", 2040, 2040, "vvvv", 3},
          {BT_AR, "B004", 2040, 2040, "vvvv", 3},
          {BT_AR, "B005", 2040, 2040, "vvvv", 3},
          {BT_AR, "B006", 2040, 2040, "vvvv", 3},
          {BT_AR, "B007", 2040, 2040, "vvvv", 3},
          {BT_AR, "B008", 2040, 2040, "vvvv", 3},
          {BT_AR, "B009", 2040, 2040, "vvvv", 3},
          {BT_AR, "B010", 2040, 2040, "vvvv", 3},
          {BT_AR, "B011", 2040, 2040, "vvvv", 3}},
         {{"B003", "B011", 3}, {"B011", "B003", 4}, {"B001", "B002", 2}, {"B007", "B004", 2}, {"B008", "B003", 2},
          {"B007", "B002", 1}, {"B007", "B009", 1}, {"B002", "B011", 4}, {"B007", "B004", 3}, {"B004", "B011", 2},
          {"B004", "B009", 2}, {"B007", "B008", 1}, {"B007", "B008", 4}, {"B001", "B006", 4}, {"B004", "B011", 1},
          {"B001", "B010", 3}, {"B003", "B007", 4}, {"B001", "B005", 4}, {"B001", "B005", 1}, {"B002", "B007", 3},
          {"B004", "B007", 2}, {"B006", "B010", 4}, {"B008", "B001", 2}, {"B002", "B003", 1}, {"B011", "B005", 3},
          {"B003", "B007", 1}, {"B002", "B009", 3}, {"B005", "B003", 3}, {"B003", "B006", 2}, {"B004", "B010", 2},
          {"B010", "B001", 1}, {"B004", "B002", 3}, {"B009", "B001", 4}},
         "layout-block-across-pushing-the-block-it-feeds.vfb",
         3,
         4},
        {"the ramp that feeds a comparator alone in the last page column moves onto the page below it",
         {{BT_COMPARE, "B001", 2040, 2040, "bbbvvvvv", 2},
          {BT_AR, "B002", 2040, 2040, "vvvv", 3},
          {BT_AR, "B003", 2040, 2040, "vvvv", 3},
          {BT_AR, "B004", 2040, 2040, "vvvv", 3},
          {BT_AR, "B005", 2040, 2040, "vvvv", 3},
          {BT_AR, "B006", 2040, 2040, "vvvv", 3},
          {BT_AR, "B007", 2040, 2040, "vvvv", 3},
          {BT_AR, "B008", 2040, 2040, "vvvv", 3},
          {BT_AR, "B009", 2040, 2040, "vvvv", 3},
          {BT_COMPARE, "B010", 2040, 2040, "bbbowbbv", 2},
          {BT_AR, "B011", 2040, 2040, "vvvv", 3}},
         {{"B011", "B004", 4}, {"B002", "B011", 3}, {"B009", "B001", 3}, {"B002", "B007", 3}, {"B010", "B008", 4},
          {"B003", "B008", 3}, {"B010", "B007", 1}, {"B003", "B007", 4}, {"B008", "B002", 4}, {"B008", "B004", 3},
          {"B009", "B001", 4}, {"B011", "B009", 1}, {"B005", "B003", 1}, {"B009", "B011", 2}, {"B005", "B001", 1},
          {"B008", "B009", 4}, {"B002", "B003", 4}, {"B005", "B003", 3}, {"B011", "B005", 1}, {"B003", "B006", 2},
          {"B004", "B010", 2}, {"B003", "B001", 2}, {"B004", "B002", 3}, {"B006", "B011", 1}, {"B007", "B002", 2},
          {"B001", "B002", 1}, {"B011", "B005", 3}, {"B009", "B003", 2}, {"B010", "B006", 3}, {"B002", "B004", 2},
          {"B004", "B010", 4}, {"B004", "B006", 1}, {"B005", "B007", 2}},
         "layout-block-alone-leaves-the-last-page-column.vfb",
         3,
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDiagramModel& d = view->Diagram();
        d.m_BlockList.DeleteAll();
        d.m_PinList.RemoveAll();
        d.m_WireList.RemoveAll();
        ASSERT_NO_FATAL_FAILURE(PlaceOnA5(d, c.blocks, c.wires));
        EXPECT_EQ(AlignAsBuilt(c.file), std::vector<std::string>{});
        EXPECT_EQ(view->GetPagesAcross(), c.across);
        EXPECT_EQ(view->GetPagesDown(), c.down);
    }
}

// Groups that fit one page laid out the first way over two, each as a
// person fits it on one page:
// - a gate and two PIDs under each other in one column, taller than an A4
//   page, split into two columns, the second on a second page across; one
//   PID goes into the column before instead, which has room for it;
// - ten blocks whose columns, each block before the nearest one it feeds,
//   take more steps than a page holds, stand each right after its furthest
//   source;
// - 22 blocks on A3, so laid out taller than a page: the same, and their
//   blocks above the wires back that would run below them.
TEST_F(LayoutOnA5Test, AGroupThatFitsAPageStandsWholeOnOne)
{
    const struct {
        const char* what;
        int paper;
        std::vector<Placed> blocks;
        std::vector<Wired> wires;
    } cases[] = {
        {"a wide group whose tall column gives a block to the column before",
         kPaperA4,
         {{BT_XOR, "B001", 848, 2008, "", 1},
          {BT_TIMER, "B002", 984, 1880, "", 1},
          {BT_MX, "B003", 1232, 576, "", 3},
          {BT_COUNTER, "B004", 1640, 928, "", 2},
          {BT_PID, "B005", 1984, 1472, "gohdhhjty", 3},
          {BT_AND, "B006", 88, 80, "", 1},
          {BT_PID, "B007", 432, 944, "iwlow", 3}},
         {{"B001", "B004", 3},
          {"B005", "B003", 1},
          {"B006", "B002", 1},
          {"B006", "B007", 1},
          {"B006", "B005", 1},
          {"B001", "B004", 2},
          {"B001", "B006", 1},
          {"B005", "B003", 3},
          {"B006", "B005", 3},
          {"B006", "B005", 2},
          {"B007", "B003", 2},
          {"B001", "B002", 3},
          {"B005", "B003", 4},
          {"B006", "B001", 2},
          {"B002", "B005", 4},
          {"B007", "B004", 4},
          {"B002", "B001", 1},
          {"B004", "B007", 4}}},
        {"a wide group whose blocks stand right after their sources",
         kPaperA4,
         {{BT_OR, "B001", 888, 1704, "", 0},
          {BT_NOT, "B002", 1752, 376, "", 1},
          {BT_RS, "B003", 440, 792, "", 0},
          {BT_XOR, "B004", 608, 1560, "tmalcdgiunxg", 3},
          {BT_RS, "B005", 1496, 1264, "gjhirzfnsxm", 1},
          {BT_XOR, "B006", 1752, 784, "cbnnfqjevixx", 2},
          {BT_NOT, "B007", 48, 560, "bzydf", 2},
          {BT_OR, "B008", 480, 656, "sj", 0},
          {BT_AR, "B009", 992, 1056, "", 3},
          {BT_INPUT, "I01", 1424, 448, "", 0},
          {BT_AND, "B011", 352, 224, "", 3}},
         {{"B004", "B009", 3}, {"B007", "B006", 1}, {"B011", "B009", 1}, {"B001", "B007", 1}, {"B004", "B006", 2},
          {"B002", "B009", 2}, {"B011", "B002", 1}, {"B001", "B008", 1}, {"B009", "B005", 1}, {"B008", "B004", 2},
          {"B005", "B003", 2}, {"B003", "B001", 1}, {"B009", "B008", 3}, {"B007", "B011", 1}, {"B003", "B011", 2},
          {"B002", "B001", 2}, {"B003", "B005", 2}, {"B007", "B011", 3}, {"B005", "B004", 1}, {"B001", "B009", 4}}},
        {"a tall group whose blocks stand right after their sources, above its wires back",
         kPaperA3,
         {{BT_AND, "B001", 296, 1560, "mevcmoivfmls", 2},
          {BT_AINPUT, "Ai01", 1040, 1104, "", 2},
          {BT_AINPUT, "Ai02", 272, 632, "", 1},
          {BT_AND, "B004", 1200, 48, "", 0},
          {BT_MARKER, "M01", 472, 72, "jsznjtw", 0},
          {BT_OR, "B006", 1088, 232, "jtvrmvs", 3},
          {BT_COMPARE, "B007", 400, 1384, "vqywdqwagl", 3},
          {BT_NOT, "B008", 232, 1448, "", 1},
          {BT_RS, "B009", 760, 1048, "", 2},
          {BT_XOR, "B010", 16, 1176, "", 1},
          {BT_ANDEDGE, "B011", 824, 1400, "h", 2},
          {BT_INPUT, "I01", 456, 1392, "cgqfszrwactl", 1},
          {BT_MX, "B013", 2032, 1216, "zratzqn", 2},
          {BT_RS, "B014", 1072, 2008, "", 0},
          {BT_RS, "B015", 464, 680, "", 2},
          {BT_MX, "B016", 1528, 936, "qailkgmwb", 0},
          {BT_PID, "B017", 1656, 1480, "xrcyzesz", 0},
          {BT_ANDEDGE, "B018", 552, 2008, "ckabm", 0},
          {BT_OUTPUT, "Q01", 880, 368, "", 3},
          {BT_ANDEDGE, "B020", 1008, 2016, "", 3},
          {BT_AR, "B021", 576, 944, "wjzqnfgufiff", 3},
          {BT_TIMER, "B022", 1072, 104, "ggxjwudgw", 3}},
         {{"B020", "B014", 2}, {"B006", "B016", 1}, {"B013", "B006", 1}, {"M01", "B017", 3},  {"B004", "B010", 2},
          {"Ai01", "B016", 2}, {"B010", "B013", 3}, {"B011", "B022", 1}, {"B007", "B021", 3}, {"B017", "B004", 2},
          {"B020", "B021", 1}, {"I01", "B017", 2},  {"B015", "B006", 2}, {"B004", "B011", 2}, {"B011", "B014", 1},
          {"Ai02", "B016", 3}, {"Ai02", "B022", 3}, {"B004", "B021", 2}, {"B008", "B018", 1}, {"B021", "B007", 3},
          {"B016", "B015", 1}, {"B014", "B018", 3}, {"B004", "B009", 2}, {"B001", "B020", 3}, {"B011", "B007", 1},
          {"Ai01", "B008", 1}, {"B009", "Q01", 1}}},
        {"a dense group whose wires past columns, kept among the blocks, took its last column below the page",
         kPaperA3,
         {{BT_AR, "B001", 688, 1352, "", 1},
          {BT_NOT, "B002", 512, 1088, "", 2},
          {BT_OUTPUT, "Q01", 760, 448, "", 1},
          {BT_PID, "B005", 1648, 1744, "", 2},
          {BT_TIMER, "B006", 144, 1360, "hrvgkiyasgg", 1},
          {BT_XOR, "B007", 352, 560, "elrncixnro", 3},
          {BT_ANDEDGE, "B008", 920, 560, "", 1},
          {BT_AND, "B009", 384, 1440, "", 0},
          {BT_OUTPUT, "Q02", 1768, 352, "jsovoo", 1},
          {BT_PID, "B011", 752, 616, "fhtrwuaqk", 1},
          {BT_PID, "B012", 1384, 2000, "limiajtzac", 1},
          {BT_MX, "B013", 304, 920, "", 2},
          {BT_AND, "B015", 880, 504, "mh", 3},
          {BT_TIMER, "B016", 816, 1400, "vv", 2},
          {BT_TIMER, "B017", 1728, 936, "aiclnkyk", 3},
          {BT_AR, "B018", 808, 1296, "rbsbqnmnl", 1},
          {BT_OR, "B019", 488, 1296, "", 0},
          {BT_INPUT, "I01", 1912, 1088, "", 3},
          {BT_OR, "B022", 1640, 1904, "uaoykkb", 2}},
         {{"B018", "B011", 2}, {"B008", "B013", 3}, {"Q01", "B017", 2},  {"B018", "B005", 4}, {"B007", "B012", 4},
          {"B009", "B018", 2}, {"Q01", "B016", 1},  {"B017", "B013", 4}, {"B012", "B002", 1}, {"B011", "B016", 3},
          {"B008", "B017", 1}, {"B015", "B012", 2}, {"I01", "B008", 1},  {"B006", "B013", 1}, {"B006", "B022", 3},
          {"B009", "B001", 2}, {"B007", "B011", 4}, {"Q02", "B019", 2},  {"B011", "B001", 3}, {"B008", "B001", 1},
          {"B011", "B001", 4}, {"B001", "B019", 1}}},
        {"a dense group whose blocks stand right after their sources, its wires past columns under the blocks",
         kPaperA3,
         {{BT_OR, "B001", 2040, 840, "", 0},
          {BT_ANDEDGE, "B002", 712, 880, "crs", 1},
          {BT_COMPARE, "B004", 472, 856, "", 0},
          {BT_PID, "B005", 1904, 208, "", 2},
          {BT_MARKER, "M01", 808, 1800, "htiqzcmx", 1},
          {BT_MARKER, "M02", 1072, 736, "", 3},
          {BT_COUNTER, "B008", 1176, 72, "xemydwzkvhh", 2},
          {BT_MX, "B010", 664, 680, "sue", 1},
          {BT_COUNTER, "B011", 1352, 1152, "vwxyvcfthav", 1},
          {BT_MX, "B012", 1200, 1952, "bp", 0},
          {BT_COMPARE, "B013", 1960, 1080, "nta", 0},
          {BT_COUNTER, "B014", 184, 896, "", 0},
          {BT_AND, "B015", 1536, 1408, "", 3},
          {BT_AINPUT, "Ai01", 1040, 480, "", 0},
          {BT_MARKER, "M03", 312, 1272, "", 3},
          {BT_ANDEDGE, "B018", 880, 584, "", 0},
          {BT_OR, "B019", 800, 968, "xholkoz", 1},
          {BT_OR, "B020", 1176, 120, "mvdxbx", 1},
          {BT_OUTPUT, "Q01", 1240, 360, "gygv", 0},
          {BT_AND, "B022", 440, 1304, "", 3},
          {BT_OR, "B023", 952, 1488, "jiyem", 0},
          {BT_ANDEDGE, "B024", 1640, 184, "bfcot", 0},
          {BT_TIMER, "B025", 1640, 104, "owv", 1},
          {BT_XOR, "B026", 520, 264, "", 1},
          {BT_MARKER, "M04", 1304, 888, "", 0},
          {BT_AINPUT, "Ai02", 992, 1216, "gn", 3},
          {BT_MARKER, "M05", 40, 400, "fr", 2},
          {BT_COUNTER, "B032", 1008, 1640, "uzkcimu", 1},
          {BT_OR, "B033", 256, 1816, "h", 1},
          {BT_AR, "B034", 1040, 1024, "", 1}},
         {{"B004", "B015", 1}, {"B001", "B005", 1}, {"B002", "B010", 1}, {"B013", "B002", 3}, {"B011", "B012", 2},
          {"B032", "B023", 1}, {"B034", "B018", 2}, {"M03", "B010", 2},  {"B019", "B033", 2}, {"B002", "M02", 1},
          {"M04", "B033", 3},  {"B018", "B014", 2}, {"B010", "B022", 3}, {"M03", "B034", 1},  {"M03", "B023", 2},
          {"B018", "B024", 3}, {"B032", "B008", 1}, {"B008", "B019", 1}, {"Ai01", "B019", 3}, {"B004", "B014", 4},
          {"B005", "B015", 3}, {"B022", "B012", 1}, {"M01", "B011", 4},  {"B023", "B018", 1}, {"B011", "B020", 2},
          {"B012", "B010", 4}, {"B023", "B019", 2}, {"B002", "B008", 2}, {"B002", "B032", 4}, {"B023", "B015", 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDiagramModel& d = view->Diagram();
        d.m_BlockList.DeleteAll();
        d.m_PinList.RemoveAll();
        d.m_WireList.RemoveAll();
        ASSERT_NO_FATAL_FAILURE(PlaceOnA5(d, c.blocks, c.wires, c.paper));
        EXPECT_EQ(AlignAsBuilt("layout-group-fits-a-page.vfb"), std::vector<std::string>{});
        EXPECT_EQ(view->GetPagesDown() * view->GetPagesAcross(), 1);
    }
}

// The page filling on grids of many groups, as a person fills pages:
// - 36 blocks on A5 over four page columns, two small groups alone on the
//   fourth page row's first page, the page above them blank between used
//   ones: the wires back of the large group are planned through it, which
//   leaves the larger of the two no room there, and either alone there
//   leaves the page beside it blank. Both groups move together onto a page
//   where no page is then blank between used ones.
// - 60 blocks on A4 over seven page columns, where a group of two blocks
//   stood whole on a page and a page was left blank: no block of the group
//   leaves its page to fill it.
TEST_F(LayoutOnA5Test, PagesAreFilledWithoutCuttingAGroupOffItsPage)
{
    const struct {
        const char* what;
        int paper;
        std::vector<Placed> blocks;
        std::vector<Wired> wires;
        const char* file;
    } cases[] = {
        {"two groups alone on the last page row, kept off the blank page above by the wires back planned through it, "
         "move together onto the pages before",
         kPaperA5,
         {{BT_COMPARE, "B001", 472, 472, "", 3},  {BT_COMPARE, "B002", 472, 472, "", 3},
          {BT_COMPARE, "B003", 472, 472, "", 3},  {BT_COMPARE, "B004", 472, 472, "", 3},
          {BT_COMPARE, "B005", 472, 472, "", 3},  {BT_COMPARE, "B006", 472, 472, "", 3},
          {BT_COMPARE, "B007", 472, 472, "", 3},  {BT_COMPARE, "B008", 472, 472, "", 3},
          {BT_COMPARE, "B009", 472, 472, "", 3},  {BT_COMPARE, "B010", 472, 472, "", 3},
          {BT_COMPARE, "B011", 472, 472, "", 3},  {BT_COMPARE, "B012", 472, 472, "", 3},
          {BT_COMPARE, "B013", 472, 472, "", 3},  {BT_COMPARE, "B014", 472, 472, "", 3},
          {BT_COMPARE, "B015", 472, 472, "", 3},  {BT_COMPARE, "B016", 1872, 472, "", 3},
          {BT_COMPARE, "B017", 472, 248, "", 3},  {BT_AR, "B018", 248, 248, "", 1},
          {BT_AR, "B019", 248, 248, "", 1},       {BT_OUTPUT, "Q01", 0, 0, "", 0},
          {BT_OR, "B021", 248, 248, "", 1},       {BT_INPUT, "I01", 480, 248, "", 0},
          {BT_AR, "B023", 248, 248, "", 1},       {BT_AR, "B024", 248, 248, "", 1},
          {BT_AR, "B025", 248, 248, "", 1},       {BT_AR, "B026", 248, 248, "", 1},
          {BT_AR, "B027", 248, 200, "", 1},       {BT_AR, "B028", 248, 248, "", 1},
          {BT_AR, "B029", 248, 240, "", 1},       {BT_AR, "B030", 248, 248, "", 1},
          {BT_AR, "B031", 248, 248, "", 1},       {BT_AR, "B032", 248, 248, "", 1},
          {BT_COUNTER, "B033", 640, 1072, "", 1}, {BT_NOT, "B034", 1912, 512, "wosmotsrgjt", 3},
          {BT_AINPUT, "Ai01", 1896, 1856, "", 2}, {BT_COMPARE, "B036", 1144, 1104, "", 1}},
         {{"B001", "B032", 1}, {"B024", "B012", 3}, {"B014", "B009", 3}, {"B012", "B024", 4}, {"B021", "B026", 4},
          {"B004", "B015", 3}, {"B018", "B028", 4}, {"B031", "B004", 1}, {"B003", "B028", 1}, {"B034", "B014", 2},
          {"B012", "B031", 2}, {"B002", "B005", 3}, {"B018", "B019", 1}, {"B008", "B027", 4}, {"B013", "B033", 4},
          {"B026", "B011", 2}, {"B033", "B028", 2}, {"B031", "B023", 1}, {"B021", "B031", 3}, {"B024", "B028", 3},
          {"B028", "B007", 1}, {"B014", "B031", 1}, {"B007", "B032", 3}, {"B024", "B030", 4}, {"B028", "B010", 1},
          {"B031", "B018", 1}, {"Q01", "B024", 1},  {"B028", "B036", 3}, {"B011", "B014", 1}, {"B016", "B021", 2},
          {"B028", "B004", 3}},
         "layout-groups-of-a-page-move-together.vfb"},
        {"a small group whole on a page of a crowded grid keeps its blocks together",
         kPaperA4,
         {{BT_INPUT, "I01", 0, 0, "", 0},         {BT_OUTPUT, "Q01", 8, 24, "", 0},
          {BT_MARKER, "M01", 16, 48, "", 0},      {BT_COMPARE, "B004", 832, 872, "", 2},
          {BT_MARKER, "M02", 584, 384, "", 3},    {BT_OUTPUT, "Q02", 40, 120, "", 3},
          {BT_NOT, "B007", 48, 144, "", 0},       {BT_XOR, "B008", 56, 168, "", 0},
          {BT_RS, "B009", 64, 192, "", 0},        {BT_TIMER, "B010", 80, 80, "", 0},
          {BT_MX, "B011", 1000, 1000, "", 1},     {BT_PID, "B012", 1000, 1000, "", 3},
          {BT_PID, "B013", 1000, 1000, "", 3},    {BT_PID, "B014", 1000, 1000, "", 3},
          {BT_PID, "B015", 1000, 1000, "", 3},    {BT_PID, "B016", 1000, 1000, "", 3},
          {BT_PID, "B017", 1000, 1000, "", 3},    {BT_PID, "B018", 1000, 1000, "", 3},
          {BT_PID, "B019", 1000, 1000, "", 3},    {BT_PID, "B020", 1000, 1000, "", 3},
          {BT_PID, "B021", 1000, 80, "", 3},      {BT_MX, "B022", 1000, 1000, "", 1},
          {BT_PID, "B023", 1000, 1000, "", 3},    {BT_PID, "B024", 1000, 1000, "", 3},
          {BT_PID, "B025", 1000, 1000, "", 3},    {BT_PID, "B026", 1000, 1000, "", 3},
          {BT_PID, "B027", 1000, 1000, "", 3},    {BT_PID, "B028", 1000, 1000, "", 3},
          {BT_PID, "B029", 1000, 1000, "", 3},    {BT_PID, "B030", 1000, 1000, "", 3},
          {BT_PID, "B031", 1000, 1000, "", 3},    {BT_PID, "B032", 1000, 1000, "", 3},
          {BT_PID, "B033", 1000, 1000, "", 3},    {BT_PID, "B034", 1000, 1000, "", 3},
          {BT_PID, "B035", 1000, 1000, "", 3},    {BT_PID, "B036", 1000, 1000, "", 3},
          {BT_AR, "B037", 1000, 1000, "vvvv", 3}, {BT_PID, "B038", 1000, 1000, "", 3},
          {BT_PID, "B039", 1000, 1000, "", 3},    {BT_PID, "B040", 1000, 1000, "", 3},
          {BT_PID, "B041", 1000, 1000, "", 3},    {BT_PID, "B042", 1000, 1000, "", 3},
          {BT_PID, "B043", 1000, 1000, "", 3},    {BT_PID, "B044", 1000, 1000, "", 3},
          {BT_PID, "B045", 1000, 1000, "", 3},    {BT_PID, "B046", 1000, 1000, "", 3},
          {BT_PID, "B047", 1000, 1000, "", 3},    {BT_PID, "B048", 88, 88, "", 3},
          {BT_OUTPUT, "Q03", 96, 96, "", 2},      {BT_AND, "B050", 104, 1000, "", 2},
          {BT_PID, "B051", 1000, 1000, "", 3},    {BT_PID, "B052", 1000, 1000, "", 3},
          {BT_PID, "B053", 1000, 1000, "", 3},    {BT_PID, "B054", 1000, 1000, "", 3},
          {BT_PID, "B055", 88, 88, "", 3},        {BT_OUTPUT, "Q04", 96, 96, "", 2},
          {BT_AND, "B057", 112, 112, "", 2},      {BT_PID, "B058", 0, 128, "", 2},
          {BT_INPUT, "I02", 8, 136, "", 3},       {BT_COUNTER, "B060", 120, 248, "", 1}},
         {{"I01", "B033", 1},  {"Q01", "B034", 4},  {"M01", "B035", 3},  {"B004", "B036", 2}, {"M02", "B037", 1},
          {"Q02", "B038", 2},  {"B007", "B039", 3}, {"B008", "B040", 2}, {"B009", "B041", 1}, {"Q03", "B053", 4},
          {"B034", "B017", 1}, {"B045", "B013", 2}, {"B046", "B016", 3}, {"B047", "B019", 4}, {"B048", "B022", 1},
          {"Q03", "B025", 2},  {"B050", "B028", 4}, {"Q01", "B015", 1},  {"M01", "B016", 2},  {"I01", "B017", 3},
          {"Q01", "B018", 4},  {"M01", "B019", 1},  {"I01", "B020", 2},  {"Q01", "B021", 3},  {"M01", "B022", 4},
          {"I01", "B023", 1},  {"Q01", "B024", 2},  {"M01", "B025", 3},  {"I01", "B026", 4},  {"Q01", "B027", 1},
          {"M01", "B028", 2},  {"I01", "B029", 1},  {"I01", "B032", 2},  {"I01", "B035", 1},  {"B038", "B050", 1},
          {"M01", "B037", 3},  {"I01", "B038", 4},  {"Q01", "B039", 1},  {"B010", "M01", 1},  {"Q02", "B007", 1},
          {"B053", "B052", 1}},
         "layout-small-group-not-cut-on-a-crowded-grid.vfb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDiagramModel& d = view->Diagram();
        d.m_BlockList.DeleteAll();
        d.m_PinList.RemoveAll();
        d.m_WireList.RemoveAll();
        ASSERT_NO_FATAL_FAILURE(PlaceOnA5(d, c.blocks, c.wires, c.paper));
        EXPECT_EQ(AlignAsBuilt(c.file), std::vector<std::string>{});
    }
}

// A long free text label at the top left of an A3 page, by a latch only,
// where the layout puts that latch at the top of the second page among
// blocks and wires that leave no room for the label within two columns of
// it: the label stands in the room nearest to where it stood from the
// latch, on a page, clear of every block and wire, and is not lost.
TEST_F(LayoutOnA5Test, ALabelWithNoRoomByItsBlockStandsClearInTheNearestRoom)
{
    CDiagramModel& d = view->Diagram();
    ASSERT_NO_FATAL_FAILURE(PlaceOnA5(d,
                                      {{BT_AND, "B001", 1136, 440, "ohw", 0},
                                       {BT_COMPARE, "B002", 1392, 1824, "", 3},
                                       {BT_AINPUT, "Ai01", 1792, 616, "", 1},
                                       {BT_MX, "B004", 1912, 1992, "zbpirn", 3},
                                       {BT_TIMER, "B005", 1808, 1224, "inp", 2},
                                       {BT_COMPARE, "B006", 1920, 1776, "zf", 3},
                                       {BT_NOT, "B007", 360, 1432, "kts", 3},
                                       {BT_PID, "B008", 536, 688, "", 0},
                                       {BT_RS, "B009", 456, 24, "riabwh", 3},
                                       {BT_MX, "B010", 1656, 736, "", 0},
                                       {BT_ANDEDGE, "B011", 1744, 352, "w", 1},
                                       {BT_ANDEDGE, "B012", 896, 1560, "nshvavu", 0},
                                       {BT_PID, "B013", 1480, 1144, "", 1},
                                       {BT_TIMER, "B014", 584, 1296, "vlkpdaztbsmi", 1},
                                       {BT_AR, "B015", 312, 1960, "zv", 2},
                                       {BT_COMPARE, "B016", 968, 912, "", 0}},
                                      {{"Ai01", "B010", 1}, {"B004", "B015", 4}, {"B009", "B001", 2},
                                       {"B005", "B013", 4}, {"B013", "B002", 1}, {"B011", "B012", 3},
                                       {"B008", "B013", 2}, {"B011", "B015", 1}, {"B006", "B016", 3},
                                       {"B009", "B002", 3}, {"B015", "B008", 2}, {"Ai01", "B006", 2},
                                       {"B011", "B016", 2}, {"B007", "B012", 2}, {"B007", "B013", 1},
                                       {"B007", "B006", 1}, {"Ai01", "B010", 2}, {"B008", "B010", 3},
                                       {"B015", "B012", 1}, {"B007", "B014", 2}, {"B002", "B001", 1},
                                       {"B014", "B008", 4}, {"B002", "B008", 3}, {"B009", "B011", 3},
                                       {"B015", "B005", 1}, {"B010", "B011", 1}, {"B002", "B004", 1},
                                       {"B009", "B001", 3}, {"B005", "B015", 3}, {"B010", "B002", 2},
                                       {"B014", "B007", 1}, {"B016", "B013", 3}, {"B014", "B009", 1},
                                       {"B014", "B011", 2}, {"B009", "B006", 3}, {"B013", "B014", 3},
                                       {"B012", "B004", 3}, {"B006", "B014", 1}, {"B002", "B016", 4},
                                       {"B014", "B015", 2}},
                                      kPaperA3));
    CTextLabel label;
    label.m_strText = "ystnsfxyhcucqhnpfkuutiqvbaaaaaaaaa";
    d.m_LabelList.Add(label);
    view->BlockDrawings();
    EXPECT_EQ(AlignAsBuilt("layout-label-with-no-room-by-its-block.vfb"), std::vector<std::string>{});
    ASSERT_EQ(d.m_LabelList.GetCount(), 1);
}
