// The block outlines of a diagram page on paper: every block whose box
// reaches into the page's cell is drawn a second time as a vector figure
// (yellow body, blue panel, pin stubs and a symbol text) over the picture
// the block's own print drawing placed.
#include "fbd/print/diagramprint.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/pin.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The font classes of the symbol texts: height and width in units of the
// scale (0 x 0: the font's default size).
struct FontClass {
    int height, width;
};
constexpr FontClass kLargeFont{25, 15}, kMediumFont{20, 10}, kSmallFont{18, 8}, kSmallestFont{15, 6},
    kDefaultFont{0, 0};

// The figure of one block type: its symbol text, where the text starts (in
// units from the block's position, on a block of normal height) and its
// font. Every kind the screen shows by name shows it on paper too.
struct Figure {
    int type;
    const char* text;
    int tx, ty;
    FontClass font;
};
constexpr int kTextTop = 15;
constexpr Figure kFigures[] = {
    {BT_INPUT, "I", 18, kTextTop, kLargeFont},
    {BT_AINPUT, "Ai", 15, kTextTop, kMediumFont},
    {BT_HSINPUT, "HS-I", 14, kTextTop, kSmallestFont},
    {BT_OUTPUT, "Q", 18, kTextTop, kLargeFont},
    {BT_X, "X", 18, kTextTop, kLargeFont},
    {BT_Y, "Y", 18, kTextTop, kLargeFont},
    {BT_MARKER, "M", 18, kTextTop, kLargeFont},
    {BT_N, "N", 18, kTextTop, kLargeFont},
    {BT_HMI, "H", 18, kTextTop, kLargeFont},
    {BT_PWM, "P", 18, kTextTop, kLargeFont},
    {BT_SHIFT, "S", 18, kTextTop, kLargeFont},
    {BT_LINK, "L", 18, kTextTop, kLargeFont},
    {BT_HIGH, "Hi", 15, kTextTop, kMediumFont},
    {BT_LOW, "Lo", 18, kTextTop, kMediumFont},
    {BT_PULSE, nullptr, 0, 0, kDefaultFont},
    {BT_RS, "RS", 15, kTextTop, kMediumFont},
    // The edge relays by the letters the screen shows them with.
    {BT_DIF, "D", 18, kTextTop, kLargeFont},
    {BT_DDIF, "d", 18, kTextTop, kLargeFont},
    {BT_TIMER, "T", 18, kTextTop, kLargeFont},
    {BT_COUNTER, "C", 18, kTextTop, kLargeFont},
    {BT_RTC, nullptr, 0, 0, kDefaultFont},
    {BT_COMPARE, "G", 18, kTextTop, kLargeFont},
    {BT_AND, "AND", 15, kTextTop, kSmallFont},
    {BT_ANDEDGE, "AND", 15, kTextTop, kSmallFont},
    {BT_NAND, "NAND", 14, kTextTop, kSmallestFont},
    {BT_NANDEDGE, "NAND", 14, kTextTop, kSmallestFont},
    {BT_OR, "OR", 15, kTextTop, kMediumFont},
    {BT_NOR, "NOR", 15, kTextTop, kSmallFont},
    {BT_XOR, "XOR", 15, kTextTop, kSmallFont},
    {BT_NOT, "NOT", 15, kTextTop, kSmallFont},
    {BT_Z, "Z", 18, kTextTop, kLargeFont},
    {BT_V, "V", 15, kTextTop, kMediumFont},
    {BT_AT, "AT", 15, kTextTop, kMediumFont},
    {BT_AQ, "AQ", 18, kTextTop, kMediumFont},
    // The function blocks named as their pictures name them; two letters
    // take the medium font and three the small one, so the name fits the
    // panel.
    {BT_DR, "DR", 15, kTextTop, kMediumFont},
    {BT_AS, "AS", 15, kTextTop, kMediumFont},
    {BT_MD, "MD", 15, kTextTop, kMediumFont},
    {BT_PID, "PID", 15, kTextTop, kSmallFont},
    {BT_MX, "MX", 15, kTextTop, kMediumFont},
    {BT_AR, "AR", 15, kTextTop, kMediumFont},
    {BT_MU, "MU", 15, kTextTop, kMediumFont},
    {BT_BL, "BL", 15, kTextTop, kMediumFont},
};

