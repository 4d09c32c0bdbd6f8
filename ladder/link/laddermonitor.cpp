// The monitor's worker management, the bit-state poll and the hand-over of
// its result; the value polls are in monitorvalues.cpp.
#include "ladder/link/laddermonitor.h"

#include "link/framehead.h"
#include "link/linkglobals.h"
#include "link/linkport.h"
#include "link/linkui.h"
#include "link/linkview.h"
#include "platform/gui/wintypes.h"
#include "shell/modelcode.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The state array of each group in the operand table, and how many states
// each generation's reply carries.
struct GroupSlot {
    char Letter;
    int Kind;
    int Newer, Legacy;
};
// Indexed by LadderMonitorGroup, so the entries must stand in the enum's order. A count of 0 marks
// a group that generation does not report, and no count may pass the 63 that StateDigits accepts.
constexpr GroupSlot kGroups[LMG_COUNT] = {
    {'I', LK_I, 12, 12}, {'X', LK_X, 12, 12}, {'Q', LK_Q, 8, 8},   {'Y', LK_Y, 12, 12}, {'M', LK_M, 63, 15},
    {'N', LK_N, 63, 0},  {'H', LK_H, 31, 15}, {'T', LK_T, 31, 15}, {'C', LK_C, 31, 15}, {'G', LK_G, 31, 15},
    {'R', LK_R, 31, 15}, {'S', LK_NONE, 1, 0}, {'P', LK_P, 1, 1},  {'Z', LK_Z, 4, 4},   {'L', LK_L, 8, 8},
};

} // namespace

// The simulation's rung evaluation runs here without timers or a window.
class CLadderMonitor::NullHost : public LadderSimHost {
public:
    void SetSimTimer(unsigned, unsigned) override {}
    void KillSimTimer(unsigned) override {}
    LadderSimTime LocalTime() override { return LadderSimTime(); }
    double Milliseconds() override { return 0; }
};

// Program and Result are declared before Sim, so both exist when the simulation is built on them
// and outlive it on destruction.
CLadderMonitor::WorkCopy::WorkCopy(LadderSimHost& host)
    : Program(CLadderProgramContext()),
      Sim(std::make_unique<CLadderSimulation>(Program, Result.States, Result.Live, host))
{
}

CLadderMonitor::CLadderMonitor() : m_Host(std::make_unique<NullHost>()) {}

// The worker uses the members, so it has to end before they are destroyed.
CLadderMonitor::~CLadderMonitor() { StopWorker(); }

// Drops a result left from an earlier session, so that TakeResult cannot hand it to the view.
// m_StopPosted is outside the lock, so this belongs before the first worker starts.
void CLadderMonitor::BeginOnline()
{
    m_StopPosted = false;
    std::lock_guard<std::mutex> g(m_ResultLock);
    m_Published.reset();
}

// Fills the working copy without a lock, which is why it may run only while no worker does.
void CLadderMonitor::Prepare(const CLadderProgram& program, const LadderOperandStates& states,
                             const LadderLiveValues& live, const LadderMonitorValues& values, int modelCode,
                             float firmware, const CString& firmwareText, int visibleTop, int visibleHeight)
{
    // Later calls reuse the copy: the simulation, the reply buffers and PreviousH carry over from
    // poll to poll.
    if (!m_Work)
        m_Work = std::make_unique<WorkCopy>(*m_Host);
    // Only what the poll reads of the program; the worker never sees the view's.
    CLadderProgram& p = m_Work->Program;
    p.RowLayout = program.RowLayout;
    p.CharsPerRow = program.CharsPerRow;
    p.ProgramRows = program.ProgramRows;
    p.DisplayedRows = program.DisplayedRows;
    std::memcpy(p.LadderTextGrid, program.LadderTextGrid, sizeof p.LadderTextGrid);
    std::memcpy(p.LadderLinkGrid, program.LadderLinkGrid, sizeof p.LadderLinkGrid);
    std::memcpy(p.RowFlagTable, program.RowFlagTable, sizeof p.RowFlagTable);
    std::memcpy(p.CellDisplayStates, program.CellDisplayStates, sizeof p.CellDisplayStates);
    std::memcpy(p.CellPowerPairs, program.CellPowerPairs, sizeof p.CellPowerPairs);
    p.Params = program.Params;
    p.SignedData = program.SignedData;
    LadderMonitorResult& r = m_Work->Result;
    // The result starts from the caller's values, so whatever this poll does not read is published
    // as it was and not as zero.
    r.States = states;
    r.Live = live;
    r.Values = values;
    r.StatesRead = false;
    m_ModelCode = modelCode;
    m_Firmware = firmware;
    m_FirmwareText = firmwareText;
    m_VisibleTop = visibleTop;
    m_VisibleHeight = visibleHeight;
}

