// A simulation tool window of an editor's view (input switches, analog
// inputs, temperatures, data link, analog simulation, high-speed inputs):
// the view creates the object with itself, and the window when its command
// first shows it. Panels that are destroyed on hiding keep the screen
// rectangle they had, so that they come back where the user left them.
// A panel shows without taking the focus from its editor, and the editor's
// shortcuts and menu keys work from it as they do from the editor's own window.
#pragma once
#include "platform/gui/dialog.h"

#include <initializer_list>

class CSimToolPanel : public CDialog {
public:
    CSimToolPanel(UINT templateId, bool destroyOnHide = false);

    // The close box and Esc hide the panel as its command does.
    void OnCancel() override;
    void OnOK() override {}
    // Enter and Esc as in every dialog; then Ctrl with a key, the function
    // keys and Alt with a key go to the editor's main window, whose shortcuts
    // and menus they are.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL IsShown() const { return GetSafeHwnd() && IsWindowVisible(); }
    // Hides the panel: a panel that is destroyed on hiding keeps its screen
    // rectangle first.
    void HidePanel();
    // Ends the panel's window at the end of a run or of monitoring: its
    // screen rectangle is kept for the next time it is shown.
    void ClosePanel();
    // ClosePanel for each panel given; null ones are skipped.
    static void ClosePanels(std::initializer_list<CSimToolPanel*> panels);
    // Creates the window (parent: `parent`, none for null) at its saved
    // place, or else at `firstPlace` (screen coordinates) when it has not
    // been shown before; `show` shows it and marks it placed.
    BOOL CreatePanel(CWnd* parent, CPoint firstPlace, bool show);

    UINT m_nTemplate;
    bool m_bDestroyOnHide;
    CRect SavedRect;
    BYTE Placed = 0;
};
