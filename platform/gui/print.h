// Printing: the printer defaults of the program (paper, orientation, printer
// name), the framework's print command over a view (OnPreparePrinting,
// OnBeginPrinting, OnPrint per page, OnEndPrinting), print preview, Print
// Setup, and PDF output, which tests use in place of a printer.
//
// The print, preview and Print Setup dialogs pass the modal hook (kind
// Dialog, with the ids below and no dialog window): IDOK goes on, IDCANCEL
// stops. Without a printer and without PDF output, preparation shows the
// "no printer" message and the run stops.
#pragma once
#include "view.h"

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
HGLOBAL GlobalFree(HGLOBAL h);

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

namespace vlm {

inline constexpr UINT kPrintDialogId = 0x7001;
inline constexpr UINT kPrintSetupDialogId = 0x7002;
inline constexpr UINT kPrintPreviewId = 0x7003;

struct PrinterDefaults {
    CString printerName;  // empty: the desktop's default printer
    short paperSize = DMPAPER_A4;
    short orientation = DMORIENT_PORTRAIT;
};
PrinterDefaults& Printer();
// True when a print run has somewhere to go (a printer, or PDF output).
bool PrinterAvailable();
// Sends print runs to a PDF file (empty: to the printer again). Tests use it.
void SetPdfOutput(const CString& path);
CString PdfOutput();
// Treats the machine as having no printer at all (tests of that case).
void SetNoPrinterForTests(bool none);

// The framework's preparation (DoPreparePrinting): the "no printer" message,
// then (not for preview) the print dialog with the page range. TRUE to go on.
BOOL PreparePrinting(CPrintInfo* pInfo);
// The print command of a view: prepares, prints every page, ends. The number
// of pages printed (0 when cancelled).
int PrintView(CView* pView);
// Print preview of a view: renders the pages in a preview window that the
// user (or the hook) closes. The number of pages shown.
int PreviewView(CView* pView);
// Print Setup: paper (Letter, A4, A3, A5) and orientation. TRUE when changed.
BOOL PrintSetup(CWnd* pParent);

} // namespace vlm
