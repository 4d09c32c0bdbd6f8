// The PID page driven from the coil editor.
#include "tests/ladder-editors/valuefield_cases.h"

namespace ladedtest::pidpage {

namespace {
constexpr UINT kMode = 1025, kModeText = 1245, kSVKind = 1026, kSVConst = 1009, kPVConst = 1036;
constexpr UINT kTsKind = 1238, kTsNumber = 1225, kTsConst = 1230, kKpConst = 1239, kTiConst = 1257, kTdKind = 1251;
constexpr UINT kOutput = 1233, kOutputNumber = 1232;
CPIDPage& Page(CDialog* d)
{
    return dynamic_cast<CCoilDlg*>(d)->m_PI;
}
} // namespace

TEST_F(BlockPagesTest, PidValuesConstantsAndOutput)
{
    SetCell(CoilCell(0), "PI01");
    const BYTE* r = view->Params.Record(PT_PI, 1);
    const int high = r[1] & 0xF0; // the mode list leaves it
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CPIDPage& p = Page(d);
        Save(d, "pid-page.png");
        Pick(&p, kMode, 3);
        EXPECT_TRUE(ModeText(TextOf(&p, kModeText), 3));
        CheckSignedConstants(p, kSVConst, 2);
        CheckSignedConstants(p, kPVConst, 5);
        // Ts, Kp, Ti and Td: 0 .. 32767, 0 stored as 1, others refused.
        struct Case {
            UINT id;
            int offset;
            const char* typed;
            std::vector<int> bytes;
        };
        const Case cases[] = {
            {kTsConst, 8, "00000", {0x00, 0x00, 0x01}},
            {kTsConst, 8, "32767", {0x03, 0x27, 0x67}},
            {kTsConst, 8, "32768", {0x03, 0x27, 0x67}},
            {kKpConst, 11, "00150", {0x00, 0x01, 0x50}},
            {kKpConst, 11, "99999", {0x00, 0x01, 0x50}},
            {kTiConst, 14, "12345", {0x01, 0x23, 0x45}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            Enter(&p, c.id, c.typed);
            EXPECT_EQ(ValueOf(p, c.offset), c.bytes);
        }
        EXPECT_EQ(TextOf(&p, kKpConst), "00150");
        CheckOperandKinds(p, kTsKind, kTsNumber, 8);
        Pick(&p, kTdKind, 7); // DR01 for Td
        CheckPickers(p, kSVKind, 2);
        Pick(&p, kOutput, 1);
        EXPECT_EQ(TextOf(&p, kOutputNumber), "01");
        EXPECT_TRUE(p.GetDlgItem(int(kOutputNumber))->IsWindowEnabled());
        Enter(&p, kOutputNumber, "3F");
        Enter(&p, kOutputNumber, "40");
        EXPECT_EQ(TextOf(&p, kOutputNumber), "3F");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    const BYTE expected[21] = {BYTE(high | 0x03), 0x80, 0xE8, 0x00, 0x10, 0x00, 0x12, 0x00, 0x00, 0x00, 0x00, 0x01, 0x50,
                               0x01, 0x23, 0x45, 0x80, 0x01, 0x00, 0x01, 0x3F};
    EXPECT_EQ(std::vector<BYTE>(r + 1, r + 22), std::vector<BYTE>(expected, expected + 21));

    // None as the output clears both bytes.
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        Pick(&Page(d), kOutput, 0);
        EXPECT_FALSE(Page(d).GetDlgItem(int(kOutputNumber))->IsWindowEnabled());
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(r[20], 0);
    EXPECT_EQ(r[21], 0);
}

} // namespace ladedtest::pidpage
