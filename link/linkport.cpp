/*
 * Connects the program to a relay through one global port object that adds machine settings and
 * module discovery to the library's serial calls. The port list and the module's data port come
 * from the registry. A search sends a four-byte broadcast, and the callback turns each valid
 * answer into an entry of the caller's list, which is emptied first.
 */
#include "link/linkport.h"

#include "link/linkui.h"
#include "platform/core/registry.h"

#include <cstring>

CLinkPort g_LinkPort;

std::vector<CString> CLinkPort::ListSerialPorts()
{
    std::vector<CString> ports;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Hardware\\DeviceMap\\SerialComm", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return ports;
    for (DWORD i = 0;; ++i) {
        char name[256];
        BYTE data[512];
        // One byte is held back for the null written below, since a registry string need not end
        // in one.
        DWORD nameSize = sizeof name, dataSize = sizeof data - 1, type = 0;
        LONG r = RegEnumValue(key, i, name, &nameSize, nullptr, &type, data, &dataSize);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        // A value that cannot be read or is not text is skipped; only the end of the list stops
        // the loop.
        if (r != ERROR_SUCCESS || type != REG_SZ)
            continue;
        data[dataSize] = 0;
        CString path(reinterpret_cast<const char*>(data));
        if (!path.IsEmpty())
            ports.push_back(path);
    }
    RegCloseKey(key);
    return ports;
}

unsigned short CLinkPort::ModulePortSetting()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\VLM\\Link", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    DWORD value = 0, size = sizeof value, type = 0;
    LONG r = RegQueryValueEx(key, "ModulePort", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    // The upper limit keeps the cast below exact: 70000 would otherwise turn into port 4464.
    if (r != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value || value == 0 || value > 65535)
        return 0;
    return (unsigned short)value;
}

long CLinkPort::Open(const char* port, std::uint32_t baud, std::uint32_t inQueue, std::uint32_t outQueue)
{
    // The port setting is handed over before the base class opens the link; without one, the port
    // set earlier stays.
    if (port && CString(port) == "TCPIP") {
        if (unsigned short p = ModulePortSetting())
            SetModulePort(p);
    }
    return CPortKitSerial::Open(port, baud, inQueue, outQueue);
}

void CLinkPort::ReportLoadFailure()
{
    if (IsLibraryLoaded() || m_bReported)
        return;
    // Set before the box appears, so a call arriving while it is open does not show a second one.
    m_bReported = true;
    LinkUi().MessageBox("Fail to load dll!");
}

namespace {

struct SearchContext {
    std::vector<LinkModuleInfo>* found;
};

int OnDiscoveryDatagram(void* context, const unsigned char* d, int length,
    const unsigned char sender[CSerial::MODULE_ADDR_SIZE])
{
    // A module's answer carries 0xF7 at byte 3 and its MAC at bytes 24 to 29;
    // anything shorter, or of another kind (our own broadcast among them), is
    // not an answer.
    if (length < 30 || d[3] != 0xF7)
        return 0;
    LinkModuleInfo info;
    // This lower-case text with dashes is the key by which modules are matched to saved notes, so
    // its form must not change.
    info.m_strMac.Format("%.2x-%.2x-%.2x-%.2x-%.2x-%.2x", d[24], d[25], d[26], d[27], d[28], d[29]);
    std::memcpy(info.m_addr, sender, CSerial::MODULE_ADDR_SIZE);
    // Address bytes 4 to 7 hold the IPv4 address in network order.
    info.m_strIp.Format("%u.%u.%u.%u", sender[4], sender[5], sender[6], sender[7]);
    // A module that answers more than once is listed once, with its first
    // answer; every module that answers in time is listed.
    std::vector<LinkModuleInfo>& found = *static_cast<SearchContext*>(context)->found;
    for (const LinkModuleInfo& m : found)
        if (m.m_strMac == info.m_strMac)
            return 0;
    found.push_back(info);
    return 0;
}

} // namespace

long CLinkPort::SearchModules(std::vector<LinkModuleInfo>& found)
{
    found.clear();
    if (!IsLibraryLoaded())
        return -1;
    static const unsigned char request[4] = {0x00, 0x00, 0x00, 0xF6};
    SearchContext ctx{&found};
    return DiscoveryExchange(request, 4, m_nDiscoveryTimeoutMs, OnDiscoveryDatagram, &ctx);
}

long CLinkPort::Read(void* buffer, std::uint32_t count, std::uint32_t* read, void* overlapped,
    std::uint32_t timeoutMs)
{
    // A request for exactly 160 bytes still goes through. For 161 the count is set to 0, so the
    // caller does not take old buffer contents for data.
    if (count > 160) {
        if (read)
            *read = 0;
        PurgeInput();
        return SEND_TIMEOUT;
    }
    return CPortKitSerial::Read(buffer, count, read, overlapped, timeoutMs);
}
