// Start-up of the ladder editor: resource library, font file, edition,
// recent files, the launcher's hand-off file and a file from the desktop.
#include "tests/ladder-app/lad_fixture.h"

#include "link/linkglobals.h"
#include "platform/core/inplacesave.h"
#include "platform/core/registry.h"
#include "tests/harness/refusedopens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>


namespace ladtest {
namespace {

class StartupTest : public LadShellTest {
protected:
    void HandOff(const std::string& text) { ASSERT_TRUE(testenv::WriteFile(HandOffFilePath().GetString(), text)); }
    bool HandOffGone() const { return !fs::exists(HandOffFilePath().GetString()); }

    // A program file written by the editor itself, then closed.
    void MakeProgramFile(const std::string& path)
    {
        ASSERT_EQ(Start(), TRUE);
        CRQ7LADDERDoc* doc = NewProgram(1);
        ASSERT_NE(doc, nullptr);
        Edit(View(), "X02");
        fileAnswers = {CString(path.c_str())};
        ASSERT_TRUE(doc->SaveProgram());
        TearDown();
        asked.clear();
    }
};

// Started directly (no hand-off from the launcher) the editor opens
// maximised, and its window covers the screen even where nothing applies
// the maximised state; from the launcher it opens the same way.
TEST_F(StartupTest, OpensMaximisedStartedDirectlyAndFromTheLauncher)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (bool fromLauncher : {false, true}) {
        SCOPED_TRACE(fromLauncher ? "from the launcher" : "directly");
        if (fromLauncher)
            HandOff("0\n"); // a new program
        ASSERT_EQ(Start(), TRUE);
        QWidget* w = frame->GetWidget();
        vlm::PumpMessages(0);
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        EXPECT_GE(w->normalGeometry().width(), screen.width());
        EXPECT_GE(w->normalGeometry().height(), screen.height());
        TearDown();
        asked.clear();
    }
}

TEST_F(StartupTest, StartsEmptyWithItsLibraryFontAndEdition)
{
    ASSERT_EQ(Start(), TRUE);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(TakeTexts().empty());
    EXPECT_NE(g_pLadFontFile, nullptr);
    EXPECT_EQ(g_strEditionChar, "K");
    EXPECT_EQ(BrandCode, "K");
    EXPECT_EQ(g_strLadAppDir, CString(ProgramDir().c_str()));
    EXPECT_EQ(app->m_bDocumentCreated, 0);

    // The shell keys of the document type, by the edition word "KAV".
    char value[512] = {};
    LONG size = sizeof value;
    ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "LAD.Document\\shell\\open\\command", value, &size), ERROR_SUCCESS);
    EXPECT_EQ(CString(value), g_strLadAppDir + "\\VLMLAD.EXE %1");
    size = sizeof value;
    ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "LAD.Document\\shell\\open\\ddeexec\\application", value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(CString(value), Text(IDS_LAD_HELP_NAME));
}

// Before any program the status bar names the model a new program starts
// from: the catalogue's first, the one File New offers first. Without its
// capacity file the editor names no model rather than one of no catalogue.
TEST_F(StartupTest, BeforeAnyProgramTheStatusBarNamesTheModelANewProgramStartsFrom)
{
    ASSERT_EQ(Start(), TRUE);
    const CString atStart = frame->PaneText(4);
    CRQ7LADDERDoc* doc = NewProgram(0);
    ASSERT_NE(doc, nullptr);
    ASSERT_FALSE(doc->m_pModelCatalogue.empty());
    EXPECT_EQ(atStart, " Model:" + doc->m_pModelCatalogue.front().Mode);
    EXPECT_EQ(frame->PaneText(4), atStart) << "the new program's model";
    TearDown();

    leaveOut = {"VORLO.typ"};
    ASSERT_EQ(Start(), TRUE);
    EXPECT_EQ(frame->PaneText(4), " Model:");
}

