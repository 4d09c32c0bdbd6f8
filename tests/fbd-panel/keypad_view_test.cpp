// The keypad program editor in the running diagram editor: a program entered
// with the panel's keys on a new diagram is saved while the view still shows
// the panel, reloaded as a diagram with its wires, and is one undo step.
#include "tests/fbd-app/shell_fixture.h"
#include "tests/fbd-panel/panel_fixture.h"

#include "fbd/model/blocktypes.h"

#include <QTest>
#include <QWidget>

#include <algorithm>

namespace shelltest {
namespace {

const std::vector<std::string> kBlocks = {"B001", "I01", "I02", "Q01"};
const std::vector<std::string> kWires = {"B001 -> Q01.1", "I01 -> B001.2", "I02 -> B001.1"};

class KeypadEditorViewTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        doc = NewDiagram();
        ASSERT_NE(doc, nullptr);
        view = doc->FirstView();
        ASSERT_NE(view, nullptr);
    }
    void Click(int key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            const CPoint c = paneltest::InsideKey(view->Panel(), key);
            const CPoint s = view->GetScrollPosition();
            const QPoint at(c.x - s.x, c.y - s.y);
            QTest::mousePress(view->GetClientWidget(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(view->GetClientWidget(), Qt::LeftButton, Qt::NoModifier, at);
            vlm::PumpMessages(5);
        }
    }
    static std::vector<std::string> Names(const CVorloPCView* v)
    {
        std::vector<std::string> names;
        for (const CItemBase* b : v->m_BlockList.m_List)
            names.push_back(b->m_strName.GetString());
        std::sort(names.begin(), names.end());
        return names;
    }
    static CString SourceOf(const CVorloPCView* v, const char* owner, const char* pin)
    {
        const int i = v->m_PinList.FindPin(owner, pin, 0);
        return i >= 0 ? v->m_PinList.GetAt(i).m_strSource : CString("(no pin)");
    }
    // The wires as "source -> owner.pin", sorted.
    static std::vector<std::string> Wires(const CVorloPCView* v)
    {
        std::vector<std::string> wires;
        for (const CWire& w : v->m_WireList.m_List) {
            const int s = v->m_PinList.FindById(w.m_nSourcePin), t = v->m_PinList.FindById(w.m_nTargetPin);
            if (s < 0 || t < 0) {
                wires.push_back("dangling");
                continue;
            }
            const CPin& in = v->m_PinList.GetAt(t);
            wires.push_back(std::string(v->m_PinList.GetAt(s).m_strOwner.GetString()) + " -> " +
                            in.m_strOwner.GetString() + "." + in.m_strPinNumber.GetString());
        }
        std::sort(wires.begin(), wires.end());
        return wires;
    }
    // Q01 <- AND B001 (I02, I01), entered with the keys from the DUD entry.
    void EnterProgram()
    {
        Click(PANEL_KEY_BOTTOM_LEFT);   // main menu
        Click(PANEL_KEY_BOTTOM_RIGHT);  // DUD: the editor on Q01
        ASSERT_EQ(view->Panel().Menus().Page(), 1);
        Click(PANEL_KEY_LEFT);          // Q01's input
        Click(PANEL_KEY_BOTTOM_RIGHT);  // Co
        Click(PANEL_KEY_UP);            // Nr
        Click(PANEL_KEY_BOTTOM_RIGHT);  // a new AND gate
        Click(PANEL_KEY_LEFT);          // its first input
        Click(PANEL_KEY_BOTTOM_RIGHT);
        Click(PANEL_KEY_BOTTOM_RIGHT);  // a source: Nop
        Click(PANEL_KEY_UP);            // I01
        Click(PANEL_KEY_RIGHT);
        Click(PANEL_KEY_UP);            // I02
        Click(PANEL_KEY_BOTTOM_RIGHT);
        Click(PANEL_KEY_DOWN);          // the second input
        Click(PANEL_KEY_BOTTOM_RIGHT);
        Click(PANEL_KEY_BOTTOM_RIGHT);
        Click(PANEL_KEY_UP);            // I01
        Click(PANEL_KEY_BOTTOM_RIGHT);
        Click(PANEL_KEY_BOTTOM_LEFT);   // back to the main menu
        ASSERT_EQ(view->Panel().Menus().Page(), 0);
    }
    // Key Pad mode, in a window that shows the whole panel.
    void ShowPanel()
    {
        Command(ID_VIEW_KEYPAD);
        ASSERT_EQ(view->GetKeypadMode(), 1);
        frame->GetWidget()->resize(1280, 900);
        vlm::PumpMessages(50);
    }
    // Saves the program under `file` while the view still shows the panel (the
    // wires are made first), closes it and opens the file again: the view of
    // the reopened program, or null.
    const CVorloPCView* SaveAndReopen(const char* file)
    {
        const std::string path = ::testing::TempDir() + "/" + file;
        std::remove(path.c_str());
        fileAnswer = path.c_str();
        Command(ID_FILE_SAVE_AS);
        EXPECT_EQ(Wires(view), kWires);
        Command(ID_VIEW_DIAGRAM);
        EXPECT_EQ(view->GetKeypadMode(), 0);
        EXPECT_EQ(Wires(view), kWires);

        doc->OnCloseDocument();
        asked.clear();
        const size_t before = Documents().size();
        Command(ID_FILE_OPEN);
        auto docs = Documents();
        EXPECT_EQ(docs.size(), before + 1);
        return docs.size() == before + 1 ? docs.back()->FirstView() : nullptr;
    }

    // The program of EnterProgram with its gate of type `gateType`.
    static void ExpectProgram(const CVorloPCView* v, int gateType)
    {
        EXPECT_EQ(Names(v), kBlocks);
        ASSERT_NE(v->GetBlock("B001"), nullptr);
        EXPECT_EQ(v->GetBlock("B001")->m_nType, gateType);
        EXPECT_EQ(SourceOf(v, "Q01", "1"), "B001");
        EXPECT_EQ(SourceOf(v, "B001", "1"), "I02");
        EXPECT_EQ(SourceOf(v, "B001", "2"), "I01");
        EXPECT_EQ(SourceOf(v, "B001", "3"), "");
        EXPECT_EQ(Wires(v), kWires);
    }
    CVorloPCDoc* doc = nullptr;
    CVorloPCView* view = nullptr;
};

TEST_F(KeypadEditorViewTest, AProgramEnteredOnThePanelIsSavedAndReloadedAsADiagram)
{
    ShowPanel();
    EnterProgram();
    EXPECT_EQ(Names(view), kBlocks);
    EXPECT_EQ(view->GetBlock("B001")->m_nType, BT_AND);
    const CVorloPCView* loaded = SaveAndReopen("keypad-program.vfb");
    ASSERT_NE(loaded, nullptr);
    ExpectProgram(loaded, BT_AND);
}

TEST_F(KeypadEditorViewTest, AGateTypeChangedOnThePanelIsSavedAndReloaded)
{
    ShowPanel();
    EnterProgram();
    Click(PANEL_KEY_BOTTOM_RIGHT);  // DUD: the editor on Q01
    Click(PANEL_KEY_LEFT);          // Q01's input
    Click(PANEL_KEY_LEFT);          // into the AND gate B001
    Click(PANEL_KEY_LEFT);          // its first input
    Click(PANEL_KEY_BOTTOM_RIGHT);  // the input's field chosen
    Click(PANEL_KEY_BOTTOM_LEFT);   // and dropped: the cursor on the type field
    Click(PANEL_KEY_BOTTOM_RIGHT);  // the type field entered
    Click(PANEL_KEY_UP, 4);         // AND edge, NAND, NAND edge, OR
    EXPECT_EQ(view->GetBlock("B001")->m_nType, BT_AND); // not stored yet
    Click(PANEL_KEY_BOTTOM_RIGHT);  // stored
    EXPECT_EQ(view->GetBlock("B001")->m_nType, BT_OR);
    Click(PANEL_KEY_BOTTOM_LEFT);   // back to the main menu
    ASSERT_EQ(view->Panel().Menus().Page(), 0);
    const CVorloPCView* loaded = SaveAndReopen("keypad-gate-type.vfb");
    ASSERT_NE(loaded, nullptr);
    ExpectProgram(loaded, BT_OR);
}

// The panel's edit is one undo step, whether or not the blocks were aligned
// on the way back to the diagram.
class KeypadUndoTest : public KeypadEditorViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(KeypadUndoTest, ThePanelsEditIsOneUndoStep)
{
    ShowPanel();
    EnterProgram();
    confirmAnswer = GetParam();
    Command(ID_VIEW_DIAGRAM);
    ASSERT_EQ(view->GetKeypadMode(), 0);
    EXPECT_EQ(view->Panel().Keypad().Changed(), 0);
    EXPECT_EQ(Wires(view), kWires);
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(Names(view).empty());
    Command(ID_EDIT_REDO);
    EXPECT_EQ(Names(view), kBlocks);
    EXPECT_EQ(Wires(view), kWires);
}

INSTANTIATE_TEST_SUITE_P(AlignedOrNot, KeypadUndoTest, ::testing::Values(int(IDCANCEL), int(IDOK)));

} // namespace
} // namespace shelltest
