// A user draws a small diagram with the mouse: places inputs, a gate, an
// output and a timer, wires them with the Connect tool, moves a block,
// selects with a rubber band and deletes, undoes and redoes every step, and
// saves; the saved file opens to the same diagram.
#include "tests/fbd-view/view_fixture.h"

#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"

#include <map>
#include <string>

using namespace viewtest;

namespace {

// What a user sees of a diagram: blocks with place, wires by their ends.
struct Picture {
    std::map<std::string, std::pair<int, int>> blocks;
    std::multimap<std::string, std::string> wires; // "B001/0" -> "Q01/1"
    bool operator==(const Picture&) const = default;
};

std::string PinName(const CVorloPCView* v, int id)
{
    int i = v->Diagram().m_PinList.FindById(id);
    if (i < 0)
        return "?";
    const CPin& p = v->Diagram().m_PinList.GetAt(i);
    return std::string(p.m_strOwner) + "/" + std::string(p.m_strPinNumber);
}

Picture PictureOf(const CVorloPCView* v)
{
    Picture pic;
    for (const CItemBase* b : v->Diagram().m_BlockList.m_List)
        pic.blocks[std::string(b->m_strName)] = {b->m_nX, b->m_nY};
    for (const CWire& w : v->Diagram().m_WireList.m_List)
        pic.wires.emplace(PinName(v, w.m_nSourcePin), PinName(v, w.m_nTargetPin));
    return pic;
}

} // namespace

