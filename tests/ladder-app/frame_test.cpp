// The main frame: status panes, context help per element, the tool bars and
// a picture of the frame with a new program.
#include "tests/ladder-app/lad_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "tests/harness/menukeys.h"

#include "platform/gui/bars.h"
#include "platform/gui/help.h"
#include "platform/gui/helpwindow.h"

#include <cctype>
#include <string>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

#include <QAction>
#include <QToolBar>
#include <QImage>
#include <QWidget>

namespace ladtest {
namespace {

class FrameTest : public LadShellTest {
protected:
    void SetUp() override { ASSERT_EQ(Start(), TRUE); }
    void TearDown() override
    {
        vlm::SetUrlRecorder({});
        LadShellTest::TearDown();
    }
    // Puts the cursor on column `column` of displayed row `row` and the text
    // of program row `programRow`.
    void Cursor(CRQ7LADDERView* view, int column, int row)
    {
        std::fill(std::begin(view->Program().CursorMatrix), std::end(view->Program().CursorMatrix), 0);
        ShowChangedProgram(*view,
                           [&](CLadderProgram& prog) { prog.CursorMatrix[column * LAD_MAX_DISPLAYED_ROWS + row] = 1; });
    }
    void RowText(CRQ7LADDERView* view, int programRow, const char* text)
    {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            std::memcpy(prog.LadderTextGrid + programRow * prog.CharsPerRow, text, std::strlen(text));
        });
    }
    // The help address F1 opens.
    CString PressF1()
    {
        CString url;
        vlm::SetUrlRecorder([&](const CString& u) { url = u; });
        MSG msg{};
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_F1;
        EXPECT_TRUE(frame->PreTranslateMessage(&msg));
        vlm::SetUrlRecorder({});
        return url;
    }
    static CString PageOf(const CString& url)
    {
        int slash = url.ReverseFind('/');
        return slash < 0 ? url : url.Mid(slash + 1);
    }
};

TEST_F(FrameTest, PaneTextsCarryTheirLabels)
{
    frame->SetStatusText(0, "A.vor");
    frame->SetStatusText(1, "3.2");
    frame->SetStatusText(2, "Run");
    frame->SetStatusText(3, "ONLINE");
    frame->SetStatusText(4, "RQ7-12KR-D");
    frame->SetStatusText(5, "07");
    EXPECT_EQ(frame->PaneText(0), " A.vor"); // string 61524 has no label
    EXPECT_EQ(frame->PaneText(1), " Ver:3.2");
    EXPECT_EQ(frame->PaneText(2), " Status:Run");
    EXPECT_EQ(frame->PaneText(3), " ONLINE");
    EXPECT_EQ(frame->PaneText(4), " Model:RQ7-12KR-D");
    EXPECT_EQ(frame->PaneText(5), "ID:07"); // no leading blank
    frame->SetStatusText(6, "x");
    frame->SetStatusText(-1, "x");
    EXPECT_EQ(frame->PaneText(5), "ID:07");
}

