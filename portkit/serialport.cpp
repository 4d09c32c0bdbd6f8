// The link library libPortKit.so: CSerial over POSIX file descriptors.
//
// A serial device is put into raw mode (no echo, no line editing, no character
// translation) and read with poll(), so every read ends at its time-out. The
// TCP link to an Ethernet link module is an ordinary stream socket; the module
// passes the relay's bytes through unchanged, so both links carry the same
// frames.
//
// Address change of a link module ("setIPAddress"), a small UDP protocol of our
// own on the discovery port (30718):
//   request, PC to module (14 bytes):  00 00 00 F8, MAC (6 bytes), new IPv4 address (4 bytes,
//                                      network order)
//   answer, module to PC (15 bytes):   00 00 00 F9, MAC (6 bytes), IPv4 address now in use
//                                      (4 bytes), status (0 = taken, anything else refused)
// The request goes to the discovery target (the broadcast address unless set),
// since the module's present address may not be reachable from the PC. Only the
// module whose MAC matches acts on it; the PC waits up to two seconds for an
// answer carrying that MAC and the new address with status 0.
#include "portkit/serial.h"

#include <algorithm>
#include <mutex>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

typedef std::chrono::steady_clock Clock;

const unsigned char STX = 0x02;
const unsigned char ETX = 0x03;

int RemainingMs(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : int(left);
}

// The reply time-outs at their full length, in percent.
const std::uint32_t kFullTimePercent = 100;
// A shortened time-out is never below this: a relay that answers at once is
// still heard on a busy machine.
const std::uint32_t kShortestShortenedMs = 200;

// VLM_LINK_TIME_PERCENT (1 to 100), read when a link opens, shortens the
// link's reply time-outs to that share of their length: a test of a silent
// relay then waits milliseconds instead of the line's real time-outs. Unset
// or out of range, the time-outs are those the program set.
std::uint32_t LinkTimePercent()
{
    const char* text = std::getenv("VLM_LINK_TIME_PERCENT");
    if (!text || !*text)
        return kFullTimePercent;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end || value < 1 || value > long(kFullTimePercent))
        return kFullTimePercent;
    return std::uint32_t(value);
}

speed_t BaudConstant(std::uint32_t baud)
{
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return 0;
    }
}

bool ParseMac(const char* text, unsigned char mac[6])
{
    if (!text)
        return false;
    unsigned v[6];
    char tail = 0;
    if (std::sscanf(text, "%2x-%2x-%2x-%2x-%2x-%2x%c", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &tail) != 6)
        return false;
    for (int i = 0; i < 6; ++i)
        mac[i] = (unsigned char)v[i];
    return true;
}

class CSerialPort final : public CSerial {
public:
    CSerialPort()
    {
        std::memset(m_addrModule, 0, sizeof m_addrModule);
        m_discoveryAddr.s_addr = htonl(INADDR_BROADCAST);
        m_endWait = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    }
    ~CSerialPort() override
    {
        Close();
        if (m_endWait >= 0)
            ::close(m_endWait);
    }
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    long Open(const char* port, std::uint32_t baud, std::uint32_t, std::uint32_t) override
    {
        if (m_fd >= 0)
            return OPEN_ALREADY_OPEN;
        if (!port || !*port)
            return ENOENT;
        std::string name = port;
        if (name.compare(0, 4, "\\\\.\\") == 0)
            name.erase(0, 4);
        m_etxEndsReply = true;
        m_timePercent = LinkTimePercent();
        if (name == "TCPIP")
            return OpenTcp();
        int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return errno ? errno : EIO;
        if (!isatty(fd)) {
            ::close(fd);
            return ENOTTY;
        }
        termios t;
        if (tcgetattr(fd, &t) != 0) {
            int e = errno;
            ::close(fd);
            return e ? e : EIO;
        }
        cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD;
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        speed_t s = BaudConstant(baud ? baud : 19200);
        if (s) {
            cfsetispeed(&t, s);
            cfsetospeed(&t, s);
        }
        tcsetattr(fd, TCSANOW, &t);
        tcflush(fd, TCIOFLUSH);
        m_fd = fd;
        m_tcp = false;
        return OPEN_OK;
    }

