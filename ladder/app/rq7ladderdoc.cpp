#include "ladder/app/rq7ladderdoc.h"
#include "platform/core/paths.h"

#include "platform/gui/filedlg.h"
#include "ladder/app/ladcatalog.h"
#include "ladder/model/ladderfile.h"
#include "ladder/app/ladmainfrm.h"
#include "ladder/app/ladselectmodel.h"
#include "ladder/view/ladres.h"
#include "ladder/app/rq7ladderapp.h"
#include "ladder/view/rq7ladderview.h"
#include "shell/programkind.h"

const CString ContactLetterSet = "IXZQYMTCRGixzqymtcrg";
const CString RegisterPrefixes[5] = {"N", "V", "A", "T", "C"};

namespace {

void SetFileNamePane(const CString& name)
{
    if (lad::CMainFrame* frame = LadMainFrame())
        frame->SetPaneTextDirect(0, name);
}

} // namespace

IMPLEMENT_DYNCREATE(CRQ7LADDERDoc, CDocument)

BEGIN_MESSAGE_MAP(CRQ7LADDERDoc, CDocument)
    ON_COMMAND(ID_FILE_SAVE, &CRQ7LADDERDoc::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CRQ7LADDERDoc::OnFileSaveAs)
END_MESSAGE_MAP()

CRQ7LADDERDoc::CRQ7LADDERDoc()
{
    LadCatalogue c = ReadLadCatalogue(MODEL_FAMILY_FIRST);
    m_strModelDescriptions.Copy(c.Descriptions);
    m_nModelCount = c.ModelCount();
    if (c.Result != CATALOGUE_OK) {
        m_dlgMessage.ShowText(IDS_LAD_MISSING_FILES);
        return; // no catalogue and no current model
    }
    m_pModelCatalogue = std::move(c.Records);
    m_pCurrentModel = std::make_unique<CModelType>();
}

CRQ7LADDERDoc::~CRQ7LADDERDoc() = default;

CRQ7LADDERView* CRQ7LADDERDoc::FirstView() const
{
    POSITION pos = GetFirstViewPosition();
    return pos ? dynamic_cast<CRQ7LADDERView*>(GetNextView(pos)) : nullptr;
}

void CRQ7LADDERDoc::Serialize(CArchive& ar)
{
    CRQ7LADDERView* view = FirstView();
    if (!view)
        AfxThrowArchiveException(CArchiveException::genericException);
    CLadderFileDoc fileDoc;
    fileDoc.ModelCode = m_nModelCode;
    fileDoc.ModelIndex = m_nModelIndex;
    fileDoc.StationId = m_nStationId;
    if (ar.IsStoring()) {
        WriteLadderProgram(ar, view->Program(), fileDoc);
        return;
    }
    // The file's model code is identified as a relay's would be, by the
    // edition's tables; only the view's model-list position changes here.
    fileDoc.IdentifyModel = [view](int modelCode) {
        view->CheckModuleModel(modelCode, 1);
        return view->ModelListIndex();
    };
    CLadderFileResult r = ReadLadderProgram(ar, view->Program(), fileDoc);
    if (!r.Ok()) // the program stays as it was; the open reports the failure
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The identified model is the document's: its position, its code, the
    // file's station number and the model's name in the status bar.
    view->SetDocumentModel(fileDoc.ModelIndex, fileDoc.StationId);
    view->RefreshScrollRange();
    // The loaded program is the first state the undo ring keeps.
    view->ResetUndoRing();
    view->SaveUndoSnapshot();
}

BOOL CRQ7LADDERDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    // A new program has one name, whether the window is new or reused by
    // File New: the title and pane 0 say the same.
    SetTitle(LoadText(IDS_LAD_NEW_PROGRAM_NAME));
    CRQ7LADDERApp* app = LadApp();
    m_nModelIndex = app ? app->m_nNewModelIndex : 0;
    CRQ7LADDERView* view = FirstView();
    m_nModelCode = (view ? view->Program().ModelIndexToCode(m_nModelIndex) : 0) & 0xFF;
    if (m_pCurrentModel)
        m_pCurrentModel->Index = m_nModelIndex;
    if (lad::CMainFrame* frame = LadMainFrame()) {
        frame->SetStatusText(4, app ? app->m_strNewModelName : CString());
        frame->SetStatusText(0, LoadText(IDS_LAD_NEW_PROGRAM_NAME));
    }
    if (view) {
        // The status bar names the station the new program is for, as the
        // relay panel's SET page does.
        view->LinkState().ShowStationNumber(m_nStationId);
        view->SetModelListIndex(m_nModelIndex);
        view->SaveUndoSnapshot();
        view->LayoutPanel(1, 0, 0);
    }
    SetModifiedFlag(FALSE);
    if (app)
        app->m_bDocumentCreated = 1;
    return TRUE;
}

void CRQ7LADDERDoc::OnCloseDocument()
{
    // The document may delete itself here: everything needed afterwards is
    // taken first.
    CDocTemplate* tmpl = GetDocTemplate();
    auto* frame = dynamic_cast<lad::CMainFrame*>(AfxGetMainWnd());
    CDocument::OnCloseDocument();
    if (frame && frame->GetSafeHwnd() && (!tmpl || !tmpl->GetFirstDocPosition()))
        frame->ShowNoProgramPanes();
}

