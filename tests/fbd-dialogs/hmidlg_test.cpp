// The text display block's dialog: display choice, H operand and label.
#include "tests/fbd-dialogs/operanddlg_fixture.h"

#include "fbd/dialogs/operanddlgres.h"

namespace opdlgtest {
namespace {

using HmiDlgTest = OperandDlgTest;

// Name, label and display flag are all changed in one OK. The label is typed before the display
// choice is made, so a refresh by that choice which overwrote the edit box would show up here.
TEST_F(HmiDlgTest, DisplayChoiceShowsItsWordAndKeepsTheTypedLabel)
{
    auto* hmi = static_cast<CHMI*>(Place(BT_HMI, 40, 40));
    ASSERT_EQ(hmi->m_strName, "H01");
    CString before, after, label;
    Open(hmi, [&](CDialog* dlg) {
        EXPECT_EQ(dlg->GetTemplateId(), 226u);
        EXPECT_EQ(Items(dlg, IDC_KIND_LIST), (std::vector<CString>{"Display", "No display"}));
        before = TextOf(dlg, IDC_DISPLAY_TEXT);
        Type(dlg, IDC_LABEL, "Alarm screen");
        EXPECT_TRUE(Choose(dlg, IDC_KIND_LIST, "No display"));
        after = TextOf(dlg, IDC_DISPLAY_TEXT);
        label = TextOf(dlg, IDC_LABEL);
        EXPECT_TRUE(Choose(dlg, IDC_NAME_LIST, "H05"));
        Shoot(dlg, "hmi");
        return IDOK;
    });
    EXPECT_EQ(before, "Display");
    EXPECT_EQ(after, "No display");
    EXPECT_EQ(label, "Alarm screen");
    EXPECT_EQ(hmi->m_nNoDisplay, 1);
    EXPECT_EQ(hmi->m_strLabel, "Alarm screen");
    EXPECT_EQ(hmi->m_strName, "H05");
    // Table indexes count from 0: H01 is index 0 and H05 index 4. Taking a new name has to release
    // the old one, or number 1 would stay blocked.
    EXPECT_FALSE(Used(OK_H, 0));
    EXPECT_TRUE(Used(OK_H, 4));

    // Reopened, the choice shows as stored; Cancel keeps it.
    Open(hmi, [&](CDialog* dlg) {
        EXPECT_EQ(Selected(dlg, IDC_KIND_LIST), "No display");
        EXPECT_TRUE(Choose(dlg, IDC_KIND_LIST, "Display"));
        return IDCANCEL;
    });
    EXPECT_EQ(hmi->m_nNoDisplay, 1);
}

TEST_F(HmiDlgTest, WithEveryScreenPlacedEachListHoldsOnlyItsOwnName)
{
    std::vector<CItemBase*> screens;
    // Fills the operand table to its capacity of 31, in rows of eight.
    for (int i = 0; i < table->Capacity(OK_H); ++i)
        screens.push_back(Place(BT_HMI, 40 + 80 * (i % 8), 40 + 80 * (i / 8)));
    ASSERT_EQ(screens.size(), 31u);
    std::vector<CString> items;
    Open(screens[30], [&](CDialog* dlg) {
        items = Items(dlg, IDC_NAME_LIST);
        return IDOK;
    });
    // Numbers are hexadecimal, so index 30 is number 31, H1F. No name is free by now, yet the
    // block's own must still be offered, or OK would have nothing to keep.
    EXPECT_EQ(items, (std::vector<CString>{"H1F"}));
    EXPECT_EQ(table->m_nFree[OK_H], 0);
}

} // namespace
} // namespace opdlgtest
