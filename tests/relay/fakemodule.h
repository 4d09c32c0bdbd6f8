// A fake Ethernet link module for tests: answers discovery requests
// (00 00 00 F6) on a loopback UDP port with its MAC at bytes 24 to 29 of a
// 0xF7 answer, and takes a new address through the address-change exchange
// of the link library (00 00 00 F8 + MAC + address, answered with F9).
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fakerelay {

class FakeLinkModule {
public:
    explicit FakeLinkModule(const unsigned char mac[6]);
    ~FakeLinkModule();

    bool Start(); // on 127.0.0.1, an ephemeral port
    void Stop();
    int Port() const { return m_port; }

    // Answer length (at least 30 to be a valid answer), answers per request,
    // and a short 0xF7 datagram (fewer than 30 bytes) sent before the answers.
    void SetAnswer(int length, int copies, bool shortFirst);
    std::string Address() const; // the address it was told to take ("" until then)
    int Requests() const;

private:
    void Serve();

    unsigned char m_mac[6];
    int m_sock = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    int m_length = 40;
    int m_copies = 1;
    bool m_shortFirst = false;
    std::string m_address;
    int m_requests = 0;
    mutable std::mutex m_lock;
    std::thread m_thread;
};

} // namespace fakerelay
