// The counter's property dialog opened from the view: the mode list by model
// and by the diagram's 1 kHz counters, the mode texts and set-value fields,
// the duplicate number, the 1 kHz count, and the pins a mode change re-lays.
#include "tests/fbd-dialogs/funcdlg_fixture.h"

#include "fbd/dialogs/counterdlg.h"

namespace dlgtest::counterdlg {
namespace {

using D = CCounterDlg;

// Drives the counter's property dialog through the fixture's modal hook and compares what it shows
// with what the block, its pins and the document hold afterwards. A test places a counter, puts
// its answers in `user` and opens the dialog; the lambda runs while the dialog is open, and the
// checks after it see the stored result. `user` has to be set first, because the hook passes
// property dialogs on only when it is set. List entries run one ahead of the modes: entry 8 is
// mode 7, while entry 0 stands for mode 8.
class CounterDlgTest : public FuncDlgTest {};

TEST_F(CounterDlgTest, OneKilohertzModesOnlyWhereModelAndDiagramAllowThem)
{
    struct Case {
        int modelCode, fastCounters, mode;
        size_t entries;
    };
    // The full list has 9 entries; without the two 1 kHz ones, entries 7 and 8, it has 7. It is
    // short for model code 8, and for model code 0 once two fast counters exist. A counter already
    // in mode 6 or 7 still gets all 9, as its own mode would otherwise be absent.
    const Case cases[] = {{0, 0, 0, 9}, {8, 0, 0, 7}, {0, 1, 3, 9}, {0, 2, 0, 7}, {0, 2, 6, 9}, {0, 2, 7, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.modelCode << "/" << c.fastCounters << "/" << c.mode);
        CCounter* k = Place<CCounter>(BT_COUNTER, "B001", c.mode, 1);
        doc->ModelCode = c.modelCode;
        doc->HighSpeedCounters = c.fastCounters;
        size_t entries = 0;
        user = [&](CDialog& d, int) {
            entries = Entries(d, D::IDC_MODE).size();
            EXPECT_EQ(Selected(d, D::IDC_MODE), c.mode + 1);
            return IDCANCEL;
        };
        Edit(k);
        EXPECT_EQ(entries, c.entries);
        // The next case places B001 with number 1 again, so the block and its used number are both
        // cleared first.
        view->Diagram().DeleteBlock(view->Diagram().FindBlock("B001"));
        ops->ClearUsage();
    }
}

TEST_F(CounterDlgTest, ModesShowTheirTextsAndSetValueFields)
{
    CCounter* k = Place<CCounter>(BT_COUNTER, "B001", 0, 1);
    k->m_nPreset = 42;
    k->m_fFixedTime = 5;
    k->m_nUpper = 900;
    k->m_nLower = 100;
    user = [&](CDialog& d, int) {
        EXPECT_EQ(TextOf(d, D::IDC_PRESET), "000042");
        EXPECT_EQ(TextOf(d, D::IDC_MODE_TEXT),
                  "Counter without overtaking and without power down retain current value");
        EXPECT_FALSE(Shown(d, D::IDC_FIXED_TIME));
        EXPECT_FALSE(Shown(d, D::IDC_UPPER));

        Choose(d, D::IDC_MODE, 7);
        EXPECT_EQ(TextOf(d, D::IDC_MODE_TEXT), "1KHz input counter");
        Choose(d, D::IDC_MODE, 5);
        EXPECT_EQ(TextOf(d, D::IDC_MODE_TEXT),
                  "Compare counter with overtaking and without power down retain current value");
        Choose(d, D::IDC_MODE, 0);
        EXPECT_EQ(TextOf(d, D::IDC_MODE_TEXT), Text(62324));
        EXPECT_FALSE(Enabled(d, D::IDC_PRESET));

        Choose(d, D::IDC_MODE, 8);
        EXPECT_EQ(TextOf(d, D::IDC_MODE_TEXT), "1KHz input compare counter");
        EXPECT_TRUE(Shown(d, D::IDC_FIXED_TIME));
        EXPECT_EQ(TextOf(d, D::IDC_FIXED_TIME), "05.00");
        EXPECT_EQ(TextOf(d, D::IDC_UPPER), "900");
        EXPECT_EQ(TextOf(d, D::IDC_LOWER), "100");
        EXPECT_FALSE(Enabled(d, D::IDC_PRESET));
        // These fields are hidden until entry 8 is chosen, so they are filled after it. The lower
        // limit is left alone and has to come back as 100.
        Type(d, D::IDC_FIXED_TIME, "12.50");
        Type(d, D::IDC_UPPER, "5000");
        return IDOK;
    };
    Edit(k);
    EXPECT_EQ(k->m_nMode, 7);
    EXPECT_NEAR(k->m_fFixedTime, 12.5f, 0.001);
    EXPECT_EQ(k->m_nUpper, 5000);
    EXPECT_EQ(k->m_nLower, 100);
    EXPECT_EQ(k->m_nPreset, 42); // kept, though mode 7 does not use it
    EXPECT_EQ(doc->HighSpeedCounters, 1);
}

TEST_F(CounterDlgTest, DuplicateNumberNamesTheCounterAndChangesNothing)
{
    Place<CCounter>(BT_COUNTER, "B001", 0, 1);
    CCounter* k = Place<CCounter>(BT_COUNTER, "B002", 0, 2, 300, 200);
    k->m_nPreset = 10;
    // `round` counts how often the dialog was asked. The refused OK of round 1 leaves it open, and
    // without the cancel in round 2 the same duplicate would be entered over and over.
    user = [&](CDialog& d, int round) {
        if (round > 1)
            return IDCANCEL;
        Type(d, D::IDC_NUMBER, "1");
        Type(d, D::IDC_PRESET, "77");
        Choose(d, D::IDC_MODE, 3);
        return IDOK;
    };
    Edit(k);
    EXPECT_EQ(messages, std::vector<CString>{"Counter 01 double used!"});
    // The preset 77 and the new mode were entered along with the taken number, and neither may
    // reach the block when that number is refused.
    EXPECT_EQ(k->m_nNumber, 2);
    EXPECT_EQ(k->m_nPreset, 10);
    EXPECT_EQ(k->m_nMode, 0);
    EXPECT_TRUE(ops->IsUsed(OK_C, 1));
    EXPECT_TRUE(ops->IsUsed(OK_C, 2));

    // A free number moves the used flag.
    user = [&](CDialog& d, int) {
        // Numbers are typed in hexadecimal: 0C is 12.
        Type(d, D::IDC_NUMBER, "0C");
        return IDOK;
    };
    rounds = 0;
    Edit(k);
    EXPECT_EQ(k->m_nNumber, 12);
    EXPECT_FALSE(ops->IsUsed(OK_C, 2));
    EXPECT_TRUE(ops->IsUsed(OK_C, 12));
    // Of the 16 counters, 1 and 12 are now in use, which leaves 14.
    EXPECT_EQ(ops->m_nFree[OK_C], 14);
}

TEST_F(CounterDlgTest, CompareModeMovesThePresetWireAndCountsTheFastCounter)
{
    CCounter* k = Place<CCounter>(BT_COUNTER, "B001", 0, 1, 200, 100);
    Source("I01", 60);
    Source("I03", 140);
    Source("I04", 220);
    Wire("I01", "B001", "1");
    Wire("I03", "B001", "3");
    Wire("I04", "B001", "4");
    user = [&](CDialog& d, int) {
        Choose(d, D::IDC_MODE, 8);
        return IDOK;
    };
    Edit(k);
    EXPECT_EQ(k->m_nPinCount, 7);
    EXPECT_EQ(Pins("B001", 0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Feeder("B001", "1"), ""); // the counting input is re-wired by hand for 1 kHz
    // The preset wire moves from input 4 to input 3, and the wire I03 had there is dropped, so one
    // of the three wires remains.
    EXPECT_EQ(Feeder("B001", "3"), "I04");
    EXPECT_EQ(Feeder("B001", "4"), "");
    EXPECT_EQ(Feeder("B001", "5"), "");
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 1);
    EXPECT_EQ(doc->HighSpeedCounters, 1);
    // The mode-7 input layout: 3.75, 15, 27.5, 40, 52.5 below the top.
    const CPin* in5 = Pin("B001", "5", 0);
    ASSERT_NE(in5, nullptr);
    // The block's top is at 100, so the last input lies at 152.5 and is stored as 152.
    EXPECT_EQ(in5->m_nY, 152);

    // Input 1 is wired again so that the way back to mode 0 can show that leaving the 1 kHz mode
    // cuts this wire too.
    Wire("I01", "B001", "1");
    user = [&](CDialog& d, int) {
        Choose(d, D::IDC_MODE, 1);
        return IDOK;
    };
    Edit(k);
    EXPECT_EQ(k->m_nPinCount, 6);
    EXPECT_EQ(Pins("B001", 0), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(Feeder("B001", "1"), "");
    EXPECT_EQ(Feeder("B001", "4"), "I04"); // the fixed-time wire ends at the preset input
    EXPECT_EQ(doc->HighSpeedCounters, 0);
}

TEST_F(CounterDlgTest, ModeZeroDropsThePresetWireAndTheSecondOutput)
{
    CCounter* k = Place<CCounter>(BT_COUNTER, "B001", 0, 1, 200, 100);
    Source("I02", 60);
    Source("I04", 220);
    Wire("I02", "B001", "2");
    Wire("I04", "B001", "4");
    CItemBase* q = view->Diagram().CreateBlock(BT_OUTPUT);
    q->m_strName = "Q01";
    q->m_nX = 400;
    q->m_nY = 100;
    view->Diagram().AddBlockWithPins(q);
    WireOut("B001", "1", "Q01");
    user = [&](CDialog& d, int) {
        Choose(d, D::IDC_MODE, 0);
        return IDOK;
    };
    Edit(k);
    EXPECT_EQ(k->m_nMode, 8);
    // Input 2 keeps its wire; those at input 4 and output 1 go, which takes the list from three
    // wires to one.
    EXPECT_EQ(Feeder("B001", "2"), "I02");
    EXPECT_EQ(Feeder("B001", "4"), "");
    EXPECT_EQ(Feeder("Q01", "1"), "");
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 1);
}

TEST_F(CounterDlgTest, WhileOnlineTheSetValuesAreShownOnly)
{
    CCounter* k = Place<CCounter>(BT_COUNTER, "B001", 1, 1);
    k->m_nCurrent = 17;
    k->m_nPreset = 20;
    view->Link().SetOnline(1);
    user = [&](CDialog& d, int) {
        for (UINT id : std::initializer_list<UINT>{D::IDC_NUMBER, D::IDC_MODE, D::IDC_PRESET})
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_EQ(TextOf(d, D::IDC_CURRENT), "17");
        // On OK this text is discarded while the label is still stored: the current value stays
        // 17.
        Type(d, D::IDC_CURRENT, "3");
        Type(d, IDC_LABEL, "online");
        return IDOK;
    };
    Edit(k);
    view->Link().SetOnline(0);
    EXPECT_EQ(k->m_strLabel, "online");
    EXPECT_EQ(k->m_nCurrent, 17);
    EXPECT_EQ(k->m_nPreset, 20);
}

TEST_F(CounterDlgTest, PlacementDialogFillsANewCounter)
{
    // The block is not in the diagram yet, so Edit could not find it by name. RunPlacementDialog
    // takes the block itself, and the number travels in `number`.
    CItemBase* b = view->Diagram().CreateBlock(BT_COUNTER);
    CString number = "03";
    user = [&](CDialog& d, int) {
        EXPECT_EQ(TextOf(d, D::IDC_NUMBER), "03");
        Choose(d, D::IDC_MODE, 3);
        Type(d, D::IDC_PRESET, "250");
        Type(d, IDC_LABEL, "parts");
        return IDOK;
    };
    EXPECT_EQ(view->RunPlacementDialog(b, number), IDOK);
    CCounter* k = dynamic_cast<CCounter*>(b);
    EXPECT_EQ(number, "03");
    EXPECT_EQ(k->m_nMode, 2);
    EXPECT_EQ(k->m_nPreset, 250);
    EXPECT_EQ(k->m_strLabel, "parts");
    // The block was never added to the diagram, so the test deletes it, after telling the diagram
    // to let go of it.
    view->Diagram().ForgetPlacingBlock();
    delete b;
}

TEST_F(CounterDlgTest, Screenshot)
{
    CCounter* k = Place<CCounter>(BT_COUNTER, "B001", 7, 1);
    k->m_fFixedTime = 2.5f;
    k->m_nUpper = 1200;
    k->m_nLower = 800;
    k->m_strLabel = "Shaft speed";
    user = [&](CDialog& d, int) {
        Shoot(d, "counter", {"Shaft speed"});
        return IDCANCEL;
    };
    Edit(k);
}

} // namespace
} // namespace dlgtest::counterdlg
