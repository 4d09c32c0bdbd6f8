// The diagram view's relay commands: Link Com Port (going online), Run,
// Stop, Set RTC, Password, Language, Set ID and Set Analog, the model check
// against the relay's model code, and the status panes that follow the link.
#include "fbd/view/vorlopcview.h"
#include "shell/modifiedwatch.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/fbdconstants.h"
#include "link/framehead.h"
#include "link/linkview.h"

#include "fbd/dialogs/fbdres.h"
#include "fbd/model/blocks.h"
#include "fbd/model/funcblocks.h"
#include "link/idsearchdlg.h"
#include "link/languagedlg.h"
#include "link/linkdlgres.h"
#include "link/linkglobals.h"
#include "link/linkport.h"
#include "link/linkportdlg.h"
#include "link/linkui.h"
#include "fbd/view/diagramframe.h"
#include "link/setanalogdlg.h"
#include "fbd/view/simpanels.h"
#include "link/syssettingsdlg.h"
#include "fbd/model/programdata.h"
#include "fbd/model/diagramdocument.h"
#include "shell/modelcode.h"

#include <algorithm>
#include <cstring>

// The document opened for a relay whose model cannot hold the open diagram
// takes the relay's model without asking (Select Model is skipped).
int g_bSkipModelDialog = 0;

namespace {

CString PaneText(UINT id, const char* fallback)
{
    CString s = LinkText(id, fallback);
    s.TrimLeft();
    return s;
}

// The relay's status reply read into the view: firmware, edition marker and
// the model code. FALSE when the reply does not fit.
BOOL ReadStatus(CVorloPCView& view, const BYTE* reply, ModuleStatus& status)
{
    return view.Link().ApplyStatusReply(reply, &status) ? TRUE : FALSE;
}

// The model-code list that maps a relay's code back to a model position;
// QUIBELZ builds use QUIBEL's list.
const BYTE* InverseList(const CString& word, int* count)
{
    if (word == "QUIBELZ")
        return EditionModelList("QUIBEL", count);
    return EditionModelList(word, count);
}

} // namespace

// ---------------------------------------------------------------- model check

int CVorloPCView::CheckModuleModel(UINT code, int checkOnly)
{
    CDiagramDocument* doc = GetDocument();
    if (!doc)
        return 1;
    const UINT s = UINT(ModelIndexToCode(doc->ModelIndex)) & 0xFF;
    const CString word = EditionWord();
    code &= 0xFF;

    if (word == "MORAQV") {
        if (code == 0x00)
            Link().SetModuleModelPos(0);
        else if (code == 0x10)
            Link().SetModuleModelPos(1);
        else
            return -2;
    } else if (word == "Holvant" && (code == 0x50 || code == 0x70)) {
        Link().SetModuleModelPos(21);
    } else {
        int count = 0;
        const BYTE* list = InverseList(word, &count);
        if (list) {
            int pos = -1;
            for (int i = 0; i < count && pos < 0; ++i)
                if (list[i] == code)
                    pos = i;
            if (pos >= 0)
                Link().SetModuleModelPos(pos);
            else if (word == "KAV" || word == "QXV" || word == "TVN" || word == "PERUND")
                Link().SetModuleModelPos(0);
            // other editions keep the position they had
        }
    }

    const bool fits = !((code & MODEL_RELAY_LIMIT) && !(s & MODEL_RELAY_LIMIT)) && !((s & MODEL_PWM) && !(code & MODEL_PWM)) &&
                      !((code & MODEL_NO_ANALOG) && !(s & MODEL_NO_ANALOG)) && !((s & MODEL_WIDE) && !(code & MODEL_WIDE)) &&
                      !((s & MODEL_DATA_LINK) && !(code & MODEL_DATA_LINK));
    if (!fits)
        return 1;
    if (!checkOnly && doc->Catalogue.IsValidIndex(Link().ModuleModelPos())) {
        doc->ModelIndex = Link().ModuleModelPos();
        doc->ModelCode = ModelIndexToCode(Link().ModuleModelPos()) & 0xFF;
        CModelType* model = doc->Catalogue.Records[std::size_t(Link().ModuleModelPos())].Clone();
        model->Index = Link().ModuleModelPos();
        std::unique_ptr<CModelType> old(doc->SwapModelType(model));
        doc->ResizeOperandTable(old.get());
        if (CDiagramFrame* frame = DiagramFrame())
            frame->SetStatusText(4, doc->CurrentModel->Mode);
        Panel().LayoutPanel();
        // The history starts again with the diagram under its new model.
        ResetUndoHistory();
        Invalidate(FALSE);
    }
    return -1;
}

