// The front panel in the running ladder editor: panel mode on and off in
// each state, the relay pictures of the model families with their lamps,
// keys, lamps and analog buttons pressed with the mouse, the Z inputs held
// with the arrows, and the active text screens while the program runs.
// Every picture is kept in the build tree (ladder-panel-shots).
#include "tests/ladder-view/ladview_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "ladder/panel/ladderpanel.h"
#include "ladder/app/ladmainfrm.h"
#include "ladder/view/ladres.h"
#include "ladder/view/viewtoolres.h"
#include "tests/ladder-panel/panel_shots.h"

#include <QDir>

using namespace ladviewtest;

namespace {

constexpr QRgb kWhite = 0xFFFFFF, kHousingEdge = 0xF2F3EE, kLampGreen = 0x3DDC4A, kLampOff = 0x4A4D52,
               kLampRed = 0xFF5A3C;

std::string RowTextOf(const int* cells, int r)
{
    std::string s;
    for (int c = 0; c < 16; ++c) {
        const int g = cells[16 * r + c];
        s += g >= 279 && g <= 369 ? char(g - 247) : '?';
    }
    return s;
}

class PanelViewTest : public LadViewTest {
protected:
    CLadderPanel& P() { return *view->Panel(); }

    void SetModel(int code) { view->GetDocument()->m_nModelCode = code; }

    QImage Shot(const char* name)
    {
        QImage img = Grab();
        paneltest::KeepPanelShot(img, name);
        return img;
    }
    // Client point of a logical one.
    QPoint At(CPoint p) const { return QPoint(Xc(p.x), Y(p.y)); }
    void Click(CPoint p)
    {
        QTest::mouseClick(client, Qt::LeftButton, {}, At(p));
        vlm::PumpMessages(0);
    }
    void ClickKey(int key) { Click(KeyPoint(key)); }
    // A point inside key k (the keypad's point of that key).
    CPoint KeyPoint(int key)
    {
        static const int kEntryOfKey[8] = {0, 1, 2, 3, 7, 6, 4, 5};
        return P().Geometry().KeyPoint(kEntryOfKey[key]);
    }
    void StartSimulation()
    {
        Command(ID_LAD_SIMULATOR);
        vlm::PumpMessages(10);
        ASSERT_EQ(view->SimulationRunning(), 1);
    }
    bool BlackIn(const QImage& img, const CRect& r)
    {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right - 2; ++x)
                if (PixelAt(img, Xc(x), Y(y)) == 0x000000)
                    return true;
        return false;
    }
};

TEST_F(PanelViewTest, PanelModeOnAndOffInEachState)
{
    for (int state = 0; state < 3; ++state) {
        if (state == 1)
            StartSimulation();
        if (state == 2) {
            Command(ID_LAD_SIMULATOR); // the simulation ends
            vlm::PumpMessages(5);
            view->SetOnlineMode(1); // a monitored relay (the view's online flag)
        }
        Command(ID_LAD_PANEL_MODE);
        vlm::PumpMessages(5);
        EXPECT_EQ(view->PanelMode(), 1) << state;
        EXPECT_EQ(frame->m_bElementBarsShown, 0) << state;
        // Entering twice does nothing more.
        Command(ID_LAD_PANEL_MODE);
        EXPECT_EQ(view->PanelMode(), 1);
        EXPECT_EQ(P().Menus().Mode(), 1);
        EXPECT_EQ(RowTextOf(P().Display().Cells(), 3).substr(0, 4), state == 0 ? "STOP" : "RUN ") << state;
        // The live picture is the wider one.
        EXPECT_EQ(P().Geometry().Picture().cx, state == 0 ? 263 : 398) << state;
        Shot(state == 0 ? "mode_offline" : state == 1 ? "mode_simulating" : "mode_online");
        Command(ID_LAD_LADDER_MODE);
        vlm::PumpMessages(5);
        EXPECT_EQ(view->PanelMode(), 0) << state;
        EXPECT_EQ(frame->m_bElementBarsShown, 1) << state;
        EXPECT_EQ(P().Menus().StatusPage(), 0);
        // Leaving while the grid shows does nothing.
        Command(ID_LAD_LADDER_MODE);
        EXPECT_EQ(view->PanelMode(), 0);
    }
    view->SetOnlineMode(0);
}

