#include "shell/simpanels/simtoolpanel.h"

CSimToolPanel::CSimToolPanel(UINT templateId, bool destroyOnHide)
    : CDialog(templateId, nullptr), m_nTemplate(templateId), m_bDestroyOnHide(destroyOnHide)
{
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
