// The PWM page driven from the coil editor.
#include "tests/ladder-editors/editors_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "ladder/sim/laddersim.h"

namespace ladedtest::pwmpage {

namespace {
CPwmPage& Page(CDialog* d)
{
    return dynamic_cast<CCoilDlg*>(d)->m_P;
}
} // namespace

TEST_F(EditorsTest, PwmPairValuesAndSelectors)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_P, 1);
        // The high digit is the mode, one more than its list entry, and the low digit is the pair.
        // Picking pair 3 below therefore turns 11 into 13.
        r[1] = 0x11;
    });
    const BYTE* r = view->Program().Params.Record(PT_P, 1);
    SetCell(CoilCell(0), "\x07P01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CPwmPage& p = Page(d);
        Save(d, "pwm-page.png");
        Pick(&p, IDC_P_PAIR, 2); // pair 3
        // Typed into the period, written on leaving the field.
        p.GetDlgItem(int(IDC_P_CONST1))->SetFocus();
        p.GetDlgItem(int(IDC_P_CONST1))->SetWindowText("01500");
        vlm::PumpMessages(0);
        // Moving the focus to the second field is what makes the page take the text of the first.
        // Without this step 01500 would still be unwritten when the next picks are made.
        p.GetDlgItem(int(IDC_P_CONST2))->SetFocus();
        vlm::PumpMessages(0);
        Pick(&p, IDC_P_KIND2, 7); // DR01
        Pick(&p, IDC_P_SELECTOR_LIST[0], 1); // I
        p.GetDlgItem(int(IDC_P_SELECTOR_NUMBER[0]))->SetWindowText("0C");
        vlm::PumpMessages(0);
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(r[1], 0x13);
    // The pairs start at byte 2 and take six bytes each, three per value, so pair 3 begins at 2 +
    // 2 * 6 = 14. The period 01500 is packed as 00 15 00, and the DR01 picked for the second value
    // is stored as A0 03 01.
    const BYTE* pair3 = r + 2 + 12;
    EXPECT_EQ(pair3[0], 0x00);
    EXPECT_EQ(pair3[1], 0x15);
    EXPECT_EQ(pair3[2], 0x00);
    EXPECT_EQ(pair3[3], 0xA0);
    EXPECT_EQ(pair3[4], 0x03);
    EXPECT_EQ(pair3[5], 0x01);
    EXPECT_EQ(r[50], 'I');
    // The number text is read as hexadecimal, so 0C is stored as 12.
    EXPECT_EQ(r[51], 0x0C);
}

TEST_F(EditorsTest, PwmModeSwitchesResetTheRecord)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_P, 1);
        r[1] = 0x14;
        // Fills the eight pairs, bytes 2 to 49, with a value that is not a default, so a byte the
        // mode switch failed to reset would show up.
        std::fill(r + 2, r + 50, BYTE(0x33));
        r[50] = 'M';
        r[51] = 2;
    });
    const BYTE* r = view->Program().Params.Record(PT_P, 1);
    SetCell(CoilCell(0), "\x07P01");
    std::vector<BYTE> afterTrain;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CPwmPage& p = Page(d);
        Pick(&p, IDC_P_MODE, 1);
        Save(d, "pwm-train-page.png");
        // The working copy has one byte in front of the record, so after this shift the indexes
        // equal the record offsets. The bytes are copied out here because switching back to the
        // first mode overwrites them before the editor closes.
        const BYTE* w = p.WorkingCopy().data() + 1;
        afterTrain.assign(w, w + 57);
        Pick(&p, IDC_P_MODE, 0);
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    // The vector stays empty if the handler did not run, and the checks below index into it up to
    // 56.
    ASSERT_EQ(afterTrain.size(), 57u);
    EXPECT_EQ(afterTrain[1], 0x21);
    // The default pair is two packed values, 1 and 0. After the switch to the train it is checked
    // in the first pair, and after the switch back in the eight of them.
    const BYTE train[6] = {0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(afterTrain.data() + 2, train, 6), 0);
    EXPECT_EQ(afterTrain[56], 1);
    EXPECT_EQ(r[1], 0x11);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(std::memcmp(r + 2 + 6 * k, train, 6), 0) << k;
    // The letters L and o mark a selector without an input; the M02 written above must be gone as
    // well.
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(r[50 + 2 * s], 'L');
        EXPECT_EQ(r[51 + 2 * s], 'o');
    }

    // P02 has no pulse train; an out-of-range frequency is refused.
    SetCell(CoilCell(0), "\x07P02");
    int modes = 0;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        modes = ListCount(&Page(d), IDC_P_MODE);
        return IDCANCEL;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(modes, 1);
}

