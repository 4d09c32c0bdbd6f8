// Cut, Copy, Paste and Paste Here between open diagrams: pasted blocks get
// free names and numbers of the target, the wires among them come along,
// a paste the target has no room for is refused, the clipboard outlives the
// source diagram and travels through the desktop clipboard.
#include "tests/fbd-view/commands_fixture.h"

#include "platform/gui/clipboard.h"
#include "fbd/dialogs/timerdlg.h"

#include <cstring>

using namespace viewtest;

namespace {

class ClipboardTest : public CommandsTest {
protected:
    // I01 into input 1 of an AND in the present diagram, both selected.
    void CopyInputAndGate()
    {
        Place(BT_INPUT, 100, 100);
        ASSERT_NE(Place(BT_AND, 300, 100), nullptr);
        Command(ID_TOOL_CONNECT);
        Connect("I01", "0", "B001", "1");
        Command(ID_TOOL_SELECT);
        Command(ID_EDIT_SELECT_ALL);
        Command(ID_EDIT_COPY);
    }
    std::vector<std::string> SelectedNames() const
    {
        std::vector<std::string> out;
        for (int i : view->Selection().Blocks())
            out.push_back(std::string(view->Diagram().m_BlockList.GetAt(i)->m_strName));
        return out;
    }
};

} // namespace

TEST_F(ClipboardTest, PasteIntoAnotherDiagramRenumbersAndKeepsTheWire)
{
    CopyInputAndGate();
    CVorloPCDoc* source = doc;
    ASSERT_EQ(g_clipboard.BlockCount, 2);
    ASSERT_EQ(g_clipboard.KeptWires.size(), 1u);

    // Pasted into a second diagram (driven by commands alone here), twice:
    // the second copy takes the next free names and numbers.
    Adopt(NewWithModel(kFullModel));
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
    Command(ID_EDIT_PASTE);
    ASSERT_NE(Block("I01"), nullptr);
    ASSERT_NE(Block("B001"), nullptr);
    EXPECT_EQ(Block("I01")->m_nX, 150);
    const int undoBefore = view->UndoHistory().Position();
    Command(ID_EDIT_PASTE);
    ASSERT_NE(Block("I02"), nullptr);
    ASSERT_NE(Block("B002"), nullptr);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"I02", "B002"}));
    EXPECT_EQ(Block("I02")->m_nX, 200);
    EXPECT_EQ(Block("I02")->m_nY, 200);
    EXPECT_EQ(TargetOf("I02/0"), "B002/1");
    EXPECT_EQ(TargetOf("I01/0"), "B001/1");
    Grab();
    Shot(client, "pasted-twice");
    EXPECT_TRUE(PinOf("B002", 0, "1")->m_bConnected);
    EXPECT_EQ(PinOf("B002", 0, "1")->m_strSource, "I02");
    EXPECT_TRUE(doc->OperandTable->IsUsed(OK_I, 2));
    EXPECT_EQ(view->UndoHistory().Position(), undoBefore + 1);
    EXPECT_TRUE(doc->IsModified());
    // The source diagram is unchanged.
    EXPECT_EQ(source->FirstView()->Diagram().m_BlockList.GetCount(), 2);
    EXPECT_EQ(source->FirstView()->Diagram().m_WireList.GetCount(), 1);

    // The clipboard outlives the source diagram.
    source->OnCloseDocument();
    vlm::PumpMessages(0);
    Command(ID_EDIT_PASTE);
    ASSERT_NE(Block("I03"), nullptr);
    ASSERT_NE(Block("B003"), nullptr);
    EXPECT_EQ(TargetOf("I03/0"), "B003/1");
    // Undo takes the paste back, names and numbers included.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Block("I03"), nullptr);
    EXPECT_FALSE(doc->OperandTable->IsUsed(OK_I, 3));
}

