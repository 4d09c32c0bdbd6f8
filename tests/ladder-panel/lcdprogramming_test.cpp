// Programming on the relay's LCD in the running ladder editor: a program
// entered on the front panel alone (keys pressed with the mouse), then seen
// in the ladder grid, saved and opened again; rows inserted and deleted; the
// refusals ("DOUBLE USED!", "NO PTF!", a full program); the steps of the up
// and down keys on an element; the first row's edges; a data register's
// picture (its value stored, dropped and cleared, the relay started and
// stopped). The cursor is put on a cell directly where the sideways keys
// would move it.
#include "tests/ladder-view/ladview_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "ladder/panel/ladderpanel.h"
#include "ladder/view/ladres.h"
#include "tests/ladder-panel/panel_keys.h"
#include "tests/ladder-panel/panel_shots.h"

#include <filesystem>
#include <vector>

using namespace ladviewtest;
using namespace panelkeys;
namespace fs = std::filesystem;

namespace lcdprogramming {

class LcdProgrammingTest : public LadViewTest {
protected:
    CLadderPanel& P() { return *view->Panel(); }

    void SetUp() override
    {
        LadViewTest::SetUp();
        Command(ID_LAD_PANEL_MODE);
        vlm::PumpMessages(5);
        ASSERT_EQ(view->PanelMode(), 1);
    }
    // ESC opens the main menu, OK its first line: the program display. The
    // line-number line goes after a second.
    void OpenProgramDisplay()
    {
        Press(view, ESC);
        ASSERT_EQ(P().Menus().Mode(), 2);
        ASSERT_EQ(P().Menus().Page(), 0);
        Press(view, OK);
        ASSERT_EQ(P().Menus().Page(), 1);
        EndOfTheSecond(LPT_LINE_NUMBER);
        ASSERT_EQ(P().Menus().State(), 0);
    }
    // The one-second display `id` (a notice, the line-number line) is armed
    // for its second; its tick ends it now, as the second's end would.
    void EndOfTheSecond(UINT id)
    {
        constexpr int kOneSecondMs = 1000;
        ASSERT_EQ(vlm::TimerInterval(view, id), kOneSecondMs);
        view->OnTimer(id);
    }
    // Where the left and right keys would take the cursor.
    void CursorTo(int cell)
    {
        CLadderPanel& p = P();
        p.Display().PutGlyph(p.Display().CursorCell(), p.Display().CursorGlyph());
        p.Display().SetCursorCell(cell);
        p.Display().SetCursorGlyph(p.Display().Cell(cell));
    }
    std::string Row(int r) { return BufferRow(P(), r); }
    // Cells `from` to `from + count - 1` of buffer row r as BufferRow shows them.
    std::string Cells(int r, int from, int count = -1)
    {
        CLadderPanel& p = P();
        std::string s;
        const int last = count < 0 ? 15 : from + count - 1;
        for (int c = from; c <= last; ++c) {
            const int g = panelkeys::CellGlyph(p, 16 * r + c);
            s += g >= 279 && g <= 369 ? std::string(1, char(g - 247)) : "{" + std::to_string(g) + "}";
        }
        return s;
    }
    std::string GridRow(int p)
    {
        return std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid) + 16 * p, 16);
    }
    void PutRow(int p, const std::string& sixteen)
    {
        ShowChangedProgram(
            *view, [&](CLadderProgram& prog) { std::memcpy(prog.LadderTextGrid + 16 * p, sixteen.data(), 16); });
    }
    // The program saved as `name` in the test's folder, a new program, and
    // the saved one opened again in its place.
    void SaveAndReopen(const char* name)
    {
        fileAnswers = {CString(Doc(name).c_str())};
        Command(ID_FILE_SAVE);
        ASSERT_TRUE(fs::exists(Doc(name)));
        answers = {IDNO};
        NewProgram(0);
        fileAnswers = {CString(Doc(name).c_str())};
        Command(ID_FILE_OPEN);
        view = View();
        ASSERT_NE(view, nullptr);
    }
    void Rebuild()
    {
        P().Display().PutGlyph(P().Display().CursorCell(), P().Display().CursorGlyph());
        P().BuildLadderLcdImage();
        P().Display().SetCursorGlyph(P().Display().Cell(P().Display().CursorCell()));
    }
};

