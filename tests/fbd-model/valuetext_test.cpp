// The value lines the block drawings show, and the pictures they choose.
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

#include <gtest/gtest.h>

TEST(FbdValueText, TimerLinesByModeAndBase)
{
    CTimer t;
    // Shown modes are one higher than stored ones: 0 appears as 1, and 6 as 7.
    t.m_nMode = 0;
    // Timer numbers are printed as two hex digits, so 10 becomes 0A and 11 further down 0B.
    t.m_nNumber1 = 10;
    t.m_nTimeBase1 = 0;
    t.m_fCurrent1 = 1.5f;
    t.m_fPreset1 = 5.0f;
    EXPECT_EQ(t.MakeValueText(), "mode: 1\nTimer: 0A\nCur Value1: 1.50\nPre Value1: 5.00\n");
    // The time base sets the decimals: base 0 gives two, base 1 one, and base 2 none. The current
    // value 1.5 is therefore shown rounded, as 2.
    t.m_nTimeBase1 = 2;
    t.m_fPreset1 = 12;
    EXPECT_EQ(t.MakeValueText(), "mode: 1\nTimer: 0A\nCur Value1: 2\nPre Value1: 12\n");
    // Mode 7 is shown as mode 0 with no values.
    t.m_nMode = 7;
    EXPECT_EQ(t.MakeValueText(), "mode: 0\nTimer: 0A\n");
    t.m_nMode = 6;
    t.m_nNumber2 = 11;
    t.m_nTimeBase2 = 1;
    t.m_fPreset2 = 0.5f;
    EXPECT_EQ(t.MakeValueText(),
              "mode: 7\nTimer: 0A\nCur Value1: 2\nPre Value1: 12\nTimer: 0B\nCur Value2:  0.0\nPre Value2:  0.5\n");
}

TEST(FbdValueText, CounterComparatorAndFunctionBlocks)
{
    CCounter c;
    c.m_nMode = 8;
    c.m_nNumber = 2;
    EXPECT_EQ(c.MakeValueText(), "mode: 0\nCounter: 02\n");
    c.m_nMode = 7;
    // With a fixed time of 0 the stored running time of 3 is shown as 0.00, even with the
    // simulation display on.
    c.m_fFixedTime = 0;
    c.m_fCurrentFixedTime = 3;
    c.m_bSimDisplay = 1;
    EXPECT_EQ(c.MakeValueText(),
              "mode: 8\nCounter: 02\nFixed Time: 0.00\nUpper: 0\nLower: 0\nCur Fixed Time: 0.00\nCur Value: 0\n");

    CAnalogCompare g;
    // For the comparator 5 is the mode shown as 0 without values.
    g.m_nMode = 5;
    g.m_nNumber = 3;
    EXPECT_EQ(g.MakeValueText(), "mode: 0\nAnalog: 03\n");
    g.m_nMode = 3;
    g.m_fRefValue = 1.25f;
    EXPECT_EQ(g.MakeValueText(), "mode: 4\nAnalog: 03\nCur Value1: 0.00\nRef Value: 1.25\n");
    // Mode 5 is left out of the shown count, so stored modes below it gain one, 3 being shown as
    // 4, while 6 stays 6.
    g.m_nMode = 6;
    EXPECT_EQ(g.MakeValueText().Left(8), "mode: 6\n");

    CMU mu;
    mu.m_nNumber = 1;
    mu.m_nSlaveId = 0x1F;
    // The address is printed as four hex digits, so 0x12 appears as 0012.
    mu.m_nCurAddress = 0x12;
    EXPECT_EQ(mu.MakeValueText().Left(18), "MODBUS:01\nmode: 1\n");
    EXPECT_NE(mu.MakeValueText().Find("ID:1F\n"), -1);
    EXPECT_NE(mu.MakeValueText().Find("0012\n"), -1);

    CMX mx;
    mx.m_nValue1 = 7;
    mx.m_nValue4 = 9;
    // The presets V1 to V4 are captioned by their own numbers.
    EXPECT_NE(mx.MakeValueText().Find("Pre Value1: 7\n"), -1);
    EXPECT_NE(mx.MakeValueText().Find("Pre Value4: 9\n"), -1);
    EXPECT_EQ(mx.MakeValueText().Find("Pre Value0"), -1);

    CRTC r;
    r.m_nMode = 0;
    // Weekdays count from 1 for Monday, so 1 and 5 give MO and FR.
    r.m_nOnWeekday = 1;
    r.m_nOffWeekday = 5;
    r.m_nOnHour = 7;
    r.m_nOnMinute = 5;
    r.m_nOffHour = 18;
    EXPECT_EQ(r.MakeValueText(), "mode: 1\nRTC: 00\nMO -> FR\nOn : 07:05\nOff: 18:00\n");
    r.m_nMode = 2;
    // The dates come from fields this test leaves at their defaults, so both lines agree although
    // the weekdays and hours differ.
    EXPECT_EQ(r.MakeValueText(), "mode: 3\nRTC: 00\nOn : 03.1.1\nOff: 03.1.1\n");
    r.m_nOnWeekday = 99;  // a damaged weekday shows no name, never reads past the table
    r.m_nMode = 3;
    EXPECT_EQ(r.MakeValueText(), "mode: 4\nRTC: 00\nOn : \n07:05:00\n");
}

