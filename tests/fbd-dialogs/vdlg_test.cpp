// The analog value block's property dialog opened from the view: the
// channel's gain, analog value and offset, the result they give, and what
// OK stores into the view's channel state and the blocks.
#include "tests/fbd-dialogs/pulseanalog_fixture.h"
#include "tests/fbd-view/showdiagram.h"

#include "fbd/model/blocks.h"
#include "fbd/dialogs/vdlg.h"

namespace dlgtest::vdlg {
namespace {

using D = CVDlg;

class VDlgTest : public PulseAnalogDlgTest {};

TEST_F(VDlgTest, ChoosingAChannelShowsItsStateAndOkStoresIt)
{
    CV* v = PlaceOperand<CV>(BT_V, "V01", OK_V);
    CAinput* ai = PlaceOperand<CAinput>(BT_AINPUT, "Ai02", OK_AI, 40, 200);
    // Channel 2: gain 10, Ai 2.50, offset -5.
    ShowChangedDiagram(*view, [](CDiagramModel& d) {
        d.Analog().SetGain(1, 10);
        d.Analog().SetOffset(1, -5);
        d.m_afAnalogInput[2] = 2.5f;
        d.Analog().SetGain(0, 3);
        d.m_afAnalogInput[1] = 1.0f;
    });
    user = [&](CDialog& d, int) {
        EXPECT_EQ(TextOf(d, D::IDC_VALUE), "3.00");
        EXPECT_EQ(TextOf(d, D::IDC_SOURCE), "Ai01");
        EXPECT_EQ(TextOf(d, D::IDC_OFFSET), "+0");
        Choose(d, D::IDC_V_NAME, 1);
        EXPECT_EQ(TextOf(d, D::IDC_SOURCE), "Ai02");
        EXPECT_EQ(TextOf(d, D::IDC_VALUE), "20.00");
        EXPECT_EQ(TextOf(d, D::IDC_ANALOG), "2.50");
        EXPECT_EQ(TextOf(d, D::IDC_GAIN), "10");
        EXPECT_EQ(TextOf(d, D::IDC_OFFSET), "-5");
        Type(d, D::IDC_GAIN, "1000"); // the last 0 is past 999
        EXPECT_EQ(TextOf(d, D::IDC_GAIN), "100");
        Type(d, D::IDC_GAIN, "12");
        Type(d, D::IDC_OFFSET, "+7");
        return IDOK;
    };
    Edit(v);
    // 12 x 2.50 + 7
    EXPECT_FLOAT_EQ(v->m_fValue, 37.0f);
    EXPECT_EQ(v->m_strName, "V02");
    EXPECT_FALSE(ops->IsUsed(OK_V, 1));
    EXPECT_TRUE(ops->IsUsed(OK_V, 2));
    EXPECT_EQ(view->Diagram().Analog().Gain(1), 12);
    EXPECT_EQ(view->Diagram().Analog().Offset(1), 7);
    EXPECT_TRUE(view->Diagram().Analog().OffsetPositive(1));
    EXPECT_FLOAT_EQ(view->Diagram().m_afAi[2], 2.5f);
    EXPECT_FLOAT_EQ(view->Diagram().m_afV[2], 37.0f);
    EXPECT_FLOAT_EQ(ai->m_fValue, 2.5f);
    // A wire from V02 carries the new value in hundredths.
    CItemBase* g = view->Diagram().CreateBlock(BT_COMPARE);
    g->m_strName = "B001";
    g->m_nX = 300;
    g->m_nY = 200;
    g->m_nPinCount = 5;
    view->Diagram().AddBlockWithPins(g);
    Wire("V02", "B001", "2");
    EXPECT_EQ(view->Diagram().GetInputValue("B001", 2, 2), 3700);
    // Channel 1 is as it was.
    EXPECT_EQ(view->Diagram().Analog().Gain(0), 3);
}

TEST_F(VDlgTest, OffsetTextsAreCheckedAsTyped)
{
    CV* v = PlaceOperand<CV>(BT_V, "V01", OK_V);
    std::vector<std::pair<std::string, std::string>> seen;
    bool emptyFocused = false;
    user = [&](CDialog& d, int round) {
        if (round > 1) {
            // The empty offset was refused at OK, the field focused.
            emptyFocused = Focused(d, D::IDC_OFFSET);
            Type(d, D::IDC_OFFSET, "+07");
            return IDOK;
        }
        for (const char* t : {"+0", "-0", "0", "05", "-50", "-51", "+60", "9", "+5", "-", "123", ""}) {
            Type(d, D::IDC_OFFSET, t);
            seen.emplace_back(t, TextOf(d, D::IDC_OFFSET).GetString());
        }
        return IDOK;
    };
    Edit(v);
    // -50 to +50: a key that leaves the range is refused, the keys before it kept.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"+0", "+0"},  {"-0", "-0"}, {"0", "0"},   {"05", "05"}, {"-50", "-50"}, {"-51", "-5"},
        {"+60", "+6"}, {"9", "9"},   {"+5", "+5"}, {"-", "-"},   {"123", "12"},  {"", ""}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(messages, std::vector<CString>{"Please enter a number between -50 and +50."});
    EXPECT_TRUE(emptyFocused);
    EXPECT_EQ(view->Diagram().Analog().Offset(0), 7);
    EXPECT_TRUE(view->Diagram().Analog().OffsetPositive(0));
    user = [&](CDialog& d, int) {
        EXPECT_EQ(TextOf(d, D::IDC_OFFSET), "+7");
        return IDCANCEL;
    };
    Edit(v);
}

TEST_F(VDlgTest, Screenshot)
{
    CV* v = PlaceOperand<CV>(BT_V, "V01", OK_V);
    ShowChangedDiagram(*view, [](CDiagramModel& d) {
        d.Analog().SetOffset(0, -5);
        d.m_afAnalogInput[1] = 2.5f;
    });
    v->m_strLabel = "Tank level";
    user = [&](CDialog& d, int) {
        Shoot(d, "v", {"Tank level"});
        return IDCANCEL;
    };
    Edit(v);
}

} // namespace
} // namespace dlgtest::vdlg
