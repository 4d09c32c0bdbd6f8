/*
 * Simulates a relay on a pseudo-terminal or a loopback TCP port, so that a client can be tested
 * against framed text commands. A thread runs Serve, which cuts the byte stream into frames;
 * HandleFrame logs each one, takes the next queued fault, has Answer work out the reply from the
 * RelayState, spoils or delays it as the fault says, and passes it to Send. Tests read and change
 * the state, faults, responders and log from their own thread, all under m_lock. One of the Start
 * methods comes first, and Stop ends the thread before closing the descriptors.
 */
#include "tests/relay/fakerelay.h"
#include "tests/relay/fakeladder.h"
#include "tests/relay/fakeladdermonitor.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace fakerelay {

namespace {

const char STX = 0x02;
const char ETX = 0x03;

std::string Hex2(int v)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02X", v & 0xFF);
    return b;
}

// The result has exactly the asked width for non-negative values: 5 in two digits gives "05", and
// 123 keeps its first two characters, "12". Reply fields therefore never shift the ones after
// them.
std::string Dec(int v, int width)
{
    char b[16];
    std::snprintf(b, sizeof b, "%0*d", width, v);
    return std::string(b).substr(0, std::size_t(width));
}

char HexChar(int v) { return "0123456789ABCDEF"[v & 15]; }

// Returns -1 past the end of the string and for anything but 0 to 9 and upper-case A to F, so
// callers can probe a short frame without checking its length first.
int DigitAt(const std::string& s, std::size_t i)
{
    if (i >= s.size())
        return -1;
    char c = s[i];
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Two decimal digits only: "12" gives 12, while "1A" gives -1 although DigitAt accepts both
// characters.
int Dec2At(const std::string& s, std::size_t i)
{
    int a = DigitAt(s, i), b = DigitAt(s, i + 1);
    if (a < 0 || b < 0 || a > 9 || b > 9)
        return -1;
    return a * 10 + b;
}

// The last three bytes are two checksum digits and ETX; the sum covers what stands before them,
// STX included. Ten bytes is the shortest frame: STX, the type character, two station digits, byte
// 4, two command letters, the checksum and ETX.
bool ChecksumOk(const std::string& f)
{
    if (f.size() < 10 || f[0] != STX || f.back() != ETX)
        return false;
    return Checksum(f.substr(0, f.size() - 3)) == f.substr(f.size() - 3, 2);
}

void MakeRaw(int fd)
{
    termios t;
    if (tcgetattr(fd, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
    }
}

} // namespace

// Adds the bytes and keeps the low eight bits as two upper-case hex digits. STX followed by 'A' is
// 2 + 65 = 67, which gives "43".
std::string Checksum(const std::string& prefix)
{
    unsigned sum = 0;
    for (unsigned char c : prefix)
        sum += c;
    return Hex2(int(sum & 0xFF));
}

// The body must already begin with STX, since that byte counts in the checksum.
std::string Finish(const std::string& body) { return body + Checksum(body) + ETX; }

// Each string holds one state character per operand, number n at index n - 1. Its length is also
// the limit for forcing an operand: with twelve 'I' characters, CW takes numbers 1 to 12.
FakeRelay::FakeRelay()
{
    m_state.operands['I'] = std::string(12, '0');
    m_state.operands['X'] = std::string(12, '0');
    m_state.operands['Y'] = std::string(12, '0');
    m_state.operands['Q'] = std::string(8, '0');
    m_state.operands['L'] = std::string(8, '0');
    m_state.operands['M'] = std::string(63, '0');
    m_state.operands['N'] = std::string(63, '0');
    // The ladder editor's monitor also reads the T, C, G and R groups: a
    // relay started without them refused every poll with error '1'.
    for (char g : {'H', 'T', 'C', 'G', 'R'})
        m_state.operands[g] = std::string(31, '0');
    m_state.operands['Z'] = std::string(4, '0');
    m_state.operands['S'] = std::string(1, '0');
    m_state.operands['P'] = std::string(2, '0');
    m_state.blockStates = std::string(65, '0');
}

FakeRelay::~FakeRelay() { Stop(); }

bool FakeRelay::StartPty()
{
    int m = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m < 0)
        return false;
    if (grantpt(m) != 0 || unlockpt(m) != 0) {
        ::close(m);
        return false;
    }
    const char* name = ptsname(m);
    if (!name) {
        ::close(m);
        return false;
    }
    m_devicePath = name;
    // Our own hold on the slave keeps the terminal alive while the link is
    // closed; raw mode so nothing we send is echoed or translated.
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0) {
        ::close(m);
        return false;
    }
    MakeRaw(m_slave);
    m_master = m;
    if (pipe2(m_wake, O_CLOEXEC) != 0)
        return false;
    m_thread = std::thread([this] { Serve(); });
    return true;
}

