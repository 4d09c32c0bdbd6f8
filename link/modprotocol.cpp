/*
 * Builds the request frames sent to a relay, judges the frames that come back, and supplies the
 * diagram editor's choices to the shared relay routines. A builder writes the head, then letters
 * and data, and appends the checksum last because it covers the bytes before it. Exchange and
 * Transact turn a shared command index into that of the editor in use and pass the frame on with
 * that editor's RelayEdition. When no editor is set this is kModuleEdition, which holds the length
 * tables and callbacks defined here. The callbacks share the port g_LinkPort, the view LinkHolder
 * returns, and ModuleErrorTexts.
 */
#include "link/modprotocol.h"
#include "link/relayexchange.h"
#include "link/framehead.h"
#include "link/linkglobals.h"
#include "link/linkport.h"
#include "link/linkui.h"
#include "link/linkview.h"

#include <cstdio>
#include <cstring>

namespace {

const BYTE STX = 0x02;
const BYTE ETX = 0x03;

// Guards the length tables, which have MODULE_COMMAND_COUNT entries, against an index outside
// them.
bool ValidIndex(int index) { return index >= 0 && index < MODULE_COMMAND_COUNT; }

// Refills the error texts from the string resources. An entry whose resource does not load keeps
// the text it had, so the built-in texts remain as the fallback.
void ReloadErrorTexts()
{
    for (int k = 0; k < MODULE_ERROR_TEXT_COUNT; ++k) {
        CString text;
        if (text.LoadString(kLinkTextIds.firstModuleError + UINT(k)))
            ModuleErrorTexts[k] = text;
    }
}

// The length of the frame that ends at the first ETX within `limit` bytes,
// or 0 when there is none.
int FrameLengthByEtx(const BYTE* reply, int limit)
{
    // The length counts the ETX itself: an ETX at index 9 gives 10. No frame has length 0, so
    // callers can take 0 as "no end found".
    for (int i = 0; i < limit; ++i)
        if (reply[i] == ETX)
            return i + 1;
    return 0;
}

// The text for a relay error code: '1' to '9' and 'A' have their own.
CString ErrorCodeText(char code)
{
    // Codes '1' to '9' map to entries 0 to 8, so '3' takes entry 2. The texts are therefore kept
    // in the order of the codes.
    if (code >= '1' && code <= '9')
        return ModuleErrorTexts[code - '1'];
    if (code == 'A')
        return ModuleErrorTexts[MODULE_ERROR_EDITION];
    return LinkCommErrorText(kLinkTextIds);
}

void PostLinkMessage() { ShowLinkMessage(LinkCommErrorText(kLinkTextIds), false); }

// Clears the view's linked and transferring flags before the port goes down. The port is closed
// only when it is open, so a second call does no harm.
void CloseLink(CLinkView& view)
{
    view.ClearLinkOpen();
    if (g_LinkPort.IsOpen())
        g_LinkPort.Close();
}

} // namespace

// Starts with the built-in texts, so a message has words even before ReloadErrorTexts has run or
// when a resource is absent.
CString ModuleErrorTexts[MODULE_ERROR_TEXT_COUNT] = {
    kModuleErrorTexts[0], kModuleErrorTexts[1], kModuleErrorTexts[2], kModuleErrorTexts[3],
    kModuleErrorTexts[4], kModuleErrorTexts[5], kModuleErrorTexts[6], kModuleErrorTexts[7],
    kModuleErrorTexts[8], kModuleErrorTexts[9],
};

// Lengths in bytes (STX to ETX) of the request and of the accepted reply of
// every exchange index.
const int RequestLengths[MODULE_COMMAND_COUNT] = {
     10,  12,   9,  10,  10,  10,  10,  14,  13,  13,  // 0-9
     13,  13,  13,  13,  13,  13,  13,  13,  13,  13,  // 10-19
     13,  13,  13,  24,  30,  35,  33,  33,  41,  33,  // 20-29
     31,  16,  16,  16,  16,  65,  23, 106,  13,  13,  // 30-39
     13,  13,  13,  13,  27,  13,  13,  13,  13,  13,  // 40-49
     14,  18,  18,  19,  19,  30,  23,  25,  23,  10,  // 50-59
     16,  11,  17,  13,  12,  76,  13,  21,  10,  12,  // 60-69
     10,  13,  51,  28,  17,  13,  34,  38,  39,  47,  // 70-79
     36,  40,  43,  61,  59,  77,  29,  25,  82, 128,  // 80-89
     30,  25,  76,  18,  36,  11,  11,  14,  14,  14,  // 90-99
     14,  14,  14,  14,  14,  14,  14,  14,  14,  14,  // 100-109
     13,  13,  13,  13,  23,  16,  13,  13,  13,  13,  // 110-119
     13,  13,  13,  16,  16,  16,  13,  13,  13,  14,  // 120-129
     40,  39,  14,  36,  14,  23,  11,  20,  11,  14,  // 130-139
     13,  // 140-140
};

