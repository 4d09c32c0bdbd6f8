/*
 * Paints the launcher's picture with GDI calls into a 32-bit bitmap, then keeps the finished
 * pixels so that later requests are filled by a copy. LoadBackgroundPicture is the way in: the
 * first successful call paints the gradient, title, rule, four faces and footer, in that order,
 * because later shapes lie over earlier ones. Positions come from the button rectangles in
 * kPictureButtons, so picture and buttons stay aligned. The drawing helpers put back the pen,
 * brush or font they found in the device context.
 */
#include "client/background.h"

#include "client/clientview.h"

#include <utility>
#include <vector>

namespace {

// Colours of the picture.
constexpr COLORREF kTopColour = RGB(32, 44, 60);
// Same as the colour around the picture, so the gradient's last row runs into the edge without a
// seam.
constexpr COLORREF kBottomColour = kBackgroundEdgeColour;
constexpr COLORREF kTitleColour = RGB(255, 255, 255);
constexpr COLORREF kMutedColour = RGB(146, 164, 186);
constexpr COLORREF kRuleColour = RGB(58, 76, 98);
constexpr COLORREF kFaceColour = RGB(41, 56, 76);
constexpr COLORREF kFaceFrameColour = RGB(86, 110, 140);
constexpr COLORREF kFaceTextColour = RGB(255, 255, 255);
constexpr COLORREF kFaceSubTextColour = RGB(206, 218, 232);
constexpr COLORREF kLadderColour = RGB(88, 190, 120);
constexpr COLORREF kDiagramColour = RGB(92, 156, 236);
constexpr COLORREF kFolderColour = RGB(236, 186, 74);
constexpr COLORREF kFolderEdgeColour = RGB(176, 128, 30);

const char kFontFace[] = "Liberation Sans";
const char kVersionLabel[] = "Version 1.0";
const char kFooter[] = "Programming software for compact logic relays";
// The picture's four type sizes in pixels (each size and weight drawn costs
// the start a font of its own): the title, the faces' verbs (bold) and the
// block sign, their nouns, and the small print.
constexpr int kTitlePixels = 16;
constexpr int kVerbPixels = 13;
constexpr int kNounPixels = 12;
constexpr int kSmallPixels = 10;

// The picture's pixels: 32-bit colour.
constexpr UINT kBitsPerPixel = 32;
constexpr std::size_t kBytesPerPixel = kBitsPerPixel / 8;

enum class Kind { Ladder, Diagram };

// `open` picks the icon: false draws the bare program symbol, true a folder carrying a small one.
// `kind` also picks the accent colour.
struct Face {
    Kind kind;
    bool open;
    const char* verb;
    const char* noun;
    const char* detail;
};
// In the order of kPictureButtons.
const Face kFaces[4] = {
    {Kind::Ladder, false, "New", "Ladder", "LAD  (.vor)"},
    {Kind::Diagram, false, "New", "Diagram", "FBD  (.vfb)"},
    {Kind::Ladder, true, "Open", "Ladder", "LAD  (.vor)"},
    {Kind::Diagram, true, "Open", "Diagram", "FBD  (.vfb)"},
};

// Gives `a` at num 0 and `b` at num == den; den must not be zero. The channels are mixed as signed
// ints, so falling values work: red from 32 to 18 at 91 of 183 is 32 + (-1274 / 183) = 26, rounded
// towards the start colour.
COLORREF Mix(COLORREF a, COLORREF b, int num, int den)
{
    auto part = [&](int x, int y) { return BYTE(x + (y - x) * num / den); };
    return RGB(part(GetRValue(a), GetRValue(b)), part(GetGValue(a), GetGValue(b)), part(GetBValue(a), GetBValue(b)));
}

void Line(CDC& dc, COLORREF colour, int width, int x1, int y1, int x2, int y2)
{
    CPen pen(PS_SOLID, width, colour);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    // The pen has to leave the device context before its destructor deletes it. The font, brushes
    // and other pens here follow the same rule.
    dc.SelectObject(old);
}

// Centred or right-aligned text needs `right`, as the box it is aligned in runs from x to there.
// Without it the box is 400 pixels wide, which suits left-aligned text.
void Text(CDC& dc, int x, int y, const char* text, int pixels, int weight, COLORREF colour, UINT align = DT_LEFT,
          int right = 0)
{
    CFont font;
    // A negative height asks for the character height without the internal leading, so the sizes
    // above are true letter sizes.
    font.CreateFont(-pixels, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, kFontFace);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colour);
    CRect box(x, y, right > x ? right : x + 400, y + pixels * 2);
    // DT_NOPREFIX keeps an ampersand as a character; DrawDiagram relies on this for its "&" block
    // sign.
    dc.DrawText(text, -1, &box, align | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(old);
}

// A ladder: two rails and two rungs, each with a contact and a coil.
void DrawLadder(CDC& dc, int x, int y, int size, COLORREF colour)
{
    // Parts are placed in 32nds of the size. At 32 the rungs lie at 8 and 23, the contact's plates
    // at 9 and 14 and the coil spans 19 to 26; at 16 the short form puts its rungs at 5 and 11.
    const int s = size;
    Line(dc, colour, 2, x + 1, y + 1, x + 1, y + s - 1);
    Line(dc, colour, 2, x + s - 2, y + 1, x + s - 2, y + s - 1);
    if (s < 24) {
        // Too small for contacts and coils: the rungs alone.
        for (int rung : {s * 5 / 16, s * 11 / 16})
            Line(dc, colour, 2, x + 2, y + rung, x + s - 2, y + rung);
        return;
    }
    for (int rung : {s * 8 / 32, s * 23 / 32}) {
        const int ry = y + rung;
        // Half height of the contact's plates: 3 at size 32, and at least 2 so that they stay
        // visible.
        const int h = std::max(2, s / 10);
        Line(dc, colour, 1, x + 2, ry, x + s * 9 / 32, ry);
        Line(dc, colour, 2, x + s * 9 / 32, ry - h, x + s * 9 / 32, ry + h + 1);
        Line(dc, colour, 2, x + s * 14 / 32, ry - h, x + s * 14 / 32, ry + h + 1);
        Line(dc, colour, 1, x + s * 14 / 32, ry, x + s * 19 / 32, ry);
        CPen pen(PS_SOLID, 1, colour);
        CPen* old = dc.SelectObject(&pen);
        // The hollow brush leaves the background showing inside the coil.
        CBrush* oldBrush = static_cast<CBrush*>(dc.SelectStockObject(NULL_BRUSH));
        dc.Ellipse(x + s * 19 / 32, ry - h - 1, x + s * 26 / 32, ry + h + 2);
        dc.SelectObject(oldBrush);
        dc.SelectObject(old);
        Line(dc, colour, 1, x + s * 26 / 32, ry, x + s - 2, ry);
    }
}

// A function block diagram: two inputs wired into a block, one output.
void DrawDiagram(CDC& dc, int x, int y, int size, COLORREF colour, COLORREF fill)
{
    const int s = size;
    Line(dc, colour, 1, x, y + s * 10 / 32, x + s * 10 / 32, y + s * 10 / 32);
    Line(dc, colour, 1, x, y + s * 21 / 32, x + s * 10 / 32, y + s * 21 / 32);
    Line(dc, colour, 1, x + s * 24 / 32, y + s * 16 / 32, x + s - 1, y + s * 16 / 32);
    CPen pen(PS_SOLID, 1, colour);
    CBrush brush(fill);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    // Rectangle leaves out its right and bottom edges, hence the + 1: at size 32 the block covers
    // columns 10 to 24. It is drawn after the wires so that its border closes over the output
    // wire's start.
    dc.Rectangle(x + s * 10 / 32, y + s * 4 / 32, x + s * 24 / 32 + 1, y + s * 28 / 32 + 1);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    if (s >= 24) {
        Text(dc, x + s * 10 / 32, y + s * 8 / 32, "&", kVerbPixels, FW_BOLD, colour, DT_CENTER, x + s * 24 / 32 + 1);
    } else {
        // No room for a letter, so a dash stands in. At size 18 the centre is 9 and the dash
        // covers 7 to 11, since LineTo leaves out its end point.
        const int cx = x + s * 17 / 32, cy = y + s * 16 / 32;
        Line(dc, colour, 1, cx - 2, cy, cx + 3, cy);
    }
}

// A folder with the small picture of the program kind on it.
void DrawFolder(CDC& dc, int x, int y, Kind kind)
{
    CPen edge(PS_SOLID, 1, kFolderEdgeColour);
    CBrush body(kFolderColour);
    CPen* oldPen = dc.SelectObject(&edge);
    CBrush* oldBrush = dc.SelectObject(&body);
    const POINT tab[] = {{x + 1, y + 8}, {x + 1, y + 4}, {x + 12, y + 4}, {x + 15, y + 8}};
    dc.Polygon(tab, 4);
    // The body's top edge runs along the tab's bottom edge at y + 8, joining the two into one
    // outline.
    dc.Rectangle(x + 1, y + 8, x + 32, y + 30);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    if (kind == Kind::Ladder)
        DrawLadder(dc, x + 8, y + 11, 16, kFaceColour);
    else
        DrawDiagram(dc, x + 7, y + 11, 18, kFaceColour, kFolderColour);
}

void DrawFace(CDC& dc, const RECT& place, const Face& face)
{
    CRect r(place);
    const COLORREF accent = face.kind == Kind::Ladder ? kLadderColour : kDiagramColour;
    // Fills the whole face, so the frame and the accent strip must follow it. The strip starts one
    // pixel in to leave the frame intact.
    dc.FillSolidRect(&r, kFaceColour);
    dc.Draw3dRect(&r, kFaceFrameColour, kFaceFrameColour);
    dc.FillSolidRect(r.left + 1, r.top + 1, 3, r.Height() - 2, accent);

    // The icon is 32 pixels square and centred in height: a face 60 high would put it 14 down. The
    // text at 54 then starts 10 pixels right of it.
    const int iconX = r.left + 12, iconY = r.top + (r.Height() - 32) / 2;
    if (face.open)
        DrawFolder(dc, iconX, iconY, face.kind);
    else if (face.kind == Kind::Ladder)
        DrawLadder(dc, iconX, iconY, 32, accent);
    else
        DrawDiagram(dc, iconX, iconY, 32, accent, kFaceColour);

    const int textX = r.left + 54;
    Text(dc, textX, r.top + 8, face.verb, kVerbPixels, FW_BOLD, kFaceTextColour);
    Text(dc, textX, r.top + 23, face.noun, kNounPixels, FW_NORMAL, kFaceSubTextColour);
    Text(dc, textX, r.top + 39, face.detail, kSmallPixels, FW_NORMAL, kMutedColour);
}

} // namespace

