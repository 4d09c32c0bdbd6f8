// F1 in VLMLAD's dialogs opens their help pages. The walk takes every dialog
// template of the editor's resource library, builds the dialog, presses F1
// on a control of it and follows the address opened: the page and its
// anchor exist, and the help window shows that section at its top. The
// element editors open the page of the element they show, and the print
// dialogs of Qt's own the page of printing.
#include "tests/ladder-app/lad_fixture.h"
#include "tests/harness/helplanding.h"

#include "ladder/editors/coildlg.h"
#include "ladder/editors/contactdlg.h"
#include "ladder/editors/editorres.h"
#include "ladder/print/ladprintdlgs.h"
#include "ladder/view/viewtoolres.h"
#include "link/linkdlgres.h"
#include "platform/core/resourcelib.h"
#include "platform/gui/help.h"
#include "platform/gui/dialoghelpkey.h"
#include "platform/gui/print.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <fstream>
#include <map>
#include <sstream>

namespace ladtest {
namespace {

class DialogHelpTest : public LadShellTest {
protected:
    std::vector<CString> urls;

    void SetUp() override
    {
        ASSERT_EQ(Start(), TRUE);
        vlm::SetUrlRecorder([this](const CString& u) { urls.push_back(u); });
    }
    void TearDown() override
    {
        vlm::SetUrlRecorder({});
        LadShellTest::TearDown();
    }

    // F1 typed into the dialog where the keyboard would be: its first
    // control that takes it, else the dialog itself. The address opened.
    CString PressF1(CWnd* dialog)
    {
        urls.clear();
        CWnd* control =
            dynamic_cast<CDialog*>(dialog) ? static_cast<CDialog*>(dialog)->GetNextDlgTabItem(nullptr) : nullptr;
        QWidget* target = control && control->GetWidget() ? control->GetWidget() : dialog->GetWidget();
        QTest::keyClick(target, Qt::Key_F1);
        vlm::PumpMessages(0);
        EXPECT_EQ(urls.size(), 1u) << "F1 opens one page";
        return urls.empty() ? CString() : urls.back();
    }

    // Tab `index` of an editor chosen as a click on it chooses it.
    static void ChooseTab(CDialog* editor, CTabCtrl& tabs, int index)
    {
        tabs.SetCurSel(index);
        NMHDR change{tabs.GetSafeHwnd(), UINT_PTR(tabs.GetDlgCtrlID()), UINT(TCN_SELCHANGE)};
        editor->SendMessage(WM_NOTIFY, WPARAM(change.idFrom), LPARAM(&change));
    }

    // The text of an editor's tab.
    static std::string TabText(CTabCtrl& tabs, int index)
    {
        char text[32] = {};
        TCITEM item;
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = int(sizeof text);
        tabs.GetItem(index, &item);
        return text;
    }

    // F1 on a tab of an element editor lands at the section of the tab's
    // element: the window shows it at its top, and its heading names the
    // element as the tab does ("Output Q" for the tab Q, "Shift register S"
    // for the tab SHIFT), letter case aside.
    static void ExpectTheTabsSection(const CString& address, const std::string& tab)
    {
        EXPECT_EQ(helplanding::Landing(address), "") << "tab " << tab;
        if (QUrl(QString::fromUtf8(address.GetString())).fragment().isEmpty())
            return; // a link or an empty cell: the page of contacts and coils
        const std::string heading = helplanding::SectionHeading(address);
        bool named = false;
        for (const QString& word : QString::fromStdString(heading).split(' '))
            named = named || word.compare(QString::fromStdString(tab), Qt::CaseInsensitive) == 0;
        EXPECT_TRUE(named) << "tab " << tab << " lands at \"" << heading << "\"";
    }

