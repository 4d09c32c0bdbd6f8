// The title-block and print options dialogs as a user meets them through
// the File menu, the commands' enabling and the main frame's printing flag.
#include "tests/ladder-print/ladprint_fixture.h"

#include "ladder/app/ladmainfrm.h"
#include "ladder/view/viewtoolres.h"

using namespace ladprinttest;

namespace {

// Runs the title-block and print commands through the view and answers their dialogs from code,
// then checks the program's stored texts and rows, the print job's options and the document's
// modified flag. RunTitleBlock installs its own modal hook for the length of one command. The
// print tests instead set onOptions and optionsButton before RunPrint and read the offered ranges
// and print requests from optionsShown and printAsked. Those two lists grow through a test, so
// their sizes and indexes count the runs made so far.
class DialogsTest : public LadPrintTest {
protected:
    // Answers the title-block dialog: types texts into its edits, presses a button.
    void RunTitleBlock(const std::vector<std::pair<UINT, CString>>& typed, int button, CTitleBlockDlg** seen = nullptr)
    {
        // The hook must be in place before the command, because the dialog is answered while
        // Command is still running. It captures this call's arguments by reference and must not
        // outlive the call.
        vlm::SetModalHook([&](vlm::ModalRequest& r) {
            if (r.kind == vlm::ModalRequest::Dialog && r.dialogId == IDD_LAD_TITLE_BLOCK) {
                auto* d = dynamic_cast<CTitleBlockDlg*>(r.dialog);
                if (seen) *seen = d;
                if (d) {
                    // The ninth text and the first edit's limit are read before anything is typed,
                    // so they show the state in which the dialog opened.
                    ninth = CString();
                    d->GetDlgItemText(int(kTitleBlockEdits[8]), ninth);
                    limit = static_cast<CEdit*>(d->GetDlgItem(int(kTitleBlockEdits[0])))->GetLimitText();
                    for (auto& [id, text] : typed)
                        d->SetDlgItemText(int(id), text);
                }
                return button;
            }
            // Other modal requests raised by the command still get the base fixture's answer.
            return LadViewTest::Answer(r);
        });
        Command(ID_LAD_TITLE_BLOCK);
        // Replaces the hook that refers to this function's arguments before they go out of scope.
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return LadViewTest::Answer(r); });
    }
    CString Field(int readingText) const
    {
        // The number counts from 1, while kTitleBlockEdits is indexed from 0: the text typed into
        // edit 7 is read back as Field(8). kTitleTextField maps it to its place in TitleTexts.
        return CString(view->Program().TitleTexts[kTitleTextField[readingText - 1]]);
    }
    CString ninth;
    UINT limit = 0;
};

} // namespace

TEST_F(DialogsTest, TitleBlockOkStoresTheTextsAndMarksTheProgramModified)
{
    // Cleared first, so that the flag found set at the end comes from the OK button.
    view->GetDocument()->SetModifiedFlag(FALSE);
    const CString full26 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    RunTitleBlock({{kTitleBlockEdits[0], full26},
                   {kTitleBlockEdits[1], "1.2"},
                   {kTitleBlockEdits[2], "ACME"},
                   {kTitleBlockEdits[7], "Last remark"},
                   {kTitleBlockEdits[8], "9/9"}},
                  IDOK);
    EXPECT_EQ(ninth, "  /");
    EXPECT_EQ(limit, 26u);
    EXPECT_EQ(Field(1), full26); // fills its 27-byte field with the terminator
    // 26 letters use bytes 0 to 25, which leaves byte 26 for the terminating zero. The edit's
    // limit of 26 keeps that byte free.
    EXPECT_EQ(view->Program().TitleTexts[0][26], 0);
    EXPECT_EQ(Field(2), "1.2");
    EXPECT_EQ(Field(3), "ACME");
    EXPECT_EQ(Field(8), "Last remark");
    EXPECT_TRUE(view->GetDocument()->IsModified());
    // The texts open again as stored; Cancel changes nothing.
    view->GetDocument()->SetModifiedFlag(FALSE);
    CTitleBlockDlg* seen = nullptr;
    RunTitleBlock({{kTitleBlockEdits[0], "Other"}}, IDCANCEL, &seen);
    EXPECT_EQ(Field(1), full26);
    EXPECT_FALSE(view->GetDocument()->IsModified());
}