namespace {

BOOL DrawBackgroundPicture(CBitmap& bitmap)
{
    if (!bitmap.CreateBitmap(kBackgroundWidth, kBackgroundHeight, 1, kBitsPerPixel, nullptr))
        return FALSE;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return FALSE;
    CBitmap* old = dc.SelectObject(&bitmap);

    // The bitmap was created without initial pixels, so the gradient has to cover all its rows.
    // Dividing by the height less one makes the last row exactly the bottom colour.
    for (int y = 0; y < kBackgroundHeight; ++y)
        dc.FillSolidRect(0, y, kBackgroundWidth, 1, Mix(kTopColour, kBottomColour, y, kBackgroundHeight - 1));

    // The first and last buttons serve as the left and right margins for title, rule and footer,
    // so kPictureButtons must keep its leftmost edge in entry 0 and its rightmost in entry 3.
    const RECT& first = kPictureButtons[0].rect;
    const RECT& last = kPictureButtons[3].rect;
    Text(dc, first.left, 8, "VLM Client", kTitlePixels, FW_BOLD, kTitleColour);
    Text(dc, first.left, 13, kVersionLabel, kSmallPixels, FW_NORMAL, kMutedColour, DT_RIGHT, last.right);
    Line(dc, kRuleColour, 1, first.left, 30, last.right, 30);

    for (int i = 0; i < 4; ++i)
        DrawFace(dc, kPictureButtons[i].rect, kFaces[i]);

    Text(dc, first.left, 169, kFooter, kSmallPixels, FW_NORMAL, kMutedColour, DT_CENTER, last.right);

    // A bitmap can be selected into one device context at a time, so it is released here before
    // the caller reads or shows it.
    dc.SelectObject(old);
    return TRUE;
}

} // namespace

BOOL LoadBackgroundPicture(CBitmap& bitmap)
{
    // The picture is the same wherever it is shown, and the view and each
    // picture button keep one: it is drawn once (its text in six fonts is
    // most of the launcher's start) and the later ones are made from its
    // pixels.
    static std::vector<BYTE> drawn;
    // The caller gets a bitmap of its own, built from the stored bytes, and may delete it without
    // affecting the others.
    if (!drawn.empty())
        return bitmap.CreateBitmap(kBackgroundWidth, kBackgroundHeight, 1, kBitsPerPixel, drawn.data());
    if (!DrawBackgroundPicture(bitmap))
        return FALSE;
    std::vector<BYTE> pixels(std::size_t(kBackgroundWidth) * kBackgroundHeight * kBytesPerPixel);
    // Stored only when the full 338 * 184 * 4 = 248768 bytes came back. After a short read the
    // cache stays empty and the next call draws again; this caller's bitmap is good either way.
    if (bitmap.GetBitmapBits(DWORD(pixels.size()), pixels.data()) == pixels.size())
        drawn = std::move(pixels);
    return TRUE;
}