// The grid bytes of an empty row.
std::string EmptyRow()
{
    std::string s(16, ' ');
    s[3] = s[7] = s[11] = '\0';
    return s;
}

TEST_F(LcdProgrammingTest, ProgramEnteredOnTheLcdShowsInTheGridAndIsSaved)
{
    CRQ7LADDERDoc* doc = OnlyDocument();
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag(FALSE);
    ShowChangedProgram(
        *view, [&](CLadderProgram& prog) { prog.Params.Record(PT_T, 1)[1] = 0x11; }); // mode 1, time base 1 (0.01 s)
    OpenProgramDisplay();

    // Row 0: I01, the negated contact i02, a link, a Q coil.
    Press(view, EDIT);                       // element edit: I01 on the blank position
    EXPECT_EQ(P().Menus().State(), 1);
    EXPECT_EQ(Cells(0, 0, 3), "I01");
    Press(view, OK);                         // written; the link to its right drawn
    EXPECT_EQ(P().Menus().State(), 0);
    EXPECT_EQ(P().Display().CursorCell(), 4);
    Press(view, EDIT);                       // I01
    Press(view, EDIT);                       // i01: the negated contact
    CursorTo(6);
    Press(view, UP);                         // i02
    EXPECT_EQ(Cells(0, 4, 3), "i02");
    Press(view, OK);
    EXPECT_EQ(P().Display().CursorCell(), 8);
    Press(view, EDIT);
    Press(view, EDIT);
    Press(view, EDIT);                       // I01, i01, a link
    EXPECT_EQ(Cells(0, 8, 3), "{942}{942}{942}");
    Press(view, OK);
    EXPECT_EQ(P().Display().CursorCell(), 12);
    Press(view, EDIT);                       // a normal coil function
    CursorTo(13);
    Press(view, EDIT);                       // Q01
    EXPECT_EQ(Cells(0, 12), "{771}Q01");
    Press(view, OK);
    EXPECT_EQ(P().Menus().State(), 0); // a Q coil opens no screen

    // Row 1: X03 joined to row 0 by a vertical link, a timer coil T01.
    CursorTo(16);
    Press(view, EDIT);                       // I01
    Press(view, UP);                         // X01
    CursorTo(18);
    Press(view, UP, 2);                      // X03
    EXPECT_EQ(Cells(1, 0, 3), "X03");
    Press(view, OK);
    CursorTo(19);
    Press(view, EDIT);                       // the vertical link drawn up to row 0
    EXPECT_EQ(P().Menus().State(), 1);
    EXPECT_EQ(P().Display().Cell(3), 773);
    EXPECT_EQ(P().Display().CursorGlyph(), 774);
    Press(view, OK);
    EXPECT_EQ(P().Display().CursorCell(), 20);
    CursorTo(28);
    Press(view, EDIT);
    CursorTo(29);
    Press(view, EDIT);                       // Q01
    Press(view, UP, 4);                      // Y, M, N, T
    EXPECT_EQ(Cells(1, 12), "{771}T01");
    Press(view, OK);                         // written; the timer's screen opens
    EXPECT_EQ(P().Menus().State(), 3);
    EXPECT_EQ(P().Display().ProgramCursorSaved(), 29);

    // The preset: the parameter edit, the digits set, OK stores them.
    Press(view, EDIT);
    EXPECT_EQ(P().Menus().State(), 4);
    const int B = P().ElementScreen().AtTop() ? 0 : 16 * P().Display().TopRow();
    CursorTo(B + 32 + 4);
    // The digits as the up and down keys of the element screen would set them.
    for (int i = 0; i < 5; ++i)
        P().Display().PutGlyph(B + 32 + 4 + i, CLadderPanel::AsciiGlyph("12.34"[i]));
    P().Display().SetCursorGlyph(P().Display().Cell(P().Display().CursorCell()));
    Press(view, OK);
    EXPECT_EQ(P().Menus().State(), 3);
    const BYTE* t1 = view->Program().Params.Record(PT_T, 1);
    EXPECT_EQ(t1[2], 0x12);
    EXPECT_EQ(t1[3], 0x34);
    Press(view, ESC);                        // back to the program display
    EXPECT_EQ(P().Menus().State(), 0);
    EXPECT_EQ(P().Display().CursorCell(), 29);

    QImage img = Grab();
    paneltest::KeepPanelShot(img, "lcd_program_entered");
    // The LCD window shows rows 0 to 3: the "I" of row 0 is drawn, the
    // blank cells right of row 2 are not.
    auto bits = [&](int i) {
        const CRect& r = P().Geometry().CellRects()[std::size_t(i)];
        std::string b;
        for (int y = r.top; y < r.top + 18; ++y)
            for (int x = r.left; x < r.left + 8; ++x)
                b += PixelAt(img, Xc(x), Y(y)) == 0x000000 ? '1' : '0';
        return b;
    };
    const std::string upper = bits(0), negated = bits(4), blank = bits(32 + 5);
    EXPECT_NE(upper.find('1'), std::string::npos);
    EXPECT_NE(negated.find('1'), std::string::npos);
    EXPECT_EQ(blank.find('1'), std::string::npos);
    EXPECT_NE(upper, negated); // "I" and "i" are told apart

    // The grid holds what a mouse edit would have written.
    const std::string row0 = std::string("I01-i02----") + "\x07Q01";
    std::string row1 = std::string("X03\x0D") + std::string(8, ' ') + "\x07T01";
    row1[7] = row1[11] = '\0';
    EXPECT_EQ(GridRow(0).substr(0, 11), row0.substr(0, 11));
    EXPECT_EQ(GridRow(0).substr(12), row0.substr(11));
    EXPECT_EQ(GridRow(0)[11], '-');
    EXPECT_EQ(GridRow(1), row1);
    EXPECT_EQ(view->Program().LadderLinkGrid[16 + 2], 3);
    EXPECT_TRUE(doc->IsModified());

    // Back in the ladder grid, the program is the same.
    Command(ID_LAD_LADDER_MODE);
    vlm::PumpMessages(5);
    EXPECT_EQ(view->PanelMode(), 0);
    EXPECT_EQ(GridRow(1), row1);

    // Saved and opened again.
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen("lcdprog.vor"));
    EXPECT_EQ(GridRow(0).substr(0, 11), row0.substr(0, 11));
    EXPECT_EQ(GridRow(0).substr(12), row0.substr(11));
    EXPECT_EQ(GridRow(1), row1);
    EXPECT_EQ(view->Program().LadderLinkGrid[16 + 2], 3);
    EXPECT_EQ(view->Program().Params.Record(PT_T, 1)[2], 0x12);
    EXPECT_EQ(view->Program().Params.Record(PT_T, 1)[3], 0x34);
}

