#include "print.h"
#include "dcimpl.h"
#include "modal.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cstring>

using vlm::FromQString;
using vlm::ToQString;

namespace {

CString& PdfPath()
{
    static CString p;
    return p;
}

bool& NoPrinter()
{
    static bool b = false;
    return b;
}

// The memory behind the handles of AfxGetPrinterDeviceDefaults.
DEVMODE& SharedDevMode()
{
    static DEVMODE d;
    return d;
}
DEVNAMES& SharedDevNames()
{
    static DEVNAMES d;
    return d;
}

// Brings DEVMODE changes made by the program into the defaults.
void SyncFromDevMode()
{
    DEVMODE& d = SharedDevMode();
    vlm::Printer().orientation = d.dmOrientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    switch (d.dmPaperSize) {
    case DMPAPER_LETTER:
    case DMPAPER_A3:
    case DMPAPER_A4:
    case DMPAPER_A5: vlm::Printer().paperSize = d.dmPaperSize; break;
    default: break; // a paper we do not know leaves the setting as it was
    }
}

QPageSize::PageSizeId QtPaper(short paper)
{
    switch (paper) {
    case DMPAPER_LETTER: return QPageSize::Letter;
    case DMPAPER_A3: return QPageSize::A3;
    case DMPAPER_A5: return QPageSize::A5;
    default: return QPageSize::A4;
    }
}

short PaperOf(const QPageSize& s)
{
    switch (s.id()) {
    case QPageSize::Letter: return DMPAPER_LETTER;
    case QPageSize::A3: return DMPAPER_A3;
    case QPageSize::A5: return DMPAPER_A5;
    default: return DMPAPER_A4;
    }
}

void ApplyDefaults(QPrinter& p)
{
    SyncFromDevMode();
    const vlm::PrinterDefaults& d = vlm::Printer();
    if (!PdfPath().IsEmpty()) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(ToQString(PdfPath()));
    } else if (!d.printerName.IsEmpty()) {
        p.setPrinterName(ToQString(d.printerName));
    }
    p.setPageSize(QPageSize(QtPaper(d.paperSize)));
    p.setPageOrientation(d.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
    p.setFullPage(false);
}

int AskDialog(UINT id)
{
    vlm::ModalRequest req;
    req.kind = vlm::ModalRequest::Dialog;
    req.dialogId = id;
    return vlm::AskModalHook(req);
}

// Runs the page loop of one print run on `printer`.
int RunPages(CView* view, CPrintInfo& info, QPrinter& printer)
{
    CDC dc;
    if (!dc.CreateDeviceDC(&printer, TRUE))
        return 0;
    dc.StartDoc("print");
    view->OnBeginPrinting(&dc, &info);
    int printed = 0;
    UINT last = std::min<UINT>(info.GetToPage(), info.GetMaxPage());
    // A run whose page count is not known ends when OnPrepareDC says so; a
    // limit keeps a view that never does from printing forever.
    const UINT hardLimit = 10000;
    for (info.m_nCurPage = std::max<UINT>(1, info.GetFromPage()); info.m_nCurPage <= last && info.m_nCurPage <= hardLimit;
         ++info.m_nCurPage) {
        // A run of unknown length prints one page unless the view's
        // OnPrepareDC asks for more.
        info.m_bContinuePrinting = info.GetMaxPage() != 0xFFFF || info.m_nCurPage == 1;
        view->OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        dc.StartPage();
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        view->OnPrint(&dc, &info);
        dc.EndPage();
        ++printed;
    }
    view->OnEndPrinting(&dc, &info);
    dc.EndDoc();
    return printed;
}

} // namespace

void* GlobalLock(HGLOBAL h) { return h; }
BOOL GlobalUnlock(HGLOBAL h)
{
    if (h == &SharedDevMode())
        SyncFromDevMode();
    return FALSE;
}
HGLOBAL GlobalFree(HGLOBAL) { return nullptr; }

