// The view's commands that do not edit the program, as a user reaches
// them: the display toggles and their check marks, the element tool bars,
// the operand table per kind from the menu and from the state block's
// buttons, the menu mask, print preview and the simulation tool windows
// with their saved places.
#include "tests/ladder-app/viewtools_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include "ladder/editors/editorres.h"
#include "ladder/view/ladtools.h"
#include "shell/menumaskdlg.h"
#include "shell/simpanels/inputpanels.h"

#include "platform/gui/print.h"

#include <QAbstractButton>
#include <QAction>

namespace ladtest {
namespace {

using LadViewCommandsTest = ViewToolsTest;

TEST_F(LadViewCommandsTest, DisplayTogglesFollowTheirCheckMarks)
{
    struct Toggle {
        UINT id;
        bool (CLadderDisplaySettings::*flag)() const;
    };
    const Toggle toggles[] = {
        {ID_LAD_SHOW_STATE_BLOCK, &CLadderDisplaySettings::ShowStateBlock},
        {ID_LAD_SHOW_BLOCK_DETAILS, &CLadderDisplaySettings::ShowBlockDetails},
        {ID_LAD_SHOW_FREE_COUNT, &CLadderDisplaySettings::ShowFreeCount},
    };
    QWidget* client = view->GetClientWidget();
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.id);
        EXPECT_EQ((view->Display().*t.flag)(), 1);
        EXPECT_EQ(State(t.id).checked, 1);
        view->Invalidate(FALSE);
        vlm::PumpMessages(0);
        const QImage before = client->grab().toImage();
        Command(t.id);
        EXPECT_EQ((view->Display().*t.flag)(), 0);
        EXPECT_EQ(State(t.id).checked, 0);
        vlm::PumpMessages(0);
        const QImage off = client->grab().toImage();
        if (t.id != ID_LAD_SHOW_BLOCK_DETAILS) { // no function block in the program: no box to hide
            EXPECT_NE(off, before);
        }
        Command(t.id);
        EXPECT_EQ((view->Display().*t.flag)(), 1);
        EXPECT_EQ(State(t.id).checked, 1);
        vlm::PumpMessages(0);
        EXPECT_EQ(client->grab().toImage(), before);
    }
    // A new program turns them all on again.
    Command(ID_LAD_SHOW_FREE_COUNT);
    ASSERT_NE(NewProgram(0), nullptr);
    EXPECT_EQ(View()->Display().ShowFreeCount(), 1);
}

// Ctrl+Z and Ctrl+Y undo and redo an edit made with the keyboard, as the
// Edit menu's Undo and Redo do; Ctrl+Y opens no element editor, though Y
// alone places a Y contact at the cursor.
TEST_F(LadViewCommandsTest, CtrlZUndoesAndCtrlYRedoes)
{
    QWidget* client = view->GetClientWidget();
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(client, k, mods);
        vlm::PumpMessages(0);
    };
    view->SaveUndoSnapshot(); // the filled program is the state to come back to
    const std::string filled = Cell(2, 0);
    view->SetCursor(0, 2);
    key(Qt::Key_Delete);
    const std::string erased = Cell(2, 0);
    ASSERT_NE(erased, filled);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 0), filled);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 0), erased);
    EXPECT_EQ(CountAsked(IDD_LAD_CONTACT), 0);
    EXPECT_EQ(State(ID_EDIT_REDO).enabled, 0) << "nothing left to redo";

    dialogAnswer = IDCANCEL;
    key(Qt::Key_Y);
    EXPECT_EQ(CountAsked(IDD_LAD_CONTACT), 1);
}