BOOL CLadderMonitor::StartWorker()
{
    if (MonitorThreadRunning(m_pThread))
        return FALSE;
    // The previous worker has already ended here, so this only clears it away before the pointer
    // is replaced.
    EndMonitorThread(m_pThread);
    m_pThread = StartMonitorThread(*this);
    return TRUE;
}

void CLadderMonitor::StopWorker() { EndMonitorThread(m_pThread); }

// Leaves `out` untouched when there is nothing to take. Emptying m_Published makes the next call
// return false until another Publish.
bool CLadderMonitor::TakeResult(LadderMonitorResult& out)
{
    std::lock_guard<std::mutex> g(m_ResultLock);
    if (!m_Published)
        return false;
    out = *m_Published;
    m_Published.reset();
    return true;
}

void CLadderMonitor::Publish()
{
    // The large copy is made before locking, so the view waits only for the pointer exchange. A
    // result not yet taken is replaced by the newer one.
    auto copy = std::make_unique<LadderMonitorResult>(m_Work->Result);
    // Cell states, power pairs and operand marks are held in the working program, not in Result,
    // and have to be added to the copy.
    std::memcpy(copy->CellDisplayStates, m_Work->Program.CellDisplayStates, sizeof copy->CellDisplayStates);
    std::memcpy(copy->CellPowerPairs, m_Work->Program.CellPowerPairs, sizeof copy->CellPowerPairs);
    for (int i = 0; i < LAD_USAGE_STRINGS; ++i)
        copy->OperandStateStrings[i] = m_Work->Program.OperandStateStrings[i];
    std::lock_guard<std::mutex> g(m_ResultLock);
    m_Published = std::move(copy);
}

void CLadderMonitor::Poll()
{
    // A lost link is being taken down: no poll until online mode is entered again.
    if (lad::g_bLinkErrorPosted || !m_Work)
        return;
    // If the bit states fail, nothing is published and the view keeps what it has. The value polls
    // report no failure, so Publish follows them in either case.
    if (PollMonitorStates()) {
        ResolveVisibleSetValues();
        if (NewerFirmware())
            PollMonitorValues();
        else
            PollMonitorValuesLegacy();
        Publish();
    }
    // A hold of the link that a poll path may have left on this thread ends here.
    g_LinkPort.LinkMutex().Unlock();
}

// The index selects the request and reply lengths. The reply stays in m_Reply only until the next
// exchange, and clearing it first keeps old digits from being decoded as new ones.
bool CLadderMonitor::Exchange(const char* letters, int index)
{
    lad::CModuleProtocol::BuildFrame(m_Frame, letters, index);
    std::memset(m_Reply, 0, sizeof m_Reply);
    return m_Protocol.Transact(m_Frame, index, m_Reply) != lad::TRANSACT_FAILED;
}

bool CLadderMonitor::ReadGroup(char letter, int index, int group)
{
    const char letters[] = {'C', 'R', letter, 'F', 'F', 0};
    if (!Exchange(letters, index))
        return false;
    // Saved per group because the next exchange overwrites m_Reply; decoding waits until every
    // group has been read.
    std::memcpy(m_Work->Result.ReplyBuffers[group], m_Reply, sizeof m_Work->Result.ReplyBuffers[group]);
    return true;
}

