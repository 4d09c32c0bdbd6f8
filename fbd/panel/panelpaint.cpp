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

const UINT kAnalogPressedIds[3] = {IDB_ANALOG_PRESSED_STEP, IDB_ANALOG_PRESSED_MINUS, IDB_ANALOG_PRESSED_PLUS};

// The pictures kept for the life of the view, in PanelBitmaps order.
const UINT kKeptBitmaps[PanelState::PANEL_BITMAPS] = {
    IDB_KEY_PANEL, 683, 684, 685, 686, 687, 688, IDB_KEYPANEL_LAMP_ON, IDB_KEYPANEL_LAMP_OFF,
    IDB_INPUT_LAMP_ON, IDB_INPUT_LAMP_OFF, IDB_OUTPUT_LAMP_ON, IDB_OUTPUT_LAMP_OFF,
};

} // namespace

UINT PanelModulePictureId(int modelCode, BOOL live)
{
    for (const PanelModulePicture& m : kPanelModulePictures)
        if (m.code == modelCode)
            return live ? m.live : m.plain;
    return 0;
}

void CFrontPanel::LoadPanelBitmaps()
{
    if (PanelBitmapsLoaded)
        return;
    for (int i = 0; i < PANEL_BITMAPS; ++i)
        PanelBitmaps[i].LoadBitmap(kKeptBitmaps[i]);
    PanelBitmapsLoaded = true;
}

// The kept picture of a resource id (one of kKeptBitmaps).
static CBitmap* KeptBitmap(CBitmap* bitmaps, UINT id)
{
    for (int i = 0; i < PanelState::PANEL_BITMAPS; ++i)
        if (kKeptBitmaps[i] == id)
            return &bitmaps[i];
    return nullptr;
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
    buffer.CreateCompatibleBitmap(pDC, PanelWidth + 1, PanelHeight + 40);
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* oldBuffer = mem.SelectObject(&buffer);
    CRect all(-5, -5, PanelWidth + 2, PanelHeight + 40);
    mem.FillSolidRect(&all, RGB(255, 255, 255));
    CDC src;
    src.CreateCompatibleDC(&mem);

    if (!live) {
        const int x = (PanelWidth - size.cx) / 2, y = (PanelHeight - 377) / 2;
        if (UINT id = PanelModulePictureId(code, FALSE))
            CopyResourcePicture(&mem, &src, id, x, y);
        if (code & MODEL_TEXT_DISPLAY) {
            CopyPanelPicture(&mem, &src, KeptBitmap(PanelBitmaps, IDB_KEY_PANEL), x - 136, y + 86);
            CopyPanelPicture(&mem, &src, KeptBitmap(PanelBitmaps, IDB_KEYPANEL_LAMP_OFF), x + 177, y + 152);
        }
    } else {
        const int F = origin.x, E = origin.y;
        if (UINT id = PanelModulePictureId(code, TRUE))
            CopyResourcePicture(&mem, &src, id, F, E);
        if (code & MODEL_TEXT_DISPLAY) {
            CopyPanelPicture(&mem, &src, KeptBitmap(PanelBitmaps, IDB_KEY_PANEL), F - 136, E + 95);
            CopyPanelPicture(&mem, &src,
                        KeptBitmap(PanelBitmaps, BlinkOn ? IDB_KEYPANEL_LAMP_ON : IDB_KEYPANEL_LAMP_OFF), F + 177,
                        E + 161);
        }
        // An open block parameter screen shows the block's live values.
        if (LcdMode == LCD_MENU && MenuPage == MENU_PARAMETER && PanelBlock) {
            if (!IsFunctionOrGateType(PanelBlock->m_nType))
                BuildOutputFunctionScreen(PanelBlock, CursorFieldValue, -1);
            else
                BuildFunctionBlockScreen(PanelBlock, -1, -1);
        }
        const BOOL wide = (code & MODEL_WIDE) != 0;
        DrawExpansionUnits(&mem, (PanelWidth - 583) / 2 - (wide ? 80 : 0),
                           E + size.cy + 10 - ((wide && Window.PanelDisplayWidth() == 800) ? 33 : 0));
        if (PressedAnalogButton >= 0 && PressedAnalogButton < 12) {
            const int c = PressedAnalogButton / 3, b = PressedAnalogButton % 3;
            CopyResourcePicture(&mem, &src, kAnalogPressedIds[b], AnalogButtonRects[c][b].left,
                                AnalogButtonRects[c][b].top);
        }
        if (!(code & MODEL_NO_ANALOG)) {
            const int channels = wide ? 4 : 2;
            for (int c = 0; c < channels; ++c) {
                char text[32];
                std::snprintf(text, sizeof text, "%.2f", double(AnalogInValues[c]));
                PaintAnalogValue(&mem, &src, text, AnalogDigitRects[c], AnalogStepDigit[c], AnalogDigitGlyphs[c]);
            }
        }
        if (!HmiBrowse && LcdMode == LCD_STATUS && !HmiCount && StatusPage >= STATUS_HOME && StatusPage <= STATUS_N_HIGH)
            BuildStatusScreen();
    }

    if (KeyPressedShown)
        DrawPressedKey(&mem);
    DrawLcd(&mem);

    pDC->BitBlt(0, 0, PanelWidth + 1, PanelHeight + 40, &mem, 0, 0, SRCCOPY);
    pDC->SelectStockObject(NULL_BRUSH);
    mem.SelectObject(oldBuffer);
}

