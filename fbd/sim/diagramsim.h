// CDiagramSimulation: the PC simulation of a diagram, without a window.
//
// It runs the user's diagram in place of a relay: one scan refreshes every
// block's parameters, evaluates the output blocks through the recursive block
// evaluator, copies the outputs into the operand images and arms the input
// triggers of the stimulus records. Simulated time advances by the ticks of
// the view's timers (2: timer blocks, 5: gate times of frequency counters,
// 16 and 17: the PWM time bases, 1000 + n: input trigger n); the view's
// timer dispatcher hands every tick to DispatchSimTimer.
//
// It works on the diagram it is given (the view's own); the view owns it as a
// component and gives it the services it needs of its owner: the window
// (timers, repaint, tool windows), the link (online state, the relay's clock)
// and the stimulus records.
//
// Values: bit operands and logic results are ints 0 or 1; analog quantities
// travel over wires as integers in hundredths; simulated time counts tenths
// of a second. Everything runs on the UI thread; a scan holds LockDiagram().
#pragma once
#include "fbd/model/diagrammodel.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class CCounter;
class CTimer;
class CRTC;
class CAnalogCompare;
class CPWM;

// One stimulus record as the simulation reads it: when the watched output
// (and, with the second condition, a second one) changes to its level, the
// target input is set after the delay.
struct SimTriggerRecord {
    int FirstOutput = 0;  // 0..7 Q1..Q8, 8..19 Y1..Y12
    int FirstLevel = 0;   // 0: the output must be on, else off
    int SecondCondition = 0;
    int SecondOutput = 0;
    int SecondLevel = 0;
    int Delay = 0;        // milliseconds
    int TargetInput = 0;  // 0..11 I1..I12, from 12 on X1..
    int SetLevel = 0;     // 0: the input is set to 1, else to 0
};

// The date and time the clock blocks compare with.
struct SimClockValues {
    int year = 0;    // four digits (the relay's clock: two)
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0; // 0 = Sunday
};

// What the simulation asks of its owner, in three services; without one the
// simulation keeps its timers to itself, runs on the PC's clock and its own
// stimulus records.
// The window it runs in: window timers (the simulation keeps its own list
// of them as well), repaint and the tool windows that show the images.
class CSimulationWindow {
public:
    virtual ~CSimulationWindow() = default;
    virtual void SimSetTimer(UINT id, UINT ms) = 0;
    virtual void SimKillTimer(UINT id) = 0;
    virtual void SimRedraw() = 0;
    // The tool windows that show the images (data-link panel, input switch panel).
    virtual void SimRefreshPanels() = 0;
    // The keypad LCD's status or HMI screen before a scan.
    virtual void SimRefreshLcd() = 0;
    // The analog input panel follows an input trigger on channel c (0..3).
    virtual void SimAnalogPanelFollow(int channel, int on) = 0;
};
// The relay link: online or not, and the relay's clock.
class CSimulationLink {
public:
    virtual ~CSimulationLink() = default;
    virtual BOOL SimOnline() const = 0;
    // The relay's clock while a link is open; FALSE uses the PC's clock.
    virtual BOOL SimRelayClock(SimClockValues& clock) const = 0;
};
// The stimulus records the program file keeps.
class CSimulationStimuli {
public:
    virtual ~CSimulationStimuli() = default;
    virtual int TriggerRecordCount() const = 0;
    virtual SimTriggerRecord TriggerRecordAt(int n) const = 0;
};

// The operand number of a block: the last two characters of its name read
// as hexadecimal (M1F is 31); -1 when they are no hexadecimal digits.
int SimOperandNumber(const CString& name);
// The last two characters read as decimal (M31, AQ channels); -1 when no digits.
int SimLastTwoDecimal(const CString& name);

// Elapsed tenths of a second in the unit of a timer's time base: whole
// minutes for base 3 (0 below 6 s), else seconds.
float TenthsToTimeUnits(int tenths, int timeBase);

class CDiagramSimulation {
public:
    // The view's timer ids of the simulation.
    enum {
        TIMER_SCAN = 1,
        TIMER_TIME_BASE = 2,
        TIMER_GATE = 5,
        TIMER_PWM1 = 16,
        TIMER_PWM2 = 17,
        TIMER_TRIGGER_BASE = 1000,
        SCAN_MS = 400,
        GATE_MS = 500,
    };
    enum { IMAGE_I = 12, IMAGE_X = 12, IMAGE_Q = 8, IMAGE_Y = 12, IMAGE_M = 64, IMAGE_N = 64, IMAGE_Z = 4,
           IMAGE_ANALOG = 8, LINK_BITS = 64, DR_HIGH_FIRST = 201, DR_HIGH_LAST = 240 };

