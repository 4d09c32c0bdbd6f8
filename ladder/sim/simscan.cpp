// The simulation's run mode and its timers: entering and leaving, pause, the
// scan, the element time bases and the simulated input responses.
#include "ladder/sim/laddersim.h"
#include "platform/core/hexdigit.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>
#include <cstring>

// Runs the ladder program on timers supplied by the host. Start clears the states and sets two
// periodic timers; OnTimer then sends one to Scan and the other to AdvanceElementTime, so logic
// and elapsed time move separately. A scan loads contacts, propagates power, applies coils and
// reloads the cells for display, then arms delayed input responses that come back through OnTimer.
// PublishLiveValues copies the runtime records into the live tables at the end of a scan and on
// start and stop.
CLadderSimulation::CLadderSimulation(CLadderProgram& program, LadderOperandStates& states, LadderLiveValues& live,
                                     LadderSimHost& host)
    : m_Program(program), m_States(states), m_Live(live), m_Host(host)
{
}

// Closes wires, opens all other cells and sets both node values to 1. Propagation starts at column
// 1, so the 1 in column 0 remains as the powered left rail.
void CLadderSimulation::ResetCellStates()
{
    const int nc = Ncells(), w = Width();
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < nc; ++c) {
            CellState(r, c) = m_Program.LadderTextGrid[r * w + 4 * c] == '-' ? 1 : 0;
            Node(r, c)[0] = Node(r, c)[1] = 1;
        }
}

// Returns the element records to their defaults. Operand states and simulated temperatures are not
// touched; Start and Stop deal with those themselves.
void CLadderSimulation::ResetRuntime()
{
    for (auto& t : Timers) t = LadderTimerRuntime();
    std::fill(std::begin(TimerSecondPhase), std::end(TimerSecondPhase), 0);
    for (auto& c : Counters) c = LadderCounterRuntime();
    std::fill(std::begin(ClockInputs), std::end(ClockInputs), 0);
    for (auto& g : Comparators) g = LadderComparatorRuntime();
    for (auto& p : Pwm) p = LadderPwmRuntime();
    std::fill(std::begin(LinkInputs), std::end(LinkInputs), 0);
    ShiftActive = ShiftPrevActive = ShiftPulse = ShiftPrevPulse = 0;
    // The shift position counts from 1, so it is not cleared with the other shift fields.
    ShiftPosition = 1;
    for (auto& a : As) a = LadderArithRuntime();
    for (auto& a : Md) a = LadderArithRuntime();
    for (auto& m : Mx) m = LadderMxRuntime();
    for (auto& p : Pi) p = LadderPiRuntime();
    for (auto& a : Ar) a = LadderArRuntime();
    for (auto& d : Dr) d = LadderDrRuntime();
    std::fill(std::begin(MuInputs), std::end(MuInputs), 0);
    std::fill(std::begin(DrState), std::end(DrState), 0);
    std::fill(std::begin(HCoilPrevState), std::end(HCoilPrevState), 0);
    std::fill(std::begin(PwmTimeBase), std::end(PwmTimeBase), 0.0f);
    PulseTrainCounter = 0;
    std::fill(std::begin(AqValues), std::end(AqValues), 0);
    std::fill(std::begin(AqRaw), std::end(AqRaw), 0);
    std::fill(std::begin(AnalogOutputValues), std::end(AnalogOutputValues), 0.0f);
}

// Begins a run from rest. The resets come before the timers are set, so the first tick finds a
// complete initial state.
void CLadderSimulation::Start(bool clearMarkers)
{
    // Every operand and element state starts at 0; the markers keep theirs
    // unless the program clears them for every run.
    for (int kind = 0; kind < 40; ++kind)
        if (kind != LK_M || clearMarkers)
            std::fill(std::begin(m_States.State[kind]), std::end(m_States.State[kind]), 0);
    ResetRuntime();
    ResetCellStates();
    // Falling-edge contacts start unpowered, so the first scan sees no edge.
    const int nc = Ncells(), w = Width();
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < nc; ++c)
            if (m_Program.LadderTextGrid[r * w + 4 * c] == 'd') {
                CellState(r, c) = 0;
                // The reset leaves 1 here, which followed by -1 would look like a loss of power. 0
                // matches neither side of the edge test.
                Node(r, c)[0] = 0;
            }
    FirstScan = 1;
    m_Running = true;
    m_Paused = false;
    m_Host.SetSimTimer(LST_SCAN, 400);
    m_Host.SetSimTimer(LST_ELEMENT_TIME, 400);
    PublishLiveValues();
}

