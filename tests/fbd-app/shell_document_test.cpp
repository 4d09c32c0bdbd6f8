// The diagram document: New with the model's operand table and block limit,
// Open by extension, the status panes, and the close questions.
#include "tests/fbd-app/shell_fixture.h"

#include "shell/simpanels/inputpanels.h"
#include "fbd/model/operandtable.h"
#include "shell/programkind.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <map>
#include <set>

namespace shelltest {
namespace {

// Drives the application shell the way a user would: tests run menu commands or call document and
// frame methods, then check the open documents, the messages shown, the tool bars and the status
// panes. Each test begins with a new Start of the program. Modal dialogs take their answers from
// fixture fields (fileAnswer, choiceAnswer, confirmAnswer, selectAnswer), which therefore have to
// be set before the command that raises the dialog. Messages gather in asked and are read out by
// TakeTexts, so a test that counts them clears asked just before the step it examines. The close
// tests reuse the same fixture and add helpers for modified diagrams.
class DocumentTest : public ShellTest {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can use frame
    // without checking it first.
    void SetUp() override { ASSERT_TRUE(Start()); }
};

TEST_F(DocumentTest, NewBuildsTheChosenModelsOperandTableAndShowsTheModel)
{
    CVorloPCDoc* doc = NewDiagram();
    ASSERT_NE(doc, nullptr);
    // The catalogue is loaded a second time, apart from the document, so the expected values come
    // from the file and not from the object under test.
    CModelCatalogue cat;
    ASSERT_EQ(LoadModelCatalogue(g_strAppDir, g_strResLibName, MODEL_FAMILY_FIRST, cat), CATALOGUE_OK);
    const CModelType& first = cat.Records[0];

    EXPECT_EQ(doc->Family, MODEL_FAMILY_FIRST);
    EXPECT_EQ(doc->ModelIndex, 0);
    EXPECT_EQ(doc->ModelCode, 8); // first code of the KAV list
    ASSERT_TRUE(doc->CurrentModel);
    EXPECT_EQ(doc->CurrentModel->Mode, first.Mode);
    EXPECT_EQ(doc->CurrentModel->V, first.AnalogInput);
    EXPECT_EQ(doc->CurrentModel->Z, 4);
    ASSERT_TRUE(doc->OperandTable);
    // No block has been placed yet, so each free count must still equal the full number the model
    // offers.
    EXPECT_EQ(doc->OperandTable->m_nFree[OK_I], first.Input);
    EXPECT_EQ(doc->OperandTable->m_nFree[OK_Q], first.Output);
    EXPECT_EQ(doc->OperandTable->m_nFree[OK_T], first.Timer);
    EXPECT_EQ(doc->OperandTable->m_nFree[OK_M], first.Marker);
    EXPECT_EQ(g_nBlockLimit, 260);
    EXPECT_EQ(doc->Untitled, 1);
    EXPECT_FALSE(doc->IsModified());

    CVorloPCView* view = doc->FirstView();
    ASSERT_NE(view, nullptr);
    // This compares addresses, not contents: the diagram has to count in the very table that the
    // document holds through its smart pointer. If the document gets another table, the diagram's
    // pointer must follow.
    EXPECT_EQ(view->Diagram().m_pOperands, doc->OperandTable.get());
    EXPECT_EQ(g_pCurrentView, view);
    EXPECT_EQ(view->GetTotalSize(), CSize(872, 544)); // 1090 x 0.8 by 680 x 0.8

    // The document bars replace the main bar; the panes show the model.
    EXPECT_FALSE(frame->ToolBar128.IsWindowVisible());
    EXPECT_TRUE(frame->ToolBar131.IsWindowVisible());
    EXPECT_TRUE(frame->ToolBar634.IsWindowVisible());
    EXPECT_TRUE(frame->ToolBar133.IsWindowVisible());
    EXPECT_TRUE(frame->StatusBar.IsWindowVisible());
    EXPECT_EQ(frame->StatusBar.GetPaneText(4), " Model:" + first.Mode);
    EXPECT_EQ(frame->StatusBar.GetPaneText(3), " OFFLINE");
}

TEST_F(DocumentTest, NewWithoutACatalogueFileShows62104AndMakesNoDocument)
{
    // The file goes away after Start has succeeded, so the failure can only show if New reads the
    // catalogue itself at that moment.
    fs::remove(fs::path(ProgramDir()) / "VORLO.typ");
    EXPECT_EQ(NewDiagram(), nullptr);
    EXPECT_TRUE(Documents().empty());
    std::vector<CString> texts = TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], Text(IDS_CANNOT_FIND_FILES));
}

