// Typing into number fields key by key as the user types: the shift
// register's start, the PWM block's source numbers and the ramp's fields. A
// key replaces the selection or goes in at the caret; a key that leaves no
// value of the field's range (or too many digits) is refused and the field
// stays as it was; the block keeps the number the field shows.
#include "tests/fbd-dialogs/pulseanalog_fixture.h"
#include "tests/harness/typedkeys.h"

#include "fbd/dialogs/ardlg.h"
#include "fbd/dialogs/pwmdlg.h"
#include "fbd/dialogs/shiftdlg.h"


namespace dlgtest::numbertyping {
namespace {

using typedkeys::Key;
using typedkeys::kSelectAll;

// Keys typed into a field, what it then shows and the number kept.
struct Typing {
    const char* what;
    std::vector<Key> keys;
    const char* shown;
    int kept;
};

// The keys typed into a dialog's edit; its text after them.
std::string TypeKeys(CDialog& d, UINT id, const std::vector<Key>& keys)
{
    return typedkeys::TypeKeys(d.GetDlgItem(int(id)), keys);
}

class NumberTypingTest : public PulseAnalogDlgTest {};

} // namespace

// The start of a shift register onto M with one bit (M01 to M3F), from 01.
TEST_F(NumberTypingTest, ShiftStartKeepsTheNumberTyped)
{
    const Typing typings[] = {
        {"select all, 0, 4", {kSelectAll, {Qt::Key_0}, {Qt::Key_4}}, "04", 0x04},
        {"select all, 1, 2", {kSelectAll, {Qt::Key_1}, {Qt::Key_2}}, "12", 0x12},
        {"Home, refused 0 (three digits), refused 5 (M501)", {{Qt::Key_Home}, {Qt::Key_0}, {Qt::Key_5}}, "01", 0x01},
        {"End, Backspace, 5 over 01", {{Qt::Key_End}, {Qt::Key_Backspace}, {Qt::Key_5}}, "05", 0x05},
        {"select all, 7", {kSelectAll, {Qt::Key_7}}, "7", 0x07},
        {"End, Backspace, 3", {{Qt::Key_End}, {Qt::Key_Backspace}, {Qt::Key_3}}, "03", 0x03},
        {"select all, 4, refused 0 (M40)", {kSelectAll, {Qt::Key_4}, {Qt::Key_0}}, "4", 0x04},
        {"select all, 1, 2, then refused 3, 4",
         {kSelectAll, {Qt::Key_1}, {Qt::Key_2}, {Qt::Key_3}, {Qt::Key_4}},
         "12",
         0x12},
    };
    CShift* s = PlaceOperand<CShift>(BT_SHIFT, "S01", OK_S);
    for (const Typing& t : typings) {
        SCOPED_TRACE(t.what);
        s->m_nTarget = 2; // M
        s->m_nStart = 1;
        s->m_nCount = 1;
        std::string shown;
        user = [&](CDialog& d, int) {
            shown = TypeKeys(d, CShiftDlg::IDC_START, t.keys);
            return IDOK;
        };
        Edit(s);
        EXPECT_EQ(shown, t.shown);
        EXPECT_EQ(s->m_nTarget, 2);
        EXPECT_EQ(s->m_nStart, t.kept);
    }
}

// The period of a PWM entry taken from V (01 to 08, two hex digits) and its
// width from a function block (three decimal digits), both from 1.
TEST_F(NumberTypingTest, PwmSourceNumbersKeepTheNumberTyped)
{
    struct Field {
        const char* name;
        UINT sourceList, number;
        int source;
        const Typing* typings;
        std::size_t count;
    };
    const Typing operand[] = {
        {"select all, 0, 4", {kSelectAll, {Qt::Key_0}, {Qt::Key_4}}, "04", 4},
        {"select all, 7", {kSelectAll, {Qt::Key_7}}, "7", 7},
        {"End, Backspace, 5 over 01", {{Qt::Key_End}, {Qt::Key_Backspace}, {Qt::Key_5}}, "05", 5},
        {"select all, 4, refused F", {kSelectAll, {Qt::Key_4}, {Qt::Key_F}}, "4", 4},
    };
    const Typing block[] = {
        {"select all, 1, 2", {kSelectAll, {Qt::Key_1}, {Qt::Key_2}}, "12", 12},
        {"select all, 1, 2, 3", {kSelectAll, {Qt::Key_1}, {Qt::Key_2}, {Qt::Key_3}}, "123", 123},
        {"select all, 7", {kSelectAll, {Qt::Key_7}}, "7", 7},
        {"End, Backspace, 9 over 001", {{Qt::Key_End}, {Qt::Key_Backspace}, {Qt::Key_9}}, "009", 9},
    };
    const Field fields[] = {
        {"period from V", CPWMDlg::IDC_PERIOD_SOURCE, CPWMDlg::IDC_PERIOD_NUMBER, 1, operand, std::size(operand)},
        {"width from a block", CPWMDlg::IDC_WIDTH_SOURCE, CPWMDlg::IDC_WIDTH_NUMBER, CPWMDlg::SOURCE_BLOCK, block,
         std::size(block)},
    };
    CPWM* p = PlaceOperand<CPWM>(BT_PWM, "P02", OK_P);
    for (const Field& f : fields) {
        for (std::size_t i = 0; i < f.count; ++i) {
            const Typing& t = f.typings[i];
            SCOPED_TRACE(std::string(f.name) + ": " + t.what);
            // Entry 2 of constants again: choosing the source starts it at 1.
            p->m_nPeriodKind[2] = p->m_nWidthKind[2] = 0;
            p->m_nPeriod[2] = 1;
            p->m_nWidth[2] = 0;
            std::string before, shown;
            user = [&](CDialog& d, int) {
                Choose(d, CPWMDlg::IDC_ENTRY, 2);
                Choose(d, f.sourceList, f.source);
                before = TextOf(d, f.number).GetString();
                shown = TypeKeys(d, f.number, t.keys);
                return IDOK;
            };
            Edit(p);
            EXPECT_EQ(before, f.source == CPWMDlg::SOURCE_BLOCK ? "001" : "01");
            EXPECT_EQ(shown, t.shown);
            const bool period = f.sourceList == CPWMDlg::IDC_PERIOD_SOURCE;
            EXPECT_EQ(period ? p->m_nPeriod[2] : p->m_nWidth[2], t.kept);
        }
    }
}

// The ramp's whole-number fields typed key by key: a key that leaves no value
// of the field's range is refused and the field keeps its text, caret and
// selection; the block keeps the number shown. Mode 1: levels -10000 ..
// 20000, the rate 1 .. 10000 (a leading 0 may be followed by a digit);
// mode 2: levels 0 .. 32767.
TEST_F(NumberTypingTest, RampFieldsKeepTheNumberTyped)
{
    struct Case {
        const char* what;
        int mode;
        UINT field;
        std::vector<Key> keys;
        const char* shown;
        int CAR::*kept;
        int value;
    };
    const Case cases[] = {
        {"mode 2 level, refused minus, 5",
         2,
         CARDlg::IDC_LEVEL1,
         {kSelectAll, {Qt::Key_Minus}, {Qt::Key_5}},
         "5",
         &CAR::m_nLevel1,
         5},
        {"mode 1 level, minus, 1, 2",
         1,
         CARDlg::IDC_LEVEL1,
         {kSelectAll, {Qt::Key_Minus}, {Qt::Key_1}, {Qt::Key_2}},
         "-12",
         &CAR::m_nLevel1,
         -12},
        {"mode 1 level, 2, 0, 0, 0, refused 1, 0",
         1,
         CARDlg::IDC_LEVEL2,
         {kSelectAll, {Qt::Key_2}, {Qt::Key_0}, {Qt::Key_0}, {Qt::Key_0}, {Qt::Key_1}, {Qt::Key_0}},
         "20000",
         &CAR::m_nLevel2,
         20000},
        {"mode 1 rate, 0, 7", 1, CARDlg::IDC_RATE, {kSelectAll, {Qt::Key_0}, {Qt::Key_7}}, "07", &CAR::m_nRate, 7},
        {"mode 1 rate 1, Home, refused x, 5",
         1,
         CARDlg::IDC_RATE,
         {{Qt::Key_Home}, {Qt::Key_X}, {Qt::Key_5}},
         "51",
         &CAR::m_nRate,
         51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAR* ar = PlaceRamp("B001", c.mode, 1);
        if (c.mode == 2)
            ar->m_fGain = 10.0f; // the ramp time of a new four-level ramp
        std::string shown;
        user = [&](CDialog& d, int) {
            shown = TypeKeys(d, c.field, c.keys);
            return IDOK;
        };
        messages.clear();
        Edit(ar);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ar->*c.kept, c.value);
        view->Diagram().DeleteBlock(view->Diagram().FindBlock("B001"));
        ops->Release(OK_AR, 1);
    }
}

} // namespace dlgtest::numbertyping