void CLadderSimulation::Stop()
{
    m_Running = false;
    m_Paused = false;
    FirstScan = 1;
    for (unsigned id : {unsigned(LST_COUNTER_BASE), unsigned(LST_PWM1), unsigned(LST_PWM2), unsigned(LST_SCAN),
                        unsigned(LST_ELEMENT_TIME)})
        m_Host.KillSimTimer(id);
    // Responses still waiting do not switch inputs after the run.
    for (std::size_t k = 0; k < m_Program.EntryRecords.size(); ++k)
        m_Host.KillSimTimer(LST_RESPONSE + unsigned(k));
    // The counter time base was killed above, so the flag must say so for the next run.
    m_CounterBaseRunning = false;
    // The live state returns to rest; the markers keep their states for a
    // program that does not clear them at the next run.
    for (int kind = 0; kind < 40; ++kind)
        if (kind != LK_M)
            std::fill(std::begin(m_States.State[kind]), std::end(m_States.State[kind]), 0);
    ResetRuntime();
    // Must come after ResetRuntime, which replaces the Pwm records and would undo the -1.
    Pwm[0].Selection = Pwm[1].Selection = -1;
    std::fill(std::begin(TemperatureTenths), std::end(TemperatureTenths), 0);
    ResetCellStates();
    // The strings and live values are refreshed last, so they show the cleared states.
    UpdateLiveStrings();
    PublishLiveValues();
}

// Pausing stops the scan and the element time together, so timers do not gain time while the logic
// stands still. Without a run, or without a change, nothing happens.
void CLadderSimulation::SetPaused(bool paused)
{
    if (!m_Running || paused == m_Paused)
        return;
    m_Paused = paused;
    if (paused) {
        m_Host.KillSimTimer(LST_SCAN);
        m_Host.KillSimTimer(LST_ELEMENT_TIME);
    } else {
        m_Host.SetSimTimer(LST_SCAN, 400);
        m_Host.SetSimTimer(LST_ELEMENT_TIME, 400);
    }
}

// Returns true if the id belongs to the simulation, so the caller can handle other timers itself.
bool CLadderSimulation::OnTimer(unsigned id)
{
    switch (id) {
    case LST_SCAN:
        Scan();
        return true;
    case LST_ELEMENT_TIME:
        AdvanceElementTime();
        return true;
    case LST_COUNTER_BASE:
        // One time base serves all counters; those not armed do not gain time.
        for (LadderCounterRuntime& c : Counters)
            if (c.Armed)
                c.TimeBase += 0.5f;
        return true;
    case LST_PWM1:
    case LST_PWM2:
        PwmTimeBase[id == LST_PWM1 ? 0 : 1] += 0.4f;
        m_Host.Repaint();
        return true;
    default:
        // Response ids are open-ended: the distance from LST_RESPONSE is the index of the entry
        // record, which ApplyInputResponse checks.
        if (id >= LST_RESPONSE) {
            ApplyInputResponse(int(id - LST_RESPONSE));
            return true;
        }
        return false;
    }
}

// Finds timers through their coils, so a timer without a coil in the ladder gains no time.
void CLadderSimulation::AdvanceElementTime()
{
    const int w = Width(), nc = Ncells();
    for (int r = 0; r < Rows(); ++r) {
        const BYTE* coil = m_Program.LadderTextGrid + r * w + 4 * (nc - 1);
        if (coil[1] != 'T')
            continue;
        auto hex = [](BYTE c) { return UpperHexDigitValue(char(c)); };
        const int hi = hex(coil[2]), lo = hex(coil[3]);
        const int i = hi * 16 + lo - 1;
        // Bad digits or the number 00 are dropped before the index is used.
        if (hi < 0 || lo < 0 || i < 0 || i >= LSIM_TIMERS)
            continue;
        // The step of 4.0 belongs to the timer period of 400 set in Start and SetPaused; change
        // them together.
        if (Timers[i].Running)
            Timers[i].Elapsed += 4.0f;
        // In mode 7 a timer also uses the next one for its second phase, so the time goes to i + 1
        // and the last timer has no partner.
        if ((m_Program.Params.Record(PT_T, i + 1)[REC_MODE] >> 4) == 7 && i + 1 < LSIM_TIMERS && TimerSecondPhase[i])
            Timers[i + 1].Elapsed += 4.0f;
    }
    m_Host.Repaint();
}

