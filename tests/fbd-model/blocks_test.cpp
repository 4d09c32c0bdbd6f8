// Every block type: what the factories create, the pins a placed block gets,
// and what Clone copies.
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// One expected pin. dx and dy are offsets from the block's own position, not diagram coordinates.
// In the table, pins with dir 1 sit at dx 60 and count from "0", while those with dir 0 sit at dx
// 0 and count from "1". A two-output timer therefore has two pins numbered "1", and only dir
// together with number identifies a pin.
struct PinExpect {
    int dir;
    const char* number;
    int dx, dy;
};

// A type code, the mode the block is put in before its pins are laid out
// (-1: the factory's), its pin count then, and the pins' places.
struct LayoutCase {
    int type;
    int mode;
    // Written into m_nPinCount before the layout runs, so it must equal the size of expect or the
    // case fails on the list count.
    int pins;
    // Order matters: entry i is compared with entry i of the model's pin list, which has the dir 1
    // pins ahead of the dir 0 pins.
    std::vector<PinExpect> expect;
};

// Changes the mode alone and leaves m_nPinCount as it was, so the caller has to set a matching
// count itself. A block of a class not named in the chain is left untouched without any failure,
// so a table row giving such a type a mode would still run in its initial state.
void SetMode(CItemBase* b, int mode)
{
    // Zero is a real mode, used by timer, counter and compare rows, so only negative values mean
    // "leave it alone".
    if (mode < 0) return;
    // C++ casts are needed here because GetRuntimeClass cannot tell all these classes apart: a
    // CCounter, for one, answers "CItemBase".
    if (auto* t = dynamic_cast<CTimer*>(b)) t->m_nMode = mode;
    else if (auto* c = dynamic_cast<CCounter*>(b)) c->m_nMode = mode;
    else if (auto* g = dynamic_cast<CAnalogCompare*>(b)) g->m_nMode = mode;
    else if (auto* r = dynamic_cast<CAR*>(b)) r->m_nMode = mode;
    else if (auto* w = dynamic_cast<CPWM*>(b)) w->m_nMode = mode;
}

