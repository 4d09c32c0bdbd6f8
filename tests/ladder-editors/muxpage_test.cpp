// The multiplexer page driven from the coil editor.
#include "tests/ladder-editors/valuefield_cases.h"
#include "tests/ladder-view/showprogram.h"

namespace ladedtest::muxpage {

namespace {
CMXPage& Page(CDialog* d)
{
    // There is no null check, so d must be the coil dialog. The reference is for use inside the
    // handler, while that dialog exists.
    return dynamic_cast<CCoilDlg*>(d)->m_MX;
}
} // namespace

TEST_F(BlockPagesTest, MultiplexerModeValuesAndSelectorLists)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_MX, 2);
        // The low nibble is the mode. Picking mode list entry 2 later turns 0x51 into 0x52 and
        // leaves the high nibble alone.
        r[1] = 0x51;
        // Each selector takes two bytes, a letter and a number, from byte 14 on. The pair 'L', 'o'
        // stands for the entry Low, which has no number.
        r[14] = 'L';
        r[15] = 'o';
        r[16] = 'L';
        r[17] = 'o';
    });
    const BYTE* r = view->Program().Params.Record(PT_MX, 2);
    SetCell(CoilCell(0), "MX02");
    std::vector<std::string> letters;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CMXPage& p = Page(d);
        Save(d, "mx-page.png");
        for (int i = 0; i < ListCount(&p, IDC_SELECTOR_LIST[0]); ++i) {
            CString t;
            dynamic_cast<CComboBox*>(p.GetDlgItem(int(IDC_SELECTOR_LIST[0])))->GetLBText(i, t);
            letters.emplace_back(t.GetString());
        }
        // Low plus 11 capital and 11 small letters make 23 entries.
        EXPECT_EQ(ListCount(&p, IDC_SELECTOR_LIST[1]), 23);
        EXPECT_EQ(ListText(&p, IDC_SELECTOR_LIST[0]), "Low");
        EXPECT_FALSE(p.GetDlgItem(int(IDC_SELECTOR_NUMBER[0]))->IsWindowEnabled());
        EXPECT_EQ(TextOf(&p, IDC_SELECTOR_NUMBER[0]), "");
        EXPECT_TRUE(ModeText(TextOf(&p, IDC_MX_MODE_TEXT), 1));
        Pick(&p, IDC_MX_MODE, 2);
        EXPECT_TRUE(ModeText(TextOf(&p, IDC_MX_MODE_TEXT), 2));
        CheckSignedConstants(p, IDC_SLOT_CONST[0], 2);
        CheckOperandKinds(p, IDC_SLOT_KIND[3], IDC_SLOT_NUMBER[3], 11);
        // A constant shows its edit and hides the number; a reference the other way round.
        EXPECT_TRUE(p.GetDlgItem(int(IDC_SLOT_CONST[3]))->IsWindowVisible());
        EXPECT_FALSE(p.GetDlgItem(int(IDC_SLOT_NUMBER[3]))->IsWindowVisible());
        EXPECT_EQ(TextOf(&p, IDC_SLOT_CONST[3]), "00000");
        // Comes after the constant checks on slot 0, so the record ends up with the reference C01
        // and not with a typed constant.
        Pick(&p, IDC_SLOT_KIND[0], 4);
        EXPECT_FALSE(p.GetDlgItem(int(IDC_SLOT_CONST[0]))->IsWindowVisible());
        EXPECT_TRUE(p.GetDlgItem(int(IDC_SLOT_NUMBER[0]))->IsWindowVisible());
        CheckPickers(p, IDC_SLOT_KIND[3], 11);
        Pick(&p, IDC_SELECTOR_LIST[1], 17); // m
        EXPECT_EQ(TextOf(&p, IDC_SELECTOR_NUMBER[1]), "01");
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
    // Slots are three bytes each from byte 2, so slot 3 starts at 2 + 3 * 3 = 11. These bytes are
    // what CheckPickers, the last step on that slot, left there.
    EXPECT_EQ(r[11], 0x80);
    EXPECT_EQ(r[12], 0xE8);
    EXPECT_EQ(r[16], 'm');
    EXPECT_EQ(r[17], 1);
    // The first selector was only looked at, so OK must leave its Low in place.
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
            // The letter goes first because the limit applied to the number depends on it.
            Pick(&p, IDC_SELECTOR_LIST[0], c.entry);
            Enter(&p, IDC_SELECTOR_NUMBER[0], Hex2(c.last));
            // The bytes are read from the page while the dialog is open, so the test can cancel at
            // the end and still check each entry.
            EXPECT_EQ(ValueOf(p, 14)[1], c.last);
            Enter(&p, IDC_SELECTOR_NUMBER[0], Hex2(c.last + 1));
            // Works out from the typed text and the limit what the field keeps, for both the
            // stored byte and the shown text.
            const OnePast past = TypedOnePast(Hex2(c.last + 1), c.last);
            EXPECT_EQ(ValueOf(p, 14)[0], c.letter);
            EXPECT_EQ(ValueOf(p, 14)[1], past.stored);
            EXPECT_EQ(TextOf(&p, IDC_SELECTOR_NUMBER[0]), past.shown);
        }
        // Low keeps its bytes whatever is typed.
        Pick(&p, IDC_SELECTOR_LIST[0], 0);
        Enter(&p, IDC_SELECTOR_NUMBER[0], "05");
        EXPECT_EQ(ValueOf(p, 14)[0], 'L');
        EXPECT_EQ(ValueOf(p, 14)[1], 'o');
        return IDCANCEL;
    };
    view->EditCoilCell(CoilCell(0));
}

TEST_F(BlockPagesTest, MultiplexerWhileSimulatingShowsLiveValuesAndKeepsTheTable)
{
    // Changes a copy of the live values and hands it back before the dialog opens. Block 1's
    // values 1 and 2 appear in the live fields with the same indexes.
    LadderLiveValues table = view->LiveValues();
    table.MX[1][1] = 120;
    table.MX[1][2] = -120;
    view->SetLiveValues(table);
    view->SetSimulationRunning(1);
    SetCell(CoilCell(0), "MX01");
    // Copied after SetCell, so the comparison at the end covers only what the dialog does. It
    // spans every block table, not just this record.
    const BlockParamTables before = view->Program().Params;
    std::string v0, v1;
    bool anyEnabled = false;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CMXPage& p = Page(d);
        v0 = TextOf(&p, IDC_LIVE_VALUE[1]);
        v1 = TextOf(&p, IDC_LIVE_VALUE[2]);
        for (UINT id : {UINT(IDC_PAGE_NUMBER), IDC_MX_MODE, IDC_SLOT_KIND[0], IDC_SLOT_CONST[0], IDC_SLOT_KIND[3], IDC_SELECTOR_LIST[0], IDC_SELECTOR_NUMBER[0], IDC_SELECTOR_LIST[1], IDC_SELECTOR_NUMBER[1]})
            anyEnabled = anyEnabled || p.GetDlgItem(int(id))->IsWindowEnabled();
        // OK is pressed on purpose: live values must not be written into the parameters.
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    view->SetSimulationRunning(0);
    // The first column is for the sign and is blank for a positive value, so 120 and -120 both
    // take six characters.
    EXPECT_EQ(v0, " 00120");
    EXPECT_EQ(v1, "-00120");
    EXPECT_FALSE(anyEnabled);
    EXPECT_EQ(std::memcmp(&before, &view->Program().Params, sizeof before), 0);
}

} // namespace ladedtest::muxpage