TEST_F(DocumentTest, NewCancelledInSelectModelMakesNoDocument)
{
    selectAnswer = IDCANCEL;
    EXPECT_EQ(NewDiagram(), nullptr);
    EXPECT_TRUE(Documents().empty());
    // With no document made, the main bar must not have given way to the document bars.
    EXPECT_TRUE(frame->ToolBar128.IsWindowVisible());
}

TEST_F(DocumentTest, BlockLimitFollowsTheActiveDocumentsOwnFamily)
{
    CVorloPCDoc* a = NewDiagram();
    CVorloPCDoc* b = NewDiagram();
    ASSERT_TRUE(a && b);
    // The field is written directly, without SelectModel, so the limit can only become right when
    // activation looks at the family of the document being activated.
    b->Family = MODEL_FAMILY_SECOND; // as Select Model leaves a compact-family diagram
    vlm::PumpMessages(0);
    // Whichever diagram is active, the limit is that of its own family.
    auto activeFamilyLimit = [&]() {
        // With no active diagram the result is -1, which matches neither 260 nor 99, so the
        // comparison fails cleanly instead of following a null view.
        auto* view = frame->ActiveDiagramView();
        return view ? BlockLimitOfFamily(view->GetDocument()->Family) : -1;
    };
    // Going back and forth catches a limit left over from the previous window: a must give 260, b
    // must give 99, then the same again.
    for (CVorloPCDoc* d : {a, b, a, b}) {
        auto* child = dynamic_cast<CMDIChildWnd*>(d->FirstView()->GetParentFrame());
        child->MDIActivate();
        // Checked before messages are pumped, so the limit has to be set during the activation
        // itself. The second check, after pumping, catches a queued message that would put an
        // older value back.
        EXPECT_EQ(g_nBlockLimit, d == b ? 99 : 260);
        vlm::PumpMessages(0);
        EXPECT_EQ(g_nBlockLimit, activeFamilyLimit());
    }
}

TEST_F(DocumentTest, ModelIndexOutsideTheCatalogueIsRefused)
{
    CVorloPCDoc* doc = NewDiagram();
    ASSERT_NE(doc, nullptr);
    // The name is copied as a string, so it remains a valid reference even if a refused call were
    // to replace CurrentModel.
    CString before = doc->CurrentModel->Mode;
    asked.clear();
    // The values are the one just below the range, the first one past its end (valid indexes run
    // to ModelCount() - 1) and one far outside.
    for (int bad : {-1, doc->Catalogue.ModelCount(), 100000}) {
        EXPECT_FALSE(doc->SelectModel(bad, 3)) << bad;
        std::vector<CString> texts = TakeTexts();
        // One message per refused call: TakeTexts has to empty the list each time round, or the
        // second pass would count two.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], "RQ7 type error!");
        EXPECT_EQ(doc->CurrentModel->Mode, before);
        // Station 3 was passed along with the bad index, so a value still at 1 shows that the
        // refusal came before anything was stored.
        EXPECT_EQ(doc->StationNumber, 1);
    }
    ASSERT_TRUE(doc->SelectModel(2, 7));
    EXPECT_EQ(doc->CurrentModel->Mode, doc->Catalogue.Records[2].Mode);
    EXPECT_EQ(doc->StationNumber, 7);
    EXPECT_EQ(frame->StatusBar.GetPaneText(4), " Model:" + doc->Catalogue.Records[2].Mode);
}

