// Where the relay picture lies on the panel canvas and where its LCD cells,
// keys, lamps and analog displays are, for the model and the mode.
#include "frontpanel.h"

namespace {

// The four variants of the key pad: the keys on the module or on a separate
// key panel (model bit 0x02), each in the plain and the live picture.
enum { VARIANT_MODULE, VARIANT_MODULE_LIVE, VARIANT_KEYPANEL, VARIANT_KEYPANEL_LIVE, VARIANTS };

struct KeyShape {
    int count;        // 3 for the corner triangles, 4 for the arrows
    POINT points[4];  // offsets from the picture's corner
};

// Key regions per variant, keys 0 to 7.
const KeyShape kKeyShapes[VARIANTS][PANEL_KEYS] = {
    {{3, {{155, 134}, {183, 134}, {155, 162}}},
     {3, {{215, 134}, {243, 134}, {243, 162}}},
     {3, {{155, 198}, {155, 225}, {185, 225}}},
     {3, {{215, 225}, {245, 225}, {245, 196}}},
     {4, {{200, 139}, {181, 158}, {200, 169}, {218, 158}}},
     {4, {{200, 192}, {181, 204}, {200, 222}, {219, 204}}},
     {4, {{176, 161}, {158, 180}, {176, 200}, {188, 180}}},
     {4, {{224, 162}, {211, 180}, {224, 199}, {241, 189}}}},
    {{3, {{155, 143}, {155, 170}, {186, 143}}},
     {3, {{214, 143}, {245, 143}, {245, 170}}},
     {3, {{155, 206}, {155, 234}, {186, 234}}},
     {3, {{215, 234}, {245, 206}, {245, 234}}},
     {4, {{201, 140}, {188, 166}, {201, 174}, {215, 166}}},
     {4, {{202, 203}, {188, 210}, {202, 235}, {215, 210}}},
     {4, {{178, 174}, {155, 188}, {178, 203}, {186, 188}}},
     {4, {{225, 174}, {217, 188}, {225, 203}, {248, 188}}}},
    {{3, {{17, 115}, {47, 115}, {17, 143}}},
     {3, {{77, 115}, {107, 115}, {107, 142}}},
     {3, {{18, 180}, {18, 208}, {48, 208}}},
     {3, {{77, 208}, {106, 180}, {106, 208}}},
     {4, {{62, 120}, {43, 138}, {62, 151}, {80, 138}}},
     {4, {{62, 173}, {43, 185}, {62, 203}, {82, 186}}},
     {4, {{37, 142}, {20, 162}, {38, 180}, {50, 161}}},
     {4, {{86, 142}, {73, 162}, {86, 180}, {103, 162}}}},
    {{3, {{18, 124}, {18, 152}, {47, 124}}},
     {3, {{76, 124}, {106, 124}, {106, 151}}},
     {3, {{18, 189}, {18, 217}, {47, 217}}},
     {3, {{106, 188}, {77, 217}, {106, 217}}},
     {4, {{62, 129}, {43, 146}, {62, 159}, {79, 146}}},
     {4, {{61, 182}, {43, 195}, {62, 211}, {80, 195}}},
     {4, {{38, 151}, {20, 171}, {38, 190}, {51, 171}}},
     {4, {{86, 151}, {74, 170}, {86, 189}, {103, 170}}}},
};

// Top-left corner of each key's pressed picture per variant.
const int kKeyImagePos[VARIANTS][PANEL_KEYS][2] = {
    {{154, 132}, {214, 132}, {154, 197}, {214, 197}, {179, 137}, {179, 189}, {157, 159}, {209, 159}},
    {{154, 141}, {214, 141}, {154, 206}, {214, 206}, {179, 146}, {179, 198}, {157, 168}, {209, 168}},
    {{18, 114}, {78, 114}, {18, 179}, {78, 179}, {43, 119}, {43, 171}, {21, 141}, {73, 141}},
    {{18, 123}, {78, 123}, {18, 188}, {78, 188}, {43, 128}, {43, 180}, {21, 150}, {73, 150}},
};

} // namespace

void CFrontPanel::SetPanelSize(int screenWidth, int screenHeight)
{
    if (screenWidth == 1024) {
        PanelWidth = 1020;
        PanelHeight = 612;
    } else if (screenWidth == 800) {
        PanelWidth = 795;
        PanelHeight = 445;
    } else {
        PanelWidth = screenWidth;
        PanelHeight = screenHeight;
    }
}

CSize CFrontPanel::ModulePictureSize() const
{
    const BOOL wide = (PanelModelCode() & 0x10) != 0;
    if (!PanelLive())
        return CSize(wide ? 449 : 263, 377);
    return wide ? CSize(590, 400) : CSize(398, 377);
}

CPoint CFrontPanel::ModuleOrigin() const
{
    const BOOL wide = (PanelModelCode() & 0x10) != 0;
    const CSize size = ModulePictureSize();
    int f = (PanelWidth - size.cx) / 2;
    int e = (PanelHeight - size.cy) / 2;
    if (PanelLive()) {
        if (PanelDisplayWidth() == 800)
            e -= wide ? 15 : 32;
        if (wide)
            f += 70;
    }
    return CPoint(f, e);
}

