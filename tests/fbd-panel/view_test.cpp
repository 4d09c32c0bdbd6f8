// The diagram view in Key Pad mode, driven as a user would: the Key Pad and
// DUD commands offline, simulating and online, the real window's painting
// and mouse, and the menu mask dialog.
#include "tests/fbd-app/shell_fixture.h"
#include "tests/fbd-panel/panel_fixture.h"
#include "tests/fbd-panel/viewpanelkeys.h"

#include "fbd/model/blocktypes.h"
#include "fbd/dialogs/hssetupdlg.h"
#include "shell/menumaskdlg.h"

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

namespace shelltest {
namespace {

class KeypadViewTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        doc = NewDiagram();
        ASSERT_NE(doc, nullptr);
        view = doc->FirstView();
        ASSERT_NE(view, nullptr);
        asked.clear();
    }
    // Commands go to the active view through the frame, as from the menu.
    void KeyPad() { Command(ID_VIEW_KEYPAD); }
    void Dud() { Command(ID_VIEW_DIAGRAM); }
    QWidget* Client() const { return view->GetClientWidget(); }
    // The state of a menu item after the update handlers ran for its pop-up.
    UINT MenuState(UINT id)
    {
        CMenu* bar = frame->GetMenu();
        for (int i = 0; bar && i < bar->GetMenuItemCount(); ++i) {
            CMenu* sub = bar->GetSubMenu(i);
            if (sub && sub->GetMenuState(id, MF_BYCOMMAND) != 0xFFFFFFFFu) {
                frame->OnInitMenuPopup(sub, UINT(i), FALSE);
                return sub->GetMenuState(id, MF_BYCOMMAND);
            }
        }
        return 0xFFFFFFFFu;
    }
    // A client point over a canvas point.
    QPoint ClientPoint(CPoint canvas) const
    {
        CPoint s = view->GetScrollPosition();
        return QPoint(canvas.x - s.x, canvas.y - s.y);
    }
    CVorloPCDoc* doc = nullptr;
    CVorloPCView* view = nullptr;
};

TEST_F(KeypadViewTest, KeyPadAndDudSwitchTheViewOffline)
{
    frame->ConstPaletteShown = 1;
    frame->UpdateBars();
    EXPECT_FALSE(MenuState(ID_VIEW_KEYPAD) & MF_CHECKED);
    EXPECT_TRUE(MenuState(ID_VIEW_DIAGRAM) & MF_CHECKED);
    EXPECT_NE(MenuState(ID_MENU_MASK), 0xFFFFFFFFu);
    KeyPad();
    EXPECT_EQ(view->GetKeypadMode(), 1);
    EXPECT_TRUE(MenuState(ID_VIEW_KEYPAD) & MF_CHECKED);
    EXPECT_FALSE(MenuState(ID_VIEW_DIAGRAM) & MF_CHECKED);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(frame->ToolBar133.IsWindowVisible());
    EXPECT_FALSE(frame->PaletteBar135.IsWindowVisible());
    EXPECT_EQ(view->GetTotalSize(), CSize(view->Panel().Picture().Width(), view->Panel().Picture().Height()));
    EXPECT_EQ(view->Panel().Picture().CellRects().size(), 112u);
    EXPECT_TRUE(view->Panel().Picture().InputLamps().empty()); // not live: no lamps
    EXPECT_EQ(view->Panel().Menus().Mode(), 1);

    // The blink timer repaints and turns the cursor phase.
    const int blink = view->Panel().Lcd().Blink();
    const int paints = view->GetPaintCount();
    view->SendMessage(WM_TIMER, 10, 0);
    EXPECT_NE(view->Panel().Lcd().Blink(), blink);
    vlm::PumpMessages(50);
    EXPECT_GT(view->GetPaintCount(), paints);

    // Key Pad again changes nothing.
    view->Panel().Menus().SetMode(LCD_MENU);
    KeyPad();
    EXPECT_EQ(view->Panel().Menus().Mode(), 2);
    EXPECT_TRUE(asked.empty());

    // DUD asks about the block positions and brings the edit bar back; the
    // palette that was open stays closed.
    view->Panel().Menus().SetStatus(STATUS_M_HIGH);
    Dud();
    auto texts = TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Replace All Items position?");
    EXPECT_EQ(view->GetKeypadMode(), 0);
    EXPECT_EQ(view->Panel().Menus().Mode(), 1);
    EXPECT_EQ(view->Panel().Menus().Status(), 0);
    EXPECT_TRUE(frame->ToolBar133.IsWindowVisible());
    EXPECT_FALSE(frame->PaletteBar135.IsWindowVisible());
    EXPECT_TRUE(doc->IsModified());
    // DUD in diagram mode does nothing.
    Dud();
    EXPECT_TRUE(TakeTexts().empty());
}

