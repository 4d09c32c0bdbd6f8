// The analog ramp's property dialog opened from the view: the two forms and
// their fields, the checks while typing, the number, the read-only state,
// the pins a form change re-lays, placement, and the ramp the dialog set up
// stepping on a clock the test moves.
#include "tests/fbd-dialogs/pulseanalog_fixture.h"

#include "fbd/dialogs/ardlg.h"

namespace dlgtest::ardlg {
namespace {

using D = CARDlg;

class ArDlgTest : public PulseAnalogDlgTest {
protected:
    // Sources I01 to I0A wired to inputs 1 to `inputs` of the ramp.
    void WireInputs(const char* ramp, int inputs)
    {
        for (int i = 1; i <= inputs; ++i) {
            CString src;
            src.Format("I%.2X", i);
            Source(src, 20 + 20 * i);
            Wire(src, ramp, std::to_string(i).c_str());
        }
    }
};

TEST_F(ArDlgTest, FormChangeRelaysInputsTenAndElevenKeepingWires)
{
    CAR* ar = PlaceRamp("B001", 1, 1);
    WireInputs("B001", 10);
    ASSERT_EQ(view->Diagram().m_WireList.GetCount(), 10);
    user = [&](CDialog& d, int) {
        EXPECT_EQ(Selected(d, D::IDC_MODE), 0);
        Choose(d, D::IDC_MODE, 1);
        EXPECT_EQ(TextOf(d, D::IDC_TIME), "0010.0");
        EXPECT_EQ(TextOf(d, D::IDC_RATE), "1000");
        EXPECT_EQ(TextOf(d, D::IDC_LEVEL1_CAPTION), Text(62436) + "0:");
        EXPECT_EQ(TextOf(d, D::IDC_START_CAPTION), Text(62436) + "3:");
        EXPECT_EQ(TextOf(d, D::IDC_RATE_CAPTION), Text(62437) + ":");
        EXPECT_FALSE(Shown(d, D::IDC_OFFSET));
        EXPECT_FALSE(Shown(d, D::IDC_GAIN));
        EXPECT_TRUE(Shown(d, D::IDC_TIME));
        // A wired level takes its value from the wire: its field takes no keys.
        EXPECT_FALSE(Enabled(d, D::IDC_LEVEL1));
        Type(d, D::IDC_LEVEL1, "500");
        EXPECT_EQ(TextOf(d, D::IDC_LEVEL1), "0");
        return IDOK;
    };
    Edit(ar);
    EXPECT_EQ(ar->m_nMode, 2);
    EXPECT_EQ(ar->m_nPinCount, 11);
    EXPECT_EQ(ar->m_nRate, 1000);
    EXPECT_FLOAT_EQ(ar->m_fGain, 10.0f);
    EXPECT_EQ(ar->m_nLevel1, 0);
    std::vector<std::string> inputs = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    std::sort(inputs.begin(), inputs.end());
    EXPECT_EQ(Pins("B001", 0), inputs);
    EXPECT_EQ(Pins("B001", 1), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 9);
    for (int i = 1; i <= 9; ++i) {
        CString src;
        src.Format("I%.2X", i);
        EXPECT_EQ(Feeder("B001", std::to_string(i).c_str()), src) << i;
        EXPECT_EQ(Pin("B001", std::to_string(i).c_str(), 0)->m_nY, 100 + 12 * i) << i;
    }

    user = [&](CDialog& d, int) {
        Choose(d, D::IDC_MODE, 0);
        EXPECT_EQ(TextOf(d, D::IDC_RATE), "1");
        EXPECT_EQ(TextOf(d, D::IDC_OFFSET_CAPTION), Text(62441) + ":");
        Type(d, D::IDC_GAIN, "1.00");
        return IDOK;
    };
    Edit(ar);
    EXPECT_EQ(ar->m_nMode, 1);
    EXPECT_EQ(ar->m_nPinCount, 12);
    EXPECT_EQ(Feeder("B001", "10"), "");
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(Pin("B001", std::to_string(i).c_str(), 0)->m_nY, 100 + 11 * i) << i;
    EXPECT_EQ(Pin("B001", "10", 0)->m_nY, 210);
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 9);
}

TEST_F(ArDlgTest, FieldsAreCheckedAsTypedInTheRangesOfTheForm)
{
    CAR* ar = PlaceRamp("B001", 1, 1);
    PlaceRamp("B002", 1, 2, 300, 100);
    std::vector<std::string> seen;
    auto type = [&](CDialog& d, UINT id, const char* t) {
        Type(d, id, t);
        seen.push_back(TextOf(d, id).GetString());
    };
    user = [&](CDialog& d, int round) {
        if (round > 1) {
            EXPECT_TRUE(Focused(d, D::IDC_NUMBER));
            Type(d, D::IDC_NUMBER, "1"); // the block's own
            return IDOK;
        }
        type(d, D::IDC_RATE, "0"); // mode 1: 1 .. 10000, so 01 .. 09 may follow
        type(d, D::IDC_RATE, "");
        type(d, D::IDC_RATE, "10000");
        type(d, D::IDC_LEVEL1, "-10000");
        type(d, D::IDC_LEVEL1, "-10001"); // the last 1 is past -10000
        type(d, D::IDC_LEVEL2, "20001");
        type(d, D::IDC_START_LEVEL, "-5"); // 0 .. 20000: the minus is refused
        type(d, D::IDC_OFFSET, "-9999");
        type(d, D::IDC_GAIN, "2.5");
        type(d, D::IDC_GAIN, "10"); // gain A reaches 10.00
        type(d, D::IDC_GAIN, "10.01");
        type(d, D::IDC_GAIN, "x");
        type(d, D::IDC_NUMBER, "1F"); // above the model's four
        type(d, D::IDC_NUMBER, "2");
        return IDOK; // 02 belongs to B002
    };
    Edit(ar);
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "", "10000", "-10000", "-1000", "2000", "5", "-9999", "2.5", "10",
                                              "10.0", "10.0", "1", "2"}));
    EXPECT_EQ(messages, std::vector<CString>{"Analog ramp 02 double used!"});
    EXPECT_EQ(ar->m_nNumber, 1);
    EXPECT_EQ(ar->m_nRate, 10000);
    EXPECT_EQ(ar->m_nLevel1, -1000);
    EXPECT_EQ(ar->m_nLevel2, 2000);
    EXPECT_EQ(ar->m_nStartLevel, 5);
    EXPECT_EQ(ar->m_nOffset, -9999);
    EXPECT_FLOAT_EQ(ar->m_fGain, 10.0f);
    EXPECT_TRUE(ops->IsUsed(OK_AR, 1));
    EXPECT_TRUE(ops->IsUsed(OK_AR, 2));

    // The four-level form: rate 0 to 32767, a ramp time of 0.1 to 3276.7
    // shown with four whole digits; a time of 0 may still become 0.1, so OK
    // refuses it, naming the range, the field focused.
    seen.clear();
    messages.clear();
    rounds = 0;
    bool timeFocused = false;
    user = [&](CDialog& d, int round) {
        if (round > 1) {
            timeFocused = Focused(d, D::IDC_TIME);
            type(d, D::IDC_TIME, "0.5");
            return IDOK;
        }
        Choose(d, D::IDC_MODE, 1);
        type(d, D::IDC_RATE, "0");
        type(d, D::IDC_LEVEL1, "-1");
        type(d, D::IDC_TIME, "3276.8");
        type(d, D::IDC_TIME, "0000.0"); // below 0.1 with its one decimal
        type(d, D::IDC_TIME, "0");
        return IDOK;
    };
    Edit(ar);
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "3276.", "0000.", "0", "0.5"}));
    EXPECT_EQ(messages, std::vector<CString>{"Please enter a number between 0000.1 and 3276.7."});
    EXPECT_TRUE(timeFocused);
    EXPECT_EQ(ar->m_nLevel1, 1);
    EXPECT_FLOAT_EQ(ar->m_fGain, 0.5f);
}

