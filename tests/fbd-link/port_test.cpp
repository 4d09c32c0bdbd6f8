// The link library and the link port: loading, the raw serial link on a
// pseudo-terminal, the TCP link, module discovery and address change, the
// link lock.
#include "tests/relay/fakemodule.h"
#include "tests/fbd-link/linktest.h"
#include "link/relayexchange.h"
#include "platform/core/registry.h"
#include "platform/core/threads.h"

#include <arpa/inet.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace {

typedef std::chrono::steady_clock Clock;

long long MsSince(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

void LoopbackAddress(unsigned char out[16], int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(std::uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::memcpy(out, &a, 16);
}

} // namespace

TEST(LinkLibrary, MissingLibraryIsReportedOnce)
{
    RecordingUi ui;
    SetLinkUi(&ui);
    CLinkPort port(testenv::ScratchDir());
    EXPECT_FALSE(port.IsLibraryLoaded());
    port.ReportLoadFailure();
    port.ReportLoadFailure();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Fail to load dll!");
    // The program goes on: every call fails quietly.
    EXPECT_NE(port.Open("TCPIP", 19200, 2048, 2048), 0);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.Close(), 0);
    BYTE r[16] = {};
    EXPECT_NE(port.CommandSend(r, 10, r, 16), 0);
    std::vector<LinkModuleInfo> found(3);
    port.SearchModules(found);
    EXPECT_TRUE(found.empty());
    SetLinkUi(nullptr);
}

TEST(LinkLibrary, DamagedLibraryFileIsReportedToo)
{
    RecordingUi ui;
    SetLinkUi(&ui);
    ASSERT_TRUE(testenv::WriteFile(testenv::ScratchDir() + "/libPortKit.so", "not a library"));
    CLinkPort port(testenv::ScratchDir());
    EXPECT_FALSE(port.IsLibraryLoaded());
    port.ReportLoadFailure();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Fail to load dll!");
    SetLinkUi(nullptr);
}

TEST(LinkLibrary, LoadsFromTheProgramDirectory)
{
    RecordingUi ui;
    SetLinkUi(&ui);
    CLinkPort port(testenv::BinDir());
    EXPECT_TRUE(port.IsLibraryLoaded()) << port.LoadError();
    port.ReportLoadFailure();
    EXPECT_TRUE(ui.messages.empty());
    SetLinkUi(nullptr);
}