// Indexed by the same numbers as RequestLengths, so an entry inserted in one table needs its
// partner at the same place in the other. ValidateAttempt looks for the checksum and ETX at the
// position this length gives, which makes a wrong entry reject good replies.
const int ReplyLengths[MODULE_COMMAND_COUNT] = {
     14,  10,  15,  16,  10,  10,  10,  11,  24,  31,  // 0-9
     33,  33,  33,  41,  33,  31,  16,  16,  16,  16,  // 10-19
     65,  23, 106,  13,  13,  13,  13,  13,  13,  13,  // 20-29
     13,  13,  13,  13,  13,  13,  13,  13,  15,  15,  // 30-39
     16,  20,  24,  42,  13,  35,  11,  25,  18,  22,  // 40-49
     10,  13,  13,  13,  13,  13,  13,  13,  13,  16,  // 50-59
     10,  16,  10,  22,  76,  10,  21,  13,  12,  10,  // 60-69
     12,  14,  12,  14,  13,  17,  14,  14,  14,  14,  // 70-79
     14,  14,  14,  14,  14,  14,  14,  13,  13,  13,  // 80-89
     13,  13,  12,  11,  11,  36,  18,  28,  38,  38,  // 90-99
     39,  47,  36,  40,  43,  43,  61,  59,  77,  29,  // 100-109
     17,  17,  17,  82,  16,  23,  25,  25, 128,  75,  // 110-119
     73,  41,  12,  22,  40, 106,  18,  19,  23,  75,  // 120-129
     16,  14,  39,  14,  36,  11,  23,  13,  14,  24,  // 130-139
     23,  // 140-140
};

char CModuleProtocol::NibbleToHex(unsigned v) { return HexDigitChar(v); }

// Closes a frame of `length` bytes: the sum of the bytes up to length - 4 is cut to eight bits and
// written as two hex digits, followed by ETX. With length 10, bytes 0 to 6 are summed; a sum of
// 0x1A7 keeps 0xA7 and is sent as the digits A and 7. The rest of the frame must be final by then,
// since a later change makes the checksum wrong.
void CModuleProtocol::AppendChecksum(BYTE* frame, int length)
{
    // RequestLength gives 0 for an index the edition does not have; the frame is then left
    // unclosed instead of being written to before its start.
    if (length < 3)
        return;
    unsigned sum = 0;
    for (int i = 0; i <= length - 4; ++i)
        sum += frame[i];
    sum &= 0xFF;
    frame[length - FRAME_CHECKSUM_FROM_END] = BYTE(NibbleToHex(sum >> 4));
    frame[length - FRAME_CHECKSUM_LOW_FROM_END] = BYTE(NibbleToHex(sum & 0x0F));
    frame[length - FRAME_ETX_FROM_END] = ETX;
}

bool CModuleProtocol::IsFrameIntact(const BYTE* frame, int length)
{
    // The length test must come first: FrameLengthByEtx returns 0 when it finds no ETX, and the
    // index of the last byte would then lie before the frame.
    if (length < FRAME_SHORTEST || frame[FRAME_STX] != STX || frame[length - FRAME_ETX_FROM_END] != ETX)
        return false;
    unsigned sum = 0;
    for (int i = 0; i <= length - 4; ++i)
        sum += frame[i];
    sum &= 0xFF;
    return frame[length - FRAME_CHECKSUM_FROM_END] == BYTE(NibbleToHex(sum >> 4)) && frame[length - FRAME_CHECKSUM_LOW_FROM_END] == BYTE(NibbleToHex(sum & 0x0F));
}

// Returns the error code of a refusal, or 0 when the reply is no refusal or arrived damaged. The
// first bytes are looked at before `limit` is applied, so the buffer must hold at least a frame's
// head.
char CModuleProtocol::RefusalCode(const BYTE* reply, int limit)
{
    if (reply[FRAME_STX] != STX || reply[FRAME_MARK] != '%')
        return 0;
    int n = FrameLengthByEtx(reply, limit);
    if (n < FRAME_SHORTEST || !IsFrameIntact(reply, n))
        return 0;
    // In a refusal the error code stands where a good reply echoes the first command letter.
    // ErrorCodeText turns it into words.
    return char(reply[FRAME_COMMAND]);
}

void CModuleProtocol::WriteHead(BYTE* f, int station, const RelayDigits& digits)
{
    f[FRAME_STX] = STX;
    f[FRAME_MARK] = '?';
    digits.decimalPair(f + FRAME_STATION, station);
    // The first character of BrandCode goes into the head, or a zero byte when it is empty. Either
    // way it is part of the checksum sum.
    f[FRAME_EDITION] = BYTE(BrandCode.IsEmpty() ? 0 : BrandCode.GetAt(0));
}

// The station is taken from the link holder at the moment the head is written. A frame built
// earlier keeps the old number until AddressTo changes it.
void CModuleProtocol::WriteHead(BYTE* f, const RelayDigits& digits) { WriteHead(f, LinkHolder().Station(), digits); }

