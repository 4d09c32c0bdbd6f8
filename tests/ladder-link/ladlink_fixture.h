// Fixture of the ladder link tests: the link pieces both editors' tests share
// (linkfixture.h) with a ladder link view, the ladder's exchange routine and
// its globals.
#pragma once

#include "tests/relay/fakerelay.h"
#include "tests/relay/linkfixture.h"
#include "ladder/link/ladprotocol.h"
#include "link/linkglobals.h"
#include "link/linkport.h"
#include "link/linkui.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The message the link posts to the main window when the relay stops answering.
constexpr UINT kLinkLost = 0x0400 + 1;
// "The password is not correct."
constexpr UINT kWrongPassword = 61592;

class LadLinkTest : public RelayLinkTest<lad::CLadLinkView> {
protected:
    lad::CModuleProtocol proto;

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
        LinkHolder().SetDocStationId(1);
        BrandCode = "KAV";
        view.SetDocStationId(1);
        view.SetFirmware(3.1f);
        ModuleClock = ModuleClockValues();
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
    bool LockFree() { return !g_LinkPort.LinkMutex().IsHeldByCurrentThread(); }
};

inline fakerelay::Fault MakeFault(fakerelay::Fault::Kind kind, char code = '1')
{
    fakerelay::Fault f;
    f.kind = kind;
    f.code = code;
    return f;
}
