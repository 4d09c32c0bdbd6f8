// The relay's program editor on the emulated panel, driven with the keys: the
// program shown in keypad notation, a program entered from an empty diagram,
// blocks removed, and the editor left with the back key.
#include "tests/fbd-panel/menu_fixture.h"

#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace paneltest {
namespace {

class KeypadTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        panel.caps.nInputs = 12;
        panel.caps.nOutputs = 8;
        panel.caps.nMarkers = 63;
    }
    void Left(int n = 1) { Press(PANEL_KEY_LEFT, n); }
    void Right(int n = 1) { Press(PANEL_KEY_RIGHT, n); }
    // The DUD entry of the main menu: the editor opens on Q01.
    void OpenEditor()
    {
        OpenEntry(0);
        ASSERT_EQ(panel.Menus().Page(), 1);
    }
    CItemBase* Add(int type, const char* name)
    {
        CItemBase* b = panel.diagram.CreateBlock(type);
        b->m_strName = name;
        panel.diagram.AddBlockWithPins(b);
        return b;
    }
    void Link(const char* owner, const char* pin, const char* source)
    {
        const int i = panel.diagram.m_PinList.FindPin(owner, pin, 0);
        ASSERT_GE(i, 0) << owner << "." << pin;
        panel.diagram.m_PinList.GetAt(i).m_strSource = source;
        panel.diagram.m_PinList.GetAt(i).m_bConnected = 1;
        const int out = panel.diagram.m_PinList.FindPin(source, "0", 1);
        ASSERT_GE(out, 0) << source;
        panel.diagram.m_PinList.GetAt(i).m_nSourcePin = panel.diagram.m_PinList.GetAt(out).m_nId;
    }
    CString SourceOf(const char* owner, const char* pin) const
    {
        const int i = panel.diagram.m_PinList.FindPin(owner, pin, 0);
        return i >= 0 ? panel.diagram.m_PinList.GetAt(i).m_strSource : CString("(no pin)");
    }
    // n cells from `cell` as characters; a glyph without one reads '#'.
    std::string Cells(int cell, int n) const
    {
        std::string s;
        for (int i = 0; i < n; ++i) {
            const int g = panel.Lcd().Cell(cell + i);
            const int ch = g - 247;
            s += g == LCD_GLYPH_BLANK ? ' ' : (std::isalnum(ch) ? char(ch) : '#');
        }
        return s;
    }
    std::vector<std::string> BlockNames() const
    {
        std::vector<std::string> names;
        for (const CItemBase* b : panel.diagram.m_BlockList.m_List)
            names.push_back(b->m_strName.GetString());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Every pin belongs to a block and every source names one; every wire's
    // ends are pins of the diagram.
    void ExpectWhole() const
    {
        const CDiagramModel& d = panel.diagram;
        for (const CPin& p : d.m_PinList.m_List) {
            EXPECT_GE(d.FindBlock(p.m_strOwner), 0) << "pin of " << p.m_strOwner.GetString();
            if (!p.m_strSource.IsEmpty()) {
                EXPECT_GE(d.FindBlock(p.m_strSource), 0) << "source " << p.m_strSource.GetString();
            }
        }
        for (const CWire& w : d.m_WireList.m_List) {
            EXPECT_GE(d.m_PinList.FindById(w.m_nSourcePin), 0);
            EXPECT_GE(d.m_PinList.FindById(w.m_nTargetPin), 0);
        }
    }
};

