// The view's commands for alignment and automatic layout, zoom, Find, the
// Cuter tool and Select Model of an open diagram, driven through the main
// frame and the mouse as a user drives them.
#include "tests/fbd-view/commands_fixture.h"

#include "fbd/view/commenttextdlg.h"
#include "fbd/view/findblockdlg.h"
#include "fbd/print/printdlgs.h"
#include "fbd/dialogs/selectmodel.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <cmath>

using namespace viewtest;

namespace {

class ViewCommandsTest : public CommandsTest {
protected:
    void SelectAll()
    {
        Command(ID_TOOL_SELECT);
        Command(ID_EDIT_SELECT_ALL);
    }
    std::vector<CString> SplitLabels() const
    {
        std::vector<CString> out;
        for (const CItemBase* b : view->Diagram().m_BlockList.m_List)
            if (b->m_nType == BT_SPLIT)
                out.push_back(b->m_strName + ":" + b->m_strLabel);
        return out;
    }
};

} // namespace

TEST_F(ViewCommandsTest, AlignDownAndRightKeepTheWires)
{
    Place(BT_INPUT, 100, 100);
    Place(BT_OUTPUT, 500, 200);
    Command(ID_TOOL_CONNECT);
    Connect("I01", "0", "Q01", "1");
    const auto wires = Wires();
    SelectAll();
    EXPECT_TRUE(Enabled(ID_ALIGN_DOWN));
    const int undo = view->UndoHistory().Position();
    Command(ID_ALIGN_DOWN);
    EXPECT_EQ(Block("I01")->m_nY, 200);
    EXPECT_EQ(Block("Q01")->m_nY, 200);
    EXPECT_EQ(PinOf("I01", 1, "0")->m_nY, 230);
    EXPECT_EQ(Wires(), wires);
    EXPECT_EQ(view->UndoHistory().Position(), undo + 1);
    // Aligned already: no further undo step.
    Command(ID_ALIGN_DOWN);
    EXPECT_EQ(view->UndoHistory().Position(), undo + 1);
    Command(ID_ALIGN_LEFT);
    EXPECT_EQ(Block("Q01")->m_nX, 100);
    EXPECT_EQ(Wires(), wires);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Block("Q01")->m_nX, 500);
    // One selected item is not enough to align.
    Command(ID_TOOL_SELECT);
    view->ClearSelection();
    view->SelectBlock(0);
    EXPECT_FALSE(Enabled(ID_ALIGN_UP));
}

TEST_F(ViewCommandsTest, AlignIsOffOnceTheEditingToolsHaveDroppedTheSelection)
{
    // Closing the editing tools (as the simulation's start does) drops the
    // selection: nothing is left to align, so the Align commands are off.
    Place(BT_INPUT, 100, 100);
    Place(BT_OUTPUT, 500, 200);
    SelectAll();
    ASSERT_TRUE(Enabled(ID_ALIGN_UP));
    view->CloseEditingTools();
    EXPECT_TRUE(view->Selection().Blocks().empty());
    for (UINT id : {ID_ALIGN_UP, ID_ALIGN_DOWN, ID_ALIGN_LEFT, ID_ALIGN_RIGHT})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(ViewCommandsTest, AutomaticLayoutOpensALoopAndKeepsEveryWire)
{
    Place(BT_INPUT, 100, 100);
    CItemBase* gate = Place(BT_AND, 400, 300);
    Place(BT_MARKER, 700, 500);
    ASSERT_NE(gate, nullptr);
    const CString g = gate->m_strName;
    Command(ID_TOOL_CONNECT);
    Connect("I01", "0", g, "1");
    Connect(g, "0", "M01", "1");
    Connect("M01", "0", g, "2");
    // Every output is used: the layout has to cut the loop at the marker.
    ASSERT_EQ(view->Diagram().m_WireList.GetCount(), 3);
    const auto wires = Wires();
    EXPECT_TRUE(Enabled(ID_ALIGN_AUTO));
    const int undo = view->UndoHistory().Position();
    Command(ID_ALIGN_AUTO);
    EXPECT_EQ(Wires(), wires);
    Grab();
    Shot(client, "auto-layout");
    for (const CWire& w : view->Diagram().m_WireList.m_List)
        EXPECT_EQ(w.m_Bends.size(), 4u);
    // The blocks stand on the layout grid, the sink in the rightmost column.
    const int columns[] = {65, 193, 321, 449, 577, 705, 833, 961};
    for (const CItemBase* b : view->Diagram().m_BlockList.m_List)
        EXPECT_NE(std::find(std::begin(columns), std::end(columns), b->m_nX), std::end(columns)) << b->m_nX;
    EXPECT_EQ(view->UndoHistory().Position(), undo + 1);
    EXPECT_EQ(view->Selection().Any(), 0);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Block("M01")->m_nX, 700);
    EXPECT_EQ(Wires(), wires);
}

