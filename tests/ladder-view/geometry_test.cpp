// Points to cells at the edges of the grid, empty rows, the edit cursor,
// scrolling by whole rows with the bar and the wheel, the parameter box that
// follows the pointer, the swallowed Ctrl+F4, and the repaint strips.
#include "tests/ladder-view/ladview_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/gui/wndimpl.h"

namespace ladviewtest {
namespace {

class GeometryTest : public LadViewTest {
protected:
    // The logical centre of grid column c, displayed row d.
    CPoint Cell(int c, int d) const { return CPoint(X0() - 20 + 62 * c + 31, 20 + 62 * d + 31); }
    QScrollBar* VBar() const
    {
        auto* area = qobject_cast<QAbstractScrollArea*>(view->GetWidget());
        return area ? area->verticalScrollBar() : nullptr;
    }
    int ScrollY() const { return view->GetScrollPosition().y; }
    // One wheel notch (or several in one message) at a client point.
    void Wheel(QPoint at, int delta, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWheelEvent e(QPointF(at), QPointF(client->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(client, &e);
        vlm::PumpMessages(0);
    }
};

TEST_F(GeometryTest, LadderOriginByWidthAndLayout)
{
    EXPECT_EQ(CRQ7LADDERView::LadderOriginX(CRect(0, 0, 1000, 600), 0), 333);
    EXPECT_EQ(CRQ7LADDERView::LadderOriginX(CRect(0, 0, 1000, 600), 1), 250);
    EXPECT_EQ(CRQ7LADDERView::LadderOriginX(CRect(0, 0, 600, 600), 0), 200);
    EXPECT_EQ(CRQ7LADDERView::LadderOriginX(CRect(0, 0, 600, 600), 1), 200);
    EXPECT_EQ(CRQ7LADDERView::LadderOriginX(CRect(0, 0, 799, 600), 1), 266);
    EXPECT_EQ(CRQ7LADDERView::LadderOriginX(CRect(0, 0, 800, 600), 1), 200);
}

TEST_F(GeometryTest, PointsToCellsAtTheEdges)
{
    BuildFixture(0);
    view->Display().SetLayoutRect(CRect(0, 0, 1000, 700));
    const int x0 = 333;
    ASSERT_EQ(X0(), x0);
    // 19 pixels left of X0 is column 0 inside the grid; 20 pixels left is outside.
    EXPECT_EQ(view->GridColumnAt(x0 - 19), 0);
    EXPECT_TRUE(view->InGridArea(CPoint(x0 - 19, 30)));
    EXPECT_FALSE(view->InGridArea(CPoint(x0 - 20, 30)));
    EXPECT_FALSE(view->InGridArea(CPoint(x0 + 10, 20))); // the top margin
    EXPECT_TRUE(view->InGridArea(CPoint(x0 + 413, 30)));
    EXPECT_FALSE(view->InGridArea(CPoint(x0 + 414, 30)));
    EXPECT_EQ(view->GridColumnAt(x0 + 42), 1); // columns meet at X0 + 42
    EXPECT_EQ(view->GridColumnAt(x0 + 41), 0);
    EXPECT_EQ(CRQ7LADDERView::DisplayedRowAt(81), 0);
    EXPECT_EQ(CRQ7LADDERView::DisplayedRowAt(82), 1);

    // Rows 0 and 1 are program rows 0 and 1; row 2 is a comment row, row 3 is program row 2.
    EXPECT_EQ(view->CellIndexAt(Cell(0, 0).x, Cell(0, 0).y), 0);
    EXPECT_EQ(view->CellIndexAt(Cell(4, 1).x, Cell(4, 1).y), 16 + 8);
    EXPECT_EQ(view->CellIndexAt(Cell(6, 0).x, Cell(6, 0).y), 12); // the coil cell
    EXPECT_EQ(view->CellIndexAt(Cell(2, ROW_BELOW_COMMENT).x, Cell(2, ROW_BELOW_COMMENT).y), 2 * 16 + 4);
    EXPECT_EQ(view->CellIndexAt(Cell(1, 0).x, Cell(1, 0).y), -1); // a link column
    view->Editing().SetTool(18);                                         // a link tool takes the cell to its left
    EXPECT_EQ(view->CellIndexAt(Cell(1, 0).x, Cell(1, 0).y), 0);
    view->Editing().SetTool(0);

    int d = -1;
    EXPECT_EQ(view->ConnectorIndexAt(Cell(1, 0).x, Cell(1, 0).y, &d), 3);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(view->ConnectorIndexAt(Cell(5, 1).x, Cell(5, 1).y), 16 + 11);
    EXPECT_EQ(view->ConnectorIndexAt(Cell(1, ROW_BELOW_COMMENT).x, Cell(1, ROW_BELOW_COMMENT).y), 2 * 16 + 3);
    EXPECT_EQ(view->ConnectorIndexAt(Cell(1, ROW_COMMENT).x, Cell(1, ROW_COMMENT).y), -1);
    EXPECT_EQ(view->ConnectorIndexAt(Cell(0, 0).x, Cell(0, 0).y), -1);
    EXPECT_EQ(view->ConnectorIndexAt(Cell(6, 0).x, Cell(6, 0).y), -1); // the coil column is no link column
}

TEST_F(GeometryTest, CommentRowAboveShiftsTheIndexInBothLayouts)
{
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        BuildFixture(layout);
        std::fill(std::begin(view->Program().RowFlagTable), std::end(view->Program().RowFlagTable), BYTE(0));
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.DisplayedRows = prog.ProgramRows; });
        CommentRow(0, "on top");
        // Second displayed row under one comment row, contact column 2: program row 0, contact cell 1.
        EXPECT_EQ(view->CellIndexAt(Cell(2, 1).x, Cell(2, 1).y), 4);
        EXPECT_EQ(view->ConnectorIndexAt(Cell(3, 1).x, Cell(3, 1).y), 7);
        const int coil = view->GridColumns() - 1;
        EXPECT_EQ(view->CellIndexAt(Cell(coil, 2).x, Cell(coil, 2).y),
                  view->Program().CharsPerRow + view->Program().CharsPerRow - 4);
        if (layout) {
            EXPECT_EQ(view->ConnectorIndexAt(Cell(9, 1).x, Cell(9, 1).y), 19);
        }
    }
}

TEST_F(GeometryTest, EmptyRows)
{
    BuildFixture(1);
    EXPECT_FALSE(view->IsRowEmpty(ROW_CONTACTS));
    EXPECT_FALSE(view->IsRowEmpty(ROW_COMMENT)); // a comment row is never empty
    const int d = ROW_FIRST_BLOCK + kBlockCoilCount + 2;
    const int p = ProgramRow(d);
    ASSERT_GE(p, 0);
    EXPECT_TRUE(view->IsRowEmpty(d));
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* row = prog.LadderTextGrid + p * 24;
        row[3] = '-';   // a connector alone does not count
        row[20] = 0x07; // nor a coil function code without its kind letter
    });
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.LadderLinkGrid[p * 24 + 2] = 1; });
    EXPECT_TRUE(view->IsRowEmpty(d));
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.LadderLinkGrid[p * 24 + 6] = 3; });
    EXPECT_FALSE(view->IsRowEmpty(d));
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.LadderLinkGrid[p * 24 + 6] = 0; });
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        prog.LadderTextGrid[p * 24 + 17] = '0'; // the second character of contact cell 4
    });
    EXPECT_FALSE(view->IsRowEmpty(d));
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        prog.LadderTextGrid[p * 24 + 17] = ' ';
        prog.LadderTextGrid[p * 24 + 22] = '1'; // the coil's first digit
    });
    EXPECT_FALSE(view->IsRowEmpty(d));
}

