/*
 * Draws a document on the screen and on paper, and scrolls it. A view is tied to its document
 * during creation through the create context; after that both OnPaint and the page loop go through
 * OnPrepareDC and then the drawing code. The print commands first ask OnPreparePrinting and then
 * send the pages to the printer, or through memory into a PDF file. The scrolling view keeps
 * total, page and line sizes; its bars send scroll messages, which OnScroll turns into a distance
 * and OnScrollBy applies within the range. SetScrollSizes has to be called before there is
 * anything to scroll.
 */
#include "platform/gui/app.h"
#include "platform/core/file.h"
#include "platform/gui/doc.h"
#include "platform/gui/print.h"
#include "platform/gui/modal.h"
#include "platform/gui/dcimpl.h"
#include "platform/gui/dialoghelpkey.h"
#include "platform/gui/keyboardreturn.h"
#include "platform/gui/view.h"
#include "platform/gui/wndimpl.h"

#include <QAbstractScrollArea>
#include <QBuffer>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault{0, 0};

namespace {
// The class library's prompt for a document that could not be saved.
constexpr UINT kFailedToSaveDocumentPrompt = 0xF004;
} // namespace

// ---------------------------------------------------------------- CView

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CView::CView() = default;

// Leaves the document's list of views, so that the document does not go on updating a deleted
// view.
CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

QWidget* CView::MakeWidget(QWidget* parent, QWidget** client)
{
    auto* w = new QWidget(parent);
    // Qt will not clear the background before a paint, so OnDraw has to cover the whole area
    // itself; this avoids flicker.
    w->setAttribute(Qt::WA_OpaquePaintEvent);
    w->setAttribute(Qt::WA_NoSystemBackground);
    w->setMouseTracking(true);
    // Focus comes by click as well as by Tab, and OnSetFocus then makes this the frame's active
    // view.
    w->setFocusPolicy(Qt::StrongFocus);
    *client = w;
    return w;
}

BOOL CView::Create(const char*, const char* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                   UINT nID, void* pContext)
{
    if (m_pWidget)
        return FALSE;
    CREATESTRUCT cs;
    cs.style = LONG(dwStyle);
    cs.lpszName = lpszWindowName;
    cs.lpCreateParams = pContext;
    // Runs before the widget exists, so an override can still change the style or refuse the
    // creation. Of cs only the style is read back; title and rectangle come from the arguments.
    if (!PreCreateWindow(cs))
        return FALSE;
    QWidget* client = nullptr;
    QWidget* w = MakeWidget(pParentWnd ? pParentWnd->GetChildParentWidget() : nullptr, &client);
    InitWidget(w, client, nID, DWORD(cs.style));
    m_bOwnsWidget = true;
    // OnCreate takes the document from here. The context belongs to the caller, so the pointer is
    // dropped as soon as creation ends, whether it worked or not.
    m_pCreateContext = static_cast<CCreateContext*>(pContext);
    BOOL ok = FinishCreate(lpszWindowName, DWORD(cs.style), pParentWnd, rect);
    m_pCreateContext = nullptr;
    return ok;
}

int CView::OnCreate(LPCREATESTRUCT)
{
    // A view created without a context, or without a document in it, is left unattached; the rest
    // of this class checks for a null document.
    if (m_pCreateContext && m_pCreateContext->m_pCurrentDoc)
        m_pCreateContext->m_pCurrentDoc->AddView(this);
    return 0;
}

// The frame must let go of the view before it disappears, or it would keep a pointer to a deleted
// object.
void CView::OnDestroy()
{
    if (CFrameWnd* f = GetParentFrame(); f && f->GetActiveView() == this)
        f->SetActiveView(nullptr, FALSE);
}

// The view deletes itself once its window is gone. It must therefore be made with new and not be
// touched after its window is destroyed.
void CView::PostNcDestroy()
{
    delete this;
}

// The view's own handlers come first, then the document's, so a view can take over a command that
// the document handles too.
BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return FALSE;
}

// Ends in OnUpdate with no sender and no hint, so a view that overrides OnUpdate fills itself
// there for the first showing as well.
void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

