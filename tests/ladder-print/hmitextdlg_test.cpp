// The ladder editor's text-screen editor as the user works it: a screen
// typed with letters and digits, palette characters, a built-in and a user
// glyph; each field kind inserted where it fits and refused where it does
// not, with the glyph codes its preview shows; the phone-number row and
// OK's check of it; Cancel's question; the H element page's button; the
// screens' mode bytes; pairs the editor never makes; pictures of the editor
// in each palette.
#include "tests/ladder-print/hmitext_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include "shell/hmi/chartabledlg.h"

#include <QImage>

#include <set>

namespace ladhmitest {
namespace {

TEST_F(HmiTextTest, CommandOpensAtH01AndTypingAndPalettesWriteTheScreen)
{
    vlm::SetSystemLangId(2052); // user glyphs are offered on Chinese systems
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { std::memset(prog.UserGlyphs[3], 0xFF, 32); });
    const int calls = Open([&](D& d, int) {
        auto* tabs = static_cast<CTabCtrl*>(d.GetDlgItem(int(IDC_HT_TABS)));
        EXPECT_EQ(tabs->GetItemCount(), 31);
        EXPECT_EQ(TabLabels(*tabs).back(), "H1F");
        EXPECT_EQ(tabs->GetCurSel(), 0);
        EXPECT_FALSE(d.GetDlgItem(int(IDC_HT_EDIT_GLYPHS))->IsWindowVisible());
        Key(d, Qt::Key_A);                          // a
        Key(d, Qt::Key_B, Qt::ShiftModifier);       // B
        Key(d, Qt::Key_1);                          // 1
        Key(d, Qt::Key_5, Qt::KeypadModifier);      // keypad 5
        Key(d, Qt::Key_Space);
        ClickEntry(d, 95);  // the last of the arrows: byte 0x7F
        ClickEntry(d, 100); // byte 0x84
        ClickEntry(d, 204); // byte 0x10
        ClickEntry(d, 213); // byte 0xFD
        Click(&d, IDC_HT_FONT_GLYPHS);
        Key(d, Qt::Key_Q); // typing does nothing in the glyph palettes
        ClickEntry(d, 2);  // built-in glyph 4, two cells
        Click(&d, IDC_HT_USER_GLYPHS);
        EXPECT_TRUE(d.GetDlgItem(int(IDC_HT_EDIT_GLYPHS))->IsWindowVisible());
        ClickEntry(d, 3); // user glyph 3, stored as 8
        EXPECT_EQ(d.m_nCursor, 13);
        const HmiScreenRecord& r = d.m_Screens[0];
        const std::vector<int> expected = {G('a'), G('B'), G('1'), G('5'), BLANK, 95 + 416, 100 + 279, 263, 473,
                                           FONT16, 4,      USER16, 3,      BLANK};
        EXPECT_EQ(LineGlyphs(r, 0, 0, 14), expected);
        return IDOK;
    });
    EXPECT_EQ(calls, 1);
    const std::string want = std::string("aB15 \x7F\x84\x10\xFD\xFF\x04\xFE\x08 ", 14);
    EXPECT_EQ(ScreenLine(1, 0).substr(0, 14), want);
    EXPECT_TRUE(view->GetDocument()->IsModified());
    EXPECT_TRUE(view->CanUndo());
}

TEST_F(HmiTextTest, GlyphWritesKeepPairsWholeAndWrapTheCursor)
{
    const struct {
        const char* what;
        int cursor;     // where the cursor is clicked
        int mode;       // palette: 0 characters, 1 built-in glyphs
        int entry;
        const char* before; // line 0 before (pairs as \xFF n)
        const char* after;  // line 0 after
        int cursorAfter;
    } cases[] = {
        {"a glyph in column 15 is not written, the cursor goes on", 15, 1, 0, "               Z",
         "               Z", 16},
        {"a pair at column 14 moves the cursor to the next line", 14, 1, 1, "                ",
         "              \xFF\x01", 16},
        {"a character over a pair's second cell blanks the pair", 3, 0, 33, "  \xFF\x05            ",
         "   A            ", 4},
        {"a pair whose second cell cuts another pair blanks it", 1, 1, 0, "  \xFF\x05  x         ",
         " \xFF\x00   x         ", 3},
    };
    for (const auto& c : cases) {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { std::memcpy(prog.TextScreens[1], c.before, 16); });
        Open([&](D& d, int) {
            ClickCell(d, c.cursor);
            if (c.mode == 1)
                Click(&d, IDC_HT_FONT_GLYPHS);
            ClickEntry(d, c.entry);
            EXPECT_EQ(d.m_nCursor, c.cursorAfter) << c.what;
            EXPECT_EQ(d.m_bModified, 1) << c.what;
            return IDOK;
        });
        EXPECT_EQ(ScreenLine(1, 0), std::string(c.after, 16)) << c.what;
    }
}