void CVorloPCView::SetDocumentModel(int position, int station)
{
    CDiagramDocument* doc = GetDocument();
    if (!doc)
        return;
    doc->ModelIndex = position;
    doc->ModelCode = ModelIndexToCode(position) & 0xFF;
    doc->SelectModel(position, station);
}

// ---------------------------------------------------------------- Link Com Port

void CVorloPCView::OnUpdateLinkComPort(CCmdUI* pCmdUI) { pCmdUI->Enable(!Online()); }

void CVorloPCView::OnLinkComPort()
{
    if (m_bSimulating)
        OnSimulator();
    if (KeypadMode && (Panel().Menus().Edit() == 1 || Panel().Menus().Edit() == 2))
        Panel().OnPanelKeyBottomLeft(); // an edit on the panel is abandoned
    CDiagramDocument* doc = GetDocument();
    if (!doc)
        return;
    BYTE f[40];
    BYTE r[128];
    CDiagramFrame* frame = DiagramFrame();

    if (g_bRelink) {
        // A new document linked without the dialog, to the relay of the view
        // that opened the link.
        g_pLinkView = &Link();
        Protocol().BuildReadStatusFrame(f);
        ModuleStatus status;
        if (Protocol().Exchange(f, MCI_READ_STATUS, r) != TRANSACT_OK || !ReadStatus(*this, r, status)) {
            g_LinkPort.Close();
            Link().ClearLinkOpen();
            g_bRelink = 0;
            Invalidate(FALSE);
            return;
        }
        UpdateDataLinkBlocks();
        Link().SetLinkOpen(1);
        Link().SetTcpIpLink(g_LinkPort.IsTcpIp() ? 1 : 0);
        RefreshStatusPanes();
        if (status.running) {
            OnMonitor();
        } else {
            Protocol().BuildSRFrame(f);
            if (Protocol().Exchange(f, MCI_READ_SETTINGS, r) == TRANSACT_OK) {
                KillTimer(LINK_TIMER_STATUS);
                LinkSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
            }
        }
        g_bRelink = 0;
        Invalidate(FALSE);
        return;
    }

    CLinkPortDlg dlg;
    dlg.m_pView = &Link();
    dlg.DoModal();
    // The panes show the link as it now is, also after a close.
    RefreshStatusPanes();
    if (!dlg.m_bOpened || Link().LinkOpen())
        return;

    const CString commError = LinkText(IDS_LINK_COMMUNICATION, kLinkCommErrorText);
    // A failed exchange ends linking with "Communication Error!!!", unless the
    // exchange routine has told the user already (a refusal's text, a relay
    // that does not answer): one message per failure.
    CLinkReportMark reported;
    auto fail = [&]() {
        reported.ShowUnlessReported(commError);
        g_LinkPort.Close();
        Link().ClearLinkOpen();
        RefreshStatusPanes();
    };

    g_pLinkView = &Link();
    g_bIdSearch = dlg.m_nIdMode;
    Protocol().BuildReadStatusFrame(f);
    if (Protocol().Exchange(f, MCI_READ_STATUS, r) != TRANSACT_OK) {
        if (r[FRAME_STX] == 0x02 && r[FRAME_MARK] == '%') {
            fail();
            return;
        }
        if (!g_bIdSearch) {
            fail();
            return;
        }
        Link().SetIdSearchFirst(std::min(dlg.m_nIdFirst, dlg.m_nIdLast));
        Link().SetIdSearchLast(std::max(dlg.m_nIdFirst, dlg.m_nIdLast));
        CIdSearchDlg search;
        search.m_pView = &Link();
        search.m_nQuiet = 0;
        search.m_nFirst = Link().IdSearchFirst();
        search.m_nLast = Link().IdSearchLast();
        search.DoModal();
        if (!search.m_bFound) {
            g_LinkPort.Close();
            Link().ClearLinkOpen();
            RefreshStatusPanes();
            return; // the search has said "Communication Error!!!"
        }
        doc->StationNumber = search.m_nFound;
        reported = CLinkReportMark();
    }

    Protocol().BuildSRFrame(f);
    if (Protocol().Exchange(f, MCI_READ_SETTINGS, r) != TRANSACT_OK) {
        fail();
        return;
    }
    Protocol().BuildReadStatusFrame(f);
    ModuleStatus status;
    if (Protocol().Exchange(f, MCI_READ_STATUS, r) != TRANSACT_OK || !ReadStatus(*this, r, status)) {
        fail();
        return;
    }

    const int fit = CheckModuleModel(UINT(status.modelCode), 0);
    if (fit == -1) {
        Link().SetLinkOpen(1);
        Link().SetTcpIpLink(g_LinkPort.IsTcpIp() ? 1 : 0);
        // The second catalogue serves relays up to firmware 2.8; 2.9 and later
        // take the first.
        const int family = CompareFirmware(Link().Firmware(), 2.8) > 0 ? MODEL_FAMILY_FIRST : MODEL_FAMILY_SECOND;
        if (family != doc->Family) {
            doc->Family = family;
            if (doc->LoadModelCatalogue() && doc->Catalogue.IsValidIndex(doc->ModelIndex)) {
                std::unique_ptr<CModelType> old(
                    doc->SwapModelType(doc->Catalogue.Records[std::size_t(doc->ModelIndex)].Clone()));
                doc->CurrentModel->Index = doc->ModelIndex;
                doc->ResizeOperandTable(old.get());
            }
            ApplyFamilyBlockLimit(doc->Family);
        }
        UpdateDataLinkBlocks();
        // The status bar shows the relay's whole version from the start:
        // above 3.0 the relay tells its hundredth on request.
        if (CompareFirmware(Link().Firmware(), kFirmwareWithHundredth) > 0) {
            BYTE version[200] = {};
            Protocol().BuildSRExFrame(f, 'V');
            if (Protocol().Exchange(f, MCI_READ_SETTINGS_EX_2, version) == TRANSACT_OK)
                Link().ApplySRVReply(version);
        }
        RefreshStatusPanes();
        if (frame)
            frame->RecalcLayout();
        LinkUi().MessageBox(LinkText(IDS_LINK_ESTABLISHED, "The link to the relay is established."));
        if (status.running) {
            OnMonitor();
        } else {
            KillTimer(LINK_TIMER_STATUS);
            LinkSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
        }
        return;
    }

    // The relay's model cannot hold this diagram (or is unknown): a new
    // document for the relay's model is opened and linked; this one stays
    // open and unlinked.
    const int position = Link().ModuleModelPos();
    const int station = doc->StationNumber;
    g_bSkipModelDialog = 1;
    g_bRelink = 1;
    CDiagramFrame* mainFrame = DiagramFrame();
    CVorloPCView* fresh = mainFrame ? mainFrame->OpenDiagramForRelay() : nullptr;
    g_bSkipModelDialog = 0;
    if (!fresh || fresh == this) {
        g_bRelink = 0;
        g_LinkPort.Close();
        Link().ClearLinkOpen();
        RefreshStatusPanes();
        return;
    }
    fresh->SetDocumentModel(position, station);
    fresh->OnLinkComPort();
}