TEST_F(KeypadTest, AnExistingDiagramShowsInKeypadNotation)
{
    // Q01 <- B001 (AND: B003, I01, nothing); B003 is a NOT fed by I02.
    Add(BT_OUTPUT, "Q01");
    Add(BT_AND, "B001");
    Add(BT_NOT, "B003");
    Add(BT_INPUT, "I01");
    Add(BT_INPUT, "I02");
    Link("Q01", "1", "B001");
    Link("B001", "1", "B003");
    Link("B001", "2", "I01");
    Link("B003", "1", "I02");
    OpenEditor();

    // The output: its box, its name in row 2, columns 6-8, and its source
    // (four characters: from column 0).
    EXPECT_EQ(panel.Lcd().Cursor(), 38);
    EXPECT_EQ(Cells(32, 16), "B001# Q01 #     ");
    EXPECT_EQ(panel.Lcd().Cell(4), 477);
    EXPECT_EQ(panel.Lcd().Cell(10), 476);
    EXPECT_EQ(panel.Lcd().Cell(36), 407);
    EXPECT_EQ(panel.Lcd().Cell(52), 472);
    EXPECT_EQ(panel.Lcd().Cell(58), 474);

    Left(); // onto the input
    EXPECT_EQ(panel.Lcd().Cursor(), 32);
    Left(); // into B001
    EXPECT_EQ(panel.Lcd().Cursor(), 12);
    EXPECT_EQ(Cells(0, 16), "    #      #B001");
    EXPECT_EQ(Cells(16, 16), "B003#  AND #    ");
    EXPECT_EQ(Cells(32, 16), " I01#      #Q01 ");
    EXPECT_EQ(Cells(48, 16), " Nop#      #    ");
    Shot("keypad-and-gate");
    const int side[4] = {477, 407, 407, 372}, right[4] = {476, 371, 374, 474};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(panel.Lcd().Cell(16 * r + 4), side[r]) << r;
        EXPECT_EQ(panel.Lcd().Cell(16 * r + 11), right[r]) << r;
    }

    Left(); // onto the first input, then into the NOT that feeds it
    EXPECT_EQ(panel.Lcd().Cursor(), 16);
    Left();
    EXPECT_EQ(Cells(16, 4), "I02 "); // one column further left than on the AND
    EXPECT_EQ(Cells(22, 3), "NOT");
    EXPECT_EQ(Cells(44, 4), "B001");
    EXPECT_EQ(Cells(49, 3), "   "); // no parameters

    Right(); // back to B001, then to Q01
    EXPECT_EQ(Cells(12, 4), "B001");
    EXPECT_EQ(Cells(44, 4), "Q01 ");
    Right();
    EXPECT_EQ(panel.Lcd().Cursor(), 38);
    EXPECT_EQ(Cells(38, 3), "Q01");
}

TEST_F(KeypadTest, FunctionBlockScreensFollowTheirMode)
{
    struct Case {
        int type, mode;
        const char* row3;    // columns 0-9 of row 3
        int sideRow3;        // column 4 of row 3
    } cases[] = {
        {BT_TIMER, 0, " Par#     ", 372},
        {BT_TIMER, 7, "    # T   ", 472},  // no parameters: the box closes
        {BT_COUNTER, 8, "    # C   ", 472},
        {BT_RTC, 4, "    #  R  ", 472},
        {BT_COMPARE, 5, "    #  G  ", 472},
        {BT_RTC, 1, " Par#  WW ", 372},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 100 + c.mode);
        CItemBase* b = CDiagramModel::CreateItemByType(c.type);
        b->m_strName = "B007";
        if (c.type == BT_TIMER) static_cast<CTimer*>(b)->m_nMode = c.mode;
        if (c.type == BT_COUNTER) static_cast<CCounter*>(b)->m_nMode = c.mode;
        if (c.type == BT_RTC) static_cast<CRTC*>(b)->m_nMode = c.mode;
        if (c.type == BT_COMPARE) static_cast<CAnalogCompare*>(b)->m_nMode = c.mode;
        panel.BuildKeypadBlockScreen(b);
        EXPECT_EQ(panel.Lcd().Cell(52), c.sideRow3);
        std::string row3 = Cells(48, 10);
        row3[4] = '#';
        EXPECT_EQ(row3, c.row3);
        delete b;
    }
}

