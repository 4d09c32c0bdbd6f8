#include "tests/e2e/desktop.h"

#include "tests/e2e/testwindow.h"

#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

extern char** environ;

namespace e2e {

namespace {

// How often a wait looks again.
constexpr std::chrono::milliseconds kPollStep{25};
// How long a stopped process has to end before it is killed.
constexpr std::chrono::seconds kStopGrace{5};
// The descriptor a started process finds the passed one at.
constexpr int kPassedFd = 3;
// How long the X server may take to tell its display: it tells it once it
// is ready, its keyboard map made, and on a busy machine with the displays
// below taken by other runs that is the slowest start of all.
constexpr std::chrono::seconds kServerStartLimit{60};
// The screen the programs open their windows on.
constexpr const char* kScreen = "1280x1024x24";
// The log of the steps taken, kept after a pass too: what a slow run spent
// its time on.
constexpr const char* kStepsFile = "steps.txt";

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> p;
    for (std::string& s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// This process's environment with `changes` (NAME=value) in force and the
// names in `removed` left out.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes,
                                         const std::set<std::string>& removed = {})
{
    std::set<std::string> names = removed;
    for (const std::string& c : changes)
        names.insert(c.substr(0, c.find('=')));
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!names.count(entry.substr(0, entry.find('='))))
            env.push_back(entry);
    }
    env.insert(env.end(), changes.begin(), changes.end());
    return env;
}

// The current test's name, for its log folder.
std::string TestName()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("e2e");
}

// A folder of this run's own inside the test's log folder, named by the
// time it began and this process's id ("20261216-021455-4711"): two runs of
// one build, even at the same moment, never write into the same one.
std::string RunLogDir(const std::string& testDir)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = testDir + "/" + stamp + "-" + std::to_string(::getpid());
    // One process may run the same test again within the second (--gtest_repeat).
    std::string dir = base;
    for (int again = 2; ::mkdir(dir.c_str(), 0755) != 0 && errno == EEXIST; ++again)
        dir = base + "-" + std::to_string(again);
    return dir;
}

} // namespace

// ---- Process -------------------------------------------------------------------------

bool Process::Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                    const std::string& logPath, int passFd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (passFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, passFd, kPassedFd);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A group of its own, so that stopping it ends whatever it started too.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    std::vector<std::string> args = argv, vars = env;
    std::vector<char*> a = Pointers(args), e = Pointers(vars);
    const int rc = posix_spawnp(&m_pid, a[0], &actions, &attr, a.data(), e.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        m_pid = -1;
    m_lastPid = m_pid;
    m_status = -1;
    return rc == 0;
}

Process::~Process() { Stop(); }

bool Process::Running()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
    if (r == m_pid) {
        m_status = status;
        m_pid = -1;
        return false;
    }
    return r == 0;
}

std::string Process::State()
{
    if (Running())
        return "running (process " + std::to_string(m_pid) + ")";
    if (m_lastPid <= 0)
        return "never started";
    const std::string which = "process " + std::to_string(m_lastPid);
    if (m_status < 0)
        return "ended (" + which + ")";
    if (WIFSIGNALED(m_status))
        return "ended by signal " + std::to_string(WTERMSIG(m_status)) + " (" + which + ")";
    return "ended with exit status " + std::to_string(WEXITSTATUS(m_status)) + " (" + which + ")";
}

int Process::WaitExit(std::chrono::milliseconds limit)
{
    if (!WaitFor([this] { return !Running(); }, limit))
        return -1;
    return m_status >= 0 && WIFEXITED(m_status) ? WEXITSTATUS(m_status) : 128 + WTERMSIG(m_status);
}

void Process::Stop()
{
    if (!Running())
        return;
    ::kill(-m_pid, SIGTERM);
    if (WaitExit(kStopGrace) >= 0)
        return;
    ::kill(-m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
}

bool WaitFor(const std::function<bool()>& ready, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (ready())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(kPollStep);
    }
}

// ---- Desktop -------------------------------------------------------------------------