    long Setup(std::uint32_t baud, int dataBits, int parity, int stopBits) override
    {
        if (m_fd < 0)
            return EBADF;
        if (m_tcp)
            return 0;
        termios t;
        if (tcgetattr(m_fd, &t) != 0)
            return errno;
        speed_t s = BaudConstant(baud);
        if (!s)
            return EINVAL;
        cfsetispeed(&t, s);
        cfsetospeed(&t, s);
        t.c_cflag &= ~tcflag_t(CSIZE);
        switch (dataBits) {
        case 5: t.c_cflag |= CS5; break;
        case 6: t.c_cflag |= CS6; break;
        case 7: t.c_cflag |= CS7; break;
        default: t.c_cflag |= CS8; break;
        }
        t.c_cflag &= ~tcflag_t(PARENB | PARODD);
        if (parity == 1)
            t.c_cflag |= PARENB | PARODD;
        else if (parity == 2)
            t.c_cflag |= PARENB;
        if (stopBits == 0)
            t.c_cflag &= ~tcflag_t(CSTOPB);
        else
            t.c_cflag |= CSTOPB;
        if (tcsetattr(m_fd, TCSANOW, &t) != 0)
            return errno;
        m_msPerByte = MsPerByte(baud);
        return 0;
    }

    long SetupHandshaking(int mode) override
    {
        if (m_fd < 0)
            return EBADF;
        if (m_tcp)
            return 0;
        termios t;
        if (tcgetattr(m_fd, &t) != 0)
            return errno;
        t.c_cflag &= ~tcflag_t(CRTSCTS);
        t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
        if (mode == 1)
            t.c_cflag |= CRTSCTS;
        else if (mode == 3)
            t.c_iflag |= IXON | IXOFF;
        return tcsetattr(m_fd, TCSANOW, &t) == 0 ? 0 : errno;
    }

    long SetupReadTimer(std::uint32_t baud, std::uint32_t constantMs) override
    {
        m_msPerByte = MsPerByte(baud);
        m_readConstantMs = constantMs;
        return 0;
    }

    long InitComm(const char* port, std::uint32_t baud, int dataBits, int parity, float stopBits,
        std::uint32_t timeValue, std::uint32_t inQueue, std::uint32_t outQueue) override
    {
        if (Open(port, baud, inQueue, outQueue) != OPEN_OK)
            return 0;
        if (Setup(baud, dataBits, parity, stopBits > 1.01f ? 2 : 0) != 0) {
            Close();
            return 0;
        }
        SetupReadTimer(baud, timeValue);
        m_etxEndsReply = false;
        return 1;
    }

    long CommandSend(const unsigned char* request, int requestLength, unsigned char* reply,
        int replyLength) override
    {
        if (m_fd < 0)
            return SEND_NOT_OPEN;
        if (requestLength > 0 && Write(request, std::uint32_t(requestLength), nullptr, nullptr, 800) != 0)
            return SEND_WRITE_FAILED;
        if (replyLength <= 0 || !reply)
            return SEND_OK;
        // The request is still on its way out while we wait: its bytes count too.
        const auto deadline = Clock::now() + std::chrono::milliseconds(ReplyTimeMs(replyLength + requestLength));
        RunWaitWork();
        int got = 0;
        unsigned char chunk[512];
        while (got < replyLength) {
            int n = ReadSome(chunk, std::min<int>(replyLength - got, int(sizeof chunk)), deadline);
            if (n <= 0)
                return SEND_TIMEOUT;
            for (int i = 0; i < n; ++i) {
                reply[got++] = chunk[i];
                if (m_etxEndsReply && chunk[i] == ETX && reply[0] == STX)
                    return SEND_OK; // a complete frame; what follows is not ours
            }
        }
        return SEND_OK;
    }