TEST_F(FrameTest, HelpTopicsByElementKey)
{
    const struct {
        const char* key;
        const char* topic;
    } cases[] = {
        {"I", "::/LadderToolsBar.htm#I"}, {"D", "::/LadderToolsBar.htm#D"}, {"N", "::/LadderToolsBar.htm#N"},
        {"T", "::/FunctionBlock.htm#T"},  {"H", "::/FunctionBlock.htm#HMI"}, {"P", "::/FunctionBlock.htm#PWM"},
        {"L", "::/FunctionBlock.htm#link"}, {"PI", "::/FunctionBlock.htm#PID"}, {"S", "::/FunctionBlock.htm#shift"},
        {"DR", "::/FunctionBlock.htm#DR"}, {"MU", "::/FunctionBlock.htm#MU"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(LadHelpTopicOfKey(c.key), c.topic) << c.key;
    for (const char* none : {"i", "d", "", "A", "SHIFT", "ds"})
        EXPECT_EQ(LadHelpTopicOfKey(none), nullptr) << none;
}

// F1 on a contact of every letter, normally open (upper case) or negated
// (lower case), and on both edge contacts, in every contact cell of both row
// layouts, opens the page of its kind; on the last cell, the coil's page.
TEST_F(FrameTest, F1OnEveryContactOpensItsKindsPage)
{
    const struct {
        char letter;
        const char* page;
    } kinds[] = {
        {'I', "LadderToolsBar.htm#I"}, {'X', "LadderToolsBar.htm#X"}, {'Z', "LadderToolsBar.htm#Z"},
        {'Q', "LadderToolsBar.htm#Q"}, {'Y', "LadderToolsBar.htm#Y"}, {'M', "LadderToolsBar.htm#M"},
        {'N', "LadderToolsBar.htm#N"}, {'T', "FunctionBlock.htm#T"},  {'C', "FunctionBlock.htm#C"},
        {'R', "FunctionBlock.htm#R"},  {'G', "FunctionBlock.htm#G"},  {'D', "LadderToolsBar.htm#D"},
    };
    ASSERT_NE(NewProgram(0), nullptr);
    CRQ7LADDERView* view = View();
    for (int layout : {0, 1}) { // four and six elements a row
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            prog.RowLayout = layout;
            prog.ApplyRowLayout();
        });
        const int cells = view->Program().ElementsPerRow();
        ASSERT_EQ(cells, layout ? 6 : 4);
        const std::string blank(std::size_t(4 * cells), ' ');
        for (const auto& k : kinds)
            for (char letter : {k.letter, char(std::tolower(k.letter))}) {
                const std::string cell = letter == 'D' || letter == 'd' ? std::string(1, letter) + "---"
                                                                        : std::string(1, letter) + "05-";
                for (int c = 0; c + 1 < cells; ++c) {
                    RowText(view, 0, blank.c_str());
                    RowText(view, 0, (std::string(std::size_t(4 * c), ' ') + cell).c_str());
                    Cursor(view, 2 * c, 0);
                    EXPECT_EQ(PageOf(PressF1()), CString(k.page)) << cell << " in cell " << c << " of " << cells;
                }
            }
        // The coil cell.
        RowText(view, 0, (std::string(std::size_t(4 * cells - 4), ' ') + "AS02").c_str());
        Cursor(view, 2 * cells - 2, 0);
        EXPECT_EQ(PageOf(PressF1()), CString("FunctionBlock.htm#AS")) << cells;
    }
}

TEST_F(FrameTest, F1OnACellOpensItsTopic)
{
    ASSERT_NE(NewProgram(0), nullptr);
    CRQ7LADDERView* view = View();
    // Program row 0: contacts D, I, i and the coil DR01; row 1: coils.
    RowText(view, 0, "D01 I02 i03 DR01");
    const struct {
        int column, row;
        const char* coilText; // written at row 1 before F1, or null
        const char* page;     // expected page and anchor; null = the start page
    } cases[] = {
        {0, 0, nullptr, "LadderToolsBar.htm#D"},
        {2, 0, nullptr, "LadderToolsBar.htm#I"},
        {4, 0, nullptr, "LadderToolsBar.htm#I"}, // negated contact
        {6, 0, nullptr, "FunctionBlock.htm#DR"},
        {1, 0, nullptr, nullptr}, // a link column
        {6, 1, "AS02", "FunctionBlock.htm#AS"},
        {6, 1, "MD02", "FunctionBlock.htm#MD"},
        {6, 1, "PI02", "FunctionBlock.htm#PID"},
        {6, 1, "MX02", "FunctionBlock.htm#MX"},
        {6, 1, "AR02", "FunctionBlock.htm#AR"},
        {6, 1, "MU02", "FunctionBlock.htm#MU"},
        {6, 1, " T02", "FunctionBlock.htm#T"},
        {6, 1, " S01", "FunctionBlock.htm#shift"},
        {6, 1, " Q02", "LadderToolsBar.htm#Q"},
    };
    for (const auto& c : cases) {
        if (c.coilText)
            RowText(view, 1, (std::string(12, ' ') + c.coilText).c_str());
        Cursor(view, c.column, c.row);
        CString url = PressF1();
        ASSERT_FALSE(url.IsEmpty()) << c.column << "," << c.row;
        EXPECT_EQ(PageOf(url), c.page ? CString(c.page) : CString("index.html"))
            << c.column << "," << c.row << " " << (c.coilText ? c.coilText : "");
    }
    // A comment row above moves the program rows down; on it, the start page.
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RowFlagTable[0] = 1; });
    Cursor(view, 0, 0);
    EXPECT_EQ(PageOf(PressF1()), "index.html");
    Cursor(view, 0, 1); // displayed row 1 is program row 0
    EXPECT_EQ(PageOf(PressF1()), "LadderToolsBar.htm#D");
}

