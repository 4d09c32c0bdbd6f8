// The PARAMETER entry of the relay's menu: the timer and counter screens as
// the relay lays them out, paging through the blocks with the hold modifier,
// a value stepped with the arrow keys and committed with the select key, and
// the back key dropping an uncommitted value.
#include "tests/fbd-panel/menu_fixture.h"

#include "fbd/model/funcblocks.h"

#include <cmath>
#include <functional>

namespace paneltest {
namespace {

// Helpers that put finished blocks into the diagram and read the whole LCD back as one string. The
// pointers they return stay the diagram's own blocks, so a test can look at a field before and
// after the select key.
class ParamScreenTest : public MenuTest {
public:
    CTimer* AddTimer(const char* name, int mode, float preset, int base)
    {
        // The type code decides which class CreateBlock makes, so code and cast must change
        // together: 20 is CTimer, 21 CCounter, 23 CAnalogCompare and 39 CDR in these tests. A
        // wrong pair would make the static_cast undefined.
        auto* t = static_cast<CTimer*>(panel.diagram.CreateBlock(20));
        t->m_strName = name;
        t->m_nMode = mode;
        t->m_fPreset1 = preset;
        t->m_nTimeBase1 = base;
        // These numbers become the T01 and T02 in the screen's first row; in the cases below only
        // the mode 6 timer shows the second one.
        t->m_nNumber1 = 1;
        t->m_nNumber2 = 2;
        t->m_nPinCount = 5; // two outputs, inputs 2 to 4
        panel.diagram.AddBlockWithPins(t);
        return t;
    }
    CCounter* AddCounter(const char* name, int mode)
    {
        auto* k = static_cast<CCounter*>(panel.diagram.CreateBlock(21));
        k->m_strName = name;
        k->m_nMode = mode;
        // The relay writes this number in hexadecimal, so 10 appears as C0A.
        k->m_nNumber = 10;
        k->m_nPinCount = 6; // two outputs, inputs 2 to 5
        panel.diagram.AddBlockWithPins(k);
        return k;
    }
    CDiagramModel& Diagram() { return panel.diagram; }
    // A right click sets the hold modifier, which turns the up and down keys from moving the
    // cursor into paging through blocks. Tests that need the plain arrows again call it a second
    // time.
    void Hold() { panel.OnPanelRButtonDown(MK_RBUTTON, CPoint(0, 0)); }
    // Rows are joined with a bar and come without their trailing blanks, so an empty row adds
    // nothing between two bars and a blank screen reads as three bars.
    std::string Screen() const
    {
        return panel.Row(0) + "|" + panel.Row(1) + "|" + panel.Row(2) + "|" + panel.Row(3);
    }
};

TEST_F(ParamScreenTest, TimerAndCounterScreensFollowTheRelayLayout)
{
    // One screen to check: make fills an empty diagram, sim is the simulation state while the
    // screen is built, and screen is the expected text in the form Screen() gives.
    struct Case {
        const char* what;
        std::function<void(ParamScreenTest&)> make;
        BOOL sim;
        const char* screen;
    };
    // Marks without a character (the flash timer's on/off time, the compare
    // counter's limits) read as blanks.
    const Case cases[] = {
        {"timer, base 0", [](ParamScreenTest& t) { t.AddTimer("B001", 0, 12.34f, 0); }, FALSE,
         "B001         T01|| T =12.34Sec|"},
        {"timer, base 1", [](ParamScreenTest& t) { t.AddTimer("B001", 1, 123.4f, 1); }, FALSE,
         "B001         T01|| T =123.4Sec|"},
        {"timer, minutes", [](ParamScreenTest& t) { t.AddTimer("B001", 0, 7, 3); }, FALSE,
         "B001         T01|| T =0007 Min|"},
        {"flash timer on two numbers",
         [](ParamScreenTest& t) {
             // The two times keep separate bases: 1.5 in base 0 shows as 01.50, while 25 in base 2
             // shows as 0025, whole seconds without a point.
             CTimer* b = t.AddTimer("B003", 6, 1.5f, 0);
             b->m_fPreset2 = 25;
             b->m_nTimeBase2 = 2;
         },
         FALSE, "B003      T01T02||   =01.50Sec|   =0025 Sec"},
        {"counter", [](ParamScreenTest& t) { t.AddCounter("B004", 0)->m_nPreset = 25; }, FALSE,
         "B004         C0A|| C =000025|"},
        {"counter mode 3",
         [](ParamScreenTest& t) {
             CCounter* k = t.AddCounter("B004", 3);
             k->m_nPreset = 9;
         },
         FALSE, "B004         C0A|| C =000009|"},
        {"compare counter",
         [](ParamScreenTest& t) {
             CCounter* k = t.AddCounter("B005", 7);
             k->m_fFixedTime = 1.5f;
             k->m_nUpper = 100;
             k->m_nLower = 5;
         },
         FALSE, "B005         C0A| T =01.50Sec| C =000100| C =000005"},
        {"comparator",
         [](ParamScreenTest& t) {
             auto* g = static_cast<CAnalogCompare*>(t.Diagram().CreateBlock(23));
             g->m_strName = "B006";
             g->m_nNumber = 3;
             g->m_fAxConst = 1.5f;
             g->m_fAyConst = 2.25f;
             g->m_fRefValue = 0.5f;
             t.Diagram().AddBlockWithPins(g);
         },
         FALSE, "B006         G03| Ax=01.50V| Ay=02.25V| G =00.50V"},
        {"comparator comparing with the reference only",
         [](ParamScreenTest& t) {
             auto* g = static_cast<CAnalogCompare*>(t.Diagram().CreateBlock(23));
             g->m_strName = "B006";
             // In mode 3 the Ay row stays blank, while Ax and the reference keep their places in
             // rows 1 and 3.
             g->m_nMode = 3;
             g->m_fAxConst = 1.5f;
             g->m_fRefValue = 10;
             t.Diagram().AddBlockWithPins(g);
         },
         FALSE, "B006         G00| Ax=01.50V|| G =10.00V"},
        {"data register",
         [](ParamScreenTest& t) {
             auto* d = static_cast<CDR*>(t.Diagram().CreateBlock(39));
             d->m_strName = "B008";
             // Shown in hexadecimal like the counter's number, so 0x1F gives DR1F. The preset is
             // decimal, with its sign in front of five digits.
             d->m_nNumber = 0x1F;
             d->m_nPreset = -42;
             t.Diagram().AddBlockWithPins(d);
         },
         FALSE, "B008        DR1F|| DR1F=-00042|"},
        {"counter while simulating shows its count",
         [](ParamScreenTest& t) {
             CCounter* k = t.AddCounter("B004", 0);
             k->m_nPreset = 25;
             // The running count takes row 1, which is blank for this mode when not simulating;
             // the preset stays in row 2.
             k->m_nCurrent = 7;
         },
         TRUE, "B004         C0A|    000007| C =000025|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Blocks and pins of the case before must go, or the list would hold several blocks and
        // the entry could open on the wrong one.
        panel.diagram.m_BlockList.DeleteAll();
        panel.diagram.m_PinList.m_List.clear();
        c.make(*this);
        panel.sim = c.sim;
        // The case before ended on page 2. Mode and page are put back first and the menu is built
        // from them, so that OpenEntry starts from the same place each time.
        panel.Menus().SetMode(LCD_STATUS);
        panel.Menus().SetPage(MENU_LIST);
        panel.BuildStatusScreen();
        OpenEntry(1);
        EXPECT_EQ(panel.Menus().Page(), 2);
        EXPECT_EQ(Screen(), c.screen);
    }
}

TEST_F(ParamScreenTest, FormattersKeepTheDigitsAndMoveThePoint)
{
    // The arguments after the value are the digits before and after the point. The value is
    // rounded, with a carry: 1.999 becomes 02.00. With no decimals the point is dropped as well.
    // 0.005f gives 00.00 because the nearest float lies just under 0.005.
    EXPECT_EQ(CFrontPanel::FormatFixedPoint(1.2345f, 2, 2), "01.23");
    EXPECT_EQ(CFrontPanel::FormatFixedPoint(1.999f, 2, 2), "02.00");
    EXPECT_EQ(CFrontPanel::FormatFixedPoint(12.5f, 3, 1), "012.5");
    EXPECT_EQ(CFrontPanel::FormatFixedPoint(7, 4, 0), "0007");
    EXPECT_EQ(CFrontPanel::FormatFixedPoint(0.005f, 2, 2), "00.00");
    // The second argument is the base the value is in, the third the base to show it in. The time
    // is not converted: 12.34 in base 0 has the digits 1234, which base 1 shows as 123.4 and base
    // 3 as 1234.
    EXPECT_EQ(CFrontPanel::FormatTimerValue(12.34f, 0, 1), "123.4");
    EXPECT_EQ(CFrontPanel::FormatTimerValue(12.34f, 0, 3), "1234");
    EXPECT_EQ(CFrontPanel::FormatTimerValue(1234, 3, 1), "123.4");
    EXPECT_EQ(CFrontPanel::FormatTimerValue(5, 2, 2), "0005");
    EXPECT_EQ(CFrontPanel::FormatTimerValue(0, 0, 0), "00.00");
}

TEST_F(ParamScreenTest, HoldAndTheArrowsPageThroughTheBlocksByNumber)
{
    // The blocks are added out of order on purpose: the list goes by block number, so it holds
    // B002 and then B010, with B007 left out.
    AddTimer("B010", 0, 1, 0);
    AddCounter("B002", 0);
    AddTimer("B007", 7, 1, 0); // mode 7 has no parameter screen
    OpenEntry(1);
    EXPECT_EQ(panel.Row(0).substr(0, 4), "B002");
    Hold();
    ASSERT_TRUE(panel.Menus().Hold());
    Up();
    EXPECT_EQ(panel.Row(0).substr(0, 4), "B010");
    Up();
    EXPECT_EQ(panel.Row(0).substr(0, 4), "B002"); // past the last: the first
    Down();
    EXPECT_EQ(panel.Row(0).substr(0, 4), "B010"); // before the first: the last
}

TEST_F(ParamScreenTest, AnEmptyOrStaleListPagesNowhere)
{
    // With no block in the diagram the entry still opens, on a blank screen with no current block.
    OpenEntry(1);
    EXPECT_EQ(Screen(), "|||");
    Hold();
    Up();
    Down();
    EXPECT_EQ(Screen(), "|||");
    EXPECT_EQ(panel.BlockScreens().Block(), nullptr);

    // A list entry that no longer names a block of the diagram shows nothing.
    panel.BlockScreens().SetList({5}, 0);
    // Hold is still set from above, so this key pages through the list instead of moving the
    // cursor.
    Up();
    EXPECT_EQ(panel.BlockScreens().Block(), nullptr);
}

TEST_F(ParamScreenTest, ASteppedTimerPresetIsCommittedIntoTheBlock)
{
    CTimer* t = AddTimer("B001", 0, 12.34f, 0);
    OpenEntry(1);
    Down(); // onto the preset's first digit
    // Cells are counted row by row, 16 to a row: 36 is row 2, column 4, the 1 of 12.34 behind the
    // equals sign.
    EXPECT_EQ(panel.Lcd().Cursor(), 36);
    Edit();
    // Edit state 2 means a value is being changed, 0 that the arrows move the cursor again.
    EXPECT_EQ(panel.Menus().Edit(), 2);
    // Only the digit under the cursor steps, here the tens: 12.34 becomes 22.34.
    Up();
    EXPECT_EQ(panel.Row(2), " T =22.34Sec");
    EXPECT_FLOAT_EQ(t->m_fPreset1, 12.34f); // nothing reaches the block before the select key
    Select();
    EXPECT_EQ(panel.Menus().Edit(), 0);
    EXPECT_NEAR(t->m_fPreset1, 22.34f, 1e-4);
    EXPECT_EQ(panel.Row(2), " T =22.34Sec");
    // At least one notice is asked for, not an exact count, so a commit may report the change more
    // than once.
    EXPECT_GE(panel.modified, 1);
    Shot("param_timer");
}

TEST_F(ParamScreenTest, BackDropsAnUncommittedValue)
{
    CTimer* t = AddTimer("B001", 0, 12.34f, 0);
    OpenEntry(1);
    Down();
    Edit();
    Up(3);
    EXPECT_EQ(panel.Row(2), " T =42.34Sec");
    // While a value is being edited, the back key only ends the edit: the row is drawn from the
    // block again and the page stays 2. Without an edit it leaves for the menu.
    Back();
    EXPECT_EQ(panel.Menus().Edit(), 0);
    EXPECT_EQ(panel.Row(2), " T =12.34Sec");
    EXPECT_FLOAT_EQ(t->m_fPreset1, 12.34f);
    EXPECT_EQ(panel.Menus().Page(), 2);
}

TEST_F(ParamScreenTest, CounterPresetAndCompareLimitsAreCommitted)
{
    CCounter* k = AddCounter("B004", 0);
    k->m_nPreset = 25;
    OpenEntry(1);
    Down();
    EXPECT_EQ(panel.Lcd().Cursor(), 36);
    Edit();
    // A digit wraps within itself and borrows nothing from its neighbours, so 000025 becomes
    // 900025.
    Down(); // 0 to 9
    Select();
    EXPECT_EQ(k->m_nPreset, 900025);
    Shot("param_counter");

    // The block is changed behind the open screen, which keeps its old layout until it is left and
    // entered again.
    k->m_nMode = 7;
    k->m_fFixedTime = 1.5f;
    k->m_nUpper = 100;
    Back(); // to the menu, the cursor on PARAMETER
    Select();
    Down(); // onto the fixed time
    EXPECT_EQ(panel.Lcd().Cursor(), 20);
    Edit();
    Up(); // 01.50 to 11.50
    Select();
    EXPECT_NEAR(k->m_fFixedTime, 11.5f, 1e-4);
    // The commit above ended the edit, so this key moves to the next row instead of stepping a
    // digit.
    Down(); // onto the upper limit
    EXPECT_EQ(panel.Lcd().Cursor(), 36);
    Edit();
    Up();
    Select();
    EXPECT_EQ(k->m_nUpper, 100100);
    Shot("param_compare");
}

TEST_F(ParamScreenTest, ASourceIsChosenByStepsAndLinkedInThePinTable)
{
    CTimer* t = AddTimer("B001", 0, 12.34f, 0);
    for (const char* v : {"V05", "V06"}) {
        CItemBase* b = panel.diagram.CreateBlock(33);
        b->m_strName = v;
        panel.diagram.AddBlockWithPins(b);
    }
    // Pin 2 is the timer's first input, the one behind the preset. Type 33 with number 5 is the
    // item V05, and while the link stands the row shows it in place of the constant.
    panel.ConnectPinToSource(t, 2, 33, 5);
    ASSERT_EQ(panel.GetPinSourceText(t, 2), " V05");
    const size_t wires = panel.diagram.m_WireList.m_List.size();
    OpenEntry(1);
    EXPECT_EQ(panel.Row(2), " T = V05 Sec"); // the reference, its fifth cell blank
    Down();
    EXPECT_EQ(panel.Lcd().Cursor(), 38); // snapped past the blank and the letter
    // The cursor covers a cell and keeps that cell's glyph aside. Moving it by hand takes three
    // steps in this order: put the old glyph back, set the new position, save the glyph found
    // there. Saving first would lose the 0 of V05.
    panel.Lcd().SetCell(panel.Lcd().Cursor(), panel.Lcd().SavedGlyph());
    panel.Lcd().SetCursor(39);
    panel.Lcd().SetSavedGlyph(panel.Lcd().Cell(39));
    Edit();
    Up(); // V05 to V06
    EXPECT_EQ(panel.Row(2), " T = V06 Sec");
    Select();
    EXPECT_EQ(panel.Menus().Edit(), 0);
    EXPECT_EQ(panel.GetPinSourceText(t, 2), " V06");
    EXPECT_EQ(panel.diagram.m_WireList.m_List.size(), wires); // the panel draws no wire

    // A constant entered in the same row unlinks the pin.
    panel.ClearPinSource("B001", 2);
    // Leaving and entering again rebuilds the row. With the pin unlinked it shows the block's own
    // constant, which choosing a source never touched.
    Back();
    Select();
    EXPECT_EQ(panel.Row(2), " T =12.34Sec");
}

TEST_F(ParamScreenTest, AnAnalogItemThatTheReferenceNamesComesIntoTheDiagram)
{
    CTimer* t = AddTimer("B001", 0, 12.34f, 0);
    CItemBase* v5 = panel.diagram.CreateBlock(33);
    v5->m_strName = "V05";
    panel.diagram.AddBlockWithPins(v5);
    panel.ConnectPinToSource(t, 2, 33, 5);
    OpenEntry(1);
    Down();
    panel.Lcd().SetCell(panel.Lcd().Cursor(), panel.Lcd().SavedGlyph());
    panel.Lcd().SetCursor(39);
    panel.Lcd().SetSavedGlyph(panel.Lcd().Cell(39));
    Edit();
    Up(); // V06, which the diagram does not hold yet
    ASSERT_EQ(panel.Row(2), " T = V06 Sec");
    // Stepping only changes the text on the LCD; the select key makes the missing block and links
    // the pin to it.
    Select();
    CItemBase* v6 = panel.diagram.GetBlock("V06");
    ASSERT_NE(v6, nullptr);
    EXPECT_EQ(v6->m_nType, 33);
    EXPECT_EQ(CPoint(v6->m_nX, v6->m_nY), CPoint(10, 10));
    EXPECT_EQ(panel.GetPinSourceText(t, 2), " V06");
    // Made once: linking it again adds nothing.
    const int blocks = panel.diagram.m_BlockList.GetCount();
    panel.ConnectPinToSource(t, 2, 33, 6);
    panel.EnsureVItem(6);
    EXPECT_EQ(panel.diagram.m_BlockList.GetCount(), blocks);
    // An AQ item has its input pin besides its output.
    panel.EnsureAqItem(2);
    int aqPins = 0;
    for (const CPin& p : panel.diagram.m_PinList.m_List)
        aqPins += p.m_strOwner == "AQ02";
    EXPECT_EQ(aqPins, 2);
    // A number whose name would end in two digits is not made.
    panel.EnsureAiItem(12);
    EXPECT_EQ(panel.diagram.FindBlock("Ai012"), -1);
}

TEST_F(ParamScreenTest, ACounterReferenceThatNamesNoCounterIsRefused)
{
    CCounter* k = AddCounter("B004", 0);
    AddTimer("B001", 0, 1, 0);
    panel.ConnectPinToSource(k, 4, 20, 1); // timer T01
    ASSERT_EQ(panel.GetPinSourceText(k, 4), "B001");
    Back();
    Down();
    Select();
    // The list opens on B001, the lower number. Hold and up page to B004, and the second right
    // click lets go of hold so that the down key moves the cursor again.
    Hold();
    Up(); // B004
    Hold();
    EXPECT_EQ(panel.Row(2), " C =B001");
    Down();
    Edit();
    // A refused value leaves the edit open, where an accepted one would set the state to 0, so the
    // state is compared with the one before the key.
    const int before = panel.Menus().Edit();
    Select(); // B-references are never tested as existing for a counter
    EXPECT_EQ(panel.Menus().Edit(), before);
    EXPECT_EQ(panel.GetPinSourceText(k, 4), "B001");
}

TEST_F(ParamScreenTest, ComparatorValuesAreCommittedFromTheirOwnRows)
{
    auto* g = static_cast<CAnalogCompare*>(Diagram().CreateBlock(23));
    g->m_strName = "B006";
    g->m_fAxConst = 1.5f;
    g->m_fAyConst = 2.25f;
    g->m_fRefValue = 0.5f;
    g->m_nPinCount = 5;
    Diagram().AddBlockWithPins(g);
    OpenEntry(1);
    // Each down key goes one row further in the same column: Ax at cell 20, Ay at 36, the
    // reference at 52.
    Down(2); // Ax, then Ay
    EXPECT_EQ(panel.Lcd().Cursor(), 36);
    Edit();
    Up(); // 02.25 to 12.25
    Select();
    EXPECT_NEAR(g->m_fAyConst, 12.25f, 1e-4);
    // The neighbouring value must stay as it was, which shows that the commit read row 2 and not
    // row 1.
    EXPECT_FLOAT_EQ(g->m_fAxConst, 1.5f);
    Down(); // the reference
    EXPECT_EQ(panel.Lcd().Cursor(), 52);
    Edit();
    Down(); // 00.50 to 90.50
    Select();
    EXPECT_NEAR(g->m_fRefValue, 90.5f, 1e-4);
    EXPECT_EQ(panel.Row(3), " G =90.50V");
    Shot("param_comparator");
}

TEST_F(ParamScreenTest, WhileSimulatingTheKeysOnlyPageWithHold)
{
    CTimer* t = AddTimer("B001", 0, 12.34f, 0);
    OpenEntry(1);
    // The panel asks for this state through a hook, so setting it after the screen was opened
    // already affects the next key.
    panel.sim = TRUE;
    Down();
    // Cell 0 is the block's name: without hold the down key does not reach the preset, and the
    // edit key then opens nothing.
    EXPECT_EQ(panel.Lcd().Cursor(), 0);
    Edit();
    EXPECT_EQ(panel.Menus().Edit(), 0);
    EXPECT_FLOAT_EQ(t->m_fPreset1, 12.34f);
}

} // namespace
} // namespace paneltest