// Panel mode and back leaves the window as it was: the status bar in its
// place, the state block's buttons as they stood (no stray "..." beside
// "Z:1234"), and the same picture of the whole frame.
TEST_F(PanelViewTest, LeavingPanelModeRestoresTheWindowAsItWas)
{
    QWidget* whole = frame->GetWidget();
    QWidget* status = frame->m_wndStatusBar.GetWidget();
    ASSERT_NE(status, nullptr);
    // The tool bars show their commands' states as the idle update leaves
    // them, in both pictures.
    Grab();
    AfxGetApp()->OnIdle(0);
    vlm::PumpMessages(10);
    const QRect statusBefore = status->geometry();
    const QImage before = whole->grab().toImage();
    ASSERT_TRUE(status->isVisible());
    std::vector<bool> shownBefore;
    for (int i = 0; i < CStateBlockButtons::kCount; ++i) {
        CButton* b = view->StateButtons().Button(i);
        shownBefore.push_back(b && (b->GetStyle() & WS_VISIBLE));
    }

    Command(ID_LAD_PANEL_MODE);
    vlm::PumpMessages(5);
    ASSERT_EQ(view->PanelMode(), 1);
    Grab();
    Command(ID_LAD_LADDER_MODE);
    vlm::PumpMessages(5);
    Grab();
    AfxGetApp()->OnIdle(0);
    vlm::PumpMessages(10);
    const QImage after = whole->grab().toImage();
    paneltest::KeepPanelShot(before, "restored_before");
    paneltest::KeepPanelShot(after, "restored_after");

    EXPECT_TRUE(status->isVisible()) << "the status bar is back";
    EXPECT_EQ(status->geometry(), statusBefore);
    for (int i = 0; i < 8; ++i) {
        CButton* b = view->StateButtons().Button(i);
        EXPECT_EQ(b && (b->GetStyle() & WS_VISIBLE), shownBefore[std::size_t(i)]) << "button " << i;
    }
    CButton* spare = view->StateButtons().Button(2);
    ASSERT_NE(spare, nullptr);
    ASSERT_EQ(UINT(spare->GetDlgCtrlID()), ID_LAD_STATE_SPARE);
    EXPECT_FALSE(spare->IsWindowVisible()) << "no button beside Z:1234";
    // The same picture, pixel for pixel: the status bar's strip and the
    // state block beside "Z:1234" included.
    ASSERT_EQ(after.size(), before.size());
    int differing = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                ++differing;
    EXPECT_EQ(differing, 0);
}

struct FamilyCase {
    int code;
    const char* name;
};