void CRQ7LADDERDoc::ReportSaveLoadException(const char* lpszPathName, CException* e, BOOL bSaving,
                                            UINT nIDPDefault)
{
    if (bSaving) {
        CDocument::ReportSaveLoadException(lpszPathName, e, bSaving, nIDPDefault);
        return;
    }
    // A file the system refused to open says why (missing, a folder, not
    // readable, no regular file).
    auto* fileError = dynamic_cast<CFileException*>(e);
    if (fileError && fileError->m_lOsError > 0 && lpszPathName && *lpszPathName) {
        AfxMessageBox(OpenRefusedText(lpszPathName, *fileError), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The file could not be read, or its content is no ladder program this
    // editor can read (cut short, another format, damaged).
    const bool unreadable = fileError != nullptr;
    CString text;
    AfxFormatString1(text, unreadable ? IDS_LAD_OPEN_UNREADABLE : IDS_LAD_OPEN_DAMAGED,
                     lpszPathName ? lpszPathName : "");
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

BOOL CRQ7LADDERDoc::RefuseDiagram(const char* path)
{
    if (shell::ProgramFileKindOf(path) != shell::ProgramFileKind::Diagram)
        return FALSE;
    CString text;
    AfxFormatString1(text, IDS_LAD_OPEN_DIAGRAM, path);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
}

BOOL CRQ7LADDERDoc::OnOpenDocument(const char* lpszPathName)
{
    // A diagram is told as one: the diagram editor opens it.
    if (RefuseDiagram(lpszPathName))
        return FALSE;
    if (!CDocument::OnOpenDocument(lpszPathName))
        return FALSE;
    m_bUntitled = 0;
    SetFileNamePane(vlm::FileNameOf(lpszPathName));
    if (CRQ7LADDERApp* app = LadApp())
        app->m_bDocumentCreated = 1;
    return TRUE;
}

BOOL CRQ7LADDERDoc::SaveToFile(const CString& path, int)
{
    lad::CMainFrame* frame = LadMainFrame();
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    auto* view = child ? dynamic_cast<CRQ7LADDERView*>(child->GetActiveView()) : nullptr;
    if (view && !view->CheckProgram())
        return FALSE;
    return OnSaveDocument(path);
}

CString CRQ7LADDERDoc::AskSavePath(CString& shown)
{
    CString filter = LoadText(IDS_LAD_FILE_FILTER);
    CString ext = LadDefaultExtension();
    CFileDialog dlg(FALSE, ext, GetTitle(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    if (dlg.DoModal() != IDOK)
        return CString();
    CString path = dlg.GetPathName();
    shown = dlg.GetFileName();
    if (path.GetLength() < 4 || path.Right(4) != "." + ext)
        path += "." + ext;
    return path;
}

BOOL CRQ7LADDERDoc::SaveUnderChosenName()
{
    CString shown;
    CString path = AskSavePath(shown);
    if (path.IsEmpty())
        return FALSE;
    // A refused, failed or cancelled save leaves the program as it was:
    // untitled stays untitled, no name adopted, no recent-file entry, the
    // modified flag kept.
    if (!SaveToFile(path))
        return FALSE;
    SetPathName(path);
    SetFileNamePane(shown);
    m_bUntitled = 0;
    return TRUE;
}

BOOL CRQ7LADDERDoc::AskModel(CWnd* owner, LadModelChoice& choice)
{
    lad::CSelectModelDlg dlg(owner);
    dlg.m_nModelIndex = choice.ModelIndex;
    dlg.m_nFamily = choice.Family;
    dlg.m_nExtension = choice.Extension;
    dlg.m_bFamilyChoiceAllowed = choice.FamilyChoiceAllowed;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    choice.ModelIndex = dlg.m_nModelIndex;
    choice.ModelName = dlg.m_strModelName;
    choice.Extension = dlg.m_nExtension;
    choice.Family = dlg.m_nFamily;
    return TRUE;
}

BOOL CRQ7LADDERDoc::SaveProgram()
{
    if (!m_bUntitled)
        return SaveToFile(GetPathName());
    return SaveUnderChosenName();
}

BOOL CRQ7LADDERDoc::SaveProgramAs()
{
    if (CRQ7LADDERView* view = FirstView())
        if (!view->CheckProgram())
            return FALSE;
    return SaveUnderChosenName();
}

BOOL CRQ7LADDERDoc::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = GetPathName();
    if (name.IsEmpty())
        name = GetTitle();
    if (name.IsEmpty())
        name = LoadText(IDS_LAD_UNTITLED_NAME);
    else
        name = vlm::FileNameOf(name);
    CString prompt;
    AfxFormatString1(prompt, IDS_LAD_SAVE_CHANGES, name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL, IDS_LAD_SAVE_CHANGES)) {
    case IDCANCEL: return FALSE;
    case IDNO: return TRUE;
    default: break;
    }
    // Yes: the program is closed only once it really was written.
    return SaveProgram();
}
