// The operand table built from a model's capacities, and the recount of a
// diagram's operand use; block naming.
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/operandcode.h"
#include "fbd/model/operandtable.h"

#include <gtest/gtest.h>

namespace {
// Sets the three capacities the tests vary and fixes the rest, so the expected free counts can be
// read off here: 64 markers, 16 timers, 2 PIDs. nZ is left at its default, which the first test
// finds to be 0.
OperandCapacities Caps(int inputs, int analog, int outputs)
{
    OperandCapacities c;
    c.nInputs = inputs;
    c.nAnalogInputs = analog;
    c.nOutputs = outputs;
    c.nMarkers = 64;
    c.nTimers = 16;
    c.nCounters = 16;
    c.nRTC = 4;
    c.nComparators = 8;
    c.nH = 31;
    c.nMU = 4;
    c.nAT = 2;
    c.nPID = 2;
    return c;
}

// Collects the names in index order, so comparing the result checks count and order as well as the
// text. Index 0 is operand 1.
std::vector<std::string> Names(const COperandTable& t, int kind)
{
    std::vector<std::string> v;
    for (int i = 0; i < t.m_Names[kind].GetSize(); ++i) v.push_back(t.m_Names[kind].GetAt(i).GetString());
    return v;
}

// Adds a block to the model as the view does: named, placed, with pins.
template <typename T>
T* Put(CDiagramModel& m, int type, const char* name)
{
    // T must be the class that the type code creates. On a mismatch the cast gives null and the
    // next line dereferences it.
    T* b = dynamic_cast<T*>(m.CreateBlock(type));
    // The name has to be set before the pins are made, because a pin refers to its block by the
    // owner's name.
    b->m_strName = name;
    m.AddBlockWithPins(b);
    return b;
}
} // namespace

TEST(FbdOperands, TableFromModelCapacities)
{
    COperandTable t8a(Caps(8, 4, 4));
    // With analog inputs the seventh and eighth names jump to I09 and I0A. Without them, as in t8
    // below, the names run on to I08.
    EXPECT_EQ(Names(t8a, OK_I), (std::vector<std::string>{"I01", "I02", "I03", "I04", "I05", "I06", "I09", "I0A"}));
    COperandTable t8(Caps(8, 0, 4));
    EXPECT_EQ(Names(t8, OK_I), (std::vector<std::string>{"I01", "I02", "I03", "I04", "I05", "I06", "I07", "I08"}));
    COperandTable t12(Caps(12, 4, 10));
    // Numbers in names are hexadecimal: index 11 is the twelfth input, 0C, and index 9 the tenth
    // output, 0A.
    EXPECT_EQ(t12.m_Names[OK_I].GetAt(11), "I0C");
    EXPECT_EQ(t12.m_Names[OK_Q].GetAt(9), "Q0A");
    EXPECT_EQ(t12.m_nFree[OK_Q], 10);
    EXPECT_EQ(t12.m_Used[OK_Q].GetSize(), 10);
    // The V kind always matches the analog inputs.
    EXPECT_EQ(t12.Capacity(OK_V), 4);
    EXPECT_EQ(t12.m_Names[OK_V].GetAt(3), "V04");
    EXPECT_EQ(t12.m_Names[OK_PID].GetAt(1), "PID02");
    EXPECT_EQ(t12.m_Names[OK_MU].GetAt(0), "MU01");
    EXPECT_EQ(t12.m_Names[OK_T].GetSize(), 0);  // timers have flags only
    EXPECT_EQ(t12.m_Used[OK_T].GetSize(), 16);
    EXPECT_EQ(t12.m_nFree[OK_T], 16);

    OperandCapacities z = Caps(8, 0, 4);
    z.nZ = 1;
    COperandTable tz(z);
    // One Z unit yields four names, so the capacity of this kind is not the number passed in.
    EXPECT_EQ(Names(tz, OK_Z), (std::vector<std::string>{"Z01", "Z02", "Z03", "Z04"}));
    EXPECT_EQ(COperandTable(Caps(8, 0, 4)).Capacity(OK_Z), 0);

    // The 26-argument form takes the capacities in the model record's order.
    COperandTable t26(6, 2, 1, 1, 3, 4, 0, 0, 5, 2, 8, 16, 16, 2, 1, 16, 16, 4, 8, 1, 2, 2, 3, 2, 2, 4);
    EXPECT_EQ(t26.Capacity(OK_I), 6);
    EXPECT_EQ(t26.Capacity(OK_DR), 3);
    EXPECT_EQ(t26.Capacity(OK_H), 5);
    EXPECT_EQ(t26.Capacity(OK_HSI), 2);
    EXPECT_EQ(t26.m_Names[OK_HSI].GetAt(1), "HS-I02");
    EXPECT_EQ(t26.Capacity(OK_L), 8);
    EXPECT_EQ(t26.Capacity(OK_P), 2);
    EXPECT_EQ(t26.Capacity(OK_Z), 4);
    EXPECT_EQ(t26.Capacity(OK_PID), 3);
    EXPECT_EQ(t26.Capacity(OK_MU), 4);
}

