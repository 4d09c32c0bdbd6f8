// The page plan: page counts for the options and ranges, the print range
// brought inside the printed rows, the last used row, the vertical-link
// table through comment rows, and the parameter listing's lines per kind.
#include "tests/ladder-print/ladprint_fixture.h"
#include "tests/ladder-editors/comparatormodes.h"
#include "tests/ladder-view/showprogram.h"

using namespace ladprinttest;

namespace {

// Expected lines take their wording from the string table by id, so a reworded resource changes
// both sides of a comparison and only the numbers and layout around it are pinned here.
CString S(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

class PlanTest : public LadPrintTest {
protected:
    // Tests set options through one call and plan through the next, so they depend on the view
    // handing out the same job each time with its options kept.
    CLadderPrintJob& Job() { return view->PreparedPrintJob(); }
    // The range goes in from the program's own fields, and the plan writes the adjusted range back
    // into them. That is why tests read PrintFirstRow and PrintLastRow again afterwards.
    LadderPageCounts Plan() { return Job().PlanPages(view->Program().PrintFirstRow, view->Program().PrintLastRow); }
    // Clears only the element and link grids. Parameter records, text screens and options stay as
    // the fixture left them, so a test that needs those blank must clear them itself.
    void Empty()
    {
        std::fill(std::begin(view->Program().LadderTextGrid), std::end(view->Program().LadderTextGrid), BYTE(' '));
        std::fill(std::begin(view->Program().LadderLinkGrid), std::end(view->Program().LadderLinkGrid), BYTE(0));
    }
};

struct CountCase {
    const char* name;
    bool fixture;        // the fixture program, else an empty one
    int title, params, screens, commentRows;
    int rangeGiven, first, last;
    int small;
    int L, P, K;         // expected pages
    int F, E;            // expected range after the plan
};

} // namespace

// Pages are rows divided by rows per page, rounded up, with 12 rows under a title block and 16
// without. So 302 rows give 26 or 19 pages, and 300 give 25. With no range given, 1..300 shrinks
// to the used rows, 1..23, which makes two pages. An empty program plans no pages and leaves the
// range at 0..0.
TEST_F(PlanTest, PageCountsForOptionsAndRanges)
{
    // The fixture: 21 program rows in use and two comment rows among them,
    // so the last used display row is 23; 302 display rows, 300 program rows.
    // Its text screens are empty: no screen pages.
    const CountCase cases[] = {
        {"empty program", false, 1, 1, 1, 1, 0, 1, 300, 0, 0, 0, 0, 0, 0},
        {"empty, no parameter or screen pages", false, 1, 0, 0, 1, 0, 1, 300, 0, 0, 0, 0, 0, 0},
        {"fixture, defaults", true, 1, 1, 1, 1, 0, 1, 300, 0, 2, 1, 0, 1, 23},
        {"13 rows with the title block", true, 1, 0, 0, 1, 1, 1, 13, 0, 2, 0, 0, 1, 13},
        {"13 rows without the title block", true, 0, 0, 0, 1, 1, 1, 13, 0, 1, 0, 0, 1, 13},
        {"small model", true, 1, 0, 1, 1, 0, 1, 300, 1, 2, 0, 0, 1, 23},
        {"reversed range", true, 1, 0, 0, 1, 1, 20, 5, 0, 2, 0, 0, 5, 20},
        {"too large a range", true, 1, 0, 0, 1, 1, 1, 999, 0, 26, 0, 0, 1, 302},
        {"too large, no title block", true, 0, 0, 0, 1, 1, 1, 999, 0, 19, 0, 0, 1, 302},
        {"too large without comment rows", true, 1, 0, 0, 0, 1, 1, 999, 0, 25, 0, 0, 1, 300},
        {"both past the rows", true, 1, 0, 0, 1, 1, 500, 400, 0, 1, 0, 0, 302, 302},
        {"0 to 25 starts at 1", true, 1, 0, 0, 1, 1, 0, 25, 0, 3, 0, 0, 1, 25},
        {"full page multiple", true, 1, 0, 0, 1, 1, 1, 24, 0, 2, 0, 0, 1, 24},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fixture)
            BuildFixture(0);
        else {
            // This branch has no fixture to set the view, so it is fetched again; Job() and the
            // program accesses below all go through it.
            ASSERT_NE(NewProgram(0), nullptr);
            view = View();
        }
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SmallProgram = c.small; });
        LadderPrintOptions& o = Job().Options;
        o.TitleBlock = c.title;
        o.ParameterPages = c.params;
        o.TextScreens = c.screens;
        o.CommentRows = c.commentRows;
        o.RangeGiven = c.rangeGiven;
        // Raw values go in here, reversed or out of bounds in some cases, because the plan itself
        // has to put them in order and inside the rows.
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            prog.PrintFirstRow = c.first;
            prog.PrintLastRow = c.last;
        });
        LadderPageCounts n = Plan();
        EXPECT_EQ(n.Ladder, c.L);
        EXPECT_EQ(n.Parameter, c.P);
        EXPECT_EQ(n.TextScreen, c.K);
        EXPECT_EQ(view->Program().PrintFirstRow, c.F);
        EXPECT_EQ(view->Program().PrintLastRow, c.E);
        EXPECT_EQ(Job().RowsPerPage, c.title ? 12 : 16);
        // Set back to 0 before the next case builds its program, since all cases run one after
        // another in the same test body.
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SmallProgram = 0; });
    }
}