void CFrontPanel::DrawExpansionUnits(CDC* pDC, int x, int y)
{
    CDC src;
    src.CreateCompatibleDC(pDC);
    LoadPanelBitmaps();
    auto kept = [this](UINT id) { return KeptBitmap(PanelBitmaps, id); };
    if (ExpansionCount >= 1 && ExpansionCount <= 3) {
        CopyPanelPicture(pDC, &src, kept(IDB_EXP_INPUTS_1 + UINT(ExpansionCount) - 1), x, y);
        static const int kOutputX[3] = {282, 396, 510};
        for (int u = 0; u < ExpansionCount; ++u)
            CopyPanelPicture(pDC, &src, kept(IDB_EXP_OUTPUT_1 + UINT(u)), x + kOutputX[u], y);
    }
    auto inputLamp = [&](const CRect& r, int on) {
        CopyPanelPicture(pDC, &src, kept(on ? IDB_INPUT_LAMP_ON : IDB_INPUT_LAMP_OFF), r.left, r.top);
    };
    auto outputLamp = [&](const CRect& r, int on) {
        CopyPanelPicture(pDC, &src, kept(on ? IDB_OUTPUT_LAMP_ON : IDB_OUTPUT_LAMP_OFF), r.left, r.top);
    };
    for (std::size_t i = 0; i < InputLampRects.size() && i < 12; ++i)
        inputLamp(InputLampRects[i], InputStates[i]);
    // On models 72 and 74 the last two lamps show inputs I09 and I0A.
    const int code = Doc.PanelModelCode();
    if ((code == 72 || code == 74) && InputLampRects.size() >= 8) {
        inputLamp(InputLampRects[6], InputStates[8]);
        inputLamp(InputLampRects[7], InputStates[9]);
    }
    for (std::size_t i = 0; i < OutputLampRects.size() && i < 8; ++i)
        outputLamp(OutputLampRects[i], OutputStates[i]);
    const std::size_t n = (ExpansionCount >= 1 && ExpansionCount <= 3) ? std::size_t(4 * ExpansionCount) : 0;
    for (std::size_t i = 0; i < n && i < ExpInputLampRects.size() && i < ExpOutputLampRects.size(); ++i) {
        inputLamp(ExpInputLampRects[i], ExpInputStates[i]);
        outputLamp(ExpOutputLampRects[i], ExpOutputStates[i]);
    }
}

void CFrontPanel::DrawPressedKey(CDC* pDC)
{
    if (PressedKey < 0 || PressedKey >= PANEL_KEYS)
        return;
    CDC src;
    src.CreateCompatibleDC(pDC);
    CopyResourcePicture(pDC, &src, kPanelPressedKeyIds[PressedKey], KeyImagePos[PressedKey][0],
                        KeyImagePos[PressedKey][1]);
}

int CFrontPanel::LcdFirstVisibleCell() const
{
    if (LcdMode != LCD_MENU)
        return 0;
    switch (MenuPage) {
    case MENU_LIST: return 16 * MenuScrollRow;
    case MENU_DATA_REGISTER: return 16 * DataRegisterTopRow;
    case MENU_SETUP: // MENU_RUNNING_LANGUAGE while running
        return RunMode == 1 ? 16 * LanguageTopRow : 0;
    case MENU_LANGUAGE: return 16 * LanguageTopRow;
    default: return 0;
    }
}

