#include "link/relayexchange.h"

#include "link/framehead.h"
#include "link/linkport.h"
#include "link/linkui.h"
#include "link/linkview.h"
#include "link/modprotocol.h"
#include "platform/core/hexdigit.h"
#include "portkit/linkmutex.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

namespace {

const BYTE STX = 0x02;

// Every exchange attempts its request this many times.
constexpr int ATTEMPTS = 3;
// The identification's reply buffer, and how far in it a refusal is looked for.
constexpr int ID_REFUSAL_SCAN = 160;
// The identification's request buffer.
constexpr int ID_REQUEST_BUFFER = 16;
// Write time-out of the identification request, and the read time-out the
// wait falls back on when the port cannot tell its own.
constexpr std::uint32_t ID_WRITE_TIMEOUT_MS = 800;
constexpr std::uint32_t ID_DEFAULT_READ_MS = 1000;
// The pause after the reply is complete (or the wait is over), before reading.
constexpr int ID_SETTLE_MS = 2;
// The highest station number.
constexpr int STATION_MAX = 99;
// Relays above this firmware take the daylight-saving settings with the clock.
constexpr double SWN_FIRMWARE = 2.5;
// Buffers of the clock and daylight-saving exchanges.
constexpr int SHORT_REQUEST_BUFFER = 16;
constexpr int CLOCK_REQUEST_BUFFER = 40;
constexpr int REPLY_BUFFER = 200;
constexpr int SRN_VALUE_COUNT = 16;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Set when the routine took the link down (the port closed) and told the
// user so; cleared when a request finds the port open again. A request on
// the link taken down fails at once: the rest of a command that goes on
// after a failed request adds no second message for the one failure.
std::atomic<bool> g_linkDownTold{false};

// Runs `takeDown`, one of the editor's ways of ending a failed exchange, and
// notes whether it closed the port and told the user.
template <class F>
void TakeLinkDown(F&& takeDown)
{
    const CLinkReportMark mark;
    takeDown();
    if (!g_LinkPort.IsOpen() && mark.Reported())
        g_linkDownTold = true;
}

bool Used(const RelayEdition& e, int index)
{
    return index >= 0 && index < e.commandCount && e.requestLengths[index] > 0;
}

bool Is(const BYTE* frame, char first, char second)
{
    return frame[FRAME_COMMAND] == BYTE(first) && frame[FRAME_COMMAND_2] == BYTE(second);
}

void Letters(BYTE* f, const char* letters)
{
    for (int i = 0; letters[i]; ++i)
        f[FRAME_COMMAND + i] = BYTE(letters[i]);
}

// Stops a running program transfer (its timer and flag).
void StopTransfer(const RelayEdition& e, CLinkView& view)
{
    if (view.Writing()) {
        view.LinkKillTimer(e.writeTimer);
        view.SetWriting(0);
    }
    if (view.Reading()) {
        view.LinkKillTimer(e.readTimer);
        view.SetReading(0);
    }
}

void RunOnPair(BYTE* p, int v)
{
    p[0] = BYTE(HexDigitChar(unsigned(v / 10)));
    p[1] = BYTE(HexDigitChar(unsigned(v % 10)));
}

BYTE RunOnHex(int v) { return BYTE(HexDigitChar(unsigned(v))); }

int UpperHexValue(BYTE c) { return IsUpperHexDigit(c) ? UpperHexDigitValue(char(c)) : -1; }

void WrappedPair(BYTE* p, int v)
{
    p[0] = BYTE('0' + v / 10 % 10);
    p[1] = BYTE('0' + v % 10);
}

BYTE WrappedHex(int v) { return BYTE(HexDigitChar(unsigned(v) & 15)); }

int DecimalValue(BYTE c) { return IsDecDigit(c) ? c - '0' : -1; }

// After three attempts without a good reply, the relay is asked for its
// station number: the request is sent again when it answers at the station
// now in force, or at one the user takes as the document's.
int Recover(const RelayEdition& e, CLinkView& view, bool mayShow)
{
    BYTE id[ID_REPLY_BUFFER] = {};
    if (!RelayIdentify(e, id)) {
        TakeLinkDown([&] { e.noRelay(view); });
        return TRANSACT_FAILED;
    }
    const int s = StationOfIdReply(id);
    if (s >= 0 && s == view.GetDocStationId())
        return TRANSACT_RECOVERED;
    if (view.LinkOpen())
        view.LinkKillTimer(e.statusTimer);
    // The question is a dialog: a worker thread, and monitoring, take the answer Cancel.
    if (s >= 0 && s <= STATION_MAX && !view.Online() && mayShow && LinkUi().Confirm(LinkReplaceIdText(e.texts))) {
        view.SetDocStationId(s);
        if (view.LinkOpen())
            view.LinkSetTimer(e.statusTimer, e.statusPeriodMs);
        view.UpdateDataLinkBlocks();
        if (e.stationAdopted)
            e.stationAdopted(view, s);
        return TRANSACT_RECOVERED;
    }
    TakeLinkDown([&] { e.stationNotAdopted(view, s); });
    return TRANSACT_FAILED;
}

// The station search runs again; the exchange fails either way.
int SearchAgain(const RelayEdition& e, CLinkView& view, bool mayShow)
{
    if (!view.LinkOpen())
        return TRANSACT_FAILED; // the station search's own exchanges end here
    view.LinkKillTimer(e.statusTimer);
    const BYTE tcp = view.TcpIpLink();
    view.ClearLinkOpen();
    if (e.searchClosedLink)
        e.searchClosedLink(view);
    view.LinkKillTimer(e.readTimer);
    view.LinkKillTimer(e.writeTimer);
    int found = -1;
    // The search is a dialog: only the user-interface thread runs it.
    if (mayShow && LinkUi().RunIdSearch(view.IdSearchFirst(), view.IdSearchLast(), &found) && found >= 0 &&
        found <= STATION_MAX) {
        view.SetDocStationId(found);
        view.SetLinkOpen(1);
        view.SetTcpIpLink(tcp);
        view.LinkSetTimer(e.statusTimer, e.statusPeriodMs);
        e.searchFound(view, found);
        return TRANSACT_FAILED;
    }
    TakeLinkDown([&] {
        if (g_LinkPort.IsOpen())
            g_LinkPort.Close();
        e.searchFailed(view);
    });
    return TRANSACT_FAILED;
}

// Result of the attempts when the relay is to be identified.
constexpr int IDENTIFY = -1;

// The attempts and what follows them under the link lock.
int Attempts(const RelayEdition& e, CLinkView& view, BYTE* request, int index, BYTE* reply, int nesting, bool newer,
             bool mayShow)
{
    if (e.beforeExchange)
        e.beforeExchange();
    int inForce = index;
    for (int attempt = 1; attempt <= ATTEMPTS; ++attempt) {
        // The whole expected reply is cleared, not only its first bytes: a
        // short reading must not be completed by bytes of an earlier one.
        std::memset(reply, 0, std::size_t(std::max(e.replyLengths[inForce], e.minimumReplyClear)));
        if (inForce != index && e.rechosenFormPauseMs > 0)
            Pause(e.rechosenFormPauseMs);
        g_LinkPort.PurgeInput();
        g_LinkPort.CommandSend(request, e.requestLengths[inForce], reply, e.replyLengths[inForce]);
        const RelayAttempt a{request, index, inForce, reply, nesting, newer};
        if (e.readOn)
            e.readOn(a);
        if (int r = e.judge(a))
            return r;
        // Monitoring a current value: the caller keeps what it had.
        if (view.Online() && Is(request, 'B', 'R'))
            return TRANSACT_RAW_ONLINE;
        // A front-panel write is not repeated.
        if (Is(request, 'P', 'W'))
            return TRANSACT_FAILED;
    }
    const bool refused = reply[FRAME_STX] == STX && reply[FRAME_MARK] == '%';
    const char code = CModuleProtocol::RefusalCode(reply, std::max(e.replyLengths[inForce], e.minimumRefusalScan));
    // The program read runs on the user-interface thread, also when it comes
    // before monitoring: a request of it that the relay refuses (a relay
    // locked by its password) ends the read with the relay's reason, not as a
    // lost link.
    const bool readRefused = code && mayShow && view.Reading();
    if (!readRefused && e.endWithoutDialog && e.endWithoutDialog(view, mayShow))
        return TRANSACT_FAILED;

    if (code || (refused && e.brokenRefusalCounts)) {
        StopTransfer(e, view);
        view.HideTransferProgress();
        e.showRefusal(code, mayShow);
        return TRANSACT_FAILED;
    }
    if (*e.idSearch)
        return SearchAgain(e, view, mayShow);
    view.SetReading(0);
    view.SetWriting(0);
    view.LinkKillTimer(e.readTimer);
    view.LinkKillTimer(e.writeTimer);
    return e.identifyOutsideLock ? IDENTIFY : Recover(e, view, mayShow);
}

} // namespace

