// Windows: messages, timers, posting from worker threads, mouse and keys.
#include "platform/gui/platform_gui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr UINT WM_PING = WM_USER + 10;

class ProbeWnd : public CWnd {
public:
    struct Event {
        UINT msg;
        UINT flags;
        CPoint pt;
    };
    std::vector<UINT_PTR> ticks;
    std::vector<Event> mouse;
    std::vector<UINT> keys, chars;
    std::vector<LPARAM> pings;
    std::vector<bool> pingOnUiThread;
    int paints = 0, erases = 0, destroyed = 0, closes = 0;
    bool allowClose = true;

    void OnTimer(UINT_PTR id) override { ticks.push_back(id); }
    void OnLButtonDown(UINT f, CPoint p) override { mouse.push_back({WM_LBUTTONDOWN, f, p}); }
    void OnLButtonUp(UINT f, CPoint p) override { mouse.push_back({WM_LBUTTONUP, f, p}); }
    void OnLButtonDblClk(UINT f, CPoint p) override { mouse.push_back({WM_LBUTTONDBLCLK, f, p}); }
    void OnRButtonDown(UINT f, CPoint p) override { mouse.push_back({WM_RBUTTONDOWN, f, p}); }
    void OnMouseMove(UINT f, CPoint p) override { mouse.push_back({WM_MOUSEMOVE, f, p}); }
    void OnKeyDown(UINT c, UINT, UINT) override { keys.push_back(c); }
    void OnChar(UINT c, UINT, UINT) override { chars.push_back(c); }
    BOOL OnEraseBkgnd(CDC* dc) override
    {
        ++erases;
        return CWnd::OnEraseBkgnd(dc);
    }
    void OnPaint() override
    {
        ++paints;
        CPaintDC dc(this);
        CBrush red(RGB(255, 0, 0));
        CRect r(10, 10, 20, 20);
        dc.FillRect(&r, &red);
    }
    void OnDestroy() override { ++destroyed; }
    void OnClose() override
    {
        ++closes;
        if (allowClose)
            DestroyWindow();
    }
    LRESULT OnPing(WPARAM, LPARAM l)
    {
        pings.push_back(l);
        pingOnUiThread.push_back(QThread::currentThread() == qApp->thread());
        return l + 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProbeWnd, CWnd)
    ON_WM_TIMER()
    ON_MESSAGE(WM_PING, &ProbeWnd::OnPing)
END_MESSAGE_MAP()

std::unique_ptr<ProbeWnd> MakeWindow()
{
    auto w = std::make_unique<ProbeWnd>();
    EXPECT_TRUE(w->CreateEx(0, nullptr, "probe", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 200, 150), nullptr, 0));
    return w;
}

bool WaitFor(const std::function<bool()>& done, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        vlm::PumpMessages(5);
    return done();
}

TEST(WindowTest, TimersFireByIdInTestMode)
{
    vlm::SetManualTimers(true);
    auto w = MakeWindow();
    EXPECT_EQ(w->SetTimer(6, 400), 6u);
    EXPECT_EQ(vlm::TimerInterval(w.get(), 6), 400);
    w->SetTimer(6, 700); // re-arming keeps one timer with the new period
    EXPECT_EQ(vlm::TimerInterval(w.get(), 6), 700);
    EXPECT_TRUE(vlm::FireTimer(w.get(), 6));
    EXPECT_FALSE(vlm::FireTimer(w.get(), 7)); // never armed
    ASSERT_EQ(w->ticks.size(), 1u);
    EXPECT_EQ(w->ticks[0], 6u);
    EXPECT_TRUE(w->KillTimer(6));
    EXPECT_FALSE(w->KillTimer(6));
    EXPECT_FALSE(vlm::FireTimer(w.get(), 6));
    EXPECT_EQ(w->ticks.size(), 1u);
    vlm::SetManualTimers(false);
}

