// The printed outlines' pin stubs: every block's stubs stand at its own pins,
// whatever its type and mode, so the printed wires end on them.
#include "tests/fbd-print/print_fixture.h"

using namespace printtest;

namespace {

// One block of the page: its type, mode and pin count, and where its pins
// lie below its top edge (diagram units) by the pin layout.
struct StubCase {
    const char* what;
    int type, mode, pinCount;
    std::vector<int> inputs, outputs;
};

void SetBlockMode(CItemBase* b, int mode)
{
    if (auto* t = dynamic_cast<CTimer*>(b)) t->m_nMode = mode;
    if (auto* c = dynamic_cast<CCounter*>(b)) c->m_nMode = mode;
    if (auto* g = dynamic_cast<CAnalogCompare*>(b)) g->m_nMode = mode;
    if (auto* p = dynamic_cast<CPWM*>(b)) p->m_nMode = mode;
}

// The rows of the picture column at diagram x, between diagram y0 and y1,
// where something dark is drawn; one entry per dark run: its middle row.
std::vector<int> DarkRunsDown(const QImage& img, const Geometry& g, double x, double y0, double y1)
{
    std::vector<int> runs;
    const int col = g.Diagram(x, y0).x();
    int start = -1;
    const int top = g.Diagram(x, y0).y(), bottom = g.Diagram(x, y1).y();
    for (int y = top; y <= bottom + 1; ++y) {
        const bool dark = y <= bottom && DarkIn(img, QRect(col - 1, y, 3, 1)) > 0;
        if (dark && start < 0) start = y;
        if (!dark && start >= 0) {
            runs.push_back((start + y - 1) / 2);
            start = -1;
        }
    }
    return runs;
}

} // namespace

TEST_F(PrintTest, OutlineStubsStandAtEveryPinOfTheBlock)
{
    view->Printing().Settings().ParamTable = 0;
    view->Printing().Settings().ScreenPages = 0;
    // Timers: modes 0, 4, 7 have two inputs and two outputs, 1, 2, 3, 5
    // three inputs, 6 three of each; counters four inputs and two outputs
    // (five inputs in mode 7, the mode-8 block keeps its pins); the
    // comparator four inputs (three in modes 3, 4, 6, 7).
    const StubCase cases[] = {
        {"timer mode 0", BT_TIMER, 0, 4, {20, 40}, {20, 40}},
        {"timer mode 1", BT_TIMER, 1, 5, {15, 30, 45}, {20, 40}},
        {"timer mode 6", BT_TIMER, 6, 6, {15, 30, 45}, {15, 30, 45}},
        {"counter mode 0", BT_COUNTER, 0, 6, {12, 24, 36, 48}, {20, 40}},
        {"counter mode 7", BT_COUNTER, 7, 7, {3, 15, 27, 40, 52}, {20, 40}},
        {"counter mode 8", BT_COUNTER, 8, 6, {12, 24, 36, 48}, {20, 40}},
        {"comparator mode 0", BT_COMPARE, 0, 5, {12, 24, 36, 48}, {30}},
        {"comparator mode 3", BT_COMPARE, 3, 4, {15, 30, 45}, {30}},
        {"PWM", BT_PWM, 1, 4, {12, 24, 36, 48}, {}},
        {"AND", BT_AND, 0, 4, {15, 30, 45}, {30}},
    };
    constexpr int kColumns = 5, kLeft = 100, kStepX = 200, kTop = 150, kStepY = 270;
    std::vector<CPoint> at;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const StubCase& c = cases[i];
        CItemBase* b = view->Diagram().CreateBlock(c.type);
        b->m_nType = c.type;
        CString name;
        name.Format("B%.3d", int(i) + 1);
        b->SetName(name);
        b->m_nX = kLeft + kStepX * (int(i) % kColumns);
        b->m_nY = kTop + kStepY * (int(i) / kColumns);
        SetBlockMode(b, c.mode);
        b->m_nPinCount = c.pinCount;
        view->Diagram().AddBlockWithPins(b);
        at.push_back(CPoint(b->m_nX, b->m_nY));
    }
    // The first timer's first input is fed by I01 and its first output
    // drives Q01.
    Place(BT_INPUT, "I01", 10, kTop - 10);
    Place(BT_OUTPUT, "Q01", kLeft + 130, kTop + 60);
    view->Diagram().AddWire(PinOf("I01", 1), view->Diagram().m_PinList.FindPin("B001", "1", 0));
    view->Diagram().AddWire(view->Diagram().m_PinList.FindPin("B001", "0", 1), PinOf("Q01", 0));

    RunPrintCommand(ID_FILE_PRINT, testenv::ScratchDir() + "/stubs.pdf");
    std::vector<QImage> pages = Pages("stubs");
    ASSERT_FALSE(pages.empty());
    const QImage& page = pages[0];
    const Geometry g = Geometry::A4();
    const double u = 1.25;
    // A stub is one unit high with its top edge on the pin's row.
    auto rowsOf = [&](const std::vector<int>& offsets, const CPoint& p, double x) {
        std::vector<int> rows;
        for (int d : offsets) rows.push_back(g.Diagram(x, p.y + d + 0.5 * u).y());
        return rows;
    };
    // Within two picture pixels (a little over two diagram units).
    auto near = [](const std::vector<int>& found, const std::vector<int>& expected) {
        if (found.size() != expected.size()) return false;
        for (std::size_t k = 0; k < found.size(); ++k)
            if (std::abs(found[k] - expected[k]) > 2) return false;
        return true;
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const StubCase& c = cases[i];
        SCOPED_TRACE(c.what);
        const CPoint p = at[i];
        // The column through the middle of the input stubs (left of the
        // body) and of the output stubs (right of it): dark at the pins
        // and nowhere else.
        const double inX = p.x + 4.5 * u, outX = p.x + 44 * u;
        const std::vector<int> inRuns = DarkRunsDown(page, g, inX, p.y + 1, p.y + 58);
        const std::vector<int> outRuns = DarkRunsDown(page, g, outX, p.y + 1, p.y + 58);
        EXPECT_TRUE(near(inRuns, rowsOf(c.inputs, p, inX)))
            << inRuns.size() << " dark runs left, " << c.inputs.size() << " inputs";
        EXPECT_TRUE(near(outRuns, rowsOf(c.outputs, p, outX)))
            << outRuns.size() << " dark runs right, " << c.outputs.size() << " outputs";
    }
    // The wires meet their stubs: dark on both sides of each wire end.
    const CPoint t = at[0];
    for (const auto& [wireSide, stubSide] : {std::pair{t.x - 2.0, t.x + 4.5 * u}, std::pair{t.x + 62.0, t.x + 44 * u}}) {
        SCOPED_TRACE(wireSide);
        EXPECT_GT(DarkIn(page, Around(g.Diagram(wireSide, t.y + 20), 1)), 0) << "the wire";
        EXPECT_GT(DarkIn(page, Around(g.Diagram(stubSide, t.y + 20 + 0.5 * u), 1)), 0) << "the stub";
    }
}
