// The typing sequences users met in the block dialogs' number fields, each
// driven key by key through the dialog as they were reported, with what it
// must give: the typed key replaces the selection, a refused key leaves
// text, caret and selection as they were, a key past the field's range is
// refused, a value typed survives a mode switched and back, and the block
// keeps the value shown (read back by opening the dialog again). Each row
// prints its sequence and what it gave.
#include "tests/fbd-dialogs/arithdlg_fixture.h"
#include "tests/harness/typedkeys.h"

#include "fbd/dialogs/ardlg.h"
#include "fbd/dialogs/arithdlgs.h"
#include "fbd/dialogs/comparedlg.h"
#include "fbd/dialogs/timerdlg.h"

#include <QComboBox>

#include <iostream>
#include <map>
#include <optional>

namespace arithtest {
namespace {

using typedkeys::Key;

using typedkeys::KeysOf;
using typedkeys::SelectAllThen;

void Pick(CDialog* d, UINT id, int index)
{
    CWnd* w = d->GetDlgItem(int(id));
    auto* c = w ? qobject_cast<QComboBox*>(w->GetWidget()) : nullptr;
    ASSERT_NE(c, nullptr) << id;
    c->setCurrentIndex(index);
    emit c->activated(index);
    vlm::PumpMessages(0);
}

constexpr int kRampMode1 = 0, kRampMode2 = 1; // the mode list's entries
constexpr int kBaseTenths = 1;                // the timer's 0.1 s time base

struct Row {
    const char* sequence; // as the user did it
    int type;
    std::function<void(CDialog*)> before; // a mode or base chosen first
    UINT field;
    const char* start; // the text the field shows first (null: the block's)
    std::vector<Key> keys;
    std::function<void(CDialog*)> after; // a mode switched and back
    const char* shown;                   // the text after the keys
    double stored;                       // the value the reopened dialog shows
};

void RampMode1(CDialog* d)
{
    Pick(d, CARDlg::IDC_MODE, kRampMode1);
}
void RampMode2(CDialog* d)
{
    Pick(d, CARDlg::IDC_MODE, kRampMode2);
}
void RampModeAndBack(CDialog* d)
{
    Pick(d, CARDlg::IDC_MODE, kRampMode2);
    Pick(d, CARDlg::IDC_MODE, kRampMode1);
}

// The ranges as the help pages give them: DR preset -32768 .. 32767 (signed
// registers), PID Kp, Ti, Td 1 .. 32767, AS V1 -32768 .. 32767, ramp mode 1
// levels -10000 .. 20000 and gain 0.00 .. 10.00, mode 2 levels 0 .. 32767,
// comparator constants 0.00 .. 99.99, the 0.1 s timer preset 0.0 .. 999.9.
const Row kRows[] = {
    {"DR preset \"1|23\" (caret after 1), \"x\", \"5\"", BT_DR, nullptr, CDRDlg::IDC_PRESET, "123", KeysOf("<>x5"),
     nullptr, "1523", 1523},
    {"PID Td \"1\" selected, \"-5\"", BT_PID, nullptr, CPIDDlg::IDC_TD, "1", SelectAllThen("-5"), nullptr, "5", 5},
    {"PID Kp \"1\" selected, \"05\"", BT_PID, nullptr, CPIDDlg::IDC_KP, "1", SelectAllThen("05"), nullptr, "05", 5},
    {"PID Ti \"100\", Home, \"a\", \"2\"", BT_PID, nullptr, CPIDDlg::IDC_TI, "100", KeysOf("<a2"), nullptr, "2100",
     2100},
    {"AS V1 \"250\", Home, Right, \"x\", \"1\"", BT_AS, nullptr, CThreeOperandDlg::IDC_VALUE1, "250", KeysOf("<>x1"),
     nullptr, "2150", 2150},
    {"ramp Level1 \"1|23\", \"x\", \"5\"", BT_AR, RampMode1, CARDlg::IDC_LEVEL1, "123", KeysOf("<>x5"), nullptr, "1523",
     1523},
    {"ramp mode 2 Max level \"1000\" selected, \"-7\"", BT_AR, RampMode2, CARDlg::IDC_MAX_LEVEL, "1000",
     SelectAllThen("-7"), nullptr, "7", 7},
    {"ramp mode 2 Level0 \"0\" selected, \"-5\"", BT_AR, RampMode2, CARDlg::IDC_LEVEL1, "0", SelectAllThen("-5"),
     nullptr, "5", 5},
    {"ramp Gain A selected, \"10\"", BT_AR, RampMode1, CARDlg::IDC_GAIN, nullptr, SelectAllThen("10"), nullptr, "10",
     10.0},
    {"ramp Level1 \"1234\" typed, mode 2 chosen, mode 1 again", BT_AR, RampMode1, CARDlg::IDC_LEVEL1, nullptr,
     SelectAllThen("1234"), RampModeAndBack, "1234", 1234},
    {"ramp Gain A \"2.5\" typed, mode 2 chosen, mode 1 again", BT_AR, RampMode1, CARDlg::IDC_GAIN, nullptr,
     SelectAllThen("2.5"), RampModeAndBack, "2.5", 2.5},
    {"comparator Reference selected, \"100.5\" (the second 0 past 99.99)", BT_COMPARE, nullptr,
     CAnalogCompareDlg::IDC_REFERENCE, nullptr, SelectAllThen("100.5"), nullptr, "10.5", 10.5},
    {"0.1 s timer preset selected, \"9999\" (the last 9 past 999.9)", BT_TIMER,
     [](CDialog* d) { Pick(d, CTimerDlg::IDC_BASE1, kBaseTenths); }, CTimerDlg::IDC_PRESET1, nullptr,
     SelectAllThen("9999"), nullptr, "999", 999.0},
};

using TypedSequenceTest = ArithDlgTest;

} // namespace

TEST_F(TypedSequenceTest, ReportedTypingSequencesGiveWhatWasTyped)
{
    view->FileSettings().ModuleSettings[21] = 1; // signed registers
    // One block of each type, opened again for each of its rows.
    std::map<int, CItemBase*> blocks;
    int placed = 0;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.sequence);
        CItemBase*& b = blocks[row.type];
        if (!b)
            b = Place(row.type, 100 + 150 * placed++, 200);
        ASSERT_NE(b, nullptr);
        std::string shown, afterSwitch, reopened;
        Open(b, [&](CDialog* d) {
            if (rounds > 1)
                return IDCANCEL; // OK refused: the row fails below
            if (row.before)
                row.before(d);
            CWnd* field = d->GetDlgItem(int(row.field));
            EXPECT_NE(field, nullptr);
            if (row.start)
                field->SetWindowText(row.start);
            shown = typedkeys::TypeKeys(field, row.keys);
            if (row.after) {
                row.after(d);
                afterSwitch = TextOf(d, row.field).GetString();
            }
            return IDOK;
        });
        const int refusals = rounds - 1;
        Open(b, [&](CDialog* d) {
            if (row.before)
                row.before(d);
            reopened = TextOf(d, row.field).GetString();
            return IDCANCEL;
        });
        std::cout << "[diagram] " << row.sequence << " -> shows \"" << shown << "\"";
        if (row.after)
            std::cout << ", after the switch \"" << afterSwitch << "\"";
        std::cout << ", OK stores " << reopened << "\n";

        EXPECT_EQ(shown, row.shown);
        if (row.after) {
            EXPECT_EQ(afterSwitch, row.shown);
        }
        EXPECT_EQ(refusals, 0);
        ASSERT_FALSE(reopened.empty());
        EXPECT_DOUBLE_EQ(std::stod(reopened), row.stored) << reopened;
    }
}

} // namespace arithtest
