// Mouse editing beyond the basic script: the temporary switch to Connect over
// a pin, dragging a wire's segment and a wire's end, comments placed and
// edited through their text dialog, the right button's menus, and a drag that
// would carry a block off the pages.
#include "tests/fbd-view/view_fixture.h"

#include "fbd/model/blocktypes.h"
#include "fbd/view/commenttextdlg.h"
#include "fbd/view/diagramframe.h"

#include <cstdlib>
#include <vector>

using namespace viewtest;

namespace {

class EditingTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // Pop-up menus are answered here; everything else as the shell's tests do.
        vlm::SetModalHook([this](vlm::ModalRequest& r) {
            if (r.kind == vlm::ModalRequest::PopupMenu) {
                shownMenu = r.menu;
                menuEnabled.clear();
                for (UINT id : {UINT(ID_EDIT_PASTE_HERE), UINT(ID_EDIT_UNDO), UINT(ID_EDIT_REDO), UINT(ID_EDIT_PROPERTIES)})
                    menuEnabled[id] = r.menu && r.menu->GetMenuState(id, MF_BYCOMMAND) != UINT(-1) &&
                                      !(r.menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED);
                menuItems = r.menu ? r.menu->GetMenuItemCount() : 0;
                return int(menuAnswer);
            }
            if (r.kind == vlm::ModalRequest::Dialog && r.dialogId == IDD_COMMENT_TEXT) {
                auto* dlg = dynamic_cast<CCommentTextDlg*>(r.dialog);
                ++commentDialogs;
                if (dlg)
                    dlg->GetDlgItemText(IDC_COMMENT_TEXT, presetText);
                if (dlg && !commentAnswer.IsEmpty())
                    dlg->SetDlgItemText(IDC_COMMENT_TEXT, commentAnswer);
                return commentAnswer.IsEmpty() ? int(IDCANCEL) : int(IDOK);
            }
            return Answer(r);
        });
    }

    // I01 at (100, 100) and an AND at (300, 200), placed with their tools.
    void InputAndGate()
    {
        Command(ID_TOOL_INPUT);
        Click(100, 100);
        Command(ID_TOOL_AND);
        Click(300, 200);
    }
    // I01 at (100, 100) wired into input 1 of an AND at (300, 200).
    void InputIntoAnd()
    {
        InputAndGate();
        Command(ID_TOOL_CONNECT);
        Connect("I01", "0", "B001", "1");
        Command(ID_TOOL_SELECT);
        ASSERT_EQ(view->Diagram().m_WireList.GetCount(), 1);
    }

    // A maximised diagram window with I01 at (100, 100): its output pin.
    const CPin* MaximisedWithAnInput()
    {
        view->GetParentFrame()->ShowWindow(SW_SHOWMAXIMIZED);
        vlm::PumpMessages(0);
        Command(ID_TOOL_INPUT);
        Click(100, 100);
        return PinOf("I01", 1, "0");
    }
    // The height of the view's client area.
    int ClientHeight() const
    {
        CRect r;
        view->GetClientRect(&r);
        return int(r.Height());
    }

    CMenu* shownMenu = nullptr;
    std::map<UINT, bool> menuEnabled;
    int menuItems = 0;
    UINT menuAnswer = 0;
    int commentDialogs = 0;
    CString commentAnswer;
    CString presetText;
};

} // namespace

TEST_F(EditingTest, ABlockToolTurnsIntoConnectOverAPinAndBackAfterTheWire)
{
    InputAndGate();
    const CPin* out = PinOf("I01", 1, "0");
    const CPin* in = PinOf("B001", 0, "2");
    Move(out->m_nX, out->m_nY);
    EXPECT_EQ(view->Tool().Code(), 35);
    EXPECT_EQ(view->Tool().TemporaryConnect(), 1);
    Move(200, 400);
    EXPECT_EQ(view->Tool().Code(), BT_AND);
    // Press on the pin: the wire starts and the tool stays Connect until it ends.
    Click(out->m_nX, out->m_nY);
    Move(200, 400);
    EXPECT_EQ(view->Tool().Code(), 35);
    EXPECT_EQ(view->Interaction().WireDrawing(), 1);
    Click(in->m_nX, in->m_nY);
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 1);
    EXPECT_EQ(view->Tool().Code(), BT_AND);
    EXPECT_EQ(view->Tool().TemporaryConnect(), 0);
    // A wire leaves its output to the right and turns at the lane of input 2.
    const CWire& w = view->Diagram().m_WireList.GetAt(0);
    ASSERT_EQ(w.m_Bends.size(), 4u);
    EXPECT_EQ(w.m_Bends[0].x, (300 - 10 + 160) / 2);
    EXPECT_EQ(w.m_Bends[0].y, 130);
    EXPECT_EQ(w.m_Bends[3].y, 230);
}

