#include "ladder/link/ladprotocol.h"

#include "link/framehead.h"
#include "link/linkglobals.h"
#include "portkit/linkmutex.h"
#include "link/linkport.h"
#include "link/linkui.h"
#include "link/modprotocol.h"

#include <chrono>
#include <cstring>
#include <thread>
#include "ladder/model/ladconstants.h"

namespace lad {

namespace {

const BYTE STX = 0x02;
const BYTE ETX = 0x03;
// Posted to the main frame when the link is lost while online: it leaves
// online mode through the Monitor command.
constexpr UINT WM_LINK_LOST = 0x0400 + 1;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool Used(int index)
{
    return index >= 0 && index < LADDER_COMMAND_COUNT && RequestLengths[index] > 0;
}

// The view the link belongs to; a neutral one before any view opened a link.
CLadLinkView& LinkView()
{
    static CLadLinkView none;
    return g_pLinkView ? *g_pLinkView : none;
}

// Firmware above 2.5, as the current view reports it.
bool NewerFirmware()
{
    const CLadLinkView* v = g_pCurrentView ? g_pCurrentView : g_pLinkView;
    return v && CompareFirmware(v->m_fFirmware, 2.5) > 0;
}

void WriteHead(BYTE* f)
{
    f[FRAME_STX] = STX;
    f[FRAME_MARK] = '?';
    f[FRAME_STATION] = BYTE('0' + ::LinkHolder().m_nStation / 10 % 10);
    f[FRAME_STATION_UNITS] = BYTE('0' + ::LinkHolder().m_nStation % 10);
    f[FRAME_EDITION] = BYTE(BrandCode.IsEmpty() ? 0 : BrandCode.GetAt(0));
}

// Head, letters, closed for the request length of `index`.
void Simple(BYTE* f, const char* letters, int index)
{
    WriteHead(f);
    for (int i = 0; letters[i]; ++i)
        f[5 + i] = BYTE(letters[i]);
    CModuleProtocol::AppendChecksum(f, RequestLengths[index]);
}

void Dec2At(BYTE* p, int v)
{
    p[0] = BYTE('0' + v / 10 % 10);
    p[1] = BYTE('0' + v % 10);
}

CString CodeText(int code) // code '1'..'8'
{
    return ModuleErrorText(kLadLinkTextIds, code - '1');
}

void StopTransfer(CLadLinkView& view)
{
    if (view.m_bWriting) {
        view.LinkKillTimer(LAD_TIMER_PROGRAM_WRITE);
        view.m_bWriting = 0;
    }
    if (view.m_bReading) {
        view.LinkKillTimer(LAD_TIMER_PROGRAM_READ);
        view.m_bReading = 0;
    }
}

} // namespace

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

bool DecodeStationReply(const BYTE* reply, int* station)
{
    if (reply[FRAME_STX] != STX || reply[FRAME_MARK] != '#' || reply[FRAME_COMMAND] != 'I' || reply[FRAME_COMMAND_2] != 'R')
        return false;
    const int s = Dec2(reply + FRAME_DATA);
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

bool DecodeSRNReply(const BYTE* reply, int values[16])
{
    if (!IsDecDigit(reply[SRN_MODE]) || !IsDecDigit(reply[SRN_SUMMER_VALUE]) || !IsDecDigit(reply[SRN_WINTER_VALUE]) || Dec2(reply + SRN_SUMMER_MONTH) < 0 ||
        Dec2(reply + SRN_WINTER_MONTH) < 0 || Dec2(reply + SRN_TWO_DIGIT_VALUE) < 0)
        return false;
    values[0] = reply[SRN_MODE] - '0';
    values[11] = Dec2(reply + SRN_SUMMER_MONTH);
    values[12] = reply[SRN_SUMMER_VALUE] - '0';
    values[13] = Dec2(reply + SRN_TWO_DIGIT_VALUE);
    values[14] = Dec2(reply + SRN_WINTER_MONTH);
    values[15] = reply[SRN_WINTER_VALUE] - '0';
    return true;
}

void CModuleProtocol::BuildFrame(BYTE* f, const char* letters, int index)
{
    if (index >= 0 && index < LADDER_COMMAND_COUNT)
        Simple(f, letters, index);
}

// The frame checks are the shared protocol's: one checksum rule for both editors.
void CModuleProtocol::AppendChecksum(BYTE* frame, int length) { ::CModuleProtocol::AppendChecksum(frame, length); }

bool CModuleProtocol::IsReplyIntact(const BYTE* reply, int length)
{
    return ::CModuleProtocol::IsFrameIntact(reply, length);
}

void CModuleProtocol::BuildReadIdFrame(BYTE* f)
{
    Simple(f, "IR", LCI_READ_ID);
    f[FRAME_STATION] = '0';
    f[FRAME_STATION_UNITS] = '1';
    AppendChecksum(f, RequestLengths[LCI_READ_ID]);
}

void CModuleProtocol::BuildSWFrame(BYTE* f, int a, int b, int c, int d, int e)
{
    WriteHead(f);
    auto hex = [](int v) { return BYTE(::CModuleProtocol::NibbleToHex(unsigned(v) & 15)); };
    const BYTE tail[] = {'S', 'W', hex(a), '0', hex(b), hex(c), hex(d), hex(e)};
    std::memcpy(f + FRAME_COMMAND, tail, sizeof tail);
    AppendChecksum(f, RequestLengths[LCI_WRITE_SETTINGS]);
}

void CModuleProtocol::BuildERFrame(BYTE* f) { Simple(f, "ER", LCI_READ_ERROR); }

int CModuleProtocol::Transact(BYTE* request, int index, BYTE* reply)
{
    return TransactAt(request, index, reply, 0);
}

// Online current values ("BRC", and "BRP" with newer firmware): the reply's
// length follows from where its ETX lies; a reply longer than the caller's
// index expects is asked for once more with the longer index.
int CModuleProtocol::ReChooseOnline(BYTE* request, int index, BYTE* reply, int nesting)
{
    int p = 30;
    for (int i = 0; i < 30; ++i)
        if (reply[i] == ETX) {
            p = i;
            break;
        }
    const bool counter = request[FRAME_DATA] == 'C';
    int chosen;
    if (NewerFirmware()) {
        chosen = counter ? (p == 18 ? LCI_READ_COUNTER_VALUE : LCI_READ_COUNTER_LONG) : (p == 21 ? LCI_READ_PWM : LCI_READ_PWM_LONG);
        if (chosen != index) {
            g_LinkPort.clear();
            if (nesting == 0)
                TransactAt(request, chosen, reply, 1);
        }
    } else {
        chosen = p == 15 ? LCI_LEGACY_COUNTER_VALUE : LCI_LEGACY_COUNTER_8_VALUE;
    }
    return IsReplyIntact(reply, ReplyLengths[chosen]) && reply[FRAME_MARK] == '#' ? TRANSACT_OK : TRANSACT_SKIPPED;
}

int CModuleProtocol::TransactAt(BYTE* request, int index, BYTE* reply, int nesting)
{
    if (!request || !reply || !Used(index))
        return TRANSACT_FAILED;
    CLadLinkView& view = LinkView();
    const bool newer = NewerFirmware();
    const bool mayShow = LinkUi().IsUiThread();
    {
        CLinkLock lock(g_LinkPort.LinkMutex()); // released on every way out of this scope
        int e = index;
        for (int attempt = 1; attempt <= 3; ++attempt) {
            // The whole expected reply is cleared, not only its first bytes: a
            // short reading must not be completed by bytes of an earlier one.
            std::memset(reply, 0, std::size_t(ReplyLengths[e] > 30 ? ReplyLengths[e] : 30));
            g_LinkPort.PurgeInput();
            g_LinkPort.CommandSend(request, RequestLengths[e], reply, ReplyLengths[e]);
            if (reply[FRAME_STX] != 0 && reply[FRAME_MARK] == '#') {
                if (reply[FRAME_COMMAND] == 'F' && reply[FRAME_COMMAND_2] == 'R' && reply[FRAME_DATA] == 'P' && reply[10] == '2') {
                    e = 96;
                    g_LinkPort.clear();
                } else if (reply[FRAME_COMMAND] == 'F' && reply[FRAME_COMMAND_2] == 'R' && reply[FRAME_DATA] == 'C' && reply[newer ? 11 : 16] == '8') {
                    e = 85;
                    g_LinkPort.clear();
                } else if (!newer && reply[FRAME_COMMAND] == 'F' && reply[FRAME_COMMAND_2] == 'R' && reply[FRAME_DATA] == 'R' && reply[10] == '3') {
                    e = 88;
                    g_LinkPort.clear();
                }
                if (view.m_bOnline && request[FRAME_COMMAND] == 'B' && request[FRAME_COMMAND_2] == 'R' &&
                    (request[FRAME_DATA] == 'C' || (request[FRAME_DATA] == 'P' && newer)))
                    return ReChooseOnline(request, index, reply, nesting);
                if (IsReplyIntact(reply, ReplyLengths[e]))
                    return TRANSACT_OK;
            }
            if (view.m_bOnline && request[FRAME_COMMAND] == 'B' && request[FRAME_COMMAND_2] == 'R')
                return TRANSACT_SKIPPED;
            if (request[FRAME_COMMAND] == 'P' && request[FRAME_COMMAND_2] == 'W')
                return TRANSACT_FAILED;
        }
        const char code = ::CModuleProtocol::RefusalCode(reply, ReplyLengths[e] > 10 ? ReplyLengths[e] : 10);
        if (code) {
            StopTransfer(view);
            view.HideTransferProgress();
            if (code >= '1' && code <= '8')
                ShowLinkText(CodeText(code));
            else if (code == '9')
                ShowLinkText(LinkCommErrorText(kLadLinkTextIds));
            else if (code == 'A')
                ShowLinkText(ModuleErrorText(kLadLinkTextIds, MODULE_ERROR_EDITION));
            return TRANSACT_FAILED;
        }
        if (g_IdSearchMode) {
            if (!view.m_bLinkOpen)
                return TRANSACT_FAILED;
            view.LinkKillTimer(LAD_TIMER_STATUS_POLL);
            const BYTE tcp = view.m_bTcpIpLink;
            view.ClearLinkOpen();
            view.m_nClearCommentsOnRead = 1;
            view.LinkKillTimer(LAD_TIMER_PROGRAM_READ);
            view.LinkKillTimer(LAD_TIMER_PROGRAM_WRITE);
            int found = -1;
            // The search is a dialog: only the user-interface thread runs it.
            if (mayShow && LinkUi().RunIdSearch(view.m_nIdSearchFirst, view.m_nIdSearchLast, &found) && found >= 0 &&
                found <= 99) {
                view.SetDocStationId(found);
                ::LinkHolder().m_nStation = found;
                view.m_bLinkOpen = 1;
                view.m_bTcpIpLink = tcp;
                view.LinkSetTimer(LAD_TIMER_STATUS_POLL, 400);
                view.ShowStationNumber(found);
                view.OnLinkStateChanged();
                return TRANSACT_FAILED;
            }
            if (g_LinkPort.IsOpen())
                g_LinkPort.Close();
            if (view.m_bOnline && !g_bLinkErrorPosted)
                ReportFailure(view);
            g_bLinkLost = 1;
            view.OnLinkStateChanged();
            return TRANSACT_FAILED;
        }
        view.m_bReading = 0;
        view.m_bWriting = 0;
        view.LinkKillTimer(LAD_TIMER_PROGRAM_READ);
        view.LinkKillTimer(LAD_TIMER_PROGRAM_WRITE);
    }
    // Identification: the lock is free again, IdentifyModule takes it per attempt.
    return AfterThreeFailures(reply, mayShow);
}

int CModuleProtocol::AfterThreeFailures(const BYTE*, bool mayShow)
{
    CLadLinkView& view = LinkView();
    BYTE id[200] = {};
    if (!IdentifyModule(id)) {
        TakeLinkDown(view);
        if (!view.m_bOnline)
            ShowLinkText(LinkCommErrorText(kLadLinkTextIds));
        else
            g_bLinkLost = 1;
        return TRANSACT_FAILED;
    }
    int s = -1;
    if (!DecodeStationReply(id, &s))
        s = -1;
    if (s >= 0 && s == view.GetDocStationId())
        return TRANSACT_RECOVERED;
    if (view.m_bLinkOpen)
        view.LinkKillTimer(LAD_TIMER_STATUS_POLL);
    // The question is a dialog: a worker thread takes the answer Cancel.
    if (s >= 0 && s <= 99 && !view.m_bOnline && mayShow &&
        LinkUi().Confirm(LinkReplaceIdText(kLadLinkTextIds))) {
        view.SetDocStationId(s);
        ::LinkHolder().m_nStation = s;
        if (view.m_bLinkOpen)
            view.LinkSetTimer(LAD_TIMER_STATUS_POLL, 400);
        view.UpdateDataLinkBlocks();
        view.ShowStationNumber(s);
        return TRANSACT_RECOVERED;
    }
    TakeLinkDown(view);
    return TRANSACT_FAILED;
}

void CModuleProtocol::TakeLinkDown(CLadLinkView& view)
{
    if (view.m_bLinkOpen) {
        view.ClearLinkOpen();
        view.m_nClearCommentsOnRead = 1;
        view.LinkKillTimer(LAD_TIMER_STATUS_POLL);
        g_LinkPort.Close();
        view.OnLinkStateChanged();
    }
    if (view.m_bOnline && !g_bLinkErrorPosted)
        ReportFailure(view);
}

void CModuleProtocol::ReportFailure(CLadLinkView& view)
{
    view.m_bLinkErrorFlag = 1;
    g_bLinkErrorPosted = 1;
    LinkUi().PostMainMessage(WM_LINK_LOST, 0, 0);
    g_bLinkLost = 1;
}

int CModuleProtocol::Exchange(BYTE* request, int index, BYTE* reply)
{
    int r = Transact(request, index, reply);
    if (r != TRANSACT_RECOVERED)
        return r;
    // The buffer holds no answer to this request: address it to the station
    // now in force (the identification frame keeps its fixed "01") and send it again.
    if (!(request[FRAME_COMMAND] == 'I' && request[FRAME_COMMAND_2] == 'R')) {
        request[FRAME_STATION] = BYTE('0' + ::LinkHolder().m_nStation / 10 % 10);
        request[FRAME_STATION_UNITS] = BYTE('0' + ::LinkHolder().m_nStation % 10);
        AppendChecksum(request, RequestLengths[index]);
    }
    r = Transact(request, index, reply);
    if (r != TRANSACT_RECOVERED)
        return r;
    ShowLinkText(LinkCommErrorText(kLadLinkTextIds));
    return TRANSACT_FAILED;
}

int CModuleProtocol::IdentifyModule(BYTE* reply)
{
    CLadLinkView& view = LinkView();
    BYTE frame[16] = {};
    BuildReadIdFrame(frame);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        CLinkLock lock(g_LinkPort.LinkMutex()); // one hold per attempt
        std::memset(reply, 0, 200);
        if (g_LinkPort.Write(frame, std::uint32_t(RequestLengths[LCI_READ_ID]), nullptr, nullptr, 800) == 0) {
            std::uint32_t readTime = 1000;
            if (!g_LinkPort.GetReadTimeoutConstant(&readTime))
                readTime = 1000;
            long waiting = 0;
            for (std::uint32_t i = 0; i < readTime / 30; ++i) {
                waiting = g_LinkPort.BytesWaiting();
                if (waiting == ReplyLengths[LCI_READ_ID])
                    break;
                Pause(30);
            }
            Pause(2);
            waiting = g_LinkPort.BytesWaiting();
            if (waiting > 0)
                g_LinkPort.Read(reply, std::uint32_t(waiting), nullptr, nullptr, CSerial::WAIT_LINK_TIMER);
        }
        if (reply[FRAME_MARK] == '#' && IsReplyIntact(reply, ReplyLengths[LCI_READ_ID]))
            return 1;
        const char code = ::CModuleProtocol::RefusalCode(reply, 160);
        if (!code)
            continue;
        if (code == 'A') {
            ShowLinkText(ModuleErrorText(kLadLinkTextIds, MODULE_ERROR_EDITION));
            continue;
        }
        if (view.m_bWriting) {
            view.LinkKillTimer(LAD_TIMER_PROGRAM_WRITE);
            view.m_bWriting = 0;
        } else if (view.m_bReading) {
            view.LinkKillTimer(LAD_TIMER_PROGRAM_READ);
            view.m_bReading = 0;
        } else if (view.m_bOnline) {
            view.LinkKillTimer(LAD_TIMER_STATUS_POLL);
        }
        view.HideTransferProgress();
        if (code >= '1' && code <= '8')
            ShowLinkText(CodeText(code));
        else if (code == '9')
            ShowLinkText(ModuleErrorText(kLadLinkTextIds, MODULE_ERROR_EDITION));
        else
            ShowLinkText(reply[FRAME_EDITION] == '1' ? CodeText('7') : CString());
        return 0;
    }
    return 0;
}

bool CModuleProtocol::ReadSRN(int values[16])
{
    BYTE f[16] = {};
    BYTE r[200] = {};
    Simple(f, "SRN", LCI_READ_SRN);
    if (Exchange(f, LCI_READ_SRN, r) != TRANSACT_OK)
        return false;
    if (DecodeSRNReply(r, values))
        return true;
    ShowLinkText(LinkCommErrorText(kLadLinkTextIds));
    return false;
}

void CModuleProtocol::WriteClock()
{
    BYTE f[40] = {};
    BYTE r[200] = {};
    BuildReadIdFrame(f);
    if (Exchange(f, LCI_READ_ID, r) != TRANSACT_OK)
        return;
    int station = -1;
    if (!DecodeStationReply(r, &station)) {
        ShowLinkText(LinkCommErrorText(kLadLinkTextIds));
        return;
    }
    ::LinkHolder().m_nStation = station;
    std::memset(f, 0, sizeof f);
    WriteHead(f);
    std::memcpy(f + FRAME_COMMAND, "BWR010", 6);
    f[SET_CLOCK_WEEKDAY] = BYTE(::CModuleProtocol::NibbleToHex(unsigned(ModuleClock.weekday) & 15));
    Dec2At(f + SET_CLOCK_HOUR, ModuleClock.hour);
    Dec2At(f + SET_CLOCK_MINUTE, ModuleClock.minute);
    Dec2At(f + SET_CLOCK_SECOND, ModuleClock.second);
    Dec2At(f + SET_CLOCK_YEAR, ModuleClock.year);
    Dec2At(f + SET_CLOCK_MONTH, ModuleClock.month);
    Dec2At(f + SET_CLOCK_DAY, ModuleClock.day);
    AppendChecksum(f, RequestLengths[LCI_WRITE_CLOCK]);
    if (Exchange(f, LCI_WRITE_CLOCK, r) == TRANSACT_FAILED)
        return;
    CLinkView* view = LinkUi().ActiveView();
    if (view && CompareFirmware(view->m_fFirmware, 2.5) > 0 && !view->m_bOnline) {
        ::CModuleProtocol shared; // the "SWN" builder is the diagram editor's
        shared.BuildSWNFrame(f, view->m_nSettingValue);
        Exchange(f, LCI_WRITE_SWN, r);
    }
}

void CModuleProtocol::ReadClock()
{
    BYTE f[16] = {};
    BYTE r[200] = {};
    Simple(f, "BRR01", LCI_READ_CLOCK);
    if (Exchange(f, LCI_READ_CLOCK, r) != TRANSACT_OK)
        return;
    DecodeClockReply(r, ModuleClock);
}

} // namespace lad
