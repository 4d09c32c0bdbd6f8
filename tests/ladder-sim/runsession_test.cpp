// A run of the simulation in VLMLAD as a user drives it: Run, switches
// clicked on the input panel, the contacts turning green scan by scan, the
// input panels looked at, Pause and Stop.
#include "tests/ladder-app/viewtools_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include "ladder/view/hsinputsetupdlg.h"
#include "shell/simpanels/hsinputsetup.h"
#include "shell/simpanels/inputpanels.h"
#include "ladder/panel/ladderpanel.h"
#include "ladder/sim/laddersim.h"
#include "ladder/view/paramboxpicture.h"
#include "ladder/view/runhost.h"

#include <QApplication>
#include <QMenu>
#include <QColor>

namespace ladtest {
namespace {

class RunSessionTest : public ViewToolsTest {
protected:
    void SetUp() override
    {
        vlm::SetManualTimers(true);
        ViewToolsTest::SetUp();
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            std::memset(prog.LadderTextGrid, ' ', LAD_GRID_BYTES);
            std::memset(prog.LadderLinkGrid, 0, LAD_GRID_BYTES);
        });
        SetCell(0, 0, "I01 ");
        SetCell(0, 1, "----");
        SetCell(0, 2, "----");
        SetCell(0, 3, "\x07Q01");
        SetCell(1, 0, "I02 ");
        SetCell(1, 1, "----");
        SetCell(1, 2, "----");
        SetCell(1, 3, "\x07Q02");
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            prog.ApplyRowLayout();
            prog.RecountUsage();
        });
        // A wide model with extension inputs.
        ASSERT_TRUE(UseModelWithCode(0x10, true));
    }
    void TearDown() override
    {
        ViewToolsTest::TearDown();
        vlm::SetManualTimers(false);
    }

    // Makes the first catalogue model with that code (and with X inputs or
    // none) the document's.
    bool UseModelWithCode(int code, bool withX)
    {
        const CLadderDocument* doc = view->GetDocument();
        for (std::size_t i = 0; i < doc->m_pModelCatalogue.size(); ++i)
            if (view->Program().ModelIndexToCode(int(i)) == code && (doc->m_pModelCatalogue[i].X > 0) == withX) {
                view->SetDocumentModel(int(i), 1);
                return true;
            }
        return false;
    }
    // Makes the catalogue model of that name the document's.
    bool UseModelNamed(const char* name)
    {
        const CLadderDocument* doc = view->GetDocument();
        for (std::size_t i = 0; i < doc->m_pModelCatalogue.size(); ++i)
            if (doc->m_pModelCatalogue[i].Mode == name) {
                view->SetDocumentModel(int(i), 1);
                return true;
            }
        return false;
    }
    // Green pixels of the simulation's energised pen in a band of the view
    // around the rung of displayed row d.
    int GreenPixels(int d)
    {
        view->Invalidate(TRUE);
        vlm::PumpMessages(0);
        const QImage img = view->GetWidget()->grab().toImage();
        int n = 0;
        for (int y = 62 * d + 35; y < 62 * d + 70 && y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (QColor(img.pixel(x, y)) == QColor(0, 255, 0))
                    ++n;
        return n;
    }
    // Pixels that are neither white nor the window's grey: something drawn.
    static int DrawnPixels(CWnd* wnd)
    {
        vlm::PumpMessages(0);
        const QImage img = wnd->GetWidget()->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (QColor(img.pixel(x, y)).lightness() < 100)
                    ++n;
        return n;
    }
};

