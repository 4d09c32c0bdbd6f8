// The typing sequences users met in the simulation's panels, each driven key
// by key as it was reported, with what it must give: the simulation only
// sees whole values (an input switched on by 9.80 V stays on while 9.78 is
// typed over with 9, which never passes 0 V), and a key past the field's
// range is refused as it is typed (the Analog Input panel's 0.00 to 9.99 V,
// the High-Speed Inputs panel's 0 to 1000). Each row prints its sequence and
// what it gave.
#include "tests/fbd-sim/simshell_fixture.h"

#include "fbd/dialogs/hssetupdlg.h"
#include "fbd/dialogs/operanddlgres.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/sim/diagramsim.h"
#include "fbd/view/simpanels.h"
#include "shell/modelcatalog.h"
#include "shell/simpanels/hsinputsetup.h"

#include <QTest>

#include <iostream>

using namespace shelltest;

namespace {

class PanelTypingTest : public simtest::SimShellTest {
protected:

    // A diagram of the catalogue's model of `modelCode`, simulating.
    void Simulate(int modelCode, int extraType, const char* extraName)
    {
        ASSERT_TRUE(Start());
        int count = 0, index = -1;
        const BYTE* codes = EditionModelList("KAV", &count);
        for (int i = 0; codes && i < count && index < 0; ++i)
            if (codes[i] == modelCode)
                index = i;
        CVorloPCDoc* doc = index >= 0 ? NewWithModel(index) : NewDiagram();
        ASSERT_NE(doc, nullptr);
        view = doc->FirstView();
        ASSERT_NE(view, nullptr);
        doc->ModelCode = modelCode;
        CItemBase* b = view->Diagram().CreateBlock(extraType);
        b->m_strName = extraName;
        b->m_nX = 100;
        b->m_nY = 300;
        view->Diagram().AddBlockWithPins(b);
        Command(ID_SIMULATOR);
        vlm::PumpMessages(20);
    }

    // Everything selected, then the keys one by one; `each` after every key.
    static std::string SelectAllAndType(CWnd* dlg, UINT id, const char* keys, const std::function<void()>& each)
    {
        CWnd* c = dlg->GetDlgItem(int(id));
        EXPECT_NE(c, nullptr) << id;
        if (!c)
            return {};
        QWidget* w = c->GetWidget();
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        for (const char* k = keys; *k; ++k) {
            QTest::keyClicks(w, QString(QChar(*k)));
            vlm::PumpMessages(5);
            each();
        }
        CString t;
        c->GetWindowText(t);
        return t.GetString();
    }
};

} // namespace

TEST_F(PanelTypingTest, ReportedPanelSequencesGiveOnlyWholeValuesInRange)
{
    Simulate(0x10, BT_AINPUT, "Ai01");
    CAnalogInputPanel* analog = view->ToolWindows().AnalogInput();
    ASSERT_TRUE(analog && analog->GetSafeHwnd());
    const UINT field = CAnalogInputPanel::FIRST_FIELD; // channel 0: I09
    // 9.80 V switches I09 on; 9.78 keeps it on (off only below 5.00 V).
    SelectAllAndType(analog, field, "9.80", [] {});
    SelectAllAndType(analog, field, "9.78", [] {});
    ASSERT_EQ(view->Sim().OperandImage.I[9], 1);

    struct Row {
        const char* sequence;
        const char* keys;
        const char* shown;
        int staysOn; // I09 on after every key (1), or not checked (-1): "1" is 1.00 V
    };
    const Row analogRows[] = {
        {"Analog Input \"9.78\" selected, \"9\"", "9", "9", 1},
        {"Analog Input selected, \"10\" (the 0 past 9.99 V)", "10", "1", -1},
    };
    for (const Row& row : analogRows) {
        SCOPED_TRACE(row.sequence);
        SelectAllAndType(analog, field, "9.78", [] {});
        bool alwaysOn = true;
        const std::string shown = SelectAllAndType(analog, field, row.keys, [&] {
            alwaysOn = alwaysOn && view->Sim().OperandImage.I[9] == 1 && analog->m_anState[0] == 1;
        });
        ASSERT_TRUE(vlm::FireTimer(view, 1));
        const float volts = static_cast<CAinput*>(view->Diagram().GetBlock("Ai01"))->m_fValue;
        std::cout << "[simulation] " << row.sequence << " -> shows \"" << shown << "\", I09 "
                  << (alwaysOn ? "stays on" : "went off on the way") << ", the scan reads " << volts << " V\n";
        EXPECT_EQ(shown, row.shown);
        if (row.staysOn >= 0) {
            EXPECT_EQ(alwaysOn, row.staysOn == 1);
        }
        EXPECT_FLOAT_EQ(volts, std::stof(row.shown));
    }

    Command(ID_HS_INPUT_PANEL);
    CHSInputSetupDlg* hs = view->ToolWindows().HSInput();
    ASSERT_TRUE(hs && hs->GetSafeHwnd());
    const std::string shown = SelectAllAndType(hs, IDC_HS_FIRST_VALUE, "1001", [] {});
    hs->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HS_APPLY, BN_CLICKED), 0);
    vlm::PumpMessages(5);
    std::cout << "[simulation] High-Speed Inputs selected, \"1001\" (the last 1 past 1000) -> shows \"" << shown
              << "\", Apply sets " << view->Diagram().m_anHSValue[1] << "\n";
    EXPECT_EQ(shown, "100");
    EXPECT_EQ(view->Diagram().m_anHSValue[1], 100);
    Command(ID_SIMULATOR);
}
