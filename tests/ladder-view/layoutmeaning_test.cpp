// The conversion between four and six elements a row keeps what every row
// means: the program is simulated scan by scan before and after each
// conversion, and every row's coil gets power in the same scans. The
// conversion is a step undo takes back.
#include "tests/ladder-sim/simfixture.h"
#include "tests/ladder-view/ladview_fixture.h"

#include "ladder/view/ladtools.h"

#include <cstring>
#include <string>
#include <vector>

namespace ladviewtest {
namespace layoutmeaning {

// Program rows of four elements: contacts in series and in parallel (vertical
// links at the first and the last junction), negated and edge contacts, coils
// in every mode, a coil the path never reaches, a row without a coil.
const char* const kRows[] = {
    "I01\x03i02-----\x07Q01", // (I01 or I03) and not I02
    "I03\x0D            ",    // the parallel branch of row 0, no coil
    "I04-D-------\x07Q03",    // the rising edge of I04
    "I05-d-------\x07Q04",    // the falling edge of I05
    "I01-I02-I03-\x07M01",    // three contacts in series
    "M01---------\xE2Q05",    // set
    "I06-        \xE3Q05",    // reset, never reached: a gap before the coil
    "I02---------PQ06",       // toggle
    "I01-----I02\x03\x07Q07", // (I01 and I02) or (I03 and I04) into both coils
    "I03-----I04\x0D\x07Q08",
    "i01---------    ",    // a rung without a coil
    "Q01-M01-d---\x07Q02", // a falling edge in the last contact column
    "D-----------\x07M02", // an edge contact in the first column never passes
};
constexpr int kRowCount = int(std::size(kRows));
// The junctions of the vertical links: program row below the link, contact column.
const int kLinks[][2] = {{1, 0}, {9, 2}};
// A comment row among the program rows (displayed row 4).
constexpr int kCommentRow = 4;

constexpr int kInputs = 6;
// Inputs I01 .. I06 scan by scan: every pattern in Gray code order, up and
// down again, so that each scan switches one input and every edge comes.
std::vector<int> InputSequence()
{
    std::vector<int> codes;
    for (int i = 0; i < (1 << kInputs); ++i)
        codes.push_back(i ^ (i >> 1));
    for (int i = (1 << kInputs) - 1; i >= 0; --i)
        codes.push_back(i ^ (i >> 1));
    return codes;
}

// Scan by scan: whether each program row's coil gets power ('-' for a row
// without a coil, whose power drives nothing), then the states of Q01 ..
// Q08 and M01 .. M02.
std::vector<std::string> Simulate(const CLadderProgram& shown)
{
    CLadderProgram program(shown);
    LadderOperandStates states;
    LadderLiveValues live;
    simtest::ClockHost host;
    CLadderSimulation sim(program, states, live, host);
    host.Sim = &sim;
    sim.Start(false);
    const int coilCell = program.ElementsPerRow() - 1;
    std::vector<std::string> scans;
    for (int code : InputSequence()) {
        for (int i = 0; i < kInputs; ++i)
            states.State[LK_I][i + 1] = (code >> i) & 1;
        host.Advance(400);
        std::string scan;
        for (int r = 0; r < program.ProgramRows; ++r) {
            const BYTE kind = program.LadderTextGrid[r * program.CharsPerRow + 4 * coilCell + 1];
            if (kind == ' ' || kind == 0)
                scan += '-';
            else
                scan += program.CellPowerPairs[r * LAD_CELLS_PER_ROW_MAX + coilCell][0] == 1 ? '1' : '0';
        }
        scan += ' ';
        for (int q = 1; q <= 8; ++q)
            scan += char('0' + states.State[LK_Q][q]);
        for (int m = 1; m <= 2; ++m)
            scan += char('0' + states.State[LK_M][m]);
        scans.push_back(scan);
    }
    return scans;
}

// The first 200 program rows of each scan: the rows both layouts have.
std::vector<std::string> SharedRows(std::vector<std::string> scans)
{
    for (std::string& s : scans)
        s = s.substr(0, 200) + s.substr(s.find(' '));
    return scans;
}

class LayoutMeaningTest : public LadViewTest {
protected:
    void BuildProgram()
    {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            for (int r = 0; r < kRowCount; ++r)
                std::memcpy(prog.LadderTextGrid + r * 16, kRows[r], 16);
            for (const auto& l : kLinks)
                prog.LadderLinkGrid[l[0] * 16 + 4 * l[1] + 2] = 3;
            for (int d = LAD_MAX_DISPLAYED_ROWS - 1; d > kCommentRow; --d)
                prog.RowFlagTable[d] = prog.RowFlagTable[d - 1];
            prog.RowFlagTable[kCommentRow] = 1;
            ++prog.DisplayedRows;
            std::strcpy(prog.RowCommentTable[kCommentRow][0], "Outputs");
            prog.RecountUsage();
        });
        view->SaveUndoSnapshot();
    }
    // Both grids whole, or their first `bytes`.
    std::string Grids(std::size_t bytes = LAD_GRID_BYTES) const
    {
        const CLadderProgram& p = view->Program();
        return std::string(reinterpret_cast<const char*>(p.LadderTextGrid), bytes) +
               std::string(reinterpret_cast<const char*>(p.LadderLinkGrid), bytes);
    }
    std::string Row(int p) const
    {
        const CLadderProgram& prog = view->Program();
        return std::string(reinterpret_cast<const char*>(prog.LadderTextGrid) + p * prog.CharsPerRow,
                           std::size_t(prog.CharsPerRow));
    }
};

