/*
 * Asks a question with three answers: the text is loaded before the modal run because opening the
 * dialog sizes the window to it, and each button handler stores its answer in Result before
 * closing.
 */
#include "fbd/dialogs/msgdlg.h"

#include "fbd/dialogs/fbdres.h"

// ---------------------------------------------------------------- CChoiceDlg

BEGIN_MESSAGE_MAP(CChoiceDlg, CDialog)
    ON_BN_CLICKED(IDC_CHOICE_SECOND, &CChoiceDlg::OnSecondButton)
END_MESSAGE_MAP()

CChoiceDlg::CChoiceDlg(CWnd* pParent) : CDialog(IDD_CHOICE, pParent) {}

int CChoiceDlg::AskText(UINT id)
{
    Text = LoadText(id);
    Result = RESULT_CANCEL;
    DoModal();
    return Result;
}

void CChoiceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, FirstButton);
    DDX_Control(pDX, IDC_CHOICE_SECOND, SecondButton);
    DDX_Control(pDX, IDCANCEL, CancelButton);
}

BOOL CChoiceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FitButtonsDialog(this, Text, {&FirstButton, &SecondButton, &CancelButton}, &FirstButton, &CancelButton,
                     TextRect);
    return TRUE;
}

void CChoiceDlg::OnPaint()
{
    PaintDialogText(this, Text, TextRect);
}

void CChoiceDlg::OnOK()
{
    Result = RESULT_FIRST;
    EndDialog(IDOK);
}

void CChoiceDlg::OnCancel()
{
    Result = RESULT_CANCEL;
    EndDialog(IDCANCEL);
}

void CChoiceDlg::OnSecondButton()
{
    // This button closes with IDCANCEL just as Cancel does, so Result, not the modal return code,
    // tells the two answers apart.
    Result = RESULT_SECOND;
    EndDialog(IDCANCEL);
}
