/*
 * Keeps, for one relay model, which operand numbers of each kind are taken, how many are left and
 * what each is called. Both constructors lead into Build, which fixes the capacities, sizes the
 * arrays and writes the names; afterwards Use and Release change the flags and the free count, and
 * FirstFree reads both. Operand numbers are 1-based for callers and 0-based inside the arrays, so
 * 0 can mean "none".
 */
#include "fbd/model/operandtable.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/operandcode.h"

namespace {
// Indexed by OperandKind, so the order must follow the enum; the four empty entries at the end
// belong to T, C, R and G.
const char* const kPrefix[OK_COUNT] = {"I",  "Ai", "V", "AT", "AQ", "DR", "AS", "Q",  "X",   "Y",  "Z",  "H", "L", "M",
                                       "N",  "P",  "S", "HS-I", "MD", "PID", "MX", "AR", "MU", "",   "",   "",  ""};
} // namespace

const char* COperandTable::Prefix(int kind)
{
    return kind >= 0 && kind < OK_COUNT ? kPrefix[kind] : "";
}

COperandTable::COperandTable(int nInputs, int nAnalogInputs, int nAT, int nAQ, int nDR, int nOutputs, int nX, int nY,
                             int nH, int nHSInputs, int nL, int nMarkers, int nNMarkers, int nPWM, int nShift,
                             int nTimers, int nCounters, int nRTC, int nComparators, int nZ, int nAS, int nMD,
                             int nPID, int nMX, int nAR, int nMU)
{
    OperandCapacities c;
    c.nInputs = nInputs; c.nAnalogInputs = nAnalogInputs; c.nAT = nAT; c.nAQ = nAQ; c.nDR = nDR;
    c.nOutputs = nOutputs; c.nX = nX; c.nY = nY; c.nH = nH; c.nHSInputs = nHSInputs; c.nL = nL;
    c.nMarkers = nMarkers; c.nNMarkers = nNMarkers; c.nPWM = nPWM; c.nShift = nShift; c.nTimers = nTimers;
    c.nCounters = nCounters; c.nRTC = nRTC; c.nComparators = nComparators; c.nZ = nZ; c.nAS = nAS;
    c.nMD = nMD; c.nPID = nPID; c.nMX = nMX; c.nAR = nAR; c.nMU = nMU;
    Build(c);
}

COperandTable::COperandTable(const OperandCapacities& c)
{
    Build(c);
}

void COperandTable::Build(const OperandCapacities& c)
{
    // A negative count is taken as 0, because the value becomes an array size below.
    auto cap = [](int n) { return n < 0 ? 0 : n; };
    m_nCapacity[OK_I] = cap(c.nInputs);
    m_nCapacity[OK_AI] = cap(c.nAnalogInputs);
    // V has no count of its own: there are as many as analog inputs.
    m_nCapacity[OK_V] = cap(c.nAnalogInputs);
    m_nCapacity[OK_AT] = cap(c.nAT);
    m_nCapacity[OK_AQ] = cap(c.nAQ);
    m_nCapacity[OK_DR] = cap(c.nDR);
    m_nCapacity[OK_AS] = cap(c.nAS);
    m_nCapacity[OK_Q] = cap(c.nOutputs);
    m_nCapacity[OK_X] = cap(c.nX);
    m_nCapacity[OK_Y] = cap(c.nY);
    // All or nothing: a count of 1 and a count of 12 both give four Z operands.
    m_nCapacity[OK_Z] = c.nZ > 0 ? 4 : 0;
    m_nCapacity[OK_H] = cap(c.nH);
    m_nCapacity[OK_L] = cap(c.nL);
    m_nCapacity[OK_M] = cap(c.nMarkers);
    m_nCapacity[OK_N] = cap(c.nNMarkers);
    m_nCapacity[OK_P] = cap(c.nPWM);
    m_nCapacity[OK_S] = cap(c.nShift);
    m_nCapacity[OK_HSI] = cap(c.nHSInputs);
    m_nCapacity[OK_MD] = cap(c.nMD);
    m_nCapacity[OK_PID] = cap(c.nPID);
    m_nCapacity[OK_MX] = cap(c.nMX);
    m_nCapacity[OK_AR] = cap(c.nAR);
    m_nCapacity[OK_MU] = cap(c.nMU);
    m_nCapacity[OK_T] = cap(c.nTimers);
    m_nCapacity[OK_C] = cap(c.nCounters);
    m_nCapacity[OK_R] = cap(c.nRTC);
    m_nCapacity[OK_G] = cap(c.nComparators);

    for (int k = 0; k < OK_COUNT; ++k) {
        int n = m_nCapacity[k];
        m_Used[k].SetSize(n);
        m_nFree[k] = n;
        // Works by position, so the four unnamed kinds must stay last in the enum.
        if (k >= OK_T) continue; // timers, counters, clocks and comparators have no names
        m_Names[k].SetSize(n);
        for (int i = 1; i <= n; ++i) {
            int shown = i;
            // A model with eight inputs and analog inputs names its 7th and
            // 8th inputs I09 and I0A (the inputs shared with Ai).
            if (k == OK_I && n == 8 && m_nCapacity[OK_AI] != 0 && i >= 7) shown = i + 2;
            // The number in a name is hexadecimal: marker 10 is "M0A". Only the text is shifted
            // for the shared inputs, so FindName gives 8 for "I0A" on such a model.
            m_Names[k].SetAt(i - 1, CString(kPrefix[k]) + FormatHex2(shown));
        }
    }
    ClearUsage();
}

