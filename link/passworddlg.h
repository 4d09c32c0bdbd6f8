// The relay password dialogs. A relay may protect its program with a
// password of four hexadecimal digits, sent in the "PA" request; byte 7 of
// the reply is '0' when the relay takes it and '1' when it refuses it.
//   CPasswordPromptDlg (750): asks for it before Read, Write and Monitor.
//   CPasswordChangeDlg (751): old and new password of a protected relay.
//   CPasswordSetDlg (779): a password for a relay that has none.
// Every password edit is masked and takes up to four hexadecimal digits: any
// other key is refused and the edit keeps its text (CNumberTyping).
#pragma once
#include "controls/numbertyping.h"
#include "link/relaydlg.h"

// The hex filter the three dialogs share: keeps the texts before a change
// and puts them back when a new text holds anything but hex digits.
class CPasswordDialog : public CRelayDialog {
public:
    using CRelayDialog::CRelayDialog;

protected:
    // EN_CHANGE of a password edit.
    void OnPasswordChange();
    // Sends "PA" with `password`: 1 accepted, 0 refused, -1 no exchange.
    int SendPassword(int password);
    // The password controls this dialog filters, with their members.
    virtual void PasswordFields(std::vector<std::pair<UINT, CString*>>& fields) = 0;

    static constexpr int kPasswordDigits = 4;
    CNumberTyping m_typing;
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
    DECLARE_MESSAGE_MAP()
};

class CPasswordSetDlg : public CPasswordDialog {
public:
    explicit CPasswordSetDlg(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CString m_strPassword; // edit 1324

protected:
    void PasswordFields(std::vector<std::pair<UINT, CString*>>& fields) override;
    DECLARE_MESSAGE_MAP()
};
