// What the element editors and the operand table window need of the ladder
// view they work on: the program itself (tables, text grid, comments) and its
// run state (online, link, simulation, live values, the relay's clock), with
// the few calls they make into the view. The view implements it; nothing in
// this folder sees the view's class.
#pragma once
#include "ladder/model/ladderlive.h"
#include "ladder/model/ladderprogram.h"
#include "platform/gui/wintypes.h"

class CLadderPageHost {
public:
    virtual ~CLadderPageHost() = default;

    // The program the view shows and edits: grids, tables, comments, settings.
    virtual CLadderProgram& Program() = 0;
    virtual const CLadderProgram& Program() const = 0;

    // 1 for the small model variant (no N markers, shorter lists): the model
    // family of reduced program size chosen at File New.
    int ModelVariant() const { return Program().SmallProgram; }

    // The document's relay model code and station number (0 without one).
    virtual int DocumentModelCode() const = 0;
    virtual int DocumentStationId() const = 0;
    // Stores (or, for an empty text, removes) the comment of an operand named
    // by four characters: the kind letters (a one-letter kind twice) and two
    // hexadecimal digits.
    virtual void SetOperandComment(const char* operand, const CString& comment) = 0;
    // Repaints the whole ladder window (after a change of what its rows show).
    virtual void RepaintLadderWindow() = 0;

    // Runs the text-screen editor modally at screen `start` (0 to 30); the
    // screens flagged in `modeOne` (31 entries, or null) show mode 1 besides
    // those whose H record says so. The dialog's result. (The editor itself
    // works on what the view hands it: ladder/hmi/ladhmitexthost.h.)
    virtual INT_PTR OpenTextScreenEditor(int start, const int* modeOne) = 0;
    // Seconds elapsed in the current period of PWM element i (0 or 1) while
    // the program runs in the simulation; 0 otherwise.
    virtual float PwmElapsedTime(int i) const { (void)i; return 0.0f; }

    // 1 while Shift was down at the last key or mouse event in the grid.
    int ShiftHeld() const { return m_ShiftHeld; }
    void SetShiftHeld(int held) { m_ShiftHeld = held; }
    // Running modes: a relay monitored, the link open, the simulation running.
    int OnlineMode() const { return m_OnlineMode; }
    void SetOnlineMode(int online) { m_OnlineMode = online; }
    int LinkOpen() const { return m_LinkOpen; }
    void SetLinkOpen(int open) { m_LinkOpen = open; }
    int SimulationRunning() const { return m_SimulationRunning; }
    void SetSimulationRunning(int running) { m_SimulationRunning = running; }
    // Operand names above and comments below the elements, as chosen in the
    // operand table window; a view starts with the kept choice
    // (operanddisplay.h), names and comments until the user chooses.
    int ShowOperandLabels() const { return m_ShowOperandLabels; }
    int ShowOperandComments() const { return m_ShowOperandComments; }
    void SetShowOperandLabels(int show) { m_ShowOperandLabels = show; }
    void SetShowOperandComments(int show) { m_ShowOperandComments = show; }

    // Live values of the simulation and the monitor, and the relay's clock.
    const LadderLiveValues& LiveValues() const { return m_LiveValues; }
    void SetLiveValues(const LadderLiveValues& values) { m_LiveValues = values; }
    const LadderOperandStates& OperandStates() const { return m_OperandStates; }
    void SetOperandStates(const LadderOperandStates& states) { m_OperandStates = states; }
    // The on/off state of one operand (0 outside the table).
    int OperandState(int kind, int n) const { return m_OperandStates.Of(kind, n); }
    void SetOperandState(int kind, int n, int state) { m_OperandStates.Of(kind, n) = state; }
    const LadderClock& RelayClock() const { return m_RelayClock; }
    void SetRelayClock(const LadderClock& clock) { m_RelayClock = clock; }

protected:
    // The tables the view hands to what fills them: the simulation, the
    // monitor, the front panel and the status poll.
    LadderLiveValues& LiveValuesToFill() { return m_LiveValues; }
    LadderOperandStates& OperandStatesToFill() { return m_OperandStates; }
    LadderClock& RelayClockToFill() { return m_RelayClock; }

private:
    int m_ShiftHeld = 0;
    int m_OnlineMode = 0;
    int m_LinkOpen = 0;
    int m_SimulationRunning = 0;
    int m_ShowOperandLabels = 1;
    int m_ShowOperandComments = 1;
    LadderLiveValues m_LiveValues;
    LadderOperandStates m_OperandStates;
    LadderClock m_RelayClock;
};

// The view the editors work on: the active view of the active child frame of
// the main window, found by the program that shows the editors (null while
// none is open or none has told how to find it).
CLadderPageHost* ActiveLadderHost();
// The program tells the editors how to find the active view.
void SetLadderHostLocator(CLadderPageHost* (*locator)());
