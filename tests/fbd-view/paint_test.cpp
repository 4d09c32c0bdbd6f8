// Pixels of the painted diagram view at known places: the page frame and the
// gray margin, a block, a wire, a junction dot where two wires from one output
// part, and the handles of a selected wire; at the starting zoom and after the
// zoom changes.
#include "tests/fbd-view/view_fixture.h"

#include "fbd/view/viewcmdres.h"

#include <QColor>
#include <QGuiApplication>
#include <QScreen>

#include <vector>

using namespace viewtest;

namespace {

QRgb Rgb(int r, int g, int b)
{
    return qRgb(r, g, b);
}

class PaintTest : public ViewTest {
protected:
    // I01 into an AND whose output feeds Q01 and Q02.
    void DrawFanOut()
    {
        Command(ID_TOOL_INPUT);
        Click(100, 100);
        Command(ID_TOOL_AND);
        Click(300, 100);
        Command(ID_TOOL_OUTPUT);
        Click(500, 60);
        Click(500, 200);
        Command(ID_TOOL_CONNECT);
        Connect("I01", "0", "B001", "1");
        Connect("B001", "0", "Q01", "1");
        Connect("B001", "0", "Q02", "1");
        Command(ID_TOOL_SELECT);
        Move(800, 600);
        ASSERT_EQ(view->Diagram().m_WireList.GetCount(), 3);
    }

    // The window pixel of a diagram point at the view's zoom.
    QPoint Px(int x, int y) const
    {
        int ox = 0, oy = 0;
        view->GridOffsets(ox, oy);
        CPoint s = view->GetScrollPosition();
        return QPoint(int(float(x) * view->GetZoom() - float(s.x) + float(ox)),
                      int(float(y) * view->GetZoom() - float(s.y) + float(oy)));
    }

    static QRgb PixelAt(const QImage& img, QPoint p) { return img.pixel(p) & 0xFFFFFF; }

    void ExpectFrameAndContent(const char* when)
    {
        SCOPED_TRACE(when);
        QImage img = Grab();
        int ox = 0, oy = 0;
        view->GridOffsets(ox, oy);
        const QRgb white = Rgb(255, 255, 255) & 0xFFFFFF, black = 0;
        // Page frame and gray margin (the grid is narrower than the window).
        CRect rc;
        view->GetClientRect(&rc);
        ASSERT_GT(ox, 4) << rc.Width() << "x" << rc.Height() << " frame " << frame->GetWidget()->width();
        EXPECT_EQ(PixelAt(img, QPoint(ox - 1, oy + 20)), black);
        EXPECT_NE(PixelAt(img, QPoint(ox - 4, oy + 20)), white);
        EXPECT_NE(PixelAt(img, QPoint(ox - 4, oy + 20)), black);
        EXPECT_EQ(PixelAt(img, Px(800, 500)), white);
        // The block: its picture has dark pixels inside its box.
        int dark = 0;
        for (int y = Px(300, 100).y(); y < Px(300, 160).y(); ++y)
            for (int x = Px(306, 100).x(); x < Px(354, 100).x(); ++x)
                dark += qGray(img.pixel(x, y)) < 100;
        EXPECT_GT(dark, 20);
        // The wire from I01 (160, 130) runs right to its bend at x 230.
        EXPECT_EQ(PixelAt(img, Px(195, 130)), black);
        // The junction dot where the two wires from the AND part (430, 130):
        // a filled dot, also beside both wire lines.
        const QPoint j = Px(430, 130);
        EXPECT_EQ(PixelAt(img, j), black);
        if (view->GetZoom() >= 0.8f) { // smaller, the dot hardly leaves the lines
            EXPECT_EQ(PixelAt(img, j + QPoint(1, -1)), black);
            EXPECT_EQ(PixelAt(img, j + QPoint(-1, -1)), black);
        }
        EXPECT_EQ(PixelAt(img, Px(430, 160) + QPoint(2, 0)), white);
        EXPECT_EQ(view->PaintMarks().Junctions(0).size(), 1u);
        // Selected, the wire shows blue end squares and red bend squares.
        Click(195, 130);
        ASSERT_EQ(view->Selection().WireCount(), 1);
        img = Grab();
        EXPECT_EQ(PixelAt(img, Px(158, 128)), Rgb(0, 0, 255) & 0xFFFFFF);
        EXPECT_EQ(PixelAt(img, Px(229, 127)), Rgb(255, 0, 0) & 0xFFFFFF);
        if (const char* dir = getenv("VLM_SHOT_DIR")) {
            std::string name = std::string(dir) + "/view-" + when + ".png";
            img.save(QString::fromStdString(name));
        }
        view->ClearSelection();
    }
};

} // namespace

