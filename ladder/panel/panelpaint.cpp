// Painting of the ladder panel: the relay picture for the model, the
// separate display unit, the lamps of the module and the expansion units,
// the analog rows, the pressed key and the LCD with its cursor, composed off
// screen and copied to the window in one piece so nothing flickers.
#include "ladder/panel/ladderpanel.h"

#include "platform/gui/dc.h"
#include "shell/panel/analogvalue.h"
#include "shell/panel/panelpictures.h"
#include "shell/modelcode.h"

#include <algorithm>

namespace {

// Module pictures by model code: offline, live (code 0x08 has them the other
// way round).
struct ModulePictureIds {
    int code;
    UINT offline, live;
};
const ModulePictureIds kModulePictures[] = {
    {0x00, 139, 841}, {0x02, 842, 843}, {0x03, 844, 845}, {0x04, 846, 847}, {0x06, 848, 849},
    {0x07, 850, 851}, {0x08, 853, 852}, {0x0A, 854, 855}, {0x0B, 856, 857}, {0x10, 858, 859},
    {0x12, 860, 861}, {0x13, 862, 863}, {0x14, 864, 865}, {0x16, 866, 867}, {0x17, 868, 869},
    {0x18, 870, 871}, {0x1A, 872, 873}, {0x1B, 874, 875}, {0x30, 876, 877}, {0x34, 878, 879},
    {0x40, 880, 881}, {0x42, 882, 883}, {0x43, 884, 885}, {0x48, 892, 893}, {0x4A, 894, 895},
    {0x50, 886, 887}, {0x52, 888, 889}, {0x53, 890, 891}, {0x58, 896, 897}, {0x5A, 898, 899},
    {0x70, 900, 901},
};

const UINT kPressedKeyIds[8] = {921, 924, 926, 928, 936, 930, 932, 934};
const UINT kAnalogPressedIds[3] = {903, 908, 906};
const UINT kUnderline = IDB_LCD_UNDERLINE;

// The display unit's lamp: its place right of and below the module picture's
// origin, offline and live.
const int kUnitLampDx = 177;
const int kUnitLampDyOffline = 152;
const int kUnitLampDyLive = 161;
// The underline of a selected analog digit: its gap below the digit and its
// height.
const int kAnalogUnderlineGap = 1;
const int kAnalogUnderlineHeight = 2;
// The header line's usage count, when the view shows it: the text before the
// count, the count and the text after it, each right of the header's start.
const UINT kUsageBeforeText = 61449;
const UINT kUsageAfterText = 61450;
const COLORREF kUsageBeforeColour = RGB(80, 150, 56);
const COLORREF kUsageAfterColour = RGB(50, 150, 56);
const int kUsageBeforeX = 70;
const int kUsageCountX = 140;
const int kUsageAfterX = 175;
const int kHeaderTop = 4;

} // namespace

UINT LadderModulePictureId(int modelCode, BOOL live)
{
    for (const ModulePictureIds& m : kModulePictures)
        if (m.code == modelCode)
            return live ? m.live : m.offline;
    return 0;
}