TEST_F(KeypadViewTest, EachDiagramHasItsOwnPanel)
{
    // A new view's panel before Key Pad is first chosen.
    EXPECT_EQ(view->Panel().Menus().Mode(), 1);
    EXPECT_EQ(view->Panel().Menus().Status(), 0);
    EXPECT_EQ(view->Panel().Lcd().Language(), 1);
    EXPECT_EQ(view->Panel().Lcd().Cursor(), 0);
    EXPECT_EQ(view->Panel().Menus().Edit(), -1);
    EXPECT_EQ(view->Panel().Picture().Pressed(), -1);
    EXPECT_TRUE(view->Panel().Lcd().FontOpen());

    CVorloPCDoc* second = NewDiagram();
    ASSERT_NE(second, nullptr);
    CVorloPCView* other = second->FirstView();
    KeyPad(); // the active one: the second diagram
    ASSERT_EQ(other->GetKeypadMode(), 1);
    EXPECT_EQ(view->GetKeypadMode(), 0);
    vlm::PumpMessages(20);
    const CPoint key = paneltest::InsideKey(other->Panel(), PANEL_KEY_DOWN);
    const CPoint s = other->GetScrollPosition();
    QTest::mousePress(other->GetClientWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(key.x - s.x, key.y - s.y));
    EXPECT_EQ(other->Panel().Picture().Pressed(), PANEL_KEY_DOWN);
    EXPECT_EQ(view->Panel().Picture().Pressed(), -1);
    QTest::mouseRelease(other->GetClientWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(key.x - s.x, key.y - s.y));
}

TEST_F(KeypadViewTest, AnIncompleteDiagramIsRefused)
{
    CItemBase* in = view->Diagram().CreateBlock(BT_INPUT);
    in->m_strName = "I01";
    view->Diagram().AddBlockWithPins(in);
    KeyPad();
    auto texts = TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Left(33), "This DUD program is not integrate");
    EXPECT_NE(texts[0].Find("3.Analog compare items have connected  Ainput item."), -1);
    EXPECT_EQ(view->GetKeypadMode(), 0);
}

TEST_F(KeypadViewTest, WhileSimulatingThePanelIsLiveAndTheDiagramShowsSimulatedValuesAfter)
{
    doc->ModelCode = 0; // with analog inputs and 1 kHz inputs
    Command(ID_SIMULATOR);
    ASSERT_TRUE(view->Simulating());
    KeyPad();
    ASSERT_EQ(view->GetKeypadMode(), 1);
    EXPECT_EQ(view->Panel().Picture().InputLamps().size(), 6u);
    EXPECT_FALSE(view->Panel().Picture().AnalogButtonRect(1, 2).IsRectEmpty());
    ASSERT_TRUE(view->ToolWindows().HSInput()->GetSafeHwnd());
    EXPECT_TRUE(view->ToolWindows().HSInput()->IsWindowVisible());

    // A click on input lamp I01 switches the input.
    CItemBase* i1 = view->Diagram().CreateBlock(BT_INPUT);
    i1->m_strName = "I01";
    view->Diagram().AddBlockWithPins(i1);
    vlm::PumpMessages(20);
    const CRect lamp = view->Panel().Picture().InputLamps()[0];
    QTest::mouseClick(Client(), Qt::LeftButton, Qt::NoModifier, ClientPoint(CPoint(lamp.left + 3, lamp.top + 5)));
    EXPECT_EQ(view->Panel().Live().Input(0), 1);
    EXPECT_EQ(i1->m_nOutput, 1);

    Dud();
    EXPECT_EQ(view->GetKeypadMode(), 0);
    EXPECT_FALSE(view->ToolWindows().HSInput()->GetSafeHwnd() && view->ToolWindows().HSInput()->IsWindowVisible());
    EXPECT_EQ(i1->m_bSimDisplay, 1);
    EXPECT_EQ(i1->m_bMonitorDisplay, 0);
}