// Redirects a finished request to another station. The checksum covers the station digits, so it
// has to be computed anew. `index` must be the shared index the frame was built with, because its
// length decides where the checksum is written.
void CModuleProtocol::AddressTo(BYTE* request, int index, int station) const
{
    Digits().decimalPair(request + FRAME_STATION, station);
    AppendChecksum(request, RequestLength(index));
}

namespace {

// Copies the letters without their terminating zero. A third letter, as in "DRB" or "SWM", falls
// on FRAME_DATA, so such commands keep their own data offsets.
void Letters(BYTE* f, const char* cmd)
{
    for (int i = 0; cmd[i]; ++i)
        f[FRAME_COMMAND + i] = BYTE(cmd[i]);
}

// Writes one value as two hex digits, high digit first: 26 gives 1 and 10, sent as "1A". The value
// must lie in 0 to 255, or the first half is no single digit.
void Hex2At(BYTE* p, int v)
{
    p[0] = BYTE(CModuleProtocol::NibbleToHex(unsigned(v / 16)));
    p[1] = BYTE(CModuleProtocol::NibbleToHex(unsigned(v % 16)));
}

} // namespace

// Builds a request that consists of a head and letters only. The index does not choose the
// command; it only gives the length, and with it the place of the checksum.
void CModuleProtocol::Simple(BYTE* f, const char* letters, int sharedIndex) const
{
    Head(f);
    Letters(f, letters);
    AppendChecksum(f, RequestLength(sharedIndex));
}

void CModuleProtocol::BuildClearFrame(BYTE* f) { Simple(f, "CL", MCI_CLEAR); }
void CModuleProtocol::BuildRunFrame(BYTE* f) { Simple(f, "RU", MCI_RUN); }
void CModuleProtocol::BuildStopFrame(BYTE* f) { Simple(f, "ST", MCI_STOP); }
// "IR" as the editor addresses it (the ladder editor's relays answer it at station "01").
void CModuleProtocol::BuildReadIdFrame(BYTE* f) { RelayBuildReadIdFrame(Edition(), f); }
void CModuleProtocol::BuildReadStatusFrame(BYTE* f) { Simple(f, "MR", MCI_READ_STATUS); }
void CModuleProtocol::BuildSRFrame(BYTE* f) { Simple(f, "SR", MCI_READ_SETTINGS); }
void CModuleProtocol::BuildSRMFrame(BYTE* f) { Simple(f, "SRM", MCI_READ_SRM); }
void CModuleProtocol::BuildXRFrame(BYTE* f) { Simple(f, "XR", MCI_READ_EXTRA); }

// The head names the relay that is addressed, while the data carries the station number to be
// written. The unnamed second parameter has no effect.
void CModuleProtocol::BuildWriteIdFrame(BYTE* f, int, int station)
{
    Head(f);
    Letters(f, "IW");
    Digits().decimalPair(f + FRAME_DATA, station);
    AppendChecksum(f, RequestLength(MCI_WRITE_ID));
}

// Sends the password as four hex digits, highest first: 1234 is 0x04D2 and goes out as 0, 4, D, 2.
// Only the low 16 bits are sent, so 65536 would look like 0.
void CModuleProtocol::BuildPasswordFrame(BYTE* f, int p)
{
    Head(f);
    Letters(f, "PA");
    f[FRAME_DATA] = Digits().hexDigit(p / 4096 % 16);
    f[FRAME_DATA + 1] = Digits().hexDigit(p / 256 % 16);
    f[FRAME_DATA + 2] = Digits().hexDigit(p / 16 % 16);
    f[FRAME_DATA + 3] = Digits().hexDigit(p % 16);
    AppendChecksum(f, RequestLength(MCI_PASSWORD));
}

void CModuleProtocol::BuildReadBlockFrame(BYTE* f, int b)
{
    Head(f);
    Letters(f, "DRB");
    Digits().decimalPair(f + READ_BLOCK_NUMBER, b);
    AppendChecksum(f, RequestLength(MCI_LEGACY_READ_BLOCK));
}

// The form with a three-digit block number, written digit by digit: 123 gives 1, 2, 3 and 7 gives
// 0, 0, 7. Numbers run up to 999, the one that asks for the program directory.
void CModuleProtocol::BuildReadBlock3Frame(BYTE* f, int b)
{
    Head(f);
    Letters(f, "DRB");
    f[READ_BLOCK_NUMBER] = Digits().hexDigit(b / 100);
    f[READ_BLOCK_NUMBER + 1] = Digits().hexDigit(b % 100 / 10);
    f[READ_BLOCK_NUMBER + 2] = Digits().hexDigit(b % 10);
    AppendChecksum(f, RequestLength(MCI_READ_BLOCK));
}

