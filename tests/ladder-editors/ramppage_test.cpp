// The analog ramp page driven from the coil editor.
#include "tests/ladder-editors/valuefield_cases.h"
#include "tests/ladder-view/showprogram.h"

namespace ladedtest::ramppage {

namespace {
// Gives the ramp page inside the coil editor; the dialog passed in must be a CCoilDlg.
CARPage& Page(CDialog* d)
{
    return dynamic_cast<CCoilDlg*>(d)->m_AR;
}
// Reads six controls in the order of their ids, so a whole row of labels or hints can be compared
// at once. The array reference makes a list of another length fail to compile.
std::vector<std::string> Texts(CWnd* p, const UINT (&ids)[6])
{
    std::vector<std::string> out;
    for (UINT id : ids)
        out.push_back(BlockPagesTest::TextOf(p, id));
    return out;
}
// The six parameters' bytes of the working copy (record bytes 2-19).
std::vector<int> Parameters(CElementPage& p)
{
    std::vector<int> out;
    // A parameter takes three bytes, so parameter k, counted from zero, starts at 2 + 3 * k; the
    // sixth covers bytes 17 to 19. The result is 18 numbers in record order.
    for (int k = 0; k < 6; ++k)
        for (int b : BlockPagesTest::ValueOf(p, 2 + 3 * k))
            out.push_back(b);
    return out;
}
} // namespace

TEST_F(BlockPagesTest, RampModesWithTheirLabelsHintsAndDefaults)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_AR, 3);
        // The high digit is the mode and the low digit the selector, so 12 is mode 1 with selector
        // 2, which the selector text must show on opening.
        r[1] = 0x12;
    });
    const BYTE* r = view->Program().Params.Record(PT_AR, 3);
    SetCell(CoilCell(0), "AR03");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CARPage& p = Page(d);
        Save(d, "ramp-mode1-page.png");
        EXPECT_TRUE(ModeText(TextOf(&p, IDC_AR_SELECTOR_TEXT), 2));
        EXPECT_EQ(Texts(&p, IDC_AR_HINT), (std::vector<std::string>{"(-10000~20000)", "(-10000~20000)", "(-10000~20000)", "(0~20000)",
                                                              "(1~10000)", "(0~10.00)"}));
        // Each label names what its field holds: mode 1 keeps the maximum
        // level, the start/stop level, the rate, the gain and the offset.
        EXPECT_EQ(Texts(&p, IDC_AR_LABEL), (std::vector<std::string>{"Level 1:", "Level 2:", "Maximum level:",
                                                                     "Start/stop level:", "Rate (steps/s):", "Gain:"}));
        EXPECT_EQ(TextOf(&p, IDC_AR_LABEL7), "Offset:");
        EXPECT_EQ(TextOf(&p, IDC_AR_INPUT_LABEL[0]), "Sel");
        EXPECT_EQ(TextOf(&p, IDC_AR_INPUT_LABEL[1]), "St");
        // Mode 1 has a seventh value, the offset, and edits parameter 6 in its own field with two
        // decimals. Mode 2 hides both and shows the field with one decimal instead.
        EXPECT_TRUE(p.GetDlgItem(int(IDC_SLOT_KIND[6]))->IsWindowVisible());
        EXPECT_TRUE(p.GetDlgItem(int(IDC_AR_RATE1))->IsWindowVisible());
        EXPECT_FALSE(p.GetDlgItem(int(IDC_AR_RATE2))->IsWindowVisible());

        // List entries count from zero, so entry 1 is mode 2 and the record's high digit becomes
        // 2.
        Pick(&p, IDC_AR_MODE, 1);
        Save(d, "ramp-mode2-page.png");
        EXPECT_EQ(Texts(&p, IDC_AR_HINT), (std::vector<std::string>{"(0~32767)", "(0~32767)", "(0~32767)", "(0~32767)", "(0~32767)",
                                                              "(0.1~3276.7)"}));
        // Mode 2: the maximum level and the ramp time in seconds.
        EXPECT_EQ(Texts(&p, IDC_AR_LABEL), (std::vector<std::string>{"Level 0:", "Level 1:", "Level 2:", "Level 3:",
                                                                     "Maximum level:", "Ramp time (s):"}));
        EXPECT_EQ(TextOf(&p, IDC_AR_INPUT_LABEL[0]), "Sel1");
        EXPECT_EQ(TextOf(&p, IDC_AR_INPUT_LABEL[1]), "Sel2");
        for (UINT id : {IDC_SLOT_KIND[6], IDC_SLOT_CONST[6], IDC_AR_LABEL7, IDC_AR_HINT7, IDC_AR_RATE1})
            EXPECT_FALSE(p.GetDlgItem(int(id))->IsWindowVisible()) << id;
        EXPECT_TRUE(p.GetDlgItem(int(IDC_AR_RATE2))->IsWindowVisible());
        // Defaults of mode 2, packed two digits to a byte: the four levels are 0, the maximum
        // level is 1000, and the ramp time is 100 tenths, or 10.0 seconds.
        EXPECT_EQ(Parameters(p), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10, 0x00, 0x00, 0x01, 0x00}));
        EXPECT_EQ(ValueOf(p, 1)[0] >> 4, 2);

        Pick(&p, IDC_AR_MODE, 0);
        // Going back loads the defaults of mode 1, where the same slots mean other things: the
        // maximum level of 1000 now sits in the third parameter, the rate is 10 and the gain is
        // 100 hundredths, or 1.00.
        EXPECT_EQ(Parameters(p), (std::vector<int>{0, 0, 0, 0, 0, 0, 0x00, 0x10, 0x00, 0, 0, 0, 0x00, 0x00, 0x10, 0x00, 0x01, 0x00}));
        Pick(&p, IDC_AR_SELECTOR, 3);
        EXPECT_TRUE(ModeText(TextOf(&p, IDC_AR_SELECTOR_TEXT), 3));
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    // Mode 1 is back in the high digit, and the low digit is the selector 3 picked last.
    EXPECT_EQ(r[1], 0x13);
}

