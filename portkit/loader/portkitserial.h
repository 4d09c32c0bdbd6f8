// CPortKitSerial: a CSerial that loads libPortKit.so and hands every call to
// the library's link object. The programs' link classes derive from it (the
// editors' CLinkPort, the update tool's link), so one library serves all of
// them. Without the library every call fails quietly and IsLibraryLoaded()
// says why the link cannot work.
#pragma once

#include "portkit/loader/portkitloader.h"
#include "portkit/serial.h"

#include <string>

class CPortKitSerial : public CSerial {
public:
    // Loads the library from `directory` (the program directory when empty).
    explicit CPortKitSerial(const std::string& directory = std::string());
    ~CPortKitSerial() override;
    CPortKitSerial(const CPortKitSerial&) = delete;
    CPortKitSerial& operator=(const CPortKitSerial&) = delete;

    // (Re)loads the library; an open link is closed first. The module
    // address, module port and discovery target set so far carry over.
    bool LoadLibrary(const std::string& directory = std::string());
    bool IsLibraryLoaded() const { return m_pImpl != nullptr; }
    const std::string& LoadError() const { return m_lib.Error(); }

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
    void EndReplyWait() override;
    bool ReplyWaitEnded() const override;
    void RunWhileNextReplyIsAwaited(WaitWork work, void* context) override;
    void SetModuleAddress(const unsigned char addr[MODULE_ADDR_SIZE]) override;
    void GetModuleAddress(unsigned char addr[MODULE_ADDR_SIZE]) const override;
    void SetModulePort(unsigned short port) override;
    void SetDiscoveryTarget(const char* address, unsigned short port) override;
    long DiscoveryExchange(const unsigned char* request, int length, int timeoutMs, DatagramSink sink,
        void* context) override;

protected:
    CSerial* Impl() const { return m_pImpl; }

private:
    void ApplySettings();

    CPortKitLibrary m_lib;
    CSerial* m_pImpl = nullptr;
    CLinkMutex m_noLibraryMutex;
    unsigned char m_addrModule[MODULE_ADDR_SIZE] = {};
    unsigned short m_nModulePort = DEFAULT_MODULE_PORT;
    std::string m_strDiscoveryAddr = "255.255.255.255";
    unsigned short m_nDiscoveryPort = DISCOVERY_PORT;
};
