// The modeless windows of a diagram's relay commands (linkdialogs.h).
#include "fbd/view/linkdialogs.h"

#include "link/linkdlgres.h"

// Makes the transfer progress window on demand and takes the dialogs' windows down. ProgressWindow
// hands out the same object until Close deletes it and nulls the pointer, so a later request
// starts afresh and a repeated Close does no harm.
CTransferProgressDlg* CLinkDialogs::ProgressWindow()
{
    if (!m_progress) {
        m_progress = new CTransferProgressDlg;
        m_progress->Create(IDD_TRANSFER_PROGRESS, nullptr);
    }
    return m_progress;
}

void CLinkDialogs::HideProgress()
{
    if (m_progress && m_progress->GetSafeHwnd())
        m_progress->ShowWindow(SW_HIDE);
}

void CLinkDialogs::Close()
{
    for (CDialog* d : {static_cast<CDialog*>(&m_passwordChange), static_cast<CDialog*>(&m_passwordSet),
                       static_cast<CDialog*>(&m_setRtc)})
        if (d->GetSafeHwnd())
            d->DestroyWindow();
    if (m_progress) {
        if (m_progress->GetSafeHwnd())
            m_progress->DestroyWindow();
        delete m_progress;
        m_progress = nullptr;
    }
}
