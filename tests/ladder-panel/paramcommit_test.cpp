// OK during a parameter edit on an element's picture stores the field under
// the cursor into the element's record: a table of fields per kind, the
// record bytes after OK.
#include "tests/ladder-panel/ladpanel_fixture.h"
#include "ladder/panel/elementscreencells.h"

#include <cstring>
#include <string>
#include <vector>

using namespace paneltest;

namespace paramcommittest {

class ParamCommitTest : public PanelFixture {
protected:
    // The FUN.BLOCK picture of element `first kind` 1 in its parameter edit.
    void Picture(char first, char kind)
    {
        panel.Menus().SetMode(LCD_MODE_MENU);
        panel.Menus().SetPage(MENU_PAGE_FUN_BLOCK);
        panel.ElementScreen().SetAtTop(1);
        panel.BuildFunctionBlockScreen(first, kind, 1);
        panel.Menus().SetState(MENU_STATE_PARAM_EDIT);
    }
    // Text into the picture; '-' is the value's minus sign.
    void Put(int row, int col, const char* text)
    {
        for (int i = 0; text[i]; ++i)
            panel.Display().PutGlyph(16 * row + col + i, text[i] == ' '   ? LCD_GLYPH_BLANK
                                                         : text[i] == '-' ? elementcells::LCD_GLYPH_VALUE_MINUS
                                                                          : CLadderPanel::AsciiGlyph(text[i]));
    }
    void Ok(int row, int col)
    {
        panel.Display().SetCursorCell(16 * row + col);
        panel.Display().SetCursorGlyph(panel.Display().Cell(panel.Display().CursorCell()));
        panel.OnPanelKeyBottomRight(0, CPoint(0, 0));
    }
};

TEST_F(ParamCommitTest, EachKindsFieldIsStoredInItsRecordBytes)
{
    struct Case {
        const char* what;
        char first, kind;
        ParamTable table;
        BYTE byte1;          // the record's mode and time base before
        int row, col;        // where the text goes
        const char* text;
        int okCol;           // the cursor's column on the same row
        std::vector<std::pair<int, int>> bytes; // record byte, value after OK
    } cases[] = {
        {"timer preset, time base 1", ' ', 'T', PT_T, 0x11, 2, 4, "12.34", 5, {{2, 0x12}, {3, 0x34}}},
        {"timer preset, time base 2", ' ', 'T', PT_T, 0x12, 2, 4, "123.4", 5, {{2, 0x12}, {3, 0x34}}},
        {"timer preset from V03", ' ', 'T', PT_T, 0x11, 2, 4, " V03 ", 5, {{2, 0xD3}, {3, 0x00}, {6, 0x00}}},
        {"timer preset from T11 (second bank)", ' ', 'T', PT_T, 0x11, 2, 4, " T11 ", 5, {{2, 0xE1}}},
        {"timer preset from DR05", ' ', 'T', PT_T, 0x11, 2, 4, "DR05 ", 5, {{2, 0xA0}, {3, 3}, {6, 5}}},
        {"timer reset operand", ' ', 'T', PT_T, 0x11, 3, 0, "I0A", 1, {{4, 'I'}, {5, 0x0A}}},
        {"counter reset operand, hexadecimal digits", ' ', 'C', PT_C, 0x10, 3, 0, "X1F", 1, {{6, 'X'}, {7, 0x1F}}},
        {"counter reset operand, letters A to F", ' ', 'C', PT_C, 0x10, 3, 0, "MAB", 1, {{6, 'M'}, {7, 0xAB}}},
        {"counter reset Low", ' ', 'C', PT_C, 0x10, 3, 0, "Low", 1, {{6, 'L'}, {7, 'o'}}},
        {"comparator compare value", ' ', 'G', PT_G, 0x10, 3, 5, "12.34", 6, {{2, 0x12}, {3, 0x34}}},
        {"AS value 1, negative", 'A', 'S', PT_AS, 0x00, 1, 4, "-12345", 5, {{1, 0x11}, {2, 0x23}, {3, 0x45}}},
        {"MD value 3", 'M', 'D', PT_MD, 0x00, 3, 4, " 00042", 5, {{7, 0x00}, {8, 0x00}, {9, 0x42}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BYTE* rec = program.Params.Record(k.table, 1);
        ASSERT_NE(rec, nullptr);
        rec[1] = k.byte1;
        Picture(k.first, k.kind);
        Put(k.row, k.col, k.text);
        Ok(k.row, k.okCol);
        for (const auto& [at, value] : k.bytes)
            EXPECT_EQ(int(rec[at]), value) << "byte " << at;
        EXPECT_EQ(panel.Menus().State(), 3) << "back to the picture";
    }
}

TEST_F(ParamCommitTest, AnArRowTwoOnPageTwoOfModeTwoIsAPlainFiveDigitValue)
{
    BYTE* rec = program.Params.Record(PT_AR, 1);
    ASSERT_NE(rec, nullptr);
    rec[1] = 0x20;
    Picture('A', 'R');
    Put(3, 15, "2"); // the second page shows
    Put(2, 4, " 01234");
    Ok(2, 6);
    // Mode 2, page 2: row 2 is the value of bytes 14 to 16, as the row shows it.
    EXPECT_EQ(rec[14], 0x00);
    EXPECT_EQ(rec[15], 0x12);
    EXPECT_EQ(rec[16], 0x34);
}

// The PARAMETER list of a timer names the unit of its time base, and OK on
// that unit keeps the base: a timer counting whole seconds stays one.
TEST_F(ParamCommitTest, TimerUnitOnTheParameterListKeepsItsTimeBase)
{
    const struct {
        int timeBase;
        const char* row2; // columns 4 to 11
    } cases[] = {{1, "12.34Sec"}, {2, "123.4Sec"}, {3, "1234 Sec"}, {4, "1234 Min"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeBase);
        BYTE* rec = Rec(PT_T, 1);
        rec[1] = BYTE(0x10 | c.timeBase);
        rec[2] = 0x12, rec[3] = 0x34;
        panel.Menus().SetMode(LCD_MODE_MENU);
        panel.Menus().SetPage(MENU_PAGE_PARAMETER);
        panel.Display().PutGlyph(63, LCD_GLYPH_BLANK);
        panel.BuildFunctionBlockEditScreen(' ', 'T', 1);
        std::string shown;
        for (int col = 4; col <= 11; ++col)
            shown += CLadderPanel::GlyphToChar(panel.Display().Cell(32 + col));
        EXPECT_EQ(shown, c.row2);
        panel.Menus().SetState(MENU_STATE_PARAM_EDIT);
        Ok(2, 9);
        EXPECT_EQ(rec[1], BYTE(0x10 | c.timeBase));
    }
}

} // namespace paramcommittest