TEST_F(ArDlgTest, ReadOnlyWhileSimulatingAndWiredParametersLocked)
{
    CAR* ar = PlaceRamp("B001", 1, 1);
    ar->m_nCurrent = 40;
    Source("I09", 300);
    Wire("I09", "B001", "9"); // the gain comes from a wire
    user = [&](CDialog& d, int) {
        EXPECT_FALSE(Enabled(d, D::IDC_GAIN));
        EXPECT_FALSE(Enabled(d, D::IDC_TIME));
        EXPECT_TRUE(Enabled(d, D::IDC_OFFSET));
        return IDCANCEL;
    };
    doc->SetModifiedFlag(FALSE);
    Edit(ar);
    EXPECT_FALSE(doc->IsModified()); // Cancel records nothing

    view->Diagram().SetSimulating(1);
    user = [&](CDialog& d, int) {
        for (UINT id : {D::IDC_LEVEL1, D::IDC_LEVEL2, D::IDC_MAX_LEVEL, D::IDC_START_LEVEL, D::IDC_RATE,
                        D::IDC_OFFSET, D::IDC_NUMBER, D::IDC_CHOICE, D::IDC_MODE})
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_TRUE(Enabled(d, D::IDC_LABEL));
        EXPECT_TRUE(Enabled(d, D::IDC_CURRENT));
        Type(d, D::IDC_LABEL, "Soft start");
        Type(d, D::IDC_CURRENT, "999");
        return IDOK;
    };
    Edit(ar);
    view->Diagram().SetSimulating(0);
    EXPECT_EQ(ar->m_strLabel, "Soft start");
    EXPECT_EQ(ar->m_nCurrent, 40);
    EXPECT_EQ(ar->m_nMode, 1);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ArDlgTest, PlacementTakesTheFormAndTheNumber)
{
    CItemBase* b = view->Diagram().CreateBlock(BT_AR);
    CString number = "02";
    user = [&](CDialog& d, int) {
        EXPECT_EQ(TextOf(d, D::IDC_NUMBER), "02");
        EXPECT_EQ(TextOf(d, D::IDC_TIME), "0000.1");
        Choose(d, D::IDC_MODE, 1);
        Type(d, D::IDC_TIME, "0025.5");
        Choose(d, D::IDC_CHOICE, 2);
        Type(d, D::IDC_NUMBER, "3");
        return IDOK;
    };
    EXPECT_EQ(view->RunPlacementDialog(b, number), IDOK);
    CAR* ar = dynamic_cast<CAR*>(b);
    EXPECT_EQ(number, "3");
    EXPECT_EQ(ar->m_nMode, 2);
    EXPECT_EQ(ar->m_nPinCount, 11);
    EXPECT_FLOAT_EQ(ar->m_fGain, 25.5f);
    EXPECT_EQ(ar->m_nChoice, 2);

    // No AR number left: no dialog, nothing placed.
    for (int n = 1; n <= 4; ++n)
        ops->Use(OK_AR, n);
    rounds = 0;
    EXPECT_EQ(view->RunPlacementDialog(b, number), IDCANCEL);
    EXPECT_EQ(rounds, 0);
    view->Diagram().ForgetPlacingBlock();
    delete b;
}

