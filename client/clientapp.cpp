/*
 * Runs the launcher: it loads the resource library, shows the main window and turns menu commands,
 * picture buttons and chosen files into runs of the ladder or diagram editor. A run first writes a
 * hand-off file saying what to do, then starts the editor, hides the window and waits for the
 * editor to end. Files go through OpenDocumentFile, which picks the editor by extension and reads
 * its exit status. Picture buttons post thread messages that PreTranslateMessage sorts out, and
 * two counters shared with RunEditor let it drop presses left over from a run.
 */
#include "client/clientapp.h"

#include "client/clientdoc.h"
#include "client/clientview.h"
#include "platform/gui/dialog.h"
#include "platform/core/file.h"
#include "platform/gui/filedlg.h"
#include "client/clientframe.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/core/resourcelib.h"
#include "platform/core/threads.h"
#include "shell/programkind.h"

#include <algorithm>
#include <cstring>

namespace {

// Set by the constructor and cleared by the destructor, so ClientApp() gives null outside the
// object's lifetime.
CRQ7ClientApp* g_clientApp = nullptr;

const char kAppPathsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\KAV\\VLM Client.exe";
const char kEditionWord[] = "KAV";
const char kResourceLibrary[] = "VLMDll.dll";
const char kDiagramEditor[] = "VLMFBD";
const char kLadderEditor[] = "VLMLAD";

// The launcher's fixed texts.
const char kNoResourceLibrary[] = "Can not open source DLL file!";
const char kHandOffFailed[] = "authority is not enough and open file failed!";
const char kStartFailed[] = "CreateProcess failed.";
const char kUnknownFormat[] = "Can not be identified file format!";
// A program of the other editor chosen where only one kind is offered.
const char kDiagramChosen[] =
    "%s\n\nThis file is a function block diagram, which the diagram editor VLMFBD opens: choose Open Diagram.";
const char kLadderChosen[] =
    "%s\n\nThis file is a ladder program, which the ladder editor VLMLAD opens: choose Open Ladder.";

const char kBothFilter[] = "VLM DUD Files (*.vfb)|*.vfb|VLM LAD files (*.vor)|*.vor|";
const char kLadderFilter[] = "VLM LAD files (*.vor)|*.vor|";
const char kDiagramFilter[] = "VLM DUD Files (*.vfb)|*.vfb|";

bool FileExists(const char* path)
{
    CFileStatus status;
    return CFile::GetStatus(path, status) != FALSE;
}

} // namespace

CRQ7ClientApp* ClientApp()
{
    return g_clientApp;
}

// The last three characters decide, in either case: "pump.vfb" gives the diagram editor in
// programDir, "pump.VOR" the ladder editor. Other endings and an empty path give an empty string,
// which OpenDocumentFile takes as no editor.
CString EditorForFile(const CString& programDir, const CString& path)
{
    CString ext = path.Right(3);
    ext.MakeUpper();
    if (ext == "VFB")
        return programDir + "/" + kDiagramEditor;
    if (ext == "VOR")
        return programDir + "/" + kLadderEditor;
    return CString();
}

// ---------------------------------------------------------------- CRQ7ClientApp

BEGIN_MESSAGE_MAP(CRQ7ClientApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CRQ7ClientApp::OnAppAbout)
    ON_COMMAND(ID_FILE_NEW_DUD, &CRQ7ClientApp::OnFileNewFbd)
    ON_COMMAND(ID_FILE_NEW_LAD, &CRQ7ClientApp::OnFileNewLad)
    ON_COMMAND(ID_FILE_OPEN, &CRQ7ClientApp::OnFileOpen)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
END_MESSAGE_MAP()

CRQ7ClientApp::CRQ7ClientApp() : CWinApp("VLM Client")
{
    g_clientApp = this;
}

CRQ7ClientApp::~CRQ7ClientApp()
{
    // Leaves the pointer alone if another application object has since taken it over.
    if (g_clientApp == this)
        g_clientApp = nullptr;
}

BOOL CRQ7ClientApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControls();
    // Must come before LoadStdProfileSettings, which reads the recent-file list from the place
    // this sets.
    SetRegistryKey(kEditionWord);

    // The registered program path only becomes the current directory; the
    // editors are always looked for beside the launcher itself.
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kAppPathsKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        char value[MAX_PATH + 1] = {};
        DWORD size = MAX_PATH;
        DWORD type = 0;
        if (RegQueryValueEx(key, "Path", nullptr, &type, reinterpret_cast<LPBYTE>(value), &size) == ERROR_SUCCESS) {
            // Registry strings need not end in a zero. The query may fill at most MAX_PATH bytes
            // of a buffer one longer, so there is always room for this one.
            value[std::min<DWORD>(size, MAX_PATH)] = '\0';
            SetCurrentDirectory(value);
        }
        RegCloseKey(key);
    }

    m_strProgramDir = vlm::ProgramDir();

    m_hResourceLibrary = LoadLibrary(m_strProgramDir + "/" + kResourceLibrary);
    if (!m_hResourceLibrary) {
        AfxMessageBox(kNoResourceLibrary);
        return FALSE;
    }
    // Has to be in place before the template and frame are made, because their menu, strings and
    // other resources are looked up through this handle.
    AfxSetResourceHandle(m_hResourceLibrary);

    LoadStdProfileSettings(8);
    using vlmclient::CMainFrame; // RUNTIME_CLASS takes the bare class name
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CRQ7ClientDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CRQ7ClientView)));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    // A shell command can succeed without leaving a main window; the launcher then has nothing to
    // show, and returning FALSE ends it.
    if (!m_pMainWnd)
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