TEST_F(PanelViewTest, PictureOfEachModelFamilyWithLamps)
{
    const FamilyCase families[] = {{0x00, "narrow_analog"}, {0x02, "display_unit"}, {0x08, "narrow_digital"},
                                   {0x10, "wide_analog"},   {0x48, "eight_inputs"},  {0x18, "wide_digital"}};
    for (const FamilyCase& f : families) {
        SetModel(f.code);
        Command(ID_LAD_PANEL_MODE);
        vlm::PumpMessages(5);
        QImage img = Shot((std::string("offline_") + f.name).c_str());
        const CPoint o = P().Geometry().Origin();
        EXPECT_EQ(P().Geometry().Picture().cx, (f.code & 0x10) ? 449 : 263) << f.name;
        EXPECT_EQ(PixelAt(img, Xc(o.x), Y(o.y)), kHousingEdge) << f.name;
        EXPECT_EQ(PixelAt(img, Xc(o.x - 2), Y(o.y + 40)), kWhite) << f.name;
        if (f.code & 0x02) { // the display unit left of the module
            EXPECT_EQ(PixelAt(img, Xc(o.x - 136), Y(o.y + 86)), kHousingEdge) << f.name;
        }
        // The status page on the LCD: "I." in the first cells, nothing in the last.
        EXPECT_TRUE(BlackIn(img, P().Geometry().CellRects()[0])) << f.name;
        EXPECT_FALSE(BlackIn(img, P().Geometry().CellRects()[15])) << f.name;
        EXPECT_TRUE(P().Geometry().InputLamps().empty()) << "offline there are no lamps";
        Command(ID_LAD_LADDER_MODE);

        // Live: lamps with I01 and Q01 on.
        StartSimulation();
        Command(ID_LAD_PANEL_MODE);
        vlm::PumpMessages(5);
        view->SetOperandState(LK_I, 1, 1);
        view->SetOperandState(LK_Q, 1, 1);
        img = Shot((std::string("live_") + f.name).c_str());
        const CPoint lo = P().Geometry().Origin();
        EXPECT_EQ(P().Geometry().Picture().cx, (f.code & 0x10) ? 590 : 398) << f.name;
        EXPECT_EQ(lo.x - (f.code & 0x10 ? 70 : 0), (1020 - P().Geometry().Picture().cx) / 2) << f.name;
        ASSERT_GE(P().Geometry().InputLamps().size(), 6u) << f.name;
        ASSERT_GE(P().Geometry().OutputLamps().size(), 4u) << f.name;
        const CRect& i1 = P().Geometry().InputLamps()[0];
        const CRect& i2 = P().Geometry().InputLamps()[1];
        const CRect& q1 = P().Geometry().OutputLamps()[0];
        EXPECT_EQ(PixelAt(img, Xc(i1.left + 8), Y(i1.top + 15)), kLampGreen) << f.name;
        EXPECT_EQ(PixelAt(img, Xc(i2.left + 8), Y(i2.top + 15)), kLampOff) << f.name;
        EXPECT_EQ(PixelAt(img, Xc(q1.left + 9), Y(q1.top + 9)), kLampRed) << f.name;
        EXPECT_EQ(P().Geometry().InputLamps().size(), f.code == 0x48    ? 8u
                                                      : (f.code & 0x10) ? ((f.code & 0x08) ? 12u : 8u)
                                                                        : 6u)
            << f.name;
        Command(ID_LAD_LADDER_MODE);
        Command(ID_LAD_SIMULATOR);
        vlm::PumpMessages(5);
    }
}

TEST_F(PanelViewTest, UpAndDownKeysStepTheStatusPagesByMouse)
{
    Command(ID_LAD_PANEL_MODE);
    vlm::PumpMessages(5);
    ClickKey(5);
    EXPECT_EQ(P().Menus().StatusPage(), 13);
    ClickKey(4);
    EXPECT_EQ(P().Menus().StatusPage(), 0);
    ClickKey(4);
    EXPECT_EQ(P().Menus().StatusPage(), 1);
    Grab();
    EXPECT_EQ(RowTextOf(P().Display().Cells(), 0).substr(0, 2), "X.");
    // A hidden page is skipped.
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.MenuHideMask() = 1 << 2; });
    ClickKey(4);
    EXPECT_EQ(P().Menus().StatusPage(), 3);
    Shot("status_page3");
    // Pressing on one key and releasing on another runs the key under the release.
    QTest::mousePress(client, Qt::LeftButton, {}, At(KeyPoint(5)));
    vlm::PumpMessages(0);
    EXPECT_EQ(P().Keys().KeyPressed(), 1);
    QTest::mouseRelease(client, Qt::LeftButton, {}, At(KeyPoint(4)));
    vlm::PumpMessages(0);
    EXPECT_EQ(P().Menus().StatusPage(), 4);
    // The numeric keypad presses the keys too (2 is down).
    view->OnKeyDown(VK_NUMPAD2, 1, 0);
    view->OnKeyUp(VK_NUMPAD2, 1, 0);
    EXPECT_EQ(P().Menus().StatusPage(), 3);
}