TEST_F(KeypadTest, AProgramEnteredOnThePanelBecomesTheDiagram)
{
    OpenEditor();
    EXPECT_EQ(Cells(32, 4), " Nop");
    Left();
    EXPECT_EQ(panel.Lcd().Cursor(), 33);
    Select(); // the input field is chosen: Co
    EXPECT_EQ(panel.Menus().Edit(), 1);
    EXPECT_EQ(Cells(32, 3), "Co ");
    Up();
    EXPECT_EQ(Cells(32, 3), "Nr ");
    Select(); // a new AND gate between the input and its (empty) source
    EXPECT_EQ(panel.Menus().Edit(), 0);
    EXPECT_EQ(Cells(12, 4), "B001");
    EXPECT_EQ(Cells(44, 3), "Q01");
    EXPECT_EQ(SourceOf("Q01", "1"), "B001");

    Left(); // to the first input
    EXPECT_EQ(panel.Lcd().Cursor(), 17);
    Select();
    Select(); // group Co: the source is entered
    EXPECT_EQ(panel.Menus().Edit(), 2);
    EXPECT_EQ(Cells(16, 4), " Nop");
    Up();
    EXPECT_EQ(Cells(16, 4), " I01");
    Right();
    EXPECT_EQ(panel.Lcd().Cursor(), 19);
    Up();
    EXPECT_EQ(Cells(16, 4), " I02");
    Select();
    EXPECT_EQ(panel.Menus().Edit(), 0);
    EXPECT_EQ(SourceOf("B001", "1"), "I02");

    Down(); // the second input: I01
    EXPECT_EQ(panel.Lcd().Cursor(), 33);
    Select();
    Select();
    Up();
    Select();
    EXPECT_EQ(SourceOf("B001", "2"), "I01");
    EXPECT_EQ(Cells(0, 16), "    #      #B001");
    EXPECT_EQ(Cells(16, 16), " I02#  AND #    ");
    EXPECT_GT(panel.modified, 0);

    Back(); // leaves the editor for the main menu
    EXPECT_EQ(panel.Menus().Page(), 0);
    EXPECT_EQ(panel.Lcd().Cursor(), 0);
    EXPECT_EQ(panel.Keypad().Path().GetCount(), 0);
    EXPECT_EQ(panel.BlockScreens().Block(), nullptr);

    EXPECT_EQ(BlockNames(), (std::vector<std::string>{"B001", "I01", "I02", "Q01"}));
    const CItemBase* gate = panel.diagram.GetBlock("B001");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->m_nType, BT_AND);
    EXPECT_EQ(panel.diagram.GetBlock("I01")->m_nType, BT_INPUT);
    EXPECT_EQ(SourceOf("B001", "3"), "");
    // The wires follow the pins' sources.
    panel.diagram.RepairWires();
    EXPECT_EQ(panel.diagram.m_WireList.GetCount(), 3);
    ExpectWhole();
}

TEST_F(KeypadTest, ABlockRemovedOnThePanelLeavesTheDiagramWhole)
{
    // Q01 <- B001 (AND: B002, I02); B002 is a NOT fed by I01.
    Add(BT_OUTPUT, "Q01");
    Add(BT_AND, "B001");
    Add(BT_NOT, "B002");
    Add(BT_INPUT, "I01");
    Add(BT_INPUT, "I02");
    Link("Q01", "1", "B001");
    Link("B001", "1", "B002");
    Link("B001", "2", "I02");
    Link("B002", "1", "I01");
    panel.diagram.RepairWires();
    ASSERT_EQ(panel.diagram.m_WireList.GetCount(), 4);
    OpenEditor();
    Left(2);  // into B001
    Left(2);  // into B002: the path holds Q01 and B001
    EXPECT_EQ(Cells(12, 4), "B002");
    EXPECT_EQ(panel.Keypad().Path().GetCount(), 2);
    Right();  // back to B001
    Left();   // its first input (B002)
    Select();
    Select();
    Up(); // I01
    Right();
    Up(2); // I03
    EXPECT_EQ(Cells(16, 4), " I03");
    Select();
    // The NOT feeds nothing now and goes, and so does I01 that fed it.
    EXPECT_EQ(BlockNames(), (std::vector<std::string>{"B001", "I02", "I03", "Q01"}));
    Back();
    EXPECT_EQ(panel.Menus().Page(), 0);
    EXPECT_EQ(panel.Keypad().Path().GetCount(), 0);
    panel.diagram.RepairWires();
    ExpectWhole();
    EXPECT_EQ(SourceOf("B001", "1"), "I03");
    EXPECT_EQ(panel.diagram.m_WireList.GetCount(), 3);
}