const RelayDigits kRunOnDigits{RunOnPair, RunOnHex, UpperHexValue};
const RelayDigits kWrappedDigits{WrappedPair, WrappedHex, DecimalValue};

int RelayTransact(const RelayEdition& e, BYTE* request, int index, BYTE* reply, int nesting)
{
    if (!request || !reply || !Used(e, index))
        return TRANSACT_FAILED;
    if (g_LinkPort.IsOpen())
        g_linkDownTold = false;
    else if (g_linkDownTold)
        return TRANSACT_FAILED;
    CLinkView& view = e.linkView();
    const bool newer = e.newerFirmware();
    // Only the user-interface thread may open a dialog.
    const bool mayShow = LinkUi().IsUiThread();
    int r;
    {
        CLinkLock lock(g_LinkPort.LinkMutex()); // released on every way out of this scope
        r = Attempts(e, view, request, index, reply, nesting, newer, mayShow);
    }
    // The identification takes the lock itself, per attempt.
    return r == IDENTIFY ? Recover(e, view, mayShow) : r;
}

int RelayExchange(const RelayEdition& e, BYTE* request, int index, BYTE* reply)
{
    int r = RelayTransact(e, request, index, reply);
    if (r != TRANSACT_RECOVERED)
        return r;
    // The buffer holds no answer to this request: address it to the station
    // now in force and send it again.
    if (!(e.identifyAtFixedStation && Is(request, 'I', 'R')))
        RelayAddressTo(e, request, index, LinkHolder().Station());
    r = RelayTransact(e, request, index, reply);
    if (r != TRANSACT_RECOVERED)
        return r;
    ShowLinkMessage(LinkCommErrorText(e.texts), LinkUi().IsUiThread());
    return TRANSACT_FAILED;
}