    // The simulated operand states, 1-based by operand number.
    struct Images {
        int I[IMAGE_I + 1] = {};
        int X[IMAGE_X + 1] = {};
        int Q[IMAGE_Q + 1] = {};
        int Y[IMAGE_Y + 1] = {};
        int M[IMAGE_M + 1] = {};
        int N[IMAGE_N + 1] = {};
        int Z[IMAGE_Z + 1] = {};
        float Analog[IMAGE_ANALOG + 1] = {}; // set by the input triggers
    };

    explicit CDiagramSimulation(CDiagramModel& diagram);
    virtual ~CDiagramSimulation();
    CDiagramSimulation(const CDiagramSimulation&) = delete;
    CDiagramSimulation& operator=(const CDiagramSimulation&) = delete;

    // The diagram the simulation runs.
    CDiagramModel& Diagram;

    // ---- state
    int SimulationMode = 0;   // 1 while the simulation runs (also paused)
    int SimulationPaused = 0; // 1 while paused
    int FirstScan = 0;        // 1 until the end of the first scan
    std::vector<int> EvaluationOrder; // block-list indices, rebuilt at every start
    Images OperandImage;
    SimClockValues SimClock;  // the PC's clock at the last scan
    int ShiftPosition = 0;    // 1..count of the shift block, 0 when stopped
    float PwmTime[3] = {};    // seconds of PWM 1 and 2 since their period began
    int PtoPulseCount = 0;    // pulses given on Q01 by the pulse train
    int PtoPulsesReported = 0; // pulses counted into DR201 so far
    int DataLinkBits[LINK_BITS + 1] = {}; // the 64 data-link bits
    std::vector<SimTriggerRecord> TriggerRecords; // used when the hooks below are not answered

    // Settings the simulation reads (the view keeps them with the diagram).
    int RetainSetting = 0;        // 1: counters in modes 2, 3 and 5 keep their count
    int MarkerEncodeSetting = 0;  // 0..8
    int ModelCode = 0;            // the document's model code byte

    // ---- start, stop, scan and the ticks (the view adds its windows)
    // Display flags on, order rebuilt, edges primed, first scan armed,
    // timers 1 and 2 set.
    void StartSimulationCore();
    // Timers killed (every one the simulation set), display flags off, run
    // state of every block reset, images cleared.
    void StopSimulationCore();
    // Pause and resume keep every value; only timers 1 and 2 stop.
    void SetSimulationPaused(BOOL paused);
    void BuildEvaluationOrder();
    // One scan (a tick of timer 1).
    void Scan();
    // A tick of one of the simulation's timers; FALSE for an id that is not
    // the simulation's (the caller handles it).
    BOOL DispatchSimTimer(UINT id);
    void AdvanceTimerBlocks();      // timer 2
    void AdvanceGateTimes();        // timer 5
    void AdvancePwmTime(int pwm);   // timers 16 and 17
    void FireTrigger(int n);        // timer 1000 + n

    // ---- the evaluator
    float EvaluateBlock(const CString& name);
    float GetSourceValue(const CString& name);
    void RefreshBlockInputs(int index);
    int GetDrValue(int number) const;
    void DriveShiftOperands();
    void ExchangeDataLinks();
    void OperandsToLinkBits(int firstBit, int kind, int first, int count);
    void LinkBitsToOperands(int firstBit, int kind, int first, int count);

    // ---- what the user and the tool windows change
    // A click on a switchable block while simulating (I, X, M, N, Z, AQ, DR):
    // toggles its output and, for the operands, its image entry. Returns
    // the new output, -1 when the block does not switch (a refused input of
    // the model, an edge-locked block, another kind).
    int ToggleSimBlock(int index);
    // Sets the simulated state of the operand prefix + "%.2X"(index + 1)
    // unless that block is held for this scan; a missing block is left out.
    void SetOperandState(const CString& prefix, int index, int value);
    // A temperature of the simulation panel (channel 1..4, degrees): kept in
    // tenths in the view's table and the matching AT block; 0.0 is a value.
    void StoreTemperature(int channel, float degrees);
    // The Ctrl key on the status screen: releasing it clears the Z keys.
    void OnCtrlKeyDown(BOOL zKeysAvailable);
    void OnCtrlKeyUp(BOOL zKeysAvailable);

    // Image entry of an operand kind ("I", "X", "Q", "Y", "M", "N", "Z") and
    // number; null outside the image.
    int* ImageEntry(const CString& prefix, int n);
    // Drops the simulation's lookup tables (they rebuild on demand).
    void InvalidateSimCache() { m_CacheKey = {}; }
    // Whether what the diagram shows of the run (outputs, current values of
    // the blocks, the wires' signals and values, the images, the PWM times)
    // changed since the last call: a scan that changed nothing needs no
    // repaint. The first call after a start answers TRUE.
    BOOL RunStateChanged();

