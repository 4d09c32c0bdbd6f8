// The Page Format and Print Title dialogs as a user drives them, and the
// title texts and page grid kept in the program file.
#include "tests/fbd-print/print_fixture.h"
#include "fbd/print/printdlgs.h"

#include <QImage>
#include <QWidget>

using namespace printtest;

namespace {
// Keeps a picture for a person to look at, in the folder of the page pictures. The result of the
// save is not checked, so a picture that can't be written does not fail a test.
void Shoot(CWnd* wnd, const char* name)
{
    std::string dir = testenv::OutputSubdir("print-pages");
    std::filesystem::create_directories(dir);
    wnd->GetWidget()->grab().save(QString::fromStdString(dir + "/" + name));
}

CString TextOf(CWnd* dlg, UINT id)
{
    CString t;
    dlg->GetDlgItem(id)->GetWindowText(t);
    return t;
}

// Types a text into an edit as the user would: the edit changes, then tells its dialog.
void Type(CWnd* dlg, UINT id, const CString& text)
{
    CWnd* edit = dlg->GetDlgItem(id);
    edit->SetWindowText(text);
    // SendMessage returns once the dialog has handled the change, so a caller can read the field's
    // final text right away.
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), LPARAM(edit->GetSafeHwnd()));
}

// Selecting by program sends no notice of its own, so the selection message follows by hand, as
// after a user's click. The index counts from 0.
void Choose(CWnd* dlg, UINT id, int index)
{
    auto* combo = dynamic_cast<CComboBox*>(dlg->GetDlgItem(id));
    // Ends only this helper; the calling test is marked as failed but goes on.
    ASSERT_NE(combo, nullptr);
    combo->SetCurSel(index);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo->GetSafeHwnd()));
}

// The control must exist and be a combo box. In the page combos index n stands for n + 1 pages.
int Selection(CWnd* dlg, UINT id)
{
    return dynamic_cast<CComboBox*>(dlg->GetDlgItem(id))->GetCurSel();
}
} // namespace

class PrintTitleTest : public PrintTest {
protected:
    // Runs Print Title; `edit` works on the open dialog and returns the button.
    void RunPrintTitle(std::function<int(CDialog*)> edit)
    {
        // The dialog is modal, so the test can reach it only from inside Command, through this
        // hook. What `edit` returns counts as the button pressed; other requests get the fixture's
        // usual answer.
        vlm::SetModalHook([this, edit](vlm::ModalRequest& r) {
            if (r.kind == vlm::ModalRequest::Dialog && r.dialogId == IDD_PRINT_TITLE)
                return edit(dynamic_cast<CDialog*>(r.dialog));
            return Answer(r);
        });
        Command(ID_PRINT_TITLE);
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return Answer(r); });
    }
};

TEST_F(PrintTitleTest, TextsOptionsAndPaperGoIntoTheViewAndTheFile)
{
    // Set in the view before the dialog opens, to show that the dialog takes its texts from there.
    view->FileSettings().PrintTitleBlock[CDiagramFileSettings::TITLE] = "Old title";
    RunPrintTitle([](CDialog* dlg) {
        // Opens with the view's texts and options, A4, the separator "/".
        EXPECT_EQ(TextOf(dlg, IDC_TITLE_TITLE), "Old title");
        EXPECT_EQ(TextOf(dlg, IDC_TITLE_SEPARATOR), "/");
        EXPECT_EQ(Selection(dlg, IDC_PRINT_PAPER), 1);
        for (UINT id : {IDC_PRINT_DIAGRAM, IDC_PRINT_PARAMS, IDC_PRINT_SCREENS, IDC_PRINT_TITLE_BLOCK})
            EXPECT_EQ(dynamic_cast<CButton*>(dlg->GetDlgItem(id))->GetCheck(), 1) << id;
        Type(dlg, IDC_TITLE_TITLE, "Water works");
        Type(dlg, IDC_TITLE_COMPANY, "ACME");
        Type(dlg, IDC_TITLE_PROGRAMMER, "Ada");
        Type(dlg, IDC_TITLE_VERSION, "1.2");
        Type(dlg, IDC_TITLE_DATE, "2026-12-12");
        Type(dlg, IDC_TITLE_REMARK, "Remark text");
        // Only this option is switched off, so the checks after OK can tell a changed option from
        // one left alone.
        dynamic_cast<CButton*>(dlg->GetDlgItem(IDC_PRINT_SCREENS))->SetCheck(0);
        Shoot(dlg, "print-title-dialog.png");
        // The separator text is kept but not shown: beside the date lies
        // nothing drawn, no small field holding "/".
        QWidget* separator = dlg->GetDlgItem(IDC_TITLE_SEPARATOR)->GetWidget();
        // isVisibleTo asks whether the field would show if the dialog did, so the answer does not
        // depend on the dialog being on the screen.
        EXPECT_FALSE(separator->isVisibleTo(dlg->GetWidget()));
        const QImage shot = dlg->GetWidget()->grab().toImage();
        // Two pixels are left off on each side, so that edges touching the field's rectangle don't
        // count as ink.
        const QRect beside = separator->geometry().adjusted(2, 2, -2, -2);
        int ink = 0;
        // QRect's bottom and right are the last row and column inside the rectangle, hence <=.
        for (int y = beside.top(); y <= beside.bottom(); ++y)
            for (int x = beside.left(); x <= beside.right(); ++x)
                ink += qGray(shot.pixel(x, y)) < 128;
        EXPECT_EQ(ink, 0);
        return IDOK;
    });
    // Points into the view's own array, so it must not be used once the document is closed; the
    // copy taken below serves for the comparison after that.
    const CString* t = view->FileSettings().PrintTitleBlock;
    EXPECT_EQ(t[CDiagramFileSettings::TITLE], "Water works");
    EXPECT_EQ(t[CDiagramFileSettings::COMPANY], "ACME");
    EXPECT_EQ(t[CDiagramFileSettings::PROGRAMMER], "Ada");
    EXPECT_EQ(t[CDiagramFileSettings::VERSION], "1.2");
    EXPECT_EQ(t[CDiagramFileSettings::DATE], "2026-12-12");
    EXPECT_EQ(t[CDiagramFileSettings::REMARK], "Remark text");
    EXPECT_EQ(view->Printing().Settings().ScreenPages, 0);
    EXPECT_EQ(view->Printing().Settings().DiagramPages, 1);

    // The texts and the page grid come back from the program file.
    const std::vector<CString> expected(t, t + CDiagramFileSettings::TITLE_TEXTS);
    // Three down and two across: unequal numbers, so that a swap in the file would show.
    view->SetPageGrid(3, 2);
    const std::string path = DocDir() + "/titled.vfb";
    ASSERT_TRUE(doc->SaveToFile(CString(path.c_str())));
    // Closed before opening, so that the one document found afterwards is the one read from the
    // file. From here on `back` takes the place of `view`.
    doc->OnCloseDocument();
    fileAnswer = path.c_str();
    Command(ID_FILE_OPEN);
    ASSERT_EQ(Documents().size(), 1u);
    CVorloPCView* back = Documents()[0]->FirstView();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::vector<CString>(back->FileSettings().PrintTitleBlock,
                                   back->FileSettings().PrintTitleBlock + CDiagramFileSettings::TITLE_TEXTS),
              expected);
    EXPECT_EQ(back->GetPagesDown(), 3);
    EXPECT_EQ(back->GetPagesAcross(), 2);
}

