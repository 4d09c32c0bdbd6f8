#include "ladder/app/rq7ladderapp.h"

#include "shell/handoff.h"
#include "ladder/app/ladmainfrm.h"
#include "ladder/view/ladres.h"
#include "link/linkglobals.h"
#include "link/linkport.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/core/resourcelib.h"
#include "ladder/app/rq7ladderdoc.h"
#include "ladder/view/rq7ladderview.h"

#include <cstdio>
#include <cstring>
#include <vector>

CString g_strLadAppDir;
CString g_strEditionChar;

namespace {

CRQ7LADDERApp* g_ladApp = nullptr;

// Shell registration by edition word, in the order compared.
const struct {
    const char* word;
    const char* program; // after the program directory
} kShellPrograms[] = {
    {"ZAF", "\\Bron05LAD.EXE %1"},
    {"KAV", "\\VLMLAD.EXE %1"},
    {"PERUND", "\\PWTSLAD.EXE %1"},
    {"TVN", "\\PWTSLAD.EXE %1"},
    {"QXV", "\\Dkw4qLAD.EXE %1"},
};

// Whether the key's default value already holds the text (with its terminator).
bool HoldsText(HKEY key, const CString& value)
{
    std::vector<char> stored(std::size_t(value.GetLength()) + 1);
    DWORD type = REG_NONE, size = DWORD(stored.size());
    return RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(stored.data()), &size) ==
               ERROR_SUCCESS &&
           type == REG_SZ && size == stored.size() && std::memcmp(stored.data(), value.GetString(), size) == 0;
}

void WriteShellKey(const char* subKey, const CString& value)
{
    HKEY key = nullptr;
    if (RegCreateKey(HKEY_CLASSES_ROOT, subKey, &key) != ERROR_SUCCESS)
        return;
    // Written at every start: when the key holds the text already, the two
    // writes below would leave it as it is, at the cost of two synchronised
    // rewrites of the hive before the window shows.
    if (HoldsText(key, value)) {
        RegCloseKey(key);
        return;
    }
    const char empty[] = "";
    RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(empty), 1);
    RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                  DWORD(value.GetLength() + 1));
    RegCloseKey(key);
}

} // namespace

CRQ7LADDERApp* LadApp()
{
    return g_ladApp;
}

LadShellRegistration ShellRegistrationOf(const CString& editionWord, const CString& appDir, const CString& helpName)
{
    for (const auto& p : kShellPrograms)
        if (editionWord == p.word)
            return {appDir + p.program, helpName};
    return {appDir + "\\LAD.EXE %1", "LAD"};
}

CString LadDefaultExtension()
{
    CString filter = LoadText(IDS_LAD_FILE_FILTER);
    return filter.GetLength() >= 4 ? filter.Mid(filter.GetLength() - 4, 3) : CString("vor");
}

// ---------------------------------------------------------------- CRQ7LADDERApp

BEGIN_MESSAGE_MAP(CRQ7LADDERApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CRQ7LADDERApp::OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, &CRQ7LADDERApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CRQ7LADDERApp::OnFileOpen)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CRQ7LADDERApp::OnUpdateRecentFileMenu)
    ON_COMMAND(ID_LAD_NEW_WITH_LINK, &CRQ7LADDERApp::OnNewWithLink)
    ON_COMMAND(ID_LAD_HELP_FILE, &CRQ7LADDERApp::OnHelpFile)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 7, &CRQ7LADDERApp::OnOpenRecentFile)
END_MESSAGE_MAP()

CRQ7LADDERApp::CRQ7LADDERApp()
{
    g_ladApp = this;
    CMessageDlg::SetTemplateId(IDD_LAD_MESSAGE);
}

CRQ7LADDERApp::~CRQ7LADDERApp()
{
    if (g_ladApp == this)
        g_ladApp = nullptr;
    if (&LinkUi() == &LinkUiObject)
        SetLinkUi(nullptr);
    delete m_pLadRecentFiles;
}

lad::CMainFrame* CRQ7LADDERApp::MainFrame() const
{
    return dynamic_cast<lad::CMainFrame*>(m_pMainWnd);
}

CMDIChildWnd* CRQ7LADDERApp::ActiveProgramWindow() const
{
    lad::CMainFrame* frame = MainFrame();
    return frame ? frame->MDIGetActive() : nullptr;
}

CRQ7LADDERView* CRQ7LADDERApp::ActiveLadderView() const
{
    lad::CMainFrame* frame = MainFrame();
    return frame ? frame->ActiveLadderView() : nullptr;
}