// PrintPages calls this before each page and stops when m_bContinuePrinting is FALSE. With the
// page limit left at 0xFFFF, page 1 prints and the call for page 2 ends the loop. An override that
// finds its own end of printing has to set the flag after calling this.
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    // Without a page count only the first page prints.
    if (pInfo && pInfo->GetMaxPage() == 0xFFFF && pInfo->m_nCurPage > 1)
        pInfo->m_bContinuePrinting = FALSE;
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    // The check that the frame has another active view keeps this from calling SetActiveView again
    // for a view that is already active.
    if (bActivate && pActivateView == this)
        if (CFrameWnd* f = GetParentFrame(); f && f->GetActiveView() != this)
            f->SetActiveView(this, FALSE);
}

void CView::OnSetFocus(CWnd*)
{
    if (CFrameWnd* f = GetParentFrame(); f && f->GetActiveView() != this)
        f->SetActiveView(this, FALSE);
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    // Must come before OnDraw: a scrolling view sets its mapping mode and origin here.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

// Settles the printer, the paper and the output file, and returns whether printing goes ahead.
// Defaults are applied first; then the modal hook may answer in place of the dialog; without an
// answer the print dialog is shown, unless this is a preview or a direct print.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    if (!pInfo)
        return FALSE;
    // The preparation may have changed the printer defaults (paper,
    // orientation): the print dialog and the pages take them.
    QPrinter* printer = pInfo->m_pPrinter;
    if (printer)
        vlm::ApplyPrinterDefaults(*printer);
    // The PDF file printer offers a file beside the document.
    const bool toFile = printer && vlm::PrinterAvailable() && printer->outputFormat() == QPrinter::PdfFormat;
    if (toFile && printer->outputFileName().isEmpty()) {
        CDocument* doc = GetDocument();
        printer->setOutputFileName(QString::fromStdString(
            vlm::DefaultPdfFileName(doc ? doc->GetPathName() : CString(), doc ? doc->GetTitle() : CString())
                .ToUtf8()));
    }
    vlm::ModalRequest req;
    req.kind = vlm::ModalRequest::PrintDialog;
    req.preview = pInfo->m_bPreview;
    if (toFile && !pInfo->m_bPreview)
        req.fileName = vlm::FromQString(printer->outputFileName());
    // An answer of -1 means that the hook left the question open, and the real dialog follows. Any
    // other answer replaces the dialog.
    int answer = vlm::AskModalHook(req);
    if (answer != -1) {
        if (req.paperSize || req.orientation) {
            vlm::ChoosePrintPaper(req.paperSize, req.orientation);
            // The printer took the defaults before the hook was asked, so a paper chosen there has
            // to be applied once more.
            if (printer)
                vlm::ApplyPrinterDefaults(*printer);
        }
        // This is how a file name reaches OnFilePrint and OnFilePrintPreview, which switch the
        // printer to PDF for it.
        pInfo->m_strOutputFile = req.fileName;
        // An OK without a file name needs a real printer; a preview does not, since it draws on
        // the screen.
        if (answer == IDOK && req.fileName.IsEmpty() && !pInfo->m_bPreview && !vlm::PrinterAvailable())
            return vlm::ReportNoPrinter();
        return answer == IDOK;
    }
    if (!pInfo->m_bPreview && !vlm::PrinterAvailable())
        return vlm::ReportNoPrinter();
    if (pInfo->m_bPreview || pInfo->m_bDirect || !pInfo->m_pPrinter)
        return TRUE;
    // Qt's print dialog lists the system's printers and the PDF file printer.
    QPrintDialog dlg(pInfo->m_pPrinter, GetWidget());
    vlm::TakeHelpKey(&dlg, vlm::kPrintDialogHelpId);
    const vlm::KeyboardReturn keyboard;
    // 0xFFFF stands for an unknown page count, and the dialog then gets no page limits.
    if (pInfo->m_nMaxPage != 0xFFFF)
        dlg.setMinMax(int(pInfo->m_nMinPage), int(pInfo->m_nMaxPage));
    return dlg.exec() == QDialog::Accepted;
}

