// The mouse with each editing tool, beyond the editing tests: the cursor a
// resting pointer shows for the tool and for what lies under it (while
// editing and while the simulation runs), a drag with Shift or Ctrl held, a
// whole selection dragged with the wires between its blocks, and a Connect
// press on an input that has its wire already.
#include "tests/fbd-view/view_fixture.h"

#include "fbd/dialogs/fbdres.h"
#include "fbd/model/blocktypes.h"
#include "fbd/view/commenttextdlg.h"
#include "platform/gui/cursor.h"

#include <QApplication>
#include <QMouseEvent>

using namespace viewtest;

namespace {

class ToolsTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // The comment text dialog takes one text; everything else as the shell's tests do.
        vlm::SetModalHook([this](vlm::ModalRequest& r) {
            if (r.kind == vlm::ModalRequest::Dialog && r.dialogId == IDD_COMMENT_TEXT) {
                if (auto* dlg = dynamic_cast<CCommentTextDlg*>(r.dialog))
                    dlg->SetDlgItemText(IDC_COMMENT_TEXT, "Tank full");
                return int(IDOK);
            }
            return Answer(r);
        });
    }

    // I01 at (100, 100) wired into input 1 of an AND at (300, 200), and the
    // AND's output wired back into Q01 at (100, 300) (a wire running left);
    // then the Select tool.
    void WiredDiagram()
    {
        Command(ID_TOOL_INPUT);
        Click(100, 100);
        Command(ID_TOOL_AND);
        Click(300, 200);
        Command(ID_TOOL_OUTPUT);
        Click(100, 300);
        Command(ID_TOOL_CONNECT);
        Connect("I01", "0", "B001", "1");
        Connect("B001", "0", "Q01", "1");
        Command(ID_TOOL_SELECT);
        ASSERT_EQ(view->m_WireList.GetCount(), 2);
    }

    // A move while the left button is held with `keys`, as the desktop sends
    // it (QTest's moves carry no keys).
    void MoveHolding(int x, int y, Qt::KeyboardModifiers keys)
    {
        const QPointF p(At(x, y));
        QMouseEvent move(QEvent::MouseMove, p, client->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, keys);
        QApplication::sendEvent(client, &move);
    }

    // The cursor shown now: its resource id, 0 for the arrow.
    static UINT ShownCursor() { return vlm::CursorResourceId(GetCursor()); }
};

} // namespace