TEST_F(FrameTest, F1WithoutAProgramOpensTheHelpFileOrSaysItIsMissing)
{
    EXPECT_EQ(PageOf(PressF1()), "index.html");
    EXPECT_TRUE(asked.empty());
    TearDown();
    leaveOut = {"LAD"};
    ASSERT_EQ(Start(), TRUE);
    PressF1();
    EXPECT_EQ(TakeTexts(), std::vector<CString>{Text(IDS_LAD_MISSING_FILES)});
    Command(ID_LAD_HELP_FILE);
    EXPECT_EQ(TakeTexts(), std::vector<CString>{Text(IDS_LAD_MISSING_FILES)});
}

TEST_F(FrameTest, HelpCommandOpensTheStartPage)
{
    CString url;
    vlm::SetUrlRecorder([&](const CString& u) { url = u; });
    Command(ID_LAD_HELP_FILE);
    EXPECT_EQ(PageOf(url), "index.html");
}

TEST_F(FrameTest, ToolBarsAndTheElementToolsOfTheView)
{
    ASSERT_NE(frame->m_wndToolBar.GetSafeHwnd(), nullptr);
    EXPECT_EQ(frame->m_wndToolBar.GetCount(), 18); // with Write and Read
    EXPECT_EQ(frame->m_wndElementBar1.GetCount(), 12);
    EXPECT_EQ(frame->m_wndElementBar2.GetCount(), 9);
    EXPECT_EQ(frame->m_wndElementBar3.GetCount(), 8);
    EXPECT_EQ(frame->m_wndElementBar1.GetItemID(0), 32789u); // contact I
    EXPECT_EQ(frame->m_wndElementBar3.GetItemID(7), 32882u); // MU
    EXPECT_TRUE(frame->m_wndElementBar1.GetBarStyle() & CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(frame->m_bElementBarsShown, 1);
    EXPECT_EQ(frame->m_bPrinting, 0);
}

TEST_F(FrameTest, TheElementBarsShareOneRowAtTheBottom)
{
    frame->RecalcLayout();
    CRect main, contacts, coils, blocks;
    frame->m_wndToolBar.GetWindowRect(&main);
    frame->m_wndElementBar1.GetWindowRect(&contacts);
    frame->m_wndElementBar2.GetWindowRect(&coils);
    frame->m_wndElementBar3.GetWindowRect(&blocks);
    EXPECT_EQ(coils.top, contacts.top);
    EXPECT_EQ(blocks.top, contacts.top);
    EXPECT_LE(contacts.right, coils.left);
    EXPECT_LE(coils.right, blocks.left);
    EXPECT_GT(contacts.top, main.bottom);
}

TEST_F(FrameTest, AboutBox)
{
    Command(ID_APP_ABOUT);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].dialogId, IDD_LAD_ABOUTBOX);
}

TEST_F(FrameTest, WithoutABrowserHelpShowsInTheProgramsOwnWindow)
{
    vlm::SetDesktopOpener([](const CString&) { return FALSE; });
    Command(ID_LAD_HELP_FILE);
    vlm::SetDesktopOpener({});
    EXPECT_TRUE(TakeTexts().empty()); // the help is there: no "missing files"
    QWidget* w = vlm::HelpWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    auto* browser = w->findChild<QTextBrowser*>("HelpBrowser");
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source().fileName(), "index.html");
    EXPECT_FALSE(browser->toPlainText().isEmpty());
    if (const char* dir = getenv("VLM_SHOT_DIR"))
        w->grab().save(QString::fromStdString(std::string(dir) + "/ladder-help-window.png"));
    w->close();
}