TEST(FbdOperands, RecountMarksExactlyTheUsedOperands)
{
    COperandTable table(Caps(12, 0, 8));
    CDiagramModel m;
    // The model holds a plain pointer and the recount writes its result through it. The table is
    // declared first, so it is destroyed after the model.
    m.m_pOperands = &table;
    Put<CInput>(m, BT_INPUT, "I01");
    Put<CInput>(m, BT_INPUT, "I03");
    Put<COutput>(m, BT_OUTPUT, "Q02");
    m.RecountOperandUse();
    // Two of twelve inputs are taken, 12 - 2 = 10. IsUsed counts from 1, so the number is the one
    // in the name.
    EXPECT_EQ(table.m_nFree[OK_I], 10);
    EXPECT_TRUE(table.IsUsed(OK_I, 1));
    EXPECT_FALSE(table.IsUsed(OK_I, 2));
    EXPECT_TRUE(table.IsUsed(OK_I, 3));
    EXPECT_EQ(table.m_nFree[OK_Q], 7);
    EXPECT_TRUE(table.IsUsed(OK_Q, 2));
    // Input and output blocks mark operands but do not count as function blocks.
    EXPECT_EQ(m.m_nFunctionBlocks, 0);

    // A recount starts from nothing: flags from an earlier use go.
    table.Use(OK_M, 5);
    m.RecountOperandUse();
    EXPECT_FALSE(table.IsUsed(OK_M, 5));
    EXPECT_EQ(table.m_nFree[OK_M], 64);
}

TEST(FbdOperands, RecountFindsOperandsByNameNotByDigits)
{
    // Eight inputs with analog inputs: the 7th and 8th inputs are I09 and I0A.
    COperandTable table(Caps(8, 4, 4));
    CDiagramModel m;
    m.m_pOperands = &table;
    Put<CInput>(m, BT_INPUT, "I09");
    Put<CInput>(m, BT_INPUT, "I0A");
    m.RecountOperandUse();
    // The name I09 is found at place 7 of the list. Reading its digits would give 9, beyond the
    // eight inputs of this table.
    EXPECT_TRUE(table.IsUsed(OK_I, 7));
    EXPECT_TRUE(table.IsUsed(OK_I, 8));
    EXPECT_EQ(table.m_nFree[OK_I], 6);
    EXPECT_EQ(table.FirstFree(OK_I), 1);
    // Every other input is still offered once I09 and I0A are in use.
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(table.IsUsed(OK_I, n));
}