// The index picks both the coil letter and the frame length; the legacy and the newer index of a
// coil kind share one letter. With an index not listed, the letter byte stays as the caller's
// buffer had it.
void CModuleProtocol::BuildReadCoilsFrame(BYTE* f, int index, int number)
{
    Head(f);
    Letters(f, "OR");
    switch (index) {
    case MCI_LEGACY_READ_Q: case MCI_READ_Q: f[READ_COIL_LETTER] = 'Q'; break;
    case MCI_LEGACY_READ_Y: case MCI_READ_Y: f[READ_COIL_LETTER] = 'Y'; break;
    case MCI_LEGACY_READ_M: case MCI_READ_M: f[READ_COIL_LETTER] = 'M'; break;
    case MCI_LEGACY_READ_N: case MCI_READ_N: f[READ_COIL_LETTER] = 'N'; break;
    case MCI_LEGACY_READ_H: case MCI_READ_H: f[READ_COIL_LETTER] = 'H'; break;
    case MCI_LEGACY_READ_L: case MCI_READ_L: f[READ_COIL_LETTER] = 'L'; break;
    case MCI_LEGACY_READ_P: case MCI_READ_P: f[READ_COIL_LETTER] = 'P'; break;
    case MCI_LEGACY_READ_S: case MCI_READ_S: f[READ_COIL_LETTER] = 'S'; break;
    default: break;
    }
    char digits[16];
    // The number goes out in hex, so 10 is sent as "0A". Only the first two characters are copied
    // below, which limits it to 255.
    std::snprintf(digits, sizeof digits, "%.2X", unsigned(number));
    f[READ_COIL_NUMBER] = BYTE(digits[0]);
    f[READ_COIL_NUMBER + 1] = BYTE(digits[1]);
    if (ValidIndex(index))
        AppendChecksum(f, RequestLength(index));
}

void CModuleProtocol::BuildARFrame(BYTE* f, int c)
{
    Head(f);
    Letters(f, "AR");
    f[FRAME_DATA] = Digits().hexDigit(c);
    AppendChecksum(f, RequestLength(MCI_READ_ANALOG));
}

void CModuleProtocol::BuildXWFrame(BYTE* f, int a, int b)
{
    Head(f);
    Letters(f, "XW");
    f[EXTRA_UNITS] = Digits().hexDigit(a);
    f[EXTRA_SETTING] = Digits().hexDigit(b);
    AppendChecksum(f, RequestLength(MCI_WRITE_EXTRA));
}

void CModuleProtocol::BuildSWExFrame(BYTE* f, char k, int v1, int v2, int v3, int v4, int v5, int v6)
{
    Head(f);
    Letters(f, "SW");
    f[FRAME_DATA] = BYTE(k);
    const int v[6] = {v1, v2, v3, v4, v5, v6};
    // Each value takes two bytes, so value i starts 2 * i bytes into the field: the third one,
    // v[2], at offset 4.
    for (int i = 0; i < 6; ++i)
        Hex2At(f + SETTINGS_EX_VALUES + 2 * i, v[i]);
    AppendChecksum(f, RequestLength(MCI_WRITE_SETTINGS_EX));
}

void CModuleProtocol::BuildSWMFrame(BYTE* f, int a, int b, int c, int d, int e, int g)
{
    Head(f);
    Letters(f, "SWM");
    f[SWM_SWITCHES] = Digits().hexDigit(a);
    f[SWM_SWITCHES + 1] = Digits().hexDigit(b);
    f[SWM_SWITCHES + 2] = Digits().hexDigit(c);
    f[SWM_SWITCHES + 3] = Digits().hexDigit(d);
    // The fifth value is sent as two decimal digits only from 6 to 90: 45 goes out as "45", while
    // 5 and 91 both go out as "00".
    if (e >= 6 && e <= 90)
        Digits().decimalPair(f + SWM_VALUE_5, e);
    else
        f[SWM_VALUE_5] = f[SWM_VALUE_5 + 1] = '0';
    f[SWM_VALUE_6] = Digits().hexDigit(g);
    AppendChecksum(f, RequestLength(MCI_WRITE_SWM));
}

void CModuleProtocol::BuildSWNFrame(BYTE* f, const int v[16])
{
    Head(f);
    Letters(f, "SWN");
    // Values 1 to 16 are v[0] to v[15]: the mode, then per rule its summer
    // month, summer value, two-digit value, winter month and winter value.
    constexpr int kValuesPerRule = 5;
    f[SRN_MODE] = Digits().hexDigit(v[0]);
    for (int rule = 0; rule < SWN_RULE_COUNT; ++rule) {
        BYTE* at = f + SWN_RULES + SWN_RULE_BYTES * rule;
        // Skips the mode at v[0] and the five values of each earlier rule: rule 0 starts at v[1],
        // rule 1 at v[6] and rule 2 at v[11], whose last value is v[15].
        const int* values = v + 1 + kValuesPerRule * rule;
        Digits().decimalPair(at + RULE_SUMMER_MONTH, values[0]);
        at[RULE_SUMMER_VALUE] = Digits().hexDigit(values[1]);
        Digits().decimalPair(at + RULE_TWO_DIGIT_VALUE, values[2]);
        Digits().decimalPair(at + RULE_WINTER_MONTH, values[3]);
        at[RULE_WINTER_VALUE] = Digits().hexDigit(values[4]);
    }
    AppendChecksum(f, RequestLength(MCI_WRITE_SWN));
}

