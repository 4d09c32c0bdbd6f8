// Everything the screen shows inside a page prints on that page's paper,
// whole and where the screen shows it (scaled), for every paper the Print
// Title dialog offers, with and without the title block: blocks at every
// edge of the pages, with value lines that run over a page's lower edge or
// end just above it, texts above a block that stand on the page above it,
// and a free comment of two lines. Each text is looked for in the PDF's
// text, with its place on the page.
#include "tests/fbd-print/print_fixture.h"

#include "fbd/model/textlabel.h"
#include "fbd/print/printdlgs.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>

using namespace printtest;

namespace pagecontent {

// A text the screen shows: its words and its box in diagram units.
struct ShownText {
    std::string what;
    std::string text;
    CRect box;
};

// The lines of a text.
std::vector<std::string> LinesOf(const CString& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (int i = 0; i <= text.GetLength(); ++i) {
        if (i == text.GetLength() || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (text[i] != '\r') {
            line += text[i];
        }
    }
    return lines;
}

// The view's zoom at start, at which the tests take what the screen shows.
constexpr float kScreenZoom = 0.8f;

// A canvas of the screen's kind that the diagram's items draw on.
struct ScreenCanvas {
    CDC dc;
    CBitmap bmp;
    CBitmap* old = nullptr;
    ScreenCanvas()
    {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateBitmap(64, 64, 1, 32, nullptr);
        old = dc.SelectObject(&bmp);
    }
    ~ScreenCanvas() { dc.SelectObject(old); }
};

// What the screen shows of every block and comment: each one drawn as the
// screen draws it, the texts with the boxes that drawing gives them.
std::vector<ShownText> ShownTexts(CDiagramModel& d)
{
    ScreenCanvas canvas;
    std::vector<ShownText> shown;
    d.PrepareDrawing();
    for (CItemBase* b : d.m_BlockList.m_List) {
        b->Draw(&canvas.dc, 0, 0, 0, 0, kScreenZoom);
        const std::string name = b->m_strName.GetString();
        const CItemBase::DrawnParts parts = b->PartsDrawn();
        // The label, the name, then the value lines in one box.
        std::vector<std::string> above;
        if (!b->m_strLabel.IsEmpty())
            above.push_back(b->m_strLabel.GetString());
        above.push_back(name);
        // The value lines the drawing showed (none where it measured none).
        std::vector<std::string> values;
        if (!b->m_DrawnValue.IsRectEmpty())
            values = LinesOf(b->m_strValue);
        EXPECT_EQ(parts.Texts.size(), above.size() + (values.empty() ? 0 : 1)) << name;
        for (std::size_t i = 0; i < above.size() && i < parts.Texts.size(); ++i)
            shown.push_back({name + " above", above[i], parts.Texts[i]});
        if (values.empty() || parts.Texts.size() <= above.size())
            continue;
        const CRect box = parts.Texts.back();
        const double pitch = double(box.Height()) / double(values.size());
        for (std::size_t k = 0; k < values.size(); ++k) {
            const int top = box.top + int(std::lround(pitch * double(k)));
            if (!values[k].empty())
                shown.push_back({name + " value line " + std::to_string(k + 1), values[k],
                                 CRect(box.left, top, box.right, box.top + int(std::lround(pitch * double(k + 1))))});
        }
    }
    for (CTextLabel& t : d.m_LabelList.m_List) {
        t.Draw(&canvas.dc, 0, 0, 0, 0, kScreenZoom);
        const CRect box = t.Box();
        const std::vector<std::string> lines = LinesOf(t.m_strText);
        const double pitch = double(box.Height()) / double(lines.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const int top = box.top + int(std::lround(pitch * double(k)));
            shown.push_back({"comment line " + std::to_string(k + 1), lines[k],
                             CRect(box.left, top, box.right, box.top + int(std::lround(pitch * double(k + 1))))});
        }
    }
    return shown;
}

// The width the screen gives one character, in diagram units.
double ScreenCharacterWidth()
{
    ScreenCanvas canvas;
    CFont font;
    font.CreatePointFont(int(kScreenZoom * 100), "Courier New", &canvas.dc);
    CFont* old = canvas.dc.SelectObject(&font);
    const CSize ten = canvas.dc.GetTextExtent(CString("0123456789"));
    canvas.dc.SelectObject(old);
    return double(ten.cx) / 10.0 / kScreenZoom;
}

// The papers the title dialog may offer, told apart by the printed sheet's
// width (points, landscape), with the divisors of their margins and units.
struct Paper {
    const char* name;
    double sheetWidth;
    QPageSize::PageSizeId id;
    int marginX, across, down;
};
constexpr Paper kPapers[] = {
    {"A3", 1190.6, QPageSize::A3, 411, 411, 288},
    {"A4", 841.9, QPageSize::A4, 288, 288, 201},
    {"A5", 595.3, QPageSize::A5, 201, 201, 144},
};

} // namespace pagecontent

using namespace pagecontent;

namespace {

class PageContentTest : public PrintTest {
protected:
    // Print Title as the user runs it: the paper of combo entry `paper`
    // (none: as it is), the title block on or off, only the diagram pages.
    void RunPrintTitle(int paper, bool titleBlock)
    {
        vlm::SetModalHook([&](vlm::ModalRequest& r) -> int {
            if (r.kind != vlm::ModalRequest::Dialog || r.dialogId != IDD_PRINT_TITLE)
                return Answer(r);
            auto* dlg = dynamic_cast<CDialog*>(r.dialog);
            auto* combo = dynamic_cast<CComboBox*>(dlg->GetDlgItem(IDC_PRINT_PAPER));
            paperCount = combo->GetCount();
            if (paper >= 0) {
                combo->SetCurSel(paper);
                dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINT_PAPER, CBN_SELCHANGE), LPARAM(combo->GetSafeHwnd()));
            }
            dlg->CheckDlgButton(IDC_PRINT_TITLE_BLOCK, titleBlock ? BST_CHECKED : BST_UNCHECKED);
            dlg->CheckDlgButton(IDC_PRINT_DIAGRAM, BST_CHECKED);
            dlg->CheckDlgButton(IDC_PRINT_PARAMS, BST_UNCHECKED);
            dlg->CheckDlgButton(IDC_PRINT_SCREENS, BST_UNCHECKED);
            return IDOK;
        });
        Command(ID_PRINT_TITLE);
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return Answer(r); });
    }

    // A block of the diagram at (x, y(height of its value lines on the
    // screen)), its values set by `set`.
    template <class T>
    T* Add(int type, const char* name, const char* label, int x, const std::function<int(int)>& y,
           const std::function<void(T&)>& set = {})
    {
        CItemBase* b = view->Diagram().CreateBlock(type);
        b->m_nType = type;
        b->SetName(name);
        b->SetLabel(label);
        auto* block = dynamic_cast<T*>(b);
        EXPECT_NE(block, nullptr) << name;
        if (set && block)
            set(*block);
        ScreenCanvas canvas;
        b->Draw(&canvas.dc, 0, 0, 0, 0, kScreenZoom);
        b->m_nX = x;
        b->m_nY = y(b->m_DrawnValue.Height());
        view->Diagram().AddBlockWithPins(b);
        return block;
    }
    static std::function<int(int)> At(int y)
    {
        return [y](int) { return y; };
    }
    // A block whose value lines end two units above `edge`.
    static std::function<int(int)> LinesEndAbove(int edge, int boxHeight)
    {
        return [edge, boxHeight](int lines) { return edge - 2 - lines - boxHeight; };
    }

    // Blocks at every edge of a grid of 2 x 2 pages of W x H units.
    void BuildEdgeDiagram(int W, int H)
    {
        view->SetPageGrid(2, 2);
        // Page 1: a ramp whose value lines run over the lower edge onto
        // page 2; a multiplexer whose value lines end just above that edge;
        // a timer at the top right corner; a text block at the top left.
        Add<CAR>(BT_AR, "B001", "Ramp", 40, At(H - 120 - 40), [](CAR& r) {
            r.m_nMode = 1;
            r.m_nNumber = 1;
            r.m_fGain = 2.5f;
            r.m_nOffset = 3;
        });
        Add<CMX>(BT_MX, "B002", "Mux", 240, LinesEndAbove(H, 120), [](CMX& m) {
            m.m_nNumber = 2;
            m.m_nValue3 = 5;
        });
        Add<CTimer>(BT_TIMER, "B003", "Delay", W - 160, At(34), [](CTimer& t) { t.m_fPreset1 = 5.5f; });
        Add<CItemBase>(BT_HMI, "H01", "Text", 20, At(34));
        // Page 2: an analog comparator whose value lines end just above the
        // grid's lower edge, a multiplier at the right edge.
        Add<CAnalogCompare>(BT_COMPARE, "B004", "Level", 420, LinesEndAbove(2 * H, 60), [](CAnalogCompare& c) {
            c.m_nMode = 1;
            c.m_fRefValue = 2.5f;
        });
        Add<CMU>(BT_MU, "B005", "", W - 160, At(H + 200), [](CMU& m) { m.m_nNumber = 1; });
        // Page 4: a counter at its top left corner, its label standing on
        // page 3 above it; an add/subtract block whose value lines end just
        // above the grid's lower edge.
        Add<CCounter>(BT_COUNTER, "B006", "Count", W + 8, At(H + 17), [](CCounter& c) { c.m_nPreset = 25; });
        Add<CAS>(BT_AS, "B007", "Sum", W + 240, LinesEndAbove(2 * H, 60));
        // Page 3: a PID whose value lines run over the lower edge onto page
        // 4, an AND gate half on each page, a comment of two lines at the
        // lower edge.
        Add<CPID>(BT_PID, "B008", "Loop", W + 120, At(H - 120 - 30), [](CPID& p) {
            p.m_nNumber = 1;
            p.m_nSV = 50;
            p.m_nTd = 5;
        });
        Add<CItemBase>(BT_AND, "B009", "Gate", W + 300, At(H - 30));
        CTextLabel comment;
        comment.m_strText = "Pump room\nsecond line";
        comment.m_nX = W + 420;
        comment.m_nY = H - 34;
        view->Diagram().m_LabelList.Add(comment);
    }

    int paperCount = 0;
};

} // namespace

