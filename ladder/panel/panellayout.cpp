// The panel's geometry for the model and mode: picture origin, LCD cells,
// key regions, pressed-key places, keypad points, lamps and analog rows.
#include "ladder/panel/ladderpanel.h"

#include "shell/panel/panelgeometry.h"
#include "shell/panel/panelkeys.h"
#include "shell/modelcode.h"

namespace {

// The keypad's points inside the keys, per variant (entry 4 belongs to the
// left key, 5 right, 6 down, 7 up).
const int kPanelKeyPoints[PANEL_VARIANTS][8][2] = {
    {{170, 143}, {230, 149}, {170, 213}, {230, 211}, {176, 180}, {224, 180}, {200, 204}, {196, 158}},
    {{170, 150}, {230, 152}, {170, 221}, {230, 221}, {178, 188}, {225, 188}, {202, 210}, {201, 166}},
    {{32, 126}, {92, 126}, {33, 195}, {92, 195}, {38, 162}, {86, 162}, {62, 186}, {62, 138}},
    {{33, 134}, {91, 134}, {30, 203}, {92, 203}, {38, 171}, {86, 170}, {62, 195}, {62, 146}},
};

} // namespace

// Works out every position from the model code, the live flag and the area size. Painting and hit
// testing read the stored results, so a change of model, mode or area size needs another call
// before they agree again.
void CLadderPanel::LayoutPanel(int, int, int)
{
    const int code = m_Doc.PanelModelCode();
    const bool live = IsLive();
    const bool wide = (code & MODEL_WIDE) != 0, unit = (code & MODEL_TEXT_DISPLAY) != 0;
    const bool narrowScreen = m_Window.PanelDisplayWidth() == 800;
    // The size centres the picture: offline and narrow in an area 1000 wide, x0 is (1000 - 263) /
    // 2 = 368.
    const int Wp = live ? (wide ? 590 : 398) : (wide ? 449 : 263);
    const int Hp = live && wide ? 400 : 377;
    int x0 = (m_geometry.Area().cx - Wp) / 2, y0 = (m_geometry.Area().cy - Hp) / 2;
    if (live) {
        if (narrowScreen)
            y0 -= wide ? 15 : 32;
        if (wide)
            x0 += 70;
    }
    m_geometry.Restart(CPoint(x0, y0), CSize(Wp, Hp));

    // With the separate display unit the cells lie left of the module: its picture is drawn at x0
    // - 136, so -118 is again 18 pixels inside it.
    const int xL = unit ? -118 : 18;
    const int yL = unit ? (live ? 139 : 129) : (live ? 156 : 147);
    // Cells go in row by row, since DrawLcd finds one by index: row 2, column 3 is cell 35. The
    // step is 8 but the width 10, so neighbours overlap by 2 pixels.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 16; ++c) {
            const int left = x0 + xL + 8 * c, top = y0 + yL + 21 * r;
            m_geometry.AddCellRect(CRect(left, top, left + 10, top + 21));
        }

    if (live) {
        const int bottom = wide ? 40 : 41;
        auto inputLamp = [&](int left) {
            m_geometry.AddInputLamp(CRect(x0 + left, y0 + 12, x0 + left + 13, y0 + bottom));
        };
        if (!wide) {
            if (code & MODEL_NO_ANALOG) {
                const bool eight = (code & MODEL_EIGHT_INPUTS) != 0;
                // Six lamps start two steps further right, so both rows end at the same place: 124
                // + 5 * 18 = 88 + 7 * 18 = 214.
                for (int k = 0; k < (eight ? 8 : 6); ++k)
                    inputLamp((eight ? 88 : 124) + 18 * k);
            } else {
                for (int k = 0; k < 6; ++k)
                    inputLamp(88 + 18 * k);
            }
        } else {
            const int groups = (code & MODEL_NO_ANALOG) ? 3 : 2;
            // DrawExpansionUnits derives the input number from the order of adding, so groups must
            // go left to right.
            for (int g = 0; g < groups; ++g)
                for (int k = 0; k < 4; ++k)
                    inputLamp(107 + 18 * k + 90 * g);
        }
        for (int k = 0; k < (wide ? 8 : 4); ++k) {
            const int left = x0 + (wide ? 32 : 49) + 54 * k;
            m_geometry.AddOutputLamp(CRect(left, y0 + 352, left + 19, y0 + 371));
        }
        if (!(code & MODEL_NO_ANALOG)) {
            const int xA = wide ? 496 : 310, yA = wide ? 66 : 72, p = wide ? 88 : 110;
            const int xB = wide ? 480 : 296, yB = wide ? 96 : 108, q = wide ? 88 : 112;
            for (int j = 0; j < (wide ? 4 : 2); ++j) {
                for (int i = 0; i < 4; ++i)
                    m_geometry.SetAnalogDigit(
                        j, i, CRect(x0 + xA + 10 * i, y0 + yA + p * j, x0 + xA + 10 * i + 10, y0 + yA + p * j + 10));
                // Buttons are numbered 3 * row + button elsewhere: button 4 is row 1, button 1.
                for (int i = 0; i < 3; ++i)
                    m_geometry.SetAnalogButton(
                        j, i, CRect(x0 + xB + 27 * i, y0 + yB + q * j, x0 + xB + 27 * i + 22, y0 + yB + q * j + 14));
            }
        }
        // DrawPanelView repeats this origin for the unit pictures; change both together or the
        // lamps leave their units.
        const int xe = (m_geometry.Area().cx - 583) / 2 - (wide ? 80 : 0);
        const int ye = y0 + Hp + 10 - (wide && narrowScreen ? 33 : 0);
        // All twelve places are added whatever units are fitted; DrawExpansionUnits lights only
        // the first four per unit.
        for (int g = 0; g < 3; ++g)
            for (int k = 0; k < 4; ++k) {
                const int left = xe + 88 * g + 18 * k;
                m_geometry.AddExpansionInputLamp(CRect(left, ye + 8, left + 16, ye + 35));
            }
        for (int g = 0; g < 3; ++g)
            for (int k = 0; k < 4; ++k) {
                const int left = xe + 283 + 114 * g + 23 * k;
                m_geometry.AddExpansionOutputLamp(CRect(left, ye + 17, left + 16, ye + 47));
            }
    }

    const int variant = PanelKeypadVariant(code, live);
    // The variant also indexes kPanelKeyPoints, so it must stay below PANEL_VARIANTS.
    m_geometry.PlaceKeys(variant, x0, y0, kPanelKeyPoints[variant]);
}

int CLadderPanel::HitTestPanelKey(CPoint point) const
{
    return m_geometry.KeyAt(point);
}
