// The printed text-screen pages: sixteen screens of the relay's 4 x 16 LCD
// to a page, each cell drawn from its glyph code, as the resource library's
// bitmap in the preview and as a character on paper. Only the screens that
// hold something are printed, in their order.
#include "fbd/print/diagramprint.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kGlyphFontPair = 1216;  // a 16 x 16 glyph of the LCD font follows
constexpr int kGlyphUserPair = 1210;  // a 16 x 16 user glyph follows
constexpr int kBlankGlyph = 279;

// Per paper: caption font (tenths of a point times the scale), cell steps in
// xu and yu, offset of the first cell row and height of a screen row in yu.
struct ScreenGeometry {
    int fontTenths, stepX, stepY, firstRow, rowHeight;
};
constexpr ScreenGeometry kScreenGeometry[3] = {
    {100, 4, 7, 10, 40}, // A4
    {115, 6, 8, 15, 52}, // A3
    {85, 2, 6, 5, 28},   // A5
};

// The characters of the UTF-8 text, one string each.
std::vector<std::string> SplitUtf8(const char* text)
{
    std::vector<std::string> out;
    for (const char* p = text; *p;) {
        int n = (static_cast<unsigned char>(*p) & 0x80) == 0 ? 1
                : (static_cast<unsigned char>(*p) & 0xE0) == 0xC0 ? 2
                : (static_cast<unsigned char>(*p) & 0xF0) == 0xE0 ? 3 : 4;
        out.emplace_back(p, std::size_t(n));
        p += n;
    }
    return out;
}

// A range of glyph codes drawn as the characters of a text.
struct CharRange {
    int first, last;
    const char* text;  // UTF-8; character (code - first + offset)
    int offset;
    int dx, dy;        // shift in units of the scale
};
const CharRange kCharRanges[] = {
    {279, 310, " !\"#$%&'()*+,-./0123456789:;<=>?", 0, 0, 0},
    {311, 340, "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_", 0, 0, 0},
    {342, 342, "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_", 31, 0, 0},
    {343, 343, "‵", 0, 0, 0},
    {344, 369, "abcdefghijklmnopqrstuvwxyz", 0, 0, 0},
    {263, 263, "~^", 1, 0, 0},
    {413, 413, "~^", 0, 0, 0},
    {414, 469, "ァィゥェォャュョッもアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン", 0,
     -5, 3},
    {264, 264, "÷", 0, 0, -2},
    {487, 498, "ΦΣΩ°αβγ≤≥↑↓√￡日月￥￥￥·", 0, 0, 0},
    {499, 499, "ΦΣΩ°αβγ≤≥↑↓√￡日月￥￥￥·", 12, -5, 0},
    {507, 509, "←│→→。", 0, 0, 0},
    {511, 511, "←│→→。", 4, 0, 0},
};

// The figure codes: the letter they show (drawn in the cell's font) and the
// strokes a few of them add.
struct FigureChar {
    int code;
    const char* text;
};
const FigureChar kFigureChars[] = {
    {375, "á"}, {376, "â"}, {377, "à"}, {378, "ä"}, {379, "å"}, {380, "é"}, {381, "ê"}, {382, "è"},
    {383, "ë"}, {384, "í"}, {385, "î"}, {386, "ì"}, {387, "ï"}, {388, "Æ"}, {389, "Ä"}, {390, "Å"},
    {391, "É"}, {392, "Ñ"}, {393, "ÿ"}, {394, "ó"}, {395, "ô"}, {396, "ò"}, {397, "ö"}, {398, "ú"},
    {399, "û"}, {400, "ù"}, {401, "ü"}, {402, "Ö"}, {403, "ñ"}, {404, "n"}, {405, "₧"}, {406, "ƒ"},
    {500, "日"}, {501, "月"}, {502, "￥"}, {803, "¥"}, {503, "Ç"}, {504, "ç"}, {800, "æ"}, {804, "ü"},
};

// The character a glyph code prints as on paper (code page bytes), with its
// shift; FALSE for a code that prints nothing or is a figure.
BOOL CharOfCode(int code, CString& text, int& dx, int& dy)
{
    for (const CharRange& r : kCharRanges) {
        if (code < r.first || code > r.last) continue;
        std::vector<std::string> chars = SplitUtf8(r.text);
        std::size_t at = std::size_t(code - r.first + r.offset);
        if (at >= chars.size()) return FALSE;
        text = CString(vlm::Utf8ToGb(chars[at]).c_str());
        dx = r.dx;
        dy = r.dy;
        return TRUE;
    }
    return FALSE;
}

