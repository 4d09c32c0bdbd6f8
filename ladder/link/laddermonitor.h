// The ladder editor's monitoring of a running relay. Each tick of the view's
// the status-poll timer while online starts one worker (CMyThread) when the previous one has
// ended; the worker runs one poll: the run state, the bit states of every
// operand group, the power flow of the rungs, then the analog values and the
// current and effective values of the elements in the visible rows.
//
// The poll works on a copy of its own: the view hands it the program and the
// values to start from before the worker starts, and the worker publishes
// what it read as one result under a lock. The view takes the result on its
// own thread, so painting and the input panels never read a table the worker
// is writing.
#pragma once

#include "ladder/model/ladderlive.h"
#include "ladder/model/ladderprogram.h"
#include "ladder/sim/laddersim.h"
#include "ladder/link/ladprotocol.h"
#include "link/mythread.h"

#include <memory>
#include <mutex>

// The relay's analog values as the monitor reads them.
struct LadderMonitorValues {
    float A[8] = {};       // analog inputs, volts
    int Scaled[8] = {};    // the channels after gain and offset, hundredths
    float AQ[4] = {};      // analog outputs
    int AQRaw[4] = {};
    float AT[4] = {};      // temperatures
    int ATRaw[4] = {};
};

// One poll's findings, handed to the view in one step.
struct LadderMonitorResult {
    bool StatesRead = false; // the bit states (and the cells' power) are new
    LadderOperandStates States;
    int PreviousH[31] = {};
    LadderLiveValues Live;
    LadderMonitorValues Values;
    int CellDisplayStates[LAD_MAX_PROGRAM_ROWS * LAD_CELLS_PER_ROW_MAX] = {};
    // The marks of the operand state block ('*' for an operand that is on).
    CString OperandStateStrings[LAD_USAGE_STRINGS];
    int CellPowerPairs[LAD_MAX_PROGRAM_ROWS * LAD_CELLS_PER_ROW_MAX][2] = {};
    // The state digits of each group as the relay sent them
    // (I, X, Q, Y, M, N, H, T, C, G, R, S, P, Z, L).
    BYTE ReplyBuffers[15][200] = {};
};

// The order of the reply buffers.
enum LadderMonitorGroup { LMG_I, LMG_X, LMG_Q, LMG_Y, LMG_M, LMG_N, LMG_H, LMG_T, LMG_C, LMG_G, LMG_R, LMG_S, LMG_P, LMG_Z, LMG_L, LMG_COUNT };

// Sets one bit in the relay: "CW", the operand (letter and two hex digits),
// '1' or '0'. The result is not examined.
void SendCoilForce(lad::CModuleProtocol& protocol, const CString& operand, BOOL on);

class CLadderMonitor : public CMonitorPoller {
public:
    CLadderMonitor();
    ~CLadderMonitor() override;
    CLadderMonitor(const CLadderMonitor&) = delete;
    CLadderMonitor& operator=(const CLadderMonitor&) = delete;

    // ---- On the user-interface thread ----
    // Online mode begins: the stop of the relay is reported again.
    void BeginOnline();
    // Before a worker starts: the program, the states and values the poll
    // starts from, the relay's model and firmware, and the visible area
    // (top and height in logical units).
    void Prepare(const CLadderProgram& program, const LadderOperandStates& states, const LadderLiveValues& live,
                 const LadderMonitorValues& values, int modelCode, float firmware, const CString& firmwareText,
                 int visibleTop, int visibleHeight);
    // A tick of the status-poll timer: starts a worker unless the last one still runs
    // (FALSE then). Prepare first.
    BOOL StartWorker();
    // Waits for a running worker and deletes it.
    void StopWorker();
    bool WorkerRunning() const { return MonitorThreadRunning(m_pThread); }
    CMyThread* Thread() const { return m_pThread; }
    // The last poll's result, once: FALSE when no poll has ended since.
    bool TakeResult(LadderMonitorResult& out);

    // ---- On the worker ----
    void Poll() override;
    // The bit-state poll; false when it ended early (nothing published of it).
    bool PollMonitorStates();
    void ResolveVisibleSetValues();
    void PollMonitorValues();
    void PollMonitorValuesLegacy();
    int ReadSourceValue(const ParamValue& source);

    // ---- Reply decoders (each checks every byte it reads) ----
    // `count` decimal digits from `from`; -1 when one is not a digit.
    static int DecimalAt(const BYTE* reply, int from, int count);
    // A six-byte value field: a sign ('-' negative) and five digits.
    static bool SignedField(const BYTE* field, int* value);
    // The state digits of a group reply ('0'/'1' from byte 7).
    static bool StateDigits(const BYTE* reply, int count, int* states);
    // A counter reply: the current value, and the second when the reply
    // has its long form; false when neither form fits.
    static bool DecodeCounterReply(const BYTE* reply, int* current, int* second);
    // A PWM reply: the first, second and third value and the step.
    static bool DecodePwmReply(const BYTE* reply, int* first, int* second, int* third, int* step);
    // The scaled value of channel k (0-based) for an input of `a` volts.
    static int ScaledChannel(const BYTE* record, float a);
    // A comparator's compared value (kind byte and number byte of its record).
    static ParamValue ComparedValue(BYTE kind, BYTE number);

private:
    bool Exchange(const char* letters, int index);
    bool ReadGroup(char letter, int index, int group);
    int ReadTimer(int n, bool legacy);
    // An analog ramp's sixth parameter as the relay uses it: hundredths in
    // mode 1, tenths in the others.
    float RampRate(const ParamValue& v, bool modeOne);
    void ReadElementValues(bool legacy);
    void VisibleRows(int* first, int* last) const;
    bool NewerFirmware() const { return CompareFirmware(m_Firmware, 2.5) > 0; }
    void Publish();

    class NullHost;
    std::unique_ptr<NullHost> m_Host;
    // The worker's copies: the program, what the poll finds and the
    // simulation that works out the rungs' power. The first Prepare makes
    // them, so an editor that never goes online does not carry them.
    struct WorkCopy {
        explicit WorkCopy(LadderSimHost& host);
        CLadderProgram Program;
        LadderMonitorResult Result;
        std::unique_ptr<CLadderSimulation> Sim;
    };
    std::unique_ptr<WorkCopy> m_Work;
    lad::CModuleProtocol m_Protocol;
    BYTE m_Frame[64] = {};
    BYTE m_Reply[200] = {};
    int m_ModelCode = 0;
    float m_Firmware = 0;
    CString m_FirmwareText;
    int m_VisibleTop = 0, m_VisibleHeight = 0;
    bool m_StopPosted = false;
    int m_PwmStep = 0;

    CMyThread* m_pThread = nullptr;
    std::mutex m_ResultLock;
    std::unique_ptr<LadderMonitorResult> m_Published;
};