TEST_F(KeypadTest, TheShownBlockStaysValidWhenTheEditRemovesIt)
{
    // Setting Q01's only input to nothing takes Q01 and its source out of
    // the diagram while the editor still shows Q01.
    Add(BT_OUTPUT, "Q01");
    Add(BT_INPUT, "I01");
    Link("Q01", "1", "I01");
    OpenEditor();
    Left();
    Select();
    Select();
    Up(8); // I01 -> Nop
    EXPECT_EQ(Cells(32, 4), " Nop");
    Select();
    EXPECT_TRUE(BlockNames().empty());
    EXPECT_EQ(Cells(38, 3), "Q01"); // read from the block taken out
    Right(); // the shown block is still the one taken out
    EXPECT_EQ(panel.Lcd().Cursor(), 38);
    Back();
    EXPECT_EQ(panel.Menus().Page(), 0);
    EXPECT_TRUE(panel.diagram.m_PinList.m_List.empty());
}

TEST_F(KeypadTest, BackDropsASourceEntryAndAnInsertedTimer)
{
    Add(BT_OUTPUT, "Q01");
    Add(BT_INPUT, "I01");
    Link("Q01", "1", "I01");
    OpenEditor();
    Left();
    Select();
    Select();
    Up(3); // I01 -> Y01
    EXPECT_EQ(Cells(32, 4), " Y01");
    Back(); // the entry is dropped
    EXPECT_EQ(panel.Menus().Edit(), 0);
    EXPECT_EQ(SourceOf("Q01", "1"), "I01");
    EXPECT_EQ(Cells(32, 4), " I01");
    EXPECT_EQ(panel.Lcd().Cursor(), 38);

    Left(); // the input again
    Select();
    Up(2); // Fn: a new timer between the input and I01
    Select();
    EXPECT_EQ(panel.Menus().Edit(), 1);
    EXPECT_EQ(panel.Lcd().Cursor(), 9);
    EXPECT_EQ(Cells(12, 4), "B001");
    EXPECT_EQ(Cells(16, 4), " I01");
    Up(); // timer mode 1: two inputs
    EXPECT_EQ(panel.Lcd().Cell(36), 407);
    Back(); // the insertion is abandoned: Q01 again
    EXPECT_EQ(Cells(38, 3), "Q01");
    EXPECT_EQ(panel.Keypad().Path().GetCount(), 0);
    EXPECT_EQ(BlockNames(), (std::vector<std::string>{"I01", "Q01"}));
}

// A gate's type changed on the panel: Q01 <- B001, a gate fed by I01, I02
// and I03 as far as it has inputs.
class GateTypeTest : public KeypadTest {
protected:
    void AddGate(int type)
    {
        Add(BT_OUTPUT, "Q01");
        CItemBase* gate = Add(type, "B001");
        gate->m_nX = 300;
        gate->m_nY = 200;
        Link("Q01", "1", "B001");
        const char* inputs[] = {"I01", "I02", "I03"};
        for (int i = 0; i < 3 && i + 1 < gate->m_nPinCount; ++i) {
            Add(BT_INPUT, inputs[i]);
            const std::string pin = std::to_string(i + 1);
            Link("B001", pin.c_str(), inputs[i]);
        }
        panel.diagram.RepairWires();
    }
    // Into B001 and onto its type field: an input chosen and dropped leaves
    // the cursor on the type field, and select there enters the type.
    void EnterTypeField()
    {
        OpenEditor();
        Left(2);
        ASSERT_EQ(Cells(12, 4), "B001");
        Left();
        Select();
        ASSERT_EQ(panel.Menus().Edit(), 1);
        Back();
        ASSERT_EQ(panel.Menus().Edit(), 0);
        ASSERT_EQ(panel.Lcd().Cursor(), 9);
        Select();
        ASSERT_EQ(panel.Menus().Edit(), 2);
        ASSERT_EQ(panel.Lcd().Cursor(), 9);
    }
    // The screen of a gate of `type`: its symbol (row 1, columns 6-9, and
    // row 2, column 8) and the sources of its inputs in their rows.
    void ExpectGateScreen(int type, const std::vector<std::string>& sources)
    {
        struct Symbol {
            int type;
            const char* row1;
            int row2col8;
            int inputs;
        };
        const int blank = LCD_GLYPH_BLANK;
        const Symbol symbols[] = {
            {BT_AND, " AND", blank, 3},       {BT_ANDEDGE, " AND", 496, 3}, {BT_NAND, "NAND", blank, 3},
            {BT_NANDEDGE, "NAND", 497, 3},    {BT_OR, "  OR", blank, 3},    {BT_NOR, " NOR", blank, 3},
            {BT_XOR, " XOR", blank, 2},       {BT_RS, "  S ", 'R' + 247, 2}, {BT_NOT, "NOT ", blank, 1},
            {BT_PULSE, "####", 267, 1},
        };
        for (const Symbol& sym : symbols) {
            if (sym.type != type)
                continue;
            EXPECT_EQ(Cells(22, 4), sym.row1);
            EXPECT_EQ(panel.Lcd().Cell(40), sym.row2col8);
            // NOT and pulse show a source from column 0, the others from column 1.
            const int column = sym.inputs == 1 ? 0 : 1;
            for (int r = 1; r <= sym.inputs; ++r) {
                const std::string want = r <= int(sources.size()) ? sources[std::size_t(r - 1)] : "Nop";
                EXPECT_EQ(Cells(16 * r + column, 3), want) << "row " << r;
            }
            if (sym.inputs < 3) {
                EXPECT_EQ(Cells(48 + column, 3), "   ");
            }
            return;
        }
        ADD_FAILURE() << "no gate type " << type;
    }
};

