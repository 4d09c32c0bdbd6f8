// Connection rules and the three ways a wire is made: ConnectPins, AddWire,
// ReconnectWireEnd. Every new or moved wire keeps the pin records in step:
// an output's fan-out counts its wires, an input names its source block and
// source pin.
#include "fbd/model/diagrammodel.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/connectutil.h"

using namespace connect_detail;

namespace {

// What an output delivers, which decides the inputs it may feed. OUT_SOURCE joins only IN_VALUE,
// OUT_FAST only IN_FAST, and OUT_DEAD joins nothing. OUT_BIT and OUT_VALUE are matched against the
// input at the end of CheckConnection.
enum OutputKind { OUT_BIT, OUT_VALUE, OUT_SOURCE, OUT_FAST, OUT_DEAD };
// IN_CLOSED marks an input that the block's present mode does not use; no output kind may join it.
enum InputKind { IN_BIT, IN_VALUE, IN_CLOSED, IN_FAST };

// These are exactly the types for which InputKindOf can answer IN_VALUE. A type that gains a value
// input there has to be added here too, or CheckConnection would let a bit output feed it.
bool IsFunctionBlockType(int t)
{
    switch (t) {
    case BT_TIMER: case BT_COUNTER: case BT_COMPARE: case BT_AQ: case BT_DR:
    case BT_AS: case BT_MD: case BT_PID: case BT_MX: case BT_AR:
        return true;
    }
    return false;
}

bool IsPureValueSource(int t)
{
    return t == BT_AINPUT || t == BT_V || t == BT_AT;
}

OutputKind OutputKindOf(int type, int mode, int num)
{
    // Pin number 0 is a block's main output; higher numbers are its extra outputs, which mostly
    // carry values.
    if (num == 0) {
        if (IsPureValueSource(type) || type == BT_AQ) return OUT_SOURCE;
        if (type == BT_HSINPUT) return OUT_FAST;
        return OUT_BIT;
    }
    if (num == 1) {
        switch (type) {
        case BT_TIMER:
            if (mode >= 0 && mode <= 6) return OUT_VALUE;
            return mode == 7 ? OUT_DEAD : OUT_BIT;
        case BT_COUNTER:
            if (mode >= 0 && mode <= 7) return OUT_VALUE;
            return mode == 8 ? OUT_DEAD : OUT_BIT;
        case BT_DR: case BT_AS: case BT_MD: case BT_PID: case BT_MX: case BT_AR:
            return OUT_VALUE;
        }
        return OUT_BIT;
    }
    // Timer mode 6 is the one case with a second value output: pins 1 and 2 both answer OUT_VALUE.
    if (num == 2 && type == BT_TIMER && mode == 6) return OUT_VALUE;
    return OUT_BIT;
}

InputKind InputKindOf(int type, int mode, int n)
{
    // Both bounds are included, so in(2, 4) holds for inputs 2, 3 and 4.
    auto in = [n](int lo, int hi) { return n >= lo && n <= hi; };
    switch (type) {
    case BT_TIMER:
        if (mode == 7) return n == 2 ? IN_CLOSED : IN_BIT;
        if ((mode == 0 || mode == 4) && n == 2) return IN_VALUE;
        if ((mode == 1 || mode == 2 || mode == 3 || mode == 5) && n == 3) return IN_VALUE;
        if (mode == 6 && in(2, 3)) return IN_VALUE;
        return IN_BIT;
    case BT_COUNTER:
        if (mode == 8) return in(2, 4) ? IN_CLOSED : IN_BIT;
        // In counter mode 6 input 1 is the fast input and input 4 takes a value, while 2 and 3
        // stay bits. Mode 7 has the same fast input, but its values start at input 3.
        if ((mode == 6 || mode == 7) && n == 1) return IN_FAST;
        if (mode >= 0 && mode <= 6 && n == 4) return IN_VALUE;
        if (mode == 7 && in(3, 5)) return IN_VALUE;
        return IN_BIT;
    case BT_COMPARE:
        if (mode == 5) return in(2, 4) ? IN_CLOSED : IN_BIT;
        if (mode >= 0 && mode <= 2) return in(2, 4) ? IN_VALUE : IN_BIT;
        if (mode == 3 || mode == 4 || mode == 6 || mode == 7) return in(2, 3) ? IN_VALUE : IN_BIT;
        return IN_BIT;
    case BT_AQ: return n == 1 ? IN_VALUE : IN_BIT;
    case BT_DR: return n == 2 ? IN_VALUE : IN_BIT;
    case BT_AS: case BT_MD: return in(2, 4) ? IN_VALUE : IN_BIT;
    case BT_PID: return in(2, 7) ? IN_VALUE : IN_BIT;
    case BT_MX: return in(4, 7) ? IN_VALUE : IN_BIT;
    case BT_AR: return in(4, 10) ? IN_VALUE : IN_BIT;
    }
    return IN_BIT;
}

// Inputs 1 up to this count carry a block's feedback for the loop test.
int TracedInputs(int type, int mode)
{
    // The counts stop just before the first value input that InputKindOf reports, so only bit
    // inputs are followed. A timer in mode 1 takes its value at input 3 and is traced through 2;
    // in mode 0 the value is at input 2 and only 1 is traced. Keep both functions in step when a
    // mode changes.
    switch (type) {
    case BT_PULSE: case BT_RTC: case BT_COMPARE: case BT_NOT: case BT_DR: case BT_AS: case BT_MD: case BT_PID:
    case BT_MU:
        return 1;
    case BT_RS: case BT_XOR: return 2;
    case BT_AND: case BT_ANDEDGE: case BT_NAND: case BT_NANDEDGE: case BT_OR: case BT_NOR: case BT_MX: case BT_AR:
        return 3;
    case BT_BL: return 4;
    case BT_TIMER: return (mode == 1 || mode == 2 || mode == 3 || mode == 5) ? 2 : 1;
    case BT_COUNTER: return mode == 7 ? 2 : 3;
    }
    // BT_AQ lands here because its first input is already a value: a path through it is not
    // followed.
    return 0;
}

} // namespace

