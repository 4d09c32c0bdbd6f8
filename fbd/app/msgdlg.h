// The diagram editor's own message dialogs: a text with one button
// (CMessageDlg, template 776), with OK and Cancel (CConfirmDlg, 775) and with
// three answers (CChoiceDlg, 778). Each draws its text in a fixed-pitch font
// ("Courier New", 9 points) and grows to fit it, so long texts with line
// breaks keep their layout. Callers set Text (and for CMessageDlg optionally
// Caption) and call DoModal.
#pragma once
#include "platform_gui.h"
#include "dialog.h"

// Text of a resource string (empty when the library and the program lack it).
CString LoadText(UINT id);

// Width and height of a text as the dialogs draw it.
void MeasureDialogText(CWnd* wnd, const CString& text, int& width, int& height);

class CMessageDlg : public CDialog {
public:
    explicit CMessageDlg(CWnd* pParent = nullptr);
    // Shows resource string `id`; DoModal's result.
    INT_PTR ShowText(UINT id);

    BOOL OnInitDialog() override;
    void OnPaint() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CString Text;
    int TextRect[4] = {0, 0, 0, 0};
    CButton CloseButton;
    CString Caption;
};

class CConfirmDlg : public CDialog {
public:
    explicit CConfirmDlg(CWnd* pParent = nullptr);
    // IDOK or IDCANCEL for resource string `id`.
    INT_PTR AskText(UINT id);

    BOOL OnInitDialog() override;
    void OnPaint() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CButton OkButton;
    CButton CancelButton;
    CString Text;
    int TextRect[4] = {0, 0, 0, 0};
};

class CChoiceDlg : public CDialog {
public:
    enum { RESULT_CANCEL = 0, RESULT_SECOND = 1, RESULT_FIRST = 2 };
    explicit CChoiceDlg(CWnd* pParent = nullptr);
    // Asks resource string `id`; returns Result.
    int AskText(UINT id);

    BOOL OnInitDialog() override;
    void OnPaint() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnSecondButton();

    CButton FirstButton;
    CButton SecondButton;
    CButton CancelButton;
    CString Text;
    int TextRect[4] = {0, 0, 0, 0};
    // 2 = first button (save), 1 = second button (do not save), 0 = Cancel.
    int Result = RESULT_CANCEL;

protected:
    DECLARE_MESSAGE_MAP()
};
