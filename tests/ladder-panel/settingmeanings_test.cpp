// Each relay setting has one meaning, against the fake relay: the memory keep
// and the Z keys are two settings, whether they are changed on the front
// panel's SET page or in Online > System Settings, and the next Write sends
// each as it was left; the dialog's boxes name the SET page's settings they
// change, and the emulated panel's Z keys follow the Z keys alone.
#include "tests/ladder-link/ladapp_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "tests/ladder-panel/panel_keys.h"

#include "ladder/panel/ladderpanel.h"
#include "link/syssettingsdlg.h"

namespace {

using namespace ladlinkapp;
using namespace panelkeys;

// The relay's "XW" second digit: the I/O alarm flag plus 2 for the Z keys.
constexpr int kZKeysBit = 2;
// The SET page's marks: set, and not set (the relay's own glyphs).
constexpr int kMarkSet = 498, kMarkNotSet = 367;
// The status display's Z keys mark: set, and not set.
constexpr int kZKeysOnMark = 482, kZKeysOffMark = 937;

class SettingMeaningsTest : public LadderAppLinkTest {
protected:
    CLadderPanel& P() { return *view->Panel(); }

    void SetUp() override
    {
        LadderAppLinkTest::SetUp();
        if (HasFatalFailure())
            return;
        // The relay keeps its memory (0) and has no Z keys.
        relay.Update([this](fakerelay::RelayState& s) {
            LadderRelayAllOff(s, view->GetDocument()->m_nModelCode);
            s.memoryKeep = 0;
            s.expansionSwitches = 0;
        });
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            std::memcpy(prog.LadderTextGrid, "I01 --- ---  Q01", 16);
            prog.ResetCellLiveStates();
        });
        Command(ID_LAD_PANEL_MODE);
        ASSERT_EQ(view->PanelMode(), 1);
        // The link tick stays out of the frames.
        view->LinkState().LinkKillTimer(6);
        handlers[IDD_SHARED_CONFIRM] = [](CDialog*) { return int(IDOK); };
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return HookWithAnswers(r); });
        TakeCommands();
    }

    // Write, to its last frame: the relay's program may go.
    void Write()
    {
        answers = {IDOK};
        view->OnWrite();
        if (view->RelayState().ProgramWriteRunning())
            view->OnTransferTimer(LAD_TIMER_PROGRAM_WRITE);
        ASSERT_EQ(view->RelayState().ProgramWriteRunning(), 0);
    }
    // The "SW" and "XW" frames of the commands sent: "SW", the language,
    // "0" and the four settings (the memory keep first); "XW", the
    // expansion units and the I/O alarm + 2 x the Z keys.
    static constexpr std::size_t kSwLength = 8, kXwLength = 4, kMemoryKeepAt = 4, kXwSecondAt = 3;
    static std::vector<std::string> SettingFrames(const std::vector<std::string>& sent)
    {
        std::vector<std::string> out;
        for (const std::string& c : sent)
            if ((c.size() == kSwLength && c.compare(0, 2, "SW") == 0) ||
                (c.size() == kXwLength && c.compare(0, 2, "XW") == 0))
                out.push_back(c);
        return out;
    }
    static bool IsSW(const std::string& f) { return f.size() == kSwLength; }
    static int ZKeysOf(const std::string& xw) { return (xw[kXwSecondAt] - '0') & kZKeysBit; }
    // The SET page from the status display; a linked relay's settings are read.
    void OpenSetPage()
    {
        Press(view, ESC);
        Press(view, DOWN, 8);
        Press(view, OK);
        ASSERT_EQ(P().Menus().Page(), 9);
        ASSERT_EQ(P().Display().CursorCell(), 14);
    }
    // From the SET page back to the first page of the status display.
    void BackToStatus()
    {
        Press(view, ESC, 2);
        ASSERT_EQ(P().Menus().Mode(), LCD_MODE_STATUS);
        P().Menus().SetStatusPage(0);
        P().BuildStatusScreen();
    }
};

