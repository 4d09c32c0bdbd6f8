// Write, Read and the error query of the ladder editor: the checks and
// questions in front of a program transfer, the relay's settings frames, and
// the one-tick writer and reader behind timers 12 and 11. A read fills a
// temporary image; the edited program is replaced only when the whole image
// arrived.
#include "ladder/view/ladres.h"
#include "ladder/view/ladviewlink.h"
#include "link/framehead.h"
#include "link/linkdlgres.h"
#include "link/linkui.h"
#include "ladder/view/checklistdlg.h"
#include "ladder/model/ladderfile.h"
#include "ladder/panel/ladderpanel.h"
#include "link/modprotocol.h"
#include "ladder/link/modelcheck.h"
#include "ladder/link/programcheck.h"
#include "ladder/link/sharededitor.h"
#include "ladder/transfer/programcompare.h"
#include "ladder/transfer/legacyimage.h"
#include "ladder/transfer/programimage.h"
#include "ladder/transfer/programtransfer.h"
#include "link/progressdlg.h"
#include "ladder/view/ladderdocument.h"
#include "ladder/view/rq7ladderview.h"
#include "platform/core/hexdigit.h"

#include <algorithm>
#include <cstdlib>
#include "ladder/model/ladconstants.h"

namespace {

enum : UINT {
    IDS_LAD_WRITE_ONLINE = 61589,
    IDS_LAD_MODEL_MISMATCH = 61590,
    IDS_LAD_SWITCH_TO_LADDER = 61591,
    IDS_LAD_PASSWORD_WRONG = 61592,
    IDS_LAD_PROGRAM_LOST = 61593,
    IDS_LAD_SAVE_FIRST = 61604,
    IDS_LAD_START_AGAIN = 61707,
    IDS_LAD_WRITE_DONE = 61708,
    IDS_LAD_SIX_QUESTION = 61774,
    IDS_LAD_FEATURE_1 = 61693, IDS_LAD_FEATURE_2 = 61692, IDS_LAD_FEATURE_4 = 61691,
    IDS_LAD_ERROR_FIRST = 61743,
    // Roles whose ids the resource library gives to other texts.
    IDS_LAD_LEGACY_ROWS = 61785,     // the program is longer than old firmware holds
    IDS_LAD_SIX_NEEDS_NEWER = 61786, // six-element rows need newer firmware
    IDS_LAD_STOP_AND_WRITE = 61787,  // the relay runs: stop it and write?
    IDS_LAD_READ_INCOMPLETE = 61788, // a read that stopped part-way
    IDS_LAD_WRITE_INCOMPLETE = 61789, // a write that stopped after the relay was cleared
    IDS_LAD_LEGACY_SIX = 61791,       // six-element rows cannot go to old firmware
    IDS_LAD_COMPARE_INCOMPLETE = 61792, // a comparison whose read stopped part-way
    IDS_LAD_LAYOUT_MISMATCH = 61582,  // the relay's row layout is not the editor's
};
constexpr UINT IDS_LAD_MODEL_LACKS_ELEMENT = 61841; // %d row, %s element, %s model

// "PA" with the four digits of no password.
constexpr int kNoPassword = 0xFFFF;

CString Text(UINT id, const char* fallback) { return lad::LadLinkText(id, fallback); }

int HexDigit(BYTE c) { return std::max(0, UpperHexDigitValue(char(c))); } // any other character: 0

} // namespace

CTransferProgressDlg* CRQ7LADDERView::ProgressWindow()
{
    if (!m_TransferProgress) {
        m_TransferProgress = std::make_unique<CTransferProgressDlg>();
        if (GetSafeHwnd())
            m_TransferProgress->Create(IDD_TRANSFER_PROGRESS, nullptr);
    }
    return m_TransferProgress.get();
}

void CRQ7LADDERView::HideProgressWindow()
{
    if (m_TransferProgress && m_TransferProgress->GetSafeHwnd() && m_TransferProgress->IsWindowVisible())
        m_TransferProgress->ShowWindow(SW_HIDE);
}

