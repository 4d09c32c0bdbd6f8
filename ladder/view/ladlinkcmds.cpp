// Link Com Port: the link-port dialog opens a serial port or an Ethernet link
// module, the relay is found and asked for its status, its model is checked
// against the document's (a foreign model becomes the document's model and
// the command runs once more without the dialog), and the status bar shows
// the relay's firmware, the link and the station. Monitor enters online mode
// once the program and the relay allow it, and leaves it again.
#include "ladder/panel/ladderpanel.h"
#include "ladder/view/ladderframe.h"
#include "ladder/view/ladres.h"
#include "ladder/view/ladviewlink.h"
#include "link/framehead.h"
#include "link/linkglobals.h"
#include "link/linkport.h"
#include "link/linkportdlg.h"
#include "link/linkui.h"
#include "link/modprotocol.h"
#include "ladder/view/ladderdocument.h"
#include "ladder/view/rq7ladderview.h"
#include "ladder/panel/ladderpanel.h"
#include "shell/shelldlg.h"
#include "platform/core/hexdigit.h"

#include <algorithm>
#include "ladder/model/ladconstants.h"

namespace {

constexpr UINT IDS_LAD_LINK_OPENED = 61706;
constexpr UINT IDS_LAD_LINK_FAILED = 61586;
constexpr UINT IDS_LAD_MODEL_ADOPTED = 61840; // %s the relay's model, %s the program's
constexpr int kFirmwarePane = 1;

void Pane(int pane, const CString& text)
{
    if (CLadderFrame* frame = LadderFrame())
        frame->SetStatusText(pane, text);
}

} // namespace

// ---- The view's link component ---------------------------------------------------

void CLadViewLink::LinkSetTimer(UINT id, UINT ms)
{
    CLinkHost::LinkSetTimer(id, ms);
    if (m_view.GetSafeHwnd())
        m_view.SetTimer(id, ms, nullptr);
}

void CLadViewLink::LinkKillTimer(UINT id)
{
    CLinkHost::LinkKillTimer(id);
    if (m_view.GetSafeHwnd())
        m_view.KillTimer(id);
}

void CLadViewLink::HideTransferProgress()
{
    m_view.HideProgressWindow();
}

int CLadViewLink::GetDocStationId() const { return m_view.DocumentStationId(); }

void CLadViewLink::SetDocStationId(int id)
{
    if (CLadderDocument* doc = m_view.GetDocument())
        doc->m_nStationId = id;
}

void CLadViewLink::UpdateDataLinkBlocks() { m_view.UpdateDataLinkAddresses(); }

void CLadViewLink::OnLinkStateChanged()
{
    m_view.SetLinkOpen(m_view.LinkState().LinkOpen());
    m_view.ShowLinkPanes();
}

void CLadViewLink::ShowStationNumber(int station)
{
    CString text;
    text.Format("%.2d", station);
    Pane(5, text);
}

// ---- The view's link commands ------------------------------------------------------

lad::CLadLinkView& CRQ7LADDERView::LinkState()
{
    if (!m_pLinkState) {
        m_pLinkHost = std::make_unique<CLadViewLink>(*this);
        m_pLinkState = std::make_unique<lad::CLadLinkView>(*m_pLinkHost);
    }
    return *m_pLinkState;
}


void CRQ7LADDERView::ShowLinkPanes()
{
    Pane(3, LoadText(LinkOpen() ? IDS_LAD_LINKED : IDS_LAD_OFFLINE));
    // Without a relay no firmware version is known.
    if (!LinkOpen())
        if (CLadderFrame* frame = LadderFrame())
            frame->ShowIndicator(kFirmwarePane);
}

// The view becomes the link's view: the exchange routine reads and changes its flags.
void CRQ7LADDERView::TakeLink()
{
    lad::CLadLinkView& link = LinkState();
    link.SetLinkOpen(BYTE(LinkOpen() ? 1 : 0));
    link.SetOnline(OnlineMode());
    link.SetFirmware(FirmwareVersion);
    lad::g_pLinkView = &link;
    lad::g_pCurrentView = &link;
    ::g_pLinkView = &link;
}

