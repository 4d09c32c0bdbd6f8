// The counter page driven from the coil editor: mode switches moving the
// preset, the value kinds and numbers, the counted input and the page while
// the program runs.
#include "tests/ladder-editors/editors_fixture.h"
#include "tests/ladder-view/showprogram.h"

namespace ladedtest::counterpage {

namespace {
// Edits counter records through the counter page of the coil editor and compares the record bytes.
// A test fills a PT_C record, puts that counter in a coil cell, and stores steps that pick modes,
// kinds and numbers on the page. The page works on its own copy, so the view's table changes only
// when OK is answered. The bytes change meaning with the mode: in mode 8 the preset's last byte
// lies in byte 6 and not in byte 8, and the low digit of byte 1 names the counted input.
CCounterPage& Page(CDialog* d)
{
    return dynamic_cast<CCoilDlg*>(d)->m_C;
}

CString Text(CWnd* page, UINT id)
{
    CString t;
    page->GetDlgItem(int(id))->GetWindowText(t);
    return t;
}
} // namespace

TEST_F(EditorsTest, CounterIntoModeEightAndBackKeepsItsPreset)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_C, 1);
        // The preset is six decimal digits, two to a byte, in bytes 2, 3 and 8: 00 01 50 reads
        // 000150.
        r[1] = 0x10;
        r[2] = 0x00;
        r[3] = 0x01;
        r[8] = 0x50;
        r[4] = 'I';
        r[5] = 3;
    });
    // Points into the view's own table, so the same pointer shows the record untouched during the
    // edit and the result after OK.
    const BYTE* r = view->Program().Params.Record(PT_C, 1);
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the C, 0 and 1 would become part of the \x07.
    SetCell(CoilCell(0), "\x07" "C01");
    CString shown, inMode8, input;
    // Both start at the opposite of what is expected, so the checks fail if the steps never ran.
    bool inputListEnabled = true, kind2In8 = false;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CCounterPage& p = Page(d);
        shown = Text(&p, IDC_C_CONST1);
        Save(d, "counter-page.png");
        Pick(&p, IDC_C_MODE, 8);
        inMode8 = Text(&p, IDC_C_CONST1);
        input = Text(&p, IDC_C_LETTER2_NUMBER);
        inputListEnabled = p.GetDlgItem(int(IDC_C_LETTER2))->IsWindowEnabled();
        kind2In8 = p.GetDlgItem(int(IDC_C_KIND2))->IsWindowVisible();
        Save(d, "counter-mode8-page.png");
        EXPECT_EQ(r[1], 0x10); // the view's table is untouched until OK
        Pick(&p, IDC_C_MODE, 1);
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(std::string(shown.GetString()), "000150");
    EXPECT_EQ(std::string(inMode8.GetString()), "000150");
    EXPECT_EQ(std::string(input.GetString()), "01");
    EXPECT_FALSE(inputListEnabled);
    EXPECT_TRUE(kind2In8);
    // The high digit is mode 1 again. The low digit was 0 at the start and is now 1, the input 01
    // that mode 8 showed.
    EXPECT_EQ(r[1], 0x11);
    EXPECT_EQ(r[2], 0x00);
    EXPECT_EQ(r[3], 0x01);
    EXPECT_EQ(r[8], 0x50);
    // The contact I, 3 set up in these bytes does not survive the trip through mode 8; both
    // contacts come back as L, o.
    EXPECT_EQ(r[4], 'L');
    EXPECT_EQ(r[5], 'o');
    EXPECT_EQ(r[6], 'L');
    EXPECT_EQ(r[7], 'o');
}

TEST_F(EditorsTest, CounterModeEightRecordBytes)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_C, 2);
        r[1] = 0x10;
        r[8] = 0x42;
    });
    const BYTE* r = view->Program().Params.Record(PT_C, 2);
    SetCell(CoilCell(0), "\x07" "C02");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CCounterPage& p = Page(d);
        Pick(&p, IDC_C_MODE, 8);
        vlm::TypeDlgItemText(&p, IDC_C_LETTER2_NUMBER, "03"); // the 3 is refused: only I01 and I02
        // The refused key leaves the 0 typed before it, so the box holds a half-typed number and
        // not its former text.
        EXPECT_EQ(CString("0"), [&] {
            CString t;
            p.GetDlgItemText(int(IDC_C_LETTER2_NUMBER), t);
            return t;
        }());
        vlm::TypeDlgItemText(&p, IDC_C_LETTER2_NUMBER, "02");
        vlm::TypeDlgItemText(&p, IDC_C_CONST3, "01.5");
        // Lets the page deal with what was typed before OK stores the record.
        vlm::PumpMessages(0);
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    // Mode 8 in the high digit and input I02 in the low one.
    EXPECT_EQ(r[1], 0x82);
    EXPECT_EQ(r[6], 0x42); // the preset's third byte moved
    // 01.5 is filled up to two decimals and stored as 01 50, in bytes 8 and 9. That is why the
    // preset's last byte has to leave byte 8.
    EXPECT_EQ(r[8], 0x01);
    EXPECT_EQ(r[9], 0x50);
    EXPECT_EQ(r[4], 0);
    EXPECT_EQ(r[5], 0);
    EXPECT_EQ(r[7], 0);
}