// ---- connection rules

bool CDiagramModel::LoopTest(const CPin& first, const CPin& second, const CString& start,
                             std::vector<CString>& visited) const
{
    // Value outputs are never traced.
    if (first.m_nDir == 1 && first.m_strPinNumber != "0") return false;
    if (second.m_nDir == 1 && second.m_strPinNumber != "0") return false;
    // Searches against the signal flow, depth first: from the block that owns the output, through
    // its traced inputs, to the blocks that feed them. Reaching start means the proposed wire
    // would close a loop. Example: B001 already feeds input 1 of gate B002, and B002's output is
    // to go to B001. start is B001, the search begins at B002, finds B001 as its source and
    // answers true.
    const CItemBase* a = GetBlock(first.m_strOwner);
    const CItemBase* b = GetBlock(second.m_strOwner);
    int ta = a ? a->m_nType : 0, tb = b ? b->m_nType : 0;
    // Inputs, outputs, markers and the other blocks up to code 15 end a loop.
    if (ta < 16 || ta > 58 || tb < 16 || tb > 58) return false;

    // A missing block counted as type 0 and was turned away by the range test, so o is not null
    // here.
    const CItemBase* o = first.m_nDir == 1 ? a : b;
    const CString name = o->m_strName;
    // The answer below depends on this block alone: a block already searched
    // cannot lead back to start, so it is not entered twice. This also ends
    // the search in a cycle that a file or a relay read put into the diagram.
    for (const CString& v : visited)
        if (v == name) return false;
    // Must be recorded before the recursion below, since a cycle comes back to this block while
    // its own search is still running.
    visited.push_back(name);

    int traced = TracedInputs(o->m_nType, o->GetMode());
    for (int i = 0; i < m_PinList.GetCount(); ++i) {
        const CPin& p = m_PinList.GetAt(i);
        if (p.m_nDir != 0 || p.m_strOwner != name || !p.m_bConnected) continue;
        int num = PinNumberValue(p.m_strPinNumber);
        if (num > traced) continue;
        const CString& s = p.m_strSource;
        if (s == start) return true;
        if (IsSplitName(s)) {
            // The second half of a split pair is labelled with the block
            // that feeds the pair.
            const CItemBase* split = GetBlock(s);
            CString label = split ? split->m_strLabel : CString();
            if (label == start) return true;
            for (int j = 0; j < m_PinList.GetCount(); ++j) {
                const CPin& q = m_PinList.GetAt(j);
                // The pin number needs no test here, as LoopTest turns away outputs other than "0"
                // at its start.
                if (q.m_nDir == 1 && q.m_strOwner == label && LoopTest(q, p, start, visited)) return true;
            }
        } else {
            for (int j = 0; j < m_PinList.GetCount(); ++j) {
                const CPin& q = m_PinList.GetAt(j);
                if (q.m_nDir == 1 && q.m_strOwner == s && q.m_strPinNumber == "0" && LoopTest(q, p, start, visited))
                    return true;
            }
        }
    }
    return false;
}

