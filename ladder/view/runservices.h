// What the run host (runhost.h) needs of the ladder view: its window for the
// timers and repaints, the simulation, the modes, the tool panels and two
// relay services. The view implements it; the host sees nothing else.
#pragma once
#include "platform/core/platform.h"

class CWnd;
class CLadderSimulation;
class CLadderPanel;
class CInputSwitchPanel;
class CAnalogInputPanel;

class CLadderRunServices {
public:
    virtual ~CLadderRunServices() = default;
    // The window that owns the timers and is repainted.
    virtual CWnd& RunWindow() = 0;
    virtual CLadderSimulation& RunSimulation() = 0;
    virtual bool RunOnline() const = 0;
    virtual bool RunSimulating() const = 0;
    virtual bool RunSignedData() const = 0;
    virtual int RunModelCode() const = 0;
    // The front panel while panel mode is on, else null.
    virtual CLadderPanel* RunFrontPanel() = 0;
    virtual CInputSwitchPanel* RunSwitchPanel() = 0;
    virtual CAnalogInputPanel* RunAnalogPanel() = 0;
    // Forces an operand of the linked relay on or off.
    virtual void RunForceCoil(const CString& operand, BOOL on) = 0;
    // The data-link bits changed: the data-link panel shows them.
    virtual void RunDataLinkChanged() = 0;
};
