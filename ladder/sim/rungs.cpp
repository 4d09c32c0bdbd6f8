// Rung evaluation: the cells loaded from the operand states, the power flow
// from the left rail through contacts, links and edge contacts, and the coils.
#include "ladder/sim/laddersim.h"
#include "platform/core/hexdigit.h"
#include "ladder/model/ladconstants.h"

#include <array>
#include <cstring>

namespace {

// Ties an operand letter to its row in m_States.State and to the number of elements in that row.
// StateSlots turns these entries into a table indexed by letter.
struct StateKind {
    char Letter;
    int Kind;
    int Count;
};
// The plain operand arrays by letter.
constexpr StateKind kPlainStates[] = {
    {'I', LK_I, 12}, {'X', LK_X, 12}, {'Z', LK_Z, 4},  {'Q', LK_Q, 8},  {'Y', LK_Y, 12},
    {'M', LK_M, 63}, {'N', LK_N, 63}, {'T', LK_T, 31}, {'C', LK_C, 31}, {'R', LK_R, 31},
    {'G', LK_G, 31}, {'H', LK_H, 31}, {'L', LK_L, 8},  {'P', LK_P, 2},  {'S', LK_AS, 31},
    {'U', LK_MU, 15},
};

// The plain arrays by letter, looked up once per cell of every pass.
struct StateSlot {
    // -1 marks a letter without a plain array; StateArray answers it with a null pointer and size
    // 0.
    int Kind = -1;
    int Count = 0;
    bool Negatable = false; // its lower-case letter is a negated contact
};
// Built once, on the first call, and indexed by the character code. Callers must keep the index
// below 128.
const std::array<StateSlot, 128>& StateSlots()
{
    static const std::array<StateSlot, 128> slots = [] {
        std::array<StateSlot, 128> t{};
        for (const StateKind& k : kPlainStates)
            t[std::size_t(k.Letter)] = {k.Kind, k.Count, false};
        // Has to follow the loop above, which assigns whole slots and would set Negatable back to
        // false.
        for (const char* c = "CGIMNQRTXYZ"; *c; ++c)
            t[std::size_t(*c)].Negatable = true;
        return t;
    }();
    return slots;
}

int HexDigit(BYTE c) { return HexDigitValue(char(c)); }

// The 0-based element index of two hexadecimal digits, -1 when they are not.
int CellIndex(const BYTE* digits)
{
    // "01" gives 0 and "1F" gives 30. "00" gives -1 as well, so callers need a single test for an
    // unusable number.
    const int hi = HexDigit(digits[0]), lo = HexDigit(digits[1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo - 1;
}

bool IsLowerLetter(BYTE c) { return c >= 'a' && c <= 'z'; }

} // namespace

// Finds the states of a one-letter operand. The result is indexed from 0 and `size` tells how far
// it may be read.
const std::int32_t* CLadderSimulation::StateArray(char letter, int& size) const
{
    const unsigned char l = static_cast<unsigned char>(letter);
    // The mask keeps the lookup inside the table; the test after it then rejects codes above 0x7F,
    // which would otherwise pass for another letter.
    const StateSlot& slot = StateSlots()[l & 0x7F];
    if (l > 0x7F || slot.Kind < 0) {
        size = 0;
        return nullptr;
    }
    size = slot.Count;
    // State rows are numbered from 1, so the pointer starts at element 1 and index 0 is the first
    // operand.
    return &m_States.State[slot.Kind][1];
}

// Shares the lookup of the const overload. Casting const away is possible because this overload
// runs on a non-const object.
std::int32_t* CLadderSimulation::StateArray(char letter, int& size)
{
    return const_cast<std::int32_t*>(static_cast<const CLadderSimulation*>(this)->StateArray(letter, size));
}

// Finds the states of a coil-style operand, where `code` can turn the letter into a two-letter
// element: R is a clock, AR and DR are elements of their own. When the code does not match, the
// letter falls through to its plain array.
std::int32_t* CLadderSimulation::ElementStates(char code, char kind, int& size)
{
    size = 0;
    switch (kind) {
    case 'I':
        if (code == 'P') {
            size = LSIM_SMALL;
            return &m_States.State[LK_PI][1];
        }
        break;
    case 'X':
        if (code == 'M') {
            size = LSIM_SMALL;
            return &m_States.State[LK_MX][1];
        }
        break;
    case 'D':
        if (code == 'M') {
            size = LSIM_ARITH;
            return &m_States.State[LK_MD][1];
        }
        // There is no plain D operand, so D without M gives null with size 0 instead of reaching
        // StateArray.
        return nullptr;
    case 'R':
        if (code == 'A') {
            size = LSIM_SMALL;
            return &m_States.State[LK_AR][1];
        }
        if (code == 'D') {
            size = LSIM_DR;
            // DrState is a separate array that starts at index 0, unlike the State rows, which
            // start at 1.
            return DrState;
        }
        break;
    default:
        break;
    }
    return StateArray(kind, size);
}

// Copies one operand state into a cell as 0 or 1. If the letter has no array or the index is out
// of range, the cell keeps its former value.
void CLadderSimulation::LoadCellState(char prefix, char letter, int index, int row, int cell)
{
    int size = 0;
    if (IsLowerLetter(BYTE(letter))) {
        const char upper = char(letter - 'a' + 'A');
        // Lower-case letters without a negated form stop here, leaving the cell alone.
        if (!StateSlots()[std::size_t(upper)].Negatable)
            return;
        const std::int32_t* a = StateArray(upper, size);
        // A negated contact conducts while its operand is off: state 0 loads 1, any other state
        // loads 0.
        if (a && index >= 0 && index < size)
            CellState(row, cell) = 1 - (a[index] != 0);
        return;
    }
    const std::int32_t* a = ElementStates(prefix, letter, size);
    if (a && index >= 0 && index < size)
        CellState(row, cell) = a[index] != 0;
}

// Reads a contact without touching the cells. Unlike LoadCellState it answers 0 for anything it
// cannot look up, including upper-case letters with no negated form, such as H or L.
int CLadderSimulation::GetContactState(char letter, int index) const
{
    const bool negated = IsLowerLetter(BYTE(letter));
    const char upper = negated ? char(letter - 'a' + 'A') : letter;
    // The range test must come first, since the character code is used directly as the table
    // index.
    if (BYTE(upper) > 0x7F || !StateSlots()[std::size_t(upper)].Negatable)
        return 0;
    int size = 0;
    const std::int32_t* a = StateArray(upper, size);
    if (!a || index < 0 || index >= size)
        return 0;
    const int on = a[index] != 0;
    return negated ? 1 - on : on;
}

// Loads the cells from the operand states. Scan calls it with pass 1 before power is propagated,
// and with pass 2 after the coils so that the cells show the new states.
void CLadderSimulation::EvaluateRungs(int pass)
{
    const int w = Width(), nc = Ncells(), rows = Rows();
    int r = 0;
    for (int d = 0; d < m_Program.DisplayedRows && d < LAD_MAX_DISPLAYED_ROWS && r < rows; ++d) {
        // `d` counts displayed rows and `r` ladder rows. A displayed row flagged 1 has no ladder
        // row, so `r` stays where it is.
        if (m_Program.RowFlagTable[d] == 1)
            continue;
        const BYTE* row = m_Program.LadderTextGrid + r * w;
        for (int c = 0; c < nc - 1; ++c) {
            const BYTE ch = row[4 * c];
            // A wire conducts regardless of any operand; an empty cell blocks.
            if (ch == '-')
                CellState(r, c) = 1;
            else if (ch == ' ' || ch == 0)
                CellState(r, c) = 0;
            else if (ch == 'D' || ch == 'd') {
                if (c == 0)
                    CellState(r, c) = 0; // an edge contact in the first column never passes
            } else
                LoadCellState(0, char(ch), CellIndex(row + 4 * c + 1), r, c);
        }
        const BYTE* coil = row + 4 * (nc - 1);
        if (coil[1] == ' ' || coil[1] == 0)
            CellState(r, nc - 1) = 0;
        else
            LoadCellState(char(coil[0]), char(coil[1]), CellIndex(coil + 2), r, nc - 1);
        ++r;
    }
    // The strings are drawn after the scan: the second pass's states are
    // the ones shown.
    if (pass != 1)
        UpdateLiveStrings();
    // The coil-record word: the highest marker of the chosen range that is
    // on. A monitored relay keeps its own.
    if (m_Running && CoilRec >= 1 && CoilRec <= 8) {
        static const int kHighest[4] = {15, 31, 47, 62};
        const int kind = CoilRec <= 4 ? LK_M : LK_N;
        for (int i = kHighest[(CoilRec - 1) % 4]; i >= 0; --i)
            if (m_States.State[kind][i + 1] != 0) {
                // The first hit is the highest marker. If none is on, CoilRecHighest keeps its
                // last value.
                CoilRecHighest = i + 1;
                break;
            }
    }
}

// Draws an asterisk for each operand that is on. Two leading blanks come before the first operand,
// so the third input appears at position 4.
void CLadderSimulation::UpdateLiveStrings()
{
    struct Line {
        int String;
        char Letter;
        int Count;
    };
    static const Line kLines[] = {{US_I, 'I', 12}, {US_Z, 'Z', 4},  {US_X, 'X', 12}, {US_Q, 'Q', 8},  {US_Y, 'Y', 12},
                                  {US_M, 'M', 15}, {US_T, 'T', 15}, {US_C, 'C', 15}, {US_R, 'R', 15}, {US_G, 'G', 15},
                                  {US_H, 'H', 15}, {US_L, 'L', 8},  {US_EXTRA, 'P', 1}};
    for (const Line& line : kLines) {
        char buf[32];
        // The length is also the number of characters copied out of `buf`, so it must not exceed
        // the 32 bytes there.
        const int len = kUsageStringLength[line.String];
        std::memset(buf, ' ', sizeof buf);
        int size = 0;
        const std::int32_t* a = StateArray(line.Letter, size);
        for (int i = 0; i < line.Count && i < size && i + 2 < len; ++i)
            buf[i + 2] = a[i] ? '*' : ' ';
        CString& s = m_Program.OperandStateStrings[line.String];
        // The string is replaced when its length or content differs, which avoids building a new
        // one on every scan.
        if (s.GetLength() != len || std::memcmp(static_cast<const char*>(s), buf, std::size_t(len)) != 0)
            s = CString(buf, len);
    }
}

// Tells whether rows r and r + 1 are joined at column c. The link mark is stored with the lower
// row, so the last row has nothing below it to join and gives false.
bool CLadderSimulation::Linked(int r, int c) const
{
    if (r + 1 >= Rows())
        return false;
    return m_Program.LadderLinkGrid[(r + 1) * Width() + 4 * c + 2] == 3;
}

// Carries power from left to right. Node(r, col) holds the present power in [0] and that of the
// scan before in [1], as 1 or -1. Columns must go in order, since each reads the nodes and
// edge-contact cells of the column to its left. Column 0 is not written here and serves as the
// left rail.
void CLadderSimulation::PropagatePower()
{
    const int nc = Ncells(), rows = Rows();
    for (int col = 1; col < nc; ++col) {
        int r0 = 0;
        while (r0 < rows) {
            int r1 = r0;
            // Collects the rows joined at the previous column; r0 to r1 then share one result.
            while (r1 + 1 < rows && Linked(r1, col - 1))
                ++r1;
            const bool edgeColumn = col >= 2;
            if (Node(r0, col - 1)[0] == 1) {
                bool t = CellState(r0, col - 1) == 1;
                for (int rr = r0 + 1; rr <= r1; ++rr)
                    t = t || Out(rr, col - 1);
                for (int r = r0; r <= r1; ++r) {
                    int* n = Node(r, col);
                    // The old value must be saved before the new one is written, or edge contacts
                    // and coils could not see a change.
                    n[1] = n[0];
                    n[0] = t ? 1 : -1;
                    // A falling-edge contact passes power just when its own pulse is on, so its
                    // cell overrides the shared result for its row.
                    if (edgeColumn && Letter(r, col - 1) == 'd')
                        n[0] = CellState(r, col - 1) == 1 ? 1 : -1;
                }
            } else if (r1 > r0) {
                bool t = false;
                for (int rr = r0; rr <= r1; ++rr) {
                    // The pulse comes when the contact's left side has lost power, so it has to
                    // feed the group even though the node there is -1.
                    if (edgeColumn && Letter(rr, col - 1) == 'd' && CellState(rr, col - 1) == 1)
                        t = true;
                    if (rr != r1)
                        t = t || Out(rr + 1, col - 1);
                }
                for (int r = r0; r <= r1; ++r) {
                    int* n = Node(r, col);
                    n[1] = n[0];
                    n[0] = t ? 1 : -1;
                }
            } else {
                int* n = Node(r0, col);
                n[1] = n[0];
                // A single row with no power on its left can be fed by nothing but a falling-edge
                // pulse.
                n[0] = edgeColumn && Letter(r0, col - 1) == 'd' && CellState(r0, col - 1) == 1 ? 1 : -1;
            }
            // Edge contacts of the column just powered.
            if (col <= nc - 2) {
                // Marks a single row without power on its left; a rising-edge contact in it is
                // held at 0.
                const bool caseC = Node(r0, col - 1)[0] != 1 && r1 == r0;
                for (int r = r0; r <= r1; ++r) {
                    const BYTE l = Letter(r, col);
                    const int* n = Node(r, col);
                    if (l == 'D')
                        CellState(r, col) = !caseC && n[1] == -1 && n[0] == 1 ? 1 : 0;
                    else if (l == 'd')
                        CellState(r, col) = n[1] == 1 && n[0] == -1 ? 1 : 0;
                }
            }
            r0 = r1 + 1;
        }
    }
}

// Advances nodes and edge contacts with one rule for all groups: power flows if some joined row
// has both a powered node and a closed cell. Like PropagatePower, it depends on going from left to
// right.
void CLadderSimulation::StepEdgeCells()
{
    const int nc = Ncells(), rows = Rows();
    for (int c = 1; c < nc; ++c) {
        int r0 = 0;
        while (r0 < rows) {
            // Linked() is false on the last row: an open run ends there.
            int r1 = r0;
            while (r1 + 1 < rows && Linked(r1, c - 1))
                ++r1;
            bool flow = false;
            for (int x = r0; x <= r1; ++x)
                flow = flow || (Node(x, c - 1)[0] == 1 && CellState(x, c - 1) == 1);
            for (int x = r0; x <= r1; ++x) {
                int* n = Node(x, c);
                n[1] = n[0];
                n[0] = flow ? 1 : -1;
                if (c >= 2 && c <= 5 && Letter(x, c - 1) == 'd') {
                    // Repeats the falling-edge test on the node left of the contact, which this
                    // pass has already updated, so the contact's output follows its pulse.
                    const int* left = Node(x, c - 1);
                    n[0] = left[0] == -1 && left[1] == 1 ? 1 : -1;
                }
                if (c <= nc - 2) {
                    const BYTE l = Letter(x, c);
                    if (l == 'D')
                        CellState(x, c) = n[1] == -1 && n[0] == 1 ? 1 : 0;
                    else if (l == 'd')
                        CellState(x, c) = n[1] == 1 && n[0] == -1 ? 1 : 0;
                }
            }
            r0 = r1 + 1;
        }
    }
}

// Hands the power at the end of each row to its coil, from top to bottom. Contacts were loaded
// before this step, so a change made here reaches them at the next EvaluateRungs.
void CLadderSimulation::ApplyCoils()
{
    const int nc = Ncells(), rows = Rows(), w = Width();
    for (int r = 0; r < rows; ++r) {
        const BYTE* coil = m_Program.LadderTextGrid + r * w + 4 * (nc - 1);
        const char code = char(coil[0]), kind = char(coil[1]);
        if (kind == ' ' || kind == 0)
            continue;
        const int* n = Node(r, nc - 1);
        // Both values compare with 1, so a node at -1 or 0 counts as off.
        const int now = n[0] == 1, before = n[1] == 1;
        const int i = CellIndex(coil + 2);
        if (i < 0)
            continue;
        switch (kind) {
        case 'Q': case 'Y': case 'M': case 'N': {
            int size = 0;
            std::int32_t* a = StateArray(kind, size);
            if (i >= size)
                break;
            if (code == 'P') {
                // Toggles on a rising edge. The first scan needs its own condition, because the
                // reset leaves nodes at 1 and the coil would seem to have been powered before.
                if (now && (!before || FirstScan))
                    a[i] = !a[i];
            } else if (BYTE(code) == 0xE2) {
                // This symbol switches on and holds: losing power changes nothing. The 0xE3 symbol
                // is its counterpart and switches off.
                if (now)
                    a[i] = 1;
            } else if (BYTE(code) == 0xE3) {
                if (now)
                    a[i] = 0;
            } else {
                a[i] = now;
            }
            break;
        }
        case 'H':
            if (i < 31) {
                // The old state is kept before it is overwritten, so that a change of the H coil
                // can be detected.
                HCoilPrevState[i] = m_States.State[LK_H][i + 1];
                m_States.State[LK_H][i + 1] = now;
            }
            break;
        case 'T':
            if (i < LSIM_TIMERS) {
                // Previous input, then new input, then the step: StepFunctionElement is given just
                // the code, letter and index, so the runtime record must be up to date when it is
                // called. The other elements below keep this order.
                Timers[i].PrevInput = Timers[i].Input;
                Timers[i].Input = now;
                m_States.State[LK_T][i + 1] = StepFunctionElement(code, kind, i);
            }
            break;
        case 'C':
            if (i < LSIM_COUNTERS) {
                const BYTE* rec = m_Program.Params.Record(PT_C, i + 1);
                // In mode 7 the previous input is not shifted here; only the present input is
                // stored.
                if ((rec[REC_MODE] >> 4) != 7)
                    Counters[i].PrevInput = Counters[i].Input;
                Counters[i].Input = now;
                // Counters are not stepped in the first scan, so their state stays as Start left
                // it.
                if (!FirstScan)
                    m_States.State[LK_C][i + 1] = StepFunctionElement(code, kind, i);
            }
            break;
        case 'R':
            if (code == 'A') {
                if (i < LSIM_SMALL) {
                    Ar[i].PrevInput = Ar[i].Input;
                    Ar[i].Input = now;
                    m_States.State[LK_AR][i + 1] = StepFunctionElement(code, kind, i);
                }
            } else if (code == 'D') {
                if (i < LSIM_DR) {
                    Dr[i].PrevInput = Dr[i].Input;
                    Dr[i].Input = now;
                    // DrState takes the 0-based index directly, without the + 1 used for the State
                    // rows.
                    DrState[i] = StepFunctionElement(code, kind, i);
                }
            } else if (i < LSIM_CLOCKS) {
                ClockInputs[i] = now;
                m_States.State[LK_R][i + 1] = StepFunctionElement(code, kind, i);
            }
            break;
        case 'G':
            if (i < LSIM_COMPARATORS) {
                // Comparators, clocks, links and the U elements record the present input alone,
                // with no previous one.
                Comparators[i].Input = now;
                m_States.State[LK_G][i + 1] = StepFunctionElement(code, kind, i);
            }
            break;
        case 'P':
            if (i < LSIM_PWM) {
                Pwm[i].PrevInput = Pwm[i].Input;
                Pwm[i].Input = now;
                m_States.State[LK_P][i + 1] = StepFunctionElement(code, kind, i);
            }
            break;
        case 'L':
            if (i < LSIM_LINKS) {
                LinkInputs[i] = now;
                m_States.State[LK_L][i + 1] = StepFunctionElement(code, kind, i);
            }
            break;
        case 'S':
            if (code == 'A') {
                if (i < LSIM_ARITH) {
                    As[i].PrevInput = As[i].Input;
                    As[i].Input = now;
                    m_States.State[LK_AS][i + 1] = StepFunctionElement(code, kind, i);
                }
            } else {
                ShiftPrevActive = ShiftActive;
                ShiftActive = now;
                // The step's result replaces the input just stored, so the next scan copies that
                // result, not the coil's power, into ShiftPrevActive.
                ShiftActive = StepFunctionElement(code, kind, i);
            }
            break;
        case 'D':
            if (i < LSIM_ARITH) {
                Md[i].PrevInput = Md[i].Input;
                Md[i].Input = now;
                m_States.State[LK_MD][i + 1] = StepFunctionElement(code, kind, i);
            }
            break;
        case 'I':
            if (i < LSIM_SMALL) {
                Pi[i].PrevInput = Pi[i].Input;
                Pi[i].Input = now;
                m_States.State[LK_PI][i + 1] = StepFunctionElement(code, kind, i);
            }
            break;
        case 'X':
            if (i < LSIM_SMALL) {
                Mx[i].PrevInput = Mx[i].Input;
                Mx[i].Input = now;
                m_States.State[LK_MX][i + 1] = StepFunctionElement(code, kind, i);
            }
            break;
        case 'U':
            if (i < LSIM_SMALL) {
                MuInputs[i] = now;
                m_States.State[LK_MU][i + 1] = StepFunctionElement(code, kind, i);
            }
            break;
        default:
            break;
        }
    }
}
