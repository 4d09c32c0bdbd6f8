// New, Save, Save As and Open of ladder programs: the model choice, the
// row counts, the file names and extensions, and the saves that do not
// happen.
#include "tests/ladder-app/lad_fixture.h"

#include "shell/programkind.h"

namespace ladtest {
namespace {

class DocumentTest : public LadShellTest {
protected:
    void SetUp() override { ASSERT_EQ(Start(), TRUE); }
    std::string GridStart(int n = 3) const
    {
        return std::string(reinterpret_cast<const char*>(View()->Program().LadderTextGrid), std::size_t(n));
    }
    std::vector<CString> RecentFiles() const
    {
        std::vector<CString> r;
        for (int i = 0; i < app->m_pLadRecentFiles->GetSize(); ++i)
            if (!(*app->m_pLadRecentFiles)[i].IsEmpty())
                r.push_back((*app->m_pLadRecentFiles)[i]);
        return r;
    }
};

TEST_F(DocumentTest, NewProgramOfAFirstFamilyModel)
{
    CRQ7LADDERDoc* doc = NewProgram(2, 0);
    ASSERT_NE(doc, nullptr);
    CRQ7LADDERView* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Program().ProgramRows, 300);
    EXPECT_EQ(view->Program().DisplayedRows, 300);
    EXPECT_EQ(view->Program().FreeCellCount, 1200);
    EXPECT_EQ(view->Program().SmallProgram, 0);
    EXPECT_EQ(doc->m_nModelIndex, 2);
    EXPECT_EQ(doc->m_nModelCode, 0x40); // third code of the edition's list: 08 00 40 ...
    EXPECT_EQ(doc->m_nStationId, 1);
    EXPECT_EQ(doc->m_bUntitled, 1);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(app->m_strNewModelName, "RQ7-12KR-E");
    EXPECT_EQ(frame->PaneText(4), " " + CString("Model:") + "RQ7-12KR-E");
    EXPECT_EQ(frame->PaneText(0), " " + Text(IDS_LAD_NEW_PROGRAM_NAME));
    EXPECT_EQ(doc->m_nModelCount, 21);
    EXPECT_EQ(doc->m_pModelCatalogue.size(), 21u);
}

TEST_F(DocumentTest, NewProgramOfASmallModelHasTwoHundredRows)
{
    ASSERT_NE(NewProgram(0, 1), nullptr);
    EXPECT_EQ(View()->Program().SmallProgram, 1);
    EXPECT_EQ(View()->Program().ProgramRows, 200);
    EXPECT_EQ(View()->Program().DisplayedRows, 200);
    EXPECT_EQ(View()->Program().FreeCellCount, 800);

    // New again on screen: the small choice again, then the full one.
    ASSERT_NE(NewProgram(3, 1), nullptr);
    EXPECT_EQ(View()->Program().ProgramRows, 200);
    EXPECT_EQ(View()->Program().FreeCellCount, 800);
    ASSERT_NE(NewProgram(3, 0), nullptr);
    EXPECT_EQ(View()->Program().ProgramRows, 300);
    EXPECT_EQ(View()->Program().DisplayedRows, 300);
    EXPECT_EQ(View()->Program().FreeCellCount, 1200);
    EXPECT_EQ(Documents().size(), 1u); // New resets the open window
}

TEST_F(DocumentTest, NewOnScreenResetsTheProgramAndTakesTheModel)
{
    CRQ7LADDERDoc* doc = NewProgram(0);
    Edit(View());
    answers = {IDNO}; // do not save
    ASSERT_EQ(NewProgram(5), doc);
    EXPECT_EQ(GridStart(), "   ");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->m_nModelIndex, 5);
    EXPECT_EQ(View()->ModelListIndex(), 5);
    EXPECT_EQ(doc->m_bUntitled, 1);
    EXPECT_EQ(doc->GetPathName(), Text(IDS_LAD_NEW_PROGRAM_NAME));
    EXPECT_TRUE(RecentFiles().empty()); // the new name is no recent file
}