TEST_F(SettingMeaningsTest, MemoryKeepAndZKeysAreTwoSettings)
{
    // Z SET switched on from the SET page (second page, last row).
    OpenSetPage();
    Press(view, DOWN, 7);
    ASSERT_EQ(P().Menus().SetPageScreen(), 2);
    ASSERT_EQ(P().Display().CursorCell(), 62);
    TakeCommands();
    Press(view, EDIT);
    Press(view, UP);
    Press(view, OK);
    EXPECT_EQ(CellGlyph(P(), 62), kMarkSet);
    EXPECT_EQ(relay.State().expansionSwitches & kZKeysBit, kZKeysBit) << "the SET page sends the Z keys";
    EXPECT_EQ(relay.State().memoryKeep, 0);
    EXPECT_EQ(view->ZKeySetting(), 1);
    BackToStatus();
    EXPECT_EQ(CellGlyph(P(), 30), kZKeysOnMark) << "the arrow keys are the Z keys now";

    // The next Write keeps the memory keep the relay reported, and the Z keys.
    TakeCommands();
    Write();
    std::vector<std::string> frames = SettingFrames(TakeCommands());
    ASSERT_FALSE(frames.empty());
    for (const std::string& f : frames) {
        if (IsSW(f))
            EXPECT_EQ(f[kMemoryKeepAt], '0') << f << ": the memory keep stays on";
        else
            EXPECT_EQ(ZKeysOf(f), kZKeysBit) << f << ": the Z keys stay on";
    }
    EXPECT_EQ(relay.State().memoryKeep, 0);

    // System Settings: the box of M KEEP shows the memory kept, the box of
    // Z SET the Z keys on. The memory keep switched off changes the Z keys
    // nowhere.
    handlers[IDD_SYSTEM_SETTINGS] = [](CDialog* dlg) {
        CString memory, zKeys;
        dlg->GetDlgItemText(IDC_SYS_MEMORY_KEEP, memory);
        dlg->GetDlgItemText(IDC_SYS_XR_HIGH, zKeys);
        EXPECT_NE(memory.Find("M KEEP"), -1) << memory;
        EXPECT_NE(zKeys.Find("Z SET"), -1) << zKeys;
        EXPECT_EQ(dlg->IsDlgButtonChecked(IDC_SYS_MEMORY_KEEP), BST_CHECKED) << "the memory is kept";
        EXPECT_EQ(dlg->IsDlgButtonChecked(IDC_SYS_XR_HIGH), BST_CHECKED) << "the Z keys are on";
        vlm::ClickDlgButton(dlg, IDC_SYS_MEMORY_KEEP);
        return int(IDOK);
    };
    Command(ID_LAD_SYSTEM_SETTINGS);
    frames = SettingFrames(TakeCommands());
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0][kMemoryKeepAt], '1') << frames[0] << ": the memory keep off";
    EXPECT_EQ(ZKeysOf(frames[1]), kZKeysBit) << frames[1];
    EXPECT_EQ(view->ZKeySetting(), 1);
    BackToStatus();
    EXPECT_EQ(CellGlyph(P(), 30), kZKeysOnMark);

    // The SET page shows both as they are now (the relay's settings, read
    // again, are the same).
    OpenSetPage();
    EXPECT_EQ(CellGlyph(P(), 62), kMarkNotSet) << "M KEEP: not kept";
    Press(view, DOWN, 4);
    ASSERT_EQ(P().Menus().SetPageScreen(), 2);
    EXPECT_EQ(CellGlyph(P(), 62), kMarkSet) << "Z SET: on";

    // Z SET switched off on the panel; Write sends the memory keep off as
    // the dialog left it, and no Z keys.
    Press(view, DOWN, 3);
    Press(view, EDIT);
    Press(view, UP);
    Press(view, OK);
    EXPECT_EQ(view->ZKeySetting(), 0);
    BackToStatus();
    EXPECT_EQ(CellGlyph(P(), 30), kZKeysOffMark);
    TakeCommands();
    Write();
    frames = SettingFrames(TakeCommands());
    ASSERT_FALSE(frames.empty());
    for (const std::string& f : frames) {
        if (IsSW(f))
            EXPECT_EQ(f[kMemoryKeepAt], '1') << f << ": the memory keep stays off";
        else
            EXPECT_EQ(ZKeysOf(f), 0) << f << ": no Z keys";
    }
    EXPECT_EQ(relay.State().memoryKeep, 1);
    EXPECT_EQ(relay.State().expansionSwitches & kZKeysBit, 0);
}

} // namespace