TEST_F(LcdProgrammingTest, RowsInsertedAndDeletedWithTheHold)
{
    PutRow(0, std::string("I01-") + std::string(8, ' ') + "\x07Q01");
    PutRow(1, std::string("I02-") + std::string(8, ' ') + "\x07Q02");
    PutRow(2, std::string("I03-") + std::string(8, ' ') + "\x07Q03");
    for (int p = 0; p < 3; ++p)
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            prog.LadderTextGrid[16 * p + 7] = prog.LadderTextGrid[16 * p + 11] = 0;
        });
    // A comment row between program rows 1 and 2 moves with them.
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        std::memmove(prog.RowFlagTable + 3, prog.RowFlagTable + 2, LAD_MAX_DISPLAYED_ROWS - 3);
        prog.RowFlagTable[2] = 1;
        std::strcpy(prog.RowCommentTable[2][0], "pump");
        prog.NormaliseRowFlags();
    });
    const std::string row1 = GridRow(1), row2 = GridRow(2);
    const int ring = view->UndoHistory().Position();
    OpenProgramDisplay();

    // Hold and OK on row 1: an empty row there, the rest one row down.
    CursorTo(16);
    Hold(view);
    Press(view, OK);
    EXPECT_EQ(GridRow(1), EmptyRow());
    EXPECT_EQ(GridRow(2), row1);
    EXPECT_EQ(GridRow(3), row2);
    EXPECT_EQ(view->Program().RowFlagTable[3], 1);
    EXPECT_STREQ(view->Program().RowCommentTable[3][0], "pump");
    EXPECT_EQ(Trimmed(Row(1)), "");
    EXPECT_EQ(Cells(2, 0, 3), "I02");
    EXPECT_NE(view->UndoHistory().Position(), ring); // an undo step
    if (P().Keys().Hold())
        Hold(view);

    // Hold and DEL: the prompt with the row's number; OK deletes the row.
    Hold(view);
    Press(view, DEL);
    EXPECT_EQ(P().Menus().State(), 88);
    EXPECT_EQ(Trimmed(VisibleRow(P(), 2)), "DEL. Ln  002");
    EXPECT_EQ(VisibleRow(P(), 3), "ESC ?   OK ?    ");
    Press(view, OK);
    EXPECT_EQ(P().Menus().State(), 0);
    EXPECT_EQ(GridRow(1), row1);
    EXPECT_EQ(GridRow(2), row2);
    EXPECT_EQ(view->Program().RowFlagTable[2], 1);
    EXPECT_STREQ(view->Program().RowCommentTable[2][0], "pump");

    // ESC at the prompt keeps the row.
    Hold(view);
    Press(view, DEL);
    Press(view, ESC);
    EXPECT_EQ(P().Menus().State(), 0);
    EXPECT_EQ(GridRow(1), row1);

    // A full program (its last row in use) takes no row.
    PutRow(299, std::string("I05-") + std::string(8, ' ') + "\x07Q05");
    std::vector<BYTE> before(view->Program().LadderTextGrid, view->Program().LadderTextGrid + 16 * 300);
    Hold(view);
    Press(view, OK);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), view->Program().LadderTextGrid));
    EXPECT_EQ(P().Menus().State(), 0);
}