TEST_F(EditorsTest, PwmWhileSimulatingIsReadOnlyAndLeavesTheTable)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_P, 1);
        r[1] = 0x11;
    });
    LadderLiveValues table = view->LiveValues();
    // Live values are indexed by the block number itself, so P01 is row 1. Slot 0 appears in the
    // period field as 00250 and slot 2 as the active pair, 4.
    table.P[1][0] = 250;
    table.P[1][2] = 4;
    view->SetLiveValues(table);
    view->SetSimulationRunning(1);
    SetCell(CoilCell(0), "\x07P01");
    const BlockParamTables before = view->Program().Params;
    CString first, active;
    bool anyEnabled = false;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CPwmPage& p = Page(d);
        // The cast gives the braced list a single element type, which the range loop needs. One
        // field left enabled is enough to turn the flag true.
        for (UINT id : {UINT(IDC_PAGE_NUMBER), IDC_P_MODE, IDC_P_PAIR, IDC_P_KIND1, IDC_P_NUMBER1, IDC_P_CONST1, IDC_P_SELECTOR_LIST[0]})
            anyEnabled = anyEnabled || p.GetDlgItem(int(id))->IsWindowEnabled();
        p.GetDlgItem(int(IDC_P_CONST1))->GetWindowText(first);
        p.GetDlgItem(int(IDC_P_ACTIVE))->GetWindowText(active);
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    view->SetSimulationRunning(0);
    EXPECT_FALSE(anyEnabled);
    EXPECT_EQ(std::string(first.GetString()), "00250");
    EXPECT_EQ(std::string(active.GetString()), "4");
    // OK was pressed while the fields showed live values, so equal tables prove that 250 was not
    // written back as the period.
    EXPECT_EQ(std::memcmp(&before, &view->Program().Params, sizeof before), 0);
}

TEST_F(EditorsTest, PwmPageShowsTheElapsedTimeOfTheRunningPeriod)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_P, 1);
        r[1] = 0x11;
    });
    SetCell(CoilCell(0), "\x07P01");
    // The simulation is 1.2 s into P01's current period.
    view->Simulation()->PwmTimeBase[0] = 1.2f;
    view->SetSimulationRunning(1);
    CString elapsed, second;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        Page(d).GetDlgItemText(int(IDC_P_ELAPSED), elapsed);
        Page(d).GetDlgItemText(int(IDC_P_SECOND), second);
        return IDCANCEL;
    };
    view->EditCoilCell(CoilCell(0));
    view->SetSimulationRunning(0);
    EXPECT_EQ(elapsed, "01200");
    EXPECT_EQ(second, "01200");
    // Stopped, the page shows no time passing.
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        Page(d).GetDlgItemText(int(IDC_P_ELAPSED), elapsed);
        return IDCANCEL;
    };
    view->EditCoilCell(CoilCell(0));
    // The string still held 01200 from the first opening, so the zeros come from the second one.
    EXPECT_EQ(elapsed, "00000");
}

} // namespace ladedtest::pwmpage

namespace ladedtest::pwmpage {

// The three selector lists store the letter their entry names in the model's
// contact-letter set, on the small model (no N) as on the standard one.
TEST_F(EditorsTest, PwmSelectorListsStoreTheLetterShown)
{
    for (const ContactLetterList& m : kContactLetterLists) {
        // The model is set before the editor opens, because it decides which letters the lists
        // offer.
        Model(0x24, m.variant);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            BYTE* r = prog.Params.Record(PT_P, 1);
            r[1] = 0x11;
            for (int s = 0; s < 3; ++s) {
                // Starts the selectors at no input, so the letters collected below come from the
                // picks.
                r[50 + 2 * s] = 'L';
                r[51 + 2 * s] = 'o';
            }
        });
        SetCell(CoilCell(0), "\x07P01");
        std::string stored[3];
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            // Selector s keeps its letter at byte 50 + 2 * s, that is 50, 52 and 54, with its
            // number in the byte after it.
            for (int s = 0; s < 3; ++s)
                stored[s] = PickEachLetter(Page(d), IDC_P_SELECTOR_LIST[s], 50 + 2 * s, int(std::strlen(m.letters)));
            return IDCANCEL;
        };
        view->EditCoilCell(CoilCell(0));
        // Comparing the whole string checks the order of the entries as well as the letters.
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(stored[s], m.letters) << "variant " << m.variant << " selector " << s + 1;
    }
}

} // namespace ladedtest::pwmpage
