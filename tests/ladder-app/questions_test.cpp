// The questions before a program is replaced or the editor closes, each
// answered each way: leave monitoring or the simulation, save the changes.
// A refusal, or a Yes whose save does not happen, keeps the program.
#include "tests/ladder-app/lad_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "ladder/editors/editorres.h"

#include <QTest>

namespace ladtest {
namespace {

// Puts a running editor with one open program through menu commands, window messages and direct
// calls, then checks which questions were asked, in which order, and what became of the program.
// SetUp leaves that program in `doc`, and the helpers give it a saved, modified or second-file
// state. Replies come from the fixture's `answers` and `fileAnswers` queues, so a test fills them
// before the call that asks. Requests pile up in `asked` until TakeTexts or a clear empties it, so
// a check covers only what came since. Steps within a test build on the state the previous ones
// left.
class QuestionsTest : public LadShellTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Start(), TRUE);
        doc = NewProgram(0);
        ASSERT_NE(doc, nullptr);
        // Starting and File New go through the same recorder, Select Model included; without this
        // CountAsked and TakeTexts would count them in the first check of a test.
        asked.clear();
    }
    // A program saved as `name`, then modified.
    void SavedAndModified(const char* name)
    {
        Edit(View(), "I01");
        // The new program has no file yet, so SaveProgram takes this name from the file dialog.
        fileAnswers = {CString(Doc(name).c_str())};
        ASSERT_TRUE(doc->SaveProgram());
        // I01 is in the file and I02 only in memory, so finding I02 in the file later proves that
        // a second save took place.
        Edit(View(), "I02");
        asked.clear();
    }
    // A second program file to open.
    void OtherFile(const char* name)
    {
        // The open document itself writes the second file: its grid start is swapped for Z03,
        // saved under the other name, then put back. Edit overwrites three bytes, so the four kept
        // here cover the change.
        CRQ7LADDERView* view = View();
        BYTE keep[4];
        std::memcpy(keep, view->Program().LadderTextGrid, 4);
        Edit(view, "Z03");
        ASSERT_TRUE(doc->OnSaveDocument(Doc(name).c_str()));
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { std::memcpy(prog.LadderTextGrid, keep, 4); });
        // The program ends up modified whatever it was before. Tests that want no save question
        // clear the flag after calling this helper.
        doc->SetModifiedFlag(TRUE);
        asked.clear();
    }
    std::string GridStart() const
    {
        // The length is given because the grid is a run of cells, not a terminated string; three
        // bytes match element texts such as I02.
        return std::string(reinterpret_cast<const char*>(View()->Program().LadderTextGrid), 3);
    }
    CRQ7LADDERDoc* doc = nullptr;
};

TEST_F(QuestionsTest, SaveQuestionBeforeNewAnsweredEachWay)
{
    // Cancel: the program stays, modified, without the model dialog.
    SavedAndModified("p.vor");
    answers = {IDCANCEL};
    Command(ID_FILE_NEW);
    EXPECT_EQ(TakeTexts(), std::vector<CString>{Text(IDS_LAD_SAVE_QUESTION)});
    EXPECT_EQ(CountAsked(IDD_LAD_SELECT_MODEL), 0);
    EXPECT_EQ(GridStart(), "I02");
    EXPECT_TRUE(doc->IsModified());

    // Yes: saved, then the new program.
    answers = {IDYES};
    // File New refills the same document object, hence the comparison with `doc`; opening a file
    // yields a different one. No file name is queued, so the Yes has to save to p.vor without a
    // file dialog, which would be cancelled.
    ASSERT_EQ(NewProgram(1), doc);
    EXPECT_TRUE(FileHoldsGridText(Doc("p.vor"), "I02"));
    // A blank first cell shows that the grid was really replaced, since I02 stood there before.
    EXPECT_EQ(View()->Program().LadderTextGrid[0], ' ');

    // No: the changes are lost.
    Edit(View(), "I09");
    answers = {IDNO};
    ASSERT_EQ(NewProgram(1), doc);
    EXPECT_EQ(View()->Program().LadderTextGrid[0], ' ');
    EXPECT_FALSE(FileHoldsGridText(Doc("p.vor"), "I09"));
}

