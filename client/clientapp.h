// The launcher "VLM Client": the application object. It starts an editor
// (VLMFBD for diagram programs, VLMLAD for ladder programs) from its own
// program directory, after leaving the hand-off file curfile.ini that tells
// the editor what to do (start a new program, or open a file), hides its
// window while the editor runs and shows it again when the editor has ended.
#pragma once
#include "client/clientres.h"
#include "shell/handoff.h" // HandOffBytes, HandOffFilePath, kHandOffFileNotOpened

#include <string>

// The editor for a file, chosen by the last three characters of its path
// (upper-cased): "VFB" the diagram editor, "VOR" the ladder editor; empty for
// anything else.
CString EditorForFile(const CString& programDir, const CString& path);

class CRQ7ClientApp : public CWinApp {
public:
    CRQ7ClientApp();
    ~CRQ7ClientApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // Starts the editor of the file's kind (when the file exists), then keeps
    // the file as the launcher's document, which puts it into the recent-file
    // list. Also reached from that list and from the command line.
    CDocument* OpenDocumentFile(const char* lpszFileName) override;
    // Takes the commands the view's picture buttons post to the UI thread.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnFileNewFbd();
    void OnFileNewLad();
    void OnFileOpen();
    void OpenLadderFile();
    void OpenDiagramFile();
    void OnAppAbout();

    // Mode 0: a new program; any other: open `path`. FALSE (with the reason
    // in *why) when the file could not be written.
    BOOL WriteHandOffFile(int mode, const char* path, std::string* why = nullptr);

    // A picture button's command, posted to the UI thread (see PreTranslateMessage).
    void PostButtonCommand(UINT nID, LPARAM lParam);

    // The program directory (no trailing separator): where the resource
    // library, the editors and the help live.
    CString m_strProgramDir;

protected:
    // Starts `editorPath` with no arguments, hides the main window, waits for
    // the editor to end and shows the window again; `exitStatus` (when given)
    // receives the editor's exit status. FALSE when it could not be started;
    // the user has then been told.
    BOOL RunEditor(const CString& editorPath, DWORD* exitStatus = nullptr);
    // Writes the hand-off file and runs the editor; tells the user when the
    // file cannot be written, and then starts nothing.
    BOOL HandOffAndRun(const CString& editorPath, int mode, const char* path, DWORD* exitStatus = nullptr);
    // The file dialog of the Open commands: filter and default extension, and
    // the extensions (upper case, without the dot) accepted from it.
    void OpenWithDialog(const char* defaultExt, const char* filter, const char* const* accepted, int acceptedCount);

    HMODULE m_hResourceLibrary = nullptr;
    // Picture-button commands posted and not yet arrived, and how many of
    // those were posted before the last editor ended (they are dropped).
    int m_nQueuedButtonCommands = 0;
    int m_nStaleButtonCommands = 0;

    DECLARE_MESSAGE_MAP()
};

CRQ7ClientApp* ClientApp();