TEST_F(DocumentTest, OpenAcceptsVfbAndWfbInAnyCaseAndRefusesOtherKinds)
{
    // All cases are copies of one valid diagram, so only the file name can decide between
    // acceptance and refusal. The name g.vfb.txt checks that the last extension counts, not the
    // first.
    const std::string saved = DocDir() + "/source.vfb";
    MakeDiagramFile(saved);
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {{"a.vfb", true}, {"b.Vfb", true}, {"c.wfb", true}, {"d.WFB", true}, {"e.txt", false},
                 {"g.vfb.txt", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = DocDir() + "/" + c.name;
        fs::copy_file(saved, path, fs::copy_options::overwrite_existing);
        fileAnswer = path.c_str();
        asked.clear();
        // Accepted documents stay open through the loop, so each case is measured against the
        // count just before it; docs.back() relies on the newest document being last in the list.
        size_t before = Documents().size();
        Command(ID_FILE_OPEN);
        auto docs = Documents();
        if (c.accepted) {
            ASSERT_EQ(docs.size(), before + 1);
            EXPECT_EQ(docs.back()->GetPathName(), CString(path.c_str()));
            // Zero marks a document that has a file name; a new diagram started at 1.
            EXPECT_EQ(docs.back()->Untitled, 0);
            EXPECT_EQ(frame->StatusBar.GetPaneText(0), c.name);
        } else {
            EXPECT_EQ(docs.size(), before);
            ASSERT_FALSE(asked.empty());
            EXPECT_EQ(asked.back().text, CString("Can Not Open This Kind of File!\n") + path.c_str());
            EXPECT_EQ(asked.back().caption, "Message");
        }
    }
}

TEST_F(DocumentTest, SavedDiagramOpensWithItsModelAndStation)
{
    CVorloPCDoc* doc = NewDiagram();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->SelectModel(2, 5));
    // The index is assigned directly so that 2 is what gets saved, without relying on SelectModel
    // to set this field. The reopened document is checked against it.
    doc->ModelIndex = 2;
    const std::string path = DocDir() + "/model2.vfb";
    fileAnswer = path.c_str();
    Command(ID_FILE_SAVE);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(doc->Untitled, 0);
    EXPECT_EQ(doc->GetPathName(), CString(path.c_str()));
    EXPECT_EQ(frame->StatusBar.GetPaneText(0), "model2.vfb");
    // A later Save writes to the same path without asking.
    asked.clear();
    // Marks the diagram as changed, so that the cleared flag after the command shows that the
    // second save really took place.
    doc->SetModifiedFlag(TRUE);
    Command(ID_FILE_SAVE);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(doc->IsModified());
    // The document must be closed before the Open below, which would otherwise just bring its
    // window forward and read nothing from the file. The pointer doc is not to be used after this
    // call.
    doc->OnCloseDocument();

    fileAnswer = path.c_str();
    Command(ID_FILE_OPEN);
    ASSERT_EQ(Documents().size(), 1u);
    CVorloPCDoc* back = Documents()[0];
    EXPECT_EQ(back->ModelIndex, 2);
    EXPECT_EQ(back->StationNumber, 5);
    EXPECT_EQ(back->ModelCode, 64); // third code of the KAV list
    ASSERT_TRUE(back->CurrentModel);
    EXPECT_EQ(back->CurrentModel->Mode, back->Catalogue.Records[2].Mode);
    // Loading builds its own operand table, and the view must point to that one just as after New.
    EXPECT_EQ(back->FirstView()->Diagram().m_pOperands, back->OperandTable.get());
}

TEST_F(DocumentTest, DamagedFileIsRefusedAndLeavesNoWindow)
{
    const std::string path = DocDir() + "/damaged.vfb";
    // The length is given because it includes the literal's closing zero: 12 bytes up to the end
    // of the version text, three 0xff bytes and the zero make 16. Without it the string would end
    // after 15.
    ASSERT_TRUE(testenv::WriteFile(path, std::string("\x0bKAV Ver:3.6\xff\xff\xff", 16)));
    fileAnswer = path.c_str();
    Command(ID_FILE_OPEN);
    EXPECT_TRUE(Documents().empty());
    // A refused load must also leave no child window behind, not merely no document in the list.
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
    std::vector<CString> texts = TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], CString("The file is damaged or incomplete and cannot be opened.\n") + path.c_str());
    EXPECT_TRUE(frame->ToolBar128.IsWindowVisible());
}

