// The ladder editor's application object: start-up (resource library,
// edition, registry key, recent files, frames, LCD font, the launcher's
// hand-off file), the program-wide values every part reads, and the file,
// recent-file and help commands (New, Open, open by name, recent files,
// a new program taken over by the link, help file, About).
#pragma once
#include "ladder/app/ladlinkui.h"
#include "shell/shelldlg.h"

class CRQ7LADDERDoc;
class CRQ7LADDERView;
namespace lad { class CMainFrame; }

// Program-wide values set up at start-up.
extern CString g_strLadAppDir;   // program directory, prefix of every data file
extern CString g_strEditionChar; // string 61737, "1" when empty

// The shell-open command and the DDE application name registered for the
// edition word (compared case-sensitively, in the table's order).
struct LadShellRegistration {
    CString command;
    CString ddeApplication;
};
LadShellRegistration ShellRegistrationOf(const CString& editionWord, const CString& appDir,
                                         const CString& helpName);

// The default extension of program files taken from the file filter (string
// 61455): its last four characters without the last one ("vor" for a
// filter that ends in "*.vor|").
CString LadDefaultExtension();

class CRQ7LADDERApp : public CWinApp {
public:
    CRQ7LADDERApp();
    ~CRQ7LADDERApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    CDocument* OpenDocumentFile(const char* lpszFileName) override;
    void AddToRecentFileList(const char* lpszPathName) override;
    // F1 in a dialog: its page of the help (ladhelp.cpp).
    BOOL ShowDialogHelp(CWnd* dialog, UINT helpId) override;
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    // File, recent-file and help commands.
    void OnAppAbout();
    void OnFileNew();
    void OnFileOpen();
    // Recent files 1 to 8; TRUE: the command is handled (a refusal included).
    BOOL OnOpenRecentFile(UINT nID);
    void OnNewWithLink();
    void OnHelpFile();
    // Opens a program file by name: 1 when it was opened or the user
    // cancelled a question, 0 when it was not opened.
    int OpenNamedProgram(const CString& path);

    lad::CMainFrame* MainFrame() const;
    // The view and document of the active program window, null when none.
    CRQ7LADDERView* ActiveLadderView() const;

    CMultiDocTemplate* m_pDocTemplate = nullptr;
    CMessageDlg m_dlgMessage;
    int m_bDocumentCreated = 0;
    int m_nNewModelIndex = 0;
    int m_nNewExtension = 0;
    CString m_strNewModelName;
    CRQ7LADDERDoc* m_pCurrentDoc = nullptr;
    HINSTANCE m_hResourceLib = nullptr;
    CRecentFileList* m_pLadRecentFiles = nullptr;
    int m_bNoRecentEntry = 0;
    CLadLinkUi LinkUiObject; // in force from start-up to exit

protected:
    // Start-up's last step: reads, obeys and deletes the hand-off file.
    void ProcessHandOffFile();
    // The steps before a program is replaced, when one is on screen: hide
    // the find windows, remember the panel mode, ask to leave monitoring or
    // the simulation and (with offerSave) offer to save the changes. FALSE
    // when the user refuses or a chosen save does not happen: the command
    // ends and the program stays on screen.
    BOOL PrepareReplacement(BOOL offerSave, int* panelMode);
    BOOL OfferSave(CRQ7LADDERDoc* doc);
    // Whether a program is on screen, with its view and document.
    BOOL ProgramOnScreen(CRQ7LADDERView*& view, CRQ7LADDERDoc*& doc) const;
    // The program rows the model choice asks for: 200 for the small family,
    // 300 otherwise; then the free cells and the scroll range.
    void ApplySmallProgramChoice(CRQ7LADDERView* view, int smallProgram);
    // Panel mode, link-state pane and layout after a program was opened.
    void AfterProgramOpened(int panelMode);
    CMDIChildWnd* ActiveProgramWindow() const;

    DECLARE_MESSAGE_MAP()

private:
    // The file the launcher handed over was not opened: the exit status says so.
    bool m_handOffFileNotOpened = false;
};

// The About box (template 100): no behaviour of its own.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};

// The one application object of the program (null before one exists).
CRQ7LADDERApp* LadApp();
