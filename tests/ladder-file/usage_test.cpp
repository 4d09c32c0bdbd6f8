// Operand names, comment look-ups and the usage recount.
#include "tests/ladder-file/ladtest.h"

using namespace ladtest;

namespace {

// Writes a row of the program: three contact cells and the coil (four
// characters each) of a 4-element row.
void Row(CLadderProgram& p, int row, const std::string& cells)
{
    // The start depends on CharsPerRow, so another layout must be applied before a row is written.
    // The copy takes the string's own size, zero bytes included, which is why callers build their
    // rows with an explicit length of 16.
    std::memcpy(p.LadderTextGrid + row * p.CharsPerRow, cells.data(), cells.size());
}

std::string Usage(const CLadderProgram& p, UsageString s)
{
    return std::string(p.OperandUsageStrings[s]);
}

// Lists the positions of the marks, each followed by a blank: "2 3 " for marks at 2 and 3, and an
// empty text when there are none.
std::string MarksOf(const CLadderProgram& p, UsageString s)
{
    std::string at;
    const std::string u = Usage(p, s);
    for (std::size_t i = 0; i < u.size(); ++i)
        if (u[i] == '*') at += std::to_string(i) + " ";
    return at;
}

} // namespace

TEST(LadderUsage, Converters)
{
    // The high digit counts ten and the low digit is added as it is, even above 9: 0x5F gives 5 *
    // 10 + 15 = 65. Bits above the low byte are ignored, so 0x159 reads like 0x59.
    EXPECT_EQ(BcdToInt(0x59), 59);
    EXPECT_EQ(BcdToInt(0x5F), 65);
    EXPECT_EQ(BcdToInt(0x159), 59);
    EXPECT_EQ(IntToHexChar(0), '0');
    EXPECT_EQ(IntToHexChar(9), '9');
    EXPECT_EQ(IntToHexChar(10), 'A');
    EXPECT_EQ(IntToHexChar(15), 'F');
    const struct {
        int code;
        const char* name;
    } names[] = {{2, " V"}, {3, " A"}, {4, " T"}, {5, " C"}, {6, "AT"}, {7, "AQ"}, {8, "DR"},
                 {9, "AS"}, {10, "MD"}, {11, "PI"}, {12, "MX"}, {13, "AR"}, {0, "  "}, {1, "  "}, {14, "  "}};
    // Names are two characters wide, with one-letter kinds set to the right. A code without a name
    // gives two blanks, so the width stays the same.
    for (const auto& n : names) EXPECT_EQ(std::string(OperandKindName(n.code)), n.name) << n.code;
}

// The lengths matter as much as the blanks: a mark is found by its position in the string, so a
// string of another length would no longer fit its row of labels.
TEST(LadderUsage, EmptyProgram)
{
    CLadderProgram p(Context());
    p.RecountUsage();
    // Each kind's string is as long as the program's usage rows have room
    // for: I 14, Z 6, X 14, Q 14, Y 14, M, T, C, R, G and H 18, L 11, and
    // the four-character string; all blank in an empty program.
    const struct {
        UsageString string;
        const char* kind;
        std::size_t length;
    } strings[] = {
        {US_I, "I", 14},  {US_Z, "Z", 6},   {US_X, "X", 14},  {US_Q, "Q", 14},  {US_Y, "Y", 14},
        {US_M, "M", 18},  {US_T, "T", 18},  {US_C, "C", 18},  {US_R, "R", 18},  {US_G, "G", 18},
        {US_H, "H", 18},  {US_L, "L", 11},  {US_EXTRA, "four-character", 4},
    };
    for (const auto& u : strings) EXPECT_EQ(Usage(p, u.string), std::string(u.length, ' ')) << u.kind;
    EXPECT_EQ(p.EdgeContactCount, 0);
    EXPECT_EQ(p.FreeCellCount, 1200);
}