TEST(FbdOperands, RecountCountsFunctionBlocksAndUnits)
{
    COperandTable table(Caps(12, 0, 8));
    CDiagramModel m;
    m.m_pOperands = &table;
    CTimer* t = Put<CTimer>(m, BT_TIMER, "B001");
    // In mode 6 the timer takes both of its numbers, so 16 - 2 = 14 timers stay free. The fields
    // may be set after the block is added, since they are read at the recount.
    t->m_nMode = 6;
    t->m_nNumber1 = 1;
    t->m_nNumber2 = 2;
    m.RecountOperandUse();
    EXPECT_TRUE(table.IsUsed(OK_T, 1));
    EXPECT_TRUE(table.IsUsed(OK_T, 2));
    EXPECT_EQ(table.m_nFree[OK_T], 14);
    EXPECT_EQ(m.m_nProgramUnits, 12);
    EXPECT_EQ(m.m_nFunctionBlocks, 1);

    // The second model shares the table with the first. That works because a recount clears the
    // earlier marks before it sets its own.
    CDiagramModel g;
    g.m_pOperands = &table;
    Put<CAnd>(g, BT_AND, "B001");
    Put<CAnd>(g, BT_AND, "B002");
    Put<CNOT>(g, BT_NOT, "B003");
    g.RecountOperandUse();
    EXPECT_EQ(g.m_nFunctionBlocks, 3);
    EXPECT_EQ(g.m_nProgramUnits, 20);

    // Modes 7 and 6 also add to the fast counters. Units alone do not tell them apart: modes 6 and
    // 0 both take 14.
    struct CounterCase {
        int mode, units, fast;
    } counters[] = {{7, 16, 1}, {8, 5, 0}, {6, 14, 1}, {0, 14, 0}};
    for (const CounterCase& cc : counters) {
        CDiagramModel c;
        c.m_pOperands = &table;
        CCounter* k = Put<CCounter>(c, BT_COUNTER, "B001");
        k->m_nMode = cc.mode;
        k->m_nNumber = 3;
        c.RecountOperandUse();
        EXPECT_EQ(c.m_nProgramUnits, cc.units) << cc.mode;
        EXPECT_EQ(c.m_nFastCounters, cc.fast) << cc.mode;
        EXPECT_TRUE(table.IsUsed(OK_C, 3));
    }

    // MU blocks take program units but no recount of their numbers; a
    // number of 0 takes a free count but sets no flag.
    CDiagramModel u;
    u.m_pOperands = &table;
    CMU* mu = Put<CMU>(u, BT_MU, "B001");
    mu->m_nNumber = 1;
    CPID* pid = Put<CPID>(u, BT_PID, "B002");
    pid->m_nNumber = 0;
    u.RecountOperandUse();
    EXPECT_FALSE(table.IsUsed(OK_MU, 1));
    EXPECT_EQ(table.m_nFree[OK_MU], 4);
    // Of two PIDs one is counted as taken by the block with number 0, although neither flag is
    // set.
    EXPECT_EQ(table.m_nFree[OK_PID], 1);
    EXPECT_FALSE(table.IsUsed(OK_PID, 1));
    EXPECT_EQ(u.m_nProgramUnits, 12 + 17);
}

TEST(FbdOperands, OperandNumbersOutsideTheTableSetNoFlag)
{
    // Four outputs: the numbers 9 and -1 each lower the free count, 4 to 2, without touching a
    // flag. Using 1 and 2 then brings it to 0.
    COperandTable table(Caps(4, 0, 4));
    table.Use(OK_Q, 9);
    table.Use(OK_Q, -1);
    EXPECT_EQ(table.m_nFree[OK_Q], 2);
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(table.IsUsed(OK_Q, n));
    table.Use(OK_Q, 1);
    table.Use(OK_Q, 2);
    EXPECT_EQ(table.m_nFree[OK_Q], 0);
    // The flags of Q03 and Q04 are still clear here, so the answer comes from the count and not
    // from the flags.
    EXPECT_EQ(table.FirstFree(OK_Q), 0);  // a free count below 1 offers none
    table.Release(OK_Q, 2);
    // The release raises the count to 1 and clears flag 2. Output 1 is still in use, which makes 2
    // the lowest free number.
    EXPECT_EQ(table.FirstFree(OK_Q), 2);
}

TEST(FbdNames, MakeUniqueNameRules)
{
    CDiagramModel m;
    EXPECT_EQ(m.MakeUniqueName("B"), "B001");
    for (int i = 1; i <= 99; ++i) {
        CString n;
        // The precision pads to at least three digits, so 1 gives B001 and 99 gives B099.
        n.Format("B%.3d", i);
        Put<CAnd>(m, BT_AND, n);
    }
    EXPECT_EQ(m.MakeUniqueName("B"), "B100");
    EXPECT_EQ(m.MakeUniqueName("High"), "High001");
    // Names differ by case.
    CDiagramModel c;
    Put<CAnd>(c, BT_AND, "b001");
    EXPECT_EQ(c.MakeUniqueName("B"), "B001");
    // A gap is filled first.
    CDiagramModel g;
    Put<CAnd>(g, BT_AND, "B001");
    Put<CAnd>(g, BT_AND, "B003");
    EXPECT_EQ(g.MakeUniqueName("B"), "B002");

    // Split points: 1001 ... 1099, then 201 on.
    CDiagramModel s;
    for (int i = 1; i <= 99; ++i) {
        CSplitBlock* p = new CSplitBlock;
        p->m_strName.Format("1%.3d", i);
        s.AddBlockWithPins(p);
    }
    // Block names went on from B099 to B100 above, but split points may not go on from 1099 to
    // 1100.
    EXPECT_EQ(s.MakeUniqueName("1"), "201");
}