// The table is built on the first call and lives until the program ends, so callers may keep
// references to its rows.
const std::vector<LayoutCase>& LayoutCases()
{
    // On a side with up to four pins the offsets are 60 / (n + 1) apart: one pin at 30, two at 20
    // and 40, three at 15, 30 and 45, four from 12 to 48. The five counter inputs of mode 7 break
    // this with 3, 15, 27, 40 and 52. The tall blocks spread their inputs over 120 instead: seven
    // are 15 apart, nine 12 apart, and ten 11 apart, which is 120 / 11 rounded.
    static const std::vector<LayoutCase> cases = {
        {BT_INPUT, -1, 1, {{1, "0", 60, 30}}},
        {BT_AINPUT, -1, 1, {{1, "0", 60, 30}}},
        {BT_HSINPUT, -1, 1, {{1, "0", 60, 30}}},
        {BT_OUTPUT, -1, 2, {{1, "0", 60, 30}, {0, "1", 0, 30}}},
        {BT_X, -1, 1, {{1, "0", 60, 30}}},
        {BT_Y, -1, 2, {{1, "0", 60, 30}, {0, "1", 0, 30}}},
        {BT_MARKER, -1, 2, {{1, "0", 60, 30}, {0, "1", 0, 30}}},
        {BT_N, -1, 2, {{1, "0", 60, 30}, {0, "1", 0, 30}}},
        {BT_HMI, -1, 1, {{0, "1", 0, 30}}},
        {BT_PWM, -1, 4, {{0, "1", 0, 12}, {0, "2", 0, 24}, {0, "3", 0, 36}, {0, "4", 0, 48}}},
        {BT_SHIFT, -1, 2, {{0, "1", 0, 20}, {0, "2", 0, 40}}},
        {BT_LINK, -1, 1, {{0, "1", 0, 30}}},
        {BT_HIGH, -1, 1, {{1, "0", 60, 30}}},
        {BT_LOW, -1, 1, {{1, "0", 60, 30}}},
        {BT_PULSE, -1, 2, {{1, "0", 60, 30}, {0, "1", 0, 30}}},
        {BT_RS, -1, 3, {{1, "0", 60, 30}, {0, "1", 0, 20}, {0, "2", 0, 40}}},
        {BT_DIF, -1, 2, {{1, "0", 60, 30}, {0, "1", 0, 30}}},
        {BT_DDIF, -1, 2, {{1, "0", 60, 30}, {0, "1", 0, 30}}},
        {BT_TIMER, 0, 4, {{1, "0", 60, 20}, {1, "1", 60, 40}, {0, "1", 0, 20}, {0, "2", 0, 40}}},
        {BT_TIMER, 1, 5, {{1, "0", 60, 20}, {1, "1", 60, 40}, {0, "1", 0, 15}, {0, "2", 0, 30}, {0, "3", 0, 45}}},
        {BT_TIMER, 6, 6,
         {{1, "0", 60, 15}, {1, "1", 60, 30}, {1, "2", 60, 45}, {0, "1", 0, 15}, {0, "2", 0, 30}, {0, "3", 0, 45}}},
        {BT_COUNTER, -1, 4, {{1, "0", 60, 20}, {1, "1", 60, 40}, {0, "1", 0, 20}, {0, "2", 0, 40}}},
        {BT_COUNTER, 0, 6,
         {{1, "0", 60, 20}, {1, "1", 60, 40}, {0, "1", 0, 12}, {0, "2", 0, 24}, {0, "3", 0, 36}, {0, "4", 0, 48}}},
        {BT_COUNTER, 7, 7,
         {{1, "0", 60, 20}, {1, "1", 60, 40}, {0, "1", 0, 3}, {0, "2", 0, 15}, {0, "3", 0, 27}, {0, "4", 0, 40},
          {0, "5", 0, 52}}},
        {BT_RTC, -1, 2, {{1, "0", 60, 30}, {0, "1", 0, 30}}},
        {BT_COMPARE, 0, 5, {{1, "0", 60, 30}, {0, "1", 0, 12}, {0, "2", 0, 24}, {0, "3", 0, 36}, {0, "4", 0, 48}}},
        {BT_COMPARE, 3, 4, {{1, "0", 60, 30}, {0, "1", 0, 15}, {0, "2", 0, 30}, {0, "3", 0, 45}}},
        {BT_AND, -1, 4, {{1, "0", 60, 30}, {0, "1", 0, 15}, {0, "2", 0, 30}, {0, "3", 0, 45}}},
        {BT_ANDEDGE, -1, 4, {{1, "0", 60, 30}, {0, "1", 0, 15}, {0, "2", 0, 30}, {0, "3", 0, 45}}},
        {BT_NAND, -1, 4, {{1, "0", 60, 30}, {0, "1", 0, 15}, {0, "2", 0, 30}, {0, "3", 0, 45}}},
        {BT_NANDEDGE, -1, 4, {{1, "0", 60, 30}, {0, "1", 0, 15}, {0, "2", 0, 30}, {0, "3", 0, 45}}},
        {BT_OR, -1, 4, {{1, "0", 60, 30}, {0, "1", 0, 15}, {0, "2", 0, 30}, {0, "3", 0, 45}}},
        {BT_NOR, -1, 4, {{1, "0", 60, 30}, {0, "1", 0, 15}, {0, "2", 0, 30}, {0, "3", 0, 45}}},
        {BT_XOR, -1, 3, {{1, "0", 60, 30}, {0, "1", 0, 20}, {0, "2", 0, 40}}},
        {BT_NOT, -1, 2, {{1, "0", 60, 30}, {0, "1", 0, 30}}},
        {BT_Z, -1, 1, {{1, "0", 60, 30}}},
        {BT_V, -1, 1, {{1, "0", 60, 30}}},
        {BT_AT, -1, 1, {{1, "0", 60, 30}}},
        {BT_AQ, -1, 2, {{1, "0", 60, 30}, {0, "1", 0, 30}}},
        {BT_DR, -1, 4, {{1, "0", 60, 20}, {1, "1", 60, 40}, {0, "1", 0, 20}, {0, "2", 0, 40}}},
        {BT_AS, -1, 6,
         {{1, "0", 60, 20}, {1, "1", 60, 40}, {0, "1", 0, 12}, {0, "2", 0, 24}, {0, "3", 0, 36}, {0, "4", 0, 48}}},
        {BT_MD, -1, 6,
         {{1, "0", 60, 20}, {1, "1", 60, 40}, {0, "1", 0, 12}, {0, "2", 0, 24}, {0, "3", 0, 36}, {0, "4", 0, 48}}},
        {BT_PID, -1, 9,
         {{1, "0", 60, 45}, {1, "1", 60, 75}, {0, "1", 0, 15}, {0, "2", 0, 30}, {0, "3", 0, 45}, {0, "4", 0, 60},
          {0, "5", 0, 75}, {0, "6", 0, 90}, {0, "7", 0, 105}}},
        {BT_MX, -1, 9,
         {{1, "0", 60, 45}, {1, "1", 60, 75}, {0, "1", 0, 15}, {0, "2", 0, 30}, {0, "3", 0, 45}, {0, "4", 0, 60},
          {0, "5", 0, 75}, {0, "6", 0, 90}, {0, "7", 0, 105}}},
        {BT_AR, 1, 12,
         {{1, "0", 60, 45}, {1, "1", 60, 75}, {0, "1", 0, 11}, {0, "2", 0, 22}, {0, "3", 0, 33}, {0, "4", 0, 44},
          {0, "5", 0, 55}, {0, "6", 0, 66}, {0, "7", 0, 77}, {0, "8", 0, 88}, {0, "9", 0, 99}, {0, "10", 0, 110}}},
        {BT_AR, 2, 11,
         {{1, "0", 60, 45}, {1, "1", 60, 75}, {0, "1", 0, 12}, {0, "2", 0, 24}, {0, "3", 0, 36}, {0, "4", 0, 48},
          {0, "5", 0, 60}, {0, "6", 0, 72}, {0, "7", 0, 84}, {0, "8", 0, 96}, {0, "9", 0, 108}}},
        {BT_MU, -1, 2, {{1, "0", 60, 30}, {0, "1", 0, 30}}},
        {BT_BL, -1, 5, {{1, "0", 60, 30}, {0, "1", 0, 12}, {0, "2", 0, 24}, {0, "3", 0, 36}, {0, "4", 0, 48}}},
    };
    return cases;
}

} // namespace