void COperandTable::ClearUsage()
{
    for (int k = 0; k < OK_COUNT; ++k) {
        m_nFree[k] = m_nCapacity[k];
        for (int i = 0; i < m_Used[k].GetSize(); ++i) m_Used[k].SetAt(i, 0);
    }
}

int COperandTable::Capacity(int kind) const
{
    return kind >= 0 && kind < OK_COUNT ? m_nCapacity[kind] : 0;
}

int COperandTable::FindName(int kind, const CString& name) const
{
    if (kind < 0 || kind >= OK_COUNT) return 0;
    const CStringArray& names = m_Names[kind];
    for (int i = 0; i < names.GetSize(); ++i)
        if (names.GetAt(i) == name) return i + 1;
    return 0;
}

BOOL COperandTable::IsUsed(int kind, int number) const
{
    if (kind < 0 || kind >= OK_COUNT) return FALSE;
    return m_Used[kind].GetAt(number - 1) != 0;
}

void COperandTable::Use(int kind, int number)
{
    if (kind < 0 || kind >= OK_COUNT) return;
    // The count follows calls, not flags: a number used twice, or one beyond the capacity, still
    // lowers it and may take it below zero. Each Use therefore needs its own Release.
    --m_nFree[kind];
    if (number >= 1 && number <= m_Used[kind].GetSize()) m_Used[kind].SetAt(number - 1, 1);
}

void COperandTable::Release(int kind, int number)
{
    if (kind < 0 || kind >= OK_COUNT) return;
    ++m_nFree[kind];
    if (number >= 1 && number <= m_Used[kind].GetSize()) m_Used[kind].SetAt(number - 1, 0);
}

int COperandTable::FirstFree(int kind) const
{
    // The count is asked first. With capacity 4, three flags set and one number out of range, it
    // is 0 and the answer is 0 although a flag is still clear.
    if (kind < 0 || kind >= OK_COUNT || m_nFree[kind] < 1) return 0;
    for (int i = 0; i < m_Used[kind].GetSize(); ++i)
        if (m_Used[kind].GetAt(i) == 0) return i + 1;
    return 0;
}

int OperandKindOfType(int type)
{
    switch (type) {
    case BT_INPUT: return OK_I;
    case BT_AINPUT: return OK_AI;
    case BT_HSINPUT: return OK_HSI;
    case BT_OUTPUT: return OK_Q;
    case BT_X: return OK_X;
    case BT_Y: return OK_Y;
    case BT_MARKER: return OK_M;
    case BT_N: return OK_N;
    case BT_HMI: return OK_H;
    case BT_PWM: return OK_P;
    case BT_SHIFT: return OK_S;
    case BT_LINK: return OK_L;
    case BT_Z: return OK_Z;
    case BT_V: return OK_V;
    case BT_AT: return OK_AT;
    case BT_AQ: return OK_AQ;
    }
    // The table's methods turn -1 away in their range checks, so the result can be passed on
    // untested.
    return -1;
}
