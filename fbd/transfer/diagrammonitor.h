// CDiagramMonitor: the monitoring of a running relay. Each tick of the view's
// timer 6 while online starts a worker (CMyThread) when the last one has
// ended; the worker runs one poll of the relay's firmware generation, which
// stores the relay's states and values into the diagram and the tables here,
// then asks the owner to show them. It works on the simulation it is given
// (whose operand image the front panel reads) and that simulation's diagram,
// the link state and the frame protocol it is given; what it needs of the document and the window are the
// two hooks below.
#pragma once

#include "platform/core/cstring.h"
#include "link/mythread.h"

#include <functional>

class CDiagramModel;
class CDiagramSimulation;
class CLinkView;
class CModuleProtocol;
class CModelType;

class CDiagramMonitor : public CMonitorPoller {
public:
    CDiagramMonitor(CDiagramSimulation& sim, CLinkView& link, CModuleProtocol& protocol);
    ~CDiagramMonitor();
    CDiagramMonitor(const CDiagramMonitor&) = delete;
    CDiagramMonitor& operator=(const CDiagramMonitor&) = delete;

    // The document's relay model (null without one); called on the worker.
    std::function<const CModelType*()> CurrentModel;
    // A poll is complete: the owner shows it on the UI thread (it posts).
    std::function<void()> PostPolled;

    // The last monitoring worker started (one poll each), or null.
    CMyThread* m_pMonitorThread = nullptr;
    // A tick of timer 6 while online: starts a worker when none is running;
    // FALSE when the last one is still polling (the tick ends there).
    BOOL StartMonitorWorker();
    // Waits for the running worker to end, then deletes it.
    void StopMonitorWorker();
    // One poll of the linked relay's generation (the worker runs it).
    void Poll() override;

    // The wires show their source blocks' outputs as the last poll left them.
    void ShowMonitoredWires();
    // While monitoring, each split point takes the output of what feeds it.
    void UpdateSplitPointValues();
    // Forces coil `name` on or off; no poll starts during the exchange.
    void SendCoilForce(CString name, int value);

    // One poll (firmware above 2.5), on the worker thread: states, values,
    // input-driven parameters, then a repaint request.
    void PollMonitorStates();
    void PollMonitorValues();
    void UpdateInputDrivenValues();
    // One poll (firmware 2.5 and older), on the worker thread.
    void PollMonitorStatesLegacy();
    void PollMonitorValuesLegacy();
    void UpdateInputDrivenValuesLegacy();

    // `width` upper-case hex digits of value (its last ones when longer), no terminator.
    static void FormatHexDigits(int value, char* dest, int width);
    // A PWM channel's setting as "BRP01"/"BRP02" report it: the step in use
    // (decoded only when the exchange gave a result) and the two values,
    // from a reply of 22 bytes or the long form; a cleared reply gives zeros.
    struct MonitorPwmSetting {
        int step = 0;
        int value1 = 0;
        int value2 = 0;
    };
    static MonitorPwmSetting DecodePwmSetting(const BYTE* reply, int result);

    // Current values the poll reads in groups (entry 0 for number 1).
    int MonitorAtValues[4] = {};
    int MonitorAqValues[4] = {};
    int MonitorArValues[30] = {};
    int MonitorPidValues[30] = {};
    // Whole reply frames of the operand groups of the last poll.
    BYTE MonitorReplyBuffers[11][256] = {};

private:
    const CModelType* ModelOfDocument() const { return CurrentModel ? CurrentModel() : nullptr; }

    CDiagramSimulation& Sim;
    CDiagramModel& Diagram;
    CLinkView& Link;
    CModuleProtocol& Protocol;
};
