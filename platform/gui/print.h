// Printing settings: the program's printer defaults (paper, orientation,
// printer name), which the print commands of the views (view.h) apply to
// every print run, the printer-default calls the code uses to change them
// (AfxGetPrinterDeviceDefaults with DEVMODE through GlobalLock), Print Setup,
// and the "no printer" case.
//
// Print Setup passes the modal hook (kind Dialog, id kPrintSetupDialogId, no
// dialog window): IDOK keeps the settings the hook made in Printer().
#pragma once
#include "platform/gui/view.h"

#include <functional>

enum : short { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };
enum : short { DMPAPER_LETTER = 1, DMPAPER_A3 = 8, DMPAPER_A4 = 9, DMPAPER_A5 = 11 };
enum : DWORD { DM_ORIENTATION = 0x1, DM_PAPERSIZE = 0x2 };
enum : DWORD { PD_ALLPAGES = 0, PD_SELECTION = 1, PD_PAGENUMS = 2, PD_NOSELECTION = 4, PD_RETURNDEFAULT = 0x400,
    PD_RETURNDC = 0x100, PD_PRINTSETUP = 0x40 };

struct DEVMODE {
    char dmDeviceName[32] = {};
    DWORD dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    short dmOrientation = DMORIENT_PORTRAIT;
    short dmPaperSize = DMPAPER_A4;
    short dmCopies = 1;
};
typedef DEVMODE* LPDEVMODE;
struct DEVNAMES {
    WORD wDriverOffset = 0;
    WORD wDeviceOffset = 0;
    WORD wOutputOffset = 0;
    WORD wDefault = 1;
    char names[192] = {}; // driver, device and output names at the offsets
};
typedef DEVNAMES* LPDEVNAMES;

// Global memory handles as the printer calls hand them out: they point at the
// program's printer defaults, so a change made through GlobalLock is the new
// default for the print dialog and the printer's device context.
typedef void* HGLOBAL;
void* GlobalLock(HGLOBAL h);
BOOL GlobalUnlock(HGLOBAL h);

struct PRINTDLG {
    DWORD lStructSize = sizeof(PRINTDLG);
    HWND hwndOwner = nullptr;
    HGLOBAL hDevMode = nullptr;
    HGLOBAL hDevNames = nullptr;
    HDC hDC = nullptr;
    DWORD Flags = 0;
    WORD nFromPage = 1, nToPage = 1, nMinPage = 1, nMaxPage = 1, nCopies = 1;
};
typedef PRINTDLG* LPPRINTDLG;

// The program's default printer settings; FALSE when there is no printer.
BOOL AfxGetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);

class QPrinter;

namespace vlm {

inline constexpr UINT kPrintSetupDialogId = 0x7002;
// The help id of the print dialog of Qt's own (F1 there: CWinApp::ShowDialogHelp).
inline constexpr UINT kPrintDialogHelpId = 0x7003;

// The printer that is always there: pages go to a PDF file. It is the
// default where the system has no printer of its own.
inline constexpr const char* kPdfPrinterName = "Print to file (PDF)";

struct PrinterDefaults {
    CString printerName;  // empty: the default printer (DefaultPrinterName)
    short paperSize = DMPAPER_A4;
    short orientation = DMORIENT_PORTRAIT;
};
PrinterDefaults& Printer();
// Gives a printer of a print run the program's defaults.
void ApplyPrinterDefaults(QPrinter& printer);
// True when there is a printer to print on: always, since the PDF file
// printer is (tests may take it away).
bool PrinterAvailable();
// True when the system has printers of its own.
bool SystemPrinterAvailable();
// The system's default printer, else its first one, else the PDF file printer.
CString DefaultPrinterName();
// Where the PDF file printer writes unless the user says otherwise: the
// folder of the document's file (else the home folder), the document's
// title with ".pdf".
CString DefaultPdfFileName(const CString& docPath, const CString& docTitle);
// Shows the "no printer" message; FALSE, so a preparation can return it.
BOOL ReportNoPrinter();
// Tests: treat the machine as having no printer at all (not even the PDF file
// printer), or as having no system printer, so that the PDF file printer is
// the default.
void SetNoPrinterForTests(bool none);
void SetPdfPrinterForTests(bool pdf);
// Print Setup: paper (Letter, A4, A3, A5) and orientation. TRUE on OK.
BOOL PrintSetup(CWnd* pParent);
// The paper and orientation chosen in the print dialog for the run being
// prepared (0 keeps either): they hold for its pages whatever the program
// set before the dialog.
void ChoosePrintPaper(short paperSize, short orientation);

} // namespace vlm
