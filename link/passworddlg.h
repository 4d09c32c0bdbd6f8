// The relay password dialogs. A relay may protect its program with a
// password of four hexadecimal digits, sent in the "PA" request; byte 7 of
// the reply is '0' when the relay takes it and '1' when it refuses it.
//   CPasswordPromptDlg (750): asks for it before Read, Write and Monitor.
//   CPasswordChangeDlg (751): old and new password of a protected relay.
//   CPasswordSetDlg (779): a password for a relay that has none.
// Every password edit is masked and is a number field of up to four
// hexadecimal digits (0000 to FFFF): any other key is refused, and OK
// refuses an empty password with the range.
#pragma once
#include "controls/numberfield.h"
#include "link/relaydlg.h"

// What the three dialogs share: their password fields and the "PA" request.
class CPasswordDialog : public CRelayDialog {
public:
    using CRelayDialog::CRelayDialog;

protected:
    // Makes the password edits number fields, then the base initialisation.
    BOOL OnInitDialog() override;
    // OK's first step: every enabled password field holds a password.
    BOOL PasswordsWhole() { return CheckNumberFields(this); }
    // Sends "PA" with `password`: 1 accepted, 0 refused, -1 no exchange.
    int SendPassword(int password);
    // The password controls of this dialog, with their members.
    virtual void PasswordFields(std::vector<std::pair<UINT, CString*>>& fields) = 0;

    static constexpr int kPasswordDigits = 4;
    CNumberFieldSet m_Fields;
};

class CPasswordPromptDlg : public CPasswordDialog {
public:
    explicit CPasswordPromptDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnNoPassword();

    int m_bNoPassword = 0;       // check box 1273
    CString m_strPassword;       // edit 1274
    int m_nMode = 0;             // 1: Read and Monitor (check box disabled), 0: Write
    int m_bAcceptedRead = 0;     // accepted flag of mode 1
    int m_bAcceptedWrite = 0;    // accepted flag of mode 0
    int m_nAccepted = 0;         // the password the relay took

protected:
    void PasswordFields(std::vector<std::pair<UINT, CString*>>& fields) override;
    DECLARE_MESSAGE_MAP()
};

class CPasswordChangeDlg : public CPasswordDialog {
public:
    explicit CPasswordChangeDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CString m_strOld;     // edit 1275
    CString m_strNew;     // edit 1276
    int m_bHasOld = 0;    // the relay reported a password

protected:
    void PasswordFields(std::vector<std::pair<UINT, CString*>>& fields) override;
};

class CPasswordSetDlg : public CPasswordDialog {
public:
    explicit CPasswordSetDlg(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CString m_strPassword; // edit 1324

protected:
    void PasswordFields(std::vector<std::pair<UINT, CString*>>& fields) override;
};
