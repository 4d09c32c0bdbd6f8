#include "rq7ladderview.h"

#include "ladmainfrm.h"
#include "ladres.h"
#include "linkport.h"
#include "rq7ladderapp.h"
#include "rq7ladderdoc.h"

#include <algorithm>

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
    for (CButton*& b : StateButtons) {
        delete b;
        b = nullptr;
    }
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
    ShowStateBlock = ShowBlockDetails = ShowFreeCount = 1;
    BlockStartMarked = BlockEndMarked = 0;
    BlockStartRow = BlockEndRow = 0;
    std::fill(std::begin(ParamBoxHover), std::end(ParamBoxHover), 0);
    std::fill(std::begin(ParamBoxPinned), std::end(ParamBoxPinned), 0);
    std::fill(std::begin(ParamBoxSuppressed), std::end(ParamBoxSuppressed), 0);
    BlockLiveValues = LadderLiveValues();
    OperandStateTable = LadderOperandStates();
    OnInitialUpdate();
    Invalidate();
}

void CRQ7LADDERView::CreateStateButtons()
{
    // Not built yet: the commands of the state block's buttons (the operand tables they open).
    if (StateButtons[0])
        return;
    static CFont buttonFont;
    if (!buttonFont.GetSafeHandle())
        buttonFont.CreatePointFont(90, "Courier New");
    const UINT ids[8] = {ID_LAD_STATE_MORE, ID_LAD_STATE_M, ID_LAD_STATE_SPARE, ID_LAD_STATE_T,
                         ID_LAD_STATE_C, ID_LAD_STATE_R, ID_LAD_STATE_G, ID_LAD_STATE_H};
    for (int i = 0; i < 8; ++i) {
        auto* b = new CButton;
        if (i == 0) {
            b->Create(LoadText(IDS_LAD_STATE_MORE), WS_CHILD, CRect(0, 100, 300, 400), this, ids[i]);
            b->SetFont(&buttonFont);
        } else {
            b->Create("...", WS_CHILD, CRect(100, 100, 125, 125), this, ids[i]);
        }
        StateButtons[i] = b;
    }
}

void CRQ7LADDERView::OnInitialUpdate()
{
    if (GetSafeHwnd()) {
        CreateStateButtons();
        CRect client;
        GetClientRect(&client);
        if (client.Width() > LayoutRect.Width())
            LayoutRect = client;
    }
    RefreshScrollRange();
    CScrollView::OnInitialUpdate();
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
