/*
 * Moves print settings between the active diagram view and two dialogs. On opening, a dialog
 * copies the view's values into its members; UpdateData carries them to and from the controls, and
 * only OK writes them back. The view is looked up on opening and again on OK, so the values go to
 * whichever diagram is active at that moment. With no such view, OK stores nothing but still
 * closes the dialog.
 */
#include "fbd/print/printdlgs.h"

#include "fbd/print/diagramprint.h"
#include "fbd/dialogs/diagramedithost.h"
#include "fbd/dialogs/msgdlg.h"

#include <algorithm>

// Null has two causes: there is no active edit host, as a dynamic_cast of null gives null, or the
// host doesn't implement the print interface. Callers must test the result.
CDiagramPrintHost* ActivePrintView()
{
    return dynamic_cast<CDiagramPrintHost*>(ActiveEditHost());
}

// ---------------------------------------------------------------- Page Format

BEGIN_MESSAGE_MAP(CPageFormatDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_PAGES_DOWN, &CPageFormatDlg::OnSelchangePagesDown)
    ON_CBN_SELCHANGE(IDC_PAGES_ACROSS, &CPageFormatDlg::OnSelchangePagesAcross)
END_MESSAGE_MAP()

CPageFormatDlg::CPageFormatDlg() : CDialog(IDD_PAGE_FORMAT, nullptr) {}

void CPageFormatDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_PAGES_ACROSS, PagesAcrossChoice);
    DDX_CBIndex(pDX, IDC_PAGES_DOWN, PagesDownChoice);
}

BOOL CPageFormatDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Both lists must be filled before the UpdateData(FALSE) below, because DDX_CBIndex selects by
    // position: entry "3" stands at index 2, hence the minus 1 when the counts become choices.
    for (UINT id : {IDC_PAGES_DOWN, IDC_PAGES_ACROSS})
        if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(id))) {
            combo->ResetContent();
            for (int i = 1; i <= 8; ++i) {
                CString n;
                n.Format("%d", i);
                combo->AddString(n);
            }
        }
    if (CDiagramPrintHost* view = ActivePrintView()) {
        PagesDown = view->PagesDown();
        PagesAcross = view->PagesAcross();
        // A diagram without blocks keeps the initial highest page of 1.
        if (view->BlockCount() > 0)
            HighestBlockPage = view->HighestBlockPage();
    }
    PagesDownChoice = PagesDown - 1;
    PagesAcrossChoice = PagesAcross - 1;
    UpdateData(FALSE);
    return TRUE;
}

// The choice argument refers to the member that DoDataExchange ties to the same combo, so each
// UpdateData(TRUE) here refreshes it too.
void CPageFormatDlg::CheckChoice(UINT comboId, int& choice, int atOpen, int otherAtOpen)
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(comboId));
    if (!combo) return;
    choice = combo->GetCurSel();
    UpdateData(TRUE);
    const int needed = otherAtOpen > 0 ? HighestBlockPage / otherAtOpen : HighestBlockPage;
    if (choice + 1 >= needed) return;
    CConfirmDlg confirm(this);
    if (confirm.AskText(IDS_PAGES_INVISIBLE) != IDCANCEL) return;
    // Cancel never goes below the count at opening: with atOpen 3 and needed 2, the larger is 3
    // and index 2 is selected. The clamp keeps the index within the eight entries.
    combo->SetCurSel(std::clamp(std::max(atOpen, needed) - 1, 0, 7));
    // SetCurSel changes only the control, so the member must be read again or it would keep the
    // rejected choice.
    UpdateData(TRUE);
}

void CPageFormatDlg::OnSelchangePagesDown()
{
    CheckChoice(IDC_PAGES_DOWN, PagesDownChoice, PagesDown, PagesAcross);
}

void CPageFormatDlg::OnSelchangePagesAcross()
{
    CheckChoice(IDC_PAGES_ACROSS, PagesAcrossChoice, PagesAcross, PagesDown);
}

void CPageFormatDlg::OnOK()
{
    UpdateData(TRUE);
    if (CDiagramPrintHost* view = ActivePrintView()) {
        int down = view->PagesDown(), across = view->PagesAcross();
        // An index outside 0 to 7, such as -1 for no selection, leaves the view's own count in
        // place. Index 4 gives 5 pages.
        if (PagesDownChoice >= 0 && PagesDownChoice <= 7) down = PagesDownChoice + 1;
        if (PagesAcrossChoice >= 0 && PagesAcrossChoice <= 7) across = PagesAcrossChoice + 1;
        view->TakePageGrid(down, across);
    }
    // A modeless dialog is ended by destroying its window; the base OnOK would only hide it.
    DestroyWindow();
}

void CPageFormatDlg::OnCancel()
{
    DestroyWindow();
}

// ---------------------------------------------------------------- Print Title