TEST_F(PageContentTest, EveryTextTheScreenShowsInAPagePrintsOnItsPaperWhereTheScreenShowsIt)
{
    const double character = ScreenCharacterWidth();
    RunPrintTitle(-1, true);
    ASSERT_GE(paperCount, 3);
    std::set<std::string> printed;
    for (int paper = 0; paper < paperCount; ++paper) {
        for (const bool titleBlock : {true, false}) {
            SCOPED_TRACE(testing::Message() << "paper entry " << paper << (titleBlock ? ", title block" : ""));
            // A new diagram on the paper, laid out for its page cell.
            doc->OnCloseDocument();
            doc = NewDiagram();
            ASSERT_NE(doc, nullptr);
            view = frame->ActiveDiagramView();
            RunPrintTitle(paper, titleBlock);
            const int W = g_nPageWidth, H = g_nPageHeight;
            BuildEdgeDiagram(W, H);
            const std::vector<ShownText> shown = ShownTexts(view->Diagram());

            const std::string stem = "content-" + std::to_string(paper) + (titleBlock ? "-title" : "");
            RunPrintCommand(ID_FILE_PRINT, testenv::ScratchDir() + "/" + stem + ".pdf");
            const std::vector<QImage> pages = Pages(stem);
            ASSERT_EQ(pages.size(), 4u);
            const Paper* kind = nullptr;
            for (const Paper& p : kPapers)
                if (std::abs(pages[0].width() * 72.0 / kPictureDpi - p.sheetWidth) < 2)
                    kind = &p;
            ASSERT_NE(kind, nullptr) << "a sheet " << pages[0].width() << " pixels wide";
            printed.insert(kind->name);
            const Geometry g = Geometry::Of(kind->id, kind->marginX, kind->across, kind->down, W, H);
            // Points of a diagram unit on the paper.
            const double unit = g.cellScale * 72.0 / kDeviceDpi;
            const QPointF frameTopLeft = g.Pt(g.mx, g.my), frameBottomRight = g.Pt(g.right - g.mx, g.titleTop);

            std::vector<std::vector<Word>> words;
            for (int p = 1; p <= 4; ++p)
                words.push_back(WordsOf(pdf, p));
            for (const ShownText& t : shown) {
                SCOPED_TRACE(t.what + " \"" + t.text + "\"");
                // The page the screen shows it on: the one whose cell holds its middle.
                const int column = t.box.CenterPoint().x / W, row = t.box.CenterPoint().y / H;
                ASSERT_TRUE(column < 2 && row < 2);
                const std::vector<Word>& page = words[std::size_t(column * 2 + row)];
                const QPointF device = g.Device(t.box.left, t.box.top, row, column);
                const QPointF at = g.Pt(device.x(), device.y());
                // Its first word where the screen puts the text, the others after it.
                std::istringstream tokens(t.text);
                std::vector<std::string> expected{std::istream_iterator<std::string>(tokens), {}};
                ASSERT_FALSE(expected.empty());
                const Word* first = nullptr;
                for (const Word& w : page)
                    if (w.text == expected[0] && std::abs(w.x - at.x()) < character * unit / 2 &&
                        std::abs(w.y - at.y()) < 4 * unit)
                        first = &w;
                if (!first) {
                    ADD_FAILURE() << "not found at " << at.x() << ", " << at.y() << " pt on page "
                                  << column * 2 + row + 1;
                    continue;
                }
                std::vector<const Word*> line;
                for (const Word& w : page)
                    if (std::abs(w.y - first->y) < 0.5 && w.x >= first->x)
                        line.push_back(&w);
                std::sort(line.begin(), line.end(), [](const Word* a, const Word* b) { return a->x < b->x; });
                line.resize(std::min(line.size(), expected.size()));
                std::string got;
                for (const Word* w : line)
                    got += (got.empty() ? "" : " ") + w->text;
                EXPECT_EQ(got, t.text);
                // As wide as the screen sets it, scaled: not larger, not smaller.
                const double width = line.back()->xMax - first->x;
                EXPECT_NEAR(width, double(t.text.size()) * character * unit, 0.04 * width);
                // Inside the frame, clear of the title block (the frame ends
                // at its top line without it too); a line the screen shows
                // over the page's edge is cut there on paper too.
                const CRect cell(column * W, row * H, (column + 1) * W, (row + 1) * H);
                CRect inside;
                inside.IntersectRect(t.box, cell);
                if (inside == t.box) {
                    EXPECT_GE(first->x, frameTopLeft.x());
                    EXPECT_GE(first->y, frameTopLeft.y() - unit);
                    EXPECT_LE(line.back()->xMax, frameBottomRight.x());
                    EXPECT_LE(first->yMax, frameBottomRight.y()) << "under the frame's lower edge";
                }
            }
        }
    }
    EXPECT_EQ(printed, (std::set<std::string>{"A3", "A4", "A5"}));
}