TEST_F(RunSessionTest, RunClickAnInputTheRungTurnsGreenStop)
{
    EXPECT_EQ(GreenPixels(0), 0);
    Command(ID_LAD_SIMULATOR);
    ASSERT_EQ(view->SimulationRunning(), 1);
    EXPECT_EQ(vlm::TimerInterval(view, 1), 400);
    EXPECT_EQ(vlm::TimerInterval(view, 2), 400);
    // The input panels of a first run are open.
    CInputSwitchPanel* switches = view->Tools().InputSwitchPanel();
    ASSERT_TRUE(switches->IsShown());
    EXPECT_TRUE(view->Tools().TempSimPanel()->IsShown());
    EXPECT_TRUE(view->Tools().AnalogSimPanel()->IsShown());
    EXPECT_TRUE(view->Tools().AnalogInputPanel()->IsShown());

    ASSERT_TRUE(vlm::FireTimer(view, 1));
    // With I01 off only the horizontal links of the rung show the run's green.
    const int linksOnly = GreenPixels(0);
    EXPECT_GT(linksOnly, 0);
    Click(switches, CInputSwitchPanel::FIRST_I); // I01
    EXPECT_EQ(view->OperandState(LK_I, 1), 1);
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_EQ(view->OperandState(LK_Q, 1), 1);
    Shot(view, "ladder-sim-rung-on.png");
    EXPECT_GT(GreenPixels(0), linksOnly + 60) << "contact and coil of the rung";
    EXPECT_EQ(GreenPixels(1), linksOnly) << "I02 is off";
    // The rung shows Q01; the switch panel has no output lamps.
    EXPECT_FALSE(switches->GetDlgItem(int(CInputSwitchPanel::FIRST_Q))->IsWindowVisible());

    // An analog input above 9.80 V is the input I09 as well.
    Type(view->Tools().AnalogInputPanel(), 2001, "9.85");
    EXPECT_EQ(view->OperandState(LK_I, 9), 1);
    EXPECT_FLOAT_EQ(view->Simulation()->AnalogInputValues[0], 9.85f);
    Type(view->Tools().TempSimPanel(), 1366, "021.5");
    EXPECT_EQ(view->Simulation()->TemperatureTenths[0], 215);

    // Paused: no scan; resumed: the scan runs again.
    Command(ID_LAD_SIMULATOR_PAUSE);
    EXPECT_EQ(State(ID_LAD_SIMULATOR_PAUSE).checked, 1);
    EXPECT_EQ(vlm::TimerInterval(view, 1), -1);
    Command(ID_LAD_SIMULATOR_PAUSE);
    EXPECT_EQ(vlm::TimerInterval(view, 1), 400);

    Click(switches, CInputSwitchPanel::FIRST_I);
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_EQ(view->OperandState(LK_Q, 1), 0);
    EXPECT_EQ(GreenPixels(0), linksOnly);

    // Closing a panel in the run keeps it closed in the next.
    Command(ID_LAD_ANALOG_SIM_PANEL);
    EXPECT_FALSE(view->Tools().AnalogSimPanel()->IsShown());
    EXPECT_TRUE(State(ID_LAD_SIMULATOR_STOP).enabled);
    Command(ID_LAD_SIMULATOR_STOP);
    EXPECT_EQ(view->SimulationRunning(), 0);
    EXPECT_FALSE(State(ID_LAD_SIMULATOR_STOP).enabled);
    EXPECT_EQ(vlm::TimerInterval(view, 1), -1);
    EXPECT_EQ(switches->GetSafeHwnd(), nullptr);
    EXPECT_EQ(view->Tools().TempSimPanel()->GetSafeHwnd(), nullptr);
    Command(ID_LAD_SIMULATOR);
    EXPECT_TRUE(view->Tools().InputSwitchPanel()->IsShown());
    EXPECT_FALSE(view->Tools().AnalogSimPanel()->IsShown());
    EXPECT_EQ(view->OperandState(LK_I, 1), 0) << "inputs start off";
    Command(ID_LAD_SIMULATOR);
}

TEST_F(RunSessionTest, InputPanelsAsTheUserSeesThem)
{
    Command(ID_LAD_SIMULATOR);
    ASSERT_EQ(view->SimulationRunning(), 1);
    Click(view->Tools().InputSwitchPanel(), CInputSwitchPanel::FIRST_I + 1); // I02
    Click(view->Tools().InputSwitchPanel(), CInputSwitchPanel::FIRST_X);     // X01
    Type(view->Tools().AnalogSimPanel(), 1366, "3.30");
    EXPECT_FLOAT_EQ(view->Simulation()->AnalogInputValues[4], 3.3f);
    struct Spot {
        CWnd* wnd;
        int x, y;
        const char* file;
    } spots[] = {{view->Tools().InputSwitchPanel(), 10, 420, "ladder-sim-input-switches.png"},
                 {view->Tools().AnalogInputPanel(), 640, 420, "ladder-sim-analog-inputs.png"},
                 {view->Tools().AnalogSimPanel(), 640, 600, "ladder-sim-analog-sliders.png"},
                 {view->Tools().TempSimPanel(), 640, 780, "ladder-sim-temperatures.png"}};
    for (const Spot& s : spots) {
        ASSERT_TRUE(s.wnd->IsWindowVisible()) << s.file;
        CRect r;
        s.wnd->GetWindowRect(&r);
        s.wnd->MoveWindow(s.x, s.y, r.Width(), r.Height());
        Shot(s.wnd, s.file);
        EXPECT_GT(DrawnPixels(s.wnd), 200) << s.file;
    }
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    Shot(frame, "ladder-sim-run.png");
    EXPECT_GT(GreenPixels(1), GreenPixels(0) + 60) << "I02 powers the second rung";
    EXPECT_EQ(ItemText(view->Tools().InputSwitchPanel(), CInputSwitchPanel::FIRST_X),
              ItemText(view->Tools().InputSwitchPanel(), CInputSwitchPanel::IMG_BUTTON_ON));
    Command(ID_LAD_SIMULATOR_STOP);
}