// Status reply: firmware version and edition marker; the model code.
int CRQ7LADDERView::ApplyStatus(const BYTE* reply)
{
    const int major = reply[STATUS_FIRMWARE] - '0', minor = reply[STATUS_FIRMWARE + 1] - '0';
    FirmwareVersion = float(major) + 0.1f * float(minor);
    m_Relay.SetFirmwareDigits(major, minor);
    m_Relay.SetEditionMarker(reply[FRAME_EDITION] == '2' ? "OVK" : "");
    LinkState().SetFirmware(FirmwareVersion);
    return 16 * HexCharToInt(char(reply[STATUS_MODEL_CODE])) + HexCharToInt(char(reply[STATUS_MODEL_CODE + 1]));
}

// "SRV": the version with its third digit; false when the exchange failed.
bool CRQ7LADDERView::RefineFirmware()
{
    if (CompareFirmware(FirmwareVersion, kFirmwareWithHundredth) <= 0) {
        m_Relay.SetLegacyFirmwareFlag(1);
        return true;
    }
    ::CModuleProtocol shared;
    BYTE f[64] = {}, r[200] = {};
    shared.BuildSRExFrame(f, 'V');
    if (m_Protocol.Exchange(f, LCI_READ_VERSION, r) != lad::TRANSACT_OK)
        return false;
    const BYTE* v = r + SRV_FIRMWARE;
    if (IsDecDigit(v[0]) && IsDecDigit(v[1]) && IsDecDigit(v[2])) {
        FirmwareVersion = float(v[0] - '0') + 0.1f * float(v[1] - '0') + 0.01f * float(v[2] - '0');
        // The status bar shows the version to its hundredth (3.21).
        Pane(kFirmwarePane, FirmwareShownText(m_Relay.FirmwareVersionText(), v[2] - '0'));
    }
    LinkState().SetFirmware(FirmwareVersion);
    m_Relay.SetLegacyFirmwareFlag(0);
    return true;
}

// "SRU": the relay's LCD language, alphabet and size-mode setting become the
// program's, and the front panel's LCD draws with that alphabet from now on.
void CRQ7LADDERView::TakeRelayLanguage(const BYTE* sru)
{
    LcdLanguage = 16 * HexCharToInt(char(sru[SRU_LANGUAGE])) + HexCharToInt(char(sru[SRU_LANGUAGE + 1]));
    SecondAlphabet = 16 * HexCharToInt(char(sru[SRU_CHAR_SET])) + HexCharToInt(char(sru[SRU_CHAR_SET + 1]));
    SizeModeSetting() = 16 * HexCharToInt(char(sru[SRU_EXT_SETTING])) + HexCharToInt(char(sru[SRU_EXT_SETTING + 1]));
    if (m_Panel) {
        m_Panel->BuildLcdCharMap();
        if (m_PanelMode && GetSafeHwnd())
            Invalidate(FALSE);
    }
}

void CRQ7LADDERView::CloseLinkPort()
{
    if (g_LinkPort.IsOpen())
        g_LinkPort.Close();
    SetLinkOpen(0);
    LinkState().ClearLinkOpen();
    ShowLinkPanes();
}

void CRQ7LADDERView::DropLink()
{
    SetOnlineMode(0);
    LinkState().SetOnline(0);
    CloseLinkPort();
}

void CRQ7LADDERView::OnUpdateLinkComPort(CCmdUI* pCmdUI)
{
    // While monitoring, the link dialog would offer to close the port under
    // the running monitor: Monitor has to be left first.
    pCmdUI->Enable(!OnlineMode());
}