TEST_F(LcdProgrammingTest, DoubleUsedAndNoPtfNoticesRefuseTheCoil)
{
    PutRow(0, std::string(12, ' ') + "\x07T05");
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        prog.LadderTextGrid[3] = prog.LadderTextGrid[7] = prog.LadderTextGrid[11] = 0;
    });
    OpenProgramDisplay();
    CursorTo(28);
    Press(view, EDIT);
    CursorTo(29);
    Press(view, EDIT);
    Press(view, UP, 4);                      // T01
    CursorTo(31);
    Press(view, UP, 4);                      // T05, used in row 0
    EXPECT_EQ(Cells(1, 12), "{771}T05");
    const std::string before = GridRow(1);
    Press(view, OK);
    EXPECT_EQ(Cells(0, 0, 12), "DOUBLE USED!");
    EXPECT_EQ(P().Menus().State(), 1); // the edit stays open
    EXPECT_EQ(GridRow(1), before);
    // A second later the program shows again, the coil as it was being edited.
    EndOfTheSecond(LPT_PROGRAM_NOTICE);
    EXPECT_EQ(Cells(0, 12), "{771}T05");
    EXPECT_EQ(Cells(1, 12), "{771}T05");

    // The pair function on T1F: there is no timer 32.
    CursorTo(28);
    Press(view, UP);                         // 'P'
    CursorTo(30);
    Press(view, UP);                         // T15
    CursorTo(31);
    Press(view, UP, 10);                     // T1F
    EXPECT_EQ(Cells(1, 12), "PT1F");
    Press(view, OK);
    EXPECT_EQ(Cells(0, 0, 12), "NO PTF!     ");
    EXPECT_EQ(GridRow(1), before);
    EndOfTheSecond(LPT_PROGRAM_NOTICE);
    EXPECT_EQ(Cells(1, 12), "PT1F");

    // A pair on T04 takes timers 4 and 5: T05 is in use. T06 as a pair is
    // written and its records become the pair's.
    CursorTo(31);
    Press(view, DOWN);                       // T1E
    CursorTo(30);
    Press(view, UP);                         // T0E
    CursorTo(31);
    Press(view, DOWN, 10);                   // T04
    EXPECT_EQ(Cells(1, 12), "PT04");
    Press(view, OK);
    EXPECT_EQ(Cells(0, 0, 12), "DOUBLE USED!");
    EndOfTheSecond(LPT_PROGRAM_NOTICE);
    CursorTo(31);
    Press(view, UP, 2);                      // T06
    Press(view, OK);
    EXPECT_EQ(GridRow(1).substr(12), "PT06");
    EXPECT_EQ(P().Menus().State(), 3);
    EXPECT_EQ(view->Program().Params.Record(PT_T, 6)[1], 0x71);
    EXPECT_EQ(view->Program().Params.Record(PT_T, 7)[1], 0x71);
}