// Each kind of field from its list, at a cursor cell: the bytes of the line
// and the glyph codes of its cells, or a refusal.
TEST_F(HmiTextTest, FieldKindsShowTheirCellsWhereTheyFitAndAreRefusedWhereNot)
{
    // The program: T01 (time base 1, 12.34 s), T02 (time base 2), C02 in
    // mode 3, C03 in mode 8, R01 (weekdays MO-FR, 08:00 on, 17:30 off), G01
    // with Ax = AT02, data register 1 = -123, AQ01 of current type = 500.
    BlockCoil(0, '\x07', 'T', 1);
    BlockCoil(1, '\x07', 'T', 2);
    BlockCoil(2, '\x07', 'C', 2);
    BlockCoil(3, '\x07', 'C', 3);
    BlockCoil(4, '\x07', 'R', 1);
    BlockCoil(5, '\x07', 'G', 1);
    BYTE* t1 = Rec(PT_T, 1);
    t1[1] = 0x11, t1[2] = 0x12, t1[3] = 0x34;
    Rec(PT_T, 2)[1] = 0x12;
    Rec(PT_C, 2)[1] = 0x30;
    BYTE* c3 = Rec(PT_C, 3);
    c3[1] = 0x80, c3[2] = 0x00, c3[3] = 0x12, c3[6] = 0x34;
    BYTE* r1 = Rec(PT_R, 1);
    r1[1] = 0x10, r1[2] = 1, r1[3] = 5, r1[4] = 0x08, r1[5] = 0x00, r1[6] = 0x17, r1[7] = 0x30;
    BYTE* g1 = Rec(PT_G, 1);
    g1[1] = 0x10, g1[6] = 0xF6, g1[4] = 0x02;
    BYTE* dr = Rec(PT_DR, 1);
    dr[1] = 0x10, dr[2] = 0x01, dr[3] = 0x23;
    BYTE* aq = Rec(PT_AQ, 1);
    aq[1] = 0x00, aq[2] = 0x05, aq[3] = 0x00;
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        prog.SettingsBlock[6][0] = 1; // output type 2: milliamperes
        prog.RecountUsage();
    });

    const struct {
        const char* what;
        int cursor;
        UINT list;
        int item;
        int category; // analog category, or -1
        int line;
        const char* bytes; // the line's bytes afterwards (nullptr: unchanged)
        const char* shown; // cells from `from`
        int from;
        int cursorAfter;
    } cases[] = {
        {"timer preset row from mid-line", 21, IDC_HT_TIMERS, 0, -1, 1, "\xF0T01 1          ", " T01=12.34Sec", 0, 32},
        {"timer current-value row, time base 2", 0, IDC_HT_TIMERS, 4, -1, 0, "\xF1T02 1          ", " T02=###.#Sec", 0,
         16},
        {"timer inline field", 3, IDC_HT_TIMERS, 2, -1, 0, "tex\xF2T01#        ", "#T01#", 3, 8},
        {"timer inline field at column 12 is refused", 12, IDC_HT_TIMERS, 2, -1, 0, nullptr, nullptr, 0, 16},
        {"mode-3 counter inline field at column 11 is refused", 11, IDC_HT_COUNTERS, 2, -1, 0, nullptr, nullptr, 0,
         11},
        {"mode-3 counter inline field, six cells", 10, IDC_HT_COUNTERS, 2, -1, 0, "text      \xF2" "C02##", "#C02##",
         10, 16},
        {"mode-8 counter inline field at column 12, four cells", 12, IDC_HT_COUNTERS, 7, -1, 0,
         "text        \xF2" "C03", "#C03", 12, 16},
        {"mode-8 counter second preset row", 0, IDC_HT_COUNTERS, 4, -1, 0, "\xF0" "C03 2          ", nullptr, 0, 16},
        {"comparator Ax row", 16, IDC_HT_COMPARATORS, 1, -1, 1, "\xF0G01 1          ", " G01=AT02 V x", 0, 32},
        {"clock preset group on line 0", 0, IDC_HT_CLOCKS, 0, -1, 0, "\xF0R01 1          ", " R01=MO-FR", 0, 48},
        {"clock preset group on line 2 is refused", 32, IDC_HT_CLOCKS, 0, -1, 2, nullptr, nullptr, 0, 32},
        {"data register preset row", 48, IDC_HT_DR_FORM, 0, -1, 3, "\xF0" "D01 1          ", " DR01=-00123", 0, 0},
        {"analog output preset row in milliamperes", 0, IDC_HT_ANALOG, 0, 2, 0, "\xF0O01 1          ",
         " AQ01=20.00mA", 0, 16},
        {"marker M3F current-value row", 16, IDC_HT_MARKERS, 124, -1, 1, "\xF1M3F            ", " M3F=###", 0, 32},
        {"marker inline at column 12 goes to the next line", 12, IDC_HT_MARKERS, 1, -1, 0,
         "text        \xF2M01", "#M01", 12, 16},
        {"temperature inline field, seven cells", 9, IDC_HT_ANALOG, 1, 1, 0, "text     \xF2W01#  ", "#AT01##", 9, 16},
        {"temperature inline field at column 10 is refused", 10, IDC_HT_ANALOG, 1, 1, 0, nullptr, nullptr, 0, 16},
        {"the final item clears the line", 2, IDC_HT_INPUTS, 24, -1, 0, "                ", "   ", 0, 16},
    };
    for (const auto& c : cases) {
        for (int s = 1; s <= 31; ++s)
            ShowChangedProgram(*view, [&](CLadderProgram& prog) { std::memset(prog.TextScreens[s], ' ', 64); });
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            std::memcpy(prog.TextScreens[1], "text", 4);
            std::memcpy(prog.TextScreens[1] + 16, "more text here..", 16);
        });
        std::string before;
        Open([&](D& d, int) {
            before = LineBytes(d.m_Screens[0], c.line);
            ClickCell(d, c.cursor);
            if (c.list == IDC_HT_DR_FORM)
                Pick(&d, IDC_HT_DR_NUMBER, 0);
            if (c.category >= 0)
                Pick(&d, IDC_HT_ANALOG_KIND, c.category);
            Pick(&d, c.list, c.item);
            const HmiScreenRecord& r = d.m_Screens[0];
            EXPECT_EQ(LineBytes(r, c.line), c.bytes ? std::string(c.bytes, 16) : before) << c.what;
            if (c.shown) {
                const std::vector<int> want = Glyphs(c.shown);
                EXPECT_EQ(LineGlyphs(r, c.line, c.from, int(want.size())), want) << c.what;
            }
            EXPECT_EQ(d.m_nCursor, c.cursorAfter) << c.what;
            return IDCANCEL;
        });
    }
}