void CRQ7LADDERView::OnLinkComPort()
{
    if (SimulationRunning()) {
        if (AfxMessageBox(LoadText(IDS_LAD_STOP_SIMULATION), MB_YESNO | MB_ICONINFORMATION) != IDYES)
            return;
        OnSimulator();
    }
    // An element edit on the front panel's program display ends as ESC ends it.
    if (m_PanelMode && m_Panel)
        m_Panel->EndProgramElementEdit();
    if (lad::g_bReconnect) {
        Reconnect();
        return;
    }
    TakeLink();
    CLinkPortDlg dlg(this);
    dlg.m_nIdFirst = m_Relay.StationSearchFirst();
    dlg.m_nIdLast = m_Relay.StationSearchLast() > 0 ? m_Relay.StationSearchLast() : 99;
    const bool wasOpen = LinkOpen() != 0;
    dlg.DoModal();
    // A close that failed leaves the flags as they were: the panes say so.
    SetLinkOpen(LinkState().LinkOpen());
    // Closed by the user: the next link may find another program in the relay.
    if (wasOpen && !LinkOpen())
        LinkState().m_nClearCommentsOnRead = 1;
    ShowLinkPanes();
    if (!dlg.m_bOpened || LinkOpen())
        return;

    CWaitCursor wait;
    lad::g_IdSearchMode = dlg.m_nIdMode == 1 ? 1 : 0;
    TakeLink();
    const bool tcp = dlg.m_nLinkKind == 1;
    ::CModuleProtocol shared;
    BYTE f[64] = {}, r[200] = {};
    shared.BuildReadStatusFrame(f);
    if (m_Protocol.Exchange(f, LCI_READ_STATUS, r) == lad::TRANSACT_FAILED) {
        // The exchange routine has told the user what went wrong, except in
        // the station search mode, where a relay that is not yet linked is
        // looked for here.
        if ((r[FRAME_STX] == 0x02 && r[FRAME_MARK] == '%') || lad::g_IdSearchMode != 1) {
            CloseLinkPort();
            return;
        }
        int first = dlg.m_nIdFirst, last = dlg.m_nIdLast;
        if (first > last)
            std::swap(first, last);
        m_Relay.SetStationSearch(first, last);
        LinkState().SetIdSearchFirst(first);
        LinkState().SetIdSearchLast(last);
        int found = -1;
        if (!LinkUi().RunIdSearch(first, last, &found) || found < 0 || found > 99) {
            AfxMessageBox(lad::LadLinkText(IDS_LAD_LINK_FAILED, kLinkCommErrorText), MB_OK);
            CloseLinkPort();
            return;
        }
        LinkState().SetDocStationId(found);
    }
    shared.BuildSRFrame(f);
    if (m_Protocol.Exchange(f, LCI_READ_SETTINGS, r) == lad::TRANSACT_FAILED) {
        CloseLinkPort();
        return;
    }
    shared.BuildReadStatusFrame(f);
    if (m_Protocol.Exchange(f, LCI_READ_STATUS, r) == lad::TRANSACT_FAILED) {
        CloseLinkPort();
        return;
    }
    const int modelCode = ApplyStatus(r);
    const int previousModel = GetDocument() ? GetDocument()->m_nModelIndex : -1;
    const int fits = CheckModuleModel(modelCode, 0);
    TellAdoptedModel(previousModel);
    if (fits != -1) {
        // The relay's model is now the document's: link again without the dialog.
        lad::g_bReconnect = 1;
        SetDocumentModel(m_ModelListIndex, DocumentStationId());
        LinkState().SetTcpIpLink(BYTE(tcp ? 1 : 0));
        OnLinkComPort();
        return;
    }
    SetLinkOpen(1);
    LinkState().SetLinkOpen(1);
    LinkState().SetTcpIpLink(BYTE(tcp ? 1 : 0));
    UpdateDataLinkAddresses();
    ShowLinkPanes(); // the status bar says ONLINE while the message tells the link is open
    // The version is shown whole while the message is up: its hundredth
    // is asked before.
    Pane(kFirmwarePane, m_Relay.FirmwareVersionText());
    const bool refined = RefineFirmware();
    AfxMessageBox(lad::LadLinkText(IDS_LAD_LINK_OPENED, "The link to the relay is open."), MB_OK);
    if (refined)
        FinishLink(r);
}

