// The hover button: its raised, sunken and latched drawing (pixels), the
// hover state, the default-button code, check-box clicks and clicks reported
// to the parent.
#include "controls/hoverbutton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <vector>

namespace {

// Stands in for a dialog as the buttons' parent. A click arrives through OnCommand with the
// notification code in the high word of wParam and the control id in the low word. BN_CLICKED is
// recorded and answered with TRUE, so it counts as handled; other commands take the normal CWnd
// route.
class CClickHost : public CWnd {
public:
    std::vector<UINT> clicks; // control ids of BN_CLICKED
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(DWORD(wParam)) == BN_CLICKED) {
            clicks.push_back(LOWORD(DWORD(wParam)));
            return TRUE;
        }
        return CWnd::OnCommand(wParam, lParam);
    }
};

QColor Px(const QImage& img, int x, int y)
{
    return img.pixelColor(x, y);
}
// Converts by channel because COLORREF keeps red in its lowest byte, unlike QRgb. The result can
// be compared exactly with a pixel from Px.
QColor Of(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The buttons are locals of each test body, so their destructors run before TearDown destroys the
// host window they were created in.
class HoverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create(nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        QApplication::setActiveWindow(host.GetWidget());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        host.DestroyWindow();
        QApplication::processEvents();
    }
    // grab() renders the widget at once, so the picture shows the current state without waiting
    // for a paint event.
    QImage Shot(CHoverButton& b) { return b.GetWidget()->grab().toImage(); }
    void Move(CHoverButton& b, QPoint p, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QWidget* c = b.GetClientWidget();
        // Qt drops a move without a pressed button when the widget does not track the mouse, so
        // the default call would otherwise never reach the button.
        c->setMouseTracking(true);
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(c->mapToGlobal(p)), Qt::NoButton, buttons,
                         Qt::NoModifier);
        // sendEvent delivers before it returns, so the hover state can be tested directly after
        // Move.
        QApplication::sendEvent(c, &move);
    }
    CClickHost host;
};

} // namespace

TEST_F(HoverTest, RaisedSunkenAndLatchedPixels)
{
    CHoverButton b;
    // The caption is empty so that no text can cover the face pixel read at (50, 20).
    ASSERT_TRUE(b.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 50), &host, 5));
    EXPECT_TRUE(b.GetStyle() & BS_OWNERDRAW);
    const QColor face = Of(GetSysColor(COLOR_BTNFACE));
    // Adding 3 to a COLORREF changes the red channel, as red is the low byte: a red of 240 becomes
    // 243 while green and blue stay the same.
    const QColor faceLatched = Of(GetSysColor(COLOR_BTNFACE) + 3);
    const QColor hi = Of(GetSysColor(COLOR_BTNHIGHLIGHT)), dk = Of(GetSysColor(COLOR_3DDKSHADOW));
    const QColor sh = Of(GetSysColor(COLOR_BTNSHADOW)), lt = Of(GetSysColor(COLOR_3DLIGHT));
    ASSERT_NE(face, faceLatched);

    QImage raised = Shot(b);
    const int w = raised.width(), h = raised.height();
    // The probes below depend on this size: 110 - 10 gives 100 columns and 50 - 10 gives 40 rows,
    // so the right edge is x = 99 and the inner bottom line y = 38.
    ASSERT_EQ(w, 100);
    ASSERT_EQ(h, 40);
    EXPECT_EQ(Px(raised, 0, 0), hi);          // top left: highlight
    EXPECT_EQ(Px(raised, 50, 0), hi);         // top edge
    EXPECT_EQ(Px(raised, 0, 20), hi);         // left edge
    EXPECT_EQ(Px(raised, 50, h - 1), dk);     // bottom edge: dark shadow
    EXPECT_EQ(Px(raised, w - 1, 20), dk);     // right edge
    EXPECT_EQ(Px(raised, 50, h - 2), sh);     // inner bottom: shadow
    EXPECT_EQ(Px(raised, 1, 20), lt);         // inner left: light
    EXPECT_EQ(Px(raised, 50, 20), face);      // the face

    b.m_bLatched = TRUE;
    b.Invalidate();
    QImage latched = Shot(b);
    EXPECT_EQ(Px(latched, 0, 0), dk);         // colours exchanged: sunken
    EXPECT_EQ(Px(latched, 50, h - 1), hi);
    EXPECT_EQ(Px(latched, w - 1, 20), hi);
    EXPECT_EQ(Px(latched, 50, h - 2), lt);
    EXPECT_EQ(Px(latched, 1, 20), sh);
    EXPECT_EQ(Px(latched, 50, 20), faceLatched); // one shade away

    b.m_bLatched = FALSE;
    b.Invalidate();
    QImage again = Shot(b);
    EXPECT_EQ(Px(again, 0, 0), hi);
    EXPECT_EQ(Px(again, 50, 20), face);

    // Held down: sunken with the normal face.
    b.SetState(TRUE);
    QImage pressed = Shot(b);
    EXPECT_EQ(Px(pressed, 0, 0), dk);
    EXPECT_EQ(Px(pressed, 50, h - 1), hi);
    EXPECT_EQ(Px(pressed, 50, 20), face);
    b.SetState(FALSE);
}