// The preview cells of fields, by kind and mode, as the editor decodes the
// stored screens when it opens.
TEST_F(HmiTextTest, StoredFieldsDecodeIntoTheirCells)
{
    BlockCoil(0, '\x07', 'T', 1);
    BlockCoil(1, '\x07', 'C', 3);
    BlockCoil(2, '\x07', 'R', 1);
    BYTE* t1 = Rec(PT_T, 1);
    t1[1] = 0x11, t1[2] = 0xD5; // a reference to V05
    BYTE* c3 = Rec(PT_C, 3);
    c3[1] = 0x80, c3[8] = 0x12, c3[9] = 0x50;
    BYTE* r1 = Rec(PT_R, 1);
    r1[1] = 0x10, r1[2] = 1, r1[3] = 5, r1[4] = 0x08, r1[5] = 0x00, r1[6] = 0x17, r1[7] = 0x30;
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        prog.SettingsBlock[6][0] = 0; // AQ01 in volts
        prog.RecountUsage();
    });
    const struct {
        const char* what;
        const char* line; // stored line
        int line2;        // further lines to check of a group (0 none)
        const char* shown; // 16 cells
        const char* shown2;
        const char* shown3;
    } cases[] = {
        {"timer with a reference", "\xF0T01 1          ", 0, " T01= V05 Sec   ", nullptr, nullptr},
        {"mode-8 counter first preset row", "\xF0" "C03 1          ", 0, " C03=12.50Sec   ", nullptr, nullptr},
        {"clock group", "\xF0R01 1          ", 1, " R01=MO-FR      ", "     08:00ON    ", "     17:30OFF   "},
        {"clock current-value row", "\xF1R01 1          ", 0, " R01=## ##:##   ", nullptr, nullptr},
        {"analog input current-value row", "\xF1" "A03            ", 0, " A03=##.##V     ", nullptr, nullptr},
        {"analog output current-value row in volts", "\xF1O01 1          ", 0, " AQ01=##.##V    ", nullptr, nullptr},
        {"inline timer among text", "ab\xF2T01#cd       ", 0, "ab#T01#cd       ", nullptr, nullptr},
        {"inline register", "\xF2" "D05##          ", 0, "#DR05#          ", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            std::memset(prog.TextScreens[2], ' ', 64);
            std::memcpy(prog.TextScreens[2], c.line, 16);
        });
        if (c.line2) {
            ShowChangedProgram(*view, [&](CLadderProgram& prog) {
                std::memcpy(prog.TextScreens[2] + 16, "\xF0R01 2          ", 16);
                std::memcpy(prog.TextScreens[2] + 32, "\xF0R01 3          ", 16);
            });
        }
        Open([&](D& d, int) {
            const HmiScreenRecord& r = d.m_Screens[1];
            EXPECT_EQ(LineGlyphs(r, 0, 0, 16), Glyphs(c.shown)) << c.what;
            if (c.shown2) {
                EXPECT_EQ(LineGlyphs(r, 1, 0, 16), Glyphs(c.shown2)) << c.what;
                EXPECT_EQ(LineGlyphs(r, 2, 0, 16), Glyphs(c.shown3)) << c.what;
            }
            return IDCANCEL;
        });
    }
    // A mode-8 counter's second and third preset rows carry their marks,
    // and a temperature current-value row its degree sign.
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        std::memcpy(prog.TextScreens[2],
                    "\xF0"
                    "C03 2          ",
                    16);
        std::memcpy(prog.TextScreens[2] + 16,
                    "\xF0"
                    "C03 3          ",
                    16);
        std::memcpy(prog.TextScreens[2] + 32, "\xF1W02            ", 16);
    });
    Open([&](D& d, int) {
        const HmiScreenRecord& r = d.m_Screens[1];
        EXPECT_EQ(r.nGlyph[11], 496);
        EXPECT_EQ(r.nGlyph[16 + 11], 497);
        EXPECT_EQ(LineGlyphs(r, 2, 0, 13), Glyphs(" AT02=#####.#"));
        EXPECT_EQ(r.nGlyph[32 + 13], 970);
        EXPECT_EQ(r.nGlyph[32 + 14], G('C'));
        return IDCANCEL;
    });
}