TEST_F(EditingTest, DraggingAWireSegmentMovesItBetweenItsEndsAndUndoes)
{
    InputIntoAnd();
    // The Z route turns at x 230 (between 160 and 300).
    CWire& w = view->Diagram().m_WireList.GetAt(0);
    ASSERT_EQ(w.m_Bends[0].x, 230);
    Click(230, 190); // on the upright part: selects the wire
    ASSERT_EQ(view->Selection().WireCount(), 1);
    Drag(230, 190, 260, 190);
    EXPECT_EQ(w.m_Bends[0].x, 260);
    EXPECT_EQ(w.m_Bends[2].x, 260);
    EXPECT_EQ(view->Interaction().SegmentDragActive(), 0);
    // Past the target's x it stays where it was.
    Drag(260, 190, 400, 190);
    EXPECT_LE(w.m_Bends[0].x, 300);
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(view->Diagram().m_WireList.GetAt(0).m_Bends[0].x, 230);
}

TEST_F(EditingTest, DraggingAWireEndOntoAnotherInputMovesTheWire)
{
    InputIntoAnd();
    Click(230, 190);
    ASSERT_EQ(view->Selection().WireCount(), 1);
    const CPin* target = PinOf("B001", 0, "1");
    const CPin* other = PinOf("B001", 0, "3");
    Drag(target->m_nX, target->m_nY, other->m_nX, other->m_nY);
    ASSERT_EQ(view->Diagram().m_WireList.GetCount(), 1);
    const CWire& w = view->Diagram().m_WireList.GetAt(0);
    EXPECT_EQ(w.m_nTargetPin, other->m_nId);
    EXPECT_FALSE(PinOf("B001", 0, "1")->m_bConnected);
    EXPECT_TRUE(PinOf("B001", 0, "3")->m_bConnected);
    EXPECT_EQ(view->Interaction().WireEndDragActive(), 0);
    // Released over empty space, an end stays where it was.
    Click(230, 200);
    const int undo = view->UndoHistory().Position();
    Drag(other->m_nX, other->m_nY, 600, 500);
    EXPECT_EQ(view->Diagram().m_WireList.GetAt(0).m_nTargetPin, other->m_nId);
    EXPECT_EQ(view->UndoHistory().Position(), undo);
}

TEST_F(EditingTest, CommentsArePlacedAndEditedThroughTheirTextDialog)
{
    Command(ID_TOOL_COMMENTS);
    commentAnswer = "Pump start";
    Click(400, 300);
    ASSERT_EQ(view->Diagram().m_LabelList.GetCount(), 1);
    EXPECT_EQ(view->Diagram().m_LabelList.GetAt(0).m_strText, "Pump start");
    EXPECT_EQ(view->Diagram().m_LabelList.GetAt(0).m_nX, 400);
    // A cancelled dialog places nothing.
    commentAnswer.Empty();
    Click(400, 450);
    EXPECT_EQ(view->Diagram().m_LabelList.GetCount(), 1);
    // A double click on the label opens its text.
    Command(ID_TOOL_SELECT);
    Grab();
    commentAnswer = "Pump stop";
    const int before = commentDialogs;
    QTest::mouseDClick(client, Qt::LeftButton, Qt::NoModifier, At(405, 305));
    EXPECT_EQ(commentDialogs, before + 1);
    EXPECT_EQ(presetText, "Pump start");
    EXPECT_EQ(view->Diagram().m_LabelList.GetAt(0).m_strText, "Pump stop");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(view->Diagram().m_LabelList.GetAt(0).m_strText, "Pump start");
}

