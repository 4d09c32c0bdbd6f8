// The fake relay's firmware update mode (see UpdateMode in fakerelay.h).
#include "tests/relay/fakerelay.h"

#include <thread>

namespace fakerelay {

namespace {

// Commands and answers of the binary protocol, held as unsigned char so that bytes taken from a
// std::string compare correctly once cast.
const unsigned char kStart = 0x01;
const unsigned char kPoll = 0x6C;
const unsigned char kPage = 0x05;
const unsigned char kEnd = 0x10;
const unsigned char kRefused = 0x15;
const std::size_t kPageBytes = 1024;

// The length of a frame by its command byte; 0 for none the relay knows.
std::size_t FrameLength(unsigned char command)
{
    switch (command) {
    case kPoll: return 4;
    // Start, command and page index, then the data and two CRC bytes: 3 + 1024 + 2 = 1029.
    case kPage: return 3 + kPageBytes + 2;
    case kEnd: return 4;
    default: return 0;
    }
}

std::string WithCrc(std::string body)
{
    unsigned short crc = Crc16(reinterpret_cast<const unsigned char*>(body.data()), body.size());
    body += char(crc & 0xFF);
    body += char(crc >> 8);
    return body;
}

bool CrcOk(const std::string& frame)
{
    // Without this check, size() - 2 would wrap around to a huge unsigned length.
    if (frame.size() < 2)
        return false;
    unsigned short crc = Crc16(reinterpret_cast<const unsigned char*>(frame.data()), frame.size() - 2);
    // The casts matter where char is signed: a CRC byte of 0x80 or more would otherwise compare as
    // negative and never match.
    return (unsigned char)frame[frame.size() - 2] == (crc & 0xFF) && (unsigned char)frame[frame.size() - 1] == (crc >> 8);
}

int CapacityPages(int code) { return code == 0 ? 96 : 208; }

} // namespace

unsigned short Crc16(const unsigned char* data, std::size_t length)
{
    unsigned crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        // Bits are shifted out lowest first, so the polynomial is used in its reflected form,
        // 0xA001.
        for (int b = 0; b < 8; ++b)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return (unsigned short)crc;
}

void FakeRelay::EnterUpdateMode(const UpdateMode& mode)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_updateMode = true;
    m_update = mode;
    m_updateLog = UpdateLog();
    // This size is the later page limit: 96 pages give 98304 bytes, 208 give 212992.
    m_updateLog.memory.assign(std::size_t(CapacityPages(mode.capacityCode)) * kPageBytes, 0x00);
}

// The change runs with the lock held, so it must not call methods of the relay that take the lock.
// Changing capacityCode here alters the poll reply only; the memory keeps its size.
void FakeRelay::ChangeUpdateMode(const std::function<void(UpdateMode&)>& change)
{
    std::lock_guard<std::mutex> g(m_lock);
    change(m_update);
}

bool FakeRelay::InUpdateMode() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_updateMode;
}

UpdateLog FakeRelay::UpdateState() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_updateLog;
}

// Bytes of an incomplete frame stay in `pending` for the next call. The lock is taken only for the
// stray count, because HandleUpdateFrame takes it itself and the mutex is not recursive.
void FakeRelay::HandleUpdateBytes(std::string& pending, std::chrono::steady_clock::time_point& frameStart)
{
    while (!pending.empty()) {
        if ((unsigned char)pending[0] != kStart) {
            std::lock_guard<std::mutex> g(m_lock);
            ++m_updateLog.strayBytes;
            pending.erase(0, 1);
            continue;
        }
        if (pending.size() < 2)
            return;
        std::size_t length = FrameLength((unsigned char)pending[1]);
        if (length == 0) {
            std::lock_guard<std::mutex> g(m_lock);
            ++m_updateLog.strayBytes;
            // Only the start byte is dropped, as the next byte may begin a real frame: in 01 01
            // 6C, the second 01 starts a poll.
            pending.erase(0, 1);
            continue;
        }
        if (pending.size() < length)
            return;
        std::string frame = pending.substr(0, length);
        pending.erase(0, length);
        HandleUpdateFrame(frame, frameStart);
        // Another frame may already be waiting in `pending`; its wire time counts from here.
        frameStart = std::chrono::steady_clock::now();
    }
}

// The reply is built under the lock but delayed and sent after its release, so tests can read the
// state during the wait.
void FakeRelay::HandleUpdateFrame(const std::string& frame, std::chrono::steady_clock::time_point start)
{
    std::string reply;
    unsigned baud = 0;
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_frames.push_back(frame);
        m_frameTimes.push_back(std::chrono::steady_clock::now());
        UpdateMode& m = m_update;
        UpdateLog& log = m_updateLog;
        const unsigned char command = (unsigned char)frame[1];
        const bool crcOk = CrcOk(frame);
        if (!crcOk)
            ++log.badCrc;
        baud = m.lineBaud;
        if (command == kPoll) {
            ++log.polls;
            if (m.powered && crcOk) {
                // The braced list keeps the trailing zero byte as part of the string.
                std::string body{char(kStart), char(kPoll), char(m.capacityCode), '\0'};
                if (m.longPollReply)
                    body += std::string(3, '\0');
                reply = WithCrc(body);
            }
        } else if (command == kPage) {
            ++log.pageFrames;
            const int index = (unsigned char)frame[2];
            const bool silent = m.silentFromPage >= 0 && index >= m.silentFromPage;
            // With 96 pages, index 95 ends exactly at 98304 and fits; index 96 does not.
            const bool inRange = std::size_t(index + 1) * kPageBytes <= log.memory.size();
            if (!inRange)
                ++log.outOfRange;
            unsigned char answer = kPage;
            // Storing does not depend on `silent` or the echo fault, so a page can be stored and
            // logged although its reply is missing or wrong.
            if (crcOk && inRange) {
                std::copy(frame.begin() + 3, frame.begin() + 3 + long(kPageBytes),
                    log.memory.begin() + long(std::size_t(index) * kPageBytes));
                log.pages.push_back(index);
            } else
                answer = kRefused;
            int echo = index;
            if (index == m.wrongEchoPage && m.wrongEchoTimes != 0) {
                // The mask wraps index 255 to 0, keeping the echo within one byte.
                echo = (index + 1) & 0xFF;
                if (m.wrongEchoTimes > 0)
                    --m.wrongEchoTimes;
            }
            if (!silent)
                reply = WithCrc(std::string{char(kStart), char(answer), char(echo)});
        } else if (command == kEnd) {
            ++log.endFrames;
            if (m.answerEnd && m.silentFromPage < 0)
                reply = WithCrc(std::string{char(kStart), char(kEnd), '\0'});
        }
    }
    if (reply.empty())
        return;
    if (baud > 0) {
        // The line carries ten bits a byte: the request arrives whole, and the
        // reply is received whole, only after their wire time.
        const auto wire = std::chrono::microseconds((frame.size() + reply.size()) * 10 * 1000000ull / baud);
        // Waiting until a point counted from `start` absorbs time already spent; if it has passed,
        // the reply goes out at once.
        std::this_thread::sleep_until(start + wire);
    }
    Send(reply);
}

} // namespace fakerelay
