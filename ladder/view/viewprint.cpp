// The ladder view's printing: the print command with its options dialog,
// the title-block command, the page plan before a print or preview run, one
// page at a time, and the main frame's printing flag during the run.
#include "ladder/view/rq7ladderview.h"

#include "ladder/panel/ladderpanel.h"
#include "ladder/view/ladderframe.h"
#include "ladder/print/ladprintdlgs.h"
#include "ladder/view/viewtoolres.h"
#include "platform/gui/print.h"
#include "shell/shelldlg.h"

#include <algorithm>
#include <cstring>

CLadderPrintJob& CRQ7LADDERView::PreparedPrintJob()
{
    m_PrintJob.Program = this;
    m_PrintJob.IsRowEmpty = [this](int d) { return IsRowEmpty(d) != FALSE; };
    m_PrintJob.FormatParamValue = &CRQ7LADDERView::FormatParamValue;
    m_PrintJob.SmallModelFlag = SmallProgram;
    // The text screens print as the front panel shows them: its character
    // map, its field values and the font glyphs it read from the LCD font.
    m_PrintJob.FontGlyphs = m_Panel ? m_Panel->Font().GlyphTable() : nullptr;
    m_PrintJob.ComposeScreens = [this](int(*screens)[64]) {
        if (m_Panel)
            m_Panel->ComposeTextScreensFresh(screens, kLadTextScreenCount);
    };
    return m_PrintJob;
}

void CRQ7LADDERView::OnFilePrint()
{
    CLadderPrintJob& job = PreparedPrintJob();
    LadderPrintOptions& o = job.Options;
    const int used = o.RangeGiven ? 0 : job.FindLastUsedRow();
    CPrintOptionsDlg dlg(this);
    const int options[5] = {o.TitleBlock, o.ElementComments, o.CommentRows, o.ParameterPages, o.TextScreens};
    std::memcpy(dlg.Option, options, sizeof options);
    dlg.Option6 = o.Option6;
    dlg.PaperChoice = CPrintOptionsDlg::PaperChoiceOf(o.PaperSize);
    if (o.RangeGiven) {
        dlg.FirstRow = PrintFirstRow;
        dlg.LastRow = PrintLastRow;
    } else {
        dlg.FirstRow = used ? 1 : 0;
        dlg.LastRow = used;
    }
    dlg.PreviewTarget = this;
    dlg.DoModal();
    if (dlg.Result != CPrintOptionsDlg::RESULT_PRINT && dlg.Result != CPrintOptionsDlg::RESULT_PREVIEW)
        return;
    o.TitleBlock = dlg.Option[0];
    o.ElementComments = dlg.Option[1];
    o.CommentRows = dlg.Option[2];
    o.ParameterPages = dlg.Option[3];
    o.TextScreens = dlg.Option[4];
    o.Option6 = dlg.Option6;
    o.RangeGiven = 1;
    o.PaperSize = CPrintOptionsDlg::PaperCodeOf(dlg.PaperChoice);
    PrintFirstRow = dlg.FirstRow;
    PrintLastRow = dlg.LastRow;
    // Preview comes through the command the dialog posted.
    if (dlg.Result == CPrintOptionsDlg::RESULT_PRINT)
        CView::OnFilePrint();
}

void CRQ7LADDERView::OnFilePrintPreview()
{
    // Without a printer there are no pages to preview: the user is told to
    // install one, and the view stays as it is.
    PRINTDLG pd;
    if (!AfxGetPrinterDeviceDefaults(&pd)) {
        CMessageDlg().ShowText(IDS_LAD_NO_PRINTER);
        return;
    }
    CView::OnFilePrintPreview();
}

void CRQ7LADDERView::OnUpdatePrint(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!OnlineMode() && !SimulationRunning());
}

void CRQ7LADDERView::OnTitleBlock()
{
    CTitleBlockDlg dlg(this);
    for (int k = 1; k <= LAD_TITLE_TEXTS; ++k) {
        const int field = kTitleTextField[k - 1];
        dlg.Text[k - 1] = CString(TitleTexts[field], int(strnlen(TitleTexts[field], std::size_t(kTitleTextBytes[field]))));
    }
    if (dlg.DoModal() != IDOK)
        return;
    for (int k = 1; k <= LAD_TITLE_TEXTS; ++k) {
        const int field = kTitleTextField[k - 1];
        std::memset(TitleTexts[field], 0, sizeof TitleTexts[field]);
        const int n = std::min(dlg.Text[k - 1].GetLength(), TitleTextLimit(k));
        std::memcpy(TitleTexts[field], dlg.Text[k - 1].GetString(), std::size_t(n));
    }
    // The texts are saved with the program.
    MarkModified();
}

void CRQ7LADDERView::OnUpdateTitleBlock(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!OnlineMode() && !SimulationRunning());
}

BOOL CRQ7LADDERView::OnPreparePrinting(CPrintInfo* pInfo)
{
    PRINTDLG pd;
    if (!AfxGetPrinterDeviceDefaults(&pd))
        return DoPreparePrinting(pInfo);
    CLadderPrintJob& job = PreparedPrintJob();
    // Ladder pages print in portrait on the chosen paper.
    if (auto* dm = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode))) {
        dm->dmOrientation = DMORIENT_PORTRAIT;
        dm->dmPaperSize = short(job.Options.PaperSize);
    }
    const LadderPageCounts counts = job.PlanPages(PrintFirstRow, PrintLastRow);
    pInfo->SetMaxPage(UINT(counts.Total()));
    GlobalUnlock(pd.hDevMode);
    const BOOL ok = DoPreparePrinting(pInfo);
    pInfo->m_nNumPreviewPages = 1;
    GlobalUnlock(pd.hDevNames);
    return ok;
}

void CRQ7LADDERView::OnBeginPrinting(CDC*, CPrintInfo*)
{
    if (CLadderFrame* frame = LadderFrame())
        frame->m_bPrinting = 1;
}

void CRQ7LADDERView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    PreparedPrintJob().PrintPage(pDC, int(pInfo->m_nCurPage), int(pInfo->GetToPage()), PrintFirstRow, PrintLastRow,
                                 pInfo->m_rectDraw);
}

void CRQ7LADDERView::OnEndPrinting(CDC*, CPrintInfo*)
{
    if (CLadderFrame* frame = LadderFrame())
        frame->m_bPrinting = 0;
}
