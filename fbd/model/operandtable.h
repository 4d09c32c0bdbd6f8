// COperandTable: per operand kind of the chosen relay model, which operand
// numbers the diagram's blocks use, the operand names and the free count.
#pragma once
#include "platform/core/platform.h"

// The kinds in the order the table holds them. T, C, R and G (timers,
// counters, real-time clocks, analog comparators) have used flags and free
// counts but no names.
enum OperandKind {
    OK_I = 0, OK_AI, OK_V, OK_AT, OK_AQ, OK_DR, OK_AS, OK_Q, OK_X, OK_Y, OK_Z, OK_H, OK_L, OK_M, OK_N,
    OK_P, OK_S, OK_HSI, OK_MD, OK_PID, OK_MX, OK_AR, OK_MU,
    OK_T, OK_C, OK_R, OK_G,
    OK_COUNT
};

// The capacities a table is built from, in the order of the model's record.
struct OperandCapacities {
    int nInputs = 0, nAnalogInputs = 0, nAT = 0, nAQ = 0, nDR = 0, nOutputs = 0, nX = 0, nY = 0, nH = 0,
        nHSInputs = 0, nL = 0, nMarkers = 0, nNMarkers = 0, nPWM = 0, nShift = 0, nTimers = 0, nCounters = 0,
        nRTC = 0, nComparators = 0, nZ = 0, nAS = 0, nMD = 0, nPID = 0, nMX = 0, nAR = 0, nMU = 0;
};

class COperandTable {
public:
    COperandTable(int nInputs, int nAnalogInputs, int nAT, int nAQ, int nDR, int nOutputs, int nX, int nY,
                  int nH, int nHSInputs, int nL, int nMarkers, int nNMarkers, int nPWM, int nShift, int nTimers,
                  int nCounters, int nRTC, int nComparators, int nZ, int nAS, int nMD, int nPID, int nMX, int nAR,
                  int nMU);
    explicit COperandTable(const OperandCapacities& c);
    virtual ~COperandTable() = default;

    // Every free count back to the capacity and every used flag cleared.
    void ClearUsage();
    int Capacity(int kind) const;
    // Operand number (1-based) of a name in the kind's name array; 0 when absent.
    int FindName(int kind, const CString& name) const;
    BOOL IsUsed(int kind, int number) const;
    // Marks an operand used (number 1..capacity) and lowers the free count;
    // a number outside the range only lowers the free count.
    void Use(int kind, int number);
    // Clears an operand's used flag and raises the free count.
    void Release(int kind, int number);
    // Lowest free operand number of the kind, 0 when none is free.
    int FirstFree(int kind) const;

    static const char* Prefix(int kind);

    CByteArray m_Used[OK_COUNT];
    CStringArray m_Names[OK_COUNT];
    int m_nFree[OK_COUNT] = {};

private:
    void Build(const OperandCapacities& c);
    int m_nCapacity[OK_COUNT] = {};
};

// The operand kind of an operand block type (I, Q, M ...), -1 for the others.
int OperandKindOfType(int type);