TEST(FbdBlocks, FactoryGivesTypePinCountAndOwnTypeCodeForEveryCode)
{
    // Each code listed here needs an entry in the map below, since pins.at throws on a missing key
    // and fails the test. An extra map entry would go unnoticed.
    const int codes[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                         24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 37, 38, 39, 50, 51, 52, 53, 54, 57, 58};
    // Counts as the factory leaves them, before any mode change. Code 23 has 4 here, although
    // counter rows of the layout table go up to 7 once a mode and count are set.
    const std::map<int, int> pins = {{2, 1},  {3, 1},  {4, 1},  {5, 2},  {6, 1},  {7, 2},  {8, 2},  {9, 2},  {10, 1},
                                     {11, 4}, {12, 2}, {13, 1}, {14, 1}, {15, 1}, {16, 2}, {17, 3}, {18, 2}, {19, 2},
                                     {20, 2}, {21, 4}, {22, 2}, {23, 4}, {24, 4}, {25, 4}, {26, 4}, {27, 4}, {28, 4},
                                     {29, 4}, {30, 3}, {31, 2}, {32, 1}, {33, 1}, {37, 1}, {38, 2}, {39, 4}, {50, 6},
                                     {51, 6}, {52, 9}, {53, 9}, {54, 12}, {57, 2}, {58, 5}};
    CDiagramModel model;
    for (int code : codes) {
        SCOPED_TRACE(code);
        // The block is never added to the model in this test, so the unique_ptr deletes it at the
        // end of each pass.
        std::unique_ptr<CItemBase> b(model.CreateBlock(code));
        // A null result ends the whole test, not just this pass, so the codes after it go
        // unchecked.
        ASSERT_TRUE(b);
        EXPECT_EQ(b->m_nType, code);
        EXPECT_EQ(b->m_nPinCount, pins.at(code));
        EXPECT_EQ(b->m_nX, 0);
        EXPECT_EQ(b->m_nY, 20);
        EXPECT_FLOAT_EQ(b->m_fScale, 1.0f);
        EXPECT_EQ(b->m_nOutput, 0);
        EXPECT_TRUE(b->m_strName.IsEmpty());
        // A copy is again a block of the same code, even for the classes
        // that share CItemBase's run-time class.
        std::unique_ptr<CItemBase> copy(b->Clone());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->m_nType, code);
        // typeid on the dereferenced pointers compares the real C++ classes. This catches a
        // derived class that falls back on an inherited Clone and yields a copy of the wrong class
        // with the right type code.
        EXPECT_EQ(typeid(*copy), typeid(*b));
    }
    EXPECT_EQ(model.CreateBlock(36), nullptr);
    EXPECT_EQ(model.CreateBlock(34), nullptr);
    EXPECT_EQ(CDiagramModel::CreateItemByType(57), nullptr);  // the keypad form knows no MU
    // Code 50 is known to both factories, and this one gives the same six pins as the map above.
    std::unique_ptr<CItemBase> as(CDiagramModel::CreateItemByType(50));
    EXPECT_EQ(as->m_nPinCount, 6);
}

