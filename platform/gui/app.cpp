/*
 * Runs an application from start to exit on top of Qt. AfxWinMain makes sure a QApplication
 * exists, then drives the one registered CWinApp through its two initialisers, the event loop and
 * ExitInstance. The constructor registers that object in g_app, so it must exist before AfxWinMain
 * is called. File commands, the command line and the recent-file menu lead to
 * CWinApp::OpenDocumentFile, which lets the document templates compete for a path. The recent
 * files are held in memory by CRecentFileList, read from the profile when the list is set up and
 * written back in ExitInstance.
 */
#include "platform/gui/print.h"
#include "platform/gui/app.h"
#include "platform/gui/bars.h"
#include "platform/gui/cursor.h"
#include "platform/gui/dcimpl.h"
#include "platform/gui/filedlg.h"
#include "platform/gui/modal.h"
#include "platform/gui/paintthreads.h"
#include "platform/gui/desktoptypes.h"
#include "platform/gui/profile.h"
#include "platform/gui/qtsettings.h"
#include "platform/gui/standardicons.h"
#include "platform/core/paths.h"
#include "platform/core/threads.h"
#include "platform/core/timeutil.h"
#include "platform/gui/view.h"
#include "platform/gui/wndimpl.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include <cstdlib>
#include <map>
#include <memory>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

namespace {
// Set by the CWinApp constructor and cleared by its destructor. It does not own the object.
CWinApp* g_app = nullptr;
} // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

void AfxEnableControlContainer() {}

BOOL PostThreadMessage(DWORD idThread, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a QApplication there is no event queue to post to, so the call fails instead of
    // keeping the message for later.
    if (!qApp || idThread != vlm::UiThreadId())
        return FALSE;
    // Taken now, outside the lambda, so that the message carries the time it was posted and not
    // the time it was delivered.
    const DWORD posted = GetTickCount();
    QMetaObject::invokeMethod(
        qApp,
        [message, wParam, lParam, posted]() {
            MSG msg;
            msg.message = message;
            msg.wParam = wParam;
            msg.lParam = lParam;
            msg.time = posted;
            CWinApp* app = AfxGetApp();
            // This runs before the target is looked up because PreTranslateMessage gets a pointer
            // to the message and may fill in msg.hwnd.
            if (app && app->PreTranslateMessage(&msg))
                return;
            if (CWnd* target = msg.hwnd ? CWnd::FromHandle(msg.hwnd) : nullptr)
                target->SendMessage(msg.message, msg.wParam, msg.lParam);
        },
        Qt::QueuedConnection);
    // TRUE says only that the message was queued, not that anything will take it.
    return TRUE;
}

void AfxPostQuitMessage(int nExitCode)
{
    PostQuitMessage(nExitCode);
}

// ---------------------------------------------------------------- CCommandLineInfo

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL)
{
    CString p(pszParam);
    if (bFlag) {
        // Switches compare without regard to case, and an unknown one is ignored. "Embedding" and
        // "Automation" set their own flags and leave the shell command as it was.
        if (p.CompareNoCase("p") == 0)
            m_nShellCommand = FilePrint;
        else if (p.CompareNoCase("pt") == 0)
            m_nShellCommand = FilePrintTo;
        else if (p.CompareNoCase("dde") == 0)
            m_nShellCommand = FileDDE;
        else if (p.CompareNoCase("Unregister") == 0 || p.CompareNoCase("Unregserver") == 0)
            m_nShellCommand = AppUnregister;
        else if (p.CompareNoCase("Embedding") == 0)
            m_bRunEmbedded = TRUE;
        else if (p.CompareNoCase("Automation") == 0)
            m_bRunAutomated = TRUE;
        // A switch ends here, so it can never be taken for a file or printer name.
        return;
    }
    // The first plain argument is the file and, after "pt" only, the second is the printer: "/pt
    // a.txt lp" gives FilePrintTo, "a.txt" and "lp". Further plain arguments are dropped.
    if (m_strFileName.IsEmpty()) {
        m_strFileName = p;
        // Only the two commands that need no file turn into FileOpen. A print or DDE switch given
        // earlier keeps its command.
        if (m_nShellCommand == FileNew || m_nShellCommand == FileNothing)
            m_nShellCommand = FileOpen;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) {
        m_strPrinterName = p;
    }
}

