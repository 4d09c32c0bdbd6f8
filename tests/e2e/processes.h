// The processes an end-to-end test starts (the X server, the window manager,
// the program) and the tools it runs, each with a time limit, and what the
// system tells of a process (its state, its command line, what it started):
// the evidence that needs no X server.
#pragma once

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include <sys/types.h>

namespace e2e {

// How long any one wait may take before the test fails: long enough for a
// busy machine to start a program, short enough to end a stuck run.
constexpr std::chrono::seconds kWaitLimit{30};
// How long a process asked to end has to end before it is killed.
constexpr std::chrono::seconds kStopGrace{5};

// A started process, in a process group of its own; ended (and reaped) when
// the object goes, with whatever it started that is still in its group.
class Process {
public:
    Process() = default;
    // Starts `argv` with `env` (NAME=value each), its output into `logPath`;
    // `passFd` (when >= 0) is handed to the process as its descriptor 3.
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& logPath,
               int passFd = -1);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The process's id while it runs, -1 once it has ended.
    pid_t Pid();
    // The process's id, also once it has ended (its group's id); -1 when
    // it was never started.
    pid_t Group() const { return m_pid; }
    bool Running();
    // What became of it: running with its id and the state the system
    // gives it (a stopped process is no running one), ended with its
    // status, or never started.
    std::string State();
    // Waits up to the limit for the process to end; its exit status (128 and
    // the signal when a signal ended it), or -1 when it is still running.
    int WaitExit(std::chrono::milliseconds limit = kWaitLimit);
    // Ends the process and whatever it started in its group, and reaps it:
    // asked to end, then killed once `grace` has passed (at once with none).
    void Stop(std::chrono::milliseconds grace = kStopGrace);

private:
    // Looks whether it has ended, without reaping it: its id stays taken,
    // so that no other process gets its group's id until Stop.
    void Look();

    pid_t m_pid = -1;
    bool m_ended = false;
    int m_exitStatus = -1; // when it exited
    int m_signal = 0;      // when a signal ended it
};

// The output and end of a tool run.
struct ToolRun {
    std::string Output; // its standard output
    bool Started = false;
    int Status = -1; // its exit status; -1 when it did not end by itself
    bool TimedOut = false;
};

// This process's environment with `changes` (NAME=value) in force and the
// names in `removed` left out.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes,
                                         const std::set<std::string>& removed = {});

// Runs a tool with `env`, up to `limit`: a tool still running then is killed.
ToolRun RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                std::chrono::milliseconds limit);

// What the system tells of a process.
struct ProcessFacts {
    pid_t Pid = 0;
    pid_t Parent = 0;
    pid_t Group = 0;
    char State = '?';    // "R", "S", "D", "T" (stopped), "t" (stopped by a debugger), "Z"
    std::string Command; // its command line
};

// The process's facts; false when there is no such process.
bool ReadProcess(pid_t pid, ProcessFacts& facts);
// A process state in words: "T (stopped)".
std::string StateWords(char state);
// Every process in one of the process groups `groups`, or started by one
// (at any depth), in the order of their ids: the processes of a test's
// session, also those whose parent has ended.
std::vector<ProcessFacts> SessionProcesses(const std::set<pid_t>& groups);

} // namespace e2e