TEST_F(LadViewCommandsTest, ElementBarsHideAndShow)
{
    CToolBarEx* bars[] = {&frame->m_wndElementBar1, &frame->m_wndElementBar2, &frame->m_wndElementBar3};
    for (CToolBarEx* b : bars)
        ASSERT_TRUE(b->IsWindowVisible());
    EXPECT_EQ(State(ID_LAD_ELEMENT_BARS).checked, 1);
    Command(ID_LAD_ELEMENT_BARS);
    vlm::PumpMessages(0);
    for (CToolBarEx* b : bars)
        EXPECT_FALSE(b->IsWindowVisible());
    EXPECT_EQ(frame->m_bElementBarsShown, 0);
    EXPECT_EQ(State(ID_LAD_ELEMENT_BARS).checked, 0);
    Command(ID_LAD_ELEMENT_BARS);
    vlm::PumpMessages(0);
    for (CToolBarEx* b : bars)
        EXPECT_TRUE(b->IsWindowVisible());
    EXPECT_EQ(State(ID_LAD_ELEMENT_BARS).checked, 1);
    // A floating bar goes with its small frame and comes back where it was.
    frame->FloatControlBar(bars[1], CPoint(200, 200));
    vlm::PumpMessages(0);
    ASSERT_TRUE(bars[1]->IsFloating());
    CWnd* mini = bars[1]->m_pDockBar->GetParent();
    ASSERT_NE(mini, nullptr);
    CRect before;
    mini->GetWindowRect(&before);
    Command(ID_LAD_ELEMENT_BARS);
    vlm::PumpMessages(0);
    EXPECT_FALSE(mini->IsWindowVisible());
    EXPECT_FALSE(bars[1]->IsWindowVisible());
    Command(ID_LAD_ELEMENT_BARS);
    vlm::PumpMessages(0);
    EXPECT_TRUE(mini->IsWindowVisible());
    EXPECT_TRUE(bars[1]->IsWindowVisible());
    CRect after;
    mini->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
}

TEST_F(LadViewCommandsTest, StateBlockButtonsOpenTheirTablesWithoutConvertingTheLayout)
{
    struct ButtonCase {
        UINT id;
        int kind;
    };
    const ButtonCase cases[] = {
        {ID_LAD_STATE_M, 6}, {ID_LAD_STATE_SPARE, 7}, {ID_LAD_STATE_MORE, 7}, {ID_LAD_STATE_T, 8},
        {ID_LAD_STATE_C, 9}, {ID_LAD_STATE_R, 10},    {ID_LAD_STATE_G, 11},   {ID_LAD_STATE_H, 12},
    };
    std::fill(std::begin(view->Program().LadderTextGrid), std::end(view->Program().LadderTextGrid), BYTE(' '));
    view->Invalidate(FALSE);
    vlm::PumpMessages(0);
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.id);
        view->Tools().SetOperandTableKind(0);
        CWnd* button = view->GetDlgItem(int(c.id));
        ASSERT_NE(button, nullptr);
        auto* b = qobject_cast<QAbstractButton*>(button->GetWidget());
        ASSERT_NE(b, nullptr);
        b->click();
        vlm::PumpMessages(0);
        EXPECT_EQ(view->Tools().OperandTableKind(), c.kind);
        EXPECT_EQ(view->Program().RowLayout, 0);
    }
    // The menu commands with the ids of R and G convert the layout and open no table.
    view->Tools().SetOperandTableKind(0);
    Command(ID_LAD_SIX_ELEMENT_ROWS);
    EXPECT_EQ(view->Program().RowLayout, 1);
    EXPECT_EQ(view->Tools().OperandTableKind(), 0);
    Command(ID_LAD_FOUR_ELEMENT_ROWS);
    EXPECT_EQ(view->Program().RowLayout, 0);
    EXPECT_EQ(view->Tools().OperandTableKind(), 0);
    // The input table from the menu, always offered.
    Command(ID_LAD_INPUT_TABLE);
    EXPECT_EQ(view->Tools().OperandTableKind(), 1);
    view->SetOnlineMode(1);
    EXPECT_TRUE(State(ID_LAD_INPUT_TABLE).enabled);
    view->SetOnlineMode(0);
}

TEST_F(LadViewCommandsTest, MenuMaskIsKeptWithTheProgram)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.MenuHideMask() = 1 << 3; });
    drive[IDD_LAD_MENU_MASK] = [](CDialog* d) {
        EXPECT_EQ(d->IsDlgButtonChecked(IDC_MENU_MASK_FIRST), 1);
        EXPECT_EQ(d->IsDlgButtonChecked(IDC_MENU_MASK_FIRST + 2), 0); // bit 3 hides item 3
        vlm::ClickDlgButton(d, IDC_MENU_MASK_FIRST);
        vlm::ClickDlgButton(d, IDC_MENU_MASK_FIRST + 2);
        ViewToolsTest::Shot(d, "ladder-menu-mask.png");
        d->OnOK(); // the OK button: the ticks become the mask
        return IDOK;
    };
    Command(ID_LAD_MENU_MASK);
    EXPECT_EQ(view->Program().MenuHideMask(), 1 << 1);
    EXPECT_TRUE(view->GetDocument()->IsModified());
}