TEST(FbdValueText, PicturesFollowOutputAndDisplayState)
{
    CTimer t;
    EXPECT_EQ(t.PictureId(false), 200u);
    t.m_nOutput = 1;
    EXPECT_EQ(t.PictureId(false), 200u);  // no display flag: the normal picture on screen
    EXPECT_EQ(t.PictureId(true), 625u);    // print needs no display flag
    t.m_bSimDisplay = 1;
    EXPECT_EQ(t.PictureId(false), 550u);
    t.m_nMode = 6;
    // Mode 6 has pictures of its own, so the same output and display state gives another id than
    // 550.
    EXPECT_EQ(t.PictureId(false), 951u);

    CSplitBlock s;
    EXPECT_EQ(s.PictureId(), 574u);
    s.m_nHalf = 1;
    s.m_nOutput = 1;
    // Unlike the timer, a split point shows its output without a display flag; the flag then
    // selects a different picture.
    EXPECT_EQ(s.PictureId(), 624u);
    s.m_bSimDisplay = 1;
    EXPECT_EQ(s.PictureId(), 549u);

    BlockPictures p;
    ASSERT_TRUE(GetBlockPictures(BT_OUTPUT, p));
    EXPECT_EQ(p.normal, 207u);
    EXPECT_EQ(p.sim, 210u);
    EXPECT_EQ(p.monitor, 618u);
    // A timer's picture depends on its mode, so there is no fixed set to return.
    EXPECT_FALSE(GetBlockPictures(BT_TIMER, p));
}

TEST(FbdValueText, PainterHandsTheViewTablesToTheBlocks)
{
    CDiagramModel m;
    CItemBase* ai = m.CreateBlock(BT_AINPUT);
    // The digits in the name choose the channel, so Ai02 reads entry 2 of the analog input table.
    ai->m_strName = "Ai02";
    m.AddBlockWithPins(ai);
    CItemBase* v = m.CreateBlock(BT_V);
    v->m_strName = "V02";
    m.AddBlockWithPins(v);
    CItemBase* at = m.CreateBlock(BT_AT);
    at->m_strName = "AT01";
    m.AddBlockWithPins(at);
    CItemBase* evil = m.CreateBlock(BT_AINPUT);
    evil->m_strName = "Ai99";  // no such channel: no read past the table
    m.AddBlockWithPins(evil);
    m.m_afAnalogInput[2] = 4.5f;
    m.m_afAi[2] = 2.0f;
    // Gain and offset count channels from 0, while the value tables count from 1. V02 thus uses
    // index 1 here and entry 2 above: 2.0 x 3 - 1 = 5.00.
    m.Analog().SetGain(1, 3);
    m.Analog().SetOffset(1, -1);
    // Temperatures are whole tenths of a degree, so 235 is shown as 23.5.
    m.m_anTemperature[1] = 235;
    // The blocks receive their values in this call, so the tables have to be filled before it.
    m.PrepareDrawing();
    EXPECT_FLOAT_EQ(dynamic_cast<CAinput*>(ai)->m_fShownValue, 4.5f);
    EXPECT_EQ(CAinput::MakeValueText(4.5f), "value:4.50");
    EXPECT_EQ(dynamic_cast<CV*>(v)->MakeValueText(), "value:5.00");
    EXPECT_EQ(dynamic_cast<CAT*>(at)->MakeValueText(), "value:23.5");
    EXPECT_FLOAT_EQ(dynamic_cast<CAinput*>(evil)->m_fShownValue, 0.0f);
}
