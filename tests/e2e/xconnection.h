// A connection of the test's own to a display, each of whose waits for the
// X server has a time limit: a server that does not answer (stopped, or held
// by another client's grab of it) ends the wait, and the connection says so,
// instead of holding the test until ctest ends it with no evidence.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace e2e {

// Frees what xcb hands over (replies, events).
struct XFree {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using XPtr = std::unique_ptr<T, XFree>;

// An event's kind, without the bit that marks one sent by a client.
inline std::uint8_t EventKind(const xcb_generic_event_t& ev)
{
    constexpr std::uint8_t kSentByClient = 0x80;
    return std::uint8_t(ev.response_type & ~kSentByClient);
}

class XConnection {
public:
    // Connects to `display` (":N"); every wait for the server that follows
    // may take up to `limit`.
    XConnection(const std::string& display, std::chrono::milliseconds limit);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    // Connected, and the server has answered in time so far.
    bool Ok() const;
    // Whether the server let a wait outlast the limit (the connection is
    // then of no more use).
    bool Expired() const { return m_expired; }
    xcb_connection_t* Get() const { return m_c; }
    const xcb_screen_t* Screen() const;
    xcb_window_t Root() const;
    // The atom of `name`, XCB_ATOM_NONE when the server did not tell it.
    xcb_atom_t Atom(const char* name);
    // The reply to the request numbered `sequence` (a cookie's), waited for
    // up to the limit; empty when none came.
    template <class R>
    XPtr<R> Reply(unsigned sequence)
    {
        return XPtr<R>(static_cast<R*>(WaitReply(sequence)));
    }
    // Sends what was asked so far.
    void Flush();
    // Events that came, oldest first, each offered to `take` until it takes
    // one (returns true), up to the limit: whether one was taken. An event
    // `take` passes by is handed to `others`, when given.
    bool WaitEvent(const std::function<bool(const xcb_generic_event_t&)>& take,
                   const std::function<void(const xcb_generic_event_t&)>& others = {});
    // Every event that has come, without waiting, each handed to `each`.
    void DrainEvents(const std::function<void(const xcb_generic_event_t&)>& each);

private:
    void* WaitReply(unsigned sequence);
    // Waits until the server has sent something, up to the end; false (the
    // connection expired) when it sent nothing by then.
    bool WaitReadable(std::chrono::steady_clock::time_point end);

    xcb_connection_t* m_c = nullptr;
    std::chrono::milliseconds m_limit;
    bool m_expired = false;
};

} // namespace e2e