TEST_F(PrintTitleTest, TextsPastTheirLimitAreRefusedAndCancelChangesNothing)
{
    RunPrintTitle([](CDialog* dlg) {
        struct Case {
            UINT id;
            // The longest text the field accepts: 70 letters stay, and with a 71st the field still
            // holds the 70.
            int limit;
        } cases[] = {{IDC_TITLE_TITLE, 70}, {IDC_TITLE_COMPANY, 70}, {IDC_TITLE_PROGRAMMER, 70},
                     {IDC_TITLE_VERSION, 25}, {IDC_TITLE_DATE, 25}, {IDC_TITLE_REMARK, 110}};
        for (const Case& c : cases) {
            CString full(std::string(std::size_t(c.limit), 'a').c_str());
            Type(dlg, c.id, full);
            EXPECT_EQ(TextOf(dlg, c.id), full) << c.id;
            Type(dlg, c.id, full + "b");
            EXPECT_EQ(TextOf(dlg, c.id), full) << c.id;
        }
        // Changes the paper as well, so that Cancel has a paper choice to drop besides the texts.
        Choose(dlg, IDC_PRINT_PAPER, 0);
        return IDCANCEL;
    });
    for (int i = 0; i < CDiagramFileSettings::TITLE_TEXTS; ++i)
        EXPECT_TRUE(view->FileSettings().PrintTitleBlock[i].IsEmpty()) << i;
    // Index 1 is A4, the choice before the dialog opened; the page cell, kept in globals, is still
    // A4's too.
    EXPECT_EQ(view->Printing().PageSizeChoice(), 1);
    EXPECT_EQ(g_nPageWidth, 1090);
    EXPECT_EQ(g_nPageHeight, 680);
}