// Returns 1 when the two pins may be joined, else 0. With moving set, the wire exists already and
// one end is being placed anew; inputEnd tells that it is the input end, and then the second pin
// must be the new input. The order of the pins is otherwise free. Nothing in the diagram changes
// except m_nLoopFound, which tells a refusal because of a loop from the others.
BOOL CDiagramModel::CheckConnection(const CPin& firstCopy, const CPin& secondCopy, BOOL moving, BOOL inputEnd)
{
    auto lock = LockDiagram();
    m_nLoopFound = 0;
    // Judge the pins as the list holds them now; a caller's copy may be
    // older (a saved wire end keeps the fan-out from before its removal).
    int i1 = m_PinList.FindById(firstCopy.m_nId);
    int i2 = m_PinList.FindById(secondCopy.m_nId);
    // These are copies, and a pin whose id is not in the list is judged by what the caller passed.
    const CPin first = i1 >= 0 ? m_PinList.GetAt(i1) : firstCopy;
    const CPin second = i2 >= 0 ? m_PinList.GetAt(i2) : secondCopy;

    if (first.m_nDir == second.m_nDir) return 0;
    // A block's main output may not feed the block itself. Its numbered outputs pass this test and
    // are judged by kind below.
    if (first.m_strOwner == second.m_strOwner && (first.m_strPinNumber == "0" || second.m_strPinNumber == "0"))
        return 0;
    const CPin& in = first.m_nDir == 0 ? first : second;
    const CPin& out = first.m_nDir == 0 ? second : first;

    // An input takes one wire only. When the output end moves, the input is occupied by the very
    // wire being moved, so it is not tested.
    if (!moving) {
        if (in.m_bConnected) return 0;
    } else if (inputEnd) {
        if (second.m_bConnected) return 0;
    }

    // The last block of each name decides, as the blocks are drawn.
    const CItemBase* inBlock = nullptr;
    // The loop runs to the end without a break, so that a later block of the same name replaces an
    // earlier one.
    const CItemBase* outBlock = nullptr;
    for (const CItemBase* p : m_BlockList.m_List) {
        if (!p) continue;
        if (p->m_strName == in.m_strOwner) inBlock = p;
        if (p->m_strName == out.m_strOwner) outBlock = p;
    }
    // A pin whose block is not in the diagram joins nothing.
    if (!inBlock || !outBlock) return 0;
    if (inBlock->m_nType == BT_SPLIT || outBlock->m_nType == BT_SPLIT) return 0;

    OutputKind ok = OutputKindOf(outBlock->m_nType, outBlock->GetMode(), PinNumberValue(out.m_strPinNumber));
    InputKind ik = InputKindOf(inBlock->m_nType, inBlock->GetMode(), PinNumberValue(in.m_strPinNumber));
    switch (ok) {
    case OUT_SOURCE:
        // An analog input into an AND gate stops here, because gate inputs are IN_BIT.
        if (ik != IN_VALUE) return 0;
        break;
    case OUT_FAST:
        if (ik != IN_FAST) return 0;
        // While an input end moves, the fan-out already includes the moving wire, so the limit
        // applies to new wires only.
        if (!moving && out.m_nFanOut > 0) return 0; // one high-speed input feeds one counter
        break;
    case OUT_DEAD:
        return 0;
    default:
        if (ik == IN_FAST || ik == IN_CLOSED) return 0;
        break;
    }

    std::vector<CString> visited;
    // The search starts from the input's owner as the goal and an empty visited list; a list kept
    // from an earlier call would hide blocks.
    if (LoopTest(first, second, in.m_strOwner, visited)) {
        m_nLoopFound = 1;
        return 0;
    }

    bool functionBlock = moving && !inputEnd
                             ? IsFunctionBlockType(inBlock->m_nType)
                             : IsFunctionBlockType(inBlock->m_nType) || IsFunctionBlockType(outBlock->m_nType);
    if (functionBlock && !IsPureValueSource(inBlock->m_nType) && !IsPureValueSource(outBlock->m_nType)) {
        // Bits and values do not mix: an AND output into input 2 of a timer in mode 0 is refused
        // here, and so is output 1 of a BT_DR block into an AND on the next line. Output 1 of that
        // timer into input 2 of a compare block in mode 0 is value to value and passes.
        if (ok == OUT_BIT && ik == IN_VALUE) return 0;
        if (ok == OUT_VALUE && ik == IN_BIT) return 0;
    }
    return 1;
}