TEST_F(QuestionsTest, YesWithASaveThatDoesNotHappenKeepsTheProgram)
{
    Edit(View(), "C05");
    // New, Open: Yes, then the save dialog cancelled.
    for (UINT cmd : {UINT(ID_FILE_NEW), UINT(ID_FILE_OPEN)}) {
        answers = {IDYES};
        // An empty name makes the file dialog return IDCANCEL. The program was never saved, so Yes
        // leads to that dialog and the save fails there.
        fileAnswers = {CString()};
        Command(cmd);
        EXPECT_EQ(CountAsked(IDD_LAD_SELECT_MODEL), 0);
        EXPECT_EQ(OnlyDocument(), doc);
        EXPECT_EQ(GridStart(), "C05");
        EXPECT_TRUE(doc->IsModified());
        asked.clear();
    }
    // Open by name: the same.
    OtherFile("other.vor");
    answers = {IDYES};
    fileAnswers = {CString()};
    // The call returns 1 although the old program stays, so the document and grid checks below are
    // what show that nothing was replaced.
    EXPECT_EQ(app->OpenNamedProgram(Doc("other.vor").c_str()), 1);
    EXPECT_EQ(OnlyDocument(), doc);
    EXPECT_EQ(GridStart(), "C05");
    // The frame's close: Yes with a cancelled save keeps it open.
    answers = {IDYES};
    fileAnswers = {CString()};
    frame->SendMessage(WM_CLOSE);
    EXPECT_NE(frame->GetSafeHwnd(), nullptr);
    EXPECT_EQ(OnlyDocument(), doc);
}

TEST_F(QuestionsTest, OpenAsksToSaveAndReplacesTheProgram)
{
    OtherFile("next.vor");
    // OtherFile left the program modified, so the save question comes before the file dialog.
    answers = {IDCANCEL};
    fileAnswers = {CString(Doc("next.vor").c_str())};
    Command(ID_FILE_OPEN);
    EXPECT_EQ(OnlyDocument(), doc);
    EXPECT_EQ(fileAnswers.size(), 1u); // no file dialog after Cancel

    answers = {IDNO};
    // The name that Cancel left unused in `fileAnswers` now answers the open dialog, so it is not
    // queued again.
    Command(ID_FILE_OPEN);
    CRQ7LADDERDoc* opened = OnlyDocument();
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, doc);
    EXPECT_EQ(GridStart(), "Z03");
}

TEST_F(QuestionsTest, RecentFileCancelKeepsTheEntryAndTheProgram)
{
    OtherFile("recent.vor");
    app->AddToRecentFileList(Doc("recent.vor").c_str());
    // Cancel here answers the save question, as the program is still modified after OtherFile.
    answers = {IDCANCEL};
    Command(ID_FILE_MRU_FILE1);
    EXPECT_EQ(OnlyDocument(), doc);
    EXPECT_EQ((*app->m_pLadRecentFiles)[0], CString(Doc("recent.vor").c_str()));
}

TEST_F(QuestionsTest, RecentFileRefusedWhileMonitoringOpensNothing)
{
    OtherFile("watched.vor");
    doc->SetModifiedFlag(FALSE);
    app->AddToRecentFileList(Doc("watched.vor").c_str());
    View()->SetOnlineMode(1);
    // Spare answers: with an empty queue a Yes/No box is answered Yes, so a repeated question
    // would end monitoring instead of being refused again.
    answers = {IDNO, IDNO, IDNO};
    Command(ID_FILE_MRU_FILE1);
    EXPECT_EQ(TakeTexts(), std::vector<CString>{Text(IDS_LAD_STOP_MONITOR)});
    EXPECT_EQ(OnlyDocument(), doc);
    EXPECT_EQ(View()->OnlineMode(), 1);
}