struct GateCycleCase {
    int start;
    int up;
    std::vector<int> types; // the types after each key press
};

void PrintTo(const GateCycleCase& c, std::ostream* os)
{
    *os << "type " << c.start << (c.up ? " up" : " down");
}

class GateTypeCycleTest : public GateTypeTest, public ::testing::WithParamInterface<GateCycleCase> {};

TEST_P(GateTypeCycleTest, UpAndDownStepTheGateTypeWithoutStoringIt)
{
    const GateCycleCase& c = GetParam();
    AddGate(c.start);
    const std::vector<std::string> sources =
        c.start == BT_PULSE ? std::vector<std::string>{"I01"} : std::vector<std::string>{"I01", "I02", "I03"};
    EnterTypeField();
    ExpectGateScreen(c.start, sources);
    const int modifiedBefore = panel.modified;
    for (int type : c.types) {
        SCOPED_TRACE(type);
        c.up ? Up() : Down();
        ASSERT_NE(panel.BlockScreens().Block(), nullptr);
        EXPECT_EQ(panel.BlockScreens().Block()->m_nType, type);
        // The new gate takes the name, the place and the inputs of the gate
        // being edited.
        EXPECT_EQ(panel.BlockScreens().Block()->m_strName, "B001");
        EXPECT_EQ(panel.BlockScreens().Block()->m_nX, 300);
        EXPECT_EQ(panel.BlockScreens().Block()->m_nY, 200);
        EXPECT_EQ(Cells(12, 4), "B001");
        EXPECT_EQ(Cells(44, 3), "Q01");
        ExpectGateScreen(type, sources);
        EXPECT_EQ(panel.Menus().Edit(), 2);
        EXPECT_EQ(panel.Lcd().Cursor(), 9);
        // Nothing reaches the diagram before select.
        EXPECT_EQ(panel.diagram.GetBlock("B001")->m_nType, c.start);
        EXPECT_EQ(SourceOf("B001", "1"), "I01");
    }
    EXPECT_EQ(panel.modified, modifiedBefore);
    EXPECT_EQ(panel.Keypad().Changed(), 0);
}

// Up: AND, AND edge, NAND, NAND edge, OR, NOR, XOR, RS, NOT, pulse, AND again;
// down the reverse.
INSTANTIATE_TEST_SUITE_P(
    FromAndAndPulse, GateTypeCycleTest,
    ::testing::Values(
        GateCycleCase{BT_AND, 1, {BT_ANDEDGE, BT_NAND, BT_NANDEDGE, BT_OR, BT_NOR, BT_XOR, BT_RS, BT_NOT, BT_PULSE, BT_AND}},
        GateCycleCase{BT_AND, 0, {BT_PULSE, BT_NOT, BT_RS, BT_XOR, BT_NOR, BT_OR, BT_NANDEDGE, BT_NAND, BT_ANDEDGE, BT_AND}},
        GateCycleCase{BT_PULSE, 1, {BT_AND, BT_ANDEDGE, BT_NAND, BT_NANDEDGE, BT_OR, BT_NOR, BT_XOR, BT_RS, BT_NOT, BT_PULSE}},
        GateCycleCase{BT_PULSE, 0, {BT_NOT, BT_RS, BT_XOR, BT_NOR, BT_OR, BT_NANDEDGE, BT_NAND, BT_ANDEDGE, BT_AND, BT_PULSE}}));