TEST_F(HoverTest, CaptionIsDrawnCentred)
{
    CHoverButton b;
    ASSERT_TRUE(b.Create("IIIIIIII", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 50), &host, 5));
    QImage img = Shot(b);
    const QColor text = Of(GetSysColor(COLOR_BTNTEXT));
    // Starts as an inverted, empty box that the first matching pixel replaces. If nothing matches,
    // right stays -1 and the assertion after the loop stops the test.
    int left = 1000, right = -1, top = 1000, bottom = -1;
    // Leaves out a 3-pixel frame so that border lines cannot be counted as caption. For a 100 by
    // 40 button this scans x from 3 to 96 and y from 3 to 36.
    for (int y = 3; y < img.height() - 3; ++y)
        for (int x = 3; x < img.width() - 3; ++x)
            if (img.pixelColor(x, y) == text) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "no caption pixels";
    // With a width of 100 the middle of the text may lie between 46 and 54; the slack allows for
    // glyph shapes and side bearings of the font in use.
    EXPECT_NEAR((left + right) / 2.0, img.width() / 2.0, 4);
    EXPECT_NEAR((top + bottom) / 2.0, img.height() / 2.0, 5);
}

TEST_F(HoverTest, ClicksReachTheParentAndCheckBoxesToggle)
{
    CHoverButton push, check;
    ASSERT_TRUE(push.Create("Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 50), &host, 5));
    ASSERT_TRUE(check.Create("In", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 60, 110, 100), &host, 6));
    EXPECT_FALSE(push.IsCheckBox());
    EXPECT_TRUE(check.IsCheckBox());
    push.SendMessage(BM_CLICK);
    check.SendMessage(BM_CLICK);
    check.SendMessage(BM_CLICK);
    check.SendMessage(BM_CLICK);
    EXPECT_EQ(host.clicks, (std::vector<UINT>{5, 6, 6, 6}));
    // Starting unchecked, three clicks give on, off, on. An even number would end where it began
    // and prove nothing.
    EXPECT_TRUE(check.GetCheckState());
    EXPECT_FALSE(push.GetCheckState());
}

TEST_F(HoverTest, DefaultButtonCodeAndStyleChanges)
{
    CHoverButton def, plain;
    ASSERT_TRUE(def.Create("OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, CRect(10, 10, 110, 50), &host, 5));
    ASSERT_TRUE(plain.Create("No", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 60, 110, 100), &host, 6));
    // Bits looked for in the WM_GETDLGCODE reply: the first marks the default button, the second a
    // push button that is not the default.
    const UINT kDef = 0x10, kUndef = 0x20;
    EXPECT_TRUE(def.IsDefaultButton());
    // The type reads as a plain push button although it was created with BS_DEFPUSHBUTTON; the
    // default role has to be asked for with IsDefaultButton.
    EXPECT_EQ(def.GetButtonType(), UINT(BS_PUSHBUTTON));
    EXPECT_TRUE(def.SendMessage(WM_GETDLGCODE) & kDef);
    EXPECT_TRUE(plain.SendMessage(WM_GETDLGCODE) & kUndef);
    EXPECT_FALSE(plain.SendMessage(WM_GETDLGCODE) & kDef);
    // The dialog moves the default to another button: it stays owner-drawn.
    plain.SendMessage(0x00F4 /* BM_SETSTYLE */, BS_DEFPUSHBUTTON, TRUE);
    // Each button is told separately, one gaining the default and the other losing it, and both
    // replies are checked afterwards.
    def.SendMessage(0x00F4, BS_PUSHBUTTON, TRUE);
    EXPECT_TRUE(plain.SendMessage(WM_GETDLGCODE) & kDef);
    EXPECT_FALSE(def.SendMessage(WM_GETDLGCODE) & kDef);
    EXPECT_TRUE(plain.GetStyle() & BS_OWNERDRAW);
    EXPECT_TRUE(def.GetStyle() & BS_OWNERDRAW);
    EXPECT_EQ(Shot(def).pixelColor(0, 0), Of(GetSysColor(COLOR_BTNHIGHLIGHT)));
}

TEST_F(HoverTest, HoverFollowsTheMouseOnlyWhileTracking)
{
    CHoverButton b;
    ASSERT_TRUE(b.Create("H", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 50), &host, 5));
    Move(b, QPoint(20, 20));
    EXPECT_TRUE(b.IsHovering());
    b.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(b.IsHovering());
    // A pressed left button does not start hovering.
    Move(b, QPoint(20, 20), Qt::LeftButton);
    EXPECT_FALSE(b.IsHovering());
    // Hovering is switched on again first, so that the FALSE after WM_CANCELMODE shows a real
    // change.
    Move(b, QPoint(20, 20));
    EXPECT_TRUE(b.IsHovering());
    b.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(b.IsHovering());

    b.SetHoverTracking(FALSE, TRUE);
    Move(b, QPoint(30, 20));
    EXPECT_FALSE(b.IsHovering());
}

TEST_F(HoverTest, FocusRectangleOnlyWithoutHoverTracking)
{
    CHoverButton b;
    ASSERT_TRUE(b.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 50), &host, 5));
    b.SetFocus();
    QApplication::processEvents();
    // Without the focus the first count would be 0 for the wrong reason, so the test stops here if
    // the button did not get it.
    ASSERT_EQ(CWnd::GetFocus(), &b);
    const QColor face = Of(GetSysColor(COLOR_BTNFACE));
    // The focus rectangle runs 3 pixels inside the button.
    auto dotted = [&](const QImage& img) {
        // Counts the pixels in row 3 that differ from the face, over x from 3 to 96. A dotted line
        // colours just part of these 94 pixels, hence the low threshold of 10 below.
        int other = 0;
        for (int x = 3; x < img.width() - 3; ++x)
            other += img.pixelColor(x, 3) != face;
        return other;
    };
    EXPECT_EQ(dotted(Shot(b)), 0);
    b.SetHoverTracking(FALSE, TRUE);
    EXPECT_GT(dotted(Shot(b)), 10);
}

TEST_F(HoverTest, DisablingTheFocusedButtonMovesTheFocusAndEndsHover)
{
    CHoverButton b;
    ASSERT_TRUE(b.Create("D", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 50), &host, 5));
    b.SetFocus();
    QApplication::processEvents();
    // Focus and hover are both established before disabling, so their loss can be put down to
    // EnableWindow. The test requires just that the focus leaves the button, not where it goes.
    Move(b, QPoint(20, 20));
    ASSERT_TRUE(b.IsHovering());
    b.EnableWindow(FALSE);
    EXPECT_NE(CWnd::GetFocus(), &b);
    EXPECT_FALSE(b.IsHovering());
}
