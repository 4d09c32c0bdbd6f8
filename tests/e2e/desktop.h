// The built programs as their users run them: a private X server (Xvfb) with
// a window manager (openbox), the program started from the build's program
// directory as a process of its own, driven by keys through xdotool.
//
// Every wait has a deadline and ends as soon as what it waits for is there:
// a window, a picture on the screen, a frame at the fake relay, a file's new
// contents. Each step a test takes (keys sent, clicks, windows seen, frames
// got) goes into a log with the time it took, left in the test's output
// folder; a test that fails also leaves there the windows then shown, a
// picture of the whole screen and the state of every process of its session.
// Every X tool runs with a time limit: an X server that does not answer
// fails the test with the evidence that needs no X server.
#pragma once

#include "tests/e2e/processes.h"
#include "tests/e2e/screenimage.h"

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sys/types.h>

namespace e2e {

// How long a program started may take to show its first window: its first
// start in a fresh home reads the resource libraries and the fonts, which a
// machine busy with builds can stretch well past the other waits.
constexpr std::chrono::seconds kStartLimit{120};

// How long one X tool may take: longer than the waits of its own that
// xdotool ends by itself (about 15 s), short enough to end a run whose X
// server does not answer well before ctest ends it.
constexpr std::chrono::seconds kToolLimit{30};
// How long gdb may take to tell a process's stacks.
constexpr std::chrono::seconds kStacksLimit{60};

// What a desktop may be given other than the defaults: the harness's own
// tests make one fail.
struct DesktopOptions {
    // Called once the window manager has the display, before the desktop
    // waits for it to take a window.
    std::function<void(Process& windowManager)> WindowManagerUp;
    // How long the window manager may take to take a window of the test's
    // own.
    std::chrono::milliseconds TakeLimit = kWaitLimit;
};

// A duration as the log tells it: "0.132 s".
std::string Seconds(std::chrono::steady_clock::duration d);
// The lines of a tool's output that are not empty.
std::vector<std::string> Lines(const std::string& text);

// Polls `ready` until it holds or the limit passes; true when it held. It
// ends at once, false, while a desktop's X server does not answer: what it
// waits for cannot come then.
bool WaitFor(const std::function<bool()>& ready, std::chrono::milliseconds limit = kWaitLimit);

// An X display of its own with a window manager, and the programs on it.
class Desktop {
public:
    explicit Desktop(const DesktopOptions& options = {});
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Empty when the display and its window manager are up; else why not.
    const std::string& Failure() const { return m_failure; }
    const std::string& Display() const { return m_display; }
    // The folder of this run's evidence.
    const std::string& LogDir() const { return m_logDir; }
    // Whether the X server has answered every tool in time so far.
    bool Answering() const { return m_answering; }
    // How long each X tool may take from now on (kToolLimit unless set).
    void SetToolLimit(std::chrono::milliseconds limit) { m_toolLimit = limit; }

    // Starts a built program (`name` in the program directory, or a path
    // beginning with "/") with the test's
    // environment, this display and `extraEnv` (NAME=value each).
    bool StartProgram(const std::string& name, const std::vector<std::string>& args,
                      const std::vector<std::string>& extraEnv = {});
    // The program started last, the X server and the window manager.
    Process& Program() { return m_program; }
    Process& Server() { return m_server; }
    Process& WindowManager() { return m_windowManager; }

    // The visible windows whose title matches `titleRegex` (xdotool's
    // extended regular expression).
    std::vector<std::string> Windows(const std::string& titleRegex);
    // The visible windows of the running program.
    std::vector<std::string> ProgramWindows();
    // Waits for a visible window matching `titleRegex` that is none of
    // `known`; its id, or empty when none came (or the program ended).
    std::string WaitWindow(const std::string& titleRegex, const std::set<std::string>& known = {},
                           std::chrono::milliseconds limit = kWaitLimit);
    // Whether the window manager manages the window (a dialog does; a menu
    // or a tool tip, which bypass it, do not).
    bool Managed(const std::string& window);
    // Whether the window bypasses the window manager (override-redirect: a
    // menu, a tool tip). Unlike a window not managed yet, it never will be.
    bool BypassesManager(const std::string& window);
    // Waits until no visible window has this id.
    bool WaitGone(const std::string& window);
    // The window's title, and its kind as the program tells the window
    // manager (the first of its _NET_WM_WINDOW_TYPE list, such as
    // "_NET_WM_WINDOW_TYPE_TOOLTIP"; empty when it names none).
    std::string Title(const std::string& window);
    std::string WindowType(const std::string& window);
    // Gives the window the keyboard and presses the keys (xdotool key names,
    // "alt+o", "Return", "ctrl+s").
    bool Keys(const std::string& window, const std::vector<std::string>& keys);
    // Presses the keys in whatever has the keyboard (an open menu).
    bool Keys(const std::vector<std::string>& keys);
    // Types text into the window that has the keyboard.
    bool Type(const std::string& window, const std::string& text);
    // Moves the pointer to the screen point (unless it is there already),
    // then presses and releases the left button there.
    bool Click(const CPoint& at);

    // A picture of the whole screen as it is now; false when none was taken.
    bool Grab(ScreenImage& screen);
    // Takes pictures of the screen until `shows` holds for one; whether it
    // did. `what` names it in the log.
    bool WaitScreen(const std::function<bool(const ScreenImage&)>& shows, const std::string& what);

    // Notes a step in the test's log, steps.txt of its output folder, as it
    // is taken, with the time since the test began and since the step
    // before (the desktop notes its own: keys, clicks, windows seen).
    void Step(const std::string& text);
    // A moment as the log tells it: the time since the test began ("  12.345 s").
    std::string When(std::chrono::steady_clock::time_point moment) const;
    // A file of more evidence left when the test fails: `text` gives its
    // contents then.
    void AddEvidence(const std::string& fileName, std::function<std::string()> text);