namespace {

// The upright and level stretches of a wire as drawn, lower end first.
std::vector<CRect> StretchesOfWire(const CVorloPCView* view, const CWire& w)
{
    std::deque<CPoint> path;
    std::vector<CRect> out;
    if (!w.Path(view->Diagram().m_PinList, path))
        return out;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const CPoint a = path[i], b = path[i + 1];
        if (a != b)
            out.push_back(CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)));
    }
    return out;
}

// Two wires that run along each other for more than a point.
bool RunAlong(const CRect& a, const CRect& b)
{
    if (a.left == a.right && b.left == b.right && a.left == b.left)
        return std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
    if (a.top == a.bottom && b.top == b.bottom && a.top == b.top)
        return std::min(a.right, b.right) > std::max(a.left, b.left);
    return false;
}

} // namespace

// Inputs crossing over to the gates of each other's rows: after the
// automatic layout no two wires of different sources share a stretch, so no
// two inputs look joined; every wire is kept.
TEST_F(ViewCommandsTest, AfterTheLayoutNoTwoSourcesShareAStretchOfWire)
{
    for (int i = 0; i < 6; ++i)
        Place(BT_INPUT, 100, 60 + 90 * i);
    std::vector<CString> gates;
    for (int i = 0; i < 3; ++i)
        gates.push_back(Place(i == 1 ? BT_OR : BT_AND, 400, 80 + 150 * i)->m_strName);
    Place(BT_OUTPUT, 700, 100);
    Place(BT_OUTPUT, 700, 250);
    Place(BT_OUTPUT, 700, 400);
    Command(ID_TOOL_CONNECT);
    const char* inputs[] = {"I01", "I02", "I03", "I04", "I05", "I06"};
    // Each gate takes an input from above and one from below its row.
    Connect(inputs[2], "0", gates[0], "1");
    Connect(inputs[0], "0", gates[0], "2");
    Connect(inputs[5], "0", gates[0], "3");
    Connect(inputs[1], "0", gates[1], "1");
    Connect(inputs[4], "0", gates[1], "2");
    Connect(inputs[0], "0", gates[2], "1");
    Connect(inputs[3], "0", gates[2], "2");
    Connect(inputs[1], "0", gates[2], "3");
    Connect(gates[0], "0", "Q01", "1");
    Connect(gates[1], "0", "Q02", "1");
    Connect(gates[2], "0", "Q03", "1");
    const auto wires = Wires();
    Command(ID_ALIGN_AUTO);
    EXPECT_EQ(Wires(), wires);
    const auto& list = view->Diagram().m_WireList.m_List;
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            if (list[i].m_nSourcePin == list[j].m_nSourcePin)
                continue;
            for (const CRect& a : StretchesOfWire(view, list[i]))
                for (const CRect& b : StretchesOfWire(view, list[j]))
                    EXPECT_FALSE(RunAlong(a, b)) << list[i].m_strSource.GetString() << " -> "
                                                 << list[i].m_strTarget.GetString() << " along "
                                                 << list[j].m_strSource.GetString() << " -> "
                                                 << list[j].m_strTarget.GetString();
        }
    Grab();
    Shot(client, "auto-layout-lanes");
}

TEST_F(ViewCommandsTest, ZoomStepsHitTheListedValues)
{
    view->SetZoom(0.8f);
    const double up[] = {1.0, 1.25, 1.5625, 1.953125, 2.441406, 3.051758, 3.814697, 4.768372};
    for (double z : up) {
        EXPECT_TRUE(Enabled(ID_ZOOM_IN));
        Command(ID_ZOOM_IN);
        EXPECT_NEAR(view->GetZoom(), z, 1e-5);
    }
    EXPECT_FALSE(Enabled(ID_ZOOM_IN));
    Command(ID_ZOOM_IN); // through an accelerator: no further step
    EXPECT_NEAR(view->GetZoom(), 4.768372, 1e-5);
    Command(ID_ZOOM_BACK);
    EXPECT_FLOAT_EQ(view->GetZoom(), 0.8f);
    const double down[] = {0.64, 0.512, 0.4096, 0.32768, 0.262144, 0.209715};
    for (double z : down) {
        EXPECT_TRUE(Enabled(ID_ZOOM_OUT));
        Command(ID_ZOOM_OUT);
        EXPECT_NEAR(view->GetZoom(), z, 1e-5);
    }
    EXPECT_FALSE(Enabled(ID_ZOOM_OUT));
    // The keypad form allows no zoom.
    view->SetKeypadMode(1);
    EXPECT_FALSE(Enabled(ID_ZOOM_BACK));
    view->SetKeypadMode(0);
    Command(ID_GRID_DOT);
    EXPECT_EQ(view->GetGridDots(), 0);
}