TEST_F(LcdProgrammingTest, FirstRowStaysInsideTheGrid)
{
    // A vertical link from row 0 to row 1 at the first junction.
    PutRow(0, std::string("I01-") + std::string(8, ' ') + "\x07Q01");
    PutRow(1, std::string("I02\x0D") + std::string(8, ' ') + "\x07Q02");
    for (int p = 0; p < 2; ++p)
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            prog.LadderTextGrid[16 * p + 7] = prog.LadderTextGrid[16 * p + 11] = 0;
        });
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.LadderLinkGrid[16 + 2] = 3; });
    const int rows = view->Program().ProgramRows, chars = view->Program().CharsPerRow,
              shown = view->Program().DisplayedRows;
    OpenProgramDisplay();
    EXPECT_EQ(P().Display().Cell(3), 773);

    // The up key on a link cell of row 0 during an element edit: the edit
    // ends, the cursor stays in row 0.
    Press(view, EDIT);                       // element edit on I01
    CursorTo(3);
    Press(view, UP);
    EXPECT_EQ(P().Display().CursorCell(), 3);
    EXPECT_EQ(P().Menus().State(), 0);

    // DEL on the link position of row 0: the link goes, nothing above the
    // grid is read or written.
    Press(view, DEL);
    EXPECT_EQ(P().Display().CursorCell(), 3);
    EXPECT_EQ(view->Program().LadderTextGrid[3], '-');
    EXPECT_EQ(view->Program().ProgramRows, rows);
    EXPECT_EQ(view->Program().CharsPerRow, chars);
    EXPECT_EQ(view->Program().DisplayedRows, shown);
    // DEL on the link of row 1 removes the vertical link.
    CursorTo(19);
    Press(view, DEL);
    EXPECT_EQ(view->Program().LadderLinkGrid[16 + 2], 0);
    EXPECT_EQ(view->Program().LadderTextGrid[19], '-');
    EXPECT_EQ(P().Display().Cell(3), 942);

    // DEL on the second digit deletes the element in the first row only.
    CursorTo(2);
    Press(view, DEL);
    EXPECT_EQ(GridRow(0).substr(0, 3), "   ");
    CursorTo(18);
    Press(view, DEL);
    EXPECT_EQ(GridRow(1).substr(0, 3), "I02");
}

// The up and down keys on one element during an element edit: the cell
// texts before and after (the element's three or four cells).
TEST_F(LcdProgrammingTest, UpAndDownStepTheElementUnderTheCursor)
{
    struct Case {
        const char* row;  // the program row's first 16 bytes (contact at 0, coil at 12)
        int cursor;
        int key;
        int from, count;  // the cells compared
        const char* shows;
    };
    const Case cases[] = {
        {"G01", 0, UP, 0, 3, "I01"},
        {"T05", 0, DOWN, 0, 3, "D--"},
        {"T1A", 2, UP, 0, 3, "T1B"},
        {"T1F", 2, UP, 0, 3, "T10"},
        {"T10", 2, DOWN, 0, 3, "T1F"},
        {"T01", 2, DOWN, 0, 3, "T0F"},
        {"I0C", 2, UP, 0, 3, "I01"},
        {"I01", 2, DOWN, 0, 3, "I0C"},
        {"C0A", 1, UP, 0, 3, "C1A"},
        {"C1A", 1, UP, 0, 3, "C0A"},
        // A high digit wrapping to 0 rewrites both digits.
        {"T10", 1, UP, 0, 3, "T01"},
        {"M30", 1, UP, 0, 3, "M01"},
        {"n05", 0, UP, 0, 3, "d--"},
        {"            DR05", 14, DOWN, 12, 4, "DRF0"},
        {"            \x07Q03", 13, UP, 12, 4, "{771}Y01"},
        {"            \x07S01", 13, UP, 12, 4, "{771}Q01"},
        {"            AR01", 13, UP, 12, 4, "DR01"},
        {"            \x07Q01", 12, UP, 12, 4, "PQ01"},
        {"            \x07Q01", 12, DOWN, 12, 4, "{496}Q01"},
        {"            \x07T01", 12, UP, 12, 4, "PT01"},
        {"            \x07Y0C", 15, UP, 12, 4, "{771}Y01"},
        {"            \x07T1F", 14, UP, 12, 4, "{771}T0F"},
    };
    OpenProgramDisplay();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " key " + std::to_string(c.key));
        std::string row(c.row);
        row.resize(16, ' ');
        row[3] = row[7] = row[11] = '\0';
        PutRow(5, row);
        CursorTo(16 * 5 + c.cursor);
        Rebuild();
        P().Menus().SetState(MENU_STATE_ELEMENT_EDIT); // the element edit the edit key begins
        Press(view, c.key);
        EXPECT_EQ(Cells(5, c.from, c.count), c.shows);
        Press(view, ESC);
        EXPECT_EQ(P().Menus().State(), 0);
    }
}