void CModuleProtocol::BuildSRExFrame(BYTE* f, char k)
{
    Head(f);
    Letters(f, "SR");
    f[FRAME_DATA] = BYTE(k);
    AppendChecksum(f, RequestLength(MCI_READ_SETTINGS_EX));
}

// Only the analog output index fills in the data field; `c` counts from 0 there, so channel 0 is
// sent as '1'. The length used is that of MCI_READ_ANALOG_OUT for whatever index is passed.
void CModuleProtocol::BuildPRFrame(BYTE* f, int index, int c)
{
    Head(f);
    Letters(f, "PR");
    if (index == MCI_READ_ANALOG_OUT) {
        std::memcpy(f + READ_ANALOG_OUT_NAME, "AQ0", 3);
        f[READ_ANALOG_OUT_CHANNEL] = BYTE('1' + c);
        std::memcpy(f + READ_ANALOG_OUT_KIND, "01", 2);
    }
    AppendChecksum(f, RequestLength(MCI_READ_ANALOG_OUT));
}

// Writes head and letters only. The frame has no checksum or ETX until its fields are set and
// AppendChecksum has run, as BuildAWFrame does.
void CModuleProtocol::BuildAWHeader(BYTE* f)
{
    Head(f);
    Letters(f, "AW");
}

// Sends the gain as three decimal digits and the offset as sign and two digits: gain 125 with
// offset -5 and `positive` 0 gives 125, '-', 05. The sign comes from `positive` and not from `o`,
// so that a zero offset can still be sent as "-0". The digits hold a gain up to 999 and a
// magnitude up to 99.
void CModuleProtocol::BuildAWFrame(BYTE* f, int c, int g, int positive, int o)
{
    BuildAWHeader(f);
    f[AW_CHANNEL] = BYTE(NibbleToHex(unsigned(c)));
    f[AW_GAIN] = BYTE(NibbleToHex(unsigned(g / 100)));
    f[AW_GAIN + 1] = BYTE(NibbleToHex(unsigned(g % 100 / 10)));
    f[AW_GAIN + 2] = BYTE(NibbleToHex(unsigned(g % 10)));
    f[AW_SIGN] = positive ? '+' : '-';
    const int mag = o < 0 ? -o : o;
    f[AW_OFFSET] = BYTE(NibbleToHex(unsigned(mag / 10)));
    f[AW_OFFSET + 1] = BYTE(NibbleToHex(unsigned(mag % 10)));
    AppendChecksum(f, RequestLength(MCI_WRITE_ANALOG));
}