// ---- making and moving wires

void CDiagramModel::RebuildWire(int index)
{
    // AddWire, ConnectPins and ReconnectWireEnd come here with the diagram lock held, so
    // LockDiagram has to allow nesting within one thread.
    auto lock = LockDiagram();
    if (index < 0 || index >= m_WireList.GetCount()) return;
    CWire& w = m_WireList.GetAt(index);
    // Set again before routing, so that the wire refers to this diagram's block list.
    w.m_pBlocks = &m_BlockList;
    std::deque<POINT> route;
    if (w.MakeDefaultRoute(m_PinList, route))
        w.m_Bends = route;
    else
        w.m_Bends.clear();
}

// Takes list indexes, not pin ids: s must be the output and t the input. No connection rule is
// tested, so the caller answers for the direction and for the input being free.
void CDiagramModel::AddWire(int s, int t)
{
    auto lock = LockDiagram();
    int count = m_PinList.GetCount();
    if (s < 0 || s >= count || t < 0 || t >= count || s == t) return;
    CPin& source = m_PinList.GetAt(s);
    CPin& target = m_PinList.GetAt(t);
    CWire w;
    w.m_nSourcePin = source.m_nId;
    w.m_nTargetPin = target.m_nId;
    w.m_strSource = source.m_strOwner;
    w.m_strTarget = target.m_strOwner;
    w.m_Bends.clear();
    w.m_pBlocks = &m_BlockList;
    w.m_Layout = PageLayout();
    // The pin records change together with the wire list; CheckConnection and LoopTest read the
    // pins and not the wires.
    ++source.m_nFanOut;
    target.m_bConnected = 1;
    target.m_strSource = w.m_strSource;
    target.m_nSourcePin = w.m_nSourcePin;
    m_WireList.Add(w);
    // Routing works on the stored wire by index, so it has to follow the Add.
    RebuildWire(m_WireList.GetCount() - 1);
}

