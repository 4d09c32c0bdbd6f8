// The two dialogs that prepare a ladder print: the print options dialog
// (what to print, the paper and the range of rows; Print, Preview or
// Cancel) and the title-block dialog (the eight texts of the printed title
// block).
#pragma once
#include "platform/gui/dialog.h"
#include "controls/numberfield.h"

constexpr UINT IDD_LAD_TITLE_BLOCK = 219;
constexpr UINT IDD_LAD_PRINT_OPTIONS = 220;
constexpr UINT IDC_LADPRINT_OPTION_1 = 1185; // .. 1189: the five print options
constexpr UINT IDC_LADPRINT_FIRST_ROW = 1190;
constexpr UINT IDC_LADPRINT_LAST_ROW = 1191;
constexpr UINT IDC_LADPRINT_PREVIEW = 1192;
constexpr UINT IDC_LADPRINT_OPTION_6 = 1193;
constexpr UINT IDC_LADPRINT_PAPER = 1318;
// The title-block dialog's edits in the order of its texts 1..9.
extern const UINT kTitleBlockEdits[9];

class CPrintOptionsDlg : public CDialog {
public:
    explicit CPrintOptionsDlg(CWnd* pParent = nullptr);

    enum { RESULT_PRINT = 1, RESULT_CANCEL = 2, RESULT_PREVIEW = 3 };
    int Result = RESULT_CANCEL;
    int FirstRow = 0;
    int LastRow = 0;
    int Option[5] = {};
    int Option6 = 0;
    int PaperChoice = -1; // 0 Letter, 1 A4, 2 A3
    // Where Preview posts the print preview command.
    CWnd* PreviewTarget = nullptr;

    // Paper codes and the combo box's positions.
    static int PaperChoiceOf(int paperCode);
    static int PaperCodeOf(int choice);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnPreview();
    // Takes the fields: the rows from their digits, 0 with a positive last
    // row starting at 1.
    BOOL TakeFields();

    // The first and last rows: 0 to 999.
    CNumberField m_FirstEdit;
    CNumberField m_LastEdit;
    DECLARE_MESSAGE_MAP()
};

class CTitleBlockDlg : public CDialog {
public:
    explicit CTitleBlockDlg(CWnd* pParent = nullptr);
    // Texts 1..8 in the printed block's reading order, and the ninth, which
    // opens as "  /" and is never stored.
    CString Text[9];

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