TEST_F(ViewCommandsTest, FindSelectsAndScrollsToTheBlock)
{
    view->SetPageCounts(3, view->GetPagesAcross());
    view->Diagram().SetPageLayout(g_nPageWidth, g_nPageHeight, view->GetPagesDown(), view->GetPagesAcross());
    Place(BT_INPUT, 100, 100);
    Place(BT_HIGH, 300, 100);
    Place(BT_AINPUT, 500, 600);
    Grab();
    CFindBlockDlg* shown = nullptr;
    CString finished;
    std::vector<std::vector<int>> selections;
    std::vector<int> scrolls;
    answer[IDD_FIND_BLOCK] = [&](CWnd& d) {
        shown = dynamic_cast<CFindBlockDlg*>(&d);
        // Names are found whatever their letter case.
        vlm::TypeDlgItemText(&d, IDC_FIND_NAME, "ai01");
        vlm::ClickDlgButton(&d, IDC_FIND_NEXT);
        selections.emplace_back(view->Selection().Blocks().begin(), view->Selection().Blocks().end());
        scrolls.push_back(view->GetScrollPosition().y);
        vlm::TypeDlgItemText(&d, IDC_FIND_NAME, "high001");
        vlm::ClickDlgButton(&d, IDC_FIND_UP);
        vlm::ClickDlgButton(&d, IDC_FIND_NEXT);
        selections.emplace_back(view->Selection().Blocks().begin(), view->Selection().Blocks().end());
        // Nothing further up: "Search finished!".
        vlm::ClickDlgButton(&d, IDC_FIND_NEXT);
        Shot(d.GetWidget(), "find-window");
        if (shown && shown->MessageWindow && shown->MessageWindow->GetSafeHwnd()) {
            finished = shown->MessageWindow->Text;
            Shot(shown->MessageWindow->GetWidget(), "find-finished");
        }
        return int(IDCANCEL);
    };
    Command(ID_EDIT_FIND);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(selections.size(), 2u);
    EXPECT_EQ(selections[0], (std::vector<int>{view->Diagram().FindBlock("Ai01")}));
    EXPECT_EQ(selections[1], (std::vector<int>{view->Diagram().FindBlock("High001")}));
    CRect rc;
    view->GetClientRect(&rc);
    EXPECT_EQ(scrolls[0], 600 - rc.Height() / 2);
    EXPECT_EQ(finished, "Search finished!");
}

TEST_F(ViewCommandsTest, CuterSplitsAWireAndJoinsItAgain)
{
    CItemBase* a = Place(BT_AND, 200, 200);
    CItemBase* b = Place(BT_OR, 600, 400);
    ASSERT_TRUE(a && b);
    const CString A = a->m_strName, B = b->m_strName;
    Command(ID_TOOL_CONNECT);
    Connect(A, "0", B, "1");
    const CPin out = *PinOf(A, 1, "0");
    const CPin in = *PinOf(B, 0, "1");
    Command(ID_TOOL_CUTER);
    Click(in.m_nX - 2, in.m_nY);
    EXPECT_EQ(view->Tool().Code(), 36);
    EXPECT_EQ(SplitLabels(), (std::vector<CString>{"1001:" + B + "/1", "1002:" + A}));
    Grab();
    Shot(client, "cuter-split-line");
    const CItemBase* first = Block("1001");
    const CItemBase* second = Block("1002");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->m_nX, out.m_nX + 12);
    EXPECT_EQ(first->m_nY, out.m_nY - 48);
    EXPECT_EQ(second->m_nX, in.m_nX - 48);
    EXPECT_EQ(second->m_nY, in.m_nY - 12);
    EXPECT_EQ(TargetOf(std::string(A) + "/0"), "1001/1");
    EXPECT_EQ(TargetOf("1002/"), std::string(B) + "/1");
    // A press on the second split point joins the line again.
    Click(second->m_nX + 24, second->m_nY + 12);
    EXPECT_TRUE(SplitLabels().empty());
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 1);
    EXPECT_EQ(TargetOf(std::string(A) + "/0"), std::string(B) + "/1");
    // Undo brings the split line back; a press on empty space changes nothing.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(SplitLabels().size(), 2u);
    const int blocks = view->Diagram().m_BlockList.GetCount();
    Command(ID_TOOL_CUTER);
    Click(900, 100);
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), blocks);
}

