// The update tool's link to a relay in its firmware update mode, and the
// frames of the download protocol.
//
// Every frame begins with 0x01 and a command byte; every frame the tool sends
// ends with the CRC-16 (CRC-16/MODBUS) of all bytes before it, low byte first.
//   poll           01 6C crc crc                       (4 bytes)
//   poll reply     01 6C code x crc crc                (6 bytes; code 0: 96 pages, else 208)
//                  or 01 6C code x x x x crc crc       (9 bytes, CRC over bytes 0-6)
//   page           01 05 index <1024 image bytes> crc crc  (1029 bytes)
//   page reply     x 05 index x x                      (5 bytes)
//   end            01 10 crc crc                       (4 bytes)
//   end reply      5 bytes
// The port runs at 38400 baud, 8 data bits, no parity, one stop bit.
#pragma once

#include "portkit/loader/portkitserial.h"
#include "platform/core/vlmtypes.h"

// CRC-16/MODBUS: from 0xFFFF, reflected polynomial 0xA001, no final xor.
WORD Crc16(int length, const BYTE* data);

namespace updateproto {

constexpr BYTE kStart = 0x01;
constexpr BYTE kPoll = 0x6C;
constexpr BYTE kPage = 0x05;
constexpr BYTE kEnd = 0x10;
constexpr int kPageSize = 1024;
constexpr int kPollFrameSize = 4;
constexpr int kPageFrameSize = kPageSize + 5;
constexpr int kEndFrameSize = 4;
constexpr int kShortPollReplySize = 6;
constexpr int kLongPollReplySize = 9;
constexpr int kPageReplySize = 5;
constexpr int kEndReplySize = 5;
// The capacities a relay in update mode reports, in pages.
constexpr int kSmallCapacity = 96;
constexpr int kLargeCapacity = 208;
constexpr unsigned kBaud = 38400;

// Puts the CRC of the first `length` bytes behind them, low byte first.
void AppendCrc(BYTE* frame, int length);
// Poll and end frames: 4 bytes each.
void BuildPollFrame(BYTE* frame);
void BuildEndFrame(BYTE* frame);
// A page frame (kPageFrameSize bytes) of page `index` from its 1024 bytes.
void BuildPageFrame(BYTE* frame, int index, const BYTE* pageBytes);
// A page reply acknowledges page `index` when byte 1 is 0x05 and byte 2 the index.
bool PageAcknowledged(const BYTE* reply, int index);

} // namespace updateproto

// CSerial of the link library with the one check of its own the tool needs.
class CUpdateLink : public CPortKitSerial {
public:
    // Loads the link library from the program directory; "fail to load dll"
    // when it cannot (the tool goes on, every call then fails).
    CUpdateLink();
    // Loads it from `directory` (tests, benchmarks); no message.
    explicit CUpdateLink(const std::string& directory);

    // 1 when the last two of `length` bytes are the CRC of the bytes before
    // them (low byte first); 0 otherwise and for lengths below 2.
    virtual int CheckCrc(const BYTE* data, int length);
};