TEST(WindowTest, RealTimersFireRestartAndStop)
{
    auto w = MakeWindow();
    // 0 ms fires on the next turn of the loop.
    w->SetTimer(1, 0);
    EXPECT_TRUE(w->ticks.empty());
    ASSERT_TRUE(WaitFor([&] { return !w->ticks.empty(); }));
    w->KillTimer(1);
    w->ticks.clear();

    // Re-arming restarts the period: armed for 1000 ms twice, 600 ms apart, it
    // has not fired 1200 ms after the first arming.
    QElapsedTimer clock;
    clock.start();
    w->SetTimer(2, 1000);
    vlm::PumpMessages(600);
    bool rearmedInTime = clock.elapsed() < 1000;
    w->SetTimer(2, 1000);
    vlm::PumpMessages(600);
    if (rearmedInTime) {
        EXPECT_TRUE(w->ticks.empty());
    }
    ASSERT_TRUE(WaitFor([&] { return !w->ticks.empty(); }));
    EXPECT_EQ(w->ticks.front(), 2u);
    w->KillTimer(2);
    std::size_t n = w->ticks.size();
    vlm::PumpMessages(400);
    EXPECT_EQ(w->ticks.size(), n);
}

TEST(WindowTest, PostMessageFromWorkerRunsOnUiThread)
{
    auto w = MakeWindow();
    std::atomic<int> posted{0};
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            if (w->PostMessage(WM_PING, 0, 100 + i))
                ++posted;
    });
    worker.join();
    EXPECT_EQ(posted, 3);
    EXPECT_TRUE(w->pings.empty()); // queued, not yet run
    ASSERT_TRUE(WaitFor([&] { return w->pings.size() == 3; }));
    EXPECT_EQ(w->pings, (std::vector<LPARAM>{100, 101, 102}));
    for (bool ui : w->pingOnUiThread)
        EXPECT_TRUE(ui);
    EXPECT_EQ(w->SendMessage(WM_PING, 0, 41), 42);
}

TEST(WindowTest, MessagesPostedToADestroyedWindowAreDropped)
{
    auto w = MakeWindow();
    EXPECT_TRUE(w->PostMessage(WM_PING, 0, 1));
    w->DestroyWindow();
    EXPECT_EQ(w->destroyed, 1);
    vlm::PumpMessages(50);
    EXPECT_TRUE(w->pings.empty());
    EXPECT_FALSE(w->PostMessage(WM_PING, 0, 2)); // no window any more
    EXPECT_EQ(w->GetSafeHwnd(), nullptr);
}

TEST(WindowTest, MouseMessagesCarryPointsAndKeyFlags)
{
    auto w = MakeWindow();
    QWidget* client = w->GetClientWidget();
    QTest::mouseClick(client, Qt::LeftButton, Qt::ControlModifier, QPoint(30, 40));
    ASSERT_GE(w->mouse.size(), 2u);
    EXPECT_EQ(w->mouse[0].msg, UINT(WM_LBUTTONDOWN));
    EXPECT_EQ(w->mouse[0].pt, CPoint(30, 40));
    EXPECT_EQ(w->mouse[0].flags, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(w->mouse[1].msg, UINT(WM_LBUTTONUP));
    EXPECT_EQ(w->mouse[1].flags, UINT(MK_CONTROL)); // the released button is no longer down

    w->mouse.clear();
    QTest::mouseMove(client, QPoint(55, 66));
    ASSERT_FALSE(w->mouse.empty());
    EXPECT_EQ(w->mouse.back().msg, UINT(WM_MOUSEMOVE));
    EXPECT_EQ(w->mouse.back().pt, CPoint(55, 66));

    // A drag: moves with the left button and Shift held.
    w->mouse.clear();
    QMouseEvent drag(QEvent::MouseMove, QPointF(70, 80), client->mapToGlobal(QPointF(70, 80)), Qt::NoButton,
                     Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(client, &drag);
    ASSERT_EQ(w->mouse.size(), 1u);
    EXPECT_EQ(w->mouse[0].flags, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(w->mouse[0].pt, CPoint(70, 80));
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);

    w->mouse.clear();
    QTest::mouseDClick(client, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    bool dbl = false;
    for (auto& e : w->mouse)
        dbl |= e.msg == WM_LBUTTONDBLCLK && e.pt == CPoint(5, 6);
    EXPECT_TRUE(dbl);
}

TEST(WindowTest, KeysAndCharacters)
{
    auto w = MakeWindow();
    QWidget* client = w->GetClientWidget();
    QTest::keyClick(client, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(client, Qt::Key_F1);
    QTest::keyClick(client, Qt::Key_B);
    EXPECT_NE(std::find(w->keys.begin(), w->keys.end(), UINT('A')), w->keys.end());
    EXPECT_NE(std::find(w->keys.begin(), w->keys.end(), UINT(VK_F1)), w->keys.end());
    EXPECT_EQ(w->chars, (std::vector<UINT>{1, 'b'})); // Ctrl+A is character 1
}

TEST(WindowTest, PaintingEraseAndInvalidation)
{
    auto w = MakeWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->GetWidget()));
    QImage img = w->GetClientWidget()->grab().toImage();
    EXPECT_GE(w->paints, 1);
    EXPECT_GE(w->erases, 1);
    EXPECT_EQ(img.pixelColor(15, 15), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(25, 25), QColor(255, 255, 255));
    int paints = w->paints;
    CRect part(0, 0, 5, 5);
    w->InvalidateRect(&part, FALSE);
    w->UpdateWindow(); // paints now, not at the next turn of the loop
    EXPECT_EQ(w->paints, paints + 1);
    w->UpdateWindow(); // nothing left to paint
    EXPECT_EQ(w->paints, paints + 1);
}

TEST(WindowTest, ChildrenByIdGeometryTextAndDestroy)
{
    auto w = MakeWindow();
    auto* child = new ProbeWnd;
    ASSERT_TRUE(child->Create(nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(10, 20, 60, 50), w.get(), 1234));
    EXPECT_EQ(w->GetDlgItem(1234), child);
    EXPECT_EQ(w->GetDlgItem(999), nullptr);
    EXPECT_EQ(child->GetParent(), w.get());
    CRect rc;
    child->GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 50, 30));
    CPoint p(0, 0);
    child->ClientToScreen(&p);
    w->ScreenToClient(&p);
    EXPECT_EQ(p, CPoint(10, 20));
    child->SetWindowText("Hello");
    CString t;
    child->GetWindowText(t);
    EXPECT_EQ(t, "Hello");
    EXPECT_TRUE(child->IsWindowEnabled());
    child->EnableWindow(FALSE);
    EXPECT_FALSE(child->IsWindowEnabled());

    // Closing runs OnClose, which destroys the window and its children.
    w->SendMessage(WM_CLOSE);
    EXPECT_EQ(w->closes, 1);
    EXPECT_EQ(w->destroyed, 1);
    EXPECT_EQ(child->destroyed, 1);
    EXPECT_FALSE(child->IsWindow());
    delete child;
}

