// Naming new blocks, wire repair and the completeness check.
#include "tests/fbd-model/connect_diagram.h"

#include <string>

namespace {

// One row of the naming table: the names in existing become the blocks of a fresh model, prefix
// goes to MakeUniqueName, and expected is compared with the returned text. The what text only
// labels a failure.
struct NameCase {
    const char* what;
    std::vector<std::string> existing;
    const char* prefix;
    const char* expected;
};

// Builds the names from..to, both ends included, and gives an empty list when from is above to.
// The default format pads to at least three digits, so ("1", 1, 99) gives 1001 to 1099. A custom
// fmt has to take a string and then an int, in that order.
std::vector<std::string> Range(const char* prefix, int from, int to, const char* fmt = "%s%.3d")
{
    std::vector<std::string> v;
    char buf[32];
    for (int i = from; i <= to; ++i) {
        std::snprintf(buf, sizeof buf, fmt, prefix, i);
        v.push_back(buf);
    }
    return v;
}

} // namespace

TEST(FbdConnectNaming, MakeUniqueNameTable)
{
    // These are the 99 names 1001 to 1099. With them taken the expected name is 201, not 1100, and
    // once 201 is taken as well it is 202.
    std::vector<std::string> splits = Range("1", 1, 99);
    std::vector<std::string> splitsAndMore = splits;
    splitsAndMore.push_back("201");
    const NameCase cases[] = {
        {"empty diagram", {}, "B", "B001"},
        {"gap is filled", {"B001", "B003", "I01"}, "B", "B002"},
        {"three digits run out", Range("B", 1, 99), "B", "B100"},
        {"four digits after 999", Range("B", 1, 999), "B", "B1000"},
        {"case matters", {"b001"}, "B", "B001"},
        {"constants have their own prefix", {"B001"}, "High", "High001"},
        {"first split point", {}, "1", "1001"},
        {"split points after 1099 go on at 201", splits, "1", "201"},
        {"then 202", splitsAndMore, "1", "202"},
        {"other prefixes do not block", {"High001", "Low001"}, "B", "B001"},
    };
    for (const NameCase& c : cases) {
        // Each row gets its own model, since names left from an earlier row would count as taken.
        CDiagramModel m;
        for (const std::string& n : c.existing) {
            // The type stays BT_AND even for names such as I01 or High001, so the rows test the
            // name text and not the block type.
            CItemBase* b = m.CreateBlock(BT_AND);
            b->m_strName = n.c_str();
            m.m_BlockList.Add(b); // no pins needed
        }
        EXPECT_STREQ(m.MakeUniqueName(c.prefix).GetString(), c.expected) << c.what;
    }
}

// I01 -> B001 (AND) input 1, B001 -> Q01.
struct FbdConnectRepair : ::testing::Test, TestDiagram {
    void SetUp() override
    {
        Add(BT_INPUT, "I01");
        Add(BT_AND, "B001");
        Add(BT_OUTPUT, "Q01");
        Wire(Out("I01"), In("B001", 1));
        Wire(Out("B001"), In("Q01", 1));
        // The tests below count from these two wires: one left after a removal, three after an
        // addition, and index 2 for the added one. A wrong start would make their results
        // meaningless, hence ASSERT.
        ASSERT_EQ(m.m_WireList.GetCount(), 2);
    }
};

TEST_F(FbdConnectRepair, WireWhoseOutputPinIsGoneIsErased)
{
    // Taken before the damage, because the wire from B001 to Q01 has to come through the repair
    // untouched.
    int fanBefore = Out("B001").m_nFanOut;
    // Only the pin entry goes; the wire that starts there stays in the wire list, which is the
    // damage to mend. The last argument of PinIndex picks the direction, 1 for an output and 0 for
    // an input.
    m.m_PinList.RemoveAt(PinIndex("I01", 0, 1));
    m.RepairWires();
    EXPECT_EQ(m.m_WireList.GetCount(), 1);
    EXPECT_EQ(Out("B001").m_nFanOut, fanBefore);
    // The input that lost its source is cleared: no pin of I01 exists any more.
    EXPECT_TRUE(In("B001", 1).m_strSource.IsEmpty());
    // The flag has to fall together with the source name. An input that still counted as connected
    // without a source would contradict itself.
    EXPECT_FALSE(In("B001", 1).m_bConnected);
    ExpectConsistent();
}

