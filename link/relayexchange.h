// The one exchange routine of the relay link and the frame builders both
// editors share, run on a table of what differs per editor (RelayEdition):
// its command numbering with the lengths of its requests and replies, its
// link texts and timers, the way it writes digits that run out of range,
// and the few choices its relays expect otherwise (how a reply is judged,
// which texts a refusal shows, how a lost link is taken down).
//
// An exchange: the request is sent up to three times until a reply is judged
// good; a refusal that arrived is shown and ends it; without a reply the
// station search runs again (when the user chose it) or the relay is asked
// for its station number, and the request is sent once more when the relay
// answers at a station that is now in force. One message per failure: once
// an exchange has taken the link down and told the user, a request on that
// link fails at once, without a second message, until the port is open again.
#pragma once

#include "link/linktexts.h"
#include "link/linkglobals.h"
#include "platform/core/cstring.h"

#include <functional>

class CLinkView;

// How an editor writes digits into a frame: a two-digit decimal field and a
// one-digit hexadecimal field. The editors agree within range and differ
// beyond it; each relay family expects its own.
struct RelayDigits {
    void (*decimalPair)(BYTE* at, int value);
    BYTE (*hexDigit)(int value);
    // The value of a one-digit field of a reply, -1 when the byte is no digit.
    int (*digitValue)(BYTE digit);
};
// Digits past '9' go on as letters ('A' for 10); a decimal pair writes the
// tens and the units each as such a digit.
extern const RelayDigits kRunOnDigits;
// Each digit is kept to its base (the value modulo 10 or 16); replies carry
// decimal digits only.
extern const RelayDigits kWrappedDigits;

// One attempt of an exchange, handed to the editor's judge.
struct RelayAttempt {
    BYTE* request;
    int index;    // the index the caller asked for
    int& inForce; // the index whose lengths are in force; the judge may re-choose it
    BYTE* reply;
    int nesting;  // 0, or 1 for an exchange the judge itself started
    bool newerFirmware;
};

// Entries with a default may be left out of an editor's table.
struct RelayEdition {
    // Lengths in bytes (STX to ETX) of the request and of the accepted reply
    // of each command index; a request length of 0 marks an unused index.
    const int* requestLengths;
    const int* replyLengths;
    int commandCount;
    int readIdIndex;    // "IR"
    int readClockIndex; // "BRR01"
    int writeClockIndex; // "BWR010"
    int writeSwnIndex;  // "SWN"
    int readSrnIndex;   // "SRN"
    int writeSettingsIndex; // "SW"

    LinkTextIds texts;
    // Entry 0 .. MODULE_ERROR_TEXT_COUNT - 1 of the relay's error texts.
    CString (*errorText)(int entry);
    const int* idSearch; // the editor's flag: the user chose the station search
    UINT statusTimer;
    UINT readTimer;
    UINT writeTimer;
    UINT statusPeriodMs;
    const RelayDigits* digits;
    // The character between the first value and the last four of "SW".
    BYTE settingsFiller;
    // "IR" always goes to station "01", and is not addressed anew.
    bool identifyAtFixedStation = false;

    // The editor's linked view (a neutral one when none is linked).
    CLinkView& (*linkView)();
    // Firmware of the newer relays, as the editor decides it.
    bool (*newerFirmware)();
    // Run under the link lock before the first attempt.
    void (*beforeExchange)() = nullptr;

    // The attempt: bytes of the reply cleared at the least before each
    // send, the pause before a re-chosen form is asked for, the reading on
    // after the send, and the judge: a TRANSACT_ result for a
    // good reply (or one the judge settled), 0 to go on.
    int minimumReplyClear = 0;
    int rechosenFormPauseMs = 0;
    void (*readOn)(const RelayAttempt& attempt) = nullptr;
    int (*judge)(const RelayAttempt& attempt);