// The one page loop for printer, PDF file and preview. OnBeginPrinting and OnEndPrinting are
// called once around all pages, also when the loop stops early, so resources made in the first can
// be freed in the second.
void CView::PrintPages(QPagedPaintDevice* device, CPrintInfo* pInfo)
{
    CDC dc;
    if (!dc.CreateDeviceDC(device, TRUE))
        return;
    dc.StartDoc(static_cast<const DOCINFO*>(nullptr));
    OnBeginPrinting(&dc, pInfo);
    pInfo->m_bContinuePrinting = TRUE;
    // Read after OnBeginPrinting, so a view can set its page count there from the device. A later
    // change of the maximum does not move this limit; m_bContinuePrinting is the way to stop
    // sooner.
    UINT last = pInfo->GetMaxPage();
    for (pInfo->m_nCurPage = pInfo->GetMinPage(); pInfo->m_nCurPage <= last; ++pInfo->m_nCurPage) {
        // Asked before StartPage, so that a view can end the job here without leaving an empty
        // page behind.
        OnPrepareDC(&dc, pInfo);
        if (!pInfo->m_bContinuePrinting)
            break;
        dc.StartPage();
        OnPrepareDC(&dc, pInfo); // a new page starts with fresh attributes
        // Set afresh for each page in device units, so a rectangle that OnPrint has reduced for a
        // header does not carry over to the next page.
        pInfo->m_rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        OnPrint(&dc, pInfo);
        dc.EndPage();
        // OnPrint may clear the flag as well; the page it has just drawn is kept, and the loop
        // ends after it.
        if (!pInfo->m_bContinuePrinting)
            break;
    }
    OnEndPrinting(&dc, pInfo);
    dc.EndDoc();
}

void CView::PrintPagesToFile(QPrinter& printer, CPrintInfo* pInfo, const CString& path)
{
    // The pages are made in memory, on the printer's paper and at its
    // resolution, and then written as a document is saved: beside the file
    // first, in its place only once all of it is on the disk. A file the
    // system refuses (its disk is full, its folder read-only) is reported as
    // a save is, and nothing half-written is left.
    QBuffer pages;
    pages.open(QIODevice::WriteOnly);
    {
        // The writer lives in a block of its own so that it is finished before the bytes are read
        // from the buffer.
        QPdfWriter writer(&pages);
        writer.setResolution(printer.resolution());
        // Paper and resolution have to be set before PrintPages, as the device context takes its
        // page size from the writer.
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        PrintPages(&writer, pInfo);
    }
    const QByteArray& bytes = pages.data();
    CFile file;
    CFileException fe;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &fe)) {
        ReportPrintFileRefused(path, &fe);
        return;
    }
    // Close is inside the try too, because a write error can come out as late as that.
    try {
        file.Write(bytes.constData(), UINT(bytes.size()));
        file.Close();
    } catch (CException* e) {
        file.Abort();
        ReportPrintFileRefused(path, e);
        // The exception is thrown as a pointer and must be deleted by its catcher, after the
        // report has read it.
        e->Delete();
    }
}

// With a document the refusal takes the same route as a failed save; without one a plain message
// box names the path.
void CView::ReportPrintFileRefused(const CString& path, CException* e)
{
    if (CDocument* doc = GetDocument()) {
        doc->ReportSaveLoadException(path, e, TRUE, kFailedToSaveDocumentPrompt);
        return;
    }
    AfxMessageBox(CString("Failed to save document.\n") + path, MB_ICONEXCLAMATION);
}

void CView::OnFilePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    vlm::ApplyPrinterDefaults(printer); // paper and orientation of Print Setup
    CPrintInfo info;
    info.m_pPrinter = &printer;
    // A cancelled dialog or a missing printer ends the command here, before any page is drawn.
    if (!OnPreparePrinting(&info))
        return;
    if (!info.m_strOutputFile.IsEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(info.m_strOutputFile.ToUtf8()));
        vlm::ApplyPrinterDefaults(printer); // a new output format starts from A4 portrait
    }
    // A PDF file, chosen in the print dialog or offered as the default printer.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // The printer object paints nothing in this case; it lends its layout, resolution and
        // names to the PDF writer.
        PrintPagesToFile(printer, &info, vlm::FromQString(printer.outputFileName()));
        return;
    }
    PrintPages(&printer, &info);
}