// A parameter chain deeper than six levels keeps the editor out of run mode
// with a message that names the element.
TEST_F(RunSessionTest, TooDeepReferenceRefusesTheRun)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* aq = prog.Params.Record(PT_AQ, 1);
        aq[1] = 0x70; // AQ01 names itself, in the value behind the record's number byte
        aq[2] = 1;
        aq[3] = 0;
    });
    asked.clear();
    Command(ID_LAD_SIMULATOR);
    EXPECT_EQ(view->SimulationRunning(), 0);
    EXPECT_EQ(vlm::TimerInterval(view, 1), -1);
    bool named = false;
    for (const CString& t : TakeTexts())
        named = named || std::string(t).find("AQ01") != std::string::npos;
    EXPECT_TRUE(named);
}

// The input buttons a model lacks are disabled when the panel opens.
TEST_F(RunSessionTest, InputButtonsTheModelLacks)
{
    struct Case {
        int code;
        const char* enabled; // I01..I0C
    } cases[] = {{0x10, "111111111111"}, {0x18, "111111111111"}, {0x08, "111111000000"},
                 {0x00, "111111001100"}, {0x48, "111111001100"}};
    for (const Case& c : cases) {
        view->GetDocument()->m_nModelCode = c.code;
        Command(ID_LAD_SIMULATOR);
        ASSERT_EQ(view->SimulationRunning(), 1);
        std::string enabled;
        for (int k = 0; k < 12; ++k)
            enabled += view->Tools().InputSwitchPanel()->GetDlgItem(CInputSwitchPanel::FIRST_I + k)->IsWindowEnabled() ? '1' : '0';
        EXPECT_EQ(enabled, c.enabled) << c.code;
        Command(ID_LAD_SIMULATOR);
    }
}