// The shell keys are written at every start: keys left with other texts (an
// earlier installation elsewhere, another edition) get this program's texts,
// and a start after them keeps them.
TEST_F(StartupTest, ShellKeysHoldingOtherTextsGetThisProgramsTexts)
{
    const char* const keys[] = {"LAD.Document\\shell\\open\\command",
                                "LAD.Document\\shell\\open\\ddeexec\\application"};
    for (const char* key : keys)
        ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, key, REG_SZ, "/elsewhere/LAD.EXE %1", 0), ERROR_SUCCESS);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "second start");
        ASSERT_EQ(Start(), TRUE);
        const CString expected[] = {g_strLadAppDir + "\\VLMLAD.EXE %1", Text(IDS_LAD_HELP_NAME)};
        for (int i = 0; i < 2; ++i) {
            char value[512] = {};
            LONG size = sizeof value;
            ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, keys[i], value, &size), ERROR_SUCCESS);
            EXPECT_EQ(CString(value), expected[i]) << keys[i];
        }
        TearDown();
        asked.clear();
    }
}

TEST_F(StartupTest, WithoutItsResourceLibraryTheProgramEndsSilently)
{
    leaveOut = {"RngLib.res"};
    EXPECT_EQ(Start(), FALSE);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(frame, nullptr);
}

TEST_F(StartupTest, WithoutTheFontFileTheProgramSaysSoAndEnds)
{
    leaveOut = {"CHS16.FON"};
    EXPECT_EQ(Start(), FALSE);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].dialogId, IDD_LAD_MESSAGE);
    EXPECT_EQ(asked[0].text, Text(IDS_LAD_MISSING_FILES));
    EXPECT_EQ(g_pLadFontFile, nullptr);
}

TEST_F(StartupTest, HandOffZeroStartsANewProgramAndGoes)
{
    HandOff("0\n");
    ASSERT_EQ(Start(), TRUE);
    EXPECT_EQ(CountAsked(IDD_LAD_SELECT_MODEL), 1);
    ASSERT_NE(OnlyDocument(), nullptr);
    EXPECT_EQ(app->m_bDocumentCreated, 1);
    EXPECT_TRUE(HandOffGone());
}

TEST_F(StartupTest, HandOffOneOpensTheNamedFileWhateverItsExtension)
{
    MakeProgramFile(Doc("first.vor"));
    fs::copy_file(Doc("first.vor"), Doc("copy.txt"));
    HandOff("1\n" + Doc("copy.txt") + "\n");
    ASSERT_EQ(Start(), TRUE);
    CRQ7LADDERDoc* doc = OnlyDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(app->m_pCurrentDoc, doc);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(View()->Program().LadderTextGrid), 3), "X02");
    EXPECT_EQ(doc->m_bUntitled, 0);
    EXPECT_TRUE(TakeTexts().empty()); // no extension check, no questions
    EXPECT_TRUE(HandOffGone());
}

TEST_F(StartupTest, OtherHandOffTextsStartEmptyAndAreDeleted)
{
    for (const char* text : {"1\n", "1", "2\n", "\n", "", "01\nfoo.vor\n", "garbage"}) {
        HandOff(text);
        ASSERT_EQ(Start(), TRUE) << text;
        EXPECT_TRUE(Documents().empty()) << text;
        EXPECT_EQ(CountAsked(IDD_LAD_SELECT_MODEL), 0) << text;
        EXPECT_TRUE(HandOffGone()) << text;
        TearDown();
        asked.clear();
    }
}

