/*
 * Forwards link calls to the object made by the library, and gives a fixed answer or does nothing
 * when there is no such object. LoadLibrary creates the object through m_lib and then hands it the
 * settings in ApplySettings. The module address, module port and discovery target are also kept
 * here, so they can be set before a library is loaded and they outlast the object. The object must
 * be deleted before m_lib unloads, since its destructor is library code.
 */
#include "portkit/loader/portkitserial.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

// The result is dropped; a failed load leaves m_pImpl null, which IsLibraryLoaded reports.
CPortKitSerial::CPortKitSerial(const std::string& directory) { LoadLibrary(directory); }

CPortKitSerial::~CPortKitSerial()
{
    delete m_pImpl;
    m_pImpl = nullptr;
    m_lib.Unload();
}

bool CPortKitSerial::LoadLibrary(const std::string& directory)
{
    // Load starts by unloading the old library, so the old object has to go first. It is not
    // brought back if the new load fails.
    delete m_pImpl;
    m_pImpl = nullptr;
    if (m_lib.Load(directory))
        m_pImpl = m_lib.CreateSerial();
    if (!m_pImpl) {
        // Also reached when the library opened but its factory returned null, as it does for
        // another interface version.
        m_lib.Unload();
        return false;
    }
    ApplySettings();
    return true;
}

void CPortKitSerial::ApplySettings()
{
    // Discovery may be pointed elsewhere ("address:port") from the environment
    // (tests, a module on a routed network).
    if (const char* env = std::getenv("VLM_DISCOVERY_TARGET")) {
        // Read at each load, where it replaces a target set earlier; a later SetDiscoveryTarget
        // call still overrides it.
        std::string t = env;
        std::size_t colon = t.find(':');
        // Text ending in ":4000" gives port 4000. Without a colon the whole text is the address
        // and the port stays as it was.
        m_strDiscoveryAddr = t.substr(0, colon);
        if (colon != std::string::npos)
            m_nDiscoveryPort = (unsigned short)std::atoi(t.c_str() + colon + 1);
    }
    if (!m_pImpl)
        return;
    m_pImpl->SetModuleAddress(m_addrModule);
    m_pImpl->SetModulePort(m_nModulePort);
    m_pImpl->SetDiscoveryTarget(m_strDiscoveryAddr.c_str(), m_nDiscoveryPort);
}

long CPortKitSerial::Open(const char* port, std::uint32_t baud, std::uint32_t inQueue, std::uint32_t outQueue)
{
    return m_pImpl ? m_pImpl->Open(port, baud, inQueue, outQueue) : ENOENT;
}

long CPortKitSerial::Setup(std::uint32_t baud, int dataBits, int parity, int stopBits)
{
    return m_pImpl ? m_pImpl->Setup(baud, dataBits, parity, stopBits) : EBADF;
}

long CPortKitSerial::SetupHandshaking(int mode) { return m_pImpl ? m_pImpl->SetupHandshaking(mode) : EBADF; }

long CPortKitSerial::SetupReadTimer(std::uint32_t baud, std::uint32_t constantMs)
{
    return m_pImpl ? m_pImpl->SetupReadTimer(baud, constantMs) : EBADF;
}

long CPortKitSerial::InitComm(const char* port, std::uint32_t baud, int dataBits, int parity, float stopBits,
    std::uint32_t timeValue, std::uint32_t inQueue, std::uint32_t outQueue)
{
    // Success is non-zero here, the reverse of Open, so 0 reports the failure.
    return m_pImpl ? m_pImpl->InitComm(port, baud, dataBits, parity, stopBits, timeValue, inQueue, outQueue) : 0;
}

long CPortKitSerial::CommandSend(const unsigned char* request, int requestLength, unsigned char* reply, int replyLength)
{
    return m_pImpl ? m_pImpl->CommandSend(request, requestLength, reply, replyLength) : long(SEND_NOT_OPEN);
}

void CPortKitSerial::clear()
{
    if (m_pImpl)
        m_pImpl->clear();
}