void CLadderSimulation::Scan()
{
    // The outputs before this scan, for the input responses.
    for (int k = 0; k < 8; ++k)
        m_OutputsBefore[k] = m_States.State[LK_Q][k + 1];
    for (int k = 0; k < 12; ++k)
        m_OutputsBefore[8 + k] = m_States.State[LK_Y][k + 1];
    // M32 blinks with the scan; M31 is on in the first scan only.
    std::int32_t& m32 = m_States.State[LK_M][0x32];
    m32 = !m32;
    if (FirstScan)
        m_States.State[LK_M][0x31] = 1;

    // The order matters: power needs loaded contacts, coils need power, and the second load needs
    // the new coil states. Shift rows and analog outputs follow with the coils settled.
    EvaluateRungs(1);
    PropagatePower();
    ApplyCoils();
    EvaluateRungs(2);
    StepShiftRows();
    StepAnalogOutputs();
    const LadderSimTime now = m_Host.LocalTime();
    const int words[7] = {now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second, now.Weekday};
    std::copy(std::begin(words), std::end(words), ClockWords);
    m_Host.InputsChanged();
    m_Host.ScanEvaluated();

    // Input responses: a watched output that changed into its condition arms
    // the response's timer.
    auto state = [&](int source, int& before, int& after) {
        if (source < 0 || source >= 20)
            return false;
        before = m_OutputsBefore[source];
        after = source < 8 ? m_States.State[LK_Q][source + 1] : m_States.State[LK_Y][source - 8 + 1];
        return true;
    };
    for (std::size_t k = 0; k < m_Program.EntryRecords.size(); ++k) {
        const EntryRecord& e = m_Program.EntryRecords[k];
        int b1 = 0, a1 = 0, b2 = 0, a2 = 0;
        if (!state(e.Value1, b1, a1))
            continue;
        // Value2 of 0 waits for the output to be on, any other value for it to be off.
        const bool holds1 = a1 == (e.Value2 == 0 ? 1 : 0);
        bool arm = holds1 && a1 != b1;
        if (e.Value3) {
            if (!state(e.Value4, b2, a2))
                continue;
            const bool holds2 = a2 == (e.Value5 == 0 ? 1 : 0);
            // With a second condition both must hold and at least one must have changed in this
            // scan. If Q1 is already on and Y1 turns on, the response is armed once and not again
            // while both stay on.
            arm = holds1 && holds2 && (a1 != b1 || a2 != b2);
        }
        // A negative delay is taken as 0, since the unsigned conversion would make it enormous.
        if (arm)
            m_Host.SetSimTimer(LST_RESPONSE + unsigned(k), unsigned(std::max(0, e.Value6)));
    }
    if (FirstScan) {
        // Cleared at the end, so every step of the first scan, coils included, sees the same flag.
        FirstScan = 0;
        m_States.State[LK_M][0x31] = 0;
    }
    PublishLiveValues();
    m_Host.Repaint();
}

// Switches the input of one entry record when its delay has passed. Killing the timer first makes
// the response happen once.
void CLadderSimulation::ApplyInputResponse(int k)
{
    // The timer of a record that is gone is killed too, so it does not tick on.
    m_Host.KillSimTimer(LST_RESPONSE + unsigned(k));
    if (k < 0 || std::size_t(k) >= m_Program.EntryRecords.size())
        return;
    const EntryRecord& e = m_Program.EntryRecords[std::size_t(k)];
    // Value8 of 0 switches the input on, any other value switches it off.
    const int v = e.Value8 == 0 ? 1 : 0;
    const int t = e.Value7;
    const int m = ModelCode;
    // Sets the voltage along with the on/off state so that both readings agree: 9.8 for on, 4.99
    // for off. Inputs used here start at 8, which is analog input 0.
    auto analog = [&] {
        SetOperand('I', t, v);
        AnalogInputValues[t - 8] = v ? 9.8f : 4.99f;
        AnalogInputStates[t - 8] = v;
    };
    if (t >= 12) {
        SetOperand('X', t - 12, v);
    } else if (t >= 0 && t <= 5) {
        SetOperand('I', t, v);
    } else if (t >= 6) {
        // What targets 6 to 11 do depends on bits of the model code. The branches are tested in
        // order, and a target its branch does not accept changes nothing.
        if (!(m & 0x02) && !(m & 0x08)) {
            if (t == 8 || t == 9)
                analog();
        } else if ((m & 0x08) && !(m & 0x02)) {
            if (t == 6 || t == 7)
                SetOperand('I', t, v);
            else
                analog();
        } else if ((m & 0x20) && (m & 0x04)) {
            if (t == 8 || t == 9)
                SetOperand('I', t, v);
        } else if ((m & 0x02) && (m & 0x08)) {
            SetOperand('I', t, v);
        }
    }
    m_Host.InputsChanged();
    m_Host.Repaint();
}