TEST_F(DocumentTest, NewChecksTheCatalogueFilesItReads)
{
    TearDown();
    leaveOut = {"VORLO.typ"};
    ASSERT_EQ(Start(), TRUE);
    Command(ID_FILE_NEW);
    EXPECT_EQ(CountAsked(IDD_LAD_SELECT_MODEL), 0);
    EXPECT_EQ(TakeTexts(), std::vector<CString>{Text(IDS_LAD_MISSING_FILES)});
    EXPECT_TRUE(Documents().empty());
}

TEST_F(DocumentTest, SelectModelRefusesOkWithoutAModel)
{
    onSelectModel = [](lad::CSelectModelDlg* dlg) { dlg->m_cbModels.SetCurSel(-1); };
    Command(ID_FILE_NEW);
    EXPECT_GT(CountAsked(IDD_LAD_SELECT_MODEL), 1); // OK left the dialog open
    EXPECT_TRUE(Documents().empty());
}

TEST_F(DocumentTest, SelectModelShowsDescriptionAndExtensionRange)
{
    onSelectModel = [](lad::CSelectModelDlg* dlg) {
        dlg->m_cbModels.SetCurSel(1);
        dlg->OnSelectModel();
        EXPECT_EQ(dlg->m_strModelName, "RQ7-12KR-D");
        EXPECT_EQ(dlg->m_strDescription.Left(10), "RQ7-12KR-D");
        dlg->m_cbExtension.SetCurSel(2);
        dlg->OnSelectExtension();
        CString range;
        dlg->GetDlgItemText(IDC_LAD_EXTENSION_RANGE, range);
        EXPECT_EQ(range, "X:01-08\r\nY:01-08");
    };
    Command(ID_FILE_NEW);
    EXPECT_EQ(CountAsked(IDD_LAD_SELECT_MODEL), 1);
    ASSERT_NE(OnlyDocument(), nullptr);
    EXPECT_EQ(View()->ExtensionSetting(), 2);
    EXPECT_EQ(lad::CSelectModelDlg::ExtensionRangeText(0), "X:00-00\r\nY:00-00");
    EXPECT_EQ(lad::CSelectModelDlg::ExtensionRangeText(3), "X:01-0C\r\nY:01-0C");
}

TEST_F(DocumentTest, SelectModelWithoutTheFamilyChoice)
{
    bool checked = false;
    onSelectModel = [&](lad::CSelectModelDlg* dlg) {
        checked = true;
        EXPECT_FALSE(dlg->GetDlgItem(IDC_LAD_FAMILY)->IsWindowEnabled());
        EXPECT_FALSE(dlg->GetDlgItem(IDC_LAD_FAMILY_SECOND)->IsWindowEnabled());
        EXPECT_TRUE(dlg->GetDlgItem(IDC_LAD_MODEL_LIST)->IsWindowEnabled());
    };
    lad::CSelectModelDlg dlg;
    dlg.m_bFamilyChoiceAllowed = 0;
    dlg.m_nModelIndex = 4;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(checked);
    EXPECT_EQ(dlg.m_nModelIndex, 4);
    EXPECT_EQ(dlg.m_strModelName, "RQ7-10PR-A");
}

