// The printed text-screen pages: eight of the relay's 4 x 16 LCD screens a
// page, in two columns and four rows of boxes, each with its "H%.2X:" label
// and its cells drawn glyph by glyph. Only the screens that hold something
// are printed, in their order.
#include "ladder/print/ladderprint.h"
#include "shell/printtools.h"

namespace {

// Label and glyph places of a screen, in millimetres: x from the page
// origin, y from the content top. The right-hand column of the 6-element
// layout keeps its glyphs 92 mm to the right, so every glyph stays inside
// its box.
struct ScreenLayout {
    double labelX, labelPitch, labelY, glyphPitch;
};
const ScreenLayout kScreenLayout[2] = {
    {17, 90, 25, 90}, // 4-element rows
    {17, 96, 30, 92}, // 6-element rows
};

} // namespace

void CLadderPrintJob::PrintTextScreenPage(CDC* pDC, const LadderPrintMetrics& m, int p)
{
    if (!m_tools || !Program || p < 1)
        return;
    // Fields show the values of the moment the page prints.
    ComposeTextScreens();
    CPen* oldPen = pDC->SelectObject(&m_tools->thin);
    CFont* oldFont = pDC->SelectObject(&m_tools->bold);
    auto X = [&](double x) { return m.X(m.x0, x); };
    auto Y = [&](double y) { return m.Y(m.T, y); };
    for (double y : {20.0, 55.0, 90.0, 125.0, 160.0}) {
        pDC->MoveTo(X(15), Y(y));
        pDC->LineTo(X(195), Y(y));
    }
    for (double x : {15.0, 105.0, 195.0}) {
        pDC->MoveTo(X(x), Y(20));
        pDC->LineTo(X(x), Y(160));
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->TextOut(X(15), Y(13), PrintText(IDS_LADPRINT_COLUMN_1) + ": HMI/TEXT");

    CFont labelFont;
    CreatePrintFont(labelFont, int(5 * m.my), int(5 * m.my), 150);
    pDC->SelectObject(&labelFont);
    const ScreenLayout& lay = kScreenLayout[Program->RowLayout == 1 ? 1 : 0];
    const int printed = int(PrintedScreens.size());
    for (int slot = kLadScreensPerPage * (p - 1); slot < kLadScreensPerPage * p && slot < printed; ++slot) {
        const int s = PrintedScreens[std::size_t(slot)];
        const int q = slot - kLadScreensPerPage * (p - 1), r = q / 2, c = q % 2;
        CString label;
        label.Format("H%.2X:", s + 1);
        pDC->TextOut(X(lay.labelX + lay.labelPitch * c), Y(lay.labelY + 35 * r), label);
        const int* cells = TextScreenGlyphs[s];
        for (int i = 0; i < 64;) {
            const int x = X(37 + lay.glyphPitch * c + 4 * (i % 16));
            const int y = Y(25 + 35 * r + 6 * (i / 16));
            if ((cells[i] == kLcdFontPair || cells[i] == kLcdUserPair) && i + 1 < 64) {
                DrawLcdGlyph(pDC, x, y, cells[i], cells[i + 1], m.glyphScale);
                i += 2;
            } else {
                DrawLcdGlyph(pDC, x, y, 0, cells[i], m.glyphScale);
                i += 1;
            }
        }
    }
    pDC->SelectObject(oldFont);
    pDC->SelectObject(oldPen);
}

void CLadderPrintJob::DrawLcdGlyph(CDC* pDC, int x, int y, int kind, int value, float scale)
{
    if (kind == kLcdFontPair || kind == kLcdUserPair) {
        // A white 20 x 20 square with the 16 x 16 glyph 2 in from its corner.
        LcdGlyphSource source;
        source.FontGlyphs = FontGlyphs;
        if (Program)
            source.UserGlyph = [this](int n) -> const BYTE* { return Program->UserGlyphs[n]; };
        if (const BYTE* glyph = source.Glyph16(kind, value))
            DrawLcdGlyph16(pDC, x, y, glyph, scale);
        else
            pDC->FillSolidRect(x, y, int(20 * scale), int(20 * scale), RGB(255, 255, 255));
        return;
    }
    if (value == kLcdBlankGlyph || value <= 0)
        return;
    // The 8 x 18 glyph picture of the resource library, combined with the
    // page so its white leaves the paper as it is.
    CBitmap bmp;
    if (bmp.LoadBitmap(UINT(value))) {
        CDC mem;
        if (mem.CreateCompatibleDC(pDC)) {
            CBitmap* old = mem.SelectObject(&bmp);
            pDC->StretchBlt(x, y, int(8 * scale), int(18 * scale), &mem, 0, 0, 8, 18, SRCAND);
            mem.SelectObject(old);
            return;
        }
    }
    // Without the picture, a character code prints as its character in a
    // fixed-pitch font of the glyph's size.
    const int ch = value - 247;
    if (ch <= 0x20 || ch >= 0x7F)
        return;
    CFont font;
    CreatePrintFont(font, int(18 * scale), int(8 * scale), 700);
    CFont* old = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(x, y, CString(char(ch)));
    pDC->SelectObject(old);
}