Figure FigureOf(int type)
{
    for (const Figure& f : kFigures)
        if (f.type == type) return f;
    return {type, nullptr, 0, 0, kDefaultFont};
}

// A pin's stub reaches from the block's edge into the body, one unit high
// with its top edge on the pin's row: inputs from the left edge, outputs
// from the body's right side to the block's right edge (in units).
constexpr float kStubHeight = 1.0f;
constexpr float kInputStubLeft = 0.0f, kInputStubRight = 9.0f;
constexpr float kOutputStubLeft = 40.0f, kOutputStubRight = 48.0f;
// Diagram units in one figure unit (at scale 1).
constexpr float kDiagramPerUnit = 1.25f;
// The body's frame and the blue panel inside it, in units: the body reaches
// from the top to the bottom of the block's box, the panel stands this far
// inside it. The blank under the figure covers the block's picture, as tall
// as the body and no taller, so the value lines right below stay whole.
constexpr float kBodyLeft = 9, kBodyRight = 40;
constexpr float kPanelInset = 3;
constexpr float kBlankWidth = 50;
// The split point's blank, in units.
constexpr float kSplitBlankWidth = 38.4f, kSplitBlankHeight = 19.2f;

// Points in units from the block's position.
struct Units {
    int X, Y;
    float u;
    int x(float v) const { return X + int(v * u); }
    int y(float v) const { return Y + int(v * u); }
    CPoint pt(float a, float b) const { return CPoint(x(a), y(b)); }
};

void Polyline(CDC* pDC, const Units& U, std::initializer_list<std::pair<float, float>> points)
{
    std::vector<POINT> p;
    for (const auto& [a, b] : points) p.push_back(U.pt(a, b));
    pDC->Polyline(p.data(), int(p.size()));
}

// The split point's arrow (direction 0, to the right) or its mirrored form
// with the notch on the left, in units of the scale.
void DrawSplitFigure(CDC* pDC, const Units& S, int direction, float s)
{
    CPen thin(PS_SOLID, std::max(1, int(1.3333f * s)), RGB(0, 0, 0));
    // Fill lines one unit apart, a little wider than a unit so they close up.
    CPen yellow(PS_SOLID, int(s) + 2, RGB(255, 255, 0));
    CPen blue(PS_SOLID, int(s) + 2, RGB(0, 0, 255));
    CBrush yellowBrush(RGB(255, 255, 0));
    CBrush blueBrush(RGB(0, 0, 255));
    CPen* oldPen = pDC->SelectObject(&thin);
    CBrush* oldBrush = pDC->SelectObject(&yellowBrush);
    auto line = [&](float x1, float y1, float x2, float y2) {
        pDC->MoveTo(S.x(x1), S.y(y1));
        pDC->LineTo(S.x(x2), S.y(y2));
    };
    if (direction == 0) {
        line(0, 13, 10, 13);
        line(0, 14, 10, 14);
        Polyline(pDC, S, {{11, 2}, {11, 23}, {38, 23}, {48, 13}, {38, 2}, {11, 2}});
        // Yellow band and tip.
        pDC->SelectObject(&yellow);
        pDC->Rectangle(S.x(12), S.y(3), S.x(38), S.y(22));
        for (int k = 0; k < 10; ++k) line(38.0f + float(k), 3.0f + float(k), 38.0f + float(k), 23.0f - float(k));
        pDC->SelectObject(&thin);
        Polyline(pDC, S, {{14, 5}, {14, 20}, {37, 20}, {44, 13}, {37, 5}, {14, 5}});
        // Blue core and tip.
        pDC->SelectObject(&blue);
        pDC->SelectObject(&blueBrush);
        pDC->Rectangle(S.x(15), S.y(6), S.x(36), S.y(19));
        for (int k = 0; k < 6; ++k) line(36.0f + float(k), 7.0f + float(k), 36.0f + float(k), 19.0f - float(k));
    } else {
        line(40, 13, 48, 13);
        line(40, 14, 48, 14);
        Polyline(pDC, S, {{0, 2}, {40, 2}, {40, 23}, {0, 23}, {11, 13}, {11, 12}, {0, 2}});
        // The band between the outlines as vertical lines; left of x = 11
        // the notch cuts into it from the left edge.
        pDC->SelectObject(&yellow);
        for (int k = 1; k < 40; ++k) {
            if (k < 11) {
                float reach = 2.0f + 10.5f * float(k) / 11.0f; // notch edge from (0, 2) to (11, 12.5)
                line(float(k), 3, float(k), reach);
                line(float(k), 25.0f - reach, float(k), 22);
            } else {
                line(float(k), 3, float(k), 22);
            }
        }
        pDC->SelectObject(&thin);
        Polyline(pDC, S, {{7, 5}, {37, 5}, {37, 20}, {7, 20}, {14, 13}, {14, 12}, {7, 5}});
        pDC->SelectObject(&blue);
        for (int k = 15; k < 37; ++k) line(float(k), 6, float(k), 20);
    }
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

} // namespace