// A ladder program (of the other editor) is refused as one, with the editor
// that opens it named, whatever its file is called; a diagram this editor
// saved is told as a diagram.
TEST_F(DocumentTest, ALadderProgramIsRefusedNamingTheLadderEditor)
{
    // A ladder program begins with its 14-byte header: edition word,
    // " LAD Ver:" and the two digits of its version; its program follows.
    const std::string ladder = std::string("KAV LAD Ver:26") + std::string(4096, '\0');
    // The extension is one that Open accepts, so the refusal has to come from the contents.
    const std::string path = DocDir() + "/plant.vfb";
    ASSERT_TRUE(testenv::WriteFile(path, ladder));
    fileAnswer = path.c_str();
    Command(ID_FILE_OPEN);
    EXPECT_TRUE(Documents().empty());
    std::vector<CString> texts = TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], CString("The file is a ladder program, which the ladder editor VLMLAD opens; it cannot be "
                                "opened here.\n") +
                            path.c_str());

    const std::string diagram = DocDir() + "/diagram.vfb";
    MakeDiagramFile(diagram);
    // Both files end in .vfb, so the two results can differ only through what the files contain.
    EXPECT_EQ(shell::ProgramFileKindOf(diagram.c_str()), shell::ProgramFileKind::Diagram);
    EXPECT_EQ(shell::ProgramFileKindOf(path.c_str()), shell::ProgramFileKind::Ladder);
}

TEST_F(DocumentTest, OpeningAnOpenPathBringsItsWindowToTheTop)
{
    const std::string a = DocDir() + "/a.vfb", b = DocDir() + "/b.vfb";
    MakeDiagramFile(a);
    MakeDiagramFile(b);
    fileAnswer = a.c_str();
    Command(ID_FILE_OPEN);
    fileAnswer = b.c_str();
    Command(ID_FILE_OPEN);
    ASSERT_EQ(Documents().size(), 2u);
    CVorloPCDoc* docA = Documents()[0];
    // The window of b was opened last and is in front. Without this check the later one could pass
    // even if opening a again had activated nothing.
    EXPECT_NE(frame->MDIGetActive(), docA->FirstView()->GetParentFrame());

    fileAnswer = a.c_str();
    Command(ID_FILE_OPEN);
    EXPECT_EQ(Documents().size(), 2u) << "not read a second time";
    EXPECT_EQ(frame->MDIGetActive(), docA->FirstView()->GetParentFrame());

    // A path that differs in letter case is another file name.
    const std::string upper = DocDir() + "/A.vfb";
    // By default copy_file fails when the target exists, so this step needs a file system that
    // tells a.vfb and A.vfb apart.
    fs::copy_file(a, upper);
    fileAnswer = upper.c_str();
    Command(ID_FILE_OPEN);
    EXPECT_EQ(Documents().size(), 3u);
}

// --- closing a modified diagram

class CloseTest : public DocumentTest {
protected:
    // Returns null if New fails, so callers should check the result before using it. EXPECT is
    // used because the ASSERT macros return without a value and cannot stand in a function that
    // returns one. Clearing asked drops whatever New showed, so later counts start at the close.
    CVorloPCDoc* ModifiedDiagram()
    {
        CVorloPCDoc* doc = NewDiagram();
        EXPECT_NE(doc, nullptr);
        if (doc)
            doc->SetModifiedFlag(TRUE);
        asked.clear();
        return doc;
    }
    // Only compares addresses and never follows doc, so it may be asked about a document that has
    // already been closed and destroyed.
    bool IsOpen(CVorloPCDoc* doc) const
    {
        for (CVorloPCDoc* d : Documents())
            if (d == doc)
                return true;
        return false;
    }
};

