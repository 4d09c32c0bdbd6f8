// What the front panel asks of its owner, in three small services: the
// window it shows in (timers, cursor, repaint, messages, the screen and the
// PC's clock), the relay link (online state, the protocol, the station, the
// commands that talk to the relay) and the document (the model, the diagram
// and its blocks, the settings kept with the program). The diagram view
// answers all three; the tests answer them without a window. Where a hook
// has a plain answer without an owner, it is the default here.
#pragma once
#include "fbd/model/operandtable.h"
#include "shell/analogchannels.h"

class CItemBase;
class CModuleProtocol;
class CDiagramModel;

// The window: timers, cursor, repaint, messages and the screen.
class CPanelWindow {
public:
    virtual ~CPanelWindow() = default;
    virtual CString PanelVersionText() const { return CString(); } // the program's version text
    virtual int PanelDisplayWidth() const;                         // horizontal resolution of the screen
    virtual CPoint PanelScrollPosition() const { return CPoint(0, 0); }
    virtual void PanelSetCursor(UINT id) { (void)id; } // 0: the standard arrow
    virtual void PanelSetTimer(UINT id, UINT ms) { (void)id, (void)ms; }
    virtual void PanelKillTimer(UINT id) { (void)id; }
    virtual void PanelRedraw() {}
    virtual void PanelShowMessage(UINT id) { (void)id; }
    // The PC's local time (weekday 0 Sunday).
    virtual void PanelLocalTime(int& year, int& month, int& day, int& weekday, int& hour, int& minute) const;
};

// The relay link: online or not, the protocol, the station number, and the
// commands the menu pages run on the relay.
class CPanelLink {
public:
    virtual ~CPanelLink() = default;
    virtual BOOL PanelOnline() const = 0; // the view monitors a relay
    virtual BOOL PanelLinkOpen() const { return FALSE; }
    virtual float PanelFirmware() const;  // firmware of the linked relay
    virtual CString PanelFirmwareText() const { return CString("3.0"); }
    // The view's protocol while a link is open (null: no exchange).
    virtual CModuleProtocol* PanelProtocol() { return nullptr; }
    virtual int PanelStationNumber() const { return StationNumberOffline; }
    virtual void PanelSetStationNumber(int n) { StationNumberOffline = n; }
    virtual void PanelRun() {}
    virtual void PanelStop() {}
    virtual void PanelWriteProgram() {}
    virtual void PanelReadProgram() {}
    virtual void PanelClearProgram() {}
    // The three further settings of the SRM reply (two digits and a two-digit
    // value) that the view keeps for its settings dialog and the program write.
    virtual void PanelKeepFurtherSettings(int a, int b, int c) { (void)a, (void)b, (void)c; }
    // A marker set from a text screen while online reaches the relay.
    virtual void PanelSendCoilForce(const CString& name, int state) { (void)name, (void)state; }

private:
    // The station number without an owner that keeps one.
    int StationNumberOffline = 1;
};

// The document: the model, the diagram and its blocks, the user characters,
// the settings and marks kept with the program.
class CPanelDocument {
public:
    virtual ~CPanelDocument() = default;
    virtual int PanelModelCode() const = 0;   // the document's model code byte
    virtual BOOL PanelSimulating() const = 0; // the diagram is simulated
    // The first block of that name, null when none.
    virtual CItemBase* PanelFindBlock(const CString& name) const = 0;
    // The 32 bytes of user glyph n (0 to 59).
    virtual const BYTE* PanelUserGlyph(int n) const;
    virtual void PanelDocModified() {}
    // The analog buttons set channel c (0 to 3: Ai01 to Ai04) to a value in
    // volts, with the state of the digital input it drives (I09 to I0C). An
    // owner that simulates keeps one value per channel, which its scan and
    // its analog input panel read too; without one the blocks take it here.
    // The diagram is modified when the value its Ai block keeps changed.
    virtual void PanelStoreAnalogInput(int channel, float volts, int digitalState);
    // An input the panel switches (an input lamp of I or X, an arrow key as
    // Z): its letter, its index from 0 and the new state. An owner that
    // simulates keeps one state per input, which its scan and its input
    // switch panel read too; without one the block takes the state here.
    virtual void PanelSwitchInput(char letter, int index, int state);
    // 1 when the document's model is of the second family (no DATA REGISTER page).
    virtual BOOL PanelSecondFamily() const { return FALSE; }
    // Settings the panel changed that travel with the program.
    virtual void PanelSettingsChanged() {}
    // The diagram whose blocks and pins the panel shows (null: none).
    virtual const CDiagramModel* PanelDiagram() const { return nullptr; }
    // The same diagram for the panel's commits (null: the panel changes no pin).
    virtual CDiagramModel* PanelEditDiagram() { return nullptr; }
    // The analog channels' gain and offset: the program's own, which the
    // ANALOG SET page edits and the LCD's analog fields scale by.
    virtual CAnalogChannels& PanelAnalogChannels() = 0;
    // The mask of hidden status pages (menu mask dialog).
    virtual int PanelMenuMask() const { return 0; }
    // The operand capacities of the document's model.
    virtual OperandCapacities PanelModelCapacities() const { return OperandCapacities(); }
    // Where an item the panel adds is placed: (10, 10), or the middle of the
    // margin when the view is larger than the drawn diagram.
    virtual CPoint PanelNewItemPosition() const;
    // The ZAF and QUIBEL editions do not switch an opened field's source.
    virtual BOOL PanelZafQuibelEdition() const { return FALSE; }
};
