// System colours, metrics and the beep.
#include "platform/gui/wndimpl.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

// Answers the Win32 queries for system colours and measures, and sounds the beep. Colours come
// from a fixed palette and sizes from fixed pixel counts, so neither follows the desktop's theme;
// just the screen's width and height are asked of Qt. A colour index not listed gives black, which
// a caller cannot tell from a real black entry.
COLORREF GetSysColor(int i)
{
    switch (i) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
    case COLOR_MENUTEXT:
    case COLOR_BTNTEXT:
    case COLOR_INFOTEXT:
    case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
    case COLOR_BTNFACE:
    case COLOR_MENU:
    case COLOR_SCROLLBAR:
    case COLOR_3DLIGHT:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER: return RGB(212, 208, 200);
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
    case COLOR_APPWORKSPACE: return RGB(128, 128, 128);
    case COLOR_BTNHIGHLIGHT:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_CAPTIONTEXT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(64, 64, 64);
    case COLOR_HIGHLIGHT:
    case COLOR_ACTIVECAPTION: return RGB(10, 36, 106);
    case COLOR_INACTIVECAPTION: return RGB(128, 128, 128);
    case COLOR_INACTIVECAPTIONTEXT: return RGB(212, 208, 200);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    case COLOR_BACKGROUND: return RGB(58, 110, 165);
    default: return RGB(0, 0, 0);
    }
}

int GetSystemMetrics(int i)
{
    // Without a primary screen, a size of 1024 by 768 is assumed so that callers still get usable
    // numbers.
    QRect g = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
    switch (i) {
    case SM_CXSCREEN:
    // The full-screen measures are the whole screen's, with nothing taken off for a caption or a
    // desktop panel.
    case SM_CXFULLSCREEN: return g.width();
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN: return g.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 16;
    case SM_CYCAPTION: return 18;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 19;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    // A metric not listed reads as 0.
    default: return 0;
    }
}

// The kind of beep asked for is ignored; there is one sound.
BOOL MessageBeep(UINT)
{
    QApplication::beep();
    return TRUE;
}
