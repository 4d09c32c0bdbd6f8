#include "rq7ladderview.h"

#include "ladmainfrm.h"
#include "ladres.h"
#include "linkport.h"
#include "rq7ladderapp.h"
#include "rq7ladderdoc.h"

CRQ7LADDERView* g_pLadderView = nullptr;

IMPLEMENT_DYNCREATE(CRQ7LADDERView, CScrollView)

BEGIN_MESSAGE_MAP(CRQ7LADDERView, CScrollView)
END_MESSAGE_MAP()

CRQ7LADDERView::CRQ7LADDERView()
{
    g_pLadderView = this;
    // Not built yet: the view's tool windows, panels, undo ring and LCD tables.
}

CRQ7LADDERView::~CRQ7LADDERView()
{
    // The view that holds the link open closes it when it goes.
    if (LinkOpen && g_LinkPort.IsOpen())
        g_LinkPort.Close();
    if (g_pLadderView == this)
        g_pLadderView = nullptr;
}

CRQ7LADDERDoc* CRQ7LADDERView::GetDocument() const
{
    return dynamic_cast<CRQ7LADDERDoc*>(m_pDocument);
}

void CRQ7LADDERView::ResetForNewProgram()
{
    CLadderProgram::ResetForNewProgram();
    g_pLadderView = this;
    RefreshScrollRange();
    Invalidate();
}

void CRQ7LADDERView::RefreshScrollRange()
{
    if (!GetSafeHwnd())
        return;
    CSize total(kLadCellSize * (2 * CharsPerRow / 4 + 3), kLadTopMargin + kLadCellSize * DisplayedRows);
    SetScrollSizes(MM_TEXT, total, CSize(total.cx / 4, kLadCellSize * 8), CSize(kLadCellSize, kLadCellSize));
}

void CRQ7LADDERView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    RefreshScrollRange();
}

void CRQ7LADDERView::ScrollToRow(int row)
{
    if (GetSafeHwnd())
        ScrollToPosition(CPoint(0, row * kLadCellSize));
}

BOOL CRQ7LADDERView::OnEraseBkgnd(CDC*)
{
    return TRUE; // OnDraw paints the whole window
}

void CRQ7LADDERView::OnDraw(CDC* pDC)
{
    CRect clip;
    pDC->GetClipBox(&clip);
    pDC->FillSolidRect(&clip, RGB(255, 255, 255));
    // The empty program: the left power rail down the displayed rows.
    CPen rail(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* old = pDC->SelectObject(&rail);
    const int x0 = kLadCellSize / 2;
    pDC->MoveTo(x0, kLadTopMargin);
    pDC->LineTo(x0, kLadTopMargin + kLadCellSize * DisplayedRows);
    pDC->SelectObject(old);
    // Not built yet: the ladder rows, elements and parameter boxes.
}

void CRQ7LADDERView::SetDocumentModel(int modelIndex, int stationId)
{
    CRQ7LADDERDoc* doc = GetDocument();
    if (!doc)
        return;
    doc->m_nModelIndex = modelIndex;
    doc->m_nModelCode = ModelIndexToCode(modelIndex) & 0xFF;
    doc->m_nStationId = stationId;
    ModelListIndex = modelIndex;
    CString name;
    if (modelIndex >= 0 && modelIndex < int(doc->m_pModelCatalogue.size()))
        name = doc->m_pModelCatalogue[std::size_t(modelIndex)].Mode;
    if (CMainFrame* frame = LadMainFrame())
        frame->SetStatusText(4, name);
}

int CRQ7LADDERView::CheckProgram()
{
    // Not built yet: the program check against the document's model (P, L and
    // MU on models without them, function blocks used as a coil twice); every
    // program passes until it is built.
    return 1;
}

BOOL CRQ7LADDERView::AskLeaveRunningModes()
{
    if (OnlineMode) {
        if (AfxMessageBox(LoadText(IDS_LAD_STOP_MONITOR), MB_YESNO | MB_ICONINFORMATION) != IDYES)
            return FALSE;
        OnMonitor();
    } else if (SimulationRunning) {
        if (AfxMessageBox(LoadText(IDS_LAD_STOP_SIMULATION), MB_YESNO | MB_ICONINFORMATION) != IDYES)
            return FALSE;
        OnSimulator();
    }
    return TRUE;
}

void CRQ7LADDERView::OnMonitor()
{
    // Not built yet: monitoring. Leaving it stops the poll timers and waits
    // for the monitor worker before anything goes on.
    OnlineMode = 0;
}

void CRQ7LADDERView::OnSimulator()
{
    // Not built yet: the simulation of the program on the PC.
    SimulationRunning = 0;
}

void CRQ7LADDERView::OnLinkComPort()
{
    // Not built yet: the link command (port choice, connect, identify the
    // relay and take over its model).
}

void CRQ7LADDERView::LayoutPanel(int, int, int)
{
    // Not built yet: the front panel's layout for the model.
}

void CRQ7LADDERView::SaveUndoSnapshot()
{
    // Not built yet: the undo ring.
}

void CRQ7LADDERView::HideFindWindows()
{
    // Not built yet: the find and replace windows.
}
