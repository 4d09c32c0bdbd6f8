// CLinkPort: the program's one link to a relay (g_LinkPort).
//
// It loads the link library at construction and hands every CSerial call to
// the library's link object. It adds two things of its own: raw reads are
// capped at 160 bytes (a larger request empties the input queue instead, so a
// stale burst is dropped), and the discovery of Ethernet link modules by UDP
// broadcast (port 30718).
#pragma once

#include "cstring.h"
#include "portkitloader.h"
#include "serial.h"

#include <string>
#include <vector>

// One link module found by discovery.
struct LinkModuleInfo {
    CString m_strMac;  // "%.2x-%.2x-%.2x-%.2x-%.2x-%.2x"
    CString m_strIp;   // dotted decimal
    CString m_strNote; // the user's note (from the link choice file)
    BYTE m_addr[CSerial::MODULE_ADDR_SIZE] = {}; // the module's socket address as received
};

class CLinkPort : public CSerial {
public:
    // Loads libPortKit.so from the program directory.
    CLinkPort();
    // Loads it from `directory` (tests, tools).
    explicit CLinkPort(const std::string& directory);
    ~CLinkPort() override;
    CLinkPort(const CLinkPort&) = delete;
    CLinkPort& operator=(const CLinkPort&) = delete;

    // (Re)loads the library; any open link is closed first.
    bool LoadLibrary(const std::string& directory = std::string());
    bool IsLibraryLoaded() const { return m_pImpl != nullptr; }
    const std::string& LoadError() const { return m_lib.Error(); }
    // Tells the user, once, that the library could not be loaded
    // ("Fail to load dll!"). Called by the program once its windows exist.
    void ReportLoadFailure();

    // Discovery: fills `found` with the modules that answered, in arrival
    // order. Returns the result of closing the socket (0), or -1.
    long SearchModules(std::vector<LinkModuleInfo>& found);
    int m_nDiscoveryTimeoutMs = 2000;

    // CSerial, handed to the library's link object.
    long Open(const char* port, std::uint32_t baud, std::uint32_t inQueue, std::uint32_t outQueue) override;
    long Setup(std::uint32_t baud, int dataBits, int parity, int stopBits) override;
    long SetupHandshaking(int mode) override;
    long SetupReadTimer(std::uint32_t baud, std::uint32_t constantMs) override;
    long InitComm(const char* port, std::uint32_t baud, int dataBits, int parity, float stopBits,
        std::uint32_t timeValue, std::uint32_t inQueue, std::uint32_t outQueue) override;
    long CommandSend(const unsigned char* request, int requestLength, unsigned char* reply, int replyLength) override;
    void clear() override;
    long Write(const void* data, std::uint32_t length, std::uint32_t* written, void* overlapped,
        std::uint32_t timeoutMs) override;
    // More than 160 bytes: empties the input queue and reads nothing
    // (returns SEND_TIMEOUT, the buffer untouched).
    long Read(void* buffer, std::uint32_t count, std::uint32_t* read, void* overlapped,
        std::uint32_t timeoutMs) override;
    long setIPAddress(const char* newAddress, const char* macText) override;
    long Close() override;
    bool IsOpen() const override;
    bool IsTcpIp() const override;
    void PurgeInput() override;
    long BytesWaiting() override;
    bool GetReadTimeoutConstant(std::uint32_t* ms) const override;
    CLinkMutex& LinkMutex() override;
    void SetModuleAddress(const unsigned char addr[MODULE_ADDR_SIZE]) override;
    void GetModuleAddress(unsigned char addr[MODULE_ADDR_SIZE]) const override;
    void SetModulePort(unsigned short port) override;
    void SetDiscoveryTarget(const char* address, unsigned short port) override;
    long DiscoveryExchange(const unsigned char* request, int length, int timeoutMs, DatagramSink sink,
        void* context) override;

private:
    void ApplySettings();

    CPortKitLibrary m_lib;
    CSerial* m_pImpl = nullptr;
    CLinkMutex m_noLibraryMutex;
    bool m_bReported = false;
    unsigned char m_addrModule[MODULE_ADDR_SIZE] = {};
    unsigned short m_nModulePort = DEFAULT_MODULE_PORT;
    std::string m_strDiscoveryAddr = "255.255.255.255";
    unsigned short m_nDiscoveryPort = DISCOVERY_PORT;
};

extern CLinkPort g_LinkPort;