TEST_F(DialogsTest, OptionsDialogOffersTheUsedRowsThenTheStoredRange)
{
    // An empty program offers 0 and 0; 0 and 25 print from row 1.
    onOptions = [](CPrintOptionsDlg* d) {
        d->SetDlgItemText(IDC_LADPRINT_FIRST_ROW, "0");
        d->SetDlgItemText(IDC_LADPRINT_LAST_ROW, "25");
    };
    // Cancel comes after the rows were typed, so the checks below show that typed rows alone
    // neither start a print nor mark a range as given.
    optionsButton = IDCANCEL;
    RunPrint(ID_FILE_PRINT, Pdf("cancelled"));
    ASSERT_EQ(optionsShown.size(), 1u);
    EXPECT_EQ(optionsShown[0], std::make_pair(0, 0));
    EXPECT_TRUE(printAsked.empty());
    EXPECT_EQ(view->PreparedPrintJob().Options.RangeGiven, 0);

    BuildFixture(0);
    optionsButton = IDOK;
    // Without a callback the dialog is accepted with the values it offered, here rows 1 to 23.
    onOptions = nullptr;
    RunPrint(ID_FILE_PRINT, Pdf("first"));
    ASSERT_EQ(optionsShown.size(), 2u);
    EXPECT_EQ(optionsShown[1], std::make_pair(1, 23));
    EXPECT_EQ(printAsked.size(), 1u);

    onOptions = [](CPrintOptionsDlg* d) {
        d->SetDlgItemText(IDC_LADPRINT_FIRST_ROW, "0");
        d->SetDlgItemText(IDC_LADPRINT_LAST_ROW, "5");
        // The option boxes have consecutive ids, so an offset from the first one selects a box.
        d->CheckDlgButton(IDC_LADPRINT_OPTION_1 + 3, 0); // no parameter pages
        d->CheckDlgButton(IDC_LADPRINT_OPTION_1 + 4, 0); // no text screens
        static_cast<CComboBox*>(d->GetDlgItem(IDC_LADPRINT_PAPER))->SetCurSel(1);
    };
    RunPrint(ID_FILE_PRINT, Pdf("rows"));
    // A typed first row of 0 is stored as 1, while the last row is stored as typed.
    EXPECT_EQ(view->Program().PrintFirstRow, 1);
    EXPECT_EQ(view->Program().PrintLastRow, 5);
    EXPECT_EQ(view->PreparedPrintJob().Options.PaperSize, 9);
    EXPECT_EQ(vlm::Printer().paperSize, DMPAPER_A4);
    EXPECT_EQ(vlm::Printer().orientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(Pages("rows").size(), 1u);

    // The program grows; the stored range is offered, not the used rows.
    onOptions = nullptr;
    // Row 40 lies outside the stored range. Offering the used rows would now give a last row
    // beyond 5, which tells the two sources apart.
    Row(40, "I05");
    RunPrint(ID_FILE_PRINT, Pdf("again"));
    ASSERT_EQ(optionsShown.size(), 4u);
    EXPECT_EQ(optionsShown[3], std::make_pair(1, 5));
}

TEST_F(DialogsTest, PrintCommandsFollowTheRunningModesAndTheFrameFlagTheJob)
{
    auto enabled = [&](UINT id) {
        // The probe replaces Enable to record what the view's update handler asks for. It starts
        // as TRUE, so a command that no handler touches counts as enabled.
        struct Probe : CCmdUI {
            BOOL on = TRUE;
            void Enable(BOOL b = TRUE) override { on = b; }
        } probe;
        probe.m_nID = id;
        probe.DoUpdate(view, FALSE);
        return probe.on != FALSE;
    };
    for (UINT id : {UINT(ID_FILE_PRINT), UINT(ID_FILE_PRINT_PREVIEW), ID_LAD_TITLE_BLOCK})
        EXPECT_TRUE(enabled(id)) << id;
    view->SetSimulationRunning(1);
    for (UINT id : {UINT(ID_FILE_PRINT), UINT(ID_FILE_PRINT_PREVIEW), ID_LAD_TITLE_BLOCK})
        EXPECT_FALSE(enabled(id)) << id;
    // Simulation is ended before online mode begins, so that the disabled print command below is
    // due to online mode alone.
    view->SetSimulationRunning(0);
    view->SetOnlineMode(1);
    EXPECT_FALSE(enabled(ID_FILE_PRINT));
    view->SetOnlineMode(0);

    // The frame's flag is up from the first page's preparation to the end.
    EXPECT_EQ(frame->m_bPrinting, 0);
    view->OnBeginPrinting(nullptr, nullptr);
    EXPECT_EQ(frame->m_bPrinting, 1);
    view->OnEndPrinting(nullptr, nullptr);
    EXPECT_EQ(frame->m_bPrinting, 0);
}
