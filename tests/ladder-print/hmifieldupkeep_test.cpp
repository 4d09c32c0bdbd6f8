// The text screens' value fields after edits in the ladder window: fields of
// a timer, counter, clock or comparator the program no longer uses (or whose
// mode is 0) go, counter inline fields follow the counter's mode, other kinds
// stay; every write stays inside its field's line.
#include "tests/ladder-view/ladview_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include "ladder/view/ladtools.h"

namespace ladhmitest {
namespace {

using ladviewtest::LadViewTest;

// Builds a small ladder program and coded text-screen lines, makes an edit with the erase tool and
// compares the lines afterwards. The order matters: coils, first mode bytes and screen lines are
// set and the usage is recounted before the mode bytes of the edit are written, and the erase
// click then sets off the upkeep. The table test runs its cases in one fixture and therefore
// clears grid, screens and block parameters before each. The undo test takes its snapshot between
// the set-up and the click.
class HmiUpkeepTest : public LadViewTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines after it already use the view.
        LadViewTest::SetUp();
        std::fill(std::begin(view->Program().LadderTextGrid), std::end(view->Program().LadderTextGrid), BYTE(' '));
        // Screens count from 1 to 31, and each holds four lines of 16 characters, 64 bytes in all.
        for (int s = 1; s <= 31; ++s)
            ShowChangedProgram(*view, [&](CLadderProgram& prog) { std::memset(prog.TextScreens[s], ' ', 64); });
    }
    // Grid cells are 62 units apart both ways. Xc and Y turn the position into client coordinates
    // for the mouse.
    QPoint At(int col, int d) const { return QPoint(Xc(X0() + 11 + 62 * col), Y(51 + 62 * d)); }
    // A click of the erase tool on grid column `col` of displayed row d.
    void Erase(int col, int d)
    {
        Command(ID_LAD_DELETE_BLOCK_ROWS);
        // The pointer is moved to the cell before the click, and the message queue is emptied
        // afterwards, so the edit has been handled when the caller looks at the program.
        QTest::mouseMove(client, At(col, d));
        QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, At(col, d));
        vlm::PumpMessages(0);
    }
    void Line(int screen, int line, const char* sixteen)
    {
        // Exactly 16 bytes are copied without a terminator. A shorter string would be read beyond
        // its end, so the lines in the table are padded with blanks.
        ShowChangedProgram(
            *view, [&](CLadderProgram& prog) { std::memcpy(prog.TextScreens[screen] + 16 * line, sixteen, 16); });
    }
    std::string LineOf(int screen, int line) const
    {
        return std::string(reinterpret_cast<const char*>(view->Program().TextScreens[screen]) + 16 * line, 16);
    }
    // Returns a reference, so a test can assign to it. The mode is the high half of the byte: 0x80
    // is mode 8, and 0x03 is mode 0 with the low half kept.
    BYTE& Mode(ParamTable t, int n) { return view->Program().Params.Record(t, n)[1]; }
};

constexpr const char* kBlank = "                ";

struct UpkeepCase {
    const char* what;
    // The program's coils (program rows 0, 1, 2), the mode bytes before the
    // edit, and the screen lines before and after.
    const char* coils[3];
    // The byte is set to before while the program is built and to atEdit just ahead of the erase.
    // An entry with number 0 is unused.
    struct ModeByte {
        ParamTable table;
        int n;
        BYTE before, atEdit;
    } modes[3];
    // A null before marks an unused entry. Lines that are expected to stay the same are listed as
    // well, to catch writes outside the field.
    struct ScreenLine {
        int screen, line;
        const char* before;
        const char* after;
    } lines[5];
    int eraseRow; // program row whose coil is erased; -1: an unrelated contact is erased
};