TEST_F(PlanTest, ParameterPagesCountFortyFiveLinesAPage)
{
    // 45 data registers fill one page, 46 need two; a timer pair lists two.
    for (int lines : {45, 46}) {
        BuildFixture(0);
        Empty();
        // One register coil per row, numbered in hexadecimal from DR01, so 46 rows end at DR2E.
        // Each register is used once and lists as one line, which makes the line count equal the
        // row count.
        for (int i = 0; i < lines; ++i) {
            char coil[12];
            std::snprintf(coil, sizeof coil, "DR%.2X", i + 1);
            Coil(i, coil);
        }
        Job().Options.TextScreens = 0;
        EXPECT_EQ(Plan().Parameter, lines == 45 ? 1 : 2) << lines;
        EXPECT_EQ(Job().ListingLineCount(), lines);
    }
}

TEST_F(PlanTest, LastUsedRowFollowsTrailingCommentRowsOnlyWhenPrinted)
{
    BuildFixture(0);
    // Rows passed in count from 0 and the result counts from 1: a comment at index 23, straight
    // after the fixture's last row, makes 24 the last used row. With comment rows off the answer
    // drops back to 23.
    CommentRow(23, "After the program");
    Job().Options.CommentRows = 1;
    EXPECT_EQ(Job().FindLastUsedRow(), 24);
    Job().Options.CommentRows = 0;
    EXPECT_EQ(Job().FindLastUsedRow(), 23);
    // Once the range was given, the plan leaves the last row alone.
    Job().Options.RangeGiven = 1;
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        prog.PrintFirstRow = 1;
        prog.PrintLastRow = 5;
    });
    Plan();
    EXPECT_EQ(view->Program().PrintLastRow, 5);
}

// The table is indexed by row, then junction, and an entry of 1 means the link comes into that row
// from the one above. Row 0 therefore has none at junction 0. A link crossing a comment row needs
// two entries, one into the comment row and one out of it.
TEST_F(PlanTest, VerticalLinksRunThroughCommentRows)
{
    BuildFixture(0);
    Job().Options.CommentRows = 1;
    Job().BuildLinkPrintTable();
    // Junction 0 joins display rows 0 and 1; junction 1 joins program rows 1
    // and 2 across the comment row at display row 2.
    EXPECT_EQ(Job().LinkPrintTable[1][0], 1);
    EXPECT_EQ(Job().LinkPrintTable[2][1], 1);
    EXPECT_EQ(Job().LinkPrintTable[3][1], 1);
    EXPECT_EQ(Job().LinkPrintTable[2][0], 0);
    EXPECT_EQ(Job().LinkPrintTable[0][0], 0);
    // Without comment rows the table counts program rows.
    Job().Options.CommentRows = 0;
    // The table does not follow the option by itself and has to be built again. With the comment
    // row gone, the link at junction 1 takes one step, into row 2, and the entry for row 3 must be
    // cleared.
    Job().BuildLinkPrintTable();
    EXPECT_EQ(Job().LinkPrintTable[1][0], 1);
    EXPECT_EQ(Job().LinkPrintTable[2][1], 1);
    EXPECT_EQ(Job().LinkPrintTable[3][1], 0);
}

