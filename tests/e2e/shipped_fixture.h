// What every test of a shipped program starts from: its own X display with a
// window manager, and a fake relay on a pseudo-terminal that the program
// lists among its serial ports (VLM_EXTRA_PORTS), as a user's relay would be.
#pragma once

#include "tests/e2e/desktop.h"
#include "tests/relay/fakerelay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace e2e {

// A request's station digits (bytes 2 and 3) and command letters (from byte 5).
constexpr std::size_t kStationAt = 2;
constexpr std::size_t kCommandAt = 5;
// The printable bytes of a request, from the space up to DEL.
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
// A point on a message box's text, as shares of the box's width and height:
// right of its icon, in its first lines, above its buttons.
constexpr double kBoxTextAcross = 0.6;
constexpr double kBoxTextDown = 0.3;
// What the window kind of a tool tip ends with.
constexpr const char* kToolTipWindow = "_TOOLTIP";

// Where the keyboard is once a dialog or message box has closed: with the
// window given (the main window when none is), or, with kNextWindow, in a
// window the program opens next, which the test's next step waits for.
using ThenActive = std::optional<std::string>;
inline const ThenActive kNextWindow = std::string();

class ShippedProgramTest : public testing::Test {
protected:
    Desktop desktop;
    fakerelay::FakeRelay relay;
    std::string mainWindow;
    std::set<std::string> ownWindows; // the program's windows once it is up (main window, palettes)
    // The titles of the program's message boxes and questions (an extended
    // regular expression, set by each program's tests): another window of
    // the program, such as a transfer's progress window, is none.
    std::string boxTitle;

    void SetUp() override
    {
        ASSERT_EQ(desktop.Failure(), "");
        ASSERT_TRUE(relay.StartPty());
        desktop.AddEvidence("relay-frames.txt", [this] { return FramesText(); });
    }
    void TearDown() override
    {
        desktop.LeaveEvidenceIfFailed();
        desktop.Program().Stop();
        relay.Stop();
    }

    // Starts the program and waits for its main window, whose title matches
    // `mainTitle`.
    void Start(const std::string& program, const std::vector<std::string>& args, const std::string& mainTitle)
    {
        ASSERT_TRUE(desktop.StartProgram(program, args, {"VLM_EXTRA_PORTS=" + relay.DevicePath()}));
        mainWindow = desktop.WaitWindow(mainTitle, {}, e2e::kStartLimit);
        ASSERT_NE(mainWindow, "") << program << " showed no main window";
        const std::vector<std::string> own = desktop.ProgramWindows();
        ownWindows = std::set<std::string>(own.begin(), own.end());
        ownWindows.insert(mainWindow);
    }

    // Waits for the program's next message box or question (a window titled
    // `boxTitle` that came after the program was up); its id, empty when
    // none came.
    std::string WaitDialog() { return desktop.WaitWindow(boxTitle, ownWindows); }

    // Presses keys in the main window.
    void MainKeys(const std::vector<std::string>& keys) { ASSERT_TRUE(desktop.Keys(mainWindow, keys)); }

    // Presses a menu's key ("alt+f") in the main window, or, with
    // `inMainWindow` false, in whatever window has the keyboard now, and
    // waits for the menu to show; its window, empty when none opened.
    std::string OpenMenu(const std::string& menuKey, bool inMainWindow = true)
    {
        return OpenMenuOf(desktop.Program().Pid(), inMainWindow ? mainWindow : std::string(), menuKey);
    }
    // The same for the process `pid` (the program or one it started):
    // the key pressed in `window`, or in whatever has the keyboard when it
    // is empty.
    std::string OpenMenuOf(pid_t pid, const std::string& window, const std::string& menuKey)
    {
        // A menu opened before is the same window again: only what shows now is known.
        const std::vector<std::string> shown = desktop.ProcessWindows(pid);
        std::set<std::string> known(shown.begin(), shown.end());
        known.insert(ownWindows.begin(), ownWindows.end());
        const bool pressed = !window.empty() ? desktop.Keys(window, {menuKey}) : desktop.Keys({menuKey});
        EXPECT_TRUE(pressed);
        std::string menu;
        if (pressed)
            WaitFor([&] {
                const std::vector<std::string> open = OpenMenus(known, pid);
                if (!open.empty())
                    menu = open.back();
                return !menu.empty() || !desktop.Program().Running();
            });
        desktop.Step(menu.empty() ? "the menu of " + menuKey + " did not open" : "menu seen: " + menu);
        return menu;
    }

