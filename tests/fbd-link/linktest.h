// Shared fixture of the link tests: the fake relay on a pseudo-terminal, the
// program's link port loaded from the build's program directory, a view with
// its link open, and a user interface that records what it was asked.
#pragma once

#include "fakerelay.h"
#include "linkglobals.h"
#include "linkport.h"
#include "linkui.h"
#include "linkview.h"
#include "modprotocol.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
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

class LinkTest : public ::testing::Test {
protected:
    fakerelay::FakeRelay relay;
    CLinkView view;
    RecordingUi ui;
    CModuleProtocol proto;
    BYTE frame[160] = {};
    BYTE reply[200] = {};

    void SetUp() override
    {
        ASSERT_TRUE(g_LinkPort.LoadLibrary(testenv::BinDir())) << g_LinkPort.LoadError();
        SetLinkUi(&ui);
        g_pLinkView = &view;
        g_bIdSearch = 0;
        StationId = 1;
        BrandCode = "KAV";
        view.SetDocStationId(1);
        view.m_fFirmware = 3.1f;
        view.m_strFirmware = "3.1";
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

    void TearDown() override
    {
        g_LinkPort.Close();
        relay.Stop();
        SetLinkUi(nullptr);
        g_pLinkView = nullptr;
        g_bIdSearch = 0;
    }

    std::string Reply(int n) const { return std::string(reinterpret_cast<const char*>(reply), std::size_t(n)); }
    std::string Frame(int n) const { return std::string(reinterpret_cast<const char*>(frame), std::size_t(n)); }
};