void CFrontPanel::LayoutPanel()
{
    const int code = PanelModelCode();
    const BOOL wide = (code & 0x10) != 0;
    const BOOL live = PanelLive();
    const CSize size = ModulePictureSize();
    const CPoint origin = ModuleOrigin();
    const int F = origin.x, E = origin.y;

    // LCD cells: 7 rows of 16, of which the LCD shows the first four.
    int X, Y;
    if (code & 0x02) {
        X = F - 119;
        Y = E + (live ? 139 : 129);
    } else {
        X = F + 17;
        Y = E + (live ? 156 : 147);
    }
    LcdCellRects.clear();
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 16; ++c)
            LcdCellRects.emplace_back(X + 8 * c, Y + 21 * r, X + 8 * c + 10, Y + 21 * r + 21);

    InputLampRects.clear();
    OutputLampRects.clear();
    for (auto& row : AnalogDigitRects)
        for (CRect& r : row)
            r.SetRectEmpty();
    for (auto& row : AnalogButtonRects)
        for (CRect& r : row)
            r.SetRectEmpty();

    if (live) {
        // Lamps: input lamps by their right edge along the top, output lamps
        // along the bottom.
        auto inputLamp = [&](int x, int bottom) { InputLampRects.emplace_back(x - 13, E + 12, x, bottom); };
        auto outputLamp = [&](int x) { OutputLampRects.emplace_back(x - 19, E + 352, x, E + 371); };
        int channels = 0;
        if (!wide) {
            int inputs = 6, first = 101;
            if (code & 0x08) {
                if (code & 0x40)
                    inputs = 8;
                else
                    first = 137;
            } else {
                channels = 2;
            }
            for (int i = 0; i < inputs; ++i)
                inputLamp(F + first + 18 * i, E + 41);
            for (int i = 0; i < 4; ++i)
                outputLamp(F + 68 + 54 * i);
        } else {
            const int groups = (code & 0x08) ? 3 : 2;
            for (int g = 0; g < groups; ++g)
                for (int j = 0; j < 4; ++j)
                    inputLamp(F + 120 + 90 * g + 18 * j, E + 40);
            for (int i = 0; i < 8; ++i)
                outputLamp(F + 51 + 54 * i);
            if (!(code & 0x08))
                channels = 4;
        }
        static const int kNarrowDigitY[2] = {72, 182}, kNarrowButtonY[2] = {108, 220};
        static const int kWideDigitY[4] = {66, 154, 242, 330}, kWideButtonY[4] = {96, 184, 272, 360};
        for (int c = 0; c < channels; ++c) {
            const int dx = wide ? 496 : 310, dy = E + (wide ? kWideDigitY[c] : kNarrowDigitY[c]);
            for (int k = 0; k < 4; ++k)
                AnalogDigitRects[c][k] = CRect(F + dx + 10 * k, dy, F + dx + 10 * k + 10, dy + 10);
            const int bx = wide ? 480 : 296, by = E + (wide ? kWideButtonY[c] : kNarrowButtonY[c]);
            for (int b = 0; b < 3; ++b)
                AnalogButtonRects[c][b] = CRect(F + bx + 27 * b, by, F + bx + 27 * b + 22, by + 14);
        }

        // Expansion units: all three are laid out; the hit test and the
        // painting count only the attached ones.
        ExpInputLampRects.clear();
        ExpOutputLampRects.clear();
        const int X0 = (PanelWidth - 583) / 2 - (wide ? 80 : 0);
        const int Y0 = E + size.cy + 10 - ((wide && PanelDisplayWidth() == 800) ? 33 : 0);
        static const int kInputX[3] = {0, 101, 189}, kOutputX[3] = {299, 413, 527};
        for (int u = 0; u < 3; ++u) {
            for (int i = 0; i < 4; ++i) {
                if (u == 0) {
                    ExpInputLampRects.emplace_back(X0 + 18 * i, Y0 + 8, X0 + 18 * i + 16, Y0 + 35);
                } else {
                    const int x = X0 + kInputX[u] + 18 * i;
                    ExpInputLampRects.emplace_back(x - 13, Y0 + 8, x, Y0 + 35);
                }
            }
        }
        for (int u = 0; u < 3; ++u)
            for (int i = 0; i < 4; ++i) {
                const int x = X0 + kOutputX[u] + 23 * i;
                ExpOutputLampRects.emplace_back(x - 16, Y0 + 17, x, Y0 + 47);
            }
    }

    // Keys: regions and pressed pictures in every mode.
    const int variant = ((code & 0x02) ? VARIANT_KEYPANEL : VARIANT_MODULE) + (live ? 1 : 0);
    for (int k = 0; k < PANEL_KEYS; ++k) {
        const KeyShape& shape = kKeyShapes[variant][k];
        POINT pts[4];
        for (int i = 0; i < shape.count; ++i)
            pts[i] = POINT{F + shape.points[i].x, E + shape.points[i].y};
        KeyRegions[k].DeleteObject();
        KeyRegions[k].CreatePolygonRgn(pts, shape.count, WINDING);
        KeyImagePos[k][0] = F + kKeyImagePos[variant][k][0];
        KeyImagePos[k][1] = E + kKeyImagePos[variant][k][1];
    }
}

int CFrontPanel::HitTestPanelKey(int x, int y) const
{
    for (int k = 0; k < PANEL_KEYS; ++k)
        if (KeyRegions[k].GetSafeHandle() && KeyRegions[k].PtInRegion(x, y))
            return k;
    return -1;
}

int CFrontPanel::HitTestLamp(std::vector<CRect> rects, int x, int y, int expansion) const
{
    std::size_t count = rects.size();
    if (expansion && !rects.empty())
        count = (ExpansionCount >= 1 && ExpansionCount <= 3) ? std::size_t(4 * ExpansionCount) : 0;
    count = std::min(count, rects.size());
    for (std::size_t i = 0; i < count; ++i) {
        const CRect& r = rects[i];
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return int(i);
    }
    return -1;
}
