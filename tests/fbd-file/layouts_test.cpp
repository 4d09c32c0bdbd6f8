// Every layout the readers accept, built from the byte layout by the test's
// own builder, loads into the expected blocks, pins, wires, labels and
// settings.
#include "tests/fbd-file/filetest.h"
#include "tests/fbd-file/vfbbuilder.h"

#include "fbd/model/blocks.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/operandtable.h"

using namespace filetest;

namespace {

// One row of the layout table. The header is the text the file opens with, while version is the
// same number given as a double: FormOf passes both to the builder, and the test picks its
// expected values by version. The two must agree, or the test would expect one layout and load
// another. Family 1 expects the second catalogue and its lower block limit.
struct LayoutCase {
    const char* name;
    const char* header;
    double version;
    bool oldVariant;
    int family;
};

// The versions sit on both sides of the points where the expectations change: 1.5 for the title
// group, 2.5 for the legacy records, 3.1 for the longer compare and PWM records, 3.3 for the
// fourth display row, 3.4 for the tail and 3.6 for the AR mode. A new layout needs its row here
// and its branch in the test. GoogleTest uses the names as test suffixes, so they must be unique
// and hold no spaces or dashes.
const LayoutCase kLayouts[] = {
    {"Early", "KAV Ver:0.1", 0.1, true, 0},  {"Legacy25", "KAV Ver:2.5", 2.5, false, 0},
    {"V30", "KAV Ver:3.0", 3.0, false, 0},   {"V31", "KAV Ver:3.1", 3.1, false, 0},
    {"V32", "KAV Ver:3.2", 3.2, false, 0},   {"V33", "KAV Ver:3.3", 3.3, false, 0},
    {"V34", "KAV Ver:3.4", 3.4, false, 0},   {"V35", "KAV Ver:3.5", 3.5, false, 0},
    {"Current", "KAV Ver:3.6", 3.6, false, 0}, {"SecondFamily", "KAV Ver:3.6", 3.6, false, 1},
};

// Copies the case into a builder form and leaves the rest of the form at its defaults, so the
// cases describe one sample diagram and differ in its encoding and family.
vfb::Form FormOf(const LayoutCase& c)
{
    vfb::Form f;
    f.header = c.header;
    f.version = c.version;
    f.oldVariant = c.oldVariant;
    f.family = c.family;
    return f;
}

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

// Runs once for each row of kLayouts. The sections follow the document from its header to its
// tail; ASSERT guards what later lines index or dereference, and EXPECT lets the rest go on, so
// one run shows all the fields a reader change has moved.
TEST_P(Layouts, LoadsTheSampleDiagram)
{
    const LayoutCase& c = GetParam();
    const vfb::Form f = FormOf(c);
    Doc d;
    CProgramFileResult r = LoadBytes(vfb::Build(f), d);
    ASSERT_TRUE(r.Ok()) << r.Reason.GetString();

    // Document values.
    EXPECT_EQ(d.info.Header, c.header);
    EXPECT_EQ(d.info.ModelIndex, 2);
    EXPECT_EQ(d.info.StationId, 7);
    EXPECT_EQ(d.info.Family, c.family);
    EXPECT_EQ(d.info.Catalogue.Family, c.family);
    EXPECT_EQ(d.info.Catalogue.Records[0].Mode, c.family ? "RQ7S-00" : "RQ7-00");
    // The block limit is a global that loading sets from the family, so it keeps the value of the
    // last load, and a test that depends on it must load first.
    EXPECT_EQ(g_nBlockLimit, c.family ? 99 : 260);
    ASSERT_NE(d.info.Operands, nullptr);
    // The model points at the table that info owns, so operand marks made through either are the
    // same marks.
    EXPECT_EQ(d.model.m_pOperands, d.info.Operands.get());

    // Header values and channels.
    const CDiagramFileSettings& s = d.settings;
    EXPECT_EQ(s.ModulePassword, 0x1234);
    EXPECT_EQ(d.model.PageLayout().m_nPagesDown, 2);
    EXPECT_EQ(s.SystemSettings[0], 2);
    EXPECT_EQ(s.SystemSettings[2], 1);
    EXPECT_EQ(s.SystemSettings[3], 3);
    EXPECT_EQ(s.SystemSettings[4], 4);
    EXPECT_EQ(s.SystemSettings[5], 5);
    // Gain and offset are derived from the channel number, so swapped channels show up: channel 2
    // expects gain 13 and magnitude 22. Odd channels have a positive offset, even ones do not.
    for (int ch = 0; ch < 4; ++ch) {
        EXPECT_EQ(d.model.Analog().Gain(ch), 11 + ch);
        EXPECT_EQ(d.model.Analog().OffsetMagnitude(ch), 20 + ch);
        EXPECT_EQ(d.model.Analog().OffsetPositive(ch), ch % 2 == 1);
    }
    // 40 glyphs of 32 bytes make 1280 bytes. The expected byte wraps at 256, so byte 256, the
    // first of glyph 8, is 0 again. ASSERT stops at the first wrong byte instead of reporting
    // every one after a shift.
    for (int i = 0; i < 40 * 32; ++i) ASSERT_EQ(s.UserGlyphs[i / 32][i % 32], BYTE(i)) << i;
    // Glyph 40 lies just past the 1280 bytes checked above and must stay zero, which would catch a
    // read that runs one glyph too far.
    EXPECT_EQ(s.UserGlyphs[40][0], 0);

    // Label.
    ASSERT_EQ(d.model.m_LabelList.GetCount(), 1);
    const CTextLabel& l = d.model.m_LabelList.GetAt(0);
    EXPECT_EQ(l.m_strText, "Hello");
    EXPECT_EQ(l.m_nX, 300);
    EXPECT_EQ(l.m_rcDrawn, CRect(1, 2, 3, 4));
    EXPECT_EQ(l.m_nReserved2, 77);
    EXPECT_EQ(l.m_nReserved1, 66);
    EXPECT_EQ(l.m_nPage, 1);
    EXPECT_FLOAT_EQ(l.m_fDrawnZoom, 0.8f);

    // Blocks: gate names have three digits whatever the layout.
    const bool legacy = c.version <= 2.5;
    // The two blocks that legacy files lack are B012 and B013, checked further down.
    EXPECT_EQ(d.model.m_BlockList.GetCount(), legacy ? 29 : 31);
    CItemBase* gate = d.model.GetBlock("B001");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->m_nType, 24);
    EXPECT_EQ(gate->m_nPinCount, 4);
    EXPECT_EQ(gate->m_strLabel, "and");
    EXPECT_EQ(gate->m_nX, 100);
    EXPECT_EQ(gate->m_nPage, 1);
    // The value text is expected in the early variant alone; the other layouts leave it empty.
    EXPECT_EQ(gate->m_strValue, c.oldVariant ? "val" : "");
    EXPECT_NE(dynamic_cast<CAnd*>(gate), nullptr);
    CItemBase* split = d.model.GetBlock("1001");
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->m_strLabel, "B001/1002");
    EXPECT_EQ(dynamic_cast<CSplitBlock*>(split)->m_nHalf, 1);

    // Wires: four route points; old files get them from the pins.
    ASSERT_EQ(d.model.m_WireList.GetCount(), 2);
    const CWire& w0 = d.model.m_WireList.GetAt(0);
    const CWire& w1 = d.model.m_WireList.GetAt(1);
    EXPECT_EQ(w0.m_strTarget, "B001");
    EXPECT_EQ(w0.m_strSource, "I01");
    EXPECT_EQ(w1.m_strSource, "B001");
    ASSERT_EQ(w0.m_Bends.size(), 4u);
    ASSERT_EQ(w1.m_Bends.size(), 4u);
    auto pt = [](const POINT& p) { return std::make_pair(int(p.x), int(p.y)); };
    using PP = std::pair<int, int>;
    // A legacy wire stores two points, but the model wants four. Which way the missing two are
    // filled depends on whether the source pin lies left or right of the target pin, so the sample
    // has one wire of each sort.
    if (legacy) {
        // Source left of the target: each point twice.
        EXPECT_EQ(pt(w0.m_Bends[0]), PP(70, 30));
        EXPECT_EQ(pt(w0.m_Bends[1]), PP(70, 30));
        EXPECT_EQ(pt(w0.m_Bends[2]), PP(90, 15));
        EXPECT_EQ(pt(w0.m_Bends[3]), PP(90, 15));
        // Source right of the target: from the source pin to the target pin.
        EXPECT_EQ(pt(w1.m_Bends[0]), PP(160, 30));
        EXPECT_EQ(pt(w1.m_Bends[1]), PP(170, 60));
        EXPECT_EQ(pt(w1.m_Bends[2]), PP(40, 110));
        EXPECT_EQ(pt(w1.m_Bends[3]), PP(50, 130));
    } else {
        // With four stored points nothing is derived. The middle two share x 170, which makes the
        // vertical run of the route from y 30 to y 130.
        EXPECT_EQ(pt(w1.m_Bends[1]), PP(170, 30));
        EXPECT_EQ(pt(w1.m_Bends[2]), PP(170, 130));
    }

    // Pins.
    ASSERT_EQ(d.model.m_PinList.GetCount(), 5);
    // Index 2 is the gate's input pin 3, fed by pin 1 of I01, the same connection that wire w0
    // draws. Pins and wires are separate lists, so both have to be checked.
    const CPin& p3 = d.model.m_PinList.GetAt(2);
    EXPECT_EQ(p3.m_strOwner, "B001");
    EXPECT_EQ(p3.m_strSource, "I01");
    EXPECT_EQ(p3.m_nId, 3);
    EXPECT_EQ(p3.m_nSourcePin, 1);
    EXPECT_EQ(p3.m_bConnected, 1);
    EXPECT_EQ(d.model.m_PinList.GetAt(3).m_strSource, "B001");
    EXPECT_EQ(d.model.m_PinList.GetAt(0).m_nFanOut, 1);

    // Function blocks by layout.
    CTimer* t = BlockAs<CTimer>(d, "B002");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_nMode, 6);
    EXPECT_EQ(t->m_nTimeBase1, 1);
    EXPECT_EQ(t->m_nTimeBase2, 2);
    EXPECT_FLOAT_EQ(t->m_fPreset1, 1.5f);
    EXPECT_FLOAT_EQ(t->m_fPreset2, 2.5f);
    // This one block carries two timer numbers, which is why the operand table below must show
    // both T 1 and T 2 as used.
    EXPECT_EQ(t->m_nNumber1, 1);
    EXPECT_EQ(t->m_nNumber2, 2);

    CAnalogCompare* g = BlockAs<CAnalogCompare>(d, "B005");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->m_nMode, 3);
    EXPECT_FLOAT_EQ(g->m_fRefValue, 2.25f);
    EXPECT_EQ(g->m_nAuxParam, 7);
    EXPECT_EQ(g->m_nNumber, 1);
    // Before 3.1 the compare record has no values for these two constants, and they must read as
    // zero. The version test is exact although 3.1 has no exact double, because the table and this
    // line use the same literal.
    const bool longCompare = !legacy && c.version >= 3.1;
    EXPECT_FLOAT_EQ(g->m_fAxConst, longCompare ? 1.5f : 0.0f);
    EXPECT_FLOAT_EQ(g->m_fAyConst, longCompare ? -0.5f : 0.0f);

    CPWM* pwm = BlockAs<CPWM>(d, "P01");
    ASSERT_NE(pwm, nullptr);
    // Older PWM records are expected to give mode 1 and option 1. The width and period values are
    // checked for every layout, the kind arrays just where the longer record holds them.
    const bool longPwm = !legacy && c.version >= 3.1;
    EXPECT_EQ(pwm->m_nMode, longPwm ? 2 : 1);
    EXPECT_EQ(pwm->m_nOption, longPwm ? 3 : 1);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(pwm->m_nWidth[i], 30 + i);
        EXPECT_EQ(pwm->m_nPeriod[i], 40 + i);
        if (longPwm) {
            EXPECT_EQ(pwm->m_nWidthKind[i], 10 + i);
            EXPECT_EQ(pwm->m_nPeriodKind[i], 20 + i);
        }
    }

    CAR* ar = BlockAs<CAR>(d, "B011");
    ASSERT_NE(ar, nullptr);
    // The mode read from the file counts from 3.6 on; a 3.5 file still expects 1. The zeros below
    // for legacy files are the number, current and choice fields, while the levels, offset and
    // rate must land in their own fields in both records.
    EXPECT_EQ(ar->m_nMode, !legacy && c.version >= 3.6 ? 2 : 1);
    EXPECT_FLOAT_EQ(ar->m_fGain, 0.75f);
    EXPECT_EQ(ar->m_nNumber, legacy ? 0 : 1);
    EXPECT_EQ(ar->m_nCurrent, legacy ? 0 : 51);
    EXPECT_EQ(ar->m_nLevel1, 52);
    EXPECT_EQ(ar->m_nLevel2, 53);
    EXPECT_EQ(ar->m_nMaxLevel, 54);
    EXPECT_EQ(ar->m_nOffset, 55);
    EXPECT_EQ(ar->m_nChoice, legacy ? 0 : 56);
    EXPECT_EQ(ar->m_nRate, 57);
    EXPECT_EQ(ar->m_nStartLevel, 58);

    CShift* sh = BlockAs<CShift>(d, "S01");
    ASSERT_NE(sh, nullptr);
    EXPECT_EQ(sh->m_nTarget, 2);
    EXPECT_EQ(sh->m_nCount, 5);
    // Legacy files expect a start of 1 here, not the 0 that the other absent fields take.
    EXPECT_EQ(sh->m_nStart, legacy ? 1 : 3);

    CDR* dr = BlockAs<CDR>(d, "B006");
    ASSERT_NE(dr, nullptr);
    EXPECT_EQ(dr->m_nPreset, 30);
    EXPECT_EQ(dr->m_nNumber, legacy ? 0 : 1);
    EXPECT_EQ(dr->m_nCurValue, legacy ? 0 : 20);
    EXPECT_FLOAT_EQ(dr->m_fCurValue, legacy ? 0.0f : 1.5f);

    CAS* as = BlockAs<CAS>(d, "B007");
    ASSERT_NE(as, nullptr);
    EXPECT_EQ(as->m_nValue1, 11);
    EXPECT_EQ(as->m_nValue3, 13);
    EXPECT_EQ(as->m_nNumber, legacy ? 0 : 1);
    EXPECT_EQ(as->m_nCurrent, legacy ? 0 : 14);

    CMD* md = BlockAs<CMD>(d, "B008");
    ASSERT_NE(md, nullptr);
    EXPECT_EQ(md->m_nValue1, 21);
    EXPECT_EQ(md->m_nValue3, 23);
    EXPECT_EQ(md->m_nCurValue, legacy ? 0 : 24);
    EXPECT_EQ(md->m_nNumber, legacy ? 0 : 1);

    CPID* pid = BlockAs<CPID>(d, "B009");
    ASSERT_NE(pid, nullptr);
    EXPECT_EQ(pid->m_nSV, 31);
    EXPECT_EQ(pid->m_nTs, 32);
    EXPECT_EQ(pid->m_nKp, 33);
    EXPECT_EQ(pid->m_nTi, 34);
    EXPECT_EQ(pid->m_nTd, 35);
    EXPECT_EQ(pid->m_nPV, 37);
    // Mode and the tuning values are expected alike in every layout; current value and number are
    // zero for legacy files.
    EXPECT_EQ(pid->m_nMode, 1);
    EXPECT_EQ(pid->m_nCurrent, legacy ? 0 : 36);
    EXPECT_EQ(pid->m_nNumber, legacy ? 0 : 1);

    CMX* mx = BlockAs<CMX>(d, "B010");
    ASSERT_NE(mx, nullptr);
    EXPECT_EQ(mx->m_nValue1, 43);
    EXPECT_EQ(mx->m_nValue4, 46);
    EXPECT_EQ(mx->m_nMode, legacy ? 0 : 2);
    EXPECT_EQ(mx->m_nReserved, legacy ? 0 : 41);
    EXPECT_EQ(mx->m_nCurValue, legacy ? 0 : 42);

    CCounter* cn = BlockAs<CCounter>(d, "B003");
    ASSERT_NE(cn, nullptr);
    EXPECT_EQ(cn->m_nMode, 3);
    EXPECT_EQ(cn->m_nPreset, 100);
    EXPECT_EQ(cn->m_nUpper, 90);
    EXPECT_EQ(cn->m_nLower, 10);
    EXPECT_FLOAT_EQ(cn->m_fFixedTime, 0.5f);
    EXPECT_EQ(cn->m_nNumber, 1);

    CRTC* rtc = BlockAs<CRTC>(d, "B004");
    ASSERT_NE(rtc, nullptr);
    EXPECT_EQ(rtc->m_nMode, 2);
    EXPECT_EQ(rtc->m_nOnWeekday, 1);
    EXPECT_EQ(rtc->m_nOffWeekday, 5);
    EXPECT_EQ(rtc->m_nOffMinute, 30);
    EXPECT_EQ(rtc->m_nOffHour, 18);
    EXPECT_EQ(rtc->m_nOnMinute, 15);
    EXPECT_EQ(rtc->m_nOnHour, 8);
    EXPECT_EQ(rtc->m_nOffDay, 28);
    EXPECT_EQ(rtc->m_nOffMonth, 12);
    // Years are kept as text, unlike the days and months around them, so they compare with
    // strings.
    EXPECT_EQ(rtc->m_strOffYear, "26");
    EXPECT_EQ(rtc->m_nOnDay, 2);
    EXPECT_EQ(rtc->m_nOnMonth, 1);
    EXPECT_EQ(rtc->m_strOnYear, "25");
    EXPECT_EQ(rtc->m_nNumber, 1);

    CLink* lk = BlockAs<CLink>(d, "L01");
    ASSERT_NE(lk, nullptr);
    EXPECT_EQ(lk->m_nStartMode, 1);
    EXPECT_EQ(lk->m_nKind, 4);
    EXPECT_EQ(lk->m_nFirst, 3);
    EXPECT_EQ(lk->m_nSpare, 9);
    EXPECT_EQ(lk->m_nBits, 16);
    EXPECT_EQ(lk->m_nMemStart, 7);

    EXPECT_EQ(BlockAs<CAT>(d, "AT01")->m_nValue, legacy ? 0 : 250);
    EXPECT_EQ(BlockAs<CAQ>(d, "AQ01")->m_nConstant, legacy ? 0 : 500);
    EXPECT_FLOAT_EQ(BlockAs<CAinput>(d, "Ai01")->m_fValue, 3.75f);
    EXPECT_EQ(BlockAs<CHSInput>(d, "HS-I01")->m_nValue, 500);
    EXPECT_FLOAT_EQ(BlockAs<CV>(d, "V01")->m_fValue, 1.25f);
    if (!legacy) {
        CMU* mu = BlockAs<CMU>(d, "B012");
        ASSERT_NE(mu, nullptr);
        EXPECT_EQ(mu->m_nNumber, 1);
        EXPECT_EQ(mu->m_nMode, 2);
        EXPECT_EQ(mu->m_nSlaveId, 3);
        EXPECT_EQ(mu->m_nAddressReg, 4);
        EXPECT_EQ(mu->m_nAddress, 5);
        EXPECT_EQ(mu->m_nDataReg, 6);
        EXPECT_EQ(BlockAs<CBL>(d, "B013")->m_nTable, 0xA5);
    }

    // Value tables filled from the blocks.
    EXPECT_FLOAT_EQ(d.model.m_afAnalogInput[1], 3.75f);
    EXPECT_FLOAT_EQ(d.model.m_afV[1], 1.25f);
    EXPECT_EQ(d.model.m_anHSValue[1], 500);

    // Operand use rebuilt from the blocks.
    const COperandTable& ops = *d.info.Operands;
    EXPECT_TRUE(ops.IsUsed(OK_I, 1));
    EXPECT_FALSE(ops.IsUsed(OK_I, 2));
    EXPECT_TRUE(ops.IsUsed(OK_Q, 1));
    EXPECT_TRUE(ops.IsUsed(OK_T, 1));
    EXPECT_TRUE(ops.IsUsed(OK_T, 2));
    // I01 takes one input number, and 11 must remain free. The free count has to move together
    // with the used marks tested above.
    EXPECT_EQ(ops.m_nFree[OK_I], 11);

    // Text display cells.
    CHMI* h = BlockAs<CHMI>(d, "H01");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->m_nNoDisplay, 1);
    // Cuts the 64 display cells into rows of 16, so row 2 starts at cell 32. The explicit length
    // matters, because a row has no terminator of its own.
    auto row = [&](int r) { return std::string(h->m_achText + r * 16, 16); };
    if (legacy) {
        EXPECT_EQ(row(0), std::string("\xF2I03xabcdefgh   "));
        // The literal is split after \xF0 because a hex escape takes in every hex digit that
        // follows; unsplit, it would swallow the letters and digits up to f.
        EXPECT_EQ(row(1), std::string("\xF0" "a0bcdefghijk   "));
        // A timer reference: the digit moves, the cell after it is lost, the
        // sixth cell is blanked.
        EXPECT_EQ(row(2), std::string("\xF2T05y wvutsr    "));
        EXPECT_EQ(row(3), "hello world!    ");
        EXPECT_EQ(h->m_anGlyph[2], 295);
        EXPECT_EQ(h->m_anGlyph[3], vfb::sample::Glyph('3'));
        // Cell 15 of row 0 is padding after the text, so its glyph must be the blank one, matching
        // the space in the text.
        EXPECT_EQ(h->m_anGlyph[15], CHMI::BLANK_GLYPH);
    } else {
        EXPECT_EQ(row(0), std::string("\xF2T05a cdefghijkl"));
        EXPECT_EQ(row(1), "0123456789ABCDEF");
        // Text and glyphs are parallel arrays and must agree: cell 5 is the blanked sixth cell of
        // the timer reference, and the text goes on with c in cell 6.
        EXPECT_EQ(h->m_anGlyph[5], CHMI::BLANK_GLYPH);
        EXPECT_EQ(h->m_anGlyph[6], vfb::sample::Glyph('c'));
        if (c.version >= 3.3)
            EXPECT_EQ(row(3), "last row of four");
        else
            EXPECT_EQ(row(3), std::string(16, ' '));
    }

    // Title group (above 1.5).
    if (c.version > 1.5) {
        // Channel 7 continues the gain rule of the first four channels, 11 + 7 = 18. Without the
        // title group the same gain stays at 10.
        EXPECT_EQ(s.SystemSettings[1], 1);
        EXPECT_EQ(s.PrintTitleBlock[0], "Title");
        EXPECT_EQ(s.PrintTitleBlock[2], "Programmer");
        EXPECT_EQ(s.PrintTitleBlock[3], "");
        EXPECT_EQ(s.PrintTitleBlock[5], "2026-12-12");
        EXPECT_EQ(s.SystemSettings[6], 6);
        EXPECT_EQ(d.model.Analog().Gain(7), 18);
        EXPECT_TRUE(d.model.Analog().OffsetPositive(5));
    } else {
        EXPECT_EQ(s.PrintTitleBlock[0], "");
        EXPECT_EQ(d.model.Analog().Gain(7), 10);
    }

    // Entry group and tail.
    if (!legacy) {
        ASSERT_EQ(s.EntryRecords.size(), 1u);
        const EntryRecord& e = s.EntryRecords[0];
        EXPECT_EQ(e.Value1, 101);
        EXPECT_EQ(e.Value2, 102);
        EXPECT_EQ(e.Value3, 103);
        EXPECT_EQ(e.Value8, 108);
        EXPECT_EQ(e.Text1, "t1");
        EXPECT_EQ(e.Text3, "t3");
        EXPECT_EQ(d.model.PageLayout().m_nPagesAcross, 3);
    } else {
        EXPECT_TRUE(s.EntryRecords.empty());
        EXPECT_EQ(d.model.PageLayout().m_nPagesAcross, 1);
    }
    // A fresh settings object supplies the expected defaults, so these checks follow the
    // constructor instead of repeating its numbers.
    const CDiagramFileSettings defaults;
    if (c.version >= 3.4) {
        EXPECT_EQ(s.ProgramOptions[39], 39 * 3);
        EXPECT_EQ(s.LcdLanguage, 2);
        EXPECT_EQ(s.LcdCharMapVersion, 1);
        EXPECT_EQ(s.ModuleSettings[16], 160);
        EXPECT_EQ(s.ModuleSettings[17], 170);
        EXPECT_EQ(s.ModuleSettings[21], 210);
        // Slot 15 holds the daylight-saving mode. For mode 2 the five values go to slots 5 to 9,
        // and slot 0 must keep its default.
        EXPECT_EQ(s.ModuleSettings[15], 2);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(s.ModuleSettings[5 + i], 51 + i);
        EXPECT_EQ(s.ModuleSettings[0], defaults.ModuleSettings[0]);
        EXPECT_EQ(s.SystemSettings[8], 8);
    } else {
        // Below 3.4 the tail is not there, and the settings must keep what a new document has,
        // including LCD language 1.
        EXPECT_EQ(s.ProgramOptions[39], 0);
        EXPECT_EQ(s.LcdLanguage, 1);
        EXPECT_EQ(s.ModuleSettings[15], defaults.ModuleSettings[15]);
        EXPECT_EQ(s.SystemSettings[8], 0);
    }
}

