// The HMI/Text editor opened from its command: typing and palette picks on
// the preview, fields of timers, counters and inputs written as inline
// fields and value rows, the phone-number screen, user glyphs loaded from
// Chinese text in the user-glyph dialog and kept with the program, the
// one-line dialog, and the refusal of characters the relay cannot show.
#include "tests/fbd-dialogs/listdlg_fixture.h"

#include "shell/hmi/chartabledlg.h"
#include "fbd/dialogs/fbdres.h"
#include "platform/core/file.h"
#include "fbd/dialogs/hmitextdlg.h"
#include "platform/core/localeinfo.h"
#include "platform/gui/cursor.h"
#include "fbd/app/vorlopcapp.h"

#include <QTest>

#include <cstring>
#include <fstream>

namespace dlgtest::hmitextdlg {
namespace {

using D = fbd::CHmiTextDlg;

// Glyph codes of plain characters, by hand: a character c shows as c + 247.
int G(char c) { return static_cast<unsigned char>(c) + 247; }
// The same rule worked out: space 32 + 247 = 279, '#' 35 + 247 = 282, '.' 46 + 247 = 293, '=' 61 +
// 247 = 308.
constexpr int BLANK = 279, HASH = 282, POINT = 293, EQUAL = 308;

// One line of the stored text, 16 of the 64 bytes, with `line` from 0 to 3. The length is given
// explicitly, so trailing blanks count in every comparison.
std::string Bytes(const HmiScreenRecord& r, int line)
{
    return std::string(reinterpret_cast<const char*>(r.bytes) + 16 * line, 16);
}
// The glyph codes of the same cells. Bytes are what the block stores, glyphs what the preview
// draws; in a value row the two differ on purpose, so tests check both.
std::vector<int> Glyphs(const HmiScreenRecord& r, int line)
{
    return std::vector<int>(r.nGlyph + 16 * line, r.nGlyph + 16 * line + 16);
}
// A line of glyph codes from the given cells, the rest blank.
std::vector<int> Line(std::initializer_list<int> cells)
{
    std::vector<int> out(cells);
    out.resize(16, BLANK);
    return out;
}

class HmiTextTest : public ListDlgTest {
protected:
    void TearDown() override
    {
        // The language id outlives a test, and some tests below set it to 2052. Without the reset
        // they would change which pages later tests see.
        vlm::SetSystemLangId(0);
        ListDlgTest::TearDown();
    }
    CHMI* AddScreen(const char* name) { return Add<CHMI>(BT_HMI, name); }
    static bool IsChecked(CDialog& d, UINT id) { return d.IsDlgButtonChecked(int(id)) != 0; }

