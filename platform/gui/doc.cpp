/*
 * Creates documents with their frames and views, reads and writes them through archives, and asks
 * before unsaved work is lost. A template builds a document, then a frame around it, and only then
 * lets the document start empty or load a file. Document and views point at each other, and with
 * m_bAutoDelete set the document deletes itself when its last view goes, so code that opens or
 * closes frames switches that flag off meanwhile. Saving compares the file's stamp on disk with
 * the one remembered from the last open or save. Failures end in a message box and a FALSE or null
 * result.
 */
#include "platform/gui/app.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/inplacesave.h"
#include "platform/gui/filedlg.h"
#include "platform/gui/modal.h"
#include "platform/core/resourcelib.h"
#include "platform/gui/view.h"

#include <cstring>
#include <memory>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
    ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
END_MESSAGE_MAP()

namespace {
// The class library's prompts, used when the resource library has none.
constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF002;
constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 0xF003;
constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 0xF004;

// An entry that is missing and one that is present but empty both give the fallback, so a prompt
// never comes up blank.
CString Prompt(UINT id, const char* fallback)
{
    CString s;
    if (!s.LoadString(id) || s.IsEmpty())
        s = fallback;
    return s;
}

// A message for each reason the system gives, with the text shown when the
// resource library lacks it ("%1" the file, "%2" the system's own words).
template <typename Reason>
struct RefusalText {
    Reason reason;
    UINT id;
    const char* fallback;
};
constexpr RefusalText<vlm::WriteRefusal> kSaveRefusalTexts[] = {
    {vlm::WriteRefusal::FolderReadOnly, IDS_SAVE_FOLDER_READ_ONLY,
     "%1\n\nThis file cannot be saved: you may not write in its folder."},
    {vlm::WriteRefusal::FileReadOnly, IDS_SAVE_FILE_READ_ONLY, "%1\n\nThis file cannot be saved: it is read-only."},
    {vlm::WriteRefusal::DiskReadOnly, IDS_SAVE_DISK_READ_ONLY,
     "%1\n\nThis file cannot be saved: its disk is read-only."},
    {vlm::WriteRefusal::DiskFull, IDS_SAVE_DISK_FULL, "%1\n\nThis file cannot be saved: the disk is full."},
    {vlm::WriteRefusal::FolderMissing, IDS_SAVE_FOLDER_MISSING,
     "%1\n\nThis file cannot be saved: its folder does not exist."},
    {vlm::WriteRefusal::CopyDiskFull, IDS_SAVE_COPY_DISK_FULL,
     "%1\n\nThis file cannot be saved: it is written over in place, and the disk that would keep a copy of it "
     "meanwhile is full:\n%2"},
    {vlm::WriteRefusal::Other, IDS_SAVE_SYSTEM_REFUSED, "%1\n\nThis file cannot be saved (%2)."},
};
constexpr RefusalText<vlm::OpenRefusal> kOpenRefusalTexts[] = {
    {vlm::OpenRefusal::Missing, IDS_OPEN_MISSING, "%1\n\nThis file cannot be opened: it does not exist."},
    {vlm::OpenRefusal::Folder, IDS_OPEN_FOLDER, "%1\n\nThis file cannot be opened: it is a folder."},
    {vlm::OpenRefusal::NotReadable, IDS_OPEN_NOT_READABLE, "%1\n\nThis file cannot be opened: you may not read it."},
    {vlm::OpenRefusal::NotRegularFile, IDS_OPEN_NOT_REGULAR,
     "%1\n\nThis file cannot be opened: it is not a regular file."},
    {vlm::OpenRefusal::Other, IDS_OPEN_SYSTEM_REFUSED, "%1\n\nThis file cannot be opened (%2)."},
};

// Finds the entry for the reason and fills its placeholders; the order of the table does not
// matter. For DiskFull and /a/b.txt, with no library text, the result is "/a/b.txt", a blank line
// and "This file cannot be saved: the disk is full." A reason that has no entry gives the bare
// path, so a new enum value needs a row here to be explained.
template <typename Reason, std::size_t N>
CString RefusedText(const RefusalText<Reason> (&texts)[N], Reason reason, const char* path, const CString& why)
{
    for (const RefusalText<Reason>& t : texts) {
        if (t.reason != reason)
            continue;
        // The file's name goes in last: nothing in it is taken for a placeholder.
        CString text = Prompt(t.id, t.fallback);
        text.Replace("%2", why);
        text.Replace("%1", path);
        return text;
    }
    return CString(path);
}

// The system's words for an error, in the locale's UTF-8.
CString SystemWords(int osError) { return CString::FromUtf8(std::strerror(osError)); }

// What a save that the system refused says: the file and why (for a copy
// that found no room, the folders that had none).
CString SaveRefusedText(const char* path, const CFileException& e)
{
    const int err = int(e.m_lOsError);
    const vlm::WriteRefusal reason = vlm::WhyWriteFailed(err, path);
    if (reason != vlm::WriteRefusal::CopyDiskFull)
        return RefusedText(kSaveRefusalTexts, reason, path, SystemWords(err));
    // For this reason "%2" stands for a list of folders, one per line, and not for the system's
    // words.
    CString folders;
    for (const std::string& folder : vlm::InPlaceSaveCopy::Folders()) {
        if (!folders.IsEmpty())
            folders += "\n";
        folders += CString::FromUtf8(folder);
    }
    return RefusedText(kSaveRefusalTexts, reason, path, folders);
}

// Both separators count, whatever the platform: "/docs/a.txt" has its last slash at 5, so Mid(6)
// gives "a.txt". Without a separator both searches give -1 and the path comes back whole.
CString FileTitleOf(const CString& path)
{
    int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return slash >= 0 ? path.Mid(slash + 1) : path;
}
} // namespace