TEST_F(GateTypeTest, BackReturnsToTheGateAsItWas)
{
    AddGate(BT_AND);
    EnterTypeField();
    Up(3); // NAND edge
    ASSERT_EQ(panel.BlockScreens().Block()->m_nType, BT_NANDEDGE);
    Back();
    EXPECT_EQ(panel.Menus().Edit(), 0);
    EXPECT_EQ(panel.Lcd().Cursor(), 9);
    EXPECT_EQ(panel.BlockScreens().Block(), panel.diagram.GetBlock("B001"));
    EXPECT_EQ(panel.BlockScreens().Block()->m_nType, BT_AND);
    ExpectGateScreen(BT_AND, {"I01", "I02", "I03"});
    EXPECT_EQ(BlockNames(), (std::vector<std::string>{"B001", "I01", "I02", "I03", "Q01"}));
    EXPECT_EQ(SourceOf("B001", "3"), "I03");
    EXPECT_EQ(SourceOf("Q01", "1"), "B001");
    // The next entry starts from the gate as it is: down from AND is pulse.
    Select();
    ASSERT_EQ(panel.Menus().Edit(), 2);
    Down();
    EXPECT_EQ(panel.BlockScreens().Block()->m_nType, BT_PULSE);
    // Select without a step keeps the diagram's gate and its pins.
    Back();
    Select();
    const int pins = panel.diagram.m_PinList.GetCount();
    Select();
    EXPECT_EQ(panel.Menus().Edit(), 0);
    EXPECT_EQ(panel.BlockScreens().Block(), panel.diagram.GetBlock("B001"));
    EXPECT_EQ(panel.BlockScreens().Block()->m_nType, BT_AND);
    EXPECT_EQ(panel.diagram.m_PinList.GetCount(), pins);
    EXPECT_EQ(SourceOf("B001", "2"), "I02");
    panel.diagram.RepairWires();
    ExpectWhole();
    EXPECT_EQ(panel.diagram.m_WireList.GetCount(), 4);
}

struct GateStoreCase {
    int ups;                        // key presses from AND; negative: down
    int type;                       // the gate type they reach
    std::vector<std::string> names; // the diagram's blocks afterwards
};

void PrintTo(const GateStoreCase& c, std::ostream* os)
{
    *os << c.ups << " presses to type " << c.type;
}

class GateTypeStoreTest : public GateTypeTest, public ::testing::WithParamInterface<GateStoreCase> {};

TEST_P(GateTypeStoreTest, SelectStoresTheNewGateWithTheInputsItTakesOver)
{
    const GateStoreCase& c = GetParam();
    AddGate(BT_AND);
    EnterTypeField();
    c.ups > 0 ? Up(c.ups) : Down(-c.ups);
    ASSERT_EQ(panel.BlockScreens().Block()->m_nType, c.type);
    Select();
    EXPECT_EQ(panel.Menus().Edit(), 0);
    EXPECT_EQ(panel.Keypad().Changed(), 1);
    EXPECT_GT(panel.modified, 0);
    const CItemBase* gate = panel.diagram.GetBlock("B001");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate, panel.BlockScreens().Block());
    EXPECT_EQ(gate->m_nType, c.type);
    EXPECT_EQ(gate->m_nX, 300);
    EXPECT_EQ(gate->m_nY, 200);
    ASSERT_NE(panel.BlockScreens().Backup(), nullptr);
    EXPECT_EQ(panel.BlockScreens().Backup()->m_nType, c.type);
    // Its inputs take the sources of the AND's inputs of the same numbers;
    // a source that fed only inputs it lacks leaves the diagram.
    const char* inputs[] = {"I01", "I02", "I03"};
    int pins = 0;
    for (const CPin& p : panel.diagram.m_PinList.m_List)
        pins += p.m_strOwner == "B001" ? 1 : 0;
    EXPECT_EQ(pins, gate->m_nPinCount);
    for (int i = 1; i < gate->m_nPinCount; ++i)
        EXPECT_EQ(SourceOf("B001", std::to_string(i).c_str()), inputs[i - 1]);
    EXPECT_EQ(SourceOf("Q01", "1"), "B001");
    EXPECT_EQ(BlockNames(), c.names);
    EXPECT_EQ(Cells(12, 4), "B001");
    ExpectGateScreen(c.type, {"I01", "I02", "I03"});
    // One wire into each input and one out to Q01.
    panel.diagram.RepairWires();
    ExpectWhole();
    EXPECT_EQ(int(panel.diagram.m_WireList.GetCount()), gate->m_nPinCount);
}