// Some literals are split after the escape, as in "\xF0" "C02", because C, D and A are hexadecimal
// digits and would be read as part of it. A removed F0 or F1 field leaves six blanks. A removed
// inline F2 field blanks its mark, name and # filler, so "ab", the field and "cd" become "ab",
// five blanks and "cd". A counter's inline field has two fillers outside mode 8 and none in it:
// going from mode 8 to 3 turns the "ab" behind C02 into "##".
const UpkeepCase kCases[] = {
    {"the only coil of T03 deleted",
     {"\x07T03", "\x07T04", nullptr},
     {{PT_T, 3, 0x13, 0x13}, {PT_T, 4, 0x13, 0x13}},
     {{1, 0, "\xF0T03 1          ", kBlank},
      {1, 1, "ab\xF2T03#cd       ", "ab     cd       "},
      {1, 2, "\xF0T04 1          ", "\xF0T04 1          "},
      {31, 3, "\xF1T03 1          ", kBlank},
      {5, 0, "zz\xF2T04#zz       ", "zz\xF2T04#zz       "}},
     0},
    {"a timer's mode set to 0",
     {"\x07T03", nullptr, nullptr},
     {{PT_T, 3, 0x13, 0x03}},
     {{1, 0, "\xF0T03 1          ", kBlank}, {2, 1, "ab\xF2T03#cd       ", "ab     cd       "}},
     -1},
    {"counter C02 from mode 8 to mode 3",
     {"\x07" "C02", nullptr, nullptr},
     {{PT_C, 2, 0x80, 0x30}},
     {{1, 0, "\xF0" "C02 1          ", "\xF0" "C02 1          "},
      {1, 1, "\xF0" "C02 2          ", kBlank},
      {1, 2, "\xF0" "C02 3          ", kBlank},
      {1, 3, "xy\xF2" "C02ab        ", "xy\xF2" "C02##        "}},
     -1},
    {"counter C02 from mode 3 to mode 8",
     {"\x07" "C02", nullptr, nullptr},
     {{PT_C, 2, 0x30, 0x80}},
     {{1, 0, "\xF1" "C02 1          ", "\xF1" "C02 1          "},
      {1, 3, "xy\xF2" "C02##ab      ", "xy\xF2" "C02  ab      "},
      // A field already in the 4-cell form keeps the text after it.
      {2, 0, "\xF2" "C02cd          ", "\xF2" "C02cd          "}},
     -1},
    {"comparator G01 to mode 4",
     {"\x07G01", nullptr, nullptr},
     {{PT_G, 1, 0x10, 0x40}},
     {{1, 0, "\xF0G01 1          ", "\xF0G01 1          "},
      {1, 1, "\xF0G01 2          ", kBlank},
      {1, 2, "\xF0G01 3          ", "\xF0G01 3          "},
      {1, 3, "ab\xF2G01#cd       ", "ab\xF2G01#cd       "}},
     -1},
    {"a clock with a preset group deleted",
     {"\x07R01", nullptr, nullptr},
     {{PT_R, 1, 0x10, 0x10}},
     {{3, 0, "\xF0R01 1          ", kBlank},
      {3, 1, "\xF0R01 2          ", kBlank},
      {3, 2, "\xF0R01 3          ", kBlank},
      {3, 3, "\xF1R01 1          ", kBlank}},
     0},
    {"fields of other kinds never change",
     {"\x07T01", nullptr, nullptr},
     {{PT_T, 1, 0x13, 0x13}},
     {{1, 0, "\xF0" "D01 1          ", "\xF0" "D01 1          "},
      {1, 1, "\xF1" "A01 \xF2I01\xF2M3F   ", "\xF1" "A01 \xF2I01\xF2M3F   "},
      {1, 2, "\xF2W01#  \xF2O01#    ", "\xF2W01#  \xF2O01#    "},
      {1, 3, "\xF2Z01\xF2X02\xF2N03 ab ", "\xF2Z01\xF2X02\xF2N03 ab "}},
     0},
    // Mends: writes stay inside the field's line; numbers outside 1 to 31
    // name no block the program uses.
    {"a counter field at the line's end keeps the next line",
     {"\x07" "C02", nullptr, nullptr},
     {{PT_C, 2, 0x80, 0x30}},
     {{4, 0, "            \xF2" "C02", "            \xF2" "C02"},
      {4, 1, "NEXT LINE       ", "NEXT LINE       "},
      {4, 2, "          \xF2" "C02##", "          \xF2" "C02##"}},
     -1},
    {"a mode-8 counter clears only its own fillers at the line's end",
     {"\x07" "C02", nullptr, nullptr},
     {{PT_C, 2, 0x30, 0x80}},
     {{4, 2, "          \xF2" "C02##", "          \xF2" "C02  "}, {4, 3, "##NEXT          ", "##NEXT          "}},
     -1},
    {"field numbers outside 1 to 31",
     {"\x07T01", nullptr, nullptr},
     {{PT_T, 1, 0x13, 0x13}},
     {{6, 0, "\xF0T00 1          ", kBlank},
      {6, 1, "\xF1T20 1          ", kBlank},
      {6, 2, "ab\xF2TZZ#cd       ", "ab     cd       "},
      {6, 3, "ab\xF2T01#cd       ", "ab\xF2T01#cd       "}},
     -1},
};

