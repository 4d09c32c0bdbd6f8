// CSerial: the physical link to a relay, as the link library libPortKit.so
// supplies it.
//
// The programs never link the library: they load it by name at start-up
// (portkitloader.h) and ask its one C-linkage factory, PortKitCreateSerial, for
// an object with this interface. A missing library is thus reported to the user
// instead of stopping the program from starting.
//
// A link is either a serial device in raw mode or, for the port name "TCPIP", a
// TCP connection to an Ethernet link module at the address given with
// SetModuleAddress (the module's data port, 10001 unless SetModulePort says
// otherwise). All reads have a time-out, so whoever holds the link lock
// (LinkMutex) gives it back in bounded time.
//
// This header is shared by the library and the programs and uses the standard
// library only.
#pragma once

#include "portkit/linkmutex.h"

#include <cstdint>

class CSerial {
public:
    // Results of CommandSend.
    enum ESendResult {
        SEND_OK = 0,          // the whole reply arrived (or a complete frame ending in ETX)
        SEND_TIMEOUT = 1,     // fewer bytes than asked for arrived in time
        SEND_WRITE_FAILED = 2,
        SEND_NOT_OPEN = 3,
    };
    // Results of Open.
    enum { OPEN_OK = 0, OPEN_ALREADY_OPEN = 1247 };
    // A read time-out argument meaning "as long as the link's read timer allows".
    static constexpr std::uint32_t WAIT_LINK_TIMER = 0xFFFFFFFFu;
    // Size of the module socket address: family, port, IPv4 address, zero padding.
    static constexpr int MODULE_ADDR_SIZE = 16;
    static constexpr unsigned short DEFAULT_MODULE_PORT = 10001;
    static constexpr unsigned short DISCOVERY_PORT = 30718;

    // Receives one datagram of a discovery exchange: its bytes and the
    // sender's 16-byte socket address. Non-zero ends the exchange.
    typedef int (*DatagramSink)(void* context, const unsigned char* data, int length,
        const unsigned char senderAddr[MODULE_ADDR_SIZE]);

    virtual ~CSerial() = default;

    // Opens a device path (as the serial-port list gives it; a leading "\\.\"
    // is ignored) or "TCPIP". 0 opened, OPEN_ALREADY_OPEN, else an errno value.
    virtual long Open(const char* port, std::uint32_t baud, std::uint32_t inQueue, std::uint32_t outQueue) = 0;
    // Line settings: baud, data bits (5..8), parity (0 none, 1 odd, 2 even),
    // stop bits (0 one, 1 one and a half = two, 2 two). 0 on success.
    virtual long Setup(std::uint32_t baud, int dataBits, int parity, int stopBits) = 0;
    // Flow control: 0 none, 1 RTS/CTS, 2 none (the relay's own setting), 3 XON/XOFF.
    virtual long SetupHandshaking(int mode) = 0;
    // Read timing: a reply of n bytes may take `constantMs` plus the time n
    // bytes need at `baud` (at least 1 ms a byte).
    virtual long SetupReadTimer(std::uint32_t baud, std::uint32_t constantMs) = 0;
    // Opens and sets up a serial device in one call (firmware update tool):
    // stop bits as 1.0, 1.5 or 2.0; `timeValue` is the read time-out constant in
    // ms. Non-zero when the port is open. Replies are taken as binary (no ETX
    // ends them early).
    virtual long InitComm(const char* port, std::uint32_t baud, int dataBits, int parity, float stopBits,
        std::uint32_t timeValue, std::uint32_t inQueue, std::uint32_t outQueue) = 0;

