// Read from Relay takes each of the relay's settings into its own place in
// the program, and the next Write gives each back where the relay keeps it,
// against the fake relay.
#include "tests/ladder-link/ladimage_fixture.h"

namespace {

using namespace ladlinkapp;

using SettingsReadTest = LadderAppAnsweredImageTest;

TEST_F(SettingsReadTest, ReadTakesEachSettingAndWriteGivesItBack)
{
    // The relay's settings, each a value no other one has: memory not kept
    // (1), remote I/O S (3), backlight on, counters kept, two expansion
    // units, I/O alarm off (1) with the Z keys on (+2).
    const auto relaySettings = [](fakerelay::RelayState& s) {
        s.memoryKeep = 1;
        s.remoteIo = 3;
        s.backlight = 1;
        s.setting4 = 1;
        s.expansionUnits = 2;
        s.expansionSwitches = 3;
    };
    relay.Update(relaySettings);
    relay.Update([](fakerelay::RelayState& s) { s.swm[3] = 0; }); // rows of four elements, which firmware 3.1 takes
    ReadFromRelay();
    ASSERT_FALSE(HasFatalFailure());
    const CLadderProgram& p = view->Program();
    EXPECT_EQ(p.SystemSettings[LSS_MEMORY_KEEP], 1);
    EXPECT_EQ(p.SystemSettings[LSS_REMOTE_IO], 3);
    EXPECT_EQ(p.SystemSettings[LSS_BACKLIGHT], 1);
    EXPECT_EQ(p.SystemSettings[LSS_COUNTER_KEEP], 1);
    EXPECT_EQ(p.SystemSettings[LSS_EXPANSION], 2);
    EXPECT_EQ(p.SystemSettings[LSS_IO_ALARM], 1);
    EXPECT_EQ(p.SystemSettings[LSS_Z_KEYS], 1);

    // The relay forgets them; the next Write gives them back.
    relay.Update([](fakerelay::RelayState& s) {
        s.memoryKeep = s.remoteIo = s.backlight = s.setting4 = 0;
        s.expansionUnits = s.expansionSwitches = 0;
    });
    WriteToRelay();
    ASSERT_FALSE(HasFatalFailure());
    fakerelay::RelayState expected = relay.State();
    relaySettings(expected);
    const fakerelay::RelayState st = relay.State();
    EXPECT_EQ(st.memoryKeep, expected.memoryKeep);
    EXPECT_EQ(st.remoteIo, expected.remoteIo);
    EXPECT_EQ(st.backlight, expected.backlight);
    EXPECT_EQ(st.setting4, expected.setting4);
    EXPECT_EQ(st.expansionUnits, expected.expansionUnits);
    EXPECT_EQ(st.expansionSwitches, expected.expansionSwitches);
}

} // namespace