    // Opens a menu of the main window by its key ("alt+f") and chooses the
    // item by its letter once the menu shows: a letter that comes before the
    // menu is open goes to the main window, and the item is never chosen.
    void MenuItem(const std::string& menuKey, const std::string& itemKey)
    {
        ASSERT_NO_FATAL_FAILURE(MenuItemOf(desktop.Program().Pid(), mainWindow, menuKey, itemKey));
    }
    // The same in `window` of the process `pid`.
    void MenuItemOf(pid_t pid, const std::string& window, const std::string& menuKey, const std::string& itemKey)
    {
        const std::string menu = OpenMenuOf(pid, window, menuKey);
        ASSERT_NE(menu, "") << "the menu of " << menuKey << " did not open";
        // The menu takes the keys the program gets; it is not a window the
        // window manager can give the keyboard to.
        ASSERT_TRUE(desktop.Keys({itemKey}));
        // A key sent while the menu is still going can be lost.
        ASSERT_TRUE(desktop.WaitGone(menu)) << "the menu stayed open";
    }

    // File > Exit when nothing is left unsaved: the program ends by itself,
    // with the status of a clean end.
    void ExitByMenu()
    {
        ASSERT_NO_FATAL_FAILURE(MenuItem("alt+f", "x"));
        ASSERT_NO_FATAL_FAILURE(WaitCleanExit());
    }
    // Waits for the program's end, which must be a clean one (status 0).
    void WaitCleanExit()
    {
        const int status = desktop.Program().WaitExit();
        desktop.Step("the program's exit status: " + std::to_string(status));
        ASSERT_EQ(status, 0) << (status < 0 ? "the program did not end" : "the program's exit status");
    }

    // Waits for a dialog with this title and presses the keys in it; the
    // dialog must close, and the keyboard be back where `then` says.
    void InDialog(const std::string& titleRegex, const std::vector<std::string>& keys, const ThenActive& then = {})
    {
        const std::string dlg = desktop.WaitWindow(titleRegex, {mainWindow});
        ASSERT_NE(dlg, "") << "no window titled " << titleRegex;
        ASSERT_TRUE(desktop.Keys(dlg, keys));
        ASSERT_TRUE(desktop.WaitGone(dlg)) << titleRegex << " stayed open";
        ASSERT_NO_FATAL_FAILURE(WaitBack(then));
    }
    // Answers the program's next message box with its default button; the
    // keyboard must be back where `then` says.
    void AcceptBox(const ThenActive& then = {})
    {
        const std::string box = WaitDialog();
        ASSERT_NE(box, "") << "no message titled /" << boxTitle << "/ came";
        ASSERT_TRUE(desktop.Keys(box, {"Return"}));
        ASSERT_TRUE(desktop.WaitGone(box)) << "the message stayed open";
        ASSERT_NO_FATAL_FAILURE(WaitBack(then));
    }
    // The text of a message box, as a user copies it: a click on the text,
    // then Ctrl+A and Ctrl+C; empty when nothing was copied.
    std::string BoxText(const std::string& box)
    {
        const CRect place = desktop.Place(box);
        const CPoint onText(place.left + int(place.Width() * kBoxTextAcross), place.top + int(place.Height() * kBoxTextDown));
        if (place.Width() <= 0 || !desktop.ClickIn(box, onText) || !desktop.Keys(box, {"ctrl+a", "ctrl+c"}))
            return std::string();
        std::string text;
        WaitFor([&] {
            text = desktop.ClipboardText();
            return !text.empty();
        });
        return text;
    }
    // Once a dialog has closed: waits until the window that stays (the main
    // window unless `then` names another) is the active one again, as the
    // program makes it once it is back in its event loop; nothing when a
    // window the program opens next follows.
    void WaitBack(const ThenActive& then)
    {
        const std::string window = then.value_or(mainWindow);
        if (window.empty())
            return;
        ASSERT_TRUE(desktop.WaitActive(window, window == mainWindow ? "the main window" : window))
            << "the keyboard did not come back to the window that stayed";
    }

    // Names the file in the program's Save As dialog, which the caller has
    // just opened.
    void SaveAs(const std::string& path, const ThenActive& then = {}) { NameFile("^Save As$", path, then); }

    // Waits until the relay has received `count` requests beginning with
    // `command` since its frames were last cleared.
    bool WaitFrames(const std::string& command, int count = 1)
    {
        const bool got = WaitFor([&] { return relay.FrameCount(command) >= count; });
        desktop.Step("the relay got " + std::to_string(relay.FrameCount(command)) + " \"" + command +
                     "\" requests (waited for " + std::to_string(count) + ")");
        return got;
    }