// The input switch panel shows the groups of the ladder editor: twelve I
// buttons (those the module lacks disabled), X01 to X0C on every model (the
// contact editor takes them on every model, so a program may use them), Z01
// to Z04 and one page of M and of N; no Q or Y lamps. The window closes up
// below the N buttons.
TEST_F(RunSessionTest, InputSwitchPanelShowsTheLadderGroupsOfTheModel)
{
    struct Case {
        const char* model;
        int code;
        const char* enabled; // I01..I0C
        const char* shot;
    } cases[] = {{"RQ7-10KR-A", 0x08, "111111000000", "ladder-sim-input-switches-10kr.png"},
                 {"RQ7-20KR-A", 0x18, "111111111111", "ladder-sim-input-switches-wide.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        ASSERT_TRUE(UseModelNamed(c.model));
        ASSERT_EQ(view->GetDocument()->m_nModelCode, c.code);
        Command(ID_LAD_SIMULATOR);
        ASSERT_EQ(view->SimulationRunning(), 1);
        CInputSwitchPanel* p = view->Tools().InputSwitchPanel();
        ASSERT_TRUE(p->IsShown());
        auto visible = [&](UINT id) { return p->GetDlgItem(int(id)) && p->GetDlgItem(int(id))->IsWindowVisible(); };
        std::string enabled;
        for (UINT k = 0; k < 12; ++k) {
            EXPECT_TRUE(visible(CInputSwitchPanel::FIRST_I + k)) << "I button " << k + 1;
            enabled += p->GetDlgItem(int(CInputSwitchPanel::FIRST_I + k))->IsWindowEnabled() ? '1' : '0';
        }
        EXPECT_EQ(enabled, c.enabled);
        for (UINT k = 0; k < 12; ++k) {
            EXPECT_TRUE(visible(CInputSwitchPanel::FIRST_X + k)) << "X button " << k + 1;
            EXPECT_TRUE(p->GetDlgItem(int(CInputSwitchPanel::FIRST_X + k))->IsWindowEnabled()) << "X button " << k + 1;
        }
        for (UINT k = 0; k < 4; ++k)
            EXPECT_TRUE(visible(CInputSwitchPanel::FIRST_Z + k)) << "Z button " << k + 1;
        for (UINT k = 1; k < 16; ++k) {
            EXPECT_TRUE(visible(CInputSwitchPanel::FIRST_M + k)) << "M button " << k;
            EXPECT_TRUE(visible(CInputSwitchPanel::FIRST_N + k)) << "N button " << k;
        }
        for (UINT k = 0; k < 8; ++k)
            EXPECT_FALSE(visible(CInputSwitchPanel::FIRST_Q + k)) << "Q lamp " << k + 1;
        for (UINT k = 0; k < 12; ++k)
            EXPECT_FALSE(visible(CInputSwitchPanel::FIRST_Y + k)) << "Y lamp " << k + 1;
        // The window ends a little below the N buttons: nothing is drawn in
        // what is left of it below them.
        CRect n, window;
        p->GetDlgItem(int(CInputSwitchPanel::FIRST_N + 1))->GetWindowRect(&n);
        p->ScreenToClient(&n);
        p->GetClientRect(&window);
        EXPECT_LT(window.bottom - n.bottom, n.Height() * 3) << "closed up";
        CRect r;
        p->GetWindowRect(&r);
        p->MoveWindow(10, 420, r.Width(), r.Height());
        Shot(p, c.shot);
        vlm::PumpMessages(0);
        const QImage img = p->GetWidget()->grab().toImage();
        int inkBelow = 0, inkOnZ = 0;
        CRect z;
        p->GetDlgItem(int(CInputSwitchPanel::FIRST_Z))->GetWindowRect(&z);
        p->ScreenToClient(&z);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const bool ink = QColor(img.pixel(x, y)).lightness() < 100;
                inkBelow += ink && y > n.bottom + 2 && y < img.height() - 2;
                inkOnZ += ink && z.PtInRect(CPoint(x, y));
            }
        EXPECT_GT(inkOnZ, 0) << "the Z button is drawn";
        EXPECT_EQ(inkBelow, 0) << "no lamps below the N buttons";
        Command(ID_LAD_SIMULATOR);
    }
}

// On a model without extension inputs a rung may still use X01 (the contact
// editor takes it): its button is there and switches the rung.
TEST_F(RunSessionTest, WithoutExtensionAnXContactIsSwitchedFromThePanel)
{
    ASSERT_TRUE(UseModelNamed("RQ7-10KR-A"));
    SetCell(0, 0, "X01 ");
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        prog.ApplyRowLayout();
        prog.RecountUsage();
    });
    Command(ID_LAD_SIMULATOR);
    ASSERT_EQ(view->SimulationRunning(), 1);
    CInputSwitchPanel* switches = view->Tools().InputSwitchPanel();
    ASSERT_TRUE(switches->IsShown());
    CWnd* x01 = switches->GetDlgItem(int(CInputSwitchPanel::FIRST_X));
    ASSERT_TRUE(x01 && x01->IsWindowVisible() && x01->IsWindowEnabled());
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_EQ(view->OperandState(LK_Q, 1), 0);
    Click(switches, CInputSwitchPanel::FIRST_X);
    EXPECT_EQ(view->OperandState(LK_X, 1), 1);
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_EQ(view->OperandState(LK_Q, 1), 1);
    EXPECT_EQ(ItemText(switches, CInputSwitchPanel::FIRST_X), ItemText(switches, CInputSwitchPanel::IMG_BUTTON_ON));
    Command(ID_LAD_SIMULATOR);
}

