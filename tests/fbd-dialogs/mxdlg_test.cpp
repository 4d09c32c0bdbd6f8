// The multiplexer dialog, opened from the view: its presets, mode list,
// wired presets, the model's fifteen MX numbers and duplicates.
#include "tests/fbd-dialogs/arithdlg_fixture.h"

#include "fbd/dialogs/arithdlgs.h"

namespace arithtest {
namespace {

using MxDlgTest = ArithDlgTest;

// The presets, the current value and the number are read first, then overtyped and accepted. The
// four new presets all differ, so two fields written back in the wrong order would show up.
TEST_F(MxDlgTest, ShowsFourPresetsAndTheModeAndOkWritesThemBack)
{
    auto* mx = PlaceNumbered<CMX>(BT_MX, 1);
    mx->m_nValue1 = 10;
    mx->m_nValue2 = -20;
    mx->m_nValue3 = 30;
    mx->m_nValue4 = 40;
    mx->m_nCurValue = -20;
    std::vector<CString> shown, modes;
    CString mode;
    Open(mx, [&](CDialog* dlg) {
        EXPECT_NE(dynamic_cast<CMXDlg*>(dlg), nullptr);
        EXPECT_EQ(dlg->GetTemplateId(), 888u);
        for (UINT id : std::initializer_list<UINT>{CMXDlg::IDC_VALUE1, CMXDlg::IDC_VALUE2, CMXDlg::IDC_VALUE3,
                                                   CMXDlg::IDC_VALUE4, CMXDlg::IDC_CURRENT, CMXDlg::IDC_NUMBER})
            shown.push_back(TextOf(dlg, id));
        modes = Items(dlg, CMXDlg::IDC_MODE);
        mode = Selected(dlg, CMXDlg::IDC_MODE);
        Shoot(dlg, "mx");
        // Rows give the text, the key and the result. -32768 just fits, 32768 is past 32767 and
        // loses its 8, and a minus after a digit is refused. The texts this leaves behind are
        // replaced by the entries below.
        CheckFilter(dlg, CMXDlg::IDC_VALUE4, {{"-3276", "8", "-32768"}, {"3276", "8", "3276"}, {"5", "-", "5"}});
        Overtype(dlg, CMXDlg::IDC_VALUE1, "1");
        Overtype(dlg, CMXDlg::IDC_VALUE2, "-2");
        Overtype(dlg, CMXDlg::IDC_VALUE3, "3");
        Overtype(dlg, CMXDlg::IDC_VALUE4, "32767");
        Overtype(dlg, CMXDlg::IDC_CURRENT, "3");
        EXPECT_TRUE(Choose(dlg, CMXDlg::IDC_MODE, "Mode 1"));
        Overtype(dlg, CMXDlg::IDC_LABEL, "Select");
        return IDOK;
    });
    EXPECT_EQ(shown, (std::vector<CString>{"10", "-20", "30", "40", "-20", "01"}));
    EXPECT_EQ(modes, (std::vector<CString>{"Mode 0", "Mode 1"}));
    EXPECT_EQ(mode, "Mode 0");
    EXPECT_EQ(mx->m_nValue1, 1);
    EXPECT_EQ(mx->m_nValue2, -2);
    EXPECT_EQ(mx->m_nValue3, 3);
    EXPECT_EQ(mx->m_nValue4, 32767);
    EXPECT_EQ(mx->m_nCurValue, 3);
    EXPECT_EQ(mx->m_nMode, 1);
    EXPECT_EQ(mx->m_strLabel, "Select");
    EXPECT_TRUE(doc->IsModified());
}

// The other block holds number 3 before the dialog opens, so typing 3 in round 1 is refused at OK.
// Round 2 then takes the highest number the model has.
TEST_F(MxDlgTest, WiredPresetsCannotBeTypedAndTheNumberStopsAtTheModelsCount)
{
    auto* other = PlaceNumbered<CMX>(BT_MX, 3, 200, 200);
    auto* mx = PlaceNumbered<CMX>(BT_MX, 1, 200, 40);
    CItemBase* ai = Place(BT_AINPUT, 40, 40);
    CItemBase* ai2 = Place(BT_AINPUT, 40, 140);
    // Pins 5 and 7 feed the second and fourth presets, so exactly those two fields must be
    // disabled while the first and third stay open.
    Wire(ai, mx, "5");
    Wire(ai2, mx, "7");
    // The rows for the number field below rest on this count, so the test stops here if the model
    // has another.
    ASSERT_EQ(table->Capacity(OK_MX), 15);
    Open(mx, [&](CDialog* dlg) {
        if (rounds == 1) {
            EXPECT_TRUE(Enabled(dlg, CMXDlg::IDC_VALUE1));
            EXPECT_FALSE(Enabled(dlg, CMXDlg::IDC_VALUE2));
            EXPECT_TRUE(Enabled(dlg, CMXDlg::IDC_VALUE3));
            EXPECT_FALSE(Enabled(dlg, CMXDlg::IDC_VALUE4));
            // Numbers are hexadecimal: 0F is 15 and fits, while 10 is 16 and F0 is 240, so their
            // last digit is refused.
            CheckFilter(dlg, CMXDlg::IDC_NUMBER, {{"0", "F", "0F"}, {"1", "0", "1"}, {"F", "0", "F"}});
            Overtype(dlg, CMXDlg::IDC_NUMBER, "3");
            return IDOK;
        }
        // Small letters count as hexadecimal digits too: 0f is read as 15.
        Overtype(dlg, CMXDlg::IDC_NUMBER, "0f");
        return IDOK;
    });
    EXPECT_EQ(Messages(), (std::vector<CString>{"MX 03 double used!"}));
    EXPECT_EQ(mx->m_nNumber, 15);
    EXPECT_EQ(other->m_nNumber, 3);
    // Operand 0 is the number given back, operand 2 still belongs to the other block, and operand
    // 14 is the newly taken MX 0F.
    EXPECT_FALSE(Used(OK_MX, 0));
    EXPECT_TRUE(Used(OK_MX, 2));
    EXPECT_TRUE(Used(OK_MX, 14));

    // While simulating, presets, number and mode are shown only.
    view->Diagram().SetSimulating(1);
    Open(mx, [&](CDialog* dlg) {
        for (UINT id : std::initializer_list<UINT>{CMXDlg::IDC_VALUE1, CMXDlg::IDC_VALUE2, CMXDlg::IDC_VALUE3,
                                                   CMXDlg::IDC_VALUE4, CMXDlg::IDC_NUMBER, CMXDlg::IDC_MODE})
            EXPECT_FALSE(Enabled(dlg, id)) << id;
        return IDCANCEL;
    });
    view->Diagram().SetSimulating(0);
}

} // namespace
} // namespace arithtest
