// The desktop the end-to-end tests run the programs on: what a program
// started on it may count on.
#include "tests/e2e/desktop.h"
#include "tests/e2e/testwindow.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// A program that shows its window as soon as the desktop is up gets it
// shown: the window manager takes it with nothing else happening on the
// display (a test waits for the window before it does anything).
TEST(DesktopTest, AWindowShownAsSoonAsTheDesktopIsUpIsTakenByTheWindowManager)
{
    Desktop desktop;
    ASSERT_EQ(desktop.Failure(), "");
    TestWindow window(desktop.Display());
    ASSERT_TRUE(window.Map("first window"));
    const bool taken = WaitFor([&] { return window.Managed() && window.Listed(); });
    desktop.Step(window.Id() + (taken ? " was taken by the window manager" : " was not taken by the window manager"));
    EXPECT_TRUE(taken) << "the window manager did not take a window shown as soon as the desktop was up";
}

} // namespace
} // namespace e2e