// A run opens the input panels of the model only, each beside the others.
TEST_F(RunSessionTest, TheRunOpensTheModelsPanelsBesideEachOther)
{
    const struct {
        int code;
        bool extension; // A05..A08 and AT01..AT04
    } kModels[] = {{0x00, false}, {0x10, true}};
    for (const auto& m : kModels) {
        SCOPED_TRACE(testing::Message() << "model code " << m.code);
        view->GetDocument()->m_nModelCode = m.code;
        Command(ID_LAD_SIMULATOR);
        ASSERT_EQ(view->SimulationRunning(), 1);
        EXPECT_EQ(view->Tools().TempSimPanel()->IsShown(), m.extension);
        EXPECT_EQ(view->Tools().AnalogSimPanel()->IsShown(), m.extension);
        std::vector<CRect> rects;
        for (CSimToolPanel* p : {static_cast<CSimToolPanel*>(view->Tools().InputSwitchPanel()),
                                 static_cast<CSimToolPanel*>(view->Tools().AnalogInputPanel()),
                                 static_cast<CSimToolPanel*>(view->Tools().AnalogSimPanel()),
                                 static_cast<CSimToolPanel*>(view->Tools().TempSimPanel()),
                                 static_cast<CSimToolPanel*>(view->Tools().HSInputPanel())})
            if (p->IsShown()) {
                CRect r;
                p->GetWindowRect(&r);
                rects.push_back(r);
            }
        EXPECT_GE(rects.size(), m.extension ? 4u : 2u);
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                CRect both;
                EXPECT_FALSE(both.IntersectRect(rects[i], rects[j])) << i << " over " << j;
            }
        Command(ID_LAD_SIMULATOR);
    }
}

// Every tick is dropped while the element editor is open.
TEST_F(RunSessionTest, TicksWaitForTheElementEditor)
{
    Command(ID_LAD_SIMULATOR);
    Click(view->Tools().InputSwitchPanel(), CInputSwitchPanel::FIRST_I);
    view->Editing().SetEditorOpen(1);
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_EQ(view->OperandState(LK_Q, 1), 0);
    view->Editing().SetEditorOpen(0);
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_EQ(view->OperandState(LK_Q, 1), 1);
    Command(ID_LAD_SIMULATOR_STOP);
}

} // namespace
// The pulses per edge set in the high-speed input window are what a
// high-speed counter on I01 adds for each rising edge.
TEST_F(RunSessionTest, HighSpeedCounterAddsThePulsesSetInTheInputWindow)
{
    for (int c = 0; c < 3; ++c)
        SetCell(2, c, "----");
    SetCell(2, 3, "\x07" "C01");
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_C, 1);
        r[1] = 0x71;                           // mode 7 on I01
        r[2] = 0x00, r[3] = 0x01, r[8] = 0x00; // preset 100
        r[6] = 'L', r[7] = 'o';
    });
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RecountUsage(); });
    Command(ID_LAD_SIMULATOR);
    ASSERT_EQ(view->SimulationRunning(), 1);
    lad::CHSInputSetupDlg* hs = view->Tools().HSInputPanel();
    ASSERT_TRUE(hs->IsShown());
    Type(hs, IDC_HS_FIRST_VALUE, "4");
    Click(hs, IDC_LAD_HS_APPLY);
    ASSERT_TRUE(vlm::FireTimer(view, 1)); // the first scan counts nothing
    CInputSwitchPanel* switches = view->Tools().InputSwitchPanel();
    std::string counts;
    for (int edge = 0; edge < 2; ++edge) {
        Click(switches, CInputSwitchPanel::FIRST_I); // I01 on
        ASSERT_TRUE(vlm::FireTimer(view, 1));
        Click(switches, CInputSwitchPanel::FIRST_I); // I01 off
        ASSERT_TRUE(vlm::FireTimer(view, 1));
        counts += std::to_string(view->LiveValues().Counter[1][0]) + " ";
    }
    EXPECT_EQ(counts, "4 8 ");
    Command(ID_LAD_SIMULATOR);
}

