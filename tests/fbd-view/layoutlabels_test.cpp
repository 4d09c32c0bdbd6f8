// The free text labels through Edit > Align > Automatic, on every page size:
// after Align every label stands on a page of the grid, clear of every
// block's drawing, every wire and every other label, near the blocks it
// stood by (within two columns of one of them; a label that stood further
// from every block, no further from the diagram than it stood); none is
// lost. A label wider than a page starts on a page and runs on over the
// pages right of it. A second Align moves no label; Undo and Redo give the
// labels back exactly. A diagram of labels alone has nothing to align.
#include "tests/fbd-view/commands_fixture.h"
#include "tests/fbd-view/layoutcheck.h"
#include "tests/fbd-view/showdiagram.h"
#include "tests/harness/layoutrules.h"

#include "bench/layoutshapes.h"
#include "fbd/print/diagramprint.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace viewtest;

namespace {

// The diagram's blocks as a user leaves them before aligning: two inputs
// into an AND into an output, then a timer, stacked in a corner.
constexpr int kCorner = 40;
constexpr int kStackStep = 16;
// More labels than fit beside a block's picture; a text longer than the
// widest page is wide (A3's cell is 1360 units; a character takes 8 or more).
constexpr int kCrowd = 12;
constexpr int kLongText = 200;
// How far right of a block's point a note stands: still by it.
constexpr int kAside = 200;
constexpr int kPaperChoices = 3;

void Blocks(CDiagramModel& d)
{
    layoutshapes::Add(d, BT_INPUT, "I01");
    layoutshapes::Add(d, BT_INPUT, "I02");
    layoutshapes::Add(d, BT_AND, "B001");
    layoutshapes::Add(d, BT_OUTPUT, "Q01");
    layoutshapes::Add(d, BT_TIMER, "B002");
    int i = 0;
    for (CItemBase* b : d.m_BlockList.m_List) {
        b->m_nX = kCorner + i * kStackStep;
        b->m_nY = kCorner + i * kStackStep;
        d.LayoutBlockPins(b);
        ++i;
    }
    layoutshapes::Wire(d, "I01", "B001", 1);
    layoutshapes::Wire(d, "I02", "B001", 2);
    layoutshapes::Wire(d, "B001", "Q01", 1);
    layoutshapes::Wire(d, "B001", "B002", 1);
    for (int w = 0; w < d.m_WireList.GetCount(); ++w)
        d.RebuildWire(w);
}

void Label(CDiagramModel& d, const std::string& text, int x, int y)
{
    CTextLabel l;
    l.m_strText = text.c_str();
    l.m_nX = x;
    l.m_nY = y;
    d.m_LabelList.Add(l);
}

struct LabelCase {
    const char* name;
    void (*labels)(CDiagramModel&);
};
const LabelCase kCases[] = {
    // Labels over the stacked blocks: they land where the blocks go.
    {"on the blocks",
     [](CDiagramModel& d) {
         Label(d, "start button", kCorner, kCorner);
         Label(d, "lamp", kCorner + 4 * kStackStep, kCorner + 4 * kStackStep + 20);
     }},
    // A title far right of and below every block, beyond the grid the
    // blocks take: it comes onto the grid, no further from them than it was.
    {"far from every block", [](CDiagramModel& d) { Label(d, "Plant 7 - line B - rev 3", 2400, 2000); }},
    // A dozen notes on the AND: each finds its own room by it.
    {"many by one block",
     [](CDiagramModel& d) {
         for (int i = 0; i < kCrowd; ++i)
             Label(d, "note " + std::to_string(i + 1) + " on the AND gate", kCorner + 2 * kStackStep,
                   kCorner + 2 * kStackStep);
     }},
    // A dozen notes a little right of the AND, where there is room for a
    // few: the others find room by it too, around it rather than ever
    // further right.
    {"many right of one block",
     [](CDiagramModel& d) {
         for (int i = 0; i < kCrowd; ++i)
             Label(d, "remark " + std::to_string(i + 1), kCorner + 2 * kStackStep + kAside, kCorner + 2 * kStackStep);
     }},
    // Longer than a page is wide, over the blocks.
    {"longer than a page",
     [](CDiagramModel& d) { Label(d, std::string(kLongText, 'x'), kCorner, kCorner + 2 * kStackStep); }},
};

class LayoutLabelsTest : public CommandsTest {
protected:
    void TearDown() override
    {
        PageCellOfPaperCombo(1, g_nPageWidth, g_nPageHeight);
        CommandsTest::TearDown();
    }
    // Shows the diagram as its edits left it (a step to undo to) on paper
    // `paper`, the blocks and labels drawn at zoom 1.
    void Show(int paper, void (*labels)(CDiagramModel&), bool withBlocks = true)
    {
        OpenWithModel(kFullModel);
        ASSERT_TRUE(PageCellOfPaperCombo(paper, g_nPageWidth, g_nPageHeight));
        ShowChangedDiagram(*view, [&](CDiagramModel& d) {
            if (withBlocks)
                Blocks(d);
            labels(d);
        });
        view->PushUndoState();
        Grab();
    }
};

} // namespace

TEST_F(LayoutLabelsTest, EveryLabelOnAPageClearAndByItsBlocksOnEveryPaper)
{
    for (int paper = 0; paper < kPaperChoices; ++paper)
        for (const LabelCase& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " on paper " + std::to_string(paper));
            Show(paper, c.labels);
            const CDiagramModel& d = view->Diagram();
            const std::vector<layoutcheck::LabelPlace> labels = layoutcheck::LabelsBefore(d);
            const std::vector<std::string> before = layoutcheck::Places(d);
            Command(ID_ALIGN_AUTO);
            ASSERT_TRUE(TakeTexts().empty());
            Grab();
            const layoutcheck::Grid grid{g_nPageWidth, g_nPageHeight, view->GetPagesAcross(), view->GetPagesDown()};
            EXPECT_EQ(layoutcheck::LabelFaults(d, grid, labels), std::vector<std::string>{});
            // The page each label is stored and printed with is one of the
            // grid's pages.
            EXPECT_EQ(layoutcheck::LabelsOffTheirPages(*view), std::vector<std::string>{});
            // The pages go to VLM_SHOT_DIR to be looked at.
            if (const char* dir = std::getenv("VLM_SHOT_DIR")) {
                const std::vector<layoutcheck::PageShot> shots = layoutcheck::ShootPages(*view);
                for (std::size_t i = 0; i < shots.size(); ++i)
                    shots[i].Image.save(
                        QString::asprintf("%s/labels-%d-%d-page%d.png", dir, paper, int(&c - kCases), int(i + 1)));
            }
            layoutcheck::ExpectAlignAgainUndoAndRedo(
                d, [this](UINT id) { Command(id); }, before, layoutcheck::Places(d));
        }
}

// Labels without a block: Align has nothing to lay out and moves no label.
TEST_F(LayoutLabelsTest, LabelsWithoutBlocksStayWhereTheyStand)
{
    Show(
        1,
        [](CDiagramModel& d) {
            Label(d, "title", 100, 60);
            Label(d, "a note below the pages", 200, 3000);
        },
        false);
    const std::vector<std::string> before = layoutcheck::Places(view->Diagram());
    Command(ID_ALIGN_AUTO);
    EXPECT_TRUE(TakeTexts().empty());
    EXPECT_EQ(layoutcheck::Places(view->Diagram()), before);
}