// One exchange of a plain frame into `reply`; false after the exchange routine reported the failure.
bool CRQ7LADDERView::SendPlain(const char* letters, int index, BYTE* reply)
{
    BYTE f[200] = {};
    lad::BuildPlainFrame(f, letters, index);
    return m_Protocol.Exchange(f, index, reply) == lad::TRANSACT_OK;
}

// The password step of Write, Read, Compare and Monitor: true when the relay
// takes the program password. A password refused at the prompt is told; a
// Cancel ends the command without a word.
bool CRQ7LADDERView::PasswordStep(int promptMode)
{
    BYTE reply[200] = {};
    CString pa;
    pa.Format("PA%04X", PasswordToSend());
    if (!SendPlain(pa.GetString(), lad::IDX_PA, reply))
        return false;
    if (reply[PASSWORD_ASKED] != '1')
        return true;
    int accepted = 0;
    const PasswordAnswer answer = LinkUi().PromptPassword(promptMode, &accepted);
    if (answer == PasswordAnswer::Refused)
        LinkUi().ShowMessage(Text(IDS_LAD_PASSWORD_WRONG, "Password error!!!"));
    if (answer != PasswordAnswer::Accepted)
        return false;
    m_Relay.SetRelayPassword(accepted);
    if (promptMode == 1) {
        // The password that unlocks the relay becomes the program's.
        Password = accepted & kNoPassword;
        PasswordSet = BYTE(Password ? 1 : 0);
    }
    return true;
}

int CRQ7LADDERView::PasswordToSend() const
{
    return Password > 0 && Password < kNoPassword ? Password : kNoPassword;
}

lad::TransferRelay CRQ7LADDERView::TransferTarget() const
{
    lad::TransferRelay relay;
    relay.Firmware = FirmwareVersion;
    relay.FirmwareText = m_Relay.FirmwareVersionText();
    relay.ModelCode = DocumentModelCode();
    relay.StationId = DocumentStationId();
    relay.Password = PasswordToSend();
    return relay;
}

// The checks of Write that need no relay: firmware features and limits, the
// program check. 0 with the reason told.
int CRQ7LADDERView::CheckWriteLimits()
{
    const float v = float(std::atof(m_Relay.FirmwareVersionText().GetString()));
    int m = 0;
    if (v < 1.8f && !m_Relay.FirmwareVersionText().IsEmpty())
        m = CheckFirmwareFeatures();
    if (m & 0x04) {
        LinkUi().ShowMessage(Text(IDS_LAD_FEATURE_4, "The relay's firmware does not support real-time switches in mode 4."));
        return 0;
    }
    if (m & 0x02) {
        LinkUi().ShowMessage(Text(IDS_LAD_FEATURE_2, "The relay's firmware does not support Z operands."));
        return 0;
    }
    if (m & 0x01) {
        LinkUi().ShowMessage(Text(IDS_LAD_FEATURE_1, "The relay's firmware does not support this element mode."));
        return 0;
    }
    BuildBlockUsage();
    if (!CheckProgram() || !CheckModelOperands() || !CheckFirmwareModes())
        return 0;
    if (FirmwareVersion <= 2.5f) {
        // The legacy image carries four elements a row and 200 rows; the
        // limits hold for every relay that takes it, 2.5 included.
        if (RowLayout == 1) {
            LinkUi().ShowMessage(Text(IDS_LAD_LEGACY_SIX, "Programs with six elements a row need a relay with firmware above 2.5."));
            return 0;
        }
        if (!CheckModelLimits(1))
            return 0;
        if (!FitsLegacyRowRange()) {
            LinkUi().MessageBox(Text(IDS_LAD_LEGACY_ROWS, "The relay's firmware holds programs of at most 200 rows."));
            return 0;
        }
    } else if (FirmwareVersion < 3.505f && RowLayout == 1) {
        LinkUi().ShowMessage(Text(IDS_LAD_SIX_NEEDS_NEWER, "Programs with six elements a row need relay firmware 3.51 or newer."));
        return 0;
    }
    return 1;
}

