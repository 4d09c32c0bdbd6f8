// The Link Com Port dialog CLinkPortDlg (template 522): the user picks a
// serial port of the PC or "TCPIP" and, for "TCPIP", one of the Ethernet link
// modules found on the network; chooses whether a wrong station number is
// repaired later by a search over a range; and opens the link, or closes an
// open one. It can also give a module a new address and a note
// (CIPAddressDlg, template 281) or address a module by its MAC text
// (CIPTextDlg, 282). The choice is remembered in the link choice file.
#pragma once
#include "link/linkchoice.h"
#include "controls/numberfield.h"
#include "link/relaydlg.h"
#include "platform/gui/tooltip.h"

#include <vector>

class CLinkPortDlg : public CRelayDialog {
public:
    explicit CLinkPortDlg(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnCloseLink();
    void OnEditModule();
    void OnSetIpByMac();
    void OnSelchangeModule();
    void OnSelchangePort();
    // The link kind radio (1314, 1315) chooses in the port list as the user
    // does there: TCP/IP chooses "TCPIP" (and the module search), Serial the
    // serial port chosen before TCP/IP, else the first one.
    void OnKindSerial();
    void OnKindTcpIp();
    void OnSearchRange();
    void OnUseDocumentId();

    // The port combo's entries: the listed serial ports in order, then
    // "TCPIP". The position of `saved` among them, or -1.
    int FillPortList(CComboBox& combo);
    static void InsertPortSorted(std::vector<CString>& list, const CString& name);
    // Searches the modules; -1 when none answered, else how many.
    int FillModuleList(CComboBox& combo);
    void LoadModuleNotes();
    void SaveLinkChoice();
    void UpdateLayout();

    CToolTipCtrl m_ToolTip;
    CString m_strTip;
    std::vector<LinkModuleInfo> m_Found;
    std::vector<LinkModuleInfo> m_Saved;
    CString m_strChosenModule;
    int m_nLinkKind = 0;      // radio 1314: 0 serial, 1 TCP/IP
    CComboBox m_ModuleCombo;  // 1312
    CComboBox m_PortCombo;    // 1311
    CButton m_ModuleButton;   // 1313
    CButton m_SetByMacButton; // 1317
    int m_nPortSel = -1;      // combo 1311
    int m_nSerialPortSel = -1; // the serial port of combo 1311 before TCP/IP was chosen by the radio
    int m_bOpened = 0;        // 1 once OK opened the link
    int m_nIdMode = 0;        // radio 1332: 0 the document's number, 1 search a range
    int m_nIdFirst = 0;       // edit 1003
    int m_nIdLast = 99;       // edit 1007
    // The range's edits: number fields of 0 to 99.
    CNumberField m_IdFirstEdit, m_IdLastEdit;
    int m_bExpanded = 1;      // the module section is shown
    // Wait after a module took a new address before searching again.
    int m_nSettleMs = 5000;

protected:
    // The module whose MAC text is the combo's, or null.
    LinkModuleInfo* SelectedModule();
    // Button 1313 shows the selected module: IP text (note); string 62448
    // when there is none.
    void ShowSelectedModule();
    void ShowNoModule();
    void SelectChosenModule();
    // After a module took a new address: search again and select the module
    // of that MAC text (the first one when it is gone).
    void ShowModulesAgain(const CString& mac);
    // Chooses the port of link kind `kind` (0 serial, 1 TCP/IP) in the port
    // list and does what choosing it there does.
    void ChooseLinkKind(int kind);
    void MoveGroup(int dy);
    CRect m_rcFull;
    int m_nCompactShift = 0;
    int m_nAppliedShift = 0;
    DECLARE_MESSAGE_MAP()
};

class CIPAddressDlg : public CDialog {
public:
    explicit CIPAddressDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strIp;   // control 1315
    CString m_strNote; // edit 1316, at most 26 characters
    CString m_strMac;  // shown, so the user sees which module gets the address
};

class CIPTextDlg : public CDialog {
public:
    explicit CIPTextDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strIp;  // control 1315 at OK
    CString m_strMac; // edit 1318, at most 17 characters
};

// "a.b.c.d" into four bytes; FALSE when it is not a dotted IPv4 address.
BOOL ParseIpText(const CString& text, BYTE out[4]);

// Why a port did not open (an Open result that is an errno value): a device
// this user may not open says so and names the usual cure.
CString OpenFailureText(const CString& port, long error);