TEST_F(StartupTest, ADamagedFileFromTheHandOffLeavesTheEditorRunning)
{
    ASSERT_TRUE(testenv::WriteFile(Doc("cut.vor"), "KAV LAD Ver:26\x01\x02"));
    HandOff("1\n" + Doc("cut.vor") + "\n");
    ASSERT_EQ(Start(), TRUE);
    EXPECT_TRUE(Documents().empty());
    EXPECT_NE(frame->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(HandOffGone());
    // The exit status tells the launcher that the file was not opened.
    EXPECT_EQ(app->ExitInstance(), kHandOffFileNotOpened);
}

TEST_F(StartupTest, AFileFromTheDesktopOpensAsTheShellOpenRequest)
{
    MakeProgramFile(Doc("desk.vor"));
    args = {CString(Doc("desk.vor").c_str())};
    ASSERT_EQ(Start(), TRUE);
    ASSERT_NE(OnlyDocument(), nullptr);
    EXPECT_EQ(frame->PaneText(0), CString(Doc("desk.vor").c_str()));
}

TEST_F(StartupTest, ARefusedFileFromTheDesktopLeavesTheEditorRunning)
{
    ASSERT_TRUE(testenv::WriteFile(Doc("notes.txt"), "hello"));
    ASSERT_TRUE(testenv::WriteFile(Doc("cut.vor"), "KAV"));
    for (std::string file : {Doc("notes.txt"), Doc("cut.vor"), Doc("missing.vor")}) {
        args = {CString(file.c_str())};
        ASSERT_EQ(Start(), TRUE) << file;
        EXPECT_TRUE(Documents().empty()) << file;
        EXPECT_NE(frame->GetSafeHwnd(), nullptr);
        TearDown();
    }
}

// A file from the desktop that cannot be opened at all is refused with the
// reason, in one message over the editor's shown window; a pipe is refused
// without the start waiting for a writer.
TEST_F(StartupTest, AFileThatCannotBeOpenedIsRefusedWithItsReasonOverTheEditor)
{
    const std::string pipe = refusedopens::PipeIn(DocDir(), ".vor");
    for (const refusedopens::RefusedFile& f : refusedopens::Make(DocDir(), ".vor")) {
        SCOPED_TRACE(f.path);
        args = {CString(f.path.c_str())};
        std::vector<bool> overShownEditor;
        onAsk = [&](vlm::ModalRequest& r) {
            if (r.kind == vlm::ModalRequest::MessageBox)
                overShownEditor.push_back(refusedopens::MainWindowShown());
        };
        BOOL started = FALSE;
        EXPECT_TRUE(fifoguard::ReturnsWithoutWaiting(pipe, [&] { started = Start(); }));
        ASSERT_EQ(started, TRUE);
        EXPECT_TRUE(Documents().empty());
        EXPECT_EQ(TakeTexts(), std::vector<CString>{CString(f.message.c_str())});
        EXPECT_EQ(overShownEditor, std::vector<bool>{true});
        onAsk = nullptr;
        TearDown();
    }
}

// From the desktop, a name without an extension is judged by what the file
// holds: a ladder program opens.
TEST_F(StartupTest, AProgramFileWithoutAnExtensionOpens)
{
    MakeProgramFile(Doc("saved.vor"));
    fs::rename(Doc("saved.vor"), Doc("ladprog"));
    args = {CString(Doc("ladprog").c_str())};
    ASSERT_EQ(Start(), TRUE);
    ASSERT_NE(OnlyDocument(), nullptr);
    EXPECT_TRUE(TakeTexts().empty());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(View()->Program().LadderTextGrid), 3), "X02");
    EXPECT_EQ(frame->PaneText(0), CString(Doc("ladprog").c_str()));
}

// Anything else from the desktop is refused with one message that says why,
// whether its name has no extension or another one.
TEST_F(StartupTest, AFileThatHoldsNoProgramIsRefusedWithOneMessageWhateverItsName)
{
    ASSERT_TRUE(testenv::WriteFile(Doc("notes"), "just some notes, not a program"));
    ASSERT_TRUE(testenv::WriteFile(Doc("plant.vorx"), "just some notes, not a program"));
    // A diagram of the other editor: its header text after a byte of its
    // length, then its settings.
    ASSERT_TRUE(testenv::WriteFile(Doc("plant"), std::string("\x0bKAV Ver:3.6") + std::string(4096, '\0')));
    const struct {
        std::string path;
        std::string says; // what the one message holds, besides the file
    } cases[] = {
        {"/dev/zero", "This file cannot be opened: it is not a regular file."},
        {Doc("notes"), "damaged or is not a ladder program"},
        {Doc("plant"), "This file is a function block diagram, which the diagram editor VLMFBD opens"},
        {Doc("plant.vorx"), "Can not open this kind of file!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        args = {CString(c.path.c_str())};
        ASSERT_EQ(Start(), TRUE);
        EXPECT_TRUE(Documents().empty());
        const std::vector<CString> texts = TakeTexts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].Find(c.path.c_str()), -1) << texts[0].GetString();
        EXPECT_NE(texts[0].Find(c.says.c_str()), -1) << texts[0].GetString();
        EXPECT_NE(frame->GetSafeHwnd(), nullptr);
        TearDown();
    }
}

// What a kill leaves while a save writes the file in place: the copy of what
// was being saved and its note, no longer held, and half the file written.
void LeaveUnfinishedSave(const std::string& file, const std::string& saved)
{
    {
        vlm::InPlaceSaveCopy kept;
        ASSERT_EQ(kept.Keep(saved, file), 0);
    }
    ASSERT_TRUE(testenv::WriteFile(file, saved.substr(0, saved.size() / 2)));
}

