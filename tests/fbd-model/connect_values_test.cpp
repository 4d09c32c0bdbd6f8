// Values reaching inputs: by source type, through a split pair, from the
// PWM entry table, and with damaged table indices.
#include "tests/fbd-model/connect_diagram.h"
#include "fbd/model/operandcode.h"

namespace {

// The receiving block: an AS block whose inputs 2..4 take values.
struct FbdConnectValues : ::testing::Test, TestDiagram {
    void SetUp() override { Add(BT_AS, "B100"); }
    // Feeds input 2 of B100 from output `out` of the named block.
    void Feed(const char* source, int out = 0) { Wire(Pin(source, out, 1), In("B100", 2)); }
    // Reads the input that Feed wires. A result of -1 stands for no value.
    int Value(int digits = 6) { return m.GetInputValue("B100", 2, digits); }
};

} // namespace

TEST_F(FbdConnectValues, UnwiredInputGivesNone)
{
    // The same -1 answers an unwired input, an unknown pin and an unknown block, so a caller
    // cannot tell these apart by the result.
    EXPECT_EQ(Value(), -1);
    EXPECT_EQ(m.GetInputValue("B100", 9, 6), -1) << "no such input";
    EXPECT_EQ(m.GetInputValue("B999", 1, 6), -1) << "no such block";
}

TEST_F(FbdConnectValues, AnalogSources)
{
    // The uncapped rows fit (ai * gain + offset) * 100, plus 0.5, cut toward zero. The first gives
    // (2.06 + 3) * 100 = 506; the second gives -400 + 0.5 = -399.5, hence -399. Digits 4 and 6 cap
    // at 9999 and 999999, and a result beyond the int range stops at 2147483647.
    struct Case {
        const char* what;
        int gain;
        float ai;
        int offset;
        int digits;
        int expected;
    };
    Add(BT_V, "V03");
    Feed("V03");
    const Case cases[] = {
        {"gain 2, Ai 1.03, offset 3", 2, 1.03f, 3, 6, 506},
        {"gain 1, Ai 1.00, offset -5", 1, 1.00f, -5, 6, -399},
        {"large value, 4 digits", 999, 9.99f, 99, 4, 9999},
        {"large value, 6 digits", 999, 9.99f, 99, 6, 999999},
        {"exactly 10000 with 4 digits", 1, 100.0f, 0, 4, 9999},
        {"other digits cap nothing", 100, 100.0f, 0, 5, 1000000},
        {"huge gain stays in range", 2000000000, 9.99f, 0, 0, 2147483647},
    };
    for (const Case& c : cases) {
        // Gain and offset count channels from 0, while m_afAi is indexed by the channel number
        // itself. V03 therefore uses index 2 here and index 3 on the next line.
        m.Analog().SetGain(2, c.gain);
        m.m_afAi[3] = c.ai;
        m.Analog().SetOffset(2, c.offset);
        EXPECT_EQ(Value(c.digits), c.expected) << c.what;
    }

    // A second diagram is needed because input 2 of the fixture's B100 is already fed by V03. Ai03
    // gives its channel times 100, so 4.56 reads as 456, with no gain or offset set in this
    // diagram.
    TestDiagram d;
    d.Add(BT_AS, "B100");
    d.Add(BT_AINPUT, "Ai03");
    d.m.m_afAi[3] = 4.56f;
    d.Wire(d.Out("Ai03"), d.In("B100", 2));
    EXPECT_EQ(d.m.GetInputValue("B100", 2, 6), 456);
}