TEST_F(FbdConnectRepair, WireWhoseInputNamesAnotherSourceIsErased)
{
    Add(BT_INPUT, "I02");
    // Only the input's own fields change. The wire from I01 stays in the list, so the wire and the
    // input now disagree about the source, and the repair has to side with the input.
    Pin("B001", 1, 0).m_strSource = "I02";
    Pin("B001", 1, 0).m_nSourcePin = Out("I02").m_nId;
    m.RepairWires();
    // The wire from I01 goes (I01's fan-out drops) and the input is joined
    // to the source it names.
    EXPECT_EQ(Out("I01").m_nFanOut, 0);
    // Nothing but the repair could have raised this count, as the test itself never wires I02. The
    // total stays at 2: one wire erased, one made.
    EXPECT_EQ(Out("I02").m_nFanOut, 1);
    EXPECT_EQ(m.m_WireList.GetCount(), 2);
    ExpectConsistent();
}

TEST_F(FbdConnectRepair, InputNamingAnExistingSourcePinGetsItsWireBack)
{
    Add(BT_AND, "B002");
    // The input is filled in by hand, with no wire and no change to B001's fan-out. After the
    // repair the pin is looked up again instead of being read through this reference.
    CPin& in = Pin("B002", 2, 0);
    in.m_strSource = "B001";
    in.m_nSourcePin = Out("B001").m_nId;
    in.m_bConnected = 1;
    m.RepairWires();
    ASSERT_EQ(m.m_WireList.GetCount(), 3);
    // Index 2 relies on the rebuilt wire being appended behind the two from SetUp.
    const CWire& w = m.m_WireList.GetAt(2);
    EXPECT_EQ(w.m_strSource, "B001");
    EXPECT_EQ(w.m_nTargetPin, Pin("B002", 2, 0).m_nId);
    EXPECT_EQ(w.m_Bends.size(), 4u) << "the re-made wire is routed";
    // One for the wire to Q01 and one for the rebuilt wire to B002.
    EXPECT_EQ(Out("B001").m_nFanOut, 2);
    ExpectConsistent();
}

TEST_F(FbdConnectRepair, InputWhoseSourceBlockIsGoneIsClearedSoANewBlockOfThatNameDoesNotFeedIt)
{
    // B001's input names a block B009 and pin 99 that do not exist.
    Add(BT_AND, "B002");
    CPin& in = Pin("B002", 1, 0);
    in.m_strSource = "B009";
    in.m_nSourcePin = 99;
    in.m_bConnected = 1;
    m.RepairWires();
    EXPECT_TRUE(Pin("B002", 1, 0).m_strSource.IsEmpty());
    EXPECT_FALSE(Pin("B002", 1, 0).m_bConnected);
    EXPECT_EQ(m.m_WireList.GetCount(), 2);

    // A new block that takes the name is not wired to it, and no value
    // reaches the input from it.
    CItemBase* b = Add(BT_AS, "B009");
    // 77 is easy to tell from -1, so a value leaking through the old name would show in the next
    // check.
    static_cast<CAS*>(b)->m_nCurrent = 77;
    EXPECT_EQ(m.GetInputValue("B002", 1, 6), -1);
    EXPECT_FALSE(m.IsInputConnected("B002", 1));
    ExpectConsistent();
}

TEST_F(FbdConnectRepair, EmptyWireListStillMendsInputs)
{
    // Only the wire list is emptied. The inputs keep their source name and source pin id, which is
    // all the repair has to rebuild from, so an empty list must not make it return early.
    m.m_WireList.RemoveAll();
    m.RepairWires();
    // Both inputs named existing output pins: both wires come back.
    EXPECT_EQ(m.m_WireList.GetCount(), 2);
    ExpectConsistent();
}

