#include "fbd/app/vorlopcapp.h"

#include "fbd/dialogs/fbdres.h"
#include "fbd/app/fbdlinkui.h"
#include "link/linkglobals.h"
#include "link/linkport.h"
#include "fbd/app/mainfrm.h"
#include "shell/modelcatalog.h"
#include "platform/gui/filedlg.h"
#include "platform/gui/qtlanguage.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/core/resourcelib.h"
#include "fbd/app/vorlopcdoc.h"
#include "fbd/view/vorlopcview.h"

#include <cstdio>
#include <cstring>

CMultiDocTemplate* g_pDocTemplate = nullptr;
int g_bSkipModelSelect = 0;
BYTE g_ClipboardGlyphs[60 * 32] = {};
CDialog* g_pAboutDlg = nullptr;

namespace {

CVorloPCApp* g_fbdApp = nullptr;

// The program's own texts: what it needs before its resource library is
// loaded, and the defaults of the texts the code quotes.
const vlm::ProgramString kProgramStrings[] = {
    {62283, "KAV"},
    {62104, "Can not  find the relative files,You should reinstall RQ7!"},
    {62110, "RQ7 type error!"},
    {62148, "The file Modified!\nDo you want to save it?"},
    {62154, "This will stop simulation!\nDo you want to continue?"},
    {62155, "This will stop monitor!\nDo you want to continue?"},
    {62242, "You should exit the application first to let the new language selection take effect.\n"
            "Do you want the new language selection?"},
    {62243, "Can Not Open This Kind of File!"},
    {62244, "Message"},
    {62285, "DUD.Document\\shell\\open\\command"},
    {62286, "\\DUD.EXE %1"},
    {62287, "DUD.Document\\shell\\open\\ddeexec\\application"},
    {62288, "DUD"},
    {62289, "\\VORLO"},
    {62290, "RQ7 DUD Files (*.vfb)|*.vfb|"},
    {62291, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\KAV\\VLM Client.exe"},
    {62293, "VORLO"},
    {62295, "RQ7 DUD Files(*.vfb)|*.vfb||"},
    {62306, "KAV Ver:0.1"},
    {62323, "KAV Ver:3.6"},
    {62503, "VLMFBD: the resource library BlkRes cannot be loaded"},
    {62504, "VLMFBD: the main window cannot be created"},
    {62505, "The language choice cannot be stored."},
};

// The resource libraries of the language choice, by the menu command that
// chooses them, with the language Qt's own windows (file and print dialogs,
// standard buttons) then speak.
struct LanguageLibrary {
    UINT command;
    const char* name;
    const char* qtLocale; // empty: Qt's own English
};
const LanguageLibrary kLanguageLibraries[] = {
    {ID_LANGUAGE_ENGLISH, "BlkRes.dll", ""},
    {ID_LANGUAGE_SIMPLIFIED, "BlkRes_Simplified.dll", "zh_CN"},
    {ID_LANGUAGE_TRADITIONAL, "BlkRes_Traditional.dll", "zh_TW"},
};

const char* QtLocaleOfLibrary(const CString& name)
{
    for (const LanguageLibrary& l : kLanguageLibraries)
        if (name == l.name)
            return l.qtLocale;
    return "";
}

const char* LanguageLibraryOfCommand(UINT nID)
{
    for (const LanguageLibrary& l : kLanguageLibraries)
        if (l.command == nID)
            return l.name;
    return "";
}

// The library the stored language choice ("LanguageName" under the launcher's
// key) names. The value is only compared with the known library names: a
// stored path or any other name is not followed and gives the English one.
CString StoredLanguageLibrary()
{
    std::string sub;
    vlm::LoadProgramString(IDS_LAUNCHER_KEY, sub);
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, sub.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return kLanguageLibraries[0].name;
    char buf[64] = {};
    DWORD size = sizeof buf - 1, type = 0;
    LONG r = RegQueryValueEx(key, "LanguageName", nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size);
    RegCloseKey(key);
    if (r == ERROR_SUCCESS && type == REG_SZ)
        for (const LanguageLibrary& l : kLanguageLibraries)
            if (CString(buf) == l.name)
                return l.name;
    return kLanguageLibraries[0].name;
}

void SayOnStandardError(UINT id, const std::string& detail)
{
    // The library's texts are in the program's code page; the terminal reads UTF-8.
    std::string line = LoadText(id).ToUtf8();
    std::fprintf(stderr, "%s%s%s\n", line.c_str(), detail.empty() ? "" : ": ", detail.c_str());
}

} // namespace

CVorloPCApp* FbdApp()
{
    return g_fbdApp;
}

// ---------------------------------------------------------------- CVorloPCApp

BEGIN_MESSAGE_MAP(CVorloPCApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CVorloPCApp::OnAppAbout)
    ON_COMMAND(ID_FILE_NEW_DIAGRAM, &CVorloPCApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CVorloPCApp::OnFileOpen)
    ON_COMMAND(ID_FILE_CLOSE_ALL, &CVorloPCApp::OnCloseAllFiles)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
    ON_COMMAND_RANGE(ID_LANGUAGE_ENGLISH, ID_LANGUAGE_TRADITIONAL, &CVorloPCApp::OnLanguage)
    ON_UPDATE_COMMAND_UI_RANGE(ID_LANGUAGE_ENGLISH, ID_LANGUAGE_TRADITIONAL, &CVorloPCApp::OnUpdateLanguage)
END_MESSAGE_MAP()

CVorloPCApp::CVorloPCApp() : CWinApp("VLMFBD")
{
    g_fbdApp = this;
    vlm::RegisterProgramStrings(kProgramStrings);
}

CVorloPCApp::~CVorloPCApp()
{
    if (LinkUiObject)
        SetLinkUi(nullptr);
    if (g_fbdApp == this)
        g_fbdApp = nullptr;
}

fbd::CMainFrame* CVorloPCApp::MainFrame() const
{
    return dynamic_cast<fbd::CMainFrame*>(m_pMainWnd);
}

BOOL CVorloPCApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControls();

