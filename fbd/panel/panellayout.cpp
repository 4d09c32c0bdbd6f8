// Where the relay picture lies on the panel canvas and where its LCD cells,
// keys, lamps and analog displays are, for the model and the mode.
#include "fbd/panel/frontpanel.h"
#include "shell/panel/panelgeometry.h"
#include "shell/panel/panelkeys.h"
#include "shell/modelcode.h"


// Computes panel geometry in canvas pixels and stores it in m_picture, from which the hit tests
// answer. The picture size set here feeds ModuleOrigin, which centres the module, and LayoutPanel
// then offsets cells, lamps, analog rectangles and keys from that origin. So the size has to be
// set before LayoutPanel runs, and a change of size, model or live mode needs a new layout. Only
// widths of exactly 1024 and 800 get fixed sizes, ignoring the height passed in.
void CFrontPanel::SetPanelSize(int screenWidth, int screenHeight)
{
    if (screenWidth == 1024)
        m_picture.SetSize(1020, 612);
    else if (screenWidth == 800)
        m_picture.SetSize(795, 445);
    else
        m_picture.SetSize(screenWidth, screenHeight);
}

CSize CFrontPanel::ModulePictureSize() const
{
    const BOOL wide = (Doc.PanelModelCode() & MODEL_WIDE) != 0;
    if (!PanelLive())
        return CSize(wide ? 449 : 263, 377);
    return wide ? CSize(590, 400) : CSize(398, 377);
}

// Centres the module, then shifts it in live mode. A live wide module on a 795 x 445 picture
// starts at (102, 22) and ends at (172, 7) when the display width is 800.
CPoint CFrontPanel::ModuleOrigin() const
{
    const BOOL wide = (Doc.PanelModelCode() & MODEL_WIDE) != 0;
    const CSize size = ModulePictureSize();
    int f = (m_picture.Width() - size.cx) / 2;
    int e = (m_picture.Height() - size.cy) / 2;
    if (PanelLive()) {
        if (Window.PanelDisplayWidth() == 800)
            e -= wide ? 15 : 32;
        if (wide)
            f += 70;
    }
    return CPoint(f, e);
}

