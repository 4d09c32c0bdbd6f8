#include "linkport.h"

#include "linkui.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

CLinkPort g_LinkPort;

CLinkPort::CLinkPort() { LoadLibrary(); }

CLinkPort::CLinkPort(const std::string& directory) { LoadLibrary(directory); }

CLinkPort::~CLinkPort()
{
    delete m_pImpl;
    m_pImpl = nullptr;
    m_lib.Unload();
}

bool CLinkPort::LoadLibrary(const std::string& directory)
{
    delete m_pImpl;
    m_pImpl = nullptr;
    if (m_lib.Load(directory))
        m_pImpl = m_lib.CreateSerial();
    if (!m_pImpl) {
        m_lib.Unload();
        return false;
    }
    m_bReported = false;
    ApplySettings();
    return true;
}

void CLinkPort::ApplySettings()
{
    // A test or a user may point discovery elsewhere ("address:port").
    if (const char* env = std::getenv("VLM_DISCOVERY_TARGET")) {
        std::string t = env;
        std::size_t colon = t.find(':');
        m_strDiscoveryAddr = t.substr(0, colon);
        if (colon != std::string::npos)
            m_nDiscoveryPort = (unsigned short)std::atoi(t.c_str() + colon + 1);
    }
    if (const char* env = std::getenv("VLM_MODULE_PORT"))
        m_nModulePort = (unsigned short)std::atoi(env);
    if (!m_pImpl)
        return;
    m_pImpl->SetModuleAddress(m_addrModule);
    m_pImpl->SetModulePort(m_nModulePort);
    m_pImpl->SetDiscoveryTarget(m_strDiscoveryAddr.c_str(), m_nDiscoveryPort);
}

void CLinkPort::ReportLoadFailure()
{
    if (m_pImpl || m_bReported)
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
    if (!m_pImpl)
        return -1;
    static const unsigned char request[4] = {0x00, 0x00, 0x00, 0xF6};
    SearchContext ctx{&found};
    return m_pImpl->DiscoveryExchange(request, 4, m_nDiscoveryTimeoutMs, OnDiscoveryDatagram, &ctx);
}

long CLinkPort::Open(const char* port, std::uint32_t baud, std::uint32_t inQueue, std::uint32_t outQueue)
{
    return m_pImpl ? m_pImpl->Open(port, baud, inQueue, outQueue) : ENOENT;
}

long CLinkPort::Setup(std::uint32_t baud, int dataBits, int parity, int stopBits)
{
    return m_pImpl ? m_pImpl->Setup(baud, dataBits, parity, stopBits) : EBADF;
}

long CLinkPort::SetupHandshaking(int mode) { return m_pImpl ? m_pImpl->SetupHandshaking(mode) : EBADF; }

long CLinkPort::SetupReadTimer(std::uint32_t baud, std::uint32_t constantMs)
{
    return m_pImpl ? m_pImpl->SetupReadTimer(baud, constantMs) : EBADF;
}

long CLinkPort::InitComm(const char* port, std::uint32_t baud, int dataBits, int parity, float stopBits,
    std::uint32_t timeValue, std::uint32_t inQueue, std::uint32_t outQueue)
{
    return m_pImpl ? m_pImpl->InitComm(port, baud, dataBits, parity, stopBits, timeValue, inQueue, outQueue) : 0;
}

long CLinkPort::CommandSend(const unsigned char* request, int requestLength, unsigned char* reply, int replyLength)
{
    return m_pImpl ? m_pImpl->CommandSend(request, requestLength, reply, replyLength) : long(SEND_NOT_OPEN);
}

void CLinkPort::clear()
{
    if (m_pImpl)
        m_pImpl->clear();
}

long CLinkPort::Write(const void* data, std::uint32_t length, std::uint32_t* written, void* overlapped,
    std::uint32_t timeoutMs)
{
    if (!m_pImpl) {
        if (written)
            *written = 0;
        return SEND_NOT_OPEN;
    }
    return m_pImpl->Write(data, length, written, overlapped, timeoutMs);
}

long CLinkPort::Read(void* buffer, std::uint32_t count, std::uint32_t* read, void* overlapped,
    std::uint32_t timeoutMs)
{
    if (read)
        *read = 0;
    if (!m_pImpl)
        return SEND_NOT_OPEN;
    if (count > 160) {
        m_pImpl->PurgeInput();
        return SEND_TIMEOUT;
    }
    return m_pImpl->Read(buffer, count, read, overlapped, timeoutMs);
}

long CLinkPort::setIPAddress(const char* newAddress, const char* macText)
{
    return m_pImpl ? m_pImpl->setIPAddress(newAddress, macText) : 0;
}

long CLinkPort::Close() { return m_pImpl ? m_pImpl->Close() : 0; }

bool CLinkPort::IsOpen() const { return m_pImpl && m_pImpl->IsOpen(); }

bool CLinkPort::IsTcpIp() const { return m_pImpl && m_pImpl->IsTcpIp(); }

void CLinkPort::PurgeInput()
{
    if (m_pImpl)
        m_pImpl->PurgeInput();
}

long CLinkPort::BytesWaiting() { return m_pImpl ? m_pImpl->BytesWaiting() : -1; }

bool CLinkPort::GetReadTimeoutConstant(std::uint32_t* ms) const
{
    return m_pImpl && m_pImpl->GetReadTimeoutConstant(ms);
}

CLinkMutex& CLinkPort::LinkMutex() { return m_pImpl ? m_pImpl->LinkMutex() : m_noLibraryMutex; }

void CLinkPort::SetModuleAddress(const unsigned char addr[MODULE_ADDR_SIZE])
{
    std::memcpy(m_addrModule, addr, MODULE_ADDR_SIZE);
    if (m_pImpl)
        m_pImpl->SetModuleAddress(addr);
}

void CLinkPort::GetModuleAddress(unsigned char addr[MODULE_ADDR_SIZE]) const
{
    std::memcpy(addr, m_addrModule, MODULE_ADDR_SIZE);
}

void CLinkPort::SetModulePort(unsigned short port)
{
    m_nModulePort = port ? port : DEFAULT_MODULE_PORT;
    if (m_pImpl)
        m_pImpl->SetModulePort(m_nModulePort);
}

void CLinkPort::SetDiscoveryTarget(const char* address, unsigned short port)
{
    m_strDiscoveryAddr = address ? address : "255.255.255.255";
    m_nDiscoveryPort = port ? port : DISCOVERY_PORT;
    if (m_pImpl)
        m_pImpl->SetDiscoveryTarget(m_strDiscoveryAddr.c_str(), m_nDiscoveryPort);
}

long CLinkPort::DiscoveryExchange(const unsigned char* request, int length, int timeoutMs, DatagramSink sink,
    void* context)
{
    return m_pImpl ? m_pImpl->DiscoveryExchange(request, length, timeoutMs, sink, context) : -1;
}