    // The edition word names the registry key; the library is not loaded yet,
    // so it comes from the program's own table.
    std::string word;
    vlm::LoadProgramString(IDS_EDITION_WORD, word);
    SetRegistryKey(word.c_str());
    LoadStdProfileSettings(8);

    g_strAppDir = vlm::ProgramDir();

    // The library of the stored language choice when it is installed here,
    // else the English one, without a word: the choice may have been made
    // with another program of the system.
    g_strResLibName = StoredLanguageLibrary();
    ResLibHandle = LoadLibrary(g_strAppDir + "/" + g_strResLibName);
    if (!ResLibHandle && g_strResLibName != kLanguageLibraries[0].name) {
        g_strResLibName = kLanguageLibraries[0].name;
        ResLibHandle = LoadLibrary(g_strAppDir + "/" + g_strResLibName);
    }
    AfxSetResourceHandle(ResLibHandle);
    if (!ResLibHandle)
        SayOnStandardError(IDS_NO_RESOURCE_LIBRARY, vlm::LastLoadLibraryError());
    // Without Qt's translations installed, Qt's windows stay in English.
    vlm::UseQtLanguage(QtLocaleOfLibrary(g_strResLibName));

    using fbd::CChildFrame; // RUNTIME_CLASS takes the bare class name
    g_pDocTemplate = new CMultiDocTemplate(IDR_FBDTYPE, RUNTIME_CLASS(CVorloPCDoc), RUNTIME_CLASS(CChildFrame),
                                           RUNTIME_CLASS(CVorloPCView));
    AddDocTemplate(g_pDocTemplate);

