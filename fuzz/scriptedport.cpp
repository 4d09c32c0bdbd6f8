// The scripted link library (see scriptedport.h). Every read takes the next
// queued reply: CommandSend copies it up to the length asked for, ending
// early after an ETX that follows an STX as the real link does; Read copies
// it whole when it fits. A read with nothing queued times out; a read that
// sends no request goes on with the rest of the last reply.
#include "fuzz/scriptedport.h"
#include "portkit/serial.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <utility>

namespace {

// This state belongs to the library and not to a port object: the C entries below take no port,
// and all ports made here share the same queues and open flag.
std::deque<std::string> g_replies;
std::string g_rest; // what the last read left of its reply
// Each pair holds the datagram's bytes first and its 16-byte sender address second.
std::deque<std::pair<std::string, std::string>> g_datagrams;
bool g_open = false;

class CScriptedPort : public CSerial {
public:
    long Open(const char*, std::uint32_t, std::uint32_t, std::uint32_t) override
    {
        if (g_open)
            return OPEN_ALREADY_OPEN;
        g_open = true;
        return OPEN_OK;
    }
    long Setup(std::uint32_t, int, int, int) override { return 0; }
    long SetupHandshaking(int) override { return 0; }
    long SetupReadTimer(std::uint32_t, std::uint32_t) override { return 0; }
    long InitComm(const char* port, std::uint32_t baud, int, int, float, std::uint32_t, std::uint32_t,
        std::uint32_t) override
    {
        // The result of Open is dropped, so this answers 1 on a link that is already open as well.
        Open(port, baud, 0, 0);
        return 1;
    }
    long CommandSend(const unsigned char*, int requestLength, unsigned char* reply, int replyLength) override
    {
        if (!g_open)
            return SEND_NOT_OPEN;
        // A read without a request goes on with what the last one left; a
        // request drops it, as the real link purges its input.
        std::string r;
        // Only a read with a request takes from the queue. If the queue is empty it returns before
        // g_rest is cleared, so the old remainder stays readable.
        if (requestLength == 0) {
            r = std::move(g_rest);
        } else {
            if (g_replies.empty())
                return SEND_TIMEOUT;
            r = std::move(g_replies.front());
            g_replies.pop_front();
        }
        // Needed on both paths: a moved-from string has no guaranteed content, and a new request
        // must not leave bytes of the reply before it.
        g_rest.clear();
        // A queued empty reply is used up here and read as a timeout, which lets a script miss one
        // answer and deliver the next.
        if (r.empty())
            return SEND_TIMEOUT;
        const auto keepRest = [&](int n) { g_rest = r.substr(std::size_t(std::min<int>(n, int(r.size())))); };
        int n = 0;
        bool sawStx = false;
        // For the reply 02 31 03 06 and a length of 10, three bytes are copied, the result is
        // SEND_OK and 06 is kept for a read without a request. An 03 with no 02 before it is
        // copied as ordinary data.
        for (; n < replyLength && n < int(r.size()); ++n) {
            reply[n] = static_cast<unsigned char>(r[std::size_t(n)]);
            if (reply[n] == 0x02)
                sawStx = true;
            else if (reply[n] == 0x03 && sawStx) {
                keepRest(n + 1);
                return SEND_OK;
            }
        }
        keepRest(n);
        // A short reply still leaves its bytes in the buffer: 4 bytes for a length of 8 are
        // copied, then reported as a timeout.
        return n == replyLength ? SEND_OK : SEND_TIMEOUT;
    }
    void clear() override {}
    long Write(const void*, std::uint32_t length, std::uint32_t* written, void*, std::uint32_t) override
    {
        // Writing takes nothing from the queue; the reply waits for the next read.
        if (written)
            *written = g_open ? length : 0;
        return g_open ? 0 : 1;
    }
    long Read(void* buffer, std::uint32_t count, std::uint32_t* read, void*, std::uint32_t) override
    {
        if (read)
            *read = 0;
        if (!g_open || g_replies.empty())
            return SEND_TIMEOUT;
        const std::string r = std::move(g_replies.front());
        g_replies.pop_front();
        // A reply longer than count is cut and its tail is lost, as Read does not use g_rest: 10
        // bytes read with a count of 4 deliver 4 and return 0. A shorter one is copied and counted
        // in read, but returns a timeout.
        const std::size_t n = std::min<std::size_t>(count, r.size());
        std::memcpy(buffer, r.data(), n);
        if (read)
            *read = std::uint32_t(n);
        return n == count ? 0 : SEND_TIMEOUT;
    }
    long setIPAddress(const char*, const char*) override { return 0; }
    long Close() override
    {
        g_open = false;
        return 0;
    }
    bool IsOpen() const override { return g_open; }
    bool IsTcpIp() const override { return false; }
    void PurgeInput() override {}
    long BytesWaiting() override
    {
        if (!g_open)
            return -1;
        // Tells the size of the next queued reply alone; bytes held in g_rest are not counted.
        return g_replies.empty() ? 0 : long(g_replies.front().size());
    }
    bool GetReadTimeoutConstant(std::uint32_t* ms) const override
    {
        if (!g_open)
            return false;
        *ms = 5;
        return true;
    }
    CLinkMutex& LinkMutex() override { return m_mutex; }
    void EndReplyWait() override {}
    bool ReplyWaitEnded() const override { return false; }
    void RunWhileNextReplyIsAwaited(WaitWork, void*) override {}
    void SetModuleAddress(const unsigned char addr[MODULE_ADDR_SIZE]) override
    {
        std::memcpy(m_addr, addr, MODULE_ADDR_SIZE);
    }
    void GetModuleAddress(unsigned char addr[MODULE_ADDR_SIZE]) const override
    {
        std::memcpy(addr, m_addr, MODULE_ADDR_SIZE);
    }
    void SetModulePort(unsigned short) override {}
    void SetDiscoveryTarget(const char*, unsigned short) override {}
    long DiscoveryExchange(const unsigned char*, int, int, DatagramSink sink, void* context) override
    {
        // Each datagram leaves the queue before the sink sees it. A nonzero answer from the sink
        // ends the loop, and the clear below drops the others, so nothing carries over to a later
        // exchange. The link need not be open.
        while (!g_datagrams.empty()) {
            const auto d = std::move(g_datagrams.front());
            g_datagrams.pop_front();
            if (sink(context, reinterpret_cast<const unsigned char*>(d.first.data()), int(d.first.size()),
                    reinterpret_cast<const unsigned char*>(d.second.data())))
                break;
        }
        g_datagrams.clear();
        return 0;
    }

private:
    CLinkMutex m_mutex;
    unsigned char m_addr[MODULE_ADDR_SIZE] = {};
};

} // namespace