    void clear() override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        PurgeInput();
    }

    long Write(const void* data, std::uint32_t length, std::uint32_t* written, void*, std::uint32_t timeoutMs) override
    {
        if (written)
            *written = 0;
        if (m_fd < 0)
            return SEND_NOT_OPEN;
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs == WAIT_LINK_TIMER ? 5000 : timeoutMs);
        ForgetEndOfWait(); // an end asked for an earlier request does not end this one's
        const unsigned char* p = static_cast<const unsigned char*>(data);
        std::uint32_t done = 0;
        while (done < length) {
            ssize_t n = m_tcp ? ::send(m_fd, p + done, length - done, MSG_NOSIGNAL)
                              : ::write(m_fd, p + done, length - done);
            if (n > 0) {
                done += std::uint32_t(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                break;
            pollfd pf{m_fd, POLLOUT, 0};
            int left = RemainingMs(deadline);
            if (left == 0 || ::poll(&pf, 1, left) <= 0)
                break;
        }
        if (written)
            *written = done;
        // No tcdrain: with hardware handshake and no partner it could wait for
        // ever. The reply time allows for the bytes still being sent.
        return done == length ? 0 : SEND_WRITE_FAILED;
    }

    long Read(void* buffer, std::uint32_t count, std::uint32_t* read, void*, std::uint32_t timeoutMs) override
    {
        if (read)
            *read = 0;
        if (m_fd < 0)
            return SEND_NOT_OPEN;
        // No read waits for ever: "no limit" means the link's own read timer.
        std::uint32_t ms = timeoutMs == WAIT_LINK_TIMER ? ReplyTimeMs(int(count)) : timeoutMs;
        const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
        unsigned char* p = static_cast<unsigned char*>(buffer);
        std::uint32_t got = 0;
        while (got < count) {
            int n = ReadSome(p + got, int(count - got), deadline);
            if (n <= 0)
                break;
            got += std::uint32_t(n);
        }
        if (read)
            *read = got;
        return got == count ? 0 : SEND_TIMEOUT;
    }

    long setIPAddress(const char* newAddress, const char* macText) override
    {
        unsigned char mac[6];
        in_addr ip;
        if (!ParseMac(macText, mac) || !newAddress || inet_pton(AF_INET, newAddress, &ip) != 1)
            return 0;
        unsigned char req[14] = {0, 0, 0, 0xF8};
        std::memcpy(req + 4, mac, 6);
        std::memcpy(req + 10, &ip.s_addr, 4);
        struct Ctx {
            unsigned char mac[6];
            std::uint32_t ip;
            bool ok = false;
        } ctx;
        std::memcpy(ctx.mac, mac, 6);
        ctx.ip = ip.s_addr;
        auto sink = [](void* c, const unsigned char* d, int n, const unsigned char*) {
            Ctx* x = static_cast<Ctx*>(c);
            if (n < 15 || d[0] != 0 || d[1] != 0 || d[2] != 0 || d[3] != 0xF9)
                return 0;
            std::uint32_t now;
            std::memcpy(&now, d + 10, 4);
            if (std::memcmp(d + 4, x->mac, 6) != 0)
                return 0;
            x->ok = now == x->ip && d[14] == 0;
            return 1; // the module answered
        };
        if (DiscoveryExchange(req, sizeof req, 2000, sink, &ctx) < 0)
            return 0;
        return ctx.ok ? 1 : 0;
    }

    long Close() override
    {
        if (m_fd < 0)
            return 0;
        int r = ::close(m_fd);
        m_fd = -1;
        m_tcp = false;
        return r == 0 ? 0 : errno;
    }

    bool IsOpen() const override { return m_fd >= 0; }
    bool IsTcpIp() const override { return m_fd >= 0 && m_tcp; }

    void PurgeInput() override
    {
        if (m_fd < 0)
            return;
        if (!m_tcp) {
            tcflush(m_fd, TCIFLUSH);
            return;
        }
        unsigned char sink[512];
        while (::recv(m_fd, sink, sizeof sink, MSG_DONTWAIT) > 0) {
        }
    }

    long BytesWaiting() override
    {
        if (m_fd < 0)
            return -1;
        int n = 0;
        if (ioctl(m_fd, FIONREAD, &n) != 0)
            return -1;
        return n;
    }

    bool GetReadTimeoutConstant(std::uint32_t* ms) const override
    {
        if (m_fd < 0)
            return false;
        if (ms)
            *ms = Shortened(m_readConstantMs);
        return true;
    }

    CLinkMutex& LinkMutex() override { return m_mutex; }

    void RunWhileNextReplyIsAwaited(WaitWork work, void* context) override
    {
        std::lock_guard<std::mutex> g(m_waitWorkLock);
        m_waitWork = work;
        m_waitWorkContext = context;
        m_waitWorkThread = std::this_thread::get_id();
    }

    void EndReplyWait() override
    {
        if (m_endWait < 0)
            return;
        m_endAsked = true;
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_endWait, &one, sizeof one);
    }

    bool ReplyWaitEnded() const override { return m_endAsked; }

    void SetModuleAddress(const unsigned char addr[MODULE_ADDR_SIZE]) override
    {
        std::memcpy(m_addrModule, addr, MODULE_ADDR_SIZE);
    }
    void GetModuleAddress(unsigned char addr[MODULE_ADDR_SIZE]) const override
    {
        std::memcpy(addr, m_addrModule, MODULE_ADDR_SIZE);
    }
    void SetModulePort(unsigned short port) override { m_modulePort = port ? port : DEFAULT_MODULE_PORT; }

    void SetDiscoveryTarget(const char* address, unsigned short port) override
    {
        in_addr a;
        if (address && inet_pton(AF_INET, address, &a) == 1)
            m_discoveryAddr = a;
        else
            m_discoveryAddr.s_addr = htonl(INADDR_BROADCAST);
        m_discoveryPort = port ? port : DISCOVERY_PORT;
    }

