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
    CRect r;
    GetWindowRect(&r);
    if (Placed)
        MoveWindow(SavedRect.left, SavedRect.top, SavedRect.Width(), SavedRect.Height());
    else
        MoveWindow(firstPlace.x, firstPlace.y, r.Width(), r.Height());
    if (show) {
        ShowWindow(SW_SHOW);
        Placed = 1;
    }
    return TRUE;
}
