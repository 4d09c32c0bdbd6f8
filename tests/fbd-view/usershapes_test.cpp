// The automatic layout on the diagrams new users make (bench/usershapes.h),
// each with and without a comment on every block, two with free text
// labels: every rule of a layout (tests/harness/layoutrules.h) holds, the
// wires opened at loops no more than dot turns back on the same graph, the
// crossings near dot's, no two wires of one output crossing; the labels
// kept, on the grid, clear and by their blocks; a second Align moves
// nothing and Undo and Redo give back each layout exactly, labels
// included. Each shape's figures and dot's are printed, one line each.
#include "tests/fbd-view/commands_fixture.h"
#include "tests/fbd-view/layoutcheck.h"
#include "tests/fbd-view/showdiagram.h"
#include "tests/harness/dotfigures.h"
#include "tests/harness/layoutrules.h"

#include "bench/usershapes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace viewtest;

namespace usershapetest {

// How many crossings a layout may have against dot's on the same graph: a
// routed wire crosses the wires it passes where dot's edge may bend round
// them, so twice dot's and a few more.
constexpr int kCrossingsOverDot = 2;
constexpr int kCrossingsBeyondDot = 10;

class UserShapesTest : public CommandsTest {
protected:
    layoutcheck::Grid TheGrid() const
    {
        return {g_nPageWidth, g_nPageHeight, view->GetPagesAcross(), view->GetPagesDown()};
    }
    // Shows the shape's diagram as its edits left it (a step to undo to).
    void Show(const usershapes::Case& c)
    {
        OpenWithModel(kFullModel);
        ShowChangedDiagram(*view, c.build);
        view->PushUndoState();
        Grab(); // the blocks and labels drawn at zoom 1
    }
};

// One shape of the table, by its name.
class UserShapeTest : public UserShapesTest, public ::testing::WithParamInterface<std::string> {};

std::vector<std::string> ShapeNames()
{
    std::vector<std::string> out;
    for (const usershapes::Case& c : usershapes::Shapes())
        out.push_back(c.name);
    return out;
}

} // namespace usershapetest

using usershapetest::UserShapesTest;
using usershapetest::UserShapeTest;