void CFrontPanel::LayoutPanel()
{
    const int code = Doc.PanelModelCode();
    const BOOL wide = (code & MODEL_WIDE) != 0;
    const BOOL live = PanelLive();
    const CSize size = ModulePictureSize();
    const CPoint origin = ModuleOrigin();
    const int F = origin.x, E = origin.y;

    // LCD cells: 7 rows of 16, of which the LCD shows the first four.
    int X, Y;
    // With a text display the cells start left of the module's own origin, so X can be less than
    // F.
    if (code & MODEL_TEXT_DISPLAY) {
        X = F - 119;
        Y = E + (live ? 139 : 129);
    } else {
        X = F + 17;
        Y = E + (live ? 156 : 147);
    }
    m_picture.ClearCells();
    // Cells are added row by row. They are 10 wide at a pitch of 8, so neighbours in a row overlap
    // by 2 pixels, while rows meet exactly.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 16; ++c)
            m_picture.AddCell(X + 8 * c, Y + 21 * r, X + 8 * c + 10, Y + 21 * r + 21);

    m_picture.ClearLamps();

    if (live) {
        // Lamps: input lamps by their right edge along the top, output lamps
        // along the bottom.
        auto inputLamp = [&](int x, int bottom) { m_picture.AddInputLamp(x - 13, E + 12, x, bottom); };
        auto outputLamp = [&](int x) { m_picture.AddOutputLamp(x - 19, E + 352, x, E + 371); };
        int channels = 0;
        if (!wide) {
            int inputs = 6, first = 101;
            // The eight-input flag counts only without analog. Otherwise six lamps start at 137,
            // two pitches of 18 past 101, so they end at 227 like a row of eight.
            if (code & MODEL_NO_ANALOG) {
                if (code & MODEL_EIGHT_INPUTS)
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
            // Gives 12 input lamps without analog and 8 with it, in groups of four.
            const int groups = (code & MODEL_NO_ANALOG) ? 3 : 2;
            for (int g = 0; g < groups; ++g)
                for (int j = 0; j < 4; ++j)
                    inputLamp(F + 120 + 90 * g + 18 * j, E + 40);
            for (int i = 0; i < 8; ++i)
                outputLamp(F + 51 + 54 * i);
            if (!(code & MODEL_NO_ANALOG))
                channels = 4;
        }
        for (int c = 0; c < channels; ++c) {
            const int dx = wide ? 496 : 310, dy = E + (wide ? kPanelWideDigitY[c] : kPanelNarrowDigitY[c]);
            for (int k = 0; k < 4; ++k)
                m_picture.SetAnalogDigitRect(c, k, CRect(F + dx + 10 * k, dy, F + dx + 10 * k + 10, dy + 10));
            const int bx = wide ? 480 : 296, by = E + (wide ? kPanelWideButtonY[c] : kPanelNarrowButtonY[c]);
            for (int b = 0; b < 3; ++b)
                m_picture.SetAnalogButtonRect(c, b, CRect(F + bx + 27 * b, by, F + bx + 27 * b + 22, by + 14));
        }

        // Expansion units: all three are laid out; the hit test and the
        // painting count only the attached ones.
        m_picture.ClearExpansionLamps();
        const int X0 = (m_picture.Width() - 583) / 2 - (wide ? 80 : 0);
        // The extra 33 keeps the row on the small picture: with E = 7, Y0 is 384 and output lamps
        // end at 431, within 445; without it they would end at 464.
        const int Y0 = E + size.cy + 10 - ((wide && Window.PanelDisplayWidth() == 800) ? 33 : 0);
        static const int kInputX[3] = {0, 101, 189}, kOutputX[3] = {299, 413, 527};
        for (int u = 0; u < 3; ++u) {
            for (int i = 0; i < 4; ++i) {
                // The first unit is placed by left edges with 16-pixel lamps, the others by right
                // edges with 13-pixel lamps, so kInputX[0] is not read.
                if (u == 0) {
                    m_picture.AddExpInputLamp(X0 + 18 * i, Y0 + 8, X0 + 18 * i + 16, Y0 + 35);
                } else {
                    const int x = X0 + kInputX[u] + 18 * i;
                    m_picture.AddExpInputLamp(x - 13, Y0 + 8, x, Y0 + 35);
                }
            }
        }
        // Four lamps per unit, in unit order, is what lets HitTestLamp limit itself to attached
        // units by a simple count.
        for (int u = 0; u < 3; ++u)
            for (int i = 0; i < 4; ++i) {
                const int x = X0 + kOutputX[u] + 23 * i;
                m_picture.AddExpOutputLamp(x - 16, Y0 + 17, x, Y0 + 47);
            }
    }

    // Keys: regions and pressed pictures in every mode.
    const int variant = PanelKeypadVariant(code, live);
    // Keys use the same origin as the lamps, so they move with the module.
    m_picture.PlaceKeys(variant, F, E);
}

int CFrontPanel::HitTestPanelKey(int x, int y) const
{
    return m_picture.KeyAt(x, y);
}

// Returns the index of the first rectangle containing the point, or -1. For expansion lamps, index
// / 4 is the unit and index % 4 the lamp.
int CFrontPanel::HitTestLamp(std::vector<CRect> rects, int x, int y, int expansion) const
{
    std::size_t count = rects.size();
    // With two units attached only the first 8 rectangles are tested; a unit count outside 1 to 3
    // tests none.
    if (expansion && !rects.empty())
        count = (m_settings.Expansions() >= 1 && m_settings.Expansions() <= 3)
                    ? std::size_t(4 * m_settings.Expansions())
                    : 0;
    // Guards the indexing when the list holds fewer rectangles than the attached units call for.
    count = std::min(count, rects.size());
    for (std::size_t i = 0; i < count; ++i) {
        const CRect& r = rects[i];
        // Right and bottom edges are excluded, so a point on a shared border belongs to one
        // rectangle only.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return int(i);
    }
    return -1;
}