// Copies the runtime records into integer tables whose rows start at 1, hence the i + 1
// throughout. The word positions are a fixed layout that readers of the tables depend on.
void CLadderSimulation::PublishLiveValues()
{
    LadderLiveValues& L = m_Live;
    for (int i = 0; i < LSIM_TIMERS; ++i) {
        const LadderTimerRuntime& t = Timers[i];
        std::int32_t* v = L.Timer[i + 1];
        v[0] = t.Current;
        v[1] = t.Preset;
        v[2] = t.Running;
        v[3] = t.Input;
        v[4] = t.PrevInput;
        // Fractional values pass through FloatBits to fit an integer word, so a reader must
        // convert words 5 and 6 back.
        v[5] = LadderLiveValues::FloatBits(t.Elapsed);
        v[6] = LadderLiveValues::FloatBits(t.PresetUnits);
    }
    for (int i = 0; i < LSIM_COUNTERS; ++i) {
        const LadderCounterRuntime& c = Counters[i];
        std::int32_t* v = L.Counter[i + 1];
        v[0] = c.Count;
        v[1] = v[2] = c.Preset;
        v[3] = c.Measured;
        v[4] = c.OnLevel;
        v[5] = c.OffLevel;
        v[6] = c.Input;
        v[7] = c.PrevInput;
        v[8] = c.PrevHs;
    }
    for (int i = 0; i < LSIM_COMPARATORS; ++i) {
        const LadderComparatorRuntime& g = Comparators[i];
        std::int32_t* v = L.G[i + 1];
        v[0] = g.A;
        // The order here is A, C, B, not alphabetical.
        v[1] = g.C;
        v[2] = g.B;
        v[3] = g.Input;
    }
    for (int i = 0; i < LSIM_PWM; ++i) {
        const LadderPwmRuntime& p = Pwm[i];
        std::int32_t* v = L.P[i + 1];
        v[0] = p.Period;
        v[1] = p.Width;
        v[2] = p.Selection;
        v[3] = p.PrevPulses;
        v[4] = p.Total;
    }
    for (int i = 0; i < LSIM_ARITH; ++i) {
        std::int32_t* a = L.AS[i + 1];
        std::int32_t* m = L.MD[i + 1];
        a[0] = As[i].Result;
        m[0] = Md[i].Result;
        for (int k = 0; k < 3; ++k) {
            a[1 + k] = As[i].P[k];
            m[1 + k] = Md[i].P[k];
        }
    }
    for (int i = 0; i < LSIM_SMALL; ++i) {
        std::int32_t* mx = L.MX[i + 1];
        for (int k = 0; k < 4; ++k)
            mx[k] = Mx[i].V[k];
        mx[4] = Mx[i].Result;
        std::int32_t* pi = L.PI[i + 1];
        pi[0] = Pi[i].Result;
        // The six values start at word 3; words 1 and 2 are not written here.
        for (int k = 0; k < 6; ++k)
            pi[3 + k] = Pi[i].V[k];
        std::int32_t* ar = L.AR[i + 1];
        ar[0] = Ar[i].Output;
        for (int k = 0; k < 5; ++k)
            ar[1 + k] = Ar[i].V[k];
        // The sixth value goes through FloatBits, while its neighbours are stored as plain
        // integers, so it stands outside the loop.
        ar[6] = LadderLiveValues::FloatBits(float(Ar[i].V[5]));
        ar[7] = Ar[i].V[6];
    }
    for (int i = 0; i < LSIM_DR; ++i) {
        L.DR[i + 1][0] = Dr[i].Value;
        L.DR[i + 1][1] = Dr[i].Preset;
    }
}