BOOL AfxGetPrinterDeviceDefaults(PRINTDLG* pd)
{
    if (!pd || !vlm::PrinterAvailable())
        return FALSE;
    DEVMODE& dm = SharedDevMode();
    dm.dmOrientation = vlm::Printer().orientation;
    dm.dmPaperSize = vlm::Printer().paperSize;
    CString name = !PdfPath().IsEmpty() ? CString("PDF") : vlm::Printer().printerName;
    if (name.IsEmpty())
        name = FromQString(QPrinterInfo::defaultPrinterName());
    std::memset(dm.dmDeviceName, 0, sizeof dm.dmDeviceName);
    std::memcpy(dm.dmDeviceName, name.GetString(), std::min<std::size_t>(sizeof dm.dmDeviceName - 1, std::size_t(name.GetLength())));
    DEVNAMES& dn = SharedDevNames();
    std::memset(dn.names, 0, sizeof dn.names);
    // names: "winspool\0<device>\0<output>\0"
    const char* driver = "winspool";
    std::size_t at = 0;
    auto put = [&](const char* s) {
        std::size_t n = std::min(std::strlen(s), sizeof dn.names - at - 1);
        std::memcpy(dn.names + at, s, n);
        WORD off = WORD(offsetof(DEVNAMES, names) + at);
        at += n + 1;
        return off;
    };
    dn.wDriverOffset = put(driver);
    dn.wDeviceOffset = put(dm.dmDeviceName);
    dn.wOutputOffset = put(PdfPath().IsEmpty() ? "" : PdfPath().GetString());
    pd->hDevMode = &dm;
    pd->hDevNames = &dn;
    return TRUE;
}

namespace vlm {

PrinterDefaults& Printer()
{
    static PrinterDefaults d;
    return d;
}

void SetPdfOutput(const CString& path) { PdfPath() = path; }
CString PdfOutput() { return PdfPath(); }
void SetNoPrinterForTests(bool none) { NoPrinter() = none; }

bool PrinterAvailable()
{
    if (!PdfPath().IsEmpty())
        return true;
    if (NoPrinter())
        return false;
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

BOOL PreparePrinting(CPrintInfo* info)
{
    if (!info)
        return FALSE;
    if (!PrinterAvailable()) {
        AfxMessageBox("No printer is available.\nAdd a printer in the system's printer settings, then try again.",
                      MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    if (info->m_bPreview || info->m_bDirect)
        return TRUE;
    int answer = AskDialog(kPrintDialogId);
    if (answer != -1)
        return answer == IDOK;
    QPrinter printer(QPrinter::HighResolution);
    ApplyDefaults(printer);
    QPrintDialog dlg(&printer, AfxGetMainWnd() ? AfxGetMainWnd()->GetWidget() : nullptr);
    dlg.setMinMax(int(info->GetMinPage()), int(std::min<UINT>(info->GetMaxPage(), 0xFFFF)));
    if (dlg.exec() != QDialog::Accepted)
        return FALSE;
    if (printer.printRange() == QPrinter::PageRange) {
        info->m_nMinPage = UINT(std::max(1, printer.fromPage()));
        info->m_nMaxPage = UINT(std::max(printer.fromPage(), printer.toPage()));
    }
    Printer().printerName = FromQString(printer.printerName());
    Printer().paperSize = PaperOf(printer.pageLayout().pageSize());
    Printer().orientation =
        printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    return TRUE;
}

int PrintView(CView* view)
{
    if (!view)
        return 0;
    CPrintInfo info;
    if (!view->OnPreparePrinting(&info))
        return 0;
    QPrinter printer(QPrinter::HighResolution);
    ApplyDefaults(printer);
    return RunPages(view, info, printer);
}

int PreviewView(CView* view)
{
    if (!view)
        return 0;
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!view->OnPreparePrinting(&info))
        return 0;
    QPrinter printer(QPrinter::HighResolution);
    CString saved = PdfPath();
    PdfPath().Empty(); // the preview draws on the screen, never into the file
    ApplyDefaults(printer);
    PdfPath() = saved;
    printer.setOutputFormat(QPrinter::PdfFormat); // a preview needs no printer
    int pages = 0;
    QPrintPreviewDialog dlg(&printer, AfxGetMainWnd() ? AfxGetMainWnd()->GetWidget() : nullptr);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&](QPrinter* p) {
        CPrintInfo run = info;
        pages = RunPages(view, run, *p);
    });
    int answer = AskDialog(kPrintPreviewId);
    if (answer != -1) {
        // Answered without a person: the preview opens, renders and closes.
        dlg.setWindowModality(Qt::ApplicationModal);
        dlg.show();
        if (pages == 0)
            if (auto* w = dlg.findChild<QPrintPreviewWidget*>())
                w->updatePreview();
        dlg.close();
        return pages;
    }
    dlg.exec();
    return pages;
}

BOOL PrintSetup(CWnd* parent)
{
    int answer = AskDialog(kPrintSetupDialogId);
    if (answer != -1)
        return answer == IDOK;
    QPrinter printer(QPrinter::HighResolution);
    ApplyDefaults(printer);
    QPageSetupDialog dlg(&printer, parent ? parent->GetWidget() : nullptr);
    if (dlg.exec() != QDialog::Accepted)
        return FALSE;
    Printer().paperSize = PaperOf(printer.pageLayout().pageSize());
    Printer().orientation =
        printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    return TRUE;
}

} // namespace vlm