TEST_F(EditorsTest, CounterValueKindsAndNumbers)
{
    // Kind entry, typed number, bytes 2, 3, 8 of a mode-1 record. DR numbers
    // run to F0: the 5 of F5 is refused and DR0F stored.
    const struct {
        int entry;
        const char* number;
        // Entries 5 and 7 store A0, a kind byte and the number, so DR0F is A0 03 0F. Entries 1 and
        // 4 fit kind and number into byte 2 and clear the other two. Entry 0 is a constant and
        // must start at zero, or the old operand bytes would be read as digits.
        BYTE a, b, c;
    } cases[] = {
        {7, "", 0xA0, 0x03, 0x01},   {7, "F5", 0xA0, 0x03, 0x0F}, {1, "07", 0xD7, 0x00, 0x00},
        {4, "12", 0xF2, 0x00, 0x00}, {5, "04", 0xA0, 0x01, 0x04}, {0, "", 0x00, 0x00, 0x00},
    };
    for (const auto& c : cases) {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            BYTE* r = prog.Params.Record(PT_C, 1);
            r[1] = 0x10;
            r[2] = 0xA0;
            // No row expects 05 in byte 3 or 02 in byte 8, so a byte the page failed to write
            // shows up.
            r[3] = 0x05;
            r[8] = 0x02;
        });
        const BYTE* r = view->Program().Params.Record(PT_C, 1);
        SetCell(CoilCell(0), "\x07" "C01");
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            CCounterPage& p = Page(d);
            Pick(&p, IDC_C_KIND1, c.entry == 0 ? 0 : c.entry);
            // Without a typed number the one the page sets itself is checked: entry 7 alone gives
            // 01.
            if (*c.number)
                vlm::TypeDlgItemText(&p, IDC_C_NUMBER1, c.number);
            vlm::PumpMessages(0);
            return IDOK;
        };
        view->EditCoilCell(CoilCell(0));
        EXPECT_EQ(r[2], c.a) << c.entry << c.number;
        EXPECT_EQ(r[3], c.b) << c.entry << c.number;
        EXPECT_EQ(r[8], c.c) << c.entry << c.number;
    }
}

TEST_F(EditorsTest, CounterModeEightWhileSimulatingShowsValuesButKeepsTheTable)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_C, 3);
        r[1] = 0x81;
        r[8] = 0x01;
        r[9] = 0x50;
    });
    LadderLiveValues table = view->LiveValues();
    // The first index is the counter's number, C03. Slots 2 and 3 count hundredths, so 275 shows
    // as 02.75 and 1234 as 12.34, while slot 0 is shown whole as 000042.
    table.Counter[3][0] = 42;
    table.Counter[3][2] = 275;
    table.Counter[3][3] = 1234;
    view->SetLiveValues(table);
    view->SetSimulationRunning(1);
    SetCell(CoilCell(0), "\x07" "C03");
    // Copied after the record is set up and before the editor opens. The preset box shows the
    // running 02.75 in place of the stored 01.50, so an OK that saved the boxes would alter the
    // table; comparing all of it also catches writes to other records.
    const BlockParamTables before = view->Program().Params;
    CString count, value3, second;
    bool anyEnabled = false;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CCounterPage& p = Page(d);
        for (UINT id : {UINT(IDC_PAGE_NUMBER), IDC_C_MODE, IDC_C_KIND1, IDC_C_CONST1, IDC_C_CONST3, IDC_C_LETTER2_NUMBER})
            anyEnabled = anyEnabled || p.GetDlgItem(int(id))->IsWindowEnabled();
        count = Text(&p, IDC_C_VALUE);
        value3 = Text(&p, IDC_C_CONST3);
        second = Text(&p, IDC_C_VALUE2);
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    view->SetSimulationRunning(0);
    EXPECT_FALSE(anyEnabled);
    EXPECT_EQ(std::string(count.GetString()), "000042");
    EXPECT_EQ(std::string(value3.GetString()), "02.75");
    EXPECT_EQ(std::string(second.GetString()), "12.34");
    EXPECT_EQ(std::memcmp(&before, &view->Program().Params, sizeof before), 0);
}

} // namespace ladedtest::counterpage

namespace ladedtest::counterpage {

// Both contact lists of a counter store the letter their entry names in the
// model's contact-letter set, on the small model (no N) as on the standard
// one: the first list into bytes 6 and 7, the second into bytes 4 and 5.
TEST_F(EditorsTest, CounterContactListsStoreTheLetterShown)
{
    const struct {
        UINT list;
        int letterByte;
    } lists[] = {{IDC_C_LETTER1, 6}, {IDC_C_LETTER2, 4}};
    for (const ContactLetterList& m : kContactLetterLists) {
        Model(0x24, m.variant);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            BYTE* r = prog.Params.Record(PT_C, 1);
            r[1] = 0x10;
            // Both contacts start as Low, which is not among the letters, so each letter collected
            // must come from a pick.
            r[4] = r[6] = 'L';
            r[5] = r[7] = 'o';
        });
        SetCell(CoilCell(0), "\x07" "C01");
        std::string stored[2];
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            // The letters are read from the page's own record while the dialog is open, so the
            // cancel below loses nothing. Entry 0 is Low, hence entries 1 to the length of the
            // set.
            for (int k = 0; k < 2; ++k)
                stored[k] = PickEachLetter(Page(d), lists[k].list, lists[k].letterByte, int(std::strlen(m.letters)));
            return IDCANCEL;
        };
        view->EditCoilCell(CoilCell(0));
        EXPECT_EQ(stored[0], m.letters) << "variant " << m.variant;
        EXPECT_EQ(stored[1], m.letters) << "variant " << m.variant;
    }
}

} // namespace ladedtest::counterpage