const BYTE* GlyphAt(const BYTE* table, int count, int index)
{
    return table && index >= 0 && index < count ? table + std::size_t(index) * 32 : nullptr;
}

} // namespace

void CDiagramPrintJob::RenderScreenCells(int screen, int cells[64]) const
{
    for (int k = 0; k < 64; ++k) cells[k] = kBlankGlyph;
    if (RenderScreen) RenderScreen(screen, cells);
}

void CDiagramPrintJob::ListPrintedScreens()
{
    // The first family's screens are H01..H10 and H11..H1F, the second
    // family's H01..H0F.
    PrintedScreens.clear();
    const int last = SecondFamily ? kSecondFamilyScreens : kFirstFamilyScreens;
    for (int screen = 1; screen <= last; ++screen) {
        int cells[64];
        RenderScreenCells(screen, cells);
        if (std::any_of(cells, cells + 64, [](int glyph) { return glyph != kBlankGlyph; }))
            PrintedScreens.push_back(screen);
    }
}

void CDiagramPrintJob::PrintScreenPage(CDC* pDC, int h, const CPrintPageMetrics& m)
{
    const ScreenGeometry& g = kScreenGeometry[m.paper];
    const CRect& rc = m.rect;
    const float xu = m.xu, yu = m.yu, s = m.s;
    const int mx = int(m.mx), my = int(m.my);
    const int w = (rc.right - 2 * mx) / 4;

    CFont font;
    CreatePrintPointFont(font, int(float(g.fontTenths) * s));
    CFont* oldFont = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c) {
            const std::size_t slot = std::size_t(kScreensPerPage * (h - 1) + 4 * i + c);
            if (h < 1 || slot >= PrintedScreens.size()) continue;
            const int screen = PrintedScreens[slot];
            CString caption;
            caption.Format("H%.2X", screen);
            int cells[64];
            RenderScreenCells(screen, cells);
            const int x0 = mx + c * w;
            pDC->TextOut(int(float(x0) + 6 * xu), int(float(my) + float(i * g.rowHeight + 3) * yu), caption);
            for (int k = 0; k < 64; ++k) {
                int x = int(float(x0) + float((k % 16) * g.stepX + 6) * xu);
                int y = int(float(my) + float((k / 16) * g.stepY + i * g.rowHeight + g.firstRow) * yu);
                if ((cells[k] == kGlyphFontPair || cells[k] == kGlyphUserPair) && k + 1 < 64) {
                    DrawLcdCellPrint(pDC, x, y, cells[k], cells[k + 1], s);
                    ++k;
                } else {
                    DrawLcdCellPrint(pDC, x, y, 0, cells[k], s);
                }
            }
        }
    // Grid of the 4 x 4 screens.
    CPen pen(PS_SOLID, PrintLineWidth(pDC, 1), RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&pen);
    const int top = rc.top + my;
    for (int k = 1; k <= 4; ++k) {
        int y = int(float(top) + float(k * g.rowHeight) * yu);
        pDC->MoveTo(mx, y);
        pDC->LineTo(rc.right - mx, y);
    }
    for (int k = 1; k <= 3; ++k) {
        pDC->MoveTo(mx + k * w, top);
        pDC->LineTo(mx + k * w, int(float(top) + float(4 * g.rowHeight) * yu));
    }
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldFont);
}

void CDiagramPrintJob::DrawLcdCellPrint(CDC* pDC, int x, int y, int pairKind, int code, float s)
{
    if (Settings && Settings->ScreenOutput == 1)
        DrawLcdCellBitmap(pDC, x, y, pairKind, code, s);
    else
        DrawLcdCellText(pDC, x, y, pairKind, code, s);
}

