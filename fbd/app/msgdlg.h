// The diagram editor's own message dialogs: a text with one button
// (CMessageDlg), with OK and Cancel (CConfirmDlg) and with three answers
// (CChoiceDlg). Each draws its text in a fixed-pitch font and grows to fit it,
// so long texts with line breaks keep their layout. Callers set Text (and for
// CMessageDlg optionally Caption) and call DoModal.
#pragma once
#include "platform_gui.h"

// Text of a resource string (empty when the library and the program lack it).
CString LoadText(UINT id);

class CMessageDlg {
public:
    explicit CMessageDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}
    virtual ~CMessageDlg() = default;
    INT_PTR DoModal();
    // Shows resource string `id` and returns DoModal's result.
    INT_PTR ShowText(UINT id);

    CString Text;
    int TextRect[4] = {0, 0, 0, 0};
    CString Caption;

protected:
    CWnd* m_pParent;
};

class CConfirmDlg {
public:
    explicit CConfirmDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}
    virtual ~CConfirmDlg() = default;
    // IDOK or IDCANCEL.
    INT_PTR DoModal();
    INT_PTR AskText(UINT id);

    CString Text;
    int TextRect[4] = {0, 0, 0, 0};

protected:
    CWnd* m_pParent;
};

class CChoiceDlg {
public:
    enum { RESULT_CANCEL = 0, RESULT_SECOND = 1, RESULT_FIRST = 2 };
    explicit CChoiceDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}
    virtual ~CChoiceDlg() = default;
    INT_PTR DoModal();
    // Asks resource string `id`; returns Result.
    int AskText(UINT id);

    CString Text;
    int TextRect[4] = {0, 0, 0, 0};
    // 2 = first button (save), 1 = second button (do not save), 0 = Cancel.
    int Result = RESULT_CANCEL;

protected:
    CWnd* m_pParent;
};
