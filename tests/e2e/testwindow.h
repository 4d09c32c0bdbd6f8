// A window of the test's own on a display, made and shown as a program makes
// and shows its first window: what tells whether the window manager takes
// the windows shown on the display.
#pragma once

#include <cstdint>
#include <string>

struct xcb_connection_t;

namespace e2e {

class TestWindow {
public:
    // Connects to `display` (":N"); a window is made by Map.
    explicit TestWindow(const std::string& display);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    // Makes the window, titled `title`, and asks for it to be shown; false
    // when there is no connection.
    bool Map(const std::string& title);
    // Whether the window manager has taken the window (given it WM_STATE).
    bool Managed();
    // Whether the window manager lists the window among those it manages
    // (the root's _NET_CLIENT_LIST).
    bool Listed();
    // Changes a property of the root window: an event the window manager
    // hears whatever it waits for.
    void Nudge();
    // Destroys the window.
    void Destroy();
    // "0x...", as the X tools name it.
    std::string Id() const;

private:
    std::uint32_t Atom(const char* name);

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    std::uint32_t m_window = 0;
    std::uint32_t m_nudges = 0;
};

} // namespace e2e