TEST_F(CloseTest, CloseAsksOnceAndObeysTheAnswer)
{
    const struct {
        int answer;       // Yes = save, No = do not save, Cancel
        bool haveFile;    // the file dialog gives a name
        bool closes;
        bool written;
    } cases[] = {
        {IDCANCEL, true, false, false},
        {IDNO, true, true, false},
        {IDYES, true, true, true},
        {IDYES, false, false, false}, // the save was cancelled: the diagram stays
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        // Every case gets a path of its own, close0.vfb to close3.vfb, so a file found afterwards
        // can only come from that case's save.
        const std::string path = DocDir() + "/close" + std::to_string(n++) + ".vfb";
        CVorloPCDoc* doc = ModifiedDiagram();
        ASSERT_NE(doc, nullptr);
        choiceAnswer = c.answer;
        // An empty name stands for a cancelled file dialog.
        fileAnswer = c.haveFile ? CString(path.c_str()) : CString();
        Command(ID_FILE_CLOSE);
        std::vector<CString> texts = TakeTexts();
        // The save question has to come first; the number of messages after it is left open, since
        // answering Yes goes on to the save.
        ASSERT_GE(texts.size(), 1u);
        EXPECT_EQ(texts[0], "The file Modified!\nDo you want to save it?");
        EXPECT_EQ(IsOpen(doc), !c.closes);
        EXPECT_EQ(fs::exists(path), c.written);
        // The document may be touched only if it is still open. Clearing the flag then lets the
        // diagram go before the next case makes its own.
        if (IsOpen(doc)) {
            EXPECT_TRUE(doc->IsModified());
            doc->SetModifiedFlag(FALSE);
            doc->OnCloseDocument();
        }
    }
}

TEST_F(CloseTest, UnmodifiedDiagramClosesWithoutAQuestion)
{
    CVorloPCDoc* doc = NewDiagram();
    ASSERT_NE(doc, nullptr);
    asked.clear();
    Command(ID_FILE_CLOSE);
    EXPECT_FALSE(IsOpen(doc));
    EXPECT_TRUE(asked.empty());
    // Closing the last diagram gives the main bar back and hides the document bars, the reverse of
    // what New did.
    EXPECT_TRUE(frame->ToolBar128.IsWindowVisible());
    EXPECT_FALSE(frame->ToolBar131.IsWindowVisible());
}

