// The desktop the end-to-end tests run the programs on: a click comes as
// soon as its window is there, and each way a run can go wrong (a window
// manager that takes no window, a program or one it started stopped or
// ended, an X server that does not answer) ends it with the evidence that
// names the cause.
#include "tests/e2e/desktop.h"
#include "tests/e2e/testwindow.h"

#include "tests/harness/testenv.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <stdexcept>

namespace e2e {
namespace {

// How long the desktops made to fail here wait for what never comes: the
// window manager's taking a window, an X tool's end.
constexpr std::chrono::seconds kFailingLimit{2};

std::string Evidence(const Desktop& desktop, const std::string& file)
{
    return testenv::ReadFile(desktop.LogDir() + "/" + file);
}

// What program-state.txt says of one process: from its heading to the next.
std::string ProcessPart(const std::string& state, pid_t pid)
{
    const std::string heading = "==== process " + std::to_string(pid) + ": ";
    const std::size_t from = state.find(heading);
    if (from == std::string::npos)
        return std::string();
    return state.substr(from, state.find("\n==== process ", from + heading.size()) - from);
}

// Whether gdb told the stacks of a process's threads (its frames "#0 ...").
bool HasStacks(const std::string& part)
{
    const std::size_t stacks = part.find("stacks of its threads:\n");
    return stacks != std::string::npos && part.find("\n#0 ", stacks) != std::string::npos;
}

// A window manager stopped once it has the display, before it takes a
// window: the desktop is refused at the end of its wait, and leaves the
// evidence that the window manager was stopped, with its stacks.
TEST(DesktopTest, AWindowManagerStoppedBeforeItTakesWindowsIsRefusedWithEvidence)
{
    pid_t windowManager = 0;
    DesktopOptions options;
    options.TakeLimit = kFailingLimit;
    options.WindowManagerUp = [&](Process& wm) {
        windowManager = wm.Pid();
        ::kill(windowManager, SIGSTOP);
    };
    Desktop desktop(options);
    ASSERT_GT(windowManager, 0) << "the window manager never had the display: " << desktop.Failure();
    EXPECT_NE(desktop.Failure().find("openbox took no window"), std::string::npos) << desktop.Failure();
    const std::string state = Evidence(desktop, "program-state.txt");
    const std::string stopped = "state " + StateWords('T');
    EXPECT_NE(state.find("window manager: running (process " + std::to_string(windowManager) + ", " + stopped),
              std::string::npos)
        << state;
    const std::string part = ProcessPart(state, windowManager);
    EXPECT_NE(part.find(StateWords('T')), std::string::npos) << state;
    EXPECT_TRUE(HasStacks(part)) << state;
}

// A click comes as soon as the window lies under the pointer: no step waits
// longer than what it waits for took. Two windows of the test's own, side by
// side, are clicked in turn; each tells, on the X server's clock, when the
// pointer came into it and when the button went down. The time from the
// click's start to the pointer's coming in is what the click waited for
// (the window active, then under the pointer); the button must go down no
// later after that than it took. Taken over several clicks (the middle of
// their times), so that one slowed by a busy machine does not decide.
TEST(DesktopTest, AClickComesAsSoonAsItsWindowIsUnderThePointer)
{
    constexpr int kClicks = 6;
    constexpr int kLeft = 100, kRight = 400, kTop = 200;
    Desktop desktop;
    ASSERT_EQ(desktop.Failure(), "");
    TestWindow left(desktop.Display(), kToolLimit), right(desktop.Display(), kToolLimit);
    ASSERT_TRUE(left.MapAt("left window", kLeft, kTop));
    ASSERT_TRUE(right.MapAt("right window", kRight, kTop));
    ASSERT_TRUE(WaitFor([&] { return left.Managed() && right.Managed(); }));
    std::vector<std::int64_t> waited, clicked;
    for (int i = 0; i < kClicks; ++i) {
        TestWindow& window = i % 2 == 0 ? left : right;
        int status = -1;
        desktop.Tool({"xdotool", "windowactivate", "--sync", window.Id()}, &status);
        ASSERT_EQ(status, 0);
        ASSERT_TRUE(desktop.WaitActive(window.Id(), window.Id()));
        const CRect place = desktop.Place(window.Id());
        ASSERT_GT(place.Width(), 0);
        const std::uint32_t start = window.ServerTime();
        const std::size_t before = window.PointerEvents().size();
        ASSERT_TRUE(desktop.ClickIn(window.Id(), place.CenterPoint()));
        std::uint32_t entered = 0, pressed = 0;
        ASSERT_TRUE(WaitFor([&] {
            const std::vector<PointerEvent>& events = window.PointerEvents();
            for (std::size_t e = before; e < events.size(); ++e) {
                if (events[e].What == PointerEvent::Kind::Entered && entered == 0)
                    entered = events[e].Time;
                if (events[e].What == PointerEvent::Kind::Pressed)
                    pressed = events[e].Time;
            }
            return entered != 0 && pressed != 0;
        })) << "the window saw no entry of the pointer and press of the button";
        waited.push_back(std::int64_t(entered) - std::int64_t(start));
        clicked.push_back(std::int64_t(pressed) - std::int64_t(entered));
        desktop.Step("the pointer came in " + std::to_string(waited.back()) + " ms after the click began, the button " +
                     std::to_string(clicked.back()) + " ms after that");
    }
    std::sort(waited.begin(), waited.end());
    std::sort(clicked.begin(), clicked.end());
    EXPECT_LE(clicked[kClicks / 2], waited[kClicks / 2])
        << "the button went down " << clicked[kClicks / 2] << " ms after the pointer came in, which took "
        << waited[kClicks / 2] << " ms (see " << desktop.LogDir() << "/steps.txt)";
}

// A program whose child stops itself: the evidence tells every process of
// the session by its state (the stopped one as stopped, not running), with
// its windows and stacks; and once the program has ended, the window
// manager's and the X server's all the same.
TEST(DesktopTest, TheEvidenceTellsEachProcessOfTheSessionAlsoStoppedOnesAndAfterTheProgramEnded)
{
    Desktop desktop;
    ASSERT_EQ(desktop.Failure(), "");
    ASSERT_TRUE(desktop.StartProgram("/bin/sh", {"-c", "sh -c 'kill -STOP $$' & wait"}));
    const pid_t program = desktop.Program().Pid();
    pid_t child = 0;
    ASSERT_TRUE(WaitFor([&] {
        for (const ProcessFacts& p : SessionProcesses({program}))
            if (p.Pid != program && p.State == 'T')
                child = p.Pid;
        return child != 0;
    })) << "the program's child did not stop";

    std::string state = desktop.ProgramState();
    const std::string programLine = "program: running (process " + std::to_string(program) + ", state ";
    EXPECT_NE(state.find(programLine), std::string::npos) << state;
    EXPECT_EQ(state.find(programLine + StateWords('T')), std::string::npos) << state;
    const std::string childPart = ProcessPart(state, child);
    EXPECT_NE(childPart.find(StateWords('T')), std::string::npos) << state;
    EXPECT_NE(childPart.find("windows:\n(none)"), std::string::npos) << state;
    EXPECT_TRUE(HasStacks(childPart)) << state;
    EXPECT_TRUE(HasStacks(ProcessPart(state, program))) << state;

    ::kill(program, SIGKILL);
    ASSERT_GE(desktop.Program().WaitExit(), 0);
    state = desktop.ProgramState();
    EXPECT_NE(state.find("program: ended by signal " + std::to_string(SIGKILL)), std::string::npos) << state;
    EXPECT_NE(state.find("_NET_SUPPORTING_WM_CHECK(WINDOW)"), std::string::npos) << state;
    for (Process* p : {&desktop.WindowManager(), &desktop.Server()})
        EXPECT_TRUE(HasStacks(ProcessPart(state, p->Pid()))) << state;
}

// An X server that stops answering: the X tool waiting for it fails the test
// at its time limit, no X tool runs any more and every wait ends at once,
// and the evidence tells the server stopped, with its stacks. A window of
// the test's own on that display gives up at its limit too.
TEST(DesktopTest, AnXServerThatDoesNotAnswerFailsTheTestAtTheToolLimitWithEvidence)
{
    Desktop desktop;
    ASSERT_EQ(desktop.Failure(), "");
    desktop.SetToolLimit(kFailingLimit);
    const pid_t server = desktop.Server().Pid();
    ::kill(server, SIGSTOP);
    ASSERT_TRUE(WaitFor([&] {
        ProcessFacts facts;
        return ReadProcess(server, facts) && facts.State == 'T';
    }));

    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        desktop.Windows(".");
        desktop.Windows(".");
    }
    ASSERT_EQ(failures.size(), 1) << "the X server's silence should fail the test once";
    EXPECT_NE(
        std::string(failures.GetTestPartResult(0).message()).find("The X server does not answer: \"xdotool search"),
        std::string::npos)
        << failures.GetTestPartResult(0).message();
    EXPECT_FALSE(desktop.Answering());
    bool looked = false;
    EXPECT_FALSE(WaitFor([&] { return looked = true; }));
    EXPECT_FALSE(looked) << "a wait looked for its event on a display that does not answer";

