// Painting of the front panel: the relay picture with its key panel, lamps,
// analog displays, expansion units and pressed key, composed off screen and
// copied to the window in one piece; and the LCD with its cursor.
#include "fbd/panel/frontpanel.h"
#include "fbd/model/blocktypes.h"

#include "platform/gui/dc.h"
#include "shell/panel/analogvalue.h"
#include "shell/panel/panelgeometry.h"
#include "shell/panel/panelpictures.h"
#include "shell/modelcode.h"

#include <cstdio>

namespace {

// Builds each frame from back to front: module picture, key panel, expansion units and lamps,
// analog displays, pressed key, and the LCD last. Painting also changes state, because DrawLcd
// first rebuilds the clock-driven and live screens into the buffer of m_lcd, then paints the
// visible rows, then handles the cursor. The menu state, the text screens and the blink phase
// together decide which screen is rebuilt and which form the cursor takes.
const UINT kAnalogPressedIds[3] = {IDB_ANALOG_PRESSED_STEP, IDB_ANALOG_PRESSED_MINUS, IDB_ANALOG_PRESSED_PLUS};

} // namespace

// The first table row with the model code wins. 0 means there is no picture for it, and
// DrawPanelView then leaves the module out.
UINT PanelModulePictureId(int modelCode, BOOL live)
{
    for (const PanelModulePicture& m : kPanelModulePictures)
        if (m.code == modelCode)
            return live ? m.live : m.plain;
    return 0;
}

void CFrontPanel::LoadPanelBitmaps()
{
    m_picture.LoadPictures();
}

void CFrontPanel::DrawPanelView(CDC* pDC)
{
    // The kept pictures come from the library when the panel is first drawn.
    LoadPanelBitmaps();
    const int code = Doc.PanelModelCode();
    const BOOL live = PanelLive();
    const CSize size = ModulePictureSize();
    const CPoint origin = ModuleOrigin();

    CBitmap buffer;
    // As tall as the copy to the window below, so no row of it is undefined.
    buffer.CreateCompatibleBitmap(pDC, m_picture.Width() + 1, m_picture.Height() + 40);
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* oldBuffer = mem.SelectObject(&buffer);
    CRect all(-5, -5, m_picture.Width() + 2, m_picture.Height() + 40);
    // A new bitmap has undefined pixels, so all of it is painted white first; the rectangle
    // overshoots the edges and is clipped.
    mem.FillSolidRect(&all, RGB(255, 255, 255));
    CDC src;
    src.CreateCompatibleDC(&mem);

    if (!live) {
        // Centres the module by its own width but by a fixed height of 377: on a picture 577 high,
        // y is 100.
        const int x = (m_picture.Width() - size.cx) / 2, y = (m_picture.Height() - 377) / 2;
        if (UINT id = PanelModulePictureId(code, FALSE))
            CopyResourcePicture(&mem, &src, id, x, y);
        if (code & MODEL_TEXT_DISPLAY) {
            m_picture.DrawKept(&mem, &src, IDB_KEY_PANEL, x - 136, y + 86);
            m_picture.DrawKept(&mem, &src, IDB_KEYPANEL_LAMP_OFF, x + 177, y + 152);
        }
    } else {
        const int F = origin.x, E = origin.y;
        if (UINT id = PanelModulePictureId(code, TRUE))
            CopyResourcePicture(&mem, &src, id, F, E);
        if (code & MODEL_TEXT_DISPLAY) {
            m_picture.DrawKept(&mem, &src, IDB_KEY_PANEL, F - 136, E + 95);
            m_picture.DrawKept(&mem, &src, m_lcd.Blink() ? IDB_KEYPANEL_LAMP_ON : IDB_KEYPANEL_LAMP_OFF, F + 177,
                               E + 161);
        }
        // An open block parameter screen shows the block's live values.
        if (m_menus.Mode() == LCD_MENU && m_menus.Page() == MENU_PARAMETER && m_blockScreens.Block()) {
            // Has to come before DrawLcd below, which paints whatever the cells hold by then.
            if (!IsFunctionOrGateType(m_blockScreens.Block()->m_nType))
                BuildOutputFunctionScreen(m_blockScreens.Block(), m_menus.FieldValue(), -1);
            else
                BuildFunctionBlockScreen(m_blockScreens.Block(), -1, -1);
        }
        // The row of units is centred as 583 wide: with a picture width of 983 it starts at 200,
        // or at 120 on a wide model. A wide model on an 800 display also moves it up by 33.
        const BOOL wide = (code & MODEL_WIDE) != 0;
        DrawExpansionUnits(&mem, (m_picture.Width() - 583) / 2 - (wide ? 80 : 0),
                           E + size.cy + 10 - ((wide && Window.PanelDisplayWidth() == 800) ? 33 : 0));
        // The number packs channel and button as 3 * c + b: 7 is channel 2, button 1, the minus
        // picture. Values outside 0 to 11 draw nothing.
        if (m_picture.PressedAnalog() >= 0 && m_picture.PressedAnalog() < 12) {
            const int c = m_picture.PressedAnalog() / 3, b = m_picture.PressedAnalog() % 3;
            CopyResourcePicture(&mem, &src, kAnalogPressedIds[b], m_picture.AnalogButtonRect(c, b).left,
                                m_picture.AnalogButtonRect(c, b).top);
        }
        if (!(code & MODEL_NO_ANALOG)) {
            const int channels = wide ? 4 : 2;
            for (int c = 0; c < channels; ++c) {
                char text[32];
                std::snprintf(text, sizeof text, "%.2f", double(m_live.AnalogIn(c)));
                m_picture.PaintAnalogDisplay(&mem, &src, c, text);
            }
        }
        // DrawLcd builds the status screen too, but not while the menu's password prompt is up;
        // this call has no such condition.
        if (!m_textScreens.Browsing() && m_menus.Mode() == LCD_STATUS && !m_textScreens.Count() &&
            m_menus.Status() >= STATUS_HOME && m_menus.Status() <= STATUS_N_HIGH)
            BuildStatusScreen();
    }

    if (m_picture.PressedShown())
        DrawPressedKey(&mem);
    DrawLcd(&mem);

    pDC->BitBlt(0, 0, m_picture.Width() + 1, m_picture.Height() + 40, &mem, 0, 0, SRCCOPY);
    pDC->SelectStockObject(NULL_BRUSH);
    // GDI wants the context's first bitmap selected again before the context and the buffer are
    // deleted.
    mem.SelectObject(oldBuffer);
}