TEST_F(FbdConnectValues, FunctionBlockSources)
{
    auto* t = static_cast<CTimer*>(Add(BT_TIMER, "B001", 6, 6));
    // The time base sets the scale of the reading: base 1 counts tenths, so 1.5 gives 15, and base
    // 0 counts hundredths, so 0.22 gives 22.
    t->m_nTimeBase1 = 1;
    t->m_fCurrent1 = 1.5f;
    t->m_nTimeBase2 = 0;
    t->m_fCurrent2 = 0.22f;
    auto* c = static_cast<CCounter*>(Add(BT_COUNTER, "B002", 0, 6));
    // Six digits long on purpose: it passes whole with 6 digits and is capped to 9999 with 4.
    c->m_nCurrent = 123456;
    auto* dr = static_cast<CDR*>(Add(BT_DR, "B003"));
    dr->m_nCurValue = 1234;
    auto* at = static_cast<CAT*>(Add(BT_AT, "AT01"));
    at->m_nValue = 345;
    Add(BT_AQ, "AQ02");
    // The analog output table is indexed by the block's own number, so AQ02 reads index 2.
    m.m_anAQOutput[2] = 777;
    auto* pid = static_cast<CPID*>(Add(BT_PID, "B004"));
    pid->m_nCurrent = 42;
    // The blocks from here on have only on/off outputs and must give -1, not 0 or 1.
    Add(BT_AND, "B005");
    Add(BT_INPUT, "I01");
    Add(BT_MARKER, "M01");
    Add(BT_HIGH, "High001");
    Add(BT_LOW, "Low001");

    struct Case {
        const char* what;
        const char* source;
        int out;
        int digits;
        int expected;
    };
    const Case cases[] = {
        {"timer output 1, base 1", "B001", 1, 6, 15},
        {"timer output 2, base 0", "B001", 2, 6, 22},
        {"timer output 0", "B001", 0, 6, -1},
        {"counter, 6 digits", "B002", 1, 6, 123456},
        {"counter, 4 digits", "B002", 1, 4, 9999},
        {"data register", "B003", 1, 6, 1234},
        {"temperature", "AT01", 0, 6, 345},
        {"analog output", "AQ02", 0, 6, 777},
        {"PID", "B004", 1, 6, 42},
        {"gate", "B005", 0, 6, -1},
        {"input", "I01", 0, 6, -1},
        {"marker", "M01", 0, 6, -1},
        {"High constant", "High001", 0, 6, -1},
        {"Low constant", "Low001", 0, 6, -1},
    };
    for (const Case& k : cases) {
        // Input 2 can hold one source at a time, so each row starts unwired. Clearing the wire
        // list alone would leave the source names, flags and fan-outs on the pins, and these have
        // to agree with the wires. Blocks and their values stay.
        m.m_WireList.RemoveAll();
        for (CPin& p : m.m_PinList.m_List) {
            p.m_strSource.Empty();
            p.m_bConnected = 0;
            p.m_nFanOut = 0;
        }
        Feed(k.source, k.out);
        EXPECT_EQ(Value(k.digits), k.expected) << k.what;
    }
}

TEST_F(FbdConnectValues, ThroughASplitPair)
{
    auto* dr = static_cast<CDR*>(Add(BT_DR, "B001"));
    dr->m_nCurValue = 1234;
    // No wire joins 1001 to 1002. The label names the source block, and the lookup has to cross
    // the gap between the two halves to reach it.
    AddSplitPair("1001", "1002", "B001");
    Wire(Out("B001", 1), In("1001", 1));
    Wire(Pin("1002", -1, 1), In("B100", 2));
    EXPECT_EQ(Value(), 1234);

    // From Ai03 through a pair: the value of channel 3.
    TestDiagram d;
    d.Add(BT_AS, "B100");
    d.Add(BT_AINPUT, "Ai03");
    d.m.m_afAi[3] = 2.5f;
    d.AddSplitPair("1001", "1002", "Ai03");
    d.Wire(d.Out("Ai03"), d.In("1001", 1));
    d.Wire(d.Pin("1002", -1, 1), d.In("B100", 2));
    EXPECT_EQ(d.m.GetInputValue("B100", 2, 6), 250);
}

TEST_F(FbdConnectValues, TimerBehindASplitPairGivesTheOutputThatFeedsThePair)
{
    // Both outputs hold a value, 7 and 9, in the same time base, so the number returned shows
    // which output was read.
    auto* t = static_cast<CTimer*>(Add(BT_TIMER, "B001", 6, 6));
    t->m_nTimeBase1 = 2;
    t->m_fCurrent1 = 7.0f;
    t->m_nTimeBase2 = 2;
    t->m_fCurrent2 = 9.0f;
    AddSplitPair("1001", "1002", "B001/3");
    // The pair is fed from output 2, which carries 9. Taking the timer's first value for any pair
    // would give 7.
    Wire(Out("B001", 2), In("1001", 1));
    Wire(Pin("1002", -1, 1), In("B100", 2));
    EXPECT_EQ(Value(), 9);
}

