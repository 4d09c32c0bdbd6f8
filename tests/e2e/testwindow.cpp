#include "tests/e2e/testwindow.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace e2e {

namespace {

// The window's size; where and how big it shows does not matter.
constexpr std::uint16_t kTestWindowSide = 100;
// The root property a nudge changes: a name of the tests' own, which no
// program reads.
constexpr const char* kNudgeProperty = "_VLM_TEST_NUDGE";
// How many windows _NET_CLIENT_LIST is read for at most.
constexpr std::uint32_t kMostClients = 1024;
// Bits of a 32-bit property item.
constexpr std::uint8_t kItemBits = 32;

} // namespace

TestWindow::TestWindow(const std::string& display)
{
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    m_connection = c;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

TestWindow::~TestWindow()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

std::uint32_t TestWindow::Atom(const char* name)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const std::uint32_t atom = r ? r->atom : std::uint32_t(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

bool TestWindow::Map(const std::string& title)
{
    if (!m_connection)
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, kTestWindowSide, kTestWindowSide, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        std::uint32_t(title.size()), title.data());
    xcb_map_window(m_connection, m_window);
    return xcb_flush(m_connection) > 0;
}

bool TestWindow::Managed()
{
    if (!m_connection || !m_window)
        return false;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, m_window, Atom("WM_STATE"), XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
        nullptr);
    const bool managed = r && r->type != XCB_ATOM_NONE;
    std::free(r);
    return managed;
}

bool TestWindow::Listed()
{
    if (!m_connection || !m_window)
        return false;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, m_root, Atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, kMostClients), nullptr);
    bool listed = false;
    if (r && r->format == kItemBits) {
        const auto* ids = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
        const int count = xcb_get_property_value_length(r) / int(sizeof(std::uint32_t));
        for (int i = 0; i < count && !listed; ++i)
            listed = ids[i] == m_window;
    }
    std::free(r);
    return listed;
}

void TestWindow::Nudge()
{
    if (!m_connection)
        return;
    ++m_nudges;
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, Atom(kNudgeProperty), XCB_ATOM_CARDINAL, kItemBits,
                        1, &m_nudges);
    xcb_flush(m_connection);
}

void TestWindow::Destroy()
{
    if (!m_connection || !m_window)
        return;
    xcb_destroy_window(m_connection, m_window);
    xcb_flush(m_connection);
}

std::string TestWindow::Id() const
{
    char id[16];
    std::snprintf(id, sizeof id, "0x%x", unsigned(m_window));
    return id;
}

} // namespace e2e