TEST_F(BlockPagesTest, RampConstantsOfBothModes)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_AR, 1);
        r[1] = 0x10;
    });
    const BYTE* r = view->Program().Params.Record(PT_AR, 1);
    SetCell(CoilCell(0), "AR01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CARPage& p = Page(d);
        // One typed text and the three record bytes it must leave at the given offset. A case
        // starts from what the one before it stored, so the order of the rows matters where a text
        // stores nothing.
        struct Case {
            UINT id;
            int offset;
            const char* typed;
            std::vector<int> bytes;
        };
        // Each constant types within its range for the record's mode: a key
        // past an end is refused, the keys before it kept and stored; a text
        // that is no value yet (a lone 0 of 1 .. 10000) stores nothing.
        const Case mode1[] = {
            {IDC_SLOT_CONST[0], 2, "-10000", {0x11, 0x00, 0x00}},
            {IDC_SLOT_CONST[0], 2, "-10001", {0x10, 0x10, 0x00}},
            {IDC_SLOT_CONST[0], 2, "20000", {0x02, 0x00, 0x00}},
            {IDC_SLOT_CONST[0], 2, "20001", {0x00, 0x20, 0x00}},
            {IDC_SLOT_CONST[3], 11, "-1", {0x00, 0x00, 0x01}},
            {IDC_SLOT_CONST[3], 11, "20000", {0x02, 0x00, 0x00}},
            {IDC_SLOT_CONST[3], 11, "20001", {0x00, 0x20, 0x00}},
            {IDC_SLOT_CONST[4], 14, "0", {0x00, 0x00, 0x10}},
            {IDC_SLOT_CONST[4], 14, "10001", {0x00, 0x10, 0x00}},
            {IDC_SLOT_CONST[6], 20, "-10000", {0x11, 0x00, 0x00}},
            {IDC_SLOT_CONST[6], 20, "10001", {0x00, 0x10, 0x00}},
            // Parameter 6 in hundredths: 0 .. 10.00.
            {IDC_AR_RATE1, 17, "3", {0x00, 0x03, 0x00}},
            {IDC_AR_RATE1, 17, "12", {0x00, 0x01, 0x00}},
            {IDC_AR_RATE1, 17, "05.50", {0x00, 0x05, 0x50}},
            {IDC_AR_RATE1, 17, "20.00", {0x00, 0x02, 0x00}},
            {IDC_AR_RATE1, 17, "10.00", {0x00, 0x10, 0x00}},
        };
        // A minus sign sets the high digit of the first byte: -10000 is 11 00 00. In -10001 the
        // last key is refused, which leaves -1000, or 10 10 00. For the gain, 12 would pass 10.00,
        // so the 2 is refused and 1 is stored as 1.00; 20.00 loses its first 0 and becomes 2.00.
        for (const Case& c : mode1) {
            SCOPED_TRACE(std::string("mode 1: ") + c.typed);
            Enter(&p, c.id, c.typed);
            EXPECT_EQ(ValueOf(p, c.offset), c.bytes);
        }
        // The field still shows what was left of 20001, since the cases after it typed into other
        // fields.
        EXPECT_EQ(TextOf(&p, IDC_SLOT_CONST[0]), "2000");
        // The switch also replaces the typed constants with the defaults of mode 2. The case that
        // types a lone 0 into the maximum level relies on this: it expects the default 1000 to
        // stay.
        Pick(&p, IDC_AR_MODE, 1);
        const Case mode2[] = {
            {IDC_SLOT_CONST[0], 2, "-1", {0x00, 0x00, 0x01}},
            {IDC_SLOT_CONST[3], 11, "32767", {0x03, 0x27, 0x67}},
            {IDC_SLOT_CONST[3], 11, "32768", {0x00, 0x32, 0x76}},
            {IDC_SLOT_CONST[3], 11, "-5", {0x00, 0x00, 0x05}},
            {IDC_SLOT_CONST[4], 14, "0", {0x00, 0x10, 0x00}},
            {IDC_SLOT_CONST[4], 14, "7", {0x00, 0x00, 0x07}},
            // Parameter 6 in tenths: 0.1 .. 3276.7; whole units without a point or ending in it.
            {IDC_AR_RATE2, 17, "12", {0x00, 0x01, 0x20}},
            {IDC_AR_RATE2, 17, "1234.", {0x01, 0x23, 0x40}},
            {IDC_AR_RATE2, 17, "0000.0", {0x01, 0x23, 0x40}},
            {IDC_AR_RATE2, 17, "3276.7", {0x03, 0x27, 0x67}},
            {IDC_AR_RATE2, 17, "3276.8", {0x03, 0x27, 0x60}},
            {IDC_AR_RATE2, 17, "0.1", {0x00, 0x00, 0x01}},
        };
        // The minus key is refused in mode 2, so -5 stores 5. The time counts tenths: 12 is stored
        // as 120, and 3276.8 loses its last key and is stored as 32760. The text 0000.0 is below
        // 0.1 and stores nothing, so the 12340 of the case before it stays.
        for (const Case& c : mode2) {
            SCOPED_TRACE(std::string("mode 2: ") + c.typed);
            Enter(&p, c.id, c.typed);
            EXPECT_EQ(ValueOf(p, c.offset), c.bytes);
        }
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    // Mode 2 with selector 0. The bytes after it belong to the last time typed, 0.1, which is one
    // tenth.
    EXPECT_EQ(r[1], 0x20);
    EXPECT_EQ(r[17], 0x00);
    EXPECT_EQ(r[19], 0x01);
}

