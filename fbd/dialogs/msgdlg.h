// The diagram editor's three-answer dialog (CChoiceDlg, template 778), beside
// the message and confirmation dialogs both editors share (shelldlg.h). It
// draws its text like them and grows to fit it.
#pragma once
#include "shell/shelldlg.h"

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