TEST_F(PaintTest, FrameBlockWireJunctionAndHandlesAtEveryZoom)
{
    DrawFanOut();
    view->SetZoom(0.8f); // the zoom of a new view
    ExpectFrameAndContent("zoom-0.8");
    if (const char* dir = getenv("VLM_SHOT_DIR"))
        doc->SaveToFile(CString((std::string(dir) + "/fanout.vfb").c_str()));
    view->SetZoom(1.0f);
    ExpectFrameAndContent("zoom-1.0");
    view->SetZoom(0.6f);
    ExpectFrameAndContent("zoom-0.6");
}

TEST_F(PaintTest, HoverShowsKindCaptionAndPinSquare)
{
    DrawFanOut();
    view->SetZoom(0.8f);
    // The kind caption of the hovered block: a green box below it.
    Move(330, 130);
    QImage img = Grab();
    EXPECT_EQ(view->Interaction().HoverBlock(), view->Diagram().FindBlock("B001"));
    int green = 0;
    for (int y = Px(300, 150).y(); y < Px(300, 170).y(); ++y)
        for (int x = Px(300, 150).x(); x < Px(340, 150).x(); ++x)
            green += (img.pixel(x, y) & 0xFFFFFF) == (qRgb(0, 200, 0) & 0xFFFFFF);
    EXPECT_GT(green, 40);
    // With Connect over a pin: the blue square, 16 units wide.
    Command(ID_TOOL_CONNECT);
    const CPin* in = PinOf("Q01", 0, "1");
    Move(in->m_nX, in->m_nY);
    img = Grab();
    if (const char* dir = getenv("VLM_SHOT_DIR"))
        img.save(QString::fromStdString(std::string(dir) + "/view-hover-pin.png"));
    EXPECT_EQ(view->Interaction().HoverPin(), in->m_nId);
    EXPECT_EQ(img.pixel(Px(in->m_nX - 8, in->m_nY)) & 0xFFFFFF, qRgb(0, 0, 255) & 0xFFFFFF);
    view->SetZoom(1.5f);
    img = Grab();
    const QPoint a = Px(in->m_nX - 8, in->m_nY), b = Px(in->m_nX + 8, in->m_nY);
    EXPECT_EQ(b.x() - a.x(), 24);
    EXPECT_EQ(img.pixel(a) & 0xFFFFFF, qRgb(0, 0, 255) & 0xFFFFFF);
}

TEST_F(PaintTest, PageBoundariesOfTwoPagesDown)
{
    view->SetPageCounts(2, view->GetPagesAcross());
    view->SetZoom(0.5f);
    QImage img = Grab();
    // One 2-pixel line at the page boundary, none across.
    const QPoint p = Px(500, 680);
    EXPECT_EQ(img.pixel(p) & 0xFFFFFF, 0u);
    EXPECT_EQ(img.pixel(p + QPoint(0, -1)) & 0xFFFFFF, 0u);
    EXPECT_EQ(img.pixel(Px(500, 600)) & 0xFFFFFF, qRgb(255, 255, 255) & 0xFFFFFF);
    EXPECT_EQ(img.pixel(Px(1090, 300) + QPoint(-1, 0)) & 0xFFFFFF, 0u); // the frame's right edge
}

