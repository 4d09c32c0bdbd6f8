// The relay's keys pressed with the mouse on the view's panel, and the LCD's
// rows as text, for the tests that walk the relay's menus.
#pragma once
#include "ladder/panel/ladderpanel.h"
#include "ladder/view/rq7ladderview.h"
#include "platform/gui/wnd.h"

#include <QTest>
#include <QWidget>

#include <string>

namespace panelkeys {

enum Key { DEL = 0, EDIT = 1, ESC = 2, OK = 3, UP = 4, DOWN = 5, LEFT = 6, RIGHT = 7 };

// A point inside key k (the numeric keypad's point of that key).
inline CPoint KeyPoint(CLadderPanel& panel, int key)
{
    static const int kEntryOfKey[8] = {0, 1, 2, 3, 7, 6, 4, 5};
    return panel.Geometry().KeyPoint(kEntryOfKey[key]);
}

inline void Press(CRQ7LADDERView* view, int key, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        const CPoint p = KeyPoint(*view->Panel(), key);
        const CPoint scroll = view->GetScrollPosition();
        QTest::mouseClick(view->GetClientWidget(), Qt::LeftButton, {}, QPoint(p.x - scroll.x, p.y - scroll.y));
        vlm::PumpMessages(0);
    }
}

// The right button: the hold modifier.
inline void Hold(CRQ7LADDERView* view)
{
    const CPoint p = KeyPoint(*view->Panel(), OK);
    const CPoint scroll = view->GetScrollPosition();
    QTest::mouseClick(view->GetClientWidget(), Qt::RightButton, {}, QPoint(p.x - scroll.x, p.y - scroll.y));
    vlm::PumpMessages(0);
}

// What a cell holds: the blinking cursor block (506) shows as the glyph
// beneath it, whichever phase of the blink the display is in.
inline int CellGlyph(const CLadderPanel& panel, int cell)
{
    const int g = panel.Display().Cell(cell);
    return cell == panel.Display().CursorCell() && g == LCD_GLYPH_CURSOR ? panel.Display().CursorGlyph() : g;
}

// Buffer row r: ASCII glyphs as their characters, any other code as {code};
// the cursor block shows as what the cell holds beneath it.
inline std::string BufferRow(const CLadderPanel& panel, int r)
{
    std::string s;
    for (int c = 0; c < 16; ++c) {
        const int g = CellGlyph(panel, 16 * r + c);
        if (g >= 279 && g <= 369)
            s += char(g - 247);
        else
            s += "{" + std::to_string(g) + "}";
    }
    return s;
}

// Row r of the LCD's window as the user sees it (the window's first row
// depends on the page).
inline std::string VisibleRow(const CLadderPanel& panel, int r)
{
    int top = 0;
    if (panel.Menus().Mode() == LCD_MODE_MENU) {
        if (panel.Menus().Page() == MENU_PAGE_MAIN || panel.Menus().Page() == MENU_PAGE_LADDER)
            top = panel.Display().TopRow();
        else if (panel.Menus().Page() == MENU_PAGE_LANGUAGE ||
                 (panel.Menus().Page() == MENU_PAGE_RUNNING_LANGUAGE && panel.Menus().RunState() == 1))
            top = panel.Menus().LanguageTopRow();
    }
    return BufferRow(panel, top + r);
}

inline std::string Trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

} // namespace panelkeys
