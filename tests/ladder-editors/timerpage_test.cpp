// The timer page driven from the coil editor: typed preset times, preset
// operands, the reset operand, timer pairs, the small model's lists and the
// page while the program runs.
#include "tests/ladder-editors/editors_fixture.h"
#include "tests/ladder-view/showprogram.h"

namespace ladedtest::timerpage {

namespace {
// Precondition: d is the coil dialog, as handed to the handlers stored under IDD_LAD_COIL. The
// reference is to the dialog's own page member, so it must not be kept once the dialog is gone.
CTimerPage& Page(CDialog* d)
{
    return dynamic_cast<CCoilDlg*>(d)->m_T;
}
// Control ids of the timer page.

CString Text(CWnd* page, UINT id)
{
    CString t;
    page->GetDlgItem(int(id))->GetWindowText(t);
    return t;
}
} // namespace

TEST(TimerConstant, TypedTextsByTimeBase)
{
    // Time base, typed text, the BCD bytes 2 and 3 (worked out by hand: the
    // value in the base's steps, 0.01 s, 0.1 s, 1 s or 1 min, as four
    // digits); a text the base does not take has no bytes.
    const struct {
        int base;
        const char* text;
        bool whole;
        BYTE high, low;
    } cases[] = {
        {1, "12", true, 0x12, 0x00},    {1, "12.", true, 0x12, 0x00},   {1, "12.3", true, 0x12, 0x30},
        {1, "1", true, 0x01, 0x00},     {1, "99.99", true, 0x99, 0x99}, {1, "100", false, 0, 0},
        {2, "12", true, 0x01, 0x20},    {2, "12.3", true, 0x01, 0x23},  {2, "123", true, 0x12, 0x30},
        {2, "999.9", true, 0x99, 0x99}, {2, "9999", false, 0, 0},       {3, "12", true, 0x00, 0x12},
        {3, "5", true, 0x00, 0x05},     {3, "12.3", false, 0, 0},       {4, "9999", true, 0x99, 0x99},
        {4, "12345", false, 0, 0},      {4, "1a", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.base) + " " + c.text);
        // The text is first turned into a count of the base's steps and then into digits: "12.3"
        // is 1230 steps in base 1, so 12 30, but 123 steps in base 2, so 01 23.
        const std::optional<long> count = NumberOfText(TimeBaseFormat(c.base), c.text);
        // A mismatch ends the whole test here, so the rows after a failing one are not run.
        ASSERT_EQ(count.has_value(), c.whole);
        if (!count)
            continue;
        // 0xEE is not a pair of decimal digits, so a byte the conversion leaves unwritten cannot
        // match an expected value.
        BYTE hi = 0xEE, lo = 0xEE;
        CountBcdDigits(*count, hi, lo);
        EXPECT_EQ(hi, c.high);
        EXPECT_EQ(lo, c.low);
    }
}

TEST_F(EditorsTest, TimerShowsAndTakesItsPreset)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_T, 2);
        // Byte 1 holds the mode in its high nibble and the time base in its low one. 0x11 is mode
        // 1 in steps of 0.01 s, so the digits 01 50 below must show as "01.50".
        r[1] = 0x11;
        r[2] = 0x01;
        r[3] = 0x50;
    });
    // The record is looked up again once the changed program is shown; the pointer inside the
    // lambda belongs to the program handed to it. The checks after the edit read the new values
    // through this same pointer.
    const BYTE* r = view->Program().Params.Record(PT_T, 2);
    SetCell(CoilCell(0), "\x07T02");
    CString shown, mode;
    // The handler runs while EditCoilCell has the dialog open, so it must be set before that call.
    // The controls can be read only in here; what the checks need is copied out to locals.
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CTimerPage& p = Page(d);
        shown = Text(&p, IDC_T_CONST);
        mode = ListText(&p, IDC_T_MODE);
        Save(d, "timer-page.png");
        // A constant typed into the field, then the time base changed.
        p.GetDlgItem(int(IDC_T_CONST))->SetWindowText("12.3");
        // The typed text has to be taken while base 1 still holds, where 12.3 is 1230 steps. Read
        // in base 3 it would have no bytes, since whole seconds take no decimals.
        vlm::PumpMessages(0);
        Pick(&p, IDC_T_BASE, 2);
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(std::string(shown.GetString()), "01.50");
    EXPECT_EQ(std::string(mode.GetString()), "1");
    // The third list entry is base 3, so the low nibble goes from 1 to 3 and mode 1 stays. The
    // digits 12 30 are kept, not rescaled: they now count whole seconds.
    EXPECT_EQ(r[1], 0x13);
    EXPECT_EQ(r[2], 0x12);
    EXPECT_EQ(r[3], 0x30);
}

