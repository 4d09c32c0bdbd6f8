// CVorloPCDoc: the document of one diagram. The view holds the diagram; the
// document holds the relay model it is written for (its CDiagramDocument base:
// the catalogue of its model family, the chosen model, the operand table built
// from it, the model index and code, the station number), chooses the model
// of a new diagram and moves the diagram between the view and its .vfb file.
// It also asks the questions before a modified, simulating or monitoring
// diagram is closed.
#pragma once
#include "fbd/model/diagramdocument.h"
#include "fbd/dialogs/msgdlg.h"
#include "fbd/model/modelcapacities.h"
#include "fbd/model/operandtable.h"

#include <memory>

class CVorloPCView;

// The default extension a save file dialog takes from its filter text.
CString DefaultExtensionOf(const CString& filter);

class CVorloPCDoc : public CDiagramDocument {
    DECLARE_DYNCREATE(CVorloPCDoc)
public:
    CVorloPCDoc();
    ~CVorloPCDoc() override;

    void Serialize(CArchive& ar) override;
    BOOL IsModified() override { return CDocument::IsModified(); }
    void SetModifiedFlag(BOOL bModified = TRUE) override { CDocument::SetModifiedFlag(bModified); }
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* lpszPathName) override;
    // A ladder program is refused with one message that names the file and
    // the ladder editor; TRUE when `path` is one (whatever its extension).
    static BOOL RefuseLadderProgram(const char* path);
    void OnCloseDocument() override;
    // The save question of the framework's own paths (closing the program):
    // the three-button dialog; FALSE keeps the document (Cancel, or a save
    // that was cancelled or failed).
    BOOL SaveModified() override;
    virtual BOOL SaveToFile(const CString& path);

    void OnFileSave();
    void OnFileSaveAs();
    void OnUpdateFileSave(CCmdUI* pCmdUI);
    void OnFileClose();

    // Asks what to do with a modified document and closes it unless the user
    // cancels or the chosen save does not happen. With askAlways, an
    // unmodified document is closed without a question. TRUE when the
    // document is gone (the object is deleted then).
    BOOL CloseWithQuestion();

    // Makes catalogue record `index` the current model with that station
    // number. An index outside the catalogue is refused with string 62110 and
    // changes nothing.
    BOOL SelectModel(int index, int stationNumber) override;
    // Re-reads the catalogue of the document's family; FALSE (string 62104
    // shown, nothing changed) when a file is missing.
    BOOL LoadModelCatalogue() override;

    CVorloPCView* FirstView() const;
    // The name the first status pane shows for the document: its file name
    // without folder, or its title before it has a file.
    CString StatusFileName() const;
    void WidenLabels() override;
    // Save: TRUE when the document was written.
    BOOL DoSaveDiagram(BOOL always) override;
    int AskSaveModified() override;

    int Untitled = 1;
    CString FilePath;
    int ModelAccepted = 1;
    CMessageDlg MessageDlg;
    CChoiceDlg ChoiceDlg;
    // FALSE when the catalogue could not be read at construction.
    BOOL CatalogueLoaded = FALSE;
    // The message a refused load shows (62110, or 62104 without the catalogue).
    UINT LoadFailureId = 62110;

protected:
    DECLARE_MESSAGE_MAP()
};
