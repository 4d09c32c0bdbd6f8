// The application's file, recent-file and help commands. The editor shows
// one program at a time: New resets the program of the open window, Open
// makes the new program window first and then closes the one before. Before
// a program is replaced the user is asked to leave monitoring or the
// simulation and to save unsaved changes; any refusal, and a save that does
// not happen, keeps the program on screen.
#include "ladder/app/rq7ladderapp.h"

#include "platform/core/paths.h"
#include "platform/gui/filedlg.h"
#include "ladder/app/ladcatalog.h"
#include "ladder/app/ladmainfrm.h"
#include "ladder/editors/editorres.h"
#include "ladder/view/ladres.h"
#include "ladder/app/ladselectmodel.h"
#include "ladder/app/rq7ladderdoc.h"
#include "ladder/view/rq7ladderview.h"
#include "ladder/model/ladconstants.h"

namespace {

// A file this editor does not open by its name: a diagram says which editor
// opens it; anything else names the file.
void ShowWrongKind(const CString& path)
{
    if (CRQ7LADDERDoc::RefuseDiagram(path))
        return;
    CMessageDlg dlg;
    dlg.Caption = LoadText(IDS_LAD_MESSAGE_CAPTION);
    dlg.Text = LoadText(IDS_LAD_WRONG_KIND) + "\n" + path;
    dlg.DoModal();
}

// The program opened in place of the one in `previous` starts off line, as a
// new one does: a link the replaced program held closes, and the user is
// told so.
void CloseReplacedLink(CMDIChildWnd* previous)
{
    auto* view = previous ? dynamic_cast<CRQ7LADDERView*>(previous->GetActiveView()) : nullptr;
    if (!view || !view->LinkOpen())
        return;
    AfxMessageBox(LoadText(IDS_LAD_LINK_CLOSED), MB_OK);
    view->DropLink();
}

} // namespace

BOOL CRQ7LADDERApp::ProgramOnScreen(CRQ7LADDERView*& view, CRQ7LADDERDoc*& doc) const
{
    view = nullptr;
    doc = nullptr;
    if (!m_bDocumentCreated)
        return FALSE;
    // A program window closed in the meantime counts as no program.
    view = ActiveLadderView();
    doc = view ? dynamic_cast<CRQ7LADDERDoc*>(view->GetDocument()) : nullptr;
    return view && doc;
}

BOOL CRQ7LADDERApp::PrepareReplacement(BOOL offerSave, int* panelMode)
{
    CRQ7LADDERView* view = nullptr;
    CRQ7LADDERDoc* doc = nullptr;
    if (!ProgramOnScreen(view, doc))
        return TRUE;
    view->HideFindWindows();
    if (panelMode)
        *panelMode = view->PanelMode();
    if (!view->AskLeaveRunningModes())
        return FALSE;
    return !offerSave || OfferSave(doc);
}

BOOL CRQ7LADDERApp::OfferSave(CRQ7LADDERDoc* doc)
{
    if (!doc->IsModified())
        return TRUE;
    lad::CMainFrame* frame = MainFrame();
    const CString text = LoadText(IDS_LAD_SAVE_QUESTION), caption = LoadText(IDS_LAD_MESSAGE_CAPTION);
    const UINT type = MB_YESNOCANCEL | MB_ICONINFORMATION;
    const int answer = frame ? frame->MessageBox(text, caption, type) : AfxMessageBox(text, type);
    if (answer == IDNO)
        return TRUE;
    if (answer != IDYES)
        return FALSE;
    // Yes goes on only once the program really was written.
    return doc->SaveProgram();
}

void CRQ7LADDERApp::ApplySmallProgramChoice(CRQ7LADDERView* view, int smallProgram)
{
    view->Program().SmallProgram = smallProgram;
    if (smallProgram == 1 && view->Program().ProgramRows == 300) {
        view->Program().DisplayedRows -= 100;
        view->Program().ProgramRows = 200;
        view->OnInitialUpdate();
    } else if (smallProgram == 0 && view->Program().ProgramRows == 200) {
        view->Program().DisplayedRows += 100;
        view->Program().ProgramRows = 300;
        view->OnInitialUpdate();
    }
    view->Program().FreeCellCount = 4 * view->Program().ProgramRows;
    view->Invalidate();
}