bool CLadderMonitor::PollMonitorStates()
{
    if (!Exchange("MR", 3))
        return false;
    if (m_Reply[STATUS_RUNNING] == '0') {
        // The relay stopped: the main frame leaves online mode, once.
        if (!m_StopPosted) {
            // Further polls of a stopped relay stay silent until BeginOnline clears this.
            m_StopPosted = true;
            LinkUi().PostMainMessage(WM_USER + 1, 0, 0);
        }
        return false;
    }
    const bool newer = NewerFirmware();
    struct Step {
        char Letter;
        int Index, Group;
    };
    std::vector<Step> steps;
    if (newer) {
        steps = {{'I', 49, LMG_I}, {'Q', 48, LMG_Q}, {'M', 126, LMG_M}, {'N', 126, LMG_N}, {'H', 47, LMG_H},
                 {'T', 47, LMG_T}, {'C', 47, LMG_C}, {'G', 47, LMG_G},  {'R', 47, LMG_R},  {'S', 123, LMG_S}};
        if (m_ModelCode & MODEL_PWM)
            steps.push_back({'P', 46, LMG_P});
    } else {
        steps = {{'I', 49, LMG_I}, {'Q', 48, LMG_Q}, {'M', 124, LMG_M}, {'H', 124, LMG_H},
                 {'T', 124, LMG_T}, {'C', 124, LMG_C}, {'G', 124, LMG_G}, {'R', 124, LMG_R}};
        if (m_ModelCode & MODEL_PWM)
            steps.push_back({'P', 125, LMG_P});
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!ReadGroup(steps[i].Letter, steps[i].Index, steps[i].Group))
            return false;
        if (!newer && steps[i].Letter == 'P') {
            // The older generation reports the running PWM step separately.
            if (!Exchange("BRP01", 63))
                return false;
            // Anything but a digit leaves the last known step in place.
            if (IsDecDigit(m_Reply[LEGACY_PWM_SETTING_STEP]))
                m_PwmStep = m_Reply[LEGACY_PWM_SETTING_STEP] - '0';
        }
    }
    if (!ReadGroup('X', 49, LMG_X))
        return false;
    if (CompareFirmware(FirmwareTextValue(m_FirmwareText), 1.65) > 0) {
        if (!ReadGroup('Z', 71, LMG_Z))
            return false;
    } else {
        // Without a Z reply the buffer is filled with '0' digits, so the decoding below sets the Z
        // states to off instead of keeping the last ones.
        std::memset(m_Work->Result.ReplyBuffers[LMG_Z] + MONITOR_STATES, '0', 40);
    }
    if (!ReadGroup('Y', 49, LMG_Y))
        return false;
    if ((m_ModelCode & MODEL_DATA_LINK) && !ReadGroup('L', 48, LMG_L))
        return false;

    // These two calls still see the states the poll started from; the new ones are stored below,
    // and EvaluateRungs(2) then works on them. Moving them past the loop would lose that
    // difference.
    m_Work->Sim->EvaluateRungs(1);
    m_Work->Sim->StepEdgeCells();
    // The states of this poll: a group whose digits do not read keeps the last.
    for (int g = 0; g < LMG_COUNT; ++g) {
        const GroupSlot& slot = kGroups[g];
        const int count = newer ? slot.Newer : slot.Legacy;
        if (slot.Kind == LK_NONE)
            continue;
        if (g == LMG_P) {
            // The P state comes from the first digit of its group.
            const BYTE d = m_Work->Result.ReplyBuffers[g][MONITOR_STATES];
            // Unlike the other groups, an unreadable digit here means off, not unchanged.
            m_Work->Result.States.Of(LK_P, 1) = d == '1' ? 1 : 0;
            continue;
        }
        // Decoding goes to a local array first, so a bad digit halfway through leaves the whole
        // group's states unchanged.
        int digits[64] = {};
        if (count == 0 || !StateDigits(m_Work->Result.ReplyBuffers[g], count, digits))
            continue;
        for (int i = 0; i < count; ++i) {
            // The old H state must be saved before the next line overwrites it.
            if (g == LMG_H)
                m_Work->Result.PreviousH[i] = m_Work->Result.States.Of(LK_H, i + 1);
            m_Work->Result.States.Of(slot.Kind, i + 1) = digits[i];
        }
    }
    // The older generation has no N group, so its states are cleared and not left at the starting
    // values.
    if (!newer)
        for (int i = 1; i <= 63; ++i)
            m_Work->Result.States.Of(LK_N, i) = 0;
    m_Work->Sim->EvaluateRungs(2);
    m_Work->Result.StatesRead = true;
    return true;
}

bool CLadderMonitor::StateDigits(const BYTE* reply, int count, int* states)
{
    // The limit keeps the digits inside the caller's array of 64. A count of 0 succeeds and writes
    // nothing.
    if (count < 0 || count > 63)
        return false;
    for (int i = 0; i < count; ++i) {
        const BYTE d = reply[MONITOR_STATES + i];
        // States before the bad byte are already written, so the caller must discard the array on
        // false.
        if (d != '0' && d != '1')
            return false;
        states[i] = d - '0';
    }
    return true;
}

void SendCoilForce(lad::CModuleProtocol& protocol, const CString& operand, BOOL on)
{
    // An operand of any other length is ignored and nothing is sent.
    if (operand.GetLength() != 3)
        return;
    // Operand "M0A" switched on gives "CWM0A1", and switched off "CWM0A0".
    char letters[8] = {'C', 'W', operand.GetAt(0), operand.GetAt(1), operand.GetAt(2), on ? '1' : '0', 0};
    BYTE f[64] = {}, r[200] = {};
    lad::CModuleProtocol::BuildFrame(f, letters, LCI_FORCE_COIL);
    protocol.Transact(f, LCI_FORCE_COIL, r);
}
