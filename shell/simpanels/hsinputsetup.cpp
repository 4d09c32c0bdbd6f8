#include "shell/simpanels/hsinputsetup.h"

void DDX_HSInputValues(CDataExchange* pDX, int& first, int& second, int minimum)
{
    DDX_Text(pDX, IDC_HS_FIRST_VALUE, first);
    DDV_MinMaxInt(pDX, first, minimum, 1000);
    DDX_Text(pDX, IDC_HS_SECOND_VALUE, second);
    DDV_MinMaxInt(pDX, second, minimum, 1000);
}

BOOL HSInputSetupKey(CWnd* window, const MSG* pMsg, UINT focusId, const std::function<void()>& apply)
{
    if (pMsg->message != WM_KEYDOWN)
        return FALSE;
    if (pMsg->wParam == VK_ESCAPE)
        return TRUE;
    if (pMsg->wParam != VK_RETURN)
        return FALSE;
    apply();
    if (CWnd* next = window->GetDlgItem(int(focusId)))
        next->SetFocus();
    return TRUE;
}