Desktop::Desktop() : m_logDir(RunLogDir(testenv::OutputSubdir("e2e-logs/" + TestName())))
{
    testenv::WriteFile(m_logDir + "/" + kStepsFile, std::string());
    if (!StartServer())
        return;
    StartWindowManager();
}

void Desktop::Step(const std::string& text)
{
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_started).count();
    char when[32];
    std::snprintf(when, sizeof when, "%7.3f s  ", double(ms) / 1000.0);
    // Written as it is taken: a run that ctest ends at its time limit leaves
    // the step it was at.
    if (std::FILE* f = std::fopen((m_logDir + "/" + kStepsFile).c_str(), "a")) {
        std::fprintf(f, "%s%s\n", when, text.c_str());
        std::fclose(f);
    }
}

void Desktop::AddEvidence(const std::string& fileName, std::function<std::string()> text)
{
    m_evidence[fileName] = std::move(text);
}

void Desktop::LeaveEvidenceIfFailed()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    if (m_evidenceLeft || !info || !info->result()->Failed() || m_display.empty())
        return;
    m_evidenceLeft = true;
    const std::string picture = m_logDir + "/screen-at-failure.png";
    if (Screenshot(picture))
        std::fprintf(stderr, "The screen when the test failed: %s\n", picture.c_str());
    testenv::WriteFile(m_logDir + "/windows-at-failure.txt", WindowList());
    testenv::WriteFile(m_logDir + "/program-state.txt", ProgramState());
    for (const auto& [name, text] : m_evidence)
        testenv::WriteFile(m_logDir + "/" + name, text());
    std::fprintf(stderr, "The steps taken (steps.txt), the windows shown, the programs' output: %s\n",
                 m_logDir.c_str());
}

Desktop::~Desktop()
{
    LeaveEvidenceIfFailed();
    m_program.Stop();
    m_windowManager.Stop();
    m_server.Stop();
}

bool Desktop::StartServer()
{
    // The server picks a free display itself and writes its number to the
    // descriptor once it takes connections: tests running at once never
    // share one.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        m_failure = "no pipe for the X server";
        return false;
    }
    const bool started = m_server.Start({"Xvfb", "-displayfd", std::to_string(kPassedFd), "-screen", "0", kScreen,
                                         "-nolisten", "tcp", "-noreset"},
                                        EnvironmentWith({}), m_logDir + "/xvfb.log", fds[1]);
    ::close(fds[1]);
    if (!started) {
        ::close(fds[0]);
        m_failure = "Xvfb cannot be started (scripts/install-deps.sh installs it)";
        return false;
    }
    std::string number;
    const auto end = std::chrono::steady_clock::now() + kServerStartLimit;
    while (number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0)
            break;
        char buf[32];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0)
            break;
        number.append(buf, std::size_t(n));
    }
    ::close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        m_failure = "Xvfb told no display number (its log: " + m_logDir + "/xvfb.log)";
        return false;
    }
    m_display = ":" + number.substr(0, number.find('\n'));
    return true;
}

bool Desktop::StartWindowManager()
{
    if (!m_windowManager.Start({"openbox", "--sm-disable"}, EnvironmentWith({"DISPLAY=" + m_display}),
                               m_logDir + "/openbox.log")) {
        m_failure = "openbox cannot be started (scripts/install-deps.sh installs it)";
        return false;
    }
    // The window manager has the display once it names its check window on the root.
    if (!WaitFor([this] {
            return Tool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos;
        })) {
        m_failure = "openbox did not take the display";
        return false;
    }
    return WaitWindowManagerTakesWindows();
}