// Each tool shows its own cursor where a press would act (a block tool away
// from the pages' right and bottom edges, Comments and Connect nearer them),
// the arrow elsewhere; the Select tool shows which way a selected wire's part
// under the pointer can be dragged.
TEST_F(ToolsTest, TheCursorFollowsTheToolAndWhatLiesUnderThePointer)
{
    WiredDiagram();
    const CWire& forward = view->m_WireList.GetAt(0);
    const CWire& back = view->m_WireList.GetAt(1);
    ASSERT_EQ(forward.m_Bends.size(), 4u);
    ASSERT_EQ(back.m_Bends.size(), 4u);
    // The forward wire's upright and the middle of the backward wire's level part.
    const CPoint upright(forward.m_Bends[1].x, (forward.m_Bends[1].y + forward.m_Bends[2].y) / 2);
    ASSERT_EQ(back.m_Bends[1].y, back.m_Bends[2].y) << "the wire running left has a level middle";
    const CPoint level((back.m_Bends[1].x + back.m_Bends[2].x) / 2, back.m_Bends[1].y);
    const CPoint empty(600, 450);
    // 20 units from the right edge of the page (1090 units wide, zoom 1).
    const CPoint nearRight(1070, 450);
    ASSERT_EQ(view->GetPagesAcross(), 1);
    const CPin* andOut = PinOf("B001", 1, "0");
    ASSERT_NE(andOut, nullptr);

    struct Case {
        const char* what;
        UINT tool;
        const CWire* selected; // clicked with the Select tool first
        CPoint at;
        UINT cursor;
    };
    const Case cases[] = {
        {"block tool on the page", ID_TOOL_INPUT, nullptr, empty, 249},
        {"block tool near the right edge", ID_TOOL_INPUT, nullptr, nearRight, 0},
        {"Comments near the right edge", ID_TOOL_COMMENTS, nullptr, nearRight, 248},
        {"Connect on the page", ID_TOOL_CONNECT, nullptr, empty, 254},
        {"Connect on a pin", ID_TOOL_CONNECT, nullptr, CPoint(andOut->m_nX, andOut->m_nY), 0},
        {"Cuter on the page", ID_TOOL_CUTER, nullptr, empty, 576},
        {"Select on the page", ID_TOOL_SELECT, nullptr, empty, 0},
        {"Select over a selected wire's upright", ID_TOOL_SELECT, &forward, upright, 255},
        {"Select over a selected wire's level part", ID_TOOL_SELECT, &back, level, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Command(ID_TOOL_SELECT);
        if (c.selected) {
            const CPoint on = c.selected == &forward ? upright : level;
            Click(on.x, on.y);
            ASSERT_EQ(view->Selection().WireCount(), 1);
            ASSERT_EQ(view->Selection().BlockCount(), 0);
        }
        Command(c.tool);
        // From elsewhere: a move to where the pointer is already is no move.
        Move(700, 600);
        Move(c.at.x, c.at.y);
        EXPECT_EQ(ShownCursor(), c.cursor);
        EXPECT_EQ(view->Interaction().CursorId(), c.cursor);
    }
    // Where a block tool shows the arrow, its press places nothing.
    Command(ID_TOOL_INPUT);
    Move(nearRight.x, nearRight.y);
    EXPECT_EQ(view->Interaction().BlockDropAllowed(), 0);
    const int blocks = view->m_BlockList.GetCount();
    Click(nearRight.x, nearRight.y);
    EXPECT_EQ(view->m_BlockList.GetCount(), blocks);
}

// While the simulation runs the pointer shows what a click does: the push
// cursor over an input or a marker, the slider's over a 1 kHz input.
TEST_F(ToolsTest, DuringTheSimulationThePointerShowsWhatAClickDoes)
{
    Command(ID_TOOL_INPUT);
    Click(100, 100);
    Command(ID_TOOL_OUTPUT);
    Click(500, 100);
    // The new diagram's model has no 1 kHz input for the palette: one is added.
    CItemBase* hs = view->Diagram().CreateBlock(BT_HSINPUT);
    ASSERT_NE(hs, nullptr);
    hs->m_strName = "HS-I01";
    hs->m_nX = 300;
    hs->m_nY = 100;
    view->Diagram().AddBlockWithPins(hs);
    Command(ID_SIMULATOR);
    ASSERT_TRUE(view->Simulating());

    struct Case {
        const char* what;
        CPoint at;
        UINT cursor;
    };
    const Case cases[] = {{"input", CPoint(130, 130), 567},
                          {"1 kHz input", CPoint(330, 130), 565},
                          {"input again", CPoint(120, 140), 567}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Move(c.at.x, c.at.y);
        EXPECT_EQ(ShownCursor(), c.cursor);
        EXPECT_EQ(view->Interaction().CursorId(), c.cursor);
    }
    Move(530, 130);
    EXPECT_EQ(view->Interaction().HoverBlock(), view->FindBlock("Q01"));
}

// A drag is a move with the left button alone held: with Shift or Ctrl held
// too the pointer only hovers and the block stays.
TEST_F(ToolsTest, ADragWithShiftOrCtrlHeldMovesNothing)
{
    Command(ID_TOOL_OUTPUT);
    Click(100, 300);
    Command(ID_TOOL_SELECT);
    CItemBase* q = Block("Q01");
    ASSERT_NE(q, nullptr);
    for (Qt::KeyboardModifiers keys : {Qt::ShiftModifier, Qt::ControlModifier}) {
        SCOPED_TRACE(keys == Qt::ShiftModifier ? "Shift" : "Ctrl");
        Move(130, 330);
        QTest::mousePress(client, Qt::LeftButton, keys, At(130, 330));
        MoveHolding(200, 400, keys);
        MoveHolding(230, 430, keys);
        QTest::mouseRelease(client, Qt::LeftButton, keys, At(230, 430));
        EXPECT_EQ(q->m_nX, 100);
        EXPECT_EQ(q->m_nY, 300);
    }
    // The same moves with the button alone carry it along.
    Move(130, 330);
    QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, At(130, 330));
    MoveHolding(200, 400, Qt::NoModifier);
    MoveHolding(230, 430, Qt::NoModifier);
    QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, At(230, 430));
    EXPECT_EQ(q->m_nX, 200);
    EXPECT_EQ(q->m_nY, 400);
}

