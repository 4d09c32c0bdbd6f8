/*
 * Keeps one diagram document: its model catalogue, chosen model, operand table and file path, and
 * moves them between the program file and the first view, through which the diagram is reached. A
 * new document gets its model from a dialog or from the index it already has. An opened one gets
 * it in Serialize, which the base OnOpenDocument calls and which reports a refusal through
 * ModelAccepted and LoadFailureId. Both save commands go through DoSaveDiagram and SaveToFile.
 * CloseWithQuestion asks about unsaved changes first, then OnCloseDocument asks about a running
 * simulation or monitor, and either question can keep the document open.
 */
#include "fbd/app/vorlopcdoc.h"

#include "fbd/dialogs/fbdres.h"
#include "platform/gui/filedlg.h"
#include "fbd/app/mainfrm.h"
#include "fbd/model/programfile.h"
#include "fbd/dialogs/selectmodel.h"
#include "fbd/app/vorlopcapp.h"
#include "fbd/view/vorlopcview.h"
#include "shell/programkind.h"

namespace {
CString ShownFileName(const CString& path)
{
    // Both separators count and the later one wins: "a/b\c.vfb" gives 3, hence "c.vfb". With
    // neither, both searches give -1 and the path is returned whole.
    int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return slash < 0 ? path : path.Mid(slash + 1);
}
} // namespace

CString DefaultExtensionOf(const CString& filter)
{
    // The extension of the filter's last "*.ext" pattern ("vfb" for
    // "RQ7 DUD Files(*.vfb)|*.vfb||"), without the trailing separators.
    int star = filter.ReverseFind('*');
    // A last pattern without a dot after the star, as in "*.*||" where the last star is followed
    // by a bar, gives an empty extension.
    if (star < 0 || star + 1 >= filter.GetLength() || filter[star + 1] != '.')
        return CString();
    CString ext = filter.Mid(star + 2);
    int bar = ext.Find('|');
    if (bar >= 0)
        ext = ext.Left(bar);
    // Matters when the last pattern stands in the description with no bar after it: "Files(*.vfb)"
    // leaves "vfb)" here, and the cut makes it "vfb".
    int paren = ext.Find(')');
    if (paren >= 0)
        ext = ext.Left(paren);
    return ext;
}

IMPLEMENT_DYNCREATE(CVorloPCDoc, CDocument)

BEGIN_MESSAGE_MAP(CVorloPCDoc, CDocument)
    ON_COMMAND(ID_FILE_SAVE, &CVorloPCDoc::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CVorloPCDoc::OnFileSaveAs)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &CVorloPCDoc::OnUpdateFileSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, &CVorloPCDoc::OnUpdateFileSave)
    ON_COMMAND(ID_FILE_CLOSE, &CVorloPCDoc::OnFileClose)
END_MESSAGE_MAP()

CVorloPCDoc::CVorloPCDoc()
{
    // A failed load is told to the user but does not stop construction; CatalogueLoaded keeps the
    // outcome. New and Open may later replace this first-family catalogue with another.
    CatalogueError error;
    CatalogueResult r = ::LoadModelCatalogue(g_strAppDir, g_strResLibName, MODEL_FAMILY_FIRST, Catalogue, &error);
    CatalogueLoaded = r == CATALOGUE_OK;
    if (!CatalogueLoaded)
        MessageDlg.ShowText(IDS_CANNOT_FIND_FILES);
    ModelCount = Catalogue.ModelCount();
    // An empty model until New or the file names the real one.
    SetCurrentModel(new CModelType);
    HeaderText = LoadText(IDS_FILE_HEADER);
}

CVorloPCDoc::~CVorloPCDoc() = default;

// Null when the document has no view yet or the first one is of another class, so callers test the
// result.
CVorloPCView* CVorloPCDoc::FirstView() const
{
    POSITION pos = GetFirstViewPosition();
    return pos ? dynamic_cast<CVorloPCView*>(GetNextView(pos)) : nullptr;
}