TEST_F(BlockPagesTest, RampOperandsInputsAndMarker)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_AR, 1);
        r[1] = 0x10;
        // The first input is I02, its letter in byte 23 and its number in byte 24; the second
        // input uses bytes 25 and 26.
        r[23] = 'I';
        r[24] = 2;
    });
    const BYTE* r = view->Program().Params.Record(PT_AR, 1);
    SetCell(CoilCell(0), "AR01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CARPage& p = Page(d);
        EXPECT_EQ(ListText(&p, IDC_SELECTOR_LIST[0]), "I");
        EXPECT_EQ(TextOf(&p, IDC_SELECTOR_NUMBER[0]), "02");
        // AT is list entry 5, so its kind code 6 goes into the high digit of the first byte and
        // the number starts at 01.
        Pick(&p, IDC_SLOT_KIND[1], 5); // AT
        EXPECT_EQ(ValueOf(p, 5), (std::vector<int>{0x60, 0x01, 0x00}));
        Enter(&p, IDC_SLOT_NUMBER[1], "05");
        // The 5 is refused and a lone 0 is no number, so the record keeps the earlier 1.
        EXPECT_EQ(ValueOf(p, 5)[1], 1); // AT has 01-04
        Enter(&p, IDC_SLOT_NUMBER[1], "04");
        EXPECT_EQ(ValueOf(p, 5)[1], 4);
        CheckOperandKinds(p, IDC_SLOT_KIND[5], IDC_SLOT_NUMBER[5], 17); // parameter 6
        CheckPickers(p, IDC_SLOT_KIND[2], 8);
        // The first entry means no input: the letters L and o replace I02 and the number box is
        // locked.
        Pick(&p, IDC_SELECTOR_LIST[0], 0);
        EXPECT_FALSE(p.GetDlgItem(int(IDC_SELECTOR_NUMBER[0]))->IsWindowEnabled());
        EXPECT_EQ(ValueOf(p, 23)[0], 'L');
        EXPECT_EQ(ValueOf(p, 23)[1], 'o');
        Pick(&p, IDC_SELECTOR_LIST[1], 1);
        EXPECT_EQ(TextOf(&p, IDC_SELECTOR_NUMBER[1]), "01");
        Pick(&p, IDC_AR_MARKER, 2);
        Enter(&p, IDC_AR_MARKER_NUMBER, "40"); // M40 is past M3F: the 0 is refused
        // The 4 left after the refused 0 is a valid number by itself, so it is stored, unlike the
        // lone 0 of the AT case above.
        EXPECT_EQ(ValueOf(p, 27)[1], 4);
        Enter(&p, IDC_AR_MARKER_NUMBER, "3F");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    // Bytes 23 to 28: the first input set to none, the second I01, then the marker's list entry 2
    // with number 3F.
    const BYTE tail[6] = {'L', 'o', 'I', 1, 2, 0x3F};
    EXPECT_EQ(std::memcmp(r + 23, tail, sizeof tail), 0);
    EXPECT_EQ(r[5], 0x60);
    EXPECT_EQ(r[6], 4);
    EXPECT_EQ(r[8], 0x80);
    EXPECT_EQ(r[9], 0xE8);
}

