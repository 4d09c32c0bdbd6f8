// The Read command (32791): replaces the view's diagram by the program stored
// in the linked relay. It checks the relay (diagram edit mode, password, run
// state, settings), asks to save unsaved changes, sets the open diagram aside,
// takes over the relay's model and settings and hands over to the program
// reader on the link's read timer. The diagram set aside comes back when the read stops.
//
// The Quit command (32790): ends monitoring without telling the relay, which
// keeps running.
#include "fbd/view/vorlopcview.h"
#include "fbd/model/fbdconstants.h"
#include "link/framehead.h"
#include "link/linkview.h"

#include "fbd/model/blocks.h"
#include "fbd/dialogs/fbdres.h"
#include "fbd/model/funcblocks.h"
#include "link/linkdlgres.h"
#include "link/linkui.h"
#include "fbd/view/diagramframe.h"
#include "fbd/transfer/programreader.h"
#include "fbd/model/diagramdocument.h"

#include <cstring>
#include <utility>

// ---------------------------------------------------------------- the diagram set aside

void CVorloPCView::SetDiagramAside()
{
    DropDiagramAside();
    ClearSelection();
    SwapListContent(m_BlockList, ReadAside.Blocks);
    SwapListContent(m_PinList, ReadAside.Pins);
    SwapListContent(m_WireList, ReadAside.Wires);
    SwapListContent(m_LabelList, ReadAside.Labels);
    ReadAside.PagesDown = PagesDown;
    ReadAside.PagesAcross = PagesAcross;
    CDiagramDocument* doc = GetDocument();
    ReadAside.ModelIndex = doc ? doc->ModelIndex : -1;
    ReadAside.Held = 1;
    RefreshDerivedCounts();
}

void CVorloPCView::DropDiagramAside()
{
    if (!ReadAside.Held)
        return;
    ReadAside.Blocks.DeleteAll();
    ReadAside.Pins.RemoveAll();
    ReadAside.Wires.RemoveAll();
    ReadAside.Labels.RemoveAll();
    ReadAside.Held = 0;
}

void CVorloPCView::RestoreDiagramAside()
{
    if (!ReadAside.Held)
        return;
    Transfer().m_pCurrentItem = nullptr;
    m_BlockList.DeleteAll();
    m_PinList.RemoveAll();
    m_WireList.RemoveAll();
    m_LabelList.RemoveAll();
    SwapListContent(m_BlockList, ReadAside.Blocks);
    SwapListContent(m_PinList, ReadAside.Pins);
    SwapListContent(m_WireList, ReadAside.Wires);
    SwapListContent(m_LabelList, ReadAside.Labels);
    ReadAside.Held = 0;
    CDiagramDocument* doc = GetDocument();
    if (doc && ReadAside.ModelIndex >= 0 && ReadAside.ModelIndex != doc->ModelIndex)
        SetDocumentModel(ReadAside.ModelIndex, doc->StationNumber);
    if (PagesDown != ReadAside.PagesDown || PagesAcross != ReadAside.PagesAcross)
        SetPageGrid(ReadAside.PagesDown, ReadAside.PagesAcross);
    RefreshDerivedCounts();
    ResetUndoHistory();
    if (CDiagramFrame* frame = DiagramFrame())
        if (doc && doc->CurrentModel)
            frame->SetStatusText(4, doc->CurrentModel->Mode);
    Redraw();
}

// ---------------------------------------------------------------- Read

void CVorloPCView::PrepareProgramRead(int modelCode)
{
    CDiagramDocument* doc = GetDocument();
    if (!doc)
        return;
    SetDiagramAside();
    doc->SetModifiedFlag();
    ResetUndoHistory();
    CheckModuleModel(UINT(modelCode), 1);
    SetDocumentModel(Link().ModuleModelPos(), doc->StationNumber);
    RefreshDerivedCounts();
    Invalidate();
}