bool Desktop::WaitWindowManagerTakesWindows()
{
    // openbox names its check window before its event loop runs; the events
    // that come meanwhile it reads into a queue of its own, which the loop
    // looks at only when another event wakes it. A program whose window is
    // mapped in that time is left with no window shown until something else
    // happens on the display. So the manager is ready once it has taken a
    // window of the test's own, and the root is touched while it waits, an
    // event that wakes a manager holding the window's request.
    const auto began = std::chrono::steady_clock::now();
    TestWindow probe(m_display);
    int nudges = 0;
    const auto takenOrNudge = [&] {
        if (probe.Managed())
            return true;
        probe.Nudge();
        ++nudges;
        return false;
    };
    const bool taken = probe.Map("window manager probe") && WaitFor(takenOrNudge);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    char took[96];
    std::snprintf(took, sizeof took, "after %.3f s and %d touches of the root", seconds, nudges);
    if (!taken) {
        Step(std::string("the window manager took no window ") + took);
        m_failure = "openbox took no window (its log: " + m_logDir + "/openbox.log)";
        return false;
    }
    Step("the window manager took a window of the test's own " + std::string(took));
    // Gone again before any program starts, so that it is none of theirs.
    probe.Destroy();
    if (!WaitFor([&] { return !probe.Listed(); })) {
        m_failure = "openbox kept a destroyed window in its list";
        return false;
    }
    return true;
}

bool Desktop::StartProgram(const std::string& name, const std::vector<std::string>& args,
                           const std::vector<std::string>& extraEnv)
{
    // A path of its own, or a program of the build's program directory.
    std::vector<std::string> argv{name.rfind('/', 0) == 0 ? name : testenv::BinDir() + "/" + name};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> changes{"DISPLAY=" + m_display};
    changes.insert(changes.end(), extraEnv.begin(), extraEnv.end());
    if (m_program.Running()) {
        Step("the program before is still running: stopped");
        m_program.Stop();
    }
    std::string command = name;
    for (const std::string& a : args)
        command += " " + a;
    Step("started " + command);
    // The program runs on the display as shipped, not on the tests' offscreen platform.
    return m_program.Start(argv, EnvironmentWith(changes, {"QT_QPA_PLATFORM"}),
                           m_logDir + "/" + name.substr(name.rfind('/') + 1) + ".log");
}

std::string Desktop::Tool(const std::vector<std::string>& argv, int* status)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return std::string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = argv, vars = EnvironmentWith({"DISPLAY=" + m_display});
    std::vector<char*> a = Pointers(args), e = Pointers(vars);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, a[0], &actions, nullptr, a.data(), e.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[4096];
        ssize_t n;
        while ((n = ::read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                out.append(buf, std::size_t(n));
    }
    ::close(fds[0]);
    int st = -1;
    if (rc == 0)
        ::waitpid(pid, &st, 0);
    if (status)
        *status = rc == 0 && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::istringstream lines(text);
    std::vector<std::string> out;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            out.push_back(line);
    return out;
}

} // namespace

std::vector<std::string> Desktop::Windows(const std::string& titleRegex)
{
    return Lines(Tool({"xdotool", "search", "--onlyvisible", "--name", titleRegex}));
}

std::vector<std::string> Desktop::ProgramWindows()
{
    if (!m_program.Running())
        return {};
    return Lines(Tool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(m_program.Pid())}));
}

std::string Desktop::WaitWindow(const std::string& titleRegex, const std::set<std::string>& known,
                                std::chrono::milliseconds limit)
{
    std::string found;
    WaitFor(
        [&] {
            for (const std::string& id : Windows(titleRegex))
                if (!known.count(id)) {
                    found = id;
                    return true;
                }
            return !m_program.Running();
        },
        limit);
    Step(found.empty() ? "no window titled /" + titleRegex + "/ came" + (m_program.Running() ? "" : " (the program ended)")
                       : "window seen: " + Described(found));
    return found;
}

std::string Desktop::Title(const std::string& window)
{
    std::string title = Tool({"xdotool", "getwindowname", window});
    while (!title.empty() && title.back() == '\n')
        title.pop_back();
    return title;
}

std::string Desktop::WindowType(const std::string& window)
{
    // "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DROPDOWN_MENU, ..."
    const std::string line = Tool({"xprop", "-id", window, "_NET_WM_WINDOW_TYPE"});
    const std::size_t eq = line.find("= ");
    if (eq == std::string::npos)
        return std::string();
    const std::size_t end = line.find_first_of(",\n", eq);
    return line.substr(eq + 2, end == std::string::npos ? std::string::npos : end - eq - 2);
}

