// What the tests of both editors' link commands share on the user's side:
// choosing a port in the link-port dialog as the user does, the frames the
// fake relay received as their letters and parameters, and a fake link
// module that the link's discovery finds on loopback.
#pragma once

#include "platform/gui/controls.h"
#include "tests/relay/fakemodule.h"
#include "tests/relay/fakerelay.h"
#include "link/linkdlgres.h"
#include "link/linkport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Chooses `text` in the dialog's port list: the entry, then its change notice.
inline void ChooseLinkPort(CWnd* dlg, const CString& text)
{
    auto* ports = dynamic_cast<CComboBox*>(dlg->GetDlgItem(int(IDC_LP_PORTS)));
    ASSERT_NE(ports, nullptr);
    const int k = ports->FindStringExact(-1, text);
    ASSERT_GE(k, 0) << text.str();
    ports->SetCurSel(k);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LP_PORTS, CBN_SELCHANGE), LPARAM(ports->GetSafeHwnd()));
}

// The letters and parameters of the frames the relay received since the
// last call, then forgotten.
inline std::vector<std::string> TakeRelayCommands(fakerelay::FakeRelay& relay)
{
    std::vector<std::string> v;
    for (const std::string& f : relay.Frames())
        v.push_back(f.size() > 8 ? f.substr(5, f.size() - 8) : f);
    relay.ClearFrames();
    return v;
}

// The link's module discovery asks `module` on loopback, waiting `timeoutMs`.
inline void DiscoverOnLoopback(const fakerelay::FakeLinkModule& module, int timeoutMs)
{
    g_LinkPort.SetDiscoveryTarget("127.0.0.1", std::uint16_t(module.Port()));
    g_LinkPort.m_nDiscoveryTimeoutMs = timeoutMs;
}