void CView::OnFilePrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    vlm::ApplyPrinterDefaults(printer); // paper and orientation of Print Setup
    CPrintInfo info;
    info.m_bPreview = TRUE;
    info.m_pPrinter = &printer;
    if (!OnPreparePrinting(&info))
        return;
    if (!info.m_strOutputFile.IsEmpty()) {
        // Answered by the hook: the preview's pages go to a file.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(info.m_strOutputFile.ToUtf8()));
        vlm::ApplyPrinterDefaults(printer); // a new output format starts from A4 portrait
        PrintPagesToFile(printer, &info, info.m_strOutputFile);
        return;
    }
    QPrintPreviewDialog dlg(&printer, GetWidget());
    const vlm::KeyboardReturn keyboard;
    // Qt asks again whenever the preview needs its pages, for instance after a change of paper,
    // and the whole page loop runs each time. Capturing info by reference works because exec below
    // does not return before the dialog is closed.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [this, &info](QPrinter* p) {
        // The loop changes the current page and the flags, so each run gets a copy and starts from
        // the prepared values.
        CPrintInfo pageInfo = info;
        // The preview's own Print into a PDF file is written as File Print
        // writes it; the preview's pictures are painted as they are.
        const bool toFile = p->outputFormat() == QPrinter::PdfFormat && !p->outputFileName().isEmpty() &&
                            p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Pdf;
        if (toFile)
            PrintPagesToFile(*p, &pageInfo, vlm::FromQString(p->outputFileName()));
        else
            PrintPages(p, &pageInfo);
    });
    dlg.exec();
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

// Paper gets the same drawing as the screen unless a view overrides this.
void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

// ---------------------------------------------------------------- CScrollView

namespace {

// A scroll area whose contents the view paints itself at every scroll.
class ScrollArea : public QAbstractScrollArea {
public:
    explicit ScrollArea(QWidget* parent) : QAbstractScrollArea(parent) {}

protected:
    // Moving a bar does not repaint by itself; ScrollToPosition and OnScrollBy invalidate the view
    // when the position changes.
    void scrollContentsBy(int, int) override {}
};

// Turns Qt's slider actions into SB_ codes. Anything unknown becomes SB_ENDSCROLL, which the bars'
// handler drops.
UINT ScrollCode(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return SB_ENDSCROLL;
    }
}

} // namespace

CScrollView::CScrollView() = default;
CScrollView::~CScrollView() = default;

// Null until the window exists, so the methods that use it check for that first.
QAbstractScrollArea* CScrollView::ScrollArea() const
{
    return qobject_cast<QAbstractScrollArea*>(m_pWidget);
}

QWidget* CScrollView::MakeWidget(QWidget* parent, QWidget** client)
{
    // The leading colons are needed because the member function ScrollArea hides the class of the
    // same name.
    auto* area = new ::ScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::StrongFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QWidget* vp = area->viewport();
    vp->setAttribute(Qt::WA_OpaquePaintEvent);
    vp->setAttribute(Qt::WA_NoSystemBackground);
    vp->setMouseTracking(true);
    vp->setFocusProxy(area);
    // The bars report their actions as scroll messages to the view; the view
    // decides the new position (a view that ignores them does not scroll).
    for (int bar = 0; bar < 2; ++bar) {
        QScrollBar* sb = bar == SB_HORZ ? area->horizontalScrollBar() : area->verticalScrollBar();
        QObject::connect(sb, &QAbstractSlider::actionTriggered, area, [this, sb, bar](int action) {
            UINT code = ScrollCode(action);
            // Qt emits the action with the slider already moved but the value still old. The
            // target is noted and the slider put back, so the view alone decides: at value 100 a
            // line step of 10 shows 110 here, returns to 100, and OnScroll adds the view's own
            // line.
            int track = sb->sliderPosition();
            sb->setSliderPosition(sb->value());
            if (code == SB_ENDSCROLL)
                return;
            // The message has room for 16 bits, so the full position is kept beside it: 70000
            // would arrive as 4464.
            m_trackPos[bar] = track;
            SendMessage(bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, track & 0xFFFF), 0);
        });
        QObject::connect(sb, &QAbstractSlider::sliderReleased, area, [this, sb, bar]() {
            m_trackPos[bar] = sb->sliderPosition();
            SendMessage(bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL,
                        MAKEWPARAM(SB_THUMBPOSITION, sb->sliderPosition() & 0xFFFF), 0);
            SendMessage(bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
        });
    }
    *client = vp;
    return area;
}

