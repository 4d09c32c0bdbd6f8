// The simulation's tool windows in the running editor, offscreen: each opens
// from its command and from the start of the simulation, its controls move
// the simulated inputs that the next scan reads, a hidden window comes back
// at its place, and the windows go when the simulation stops.
#include "tests/fbd-sim/simshell_fixture.h"
#include "tests/fbd-sim/cmdprobe.h"
#include "tests/fbd-view/viewclick.h"

#include "fbd/model/blocks.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/dialogs/hssetupdlg.h"
#include "fbd/view/simpanels.h"
#include "fbd/panel/frontpanel.h"
#include "fbd/sim/diagramsim.h"
#include "shell/modelcatalog.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

using namespace shelltest;
using namespace simtest;

namespace {

// The ids of the Input Switch panel's buttons, lamps and labels.
using SwitchIds = CInputSwitchPanel;

BOOL Shown(CWnd* w)
{
    return w && w->GetSafeHwnd() && w->IsWindowVisible();
}

class ToolWindowsTest : public simtest::SimShellTest {
protected:
    CVorloPCDoc* doc = nullptr;

    CItemBase* Add(int type, const char* name, int x, int y)
    {
        CItemBase* b = view->Diagram().CreateBlock(type);
        b->m_strName = name;
        b->m_nX = x;
        b->m_nY = y;
        view->Diagram().AddBlockWithPins(b);
        return b;
    }

    // A diagram of the given model (the catalogue's model of that code where
    // there is one): I01 -> Q01, X01 -> Q02 and whatever `extra` adds.
    void Build(int modelCode)
    {
        ASSERT_TRUE(Start());
        int count = 0, index = -1;
        const BYTE* codes = EditionModelList("KAV", &count);
        for (int i = 0; codes && i < count && index < 0; ++i)
            if (codes[i] == modelCode)
                index = i;
        doc = index >= 0 ? NewWithModel(index) : NewDiagram();
        ASSERT_NE(doc, nullptr);
        frame->MoveWindow(0, 0, 1024, 700);
        view = doc->FirstView();
        ASSERT_NE(view, nullptr);
        doc->ModelCode = modelCode;
        Add(BT_INPUT, "I01", 100, 100);
        Add(BT_OUTPUT, "Q01", 400, 100);
        view->Diagram().AddWire(view->Diagram().m_PinList.FindPin("I01", "0", 1),
                                view->Diagram().m_PinList.FindPin("Q01", "1", 0));
        vlm::PumpMessages(20);
    }

    void Click(CWnd* dlg, UINT id)
    {
        CWnd* c = dlg->GetDlgItem(id);
        ASSERT_NE(c, nullptr) << id;
        QWidget* w = c->GetWidget();
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        vlm::PumpMessages(5);
    }

    // Types into a field as a user does: everything selected, then the keys.
    void Type(CWnd* dlg, UINT id, const char* text)
    {
        CWnd* c = dlg->GetDlgItem(id);
        ASSERT_NE(c, nullptr) << id;
        QWidget* w = c->GetWidget();
        w->setFocus();
        if (auto* f = dynamic_cast<CEdit*>(c))
            f->SetSel(0, -1);
        QTest::keyClicks(w, text);
        vlm::PumpMessages(5);
    }

    CString Text(CWnd* dlg, UINT id)
    {
        CString s;
        dlg->GetDlgItemText(id, s);
        return s;
    }

    // A mouse click at a diagram point, as the user clicks in the view.
    void ClickAt(CPoint diagram)
    {
        viewclick::ClickAt(*view, diagram);
        vlm::PumpMessages(5);
    }
    void ClickBlock(const CItemBase* b) { ClickAt(CPoint(b->m_nX + 30, b->m_nY + 30)); }

    int SliderPos(CWnd* dlg, UINT id) { return static_cast<CSliderCtrl*>(dlg->GetDlgItem(id))->GetPos(); }

    void KeyOnSlider(CWnd* dlg, UINT id, Qt::Key key)
    {
        QWidget* w = dlg->GetDlgItem(id)->GetWidget();
        w->setFocus();
        QTest::keyClick(w, key);
        vlm::PumpMessages(5);
    }
};

} // namespace