// ---------------------------------------------------------------- CWinApp

CWinApp::CWinApp(const char* lpszAppName)
{
    if (lpszAppName)
        m_appName = lpszAppName;
    // Without a name the program file's name serves: the same whether the
    // object is a global made before main or made once Qt runs.
    if (m_appName.IsEmpty()) {
        // With "/usr/bin/edit" the last slash is at 8 and Mid(9) gives "edit". Without a slash
        // ReverseFind gives -1, so Mid(0) keeps the whole name.
        const CString exe = vlm::ModuleFileName();
        m_appName = exe.Mid(exe.ReverseFind('/') + 1);
    }
    // Points into m_appName's own buffer, so it has to be fetched again whenever m_appName
    // changes.
    m_pszAppName = m_appName.GetString();
    g_app = this;
    // The profile works under the application name alone until SetRegistryKey supplies a key.
    vlm::SetProfileKey(CString(), m_appName);
    vlm::SetAppMainWndResolver(&AfxGetMainWnd);
}

CWinApp::~CWinApp()
{
    // The application owns its recent-file list and every template handed to AddDocTemplate.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    for (CDocTemplate* t : m_templates)
        delete t;
    m_templates.clear();
    // If another CWinApp was constructed later, g_app belongs to that one and must stay.
    if (g_app == this)
        g_app = nullptr;
}

int CWinApp::ExitInstance()
{
    // Add and Remove change the list in memory only. An override that doesn't call this base
    // version must write the list itself, or the session's changes are lost.
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    return 0;
}

namespace {

// The start-up measurement (bench/startup/startup.py): with VLM_QUIT_WHEN_SHOWN
// set, the program ends as soon as its first window (the main frame, or the
// dialog of a dialog program) has painted once.
class QuitWhenShown : public QObject {
public:
    QuitWhenShown() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The filter sits on the application and so sees the events of every object. Only a paint
        // of a widget whose window is visible counts.
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window()->isVisible()) {
            // Removed at once, so that later paints don't start further timers.
            qApp->removeEventFilter(this);
            // Once this paint is done; nothing of the program runs after it.
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        // The paint event still has to reach its widget, so it is not consumed.
        return false;
    }
};

} // namespace

int CWinApp::Run()
{
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    QMetaObject::Connection c;
    // Qt emits aboutToBlock when the event loop is about to wait for events, which serves as the
    // idle moment. OnIdle's result is not used, so returning TRUE does not bring another call.
    if (d)
        c = QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, qApp, [this]() { OnIdle(0); });
    int code = QApplication::exec();
    // The lambda holds this object, so the connection must not outlast the loop.
    if (d)
        QObject::disconnect(c);
    int exitCode = ExitInstance();
    // A nonzero result from ExitInstance wins. If it returns 0, the loop's own code is kept: exec
    // giving 3 and ExitInstance giving 0 returns 3.
    return exitCode ? exitCode : code;
}

BOOL CWinApp::OnIdle(LONG)
{
    // Tool bars and panes follow their commands' states.
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    // A main window that is not a frame, such as a dialog, or a frame without a window has no bars
    // to update here.
    if (frame && frame->GetSafeHwnd()) {
        frame->OnUpdateCmdUIBars();
        if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(frame))
            if (CMDIChildWnd* child = mdi->MDIGetActive())
                child->OnUpdateCmdUIBars();
    }
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    return m_pMainWnd ? m_pMainWnd->PreTranslateMessage(pMsg) : FALSE;
}

// Call this before LoadStdProfileSettings, which reads the recent files at once from whichever
// profile key is set at that time. A null key counts as empty.
void CWinApp::SetRegistryKey(const char* key)
{
    m_registryKey = key ? key : "";
    m_pszRegistryKey = m_registryKey.GetString();
    // The profile name is taken from the application name only while it is empty, so one set
    // beforehand is kept.
    if (m_profileName.IsEmpty()) {
        m_profileName = m_appName;
        m_pszProfileName = m_profileName.GetString();
    }
    vlm::SetProfileKey(m_registryKey, m_profileName);
}