namespace {

// How many of each operand kind a catalogue model has.
lad::ModelOperandCounts CountsOf(const CModelType& m)
{
    const struct {
        int kind;
        int CModelType::*count;
    } kCounts[] = {
        {LK_I, &CModelType::Input},
        {LK_X, &CModelType::X},
        {LK_Z, &CModelType::Z},
        {LK_Q, &CModelType::Output},
        {LK_Y, &CModelType::Y},
        {LK_M, &CModelType::Marker},
        {LK_N, &CModelType::NMarker},
        {LK_T, &CModelType::Timer},
        {LK_C, &CModelType::Counter},
        {LK_R, &CModelType::Rtc},
        {LK_G, &CModelType::ComparatorAnalog},
        {LK_H, &CModelType::H},
        {LK_P, &CModelType::Pwm},
        {LK_L, &CModelType::L},
        {LK_SHIFT, &CModelType::Shift},
        {LK_AS, &CModelType::As},
        {LK_MD, &CModelType::Md},
        {LK_PI, &CModelType::Pid},
        {LK_MX, &CModelType::Mx},
        {LK_AR, &CModelType::Ar},
        {LK_DR, &CModelType::Dr},
        {LK_MU, &CModelType::Mu},
        {LK_A, &CModelType::AnalogInput},
        {LK_V, &CModelType::AnalogInput},
        {LK_AT, &CModelType::At},
        {LK_AQ, &CModelType::Aq},
    };
    lad::ModelOperandCounts counts;
    for (const auto& k : kCounts)
        counts.Count[k.kind] = m.*k.count;
    return counts;
}

} // namespace

int CRQ7LADDERView::CheckModelOperands()
{
    CLadderDocument* doc = GetDocument();
    if (!doc || doc->m_nModelIndex < 0 || doc->m_nModelIndex >= int(doc->m_pModelCatalogue.size()))
        return 1; // no catalogue model to check against
    const CModelType& model = doc->m_pModelCatalogue[std::size_t(doc->m_nModelIndex)];
    lad::ModelLack lack;
    if (lad::FindModelLack(*this, CountsOf(model), &lack))
        return 1;
    CString text;
    text.Format(
        Text(IDS_LAD_MODEL_LACKS_ELEMENT, "Row %d holds %s, which the relay model %s does not have.").GetString(),
        lack.Row + 1, lack.Element.GetString(), model.Mode.GetString());
    LinkUi().ShowMessage(text);
    return 0;
}

int CRQ7LADDERView::CheckFirmwareFeatures()
{
    const float v = float(std::atof(m_Relay.FirmwareVersionText().GetString()));
    if (v >= 1.8f)
        return 0;
    int bits = 0;
    for (int i = 0; i + 2 < LAD_GRID_BYTES; ++i) {
        const BYTE c = LadderTextGrid[i];
        if (c == 'R' || c == 'r') {
            const int n = HexDigit(LadderTextGrid[i + 1]) * 16 + HexDigit(LadderTextGrid[i + 2]);
            if (const BYTE* rec = Params.Record(PT_R, n))
                if ((rec[REC_MODE] >> 4) == 4)
                    bits |= 0x04;
        } else if ((c == 'Z' || c == 'z') && v < 1.7f)
            bits |= 0x02;
    }
    for (int i = 0; i < 200; ++i) {
        if ((Params.C[i] == 'Z' || Params.P[i] == 'Z' || Params.T[i] == 'Z')) {
            if (v < 1.7f)
                bits |= 0x02;
        } else if (((Params.C[i] >> 4) == 0xD || (Params.G[i] >> 4) == 0xD || (Params.T[i] >> 4) == 0xD) && v < 1.7f)
            bits |= 0x01;
    }
    return bits;
}

int CRQ7LADDERView::FitsLegacyRowRange()
{
    for (int d = DisplayedRows - 1; d >= 200; --d)
        if (!IsRowEmpty(d))
            return 0;
    return 1;
}