std::string Desktop::Described(const std::string& window)
{
    return window + " \"" + Title(window) + "\"";
}

std::string Desktop::WindowList()
{
    std::string out;
    for (const std::string& w : Windows("."))
        out += Described(w) + " " + WindowType(w) + (Managed(w) ? " managed" : "") + "\n";
    return out;
}

std::string Desktop::ProgramState()
{
    std::string out = "program: " + m_program.State() + "\n";
    out += "window manager: " + m_windowManager.State() + "\n\n";
    out += "root window:\n" +
           Tool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST", "_NET_ACTIVE_WINDOW"}) + "\n";
    if (!m_program.Running())
        return out;
    const std::string pid = std::to_string(m_program.Pid());
    // Every window of the program, shown or not: one that never showed is
    // what a start that timed out leaves.
    for (const std::string& w : Lines(Tool({"xdotool", "search", "--pid", pid}))) {
        out += "window " + w + ":\n";
        for (const std::string& line : Lines(Tool({"xwininfo", "-id", w})))
            for (const char* field : {"Absolute upper-left", "Width:", "Height:", "Map State:", "Override Redirect"})
                if (line.find(field) != std::string::npos)
                    out += line + "\n";
        out += Tool({"xprop", "-id", w, "WM_NAME", "WM_STATE", "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE",
                     "WM_TRANSIENT_FOR", "WM_HINTS"}) +
               "\n";
    }
    // The stacks tell whether the program, and the window manager, wait in
    // their event loops or are stuck.
    out += "stacks of the program's threads:\n" + Stacks(m_program.Pid());
    if (m_windowManager.Running())
        out += "\nstacks of the window manager:\n" + Stacks(m_windowManager.Pid());
    return out;
}

std::string Desktop::Stacks(pid_t pid)
{
    int status = 0;
    const std::string stacks = Tool(
        {"gdb", "-p", std::to_string(pid), "-batch", "-nx", "-ex", "set pagination off", "-ex", "thread apply all bt"},
        &status);
    return status < 0 ? std::string("(gdb is not installed: scripts/install-deps.sh installs it)\n") : stacks;
}

bool Desktop::Managed(const std::string& window)
{
    return Tool({"xprop", "-id", window, "WM_STATE"}).find("window state") != std::string::npos;
}

bool Desktop::BypassesManager(const std::string& window)
{
    return Tool({"xwininfo", "-id", window}).find("Override Redirect State: yes") != std::string::npos;
}

bool Desktop::WaitGone(const std::string& window)
{
    const bool gone = WaitFor([&] {
        int status = 0;
        const std::string state = Tool({"xwininfo", "-id", window}, &status);
        return status != 0 || state.find("IsViewable") == std::string::npos;
    });
    Step(window + (gone ? " is gone" : " stayed"));
    return gone;
}

namespace {

std::string Joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

} // namespace