// Shows one box for each interrupted save found for the file, naming the file and the kept copy.
// The built-in English text steps in when formatting the library string gives nothing.
void ReportInterruptedSaves(const CString& file)
{
    for (const vlm::InterruptedSave& save : vlm::TakeInterruptedSaves(file)) {
        CString text;
        AfxFormatString2(text, IDS_SAVE_INTERRUPTED, save.File, save.Copy);
        if (text.IsEmpty())
            text = save.File +
                   "\n\nThe last save of this file was interrupted before it was complete, so the file may be "
                   "damaged. What was being saved is kept complete in:\n" +
                   save.Copy;
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
}

// ---------------------------------------------------------------- CDocument

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views still attached forget their document.
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;) {
        auto* v = static_cast<CView*>(m_viewList.GetNext(pos));
        v->m_pDocument = nullptr;
    }
    // The template keeps a pointer to the document, so it must be told before the memory goes;
    // otherwise its document walk would reach a deleted object.
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const char* lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

// The title becomes the bare file name, and SetTitle then refreshes the frames. Callers in this
// code come here only after the file was read or written successfully, so a failed save keeps the
// old path.
void CDocument::SetPathName(const char* lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName;
    SetTitle(FileTitleOf(m_strPathName));
    vlm::NoteFileUsed(m_strPathName);
    if (bAddToMRU)
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
}

// A null view or one already listed is ignored, which keeps each view in the list at most once;
// RemoveView relies on that, as it takes out a single entry.
void CDocument::AddView(CView* pView)
{
    if (!pView || m_viewList.Find(pView))
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (!pos)
        return;
    m_viewList.RemoveAt(pos);
    // The back pointer is cleared before OnChangedViewList, because that call may delete this
    // document. After removing what may be the last view, a caller must not touch the document
    // unless it has switched m_bAutoDelete off.
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // A document whose last view went away closes.
    if (m_viewList.IsEmpty() && m_bAutoDelete) {
        OnCloseDocument();
        // Nothing may follow the close here: OnCloseDocument ends with "delete this" when
        // m_bAutoDelete is set.
        return;
    }
    UpdateFrameCounts();
}

POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.GetHeadPosition();
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(const_cast<CPtrList&>(m_viewList).GetNext(rPosition));
}

// Passes a change to each view except the sender, which is expected to have shown it already; a
// null sender reaches them all. The position moves on before OnUpdate is called, so it no longer
// rests on the entry of the view being updated.
void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* v = GetNextView(pos);
        if (v != pSender)
            v->OnUpdate(pSender, lHint, pHint);
    }
}