extern "C" __attribute__((visibility("default"))) CSerial* PortKitCreateSerial(int interfaceVersion)
{
    // A caller built for another interface version gets null instead of an object whose virtual
    // functions it might call wrongly.
    if (interfaceVersion != PORTKIT_INTERFACE_VERSION)
        return nullptr;
    return new CScriptedPort;
}

extern "C" __attribute__((visibility("default"))) void ScriptedPortReset()
{
    // Also affects ports that already exist: they stay usable objects but count as closed until
    // opened again.
    g_replies.clear();
    g_rest.clear();
    g_datagrams.clear();
    g_open = false;
}

extern "C" __attribute__((visibility("default"))) void ScriptedPortReply(const unsigned char* data, int length)
{
    // A negative length is taken as 0 and still queues an entry, which CommandSend turns into a
    // timeout.
    g_replies.emplace_back(reinterpret_cast<const char*>(data), std::size_t(std::max(length, 0)));
}

extern "C" __attribute__((visibility("default"))) void ScriptedPortDatagram(const unsigned char* data, int length,
    const unsigned char sender[16])
{
    // Both the bytes and the address are copied, so the caller's buffers may go after the call;
    // sender must have 16 readable bytes even for an empty datagram.
    g_datagrams.emplace_back(std::string(reinterpret_cast<const char*>(data), std::size_t(std::max(length, 0))),
        std::string(reinterpret_cast<const char*>(sender), 16));
}
