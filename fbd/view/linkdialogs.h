// The modeless windows of a diagram's relay commands: Set RTC, the two
// password dialogs and the progress window of the transfers, made when a
// transfer first needs it (a diagram that is only edited never shows it).
#pragma once
#include "link/passworddlg.h"
#include "link/progressdlg.h"
#include "link/setrtcdlg.h"

class CLinkDialogs {
public:
    CLinkDialogs() = default;
    ~CLinkDialogs() { Close(); }
    CLinkDialogs(const CLinkDialogs&) = delete;
    CLinkDialogs& operator=(const CLinkDialogs&) = delete;

    CPasswordChangeDlg& PasswordChange() { return m_passwordChange; }
    CPasswordSetDlg& PasswordSet() { return m_passwordSet; }
    CSetRTCDlg& SetRtc() { return m_setRtc; }
    // The progress window, made and created on first use.
    CTransferProgressDlg* ProgressWindow();
    void HideProgress();
    // Every window closes; the progress window goes.
    void Close();

private:
    CTransferProgressDlg* m_progress = nullptr;
    CPasswordChangeDlg m_passwordChange;
    CPasswordSetDlg m_passwordSet;
    CSetRTCDlg m_setRtc;
};