int RelayIdentify(const RelayEdition& e, BYTE* reply)
{
    CLinkView& view = e.linkView();
    const bool mayShow = LinkUi().IsUiThread();
    BYTE frame[ID_REQUEST_BUFFER] = {};
    RelayBuildReadIdFrame(e, frame);
    const int replyLength = e.replyLengths[e.readIdIndex];
    for (int attempt = 1; attempt <= ATTEMPTS; ++attempt) {
        std::optional<CLinkLock> lock;
        if (e.identifyLocksEachAttempt)
            lock.emplace(g_LinkPort.LinkMutex());
        std::memset(reply, 0, ID_REPLY_BUFFER);
        if (e.identifyPurges)
            g_LinkPort.PurgeInput();
        if (g_LinkPort.Write(frame, std::uint32_t(e.requestLengths[e.readIdIndex]), nullptr, nullptr, ID_WRITE_TIMEOUT_MS) ==
            0) {
            std::uint32_t readTime = ID_DEFAULT_READ_MS;
            if (!g_LinkPort.GetReadTimeoutConstant(&readTime))
                readTime = ID_DEFAULT_READ_MS;
            long waiting = 0;
            for (std::uint32_t i = 0; i < readTime / std::uint32_t(e.identifyPollMs); ++i) {
                waiting = g_LinkPort.BytesWaiting();
                if (waiting == replyLength || g_LinkPort.ReplyWaitEnded())
                    break;
                Pause(e.identifyPollMs);
            }
            Pause(ID_SETTLE_MS);
            if (e.identifyRecounts)
                waiting = g_LinkPort.BytesWaiting();
            if (waiting > 0)
                g_LinkPort.Read(reply, std::uint32_t(waiting), nullptr, nullptr, CSerial::WAIT_LINK_TIMER);
        }
        if (reply[FRAME_MARK] == '#') {
            if ((!e.identifyChecksLetters || Is(reply, 'I', 'R')) && CModuleProtocol::IsFrameIntact(reply, replyLength))
                return 1;
            continue;
        }
        const bool refused = reply[FRAME_STX] == STX && reply[FRAME_MARK] == '%';
        const char code = CModuleProtocol::RefusalCode(reply, ID_REFUSAL_SCAN);
        if (!code && !(refused && e.brokenRefusalCounts))
            continue;
        if (code == 'A') {
            ShowLinkMessage(e.errorText(MODULE_ERROR_EDITION), mayShow);
            continue;
        }
        if (view.Writing()) {
            view.LinkKillTimer(e.writeTimer);
            view.SetWriting(0);
        } else if (view.Reading()) {
            view.LinkKillTimer(e.readTimer);
            view.SetReading(0);
        } else if (view.Online()) {
            view.LinkKillTimer(e.statusTimer);
        }
        view.HideTransferProgress();
        e.showIdentifyRefusal(code, reply, mayShow);
        return 0;
    }
    return 0;
}