TEST_F(FbdConnectValues, PairBehindAPairGivesNone)
{
    auto* dr = static_cast<CDR*>(Add(BT_DR, "B001"));
    dr->m_nCurValue = 5;
    AddSplitPair("1001", "1002", "B001");
    // The second pair names half of the first pair as its source, not a block with a value. The
    // lookup passes one pair only, so the 5 in B001 never arrives.
    AddSplitPair("1003", "1004", "1002");
    Wire(Out("B001", 1), In("1001", 1));
    Wire(Pin("1002", -1, 1), In("1003", 1));
    Wire(Pin("1004", -1, 1), In("B100", 2));
    EXPECT_EQ(Value(), -1);
    // A pair whose label names itself ends as well.
    m.GetBlock("1004")->m_strLabel = "1004";
    EXPECT_EQ(Value(), -1);
}

TEST(FbdConnectPwm, EntryTable)
{
    TestDiagram d;
    auto* p = static_cast<CPWM*>(d.Add(BT_PWM, "P01", 1, 6));
    auto* b17 = static_cast<CAS*>(d.Add(BT_AS, "B017"));
    b17->m_nCurrent = 321;
    // Every entry gets its own numbers, 100 to 107 for widths and 200 to 207 for periods, so a
    // result reveals both the table and the entry it came from. A constant kind means the number
    // is the value itself.
    for (int e = 0; e < 8; ++e) {
        p->m_nWidthKind[e] = p->m_nPeriodKind[e] = OCK_CONSTANT;
        p->m_nWidth[e] = 100 + e;
        p->m_nPeriod[e] = 200 + e;
    }
    p->m_nEntry = 3;
    // Input 5 reads the width and input 6 the period of the chosen entry: 100 + 3 and 200 + 3.
    EXPECT_EQ(d.m.GetInputValue("P01", 5, 6), 103);
    EXPECT_EQ(d.m.GetInputValue("P01", 6, 6), 203);

    // PPM: entry 0, the pins the other way round, whatever the entry.
    p->m_nMode = 2;
    EXPECT_EQ(d.m.GetInputValue("P01", 5, 6), 200);
    EXPECT_EQ(d.m.GetInputValue("P01", 6, 6), 100);

    // Kinds that name other values.
    p->m_nMode = 1;
    // Kind and number are written into the width of entry 3, the entry still chosen, and read back
    // through input 5. Number is a channel or block number here, not a value.
    struct Case {
        const char* what;
        int kind;
        int number;
        int expected;
    };
    d.m.m_afAi[2] = 1.25f;
    // Index 1 is channel 2, the same channel as m_afAi[2] above. Gain 1 lets Ai 2 and V 2 both
    // come to 125.
    d.m.Analog().SetGain(1, 1);
    d.m.m_anTemperature[4] = 250;
    d.m.m_anAQOutput[1] = 66;
    const Case cases[] = {
        {"block B017", OCK_BLOCK, 17, 321},
        {"missing block B018", OCK_BLOCK, 18, -1},
        {"Ai 2", OCK_AI, 2, 125},
        {"V 2", OCK_V, 2, 125},
        {"AT 4", OCK_AT, 4, 250},
        {"AQ 1", OCK_AQ, 1, 66},
        {"Ai channel out of range", OCK_AI, 99, -1},
        {"negative Ai channel", OCK_AI, -4, -1},
        {"AT channel out of range", OCK_AT, 5, -1},
        {"AQ channel out of range", OCK_AQ, 1000000, -1},
        {"V channel out of range", OCK_V, 17, -1},
    };
    for (const Case& c : cases) {
        p->m_nWidthKind[3] = c.kind;
        p->m_nWidth[3] = c.number;
        EXPECT_EQ(d.m.GetInputValue("P01", 5, 6), c.expected) << c.what;
    }

    // An unknown kind falls back to the wire.
    d.Add(BT_AT, "AT01");
    static_cast<CAT*>(d.m.GetBlock("AT01"))->m_nValue = 345;
    // Until now input 5 had no wire, so the -1 rows above could not be covered up by a wired
    // value. Input 6 stays unwired to the end.
    d.Wire(d.Out("AT01"), d.In("P01", 5));
    p->m_nWidthKind[3] = 9;
    EXPECT_EQ(d.m.GetInputValue("P01", 5, 6), 345);

    // No entry chosen (-1) or an entry past the table gives nothing from the
    // table: the wire decides.
    p->m_nWidthKind[3] = OCK_CONSTANT;
    for (int entry : {-1, 8, 1000}) {
        p->m_nEntry = entry;
        EXPECT_EQ(d.m.GetInputValue("P01", 5, 6), 345) << entry;
        // With neither a table entry nor a wire there is nothing to read.
        EXPECT_EQ(d.m.GetInputValue("P01", 6, 6), -1) << entry;
    }
}
