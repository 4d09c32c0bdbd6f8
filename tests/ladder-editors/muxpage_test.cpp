// The multiplexer page driven from the coil editor.
#include "tests/ladder-editors/valuefield_cases.h"

namespace ladedtest::muxpage {

namespace {
constexpr UINT kMode = 1025, kModeText = 1245, kV0Kind = 1026, kV0Number = 1003, kV0Const = 1009;
constexpr UINT kV3Kind = 1236, kV3Number = 1004, kV3Const = 1239;
constexpr UINT kS1 = 1241, kS1Number = 1242, kS2 = 1243, kS2Number = 1244;
CMXPage& Page(CDialog* d)
{
    return dynamic_cast<CCoilDlg*>(d)->m_MX;
}
} // namespace

TEST_F(BlockPagesTest, MultiplexerModeValuesAndSelectorLists)
{
    BYTE* r = view->Params.Record(PT_MX, 2);
    r[1] = 0x51;
    r[14] = 'L';
    r[15] = 'o';
    r[16] = 'L';
    r[17] = 'o';
    SetCell(CoilCell(0), "MX02");
    std::vector<std::string> letters;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CMXPage& p = Page(d);
        Save(d, "mx-page.png");
        for (int i = 0; i < ListCount(&p, kS1); ++i) {
            CString t;
            dynamic_cast<CComboBox*>(p.GetDlgItem(int(kS1)))->GetLBText(i, t);
            letters.emplace_back(t.GetString());
        }
        EXPECT_EQ(ListCount(&p, kS2), 23);
        EXPECT_EQ(ListText(&p, kS1), "Low");
        EXPECT_FALSE(p.GetDlgItem(int(kS1Number))->IsWindowEnabled());
        EXPECT_EQ(TextOf(&p, kS1Number), "");
        EXPECT_TRUE(ModeText(TextOf(&p, kModeText), 1));
        Pick(&p, kMode, 2);
        EXPECT_TRUE(ModeText(TextOf(&p, kModeText), 2));
        CheckSignedConstants(p, kV0Const, 2);
        CheckOperandKinds(p, kV3Kind, kV3Number, 11);
        // A constant shows its edit and hides the number; a reference the other way round.
        EXPECT_TRUE(p.GetDlgItem(int(kV3Const))->IsWindowVisible());
        EXPECT_FALSE(p.GetDlgItem(int(kV3Number))->IsWindowVisible());
        EXPECT_EQ(TextOf(&p, kV3Const), "00000");
        Pick(&p, kV0Kind, 4);
        EXPECT_FALSE(p.GetDlgItem(int(kV0Const))->IsWindowVisible());
        EXPECT_TRUE(p.GetDlgItem(int(kV0Number))->IsWindowVisible());
        CheckPickers(p, kV3Kind, 11);
        Pick(&p, kS2, 17); // m
        EXPECT_EQ(TextOf(&p, kS2Number), "01");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    std::vector<std::string> expected = {"Low"};
    for (const char* c = "IXZQYMNTCRGixzqymntcrg"; *c; ++c)
        expected.emplace_back(1, *c);
    EXPECT_EQ(letters, expected);
    EXPECT_EQ(r[1], 0x52);
    EXPECT_EQ(r[2], 0x50); // C01
    EXPECT_EQ(r[3], 0x01);
    EXPECT_EQ(r[11], 0x80);
    EXPECT_EQ(r[12], 0xE8);
    EXPECT_EQ(r[16], 'm');
    EXPECT_EQ(r[17], 1);
    EXPECT_EQ(r[14], 'L');
}

// Each selector number is checked against its letter's range.
TEST_F(BlockPagesTest, MultiplexerSelectorNumbersFollowTheLettersRange)
{
    SetCell(CoilCell(0), "MX01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CMXPage& p = Page(d);
        for (const LetterCase& c : kLetterRanges) {
            SCOPED_TRACE(c.letter);
            Pick(&p, kS1, c.entry);
            Enter(&p, kS1Number, Hex2(c.last));
            EXPECT_EQ(ValueOf(p, 14)[1], c.last);
            Enter(&p, kS1Number, Hex2(c.last + 1));
            EXPECT_EQ(ValueOf(p, 14)[0], c.letter);
            EXPECT_EQ(ValueOf(p, 14)[1], c.last);
            EXPECT_EQ(TextOf(&p, kS1Number), std::string(Hex2(c.last).GetString()));
        }
        // Low keeps its bytes whatever is typed.
        Pick(&p, kS1, 0);
        Enter(&p, kS1Number, "05");
        EXPECT_EQ(ValueOf(p, 14)[0], 'L');
        EXPECT_EQ(ValueOf(p, 14)[1], 'o');
        return IDCANCEL;
    };
    view->EditCoilCell(CoilCell(0));
}

TEST_F(BlockPagesTest, MultiplexerWhileSimulatingShowsLiveValuesAndKeepsTheTable)
{
    LadderLiveValues table = view->LiveValues();
    table.MX[1][1] = 120;
    table.MX[1][2] = -120;
    view->SetLiveValues(table);
    view->SetSimulationRunning(1);
    SetCell(CoilCell(0), "MX01");
    const BlockParamTables before = view->Params;
    std::string v0, v1;
    bool anyEnabled = false;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CMXPage& p = Page(d);
        v0 = TextOf(&p, 1219);
        v1 = TextOf(&p, 1220);
        for (UINT id : {UINT(IDC_PAGE_NUMBER), kMode, kV0Kind, kV0Const, kV3Kind, kS1, kS1Number, kS2, kS2Number})
            anyEnabled = anyEnabled || p.GetDlgItem(int(id))->IsWindowEnabled();
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    view->SetSimulationRunning(0);
    EXPECT_EQ(v0, " 00120");
    EXPECT_EQ(v1, "-00120");
    EXPECT_FALSE(anyEnabled);
    EXPECT_EQ(std::memcmp(&before, &view->Params, sizeof before), 0);
}

} // namespace ladedtest::muxpage