INSTANTIATE_TEST_SUITE_P(FromAnd, GateTypeStoreTest,
                         ::testing::Values(GateStoreCase{4, BT_OR, {"B001", "I01", "I02", "I03", "Q01"}},
                                           GateStoreCase{7, BT_RS, {"B001", "I01", "I02", "Q01"}},
                                           GateStoreCase{-2, BT_NOT, {"B001", "I01", "Q01"}}));

TEST_F(KeypadTest, ParOpensTheParameterScreenAndBackReturnsToTheBlock)
{
    Add(BT_OUTPUT, "Q01");
    Add(BT_DR, "B001");
    Link("Q01", "1", "B001");
    OpenEditor();
    Left(2); // into the data register
    EXPECT_EQ(Cells(12, 4), "B001");
    EXPECT_EQ(Cells(49, 3), "Par");
    Select(); // on the name: nothing
    EXPECT_EQ(panel.Menus().Page(), 1);
    Left(); // its input, then down to Par
    EXPECT_EQ(panel.Lcd().Cursor(), 17);
    Down();
    EXPECT_EQ(panel.Lcd().Cursor(), 49);
    Select();
    ASSERT_EQ(panel.Menus().Page(), 2);
    EXPECT_EQ(panel.BlockScreens().FromKeypad(), 1);
    // The cursor stands on a digit of row 2.
    EXPECT_EQ(panel.Lcd().Cursor() / 16, 2);
    EXPECT_GE(panel.Lcd().SavedGlyph(), 295);
    EXPECT_LE(panel.Lcd().SavedGlyph(), 304);
    Back();
    EXPECT_EQ(panel.Menus().Page(), 1);
    EXPECT_EQ(panel.Lcd().Cursor(), 12);
    EXPECT_EQ(Cells(12, 4), "B001");
    EXPECT_EQ(Cells(44, 3), "Q01");
}

// Select on the name of an output-function item opens its parameter screen on
// its first field; back returns to the item in the editor.
struct OutputItemCase {
    int letterSteps;     // up presses on the letter of Q01
    const char* name;    // the output shown
    const char* title;   // the start of the parameter screen's row 0
    int firstCell;       // the cell the screen opens on
};

void PrintTo(const OutputItemCase& c, std::ostream* os) { *os << c.name; }

class OutputItemParamTest : public KeypadTest, public ::testing::WithParamInterface<OutputItemCase> {};

TEST_P(OutputItemParamTest, SelectOnTheNameOpensTheItemsParameterScreen)
{
    const OutputItemCase& c = GetParam();
    OpenEditor();
    ASSERT_EQ(panel.Lcd().Cursor(), 38);
    Up(c.letterSteps);
    ASSERT_EQ(Cells(38, 3), c.name);
    Select();
    ASSERT_EQ(panel.Menus().Page(), 2);
    EXPECT_EQ(panel.BlockScreens().FromKeypad(), 1);
    EXPECT_EQ(panel.Lcd().Cursor(), c.firstCell);
    EXPECT_EQ(Cells(0, int(std::string(c.title).size())), c.title);
    Back();
    EXPECT_EQ(panel.Menus().Page(), 1);
    EXPECT_EQ(panel.Lcd().Cursor(), 38);
    EXPECT_EQ(Cells(38, 3), c.name);
    // The low digit of the number opens it as well.
    Right(2);
    ASSERT_EQ(panel.Lcd().Cursor(), 40);
    Select();
    EXPECT_EQ(panel.Menus().Page(), 2);
    EXPECT_EQ(panel.Lcd().Cursor(), c.firstCell);
}

INSTANTIATE_TEST_SUITE_P(OutputFunctionItems, OutputItemParamTest,
                         ::testing::Values(OutputItemCase{4, "H01", "HMI01", 22},
                                           OutputItemCase{5, "L01", "I#O", 22},
                                           OutputItemCase{6, "P01", "PWM01", 39},
                                           OutputItemCase{7, "S01", "Shift01", 38}));

