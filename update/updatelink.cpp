/*
 * Builds the frames the update tool sends and checks the replies, with one CRC routine serving
 * both directions. The builders write into the caller's buffer, which must have room for the whole
 * frame including its CRC.
 */
#include "update/updatelink.h"

#include "platform/gui/modal.h"
#include "platform/core/paths.h"
#include "platform/core/file.h"

#include <cstring>

WORD Crc16(int length, const BYTE* data)
{
    WORD crc = 0xFFFF;
    for (int i = 0; i < length; ++i) {
        crc ^= data[i];
        // Bits leave at the low end, and the polynomial is applied whenever the bit shifted out
        // was 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? WORD((crc >> 1) ^ 0xA001) : WORD(crc >> 1);
    }
    return crc;
}

namespace updateproto {

// The buffer needs two bytes beyond `length`.
void AppendCrc(BYTE* frame, int length)
{
    const WORD crc = Crc16(length, frame);
    frame[length] = BYTE(crc & 0xFF);
    frame[length + 1] = BYTE(crc >> 8);
}

void BuildPollFrame(BYTE* frame)
{
    frame[0] = kStart;
    frame[1] = kPoll;
    AppendCrc(frame, 2);
}

void BuildEndFrame(BYTE* frame)
{
    frame[0] = kStart;
    frame[1] = kEnd;
    AppendCrc(frame, 2);
}

void BuildPageFrame(BYTE* frame, int index, const BYTE* pageBytes)
{
    frame[0] = kStart;
    frame[1] = kPage;
    // The index travels as one byte; the largest capacity, 208 pages, ends at index 207 and fits.
    frame[2] = BYTE(index);
    std::memcpy(frame + 3, pageBytes, kPageSize);
    AppendCrc(frame, kPageSize + 3);
}

bool PageAcknowledged(const BYTE* reply, int index)
{
    return reply[1] == kPage && reply[2] == BYTE(index);
}

} // namespace updateproto

CUpdateLink::CUpdateLink() : CPortKitSerial(vlm::OsPath(vlm::ProgramDir()))
{
    if (!IsLibraryLoaded())
        AfxMessageBox("fail to load dll");
}

CUpdateLink::CUpdateLink(const std::string& directory) : CPortKitSerial(directory) {}

int CUpdateLink::CheckCrc(const BYTE* data, int length)
{
    if (length < 2)
        return 0;
    const WORD crc = Crc16(length - 2, data);
    return data[length - 2] == BYTE(crc & 0xFF) && data[length - 1] == BYTE(crc >> 8) ? 1 : 0;
}