int CRQ7ClientApp::ExitInstance()
{
    if (m_hResourceLibrary) {
        // The handle is taken back before the library is freed, so no later resource lookup
        // reaches an unloaded module. Clearing the member keeps a second call from freeing it
        // twice.
        if (AfxGetResourceHandle() == m_hResourceLibrary)
            AfxSetResourceHandle(nullptr);
        FreeLibrary(m_hResourceLibrary);
        m_hResourceLibrary = nullptr;
    }
    return CWinApp::ExitInstance();
}

// Mode 0 asks for a new program and comes with a null path; mode 1 asks the editor to open `path`.
// On failure `why`, if given, receives the reason.
BOOL CRQ7ClientApp::WriteHandOffFile(int mode, const char* path, std::string* why)
{
    CString file = HandOffFilePath();
    if (file.IsEmpty()) {
        std::string reason;
        CString dir;
        // HandOffFilePath reports failure just by an empty name, so the folder is asked for again
        // to learn the reason.
        vlm::RuntimeDir(dir, &reason);
        if (why)
            *why = reason.empty() ? "no private folder for the hand-off file" : reason;
        return FALSE;
    }
    return vlm::WriteOwnFile(file, HandOffBytes(mode, path), why);
}

// TRUE means that the editor was started and has ended, not that it opened the file; for that the
// caller must look at exitStatus, which is left untouched when nothing was started.
BOOL CRQ7ClientApp::HandOffAndRun(const CString& editorPath, int mode, const char* path, DWORD* exitStatus)
{
    std::string why;
    if (!WriteHandOffFile(mode, path, &why)) {
        // Without the file the editor would not know what to do, or would
        // obey one left from an earlier start: nothing is started.
        CString text = CString(kHandOffFailed) + "\n" + CString::FromUtf8(why);
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        return FALSE;
    }
    return RunEditor(editorPath, exitStatus);
}

BOOL CRQ7ClientApp::RunEditor(const CString& editorPath, DWORD* exitStatus)
{
    STARTUPINFO startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // The editor gets no command line: its orders are in the hand-off file, which therefore has to
    // be written before this call.
    if (!CreateProcess(editorPath, nullptr, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                       &startup, &process)) {
        CString text = CString(kStartFailed) + "\n" + editorPath + ": " + std::strerror(vlm::LastProcessError());
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        return FALSE;
    }
    // While the editor runs the launcher is out of the way and takes nothing.
    CWnd* main = m_pMainWnd && m_pMainWnd->GetSafeHwnd() ? m_pMainWnd : nullptr;
    // Without a main window yet there is nothing to hide, and the editor still runs.
    if (main)
        main->ShowWindow(SW_HIDE);
    WaitForSingleObject(process.hProcess, INFINITE);
    // An exit code that can't be read counts as 0. Callers not interested in it pass null.
    if (exitStatus && !GetExitCodeProcess(process.hProcess, exitStatus))
        *exitStatus = 0;
    // Button presses queued meanwhile (the second click of a double click)
    // would start the editor again at once: they are dropped.
    m_nStaleButtonCommands = m_nQueuedButtonCommands;
    // Asked again because the window may have gone during the wait.
    if (main && main->GetSafeHwnd())
        main->ShowWindow(SW_SHOW);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return TRUE;
}

void CRQ7ClientApp::OnFileNewFbd()
{
    HandOffAndRun(m_strProgramDir + "/" + kDiagramEditor, 0, nullptr);
}

void CRQ7ClientApp::OnFileNewLad()
{
    HandOffAndRun(m_strProgramDir + "/" + kLadderEditor, 0, nullptr);
}

// A null name becomes an empty path, which has no editor and goes straight to the framework. The
// conditions are tested in order, so the hand-off file is written only for an existing file with a
// known extension, and the status is compared only after the editor has ended.
CDocument* CRQ7ClientApp::OpenDocumentFile(const char* lpszFileName)
{
    CString path(lpszFileName ? lpszFileName : "");
    CString editor = EditorForFile(m_strProgramDir, path);
    DWORD status = 0;
    // An editor that did not open the file (damaged, refused) has told the
    // user why: the file does not enter the recent-file list, and a recent
    // entry that no longer opens leaves it.
    if (!editor.IsEmpty() && FileExists(path) && HandOffAndRun(editor, 1, path, &status) &&
        status == DWORD(kHandOffFileNotOpened))
        return nullptr;
    // The launcher's own document only records the file (and the recent-file
    // list); a missing file is reported by the framework's open.
    return CWinApp::OpenDocumentFile(path);
}

