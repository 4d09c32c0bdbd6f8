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

#include <QAbstractButton>
#include <QTest>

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

// The text the dialog's port list shows.
inline CString ShownLinkPort(CWnd* dlg)
{
    CString text;
    if (CWnd* ports = dlg->GetDlgItem(int(IDC_LP_PORTS)))
        ports->GetWindowText(text);
    return text;
}

// Shows the link-port dialog and moves its link kind choice (Serial, TCP/IP)
// with an arrow key, as the user does from the kind chosen now: Qt::Key_Down
// to the next, Qt::Key_Up to the one before.
inline void ArrowLinkKind(CWnd* dlg, Qt::Key key)
{
    dlg->ShowWindow(SW_SHOW);
    vlm::PumpMessages(0);
    auto* serial = qobject_cast<QAbstractButton*>(dlg->GetDlgItem(int(IDC_LP_KIND))->GetWidget());
    auto* tcpip = qobject_cast<QAbstractButton*>(dlg->GetDlgItem(int(IDC_LP_KIND_TCP))->GetWidget());
    ASSERT_TRUE(serial && tcpip);
    QAbstractButton* from = tcpip->isChecked() ? tcpip : serial;
    from->setFocus();
    QTest::keyClick(from, key);
    vlm::PumpMessages(0);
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
