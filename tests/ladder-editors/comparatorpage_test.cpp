// The analog comparator page driven from the coil editor.
#include "tests/ladder-editors/editors_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "tests/ladder-editors/comparatormodes.h"
#include "tests/ladder-sim/simfixture.h"

#include <QLabel>

namespace ladedtest::comparatorpage {

namespace {
// Checks the comparator page through the coil editor: operands, constants, mode and option are set
// on the page, and the bytes of the block's PT_G record are compared after OK. Tests prepare the
// record, open the editor on a G cell and let a registered handler work on the page while the
// dialog is open. One test goes further and runs the written record in a simulation, comparing its
// output and the mode's text with the same table. Another opens the page during a simulation,
// where it shows live values and must leave the record alone.
CComparatorPage& Page(CDialog* d)
{
    return dynamic_cast<CCoilDlg*>(d)->m_G;
}

CString Text(CWnd* page, UINT id)
{
    CString t;
    page->GetDlgItem(int(id))->GetWindowText(t);
    return t;
}
} // namespace

TEST(ComparatorConstant, TypedTexts)
{
    // A constant of 00.00 to 99.99: its BCD whole part and hundredths.
    const NumberFormat constant = NumberFormat::Fixed(0, 9999, 2, 2);
    const struct {
        const char* text;
        BYTE whole, hundredths;
    } cases[] = {{"5", 0x05, 0x00}, {".5", 0x00, 0x50}, {"75.50", 0x75, 0x50}, {"7.", 0x07, 0x00}, {"12.3", 0x12, 0x30}, {"99.99", 0x99, 0x99}};
    for (const auto& c : cases) {
        const std::optional<long> hundredths = NumberOfText(constant, c.text);
        ASSERT_TRUE(hundredths.has_value()) << c.text;
        // The start value 0xEE appears in no expected result, so a byte left unwritten is noticed.
        BYTE w = 0xEE, h = 0xEE;
        CountBcdDigits(*hundredths, w, h);
        EXPECT_EQ(w, c.whole) << c.text;
        EXPECT_EQ(h, c.hundredths) << c.text;
    }
    // Three whole digits already exceed the format's two, and no further typing could make them
    // valid.
    EXPECT_FALSE(CanBecomeNumber(constant, "123"));
}

// Ax keeps its kind in byte 6 and its number in byte 4. For Ref, the T, V and C rows put
// everything into byte 2, while the DR and AS rows have 0xA0 there, a second code in byte 3 and
// the number in byte 8.
TEST_F(EditorsTest, ComparatorOperandOfEachKind)
{
    // Which operand, kind entry picked, number typed, bytes written.
    enum Which { AX, REF };
    const struct {
        Which which;
        int entry;
        const char* number;
        int byte1, value1, byte2, value2, byte3, value3;
    } cases[] = {
        {AX, 6, "03", 6, 0xF7, 4, 0x03, 0, 0x81},   // AQ03
        {AX, 1, "08", 6, 0xF2, 4, 0x08, 0, 0x81},   // V08
        {AX, 12, "0F", 6, 0xFD, 4, 0x0F, 0, 0x81},  // AR0F
        {REF, 3, "14", 2, 0xE4, 3, 0x00, 8, 0x00},  // T14
        {REF, 7, "F0", 2, 0xA0, 3, 0x03, 8, 0xF0},  // DRF0
        {REF, 1, "", 2, 0xD1, 3, 0x00, 8, 0x00},    // V01
        {REF, 8, "", 2, 0xA0, 3, 0x04, 8, 0x01},    // AS01
        {REF, 4, "1F", 2, 0xFF, 3, 0x00, 8, 0x00},  // C1F
    };
    for (const auto& c : cases) {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            BYTE* r = prog.Params.Record(PT_G, 1);
            // Clears the nine bytes after the first, so nothing is left from the previous case.
            // Byte 0 is kept, and the Ax rows expect it to be 0x81 still.
            std::memset(r + 1, 0, 9);
            r[1] = 0x10;
        });
        const BYTE* r = view->Program().Params.Record(PT_G, 1);
        SetCell(CoilCell(0), "\x07G01");
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            CComparatorPage& p = Page(d);
            Pick(&p, c.which == AX ? IDC_G_AX_KIND : IDC_G_REF_KIND, c.entry);
            // An empty number means the field is not touched; the number 01 offered with the new
            // kind is then expected in the record.
            if (*c.number)
                p.GetDlgItem(int(c.which == AX ? IDC_G_AX_NUMBER : IDC_G_REF_NUMBER))->SetWindowText(c.number);
            vlm::PumpMessages(0);
            return IDOK;
        };
        view->EditCoilCell(CoilCell(0));
        EXPECT_EQ(r[c.byte1], c.value1) << c.entry << c.number;
        EXPECT_EQ(r[c.byte2], c.value2) << c.entry << c.number;
        EXPECT_EQ(r[c.byte3], c.value3) << c.entry << c.number;
    }
}