TEST_F(DocumentTest, SaveAppendsTheExtensionAndOpenReadsItBack)
{
    CRQ7LADDERDoc* doc = NewProgram(1);
    Edit(View(), "Q03");
    fileAnswers = {CString(Doc("plant.txt").c_str())};
    Command(ID_FILE_SAVE);
    const CString saved = CString(Doc("plant.txt.vor").c_str());
    ASSERT_TRUE(fs::exists(Doc("plant.txt.vor")));
    EXPECT_FALSE(fs::exists(Doc("plant.txt")));
    EXPECT_EQ(doc->GetPathName(), saved);
    EXPECT_EQ(frame->PaneText(0), "plant.txt"); // the name as chosen
    EXPECT_EQ(doc->m_bUntitled, 0);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(RecentFiles(), std::vector<CString>{saved});

    // The next Save writes there without asking.
    Edit(View(), "Q04");
    asked.clear();
    Command(ID_FILE_SAVE);
    EXPECT_EQ(CountAsked(0, vlm::ModalRequest::FileDialog), 0);
    EXPECT_FALSE(doc->IsModified());

    // New, then open it again (upper-case extension works as well).
    answers = {IDNO};
    NewProgram(0);
    fs::rename(Doc("plant.txt.vor"), Doc("PLANT.VOR"));
    fileAnswers = {CString(Doc("PLANT.VOR").c_str())};
    Command(ID_FILE_OPEN);
    CRQ7LADDERDoc* opened = OnlyDocument(); // the previous window went
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, doc);
    EXPECT_EQ(GridStart(), "Q04");
    EXPECT_EQ(opened->m_nModelIndex, 1);
    EXPECT_EQ(opened->m_nModelCode, 0x00);
    EXPECT_EQ(opened->m_bUntitled, 0);
    EXPECT_EQ(frame->PaneText(0), "PLANT.VOR");
    EXPECT_EQ(frame->PaneText(4), " Model:RQ7-12KR-D");
    EXPECT_EQ(app->m_pCurrentDoc, opened);

    // After Open, Save writes to the opened file without a dialog.
    Edit(View(), "M05");
    asked.clear();
    Command(ID_FILE_SAVE);
    EXPECT_EQ(CountAsked(0, vlm::ModalRequest::FileDialog), 0);
    EXPECT_TRUE(FileHoldsGridText(Doc("PLANT.VOR"), "M05"));
}

// The status bar names the station the program is for, from the first new
// program on: a new program is for station 1, a program read from a file
// for the station saved with it.
TEST_F(DocumentTest, TheStatusBarNamesTheProgramsStation)
{
    CRQ7LADDERDoc* doc = NewProgram(0);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_nStationId, 1);
    EXPECT_EQ(frame->PaneText(5), "ID:01") << "the first program";

    doc->m_nStationId = 7;
    Edit(View(), "I01");
    fileAnswers = {CString(Doc("station7.vor").c_str())};
    Command(ID_FILE_SAVE);
    ASSERT_TRUE(fs::exists(Doc("station7.vor")));

    CRQ7LADDERDoc* other = NewProgram(0);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(frame->PaneText(5), CString("ID:") + Fmt("%.2d", other->m_nStationId)) << "File New";

    fileAnswers = {CString(Doc("station7.vor").c_str())};
    Command(ID_FILE_OPEN);
    CRQ7LADDERDoc* opened = OnlyDocument();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->m_nStationId, 7);
    EXPECT_EQ(frame->PaneText(5), "ID:07") << "a program read";
}

TEST_F(DocumentTest, SaveAsWritesUnderTheNewNameWithTheExtension)
{
    CRQ7LADDERDoc* doc = NewProgram(0);
    Edit(View(), "T01");
    fileAnswers = {CString(Doc("one.vor").c_str())};
    Command(ID_FILE_SAVE);
    fileAnswers = {CString(Doc("two").c_str())};
    Command(ID_FILE_SAVE_AS);
    EXPECT_TRUE(fs::exists(Doc("two.vor")));
    EXPECT_EQ(doc->GetPathName(), CString(Doc("two.vor").c_str()));
    EXPECT_EQ(frame->PaneText(0), "two.vor"); // as the dialog gave it
    EXPECT_EQ(testenv::ReadFile(Doc("one.vor")), testenv::ReadFile(Doc("two.vor")));
}

