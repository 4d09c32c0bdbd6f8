// CRQ7LADDERDoc: the document of the ladder program on screen. The view
// holds the program; the document holds the relay model it is written for
// (model index, model code, station ID), the model catalogue read when the
// document is built, the current model record and whether the program has a
// file yet. It moves the program between the view and its .vor file and runs
// the save, save-as, open, new and close flows, with the relay program check
// in front of every save.
#pragma once
#include "ladder/view/ladderdocument.h"
#include "shell/shelldlg.h"

class CRQ7LADDERView;

// The contact letters in the order the contact editor offers them (upper
// case normally open, lower case negated), and the operand kinds the element
// editors offer for a value field.
extern const CString ContactLetterSet;
extern const CString RegisterPrefixes[5];

class CRQ7LADDERDoc : public CLadderDocument {
    DECLARE_DYNCREATE(CRQ7LADDERDoc)
public:
    CRQ7LADDERDoc();
    ~CRQ7LADDERDoc() override;

    void Serialize(CArchive& ar) override;
    BOOL IsModified() override { return CDocument::IsModified(); }
    void SetModifiedFlag(BOOL bModified = TRUE) override { CDocument::SetModifiedFlag(bModified); }
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* lpszPathName) override;
    // A diagram is refused with one message that names the file and the
    // diagram editor; TRUE when `path` is one (whatever its extension).
    static BOOL RefuseDiagram(const char* path);
    // Closes the program's window; with the last program gone the panes of
    // the program (its name and model) show their start texts again.
    void OnCloseDocument() override;
    BOOL SaveModified() override;
    // A file that cannot be read as a ladder program is named and the user
    // is told why: it cannot be opened, or it is damaged or not a program.
    void ReportSaveLoadException(const char* lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) override;

    // Writes the program to `path` unless the program check refuses it.
    virtual BOOL SaveToFile(const CString& path, int flag = 0);
    // Save As and Save: TRUE when the program was written.
    virtual BOOL SaveProgramAs();
    BOOL SaveProgram() override;
    // Select Model for the open program.
    BOOL AskModel(CWnd* owner, LadModelChoice& choice) override;

    CRQ7LADDERView* FirstView() const;

    void OnFileSave() { SaveProgram(); }
    void OnFileSaveAs() { SaveProgramAs(); }

    CMessageDlg m_dlgMessage;
    CStringArray m_strModelDescriptions;
    int m_nModelCount = 0;

protected:
    // The save dialog of both save flows; the chosen path with the default
    // extension appended when it lacks it, empty when cancelled. `shown` gets
    // the file name as chosen in the dialog.
    CString AskSavePath(CString& shown);
    // Asks for a name and writes the program there; on success the path
    // becomes the document's, pane 0 shows the name as chosen, and the
    // program has its file.
    BOOL SaveUnderChosenName();
    DECLARE_MESSAGE_MAP()
};
