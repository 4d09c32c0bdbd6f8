// The simulation of a ladder program on the PC: one scan every 400 ms loads
// the cells from the operand states, lets power flow from the left rail,
// writes the coils and steps the function elements, then the shift rows and
// the analog outputs; the element time bases and the simulated input
// responses run on their own view timers.
//
// Windowless: the ladder view owns one as a component and gives it a host for
// its window timers, its clocks and its repaints, so that tests drive a scan
// at a time under a set clock.
#pragma once
#include "ladder/model/ladderlive.h"
#include "ladder/model/ladderprogram.h"

#include <cstdint>

// The view timers of the simulation.
enum LadderSimTimer : unsigned {
    LST_SCAN = 1,          // one scan
    LST_ELEMENT_TIME = 2,  // elapsed time of running timer elements
    LST_COUNTER_BASE = 5,  // time base of the frequency counters
    LST_PWM1 = 14,         // time base of P01 (and of the pulse trains)
    LST_PWM2 = 19,         // time base of P02
    LST_RESPONSE = 1000,   // + k: simulated input response k
};

// A local date and time as the simulation reads it.
struct LadderSimTime {
    int Year = 2000, Month = 1, Day = 1, Weekday = 0, Hour = 0, Minute = 0, Second = 0; // Weekday 0 = Sunday
};

// What the simulation needs of its owner.
class LadderSimHost {
public:
    virtual ~LadderSimHost() = default;
    virtual void SetSimTimer(unsigned id, unsigned ms) = 0;
    virtual void KillSimTimer(unsigned id) = 0;
    // The PC's local time.
    virtual LadderSimTime LocalTime() = 0;
    // A millisecond clock for the elements that measure real time (PI, AR).
    virtual double Milliseconds() = 0;
    // The inputs changed outside the input switch panel (element steps,
    // input responses): the panel shows them.
    virtual void InputsChanged() {}
    // The data-link bits changed.
    virtual void DataLinkChanged() {}
    // A scan evaluated the rungs: the power flow of every cell is new.
    virtual void ScanEvaluated() {}
    // The states changed: the view repaints.
    virtual void Repaint() {}
};

// Runtime records of the function elements (0-based by element index).
struct LadderTimerRuntime {
    int Current = 0, Preset = 0, Running = 0, Input = 0, PrevInput = 0;
    float Elapsed = 0, PresetUnits = 0; // tenths of a second; seconds (minutes for unit 4)
};
struct LadderCounterRuntime {
    int Count = 0, Preset = 0, Measured = 0, OnLevel = 0, OffLevel = 0, Input = 0, PrevInput = 0, PrevHs = 0;
    // Frequency counter: its own window time base and whether it runs.
    float TimeBase = 0;
    int Armed = 0;
};
struct LadderComparatorRuntime {
    int Input = 0, A = 0, C = 0, B = 0;
};
struct LadderPwmRuntime {
    int Input = 0, PrevInput = 0, Period = 0, Width = 0, Selection = 0, PrevPulses = 0, Pulses = 0, Total = 0;
};
struct LadderArithRuntime { // AS and MD
    int Result = 0, P[3] = {}, PrevResult = 0, Input = 0, PrevInput = 0;
};
struct LadderMxRuntime {
    int Result = 0, Input = 0, PrevInput = 0, V[4] = {};
};
struct LadderPiRuntime {
    int Result = 0, Input = 0, PrevInput = 0, V[6] = {}; // set, process, Ts, Kp, Ti, Td
    int LastError = 0, Prev1 = 0, Prev2 = 0, Started = 0;
    double Stamp = 0, Output = 0;
};
struct LadderArRuntime {
    int Output = 0, V[7] = {}; // levels 1..4, maximum, rate, offset
    int Sel[2] = {}, PrevSel[2] = {}, Input = 0, PrevInput = 0, Stepping = 0, StopPhase = 0, Error = 0;
    double Stamp = 0, LastStep = 0, Level = 0;
};
struct LadderDrRuntime {
    int Value = 0, Preset = 0, Input = 0, PrevInput = 0; // Preset: the value it takes while powered
};