bool FakeRelay::StartTcp()
{
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    int one = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one it was.
    a.sin_port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 4) != 0) {
        ::close(s);
        return false;
    }
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    m_listen = s;
    if (pipe2(m_wake, O_CLOEXEC) != 0)
        return false;
    m_thread = std::thread([this] { Serve(); });
    return true;
}

// The thread must be gone before its descriptors are closed. Setting them to -1 makes a second
// call, such as the one from the destructor, do nothing.
void FakeRelay::Stop()
{
    if (m_thread.joinable()) {
        char c = 'q';
        if (::write(m_wake[1], &c, 1) < 0) {
        }
        m_thread.join();
    }
    for (int* fd : {&m_wake[0], &m_wake[1], &m_master, &m_slave, &m_listen, &m_conn}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

// Returns a copy, so the caller sees one consistent moment and later changes do not show in it.
RelayState FakeRelay::State() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_state;
}

// The change runs with m_lock held. It must not call State, Frames or another method that takes
// the lock, or the thread blocks on itself.
void FakeRelay::Update(const std::function<void(RelayState&)>& change)
{
    std::lock_guard<std::mutex> g(m_lock);
    change(m_state);
}

// Faults are used in the order queued, one use per arriving frame. With times 2 the entry serves
// two frames and is then removed; with zero or less it stays at the front until ClearFaults,
// holding back those queued after it.
void FakeRelay::QueueFault(const Fault& fault, int times)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_faults.emplace_back(fault, times);
}

void FakeRelay::ClearFaults()
{
    std::lock_guard<std::mutex> g(m_lock);
    m_faults.clear();
}

// The prefix is matched against the command letters, which start at byte 5 of a frame. An empty
// function removes the entry. Responders are called from Answer under m_lock, so they must not
// call back into methods that lock it.
void FakeRelay::SetResponder(const std::string& prefix, std::function<std::string(const std::string&)> responder)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (responder)
        m_responders[prefix] = std::move(responder);
    else
        m_responders.erase(prefix);
}

void FakeRelay::SetSilenceHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_silenceHook = std::move(hook);
}

std::vector<std::string> FakeRelay::Frames() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_frames;
}

std::vector<std::chrono::steady_clock::time_point> FakeRelay::FrameTimes() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_frameTimes;
}

// Counts by command letters, from byte 5 on. The log is filled before any check, so frames with a
// bad checksum or for another station count too. The size test keeps compare from throwing on a
// short frame.
int FakeRelay::FrameCount(const std::string& prefix) const
{
    std::lock_guard<std::mutex> g(m_lock);
    int n = 0;
    for (const std::string& f : m_frames)
        if (f.size() > 5 && f.compare(5, prefix.size(), prefix) == 0)
            ++n;
    return n;
}

void FakeRelay::ClearFrames()
{
    std::lock_guard<std::mutex> g(m_lock);
    m_frames.clear();
    m_frameTimes.clear();
}