TEST_F(HmiTextTest, PhoneNumberRowAndOksCheckOfItsScreen)
{
    int lineDialogs = 0;
    drive[CHmiLineDlg::IDD] = [&](CDialog* dlg, int) {
        ++lineDialogs;
        Type(dlg, CHmiLineDlg::IDC_TEXT, {Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3});
        return IDOK;
    };
    // Screen 3 holds a built-in glyph under its phone row; OK shows it.
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        std::memcpy(prog.TextScreens[3],
                    "\xF3"
                    "555",
                    4);
        std::memcpy(prog.TextScreens[3] + 20, "\xFF\x04", 2);
    });
    const CString caption = LoadText(61456);
    CString badText;
    badText.Format(LoadText(61710), 3);
    Open([&](D& d, int round) {
        if (round == 0) {
            Click(&d, IDC_HT_PHONE); // on H01
            EXPECT_EQ(LineBytes(d.m_Screens[0], 0), std::string("\xF3" "0123           ", 16));
            EXPECT_EQ(d.m_nCursor, 16);
            EXPECT_EQ(d.m_Screens[0].nGlyph[1], G('0'));
            return IDOK;
        }
        // The check kept the dialog open on screen 3.
        EXPECT_EQ(d.m_nScreen, 2);
        EXPECT_EQ(static_cast<CTabCtrl*>(d.GetDlgItem(int(IDC_HT_TABS)))->GetCurSel(), 2);
        ClickCell(d, 20);
        ClickEntry(d, 33); // 'A' over the pair
        return IDOK;
    });
    EXPECT_EQ(lineDialogs, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, badText);
    EXPECT_EQ(ScreenLine(1, 0), std::string("\xF3" "0123           ", 16));
    EXPECT_EQ(ScreenLine(3, 1).substr(4, 2), "A ");

    // Screens from H15 on have no phone row.
    boxes.clear();
    Open([&](D& d, int) {
        PickTab(d, 20);
        EXPECT_FALSE(d.GetDlgItem(int(IDC_HT_PHONE))->IsWindowEnabled());
        d.OnPhoneNumber();
        return IDCANCEL;
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, LoadText(61709));
    EXPECT_EQ(lineDialogs, 1);
}