bool Desktop::Keys(const std::string& window, const std::vector<std::string>& keys)
{
    Step("keys to " + Described(window) + ": " + Joined(keys));
    // One xdotool run gives the window the keyboard, waits until it has it,
    // then presses the keys: a busy machine starts few processes quickly.
    std::vector<std::string> argv{"xdotool", "windowactivate", "--sync", window, "key", "--clearmodifiers"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    int status = 0;
    Tool(argv, &status);
    return status == 0;
}

bool Desktop::Keys(const std::vector<std::string>& keys)
{
    Step("keys to what has the keyboard: " + Joined(keys));
    std::vector<std::string> argv{"xdotool", "key", "--clearmodifiers"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    int status = 0;
    Tool(argv, &status);
    return status == 0;
}

bool Desktop::Type(const std::string& window, const std::string& text)
{
    Step("text typed into " + Described(window) + ": " + text);
    int status = 0;
    Tool({"xdotool", "windowactivate", "--sync", window, "type", "--clearmodifiers", text}, &status);
    return status == 0;
}

bool Desktop::Click(const CPoint& at)
{
    Step("click at " + std::to_string(at.x) + "," + std::to_string(at.y));
    // The move comes first, as the user's hand brings the pointer there: the
    // program learns what lies under it before the button goes down.
    int status = 0;
    Tool({"xdotool", "mousemove", "--sync", std::to_string(at.x), std::to_string(at.y), "click", "1"}, &status);
    return status == 0;
}

bool Desktop::Screenshot(const std::string& path)
{
    int status = 0;
    Tool({"import", "-window", "root", path}, &status);
    return status == 0;
}

bool Desktop::Grab(ScreenImage& screen)
{
    return screen.ReadPpm(Tool({"import", "-window", "root", "-depth", "8", "ppm:-"}));
}

bool Desktop::WaitScreen(const std::function<bool(const ScreenImage&)>& shows, const std::string& what)
{
    const bool shown = WaitFor([&] {
        ScreenImage screen;
        return Grab(screen) && shows(screen);
    });
    Step(what + (shown ? ": seen" : ": not seen"));
    return shown;
}

} // namespace e2e

// ---- Waiting for the program after a window opens or closes --------------------------

namespace e2e {

namespace {

// A window id as xdotool ("4194348") or xwininfo ("0x40002c") writes it; 0
// when the text names none.
unsigned long WindowNumber(const std::string& text)
{
    return std::strtoul(text.c_str(), nullptr, 0);
}

// The window id that follows `label` in xwininfo's output, 0 when none does.
unsigned long IdAfter(const std::string& info, const std::string& label)
{
    const std::size_t at = info.find(label);
    return at == std::string::npos ? 0 : WindowNumber(info.substr(at + label.size()));
}

// How many parents a client window may have below the root: the window
// manager's frame and the frame's inner window, and room for more.
constexpr int kMostParents = 8;

} // namespace

std::string Desktop::ActiveWindow()
{
    std::string id = Tool({"xdotool", "getactivewindow"});
    while (!id.empty() && id.back() == '\n')
        id.pop_back();
    return id;
}

bool Desktop::WaitActive(const std::string& window, const std::string& what)
{
    const bool active = WaitFor([&] { return WindowNumber(ActiveWindow()) == WindowNumber(window); });
    Step(what + (active ? " is the active window" : " did not become the active window (the active one: " +
                                                         ActiveWindow() + ")"));
    return active;
}

std::string Desktop::WindowAt(const CPoint& at)
{
    // "X=880", "Y=443", "SCREEN=0", "WINDOW=16777250": the child of the
    // root under the pointer, a managed window's frame.
    const std::string where = Tool({"xdotool", "mousemove", "--sync", std::to_string(at.x), std::to_string(at.y),
                                    "getmouselocation", "--shell"});
    const std::size_t w = where.find("WINDOW=");
    return w == std::string::npos ? std::string() : std::to_string(WindowNumber(where.substr(w + 7)));
}

bool Desktop::ClickIn(const std::string& window, const CPoint& at)
{
    const bool ready = WaitFor([&] {
        const unsigned long top = FrameOf(window);
        return top != 0 && WindowNumber(WindowAt(at)) == top &&
               WindowNumber(ActiveWindow()) == WindowNumber(window);
    });
    if (!ready) {
        Step("click at " + std::to_string(at.x) + "," + std::to_string(at.y) + " not made: " + Described(window) +
             " is not the active window there (under the pointer: " +
             WindowAt(at) + ", active: " + ActiveWindow() + ")");
        return false;
    }
    return Click(at);
}

} // namespace e2e

namespace e2e {

std::vector<std::string> Desktop::ProcessWindows(pid_t pid)
{
    return Lines(Tool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}));
}

pid_t Desktop::WindowPid(const std::string& window)
{
    return pid_t(std::atoi(Tool({"xdotool", "getwindowpid", window}).c_str()));
}

} // namespace e2e

// ---- The window manager's close and the clipboard, through the X protocol ------------

