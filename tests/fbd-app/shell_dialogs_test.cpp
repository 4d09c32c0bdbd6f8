// The message dialogs' sizing rule and answers, Select Model, the About box
// and help by block type.
#include "tests/fbd-app/shell_fixture.h"
#include "fbd/model/blocktypes.h"

#include "platform/gui/help.h"
#include "platform/gui/helpwindow.h"
#include "fbd/model/itembase.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blockfactory.h"
#include "tests/harness/helplanding.h"

#include <QImage>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <cstdlib>
#include <map>

namespace shelltest {
namespace {

class DialogsTest : public ShellTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    struct Geometry {
        CRect window, client;
        std::vector<CRect> buttons; // window rectangles, screen coordinates
        int textRect[4] = {};
        // The widths of ten narrow and of ten broad letters as the dialog writes them.
        int narrowWidth = 0, broadWidth = 0;
    };

    // Runs a dialog of ours and records its geometry as the hook sees it.
    template <typename Dlg>
    Geometry Measure(const CString& text, std::vector<UINT> buttonIds, int answer = IDCANCEL)
    {
        Geometry g;
        onAsk = [&](vlm::ModalRequest& r) {
            auto* dlg = dynamic_cast<Dlg*>(r.dialog);
            if (!dlg)
                return;
            dlg->GetWindowRect(&g.window);
            dlg->GetClientRect(&g.client);
            for (UINT id : buttonIds) {
                CRect b;
                dlg->GetDlgItem(int(id))->GetWindowRect(&b);
                g.buttons.push_back(b);
            }
            std::copy(dlg->TextRect, dlg->TextRect + 4, g.textRect);
            int height = 0;
            MeasureDialogText(dlg, CString('i', 10), g.narrowWidth, height);
            MeasureDialogText(dlg, CString('M', 10), g.broadWidth, height);
        };
        choiceAnswer = confirmAnswer = answer;
        Dlg dlg;
        dlg.Text = text;
        dlg.DoModal();
        onAsk = nullptr;
        return g;
    }
};

CString Lines(int n, const char* line)
{
    CString s;
    for (int i = 0; i < n; ++i) {
        if (i)
            s += "\n";
        s += line;
    }
    return s;
}

TEST_F(DialogsTest, MessageDialogGrowsToItsTextAndCentresItsButton)
{
    const Geometry base = Measure<CMessageDlg>("", {IDCANCEL});
    ASSERT_FALSE(base.window.IsRectEmpty());
    const Geometry one = Measure<CMessageDlg>("OK", {IDCANCEL});
    EXPECT_EQ(one.window.Size(), base.window.Size()) << "a short text keeps the template's size";
    EXPECT_EQ(one.textRect[0], 20);
    EXPECT_EQ(one.textRect[1], 10);
    const int lineHeight = one.textRect[3] - one.textRect[1];

    // Twenty lines: taller by what the text needs beyond the room above the
    // button; the button keeps its distance from the bottom edge.
    const Geometry tall = Measure<CMessageDlg>(Lines(20, "line"), {IDCANCEL});
    const int N = base.window.Height() - base.client.Height();
    const int room = base.buttons[0].top - base.window.top - N - 20;
    const int TH = tall.textRect[3] - tall.textRect[1];
    EXPECT_GE(TH, 20 * lineHeight - 2);
    EXPECT_EQ(tall.window.Height(), base.window.Height() + (TH - room));
    EXPECT_EQ(tall.window.bottom - tall.buttons[0].bottom, base.window.bottom - base.buttons[0].bottom);

    // A long line: width = text width + 40, button centred.
    const Geometry wide = Measure<CMessageDlg>(CString('W', 120), {IDCANCEL});
    const int TW = wide.textRect[2] - wide.textRect[0];
    EXPECT_EQ(wide.window.Width(), TW + 40);
    const int clientLeft = wide.window.left + (wide.window.Width() - wide.client.Width()) / 2;
    EXPECT_NEAR(wide.buttons[0].left - clientLeft, wide.client.Width() / 2 - wide.buttons[0].Width() / 2, 1);
}

TEST_F(DialogsTest, TwoAndThreeButtonDialogsWidenAndShiftTheirButtons)
{
    const CString longLine(CString('M', 120));
    {
        const Geometry base = Measure<CConfirmDlg>("", {IDOK, IDCANCEL});
        const Geometry one = Measure<CConfirmDlg>("Sure?", {IDOK, IDCANCEL});
        EXPECT_EQ(one.window.Size(), base.window.Size());
        EXPECT_EQ(one.textRect[0], 10);
        EXPECT_EQ(one.textRect[1], 10);
        const Geometry wide = Measure<CConfirmDlg>(longLine, {IDOK, IDCANCEL});
        const int TW = wide.textRect[2] - wide.textRect[0];
        const int D = TW + 20 - base.window.Width();
        ASSERT_GT(D, 0);
        EXPECT_EQ(wide.window.Width(), TW + 20);
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(wide.buttons[i].left - wide.window.left, base.buttons[i].left - base.window.left + D / 2);
    }
    {
        const std::vector<UINT> ids = {IDOK, IDC_CHOICE_SECOND, IDCANCEL};
        const Geometry base = Measure<CChoiceDlg>("", ids);
        const Geometry wide = Measure<CChoiceDlg>(longLine, ids);
        const int TW = wide.textRect[2] - wide.textRect[0];
        const int D = TW + 20 - base.window.Width();
        ASSERT_GT(D, 0);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(wide.buttons[i].left - wide.window.left, base.buttons[i].left - base.window.left + D / 2);
        const Geometry tall = Measure<CChoiceDlg>(Lines(20, "x"), ids);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(tall.window.bottom - tall.buttons[i].bottom, base.window.bottom - base.buttons[i].bottom);
    }
}

// However far its text widens or lengthens it, a message dialog opens over
// the middle of the editor's window, and it writes its text in a
// proportional face, as the rest of the desktop's dialogs do.
TEST_F(DialogsTest, MessageDialogsOpenOverTheMiddleOfTheEditorInAProportionalFace)
{
    // How far the middles may lie apart: the border of the maximised window.
    constexpr int kCentreSlack = 4;
    CRect main;
    frame->GetWindowRect(&main);
    ASSERT_FALSE(main.IsRectEmpty());
    const CString wide('W', 40), tall = Lines(20, "line");
    const std::vector<UINT> one = {IDCANCEL}, two = {IDOK, IDCANCEL}, three = {IDOK, IDC_CHOICE_SECOND, IDCANCEL};
    const Geometry message = Measure<CMessageDlg>("", one), confirmation = Measure<CConfirmDlg>("", two),
                   choice = Measure<CChoiceDlg>("", three);
    const struct {
        const char* what;
        Geometry geometry;
        const Geometry& empty;
    } cases[] = {
        {"message, wide", Measure<CMessageDlg>(wide, one), message},
        {"message, tall", Measure<CMessageDlg>(tall, one), message},
        {"confirmation, wide", Measure<CConfirmDlg>(wide, two), confirmation},
        {"confirmation, tall", Measure<CConfirmDlg>(tall, two), confirmation},
        {"choice, wide", Measure<CChoiceDlg>(wide, three), choice},
        {"choice, tall", Measure<CChoiceDlg>(tall, three), choice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CRect& w = c.geometry.window;
        ASSERT_FALSE(w.IsRectEmpty());
        EXPECT_NE(w.Size(), c.empty.window.Size()) << "the text made the dialog grow";
        ASSERT_TRUE(main.left <= w.left && w.right <= main.right && main.top <= w.top && w.bottom <= main.bottom)
            << "the test's texts fit on the screen";
        EXPECT_NEAR(w.left + w.Width() / 2, main.left + main.Width() / 2, kCentreSlack);
        EXPECT_NEAR(w.top + w.Height() / 2, main.top + main.Height() / 2, kCentreSlack);
        // Ten i's take far less room than ten M's in a proportional face.
        EXPECT_LT(2 * c.geometry.narrowWidth, c.geometry.broadWidth);
    }
}

TEST_F(DialogsTest, ChoiceDialogResults)
{
    const struct {
        int answer;
        int result;
    } cases[] = {{IDYES, CChoiceDlg::RESULT_FIRST}, {IDNO, CChoiceDlg::RESULT_SECOND},
                 {IDCANCEL, CChoiceDlg::RESULT_CANCEL}};
    for (const auto& c : cases) {
        choiceAnswer = c.answer;
        CChoiceDlg dlg;
        EXPECT_EQ(dlg.AskText(IDS_FILE_MODIFIED), c.result);
        EXPECT_EQ(dlg.Text, "The file Modified!\nDo you want to save it?");
    }
    confirmAnswer = IDCANCEL;
    EXPECT_EQ(CConfirmDlg().AskText(IDS_STOP_MONITOR), IDCANCEL);
    confirmAnswer = IDOK;
    EXPECT_EQ(CConfirmDlg().AskText(IDS_STOP_MONITOR), IDOK);
}

TEST_F(DialogsTest, MessageDialogTakesTheCallersCaption)
{
    CMessageDlg dlg;
    dlg.Caption = "Message";
    dlg.Text = "x";
    dlg.DoModal();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().caption, "Message");
}

// --- Select Model

void SelectFamily(fbd::CSelectModelDlg* dlg, int family)
{
    auto* combo = dynamic_cast<CComboBox*>(dlg->GetDlgItem(IDC_FAMILY_COMBO));
    ASSERT_NE(combo, nullptr);
    combo->SetCurSel(family);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FAMILY_COMBO, CBN_SELCHANGE), LPARAM(combo->GetSafeHwnd()));
}

