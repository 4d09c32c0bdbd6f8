// Typing into the number fields of the element pages, key by key as the
// user types: a key replaces the selection or goes in at the caret, a key
// that leaves the field's range or digits is refused and the field stays as
// it was, and the record stores the number the field shows.
#include "tests/ladder-editors/editors_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "tests/harness/typedkeys.h"


namespace ladedtest::numbertyping {

namespace {

// One number field of a page, on a record whose number there is 01.
struct NumberField {
    const char* name;
    const char* cell;
    ParamTable table;
    std::function<void(BYTE* r)> setUp;
    std::function<CElementPage&(CCoilDlg&)> page;
    UINT edit;
    std::function<int(const BYTE* r)> stored;
};

const NumberField kFields[] = {
    {"counter mode 4, reset I", "\x07" "C01", PT_C,
     [](BYTE* r) { r[1] = 0x40; r[6] = 'I'; r[7] = 1; },
     [](CCoilDlg& d) -> CElementPage& { return d.m_C; }, IDC_C_LETTER1_NUMBER,
     [](const BYTE* r) { return int(r[7]); }},
    {"timer mode 2, reset I", "\x07" "T01", PT_T,
     [](BYTE* r) { r[1] = 0x20; r[4] = 'I'; r[5] = 1; },
     [](CCoilDlg& d) -> CElementPage& { return d.m_T; }, IDC_T_LETTER_NUMBER,
     [](const BYTE* r) { return int(r[5]); }},
    {"shift, input I", "\x07" "S01", PT_SHIFT,
     [](BYTE* r) { r[1] = 4; r[2] = 'Q'; r[3] = 1; r[4] = 'I'; r[5] = 1; },
     [](CCoilDlg& d) -> CElementPage& { return d.m_Shift; }, IDC_SHIFT_INPUT_NUMBER,
     [](const BYTE* r) { return int(r[5]); }},
    // A preset that is the operand V01: byte 2 is 0xD0 + its number.
    {"counter mode 1, preset V", "\x07" "C01", PT_C,
     [](BYTE* r) { r[1] = 0x10; r[2] = 0xD1; r[3] = 0; r[8] = 0; },
     [](CCoilDlg& d) -> CElementPage& { return d.m_C; }, IDC_C_NUMBER1,
     [](const BYTE* r) { return r[2] >= 0xD0 ? r[2] - 0xD0 : -1; }},
    // Ax of the comparator is V01 (kind byte 6, number byte 4).
    {"comparator, Ax V", "\x07" "G01", PT_G,
     [](BYTE* r) { r[1] = 0x10; r[6] = 0xF2; r[4] = 1; },
     [](CCoilDlg& d) -> CElementPage& { return d.m_G; }, IDC_G_AX_NUMBER,
     [](const BYTE* r) { return int(r[4]); }},
    // The data register holds V01 (kind nibble 2, number in byte 2).
    {"data register, V", "DR01", PT_DR,
     [](BYTE* r) { r[1] = 0x20; r[2] = 1; r[3] = 0; },
     [](CCoilDlg& d) -> CElementPage& { return d.m_DR; }, IDC_DR_NUMBER,
     [](const BYTE* r) { return int(r[2]); }},
};

using typedkeys::Key;
using typedkeys::kSelectAll;

// Keys typed into a field showing 01, what it then shows and the number the
// record stores. Every field above takes 01 to 08 and refuses 0F.
struct Typing {
    const char* what;
    std::vector<Key> keys;
    const char* shown;
    int stored;
};
const Typing kTypings[] = {
    {"select all, 0, 4", {kSelectAll, {Qt::Key_0}, {Qt::Key_4}}, "04", 4},
    {"Home, refused 0 and 5 (no third digit)", {{Qt::Key_Home}, {Qt::Key_0}, {Qt::Key_5}}, "01", 1},
    {"End, Backspace, 5", {{Qt::Key_End}, {Qt::Key_Backspace}, {Qt::Key_5}}, "05", 5},
    {"select all, 7", {kSelectAll, {Qt::Key_7}}, "7", 7},
    {"End, Backspace, 3", {{Qt::Key_End}, {Qt::Key_Backspace}, {Qt::Key_3}}, "03", 3},
    {"select all, 0, refused F, 2", {kSelectAll, {Qt::Key_0}, {Qt::Key_F}, {Qt::Key_2}}, "02", 2},
    {"select all, 0, 4, then refused 0, 8", {kSelectAll, {Qt::Key_0}, {Qt::Key_4}, {Qt::Key_0}, {Qt::Key_8}}, "04", 4},
};

} // namespace

TEST_F(EditorsTest, TypedOperandNumbersAreStoredAsShown)
{
    for (const NumberField& f : kFields) {
        for (const Typing& t : kTypings) {
            SCOPED_TRACE(std::string(f.name) + ": " + t.what);
            ShowChangedProgram(*view, [&](CLadderProgram& prog) {
                BYTE* r = prog.Params.Record(f.table, 1);
                std::memset(r + 1, 0, std::size_t(view->Program().Params.RecordBytes(f.table)) - 1);
                f.setUp(r);
            });
            SetCell(CoilCell(0), f.cell);
            CString before;
            std::string shown;
            drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
                CElementPage& page = f.page(*dynamic_cast<CCoilDlg*>(d));
                CWnd* edit = page.GetDlgItem(int(f.edit));
                edit->GetWindowText(before);
                shown = typedkeys::TypeKeys(edit, t.keys);
                return IDOK;
            };
            view->EditCoilCell(CoilCell(0));
            EXPECT_EQ(std::string(before.GetString()), "01");
            EXPECT_EQ(shown, t.shown);
            EXPECT_EQ(f.stored(view->Program().Params.Record(f.table, 1)), t.stored);
        }
    }
}

} // namespace ladedtest::numbertyping

