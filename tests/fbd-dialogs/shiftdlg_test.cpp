// The shift register's property dialog opened from the view: the start
// number and the count keep the whole run inside the target kind.
#include "tests/fbd-dialogs/pulseanalog_fixture.h"

#include "fbd/dialogs/shiftdlg.h"

namespace dlgtest::shiftdlg {
namespace {

using D = CShiftDlg;

class ShiftDlgTest : public PulseAnalogDlgTest {};

TEST_F(ShiftDlgTest, StartAndCountKeepTheRunInsideTheKind)
{
    CShift* s = PlaceOperand<CShift>(BT_SHIFT, "S01", OK_S);
    std::vector<std::string> seen;
    auto note = [&](CDialog& d) { seen.push_back(TextOf(d, D::IDC_START).GetString()); };
    user = [&](CDialog& d, int) {
        EXPECT_EQ(Entries(d, D::IDC_TARGET), (std::vector<std::string>{"Q", "Y", "M", "N"}));
        EXPECT_EQ(Entries(d, D::IDC_COUNT).size(), 8u);
        EXPECT_EQ(Selected(d, D::IDC_COUNT), 7);
        note(d);
        Type(d, D::IDC_START, "02"); // Q02 to Q09 would pass Q08: the 2 is refused
        note(d);
        Choose(d, D::IDC_COUNT, 3); // four outputs
        EXPECT_EQ(Entries(d, D::IDC_COUNT).size(), 8u);
        Type(d, D::IDC_START, "05");
        note(d);
        Type(d, D::IDC_START, "06");
        note(d);
        Type(d, D::IDC_START, "7"); // past Q05, the last start of four
        note(d);
        Choose(d, D::IDC_TARGET, 2); // M: back to M01
        note(d);
        EXPECT_EQ(Entries(d, D::IDC_COUNT).size(), 8u);
        for (const char* t : {"3C", "3D", "00", "G1", "40"}) {
            Type(d, D::IDC_START, t);
            note(d);
        }
        Type(d, D::IDC_START, "3C");
        // The count list follows the start on the next choice: from M3C
        // at most four.
        Choose(d, D::IDC_COUNT, 3);
        EXPECT_EQ(Entries(d, D::IDC_COUNT).size(), 4u);
        Type(d, D::IDC_LABEL, "Conveyor");
        return IDOK;
    };
    Edit(s);
    // A key that leaves the run's starts is refused, the keys before it kept.
    EXPECT_EQ(seen, (std::vector<std::string>{"01", "0", "05", "0", "0", "01", "3C", "3", "0", "1", "4"}));
    EXPECT_EQ(s->m_nTarget, 2);
    EXPECT_EQ(s->m_nStart, 0x3C);
    EXPECT_EQ(s->m_nCount, 4);
    EXPECT_EQ(s->m_strLabel, "Conveyor");
    EXPECT_EQ(s->m_strName, "S01"); // the block keeps its name
}

TEST_F(ShiftDlgTest, AKeyReplacesTheSelectionAndAFullFieldTakesNoMore)
{
    CShift* s = PlaceOperand<CShift>(BT_SHIFT, "S01", OK_S);
    s->m_nTarget = 2; // M01 on
    s->m_nCount = 1;
    std::vector<std::pair<std::string, int>> seen;
    user = [&](CDialog& d, int) {
        auto* edit = dynamic_cast<CEdit*>(d.GetDlgItem(D::IDC_START));
        edit->SetFocus();
        auto key = [&](int from, int to, Qt::Key k) {
            edit->SetSel(from, to);
            QTest::keyClick(edit->GetWidget(), k);
            int a = 0, b = 0;
            edit->GetSel(a, b);
            seen.emplace_back(TextOf(d, D::IDC_START).GetString(), b);
        };
        key(0, 0, Qt::Key_2); // a third digit: refused, the caret stays
        key(0, 1, Qt::Key_2); // over the selected 0
        key(1, 2, Qt::Key_0); // over the selected 1
        return IDOK;
    };
    Edit(s);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"01", 0}, {"21", 1}, {"20", 2}}));
    EXPECT_EQ(s->m_nStart, 0x20);
}

TEST_F(ShiftDlgTest, WhileSimulatingOnlyTheLabelChanges)
{
    CShift* s = PlaceOperand<CShift>(BT_SHIFT, "S01", OK_S);
    view->Diagram().SetSimulating(1);
    user = [&](CDialog& d, int) {
        for (UINT id : {D::IDC_TARGET, D::IDC_COUNT, D::IDC_START})
            EXPECT_FALSE(Enabled(d, id)) << id;
        Type(d, D::IDC_LABEL, "Running");
        return IDOK;
    };
    Edit(s);
    view->Diagram().SetSimulating(0);
    EXPECT_EQ(s->m_strLabel, "Running");
    EXPECT_EQ(s->m_nCount, 8);

    doc->Family = 1; // the second family drives outputs only, from their start
    user = [&](CDialog& d, int) {
        EXPECT_EQ(Entries(d, D::IDC_TARGET), (std::vector<std::string>{"Q", "Y"}));
        EXPECT_FALSE(Enabled(d, D::IDC_START));
        Choose(d, D::IDC_TARGET, 1);
        return IDOK;
    };
    Edit(s);
    EXPECT_EQ(s->m_nTarget, 1);
    EXPECT_EQ(s->m_nStart, 1);
}

TEST_F(ShiftDlgTest, Screenshot)
{
    CShift* s = PlaceOperand<CShift>(BT_SHIFT, "S01", OK_S);
    s->m_nTarget = 1;
    s->m_nStart = 3;
    s->m_nCount = 6;
    s->m_strLabel = "Bottle line";
    user = [&](CDialog& d, int) {
        Shoot(d, "shift", {"Bottle line"});
        return IDCANCEL;
    };
    Edit(s);
}

} // namespace
} // namespace dlgtest::shiftdlg