TEST_F(EditingTest, RightButtonMenus)
{
    InputIntoAnd();
    // On empty space: the background menu, Undo available, Redo and Properties not.
    QTest::mouseClick(client, Qt::RightButton, Qt::NoModifier, At(700, 500));
    vlm::PumpMessages(0);
    ASSERT_NE(shownMenu, nullptr);
    EXPECT_TRUE(menuEnabled[ID_EDIT_UNDO]);
    EXPECT_FALSE(menuEnabled[ID_EDIT_REDO]);
    EXPECT_FALSE(menuEnabled[ID_EDIT_PROPERTIES]);
    EXPECT_EQ(view->Selection().Any(), 0);
    // On a block: it is selected and the selection menu's Delete removes it.
    shownMenu = nullptr;
    menuAnswer = ID_EDIT_DELETE;
    QTest::mouseClick(client, Qt::RightButton, Qt::NoModifier, At(330, 230));
    vlm::PumpMessages(0);
    ASSERT_NE(shownMenu, nullptr);
    EXPECT_EQ(Block("B001"), nullptr);
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 0);
    EXPECT_EQ(PinOf("I01", 1, "0")->m_nFanOut, 0);
    // With Shift held nothing happens.
    shownMenu = nullptr;
    QTest::mouseClick(client, Qt::RightButton, Qt::ShiftModifier, At(130, 130));
    EXPECT_EQ(shownMenu, nullptr);
}

TEST_F(EditingTest, ADragPastTheLeftEdgeHoldsTheBlockAtTheEdge)
{
    Command(ID_TOOL_OUTPUT);
    Click(100, 300);
    Command(ID_TOOL_SELECT);
    Drag(130, 330, 0, 360);
    CItemBase* q = Block("Q01");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->m_nX, 0);
    EXPECT_GT(q->m_nY, 300);
    EXPECT_EQ(PinOf("Q01", 0, "1")->m_nX, 0);
}

TEST_F(EditingTest, DeletingAShiftBlockFreesTheOperandItsNameHolds)
{
    // The catalogue's models have one shift operand; a table with two shows
    // which operand a deletion gives back.
    OperandCapacities caps;
    caps.nInputs = 8;
    caps.nShift = 2;
    doc->OperandTable = std::make_unique<COperandTable>(caps);
    ASSERT_EQ(FreeCount(OK_S), 2);
    const int shifts = FreeCount(OK_S);
    Command(33038); // Shift
    Click(100, 100);
    Click(100, 300);
    ASSERT_NE(Block("S01"), nullptr);
    ASSERT_NE(Block("S02"), nullptr);
    Command(ID_TOOL_SELECT);
    Click(130, 330);
    Command(ID_EDIT_DELETE_SEL);
    EXPECT_EQ(Block("S02"), nullptr);
    EXPECT_TRUE(doc->OperandTable->IsUsed(OK_S, 1));
    EXPECT_FALSE(doc->OperandTable->IsUsed(OK_S, 2));
    EXPECT_EQ(FreeCount(OK_S), shifts - 1);
    // The next shift block takes the number freed.
    Command(33038);
    Click(300, 300);
    EXPECT_NE(Block("S02"), nullptr);
}

TEST_F(EditingTest, AnEditAfterUndoDropsTheRedoStepsAndUndoKeepsTheDocumentModified)
{
    Command(ID_TOOL_OUTPUT);
    Click(100, 100);
    Click(100, 200);
    Click(100, 300);
    ASSERT_EQ(view->UndoHistory().Newest(), 3);
    const std::string path = DocDir() + "/three.vfb";
    ASSERT_TRUE(doc->SaveToFile(CString(path.c_str())));
    EXPECT_FALSE(doc->IsModified());
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), 1);
    Command(ID_TOOL_SELECT);
    Click(130, 130); // selected, then an undo clears the selection
    EXPECT_EQ(view->Selection().BlockCount(), 1);
    Command(ID_EDIT_REDO);
    EXPECT_EQ(view->Selection().BlockCount(), 0);
    EXPECT_EQ(view->Interaction().HoverBlock(), -1);
    Command(ID_EDIT_UNDO);
    Command(ID_TOOL_OUTPUT);
    Click(300, 100);
    EXPECT_EQ(view->UndoHistory().Position(), view->UndoHistory().Newest());
    EXPECT_FALSE(ButtonEnabled(frame->ToolBar131, ID_EDIT_REDO));
    EXPECT_TRUE(ButtonEnabled(frame->ToolBar131, ID_EDIT_UNDO));
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), 2);
    EXPECT_EQ(Block("Q02")->m_nX, 300);
}