void RelayBuildFrame(const RelayEdition& e, BYTE* f, const char* letters, int index)
{
    if (index < 0 || index >= e.commandCount)
        return;
    CModuleProtocol::WriteHead(f, *e.digits);
    Letters(f, letters);
    CModuleProtocol::AppendChecksum(f, e.requestLengths[index]);
}

void RelayAddressTo(const RelayEdition& e, BYTE* request, int index, int station)
{
    e.digits->decimalPair(request + FRAME_STATION, station);
    CModuleProtocol::AppendChecksum(request, e.requestLengths[index]);
}

void RelayBuildReadIdFrame(const RelayEdition& e, BYTE* f)
{
    RelayBuildFrame(e, f, "IR", e.readIdIndex);
    if (e.identifyAtFixedStation) {
        f[FRAME_STATION] = '0';
        f[FRAME_STATION_UNITS] = '1';
        CModuleProtocol::AppendChecksum(f, e.requestLengths[e.readIdIndex]);
    }
}

void RelayBuildSWFrame(const RelayEdition& e, BYTE* f, int a, int b, int c, int d, int e5)
{
    CModuleProtocol::WriteHead(f, *e.digits);
    Letters(f, "SW");
    const RelayDigits& digits = *e.digits;
    f[SETTINGS_LANGUAGE] = digits.hexDigit(a);
    f[SETTINGS_EDIT_MODE] = e.settingsFiller;
    f[SETTINGS_MEMORY_KEEP] = digits.hexDigit(b);
    f[SETTINGS_REMOTE_IO] = digits.hexDigit(c);
    f[SETTINGS_BACKLIGHT] = digits.hexDigit(d);
    f[SETTINGS_SWITCH_4] = digits.hexDigit(e5);
    CModuleProtocol::AppendChecksum(f, e.requestLengths[e.writeSettingsIndex]);
}

void AdoptRelayStation(CLinkView& view, int station)
{
    if (station != view.GetDocStationId())
        view.SetDocStationId(station);
}

int StationOfIdReply(const BYTE* reply)
{
    if (reply[FRAME_STX] != STX || reply[FRAME_MARK] != '#' || !Is(reply, 'I', 'R'))
        return -1;
    return Dec2(reply + ID_STATION);
}