TEST_F(ArDlgTest, RampStepsInBothFormsOnASetClock)
{
    vlm::TestClock::Set(2026, 3, 1, 8, 0, 0);
    CAR* ar = PlaceRamp("B001", 1, 1);
    user = [&](CDialog& d, int) {
        Type(d, D::IDC_GAIN, "1.00");
        Type(d, D::IDC_START_LEVEL, "100");
        Type(d, D::IDC_LEVEL1, "1000");
        Type(d, D::IDC_RATE, "500");
        return IDOK;
    };
    Edit(ar);
    // Level form: hold the start level 100 ms, then 500 a second up to level 1.
    ar->RampStep(1, 0, 0, 0, 0);
    EXPECT_EQ(ar->m_nCurrent, 100);
    vlm::TestClock::Advance(100);
    ar->RampStep(1, 0, 0, 1, 0);
    EXPECT_EQ(ar->m_nCurrent, 100);
    vlm::TestClock::Advance(400);
    ar->RampStep(1, 0, 0, 1, 0);
    EXPECT_EQ(ar->m_nCurrent, 300);
    for (int i = 0; i < 10; ++i) {
        vlm::TestClock::Advance(400);
        ar->RampStep(1, 0, 0, 1, 0);
    }
    EXPECT_EQ(ar->m_nCurrent, 1000);
    EXPECT_EQ(ar->m_nOutput, 0);
    ar->RampStep(0, 0, 0, 1, 0);
    EXPECT_EQ(ar->m_nCurrent, 0);

    // Four-level form: maximum 1000 in 10 s moves 100 a second, each step by
    // the time since the one before; both select inputs choose level 3, cut
    // to the maximum.
    user = [&](CDialog& d, int) {
        Choose(d, D::IDC_MODE, 1);
        Type(d, D::IDC_START_LEVEL, "5000");
        return IDOK;
    };
    Edit(ar);
    ASSERT_EQ(ar->m_nMode, 2);
    ar->RampStep(1, 1, 1, 0, 0);
    EXPECT_EQ(ar->m_nCurrent, 0);
    vlm::TestClock::Advance(50);
    ar->RampStep(1, 1, 1, 1, 1);
    EXPECT_EQ(ar->m_nCurrent, 0); // the first 100 ms wait
    int last = 0;
    for (int i = 0; i < 120; ++i) {
        vlm::TestClock::Advance(400);
        ar->RampStep(1, 1, 1, 1, 1);
        if (i == 0) {
            EXPECT_EQ(ar->m_nCurrent, 45); // 0.45 s after the enable
        }
        last = ar->m_nCurrent;
    }
    EXPECT_EQ(last, 1000);
    ar->RampStep(0, 1, 1, 1, 1);
    EXPECT_EQ(ar->m_nCurrent, 0);
}

TEST_F(ArDlgTest, Screenshots)
{
    CAR* ar = PlaceRamp("B001", 1, 1);
    ar->m_nLevel1 = 800;
    ar->m_nLevel2 = 400;
    ar->m_nStartLevel = 100;
    ar->m_nRate = 250;
    ar->m_fGain = 1.5f;
    ar->m_strLabel = "Pump speed";
    user = [&](CDialog& d, int) {
        Shoot(d, "ar-level", {"Pump speed"});
        Choose(d, D::IDC_MODE, 1);
        Shoot(d, "ar-four-level", {"Pump speed"});
        return IDCANCEL;
    };
    Edit(ar);
}

} // namespace
} // namespace dlgtest::ardlg