enum : int {
    LSIM_TIMERS = 31, LSIM_COUNTERS = 31, LSIM_CLOCKS = 31, LSIM_COMPARATORS = 31, LSIM_PWM = 2, LSIM_LINKS = 8,
    LSIM_ARITH = 31, LSIM_SMALL = 15, LSIM_DR = 240, LSIM_LINK_BITS = 64, LSIM_ANALOG = 8, LSIM_TEMPS = 4, LSIM_AQ = 4,
    LSIM_MAX_CHAIN = 6,
};

class CLadderSimulation {
public:
    CLadderSimulation(CLadderProgram& program, LadderOperandStates& states, LadderLiveValues& live, LadderSimHost& host);

    // ---- Run mode ----
    // Entering: the operand states and element records start cleared (M only
    // with `clearMarkers`), falling-edge cells start unpowered, the first
    // scan flag is set and the scan and element-time timers run.
    void Start(bool clearMarkers);
    // Leaving: the timers stop and every live state returns to rest.
    void Stop();
    // Pausing stops the scan and the element time; resuming restarts both.
    void SetPaused(bool paused);
    bool Running() const { return m_Running; }
    bool Paused() const { return m_Paused; }

    // A tick of one of the simulation's timers; FALSE when the id is not one.
    bool OnTimer(unsigned id);
    // One whole scan (LST_SCAN).
    void Scan();
    // LST_ELEMENT_TIME: running timer elements age by 4 tenths.
    void AdvanceElementTime();

    // ---- The scan's passes ----
    void EvaluateRungs(int pass);
    void PropagatePower();
    // The monitor's power-flow step for a relay that reports its states:
    // each cell's input power from the cells on its left (a run of vertical
    // links joins rows; a run still open at the grid's last row ends there),
    // and the edge contacts 'D' and 'd' pass power for the one poll after
    // their input rose or fell.
    void StepEdgeCells();
    void ApplyCoils();
    void StepShiftRows();
    void StepAnalogOutputs();
    void ApplyInputResponse(int k);

    // ---- Operands and values ----
    void LoadCellState(char prefix, char letter, int index, int row, int cell);
    int GetContactState(char letter, int index) const;
    int StepFunctionElement(char code, char kind, int index);
    int ResolveParamValue(const BYTE* v, int digits) const;
    int ResolveLinkedValue(const BYTE* v) const;
    // Whether a value refers through analog outputs and data registers more
    // than six levels deep (or in a circle).
    bool IsParamChainTooDeep(const BYTE* v) const;
    // The parameter check of one coil element before a run: TRUE when one of
    // its values refers too deep. `first` and `kind` are the coil cell's
    // letters, `number` its 1-based element number.
    bool CheckParamReferences(char first, char kind, int number) const;
    // The check of the whole program before a run: the first coil whose
    // references run too deep (its name and number), or FALSE; the four
    // analog outputs count as coils of their own ("AQ").
    bool FindTooDeepReference(CString& name, int& number) const;
    static float TenthsToUnits(float tenths, int unit);
    // The state array of an operand letter: its first element and size.
    std::int32_t* StateArray(char letter, int& size);
    const std::int32_t* StateArray(char letter, int& size) const;
    // The states of an element kind by coil letters (kinds beyond the plain
    // operands, such as AS, MD, DR).
    std::int32_t* ElementStates(char code, char kind, int& size);

    // ---- What the input panels and the owner set ----
    float AnalogInputValues[LSIM_ANALOG] = {};   // volts, A01..A08
    float TemperatureValues[LSIM_TEMPS] = {};    // degrees
    int TemperatureTenths[LSIM_TEMPS] = {};
    int HsPulseCount[3] = {0, 1, 1};             // pulses per edge of I01, I02
    int LinkBits[LSIM_LINK_BITS + 1] = {};       // 1-based data-link bits
    int ModelCode = 0;
    int StationNumber = 0;
    int LinkOpen = 0;                            // the relay clock replaces the PC's
    const LadderClock* ModuleClock = nullptr;
    int CoilRec = 0;                             // COIL REC. setting 0..8
    int CoilRecHighest = 0;
    // The analog input panel's digital state of A01..A04.
    int AnalogInputStates[4] = {};