// `accepted` holds upper-case extensions without the dot, since the chosen one is raised to upper
// case before comparing; acceptedCount must match its length.
void CRQ7ClientApp::OpenWithDialog(const char* defaultExt, const char* filter, const char* const* accepted,
                                   int acceptedCount)
{
    CFileDialog dlg(TRUE, defaultExt, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    if (dlg.DoModal() != IDOK)
        return;
    CString ext = dlg.GetFileExt();
    ext.MakeUpper();
    // The filter merely limits what the dialog lists; a name typed by hand can have any extension,
    // so it is checked here.
    for (int i = 0; i < acceptedCount; ++i)
        if (ext == accepted[i]) {
            OpenDocumentFile(dlg.GetPathName());
            return;
        }
    // A program the other editor opens (its extension and its content say
    // so) is named, with that editor.
    const CString path = dlg.GetPathName();
    const shell::ProgramFileKind kind = shell::ProgramFileKindOf(path);
    // Extension and content must agree. With Open Ladder, a .vfb file holding a diagram gets the
    // hint to use Open Diagram, while a .vfb file with other content is reported as an unknown
    // format.
    const bool diagram = ext == "VFB" && kind == shell::ProgramFileKind::Diagram;
    const bool ladder = ext == "VOR" && kind == shell::ProgramFileKind::Ladder;
    if (diagram || ladder) {
        CString text;
        // Both texts contain exactly one %s, for the path; a changed text must keep it.
        text.Format(diagram ? kDiagramChosen : kLadderChosen, path.GetString());
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        return;
    }
    AfxMessageBox(kUnknownFormat, MB_ICONEXCLAMATION);
}

void CRQ7ClientApp::OnFileOpen()
{
    static const char* const accepted[] = {"VFB", "VOR"};
    OpenWithDialog("vfb", kBothFilter, accepted, 2);
}

void CRQ7ClientApp::OpenLadderFile()
{
    static const char* const accepted[] = {"VOR"};
    OpenWithDialog("vor", kLadderFilter, accepted, 1);
}

void CRQ7ClientApp::OpenDiagramFile()
{
    static const char* const accepted[] = {"VFB"};
    OpenWithDialog("vfb", kDiagramFilter, accepted, 1);
}

// Posts the press instead of acting on it, so the caller returns before an editor starts and
// blocks the thread. lParam tells the two Open buttons apart, as they share ID_FILE_OPEN.
void CRQ7ClientApp::PostButtonCommand(UINT nID, LPARAM lParam)
{
    // Counted only when the post succeeded, because PreTranslateMessage takes one off for each
    // message that arrives; a failed post would leave the count too high and later drop a real
    // press.
    if (PostThreadMessage(vlm::UiThreadId(), WM_COMMAND, MAKEWPARAM(nID, 0), lParam))
        ++m_nQueuedButtonCommands;
}

BOOL CRQ7ClientApp::PreTranslateMessage(MSG* pMsg)
{
    // Messages from PostThreadMessage carry no window, which sets button presses apart from
    // ordinary menu commands.
    if (pMsg->hwnd == nullptr && pMsg->message == WM_COMMAND) {
        if (m_nQueuedButtonCommands > 0)
            --m_nQueuedButtonCommands;
        // Messages arrive in the order they were posted, so the stale ones come ahead of any press
        // made after the editor closed. TRUE marks the message as handled, and it goes no further.
        if (m_nStaleButtonCommands > 0) {
            --m_nStaleButtonCommands;
            return TRUE;
        }
        const UINT id = LOWORD(DWORD(pMsg->wParam));
        // A message without a window would reach no command handler; giving it the frame's handle
        // sends it on to OnFileNewFbd or OnFileNewLad.
        if ((id == ID_FILE_NEW_DUD || id == ID_FILE_NEW_LAD) && m_pMainWnd) {
            // Through the frame's command routing to the New handlers.
            pMsg->hwnd = m_pMainWnd->GetSafeHwnd();
        } else if (id == ID_FILE_OPEN && pMsg->lParam == OPEN_LADDER_FILE) {
            OpenLadderFile();
            return TRUE;
        } else if (id == ID_FILE_OPEN && pMsg->lParam == OPEN_DIAGRAM_FILE) {
            OpenDiagramFile();
            return TRUE;
        }
    }
    return CWinApp::PreTranslateMessage(pMsg);
}

void CRQ7ClientApp::OnAppAbout()
{
    // The dialog's template is found through the resource handle set in InitInstance.
    CDialog about(IDD_ABOUTBOX);
    about.DoModal();
}