bool CVorloPCView::UnlockRelayForRead(const BYTE* status)
{
    if (status[STATUS_PASSWORD] != '1')
        return true;
    BYTE f[40];
    BYTE r[256];
    Protocol().BuildPasswordFrame(f, Link().ProgramPassword());
    if (Protocol().Exchange(f, MCI_PASSWORD, r) == TRANSACT_FAILED)
        return false;
    if (r[PASSWORD_ASKED] != '1')
        return true;
    int accepted = 0;
    if (LinkUi().PromptPassword(1, &accepted) != PasswordAnswer::Accepted) {
        LinkUi().ShowMessage(LinkText(IDS_LINK_PASSWORD_ERROR, "Password error!!!"));
        return false;
    }
    Link().SetProgramPassword(accepted);
    return true;
}

void CVorloPCView::OnRead()
{
    if (m_bSimulating)
        OnSimulator();
    CDiagramDocument* doc = GetDocument();
    if (!doc || !Link().LinkOpen() || TransferRunning())
        return;
    BYTE f[40];
    BYTE r[256];
    auto ok = [&](int index) { return Protocol().Exchange(f, index, r) != TRANSACT_FAILED; };

    // Every check of the relay comes before the open diagram is touched.
    Protocol().BuildSRFrame(f);
    if (!ok(MCI_READ_SETTINGS))
        return;
    if (r[SETTINGS_EDIT_MODE] != '1') {
        LinkUi().ShowMessage(LinkText(IDS_LINK_LADDER_MODE, "Ladder mode !!!\nCan not read program from module."));
        return;
    }
    BYTE settings[SETTINGS_REPLY_BYTES]; // language and memory keep are taken below
    std::memcpy(settings, r, sizeof settings);

    Protocol().BuildReadStatusFrame(f);
    if (!ok(MCI_READ_STATUS))
        return;
    ModuleStatus status;
    if (!Link().ApplyStatusReply(r, &status)) {
        LinkUi().ShowMessage(LinkCommErrorText(kLinkTextIds));
        return;
    }
    BYTE statusReply[16];
    std::memcpy(statusReply, r, sizeof statusReply);
    if (!UnlockRelayForRead(statusReply))
        return;
    if (status.running) {
        OnMonitor(); // a running relay is monitored; its question offers the read
        return;
    }
    BYTE extended[32] = {};
    const bool readExtended = CompareFirmware(Link().Firmware(), 3.099) > 0;
    if (readExtended) {
        Protocol().BuildSRExFrame(f, 'U');
        if (!ok(MCI_READ_SETTINGS_EX))
            return;
        std::memcpy(extended, r, sizeof extended);
    }

    LinkKillTimer(LINK_TIMER_STATUS);
    if (doc->IsModified()) {
        switch (doc->AskSaveModified()) {
        case CChoiceDlg::RESULT_FIRST:
            // The read goes on only when the diagram really was saved.
            if (!doc->DoSaveDiagram(TRUE))
                return;
            break;
        case CChoiceDlg::RESULT_SECOND:
            break;
        default:
            return;
        }
    }

    PrepareProgramRead(status.modelCode);

    Link().ApplySRLanguageAndMemoryKeep(settings);
    if (readExtended) {
        Link().ApplySRUReply(extended);
        RebuildLcdCharMap();
    }
    LinkSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
    Link().SetReading(1);
    LinkSetTimer(LINK_TIMER_READ, LINK_READ_DELAY_MS);
}

// ---------------------------------------------------------------- Quit

void CVorloPCView::OnUpdateQuit(CCmdUI* pCmdUI) { pCmdUI->Enable(Online()); }

void CVorloPCView::OnQuit()
{
    if (m_bSimulating)
        OnSimulator();
    if (Online())
        LeaveMonitoring();
    Invalidate();
}