// Makes the second family's capacity file differ from the first's in every
// name and in its timers, so that a family change shows.
void MakeSecondFamilyDiffer(const std::string& programDir)
{
    const fs::path file = fs::path(programDir) / "VORLO2.typ";
    std::string text = testenv::ReadFile(file.string());
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.rfind("Mode=", 0) == 0)
            line = "Mode=S-" + line.substr(5);
        else if (line.rfind("Timer=", 0) == 0)
            line = "Timer=7";
        out += line + "\n";
        start = end + 1;
    }
    fs::remove(file);
    ASSERT_TRUE(testenv::WriteFile(file.string(), out));
}

TEST_F(DialogsTest, NewInTheSecondFamilyTakesItsCapacitiesAndBlockLimit)
{
    MakeSecondFamilyDiffer(ProgramDir());
    CModelCatalogue second;
    ASSERT_EQ(LoadModelCatalogue(g_strAppDir, g_strResLibName, MODEL_FAMILY_SECOND, second), CATALOGUE_OK);
    int descriptionLines = 0;
    onSelectModel = [&](fbd::CSelectModelDlg* dlg) {
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->ModelCombo.GetCount(), 21);
        SelectFamily(dlg, 1);
        EXPECT_EQ(dlg->Family, MODEL_FAMILY_SECOND);
        // The records now are the second family's; the names are listed again.
        ASSERT_EQ(dlg->Catalogue.ModelCount(), second.ModelCount());
        EXPECT_EQ(dlg->Catalogue.Records[3].Timer, second.Records[3].Timer);
        EXPECT_EQ(dlg->ModelCombo.GetCount(), second.ModelCount());
        EXPECT_EQ(dlg->Catalogue.Records[3].Timer, 7);
        for (int i = 0; i < dlg->ModelCombo.GetCount(); ++i) {
            CString name;
            dlg->ModelCombo.GetLBText(i, name);
            EXPECT_EQ(name, second.Records[std::size_t(i)].Mode);
            EXPECT_EQ(name.Left(2), "S-");
        }
        dlg->ModelCombo.SetCurSel(3);
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MODEL_COMBO, CBN_SELCHANGE),
                         LPARAM(dlg->ModelCombo.GetSafeHwnd()));
        CString shown;
        dlg->GetDlgItemText(IDC_MODEL_DESCRIPTION, shown);
        descriptionLines = shown.Replace("\n", "\n");
    };
    CVorloPCDoc* doc = NewDiagram();
    ASSERT_NE(doc, nullptr);
    EXPECT_GE(descriptionLines, 10);
    EXPECT_EQ(doc->Family, MODEL_FAMILY_SECOND);
    EXPECT_EQ(doc->ModelIndex, 3);
    EXPECT_EQ(doc->ModelCode, 4); // fourth code of the KAV list
    EXPECT_EQ(doc->CurrentModel->Mode, second.Records[3].Mode);
    EXPECT_EQ(doc->OperandTable->m_nFree[OK_T], second.Records[3].Timer);
    EXPECT_EQ(doc->OperandTable->m_nFree[OK_C], second.Records[3].Counter);
    EXPECT_EQ(g_nBlockLimit, 99);
    EXPECT_EQ(frame->StatusBar.GetPaneText(4), " Model:" + second.Records[3].Mode);

    // And back to the first family in the next New.
    onSelectModel = [&](fbd::CSelectModelDlg* dlg) {
        SelectFamily(dlg, 1);
        SelectFamily(dlg, 0);
    };
    CVorloPCDoc* first = NewDiagram();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Family, MODEL_FAMILY_FIRST);
    EXPECT_EQ(g_nBlockLimit, 260);
}