void CFrontPanel::DrawLcd(CDC* pDC)
{
    // Screens that follow the clock and the live values are rebuilt first.
    if (LcdMode == LCD_STATUS && !MenuPasswordPrompt) {
        if (!HmiBrowse && !HmiCount) {
            BuildStatusScreen();
            if (StatusPage == STATUS_HOME && !PasswordPrompt)
                LcdCells[60] = BlinkOn ? LCD_GLYPH_COLON : LCD_GLYPH_BLANK;
        }
        if (HmiFieldSelect && !HmiValueEdit && CursorCell >= 0 && CursorCell < LCD_BUFFER)
            LcdCells[CursorCell] = BlinkOn ? LCD_GLYPH_CURSOR : CursorSavedGlyph;
    } else if (LcdMode == LCD_MENU) {
        auto clockRefresh = [this] {
            BuildRtcScreen();
            if (CursorCell >= 0 && CursorCell < LCD_BUFFER)
                CursorSavedGlyph = LcdCells[CursorCell];
            LcdCells[41] = BlinkOn ? LCD_GLYPH_COLON : LCD_GLYPH_BLANK;
        };
        const BOOL clockScreen = ClockTimeShown;
        if (MenuPage == MENU_DATA_REGISTER && PanelLive()) {
            RefreshDataRegisterRows();
        } else if (MenuPage == MENU_RUNNING_CLOCK && RunMode == 1) {
            if (EditState == EDIT_DIGITS)
                LcdCells[41] = LCD_GLYPH_COLON;
            else if (clockScreen)
                clockRefresh();
            else
                BuildSummerTimeScreen();
        } else if (MenuPage == MENU_CLOCK) {
            if (EditState == EDIT_DIGITS && clockScreen)
                LcdCells[41] = LCD_GLYPH_COLON;
            else if (EditState != EDIT_DIGITS && clockScreen)
                clockRefresh();
        }
    }
    int first = LcdFirstVisibleCell();
    if (first < 0 || first > LCD_BUFFER - LCD_VISIBLE)
        first = 0;

    LcdGlyphSource source;
    source.FontGlyphs = FontGlyphTable;
    source.UserGlyph = [this](int n) { return Doc.PanelUserGlyph(n); };
    source.FontOpen = FontFileOpen;
    const int cells = std::min<int>(LCD_VISIBLE, int(LcdCellRects.size()));
    PaintLcdCells(pDC, LcdCells + first, cells, LCD_BUFFER - first, LcdCellRects, source);

    CDC src;
    src.CreateCompatibleDC(pDC);
    // The cursor: a blinking block or an underline under the cell edited.
    auto underline = [&] {
        const int i = CursorCell - first;
        if (i < 0 || i >= cells)
            return;
        CBitmap bar;
        if (!bar.LoadBitmap(IDB_PANEL_UNDERLINE))
            return;
        const CRect& r = LcdCellRects[std::size_t(i)];
        CBitmap* old = src.SelectObject(&bar);
        pDC->BitBlt(r.left, r.bottom - 3, 10, 2, &src, 0, 0, SRCCOPY);
        src.SelectObject(old);
    };
    auto setCursorCell = [this](int g) {
        if (CursorCell >= 0 && CursorCell < LCD_BUFFER)
            LcdCells[CursorCell] = g;
    };
    if (LcdMode == LCD_MENU || MenuPasswordPrompt) {
        if (LockNoticePending)
            return;
        if (!BlinkOn)
            setCursorCell(CursorSavedGlyph);
        else if (EditState == EDIT_IDLE)
            setCursorCell(MenuPage == MENU_CLOCK || (MenuPage == MENU_CLEAR_PROG && PanelLive()) ? CursorSavedGlyph : LCD_GLYPH_CURSOR);
        else
            underline();
    } else if (LcdMode == LCD_STATUS) {
        if (HmiValueEdit) {
            if (BlinkOn)
                underline();
            else
                setCursorCell(CursorSavedGlyph);
        }
        if (PasswordPrompt) {
            if (!BlinkOn)
                setCursorCell(CursorSavedGlyph);
            else if (EditState == EDIT_DIGITS)
                underline();
            else
                setCursorCell(LCD_GLYPH_CURSOR);
        }
    }
}
