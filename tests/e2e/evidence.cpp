// What a failed end-to-end test leaves beside its steps: a picture of the
// screen, the windows shown, and the state of every process of its session
// (program-state.txt). What needs the X server is left out, said so, when
// the server does not answer; the processes' states and stacks need none.
#include "tests/e2e/desktop.h"

#include "tests/harness/testenv.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <future>

namespace e2e {

namespace {

// What the evidence says where the X server could not be asked.
constexpr const char* kNotAsked = "(not asked: the X server does not answer)\n";

// The stacks of the process's threads, as gdb tells them: whether it waits
// in its event loop or is stuck.
std::string Stacks(pid_t pid)
{
    const ToolRun gdb = RunTool(
        {"gdb", "-p", std::to_string(pid), "-batch", "-nx", "-ex", "set pagination off", "-ex", "thread apply all bt"},
        EnvironmentWith({}), kStacksLimit);
    if (gdb.TimedOut)
        return "(gdb told no stacks within " + Seconds(kStacksLimit) + ")\n" + gdb.Output;
    if (!gdb.Started)
        return "(gdb is not installed: scripts/install-deps.sh installs it)\n";
    return gdb.Output;
}

// One part of the evidence, or why it could not be told: a part that
// throws leaves the others.
std::string Told(const std::function<std::string()>& part)
{
    try {
        return part();
    } catch (const std::exception& e) {
        return std::string("(could not be told: ") + e.what() + ")\n";
    } catch (...) {
        return "(could not be told)\n";
    }
}

} // namespace

void Desktop::LeaveEvidence()
{
    if (m_evidenceLeft)
        return;
    m_evidenceLeft = true;
    const auto began = std::chrono::steady_clock::now();
    const std::string picture = m_logDir + "/screen-at-failure.png";
    if (m_answering && Told([&] { return Screenshot(picture) ? std::string("taken") : std::string(); }) == "taken")
        std::fprintf(stderr, "The screen when the test failed: %s\n", picture.c_str());
    testenv::WriteFile(m_logDir + "/windows-at-failure.txt",
                       m_answering ? Told([this] { return WindowList(); }) : kNotAsked);
    testenv::WriteFile(m_logDir + "/program-state.txt", Told([this] { return ProgramState(); }));
    for (const auto& [name, text] : m_evidence)
        testenv::WriteFile(m_logDir + "/" + name, Told(text));
    Step("evidence left, in " + Seconds(std::chrono::steady_clock::now() - began));
    std::fprintf(stderr, "The steps taken (steps.txt), the windows shown, the programs' state and output: %s\n",
                 m_logDir.c_str());
}

std::string Desktop::WindowList()
{
    std::string out;
    for (const std::string& w : Windows("."))
        out += Described(w) + " " + WindowType(w) + (Managed(w) ? " managed" : "") + "\n";
    return out.empty() ? std::string("(none shown)\n") : out;
}

std::string Desktop::ProgramState()
{
    std::string out = "program: " + m_program.State() + "\n";
    out += "window manager: " + m_windowManager.State() + "\n";
    out += "X server: " + m_server.State() + (m_display.empty() ? "" : ", display " + m_display) + "\n";
    out += m_answering ? "the X server answers\n" : "the X server does not answer: " + m_stopped + "\n";
    out += "\nroot window:\n";
    out += m_answering && !m_display.empty()
               ? Tool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST", "_NET_ACTIVE_WINDOW"})
               : kNotAsked;
    // Every process the test started and what they started, also once the
    // one that started it has ended (a launcher's editor).
    std::set<pid_t> groups;
    for (Process* p : {&m_program, &m_windowManager, &m_server})
        if (p->Group() > 0)
            groups.insert(p->Group());
    const std::vector<ProcessFacts> session = SessionProcesses(groups);
    out += "\nprocesses of the test's session:\n";
    for (const ProcessFacts& p : session)
        out += "  " + std::to_string(p.Pid) + " " + StateWords(p.State) + ", parent " + std::to_string(p.Parent) +
               ", group " + std::to_string(p.Group) + ": " + p.Command + "\n";
    // Each process's state as listed, its windows, then its stacks: gdb
    // stops a process while it reads it, and takes a while, so all are read
    // at once, once the rest is known.
    std::vector<std::string> parts;
    for (const ProcessFacts& p : session)
        parts.push_back(Told([&] { return ProcessEvidence(p); }));
    std::vector<std::future<std::string>> stacks;
    for (const ProcessFacts& p : session)
        stacks.push_back(std::async(std::launch::async, [&p] {
            return Told([&p] { return p.State == 'Z' ? std::string("(none: it has ended)\n") : Stacks(p.Pid); });
        }));
    for (std::size_t i = 0; i < session.size(); ++i)
        out += "\n" + parts[i] + "stacks of its threads:\n" + Told([&] { return stacks[i].get(); });
    return out;
}

std::string Desktop::ProcessEvidence(const ProcessFacts& process)
{
    std::string out = "==== process " + std::to_string(process.Pid) + ": " + StateWords(process.State) + "\n" +
                      process.Command + "\n";
    if (process.State != 'Z')
        out += "windows:\n" + (m_answering ? WindowsOf(process.Pid) : kNotAsked);
    return out;
}

std::string Desktop::WindowsOf(pid_t pid)
{
    // Every window of the process, shown or not: one that never showed is
    // what a start that timed out leaves.
    std::string out;
    for (const std::string& w : Lines(Tool({"xdotool", "search", "--pid", std::to_string(pid)}))) {
        out += "window " + w + ":\n";
        for (const std::string& line : Lines(Tool({"xwininfo", "-id", w})))
            for (const char* field : {"Absolute upper-left", "Width:", "Height:", "Map State:", "Override Redirect"})
                if (line.find(field) != std::string::npos)
                    out += line + "\n";
        out += Tool({"xprop", "-id", w, "WM_NAME", "WM_STATE", "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE",
                     "WM_TRANSIENT_FOR", "WM_HINTS"});
    }
    return out.empty() ? std::string("(none)\n") : out;
}

} // namespace e2e