TEST(FbdBlocks, RunTimeClassesAnswerAsTheirKindDecides)
{
    // Built directly rather than by a factory, because the answers depend on the class alone.
    std::unique_ptr<CItemBase> n(new CN), t(new CTimer), c(new CCounter), bl(new CBL), s(new CSplitBlock);
    EXPECT_STREQ(t->GetRuntimeClass()->m_lpszClassName, "CTimer");
    EXPECT_STREQ(s->GetRuntimeClass()->m_lpszClassName, "CSplitBlock");
    // CN, CCounter and CBL report the base's name, so code that must recognise them has to look at
    // m_nType or use a dynamic_cast.
    EXPECT_STREQ(n->GetRuntimeClass()->m_lpszClassName, "CItemBase");
    EXPECT_STREQ(c->GetRuntimeClass()->m_lpszClassName, "CItemBase");
    EXPECT_STREQ(bl->GetRuntimeClass()->m_lpszClassName, "CItemBase");
    EXPECT_TRUE(t->IsKindOf(RUNTIME_CLASS(CItemBase)));
}

// The objects are constructed directly, so these values come from the constructors with no factory
// step in between.
TEST(FbdBlocks, InitialValuesOfTheBlockClasses)
{
    CHMI hmi;
    // Glyph and text are parallel arrays of 64 cells, and a fresh block has every cell filled
    // instead of zeroed.
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(hmi.m_anGlyph[i], 279);
        EXPECT_EQ(hmi.m_achText[i], ' ');
    }
    EXPECT_EQ(hmi.m_nNoDisplay, 0);
    CLink link;
    EXPECT_EQ(link.m_nType, 13);
    EXPECT_EQ(link.m_nFirst, 1);
    EXPECT_EQ(link.m_nMemStart, 1);
    EXPECT_EQ(link.m_nBits, 8);
    CHSInput hs;
    EXPECT_EQ(hs.m_nValue, 1);
    CCounter counter;
    EXPECT_EQ(counter.m_bRestart, 1);
    CRTC rtc;
    // Years are held as two-character strings, whereas days and months are plain numbers.
    EXPECT_EQ(rtc.m_strOnYear, "03");
    EXPECT_EQ(rtc.m_strOffYear, "03");
    EXPECT_EQ(rtc.m_nOnDay, 1);
    EXPECT_EQ(rtc.m_nOffMonth, 1);
    CAnalogCompare cmp;
    EXPECT_EQ(cmp.m_nAuxParam, 1);
    // Four pins fit the mode 3 row of the layout table; the mode 0 row needs five, so changing the
    // mode means changing the count too.
    EXPECT_EQ(cmp.m_nPinCount, 4);
    CPID pid;
    EXPECT_EQ(pid.m_nTs, 1);
    EXPECT_EQ(pid.m_nKp, 1);
    EXPECT_EQ(pid.m_nTi, 1);
    EXPECT_EQ(pid.m_nTd, 1);
    CPWM pwm;
    EXPECT_EQ(pwm.m_nMode, 1);
    EXPECT_EQ(pwm.m_nOption, 1);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(pwm.m_nPeriod[i], 1);
        EXPECT_EQ(pwm.m_nWidth[i], 0);
    }
    CShift shift;
    EXPECT_EQ(shift.m_nCount, 8);
    EXPECT_EQ(shift.m_nStart, 1);
    CAR ar;
    // Mode 1 agrees with the twelve pins the factory gives this block; the mode 2 row has eleven.
    EXPECT_EQ(ar.m_nMode, 1);
    EXPECT_EQ(ar.m_nRate, 1);
    CMD md;
    EXPECT_EQ(md.m_nValue1, 1);
    EXPECT_EQ(md.m_nValue3, 1);
    CMU mu;
    EXPECT_EQ(mu.m_nSlaveId, 1);
    EXPECT_EQ(mu.m_nMode, 1);
    EXPECT_EQ(mu.m_nAddress, 1);
    EXPECT_EQ(mu.m_nDataReg, 1);
    CAT at;
    EXPECT_EQ(at.m_nType, 37);
    CAQ aq;
    EXPECT_EQ(aq.m_nPinCount, 2);
    CX x;
    EXPECT_EQ(x.m_nWork, 16);
}

