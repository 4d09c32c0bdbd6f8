// The placement dialogs of the analog function blocks and the Modbus block:
// the dialog of a new block opens with the number the placement proposes,
// and hands back the label, the parameters and the number the user chose.
#include "tests/fbd-dialogs/arithdlg_fixture.h"

#include "fbd/dialogs/arithdlgs.h"
#include "fbd/dialogs/mudlg.h"

namespace arithtest {
namespace {

using PlacementDlgTest = ArithDlgTest;

// Each block type goes through the dialog twice on the same block, first closed with OK and then
// with Cancel, so the second pass shows that Cancel leaves the first pass's results alone.
TEST_F(PlacementDlgTest, NewBlockDialogsShowTheProposedNumberAndHandBackTheChoice)
{
    // The label control differs per dialog and so is listed here, while the number field has one
    // id for all of them, CNumberedBlockDlg::IDC_NUMBER.
    struct Kind {
        int type;
        UINT templateId;
        UINT labelId;
    };
    const Kind kinds[] = {
        {BT_DR, 2035, CDRDlg::IDC_LABEL},  {BT_AS, 884, CASDlg::IDC_LABEL}, {BT_MD, 885, CMDDlg::IDC_LABEL},
        {BT_PID, 886, CPIDDlg::IDC_LABEL}, {BT_MX, 888, CMXDlg::IDC_LABEL}, {BT_MU, 5782, IDC_LABEL},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.type);
        // The test owns this block and does not add it to the diagram; the pointer frees it at the
        // end of each pass.
        std::unique_ptr<CItemBase> block(view->Diagram().CreateBlock(k.type));
        ASSERT_NE(block, nullptr);
        CString number = "03";
        // Filled only inside the handler, so the check for "03" also fails if the dialog never
        // opened.
        CString proposed;
        drive = [&](CDialog* dlg) {
            EXPECT_EQ(dlg->GetTemplateId(), k.templateId);
            proposed = TextOf(dlg, CNumberedBlockDlg::IDC_NUMBER);
            Overtype(dlg, k.labelId, "New");
            // Typed in lower case; the number comes back through the same variable as "0A".
            Overtype(dlg, CNumberedBlockDlg::IDC_NUMBER, "0a");
            return IDOK;
        };
        EXPECT_EQ(view->RunPlacementDialog(block.get(), number), IDOK);
        EXPECT_EQ(proposed, "03");
        EXPECT_EQ(number, "0A");
        EXPECT_EQ(block->m_strLabel, "New");

        drive = [&](CDialog* dlg) {
            Overtype(dlg, k.labelId, "Dropped");
            return IDCANCEL;
        };
        // A fresh value, so that an unchanged "04" can't be mistaken for the "0A" left by the
        // first pass.
        number = "04";
        EXPECT_EQ(view->RunPlacementDialog(block.get(), number), IDCANCEL);
        EXPECT_EQ(number, "04");
        EXPECT_EQ(block->m_strLabel, "New");
        // The handlers capture locals of this pass by reference, so none may stay set once they go
        // out of scope.
        drive = nullptr;
    }
    // Counting and flags are the placement's own.
    for (int kind : {OK_DR, OK_AS, OK_MD, OK_PID, OK_MX, OK_MU})
        EXPECT_EQ(table->m_nFree[kind], table->Capacity(kind));
}

TEST_F(PlacementDlgTest, ANewBlocksValuesComeFromItsInitialFields)
{
    std::unique_ptr<CItemBase> made(view->Diagram().CreateBlock(BT_PID));
    auto* pid = dynamic_cast<CPID*>(made.get());
    ASSERT_NE(pid, nullptr);
    CString number = "01";
    std::vector<CString> shown;
    drive = [&](CDialog* dlg) {
        // Read before anything is typed, so these are the block's initial values in the order SV,
        // PV, Ts, Kp, Ti, Td.
        for (UINT id :
             {CPIDDlg::IDC_SV, CPIDDlg::IDC_PV, CPIDDlg::IDC_TS, CPIDDlg::IDC_KP, CPIDDlg::IDC_TI, CPIDDlg::IDC_TD})
            shown.push_back(TextOf(dlg, id));
        Overtype(dlg, CPIDDlg::IDC_SV, "500");
        Overtype(dlg, CPIDDlg::IDC_TI, "40");
        return IDOK;
    };
    EXPECT_EQ(view->RunPlacementDialog(pid, number), IDOK);
    drive = nullptr;
    EXPECT_EQ(shown, (std::vector<CString>{"0", "0", "1", "1", "1", "1"}));
    EXPECT_EQ(pid->m_nSV, 500);
    EXPECT_EQ(pid->m_nTi, 40);
    EXPECT_EQ(pid->m_nNumber, 0); // the placement stores the number
}

} // namespace
} // namespace arithtest
