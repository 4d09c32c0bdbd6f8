// A fake relay for tests: answers the relay frame protocol as a relay does,
// on a pseudo-terminal (the link opens its slave side like a serial device) or
// on a loopback TCP port (the link connects as to an Ethernet link module).
//
// It keeps program memory, run/stop, the clock, station number, password,
// model code and firmware version, the settings the relay dialogs read and
// write, and live inputs and outputs. Faults are injected per reply: none,
// a bad or lower-case checksum, a short reply, another station's digits, a
// '%' error code, a delay, or garbage. Every frame received is logged.
//
// The fake builds its replies from its own knowledge of the frame layouts, not
// from the code under test.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fakerelay {

// Frame helpers of the fake's own.
std::string Checksum(const std::string& framePrefix); // two upper-case hex digits of the 8-bit sum
// Completes STX..data with checksum and ETX.
std::string Finish(const std::string& body);

struct RelayState {
    int station = 1;
    char brand = 'K';      // the edition character the relay expects at byte 4
    char replyByte4 = 'K'; // what it puts at byte 4 of its replies ('2' marks the OVK edition)
    bool running = false;
    int fwMajor = 3, fwMinor = 1, fwThird = 0;
    int modelCode = 0x4A;
    bool passwordSet = false;
    int password = 0;
    bool unlocked = false;
    // Clock: weekday 0..6, then hour, minute, second, year, month, day.
    int weekday = 3, hour = 12, minute = 34, second = 56, year = 26, month = 12, day = 12;
    // "SR" and its extended forms.
    int language = 1;
    bool diagramMode = true;
    int memoryKeep = 1, remoteIo = 2, backlight = 1, setting4 = 0;
    int lcdCharSet = 0, coilRec = 0, extSetting = 0;
    int swm[6] = {1, 2, 0, 1, 10, 1};
    int swn[16] = {};
    int expansionUnits = 0, expansionSwitches = 0;
    int analogGain[8] = {100, 100, 100, 100, 100, 100, 100, 100};
    int analogOffset[8] = {};
    int analogValue[8] = {}; // hundredths
    // Live operands by group letter ('I', 'X', 'Q', 'Y', 'M', 'N', 'H', 'Z', 'L', 'S', 'P'), '0'/'1' each.
    std::map<char, std::string> operands;
    std::string blockStates; // 65 hex digits for "CRBFF"
    // Program memory: block number -> the reply data of "DRB" (from byte 7 up to the checksum).
    std::map<int, std::string> blocks;
    // Records written to the relay ("DW", "OW", "PW", "UW", "HW" frames), whole.
    std::vector<std::string> written;
    // A wrong station number: silent (as on a shared line) unless this is set.
    bool errorOnWrongStation = false;
};

struct Fault {
    enum Kind {
        None,
        NoReply,
        BadChecksum,
        LowerChecksum, // the checksum in lower-case letters (a relay bug some tests need)
        ShortReply,    // only the first half of the reply
        OtherStation,  // another station's digits in bytes 2 and 3
        ErrorReply,    // '%' and `code`
        Delay,         // the right reply after `delayMs`
        Garbage,       // printable noise of the reply's length, no STX
    } kind = None;
    char code = '1';
    int delayMs = 0;
};

class FakeRelay {
public:
    FakeRelay();
    ~FakeRelay();
    FakeRelay(const FakeRelay&) = delete;
    FakeRelay& operator=(const FakeRelay&) = delete;

    // Serves on a new pseudo-terminal; DevicePath() names its slave side.
    bool StartPty();
    // Serves on 127.0.0.1 at an ephemeral TCP port; Port() tells which.
    bool StartTcp();
    void Stop();
    const std::string& DevicePath() const { return m_devicePath; }
    int Port() const { return m_port; }

    // The state, read or changed under the fake's lock.
    RelayState State() const;
    void Update(const std::function<void(RelayState&)>& change);

    // Faults for the next replies, in order; `times` replies each (-1: until cleared).
    void QueueFault(const Fault& fault, int times = 1);
    void ClearFaults();

    // An answer of the test's own for requests whose command (bytes 5 on)
    // begins with `prefix`: returns the whole reply frame (empty: no reply).
    void SetResponder(const std::string& prefix, std::function<std::string(const std::string& request)> responder);

    // Frames received so far (whole, STX to ETX), and their count.
    std::vector<std::string> Frames() const;
    int FrameCount(const std::string& commandPrefix = std::string()) const;
    void ClearFrames();

    // The reply to one request, as the fake would send it without faults
    // (empty when it stays silent).
    std::string Answer(const std::string& request);

private:
    void Serve();
    void HandleFrame(const std::string& frame);
    void Send(const std::string& bytes);

    mutable std::mutex m_lock;
    RelayState m_state;
    std::deque<std::pair<Fault, int>> m_faults;
    std::map<std::string, std::function<std::string(const std::string&)>> m_responders;
    std::vector<std::string> m_frames;

    std::thread m_thread;
    int m_wake[2] = {-1, -1};
    int m_master = -1;  // pseudo-terminal master
    int m_slave = -1;   // kept open so the terminal lives between link opens
    int m_listen = -1;  // TCP listening socket
    int m_conn = -1;    // TCP connection
    std::string m_devicePath;
    int m_port = 0;
};

} // namespace fakerelay