namespace e2e {

namespace {

// How long the clipboard's owner may take to hand its text over.
constexpr std::chrono::seconds kClipboardLimit{10};
// The middle of the close button in the title bar of openbox's frame (its
// default theme), from the frame's top right corner.
constexpr int kCloseButtonFromRight = 11;
constexpr int kCloseButtonFromTop = 9;

// A connection to the display, closed when it goes.
class XConnection {
public:
    explicit XConnection(const std::string& display) : m_c(xcb_connect(display.c_str(), nullptr)) {}
    ~XConnection() { xcb_disconnect(m_c); }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    bool Ok() const { return xcb_connection_has_error(m_c) == 0; }
    xcb_connection_t* Get() const { return m_c; }
    xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root; }
    xcb_atom_t Atom(const char* name) const
    {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return atom;
    }

private:
    xcb_connection_t* m_c;
};

} // namespace

bool Desktop::CloseByWindowManager(const std::string& window)
{
    // The close button of the frame the window manager puts around the
    // window: the last of its title bar's buttons, at the frame's top right.
    const unsigned long frame = FrameOf(window);
    const CRect outside = Place(std::to_string(frame));
    Step("the window manager's close button of " + Described(window));
    if (outside.Width() <= 0)
        return false;
    return ClickIn(window, CPoint(outside.right - kCloseButtonFromRight, outside.top + kCloseButtonFromTop));
}

std::string Desktop::ClipboardText()
{
    XConnection x(m_display);
    if (!x.Ok())
        return std::string();
    // The text is asked for into a property of a window of our own.
    const xcb_window_t own = xcb_generate_id(x.Get());
    xcb_create_window(x.Get(), XCB_COPY_FROM_PARENT, own, x.Root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t property = x.Atom("VLM_E2E_CLIPBOARD");
    xcb_convert_selection(x.Get(), own, x.Atom("CLIPBOARD"), x.Atom("UTF8_STRING"), property, XCB_CURRENT_TIME);
    xcb_flush(x.Get());
    std::string text;
    bool answered = false;
    WaitFor(
        [&] {
            while (xcb_generic_event_t* ev = xcb_poll_for_event(x.Get())) {
                if ((ev->response_type & ~0x80) == XCB_SELECTION_NOTIFY) {
                    answered = true;
                    const auto* n = reinterpret_cast<xcb_selection_notify_event_t*>(ev);
                    if (n->property != XCB_ATOM_NONE) {
                        constexpr std::uint32_t kLongestText = 1 << 20;
                        xcb_get_property_reply_t* r = xcb_get_property_reply(
                            x.Get(), xcb_get_property(x.Get(), 1, own, property, XCB_ATOM_ANY, 0, kLongestText / 4),
                            nullptr);
                        if (r)
                            text.assign(static_cast<const char*>(xcb_get_property_value(r)),
                                        std::size_t(xcb_get_property_value_length(r)));
                        std::free(r);
                    }
                }
                std::free(ev);
            }
            return answered || xcb_connection_has_error(x.Get()) != 0;
        },
        kClipboardLimit);
    Step("the clipboard holds: " + text);
    return text;
}

} // namespace e2e

namespace e2e {

CRect Desktop::Place(const std::string& window)
{
    std::map<std::string, int> geometry;
    std::istringstream lines(Tool({"xwininfo", "-id", window}));
    for (std::string line; std::getline(lines, line);) {
        // "  Absolute upper-left X:  412", "  Width: 437", ...
        const std::size_t from = line.find_first_not_of(' ');
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos && from < colon)
            geometry[line.substr(from, colon - from)] = std::atoi(line.c_str() + colon + 1);
    }
    const int left = geometry["Absolute upper-left X"], top = geometry["Absolute upper-left Y"];
    return CRect(left, top, left + geometry["Width"], top + geometry["Height"]);
}

} // namespace e2e

namespace e2e {

unsigned long Desktop::FrameOf(const std::string& window)
{
    unsigned long id = WindowNumber(window);
    for (int depth = 0; id != 0 && depth < kMostParents; ++depth) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%lx", id);
        const std::string info = Tool({"xwininfo", "-tree", "-id", hex});
        const unsigned long parent = IdAfter(info, "Parent window id: ");
        if (parent == 0 || parent == IdAfter(info, "Root window id: "))
            return id;
        id = parent;
    }
    return 0;
}

} // namespace e2e