// ---------------------------------------------------------------- Monitor

void CVorloPCView::OnUpdateMonitor(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Link().LinkOpen() && !Link().Writing() && !Link().Reading());
    pCmdUI->SetCheck(Online());
}

void CVorloPCView::OnMonitor()
{
    if (m_bSimulating)
        OnSimulator();
    // A relay below 2.6 monitors only a diagram it can hold, either way.
    if (CompareFirmware(Link().Firmware(), 2.6) < 0 && !CheckBlocksForFirmware26())
        return;
    // Leaving remembers whether the input switch panel was up, for the next entry.
    if (Online())
        Link().SetSwitchPanelWasOpen(ToolWindows().InputSwitchShown());
    // The front panel leaves an open item screen for its status screen or
    // its main menu (a parameter screen or the keypad editor stays).
    Panel().ShowRunStateChange();
    CDiagramDocument* doc = GetDocument();
    BYTE f[40];
    BYTE r[128];
    if (!Online()) {
        if (!Link().LinkOpen() || !doc)
            return;
        Protocol().BuildSRFrame(f);
        if (Protocol().Exchange(f, MCI_READ_SETTINGS, r) != TRANSACT_OK)
            return;
        // The relay's language and memory keep become the program's once the
        // read question is past; its other settings are not taken.
        BYTE settings[SETTINGS_REPLY_BYTES];
        std::memcpy(settings, r, sizeof settings);
        if (r[SETTINGS_EDIT_MODE] != '1') {
            LinkUi().ShowMessage(LinkText(IDS_LINK_LADDER_MODE, "Ladder mode !!!\nCan not read program from module."));
            return;
        }
        Protocol().BuildReadStatusFrame(f);
        ModuleStatus status;
        if (Protocol().Exchange(f, MCI_READ_STATUS, r) != TRANSACT_OK || !Link().ApplyStatusReply(r, &status))
            return;
        KillTimer(LINK_TIMER_STATUS);
        if (KeypadMode)
            KillTimer(TIMER_PANEL_BLINK);
        if (!Link().StoppedForWrite() &&
            LinkUi().Confirm(LinkText(IDS_LINK_READ_QUESTION, "Do you want to read program from Module ?"))) {
            // The program is read first: the reader runs on the link's read timer.
            if (!UnlockRelayForRead(r))
                return;
            if (doc->IsModified()) {
                // Yes saves first (the read goes on only when the save did),
                // No reads over the diagram, Cancel stops entering monitoring.
                const int answer = doc->AskSaveModified();
                if ((answer == CChoiceDlg::RESULT_FIRST && !doc->DoSaveDiagram(TRUE)) ||
                    (answer != CChoiceDlg::RESULT_FIRST && answer != CChoiceDlg::RESULT_SECOND)) {
                    LinkSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
                    return;
                }
            }
            Link().SetReading(1);
            PrepareProgramRead(status.modelCode);
            LinkSetTimer(LINK_TIMER_READ, LINK_READ_DELAY_MS);
        }
        Link().SetStoppedForWrite(0);
        Link().ApplySRLanguageAndMemoryKeep(settings);
        if (CompareFirmware(Link().Firmware(), 3.099) > 0) {
            Protocol().BuildSRExFrame(f, 'U');
            if (Protocol().Exchange(f, MCI_READ_SETTINGS_EX, r) != TRANSACT_OK)
                return;
            Link().ApplySRUReply(r, false); // the program's extended setting stays
            RebuildLcdCharMap();
        }
        if (Link().Reading()) {
            // The relay is started once the reader has run: the one tick of the run timer.
            LinkSetTimer(TIMER_RELAY_RUN, RELAY_RUN_DELAY_MS);
        } else {
            Protocol().BuildRunFrame(f);
            if (Protocol().Exchange(f, MCI_RUN, r) != TRANSACT_OK)
                return;
        }
        Link().SetMonitorRunning(1);
        // The input switch panel comes back when it was up the last time.
        if (Link().SwitchPanelWasOpen())
            OnInputSwitchPanel();
        if (KeypadMode) {
            ToolWindows().HideInputSwitch();
            LinkSetTimer(TIMER_PANEL_BLINK, PANEL_BLINK_ONLINE_MS);
        }
        Link().SetOnline(1);
        CDiagramModel::m_bOnline = 1;
        ShowMonitoring(TRUE);
        LinkSetTimer(TIMER_MONITOR_RESUME, MONITOR_RESUME_MS); // arms the monitoring tick and repaints a second later
        PanelFollowRunState();
        Link().SetLinkLost(0);
        Link().SetLinkBroken(0);
        RefreshStatusPanes();
        Invalidate(FALSE);
        return;
    }
    // Leaving online mode: no poll runs past this point.
    LinkKillTimer(LINK_TIMER_STATUS);
    LeaveMonitoring();
    if (Link().LinkBroken()) {
        // The relay no longer answers: the link is gone.
        Link().SetLinkBroken(0);
        g_LinkPort.Close();
        Link().ClearLinkOpen();
    }
    RefreshStatusPanes();
    if (!Link().LinkLost()) {
        Protocol().BuildStopFrame(f);
        const int stopped = Protocol().Exchange(f, MCI_STOP, r);
        // The link stays open: the status timer goes on refreshing the relay's status.
        if (Link().LinkOpen())
            LinkSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
        if (stopped != TRANSACT_OK)
            return;
    }
    Invalidate(FALSE);
}

