#include "tests/e2e/processes.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace {

// The descriptor a started process finds the passed one at.
constexpr int kPassedFd = 3;
// How often the end of a tool that has closed its output is looked for.
constexpr std::chrono::milliseconds kReapStep{1};
// How often a wait for a process's end looks again.
constexpr std::chrono::milliseconds kEndLookStep{25};
// Longest command line told of a process.
constexpr std::size_t kLongestCommand = 300;

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> p;
    for (std::string& s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

} // namespace

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes, const std::set<std::string>& removed)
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

// ---- Process -------------------------------------------------------------------------

bool Process::Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                    const std::string& logPath, int passFd)
{
    Stop();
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
    m_ended = false;
    m_exitStatus = -1;
    m_signal = 0;
    return rc == 0;
}

Process::~Process()
{
    Stop();
}

void Process::Look()
{
    if (m_pid <= 0 || m_ended)
        return;
    siginfo_t info{};
    if (::waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != m_pid)
        return;
    m_ended = true;
    if (info.si_code == CLD_EXITED)
        m_exitStatus = info.si_status;
    else
        m_signal = info.si_status;
}

pid_t Process::Pid()
{
    Look();
    return m_ended ? -1 : m_pid;
}

bool Process::Running()
{
    Look();
    return m_pid > 0 && !m_ended;
}

std::string Process::State()
{
    if (m_pid <= 0)
        return "never started";
    const std::string which = "process " + std::to_string(m_pid);
    if (Running()) {
        ProcessFacts facts;
        return "running (" + which + ", state " + (ReadProcess(m_pid, facts) ? StateWords(facts.State) : "not known") +
               ")";
    }
    if (m_signal != 0)
        return "ended by signal " + std::to_string(m_signal) + " (" + which + ")";
    return "ended with exit status " + std::to_string(m_exitStatus) + " (" + which + ")";
}

int Process::WaitExit(std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (Running()) {
        if (std::chrono::steady_clock::now() >= end)
            return -1;
        std::this_thread::sleep_for(kEndLookStep);
    }
    return m_signal != 0 ? 128 + m_signal : m_exitStatus;
}

void Process::Stop(std::chrono::milliseconds grace)
{
    if (m_pid <= 0)
        return;
    if (Running() && grace.count() > 0) {
        ::kill(-m_pid, SIGTERM);
        // A stopped process takes the signal once it goes on.
        ::kill(-m_pid, SIGCONT);
        WaitExit(grace);
    }
    // The group's id is still taken by the unreaped process, so this ends
    // only what it started and left behind (a launcher's editor).
    ::kill(-m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
}

// ---- Tools ---------------------------------------------------------------------------

ToolRun RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                std::chrono::milliseconds limit)
{
    ToolRun run;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = argv, vars = env;
    std::vector<char*> a = Pointers(args), e = Pointers(vars);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, a[0], &actions, nullptr, a.data(), e.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return run;
    }
    run.Started = true;
    const auto end = std::chrono::steady_clock::now() + limit;
    const auto left = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    };
    // Its output up to its end, or up to the limit.
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = left() > 0 ? ::poll(&p, 1, int(left())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            run.TimedOut = true;
            break;
        }
        char buf[4096];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        run.Output.append(buf, std::size_t(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (!run.TimedOut && ::waitpid(pid, &status, WNOHANG) == 0) {
        if (left() <= 0)
            run.TimedOut = true;
        else
            std::this_thread::sleep_for(kReapStep);
    }
    if (run.TimedOut) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return run;
    }
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// ---- What the system tells of a process ----------------------------------------------

namespace {

// Longest file of a process read: its stat line and command line are far
// shorter.
constexpr std::size_t kLongestProcessFile = 1 << 16;

// A file of a process's folder under /proc, whole; false when it cannot be
// read. A process may end while it is read (the read then fails with "no
// such process"): that is told as no file, never thrown.
bool ReadProcessFile(const std::string& path, std::string& text)
{
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = true;
    char buf[4096];
    while (text.size() < kLongestProcessFile) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        text.append(buf, std::size_t(n));
    }
    ::close(fd);
    return ok;
}

} // namespace

bool ReadProcess(pid_t pid, ProcessFacts& facts)
{
    const std::string dir = "/proc/" + std::to_string(pid);
    std::string stat;
    if (!ReadProcessFile(dir + "/stat", stat) || stat.empty())
        return false;
    stat = stat.substr(0, stat.find('\n'));
    // "4711 (VLMFBD) S 4700 4700 ...": the name in brackets may hold
    // spaces and brackets of its own, so the fields after it are found
    // from its last closing bracket.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return false;
    std::istringstream fields(stat.substr(close + 1));
    long parent = 0, group = 0;
    if (!(fields >> facts.State >> parent >> group))
        return false;
    facts.Pid = pid;
    facts.Parent = pid_t(parent);
    facts.Group = pid_t(group);
    // The command line: its arguments separated by NULs.
    std::string args;
    ReadProcessFile(dir + "/cmdline", args);
    while (!args.empty() && args.back() == '\0')
        args.pop_back();
    for (char& c : args)
        if (c == '\0')
            c = ' ';
    if (args.size() > kLongestCommand)
        args = args.substr(0, kLongestCommand) + "...";
    facts.Command = args.empty() ? stat.substr(0, close + 1) : args;
    return true;
}

std::string StateWords(char state)
{
    static const std::map<char, const char*> kWords = {
        {'R', "running"},
        {'S', "sleeping"},
        {'D', "waiting for the disk"},
        {'T', "stopped"},
        {'t', "stopped by a debugger"},
        {'Z', "ended, not reaped (zombie)"},
        {'X', "dead"},
        {'I', "idle"},
    };
    const auto w = kWords.find(state);
    return std::string(1, state) + " (" + (w != kWords.end() ? w->second : "unknown") + ")";
}

std::vector<ProcessFacts> SessionProcesses(const std::set<pid_t>& groups)
{
    std::map<pid_t, ProcessFacts> all;
    if (DIR* proc = ::opendir("/proc")) {
        while (const dirent* entry = ::readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            ProcessFacts facts;
            if (pid > 0 && *end == '\0' && ReadProcess(pid_t(pid), facts))
                all[facts.Pid] = facts;
        }
        ::closedir(proc);
    }
    std::set<pid_t> session;
    for (const auto& [pid, facts] : all)
        if (groups.count(facts.Group))
            session.insert(pid);
    // What those started, at any depth, also in groups of their own.
    for (bool grown = true; grown;) {
        grown = false;
        for (const auto& [pid, facts] : all)
            if (!session.count(pid) && session.count(facts.Parent))
                grown = session.insert(pid).second || grown;
    }
    std::vector<ProcessFacts> out;
    for (const pid_t pid : session)
        out.push_back(all[pid]);
    return out;
}

} // namespace e2e