TEST_F(ViewTest, UserDrawsConnectsMovesDeletesUndoesAndSaves)
{
    std::vector<Picture> steps{PictureOf(view)};
    std::vector<int> freeInputs{FreeCount(OK_I)};
    const int inputs = FreeCount(OK_I);
    const int timers = FreeCount(OK_T);
    auto record = [&] {
        steps.push_back(PictureOf(view));
        freeInputs.push_back(FreeCount(OK_I));
    };

    // Two inputs, an AND, an output and a timer, each placed by a click.
    Command(ID_TOOL_INPUT);
    EXPECT_EQ(view->Tool().Code(), BT_INPUT);
    Click(100, 100);
    record();
    Click(100, 250);
    record();
    Command(ID_TOOL_AND);
    Click(300, 150);
    record();
    Command(ID_TOOL_OUTPUT);
    Click(500, 150);
    record();
    Command(ID_TOOL_TIMER);
    Click(300, 350);
    record();
    ASSERT_NE(Block("I01"), nullptr);
    ASSERT_NE(Block("I02"), nullptr);
    ASSERT_NE(Block("Q01"), nullptr);
    ASSERT_NE(Block("B001"), nullptr);
    ASSERT_NE(Block("B002"), nullptr);
    EXPECT_EQ(Block("I02")->m_nX, 100);
    EXPECT_EQ(Block("I02")->m_nY, 250);
    EXPECT_EQ(Block("B001")->m_nType, BT_AND);
    EXPECT_EQ(Block("B002")->m_nType, BT_TIMER);
    EXPECT_EQ(dynamic_cast<CTimer*>(Block("B002"))->m_nNumber1, 1);
    EXPECT_EQ(FreeCount(OK_I), inputs - 2);
    EXPECT_EQ(FreeCount(OK_T), timers - 1);
    EXPECT_TRUE(doc->OperandTable->IsUsed(OK_I, 1));
    EXPECT_TRUE(doc->OperandTable->IsUsed(OK_I, 2));
    EXPECT_EQ(view->GetFunctionBlockCount(), 2);
    EXPECT_TRUE(doc->IsModified());

    // Wires with the Connect tool: both inputs into the AND, the AND into Q01.
    Command(ID_TOOL_CONNECT);
    Connect("I01", "0", "B001", "1");
    record();
    Connect("I02", "0", "B001", "2");
    record();
    Connect("B001", "0", "Q01", "1");
    record();
    ASSERT_EQ(view->Diagram().m_WireList.GetCount(), 3);
    EXPECT_TRUE(PinOf("B001", 0, "1")->m_bConnected);
    EXPECT_EQ(PinOf("I01", 1, "0")->m_nFanOut, 1);
    for (const CWire& w : view->Diagram().m_WireList.m_List)
        EXPECT_EQ(w.m_Bends.size(), 4u);

    // A refused pair: from the AND's output onto an output pin. The tool tip
    // says why; the second click adds nothing.
    const CPin* andOut = PinOf("B001", 1, "0");
    const CPin* i01 = PinOf("I01", 1, "0");
    Click(andOut->m_nX, andOut->m_nY);
    EXPECT_EQ(view->Interaction().WireDrawing(), 1);
    Move(i01->m_nX, i01->m_nY);
    Grab();
    EXPECT_EQ(view->PaintMarks().RefusalShown(), 1);
    ASSERT_NE(view->PaintMarks().ToolTip(), nullptr);
    EXPECT_EQ(view->PaintMarks().ToolTip()->GetToolCount(), 1);
    EXPECT_EQ(view->PaintMarks().ToolTip()->ShownText(), shelltest::Text(IDS_CONNECT_REFUSED));
    Click(i01->m_nX, i01->m_nY);
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 3);
    Move(700, 500);
    Grab();
    EXPECT_EQ(view->PaintMarks().RefusalShown(), 0);
    EXPECT_EQ(view->PaintMarks().ToolTip()->GetToolCount(), 0);
    record(); // the refused try is an undo step of its own

    // Select, then drag the AND by its body: its pins and wires follow.
    Command(ID_TOOL_SELECT);
    EXPECT_EQ(view->Tool().Code(), 0);
    Drag(330, 170, 380, 210);
    CItemBase* gate = Block("B001");
    EXPECT_EQ(gate->m_nX, 350);
    EXPECT_EQ(gate->m_nY, 190);
    EXPECT_EQ(PinOf("B001", 1, "0")->m_nX, 410);
    for (const CWire& w : view->Diagram().m_WireList.m_List) {
        CPoint a, b;
        ASSERT_TRUE(w.FindEnds(view->Diagram().m_PinList, a, b));
        if (w.m_strTarget == "B001") {
            EXPECT_EQ(b.x, 350);
        }
        if (w.m_strSource == "B001") {
            EXPECT_EQ(a, CPoint(410, 220));
        }
    }
    record();

    // A rubber band round both inputs, then Delete.
    Drag(60, 60, 200, 340);
    EXPECT_EQ(view->Selection().BlockCount(), 2);
    Command(ID_EDIT_DELETE_SEL);
    EXPECT_EQ(Block("I01"), nullptr);
    EXPECT_EQ(Block("I02"), nullptr);
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 1);
    EXPECT_FALSE(PinOf("B001", 0, "1")->m_bConnected);
    EXPECT_EQ(FreeCount(OK_I), inputs);
    EXPECT_FALSE(doc->OperandTable->IsUsed(OK_I, 1));
    record();

    // Undo every step back to the empty diagram, then redo them all.
    for (int i = int(steps.size()) - 2; i >= 0; --i) {
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(PictureOf(view), steps[std::size_t(i)]) << "undo to step " << i;
        EXPECT_EQ(FreeCount(OK_I), freeInputs[std::size_t(i)]) << "undo to step " << i;
    }
    EXPECT_EQ(view->UndoHistory().Position(), 0);
    EXPECT_EQ(FreeCount(OK_T), timers);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        Command(ID_EDIT_REDO);
        EXPECT_EQ(PictureOf(view), steps[i]) << "redo to step " << i;
        EXPECT_EQ(FreeCount(OK_I), freeInputs[i]) << "redo to step " << i;
    }
    EXPECT_EQ(FreeCount(OK_T), timers - 1);
    EXPECT_EQ(view->GetFunctionBlockCount(), 2);

    // Save, open the file again: the same diagram.
    const std::string path = DocDir() + "/drawn.vfb";
    ASSERT_TRUE(doc->SaveToFile(CString(path.c_str())));
    const Picture saved = PictureOf(view);
    doc->OnCloseDocument();
    fileAnswer = path.c_str();
    Command(ID_FILE_OPEN);
    auto docs = Documents();
    ASSERT_FALSE(docs.empty());
    CVorloPCView* reopened = docs.back()->FirstView();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(PictureOf(reopened), saved);
    // Its history starts with the diagram as opened: nothing to undo.
    EXPECT_EQ(reopened->UndoHistory().Position(), 0);
    ASSERT_EQ(reopened->UndoHistory().StepCount(), 1u);
    EXPECT_EQ(reopened->UndoHistory().At(0).Blocks.GetCount(), int(saved.blocks.size()));
    EXPECT_FALSE(ButtonEnabled(frame->ToolBar131, ID_EDIT_UNDO));
    EXPECT_EQ(docs.back()->OperandTable->m_nFree[OK_T], timers - 1);
}
