#include "tests/e2e/desktop.h"

#include "tests/e2e/testwindow.h"
#include "tests/e2e/xconnection.h"

#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <map>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

// How often a wait looks again.
constexpr std::chrono::milliseconds kPollStep{25};
// The descriptor the X server tells its display on.
constexpr int kDisplayFd = 3;
// How long the X server may take to tell its display: it tells it once it
// is ready, its keyboard map made, and on a busy machine with the displays
// below taken by other runs that is the slowest start of all.
constexpr std::chrono::seconds kServerStartLimit{60};
// The screen the programs open their windows on.
constexpr const char* kScreen = "1280x1024x24";
// The log of the steps taken, kept after a pass too: what a slow run spent
// its time on.
constexpr const char* kStepsFile = "steps.txt";

// Set while a desktop's X server does not answer: every wait then ends at
// once, as nothing it waits for can come.
std::atomic<bool> g_displayStopped{false};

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

std::string Seconds(std::chrono::steady_clock::duration d)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", std::chrono::duration<double>(d).count());
    return text;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::istringstream lines(text);
    std::vector<std::string> out;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            out.push_back(line);
    return out;
}

bool WaitFor(const std::function<bool()>& ready, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (g_displayStopped)
            return false;
        const bool held = ready();
        // A tool the server left unanswered may have made `ready` hold.
        if (g_displayStopped)
            return false;
        if (held)
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(kPollStep);
    }
}

// ---- Desktop -------------------------------------------------------------------------

Desktop::Desktop(const DesktopOptions& options)
    : m_options(options), m_logDir(RunLogDir(testenv::OutputSubdir("e2e-logs/" + TestName()))),
      m_exceptionsAtStart(std::uncaught_exceptions())
{
    g_displayStopped = false;
    testenv::WriteFile(m_logDir + "/" + kStepsFile, std::string());
    if (!StartServer() || !StartWindowManager()) {
        // A desktop refused is a failure whatever the test makes of it: what
        // the processes were doing then is left at once.
        Step("the desktop is refused: " + m_failure);
        LeaveEvidence();
    }
}

std::string Desktop::When(std::chrono::steady_clock::time_point moment) const
{
    char when[32];
    std::snprintf(when, sizeof when, "%8.3f s", std::chrono::duration<double>(moment - m_started).count());
    return when;
}