// The limits of small models and old firmware; with `report` the first
// problem is told. An element below row 200 is told too, never a silent end.
int CRQ7LADDERView::CheckModelLimits(int report)
{
    CString message;
    if (lad::CheckModelLimits(*this, m_BlockUsage, &message))
        return 1;
    if (report) {
        if (message.IsEmpty())
            message = Text(IDS_LAD_LEGACY_ROWS, "The relay's firmware holds programs of at most 200 rows.");
        LinkUi().MessageBox(message);
    }
    return 0;
}

// The settings frames in front of a program write: "SW", and for newer
// firmware "SWM", "SWN" (the clock dialog's sixteen values) and "SWU". The
// final sending does not test "SW" and gives the user rule of daylight
// saving a month and day where it has none (the view keeps them).
void CRQ7LADDERView::SendSettingsFrames(bool final)
{
    BYTE f[200] = {};
    BYTE reply[200] = {};
    ::CModuleProtocol builder;
    builder.UseEditor(lad::LadderEditor());
    int language = LcdLanguage;
    if (FirmwareVersion < 3.2f && m_Relay.EditionMarker() != "OVK" && LcdLanguage == 8)
        language = 0;
    else if (FirmwareVersion < 3.1f && LcdLanguage > 8)
        language = 0;
    m_Protocol.BuildSWFrame(f, language, SystemSettings[LSS_MEMORY_KEEP], SystemSettings[LSS_REMOTE_IO],
                            SystemSettings[LSS_BACKLIGHT], SystemSettings[LSS_COUNTER_KEEP]);
    const int sw = m_Protocol.Exchange(f, lad::IDX_SW, reply);
    if (!final && sw != lad::TRANSACT_OK) {
        m_Relay.SetSettingsFailed(1);
        return;
    }
    auto send = [&](int index) {
        if (m_Protocol.Exchange(f, index, reply) == lad::TRANSACT_OK)
            return true;
        m_Relay.SetSettingsFailed(1);
        return false;
    };
    if (FirmwareVersion > 2.5f) {
        builder.BuildSWMFrame(f, ModuleM1, ModuleM2, ModuleM3, RowLayout, ModuleM5, SignedData);
        if (!send(lad::IDX_SWM))
            return;
        // Values 12, 14 and 15: the user rule's summer month, its day and its winter month.
        if (final)
            for (int k : {0, 2, 3})
                if (DaylightSets[2][k] == 0)
                    DaylightSets[2][k] = 1;
        int values[LAD_DAYLIGHT_VALUES];
        GetDaylightValues(values);
        builder.BuildSWNFrame(f, values);
        if (!send(lad::IDX_SWN))
            return;
    }
    if (FirmwareVersion > 3.099f) {
        builder.BuildSWExFrame(f, 'U', language, SecondAlphabet, EditionFlag * 16, SizeModeSetting(), 0, 0);
        send(lad::IDX_SWU);
    }
}