// Also draws the lamps of the base module, so it is needed even with no expansion unit. x and y
// place only the unit pictures; the lamps use the rectangles kept in m_picture.
void CFrontPanel::DrawExpansionUnits(CDC* pDC, int x, int y)
{
    CDC src;
    src.CreateCompatibleDC(pDC);
    LoadPanelBitmaps();
    if (m_settings.Expansions() >= 1 && m_settings.Expansions() <= 3) {
        // One picture holds the inputs of all units, while each output picture is drawn
        // separately, so both sets of resource ids must be consecutive. Two units use
        // IDB_EXP_INPUTS_1 + 1 and outputs at x + 282 and x + 396.
        m_picture.DrawKept(pDC, &src, IDB_EXP_INPUTS_1 + UINT(m_settings.Expansions()) - 1, x, y);
        static const int kOutputX[3] = {282, 396, 510};
        for (int u = 0; u < m_settings.Expansions(); ++u)
            m_picture.DrawKept(pDC, &src, IDB_EXP_OUTPUT_1 + UINT(u), x + kOutputX[u], y);
    }
    auto inputLamp = [&](const CRect& r, int on) {
        m_picture.DrawKept(pDC, &src, on ? IDB_INPUT_LAMP_ON : IDB_INPUT_LAMP_OFF, r.left, r.top);
    };
    auto outputLamp = [&](const CRect& r, int on) {
        m_picture.DrawKept(pDC, &src, on ? IDB_OUTPUT_LAMP_ON : IDB_OUTPUT_LAMP_OFF, r.left, r.top);
    };
    // Bounded by the rectangles the layout has and by the 12 input states of the live image.
    for (std::size_t i = 0; i < m_picture.InputLamps().size() && i < 12; ++i)
        inputLamp(m_picture.InputLamps()[i], m_live.Input(i));
    // On models 72 and 74 the last two lamps show inputs I09 and I0A.
    const int code = Doc.PanelModelCode();
    // Must follow the loop above, which has already drawn inputs 6 and 7 on these two lamps.
    if ((code == 72 || code == 74) && m_picture.InputLamps().size() >= 8) {
        inputLamp(m_picture.InputLamps()[6], m_live.Input(8));
        inputLamp(m_picture.InputLamps()[7], m_live.Input(9));
    }
    for (std::size_t i = 0; i < m_picture.OutputLamps().size() && i < 8; ++i)
        outputLamp(m_picture.OutputLamps()[i], m_live.Output(i));
    // Four lamps for each unit, so three units reach 12, the size of the expansion arrays in the
    // live image.
    const std::size_t n =
        (m_settings.Expansions() >= 1 && m_settings.Expansions() <= 3) ? std::size_t(4 * m_settings.Expansions()) : 0;
    for (std::size_t i = 0; i < n && i < m_picture.ExpInputLamps().size() && i < m_picture.ExpOutputLamps().size();
         ++i) {
        inputLamp(m_picture.ExpInputLamps()[i], m_live.ExpInput(i));
        outputLamp(m_picture.ExpOutputLamps()[i], m_live.ExpOutput(i));
    }
}

