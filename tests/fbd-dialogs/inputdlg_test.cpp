// The analog input and 1 kHz input dialogs and the 1 kHz input settings window.
#include "tests/fbd-dialogs/operanddlg_fixture.h"
#include "tests/fbd-view/showdiagram.h"

#include "fbd/dialogs/hssetupdlg.h"
#include "shell/modelcatalog.h"
#include "fbd/dialogs/operanddlgs.h"
#include "fbd/dialogs/operanddlgres.h"
#include "shell/simpanels/hsinputsetup.h"

namespace opdlgtest {
namespace {

using InputDlgTest = OperandDlgTest;

// The dialog starts on the value of channel 1, and OK writes the typed value both to the block and
// to the table entry of the name chosen in the list. The view's table is indexed by channel number
// from 1, while Used counts operands from 0, so Ai03 is entry 3 in the table and operand 2 in the
// flags.
TEST_F(InputDlgTest, AnalogValueGoesToTheBlockAndTheViewsChannelTable)
{
    CItemBase* a1 = Place(BT_AINPUT, 40, 40);
    auto* ai = static_cast<CAinput*>(a1);
    ShowChangedDiagram(*view, [](CDiagramModel& d) { d.m_afAnalogInput[1] = 1.25f; });
    CString shown, info;
    Open(a1, [&](CDialog* dlg) {
        EXPECT_EQ(dlg->GetTemplateId(), 204u);
        shown = TextOf(dlg, IDC_LABEL_1007);
        info = TextOf(dlg, IDC_AINPUT_INFO);
        Shoot(dlg, "ainput");
        EXPECT_TRUE(Choose(dlg, IDC_NAME_LIST, "Ai03"));
        Type(dlg, IDC_LABEL_1007, "725"); // 72 is past 9.99: the 2 and the 5 are refused
        EXPECT_EQ(TextOf(dlg, IDC_LABEL_1007), "7");
        // Type empties the field before sending its keys, so the 7 left from the refused entry
        // does not become 77.25.
        Type(dlg, IDC_LABEL_1007, "7.25");
        Type(dlg, IDC_LABEL, "Level");
        return IDOK;
    });
    EXPECT_EQ(shown, "1.25");
    EXPECT_EQ(info.Find("\r\n"), -1) << "Ai01 has one line: " << info.GetString();
    EXPECT_EQ(a1->m_strName, "Ai03");
    EXPECT_EQ(a1->m_strLabel, "Level");
    EXPECT_FLOAT_EQ(ai->m_fValue, 7.25f);
    EXPECT_FLOAT_EQ(view->Diagram().m_afAnalogInput[3], 7.25f);
    // Renaming gives back the number of Ai01 and takes that of Ai03. Both flags are checked
    // because a rename that only took the new one would leave Ai01 blocked.
    EXPECT_FALSE(Used(OK_AI, 0));
    EXPECT_TRUE(Used(OK_AI, 2));
}

// Ai04 and Ai05 are the two sides of the limit, so both descriptions are read in one session.
// Cancel at the end must leave the block named Ai01, although Ai05 was the last name chosen.
TEST_F(InputDlgTest, AnalogDescriptionHasOneLineUpToChannelFourAndTwoFromFive)
{
    // A model with eight analog inputs.
    OperandCapacities caps = OperandCapacitiesOf(*doc->CurrentModel);
    caps.nAnalogInputs = 8;
    // The document's table is replaced as a whole before any block is placed. The new table then
    // has to be shared, and the fixture's own pointer fetched again, because it still refers to
    // the table just given up.
    doc->OperandTable = std::make_unique<COperandTable>(caps);
    doc->ShareOperandTable();
    table = doc->OperandTable.get();
    CItemBase* a = Place(BT_AINPUT, 40, 40);
    CString four, five;
    Open(a, [&](CDialog* dlg) {
        EXPECT_TRUE(Choose(dlg, IDC_NAME_LIST, "Ai04"));
        four = TextOf(dlg, IDC_AINPUT_INFO);
        EXPECT_TRUE(Choose(dlg, IDC_NAME_LIST, "Ai05"));
        five = TextOf(dlg, IDC_AINPUT_INFO);
        return IDCANCEL;
    });
    EXPECT_EQ(four.Find("\n"), -1) << four.GetString();
    // Finding the channel number proves that the text was filled in; an empty text would also pass
    // the check for no line break.
    EXPECT_NE(four.Find("04"), -1) << four.GetString();
    EXPECT_NE(five.Find("\n"), -1) << five.GetString();
    EXPECT_EQ(a->m_strName, "Ai01");
}

// The callback runs again each time OK is refused, and rounds tells the passes apart. Round 1
// leaves a 0, which the field lets in but OK refuses; round 2 tries 1001 and then has 1000, the
// upper limit, accepted.
TEST_F(InputDlgTest, HighSpeedValueIsRefusedOutsideOneToAThousand)
{
    CItemBase* b = Place(BT_HSINPUT, 40, 40);
    // This second input is never edited. Its table entry must still be 1 at the end, which shows
    // that OK writes only the channel of the opened block.
    Place(BT_HSINPUT, 40, 140);
    auto* hs = static_cast<CHSInput*>(b);
    hs->m_nValue = 20;
    CString shown, after1001;
    Open(b, [&](CDialog* dlg) {
        if (rounds == 1) {
            EXPECT_EQ(dlg->GetTemplateId(), 516u);
            shown = TextOf(dlg, IDC_HS_VALUE1);
            Shoot(dlg, "hsinput");
            Type(dlg, IDC_LABEL_1007, "Counter in");
            Type(dlg, IDC_HS_VALUE1, "0"); // 01 to 09 may follow: refused at OK
            return IDOK;
        }
        // A third round would mean that 1000 was refused too. Cancelling ends the loop then, and
        // the check on rounds reports the failure.
        if (rounds > 2)
            return IDCANCEL;
        EXPECT_TRUE(CWnd::GetFocus() == dlg->GetDlgItem(IDC_HS_VALUE1));
        Type(dlg, IDC_HS_VALUE1, "1001"); // the last 1 is past the top
        after1001 = TextOf(dlg, IDC_HS_VALUE1);
        Type(dlg, IDC_HS_VALUE1, "1000");
        return IDOK;
    });
    EXPECT_EQ(shown, "20");
    EXPECT_EQ(after1001, "100");
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(Messages(), std::vector<CString>{"Please enter a number between 1 and 1000."});
    EXPECT_EQ(hs->m_nValue, 1000);
    EXPECT_EQ(b->m_strLabel, "Counter in");
    EXPECT_EQ(view->Diagram().m_anHSValue[1], 1000);
    EXPECT_EQ(view->Diagram().m_anHSValue[2], 1);
}

// The name is changed before the value is typed, so the value has to land in entry 2 of the table,
// that of the new name. It is 1, the lower limit, which is accepted without a message.
TEST_F(InputDlgTest, HighSpeedRenameCarriesTheValueToTheOtherInput)
{
    CItemBase* b = Place(BT_HSINPUT, 40, 40);
    Open(b, [&](CDialog* dlg) {
        EXPECT_EQ(Items(dlg, IDC_NAME_LIST), (std::vector<CString>{"HS-I01", "HS-I02"}));
        EXPECT_TRUE(Choose(dlg, IDC_NAME_LIST, "HS-I02"));
        Type(dlg, IDC_HS_VALUE1, "1");
        return IDOK;
    });
    EXPECT_EQ(b->m_strName, "HS-I02");
    EXPECT_EQ(static_cast<CHSInput*>(b)->m_nValue, 1);
    EXPECT_EQ(view->Diagram().m_anHSValue[2], 1);
    EXPECT_TRUE(Messages().empty());
}

// The view's tool windows hold the panel, so the tests ask for it afresh each time. Shown tests
// the pointer, then the window handle, then visibility, since each step needs the one before.
// SendMessage returns only after the command is handled, so its effect can be checked at once.
class HSWindowTest : public OperandDlgTest {
protected:
    CHSInputSetupDlg* Panel() { return view->ToolWindows().HSInput(); }
    bool Shown() { return Panel() && Panel()->GetSafeHwnd() && Panel()->IsWindowVisible(); }
    void Command(UINT id) { view->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
};

TEST_F(HSWindowTest, SettingsWindowOpensFromItsCommandAndAppliesItsValues)
{
    CItemBase* one = Place(BT_HSINPUT, 40, 40);
    CItemBase* two = Place(BT_HSINPUT, 40, 140);
    // The table gets 5 and 6, and the window must show these. The second block's own value is
    // still 1 after the refused apply below.
    ShowChangedDiagram(*view, [](CDiagramModel& d) {
        d.m_anHSValue[1] = 5;
        d.m_anHSValue[2] = 6;
    });
    view->OnSimulator();
    Command(33039);
    ASSERT_TRUE(Shown());
    CDialog* dlg = Panel();
    EXPECT_EQ(TextOf(dlg, IDC_HS_FIRST_VALUE), "5");
    EXPECT_EQ(TextOf(dlg, IDC_HS_SECOND_VALUE), "6");

    // Out of range: the framework's message, nothing applied.
    Type(dlg, IDC_HS_FIRST_VALUE, "0");
    // 300 is within range, but the 0 in the first field stops the whole apply, so neither value is
    // written. The 300 stays in its field and is applied later, once the first field is corrected
    // to 250.
    Type(dlg, IDC_HS_SECOND_VALUE, "300");
    ASSERT_TRUE(vlm::ClickDlgButton(dlg, IDC_HS_APPLY));
    // Reading the messages also empties the list, so they are kept in a variable for several
    // checks. The next apply can then expect an empty list.
    std::vector<CString> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Find("1"), -1);
    EXPECT_NE(messages[0].Find("1000"), -1);
    EXPECT_EQ(view->Diagram().m_anHSValue[1], 5);
    EXPECT_EQ(static_cast<CHSInput*>(two)->m_nValue, 1);