// Entries 1 to 4 pack kind and number into byte 2, with one high nibble for the numbers below 10
// and, for T and C, another from 10 up: T0F is BF, T15 is E5. From entry 6 on, byte 2 is A0, byte
// 3 tells the kind and byte 6 holds the number, as in DR F0: A0 03 F0.
TEST_F(EditorsTest, TimerPresetOperandKinds)
{
    // Kind entry picked, number typed, bytes 2, 3 and 6 written.
    const struct {
        int entry;
        const char* number;
        BYTE b2, b3, b6;
    } cases[] = {
        {1, "05", 0xD5, 0x00, 0x00}, {2, "08", 0xA8, 0x00, 0x00}, {3, "0F", 0xBF, 0x00, 0x00},
        {3, "15", 0xE5, 0x00, 0x00}, {4, "1F", 0xFF, 0x00, 0x00}, {6, "03", 0xA0, 0x02, 0x03},
        {7, "F0", 0xA0, 0x03, 0xF0}, {12, "0A", 0xA0, 0x08, 0x0A}, {6, "", 0xA0, 0x02, 0x01},
    };
    for (const auto& c : cases) {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            BYTE* r = prog.Params.Record(PT_T, 1);
            // Bytes 1 to 9 are cleared for each row, so that a byte written for the row before
            // cannot pass for this row's result.
            std::memset(r + 1, 0, 9);
            r[1] = 0x13;
        });
        const BYTE* r = view->Program().Params.Record(PT_T, 1);
        SetCell(CoilCell(0), "\x07T01");
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            CTimerPage& p = Page(d);
            Pick(&p, IDC_T_KIND, c.entry);
            // The last row types nothing and so checks the number that picking the kind sets by
            // itself, 01.
            if (*c.number)
                p.GetDlgItem(int(IDC_T_NUMBER))->SetWindowText(c.number);
            vlm::PumpMessages(0);
            return IDOK;
        };
        view->EditCoilCell(CoilCell(0));
        EXPECT_EQ(r[2], c.b2) << c.entry << c.number;
        EXPECT_EQ(r[3], c.b3) << c.entry << c.number;
        EXPECT_EQ(r[6], c.b6) << c.entry << c.number;
    }
}

// Switching to a mode without a reset operand disables its fields but must not lose the operand:
// I0C is entered in mode 2, the mode goes to 1 and back, and I0C must still be stored at OK.
TEST_F(EditorsTest, TimerResetOperandOnlyInModesThatHaveOne)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_T, 1);
        r[1] = 0x21;
        r[4] = 'L';
        r[5] = 'o';
    });
    const BYTE* r = view->Program().Params.Record(PT_T, 1);
    SetCell(CoilCell(0), "\x07T01");
    // Starts as the value the check rejects, so the test also fails if the handler is never run.
    bool letterInMode1 = true;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CTimerPage& p = Page(d);
        Pick(&p, IDC_T_LETTER, 1); // I
        p.GetDlgItem(int(IDC_T_LETTER_NUMBER))->SetWindowText("0C");
        vlm::PumpMessages(0);
        Pick(&p, IDC_T_MODE, 1);
        letterInMode1 = p.GetDlgItem(int(IDC_T_LETTER))->IsWindowEnabled();
        Pick(&p, IDC_T_MODE, 2);
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_FALSE(letterInMode1);
    EXPECT_EQ(r[1], 0x21);
    EXPECT_EQ(r[4], 'I');
    // The typed number is read as hexadecimal and stored as one plain byte, not as two characters.
    EXPECT_EQ(r[5], 0x0C);
}

