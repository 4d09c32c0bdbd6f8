#include "tests/e2e/testwindow.h"

#include <cstdio>
#include <cstring>

namespace e2e {

namespace {

// The window's size; where it shows does not matter.
constexpr std::uint16_t kTestWindowSide = 100;
// The root property a nudge changes: a name of the tests' own, which no
// program reads.
constexpr const char* kNudgeProperty = "_VLM_TEST_NUDGE";
// The window's own property whose change tells the server's time.
constexpr const char* kClockProperty = "_VLM_TEST_CLOCK";
// WM_NORMAL_HINTS: its length in items, and the flag of a place the user chose.
constexpr std::uint32_t kSizeHintsItems = 18;
constexpr std::uint32_t kUserPlace = 1;
// How many windows _NET_CLIENT_LIST is read for at most.
constexpr std::uint32_t kMostClients = 1024;
// Bits of a 32-bit property item, and of a text's.
constexpr std::uint8_t kItemBits = 32;
constexpr std::uint8_t kTextBits = 8;

} // namespace

TestWindow::TestWindow(const std::string& display, std::chrono::milliseconds limit) : m_x(display, limit) {}

bool TestWindow::Map(const std::string& title)
{
    return MapAt(title, 0, 0);
}

bool TestWindow::MapAt(const std::string& title, int x, int y)
{
    const xcb_screen_t* screen = m_x.Screen();
    if (!screen)
        return false;
    m_window = xcb_generate_id(m_x.Get());
    const std::uint32_t events =
        XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_x.Get(), XCB_COPY_FROM_PARENT, m_window, screen->root, std::int16_t(x), std::int16_t(y),
                      kTestWindowSide, kTestWindowSide, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_EVENT_MASK, &events);
    // WM_NORMAL_HINTS: its flags, then the place and size they speak of
    // (the fields after them left 0).
    std::uint32_t hints[kSizeHintsItems] = {kUserPlace, std::uint32_t(x), std::uint32_t(y), kTestWindowSide,
                                            kTestWindowSide};
    xcb_change_property(m_x.Get(), XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                        kItemBits, kSizeHintsItems, hints);
    xcb_change_property(m_x.Get(), XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, kTextBits,
                        std::uint32_t(title.size()), title.data());
    xcb_map_window(m_x.Get(), m_window);
    m_x.Flush();
    return m_x.Ok();
}

bool TestWindow::Managed()
{
    if (!m_window)
        return false;
    const xcb_atom_t state = m_x.Atom("WM_STATE");
    const auto r = m_x.Reply<xcb_get_property_reply_t>(
        xcb_get_property(m_x.Get(), 0, m_window, state, XCB_GET_PROPERTY_TYPE_ANY, 0, 1).sequence);
    return r && r->type != XCB_ATOM_NONE;
}

bool TestWindow::Listed()
{
    if (!m_window)
        return false;
    const xcb_atom_t list = m_x.Atom("_NET_CLIENT_LIST");
    const auto r = m_x.Reply<xcb_get_property_reply_t>(
        xcb_get_property(m_x.Get(), 0, m_x.Root(), list, XCB_ATOM_WINDOW, 0, kMostClients).sequence);
    if (!r || r->format != kItemBits)
        return false;
    const auto* ids = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
    const int count = xcb_get_property_value_length(r.get()) / int(sizeof(std::uint32_t));
    for (int i = 0; i < count; ++i)
        if (ids[i] == m_window)
            return true;
    return false;
}

void TestWindow::Nudge()
{
    const xcb_atom_t nudge = m_x.Atom(kNudgeProperty);
    if (nudge == XCB_ATOM_NONE)
        return;
    ++m_nudges;
    xcb_change_property(m_x.Get(), XCB_PROP_MODE_REPLACE, m_x.Root(), nudge, XCB_ATOM_CARDINAL, kItemBits, 1,
                        &m_nudges);
    m_x.Flush();
}

void TestWindow::Destroy()
{
    if (!m_window || !m_x.Ok())
        return;
    xcb_destroy_window(m_x.Get(), m_window);
    m_x.Flush();
}

std::string TestWindow::Id() const
{
    char id[16];
    std::snprintf(id, sizeof id, "0x%x", unsigned(m_window));
    return id;
}

std::uint32_t TestWindow::ServerTime()
{
    const xcb_atom_t clock = m_x.Atom(kClockProperty);
    if (!m_window || clock == XCB_ATOM_NONE)
        return 0;
    // Appending nothing to a property changes nothing, but the server tells
    // the change, stamped with its time.
    xcb_change_property(m_x.Get(), XCB_PROP_MODE_APPEND, m_window, clock, XCB_ATOM_STRING, kTextBits, 0, nullptr);
    std::uint32_t now = 0;
    m_x.WaitEvent(
        [&](const xcb_generic_event_t& ev) {
            const auto& p = reinterpret_cast<const xcb_property_notify_event_t&>(ev);
            if (EventKind(ev) != XCB_PROPERTY_NOTIFY || p.window != m_window || p.atom != clock)
                return false;
            now = p.time;
            return true;
        },
        [this](const xcb_generic_event_t& ev) { Note(ev); });
    return now;
}

const std::vector<PointerEvent>& TestWindow::PointerEvents()
{
    m_x.DrainEvents([this](const xcb_generic_event_t& ev) { Note(ev); });
    return m_pointer;
}

void TestWindow::Note(const xcb_generic_event_t& ev)
{
    switch (EventKind(ev)) {
    case XCB_ENTER_NOTIFY:
        m_pointer.push_back({PointerEvent::Kind::Entered, reinterpret_cast<const xcb_enter_notify_event_t&>(ev).time});
        break;
    case XCB_BUTTON_PRESS:
        m_pointer.push_back({PointerEvent::Kind::Pressed, reinterpret_cast<const xcb_button_press_event_t&>(ev).time});
        break;
    default: break;
    }
}

} // namespace e2e
