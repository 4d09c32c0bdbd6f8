// The diagram view in Key Pad mode while the diagram is simulated: the text
// screen on the LCD follows the enable inputs of the text display blocks as
// the user switches the inputs on the panel's lamps, scan by scan.
#include "tests/fbd-app/shell_fixture.h"
#include "tests/fbd-panel/panel_fixture.h"

#include "fbd/model/blocks.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/blocktypes.h"

#include <QTest>
#include <QWidget>

#include <cstring>

namespace shelltest {
namespace {

// Drives a real document and its first view through commands, mouse clicks and timer messages,
// then reads the emulated panel back. SetUp makes an empty diagram; the helpers add blocks and
// wires through the view, switch input lamps and run scans. A click alone proves nothing here:
// each check of the LCD follows scans run after it.
class HmiViewTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        doc = NewDiagram();
        ASSERT_NE(doc, nullptr);
        view = doc->FirstView();
        ASSERT_NE(view, nullptr);
        doc->ModelCode = 0;
    }
    CItemBase* Add(int type, const char* name, int x, int y)
    {
        CItemBase* b = view->CreateBlock(type);
        b->m_strName = name;
        b->m_nX = x;
        b->m_nY = y;
        view->AddBlockWithPins(b);
        return b;
    }
    // Returns an index into the pin list, not a pin id. The direction is part of the key, 1 for an
    // output and 0 for an input; a miss fails the test and yields -1.
    int Pin(const char* owner, const char* number, int dir) const
    {
        for (int i = 0; i < view->m_PinList.GetCount(); ++i) {
            const CPin& p = view->m_PinList.GetAt(i);
            if (p.m_strOwner == owner && p.m_strPinNumber == number && p.m_nDir == dir)
                return i;
        }
        ADD_FAILURE() << owner << " " << number;
        return -1;
    }
    // A text display block enabled by an input.
    void Screen(const char* name, const char* input, const char* text, int y)
    {
        Add(BT_INPUT, input, 40, y);
        auto* h = static_cast<CHMI*>(Add(BT_HMI, name, 200, y));
        ASSERT_NE(h, nullptr);
        // The text is a fixed field of 64 cells padded with blanks. The copy below leaves out the
        // terminator, so the text must not be longer than 64 characters.
        std::memset(h->m_achText, ' ', 64);
        std::memcpy(h->m_achText, text, std::strlen(text));
        view->AddWire(Pin(input, "0", 1), Pin(name, "1", 0));
    }
    // Lamp rectangles are in canvas coordinates, while mouse events need widget ones, so the
    // scroll offset is subtracted.
    QPoint ClientPoint(CPoint canvas) const
    {
        CPoint s = view->GetScrollPosition();
        return QPoint(canvas.x - s.x, canvas.y - s.y);
    }
    void ClickLamp(int i)
    {
        const CRect lamp = view->Panel().Picture().InputLamps()[std::size_t(i)];
        QTest::mouseClick(view->GetClientWidget(), Qt::LeftButton, Qt::NoModifier,
                          ClientPoint(CPoint(lamp.left + 3, lamp.top + 5)));
    }
    void Scans(int n)
    {
        // SendMessage returns only after the timer message is handled, so the scans run without
        // waiting on a real clock.
        for (int i = 0; i < n; ++i)
            view->SendMessage(WM_TIMER, 1, 0);
    }
    std::string Row0() const
    {
        std::string s;
        for (int c = 0; c < 16; ++c) {
            // A character's glyph is its code plus 247: glyph 327 gives 80, 'P'. Anything outside
            // the printable range reads as a blank.
            const int g = view->Panel().Lcd().Cell(c) - 247;
            s += (g > 32 && g < 127) ? char(g) : ' ';
        }
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
    CVorloPCDoc* doc = nullptr;
    CVorloPCView* view = nullptr;
};

TEST_F(HmiViewTest, TheScreenShownFollowsTheEnableInputsWhileSimulating)
{
    Screen("H01", "I01", "PUMP ON", 40);
    Screen("H02", "I02", "ALARM", 160);
    Command(ID_SIMULATOR);
    ASSERT_TRUE(view->Simulating());
    Command(ID_VIEW_KEYPAD);
    ASSERT_EQ(view->GetKeypadMode(), 1);
    ASSERT_GE(view->Panel().Picture().InputLamps().size(), 2u);

    Scans(2);
    EXPECT_EQ(view->Panel().TextScreens().Count(), 0);
    EXPECT_EQ(Row0().substr(0, 2), "I.");
    ClickLamp(0);
    Scans(2);
    EXPECT_EQ(view->Panel().TextScreens().Count(), 1);
    EXPECT_EQ(Row0(), "PUMP ON");
    ClickLamp(1);
    Scans(2);
    // Both inputs are on now, and the second block's text is the one shown.
    EXPECT_EQ(view->Panel().TextScreens().Active(), 2);
    EXPECT_EQ(Row0(), "ALARM");
    view->Invalidate(TRUE);
    vlm::PumpMessages(30);
    view->GetClientWidget()->grab().save(QString::fromStdString(paneltest::ShotDir() + "/hmi-simulated.png"));
    // Switching I02 off brings back the first text, as I01 is still on.
    ClickLamp(1);
    Scans(2);
    EXPECT_EQ(Row0(), "PUMP ON");
    ClickLamp(0);
    Scans(2);
    EXPECT_EQ(view->Panel().TextScreens().Count(), 0);
    EXPECT_EQ(Row0().substr(0, 2), "I.");
    Command(ID_SIMULATOR);
}

TEST_F(HmiViewTest, DeletingABlockBlanksTheScreenFieldsThatNamedIt)
{
    auto* t = static_cast<CTimer*>(Add(BT_TIMER, "B001", 300, 300));
    // The text fields below name the timer as T01, by this number and not by its block name B001.
    t->m_nNumber1 = 1;
    auto* h = static_cast<CHMI*>(Add(BT_HMI, "H01", 200, 40));
    std::memset(h->m_achText, ' ', 64);
    std::memcpy(h->m_achText, "\xF0T01 1", 6);
    std::memcpy(h->m_achText + 16, "t=\xF2T01#", 7);
    std::memcpy(h->m_achText + 32, "KEEP", 4);
    view->Selection().Clear();
    view->Selection().AddBlock(view->FindBlock("B001"));
    view->OnEditDelete();
    EXPECT_EQ(view->FindBlock("B001"), -1);
    EXPECT_EQ(std::string(h->m_achText, 16), std::string(16, ' '));
    // Only the five cells of the field are blanked; the plain "t=" before it stays.
    EXPECT_EQ(std::string(h->m_achText + 16, 16), "t=              ");
    EXPECT_EQ(std::string(h->m_achText + 32, 4), "KEEP");
}

} // namespace
} // namespace shelltest