TEST_F(EditorsTest, ComparatorConstantsModesAndOption)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_G, 2);
        // Mode 1 with option 0, and the constant 75.50 for Ax: its whole part is in byte 6 and its
        // hundredths in byte 4, both BCD.
        r[1] = 0x10;
        r[6] = 0x75;
        r[4] = 0x50;
    });
    const BYTE* r = view->Program().Params.Record(PT_G, 2);
    SetCell(CoilCell(0), "\x07G02");
    CString ax;
    int axEntry = -1;
    // Both start as true, the opposite of what is expected, so they fail unless the handler has
    // run.
    bool refIn3 = true, ayIn5 = true;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CComparatorPage& p = Page(d);
        ax = Text(&p, IDC_G_AX_CONST);
        axEntry = dynamic_cast<CComboBox*>(p.GetDlgItem(int(IDC_G_AX_KIND)))->GetCurSel();
        Save(d, "comparator-page.png");
        // The Option list stands clear of its label: the label's text ends
        // left of the list.
        {
            QWidget* option = p.GetDlgItem(int(IDC_G_OPTION))->GetWidget();
            QLabel* label = nullptr;
            for (QLabel* l : p.GetWidget()->findChildren<QLabel*>())
                if (l->text() == "Option")
                    label = l;
            // A fatal assertion cannot be used in a lambda that returns a value, hence the
            // separate test for null before the label is measured.
            EXPECT_NE(label, nullptr);
            if (label) {
                EXPECT_LE(label->x() + label->fontMetrics().horizontalAdvance(label->text()), option->x());
            }
        }
        p.GetDlgItem(int(IDC_G_REF_CONST))->SetWindowText("05.00");
        vlm::PumpMessages(0);
        // Mode 3 compares Ax with Ay, so the Ref and Option controls must be disabled; mode 5
        // compares Ax with Ref, so Ay must be.
        Pick(&p, IDC_G_MODE, 3);
        refIn3 = p.GetDlgItem(int(IDC_G_REF_KIND))->IsWindowEnabled() || p.GetDlgItem(int(IDC_G_OPTION))->IsWindowEnabled();
        Pick(&p, IDC_G_MODE, 5);
        ayIn5 = p.GetDlgItem(int(IDC_G_AY_KIND))->IsWindowEnabled();
        Pick(&p, IDC_G_OPTION, 1);
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(std::string(ax.GetString()), "75.50");
    EXPECT_EQ(axEntry, 0);
    EXPECT_FALSE(refIn3);
    EXPECT_FALSE(ayIn5);
    // The high digit is the mode and the low digit the option: mode 5 with option 1 gives 0x51.
    EXPECT_EQ(r[1], 0x51);
    EXPECT_EQ(r[2], 0x05);
    EXPECT_EQ(r[3], 0x00);
    EXPECT_EQ(r[6], 0x75);
    EXPECT_EQ(r[4], 0x50);
}

