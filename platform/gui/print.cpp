/*
 * Keeps the program's print settings and carries them between Win32-style structures and Qt's
 * printer classes. AfxGetPrinterDeviceDefaults fills a shared DEVMODE from Printer() and hands out
 * its address; edits made there come back through SyncFromDevMode, which GlobalUnlock,
 * ChoosePrintPaper and ApplyPrinterDefaults call. ApplyPrinterDefaults then sets up the QPrinter
 * of a run. The state lives in function-local statics with no locking.
 */
#include "platform/gui/print.h"
#include "platform/gui/dcimpl.h"
#include "platform/gui/dialoghelpkey.h"
#include "platform/gui/keyboardreturn.h"
#include "platform/gui/modal.h"

#include <QDir>
#include <QFileInfo>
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

bool& NoPrinter()
{
    static bool b = false;
    return b;
}

bool& PdfPrinter()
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
    // Before any caller has touched it, the DEVMODE holds its own initialisers, so a sync then
    // gives portrait A4.
    DEVMODE& d = SharedDevMode();
    // Any value other than DMORIENT_LANDSCAPE, 0 included, counts as portrait.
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

// The reverse of QtPaper. A size outside the four known ones, such as Legal, comes back as A4.
short PaperOf(const QPageSize& s)
{
    switch (s.id()) {
    case QPageSize::Letter: return DMPAPER_LETTER;
    case QPageSize::A3: return DMPAPER_A3;
    case QPageSize::A5: return DMPAPER_A5;
    default: return DMPAPER_A4;
    }
}

int AskDialog(UINT id)
{
    vlm::ModalRequest req;
    req.kind = vlm::ModalRequest::Dialog;
    req.dialogId = id;
    return vlm::AskModalHook(req);
}

} // namespace

// A handle is the plain address of a static object, so locking has nothing to pin and the caller
// must not free it.
void* GlobalLock(HGLOBAL h) { return h; }
BOOL GlobalUnlock(HGLOBAL h)
{
    // Only the DEVMODE is read back; edits to the DEVNAMES block change no setting.
    if (h == &SharedDevMode())
        SyncFromDevMode();
    return FALSE;
}

