// Every command of the Edit and Ladder menus that changes the program, used
// as the user uses it, leaves the window as a whole repaint draws it: the row
// numbers at their rungs (rows come and go and the view may scroll), the free
// count of the header band and the used operands of the state block counted
// afresh. The program is 17 rows with two rows pasted below them, seen from
// its last rows, as the user works at the end of a program.
#include "tests/ladder-view/ladview_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "ladder/app/ladselectmodel.h"
#include "ladder/view/ladtools.h"

#include <cstdio>
#include <functional>

namespace ladviewtest {
namespace {

// The program: rows 1 to 17 each hold a marker contact and a timer coil of
// the row's own number, row 15 also I03 (the program's only I); rows 18 and
// 19 are rows 1 and 2 pasted again. 39 cells used of 300 rows x 4. The cases
// work on the rows in view, 10 to 20.
constexpr int kOwnRows = 17;
constexpr int kPastedRows = 2;
constexpr int kUsedCells = (kOwnRows + kPastedRows) * 2 + 1;
constexpr int kFreeCells = 300 * 4 - kUsedCells;
// Displayed rows (from 0) of the rows the cases work on.
constexpr int kRowWithI03 = 14;
constexpr int kWorkRow = 11; // the row the tools are used on
constexpr int kFirstPasted = kOwnRows;
constexpr int kFirstEmpty = kOwnRows + kPastedRows;
// Grid columns of the 4-element rows: contact cells 0, 2, 4, link columns
// between them, the coil at 6.
constexpr int kCol0 = 0, kCol1 = 2, kCol2 = 4, kCoilCol = 6;
// Where I03 stands in the I usage string ("I:123...": I01 at index 2).
constexpr int kI03Mark = 4;
// The model the program is changed to: RQ7-20KTL-D, 300 rows of 4 elements.
constexpr int kOtherModel = 15;

class ChangeRepaintTest : public LadViewTest {
protected:
    QPoint At(int col, int d) const { return QPoint(Xc(X0() + 11 + 62 * col), Y(51 + 62 * d)); }
    void Move(int col, int d)
    {
        QTest::mouseMove(client, At(col, d));
        vlm::PumpMessages(0);
    }
    void Click(int col, int d)
    {
        Move(col, d);
        QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, At(col, d));
        vlm::PumpMessages(0);
    }
    void Key(int key)
    {
        QTest::keyClick(client, Qt::Key(key));
        vlm::PumpMessages(0);
    }
    void Do(UINT id)
    {
        Command(id);
        vlm::PumpMessages(0);
    }
    // Marks displayed rows first .. last as a block, by the pointer's row.
    void MarkRows(int first, int last)
    {
        Move(kCol0, first);
        Do(ID_LAD_BLOCK_START);
        Move(kCol0, last);
        Do(ID_LAD_BLOCK_END);
    }

    void BuildProgram()
    {
        ShowChangedProgram(*view, [](CLadderProgram& prog) {
            char text[8];
            for (int r = 0; r < kOwnRows + kPastedRows; ++r) {
                const int n = r < kOwnRows ? r + 1 : r - kOwnRows + 1;
                BYTE* row = prog.LadderTextGrid + r * prog.CharsPerRow;
                std::snprintf(text, sizeof text, "M%02X", n);
                std::memcpy(row, text, 3);
                std::snprintf(text, sizeof text, "\x07T%02X", n);
                std::memcpy(row + prog.CharsPerRow - 4, text, 4);
            }
            std::memcpy(prog.LadderTextGrid + kRowWithI03 * prog.CharsPerRow + 4, "I03", 3);
            prog.RecountUsage();
        });
        view->ResetUndoRing();
        view->SaveUndoSnapshot();
        view->GetDocument()->SetModifiedFlag(FALSE);
        ASSERT_EQ(view->Program().FreeCellCount, kFreeCells);
        // The program's end at the bottom of the window.
        view->ScrollToRow(kFirstEmpty + 1);
        ShownWindow();
    }