void CRQ7LADDERView::TellAdoptedModel(int previousModel)
{
    CLadderDocument* doc = GetDocument();
    if (!doc || doc->m_nModelIndex == previousModel)
        return;
    // An empty program takes the relay's model as its own (New From Link).
    if (!HoldsAnything())
        return;
    const auto name = [doc](int index) {
        return index >= 0 && index < int(doc->m_pModelCatalogue.size())
                   ? doc->m_pModelCatalogue[std::size_t(index)].Mode
                   : CString("?");
    };
    CString text;
    text.Format(
        lad::LadLinkText(IDS_LAD_MODEL_ADOPTED,
                         "The relay is an %s; the program was made for an %s. The program now has the relay's model.")
            .GetString(),
        name(doc->m_nModelIndex).GetString(), name(previousModel).GetString());
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    MarkModified();
}

// What a successful link shows and starts: the station and link panes, the poll.
void CRQ7LADDERView::FinishLink(const BYTE* status)
{
    BYTE running = status[7];
    LinkState().ShowStationNumber(DocumentStationId());
    ShowLinkPanes();
    if (running == '1') {
        OnMonitor();
    } else {
        LinkState().LinkKillTimer(LAD_TIMER_STATUS_POLL);
        LinkState().LinkSetTimer(LAD_TIMER_STATUS_POLL, 400);
    }
    // The front panel's status display shows the relay's run state at once.
    if (m_PanelMode && m_Panel && m_Panel->Menus().Mode() == 1) {
        m_Panel->BuildStatusScreen();
        Invalidate(TRUE);
    }
}

void CRQ7LADDERView::Reconnect()
{
    TakeLink();
    ::CModuleProtocol shared;
    BYTE f[64] = {}, r[200] = {};
    shared.BuildReadStatusFrame(f);
    if (m_Protocol.Exchange(f, LCI_READ_STATUS, r) == lad::TRANSACT_FAILED) {
        // A failed step ends the reconnect: the next Link Com Port shows the dialog.
        lad::g_bReconnect = 0;
        CloseLinkPort();
        return;
    }
    ApplyStatus(r);
    Pane(kFirmwarePane, m_Relay.FirmwareVersionText());
    UpdateDataLinkAddresses();
    SetLinkOpen(1);
    LinkState().SetLinkOpen(1);
    ShowLinkPanes();
    if (CLadderDocument* doc = GetDocument()) {
        if (doc->m_nModelIndex >= 0 && doc->m_nModelIndex < int(doc->m_pModelCatalogue.size()))
            Pane(4, doc->m_pModelCatalogue[std::size_t(doc->m_nModelIndex)].Mode);
    }
    LinkState().ShowStationNumber(DocumentStationId());
    // The version is shown whole while the message is up: its hundredth is
    // asked before.
    const bool refined = RefineFirmware();
    AfxMessageBox(lad::LadLinkText(IDS_LAD_LINK_OPENED, "The link to the relay is open."), MB_OK);
    if (r[STATUS_RUNNING] == '1') {
        OnMonitor();
    } else {
        shared.BuildSRFrame(f);
        BYTE sr[200] = {};
        if (m_Protocol.Exchange(f, LCI_READ_SETTINGS, sr) == lad::TRANSACT_FAILED) {
            lad::g_bReconnect = 0;
            return;
        }
        LinkState().LinkKillTimer(LAD_TIMER_STATUS_POLL);
        LinkState().LinkSetTimer(LAD_TIMER_STATUS_POLL, 400);
    }
    lad::g_bReconnect = 0;
    if (refined)
        Invalidate(TRUE);
}