TEST_F(LinkTest, RawSerialExchangeOnAPseudoTerminal)
{
    OpenPty();
    EXPECT_EQ(g_LinkPort.Open(relay.DevicePath().c_str(), 19200, 2048, 2048), CSerial::OPEN_ALREADY_OPEN);
    EXPECT_FALSE(g_LinkPort.IsTcpIp());
    proto.BuildReadStatusFrame(frame);
    EXPECT_EQ(g_LinkPort.CommandSend(frame, 10, reply, 16), CSerial::SEND_OK);
    EXPECT_TRUE(CModuleProtocol::IsFrameIntact(reply, 16));

    // Write, then the waiting count, then a raw read of what waits.
    ASSERT_EQ(g_LinkPort.Write(frame, 10, nullptr, nullptr, 800), 0);
    auto t = Clock::now();
    while (g_LinkPort.BytesWaiting() < 16 && MsSince(t) < 1000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(g_LinkPort.BytesWaiting(), 16);
    std::uint32_t got = 0;
    std::memset(reply, 0, sizeof reply);
    EXPECT_EQ(g_LinkPort.Read(reply, 16, &got, nullptr, CSerial::WAIT_LINK_TIMER), 0);
    EXPECT_EQ(got, 16u);
    EXPECT_TRUE(CModuleProtocol::IsFrameIntact(reply, 16));

    // A read asking for more than arrives ends at the link's read time, never waits for ever.
    t = Clock::now();
    EXPECT_NE(g_LinkPort.Read(reply, 20, &got, nullptr, CSerial::WAIT_LINK_TIMER), 0);
    EXPECT_LT(MsSince(t), 1000);
    EXPECT_EQ(got, 0u);
}

namespace {
// A link whose reply time is a minute, to a relay that leaves the next
// `times` requests unanswered (-1: all) and says so: a wait that ends far
// below the minute was ended, not timed out.
constexpr std::uint32_t kMinuteReadTimeMs = 60000;
constexpr long long kFarBelowTheReadTimeMs = kMinuteReadTimeMs / 2;
void SilenceOnAMinuteLink(fakerelay::FakeRelay& relay, int times)
{
    g_LinkPort.SetupReadTimer(19200, kMinuteReadTimeMs);
    EndWaitsOnSilence(relay);
    relay.QueueFault(fakerelay::Fault{fakerelay::Fault::NoReply}, times);
}
} // namespace

// A wait that is ended is a time-out, however long the link's read time;
// an end asked for before a request is written leaves that request's wait whole.
TEST_F(LinkTest, AnEndedReplyWaitIsATimeOutAndOnlyThatOne)
{
    OpenPty();
    SilenceOnAMinuteLink(relay, 1);
    proto.BuildReadStatusFrame(frame);
    const auto t = Clock::now();
    EXPECT_EQ(g_LinkPort.CommandSend(frame, 10, reply, 16), CSerial::SEND_TIMEOUT);
    EXPECT_LT(MsSince(t), kFarBelowTheReadTimeMs);

    g_LinkPort.EndReplyWait();
    std::memset(reply, 0, sizeof reply);
    EXPECT_EQ(g_LinkPort.CommandSend(frame, 10, reply, 16), CSerial::SEND_OK);
    EXPECT_TRUE(CModuleProtocol::IsFrameIntact(reply, 16));
}

// The identification watches the input queue for its reply: an ended wait
// stops the watching, for each of its attempts, and the port tells so until
// the next request is written.
TEST_F(LinkTest, AnEndedReplyWaitEndsTheIdentificationsWatch)
{
    OpenPty();
    SilenceOnAMinuteLink(relay, -1);
    BYTE id[ID_REPLY_BUFFER] = {};
    const auto t = Clock::now();
    EXPECT_EQ(proto.IdentifyModule(id), 0);
    EXPECT_LT(MsSince(t), kFarBelowTheReadTimeMs);
    EXPECT_EQ(relay.FrameCount("IR"), 3) << "every attempt is made";
    EXPECT_TRUE(g_LinkPort.ReplyWaitEnded());

    relay.ClearFaults();
    proto.BuildReadStatusFrame(frame);
    EXPECT_EQ(g_LinkPort.CommandSend(frame, 10, reply, 16), CSerial::SEND_OK);
    EXPECT_FALSE(g_LinkPort.ReplyWaitEnded());
}

// Work left for the next reply's wait runs once, on the thread that left it,
// after that thread's request went out and before its reply is taken.
TEST_F(LinkTest, WorkLeftForTheReplyWaitRunsOnceAfterTheRequest)
{
    OpenPty();
    struct Seen {
        fakerelay::FakeRelay* relay;
        int runs = 0;
        int requestsAtRun = -1;
    } seen{&relay};
    auto work = [](void* context) {
        auto* s = static_cast<Seen*>(context);
        ++s->runs;
        // The request is on its way: wait until the relay has it.
        const auto t = Clock::now();
        while (s->relay->FrameCount("MR") == 0 && MsSince(t) < 5000)
            std::this_thread::yield();
        s->requestsAtRun = s->relay->FrameCount("MR");
    };
    proto.BuildReadStatusFrame(frame);

    std::thread other([&] { g_LinkPort.RunWhileNextReplyIsAwaited(work, &seen); });
    other.join();
    EXPECT_EQ(g_LinkPort.CommandSend(frame, 10, reply, 16), CSerial::SEND_OK);
    EXPECT_EQ(seen.runs, 0) << "another thread's work waits for that thread";
    relay.ClearFrames();

    g_LinkPort.RunWhileNextReplyIsAwaited(work, &seen);
    std::memset(reply, 0, sizeof reply);
    EXPECT_EQ(g_LinkPort.CommandSend(frame, 10, reply, 16), CSerial::SEND_OK);
    EXPECT_TRUE(CModuleProtocol::IsFrameIntact(reply, 16));
    EXPECT_EQ(g_LinkPort.CommandSend(frame, 10, reply, 16), CSerial::SEND_OK);
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(seen.requestsAtRun, 1);
    g_LinkPort.RunWhileNextReplyIsAwaited(nullptr, nullptr);
}

TEST_F(LinkTest, ReadsAbove160BytesDropTheInputInstead)
{
    OpenPty();
    proto.BuildReadStatusFrame(frame);
    ASSERT_EQ(g_LinkPort.Write(frame, 10, nullptr, nullptr, 800), 0);
    auto t = Clock::now();
    while (g_LinkPort.BytesWaiting() < 16 && MsSince(t) < 1000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    BYTE big[200];
    std::memset(big, 0xEE, sizeof big);
    std::uint32_t got = 99;
    EXPECT_NE(g_LinkPort.Read(big, 161, &got, nullptr, CSerial::WAIT_LINK_TIMER), 0) << "nothing was read";
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(big[0], 0xEE);
    EXPECT_EQ(g_LinkPort.BytesWaiting(), 0) << "the input queue was emptied";
}

TEST_F(LinkTest, OpenRefusesWhatIsNoSerialDevice)
{
    std::string file = testenv::ScratchDir() + "/plain";
    ASSERT_TRUE(testenv::WriteFile(file, "x"));
    EXPECT_NE(g_LinkPort.Open(file.c_str(), 19200, 2048, 2048), 0);
    EXPECT_NE(g_LinkPort.Open("/nonexistent/ttyS9", 19200, 2048, 2048), 0);
    EXPECT_FALSE(g_LinkPort.IsOpen());
    // "TCPIP" without a module address.
    unsigned char none[16] = {};
    g_LinkPort.SetModuleAddress(none);
    EXPECT_NE(g_LinkPort.Open("TCPIP", 19200, 2048, 2048), 0);
}

TEST_F(LinkTest, SameExchangeOverLoopbackTcp)
{
    ASSERT_TRUE(relay.StartTcp());
    unsigned char addr[16];
    LoopbackAddress(addr, 30718); // as discovery reports it: the module's discovery port
    g_LinkPort.SetModuleAddress(addr);
    g_LinkPort.SetModulePort(std::uint16_t(relay.Port()));
    ASSERT_EQ(g_LinkPort.Open("TCPIP", 19200, 2048, 2048), 0);
    EXPECT_TRUE(g_LinkPort.IsTcpIp());
    g_LinkPort.SetupReadTimer(19200, kReadTimeMs);
    view.SetLinkOpen(1);

    proto.BuildReadStatusFrame(frame);
    ASSERT_EQ(proto.Transact(frame, 3, reply), TRANSACT_OK);
    EXPECT_EQ(Reply(16), fakerelay::Finish("\x02#01KMR0314A0"));

    // Faults and retries behave as on the serial link.
    relay.QueueFault(fakerelay::Fault{fakerelay::Fault::BadChecksum}, 1);
    relay.ClearFrames();
    ASSERT_EQ(proto.Transact(frame, 3, reply), TRANSACT_OK);
    EXPECT_EQ(relay.FrameCount("MR"), 2);

    proto.ReadClock();
    EXPECT_EQ(ModuleClock.minute, 34);
}

TEST_F(LinkTest, DiscoveryFindsAModuleOnLoopback)
{
    const unsigned char mac[6] = {0x00, 0x1a, 0x2b, 0xc3, 0x4d, 0xfe};
    fakerelay::FakeLinkModule module(mac);
    ASSERT_TRUE(module.Start());
    g_LinkPort.SetDiscoveryTarget("127.0.0.1", std::uint16_t(module.Port()));
    g_LinkPort.m_nDiscoveryTimeoutMs = 300;

    std::vector<LinkModuleInfo> found(2); // whatever was there before goes
    EXPECT_EQ(g_LinkPort.SearchModules(found), 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].m_strMac, "00-1a-2b-c3-4d-fe");
    EXPECT_EQ(found[0].m_strIp, "127.0.0.1");
    EXPECT_TRUE(found[0].m_strNote.IsEmpty());
    sockaddr_in a;
    std::memcpy(&a, found[0].m_addr, 16);
    EXPECT_EQ(a.sin_family, AF_INET);
    EXPECT_EQ(ntohs(a.sin_port), module.Port());

    // A short answer is no answer; a module that answers twice is listed once.
    module.SetAnswer(40, 2, true);
    g_LinkPort.SearchModules(found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].m_strMac, "00-1a-2b-c3-4d-fe");

    module.SetAnswer(29, 1, false);
    g_LinkPort.SearchModules(found);
    EXPECT_TRUE(found.empty()) << "an answer of 29 bytes carries no whole MAC";
}