    // ---- its owner's services (see above; null: none)
    CSimulationWindow* Window = nullptr;
    const CSimulationLink* LinkState = nullptr;
    const CSimulationStimuli* Stimuli = nullptr;
    void SimSetTimer(UINT id, UINT ms)
    {
        m_SimTimers[id] = ms;
        if (Window)
            Window->SimSetTimer(id, ms);
    }
    void SimKillTimer(UINT id)
    {
        m_SimTimers.erase(id);
        if (Window)
            Window->SimKillTimer(id);
    }
    void SimRedraw()
    {
        if (Window)
            Window->SimRedraw();
    }
    void SimRefreshPanels()
    {
        if (Window)
            Window->SimRefreshPanels();
    }
    void SimRefreshLcd()
    {
        if (Window)
            Window->SimRefreshLcd();
    }
    void SimAnalogPanelFollow(int channel, int on)
    {
        if (Window)
            Window->SimAnalogPanelFollow(channel, on);
    }
    BOOL SimOnline() const { return LinkState ? LinkState->SimOnline() : Diagram.m_bOnline; }
    BOOL SimRelayClock(SimClockValues& clock) const { return LinkState ? LinkState->SimRelayClock(clock) : FALSE; }
    int TriggerRecordCount() const { return Stimuli ? Stimuli->TriggerRecordCount() : int(TriggerRecords.size()); }
    SimTriggerRecord TriggerRecordAt(int n) const
    {
        return Stimuli ? Stimuli->TriggerRecordAt(n) : TriggerRecords[std::size_t(n)];
    }

    // The timers the simulation has set and not killed (id -> period).
    const std::map<UINT, UINT>& SimTimers() const { return m_SimTimers; }
    BOOL IsSimTimerSet(UINT id) const { return m_SimTimers.count(id) != 0; }

protected:
    std::map<UINT, UINT> m_SimTimers;

private:
    // Lookup tables of the running diagram: blocks by name, pins by block.
    struct CacheKey {
        int blocks = -1, pins = -1, wires = -1;
        bool operator==(const CacheKey&) const = default;
    };
    CacheKey m_CacheKey;
    std::unordered_map<std::string, int> m_NameIndex;
    std::vector<std::vector<int>> m_BlockPins; // pin-list indices per block index
    std::vector<char> m_WireFromFirstOutput;   // per wire: it leaves output "0" (or a lost pin)
    std::vector<int> m_WireSourceBlock;        // per wire: block index of its source, -1 none
    std::vector<int> m_PinSourceBlock;         // per pin: block index of its source, -1 none
    std::vector<int> m_PinSourceOutput;        // per pin: the source's output number, -1 none
    enum { MAX_PIN_NUMBER = 12 };
    std::vector<std::array<int, MAX_PIN_NUMBER + 1>> m_InputPins; // per block: pin index by number, [0] first input
    float EvaluateBlockAt(int index);
    // Block index of the source of an input pin, checked against its name.
    int SourceBlockOf(int pin);
    float GetSourceValueAt(int index);
    void EnsureCache();
    int FindSimBlock(const CString& name);
    // Pin-list index of the block's input n (0: its first input), -1 none.
    int InputPin(int block, int n);

    // Reading inputs: the value arriving over the wire (the integer part of
    // the source's value) or the kind's default; stored as the pin's current
    // state when asked.
    int ReadInput(int block, int n, int unconnected, bool store, int* previous = nullptr, int prevUnconnected = 0);
    BOOL InputConnected(int block, int n);
    // The numeric value at input n (hundredths for analog values), -1 none.
    int PinValue(int block, int n, int digits = 6);

    int EvaluateKind(int index, CItemBase* b);
    int EvaluateTimer(int index, CTimer* t);
    int EvaluateCounter(int index, CCounter* c);
    int EvaluateClock(int index, CRTC* r);
    int EvaluateCompare(int index, CAnalogCompare* g);
    int EvaluatePwm(int index, CPWM* w);
    int EvaluateFunction(int index, CItemBase* b);
    void RefreshFunctionInputs(int index, CItemBase* b);
    void WriteOperandBlock(const CString& name, int value, BOOL hold);
    void ArmTriggers(const int* prevQ, const int* prevY);
    void ResetRunState(CItemBase* b);
    void ApplyMarkerEncoding();
    void CurrentClock(SimClockValues& c, BOOL relayWhileLinked) const;

    // A digest of the shown run state (RunStateChanged), 0 before the first.
    std::uint64_t m_RunStateDigest = 0;
    CItemBase* m_pEncodeDr = nullptr;          // the DR refreshed last in the scan
    std::vector<const CItemBase*> m_GateCounters; // mode-7 counters whose gate runs
    int m_bCtrlRelease = 0;
};