void CRQ7LADDERView::OnWrite()
{
    m_Relay.SetStoppedForWrite(0);
    if (!LinkOpen())
        return;
    if (OnlineMode()) {
        LinkState().LinkKillTimer(LAD_TIMER_STATUS_POLL);
        LinkUi().ShowMessage(Text(IDS_LAD_WRITE_ONLINE, "Leave monitoring before writing the program."));
        LinkState().LinkSetTimer(LAD_TIMER_STATUS_POLL, 400);
        return;
    }
    TakeLink();
    // Every question and check comes before the relay changes.
    if (!CheckWriteLimits())
        return;
    BYTE status[200] = {};
    const int modelCode = QueryRelayStatus(status);
    if (modelCode < 0)
        return;
    if (CheckModuleModel(modelCode, 1) != -1) {
        LinkUi().ShowMessage(Text(IDS_LAD_MODEL_MISMATCH, "The relay's model does not match the program's model."));
        return;
    }
    const bool running = status[STATUS_RUNNING] == '1';
    if (running && !LinkUi().Confirm(Text(IDS_LAD_STOP_AND_WRITE, "The relay is running. Stop it and write the program?")))
        return;
    BYTE reply[200] = {};
    if (!RefineFirmwareVersion())
        return;
    if (!SendPlain("SR", lad::IDX_SR, reply))
        return;
    const bool ladderMode = reply[SETTINGS_EDIT_MODE] == '0';
    if (!ladderMode && !LinkUi().Confirm(Text(IDS_LAD_SWITCH_TO_LADDER, "The relay holds a diagram program. Switch it to ladder programs?")))
        return;
    if (status[STATUS_PASSWORD] == '1' && !PasswordStep(0))
        return;
    LinkState().LinkKillTimer(LAD_TIMER_STATUS_POLL);
    if (RowLayout == 1 && !LinkUi().Confirm(Text(IDS_LAD_SIX_QUESTION, "The program uses six elements a row. Write it?"))) {
        LinkState().LinkSetTimer(LAD_TIMER_STATUS_POLL, 400); // the poll goes on after a Cancel here too
        return;
    }
    if (!running && !LinkUi().Confirm(Text(IDS_LAD_PROGRAM_LOST, "The program in the relay will be lost. Continue?"))) {
        LinkState().LinkSetTimer(LAD_TIMER_STATUS_POLL, 400);
        return;
    }
    // From here the relay changes: stop, mode switch, settings, clear.
    // A failed exchange from here on ends the command with the poll running again.
    if (running) {
        if (!SendPlain("ST", 5, reply)) {
            LinkState().LinkSetTimer(LAD_TIMER_STATUS_POLL, 400);
            return;
        }
        m_Relay.SetStoppedForWrite(1);
    }
    m_Relay.SetSettingsFailed(0);
    if (!ladderMode)
        SendSettingsFrames(false);
    if (m_Relay.SettingsFailed()) {
        LinkState().LinkSetTimer(LAD_TIMER_STATUS_POLL, 400);
        return;
    }
    m_Relay.SetProgramWriteRunning(1);
    SendSettingsFrames(true);
    if (m_Relay.SettingsFailed() || !SendPlain("CL", lad::IDX_CL, reply)) {
        m_Relay.SetProgramWriteRunning(0);
        LinkState().LinkSetTimer(LAD_TIMER_STATUS_POLL, 400);
        return;
    }
    m_Relay.SetRelayProgramCleared(1);
    // The expansion units, and the I/O alarm with the Z keys (these only for
    // firmware that knows them), as the system settings dialog sends them.
    CString xw;
    const int second = XwSecondDigit(std::atof(m_Relay.FirmwareVersionText().GetString()) > 1.6);
    xw.Format("XW%X%X", SystemSettings[LSS_EXPANSION] & 0x0F, second & 0x0F);
    // Its refusal is passed over; a relay that stopped answering has taken
    // the link down with its message, and the write ends here.
    if (!SendPlain(xw.GetString(), lad::IDX_XW, reply) && !LinkState().LinkOpen()) {
        m_Relay.SetProgramWriteRunning(0);
        return;
    }
    LinkState().LinkSetTimer(LAD_TIMER_PROGRAM_WRITE, 400);
    LinkState().LinkSetTimer(LAD_TIMER_STATUS_POLL, 400);
}