// Three edits in a row on the same cell, each starting from what the one before left in the
// records and in the cell.
TEST_F(EditorsTest, TimerPairsAndTheirRelease)
{
    BYTE* t3 = view->Program().Params.Record(PT_T, 3);
    BYTE* t4 = view->Program().Params.Record(PT_T, 4);
    // T03 starts in mode 1 with base 2, T04 in mode 0 with base 3. The differing bases show later
    // that pairing keeps each timer's own.
    t3[1] = 0x12;
    t4[1] = 0x03;
    SetCell(CoilCell(0), "\x07T03");
    CString n1, n2, mode;
    int modes = 0;
    bool kind2Shown = false;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CTimerPage& p = Page(d);
        Click(&p, IDC_T_PAIR);
        n1 = Text(&p, IDC_T_NAME1);
        n2 = Text(&p, IDC_T_NAME2);
        mode = ListText(&p, IDC_T_MODE);
        modes = ListCount(&p, IDC_T_MODE);
        kind2Shown = p.GetDlgItem(int(IDC_T_KIND2))->IsWindowVisible();
        Save(d, "timer-pair-page.png");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(std::string(n1.GetString()), "T03");
    EXPECT_EQ(std::string(n2.GetString()), "T04");
    EXPECT_EQ(std::string(mode.GetString()), "7");
    // A pair has a single mode, 7, so the mode list shrinks to that one entry.
    EXPECT_EQ(modes, 1);
    EXPECT_TRUE(kind2Shown);
    for (BYTE* t : {t3, t4}) {
        // Both records of the pair get mode 7, and both name the second timer, T04, in bytes 4 and
        // 5.
        EXPECT_EQ(t[1] >> 4, 7);
        EXPECT_EQ(t[4], 'T');
        EXPECT_EQ(t[5], 4);
    }
    EXPECT_EQ(t3[1] & 15, 2);
    EXPECT_EQ(t4[1] & 15, 3);
    // Pairing also changes the first byte of the cell, from 0x07 to 0x50; releasing the pair must
    // put 0x07 back.
    EXPECT_EQ(BYTE(CellText(CoilCell(0))[0]), 0x50);

    // Single on the second timer of the pair releases both.
    SetCell(CoilCell(0), "\x07T04");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        Click(&Page(d), IDC_T_SINGLE);
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    // Both timers come back in mode 1 with their own bases. T04 was in mode 0 before the pairing,
    // so the earlier mode is not restored.
    EXPECT_EQ(t3[1], 0x12);
    EXPECT_EQ(t4[1], 0x13);
    EXPECT_EQ(BYTE(CellText(CoilCell(0))[0]), 0x07);

    // T1F has no partner.
    SetCell(CoilCell(0), "\x07T1F");
    const BlockParamTables before = view->Program().Params;
    bool pairEnabled = true;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        pairEnabled = Page(d).GetDlgItem(int(IDC_T_PAIR))->IsWindowEnabled();
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_FALSE(pairEnabled);
    // OK on a page where nothing was changed must leave all parameter tables as they were, byte
    // for byte.
    EXPECT_EQ(std::memcmp(&before, &view->Program().Params, sizeof before), 0);
}

TEST_F(EditorsTest, TimerListsOfTheSmallModel)
{
    Model(0x24, 1);
    SetCell(CoilCell(0), "\x07T01");
    int numbers = 0, kinds = 0, letters = 0;
    bool lastPair = true;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CTimerPage& p = Page(d);
        numbers = ListCount(&p, IDC_PAGE_NUMBER);
        kinds = ListCount(&p, IDC_T_KIND);
        letters = ListCount(&p, IDC_T_LETTER);
        // Entry 14 is the last of the 15 numbers; with no timer after it, the pair button must be
        // disabled.
        Pick(&p, IDC_PAGE_NUMBER, 14);
        lastPair = p.GetDlgItem(int(IDC_T_PAIR))->IsWindowEnabled();
        return IDCANCEL;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(numbers, 15);
    EXPECT_EQ(kinds, 5);
    EXPECT_EQ(letters, 21);
    EXPECT_FALSE(lastPair);
}

TEST_F(EditorsTest, TimerPageWhileSimulatingIsReadOnlyAndLeavesTheTable)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_T, 2);
        r[1] = 0x21;
        r[2] = 0x05;
        r[3] = 0x00;
    });
    // The live values are taken as a whole, changed in one place and set again, so the other
    // values stay as they are.
    LadderLiveValues table = view->LiveValues();
    table.Timer[2][0] = 123;
    view->SetLiveValues(table);
    view->SetSimulationRunning(1);
    SetCell(CoilCell(0), "\x07T02");
    // Copied after the simulation is started, so that a difference found later can come only from
    // the editor.
    const BlockParamTables before = view->Program().Params;
    CString value;
    std::vector<UINT> enabled;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CTimerPage& p = Page(d);
        // The cast gives the first id the type of the others, because a braced list in a
        // range-based for needs one element type. Ids found enabled are collected, and the list
        // must end up empty.
        for (UINT id : {UINT(IDC_PAGE_NUMBER), IDC_T_MODE, IDC_T_SINGLE, IDC_T_PAIR, IDC_T_BASE, IDC_T_KIND, IDC_T_CONST, IDC_T_NUMBER, IDC_T_LETTER, IDC_T_LETTER_NUMBER})
            if (p.GetDlgItem(int(id))->IsWindowEnabled())
                enabled.push_back(id);
        value = Text(&p, IDC_T_VALUE);
        EXPECT_TRUE(p.GetDlgItem(int(IDC_PAGE_COMMENT))->IsWindowEnabled());
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    view->SetSimulationRunning(0);
    EXPECT_TRUE(enabled.empty());
    // The live count 123 is shown in the record's base 1, in steps of 0.01 s, hence "01.23" and
    // not the preset 05.00.
    EXPECT_EQ(std::string(value.GetString()), "01.23");
    EXPECT_EQ(std::memcmp(&before, &view->Program().Params, sizeof before), 0);
}

