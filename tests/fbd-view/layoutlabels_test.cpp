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
#include "fbd/view/layoutlabels.h"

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

// A note taller and wider than an A5 page over the blocks: the page the
// blocks take has no room for it; the grid grows by a page row, and the
// note stands clear of the blocks below them, running on over the page
// below. A second Align moves nothing; Undo and Redo give it back exactly.
TEST_F(LayoutLabelsTest, ANoteTallerThanThePageGrowsTheGridByAPageRow)
{
    Show(2, [](CDiagramModel& d) {
        std::string note;
        for (int line = 0; line < 40; ++line)
            note += std::string(80, 'n') + "\n";
        Label(d, note, kCorner, kCorner);
    });
    const CDiagramModel& d = view->Diagram();
    // The diagram goes to VLM_SHOT_DIR to be aligned by hand.
    if (const char* dir = std::getenv("VLM_SHOT_DIR")) {
        const std::string program = std::string(dir) + "/labels-note-taller-than-the-page.vfb";
        EXPECT_TRUE(doc->OnSaveDocument(program.c_str())) << program;
    }
    const std::vector<layoutcheck::LabelPlace> labels = layoutcheck::LabelsBefore(d);
    const std::vector<std::string> before = layoutcheck::Places(d);
    Command(ID_ALIGN_AUTO);
    ASSERT_TRUE(TakeTexts().empty());
    const layoutcheck::Grid grid{g_nPageWidth, g_nPageHeight, view->GetPagesAcross(), view->GetPagesDown()};
    EXPECT_EQ(grid.down, 2);
    EXPECT_EQ(layoutcheck::LabelFaults(d, grid, labels), std::vector<std::string>{});
    EXPECT_EQ(layoutcheck::LabelsOffTheirPages(*view), std::vector<std::string>{});
    // Undo gives the page the note stood on back, Redo the grown grid.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(view->GetPagesDown(), 1);
    Command(ID_EDIT_REDO);
    EXPECT_EQ(view->GetPagesDown(), 2);
    layoutcheck::ExpectAlignAgainUndoAndRedo(
        d, [this](UINT id) { Command(id); }, before, layoutcheck::Places(d));
}

// Labels placed where the blocks' drawings leave a page no room with a
// label's clearance: an A3 page covered by three drawings, the label on the
// first, the only room left (20 units high) between the other two, further
// from the first than a label stands by its block. The label takes that
// room a unit from the drawings, on the grid as it is; with no room at all
// the grid grows by a page row and the label stands at its top; a grid of
// the most page rows already keeps the label where it stood.
TEST(PlaceLayoutLabelsTest, ALabelTakesTheLastRoomOnThePagesElseANewPageRow)
{
    constexpr int kWidth = 1360, kHeight = 1090, kFirstBottom = 700, kRoomTop = 1000, kRoomBottom = 1020;
    // Where the label stood; how near the top of a page row it stands there
    // (the places tried far from where it stood lie 32 units apart).
    constexpr int kLabelAt = 16, kNearTop = 48;
    const struct {
        const char* what;
        int roomBottom; // where the third drawing starts (no room: kRoomTop)
        int mostDown;
        int down;            // the grid's page rows after
        int highest, lowest; // where the label's top may stand after
    } cases[] = {
        {"room a unit from the drawings", kRoomBottom, 8, 1, kRoomTop + 2, kRoomTop + 2},
        {"no room: a page row below", kRoomTop, 8, 2, kHeight, kHeight + kNearTop},
        {"no room and no more page rows", kRoomTop, 1, 1, kLabelAt, kLabelAt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDiagramModel d;
        const CRect parts[] = {CRect(0, 0, kWidth, kFirstBottom), CRect(0, kFirstBottom, kWidth, kRoomTop),
                               CRect(0, c.roomBottom, kWidth, kHeight)};
        std::vector<CRect> drawings;
        for (const CRect& part : parts) {
            CItemBase* b = layoutshapes::Add(d, BT_AND, layoutshapes::Named("B%03d", int(drawings.size()) + 1));
            b->m_nX = part.left;
            b->m_nY = part.top;
            drawings.push_back(CRect(0, 0, part.Width(), part.Height()));
        }
        Label(d, std::string(40, 'n'), kLabelAt, kLabelAt);
        const std::vector<layoutlabels::Anchor> anchors = layoutlabels::AnchorLabels(d, drawings);
        const layoutlabels::Grid grid =
            layoutlabels::PlaceLabels(d, anchors, drawings, {kWidth, kHeight, 1, 1}, c.mostDown);
        EXPECT_EQ(grid.down, c.down);
        ASSERT_EQ(d.m_LabelList.GetCount(), 1);
        EXPECT_GE(d.m_LabelList.GetAt(0).m_nY, c.highest);
        EXPECT_LE(d.m_LabelList.GetAt(0).m_nY, c.lowest);
    }
}