// ---------------------------------------------------------------- Run, Stop, Set RTC

void CVorloPCView::OnRun()
{
    if (Link().LinkOpen() && !Online())
        OnMonitor();
    else if (!Link().LinkOpen() && !m_bSimulating)
        OnSimulator();
    Invalidate(FALSE);
}

void CVorloPCView::OnStop()
{
    if (m_bSimulating) {
        OnSimulator();
    } else if (Link().LinkOpen()) {
        if (Online()) {
            OnMonitor();
        } else {
            BYTE f[40];
            BYTE r[128];
            Protocol().BuildStopFrame(f);
            if (Protocol().Exchange(f, MCI_STOP, r) != TRANSACT_OK)
                return;
        }
    }
    if (CDiagramFrame* frame = DiagramFrame())
        frame->SetStatusText(2, PaneText(IDS_LINK_STOP, "Stop"));
    Invalidate(FALSE);
}

namespace {
// A modeless dialog centred over the view: half across, a third down.
void ShowOverView(CWnd* view, CDialog& dlg)
{
    CRect v, d;
    view->GetWindowRect(&v);
    dlg.GetWindowRect(&d);
    dlg.MoveWindow(v.left + v.Width() / 2 - d.Width() / 2, v.top + v.Height() / 2 - d.Height() / 3, d.Width(),
        d.Height());
    dlg.ShowWindow(SW_SHOW);
}
} // namespace

