// The edit key during a parameter edit turns a value field into its next
// form: a constant, then V, A, T, C and the two-letter operand kinds, and
// from the last (AR) back to a constant with the element's decimal point.
#include "tests/ladder-panel/ladpanel_fixture.h"

#include <string>

using namespace paneltest;

namespace valuefieldformtest {

std::string FieldText(const int* cells, int row, int col, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += CLadderPanel::GlyphToChar(cells[16 * row + col + i]);
    return s;
}

class ValueFieldFormTest : public PanelFixture {
protected:
    // The FUN.BLOCK picture (page 2) or the PARAMETER list (page 3) of an
    // element, in its parameter edit.
    void Screen(int page, char first, char kind, int n)
    {
        panel.Menus().SetMode(LCD_MODE_MENU);
        panel.Menus().SetPage(page);
        panel.ElementScreen().SetAtTop(1);
        if (page == MENU_PAGE_PARAMETER)
            panel.BuildFunctionBlockEditScreen(first, kind, n);
        else
            panel.BuildFunctionBlockScreen(first, kind, n);
        panel.Menus().SetState(MENU_STATE_PARAM_EDIT);
    }
    void Put(int row, int col, const char* text)
    {
        for (int i = 0; text[i]; ++i)
            panel.Display().PutGlyph(16 * row + col + i,
                                     text[i] == ' ' ? LCD_GLYPH_BLANK : CLadderPanel::AsciiGlyph(text[i]));
    }
    void EditKeyAt(int cell)
    {
        panel.Display().SetCursorCell(cell);
        panel.Display().SetCursorGlyph(panel.Display().Cell(cell));
        panel.OnPanelKeyTopRight(0, CPoint(0, 0));
    }
    void EditKey(int row, int col)
    {
        EditKeyAt(16 * row + col);
    }
};

TEST_F(ValueFieldFormTest, EachKindsFieldTakesItsNextForm)
{
    struct Case {
        int page;
        char first, kind;
        int row, col;    // where the field is put and the cursor stands
        const char* before;
        int readCol, width;
        const char* after;
    } cases[] = {
        // A constant becomes a V operand, V an A, the last kind a constant.
        {MENU_PAGE_FUN_BLOCK, ' ', 'C', 1, 5, "00123", 5, 5, " V01 "},
        {MENU_PAGE_FUN_BLOCK, ' ', 'C', 1, 5, "AR01 ", 5, 5, "00.00"},
        {MENU_PAGE_PARAMETER, ' ', 'C', 1, 4, "AR01 ", 4, 5, "00.00"},
        {MENU_PAGE_FUN_BLOCK, ' ', 'C', 2, 5, " V01  ", 5, 6, " A01  "},
        {MENU_PAGE_FUN_BLOCK, ' ', 'G', 1, 5, "AR01 ", 5, 5, "00.00"},
        {MENU_PAGE_PARAMETER, ' ', 'G', 2, 4, "AR01 ", 4, 5, "00.00"},
        // The element screen blanks the field's first cell on row 1.
        {MENU_PAGE_FUN_BLOCK, 'A', 'S', 1, 4, "0 T01 ", 4, 6, "  C01 "},
        {MENU_PAGE_PARAMETER, 'M', 'D', 2, 4, "0 C01 ", 4, 6, " AT01 "},
        {MENU_PAGE_FUN_BLOCK, 'A', 'R', 0, 4, "0MX01 ", 4, 6, " AR01 "},
        {MENU_PAGE_FUN_BLOCK, 'P', 'I', 1, 5, "000000", 5, 6, " V01  "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(1, k.first) + k.kind + " page " + std::to_string(k.page) + " row " +
                     std::to_string(k.row) + " " + k.before);
        Screen(k.page, k.first, k.kind, 1);
        Put(k.row, k.col, k.before);
        EditKey(k.row, k.col + 1);
        EXPECT_EQ(FieldText(panel.Display().Cells(), k.row, k.readCol, k.width), k.after);
    }
}

TEST_F(ValueFieldFormTest, ATimerPresetLeavingTheOperandFormTakesItsTimeBasesPoint)
{
    struct Case {
        int base;
        const char* after;
    } cases[] = {{1, "00.00"}, {2, "000.0"}, {3, "0000 "}, {4, "0000 "}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.base);
        program.Params.Record(PT_T, 1)[1] = BYTE(0x10 | k.base);
        Screen(MENU_PAGE_PARAMETER, ' ', 'T', 1);
        Put(2, 4, "AR01 ");
        EditKey(2, 5);
        EXPECT_EQ(FieldText(panel.Display().Cells(), 2, 4, 5), k.after);
        EXPECT_EQ(panel.Display().CursorCell(), 16 * 2 + 4);
    }
}

TEST_F(ValueFieldFormTest, OnASmallModelAComparatorsFirstRowsSkipTheConstant)
{
    program.SmallProgram = 1;
    Screen(MENU_PAGE_FUN_BLOCK, ' ', 'G', 1);
    Put(1, 5, " C01 ");
    EditKey(1, 6);
    EXPECT_EQ(FieldText(panel.Display().Cells(), 1, 5, 4), " V01");
    Put(3, 5, " C01 ");
    EditKey(3, 6);
    EXPECT_EQ(FieldText(panel.Display().Cells(), 3, 5, 5), "00.00") << "row 3 may hold a constant";
}

TEST_F(ValueFieldFormTest, TheEditKeyOnTheDataRegisterListOpensTheRowsEditAndThenTurnsItsForm)
{
    BYTE* rec = program.Params.Record(PT_DR, 3);
    rec[1] = 0x00, rec[2] = 0x12, rec[3] = 0x34;
    panel.Menus().SetMode(LCD_MODE_MENU);
    panel.Menus().SetPage(MENU_PAGE_DATA_REGISTER);
    panel.Menus().SetState(MENU_STATE_BROWSE);
    panel.BuildDataRegisterList();
    // Left of the value nothing opens.
    EditKeyAt(2 * 16 + 3);
    EXPECT_EQ(panel.Menus().State(), 0);
    EditKeyAt(2 * 16 + 7);
    EXPECT_EQ(panel.Menus().State(), 1);
    const int row = 2 - panel.Display().TopRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(panel.Display().EditValue(16 * row + 0), 0);
    EXPECT_EQ(panel.Display().EditValue(16 * row + 1), 0);
    EXPECT_EQ(panel.Display().EditValue(16 * row + 2), 0x12);
    EXPECT_EQ(panel.Display().EditValue(16 * row + 3), 0x34);
    // Pressed again, the value becomes an operand.
    EditKeyAt(2 * 16 + 7);
    EXPECT_EQ(FieldText(panel.Display().Cells(), 2, 5, 5), "  V01");
    EXPECT_EQ(panel.Menus().State(), 1);
}

} // namespace valuefieldformtest