namespace ladedtest::numbertyping {

// The data register's constant typed key by key over the shown one: every
// digit and the sign typed stay, a key that leaves no value of the range is
// refused, and the record keeps the number the field shows.
TEST_F(EditorsTest, DataRegisterConstantKeepsEveryKeyTyped)
{
    using typedkeys::Key;
    using typedkeys::kSelectAll;
    struct Case {
        int signedData;
        std::vector<Key> keys;
        const char* shown;
        int stored;
    };
    const Case cases[] = {
        {1, {kSelectAll, {Qt::Key_Minus}, {Qt::Key_1}, {Qt::Key_2}, {Qt::Key_3}, {Qt::Key_4}}, "-1234", -1234},
        {1, {kSelectAll, {Qt::Key_Minus}, {Qt::Key_3}, {Qt::Key_2}, {Qt::Key_7}, {Qt::Key_6}, {Qt::Key_8}},
         "-32768", -32768},
        {1, {kSelectAll, {Qt::Key_3}, {Qt::Key_2}, {Qt::Key_7}, {Qt::Key_6}, {Qt::Key_8}}, "3276", 3276},
        {1, {kSelectAll, {Qt::Key_7}}, "7", 7},
        {0, {kSelectAll, {Qt::Key_6}, {Qt::Key_5}, {Qt::Key_5}, {Qt::Key_3}, {Qt::Key_5}}, "65535", 65535},
        {0, {kSelectAll, {Qt::Key_6}, {Qt::Key_5}, {Qt::Key_5}, {Qt::Key_3}, {Qt::Key_6}}, "6553", 6553},
        {0, {kSelectAll, {Qt::Key_Minus}, {Qt::Key_1}, {Qt::Key_2}}, "12", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.signedData ? "signed " : "unsigned ") << c.shown);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            prog.SignedData = c.signedData;
            BYTE* r = prog.Params.Record(PT_DR, 1);
            std::memset(r + 1, 0, std::size_t(view->Program().Params.RecordBytes(PT_DR)) - 1);
            r[REC_DR_VALUE + 2] = 0x01; // the constant 00001
        });
        SetCell(CoilCell(0), "DR01");
        std::string shown;
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            CDRPage& page = dynamic_cast<CCoilDlg*>(d)->m_DR;
            shown = typedkeys::TypeKeys(page.GetDlgItem(int(IDC_DR_DECIMAL)), c.keys);
            return IDOK;
        };
        view->EditCoilCell(CoilCell(0));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ConstantOfValue(view->Program().Params.Record(PT_DR, 1) + REC_DR_VALUE), c.stored);
    }
}

} // namespace ladedtest::numbertyping

