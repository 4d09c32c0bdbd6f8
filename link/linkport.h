// CLinkPort: the program's one link to a relay (g_LinkPort).
//
// It loads the link library at construction and hands every CSerial call to
// the library's link object (CPortKitSerial). It adds two things of its own:
// raw reads are capped at 160 bytes (a larger request empties the input queue
// instead, so a stale burst is dropped), and the discovery of Ethernet link
// modules by UDP broadcast (port 30718).
#pragma once

#include "platform/core/cstring.h"
#include "portkit/loader/portkitserial.h"

#include <string>
#include <vector>

// One link module found by discovery.
struct LinkModuleInfo {
    CString m_strMac;  // "%.2x-%.2x-%.2x-%.2x-%.2x-%.2x"
    CString m_strIp;   // dotted decimal
    CString m_strNote; // the user's note (from the link choice file)
    BYTE m_addr[CSerial::MODULE_ADDR_SIZE] = {}; // the module's socket address as received
};

class CLinkPort : public CPortKitSerial {
public:
    // Loads libPortKit.so from the program directory.
    CLinkPort() = default;
    // Loads it from `directory` (tests, tools).
    explicit CLinkPort(const std::string& directory) : CPortKitSerial(directory) {}

    // The serial devices of the machine, as the registry's serial-port key
    // ("Hardware\DeviceMap\SerialComm") lists them.
    static std::vector<CString> ListSerialPorts();
    // The module's data port: HKEY_CURRENT_USER "Software\VLM\Link", value
    // "ModulePort" (a number); 0 when not set (the link uses 10001 then).
    static unsigned short ModulePortSetting();

    // Opening "TCPIP" takes the module port setting when there is one.
    long Open(const char* port, std::uint32_t baud, std::uint32_t inQueue, std::uint32_t outQueue) override;

    // Tells the user, once, that the library could not be loaded
    // ("Fail to load dll!"). Called by the program once its windows exist.
    void ReportLoadFailure();

    // Discovery: fills `found` with the modules that answered, in arrival
    // order. Returns the result of closing the socket (0), or -1.
    long SearchModules(std::vector<LinkModuleInfo>& found);
    int m_nDiscoveryTimeoutMs = 2000;
    // The read time-out constant the link is set up with after it opens.
    std::uint32_t m_nReadTimeMs = 130;

    // More than 160 bytes: empties the input queue and reads nothing
    // (returns SEND_TIMEOUT, the buffer untouched).
    long Read(void* buffer, std::uint32_t count, std::uint32_t* read, void* overlapped,
        std::uint32_t timeoutMs) override;

private:
    bool m_bReported = false;
};

extern CLinkPort g_LinkPort;
