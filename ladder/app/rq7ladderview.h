// The ladder program's window: CRQ7LADDERView owns the ladder program (it
// derives from CLadderProgram) and its running modes (monitoring, the
// simulation, the front panel, the link). This is the part the shell needs:
// construction and reset, the row count, the model handed over by File New,
// the modes the file commands ask about, and a plain picture of the empty
// program. Painting the rungs and editing them come with the view's own work.
#pragma once
#include "ladderprogram.h"
#include "platform_gui.h"
#include "view.h"

class CRQ7LADDERDoc;

// Screen geometry of the ladder grid: cells of 62 x 62 pixels below a
// 20-pixel top margin.
constexpr int kLadCellSize = 62;
constexpr int kLadTopMargin = 20;

class CRQ7LADDERView : public CScrollView, public CLadderProgram {
    DECLARE_DYNCREATE(CRQ7LADDERView)
public:
    CRQ7LADDERView();
    ~CRQ7LADDERView() override;

    CRQ7LADDERDoc* GetDocument() const;

    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

    // A new program in the open window (File New).
    void ResetForNewProgram();
    // Scrolls so that program row `row` is at the top.
    void ScrollToRow(int row);
    // The scroll range of the displayed rows.
    void RefreshScrollRange();
    // Makes a model of the edition's list the document's model (File New).
    void SetDocumentModel(int modelIndex, int stationId);
    // The relay program check in front of every save: 1 when the program
    // fits the document's model, 0 after its messages when it does not.
    int CheckProgram();
    // Before the program is replaced: asks to leave monitoring (string 61630)
    // or else the simulation (61631); FALSE when the user says No.
    BOOL AskLeaveRunningModes();
    // Leaves (or enters) monitoring and the simulation.
    void OnMonitor();
    void OnSimulator();
    // Opens the link to a relay and takes over its model (command 32801).
    void OnLinkComPort();
    // The front panel's layout for the current model and mode.
    void LayoutPanel(int a, int b, int c);
    // The first undo snapshot of a new program.
    void SaveUndoSnapshot();
    // Hides the find and replace windows when they are visible.
    void HideFindWindows();
    // The extension choice of the relay settings kept with the program (S7).
    int& ExtensionSetting() { return SystemSettings[6]; }

    // Running modes the shell asks about.
    int OnlineMode = 0;
    int LinkOpen = 0;
    int SimulationRunning = 0;
    int PanelMode = 0;
    int ProgramReadRunning = 0;
    int ProgramWriteRunning = 0;
    // The view's copy of the model's position in the edition's list.
    int ModelListIndex = 0;

protected:
    // Not built yet: the element tool commands of the three element bars and
    // their update rules, the edit commands, printing and the online commands;
    // until then their buttons and menu items stay greyed.
    DECLARE_MESSAGE_MAP()
};

// The ladder view most recently constructed or reset by File New.
extern CRQ7LADDERView* g_pLadderView;
