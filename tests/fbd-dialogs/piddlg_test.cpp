// The PID dialog, opened from the view: the set/process value and
// parameter filters, the thirty PID numbers, wired inputs and the mode; then
// the controller set up through the dialog steps on the settable clock as
// the 400 ms simulation scan calls it.
#include "tests/fbd-dialogs/arithdlg_fixture.h"

#include "fbd/dialogs/arithdlgs.h"

namespace arithtest {
namespace {

using PidDlgTest = ArithDlgTest;

TEST_F(PidDlgTest, ValueAndParameterFieldsRefuseWhatTheRelayCannotTake)
{
    auto* pid = PlaceNumbered<CPID>(BT_PID, 1);
    std::vector<CString> shown, modes;
    CString tsAfterZero, tsAfterEmpty;
    Open(pid, [&](CDialog* dlg) {
        EXPECT_NE(dynamic_cast<CPIDDlg*>(dlg), nullptr);
        EXPECT_EQ(dlg->GetTemplateId(), 886u);
        for (UINT id :
             std::initializer_list<UINT>{CPIDDlg::IDC_SV, CPIDDlg::IDC_PV, CPIDDlg::IDC_TS, CPIDDlg::IDC_KP,
                                         CPIDDlg::IDC_TI, CPIDDlg::IDC_TD, CPIDDlg::IDC_CURRENT, CPIDDlg::IDC_NUMBER})
            shown.push_back(TextOf(dlg, id));
        modes = Items(dlg, CPIDDlg::IDC_MODE);
        Shoot(dlg, "pid");
        for (UINT id : {CPIDDlg::IDC_SV, CPIDDlg::IDC_PV})
            CheckFilter(dlg, id,
                        {
                            {"", "-", "-"},
                            {"-", "5", "-5"},
                            {"-3276", "8", "-32768"},
                            {"-3276", "9", "-3276"},
                            {"-", "-", "-"},
                            {"5", "-", "5"},
                            {"3276", "7", "32767"},
                            {"3276", "8", "3276"},
                        });
        for (UINT id : {CPIDDlg::IDC_TS, CPIDDlg::IDC_KP, CPIDDlg::IDC_TI, CPIDDlg::IDC_TD})
            CheckFilter(dlg, id,
                        {
                            {"1", "0", "10"},
                            {"1234", "5", "12345"},
                            {"12345", "6", "12345"}, // a sixth digit
                            {"3276", "8", "3276"},
                            {"5", "-", "5"},
                        });
        Overtype(dlg, CPIDDlg::IDC_TS, "0");
        tsAfterZero = TextOf(dlg, CPIDDlg::IDC_TS);
        Overtype(dlg, CPIDDlg::IDC_TS, "");
        tsAfterEmpty = TextOf(dlg, CPIDDlg::IDC_TS);
        CheckFilter(dlg, CPIDDlg::IDC_NUMBER, {{"1", "E", "1E"}, {"1", "F", "1"}, {"2", "0", "2"}});
        return IDCANCEL;
    });
    EXPECT_EQ(shown, (std::vector<CString>{"0", "0", "1", "1", "1", "1", "0", "01"}));
    EXPECT_EQ(modes, (std::vector<CString>{"Direct acting", "Reverse acting"}));
    // 0 may still become 01 to 09 and an empty text any value: both are
    // kept while typed, and OK refuses them as half-typed.
    EXPECT_EQ(tsAfterZero, "0");
    EXPECT_EQ(tsAfterEmpty, "");
}

TEST_F(PidDlgTest, OkWritesBackTheParametersModeAndNumberWiredInputsAreShownOnly)
{
    auto* other = PlaceNumbered<CPID>(BT_PID, 2, 200, 300);
    auto* pid = PlaceNumbered<CPID>(BT_PID, 1, 200, 40);
    CItemBase* ai = Place(BT_AINPUT, 40, 40);
    CItemBase* ai2 = Place(BT_AINPUT, 40, 140);
    Wire(ai, pid, "2");
    Wire(ai2, pid, "6");
    Open(pid, [&](CDialog* dlg) {
        if (rounds == 1) {
            EXPECT_FALSE(Enabled(dlg, CPIDDlg::IDC_SV));
            EXPECT_TRUE(Enabled(dlg, CPIDDlg::IDC_PV));
            EXPECT_TRUE(Enabled(dlg, CPIDDlg::IDC_TS));
            EXPECT_TRUE(Enabled(dlg, CPIDDlg::IDC_KP));
            EXPECT_FALSE(Enabled(dlg, CPIDDlg::IDC_TI));
            EXPECT_TRUE(Enabled(dlg, CPIDDlg::IDC_TD));
            Overtype(dlg, CPIDDlg::IDC_PV, "-250");
            Overtype(dlg, CPIDDlg::IDC_TS, "100");
            Overtype(dlg, CPIDDlg::IDC_KP, "150");
            Overtype(dlg, CPIDDlg::IDC_TD, "3");
            Overtype(dlg, CPIDDlg::IDC_CURRENT, "42");
            Overtype(dlg, CPIDDlg::IDC_LABEL, "Oven");
            EXPECT_TRUE(Choose(dlg, CPIDDlg::IDC_MODE, "Reverse acting"));
            Overtype(dlg, CPIDDlg::IDC_NUMBER, "2");
            return IDOK;
        }
        Overtype(dlg, CPIDDlg::IDC_NUMBER, "1e");
        return IDOK;
    });
    EXPECT_EQ(Messages(), (std::vector<CString>{"Timer 02 double used!"}));
    EXPECT_EQ(pid->m_nPV, -250);
    EXPECT_EQ(pid->m_nTs, 100);
    EXPECT_EQ(pid->m_nKp, 150);
    EXPECT_EQ(pid->m_nTi, 1);
    EXPECT_EQ(pid->m_nTd, 3);
    EXPECT_EQ(pid->m_nCurrent, 42);
    EXPECT_EQ(pid->m_nMode, 1);
    EXPECT_EQ(pid->m_strLabel, "Oven");
    EXPECT_EQ(pid->m_nNumber, 30);
    EXPECT_EQ(other->m_nNumber, 2);
    EXPECT_FALSE(Used(OK_PID, 0));
    EXPECT_TRUE(Used(OK_PID, 29));
}

TEST_F(PidDlgTest, TheControllerSetInTheDialogStepsOnEveryThirdScanOfASetClock)
{
    auto* pid = PlaceNumbered<CPID>(BT_PID, 1);
    Open(pid, [&](CDialog* dlg) {
        Overtype(dlg, CPIDDlg::IDC_SV, "100"); // SV
        Overtype(dlg, CPIDDlg::IDC_PV, "40");  // PV
        Overtype(dlg, CPIDDlg::IDC_TS, "100"); // Ts 1 s
        Overtype(dlg, CPIDDlg::IDC_KP, "200"); // Kp 2.00
        Overtype(dlg, CPIDDlg::IDC_TI, "20");  // Ti 2.0 s
        Overtype(dlg, CPIDDlg::IDC_TD, "5");   // Td 0.5 s
        return IDOK;
    });
    ASSERT_EQ(pid->m_nTs, 100);

    vlm::TestClock::Set(2026, 3, 1, 8, 0, 0);
    int result = -1;
    int previous = 0;
    // One simulation scan every 400 ms with the enable input on.
    auto scan = [&] {
        pid->PidStep(1, previous, &result);
        previous = 1;
        EXPECT_EQ(result, 0);
        vlm::TestClock::Advance(400);
    };
    // The enable input comes on: the controller initialises
    // (Kp x (e + Ts x e / Ti) = 2 x (60 + 30) = 180) and leaves the output.
    scan();
    EXPECT_EQ(pid->m_nCurrent, 0);
    EXPECT_FLOAT_EQ(pid->m_fOutput, 180.0f);
    std::vector<int> outputs;
    for (int i = 0; i < 3; ++i) {
        scan();
        outputs.push_back(pid->m_nCurrent);
    }
    // 0.4 s and 0.8 s: no step; 1.2 s: I = 1 x 60 / 2 = 30, D = 0, no
    // change of the error: 180 + 2 x 30 = 240.
    EXPECT_EQ(outputs, (std::vector<int>{0, 0, 240}));

    pid->m_nPV = 50;
    outputs.clear();
    for (int i = 0; i < 3; ++i) {
        scan();
        outputs.push_back(pid->m_nCurrent);
    }
    // 2.4 s: e = 50, I = 25, error change -10, D = (2 x 40 - 50 - 40) x 0.5 / 1
    // = -5: 240 + 2 x (25 - 10 - 5) = 260.
    EXPECT_EQ(outputs, (std::vector<int>{240, 240, 260}));
    outputs.clear();
    for (int i = 0; i < 3; ++i) {
        scan();
        outputs.push_back(pid->m_nCurrent);
    }
    // 3.6 s: D = (2 x 50 - 50 - 40) x 0.5 = 5: 260 + 2 x (25 + 0 + 5) = 320.
    EXPECT_EQ(outputs, (std::vector<int>{260, 260, 320}));

    // The enable input off: the output holds.
    pid->PidStep(0, 1, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(pid->m_nCurrent, 320);
    vlm::TestClock::Reset();
}

} // namespace
} // namespace arithtest