void CVorloPCView::OnUpdateSetRTC(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!Link().Reading() && !Link().Writing());
}

void CVorloPCView::OnSetRTC()
{
    if (m_bSimulating)
        OnSimulator();
    if (m_linkDialogs.SetRtc().GetSafeHwnd())
        m_linkDialogs.SetRtc().DestroyWindow();
    m_linkDialogs.SetRtc().m_pView = &Link();
    if (!m_linkDialogs.SetRtc().Create(IDD_SET_RTC, nullptr))
        return;
    m_linkDialogs.SetRtc().UpdateData(FALSE);
    ShowOverView(this, m_linkDialogs.SetRtc());
}

// ---------------------------------------------------------------- Password

void CVorloPCView::OnUpdatePassword(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Link().LinkOpen() && !TransferRunning());
}

void CVorloPCView::OnPassword()
{
    CDiagramDocument* doc = GetDocument();
    if (!doc)
        return;
    BYTE f[40];
    BYTE r[128];
    Protocol().BuildReadStatusFrame(f);
    if (Protocol().Exchange(f, MCI_READ_STATUS, r) != TRANSACT_OK)
        return;
    // The dialogs mark the diagram modified when they change its password
    // (SetProgramPassword).
    CDialog* shown;
    if (r[STATUS_PASSWORD] == '1') {
        if (m_linkDialogs.PasswordChange().GetSafeHwnd())
            m_linkDialogs.PasswordChange().DestroyWindow();
        m_linkDialogs.PasswordChange().m_pView = &Link();
        m_linkDialogs.PasswordChange().m_strOld.Empty();
        m_linkDialogs.PasswordChange().m_strNew = "0";
        if (!m_linkDialogs.PasswordChange().Create(IDD_PASSWORD_CHANGE, nullptr))
            return;
        m_linkDialogs.PasswordChange().UpdateData(FALSE);
        shown = &m_linkDialogs.PasswordChange();
    } else {
        if (m_linkDialogs.PasswordSet().GetSafeHwnd())
            m_linkDialogs.PasswordSet().DestroyWindow();
        m_linkDialogs.PasswordSet().m_pView = &Link();
        m_linkDialogs.PasswordSet().m_strPassword = "0";
        if (!m_linkDialogs.PasswordSet().Create(IDD_PASSWORD_SET, nullptr))
            return;
        m_linkDialogs.PasswordSet().UpdateData(FALSE);
        shown = &m_linkDialogs.PasswordSet();
    }
    ShowOverView(this, *shown);
}

// ---------------------------------------------------------------- settings dialogs

void CVorloPCView::OnUpdateModuleCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Link().LinkOpen() && !Online() && !Link().Reading() && !Link().Writing());
}