void CVorloPCDoc::Serialize(CArchive& ar)
{
    // The program file carries the first view's diagram and settings and
    // this document's model; it is read whole before anything changes.
    CVorloPCView* view = FirstView();
    if (!view)
        AfxThrowArchiveException(CArchiveException::genericException);
    CProgramFileContext ctx = CProgramFileContext::FromResources(g_strAppDir, g_strResLibName);
    CProgramDocInfo info;
    info.Header = HeaderText;
    info.ModelIndex = ModelIndex;
    info.StationId = StationNumber;
    info.Family = Family;
    info.FamilyValue = FamilyValue;
    info.Catalogue = Catalogue;
    // The table is lent to info by a move, which leaves OperandTable empty until a branch below
    // moves it back.
    info.Operands = std::move(OperandTable);
    if (ar.IsStoring()) {
        view->KeepRelaySettings();
        try {
            // What a simulation or monitoring shows never reaches the file.
            auto lock = view->Diagram().LockDiagram();
            // Declared after the lock and so destroyed before it: its clean-up runs while the lock
            // object still exists.
            COwnValuesInPlace own(view->Diagram());
            WriteProgramFile(ar, view->Diagram(), view->FileSettings(), info, ctx);
        } catch (...) {
            // Without this a failed save would leave the open document with no operand table.
            OperandTable = std::move(info.Operands);
            throw;
        }
        OperandTable = std::move(info.Operands);
        HeaderText = info.Header;
        return;
    }
    CProgramFileResult result = ReadProgramFile(ar, view->Diagram(), view->FileSettings(), info, ctx);
    // Serialize has no return value, so a refused file is recorded in two members that
    // OnOpenDocument reads once the base class returns. A result without a message id falls back
    // to the model type error.
    if (!result.Ok()) {
        OperandTable = std::move(info.Operands);
        // The diagram holds a plain pointer to a table this document owns, so it is set again
        // whenever the table has been moved.
        view->Diagram().m_pOperands = OperandTable.get();
        ModelAccepted = 0;
        LoadFailureId = result.MessageId ? result.MessageId : IDS_MODEL_TYPE_ERROR;
        return;
    }
    HeaderText = info.Header;
    ModelIndex = info.ModelIndex;
    StationNumber = info.StationId;
    Family = info.Family;
    FamilyValue = info.FamilyValue;
    Catalogue = std::move(info.Catalogue);
    Catalogue.Family = Family;
    ModelCount = Catalogue.ModelCount();
    OperandTable = std::move(info.Operands);
    view->Diagram().m_pOperands = OperandTable.get();
    // The index came from the file and is checked against the catalogue that came with it; one out
    // of range leaves CurrentModel as it was.
    if (Catalogue.IsValidIndex(ModelIndex)) {
        CurrentModel.reset(Catalogue.Records[std::size_t(ModelIndex)].Clone());
        CurrentModel->Index = ModelIndex;
    }
    view->TakeRelaySettings();
    view->SetPageCounts(view->Diagram().PageLayout().m_nPagesDown, view->Diagram().PageLayout().m_nPagesAcross);
}

BOOL CVorloPCDoc::OnNewDocument()
{
    if (fbd::CMainFrame* frame = FbdMainFrame())
        frame->ConstPaletteShown = 1;

    // One-shot path without the dialog: the flag is cleared here so that the next New asks again,
    // and the model is the one at the document's present ModelIndex.
    if (g_bSkipModelSelect) {
        if (!CDocument::OnNewDocument())
            return FALSE;
        g_pCurrentView = FirstView();
        g_bSkipModelSelect = 0;
        if (!Catalogue.IsValidIndex(ModelIndex))
            return FALSE;
        SetCurrentModel(Catalogue.Records[std::size_t(ModelIndex)].Clone());
        ApplyFamilyBlockLimit(Family);
        return TRUE;
    }

    // This is still the view that was active before New, since the application's OnFileNew stores
    // it there before the template makes this document.
    CVorloPCView* v = g_pCurrentView;
    const BOOL wasOnline = v && v->Online();
    const BOOL wasSimulating = v && v->Simulating();
    if (wasOnline)
        v->PauseMonitorTick(true);
    if (wasSimulating)
        v->PauseSimulationClock();
    fbd::CSelectModelDlg dlg;
    dlg.Family = MODEL_FAMILY_FIRST;
    // The modal dialog runs its own message loop, so timers would go on firing behind it, and
    // g_pCurrentView may change meanwhile. The saved view is touched again only if it is still the
    // current one.
    INT_PTR answer = dlg.DoModal();
    // The paused timers of the view run again, whatever the answer.
    if (v == g_pCurrentView && v) {
        if (wasOnline)
            v->ResumeMonitorTick(true);
        if (wasSimulating)
            v->ResumeSimulationClock();
    }
    // Leaving before the base call and the assignments below keeps a cancelled New from changing
    // this document's model data.
    if (answer != IDOK || !dlg.Catalogue.IsValidIndex(dlg.ChosenIndex))
        return FALSE;
    if (!CDocument::OnNewDocument())
        return FALSE;

    // The document keeps the catalogue of the family it was made for.
    Catalogue = dlg.Catalogue;
    ModelCount = Catalogue.ModelCount();
    Family = dlg.Family;
    FamilyValue = Family;
    Catalogue.Family = Family;
    ModelIndex = dlg.ChosenIndex;
    // Only the low byte is kept: a code of 0x123 would be stored as 0x23.
    ModelCode = ModelIndexToCode(ModelIndex) & 0xFF;
    CModelType* model = Catalogue.Records[std::size_t(ModelIndex)].Clone();
    model->Index = ModelIndex;
    SetCurrentModel(model);
    ApplyFamilyBlockLimit(Family);
    g_pCurrentView = FirstView();
    return TRUE;
}