TEST(LadderUsage, RecountMarksUnderTheOperandDigits)
{
    // Operand digits are hexadecimal. In the plain cases number n is marked at position n + 1: I01
    // at 2, C0F at 15 + 1 = 16. P01 is the exception and takes position 13, the last one of the Q
    // string. A cell counts as used even when its operand gets no mark, as with the bad digits or
    // T20, and a horizontal link counts too.
    const struct {
        std::string row; // 16 characters: three contacts and the coil
        UsageString string;
        const char* marks;
        int usedCells;
        int edges;
        const char* what;
    } cases[] = {
        {std::string("I01-i02----\0\x07Q01", 16), US_I, "2 3 ", 4, 0, "two inputs"},
        {std::string("I01-i02----\0\x07Q01", 16), US_Q, "2 ", 4, 0, "and an output"},
        {std::string("C10-C0F-   \0    ", 16), US_C, "16 ", 2, 0, "C10 lies beyond the string, C0F at 16"},
        {std::string("   \0   \0   \0PI03", 16), US_I, "", 1, 0, "a PI coil marks no input"},
        {std::string("R01-   \0   \0AR02", 16), US_R, "2 ", 2, 0, "an AR coil marks nothing in R"},
        {std::string("   \0   \0   \0\x07P01", 16), US_Q, "13 ", 1, 0, "P01 under \"P:1\""},
        {std::string("   \0   \0   \0\x07P02", 16), US_Q, "", 1, 0, "P02 has no place"},
        {std::string("D---d---   \0\x07M05", 16), US_M, "6 ", 3, 2, "edge contacts count, unmarked"},
        {std::string("   \0   \0   \0PT03", 16), US_T, "4 5 ", 1, 0, "toggle coil of a timer takes the next"},
        {std::string("Q09-Q08-   \0    ", 16), US_Q, "9 ", 2, 0, "Q09 beyond the output labels"},
        {std::string("Z04-Z05-   \0    ", 16), US_Z, "5 ", 2, 0, "Z1..4"},
        {std::string("L09-   \0   \0\x07L0A", 16), US_L, "10 ", 2, 0, "L to the string's end"},
        // Digits that are not hexadecimal and numbers beyond a kind's table name no operand.
        {std::string("I0G-I-1-I00-\x07Q 1", 16), US_I, "", 4, 0, "no operand in bad digits"},
        {std::string("T20-   \0   \0\x07H20", 16), US_T, "", 2, 0, "T20 and H20 beyond their tables"},
    };
    for (const auto& c : cases) {
        // A fresh program for each case keeps the marks and counts of one row out of the next.
        CLadderProgram p(Context());
        Row(p, 0, c.row);
        p.RecountUsage();
        EXPECT_EQ(MarksOf(p, c.string), c.marks) << c.what;
        EXPECT_EQ(p.FreeCellCount, 1200 - c.usedCells) << c.what;
        EXPECT_EQ(p.EdgeContactCount, c.edges) << c.what;
        // No row in the table has a valid H coil; H20 is number 32, one past the last of the 31
        // flags. A flag set here would mean an operand was taken for a text display.
        for (int h = 0; h < 31; ++h) ASSERT_EQ(p.HUsedFlags[h], 0) << c.what;
    }
}

// The flags count from 0, so H05 sets entry 4 and H1F, number 31, sets the last entry, 30. H1F
// gets its flag but no mark: the string shows just H05, at position 6.
TEST(LadderUsage, TextDisplayCoilSetsItsUsedFlag)
{
    CLadderProgram p(Context());
    Row(p, 4, std::string("   \0   \0   \0\x07H05", 16));
    Row(p, 5, std::string("   \0   \0   \0\x07H1F", 16));
    p.RecountUsage();
    EXPECT_EQ(p.HUsedFlags[4], 1);
    EXPECT_EQ(p.HUsedFlags[30], 1);
    EXPECT_EQ(MarksOf(p, US_H), "6 ");
}