namespace ladedtest::numbertyping {

namespace {

// A constant field of a block page, typed key by key over what it shows.
struct ConstantTyping {
    const char* what;
    const char* cell;
    ParamTable table;
    std::function<void(BYTE* r)> setUp;
    std::function<CWnd*(CCoilDlg&)> edit;
    std::vector<Key> keys;
    const char* shown;
    // The three value bytes the record then holds, from `at`.
    int at;
    std::vector<int> bytes;
};

// Timer T01 mode 1 base 1 (0.01 s, shown as "##.##") with the constant 01.00;
// PI01 mode 1 with Ts 00010; AR01 mode 1 with the rate 05.00.
void Timer(BYTE* r)
{
    r[1] = 0x11;
    r[2] = 0x01;
    r[3] = 0x00;
}
void Pid(BYTE* r)
{
    r[1] = 0x01;
    r[8] = 0x00;
    r[9] = 0x00;
    r[10] = 0x10;
}
// AR01 mode 2 with the rate 0005.0 (tenths); parameter 5 (1 .. 32767) is 1.
void Ramp2(BYTE* r)
{
    r[1] = 0x20;
    r[16] = 0x01;
    r[17] = 0x00;
    r[18] = 0x00;
    r[19] = 0x50;
}
// AR01 mode 1 with the rate 05.00 (hundredths); parameter 5 (1 .. 10000) is 10.
void Ramp(BYTE* r)
{
    r[1] = 0x10;
    r[16] = 0x10;
    r[17] = 0x00;
    r[18] = 0x05;
    r[19] = 0x00;
}

// Constants typed key by key: a key replaces the selection or goes in at the
// caret; a key that would leave the field's range or its digits (a third
// whole digit of a 0.00 to 99.99 timer, a sixth of 0 to 32767) is refused
// and the field stays as it was; the point is typed, never put in by itself.
const ConstantTyping kConstantTypings[] = {
    {"timer, select all, 1, 2, refused 3, 4",
     "\x07"
     "T01",
     PT_T,
     Timer,
     [](CCoilDlg& d) -> CWnd* { return d.m_T.GetDlgItem(int(IDC_T_CONST)); },
     {kSelectAll, {Qt::Key_1}, {Qt::Key_2}, {Qt::Key_3}, {Qt::Key_4}},
     "12",
     2,
     {0x12, 0x00}},
    {"timer, select all, 1, 2, period, 3, 4",
     "\x07"
     "T01",
     PT_T,
     Timer,
     [](CCoilDlg& d) -> CWnd* { return d.m_T.GetDlgItem(int(IDC_T_CONST)); },
     {kSelectAll, {Qt::Key_1}, {Qt::Key_2}, {Qt::Key_Period}, {Qt::Key_3}, {Qt::Key_4}},
     "12.34",
     2,
     {0x12, 0x34}},
    {"timer, select all, 1, 2, period, 5",
     "\x07"
     "T01",
     PT_T,
     Timer,
     [](CCoilDlg& d) -> CWnd* { return d.m_T.GetDlgItem(int(IDC_T_CONST)); },
     {kSelectAll, {Qt::Key_1}, {Qt::Key_2}, {Qt::Key_Period}, {Qt::Key_5}},
     "12.5",
     2,
     {0x12, 0x50}},
    {"timer, Home, refused 9 (a third whole digit)",
     "\x07"
     "T01",
     PT_T,
     Timer,
     [](CCoilDlg& d) -> CWnd* { return d.m_T.GetDlgItem(int(IDC_T_CONST)); },
     {{Qt::Key_Home}, {Qt::Key_9}},
     "01.00",
     2,
     {0x01, 0x00}},
    {"PID Ts, select all, 3, 2, 7, 6, refused 8",
     "PI01",
     PT_PI,
     Pid,
     [](CCoilDlg& d) -> CWnd* { return d.m_PI.GetDlgItem(int(IDC_SLOT_CONST[2])); },
     {kSelectAll, {Qt::Key_3}, {Qt::Key_2}, {Qt::Key_7}, {Qt::Key_6}, {Qt::Key_8}},
     "3276",
     8,
     {0x00, 0x32, 0x76}},
    {"PID Ts, select all, 1, 2",
     "PI01",
     PT_PI,
     Pid,
     [](CCoilDlg& d) -> CWnd* { return d.m_PI.GetDlgItem(int(IDC_SLOT_CONST[2])); },
     {kSelectAll, {Qt::Key_1}, {Qt::Key_2}},
     "12",
     8,
     {0x00, 0x00, 0x12}},
    {"PID Ts, select all, 3, 2, 7, 6, refused 9, 7",
     "PI01",
     PT_PI,
     Pid,
     [](CCoilDlg& d) -> CWnd* { return d.m_PI.GetDlgItem(int(IDC_SLOT_CONST[2])); },
     {kSelectAll, {Qt::Key_3}, {Qt::Key_2}, {Qt::Key_7}, {Qt::Key_6}, {Qt::Key_9}, {Qt::Key_7}},
     "32767",
     8,
     {0x03, 0x27, 0x67}},
    {"PID Ts, Home, refused 5 and 2 (a sixth digit)",
     "PI01",
     PT_PI,
     Pid,
     [](CCoilDlg& d) -> CWnd* { return d.m_PI.GetDlgItem(int(IDC_SLOT_CONST[2])); },
     {{Qt::Key_Home}, {Qt::Key_5}, {Qt::Key_2}},
     "00010",
     8,
     {0x00, 0x00, 0x10}},
    {"PID Ts, select all, 1, refused minus, 2",
     "PI01",
     PT_PI,
     Pid,
     [](CCoilDlg& d) -> CWnd* { return d.m_PI.GetDlgItem(int(IDC_SLOT_CONST[2])); },
     {kSelectAll, {Qt::Key_1}, {Qt::Key_Minus}, {Qt::Key_2}},
     "12",
     8,
     {0x00, 0x00, 0x12}},
    {"timer, select all, 1, refused A, 2",
     "\x07"
     "T01",
     PT_T,
     Timer,
     [](CCoilDlg& d) -> CWnd* { return d.m_T.GetDlgItem(int(IDC_T_CONST)); },
     {kSelectAll, {Qt::Key_1}, {Qt::Key_A}, {Qt::Key_2}},
     "12",
     2,
     {0x12, 0x00}},
    {"ramp rate mode 2, select all, 3, 2, 7, 6, period, 7",
     "AR01",
     PT_AR,
     Ramp2,
     [](CCoilDlg& d) -> CWnd* { return d.m_AR.GetDlgItem(int(IDC_AR_RATE2)); },
     {kSelectAll, {Qt::Key_3}, {Qt::Key_2}, {Qt::Key_7}, {Qt::Key_6}, {Qt::Key_Period}, {Qt::Key_7}},
     "3276.7",
     17,
     {0x03, 0x27, 0x67}},
    {"ramp rate mode 2, select all, 3, 2, 7, 6, refused 9, 7",
     "AR01",
     PT_AR,
     Ramp2,
     [](CCoilDlg& d) -> CWnd* { return d.m_AR.GetDlgItem(int(IDC_AR_RATE2)); },
     {kSelectAll, {Qt::Key_3}, {Qt::Key_2}, {Qt::Key_7}, {Qt::Key_6}, {Qt::Key_9}, {Qt::Key_7}},
     "3276",
     17,
     {0x03, 0x27, 0x60}},
    {"ramp rate mode 2, Home, refused 4 and 1 (a fifth whole digit)",
     "AR01",
     PT_AR,
     Ramp2,
     [](CCoilDlg& d) -> CWnd* { return d.m_AR.GetDlgItem(int(IDC_AR_RATE2)); },
     {{Qt::Key_Home}, {Qt::Key_4}, {Qt::Key_1}},
     "0005.0",
     17,
     {0x00, 0x00, 0x50}},
    {"ramp rate, select all, 1, refused 2",
     "AR01",
     PT_AR,
     Ramp,
     [](CCoilDlg& d) -> CWnd* { return d.m_AR.GetDlgItem(int(IDC_AR_RATE1)); },
     {kSelectAll, {Qt::Key_1}, {Qt::Key_2}},
     "1",
     17,
     {0x00, 0x01, 0x00}},
    {"ramp rate, select all, 0, 2, period, 5, 0",
     "AR01",
     PT_AR,
     Ramp,
     [](CCoilDlg& d) -> CWnd* { return d.m_AR.GetDlgItem(int(IDC_AR_RATE1)); },
     {kSelectAll, {Qt::Key_0}, {Qt::Key_2}, {Qt::Key_Period}, {Qt::Key_5}, {Qt::Key_0}},
     "02.50",
     17,
     {0x00, 0x02, 0x50}},
    {"ramp rate, Home, refused 2 (a third whole digit)",
     "AR01",
     PT_AR,
     Ramp,
     [](CCoilDlg& d) -> CWnd* { return d.m_AR.GetDlgItem(int(IDC_AR_RATE1)); },
     {{Qt::Key_Home}, {Qt::Key_2}},
     "05.00",
     17,
     {0x00, 0x05, 0x00}},
};

} // namespace

TEST_F(EditorsTest, TypedBlockConstantsAreStoredAsShown)
{
    for (const ConstantTyping& c : kConstantTypings) {
        SCOPED_TRACE(c.what);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            BYTE* r = prog.Params.Record(c.table, 1);
            std::memset(r + 1, 0, std::size_t(view->Program().Params.RecordBytes(c.table)) - 1);
            c.setUp(r);
        });
        SetCell(CoilCell(0), c.cell);
        std::string before, shown;
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            CWnd* edit = c.edit(*dynamic_cast<CCoilDlg*>(d));
            EXPECT_NE(edit, nullptr);
            if (!edit)
                return IDOK;
            CString t;
            edit->GetWindowText(t);
            before = t.GetString();
            shown = typedkeys::TypeKeys(edit, c.keys);
            return IDOK;
        };
        view->EditCoilCell(CoilCell(0));
        const BYTE* r = view->Program().Params.Record(c.table, 1);
        std::vector<int> bytes;
        for (std::size_t k = 0; k < c.bytes.size(); ++k)
            bytes.push_back(r[std::size_t(c.at) + k]);
        EXPECT_EQ(shown, c.shown) << "before: " << before;
        EXPECT_EQ(bytes, c.bytes);
    }
}

} // namespace ladedtest::numbertyping