TEST_F(EditingTest, TheFreeBlockPaneCountsTheFunctionBlocksStillPlaceableAfterEachEdit)
{
    // A diagram of the first family may hold 260 function blocks; after every
    // recorded edit pane 6 shows how many can still be placed.
    ASSERT_EQ(doc->Family, 0);
    ASSERT_EQ(g_nBlockLimit, 260);
    auto freeShown = [this] {
        CString text = frame->StatusBar.GetPaneText(6);
        return text.Mid(text.ReverseFind(':') + 1);
    };
    Command(ID_TOOL_AND);
    Click(100, 100);
    EXPECT_EQ(freeShown(), "259");
    Click(300, 100);
    EXPECT_EQ(freeShown(), "258");
    // An input is an operand, not a function block.
    Command(ID_TOOL_INPUT);
    Click(100, 300);
    EXPECT_EQ(freeShown(), "258");
    Command(ID_TOOL_SELECT);
    Click(130, 130);
    ASSERT_EQ(view->Selection().BlockCount(), 1);
    Command(ID_EDIT_DELETE);
    EXPECT_EQ(freeShown(), "259");
    // The restored diagram holds both gates again.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(freeShown(), "258");
}

TEST_F(EditingTest, APressNamesItsPageAndMapsPixelsToUnitsByTruncation)
{
    view->SetPageCounts(2, view->GetPagesAcross());
    view->SetZoom(0.8f);
    Grab();
    int ox = 0, oy = 0;
    view->GridOffsets(ox, oy);
    // 80 pixels right of the grid's edge at the zoom 0.8 are unit 99, not 100.
    const CPoint scroll = view->GetScrollPosition();
    EXPECT_EQ(view->ClientToDiagram(CPoint(ox + 80 - scroll.x, oy + 8 - scroll.y)).x, 99);
    Click(200, 800); // second row, first column
    EXPECT_EQ(frame->StatusBar.GetPaneText(5).Right(3), "2-A");
    Click(200, 100);
    EXPECT_EQ(frame->StatusBar.GetPaneText(5).Right(3), "1-A");
}

TEST_F(EditingTest, AWireThatWouldCloseALoopIsRefusedWithItsOwnTip)
{
    Command(ID_TOOL_AND);
    Click(100, 100);
    Click(300, 100);
    Command(ID_TOOL_CONNECT);
    Connect("B001", "0", "B002", "1");
    const CPin* out = PinOf("B002", 1, "0");
    const CPin* in = PinOf("B001", 0, "1");
    Click(out->m_nX, out->m_nY);
    Move(in->m_nX, in->m_nY);
    Grab();
    EXPECT_EQ(view->PaintMarks().RefusalShown(), 1);
    EXPECT_EQ(view->PaintMarks().ToolTip()->ShownText(), shelltest::Text(IDS_CONNECT_LOOP));
    Click(in->m_nX, in->m_nY);
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 1);
}

TEST_F(EditingTest, ARubberBandTakesTheWiresWhollyInsideIt)
{
    InputIntoAnd();
    Drag(20, 20, 420, 320);
    EXPECT_EQ(view->Selection().BlockCount(), 2);
    EXPECT_EQ(view->Selection().WireCount(), 1);
    // Select All and Delete empty the diagram and give every operand back.
    const int inputs = FreeCount(OK_I) + 1;
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_EDIT_DELETE_SEL);
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), 0);
    EXPECT_EQ(view->Diagram().m_PinList.GetCount(), 0);
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 0);
    EXPECT_EQ(FreeCount(OK_I), inputs);
    EXPECT_EQ(view->GetFunctionBlockCount(), 0);
}

