#include "ladder/link/ladprotocol.h"

#include "ladder/model/ladconstants.h"
#include "link/framehead.h"
#include "link/linkglobals.h"
#include "link/linkport.h"
#include "link/linkui.h"
#include "link/modprotocol.h"
#include "ladder/link/sharededitor.h"
#include "link/relayexchange.h"

namespace lad {

static_assert(int(TRANSACT_FAILED) == int(::TRANSACT_FAILED) && int(TRANSACT_RECOVERED) == int(::TRANSACT_RECOVERED) &&
                  int(TRANSACT_OK) == int(::TRANSACT_OK) && int(TRANSACT_SKIPPED) == int(::TRANSACT_RAW_ONLINE),
              "the ladder's exchange results are the shared routine's");

CLadLinkView* g_pLinkView = nullptr;
CLadLinkView* g_pCurrentView = nullptr;
int g_IdSearchMode = 0;
int g_bLinkErrorPosted = 0;
int g_bLinkLost = 0;
int g_bReconnect = 0;

// Lengths in bytes (STX to ETX) of the request and of the accepted reply of
// every command index; 0 for the indices the ladder editor does not use.
// Two entries serve the image of firmware 2.5 and older beyond the frames
// the tables always held: 88 is the 26-byte reply of a clock record in mode
// 3 (the routine chooses it from the reply), 114 the 103-byte PWM write.
const int RequestLengths[LADDER_COMMAND_COUNT] = {
     10,  12,   0,  10,  10,  10,  10,  14,   0,   0,  // 0-9
      0,   0,   0,   0,   0,   0,   0,   0,   0,   0,  // 10-19
      0,   0,   0,   0,   0,   0,   0,   0,   0,   0,  // 20-29
      0,   0,   0,   0,   0,   0,   0,   0,  13,   0,  // 30-39
     13,  13,  13,  13,  27,   0,  13,  13,  13,  13,  // 40-49
     14,  18,   0,  19,   0,  30,  23,  25,  23,  10,  // 50-59
     16,  11,  17,  13,  12,  76,   0,   0,  10,  12,  // 60-69
     10,  13,  67,  29,  28,  37,  31,  27,  26,  78,  // 70-79
    121,  20,  12,  13,  13,  13,  13,  13,  13,  13,  // 80-89
     13,  13,  18,  11,  36,  11,  13,  13,  14,  14,  // 90-99
     14,  14,  12,  13,  13,  13,  13,  13,  11,  13,  // 100-109
     13,  51,  24,  26, 103,  24,  62,  26,  20,  38,  // 110-119
     56,  49,  70,  13,  13,  13,  13,  76,  16,  21,  // 120-129
     16,  44,   0,  16,  13,  13,  13,  13,  13,  16,  // 130-139
     40,  31,  14,  23,  11,  11,  93,  12,  // 140-147
};

const int ReplyLengths[LADDER_COMMAND_COUNT] = {
     14,  10,   0,  16,  10,  10,  10,  11,   0,   0,  // 0-9
      0,   0,   0,   0,   0,   0,   0,   0,   0,   0,  // 10-19
      0,   0,   0,   0,   0,   0,   0,   0,   0,   0,  // 20-29
      0,   0,   0,   0,   0,   0,   0,   0,  15,   0,  // 30-39
     16,  20,  24,  42,  13,   0,  12,  41,  18,  22,  // 40-49
     10,  13,   0,  13,   0,  13,  13,  13,  13,  16,  // 50-59
     10,  16,  10,  24,  76,  12,   0,   0,  12,  10,  // 60-69
     12,  14,  12,  13,  13,  13,  13,  13,  13,  13,  // 70-79
     13,  13,  67,  29,  28,  37,  31,  27,  26,  78,  // 80-89
    121,  20,  11,  18,  11,  36,  26,  20,  38,  56,  // 90-99
     49,  70,  51,  24,  26,  24,  24,  62,  16, 103,  // 100-109
     20,  12,  13,  13,  13,  13,  13,  13,  13,  14,  // 110-119
     14,  14,  14,  11,  25,  11,  73,  10, 128,  14,  // 120-129
     44,  16,   0,  22,  18,  19,  23,  24,  22,  40,  // 130-139
     16,  14,  31,  11,  23,  14,  12,  93,  // 140-147
};

void ShowLinkText(const CString& text) { ShowLinkMessage(text, LinkUi().IsUiThread()); }

namespace {

const BYTE ETX = 0x03;
// Posted to the main frame when the link is lost while online: it leaves
// online mode through the Monitor command.
constexpr UINT WM_LINK_LOST = 0x0400 + 1;

// The choices of the ladder editor's exchange.

// Bytes of the reply cleared before each attempt at the least.
constexpr int REPLY_CLEAR_MIN = 30;
// A refusal is looked for within this many bytes at the least.
constexpr int REFUSAL_SCAN_MIN = 10;
// The poll step while the identification waits for its reply.
constexpr int IDENTIFY_POLL_MS = 30;
// The character between the first value and the last four of "SW".
constexpr BYTE SETTINGS_FILLER = '0';
// Firmware above this reads the newer reply forms.
constexpr double NEWER_FIRMWARE = 2.5;
// The 26-byte reply of a clock-switch record in mode 3 (firmware 2.5 and older).
constexpr int LEGACY_CLOCK_MODE_3_REPLY = 88;
// Online current values: where the ETX of each reply form stands.
constexpr int ONLINE_ETX_SCAN = 30;
constexpr int COUNTER_VALUE_ETX = 18;
constexpr int PWM_VALUE_ETX = 21;
constexpr int LEGACY_COUNTER_VALUE_ETX = 15;

// The view the link belongs to; a neutral one before any view opened a link.
CLadLinkView& LinkView()
{
    static CLadLinkView none;
    return g_pLinkView ? *g_pLinkView : none;
}

CLinkView& LinkViewOfEdition() { return LinkView(); }

// Firmware above 2.5, as the current view reports it.
bool NewerFirmware()
{
    const CLadLinkView* v = g_pCurrentView ? g_pCurrentView : g_pLinkView;
    return v && CompareFirmware(v->Firmware(), NEWER_FIRMWARE) > 0;
}

CString ErrorTextEntry(int entry) { return ModuleErrorText(kLadLinkTextIds, entry); }

CString CodeText(int code) // code '1'..'8'
{
    return ErrorTextEntry(code - '1');
}

bool IsErrorCode(char code) { return code >= '1' && code <= '8'; }

int Judge(const RelayAttempt& a);

void ReportFailure(CLadLinkView& view)
{
    view.m_bLinkErrorFlag = 1;
    g_bLinkErrorPosted = 1;
    LinkUi().PostMainMessage(WM_LINK_LOST, 0, 0);
    g_bLinkLost = 1;
}

void TakeLinkDown(CLinkView& base)
{
    CLadLinkView& view = static_cast<CLadLinkView&>(base);
    if (view.LinkOpen()) {
        view.ClearLinkOpen();
        view.m_nClearCommentsOnRead = 1;
        view.LinkKillTimer(LAD_TIMER_STATUS_POLL);
        g_LinkPort.Close();
        view.OnLinkStateChanged();
    }
    if (view.Online() && !g_bLinkErrorPosted)
        ReportFailure(view);
}

void ShowRefusal(char code, bool mayShow)
{
    if (IsErrorCode(code))
        ShowLinkMessage(CodeText(code), mayShow);
    else if (code == '9')
        ShowLinkMessage(LinkCommErrorText(kLadLinkTextIds), mayShow);
    else if (code == 'A')
        ShowLinkMessage(ErrorTextEntry(MODULE_ERROR_EDITION), mayShow);
}

void ShowIdentifyRefusal(char code, const BYTE* reply, bool mayShow)
{
    if (IsErrorCode(code))
        ShowLinkMessage(CodeText(code), mayShow);
    else if (code == '9')
        ShowLinkMessage(ErrorTextEntry(MODULE_ERROR_EDITION), mayShow);
    else
        ShowLinkMessage(reply[FRAME_EDITION] == '1' ? CodeText('7') : CString(), mayShow);
}

void SearchClosedLink(CLinkView& view) { static_cast<CLadLinkView&>(view).m_nClearCommentsOnRead = 1; }

void SearchFound(CLinkView& view, int station)
{
    view.ShowStationNumber(station);
    view.OnLinkStateChanged();
}

void SearchFailed(CLinkView& base)
{
    CLadLinkView& view = static_cast<CLadLinkView&>(base);
    if (view.Online() && !g_bLinkErrorPosted)
        ReportFailure(view);
    g_bLinkLost = 1;
    view.OnLinkStateChanged();
}

void StationAdopted(CLinkView& view, int station) { view.ShowStationNumber(station); }

void StationNotAdopted(CLinkView& view, int) { TakeLinkDown(view); }

void NoRelay(CLinkView& view)
{
    TakeLinkDown(view);
    if (!view.Online())
        ShowLinkMessage(LinkCommErrorText(kLadLinkTextIds), LinkUi().IsUiThread());
    else
        g_bLinkLost = 1;
}

// What the ladder editor's relays take otherwise than the diagram editor's.
const RelayEdition kLadderEdition{
    .requestLengths = RequestLengths,
    .replyLengths = ReplyLengths,
    .commandCount = LADDER_COMMAND_COUNT,
    .readIdIndex = LCI_READ_ID,
    .readClockIndex = LCI_READ_CLOCK,
    .writeClockIndex = LCI_WRITE_CLOCK,
    .writeSwnIndex = LCI_WRITE_SWN,
    .readSrnIndex = LCI_READ_SRN,
    .writeSettingsIndex = LCI_WRITE_SETTINGS,
    .texts = kLadLinkTextIds,
    .errorText = ErrorTextEntry,
    .idSearch = &g_IdSearchMode,
    .statusTimer = LAD_TIMER_STATUS_POLL,
    .readTimer = LAD_TIMER_PROGRAM_READ,
    .writeTimer = LAD_TIMER_PROGRAM_WRITE,
    .statusPeriodMs = LINK_STATUS_MS,
    .digits = &kWrappedDigits,
    .settingsFiller = SETTINGS_FILLER,
    // The ladder's relays are identified at station "01" whatever the document says.
    .identifyAtFixedStation = true,
    .linkView = LinkViewOfEdition,
    .newerFirmware = NewerFirmware,
    .minimumReplyClear = REPLY_CLEAR_MIN,
    .judge = Judge,
    // A refusal is shown from any thread (posted from a worker), before the station search.
    .minimumRefusalScan = REFUSAL_SCAN_MIN,
    .showRefusal = ShowRefusal,
    .searchClosedLink = SearchClosedLink,
    .searchFound = SearchFound,
    .searchFailed = SearchFailed,
    .identifyOutsideLock = true,
    .identifyLocksEachAttempt = true,
    .identifyPollMs = IDENTIFY_POLL_MS,
    .identifyRecounts = true,
    .showIdentifyRefusal = ShowIdentifyRefusal,
    .stationAdopted = StationAdopted,
    .stationNotAdopted = StationNotAdopted,
    .noRelay = NoRelay,
};

// Online current values ("BRC", and "BRP" with newer firmware): the reply's
// length follows from where its ETX lies; a reply longer than the caller's
// index expects is asked for once more with the longer index.
int ReChooseOnline(const RelayAttempt& a)
{
    int p = ONLINE_ETX_SCAN;
    for (int i = 0; i < ONLINE_ETX_SCAN; ++i)
        if (a.reply[i] == ETX) {
            p = i;
            break;
        }
    const bool counter = a.request[FRAME_DATA] == 'C';
    int chosen;
    if (a.newerFirmware) {
        chosen = counter ? (p == COUNTER_VALUE_ETX ? LCI_READ_COUNTER_VALUE : LCI_READ_COUNTER_LONG)
                         : (p == PWM_VALUE_ETX ? LCI_READ_PWM : LCI_READ_PWM_LONG);
        if (chosen != a.index) {
            g_LinkPort.clear();
            if (a.nesting == 0)
                RelayTransact(kLadderEdition, a.request, chosen, a.reply, 1);
        }
    } else {
        chosen = p == LEGACY_COUNTER_VALUE_ETX ? LCI_LEGACY_COUNTER_VALUE : LCI_LEGACY_COUNTER_8_VALUE;
    }
    return ::CModuleProtocol::IsFrameIntact(a.reply, ReplyLengths[chosen]) && a.reply[FRAME_MARK] == '#' ? TRANSACT_OK
                                                                                                        : TRANSACT_SKIPPED;
}

bool Is(const BYTE* frame, char first, char second)
{
    return frame[FRAME_COMMAND] == BYTE(first) && frame[FRAME_COMMAND_2] == BYTE(second);
}

// A parameter reply ("FR") may come in another form than the one asked for:
// the form in force is re-chosen from the reply.
int Judge(const RelayAttempt& a)
{
    const BYTE* reply = a.reply;
    if (reply[FRAME_STX] == 0 || reply[FRAME_MARK] != '#')
        return 0;
    const bool newer = a.newerFirmware;
    if (Is(reply, 'F', 'R') && reply[FRAME_DATA] == 'P' && reply[FRR_P_MODE] == '2') {
        a.inForce = LCI_READ_P_SHORT;
        g_LinkPort.clear();
    } else if (Is(reply, 'F', 'R') && reply[FRAME_DATA] == 'C' &&
               reply[newer ? FRR_MODE : LFR_C_MODE] == '8') {
        a.inForce = LCI_READ_C_LONG;
        g_LinkPort.clear();
    } else if (!newer && Is(reply, 'F', 'R') && reply[FRAME_DATA] == 'R' && reply[LFR_R_MODE] == '3') {
        a.inForce = LEGACY_CLOCK_MODE_3_REPLY;
        g_LinkPort.clear();
    }
    if (LinkView().Online() && Is(a.request, 'B', 'R') &&
        (a.request[FRAME_DATA] == 'C' || (a.request[FRAME_DATA] == 'P' && newer)))
        return ReChooseOnline(a);
    return ::CModuleProtocol::IsFrameIntact(reply, ReplyLengths[a.inForce]) ? TRANSACT_OK : 0;
}

RelayExchangeFn Through(CModuleProtocol* protocol)
{
    return [protocol](BYTE* request, int index, BYTE* reply) { return protocol->Exchange(request, index, reply); };
}

} // namespace

bool DecodeStationReply(const BYTE* reply, int* station)
{
    const int s = StationOfIdReply(reply);
    if (s < 0)
        return false;
    *station = s;
    return true;
}

// A clock reply ("BRR01") ends with ETX at this byte.
constexpr int CLOCK_REPLY_ETX = 23;

bool DecodeClockReply(const BYTE* reply, ModuleClockValues& clock)
{
    if (reply[CLOCK_REPLY_ETX] != ETX)
        return false;
    TakeClockFields(reply, clock);
    return true;
}

bool DecodeSRNReply(const BYTE* reply, int values[16]) { return DecodeSRN(reply, kWrappedDigits, values); }

const RelayEdition& LadderEdition() { return kLadderEdition; }

void CModuleProtocol::BuildFrame(BYTE* f, const char* letters, int index)
{
    RelayBuildFrame(kLadderEdition, f, letters, index);
}

// The frame checks are the shared protocol's: one checksum rule for both editors.
void CModuleProtocol::AppendChecksum(BYTE* frame, int length) { ::CModuleProtocol::AppendChecksum(frame, length); }

bool CModuleProtocol::IsReplyIntact(const BYTE* reply, int length)
{
    return ::CModuleProtocol::IsFrameIntact(reply, length);
}

void CModuleProtocol::BuildReadIdFrame(BYTE* f) { RelayBuildReadIdFrame(kLadderEdition, f); }

void CModuleProtocol::BuildSWFrame(BYTE* f, int a, int b, int c, int d, int e)
{
    RelayBuildSWFrame(kLadderEdition, f, a, b, c, d, e);
}

void CModuleProtocol::BuildERFrame(BYTE* f) { BuildFrame(f, "ER", LCI_READ_ERROR); }

int CModuleProtocol::Transact(BYTE* request, int index, BYTE* reply)
{
    return RelayTransact(kLadderEdition, request, index, reply);
}

int CModuleProtocol::Exchange(BYTE* request, int index, BYTE* reply)
{
    return RelayExchange(kLadderEdition, request, index, reply);
}

int CModuleProtocol::IdentifyModule(BYTE* reply) { return RelayIdentify(kLadderEdition, reply); }

bool CModuleProtocol::ReadSRN(int values[16]) { return RelayReadSRN(kLadderEdition, Through(this), values); }

void CModuleProtocol::WriteClock()
{
    // The "SWN" frame of the shared builders, in the ladder editor's digits and lengths.
    RelayWriteClock(kLadderEdition, Through(this), [](BYTE* f, const int values[16]) {
        ::CModuleProtocol shared;
        shared.UseEditor(LadderEditor());
        shared.BuildSWNFrame(f, values);
    });
}

void CModuleProtocol::ReadClock() { RelayReadClock(kLadderEdition, Through(this)); }

} // namespace lad