TEST_F(LayoutMeaningTest, EveryRowMeansTheSameInBothLayoutsAndTheConversionUndoes)
{
    BuildProgram();
    const std::vector<std::string> four = Simulate(view->Program());
    // The program does something: coils come on and go off again.
    ASSERT_NE(four.front(), four[std::size_t(1) << kInputs]);
    const std::string fourGrids = Grids();
    const int fourRows = view->Program().DisplayedRows;

    Command(ID_LAD_SIX_ELEMENT_ROWS);
    ASSERT_EQ(view->Program().RowLayout, 1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Simulate(view->Program()), SharedRows(four));
    // The rows with a coil reach it through two links; the others stay as they were.
    const std::string link = "----", empty = "    ";
    EXPECT_EQ(Row(0), std::string("I01\x03") + "i02-" + link + link + link + "\x07Q01");
    EXPECT_EQ(Row(10), "i01-" + link + link + empty + empty + empty);
    EXPECT_TRUE(view->GetDocument()->IsModified());
    const std::string sixGrids = Grids();

    // Undo takes the conversion back whole; redo makes it again.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(view->Program().RowLayout, 0);
    EXPECT_EQ(view->Program().CharsPerRow, 16);
    EXPECT_EQ(view->Program().DisplayedRows, fourRows);
    EXPECT_EQ(Grids(), fourGrids);
    EXPECT_EQ(Simulate(view->Program()), four);
    Command(ID_EDIT_REDO);
    EXPECT_EQ(view->Program().RowLayout, 1);
    EXPECT_EQ(Grids(), sixGrids);

    // Back to four elements: the links of the extra columns go, the meaning
    // stays, and the 200 rows both layouts have are as they were.
    const std::vector<std::string> six = Simulate(view->Program());
    Command(ID_LAD_FOUR_ELEMENT_ROWS);
    ASSERT_EQ(view->Program().RowLayout, 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(SharedRows(Simulate(view->Program())), six);
    constexpr std::size_t kSharedBytes = 200 * 16;
    EXPECT_EQ(Grids(kSharedBytes), fourGrids.substr(0, kSharedBytes) + fourGrids.substr(LAD_GRID_BYTES, kSharedBytes));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(view->Program().RowLayout, 1);
    EXPECT_EQ(Grids(), sixGrids);
}

// Six-element rows whose extra columns hold more than a path on to the coil
// have no four-element form: the program stays as it is. A row without a
// coil needs nothing there.
TEST_F(LayoutMeaningTest, RowsWhoseExtraColumnsMeanSomethingStaySixElementsWide)
{
    Command(ID_LAD_SIX_ELEMENT_ROWS);
    ASSERT_EQ(view->Program().RowLayout, 1);
    const std::string link = "----", empty = "    ", coil = "\x07Q01";
    struct Case {
        const char* name;
        std::string row;
        bool converts;
    } cases[] = {
        {"a contact in column 4", "I01-" + link + link + "I02-" + link + coil, false},
        {"an edge contact in column 5", "I01-" + link + link + link + "D---" + coil, false},
        {"a gap before the coil", "I01-" + link + link + link + empty + coil, false},
        {"links and no coil", "I01-" + link + link + link + link + empty, true},
        {"a gap and no coil", "I01-" + link + link + empty + link + empty, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowChangedProgram(*view,
                           [&](CLadderProgram& prog) { std::memcpy(prog.LadderTextGrid, c.row.data(), c.row.size()); });
        const std::string before = Grids();
        Command(ID_LAD_FOUR_ELEMENT_ROWS);
        if (c.converts) {
            EXPECT_EQ(view->Program().RowLayout, 0);
            EXPECT_TRUE(Messages().empty());
            EXPECT_EQ(Row(0), c.row.substr(0, 12) + empty);
            Command(ID_LAD_SIX_ELEMENT_ROWS);
            ASSERT_EQ(view->Program().RowLayout, 1);
            continue;
        }
        EXPECT_EQ(view->Program().RowLayout, 1);
        EXPECT_EQ(Grids(), before);
        EXPECT_EQ(Messages(), (std::vector<std::string>{ladtest::Text(IDS_LAD_NO_FOUR_ELEMENTS).GetString()}));
    }
}

} // namespace layoutmeaning
} // namespace ladviewtest