void CDiagramPrintJob::Draw16x16Glyph(CDC* pDC, int x, int y, const BYTE* glyph, float s)
{
    // A white 20 x 20 square with the glyph's set bits black, 2 in from its
    // top-left corner, at 20 s by 20 s.
    pDC->FillSolidRect(x, y, int(20 * s), int(20 * s), RGB(255, 255, 255));
    if (!glyph) return;
    for (int r = 0; r < 16; ++r)
        for (int b = 0; b < 16; ++b) {
            BYTE byte = glyph[r * 2 + b / 8];
            if (!(byte & (0x80 >> (b % 8)))) continue;
            int x1 = x + int(float(b + 2) * s), y1 = y + int(float(r + 2) * s);
            int x2 = x + int(float(b + 3) * s), y2 = y + int(float(r + 3) * s);
            pDC->FillSolidRect(x1, y1, x2 - x1, y2 - y1, RGB(0, 0, 0));
        }
}

void CDiagramPrintJob::DrawLcdCellBitmap(CDC* pDC, int x, int y, int pairKind, int code, float s)
{
    if (pairKind == kGlyphFontPair) {
        Draw16x16Glyph(pDC, x, y, GlyphAt(FontGlyphs, FontGlyphCount, code), s);
        return;
    }
    if (pairKind == kGlyphUserPair) {
        Draw16x16Glyph(pDC, x, y, GlyphAt(UserGlyphs, UserGlyphCount, code), s);
        return;
    }
    if (code == kBlankGlyph || code <= 0) return;
    // The 8 x 18 character picture of the resource library, combined with
    // the page so its white leaves the page as it is.
    CBitmap bmp;
    if (!bmp.LoadBitmap(UINT(code))) return;
    CDC mem;
    if (!mem.CreateCompatibleDC(pDC)) return;
    CBitmap* old = mem.SelectObject(&bmp);
    pDC->StretchBlt(x, y, int(8 * s), int(18 * s), &mem, 0, 0, 8, 18, SRCAND);
    mem.SelectObject(old);
}

void CDiagramPrintJob::DrawLcdCellText(CDC* pDC, int x, int y, int pairKind, int code, float s)
{
    if (pairKind == kGlyphFontPair || pairKind == kGlyphUserPair) {
        DrawLcdCellBitmap(pDC, x, y, pairKind, code, s);
        return;
    }
    CFont font;
    CreatePrintFont(font, int(18 * s), int(10 * s), 900);
    CFont* oldFont = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    CString text;
    int dx = 0, dy = 0;
    if (CharOfCode(code, text, dx, dy)) {
        if (text != " ") pDC->TextOut(x + int(float(dx) * s), y + int(float(dy) * s), text);
    } else {
        DrawLcdFigure(pDC, x, y, code, s);
    }
    pDC->SelectObject(oldFont);
}

void CDiagramPrintJob::DrawLcdFigure(CDC* pDC, int x, int y, int code, float s)
{
    // The cell is about 11 s wide and 17 s high with (x, y) its top-left corner.
    auto X = [&](float u) { return x + int(u * s); };
    auto Y = [&](float u) { return y + int(u * s); };
    CPen pen(PS_SOLID, std::max(1, int(1.6667f * s)), RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&pen);
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    auto line = [&](float x1, float y1, float x2, float y2) {
        pDC->MoveTo(X(x1), Y(y1));
        pDC->LineTo(X(x2), Y(y2));
    };
    auto clock = [&](float top, float bottom) {
        // A box with two hands from its middle.
        pDC->Rectangle(X(1), Y(top), X(10), Y(bottom));
        float cx = 5.5f, cy = (top + bottom) / 2;
        line(cx, cy, cx, top + (bottom - top) * 0.2f);
        line(cx, cy, 8.5f, cy);
    };
    bool drawn = true;
    switch (code) {
    case 341: clock(1, 16); break;
    case 510: clock(6, 16); break;
    case 505: pDC->Ellipse(X(3), Y(1), X(8), Y(6)); break;
    case 801: line(1, 9, 6, 9); line(6, 9, 6, 0); break;   // ┘
    case 802: line(10, 9, 5, 9); line(5, 9, 5, 0); break;  // └
    default: drawn = false; break;
    }
    if (!drawn) {
        // The letters with accents and the other figure characters: the
        // letter in the cell's font, plus the strokes the font has no form for.
        for (const FigureChar& f : kFigureChars)
            if (f.code == code) {
                pDC->TextOut(x, y, CString(vlm::Utf8ToGb(f.text).c_str()));
                if (code == 404) line(2, 3, 9, 3);     // n with a bar above
                if (code == 804) line(1, 12, 0, 16);   // the tail on the left
                break;
            }
    }
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}
