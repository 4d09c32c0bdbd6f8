// The diagram editor's shell for simulation tests: the timers fire only when
// the test fires them (vlm::FireTimer), so every scan is one the test asks for.
#pragma once
#include "tests/fbd-app/shell_fixture.h"

namespace simtest {

class SimShellTest : public shelltest::ShellTest {
protected:
    void SetUp() override { vlm::SetManualTimers(true); }
    void TearDown() override
    {
        ShellTest::TearDown();
        vlm::SetManualTimers(false);
    }

    CVorloPCView* view = nullptr;
};

} // namespace simtest
