// What the link tests of both editors share: the read time they give the
// link, a link user interface that records what it was asked and what was
// posted to the main frame (posted texts are freed as the frame would), and
// a fixture base that opens the program's link port on the fake relay, on a
// pseudo-terminal or on loopback TCP, with a view of the editor's kind.
#pragma once

#include "tests/relay/fakerelay.h"
#include "tests/relay/silentrelay.h"
#include "link/linkport.h"
#include "link/linkui.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// The link's read time in the tests: the relay's own 130 ms would do, but a
// busy test machine may hold up the fake relay's thread for longer than that.
constexpr std::uint32_t kReadTimeMs = 300;

class RecordingUi : public CLinkUi {
public:
    struct Post {
        UINT message;
        std::string text;
    };
    std::vector<std::string> messages; // message dialogs and boxes
    std::vector<std::string> questions;
    std::vector<std::pair<int, int>> searches;
    bool confirmAnswer = false;
    int searchResult = -1; // -1: nothing found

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

template <class View>
class RelayLinkTest : public ::testing::Test {
protected:
    fakerelay::FakeRelay relay;
    View view;
    RecordingUi ui;
    BYTE frame[200] = {};
    BYTE reply[200] = {};

    void OpenPty()
    {
        ASSERT_TRUE(relay.StartPty());
        ASSERT_EQ(g_LinkPort.Open(relay.DevicePath().c_str(), 19200, 2048, 2048), 0);
        g_LinkPort.Setup(19200, 8, 0, 0);
        g_LinkPort.SetupHandshaking(2);
        g_LinkPort.SetupReadTimer(19200, kReadTimeMs);
        view.SetLinkOpen(1);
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
        view.SetLinkOpen(1);
        view.SetTcpIpLink(1);
    }

    std::string Reply(int n) const { return std::string(reinterpret_cast<const char*>(reply), std::size_t(n)); }
    std::string Frame(int n) const { return std::string(reinterpret_cast<const char*>(frame), std::size_t(n)); }
};