BEGIN_MESSAGE_MAP(CPrintTitleDlg, CDialog)
    ON_EN_CHANGE(IDC_TITLE_PROGRAMMER, &CPrintTitleDlg::OnChangeProgrammer)
    ON_EN_CHANGE(IDC_TITLE_TITLE, &CPrintTitleDlg::OnChangeTitle)
    ON_EN_CHANGE(IDC_TITLE_COMPANY, &CPrintTitleDlg::OnChangeCompany)
    ON_EN_CHANGE(IDC_TITLE_REMARK, &CPrintTitleDlg::OnChangeRemark)
    ON_EN_CHANGE(IDC_TITLE_VERSION, &CPrintTitleDlg::OnChangeVersion)
    ON_EN_CHANGE(IDC_TITLE_DATE, &CPrintTitleDlg::OnChangeDate)
END_MESSAGE_MAP()

CPrintTitleDlg::CPrintTitleDlg(CWnd* pParent) : CDialog(IDD_PRINT_TITLE, pParent) {}

void CPrintTitleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    const std::pair<UINT, CString*> texts[] = {
        {IDC_TITLE_TITLE, &Title},     {IDC_TITLE_COMPANY, &Company}, {IDC_TITLE_PROGRAMMER, &Programmer},
        {IDC_TITLE_VERSION, &Version}, {IDC_TITLE_DATE, &Date},       {IDC_TITLE_REMARK, &Remark},
    };
    for (const auto& [id, text] : texts) {
        DDX_Text(pDX, int(id), *text);
        // The check directly follows its own DDX_Text because a failure returns the focus to the
        // control exchanged last. The tighter limits per field are kept by OnChangeText while
        // typing.
        DDV_MaxChars(pDX, *text, 1000);
    }
    DDX_Text(pDX, IDC_TITLE_SEPARATOR, Separator);
    DDX_Check(pDX, IDC_PRINT_DIAGRAM, OptionDiagram);
    DDX_Check(pDX, IDC_PRINT_PARAMS, OptionParams);
    DDX_Check(pDX, IDC_PRINT_SCREENS, OptionScreens);
    DDX_Check(pDX, IDC_PRINT_TITLE_BLOCK, OptionTitleBlock);
    DDX_CBIndex(pDX, IDC_PRINT_PAPER, PaperIndex);
}

BOOL CPrintTitleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* paper = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRINT_PAPER))) {
        paper->ResetContent();
        // OnOK's switch relies on this order: PaperIndex 0 is A3, 1 is A4 and 2 is A5.
        for (const char* name : {"A3", "A4", "A5"}) paper->AddString(name);
    }
    if (CDiagramPrintHost* view = ActivePrintView()) {
        const CString* t = view->PrintTitleBlock();
        Title = t[CDiagramFileSettings::TITLE];
        Company = t[CDiagramFileSettings::COMPANY];
        Programmer = t[CDiagramFileSettings::PROGRAMMER];
        Remark = t[CDiagramFileSettings::REMARK];
        Version = t[CDiagramFileSettings::VERSION];
        Date = t[CDiagramFileSettings::DATE];
        const CDiagramPrintSettings& p = view->PrintSettings();
        OptionDiagram = p.DiagramPages;
        OptionParams = p.ParamTable;
        OptionScreens = p.ScreenPages;
        OptionTitleBlock = p.TitleBlock;
        PaperIndex = view->PageSizeChoice();
    }
    UpdateData(FALSE);
    return TRUE;
}

// Keeps the member's old text, reads the controls, then writes the result back. With a limit of
// 70, a 71st character brings back the previous text, while exactly 70 are accepted.
void CPrintTitleDlg::OnChangeText(CString& member, int limit)
{
    CString before = member;
    UpdateData(TRUE);
    if (member.GetLength() > limit) member = before;
    UpdateData(FALSE);
}

void CPrintTitleDlg::OnOK()
{
    // A failed text check stops here, leaving the dialog open and the view unchanged.
    if (!UpdateData(TRUE)) return;
    if (CDiagramPrintHost* view = ActivePrintView()) {
        CString* t = view->PrintTitleBlock();
        t[CDiagramFileSettings::TITLE] = Title;
        t[CDiagramFileSettings::COMPANY] = Company;
        t[CDiagramFileSettings::PROGRAMMER] = Programmer;
        t[CDiagramFileSettings::REMARK] = Remark;
        t[CDiagramFileSettings::VERSION] = Version;
        t[CDiagramFileSettings::DATE] = Date;
        CDiagramPrintSettings& p = view->PrintSettings();
        p.DiagramPages = OptionDiagram;
        p.ParamTable = OptionParams;
        p.ScreenPages = OptionScreens;
        p.TitleBlock = OptionTitleBlock;
        view->PageSizeChoice() = PaperIndex;
        // The per-paper print tables begin with A4, not A3, so the combo index can't serve as the
        // paper value. Any other index leaves Paper as it was.
        switch (PaperIndex) {
        case 0: p.Paper = PRINT_PAPER_A3; break;
        case 1: p.Paper = PRINT_PAPER_A4; break;
        case 2: p.Paper = PRINT_PAPER_A5; break;
        default: break;
        }
    }
    EndDialog(IDOK);
}