    auto* frame = new fbd::CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();
        else
            delete frame;
        SayOnStandardError(IDS_NO_MAIN_WINDOW, std::string());
        return FALSE;
    }
    m_pMainWnd = frame;

    BrandCode = LoadText(IDS_EDITION_CHAR);
    if (BrandCode.IsEmpty())
        BrandCode = "1";

    // From here the link speaks through the program's dialogs and posts to
    // the main frame.
    LinkUiObject = std::make_unique<CFbdLinkUi>(frame);
    SetLinkUi(LinkUiObject.get());
    // The link library is loaded before start-up; tell the user once when it
    // is missing, now that there is a window.
    g_LinkPort.ReportLoadFailure();

    frame->DragAcceptFiles(TRUE);
    EnableShellOpen();
    // On this desktop the shell keys become a per-user MIME type for .vfb and
    // a desktop entry that starts VLMFBD with the file.
    RegisterShellFileTypes(TRUE);

    CCommandLineInfo cmdInfo;
    cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileDDE && !cmdInfo.m_strFileName.IsEmpty())
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileOpen;
    // A file to open waits until the window shows, so that a message about
    // it stands over the editor rather than alone on the screen.
    const bool openFile = cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen;
    if (!openFile && !ProcessShellCommand(cmdInfo))
        return FALSE;

    frame->ShowWindow(SW_SHOWMAXIMIZED);
    frame->UpdateWindow();

    std::memset(g_ClipboardGlyphs, 0, sizeof g_ClipboardGlyphs);

    g_pFontFile = new CFile;
    if (!g_pFontFile->Open(g_strAppDir + "/CHS16.FON", CFile::modeRead | CFile::shareDenyNone)) {
        delete g_pFontFile;
        g_pFontFile = nullptr;
        MessageDlg.ShowText(IDS_CANNOT_FIND_FILES);
        return FALSE;
    }

    // Saves that a killed editor left unfinished are told over the window.
    ReportInterruptedSaves();
    // A file the program refuses has shown its message; the editor stays up
    // without a document, as after a refused File Open.
    if (openFile)
        ProcessShellCommand(cmdInfo);
    ProcessHandOffFile();
    return TRUE;
}

void CVorloPCApp::ProcessHandOffFile()
{
    HandOffRequest r = TakeHandOffRequest();
    if (r.kind == HandOffRequest::OPEN_FILE) {
        if (!g_pDocTemplate->OpenDocumentFile(r.path, TRUE))
            m_handOffFileNotOpened = true;
    } else if (r.kind == HandOffRequest::NEW_PROGRAM)
        OnFileNew();
}

int CVorloPCApp::ExitInstance()
{
    if (LinkUiObject) {
        SetLinkUi(nullptr);
        LinkUiObject.reset();
    }
    if (ResLibHandle) {
        if (AfxGetResourceHandle() == ResLibHandle)
            AfxSetResourceHandle(nullptr);
        FreeLibrary(ResLibHandle);
        ResLibHandle = nullptr;
    }
    if (g_pAboutDlg) {
        if (g_pAboutDlg->GetSafeHwnd())
            g_pAboutDlg->DestroyWindow();
        delete g_pAboutDlg;
        g_pAboutDlg = nullptr;
    }
    if (g_pFontFile) {
        g_pFontFile->Abort();
        delete g_pFontFile;
        g_pFontFile = nullptr;
    }
    g_pDocTemplate = nullptr;
    g_pCurrentView = nullptr;
    const int status = CWinApp::ExitInstance();
    // The launcher keeps a file this editor did not open out of its recent list.
    return status == 0 && m_handOffFileNotOpened ? kHandOffFileNotOpened : status;
}

void CVorloPCApp::OnAppAbout()
{
    if (!g_pAboutDlg)
        g_pAboutDlg = new CDialog;
    if (g_pAboutDlg->GetSafeHwnd())
        g_pAboutDlg->DestroyWindow();
    if (!g_pAboutDlg->Create(IDD_ABOUTBOX, nullptr))
        return;
    g_pAboutDlg->UpdateData(FALSE);
    // Centred on the screen.
    CClientDC screen(nullptr);
    CRect box;
    g_pAboutDlg->GetWindowRect(&box);
    const int left = screen.GetDeviceCaps(HORZRES) / 2 - box.Width() / 2;
    const int top = screen.GetDeviceCaps(VERTRES) / 2 - box.Height() / 2;
    g_pAboutDlg->MoveWindow(left, top, box.Width(), box.Height());
    g_pAboutDlg->ShowWindow(SW_SHOW);
}

