// The PID page driven from the coil editor.
#include "tests/ladder-editors/valuefield_cases.h"

namespace ladedtest::pidpage {

namespace {
// Gives the PID page inside the coil editor; the dialog passed in must be a CCoilDlg.
CPIDPage& Page(CDialog* d)
{
    return dynamic_cast<CCoilDlg*>(d)->m_PI;
}
} // namespace

TEST_F(BlockPagesTest, PidValuesConstantsAndOutput)
{
    SetCell(CoilCell(0), "PI01");
    // Points into the view's own table and is read again after both edits, so it shows what OK
    // wrote.
    const BYTE* r = view->Program().Params.Record(PT_PI, 1);
    // Taken before the edit: picking mode entry 3 changes the low digit of byte 1, and the high
    // digit must come out as it was.
    const int high = r[1] & 0xF0; // the mode list leaves it
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CPIDPage& p = Page(d);
        Save(d, "pid-page.png");
        Pick(&p, IDC_PI_MODE, 3);
        EXPECT_TRUE(ModeText(TextOf(&p, IDC_PI_MODE_TEXT), 3));
        CheckSignedConstants(p, IDC_SLOT_CONST[0], 2);
        CheckSignedConstants(p, IDC_SLOT_CONST[1], 5);
        // Ts, Kp, Ti and Td: 0 .. 32767 stored as typed; a key past 32767 is refused.
        struct Case {
            UINT id;
            int offset;
            const char* typed;
            const char* shown;
            std::vector<int> bytes;
        };
        // The bytes are decimal digits packed two to a byte, so 32767 becomes 03 27 67. In 32768
        // the last key is refused, which leaves 3276 and 00 32 76. Field indexes and record
        // offsets do not run in step (index 5 goes with offset 14), so a case carries both.
        const Case cases[] = {
            {IDC_SLOT_CONST[2], 8, "00000", "00000", {0x00, 0x00, 0x00}},
            {IDC_SLOT_CONST[2], 8, "32767", "32767", {0x03, 0x27, 0x67}},
            {IDC_SLOT_CONST[2], 8, "32768", "3276", {0x00, 0x32, 0x76}},
            {IDC_SLOT_CONST[3], 11, "99999", "9999", {0x00, 0x99, 0x99}},
            {IDC_SLOT_CONST[3], 11, "00150", "00150", {0x00, 0x01, 0x50}},
            {IDC_SLOT_CONST[5], 14, "12345", "12345", {0x01, 0x23, 0x45}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            Enter(&p, c.id, c.typed);
            EXPECT_EQ(TextOf(&p, c.id), c.shown);
            EXPECT_EQ(ValueOf(p, c.offset), c.bytes);
        }
        EXPECT_EQ(TextOf(&p, IDC_SLOT_CONST[3]), "00150");
        CheckOperandKinds(p, IDC_SLOT_KIND[2], IDC_SLOT_NUMBER[2], 8);
        Pick(&p, IDC_SLOT_KIND[4], 7); // DR01 for Td
        CheckPickers(p, IDC_SLOT_KIND[0], 2);
        Pick(&p, IDC_PI_OUTPUT, 1);
        EXPECT_EQ(TextOf(&p, IDC_PI_OUTPUT_NUMBER), "01");
        EXPECT_TRUE(p.GetDlgItem(int(IDC_PI_OUTPUT_NUMBER))->IsWindowEnabled());
        Enter(&p, IDC_PI_OUTPUT_NUMBER, "40"); // M40 is past M3F: the 0 is refused
        EXPECT_EQ(TextOf(&p, IDC_PI_OUTPUT_NUMBER), "4");
        Enter(&p, IDC_PI_OUTPUT_NUMBER, "3F");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    // Bytes 1 to 21 in order: the mode, six values of three bytes, the output kind and its number.
    // DR01 for Td is 80 01 00, because DR is list entry 7 and its kind code 8 fills the high
    // digit.
    const BYTE expected[21] = {BYTE(high | 0x03), 0x80, 0xE8, 0x00, 0x10, 0x00, 0x12, 0x00, 0x00, 0x00, 0x00, 0x01, 0x50,
                               0x01, 0x23, 0x45, 0x80, 0x01, 0x00, 0x01, 0x3F};
    EXPECT_EQ(std::vector<BYTE>(r + 1, r + 22), std::vector<BYTE>(expected, expected + 21));

    // None as the output clears both bytes.
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        Pick(&Page(d), IDC_PI_OUTPUT, 0);
        EXPECT_FALSE(Page(d).GetDlgItem(int(IDC_PI_OUTPUT_NUMBER))->IsWindowEnabled());
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    // The first edit left 1 and 3F here, so zeros prove that choosing None cleared the number
    // along with the kind.
    EXPECT_EQ(r[20], 0);
    EXPECT_EQ(r[21], 0);
}

} // namespace ladedtest::pidpage