TEST_F(KeypadViewTest, OnlineTheMonitoringPausesForASecond)
{
    view->Link().SetOnline(1);
    view->LinkSetTimer(6, 400);
    CItemBase* in = view->Diagram().CreateBlock(BT_INPUT);
    in->m_strName = "I01";
    view->Diagram().AddBlockWithPins(in);
    // Refused for the incomplete diagram, the pause still happens.
    KeyPad();
    EXPECT_EQ(view->GetKeypadMode(), 0);
    EXPECT_FALSE(view->Link().IsLinkTimerSet(6));
    EXPECT_TRUE(view->Link().IsLinkTimerSet(15));
    view->SendMessage(WM_TIMER, 15, 0);
    EXPECT_FALSE(view->Link().IsLinkTimerSet(15));
    EXPECT_TRUE(view->Link().IsLinkTimerSet(6));

    view->Diagram().DeleteBlock(view->Diagram().FindBlock("I01"));
    TakeTexts();
    KeyPad();
    EXPECT_EQ(view->GetKeypadMode(), 1);
    EXPECT_FALSE(view->Panel().Picture().InputLamps().empty()); // live while online
    view->SendMessage(WM_TIMER, 15, 0);
    EXPECT_TRUE(view->Link().IsLinkTimerSet(6));
    Dud();
    EXPECT_TRUE(view->Link().IsLinkTimerSet(6));
    EXPECT_EQ(view->GetKeypadMode(), 0);
    view->Link().SetOnline(0);
}

// The panel's lamps and the status screen's symbols show the live states:
// the simulated outputs at each scan, the relay's states at each poll while
// monitoring, and nothing once the simulation stops.
TEST_F(KeypadViewTest, LampsAndSymbolsFollowTheSimulationAndTheMonitoring)
{
    doc->ModelCode = 0;
    AddNamedBlock(view, BT_HIGH, "High001");
    AddNamedBlock(view, BT_OUTPUT, "Q01");
    AddNamedBlock(view, BT_OUTPUT, "Q02");
    WireBlocks(view, "High001", "0", "Q01", "1");
    WireBlocks(view, "High001", "0", "Q02", "1");
    frame->GetWidget()->resize(1280, 900);

    Command(ID_SIMULATOR);
    ASSERT_TRUE(view->Simulating());
    KeyPad();
    ASSERT_EQ(view->GetKeypadMode(), 1);
    view->SendMessage(WM_TIMER, CDiagramSimulation::TIMER_SCAN, 0);
    EXPECT_EQ(view->Panel().Live().Output(0), 1);
    EXPECT_EQ(view->Panel().Live().Output(1), 1);
    EXPECT_EQ(view->Panel().Live().Output(2), 0);
    // Row "Q.": symbols 1 and 2 lit (914 + digit), 3 plain (295 + digit).
    view->Panel().BuildStatusScreen();
    EXPECT_EQ(view->Panel().Lcd().Cell(34), 915);
    EXPECT_EQ(view->Panel().Lcd().Cell(35), 916);
    EXPECT_EQ(view->Panel().Lcd().Cell(36), 298);
    view->Invalidate(FALSE);
    vlm::PumpMessages(50);
    QImage img = Client()->grab().toImage();
    img.save(QString::fromStdString(paneltest::ShotDir() + "/view-keypad-simulating.png"));
    // The lamp of Q01 (on) is drawn otherwise than that of Q03 (off); Q02 as Q01.
    auto lampPixels = [&](const CRect& r) {
        std::vector<QRgb> v;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                v.push_back(img.pixel(ClientPoint(CPoint(x, y))));
        return v;
    };
    ASSERT_GE(view->Panel().Picture().OutputLamps().size(), 3u);
    EXPECT_NE(lampPixels(view->Panel().Picture().OutputLamps()[0]),
              lampPixels(view->Panel().Picture().OutputLamps()[2]));
    EXPECT_EQ(lampPixels(view->Panel().Picture().OutputLamps()[0]),
              lampPixels(view->Panel().Picture().OutputLamps()[1]));

    Command(ID_SIMULATOR);
    ASSERT_FALSE(view->Simulating());
    EXPECT_EQ(view->Panel().Live().Output(0), 0) << "the lamps go dark with the simulation";

    // A monitoring poll hands the relay's states over as it ends.
    view->Link().SetOnline(1);
    view->Sim().OperandImage.I[1] = 1;
    view->Sim().OperandImage.Q[2] = 1;
    view->SendMessage(CVorloPCView::WM_MONITOR_POLLED, 0, 0);
    EXPECT_EQ(view->Panel().Live().Input(0), 1);
    EXPECT_EQ(view->Panel().Live().Output(1), 1);
    EXPECT_EQ(view->Panel().Live().Output(0), 0);
    view->Panel().BuildStatusScreen();
    EXPECT_EQ(view->Panel().Lcd().Cell(2), 915);
    EXPECT_EQ(view->Panel().Lcd().Cell(35), 916);
    view->Link().SetOnline(0);
}