BOOL CVorloPCDoc::SelectModel(int index, int stationNumber)
{
    // Checked before anything is assigned, so a bad index leaves the current model and station
    // number alone.
    if (!Catalogue.IsValidIndex(index)) {
        MessageDlg.ShowText(IDS_MODEL_TYPE_ERROR);
        return FALSE;
    }
    SetCurrentModel(Catalogue.Records[std::size_t(index)].Clone());
    StationNumber = stationNumber;
    if (fbd::CMainFrame* frame = FbdMainFrame())
        frame->SetStatusText(4, CurrentModel->Mode);
    return TRUE;
}

void CVorloPCDoc::WidenLabels()
{
    if (CVorloPCView* view = FirstView())
        view->Diagram().RelabelBlocks(CDiagramTransfer::WidenBlockLabel);
}

BOOL CVorloPCDoc::LoadModelCatalogue()
{
    // Loaded into a local first, so a failure leaves the document's present catalogue usable.
    CModelCatalogue fresh;
    if (::LoadModelCatalogue(g_strAppDir, g_strResLibName, Family, fresh) != CATALOGUE_OK) {
        MessageDlg.ShowText(IDS_CANNOT_FIND_FILES);
        return FALSE;
    }
    Catalogue = std::move(fresh);
    ModelCount = Catalogue.ModelCount();
    // The reloaded catalogue may be shorter: index 7 with 5 models falls back to 0, while index 4
    // stays.
    if (ModelIndex >= ModelCount || ModelIndex < 0)
        ModelIndex = 0;
    Untitled = 0;
    CModelType* model = Catalogue.Records[std::size_t(ModelIndex)].Clone();
    model->Index = ModelIndex;
    SetCurrentModel(model);
    ApplyFamilyBlockLimit(Family);
    return TRUE;
}

// TRUE means the file was refused and the user has been told, so the caller just stops. The
// application's OpenDiagram uses it too, for files with other extensions.
BOOL CVorloPCDoc::RefuseLadderProgram(const char* path)
{
    if (shell::ProgramFileKindOf(path) != shell::ProgramFileKind::Ladder)
        return FALSE;
    AfxMessageBox(LoadText(IDS_LADDER_PROGRAM_FILE) + "\n" + path);
    return TRUE;
}

BOOL CVorloPCDoc::OnOpenDocument(const char* lpszPathName)
{
    // A ladder program is told as one: the ladder editor opens it.
    if (RefuseLadderProgram(lpszPathName))
        return FALSE;
    if (!CDocument::OnOpenDocument(lpszPathName))
        return FALSE;
    if (!ModelAccepted) {
        // A model this build does not offer, or a damaged file: the file is
        // refused and the new document goes.
        ModelAccepted = 1;
        // The message names the file: the diagram in sight may be another.
        AfxMessageBox(LoadText(LoadFailureId) + "\n" + lpszPathName);
        // Back to the default, so a later failure does not show this file's reason.
        LoadFailureId = IDS_MODEL_TYPE_ERROR;
        return FALSE;
    }
    // Serialize restores ModelIndex but not the code, which is derived here only after the file
    // was accepted.
    ModelCode = ModelIndexToCode(ModelIndex) & 0xFF;
    if (CVorloPCView* view = FirstView())
        view->Invalidate();
    Untitled = 0;
    FilePath = lpszPathName;
    ApplyFamilyBlockLimit(Family);
    if (fbd::CMainFrame* frame = FbdMainFrame())
        frame->SetFileNameText(ShownFileName(FilePath));
    return TRUE;
}

CString CVorloPCDoc::StatusFileName() const
{
    const CString path = GetPathName();
    return path.IsEmpty() ? GetTitle() : ShownFileName(path);
}

BOOL CVorloPCDoc::SaveToFile(const CString& path)
{
    // Only a file that was written goes on the recent-file list: an entry of
    // a failed save would name a file that is not there.
    if (!OnSaveDocument(path))
        return FALSE;
    if (CWinApp* app = AfxGetApp())
        app->AddToRecentFileList(path);
    return TRUE;
}

