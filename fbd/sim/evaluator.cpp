// The block evaluator: the value of one block in a scan, from the blocks
// wired to its inputs (evaluated first, recursively) and its own state; the
// per-kind refresh of parameters from wires; the input, output and logic
// kinds. Timer, counter and clock kinds: timerblocks.cpp; analog, function,
// shift, PWM and data-link kinds: functionsim.cpp.
#include "fbd/sim/diagramsim.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/connectutil.h"
#include "fbd/model/funcblocks.h"
#include "platform/core/hexdigit.h"

#include <algorithm>
#include <cstdlib>

using connect_detail::PinNumberValue;

// Both of the last two characters must be hexadecimal digits, so a single-digit name such as M5
// gives -1, because M is not one. M31 gives 3 * 16 + 1 = 49 here but 31 from SimLastTwoDecimal, so
// the two functions are not interchangeable.
int SimOperandNumber(const CString& name)
{
    if (name.GetLength() < 2) return -1;
    int n = 0;
    for (int i = name.GetLength() - 2; i < name.GetLength(); ++i) {
        char c = name[i];
        int d = HexDigitValue(c);
        if (d < 0) return -1;
        n = n * 16 + d;
    }
    return n;
}

int SimLastTwoDecimal(const CString& name)
{
    if (name.GetLength() < 2) return -1;
    char a = name[name.GetLength() - 2], b = name[name.GetLength() - 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    return (a - '0') * 10 + (b - '0');
}

// ---- lookup tables

void CDiagramSimulation::EnsureCache()
{
    // The list counts alone decide whether the tables are rebuilt. A rename or a rewiring that
    // leaves all three counts equal goes unnoticed here, which is why FindSimBlock and
    // SourceBlockOf compare names before they rely on an entry.
    CacheKey key{Diagram.m_BlockList.GetCount(), Diagram.m_PinList.GetCount(), Diagram.m_WireList.GetCount()};
    if (key == m_CacheKey) return;
    m_CacheKey = key;
    m_NameIndex.clear();
    m_BlockPins.assign(std::size_t(key.blocks), {});
    std::array<int, MAX_PIN_NUMBER + 1> none;
    none.fill(-1);
    m_InputPins.assign(std::size_t(key.blocks), none);
    for (int i = 0; i < key.blocks; ++i) {
        CItemBase* b = Diagram.m_BlockList.GetAt(i);
        if (b) m_NameIndex.emplace(b->m_strName.str(), i); // the first of a name wins
    }
    // Maps pin ids to list positions. It has to be complete before the next loop resolves sources,
    // since a source pin may stand later in the list than the input it feeds.
    std::unordered_map<int, int> byId;
    for (int p = 0; p < key.pins; ++p) {
        const CPin& pin = Diagram.m_PinList.GetAt(p);
        byId[pin.m_nId] = p;
        auto it = m_NameIndex.find(pin.m_strOwner.str());
        if (it == m_NameIndex.end()) continue;
        const std::size_t b = std::size_t(it->second);
        m_BlockPins[b].push_back(p);
        if (pin.m_nDir != 0) continue;
        // Slot 0 takes the block's first input in list order, whatever its number, and the same
        // pin also fills the slot of its own number. Of two inputs with the same number the first
        // one stays.
        if (m_InputPins[b][0] < 0) m_InputPins[b][0] = p;
        const int n = PinNumberValue(pin.m_strPinNumber);
        if (n >= 1 && n <= MAX_PIN_NUMBER && m_InputPins[b][std::size_t(n)] < 0) m_InputPins[b][std::size_t(n)] = p;
    }
    m_PinSourceBlock.assign(std::size_t(key.pins), -1);
    m_PinSourceOutput.assign(std::size_t(key.pins), -1);
    for (int p = 0; p < key.pins; ++p) {
        const CPin& pin = Diagram.m_PinList.GetAt(p);
        if (pin.m_nDir != 0 || pin.m_strSource.IsEmpty()) continue;
        auto it = m_NameIndex.find(pin.m_strSource.str());
        if (it == m_NameIndex.end()) continue;
        m_PinSourceBlock[std::size_t(p)] = it->second;
        auto src = byId.find(pin.m_nSourcePin);
        // The output number is taken only when the pin found by id belongs to the named source
        // block and is an output. Otherwise it stays -1, while the source block found by name
        // still counts.
        if (src != byId.end() && Diagram.m_PinList.GetAt(src->second).m_strOwner == pin.m_strSource &&
            Diagram.m_PinList.GetAt(src->second).m_nDir == 1)
            m_PinSourceOutput[std::size_t(p)] = PinNumberValue(Diagram.m_PinList.GetAt(src->second).m_strPinNumber);
    }
    m_WireFromFirstOutput.assign(std::size_t(key.wires), 1);
    m_WireSourceBlock.assign(std::size_t(key.wires), -1);
    for (int w = 0; w < key.wires; ++w) {
        auto b = m_NameIndex.find(Diagram.m_WireList.GetAt(w).m_strSource.str());
        if (b != m_NameIndex.end()) m_WireSourceBlock[std::size_t(w)] = b->second;
        // Analog and 1 kHz inputs show no value on their wires.
        const CString& source = Diagram.m_WireList.GetAt(w).m_strSource;
        if (source.Find("Ai") >= 0 || source.Find("HS-I") >= 0) {
            m_WireFromFirstOutput[std::size_t(w)] = 0;
            continue;
        }
        auto it = byId.find(Diagram.m_WireList.GetAt(w).m_nSourcePin);
        if (it != byId.end()) m_WireFromFirstOutput[std::size_t(w)] = Diagram.m_PinList.GetAt(it->second).m_strPinNumber == "0";
    }
}

int CDiagramSimulation::FindSimBlock(const CString& name)
{
    EnsureCache();
    auto it = m_NameIndex.find(name.str());
    if (it == m_NameIndex.end()) return -1;
    CItemBase* b = Diagram.m_BlockList.GetAt(it->second);
    // The stored index is in range, because the tables were built for the current block count, but
    // another block may stand there by now. Only a matching name confirms the hit.
    if (b && b->m_strName == name) return it->second;
    // The list changed under the same counts: look again from scratch.
    InvalidateSimCache();
    EnsureCache();
    it = m_NameIndex.find(name.str());
    return it == m_NameIndex.end() ? -1 : it->second;
}

int CDiagramSimulation::InputPin(int block, int n)
{
    // Reads the tables as they stand and does not build them; before the first build they are
    // empty and the answer is -1.
    if (block < 0 || block >= int(m_InputPins.size()) || n < 0 || n > MAX_PIN_NUMBER) return -1;
    return m_InputPins[std::size_t(block)][std::size_t(n)];
}

int CDiagramSimulation::SourceBlockOf(int pin)
{
    // A rebuild leaves pin a valid argument, because it is a position in the diagram's pin list
    // and not in a table that is rebuilt.
    const int src = m_PinSourceBlock[std::size_t(pin)];
    const CPin& p = Diagram.m_PinList.GetAt(pin);
    if (src < 0) return -1; // a source that names no block
    if (Diagram.m_BlockList.GetAt(src)->m_strName == p.m_strSource) return src;
    // The wire changed since the tables were built: look the source up anew.
    InvalidateSimCache();
    EnsureCache();
    return m_PinSourceBlock[std::size_t(pin)];
}

BOOL CDiagramSimulation::InputConnected(int block, int n)
{
    int p = InputPin(block, n);
    return p >= 0 && Diagram.m_PinList.GetAt(p).m_bConnected;
}

int CDiagramSimulation::ReadInput(int block, int n, int unconnected, bool store, int* previous, int prevUnconnected)
{
    // Evaluates the source block recursively if it has no value for this scan yet. A missing or
    // unconnected pin gives the caller's default, but a connected pin whose source names no block
    // gives 0. The caller picks the default that is neutral for its logic: 1 for the AND kinds, 0
    // for the OR kinds.
    int p = InputPin(block, n);
    if (p < 0) {
        if (previous) *previous = prevUnconnected;
        return unconnected;
    }
    int value = unconnected;
    if (Diagram.m_PinList.GetAt(p).m_bConnected) {
        const int src = SourceBlockOf(p);
        // The conversion drops the fraction: a source value of 2.75 arrives as 2.
        value = src >= 0 ? int(GetSourceValueAt(src)) : 0;
    }
    CPin& pin = Diagram.m_PinList.GetAt(p);
    // The previous state is only read here; storing changes m_nState alone. A second read in the
    // same scan therefore reports the same edge.
    if (previous) *previous = pin.m_bConnected ? pin.m_nPrevState : prevUnconnected;
    if (store) pin.m_nState = value;
    return value;
}

int CDiagramSimulation::PinValue(int block, int n, int digits)
{
    CItemBase* b = Diagram.m_BlockList.GetAt(block);
    // The PWM blocks' period and width may come from their stage table.
    if (b->m_nType == BT_PWM) return Diagram.GetInputValue(b->m_strName, n, digits);
    // No connection and an unknown source both give -1, so the caller can tell them from a real
    // value of 0. The source's output number matters here, unlike in ReadInput, which takes the
    // value of the source block as a whole.
    const int p = InputPin(block, n);
    if (p < 0 || !Diagram.m_PinList.GetAt(p).m_bConnected) return -1;
    const int src = SourceBlockOf(p);
    if (src < 0) return -1;
    return Diagram.SourceOutputValue(Diagram.m_BlockList.GetAt(src), m_PinSourceOutput[std::size_t(p)], digits);
}

// ---- evaluation

float CDiagramSimulation::GetSourceValue(const CString& name)
{
    int i = FindSimBlock(name);
    return i < 0 ? 0.0f : GetSourceValueAt(i);
}

float CDiagramSimulation::GetSourceValueAt(int i)
{
    CItemBase* b = Diagram.m_BlockList.GetAt(i);
    // The reader's place in the evaluation order matters: before the marker is evaluated it sees
    // the value of the previous scan, afterwards the new one. A marker fed by its own negation
    // therefore changes once per scan: at 0 the NOT gives 1, the marker becomes 1, and the next
    // scan brings it back to 0.
    switch (b->m_nType) {
    case BT_OUTPUT:
    case BT_Y:
    case BT_MARKER:
    case BT_N:
        // Outputs and markers cut every feedback loop: their current output,
        // not evaluated here.
        return float(b->m_nOutput);
    default:
        return EvaluateBlockAt(i);
    }
}

float CDiagramSimulation::EvaluateBlock(const CString& name)
{
    int i = FindSimBlock(name);
    return i < 0 ? 0.0f : EvaluateBlockAt(i); // a name that matches no block gives 0
}

float CDiagramSimulation::EvaluateBlockAt(int i)
{
    CItemBase* b = Diagram.m_BlockList.GetAt(i);
    // A block is computed once and then answers every reader from m_nOutput, so edges and toggles
    // act once however many wires leave it. The flag must be cleared before the next scan, or the
    // block keeps its old value.
    if (b->m_bEvaluated) return float(b->m_nOutput);
    // A held block skips the refresh as well, so both its output and its previous output stay as
    // they were set.
    if (b->m_bHold) {
        b->m_bEvaluated = 1;
        return float(b->m_nOutput);
    }
    // A loop of wires through no output or marker ends here: the block met
    // again while it is being evaluated gives its value of the previous scan.
    if (b->m_bVisiting) return float(b->m_nPrevOutput);
    // The refresh must come before the evaluation: it saves the old output in m_nPrevOutput, which
    // toggles, latches and wire loops read while the new one is being computed.
    RefreshBlockInputs(i);
    switch (b->m_nType) {
    // Analog inputs return here to keep their fraction, which the integer m_nOutput would lose.
    // They are not marked as evaluated, so each read refreshes the channel again. A channel
    // outside the valid range gives 0.
    case BT_AINPUT: {
        auto* a = dynamic_cast<CAinput*>(b);
        int c = a ? a->Channel() : 0;
        return c >= 1 && c <= CDiagramModel::ANALOG_CHANNELS ? Diagram.m_afAi[c] : 0.0f;
    }
    case BT_HSINPUT: {
        auto* h = dynamic_cast<CHSInput*>(b);
        return h ? float(h->m_nValue) : 0.0f;
    }
    default: break;
    }
    b->m_bVisiting = 1;
    int result = EvaluateKind(i, b);
    b->m_bVisiting = 0;
    b->m_nOutput = result;
    b->m_bEvaluated = 1;
    return float(result);
}

int CDiagramSimulation::EvaluateKind(int i, CItemBase* b)
{
    switch (b->m_nType) {
    case BT_INPUT:
    case BT_X:
    case BT_Z:
        return b->m_nOutput;
    case BT_OUTPUT:
    case BT_Y:
    case BT_MARKER:
    case BT_N:
    case BT_HMI:
    case BT_LINK:
        // Without a wire the block keeps its present output, so a state set by a click or a panel
        // survives the scan.
        return InputConnected(i, 0) ? ReadInput(i, 0, 0, false) : b->m_nOutput;
    case BT_HIGH:
        return 1;
    case BT_PULSE:
    case BT_DIF:
    case BT_DDIF: {
        // Compares the input's previous state with its present one. For the input sequence 0, 1,
        // 1, 0, BT_DIF gives 0, 1, 0, 0 and BT_DDIF gives 0, 0, 0, 1, while BT_PULSE starting from
        // 0 gives 0, 1, 1, 1. A change from one non-zero value to another is no edge.
        int p = 0;
        int h = ReadInput(i, 0, 0, true, &p, 0);
        bool rise = p == 0 && h != 0;
        if (b->m_nType == BT_PULSE) return rise ? !b->m_nPrevOutput : b->m_nPrevOutput;
        if (b->m_nType == BT_DIF) return rise ? 1 : 0;
        return p != 0 && h == 0 ? 1 : 0;
    }
    case BT_RS:
    case BT_XOR: {
        int s = ReadInput(i, 1, 0, false);
        int r = ReadInput(i, 2, 0, false);
        if (b->m_nType == BT_XOR) return s != r ? 1 : 0;
        // Reset wins when both inputs are on. With both off the latch repeats its previous output.
        if (r != 0) return 0;
        return s != 0 ? 1 : b->m_nPrevOutput;
    }
    case BT_AND:
    case BT_ANDEDGE:
    case BT_NAND:
    case BT_NANDEDGE: {
        // Unconnected inputs count as 1 now and before, so they neither block the result nor make
        // an edge. The loop always reads all three inputs, because each read also stores the state
        // that the edge kinds compare. Going from 1, 1, 0 to 1, 1, 1 gives 1 for BT_ANDEDGE; going
        // on to 1, 0, 1 gives 1 for BT_NANDEDGE.
        bool all = true, anyZero = false, allPrev = true, anyPrevZero = false;
        for (int n = 1; n <= 3; ++n) {
            int prev = 1;
            int v = ReadInput(i, n, 1, true, &prev, 1);
            all = all && v != 0;
            anyZero = anyZero || v == 0;
            allPrev = allPrev && prev != 0;
            anyPrevZero = anyPrevZero || prev == 0;
        }
        switch (b->m_nType) {
        case BT_AND: return all ? 1 : 0;
        case BT_ANDEDGE: return allPrev ? 0 : all ? 1 : 0;
        case BT_NAND: return all ? 0 : 1;
        default: return anyPrevZero ? 0 : anyZero ? 1 : 0;
        }
    }
    case BT_OR:
    case BT_NOR: {
        bool any = false;
        // The read stands left of the || so that it is not skipped once an input is on; every
        // source gets evaluated.
        for (int n = 1; n <= 3; ++n) any = ReadInput(i, n, 0, false) != 0 || any;
        // For BT_OR the comparison yields any itself, for BT_NOR its negation.
        return (b->m_nType == BT_OR) == any ? 1 : 0;
    }
    case BT_NOT:
        // An unconnected NOT gives 0, not the negation of a missing 0.
        if (!InputConnected(i, 0)) return 0;
        return ReadInput(i, 0, 0, false) == 0 ? 1 : 0;
    case BT_SPLIT: {
        auto* s = dynamic_cast<CSplitBlock*>(b);
        if (s && s->m_nHalf) {
            // The pair's first half is named one less; a name without a
            // number names no partner.
            const CString& name = b->m_strName;
            // Fewer than ten digits keep the number within an int for atoi. Block 8 as a second
            // half thus takes the value of block 7, and a partner that does not exist gives 0.
            bool numeric = !name.IsEmpty() && name.GetLength() < 10;
            for (int k = 0; k < name.GetLength() && numeric; ++k) numeric = name[k] >= '0' && name[k] <= '9';
            if (!numeric) return 0;
            CString partner;
            partner.Format("%d", std::atoi(name.GetString()) - 1);
            return int(EvaluateBlock(partner));
        }
        int p = InputPin(i, 0);
        const int src = p < 0 ? -1 : SourceBlockOf(p);
        return src < 0 ? 0 : int(GetSourceValueAt(src));
    }
    case BT_MU:
        return InputConnected(i, 1) && ReadInput(i, 1, 0, false) != 0 ? 1 : 0;
    case BT_BL: {
        auto* t = dynamic_cast<CBL*>(b);
        int index = 0;
        for (int n = 1; n <= 4; ++n)
            if (ReadInput(i, n, 0, true) != 0) index |= 1 << (n - 1); // any non-zero input is 1
        // Input n contributes bit n - 1 of the index. With inputs 1 and 3 on, the index is 1 + 4 =
        // 5, so bit 5 of the table is the result.
        return t && (t->m_nTable >> index) & 1 ? 1 : 0;
    }
    case BT_TIMER:
        // The static casts here and below rely on m_nType matching the block's real class; a new
        // block class must keep the two in step.
        return EvaluateTimer(i, static_cast<CTimer*>(b));
    case BT_COUNTER:
        return EvaluateCounter(i, static_cast<CCounter*>(b));
    case BT_RTC:
        return EvaluateClock(i, static_cast<CRTC*>(b));
    case BT_COMPARE:
        return EvaluateCompare(i, static_cast<CAnalogCompare*>(b));
    case BT_PWM:
        return EvaluatePwm(i, static_cast<CPWM*>(b));
    case BT_SHIFT:
    case BT_DR:
    case BT_AS:
    case BT_MD:
    case BT_PID:
    case BT_MX:
    case BT_AR:
        return EvaluateFunction(i, b);
    default:
        // Low, V, AT, AQ and the codes without a behaviour.
        return 0;
    }
}

// ---- refresh

void CDiagramSimulation::RefreshBlockInputs(int index)
{
    CItemBase* b = Diagram.m_BlockList.GetAt(index);
    if (!b) return;
    // A switch of an input by the panels, the triggers or a click is seen
    // as an edge in this scan: its previous output stays.
    BOOL* changed = nullptr;
    if (b->m_nType == BT_INPUT || b->m_nType == BT_Z || b->m_nType == BT_X) {
        if (auto* in = dynamic_cast<CInput*>(b)) changed = &in->m_bChanged;
        else if (auto* z = dynamic_cast<CZ*>(b)) changed = &z->m_bChanged;
        else if (auto* x = dynamic_cast<CX*>(b)) changed = &x->m_bChanged;
    }
    // The flag works for one refresh only. When a click turns an input from 0 to 1, this scan sees
    // previous 0 and output 1; the next refresh copies the 1 and the edge is over. A second
    // refresh in the same scan would lose the edge.
    if (changed && *changed)
        *changed = 0;
    else
        b->m_nPrevOutput = b->m_nOutput;

    switch (b->m_nType) {
    case BT_AINPUT: {
        auto* a = dynamic_cast<CAinput*>(b);
        int c = a ? a->Channel() : 0;
        if (c >= 1 && c <= CDiagramModel::ANALOG_CHANNELS) {
            // The block and the channel table take the same sample; EvaluateBlockAt then returns
            // the table's entry.
            a->m_fValue = Diagram.m_afAnalogInput[c];
            Diagram.m_afAi[c] = Diagram.m_afAnalogInput[c];
        }
        break;
    }
    case BT_HSINPUT: {
        auto* h = dynamic_cast<CHSInput*>(b);
        if (h && h->m_nWork != h->m_nValue) h->m_nWork = h->m_nValue;
        break;
    }
    case BT_MARKER:
        // M31 is on during the first scan; M32 alternates from scan to scan
        // (the scan's own refresh inverts it, see Scan).
        if (SimLastTwoDecimal(b->m_strName) == 31 && FirstScan) b->m_nOutput = 1;
        break;
    default:
        RefreshFunctionInputs(index, b);
        break;
    }
}