void CVorloPCApp::OnFileNew()
{
    g_bSkipModelSelect = 0;
    // Both catalogue files must be there before a document is made.
    CFile spe, typ;
    if (!spe.Open(ModelListPath(g_strAppDir, g_strResLibName), CFile::modeRead) ||
        !typ.Open(CapacityFilePath(g_strAppDir, MODEL_FAMILY_FIRST), CFile::modeRead)) {
        MessageDlg.ShowText(IDS_CANNOT_FIND_FILES);
        return;
    }
    spe.Close();
    typ.Close();
    g_pCurrentView = nullptr;
    if (fbd::CMainFrame* frame = MainFrame())
        g_pCurrentView = frame->ActiveDiagramView();
    g_pDocTemplate->OpenDocumentFile(nullptr, TRUE);
}

void CVorloPCApp::OnFileOpen()
{
    CString filter = LoadText(IDS_OPEN_FILTER);
    CString ext = filter.GetLength() >= 4 ? filter.Mid(filter.GetLength() - 4, 3) : CString("vfb");
    CFileDialog dlg(TRUE, ext, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    if (dlg.DoModal() != IDOK)
        return;
    OpenDiagram(dlg.GetPathName());
}

CDocument* CVorloPCApp::OpenDiagram(const CString& path)
{
    CString file = vlm::FileNameOf(path);
    CString ext = vlm::FileExtensionOf(path);
    ext.MakeUpper();
    if (ext != "VFB" && ext != "WFB") {
        // Another editor's program says which editor opens it, whatever its name.
        if (CVorloPCDoc::RefuseLadderProgram(path))
            return nullptr;
        CMessageDlg dlg;
        dlg.Caption = LoadText(IDS_MESSAGE_CAPTION);
        dlg.Text = LoadText(IDS_CANNOT_OPEN_KIND) + "\n" + path;
        dlg.DoModal();
        return nullptr;
    }
    CDocument* result = nullptr;
    for (POSITION pos = g_pDocTemplate->GetFirstDocPosition(); pos;) {
        CDocument* doc = g_pDocTemplate->GetNextDoc(pos);
        if (doc->GetPathName() == path) {
            POSITION vp = doc->GetFirstViewPosition();
            if (CView* v = vp ? doc->GetNextView(vp) : nullptr)
                if (CFrameWnd* f = v->GetParentFrame()) {
                    f->BringWindowToTop();
                    if (auto* child = dynamic_cast<CMDIChildWnd*>(f))
                        child->MDIActivate();
                }
            // Chosen again: it is the most recent file now.
            AddToRecentFileList(path);
            result = doc;
            break;
        }
    }
    if (!result)
        result = g_pDocTemplate->OpenDocumentFile(path, TRUE);
    // A refused file leaves the pane to the diagram that stays active.
    if (fbd::CMainFrame* frame = MainFrame(); frame && result)
        frame->SetFileNameText(file);
    return result;
}

void CVorloPCApp::OnCloseAllFiles()
{
    // Collected first: closing takes documents out of the template's list.
    std::vector<CVorloPCDoc*> docs;
    for (POSITION pos = g_pDocTemplate->GetFirstDocPosition(); pos;)
        if (auto* d = dynamic_cast<CVorloPCDoc*>(g_pDocTemplate->GetNextDoc(pos)))
            docs.push_back(d);
    for (CVorloPCDoc* d : docs)
        d->CloseWithQuestion(); // a Cancel keeps that one; the walk goes on
}

void CVorloPCApp::OnLanguage(UINT nID)
{
    CConfirmDlg dlg;
    if (dlg.AskText(IDS_LANGUAGE_QUESTION) != IDOK)
        return;
    const char* lib = LanguageLibraryOfCommand(nID);
    // The launcher's key is made when missing: no installer makes it on this
    // desktop, and without it the choice would be lost.
    HKEY key = nullptr;
    CString sub = LoadText(IDS_LAUNCHER_KEY);
    bool stored = false;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, sub, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
        stored = RegSetValueEx(key, "LanguageName", 0, REG_SZ, reinterpret_cast<const BYTE*>(lib),
                               DWORD(std::strlen(lib) + 1)) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    if (!stored)
        MessageDlg.ShowText(IDS_LANGUAGE_NOT_STORED);
}

void CVorloPCApp::OnUpdateLanguage(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(g_strResLibName == LanguageLibraryOfCommand(pCmdUI->m_nID));
}