TEST_F(LinkTest, NoModuleMeansAnEmptyListAfterTheTimeOut)
{
    const unsigned char mac[6] = {1, 2, 3, 4, 5, 6};
    fakerelay::FakeLinkModule module(mac);
    ASSERT_TRUE(module.Start());
    int port = module.Port();
    module.Stop(); // nobody listens there now
    g_LinkPort.SetDiscoveryTarget("127.0.0.1", std::uint16_t(port));
    g_LinkPort.m_nDiscoveryTimeoutMs = 200;
    std::vector<LinkModuleInfo> found;
    auto t = Clock::now();
    g_LinkPort.SearchModules(found);
    EXPECT_TRUE(found.empty());
    EXPECT_LT(MsSince(t), 2000);
}

TEST_F(LinkTest, ModuleTakesANewAddressByItsMac)
{
    const unsigned char mac[6] = {0x00, 0x20, 0x4a, 0x01, 0x02, 0x03};
    fakerelay::FakeLinkModule module(mac);
    ASSERT_TRUE(module.Start());
    g_LinkPort.SetDiscoveryTarget("127.0.0.1", std::uint16_t(module.Port()));
    EXPECT_NE(g_LinkPort.setIPAddress("192.168.0.77", "00-20-4a-01-02-03"), 0);
    EXPECT_EQ(module.Address(), "192.168.0.77");
    EXPECT_EQ(g_LinkPort.setIPAddress("192.168.0.78", "00-20-4a-01-02-04"), 0) << "another module's MAC";
    EXPECT_EQ(module.Address(), "192.168.0.77");
    EXPECT_EQ(g_LinkPort.setIPAddress("192.168.0.300", "00-20-4a-01-02-03"), 0);
    EXPECT_EQ(g_LinkPort.setIPAddress("192.168.0.9", "garbage"), 0);
}

