/*
 * Plays the device side of a UDP exchange on loopback, on a thread of its own. Start binds the
 * socket, reads back the port and launches Serve, which waits on the socket and a wake pipe
 * together. SetAnswer, Address and Requests share their fields with that thread under m_lock, so a
 * test may call them while it runs. Stop wakes the thread, joins it and closes the descriptors.
 */
#include "tests/relay/fakemodule.h"

#include <arpa/inet.h>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fakerelay {

FakeLinkModule::FakeLinkModule(const unsigned char mac[6]) { std::memcpy(m_mac, mac, 6); }

FakeLinkModule::~FakeLinkModule() { Stop(); }

bool FakeLinkModule::Start()
{
    m_sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_sock < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_sock, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        return false;
    socklen_t len = sizeof a;
    getsockname(m_sock, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    if (pipe2(m_wake, O_CLOEXEC) != 0)
        return false;
    m_thread = std::thread([this] { Serve(); });
    return true;
}

void FakeLinkModule::Stop()
{
    if (m_thread.joinable()) {
        char c = 'q';
        if (::write(m_wake[1], &c, 1) < 0) {
        }
        // The join comes before the closes below, because Serve still polls and reads these
        // descriptors until it has seen the byte in the pipe.
        m_thread.join();
    }
    for (int* fd : {&m_sock, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void FakeLinkModule::SetAnswer(int length, int copies, bool shortFirst)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_length = length;
    m_copies = copies;
    m_shortFirst = shortFirst;
}

std::string FakeLinkModule::Address() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_address;
}

int FakeLinkModule::Requests() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_requests;
}

void FakeLinkModule::Serve()
{
    for (;;) {
        pollfd p[2] = {{m_wake[0], POLLIN, 0}, {m_sock, POLLIN, 0}};
        if (::poll(p, 2, -1) < 0)
            continue;
        if (p[0].revents)
            return;
        unsigned char buf[1024];
        sockaddr_in from{};
        socklen_t fl = sizeof from;
        ssize_t n = ::recvfrom(m_sock, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fl);
        // Datagrams without the three leading zeros and a fourth byte are dropped unanswered and
        // not counted.
        if (n < 4 || buf[0] || buf[1] || buf[2])
            continue;
        auto reply = [&](const unsigned char* d, std::size_t len) {
            ::sendto(m_sock, d, len, 0, reinterpret_cast<sockaddr*>(&from), fl);
        };
        std::lock_guard<std::mutex> g(m_lock);
        if (buf[3] == 0xF6) {
            ++m_requests;
            if (m_shortFirst) {
                unsigned char s[20] = {0, 0, 0, 0xF7};
                reply(s, sizeof s);
            }
            // Four bytes at least, so that a[3] exists. A length of 30 just holds the MAC; a
            // length of 29 goes out without it.
            std::vector<unsigned char> a(std::size_t(m_length > 4 ? m_length : 4), 0);
            a[3] = 0xF7;
            if (a.size() >= 30)
                std::memcpy(a.data() + 24, m_mac, 6);
            // The exchange needs 14 bytes, as the new address sits in bytes 10 to 13. A request
            // naming another MAC gets no answer.
            for (int i = 0; i < m_copies; ++i)
                reply(a.data(), a.size());
        } else if (buf[3] == 0xF8 && n >= 14 && std::memcmp(buf + 4, m_mac, 6) == 0) {
            char text[INET_ADDRSTRLEN];
            in_addr ip;
            std::memcpy(&ip.s_addr, buf + 10, 4);
            inet_ntop(AF_INET, &ip, text, sizeof text);
            m_address = text;
            unsigned char a[15] = {0, 0, 0, 0xF9};
            std::memcpy(a + 4, m_mac, 6);
            std::memcpy(a + 10, buf + 10, 4);
            a[14] = 0;
            reply(a, sizeof a);
        }
    }
}

} // namespace fakerelay