TEST(LadderUsage, ContactAtRowStartIsNotReadWithTheCoilAbove)
{
    // The coil above ends in the digit 'A' or 'D': the contact R01 below is
    // still an R contact, not AR or DR.
    CLadderProgram p(Context());
    Row(p, 0, std::string("   \0   \0   \0\x07Q0A", 16));
    Row(p, 1, std::string("R01-   \0   \0\x07Q0D", 16));
    Row(p, 2, std::string("S01-   \0   \0    ", 16));
    p.RecountUsage();
    // Read across the row border, the text would be "AR01" and R would stay unmarked. The mark at
    // 2 shows that the name starts at the cell's own first character.
    EXPECT_EQ(MarksOf(p, US_R), "2 ");
    // CellOperandAt takes a position in the grid, not a cell number: 16 and 32 are the first
    // characters of rows 1 and 2.
    EXPECT_EQ(p.CellOperandAt(16).Kind, LK_R);
    EXPECT_EQ(p.CellOperandAt(32).Kind, LK_SHIFT);
}

TEST(LadderUsage, FreeCellsOfEachGeometry)
{
    CLadderProgram six(Context());
    six.RowLayout = 1;
    six.ApplyRowLayout();
    // Fills one whole row of 24 characters, five contacts and the coil. The free cells start from
    // 200 * 6 = 1200, the same total as in the other layout, and six are used.
    std::memcpy(six.LadderTextGrid, "X01-X02-X03-X04-X05-\x07Y01", 24);
    six.RecountUsage();
    EXPECT_EQ(six.FreeCellCount, 1200 - 6);
    EXPECT_EQ(MarksOf(six, US_X), "2 3 4 5 6 ");
    EXPECT_EQ(MarksOf(six, US_Y), "2 ");

    CLadderProgram small(Context());
    // Sets the row count without ApplyRowLayout, so the rows keep 16 characters. The recount must
    // take its total from ProgramRows: 200 * 4 = 800.
    small.ProgramRows = 200;
    small.RecountUsage();
    EXPECT_EQ(small.FreeCellCount, 800);
}

TEST(LadderUsage, CommentLookups)
{
    CLadderProgram p(Context());
    CElemNote* n = p.Notes();
    // SetNote counts from 0 and operand names from 1: entry 1 here is the comment of MD02, and
    // entry 2 of the T table is that of T03.
    n->TableOf(NOTE_MD)->SetNote(1, "multiply");
    n->TableOf(NOTE_I)->SetNote(0, "start button");
    n->TableOf(NOTE_T)->SetNote(2, "delay");
    n->TableOf(NOTE_S)->SetNote(0, "shift");
    n->TableOf(NOTE_N)->SetNote(3, "n four");
    Row(p, 0, std::string("i01-D---   \0MD02", 16));
    Row(p, 1, std::string("I0G-   \0   \0\x07T03", 16));
    // GetCellComment takes a grid position. 13 and 29 lie inside the coil cells that start at 12
    // and 28, so a position within the cell is enough. GetOperandTextComment wants four
    // characters, with a blank before a one-letter kind, and GetOperandComment a number counted
    // from 0. Each result is copied into a std::string at once, so a later look-up cannot change
    // an earlier row.
    const struct {
        std::string actual;
        const char* expected;
        const char* what;
    } cases[] = {
        {std::string(p.GetCellComment(0)), "start button", "negated contact"},
        {std::string(p.GetCellComment(4)), "", "edge contact"},
        {std::string(p.GetCellComment(13)), "multiply", "MD coil"},
        {std::string(p.GetCellComment(16)), "", "digits that are not hexadecimal"},
        {std::string(p.GetCellComment(29)), "delay", "timer coil"},
        {std::string(p.GetOperandTextComment(" T03")), "delay", "operand text"},
        {std::string(p.GetOperandTextComment("MD02")), "multiply", "two-letter operand text"},
        {std::string(p.GetOperandTextComment(" N04")), "n four", "N marker"},
        {std::string(p.GetOperandComment(LK_T, 2)), "delay", "by kind and number"},
        {std::string(p.GetOperandComment(LK_SHIFT, 0)), "shift", "shift register"},
        {std::string(p.GetOperandComment(LK_MD, 1)), "multiply", "MD"},
        {std::string(p.GetOperandComment(11, 0)), "", "kind 11 has no prefix"},
        {std::string(p.GetOperandComment(25, 0)), "", "kind 25 has no prefix"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}