TEST_F(CloseTest, SaveThatFailsKeepsTheDiagram)
{
    CVorloPCDoc* doc = ModifiedDiagram();
    ASSERT_NE(doc, nullptr);
    choiceAnswer = IDYES;
    // The folder does not exist, so a name is given but the file cannot be created. Unlike a
    // cancelled dialog, the failure comes in the writing itself.
    fileAnswer = (DocDir() + "/no such folder/x.vfb").c_str();
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(IsOpen(doc));
    // The flag must survive the failed save, or the next close would drop the changes without a
    // question.
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(CloseTest, CloseAllGoesOnAfterACancel)
{
    CVorloPCDoc* first = ModifiedDiagram();
    CVorloPCDoc* second = ModifiedDiagram();
    CVorloPCDoc* third = NewDiagram(); // unmodified: closed without a question
    asked.clear();
    // Counts the save questions. The first diagram takes number 0 and gets Cancel, the second
    // takes number 1 and gets No, and the third is not asked about, which makes 2.
    int question = 0;
    // The callback runs before choiceAnswer is read, so it can give each question a different
    // answer. Other dialogs pass through without being counted.
    onAsk = [&](vlm::ModalRequest& r) {
        if (r.dialogId == IDD_CHOICE)
            choiceAnswer = question++ == 0 ? IDCANCEL : IDNO;
    };
    Command(ID_FILE_CLOSE_ALL);
    EXPECT_EQ(question, 2);
    EXPECT_TRUE(IsOpen(first));
    EXPECT_FALSE(IsOpen(second));
    EXPECT_FALSE(IsOpen(third));
}

TEST_F(CloseTest, ClosingTheProgramKeepsItOpenWhileADiagramCouldNotBeSaved)
{
    CVorloPCDoc* doc = ModifiedDiagram();
    ASSERT_NE(doc, nullptr);
    choiceAnswer = IDYES; // save, but the file dialog is cancelled
    // SendMessage returns only after the close has been handled, so the outcome can be checked on
    // the next line.
    frame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(frame->GetSafeHwnd());
    EXPECT_TRUE(IsOpen(doc));

    choiceAnswer = IDNO;
    asked.clear();
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(TakeTexts().size(), 1u) << "asked once, not again by the framework";
    EXPECT_TRUE(Documents().empty());
}

TEST_F(CloseTest, ClosingWhileSimulatingAsksAndCancelKeepsItRunning)
{
    CVorloPCDoc* doc = NewDiagram();
    ASSERT_NE(doc, nullptr);
    CVorloPCView* view = doc->FirstView();
    view->OnSimulator();
    ASSERT_TRUE(view->Simulating());
    asked.clear();
    // The question about stopping is answered through confirmAnswer (OK or Cancel), apart from the
    // save question, which uses choiceAnswer.
    confirmAnswer = IDCANCEL;
    Command(ID_FILE_CLOSE);
    std::vector<CString> texts = TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "This will stop simulation!\nDo you want to continue?");
    EXPECT_TRUE(IsOpen(doc));
    EXPECT_TRUE(view->Simulating());

    // The diagram is new and unmodified, so agreeing to stop the simulation is enough to close it.
    confirmAnswer = IDOK;
    Command(ID_FILE_CLOSE);
    EXPECT_FALSE(IsOpen(doc));
}

TEST_F(CloseTest, LookingZoomingScrollingAndSimulatingLeaveTheDiagramUnmodified)
{
    // A saved diagram with a wired input and output, opened again.
    const std::string path = DocDir() + "/looked.vfb";
    {
        CVorloPCDoc* made = NewDiagram();
        ASSERT_NE(made, nullptr);
        CVorloPCView* v = made->FirstView();
        AddNamedBlock(v, 2, "I01");
        AddNamedBlock(v, 5, "Q01");
        WireBlocks(v, "I01", "0", "Q01", "1");
        ASSERT_TRUE(made->SaveToFile(path.c_str()));
        made->OnCloseDocument();
    }
    fileAnswer = path.c_str();
    Command(ID_FILE_OPEN);
    // Emptied so that a file dialog raised later by mistake counts as cancelled and cannot write
    // to the path.
    fileAnswer.Empty();
    ASSERT_EQ(Documents().size(), 1u);
    CVorloPCDoc* doc = Documents()[0];
    CVorloPCView* view = doc->FirstView();
    vlm::PumpMessages(0);
    ASSERT_FALSE(doc->IsModified());
    // From here on timers run only when FireTimer is called, so the number of scans does not
    // depend on how fast the test runs.
    vlm::SetManualTimers(true);
    QWidget* w = view->GetClientWidget();
    // Zoom in and out with the keys, scroll with the bars.
    QTest::keyClick(w, Qt::Key_PageUp);
    QTest::keyClick(w, Qt::Key_PageUp);
    QTest::keyClick(w, Qt::Key_PageDown);
    EXPECT_FALSE(doc->IsModified()) << "zooming";
    // The cast gives null if the view's widget is not a scroll area, and then the scrolling step
    // is passed over.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(view->GetWidget())) {
        area->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        area->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    }
    vlm::PumpMessages(0);
    EXPECT_FALSE(doc->IsModified()) << "scrolling";
    // A look at the front panel's view and back, the places kept.
    confirmAnswer = IDCANCEL;
    QTest::keyClick(w, Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(view->GetKeypadMode());
    QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier);
    ASSERT_FALSE(view->GetKeypadMode());
    // Put back to OK because later steps could raise a confirmation too.
    confirmAnswer = IDOK;
    EXPECT_FALSE(doc->IsModified()) << "the Key Pad view";
    // Run the simulation a few scans and stop it, all with Ctrl+I.
    QTest::keyClick(w, Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(view->Simulating());
    // Timers 1 and 2 are fired in turn, once each per round, for three rounds.
    for (int i = 0; i < 3; ++i) {
        vlm::FireTimer(view, 1);
        vlm::FireTimer(view, 2);
    }
    // The input switched from its panel and by a click on its block.
    ASSERT_TRUE(view->ToolWindows().InputSwitch() && view->ToolWindows().InputSwitch()->GetSafeHwnd());
    if (CWnd* button = view->ToolWindows().InputSwitch()->GetDlgItem(CInputSwitchPanel::FIRST_I)) {
        QWidget* b = button->GetWidget();
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    }
    const CItemBase* input = view->Diagram().GetBlock("I01");
    ASSERT_NE(input, nullptr);
    // The drawn position exists only once the block has been painted, which the pumping and the
    // simulation steps above bring about. Adding 20 to both coordinates moves the point from the
    // block's corner to its inside.
    const QPoint onInput(input->m_nDrawnX + 20, input->m_nDrawnY + 20);
    QTest::mouseMove(w, onInput);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, onInput);
    // One more round after the clicks, so that the switched input passes through the simulation
    // before it is stopped.
    vlm::FireTimer(view, 1);
    vlm::FireTimer(view, 2);
    QTest::keyClick(w, Qt::Key_I, Qt::ControlModifier);
    vlm::PumpMessages(0);
    EXPECT_FALSE(view->Simulating());
    EXPECT_FALSE(doc->IsModified()) << "simulating";
    vlm::SetManualTimers(false);
    // Closing asks nothing.
    asked.clear();
    Command(ID_FILE_CLOSE);
    EXPECT_FALSE(IsOpen(doc));
    EXPECT_TRUE(TakeTexts().empty());
}