TEST_F(GeometryTest, CursorKeepsOneMarkedCell)
{
    BuildFixture(0);
    EXPECT_EQ(view->FindCursor().Column, 0);
    EXPECT_EQ(view->FindCursor().Row, 0);
    view->SetCursor(5, 7);
    EXPECT_EQ(view->FindCursor().Column, 5);
    EXPECT_EQ(view->FindCursor().Row, 7);
    EXPECT_EQ(std::count(std::begin(view->Program().CursorMatrix), std::end(view->Program().CursorMatrix), 1), 1);
    view->SetCursor(7, 3); // no column 7 in 4-element rows
    EXPECT_EQ(view->FindCursor().Column, 5);
    // The header shows the operand of the cursor cell.
    view->SetCursor(6, ROW_FIRST_BLOCK + 10); // the coil of PI01
    EXPECT_STREQ(view->CursorOperandText(view->FindCursor()).GetString(), "PI01");
    view->SetCursor(6, ROW_FIRST_BLOCK + 8);
    EXPECT_STREQ(view->CursorOperandText(view->FindCursor()).GetString(), "AS01");
    view->SetCursor(6, ROW_FIRST_BLOCK);
    EXPECT_STREQ(view->CursorOperandText(view->FindCursor()).GetString(), "T01");
    view->SetCursor(4, ROW_CONTACTS); // the edge contact
    EXPECT_STREQ(view->CursorOperandText(view->FindCursor()).GetString(), "D");
    view->SetCursor(1, ROW_CONTACTS); // a link column
    EXPECT_STREQ(view->CursorOperandText(view->FindCursor()).GetString(), "");
    view->SetCursor(0, ROW_COMMENT);
    EXPECT_STREQ(view->CursorOperandText(view->FindCursor()).GetString(), "");
}