void CFrontPanel::DrawPressedKey(CDC* pDC)
{
    // Keeps the index inside the table of pressed key pictures.
    if (m_picture.Pressed() < 0 || m_picture.Pressed() >= PANEL_KEYS)
        return;
    CDC src;
    src.CreateCompatibleDC(pDC);
    CopyResourcePicture(pDC, &src, kPanelPressedKeyIds[m_picture.Pressed()],
                        m_picture.KeyImagePlace(m_picture.Pressed(), 0),
                        m_picture.KeyImagePlace(m_picture.Pressed(), 1));
}

// Turns the scrolled row into a cell number, 16 cells to a row: row 3 starts at cell 48. Screens
// that do not scroll start at 0.
int CFrontPanel::LcdFirstVisibleCell() const
{
    if (m_menus.Mode() != LCD_MENU)
        return 0;
    switch (m_menus.Page()) {
    case MENU_LIST: return 16 * m_menus.ScrollRow();
    case MENU_DATA_REGISTER: return 16 * m_menus.RegisterRow();
    case MENU_SETUP: // MENU_RUNNING_LANGUAGE while running
        return m_menus.Running() == 1 ? 16 * m_menus.LanguageRow() : 0;
    case MENU_LANGUAGE: return 16 * m_menus.LanguageRow();
    default: return 0;
    }
}

