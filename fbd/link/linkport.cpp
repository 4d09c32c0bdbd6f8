#include "linkport.h"

#include "linkui.h"

#include <cstring>

CLinkPort g_LinkPort;

void CLinkPort::ReportLoadFailure()
{
    if (IsLibraryLoaded() || m_bReported)
        return;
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
    info.m_strMac.Format("%.2x-%.2x-%.2x-%.2x-%.2x-%.2x", d[24], d[25], d[26], d[27], d[28], d[29]);
    std::memcpy(info.m_addr, sender, CSerial::MODULE_ADDR_SIZE);
    // Address bytes 4 to 7 hold the IPv4 address in network order.
    info.m_strIp.Format("%u.%u.%u.%u", sender[4], sender[5], sender[6], sender[7]);
    static_cast<SearchContext*>(context)->found->push_back(info);
    return 0; // every module that answers in time is listed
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
    if (count > 160) {
        if (read)
            *read = 0;
        PurgeInput();
        return SEND_TIMEOUT;
    }
    return CPortKitSerial::Read(buffer, count, read, overlapped, timeoutMs);
}