TEST_F(QuestionsTest, MonitoringAndSimulationQuestionsBeforeEveryReplacement)
{
    OtherFile("named.vor");
    // With nothing to save, the mode question is the only text each command can be expected to
    // ask.
    doc->SetModifiedFlag(FALSE);
    const struct {
        int online, simulating;
        UINT text;
    } modes[] = {{1, 0, IDS_LAD_STOP_MONITOR}, {0, 1, IDS_LAD_STOP_SIMULATION}};
    for (const auto& m : modes) {
        // No: the command ends, the mode stays.
        const std::vector<std::function<void()>> commands = {
            [&] { Command(ID_FILE_NEW); },
            [&] { Command(ID_FILE_OPEN); },
            [&] { app->OpenDocumentFile(Doc("named.vor").c_str()); }, // desktop, drag and drop
        };
        for (const auto& run : commands) {
            // Fetched on each pass because the Yes step below replaces the view along with its
            // document.
            CRQ7LADDERView* view = View();
            view->SetOnlineMode(m.online);
            view->SetSimulationRunning(m.simulating);
            answers = {IDNO};
            run();
            EXPECT_EQ(TakeTexts(), std::vector<CString>{Text(m.text)});
            EXPECT_EQ(View(), view);
            EXPECT_EQ(view->OnlineMode(), m.online);
            EXPECT_EQ(view->SimulationRunning(), m.simulating);
        }
        // Yes: the mode ends and the command goes on.
        answers = {IDYES};
        app->OpenDocumentFile(Doc("named.vor").c_str());
        EXPECT_EQ(TakeTexts(), std::vector<CString>{Text(m.text)});
        ASSERT_NE(View(), nullptr);
        EXPECT_EQ(View()->OnlineMode(), 0);
        EXPECT_EQ(View()->SimulationRunning(), 0);
        EXPECT_EQ(Documents().size(), 1u);
        // Opening replaced the document object, so `doc` has to move to the new one or it would
        // keep pointing at the old.
        doc = OnlyDocument();
    }
}

TEST_F(QuestionsTest, NewWithTheLinkOpenClosesItAndSaysSo)
{
    View()->SetLinkOpen(1);
    // Linked but not monitoring: this way the closing message comes alone, without the question
    // about leaving monitoring.
    View()->SetOnlineMode(0);
    frame->ShowLinkState(View());
    EXPECT_EQ(frame->PaneText(3), " " + Text(IDS_LAD_LINKED));
    ASSERT_EQ(NewProgram(0), doc);
    EXPECT_EQ(TakeTexts(), std::vector<CString>{Text(IDS_LAD_LINK_CLOSED)});
    EXPECT_EQ(View()->LinkOpen(), 0);
    EXPECT_EQ(View()->OnlineMode(), 0);
    EXPECT_EQ(frame->PaneText(3), " " + Text(IDS_LAD_OFFLINE));
}

// A program opened in place of a linked one starts off line as a new one
// does: the same message, the link closed, the status bar saying so, by
// File > Open, a recent file and a file opened by its name alike.
TEST_F(QuestionsTest, OpeningAProgramWithTheLinkOpenClosesItAndSaysSo)
{
    OtherFile("linked.vor");
    doc->SetModifiedFlag(FALSE);
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"Open",
         [&] {
             fileAnswers = {CString(Doc("linked.vor").c_str())};
             Command(ID_FILE_OPEN);
         }},
        {"recent file",
         [&] {
             app->AddToRecentFileList(Doc("linked.vor").c_str());
             Command(ID_FILE_MRU_FILE1);
         }},
        {"by name", [&] { app->OpenDocumentFile(Doc("linked.vor").c_str()); }},
    };
    for (const auto& [name, run] : commands) {
        SCOPED_TRACE(name);
        CRQ7LADDERView* linked = View();
        linked->SetLinkOpen(1);
        linked->SetOnlineMode(0);
        frame->ShowLinkState(linked);
        ASSERT_EQ(frame->PaneText(3), " " + Text(IDS_LAD_LINKED));
        asked.clear();
        run();
        ASSERT_NE(View(), linked) << "the program was replaced";
        EXPECT_EQ(TakeTexts(), std::vector<CString>{Text(IDS_LAD_LINK_CLOSED)});
        EXPECT_EQ(View()->LinkOpen(), 0);
        EXPECT_EQ(frame->PaneText(3), " " + Text(IDS_LAD_OFFLINE));
        // Keeps a save question out of the next pass, which opens the same file over this program.
        OnlyDocument()->SetModifiedFlag(FALSE);
    }
}

