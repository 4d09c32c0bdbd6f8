// CLadderFrame: what the ladder view asks of the program's main window: the
// status panes, the element tool bars it hides and shows with panel mode, the
// printing flag and the active program's view. The program's main frame
// derives from it.
#pragma once
#include "platform/gui/platform_gui.h"
#include "platform/gui/frame.h"

class CRQ7LADDERView;

class CLadderFrame : public CMDIFrameWnd {
public:
    // Sets a status pane (0 .. 5) with its label; other numbers do nothing.
    virtual void SetStatusText(int pane, const CString& text) = 0;
    // Puts back the indicator text a pane shows before anything filled it.
    virtual void ShowIndicator(int pane) = 0;
    // Panel mode hides the element tool bars and shows them again after.
    virtual void ShowElementBars(BOOL show) = 0;

    // The view of the active program window, null when none.
    CRQ7LADDERView* ActiveLadderView() const;

    int m_bPrinting = 0;
    int m_bElementBarsShown = 1;
};

// The main window of the running program, null before it exists.
CLadderFrame* LadderFrame();