TEST_F(PanelViewTest, LampsAndAnalogButtonsWhileSimulating)
{
    SetModel(0x00);
    StartSimulation();
    Command(ID_LAD_PANEL_MODE);
    vlm::PumpMessages(5);
    view->GetDocument()->SetModifiedFlag(FALSE);
    const CRect lamp = P().Geometry().InputLamps()[2];
    Click(lamp.CenterPoint());
    EXPECT_EQ(view->OperandState(LK_I, 3), 1);
    QImage img = Grab();
    EXPECT_EQ(PixelAt(img, Xc(lamp.left + 8), Y(lamp.top + 15)), kLampGreen);
    Click(lamp.CenterPoint());
    EXPECT_EQ(view->OperandState(LK_I, 3), 0);
    // Analog row 1: plus on the units, then the tenths selected and stepped.
    Click(P().Geometry().AnalogButton(0, 2).CenterPoint());
    EXPECT_FLOAT_EQ(view->Simulation()->AnalogInputValues[0], 1.0f);
    Click(P().Geometry().AnalogButton(0, 0).CenterPoint());
    EXPECT_EQ(P().Keys().AnalogDigitChosen(0), 2);
    for (int i = 0; i < 3; ++i)
        Click(P().Geometry().AnalogButton(0, 2).CenterPoint());
    EXPECT_NEAR(view->Simulation()->AnalogInputValues[0], 1.3f, 1e-4);
    img = Shot("analog_row");
    // The selected digit carries the underline (black under its cell).
    const CRect d = P().Geometry().AnalogDigit(0, 2);
    bool underline = false;
    for (int x = d.left; x < d.right; ++x)
        underline = underline || PixelAt(img, Xc(x), Y(d.bottom + 1)) == 0x000000;
    EXPECT_TRUE(underline);
    // At 9.95 V the tenths do not step; the hundredths go to 9.96 V.
    view->Simulation()->AnalogInputValues[0] = 9.95f;
    Click(P().Geometry().AnalogButton(0, 2).CenterPoint());
    EXPECT_NEAR(view->Simulation()->AnalogInputValues[0], 9.95f, 1e-4);
    Click(P().Geometry().AnalogButton(0, 0).CenterPoint());
    Click(P().Geometry().AnalogButton(0, 2).CenterPoint());
    EXPECT_NEAR(view->Simulation()->AnalogInputValues[0], 9.96f, 1e-4);
    EXPECT_EQ(view->OperandState(LK_I, 9), 1) << "9.80 V and more switch I09 on";
    // The program's file keeps no simulated voltage: the program is as it was.
    EXPECT_FALSE(view->GetDocument()->IsModified());
}

// The analog rows beside the running panel: "0.00" shows each character's
// glyph in its cell, and the glyph's blank last column (the gap between two
// LCD characters) stays white.
TEST_F(PanelViewTest, AnalogRowsShowTheirGlyphsWithWhiteBetween)
{
    for (int code : {0x00, 0x10}) { // two rows on a narrow model, four on a wide one
        SCOPED_TRACE(code);
        SetModel(code);
        StartSimulation();
        Command(ID_LAD_PANEL_MODE);
        vlm::PumpMessages(0);
        const QImage img = Shot(code ? "analog_rows_wide" : "analog_rows");
        for (int j = 0; j < (code ? 4 : 2); ++j)
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(testing::Message() << "row " << j << " character " << i);
                const CRect& r = P().Geometry().AnalogDigit(j, i);
                ASSERT_EQ(r.Width(), 10);
                int dark = 0, darkAtEdge = 0;
                for (int y = r.top; y < r.top + 10; ++y) {
                    for (int x = r.left; x < r.left + 10; ++x)
                        dark += qGray(PixelAt(img, Xc(x), Y(y))) < 80;
                    darkAtEdge += qGray(PixelAt(img, Xc(r.left + 9), Y(y))) < 80;
                }
                EXPECT_GT(dark, 0) << "the character shows";
                EXPECT_EQ(darkAtEdge, 0) << "the gap after the character";
            }
        Command(ID_LAD_PANEL_MODE);
        Command(ID_LAD_SIMULATOR);
    }
}