// The wake pipe is in slot 0, the listener, if there is one, in slot 1, and the data descriptor
// comes last. The list is rebuilt on each pass, because m_conn changes as clients come and go.
void FakeRelay::Serve()
{
    std::string pending;
    std::string updatePending; // update mode: bytes of a frame not yet whole
    std::chrono::steady_clock::time_point updateFrameStart;
    for (;;) {
        pollfd p[3];
        int n = 0;
        p[n++] = {m_wake[0], POLLIN, 0};
        int dataFd = m_master >= 0 ? m_master : m_conn;
        if (m_listen >= 0)
            p[n++] = {m_listen, POLLIN, 0};
        int dataIdx = -1;
        if (dataFd >= 0) {
            dataIdx = n;
            p[n++] = {dataFd, POLLIN, 0};
        }
        if (::poll(p, nfds_t(n), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (p[0].revents)
            return;
        if (m_listen >= 0 && (p[1].revents & POLLIN)) {
            int c = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0) {
                // A new client replaces the current one, and the half frame the old one may have
                // left is thrown away so it cannot join up with the new client's first bytes.
                if (m_conn >= 0)
                    ::close(m_conn);
                m_conn = c;
                pending.clear();
            }
            // Back to the top: dataFd may still hold the connection just closed, so it has to be
            // chosen again before reading.
            continue;
        }
        if (dataIdx < 0 || !p[dataIdx].revents)
            continue;
        char buf[512];
        ssize_t got = ::read(dataFd, buf, sizeof buf);
        if (got <= 0) {
            // A TCP client that has gone leaves the listener waiting for the next one. The
            // pseudo-terminal is kept open instead, and the short sleep stops the loop from
            // spinning while reads fail.
            if (m_conn >= 0 && dataFd == m_conn) {
                ::close(m_conn);
                m_conn = -1;
            } else
                ::usleep(10000);
            continue;
        }
        // In update mode the bytes are not cut at STX and ETX but go on as they come. The start
        // time is taken only when nothing is pending, so it marks the first byte of a frame even
        // if the rest arrives in later reads.
        if (InUpdateMode()) {
            if (updatePending.empty())
                updateFrameStart = std::chrono::steady_clock::now();
            updatePending.append(buf, std::size_t(got));
            HandleUpdateBytes(updatePending, updateFrameStart);
            continue;
        }
        // One read may bring part of a frame or several frames, so bytes collect in pending and
        // the inner loop takes out whole frames until none is left.
        pending.append(buf, std::size_t(got));
        for (;;) {
            std::size_t s = pending.find(STX);
            if (s == std::string::npos) {
                pending.clear();
                break;
            }
            std::size_t e = pending.find(ETX, s);
            if (e == std::string::npos) {
                // The frame is not finished: drop the noise before STX and keep the rest for the
                // next read. A start without an end is given up once it passes 1024 bytes.
                pending.erase(0, s);
                if (pending.size() > 1024)
                    pending.clear();
                break;
            }
            std::string frame = pending.substr(s, e - s + 1);
            pending.erase(0, e + 1);
            HandleFrame(frame);
        }
    }
}

// Tries send first, where MSG_NOSIGNAL prevents a SIGPIPE if the client has gone; the
// pseudo-terminal is not a socket, so ENOTSOCK leads to write. The loop finishes partial writes,
// and an error drops the rest.
void FakeRelay::Send(const std::string& bytes)
{
    int fd = m_master >= 0 ? m_master : m_conn;
    std::size_t done = 0;
    while (fd >= 0 && done < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == ENOTSOCK)
            n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
}

// The frame is logged and the fault taken under the lock, which is then released because Answer
// takes the same mutex itself. Answer runs whatever the fault is, so a command changes the state
// even when its reply is lost or spoiled.
void FakeRelay::HandleFrame(const std::string& frame)
{
    const auto arrived = std::chrono::steady_clock::now();
    Fault fault;
    std::string reply;
    unsigned baud = 0;
    std::function<void()> silenceHook;
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_frames.push_back(frame);
        m_frameTimes.push_back(arrived);
        baud = m_state.lineBaud;
        silenceHook = m_silenceHook;
        if (!m_faults.empty()) {
            fault = m_faults.front().first;
            // Counting down by frame, not by reply: a frame that Answer leaves unanswered uses up
            // a fault as well.
            int& times = m_faults.front().second;
            if (times > 0 && --times == 0)
                m_faults.pop_front();
        }
    }
    reply = Answer(frame);
    if (reply.empty() || fault.kind == Fault::NoReply) {
        // Called on the copy and outside the lock, so the hook may use the relay's locking
        // methods.
        if (silenceHook)
            silenceHook();
        return;
    }
    switch (fault.kind) {
    case Fault::BadChecksum:
        // Changes the last checksum digit, to '1' if it was '0' and to '0' otherwise, so the
        // result never matches.
        reply[reply.size() - 2] = reply[reply.size() - 2] == '0' ? '1' : '0';
        break;
    case Fault::LowerChecksum:
        // Touches the two checksum digits only. "3A" becomes "3a", while a checksum without
        // letters, such as "35", goes out unchanged.
        for (std::size_t i = reply.size() - 3; i < reply.size() - 1; ++i)
            if (reply[i] >= 'A' && reply[i] <= 'F')
                reply[i] = char(reply[i] + 32);
        break;
    case Fault::ShortReply:
        // Half the length cuts off ETX, so the receiver sees a frame that never ends.
        reply.resize(reply.size() / 2);
        break;
    case Fault::OtherStation: {
        // The next station number, with 99 wrapping to "00". The checksum is made anew, so the
        // frame is well formed and only the station is wrong.
        int other = (Dec2At(frame, 2) + 1) % 100;
        std::string body = reply.substr(0, reply.size() - 3);
        body.replace(2, 2, Dec(other, 2));
        reply = Finish(body);
        break;
    }
    case Fault::ErrorReply:
        // Takes the place of the real reply, with the request's own station digits and byte 4.
        // What the command did to the state is not undone.
        reply = Finish(std::string() + STX + '%' + frame.substr(2, 3) + fault.code + '0');
        break;
    case Fault::Delay:
        ::usleep(useconds_t(fault.delayMs) * 1000);
        break;
    case Fault::Garbage:
        // Produces letters from 'G' to 'Z' only ("GNUH..."), so neither STX nor ETX nor a digit
        // turns up in it.
        for (std::size_t i = 0; i < reply.size(); ++i)
            reply[i] = char('G' + (i * 7) % 20);
        break;
    default:
        break;
    }
    if (baud > 0) {
        // The request left the PC at the rate of the line, the reply goes back at it.
        const double seconds = double(frame.size() + reply.size()) * 10.0 / double(baud);
        // Ten bits a byte: a 13-byte request and a 17-byte reply at 9600 baud take 30 * 10 / 9600
        // s, or 31.25 ms. The time runs from the arrival of the request, so a Delay fault is
        // absorbed in it and not added.
        std::this_thread::sleep_until(arrived + std::chrono::microseconds(long(seconds * 1e6)));
    }
    Send(reply);
}

