// Fixture of the diagram editor's link tests: the fake relay on a
// pseudo-terminal, the program's link port loaded from the build's program
// directory, a view with its link open, and a user interface that records
// what it was asked (the pieces both editors' link tests share).
#pragma once

#include "tests/relay/fakerelay.h"
#include "tests/relay/linkfixture.h"
#include "link/linkglobals.h"
#include "link/linkport.h"
#include "link/linkui.h"
#include "link/linkview.h"
#include "link/modprotocol.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class LinkTest : public RelayLinkTest<CLinkView> {
protected:
    CModuleProtocol proto;

    void SetUp() override
    {
        ASSERT_TRUE(g_LinkPort.LoadLibrary(testenv::BinDir())) << g_LinkPort.LoadError();
        SetLinkUi(&ui);
        g_pLinkView = &view;
        g_bIdSearch = 0;
        BrandCode = "KAV";
        view.SetDocStationId(1);
        view.SetFirmware(3.1f);
        view.SetFirmwareText("3.1");
        ModuleClock = ModuleClockValues();
    }

    void TearDown() override
    {
        g_LinkPort.Close();
        relay.Stop();
        SetLinkUi(nullptr);
        g_pLinkView = nullptr;
        g_bIdSearch = 0;
    }

};