TEST_F(EditingTest, DuringTheSimulationAClickSwitchesAnInput)
{
    Command(ID_TOOL_INPUT);
    Click(100, 100);
    Command(ID_SIMULATOR);
    ASSERT_TRUE(view->Simulating());
    EXPECT_EQ(view->Tool().Code(), -1);
    Click(130, 130);
    EXPECT_EQ(Block("I01")->m_nOutput, 1);
    Click(130, 130);
    EXPECT_EQ(Block("I01")->m_nOutput, 0);
    // Nothing is edited: no block placed, nothing selected, nothing to undo.
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), 1);
    EXPECT_EQ(view->Selection().Any(), 0);
    EXPECT_EQ(view->UndoHistory().Position(), 1);
    Command(ID_SIMULATOR);
    EXPECT_EQ(view->Tool().Code(), 0);
}

// A pin catches the pointer anywhere on the stub its block draws, inputs and
// outputs alike, at every zoom the user can reach (a new diagram shows at
// the zoom of Zoom Back): every dark pixel of the stub on screen, up to the
// block's border, starts a wire with the Connect tool.
TEST_F(EditingTest, EveryPixelOfAPinsDrawnStubStartsAWire)
{
    // Near the page's corner, so that the largest zoom still shows them.
    Command(ID_TOOL_INPUT);
    Click(20, 30);
    Command(ID_TOOL_AND);
    Click(120, 60);
    const CPin* out = PinOf("I01", 1, "0");
    const CPin* in = PinOf("B001", 0, "1");
    const CPin* gateOut = PinOf("B001", 1, "0");
    ASSERT_TRUE(out && in && gateOut);
    Command(ID_TOOL_CONNECT);
    for (float before = 0; before != view->GetZoom();) {
        before = view->GetZoom();
        Command(ID_ZOOM_OUT);
    }
    int zooms = 0;
    for (float before = 0; before != view->GetZoom(); Command(ID_ZOOM_IN)) {
        before = view->GetZoom();
        ++zooms;
        SCOPED_TRACE(testing::Message() << "zoom " << view->GetZoom());
        Move(40, 150); // below the input: nothing hovered in the picture
        ASSERT_LT(view->Interaction().HoverPin(), 1);
        const QImage shown = Grab();
        for (const CPin* pin : {out, in, gateOut}) {
            SCOPED_TRACE(pin->m_nDir ? "output stub" : "input stub");
            ASSERT_TRUE(client->rect().contains(At(pin->m_nX, pin->m_nY)));
            const std::vector<QPoint> stub = StubPixels(shown, *pin);
            ASSERT_GE(int(stub.size()), std::max(1, int(8.0f * view->GetZoom())));
            for (const QPoint& p : stub) {
                QTest::mouseMove(client, p);
                EXPECT_EQ(view->Interaction().HoverPin(), pin->m_nId) << "pixel " << p.x() << "," << p.y();
            }
        }
    }
    EXPECT_GT(zooms, 3) << "from the smallest zoom to the largest";
    view->SetZoom(1.0f);
    vlm::PumpMessages(0);
    // The user's way: the middle of the output's stub, then the middle of
    // the input's.
    const QPoint from = At(out->m_nX - 5, out->m_nY), to = At(in->m_nX + 5, in->m_nY);
    QTest::mouseMove(client, from);
    QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_EQ(view->Interaction().WireDrawing(), 1);
    QTest::mouseMove(client, to);
    QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, to);
    ASSERT_EQ(view->Diagram().m_WireList.GetCount(), 1);
    EXPECT_EQ(view->Diagram().m_WireList.GetAt(0).m_nSourcePin, out->m_nId);
    EXPECT_EQ(view->Diagram().m_WireList.GetAt(0).m_nTargetPin, in->m_nId);
    // Beside a stub nothing is caught.
    EXPECT_EQ(view->Diagram().m_PinList.FindPinAt(out->m_nX - 5, out->m_nY + 6), -1);
    EXPECT_EQ(view->Diagram().m_PinList.FindPinAt(in->m_nX + 5, in->m_nY - 6), -1);
}

namespace {

// Whether a pixel within one of `p` is dark on the picture (a thin line drawn
// between two pixel rows lands on either).
bool DarkNear(const QImage& img, QPoint p)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (img.rect().contains(p + QPoint(dx, dy)) && qGray(img.pixel(p + QPoint(dx, dy))) < 100)
                return true;
    return false;
}

} // namespace

