// Documents and document templates.
//
// A document holds the data one file stores and has one or more views. It is
// read and written through CArchive (Serialize); a save goes through CFile's
// safe save, so a failed save never damages the file it replaces; a save
// that fails says why (the folder or the file is read-only, the disk is full,
// ...), and so does a file that cannot be opened (it does not exist, is a
// folder, may not be read, or is no regular file: a pipe or a device is never
// opened in a way that waits). A save over the document's own file that changed on disk since the
// document read or wrote it asks first whether to overwrite it. Closing a
// modified document asks "Save changes to ...?" (Yes saves, No discards,
// Cancel keeps it open).
//
// A document template ties a document class to its frame and view classes
// and to its resource id: the string of that id is the document strings
// ("\nUntitled\nFBD\nFBD Files (*.vfb)\n.vfb\nFBD.Document\nFBD Document"),
// the menu and accelerators of that id belong to its child frames.
#pragma once
#include "platform/core/file.h"
#include "platform/gui/frame.h"

#include <list>

class CArchive;
class CException;

// The texts of a save's messages ("%1" the file, "%2" the system's words) in
// the resource libraries of both editors; without them the English texts of
// doc.cpp are shown.
enum : UINT {
    IDS_SAVE_FOLDER_READ_ONLY = 0xE010,
    IDS_SAVE_FILE_READ_ONLY = 0xE011,
    IDS_SAVE_DISK_READ_ONLY = 0xE012,
    IDS_SAVE_DISK_FULL = 0xE013,
    IDS_SAVE_FOLDER_MISSING = 0xE014,
    IDS_SAVE_SYSTEM_REFUSED = 0xE015,
    IDS_SAVE_CHANGED_ON_DISK = 0xE016,
    // Why a file could not be opened ("%1" the file, "%2" the system's words).
    IDS_OPEN_MISSING = 0xE017,
    IDS_OPEN_FOLDER = 0xE018,
    IDS_OPEN_NOT_READABLE = 0xE019,
    IDS_OPEN_NOT_REGULAR = 0xE01A,
    IDS_OPEN_SYSTEM_REFUSED = 0xE01B,
    // A save written over its file in place that a killed program left
    // unfinished ("%1" the file, "%2" the copy of what was being saved).
    IDS_SAVE_INTERRUPTED = 0xE01C,
    // A save in place refused for want of room for its copy ("%2" the
    // folders that keep such copies).
    IDS_SAVE_COPY_DISK_FULL = 0xE01D,
};

// Tells the user, one message each, of the saves in place that killed
// programs left unfinished: of the file `file`, or of every file when it is
// empty (a program's start). Each is told once; its copy stays.
void ReportInterruptedSaves(const CString& file = CString());

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const char* lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const char* lpszPathName);
    virtual BOOL OnSaveDocument(const char* lpszPathName);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive& ar);
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual BOOL SaveModified();
    virtual void PreCloseFrame(CFrameWnd*) {}
    virtual void OnChangedViewList();
    virtual void ReportSaveLoadException(const char* lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
    // The message of a file the system refused to open: the file and why.
    static CString OpenRefusedText(const char* lpszPathName, const CFileException& e);
    // Saves under lpszPathName, or asks for a name when it is null.
    virtual BOOL DoSave(const char* lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();
    void UpdateFrameCounts();

    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    CPtrList m_viewList;
    BOOL m_bModified = FALSE;
    BOOL m_bAutoDelete = TRUE;
    BOOL m_bEmbedded = FALSE;

protected:
    // Whether to write over `path`: TRUE unless it is the file this document
    // last read or wrote, it changed on disk since, and the user says No.
    BOOL ConfirmOverwriteOfChangedFile(const char* lpszPathName);

    DECLARE_MESSAGE_MAP()

private:
    // The file this document last read or wrote, and its stamp then.
    CString m_strFileOnDisk;
    vlm::FileStamp m_stampOnDisk;
};

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative,
                      yesAlreadyOpen };

    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);
    ~CDocTemplate() override;

    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
    virtual void LoadTemplate();
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    virtual Confidence MatchDocType(const char* lpszPathName, CDocument*& rpDocMatch);

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    // The menu of m_nIDResource, when the library has one: loaded when the
    // first frame of the template asks for it, so a program that starts with
    // no document builds only the menu it shows.
    HMENU SharedMenu();
    CMenu* m_pMenuShared = nullptr;
    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;

private:
    bool m_bMenuLoaded = false;
};

// One document at a time in the application's main frame: New and Open
// reuse the open document (after asking to save it) and its frame; the first
// frame made becomes the application's main window.
class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                       const CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;
    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

    CDocument* m_pOnlyDoc = nullptr;
};

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                      const CRuntimeClass* pViewClass);
    ~CMultiDocTemplate() override;
    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

    CPtrList m_docList;
    UINT m_nUntitledCount = 0;
};