void CRQ7LADDERApp::AfterProgramOpened(int panelMode)
{
    CRQ7LADDERView* view = ActiveLadderView();
    if (!view)
        return;
    view->KeepPanelMode(panelMode);
    if (panelMode) {
        view->LayoutPanel(1, 0, 0);
        view->Invalidate();
        view->SetTimer(LAD_TIMER_PANEL_BLINK, 400);
    }
    if (lad::CMainFrame* frame = MainFrame()) {
        frame->ShowLinkState(view);
        frame->RecalcLayout();
    }
}

void CRQ7LADDERApp::OnFileNew()
{
    // The very files the document and Select Model read.
    if (!LadCatalogueFilesPresent()) {
        m_dlgMessage.ShowText(IDS_LAD_MISSING_FILES);
        return;
    }
    CRQ7LADDERView* view = nullptr;
    CRQ7LADDERDoc* doc = nullptr;
    if (!ProgramOnScreen(view, doc)) {
        lad::CSelectModelDlg dlg;
        dlg.m_nModelIndex = 0;
        dlg.m_nFamily = MODEL_FAMILY_FIRST;
        dlg.m_nExtension = 0;
        if (dlg.DoModal() != IDOK)
            return;
        m_nNewModelIndex = dlg.m_nModelIndex;
        m_strNewModelName = dlg.m_strModelName;
        m_nNewExtension = dlg.m_nExtension;
        m_pCurrentDoc = dynamic_cast<CRQ7LADDERDoc*>(m_pDocTemplate->OpenDocumentFile(nullptr, TRUE));
        CRQ7LADDERView* created = ActiveLadderView();
        if (!m_pCurrentDoc || !created)
            return;
        created->ExtensionSetting() = m_nNewExtension;
        ApplySmallProgramChoice(created, dlg.m_nFamily);
        if (CMDIChildWnd* child = ActiveProgramWindow()) {
            child->ShowWindow(SW_SHOWMAXIMIZED);
            child->InitialUpdateFrame(m_pCurrentDoc, TRUE);
        }
        return;
    }

    int panelMode = 0;
    const int linkWasOpen = view->LinkOpen();
    m_nNewModelIndex = doc->m_nModelIndex;
    if (!PrepareReplacement(TRUE, &panelMode))
        return;

    lad::CSelectModelDlg dlg;
    dlg.m_nModelIndex = m_nNewModelIndex;
    dlg.m_nFamily = MODEL_FAMILY_FIRST;
    dlg.m_nExtension = 0;
    if (dlg.DoModal() != IDOK)
        return;

    view->ResetForNewProgram();
    view->KeepPanelMode(panelMode);
    view->ScrollToRow(0);

    m_bNoRecentEntry = 1;
    doc->SetPathName(LoadText(IDS_LAD_NEW_PROGRAM_NAME));
    m_bNoRecentEntry = 0;
    lad::CMainFrame* frame = MainFrame();
    if (frame)
        frame->SetStatusText(0, LoadText(IDS_LAD_NEW_PROGRAM_NAME));

    m_nNewModelIndex = dlg.m_nModelIndex;
    m_strNewModelName = dlg.m_strModelName;
    m_nNewExtension = dlg.m_nExtension;
    ApplySmallProgramChoice(view, dlg.m_nFamily);

    if (linkWasOpen) {
        // The new program starts off line: the port closes and the view no
        // longer says it is linked or monitoring.
        AfxMessageBox(LoadText(IDS_LAD_LINK_CLOSED), MB_OK);
        view->DropLink();
    }

    view->SetFocus();
    view->ExtensionSetting() = m_nNewExtension;
    doc->m_nModelIndex = m_nNewModelIndex;
    view->SetModelListIndex(m_nNewModelIndex);
    view->KeepPanelMode(panelMode);
    view->SetDocumentModel(m_nNewModelIndex, doc->m_nStationId);
    view->Invalidate();
    if (panelMode) {
        view->LayoutPanel(1, 0, 0);
        view->Invalidate();
        view->SetTimer(LAD_TIMER_PANEL_BLINK, 400);
    }

    doc->SetModifiedFlag(FALSE);
    if (frame) {
        frame->ShowLinkState(view);
        frame->RecalcLayout();
    }
    doc->m_bUntitled = 1;
    view->LayoutPanel(1, 0, 0);
    view->Invalidate();
    m_pCurrentDoc = doc;
}