TEST_F(DialogsTest, SelectModelRefusesOkWithoutAModel)
{
    int asks = 0;
    onSelectModel = [&](fbd::CSelectModelDlg* dlg) {
        ++asks;
        dlg->ModelCombo.SetCurSel(-1);
        selectAnswer = asks == 1 ? IDOK : IDCANCEL;
    };
    EXPECT_EQ(NewDiagram(), nullptr);
    EXPECT_EQ(asks, 2) << "OK left the dialog open; it was asked again";
    EXPECT_TRUE(Documents().empty());
}

TEST_F(DialogsTest, RestrictedSelectModelOffersOnlyTheAllowedModels)
{
    CModelCatalogue cat;
    ASSERT_EQ(LoadModelCatalogue(g_strAppDir, g_strResLibName, MODEL_FAMILY_FIRST, cat), CATALOGUE_OK);
    fbd::CSelectModelDlg dlg;
    dlg.Restricted = 1;
    dlg.Catalogue = cat;
    dlg.AllowedModels = {4, 7, 9};
    dlg.ChosenModel = &cat.Records[0];
    dlg.ChosenIndex = 5; // not allowed: the first allowed one is preselected
    dlg.FamilyEnabled = 0;
    int entries = -1;
    BOOL familyEnabled = TRUE;
    onSelectModel = [&](fbd::CSelectModelDlg* d) {
        entries = d->ModelCombo.GetCount();
        familyEnabled = d->GetDlgItem(IDC_FAMILY_COMBO)->IsWindowEnabled();
        EXPECT_EQ(d->ModelCombo.GetCurSel(), 0);
        d->ModelCombo.SetCurSel(2);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(entries, 3);
    EXPECT_FALSE(familyEnabled);
    EXPECT_EQ(dlg.ChosenIndex, 9);
    EXPECT_EQ(dlg.ChosenModel, &dlg.Catalogue.Records[9]);
}

TEST_F(DialogsTest, RestrictedSelectModelAsksWhichModelsFitAgainOnAFamilyChange)
{
    MakeSecondFamilyDiffer(ProgramDir());
    CModelCatalogue cat;
    ASSERT_EQ(LoadModelCatalogue(g_strAppDir, g_strResLibName, MODEL_FAMILY_FIRST, cat), CATALOGUE_OK);
    fbd::CSelectModelDlg dlg;
    dlg.Restricted = 1;
    dlg.Catalogue = cat;
    dlg.AllowedModels = {4, 7, 9};
    dlg.ChosenModel = &cat.Records[7];
    dlg.ChosenIndex = 7;
    std::vector<int> askedTimers;
    dlg.FittingModels = [&](const CModelCatalogue& c) {
        askedTimers.push_back(c.Records[0].Timer);
        return std::deque<int>{2, 7};
    };
    std::vector<CString> names;
    onSelectModel = [&](fbd::CSelectModelDlg* d) {
        SelectFamily(d, 1);
        for (int i = 0; i < d->ModelCombo.GetCount(); ++i) {
            CString name;
            d->ModelCombo.GetLBText(i, name);
            names.push_back(name);
        }
        // The model chosen before stays chosen: it fits the new family too.
        EXPECT_EQ(d->ModelCombo.GetCurSel(), 1);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Asked once, with the second family's records.
    EXPECT_EQ(askedTimers, std::vector<int>{7});
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], dlg.Catalogue.Records[2].Mode);
    EXPECT_EQ(names[1], dlg.Catalogue.Records[7].Mode);
    EXPECT_EQ(names[0].Left(2), "S-");
    EXPECT_EQ(dlg.Family, MODEL_FAMILY_SECOND);
    EXPECT_EQ(dlg.ChosenIndex, 7);
}