TEST_F(KeypadViewTest, TheWindowShowsThePanelAndItsKeysAnswerTheMouse)
{
    doc->ModelCode = 0;
    Command(ID_SIMULATOR);
    view->Link().SetXrSettingHigh(1); // the program's Z SET
    KeyPad();
    ASSERT_EQ(view->GetKeypadMode(), 1);
    view->Sim().OperandImage.I[2] = 1; // I02 switched on: its lamp lights
    view->Panel().Live().SetInput(1, 1);
    view->Panel().Live().SetOutput(0, 1);
    view->Panel().PutLcdText(0, "Key Pad mode");
    view->Panel().PutLcdText(16, "VLMFBD  4x16 LCD");
    frame->GetWidget()->resize(1280, 900);
    vlm::PumpMessages(50);

    // Press the up key: the key input Z01 goes on and the key shows pressed.
    const CPoint up = paneltest::InsideKey(view->Panel(), PANEL_KEY_UP);
    QTest::mousePress(Client(), Qt::LeftButton, Qt::NoModifier, ClientPoint(up));
    EXPECT_EQ(view->Panel().Picture().Pressed(), PANEL_KEY_UP);
    EXPECT_EQ(view->Panel().Picture().PressedShown(), 1);
    EXPECT_EQ(view->Panel().Live().Z(0), 1);
    view->Invalidate(FALSE);
    vlm::PumpMessages(50);
    QImage pressed = Client()->grab().toImage();
    pressed.save(QString::fromStdString(paneltest::ShotDir() + "/view-keypad-up-pressed.png"));
    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, ClientPoint(up));
    EXPECT_EQ(view->Panel().Picture().PressedShown(), 0);
    EXPECT_EQ(view->Panel().Live().Z(0), 0);
    vlm::PumpMessages(50);
    QImage img = Client()->grab().toImage();
    img.save(QString::fromStdString(paneltest::ShotDir() + "/view-keypad.png"));

    // The pressed key looks different from the released one at its place.
    const QPoint at = ClientPoint(CPoint(view->Panel().Picture().KeyImagePlace(PANEL_KEY_UP, 0) + 21,
                                         view->Panel().Picture().KeyImagePlace(PANEL_KEY_UP, 1) + 10));
    ASSERT_TRUE(img.rect().contains(at));
    EXPECT_NE(pressed.pixel(at), img.pixel(at));
    // The LCD's first cell shows 'K' in dark pixels, the lamp of I02 lights.
    const CRect cell = view->Panel().Picture().CellRects()[0];
    int dark = 0;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 8; ++x)
            dark += qGray(img.pixel(ClientPoint(CPoint(cell.left + x, cell.top + y)))) < 80;
    EXPECT_GT(dark, 8);
    const CRect lamp = view->Panel().Picture().InputLamps()[1];
    const QRgb lit = img.pixel(ClientPoint(CPoint(lamp.left + 8, lamp.top + 15)));
    EXPECT_GT(qGreen(lit), 180);
    EXPECT_LT(qRed(lit), 120);
}