TEST_F(CloseTest, ClosingWhileMonitoringRestartsThePollOnCancel)
{
    vlm::SetManualTimers(true);
    CVorloPCDoc* doc = NewDiagram();
    ASSERT_NE(doc, nullptr);
    CVorloPCView* view = doc->FirstView();
    // The online state and the poll timer are set by hand, so the closing path for monitoring can
    // be tested with no controller connected.
    view->Link().SetOnline(1);
    view->SetTimer(6, 400);
    asked.clear();
    confirmAnswer = IDCANCEL;
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(IsOpen(doc));
    // Using at(0) throws if no question was shown, which fails the test instead of reading past
    // the end of an empty list.
    EXPECT_EQ(TakeTexts().at(0), "This will stop monitor!\nDo you want to continue?");
    // The timer must be running again at the same 400 ms after Cancel; online but without its
    // poll, the view would stop updating.
    EXPECT_EQ(vlm::TimerInterval(view, 6), 400);
    EXPECT_TRUE(view->Online());

    confirmAnswer = IDOK;
    Command(ID_FILE_CLOSE);
    EXPECT_FALSE(IsOpen(doc));
    vlm::SetManualTimers(false);
}

TEST_F(DocumentTest, StatusPanePrefixes)
{
    ASSERT_NE(NewDiagram(), nullptr);
    // Pane 3 gets only a leading space, while the panes set below also get a label in front of the
    // value.
    frame->SetStatusText(3, "ONLINE");
    EXPECT_EQ(frame->StatusBar.GetPaneText(3), " ONLINE");
    frame->SetStatusText(5, "2");
    EXPECT_EQ(frame->StatusBar.GetPaneText(5), " Page:2");
    frame->SetStatusText(2, "Run");
    EXPECT_EQ(frame->StatusBar.GetPaneText(2), " Status:Run");
    frame->SetStatusText(1, "3.1");
    EXPECT_EQ(frame->StatusBar.GetPaneText(1), " Ver:3.1");
    // Indexes 7 and -1 lie outside the panes and must be ignored; pane 6, read afterwards, still
    // has its own text.
    frame->SetStatusText(7, "x");
    frame->SetStatusText(-1, "x");
    // Pane 6: the function blocks a new diagram of the first family may hold.
    EXPECT_EQ(frame->StatusBar.GetPaneText(6), " Free:260");
}