TEST_F(ClipboardTest, APasteWithoutRoomIsRefused)
{
    // A model of six inputs with five of them used: five more do not fit.
    OpenWithModel(0);
    for (int i = 0; i < 5; ++i)
        Place(BT_INPUT, 80 + i * 100, 80);
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_EDIT_COPY);
    const int blocks = view->Diagram().m_BlockList.GetCount();
    const int undo = view->UndoHistory().Position();
    asked.clear();
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(TakeTexts(), (std::vector<CString>{"Block over range!"}));
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), blocks);
    EXPECT_EQ(view->UndoHistory().Position(), undo);

    // Paste Here tests the room before anything, labels included, is pasted.
    view->ClearSelection();
    Command(ID_TOOL_SELECT);
    CTextLabel label;
    label.m_nX = 600;
    label.m_nY = 400;
    label.m_strText = "note";
    view->Diagram().m_LabelList.Add(label);
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_EDIT_COPY);
    ASSERT_EQ(g_clipboard.LabelCount, 1);
    const int labels = view->Diagram().m_LabelList.GetCount();
    menuAnswer = ID_EDIT_PASTE_HERE;
    QTest::mouseClick(client, Qt::RightButton, Qt::NoModifier, At(700, 500));
    vlm::PumpMessages(0);
    EXPECT_EQ(TakeTexts(), (std::vector<CString>{"Block over range!"}));
    EXPECT_EQ(view->Diagram().m_LabelList.GetCount(), labels);
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), blocks);
}

TEST_F(ClipboardTest, AModeSevenTimerCountsAsTheTimerItTakes)
{
    answer[CTimerDlg::IDD] = [](CWnd& d) {
        Choose(d, CTimerDlg::IDC_MODE, 0); // mode 7
        return int(IDOK);
    };
    CItemBase* t = Place(BT_TIMER, 200, 200);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->GetMode(), 7);
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_EDIT_COPY);
    const int timers = FreeCount(OK_T);
    // With no timer number free the paste has no room.
    for (int n = 1; n <= 31; ++n)
        if (!doc->OperandTable->IsUsed(OK_T, n))
            doc->OperandTable->Use(OK_T, n);
    ASSERT_EQ(FreeCount(OK_T), 0);
    asked.clear();
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(TakeTexts(), (std::vector<CString>{"Block over range!"}));
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), 1);
    (void)timers;
}

TEST_F(ClipboardTest, PasteHereLandsAtThePointAndNeverLeftOfThePage)
{
    CopyInputAndGate();
    view->ClearSelection();
    menuAnswer = ID_EDIT_PASTE_HERE;
    QTest::mouseClick(client, Qt::RightButton, Qt::NoModifier, At(500, 400));
    vlm::PumpMessages(0);
    ASSERT_NE(Block("I02"), nullptr);
    EXPECT_EQ(Block("I02")->m_nX, 500);
    EXPECT_EQ(Block("I02")->m_nY, 400);
    EXPECT_EQ(Block("B002")->m_nX, 700);
    EXPECT_EQ(TargetOf("I02/0"), "B002/1");

    // A group wider than the first page (a block beyond it) is pulled back
    // at the right edge, but never to the left of the page.
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_EDIT_DELETE_SEL);
    Place(BT_INPUT, 20, 100);
    CItemBase* far = Place(BT_OUTPUT, 600, 100);
    ASSERT_NE(far, nullptr);
    view->MoveBlockPins(1200 - far->m_nX, 0, view->Diagram().FindBlock(far->m_strName), 0);
    far->m_nX = 1200;
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_EDIT_COPY);
    Command(ID_EDIT_PASTE);
    for (int i : view->Selection().Blocks()) {
        EXPECT_GE(view->Diagram().m_BlockList.GetAt(i)->m_nX, 0);
        EXPECT_GE(view->Diagram().m_BlockList.GetAt(i)->m_nY, 0);
    }
    for (const CPin& p : view->Diagram().m_PinList.m_List)
        EXPECT_GE(p.m_nX, 0);
}

TEST_F(ClipboardTest, GlyphsGoOnlyIntoBlankSlots)
{
    std::memset(view->FileSettings().UserGlyphs[0], 0x11, 32);
    std::memset(view->FileSettings().UserGlyphs[1], 0x22, 32);
    Place(BT_INPUT, 100, 100);
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_EDIT_COPY);
    OpenWithModel(kFullModel); // the copy's diagram closes
    view->FileSettings().UserGlyphs[0][5] = 0x80; // a glyph of the target's own
    Command(ID_EDIT_PASTE);

    ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), 1);
    // Slot 0 keeps the target's glyph whole (no byte of the other mixed in).
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(view->FileSettings().UserGlyphs[0][i], i == 5 ? 0x80 : 0x00) << i;
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(view->FileSettings().UserGlyphs[1][i], 0x22) << i;
}