namespace {

// "BRP01" and "BRP02": the PWM channels' settings, read while monitoring.
bool IsPwmSettingRead(const BYTE* req) { return req[FRAME_COMMAND] == 'B' && req[FRAME_COMMAND_2] == 'R' && req[FRAME_DATA] == 'P'; }

// The long form of the PWM setting reply runs past the 22 bytes asked for:
// its last bytes are read on, one at a time up to its ETX, so that nothing of
// it is left on the line for the next exchange.
void ReadPwmSettingTail(const BYTE* req, BYTE* reply, int got, bool newGen)
{
    if (!newGen || !IsPwmSettingRead(req))
        return;
    for (int i = got; i < 24; ++i)
        reply[i] = 0; // nothing of an earlier attempt stays
    // Reading on would be wrong when the reply has no proper start, or when its ETX is already
    // among the bytes received: the frame is complete then and nothing more is due.
    if (reply[FRAME_STX] != STX || FrameLengthByEtx(reply, got) != 0)
        return;
    for (int i = got; i < 24; ++i) {
        // A request length of 0 sends nothing again and only asks for one more byte. A result
        // other than 0 ends the tail; what has arrived is left for ValidateAttempt to judge.
        if (g_LinkPort.CommandSend(req, 0, reply + i, 1) != 0)
            return;
        if (reply[i] == ETX)
            return;
    }
}

// Judges the reply of one attempt: TRANSACT_OK or TRANSACT_EMPTY_BLOCK when it
// is good, else 0, with `inForce` re-chosen when the reply shows that a longer
// or shorter form is coming.
int ValidateAttempt(const BYTE* req, int& inForce, const BYTE* reply, bool newGen)
{
    // A good reply carries '#' where a request has '?' and a refusal '%'. A refusal therefore
    // counts as no good reply here and is read by RefusalCode.
    if (reply[FRAME_STX] != STX || reply[FRAME_MARK] != '#')
        return 0;
    // The reply must answer this request: it echoes the command letters and,
    // except for the identification that any relay answers, the station.
    if (reply[FRAME_COMMAND] != req[FRAME_COMMAND] || reply[FRAME_COMMAND_2] != req[FRAME_COMMAND_2])
        return 0;
    const bool identify = req[FRAME_COMMAND] == 'I' && req[FRAME_COMMAND_2] == 'R';
    if (!identify && (reply[FRAME_STATION] != req[FRAME_STATION] || reply[FRAME_STATION_UNITS] != req[FRAME_STATION_UNITS]))
        return 0;

    // The program directory ("DRB999") is no block record: its bytes 11 and
    // 12 are directory digits, and its length is its own.
    if (reply[FRAME_COMMAND] == 'D' && reply[FRAME_COMMAND_2] == 'R' && inForce != MCI_READ_BLOCK_LONG) {
        const BYTE c = newGen ? reply[BLOCK_GROUP] : reply[LEGACY_BLOCK_GROUP];
        const BYTE k = newGen ? reply[BLOCK_KIND] : reply[LEGACY_BLOCK_KIND];
        if (c == '0' && k == '0') {
            // An empty block: a short reply, checked up to its own ETX.
            int n = FrameLengthByEtx(reply, ReplyLengths[inForce]);
            return n >= FRAME_SHORTEST && CModuleProtocol::IsFrameIntact(reply, n) ? TRANSACT_EMPTY_BLOCK : 0;
        }
        // Group and kind tell which form the record really has, and `inForce` moves to that form.
        // A combination not listed keeps the form in force. The newer and the legacy relays have
        // separate sets of forms, since their records differ in layout.
        if (!newGen) {
            if (c == '0')
                inForce = MCI_LEGACY_READ_BLOCK;
            else if (c == '1') {
                switch (k) {
                case 'T': inForce = reply[LEGACY_BLOCK_MODE] == '7' ? MCI_LEGACY_TIMER_7 : MCI_LEGACY_TIMER; break;
                case 'C': inForce = reply[LEGACY_BLOCK_MODE] == '7' ? MCI_LEGACY_COUNTER_7 : (reply[LEGACY_BLOCK_MODE] == '8' ? MCI_LEGACY_COUNTER_8 : MCI_LEGACY_COUNTER); break;
                case 'R': inForce = MCI_LEGACY_CLOCK; break;
                case 'G': inForce = MCI_LEGACY_COMPARATOR; break;
                default: break;
                }
            }
        } else {
            // An ETX at this place shows the shorter form of a group 1 record. Timer mode '7' and
            // counter mode '8' are tested before it, so those two take their own form whatever
            // this byte holds.
            const bool etx23 = reply[BLOCK_SHORT_ETX] == ETX;
            if (c == '0')
                inForce = k == 'B' ? MCI_GROUP0_B : MCI_READ_BLOCK;
            else if (c == '1') {
                switch (k) {
                case 'T': inForce = reply[BLOCK_MODE] == '7' ? MCI_GROUP1_TIMER_7 : (etx23 ? MCI_GROUP1_ETX_23 : MCI_GROUP1_TIMER); break;
                case 'C': inForce = reply[BLOCK_MODE] == '8' ? MCI_GROUP1_COUNTER_8 : (etx23 ? MCI_GROUP1_ETX_23 : MCI_GROUP1_COUNTER); break;
                case 'R': inForce = etx23 ? MCI_GROUP1_ETX_23 : MCI_GROUP1_CLOCK; break;
                case 'G': inForce = etx23 ? MCI_GROUP1_ETX_23 : MCI_GROUP1_COMPARATOR; break;
                default: break;
                }
            } else if (c == '2') {
                switch (k) {
                case 'S': inForce = MCI_GROUP2_S; break;
                case 'D': inForce = MCI_GROUP2_D; break;
                case 'I': inForce = MCI_GROUP2_I; break;
                case 'X': inForce = MCI_GROUP2_X; break;
                case 'A': inForce = MCI_GROUP2_A; break;
                case 'R': inForce = MCI_GROUP2_R; break;
                default: break;
                }
            } else if (c == '3' && k == 'U')
                inForce = MCI_GROUP3_U;
        }
        // Checks at the length of the form just chosen. When fewer bytes were asked for than that
        // form has, the check fails and 0 is returned, but `inForce` keeps the new choice so that
        // the next attempt can ask for the right length.
        return CModuleProtocol::IsFrameIntact(reply, ReplyLengths[inForce]) ? TRANSACT_OK : 0;
    }

    if (newGen && inForce == MCI_READ_P && req[FRAME_DATA] == 'P' && req[FRAME_COMMAND] == 'O' && req[FRAME_COMMAND_2] == 'R') {
        // The PWM coil reply has a length of its own: up to its first ETX.
        int n = FrameLengthByEtx(reply, 128);
        return n >= FRAME_SHORTEST && CModuleProtocol::IsFrameIntact(reply, n) ? TRANSACT_OK : 0;
    }

    if (newGen && (inForce == MCI_READ_PWM || inForce == MCI_READ_PWM_23) && IsPwmSettingRead(req)) {
        // Two forms: 22 bytes, or the long one whose two values of five
        // digits end at byte 20, so that its ETX stands at byte 23 (a frame
        // that ends at byte 22 is taken too).
        const int n = FrameLengthByEtx(reply, 24);
        if (n == 22 || n == 23 || n == 24)
            return CModuleProtocol::IsFrameIntact(reply, n) ? TRANSACT_OK : 0;
        // The first ETX is absent or stands where neither form ends, so the longer form is chosen
        // for the next attempt and this one is given up.
        inForce = MCI_READ_PWM_23;
        return 0;
    }

    return CModuleProtocol::IsFrameIntact(reply, ReplyLengths[inForce]) ? TRANSACT_OK : 0;
}

// The choices of the diagram editor's exchange.

// The pause before a reply form the judge re-chose is asked for.
constexpr int RECHOSEN_FORM_PAUSE_MS = 50;
// The poll step while the identification waits for its reply.
constexpr int IDENTIFY_POLL_MS = 5;
// The character between the first value and the last four of "SW".
constexpr BYTE SETTINGS_FILLER = '1';
// Firmware from which the newer reply forms are read.
constexpr double NEW_GENERATION_FIRMWARE = 2.6;

bool NewGeneration()
{
    // The version is kept as a float, and 2.6f widened to double lies slightly below 2.6. A plain
    // >= would count firmware 2.6 as older; comparing whole hundredths does not.
    return CompareFirmware(LinkHolder().Firmware(), NEW_GENERATION_FIRMWARE) >= 0;
}

// Reads the table at each call, so a text reloaded by ReloadErrorTexts is the one returned. The
// entry is not checked and must be below MODULE_ERROR_TEXT_COUNT.
CString ErrorTextEntry(int entry) { return ModuleErrorTexts[entry]; }

void ReadPwmSettingTail(const RelayAttempt& a)
{
    // The table length of the form in force stands for the number of bytes already read, so the
    // tail begins right behind them.
    ReadPwmSettingTail(a.request, a.reply, ReplyLengths[a.inForce], a.newerFirmware);
}

// The form in force is handed on by reference: the judge's new choice reaches the exchange through
// the attempt itself, apart from the returned result.
int ValidateAttempt(const RelayAttempt& a) { return ValidateAttempt(a.request, a.inForce, a.reply, a.newerFirmware); }

// Monitoring, or a worker thread: the main window is told the link is lost.
bool EndWithoutDialog(CLinkView& view, bool mayShow)
{
    // False means that nothing was done and the caller may still show a dialog. This needs both:
    // the view is not monitoring and the caller allows it.
    if (!view.Online() && mayShow)
        return false;
    // The flags are set before the message is posted, so that whoever handles WM_STOP_MONITOR
    // finds them in place. The link counts as broken only when it was lost during monitoring.
    view.SetLinkLost(1);
    if (view.Online())
        view.SetLinkBroken(1);
    LinkUi().PostMainMessage(WM_STOP_MONITOR, 0, 0);
    PostLinkMessage();
    return true;
}

void ShowRefusal(char code, bool mayShow) { ShowLinkMessage(ErrorCodeText(code), mayShow); }

void ShowIdentifyRefusal(char code, const BYTE*, bool mayShow) { ShowRefusal(code, mayShow); }

void SearchFound(CLinkView& view, int) { view.UpdateDataLinkBlocks(); }

void SearchFailed(CLinkView& view)
{
    view.LinkRedraw();
    ShowLinkMessage(LinkCommErrorText(kLinkTextIds), true);
}

// Takes the link down whatever the station is, but reports an error only for a negative one; with
// 0 or above the link closes without a message.
void StationNotAdopted(CLinkView& view, int station)
{
    if (view.LinkOpen())
        CloseLink(view);
    if (station < 0)
        ShowLinkMessage(LinkCommErrorText(kLinkTextIds), true);
}

void NoRelay(CLinkView& view)
{
    if (view.LinkOpen()) {
        // The status timer is stopped first, so that no refresh tick tries to use the port after
        // it is closed.
        view.LinkKillTimer(LINK_TIMER_STATUS);
        CloseLink(view);
    }
    PostLinkMessage();
}

// What the diagram editor's relays take otherwise than the ladder editor's.
const RelayEdition kModuleEdition{
    .requestLengths = RequestLengths,
    .replyLengths = ReplyLengths,
    .commandCount = MODULE_COMMAND_COUNT,
    .readIdIndex = MCI_READ_ID,
    .readClockIndex = MCI_READ_CLOCK,
    .writeClockIndex = MCI_WRITE_CLOCK,
    .writeSwnIndex = MCI_WRITE_SWN,
    .readSrnIndex = MCI_READ_SRN,
    .writeSettingsIndex = MCI_WRITE_SETTINGS,
    .texts = kLinkTextIds,
    .errorText = ErrorTextEntry,
    .idSearch = &g_bIdSearch,
    .statusTimer = LINK_TIMER_STATUS,
    .readTimer = LINK_TIMER_READ,
    .writeTimer = LINK_TIMER_WRITE,
    .statusPeriodMs = LINK_STATUS_MS,
    .digits = &kRunOnDigits,
    .settingsFiller = SETTINGS_FILLER,
    .linkView = LinkHolder,
    .newerFirmware = NewGeneration,
    .beforeExchange = ReloadErrorTexts,
    .rechosenFormPauseMs = RECHOSEN_FORM_PAUSE_MS,
    .readOn = ReadPwmSettingTail,
    .judge = ValidateAttempt,
    // Monitoring and worker threads end at once; a refusal with a broken
    // checksum still ends the exchange (with the link error).
    .endWithoutDialog = EndWithoutDialog,
    .brokenRefusalCounts = true,
    .showRefusal = ShowRefusal,
    .searchFound = SearchFound,
    .searchFailed = SearchFailed,
    .identifyPurges = true,
    .identifyPollMs = IDENTIFY_POLL_MS,
    .identifyChecksLetters = true,
    .showIdentifyRefusal = ShowIdentifyRefusal,
    .stationNotAdopted = StationNotAdopted,
    .noRelay = NoRelay,
};

} // namespace