void CFrontPanel::DrawLcd(CDC* pDC)
{
    // Screens that follow the clock and the live values are rebuilt first.
    if (m_menus.Mode() == LCD_STATUS && !m_menus.MenuPrompting()) {
        if (!m_textScreens.Browsing() && !m_textScreens.Count()) {
            BuildStatusScreen();
            // Cell 60 is column 12 of row 3, counted from 0; the clock's colon there follows the
            // blink phase.
            if (m_menus.Status() == STATUS_HOME && !m_menus.Prompting())
                m_lcd.SetCell(60, m_lcd.Blink() ? LCD_GLYPH_COLON : LCD_GLYPH_BLANK);
        }
        // Set before the cells are painted, so the change shows in this frame. The range test is
        // needed because SetCursorGlyph indexes the buffer unchecked.
        if (m_textScreens.FieldSelect() && !m_textScreens.ValueEdit() && m_lcd.Cursor() >= 0 &&
            m_lcd.Cursor() < LCD_BUFFER)
            m_lcd.SetCursorGlyph(m_lcd.Blink() ? LCD_GLYPH_CURSOR : m_lcd.SavedGlyph());
    } else if (m_menus.Mode() == LCD_MENU) {
        auto clockRefresh = [this] {
            BuildRtcScreen();
            // The rebuild may have changed the digit under the cursor, so the saved glyph is taken
            // anew; otherwise the blink would bring back an old digit.
            if (m_lcd.Cursor() >= 0 && m_lcd.Cursor() < LCD_BUFFER)
                m_lcd.SaveCursorGlyph();
            m_lcd.SetCell(41, m_lcd.Blink() ? LCD_GLYPH_COLON : LCD_GLYPH_BLANK);
        };
        const BOOL clockScreen = m_clock.TimeShown();
        if (m_menus.Page() == MENU_DATA_REGISTER && PanelLive()) {
            RefreshDataRegisterRows();
        } else if (m_menus.Page() == MENU_RUNNING_CLOCK && m_menus.Running() == 1) {
            // While digits are entered the page is not rebuilt; only the colon is set, since the
            // blink may have left it blank.
            if (m_menus.Edit() == EDIT_DIGITS)
                m_lcd.SetCell(41, LCD_GLYPH_COLON);
            else if (clockScreen)
                clockRefresh();
            else
                BuildSummerTimeScreen();
        } else if (m_menus.Page() == MENU_CLOCK) {
            if (m_menus.Edit() == EDIT_DIGITS && clockScreen)
                m_lcd.SetCell(41, LCD_GLYPH_COLON);
            else if (m_menus.Edit() != EDIT_DIGITS && clockScreen)
                clockRefresh();
        }
    }
    int first = LcdFirstVisibleCell();
    // The last start that still leaves 64 cells is 3936, row 246; anything outside falls back to
    // the top.
    if (first < 0 || first > LCD_BUFFER - LCD_VISIBLE)
        first = 0;

    LcdGlyphSource source;
    source.FontGlyphs = m_lcd.FontGlyphs();
    source.UserGlyph = [this](int n) { return Doc.PanelUserGlyph(n); };
    source.FontOpen = m_lcd.FontOpen();
    // Never more cells than the layout has rectangles; the underline below relies on the same
    // limit.
    const int cells = std::min<int>(LCD_VISIBLE, int(m_picture.CellRects().size()));
    PaintLcdCells(pDC, m_lcd.Cells() + first, cells, LCD_BUFFER - first, m_picture.CellRects(), source);

    CDC src;
    src.CreateCompatibleDC(pDC);
    // The cursor: a blinking block or an underline under the cell edited.
    auto underline = [&] {
        // Position within the visible part: cursor 70 with first 48 gives 22, row 1, column 6. A
        // cursor scrolled out of view gets no bar.
        const int i = m_lcd.Cursor() - first;
        if (i < 0 || i >= cells)
            return;
        CBitmap bar;
        if (!bar.LoadBitmap(IDB_PANEL_UNDERLINE))
            return;
        const CRect& r = m_picture.CellRects()[std::size_t(i)];
        CBitmap* old = src.SelectObject(&bar);
        pDC->BitBlt(r.left, r.bottom - 3, 10, 2, &src, 0, 0, SRCCOPY);
        // src outlives bar, so bar must be deselected before it is destroyed on return.
        src.SelectObject(old);
    };
    // Writes to the buffer after the cells were painted, so the glyph can show from the next paint
    // on, whereas the underline appears in this one.
    auto setCursorCell = [this](int g) {
        if (m_lcd.Cursor() >= 0 && m_lcd.Cursor() < LCD_BUFFER)
            m_lcd.SetCursorGlyph(g);
    };
    if (m_menus.Mode() == LCD_MENU || m_menus.MenuPrompting()) {
        if (m_menus.LockNotice())
            return;
        // The dark phase puts the saved glyph back. When idle, page 9, and page 5 on a live panel,
        // keep that glyph in the lit phase too, so no block blinks there.
        if (!m_lcd.Blink())
            setCursorCell(m_lcd.SavedGlyph());
        else if (m_menus.Edit() == EDIT_IDLE)
            setCursorCell(m_menus.Page() == MENU_CLOCK || (m_menus.Page() == MENU_CLEAR_PROG && PanelLive())
                              ? m_lcd.SavedGlyph()
                              : LCD_GLYPH_CURSOR);
        else
            underline();
    } else if (m_menus.Mode() == LCD_STATUS) {
        if (m_textScreens.ValueEdit()) {
            if (m_lcd.Blink())
                underline();
            else
                setCursorCell(m_lcd.SavedGlyph());
        }
        // The prompt underlines the cell while digits are entered; any other edit state, such as
        // EDIT_NONE after a wrong entry, blinks the block.
        if (m_menus.Prompting()) {
            if (!m_lcd.Blink())
                setCursorCell(m_lcd.SavedGlyph());
            else if (m_menus.Edit() == EDIT_DIGITS)
                underline();
            else
                setCursorCell(LCD_GLYPH_CURSOR);
        }
    }
}
