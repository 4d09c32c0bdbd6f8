// What the ladder front panel asks of its owner, in three small services:
// the window it shows in (timers, pointer, repaint, messages, the screen and
// the PC's clock), the relay link (online state, firmware, the commands the
// menu pages run on the relay) and the document (the program's model, its
// simulation, the edits, the station ID, the parameter texts). The ladder
// view answers them through small adapters; the tests answer them without a
// window. Where a hook has a plain answer without an owner, it is the
// default here.
#pragma once
#include "platform/core/platform.h"
#include "ladder/sim/laddersim.h"

struct LadderPanelSettings;

// The window: timers, pointer, repaint, messages, the screen and the PC's clock.
class CLadderPanelWindow {
public:
    // The horizontal resolution assumed without a screen to ask.
    static constexpr int kDefaultDisplayWidth = 1024;

    virtual ~CLadderPanelWindow() = default;
    // The PC's local time.
    virtual LadderSimTime PanelLocalTime() const = 0;
    virtual int PanelDisplayWidth() const { return kDefaultDisplayWidth; }
    virtual void PanelSetCursor(UINT id) { (void)id; }
    virtual void PanelSetTimer(UINT id, UINT ms) { (void)id, (void)ms; }
    virtual void PanelKillTimer(UINT id) { (void)id; }
    virtual void PanelRedraw() {}
    // Repaints `area` (panel coordinates) alone; by default the whole panel.
    virtual void PanelRedrawRect(const CRect& area)
    {
        (void)area;
        PanelRedraw();
    }
    // A message by string id.
    virtual void PanelMessage(UINT id) { (void)id; }
    // The screen point of a client point (to place the pointer).
    virtual void PanelMovePointer(CPoint client) { (void)client; }
};

// The relay link: online or not, the linked relay's firmware, and what the
// menu pages ask of the relay.
class CLadderPanelLink {
public:
    // The firmware assumed without a linked relay.
    static constexpr float kDefaultFirmware = 3.0f;

    virtual ~CLadderPanelLink() = default;
    virtual BOOL PanelOnline() const = 0;
    virtual BOOL PanelLinkOpen() const = 0;
    virtual float PanelFirmware() const { return kDefaultFirmware; }
    // The linked relay's firmware text, digit "." digit.
    virtual CString PanelFirmwareText() const { return CString(); }
    // Run and Stop as the view's commands do them (the simulation or the relay).
    virtual void PanelRun() {}
    virtual void PanelStop() {}
    // The program written to or read from the relay.
    virtual void PanelWriteProgram() {}
    virtual void PanelReadProgram() {}
    // The whole program cleared (grids, element records, row layout); the
    // relay's program too while the link is open.
    virtual void PanelClearProgram() {}
    // The relay's settings read when the SET page opens, and the write of the
    // setting confirmed there; the relay clock written.
    virtual void PanelReadRelaySettings(LadderPanelSettings& s) { (void)s; }
    virtual void PanelWriteRelaySetting(int page, int cell, LadderPanelSettings& s) { (void)page, (void)cell, (void)s; }
    virtual void PanelWriteClock() {}
    // The analog settings read when ANALOG SET opens; false when an exchange failed.
    virtual bool PanelReadAnalogSettings() { return true; }
    // The expansion units the relay reports.
    virtual int PanelRelayExpansionUnits() const { return 0; }
    // One bit written into the linked relay ("CW": operand text, 0 or 1).
    virtual void PanelSendCoilForce(const CString& operand, int on) { (void)operand, (void)on; }
    // The parameters of element `kind` n written into the linked relay ("PW").
    virtual void PanelSendElementParameters(char kind, int n) { (void)kind, (void)n; }
};

// The document: the program's model and simulation, its edits on the LCD,
// the expansion units and station ID it keeps, the text of its values.
class CLadderPanelDocument {
public:
    // The analog inputs of a model that does not say otherwise.
    static constexpr int kDefaultAnalogInputs = 8;

    virtual ~CLadderPanelDocument() = default;
    virtual int PanelModelCode() const = 0;
    virtual BOOL PanelSimulating() const = 0;
    // The simulation (its analog values and element records); null when none.
    virtual CLadderSimulation* PanelSimulation() { return nullptr; }
    virtual void PanelDocModified() {}
    // The program's grids or element records were changed on the LCD: the
    // view recounts, checks its text-screen fields, marks the document
    // modified and, with `undoStep`, keeps the change as one undo step.
    virtual void PanelProgramEdited(bool undoStep) { (void)undoStep; }
    // The analog inputs of the program's model.
    virtual int PanelAnalogInputs() const { return kDefaultAnalogInputs; }
    // The text of a three-byte parameter value (the ladder picture's).
    virtual CString PanelFormatParamValue(const BYTE* value, int digits, int encoding) const = 0;
    // The expansion units the program sets.
    virtual int PanelExpansionUnits() const { return 0; }
    // Whether the view shows the program's usage (its free cells) in its header.
    virtual bool PanelShowsUsage() const { return false; }
    // The document's station ID (0 .. 99).
    virtual int PanelStationId() const { return 0; }
    virtual void PanelSetStationId(int id) { (void)id; }
};