BOOL CRQ7LADDERApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControls();
    g_strLadAppDir = vlm::ProgramDir();

    // Every text lives in the resource library: without it the program ends
    // at once, with nothing to show.
    m_hResourceLib = LoadLibrary(g_strLadAppDir + "\\RngLib.dll");
    if (!m_hResourceLib) {
        std::fprintf(stderr, "VLMLAD: the resource library RngLib cannot be loaded: %s\n",
                     vlm::LastLoadLibraryError().c_str());
        return FALSE;
    }
    AfxSetResourceHandle(m_hResourceLib);

    const CString edition = LoadText(IDS_LAD_EDITION_WORD);
    g_strEditionChar = LoadText(IDS_LAD_EDITION_CHAR);
    if (g_strEditionChar.IsEmpty())
        g_strEditionChar = CString('1', 1);
    BrandCode = g_strEditionChar; // what the relay frames carry

    SetRegistryKey(edition);
    LoadStdProfileSettings(8);
    m_pLadRecentFiles = new CRecentFileList(0, "LAD File List", "LADFile%d", 8, 30);
    m_pLadRecentFiles->ReadList();

    using lad::CChildFrame;
    m_pDocTemplate = new CMultiDocTemplate(IDR_LAD_DOCTYPE, RUNTIME_CLASS(CRQ7LADDERDoc),
                                           RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CRQ7LADDERView));
    AddDocTemplate(m_pDocTemplate);

    auto* frame = new lad::CMainFrame;
    if (!frame->LoadFrame(IDR_LAD_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();
        else
            delete frame;
        return FALSE;
    }
    m_pMainWnd = frame;

    // The link library is loaded before start-up; tell the user once when it
    // is missing, now that there is a window.
    LinkUiObject.SetMainWnd(frame);
    SetLinkUi(&LinkUiObject);
    g_LinkPort.ReportLoadFailure();

    frame->DragAcceptFiles(TRUE);
    EnableShellOpen();
    // On this desktop the document type becomes the per-user .vor MIME type
    // and desktop entry; the shell keys are kept as well.
    RegisterShellFileTypes(TRUE);
    LadShellRegistration shell = ShellRegistrationOf(edition, g_strLadAppDir, LoadText(IDS_LAD_HELP_NAME));
    WriteShellKey("LAD.Document\\shell\\open\\command", shell.command);
    WriteShellKey("LAD.Document\\shell\\open\\ddeexec\\application", shell.ddeApplication);

    // A file named by the desktop's open request (its entry passes the file
    // on the command line) opens as the shell's open request does: with the
    // questions and the extension check. A file that is refused or damaged
    // has shown its message; the editor stays up without it.
    CCommandLineInfo cmdInfo;
    cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    ParseCommandLine(cmdInfo);
    const CString shellFile = (cmdInfo.m_nShellCommand == CCommandLineInfo::FileDDE ||
                               cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen)
                                  ? cmdInfo.m_strFileName
                                  : CString();

    // The editor opens maximised. A window manager that leaves the state of
    // a window it maps alone (or none at all) still gets a window over the
    // whole screen, not the frame's default size.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (screenWidth > 0 && screenHeight > 0)
        frame->MoveWindow(0, 0, screenWidth, screenHeight, FALSE);
    frame->ShowWindow(m_nCmdShow | SW_SHOWMAXIMIZED);
    frame->UpdateWindow();

    g_pLadFontFile = new CFile;
    if (!g_pLadFontFile->Open(g_strLadAppDir + "\\CHS16.FON", CFile::modeRead | CFile::shareDenyNone)) {
        delete g_pLadFontFile;
        g_pLadFontFile = nullptr;
        m_dlgMessage.ShowText(IDS_LAD_MISSING_FILES);
        return FALSE;
    }
    // The keyboard layout is the desktop's; the rich-edit controls need no
    // set-up here.
    frame->ShowWindow(SW_SHOWMAXIMIZED);

    // Saves that a killed editor left unfinished are told over the window.
    ReportInterruptedSaves();
    if (!shellFile.IsEmpty())
        OpenDocumentFile(shellFile);
    ProcessHandOffFile();
    return TRUE;
}

void CRQ7LADDERApp::ProcessHandOffFile()
{
    HandOffRequest r = TakeHandOffRequest();
    if (r.kind == HandOffRequest::OPEN_FILE) {
        if (CDocument* doc = m_pDocTemplate->OpenDocumentFile(r.path, TRUE))
            m_pCurrentDoc = dynamic_cast<CRQ7LADDERDoc*>(doc);
        else
            m_handOffFileNotOpened = true;
    } else if (r.kind == HandOffRequest::NEW_PROGRAM) {
        OnFileNew();
    }
}

int CRQ7LADDERApp::ExitInstance()
{
    if (m_hResourceLib) {
        if (AfxGetResourceHandle() == m_hResourceLib)
            AfxSetResourceHandle(nullptr);
        FreeLibrary(m_hResourceLib);
        m_hResourceLib = nullptr;
    }
    if (m_pLadRecentFiles) {
        m_pLadRecentFiles->WriteList();
        delete m_pLadRecentFiles;
        m_pLadRecentFiles = nullptr;
    }
    if (g_pLadFontFile) {
        g_pLadFontFile->Abort();
        delete g_pLadFontFile;
        g_pLadFontFile = nullptr;
    }
    m_pDocTemplate = nullptr;
    m_pCurrentDoc = nullptr;
    const int status = CWinApp::ExitInstance();
    // The launcher keeps a file this editor did not open out of its recent list.
    return status == 0 && m_handOffFileNotOpened ? kHandOffFileNotOpened : status;
}

CDocument* CRQ7LADDERApp::OpenDocumentFile(const char* lpszFileName)
{
    if (!lpszFileName || !*lpszFileName)
        return nullptr;
    OpenNamedProgram(lpszFileName);
    return m_pCurrentDoc;
}

void CRQ7LADDERApp::AddToRecentFileList(const char* lpszPathName)
{
    if (m_bNoRecentEntry)
        return;
    if (m_pLadRecentFiles)
        m_pLadRecentFiles->Add(lpszPathName);
    CWinApp::AddToRecentFileList(lpszPathName);
}

void CRQ7LADDERApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pLadRecentFiles)
        m_pLadRecentFiles->UpdateMenu(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}