TEST_F(PaintTest, RubberBandAndRubberLineFollowThePointer)
{
    // A selection rectangle being dragged: a dotted black frame.
    Move(600, 400);
    QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, At(600, 400));
    QTest::mouseMove(client, At(700, 480));
    QImage img = Grab();
    int dark = 0;
    for (int x = At(600, 400).x(); x < At(700, 400).x(); ++x)
        dark += (img.pixel(x, At(600, 400).y()) & 0xFFFFFF) == 0;
    EXPECT_GT(dark, 20);
    EXPECT_LT(dark, At(700, 400).x() - At(600, 400).x()); // dotted, not solid
    QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, At(700, 480));
    img = Grab();
    EXPECT_EQ(img.pixel(At(650, 400)) & 0xFFFFFF, qRgb(255, 255, 255) & 0xFFFFFF);
    // A wire being drawn: a line from the pressed pin to the pointer.
    Command(ID_TOOL_INPUT);
    Click(100, 100);
    Command(ID_TOOL_CONNECT);
    Click(160, 130);
    ASSERT_EQ(view->Interaction().WireDrawing(), 1);
    Move(400, 130);
    img = Grab();
    EXPECT_EQ(img.pixel(At(300, 130)) & 0xFFFFFF, 0u);
}

// Every zoom step draws the whole diagram: the picture at each step, taken
// through the Zoom In and Zoom Out commands, holds the same strokes as the
// picture at the starting 0.8 scaled to that step (frames, pins, names and
// wires where they belong, nothing stale left over).
TEST_F(PaintTest, EveryZoomStepDrawsTheDiagramAsTheStartingZoomScaled)
{
    Command(ID_TOOL_INPUT);
    Click(100, 100);
    Command(ID_TOOL_AND);
    Click(300, 100);
    Command(ID_TOOL_OUTPUT);
    Click(500, 100);
    Command(ID_TOOL_INPUT);
    Click(100, 300);
    Command(ID_TOOL_OUTPUT);
    Click(500, 300);
    Command(ID_TOOL_CONNECT);
    Connect("I01", "0", "B001", "1");
    Connect("B001", "0", "Q01", "1");
    Connect("I02", "0", "Q02", "1");
    Command(ID_TOOL_SELECT);
    Move(1000, 650);

    // The diagram's part of the window, units (40, 40) to (640, 440).
    const CRect part(40, 40, 640, 440);
    auto crop = [&](const QImage& img) {
        const QPoint a = Px(part.left, part.top), b = Px(part.right, part.bottom);
        return img.copy(QRect(a, b)).convertToFormat(QImage::Format_RGB32);
    };
    auto shot = [&](const QImage& img, const char* name) {
        img.save(QString::fromStdString(testenv::OutputDir() + "/fbd-view-" + name + ".png"));
    };
    Command(ID_ZOOM_BACK);
    ASSERT_FLOAT_EQ(view->GetZoom(), 0.8f);
    const QImage start = crop(Grab());
    shot(start, "zoom-0.8");

    // Dark pixels of `a` that have no pixel of `b` darker than `ink` within 2
    // pixels (the scaled picture spreads a thin line over lighter pixels).
    auto unmatched = [](const QImage& a, const QImage& b, int ink, int& dark) {
        int missing = 0;
        dark = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                if (qGray(a.pixel(x, y)) >= 110)
                    continue;
                ++dark;
                bool found = false;
                for (int dy = -2; dy <= 2 && !found; ++dy)
                    for (int dx = -2; dx <= 2 && !found; ++dx) {
                        const int u = x + dx, v = y + dy;
                        found = u >= 0 && v >= 0 && u < b.width() && v < b.height() && qGray(b.pixel(u, v)) < ink;
                    }
                missing += !found;
            }
        return missing;
    };
    const struct {
        const char* name;
        std::vector<UINT> commands;
        float zoom;
    } steps[] = {
        {"zoom-out-0.64", {ID_ZOOM_OUT}, 0.64f},
        {"zoom-out-0.512", {ID_ZOOM_OUT, ID_ZOOM_OUT}, 0.512f},
        {"zoom-out-in-0.8", {ID_ZOOM_OUT, ID_ZOOM_IN}, 0.8f},
        {"zoom-in-1.0", {ID_ZOOM_IN}, 1.0f},
        {"zoom-in-1.25", {ID_ZOOM_IN, ID_ZOOM_IN}, 1.25f},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Command(ID_ZOOM_BACK);
        for (UINT id : step.commands)
            Command(id);
        ASSERT_NEAR(view->GetZoom(), step.zoom, 1e-4);
        const QImage got = crop(Grab());
        shot(got, step.name);
        const QImage want = start.scaled(got.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int dark = 0;
        const int lost = unmatched(want, got, 150, dark);
        EXPECT_LT(lost, dark / 20) << "of " << dark << " dark pixels of the scaled picture";
        const int extra = unmatched(got, want, 230, dark);
        EXPECT_LT(extra, dark / 20) << "of " << dark << " dark pixels drawn";
    }
}