private:
    static std::uint32_t MsPerByte(std::uint32_t baud)
    {
        if (baud == 0)
            return 1;
        std::uint32_t ms = (10000 + baud - 1) / baud; // ten bits a byte
        return ms ? ms : 1;
    }

    std::uint32_t ReplyTimeMs(int bytes) const
    {
        return Shortened(m_readConstantMs + m_msPerByte * std::uint32_t(bytes > 0 ? bytes : 0));
    }

    // A time-out at the share of its length the link opened with.
    std::uint32_t Shortened(std::uint32_t ms) const
    {
        if (m_timePercent == kFullTimePercent || ms <= kShortestShortenedMs)
            return ms;
        return std::max(kShortestShortenedMs, ms * m_timePercent / kFullTimePercent);
    }

    // Runs the work this thread left for its next reply's wait, once.
    void RunWaitWork()
    {
        WaitWork work = nullptr;
        void* context = nullptr;
        {
            std::lock_guard<std::mutex> g(m_waitWorkLock);
            if (!m_waitWork || m_waitWorkThread != std::this_thread::get_id())
                return;
            std::swap(work, m_waitWork);
            context = m_waitWorkContext;
        }
        work(context);
    }

    // Takes back an end of the wait asked for (EndReplyWait). Without one,
    // nothing is asked of the system between two frames.
    void ForgetEndOfWait()
    {
        if (m_endAsked.exchange(false))
            DrainEndOfWait();
    }
    void DrainEndOfWait()
    {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t n = ::read(m_endWait, &count, sizeof count);
    }

    // Reads what is there (at most `max` bytes), waiting until `deadline` for
    // the first byte. Returns the count, 0 at the time-out, when the wait was
    // asked to end or when the peer closed, -1 on an error.
    int ReadSome(unsigned char* out, int max, Clock::time_point deadline)
    {
        for (;;) {
            ssize_t n = m_tcp ? ::recv(m_fd, out, size_t(max), MSG_DONTWAIT) : ::read(m_fd, out, size_t(max));
            if (n > 0)
                return int(n);
            if (n == 0 && m_tcp)
                return 0; // the module closed the connection
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                return -1;
            int left = RemainingMs(deadline);
            if (left == 0)
                return 0;
            pollfd pf[2] = {{m_fd, POLLIN, 0}, {m_endWait, POLLIN, 0}};
            int r = ::poll(pf, m_endWait >= 0 ? 2 : 1, left);
            if (r == 0)
                return 0;
            if (r < 0 && errno != EINTR)
                return -1;
            if (r > 0 && (pf[0].revents & (POLLERR | POLLNVAL)))
                return -1;
            if (r > 0 && !(pf[0].revents & POLLIN) && (pf[1].revents & POLLIN)) {
                m_endAsked = false;
                DrainEndOfWait();
                return 0;
            }
        }
    }

    long OpenTcp()
    {
        sockaddr_in sa;
        std::memcpy(&sa, m_addrModule, sizeof sa);
        if (sa.sin_family != AF_INET || sa.sin_addr.s_addr == 0)
            return EADDRNOTAVAIL;
        sa.sin_port = htons(m_modulePort);
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return errno;
        int r = ::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        if (r != 0 && errno != EINPROGRESS) {
            int e = errno;
            ::close(fd);
            return e;
        }
        if (r != 0) {
            pollfd pf{fd, POLLOUT, 0};
            if (::poll(&pf, 1, 3000) <= 0) {
                ::close(fd);
                return ETIMEDOUT;
            }
            int err = 0;
            socklen_t len = sizeof err;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            if (err != 0) {
                ::close(fd);
                return err;
            }
        }
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        m_fd = fd;
        m_tcp = true;
        return OPEN_OK;
    }

