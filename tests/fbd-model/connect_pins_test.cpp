// Making and moving wires, removing them pin by pin, pin maintenance after a
// property change, and the tidying of split points.
#include "tests/fbd-model/connect_diagram.h"

namespace {

// I01, I02 and three AND gates, nothing wired.
struct FbdConnectWires : ::testing::Test, TestDiagram {
    // Runs before each test on a new fixture, so no wire or pin state passes from one test to the
    // next. The two -1 arguments leave the mode alone and keep the factory's pin count. The inputs
    // stand at x 0 and the gates at x 200, so wires run from left to right.
    void SetUp() override
    {
        Add(BT_INPUT, "I01", -1, -1, 0, 0);
        Add(BT_INPUT, "I02", -1, -1, 0, 100);
        Add(BT_AND, "B001", -1, -1, 200, 0);
        Add(BT_AND, "B002", -1, -1, 200, 100);
        Add(BT_AND, "B003", -1, -1, 200, 200);
    }
};

} // namespace

TEST_F(FbdConnectWires, ConnectPinsPicksTheSourceByRuleOrByOrder)
{
    // Rules on: the input clicked first still gets the output as source.
    ASSERT_TRUE(Connect(In("B001", 1), Out("I01")));
    // Refers into the wire list, so it is read only before the second wire is added; that one is
    // fetched anew.
    const CWire& w = m.m_WireList.GetAt(0);
    EXPECT_EQ(w.m_strSource, "I01");
    EXPECT_EQ(w.m_strTarget, "B001");
    EXPECT_EQ(w.m_Bends.size(), 4u);
    ExpectConsistent();

    // Rules off: the first pin is the source, whatever its direction.
    m.ConnectPins(In("B002", 1), Out("I02"), 1);
    // With the rules off nobody sorts the ends, so the gate's input now carries a fan-out and the
    // output of I02 names a source. Callers that pass 1 must give the output first, as Wire does.
    ASSERT_EQ(m.m_WireList.GetCount(), 2);
    EXPECT_EQ(m.m_WireList.GetAt(1).m_strSource, "B002");
    EXPECT_EQ(Pin("B002", 1, 0).m_nFanOut, 1);
    EXPECT_EQ(Out("I02").m_strSource, "B002");
}

TEST_F(FbdConnectWires, RefusedOrUnknownPinsChangeNothing)
{
    // A copy of the whole pin list, not a reference, so the loop at the end compares against the
    // state before the calls.
    const auto pinsBefore = m.m_PinList.m_List;
    EXPECT_FALSE(Connect(Out("I01"), Out("I02")));
    CPin ghost;
    // The ghost has an input's direction, but its id is in no list. It is tried with the rules off
    // and on, since neither way may rely on the caller for the pin's existence.
    ghost.m_nId = 999;
    ghost.m_nDir = 0;
    m.ConnectPins(Out("I01"), ghost, 1);
    m.ConnectPins(Out("I01"), ghost, 0);
    EXPECT_EQ(m.m_WireList.GetCount(), 0);
    for (int i = 0; i < m.m_PinList.GetCount(); ++i) {
        // I01 is a real pin, so its fan-out would be one too high here if ConnectPins counted the
        // wire before finding out that the other end does not exist.
        EXPECT_EQ(m.m_PinList.GetAt(i).m_nFanOut, pinsBefore[std::size_t(i)].m_nFanOut);
        EXPECT_EQ(m.m_PinList.GetAt(i).m_bConnected, pinsBefore[std::size_t(i)].m_bConnected);
    }
}

TEST_F(FbdConnectWires, AddWireJoinsPositionsAndChecksThem)
{
    // AddWire takes positions in the pin list, source first, not pin ids. PinIndex gives such
    // positions.
    m.AddWire(PinIndex("I01", 0, 1), PinIndex("B001", 2, 0));
    ASSERT_EQ(m.m_WireList.GetCount(), 1);
    EXPECT_EQ(m.m_WireList.GetAt(0).m_Bends.size(), 4u);
    EXPECT_EQ(In("B001", 2).m_strSource, "I01");
    ExpectConsistent();
    // One bad position at each end, below the list and beyond it; a single bad end is enough to
    // refuse the wire.
    m.AddWire(-1, 3);
    m.AddWire(0, 10000);
    EXPECT_EQ(m.m_WireList.GetCount(), 1);
}