void Desktop::Step(const std::string& text)
{
    // The time since the test began, and since the step before: a step that
    // took long shows.
    const auto now = std::chrono::steady_clock::now();
    char when[64];
    std::snprintf(when, sizeof when, "%8.3f s %+8.3f s  ", std::chrono::duration<double>(now - m_started).count(),
                  std::chrono::duration<double>(now - m_lastStep).count());
    m_lastStep = now;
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

bool Desktop::TestFailing() const
{
    if (std::uncaught_exceptions() > m_exceptionsAtStart)
        return true;
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return info && info->result()->Failed();
}

void Desktop::LeaveEvidenceIfFailed()
{
    if (!TestFailing())
        return;
    if (std::uncaught_exceptions() > m_exceptionsAtStart)
        Step("the test is ending by an exception");
    LeaveEvidence();
}

bool Desktop::ServerAlive()
{
    ProcessFacts server;
    return m_answering && m_server.Running() && ReadProcess(m_server.Pid(), server) && server.State != 'T' &&
           server.State != 't';
}

void Desktop::Stop()
{
    m_program.Stop();
    if (m_windowManager.Running() && !ServerAlive()) {
        Step("the window manager is killed: its X server has ended or does not answer");
        m_windowManager.Stop(std::chrono::milliseconds(0));
    }
    m_windowManager.Stop();
    m_server.Stop();
}

void Desktop::RemovePassedRunLogs()
{
    if (TestFailing() || std::getenv("VLM_E2E_KEEP_LOGS"))
        return;
    std::error_code ec;
    const std::filesystem::path run(m_logDir);
    std::filesystem::remove_all(run, ec);
    // The test's folder goes too once no run of it is left.
    std::filesystem::remove(run.parent_path(), ec);
}

Desktop::~Desktop()
{
    // Nothing may leave a destructor: a throw here would end the test
    // program, leaving the X server and the window manager running.
    try {
        LeaveEvidenceIfFailed();
    } catch (...) {}
    try {
        Stop();
    } catch (...) {}
    try {
        RemovePassedRunLogs();
    } catch (...) {}
    g_displayStopped = false;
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
    const bool started = m_server.Start(
        {"Xvfb", "-displayfd", std::to_string(kDisplayFd), "-screen", "0", kScreen, "-nolisten", "tcp", "-noreset"},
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
    const bool named = WaitFor(
        [this] {
            return Tool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos;
        },
        kWaitLimit);
    if (!named) {
        m_failure = m_answering ? "openbox did not take the display" : "the X server does not answer";
        return false;
    }
    Step("the window manager has the display");
    if (m_options.WindowManagerUp)
        m_options.WindowManagerUp(m_windowManager);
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
    TestWindow probe(m_display, m_toolLimit);
    int nudges = 0;
    const auto takenOrNudge = [&] {
        if (probe.Managed() || !probe.Answering())
            return true;
        probe.Nudge();
        ++nudges;
        return false;
    };
    const bool taken =
        probe.Map("window manager probe") && WaitFor(takenOrNudge, m_options.TakeLimit) && probe.Answering();
    const std::string took = "after " + Seconds(std::chrono::steady_clock::now() - began) + " and " +
                             std::to_string(nudges) + " touches of the root";
    if (!probe.Answering()) {
        m_failure = "the X server does not answer";
        DisplayStopped("a window of the test's own got no answer " + took);
        return false;
    }
    if (!taken) {
        Step("the window manager took no window " + took);
        m_failure = "openbox took no window (its log: " + m_logDir + "/openbox.log)";
        return false;
    }
    Step("the window manager took a window of the test's own " + took);
    // Gone again before any program starts, so that it is none of theirs.
    probe.Destroy();
    if (!WaitFor([&] { return !probe.Listed(); })) {
        m_failure = probe.Answering() ? "openbox kept a destroyed window in its list" : "the X server does not answer";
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
    if (m_program.Running())
        Step("the program before is still running: stopped");
    m_program.Stop();
    std::string command = name;
    for (const std::string& a : args)
        command += " " + a;
    Step("started " + command);
    // The program runs on the display as shipped, not on the tests' offscreen platform.
    return m_program.Start(argv, EnvironmentWith(changes, {"QT_QPA_PLATFORM"}),
                           m_logDir + "/" + name.substr(name.rfind('/') + 1) + ".log");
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

std::string Desktop::Tool(const std::vector<std::string>& argv, int* status)
{
    if (status)
        *status = -1;
    // Once the server has not answered one tool, it is asked no more: each
    // would wait out the limit again.
    if (!m_answering || m_display.empty())
        return std::string();
    const ToolRun run = RunTool(argv, EnvironmentWith({"DISPLAY=" + m_display}), m_toolLimit);
    if (run.TimedOut)
        DisplayStopped("\"" + Joined(argv) + "\" did not end within " + Seconds(m_toolLimit));
    if (status)
        *status = run.Status;
    return run.Output;
}

void Desktop::DisplayStopped(const std::string& what)
{
    if (!m_answering)
        return;
    m_answering = false;
    g_displayStopped = true;
    m_stopped = what;
    Step("the X server does not answer: " + what);
    ADD_FAILURE() << "The X server does not answer: " << what << " (display " << m_display
                  << "; the evidence: " << m_logDir << ")";
    LeaveEvidence();
}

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

bool Desktop::Keys(const std::string& window, const std::vector<std::string>& keys)
{
    const std::string described = Described(window);
    // One xdotool run gives the window the keyboard, waits until it has it,
    // then presses the keys: a busy machine starts few processes quickly.
    std::vector<std::string> argv{"xdotool", "windowactivate", "--sync", window, "key", "--clearmodifiers"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    int status = 0;
    Tool(argv, &status);
    Step("keys to " + described + ": " + Joined(keys) + (status == 0 ? "" : " (not sent)"));
    return status == 0;
}

bool Desktop::Keys(const std::vector<std::string>& keys)
{
    std::vector<std::string> argv{"xdotool", "key", "--clearmodifiers"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    int status = 0;
    Tool(argv, &status);
    Step("keys to what has the keyboard: " + Joined(keys) + (status == 0 ? "" : " (not sent)"));
    return status == 0;
}

bool Desktop::Type(const std::string& window, const std::string& text)
{
    const std::string described = Described(window);
    int status = 0;
    Tool({"xdotool", "windowactivate", "--sync", window, "type", "--clearmodifiers", text}, &status);
    Step("text typed into " + described + ": " + text + (status == 0 ? "" : " (not typed)"));
    return status == 0;
}

namespace {

// A tool's "NAME=value" lines ("X=880", "WINDOW=16777250") by name.
std::map<std::string, std::string> ShellValues(const std::string& text)
{
    std::map<std::string, std::string> values;
    for (const std::string& line : Lines(text)) {
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos)
            values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

// Whether the pointer told in `values` (X=, Y=) is at the point.
bool PointerThere(const std::map<std::string, std::string>& values, const CPoint& at)
{
    const auto x = values.find("X"), y = values.find("Y");
    return x != values.end() && y != values.end() && std::atoi(x->second.c_str()) == at.x &&
           std::atoi(y->second.c_str()) == at.y;
}

std::string PointWords(const CPoint& at)
{
    return std::to_string(at.x) + "," + std::to_string(at.y);
}

} // namespace

bool Desktop::PointerIsAt(const CPoint& at)
{
    return PointerThere(ShellValues(Tool({"xdotool", "getmouselocation", "--shell"})), at);
}

bool Desktop::Press(const CPoint& at, bool pointerThere)
{
    // The move comes first, as the user's hand brings the pointer there: the
    // program learns what lies under it before the button goes down. A
    // synchronised move waits until the pointer has moved: to where it is
    // already, that wait would end only when xdotool gives up on it (about
    // 15 s), so a pointer at the point is not moved.
    std::vector<std::string> argv{"xdotool"};
    if (!pointerThere)
        argv.insert(argv.end(), {"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y)});
    argv.insert(argv.end(), {"click", "1"});
    int status = 0;
    Tool(argv, &status);
    return status == 0;
}

bool Desktop::Click(const CPoint& at)
{
    const bool clicked = Press(at, PointerIsAt(at));
    Step("click at " + PointWords(at) + (clicked ? "" : " not made"));
    return clicked;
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
    // root under the pointer, a managed window's frame. A pointer there
    // already is not moved (see Press).
    std::map<std::string, std::string> where = ShellValues(Tool({"xdotool", "getmouselocation", "--shell"}));
    if (!PointerThere(where, at))
        where = ShellValues(Tool({"xdotool", "mousemove", "--sync", std::to_string(at.x), std::to_string(at.y),
                                  "getmouselocation", "--shell"}));
    const auto window = where.find("WINDOW");
    if (!PointerThere(where, at) || window == where.end())
        return std::string();
    return std::to_string(WindowNumber(window->second));
}

bool Desktop::ClickIn(const std::string& window, const CPoint& at)
{
    // The pointer is moved last: once it is found on the window, the
    // button goes down where it is, at once.
    const auto began = std::chrono::steady_clock::now();
    const bool ready = WaitFor([&] {
        const unsigned long top = FrameOf(window);
        return top != 0 && WindowNumber(ActiveWindow()) == WindowNumber(window) && WindowNumber(WindowAt(at)) == top;
    });
    if (!ready) {
        Step("click at " + PointWords(at) + " not made: " + Described(window) +
             " is not the active window there (under the pointer: " + WindowAt(at) + ", active: " + ActiveWindow() +
             ")");
        return false;
    }
    const auto there = std::chrono::steady_clock::now();
    const bool clicked = Press(at, true);
    const auto done = std::chrono::steady_clock::now();
    Step("click at " + PointWords(at) + " in " + Described(window) + (clicked ? "" : " not made") +
         ": the window lay there, active, after " + Seconds(there - began) + "; the click took " +
         Seconds(done - there));
    return clicked;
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
    XConnection x(m_display, m_toolLimit);
    // The text is asked for into a property of a window of our own.
    const xcb_atom_t property = x.Atom("VLM_E2E_CLIPBOARD");
    const xcb_atom_t clipboard = x.Atom("CLIPBOARD");
    const xcb_atom_t utf8 = x.Atom("UTF8_STRING");
    if (!x.Ok()) {
        if (x.Expired())
            DisplayStopped("the request for the clipboard got no answer within " + Seconds(m_toolLimit));
        return std::string();
    }
    const xcb_window_t own = xcb_generate_id(x.Get());
    xcb_create_window(x.Get(), XCB_COPY_FROM_PARENT, own, x.Root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_convert_selection(x.Get(), own, clipboard, utf8, property, XCB_CURRENT_TIME);
    x.Flush();
    // The clipboard's owner, the program, answers through the server.
    xcb_atom_t told = XCB_ATOM_NONE;
    bool answered = false;
    WaitFor(
        [&] {
            x.DrainEvents([&](const xcb_generic_event_t& ev) {
                if (EventKind(ev) == XCB_SELECTION_NOTIFY) {
                    answered = true;
                    told = reinterpret_cast<const xcb_selection_notify_event_t&>(ev).property;
                }
            });
            return answered || !x.Ok();
        },
        kClipboardLimit);
    std::string text;
    if (told != XCB_ATOM_NONE) {
        constexpr std::uint32_t kLongestText = 1 << 20;
        const auto r = x.Reply<xcb_get_property_reply_t>(
            xcb_get_property(x.Get(), 1, own, property, XCB_ATOM_ANY, 0, kLongestText / 4).sequence);
        if (r)
            text.assign(static_cast<const char*>(xcb_get_property_value(r.get())),
                        std::size_t(xcb_get_property_value_length(r.get())));
    }
    if (x.Expired())
        DisplayStopped("the clipboard's text got no answer within " + Seconds(m_toolLimit));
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