// Goes by views, so a frame that holds two views of the document refreshes its title twice, and a
// view without a parent frame is passed over.
void CDocument::UpdateFrameCounts()
{
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* v = GetNextView(pos);
        if (CFrameWnd* f = v->GetParentFrame())
            f->OnUpdateFrameTitle(TRUE);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    // Cleared after DeleteContents, so that a flag set while emptying the document does not leave
    // a new one marked as changed.
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The base class stores nothing. A document class overrides this for both directions, as
// OnOpenDocument and OnSaveDocument call the same method with a loading or a storing archive.
void CDocument::Serialize(CArchive&) {}

// Replaces the contents with those of the file. If the file cannot be opened, the old contents are
// still there; once reading has begun they are gone, and a failure leaves an emptied document. The
// path name is not set here: the caller does that after a TRUE result.
BOOL CDocument::OnOpenDocument(const char* lpszPathName)
{
    // A save of this file that a killed program left unfinished is told
    // first: the file may be damaged, and what was saved is kept.
    ReportInterruptedSaves(lpszPathName);
    CFile file;
    CFileException fe;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    // What killed saves of the file left beside it is of no use.
    vlm::RemoveLeftTempFiles(lpszPathName);
    // Taken from the open file before reading, so a later change by another program shows up as a
    // difference when the document is saved.
    const vlm::FileStamp stamp = file.GetStamp();
    DeleteContents();
    // A failed read returns without clearing the flag, and CSingleDocTemplate::OpenDocumentFile
    // looks at it to decide whether the reused document must be reset.
    SetModifiedFlag(TRUE); // dirty while the file is read
    try {
        // With bNoFlushOnDelete the archive does not flush when an exception unwinds it, so the
        // explicit Close below is what completes a good run. The archive is declared after the
        // file and inside the try block, so it is gone before the handler calls Abort.
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
        file.Close();
    } catch (CException* e) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        // Library exceptions are thrown by pointer and must be released with Delete, after the
        // report has read the reason from them. The fe above lives on the stack and needs no such
        // call.
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    m_strFileOnDisk = lpszPathName;
    m_stampOnDisk = stamp;
    return TRUE;
}

// Asks first if the file changed on disk, then writes the whole document. Only a completed save
// clears the modified flag and moves the remembered file and stamp; after a refusal or an error
// they stay as they were, so the document still counts as unsaved.
BOOL CDocument::OnSaveDocument(const char* lpszPathName)
{
    if (!ConfirmOverwriteOfChangedFile(lpszPathName))
        return FALSE;
    // CFile writes beside the target and replaces it only once the whole
    // document is written; a failure leaves the old file as it was.
    CFile file;
    CFileException fe;
    if (!file.Open(lpszPathName, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
        // Closing is part of the save and stays inside the try block: the target is replaced at
        // this point, and an error here must be reported like one during writing.
        file.Close();
    } catch (CException* e) {
        file.Abort();
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    m_strFileOnDisk = lpszPathName;
    // Read from the path after Close, since the finished file has just taken the place of the old
    // one and the earlier stamp no longer fits.
    m_stampOnDisk = vlm::StampOf(lpszPathName);
    return TRUE;
}

// Asks only when the target is the file this document last read or wrote, compared as system
// paths. A different target, a file that has since vanished or an unchanged stamp all give TRUE
// without a question. The default button is No, so a hasty Enter does not overwrite someone else's
// change.
BOOL CDocument::ConfirmOverwriteOfChangedFile(const char* lpszPathName)
{
    if (!lpszPathName || m_strFileOnDisk.IsEmpty() || vlm::OsPath(m_strFileOnDisk) != vlm::OsPath(lpszPathName))
        return TRUE;
    const vlm::FileStamp now = vlm::StampOf(lpszPathName);
    if (!now.exists || now == m_stampOnDisk)
        return TRUE;
    CString prompt = Prompt(IDS_SAVE_CHANGED_ON_DISK,
                            "%1\n\nThis file has changed on disk since it was opened or last saved.\n"
                            "Do you want to overwrite it?");
    prompt.Replace("%1", lpszPathName);
    return AfxMessageBox(prompt, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

CString CDocument::OpenRefusedText(const char* lpszPathName, const CFileException& e)
{
    const int err = int(e.m_lOsError);
    return RefusedText(kOpenRefusalTexts, vlm::WhyOpenFailed(err), lpszPathName ? lpszPathName : "", SystemWords(err));
}

// The detailed text needs a file exception with a positive system error and a path to name.
// Anything else, such as an archive format error, gets the general prompt, with the path added on
// its own line when there is one.
void CDocument::ReportSaveLoadException(const char* lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    // A file the system refused to open or to save says why, in its words.
    auto* fileError = dynamic_cast<CFileException*>(e);
    if (fileError && fileError->m_lOsError > 0 && lpszPathName && *lpszPathName) {
        AfxMessageBox(bSaving ? SaveRefusedText(lpszPathName, *fileError) : OpenRefusedText(lpszPathName, *fileError),
                      MB_ICONEXCLAMATION);
        return;
    }
    CString text = Prompt(nIDPDefault, bSaving ? "Failed to save document." : "Failed to open document.");
    if (lpszPathName && *lpszPathName)
        text += CString("\n") + lpszPathName;
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

// Closes the windows of all views, empties the document and, if m_bAutoDelete was set, deletes it.
// It does not ask about unsaved changes; SaveModified must have been called before. The caller
// must not use the document afterwards.
void CDocument::OnCloseDocument()
{
    // Views must not delete the document while their frames close.
    BOOL autoDelete = m_bAutoDelete;
    // With the flag still set, removing the last view would enter this method again through
    // OnChangedViewList and delete the document in the middle of the loop.
    m_bAutoDelete = FALSE;
    // Each pass must take at least the head view off the list or the loop would never end.
    // Destroying one frame may remove several views, so the head is fetched anew every time.
    while (!m_viewList.IsEmpty()) {
        auto* view = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* frame = view->GetParentFrame();
        bool destroyed = false;
        if (frame && frame->GetSafeHwnd()) {
            PreCloseFrame(frame);
            destroyed = frame->DestroyWindow();
        } else if (view->GetSafeHwnd()) {
            destroyed = view->DestroyWindow();
        }
        // A view that outlived its window (or had none) is let go here.
        if (!destroyed || (!m_viewList.IsEmpty() && m_viewList.GetHead() == view))
            RemoveView(view);
    }
    // The saved value is put back because a document that is not deleted automatically lives on,
    // empty, and may be given views again.
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

// Only the last frame showing the document has to ask. With views in frames A and B, closing A
// finds the view in B and returns TRUE at once; closing B later leads to SaveModified.
BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame)
{
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* v = GetNextView(pos);
        if (v->GetParentFrame() != pFrame)
            return TRUE; // another window still shows the document
    }
    return SaveModified();
}

// TRUE means the caller may go on and discard the document. No gives TRUE without saving, Cancel
// gives FALSE, and Yes gives the result of the save, so a failed save or a cancelled file dialog
// also stops the close.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : FileTitleOf(m_strPathName);
    if (name.IsEmpty())
        name = "Untitled";
    CString prompt = Prompt(AFX_IDP_ASK_TO_SAVE, "Save changes to %1?");
    prompt.Replace("%1", name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    default: return TRUE;
    }
}

BOOL CDocument::DoFileSave()
{
    if (m_strPathName.IsEmpty())
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

// A null or empty path means the user must choose one. The dialog then starts from the current
// path or, for a document never saved, from its title plus the template's extension: "Doc1" and
// ".txt" suggest "Doc1.txt". With bReplace FALSE the document keeps its own path and title after
// writing.
BOOL CDocument::DoSave(const char* lpszPathName, BOOL bReplace)
{
    CString newName = lpszPathName ? lpszPathName : "";
    if (newName.IsEmpty()) {
        newName = m_strPathName;
        if (newName.IsEmpty()) {
            newName = m_strTitle;
            CString ext;
            if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty())
                newName += ext;
        }
        CWinApp* app = AfxGetApp();
        if (!app || !app->DoPromptFileName(newName, 0, 0, FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

// ---------------------------------------------------------------- CDocTemplate

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    LoadTemplate();
}

CDocTemplate::~CDocTemplate()
{
    delete m_pMenuShared;
    if (m_hAccelTable)
        DestroyAcceleratorTable(m_hAccelTable);
}

void CDocTemplate::LoadTemplate()
{
    m_strDocStrings.LoadString(m_nIDResource);
    if (!m_hAccelTable)
        m_hAccelTable = LoadAcceleratorsFromLibrary(m_nIDResource);
}

// Loads the menu on first use and keeps it for the template's lifetime. The flag is set before
// loading, so a menu that cannot be loaded is not tried again on each call. The template owns the
// CMenu, and callers get only its handle.
HMENU CDocTemplate::SharedMenu()
{
    if (!m_bMenuLoaded) {
        m_bMenuLoaded = true;
        auto menu = std::make_unique<CMenu>();
        if (menu->LoadMenu(m_nIDResource)) {
            m_hMenuShared = menu->GetSafeHmenu();
            m_pMenuShared = menu.release();
        }
    }
    return m_hMenuShared;
}

// The strings lie in one text, separated by newlines. For "A\nB\nC" and index 1, the loop skips
// one newline and start becomes 2; the next newline is at 3, so Mid(2, 1) gives "B". An index past
// the last string gives FALSE and an empty result, while an empty string between two newlines
// gives TRUE.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    int start = 0;
    for (int i = 0; i < int(index); ++i) {
        int nl = m_strDocStrings.Find('\n', start);
        if (nl < 0)
            return FALSE;
        start = nl + 1;
    }
    int end = m_strDocStrings.Find('\n', start);
    rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return TRUE;
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

// Builds the document from its runtime class. An object of another type is deleted and null
// returned. AddDocument is reached through the derived template, which also enters the document in
// its own record.
CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    CObject* obj = m_pDocClass->CreateObject();
    auto* doc = dynamic_cast<CDocument*>(obj);
    if (!doc) {
        delete obj;
        return nullptr;
    }
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // Tells the frame which document, view class and template to build its contents from. It lives
    // on the stack and serves only while LoadFrame runs.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (!m_pFrameClass)
        return nullptr;
    CObject* obj = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(obj);
    if (!frame) {
        delete obj;
        return nullptr;
    }
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        if (!frame->GetSafeHwnd())
            delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Stops at the first document whose prompt is cancelled or whose save fails; documents handled
// before it stay saved.
BOOL CDocTemplate::SaveAllModified()
{
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        CDocument* doc = GetNextDoc(pos);
        if (!doc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    while (pos) {
        // The position moves on before the close, because closing may delete the document and take
        // its entry out of the list.
        CDocument* doc = GetNextDoc(pos);
        doc->OnCloseDocument();
    }
}

// An open document counts only when its path is exactly the same string, case included. After that
// the ending decides without regard to case: with ".txt" as the extension, "A.TXT" gives
// yesAttemptNative. Any other path still gives yesAttemptForeign, never a refusal.
CDocTemplate::Confidence CDocTemplate::MatchDocType(const char* lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        CDocument* doc = GetNextDoc(pos);
        if (doc->GetPathName() == lpszPathName) {
            rpDocMatch = doc;
            return yesAlreadyOpen;
        }
    }
    CString ext;
    if (GetDocString(ext, filterExt) && !ext.IsEmpty()) {
        CString path(lpszPathName);
        if (path.GetLength() >= ext.GetLength() && path.Right(ext.GetLength()).CompareNoCase(ext) == 0)
            return yesAttemptNative;
    }
    return yesAttemptForeign;
}

// ---------------------------------------------------------------- CMultiDocTemplate

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                     const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents still open outlive nothing: close what is left without questions.
    while (!m_docList.IsEmpty()) {
        // The documents are only unlinked, not deleted. Clearing their template pointer keeps a
        // later ~CDocument from calling RemoveDocument on a template that is gone.
        auto* doc = static_cast<CDocument*>(m_docList.GetHead());
        m_docList.RemoveHead();
        doc->m_pDocTemplate = nullptr;
    }
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_docList.GetHeadPosition();
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return static_cast<CDocument*>(const_cast<CPtrList&>(m_docList).GetNext(rPos));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    if (!m_docList.Find(pDoc))
        m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (POSITION pos = m_docList.Find(pDoc))
        m_docList.RemoveAt(pos);
}

// Numbers new documents from the template's name: with "Doc" and a count of 0 the title is "Doc1".
// The counter itself is raised in OpenDocumentFile.
void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString name;
    if (GetDocString(name, docName) && !name.IsEmpty()) {
        CString num;
        num.Format("%d", int(m_nUntitledCount + 1));
        name += num;
    } else {
        name = Prompt(AFX_IDS_UNTITLED, "Untitled");
    }
    pDocument->SetTitle(name);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible)
{
    CDocument* doc = CreateNewDocument();
    if (!doc) {
        AfxMessageBox("Failed to create empty document.", MB_ICONEXCLAMATION);
        return nullptr;
    }
    BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE; // the document must outlive a frame that fails
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    // Restored before the document is filled, since the failure paths below rely on it: destroying
    // the frame removes the last view, and that deletes the document.
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        AfxMessageBox("Failed to create empty document.", MB_ICONEXCLAMATION);
        delete doc;
        return nullptr;
    }
    if (!lpszPathName) {
        SetDefaultTitle(doc);
        if (!bMakeVisible)
            doc->m_bEmbedded = TRUE;
        if (!doc->OnNewDocument()) {
            frame->DestroyWindow(); // takes the document with its last view
            return nullptr;
        }
        // Counted only once the new document has succeeded, so a refused one does not use up a
        // number.
        ++m_nUntitledCount;
    } else {
        if (!doc->OnOpenDocument(lpszPathName)) {
            frame->DestroyWindow();
            return nullptr;
        }
        doc->SetPathName(lpszPathName);
    }
    // Comes last, so that the views get their first update from a document that is already filled.
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

// ---------------------------------------------------------------- CSingleDocTemplate

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc)
        m_pOnlyDoc->m_pDocTemplate = nullptr;
    m_pOnlyDoc = nullptr;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // The position is only a non-null token for "there is a document" and must never be
    // dereferenced; GetNextDoc tests it and sets it to null, so the usual loop runs exactly once.
    return m_pOnlyDoc ? reinterpret_cast<POSITION>(std::uintptr_t(1)) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* doc = rPos ? m_pOnlyDoc : nullptr;
    rPos = nullptr;
    return doc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // The comparison keeps the record intact when a document other than the current one is
    // removed.
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty())
        name = Prompt(AFX_IDS_UNTITLED, "Untitled");
    pDocument->SetTitle(name);
}

// Reuses the one document and its frame when they exist, and builds whatever is lacking. Null
// means that the user kept the old document, or that creating, starting or loading failed.
CDocument* CSingleDocTemplate::OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible)
{
    CDocument* doc = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    bool created = false;
    if (doc) {
        // The one document is reused: it goes only when the user lets it.
        if (!doc->SaveModified())
            return nullptr;
        POSITION pos = doc->GetFirstViewPosition();
        if (pos)
            frame = doc->GetNextView(pos)->GetParentFrame();
    } else {
        doc = CreateNewDocument();
        if (!doc) {
            AfxMessageBox("Failed to create empty document.", MB_ICONEXCLAMATION);
            return nullptr;
        }
        created = true;
    }
    if (!frame) {
        BOOL autoDelete = doc->m_bAutoDelete;
        doc->m_bAutoDelete = FALSE; // the document must outlive a frame that fails
        frame = CreateNewFrame(doc, nullptr);
        doc->m_bAutoDelete = autoDelete;
        if (!frame) {
            AfxMessageBox("Failed to create empty document.", MB_ICONEXCLAMATION);
            if (created)
                delete doc;
            return nullptr;
        }
        // Also set when an existing document just received a new frame, so that a later failure
        // destroys this frame and it can become the main window.
        created = true;
    }
    if (!lpszPathName) {
        SetDefaultTitle(doc);
        if (!bMakeVisible)
            doc->m_bEmbedded = TRUE;
        if (!doc->OnNewDocument()) {
            if (created)
                frame->DestroyWindow(); // takes the document with its last view
            return nullptr;
        }
    } else {
        if (!doc->OnOpenDocument(lpszPathName)) {
            if (created) {
                frame->DestroyWindow();
            } else if (doc->IsModified()) {
                // The failed read may have left part of a file: start afresh.
                SetDefaultTitle(doc);
                doc->OnNewDocument();
            }
            return nullptr;
        }
        doc->SetPathName(lpszPathName);
    }
    CWinApp* app = AfxGetApp();
    // The first frame becomes the application's main window; one that is already set is left
    // alone.
    if (created && app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}