// A data register's box shows its preset while the program runs, as it does
// while a relay is monitored: DR01 with the preset 01234 on a rung that is
// off and then on.
TEST_F(RunSessionTest, DataRegisterBoxShowsItsPresetWhileRunning)
{
    SetCell(2, 0, "I03 ");
    SetCell(2, 1, "----");
    SetCell(2, 2, "----");
    SetCell(2, 3, "DR01");
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* preset = prog.Params.Record(PT_DR, 1) + REC_DR_VALUE;
        preset[0] = 0x00, preset[1] = 0x12, preset[2] = 0x34; // the constant 01234
        prog.ApplyRowLayout();
        prog.RecountUsage();
    });
    auto shown = [&](int y) {
        ParamBoxPicture box;
        EXPECT_TRUE(view->BuildParamBox(2, box));
        const ParamBoxText* t = box.TextAt(705, y);
        return t ? std::string(t->Text.GetString()) : std::string("(nothing)");
    };
    EXPECT_EQ(shown(61), " 01234"); // before the run
    Command(ID_LAD_SIMULATOR);
    ASSERT_EQ(view->SimulationRunning(), 1);
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_EQ(shown(48), " 00000"); // the rung is off: no value taken yet
    EXPECT_EQ(shown(61), " 01234");
    view->SetOperandState(LK_I, 3, 1);
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_EQ(shown(48), " 01234");
    EXPECT_EQ(shown(61), " 01234");
    Command(ID_LAD_SIMULATOR);
}

// The COIL REC. setting of the relay's SET page (the program's size-mode
// setting) reaches the run: 2 takes the highest marker on among M01..M20.
TEST_F(RunSessionTest, CoilRecordSettingChoosesTheRangeOfTheRun)
{
    view->Program().SizeModeSetting() = 2;
    Command(ID_LAD_SIMULATOR);
    ASSERT_EQ(view->SimulationRunning(), 1);
    view->SetOperandState(LK_M, 0x07, 1);
    view->SetOperandState(LK_M, 0x1E, 1);
    view->SetOperandState(LK_M, 0x25, 1);
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_EQ(view->Simulation()->CoilRecHighest, 0x1E);
    Command(ID_LAD_SIMULATOR);
}

// Hundredths typed into the analog panels are taken as typed: 4.80 V is
// 480 hundredths, and with a gain of 10 the scaled value 4800; 5.20 V gives
// 5200; the slider stands at the hundredths.
TEST_F(RunSessionTest, AnalogInputsTakeTheHundredthsTyped)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* a = prog.Params.Record(PT_ANALOG, 1);
        a[1] = 0x00, a[2] = 0x10, a[3] = 0x00, a[4] = 0x00; // gain 10, offset 0
    });
    Command(ID_LAD_SIMULATOR);
    ASSERT_EQ(view->SimulationRunning(), 1);
    const struct {
        const char* typed;
        int position, scaled;
    } cases[] = {{"4.80", 480, 4800}, {"5.20", 520, 5200}, {"4.79", 479, 4790}, {"0.29", 29, 290}};
    for (const auto& c : cases) {
        Type(view->Tools().AnalogInputPanel(), 2001, c.typed);
        ASSERT_TRUE(vlm::FireTimer(view, 1));
        EXPECT_EQ(view->Simulation()->ScaledAnalogValues[0], c.scaled) << c.typed;
        EXPECT_EQ(view->Tools().AnalogInputPanel()->m_Slider[0].GetPos(), c.position) << c.typed;
        // A05 on the slider panel: its slider and its current word (four
        // times the hundredths, at most 2000).
        Type(view->Tools().AnalogSimPanel(), 1366, c.typed);
        EXPECT_EQ(view->Tools().AnalogSimPanel()->m_Slider[0].GetPos(), c.position) << c.typed;
        EXPECT_EQ(view->RunHost()->AnalogCurrentValues[0], std::min(4 * c.position, 2000)) << c.typed;
    }
    Command(ID_LAD_SIMULATOR);
}