// A widget leads to the window attached to it only while that window holds
// it: a window that let go of its widget, or whose widget its Qt parent
// destroyed, is found no more, by its id, among the descendants, or from a
// widget made after it (which may take the freed widget's memory).
TEST(WindowTest, AWidgetLeadsToItsWindowOnlyWhileTheWindowHoldsIt)
{
    auto w = MakeWindow();
    ProbeWnd kept, let, gone;
    ASSERT_TRUE(kept.Create(nullptr, "kept", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), w.get(), 1));
    ASSERT_TRUE(let.Create(nullptr, "let", WS_CHILD | WS_VISIBLE, CRect(0, 30, 20, 50), w.get(), 2));
    ASSERT_TRUE(gone.Create(nullptr, "gone", WS_CHILD | WS_VISIBLE, CRect(0, 60, 20, 80), w.get(), 3));
    // A widget inside a window that no window holds leads to that window.
    auto* inner = new QWidget(kept.GetWidget());
    EXPECT_EQ(CWnd::FromWidget(inner), &kept);
    EXPECT_EQ(w->GetDescendantWindows(), (std::vector<CWnd*>{&kept, &let, &gone}));

    // Let go of, the widget leads to its parent's window; its id stays with
    // it, so its parent finds it again by the id, through a new window.
    QWidget* letWidget = let.DetachWidget();
    EXPECT_EQ(CWnd::FromWidget(letWidget), w.get());
    CWnd* again = w->GetDlgItem(2);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, &let);
    EXPECT_EQ(again->GetWidget(), letWidget);
    EXPECT_EQ(again->GetDlgCtrlID(), 2u);

    // Destroyed by its Qt parent's side, the widget takes its window's place
    // along: the window object stays, holding nothing.
    delete gone.GetWidget();
    EXPECT_FALSE(gone.IsWindow());
    EXPECT_EQ(w->GetDlgItem(3), nullptr);
    auto* newcomer = new QWidget(w->GetChildParentWidget());
    EXPECT_EQ(CWnd::FromWidget(newcomer), w.get());
    EXPECT_EQ(w->GetDescendantWindows(), (std::vector<CWnd*>{&kept, again}));
}

