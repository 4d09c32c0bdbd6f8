// Typing into the two-digit operand number fields of the element pages, key
// by key as the user types: the digits land where the user puts them, a full
// field is typed over from its start, and the record stores the number the
// field shows.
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
    {"Home, 0, 5 over 01", {{Qt::Key_Home}, {Qt::Key_0}, {Qt::Key_5}}, "05", 5},
    {"select all, 7", {kSelectAll, {Qt::Key_7}}, "7", 7},
    {"End, Backspace, 3", {{Qt::Key_End}, {Qt::Key_Backspace}, {Qt::Key_3}}, "03", 3},
    {"select all, 0, refused F, 2", {kSelectAll, {Qt::Key_0}, {Qt::Key_F}, {Qt::Key_2}}, "02", 2},
    {"select all, 0, 4, then 0, 8 over it", {kSelectAll, {Qt::Key_0}, {Qt::Key_4}, {Qt::Key_0}, {Qt::Key_8}}, "08", 8},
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