// A visit to the relay panel that changes nothing, and a cell editor opened
// by its letter key and cancelled, leave a saved program unmodified: Exit
// closes without the save question.
TEST_F(QuestionsTest, NoQuestionWhenNothingChanged)
{
    Edit(View(), "I01");
    fileAnswers = {CString(Doc("same.vor").c_str())};
    ASSERT_TRUE(doc->SaveProgram());
    ASSERT_FALSE(doc->IsModified());
    Command(ID_LAD_PANEL_MODE);
    ASSERT_TRUE(View()->PanelMode());
    Command(ID_LAD_LADDER_MODE);
    ASSERT_FALSE(View()->PanelMode());
    EXPECT_FALSE(doc->IsModified()) << "after the relay panel and back";
    // Makes the fixture close the contact editor with Cancel; the default would be OK.
    dialogAnswer = IDCANCEL;
    View()->SetCursor(0, 1);
    QTest::keyClick(View()->GetClientWidget(), Qt::Key_I);
    vlm::PumpMessages(0);
    // Proves that the key did open the editor; otherwise the unmodified check after it would pass
    // without testing anything.
    EXPECT_EQ(CountAsked(IDD_LAD_CONTACT), 1);
    EXPECT_FALSE(doc->IsModified()) << "after a cancelled contact editor";
    asked.clear();
    frame->SendMessage(WM_CLOSE);
    vlm::PumpMessages(0);
    EXPECT_EQ(TakeTexts(), std::vector<CString>{});
    // A null main window is the sign that the close went through; TearDown then skips closing the
    // documents and the frame itself.
    EXPECT_EQ(app->m_pMainWnd, nullptr);
}

TEST_F(QuestionsTest, CloseQuestionEachWayAndWhilePrinting)
{
    Edit(View());
    answers = {IDCANCEL};
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(TakeTexts(), std::vector<CString>{Text(IDS_LAD_SAVE_QUESTION)});
    EXPECT_NE(frame->GetSafeHwnd(), nullptr);

    // While printing the question still comes.
    frame->m_bPrinting = 1;
    answers = {IDCANCEL};
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(TakeTexts(), std::vector<CString>{Text(IDS_LAD_SAVE_QUESTION)});
    EXPECT_NE(frame->GetSafeHwnd(), nullptr);
    frame->m_bPrinting = 0;

    // Yes saves, then closes.
    answers = {IDYES};
    // The program has no file yet, so Yes needs a name before the close can go on.
    fileAnswers = {CString(Doc("closing.vor").c_str())};
    frame->SendMessage(WM_CLOSE);
    vlm::PumpMessages(0);
    EXPECT_TRUE(fs::exists(Doc("closing.vor")));
    EXPECT_EQ(app->m_pMainWnd, nullptr);
}

TEST_F(QuestionsTest, CloseWithNoLosesTheChanges)
{
    Edit(View());
    answers = {IDNO};
    frame->SendMessage(WM_CLOSE);
    vlm::PumpMessages(0);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    // Start created this directory, so it exists here, and its being empty shows that No wrote no
    // file.
    EXPECT_TRUE(fs::is_empty(DocDir()));
}

