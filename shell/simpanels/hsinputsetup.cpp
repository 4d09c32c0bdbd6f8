/*
 * Exchanges two bounded whole numbers with a dialog's edits and handles its Enter and Escape keys,
 * leaving the action on Enter to the caller.
 */
#include "shell/simpanels/hsinputsetup.h"

namespace {
constexpr long kLargestValue = 1000;
} // namespace

void DDX_HSInputValues(CDataExchange* pDX, CNumberFieldSet& fields, int& first, int& second, int minimum)
{
    // The fields get their range before DDX_Number exchanges them.
    for (UINT id : {IDC_HS_FIRST_VALUE, IDC_HS_SECOND_VALUE})
        fields.Attach(pDX->m_pDlgWnd, id, NumberFormat::Whole(minimum, kLargestValue));
    DDX_Number(pDX, IDC_HS_FIRST_VALUE, first);
    DDX_Number(pDX, IDC_HS_SECOND_VALUE, second);
}

BOOL TakeHSInputValues(CWnd* window)
{
    auto* dialog = dynamic_cast<CDialog*>(window);
    // The order matters: a failed check stops before UpdateData, so the members keep their old
    // values.
    return dialog && CheckNumberFields(dialog) && dialog->UpdateData(TRUE);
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
    // The focus moves only after `apply` has returned.
    if (CWnd* next = window->GetDlgItem(int(focusId)))
        next->SetFocus();
    return TRUE;
}
