// The dialogs that set up a diagram's printing: Page Format (template 261,
// modeless, one per view) chooses how many pages the diagram spans down and
// across; Print Title (template 520, modal) edits the six title-block texts,
// what a print run holds and the paper. Both act on the active diagram view.
#pragma once
#include "platform/gui/dialog.h"

struct CDiagramPrintSettings;

// Control and template ids of the two dialogs.
constexpr UINT IDD_PAGE_FORMAT = 261;
constexpr UINT IDD_PRINT_TITLE = 520;
constexpr UINT IDC_PAGES_DOWN = 1002;
constexpr UINT IDC_PAGES_ACROSS = 1006;
constexpr UINT IDC_TITLE_TITLE = 1298;
constexpr UINT IDC_TITLE_COMPANY = 1299;
constexpr UINT IDC_TITLE_PROGRAMMER = 1011;
constexpr UINT IDC_TITLE_VERSION = 1010;
constexpr UINT IDC_TITLE_DATE = 1004;
constexpr UINT IDC_TITLE_REMARK = 1008;
constexpr UINT IDC_TITLE_SEPARATOR = 1019;
constexpr UINT IDC_PRINT_DIAGRAM = 1300;
constexpr UINT IDC_PRINT_PARAMS = 1301;
constexpr UINT IDC_PRINT_SCREENS = 1302;
constexpr UINT IDC_PRINT_TITLE_BLOCK = 1425;
constexpr UINT IDC_PRINT_PAPER = 1368;
constexpr UINT IDS_PAGES_INVISIBLE = 62129;

// What the two dialogs need of the diagram they set up: its page grid, the
// highest page a block stands on, the title texts and the print choices.
// The diagram view implements it with a component.
class CDiagramPrintHost {
public:
    virtual ~CDiagramPrintHost() = default;
    virtual int PagesDown() const = 0;
    virtual int PagesAcross() const = 0;
    virtual int BlockCount() const = 0;
    virtual int HighestBlockPage() const = 0;
    // Takes a new page grid and marks the document modified.
    virtual void TakePageGrid(int pagesDown, int pagesAcross) = 0;
    // The six title-block texts, in file order.
    virtual CString* PrintTitleBlock() = 0;
    virtual CDiagramPrintSettings& PrintSettings() = 0;
    virtual int& PageSizeChoice() = 0;
};

// The print side of the main frame's active diagram, or null.
CDiagramPrintHost* ActivePrintView();

class CPageFormatDlg : public CDialog {
public:
    CPageFormatDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnSelchangePagesDown();
    void OnSelchangePagesAcross();

    int PagesDownChoice = 0;      // last selection of combo 1002
    int HighestBlockPage = 1;     // largest home page of a block when the dialog opened
    int PagesDown = 1;            // the view's pages down when the dialog opened
    int PagesAcross = 1;          // the view's pages across when the dialog opened
    int PagesAcrossChoice = 0;    // last selection of combo 1006

protected:
    // After a change of one combo: asks before fewer pages than the blocks
    // use are kept; Cancel selects the smallest grid that shows them.
    void CheckChoice(UINT comboId, int& choice, int atOpen, int otherAtOpen);
    DECLARE_MESSAGE_MAP()
};

class CPrintTitleDlg : public CDialog {
public:
    explicit CPrintTitleDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnChangeTitle() { OnChangeText(Title, 70); }
    void OnChangeCompany() { OnChangeText(Company, 70); }
    void OnChangeProgrammer() { OnChangeText(Programmer, 70); }
    void OnChangeVersion() { OnChangeText(Version, 25); }
    void OnChangeDate() { OnChangeText(Date, 25); }
    void OnChangeRemark() { OnChangeText(Remark, 110); }

    CString Title, Company, Programmer, Version, Date, Remark;
    CString Separator = "/";
    int OptionDiagram = 1, OptionParams = 1, OptionScreens = 1, OptionTitleBlock = 1;
    int PaperIndex = 1;  // 0 A3, 1 A4, 2 A5

protected:
    // A text typed past its limit goes back to what it was.
    void OnChangeText(CString& member, int limit);
    DECLARE_MESSAGE_MAP()
};