// Shows the file dialog when always is set or the document is still untitled; otherwise writes to
// the known path. FALSE covers both a cancelled dialog and a failed write, and SaveModified relies
// on that to stop a close.
BOOL CVorloPCDoc::DoSaveDiagram(BOOL always)
{
    // The keypad editor writes only source names into the pins: before the
    // program is written its wires are made to match them.
    auto repairKeypadWires = [this]() {
        CVorloPCView* view = FirstView();
        if (view && view->GetKeypadMode()) {
            auto lock = view->Diagram().LockDiagram();
            view->Diagram().RepairWires();
        }
    };
    if (!always && !Untitled) {
        repairKeypadWires();
        return SaveToFile(GetPathName());
    }
    CString filter = LoadText(IDS_SAVE_FILTER);
    CFileDialog dlg(FALSE, DefaultExtensionOf(filter), GetTitle(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    CString name = dlg.GetPathName();
    // Done after the dialog, so cancelling it leaves the wires untouched.
    repairKeypadWires();
    if (!SaveToFile(name))
        return FALSE;
    // The document takes the new name only after the write succeeded; a failed Save As keeps the
    // old path and title.
    SetPathName(name);
    Untitled = 0;
    if (fbd::CMainFrame* frame = FbdMainFrame())
        frame->SetFileNameText(ShownFileName(name));
    return TRUE;
}

int CVorloPCDoc::AskSaveModified()
{
    return ChoiceDlg.AskText(IDS_FILE_MODIFIED);
}

void CVorloPCDoc::OnFileSave()
{
    DoSaveDiagram(FALSE);
}

void CVorloPCDoc::OnFileSaveAs()
{
    DoSaveDiagram(TRUE);
}

// Serves both Save and Save As. It looks at the frame's active diagram view and greys the commands
// while that view simulates or is online.
void CVorloPCDoc::OnUpdateFileSave(CCmdUI* pCmdUI)
{
    fbd::CMainFrame* frame = FbdMainFrame();
    CVorloPCView* view = frame ? frame->ActiveDiagramView() : nullptr;
    pCmdUI->Enable(!(view && (view->Simulating() || view->Online())));
}

BOOL CVorloPCDoc::SaveModified()
{
    // The inputs set during a simulation that still runs count too.
    if (CVorloPCView* view = FirstView(); view && view->Simulating())
        view->MarkUserInputsChanged();
    if (!IsModified())
        return TRUE;
    switch (ChoiceDlg.AskText(IDS_FILE_MODIFIED)) {
    // An untitled document passes TRUE here and gets the file dialog; cancelling that dialog keeps
    // the document open as well.
    case CChoiceDlg::RESULT_FIRST:
        // Closing goes on only when the diagram really was written.
        return DoSaveDiagram(Untitled);
    // The second answer drops the changes and lets the close go on; any other result, such as a
    // cancel, stops it.
    case CChoiceDlg::RESULT_SECOND: return TRUE;
    default: return FALSE;
    }
}

BOOL CVorloPCDoc::CloseWithQuestion()
{
    if (!SaveModified())
        return FALSE;
    // Fetched before closing, because OnCloseDocument may delete this object. The loop afterwards
    // uses this only as an address to compare and reads no member through it.
    CDocTemplate* tmpl = GetDocTemplate();
    OnCloseDocument();
    // OnCloseDocument may keep the document (a running mode the user keeps).
    if (tmpl)
        for (POSITION pos = tmpl->GetFirstDocPosition(); pos;)
            if (tmpl->GetNextDoc(pos) == this)
                return FALSE;
    return TRUE;
}

void CVorloPCDoc::OnFileClose()
{
    CloseWithQuestion();
}

// Returning early is how a close is declined: the base class is not called, so the document stays
// in its template's list, where CloseWithQuestion finds it.
void CVorloPCDoc::OnCloseDocument()
{
    if (CVorloPCView* v = FirstView()) {
        if (v->Simulating()) {
            CConfirmDlg dlg;
            if (dlg.AskText(IDS_STOP_SIMULATION) != IDOK)
                return;
            v->OnSimulator();
        } else if (v->Online()) {
            // Monitoring is held while the question stands and resumed if the user declines.
            v->PauseMonitorTick();
            CConfirmDlg dlg;
            if (dlg.AskText(IDS_STOP_MONITOR) != IDOK) {
                v->ResumeMonitorTick();
                return;
            }
            v->OnMonitor();
        }
    }
    // By default the base class destroys the views' frames and deletes the document, so no member
    // may be used after this call.
    CDocument::OnCloseDocument();
}