// With the arrows as Z inputs, Ctrl held while an arrow is clicked keeps its
// Z input on after the button comes up, for the scan and on the status
// screen, until Ctrl is released; without Ctrl the release turns it off.
TEST_F(KeypadViewTest, CtrlKeepsAClickedZInputOnUntilItIsReleased)
{
    doc->ModelCode = 0;
    AddNamedBlock(view, BT_Z, "Z01");
    AddNamedBlock(view, BT_OUTPUT, "Q01");
    WireBlocks(view, "Z01", "0", "Q01", "1");
    frame->GetWidget()->resize(1280, 900);
    view->Link().SetXrSettingHigh(1); // the program's Z SET
    Command(ID_SIMULATOR);
    ASSERT_TRUE(view->Simulating());
    KeyPad();
    ASSERT_EQ(view->GetKeypadMode(), 1);
    ASSERT_EQ(view->Panel().Settings().ZKeys(), 1);
    const QPoint up = ClientPoint(paneltest::InsideKey(view->Panel(), PANEL_KEY_UP));
    const int z01Cell = 18;      // status screen row 1, column 2: the Z01 symbol
    const int z01Lit = 914 + 1;  // a lit symbol shows its digit inverted
    auto scan = [&] {
        view->SendMessage(WM_TIMER, CDiagramSimulation::TIMER_SCAN, 0);
        view->Panel().BuildStatusScreen();
    };
    struct Case {
        const char* what;
        bool ctrl;
        int afterRelease;
    };
    const Case cases[] = {{"with Ctrl held", true, 1}, {"without Ctrl", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Qt::KeyboardModifiers mods = c.ctrl ? Qt::ControlModifier : Qt::NoModifier;
        if (c.ctrl)
            QTest::keyPress(Client(), Qt::Key_Control);
        QTest::mousePress(Client(), Qt::LeftButton, mods, up);
        scan();
        EXPECT_EQ(view->Panel().Live().Z(0), 1);
        EXPECT_EQ(view->Panel().Live().Output(0), 1);
        QTest::mouseRelease(Client(), Qt::LeftButton, mods, up);
        scan();
        EXPECT_EQ(view->Panel().Live().Z(0), c.afterRelease);
        EXPECT_EQ(view->Panel().Live().Output(0), c.afterRelease) << "Q01 follows Z01 in the scan";
        EXPECT_EQ(view->Panel().Lcd().Cell(z01Cell) == z01Lit, c.afterRelease == 1);
        if (c.ctrl) {
            QTest::keyRelease(Client(), Qt::Key_Control);
            scan();
            EXPECT_EQ(view->Panel().Live().Z(0), 0) << "Ctrl's release turns Z01 off";
            EXPECT_EQ(view->Panel().Live().Output(0), 0);
            EXPECT_NE(view->Panel().Lcd().Cell(z01Cell), z01Lit);
        }
    }
    Command(ID_SIMULATOR);
}

TEST_F(KeypadViewTest, MenuMaskDialogHidesAndShowsStatusPages)
{
    view->MenuHideMask() = 0x0001 | 0x0004; // bit 0 has no box; page 2 hidden
    onAsk = [&](vlm::ModalRequest& r) {
        if (r.dialogId != IDD_MENU_MASK)
            return;
        auto* dlg = dynamic_cast<CMenuMaskDlg*>(r.dialog);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->IsDlgButtonChecked(IDC_MENU_MASK_FIRST), 1u);     // page 1 shown
        EXPECT_EQ(dlg->IsDlgButtonChecked(IDC_MENU_MASK_FIRST + 1), 0u); // page 2 hidden
        dlg->GetWidget()->grab().save(QString::fromStdString(paneltest::ShotDir() + "/menu-mask-dialog.png"));
        // Every box shows its whole text ("Bit 6 (no page)", not cut short).
        for (int id = int(IDC_MENU_MASK_FIRST); id < int(IDC_MENU_MASK_FIRST) + CMenuMaskDlg::BOXES; ++id) {
            CWnd* item = dlg->GetDlgItem(id);
            ASSERT_NE(item, nullptr) << id;
            auto* box = qobject_cast<QAbstractButton*>(item->GetWidget());
            ASSERT_NE(box, nullptr) << id;
            EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
            EXPECT_LE(box->geometry().right(), dlg->GetWidget()->width()) << box->text().toStdString();
        }
        vlm::ClickDlgButton(dlg, IDC_MENU_MASK_FIRST);      // hide page 1
        vlm::ClickDlgButton(dlg, IDC_MENU_MASK_FIRST + 1);  // show page 2
        vlm::ClickDlgButton(dlg, IDC_MENU_MASK_FIRST + 12); // hide page 9
    };
    Command(ID_MENU_MASK);
    EXPECT_EQ(view->MenuHideMask(), 0x0002 | 0x2000);

    // Cancel keeps the mask whatever was ticked.
    onAsk = [&](vlm::ModalRequest& r) {
        if (r.dialogId == IDD_MENU_MASK)
            vlm::ClickDlgButton(r.dialog, IDC_MENU_MASK_FIRST + 2);
    };
    confirmAnswer = IDCANCEL;
    auto cancel = [&]() {
        vlm::ModalHook old = vlm::SetModalHook([&](vlm::ModalRequest& r) {
            Answer(r);
            return r.dialogId == IDD_MENU_MASK ? IDCANCEL : IDOK;
        });
        Command(ID_MENU_MASK);
        vlm::SetModalHook(old);
    };
    cancel();
    EXPECT_EQ(view->MenuHideMask(), 0x0002 | 0x2000);
}

