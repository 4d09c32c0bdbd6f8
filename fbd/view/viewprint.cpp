// Printing of the diagram view: the print and print preview commands, the
// framework's print steps (preparation, one call per page, end), the Page
// Format and Print Title commands. The pages themselves are drawn by the
// view's print job (CDiagramPrintJob).
#include "fbd/view/vorlopcview.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/dialogs/fbdres.h"
#include "fbd/view/diagramframe.h"
#include "shell/modelcatalog.h"
#include "platform/gui/print.h"
#include "fbd/model/diagramdocument.h"

#include <algorithm>

namespace {
constexpr UINT IDS_NO_PRINTER_DEVICE = 62105;
constexpr UINT IDS_INSTALL_PRINTER = 62245;

// Every block, label and wire loses its selection before a print run.
void ClearSelectionForPrint(CVorloPCView& view)
{
    for (CItemBase* b : view.Diagram().m_BlockList.m_List)
        if (b) b->m_bSelected = 0;
    for (CTextLabel& t : view.Diagram().m_LabelList.m_List)
        t.m_bSelected = 0;
    for (CWire& w : view.Diagram().m_WireList.m_List)
        w.m_bSelected = 0;
    view.Selection().Clear();
}
} // namespace

int CVorloPCView::HighestBlockPage() const
{
    int highest = 1;
    CPageLayout layout;
    layout.m_nPageWidth = g_nPageWidth;
    layout.m_nPageHeight = g_nPageHeight;
    layout.m_nPagesDown = PagesDown;
    layout.m_nPagesAcross = PagesAcross;
    for (const CItemBase* b : m_BlockList.m_List)
        if (b) highest = std::max(highest, layout.PageOf(b->m_nX, b->m_nY));
    return highest;
}

void CVorloPCView::SetPageGrid(int pagesDown, int pagesAcross)
{
    PagesDown = pagesDown;
    PagesAcross = pagesAcross;
    SetPageLayout(g_nPageWidth, g_nPageHeight, PagesDown, PagesAcross);
    if (GetSafeHwnd()) {
        SetScrollSizes(MM_TEXT, ScrollExtent());
        Invalidate(TRUE);
    }
}

void CVorloPCView::FillPrintJob()
{
    CDiagramPrintJob& job = m_printing.Job();
    job.Model = this;
    job.Settings = &m_printing.Settings();
    job.Titles = Settings.PrintTitleBlock;
    job.PagesAcross = PagesAcross;
    job.PagesDown = PagesDown;
    job.CellWidth = g_nPageWidth;
    job.CellHeight = g_nPageHeight;
    job.BlockLimit = g_nBlockLimit;
    job.UserGlyphs = &Settings.UserGlyphs[0][0];
    job.UserGlyphCount = CDiagramFileSettings::USER_GLYPHS;
    job.Counts = CParamTableCounts{};
    job.SecondFamily = 0;
    if (CDiagramDocument* doc = GetDocument()) {
        job.SecondFamily = doc->Family == MODEL_FAMILY_SECOND ? 1 : 0;
        if (const CModelType* m = doc->CurrentModel.get()) {
            CParamTableCounts& n = job.Counts;
            n.Input = m->Input;
            n.AnalogInput = m->AnalogInput;
            n.At = m->At;
            n.Output = m->Output;
            n.X = m->X;
            n.Z = m->Z;
            n.Y = m->Y;
            n.L = m->L;
            n.H = m->H;
            n.Marker = m->Marker;
            n.NMarker = m->NMarker;
            n.Aq = m->Aq;
            n.Pwm = m->Pwm;
            n.Shift = m->Shift;
        }
    }
    // The 96 built-in 16 x 16 LCD glyphs the panel read from CHS16.FON.
    job.FontGlyphs = Panel().Lcd().FontOpen() ? Panel().Lcd().FontGlyph(0) : nullptr;
    job.FontGlyphCount = Panel().Lcd().FontOpen() ? int(CFrontPanel::FONT_GLYPHS) : 0;
    // The junction points of the whole diagram, page row by page row.
    job.Junctions = AllJunctionPoints();
    job.RenderScreen = [this](int screen, int cells[64]) {
        // The front panel renders the screen with the relay's character map.
        Panel().BuildLcdCharMap();
        Panel().RenderHmiScreen(screen);
        std::copy(Panel().Lcd().Cells(), Panel().Lcd().Cells() + CHMI::CELLS, cells);
    };
}

void CVorloPCView::OnUpdatePrintCommands(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bSimulating && !Online() && !KeypadMode);
}

void CVorloPCView::OnFilePrint()
{
    m_printing.Settings().ScreenOutput = 0;
    ClearSelectionForPrint(*this);
    CScrollView::OnFilePrint();
    // A run that was cancelled before it began never reaches OnEndPrinting:
    // the screen form is back either way.
    m_printing.Settings().ScreenOutput = 1;
}