TEST(LinkLock, RecursiveOwnerTrackedAndForeignReleaseHarmless)
{
    CLinkPort port(testenv::BinDir());
    ASSERT_TRUE(port.IsLibraryLoaded());
    CLinkMutex& m = port.LinkMutex();
    m.Lock();
    m.Lock();
    EXPECT_EQ(m.HoldCount(), 2);
    bool foreignUnlock = true, foreignTook = true;
    std::thread t([&] {
        foreignUnlock = m.Unlock();
        foreignTook = m.TryLockFor(50);
    });
    t.join();
    EXPECT_FALSE(foreignUnlock);
    EXPECT_FALSE(foreignTook);
    EXPECT_EQ(m.HoldCount(), 2);
    EXPECT_TRUE(m.Unlock());
    EXPECT_TRUE(m.Unlock());
    EXPECT_FALSE(m.Unlock()) << "one release too many changes nothing";

    // A worker waiting for the lock gets it once the holder lets go.
    // The worker tells by an event when it has the lock; the flag it sets
    // is read by this thread while the worker runs, so it is atomic.
    m.Lock();
    std::atomic<bool> workerGot{false};
    CEvent got(FALSE, TRUE);
    std::thread w([&] {
        m.Lock();
        workerGot = true;
        got.SetEvent();
        m.Unlock();
    });
    EXPECT_FALSE(got.Lock(30)) << "the worker got a lock that is held";
    EXPECT_FALSE(workerGot.load());
    m.Unlock();
    EXPECT_TRUE(got.Lock(5000)) << "the worker did not get the released lock";
    w.join();
    EXPECT_TRUE(workerGot.load());
}