void CVorloPCView::LeaveMonitoring()
{
    // The worker's poll ends before anything it writes is cleared; the menus
    // and the live display go back to editing.
    Monitor().StopMonitorWorker();
    ShowMonitoring(FALSE);
    CloseMonitorToolWindows();
    LinkKillTimer(TIMER_MONITOR_RESUME);
    LinkKillTimer(TIMER_MONITOR_REPAINT);
    LinkKillTimer(TIMER_MONITOR_SLOW_REPAINT);
    Link().SetOnline(0);
    CDiagramModel::m_bOnline = 0;
    Link().SetMonitorRunning(0);
    // The values the monitoring showed are gone with it: every block's output,
    // the current values the poll wrote and every wire's value; every block
    // shows the diagram's own values again. The front panel's lamps and
    // values showed the relay: cleared too.
    {
        auto lock = LockDiagram();
        {
            CRunStep reset(Diagram());
            for (int i = 0; i < m_BlockList.GetCount(); ++i)
                if (CItemBase* b = m_BlockList.GetAt(i)) {
                    b->m_nOutput = 0;
                    b->ClearRunState();
                    if (auto* t = dynamic_cast<CTimer*>(b))
                        t->m_fCurrent1 = t->m_fCurrent2 = 0;
                    else if (auto* c = dynamic_cast<CCounter*>(b))
                        c->m_nCurrent = 0;
                    else if (auto* g = dynamic_cast<CAnalogCompare*>(b))
                        g->m_fCurValue1 = g->m_fCurValue2 = 0;
                    else if (auto* at = dynamic_cast<CAT*>(b))
                        at->m_nValue = 0;
                    else if (auto* aq = dynamic_cast<CAQ*>(b))
                        aq->m_nOutputValue = 0;
                    else if (auto* dr = dynamic_cast<CDR*>(b))
                        dr->m_nCurValue = 0;
                    else if (auto* as = dynamic_cast<CAS*>(b))
                        as->m_nCurrent = 0;
                    else if (auto* md = dynamic_cast<CMD*>(b))
                        md->m_nCurValue = 0;
                    else if (auto* pid = dynamic_cast<CPID*>(b))
                        pid->m_nCurrent = 0;
                    else if (auto* mx = dynamic_cast<CMX*>(b))
                        mx->m_nCurValue = 0;
                    else if (auto* ar = dynamic_cast<CAR*>(b))
                        ar->m_nCurrent = 0;
                }
            for (int i = 0; i < m_WireList.GetCount(); ++i)
                m_WireList.GetAt(i).m_nValue = 0;
        }
        Diagram().RunValues().Restore(Diagram());
        Sim().OperandImage = CDiagramSimulation::Images{};
    }
    PanelTakeLiveImage();
    PanelFollowRunState();
}

// ---------------------------------------------------------------- the end of a read

void CVorloPCView::CompleteProgramRead()
{
    CDiagramDocument* doc = GetDocument();
    // A panel that shows the relay's menus starts again at the top of the
    // main menu: what its pages showed belonged to the program just replaced.
    constexpr int PANEL_SHOWS_MENUS = 2;
    if (Panel().Menus().Mode() == PANEL_SHOWS_MENUS)
        Panel().OpenMenu();
    RefreshDerivedCounts();
    PushUndoState();
    // The items go onto the pages; a diagram that would need more than 8
    // pages stays where the reader put it, with no further step to undo.
    if (AutoAlignBlocks())
        PushUndoState();
    else
        OnQuit();
    if (doc)
        doc->SetModifiedFlag(TRUE);

    if (Transfer().m_bUnavailableElement)
        LinkUi().ShowMessage(LinkText(IDS_READ_UNAVAILABLE, kUnavailableText));
    if (Online()) {
        // The blocks and wires just read show the relay's live states.
        ShowMonitoring(TRUE);
        if (CDiagramFrame* frame = DiagramFrame())
            frame->RecalcLayout();
    }
    Redraw();
}