TEST_F(ClipboardTest, CutRemovesTheGroupAndASplitLineTravelsWhole)
{
    ASSERT_NE(Place(BT_INPUT, 100, 100), nullptr);
    ASSERT_NE(Place(BT_AND, 500, 300), nullptr);
    Command(ID_TOOL_CONNECT);
    Connect("I01", "0", "B001", "1");
    Command(ID_TOOL_CUTER);
    const CPin* in = PinOf("B001", 0, "1");
    Click(in->m_nX - 2, in->m_nY);
    ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), 4);
    Command(ID_TOOL_SELECT);
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_EDIT_CUT);
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), 0);
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 0);
    EXPECT_EQ(g_clipboard.SplitPairs.size(), 2u);
    Command(ID_EDIT_PASTE);
    ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), 4);
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 2);
    // The pasted pair carries labels of the pasted blocks' new names.
    std::vector<CString> labels;
    for (const CItemBase* b : view->Diagram().m_BlockList.m_List)
        if (b->m_nType == BT_SPLIT)
            labels.push_back(b->m_strLabel);
    const CString in1 = view->Diagram().m_BlockList.GetAt(view->Selection().Blocks()[0])->m_strName;
    EXPECT_NE(std::find(labels.begin(), labels.end(), in1), labels.end());
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), 0);
}

TEST_F(ClipboardTest, AGroupOfferedOnTheDesktopClipboardIsPasted)
{
    CopyInputAndGate();
    std::string first;
    ASSERT_TRUE(vlm::GetClipboardBytes("application/x-vlm-fbd-diagram", first));
    // A later copy of one block, then the first group offered again as if
    // another instance of the editor had copied it.
    view->ClearSelection();
    view->SelectBlock(0);
    Command(ID_EDIT_COPY);
    ASSERT_EQ(g_clipboard.BlockCount, 1);
    vlm::SetClipboardBytes("application/x-vlm-fbd-diagram", first);
    OpenWithModel(kFullModel);
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), 2);
    EXPECT_EQ(TargetOf("I01/0"), "B001/1");

    // A damaged record on the desktop clipboard is ignored: the editor's own
    // clipboard pastes.
    vlm::SetClipboardBytes("application/x-vlm-fbd-diagram", first.substr(0, first.size() / 2) + "x");
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), 4);
    vlm::SetClipboardBytes("application/x-vlm-fbd-diagram", "garbage");
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), 6);
}

TEST_F(ClipboardTest, ASplitLineFromAnAnalogInputIsPastedWithItsNewName)
{
    CItemBase* ai = Place(BT_AINPUT, 100, 100);
    CItemBase* cmp = Place(BT_COMPARE, 500, 300);
    ASSERT_TRUE(ai && cmp);
    const CString g = cmp->m_strName;
    Command(ID_TOOL_CONNECT);
    Connect("Ai01", "0", g, "2");
    Command(ID_TOOL_CUTER);
    const CPin* in = PinOf(g, 0, "2");
    Click(in->m_nX - 2, in->m_nY);
    ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), 4);
    Command(ID_TOOL_SELECT);
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_EDIT_COPY);
    // The whole names before "/" are compared: the line counts as complete.
    EXPECT_EQ(g_clipboard.SplitPairs.size(), 2u);
    Command(ID_EDIT_PASTE);
    ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), 8);
    ASSERT_NE(Block("Ai02"), nullptr);
    std::vector<CString> labels;
    for (int i : view->Selection().Blocks())
        if (view->Diagram().m_BlockList.GetAt(i)->m_nType == BT_SPLIT)
            labels.push_back(view->Diagram().m_BlockList.GetAt(i)->m_strLabel);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_NE(std::find(labels.begin(), labels.end(), CString("Ai02")), labels.end());
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 4);
}