    // After three attempts without a good reply.
    // Ends the exchange without any dialog when it returns true.
    bool (*endWithoutDialog)(CLinkView& view, bool mayShow) = nullptr;
    // A refusal is looked for within this many bytes at the least.
    int minimumRefusalScan = 0;
    // A refusal whose checksum is broken still ends the exchange.
    bool brokenRefusalCounts = false;
    void (*showRefusal)(char code, bool mayShow);
    // The station search: the link was closed for it, it found `station`, it failed.
    void (*searchClosedLink)(CLinkView& view) = nullptr;
    void (*searchFound)(CLinkView& view, int station);
    void (*searchFailed)(CLinkView& view);
    // The identification is made with the link lock released.
    bool identifyOutsideLock = false;
    // Identification: each attempt under the link lock, the input purged
    // before the send, the poll step while waiting, and whether the bytes
    // waiting are counted again after the wait.
    bool identifyLocksEachAttempt = false;
    bool identifyPurges = false;
    int identifyPollMs;
    bool identifyRecounts = false;
    // An accepted identification reply must echo the letters "IR".
    bool identifyChecksLetters = false;
    void (*showIdentifyRefusal)(char code, const BYTE* reply, bool mayShow);
    // The relay answered at `station` (-1: unreadable), taken as the
    // document's station; then it was not (the link goes down), or no relay
    // answered at all.
    void (*stationAdopted)(CLinkView& view, int station) = nullptr;
    void (*stationNotAdopted)(CLinkView& view, int station);
    void (*noRelay)(CLinkView& view);
};

// One exchange; a TRANSACT_ result.
using RelayExchangeFn = std::function<int(BYTE* request, int index, BYTE* reply)>;

// The exchange routine; `nesting` is 1 for an exchange a judge starts.
int RelayTransact(const RelayEdition& e, BYTE* request, int index, BYTE* reply, int nesting = 0);
// RelayTransact, sending once more (to the station now in force) when the
// relay answered only after recovery; a second recovery fails with the link
// error. Never returns TRANSACT_RECOVERED.
int RelayExchange(const RelayEdition& e, BYTE* request, int index, BYTE* reply);
// The size of the buffer the identification's reply is read into.
inline constexpr int ID_REPLY_BUFFER = 200;
// "IR" straight on the port, three attempts; 1 with an intact reply in the
// ID_REPLY_BUFFER-byte buffer.
int RelayIdentify(const RelayEdition& e, BYTE* reply);

// Builders: the head (STX, '?', station, edition character), the command
// letters, and the frame closed for the request length of `index`.
void RelayWriteHead(BYTE* f, const RelayDigits& digits);
void RelayBuildFrame(const RelayEdition& e, BYTE* f, const char* letters, int index);
void RelayBuildReadIdFrame(const RelayEdition& e, BYTE* f);
// The request of `index` addressed to `station`: its station digits and
// checksum written anew.
void RelayAddressTo(const RelayEdition& e, BYTE* request, int index, int station);
void RelayBuildSWFrame(const RelayEdition& e, BYTE* f, int a, int b, int c, int d, int e5);

// The relay answered an "IR" at `station`: the document of `view` takes it,
// so the requests that follow go there.
void AdoptRelayStation(CLinkView& view, int station);
// "IR" reply: the station number, or -1 when the reply is none.
int StationOfIdReply(const BYTE* reply);
// "SRN" reply: the daylight-saving mode and user rule into values[0] and
// values[11] .. [15]; false (nothing stored) when a field is no number.
bool DecodeSRN(const BYTE* reply, const RelayDigits& digits, int values[16]);

// The clock and daylight-saving exchanges, each through `exchange`.
void RelayReadClock(const RelayEdition& e, const RelayExchangeFn& exchange);
// Reads the station (which the document takes when the relay answers at
// another), sets the clock, and with newer firmware and not monitoring writes
// the daylight-saving settings by `buildSWN`.
void RelayWriteClock(const RelayEdition& e, const RelayExchangeFn& exchange,
                     const std::function<void(BYTE* f, const int values[16])>& buildSWN);
// True with the six values stored into `values` (null: checked only).
bool RelayReadSRN(const RelayEdition& e, const RelayExchangeFn& exchange, int* values);