// New From Link and printing are there: enabled in the menu and the tool bar.
TEST_F(LadViewCommandsTest, NewFromLinkAndPrintingAreEnabled)
{
    EXPECT_TRUE(State(ID_LAD_NEW_WITH_LINK, TRUE).enabled);
    app->OnIdle(0);
    if (int at = frame->m_wndToolBar.CommandToIndex(ID_LAD_NEW_WITH_LINK); at >= 0) {
        EXPECT_TRUE(frame->m_wndToolBar.ActionAt(at)->isEnabled());
    }
    // Printing is there: its commands are enabled in the menu and the tool bar.
    app->OnIdle(0);
    for (UINT id : std::initializer_list<UINT>{ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
        EXPECT_TRUE(State(id).enabled) << id;
        if (int at = frame->m_wndToolBar.CommandToIndex(id); at >= 0) {
            EXPECT_TRUE(frame->m_wndToolBar.ActionAt(at)->isEnabled()) << id;
        }
    }
}

TEST_F(LadViewCommandsTest, SimulationPanelsComeBackWhereTheUserLeftThem)
{
    EXPECT_FALSE(State(ID_LAD_TEMP_SIM_PANEL).enabled);
    EXPECT_FALSE(State(ID_LAD_INPUT_SWITCH_PANEL).enabled);
    view->SetSimulationRunning(1);
    EXPECT_TRUE(State(ID_LAD_TEMP_SIM_PANEL).enabled);
    Command(ID_LAD_TEMP_SIM_PANEL);
    CSimToolPanel* temp = view->Tools().TempSimPanel();
    ASSERT_TRUE(temp->IsShown());
    EXPECT_EQ(State(ID_LAD_TEMP_SIM_PANEL).checked, 1);
    ViewToolsTest::Shot(temp, "ladder-temperature-panel.png");
    CRect r;
    temp->GetWindowRect(&r);
    temp->MoveWindow(300, 420, r.Width(), r.Height());
    vlm::PumpMessages(0);
    Command(ID_LAD_TEMP_SIM_PANEL);
    EXPECT_EQ(temp->GetSafeHwnd(), nullptr); // destroyed on hiding
    EXPECT_EQ(State(ID_LAD_TEMP_SIM_PANEL).checked, 0);
    Command(ID_LAD_TEMP_SIM_PANEL);
    ASSERT_TRUE(temp->IsShown());
    CRect back;
    temp->GetWindowRect(&back);
    EXPECT_EQ(back.TopLeft(), CPoint(300, 420));
    // The input switch panel keeps its own place.
    EXPECT_EQ(view->Tools().InputSwitchPanel()->Placed, 0);
    Command(ID_LAD_INPUT_SWITCH_PANEL);
    ASSERT_TRUE(view->Tools().InputSwitchPanel()->IsShown());
    CRect input;
    view->Tools().InputSwitchPanel()->GetWindowRect(&input);
    EXPECT_EQ(input.TopLeft(), CPoint(2, 200));
    EXPECT_EQ(State(ID_LAD_INPUT_SWITCH_PANEL).checked, 1);
    // The analog input panel: not for a model code with bit 0x08.
    view->GetDocument()->m_nModelCode = 0x08;
    EXPECT_FALSE(State(ID_LAD_ANALOG_INPUT_PANEL).enabled);
    Command(ID_LAD_ANALOG_INPUT_PANEL);
    EXPECT_EQ(view->Tools().AnalogInputPanel()->GetSafeHwnd(), nullptr);
    view->GetDocument()->m_nModelCode = 0x30;
    EXPECT_TRUE(State(ID_LAD_ANALOG_INPUT_PANEL).enabled);
    EXPECT_TRUE(State(ID_LAD_DATA_LINK_PANEL).enabled);
    Command(ID_LAD_ANALOG_INPUT_PANEL);
    EXPECT_TRUE(view->Tools().AnalogInputPanel()->IsShown());
    EXPECT_EQ(view->Tools().AnalogInputCreations(), 1);
    Command(ID_LAD_ANALOG_INPUT_PANEL);
    EXPECT_EQ(view->Tools().AnalogInputOpen(), 0);
    // Panels go with the program.
    ASSERT_NE(NewProgram(0), nullptr);
    EXPECT_EQ(View()->Tools().TempSimPanel()->GetSafeHwnd(), nullptr);
    EXPECT_EQ(View()->Tools().TempSimPanel()->Placed, 0);
}

} // namespace
} // namespace ladtest