// The run's input windows ask to be shown without taking the keyboard from
// the ladder, and the editor's shortcuts work from them as from the ladder:
// Ctrl+S asks where to save from a switch and from a value field alike.
TEST_F(RunSessionTest, TheRunsWindowsLeaveTheKeyboardAndPassTheEditorsShortcuts)
{
    // Where a user's key goes: the focused control, else the active window.
    auto keyboard = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    };
    auto saveAsked = [&] {
        QWidget* to = keyboard();
        const int before = CountAsked(0, vlm::ModalRequest::FileDialog);
        if (to)
            QTest::keyClick(to, Qt::Key_S, Qt::ControlModifier);
        vlm::PumpMessages(0);
        return CountAsked(0, vlm::ModalRequest::FileDialog) - before;
    };
    frame->GetWidget()->activateWindow();
    view->GetClientWidget()->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->GetWidget()));
    EXPECT_EQ(saveAsked(), 1) << "from the ladder";
    Command(ID_LAD_SIMULATOR);
    ASSERT_EQ(view->SimulationRunning(), 1);
    struct Place {
        const char* what;
        CWnd* window;
        UINT control;
    };
    const Place places[] = {{"a switch", view->Tools().InputSwitchPanel(), CInputSwitchPanel::FIRST_I},
                            {"a value field", view->Tools().AnalogInputPanel(), 2001}};
    // (The offscreen platform activates a window it shows all the same.)
    for (const Place& place : places) {
        ASSERT_TRUE(place.window->IsWindowVisible()) << place.what;
        EXPECT_TRUE(place.window->GetWidget()->testAttribute(Qt::WA_ShowWithoutActivating)) << place.what;
    }
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        place.window->GetWidget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(place.window->GetWidget()));
        QWidget* target = place.window->GetDlgItem(int(place.control))->GetWidget();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
        if (target->focusPolicy() != Qt::NoFocus)
            target->setFocus();
        vlm::PumpMessages(0);
        ASSERT_NE(keyboard(), nullptr);
        ASSERT_EQ(keyboard()->window(), place.window->GetWidget()) << "the keyboard is not in the window";
        EXPECT_EQ(saveAsked(), 1);
    }
    EXPECT_EQ(view->SimulationRunning(), 1);
    Command(ID_LAD_SIMULATOR_STOP);
}

// The menu of the main window that is open now (null when none is), once
// it has come up.
static QMenu* OpenedMenu()
{
    const bool open = QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; });
    return open ? qobject_cast<QMenu*>(QApplication::activePopupWidget()) : nullptr;
}

// Run by its shortcut and Stop Simulation from the Online menu by its
// letters: the ladder keeps the keyboard through both, and its next arrow key
// moves the edit cursor.
TEST_F(RunSessionTest, RunAndStopByKeysLeaveTheKeyboardWithTheLadder)
{
    QWidget* ladder = view->GetClientWidget();
    frame->GetWidget()->activateWindow();
    ladder->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->GetWidget()));
    QTest::keyClick(ladder, Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(view->SimulationRunning(), 1);
    // The run's windows show without taking the keyboard (a window manager
    // leaves the main window active; this test platform activates every
    // window it shows, so the test gives the main window back).
    frame->GetWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == frame->GetWidget(); }));
    EXPECT_EQ(CWnd::GetFocus(), view) << "the run took the keyboard from the ladder";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    QMenu* online = OpenedMenu();
    ASSERT_NE(online, nullptr) << "Alt+O opened no menu";
    EXPECT_EQ(online->title(), "&Online");
    QTest::keyClick(online, Qt::Key_N); // Stop Simulatio&n
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->SimulationRunning() == 0; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return CWnd::GetFocus() == view; }))
        << "the keyboard is not with the ladder after the stop";

    const LadderCursor before = view->FindCursor();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    vlm::PumpMessages(0);
    EXPECT_EQ(view->FindCursor().Column, before.Column + 1);
    EXPECT_EQ(view->FindCursor().Row, before.Row);
}

// After a click on a switch of the Input Switch window, the editor's menus
// open by their letters from it: Alt+O, then Stop Simulation by its letter,
// stops the run.
TEST_F(RunSessionTest, TheEditorsMenusOpenByTheirLettersFromTheInputSwitches)
{
    Command(ID_LAD_SIMULATOR);
    ASSERT_EQ(view->SimulationRunning(), 1);
    CInputSwitchPanel* switches = view->Tools().InputSwitchPanel();
    ASSERT_TRUE(switches->IsShown());
    // The click of a user: the window becomes the active one, the switch
    // takes the keyboard.
    switches->GetWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == switches->GetWidget(); }));
    QWidget* i01 = switches->GetDlgItem(int(CInputSwitchPanel::FIRST_I))->GetWidget();
    QTest::mouseClick(i01, Qt::LeftButton);
    vlm::PumpMessages(0);
    ASSERT_EQ(view->OperandState(LK_I, 1), 1) << "the click did not switch I01";
    ASSERT_EQ(QApplication::focusWidget(), i01);

    QTest::keyClick(i01, Qt::Key_O, Qt::AltModifier);
    QMenu* online = OpenedMenu();
    ASSERT_NE(online, nullptr) << "Alt+O opened no menu";
    EXPECT_EQ(online->title(), "&Online");
    QTest::keyClick(online, Qt::Key_N); // Stop Simulatio&n
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->SimulationRunning() == 0; }));
}

} // namespace ladtest