    // Every request the relay received, one a line with the time it had
    // arrived since the test began (the clock of steps.txt), control bytes
    // as <hex>: a request sent again shows with the time it took.
    std::string FramesText() const
    {
        std::string out;
        const std::vector<std::string> frames = relay.Frames();
        const std::vector<std::chrono::steady_clock::time_point> times = relay.FrameTimes();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            out += (i < times.size() ? desktop.When(times[i]) : std::string("        ?")) + "  ";
            for (const char c : frames[i]) {
                const auto b = static_cast<unsigned char>(c);
                if (b >= kFirstPrintable && b < kDelete) {
                    out += c;
                } else {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "<%02X>", b);
                    out += hex;
                }
            }
            out += "\n";
        }
        return out;
    }

    // The command letters (two) and station digits of every request received.
    std::vector<std::string> Requests() const
    {
        std::vector<std::string> out;
        for (const std::string& f : relay.Frames())
            if (f.size() > kCommandAt + 1)
                out.push_back(f.substr(kCommandAt, 2) + "@" + f.substr(kStationAt, 2));
        return out;
    }

    // Opens a menu of the main window by its key and goes down its
    // submenus: each key but the last opens the submenu it names, and each
    // is pressed once the menu it belongs to shows.
    void MenuPath(const std::string& menuKey, const std::vector<std::string>& itemKeys)
    {
        ASSERT_FALSE(itemKeys.empty());
        const std::vector<std::string> shown = desktop.ProgramWindows();
        std::set<std::string> known(shown.begin(), shown.end());
        known.insert(ownWindows.begin(), ownWindows.end());
        const std::string menu = OpenMenu(menuKey);
        ASSERT_NE(menu, "") << "the menu of " << menuKey << " did not open";
        ASSERT_TRUE(desktop.Keys({itemKeys.front()}));
        for (std::size_t depth = 1; depth < itemKeys.size(); ++depth) {
            // The menu and each submenu opened so far is a window of its own.
            std::vector<std::string> open;
            WaitFor([&] {
                open = OpenMenus(known);
                return open.size() > depth || !desktop.Program().Running();
            });
            const bool opened = open.size() > depth;
            desktop.Step(opened ? "submenu seen: " + open.back()
                                : "the submenu of " + itemKeys[depth - 1] + " did not open");
            ASSERT_TRUE(opened) << "the submenu of " << itemKeys[depth - 1] << " did not open";
            ASSERT_TRUE(desktop.Keys({itemKeys[depth]}));
        }
        ASSERT_TRUE(desktop.WaitGone(menu)) << "the menu stayed open";
    }

    // The program's menus shown now that are none of `known`: new windows
    // that bypass the window manager, as a tool tip that shows meanwhile
    // does too, but do not tell they are a tool tip.
    std::vector<std::string> OpenMenus(const std::set<std::string>& known, pid_t pid = 0)
    {
        std::vector<std::string> menus;
        for (const std::string& w : pid > 0 ? desktop.ProcessWindows(pid) : desktop.ProgramWindows())
            if (!known.count(w) && desktop.BypassesManager(w) &&
                desktop.WindowType(w).find(kToolTipWindow) == std::string::npos)
                menus.push_back(w);
        return menus;
    }

    // Names the file in the program's Open dialog, which the caller has just
    // opened.
    void OpenFile(const std::string& path, const ThenActive& then = {}) { NameFile("^Open$", path, then); }

    // Names the file in the program's file dialog titled `titleRegex`, which
    // the caller has just opened.
    void NameFile(const std::string& titleRegex, const std::string& path, const ThenActive& then = {})
    {
        // By its title: a menu the keys went through is a window too.
        const std::string dlg = desktop.WaitWindow(titleRegex, ownWindows);
        ASSERT_NE(dlg, "") << "no file dialog titled " << titleRegex;
        ASSERT_TRUE(desktop.Keys(dlg, {"ctrl+a"}));
        ASSERT_TRUE(desktop.Type(dlg, path));
        ASSERT_TRUE(desktop.Keys(dlg, {"Return"}));
        ASSERT_TRUE(desktop.WaitGone(dlg)) << "the file dialog " << titleRegex << " stayed open";
        ASSERT_NO_FATAL_FAILURE(WaitBack(then));
    }
};

} // namespace e2e