TEST_F(KeypadTest, SelectOnTheNameOfAnOutputOpensNoScreen)
{
    OpenEditor();
    Select(); // Q01: an output has no parameter screen
    EXPECT_EQ(panel.Menus().Page(), 1);
    EXPECT_EQ(panel.Lcd().Cursor(), 38);
}

TEST_F(KeypadTest, TheOutputsLetterAndNumberStepThroughTheModelsOutputs)
{
    OpenEditor();
    Right(2); // the low digit of Q01
    EXPECT_EQ(panel.Lcd().Cursor(), 40);
    Down();
    EXPECT_EQ(Cells(38, 3), "Q08");
    Up();
    EXPECT_EQ(Cells(38, 3), "Q01");
    Up(2);
    EXPECT_EQ(Cells(38, 3), "Q03");
    Left(2); // the letter: Q03 becomes Y01, then M01
    EXPECT_EQ(panel.Lcd().Cursor(), 38);
    Up();
    EXPECT_EQ(Cells(38, 3), "Y01");
    Up();
    EXPECT_EQ(Cells(38, 3), "M01");
    Right(2);
    Up(4);
    EXPECT_EQ(Cells(38, 3), "M05");
    Left(); // the high digit: M15, M25, M35, M05 on 63 markers
    const char* upHigh[] = {"M15", "M25", "M35", "M05"};
    for (const char* name : upHigh) {
        Up();
        EXPECT_EQ(Cells(38, 3), name);
    }
    Down();
    EXPECT_EQ(Cells(38, 3), "M35");
    Up(2); // M15
    Right();
    Down(6); // M1F
    EXPECT_EQ(Cells(38, 3), "M1F");
    Up();
    EXPECT_EQ(Cells(38, 3), "M10");
    Down();
    EXPECT_EQ(Cells(38, 3), "M1F");
    // Only browsing: nothing entered, nothing stored.
    EXPECT_TRUE(BlockNames().empty());
}

TEST_F(KeypadTest, SnapToDigitStaysInItsRow)
{
    // Columns 0-5 letters, column 6 a digit: the snap from column 2 ends there.
    for (int c = 0; c < 16; ++c)
        panel.Lcd().SetCell(16 + c, c < 6 ? CFrontPanel::CharToGlyph('A') : LCD_GLYPH_BLANK);
    panel.Lcd().SetCell(22, CFrontPanel::CharToGlyph('5'));
    panel.Lcd().SetCursor(18);
    panel.SnapCursorToDigit();
    EXPECT_EQ(panel.Lcd().Cursor(), 22);
    // A row without a digit leaves the cursor where it was.
    panel.Lcd().SetCell(22, CFrontPanel::CharToGlyph('B'));
    panel.Lcd().SetCell(32, CFrontPanel::CharToGlyph('1')); // the next row's digit is not taken
    for (int start : {18, 26}) {
        panel.Lcd().SetCursor(start);
        panel.SnapCursorToDigit();
        EXPECT_EQ(panel.Lcd().Cursor(), start);
    }
}

TEST_F(KeypadTest, SmallFunctionsOfTheEditor)
{
    EXPECT_EQ(CFrontPanel::MakeSourceName(0, 10), "I0A");
    EXPECT_EQ(CFrontPanel::MakeSourceName(4, 26), "M1A");
    EXPECT_EQ(CFrontPanel::MakeSourceName(8, 1), "");
    EXPECT_EQ(CFrontPanel::MakeOutputName(0, 1), "Q01");
    EXPECT_EQ(CFrontPanel::MakeOutputName(7, 2), "S02");
    Add(BT_AND, "B010");
    Add(BT_OR, "B002");
    Add(BT_XOR, "B011");
    panel.BlockScreens().SetBlock(panel.diagram.GetBlock("B011"));
    panel.BuildBlockChoiceLists();
    EXPECT_EQ(panel.Keypad().BlockChoices(), (std::deque<CString>{"B002", "B010"}));
    panel.BlockScreens().SetBlock(nullptr);
    panel.BuildBlockChoiceLists();
    EXPECT_EQ(panel.Keypad().BlockChoices(), (std::deque<CString>{"B002", "B010", "B011"}));
}

} // namespace
} // namespace paneltest