// --- About and help

TEST_F(DialogsTest, AboutBoxIsModelessAndCentredOnTheScreen)
{
    Command(ID_APP_ABOUT);
    ASSERT_NE(g_pAboutDlg, nullptr);
    ASSERT_TRUE(g_pAboutDlg->GetSafeHwnd());
    EXPECT_TRUE(g_pAboutDlg->IsWindowVisible());
    CRect box;
    g_pAboutDlg->GetWindowRect(&box);
    CClientDC screen(nullptr);
    // Centred, up to the window frame's own border.
    EXPECT_NEAR(box.CenterPoint().x, screen.GetDeviceCaps(HORZRES) / 2, 3);
    EXPECT_NEAR(box.CenterPoint().y, screen.GetDeviceCaps(VERTRES) / 2, 3);
    Command(ID_APP_ABOUT); // a second time: a fresh box, still one
    EXPECT_TRUE(g_pAboutDlg->IsWindowVisible());
}

TEST_F(DialogsTest, HelpTopicsByBlockType)
{
    EXPECT_STREQ(HelpTopicOfType(2), "::/contact/contact.htm#input");
    EXPECT_STREQ(HelpTopicOfType(36), "::/edit/DUD.htm#splitline");
    EXPECT_STREQ(HelpTopicOfType(58), "::/Logic Block/logicblock.htm#bl");
    // The edge relays have their sections too.
    EXPECT_STREQ(HelpTopicOfType(BT_DIF), "::/Logic Block/logicblock.htm#dif");
    EXPECT_STREQ(HelpTopicOfType(BT_DDIF), "::/Logic Block/logicblock.htm#ddif");
    EXPECT_EQ(HelpTopicOfType(0), nullptr);
}