TEST_F(LinkTest, TransactWaitsForTheLockThenRuns)
{
    OpenPty();
    CLinkMutex& m = g_LinkPort.LinkMutex();
    std::atomic<int> result{-1};
    m.Lock();
    std::thread worker([&] {
        BYTE f[16], r[128];
        CModuleProtocol p;
        p.BuildReadStatusFrame(f);
        result = p.Transact(f, 3, r);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(result.load(), -1) << "the worker waits while the link is held";
    EXPECT_EQ(relay.FrameCount(), 0);
    m.Unlock();
    worker.join();
    EXPECT_EQ(result.load(), TRANSACT_OK);
    EXPECT_EQ(m.HoldCount(), 0) << "released once on the way out";
}

TEST_F(LinkTest, FakeRelayProgramServesAPseudoTerminal)
{
    const std::string tool = testenv::BinDir() + "/../tests-bin/fake_relay";
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        execl(tool.c_str(), "fake_relay", "--station", "12", "--firmware", "2.4", nullptr);
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    ASSERT_FALSE(line.empty()) << "the program prints its device path";
    ASSERT_EQ(g_LinkPort.Open(line.c_str(), 19200, 2048, 2048), 0);
    g_LinkPort.SetupReadTimer(19200, kReadTimeMs);
    view.SetDocStationId(12);
    proto.BuildReadStatusFrame(frame);
    EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_OK);
    EXPECT_TRUE(view.ApplyStatusReply(reply));
    EXPECT_EQ(view.FirmwareText(), "2.4");
    g_LinkPort.Close();
    close(in[1]); // its input closes: it ends
    int status = 0;
    waitpid(pid, &status, 0);
    close(out[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(LinkTest, PortListComesFromTheRegistrysSerialPortKey)
{
    ASSERT_TRUE(relay.StartPty());
    std::string extra = relay.DevicePath() + ":/dev/vlm-test-none";
    setenv("VLM_EXTRA_PORTS", extra.c_str(), 1);
    std::vector<CString> ports = CLinkPort::ListSerialPorts();
    unsetenv("VLM_EXTRA_PORTS");
    auto at = std::find(ports.begin(), ports.end(), CString(relay.DevicePath().c_str()));
    ASSERT_NE(at, ports.end());
    EXPECT_NE(std::find(ports.begin(), ports.end(), CString("/dev/vlm-test-none")), ports.end());
    // The listed name opens like a serial port.
    ASSERT_EQ(g_LinkPort.Open(*at, 19200, 2048, 2048), 0);
    g_LinkPort.SetupReadTimer(19200, kReadTimeMs);
    proto.BuildReadStatusFrame(frame);
    EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_OK);
}

// Sets the module port setting for one scope and leaves the registry as it
// found it: the value goes, and so does the key when the setting made it.
class ModulePortSetting {
public:
    explicit ModulePortSetting(DWORD port)
    {
        DWORD disposition = 0;
        ok = RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\VLM\\Link", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                 &disposition) == ERROR_SUCCESS;
        createdKey = disposition == REG_CREATED_NEW_KEY;
        ok = ok && RegSetValueEx(key, "ModulePort", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&port), sizeof port) ==
                       ERROR_SUCCESS;
    }
    ~ModulePortSetting()
    {
        if (!key)
            return;
        RegDeleteValue(key, "ModulePort");
        RegCloseKey(key);
        if (createdKey)
            RegDeleteKey(HKEY_CURRENT_USER, "Software\\VLM\\Link");
    }
    bool ok = false;

private:
    HKEY key = nullptr;
    bool createdKey = false;
};

bool LinkKeyExists()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\VLM\\Link", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

TEST_F(LinkTest, ModulePortSettingChangesTheTcpPort)
{
    ASSERT_TRUE(relay.StartTcp());
    EXPECT_EQ(CLinkPort::ModulePortSetting(), 0) << "not set: the link keeps 10001";
    const bool keyBefore = LinkKeyExists();
    {
        ModulePortSetting setting(DWORD(relay.Port()));
        ASSERT_TRUE(setting.ok);
        EXPECT_EQ(CLinkPort::ModulePortSetting(), relay.Port());

        unsigned char addr[16];
        LoopbackAddress(addr, 30718);
        g_LinkPort.SetModuleAddress(addr);
        g_LinkPort.SetModulePort(1); // nothing listens there; the setting wins
        ASSERT_EQ(g_LinkPort.Open("TCPIP", 19200, 2048, 2048), 0);
        g_LinkPort.SetupReadTimer(19200, kReadTimeMs);
        proto.BuildReadStatusFrame(frame);
        EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_OK);
    }
    // The registry is as the test found it.
    EXPECT_EQ(CLinkPort::ModulePortSetting(), 0);
    EXPECT_EQ(LinkKeyExists(), keyBefore);
}

TEST_F(LinkTest, ModuleThatDropsTheConnectionEndsTheLinkWithAMessage)
{
    ASSERT_TRUE(relay.StartTcp());
    unsigned char addr[16];
    LoopbackAddress(addr, 30718);
    g_LinkPort.SetModuleAddress(addr);
    g_LinkPort.SetModulePort(std::uint16_t(relay.Port()));
    ASSERT_EQ(g_LinkPort.Open("TCPIP", 19200, 2048, 2048), 0);
    g_LinkPort.SetupReadTimer(19200, kReadTimeMs);
    view.SetLinkOpen(1);
    relay.Stop(); // the module goes away
    proto.BuildReadStatusFrame(frame);
    EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_FAILED);
    EXPECT_FALSE(g_LinkPort.IsOpen());
    EXPECT_EQ(view.LinkOpen(), 0);
    auto posts = ui.Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].text, "Communication Error!!!");
}