TEST_F(FrameTest, StatusPanesKeepTheirTextsWhileThePointerPassesOverTheToolBar)
{
    ASSERT_NE(NewProgram(1), nullptr);
    frame->MoveWindow(0, 0, 1024, 700);
    frame->ShowWindow(SW_SHOWNORMAL);
    vlm::PumpMessages(0);
    CStatusBar& status = frame->m_wndStatusBar;
    std::vector<CString> texts;
    for (int i = 0; i < status.GetCount(); ++i)
        texts.push_back(status.GetPaneText(i));
    auto panesShown = [&]() {
        for (int i = 0; i < status.GetCount(); ++i)
            if (!status.PaneLabel(i)->isVisible() ||
                status.PaneLabel(i)->text().toStdString() != texts[std::size_t(i)].GetString())
                return false;
        return true;
    };
    ASSERT_TRUE(panesShown());
    CToolBar& bar = frame->m_wndToolBar;
    QWidget* save = bar.Bar()->widgetForAction(bar.ActionAt(bar.CommandToIndex(ID_FILE_SAVE)));
    ASSERT_NE(save, nullptr);
    QTest::mouseMove(save);
    vlm::PumpMessages(0);
    // The button's prompt in the first pane; the other panes keep theirs.
    EXPECT_EQ(status.PaneLabel(0)->text().toStdString(), AfxCommandPrompt(ID_FILE_SAVE).GetString());
    for (int i = 1; i < status.GetCount(); ++i)
        EXPECT_EQ(status.PaneLabel(i)->text().toStdString(), texts[std::size_t(i)].GetString());
    // The pointer goes on to the program without the desktop saying it left.
    QWidget* view = View()->GetWidget();
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 200), view->mapToGlobal(QPointF(200, 200)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    EXPECT_TRUE(panesShown());
}

TEST_F(FrameTest, AltKeysOpenEveryMenuWithAndWithoutAProgram)
{
    frame->ShowWindow(SW_SHOWNORMAL);
    EXPECT_EQ(menukeys::OpenEveryMenuByItsAltKey(frame->MainWindow()), (QStringList{"&File", "&Help"}));
    ASSERT_NE(NewProgram(1), nullptr);
    EXPECT_EQ(menukeys::OpenEveryMenuByItsAltKey(frame->MainWindow()),
              (QStringList{"&File", "&Edit", "&View", "&Tools", "&Ladder", "&Online", "&Help"}));
}

TEST_F(FrameTest, FrameWithANewProgram)
{
    CRQ7LADDERDoc* doc = NewProgram(1);
    ASSERT_NE(doc, nullptr);
    frame->MoveWindow(0, 0, 1024, 700);
    vlm::PumpMessages(50);
    QWidget* top = frame->GetWidget();
    QImage shot = top->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // Kept for a look by eye.
    shot.save(QString::fromStdString(testenv::OutputDir() + "/ladder-app-frame.png"));

    // The empty program: a white view with the black left power rail.
    QWidget* view = View()->GetWidget();
    ASSERT_TRUE(view->isVisible());
    const QRect area(view->mapTo(top, QPoint(0, 0)), view->size());
    EXPECT_EQ(shot.pixelColor(area.center()), QColor(Qt::white));
    const QPoint rail = area.topLeft() + QPoint(View()->LadderOriginX() - 20, kLadTopMargin + 40);
    EXPECT_EQ(shot.pixelColor(rail), QColor(0, 0, 0));
    EXPECT_EQ(frame->PaneText(4), " Model:RQ7-12KR-D");
    EXPECT_NE(frame->PaneText(3).Find(Text(IDS_LAD_OFFLINE)), -1);
}

} // namespace
} // namespace ladtest

namespace ladtest {
namespace {

TEST_F(FrameTest, AFloatingElementBarHasNoCloseBox)
{
    CToolBarEx& bar = frame->m_wndElementBar2;
    for (int round = 0; round < 2; ++round) {
        frame->FloatControlBar(&bar, CPoint(200, 200));
        ASSERT_TRUE(bar.IsFloating());
        CWnd* mini = bar.m_pDockBar ? bar.m_pDockBar->GetParent() : nullptr;
        ASSERT_NE(mini, nullptr);
        EXPECT_FALSE(mini->GetStyle() & WS_SYSMENU) << round;
        EXPECT_EQ(bar.m_bSysMenuRemoved, 1);
        frame->DockControlBar(&bar);
        EXPECT_FALSE(bar.IsFloating());
        EXPECT_EQ(bar.m_bSysMenuRemoved, 0);
    }
}

} // namespace
} // namespace ladtest