// F1 and Help against the pages built beside the program: the hook sees the
// address the desktop's browser would get.
TEST_F(DialogsTest, HelpOpensTheBlocksPageOrTheStartPage)
{
    std::vector<CString> urls;
    vlm::SetUrlRecorder([&](const CString& u) { urls.push_back(u); });
    auto pressF1 = [&] {
        urls.clear();
        MSG msg{};
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_F1;
        EXPECT_TRUE(frame->PreTranslateMessage(&msg));
    };
    auto endsWith = [](const CString& s, const std::string& tail) {
        std::string t = static_cast<const char*>(s);
        return t.size() >= tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0;
    };

    // No diagram: the start page with its contents.
    pressF1();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_TRUE(endsWith(urls[0], "/DUD/index.html")) << urls[0];

    ASSERT_NE(NewDiagram(), nullptr);
    CVorloPCView* view = frame->ActiveDiagramView();
    ASSERT_NE(view, nullptr);
    pressF1(); // a diagram, nothing selected: the start page
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_TRUE(endsWith(urls[0], "/DUD/index.html")) << urls[0];

    auto* block = new CInput;
    view->Diagram().m_BlockList.Add(block);
    view->Selection().Clear();
    view->Selection().AddBlock(int(view->Diagram().m_BlockList.GetCount()) - 1);
    const struct {
        int type;
        const char* tail;
    } cases[] = {
        {2, "/DUD/contact/contact.htm#input"},
        {12, "/DUD/contact/contact.htm#Shift"},
        {17, "/DUD/Logic Block/logicblock.htm#rs"},
        {20, "/DUD/Function Block/timer.htm"},
        {36, "/DUD/edit/DUD.htm#splitline"},
        {58, "/DUD/Logic Block/logicblock.htm#bl"},
    };
    for (const auto& c : cases) {
        block->m_nType = c.type;
        pressF1();
        ASSERT_EQ(urls.size(), 1u) << c.type;
        EXPECT_TRUE(endsWith(urls[0], c.tail)) << urls[0];
    }
    // A type code without a topic opens nothing and says nothing.
    block->m_nType = 0;
    pressF1();
    EXPECT_TRUE(urls.empty());
    EXPECT_TRUE(TakeTexts().empty());

    // The menu's Help opens the same start page when nothing is selected.
    view->Selection().Clear();
    urls.clear();
    Command(ID_HELP_TOPICS);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_TRUE(endsWith(urls[0], "/DUD/index.html")) << urls[0];

    // Without the pages (a program folder without its help), Help says the
    // files are missing.
    CString dir = g_strAppDir;
    g_strAppDir = CString(::testing::TempDir().c_str());
    urls.clear();
    Command(ID_HELP_TOPICS);
    g_strAppDir = dir;
    vlm::SetUrlRecorder({});
    EXPECT_TRUE(urls.empty());
    std::vector<CString> texts = TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], Text(IDS_CANNOT_FIND_FILES));
}