    // Runs the editor from its command with `drive` answering it.
    void Run(std::function<int(D&)> drive)
    {
        // The count proves that the command opened the editor exactly once. Without it a command
        // that opened nothing would pass, since none of the checks inside `drive` would run.
        int calls = 0;
        onDialog[D::IDD] = [&](CDialog& dlg) {
            ++calls;
            D* d = dynamic_cast<D*>(&dlg);
            EXPECT_NE(d, nullptr);
            return d ? drive(*d) : IDCANCEL;
        };
        Command(ID_HMI_TEXT);
        EXPECT_EQ(calls, 1);
    }
    // Sends a real mouse click in client coordinates, then pumps messages so that the dialog has
    // reacted before the caller checks it.
    static void ClickAt(CWnd& w, int x, int y)
    {
        QTest::mouseClick(w.GetWidget(), Qt::LeftButton, {}, QPoint(x, y));
        vlm::PumpMessages(5);
    }
    // Cells are numbered line * 16 + column, 0 to 63. Clicking one puts the cursor there, which is
    // how the tests choose where the next character or field goes.
    static void ClickCell(D& d, int cell)
    {
        const CRect& r = d.m_PreviewCells[cell];
        ClickAt(d, r.CenterPoint().x, r.CenterPoint().y);
    }
    static void Type(D& d, const char* keys, Qt::KeyboardModifiers mods = {})
    {
        // Qt names letter keys by their capitals, hence toUpper; the case that arrives comes from
        // `mods`. So "c" alone types 'c', and with Shift it types 'C'.
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(d.GetWidget(), Qt::Key(QChar(*k).toUpper().unicode()), mods);
        vlm::PumpMessages(5);
    }
    // Selects an item by its text and clicks field entry `entry`.
    static void InsertField(D& d, const char* itemPrefix, int entry)
    {
        int item = -1;
        for (int i = 0; i < d.m_ItemList.GetItemCount(); ++i)
            if (d.m_ItemList.GetItemText(i, 0).Find(itemPrefix) == 0)
                item = i;
        // A failed ASSERT here leaves only this helper, not the calling test, which then goes on
        // and fails at its own checks.
        ASSERT_GE(item, 0) << itemPrefix;
        // Selecting the item has to come first and be pumped through: the field entry clicked
        // below belongs to the dialog's current item, which m_nItem confirms.
        d.m_ItemList.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        vlm::PumpMessages(5);
        ASSERT_EQ(d.m_nItem, item);
        ASSERT_GT(d.m_FieldList.GetItemCount(), entry);
        CRect r;
        ASSERT_TRUE(d.m_FieldList.GetItemRect(entry, &r, LVIR_BOUNDS));
        // The click goes to the list's client widget because the entry's rectangle is in that
        // widget's coordinates.
        QTest::mouseClick(d.m_FieldList.GetClientWidget(), Qt::LeftButton, {},
                          QPoint(r.CenterPoint().x, r.CenterPoint().y));
        vlm::PumpMessages(5);
    }
    CTimer* AddTimer(const char* name, int number, int mode, int base, float preset)
    {
        return Add<CTimer>(BT_TIMER, name, [&](CTimer& t) {
            t.m_nNumber1 = number;
            t.m_nMode = mode;
            t.m_nTimeBase1 = base;
            t.m_fPreset1 = preset;
        });
    }
};

TEST_F(HmiTextTest, ScreensAreTheTextBlocksInNumberOrderAndOkWritesExactlyThem)
{
    // Added out of number order, so a list in order of placement would fail.
    AddScreen("H1F");
    CHMI* h01 = AddScreen("H01");
    AddScreen("H03");
    Run([&](D& d) {
        EXPECT_EQ(Entries(d, D::IDC_SCREENS), (std::vector<std::string>{"H01", "H03", "H1F"}));
        EXPECT_TRUE(Enabled(d, D::IDC_PHONE));          // H01
        EXPECT_FALSE(Shown(d, D::IDC_USER_GLYPHS));
        Type(d, "ab");
        Type(d, "c", Qt::ShiftModifier);
        return IDOK;
    });
    // The fourth character checks that cells never typed into are stored as blanks.
    EXPECT_EQ(std::string(h01->m_achText, 4), "abC ");
    EXPECT_EQ(h01->m_anGlyph[0], G('a'));
    EXPECT_EQ(h01->m_anGlyph[2], G('C'));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(HmiTextTest, ScreenSwitchKeepsEachScreenAndClearEmptiesTheCurrentOne)
{
    CHMI* h01 = AddScreen("H01");
    CHMI* h14 = AddScreen("H14");
    // Set before the editor opens, so that the cleared display box is read from the block; the
    // last check shows that OK writes the flag back unchanged.
    h14->m_nNoDisplay = 1;
    Run([&](D& d) {
        Type(d, "one");
        // No OK comes between the screens: what was typed on H01 has to survive in the dialog's
        // own record until the switch back.
        Choose(d, D::IDC_SCREENS, 1);
        vlm::PumpMessages(5);
        EXPECT_EQ(d.m_nScreen, 1);
        EXPECT_EQ(d.m_nCursor, 0);
        // Screen 0x14 can be no phone-number screen; its display box is off.
        EXPECT_FALSE(Enabled(d, D::IDC_PHONE));
        EXPECT_FALSE(IsChecked(d, D::IDC_DISPLAY));
        Type(d, "two");
        EXPECT_TRUE(vlm::ClickDlgButton(&d, D::IDC_CLEAR));
        EXPECT_EQ(Bytes(d.Current(), 0), std::string(16, ' '));
        Type(d, "3");
        Choose(d, D::IDC_SCREENS, 0);
        vlm::PumpMessages(5);
        EXPECT_EQ(Bytes(d.Current(), 0).substr(0, 3), "one");
        return IDOK;
    });
    EXPECT_EQ(std::string(h01->m_achText, 4), "one ");
    EXPECT_EQ(std::string(h14->m_achText, 5), "   3 "); // the cursor stayed after "two"
    EXPECT_EQ(h14->m_nNoDisplay, 1);
}

TEST_F(HmiTextTest, NoScreenShowsTheNoScreenEntry)
{
    Run([&](D& d) {
        EXPECT_EQ(Entries(d, D::IDC_SCREENS), (std::vector<std::string>{"NO Hxx"}));
        return IDOK;
    });
}

TEST_F(HmiTextTest, TypingWrapsAndBadCharactersAreRefused)
{
    CHMI* h = AddScreen("H01");
    Run([&](D& d) {
        // Cell 63 is the last one, so the character typed there must send the cursor round to cell
        // 0 instead of past the end of the text.
        ClickCell(d, 63);
        EXPECT_EQ(d.m_nCursor, 63);
        Type(d, "z");
        EXPECT_EQ(d.m_nCursor, 0);
        // '{' (0x7B) and a control character are no plain LCD characters:
        // nothing is stored, the cursor moves on.
        EXPECT_FALSE(d.TypeCharacter(0x7B));
        EXPECT_FALSE(d.TypeCharacter(0x05));
        // Each refusal still moves the cursor one cell, 0 to 1 to 2, so the accepted 'z' lands in
        // cell 2.
        EXPECT_EQ(d.m_nCursor, 2);
        EXPECT_EQ(d.Current().bytes[0], ' ');
        EXPECT_EQ(d.Current().nGlyph[1], BLANK);
        EXPECT_TRUE(d.TypeCharacter('z'));
        return IDOK;
    });
    EXPECT_EQ(BYTE(h->m_achText[63]), 'z');
    EXPECT_EQ(BYTE(h->m_achText[2]), 'z');
    EXPECT_EQ(h->m_anGlyph[63], G('z'));
}

TEST_F(HmiTextTest, PalettePicksWriteCharactersAndBuiltInGlyphs)
{
    CHMI* h = AddScreen("H01");
    Run([&](D& d) {
        // Character entry 33 is 'A' (0x41); entry 91 is 0x7B shown by glyph 507.
        ClickAt(d, d.m_CharCells[33].CenterPoint().x, d.m_CharCells[33].CenterPoint().y);
        // Each pick moves the cursor on by one, so these two fill cells 0 and 1 and the glyph
        // picked next starts at cell 2.
        ClickAt(d, d.m_CharCells[91].CenterPoint().x, d.m_CharCells[91].CenterPoint().y);
        EXPECT_TRUE(vlm::ClickDlgButton(&d, D::IDC_PAGE_FONT));
        vlm::PumpMessages(5);
        EXPECT_EQ(d.m_nPaletteMode, D::PAGE_FONT);
        // Built-in entry 62 is glyph 64; at column 15 a glyph is refused.
        ClickAt(d, d.m_GlyphCells[62].CenterPoint().x, d.m_GlyphCells[62].CenterPoint().y);
        ClickCell(d, 15);
        ClickAt(d, d.m_GlyphCells[0].CenterPoint().x, d.m_GlyphCells[0].CenterPoint().y);
        // The refused glyph still moves the cursor, from column 15 to the start of the next line.
        EXPECT_EQ(d.m_nCursor, 16);
        Shoot(d, "hmitext-glyphs");
        return IDOK;
    });
    EXPECT_EQ(BYTE(h->m_achText[0]), 0x41);
    EXPECT_EQ(BYTE(h->m_achText[1]), 0x7B);
    EXPECT_EQ(h->m_anGlyph[1], 507);
    // A built-in glyph takes two cells. In the bytes it is 0xFF followed by the glyph number, 0x40
    // for 64; in the glyph codes it is 1216 followed by 64.
    EXPECT_EQ(BYTE(h->m_achText[2]), 0xFF);
    EXPECT_EQ(BYTE(h->m_achText[3]), 0x40);
    EXPECT_EQ(h->m_anGlyph[2], 1216);
    EXPECT_EQ(h->m_anGlyph[3], 64);
    EXPECT_EQ(BYTE(h->m_achText[15]), ' ');
}

TEST_F(HmiTextTest, FieldsOfEachKindAreWrittenAndPreviewed)
{
    CHMI* h = AddScreen("H01");
    AddTimer("B001", 5, 0, 0, 12.34f);
    Add<CCounter>(BT_COUNTER, "B002", [](CCounter& c) { c.m_nNumber = 2; c.m_nMode = 7; });
    Add(BT_INPUT, "I01");
    Add<CDR>(BT_DR, "B003", [](CDR& r) { r.m_nNumber = 3; r.m_nPreset = -42; });
    Run([&](D& d) {
        Type(d, "ab");
        // A timer field at column 12 does not fit; at column 11 it does.
        ClickCell(d, 12);
        // The timer's inline field is five cells long, a 0xF2 mark, "T05" and '#'. From column 12
        // it would need a 17th cell, so nothing is written; from column 11 it ends exactly at
        // column 15.
        InsertField(d, "B001", 0);
        EXPECT_EQ(Bytes(d.Current(), 0), "ab              ");
        ClickCell(d, 11);
        InsertField(d, "B001", 0);
        EXPECT_EQ(Bytes(d.Current(), 0), "ab         \xF2T05#");
        EXPECT_EQ(Glyphs(d.Current(), 0),
                  Line({G('a'), G('b'), BLANK, BLANK, BLANK, BLANK, BLANK, BLANK, BLANK, BLANK, BLANK, HASH, G('T'),
                        G('0'), G('5'), HASH}));
        // The preset row of the timer (time base 0.01 s).
        ClickCell(d, 16);
        InsertField(d, "B001", 1);
        // The bytes hold only a reference to the timer, not its value. The preview spells the
        // preset out: 12.34 with its unit, after the label and '='.
        EXPECT_EQ(Bytes(d.Current(), 1), "\xF0T05 1          ");
        EXPECT_EQ(Glyphs(d.Current(), 1),
                  Line({BLANK, G('T'), G('0'), G('5'), EQUAL, G('1'), G('2'), POINT, G('3'), G('4'), G('S'), G('e'),
                        G('c')}));
        // A counter in the compare mode takes 4 cells; a second inline field
        // in the line erases the first.
        ClickCell(d, 32);
        // The literals below are split after the mark because C and the digits are hex digits and
        // would be read as part of the escape.
        InsertField(d, "B002", 0);
        EXPECT_EQ(Bytes(d.Current(), 2), "\xF2""C02            ");
        ClickCell(d, 40);
        InsertField(d, "I01", 0);
        // The new field starts at column 8 and does not touch the counter's cells 32 to 35. They
        // are blank all the same, since a line keeps one inline field.
        EXPECT_EQ(Bytes(d.Current(), 2), "        \xF2I01    ");
        EXPECT_EQ(d.Current().nGlyph[40], HASH);
        EXPECT_EQ(d.Current().nGlyph[41], G('I'));
        // A data register's current-value row and its preset row.
        ClickCell(d, 48);
        InsertField(d, "B003", 1);
        EXPECT_EQ(Bytes(d.Current(), 3), "\xF0""D03 1          ");
        // Code 292 is the minus sign, 45 + 247. The value -42 is shown as a sign and five digits,
        // and the label as DR although the byte stored is a single D.
        EXPECT_EQ(Glyphs(d.Current(), 3),
                  Line({BLANK, G('D'), G('R'), G('0'), G('3'), EQUAL, 292, G('0'), G('0'), G('0'), G('4'), G('2')}));
        // Clicking into the timer field selects the timer in the item list.
        ClickCell(d, 13);
        // Cell 13 lies in the middle of the field at cells 11 to 15, so the lookup must work from
        // any of its cells, not just from the mark.
        EXPECT_EQ(d.m_ItemList.GetItemText(d.m_nItem, 0).Find("B001"), 0);
        // Typing on the field erases the whole field.
        Type(d, "x");
        // All five cells go blank and the x stays at column 13, where the cursor was.
        EXPECT_EQ(Bytes(d.Current(), 0), "ab           x  ");
        Shoot(d, "hmitext-fields");
        return IDOK;
    });
    EXPECT_EQ(std::string(h->m_achText + 16, 6), "\xF0T05 1");
}

TEST_F(HmiTextTest, ClockPresetTakesThreeRowsFromLineZeroOrOne)
{
    AddScreen("H01");
    Add<CRTC>(BT_RTC, "B001", [](CRTC& r) { r.m_nNumber = 1; });
    Run([&](D& d) {
        ClickCell(d, 32);
        InsertField(d, "B001", 0);
        EXPECT_EQ(Bytes(d.Current(), 2), std::string(16, ' '));
        ClickCell(d, 16);
        InsertField(d, "B001", 0);
        for (int line = 1; line <= 3; ++line)
            EXPECT_EQ(Bytes(d.Current(), line), std::string("\xF0R01 ") + char('0' + line) + std::string(10, ' '));
        // A second preset in line 0 replaces the first one.
        ClickCell(d, 0);
        InsertField(d, "B001", 0);
        EXPECT_EQ(Bytes(d.Current(), 0).substr(0, 6), "\xF0R01 1");
        EXPECT_EQ(Bytes(d.Current(), 3), std::string(16, ' '));
        return IDCANCEL;
    });
}

TEST_F(HmiTextTest, PhoneScreenTakesDigitsAndTheOneLineDialog)
{
    CHMI* h = AddScreen("H01");
    onDialog[CHmiLineDlg::IDD] = [&](CDialog& dlg) {
        // A 16th character is taken back.
        dlg.SetDlgItemText(CHmiLineDlg::IDC_TEXT, "0123456789ABCDE");
        dlg.SetDlgItemText(CHmiLineDlg::IDC_TEXT, "0123456789ABCDEF");
        EXPECT_EQ(TextOf(dlg, CHmiLineDlg::IDC_TEXT), "0123456789ABCDE");
        return IDOK;
    };
    int rounds = 0;
    // Set directly instead of through Run, which expects a single call: here the refused OK brings
    // the handler a second time, and `rounds` tells the two apart.
    onDialog[D::IDD] = [&](CDialog& dlg) {
        auto& d = dynamic_cast<D&>(dlg);
        if (++rounds == 2) {
            // OK was refused: the dialog is still open on that screen.
            EXPECT_EQ(d.m_nScreen, 0);
            return IDCANCEL;
        }
        EXPECT_TRUE(vlm::ClickDlgButton(&d, D::IDC_PHONE));
        vlm::PumpMessages(5);
        EXPECT_EQ(d.Current().bytes[0], 0xF3);
        EXPECT_TRUE(Enabled(d, D::IDC_PHONE_LINE));
        Type(d, "1a2");
        // The letter is refused but its cell is passed over, so the 2 lands in cell 3.
        EXPECT_EQ(Bytes(d.Current(), 0), "\xF3""1 2            ");
        EXPECT_TRUE(vlm::ClickDlgButton(&d, D::IDC_PHONE_LINE));
        EXPECT_EQ(Bytes(d.Current(), 0), "\xF3""0123456789ABCDE");
        // A byte outside the plain range below line 0 keeps the dialog open.
        d.Current().bytes[20] = 0x7B;
        return IDOK;
    };
    Command(ID_HMI_TEXT);
    EXPECT_EQ(rounds, 2);
    // The second round ended with Cancel, so none of the edits, the 0xF3 mark included, may have
    // reached the block.
    EXPECT_EQ(h->m_achText[0], ' ');
    ASSERT_FALSE(messages.empty());
    // The refusal has to name the screen at fault.
    EXPECT_NE(messages.back().Find("H01"), -1);
}

TEST_F(HmiTextTest, CloseAsksOnlyAfterAnEditAndCancelKeepsTheEdits)
{
    CHMI* h = AddScreen("H01");
    int asked = 0;
    // The question asked on closing with unsaved edits. Cancel returns to the editor with the
    // edits intact; OK applies them and closes.
    onDialog[778] = [&](CDialog&) {
        ++asked;
        return asked == 1 ? IDCANCEL : IDOK; // Cancel first, then apply
    };
    Run([&](D& d) {
        EXPECT_TRUE(vlm::ClickDlgButton(&d, D::IDC_DISPLAY));
        // The record's nDisplay has the sense of the block's m_nNoDisplay: 1 means not displayed,
        // and OK carries it over as 1.
        EXPECT_EQ(d.Current().nDisplay, 1);
        Type(d, "q");
        EXPECT_TRUE(vlm::ClickDlgButton(&d, D::IDC_CLOSE));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(d.Current().bytes[0], 'q');
        EXPECT_TRUE(vlm::ClickDlgButton(&d, D::IDC_CLOSE));
        // The second Close has already settled how the dialog ends, so neither IDOK nor IDCANCEL
        // is returned here.
        return -1;
    });
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(h->m_achText[0], 'q');
    EXPECT_EQ(h->m_nNoDisplay, 1);
}

TEST_F(HmiTextTest, PointerShowsWhereAClickReaches)
{
    vlm::SetSystemLangId(2052);
    AddScreen("H01");
    // The library's cell pointer over a preview cell, a palette entry and a
    // user-glyph slot; the arrow elsewhere.
    constexpr UINT CELL_POINTER = 552;
    // Checked first: if the pointer could not be loaded, the comparisons below would fail for a
    // reason unrelated to the dialog.
    ASSERT_NE(LoadCursorFromLibrary(CELL_POINTER), nullptr);
    // Sends the mouse move and reads back the resource id of the cursor it set. The arrow reads as
    // 0.
    auto pointerAt = [](CWnd& w, CPoint p) {
        w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
        return vlm::CursorResourceId(GetCursor());
    };
    int glyphDialogs = 0;
    onDialog[CCharTableDlg::IDD] = [&](CDialog& dlg) {
        auto& t = dynamic_cast<CCharTableDlg&>(dlg);
        ++glyphDialogs;
        EXPECT_EQ(pointerAt(t, t.m_GlyphCells[59].CenterPoint()), CELL_POINTER);
        EXPECT_EQ(pointerAt(t, CPoint(2, 2)), 0u);
        return IDCANCEL;
    };
    Run([&](D& d) {
        EXPECT_EQ(pointerAt(d, d.m_PreviewCells[17].CenterPoint()), CELL_POINTER);
        EXPECT_EQ(pointerAt(d, CPoint(2, 2)), 0u);
        // The palette has 215 entries, 0 to 214, in a grid with at least one cell more.
        EXPECT_EQ(pointerAt(d, d.m_CharCells[214].CenterPoint()), CELL_POINTER);
        // The 216th character cell holds no entry.
        EXPECT_EQ(pointerAt(d, d.m_CharCells[215].CenterPoint()), 0u);
        EXPECT_TRUE(vlm::ClickDlgButton(&d, D::IDC_PAGE_USER));
        vlm::PumpMessages(5);
        EXPECT_EQ(pointerAt(d, d.m_GlyphCells[59].CenterPoint()), CELL_POINTER);
        // There are 60 user glyphs, so cell 59 is the last that reacts, although the shared glyph
        // grid goes on.
        EXPECT_EQ(pointerAt(d, d.m_GlyphCells[60].CenterPoint()), 0u);
        EXPECT_TRUE(vlm::ClickDlgButton(&d, D::IDC_USER_GLYPHS));
        return IDCANCEL;
    });
    EXPECT_EQ(glyphDialogs, 1);
}

TEST_F(HmiTextTest, UserGlyphTextTakesAtMost48Characters)
{
    vlm::SetSystemLangId(2052);
    AddScreen("H01");
    int shown = 0;
    onDialog[CCharTableDlg::IDD] = [&](CDialog& dlg) {
        ++shown;
        CWnd* edit = dlg.GetDlgItem(CCharTableDlg::IDC_TEXT);
        EXPECT_NE(edit, nullptr);
        if (!edit)
            return IDCANCEL;
        // Fifty keys typed: the edit keeps the first 48.
        QTest::keyClicks(edit->GetWidget(), QString(50, QChar('a')));
        vlm::PumpMessages(5);
        EXPECT_EQ(TextOf(dlg, CCharTableDlg::IDC_TEXT), CString(std::string(48, 'a').c_str()));
        return IDCANCEL;
    };
    Run([&](D& d) {
        EXPECT_TRUE(vlm::ClickDlgButton(&d, D::IDC_PAGE_USER));
        vlm::PumpMessages(5);
        EXPECT_TRUE(vlm::ClickDlgButton(&d, D::IDC_USER_GLYPHS));
        return IDCANCEL;
    });
    EXPECT_EQ(shown, 1);
}

TEST_F(HmiTextTest, ChineseTextBecomesUserGlyphsKeptWithTheProgram)
{
    vlm::SetSystemLangId(2052);
    // Loading Chinese text needs the font file, so without it the test stops here.
    ASSERT_NE(g_pFontFile, nullptr);
    CHMI* h = AddScreen("H01");
    // The font's glyph of 中 (GB2312 D6 D0), read by hand.
    BYTE expected[32] = {};
    {
        std::ifstream font(testenv::BinDir() + "/../bin/CHS16.FON", std::ios::binary);
        if (!font)
            font.open(std::string(g_strAppDir.GetString()) + "/CHS16.FON", std::ios::binary);
        ASSERT_TRUE(font.good());
        // The font holds 94 characters per lead byte from 0xA1 on, 32 bytes each. For D6 D0 that
        // is row 53, column 47: (53 * 94 + 47) * 32 = 160928.
        font.seekg(32 * ((0xD6 - 0xA1) * 94 + (0xD0 - 0xA1)));
        font.read(reinterpret_cast<char*>(expected), 32);
    }
    // An all-blank glyph would equal an empty slot, and the comparisons below would prove nothing.
    ASSERT_NE(std::count(expected, expected + 32, 0), 32);
    onDialog[CCharTableDlg::IDD] = [&](CDialog& dlg) {
        auto& t = dynamic_cast<CCharTableDlg&>(dlg);
        // Slot 58 on: five characters fill 58, 59, 0, 1, 2.
        const CRect& slot = t.m_GlyphCells[58];
        ClickAt(t, slot.CenterPoint().x, slot.CenterPoint().y);
        EXPECT_EQ(t.m_nSelected, 58);
        // The plain 'a' between the Chinese characters takes no slot; only the five two-byte
        // characters do. The literal is split so that 'a' is not read as part of the escape.
        dlg.SetDlgItemText(CCharTableDlg::IDC_TEXT, "\xD6\xD0""a\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0");
        EXPECT_TRUE(vlm::ClickDlgButton(&dlg, CCharTableDlg::IDC_LOAD));
        // Slots wrap after 59, so the selection ends at (58 + 5) mod 60 = 3, the next slot to
        // fill.
        EXPECT_EQ(t.m_nSelected, 3);
        EXPECT_EQ(TextOf(dlg, CCharTableDlg::IDC_TEXT), "");
        EXPECT_EQ(std::memcmp(t.m_UserGlyphs[0], expected, 32), 0);
        Shoot(dlg, "chartable");
        return IDOK;
    };
    Run([&](D& d) {
        EXPECT_TRUE(Shown(d, D::IDC_PAGE_USER));
        EXPECT_TRUE(vlm::ClickDlgButton(&d, D::IDC_PAGE_USER));
        vlm::PumpMessages(5);
        EXPECT_TRUE(Shown(d, D::IDC_USER_GLYPHS));
        EXPECT_TRUE(vlm::ClickDlgButton(&d, D::IDC_USER_GLYPHS));
        ClickAt(d, d.m_GlyphCells[2].CenterPoint().x, d.m_GlyphCells[2].CenterPoint().y);
        Shoot(d, "hmitext-userglyph");
        // The preview cell shows the glyph: dark pixels inside the two cells.
        QImage shot = d.GetWidget()->grab().toImage();
        // The fixed pixel range covers the first two preview cells, where the glyph pair is drawn.
        // It depends on the dialog's layout and has to move with it.
        int dark = 0;
        for (int y = 60; y < 78; ++y)
            for (int x = 12; x < 32; ++x)
                dark += qGray(shot.pixel(x, y)) < 100;
        EXPECT_GT(dark, 10);
        return IDOK;
    });
    EXPECT_EQ(BYTE(h->m_achText[0]), 0xFE);
    // In the bytes a user glyph is 0xFE and its slot number plus 5, here 7; the glyph codes hold
    // 1210 and the plain slot number.
    EXPECT_EQ(BYTE(h->m_achText[1]), 2 + 5);
    EXPECT_EQ(h->m_anGlyph[0], 1210);
    EXPECT_EQ(h->m_anGlyph[1], 2);
    EXPECT_EQ(std::memcmp(view->FileSettings().UserGlyphs[2], expected, 32), 0);
    EXPECT_EQ(std::memcmp(view->FileSettings().UserGlyphs[59], expected, 32), 0);

    // Saved with the program and read back (the program file keeps the
    // first 40 glyphs).
    const std::string path = testenv::OutputDir() + "/hmitext-glyphs.vfb";
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    // Read into a second document, so that glyphs still in the first one's memory cannot satisfy
    // the check. Slot 2 is compared because slot 59 lies beyond the 40 that are saved.
    CVorloPCDoc* again = NewDiagram();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->OnOpenDocument(path.c_str()));
    EXPECT_EQ(std::memcmp(again->FirstView()->FileSettings().UserGlyphs[2], expected, 32), 0);
    auto* h2 = dynamic_cast<CHMI*>(again->FirstView()->Diagram().GetBlock("H01"));
    ASSERT_NE(h2, nullptr);
    EXPECT_EQ(BYTE(h2->m_achText[0]), 0xFE);
}

TEST(HmiTextRules, FontOffsetsBig5AndPalette)
{
    EXPECT_EQ(FontGlyphOffset(0xA1, 0xA1), 0);
    // The last valid pair: lead bytes run from A1 to F7 and trail bytes from A1 to FE. The pairs
    // below each step just outside one of these ranges.
    EXPECT_EQ(FontGlyphOffset(0xF7, 0xFE), 32LL * (86 * 94 + 93));
    for (auto [hi, lo] : {std::pair{0xF8, 0xA1}, {0xA0, 0xA1}, {0xA1, 0xFF}, {0xB0, 0x41}})
        EXPECT_EQ(FontGlyphOffset(hi, lo), -1) << hi << " " << lo;

    std::vector<BYTE> table(CCharTableDlg::B2G_BYTES, 0);
    // The table has 512 bytes per lead byte and two per trail byte, so a pair is found at lead *
    // 512 + trail * 2.
    table[0xA4 * 512 + 0x40 * 2] = 0xD2;     // the Big5 pair A4 40 ...
    table[0xA4 * 512 + 0x40 * 2 + 1] = 0xBB; // ... is GB2312 D2 BB
    EXPECT_EQ(Big5ToGb2312("x\xA4\x40y", table.data()), CString("x\xD2\xBBy"));
    // A lead byte at the end of the text has no partner and is copied as it stands, without
    // reading past the end.
    EXPECT_EQ(Big5ToGb2312("ab\xA4", table.data()), CString("ab\xA4"));

    int glyph[215];
    BYTE byte[215];
    hmi::BuildCharPalette(glyph, byte, FALSE, FALSE, hmi::kDiagramSecondAlphabet);
    EXPECT_EQ(byte[0], 0x20);
    EXPECT_EQ(glyph[0], 279);
    // Up to entry 90 both sequences run in step, 279 + 90 = 369. Entry 91 is the first to leave
    // the rule, with glyph 507.
    EXPECT_EQ(glyph[90], 369);
    EXPECT_EQ(byte[91], 0x7B);
    EXPECT_EQ(glyph[91], 507);
    EXPECT_EQ(glyph[127], 406);
    EXPECT_EQ(byte[184], 0xD8);
    EXPECT_EQ(glyph[184], 469);
    EXPECT_EQ(glyph[196], 498);
    EXPECT_EQ(byte[203], 0xEE);
    EXPECT_EQ(glyph[203], 505);
    EXPECT_EQ(byte[205], 0x11);
    EXPECT_EQ(glyph[210], 804);
    EXPECT_EQ(byte[213], 0xFD);
    EXPECT_EQ(glyph[214], 475);
    hmi::BuildCharPalette(glyph, byte, TRUE, TRUE, hmi::kDiagramSecondAlphabet);
    // The two flags change the glyphs of some entries in the upper part of the palette.
    EXPECT_EQ(glyph[129], 1413);
    EXPECT_EQ(glyph[147], 1469);
    BYTE font[85];
    hmi::BuildFontPaletteBytes(font, TRUE);
    EXPECT_EQ(font[62], 0x57);
    EXPECT_EQ(font[2], 4);
    // Looks up a typed byte: 'z' is 0x7A - 0x20 = 0x5A. 0x7B gives -1 although the palette shows
    // it as entry 91, so it can be picked but not typed.
    EXPECT_EQ(hmi::CharPaletteEntry(0x7B), -1);
    EXPECT_EQ(hmi::CharPaletteEntry('z'), 0x5A);
}

} // namespace
} // namespace dlgtest::hmitextdlg