TEST_F(ViewCommandsTest, SelectModelOffersOnlyModelsThatHoldTheDiagram)
{
    for (int i = 0; i < 7; ++i)
        Place(BT_INPUT, 60 + i * 110, 100); // I01 to I07
    ASSERT_NE(Block("I07"), nullptr);
    std::deque<int> offered;
    BYTE family = 2;
    int chooseIndex = 1;
    onSelectModel = [&](fbd::CSelectModelDlg* d) {
        ASSERT_NE(d, nullptr);
        offered = d->AllowedModels;
        family = d->FamilyEnabled;
        for (std::size_t k = 0; k < offered.size(); ++k)
            if (offered[k] == chooseIndex)
                d->ModelCombo.SetCurSel(int(k));
    };
    // Seven inputs: the two six-input models are not offered.
    Command(ID_SELECT_MODEL);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), 0), 0);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), 4), 0);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), 1), 1);
    EXPECT_EQ(offered.size(), doc->Catalogue.Records.size() - 2);
    EXPECT_EQ(family, 1);
    EXPECT_EQ(doc->ModelIndex, 1);
    EXPECT_EQ(doc->CurrentModel->Mode, "RQ7-12KR-D");
    EXPECT_EQ(doc->OperandTable->Capacity(OK_I), 8);
    EXPECT_TRUE(doc->OperandTable->IsUsed(OK_I, 7));
    EXPECT_TRUE(doc->IsModified());
    // The history starts again from the present diagram.
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), 7);
    Shot(frame->GetWidget(), "select-model-changed");

    // Choosing the same model again changes nothing.
    Place(BT_OUTPUT, 100, 400);
    doc->SetModifiedFlag(FALSE);
    Command(ID_SELECT_MODEL);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));

    // A data register keeps the diagram out of the second family.
    ASSERT_NE(Place(BT_DR, 500, 400), nullptr);
    selectAnswer = IDCANCEL;
    Command(ID_SELECT_MODEL);
    EXPECT_EQ(family, 0);
}

TEST_F(ViewCommandsTest, TheCommentDialogOpensAtThePress)
{
    CPoint opened(-1, -1);
    answer[IDD_COMMENT_TEXT] = [&](CWnd& d) {
        CRect r;
        d.GetWindowRect(&r);
        opened = r.TopLeft();
        d.SetDlgItemText(IDC_COMMENT_TEXT, "Pump");
        return int(IDOK);
    };
    // A press with room for the dialog to its right and below (near the
    // screen's edges it moves in so far that it stays on the screen).
    Command(ID_TOOL_COMMENTS);
    Click(120, 100);
    ASSERT_EQ(view->Diagram().m_LabelList.GetCount(), 1);
    const QPoint want = client->mapToGlobal(At(120, 100));
    EXPECT_EQ(opened, CPoint(want.x(), want.y()));
}

// Page Format 2 x 2 makes the pages larger than the window: the scroll bars
// come at once and reach the whole grid.
TEST_F(ViewCommandsTest, PageFormatShowsTheScrollBarsOfTheLargerGrid)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(client->parentWidget());
    ASSERT_NE(area, nullptr);
    Grab();
    ASSERT_FALSE(area->horizontalScrollBar()->isVisible()) << "one page fits the window";
    Command(ID_PAGE_FORMAT);
    CPageFormatDlg& dlg = view->Printing().PageFormatWindow();
    ASSERT_TRUE(dlg.GetSafeHwnd());
    Choose(dlg, IDC_PAGES_DOWN, 1);
    Choose(dlg, IDC_PAGES_ACROSS, 1);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_EQ(view->GetPagesDown(), 2);
    ASSERT_EQ(view->GetPagesAcross(), 2);
    Grab();
    vlm::PumpMessages(20);
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
        EXPECT_TRUE(bar->isVisible());
        EXPECT_GT(bar->maximum(), 0);
    }
    EXPECT_EQ(area->horizontalScrollBar()->maximum() + area->viewport()->width(), int(2 * 1090 * view->GetZoom()));
    EXPECT_EQ(area->verticalScrollBar()->maximum() + area->viewport()->height(), int(2 * 680 * view->GetZoom()));
}