// Sizes are taken as pixels without conversion. A zero page becomes a tenth of the total and a
// zero line a tenth of the page: a total height of 2000 gives 200 and 20. Negative totals count as
// 0.
void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_totalDev = CSize(std::max(0L, long(sizeTotal.cx)), std::max(0L, long(sizeTotal.cy)));
    m_pageDev = sizePage;
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    m_lineDev = sizeLine;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    UpdateBars();
}

void CScrollView::UpdateBars()
{
    QAbstractScrollArea* area = ScrollArea();
    if (!area)
        return;
    for (int bar = 0; bar < 2; ++bar) {
        QScrollBar* sb = bar == SB_HORZ ? area->horizontalScrollBar() : area->verticalScrollBar();
        int total = bar == SB_HORZ ? m_totalDev.cx : m_totalDev.cy;
        int page = bar == SB_HORZ ? m_pageDev.cx : m_pageDev.cy;
        int line = bar == SB_HORZ ? m_lineDev.cx : m_lineDev.cy;
        QWidget* vp = area->viewport();
        int client = bar == SB_HORZ ? vp->width() : vp->height();
        // The last position shows the end of the contents at the viewport's edge: 1000 pixels in a
        // viewport of 300 give 700. Contents that fit give 0, and there is nothing to scroll.
        int maxPos = std::max(0, total - client);
        // Held back so that nothing reacts to a bar whose range is new while its page and line
        // steps are still old.
        sb->blockSignals(true);
        sb->setRange(0, maxPos);
        sb->setPageStep(std::max(1, page));
        sb->setSingleStep(std::max(1, line));
        sb->blockSignals(false);
        // The area shows or hides the bar on this signal, which the blocking
        // kept back: without it a bar of a larger extent stays hidden until
        // the next resize.
        emit sb->rangeChanged(sb->minimum(), sb->maximum());
    }
}

CPoint CScrollView::GetScrollPosition() const
{
    QAbstractScrollArea* area = ScrollArea();
    if (!area)
        return CPoint();
    return CPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
}

void CScrollView::ScrollToPosition(POINT pt)
{
    QAbstractScrollArea* area = ScrollArea();
    if (!area)
        return;
    CPoint old = GetScrollPosition();
    area->horizontalScrollBar()->setValue(pt.x);
    area->verticalScrollBar()->setValue(pt.y);
    // The bars limit the values to their range, so the position is read back and a repaint asked
    // for only if it really moved.
    if (GetScrollPosition() != old)
        Invalidate();
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

// Paints the strips right of and below the contents. The coordinates count from the start of the
// contents, so the device context must have been through OnPrepareDC. Contents 400 wide in a
// client 500 wide give a strip from 400 to 500; where the contents reach past the client the
// rectangle is empty and skipped.
void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush)
{
    CRect client;
    GetClientRect(&client);
    CPoint pos = GetScrollPosition();
    CRect right(m_totalDev.cx, pos.y, pos.x + client.Width(), pos.y + client.Height());
    CRect bottom(pos.x, m_totalDev.cy, pos.x + client.Width(), pos.y + client.Height());
    if (!right.IsRectEmpty())
        pDC->FillRect(&right, pBrush);
    if (!bottom.IsRectEmpty())
        pDC->FillRect(&bottom, pBrush);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC) {
        pDC->SetMapMode(m_nMapMode);
        if (!pDC->IsPrinting()) {
            CPoint pos = GetScrollPosition();
            // Shifts the drawing against the scroll position: at position 50 the contents' pixel
            // 50 lands on 0. Printed pages are not shifted, so the scroll position has no effect
            // on paper.
            pDC->SetViewportOrg(-pos.x, -pos.y);
        }
    }
    CView::OnPrepareDC(pDC, pInfo);
}

