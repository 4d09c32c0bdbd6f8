// CModuleProtocol: the relay frame protocol.
//
// Every exchange is one request frame from the PC answered by one reply frame
// from the relay. Request: STX, '?', the two station digits, the edition
// character, the command letters, parameters, the checksum (two upper-case
// hexadecimal digits of the 8-bit sum of all bytes before it) and ETX. Reply:
// STX, '#' (accepted) or '%' (error, code at byte 5), the echoed station and
// command letters, data from byte 7, checksum and ETX.
//
// The class has no data of its own; the view holds one, and the relay dialogs
// derive from it so each can build frames and run exchanges itself.
#pragma once

#include "link/linktexts.h"
#include "platform/core/cstring.h"

// The index of every exchange: it selects the request and reply lengths.
enum { MODULE_COMMAND_COUNT = 141 };
extern const int RequestLengths[MODULE_COMMAND_COUNT];
extern const int ReplyLengths[MODULE_COMMAND_COUNT];
// The relay's error texts as last loaded, entry k for error code '1' + k
// (entry MODULE_ERROR_EDITION for 'A').
extern CString ModuleErrorTexts[MODULE_ERROR_TEXT_COUNT];

// Results of CModuleProtocol::Transact.
enum {
    TRANSACT_FAILED = 0,      // the user or the main window has been told
    TRANSACT_EMPTY_BLOCK = 1, // a block read found an empty block (the reply is in the buffer)
    TRANSACT_RECOVERED = 2,   // no reply, but the station number was put right: send again
    TRANSACT_OK = 3,          // an accepted reply with a correct checksum is in the buffer
    TRANSACT_RAW_ONLINE = 11, // monitoring, a value read: whatever arrived is in the buffer
};

// Resource texts of the link.
enum {
    IDS_LINK_COMM_ERROR = 62126,    // "Communication Error!!!"
    IDS_LINK_REPLACE_ID = 62157,    // "Do you want to replace PC software ID with the Module ID?"
    IDS_LINK_MODULE_ERROR1 = 62159, // first of the ten relay error texts
};
inline constexpr LinkTextIds kLinkTextIds{IDS_LINK_MODULE_ERROR1, IDS_LINK_COMM_ERROR, IDS_LINK_REPLACE_ID};

class CModuleProtocol {
public:
    CModuleProtocol() = default;
    virtual ~CModuleProtocol() = default;

    static char NibbleToHex(unsigned v);
    // Writes the checksum at length-3 and length-2 and ETX at length-1.
    static void AppendChecksum(BYTE* frame, int length);
    // True when `frame` of `length` bytes starts with STX, ends with ETX and
    // carries the right upper-case checksum before it.
    static bool IsFrameIntact(const BYTE* frame, int length);
    // A refusal ('%') that arrived intact within `limit` bytes (up to its
    // first ETX): its error code character, else 0.
    static char RefusalCode(const BYTE* reply, int limit);

    // Frame builders: each writes the common head and its command, and
    // finishes the frame for the request length of its index.
    void BuildClearFrame(BYTE* f);
    void BuildRunFrame(BYTE* f);
    void BuildStopFrame(BYTE* f);
    void BuildReadIdFrame(BYTE* f);
    void BuildReadStatusFrame(BYTE* f);
    void BuildSRFrame(BYTE* f);
    void BuildSRMFrame(BYTE* f);
    void BuildXRFrame(BYTE* f);
    void BuildWriteIdFrame(BYTE* f, int unused, int station);
    void BuildPasswordFrame(BYTE* f, int password);
    void BuildReadBlockFrame(BYTE* f, int block);
    void BuildReadBlock3Frame(BYTE* f, int block);
    void BuildReadCoilsFrame(BYTE* f, int index, int number);
    void BuildARFrame(BYTE* f, int channel);
    void BuildXWFrame(BYTE* f, int a, int b);
    void BuildSWFrame(BYTE* f, int a, int b, int c, int d, int e);
    void BuildSWExFrame(BYTE* f, char k, int v1, int v2, int v3, int v4, int v5, int v6);
    void BuildSWMFrame(BYTE* f, int a, int b, int c, int d, int e, int g);
    void BuildSWNFrame(BYTE* f, const int values[16]);
    void BuildSRExFrame(BYTE* f, char k);
    void BuildPRFrame(BYTE* f, int index, int channel);
    void BuildAWHeader(BYTE* f);
    // The whole "AW" request of analog input channel 1..8: gain 0..999, the
    // offset's sign flag and magnitude.
    void BuildAWFrame(BYTE* f, int channel, int gain, int positive, int offset);
    // STX, '?', station digits and edition character (bytes 0 to 4).
    static void WriteHead(BYTE* f);

    // One exchange with the relay; see the TRANSACT_ results. The reply
    // buffer must hold 128 bytes.
    int Transact(BYTE* request, int index, BYTE* reply);
    // Transact, sending once more (with the corrected station number) when
    // the link was recovered; never returns TRANSACT_RECOVERED.
    int Exchange(BYTE* request, int index, BYTE* reply);
    // The recovery exchange "IR" read straight from the port (reply buffer of
    // 200 bytes); 1 with an intact "IR" reply in the buffer, else 0.
    int IdentifyModule(BYTE* reply);

    // Clock and settings exchanges.
    void ReadClock();
    void WriteClock();
    int ReadSRN();

private:
    int NoAnswer(BYTE* reply, int received, bool mayShow);
};