// Each mode's text on the page, read as a user reads it, says what the
// simulation then does with the record the page wrote: the output at Ax
// below, at and above the value compared with. The relay's behaviour is the
// reference: the text and the simulation must both agree with it.
TEST_F(EditorsTest, ComparatorModeTextsSayWhatTheSimulationDoes)
{
    using namespace comparatormodes;
    SetCell(CoilCell(0), "\x07G01");
    for (const RelayOutputs& relay : kRelay) {
        SCOPED_TRACE(::testing::Message() << "mode " << relay.mode);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            BYTE* r = prog.Params.Record(PT_G, 1);
            std::memset(r + 1, 0, 9);
            r[1] = 0x10;
            r[6] = 0xF3, r[4] = 1; // Ax = A01
            r[7] = 0xF3, r[5] = 2; // Ay = A02
        });
        CString picked, shownAgain;
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            CComparatorPage& p = Page(d);
            Pick(&p, IDC_G_MODE, relay.mode);
            picked = Text(&p, IDC_G_MODE_TEXT);
            CString ref;
            // Builds the text from hundredths with two digits on each side: 50 becomes 00.50 for
            // mode 1, and 500 becomes 05.00 for the others.
            ref.Format("%.2d.%.2d", RefOf(relay.mode) / 100, RefOf(relay.mode) % 100);
            p.GetDlgItem(int(IDC_G_REF_CONST))->SetWindowText(ref);
            vlm::PumpMessages(0);
            return IDOK;
        };
        view->EditCoilCell(CoilCell(0));
        // Opened again: the text of the stored mode.
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            shownAgain = Text(&Page(d), IDC_G_MODE_TEXT);
            return IDCANCEL;
        };
        view->EditCoilCell(CoilCell(0));
        EXPECT_EQ(shownAgain, picked);
        // The text is evaluated for the five Ax values. For mode 1 the band runs from 4.50 to
        // 5.50, so 4.00 and 6.00 give 0 and the three between give 1.
        EXPECT_EQ(SaidOutputs(picked.GetString(), relay.mode), relay.out) << picked.GetString();

        // The page's record in a simulation.
        simtest::ClockHost host;
        CLadderProgram program{simtest::Context()};
        LadderOperandStates states;
        LadderLiveValues live;
        CLadderSimulation sim{program, states, live, host};
        host.Sim = &sim;
        program.ApplyRowLayout();
        // Sixteen bytes are one row of four cells: the contact I01, two wires and the coil G01.
        // The length leaves out the literal's closing zero.
        std::memcpy(program.LadderTextGrid, "I01 --- --- \x07G01", 16);
        std::memcpy(program.Params.Record(PT_G, 1), view->Program().Params.Record(PT_G, 1), 10);
        sim.Start(false);
        // Closes the contact I01, so that the row feeds the comparator's coil.
        states.State[LK_I][1] = 1;
        std::string simulated;
        for (int ax : kAx) {
            // Elements 0 and 1 are the inputs A01 and A02, which the record names as Ax and Ay.
            // The values are in volts, hence the division by 100.
            sim.AnalogInputValues[0] = float(ax) / 100;
            sim.AnalogInputValues[1] = float(kAy) / 100;
            // Lets the simulation run on with the new input before the output is read.
            host.Advance(400);
            simulated += char('0' + states.State[LK_G][1]);
        }
        EXPECT_EQ(simulated, relay.out);
    }
}

TEST_F(EditorsTest, ComparatorSmallModelHasNoConstantsForAxAndAy)
{
    Model(0x24, 1);
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_G, 1);
        r[1] = 0x10;
        r[6] = 0xF2;
        r[4] = 0x01;
    });
    const BYTE* r = view->Program().Params.Record(PT_G, 1);
    SetCell(CoilCell(0), "\x07G01");
    int kinds = 0, modes = 0, axEntry = -1;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CComparatorPage& p = Page(d);
        kinds = ListCount(&p, IDC_G_AX_KIND);
        modes = ListCount(&p, IDC_G_MODE);
        // Entry 0 is the constant, which this model refuses for Ax: the selection goes back to
        // entry 1, and the record keeps its V operand.
        Pick(&p, IDC_G_AX_KIND, 0);
        axEntry = dynamic_cast<CComboBox*>(p.GetDlgItem(int(IDC_G_AX_KIND)))->GetCurSel();
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(kinds, 5);
    EXPECT_EQ(modes, 6);
    EXPECT_EQ(axEntry, 1);
    EXPECT_EQ(r[6], 0xF2);
}