void CWinApp::SetRegistryKey(UINT nID)
{
    CString s;
    s.LoadString(nID);
    SetRegistryKey(s);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // An earlier list is dropped without being written, so unsaved entries in it are lost.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    // The message map covers sixteen recent-file commands, and an entry beyond them could not be
    // opened. With 0 there is no list at all, which is why its users test the pointer.
    if (nMaxMRU > 16)
        nMaxMRU = 16;
    if (nMaxMRU > 0) {
        m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", int(nMaxMRU));
        m_pRecentFileList->ReadList();
    }
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* def)
{
    CString v;
    if (vlm::ReadProfileString(section, entry, v))
        return v;
    return CString(def ? def : "");
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value)
{
    return vlm::WriteProfileString(section, entry, value);
}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int nDefault)
{
    CString v;
    if (!vlm::ReadProfileString(section, entry, v))
        return UINT(nDefault);
    char* end = nullptr;
    long r = std::strtol(v.GetString(), &end, 10);
    // Digits at the start are enough: "12px" gives 12, while "abc" or an empty text moves no
    // pointer and gives the default. A stored -1 comes back as the largest UINT and is -1 again
    // once cast to int.
    return end && end != v.GetString() ? UINT(r) : UINT(nDefault);
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int nValue)
{
    CString s;
    s.Format("%d", nValue);
    return vlm::WriteProfileString(section, entry, s);
}

// Takes ownership of the template. The order of the calls matters: the first template serves File
// New and supplies the filter of File Open.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate)
        m_templates.push_back(pTemplate);
}

// A POSITION here is not a pointer but an index counted from 1, so that null can mean the end.
POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_templates.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t(1));
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    auto i = reinterpret_cast<std::uintptr_t>(pos);
    if (i == 0 || i > m_templates.size()) {
        pos = nullptr;
        return nullptr;
    }
    CDocTemplate* t = m_templates[i - 1];
    // With two templates, position 1 returns the first and becomes 2, then 2 returns the second
    // and becomes null, which ends the caller's loop.
    pos = i < m_templates.size() ? reinterpret_cast<POSITION>(i + 1) : nullptr;
    return t;
}