TEST_F(DocumentTest, OpenRefusesAnotherExtensionAndKeepsTheProgram)
{
    CRQ7LADDERDoc* doc = NewProgram(0);
    asked.clear();
    ASSERT_TRUE(testenv::WriteFile(Doc("list.txt"), "text"));
    fileAnswers = {CString(Doc("list.txt").c_str())};
    Command(ID_FILE_OPEN);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].dialogId, IDD_LAD_MESSAGE);
    EXPECT_EQ(asked[1].text, Text(IDS_LAD_WRONG_KIND) + "\n" + Doc("list.txt").c_str()) << "the file is named";
    EXPECT_EQ(asked[1].caption, Text(IDS_LAD_MESSAGE_CAPTION));
    EXPECT_EQ(OnlyDocument(), doc);
}

TEST_F(DocumentTest, ADamagedFileIsRefusedAndTheProgramStays)
{
    CRQ7LADDERDoc* doc = NewProgram(0);
    ASSERT_TRUE(testenv::WriteFile(Doc("cut.vor"), "KAV LAD Ver:26\x01"));
    fileAnswers = {CString(Doc("cut.vor").c_str())};
    Command(ID_FILE_OPEN);
    EXPECT_EQ(OnlyDocument(), doc);
    EXPECT_NE(View(), nullptr);
}

// A file the editor cannot read is refused with a message that names the
// file and says why, never with a bare name or path.
TEST_F(DocumentTest, ARefusedFileIsNamedWithTheReason)
{
    CRQ7LADDERDoc* doc = NewProgram(0);
    const struct {
        const char* name;
        const char* content; // null: no such file
        const char* reason;
    } cases[] = {
        {"cut.vor", "KAV LAD Ver:26\x01", "damaged or is not a ladder program"},
        {"text.vor", "just some notes, not a program", "damaged or is not a ladder program"},
        {"missing.vor", nullptr, "cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.content) {
            ASSERT_TRUE(testenv::WriteFile(Doc(c.name), c.content));
        }
        fileAnswers = {CString(Doc(c.name).c_str())};
        asked.clear();
        Command(ID_FILE_OPEN);
        EXPECT_EQ(OnlyDocument(), doc);
        std::vector<CString> boxes;
        for (const Asked& a : asked)
            if (a.kind == vlm::ModalRequest::MessageBox)
                boxes.push_back(a.text);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].Find(Doc(c.name).c_str()), -1) << boxes[0].GetString();
        EXPECT_NE(boxes[0].Find(c.reason), -1) << boxes[0].GetString();
        EXPECT_EQ(boxes[0].Find("Untitled"), -1) << boxes[0].GetString();
    }
}

// A program this editor saved is told as a ladder program, so that the
// diagram editor refuses it naming this editor.
TEST_F(DocumentTest, ASavedProgramIsToldAsALadderProgram)
{
    NewProgram(0);
    Edit(View(), "Q01");
    fileAnswers = {CString(Doc("kind.vor").c_str())};
    Command(ID_FILE_SAVE);
    ASSERT_TRUE(fs::exists(Doc("kind.vor")));
    EXPECT_EQ(shell::ProgramFileKindOf(Doc("kind.vor").c_str()), shell::ProgramFileKind::Ladder);
}

// A save that is cancelled or fails leaves the program as it was: untitled,
// modified, no name adopted and no recent-file entry.
TEST_F(DocumentTest, ASaveThatDoesNotHappenChangesNothing)
{
    CRQ7LADDERDoc* doc = NewProgram(0);
    Edit(View());
    const CString title = doc->GetTitle();
    for (CString answer : {CString(), CString((Doc("no/such/dir/x.vor")).c_str())}) {
        for (UINT cmd : {UINT(ID_FILE_SAVE), UINT(ID_FILE_SAVE_AS)}) {
            fileAnswers = {answer};
            Command(cmd);
            EXPECT_EQ(doc->m_bUntitled, 1);
            EXPECT_TRUE(doc->IsModified());
            EXPECT_EQ(doc->GetTitle(), title);
            EXPECT_EQ(frame->PaneText(0), " " + Text(IDS_LAD_NEW_PROGRAM_NAME));
            EXPECT_TRUE(RecentFiles().empty());
        }
    }
}

