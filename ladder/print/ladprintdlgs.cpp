/*
 * Moves print settings and title texts between public members and dialog controls. Values set
 * before a dialog opens reach the controls through DoDataExchange, which also reads them back.
 * Print and Preview both go through TakeFields and leave the dialog open when it fails. The
 * outcome is kept in Result, because Preview closes the dialog the same way Cancel does.
 */
#include "ladder/print/ladprintdlgs.h"

#include "ladder/print/ladderprint.h"

const UINT kTitleBlockEdits[9] = {1176, 1179, 1177, 1180, 1178, 1182, 1183, 1184, 1181};

BEGIN_MESSAGE_MAP(CPrintOptionsDlg, CDialog)
    ON_BN_CLICKED(IDC_LADPRINT_PREVIEW, &CPrintOptionsDlg::OnPreview)
END_MESSAGE_MAP()

namespace {
constexpr long kLastRow = 999;
} // namespace

CPrintOptionsDlg::CPrintOptionsDlg(CWnd* pParent)
    : CDialog(IDD_LAD_PRINT_OPTIONS, pParent), m_FirstEdit(NumberFormat::Whole(0, kLastRow)),
      m_LastEdit(NumberFormat::Whole(0, kLastRow))
{}

int CPrintOptionsDlg::PaperChoiceOf(int paperCode)
{
    switch (paperCode) {
    case 1: return 0;
    case 9: return 1;
    case 8: return 2;
    default: return -1;
    }
}

int CPrintOptionsDlg::PaperCodeOf(int choice)
{
    return choice == 0 ? 1 : choice == 1 ? 9 : 8;
}

BOOL CPrintOptionsDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the two number fields to their controls,
    // so SetValue has to come after it.
    CDialog::OnInitDialog();
    m_FirstEdit.SetValue(FirstRow);
    m_LastEdit.SetValue(LastRow);
    return TRUE;
}

void CPrintOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, int(IDC_LADPRINT_FIRST_ROW), m_FirstEdit);
    DDX_Control(pDX, int(IDC_LADPRINT_LAST_ROW), m_LastEdit);
    for (int i = 0; i < 5; ++i)
        DDX_Check(pDX, int(IDC_LADPRINT_OPTION_1) + i, Option[i]);
    DDX_Check(pDX, int(IDC_LADPRINT_OPTION_6), Option6);
    // The names must be in the list before DDX_CBIndex selects one by position, in the order
    // PaperChoice counts. The count test keeps a later load from adding them twice.
    if (auto* paper = static_cast<CComboBox*>(GetDlgItem(int(IDC_LADPRINT_PAPER))); paper && !pDX->m_bSaveAndValidate &&
        paper->GetCount() == 0)
        for (const char* name : {"Letter", "A4", "A3"})
            paper->AddString(name);
    DDX_CBIndex(pDX, int(IDC_LADPRINT_PAPER), PaperChoice);
}

BOOL CPrintOptionsDlg::TakeFields()
{
    if (!CheckNumberFields(this) || !UpdateData(TRUE))
        return FALSE;
    // A field without a value keeps the row set before.
    FirstRow = int(m_FirstEdit.Value().value_or(FirstRow));
    LastRow = int(m_LastEdit.Value().value_or(LastRow));
    // Rows 0 to 20 become 1 to 20, while 0 to 0 stays, which PrintPage takes as no ladder rows.
    if (FirstRow == 0 && LastRow > 0)
        FirstRow = 1;
    return TRUE;
}

void CPrintOptionsDlg::OnOK()
{
    if (!TakeFields())
        return;
    Result = RESULT_PRINT;
    CDialog::OnOK();
}

void CPrintOptionsDlg::OnPreview()
{
    if (!TakeFields())
        return;
    Result = RESULT_PREVIEW;
    if (PreviewTarget)
        PreviewTarget->PostMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    // Calls the base directly, since this class's own OnCancel would overwrite Result with
    // RESULT_CANCEL.
    CDialog::OnCancel();
}

void CPrintOptionsDlg::OnCancel()
{
    Result = RESULT_CANCEL;
    CDialog::OnCancel();
}

CTitleBlockDlg::CTitleBlockDlg(CWnd* pParent) : CDialog(IDD_LAD_TITLE_BLOCK, pParent)
{
    Text[8] = "  /";
}

BOOL CTitleBlockDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int k = 1; k <= 8; ++k)
        if (auto* edit = static_cast<CEdit*>(GetDlgItem(int(kTitleBlockEdits[k - 1]))))
            edit->LimitText(TitleTextLimit(k));
    return TRUE;
}

void CTitleBlockDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int k = 0; k < 9; ++k)
        DDX_Text(pDX, int(kTitleBlockEdits[k]), Text[k]);
}