// The low byte of nScrollCode is the horizontal code and the high byte the vertical one; 0xFF
// means no movement that way.
BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    QAbstractScrollArea* area = ScrollArea();
    if (!area)
        return FALSE;
    CPoint pos = GetScrollPosition();
    int x = pos.x, y = pos.y;
    BYTE hcode = LOBYTE(WORD(nScrollCode)), vcode = HIBYTE(WORD(nScrollCode));
    // The result may lie outside the range, for instance a line up from 0; OnScrollBy limits it.
    auto step = [&](BYTE code, int cur, int page, int line, int track, int maxPos) {
        switch (code) {
        case SB_TOP: return 0;
        case SB_BOTTOM: return maxPos;
        case SB_LINEUP: return cur - line;
        case SB_LINEDOWN: return cur + line;
        case SB_PAGEUP: return cur - page;
        case SB_PAGEDOWN: return cur + page;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: return track;
        default: return cur;
        }
    };
    int hmax = area->horizontalScrollBar()->maximum(), vmax = area->verticalScrollBar()->maximum();
    // The full position is preferred to the 16 bits of nPos. A stored 0 falls back to nPos, which
    // is 0 as well when the bar sent the message.
    if (hcode != 0xFF)
        x = step(hcode, x, m_pageDev.cx, m_lineDev.cx, m_trackPos[SB_HORZ] ? m_trackPos[SB_HORZ] : int(nPos), hmax);
    if (vcode != 0xFF)
        y = step(vcode, y, m_pageDev.cy, m_lineDev.cy, m_trackPos[SB_VERT] ? m_trackPos[SB_VERT] : int(nPos), vmax);
    return OnScrollBy(CSize(x - pos.x, y - pos.y), bDoScroll);
}

// Limits the movement to the range: from 690 with a maximum of 700, a distance of 50 stops at 700.
// FALSE means that nothing would move; with bDoScroll FALSE the call just answers that question.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    QAbstractScrollArea* area = ScrollArea();
    if (!area)
        return FALSE;
    CPoint pos = GetScrollPosition();
    int x = std::clamp(int(pos.x + sizeScroll.cx), 0, area->horizontalScrollBar()->maximum());
    int y = std::clamp(int(pos.y + sizeScroll.cy), 0, area->verticalScrollBar()->maximum());
    if (x == pos.x && y == pos.y)
        return FALSE;
    if (bDoScroll) {
        area->horizontalScrollBar()->setValue(x);
        area->verticalScrollBar()->setValue(y);
        Invalidate();
    }
    return TRUE;
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
    // Cleared after use, so that a later message from elsewhere goes by its own nPos.
    m_trackPos[SB_HORZ] = 0;
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
    m_trackPos[SB_VERT] = 0;
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    QAbstractScrollArea* area = ScrollArea();
    if (!area)
        return FALSE;
    // Three lines a notch, at most a page.
    bool vertical = area->verticalScrollBar()->maximum() > 0;
    // The wheel moves vertically if there is room to, otherwise sideways.
    int line = vertical ? m_lineDev.cy : m_lineDev.cx;
    int page = vertical ? m_pageDev.cy : m_pageDev.cx;
    // Turning away from the user is positive and moves up: one notch of 120 with a line of 20
    // gives -60. Multiplying by 3 before the division lets a third of a notch, 40, still move one
    // line.
    int displacement = -zDelta * 3 / 120 * std::max(1, line);
    if (page > 0)
        displacement = std::clamp(displacement, -page, page);
    return OnScrollBy(vertical ? CSize(0, displacement) : CSize(displacement, 0), TRUE);
}

// The largest position depends on the viewport, so a new size means new ranges.
void CScrollView::OnSize(UINT, int, int)
{
    UpdateBars();
}