TEST_F(ToolWindowsTest, InputSwitchPanelOpensWithTheSimulationAndSwitchesTheNextScan)
{
    Build(0x10);
    EXPECT_EQ(Probe(view, ID_INPUT_SWITCH_PANEL).enabled, 0) << "nothing to switch while editing";
    Command(ID_SIMULATOR);
    ASSERT_TRUE(view->Simulating());
    CInputSwitchPanel* p = view->ToolWindows().InputSwitch();
    ASSERT_TRUE(Shown(p)) << "opens at the start";
    EXPECT_EQ(Probe(view, ID_INPUT_SWITCH_PANEL).checked, 1);

    Click(p, SwitchIds::FIRST_I); // I01
    EXPECT_EQ(view->Sim().OperandImage.I[1], 1);
    EXPECT_EQ(Text(p, SwitchIds::FIRST_I), "ON");
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_EQ(view->Sim().OperandImage.Q[1], 1) << "the next scan reads the switched input";
    ASSERT_TRUE(vlm::FireTimer(view, 1)); // the panel is refreshed before the outputs are copied
    EXPECT_EQ(Text(p, SwitchIds::FIRST_Q), "ON") << "the lamp of Q01 follows the scan";

    // Markers: page 1 shows M10 on its first button; page 0 has none.
    EXPECT_FALSE(p->GetDlgItem(SwitchIds::FIRST_M)->IsWindowVisible());
    auto* combo = static_cast<CComboBox*>(p->GetDlgItem(SwitchIds::IDC_M_PAGE));
    combo->SetCurSel(1);
    p->SendMessage(WM_COMMAND, MAKEWPARAM(SwitchIds::IDC_M_PAGE, CBN_SELCHANGE), LPARAM(combo->GetSafeHwnd()));
    EXPECT_TRUE(p->GetDlgItem(SwitchIds::FIRST_M)->IsWindowVisible());
    Click(p, SwitchIds::FIRST_M);
    EXPECT_EQ(view->Sim().OperandImage.M[0x10], 1);

    // Enter does not close it; the command hides it and shows it at the same place.
    QTest::keyClick(p->GetDlgItem(SwitchIds::FIRST_X)->GetWidget(), Qt::Key_Return);
    EXPECT_TRUE(Shown(p));
    p->SetWindowPos(nullptr, 37, 251, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect before;
    p->GetWindowRect(&before);
    Command(ID_INPUT_SWITCH_PANEL);
    EXPECT_FALSE(Shown(p));
    EXPECT_EQ(Probe(view, ID_INPUT_SWITCH_PANEL).checked, 0);
    Command(ID_INPUT_SWITCH_PANEL);
    ASSERT_TRUE(Shown(p));
    CRect after;
    p->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    EXPECT_EQ(Text(p, SwitchIds::FIRST_I), "ON") << "a re-created panel shows the images at once";

    // Stopping closes it; the next start opens it again where it was.
    Command(ID_SIMULATOR);
    EXPECT_FALSE(p->GetSafeHwnd());
    Command(ID_SIMULATOR);
    ASSERT_TRUE(Shown(p));
    p->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
}

TEST_F(ToolWindowsTest, FixedInputsKeepTheirStateAndHeldBlocksStay)
{
    Build(0x48);
    Add(BT_INPUT, "I07", 100, 300);
    Add(BT_INPUT, "I02", 100, 400);
    Command(ID_SIMULATOR);
    CInputSwitchPanel* p = view->ToolWindows().InputSwitch();
    ASSERT_TRUE(Shown(p));
    // I07 of model 0x48 does not change, but its block takes the state it has.
    view->Diagram().GetBlock("I07")->m_nOutput = 1;
    Click(p, SwitchIds::FIRST_I + 6);
    EXPECT_EQ(view->Sim().OperandImage.I[7], 0);
    EXPECT_EQ(view->Diagram().GetBlock("I07")->m_nOutput, 0);
    // A block the scan holds for this tick keeps its value; the image and the button change.
    view->Diagram().GetBlock("I02")->m_bHold = 1;
    Click(p, SwitchIds::FIRST_I + 1);
    EXPECT_EQ(view->Sim().OperandImage.I[2], 1);
    EXPECT_EQ(Text(p, SwitchIds::FIRST_I + 1), "ON");
    EXPECT_EQ(view->Diagram().GetBlock("I02")->m_nOutput, 0);
}

TEST_F(ToolWindowsTest, KeypadModeDisablesTheInputSwitchCommand)
{
    Build(0x10);
    Command(ID_SIMULATOR);
    view->SetKeypadMode(1);
    EXPECT_EQ(Probe(view, ID_INPUT_SWITCH_PANEL).enabled, 0);
    view->SetKeypadMode(0);
    EXPECT_EQ(Probe(view, ID_INPUT_SWITCH_PANEL).enabled, 1);
}

TEST_F(ToolWindowsTest, AModelWithoutAnalogInputsOffersNoAnalogPanel)
{
    Build(0x08);
    Command(ID_SIMULATOR);
    EXPECT_EQ(Probe(view, ID_ANALOG_INPUT_PANEL).enabled, 0);
    Command(ID_ANALOG_INPUT_PANEL);
    EXPECT_FALSE(Shown(view->ToolWindows().AnalogInput()));
    EXPECT_FALSE(view->ToolWindows().AnalogInput()->GetSafeHwnd());
}

TEST_F(ToolWindowsTest, AnalogInputPanelSetsVoltsWithHysteresisAndTheScanReadsThem)
{
    Build(0x10);
    Add(BT_AINPUT, "Ai03", 100, 300);
    Add(BT_INPUT, "I0B", 100, 400);
    Command(ID_SIMULATOR);
    CAnalogInputPanel* p = view->ToolWindows().AnalogInput();
    ASSERT_TRUE(Shown(p)) << "opens at the start";
    EXPECT_EQ(Probe(view, ID_ANALOG_INPUT_PANEL).checked, 1);

    // The "on" button of channel 2: 9.80 V, lit, Ai03 and I0B follow.
    Click(p, CAnalogInputPanel::FIRST_INDICATOR + 4);
    EXPECT_EQ(Text(p, CAnalogInputPanel::FIRST_FIELD + 2), "9.80");
    EXPECT_TRUE(p->m_Indicator[4].m_bLatched);
    EXPECT_FALSE(p->m_Indicator[5].m_bLatched);
    EXPECT_EQ(view->Sim().OperandImage.I[0x0B], 1);
    EXPECT_EQ(view->Diagram().GetBlock("I0B")->m_nOutput, 1);
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_FLOAT_EQ(static_cast<CAinput*>(view->Diagram().GetBlock("Ai03"))->m_fValue, 9.8f) << "the scan reads 9.80 V";

    // Hysteresis on channel 0: on at 9.80, off below 5.00.
    struct Step { const char* text; int state; };
    for (Step s : {Step{"9.79", 0}, Step{"9.80", 1}, Step{"5.00", 1}, Step{"4.99", 0}}) {
        Type(p, CAnalogInputPanel::FIRST_FIELD, s.text);
        EXPECT_EQ(Text(p, CAnalogInputPanel::FIRST_FIELD), s.text);
        EXPECT_EQ(p->m_anState[0], s.state) << s.text;
        EXPECT_EQ(view->Sim().OperandImage.I[9], s.state) << s.text;
    }
    Type(p, CAnalogInputPanel::FIRST_FIELD, "5.00");
    EXPECT_EQ(view->SettingWords()[31], 2048);
    EXPECT_EQ(SliderPos(p, CAnalogInputPanel::FIRST_SLIDER), 500);

    // Hidden and shown again: the same place.
    p->SetWindowPos(nullptr, 300, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect before, after;
    p->GetWindowRect(&before);
    Command(ID_ANALOG_INPUT_PANEL);
    EXPECT_FALSE(Shown(p));
    Command(ID_ANALOG_INPUT_PANEL);
    ASSERT_TRUE(Shown(p));
    p->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
}

// The Key Pad's analog buttons, the Analog Input panel and the scan share one
// value per channel: Ai01 at 5.00 V feeds a comparator that is on from 8.00 V.
class KeypadAnalogTest : public ToolWindowsTest {
protected:
    void BuildComparator()
    {
        Build(0x10);
        Add(BT_AINPUT, "Ai01", 100, 250);
        Add(BT_HIGH, "B010", 100, 350);
        // Mode 4: on while Ax is at or above the reference.
        auto* g = static_cast<CAnalogCompare*>(view->Diagram().CreateBlock(BT_COMPARE));
        g->m_nMode = 4;
        g->m_fRefValue = 8.0f;
        g->m_strName = "B001";
        g->m_nX = 250, g->m_nY = 250;
        view->Diagram().AddBlockWithPins(g);
        compare = g;
        Add(BT_OUTPUT, "Q02", 450, 250);
        auto wire = [&](const char* from, const char* to, const char* pin) {
            view->Diagram().AddWire(view->Diagram().m_PinList.FindPin(from, "0", 1),
                                    view->Diagram().m_PinList.FindPin(to, pin, 0));
        };
        wire("B010", "B001", "1");
        wire("Ai01", "B001", "2");
        wire("B001", "Q02", "1");
        confirmAnswer = IDCANCEL; // leaving Key Pad mode keeps the places
    }
    void Scan() { ASSERT_TRUE(vlm::FireTimer(view, CDiagramSimulation::TIMER_SCAN)); }
    void KeyPad()
    {
        Command(ID_VIEW_KEYPAD);
        ASSERT_EQ(view->GetKeypadMode(), 1);
        frame->GetWidget()->resize(1280, 900);
        vlm::PumpMessages(20);
    }
    // The four characters analog display c of the pad shows, as painted.
    std::string PadShows(int c)
    {
        view->GetClientWidget()->grab();
        const char glyphs[] = "0123456789.";
        std::string text;
        for (int d = 0; d < 4; ++d) {
            char shown = '?';
            for (const char* g = glyphs; *g; ++g)
                if (view->Panel().Picture().AnalogDigitGlyph(c, d) == CFrontPanel::CharToGlyph(*g))
                    shown = *g;
            text += shown;
        }
        return text;
    }
    // A click on button b (0 step, 1 minus, 2 plus) of the pad's channel c.
    void PadButton(int c, int b)
    {
        const CRect& r = view->Panel().Picture().AnalogButtonRect(c, b);
        const CPoint s = view->GetScrollPosition();
        const QPoint at(r.CenterPoint().x - s.x, r.CenterPoint().y - s.y);
        QTest::mousePress(view->GetClientWidget(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(view->GetClientWidget(), Qt::LeftButton, Qt::NoModifier, at);
        vlm::PumpMessages(5);
    }
    int Output(const char* name) { return view->Diagram().GetBlock(name)->m_nOutput; }
    // A click on the pad's lamp of input i (I01 is 0).
    void PadLamp(int i)
    {
        ASSERT_LT(std::size_t(i), view->Panel().Picture().InputLamps().size());
        const CRect& r = view->Panel().Picture().InputLamps()[std::size_t(i)];
        const CPoint s = view->GetScrollPosition();
        const QPoint at(r.CenterPoint().x - s.x, r.CenterPoint().y - s.y);
        QTest::mousePress(view->GetClientWidget(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(view->GetClientWidget(), Qt::LeftButton, Qt::NoModifier, at);
        vlm::PumpMessages(5);
    }
    // The diagram as kept in its file with Ai01 at that voltage.
    void KeepAi01(float volts)
    {
        view->Diagram().m_afAnalogInput[1] = view->Diagram().m_afAi[1] = volts;
        static_cast<CAinput*>(view->Diagram().GetBlock("Ai01"))->m_fValue = volts;
        doc->SetModifiedFlag(FALSE);
    }

    CAnalogCompare* compare = nullptr;
};

TEST_F(KeypadAnalogTest, ThePadsButtonsMoveTheValueTheScanAndTheAnalogInputPanelUse)
{
    BuildComparator();
    Command(ID_SIMULATOR);
    CAnalogInputPanel* p = view->ToolWindows().AnalogInput();
    ASSERT_TRUE(Shown(p));
    Type(p, CAnalogInputPanel::FIRST_FIELD, "5.00");
    Scan();
    EXPECT_EQ(Output("Q02"), 0);

    // The pad opens on the simulated value.
    KeyPad();
    EXPECT_EQ(PadShows(0), "5.00");

    // Three steps of one volt: the scan takes 8.00 V and the comparator
    // switches Q02 on; the diagram's Ai01 shows the same value.
    for (int i = 0; i < 3; ++i)
        PadButton(0, 2);
    EXPECT_EQ(PadShows(0), "8.00");
    Scan();
    Scan();
    EXPECT_FLOAT_EQ(compare->m_fCurValue1, 8.0f);
    EXPECT_EQ(Output("B001"), 1);
    EXPECT_EQ(Output("Q02"), 1);
    EXPECT_FLOAT_EQ(static_cast<CAinput*>(view->Diagram().GetBlock("Ai01"))->m_fValue, 8.0f);

    // Back to the diagram: the Analog Input panel shows the pad's value, and
    // the next scans keep it.
    Command(ID_VIEW_DIAGRAM);
    ASSERT_EQ(view->GetKeypadMode(), 0);
    ASSERT_TRUE(Shown(p));
    EXPECT_EQ(Text(p, CAnalogInputPanel::FIRST_FIELD), "8.00");
    EXPECT_EQ(SliderPos(p, CAnalogInputPanel::FIRST_SLIDER), 800);
    Scan();
    EXPECT_EQ(Output("Q02"), 1);

    // The panel's value is the pad's on the next visit; a step down from it
    // switches the comparator off again.
    Type(p, CAnalogInputPanel::FIRST_FIELD, "6.50");
    KeyPad();
    EXPECT_EQ(PadShows(0), "6.50");
    PadButton(0, 2);
    PadButton(0, 1);
    PadButton(0, 1);
    EXPECT_EQ(PadShows(0), "5.50");
    Scan();
    Scan();
    EXPECT_EQ(Output("Q02"), 0);
    Command(ID_VIEW_DIAGRAM);
    EXPECT_EQ(Text(p, CAnalogInputPanel::FIRST_FIELD), "5.50");
}

// The Key Pad, the Input Switch panel and the Analog Input panel show one
// state of each input, from the start of the simulation on: a diagram kept
// with Ai01 at 9.99 V starts with I09 on (on from 9.80 V), and an input
// switched on the pad is on in the switch panel, whose next click turns it off.
TEST_F(KeypadAnalogTest, ThePadAndThePanelsShowOneStateOfEachInput)
{
    BuildComparator();
    Add(BT_INPUT, "I09", 100, 450);
    Add(BT_OUTPUT, "Q03", 400, 450);
    view->Diagram().AddWire(view->Diagram().m_PinList.FindPin("I09", "0", 1),
                            view->Diagram().m_PinList.FindPin("Q03", "1", 0));
    KeepAi01(9.99f);
    Command(ID_SIMULATOR);
    CInputSwitchPanel* switches = view->ToolWindows().InputSwitch();
    CAnalogInputPanel* analog = view->ToolWindows().AnalogInput();
    ASSERT_TRUE(Shown(switches));
    ASSERT_TRUE(Shown(analog));
    EXPECT_EQ(Text(switches, SwitchIds::FIRST_ANALOG_I), "ON") << "I09 at the start";
    EXPECT_EQ(Text(analog, CAnalogInputPanel::FIRST_FIELD), "9.99");
    EXPECT_TRUE(analog->m_Indicator[0].m_bLatched) << "the analog panel's I09 is on";
    Scan();
    EXPECT_EQ(Output("Q03"), 1);
    KeyPad();
    EXPECT_EQ(view->Panel().Live().Input(8), 1) << "the pad's lamp of I09";

    // I01 switched on the pad: on in the scan and in the switch panel.
    PadLamp(0);
    EXPECT_EQ(view->Panel().Live().Input(0), 1);
    EXPECT_EQ(view->Sim().OperandImage.I[1], 1);
    Scan();
    EXPECT_EQ(Output("Q01"), 1);
    EXPECT_EQ(view->Panel().Live().Input(0), 1) << "the scan keeps the pad's lamp on";
    Command(ID_VIEW_DIAGRAM);
    ASSERT_TRUE(Shown(switches));
    EXPECT_EQ(Text(switches, SwitchIds::FIRST_I), "ON");
    Click(switches, SwitchIds::FIRST_I);
    EXPECT_EQ(Text(switches, SwitchIds::FIRST_I), "off") << "the first click turns it off";
    EXPECT_EQ(view->Sim().OperandImage.I[1], 0);
    Scan();
    EXPECT_EQ(Output("Q01"), 0);
    KeyPad();
    EXPECT_EQ(view->Panel().Live().Input(0), 0);
    Command(ID_VIEW_DIAGRAM);
    Command(ID_SIMULATOR);
}

// Modified exactly when what the file keeps changed: a voltage set in the
// Analog Input panel or on the pad is kept by the diagram (in its channel's
// setting word and its Ai block), and stays after the stop; the same
// voltage typed over (through other values on the way) or a step at its
// limit leaves the diagram unmodified. A question to save during the run
// counts what was set so far.
TEST_F(KeypadAnalogTest, AChannelsValueModifiesTheDiagramWhenItChanges)
{
    BuildComparator();
    KeepAi01(9.99f);
    CAnalogInputPanel* p = view->ToolWindows().AnalogInput();
    auto modifiedAfter = [&](const std::function<void()>& whileRunning) {
        doc->SetModifiedFlag(FALSE);
        Command(ID_SIMULATOR);
        whileRunning();
        Command(ID_SIMULATOR);
        return bool(doc->IsModified());
    };
    EXPECT_FALSE(modifiedAfter([] {})) << "a run alone";
    EXPECT_FALSE(modifiedAfter([&] { Type(p, CAnalogInputPanel::FIRST_FIELD, "9.99"); }))
        << "the value it had, typed over";
    EXPECT_TRUE(modifiedAfter([&] { Type(p, CAnalogInputPanel::FIRST_FIELD, "6.00"); })) << "a new value";
    EXPECT_FLOAT_EQ(static_cast<CAinput*>(view->Diagram().GetBlock("Ai01"))->m_fValue, 6.0f)
        << "the value set is the diagram's own";
    EXPECT_TRUE(modifiedAfter([&] { Type(p, CAnalogInputPanel::FIRST_FIELD + 1, "3.00"); }))
        << "the second channel, kept in its setting word";
    EXPECT_TRUE(modifiedAfter([&] {
        KeyPad();
        PadButton(0, 2);
        EXPECT_EQ(PadShows(0), "7.00");
        Command(ID_VIEW_DIAGRAM);
    })) << "+ on the pad";
    EXPECT_FALSE(modifiedAfter([&] {
        KeyPad();
        PadButton(0, 2);
        PadButton(0, 2);
        PadButton(0, 1);
        PadButton(0, 1);
        EXPECT_EQ(PadShows(0), "7.00");
        Command(ID_VIEW_DIAGRAM);
    })) << "+ and - back to the value it had";
    EXPECT_FLOAT_EQ(view->Diagram().m_afAnalogInput[1], 7.0f);

    // Closing while simulating asks to save what was set.
    doc->SetModifiedFlag(FALSE);
    Command(ID_SIMULATOR);
    Type(p, CAnalogInputPanel::FIRST_FIELD, "4.00");
    choiceAnswer = IDCANCEL;
    asked.clear();
    EXPECT_FALSE(doc->SaveModified());
    EXPECT_EQ(TakeTexts().size(), 1u) << "the question to save";
    Command(ID_SIMULATOR);
}

TEST_F(ToolWindowsTest, AnalogInputPanelIsCutToTwoChannelsWithoutBit0x10)
{
    Build(0x00);
    Command(ID_SIMULATOR);
    CAnalogInputPanel* p = view->ToolWindows().AnalogInput();
    ASSERT_TRUE(Shown(p));
    CRect client;
    p->GetClientRect(&client);
    CRect lower;
    p->GetDlgItem(CAnalogInputPanel::FIRST_FIELD + 3)->GetWindowRect(&lower);
    p->ScreenToClient(&lower);
    EXPECT_GT(lower.top, client.bottom) << "channel 3 lies below the cut";
}

TEST_F(ToolWindowsTest, InputSwitchI09CouplesToTheAnalogInputPanel)
{
    Build(0x10);
    Command(ID_SIMULATOR);
    Click(view->ToolWindows().InputSwitch(), SwitchIds::FIRST_ANALOG_I); // I09
    EXPECT_EQ(Text(view->ToolWindows().AnalogInput(), CAnalogInputPanel::FIRST_FIELD), "9.80");
    EXPECT_TRUE(view->ToolWindows().AnalogInput()->m_Indicator[0].m_bLatched);
    EXPECT_FLOAT_EQ(view->Diagram().m_afAnalogInput[1], 9.8f);
    EXPECT_EQ(view->Sim().OperandImage.I[9], 1);
}

TEST_F(ToolWindowsTest, TemperaturePanelStoresTenthsSettingWordAndBlock)
{
    Build(0x10);
    Add(BT_AT, "AT01", 100, 300);
    Command(ID_SIMULATOR);
    CTempSimPanel* p = view->ToolWindows().Temperature();
    ASSERT_TRUE(Shown(p)) << "opens at the start";
    EXPECT_EQ(Probe(view, ID_TEMP_SIM_PANEL).checked, 1);

    Type(p, kChannelFieldIds[0], "025.3");
    EXPECT_EQ(view->Diagram().m_anTemperature[1], 253);
    EXPECT_EQ(static_cast<CAT*>(view->Diagram().GetBlock("AT01"))->m_nValue, 253);
    EXPECT_EQ(view->SettingWords()[1], 366);
    EXPECT_EQ(SliderPos(p, kFirstChannelSlider), 1253);
    EXPECT_FLOAT_EQ(view->ToolWindows().TemperatureValue(0), 25.3f);

    // A page of the slider to the right and back, a degree at a time.
    KeyOnSlider(p, kFirstChannelSlider, Qt::Key_PageUp);
    EXPECT_EQ(view->Diagram().m_anTemperature[1], 263);
    KeyOnSlider(p, kFirstChannelSlider, Qt::Key_PageDown);
    EXPECT_EQ(view->Diagram().m_anTemperature[1], 253);

    // The command hides and shows it.
    Command(ID_TEMP_SIM_PANEL);
    EXPECT_FALSE(Shown(p));
    Command(ID_TEMP_SIM_PANEL);
    EXPECT_TRUE(Shown(p));

    // The stop hides it and shows 0.0; the view keeps the last temperature.
    Command(ID_SIMULATOR);
    EXPECT_FALSE(Shown(p));
    CString zero = Text(p, kChannelFieldIds[0]);
    zero.Trim();
    EXPECT_EQ(zero, "0.0");
    EXPECT_FLOAT_EQ(view->ToolWindows().TemperatureValue(0), 25.3f);
}

// The analog simulation panel's value field typed as a user does: it shows
// what was typed and the simulation takes that value; keys that make no
// value of 0.00 .. 9.99 are refused and the field keeps its text.
TEST_F(ToolWindowsTest, AnalogSimulationValueFieldKeepsWhatIsTyped)
{
    Build(0x10);
    Add(BT_AINPUT, "Ai05", 100, 300);
    Command(ID_SIMULATOR);
    CAnalogSimPanel* p = view->ToolWindows().AnalogSim();
    ASSERT_TRUE(Shown(p));
    struct Case {
        const char* typed;
        const char* shown;
        float volts;
    };
    const Case cases[] = {
        {"7.25", "7.25", 7.25f}, {"0.05", "0.05", 0.05f}, {"9.99", "9.99", 9.99f},
        {"3", "3", 3.0f},        {"a", "3", 3.0f},         {"-", "3", 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (std::string(c.typed) == "a" || std::string(c.typed) == "-") {
            CWnd* f = p->GetDlgItem(kChannelFieldIds[0]);
            f->GetWidget()->setFocus();
            QTest::keyClicks(f->GetWidget(), c.typed);
            vlm::PumpMessages(5);
        } else {
            Type(p, kChannelFieldIds[0], c.typed);
        }
        EXPECT_EQ(Text(p, kChannelFieldIds[0]), c.shown);
        EXPECT_NEAR(view->Diagram().m_afAnalogInput[5], c.volts, 0.001f);
    }
}

TEST_F(ToolWindowsTest, AnalogSimulationPanelSetsAi06AndItsScaledValue)
{
    Build(0x10);
    Add(BT_AINPUT, "Ai06", 100, 300);
    EXPECT_EQ(Probe(view, ID_ANALOG_SIM_PANEL).enabled, 0);
    Command(ID_SIMULATOR);
    CAnalogSimPanel* p = view->ToolWindows().AnalogSim();
    ASSERT_TRUE(Shown(p)) << "opens at the start";
    EXPECT_EQ(Probe(view, ID_ANALOG_SIM_PANEL).checked, 1);

    Type(p, kChannelFieldIds[1], "5");
    EXPECT_EQ(SliderPos(p, kFirstChannelSlider + 1), 500);
    EXPECT_EQ(Text(p, CAnalogSimPanel::FIRST_SCALED + 1), "20.00");
    EXPECT_FLOAT_EQ(view->Diagram().m_afAnalogInput[6], 5.0f);
    EXPECT_FLOAT_EQ(static_cast<CAinput*>(view->Diagram().GetBlock("Ai06"))->m_fValue, 5.0f);
    EXPECT_EQ(view->SettingWords()[36], 2048);
    EXPECT_EQ(view->SettingWords()[32], 2000);
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_FLOAT_EQ(static_cast<CAinput*>(view->Diagram().GetBlock("Ai06"))->m_fValue, 5.0f) << "the scan keeps 5 V";

    // Scaled mode: 39.96 gives 9.99 V; typed "40" keeps "4" (the key past
    // 39.96 is refused, never cut to another value); the window widens.
    CRect narrow, wide;
    p->GetWindowRect(&narrow);
    Click(p, CAnalogSimPanel::IDC_MODE_BUTTON);
    p->GetWindowRect(&wide);
    EXPECT_GT(wide.Width(), narrow.Width());
    Type(p, CAnalogSimPanel::FIRST_SCALED, "39.96");
    EXPECT_NEAR(view->Diagram().m_afAnalogInput[5], 9.99f, 0.001f);
    Type(p, CAnalogSimPanel::FIRST_SCALED, "40");
    EXPECT_EQ(Text(p, CAnalogSimPanel::FIRST_SCALED), "4");
    EXPECT_NEAR(view->Diagram().m_afAnalogInput[5], 1.0f, 0.001f);
    EXPECT_EQ(view->ToolWindows().AnalogScaledMode(), 1);

    // Hidden by its command and shown at the same place.
    p->SetWindowPos(nullptr, 420, 330, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect before, after;
    p->GetWindowRect(&before);
    Command(ID_ANALOG_SIM_PANEL);
    EXPECT_FALSE(p->GetSafeHwnd());
    Command(ID_ANALOG_SIM_PANEL);
    ASSERT_TRUE(Shown(p));
    p->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
}

// Hundredths typed into either analog panel are taken as typed: the
// sliders stand at the hundredths however the float holds the volts.
TEST_F(ToolWindowsTest, AnalogPanelsTakeTheHundredthsTyped)
{
    Build(0x10);
    Command(ID_SIMULATOR);
    ASSERT_TRUE(Shown(view->ToolWindows().AnalogInput()));
    ASSERT_TRUE(Shown(view->ToolWindows().AnalogSim()));
    const struct {
        const char* typed;
        int position;
    } cases[] = {{"4.79", 479}, {"4.80", 480}, {"5.20", 520}, {"0.29", 29}};
    for (const auto& c : cases) {
        Type(view->ToolWindows().AnalogInput(), CAnalogInputPanel::FIRST_FIELD, c.typed);
        EXPECT_EQ(SliderPos(view->ToolWindows().AnalogInput(), CAnalogInputPanel::FIRST_SLIDER), c.position) << c.typed;
        Type(view->ToolWindows().AnalogSim(), kChannelFieldIds[1], c.typed);
        EXPECT_EQ(SliderPos(view->ToolWindows().AnalogSim(), kFirstChannelSlider + 1), c.position) << c.typed;
    }
}

TEST_F(ToolWindowsTest, DataLinkPanelShowsAndSetsTheDataWords)
{
    Build(0x30);
    EXPECT_EQ(Probe(view, ID_DATA_LINK_PANEL).enabled, 0) << "only while simulating or online";
    Command(ID_SIMULATOR);
    EXPECT_EQ(Probe(view, ID_DATA_LINK_PANEL).enabled, 1);
    Command(ID_DATA_LINK_PANEL);
    CDataLinkPanel* p = view->ToolWindows().DataLink();
    ASSERT_TRUE(Shown(p));
    EXPECT_EQ(Probe(view, ID_DATA_LINK_PANEL).checked, 1);
    // The first show: its right edge at the width of the view's client area, its top at 200.
    CRect first, client;
    p->GetWindowRect(&first);
    view->GetClientRect(&client);
    // (the window's frame is measured only once it shows: a few pixels)
    EXPECT_NEAR(first.right, client.Width(), 6);
    EXPECT_EQ(first.top, 200);

    Click(p, CDataLinkPanel::FIRST_BUTTON + 3);
    EXPECT_EQ(view->Sim().DataLinkBits[4], 1);
    EXPECT_EQ(Text(p, CDataLinkPanel::FIRST_BUTTON + 3), "1");
    Click(p, CDataLinkPanel::FIRST_BUTTON + 3);
    EXPECT_EQ(view->Sim().DataLinkBits[4], 0);
    EXPECT_EQ(Text(p, CDataLinkPanel::FIRST_BUTTON + 3), "0");

    // The scan's bits show on the next tick.
    view->Sim().DataLinkBits[64] = 1;
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_EQ(Text(p, CDataLinkPanel::FIRST_BUTTON + 63), view->Sim().DataLinkBits[64] ? "1" : "0");

    // Enter and Escape do not close it.
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape})
        QTest::keyClick(p->GetDlgItem(CDataLinkPanel::FIRST_BUTTON)->GetWidget(), k);
    EXPECT_TRUE(Shown(p));

    // While online a click changes nothing.
    view->Link().SetOnline(TRUE);
    Click(p, CDataLinkPanel::FIRST_BUTTON);
    EXPECT_EQ(view->Sim().DataLinkBits[1], 0);
    EXPECT_EQ(Text(p, CDataLinkPanel::FIRST_BUTTON), "0");
    view->Link().SetOnline(FALSE);
}

TEST_F(ToolWindowsTest, DataLinkCommandIsOffForOtherModels)
{
    Build(0x10);
    Command(ID_SIMULATOR);
    EXPECT_EQ(Probe(view, ID_DATA_LINK_PANEL).enabled, 0);
}

TEST_F(ToolWindowsTest, HighSpeedInputSliderSetsTheBlockAndTheSettingsWindow)
{
    Build(0x00);
    CItemBase* hs = Add(BT_HSINPUT, "HS-I02", 300, 300);
    Command(ID_SIMULATOR);
    ClickBlock(hs);
    CValueSliderDlg* s = view->ToolWindows().ValueSlider();
    ASSERT_TRUE(Shown(s)) << "a click on the block opens its slider";
    EXPECT_EQ(Text(s, CValueSliderDlg::IDC_RANGE_END), "1000");

    Type(s, CValueSliderDlg::IDC_VALUE, "1234");
    EXPECT_EQ(Text(s, CValueSliderDlg::IDC_VALUE), "123");
    EXPECT_EQ(static_cast<CHSInput*>(hs)->m_nValue, 123);
    EXPECT_EQ(view->Diagram().m_anHSValue[2], 123);

    // Page down and up by 100 within 0..1000.
    Type(s, CValueSliderDlg::IDC_VALUE, "950");
    // (Page Up moves the thumb a page to the right, Page Down to the left.)
    KeyOnSlider(s, CValueSliderDlg::IDC_SLIDER, Qt::Key_PageUp);
    EXPECT_EQ(view->Diagram().m_anHSValue[2], 1000);
    KeyOnSlider(s, CValueSliderDlg::IDC_SLIDER, Qt::Key_PageUp);
    EXPECT_EQ(view->Diagram().m_anHSValue[2], 1000);
    Type(s, CValueSliderDlg::IDC_VALUE, "50");
    KeyOnSlider(s, CValueSliderDlg::IDC_SLIDER, Qt::Key_PageDown);
    EXPECT_EQ(view->Diagram().m_anHSValue[2], 0);
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_EQ(static_cast<CHSInput*>(hs)->m_nValue, 0) << "the scan keeps the slider's value";

    // The settings window shows the second value the slider set.
    Type(s, CValueSliderDlg::IDC_VALUE, "321");
    Command(ID_HS_INPUT_PANEL);
    ASSERT_TRUE(Shown(view->ToolWindows().HSInput()));
    EXPECT_EQ(view->ToolWindows().HSInput()->m_nValue2, 321);

    // A click on empty diagram space closes it; the stop leaves none.
    ClickAt(CPoint(900, 650));
    EXPECT_FALSE(s->GetSafeHwnd());
    ClickBlock(hs);
    ASSERT_TRUE(Shown(s));
    Command(ID_SIMULATOR);
    EXPECT_FALSE(s->GetSafeHwnd()) << "the stop closes the slider";
}

TEST_F(ToolWindowsTest, ScreenshotOfTheEditorSimulatingWithItsToolWindows)
{
    Build(0x30);
    Add(BT_AINPUT, "Ai05", 100, 300);
    Add(BT_AT, "AT01", 300, 300);
    Command(ID_SIMULATOR);
    Command(ID_DATA_LINK_PANEL);
    Click(view->ToolWindows().InputSwitch(), SwitchIds::FIRST_I);
    Click(view->ToolWindows().DataLink(), CDataLinkPanel::FIRST_BUTTON + 9);
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    Type(view->ToolWindows().Temperature(), kChannelFieldIds[0], "021.5");
    Type(view->ToolWindows().AnalogSim(), kChannelFieldIds[0], "3.30");
    // The user has laid the windows out beside each other.
    CRect fr;
    frame->GetWindowRect(&fr);
    struct Spot { CWnd* w; int x, y; };
    for (Spot s : {Spot{view->ToolWindows().InputSwitch(), 10, 420}, Spot{view->ToolWindows().AnalogInput(), 630, 420},
                   Spot{view->ToolWindows().AnalogSim(), 630, 600}, Spot{view->ToolWindows().Temperature(), 630, 800},
                   Spot{view->ToolWindows().DataLink(), 1070, 420}})
        s.w->SetWindowPos(nullptr, fr.left + s.x, fr.top + s.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    vlm::PumpMessages(20);
    // The frame with every tool window painted where it floats.
    QWidget* main = frame->GetWidget();
    QImage shot(1400, 960, QImage::Format_RGB32);
    shot.fill(Qt::darkGray);
    QPainter painter(&shot);
    painter.drawPixmap(0, 0, main->grab());
    const CSimToolWindows& tools = view->ToolWindows();
    CWnd* windows[] = {tools.InputSwitch(), tools.AnalogInput(), tools.AnalogSim(), tools.Temperature(),
                       tools.DataLink()};
    int shown = 0;
    for (CWnd* w : windows) {
        if (!Shown(w))
            continue;
        ++shown;
        CRect r;
        w->GetWindowRect(&r);
        painter.drawPixmap(r.left - fr.left, r.top - fr.top, w->GetWidget()->grab());
    }
    painter.end();
    EXPECT_EQ(shown, 5);
    EXPECT_TRUE(shot.save(QString::fromStdString(testenv::OutputDir() + "/fbd-sim-toolwindows.png")));
}

namespace {

// The screen rectangles of the shown windows.
std::vector<CRect> RectsOf(std::initializer_list<CWnd*> windows)
{
    std::vector<CRect> rects;
    for (CWnd* w : windows)
        if (Shown(w)) {
            CRect r;
            w->GetWindowRect(&r);
            rects.push_back(r);
        }
    return rects;
}

} // namespace

// Ctrl+I starts the simulation with the panels of the model only, each
// beside the others (none covers another) and off the diagram's blocks; the
// picture of the frame with the panels where they float is kept.
TEST_F(ToolWindowsTest, TheSimulationOpensTheModelsPanelsBesideEachOther)
{
    const struct {
        int code;
        bool extension; // A05..A08 and AT01..AT04
    } kModels[] = {{0x00, false}, {0x10, true}};
    for (const auto& m : kModels) {
        SCOPED_TRACE(testing::Message() << "model code " << m.code);
        ShellTest::TearDown(); // the program of the model before
        Build(m.code);
        QTest::keyClick(view->GetClientWidget(), Qt::Key_I, Qt::ControlModifier);
        ASSERT_TRUE(view->Simulating());
        vlm::PumpMessages(20);
        EXPECT_TRUE(Shown(view->ToolWindows().InputSwitch()));
        EXPECT_TRUE(Shown(view->ToolWindows().AnalogInput()));
        EXPECT_EQ(bool(Shown(view->ToolWindows().AnalogSim())), m.extension);
        EXPECT_EQ(bool(Shown(view->ToolWindows().Temperature())), m.extension);
        EXPECT_EQ(Probe(view, ID_ANALOG_SIM_PANEL).enabled, m.extension ? 1 : 0);
        EXPECT_EQ(Probe(view, ID_TEMP_SIM_PANEL).enabled, m.extension ? 1 : 0);
        const CSimToolWindows& tools = view->ToolWindows();
        const std::vector<CRect> rects =
            RectsOf({tools.InputSwitch(), tools.AnalogInput(), tools.AnalogSim(), tools.Temperature()});
        ASSERT_EQ(rects.size(), m.extension ? 4u : 2u);
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                CRect both;
                EXPECT_FALSE(both.IntersectRect(rects[i], rects[j])) << i << " over " << j;
            }
        // The diagram's blocks stay in sight (where the small test screen
        // leaves room for it: two panels).
        CRect viewRect;
        view->GetWindowRect(&viewRect);
        for (const char* name : {"I01", "Q01"}) {
            if (m.extension)
                break;
            const CItemBase* b = view->Diagram().GetBlock(name);
            const CRect block(viewRect.left + b->m_nDrawnX, viewRect.top + b->m_nDrawnY,
                              viewRect.left + b->m_nDrawnX + int(60 * view->GetZoom()),
                              viewRect.top + b->m_nDrawnY + int(60 * view->GetZoom()));
            for (const CRect& r : rects) {
                CRect both;
                EXPECT_FALSE(both.IntersectRect(r, block)) << name;
            }
        }
        if (!m.extension)
            continue;
        // The diagram kept beside the picture, to look at it in the program.
        constexpr int kWideModelIndex = 8; // the catalogue's model of code 0x10
        const int code = doc->ModelCode;
        view->SetDocumentModel(kWideModelIndex, doc->StationNumber);
        EXPECT_EQ(doc->ModelCode, code);
        EXPECT_TRUE(doc->SaveToFile((testenv::OutputDir() + "/fbd-sim-panels.vfb").c_str()));
        // The frame and the panels where they float: each panel shows whole.
        CRect fr;
        frame->GetWindowRect(&fr);
        CRect all = fr;
        for (const CRect& r : rects)
            all = CRect(std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right), std::max(all.bottom, r.bottom));
        QImage shot(all.Width(), all.Height(), QImage::Format_RGB32);
        shot.fill(Qt::darkGray);
        QPainter painter(&shot);
        painter.drawPixmap(fr.left - all.left, fr.top - all.top, frame->GetWidget()->grab());
        std::vector<QImage> own;
        for (CWnd* w : {static_cast<CWnd*>(tools.InputSwitch()), static_cast<CWnd*>(tools.AnalogInput()),
                        static_cast<CWnd*>(tools.AnalogSim()), static_cast<CWnd*>(tools.Temperature())}) {
            CRect r;
            w->GetWindowRect(&r);
            own.push_back(w->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32));
            painter.drawImage(r.left - all.left, r.top - all.top, own.back());
        }
        painter.end();
        for (std::size_t i = 0; i < rects.size(); ++i)
            EXPECT_EQ(shot.copy(rects[i].left - all.left, rects[i].top - all.top, own[i].width(), own[i].height()),
                      own[i])
                << "panel " << i;
        EXPECT_TRUE(shot.save(QString::fromStdString(testenv::OutputDir() + "/fbd-sim-panels-side-by-side.png")));
        if (const char* dir = getenv("VLM_SHOT_DIR"))
            shot.save(QString::fromStdString(std::string(dir) + "/fbd-sim-panels-side-by-side.png"));
    }
}

namespace {

// The catalogue's models the next tests use, by index: RQ7-10KR-A (six
// inputs, four outputs, no analog inputs, no expansion), RQ7-12KR-D (two
// analog inputs) and a wide model with the expansion rows.
constexpr int kModel10KRA = 0, kModel12KRD = 1, kWideModel = 8;

CRect ScreenRect(CWnd* w)
{
    CRect r;
    w->GetWindowRect(&r);
    return r;
}

// A control's rectangle in its dialog's client area.
QRect InDialog(CWnd* dlg, UINT id)
{
    CRect r = ScreenRect(dlg->GetDlgItem(id));
    dlg->ScreenToClient(&r);
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// How many pixels of a picture's area differ from the colour at its corner
// (the window's background).
int InkIn(const QImage& shot, const QRect& area)
{
    const QRect inside = area.intersected(shot.rect());
    const QRgb background = shot.pixel(0, shot.height() - 1);
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += shot.pixel(x, y) != background;
    return ink;
}

} // namespace

// Input Switch for RQ7-10KR-A shows I01 to I06, the keys, the markers and
// Q01 to Q04, nothing of X and Y; the rows close up and the window is as
// small as that. The picture is kept and its pixels checked.
TEST_F(ToolWindowsTest, TheInputSwitchPanelShowsTheModelsOperandsOnly)
{
    ASSERT_TRUE(Start());
    CRect fullSize;
    std::map<UINT, int> fullTop; // row titles of the full panel
    {
        doc = NewWithModel(kWideModel);
        ASSERT_NE(doc, nullptr);
        view = doc->FirstView();
        QTest::keyClick(view->GetClientWidget(), Qt::Key_I, Qt::ControlModifier);
        ASSERT_TRUE(Shown(view->ToolWindows().InputSwitch()));
        CInputSwitchPanel* wide = view->ToolWindows().InputSwitch();
        for (UINT id : std::initializer_list<UINT>{SwitchIds::FIRST_I, SwitchIds::FIRST_I + 11, SwitchIds::FIRST_X,
                                                   SwitchIds::FIRST_X + 11, SwitchIds::FIRST_Q, SwitchIds::FIRST_Q + 7,
                                                   SwitchIds::FIRST_Y, SwitchIds::FIRST_Y + 11})
            EXPECT_TRUE(wide->GetDlgItem(id)->IsWindowVisible()) << id;
        wide->GetClientRect(&fullSize);
        for (UINT id : std::initializer_list<UINT>{SwitchIds::FIRST_ROW_TITLE, SwitchIds::FIRST_ROW_TITLE + 1,
                                                   SwitchIds::FIRST_ROW_TITLE + 2, SwitchIds::FIRST_ROW_TITLE + 3,
                                                   SwitchIds::FIRST_ROW_TITLE + 7, SwitchIds::FIRST_ROW_TITLE + 8})
            fullTop[id] = InDialog(wide, id).top();
        QTest::keyClick(view->GetClientWidget(), Qt::Key_I, Qt::ControlModifier);
        doc->OnCloseDocument();
    }
    doc = NewWithModel(kModel10KRA);
    ASSERT_NE(doc, nullptr);
    view = doc->FirstView();
    frame->MoveWindow(0, 0, 1024, 700);
    QTest::keyClick(view->GetClientWidget(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(view->Simulating());
    CInputSwitchPanel* p = view->ToolWindows().InputSwitch();
    ASSERT_TRUE(Shown(p));
    const struct {
        UINT first, firstLabel;
        int shown, inTemplate;
    } kRows[] = {{SwitchIds::FIRST_I, SwitchIds::FIRST_I_LABEL, 6, 12},
                 {SwitchIds::FIRST_X, SwitchIds::FIRST_X_LABEL, 0, 12},
                 {SwitchIds::FIRST_Z, SwitchIds::FIRST_Z_LABEL, 4, 4},
                 {SwitchIds::FIRST_Q, SwitchIds::FIRST_Q_LABEL, 4, 8},
                 {SwitchIds::FIRST_Y, SwitchIds::FIRST_Y_LABEL, 0, 12}};
    for (const auto& row : kRows)
        for (int k = 0; k < row.inTemplate; ++k) {
            SCOPED_TRACE(testing::Message() << "control " << row.first + k);
            EXPECT_EQ(bool(p->GetDlgItem(row.first + k)->IsWindowVisible()), k < row.shown);
            EXPECT_EQ(bool(p->GetDlgItem(row.firstLabel + k)->IsWindowVisible()), k < row.shown);
        }
    // No row title for X and Y; the rows below X move up by its band: Z
    // takes X's place, and M, N and Q follow.
    EXPECT_FALSE(p->GetDlgItem(SwitchIds::FIRST_ROW_TITLE + 1)->IsWindowVisible());
    EXPECT_FALSE(p->GetDlgItem(SwitchIds::FIRST_ROW_TITLE + 4)->IsWindowVisible());
    const int band = fullTop[SwitchIds::FIRST_ROW_TITLE + 1] - fullTop[SwitchIds::FIRST_ROW_TITLE];
    EXPECT_EQ(InDialog(p, SwitchIds::FIRST_ROW_TITLE).top(), fullTop[SwitchIds::FIRST_ROW_TITLE]);
    EXPECT_EQ(InDialog(p, SwitchIds::FIRST_ROW_TITLE + 2).top(), fullTop[SwitchIds::FIRST_ROW_TITLE + 1])
        << "Z where X was";
    for (UINT id : std::initializer_list<UINT>{SwitchIds::FIRST_ROW_TITLE + 3, SwitchIds::FIRST_ROW_TITLE + 7,
                                               SwitchIds::FIRST_ROW_TITLE + 8})
        EXPECT_EQ(InDialog(p, id).top(), fullTop[id] - band) << id;
    CRect client;
    p->GetClientRect(&client);
    EXPECT_LE(client.Height(), fullSize.Height() - 2 * band + 1) << "two rows shorter";
    EXPECT_GT(client.Height(), InDialog(p, SwitchIds::FIRST_Q).bottom()) << "the Q lamps inside";

    // I07 does nothing because it is not there; I06 switches.
    Click(p, SwitchIds::FIRST_I + 5);
    EXPECT_EQ(view->Sim().OperandImage.I[6], 1);
    EXPECT_EQ(Text(p, SwitchIds::FIRST_I + 5), "ON");

    // The picture: every shown button and lamp drawn, nothing where the
    // hidden ones would be, and the window ends below the Q lamps.
    const QImage shot = p->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.height(), client.Height());
    for (UINT id : std::initializer_list<UINT>{SwitchIds::FIRST_I, SwitchIds::FIRST_I + 5, SwitchIds::FIRST_Z,
                                               SwitchIds::FIRST_Z + 3})
        EXPECT_GT(InkIn(shot, InDialog(p, id)), 10) << "button " << id;
    for (UINT id : std::initializer_list<UINT>{SwitchIds::FIRST_Q, SwitchIds::FIRST_Q + 3, SwitchIds::FIRST_Q_LABEL,
                                               SwitchIds::FIRST_Q_LABEL + 3})
        EXPECT_GT(InkIn(shot, InDialog(p, id)), 0) << "lamp or label " << id;
    // I07 to I0C and Q05 to Q08 with their labels (rows that stay in place).
    for (UINT id : std::initializer_list<UINT>{SwitchIds::FIRST_I + 6, SwitchIds::FIRST_I + 11, SwitchIds::FIRST_Q + 4,
                                               SwitchIds::FIRST_Q + 7, SwitchIds::FIRST_I_LABEL + 6,
                                               SwitchIds::FIRST_I_LABEL + 11, SwitchIds::FIRST_Q_LABEL + 4,
                                               SwitchIds::FIRST_Q_LABEL + 7})
        EXPECT_EQ(InkIn(shot, InDialog(p, id)), 0) << "hidden " << id;
    EXPECT_TRUE(shot.save(QString::fromStdString(testenv::OutputDir() + "/fbd-sim-input-switch-10KR-A.png")));
}

// Ctrl+I started and stopped again and again: each start shows Input Switch
// and Analog Input at the size and place they had, off the status bar, and
// Analog Input of a model with two analog inputs shows Ai01 and Ai02 only.
TEST_F(ToolWindowsTest, EachStartShowsTheWindowsAtTheSizeAndPlaceTheyHad)
{
    ASSERT_TRUE(Start());
    doc = NewWithModel(kModel12KRD);
    ASSERT_NE(doc, nullptr);
    view = doc->FirstView();
    frame->MoveWindow(0, 0, 1024, 700);
    vlm::PumpMessages(20);
    QWidget* keys = view->GetClientWidget();
    QTest::keyClick(keys, Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(view->Simulating());
    vlm::PumpMessages(20);
    CInputSwitchPanel* inputs = view->ToolWindows().InputSwitch();
    CAnalogInputPanel* analog = view->ToolWindows().AnalogInput();
    ASSERT_TRUE(Shown(inputs));
    ASSERT_TRUE(Shown(analog));
    // The user moves Input Switch.
    CRect placed = ScreenRect(inputs);
    inputs->SetWindowPos(nullptr, placed.left - 30, placed.top - 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const CRect first[] = {ScreenRect(inputs), ScreenRect(analog)};
    const CRect statusBar = ScreenRect(&frame->StatusBar);
    for (int start = 1; start <= 4; ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        for (int k = 0; k < 2; ++k) {
            const CRect now = ScreenRect(k ? static_cast<CWnd*>(analog) : inputs);
            EXPECT_EQ(now, first[k]) << (k ? "Analog Input" : "Input Switch");
            CRect both;
            EXPECT_FALSE(both.IntersectRect(now, statusBar)) << "over the status bar";
        }
        // Only Ai01 and Ai02, the window ending above the rows of the others.
        CRect client;
        analog->GetClientRect(&client);
        for (UINT id : {2001u, 2002u, 2013u, 2016u, 2030u, 2031u})
            EXPECT_TRUE(analog->GetDlgItem(id)->IsWindowVisible()) << id;
        for (UINT id : {2003u, 2004u, 2011u, 2012u, 2017u, 2020u, 2032u, 2033u}) {
            EXPECT_FALSE(analog->GetDlgItem(id)->IsWindowVisible()) << id;
            EXPECT_GE(InDialog(analog, id).top(), client.Height()) << id;
        }
        const QImage shot = analog->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shot.height(), client.Height());
        EXPECT_GT(InkIn(shot, InDialog(analog, CAnalogInputPanel::FIRST_INDICATOR + 2)), 10)
            << "Ai02's on button drawn";
        if (start == 1) {
            EXPECT_TRUE(shot.save(QString::fromStdString(testenv::OutputDir() + "/fbd-sim-analog-input-12KR-D.png")));
        }
        QTest::keyClick(keys, Qt::Key_I, Qt::ControlModifier);
        ASSERT_FALSE(view->Simulating());
        EXPECT_FALSE(Shown(inputs));
        EXPECT_FALSE(Shown(analog));
        QTest::keyClick(keys, Qt::Key_I, Qt::ControlModifier);
        ASSERT_TRUE(view->Simulating());
        vlm::PumpMessages(5);
        ASSERT_TRUE(Shown(inputs));
        ASSERT_TRUE(Shown(analog));
    }
}

// A simulation at rest: scans that change nothing repaint neither the
// diagram nor Input Switch; a switched input is shown at the next scan, and
// only the buttons and lamps that changed are drawn again.
TEST_F(ToolWindowsTest, ScansThatChangeNothingRepaintNothing)
{
    Build(0x10);
    QTest::keyClick(view->GetClientWidget(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(view->Simulating());
    CInputSwitchPanel* p = view->ToolWindows().InputSwitch();
    ASSERT_TRUE(Shown(p));
    // The first scans settle the run (markers, edges, what the tool windows
    // write back after a scan).
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_TRUE(vlm::FireTimer(view, 1));
        ASSERT_TRUE(vlm::FireTimer(view, 2));
        vlm::PumpMessages(20);
    }
    {
        WindowPaints diagram(frame->GetWidget()), panel(p->GetWidget());
        for (int tick = 0; tick < 3; ++tick) {
            ASSERT_TRUE(vlm::FireTimer(view, 1));
            ASSERT_TRUE(vlm::FireTimer(view, 2));
            vlm::PumpMessages(5);
        }
        EXPECT_EQ(diagram.count, 0) << "the diagram at rest";
        EXPECT_EQ(panel.count, 0) << "Input Switch at rest";
    }
    // I01 on: its button at once, Q01's lamp and the diagram at the next scan.
    Click(p, SwitchIds::FIRST_I);
    vlm::PumpMessages(5);
    WindowPaints diagram(frame->GetWidget());
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    vlm::PumpMessages(5);
    EXPECT_GT(diagram.count, 0);
    EXPECT_EQ(Text(p, SwitchIds::FIRST_Q), "ON");
    // Closed, the panel has no window the scans could touch.
    Command(ID_INPUT_SWITCH_PANEL);
    ASSERT_FALSE(p->GetSafeHwnd());
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_FALSE(p->GetSafeHwnd());
}

// The tool windows follow their diagram: another diagram made the active one
// hides them, and they come back with their own diagram; a minimised diagram
// hides them and its restore brings back what the minimise hid, not a window
// the user had closed.
TEST_F(ToolWindowsTest, TheToolWindowsFollowTheirDiagramsWindow)
{
    Build(0x10);
    CWnd* child = view->GetParentFrame();
    ASSERT_NE(child, nullptr);
    // A second diagram (File New is refused while a diagram is simulated).
    CVorloPCDoc* other = NewDiagram();
    ASSERT_NE(other, nullptr);
    CWnd* otherChild = other->FirstView()->GetParentFrame();
    frame->MDIActivate(child);
    vlm::PumpMessages(10);
    Command(ID_SIMULATOR);
    ASSERT_TRUE(view->Simulating());
    CInputSwitchPanel* p = view->ToolWindows().InputSwitch();
    ASSERT_TRUE(Shown(p));

    frame->MDIActivate(otherChild);
    vlm::PumpMessages(10);
    EXPECT_FALSE(Shown(p)) << "another diagram is the active one";
    frame->MDIActivate(child);
    vlm::PumpMessages(10);
    EXPECT_TRUE(Shown(p)) << "back with its own diagram";

    child->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    vlm::PumpMessages(10);
    EXPECT_FALSE(Shown(p)) << "the diagram is minimised";
    child->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    vlm::PumpMessages(10);
    EXPECT_TRUE(Shown(p)) << "the diagram is restored";

    // A window the user closed stays closed through a minimise and restore.
    Command(ID_INPUT_SWITCH_PANEL);
    vlm::PumpMessages(5);
    ASSERT_FALSE(Shown(p));
    child->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    vlm::PumpMessages(10);
    child->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    vlm::PumpMessages(10);
    EXPECT_FALSE(Shown(p));
    Command(ID_SIMULATOR);
}

// The 1 kHz input settings window hidden by another path (not by its
// command) comes back from the command as it was and where the user put it;
// shown, the command closes it.
TEST_F(ToolWindowsTest, HiddenHighSpeedSettingsWindowComesBackWhereItWas)
{
    Build(0x00);
    Command(ID_SIMULATOR);
    Command(ID_HS_INPUT_PANEL);
    CWnd* hsDlg = view->ToolWindows().HSInput();
    ASSERT_TRUE(Shown(hsDlg));
    const CRect opened = ScreenRect(hsDlg);
    hsDlg->SetWindowPos(nullptr, opened.left + 40, opened.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const CRect moved = ScreenRect(hsDlg);
    hsDlg->ShowWindow(SW_HIDE);

    Command(ID_HS_INPUT_PANEL);
    ASSERT_TRUE(Shown(hsDlg));
    EXPECT_EQ(ScreenRect(hsDlg), moved);

    Command(ID_HS_INPUT_PANEL);
    EXPECT_FALSE(hsDlg->GetSafeHwnd()) << "shown, the command closes it";
    Command(ID_SIMULATOR);
}

// The tool windows that open with the simulation ask to be shown without
// taking the keyboard from the diagram, and the editor's shortcuts work from
// them too: Ctrl+I stops the simulation from a switch of the Input Switch
// window, from that window itself and from a field of the analog inputs'.
TEST_F(ToolWindowsTest, CtrlIStopsTheSimulationWhereverTheKeyboardIs)
{
    Build(0x10);
    // Where a user's key goes: the focused control, else the active window.
    auto keyboard = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    };
    auto typeCtrlI = [&] {
        QWidget* to = keyboard();
        ASSERT_NE(to, nullptr);
        QTest::keyClick(to, Qt::Key_I, Qt::ControlModifier);
        vlm::PumpMessages(5);
    };
    frame->GetWidget()->activateWindow();
    view->GetClientWidget()->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->GetWidget()));
    typeCtrlI();
    ASSERT_TRUE(view->Simulating());
    // (The offscreen platform activates a window it shows all the same;
    // under a window manager the diagram keeps the keyboard.)
    for (CWnd* w : {static_cast<CWnd*>(view->ToolWindows().InputSwitch()), static_cast<CWnd*>(view->ToolWindows().AnalogInput())}) {
        ASSERT_TRUE(Shown(w));
        EXPECT_TRUE(w->GetWidget()->testAttribute(Qt::WA_ShowWithoutActivating));
    }
    typeCtrlI();
    EXPECT_FALSE(view->Simulating()) << "from where the keyboard was";

    // The user has clicked into a tool window.
    struct Place {
        const char* what;
        CWnd* (*window)(CVorloPCView*);
        UINT control; // 0 the window itself
    };
    const Place places[] = {
        {"a switch", [](CVorloPCView* v) -> CWnd* { return v->ToolWindows().InputSwitch(); }, 1145},
        {"the window itself", [](CVorloPCView* v) -> CWnd* { return v->ToolWindows().InputSwitch(); }, 0},
        {"a value field", [](CVorloPCView* v) -> CWnd* { return v->ToolWindows().AnalogInput(); }, 2001},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        frame->GetWidget()->activateWindow();
        view->GetClientWidget()->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame->GetWidget()));
        Command(ID_SIMULATOR);
        ASSERT_TRUE(view->Simulating());
        CWnd* window = place.window(view);
        ASSERT_TRUE(Shown(window));
        window->GetWidget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->GetWidget()));
        QWidget* target = place.control ? window->GetDlgItem(place.control)->GetWidget() : window->GetWidget();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
        if (place.control && target->focusPolicy() != Qt::NoFocus)
            target->setFocus();
        vlm::PumpMessages(5);
        ASSERT_NE(keyboard(), nullptr);
        ASSERT_EQ(keyboard()->window(), window->GetWidget()) << "the keyboard is not in the window";
        typeCtrlI();
        EXPECT_FALSE(view->Simulating());
    }
}