// Every kind of block the editor makes: F1 on it opens a section of the help,
// and the help window shows that section at its top. The edge relays D and d
// open their own sections.
TEST_F(DialogsTest, F1OnEveryBlockKindLandsAtItsSection)
{
    ASSERT_NE(NewDiagram(), nullptr);
    CVorloPCView* view = frame->ActiveDiagramView();
    ASSERT_NE(view, nullptr);
    auto* block = new CInput;
    view->Diagram().m_BlockList.Add(block);
    view->Selection().Clear();
    view->Selection().AddBlock(int(view->Diagram().m_BlockList.GetCount()) - 1);
    std::vector<CString> urls;
    vlm::SetUrlRecorder([&](const CString& u) { urls.push_back(u); });
    int count = 0;
    const BlockFactoryEntry* table = BlockFactoryTable(&count);
    std::vector<int> types;
    for (int k = 0; k < count; ++k)
        types.push_back(table[k].type);
    types.push_back(BT_SPLIT); // made by the cutter, not the factory
    std::map<int, std::string> sections;
    for (int type : types) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        block->m_nType = type;
        urls.clear();
        MSG msg{};
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_F1;
        EXPECT_TRUE(frame->PreTranslateMessage(&msg));
        ASSERT_EQ(urls.size(), 1u) << "F1 opens one page";
        const QUrl url(QString::fromUtf8(urls[0].GetString()));
        sections[type] = (url.fileName() + "#" + url.fragment()).toStdString();
        EXPECT_EQ(helplanding::Landing(urls[0]), "") << sections[type];
    }
    vlm::SetUrlRecorder({});
    EXPECT_EQ(sections[BT_DIF], "logicblock.htm#dif");
    EXPECT_EQ(sections[BT_DDIF], "logicblock.htm#ddif");
    if (vlm::HelpWindow())
        vlm::HelpWindow()->close();
}