// Without an editor set, the diagram editor's own table applies and shared indices are used
// unchanged, as EditorIndex does.
const RelayEdition& CModuleProtocol::Edition() const { return m_pEditor ? *m_pEditor->edition : kModuleEdition; }

int CModuleProtocol::EditorIndex(int sharedIndex) const
{
    return m_pEditor ? m_pEditor->indexOf(sharedIndex) : sharedIndex;
}

// Takes a shared index and looks up the length in the table of the editor in use. The bound is
// that edition's own command count, since its table may differ in size. An index outside gives 0,
// which AppendChecksum ignores.
int CModuleProtocol::RequestLength(int sharedIndex) const
{
    const int index = EditorIndex(sharedIndex);
    const RelayEdition& e = Edition();
    return index >= 0 && index < e.commandCount ? e.requestLengths[index] : 0;
}

void CModuleProtocol::BuildSWFrame(BYTE* f, int a, int b, int c, int d, int e)
{
    RelayBuildSWFrame(Edition(), f, a, b, c, d, e);
}

namespace {
// The reply buffer the shared dialogs keep; an editor's routine may read
// into a longer one (ID_REPLY_BUFFER).
constexpr int SHARED_REPLY_BUFFER = 128;
} // namespace

// Expects an index already translated for the editor. `once` selects RelayTransact instead of
// RelayExchange; the result is passed back unchanged.
int CModuleProtocol::ExchangeOnEditorIndex(BYTE* request, int editorIndex, BYTE* reply, bool once)
{
    if (!m_pEditor)
        return once ? RelayTransact(kModuleEdition, request, editorIndex, reply)
                    : RelayExchange(kModuleEdition, request, editorIndex, reply);
    // An editor's routine may read more than the caller's buffer holds, so it gets this longer
    // one, zeroed first.
    BYTE full[ID_REPLY_BUFFER] = {};
    const int r = once ? RelayTransact(*m_pEditor->edition, request, editorIndex, full)
                       : RelayExchange(*m_pEditor->edition, request, editorIndex, full);
    // Copied whatever the result, so a failed exchange overwrites the caller's buffer too. That
    // buffer must hold SHARED_REPLY_BUFFER bytes; what lies beyond them is dropped.
    std::memcpy(reply, full, SHARED_REPLY_BUFFER);
    return r;
}