TEST_F(EditorsTest, ComparatorWhileSimulatingShowsRefValueButKeepsTheRecord)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_G, 4);
        r[1] = 0x10;
        r[2] = 0x01;
        r[3] = 0x25;
    });
    // Starts from the view's present values, so that just the two entries for G04 differ.
    LadderLiveValues table = view->LiveValues();
    table.G[4][0] = 512;
    table.G[4][2] = 77;
    view->SetLiveValues(table);
    view->SetSimulationRunning(1);
    SetCell(CoilCell(0), "\x07G04");
    // The record holds 01.25 for Ref while the live value is 77, shown as 00.77. If OK stored what
    // the page shows, the comparison with this copy would fail.
    const BlockParamTables before = view->Program().Params;
    CString ref, ax;
    bool anyEnabled = false;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CComparatorPage& p = Page(d);
        for (UINT id : {UINT(IDC_PAGE_NUMBER), IDC_G_MODE, IDC_G_AX_KIND, IDC_G_REF_KIND, IDC_G_REF_CONST, IDC_G_OPTION})
            anyEnabled = anyEnabled || p.GetDlgItem(int(id))->IsWindowEnabled();
        ref = Text(&p, IDC_G_REF_CONST);
        ax = Text(&p, IDC_G_AX_VALUE);
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    view->SetSimulationRunning(0);
    EXPECT_FALSE(anyEnabled);
    EXPECT_EQ(std::string(ref.GetString()), "00.77");
    EXPECT_EQ(std::string(ax.GetString()), "05.12");
    EXPECT_EQ(std::memcmp(&before, &view->Program().Params, sizeof before), 0);
}

TEST_F(EditorsTest, ComparatorChannelPickersWriteAxAndRef)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_G, 1);
        std::memset(r + 1, 0, 9);
        r[1] = 0x10;
    });
    const BYTE* r = view->Program().Params.Record(PT_G, 1);
    SetCell(CoilCell(0), "\x07G01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CComparatorPage& p = Page(d);
        auto* ax = dynamic_cast<COperandCombo*>(p.GetDlgItem(int(IDC_G_AX_KIND)));
        auto* ref = dynamic_cast<COperandCombo*>(p.GetDlgItem(int(IDC_G_REF_KIND)));
        EXPECT_TRUE(ax && ref);
        if (!ax || !ref)
            return IDCANCEL;
        Pick(&p, IDC_G_AX_KIND, 6); // AQ
        // Choosing the register in the picker turns the operand into a DR: though the list stood
        // on AQ, the record gets the kind 0xF8 and the register's number 0xD6.
        Click(ax->ATAQPicker(), IDC_PICK_SECOND); // the 12-bit register
        Pick(ax->ATAQPicker(), IDC_PICK_LIST, 2);
        Pick(&p, IDC_G_REF_KIND, 2); // A
        Click(ref->APicker(), IDC_PICK_SECOND);
        Pick(ref->APicker(), IDC_PICK_LIST, 7);
        Save(d, "comparator-picker.png");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(r[6], 0xF8); // DR
    EXPECT_EQ(r[4], 0xD6);
    // Ref uses its long form for a register: 0xA0 in byte 2, 0x03 for DR in byte 3 and the number
    // 0xEF in byte 8, as in the DRF0 case above.
    EXPECT_EQ(r[2], 0xA0);
    EXPECT_EQ(r[3], 0x03);
    EXPECT_EQ(r[8], 0xEF);
}

} // namespace ladedtest::comparatorpage
