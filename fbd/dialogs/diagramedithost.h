// CDiagramEditHost: what the block property edits need of the diagram window
// they work on: the diagram, the settings the program file carries, the
// document's relay model, whether the program runs, the window's messages
// and what follows an edit. The diagram view implements it with a component;
// the dialogs never see the view's class nor its front panel. (The list
// dialogs and the text-screen editor take what they edit from the command
// that opens them.)
#pragma once
#include "fbd/model/diagramdocument.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/diagramsettings.h"
#include "fbd/dialogs/msgdlg.h"

class CDiagramEditHost {
public:
    virtual ~CDiagramEditHost() = default;

    // The window the dialogs take as their parent.
    virtual CWnd* Window() = 0;
    virtual CDiagramModel& Diagram() = 0;
    virtual CDiagramFileSettings& Settings() = 0;
    virtual CDiagramDocument* GetDocument() const = 0;
    // The view's message dialog (the block dialogs' refusals go here).
    virtual CMessageDlg& MessageDialog() = 0;
    virtual BOOL Simulating() const = 0;
    virtual BOOL Online() const = 0;

    // Replaces a block name in every pin, wire and split-point label.
    virtual void RenameBlockReferences(CString oldName, CString newName) = 0;
    // The text screens drop the value fields whose blocks are gone or
    // changed (after an edit that renumbers or changes a block).
    virtual void ValidateHmiFields() = 0;
    // What every completed property edit ends with: undo step, repaint,
    // document modified.
    virtual void PropertyEditTail() = 0;
};

// The main window's side: the edit host of its active diagram window.
class CActiveDiagramSource {
public:
    virtual ~CActiveDiagramSource() = default;
    virtual CDiagramEditHost* ActiveEditHost() const = 0;
};

// The edit host of the main window's active diagram, null when none.
CDiagramEditHost* ActiveEditHost();
