/*
 * Shows messages and questions in system message boxes: each dialog passes its Text through AskBox
 * and maps the button pressed to its own result.
 */
#include "msgdlg.h"

#include "fbdres.h"

CString LoadText(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

namespace {
int AskBox(CWnd* parent, const CString& text, const CString& caption, UINT type)
{
    // The confirm and choice dialogs pass an empty caption, so they get this default.
    CString cap = caption.IsEmpty() ? LoadText(IDS_MESSAGE_CAPTION) : caption;
    return ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, cap, type);
}
} // namespace

INT_PTR CMessageDlg::DoModal()
{
    AskBox(m_pParent, Text, Caption, MB_OK);
    return IDOK;
}

INT_PTR CMessageDlg::ShowText(UINT id)
{
    Text = LoadText(id);
    return DoModal();
}

INT_PTR CConfirmDlg::DoModal()
{
    // A box that fails to open returns 0, which counts as Cancel.
    return AskBox(m_pParent, Text, CString(), MB_OKCANCEL) == IDOK ? IDOK : IDCANCEL;
}

INT_PTR CConfirmDlg::AskText(UINT id)
{
    Text = LoadText(id);
    return DoModal();
}

INT_PTR CChoiceDlg::DoModal()
{
    // No and Cancel both return IDCANCEL; only Result, 1 or 0, tells them apart.
    switch (AskBox(m_pParent, Text, CString(), MB_YESNOCANCEL)) {
    case IDYES: Result = RESULT_FIRST; return IDOK;
    case IDNO: Result = RESULT_SECOND; return IDCANCEL;
    default: Result = RESULT_CANCEL; return IDCANCEL;
    }
}

int CChoiceDlg::AskText(UINT id)
{
    Text = LoadText(id);
    DoModal();
    return Result;
}