// The copy the message names: the one file the user's folder of copies holds.
std::string KeptCopy()
{
    const std::string folder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/VLM/interrupted-saves";
    const std::vector<std::string> copies = testenv::FolderEntries(folder);
    return copies.size() == 1 ? folder + "/" + copies[0] : std::string();
}

CString InterruptedSaveText(const std::string& file, const std::string& copy)
{
    return CString((fs::canonical(file).string() +
                    "\n\nThe last save of this file was interrupted before it was complete, so the file may be "
                    "damaged. What was being saved is kept complete in:\n" +
                    copy)
                       .c_str());
}

TEST_F(StartupTest, ASaveThatAKilledEditorLeftUnfinishedIsToldAtTheNextStartAndItsCopyOpens)
{
    MakeProgramFile(Doc("saved.vor"));
    LeaveUnfinishedSave(Doc("plant.vor"), testenv::ReadFile(Doc("saved.vor")));
    ASSERT_EQ(Start(), TRUE);
    const std::string copy = KeptCopy();
    ASSERT_NE(copy, "");
    EXPECT_EQ(TakeTexts(), std::vector<CString>{InterruptedSaveText(Doc("plant.vor"), copy)});
    // The copy opens as the program that was being saved.
    EXPECT_EQ(app->OpenNamedProgram(copy.c_str()), 1);
    ASSERT_NE(OnlyDocument(), nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(View()->Program().LadderTextGrid), 3), "X02");
    EXPECT_TRUE(TakeTexts().empty());
    // Told once: the cut file itself now says only why it is refused.
    EXPECT_EQ(app->OpenNamedProgram(Doc("plant.vor").c_str()), 0);
    const std::vector<CString> texts = TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].Find("damaged or is not a ladder program"), -1) << texts[0].GetString();
}

TEST_F(StartupTest, ASaveThatAKilledEditorLeftUnfinishedIsToldWhenItsFileOpens)
{
    MakeProgramFile(Doc("saved.vor"));
    ASSERT_EQ(Start(), TRUE);
    LeaveUnfinishedSave(Doc("plant.vor"), testenv::ReadFile(Doc("saved.vor")));
    EXPECT_EQ(app->OpenNamedProgram(Doc("plant.vor").c_str()), 0);
    const std::vector<CString> texts = TakeTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], InterruptedSaveText(Doc("plant.vor"), KeptCopy()));
    EXPECT_NE(texts[1].Find("damaged or is not a ladder program"), -1) << texts[1].GetString();
}

TEST_F(StartupTest, RecentFilesAreKeptUnderTheEditorsOwnSection)
{
    MakeProgramFile(Doc("kept.vor"));
    ASSERT_EQ(Start(), TRUE);
    ASSERT_NE(app->m_pLadRecentFiles, nullptr);
    EXPECT_EQ((*app->m_pLadRecentFiles)[0], CString(Doc("kept.vor").c_str()));
    EXPECT_EQ(app->m_pLadRecentFiles->m_strSectionName, "LAD File List");
    EXPECT_EQ(app->GetProfileString("LAD File List", "LADFile1"), CString(Doc("kept.vor").c_str()));
}

TEST(ShellRegistration, ProgramNameByEditionWord)
{
    const struct {
        const char* word;
        const char* command;
        const char* dde;
    } cases[] = {
        {"ZAF", "/opt/vlm\\Bron05LAD.EXE %1", "LADHELP"},
        {"KAV", "/opt/vlm\\VLMLAD.EXE %1", "LADHELP"},
        {"PERUND", "/opt/vlm\\PWTSLAD.EXE %1", "LADHELP"},
        {"TVN", "/opt/vlm\\PWTSLAD.EXE %1", "LADHELP"},
        {"QXV", "/opt/vlm\\Dkw4qLAD.EXE %1", "LADHELP"},
        {"kav", "/opt/vlm\\LAD.EXE %1", "LAD"},
        {"OTHER", "/opt/vlm\\LAD.EXE %1", "LAD"},
    };
    for (const auto& c : cases) {
        LadShellRegistration r = ShellRegistrationOf(c.word, "/opt/vlm", "LADHELP");
        EXPECT_EQ(r.command, c.command) << c.word;
        EXPECT_EQ(r.ddeApplication, c.dde) << c.word;
    }
}

} // namespace
} // namespace ladtest
