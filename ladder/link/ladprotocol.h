// The ladder editor's relay protocol: the relay link's one exchange routine
// (Transact, Exchange, the identification that finds a relay again) and its
// frame builders, run on the ladder editor's table: its own pair of length
// tables, texts and timers, and the choices its relays take otherwise.
//
// Frames are those of the diagram editor (STX, '?', station, edition
// character, letters, parameters, checksum, ETX); the ladder editor numbers
// its commands differently (LadderCommandIndex, 0..147), so the lengths come
// from its own tables. The link port, the link user interface and the view's
// link state are the shared ones of the relay link.
#pragma once

#include "platform/core/cstring.h"
#include "link/linkglobals.h"
#include "link/linktexts.h"
#include "link/linkview.h"
#include "ladder/model/ladconstants.h"

struct RelayEdition;

namespace lad {

// The ladder editor's command numbering: an index selects the request and the
// reply length. Lengths of 0 mark indices the ladder editor does not use.
enum { LADDER_COMMAND_COUNT = 148 };
extern const int RequestLengths[LADDER_COMMAND_COUNT];
extern const int ReplyLengths[LADDER_COMMAND_COUNT];

// Results of Transact.
enum {
    TRANSACT_FAILED = 0,    // the user or the main frame has been told (or nothing is to be said)
    TRANSACT_RECOVERED = 2, // no reply to this request: the relay answered only after recovery
    TRANSACT_OK = 3,        // an accepted reply with its checksum and ETX checked is in the buffer
    TRANSACT_SKIPPED = 11,  // online, a current value got no valid reply: keep the previous value
};

// Resource texts of the ladder editor's link: the relay's error texts in the
// order of the shared table (code 'A' at IDS_LAD_EDITION_ERROR).
enum {
    IDS_LAD_MODULE_ERROR1 = 61575, // codes '1' to '8': 61575 to 61582
    IDS_LAD_EDITION_ERROR = IDS_LAD_MODULE_ERROR1 + MODULE_ERROR_EDITION,
    IDS_LAD_REPLACE_ID = 61585,
    IDS_LAD_COMM_ERROR = 61586,
};
inline constexpr LinkTextIds kLadLinkTextIds{IDS_LAD_MODULE_ERROR1, IDS_LAD_COMM_ERROR, IDS_LAD_REPLACE_ID};

// The link state of a ladder view: the shared link flags and the ladder's own.
class CLadLinkView : public CLinkView {
public:
    CLadLinkView() = default;
    explicit CLadLinkView(CLinkHost& host) : CLinkView(host) {}
    int m_bLinkErrorFlag = 0;       // a lost link has been reported for this view
    // The next program read clears the comments: set while the relay's program
    // may not be the one this view wrote (a new view, a new program, a closed
    // or lost link); a completed write clears it.
    int m_nClearCommentsOnRead = 1;
};

// Program-wide link values of the ladder editor.
extern CLadLinkView* g_pLinkView;    // the view that opened the link
extern CLadLinkView* g_pCurrentView; // the view whose firmware selects the reply checks
extern int g_IdSearchMode;           // 1: a silent relay is looked for by station search
extern int g_bLinkErrorPosted;       // a lost link was posted to the main frame, not yet acknowledged
extern int g_bLinkLost;              // the link was lost while online
extern int g_bReconnect;             // Link Com Port runs again after a model switch

// Decoders of replies, each checking every byte it uses; false (nothing
// stored) when the reply does not fit.
// "IR": the relay's own station number (bytes 7-8).
bool DecodeStationReply(const BYTE* reply, int* station);
// "BRR01": the clock into `clock` (fields out of range keep their value).
bool DecodeClockReply(const BYTE* reply, ModuleClockValues& clock);
// "SRN": the daylight-saving mode and the user rule into values[0], [11]..[15].
bool DecodeSRNReply(const BYTE* reply, int values[16]);

// The ladder editor's table of the shared exchange routine.
const ::RelayEdition& LadderEdition();

class CModuleProtocol {
public:
    CModuleProtocol() = default;
    virtual ~CModuleProtocol() = default;

    static void AppendChecksum(BYTE* frame, int length);
    // STX at 0, ETX at length-1 and the right checksum before it.
    static bool IsReplyIntact(const BYTE* reply, int length);

    // Head (the station of the link in force, the edition character), `letters` and the
    // checksum, closed for the request length of `index`.
    static void BuildFrame(BYTE* f, const char* letters, int index);
    void BuildReadIdFrame(BYTE* f); // station field always "01"
    void BuildSWFrame(BYTE* f, int a, int b, int c, int d, int e);
    void BuildERFrame(BYTE* f);

    // One exchange; see the TRANSACT_ results. The reply buffer holds 200 bytes.
    int Transact(BYTE* request, int index, BYTE* reply);
    // Transact, sending the request once more (to the station now in force)
    // when the relay answered only after recovery; a second recovery fails
    // with the link error. Never returns TRANSACT_RECOVERED.
    int Exchange(BYTE* request, int index, BYTE* reply);
    // "IR" to station "01" straight on the port, three attempts; 1 with an
    // intact reply in the 200-byte buffer.
    int IdentifyModule(BYTE* reply);

    // "SRN": the relay's daylight-saving mode and user rule into values[0]
    // and values[11] .. [15] (the order of the "SWN" values); false when the
    // exchange failed or the reply does not fit (nothing stored).
    bool ReadSRN(int values[16]);
    void WriteClock();
    void ReadClock();
};

// Shows a link message: a dialog on the user-interface thread, posted to the
// main frame from any other.
void ShowLinkText(const CString& text);
inline CString LadLinkText(UINT id, const char* fallback) { return ::LinkText(id, fallback); }

} // namespace lad