TEST_F(GeometryTest, WheelScrollsOneRowWhateverTheDelta)
{
    BuildFixture(0);
    const QPoint at(10, 100);
    ASSERT_EQ(ScrollY(), 0);
    Wheel(at, -360);
    EXPECT_EQ(ScrollY(), 62);
    Wheel(at, -120);
    EXPECT_EQ(ScrollY(), 124);
    Wheel(at, 120);
    EXPECT_EQ(ScrollY(), 62);
    Wheel(at, 360);
    Wheel(at, 120);
    EXPECT_EQ(ScrollY(), 0);
}

TEST_F(GeometryTest, ThumbAndBarKeepWholeRows)
{
    BuildFixture(0);
    QScrollBar* bar = VBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->maximum(), 1000);
    for (int track : {100, 61, 62, 1000, 4321}) {
        bar->setSliderPosition(track);
        vlm::PumpMessages(0);
        EXPECT_EQ(ScrollY(), track / 62 * 62) << track;
    }
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(ScrollY() % 62, 0);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(ScrollY(), 0);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(ScrollY(), bar->maximum());
    // The last row can be reached: the range covers every displayed row.
    CRect rc;
    view->GetClientRect(&rc);
    EXPECT_GE(ScrollY() + rc.Height(), 20 + 62 * view->Program().DisplayedRows);
}

TEST_F(GeometryTest, HoverBoxFollowsTheCoilUnderThePointer)
{
    BuildFixture(0);
    const int coil = view->GridColumns() - 1;
    const CPoint c = Cell(coil, ROW_FIRST_BLOCK);
    const QPoint at(Xc(c.x), Y(c.y));
    QTest::mouseMove(client, at);
    vlm::PumpMessages(0);
    EXPECT_EQ(view->BoxMarks().Hovered(ROW_FIRST_BLOCK), 1);
    Wheel(at, -120);
    EXPECT_EQ(view->BoxMarks().Hovered(ROW_FIRST_BLOCK), 0);
    EXPECT_EQ(view->BoxMarks().Hovered(ROW_FIRST_BLOCK + 1), 1);
    // Off the coil column the hover goes.
    QTest::mouseMove(client, QPoint(Xc(Cell(0, 3).x), at.y()));
    vlm::PumpMessages(0);
    EXPECT_EQ(view->BoxMarks().HoveredRows(), 0);
    // A click on a block coil pins its box; a second click releases it.
    QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(view->BoxMarks().Pinned(ROW_FIRST_BLOCK + 1), 1);
    QTest::mouseMove(client, QPoint(Xc(Cell(0, 3).x), at.y()));
    EXPECT_EQ(view->BoxMarks().Pinned(ROW_FIRST_BLOCK + 1), 1); // stays while the pointer moves away
    QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(view->BoxMarks().Pinned(ROW_FIRST_BLOCK + 1), 0);
}

TEST_F(GeometryTest, CtrlF4IsSwallowed)
{
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F4;
    vlm::NoteInputState(Qt::ControlModifier, Qt::NoButton); // Ctrl held
    EXPECT_TRUE(view->PreTranslateMessage(&msg));
    QTest::keyClick(view->GetWidget(), Qt::Key_F4, Qt::ControlModifier);
    vlm::PumpMessages(0);
    EXPECT_EQ(View(), view); // the program's window is still open
    vlm::NoteInputState(Qt::NoModifier, Qt::NoButton);
    EXPECT_FALSE(view->PreTranslateMessage(&msg));
}

// Records the regions the view's client area is asked to paint.
class PaintRecorder : public QObject {
public:
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

TEST_F(GeometryTest, ScrollRepaintsOnlyTheStrips)
{
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        BuildFixture(layout);
        Grab();
        PaintRecorder recorder;
        client->installEventFilter(&recorder);
        Wheel(QPoint(10, 100), -120);
        vlm::PumpMessages(0);
        client->removeEventFilter(&recorder);
        const int x0 = X0(), bottom = view->Display().LayoutRect().bottom - 1, right = client->width() - 1;
        const int gridEnd = layout ? 661 : 413, boxStart = layout ? 664 : 416, boxEnd = layout ? 973 : 726;
        for (QPoint inside : {QPoint(x0 - 18, 20), QPoint(x0 + gridEnd - 1, bottom), QPoint(x0 - 60, 300),
                              QPoint(x0 - 26, 300), QPoint(x0 + boxStart, 20), QPoint(std::min(x0 + boxEnd - 1, right), 400)})
            EXPECT_TRUE(recorder.painted.contains(inside)) << inside.x() - x0 << "," << inside.y();
        for (QPoint outside : {QPoint(8, 80), QPoint(x0 - 100, 300), QPoint(x0 + 100, 10), QPoint(x0 - 20, 300),
                               QPoint(x0 + boxEnd + 1, 300)})
            EXPECT_FALSE(recorder.painted.contains(outside)) << outside.x() - x0 << "," << outside.y();
    }
}