    QImage WholeRepaint()
    {
        view->Invalidate(TRUE);
        return ShownWindow();
    }
    bool I03Used() const { return view->Program().OperandUsageStrings[US_I][kI03Mark] == '*'; }
};

struct ProgramCommand {
    const char* Name;
    std::function<void()> Use;
    int Free;     // the free cells after it
    bool I03Used; // whether the state block marks I03 after it
};

TEST_F(ChangeRepaintTest, EveryProgramChangeRepaintsRowsNumbersAndCounts)
{
    const ProgramCommand commands[] = {
        {"Delete Block Rows on the pasted rows",
         [this] {
             Click(kCol0, kFirstPasted + 1); // the cursor on the last pasted row
             MarkRows(kFirstPasted, kFirstPasted + 1);
             Do(ID_LAD_DELETE_BLOCK_ROWS);
         },
         kFreeCells + 4, true},
        {"Delete key on I03",
         [this] {
             Click(kCol1, kRowWithI03);
             Key(Qt::Key_Delete);
         },
         kFreeCells + 1, false},
        {"Erase tool on I03",
         [this] {
             Do(ID_LAD_DELETE_BLOCK_ROWS); // no block: arms the eraser
             Click(kCol1, kRowWithI03);
         },
         kFreeCells + 1, false},
        {"Contact I placed", [this] { Do(ID_LAD_TOOL_I), Click(kCol2, kWorkRow); }, kFreeCells - 1, true},
        {"Coil Q placed", [this] { Do(ID_LAD_TOOL_Q), Click(kCoilCol, kFirstEmpty); }, kFreeCells - 1, true},
        {"Horizontal link", [this] { Do(ID_LAD_TOOL_HLINK), Click(kCol1, kWorkRow); }, kFreeCells - 1, true},
        {"Vertical link", [this] { Do(ID_LAD_TOOL_VLINK), Click(1, kWorkRow); }, kFreeCells, true},
        {"Insert Row", [this] { Do(ID_LAD_TOOL_INSERT_ROW), Click(kCol0, kWorkRow); }, kFreeCells, true},
        {"Insert Comment Row", [this] { Do(ID_LAD_TOOL_COMMENT_ROW), Click(kCol0, kWorkRow); }, kFreeCells, true},
        {"Cut Block of the pasted rows",
         [this] {
             Click(kCol0, kFirstPasted + 1);
             MarkRows(kFirstPasted, kFirstPasted + 1);
             Do(ID_LAD_BLOCK_CUT);
         },
         kFreeCells + 4, true},
        {"Paste Block of two rows at the end",
         [this] {
             MarkRows(kWorkRow, kWorkRow + 1);
             Do(ID_LAD_BLOCK_COPY);
             Click(kCol0, kFirstEmpty);
             Do(ID_LAD_BLOCK_PASTE);
         },
         kFreeCells - 4, true},
        {"Undo of a Delete Block Rows",
         [this] {
             MarkRows(kFirstPasted, kFirstPasted + 1);
             Do(ID_LAD_DELETE_BLOCK_ROWS);
             Do(ID_EDIT_UNDO);
         },
         kFreeCells, true},
        {"Redo of a Delete Block Rows",
         [this] {
             MarkRows(kFirstPasted, kFirstPasted + 1);
             Do(ID_LAD_DELETE_BLOCK_ROWS);
             Do(ID_EDIT_UNDO);
             ShownWindow();
             Do(ID_EDIT_REDO);
         },
         kFreeCells + 4, true},
        {"Clear Row Comments",
         [this] {
             Do(ID_LAD_TOOL_COMMENT_ROW), Click(kCol0, kWorkRow);
             Key(Qt::Key_Escape);
             ShownWindow();
             Do(ID_LAD_CLEAR_ROW_COMMENTS);
         },
         kFreeCells, true},
        // Every row with a coil goes on to it through the two new cells.
        {"6-Element Rows", [this] { Do(ID_LAD_SIX_ELEMENT_ROWS); }, 200 * 6 - kUsedCells - 2 * (kOwnRows + kPastedRows),
         true},
        {"4-Element Rows after 6",
         [this] {
             Do(ID_LAD_SIX_ELEMENT_ROWS);
             ShownWindow();
             Do(ID_LAD_FOUR_ELEMENT_ROWS);
         },
         kFreeCells, true},
        {"Change Model",
         [this] {
             onSelectModel = [](lad::CSelectModelDlg* dlg) { dlg->m_cbModels.SetCurSel(kOtherModel); };
             Do(ID_LAD_CHANGE_MODEL);
             onSelectModel = nullptr;
         },
         kFreeCells, true},
    };
    for (const ProgramCommand& c : commands) {
        SCOPED_TRACE(c.Name);
        ASSERT_NE(NewProgram(0), nullptr);
        view = View();
        client = view->GetClientWidget();
        ASSERT_NO_FATAL_FAILURE(BuildProgram());
        c.Use();
        const QImage shown = ShownWindow();
        EXPECT_TRUE(view->GetDocument()->IsModified());
        EXPECT_EQ(view->Program().FreeCellCount, c.Free);
        EXPECT_EQ(I03Used(), c.I03Used);
        const QImage whole = WholeRepaint();
        ASSERT_FALSE(whole.isNull());
        EXPECT_TRUE(shown == whole) << "parts of the window were left as they were before the command";
        if (!(shown == whole)) {
            const std::string name = std::string("change-repaint-") + c.Name + ".png";
            shown.save(QString::fromStdString(testenv::OutputDir() + "/shown-" + name));
            whole.save(QString::fromStdString(testenv::OutputDir() + "/whole-" + name));
        }
        Key(Qt::Key_Escape); // no tool stays armed for the next
    }
}

} // namespace
} // namespace ladviewtest