// The prefix makes the suite AllLayouts/Layouts, apart from the plain Layouts tests below, and the
// case name ends each test name, as in LoadsTheSampleDiagram/V31.
INSTANTIATE_TEST_SUITE_P(AllLayouts, Layouts, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

TEST(Layouts, ModelTheBuildDoesNotOfferIsRefused)
{
    vfb::Form f;
    f.header = "NILB Ver:3.6";
    f.modelIndex = 6; // a code the KAV list lacks
    Doc d;
    CProgramFileResult r = LoadBytes(vfb::Build(f), d);
    EXPECT_EQ(r.Status, VFB_MODEL_UNKNOWN);
    EXPECT_EQ(r.MessageId, 62110u);
    // A refusal must leave the document as it was: no blocks and no header text.
    EXPECT_EQ(d.model.m_BlockList.GetCount(), 0);
    EXPECT_EQ(d.info.Header, "");

    // The same model under another edition's numbering that the build offers.
    f.modelIndex = 0; // NILB 0 is code 8, KAV 0
    Doc ok;
    ASSERT_TRUE(LoadBytes(vfb::Build(f), ok).Ok());
    EXPECT_EQ(ok.info.ModelIndex, 0);
}

TEST(Layouts, OwnEditionIndexOutsideTheListIsRefused)
{
    vfb::Form f;
    // One index above the list and one below zero, since a check of the upper bound alone would
    // let -1 through.
    f.modelIndex = 21;
    Doc d;
    EXPECT_EQ(LoadBytes(vfb::Build(f), d).Status, VFB_MODEL_UNKNOWN);
    f.modelIndex = -1;
    EXPECT_EQ(LoadBytes(vfb::Build(f), d).Status, VFB_MODEL_UNKNOWN);
}

TEST(Layouts, SecondFamilyWithoutItsCatalogueIsRefusedWith62104)
{
    vfb::Form f;
    f.family = 1;
    Doc d;
    // Context(false) is what withholds the second family's catalogue here; the file itself is well
    // formed.
    CProgramFileResult r = LoadBytes(vfb::Build(f), d, Context(false));
    EXPECT_EQ(r.Status, VFB_CATALOGUE_MISSING);
    EXPECT_EQ(r.MessageId, 62104u);
    // The family value stands in the settings tail, behind the blocks, so this also shows that
    // blocks ahead of it in the file do not stay in the refused document.
    EXPECT_EQ(d.model.m_BlockList.GetCount(), 0);
    EXPECT_EQ(d.info.Family, 0);
}

// Files that end early in the optional groups keep the defaults for what is missing.
TEST(Layouts, OptionalTailGroups)
{
    vfb::Form f;
    f.header = "KAV Ver:3.4";
    f.version = 3.4;
    // The marks are byte offsets into the built file at the ends of its groups. Cutting the text
    // there gives files that end exactly between two groups, whatever length the groups before
    // them have.
    vfb::Marks m;
    const std::string full = vfb::Build(f, &m);

    // Only two values after the entry group: they were the LCD values.
    {
        vfb::Bytes two;
        two.s = full.substr(0, m.afterPagesAcross);
        two.I32(3);
        two.I32(1);
        Doc d;
        ASSERT_TRUE(LoadBytes(two.s, d).Ok());
        EXPECT_EQ(d.settings.LcdLanguage, 3);
        EXPECT_EQ(d.settings.LcdCharMapVersion, 1);
        // Option 0 is the telling check: had the two values been taken as the first options, it
        // would be 3. Option 1 would read 1 either way.
        EXPECT_EQ(d.settings.ProgramOptions[0], 0);
        EXPECT_EQ(d.settings.ProgramOptions[1], 1);
        EXPECT_EQ(d.settings.SystemSettings[8], 0);
    }
    // Ends right after the entry group.
    {
        Doc d;
        ASSERT_TRUE(LoadBytes(full.substr(0, m.afterPagesAcross), d).Ok());
        EXPECT_EQ(d.settings.LcdLanguage, 1);
        EXPECT_EQ(d.settings.LcdCharMapVersion, 0);
        EXPECT_EQ(d.settings.ProgramOptions[1], 1);
    }
    // LCD language 0 becomes 1.
    {
        vfb::Bytes b;
        b.s = full.substr(0, m.afterOptions);
        b.I32(0);
        b.I32(0);
        Doc d;
        ASSERT_TRUE(LoadBytes(b.s, d).Ok());
        EXPECT_EQ(d.settings.LcdLanguage, 1);
    }
    // Daylight-saving modes 0 and 5 read and drop their five values.
    for (int mode : {0, 5}) {
        // Everything up to the family value is kept, then the mode, five values from 900 to 904
        // and one system setting are written by hand.
        vfb::Bytes b;
        b.s = full.substr(0, m.afterFamily);
        b.I32(mode);
        for (int i = 0; i < 5; ++i) b.I32(900 + i);
        b.I32(8);
        Doc d;
        ASSERT_TRUE(LoadBytes(b.s, d).Ok());
        EXPECT_EQ(d.settings.ModuleSettings[15], mode);
        const CDiagramFileSettings defaults;
        // Slots 0 to 14 must hold their defaults, so none of the five values was stored anywhere
        // below the mode.
        for (int i = 0; i < 15; ++i) EXPECT_EQ(d.settings.ModuleSettings[i], defaults.ModuleSettings[i]);
        // The 8 proves that the five values were consumed as well as dropped; a reader that
        // skipped them would find 900 here.
        EXPECT_EQ(d.settings.SystemSettings[8], 8);
    }
}

} // namespace