bool DecodeSRN(const BYTE* reply, const RelayDigits& digits, int values[16])
{
    const int mode = digits.digitValue(reply[SRN_MODE]);
    const int summerValue = digits.digitValue(reply[SRN_SUMMER_VALUE]);
    const int winterValue = digits.digitValue(reply[SRN_WINTER_VALUE]);
    const int summerMonth = Dec2(reply + SRN_SUMMER_MONTH);
    const int winterMonth = Dec2(reply + SRN_WINTER_MONTH);
    const int twoDigit = Dec2(reply + SRN_TWO_DIGIT_VALUE);
    if (mode < 0 || summerValue < 0 || winterValue < 0 || summerMonth < 0 || winterMonth < 0 || twoDigit < 0)
        return false;
    // Values 1, 13 and 16 are single digits, 12, 14 and 15 two decimal digits.
    values[0] = mode;
    values[11] = summerMonth;
    values[12] = summerValue;
    values[13] = twoDigit;
    values[14] = winterMonth;
    values[15] = winterValue;
    return true;
}

void RelayReadClock(const RelayEdition& e, const RelayExchangeFn& exchange)
{
    BYTE f[SHORT_REQUEST_BUFFER] = {};
    BYTE r[REPLY_BUFFER] = {};
    RelayBuildFrame(e, f, "BRR01", e.readClockIndex);
    const int res = exchange(f, e.readClockIndex, r);
    // While monitoring a failed read hands over what arrived: use it only when intact.
    if (res != TRANSACT_OK &&
        !(res == TRANSACT_RAW_ONLINE && r[FRAME_MARK] == '#' &&
          CModuleProtocol::IsFrameIntact(r, e.replyLengths[e.readClockIndex])))
        return;
    TakeClockFields(r, ModuleClock);
}

void RelayWriteClock(const RelayEdition& e, const RelayExchangeFn& exchange,
                     const std::function<void(BYTE* f, const int values[16])>& buildSWN)
{
    BYTE f[CLOCK_REQUEST_BUFFER] = {};
    BYTE r[REPLY_BUFFER] = {};
    RelayBuildReadIdFrame(e, f);
    if (exchange(f, e.readIdIndex, r) != TRANSACT_OK)
        return;
    const int station = StationOfIdReply(r);
    if (station < 0) {
        ShowLinkMessage(LinkCommErrorText(e.texts), LinkUi().IsUiThread());
        return;
    }
    AdoptRelayStation(e.linkView(), station);
    std::memset(f, 0, sizeof f);
    const RelayDigits& digits = *e.digits;
    CModuleProtocol::WriteHead(f, digits);
    Letters(f, "BWR010");
    f[SET_CLOCK_WEEKDAY] = digits.hexDigit(ModuleClock.weekday);
    digits.decimalPair(f + SET_CLOCK_HOUR, ModuleClock.hour);
    digits.decimalPair(f + SET_CLOCK_MINUTE, ModuleClock.minute);
    digits.decimalPair(f + SET_CLOCK_SECOND, ModuleClock.second);
    digits.decimalPair(f + SET_CLOCK_YEAR, ModuleClock.year);
    digits.decimalPair(f + SET_CLOCK_MONTH, ModuleClock.month);
    digits.decimalPair(f + SET_CLOCK_DAY, ModuleClock.day);
    CModuleProtocol::AppendChecksum(f, e.requestLengths[e.writeClockIndex]);
    if (exchange(f, e.writeClockIndex, r) == TRANSACT_FAILED)
        return;
    CLinkView* view = LinkUi().ActiveView();
    if (view && CompareFirmware(view->Firmware(), SWN_FIRMWARE) > 0 && !view->Online()) {
        buildSWN(f, view->SettingValues());
        exchange(f, e.writeSwnIndex, r);
    }
}

bool RelayReadSRN(const RelayEdition& e, const RelayExchangeFn& exchange, int* values)
{
    BYTE f[SHORT_REQUEST_BUFFER] = {};
    BYTE r[REPLY_BUFFER] = {};
    RelayBuildFrame(e, f, "SRN", e.readSrnIndex);
    if (exchange(f, e.readSrnIndex, r) != TRANSACT_OK)
        return false;
    int decoded[SRN_VALUE_COUNT] = {};
    if (!DecodeSRN(r, *e.digits, decoded)) {
        ShowLinkMessage(LinkCommErrorText(e.texts), LinkUi().IsUiThread());
        return false;
    }
    if (values) {
        values[0] = decoded[0];
        for (int k = 11; k < SRN_VALUE_COUNT; ++k)
            values[k] = decoded[k];
    }
    return true;
}