TEST(MenuMaskDlg, TicksMakeTheMask)
{
    int all[CMenuMaskDlg::BOXES], none[CMenuMaskDlg::BOXES] = {};
    std::fill(std::begin(all), std::end(all), 1);
    EXPECT_EQ(CMenuMaskDlg::MaskFromChecks(all), 0);
    EXPECT_EQ(CMenuMaskDlg::MaskFromChecks(none), 0x3FFE);
    all[0] = 0;
    EXPECT_EQ(CMenuMaskDlg::MaskFromChecks(all), 2);
}

} // namespace
} // namespace shelltest

namespace shelltest {
namespace {

class KeypadMenuViewTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        doc = NewDiagram();
        ASSERT_NE(doc, nullptr);
        view = doc->FirstView();
        ASSERT_NE(view, nullptr);
    }
    void Click(int key)
    {
        paneltest::ClickViewPanelKey(*view, key);
        vlm::PumpMessages(20);
    }
    std::string Row(int r) const { return paneltest::ViewLcdRow(*view, r); }
    CVorloPCDoc* doc = nullptr;
    CVorloPCView* view = nullptr;
};

TEST_F(KeypadMenuViewTest, TheWindowsKeysWalkTheMenuAndThePasswordNoticeEndsAfterASecond)
{
    Command(ID_VIEW_KEYPAD);
    ASSERT_EQ(view->GetKeypadMode(), 1);
    frame->GetWidget()->resize(1280, 900);
    vlm::PumpMessages(50);
    Click(PANEL_KEY_BOTTOM_LEFT);
    ASSERT_EQ(view->Panel().Menus().Mode(), 2);
    EXPECT_EQ(Row(0).substr(1), "DUD");
    for (int i = 0; i < 10; ++i)
        Click(PANEL_KEY_DOWN);
    EXPECT_EQ(view->Panel().Lcd().Cursor(), 160);
    Click(PANEL_KEY_BOTTOM_RIGHT); // PASSWORD
    EXPECT_EQ(view->Panel().Menus().Page(), 11);
    Click(PANEL_KEY_TOP_RIGHT);
    Click(PANEL_KEY_UP); // cursor on the last digit: 0001
    Click(PANEL_KEY_BOTTOM_RIGHT);
    EXPECT_EQ(view->Panel().Settings().Password(), 1);
    EXPECT_EQ(view->FileSettings().ModulePassword, 1); // kept with the program
    EXPECT_TRUE(doc->IsModified());
    Click(PANEL_KEY_BOTTOM_LEFT);
    for (int i = 0; i < 5; ++i)
        Click(PANEL_KEY_UP);
    Click(PANEL_KEY_BOTTOM_RIGHT); // WRITE is guarded
    EXPECT_EQ(view->Panel().Menus().LockNotice(), 1);
    view->Invalidate(FALSE);
    vlm::PumpMessages(50);
    view->GetClientWidget()->grab().toImage().save(
        QString::fromStdString(paneltest::ShotDir() + "/view-password-notice.png"));
    for (int i = 0; i < 30 && view->Panel().Menus().LockNotice(); ++i)
        vlm::PumpMessages(100);
    EXPECT_EQ(view->Panel().Menus().LockNotice(), 0);
    EXPECT_EQ(Row(5).substr(1), "WRITE");
    EXPECT_EQ(view->Panel().Lcd().Cursor(), 80);
}

} // namespace
} // namespace shelltest