TEST_F(HmiTextTest, CancelAsksOnlyAfterAnEdit)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { std::memcpy(prog.TextScreens[1], "keep", 4); });
    view->GetDocument()->SetModifiedFlag(FALSE);
    // No edit: no question, nothing written.
    Open([&](D&, int) { return IDCANCEL; });
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(view->GetDocument()->IsModified());

    const struct {
        int answer;
        int rounds;       // times the dialog was asked
        const char* kept; // screen 1 afterwards
    } cases[] = {{IDNO, 1, "keep"}, {IDCANCEL, 2, "keep"}, {IDYES, 1, "xeep"}};
    // After Cancel the question comes again on the next close; No then.
    for (const auto& c : cases) {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { std::memcpy(prog.TextScreens[1], "keep", 4); });
        boxes.clear();
        answers = {c.answer, IDNO};
        int asked = 0;
        Open([&](D& d, int round) {
            ++asked;
            if (round == 0)
                Key(d, Qt::Key_X);
            return IDCANCEL;
        });
        ASSERT_GE(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, LoadText(61622));
        EXPECT_EQ(boxes[0].caption, LoadText(61456));
        EXPECT_EQ(ScreenLine(1, 0).substr(0, 4), c.kept) << c.answer;
        EXPECT_EQ(asked, c.rounds) << c.answer;
    }
}

TEST_F(HmiTextTest, OkKeepsTheModeBytesLowNibbleAndWritesEveryScreensMode)
{
    Rec(PT_H, 1)[1] = 0x11; // mode 1 with a low nibble
    Rec(PT_H, 2)[1] = 0x25;
    Rec(PT_H, 3)[1] = 0x00; // never set up
    Rec(PT_H, 4)[1] = 0x10;
    Rec(PT_H, 31)[1] = 0x00;
    Open([&](D& d, int) {
        EXPECT_EQ(d.IsDlgButtonChecked(int(IDC_HT_MODE1)), 1u); // H01 in mode 1
        PickTab(d, 3);
        EXPECT_EQ(d.IsDlgButtonChecked(int(IDC_HT_MODE1)), 1u);
        Click(&d, IDC_HT_MODE1); // H04 to mode 2
        return IDOK;
    });
    EXPECT_EQ(Rec(PT_H, 1)[1], 0x11);
    EXPECT_EQ(Rec(PT_H, 2)[1], 0x25);
    EXPECT_EQ(Rec(PT_H, 3)[1], 0x20);
    EXPECT_EQ(Rec(PT_H, 4)[1], 0x20);
    EXPECT_EQ(Rec(PT_H, 31)[1], 0x20);
}