void CVorloPCView::OnFilePrintPreview()
{
    ClearSelectionForPrint(*this);
    PRINTDLG pd;
    if (!AfxGetPrinterDeviceDefaults(&pd)) {
        MessageDialog.ShowText(IDS_INSTALL_PRINTER);
        return;
    }
    // The preview shows the pages as they will print: the paper form.
    m_printing.Settings().ScreenOutput = 0;
    if (CDiagramFrame* frame = DiagramFrame()) frame->PreviewActive = 1;
    CScrollView::OnFilePrintPreview();
    if (CDiagramFrame* frame = DiagramFrame()) frame->PreviewActive = 0;
    m_printing.Settings().ScreenOutput = 1;
}

BOOL CVorloPCView::OnPreparePrinting(CPrintInfo* pInfo)
{
    ParamPrintOrder.clear();
    ParamPageEnds.clear();
    PRINTDLG pd;
    if (!AfxGetPrinterDeviceDefaults(&pd)) return DoPreparePrinting(pInfo);

    // Landscape on the paper of the title dialog: the print dialog and the
    // printer take these settings.
    auto* mode = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    auto* names = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames));
    if (mode) {
        mode->dmOrientation = DMORIENT_LANDSCAPE;
        mode->dmPaperSize = DevPaperOf(m_printing.Settings().Paper);
    }
    SetPageLayout(g_nPageWidth, g_nPageHeight, PagesDown, PagesAcross);
    FillPrintJob();
    m_printing.Job().PreparePages();

    // The printer's device names: without them there is no device to print
    // on. (A desktop with printers but no default one still prints: its
    // print dialog chooses the printer.)
    BOOL result = FALSE;
    if (!names) {
        MessageDialog.ShowText(IDS_NO_PRINTER_DEVICE);
    } else {
        pInfo->SetMaxPage(UINT(m_printing.Job().HighestPage()));
        GlobalUnlock(pd.hDevMode);
        mode = nullptr;
        result = DoPreparePrinting(pInfo);
    }
    // The wires' print pages follow the current grid.
    {
        auto lock = LockDiagram();
        PrepareDrawing();
        CPinList pins(m_PinList);
        m_WireList.MarkPrintPages(pins);
    }
    if (mode) GlobalUnlock(pd.hDevMode);
    GlobalUnlock(pd.hDevNames);
    return result;
}

void CVorloPCView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CVorloPCView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (!pDC || !pInfo) return;
    FillPrintJob();
    m_printing.Job().PrintPage(pDC, int(pInfo->m_nCurPage), pInfo->m_rectDraw);
}

void CVorloPCView::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_printing.Settings().ScreenOutput = 1;
    if (CDiagramFrame* frame = DiagramFrame()) frame->PreviewActive = 0;
    for (CTextLabel& t : m_LabelList.m_List) t.m_bPrinting = 0;
    for (CItemBase* b : m_BlockList.m_List)
        if (b) b->m_bPrinting = 0;
    for (CWire& w : m_WireList.m_List) w.m_bPrinting = 0;
}

void CVorloPCView::OnPageFormat()
{
    if (m_printing.PageFormatWindow().GetSafeHwnd()) m_printing.PageFormatWindow().DestroyWindow();
    if (!m_printing.PageFormatWindow().Create(IDD_PAGE_FORMAT, nullptr)) return;
    // Centred across the view, one third down.
    CRect view, dlg;
    GetWindowRect(&view);
    m_printing.PageFormatWindow().GetWindowRect(&dlg);
    m_printing.PageFormatWindow().SetWindowPos(nullptr, view.left + view.Width() / 2 - dlg.Width() / 2,
                                  view.top + view.Height() / 2 - dlg.Height() / 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_printing.PageFormatWindow().ShowWindow(SW_SHOW);
}

void CVorloPCView::OnUpdatePageFormat(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!KeypadMode);
}

void CVorloPCView::OnPrintTitle()
{
    const int before = m_printing.PageSizeChoice();
    const std::vector<CString> titlesBefore(std::begin(Settings.PrintTitleBlock), std::end(Settings.PrintTitleBlock));
    CPrintTitleDlg dlg;
    dlg.DoModal();
    // The texts are kept in the file: a change is one undo step and makes
    // the diagram modified.
    if (!std::equal(titlesBefore.begin(), titlesBefore.end(), std::begin(Settings.PrintTitleBlock))) {
        PushUndoState();
        if (CDiagramDocument* doc = GetDocument())
            doc->SetModifiedFlag(TRUE);
    }
    int w = 0, h = 0;
    if (m_printing.PageSizeChoice() != before && PageCellOfPaperCombo(m_printing.PageSizeChoice(), w, h)) {
        g_nPageWidth = w;
        g_nPageHeight = h;
        SetPageLayout(g_nPageWidth, g_nPageHeight, PagesDown, PagesAcross);
        if (GetSafeHwnd()) SetScrollSizes(MM_TEXT, ScrollExtent());
        if (CDiagramDocument* doc = GetDocument()) doc->SetModifiedFlag(TRUE);
        // The diagram is laid out again on the pages of the new paper.
        if (m_BlockList.GetCount() > 0)
            OnAutoAlign();
    }
    Invalidate(TRUE);
}