BOOL AfxGetPrinterDeviceDefaults(PRINTDLG* pd)
{
    if (!pd || !vlm::PrinterAvailable())
        return FALSE;
    DEVMODE& dm = SharedDevMode();
    dm.dmOrientation = vlm::Printer().orientation;
    dm.dmPaperSize = vlm::Printer().paperSize;
    CString name = vlm::Printer().printerName;
    if (name.IsEmpty())
        name = vlm::DefaultPrinterName();
    std::memset(dm.dmDeviceName, 0, sizeof dm.dmDeviceName);
    // At most 31 bytes are copied into the 32 zeroed ones, so the name stays terminated; a 40-byte
    // name loses its last 9.
    std::memcpy(dm.dmDeviceName, name.GetString(), std::min<std::size_t>(sizeof dm.dmDeviceName - 1, std::size_t(name.GetLength())));
    DEVNAMES& dn = SharedDevNames();
    std::memset(dn.names, 0, sizeof dn.names);
    // names: "winspool\0<device>\0<output>\0"
    const char* driver = "winspool";
    std::size_t at = 0;
    // Appends one terminated name and returns its offset from the start of DEVNAMES, not of the
    // names array. With four two-byte fields in front, "winspool" lands at 8 and the device at 17;
    // a 19-character device name puts the output at 37. The three names fill at most 42 of the 192
    // bytes, so the size subtraction cannot wrap.
    auto put = [&](const char* s) {
        std::size_t n = std::min(std::strlen(s), sizeof dn.names - at - 1);
        std::memcpy(dn.names + at, s, n);
        WORD off = WORD(offsetof(DEVNAMES, names) + at);
        at += n + 1;
        return off;
    };
    dn.wDriverOffset = put(driver);
    // Uses the name already cut to fit dmDeviceName, so both structures name the same device.
    dn.wDeviceOffset = put(dm.dmDeviceName);
    dn.wOutputOffset = put("");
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

void SetNoPrinterForTests(bool none) { NoPrinter() = none; }
void SetPdfPrinterForTests(bool pdf) { PdfPrinter() = pdf; }

bool PrinterAvailable()
{
    return !NoPrinter();
}

bool SystemPrinterAvailable()
{
    // The PDF flag hides only the system's printers; PrinterAvailable stays true under it, and
    // false only under the no-printer flag.
    if (NoPrinter() || PdfPrinter())
        return false;
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

CString DefaultPrinterName()
{
    if (SystemPrinterAvailable()) {
        QString name = QPrinterInfo::defaultPrinterName();
        // value(0) of an empty list is an empty string, so a list that has emptied since the check
        // above falls through to the PDF printer.
        if (name.isEmpty())
            name = QPrinterInfo::availablePrinterNames().value(0);
        if (!name.isEmpty())
            return FromQString(name);
    }
    return kPdfPrinterName;
}

CString DefaultPdfFileName(const CString& docPath, const CString& docTitle)
{
    QString folder = QDir::homePath();
    if (!docPath.IsEmpty()) {
        // Backslashes become slashes so that Qt can split off the folder of a Windows-style path.
        QFileInfo doc(ToQString(docPath).replace('\\', '/'));
        if (doc.absoluteDir().exists())
            folder = doc.absolutePath();
    }
    // Only the last suffix is dropped: "plan.v2.txt" becomes "plan.v2.pdf". A title of just ".txt"
    // leaves nothing and becomes "print.pdf".
    QString base = QFileInfo(ToQString(docTitle)).completeBaseName();
    base.remove('/');
    if (base.isEmpty())
        base = QStringLiteral("print");
    return FromQString(QDir(folder).filePath(base + ".pdf"));
}

BOOL ReportNoPrinter()
{
    AfxMessageBox("No printer is available.\nAdd a printer in the system's printer settings, then try again.",
                  MB_OK | MB_ICONWARNING);
    return FALSE;
}

void ApplyPrinterDefaults(QPrinter& p)
{
    // Picks up edits made through GlobalLock even when GlobalUnlock was never called.
    SyncFromDevMode();
    const PrinterDefaults& d = Printer();
    // An empty printer name means the default printer, which is the PDF file only when the system
    // offers none.
    const bool toFile = PrinterAvailable() && (d.printerName == kPdfPrinterName ||
                                               (d.printerName.IsEmpty() && !SystemPrinterAvailable()));
    // A named system printer is set only on a printer in native format, so a run already directed
    // to a PDF file keeps that output.
    if (toFile && p.outputFormat() != QPrinter::PdfFormat)
        p.setOutputFormat(QPrinter::PdfFormat);
    else if (!toFile && !d.printerName.IsEmpty() && p.outputFormat() == QPrinter::NativeFormat)
        p.setPrinterName(ToQString(d.printerName));
    p.setPageSize(QPageSize(QtPaper(d.paperSize)));
    p.setPageOrientation(d.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void ChoosePrintPaper(short paperSize, short orientation)
{
    // Written to the DEVMODE because ApplyPrinterDefaults copies it over Printer() again; a choice
    // stored in Printer() alone would be overwritten.
    DEVMODE& d = SharedDevMode();
    if (paperSize)
        d.dmPaperSize = paperSize;
    if (orientation)
        d.dmOrientation = orientation;
    SyncFromDevMode();
}

BOOL PrintSetup(CWnd* parent)
{
    int answer = AskDialog(kPrintSetupDialogId);
    if (answer != -1)
        return answer == IDOK;
    // This printer prints nothing; it only carries the settings into the dialog and the user's
    // choice out.
    QPrinter printer(QPrinter::HighResolution);
    ApplyPrinterDefaults(printer);
    QPageSetupDialog dlg(&printer, parent ? parent->GetWidget() : nullptr);
    TakeHelpKey(&dlg, kPrintSetupDialogId);
    const vlm::KeyboardReturn keyboard;
    if (dlg.exec() != QDialog::Accepted)
        return FALSE;
    Printer().paperSize = PaperOf(printer.pageLayout().pageSize());
    Printer().orientation =
        printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    return TRUE;
}

} // namespace vlm