public:
    long DiscoveryExchange(const unsigned char* request, int length, int timeoutMs, DatagramSink sink,
        void* context) override
    {
        int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (s < 0)
            return -1;
        int one = 1;
        setsockopt(s, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
        setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // Broadcasts are answered on the discovery port; a target of our own
        // choosing (a test's loopback module) answers whatever port we send from.
        const bool broadcast = m_discoveryAddr.s_addr == htonl(INADDR_BROADCAST);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_ANY);
        local.sin_port = htons(broadcast ? DISCOVERY_PORT : 0);
        if (::bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            ::close(s);
            return -1;
        }
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr = m_discoveryAddr;
        to.sin_port = htons(m_discoveryPort);
        if (::sendto(s, request, size_t(length), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) != length) {
            ::close(s);
            return -1;
        }
        timeval tv;
        tv.tv_sec = timeoutMs / 1000;
        tv.tv_usec = (timeoutMs % 1000) * 1000;
        setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        unsigned char buf[1024];
        for (;;) {
            sockaddr_in from{};
            socklen_t fromLen = sizeof from;
            ssize_t n = ::recvfrom(s, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                break; // the time-out ends the search
            }
            unsigned char addr[MODULE_ADDR_SIZE] = {};
            std::memcpy(addr, &from, std::min<size_t>(sizeof from, sizeof addr));
            if (sink && sink(context, buf, int(n), addr))
                break;
        }
        return ::close(s) == 0 ? 0 : -1;
    }

private:
    int m_fd = -1;
    int m_endWait = -1; // signalled by EndReplyWait
    std::atomic<bool> m_endAsked{false};
    bool m_tcp = false;
    bool m_etxEndsReply = true;
    std::uint32_t m_readConstantMs = 500;
    std::uint32_t m_msPerByte = 1;
    std::uint32_t m_timePercent = kFullTimePercent;
    unsigned char m_addrModule[MODULE_ADDR_SIZE];
    unsigned short m_modulePort = DEFAULT_MODULE_PORT;
    in_addr m_discoveryAddr;
    unsigned short m_discoveryPort = DISCOVERY_PORT;
    CLinkMutex m_mutex;
    std::mutex m_waitWorkLock;
    WaitWork m_waitWork = nullptr;
    void* m_waitWorkContext = nullptr;
    std::thread::id m_waitWorkThread;
};

} // namespace

extern "C" __attribute__((visibility("default"))) CSerial* PortKitCreateSerial(int interfaceVersion)
{
    if (interfaceVersion != PORTKIT_INTERFACE_VERSION)
        return nullptr;
    return new CSerialPort;
}
