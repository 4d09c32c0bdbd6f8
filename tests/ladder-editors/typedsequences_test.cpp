// The typing sequences users met in the element pages' number fields, each
// driven key by key through the coil editor as they were reported, with what
// it must give: the typed key replaces the selection, a refused key leaves
// the field as it was, a value typed on one page survives another page
// shown in between, a half-typed number is refused at OK naming its range,
// and the record keeps the value shown (read back by opening the editor
// again). Each row prints its sequence and what it gave.
#include "tests/ladder-editors/editors_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "tests/harness/typedkeys.h"

#include <cstring>
#include <iostream>
#include <optional>

namespace ladedtest::typedsequences {

namespace {

using typedkeys::Key;
using typedkeys::kSelectAll;

using typedkeys::KeysOf;
using typedkeys::SelectAllThen;

CCoilDlg& Coil(CDialog* d)
{
    return *dynamic_cast<CCoilDlg*>(d);
}

// Record set-ups: the blocks' modes, every value a constant.
void Mode1(BYTE* r)
{
    r[1] = 0x10;
}
// The ramp in mode 1 with the rate 05.00 (its fifth value, 1 .. 10000, is
// 10), and in mode 2 with the ramp time 0005.0 (its fifth value, 1 .. 32767,
// is 1): the rows' other values are then in their ranges.
void Ramp1(BYTE* r)
{
    r[1] = 0x10;
    r[16] = 0x10;
    r[18] = 0x05;
}
void Ramp2(BYTE* r)
{
    r[1] = 0x20;
    r[16] = 0x01;
    r[19] = 0x50;
}
// The clock's date mode, every date and time field 01.
void DateMode(BYTE* r)
{
    r[1] = 0x30;
    for (int k = 2; k <= 7; ++k)
        r[k] = 1;
}
// Counter mode 4, its reset from I01.
void CounterResetI(BYTE* r)
{
    r[1] = 0x40;
    r[6] = 'I';
    r[7] = 1;
}

struct Row {
    const char* sequence; // as the user did it
    const char* cell;
    ParamTable table;
    void (*setUp)(BYTE* r);
    int signedData;
    std::function<CWnd*(CCoilDlg&)> field;
    const char* start; // the text the field shows first (null: the record's)
    std::vector<Key> keys;
    bool otherTabAndBack;         // another page shown, then this one again, before OK
    const char* shown;            // the text after the keys
    std::optional<double> stored; // the value the reopened editor shows; none: OK refused
    const char* range;            // for a refused OK: the range its message names
};

CWnd* PidSV(CCoilDlg& d)
{
    return d.m_PI.GetDlgItem(int(IDC_SLOT_CONST[0]));
}
CWnd* ArSlot(CCoilDlg& d, int slot)
{
    return d.m_AR.GetDlgItem(int(IDC_SLOT_CONST[slot]));
}

// The ranges: PID set value and AS values -32768 .. 32767, the ramp's mode 1
// levels and offset -10000 .. 20000, its mode 2 ramp time 0.1 .. 3276.7 (the
// page's hints), the data register's
// signed constant -32768 .. 32767, the counter's reset input I01 .. I0C of
// this model, hours 00 .. 23, minutes 00 .. 59, months 01 .. 12, days 01 .. 31.
const Row kRows[] = {
    {"PID SV \"00000\" selected, \"12\"", "PI01", PT_PI, Mode1, 1, PidSV, "00000", SelectAllThen("12"), false, "12", 12,
     nullptr},
    {"AR Offset \"00010\" selected, \"500\"", "AR01", PT_AR, Ramp1, 1, [](CCoilDlg& d) { return ArSlot(d, 6); },
     "00010", SelectAllThen("500"), false, "500", 500, nullptr},
    {"AR Level 1 \"00000\" selected, \"5\"", "AR01", PT_AR, Ramp1, 1, [](CCoilDlg& d) { return ArSlot(d, 0); }, "00000",
     SelectAllThen("5"), false, "5", 5, nullptr},
    {"DR \"-00005\" selected, \"-12\"", "DR01", PT_DR, Mode1, 1,
     [](CCoilDlg& d) { return d.m_DR.GetDlgItem(int(IDC_DR_DECIMAL)); }, "-00005", SelectAllThen("-12"), false, "-12",
     -12, nullptr},
    {"DR \"-3276\" selected, \"-12\"", "DR01", PT_DR, Mode1, 1,
     [](CCoilDlg& d) { return d.m_DR.GetDlgItem(int(IDC_DR_DECIMAL)); }, "-3276", SelectAllThen("-12"), false, "-12",
     -12, nullptr},
    {"AS V1 \"-3276\" selected, \"-32768\"", "AS01", PT_AS, Mode1, 1,
     [](CCoilDlg& d) { return d.m_AS.GetDlgItem(int(IDC_AS_CONST[0])); }, "-3276", SelectAllThen("-32768"), false,
     "-32768", -32768, nullptr},
    {"PID SV \"-12\" selected, \"-5\"", "PI01", PT_PI, Mode1, 1, PidSV, "-12", SelectAllThen("-5"), false, "-5", -5,
     nullptr},
    {"MD V1 \"-123\" selected, \"-456\"", "MD01", PT_MD, Mode1, 1,
     [](CCoilDlg& d) { return d.m_MD.GetDlgItem(int(IDC_AS_CONST[0])); }, "-123", SelectAllThen("-456"), false, "-456",
     -456, nullptr},
    {"Coil dialog PID SV \"-33\" typed, tab Q shown, tab PI again, OK", "PI01", PT_PI, Mode1, 1, PidSV, "00000",
     SelectAllThen("-33"), true, "-33", -33, nullptr},
    {"AR mode 2 ramp time selected, \"0.05\" (0.1 .. 3276.7: \"0.0\" refused)", "AR01", PT_AR, Ramp2, 1,
     [](CCoilDlg& d) { return d.m_AR.GetDlgItem(int(IDC_AR_RATE2)); }, nullptr, SelectAllThen("0.05"), false, "0.5",
     0.5, nullptr},
    {"counter reset \"I\" + \"0\", OK",
     "\x07"
     "C01",
     PT_C, CounterResetI, 1, [](CCoilDlg& d) { return d.m_C.GetDlgItem(int(IDC_C_LETTER1_NUMBER)); }, nullptr,
     SelectAllThen("0"), false, "0", std::nullopt, "01 and "},
    {"counter reset \"I\" cleared, OK",
     "\x07"
     "C01",
     PT_C,
     CounterResetI,
     1,
     [](CCoilDlg& d) { return d.m_C.GetDlgItem(int(IDC_C_LETTER1_NUMBER)); },
     nullptr,
     {kSelectAll, {Qt::Key_Backspace}},
     false,
     "",
     std::nullopt,
     "01 and "},
    {"clock page hour \"25\"",
     "\x07"
     "R01",
     PT_R, Mode1, 1, [](CCoilDlg& d) { return d.m_R.GetDlgItem(int(IDC_R_B4)); }, nullptr, SelectAllThen("25"), false,
     "2", 2, nullptr},
    {"clock page minute \"60\"",
     "\x07"
     "R01",
     PT_R, Mode1, 1, [](CCoilDlg& d) { return d.m_R.GetDlgItem(int(IDC_R_B5)); }, nullptr, SelectAllThen("60"), false,
     "6", 6, nullptr},
    {"clock page (date mode) month \"13\"",
     "\x07"
     "R01",
     PT_R, DateMode, 1, [](CCoilDlg& d) { return d.m_R.GetDlgItem(int(IDC_R_B4)); }, nullptr, SelectAllThen("13"),
     false, "1", 1, nullptr},
    {"clock page (date mode) day \"32\"",
     "\x07"
     "R01",
     PT_R, DateMode, 1, [](CCoilDlg& d) { return d.m_R.GetDlgItem(int(IDC_R_B5)); }, nullptr, SelectAllThen("32"),
     false, "3", 3, nullptr},
};

std::string TextOf(CWnd* w)
{
    CString t;
    if (w)
        w->GetWindowText(t);
    return t.GetString();
}

} // namespace

TEST_F(EditorsTest, ReportedTypingSequencesGiveWhatWasTyped)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.sequence);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            prog.SignedData = row.signedData;
            BYTE* r = prog.Params.Record(row.table, 1);
            std::memset(r + 1, 0, std::size_t(view->Program().Params.RecordBytes(row.table)) - 1);
            row.setUp(r);
        });
        SetCell(CoilCell(0), row.cell);
        messages.clear();
        rounds.clear();
        std::string shown, afterTabs, refusedWith;
        bool focused = false;
        drive[IDD_LAD_COIL] = [&](CDialog* d, int round) -> int {
            CCoilDlg& dlg = Coil(d);
            CWnd* field = row.field(dlg);
            EXPECT_NE(field, nullptr);
            if (round > 0) {
                // OK refused: the dialog is asked again.
                refusedWith = messages.empty() ? "" : messages.back().GetString();
                focused = CWnd::GetFocus() == field;
                return IDCANCEL;
            }
            if (row.start)
                field->SetWindowText(row.start);
            shown = typedkeys::TypeKeys(field, row.keys);
            if (row.otherTabAndBack) {
                const int here = dlg.m_Tab.GetCurSel();
                SelectTab(dlg.m_Tab, here == 0 ? 1 : 0);
                SelectTab(dlg.m_Tab, here);
                afterTabs = TextOf(row.field(dlg));
            }
            return IDOK;
        };
        view->EditCoilCell(CoilCell(0));
        std::string reopened;
        if (row.stored) {
            drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
                reopened = TextOf(row.field(Coil(d)));
                return IDCANCEL;
            };
            rounds.clear();
            view->EditCoilCell(CoilCell(0));
        }
        std::cout << "[ladder] " << row.sequence << " -> shows \"" << shown << "\"";
        if (row.otherTabAndBack)
            std::cout << ", after the other tab \"" << afterTabs << "\"";
        if (row.stored)
            std::cout << ", OK stores " << reopened;
        else
            std::cout << ", OK refused: \"" << refusedWith << "\"" << (focused ? ", field focused" : "");
        std::cout << "\n";

        EXPECT_EQ(shown, row.shown);
        if (row.otherTabAndBack) {
            EXPECT_EQ(afterTabs, row.shown);
        }
        if (row.stored) {
            EXPECT_TRUE(refusedWith.empty()) << refusedWith;
            ASSERT_FALSE(reopened.empty());
            EXPECT_DOUBLE_EQ(std::stod(reopened), *row.stored) << reopened;
        } else {
            EXPECT_NE(refusedWith.find(row.range), std::string::npos) << refusedWith;
            EXPECT_TRUE(focused);
        }
    }
}

} // namespace ladedtest::typedsequences