// The diagram starts on A4, so beginning with A3 makes each case a real change. Ending on A4
// leaves the global page cell at 1090 x 680.
TEST_F(PrintTitleTest, PaperChoiceSetsThePageCellAndThePrintedPaper)
{
    struct Case {
        int index;
        int width, height;
        int paper;
        // A3, for instance, is 420 x 297 mm, and 420 / 25.4 * 72 = 1190.6 points.
        double w, h; // points, landscape
    } cases[] = {
        {0, 1360, 1090, PRINT_PAPER_A3, 1190.6, 841.9},
        {2, 680, 545, PRINT_PAPER_A5, 595.3, 419.5},
        {1, 1090, 680, PRINT_PAPER_A4, 841.9, 595.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        RunPrintTitle([&](CDialog* dlg) {
            Choose(dlg, IDC_PRINT_PAPER, c.index);
            return IDOK;
        });
        EXPECT_EQ(view->Printing().PageSizeChoice(), c.index);
        // The test leaves printPaper and printOrientation at 0, so the print dialog keeps the
        // paper offered and the printed size comes from this setting.
        EXPECT_EQ(view->Printing().Settings().Paper, c.paper);
        EXPECT_EQ(g_nPageWidth, c.width);
        EXPECT_EQ(g_nPageHeight, c.height);
        EXPECT_TRUE(doc->IsModified());
        // The run prints landscape on that paper.
        RunPrintCommand(ID_FILE_PRINT, testenv::ScratchDir() + "/paper.pdf");
        std::string bytes = testenv::ReadFile(pdf);
        // The page size stands in the PDF as plain text; the first box found is enough, as the run
        // prints one page.
        std::size_t at = bytes.find("/MediaBox");
        ASSERT_NE(at, std::string::npos);
        double x0, y0, x1, y1;
        ASSERT_EQ(std::sscanf(bytes.c_str() + at, "/MediaBox [%lf %lf %lf %lf]", &x0, &y0, &x1, &y1), 4);
        // The size is taken as a difference, so the box need not start at 0. One point of play
        // allows for rounding.
        EXPECT_NEAR(x1 - x0, c.w, 1.0);
        EXPECT_NEAR(y1 - y0, c.h, 1.0);
        // One diagram page (no blocks, no table) with its frame; no screen
        // holds anything, so no screen page.
        std::vector<QImage> pages = Pages("paper-choice-" + std::to_string(c.index));
        ASSERT_EQ(pages.size(), 1u);
        for (const QImage& page : pages) {
            // Points to pixels: A4 is 841.9 * 100 / 72 = 1169 pixels wide.
            EXPECT_NEAR(page.width(), c.w * kPictureDpi / 72, 2);
            // A strip one pixel high at mid-height, over the left tenth of the page; the frame's
            // left line has to cross it.
            EXPECT_GT(DarkIn(page, QRect(0, page.height() / 2, page.width() / 10, 1)), 0);
        }
    }
    // OK without a change leaves the page cell alone.
    doc->SetModifiedFlag(FALSE);
    // The modified flag was cleared just before, since the cases above had set it.
    RunPrintTitle([](CDialog*) { return IDOK; });
    EXPECT_FALSE(doc->IsModified());
}

// This dialog is modeless: Command returns while it is still open, so the test drives it directly
// and needs no hook.
TEST_F(PrintTest, PageFormatAsksBeforeHidingPagesAndSetsTheGrid)
{
    // A block on page 6 of a grid of 2 across and 3 down.
    view->SetPageGrid(3, 2);
    // x = 1190 lies in the second column and y = 1460 in the third row. Counted row by row that is
    // 2 * 2 + 2 = page 6.
    Place(BT_INPUT, "I01", 1090 + 100, 2 * 680 + 100);
    Command(ID_PAGE_FORMAT);
    // The same dialog object serves each opening, so the window handle, not this reference, tells
    // whether it is open.
    CPageFormatDlg& dlg = view->Printing().PageFormatWindow();
    ASSERT_TRUE(dlg.GetSafeHwnd());
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.HighestBlockPage, 6);
    EXPECT_EQ(Selection(&dlg, IDC_PAGES_DOWN), 2);
    EXPECT_EQ(Selection(&dlg, IDC_PAGES_ACROSS), 1);
    Shoot(&dlg, "page-format-dialog.png");
    // 2 pages down < 6 / 2: asked; Cancel selects 3.
    confirmAnswer = IDCANCEL;
    asked.clear();
    // Index 1 is 2 pages down, fewer than the 3 needed; after Cancel the combo is back at index 2.
    Choose(&dlg, IDC_PAGES_DOWN, 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].dialogId, IDD_CONFIRM);
    EXPECT_EQ(asked[0].text, "The circuit of below pages you selected is invisible");
    EXPECT_EQ(Selection(&dlg, IDC_PAGES_DOWN), 2);
    // Enough pages: no question. OK keeps a choice the user confirmed
    // (1 across < 6 / 3).
    asked.clear();
    // Index 3 is 4 pages down, more than the block needs.
    Choose(&dlg, IDC_PAGES_DOWN, 3);
    EXPECT_TRUE(asked.empty());
    confirmAnswer = IDOK;
    // The 3 in the comparison is the view's grid as it still stands, although 4 down is already
    // selected in the dialog.
    Choose(&dlg, IDC_PAGES_ACROSS, 0);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(Selection(&dlg, IDC_PAGES_ACROSS), 0);
    // Cleared so that the flag seen after OK is the work of OK and not of the earlier steps.
    doc->SetModifiedFlag(FALSE);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_FALSE(dlg.GetSafeHwnd());
    EXPECT_EQ(view->GetPagesDown(), 4);
    EXPECT_EQ(view->GetPagesAcross(), 1);
    EXPECT_TRUE(doc->IsModified());
    // Opening it again shows the new grid.
    Command(ID_PAGE_FORMAT);
    EXPECT_EQ(Selection(&dlg, IDC_PAGES_DOWN), 3);
    EXPECT_EQ(Selection(&dlg, IDC_PAGES_ACROSS), 0);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // Cancel leaves the grid that the earlier OK had set.
    EXPECT_EQ(view->GetPagesDown(), 4);
}
