// The analog output block's property dialog opened from the view: output
// ranges, the raw value and its conversion to hundredths, the description
// line, and what OK stores for the channel chosen.
#include "tests/fbd-dialogs/pulseanalog_fixture.h"

#include "fbd/dialogs/aqdlg.h"

namespace dlgtest::aqdlg {
namespace {

using D = CAQDlg;

class AqDlgTest : public PulseAnalogDlgTest {
protected:
    // Channels count from 1 in this array: the range of AQ n is at index 6 + n and its raw value
    // at 10 + n, so AQ04 uses 10 and 14.
    int* Options() { return view->FileSettings().ProgramOptions; }
};

TEST_F(AqDlgTest, RawValuesConvertToHundredths)
{
    EXPECT_EQ(D::RawToHundredths(4095), 1000);
    // 2047 * 1000 / 4095 is 499.88: cutting off the fraction would give 499, so the expected 500
    // depends on rounding to the nearest.
    EXPECT_EQ(D::RawToHundredths(2047), 500);
    EXPECT_EQ(D::RawToHundredths(0), 0);
    EXPECT_EQ(D::RawToHundredths(2048), 500);
    EXPECT_EQ(D::ValueText(4095), "10.00");
    EXPECT_EQ(D::ValueText(2047), "05.00");
    EXPECT_EQ(D::ValueText(41), "00.10");
}

// The lambda in user runs while Edit has the dialog open, so it must be set before each Edit. It
// gathers the texts by reference, and they are compared once the dialog has closed.
TEST_F(AqDlgTest, RangeLimitsTheRawValueAndOkStoresTheConstant)
{
    CAQ* aq = PlaceOperand<CAQ>(BT_AQ, "AQ01", OK_AQ);
    Options()[11] = 4095; // AQ01's raw setting
    std::vector<std::string> raw;
    CString info0, info1;
    user = [&](CDialog& d, int) {
        EXPECT_EQ(Selected(d, D::IDC_RANGE), 0);
        info0 = TextOf(d, D::IDC_INFO);
        raw.push_back(TextOf(d, D::IDC_RAW).GetString());
        // Changing the range cuts the value already in the field: 4095 becomes 2047 before a key
        // is typed.
        Choose(d, D::IDC_RANGE, 1); // 0 to 5 V: at most 2047
        raw.push_back(TextOf(d, D::IDC_RAW).GetString());
        Type(d, D::IDC_RAW, "3000"); // the last 0 is past 2047
        raw.push_back(TextOf(d, D::IDC_RAW).GetString());
        Type(d, D::IDC_RAW, "1000");
        raw.push_back(TextOf(d, D::IDC_RAW).GetString());
        info1 = TextOf(d, D::IDC_INFO);
        Type(d, D::IDC_RAW, "2047");
        return IDOK;
    };
    Edit(aq);
    EXPECT_EQ(raw, (std::vector<std::string>{"4095", "2047", "300", "1000"}));
    EXPECT_EQ(info0, Text(62409) + "   DRD4" + Text(62429) + "10.00");
    // The scale is the same in both ranges: 1000 * 1000 / 4095 is 244.2, shown as 02.44.
    EXPECT_EQ(info1, Text(62410) + "   DRD4" + Text(62429) + "02.44");
    EXPECT_EQ(aq->m_nConstant, 500);
    EXPECT_EQ(Options()[7], 1);
    EXPECT_EQ(Options()[11], 2047);
    // OK must write the diagram's own arrays as well as the program options; these are indexed by
    // the channel number itself.
    EXPECT_EQ(view->Diagram().m_anAQRange[1], 1);
    EXPECT_EQ(view->Diagram().m_anAQRaw[1], 2047);

    user = [&](CDialog& d, int) {
        // The range has to come first: under range 1, stored by the edit above, the last digit of
        // 4095 would be refused and leave 409.
        Choose(d, D::IDC_RANGE, 2);
        Type(d, D::IDC_RAW, "4095");
        return IDOK;
    };
    Edit(aq);
    EXPECT_EQ(aq->m_nConstant, 1000);
    // A copy keeps its constant.
    CItemBase* copy = aq->Clone();
    EXPECT_EQ(dynamic_cast<CAQ*>(copy)->m_nConstant, 1000);
    // The clone belongs to the caller, so the test frees it.
    delete copy;
}

TEST_F(AqDlgTest, SecondChannelShowsItsRegisterAndAWiredInputLocksTheValue)
{
    PlaceOperand<CAQ>(BT_AQ, "AQ01", OK_AQ, 200, 100);
    CAQ* aq = PlaceOperand<CAQ>(BT_AQ, "AQ02", OK_AQ, 200, 200);
    Options()[8] = 3;     // AQ02 in range 3
    Options()[12] = 1200; // AQ02's raw setting
    Source("I01", 200);
    Wire("I01", "AQ02", "1");
    user = [&](CDialog& d, int) {
        // AQ01 is missing because another block holds it; the block's own AQ02 stays in the list
        // beside the free channels.
        EXPECT_EQ(Entries(d, D::IDC_AQ_NAME), (std::vector<std::string>{"AQ02", "AQ03", "AQ04"}));
        EXPECT_EQ(Selected(d, D::IDC_RANGE), 3);
        EXPECT_EQ(TextOf(d, D::IDC_RAW), "1200");
        EXPECT_FALSE(Enabled(d, D::IDC_RAW));
        EXPECT_EQ(TextOf(d, D::IDC_INFO), Text(62412) + "   DRD5" + Text(62429) + "02.93");
        Choose(d, D::IDC_AQ_NAME, 2); // AQ04: its register
        EXPECT_EQ(TextOf(d, D::IDC_INFO), Text(62412) + "   DRD7" + Text(62429) + "00.00");
        return IDOK;
    };
    Edit(aq);
    EXPECT_EQ(aq->m_strName, "AQ04");
    EXPECT_EQ(Options()[10], 3); // the range and raw value went to AQ04
    EXPECT_EQ(Options()[14], 1200);
    // Renaming must release number 2 as well as take 4, or AQ02 could not be chosen again.
    EXPECT_FALSE(ops->IsUsed(OK_AQ, 2));
    EXPECT_TRUE(ops->IsUsed(OK_AQ, 4));
    // The wire follows the block to its new name.
    EXPECT_EQ(Feeder("AQ04", "1"), "I01");

    view->Diagram().SetSimulating(1);
    user = [&](CDialog& d, int) {
        EXPECT_FALSE(Enabled(d, D::IDC_AQ_NAME));
        return IDCANCEL;
    };
    Edit(aq);
    view->Diagram().SetSimulating(0);
}

TEST_F(AqDlgTest, Screenshot)
{
    CAQ* aq = PlaceOperand<CAQ>(BT_AQ, "AQ01", OK_AQ);
    Options()[11] = 2047;
    aq->m_strLabel = "Valve";
    user = [&](CDialog& d, int) {
        Shoot(d, "aq", {"Valve"});
        return IDCANCEL;
    };
    Edit(aq);
}

} // namespace
} // namespace dlgtest::aqdlg