void CRQ7LADDERView::RunProgramWrite()
{
    lad::TransferRelay relay = TransferTarget();
    const bool newer = FirmwareVersion > 2.5f;
    lad::CLadderProgramTransfer transfer(m_Protocol, ProgressWindow(), this);
    // A relay that stopped answering has been reported by the exchange: one
    // message per failure.
    const CLinkReportMark reported;
    bool done;
    if (newer) {
        done = transfer.WriteProgram(*this, m_BlockUsage, relay);
        FirmwareVersion = relay.Firmware;
    } else
        done = transfer.WriteProgramLegacy(*this, m_BlockUsage, relay);
    HideProgressWindow();
    if (done) {
        m_Relay.SetRelayProgramCleared(0);
        LinkUi().MessageBox(Text(IDS_LAD_WRITE_DONE, "The program has been written to the relay."));
        // The Run command starts the relay: it goes online, and the program
        // just written is not offered for reading.
        if (m_Relay.StoppedForWrite() && LinkUi().Confirm(Text(IDS_LAD_START_AGAIN, "Start the relay again?")))
            OnRun();
        // The legacy image carries no comments: after its write a read still clears them.
        if (newer)
            LinkState().m_nClearCommentsOnRead = 0;
    } else if (m_Relay.RelayProgramCleared() && !reported.Reported()) {
        LinkUi().MessageBox(Text(IDS_LAD_WRITE_INCOMPLETE,
            "The write did not complete: the relay's program is incomplete. Write the program again."));
    }
    m_Relay.SetProgramWriteRunning(0);
    Invalidate(TRUE);
}

// The relay's status ("MR") into `status`: the firmware version and edition
// it tells are taken. The relay's model code, or -1 when the exchange failed.
int CRQ7LADDERView::QueryRelayStatus(BYTE* status)
{
    if (!SendPlain("MR", lad::IDX_MR, status))
        return -1;
    FirmwareVersion = float(status[STATUS_FIRMWARE] - '0') + float(status[STATUS_FIRMWARE + 1] - '0') * 0.1f;
    m_Relay.SetEditionMarker(status[FRAME_EDITION] == '2' ? "OVK" : "");
    LinkState().SetFirmware(FirmwareVersion);
    return HexCharToInt(char(status[STATUS_MODEL_CODE])) * 16 + HexCharToInt(char(status[STATUS_MODEL_CODE + 1]));
}

// Relays above 3.0 tell their firmware to the hundredth ("SRV").
bool CRQ7LADDERView::RefineFirmwareVersion()
{
    if (FirmwareVersion <= 3.0f)
        return true;
    BYTE reply[200] = {};
    if (!SendPlain("SRV", lad::IDX_SRV, reply))
        return false;
    const BYTE* v = reply + SRV_FIRMWARE;
    FirmwareVersion = float(HexDigit(v[0])) + float(HexDigit(v[1])) * 0.1f + float(HexDigit(v[2])) * 0.01f;
    return true;
}

// What Read and Compare check before they read: the relay edits ladder
// programs ("SR" into `sr`), its status ("MR" into `status`) and its
// password. The relay's model code, or -1 with the reason told.
int CRQ7LADDERView::OpenReadingLink(BYTE* sr, BYTE* status)
{
    TakeLink();
    if (!SendPlain("SR", lad::IDX_SR, sr))
        return -1;
    if (sr[SETTINGS_EDIT_MODE] != '0') {
        LinkUi().ShowMessage(Text(IDS_LAD_NOT_LADDER_MODE, "The relay is not in ladder mode."));
        return -1;
    }
    const int modelCode = QueryRelayStatus(status);
    if (modelCode < 0 || (status[STATUS_PASSWORD] == '1' && !PasswordStep(1)))
        return -1;
    return modelCode;
}

void CRQ7LADDERView::OnRead()
{
    if (!LinkOpen())
        return;
    if (SimulationRunning())
        OnSimulator();
    BYTE sr[200] = {}, status[200] = {};
    const int modelCode = OpenReadingLink(sr, status);
    if (modelCode < 0)
        return;
    if (status[STATUS_RUNNING] == '1') {
        OnMonitor();
        return;
    }
    m_Relay.SetReadRelayLocked(status[STATUS_PASSWORD] == '1');
    if (!RefineFirmwareVersion())
        return;
    LinkState().LinkKillTimer(LAD_TIMER_STATUS_POLL);
    CLadderDocument* doc = GetDocument();
    if (!SaveBeforeRead()) {
        LinkState().LinkSetTimer(LAD_TIMER_STATUS_POLL, 400);
        return;
    }
    CheckModuleModel(modelCode, 1);
    SetDocumentModel(m_ModelListIndex, DocumentStationId());
    Invalidate(TRUE);
    LcdLanguage = HexCharToInt(char(sr[SETTINGS_LANGUAGE]));
    if (FirmwareVersion > 3.099f) {
        if (!SendPlain("SRU", 144, sr)) {
            LinkState().LinkSetTimer(LAD_TIMER_STATUS_POLL, 400); // the poll goes on after a failed "SRU"
            return;
        }
        TakeRelayLanguage(sr);
    }
    LinkState().LinkSetTimer(LAD_TIMER_STATUS_POLL, 400);
    if (doc)
        doc->m_bUntitled = 1; // the next Save asks for a file name
    m_Relay.SetProgramReadRunning(1);
    LinkState().LinkSetTimer(LAD_TIMER_PROGRAM_READ, 200);
}