namespace {

// The record of a written frame: its data from byte 7 up to the checksum.
std::string RecordData(const std::string& frame)
{
    // Seven bytes of head and three of tail are not data, so a 14-byte frame yields four
    // characters.
    return frame.size() > 10 ? frame.substr(7, frame.size() - 10) : std::string();
}

// A block record as the relay sends it back: the written record, padded with
// '0' to the length the relay keeps for its kind.
std::string BlockRecordReply(const std::string& frame)
{
    std::string d = RecordData(frame);
    const char group = d.size() > 5 ? d[4] : '0', kind = d.size() > 5 ? d[5] : '0';
    std::size_t frameLength = frame.size();
    // This kind has a fixed length of 38 - 10 = 28 characters; the resize below pads a shorter
    // record and cuts a longer one. Other kinds keep the length they were written with.
    if (group == '1' && kind == 'T')
        frameLength = 38;
    d.resize(frameLength > 10 ? frameLength - 10 : d.size(), '0');
    return d;
}

// A block record of the older generation as the relay sends it back. Logic,
// counter, clock and comparator records come back as written; a timer's
// fields move into the relay's own read layout, its times kept in four
// digits (or the source written in their place and a blank).
std::string LegacyBlockRecordReply(const std::string& frame)
{
    const std::string d = RecordData(frame); // d[i] is byte 7 + i
    // The block name takes three characters here, not four as in the newer records, so group and
    // kind sit one place earlier.
    if (d.size() < 5 || d[3] != '1' || d[4] != 'T')
        return d;
    // Lets the code below use byte positions of the frame; a position past the end of the record
    // reads as '0'.
    auto at = [&d](int byte) { return std::size_t(byte - 7) < d.size() ? d[std::size_t(byte - 7)] : '0'; };
    // Yields four characters either way. For time(22, 26), a digit at 22 means a number and bytes
    // 23 to 26 are taken; otherwise bytes 22 to 24 name the source and a blank fills up.
    auto time = [&](int first, int last) {
        std::string t;
        if (at(first) >= '0' && at(first) <= '9') {
            for (int b = last - 3; b <= last; ++b)
                t += at(b);
        } else {
            for (int b = first; b < first + 3; ++b)
                t += at(b);
            t += ' ';
        }
        return t;
    };
    std::string r;
    for (int b = 7; b <= 14; ++b)
        r += at(b);
    if (at(12) == '7') { // mode 6: two timers
        r += at(15);
        r += at(16);
        for (int b = 17; b <= 20; ++b)
            r += at(b);
        r += time(21, 25);
        r += at(26);
        r += time(27, 31);
    } else {
        // Two zeros stand where the two-timer layout has bytes 15 and 16. The result is 8 + 2 + 7
        // + 4 = 21 characters, against 23 for two timers.
        r += "00";
        for (int b = 15; b <= 21; ++b)
            r += at(b);
        r += time(22, 26);
    }
    return r;
}

// The written counter record of that number character, or none.
const std::string* LegacyCounterRecord(const std::map<std::string, std::string>& program, char number)
{
    // If several blocks use the same number character, the lowest block wins, as the map is sorted
    // by key. The pointer leads into the map, so it is good only while the caller holds the lock
    // and leaves the record alone.
    for (const auto& [key, frame] : program)
        if (key.compare(0, 4, "DW B") == 0 && frame.size() > 14 && frame[10] == '1' && frame[11] == 'C' &&
            frame[14] == number)
            return &frame;
    return nullptr;
}

} // namespace