void CVorloPCView::OnLanguage()
{
    CModuleLanguageDlg dlg;
    dlg.m_pView = &Link();
    // The diagram is modified when its file changed.
    CModifiedWatch watch(GetDocument());
    dlg.DoModal();
    watch.Finish();
}

void CVorloPCView::OnSetId()
{
    CSystemSettingsDlg dlg;
    dlg.m_pView = &Link();
    // The diagram is modified when its file changed.
    CModifiedWatch watch(GetDocument());
    const INT_PTR result = dlg.DoModal();
    watch.Finish();
    if (result != IDOK)
        return;
    KeepRelaySettings();
    RefreshSetupScreen();
    UpdateDataLinkBlocks();
    // A parameter screen on the panel shows its block again, with the data
    // links' station blocks as they are now.
    if (Panel().Menus().Mode() == 2 && Panel().Menus().Page() == 2 && Panel().BlockScreens().Block() &&
        Panel().Menus().Edit() == 0) {
        if (IsFunctionOrGateType(Panel().BlockScreens().Block()->m_nType))
            Panel().BuildFunctionBlockScreen(Panel().BlockScreens().Block(), -1, -1);
        else
            Panel().BuildOutputFunctionScreen(Panel().BlockScreens().Block(), -1, -1);
        PanelRedraw();
    }
    RefreshStatusPanes();
}

void CVorloPCView::OnSetAnalog()
{
    CSetAnalogDlg dlg;
    dlg.m_pView = &Link();
    // The diagram is modified when its file changed.
    CModifiedWatch watch(GetDocument());
    dlg.DoModal();
    watch.Finish();
}

// ---------------------------------------------------------------- hooks and panes

void CVorloPCView::SetDocModified()
{
    if (CDiagramDocument* doc = GetDocument())
        doc->SetModifiedFlag();
}

bool CVorloPCView::ModelHasXInputs() const
{
    CDiagramDocument* doc = GetDocument();
    return !doc || !doc->CurrentModel || doc->CurrentModel->X != 0;
}

void CVorloPCView::ClearCounterValues()
{
    for (int i = 0; i < m_BlockList.GetCount(); ++i) {
        CItemBase* b = m_BlockList.GetAt(i);
        if (b && b->m_nType == BT_COUNTER)
            if (auto* c = dynamic_cast<CCounter*>(b))
                c->m_nCurrent = 0;
    }
}

CTransferProgressDlg* CVorloPCView::TransferProgressWindow()
{
    return m_linkDialogs.ProgressWindow();
}

void CVorloPCView::HideTransferProgress()
{
    m_linkDialogs.HideProgress();
}

void CVorloPCView::UpdateDataLinkBlocks()
{
    CDiagramDocument* doc = GetDocument();
    const int slot = (doc ? doc->StationNumber : GetDocStationId()) % 8;
    for (int i = 0; i < m_BlockList.GetCount(); ++i) {
        CItemBase* b = m_BlockList.GetAt(i);
        if (b && b->m_nType == BT_LINK)
            if (auto* link = dynamic_cast<CLink*>(b); link && link->m_nStartMode == 0)
                link->m_nMemStart = 8 * slot + 1;
    }
}

void CVorloPCView::OnLinkStateChanged()
{
    if (LinkUi().IsUiThread())
        RefreshStatusPanes();
}

void CVorloPCView::RefreshStatusPanes()
{
    CDiagramFrame* frame = DiagramFrame();
    CDiagramDocument* doc = GetDocument();
    if (!frame || !doc || !GetSafeHwnd())
        return;
    if (frame->ActiveDiagramView() && frame->ActiveDiagramView() != this)
        return; // the panes show the active diagram
    frame->SetStatusText(1, Link().LinkOpen() ? Link().FirmwareShown() : CString("*.*"));
    frame->SetStatusText(2, Online() || m_bSimulating ? PaneText(IDS_LINK_RUN, "Run") : PaneText(IDS_LINK_STOP, "Stop"));
    frame->SetStatusText(3, Link().LinkOpen() ? PaneText(IDS_LINK_ONLINE, "ONLINE")
                                              : PaneText(IDS_LINK_OFFLINE, "OFFLINE"));
    if (doc->CurrentModel)
        frame->SetStatusText(4, doc->CurrentModel->Mode);
    ShowFreeBlockCount();
}