// Mode, pin count, position and name are all set before AddBlockWithPins, because the pins it
// creates are checked against each of them.
TEST(FbdBlocks, PinLayoutByTypeAndMode)
{
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " mode " << c.mode);
        // A fresh model for each row keeps the pin list free of earlier pins and lets the ids
        // start at 1 again.
        CDiagramModel model;
        CItemBase* b = model.CreateBlock(c.type);
        ASSERT_TRUE(b);
        SetMode(b, c.mode);
        b->m_nPinCount = c.pins;
        b->m_nX = 100;
        b->m_nY = 200;
        b->m_strName = "B001";
        model.AddBlockWithPins(b);
        // Stops before the loop if the sizes differ, so GetAt is never asked for a pin beyond the
        // list.
        ASSERT_EQ(model.m_PinList.GetCount(), int(c.expect.size()));
        for (std::size_t i = 0; i < c.expect.size(); ++i) {
            const CPin& p = model.m_PinList.GetAt(int(i));
            const PinExpect& e = c.expect[i];
            EXPECT_EQ(p.m_nId, int(i) + 1);
            EXPECT_EQ(p.m_nDir, e.dir) << "pin " << i;
            EXPECT_EQ(p.m_strPinNumber, e.number) << "pin " << i;
            // With the block at 100, 200, the third pin of a mode 6 timer, offset 60, 45, is
            // expected at 160, 245.
            EXPECT_EQ(p.m_nX, 100 + e.dx) << "pin " << i;
            EXPECT_EQ(p.m_nY, 200 + e.dy) << "pin " << i;
            EXPECT_EQ(p.m_strOwner, "B001");
        }
        // Laying the pins out again after a move keeps numbers and follows the block.
        b->m_nX = 300;
        model.LayoutBlockPins(b);
        // Index 0 must still be the same pin after the second layout: an output at offset 60 goes
        // from 160 to 360.
        EXPECT_EQ(model.m_PinList.GetAt(0).m_nX, 300 + c.expect[0].dx);
    }
}

TEST(FbdBlocks, SplitPointHalvesHaveOnePinEachSide)
{
    CDiagramModel model;
    CSplitBlock* first = new CSplitBlock;
    first->m_strName = "1001";
    first->m_nX = 40;
    first->m_nY = 50;
    CSplitBlock* second = new CSplitBlock;
    // The first half keeps the initial m_nHalf. This value is what turns the second half's single
    // pin to the other direction and the other side.
    second->m_nHalf = 1;
    second->m_strName = "1002";
    second->m_nX = 400;
    second->m_nY = 50;
    model.AddBlockWithPins(first);
    model.AddBlockWithPins(second);
    ASSERT_EQ(model.m_PinList.GetCount(), 2);
    EXPECT_EQ(model.m_PinList.GetAt(0).m_nDir, 0);
    EXPECT_EQ(model.m_PinList.GetAt(0).m_nX, 40);
    // The pin lies 12 below the block's top: 50 + 12. The second half's pin is 48 to the right,
    // 400 + 48 = 448, not the 60 used by ordinary blocks.
    EXPECT_EQ(model.m_PinList.GetAt(0).m_nY, 62);
    EXPECT_EQ(model.m_PinList.GetAt(1).m_nDir, 1);
    EXPECT_EQ(model.m_PinList.GetAt(1).m_nX, 448);
    // The mouse never picks a split point's pin.
    EXPECT_EQ(model.m_PinList.FindPinAt(40, 62), -1);
}