// Gives the shared routines an exchange that takes the editor's own indices, which they read from
// the edition. Handing them Exchange instead would translate the index twice. The function
// captures this object and must not outlive it.
RelayExchangeFn CModuleProtocol::OnEditorIndex()
{
    return [this](BYTE* request, int index, BYTE* reply) { return ExchangeOnEditorIndex(request, index, reply, false); };
}

int CModuleProtocol::Transact(BYTE* request, int index, BYTE* reply)
{
    // The one place on this path where the shared index is translated; Exchange does the same for
    // the other mode.
    return ExchangeOnEditorIndex(request, EditorIndex(index), reply, true);
}

int CModuleProtocol::Exchange(BYTE* request, int index, BYTE* reply)
{
    return ExchangeOnEditorIndex(request, EditorIndex(index), reply, false);
}

int CModuleProtocol::IdentifyModule(BYTE* reply) { return RelayIdentify(Edition(), reply); }

void CModuleProtocol::ReadClock() { RelayReadClock(Edition(), OnEditorIndex()); }

void CModuleProtocol::WriteClock()
{
    // The frame builder is passed in as a function, so the clock rule frame is built with this
    // object's digits and request length.
    RelayWriteClock(Edition(), OnEditorIndex(), [this](BYTE* f, const int values[16]) { BuildSWNFrame(f, values); });
}

// Returns 0 when the read fails, with nothing stored, and 1 when it succeeds, even if there is no
// active view to take the values.
int CModuleProtocol::ReadSRN()
{
    int values[16] = {};
    if (!RelayReadSRN(Edition(), OnEditorIndex(), values))
        return 0;
    CLinkView* view = LinkUi().ActiveView();
    if (!view)
        return 1;
    view->SetSettingValue(0, values[0]);
    // Besides the mode, only values 11 to 15 are taken over, which are the third rule set (1 + 5 *
    // 2 = 11). The view keeps its own values 1 to 10, the first two sets.
    for (int k = 11; k < 16; ++k)
        view->SetSettingValue(k, values[k]);
    return 1;
}
