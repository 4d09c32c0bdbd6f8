// CDiagramFrame: what a diagram view asks of the program's main window: the
// status panes, the palette bars the view shows and hides with its modes, the
// bar layout, the print preview flag and the active diagram. The program's
// main frame derives from it.
#pragma once
#include "fbd/dialogs/diagramedithost.h"
#include "platform/core/platform.h"

class CVorloPCView;

class CDiagramFrame : public CMDIFrameWnd, public CActiveDiagramSource {
public:
    // Pane texts: 1 version, 2 run state, 3 online state, 4 model, 5 page,
    // 6 station; each with its prefix. Other panes: nothing.
    virtual void SetStatusText(int pane, CString text) = 0;
    // Shows the bars that fit: the main bar alone without a diagram, the
    // document bars, the status bar and the chosen palettes with one.
    // `closing` is a child frame on its way out (not counted as active).
    virtual void UpdateBars(CMDIChildWnd* closing = nullptr) = 0;
    // Opens a new diagram window that takes the catalogue's first model (the
    // link then gives it the relay's model); its view, null when none opened.
    virtual CVorloPCView* OpenDiagramForRelay() = 0;
    // The active diagram view, null when none.
    CVorloPCView* ActiveDiagramView() const;
    // The edit host of the active diagram view, null when none.
    CDiagramEditHost* ActiveEditHost() const override;
    // The height the shown palette bars take at the bottom of the window
    // (pixels, 0 with none shown).
    int ShownPalettesHeight() const;

    int EditBarShown = 1;
    CToolBar PaletteBar135;
    CToolBar PaletteBar137;
    CToolBar PaletteBar139;
    int ConstPaletteShown = 0;
    int LogicPaletteShown = 0;
    int FuncPaletteShown = 0;
    int PreviewActive = 0;
};

// The main window of the running program, null before it exists.
CDiagramFrame* DiagramFrame();