// A desktop without a browser for local pages: F1 shows the block's topic in
// the program's own help window, at its anchor, with its pictures.
TEST_F(DialogsTest, WithoutABrowserF1ShowsTheTopicInTheHelpWindow)
{
    ASSERT_NE(NewDiagram(), nullptr);
    CVorloPCView* view = frame->ActiveDiagramView();
    ASSERT_NE(view, nullptr);
    auto* block = new CInput;
    block->m_nType = BT_RS; // the RS trigger's topic: a heading far down its page
    view->Diagram().m_BlockList.Add(block);
    view->Selection().Clear();
    view->Selection().AddBlock(int(view->Diagram().m_BlockList.GetCount()) - 1);
    std::vector<CString> asked;
    vlm::SetDesktopOpener([&](const CString& u) {
        asked.push_back(u);
        return FALSE;
    });
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F1;
    EXPECT_TRUE(frame->PreTranslateMessage(&msg));
    vlm::PumpMessages(0);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(TakeTexts().empty()); // nothing claims the files are missing
    QWidget* w = vlm::HelpWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    auto* browser = w->findChild<QTextBrowser*>("HelpBrowser");
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source().fileName(), "logicblock.htm");
    EXPECT_EQ(browser->source().fragment(), "rs");
    EXPECT_GT(browser->verticalScrollBar()->value(), 0);

    // The timer's page with its timing pictures.
    block->m_nType = BT_TIMER;
    EXPECT_TRUE(frame->PreTranslateMessage(&msg));
    vlm::PumpMessages(0);
    vlm::SetDesktopOpener({});
    EXPECT_EQ(browser->source().fileName(), "timer.htm");
    const QImage picture =
        browser->document()->resource(QTextDocument::ImageResource, QUrl("../pictures/timer-1.svg")).value<QImage>();
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 50);
    // The window shows the picture: dark pixels of the timing lines.
    w->resize(760, 640);
    browser->scrollToAnchor("mode1");
    vlm::PumpMessages(0);
    const QImage shot = w->grab().toImage();
    int dark = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(dark, 200);
    if (const char* dir = getenv("VLM_SHOT_DIR"))
        shot.save(QString::fromStdString(std::string(dir) + "/fbd-help-window.png"));
    w->close();
}

TEST_F(DialogsTest, DefaultExtensionComesFromTheFilter)
{
    EXPECT_EQ(DefaultExtensionOf("RQ7 DUD Files(*.vfb)|*.vfb||"), "vfb");
    EXPECT_EQ(DefaultExtensionOf("RQ7 DUD Files (*.vfb)|*.vfb|"), "vfb");
    EXPECT_EQ(DefaultExtensionOf("no pattern"), "");
}

} // namespace
} // namespace shelltest

namespace shelltest {
namespace {

CString LanguageValue()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, LoadText(IDS_LAUNCHER_KEY), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return "(no key)";
    char buf[64] = {};
    DWORD size = sizeof buf, type = 0;
    LONG r = RegQueryValueEx(key, "LanguageName", nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size);
    RegCloseKey(key);
    return r == ERROR_SUCCESS ? CString(buf) : CString("(no value)");
}

TEST_F(DialogsTest, LanguageChoiceIsWrittenForTheOtherProgramsOnlyAfterOk)
{
    // Cancel writes nothing, not even the launcher's key.
    confirmAnswer = IDCANCEL;
    Command(ID_LANGUAGE_SIMPLIFIED);
    EXPECT_EQ(LanguageValue(), "(no key)");
    asked.clear();
    confirmAnswer = IDOK;
    Command(ID_LANGUAGE_SIMPLIFIED);
    EXPECT_EQ(LanguageValue(), "BlkRes_Simplified.dll");
    ASSERT_EQ(TakeTexts().size(), 1u);
    Command(ID_LANGUAGE_ENGLISH);
    EXPECT_EQ(LanguageValue(), "BlkRes.dll");
    EXPECT_EQ(g_strResLibName, "BlkRes.dll") << "this program keeps its library until the next start";
    TakeTexts();

    // Where the settings cannot be written the user is told.
    const std::string config = std::getenv("XDG_CONFIG_HOME");
    const std::string blocked = testenv::ScratchDir() + "/blocked-config";
    ASSERT_TRUE(testenv::WriteFile(blocked, "a file where the settings' folder would be"));
    setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
    Command(ID_LANGUAGE_TRADITIONAL);
    const std::vector<CString> texts = TakeTexts();
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "The language choice cannot be stored.");
    EXPECT_EQ(LanguageValue(), "BlkRes.dll");
}

} // namespace
} // namespace shelltest