void CLadderPanel::DrawPanelView(CDC* pDC)
{
    const int code = m_Doc.PanelModelCode();
    const BOOL live = IsLive();
    const int Wc = m_geometry.Area().cx, Hc = m_geometry.Area().cy;
    const int x0 = m_geometry.Origin().x, y0 = m_geometry.Origin().y;

    CBitmap buffer;
    buffer.CreateCompatibleBitmap(pDC, Wc + 1, Hc + 38);
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* oldBuffer = mem.SelectObject(&buffer);
    CRect all(-5, -5, Wc + 2, Hc + 39);
    // Only the damaged part of the window is composed: a blink tick asks for
    // the LCD and the lamps alone (RedrawBlinkingParts).
    CRect damaged;
    pDC->GetClipBox(&damaged);
    mem.IntersectClipRect(&damaged);
    mem.FillSolidRect(&all, RGB(255, 255, 255));
    CDC src;
    src.CreateCompatibleDC(&mem);

    // A model outside the table keeps the picture of the previous paint.
    if (UINT id = LadderModulePictureId(code, live))
        m_ModulePicture = id;
    if (m_ModulePicture)
        CopyResourcePicture(&mem, &src, m_ModulePicture, x0, y0);
    if (!live) {
        if (code & MODEL_TEXT_DISPLAY) {
            CopyResourcePicture(&mem, &src, IDB_LAD_DISPLAY_UNIT, x0 - 136, y0 + 86);
            CopyResourcePicture(&mem, &src, IDB_LAD_UNIT_LAMP_OFF, x0 + kUnitLampDx, y0 + kUnitLampDyOffline);
        }
    } else {
        if (code & MODEL_TEXT_DISPLAY) {
            CopyResourcePicture(&mem, &src, IDB_LAD_DISPLAY_UNIT, x0 - 136, y0 + 95);
            CopyResourcePicture(&mem, &src, m_display.BlinkPhase() ? IDB_LAD_UNIT_LAMP_ON : IDB_LAD_UNIT_LAMP_OFF,
                                x0 + kUnitLampDx, y0 + kUnitLampDyLive);
        }
        // A function-element screen shows fresh values.
        RefreshBlockScreenAtPaint();
        const bool wide = (code & MODEL_WIDE) != 0;
        const int xe = (Wc - 583) / 2 - (wide ? 80 : 0);
        const int ye = y0 + m_geometry.Picture().cy + 10 - (wide && m_Window.PanelDisplayWidth() == 800 ? 33 : 0);
        DrawExpansionUnits(&mem, xe, ye);
        if (m_keys.AnalogButton() >= 0 && m_keys.AnalogButton() < 12) {
            const CRect& r = m_geometry.AnalogButton(m_keys.AnalogButton() / 3, m_keys.AnalogButton() % 3);
            CopyResourcePicture(&mem, &src, kAnalogPressedIds[m_keys.AnalogButton() % 3], r.left, r.top);
        }
        if (!(code & MODEL_NO_ANALOG)) {
            const float* values = AnalogInputValues();
            for (int j = 0; j < (wide ? 4 : 2); ++j)
                PaintAnalogValue(&mem, &src, FormatFixedPoint(values[j], 1, 2).GetString(), m_geometry.AnalogDigits(j),
                                 m_keys.AnalogDigitChosen(j));
        }
        if (m_menus.Mode() == LCD_MODE_STATUS && !m_textScreens.EditMode() && !m_textScreens.ActiveCount() &&
            m_menus.StatusPage() >= 0 && m_menus.StatusPage() <= 8)
            BuildStatusScreen();
    }
    if (m_keys.KeyPressed())
        DrawPressedKey(&mem);
    // The header line: the mode of the view (the usage count with it when asked).
    {
        CFont font;
        font.CreateFont(14, 7, 0, 0, 100, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, "Courier New");
        CFont* oldFont = mem.SelectObject(&font);
        const int x = Wc / 3 - Wc * m_Program.RowLayout / 12;
        CString label, mode;
        label.LoadString(61451);
        mode.LoadString(m_Relay.PanelOnline() ? 61453 : m_Doc.PanelSimulating() ? 61454 : 61452);
        mem.SetBkMode(TRANSPARENT);
        if (m_Doc.PanelShowsUsage()) {
            CString before, after, count;
            before.LoadString(kUsageBeforeText);
            count.Format("%d", m_Program.FreeCellCount);
            after.LoadString(kUsageAfterText);
            mem.SetTextColor(kUsageBeforeColour);
            mem.TextOut(x + kUsageBeforeX, kHeaderTop, before);
            mem.SetTextColor(RGB(0, 0, 255));
            mem.TextOut(x + kUsageCountX, kHeaderTop, count);
            mem.SetTextColor(kUsageAfterColour);
            mem.TextOut(x + kUsageAfterX, kHeaderTop, after);
        }
        mem.SetTextColor(RGB(0, 0, 255));
        mem.TextOut(x + 550 > Wc - 120 ? Wc - 170 : x + 550, 4, label);
        mem.TextOut(x + 605 > Wc - 65 ? Wc - 115 : x + 605, 4, mode);
        mem.SelectObject(oldFont);
        // The glyph pictures are one-colour: black on white.
        mem.SetTextColor(RGB(0, 0, 0));
        mem.SetBkColor(RGB(255, 255, 255));
    }
    DrawLcd(&mem);
    pDC->BitBlt(0, 0, Wc + 1, Hc + 38, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(oldBuffer);
    // A window larger than the panel area is white beyond it.
    CRect clip;
    pDC->GetClipBox(&clip);
    if (clip.right > Wc + 1)
        pDC->FillSolidRect(Wc + 1, clip.top, clip.right - Wc - 1, clip.Height(), RGB(255, 255, 255));
    if (clip.bottom > Hc + 38)
        pDC->FillSolidRect(clip.left, Hc + 38, clip.Width(), clip.bottom - Hc - 38, RGB(255, 255, 255));
}

void CLadderPanel::RedrawBlinkingParts()
{
    CRect lcd;
    for (std::size_t i = 0; i < m_geometry.CellRects().size() && i < std::size_t(LCD_VISIBLE); ++i)
        lcd.UnionRect(lcd, m_geometry.CellRects()[i]);
    if (!lcd.IsRectEmpty())
        m_Window.PanelRedrawRect(lcd);
    if (!IsLive())
        return;
    const int code = m_Doc.PanelModelCode();
    // A lamp: its place, and its pictures drawn from the place's corner.
    auto lamp = [this](const CRect& place, UINT off, UINT on) {
        CRect r = place;
        r.UnionRect(r, ResourcePictureRect(off, place.left, place.top));
        r.UnionRect(r, ResourcePictureRect(on, place.left, place.top));
        if (!r.IsRectEmpty())
            m_Window.PanelRedrawRect(r);
    };
    if (code & MODEL_TEXT_DISPLAY) {
        const CPoint unit(m_geometry.Origin().x + kUnitLampDx, m_geometry.Origin().y + kUnitLampDyLive);
        lamp(CRect(unit, unit), IDB_LAD_UNIT_LAMP_OFF, IDB_LAD_UNIT_LAMP_ON);
    }
    for (const auto* lamps : {&m_geometry.InputLamps(), &m_geometry.ExpansionInputLamps()})
        for (const CRect& r : *lamps)
            lamp(r, IDB_LAD_INPUT_LAMP_OFF, IDB_LAD_INPUT_LAMP_ON);
    for (const auto* lamps : {&m_geometry.OutputLamps(), &m_geometry.ExpansionOutputLamps()})
        for (const CRect& r : *lamps)
            lamp(r, IDB_LAD_OUTPUT_LAMP_OFF, IDB_LAD_OUTPUT_LAMP_ON);
    if (!(code & MODEL_NO_ANALOG))
        for (int row = 0; row < CLadderPanelGeometry::ANALOG_ROWS; ++row)
            for (const CRect& r : m_geometry.AnalogDigits(row))

                if (!r.IsRectEmpty())
                    m_Window.PanelRedrawRect(
                        CRect(r.left, r.top, r.right, r.bottom + kAnalogUnderlineGap + kAnalogUnderlineHeight));
}

void CLadderPanel::DrawExpansionUnits(CDC* pDC, int xe, int ye)
{
    CDC src;
    src.CreateCompatibleDC(pDC);
    const int units = std::clamp(m_Doc.PanelExpansionUnits(), 0, 3);
    if (units >= 1) {
        CopyResourcePicture(pDC, &src, IDB_LAD_EXP_INPUTS_1 + UINT(units) - 1, xe, ye);
        static const int kOutputX[3] = {282, 396, 510};
        for (int u = 0; u < units; ++u)
            CopyResourcePicture(pDC, &src, IDB_LAD_EXP_OUTPUT_1 + UINT(u), xe + kOutputX[u], ye);
    }
    auto lamp = [&](const CRect& r, bool on, bool input) {
        CopyResourcePicture(pDC, &src,
                            input ? (on ? IDB_LAD_INPUT_LAMP_ON : IDB_LAD_INPUT_LAMP_OFF)
                                  : (on ? IDB_LAD_OUTPUT_LAMP_ON : IDB_LAD_OUTPUT_LAMP_OFF),
                            r.left, r.top);
    };
    // The lamps show inputs I01.. in order; on models 0x48 and 0x4A the last
    // two show I09 and I0A.
    const int code = m_Doc.PanelModelCode();
    for (std::size_t i = 0; i < m_geometry.InputLamps().size(); ++i) {
        int n = int(i) + 1;
        if (HasTenInputs(code) && i >= 6)
            n = int(i) + 3;
        lamp(m_geometry.InputLamps()[i], m_States.Of(LK_I, n) != 0, true);
    }
    for (std::size_t i = 0; i < m_geometry.OutputLamps().size(); ++i)
        lamp(m_geometry.OutputLamps()[i], m_States.Of(LK_Q, int(i) + 1) != 0, false);
    for (std::size_t i = 0; i < std::size_t(4 * units) && i < m_geometry.ExpansionInputLamps().size(); ++i) {
        lamp(m_geometry.ExpansionInputLamps()[i], m_States.Of(LK_X, int(i) + 1) != 0, true);
        lamp(m_geometry.ExpansionOutputLamps()[i], m_States.Of(LK_Y, int(i) + 1) != 0, false);
    }
}

void CLadderPanel::DrawPressedKey(CDC* pDC)
{
    if (m_keys.PressedKey() < 0 || m_keys.PressedKey() > 7)
        return;
    CDC src;
    src.CreateCompatibleDC(pDC);
    CopyResourcePicture(pDC, &src, kPressedKeyIds[m_keys.PressedKey()],
                        m_geometry.PressedKeyOrigin(m_keys.PressedKey()).x,
                        m_geometry.PressedKeyOrigin(m_keys.PressedKey()).y);
}

void CLadderPanel::DrawLcd(CDC* pDC)
{
    // The live screens are rebuilt first: the status page with its clock
    // colon blinking, a text screen's selected field blinking.
    int T = 0;
    if (m_menus.Mode() == LCD_MODE_STATUS && !m_menus.PasswordPrompt()) {
        if (!m_textScreens.EditMode() && !m_textScreens.ActiveCount()) {
            BuildStatusScreen();
            if (m_menus.StatusPage() == 0)
                m_display.PutGlyph(60, m_display.BlinkPhase() ? LCD_GLYPH_COLON : LCD_GLYPH_BLANK);
        }
        if (m_textScreens.FieldSelected() && !m_textScreens.FieldEditing() && m_display.CursorCell() >= 0 &&
            m_display.CursorCell() < 64)
            m_display.PutGlyph(m_display.CursorCell(),
                               m_display.BlinkPhase() ? LCD_GLYPH_CURSOR : m_display.CursorGlyph());
    } else if (m_menus.Mode() == LCD_MODE_MENU) {
        if (m_menus.Page() == MENU_PAGE_MAIN || m_menus.Page() == MENU_PAGE_LADDER)
            T = m_display.TopRow();
        else if (m_menus.Page() == MENU_PAGE_LANGUAGE ||
                 (m_menus.Page() == MENU_PAGE_RUNNING_LANGUAGE && PanelRunning()))
            T = m_menus.LanguageTopRow();
        else if (m_menus.Page() == MENU_PAGE_DATA_REGISTER) {
            T = m_menus.RegisterTopRow();
            RefreshBlockValuesOnLcd();
        }
        // The clock page shows the clock going on, its colon blinking.
        const bool clockPage = m_menus.Page() == MENU_PAGE_RTC_SET ||
                               (m_menus.Page() == MENU_PAGE_RUNNING_RTC_SET && PanelRunning()) ||
                               (m_menus.Page() == MENU_PAGE_STATUS_CLOCK && m_clockEntry.FromStatus());
        if (clockPage && m_menus.State() != MENU_STATE_VALUE_ENTRY && m_clockEntry.RtcSetShown()) {
            BuildRtcScreen();
            m_display.PutGlyph(41, m_display.BlinkPhase() ? LCD_GLYPH_COLON : LCD_GLYPH_BLANK);
        }
    }
    T = std::clamp(T, 0, LCD_CELLS / 16 - 4);
    PaintLcdCells(pDC, m_display.Cells() + 16 * T, LCD_VISIBLE, LCD_CELLS - 16 * T, m_geometry.CellRects(),
                  GlyphSource());

    // The cursor: the block or the glyph written for the next paint, the
    // underline drawn at once.
    auto underline = [&] {
        const int i = m_display.CursorCell() - 16 * T;
        if (i < 0 || i >= int(m_geometry.CellRects().size()) || i >= LCD_VISIBLE)
            return;
        CBitmap bar;
        if (!bar.LoadBitmap(kUnderline))
            return;
        CDC src;
        src.CreateCompatibleDC(pDC);
        const CRect& r = m_geometry.CellRects()[std::size_t(i)];
        CBitmap* old = src.SelectObject(&bar);
        pDC->BitBlt(r.left, r.bottom - 3, 10, 2, &src, 0, 0, SRCCOPY);
        src.SelectObject(old);
    };
    auto setCursorCell = [this](int g) {
        if (m_display.CursorInBuffer())
            m_display.PutGlyph(m_display.CursorCell(), g);
    };
    if (m_menus.Mode() == LCD_MODE_MENU || m_menus.LockPrompt()) {
        if (m_display.MessageHold())
            return;
        if (!m_display.BlinkPhase())
            setCursorCell(m_display.CursorGlyph());
        else if (m_menus.State() == MENU_STATE_BROWSE || m_menus.State() == MENU_STATE_BLOCK_SCREEN)
            setCursorCell(m_menus.Page() == MENU_PAGE_STATUS_CLOCK ||
                                  (m_menus.Page() == MENU_PAGE_DATA_REGISTER && IsLive())
                              ? m_display.CursorGlyph()
                              : LCD_GLYPH_CURSOR);
        else if (m_menus.State() != MENU_STATE_DELETE_ROW_PROMPT && m_menus.State() != MENU_STATE_CLEAR_BLOCK_PROMPT)
            underline();
    } else if (m_menus.Mode() == LCD_MODE_STATUS && (m_textScreens.FieldEditing() || m_menus.PasswordPrompt())) {
        if (m_display.BlinkPhase())
            underline();
        else
            setCursorCell(m_display.CursorGlyph());
    }
}