    // ---- What the scan keeps ----
    int FirstScan = 0;
    int HCoilPrevState[31] = {};
    int DrState[LSIM_DR] = {};
    LadderTimerRuntime Timers[LSIM_TIMERS];
    int TimerSecondPhase[LSIM_TIMERS] = {};
    LadderCounterRuntime Counters[LSIM_COUNTERS];
    int ClockInputs[LSIM_CLOCKS] = {};
    LadderComparatorRuntime Comparators[LSIM_COMPARATORS];
    LadderPwmRuntime Pwm[LSIM_PWM];
    int LinkInputs[LSIM_LINKS] = {};
    int ShiftActive = 0, ShiftPrevActive = 0, ShiftPulse = 0, ShiftPrevPulse = 0, ShiftPosition = 1;
    LadderArithRuntime As[LSIM_ARITH], Md[LSIM_ARITH];
    LadderMxRuntime Mx[LSIM_SMALL];
    LadderPiRuntime Pi[LSIM_SMALL];
    LadderArRuntime Ar[LSIM_SMALL];
    LadderDrRuntime Dr[LSIM_DR];
    int MuInputs[LSIM_SMALL] = {};
    float PwmTimeBase[2] = {};
    int PulseTrainCounter = 0;
    int AqValues[LSIM_AQ] = {};                  // hundredths
    int AqRaw[LSIM_AQ] = {};                     // converter counts 0..4095
    float AnalogOutputValues[LSIM_AQ] = {};      // volts (or mA)
    int ScaledAnalogValues[LSIM_ANALOG] = {};
    int ClockWords[7] = {};                      // year, month, day, hour, minute, second, weekday

private:
    int Ncells() const { return m_Program.RowLayout == 1 ? 6 : 4; }
    int Rows() const { return m_Program.RowLayout == 1 ? 200 : 300; }
    int Width() const { return m_Program.RowLayout == 1 ? 24 : 16; }
    int& CellState(int r, int c) { return m_Program.CellDisplayStates[r * LAD_CELLS_PER_ROW_MAX + c]; }
    int* Node(int r, int c) { return m_Program.CellPowerPairs[r * LAD_CELLS_PER_ROW_MAX + c]; }
    bool Linked(int r, int c) const;
    BYTE Letter(int r, int c) const { return m_Program.LadderTextGrid[r * Width() + 4 * c]; }
    int Out(int r, int c) { return Node(r, c)[0] == 1 && CellState(r, c) == 1; }

    int ResolveLinked(const BYTE* v, int depth) const;
    int ChainDepth(const BYTE* v, int depth) const;
    int OperandValue(int kind, int number, int depth) const;
    int AnalogHundredths(int number) const;
    int ScaledValue(int number) const;
    int ClampDr(long long v) const;
    // Operand states read from a (letter, number) pair of a record; 'L'
    // and anything unknown read 0.
    int RecordOperand(const BYTE* pair) const;
    void SetMarker(const BYTE* kindNumber, int value);
    void SetOperand(char letter, int index, int value);
    LadderSimTime Now() const;

    int StepTimer(int i);
    int StepCounter(int i);
    int StepClock(int i);
    int StepComparator(int i);
    int StepPwm(int i);
    int StepDataLink(int i);
    int StepShift();
    int StepArith(LadderArithRuntime& rt, ParamTable table, int i, bool multiply);
    int StepMx(int i);
    int StepPi(int i);
    int StepDr(int i);
    int StepAnalogRamp(int i);
    void LoadTimerPresets(int i);
    void PublishLiveValues();
    void UpdateLiveStrings();
    void ResetRuntime();
    void ResetCellStates();
    void UpdateCounterTimeBase();

    CLadderProgram& m_Program;
    LadderOperandStates& m_States;
    LadderLiveValues& m_Live;
    LadderSimHost& m_Host;
    bool m_Running = false;
    bool m_Paused = false;
    bool m_CounterBaseRunning = false;
    int m_OutputsBefore[20] = {};
};