// A press on the selection drags all of it: the blocks with their pins, the
// label, and the wire between two selected blocks unchanged; one undo step
// takes it all back.
TEST_F(ToolsTest, DraggingASelectionCarriesItsBlocksLabelsAndTheWiresBetweenThem)
{
    WiredDiagram();
    Command(ID_TOOL_COMMENTS);
    Click(200, 40);
    ASSERT_EQ(view->m_LabelList.GetCount(), 1);
    Grab(); // the band meets a label where it was drawn
    Command(ID_TOOL_SELECT);
    // A band round I01, the AND, their wire and the label; Q01 stays out.
    Drag(20, 20, 420, 270);
    ASSERT_EQ(view->Selection().BlockCount(), 2);
    ASSERT_EQ(view->Selection().LabelCount(), 1);
    ASSERT_EQ(view->Selection().WireCount(), 1);
    const std::deque<POINT> bends = view->m_WireList.GetAt(0).m_Bends;
    const int undo = view->UndoHistory().Position();

    Drag(330, 230, 370, 260); // by the AND's body: 40 right, 30 down
    EXPECT_EQ(Block("I01")->m_nX, 140);
    EXPECT_EQ(Block("I01")->m_nY, 130);
    EXPECT_EQ(Block("B001")->m_nX, 340);
    EXPECT_EQ(Block("B001")->m_nY, 230);
    EXPECT_EQ(Block("Q01")->m_nX, 100);
    EXPECT_EQ(view->m_LabelList.GetAt(0).m_nX, 240);
    EXPECT_EQ(view->m_LabelList.GetAt(0).m_nY, 70);
    EXPECT_EQ(PinOf("I01", 1, "0")->m_nX, 200);
    const std::deque<POINT>& moved = view->m_WireList.GetAt(0).m_Bends;
    ASSERT_EQ(moved.size(), bends.size());
    for (std::size_t k = 0; k < bends.size(); ++k) {
        EXPECT_EQ(moved[k].x, bends[k].x + 40) << "bend " << k;
        EXPECT_EQ(moved[k].y, bends[k].y + 30) << "bend " << k;
    }
    EXPECT_EQ(view->UndoHistory().Position(), undo + 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Block("I01")->m_nX, 100);
    EXPECT_EQ(Block("B001")->m_nX, 300);
    EXPECT_EQ(view->m_LabelList.GetAt(0).m_nX, 200);
}

// An input takes one wire: a Connect press on one that has its wire starts
// nothing, a press on a free one starts a wire.
TEST_F(ToolsTest, AConnectPressOnAnInputThatHasItsWireStartsNothing)
{
    WiredDiagram();
    Command(ID_TOOL_CONNECT);
    const CPin* taken = PinOf("B001", 0, "1");
    const CPin* free = PinOf("B001", 0, "2");
    ASSERT_TRUE(taken && free);
    ASSERT_TRUE(taken->m_bConnected);
    Click(taken->m_nX, taken->m_nY);
    EXPECT_EQ(view->Interaction().WireDrawing(), 0);
    Click(free->m_nX, free->m_nY);
    EXPECT_EQ(view->Interaction().WireDrawing(), 1);
    EXPECT_EQ(view->m_PinList.GetAt(view->Interaction().WireStartPin()).m_nId, free->m_nId);
}
