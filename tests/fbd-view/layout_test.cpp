// The automatic layout as the Automatic Alignment command runs it (the same
// handler the keypad's "Replace All Items position?" runs): every block's
// picture and texts inside one page, the layout starting at the page's
// left, its columns in order and a plain column step apart, and no wire
// through a block's picture or one of its texts; a diagram of a few hundred
// blocks likewise.
#include "tests/fbd-view/commands_fixture.h"
#include "tests/fbd-view/layoutcheck.h"
#include "tests/fbd-view/layoutdiagrams.h"
#include "tests/fbd-view/showdiagram.h"

#include "bench/layoutdiagram.h"

#include "shell/modelcatalog.h"

#include <algorithm>
#include <string>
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

class LayoutTest : public CommandsTest {
protected:
    // Lays the diagram out with the Automatic Alignment command, then
    // checks it against the pages and the blocks' drawings; a picture of it
    // goes to VLM_SHOT_DIR under `shot`.
    void LayOutAndCheck(const char* shot)
    {
        const auto wires = SortedWires();
        Command(ID_ALIGN_AUTO);
        ASSERT_TRUE(TakeTexts().empty());
        EXPECT_EQ(SortedWires(), wires);
        Grab(); // the drawings measured at zoom 1
        Shot(client, shot);
        const CDiagramModel& d = view->Diagram();
        EXPECT_EQ(layoutcheck::Straddling(d, kPageWidth, kPageHeight), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::LeftmostOnItsPage(d, kPageWidth), layoutcheck::kFirstColumnX);
        EXPECT_EQ(layoutcheck::WiresThroughBlocks(d), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::JoinedWires(d), std::vector<std::string>{});
        EXPECT_EQ(
            layoutcheck::WiresOffThePages(d, kPageWidth, kPageHeight, view->GetPagesAcross(), view->GetPagesDown()),
            std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::DarkInValueLines(*view), std::vector<std::string>{});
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

// Eight inputs into an AND, an OR, an XOR and a NAND, into four outputs: the
// inputs take eight rows, five on the first page, the rest on the second
// (none across the border); the three columns start at the page's left, a
// plain step apart, outputs right of the gates right of the inputs.
TEST_F(LayoutTest, EightInputsIntoFourGatesStartLeftAndNoneCrossesThePageBorder)
{
    OpenWithModel(kTwentyPointModel);
    ASSERT_EQ(doc->CurrentModel->Mode, CString(kTwentyPointName));
    ASSERT_NO_FATAL_FAILURE(layoutdiagrams::EightInputsIntoFourGates(view->Diagram()));
    ASSERT_NO_FATAL_FAILURE(LayOutAndCheck("layout-eight-inputs"));
    EXPECT_EQ(view->GetPagesDown(), 2);
    EXPECT_EQ(view->GetPagesAcross(), 1);
    const char* rows[][3] = {
        {"I01", "B001", "Q01"}, {"I03", "B002", "Q02"}, {"I05", "B003", "Q03"}, {"I07", "B004", "Q04"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row[1]);
        EXPECT_EQ(X(row[0]), layoutcheck::kFirstColumnX);
        EXPECT_EQ(X(row[1]), layoutcheck::kFirstColumnX + kColumnStep);
        EXPECT_EQ(X(row[2]), layoutcheck::kFirstColumnX + 2 * kColumnStep);
    }
    EXPECT_GE(Block("I06")->m_nY, kPageHeight) << "the sixth row starts the second page";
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
