// The palette's buttons follow the model's free operand counts, the
// function-block limit and the model family; the palette bar commands show
// one bar at a time and choose its first tool.
#include "tests/fbd-view/view_fixture.h"

#include "fbd/model/blocktypes.h"
#include "shell/modelcatalog.h"

#include <QAction>
#include <QIcon>

using namespace viewtest;

namespace {

class PaletteTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        savedLimit = g_nBlockLimit;
        Command(ID_ALL_PALETTES);
    }
    void TearDown() override
    {
        g_nBlockLimit = savedLimit;
        ViewTest::TearDown();
    }
    bool Enabled(UINT id)
    {
        for (CToolBar* bar : {&frame->PaletteBar135, &frame->PaletteBar137, &frame->PaletteBar139})
            if (bar->CommandToIndex(id) >= 0)
                return ButtonEnabled(*bar, id);
        ADD_FAILURE() << "no button " << id;
        return false;
    }
    int savedLimit = 260;
};

} // namespace

TEST_F(PaletteTest, InputToolIsDisabledOnceEveryInputIsPlaced)
{
    const int inputs = FreeCount(OK_I);
    ASSERT_GT(inputs, 0);
    EXPECT_TRUE(Enabled(ID_TOOL_INPUT));
    Command(ID_TOOL_INPUT);
    for (int i = 0; i < inputs; ++i)
        Click(80 + (i % 8) * 100, 80 + (i / 8) * 100);
    EXPECT_EQ(FreeCount(OK_I), 0);
    EXPECT_FALSE(Enabled(ID_TOOL_INPUT));
    // A further click with the tool still chosen places nothing.
    const int blocks = view->Diagram().m_BlockList.GetCount();
    Click(600, 500);
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), blocks);
    EXPECT_TRUE(Enabled(ID_TOOL_HIGH));
    // Deleting one input gives its number back, and the tool comes back.
    Command(ID_TOOL_SELECT);
    Click(110, 110);
    Command(ID_EDIT_DELETE_SEL);
    EXPECT_EQ(FreeCount(OK_I), 1);
    EXPECT_TRUE(Enabled(ID_TOOL_INPUT));
    Command(ID_TOOL_INPUT);
    Click(600, 500);
    EXPECT_NE(Block("I01"), nullptr);
    EXPECT_EQ(Block("I01")->m_nX, 600);
}

TEST_F(PaletteTest, FunctionBlockToolsStopAtTheBlockLimit)
{
    g_nBlockLimit = 2;
    EXPECT_TRUE(Enabled(ID_TOOL_AND));
    Command(ID_TOOL_AND);
    Click(100, 100);
    Command(ID_TOOL_PULSE);
    Click(300, 100);
    ASSERT_EQ(view->CountFunctionBlocks(), 2);
    // A third counted block is refused without a word.
    Click(500, 100);
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), 2);
    EXPECT_TRUE(asked.empty());
    for (UINT id : {ID_TOOL_AND, ID_TOOL_PULSE, ID_TOOL_TIMER, ID_TOOL_AS, ID_TOOL_BL})
        EXPECT_FALSE(Enabled(id)) << id;
    // Operand blocks, High/Low, D/d and AT are not counted.
    for (UINT id : {ID_TOOL_INPUT, ID_TOOL_HIGH, ID_TOOL_D})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_EQ(Enabled(ID_TOOL_AT), FreeCount(OK_AT) > 0);
    Command(ID_TOOL_HIGH);
    Click(500, 300);
    EXPECT_NE(Block("High001"), nullptr);
    // Undo frees a place under the limit again.
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(Enabled(ID_TOOL_AND));
}

TEST_F(PaletteTest, SecondFamilyHasNoAnalogFunctionBlocks)
{
    EXPECT_TRUE(Enabled(ID_TOOL_BL));
    doc->Family = MODEL_FAMILY_FIRST + 1;
    for (UINT id : {ID_TOOL_AT, ID_TOOL_AS, ID_TOOL_BL})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_TOOL_AND));
    doc->Family = MODEL_FAMILY_FIRST;
}

TEST_F(PaletteTest, PaletteBarsShowOneAtATime)
{
    // All palettes are shown (set-up) with the Input tool chosen.
    EXPECT_EQ(view->Tool().Code(), BT_INPUT);
    EXPECT_EQ(view->Tool().AllPalettes(), 1);
    EXPECT_TRUE(frame->PaletteBar139.IsWindowVisible());
    // Each button shows its block's picture, 24 pixels square.
    for (CToolBar* bar : {&frame->PaletteBar135, &frame->PaletteBar137, &frame->PaletteBar139})
        for (int i = 0; i < bar->GetCount(); ++i)
            if (bar->GetItemID(i)) {
                ASSERT_NE(bar->ActionAt(i), nullptr);
                EXPECT_EQ(bar->ActionAt(i)->icon().availableSizes().value(0), QSize(24, 24)) << bar->GetItemID(i);
            }
    if (const char* dir = getenv("VLM_SHOT_DIR"))
        frame->GetWidget()->grab().save(QString::fromStdString(std::string(dir) + "/palettes-shown.png"));
    // The logic palette's command leaves it alone shown.
    Command(ID_PALETTE_LOGIC);
    EXPECT_EQ(view->Tool().AllPalettes(), 0);
    EXPECT_TRUE(frame->PaletteBar137.IsWindowVisible());
    EXPECT_FALSE(frame->PaletteBar139.IsWindowVisible());
    EXPECT_FALSE(frame->PaletteBar135.IsWindowVisible());
    // Toggled on again from Select it chooses its first tool, And ...
    Command(ID_PALETTE_FUNC);
    EXPECT_EQ(view->Tool().Code(), BT_TIMER);
    EXPECT_FALSE(frame->PaletteBar137.IsWindowVisible());
    Command(ID_PALETTE_LOGIC);
    EXPECT_EQ(view->Tool().Code(), BT_AND);
    // ... and toggled off it returns to Select with every bar hidden.
    Command(ID_PALETTE_LOGIC);
    EXPECT_EQ(view->Tool().Code(), 0);
    EXPECT_EQ(view->Tool().Armed(), 0);
    EXPECT_FALSE(frame->PaletteBar137.IsWindowVisible());
    // The right button ends a placing tool without a menu.
    Command(ID_TOOL_TIMER);
    EXPECT_EQ(view->Tool().Armed(), 1);
    QTest::mouseClick(client, Qt::RightButton, Qt::NoModifier, At(400, 400));
    EXPECT_EQ(view->Tool().Code(), 0);
    EXPECT_EQ(view->Tool().Armed(), 0);
}
