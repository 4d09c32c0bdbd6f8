// Shared fixture of the ladder link tests: the fake relay on a pseudo-terminal
// (or loopback TCP), the program's link port loaded from the build's program
// directory, a ladder view with its link open, and a user interface that
// records what it was asked and what was posted to the main frame.
#pragma once

#include "fakerelay.h"
#include "ladprotocol.h"
#include "linkglobals.h"
#include "linkport.h"
#include "linkui.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

// A busy test machine may hold up the fake relay's thread: a generous read time.
constexpr std::uint32_t kReadTimeMs = 300;

class RecordingUi : public CLinkUi {
public:
    struct Post {
        UINT message;
        std::string text;
    };
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::pair<int, int>> searches;
    bool confirmAnswer = false;
    int searchResult = -1;

    void ShowMessage(const CString& text) override { messages.push_back(text.str()); }
    void MessageBox(const CString& text) override { messages.push_back(text.str()); }
    bool Confirm(const CString& text) override
    {
        questions.push_back(text.str());
        return confirmAnswer;
    }
    bool RunIdSearch(int first, int last, int* found) override
    {
        searches.emplace_back(first, last);
        if (searchResult < 0)
            return false;
        *found = searchResult;
        return true;
    }
    void PostMainMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        std::lock_guard<std::mutex> g(m_lock);
        Post p{message, std::string()};
        if (message == WM_SHOW_LINK_MESSAGE) {
            CString* text = reinterpret_cast<CString*>(wParam);
            p.text = text->str();
            delete text;
        }
        posts.push_back(p);
    }
    std::vector<Post> Posts()
    {
        std::lock_guard<std::mutex> g(m_lock);
        return posts;
    }

private:
    std::mutex m_lock;
    std::vector<Post> posts;
};

class LadLinkTest : public ::testing::Test {
protected:
    fakerelay::FakeRelay relay;
    lad::CLadLinkView view;
    RecordingUi ui;
    lad::CModuleProtocol proto;
    BYTE frame[200] = {};
    BYTE reply[200] = {};

    void SetUp() override
    {
        ASSERT_TRUE(g_LinkPort.LoadLibrary(testenv::BinDir())) << g_LinkPort.LoadError();
        SetLinkUi(&ui);
        lad::g_pLinkView = &view;
        lad::g_pCurrentView = &view;
        ::g_pLinkView = &view;
        lad::g_IdSearchMode = 0;
        lad::g_bLinkErrorPosted = 0;
        lad::g_bLinkLost = 0;
        StationId = 1;
        BrandCode = "KAV";
        view.SetDocStationId(1);
        view.m_fFirmware = 3.1f;
        ModuleClock = ModuleClockValues();
    }

    void OpenPty()
    {
        ASSERT_TRUE(relay.StartPty());
        ASSERT_EQ(g_LinkPort.Open(relay.DevicePath().c_str(), 19200, 2048, 2048), 0);
        g_LinkPort.Setup(19200, 8, 0, 0);
        g_LinkPort.SetupHandshaking(2);
        g_LinkPort.SetupReadTimer(19200, kReadTimeMs);
        view.m_bLinkOpen = 1;
    }

    void OpenTcp()
    {
        ASSERT_TRUE(relay.StartTcp());
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(30718);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        unsigned char addr[16];
        std::memcpy(addr, &a, 16);
        g_LinkPort.SetModuleAddress(addr);
        g_LinkPort.SetModulePort(std::uint16_t(relay.Port()));
        ASSERT_EQ(g_LinkPort.Open("TCPIP", 19200, 2048, 2048), 0);
        g_LinkPort.SetupReadTimer(19200, kReadTimeMs);
        view.m_bLinkOpen = 1;
        view.m_bTcpIpLink = 1;
    }

    void TearDown() override
    {
        g_LinkPort.Close();
        relay.Stop();
        SetLinkUi(nullptr);
        lad::g_pLinkView = nullptr;
        lad::g_pCurrentView = nullptr;
        ::g_pLinkView = nullptr;
        lad::g_IdSearchMode = 0;
    }

    // A request frame of the test's own: head to station `station`, the
    // letters, the checksum over `length` bytes.
    static std::string Request(int station, const std::string& letters, int length)
    {
        std::string f = std::string("\x02?") + char('0' + station / 10) + char('0' + station % 10) + 'K' + letters;
        f.resize(std::size_t(length - 3), '0');
        return fakerelay::Finish(f);
    }
    void Load(const std::string& f) { std::memcpy(frame, f.data(), f.size()); }
    std::string Reply(int n) const { return std::string(reinterpret_cast<const char*>(reply), std::size_t(n)); }
    std::string Frame(int n) const { return std::string(reinterpret_cast<const char*>(frame), std::size_t(n)); }
    bool LockFree() { return !g_LinkPort.LinkMutex().IsHeldByCurrentThread(); }
};

inline fakerelay::Fault MakeFault(fakerelay::Fault::Kind kind, char code = '1')
{
    fakerelay::Fault f;
    f.kind = kind;
    f.code = code;
    return f;
}
