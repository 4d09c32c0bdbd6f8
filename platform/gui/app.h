// The application object: start-up (InitInstance), the message loop over
// QApplication (Run), document templates and the File commands that create
// and open documents, the recent-file list, the command line, and the
// application's registry key and profile.
//
// A program defines one global object of its CWinApp class and calls
// AfxWinMain from main(); AfxGetApp() returns that object.
#pragma once
#include "platform/gui/doc.h"

#include <vector>

class CRecentFileList;

class CCommandLineInfo : public CObject {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };
    CCommandLineInfo() = default;
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
};

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitApplication() { return TRUE; }
    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance();
    // Runs the message loop until the main window closes; returns ExitInstance's result.
    virtual int Run();
    // Called when the loop has nothing to do: updates tool bars and panes.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // Registry and profile
    void SetRegistryKey(const char* lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    CString GetProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszDefault = nullptr);
    BOOL WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue);
    UINT GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault);
    BOOL WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue);

    // Documents
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(const char* lpszFileName);
    virtual void AddToRecentFileList(const char* lpszPathName);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    int GetOpenDocumentCount();
    // The file dialog of Open and Save As; FALSE when cancelled.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);

    // Command line
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    void SetArguments(const std::vector<CString>& args) { m_args = args; }

    // Shell integration: a per-user desktop entry and MIME type of the documents.
    void EnableShellOpen() {}
    void RegisterShellFileTypes(BOOL bCompat = FALSE);

    // Resources
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadCursor(const char* lpszResourceName) const;
    HCURSOR LoadStandardCursor(const char* lpszCursorName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(const char*) const { return nullptr; }
    void Enable3dControls() {}
    void Enable3dControlsStatic() {}

    // F1 in a dialog: opens the help page of `dialog` (null for a dialog of
    // the platform's own, such as Print Setup), whose help id is its template
    // id unless the dialog set m_nIDHelp. FALSE when the program has no help
    // for dialogs (the default): the key then does nothing.
    virtual BOOL ShowDialogHelp(CWnd* dialog, UINT helpId);

    // Commands
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    BOOL OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    CWnd* m_pMainWnd = nullptr;
    const char* m_pszAppName = nullptr;
    const char* m_pszRegistryKey = nullptr;
    const char* m_pszProfileName = nullptr;
    const char* m_pszExeName = nullptr;
    const char* m_pszHelpFilePath = nullptr;
    const char* m_lpCmdLine = "";
    int m_nCmdShow = SW_SHOWNORMAL;
    HINSTANCE m_hInstance = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;

protected:
    std::vector<CDocTemplate*> m_templates;
    std::vector<CString> m_args;
    CString m_appName, m_registryKey, m_profileName, m_exeName, m_cmdLine;
    DECLARE_MESSAGE_MAP()
};

// The recent-file list: paths, most recent first, kept in the application's
// profile under `section` with entries named by `entryFormat` ("File%d").
class CRecentFileList {
public:
    CRecentFileList(UINT nStart, const char* lpszSection, const char* lpszEntryFormat, int nSize,
                    int nMaxDispLen = 30);
    virtual ~CRecentFileList() = default;
    int GetSize() const { return m_nSize; }
    CString& operator[](int nIndex) { return m_arrNames[std::size_t(nIndex)]; }
    virtual void Add(const char* lpszPathName);
    virtual void Remove(int nIndex);
    virtual BOOL GetDisplayName(CString& strName, int nIndex, const char* lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    // Puts the entries into the menu in place of the update's item (or shows
    // that item greyed when the list is empty).
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    virtual void ReadList();
    virtual void WriteList();
    int Count() const;

    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    CString m_strOriginal;
    int m_nSize;
    int m_nMaxDisplayLength;
    std::vector<CString> m_arrNames;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The program's entry: sets up Qt, runs InitInstance and the message loop.
int AfxWinMain(int argc, char** argv);
void AfxEnableControlContainer();
// Queues a message for the UI thread itself, with no target window (only the
// UI thread's id is accepted). On arrival it passes the application's
// PreTranslateMessage, which may take it or give it a target window; a message
// not taken and with a target then goes to that window.
BOOL PostThreadMessage(DWORD idThread, UINT message, WPARAM wParam, LPARAM lParam);
void AfxPostQuitMessage(int nExitCode);