TEST_F(EditorsTest, TimerChannelPickersWriteTheirForms)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_T, 1);
        std::memset(r + 1, 0, 9);
        r[1] = 0x13;
    });
    SetCell(CoilCell(0), "\x07T01");
    std::vector<std::vector<BYTE>> steps;
    bool aShown = false, aHiddenByAT = false, bothHiddenByT = false;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CTimerPage& p = Page(d);
        auto* combo = dynamic_cast<COperandCombo*>(p.GetDlgItem(int(IDC_T_KIND)));
        // ASSERT_NE would not compile here: it returns without a value, and this lambda returns
        // int. Hence the separate null test.
        EXPECT_NE(combo, nullptr);
        if (!combo)
            return IDCANCEL;
        auto record = [&] {
            // The records start one byte into the working copy, and the first one is T01's. With w
            // set there, the indexes below are the record's own byte numbers; another timer would
            // need its record offset added.
            const BYTE* w = p.WorkingCopy().data() + 1;
            steps.push_back({w[2], w[3], w[6]});
        };
        Pick(&p, IDC_T_KIND, 2); // A
        aShown = combo->AShown();
        Click(combo->APicker(), IDC_PICK_THIRD); // second register set
        record();
        // The second list entry moves the register from E4 to E5. The position is kept when the
        // plain channel is chosen next, which therefore gives A02 and not A01.
        Pick(combo->APicker(), IDC_PICK_LIST, 1);
        record();
        Click(combo->APicker(), IDC_PICK_PLAIN); // the channel itself
        record();
        Save(d, "timer-a-picker.png");
        Pick(&p, IDC_T_KIND, 5); // AT
        aHiddenByAT = !combo->AShown() && combo->ATAQShown();
        Click(combo->ATAQPicker(), IDC_PICK_SECOND);
        record();
        Pick(&p, IDC_T_KIND, 6); // AQ
        Click(combo->ATAQPicker(), IDC_PICK_PLAIN);
        record();
        Pick(&p, IDC_T_KIND, 3); // T
        bothHiddenByT = !combo->AShown() && !combo->ATAQShown();
        // Cancel is enough, since the steps were recorded from the page's working copy and not
        // from the program's table.
        return IDCANCEL;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_TRUE(aShown);
    EXPECT_TRUE(aHiddenByAT);
    EXPECT_TRUE(bothHiddenByT);
    const std::vector<std::vector<BYTE>> expected = {
        {0xA0, 0x03, 0xE4}, // DR E4 (A05)
        {0xA0, 0x03, 0xE5}, // DR E5 (A06)
        {0xA2, 0x00, 0xE5}, // A02: the register index kept, byte 6 left
        {0xA0, 0x03, 0xCA}, // DR CA (AT01 in degrees F)
        {0xA0, 0x02, 0x01}, // AQ01
    };
    EXPECT_EQ(steps, expected);
}

} // namespace ladedtest::timerpage

namespace ladedtest::timerpage {

// Every entry of the reset operand's letter list stores the letter that entry
// names in the model's contact-letter set, on the small model (no N) as on
// the standard one.
TEST_F(EditorsTest, TimerResetLetterListStoresTheLetterShown)
{
    for (const ContactLetterList& m : kContactLetterLists) {
        Model(0x24, m.variant);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            BYTE* r = prog.Params.Record(PT_T, 1);
            // Mode 2 is set because the letter list is enabled only in modes that have a reset
            // operand.
            r[1] = 0x21;
            r[4] = 'L';
            r[5] = 'o';
        });
        SetCell(CoilCell(0), "\x07T01");
        std::string stored;
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            // 4 is the record byte that holds the letter. The letters stored, joined in list
            // order, must equal the model's set, so a shifted or swapped entry fails too.
            stored = PickEachLetter(Page(d), IDC_T_LETTER, 4, int(std::strlen(m.letters)));
            return IDCANCEL;
        };
        view->EditCoilCell(CoilCell(0));
        EXPECT_EQ(stored, m.letters) << "variant " << m.variant;
    }
}

} // namespace ladedtest::timerpage
