// CModuleProtocol: the relay frame protocol.
//
// Every exchange is one request frame from the PC answered by one reply frame
// from the relay. Request: STX, '?', the two station digits, the edition
// character, the command letters, parameters, the checksum (two upper-case
// hexadecimal digits of the 8-bit sum of all bytes before it) and ETX. Reply:
// STX, '#' (accepted) or '%' (error, code at byte 5), the echoed station and
// command letters, data from byte 7, checksum and ETX.
//
// The view holds one, and the relay dialogs derive from it so each can build
// frames and run exchanges itself. Its one datum is the editor it works for
// (protocoleditor.h): the builders and the exchanges follow that editor's
// table, the diagram editor's unless the opener gives another.
#pragma once

#include "link/linktexts.h"
#include "link/protocoleditor.h"
#include "link/relayexchange.h"
#include "platform/core/cstring.h"

// The index of every exchange: it selects the request and reply lengths.
// "Legacy" marks the frames of relays with firmware 2.5 and older.
enum ModuleCommandIndex : int {
    MCI_READ_ID = 0,              // "IR": read the station number
    MCI_WRITE_ID = 1,             // "IW" + station number
    MCI_READ_STATUS = 3,          // "MR": relay status
    MCI_CLEAR = 4,                // "CL"; also the writer's end frame "EW"
    MCI_STOP = 5,                 // "ST"
    MCI_RUN = 6,                  // "RU"
    MCI_PASSWORD = 7,             // "PA" + password
    MCI_LEGACY_READ_BLOCK = 8,    // "DRB" + two digits, a block without parameters
    MCI_LEGACY_TIMER = 9,         // "DRB" reply: timer
    MCI_LEGACY_TIMER_7 = 10,      // "DRB" reply: timer, mode character '7'
    MCI_LEGACY_COUNTER = 11,      // "DRB" reply: counter
    MCI_LEGACY_COUNTER_7 = 12,    // "DRB" reply: counter, mode character '7'
    MCI_LEGACY_COUNTER_8 = 13,    // "DRB" reply: counter, mode character '8'
    MCI_LEGACY_CLOCK = 14,        // "DRB" reply: kind 'R'
    MCI_LEGACY_COMPARATOR = 15,   // "DRB" reply: kind 'G'
    MCI_LEGACY_READ_Q = 16,       // "OR" + 'Q' + two hex digits
    MCI_LEGACY_READ_Y = 17,       // "OR" + 'Y'
    MCI_LEGACY_READ_M = 18,       // "OR" + 'M'
    MCI_LEGACY_READ_N = 19,       // "OR" + 'N'
    MCI_LEGACY_READ_H = 20,       // "OR" + 'H'
    MCI_LEGACY_READ_L = 21,       // "OR" + 'L'
    MCI_LEGACY_READ_P = 22,       // "OR" + 'P'
    MCI_LEGACY_LOGIC_RECORD = 23,     // "DW" record of a logic block
    MCI_LEGACY_TIMER_RECORD = 24,     // "DW" record of a timer, modes other than 6
    MCI_LEGACY_TIMER_6_RECORD = 25,   // "DW" record of a timer in mode 6
    MCI_LEGACY_COUNTER_RECORD = 26,   // "DW" record of a counter, modes 0 to 5
    MCI_LEGACY_COUNTER_6_RECORD = 27, // "DW" record of a counter in mode 6
    MCI_LEGACY_COUNTER_7_RECORD = 28, // "DW" record of a counter in mode 7
    MCI_LEGACY_CLOCK_RECORD = 29,     // "DW" record of a real-time clock
    MCI_LEGACY_COMPARE_RECORD = 30,   // "DW" record of an analog comparator
    MCI_LEGACY_COIL_RECORD = 31,      // "OW" record of a Q, M, N or Y coil
    MCI_LEGACY_HMI_RECORD = 35,       // "OW" record of a text display
    MCI_LEGACY_LINK_RECORD = 36,      // "OW" record of a data link
    MCI_LEGACY_PWM_RECORD = 37,       // "OW" record of a PWM block
    MCI_LEGACY_TIMER_VALUE = 38,      // "BRT0" + timer number, first value
    MCI_LEGACY_TIMER_VALUE_2 = 39,    // "BRT0" + timer number, second value
    MCI_LEGACY_COUNTER_VALUE = 40,    // "BRC0" + counter number
    MCI_LEGACY_COUNTER_7_VALUE = 41,  // "BRC0" + number of a counter in mode 7
    MCI_READ_CLOCK = 42,          // "BRR01"
    MCI_READ_COMPARATORS = 43,    // "BRG01"
    MCI_WRITE_CLOCK = 44,         // "BWR010" + clock
    MCI_LEGACY_BLOCK_STATES = 45, // "CRBFF"
    MCI_READ_S_STATES = 46,       // "CR" + 'S'; legacy "CR" + 'P'
    MCI_LEGACY_MNH_STATES = 47,   // "CR" + 'M', 'N' or 'H'
    MCI_READ_QL_STATES = 48,      // "CR" + 'Q' or 'L'
    MCI_READ_IXY_STATES = 49,     // "CR" + 'I', 'X' or 'Y'
    MCI_FORCE_COIL = 50,          // "CW" + name + '0'/'1'
    MCI_READ_SETTINGS = 59,       // "SR"
    MCI_WRITE_SETTINGS = 60,      // "SW" + six values
    MCI_READ_ANALOG = 61,         // "AR" + channel
    MCI_WRITE_ANALOG = 62,        // "AW" + analog settings
    MCI_READ_PWM = 63,            // "BRP01"
    MCI_READ_GLYPHS = 64,         // "UR": editable character points
    MCI_LEGACY_WRITE_GLYPHS = 65, // "UW"
    MCI_LEGACY_READ_S = 66,       // "OR" + 'S'
    MCI_LEGACY_SHIFT_RECORD = 67, // "OW" record of a shift register
    MCI_READ_EXTRA = 68,          // "XR"
    MCI_WRITE_EXTRA = 69,         // "XW" + two values
    MCI_READ_Z_STATES = 71,       // "CR" + 'Z'
    MCI_LOGIC_RECORD = 73,        // "DW" record of a logic block
    MCI_COIL_RECORD = 74,         // "OW" record of a Q, M, N or Y coil
    MCI_READ_Q = 75,              // "OR" + 'Q' + two hex digits
    MCI_TIMER_RECORD = 76,        // "DW" record of a timer, modes 0 to 5 and 7
    MCI_TIMER_6_RECORD = 77,      // "DW" record of a timer in mode 6
    MCI_COUNTER_RECORD = 78,      // "DW" record of a counter, modes 0 to 6
    MCI_COUNTER_7_RECORD = 79,    // "DW" record of a counter in mode 7
    MCI_CLOCK_RECORD = 80,        // "DW" record of a real-time clock
    MCI_COMPARE_RECORD = 81,      // "DW" record of an analog comparator
    MCI_ASMD_RECORD = 82,         // "DW" record of an AS or MD block
    MCI_PID_RECORD = 83,          // "DW" record of a PID block
    MCI_MX_RECORD = 84,           // "DW" record of an MX block
    MCI_AR_RECORD = 85,           // "DW" record of an AR block
    MCI_DR_RECORD = 86,           // "DW" record of a DR block
    MCI_LINK_RECORD = 87,         // "OW" record of a data link
    MCI_HMI_RECORD = 88,          // "OW" record of a text display
    MCI_PWM8_RECORD = 89,         // "OW" record of a PWM block in eight-step mode
    MCI_PWM_RECORD = 90,          // "OW" record of a PWM block in its other modes
    MCI_SHIFT_RECORD = 91,        // "OW" record of a shift register
    MCI_WRITE_GLYPHS = 92,        // "UW": editable character points
    MCI_WRITE_SWM = 93,           // "SWM"
    MCI_WRITE_SWN = 94,           // "SWN"
    MCI_READ_SRN = 95,            // "SRN"
    MCI_READ_SRM = 96,            // "SRM"
    MCI_READ_BLOCK = 97,          // "DRB" + three digits, a block without parameters
    MCI_GROUP1_TIMER = 98,        // "DRB" reply: group 1 timer
    MCI_GROUP1_TIMER_7 = 99,      // "DRB" reply: group 1 timer, byte 20 '7'
    MCI_GROUP1_COUNTER = 100,     // "DRB" reply: group 1 counter
    MCI_GROUP1_COUNTER_8 = 101,   // "DRB" reply: group 1 counter, byte 20 '8'
    MCI_GROUP1_CLOCK = 102,       // "DRB" reply: group 1 kind 'R'
    MCI_GROUP1_COMPARATOR = 103,  // "DRB" reply: group 1 kind 'G'
    MCI_GROUP2_S = 104,           // "DRB" reply: group 2 kind 'S'
    MCI_GROUP2_D = 105,           // "DRB" reply: group 2 kind 'D'
    MCI_GROUP2_I = 106,           // "DRB" reply: group 2 kind 'I'
    MCI_GROUP2_X = 107,           // "DRB" reply: group 2 kind 'X'
    MCI_GROUP2_A = 108,           // "DRB" reply: group 2 kind 'A'
    MCI_GROUP2_R = 109,           // "DRB" reply: group 2 kind 'R'
    MCI_READ_Y = 110,             // "OR" + 'Y'
    MCI_READ_M = 111,             // "OR" + 'M'
    MCI_READ_N = 112,             // "OR" + 'N'
    MCI_READ_H = 113,             // "OR" + 'H'
    MCI_ANALOG_OUT_RECORD = 114,  // "PW" record of an analog output
    MCI_READ_ANALOG_OUT = 115,    // "PR" + "AQ0" + channel + "01"
    MCI_READ_L = 116,             // "OR" + 'L'
    MCI_READ_S = 117,             // "OR" + 'S'
    MCI_READ_P = 118,             // "OR" + 'P'
    MCI_BLOCK_STATES = 119,       // "CRBFF"
    MCI_READ_MN_STATES = 120,     // "CR" + 'M' or 'N'
    MCI_READ_H_STATES = 121,      // "CR" + 'H'
    MCI_READ_P_STATES = 122,      // "CR" + 'P'
    MCI_READ_VALUE = 123,         // "HR" + kind + number + "01": one block value
    MCI_READ_VALUES_4 = 124,      // "HR" + kind + first number + "04"
    MCI_READ_VALUES_15 = 125,     // "HR" + kind + first number + "0F"
    MCI_READ_TIMER_VALUE = 126,   // "BRT" + timer number
    MCI_READ_COUNTER_VALUE = 127, // "BRC" + counter number
    MCI_READ_COUNTER_7_VALUE = 128, // "BRC" + number of a counter in mode 7
    MCI_READ_BLOCK_LONG = 129,    // "DRB" + three digits, long reply form
    MCI_REGISTER_FRAME = 130,     // "HWDR" register frame
    MCI_MU_RECORD = 131,          // "DW" record of an MU block
    MCI_GROUP3_U = 132,           // "DRB" reply: group 3 kind 'U'
    MCI_BL_RECORD = 133,          // "DW" record of a BL truth-table block
    MCI_GROUP0_B = 134,           // "DRB" reply: group 0 kind 'B'
    MCI_WRITE_SETTINGS_EX = 135,  // "SW" + parameter character + six values
    MCI_READ_SETTINGS_EX = 136,   // "SR" + parameter character
    MCI_READ_SETTINGS_EX_2 = 138, // "SR" + parameter character, second reply form
    MCI_GROUP1_ETX_23 = 139,      // "DRB" reply: group 1 block with ETX at byte 23
    MCI_READ_PWM_23 = 140,        // "BRP01" reply of 23 bytes
    MODULE_COMMAND_COUNT = 141
};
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
    // STX, '?', station digits and edition character (bytes 0 to 4): to
    // `station`, or to the station of the view that holds the link
    // (LinkHolder().Station()); the station's digits written as `digits`
    // writes them.
    static void WriteHead(BYTE* f, int station, const RelayDigits& digits = kRunOnDigits);
    static void WriteHead(BYTE* f, const RelayDigits& digits = kRunOnDigits);
    // The request of `index` addressed to `station` (its station digits and
    // checksum written anew).
    void AddressTo(BYTE* request, int index, int station) const;

    // The editor whose table builds and exchanges this object's frames; null
    // for the diagram editor's.
    void UseEditor(const ProtocolEditor* editor) { m_pEditor = editor; }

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
    const RelayEdition& Edition() const;
    const RelayDigits& Digits() const { return *Edition().digits; }
    // The editor's index and request length of a shared command index.
    int EditorIndex(int sharedIndex) const;
    int RequestLength(int sharedIndex) const;
    void Head(BYTE* f) const { WriteHead(f, Digits()); }
    void Simple(BYTE* f, const char* letters, int sharedIndex) const;
    // One exchange on the editor's own index; `once` runs RelayTransact, else RelayExchange.
    int ExchangeOnEditorIndex(BYTE* request, int editorIndex, BYTE* reply, bool once);
    RelayExchangeFn OnEditorIndex();

    const ProtocolEditor* m_pEditor = nullptr;
};
