// What the element editors and the operand table window need of the ladder
// view they work on: the program itself (tables, text grid, comments) and its
// run state (online, link, simulation, live values, the relay's clock), with
// the few calls they make into the view. The view implements it; nothing in
// this folder sees the view's class.
#pragma once
#include "ladder/model/ladderlive.h"
#include "ladder/model/ladderprogram.h"
#include "platform/gui/wintypes.h"

class CLadderPageHost : public CLadderProgram {
public:
    // 1 for the small model variant (no N markers, shorter lists): the model
    // family of reduced program size chosen at File New.
    int ModelVariant() const { return SmallProgram; }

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
    int ShiftHeld = 0;
    // Running modes.
    int OnlineMode = 0;
    int LinkOpen = 0;
    int SimulationRunning = 0;
    // Operand names above and comments below the elements, as chosen in the
    // operand table window; a view starts with the kept choice
    // (operanddisplay.h), names and comments until the user chooses.
    int ShowOperandLabels = 1;
    int ShowOperandComments = 1;
    // Live values of the simulation and the monitor, and the relay's clock.
    LadderLiveValues BlockLiveValues;
    LadderOperandStates OperandStateTable;
    LadderClock ModuleClock;
};

// The view the editors work on: the active view of the active child frame of
// the main window, found by the program that shows the editors (null while
// none is open or none has told how to find it).
CLadderPageHost* ActiveLadderHost();
// The program tells the editors how to find the active view.
void SetLadderHostLocator(CLadderPageHost* (*locator)());
