// A running VLMFBD with one new diagram, driven through the diagram view's
// window with real mouse events, as a user would: tools from the palette and
// tool bar commands, moves and clicks at diagram points.
#pragma once
#include "tests/fbd-app/shell_fixture.h"

#include "fbd/model/operandtable.h"
#include "platform/gui/tooltip.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QImage>
#include <QTest>
#include <QWidget>

namespace viewtest {

// Palette commands (from the tool table of the palettes).
constexpr UINT ID_TOOL_INPUT = 32878;
constexpr UINT ID_TOOL_OUTPUT = 32880;
constexpr UINT ID_TOOL_HIGH = 32977;
constexpr UINT ID_TOOL_PULSE = 32896;
constexpr UINT ID_TOOL_D = 32899;
constexpr UINT ID_TOOL_TIMER = 32901;
constexpr UINT ID_TOOL_AND = 32888;
constexpr UINT ID_TOOL_AT = 33064;
constexpr UINT ID_TOOL_AS = 33058;
constexpr UINT ID_TOOL_BL = 33068;

class ViewTest : public shelltest::ShellTest {
protected:
    CVorloPCDoc* doc = nullptr;
    CVorloPCView* view = nullptr;
    QWidget* client = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(Start());
        doc = NewDiagram();
        ASSERT_NE(doc, nullptr);
        view = doc->FirstView();
        ASSERT_NE(view, nullptr);
        client = view->GetClientWidget();
        ASSERT_NE(client, nullptr);
        // The offscreen screen is small; the tests want a window wider than
        // one page at the larger zooms.
        frame->GetWidget()->showNormal();
        frame->GetWidget()->resize(1400, 1000);
        view->GetParentFrame()->MoveWindow(0, 0, 1300, 860);
        // The scripts click at zoom 1, where a pixel is a unit. (At 0.8 a
        // press maps pixels to units by truncation, and units that are
        // multiples of 5 cannot be hit.)
        ASSERT_FLOAT_EQ(view->GetZoom(), 0.8f);
        view->SetZoom(1.0f);
        vlm::PumpMessages(0);
        asked.clear();
    }

    // The client point whose diagram point is (x, y).
    QPoint At(int x, int y) const
    {
        int ox = 0, oy = 0;
        view->GridOffsets(ox, oy);
        CPoint s = view->GetScrollPosition();
        CPoint c(int(float(x) * view->GetZoom()) + ox - s.x, int(float(y) * view->GetZoom()) + oy - s.y);
        for (int i = 0; i < 3 && view->ClientToDiagram(c).x < x; ++i)
            ++c.x;
        for (int i = 0; i < 3 && view->ClientToDiagram(c).y < y; ++i)
            ++c.y;
        return QPoint(c.x, c.y);
    }

    void Move(int x, int y) { QTest::mouseMove(client, At(x, y)); }
    void Click(int x, int y)
    {
        Move(x, y);
        QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, At(x, y));
    }
    // Press at one diagram point, move in steps, release at the other.
    void Drag(int x0, int y0, int x1, int y1)
    {
        Move(x0, y0);
        QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, At(x0, y0));
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(client, At(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4));
        QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, At(x1, y1));
    }

    CItemBase* Block(const char* name) const { return view->Diagram().GetBlock(name); }
    // The pin of a block by direction and number text.
    const CPin* PinOf(const char* owner, int dir, const char* number) const
    {
        int i = view->Diagram().m_PinList.FindPin(owner, number, dir);
        return i >= 0 ? &view->Diagram().m_PinList.GetAt(i) : nullptr;
    }
    // Connects output `number` of one block to input `in` of another with the
    // Connect tool, as a user would: onto the first pin, click, onto the
    // second, click.
    void Connect(const char* from, const char* out, const char* to, const char* in)
    {
        const CPin* a = PinOf(from, 1, out);
        const CPin* b = PinOf(to, 0, in);
        ASSERT_TRUE(a && b) << from << " " << to;
        CPoint pa(a->m_nX, a->m_nY), pb(b->m_nX, b->m_nY);
        Click(pa.x, pa.y);
        Click(pb.x, pb.y);
    }
    int FreeCount(int kind) const { return doc->OperandTable->m_nFree[kind]; }

    // Whether a tool bar button of the main frame is enabled after the idle
    // update of the command states.
    bool ButtonEnabled(CToolBar& bar, UINT id)
    {
        app->OnIdle(0);
        int i = bar.CommandToIndex(id);
        return i >= 0 && bar.ActionAt(i)->isEnabled();
    }

    // The dark pixels of a pin's stub on a picture of the view, every row of
    // its thickness: the columns from just beyond its tip towards the block,
    // up to the block's border (a column dark well above and below the stub).
    std::vector<QPoint> StubPixels(const QImage& shown, const CPin& pin) const
    {
        auto dark = [&](int x, int y) { return shown.rect().contains(x, y) && qGray(shown.pixel(x, y)) < 100; };
        const float zoom = view->GetZoom();
        const QPoint tip = At(pin.m_nX, pin.m_nY);
        const int step = pin.m_nDir == 1 ? -1 : 1; // from the tip towards the block
        // The stub's rows: dark pixels within the pin's band of four units
        // above and below, in the first column from the tip that has some
        // but is not dark all over (the border).
        const int band = int(4.0f * zoom) + 2;
        const int farthest = int(12.0f * zoom) + 3;
        int top = tip.y() + band + 1, bottom = tip.y() - band - 1;
        for (int x = tip.x() - 2 * step; std::abs(x - tip.x()) <= farthest && top > bottom; x += step) {
            int rows = 0;
            for (int y = tip.y() - band; y <= tip.y() + band; ++y)
                rows += dark(x, y);
            if (rows == 0 || rows == 2 * band + 1)
                continue;
            // The run of dark rows nearest the tip's row (a neighbouring
            // pin's stub may show in the band at the smallest zooms).
            for (int d = 0; d <= band && top > bottom; ++d)
                for (int y : {tip.y() - d, tip.y() + d})
                    if (top > bottom && dark(x, y))
                        top = bottom = y;
            while (dark(x, top - 1) && top - 1 >= tip.y() - band)
                --top;
            while (dark(x, bottom + 1) && bottom + 1 <= tip.y() + band)
                ++bottom;
        }
        std::vector<QPoint> stub;
        if (top > bottom)
            return stub;
        const int beyond = bottom - top + 3;
        for (int x = tip.x() - 2 * step; std::abs(x - tip.x()) <= farthest; x += step) {
            if (dark(x, top - beyond) && dark(x, bottom + beyond))
                break; // the border
            for (int y = top; y <= bottom; ++y)
                if (dark(x, y))
                    stub.push_back(QPoint(x, y));
        }
        return stub;
    }

    // The view's window as it shows now.
    QImage Grab()
    {
        view->Invalidate(FALSE);
        vlm::PumpMessages(0);
        return client->grab().toImage();
    }
};

} // namespace viewtest