int CScrollView::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    QAbstractScrollArea* area = ScrollArea();
    if (!area || (nBar != SB_HORZ && nBar != SB_VERT))
        return 0;
    QScrollBar* sb = nBar == SB_HORZ ? area->horizontalScrollBar() : area->verticalScrollBar();
    int old = sb->value();
    sb->setValue(nPos);
    (void)bRedraw;
    return old;
}

int CScrollView::GetScrollPos(int nBar) const
{
    QAbstractScrollArea* area = ScrollArea();
    if (!area || (nBar != SB_HORZ && nBar != SB_VERT))
        return 0;
    return (nBar == SB_HORZ ? area->horizontalScrollBar() : area->verticalScrollBar())->value();
}

void CScrollView::SetScrollRange(int nBar, int nMin, int nMax, BOOL)
{
    QAbstractScrollArea* area = ScrollArea();
    if (!area || (nBar != SB_HORZ && nBar != SB_VERT))
        return;
    (nBar == SB_HORZ ? area->horizontalScrollBar() : area->verticalScrollBar())->setRange(nMin, nMax);
}

void CScrollView::GetScrollRange(int nBar, LPINT lpMin, LPINT lpMax) const
{
    QAbstractScrollArea* area = ScrollArea();
    if (!area || (nBar != SB_HORZ && nBar != SB_VERT))
        return;
    QScrollBar* sb = nBar == SB_HORZ ? area->horizontalScrollBar() : area->verticalScrollBar();
    // As the system reports it: the range covers the page as well.
    if (lpMin)
        *lpMin = sb->minimum();
    // A maximum of 700 with a page step of 300 is reported as 999. SetScrollInfo takes the same
    // 299 off again.
    if (lpMax)
        *lpMax = sb->maximum() + std::max(0, sb->pageStep() - 1);
}

BOOL CScrollView::SetScrollInfo(int nBar, LPSCROLLINFO si, BOOL bRedraw)
{
    QAbstractScrollArea* area = ScrollArea();
    if (!area || !si || (nBar != SB_HORZ && nBar != SB_VERT))
        return FALSE;
    QScrollBar* sb = nBar == SB_HORZ ? area->horizontalScrollBar() : area->verticalScrollBar();
    // Page, range and position go in this order: the range is reduced by the page just set, so an
    // nMax of 999 with a page of 300 gives 700, and the position is then limited by the new range.
    if (si->fMask & SIF_PAGE)
        sb->setPageStep(std::max(1, int(si->nPage)));
    if (si->fMask & SIF_RANGE)
        sb->setRange(si->nMin, std::max(si->nMin, si->nMax - std::max(0, sb->pageStep() - 1)));
    if (si->fMask & SIF_POS)
        SetScrollPos(nBar, si->nPos, bRedraw);
    return TRUE;
}

BOOL CScrollView::GetScrollInfo(int nBar, LPSCROLLINFO si, UINT)
{
    QAbstractScrollArea* area = ScrollArea();
    if (!area || !si || (nBar != SB_HORZ && nBar != SB_VERT))
        return FALSE;
    QScrollBar* sb = nBar == SB_HORZ ? area->horizontalScrollBar() : area->verticalScrollBar();
    si->nMin = sb->minimum();
    si->nPage = UINT(sb->pageStep());
    si->nMax = sb->maximum() + std::max(0, sb->pageStep() - 1);
    si->nPos = sb->value();
    // During a message from the bar this is the full drag position; otherwise, or at 0, it is
    // where the slider stands.
    si->nTrackPos = m_trackPos[nBar] ? m_trackPos[nBar] : sb->sliderPosition();
    return TRUE;
}

bool CScrollView::HandleQtEvent(QObject* obj, QEvent* e)
{
    // A wheel event that reaches the outer area instead of the viewport is passed on as the
    // client's, so both are handled in the same way.
    if (obj == m_pWidget && e->type() == QEvent::Wheel)
        return CWnd::HandleQtEvent(m_pClient, e);
    return CWnd::HandleQtEvent(obj, e);
}