TEST_F(PanelViewTest, ArrowKeysHoldTheZInputs)
{
    view->ZKeySetting() = 1;
    Command(ID_LAD_PANEL_MODE);
    vlm::PumpMessages(5);
    QTest::mousePress(client, Qt::LeftButton, {}, At(KeyPoint(6)));
    vlm::PumpMessages(0);
    EXPECT_EQ(view->OperandState(LK_Z, 2), 1);
    Shot("z_held");
    QTest::mouseRelease(client, Qt::LeftButton, {}, At(KeyPoint(6)));
    vlm::PumpMessages(0);
    EXPECT_EQ(view->OperandState(LK_Z, 2), 0);
    // With Ctrl held the input stays on until Ctrl is released.
    view->OnKeyDown(VK_CONTROL, 1, 0);
    ClickKey(4);
    EXPECT_EQ(view->OperandState(LK_Z, 1), 1);
    EXPECT_EQ(P().Menus().StatusPage(), 0) << "with Z SET the arrows do not step the pages";
    view->OnKeyUp(VK_CONTROL, 1, 0);
    EXPECT_EQ(view->OperandState(LK_Z, 1), 0);
}

TEST_F(PanelViewTest, ActiveTextScreensShowWhileTheProgramRuns)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        std::memset(prog.TextScreens[1], ' ', 64);
        std::memcpy(prog.TextScreens[1], "PUMP RUNNING", 12);
    });
    StartSimulation();
    Command(ID_LAD_PANEL_MODE);
    vlm::PumpMessages(5);
    view->SetOperandState(LK_H, 1, 1);
    view->OnTimer(1); // the scan's first step follows the H coils
    EXPECT_EQ(P().TextScreens().ActiveCount(), 1);
    EXPECT_EQ(RowTextOf(P().Display().Cells(), 0), "PUMP RUNNING    ");
    QImage img = Shot("text_screen");
    EXPECT_TRUE(BlackIn(img, P().Geometry().CellRects()[0]));
    // Down steps past the last active screen to status page 13, up comes back.
    ClickKey(5);
    EXPECT_EQ(P().TextScreens().Current(), 32);
    EXPECT_EQ(P().Menus().StatusPage(), 13);
    ClickKey(4);
    EXPECT_EQ(P().TextScreens().Current(), 1);
}

// The commands that change what the program holds while a relay is
// monitored: the text screens, the analog channels, the entry table, the
// data-register table and the analog outputs are refused while online and
// offered again offline.
TEST_F(PanelViewTest, ProgramTablesAreRefusedWhileOnline)
{
    struct Probe : CCmdUI {
        BOOL enabled = TRUE;
        void Enable(BOOL on) override { enabled = on; }
    };
    const UINT ids[] = {ID_LAD_TEXT_SCREENS, ID_LAD_ANALOG_CHANNELS, ID_LAD_ENTRY_TABLE, ID_LAD_DATA_REGISTERS,
                        ID_LAD_ANALOG_OUTPUTS};
    for (int online = 0; online <= 1; ++online) {
        view->SetOnlineMode(online);
        for (UINT id : ids) {
            Probe ui;
            ui.m_nID = id;
            ui.DoUpdate(view, FALSE);
            EXPECT_EQ(ui.enabled, online ? FALSE : TRUE) << "command " << id << " online " << online;
        }
    }
    view->SetOnlineMode(0);
}

} // namespace

// The panel's header line carries the program's free cells in green and blue
// while the view shows its usage, and only the mode when the user turned it off.
TEST_F(PanelViewTest, TheHeaderShowsTheUsageCountWhileTheViewShowsIt)
{
    auto greenInHeader = [&](const QImage& img) {
        int n = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.green() > c.red() + 40 && c.green() > c.blue() + 40)
                    ++n;
            }
        return n;
    };
    Command(ID_LAD_PANEL_MODE);
    vlm::PumpMessages(5);
    ASSERT_EQ(view->PanelMode(), 1);
    const QImage shown = Shot("header_usage_shown");
    EXPECT_GT(greenInHeader(shown), 20) << "the texts around the count are drawn in green";

    Command(ID_LAD_SHOW_FREE_COUNT);
    vlm::PumpMessages(5);
    const QImage hidden = Shot("header_usage_hidden");
    EXPECT_EQ(greenInHeader(hidden), 0);
    Command(ID_LAD_SHOW_FREE_COUNT);
}