TEST(FbdNames, NamesOfB1000AfterAFullHundredRange)
{
    CDiagramModel m;
    for (int i = 1; i <= 999; ++i) {
        CString n;
        n.Format("B%.3d", i);
        CItemBase* b = CDiagramModel::CreateItemByType(BT_AND);
        b->m_strName = n;
        // The blocks go straight into the block list without pins, which is enough for the name
        // search.
        m.m_BlockList.Add(b);
    }
    // Three digits are a minimum and not a limit, so the name grows to four after B999.
    EXPECT_EQ(m.MakeUniqueName("B"), "B1000");
}

TEST(FbdNames, RenameReachesPinsWiresAndSplitLabels)
{
    CDiagramModel m;
    Put<CMarker>(m, BT_MARKER, "M01");
    Put<CAnd>(m, BT_AND, "B001");
    CSplitBlock* s = new CSplitBlock;
    s->m_strName = "1001";
    s->m_strLabel = "M01/2";
    m.AddBlockWithPins(s);
    CSplitBlock* s2 = new CSplitBlock;
    s2->m_strName = "1002";
    s2->m_strLabel = "M011";  // another block's name that starts alike
    m.AddBlockWithPins(s2);
    CWire w;
    w.m_strSource = "M01";
    w.m_strTarget = "B001";
    m.m_WireList.Add(w);
    // The wire was added to the list directly, so a pin's source is written by hand as well. A
    // rename has to reach both places.
    m.m_PinList.GetAt(3).m_strSource = "M01";
    m.RenameBlock("M01", "M02");
    EXPECT_EQ(m.m_PinList.GetAt(0).m_strOwner, "M02");
    EXPECT_EQ(m.m_PinList.GetAt(3).m_strSource, "M02");
    EXPECT_EQ(m.m_WireList.GetAt(0).m_strSource, "M02");
    // Just the part before the slash is replaced; the output number stays.
    EXPECT_EQ(s->m_strLabel, "M02/2");
    EXPECT_EQ(s2->m_strLabel, "M011");
}

TEST(FbdOperandCode, HexDigitsAndOperandCodes)
{
    EXPECT_EQ(HexDigitValue('0'), 0);
    EXPECT_EQ(HexDigitValue('f'), 15);
    EXPECT_EQ(HexDigitValue('F'), 15);
    EXPECT_EQ(HexDigitValue('G'), -1);
    EXPECT_EQ(HexDigitValue(' '), -1);
    // 0xB0 is the character '0' with its top bit set, and negative where char is signed. It must
    // not pass for a digit.
    EXPECT_EQ(HexDigitValue(char(0xB0)), -1);

    // The number after V or Q is hexadecimal, 0C being 12, while the three digits after B are
    // decimal, 012 being 12. Missing or unreadable digits give 0. An unknown letter gives kind 0
    // but its number is still read, as in 1X07.
    struct Case {
        const char* code;
        int kind;
        int number;
    } cases[] = {{"1A05", 3, 5},    {"1AT03", 4, 3}, {"1AQ02", 5, 2}, {"1V0C", 2, 12}, {"1B012", 6, 12},
                 {"1X07", 0, 7},    {"1B1  ", 6, 1}, {"1AZZ", 3, 0},  {"1", 0, 0},     {"1A", 3, 0},
                 {"1AT", 4, 0},     {"1B", 6, 0}};
    for (const Case& c : cases) {
        // No case expects -99, so a call that leaves n unwritten fails.
        int n = -99;
        EXPECT_EQ(ParseOperandCode(c.code, &n), c.kind) << c.code;
        EXPECT_EQ(n, c.number) << c.code;
    }
    int keep = 42;
    // A code that does not begin with 1 also gives kind 0, but leaves the caller's number alone,
    // unlike 1X07 above.
    EXPECT_EQ(ParseOperandCode("012345", &keep), 0);
    EXPECT_EQ(keep, 42);
    EXPECT_EQ(ParseOperandCode("", &keep), 0);
    EXPECT_EQ(keep, 42);

    EXPECT_EQ(NibbleToHexChar(9), '9');
    EXPECT_EQ(NibbleToHexChar(10), 'A');
    EXPECT_EQ(NibbleToHexChar(15), 'F');
    EXPECT_EQ(FormatHex2(10), "0A");
    // Reading stops at the first character that is no hex digit: 1 x 16 + 15 = 31.
    EXPECT_EQ(ParseHexText("1Fz"), 31);
    EXPECT_EQ(GetItemPrefix(BT_HSINPUT), "HS-I");
    EXPECT_EQ(GetItemPrefix(BT_AND), "B");
    EXPECT_EQ(GetItemPrefix(BT_LOW), "Low");
}