TEST_F(HmiUpkeepTest, FieldsFollowTheProgramThroughEdits)
{
    for (const UpkeepCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // The cases share one view, so coils and fields of the previous case have to go before the
        // next is built.
        std::fill(std::begin(view->Program().LadderTextGrid), std::end(view->Program().LadderTextGrid), BYTE(' '));
        for (int s = 1; s <= 31; ++s)
            ShowChangedProgram(*view, [&](CLadderProgram& prog) { std::memset(prog.TextScreens[s], ' ', 64); });
        // Resets the mode bytes too; otherwise a block set up by an earlier case would still carry
        // its mode.
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.ResetBlockParameters(); });
        for (int p = 0; p < 3; ++p)
            if (c.coils[p]) {
                Row(p, "I01");
                Coil(p, c.coils[p]);
            }
        Row(3, "I09"); // the unrelated contact
        for (const auto& m : c.modes)
            if (m.n)
                Mode(m.table, m.n) = m.before;
        for (const auto& l : c.lines)
            if (l.before)
                Line(l.screen, l.line, l.before);
        // The usage is counted with the coils drawn and the first modes in place, so the blocks
        // count as used when the edit begins.
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RecountUsage(); });
        // Written straight into the records, which leaves the screen lines untouched until the
        // erase click.
        for (const auto& m : c.modes)
            if (m.n)
                Mode(m.table, m.n) = m.atEdit;
        if (c.eraseRow >= 0) {
            Erase(6, c.eraseRow);
            // Proves that the click hit the coil: the third character from the end of its row must
            // be blank. Without this check, a click that missed would let the cases with unchanged
            // lines pass.
            EXPECT_EQ(view->Program().LadderTextGrid[(c.eraseRow + 1) * view->Program().CharsPerRow - 3], ' ');
        } else {
            // Removes the I09 contact in row 3, which no field refers to. The edit triggers the
            // upkeep, and the outcome depends on the changed mode byte alone.
            Erase(0, 3);
            EXPECT_EQ(view->Program().LadderTextGrid[3 * view->Program().CharsPerRow], ' ');
        }
        for (const auto& l : c.lines) {
            if (l.before) {
                // The length is given for both strings, so all 16 characters are compared,
                // trailing blanks included.
                EXPECT_EQ(LineOf(l.screen, l.line), std::string(l.after, 16)) << l.screen << "/" << l.line;
            }
        }
    }
}

// Undo puts the screens back as they were before the edit.
TEST_F(HmiUpkeepTest, UndoBringsTheFieldBack)
{
    Row(0, "I01");
    Coil(0, "\x07T03");
    Mode(PT_T, 3) = 0x13;
    Line(1, 0, "\xF0T03 1          ");
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RecountUsage(); });
    // The snapshot is taken by hand after the field and the usage are in place, so the undo
    // returns to a program that contains them.
    view->SaveUndoSnapshot();
    Erase(6, 0);
    // Checks that the erase did remove the field; otherwise the comparison after the undo would
    // pass with nothing restored.
    EXPECT_EQ(LineOf(1, 0), std::string(kBlank));
    view->OnEditUndo();
    EXPECT_EQ(LineOf(1, 0), std::string("\xF0T03 1          ", 16));
}

} // namespace
} // namespace ladhmitest