    const std::string state = Evidence(desktop, "program-state.txt");
    EXPECT_NE(state.find("the X server does not answer: \"xdotool search"), std::string::npos) << state;
    EXPECT_NE(state.find("X server: running (process " + std::to_string(server) + ", state " + StateWords('T')),
              std::string::npos)
        << state;
    EXPECT_TRUE(HasStacks(ProcessPart(state, server))) << state;

    TestWindow own(desktop.Display(), kFailingLimit);
    EXPECT_FALSE(own.Map("on a display that does not answer"));
    EXPECT_FALSE(own.Answering());
}

// Only failed runs keep their folder: a desktop that ends in a passing test
// takes its folder along, while one that ends as an exception leaves the
// test leaves the evidence there (its test has not failed yet then), saying
// so in its steps.
TEST(DesktopTest, APassingRunLeavesNoFolderAndOneEndingByAnExceptionLeavesItsEvidence)
{
    struct Case {
        const char* what;
        bool throws;
    };
    for (const Case& c : {Case{"passing", false}, Case{"ending by an exception", true}}) {
        SCOPED_TRACE(c.what);
        std::string folder;
        try {
            Desktop desktop;
            ASSERT_EQ(desktop.Failure(), "");
            folder = desktop.LogDir();
            desktop.Step("the desktop is up");
            if (c.throws)
                throw std::runtime_error("a step that throws");
        } catch (const std::runtime_error&) {}
        ASSERT_NE(folder, "");
        if (!c.throws) {
            EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
            continue;
        }
        EXPECT_NE(testenv::ReadFile(folder + "/steps.txt").find("the test is ending by an exception"),
                  std::string::npos);
        EXPECT_NE(testenv::ReadFile(folder + "/program-state.txt").find("window manager: running"), std::string::npos);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::remove(std::filesystem::path(folder).parent_path(), ec);
    }
}

} // namespace
} // namespace e2e
