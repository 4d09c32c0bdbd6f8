// The relay's keys pressed on the view's panel, four times over, with the
// mouse and with the numeric keypad: every press acts once. A keypad key is
// sent as a program sends it (no scan code) and as the window system sends it
// when Num Lock went off between the press and the release (keypad 1 pressed,
// End released, one scan code): the release still ends the press it belongs to.
#include "tests/ladder-view/ladview_fixture.h"
#include "ladder/panel/ladderpanel.h"
#include "ladder/view/viewtoolres.h"
#include "tests/ladder-panel/panel_keys.h"

#include <QApplication>
#include <QKeyEvent>

namespace keypadpresses {

using ladviewtest::LadViewTest;

// The scan codes of keypad 1 and keypad 8 on a PC keyboard under X.
constexpr quint32 kScanKeypad1 = 87;
constexpr quint32 kScanKeypad8 = 80;

enum class Way { Mouse, Keypad, KeypadNumLockOffBeforeRelease };

struct RelayKey {
    const char* Name;
    int PanelKey;     // the relay key the keypad key reaches
    Qt::Key Digit;    // the keypad key with Num Lock on
    Qt::Key Movement; // the same key with Num Lock off
    quint32 Scan;
};

const RelayKey kKeys[] = {
    {"keypad 1 (ESC)", panelkeys::ESC, Qt::Key_1, Qt::Key_End, kScanKeypad1},
    {"keypad 8 (up)", panelkeys::UP, Qt::Key_8, Qt::Key_Up, kScanKeypad8},
};

class KeypadPressTest : public LadViewTest {
protected:
    CLadderPanel& P() { return *view->Panel(); }

    void SendKey(QEvent::Type type, Qt::Key key, quint32 scan)
    {
        QKeyEvent event(type, key, Qt::KeypadModifier, scan, 0, 0);
        QApplication::sendEvent(client, &event);
        vlm::PumpMessages(0);
    }
    void PressOnce(const RelayKey& k, Way way)
    {
        switch (way) {
        case Way::Mouse: panelkeys::Press(view, k.PanelKey); break;
        case Way::Keypad:
            SendKey(QEvent::KeyPress, k.Digit, 0);
            SendKey(QEvent::KeyRelease, k.Digit, 0);
            break;
        case Way::KeypadNumLockOffBeforeRelease:
            SendKey(QEvent::KeyPress, k.Digit, k.Scan);
            SendKey(QEvent::KeyRelease, k.Movement, k.Scan);
            break;
        }
    }
    // What a press of the key changes, for the key.
    int Shown(const RelayKey& k)
    {
        return k.PanelKey == panelkeys::ESC ? P().Menus().Mode() : P().Menus().StatusPage();
    }
};

TEST_F(KeypadPressTest, EachPressOfARelayKeyActsOnce)
{
    // From the status display ESC opens the main menu and closes it again;
    // the up key steps the status display's pages.
    const std::vector<int> escSteps = {LCD_MODE_MENU, LCD_MODE_STATUS, LCD_MODE_MENU, LCD_MODE_STATUS};
    const std::vector<int> upSteps = {1, 2, 3, 4};
    Command(ID_LAD_PANEL_MODE);
    vlm::PumpMessages(5);
    ASSERT_EQ(view->PanelMode(), 1);
    for (Way way : {Way::Mouse, Way::Keypad, Way::KeypadNumLockOffBeforeRelease})
        for (const RelayKey& k : kKeys) {
            SCOPED_TRACE(::testing::Message() << k.Name << ", way " << int(way));
            // Back to the status display's first page.
            Command(ID_LAD_LADDER_MODE);
            Command(ID_LAD_PANEL_MODE);
            vlm::PumpMessages(5);
            ASSERT_EQ(P().Menus().Mode(), LCD_MODE_STATUS);
            ASSERT_EQ(P().Menus().StatusPage(), 0);
            std::vector<int> seen;
            for (int press = 0; press < 4; ++press) {
                PressOnce(k, way);
                seen.push_back(Shown(k));
                EXPECT_EQ(P().Keys().KeyPressed(), 0) << "the key is shown released after press " << press + 1;
            }
            EXPECT_EQ(seen, k.PanelKey == panelkeys::ESC ? escSteps : upSteps);
        }
}

} // namespace keypadpresses