void CDiagramPrintJob::PrintBlockOutlines(CDC* pDC, int page, const CPrintPageMetrics& m)
{
    if (!Model || page < 1 || PagesDown < 1) return;
    const float s = m.cellScale;
    const float u = kDiagramPerUnit * s;
    const CRect cell = Model->PageLayout().CellOf(page);
    // Every block's stubs stand at its own pins, where its wires end.
    std::unordered_multimap<std::string, const CPin*> pinsOf;
    for (const CPin& p : Model->m_PinList.m_List) pinsOf.emplace(std::string(p.m_strOwner.GetString()), &p);
    for (CItemBase* b : Model->m_BlockList.m_List) {
        if (!b)
            continue;
        // Every page the block's box reaches shows its part of the figure,
        // as it shows its part of the picture.
        const CSize box = b->BoxSize();
        CRect common;
        if (!common.IntersectRect(CRect(b->m_nX, b->m_nY, b->m_nX + box.cx, b->m_nY + box.cy), cell))
            continue;
        b->m_nCurPage = page;
        const CPoint at = m.CellPoint(b->m_nX - cell.left, b->m_nY - cell.top);
        const int X = at.x, Y = at.y;
        const Units U{X, Y, u};
        const bool split = b->m_nType == BT_SPLIT;

        // The body is as tall as the block's box: twice as tall for the
        // tall function blocks, whose texts and pins sit lower.
        const float bodyHeight = float(b->BoxSize().cy) / kDiagramPerUnit;
        const float lower = (bodyHeight - float(CItemBase::kPictureWidth) / kDiagramPerUnit) / 2;

        CGdiObject* oldPen = pDC->SelectStockObject(NULL_PEN);
        CGdiObject* oldBrush = pDC->SelectStockObject(WHITE_BRUSH);
        if (split)
            pDC->Rectangle(X, Y, X + int(kSplitBlankWidth * u), Y + int(kSplitBlankHeight * u));
        else
            pDC->Rectangle(X, Y, U.x(kBlankWidth), U.y(bodyHeight));

        CPen thin(PS_SOLID, std::max(1, int(1.3333f * s)), RGB(0, 0, 0));
        CPen thick(PS_SOLID, std::max(1, int(2.5f * s)), RGB(0, 0, 0));
        CBrush yellowBrush(RGB(255, 255, 0));
        CBrush blueBrush(RGB(0, 0, 255));
        if (!split) {
            pDC->SelectObject(&thin);
            pDC->SelectObject(&yellowBrush);
            pDC->Rectangle(U.x(kBodyLeft), U.y(0), U.x(kBodyRight), U.y(bodyHeight));
            pDC->SelectObject(&blueBrush);
            pDC->Rectangle(U.x(kBodyLeft + kPanelInset), U.y(kPanelInset), U.x(kBodyRight - kPanelInset),
                           U.y(bodyHeight - kPanelInset));
            pDC->SelectStockObject(WHITE_BRUSH);
            pDC->SelectObject(&thick);
        }
        const Figure f = FigureOf(b->m_nType);
        CFont font;
        CreatePrintFont(font, int(float(f.font.height) * s), int(float(f.font.width) * s), 900);
        CFont* oldFont = pDC->SelectObject(&font);
        pDC->SetMapMode(MM_TEXT);
        pDC->SetTextColor(RGB(255, 255, 0));
        pDC->SetBkMode(TRANSPARENT);

        const int type = b->m_nType;
        if (!split) {
            const auto [first, last] = pinsOf.equal_range(std::string(b->m_strName.GetString()));
            for (auto it = first; it != last; ++it) {
                const CPin& p = *it->second;
                const float k = float(p.m_nY - b->m_nY) / kDiagramPerUnit;
                const bool output = p.m_nDir != 0;
                pDC->Rectangle(U.x(output ? kOutputStubLeft : kInputStubLeft), U.y(k),
                               U.x(output ? kOutputStubRight : kInputStubRight), U.y(k + kStubHeight));
            }
        }
        if (f.text) pDC->TextOut(U.x(float(f.tx)), U.y(float(f.ty) + lower), f.text);

        CPen yellowPen(PS_SOLID, std::max(1, int(s)), RGB(255, 255, 0));
        CPen yellowMid(PS_SOLID, std::max(1, int(1.6667f * s)), RGB(255, 255, 0));
        CPen yellowWide(PS_SOLID, std::max(1, int(2.5f * s)), RGB(255, 255, 0));
        auto line = [&](float x1, float y1, float x2, float y2) {
            pDC->MoveTo(U.x(x1), U.y(y1));
            pDC->LineTo(U.x(x2), U.y(y2));
        };
        switch (type) {
        case BT_ANDEDGE:
            pDC->SelectObject(&yellowPen);
            line(28, 38, 28, 30);
            Polyline(pDC, U, {{26, 32}, {28, 30}, {30, 32}});
            break;
        case BT_NANDEDGE:
            pDC->SelectObject(&yellowPen);
            line(28, 30, 28, 38);
            Polyline(pDC, U, {{26, 36}, {28, 38}, {30, 36}});
            break;
        case BT_PULSE:
            pDC->SelectObject(&yellowMid);
            Polyline(pDC, U, {{14, 21}, {18, 21}, {18, 16}, {22, 16}, {22, 21}, {26, 21}, {26, 16}, {30, 16}, {30, 21},
                              {35, 21}});
            Polyline(pDC, U, {{14, 29}, {18, 29}, {18, 24}, {26, 24}, {26, 29}, {35, 29}});
            break;
        case BT_RTC:
            pDC->SelectObject(&yellowWide);
            pDC->SelectStockObject(NULL_BRUSH);
            pDC->Ellipse(U.x(15), U.y(15), U.x(33), U.y(33));
            pDC->SelectObject(&yellowPen);
            line(24, 24, 24, 18);
            Polyline(pDC, U, {{22, 20}, {24, 18}, {26, 20}});
            line(24, 24, 30, 24);
            Polyline(pDC, U, {{28, 22}, {30, 24}, {28, 26}});
            break;
        case BT_SPLIT:
            if (auto* sp = dynamic_cast<const CSplitBlock*>(b))
                DrawSplitFigure(pDC, Units{X, Y, s}, sp->m_nHalf, s);
            break;
        default: break;
        }
        pDC->SelectObject(oldFont);
        pDC->SelectObject(oldBrush);
        pDC->SelectObject(oldPen);
        pDC->SetTextColor(RGB(0, 0, 0));
    }
}