// Esc drops the wire being drawn: no rubber line, no wire at the next press
// on a pin (which starts a new one), the Connect tool stays chosen; a tool a
// pin lent the Connect tool to comes back.
TEST_F(EditingTest, EscDropsTheWireBeingDrawn)
{
    InputAndGate();
    const CPin* out = PinOf("I01", 1, "0");
    const CPin* in = PinOf("B001", 0, "1");
    ASSERT_TRUE(out && in);
    struct Case {
        const char* tool;
        UINT command;
        int codeAfter;
    };
    const Case cases[] = {{"Connect", ID_TOOL_CONNECT, 35}, {"AND lending Connect", ID_TOOL_AND, BT_AND}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        Command(c.command);
        Click(out->m_nX - 5, out->m_nY);
        Move(250, 400);
        ASSERT_EQ(view->Interaction().WireDrawing(), 1);
        const QPoint onLine = At((out->m_nX - 5 + 250) / 2, (out->m_nY + 400) / 2);
        ASSERT_TRUE(DarkNear(Grab(), onLine)) << "the rubber line";
        QTest::keyClick(client, Qt::Key_Escape);
        EXPECT_EQ(view->Interaction().WireDrawing(), 0);
        EXPECT_FALSE(DarkNear(Grab(), onLine)) << "the rubber line stays";
        Move(400, 450);
        EXPECT_EQ(view->Tool().Code(), c.codeAfter);
        EXPECT_EQ(view->Tool().Armed(), 1);
        EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 0);
    }
    // The next press on a pin starts a wire of its own.
    Click(in->m_nX + 5, in->m_nY);
    EXPECT_EQ(view->Interaction().WireDrawing(), 1);
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 0);
    Click(out->m_nX - 5, out->m_nY);
    ASSERT_EQ(view->Diagram().m_WireList.GetCount(), 1);
    EXPECT_EQ(view->Diagram().m_WireList.GetAt(0).m_nSourcePin, out->m_nId);
}

// A zoom while a wire is drawn: the rubber line starts where the pressed pin
// now is, and ends at the pointer.
TEST_F(EditingTest, AfterAZoomTheRubberLineStartsAtItsPin)
{
    Command(ID_TOOL_INPUT);
    Click(100, 100);
    const CPin* out = PinOf("I01", 1, "0");
    ASSERT_NE(out, nullptr);
    Command(ID_TOOL_CONNECT);
    const CPoint pressed(out->m_nX - 5, out->m_nY);
    Click(pressed.x, pressed.y);
    const QPoint pointer = At(600, 420);
    QTest::mouseMove(client, pointer);
    ASSERT_EQ(view->Interaction().WireDrawing(), 1);
    for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_PageDown}) {
        QTest::keyClick(client, key);
        SCOPED_TRACE(testing::Message() << "zoom " << view->GetZoom());
        ASSERT_EQ(view->Interaction().WireDrawing(), 1);
        const QImage shown = Grab();
        const QPoint start = At(pressed.x, pressed.y);
        // Points along the first half of the line from the pin to the pointer,
        // past the stub: the diagram is empty there.
        for (int k = 2; k <= 5; ++k) {
            const QPoint p = start + (pointer - start) * k / 10;
            EXPECT_TRUE(DarkNear(shown, p)) << "at " << p.x() << "," << p.y();
        }
        EXPECT_TRUE(DarkNear(shown, pointer - (pointer - start) / 20)) << "next to the pointer";
    }
}

