// A window of the test's own on a display, made and shown as a program makes
// and shows its first window: what tells whether the window manager takes
// the windows shown on the display, and what the pointer does in a window.
#pragma once

#include "tests/e2e/xconnection.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// A pointer event the window had, with the X server's time of it.
struct PointerEvent {
    enum class Kind { Entered, Pressed } What;
    std::uint32_t Time; // milliseconds, the server's clock
};

class TestWindow {
public:
    // Connects to `display` (":N"); each wait for the X server may take up
    // to `limit`. A window is made by Map.
    TestWindow(const std::string& display, std::chrono::milliseconds limit);

    // Makes the window, titled `title`, and asks for it to be shown; false
    // when there is no connection.
    bool Map(const std::string& title);
    // The same, the window asking to be shown with its top left corner at
    // the screen point (x, y), as a place the user chose.
    bool MapAt(const std::string& title, int x, int y);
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
    // Whether the X server has answered every wait in time.
    bool Answering() const { return !m_x.Expired(); }

    // The X server's time now, on the clock it stamps events with; 0 when
    // it did not tell.
    std::uint32_t ServerTime();
    // The pointer's entries into the window and the button presses in it so
    // far, oldest first.
    const std::vector<PointerEvent>& PointerEvents();

private:
    // Notes a pointer event among `ev`.
    void Note(const xcb_generic_event_t& ev);

    XConnection m_x;
    std::uint32_t m_window = 0;
    std::uint32_t m_nudges = 0;
    std::vector<PointerEvent> m_pointer;
};

} // namespace e2e