    // The page and the anchor an address names exist: "page.htm#anchor"
    // when they do, the reason otherwise.
    static std::string PageOf(const CString& address)
    {
        const QUrl url(QString::fromUtf8(address.GetString()));
        const std::string path = url.toLocalFile().toStdString();
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return "no page " + path;
        std::stringstream page;
        page << in.rdbuf();
        const std::string anchor = url.fragment().toStdString();
        if (!anchor.empty() && page.str().find("id=\"" + anchor + "\"") == std::string::npos)
            return "no anchor " + anchor + " in " + path;
        const std::string name = url.fileName().toStdString();
        return anchor.empty() ? name : name + "#" + anchor;
    }
};

TEST_F(DialogHelpTest, F1InEveryDialogOpensAPageThatExists)
{
    const auto library = vlm::CurrentResourceLibrary();
    ASSERT_TRUE(library);
    const std::vector<UINT> ids = library->DialogIds();
    ASSERT_GT(ids.size(), 50u);
    std::map<UINT, std::string> pages;
    for (UINT id : ids) {
        SCOPED_TRACE(testing::Message() << "dialog " << id);
        EXPECT_NE(LadHelpTopicOfDialog(id), nullptr) << "a dialog without a page chosen for it";
        CDialog dlg(id);
        ASSERT_TRUE(dlg.Create(id, frame));
        dlg.ShowWindow(SW_SHOW);
        const CString address = PressF1(&dlg);
        const std::string page = PageOf(address);
        EXPECT_NE(page.find(".htm"), std::string::npos) << page;
        EXPECT_EQ(page.find("no "), std::string::npos) << page;
        EXPECT_EQ(helplanding::Landing(address), "") << page;
        pages[id] = page;
        dlg.DestroyWindow();
    }
    // The dialogs of a task land at the section of that task.
    const struct {
        UINT id;
        const char* page;
    } own[] = {
        {IDD_LAD_PRINT_OPTIONS, "editing.htm#print"}, {IDD_LAD_TITLE_BLOCK, "editing.htm#print"},
        {IDD_LAD_FIND, "editing.htm#find"},           {IDD_LAD_REPLACE, "editing.htm#find"},
        {IDD_SET_ANALOG, "online.htm#analog"},        {IDD_SET_RTC, "online.htm#settings"},
    };
    for (const auto& o : own)
        EXPECT_EQ(pages[o.id], o.page) << "dialog " << o.id;
}

// The contact editor opens the page of the kind on its tab; the coil editor
// that of the element kind on its tab, from its page and from its own buttons.
TEST_F(DialogHelpTest, TheElementEditorsOpenThePageOfTheElementShown)
{
    ASSERT_NE(NewProgram(0), nullptr);
    CRQ7LADDERView* view = View();
    ASSERT_NE(view, nullptr);
    std::vector<std::string> contactPages, coilPages;
    onAsk = [&](vlm::ModalRequest& r) {
        if (r.dialogId == IDD_LAD_CONTACT) {
            auto* d = dynamic_cast<CContactDlg*>(r.dialog);
            d->GetWidget()->show();
            for (int tab = 0; tab < int(d->TabKinds().size()); ++tab) {
                ChooseTab(d, d->m_Tab, tab);
                const CString address = PressF1(d);
                contactPages.push_back(PageOf(address));
                SCOPED_TRACE("contact editor");
                ExpectTheTabsSection(address, TabText(d->m_Tab, tab));
            }
        } else if (r.dialogId == IDD_LAD_COIL) {
            auto* d = dynamic_cast<CCoilDlg*>(r.dialog);
            d->GetWidget()->show();
            for (int tab = 0; tab < int(d->TabKinds().size()); ++tab) {
                ChooseTab(d, d->m_Tab, tab);
                CElementPage* page = d->PageOf(d->TabKinds()[std::size_t(tab)]);
                // F1 on the page's control, and on the editor's OK button.
                const std::string fromPage = page ? PageOf(PressF1(page)) : std::string();
                urls.clear();
                QTest::keyClick(d->GetDlgItem(IDOK)->GetWidget(), Qt::Key_F1);
                vlm::PumpMessages(0);
                const std::string fromButton = urls.empty() ? std::string("nothing") : PageOf(urls.back());
                if (page) {
                    EXPECT_EQ(fromButton, fromPage) << "tab " << tab;
                }
                if (!urls.empty()) {
                    SCOPED_TRACE("coil editor");
                    ExpectTheTabsSection(urls.back(), TabText(d->m_Tab, tab));
                }
                coilPages.push_back(fromButton);
            }
        }
    };
    dialogAnswer = IDCANCEL;
    view->EditContactCell(0);
    view->EditCoilCell(view->Program().CharsPerRow - 4);
    onAsk = nullptr;

    // Every contact kind with a letter has its section; the link and the
    // empty cell the page of contacts and coils.
    const std::vector<std::string> contacts = {"LadderToolsBar.htm#I", "LadderToolsBar.htm#X", "LadderToolsBar.htm#Z",
                                               "LadderToolsBar.htm#Q", "LadderToolsBar.htm#Y", "LadderToolsBar.htm#M",
                                               "LadderToolsBar.htm#N", "FunctionBlock.htm#T",  "FunctionBlock.htm#C",
                                               "FunctionBlock.htm#R",  "FunctionBlock.htm#G",  "LadderToolsBar.htm#D",
                                               "LadderToolsBar.htm",   "LadderToolsBar.htm"};
    EXPECT_EQ(contactPages, contacts);
    for (const std::string& p : coilPages)
        EXPECT_EQ(p.find("no "), std::string::npos) << p;
    for (const char* section : {"LadderToolsBar.htm#Q", "LadderToolsBar.htm#N", "FunctionBlock.htm#T",
                                "FunctionBlock.htm#AR", "FunctionBlock.htm#shift"})
        EXPECT_NE(std::find(coilPages.begin(), coilPages.end(), section), coilPages.end()) << section;
}

// Print Setup and the print dialog are dialogs of Qt's own: F1 anywhere in
// them opens the page of printing.
TEST_F(DialogHelpTest, F1InTheDialogsOfQtsOwnOpensThePageOfPrinting)
{
    for (UINT helpId : {vlm::kPrintSetupDialogId, vlm::kPrintDialogHelpId}) {
        SCOPED_TRACE(helpId);
        QDialog dialog(frame->GetWidget());
        auto* field = new QLineEdit(&dialog);
        vlm::TakeHelpKey(&dialog, helpId);
        dialog.show();
        field->setFocus();
        urls.clear();
        QTest::keyClick(field, Qt::Key_F1);
        ASSERT_EQ(urls.size(), 1u);
        EXPECT_EQ(PageOf(urls[0]), "editing.htm#print");
        EXPECT_EQ(helplanding::Landing(urls[0]), "");
    }
}

} // namespace
} // namespace ladtest