// The range is swapped if reversed, then both ends are pulled inside 1..rows, so 60..70 of 50
// becomes 50..50 and -3..5 becomes 1..5. The exception is 0..0, which stays as it is and stands
// for nothing to print; zero rows give the same result.
TEST(PrintRange, BroughtInsideTheRows)
{
    struct Case {
        int first, last, rows, F, E;
    } cases[] = {
        {1, 10, 50, 1, 10}, {10, 1, 50, 1, 10}, {1, 80, 50, 1, 50}, {60, 70, 50, 50, 50},
        {0, 25, 50, 1, 25}, {0, 0, 50, 0, 0},   {-3, 5, 50, 1, 5},  {5, 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int f = c.first, e = c.last;
        CLadderPrintJob::ClampPrintRange(f, e, c.rows);
        EXPECT_EQ(f, c.F) << c.first << ".." << c.last << " of " << c.rows;
        EXPECT_EQ(e, c.E) << c.first << ".." << c.last << " of " << c.rows;
    }
}

// Records are filled directly and their lines requested by number, so no coil has to be in the
// grid. The high half of byte 1 is the mode and, for timers, the low half picks the unit: 0x12
// with 0x01 0x23 reads as mode 1 and 012.3 sec.
TEST_F(PlanTest, ListingLinesOfEachKind)
{
    BuildFixture(0);
    Empty();
    BlockParamTables& t = view->Program().Params;
    auto rec = [&](ParamTable k, int n) { return t.Record(k, n); };
    BYTE* r;
    r = rec(PT_T, 1); r[1] = 0x12; r[2] = 0x01; r[3] = 0x23; r[6] = 0x00;
    // Mode 7 takes two timers, so asking for T02 also returns the line of T03, whose record is
    // filled next.
    r = rec(PT_T, 2); r[1] = 0x74; r[2] = 0x00; r[3] = 0x05; r[6] = 0x00; r[4] = 'L';
    r = rec(PT_T, 3); r[1] = 0x10;
    // Each analog value is split over two bytes that are not neighbours: Ax 01.02 has 01 in byte 6
    // and 02 in byte 4, and Ay 03.04 uses bytes 7 and 5. Mode 5 prints the 12.34V from bytes 2 and
    // 3, while mode 2 leaves it out.
    r = rec(PT_G, 1); r[1] = 0x50; r[2] = 0x12; r[3] = 0x34; r[4] = 0x02; r[6] = 0x01; r[5] = 0x04; r[7] = 0x03;
    r = rec(PT_G, 2); r[1] = 0x20; r[2] = 0x12; r[3] = 0x34; r[4] = 0x02; r[6] = 0x01; r[5] = 0x04; r[7] = 0x03;
    r = rec(PT_R, 1); r[1] = 0x10; r[2] = 1; r[3] = 5; r[4] = 0x08; r[5] = 0x30; r[6] = 0x17; r[7] = 0x45;
    r = rec(PT_R, 2); r[1] = 0x30; r[2] = 0x12; r[3] = 0x24; r[4] = 0x08; r[5] = 0x30; r[6] = 0x17; r[7] = 0x45;
    r = rec(PT_H, 1); r[1] = 0x10;
    r = rec(PT_SHIFT, 1); r[1] = 8; r[2] = 'M'; r[3] = 0x0A; r[4] = 'I'; r[5] = 3;
    // Decimal digits are stored and hexadecimal is printed: 01 23 45 is 12345, shown as 3039, and
    // 0x12 in byte 9 is 12, shown as ID 0C.
    r = rec(PT_MU, 1); r[1] = 0x10; r[2] = 0x01; r[3] = 0x23; r[4] = 0x45; r[6] = 7; r[8] = 0; r[9] = 0x12;
    r = rec(PT_AS, 1); r[10] = 1; r[11] = 0x05;
    r = rec(PT_MD, 1); r[10] = 0;
    r = rec(PT_C, 1); r[1] = 0x71; r[6] = 'L';
    CLadderPrintJob& job = Job();
    struct Case {
        int group, n;
        std::vector<CString> lines; // a line ending in '*' is compared up to it
    } cases[] = {
        {LG_T, 1, {"T01;1:" + S(61460) + ";012.3 sec"}},
        {LG_T, 2, {"T02;7:" + S(61466) + ";0005 min " + S(61567) + "Low", "T03;1:" + S(61460) + ";*"}},
        {LG_G, 1, {"G01;5:" + S(61498) + ";12.34V Ax:01.02"}},
        {LG_G, 2, {"G02;2:" + S(61495) + ";Ax:01.02 Ay:03.04"}},
        {LG_R, 1, {"R01;1:" + S(61480) + ";" + S(61487) + "-" + S(61491) + " 08:30 17:45"}},
        {LG_R, 2, {"R02;3:" + S(61482) + ";12-24 08.30 17.45"}},
        {LG_H, 1, {"H01;1:" + S(61499) + "; "}},
        {LG_SHIFT, 1, {"S01;" + S(61625) + "8;" + S(61741) + "I03 " + S(61742) + "M0a"}},
        {LG_MU, 1, {"MU01;1:" + S(64921) + ";ID:0C,Add.:3039,Data:DR07"}},
        {LG_AS, 1, {"AS01;" + S(61740) + "M05;V1:*"}},
        {LG_MD, 1, {"MD01;" + S(61740) + "Nop;V1:*"}},
        {LG_C, 1, {"C01;7:" + S(61474) + ";*"}},
        {LG_AR, 1, {"AR01;*", "AR01;*", "AR01; ;*"}},
        {LG_DR, 5, {"DR05; ;*"}},
    };
    for (const Case& c : cases) {
        std::vector<CString> got = job.ListingLinesOf(c.group, c.n);
        ASSERT_EQ(got.size(), c.lines.size()) << c.group << "/" << c.n;
        for (std::size_t i = 0; i < got.size(); ++i) {
            CString want = c.lines[i];
            // A star counts only as the last character and leaves the rest of the line open; the
            // comparison then covers the text before it.
            if (want.Right(1) == "*")
                EXPECT_EQ(got[i].Left(want.GetLength() - 1), want.Left(want.GetLength() - 1)) << c.group << "/" << c.n;
            else
                EXPECT_EQ(got[i], want) << c.group << "/" << c.n;
        }
    }
    // The counter in mode 7 reads its operand as two characters.
    EXPECT_NE(job.ListingLinesOf(LG_C, 1)[0].Find(S(61567) + "Low," + S(61569) + "I01"), -1);
}

// The printed text of each comparator mode, read as a user reads it, says
// what the relay does at Ax below, at and above the value compared with.
TEST_F(PlanTest, ComparatorModeTextsSayWhatTheRelayDoes)
{
    using namespace comparatormodes;
    BuildFixture(0);
    for (const RelayOutputs& relay : kRelay) {
        BYTE* r = view->Program().Params.Record(PT_G, 1);
        // Writes the mode into the high half and zeroes the low half; the other bytes keep the
        // fixture's values, which do not matter because only the mode text is read.
        r[1] = BYTE(relay.mode << 4);
        CLadderPrintJob& job = Job();
        const std::vector<CString> lines = job.ListingLinesOf(LG_G, 1);
        // ListingLinesOf returns the mode text whole. Breaking it to the column width happens in
        // BuildParameterListing, so a sentence can be read here in one piece.
        ASSERT_EQ(lines.size(), 1u) << "mode " << relay.mode;
        // "G01;<mode>:<text>;<values>"
        const std::string line = lines[0].GetString();
        const std::string head = "G01;" + std::to_string(relay.mode) + ":";
        ASSERT_EQ(line.compare(0, head.size(), head), 0) << line;
        const std::string text = line.substr(head.size(), line.find(';', head.size()) - head.size());
        EXPECT_EQ(SaidOutputs(text, relay.mode), relay.out) << "mode " << relay.mode << ": " << text;
    }
}

TEST_F(PlanTest, ListingSortsByNumberAndListsEveryUse)
{
    BuildFixture(0);
    Empty();
    // The 07 byte is written as a hex escape, which swallows any hex digits after it. T, P, L and
    // Q are not hex digits; a name starting with A to F would need the literal split in two.
    Coil(0, "\x07T05");
    Coil(1, "AR02");
    Coil(2, "\x07T01");
    Coil(3, "AR01");
    Coil(4, "AR01");
    Coil(5, "\x07P01"); // pulse blocks are not listed
    Coil(6, "\x07L01");
    Coil(7, "\x07Q01");
    Job().BuildParameterListing();
    // (Long mode texts go on in lines of their own, without a name.)
    auto named = [this](ListingGroup group) {
        std::vector<CString> lines;
        for (const CString& line : Job().ParameterListing[group])
            if (line.Left(2) != " ;")
                lines.push_back(line);
        return lines;
    };
    const std::vector<CString> timers = named(LG_T);
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_EQ(timers[0].Left(4), "T01;");
    EXPECT_EQ(timers[1].Left(4), "T05;");
    const std::vector<CString> ramps = named(LG_AR);
    // Each use of an AR block lists three lines and repeats are not merged: AR01 twice and AR02
    // once make nine. Timers, by contrast, appear here in number order although T05 was placed
    // first.
    ASSERT_EQ(ramps.size(), 9u);
    const char* names[9] = {"AR01;", "AR01;", "AR01; ;", "AR01;", "AR01;", "AR01; ;", "AR02;", "AR02;", "AR02; ;"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(ramps[std::size_t(i)].Left(int(std::strlen(names[i]))), names[i]) << i;
    // The total must be made up of these two groups alone, which proves that the P, L and Q coils
    // added no lines anywhere.
    EXPECT_EQ(Job().ListingLineCount(), int(Job().ParameterListing[LG_T].size() + Job().ParameterListing[LG_AR].size()));
}

// The text-screen pages count the screens of the model that hold
// something, eight a page.
TEST_F(PlanTest, TextScreenPagesCountTheScreensInUse)
{
    // Eight screens fill a page, so 9 need two and 31 need four. Twenty on the small model give
    // two pages instead of three, so no more than sixteen of them are counted.
    const struct {
        int used; // screens H01.. that hold a character
        int small;
        int K;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {8, 0, 1}, {9, 0, 2}, {31, 0, 4}, {20, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.used << " small " << c.small);
        BuildFixture(0);
        ShowChangedProgram(*view,
                           [&](CLadderProgram& prog) { std::memset(prog.TextScreens, ' ', sizeof prog.TextScreens); });
        for (int h = 1; h <= c.used; ++h)
            ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.TextScreens[h][0] = 'A'; });
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SmallProgram = c.small; });
        Job().Options.TextScreens = 1;
        EXPECT_EQ(Plan().TextScreen, c.K);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SmallProgram = 0; });
    }
}

