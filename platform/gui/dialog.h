// Dialogs built from the templates of the loaded resource library, and the
// data exchange between a dialog's members and its controls.
//
// A CDialog names its template by id. Create (modeless) or DoModal (modal)
// builds the window and one control per template item, each carrying its id,
// sized from dialog units through the dialog font; then OnInitDialog runs,
// which by default exchanges data into the controls (UpdateData(FALSE)).
// Enter presses the default button (IDOK when there is none), Esc sends
// IDCANCEL, Tab walks the controls in template order.
//
// Every modal dialog first passes the modal hook (modal.h) with kind Dialog,
// its template id and the dialog, already initialised and not shown. A hook
// may set control values (SetDlgItemText, CheckDlgButton, vlm::ClickDlgButton)
// and answers with a button id, which is then pressed as a click would press
// it (so OnOK's validation runs); DoModal returns the id the dialog ended with.
#pragma once
#include "platform/gui/controls.h"

#include <string>

class CDataExchange;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless: builds the dialog from template nIDTemplate and runs
    // OnInitDialog; shown when the template says WS_VISIBLE.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Modal: the id passed to EndDialog, or -1 when the template is missing.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void OnClose() override;
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL GetDlgItemEnabled(int nID) const;
    void EnableDlgItem(int nID, BOOL bEnable = TRUE);
    void ShowDlgItem(int nID, int nCmdShow);
    UINT GetTemplateId() const { return m_nIDTemplate; }
    BOOL IsModal() const { return m_bModal; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // F1 in the dialog: its help page, as the application shows it
    // (CWinApp::ShowDialogHelp with the help id). TRUE when the key was taken.
    virtual BOOL OnHelpKey();
    // The id the dialog's help is found by: m_nIDHelp, else the template id.
    UINT HelpId() const { return m_nIDHelp ? m_nIDHelp : m_nIDTemplate; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    // WM_NOTIFY from a child control: TRUE when handled (pResult set).
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    UINT m_nIDHelp = 0;
    // Internal: the template id and parent given to the constructor.
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
    BOOL BuildFromTemplate(UINT nIDTemplate, CWnd* pParentWnd, bool modal);

private:
    bool m_bModal = false;
    bool m_bEnded = false;
    int m_nResult = IDCANCEL;
    void* m_pLoop = nullptr; // the modal QEventLoop
    UINT m_nDefId = 0;
    int m_baseX = 6, m_baseY = 13; // dialog base units in pixels
    friend class CDataExchange;
};

// A dialog placed inside another window (a tab page): no frame, WS_CHILD.
// CPropertyPage-like pages use plain CDialog with a DS_CONTROL template.

// Exchange state of one UpdateData run.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    UINT m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
    CWnd* PrepareCtrl(int nIDC);
    CWnd* PrepareEditCtrl(int nIDC);
    // Ends the exchange: focus goes to the last prepared control; UpdateData returns FALSE.
    [[noreturn]] void Fail();
};

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

namespace vlm {
// Clicks button `id` of a dialog as the user would (BN_CLICKED reaches the
// dialog, an auto check box or radio button changes first). FALSE when the
// dialog has no such enabled button.
BOOL ClickDlgButton(CWnd* dialog, UINT id);
// Types `text` into control `id` as the user would: everything selected,
// then the characters one by one through the control's own handling of them
// (a field that refuses a character keeps its text), the control's change
// notifications firing.
BOOL TypeDlgItemText(CWnd* dialog, UINT id, const char* text);
} // namespace vlm