    // Sends `request` and receives up to `replyLength` bytes into `reply`. After
    // Open, a received ETX (0x03) that follows an STX ends the reply early. See
    // ESendResult; bytes not received are left as they were.
    virtual long CommandSend(const unsigned char* request, int requestLength, unsigned char* reply,
        int replyLength) = 0;
    // Forgets the rest of the current reply: waits briefly, then empties the
    // input queue.
    virtual void clear() = 0;
    // Writes all bytes; 0 when written. `written` may be null, `overlapped` is
    // not used, `timeoutMs` bounds the write.
    virtual long Write(const void* data, std::uint32_t length, std::uint32_t* written, void* overlapped,
        std::uint32_t timeoutMs) = 0;
    // Reads `count` bytes, waiting at most `timeoutMs` (WAIT_LINK_TIMER: the
    // link's read timer) for them. 0 when all arrived; `read` gets the count.
    virtual long Read(void* buffer, std::uint32_t count, std::uint32_t* read, void* overlapped,
        std::uint32_t timeoutMs) = 0;
    // Asks the Ethernet link module whose MAC text ("xx-xx-xx-xx-xx-xx") is
    // given to take a new IPv4 address. Non-zero when the module confirmed.
    virtual long setIPAddress(const char* newAddress, const char* macText) = 0;
    // Closes the link; 0 when closed (also when nothing was open).
    virtual long Close() = 0;

    // The state the programs reach directly.
    virtual bool IsOpen() const = 0;             // a link is open
    virtual bool IsTcpIp() const = 0;            // the open link is the TCP one
    virtual void PurgeInput() = 0;               // discard the input queue
    virtual long BytesWaiting() = 0;             // bytes in the input queue, -1 when closed
    virtual bool GetReadTimeoutConstant(std::uint32_t* ms) const = 0; // false when not open
    virtual CLinkMutex& LinkMutex() = 0;         // the link lock
    // Ends the wait for the reply to the request last written at once, as a
    // time-out; any thread may call it. For one that knows no reply is coming
    // (a test's relay that leaves a request unanswered): the silence then
    // costs no time-out. The next request written is waited for in full.
    virtual void EndReplyWait() = 0;
    // Whether an end of the wait for the reply to the request last written
    // has been asked (EndReplyWait): one who waits for a reply by watching
    // the input queue (BytesWaiting) stops watching then.
    virtual bool ReplyWaitEnded() const = 0;
    // Work of the calling thread that may wait until its next request is on
    // its way: the next CommandSend of this thread that waits for a reply runs
    // it once, after writing the request, so that it takes the time the reply
    // needs on the line anyway (a progress window's repaint). A null `work`
    // takes back what was given; a later call replaces it.
    typedef void (*WaitWork)(void* context);
    virtual void RunWhileNextReplyIsAwaited(WaitWork work, void* context) = 0;

    // The Ethernet link module to open with "TCPIP".
    virtual void SetModuleAddress(const unsigned char addr[MODULE_ADDR_SIZE]) = 0;
    virtual void GetModuleAddress(unsigned char addr[MODULE_ADDR_SIZE]) const = 0;
    virtual void SetModulePort(unsigned short port) = 0;
    // Where discovery requests and address changes go: an IPv4 address text
    // and a UDP port (255.255.255.255 and 30718 unless set).
    virtual void SetDiscoveryTarget(const char* address, unsigned short port) = 0;
    // Sends one datagram to the discovery target and hands every datagram that
    // arrives to `sink` until none comes for `timeoutMs` or the sink says so. Returns the result of
    // closing the socket (0), or -1 when the socket could not be set up or the
    // request not sent.
    virtual long DiscoveryExchange(const unsigned char* request, int length, int timeoutMs, DatagramSink sink,
        void* context) = 0;

    // Set by the programs just before each Open; kept as they are.
    int m_nLinkParam1 = 0;
    int m_nLinkParam2 = 0;
};

// The factory the programs resolve by name. Returns a new link object, or null
// when the caller was built against another version of this interface.
#define PORTKIT_FACTORY_NAME "PortKitCreateSerial"
#define PORTKIT_INTERFACE_VERSION 3
extern "C" {
typedef CSerial* (*PortKitFactory)(int interfaceVersion);
}
