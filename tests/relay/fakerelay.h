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

#include <chrono>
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
    // On: a "PA" to an open relay (one without a password, or unlocked by an
    // accepted one) makes its value the relay's password, 0000 none, as the
    // password dialogs and the writers' closing "PA" expect. Off: a "PA" only
    // unlocks.
    bool storesPassword = false;
    // On: a relay with a password locks again once it runs ("RU"), as real
    // relays do; a later request that needs the password is refused.
    bool locksWhenRunning = false;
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
    std::string blockStates; // 65 hex digits for "CRBFF" (the first 25 for firmware 2.5 and older)
    // Current values a monitored relay of firmware 2.5 and older reports:
    // timers and counters by number ("BRT0n", "BRC0n"), the PWM setting
    // character of "BRP01" ('0' none, else the step + 1).
    std::map<int, int> timerValues, counterValues;
    // Single values of the newer firmware's "HR" reads by element name
    // ("AS01", "AR02", "AT01", "DR30"; 0 when absent).
    std::map<std::string, int> registerValues;
    char pwmSetting = '0';
    // Firmware 2.5 and older (fwMajor * 10 + fwMinor up to 25) speaks the
    // older generation: block records keyed by their three-character label
    // ("DW B07"), returned by "DRB" + two digits in the relay's own read
    // layout, shorter coil and group replies, one-digit "BR" value reads.
    // "BRP01"/"BRP02": each PWM channel's step digit and two values, answered
    // in 22 bytes (four digits each) or in the long form of 24 bytes (five
    // digits each, the second value first).
    char pwmStep[2] = {'1', '1'};
    int pwmValue[2][2] = {};
    bool pwmShortForm = true;
    // Program memory: block number -> the reply data of "DRB" (from byte 7 up to the checksum).
    std::map<int, std::string> blocks;
    // Records written to the relay ("DW", "OW", "PW", "UW", "HW" frames), whole.
    std::vector<std::string> written;
    // The program image as the relay keeps it: the last record written per
    // key ("DW B001", "OW Q01", "PW AQ01", "HWDR D0", "UW 05"), whole frames.
    // "CL" empties it; "EW" marks the program complete.
    std::map<std::string, std::string> program;
    bool programEnded = false;
    // A wrong station number: silent (as on a shared line) unless this is set.
    bool errorOnWrongStation = false;
    // > 0: a reply is complete only after the wire time of its request and of
    // itself at this rate (10 bits a byte), as on a serial line.
    unsigned lineBaud = 0;
    // The ladder personality (fakeladder.h): a relay in ladder edit mode.
    bool ladder = false;
    int errorDigit = 0; // what "ER" reports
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

// The firmware update mode. A relay restarted into it speaks a binary
// protocol instead of the frames above: every frame begins with 0x01 and a
// command byte and ends with a CRC-16/MODBUS, low byte first.
//   poll 01 6C          -> 01 6C code 00 crc crc (or the 9-byte form: 01 6C code 00 00 00 00 crc crc)
//   page 01 05 i <1024> -> 01 05 i crc crc (the page stored when its CRC is right)
//   end  01 10          -> 01 10 00 crc crc
struct UpdateMode {
    bool powered = true;        // answers polls; false: silent, as before the user restarts it
    int capacityCode = 1;       // byte 2 of the poll reply: 0 = 96 pages, anything else 208
    bool longPollReply = false; // the 9-byte poll reply, its CRC over bytes 0-6
    int silentFromPage = -1;    // no reply to this page index, to any later one, nor to the end frame
    int wrongEchoPage = -1;     // replies to this page echo another index ...
    int wrongEchoTimes = 0;     // ... this many times (-1: always)
    bool answerEnd = true;      // reply to the end frame
    unsigned lineBaud = 0;      // > 0: a reply waits for the wire time of its request and of itself at this rate
};

// What the relay received in update mode.
struct UpdateLog {
    std::vector<unsigned char> memory; // the firmware memory, capacity pages of 1024 bytes, 0x00 until written
    std::vector<int> pages;            // indices of the pages stored, in order of arrival
    int polls = 0, pageFrames = 0, endFrames = 0;
    int badCrc = 0;     // frames whose CRC did not match (not stored, answered 0x15)
    int outOfRange = 0; // pages beyond the capacity (not stored, answered 0x15)
    int strayBytes = 0; // bytes that began no frame
};

// CRC-16/MODBUS, the fake's own.
unsigned short Crc16(const unsigned char* data, std::size_t length);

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
    // An empty function removes the answer for that prefix.
    void SetResponder(const std::string& prefix, std::function<std::string(const std::string& request)> responder);

    // Called on the relay's thread each time it leaves a request unanswered
    // (a silent fault or an empty answer), once the request has arrived; an
    // empty function removes it.
    void SetSilenceHook(std::function<void()> hook);

    // Frames received so far (whole, STX to ETX), and their count.
    std::vector<std::string> Frames() const;
    // When each of those frames had arrived whole, in the same order.
    std::vector<std::chrono::steady_clock::time_point> FrameTimes() const;
    int FrameCount(const std::string& commandPrefix = std::string()) const;
    void ClearFrames();

    // The reply to one request, as the fake would send it without faults
    // (empty when it stays silent).
    std::string Answer(const std::string& request);

    // From now on the relay is in its firmware update mode (until Stop), with
    // an empty firmware memory of the capacity `mode` reports.
    void EnterUpdateMode(const UpdateMode& mode);
    void ChangeUpdateMode(const std::function<void(UpdateMode&)>& change);
    bool InUpdateMode() const;
    UpdateLog UpdateState() const;

private:
    void Serve();
    void HandleFrame(const std::string& frame);
    void Send(const std::string& bytes);
    // Update mode: takes the whole frames off the front of `pending`.
    void HandleUpdateBytes(std::string& pending, std::chrono::steady_clock::time_point& frameStart);
    void HandleUpdateFrame(const std::string& frame, std::chrono::steady_clock::time_point start);

    mutable std::mutex m_lock;
    RelayState m_state;
    std::deque<std::pair<Fault, int>> m_faults;
    std::map<std::string, std::function<std::string(const std::string&)>> m_responders;
    std::vector<std::string> m_frames;
    std::vector<std::chrono::steady_clock::time_point> m_frameTimes;
    std::function<void()> m_silenceHook;
    bool m_updateMode = false;
    UpdateMode m_update;
    UpdateLog m_updateLog;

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