TEST_F(LcdProgrammingTest, EditKeyCyclesAContactAndDelClearsIt)
{
    OpenProgramDisplay();
    CursorTo(20);
    Press(view, EDIT);
    EXPECT_EQ(Cells(1, 4, 3), "I01");
    Press(view, EDIT);
    EXPECT_EQ(Cells(1, 4, 3), "i01");
    Press(view, EDIT);
    EXPECT_EQ(Cells(1, 4, 3), "{942}{942}{942}");
    Press(view, EDIT);
    EXPECT_EQ(Trimmed(Cells(1, 4, 3)), "");
    Press(view, EDIT);
    EXPECT_EQ(Cells(1, 4, 3), "I01");
    Press(view, OK);
    EXPECT_EQ(GridRow(1).substr(4, 4), "I01-");
    CursorTo(20);
    Press(view, DEL);
    EXPECT_EQ(GridRow(1).substr(4, 3), "   ");
    EXPECT_EQ(GridRow(1)[7], '\0');
}

TEST_F(LcdProgrammingTest, CoilOpensItsElementScreenWhereItsRecordIsCleared)
{
    PutRow(0, std::string("I01-") + std::string(8, ' ') + "\x07" "C03");
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.LadderTextGrid[7] = prog.LadderTextGrid[11] = 0; });
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* c3 = prog.Params.Record(PT_C, 3);
        c3[1] = 0x20, c3[2] = 0x12, c3[3] = 0x34, c3[4] = 'I', c3[5] = 0x01;
    });
    const BYTE* c3 = view->Program().Params.Record(PT_C, 3);
    OpenProgramDisplay();
    // OK on a contact does nothing; on the counter's coil its screen opens.
    Press(view, OK);
    EXPECT_EQ(P().Menus().State(), 0);
    CursorTo(13);
    Press(view, OK);
    EXPECT_EQ(P().Menus().State(), 3);
    EXPECT_EQ(Cells(2, 13, 3), "C03");
    // Hold and DEL: the clear-block prompt over rows 2 and 3; OK resets the record.
    Hold(view);
    Press(view, DEL);
    EXPECT_EQ(P().Menus().State(), 89);
    EXPECT_EQ(Cells(2, 0, 11), "CLEAR BLOCK");
    EXPECT_EQ(Cells(3, 0, 12), "ESC ?   OK ?");
    Press(view, OK);
    EXPECT_EQ(P().Menus().State(), 3);
    const BYTE cleared[10] = {0x83, 0x10, 0, 0, 'L', 'o', 'L', 'o', 0, 0};
    EXPECT_TRUE(std::equal(cleared, cleared + 10, c3));
    EXPECT_EQ(Cells(2, 13, 3), "C03");
    // ESC: the program display again, the cursor where it was.
    Press(view, ESC);
    EXPECT_EQ(P().Menus().State(), 0);
    EXPECT_EQ(P().Display().CursorCell(), 13);
    EXPECT_EQ(Cells(0, 13, 3), "C03");
    // A Q coil opens nothing.
    PutRow(1, std::string(12, ' ') + "\x07Q01");
    Rebuild();
    CursorTo(29);
    Press(view, OK);
    EXPECT_EQ(P().Menus().State(), 0);
}