TEST_F(FbdConnectWires, ReconnectWireEndTable)
{
    // One move of wire 0, which runs from I01 to input 1 of B001. targetEnd picks the end to move,
    // and owner, n and dir name the pin it should go to.
    struct Case {
        const char* what;
        BOOL targetEnd;
        const char* owner;
        int n;
        int dir;
        BOOL unchecked;
        const char* source;  // expected wire source after
        const char* target;  // expected wire target after
    };
    // The unchecked input move has to stay the last row, because the checks after the loop read
    // the diagram it leaves behind.
    const Case cases[] = {
        {"output end to another output", 0, "I02", 0, 1, 0, "I02", "B001"},
        {"input end to another input", 1, "B002", 1, 0, 0, "I01", "B002"},
        {"output end onto an input is refused", 0, "B002", 1, 0, 0, "I01", "B001"},
        {"input end onto an occupied input is refused", 1, "B003", 1, 0, 0, "I01", "B001"},
        {"unchecked output end does nothing", 0, "I02", 0, 1, 1, "I01", "B001"},
        {"unchecked input end moves", 1, "B002", 2, 0, 1, "I01", "B002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.m_WireList.RemoveAll();
        // The pins hold their own record of the links, so clearing the wires is not enough. A
        // moved wire leaves the old source pin id on B001, for example, and that would leak into
        // the next case.
        for (CPin& p : m.m_PinList.m_List) {
            p.m_nFanOut = 0;
            p.m_bConnected = 0;
            p.m_strSource.Empty();
            p.m_nSourcePin = 0;
        }
        Wire(Out("I01"), In("B001", 1));
        // Occupies input 1 of B003, which the refusal of an occupied input needs. It is added
        // second so that the wire under test stays at position 0.
        Wire(Out("I02"), In("B003", 1));
        const int oldInputSourcePin = In("B001", 1).m_nSourcePin;
        m.ReconnectWireEnd(0, c.targetEnd, PinIndex(c.owner, c.n, c.dir), c.unchecked);
        // The move changes the wire in place: it is still at position 0 afterwards, whether the
        // move was made or refused.
        const CWire& w = m.m_WireList.GetAt(0);
        EXPECT_EQ(w.m_strSource, c.source);
        EXPECT_EQ(w.m_strTarget, c.target);
        // Wrapped in std::string because comparing two const char pointers would compare
        // addresses, not text.
        if (std::string(c.target) != "B001") {
            // The old input lost its source name but keeps its source pin id.
            EXPECT_FALSE(In("B001", 1).m_bConnected);
            EXPECT_TRUE(In("B001", 1).m_strSource.IsEmpty());
            EXPECT_EQ(In("B001", 1).m_nSourcePin, oldInputSourcePin);
        }
        // After an unchecked move the new input's connected flag is still 0, which
        // ExpectConsistent would report.
        if (!c.unchecked) ExpectConsistent();
    }
    // The unchecked move leaves the routing and the connected flag to the caller.
    EXPECT_TRUE(m.m_WireList.GetAt(0).m_Bends.empty());
    EXPECT_FALSE(In("B002", 2).m_bConnected);
    EXPECT_EQ(In("B002", 2).m_strSource, "I01");
    // Out-of-range positions change nothing.
    m.ReconnectWireEnd(5, 1, 0, 0);
    // The call before this names a wire beyond the two that exist. These two name pin positions
    // below and above the list, the second with the rules off.
    m.ReconnectWireEnd(0, 1, -3, 0);
    m.ReconnectWireEnd(0, 1, 9999, 1);
}

TEST_F(FbdConnectWires, OutputEndMoveCountsFanOut)
{
    Wire(Out("I01"), In("B001", 1));
    Wire(Out("I01"), In("B002", 1));
    // Moves the output end of the first wire. The fan-out of I01 goes from 2 to 1 and that of I02
    // from 0 to 1, while the input stays connected and has to take over both the name and the pin
    // id of the new source.
    m.ReconnectWireEnd(0, 0, PinIndex("I02", 0, 1), 0);
    EXPECT_EQ(Out("I01").m_nFanOut, 1);
    EXPECT_EQ(Out("I02").m_nFanOut, 1);
    EXPECT_TRUE(In("B001", 1).m_bConnected);
    EXPECT_EQ(In("B001", 1).m_strSource, "I02");
    EXPECT_EQ(In("B001", 1).m_nSourcePin, Out("I02").m_nId);
    ExpectConsistent();
}

// ---- removing wires pin by pin

TEST_F(FbdConnectWires, DisconnectPinOnAnOutputRemovesTheFirstWireOnly)
{
    Wire(Out("I01"), In("B001", 1));
    Wire(Out("I01"), In("B002", 1));
    Wire(Out("I01"), In("B003", 1));
    // The arguments are pin number 0 and direction 1, the output. One call takes off one wire, the
    // first in list order, so the fan-out goes from 3 to 2; clearing an output takes repeated
    // calls.
    m.DisconnectPin(m.GetBlock("I01"), 0, 1);
    EXPECT_EQ(Out("I01").m_nFanOut, 2);
    EXPECT_FALSE(In("B001", 1).m_bConnected);
    EXPECT_TRUE(In("B002", 1).m_bConnected);
    ExpectConsistent();
}

TEST_F(FbdConnectWires, DisconnectPinKeepsTheEndsWhenAsked)
{
    Wire(Out("I01"), In("B001", 1));
    Wire(Out("I01"), In("B002", 1));
    m.m_bKeepWireEnds = 1;
    m.DisconnectPin(m.GetBlock("B001"), 1, 0);
    // The two ends are saved at different moments: the input after its connected flag was cleared,
    // the output before its fan-out was lowered. The saved output therefore says 2 while the live
    // pin says 1, and code that puts it back must allow for that.
    EXPECT_EQ(m.m_SavedTargetPin.m_nId, In("B001", 1).m_nId);
    EXPECT_FALSE(m.m_SavedTargetPin.m_bConnected);
    EXPECT_EQ(m.m_SavedSourcePin.m_nId, Out("I01").m_nId);
    EXPECT_EQ(m.m_SavedSourcePin.m_nFanOut, 2) << "the saved output still counts the wire";
    EXPECT_EQ(Out("I01").m_nFanOut, 1);
    // Without the flag nothing is saved.
    m.m_bKeepWireEnds = 0;
    // A blank pin has id 0. Without this reset the id saved by the first call would still be
    // there, and the check could not show that nothing was written.
    m.m_SavedTargetPin = CPin();
    m.DisconnectPin(m.GetBlock("B002"), 1, 0);
    EXPECT_EQ(m.m_SavedTargetPin.m_nId, 0);
    EXPECT_EQ(m.m_WireList.GetCount(), 0);
    ExpectConsistent();
}

TEST_F(FbdConnectWires, DisconnectThroughASplitPairTakesThePairAlong)
{
    // I01 -> 1001 | 1002 -> B001 input 1 and B002 input 1.
    AddSplitPair("1001", "1002", "I01");
    Wire(Out("I01"), In("1001", 1));
    Wire(Pin("1002", -1, 1), In("B001", 1));
    Wire(Pin("1002", -1, 1), In("B002", 1));
    Wire(Out("I01"), In("B003", 1));
    // Only input 1 of B001 is named, but its wire comes from a split pair. The pair goes, and with
    // it the wire feeding it and the one to B002, so four wires shrink to one and the fan-out of
    // I01 drops from 2 to 1.
    m.DisconnectPin(m.GetBlock("B001"), 1, 0);
    EXPECT_EQ(m.FindBlock("1001"), -1);
    EXPECT_EQ(m.FindBlock("1002"), -1);
    EXPECT_EQ(Out("I01").m_nFanOut, 1);
    // No wire is left hanging from the vanished pair.
    EXPECT_FALSE(In("B002", 1).m_bConnected);
    ASSERT_EQ(m.m_WireList.GetCount(), 1);
    EXPECT_EQ(m.m_WireList.GetAt(0).m_strTarget, "B003");
    ExpectConsistent();
}

TEST_F(FbdConnectWires, DisconnectFirstInputFromASplitPair)
{
    AddSplitPair("101", "102", "I01");
    Wire(Out("I01"), In("101", 1));
    Wire(Pin("102", -1, 1), In("B001", 1));
    // Takes a block name instead of a block and a pin, and acts on input 1. The split pair is
    // removed as with DisconnectPin, and the output behind it is released too.
    m.DisconnectFirstInput("B001");
    EXPECT_EQ(m.FindBlock("101"), -1);
    EXPECT_EQ(m.FindBlock("102"), -1);
    EXPECT_EQ(Out("I01").m_nFanOut, 0);
    EXPECT_EQ(m.m_WireList.GetCount(), 0);
    ExpectConsistent();
    m.DisconnectFirstInput("B009"); // no such block
    m.DisconnectFirstInput("I01");  // no input 1
}

TEST(FbdConnectSplit, RemoveSplitPairFindsThePartner)
{
    struct Case {
        const char* name;
        std::vector<const char*> gone;
        std::vector<const char*> kept;
    };
    const Case cases[] = {
        {"104", {"104", "103"}, {"101", "102", "B001"}},
        {"103", {"103", "104"}, {"101", "102", "B001"}},
        {"B001", {}, {"101", "102", "103", "104", "B001"}},
        {"", {}, {"101", "102", "103", "104", "B001"}},
    };
    for (const Case& c : cases) {
        TestDiagram d;
        // Both pairs carry the same label, so the label cannot tell which two points belong
        // together. The numbers and the halves must: 103 is a first half and goes with 104, not
        // with its other neighbour 102, and 104 goes with 103.
        d.AddSplitPair("101", "102", "B001");
        d.AddSplitPair("103", "104", "B001");
        d.Add(BT_AND, "B001");
        d.m.RemoveSplitPair(c.name);
        for (const char* n : c.gone) {
            EXPECT_EQ(d.m.FindBlock(n), -1) << c.name << ": " << n;
            // The pins have to go with their block, otherwise the pin list would keep entries
            // whose owner no longer exists.
            for (const CPin& p : d.m.m_PinList.m_List) EXPECT_NE(p.m_strOwner, n) << c.name << ": pin of " << n;
        }
        for (const char* n : c.kept) EXPECT_GE(d.m.FindBlock(n), 0) << c.name << ": " << n;
    }
}

TEST(FbdConnectSplit, UnusedSplitPointsGoWithoutSkippingAny)
{
    // Three unused pairs in a row and one used pair between them: each
    // removal restarts the scan, so every unused pair goes.
    TestDiagram d;
    d.Add(BT_INPUT, "I01");
    d.Add(BT_AND, "B001");
    d.AddSplitPair("1001", "1002", "I01");
    d.AddSplitPair("1003", "1004", "I01");
    d.AddSplitPair("1005", "1006", "I01");
    d.AddSplitPair("1007", "1008", "I01");
    // A wire into the first half and one out of the second make 1005 and 1006 the used pair. The
    // other three pairs have no wires at all.
    d.Wire(d.Out("I01"), d.In("1005", 1));
    d.Wire(d.Pin("1006", -1, 1), d.In("B001", 1));
    d.m.RemoveUnusedSplitPoints();
    for (const char* n : {"1001", "1002", "1003", "1004", "1007", "1008"}) EXPECT_EQ(d.m.FindBlock(n), -1) << n;
    EXPECT_GE(d.m.FindBlock("1005"), 0);
    EXPECT_GE(d.m.FindBlock("1006"), 0);
    d.ExpectConsistent();

    // A damaged file's split point with a name that is not a number cannot
    // be paired; the scan still ends.
    auto* odd = new CSplitBlock;
    odd->m_nType = BT_SPLIT;
    odd->m_nHalf = 1;
    odd->m_strName = "X";
    // Added without pins, so it counts as unused, yet it cannot be removed as a pair. A scan that
    // started over after finding it, with nothing removed, would never end.
    d.m.m_BlockList.Add(odd);
    d.m.RemoveUnusedSplitPoints();
    EXPECT_GE(d.m.FindBlock("X"), 0);
}

TEST_F(FbdConnectWires, ReattachPinWiresMakesTheWiresAgainAtTheEnd)
{
    AddSplitPair("1001", "1002", "I01");
    Wire(Out("I01"), In("B001", 1));
    Wire(Out("I02"), In("B003", 1));
    Wire(Out("I01"), In("B002", 1));
    Wire(Out("I01"), In("1001", 1));
    Wire(Pin("1002", -1, 1), In("B003", 2));
    // Wires start in the order B001, B003, B002, 1001, B003. Those not from I01 move up and keep
    // their order, then the three from I01 follow, the one to 1001 still last. Code holding wire
    // positions must look them up again after this call.
    m.ReattachPinWires(m.GetBlock("I01"), 0, 1);
    ASSERT_EQ(m.m_WireList.GetCount(), 5);
    EXPECT_EQ(m.m_WireList.GetAt(0).m_strSource, "I02");
    EXPECT_EQ(m.m_WireList.GetAt(1).m_strSource, "1002");
    EXPECT_EQ(m.m_WireList.GetAt(2).m_strSource, "I01");
    EXPECT_EQ(m.m_WireList.GetAt(3).m_strSource, "I01");
    EXPECT_EQ(m.m_WireList.GetAt(4).m_strSource, "I01");
    EXPECT_EQ(m.m_WireList.GetAt(4).m_strTarget, "1001") << "the split pair it feeds stays";
    EXPECT_EQ(m.m_WireList.GetAt(4).m_Bends.size(), 4u);
    EXPECT_EQ(Out("I01").m_nFanOut, 3);
    EXPECT_GE(m.FindBlock("1002"), 0);
    // The wires are parked in this list while they are off the diagram; one left over would be a
    // lost wire.
    EXPECT_TRUE(m.m_PendingWires.empty());
    ExpectConsistent();
}

TEST_F(FbdConnectWires, FindWireEndsAndRenumber)
{
    int s = -1, t = -1;
    // The results are positions in the pin list, source then target. An unwired pin leaves both at
    // -1.
    m.FindWireEndsAtPin(m.GetBlock("B001"), 2, 0, s, t);
    EXPECT_EQ(s, -1);
    EXPECT_EQ(t, -1);
    Wire(Out("I01"), In("B001", 2));
    m.FindWireEndsAtPin(m.GetBlock("B001"), 2, 0, s, t);
    EXPECT_EQ(s, PinIndex("I01", 0, 1));
    EXPECT_EQ(t, PinIndex("B001", 2, 0));
    // Reset so that the query from the output end cannot pass on the values of the first one.
    // Asked from either end, the wire gives the same source and target.
    s = t = -1;
    m.FindWireEndsAtPin(m.GetBlock("I01"), 0, 1, s, t);
    EXPECT_EQ(s, PinIndex("I01", 0, 1));
    EXPECT_EQ(t, PinIndex("B001", 2, 0));

    const CPin before = In("B001", 2);
    // Only the number text changes. The wire refers to its target by pin id, so keeping the id
    // keeps the wire attached, and the pin stays at the same position t in the list. The earlier
    // state is held as a copy because the pin is changed in place.
    m.RenumberInputPin(m.GetBlock("B001"), 2, 3);
    const CPin& after = m.m_PinList.GetAt(t);
    EXPECT_EQ(after.m_strPinNumber, "3");
    EXPECT_EQ(after.m_nId, before.m_nId);
    EXPECT_EQ(after.m_nX, before.m_nX);
    EXPECT_EQ(after.m_nY, before.m_nY);
    EXPECT_EQ(m.m_WireList.GetAt(0).m_nTargetPin, before.m_nId);
    EXPECT_TRUE(m.IsInputConnected("B001", 3));
}

TEST(FbdConnectQueries, InputConnectedAndDriven)
{
    TestDiagram d;
    d.Add(BT_INPUT, "I01");
    d.Add(BT_AND, "B001");
    d.Add(BT_PWM, "P01", 1, 6);
    d.Add(BT_PWM, "P03", 1, 6);
    d.Add(BT_PWM, "P02", 1, 4);
    d.Pin("B001", 1, 0).m_bConnected = 1; // flag without a source name
    // The connected flag alone does not count; the pin must also name its source.
    EXPECT_FALSE(d.m.IsInputConnected("B001", 1));
    EXPECT_FALSE(d.m.IsInputConnected("B009", 1));
    d.Wire(d.Out("I01"), d.In("B001", 2));
    EXPECT_TRUE(d.m.IsInputConnected("B001", 2));
    EXPECT_TRUE(d.m.IsInputDriven("B001", 2));
    EXPECT_FALSE(d.m.IsInputDriven("B001", 3));
    // P01 and P03 have the same mode, the same pin count and no wires, but only P01 reports input
    // 5 as driven. Being driven therefore does not depend on a wire alone.
    EXPECT_TRUE(d.m.IsInputDriven("P01", 5));
    EXPECT_FALSE(d.m.IsInputDriven("P03", 5));
    EXPECT_FALSE(d.m.IsInputDriven("P02", 5)) << "no input 5";
}

// ---- pin maintenance on a property change

TEST(FbdConnectPinLayout, AddRemoveBlockPinLaysOutByTypeAndMode)
{
    const int x = 100, y = 200;
    {
        // Timer from mode 1 (5 pins) to mode 6: a third output, inputs spread.
        TestDiagram d;
        CItemBase* t = d.Add(BT_TIMER, "B001", 1, 5, x, y);
        EXPECT_EQ(d.In("B001", 2).m_nY, y + 30);
        // Mode and pin count are set before the call, because AddRemoveBlockPin lays the pins out
        // from the block's present values. The arguments after the block are the pin number, 1 to
        // add or 0 to remove, and 1 for an output or 0 for an input.
        TestDiagram::SetMode(t, 6);
        t->m_nPinCount = 6;
        d.m.AddRemoveBlockPin(t, 2, 1, 1);
        EXPECT_EQ(d.Out("B001", 0).m_nY, y + 15);
        EXPECT_EQ(d.Out("B001", 1).m_nY, y + 30);
        EXPECT_EQ(d.Out("B001", 2).m_nY, y + 45);
        EXPECT_EQ(d.Out("B001", 2).m_nX, x + 60);
        // A new pin gets the highest id in the list, so the ids that wires already use are not
        // taken again.
        EXPECT_EQ(d.Out("B001", 2).m_nId, d.m.m_PinList.GetMaxPinId());
        d.m.AddRemoveBlockPin(t, 3, 0, 0); // an input pass lays the inputs out
        d.m.AddRemoveBlockPin(t, 3, 1, 0);
        EXPECT_EQ(d.In("B001", 1).m_nY, y + 15);
        EXPECT_EQ(d.In("B001", 2).m_nY, y + 30);
        EXPECT_EQ(d.In("B001", 3).m_nY, y + 45);
        // Back to mode 1: output 2 goes, outputs at 20 and 40.
        TestDiagram::SetMode(t, 1);
        t->m_nPinCount = 5;
        d.m.AddRemoveBlockPin(t, 2, 0, 1);
        EXPECT_EQ(d.Out("B001", 0).m_nY, y + 20);
        EXPECT_EQ(d.Out("B001", 1).m_nY, y + 40);
        EXPECT_EQ(d.m.m_PinList.FindPin("B001", "2", 1), -1);
        d.ExpectConsistent();
    }
    {
        // Counter to mode 7 with 7 pins: the fifth input and the uneven steps.
        TestDiagram d;
        CItemBase* c = d.Add(BT_COUNTER, "B002", 0, 6, x, y);
        TestDiagram::SetMode(c, 7);
        c->m_nPinCount = 7;
        d.m.AddRemoveBlockPin(c, 5, 1, 0);
        // The gaps are 12, 12, 13 and 12, so one fixed step cannot produce them. Input 4, for
        // example, belongs at 200 + 40 = 240.
        const int expected[] = {3, 15, 27, 40, 52};
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(d.In("B002", k).m_nY, y + expected[k - 1]) << k;
            EXPECT_EQ(d.In("B002", k).m_nX, x);
        }
    }
    {
        // PWM channel 3 lands at y + 36.
        TestDiagram d;
        CItemBase* p = d.Add(BT_PWM, "P01", 1, 2, x, y);
        p->m_nPinCount = 3;
        d.m.AddRemoveBlockPin(p, 3, 1, 0);
        EXPECT_EQ(d.In("P01", 3).m_nX, x);
        EXPECT_EQ(d.In("P01", 3).m_nY, y + 36);
    }
    {
        // Ramp: eleven inputs at steps of 11, ten at steps of 12.
        TestDiagram d;
        CItemBase* r = d.Add(BT_AR, "B003", 1, 12, x, y);
        r->m_nPinCount = 13;
        d.m.AddRemoveBlockPin(r, 11, 1, 0);
        // Input 10 is checked rather than the new input 11, to show that the existing pins move
        // too: 10 * 11 = 110, where steps of 12 would give 120. After the removal input 9 is back
        // at 9 * 12 = 108.
        EXPECT_EQ(d.In("B003", 10).m_nY, y + 110);
        r->m_nPinCount = 12;
        d.m.AddRemoveBlockPin(r, 11, 0, 0);
        EXPECT_EQ(d.In("B003", 9).m_nY, y + 108);
    }
    {
        // A pin that is not there: nothing removed; a null block: nothing.
        TestDiagram d;
        CItemBase* g = d.Add(BT_AND, "B004", -1, -1, x, y);
        int before = d.m.m_PinList.GetCount();
        d.m.AddRemoveBlockPin(g, 7, 0, 0);
        d.m.AddRemoveBlockPin(nullptr, 1, 1, 0);
        EXPECT_EQ(d.m.m_PinList.GetCount(), before);
    }
}

TEST(FbdConnectPinLayout, ClampCurrentToPresetOnlyWhileSimulating)
{
    TestDiagram d;
    auto* c0 = static_cast<CCounter*>(d.Add(BT_COUNTER, "B001", 0, 6));
    auto* c1 = static_cast<CCounter*>(d.Add(BT_COUNTER, "B002", 1, 6));
    // Both counters stand at 15, above a preset of 10, and differ in mode: 0 for the first, 1 for
    // the second. While simulating, only the one in mode 0 is cut back to 10.
    c0->m_nPreset = c1->m_nPreset = 10;
    c0->m_nCurrent = c1->m_nCurrent = 15;
    d.m.ClampCurrentToPreset("B001");
    EXPECT_EQ(c0->m_nCurrent, 15);
    // Set after the first call, which had to leave 15 alone. Starting the simulation must not
    // touch the count itself, or the later values would prove nothing about the clamp.
    d.m.SetSimulating(1);
    d.m.ClampCurrentToPreset("B001");
    d.m.ClampCurrentToPreset("B002");
    EXPECT_EQ(c0->m_nCurrent, 10);
    EXPECT_EQ(c1->m_nCurrent, 15);
}