// The palette bars come and go below a maximised diagram window with the
// tools: the page stays where it is on the screen, so a press where the user
// saw a pin before a palette came or went still starts a wire from it.
TEST_F(EditingTest, APressAfterAPaletteCameOrWentHitsThePinWhereItWas)
{
    const CPin* out = MaximisedWithAnInput();
    ASSERT_NE(out, nullptr);
    auto height = [&] { return ClientHeight(); };
    struct Case {
        const char* what;
        UINT before; // chooses the tool (and the palettes) the pin is seen with
        UINT after;  // shows or hides the palette
    };
    const Case cases[] = {{"palette hidden by Connect", ID_PALETTE_LOGIC, ID_TOOL_CONNECT},
                          {"palette shown", ID_TOOL_CONNECT, ID_PALETTE_LOGIC}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Command(c.before);
        Move(700, 500);
        const int heightSeen = height();
        const QPoint seen = At(out->m_nX - 5, out->m_nY);
        Command(c.after);
        vlm::PumpMessages(0);
        ASSERT_NE(height(), heightSeen) << "the palette did not change the view";
        QTest::mouseMove(client, seen);
        QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, seen);
        ASSERT_EQ(view->Interaction().WireDrawing(), 1) << "the press missed the pin";
        EXPECT_EQ(view->Diagram().m_PinList.GetAt(view->Interaction().WireStartPin()).m_nId, out->m_nId);
        Command(ID_TOOL_SELECT);
    }
}

namespace {

// The rows of the dark runs of one column of a picture (a frame line drawn
// between two rows lands on either).
std::vector<int> DarkRows(const QImage& img, int x)
{
    std::vector<int> rows;
    for (int y = 0; y < img.height(); ++y)
        if (qGray(img.pixel(x, y)) < 100 && (rows.empty() || rows.back() < y - 2))
            rows.push_back(y);
    return rows;
}

} // namespace

// All Palettes below a maximised diagram at zoom 1, in a window where the page
// fits without palettes but not above all three: the page stays where it was
// on the screen (a press where a pin was seen starts a wire from it), and its
// bottom, which the palettes cover now, is reached by scrolling.
TEST_F(EditingTest, AllPalettesLeaveThePageWhereItWas)
{
    ASSERT_FLOAT_EQ(view->GetZoom(), 1.0f);
    const CPin* out = MaximisedWithAnInput();
    ASSERT_NE(out, nullptr);
    auto height = [&] { return ClientHeight(); };
    CDiagramFrame* main = DiagramFrame();
    ASSERT_NE(main, nullptr);
    Command(ID_ALL_PALETTES);
    vlm::PumpMessages(0);
    const int palettes = main->ShownPalettesHeight();
    ASSERT_GT(palettes, 0);
    Command(ID_TOOL_SELECT); // the palettes go
    vlm::PumpMessages(0);
    ASSERT_EQ(main->ShownPalettesHeight(), 0);
    // The window's height: the page with half the palettes' height to spare.
    const int page = int(view->DiagramExtent().cy);
    QWidget* window = main->GetWidget();
    window->resize(window->width(), window->height() + page + palettes / 2 - height());
    vlm::PumpMessages(0);
    ASSERT_GT(height(), page);
    ASSERT_LT(height() - palettes, page);

    Move(700, 500);
    const QPoint seen = At(out->m_nX - 5, out->m_nY);
    const int middle = client->width() / 2;
    const std::vector<int> framesBefore = DarkRows(Grab(), middle);
    ASSERT_EQ(framesBefore.size(), 2u) << "the page's top and bottom edges";
    Command(ID_ALL_PALETTES);
    vlm::PumpMessages(0);
    ASSERT_EQ(main->ShownPalettesHeight(), palettes);
    const std::vector<int> framesAfter = DarkRows(Grab(), client->width() / 2);
    ASSERT_FALSE(framesAfter.empty());
    EXPECT_EQ(framesAfter.front(), framesBefore.front()) << "the page's top edge moved";
    QTest::mouseMove(client, seen);
    QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, seen);
    ASSERT_EQ(view->Interaction().WireDrawing(), 1) << "the press missed the pin";
    EXPECT_EQ(view->Diagram().m_PinList.GetAt(view->Interaction().WireStartPin()).m_nId, out->m_nId);
    QTest::keyClick(client, Qt::Key_Escape);

    // Scrolled down to the end, the page's bottom edge shows above the palettes.
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    vlm::PumpMessages(0);
    const QImage end = Grab();
    const std::vector<int> framesAtEnd = DarkRows(end, client->width() / 2);
    ASSERT_EQ(framesAtEnd.size(), 1u) << "the page's bottom edge alone";
    EXPECT_GE(framesAtEnd[0], end.height() - 3) << "the page's bottom edge ends the window";
}