namespace ladtest {
namespace {

// The element tool bars of a program started from the editor's own File menu
// (no launcher, no file argument): the bars were greyed while no program was
// open and must come back with the program.
TEST_F(FrameTest, ElementBarsWorkAfterADirectStart)
{
    CToolBarEx* bars[] = {&frame->m_wndElementBar1, &frame->m_wndElementBar2, &frame->m_wndElementBar3};
    // Without a program there is nothing to edit: every element button is grey.
    app->OnIdle(0);
    for (CToolBarEx* bar : bars)
        for (int i = 0; i < bar->GetCount(); ++i)
            if (QAction* a = bar->ActionAt(i); a && !a->isSeparator()) {
                EXPECT_FALSE(a->isEnabled()) << bar->GetItemID(i);
            }

    ASSERT_NE(NewProgram(0, 0), nullptr);
    app->OnIdle(0);
    // The tools that depend on the model's PWM outputs or data link.
    const std::set<UINT> byModel = {32794u, 32795u, 32882u};
    int checked = 0;
    for (CToolBarEx* bar : bars)
        for (int i = 0; i < bar->GetCount(); ++i) {
            QAction* a = bar->ActionAt(i);
            const UINT id = bar->GetItemID(i);
            if (!a || a->isSeparator() || byModel.count(id))
                continue;
            EXPECT_TRUE(a->isEnabled()) << id;
            ++checked;
        }
    EXPECT_GE(checked, 20);

    // A button arms its tool: contact I, then the erase tool, then AS.
    const struct {
        UINT command;
        int tool;
    } arms[] = {{32789, 1}, {32798, 17}, {32864, 20}};
    for (const auto& c : arms) {
        QAction* a = nullptr;
        for (CToolBarEx* bar : bars)
            if (int at = bar->CommandToIndex(c.command); at >= 0)
                a = bar->ActionAt(at);
        ASSERT_NE(a, nullptr) << c.command;
        a->trigger();
        EXPECT_EQ(View()->Editing().Tool(), c.tool) << c.command;
    }
}

} // namespace
} // namespace ladtest

namespace ladtest {
namespace {

// The program window carries the program's own picture, not the toolkit's,
// and closing it leaves no name or model of a program that is gone.
TEST_F(FrameTest, ProgramWindowIconAndPanesAfterItCloses)
{
    const CString startName = frame->PaneText(0), startModel = frame->PaneText(4);
    ASSERT_NE(NewProgram(1), nullptr);
    CFrameWnd* child = View()->GetParentFrame();
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->GetWidget()->windowIcon().isNull());
    EXPECT_EQ(frame->PaneText(4), " Model:RQ7-12KR-D");
    child->SendMessage(WM_CLOSE);
    vlm::PumpMessages(0);
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(frame->PaneText(0), startName);
    EXPECT_EQ(frame->PaneText(4), startModel);
    EXPECT_EQ(frame->PaneText(4).Find("RQ7-12KR-D"), -1);
}

} // namespace
} // namespace ladtest

namespace ladtest {
namespace {

// Every button of the four tool bars tells what it is: a tool tip under the
// pointer and a longer prompt for the status line; the main bar shows
// pictures, not text.
TEST_F(FrameTest, EveryToolBarButtonHasATipAPromptAndAPicture)
{
    CToolBarEx* bars[] = {&frame->m_wndToolBar, &frame->m_wndElementBar1, &frame->m_wndElementBar2,
                          &frame->m_wndElementBar3};
    int buttons = 0;
    for (CToolBarEx* bar : bars)
        for (int i = 0; i < bar->GetCount(); ++i) {
            QAction* a = bar->ActionAt(i);
            if (!a || a->isSeparator())
                continue;
            ++buttons;
            const UINT id = bar->GetItemID(i);
            EXPECT_FALSE(a->toolTip().isEmpty()) << id;
            EXPECT_FALSE(a->statusTip().isEmpty()) << id;
            EXPECT_NE(a->toolTip(), a->statusTip()) << id << ": the tip is the short name";
            EXPECT_FALSE(a->icon().isNull()) << id;
        }
    EXPECT_EQ(buttons, 15 + 12 + 8 + 8);
    // The main bar's buttons are pictures drawn in the bar, not text.
    if (QToolBar* tb = frame->m_wndToolBar.Bar()) {
        EXPECT_EQ(tb->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }
}

} // namespace
} // namespace ladtest