// The save question in front of a read that replaces the edited program:
// Yes saves it (under its own name when it has one), No lets the edits go,
// Cancel ends the read. False after a Cancel, or a save that fails or is
// cancelled (the edits stay).
bool CRQ7LADDERView::SaveBeforeRead()
{
    CLadderDocument* doc = GetDocument();
    if (!doc || !doc->IsModified())
        return true;
    switch (AfxMessageBox(Text(IDS_LAD_SAVE_FIRST, "Save the current program first?"), MB_YESNOCANCEL)) {
    case IDYES: return doc->SaveProgram() != FALSE;
    case IDNO: return true;
    default: return false;
    }
}

void CRQ7LADDERView::RunProgramRead()
{
    lad::TransferRelay relay = TransferTarget();
    // The relay's program arrives in a copy; the edited one is replaced only
    // when every frame came.
    auto image = std::make_unique<CLadderProgram>(static_cast<const CLadderProgram&>(*this));
    lad::CLadderProgramTransfer transfer(m_Protocol, ProgressWindow(), this);
    const CLinkReportMark reported;
    bool done;
    if (FirmwareVersion > 2.5f)
        done = transfer.ReadProgram(*image, relay);
    else if ((done = transfer.ReadProgramLegacy(*image, relay)))
        ConvertLegacyProgram(*image); // the legacy image arrives in the compact layout of old programs
    if (done) {
        lad::TakeReadImage(*this, *image);
        // The program takes the relay's password: the one that unlocked it, or none.
        if (!m_Relay.ReadRelayLocked())
            Password = 0;
        PasswordSet = BYTE(Password ? 1 : 0);
        // Only the newer reader asks the relay for its expansion units.
        if (FirmwareVersion > 2.5f)
            m_Relay.SetRelayExpansionUnitCount(relay.ErCount);
    }
    HideProgressWindow();
    if (done) {
        // A front panel showing the program shows the read one from its first line.
        if (m_PanelMode && m_Panel && m_Panel->Menus().Mode() == 2 && m_Panel->Menus().Page() == 1) {
            m_Panel->Display().SetTopRow(0);
            m_Panel->ShowProgramOnLcd(0);
        }
        if (LinkState().m_nClearCommentsOnRead) {
            if (Notes())
                Notes()->RemoveAll();
            OnClearRowComments();
        }
        RecountUsage();
        RefreshScrollRange();
    } else if (!reported.Reported()) {
        // A relay that stopped answering has been reported by the exchange.
        LinkUi().MessageBox(Text(IDS_LAD_READ_INCOMPLETE,
            "The program could not be read completely. The program in the editor has not been changed."));
    }
    m_Relay.SetProgramReadRunning(0);
    Invalidate(TRUE);
}