TEST(WindowTest, CursorsAndCapture)
{
    auto w = MakeWindow();
    HCURSOR arrow = LoadStandardCursorHandle(IDC_ARROW);
    HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
    EXPECT_EQ(LoadCursor(nullptr, IDC_CROSS), cross); // same handle each time
    QTest::mouseMove(w->GetClientWidget(), QPoint(10, 10));
    SetCursor(cross);
    EXPECT_EQ(GetCursor(), cross);
    EXPECT_EQ(w->GetClientWidget()->cursor().shape(), Qt::CrossCursor);
    SetCursor(arrow);
    EXPECT_EQ(w->GetClientWidget()->cursor().shape(), Qt::ArrowCursor);

    EXPECT_EQ(w->SetCapture(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), w.get());
    ReleaseCapture();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    CRect clip(1, 2, 3, 4), back;
    ClipCursor(&clip);
    GetClipCursor(&back);
    EXPECT_EQ(back, clip);
    ClipCursor(nullptr);
}

} // namespace

namespace {

TEST(ToolTipTest, ARefusalNoteShowsOverItsWindowAndGoes)
{
    auto w = std::make_unique<CWnd>();
    ASSERT_TRUE(w->CreateEx(0, nullptr, "tips", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 200, 150), nullptr, 0));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(w.get()));
    EXPECT_EQ(tip.SendMessage(TTM_GETTOOLCOUNT), 0);
    CRect client;
    w->GetClientRect(&client);
    tip.AddTool(w.get(), "Loop found!", &client, 0);
    EXPECT_EQ(tip.SendMessage(TTM_GETTOOLCOUNT), 1);
    QTest::mouseMove(w->GetClientWidget(), QPoint(50, 50));
    tip.SendMessage(TTM_UPDATE);
    EXPECT_EQ(tip.ShownText(), "Loop found!");
    tip.DelTool(w.get(), 0);
    EXPECT_EQ(tip.GetToolCount(), 0);
    EXPECT_TRUE(tip.ShownText().IsEmpty());

    // Tools registered by message, and mouse messages relayed to the control.
    TOOLINFO ti;
    ti.hwnd = w->GetSafeHwnd();
    ti.uId = 7;
    ti.rect = CRect(0, 0, 20, 20);
    char text[] = "corner";
    ti.lpszText = text;
    EXPECT_TRUE(tip.SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    MSG msg;
    msg.hwnd = w->GetSafeHwnd();
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(5, 5);
    tip.SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    EXPECT_EQ(tip.ShownText(), "corner");
    msg.lParam = MAKELPARAM(50, 50);
    tip.RelayEvent(&msg);
    EXPECT_TRUE(tip.ShownText().IsEmpty());
}

} // namespace

#include <QLineEdit>

namespace {

class DialogLike : public CWnd {
public:
    int clicks = 0;
    int changes = 0;
    void OnOk() { ++clicks; }
    void OnEdit() { ++changes; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DialogLike, CWnd)
    ON_BN_CLICKED(IDOK, &DialogLike::OnOk)
    ON_EN_CHANGE(1001, &DialogLike::OnEdit)
END_MESSAGE_MAP()

TEST(ControlTest, ControlsAreFoundByIdKeepTheirInputAndNotifyByCode)
{
    DialogLike dlg;
    ASSERT_TRUE(dlg.CreateEx(0, nullptr, "dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    // A control made by other code, known only by its id.
    auto* edit = new QLineEdit(dlg.GetChildParentWidget());
    edit->setProperty("vlmId", 1001);
    edit->show();
    CWnd* c = dlg.GetDlgItem(1001);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetDlgCtrlID(), 1001u);
    EXPECT_EQ(dlg.GetDlgItem(1001), c); // the same wrapper each time
    c->SetWindowText("12");
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    QTest::keyClicks(edit, "34"); // the edit still takes its keys
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
    dlg.SetDlgItemInt(1001, 77);
    BOOL ok = FALSE;
    EXPECT_EQ(dlg.GetDlgItemInt(1001, &ok), 77u);
    EXPECT_TRUE(ok);

    // Notifications arrive as WM_COMMAND with the control's id and code.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1001, EN_CHANGE), reinterpret_cast<LPARAM>(c->GetSafeHwnd()));
    EXPECT_EQ(dlg.changes, 1);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(c->GetSafeHwnd()));
    EXPECT_EQ(dlg.clicks, 1);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), reinterpret_cast<LPARAM>(c->GetSafeHwnd()));
    EXPECT_EQ(dlg.clicks, 1); // another code of the control: no handler
}

} // namespace