void CRQ7LADDERApp::OnFileOpen()
{
    CMDIChildWnd* previous = ActiveProgramWindow();
    int panelMode = 0;
    if (!PrepareReplacement(TRUE, &panelMode))
        return;
    const CString ext = LadDefaultExtension();
    CFileDialog dlg(TRUE, ext, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LoadText(IDS_LAD_FILE_FILTER));
    if (dlg.DoModal() != IDOK)
        return;
    CString chosen = dlg.GetFileExt();
    CString expected = ext;
    chosen.MakeUpper();
    expected.MakeUpper();
    if (chosen != expected) {
        ShowWrongKind(dlg.GetPathName());
        return;
    }
    auto* opened = dynamic_cast<CRQ7LADDERDoc*>(m_pDocTemplate->OpenDocumentFile(dlg.GetPathName(), TRUE));
    if (!opened)
        return; // the document told why; the program before stays
    m_pCurrentDoc = opened;
    if (lad::CMainFrame* frame = MainFrame())
        frame->SetPaneTextDirect(0, dlg.GetFileName());
    if (previous && previous != ActiveProgramWindow()) {
        CloseReplacedLink(previous);
        previous->DestroyWindow();
    }
    AfterProgramOpened(panelMode);
}

int CRQ7LADDERApp::OpenNamedProgram(const CString& path)
{
    CMDIChildWnd* previous = ActiveProgramWindow();
    // Like the other commands, opening by name leaves monitoring (and its
    // worker) or the simulation only on the user's word.
    if (!PrepareReplacement(TRUE, nullptr))
        return 1;
    CString ext = vlm::FileExtensionOf(path), expected = LadDefaultExtension();
    ext.MakeUpper();
    expected.MakeUpper();
    // A name without an extension is judged by what the file holds: the
    // document opens a program and says why it refuses anything else.
    if (!ext.IsEmpty() && ext != expected) {
        ShowWrongKind(path);
        return 0;
    }
    auto* opened = dynamic_cast<CRQ7LADDERDoc*>(m_pDocTemplate->OpenDocumentFile(path, TRUE));
    if (!opened)
        return 0;
    m_pCurrentDoc = opened;
    if (lad::CMainFrame* frame = MainFrame())
        frame->SetPaneTextDirect(0, path);
    if (previous && previous != ActiveProgramWindow()) {
        CloseReplacedLink(previous);
        previous->DestroyWindow();
    }
    return 1;
}

BOOL CRQ7LADDERApp::OnOpenRecentFile(UINT nID)
{
    const int index = int(nID) - int(ID_FILE_MRU_FILE1);
    if (!m_pLadRecentFiles || index < 0 || index >= m_pLadRecentFiles->GetSize())
        return FALSE;
    int panelMode = 0;
    // A refusal ends the command here: passed on, the framework's own
    // recent-file handler would open its entry all the same.
    if (!PrepareReplacement(FALSE, &panelMode))
        return TRUE;
    const CString path = (*m_pLadRecentFiles)[index];
    if (!OpenNamedProgram(path)) {
        m_pLadRecentFiles->Remove(index);
        return TRUE;
    }
    AfterProgramOpened(panelMode);
    return TRUE;
}

// New From Link: a new program window beside the open one, then the link
// command of its view: the user chooses the port, and the link identifies the
// relay and makes its model the program's.
void CRQ7LADDERApp::OnNewWithLink()
{
    // The very files the document reads.
    if (!LadCatalogueFilesPresent()) {
        m_dlgMessage.ShowText(IDS_LAD_MISSING_FILES);
        return;
    }
    auto* doc = dynamic_cast<CRQ7LADDERDoc*>(m_pDocTemplate->OpenDocumentFile(nullptr, TRUE));
    CRQ7LADDERView* view = ActiveLadderView();
    if (!doc || !view || view->GetDocument() != doc)
        return;
    m_pCurrentDoc = doc;
    if (CMDIChildWnd* child = ActiveProgramWindow()) {
        child->ShowWindow(SW_SHOWMAXIMIZED);
        if (lad::CMainFrame* frame = MainFrame())
            frame->SetStatusText(4, m_strNewModelName);
        child->InitialUpdateFrame(doc, TRUE);
    }
    // The next program starts from the catalogue's first model.
    m_nNewModelIndex = 0;
    m_strNewModelName = doc->m_pModelCatalogue.empty() ? CString() : doc->m_pModelCatalogue.front().Mode;
    view->ExtensionSetting() = 0;
    view->OnLinkComPort();
}

void CRQ7LADDERApp::OnHelpFile()
{
    LadOpenHelpFile(m_pMainWnd);
}

CAboutDlg::CAboutDlg() : CDialog(IDD_LAD_ABOUTBOX) {}

void CRQ7LADDERApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}
