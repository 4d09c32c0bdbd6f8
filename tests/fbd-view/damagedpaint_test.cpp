// A paint of the diagram costs what its damaged rectangle holds: a paint
// limited to a rectangle draws there exactly what the whole paint draws and
// nothing beside it, wherever the rectangle lies (on a junction dot, across
// wires, a one-pixel strip). The printout's junction points are those of the
// whole diagram, whatever the last paint drew. Wire lines drawn together
// (CWireLines) give the pixels of the same lines drawn one by one.
#include "tests/fbd-view/view_fixture.h"

#include "fbd/model/wirelines.h"
#include "fbd/view/viewcmdres.h"
#include "platform/gui/dc.h"
#include "platform/gui/gdi.h"

#include <vector>

namespace damagedpaint {

// The colour a paint never uses: what it leaves untouched.
constexpr COLORREF kUntouched = RGB(255, 0, 255);
constexpr QRgb kUntouchedPixel = 0xFF00FF;

// A picture of the window's client size, untouched, painted by `paint`
// through a memory DC clipped to `clip` when one is given.
template <class Paint>
QImage PaintInto(CWnd* wnd, const CRect* clip, Paint paint)
{
    CClientDC screen(wnd);
    CRect rc;
    wnd->GetClientRect(&rc);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
    CBitmap* old = dc.SelectObject(&bmp);
    dc.FillSolidRect(&rc, kUntouched);
    if (clip)
        dc.IntersectClipRect(clip);
    paint(dc);
    dc.SelectObject(old);
    return bmp.Image()->convertToFormat(QImage::Format_RGB32);
}

class DamagedPaintTest : public viewtest::ViewTest {
protected:
    // Three inputs into two rows of AND gates: every output feeds several
    // inputs, so wires share their first stretch, part at junction dots and
    // cross each other.
    void DrawDense()
    {
        Command(viewtest::ID_TOOL_INPUT);
        for (int y : {100, 220, 340})
            Click(100, y);
        Command(viewtest::ID_TOOL_AND);
        for (int y : {100, 300})
            for (int x : {300, 500, 700})
                Click(x, y);
        Command(ID_TOOL_CONNECT);
        const char* const wires[][4] = {
            {"I01", "0", "B001", "1"}, {"I01", "0", "B002", "1"}, {"I01", "0", "B003", "1"},
            {"I02", "0", "B004", "1"}, {"I02", "0", "B005", "1"}, {"I02", "0", "B006", "1"},
            {"I03", "0", "B001", "2"}, {"I03", "0", "B003", "2"}, {"I03", "0", "B006", "2"},
            {"B001", "0", "B002", "2"}, {"B001", "0", "B004", "2"}, {"B001", "0", "B005", "2"},
            {"B004", "0", "B003", "3"}, {"B004", "0", "B006", "3"},
        };
        for (const auto& w : wires)
            Connect(w[0], w[1], w[2], w[3]);
        Command(ID_TOOL_SELECT);
        Move(1000, 700);
        ASSERT_EQ(view->Diagram().m_WireList.GetCount(), int(std::size(wires)));
    }
    QImage PaintDiagram(const CRect* clip)
    {
        return PaintInto(view, clip, [this](CDC& dc) { view->DrawDiagram(&dc); });
    }
    // The client point of a diagram point.
    CPoint Client(const CPoint& p) const
    {
        const QPoint q = At(p.x, p.y);
        return CPoint(q.x(), q.y());
    }
};

TEST_F(DamagedPaintTest, APaintOfARectangleDrawsThereWhatTheWholePaintDraws)
{
    ASSERT_NO_FATAL_FAILURE(DrawDense());
    const QImage whole = PaintDiagram(nullptr);
    const std::vector<CPoint> junctions = view->AllJunctionPoints();
    ASSERT_GE(junctions.size(), 4u);
    CRect client;
    view->GetClientRect(&client);
    const CPoint dot = Client(junctions[1]);
    const CPoint gate = Client(CPoint(500, 300));
    const CRect rects[] = {
        CRect(dot.x - 5, dot.y - 5, dot.x + 5, dot.y + 5),      // a junction dot
        CRect(dot.x - 40, dot.y - 60, dot.x + 60, dot.y + 40),  // wires about a dot
        CRect(gate.x - 30, gate.y - 30, gate.x + 90, gate.y + 90), // a gate, its name, its wires
        CRect(0, gate.y, client.right, gate.y + 1),              // a one-pixel row
        CRect(dot.x, 0, dot.x + 1, client.bottom),              // a one-pixel column
        CRect(client.left, client.top, client.CenterPoint().x, client.bottom), // half the window
    };
    for (const CRect& r : rects) {
        SCOPED_TRACE(testing::Message() << r.left << "," << r.top << " " << r.Width() << "x" << r.Height());
        const QImage part = PaintDiagram(&r);
        int differing = 0, outside = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                const QRgb p = part.pixel(x, y) & 0xFFFFFF;
                if (r.PtInRect(CPoint(x, y)))
                    differing += p != (whole.pixel(x, y) & 0xFFFFFF);
                else
                    outside += p != kUntouchedPixel;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(DamagedPaintTest, ThePrintoutsJunctionsAreTheWholeDiagramsWhateverThePaintDrew)
{
    ASSERT_NO_FATAL_FAILURE(DrawDense());
    const std::vector<CPoint> all = view->AllJunctionPoints();
    ASSERT_FALSE(all.empty());
    // A paint of one corner far from every wire.
    const CRect corner(0, 0, 2, 2);
    PaintDiagram(&corner);
    EXPECT_EQ(view->AllJunctionPoints(), all);
    // Each output feeding n inputs has n (n - 1) / 2 pairs of wires: I01,
    // I02, I03 and B001 three each, B004 one.
    EXPECT_EQ(all.size(), 4u * 3u + 1u);
}

// Lines of a thin solid pen, device coordinates.
struct LineCase {
    COLORREF colour;
    CPoint from, to;
};

TEST_F(DamagedPaintTest, WireLinesDrawTheSamePixelsAsTheLinesOneByOne)
{
    const COLORREF black = RGB(0, 0, 0), red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    const std::vector<LineCase> lines = {
        {black, {10, 10}, {200, 10}},   // right
        {black, {150, 10}, {60, 10}},   // left, inside the first
        {black, {250, 10}, {200, 10}},  // left, touching the first's end
        {black, {300, 10}, {260, 10}},  // left, a pixel apart
        {black, {20, 20}, {20, 120}},   // down
        {black, {20, 200}, {20, 110}},  // up, overlapping
        {black, {30, 20}, {30, 21}},    // one pixel
        {black, {40, 40}, {40, 40}},    // no length
        {black, {50, 50}, {90, 80}},    // slanted
        {red, {10, 10}, {100, 10}},     // another colour over the black
        {red, {100, 30}, {10, 30}},
        {black, {60, 30}, {120, 30}},   // black again, over the red
        {blue, {-20, 60}, {40, 60}},    // partly outside the picture
        {blue, {70, -10}, {70, 50}},
        {blue, {70, 40}, {70, 90}},
    };
    for (int clipped = 0; clipped < 2; ++clipped) {
        SCOPED_TRACE(clipped);
        const CRect clip(15, 5, 95, 70);
        const CRect* c = clipped ? &clip : nullptr;
        const QImage oneByOne = PaintInto(view, c, [&](CDC& dc) {
            for (const LineCase& l : lines) {
                CPen pen(PS_SOLID, 1, l.colour);
                CPen* old = dc.SelectObject(&pen);
                dc.MoveTo(l.from);
                dc.LineTo(l.to);
                dc.SelectObject(old);
            }
        });
        const QImage together = PaintInto(view, c, [&](CDC& dc) {
            CWireLines gathered(&dc);
            for (const LineCase& l : lines)
                gathered.Line(l.colour, l.from, l.to);
        });
        EXPECT_TRUE(oneByOne == together);
        EXPECT_EQ(oneByOne.pixel(50, 10) & 0xFFFFFF, 0xFF0000u); // the red drawn last there
        EXPECT_EQ(oneByOne.pixel(80, 30) & 0xFFFFFF, 0x000000u);
    }
}

} // namespace damagedpaint