// After a zoom step the window shows the diagram whole, down to its last
// row: scrolled to the bottom of a page taller than the window, Zoom Out
// moves the scroll position (the smaller page scrolls less) and Zoom In
// keeps that position; what the window shows (the screen's copy, not a fresh
// drawing) has the page in white between gray margins in its bottom strip,
// and nothing of the drawing before the step.
TEST_F(PaintTest, ZoomStepsLeaveNoStaleStripAtTheBottom)
{
    DrawFanOut();
    // A window lower than the page at 0.8 and at 0.64, wider than both.
    view->GetParentFrame()->MoveWindow(0, 0, 1000, 350);
    Command(ID_ZOOM_BACK);
    vlm::PumpMessages(20);
    auto shown = [&] {
        vlm::PumpMessages(20);
        QWidget* top = frame->GetWidget();
        const QImage screen = top->screen()->grabWindow(top->winId()).toImage();
        return screen.copy(QRect(client->mapTo(top, QPoint(0, 0)), client->size()))
            .convertToFormat(QImage::Format_RGB32);
    };
    const QRgb white = qRgb(255, 255, 255) & 0xFFFFFF, gray = qRgb(128, 128, 128) & 0xFFFFFF;
    auto expectWholeBottomStrip = [&](const char* when, float zoom) {
        SCOPED_TRACE(when);
        ASSERT_NEAR(view->GetZoom(), zoom, 1e-4);
        const QImage img = shown();
        if (const char* dir = getenv("VLM_SHOT_DIR"))
            img.save(QString::fromStdString(std::string(dir) + "/view-bottom-" + when + ".png"));
        CRect rc;
        view->GetClientRect(&rc);
        ASSERT_EQ(img.height(), rc.Height());
        ASSERT_GT(view->GetScrollPosition().y, 0);
        const QPoint left = Px(0, 0), right = Px(1090, 0);
        ASSERT_GT(left.x(), 8);
        ASSERT_LT(right.x(), rc.Width() - 8);
        // The page reaches the window's bottom; the diagram's blocks are
        // higher up, so the lowest 120 rows are empty page and margin.
        int wrong = 0;
        for (int y = rc.Height() - 120; y < rc.Height(); ++y) {
            for (int x = 0; x < left.x() - 4; ++x)
                wrong += (img.pixel(x, y) & 0xFFFFFF) != gray;
            for (int x = left.x() + 4; x < right.x() - 4; ++x)
                wrong += (img.pixel(x, y) & 0xFFFFFF) != white;
            for (int x = right.x() + 4; x < rc.Width(); ++x)
                wrong += (img.pixel(x, y) & 0xFFFFFF) != gray;
        }
        EXPECT_EQ(wrong, 0);
        // The page's left edge runs down to the last row.
        EXPECT_EQ(img.pixel(left.x() - 1, rc.Height() - 2) & 0xFFFFFF, 0u);
        // And the window as a whole is the diagram as drawn afresh.
        const QImage fresh = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int differ = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                differ += (img.pixel(x, y) & 0xFFFFFF) != (fresh.pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(differ, 0);
    };
    view->ScrollToPosition(CPoint(0, 10000));
    shown();
    Command(ID_ZOOM_OUT);
    expectWholeBottomStrip("zoom-out", 0.64f);
    Command(ID_ZOOM_IN);
    expectWholeBottomStrip("zoom-out-in", 0.8f);
}