// Finds the pins by id, so outdated copies will do. With unchecked set, the rules and the swap are
// both skipped, and the first pin must then be the output.
void CDiagramModel::ConnectPins(const CPin& firstCopy, const CPin& secondCopy, BOOL unchecked)
{
    auto lock = LockDiagram();
    const int before = m_WireList.GetCount();
    int i1 = m_PinList.FindById(firstCopy.m_nId);
    int i2 = m_PinList.FindById(secondCopy.m_nId);
    if (i1 < 0 || i2 < 0 || i1 == i2) return;

    int s = i1, t = i2;
    if (!unchecked) {
        if (!CheckConnection(firstCopy, secondCopy, 0, 0)) return;
        // The check has passed, so exactly one pin is an output (direction 1); s ends up as that
        // one whichever way the user drew the wire.
        if (m_PinList.GetAt(i1).m_nDir != 1) std::swap(s, t);
    }
    CPin& source = m_PinList.GetAt(s);
    CPin& target = m_PinList.GetAt(t);
    CWire w;
    w.Reset();
    w.m_nSourcePin = source.m_nId;
    w.m_strSource = source.m_strOwner;
    w.m_nTargetPin = target.m_nId;
    w.m_strTarget = target.m_strOwner;
    w.m_pBlocks = &m_BlockList;
    w.m_Layout = PageLayout();
    m_WireList.Add(w);
    ++source.m_nFanOut;
    target.m_strSource = source.m_strOwner;
    target.m_nSourcePin = source.m_nId;
    target.m_bConnected = 1;

    if (m_WireList.GetCount() != before) RebuildWire(m_WireList.GetCount() - 1);
}

// Moves one end of wire wi to the pin at index p: the input end when targetEnd is set, else the
// output end. In the checked branches the rules are tested before anything is written, so a
// refused move leaves wire and pins as they were.
void CDiagramModel::ReconnectWireEnd(int wi, BOOL targetEnd, int p, BOOL unchecked)
{
    auto lock = LockDiagram();
    if (wi < 0 || wi >= m_WireList.GetCount() || p < 0 || p >= m_PinList.GetCount()) return;
    CWire& w = m_WireList.GetAt(wi);
    CPin& pin = m_PinList.GetAt(p);

    if (unchecked) {
        // Only the input end moves; the caller routes the wire.
        if (!targetEnd) return;
        // The old input is released first, because the wire's target id, overwritten below, is
        // what finds it.
        for (CPin& old : m_PinList.m_List) {
            if (old.m_nId != w.m_nTargetPin) continue;
            old.m_bConnected = 0;
            old.m_strSource.Empty();
            break;
        }
        w.m_nTargetPin = pin.m_nId;
        w.m_strTarget = pin.m_strOwner;
        w.m_Bends.clear();
        pin.m_strSource = w.m_strSource;
        pin.m_nSourcePin = w.m_nSourcePin;
        return;
    }

    int src = m_PinList.FindById(w.m_nSourcePin);
    int tgt = m_PinList.FindById(w.m_nTargetPin);
    if (!targetEnd) {
        if (tgt < 0) return;
        if (!CheckConnection(pin, m_PinList.GetAt(tgt), 1, 0)) return;
        w.m_strSource = pin.m_strOwner;
        w.m_nSourcePin = pin.m_nId;
        w.m_Bends.clear();
        // The old output loses a wire and the new one gains it, never going below 0. Dropped back
        // on its own pin with a fan-out of 2, the count goes to 1 and returns to 2.
        if (src >= 0 && m_PinList.GetAt(src).m_nFanOut > 0) --m_PinList.GetAt(src).m_nFanOut;
        ++pin.m_nFanOut;
        CPin& in = m_PinList.GetAt(tgt);
        // The input stays connected; only the source it names changes.
        in.m_strSource = pin.m_strOwner;
        in.m_nSourcePin = pin.m_nId;
    } else {
        if (src < 0) return;
        // The new pin goes second because CheckConnection tests the second pin for being occupied
        // when an input end moves.
        if (!CheckConnection(m_PinList.GetAt(src), pin, 1, 1)) return;
        w.m_strTarget = pin.m_strOwner;
        w.m_nTargetPin = pin.m_nId;
        w.m_Bends.clear();
        if (tgt >= 0) {
            // Frees the old input for another wire. The output's fan-out stays as it is, since the
            // wire still starts there.
            CPin& old = m_PinList.GetAt(tgt);
            old.m_bConnected = 0;
            old.m_strSource.Empty();
        }
        pin.m_bConnected = 1;
        pin.m_strSource = w.m_strSource;
        pin.m_nSourcePin = w.m_nSourcePin;
    }
    // The route is made last, when the wire already names both of its final pins.
    RebuildWire(wi);
}