TEST_F(DocumentTest, OneLinkMessageAtATime)
{
    int shown = 0;
    // The callback runs while the first message is on screen, so this SendMessage enters the
    // frame's handler a second time from within the first call. The counter keeps the callback
    // from sending again if the second message were shown after all.
    onAsk = [&](vlm::ModalRequest&) {
        if (++shown == 1) // a second message while the first is on screen is dropped
            frame->SendMessage(WM_SHOW_LINK_MESSAGE, reinterpret_cast<WPARAM>(new CString("second")), 0);
    };
    // The string travels as a raw pointer and the test does not free it, so ownership passes to
    // the receiver along with the message.
    frame->SendMessage(WM_SHOW_LINK_MESSAGE, reinterpret_cast<WPARAM>(new CString("first")), 0);
    ASSERT_EQ(TakeTexts(), std::vector<CString>{"first"});
    EXPECT_EQ(shown, 1);
    // The marker has to return to 0, or every later link message would be dropped as well.
    EXPECT_EQ(frame->MessageShowing, 0);
}

TEST_F(DocumentTest, FrameWithANewDiagramShowsItsPageAndToolBars)
{
    CVorloPCDoc* doc = NewDiagram();
    ASSERT_NE(doc, nullptr);
    // A fixed size keeps the layout, and with it the pixel checks below, independent of the
    // screen.
    frame->MoveWindow(0, 0, 1024, 700);
    vlm::PumpMessages(50);
    QWidget* top = frame->GetWidget();
    QImage shot = top->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // Kept for a look by eye.
    shot.save(QString::fromStdString(testenv::OutputDir() + "/fbd-app-shell-frame.png"));

    // The empty page of the new diagram fills the middle of its view.
    QWidget* view = doc->FirstView()->GetWidget();
    ASSERT_TRUE(view->isVisible());
    // The picture is of the whole frame, so the view's rectangle is moved into frame coordinates
    // before its centre is looked up.
    const QRect area(view->mapTo(top, QPoint(0, 0)), view->size());
    ASSERT_TRUE(shot.rect().contains(area.center()));
    EXPECT_EQ(shot.pixelColor(area.center()), QColor(Qt::white));

    // Every tool bar shown has its buttons drawn: a good share of its pixels
    // differ from its background (the colour most of it has).
    int bars = 0;
    for (CControlBar* bar : std::initializer_list<CControlBar*>{&frame->ToolBar128, &frame->ToolBar131,
                                                                &frame->ToolBar634, &frame->ToolBar133,
                                                                &frame->PaletteBar135, &frame->PaletteBar137,
                                                                &frame->PaletteBar139}) {
        QWidget* w = bar->GetWidget();
        // Hidden bars are passed over without failing; the count at the end makes sure that enough
        // of them were examined.
        if (!w || !w->isVisible())
            continue;
        ++bars;
        // Clipping to the picture keeps the pixel reads below inside it when a bar reaches past
        // the frame's edge.
        const QRect r = QRect(w->mapTo(top, QPoint(0, 0)), w->size()).intersected(shot.rect());
        std::map<QRgb, int> colours;
        // In QRect, bottom() and right() are the last row and column inside the rectangle, hence
        // the <= in both loops.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ++colours[shot.pixel(x, y)];
        int background = 0;
        for (const auto& [rgb, n] : colours)
            background = std::max(background, n);
        // For example, a bar of 300 x 30 has 9000 pixels; if 8600 share the commonest colour, 400
        // count as drawn and the bar passes. A bar of one flat colour gives 0 and fails.
        const int drawn = r.width() * r.height() - background;
        EXPECT_GT(drawn, 150) << bar->GetDlgCtrlID();
    }
    EXPECT_GE(bars, 4);
}

} // namespace
} // namespace shelltest