// A mode text longer than its column goes on in lines of its own, broken
// at blanks; the block's line keeps its name and values.
TEST_F(PlanTest, LongModeTextsBreakAtBlanks)
{
    BuildFixture(0);
    Empty();
    Coil(0, "\x07T01");
    Coil(1, "\x07H01");
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        prog.Params.Record(PT_T, 1)[1] = 0x10;
        prog.Params.Record(PT_H, 1)[1] = 0x10;
    });
    Job().BuildParameterListing();
    // Both modes have texts too long for the 30-character column, and the two groups show that the
    // wrapping is not special to timers.
    const struct {
        ListingGroup group;
        CString name, mode;
    } cases[] = {{LG_T, "T01", "1:" + S(61460)}, {LG_H, "H01", "1:" + S(61499)}};
    for (const auto& c : cases) {
        const std::vector<CString>& lines = Job().ParameterListing[c.group];
        ASSERT_GE(lines.size(), 2u) << c.name;
        CString joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const CString& line = lines[i];
            // A line is name, mode text and values, parted by semicolons. The piece between the
            // first two is what has to fit the column; a continuation carries a single blank as
            // its name.
            const int semi1 = line.Find(';'), semi2 = line.Find(';', semi1 + 1);
            ASSERT_GT(semi2, semi1) << line;
            EXPECT_EQ(line.Left(semi1), i == 0 ? c.name : CString(" "));
            const CString piece = line.Mid(semi1 + 1, semi2 - semi1 - 1);
            EXPECT_LE(piece.GetLength(), 30) << piece;
            // Each break replaces one blank, so putting a blank back between pieces must restore
            // the full text exactly; a lost, split or doubled word would show up in the comparison
            // below.
            joined += (i ? " " : "") + piece;
        }
        EXPECT_EQ(joined, c.mode) << "every word, none cut";
    }
    EXPECT_NE(Job().ParameterListing[LG_T][0].Find("sec"), -1) << "the values stay on the block's line";
}
