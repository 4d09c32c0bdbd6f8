// The data register page driven from the coil editor.
#include "tests/ladder-editors/valuefield_cases.h"
#include "tests/ladder-view/showprogram.h"

namespace ladedtest::drpage {

namespace {
// Types constants and operands into the data register page of the coil editor and checks how they
// are stored. The decimal and hex boxes show one value, so an entry in either must update the
// other as well as the three value bytes from byte 1 on. ValueOf looks at the page's bytes during
// the edit; the view's record is read after OK. SignedData has to be set before the editor is
// opened, since it decides whether hex 8000 means -32768 or 32768.
CDRPage& Page(CDialog* d)
{
    return dynamic_cast<CCoilDlg*>(d)->m_DR;
}
} // namespace

TEST_F(BlockPagesTest, DataRegisterSignedConstantsInDecimalAndHex)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SignedData = 1; });
    SetCell(CoilCell(0), "DR05");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CDRPage& p = Page(d);
        Save(d, "dr-page.png");
        CheckSignedConstants(p, IDC_DR_DECIMAL, 1);
        // Reads what CheckSignedConstants entered last, so nothing may be typed between the two
        // lines: 65536 - 12 = 65524, which is FFF4.
        EXPECT_EQ(TextOf(&p, IDC_DR_HEX), "FFF4"); // -12
        struct Case {
            const char* hex;
            std::vector<int> bytes;
            const char* decimal;
        };
        // Five decimal digits fill the bytes from the low digit of the first one on, and a 1 in
        // its high digit marks a negative value: 32767 is 03 27 67 and -32768 is 13 27 68.
        const Case cases[] = {
            {"7FFF", {0x03, 0x27, 0x67}, "32767"},
            {"8000", {0x13, 0x27, 0x68}, "-32768"},
            {"FFFF", {0x10, 0x00, 0x01}, "-00001"},
            {"0010", {0x00, 0x00, 0x16}, "00016"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.hex);
            Enter(&p, IDC_DR_HEX, c.hex);
            EXPECT_EQ(ValueOf(p, 1), c.bytes);
            EXPECT_EQ(TextOf(&p, IDC_DR_DECIMAL), c.decimal);
        }
        // The last entry is the one OK stores. The loop ended on 0010, so the bytes checked after
        // the dialog can only come from this line.
        Enter(&p, IDC_DR_DECIMAL, "-32768");
        EXPECT_EQ(TextOf(&p, IDC_DR_HEX), "8000");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    const BYTE* r = view->Program().Params.Record(PT_DR, 5);
    EXPECT_EQ(r[1], 0x13);
    EXPECT_EQ(r[2], 0x27);
    EXPECT_EQ(r[3], 0x68);
}

TEST_F(BlockPagesTest, DataRegisterUnsignedConstants)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SignedData = 0; });
    SetCell(CoilCell(0), "DR01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CDRPage& p = Page(d);
        Enter(&p, IDC_DR_DECIMAL, "65535");
        EXPECT_EQ(ValueOf(p, 1), (std::vector<int>{0x06, 0x55, 0x35}));
        EXPECT_EQ(TextOf(&p, IDC_DR_HEX), "FFFF");
        Enter(&p, IDC_DR_DECIMAL, "65536"); // the 6 is past 65535
        EXPECT_EQ(ValueOf(p, 1), (std::vector<int>{0x00, 0x65, 0x53}));
        // Typed text stays as typed, without the leading zeros a value from the hex box gets, as
        // in 00016.
        EXPECT_EQ(TextOf(&p, IDC_DR_DECIMAL), "6553");
        Enter(&p, IDC_DR_DECIMAL, "-1"); // no minus: 1
        EXPECT_EQ(ValueOf(p, 1), (std::vector<int>{0x00, 0x00, 0x01}));
        Enter(&p, IDC_DR_DECIMAL, "0");
        EXPECT_EQ(ValueOf(p, 1), (std::vector<int>{0x00, 0x00, 0x00}));
        Enter(&p, IDC_DR_HEX, "8000");
        // The same hex 8000 as in the signed test, here without the sign digit: 03 and not 13.
        EXPECT_EQ(ValueOf(p, 1), (std::vector<int>{0x03, 0x27, 0x68}));
        EXPECT_EQ(TextOf(&p, IDC_DR_DECIMAL), "32768");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(view->Program().Params.Record(PT_DR, 1)[1], 0x03);
}

TEST_F(BlockPagesTest, DataRegisterOperandsOfEachKind)
{
    SetCell(CoilCell(0), "DR01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CDRPage& p = Page(d);
        CheckOperandKinds(p, IDC_DR_KIND, IDC_DR_NUMBER, 1);
        Pick(&p, IDC_DR_KIND, 7); // DR
        EXPECT_FALSE(p.GetDlgItem(int(IDC_DR_DECIMAL))->IsWindowEnabled());
        EXPECT_FALSE(p.GetDlgItem(int(IDC_DR_HEX))->IsWindowEnabled());
        // Choosing an operand drops the constant; the boxes are disabled and show zero.
        EXPECT_EQ(TextOf(&p, IDC_DR_DECIMAL), "00000");
        Enter(&p, IDC_DR_NUMBER, "F5"); // DR runs to F0: the 5 is refused
        EXPECT_EQ(TextOf(&p, IDC_DR_NUMBER), "F");
        Enter(&p, IDC_DR_NUMBER, "F0");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    const BYTE* r = view->Program().Params.Record(PT_DR, 1);
    // DRF0 is stored with its number as a hex byte in byte 2, and byte 3 stays 0.
    EXPECT_EQ(r[1], 0x80);
    EXPECT_EQ(r[2], 0xF0);
    EXPECT_EQ(r[3], 0x00);

    // The second opening starts from the DRF0 just stored, and r still points at the view's
    // record, so it shows what the pickers left after OK.
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CheckPickers(Page(d), IDC_DR_KIND, 1);
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(r[2], 0xE8);
}

} // namespace ladedtest::drpage
