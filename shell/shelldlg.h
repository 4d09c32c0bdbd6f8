// The message dialogs both editors show their texts in: a text with one
// button (CMessageDlg) and with OK and Cancel (CConfirmDlg). Each draws its
// text in the dialog's own font (the desktop's proportional face, or the
// face its template names) and grows to fit it, so long texts with line
// breaks keep their layout; it never shrinks below its template, and it grows
// evenly on both sides, so a dialog opened over the middle of its owner stays
// there. Callers set Text (and for CMessageDlg optionally Caption) and call
// DoModal.
//
// The templates live in each program's resource library: the confirmation
// is template 775 in both, the message template is the program's own
// (776 in the diagram editor, 158 in the ladder editor; a program that is
// not the diagram editor sets its number once at start-up).
#pragma once
#include "platform/gui/platform_gui.h"
#include "platform/gui/dialog.h"

#include <initializer_list>

// Text of a resource string (empty when the library and the program lack it).
CString LoadText(UINT id);

// Width and height of a text as the dialogs draw it.
void MeasureDialogText(CWnd* wnd, const CString& text, int& width, int& height);
// Paints a text as the dialogs draw it, into rect (left, top, right, bottom).
void PaintDialogText(CWnd* wnd, const CString& text, const int rect[4]);
// The rule of the dialogs with several buttons: the window grows to the text
// (width + 20, height beyond the room above the buttons) about its middle and
// the buttons keep their distance from the bottom edge, moved right by half
// the widening.
void FitButtonsDialog(CDialog* dlg, const CString& text, std::initializer_list<CButton*> buttons,
                      CButton* firstButton, CButton* cancelButton, int textRect[4]);

// A text another thread posted to the main window (a CString the sender
// allocated; freed here): shown in the message dialog unless one posted
// earlier is still showing (`showing`).
void ShowPostedText(WPARAM wParam, int& showing);

enum : UINT {
    IDD_SHARED_CONFIRM = 775,
    IDD_FBD_MESSAGE = 776,
};

class CMessageDlg : public CDialog {
public:
    explicit CMessageDlg(CWnd* pParent = nullptr);
    // Shows resource string `id`; DoModal's result.
    INT_PTR ShowText(UINT id);
    // Shows the program's message template (whatever it was when the
    // object was built).
    INT_PTR DoModal() override;

    BOOL OnInitDialog() override;
    void OnPaint() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The message template of the running program (776 unless set).
    static void SetTemplateId(UINT id);
    static UINT TemplateId();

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