long CPortKitSerial::Write(const void* data, std::uint32_t length, std::uint32_t* written, void* overlapped,
    std::uint32_t timeoutMs)
{
    if (!m_pImpl) {
        // Zeroed so that the caller does not take an old count for bytes written.
        if (written)
            *written = 0;
        return SEND_NOT_OPEN;
    }
    return m_pImpl->Write(data, length, written, overlapped, timeoutMs);
}

long CPortKitSerial::Read(void* buffer, std::uint32_t count, std::uint32_t* read, void* overlapped,
    std::uint32_t timeoutMs)
{
    if (!m_pImpl) {
        if (read)
            *read = 0;
        return SEND_NOT_OPEN;
    }
    return m_pImpl->Read(buffer, count, read, overlapped, timeoutMs);
}

long CPortKitSerial::setIPAddress(const char* newAddress, const char* macText)
{
    return m_pImpl ? m_pImpl->setIPAddress(newAddress, macText) : 0;
}

// Closing when nothing is open counts as success, hence 0 and not an error.
long CPortKitSerial::Close() { return m_pImpl ? m_pImpl->Close() : 0; }

bool CPortKitSerial::IsOpen() const { return m_pImpl && m_pImpl->IsOpen(); }

bool CPortKitSerial::IsTcpIp() const { return m_pImpl && m_pImpl->IsTcpIp(); }

void CPortKitSerial::PurgeInput()
{
    if (m_pImpl)
        m_pImpl->PurgeInput();
}

// -1 tells a missing link from an empty queue, which is 0.
long CPortKitSerial::BytesWaiting() { return m_pImpl ? m_pImpl->BytesWaiting() : -1; }

bool CPortKitSerial::GetReadTimeoutConstant(std::uint32_t* ms) const
{
    return m_pImpl && m_pImpl->GetReadTimeoutConstant(ms);
}

void CPortKitSerial::EndReplyWait()
{
    if (m_pImpl)
        m_pImpl->EndReplyWait();
}

bool CPortKitSerial::ReplyWaitEnded() const
{
    return m_pImpl && m_pImpl->ReplyWaitEnded();
}

void CPortKitSerial::RunWhileNextReplyIsAwaited(WaitWork work, void* context)
{
    if (m_pImpl)
        m_pImpl->RunWhileNextReplyIsAwaited(work, context);
}

// Without a library the wrapper lends its own mutex, so callers can lock either way. Do not keep
// the reference across LoadLibrary, after which the lock may be another one.
CLinkMutex& CPortKitSerial::LinkMutex() { return m_pImpl ? m_pImpl->LinkMutex() : m_noLibraryMutex; }

void CPortKitSerial::SetModuleAddress(const unsigned char addr[MODULE_ADDR_SIZE])
{
    std::memcpy(m_addrModule, addr, MODULE_ADDR_SIZE);
    if (m_pImpl)
        m_pImpl->SetModuleAddress(addr);
}

void CPortKitSerial::GetModuleAddress(unsigned char addr[MODULE_ADDR_SIZE]) const
{
    // Answered from the copy kept here, so it works without a library; all zero until an address
    // is set.
    std::memcpy(addr, m_addrModule, MODULE_ADDR_SIZE);
}

void CPortKitSerial::SetModulePort(unsigned short port)
{
    // Port 0 selects the default, 10001, and the object is given that number, not the 0.
    m_nModulePort = port ? port : DEFAULT_MODULE_PORT;
    if (m_pImpl)
        m_pImpl->SetModulePort(m_nModulePort);
}

void CPortKitSerial::SetDiscoveryTarget(const char* address, unsigned short port)
{
    // A null address means broadcast and port 0 means DISCOVERY_PORT; the text is copied, so the
    // caller's buffer need not last.
    m_strDiscoveryAddr = address ? address : "255.255.255.255";
    m_nDiscoveryPort = port ? port : DISCOVERY_PORT;
    if (m_pImpl)
        m_pImpl->SetDiscoveryTarget(m_strDiscoveryAddr.c_str(), m_nDiscoveryPort);
}

long CPortKitSerial::DiscoveryExchange(const unsigned char* request, int length, int timeoutMs, DatagramSink sink,
    void* context)
{
    return m_pImpl ? m_pImpl->DiscoveryExchange(request, length, timeoutMs, sink, context) : -1;
}