TEST_F(QuestionsTest, CloseWhileMonitoringAsksToLeaveItFirst)
{
    View()->SetOnlineMode(1);
    answers = {IDNO};
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(TakeTexts(), std::vector<CString>{Text(IDS_LAD_STOP_MONITOR)});
    EXPECT_NE(frame->GetSafeHwnd(), nullptr);
    EXPECT_EQ(View()->OnlineMode(), 1);
}

TEST_F(QuestionsTest, SaveModifiedAnsweredEachWay)
{
    Edit(View());
    answers = {IDCANCEL};
    EXPECT_FALSE(doc->SaveModified());
    ASSERT_EQ(asked.size(), 1u);
    CString prompt;
    // SaveModified asks with its own text, which includes the document title, not with the
    // question used by New and Close.
    AfxFormatString1(prompt, IDS_LAD_SAVE_CHANGES, doc->GetTitle());
    EXPECT_EQ(asked[0].text, prompt);
    answers = {IDNO};
    // No lets the caller go on but leaves the program modified, which is why the next call asks
    // again.
    EXPECT_TRUE(doc->SaveModified());
    answers = {IDYES};
    fileAnswers = {CString()};
    EXPECT_FALSE(doc->SaveModified()); // the save did not happen
    answers = {IDYES};
    fileAnswers = {CString(Doc("asked.vor").c_str())};
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(fs::exists(Doc("asked.vor")));
    doc->SetModifiedFlag(FALSE);
    asked.clear();
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(asked.empty());
}

TEST_F(QuestionsTest, LinkFailureLeavesMonitoringWithoutAMessage)
{
    View()->SetOnlineMode(1);
    View()->SetLinkOpen(1);
    frame->SendMessage(WM_LAD_LINK_ERROR, 0, 0);
    EXPECT_EQ(View()->OnlineMode(), 0);
    // Only monitoring ends; the link still counts as open, so the pane reads linked and not off
    // line.
    EXPECT_EQ(frame->PaneText(3), " " + Text(IDS_LAD_LINKED));
    EXPECT_TRUE(asked.empty());
    // Not monitoring: nothing happens.
    frame->SetStatusText(3, "x");
    frame->SendMessage(WM_LAD_LINK_ERROR, 0, 0);
    EXPECT_EQ(frame->PaneText(3), " x");
}

TEST_F(QuestionsTest, ADroppedFileOpensAsByNameWithTheQuestions)
{
    OtherFile("dropped.vor");
    View()->SetSimulationRunning(1);
    answers = {IDYES, IDNO}; // leave the simulation; do not save
    frame->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(AfxMakeDrop({CString(Doc("dropped.vor").c_str())})), 0);
    // The order matters: the mode question comes first, and the save question only after its Yes.
    EXPECT_EQ(TakeTexts(), (std::vector<CString>{Text(IDS_LAD_STOP_SIMULATION), Text(IDS_LAD_SAVE_QUESTION)}));
    CRQ7LADDERDoc* opened = OnlyDocument();
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, doc);
    EXPECT_EQ(GridStart(), "Z03");
}

TEST_F(QuestionsTest, SelectModelAsksToLeaveMonitoringOnOk)
{
    View()->SetOnlineMode(1);
    int shown = 0;
    onSelectModel = [&](lad::CSelectModelDlg* dlg) {
        // Runs each time the dialog is shown to the fixture, before OK is returned, so the reply
        // is queued in time for the question that OK raises. The first pass queues No and the
        // second Yes, giving two showings and two identical questions.
        if (++shown == 1) {
            answers = {IDNO}; // No keeps the dialog open
            dlg->m_bFamilyChoiceAllowed = 0;
        } else {
            answers = {IDYES};
        }
    };
    lad::CSelectModelDlg dlg;
    dlg.m_bFamilyChoiceAllowed = 0;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(View()->OnlineMode(), 0);
    EXPECT_EQ(TakeTexts(), (std::vector<CString>{Text(IDS_LAD_STOP_MONITOR), Text(IDS_LAD_STOP_MONITOR)}));
}

} // namespace
} // namespace ladtest