    Type(dlg, IDC_HS_FIRST_VALUE, "250");
    ASSERT_TRUE(vlm::ClickDlgButton(dlg, IDC_HS_APPLY));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(view->Diagram().m_anHSValue[1], 250);
    EXPECT_EQ(view->Diagram().m_anHSValue[2], 300);
    EXPECT_EQ(static_cast<CHSInput*>(one)->m_nValue, 250);
    EXPECT_EQ(static_cast<CHSInput*>(two)->m_nValue, 300);
    Shoot(dlg, "hssetup");

    // Enter applies, Escape leaves the window open.
    Type(dlg, IDC_HS_SECOND_VALUE, "42");
    auto* edit = Widget(dlg, IDC_HS_SECOND_VALUE);
    // The key goes to the edit field itself and no button is clicked, so the 42 can reach the
    // block only through Enter.
    Key(edit, Qt::Key_Return);
    EXPECT_EQ(static_cast<CHSInput*>(two)->m_nValue, 42);
    Key(edit, Qt::Key_Escape);
    EXPECT_TRUE(Shown());

    // The command closes it again.
    Command(33039);
    EXPECT_FALSE(Shown());
    view->OnSimulator();
}

// The same steps that open the window in the test above must show nothing here. Shown is false
// both for a panel that does not exist and for one that is hidden, so either outcome passes.
TEST_F(HSWindowTest, AModelWithoutHighSpeedInputsHasNoSettingsWindow)
{
    doc->ModelCode = 0x08;
    view->OnSimulator();
    Command(33039);
    EXPECT_FALSE(Shown());
    view->OnSimulator();
}

} // namespace
} // namespace opdlgtest
