// CDiagramEditHost: what the block property edits, the text-screen editor and
// the list dialogs need of the diagram window they work on: the diagram, its
// front panel (text screens, LCD fonts), the settings the program file
// carries, the document's relay model, the link, and the window's selection,
// messages and repaint. The diagram view implements it with a component; the
// dialogs never see the view's class.
#pragma once
#include "fbd/model/diagramdocument.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/diagramsettings.h"
#include "fbd/panel/frontpanel.h"
#include "link/linkview.h"
#include "fbd/dialogs/msgdlg.h"

#include <deque>

class CDiagramEditHost {
public:
    virtual ~CDiagramEditHost() = default;

    // The window the dialogs take as their parent.
    virtual CWnd* Window() = 0;
    virtual CDiagramModel& Diagram() = 0;
    virtual CFrontPanel& Panel() = 0;
    virtual CDiagramFileSettings& Settings() = 0;
    virtual CDiagramDocument* GetDocument() const = 0;
    virtual CLinkView& Link() = 0;
    // The view's message dialog (the block dialogs' refusals go here).
    virtual CMessageDlg& MessageDialog() = 0;
    virtual const std::deque<int>& SelBlocks() = 0;
    virtual BOOL Simulating() const = 0;
    virtual BOOL Online() const = 0;
    virtual BOOL PanelLinkOpen() const = 0;
    virtual float PanelFirmware() const = 0;
    virtual int LargeFonts() const = 0;

    // Opens the property dialog of block `index` of the block list.
    virtual void EditBlockProperties(int index) = 0;
    // Replaces a block name in every pin, wire and split-point label.
    virtual void RenameBlockReferences(CString oldName, CString newName) = 0;
    // What every completed property edit ends with: undo step, repaint,
    // document modified.
    virtual void PropertyEditTail() = 0;
    virtual void SetDocModified() = 0;
    virtual void PanelRedraw() = 0;
    virtual void Invalidate(BOOL erase = TRUE) = 0;
};

// The main window's side: the edit host of its active diagram window.
class CActiveDiagramSource {
public:
    virtual ~CActiveDiagramSource() = default;
    virtual CDiagramEditHost* ActiveEditHost() const = 0;
};

// The edit host of the main window's active diagram, null when none.
CDiagramEditHost* ActiveEditHost();