CDocument* CWinApp::OpenDocumentFile(const char* lpszFileName)
{
    if (m_templates.empty())
        return nullptr;
    CDocTemplate* best = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocument* open = nullptr;
    for (CDocTemplate* t : m_templates) {
        CDocument* doc = nullptr;
        CDocTemplate::Confidence c = t->MatchDocType(lpszFileName, doc);
        // The comparison is strict, so of two equally confident templates the one added first
        // wins. A template answering noAttempt is never chosen, and if all do, the result is null.
        if (c > bestMatch) {
            bestMatch = c;
            best = t;
        }
        if (c == CDocTemplate::yesAlreadyOpen) {
            open = doc;
            // No later template can improve on a document that is already open, so the search
            // stops.
            break;
        }
    }
    if (open) {
        // Already open: bring its window forward.
        POSITION pos = open->GetFirstViewPosition();
        if (pos) {
            CView* v = open->GetNextView(pos);
            if (CFrameWnd* f = v->GetParentFrame()) {
                f->ActivateFrame();
                // An MDI child must also be made the active one inside its main frame.
                if (auto* child = dynamic_cast<CMDIChildWnd*>(f))
                    child->MDIActivate();
            }
        }
        return open;
    }
    return best ? best->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(const char* lpszPathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

BOOL CWinApp::SaveAllModified()
{
    // Stops at the first template that refuses. Templates asked before it may already have saved
    // their documents.
    for (CDocTemplate* t : m_templates)
        if (!t->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (CDocTemplate* t : m_templates)
        t->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount()
{
    int n = 0;
    // GetNextDoc is called only to move the position on; the document it returns is not needed.
    for (CDocTemplate* t : m_templates)
        for (POSITION pos = t->GetFirstDocPosition(); pos; t->GetNextDoc(pos))
            ++n;
    return n;
}

// The name goes in as the suggestion and comes out as the choice. A modal hook is asked first, and
// the Qt dialog opens only if the hook leaves the question unanswered.
BOOL CWinApp::DoPromptFileName(CString& fileName, UINT, DWORD, BOOL bOpenFileDialog, CDocTemplate* pTemplate)
{
    CString filterName, ext;
    if (pTemplate) {
        pTemplate->GetDocString(filterName, CDocTemplate::filterName);
        pTemplate->GetDocString(ext, CDocTemplate::filterExt);
    }
    vlm::ModalRequest req;
    req.kind = vlm::ModalRequest::FileDialog;
    req.openFile = bOpenFileDialog;
    // A name without a folder is offered where the user last opened or saved
    // a file, else in the home folder.
    QString start = vlm::ToQString(fileName);
    if (start.isEmpty())
        start = vlm::ToQString(vlm::StartFolder());
    else if (QFileInfo(start).isRelative())
        start = QDir(vlm::ToQString(vlm::StartFolder())).filePath(start);
    // An empty name stays empty in the request, so the start folder is not passed off as a file
    // name.
    req.fileName = fileName.IsEmpty() ? fileName : vlm::FromQString(start);
    req.filter = filterName;
    req.defaultExt = ext;
    int answer = vlm::AskModalHook(req);
    // An answer of -1 means that the hook did not decide. Any other answer is final: IDOK takes
    // the name from the request, and the rest count as cancelled.
    if (answer != -1) {
        if (answer != IDOK)
            return FALSE;
        fileName = req.fileName;
        return !fileName.IsEmpty();
    }
    QString filter;
    // The extension carries its dot: "Text" and ".txt" become "Text|*.txt|", which QtFilterOf
    // turns into Qt's form. Without a filter name the extension stands in for it.
    if (!ext.IsEmpty())
        filter = vlm::ToQString(CFileDialog::QtFilterOf((filterName.IsEmpty() ? ext : filterName) + "|*" + ext + "|"));
    filter += filter.isEmpty() ? QStringLiteral("All Files (*)") : QStringLiteral(";;All Files (*)");
    QWidget* parent = m_pMainWnd ? m_pMainWnd->GetWidget() : nullptr;
    // Stays alive until the function returns and so covers the file dialog opened below.
    const vlm::QtSettingsKeptPrivate keptPrivate;
    QString chosen = bOpenFileDialog ? QFileDialog::getOpenFileName(parent, QString(), start, filter)
                                     : QFileDialog::getSaveFileName(parent, QString(), start, filter);
    // Qt returns an empty name on cancel. The caller's fileName is then left unchanged.
    if (chosen.isEmpty())
        return FALSE;
    // When saving with ".txt", "report" becomes "report.txt", while a name that has some suffix
    // already is kept as typed.
    if (!bOpenFileDialog && !ext.IsEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += vlm::ToQString(ext);
    fileName = vlm::FromQString(chosen);
    return TRUE;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    std::vector<CString> args = m_args;
    // Arguments given through SetArguments take precedence. Qt's list starts with the program
    // itself, hence the loop from 1.
    if (args.empty() && qApp) {
        QStringList all = QCoreApplication::arguments();
        for (int i = 1; i < all.size(); ++i)
            args.push_back(vlm::FromQString(all[i]));
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        CString a = args[i];
        BOOL flag = FALSE;
        // A second slash marks a path: "/p" is a switch but "/home/a.txt" is a file. A lone "-" or
        // "/" is also passed on as a plain argument.
        if (!a.IsEmpty() && (a[0] == '-' || a[0] == '/') && a.GetLength() > 1 && a.Find('/', 1) < 0) {
            flag = TRUE;
            a = a.Mid(1);
        }
        info.ParseParam(a, flag, i + 1 == args.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNothing: return TRUE;
    case CCommandLineInfo::FileNew:
        // Sent as a command first, so that a program's own handler for ID_FILE_NEW is preferred.
        // OnFileNew steps in only if nothing handled it.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        // Success is judged by whether a main window exists by now, not by whether a document was
        // made.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
    case CCommandLineInfo::FileDDE:
        if (info.m_strFileName.IsEmpty())
            return TRUE;
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::AppUnregister:
    case CCommandLineInfo::AppRegister: return FALSE;
    default: return TRUE;
    }
}

void CWinApp::RegisterShellFileTypes(BOOL)
{
    for (CDocTemplate* t : m_templates) {
        CString ext, typeId, typeName;
        t->GetDocString(ext, CDocTemplate::filterExt);
        t->GetDocString(typeId, CDocTemplate::regFileTypeId);
        t->GetDocString(typeName, CDocTemplate::regFileTypeName);
        // A template lacking an extension or a type id can't be registered and is passed over.
        if (!ext.IsEmpty() && !typeId.IsEmpty())
            vlm::RegisterDocumentType(m_appName, ext, typeId, typeName);
    }
}

HCURSOR CWinApp::LoadCursor(UINT nID) const
{
    return LoadCursorFromLibrary(nID);
}

HCURSOR CWinApp::LoadCursor(const char* name) const
{
    // Only a number packed into the pointer can be looked up. A real text name gives null.
    return IS_INTRESOURCE(name) ? LoadCursorFromLibrary(UINT(reinterpret_cast<std::uintptr_t>(name))) : nullptr;
}

HCURSOR CWinApp::LoadStandardCursor(const char* name) const
{
    return LoadStandardCursorHandle(name);
}

HICON CWinApp::LoadIcon(UINT nID) const
{
    return LoadIconFromLibrary(nID);
}

void CWinApp::OnFileNew()
{
    if (m_templates.empty())
        return;
    m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString name;
    if (!DoPromptFileName(name, 0, 0, TRUE, m_templates.empty() ? nullptr : m_templates.front()))
        return;
    // The dialog offered the first template's filter, but the chosen file is matched against all
    // templates.
    OpenDocumentFile(name);
}

BOOL CWinApp::ShowDialogHelp(CWnd*, UINT)
{
    return FALSE;
}

void CWinApp::OnFilePrintSetup()
{
    vlm::PrintSetup(m_pMainWnd);
}

void CWinApp::OnAppExit()
{
    // Asks the main window to close instead of ending the loop directly, so the window's own
    // WM_CLOSE handling runs.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return FALSE;
    int index = int(nID - ID_FILE_MRU_FILE1);
    // An id below the first command wraps round in the subtraction and shows up as a negative
    // index. FALSE tells the command routing that nothing was handled here.
    if (index < 0 || index >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[index].IsEmpty())
        return FALSE;
    // A file that can't be opened leaves the list. The command still counts as handled.
    if (!OpenDocumentFile((*m_pRecentFileList)[index]))
        m_pRecentFileList->Remove(index);
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (!m_pRecentFileList) {
        pCmdUI->Enable(FALSE);
        return;
    }
    m_pRecentFileList->UpdateMenu(pCmdUI);
}

// ---------------------------------------------------------------- CRecentFileList

CRecentFileList::CRecentFileList(UINT nStart, const char* section, const char* entryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nStart(nStart), m_strSectionName(section), m_strEntryFormat(entryFormat), m_nSize(std::max(0, nSize)),
      m_nMaxDisplayLength(nMaxDispLen), m_arrNames(std::size_t(std::max(0, nSize)))
{
}

int CRecentFileList::Count() const
{
    int n = 0;
    // The array keeps m_nSize slots throughout, and an empty string marks an unused one, so the
    // entries have to be counted.
    for (const CString& s : m_arrNames)
        if (!s.IsEmpty())
            ++n;
    return n;
}

void CRecentFileList::Add(const char* lpszPathName)
{
    if (!lpszPathName || !*lpszPathName || m_nSize == 0)
        return;
    // Copied before the slots shift, since the caller may pass a pointer to the text of one of
    // them.
    CString path(lpszPathName);
    // An entry already in the list moves to the top.
    int found = m_nSize - 1;
    for (int i = 0; i < m_nSize; ++i)
        if (m_arrNames[std::size_t(i)] == path) {
            found = i;
            break;
        }
    // Slots above the found one move down by one. In [A, B, C], adding B gives [B, A, C]. Adding D
    // finds nothing, so the last slot is given up: [D, A, B].
    for (int i = found; i > 0; --i)
        m_arrNames[std::size_t(i)] = m_arrNames[std::size_t(i - 1)];
    m_arrNames[0] = path;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    for (int i = nIndex; i + 1 < m_nSize; ++i)
        m_arrNames[std::size_t(i)] = m_arrNames[std::size_t(i + 1)];
    // The list closes up over the removed entry but keeps its size, so the last slot must be
    // emptied or it would repeat the one before.
    m_arrNames[std::size_t(m_nSize - 1)].Empty();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, const char*, int, BOOL) const
{
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[std::size_t(nIndex)].IsEmpty())
        return FALSE;
    CString path = m_arrNames[std::size_t(nIndex)];
    if (m_nMaxDisplayLength > 0 && path.GetLength() > m_nMaxDisplayLength) {
        // Shorten from the front, keeping the file name.
        int slash = path.ReverseFind('/');
        CString name = slash >= 0 ? path.Mid(slash + 1) : path;
        // The 4 is the length of ".../". With a limit of 30, "/home/user/projects/docs/report.txt"
        // has a 10-character name, so 16 are kept: "/home/user/proje.../report.txt", exactly 30.
        // If nothing would be kept, the name stands alone, even when it is longer than the limit.
        int keep = m_nMaxDisplayLength - name.GetLength() - 4;
        path = keep > 0 ? path.Left(keep) + ".../" + name : name;
    }
    strName = path;
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* menu = pCmdUI->m_pMenu;
    // Fetched before the first replacement, while the item still has its own text, so that an
    // empty list can show it again later.
    if (m_strOriginal.IsEmpty() && menu)
        menu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (Count() == 0) {
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (!menu)
        return;
    // Replace the entries from the first one on with the list.
    for (int i = 0; i < m_nSize; ++i)
        menu->DeleteMenu(pCmdUI->m_nID + UINT(i), MF_BYCOMMAND);
    // Deleting by command id above also clears the entries of an earlier update. The new ones go
    // in from the place of the item being updated.
    UINT pos = pCmdUI->m_nIndex;
    int shown = 0;
    for (int i = 0; i < m_nSize; ++i) {
        CString name;
        if (!GetDisplayName(name, i, nullptr, 0))
            continue;
        // A single "&" in a menu text marks the shortcut letter, so one in a path is doubled to be
        // shown as it is.
        name.Replace("&", "&&");
        CString text;
        // The digit is the shortcut. With m_nStart 0 the first entry gets 1, the tenth 0 and the
        // eleventh 1 again.
        text.Format("&%d %s", (i + 1 + int(m_nStart)) % 10, name.GetString());
        // The position follows the entries shown but the id follows the slot, so OnOpenRecentFile
        // finds the right path even if an empty slot was skipped.
        menu->InsertMenu(pos + UINT(shown), MF_STRING | MF_BYPOSITION, pCmdUI->m_nID + UINT(i), text);
        ++shown;
    }
    // Left on the last inserted item, so that a caller walking the menu goes on behind the new
    // entries. At least one was shown, since Count was not 0, so this can't fall below pos.
    pCmdUI->m_nIndex = pos + UINT(shown) - 1;
    pCmdUI->m_nIndexMax = UINT(menu->GetMenuItemCount());
    // Marks the enabled state as settled, as a call of Enable would.
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList()
{
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        entry.Format(m_strEntryFormat.GetString(), i + 1);
        CString v;
        // A missing entry empties its slot, so reading again leaves no old path behind. Entry
        // names count from 1: slot 0 is "File1".
        m_arrNames[std::size_t(i)] = vlm::ReadProfileString(m_strSectionName, entry, v) ? v : CString();
    }
}

void CRecentFileList::WriteList()
{
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        entry.Format(m_strEntryFormat.GetString(), i + 1);
        // Empty slots are written too, so that a removed path doesn't survive in the profile.
        vlm::WriteProfileString(m_strSectionName, entry, m_arrNames[std::size_t(i)]);
    }
}

// ---------------------------------------------------------------- entry

int AfxWinMain(int argc, char** argv)
{
    std::unique_ptr<QApplication> own;
    // An application object made by the caller is used as it is and stays the caller's. One made
    // here is destroyed on return.
    if (!qApp)
        own = std::make_unique<QApplication>(argc, argv);
    vlm::KeepQtSettingsInSettingsFolder();
    vlm::SetUpPaintThreads();
    vlm::DeferStandardIcons();
    // Declared after the QApplication and so destroyed before it.
    std::unique_ptr<QuitWhenShown> probe;
    if (std::getenv("VLM_QUIT_WHEN_SHOWN"))
        probe = std::make_unique<QuitWhenShown>();
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    // InitInstance is not called if InitApplication fails.
    if (!app->InitApplication() || !app->InitInstance()) {
        // A failed start may already have made the main window, which is destroyed before
        // ExitInstance runs.
        if (app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd())
            app->m_pMainWnd->DestroyWindow();
        int code = app->ExitInstance();
        // A failed start never returns 0: if ExitInstance reports 0, the result is -1.
        return code ? code : -1;
    }
    return app->Run();
}