TEST_F(FbdConnectRepair, FanOutFromADamagedFileIsCountedAgain)
{
    // A single wire leaves I01, so the right figure comes from counting wires anew; adjusting the
    // stored 7 would not reach 1.
    Pin("I01", 0, 1).m_nFanOut = 7;
    m.RepairWires();
    EXPECT_EQ(Out("I01").m_nFanOut, 1);
}

// ---- completeness

TEST(FbdConnectComplete, Table)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // only on the diagram passed in.
        void (*build)(TestDiagram&);
        bool complete;
    };
    const Case cases[] = {
        {"empty diagram", [](TestDiagram&) {}, true},
        {"I01 alone", [](TestDiagram& d) { d.Add(BT_INPUT, "I01"); }, false},
        {"I01 into Q01",
         [](TestDiagram& d) {
             d.Add(BT_INPUT, "I01");
             d.Add(BT_OUTPUT, "Q01");
             d.Wire(d.Out("I01"), d.In("Q01", 1));
         },
         true},
        {"NOT with its input wired but not its output",
         [](TestDiagram& d) {
             // The free output is what fails this row, as B001's input is wired.
             d.Add(BT_INPUT, "I01");
             d.Add(BT_NOT, "B001");
             d.Wire(d.Out("I01"), d.In("B001", 1));
         },
         false},
        {"Q01 feeding others but not fed",
         [](TestDiagram& d) {
             // One wired side is enough for an output block here: Q01 has only its output in use,
             // Q02 only its input.
             d.Add(BT_OUTPUT, "Q01");
             d.Add(BT_OUTPUT, "Q02");
             d.Wire(d.Out("Q01"), d.In("Q02", 1));
         },
         true},
        {"counter in mode 6 with input 1 free",
         [](TestDiagram& d) {
             // This row and the next differ only in the source on input 1, so that input alone
             // decides the result.
             d.Add(BT_COUNTER, "B001", 6, 6);
             d.Add(BT_OUTPUT, "Q01");
             d.Wire(d.Out("B001"), d.In("Q01", 1));
         },
         false},
        {"counter in mode 6 fed by the high-speed input",
         [](TestDiagram& d) {
             d.Add(BT_HSINPUT, "HS-I01");
             d.Add(BT_COUNTER, "B001", 6, 6);
             d.Add(BT_OUTPUT, "Q01");
             d.Wire(d.Out("HS-I01"), d.In("B001", 1));
             d.Wire(d.Out("B001"), d.In("Q01", 1));
         },
         true},
        {"only split points",
         [](TestDiagram& d) { d.AddSplitPair("1001", "1002", "B001"); },
         true},
        {"AQ alone passes", [](TestDiagram& d) { d.Add(BT_AQ, "AQ01"); }, true},
        {"HMI block with its input wired",
         [](TestDiagram& d) {
             d.Add(BT_INPUT, "I01");
             d.Add(BT_HMI, "H01");
             d.Wire(d.Out("I01"), d.In("H01", 1));
         },
         true},
        {"unwired marker", [](TestDiagram& d) { d.Add(BT_MARKER, "M01"); }, false},
    };
    for (const Case& c : cases) {
        TestDiagram d;
        c.build(d);
        // The cast makes any nonzero result true, so the comparison is by truth and not by number.
        EXPECT_EQ(bool(d.m.IsProgramComplete()), c.complete) << c.what;
    }
}

TEST(FbdConnectComplete, OutputUsedOnlyByTheBlockItselfDoesNotCount)
{
    TestDiagram d;
    d.Add(BT_COUNTER, "B001", 0, 6);
    d.Add(BT_AS, "B002");
    // The counter's value output goes back into its own preset. The wire exists, yet the output
    // still counts as unused until B002 takes it too.
    d.Wire(d.Out("B001", 1), d.In("B001", 4));
    EXPECT_FALSE(d.m.IsOutputUsed("B001", 1));
    d.Wire(d.Out("B001", 1), d.In("B002", 2));
    EXPECT_TRUE(d.m.IsOutputUsed("B001", 1));
    // The answer is per output: output 1 being in use says nothing about output 0 of the same
    // block.
    EXPECT_FALSE(d.m.IsOutputUsed("B001", 0));
    EXPECT_FALSE(d.m.IsOutputUsed("B001", 5)) << "no such output";
}