TEST_F(GeometryTest, AWindowThatGrewIsDrawnAtItsNewOriginInItsFirstPaint)
{
    // The program's window is laid out at its full size only after its view
    // was set up, at the width of a child window not yet maximised.
    const CRect narrow(0, 0, 98, 500);
    CRect full;
    view->GetClientRect(&full);
    ASSERT_GT(full.Width(), narrow.Width());
    const int railX = CRQ7LADDERView::LadderOriginX(full, view->Program().RowLayout) - 20;
    const int y = Y(kLadTopMargin + 40);
    vlm::PumpMessages(0);
    PaintRecorder recorder;
    client->installEventFilter(&recorder);

    // One paint of the whole window: the rail stands at the new origin, and
    // nothing is left to paint again.
    view->Display().SetLayoutRect(narrow);
    QImage first = client->grab().toImage();
    EXPECT_EQ(PixelAt(first, railX, y), 0x000000u);
    recorder.painted = QRegion();
    vlm::PumpMessages(0);
    EXPECT_TRUE(recorder.painted.isEmpty());

    // A paint of a strip that moved the origin has the whole window painted
    // again.
    view->Display().SetLayoutRect(narrow);
    (void)client->grab(QRect(0, 0, client->width(), 30));
    recorder.painted = QRegion();
    vlm::PumpMessages(0);
    client->removeEventFilter(&recorder);
    EXPECT_TRUE(recorder.painted.contains(QRect(0, 0, client->width(), client->height())));
}

// A window that grew taller but not wider keeps its layout rectangle; the
// strips still reach the bottom of the window.
TEST_F(GeometryTest, StripsReachTheBottomOfATallerWindow)
{
    BuildFixture(0);
    Grab();
    CRect shorter = view->Display().LayoutRect();
    shorter.bottom = 300;
    view->Display().SetLayoutRect(shorter);
    PaintRecorder recorder;
    client->installEventFilter(&recorder);
    Wheel(QPoint(10, 100), -120);
    vlm::PumpMessages(0);
    client->removeEventFilter(&recorder);
    EXPECT_TRUE(recorder.painted.contains(QPoint(X0() + 100, client->height() - 1)));
    EXPECT_TRUE(recorder.painted.contains(QPoint(X0() - 40, client->height() - 1)));
}

TEST_F(GeometryTest, RepaintRegionsOfAnEdit)
{
    BuildFixture(0);
    Grab();
    const int x0 = X0(), b = view->Display().LayoutRect().bottom - 1;
    struct Case {
        void (CRQ7LADDERView::*invalidate)();
        int from, to; // the ladder band, X0-relative, right end excluded
        bool header;
    };
    const Case cases[] = {
        {&CRQ7LADDERView::InvalidateLadder, -18, 413, true},
        {&CRQ7LADDERView::InvalidateLadderWide, -18, 662, true},
        {&CRQ7LADDERView::InvalidateParamColumn, 416, 725, false},
    };
    for (const Case& c : cases) {
        PaintRecorder recorder;
        client->installEventFilter(&recorder);
        (view->*c.invalidate)();
        vlm::PumpMessages(0);
        client->removeEventFilter(&recorder);
        EXPECT_TRUE(recorder.painted.contains(QPoint(x0 + c.from, 20)));
        EXPECT_TRUE(recorder.painted.contains(QPoint(x0 + c.to - 1, b)));
        EXPECT_FALSE(recorder.painted.contains(QPoint(x0 + c.to, 300)));
        EXPECT_FALSE(recorder.painted.contains(QPoint(x0 + c.from - 1, 300)));
        EXPECT_FALSE(recorder.painted.contains(QPoint(x0 + c.from, 19)));
        // The cursor header's two lines.
        EXPECT_EQ(recorder.painted.contains(QPoint(50, 0)), c.header);
        EXPECT_EQ(recorder.painted.contains(QPoint(249, 34)), c.header);
    }
}

} // namespace
} // namespace ladviewtest