    // When the current test has failed: leaves the evidence (once; the
    // fixture calls it before it ends the program, the destructor in any
    // case, also when the test is ending by an exception, which the test's
    // result does not tell yet then).
    void LeaveEvidenceIfFailed();
    // Ends the program, the window manager and the X server (the destructor
    // does it too). A window manager whose X server does not answer, or has
    // ended, cannot finish its own end: it is killed at once.
    void Stop();
    // Saves a picture of the screen, the windows shown, the state of the
    // session's processes (ProgramState, program-state.txt) and the added
    // evidence beside the steps taken, and says where they and the
    // programs' output are (once). The desktop leaves it itself when it
    // fails: refused, or its X server not answering. A part that cannot be
    // told (a process ending while it is read) says why in its place; the
    // other parts are left all the same. The folder of a run whose test
    // passed is removed when the desktop ends, unless VLM_E2E_KEEP_LOGS is
    // set: only failed runs' evidence stays.
    void LeaveEvidence();
    // What shows why a program is not where the test expects it, as far as
    // it can be told: whether the program, the window manager and the X
    // server still run and in what state, the window manager's list of the
    // windows it manages, and for every process of the test's session (the
    // program, what it started, the window manager, the X server) its
    // state, its windows with their map state, geometry and window manager
    // properties, and its threads' stacks.
    std::string ProgramState();

    // Saves the whole screen to `path` (PNG); true when it was written.
    bool Screenshot(const std::string& path);

    // ---- Waiting for the program after a window opens or closes ----
    // A key or a click sent the moment a window has closed can be lost: the
    // window manager may still be taking the closed window's frame away, or
    // the program may not be back with the window that stays. A test waits
    // for what the program shows then before its next step.

    // The window the window manager has made the active one, empty when none.
    std::string ActiveWindow();
    // Waits until `window` is the active window; `what` names it in the log.
    bool WaitActive(const std::string& window, const std::string& what);
    // The outermost window under the pointer (a managed window's frame),
    // once the pointer is moved to the screen point; empty when the pointer
    // could not be put there.
    std::string WindowAt(const CPoint& at);
    // Clicks the screen point once `window` is the active window and lies
    // there: a click that would land on the frame of a window just closed,
    // or in a window the program has not given back the keyboard yet, waits
    // instead. The button goes down as soon as the pointer is found on the
    // window.
    bool ClickIn(const std::string& window, const CPoint& at);
    // Where the window is on the screen (its inside, without the window
    // manager's frame); an empty rectangle when it is not known.
    CRect Place(const std::string& window);
    // The visible windows of the process `pid` (the program, or one it started).
    std::vector<std::string> ProcessWindows(pid_t pid);
    // The process that shows `window`, as it tells the window manager; 0
    // when it tells none.
    pid_t WindowPid(const std::string& window);
    // Clicks the close button of the window manager's frame around the
    // window, which asks the program to close it.
    bool CloseByWindowManager(const std::string& window);
    // The text on the clipboard (UTF-8), empty when there is none: what a
    // user copied in a program.
    std::string ClipboardText();

    // Runs an X tool on this display, up to the tool limit; its standard
    // output, and its exit status in `status`. A tool that does not end in
    // time fails the test: the X server does not answer, and no X tool runs
    // any more.
    std::string Tool(const std::vector<std::string>& argv, int* status = nullptr);

private:
    bool StartServer();
    bool StartWindowManager();
    // Waits until the window manager takes a window mapped on the display;
    // false (with the failure set) when it took none.
    bool WaitWindowManagerTakesWindows();
    // The window's outermost parent below the root, as a number: its frame
    // when the window manager manages it, else the window itself; 0 when
    // it is not known.
    unsigned long FrameOf(const std::string& window);
    // "0x... \"title\"", how the log names a window.
    std::string Described(const std::string& window);
    // Every visible window with its title and kind, one a line.
    std::string WindowList();
    // Fails the test: the X server does not answer, `what` tells how that
    // showed.
    void DisplayStopped(const std::string& what);
    // One process of the session in the evidence: its state and its
    // windows (its stacks follow).
    std::string ProcessEvidence(const ProcessFacts& process);
    // The windows of the process, shown or not, with what the window
    // manager and the X server tell of each.
    std::string WindowsOf(pid_t pid);
    // Whether the current test is failing: a failure recorded, or an
    // exception on its way out of it.
    bool TestFailing() const;
    // Whether the X server still runs and answers: else nothing that needs
    // it, the window manager's own end included, can finish.
    bool ServerAlive();
    // Removes this run's folder when its test passed (see LeaveEvidence).
    void RemovePassedRunLogs();
    // Presses and releases the left button at the point, moving the
    // pointer there first unless `pointerThere`.
    bool Press(const CPoint& at, bool pointerThere);
    // Whether the pointer is at the point now.
    bool PointerIsAt(const CPoint& at);

    DesktopOptions m_options;
    std::chrono::milliseconds m_toolLimit = kToolLimit;
    std::string m_failure;
    std::string m_display;
    bool m_answering = true;
    std::string m_stopped; // what the X server left unanswered
    std::string m_logDir;
    bool m_evidenceLeft = false;
    // The exceptions on their way when the desktop was made: more when it
    // ends mean its test is ending by one.
    int m_exceptionsAtStart = 0;
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_lastStep = m_started;
    std::map<std::string, std::function<std::string()>> m_evidence;
    Process m_server;
    Process m_windowManager;
    Process m_program;
};

} // namespace e2e
