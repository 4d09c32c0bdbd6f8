/*
 * Puts the link's questions and notices to the user in modal windows and passes messages on to the
 * main window. The search and the password prompt work alike: set the dialog's public members, run
 * it, then read the outcome from those members.
 */
#include "link/dialoglinkui.h"

#include "link/idsearchdlg.h"
#include "platform/gui/modal.h"
#include "link/passworddlg.h"

void CDialogLinkUi::ShowMessage(const CString& text) { MessageBox(text); }

void CDialogLinkUi::MessageBox(const CString& text) { AfxMessageBox(text, MB_OK); }

bool CDialogLinkUi::Confirm(const CString& text) { return AfxMessageBox(text, MB_OKCANCEL) == IDOK; }

bool CDialogLinkUi::RunIdSearch(int first, int last, int* found)
{
    CIdSearchDlg dlg;
    dlg.UseEditor(m_pEditor);
    dlg.m_nQuiet = 1;
    dlg.m_nFirst = first;
    dlg.m_nLast = last;
    dlg.DoModal();
    // The flag decides, not DoModal's result, since the search also closes with IDOK when no
    // station answered.
    if (!dlg.m_bFound)
        return false;
    if (found)
        *found = dlg.m_nFound;
    return true;
}

PasswordAnswer CDialogLinkUi::PromptPassword(int mode, int* accepted)
{
    CPasswordPromptDlg dlg;
    dlg.UseEditor(m_pEditor);
    dlg.m_nMode = mode;
    // The prompt closes with OK once the relay answered, whether it took the
    // password or not; Cancel (or closing the window) sends nothing.
    const INT_PTR result = dlg.DoModal();
    const int ok = mode == 1 ? dlg.m_bAcceptedRead : dlg.m_bAcceptedWrite;
    if (!ok)
        return result == IDOK ? PasswordAnswer::Refused : PasswordAnswer::Cancelled;
    if (accepted)
        *accepted = dlg.m_nAccepted;
    return PasswordAnswer::Accepted;
}

void CDialogLinkUi::PostMainMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A successful post leaves the heap-allocated text to the receiving window; otherwise it still
    // belongs here and would leak.
    if (m_pMainWnd && m_pMainWnd->PostMessage(message, wParam, lParam))
        return;
    if (message == WM_SHOW_LINK_MESSAGE && wParam)
        delete reinterpret_cast<CString*>(wParam);
}
