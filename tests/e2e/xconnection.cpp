#include "tests/e2e/xconnection.h"

#include <xcb/xcbext.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

// Where an X server of this machine takes connections for display ":N".
constexpr const char* kSocketFolder = "/tmp/.X11-unix/X";
// How often a connection refused for a full queue is tried again.
constexpr std::chrono::milliseconds kConnectStep{10};

// A socket connected to the display's server, -1 when none could be by `end`.
int ConnectSocket(const std::string& display, std::chrono::steady_clock::time_point end)
{
    const std::string path = kSocketFolder + display.substr(display.find(':') + 1);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    // A server that takes no connections now (its queue full) may later.
    while (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if ((errno != EAGAIN && errno != EINTR) || std::chrono::steady_clock::now() >= end) {
            ::close(fd);
            return -1;
        }
        std::this_thread::sleep_for(kConnectStep);
    }
    return fd;
}

} // namespace

XConnection::XConnection(const std::string& display, std::chrono::milliseconds limit) : m_limit(limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    const int fd = ConnectSocket(display, end);
    if (fd < 0)
        return;
    // xcb reads the server's greeting with no time limit of its own: a
    // watch shuts the socket at the limit, which ends that read. xcb gets a
    // copy of the descriptor, which it closes itself.
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0) {
        ::close(fd);
        return;
    }
    std::mutex mutex;
    std::condition_variable changed;
    bool connected = false;
    bool expired = false;
    std::thread watch([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!changed.wait_until(lock, end, [&] { return connected; })) {
            expired = true;
            ::shutdown(fd, SHUT_RDWR);
        }
    });
    m_c = xcb_connect_to_fd(own, nullptr);
    {
        std::lock_guard<std::mutex> lock(mutex);
        connected = true;
    }
    changed.notify_one();
    watch.join();
    ::close(fd);
    m_expired = expired;
}

XConnection::~XConnection()
{
    if (m_c)
        xcb_disconnect(m_c);
}

bool XConnection::Ok() const
{
    return m_c && !m_expired && xcb_connection_has_error(m_c) == 0;
}

const xcb_screen_t* XConnection::Screen() const
{
    return Ok() ? xcb_setup_roots_iterator(xcb_get_setup(m_c)).data : nullptr;
}

xcb_window_t XConnection::Root() const
{
    const xcb_screen_t* screen = Screen();
    return screen ? screen->root : xcb_window_t(XCB_WINDOW_NONE);
}

xcb_atom_t XConnection::Atom(const char* name)
{
    if (!Ok())
        return XCB_ATOM_NONE;
    const auto r =
        Reply<xcb_intern_atom_reply_t>(xcb_intern_atom(m_c, 0, std::uint16_t(std::strlen(name)), name).sequence);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void XConnection::Flush()
{
    if (Ok())
        xcb_flush(m_c);
}

bool XConnection::WaitReadable(std::chrono::steady_clock::time_point end)
{
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        pollfd p{xcb_get_file_descriptor(m_c), POLLIN, 0};
        const int ready = left > 0 ? ::poll(&p, 1, int(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            m_expired = true;
        return ready > 0;
    }
}

void* XConnection::WaitReply(unsigned sequence)
{
    if (!Ok())
        return nullptr;
    xcb_flush(m_c);
    const auto end = std::chrono::steady_clock::now() + m_limit;
    for (;;) {
        // Reads what the server has sent so far, without waiting.
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(m_c, sequence, &reply, &error)) {
            std::free(error);
            return reply;
        }
        if (xcb_connection_has_error(m_c) || !WaitReadable(end))
            return nullptr;
    }
}

bool XConnection::WaitEvent(const std::function<bool(const xcb_generic_event_t&)>& take,
                            const std::function<void(const xcb_generic_event_t&)>& others)
{
    if (!Ok())
        return false;
    xcb_flush(m_c);
    const auto end = std::chrono::steady_clock::now() + m_limit;
    for (;;) {
        while (XPtr<xcb_generic_event_t> ev{xcb_poll_for_event(m_c)}) {
            if (take(*ev))
                return true;
            if (others)
                others(*ev);
        }
        if (xcb_connection_has_error(m_c) || !WaitReadable(end))
            return false;
    }
}

void XConnection::DrainEvents(const std::function<void(const xcb_generic_event_t&)>& each)
{
    if (!Ok())
        return;
    while (XPtr<xcb_generic_event_t> ev{xcb_poll_for_event(m_c)})
        each(*ev);
}

} // namespace e2e