// Each shape keeps every rule and stands up to dot; its figures printed:
// "figures <shape>: pages, wires back (dot's), crossings (dot's), crossings
// of one output".
TEST_P(UserShapeTest, KeepsEveryRuleAndStandsUpToDot)
{
    for (const usershapes::Case& c : usershapes::Shapes()) {
        if (c.name != GetParam())
            continue;
        Show(c);
        const std::vector<layoutcheck::LabelPlace> labels = layoutcheck::LabelsBefore(view->Diagram());
        EXPECT_EQ(labels.empty(), !c.labels);
        const std::vector<std::string> before = layoutcheck::Places(view->Diagram());
        // The diagram as built goes to VLM_SHOT_DIR too, to be opened and
        // aligned in the editor by hand.
        if (const char* dir = std::getenv("VLM_SHOT_DIR")) {
            const std::string program = std::string(dir) + "/" + c.name + ".vfb";
            EXPECT_TRUE(doc->OnSaveDocument(program.c_str())) << program;
        }
        Command(ID_ALIGN_AUTO);
        ASSERT_TRUE(TakeTexts().empty());
        Grab();
        const CDiagramModel& d = view->Diagram();
        EXPECT_EQ(layoutcheck::Faults(d, TheGrid(), labels), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::CrossingPlaces(d, true), std::vector<std::string>{});
        const layoutcheck::Figures ours = layoutcheck::Measure(d, TheGrid());
        const layoutcheck::DotFigures dot = layoutcheck::RunDot(d);
        ASSERT_EQ(dot.error, "");
        std::printf("figures %s: %d blocks, %d pages (%d x %d), %d wires back (dot %d), %d crossings (dot %d), "
                    "%d crossings of one output, %d page columns used on fewer than half their pages\n",
                    c.name.c_str(), d.m_BlockList.GetCount(), ours.pages, view->GetPagesAcross(), view->GetPagesDown(),
                    ours.back, dot.back, ours.crossings, dot.crossings, ours.sameSourceCrossings, ours.thinColumns);
        EXPECT_LE(ours.back, dot.back);
        EXPECT_LE(ours.crossings,
                  usershapetest::kCrossingsOverDot * dot.crossings + usershapetest::kCrossingsBeyondDot);
        // Every page as the view shows it: no wire drawn through value lines;
        // the pages go to VLM_SHOT_DIR to be looked at.
        const std::vector<layoutcheck::PageShot> pages = layoutcheck::ShootPages(*view);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(layoutcheck::DarkInValueLines(d, pages[i].Image, pages[i].Origin), std::vector<std::string>{})
                << "page " << i + 1;
            if (const char* dir = std::getenv("VLM_SHOT_DIR"))
                pages[i].Image.save(
                    QString::fromStdString(std::string(dir) + "/" + c.name + "-page" + std::to_string(i + 1) + ".png"));
        }

        layoutcheck::ExpectAlignAgainUndoAndRedo(
            view->Diagram(), [this](UINT id) { Command(id); }, before, layoutcheck::Places(view->Diagram()));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, UserShapeTest, ::testing::ValuesIn(usershapetest::ShapeNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The labels as users met them: over the staircase's first steps, by the
// conveyor's last output, and one that stood on the third page down of a
// conveyor that Align lays out on one page. After Align every label stands
// on a page of the grid (so it is shown and printed), clear of every block's
// drawing and every wire, by the block it stood by; none is lost; Undo
// puts each back where it stood.
TEST_F(UserShapesTest, AlignKeepsEveryLabelOnTheGridClearAndByItsBlock)
{
    struct LabelCase {
        const char* shape;
        std::vector<const char*> texts;
    };
    const LabelCase cases[] = {
        {"staircase", {usershapes::kStaircaseLabel}},
        {"conveyor", {usershapes::kConveyorLabel, usershapes::kFarLabel}},
        {"conveyor-comments", {usershapes::kConveyorLabel, usershapes::kFarLabel}},
    };
    for (const LabelCase& lc : cases) {
        SCOPED_TRACE(lc.shape);
        for (const usershapes::Case& c : usershapes::Shapes()) {
            if (c.name != lc.shape)
                continue;
            Show(c);
            const CDiagramModel& d = view->Diagram();
            ASSERT_EQ(d.m_LabelList.GetCount(), int(lc.texts.size()));
            const std::vector<layoutcheck::LabelPlace> labels = layoutcheck::LabelsBefore(d);
            std::vector<std::string> stood;
            for (const CTextLabel& l : d.m_LabelList.m_List)
                stood.push_back(std::to_string(l.m_nX) + "," + std::to_string(l.m_nY));
            Command(ID_ALIGN_AUTO);
            ASSERT_TRUE(TakeTexts().empty());
            Grab();
            EXPECT_EQ(layoutcheck::LabelFaults(d, TheGrid(), labels), std::vector<std::string>{});
            // The page each label is stored and printed with is one of the
            // grid's pages.
            EXPECT_EQ(layoutcheck::LabelsOffTheirPages(*view), std::vector<std::string>{});
            for (const char* text : lc.texts) {
                bool there = false;
                for (const CTextLabel& l : d.m_LabelList.m_List)
                    there = there || l.m_strText == text;
                EXPECT_TRUE(there) << text;
            }
            // The far label stood below every page the layout takes: off the
            // grid, had it stayed.
            if (c.name.rfind("conveyor", 0) == 0) {
                EXPECT_GE(usershapes::kFarLabelY, view->GetPagesDown() * g_nPageHeight);
            }
            Command(ID_EDIT_UNDO);
            std::vector<std::string> back;
            for (const CTextLabel& l : d.m_LabelList.m_List)
                back.push_back(std::to_string(l.m_nX) + "," + std::to_string(l.m_nY));
            EXPECT_EQ(back, stood);
        }
    }
}