// A data register's picture, opened from its coil on the program display,
// shows "DR" and the register's number at the start of row 2 and leaves the
// label's columns blank. Its keys work on that register all the same.
class DataRegisterPictureTest : public LcdProgrammingTest {
protected:
    static constexpr int kRegister = 5;
    BYTE* Register() { return view->Program().Params.Record(PT_DR, kRegister); }
    // DR05 holds 12345 (a signed constant: first digit, then two BCD pairs);
    // OK on its coil opens its picture.
    void OpenRegisterPicture()
    {
        PutRow(0, std::string("I01-") + std::string(8, ' ') + "DR05");
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.LadderTextGrid[7] = prog.LadderTextGrid[11] = 0; });
        BYTE* dr = Register();
        dr[0] = BYTE(0x80 | kRegister), dr[1] = 0x01, dr[2] = 0x23, dr[3] = 0x45;
        OpenProgramDisplay();
        CursorTo(13);
        Press(view, OK);
        ASSERT_EQ(P().Menus().State(), 3);
        ASSERT_EQ(Cells(2, 0, 4), "DR05");
        ASSERT_EQ(Cells(2, 6, 5), "12345");
    }
    // The register's value bytes.
    std::vector<int> Value() { return {Register()[1], Register()[2], Register()[3]}; }
    // 22345: first digit 2, then the BCD pairs 23 and 45.
    static std::vector<int> Edited() { return {0x02, 0x23, 0x45}; }
};

TEST_F(DataRegisterPictureTest, OkStoresTheEditedValueAndEscKeepsTheRegister)
{
    CRQ7LADDERDoc* doc = OnlyDocument();
    ASSERT_NE(doc, nullptr);
    OpenRegisterPicture();
    doc->SetModifiedFlag(FALSE);

    // The edit key, up on the first digit, OK: the register holds 22345.
    Press(view, EDIT);
    EXPECT_EQ(P().Menus().State(), 4);
    Press(view, UP);
    EXPECT_EQ(Cells(2, 6, 5), "22345");
    Press(view, OK);
    EXPECT_EQ(P().Menus().State(), 3);
    EXPECT_EQ(Value(), Edited());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Cells(2, 0, 4), "DR05");

    // A value stepped and dropped with ESC: the picture of DR05 again, with
    // what the register holds.
    Press(view, EDIT);
    Press(view, UP);
    EXPECT_EQ(Cells(2, 6, 5), "32345");
    Press(view, ESC);
    EXPECT_EQ(P().Menus().State(), 3);
    EXPECT_EQ(Cells(2, 0, 4), "DR05");
    EXPECT_EQ(Cells(2, 6, 5), "22345");
    EXPECT_EQ(Value(), Edited());

    // Saved and opened again, the register keeps the value.
    Press(view, ESC);
    EXPECT_EQ(P().Menus().State(), 0);
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen("drpanel.vor"));
    EXPECT_EQ(Value(), Edited());
}

TEST_F(DataRegisterPictureTest, RelayStartingAndStoppingShowsTheSameRegister)
{
    OpenRegisterPicture();
    Command(ID_LAD_SIMULATOR);
    vlm::PumpMessages(5);
    ASSERT_EQ(P().Menus().RunState(), 1);
    EXPECT_EQ(P().Menus().State(), 3);
    EXPECT_EQ(Cells(2, 0, 4), "DR05");
    Command(ID_LAD_SIMULATOR);
    vlm::PumpMessages(5);
    ASSERT_EQ(P().Menus().RunState(), 0);
    EXPECT_EQ(P().Menus().State(), 3);
    EXPECT_EQ(Cells(2, 0, 4), "DR05");
    EXPECT_EQ(Cells(2, 6, 5), "12345");
}

TEST_F(DataRegisterPictureTest, ClearBlockPromptLeavesTheRegisterAndShowsItAgain)
{
    OpenRegisterPicture();
    const std::vector<int> held = Value();
    // Hold and DEL: the prompt over rows 2 and 3; ESC drops it.
    Hold(view);
    Press(view, DEL);
    EXPECT_EQ(P().Menus().State(), 89);
    EXPECT_EQ(Cells(2, 0, 11), "CLEAR BLOCK");
    Press(view, ESC);
    EXPECT_EQ(P().Menus().State(), 3);
    EXPECT_EQ(Cells(2, 0, 4), "DR05");
    EXPECT_EQ(Cells(2, 6, 5), "12345");
    // OK: a data register is not cleared; its picture shows again.
    Hold(view);
    Press(view, DEL);
    EXPECT_EQ(P().Menus().State(), 89);
    Press(view, OK);
    EXPECT_EQ(P().Menus().State(), 3);
    EXPECT_EQ(Cells(2, 0, 4), "DR05");
    EXPECT_EQ(Cells(2, 6, 5), "12345");
    EXPECT_EQ(Value(), held);
}

} // namespace