TEST_F(HmiTextTest, HPageButtonOpensTheEditorOnItsElement)
{
    Rec(PT_H, 5)[1] = 0x20;
    SetCell(CoilCell(0), "\x07H05");
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RecountUsage(); });
    int opened = 0;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CHmiPage& p = dynamic_cast<CCoilDlg*>(d)->m_H;
        EXPECT_TRUE(p.GetDlgItem(IDC_H_EDITOR)->IsWindowEnabled());
        drive[IDD_LAD_HMI_TEXT] = [&](CDialog* dlg, int) {
            ++opened;
            D& e = dynamic_cast<D&>(*dlg);
            EXPECT_EQ(e.m_nScreen, 4);
            EXPECT_EQ(static_cast<CTabCtrl*>(e.GetDlgItem(int(IDC_HT_TABS)))->GetCurSel(), 4);
            EXPECT_EQ(e.IsDlgButtonChecked(int(IDC_HT_MODE1)), 0u);
            Click(&e, IDC_HT_MODE1);
            return IDOK;
        };
        p.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_H_EDITOR, BN_CLICKED), 0);
        vlm::PumpMessages(0);
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(opened, 1);
    // The page took the editor's mode over, so its own OK keeps it.
    EXPECT_EQ(Rec(PT_H, 5)[1], 0x10);
}

// Pairs the editor never makes: an index outside the glyph tables, a pair
// marker in column 15 or in the screen's last cell. They show as blank
// cells; writing over them touches nothing outside the screen.
TEST_F(HmiTextTest, PairsTheEditorNeverMakesShowBlankAndClearInsideTheScreen)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* s2 = prog.TextScreens[2];
        std::memcpy(s2, "a\xFF\x70" "b\xFE\x02" "c        \xFF", 16);
        std::memcpy(s2 + 16, "Z", 1);
        s2[63] = 0xFE;
    });
    const BYTE* s2 = view->Program().TextScreens[2];
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* s3 = prog.TextScreens[3];
        std::memcpy(s3, "next", 4);
    });
    const BYTE* s3 = view->Program().TextScreens[3];
    Open([&](D& d, int) {
        PickTab(d, 1);
        const HmiScreenRecord& r = d.m_Screens[1];
        const std::vector<int> line0 = {G('a'), BLANK, BLANK, G('b'), BLANK, BLANK, G('c'), BLANK,
                                        BLANK,  BLANK, BLANK, BLANK,  BLANK, BLANK, BLANK,  BLANK};
        EXPECT_EQ(LineGlyphs(r, 0, 0, 16), line0);
        EXPECT_EQ(r.nGlyph[16], G('Z')); // the next line reads on
        EXPECT_EQ(r.nGlyph[63], BLANK);
        // Over the last cell and the pair in column 15.
        ClickCell(d, 63);
        Key(d, Qt::Key_Y, Qt::ShiftModifier);
        EXPECT_EQ(d.m_nCursor, 0);
        ClickCell(d, 15);
        Key(d, Qt::Key_W, Qt::ShiftModifier);
        EXPECT_EQ(r.bytes[16], 'Z');
        return IDOK;
    });
    EXPECT_EQ(s2[63], 'Y');
    EXPECT_EQ(s2[15], 'W');
    EXPECT_EQ(s2[16], 'Z');
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s3), 4), "next");
    EXPECT_EQ(s2[1], 0xFF); // untouched where nothing was written
}