// Works out the whole reply under m_lock; an empty string means the relay stays silent. The order
// of the checks decides which error a doubtful request gets: form, checksum, responders, station,
// byte 4, then the ladder and monitor handlers before the commands below.
std::string FakeRelay::Answer(const std::string& f)
{
    std::lock_guard<std::mutex> g(m_lock);
    RelayState& st = m_state;
    auto error = [&](char code) { return Finish(std::string() + STX + '%' + f.substr(2, 3) + code + '0'); };
    if (f.size() < 10 || f[1] != '?')
        return std::string();
    // Checked before the station, so a damaged frame is refused with '1' even if it was meant for
    // another station.
    if (!ChecksumOk(f))
        return error('1');
    const std::string cmd = f.substr(5, f.size() - 8); // letters and parameters
    // The responder's string goes out as the complete reply, framing included. It is asked before
    // the station, password and running checks, so it has to make those itself if they matter.
    for (auto& r : m_responders)
        if (cmd.compare(0, r.first.size(), r.first) == 0)
            return r.second(f);

    // "IR" is answered whatever station it names, which lets a client that does not know the
    // number ask for it. Byte 4 must still match.
    const bool identify = cmd.compare(0, 2, "IR") == 0;
    if (!identify && Dec2At(f, 2) != st.station)
        return st.errorOnWrongStation ? error('9') : std::string();
    if (f[4] != st.brand)
        return error('A');
    if (std::string ladder; st.ladder && AnswerLadder(st, f, ladder))
        return ladder;

    // A reply: STX, '#', the request's station digits, byte 4, the first two
    // command letters, data.
    auto ok = [&](const std::string& data) {
        return Finish(std::string() + STX + '#' + f.substr(2, 2) + st.replyByte4 + f.substr(5, 2) + data);
    };
    // Having a password is not enough to refuse a command; the relay also has to be not yet
    // unlocked by "PA".
    const bool locked = st.passwordSet && !st.unlocked;
    const std::size_t n = f.size();
    // Firmware 2.5 gives 25 and counts as old, 2.6 gives 26 and counts as new. This choice sets
    // record lengths, key widths and defaults further down.
    const bool newGen = st.fwMajor * 10 + st.fwMinor > 25;
    if (std::string monitored = LadderMonitorAnswer(st, f); !monitored.empty()) return monitored;

    if (identify)
        return ok(Dec(st.station, 2) + "00");
    if (cmd.compare(0, 2, "IW") == 0) {
        int s = Dec2At(f, 7);
        if (s < 0)
            return error('4');
        // The reply still carries the old station, because ok copies the digits of the request;
        // the new number applies from the next frame.
        st.station = s;
        return ok("");
    }
    if (cmd.compare(0, 2, "MR") == 0)
        return ok(std::string(1, st.running ? '1' : '0') + char('0' + st.fwMajor) + char('0' + st.fwMinor) +
            Hex2(st.modelCode) + (st.passwordSet ? '1' : '0'));
    if (cmd.compare(0, 2, "PA") == 0) {
        int p = 0;
        // Four hex digits, most significant first: "1234" goes through 1, 18 and 291 to 4660.
        for (int i = 7; i < 11; ++i) {
            int d = DigitAt(f, std::size_t(i));
            if (d < 0)
                return error('4');
            p = p * 16 + d;
        }
        // On an open relay that stores passwords, "PA" sets a new one, and 0000 removes it.
        // Otherwise the value is compared with the stored one.
        if (st.storesPassword && !locked) {
            st.passwordSet = p != 0;
            st.password = p;
            st.unlocked = true;
            return ok("0");
        }
        bool accepted = !st.passwordSet || p == st.password;
        if (accepted)
            st.unlocked = true;
        // A wrong password is an ordinary reply with data '1', not an error frame. Without a
        // password set, any value is accepted.
        return ok(accepted ? "0" : "1");
    }
    if (cmd.compare(0, 2, "CW") == 0 && n == 14) {
        // Forces one operand: its letter, two hex digits of its number, '0'/'1'.
        auto it = st.operands.find(f[7]);
        const int number = DigitAt(f, 8) * 16 + DigitAt(f, 9);
        if (it == st.operands.end() || number < 1 || number > int(it->second.size()) ||
            (f[10] != '0' && f[10] != '1'))
            return error('4');
        // Numbers start at 1: "I0C1" is operand 12 and sets the character at index 11.
        it->second[std::size_t(number - 1)] = f[10];
        return ok("");
    }
    if (cmd == "RU" || cmd == "ST") {
        if (locked)
            return error('3');
        st.running = cmd == "RU";
        // Starting the relay can close it again, so a later "ST" is refused with '3' until "PA"
        // has been sent.
        if (st.running && st.locksWhenRunning && st.passwordSet)
            st.unlocked = false;
        return ok("");
    }
    if (cmd == "CL" || cmd == "EW") {
        // Running is tested before the password, so a relay that is both running and locked
        // answers '2'.
        if (st.running)
            return error('2');
        if (locked)
            return error('3');
        if (cmd == "CL") {
            // Only the records that reads look up are dropped; the list of frames in written keeps
            // its entries.
            st.blocks.clear();
            st.program.clear();
            st.programEnded = false;
        } else {
            st.programEnded = true;
        }
        return ok("");
    }
    if (cmd.compare(0, 2, "SR") == 0) {
        if (n == 10)
            return ok(std::string(1, HexChar(st.language)) + (st.diagramMode ? '1' : '0') +
                char('0' + st.memoryKeep) + char('0' + st.remoteIo) + char('0' + st.backlight) +
                char('0' + st.setting4));
        char k = f[7];
        if (k == 'U' && n == 11)
            return ok(std::string("U") + Hex2(st.language) + Hex2(st.lcdCharSet) + Hex2(st.coilRec) +
                Hex2(st.extSetting) + "0000");
        if (k == 'V' && n == 11)
            return ok(std::string("V") + char('0' + st.fwMajor) + char('0' + st.fwMinor) + char('0' + st.fwThird));
        if (k == 'M' && n == 11)
            return ok(std::string("M") + char('0' + st.swm[0]) + char('0' + st.swm[1]) + char('0' + st.swm[2]) +
                char('0' + st.swm[3]) + Dec(st.swm[4], 2) + char('0' + st.swm[5]));
        if (k == 'N' && n == 11) {
            // The fields do not follow the index order: 4 and 5 go before 3, 9 and 10 before 8, 14
            // and 15 before 13. The "SW" branch for 'N' reads the same order, and the two must be
            // changed together.
            const int* v = st.swn;
            std::string d = "N";
            d += HexChar(v[0]);
            d += Dec(v[1], 2);
            d += HexChar(v[2]);
            d += Dec(v[4], 2);
            d += HexChar(v[5]);
            d += Dec(v[3], 2);
            d += Dec(v[6], 2);
            d += HexChar(v[7]);
            d += Dec(v[9], 2);
            d += HexChar(v[10]);
            d += Dec(v[8], 2);
            d += Dec(v[11], 2);
            d += HexChar(v[12]);
            d += Dec(v[14], 2);
            d += HexChar(v[15]);
            d += Dec(v[13], 2);
            return ok(d);
        }
        return error('1');
    }
    if (cmd.compare(0, 2, "SW") == 0) {
        // The frame length tells the forms apart: six settings make 10 + 6 = 16 bytes.
        if (n == 16) {
            st.language = DigitAt(f, 7);
            // The edit-mode character: '1' puts the relay into diagram edit mode, '0' into ladder mode.
            st.diagramMode = f[8] == '1';
            st.memoryKeep = DigitAt(f, 9);
            st.remoteIo = DigitAt(f, 10);
            st.backlight = DigitAt(f, 11);
            st.setting4 = DigitAt(f, 12);
            return ok("");
        }
        if (n == 18 && f[7] == 'M') {
            for (int i = 0; i < 4; ++i)
                st.swm[i] = DigitAt(f, std::size_t(8 + i));
            st.swm[4] = Dec2At(f, 12);
            st.swm[5] = DigitAt(f, 14);
            return ok("M");
        }
        // The 'N' and its 25 digits make 26 data characters, hence 36 bytes, in the same order as
        // the "SR" reply.
        if (n == 36 && f[7] == 'N') {
            int* v = st.swn;
            v[0] = DigitAt(f, 8);
            v[1] = Dec2At(f, 9);
            v[2] = DigitAt(f, 11);
            v[4] = Dec2At(f, 12);
            v[5] = DigitAt(f, 14);
            v[3] = Dec2At(f, 15);
            v[6] = Dec2At(f, 17);
            v[7] = DigitAt(f, 19);
            v[9] = Dec2At(f, 20);
            v[10] = DigitAt(f, 22);
            v[8] = Dec2At(f, 23);
            v[11] = Dec2At(f, 25);
            v[12] = DigitAt(f, 27);
            v[14] = Dec2At(f, 28);
            v[15] = DigitAt(f, 30);
            v[13] = Dec2At(f, 31);
            return ok("N");
        }
        if (n == 23) {
            // The other letters of this length are acknowledged without storing anything.
            if (f[7] == 'U') {
                st.language = DigitAt(f, 8) * 16 + DigitAt(f, 9);
                st.lcdCharSet = DigitAt(f, 10) * 16 + DigitAt(f, 11);
                st.coilRec = DigitAt(f, 12) * 16 + DigitAt(f, 13);
                st.extSetting = DigitAt(f, 14) * 16 + DigitAt(f, 15);
            }
            return ok(std::string(1, f[7]));
        }
        return error('1');
    }
    if (cmd == "XR")
        return ok(std::string(1, char('0' + st.expansionUnits)) + char('0' + st.expansionSwitches));
    if (cmd.compare(0, 2, "XW") == 0) {
        st.expansionUnits = DigitAt(f, 7);
        st.expansionSwitches = DigitAt(f, 8);
        return ok("");
    }
    if (cmd.compare(0, 2, "AR") == 0) {
        int c = DigitAt(f, 7);
        if (c < 1 || c > 8)
            return error('4');
        int off = st.analogOffset[c - 1];
        return ok(Dec(st.analogGain[c - 1], 3) + (off >= 0 ? '+' : '-') + Dec(off < 0 ? -off : off, 2));
    }
    if (cmd.compare(0, 2, "AW") == 0) {
        int c = DigitAt(f, 7);
        if (c < 1 || c > 8)
            return error('4');
        st.analogGain[c - 1] = DigitAt(f, 8) * 100 + DigitAt(f, 9) * 10 + DigitAt(f, 10);
        int mag = Dec2At(f, 12);
        // The sign is a character of its own before two digits: "-05" stores -5, and "AR" sends it
        // back in the same form.
        st.analogOffset[c - 1] = f[11] == '+' ? mag : -mag;
        return ok("");
    }
    if (cmd.compare(0, 5, "BRR01") == 0)
        return ok(std::string("0") + char('0' + st.weekday) + Dec(st.hour, 2) + Dec(st.minute, 2) +
            Dec(st.second, 2) + Dec(st.year, 2) + Dec(st.month, 2) + Dec(st.day, 2));
    if (cmd.compare(0, 6, "BWR010") == 0) {
        st.weekday = DigitAt(f, 11);
        st.hour = Dec2At(f, 12);
        st.minute = Dec2At(f, 14);
        st.second = Dec2At(f, 16);
        st.year = Dec2At(f, 18);
        st.month = Dec2At(f, 20);
        st.day = Dec2At(f, 22);
        return ok("R01");
    }
    if (newGen && (cmd.compare(0, 5, "BRP01") == 0 || cmd.compare(0, 5, "BRP02") == 0) && n == 13) {
        // "BRP01" gives index 0 and "BRP02" index 1. The two reply forms differ in order as well
        // as width: the short one sends value 0 first in four digits, the long one value 1 first
        // in five.
        const int c = cmd[4] - '1';
        const std::string head = cmd.substr(2, 3) + st.pwmStep[c];
        if (st.pwmShortForm)
            return ok(head + Dec(st.pwmValue[c][0], 4) + Dec(st.pwmValue[c][1], 4));
        return ok(head + Dec(st.pwmValue[c][1], 5) + Dec(st.pwmValue[c][0], 5));
    }
    if (cmd.compare(0, 5, "BRG01") == 0) {
        std::string d;
        for (int k = 0; k < 8; ++k)
            d += Dec(st.analogValue[k], 4);
        return ok(d);
    }
    if (cmd.compare(0, 2, "CR") == 0 && n == 13) {
        char group = f[7];
        if (group == 'B')
            return ok(newGen ? st.blockStates : st.blockStates.substr(0, 25));
        auto it = st.operands.find(group);
        if (it == st.operands.end())
            return error('1');
        // The older generation reports 15 states of these groups.
        if (!newGen && std::string("MNHTCGR").find(group) != std::string::npos)
            return ok(it->second.substr(0, 15));
        if (!newGen && group == 'P')
            return ok(it->second.substr(0, 1));
        return ok(it->second);
    }
    if (!newGen && n == 13 && (cmd.compare(0, 4, "BRT0") == 0 || cmd.compare(0, 4, "BRC0") == 0)) {
        // One timer or counter by its number character.
        const int number = DigitAt(f, 9);
        // A timer's reply repeats its number character, a counter's does not. A number with no
        // stored value reads as 0.
        if (cmd[2] == 'T') {
            auto it = st.timerValues.find(number);
            return ok(std::string(1, f[9]) + Dec(it == st.timerValues.end() ? 0 : it->second, 4));
        }
        auto it = st.counterValues.find(number);
        const int v = it == st.counterValues.end() ? 0 : it->second;
        const std::string* record = LegacyCounterRecord(st.program, f[9]);
        if (record && (*record)[12] == '8')
            return ok("0050" + Dec(v, 6)); // mode 7: its interval time first
        return ok(Dec(v, 6));
    }
    if (!newGen && cmd.compare(0, 5, "BRP01") == 0)
        return ok(std::string(1, st.pwmSetting) + std::string(11, '0'));
    if (cmd.compare(0, 3, "DRB") == 0) {
        if (locked)
            return error('3');
        int block = n == 14 ? DigitAt(f, 8) * 100 + DigitAt(f, 9) * 10 + DigitAt(f, 10) : Dec2At(f, 8);
        if (n == 14 && block == 999) {
            // The directory: 65 hex digits, slot 4i + 1 in bit 0 of digit i.
            int digits[65] = {};
            // Block 6 is bit 1 of digit 1, so alone it makes that digit '2'. Blocks set directly
            // in the state and records written under three-digit names both count.
            for (int b = 1; b <= 260; ++b)
                if (st.blocks.count(b) || st.program.count("DW B" + Dec(b, 3)))
                    digits[(b - 1) / 4] |= 1 << ((b - 1) % 4);
            std::string d;
            for (int v : digits)
                d += HexChar(v);
            return ok(d);
        }
        // Blocks placed in the state come first and go out as they stand; written records are
        // looked at only when there is none.
        auto it = st.blocks.find(block);
        if (it != st.blocks.end())
            return ok(it->second);
        if (n == 13 && !newGen) {
            auto w = st.program.find("DW B" + Dec(block, 2));
            if (w != st.program.end())
                return ok(LegacyBlockRecordReply(w->second));
        }
        if (n == 14) {
            auto w = st.program.find("DW B" + Dec(block, 3));
            if (w != st.program.end())
                return ok(BlockRecordReply(w->second));
        }
        // An empty block: its label, then the state characters '0', '0'.
        return ok(n == 14 ? "B" + Dec(block, 3) + "00" : "B" + Dec(block, 2) + "00");
    }
    if (cmd.compare(0, 2, "PR") == 0 && n == 16) {
        // An analog output: the record written, or no constant and no source.
        auto w = st.program.find("PW " + f.substr(7, 4));
        if (w != st.program.end())
            return ok(RecordData(w->second));
        return ok(f.substr(7, 4) + "01" + "0" + "000000");
    }
    if (cmd.compare(0, 2, "OR") == 0 && n == 13) {
        // A coil: the record written, or its name and blank source fields.
        const std::string name = f.substr(7, 3);
        auto w = st.program.find("OW " + name);
        if (w != st.program.end())
            return ok(RecordData(w->second));
        std::size_t len = newGen ? 7 : 6; // the data of a Q, Y, M or N record
        switch (f[7]) {
        case 'H': len = newGen ? 72 : 55; break;
        case 'L': len = newGen ? 15 : 13; break;
        case 'S': len = newGen ? 15 : 11; break;
        case 'P': len = newGen ? 20 : 96; break;
        default: break;
        }
        // The length includes the three-character name, so a 'Q' coil on newer firmware gets four
        // blanks.
        std::string d = name + std::string(len - 3, ' ');
        return ok(d);
    }
    if (cmd.compare(0, 4, "HRDR") == 0 && n == 16) {
        // Four registers as the relay keeps them: the sign '-' or '0', then five digits.
        const std::string first = f.substr(9, 2);
        std::string d = "DR" + first + "04";
        // Found only under the first register number used in the write. After a write starting at
        // 01, a read starting at 02 does not find that frame and gives zeros unless one was
        // written at 02.
        auto w = st.program.find("HWDR " + first);
        for (int k = 0; k < 4; ++k) {
            std::string field = "000000";
            if (w != st.program.end()) {
                field = w->second.substr(std::size_t(13 + 6 * k), 6);
                if (field[0] == '1')
                    field[0] = '-'; // the extra frame marks a negative value with '1'
            }
            d += field;
        }
        return ok(d);
    }
    if (cmd.compare(0, 2, "UR") == 0 && n == 12) {
        auto w = st.program.find("UW " + f.substr(7, 2));
        if (w != st.program.end())
            return ok(RecordData(w->second));
        return ok(f.substr(7, 2) + std::string(64, '0'));
    }
    if (cmd.compare(0, 2, "DW") == 0 || cmd.compare(0, 2, "OW") == 0 || cmd.compare(0, 2, "PW") == 0 ||
        cmd.compare(0, 2, "UW") == 0 || cmd.compare(0, 2, "HW") == 0) {
        // The write commands share these two checks, so a refused frame reaches neither the log
        // nor the program.
        if (st.running)
            return error('2');
        if (locked)
            return error('3');
        // Keeps repeated writes as well, while the program map below holds just the last frame for
        // a key.
        st.written.push_back(f);
        // The record's key: its letters and the name or number it carries.
        std::string key;
        if (cmd.compare(0, 2, "HW") == 0)
            key = "HWDR " + f.substr(9, 2);
        else if (cmd[0] == 'U')
            key = "UW " + f.substr(7, 2);
        else if (cmd[0] == 'O')
            key = "OW " + f.substr(7, 3);
        else if (cmd[0] == 'D' && !newGen)
            key = "DW " + f.substr(7, 3);
        else
            key = cmd.substr(0, 2) + " " + f.substr(7, 4);
        // The key must be built just as the read branches build theirs. Older block names take
        // three characters and newer ones four, so block 5 is "DW B05" or "DW B005".
        st.program[key] = f;
        // Write acknowledgements differ in length by record kind.
        std::size_t dataLen = 3;
        // 'O' records keep the default of three characters. The echo is the start of the record's
        // data, cut to this length; for 'U' on old firmware it is empty.
        if (cmd[0] == 'D')
            dataLen = newGen ? 4 : 3;
        else if (cmd[0] == 'P' || cmd[0] == 'H')
            dataLen = 6;
        else if (cmd[0] == 'U')
            dataLen = newGen ? 2 : 0;
        std::string echo = f.substr(7, dataLen);
        echo.resize(dataLen, '0');
        return ok(echo);
    }
    // Unknown commands, and known ones whose length or parameters fitted no branch, end here with
    // the same code as a bad checksum.
    return error('1');
}

} // namespace fakerelay