TEST_F(DocumentTest, RecentFileOpensAndADeletedOneLeavesTheEditorsList)
{
    NewProgram(0);
    Edit(View(), "I07");
    fileAnswers = {CString(Doc("a.vor").c_str())};
    Command(ID_FILE_SAVE);
    Edit(View(), "I08");
    fileAnswers = {CString(Doc("b.vor").c_str())};
    Command(ID_FILE_SAVE_AS);
    ASSERT_EQ(RecentFiles().size(), 2u);
    EXPECT_EQ(RecentFiles()[0], CString(Doc("b.vor").c_str()));

    Command(ID_FILE_MRU_FILE1 + 1); // a.vor
    EXPECT_EQ(GridStart(), "I07");
    EXPECT_EQ(frame->PaneText(0), CString(Doc("a.vor").c_str()));

    fs::remove(Doc("b.vor"));
    const int before = app->m_pRecentFileList->Count();
    Command(ID_FILE_MRU_FILE1 + 1); // b.vor, gone
    EXPECT_EQ(RecentFiles(), std::vector<CString>{CString(Doc("a.vor").c_str())});
    EXPECT_EQ(app->m_pRecentFileList->Count(), before); // the framework's list keeps it
    EXPECT_EQ(GridStart(), "I07");
}

// A copy of a saved program with bytes 2000 to 2399 inverted: its cells hold
// characters no element has. Open refuses it with a message that names it;
// the program open before stays open, and only the good file is in the
// recent-file list.
TEST_F(DocumentTest, AProgramWithDamagedCellsIsRefusedAndTheOpenProgramStays)
{
    NewProgram(0);
    Edit(View(), "I01-");
    fileAnswers = {CString(Doc("good.vor").c_str())};
    Command(ID_FILE_SAVE);
    std::string bytes = testenv::ReadFile(Doc("good.vor"));
    ASSERT_GT(bytes.size(), 2400u);
    for (std::size_t i = 2000; i < 2400; ++i)
        bytes[i] = char(~bytes[i]);
    ASSERT_TRUE(testenv::WriteFile(Doc("damaged.vor"), bytes));
    fileAnswers = {CString(Doc("good.vor").c_str())};
    Command(ID_FILE_OPEN);
    CRQ7LADDERDoc* doc = OnlyDocument();
    ASSERT_NE(doc, nullptr);
    asked.clear();

    fileAnswers = {CString(Doc("damaged.vor").c_str())};
    Command(ID_FILE_OPEN);
    EXPECT_EQ(OnlyDocument(), doc);
    EXPECT_EQ(doc->GetPathName(), CString(Doc("good.vor").c_str()));
    EXPECT_EQ(GridStart(4), "I01-");
    std::vector<CString> boxes;
    for (const Asked& a : asked)
        if (a.kind == vlm::ModalRequest::MessageBox)
            boxes.push_back(a.text);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find(Doc("damaged.vor").c_str()), -1) << boxes[0].GetString();
    EXPECT_NE(boxes[0].Find("damaged"), -1) << boxes[0].GetString();
    EXPECT_EQ(RecentFiles(), std::vector<CString>{CString(Doc("good.vor").c_str())});
}

TEST_F(DocumentTest, MessageDialogGrowsToItsText)
{
    CMessageDlg dlg;
    CRect template158, grown;
    std::string line(60, 'W');
    // The text as the dialog writes it, in its own font.
    int tw = 0, th = 0;
    onAsk = [&](vlm::ModalRequest& r) {
        CRect rc;
        r.dialog->GetWindowRect(&rc);
        (dlg.Text.IsEmpty() ? template158 : grown) = rc;
        MeasureDialogText(r.dialog, dlg.Text, tw, th);
    };
    dlg.DoModal();
    dlg.Text = CString((line + "\n" + line + "\n" + line + "\n" + line + "\n" + line).c_str());
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(grown.Width(), tw + 40);
    EXPECT_GT(grown.Height(), template158.Height());
    EXPECT_EQ(dlg.TextRect[2], tw + 20);
}

} // namespace
} // namespace ladtest
