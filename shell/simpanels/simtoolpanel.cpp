#include "shell/simpanels/simtoolpanel.h"

namespace {

// The keys of the editor's shortcuts: Ctrl with a key, the function keys, and
// Alt with a key, which opens the editor's menus by their underlined letters
// (a panel's own controls use none of them; an edit field takes its clipboard
// keys before they get here).
bool IsEditorShortcutKey(const MSG& msg)
{
    const UINT key = UINT(msg.wParam);
    if (msg.message == WM_SYSKEYDOWN)
        return key != VK_MENU;
    if (msg.message != WM_KEYDOWN || key == VK_CONTROL)
        return false;
    return GetKeyState(VK_CONTROL) < 0 || (key >= VK_F1 && key <= VK_F12);
}

} // namespace

CSimToolPanel::CSimToolPanel(UINT templateId, bool destroyOnHide)
    : CDialog(templateId, nullptr), m_nTemplate(templateId), m_bDestroyOnHide(destroyOnHide)
{
    // The user keeps typing into the editor when a panel comes up (a second
    // Ctrl+I stops the simulation the first one started).
    SetShowWithoutActivating(true);
}

BOOL CSimToolPanel::PreTranslateMessage(MSG* pMsg)
{
    if (CDialog::PreTranslateMessage(pMsg))
        return TRUE;
    CWnd* main = AfxGetMainWnd();
    if (!main || main == this || !main->GetSafeHwnd() || !IsEditorShortcutKey(*pMsg))
        return FALSE;
    return main->PreTranslateMessage(pMsg);
}

void CSimToolPanel::OnCancel()
{
    HidePanel();
}

void CSimToolPanel::HidePanel()
{
    if (!GetSafeHwnd())
        return;
    if (m_bDestroyOnHide) {
        GetWindowRect(&SavedRect);
        DestroyWindow();
    } else {
        ShowWindow(SW_HIDE);
    }
}

void CSimToolPanel::ClosePanel()
{
    if (!GetSafeHwnd())
        return;
    GetWindowRect(&SavedRect);
    Placed = 1;
    DestroyWindow();
}

void CSimToolPanel::ClosePanels(std::initializer_list<CSimToolPanel*> panels)
{
    for (CSimToolPanel* panel : panels)
        if (panel)
            panel->ClosePanel();
}

BOOL CSimToolPanel::CreatePanel(CWnd* parent, CPoint firstPlace, bool show)
{
    if (!GetSafeHwnd() && !Create(m_nTemplate, parent))
        return FALSE;
    // The panel keeps its own size (its template's): the saved rectangle,
    // frame included, would grow a new window by the frame each time.
    const CPoint at = Placed ? SavedRect.TopLeft() : firstPlace;
    SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (show) {
        ShowWindow(SW_SHOW);
        Placed = 1;
    }
    return TRUE;
}