// The timers offered: each block once, at most the 31 places of the list,
// however many coils name them; a pulse coil offers its pair n and n + 1.
TEST_F(HmiTextTest, UsedBlocksAreListedOnceAndNeverPastTheirPlaces)
{
    for (int n = 1; n <= 31; ++n) {
        BlockCoil(n - 1, '\x07', 'T', n);
        Rec(PT_T, n)[1] = 0x13;
    }
    for (int p = 31; p < 45; ++p)
        BlockCoil(p, '\x07', 'T', 1 + p % 5); // the same timers again
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RecountUsage(); });
    Open([&](D& d, int) {
        const std::vector<std::string> items = Entries(&d, IDC_HT_TIMERS);
        EXPECT_EQ(items.size(), 31u * 3 + 1);
        const std::set<std::string> distinct(items.begin(), items.end());
        EXPECT_EQ(distinct.size(), items.size());
        EXPECT_EQ(items.front().substr(0, 4), "T01 ");
        EXPECT_EQ(items[items.size() - 2].substr(0, 4), "T1F ");
        EXPECT_EQ(items.back(), " ");
        EXPECT_EQ(d.m_UsedTimers[30], 31);
        return IDCANCEL;
    });

    std::fill(std::begin(view->Program().LadderTextGrid), std::end(view->Program().LadderTextGrid), BYTE(' '));
    BlockCoil(0, 'P', 'T', 5);
    BlockCoil(1, 'P', 'T', 5);
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RecountUsage(); });
    Open([&](D& d, int) {
        const std::vector<std::string> items = Entries(&d, IDC_HT_TIMERS);
        EXPECT_EQ(items.size(), 7u);
        if (items.size() == 7u) {
            EXPECT_EQ(items[0].substr(0, 4), "T05 ");
            EXPECT_EQ(items[3].substr(0, 4), "T06 ");
        }
        return IDCANCEL;
    });
}

// Each palette, pictured in the build tree, and the preview's cursor bar.
TEST_F(HmiTextTest, EditorInEachPalettePictured)
{
    vlm::SetSystemLangId(2052);
    for (int row = 0; row < 16; ++row)
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            prog.UserGlyphs[0][2 * row] = prog.UserGlyphs[0][2 * row + 1] = 0xFF;
        }); // user glyph 0 all dark
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { std::memcpy(prog.TextScreens[1], "HELLO", 5); });
    Open([&](D& d, int) {
        // The blink runs by hand here: a real tick between the click and the
        // picture would hide the bar again on a busy machine.
        d.KillTimer(D::BLINK_TIMER);
        ClickCell(d, 20);
        d.OnTimer(D::BLINK_TIMER); // the tick after the click shows the bar
        vlm::PumpMessages(0);
        QImage chars = d.GetWidget()->grab().toImage();
        Save(&d, "ladder-hmitext-chars.png");
        // The typed H: dark pixels in cell 0; the bar under cell 20 (line
        // 1, column 4) at (25 + 48, 71 + 20).
        EXPECT_GT(Dark(chars, QRect(25, 55, 10, 16)), 8);
        EXPECT_GE(Dark(chars, QRect(73, 91, 8, 2)), 12);
        EXPECT_EQ(Dark(chars, QRect(73 + 12, 91, 8, 2)), 0);
        // The character palette: entry 33 ('A') at (30 + 12 x 33, 310).
        EXPECT_GT(Dark(chars, QRect(30 + 12 * 33, 310, 10, 16)), 8);

        Click(&d, IDC_HT_FONT_GLYPHS);
        QImage font = d.GetWidget()->grab().toImage();
        Save(&d, "ladder-hmitext-glyphs.png");
        int glyphs = 0;
        for (int k = 0; k < 85; ++k)
            glyphs += Dark(font, QRect(30 + 22 * (k % 20), 310 + 22 * (k / 20), 20, 18)) > 10;
        EXPECT_GT(glyphs, 60);
        EXPECT_EQ(Dark(font, QRect(30 + 22 * 5, 310 + 22 * 4, 20, 18)), 0); // past entry 84

        Click(&d, IDC_HT_USER_GLYPHS);
        ClickEntry(d, 0);
        QImage user = d.GetWidget()->grab().toImage();
        Save(&d, "ladder-hmitext-user.png");
        EXPECT_GE(Dark(user, QRect(32, 311, 16, 16)), 250); // palette entry 0
        EXPECT_EQ(Dark(user, QRect(32 + 22, 311, 16, 16)), 0);
        // The pair at cell 20 in the preview: 20 x 18 from (73, 75), glyph from (2, 0).
        EXPECT_GE(Dark(user, QRect(75, 75, 16, 16)), 250);
        return IDCANCEL;
    });
}

} // namespace
} // namespace ladhmitest
