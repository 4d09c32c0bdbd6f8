// The data register dialog, opened from the view: the preset's range by the
// diagram's register sign setting, the wired preset, numbers and Cancel.
#include "tests/fbd-dialogs/arithdlg_fixture.h"

#include "fbd/dialogs/arithdlgs.h"

namespace arithtest {
namespace {

using DrDlgTest = ArithDlgTest;

// Opens the data register's dialog and checks which presets and numbers it takes and what reaches
// the block. The lambda given to Open plays the user while the dialog is shown; the checks after
// Open see the stored values. ModuleSettings[21] picks the preset's range, 0 for unsigned and 1
// for signed, and is set before the dialog opens. A CheckFilter row holds the field's text, the
// typed key and the text that has to remain: 6553 takes a 5, but a 6 would make 65536 and is
// refused.
TEST_F(DrDlgTest, UnsignedRegistersTakeZeroTo65535)
{
    view->FileSettings().ModuleSettings[21] = 0;
    auto* dr = PlaceNumbered<CDR>(BT_DR, 1);
    dr->m_nPreset = 100;
    dr->m_nCurValue = 7;
    CString range;
    std::vector<CString> shown;
    Open(dr, [&](CDialog* dlg) {
        EXPECT_NE(dynamic_cast<CDRDlg*>(dlg), nullptr);
        EXPECT_EQ(dlg->GetTemplateId(), 2035u);
        range = TextOf(dlg, CDRDlg::IDC_RANGE);
        for (UINT id : std::initializer_list<UINT>{CDRDlg::IDC_PRESET, CDRDlg::IDC_CURRENT, CDRDlg::IDC_NUMBER})
            shown.push_back(TextOf(dlg, id));
        Shoot(dlg, "dr");
        CheckFilter(dlg, CDRDlg::IDC_PRESET,
                    {
                        {"", "-", ""},
                        {"6553", "5", "65535"},
                        {"6553", "6", "6553"},
                        {"12", "a", "12"},
                        {"65535", "0", "65535"},
                    });
        Overtype(dlg, CDRDlg::IDC_PRESET, "40000");
        Overtype(dlg, CDRDlg::IDC_CURRENT, "9");
        Overtype(dlg, CDRDlg::IDC_LABEL, "Total");
        return IDOK;
    });
    EXPECT_EQ(range, "(0 - 65535)");
    EXPECT_EQ(shown, (std::vector<CString>{"100", "7", "01"}));
    EXPECT_EQ(dr->m_nPreset, 40000);
    EXPECT_EQ(dr->m_nCurValue, 9);
    EXPECT_EQ(dr->m_strLabel, "Total");
}

TEST_F(DrDlgTest, SignedRegistersTakeMinus32768To32767)
{
    view->FileSettings().ModuleSettings[21] = 1;
    auto* dr = PlaceNumbered<CDR>(BT_DR, 1);
    Open(dr, [&](CDialog* dlg) {
        EXPECT_EQ(TextOf(dlg, CDRDlg::IDC_RANGE), "(-32768 - 32767)");
        // A lone minus is taken as the start of a negative number, a second one is not. At the
        // limits, -32769 and 32768 are refused at their last digit.
        CheckFilter(dlg, CDRDlg::IDC_PRESET,
                    {
                        {"", "-", "-"},
                        {"-3276", "8", "-32768"},
                        {"-3276", "9", "-3276"},
                        {"3276", "8", "3276"},
                        {"-", "-", "-"},
                    });
        Overtype(dlg, CDRDlg::IDC_PRESET, "-32768");
        return IDOK;
    });
    EXPECT_EQ(dr->m_nPreset, -32768);
}

TEST_F(DrDlgTest, NumbersDuplicatesAndAWiredPreset)
{
    auto* other = PlaceNumbered<CDR>(BT_DR, 2, 200, 200);
    auto* dr = PlaceNumbered<CDR>(BT_DR, 5, 200, 40);
    CItemBase* ai = Place(BT_AINPUT, 40, 40);
    Wire(ai, dr, "2");
    ASSERT_EQ(table->Capacity(OK_DR), 240);
    Open(dr, [&](CDialog* dlg) {
        if (rounds == 1) {
            EXPECT_FALSE(Enabled(dlg, CDRDlg::IDC_PRESET));
            // Numbers are hexadecimal, so F0 is 240, the last one within the capacity, and F1 is
            // one too many.
            CheckFilter(dlg, CDRDlg::IDC_NUMBER, {{"F", "0", "F0"}, {"F", "1", "F"}});
            // Number 2 belongs to `other`, so this OK is refused and the lambda is asked a second
            // time.
            Overtype(dlg, CDRDlg::IDC_NUMBER, "2");
            return IDOK;
        }
        Overtype(dlg, CDRDlg::IDC_NUMBER, "0");
        return IDOK;
    });
    EXPECT_EQ(Messages(), (std::vector<CString>{"Timer 02 double used!"}));
    EXPECT_EQ(dr->m_nNumber, 1); // "0" is stored as 01
    EXPECT_EQ(other->m_nNumber, 2);
    // `Used` counts from 0: number 1 is index 0, and number 5, given up here, is index 4.
    EXPECT_TRUE(Used(OK_DR, 0));
    EXPECT_TRUE(Used(OK_DR, 1));
    EXPECT_FALSE(Used(OK_DR, 4));

    doc->SetModifiedFlag(FALSE);
    Open(dr, [&](CDialog* dlg) {
        // F0 is a valid number, so it is the Cancel that keeps it from being stored.
        Overtype(dlg, CDRDlg::IDC_NUMBER, "F0");
        return IDCANCEL;
    });
    EXPECT_EQ(dr->m_nNumber, 1);
    EXPECT_FALSE(doc->IsModified());
}

} // namespace
} // namespace arithtest