void CRQ7LADDERView::OnCompareWithRelay()
{
    if (!LinkOpen())
        return;
    BYTE sr[200] = {}, status[200] = {}, reply[200] = {};
    if (OpenReadingLink(sr, status) < 0 || !RefineFirmwareVersion())
        return;
    // A relay that cannot tell its row layout is compared all the same; a
    // relay of firmware 2.5 and older knows 4-element rows only.
    const bool legacy = FirmwareVersion <= 2.5f;
    if (legacy ? RowLayout != 0 : SendPlain("SRM", lad::IDX_SRM, reply) && reply[SWM_SWITCHES + 3] - '0' != RowLayout) {
        LinkUi().MessageBox(Text(IDS_LAD_LAYOUT_MISMATCH, "The relay's row layout is not the one of this program."));
        return;
    }
    auto image = std::make_unique<CLadderProgram>(static_cast<const CLadderProgram&>(*this));
    lad::CLadderProgramTransfer transfer(m_Protocol, ProgressWindow(), this);
    lad::TransferRelay relay = TransferTarget();
    const CLinkReportMark reported;
    bool complete;
    if (legacy) {
        // Such a relay speaks the legacy image only: read as Read reads it.
        complete = transfer.ReadProgramLegacy(*image, relay);
        if (complete) {
            ConvertLegacyProgram(*image);
            lad::KeepUncarriedBytes(*this, *image);
        }
    } else {
        lad::ResetCompareImage(*image);
        complete = transfer.ReadRelayImage(*image, relay);
    }
    HideProgressWindow();
    Invalidate(TRUE);
    // A partly read image would list every record it missed as a difference.
    if (!complete) {
        // A relay that stopped answering has been reported by the exchange.
        if (!reported.Reported())
            LinkUi().MessageBox(Text(IDS_LAD_COMPARE_INCOMPLETE,
                "The comparison did not complete: the relay's program could not be read completely."));
        return;
    }
    std::deque<lad::CompareFinding> found = lad::CompareProgramImages(*this, *image);
    lad::ToDisplayRows(found, RowFlagTable, LAD_MAX_DISPLAYED_ROWS);
    std::deque<CheckFinding> findings;
    for (const lad::CompareFinding& f : found)
        findings.push_back({f.Row, f.Cell, f.Kind});
    ShowCheckFindings(findings);
}

void CRQ7LADDERView::OnReadRelayError()
{
    if (!LinkOpen())
        return;
    TakeLink();
    BYTE reply[200] = {};
    if (!SendPlain("ER", lad::IDX_ER, reply))
        return;
    const int d = reply[ERROR_STATE] - '0';
    if (d < 0 || d > 9) {
        LinkUi().MessageBox(Text(IDS_LAD_ERROR_FIRST, "The relay reports an error state this program does not know."));
        return;
    }
    LinkUi().MessageBox(Text(UINT(IDS_LAD_ERROR_FIRST + d), "The relay reports an error."));
}

void CRQ7LADDERView::OnUpdateReadRelayError(CCmdUI* pCmdUI) { pCmdUI->Enable(LinkOpen() != 0); }

void CRQ7LADDERView::OnUpdateTransfer(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(LinkOpen() && !OnlineMode() && !m_Relay.ProgramReadRunning() && !m_Relay.ProgramWriteRunning());
}

// The read and write timers: one tick runs the whole read or write.
bool CRQ7LADDERView::OnTransferTimer(UINT_PTR id)
{
    if (id == LAD_TIMER_PROGRAM_WRITE) {
        LinkState().LinkKillTimer(LAD_TIMER_PROGRAM_WRITE);
        RunProgramWrite();
        return true;
    }
    if (id == LAD_TIMER_PROGRAM_READ) {
        LinkState().LinkKillTimer(LAD_TIMER_PROGRAM_READ);
        RunProgramRead();
        m_Relay.SetReadInProgress(0);
        return true;
    }
    // Online mode entered with a read first starts the relay once the read is over.
    if (id == LAD_TIMER_RUN_AFTER_READ) {
        // The read pumps messages while it runs: a tick that comes meanwhile
        // leaves the timer running, and "RU" waits until the read is over.
        if (m_Relay.ReadInProgress())
            return true;
        LinkState().LinkKillTimer(LAD_TIMER_RUN_AFTER_READ);
        BYTE reply[200] = {};
        SendPlain("RU", 6, reply);
        m_Relay.SetRunPending(0);
        return true;
    }
    return false;
}