// Each input number is checked against its letter's range.
TEST_F(BlockPagesTest, RampInputNumbersFollowTheLettersRange)
{
    SetCell(CoilCell(0), "AR01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CARPage& p = Page(d);
        for (const LetterCase& c : kLetterRanges) {
            SCOPED_TRACE(c.letter);
            Pick(&p, IDC_SELECTOR_LIST[1], c.entry);
            // The highest number goes in first, so it is what the record holds when the number one
            // past it is typed.
            Enter(&p, IDC_SELECTOR_NUMBER[1], Hex2(c.last));
            EXPECT_EQ(ValueOf(p, 25)[1], c.last);
            Enter(&p, IDC_SELECTOR_NUMBER[1], Hex2(c.last + 1));
            EXPECT_EQ(ValueOf(p, 25)[0], c.letter);
            // What remains depends on the digits: 40 against an end of 3F leaves 4, while a text
            // whose first key is 0 can leave no number at all. The helper therefore works out the
            // expected value from the text and the number stored before.
            EXPECT_EQ(ValueOf(p, 25)[1], TypedOnePast(Hex2(c.last + 1), c.last).stored);
        }
        return IDCANCEL;
    };
    view->EditCoilCell(CoilCell(0));
}

TEST_F(BlockPagesTest, DataRegisterPidAndRampWhileSimulatingShowLiveValuesAndKeepTheTables)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.Params.Record(PT_AR, 1)[1] = 0x10; });
    LadderLiveValues table = view->LiveValues();
    table.DR[1][0] = -7;
    table.PI[1][3] = 12;
    table.PI[1][4] = -12;
    table.AR[1][1] = 42;
    // This slot carries the bit pattern of a float, unlike the whole numbers set above; the page
    // shows 2.5 as 02.50 with a blank where a minus would stand.
    table.AR[1][6] = LadderLiveValues::FloatBits(2.5f);
    view->SetLiveValues(table);
    view->SetSimulationRunning(1);
    // Taken after the live values are set and before the first editor opens, so one comparison at
    // the end covers the three edits.
    const BlockParamTables before = view->Program().Params;
    struct Case {
        const char* cell;
        std::vector<std::pair<UINT, std::string>> shown;
    };
    const Case cases[] = {
        {"DR01", {{IDC_SLOT_CONST[0], "-00007"}}},
        {"PI01", {{IDC_LIVE_VALUE[1], " 00012"}, {IDC_LIVE_VALUE[2], "-00012"}}},
        {"AR01", {{IDC_LIVE_VALUE[1], " 00042"}, {IDC_LIVE_VALUE[6], " 02.50"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        SetCell(CoilCell(0), c.cell);
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            auto* dlg = dynamic_cast<CCoilDlg*>(d);
            // The page is found through the selected tab, so the same handler serves the three
            // kinds of block.
            CElementPage* p = dlg->PageOf(dlg->TabKinds()[std::size_t(dlg->m_Tab.GetCurSel())]);
            for (const auto& [id, text] : c.shown)
                EXPECT_EQ(TextOf(p, id), text) << id;
            // Every field but the comment button is locked.
            for (int id = 1000; id < 1500; ++id) {
                CWnd* w = p->GetDlgItem(id);
                // An id without a control gives null, and the casts then give null too, so gaps in
                // the id range are passed over. Read-only edits are displays and do not count as
                // fields.
                const bool field = dynamic_cast<CComboBox*>(w) || (dynamic_cast<CEdit*>(w) && !(w->GetStyle() & ES_READONLY));
                if (field) {
                    EXPECT_FALSE(w->IsWindowEnabled()) << id;
                }
            }
            EXPECT_TRUE(p->GetDlgItem(int(IDC_PAGE_COMMENT))->IsWindowEnabled());
            return IDOK;
        };
        view->EditCoilCell(CoilCell(0));
    }
    view->SetSimulationRunning(0);
    // The three editors were closed with OK while showing live values, and none of those may reach
    // the stored parameters.
    EXPECT_EQ(std::memcmp(&before, &view->Program().Params, sizeof before), 0);
}

// A first digit 1 typed over a mode 1 rate gives the highest rate, 10.00.
// The rate of mode 1 (0 .. 10.00) takes no third whole digit: a 1 typed in
// front of 05.00 is refused and the rate stays; 10.00 is typed as such.
TEST_F(BlockPagesTest, RampRateTakesNoThirdWholeDigit)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_AR, 1);
        r[1] = 0x10;
        // Byte 16 ends the steps rate, set to 10, which is within its range of 1 to 10000. Bytes
        // 17 to 19 hold parameter 6 as 500 hundredths, shown as 05.00.
        r[16] = 0x10;
        r[17] = 0x00;
        r[18] = 0x05;
        r[19] = 0x00;
    });
    const BYTE* r = view->Program().Params.Record(PT_AR, 1);
    SetCell(CoilCell(0), "AR01");
    std::string inFront, typed;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CARPage& p = Page(d);
        EXPECT_EQ(TextOf(&p, IDC_AR_RATE1), "05.00");
        // Home puts the cursor in front of the text, where a 1 would make 105.00. The key is
        // refused and the digits after it are not pushed along.
        Type(&p, IDC_AR_RATE1, {Qt::Key_Home, Qt::Key_1});
        inFront = TextOf(&p, IDC_AR_RATE1);
        Enter(&p, IDC_AR_RATE1, "10");
        // The field keeps the text as typed, without adding decimals, while the record takes 10 as
        // whole units: 1000 hundredths, or 00 10 00.
        typed = TextOf(&p, IDC_AR_RATE1);
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(inFront, "05.00");
    EXPECT_EQ(typed, "10");
    EXPECT_EQ(r[17], 0x00);
    EXPECT_EQ(r[18], 0x10);
    EXPECT_EQ(r[19], 0x00);
}

} // namespace ladedtest::ramppage
