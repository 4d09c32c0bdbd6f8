/*
 * Holds the editable content of a diagram and keeps its blocks, pins, wires and labels consistent
 * while blocks are added, renamed, deleted, counted and drawn. Pins and wires refer to a block by
 * name and wires to pins by id, so a change to a block has to reach the other lists too. A new
 * block comes from CreateBlock and enters the lists through AddBlockWithPins, from where the model
 * owns it. Adding, deleting, renaming, recounting and drawing run under the diagram lock; the pin
 * layout methods take no lock themselves.
 */
#include "fbd/model/diagrammodel.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/operandtable.h"

#include <algorithm>

// A new object of the class of a type code, with no type or pin count set.
CItemBase* NewBlockObject(int type)
{
    switch (type) {
    case BT_INPUT: return new CInput;
    case BT_AINPUT: return new CAinput;
    case BT_HSINPUT: return new CHSInput;
    case BT_OUTPUT: return new COutput;
    case BT_X: return new CX;
    case BT_Y: return new CYOut;
    case BT_MARKER: return new CMarker;
    case BT_N: return new CN;
    case BT_HMI: return new CHMI;
    case BT_PWM: return new CPWM;
    case BT_SHIFT: return new CShift;
    case BT_LINK: return new CLink;
    case BT_HIGH: return new CHighInput;
    case BT_LOW: return new CLowInput;
    case BT_PULSE: return new CPulse;
    case BT_RS: return new CRSTrigger;
    case BT_DIF: return new CDif;
    case BT_DDIF: return new CDdif;
    case BT_TIMER: return new CTimer;
    case BT_COUNTER: return new CCounter;
    case BT_RTC: return new CRTC;
    case BT_COMPARE: return new CAnalogCompare;
    case BT_AND: return new CAnd;
    case BT_ANDEDGE: return new CAndEdge;
    case BT_NAND: return new CNAnd;
    case BT_NANDEDGE: return new CNAndEdge;
    case BT_OR: return new COR;
    case BT_NOR: return new CNOR;
    case BT_XOR: return new CXOR;
    case BT_NOT: return new CNOT;
    case BT_Z: return new CZ;
    case BT_V: return new CV;
    case BT_SPLIT: return new CSplitBlock;
    case BT_AT: return new CAT;
    case BT_AQ: return new CAQ;
    case BT_DR: return new CDR;
    case BT_AS: return new CAS;
    case BT_MD: return new CMD;
    case BT_PID: return new CPID;
    case BT_MX: return new CMX;
    case BT_AR: return new CAR;
    case BT_MU: return new CMU;
    case BT_BL: return new CBL;
    }
    // A code without a class gives null, which Typed passes on, so the create methods return null
    // for it as well.
    return nullptr;
}

namespace {
CItemBase* Typed(CItemBase* p, int type)
{
    if (p) {
        p->m_nType = type;
        p->m_nPinCount = DefaultPinCount(type);
    }
    return p;
}
} // namespace

CDiagramModel::CDiagramModel()
{
    // Besides the default single page, this call links the wire list to the block list, so a new
    // model is ready before a layout is chosen.
    SetPageLayout(1090, 680, 1, 1);
}

void CDiagramModel::ExchangeContent(CDiagramModel& other)
{
    if (&other == this)
        return;
    // Both diagrams stay locked until the return, so code that takes either lock does not see
    // half-exchanged content.
    auto lock = LockDiagram();
    auto otherLock = other.LockDiagram();
    SwapListContent(m_BlockList, other.m_BlockList);
    SwapListContent(m_PinList, other.m_PinList);
    SwapListContent(m_WireList, other.m_WireList);
    SwapListContent(m_LabelList, other.m_LabelList);
    // The operand table pointer, the totals and the input and output values travel with the lists,
    // because they describe the blocks being exchanged.
    std::swap(m_pOperands, other.m_pOperands);
    std::swap(m_nFunctionBlocks, other.m_nFunctionBlocks);
    std::swap(m_nProgramUnits, other.m_nProgramUnits);
    std::swap(m_nFastCounters, other.m_nFastCounters);
    std::swap(m_afAnalogInput, other.m_afAnalogInput);
    std::swap(m_anHSValue, other.m_anHSValue);
    std::swap(m_afAi, other.m_afAi);
    std::swap(m_analog, other.m_analog);
    std::swap(m_afV, other.m_afV);
    std::swap(m_anTemperature, other.m_anTemperature);
    std::swap(m_anAQRange, other.m_anAQRange);
    std::swap(m_anAQRaw, other.m_anAQRaw);
    std::swap(m_anAQOutput, other.m_anAQOutput);
    std::swap(m_nRegisterSign, other.m_nRegisterSign);
    std::swap(m_anRegister, other.m_anRegister);
    // The tables' kept values belonged to the content that went.
    m_RunValues.ForgetTables();
    other.m_RunValues.ForgetTables();
}

CDiagramModel::~CDiagramModel()
{
    // The model owns the blocks of its list; copies held elsewhere (undo
    // history, clipboard) are clones owned by their holders, and the block
    // being placed is its creator's until it is added.
    m_BlockList.DeleteAll();
}

CItemBase* CDiagramModel::CreateBlock(int type)
{
    // Split blocks are refused here; CreateItemByType does make them. The new block is remembered
    // in m_pPlacing until AddBlockWithPins or DeleteBlock clears it.
    if (type == BT_SPLIT) return nullptr;
    CItemBase* p = Typed(NewBlockObject(type), type);
    if (p) m_pPlacing = p;
    return p;
}

CItemBase* CDiagramModel::CreateItemByType(int type)
{
    // The accepted codes form three ranges, and a code between them gives null. Unlike
    // CreateBlock, this leaves m_pPlacing alone, so the caller alone keeps track of the object.
    bool known = (type >= BT_INPUT && type <= BT_V) || (type >= BT_AT && type <= BT_DR) || (type >= BT_AS && type <= BT_AR);
    if (!known) return nullptr;
    CItemBase* p = Typed(NewBlockObject(type), type);
    // Overrides the count Typed has just set, so it must come after that call. CreateBlock keeps
    // the default count for this type.
    if (p && type == BT_AS) p->m_nPinCount = 6;
    return p;
}

CString CDiagramModel::MakeUniqueName(const CString& prefix) const
{
    // The n blocks can take at most n names, so among n + 1 different candidates one is free.
    int n = m_BlockList.GetCount();
    CString candidate;
    for (int d = 1; d <= n + 1; ++d) {
        // Prefix "1" runs from "1001" to "1099" for d = 1 to 99 and goes on with "201" at d = 100.
        // Other prefixes just get three digits, such as "B001".
        if (prefix == "1" && d > 99)
            candidate.Format("%d", d + 101);
        else
            candidate.Format("%s%.3d", prefix.GetString(), d);
        if (m_BlockList.FindByName(candidate) < 0) return candidate;
    }
    return candidate;
}

// ---- pin layout

void CDiagramModel::PinSlot(const CItemBase* b, int n, int& dir, CString& number)
{
    // Turns a pin's place n, counted from 0, into its direction (1 output, 0 input) and number.
    // For the general types outputs come first and count from 0; the types handled before that
    // have a fixed scheme. PinPoint does the reverse for inputs, so a change of numbering has to
    // be made in both.
    int type = b->m_nType;
    int mode = b->GetMode();
    if (type == BT_HMI || type == BT_LINK) {
        dir = 0;
        number = "1";
        return;
    }
    if (type == BT_PWM || type == BT_SHIFT) {
        dir = 0;
        number.Format("%d", n + 1);
        return;
    }
    if (type == BT_SPLIT) {
        // A split half has one pin: an input "1" on the first half, an output without a number on
        // the second. PinPoint places split pins by direction alone, so the missing number does no
        // harm.
        const CSplitBlock* s = dynamic_cast<const CSplitBlock*>(b);
        bool second = s && s->m_nHalf != 0;
        dir = second ? 1 : 0;
        number = second ? "" : "1";
        return;
    }
    int outputs = 1;
    if (type == BT_TIMER) outputs = mode == 6 ? 3 : 2;
    else if (type == BT_COUNTER || type == BT_DR || (type >= BT_AS && type <= BT_AR)) outputs = 2;
    if (n < outputs) {
        dir = 1;
        number.Format("%d", n);
        return;
    }
    dir = 0;
    int k = n;
    // Skips the outputs so that inputs count from 1: in a mode 6 timer places 0 to 2 are outputs
    // and place 3 is input 1; in another mode place 2 is input 1.
    if (type == BT_TIMER) k = mode == 6 ? n - 2 : n - 1;
    else if (type == BT_COUNTER || type == BT_DR || (type >= BT_AS && type <= BT_AR) || type == BT_MU) k = n >= 2 ? n - 1 : n;
    number.Format("%d", k);
}

CPoint CDiagramModel::PinPoint(const CItemBase* b, int dir, const CString& number)
{
    int x = b->m_nX, y = b->m_nY;
    int type = b->m_nType;
    int mode = b->GetMode();
    // At least 1, because the count is used as a divisor below.
    int count = std::max(1, b->m_nPinCount);
    int num = 0;
    // Reads the leading digits only; a number without them counts as 0.
    for (int i = 0; i < number.GetLength() && number[i] >= '0' && number[i] <= '9'; ++i) num = num * 10 + (number[i] - '0');

    if (type == BT_SPLIT) return dir ? CPoint(x + 48, y + 12) : CPoint(x, y + 12);
    if (type == BT_HMI || type == BT_LINK) return CPoint(x, y + 30);
    // The pins divide the 60 high left edge evenly: with two pins the step is 60 / 3 = 20, so they
    // sit at 20 and 40.
    if (type == BT_PWM || type == BT_SHIFT) return CPoint(x, y + num * (60 / (count + 1)));

    if (dir == 1) {
        if (num == 0) {
            // Output 0 sits halfway down a 60 high block unless the type has further outputs or a
            // taller body. These heights must leave room for the outputs placed below.
            int d0 = 30;
            if (type == BT_TIMER) d0 = mode == 6 ? 15 : 20;
            else if (type == BT_COUNTER || type == BT_DR || type == BT_AS || type == BT_MD) d0 = 20;
            else if (type == BT_PID || type == BT_MX || type == BT_AR) d0 = 45;
            return CPoint(x + 60, y + d0);
        }
        if (num == 1) {
            if (type == BT_PID || type == BT_MX || type == BT_AR) return CPoint(x + 60, y + 75);
            if (type == BT_TIMER && mode == 6) return CPoint(x + 60, y + 30);
            return CPoint(x + 60, y + 40);
        }
        return CPoint(x + 60, y + 45); // third output of a mode-6 timer
    }

    // Inputs: back from the number to the pin's place n in the layout.
    int n = num;
    // Undoes the shift made in PinSlot: input 1 of a mode 6 timer is place 3, and of another timer
    // place 2.
    if (type == BT_TIMER) n = mode == 6 ? num + 2 : num + 1;
    else if (type == BT_COUNTER || type == BT_DR || (type >= BT_AS && type <= BT_AR) || type == BT_MU)
        n = num >= 1 && type != BT_MU ? num + 1 : num;
    int d = 0;
    if (type == BT_TIMER) {
        // Only the inputs share the height. A mode 6 timer with 6 pins has div 4 and step 15, so
        // input 1 lands at (3 - 2) * 15 = 15.
        int div = mode == 6 ? count - 2 : count - 1;
        d = (mode == 6 ? n - 2 : n - 1) * (60 / std::max(1, div));
    } else if (type == BT_COUNTER && mode == 7) {
        // Mode 7 counter inputs have fixed, uneven heights. Input 1 is place 2 and takes entry 0,
        // so with y = 100 it lands at 103 after the fraction is cut. The clamp keeps an unexpected
        // number inside the table.
        static const double kSteps[] = {3.75, 15, 27.5, 40, 52.5};
        int i = std::clamp(n - 2, 0, 4);
        return CPoint(x, int(double(y) + kSteps[i]));
    } else if (type == BT_COUNTER || type == BT_DR || type == BT_AS || type == BT_MD) {
        // With 4 pins the step is 60 / 3 = 20, and input 1, at place 2, lands at 20. The integer
        // division drops remainders, so the last pin may sit slightly high.
        d = (n - 1) * (60 / std::max(1, count - 1));
    } else if (type == BT_PID || type == BT_MX) {
        d = (n - 1) * (120 / std::max(1, count - 1));
    } else if (type == BT_AR) {
        // A mode 1 block spreads its inputs over 130 instead of 120: with 5 pins the step is 130 /
        // 4 = 32 rather than 30.
        int h = mode == 1 ? 130 : 120;
        d = (n - 1) * (h / std::max(1, count - 1));
    } else {
        // The single output takes place 0, so the inputs start one step down: with 4 pins they are
        // at 15, 30 and 45.
        d = n * (60 / count);
    }
    return CPoint(x, y + d);
}

void CDiagramModel::CreateBlockPins(const CItemBase* b)
{
    if (!b) return;
    // New ids continue after the highest one in the list, so they cannot clash with pins that
    // wires already refer to.
    int id = m_PinList.GetMaxPinId();
    for (int n = 0; n < b->m_nPinCount; ++n) {
        CPin pin;
        pin.m_nId = ++id;
        PinSlot(b, n, pin.m_nDir, pin.m_strPinNumber);
        CPoint pt = PinPoint(b, pin.m_nDir, pin.m_strPinNumber);
        pin.m_nX = pt.x;
        pin.m_nY = pt.y;
        // The name is the pin's only tie to its block, so the block must have its final name
        // before this runs; a later change needs RenameBlock.
        pin.m_strOwner = b->m_strName;
        m_PinList.Add(pin);
    }
}

void CDiagramModel::LayoutBlockPins(const CItemBase* b)
{
    if (!b) return;
    // Moves existing pins without recreating them, so their ids, connections and fan-out survive.
    for (CPin& pin : m_PinList.m_List) {
        if (pin.m_strOwner != b->m_strName) continue;
        CPoint pt = PinPoint(b, pin.m_nDir, pin.m_strPinNumber);
        pin.m_nX = pt.x;
        pin.m_nY = pt.y;
    }
}

void CDiagramModel::LayoutAllBlockPins()
{
    // A name two blocks share: its pins go by the later block, as when each
    // block's pins are laid out in turn.
    std::map<CString, const CItemBase*> blockNamed;
    for (const CItemBase* b : m_BlockList.m_List)
        if (b)
            blockNamed[b->m_strName] = b;
    for (CPin& pin : m_PinList.m_List) {
        const auto owner = blockNamed.find(pin.m_strOwner);
        // A pin whose owner is not in the block list keeps its position.
        if (owner == blockNamed.end()) continue;
        const CPoint pt = PinPoint(owner->second, pin.m_nDir, pin.m_strPinNumber);
        pin.m_nX = pt.x;
        pin.m_nY = pt.y;
    }
}

void CDiagramModel::AddBlockWithPins(CItemBase* pBlock)
{
    if (!pBlock) return;
    auto lock = LockDiagram();
    // From here the block belongs to the list and is deleted with the model, so it no longer
    // counts as being placed.
    m_BlockList.Add(pBlock);
    if (m_pPlacing == pBlock) m_pPlacing = nullptr;
    CreateBlockPins(pBlock);
}

// ---- lookups and changes

int CDiagramModel::FindBlock(const CString& name) const
{
    return m_BlockList.FindByName(name);
}

CItemBase* CDiagramModel::GetBlock(const CString& name) const
{
    return m_BlockList.GetAt(m_BlockList.FindByName(name));
}

void CDiagramModel::DeleteBlock(int index)
{
    auto lock = LockDiagram();
    CItemBase* p = m_BlockList.GetAt(index);
    if (!p) return;
    const CString name = p->m_strName;
    // Wires at the block's pins go, and the pins they fed or came from are
    // put right: fan-out down, inputs unconnected.
    for (int i = m_WireList.GetCount() - 1; i >= 0; --i) {
        // The walk runs backwards because RemoveAt shifts the later wires down; going forwards
        // would skip the one after a removed wire.
        CWire& w = m_WireList.GetAt(i);
        if (w.m_strSource != name && w.m_strTarget != name) continue;
        // The pins are looked up by id, so this has to happen while the block's own pins are still
        // in the list. They are removed after the wires.
        int s = m_PinList.FindById(w.m_nSourcePin);
        int t = m_PinList.FindById(w.m_nTargetPin);
        if (s >= 0 && m_PinList.GetAt(s).m_nFanOut > 0) --m_PinList.GetAt(s).m_nFanOut;
        if (t >= 0) {
            CPin& in = m_PinList.GetAt(t);
            in.m_bConnected = 0;
            in.m_strSource.Empty();
            in.m_nSourcePin = 0;
        }
        m_WireList.RemoveAt(i);
    }
    for (int i = m_PinList.GetCount() - 1; i >= 0; --i)
        if (m_PinList.GetAt(i).m_strOwner == name) m_PinList.RemoveAt(i);
    m_BlockList.RemoveAt(index);
    // Cleared before the delete so that m_pPlacing does not point at a freed object.
    if (m_pPlacing == p) m_pPlacing = nullptr;
    delete p;
}

void CDiagramModel::RenameBlock(const CString& oldName, const CString& newName)
{
    // Updates the references to a block in pins, wires and split labels. The block's own m_strName
    // is not touched here and has to be set by the caller.
    auto lock = LockDiagram();
    for (CPin& pin : m_PinList.m_List) {
        if (pin.m_strOwner == oldName) pin.m_strOwner = newName;
        if (pin.m_strSource == oldName) pin.m_strSource = newName;
    }
    for (CWire& w : m_WireList.m_List) {
        if (w.m_strSource == oldName) w.m_strSource = newName;
        if (w.m_strTarget == oldName) w.m_strTarget = newName;
    }
    // Split labels name the block at the far end first, maybe followed by
    // "/" and a pin number; only a whole leading name is replaced.
    for (CItemBase* p : m_BlockList.m_List) {
        // An empty old name is a prefix of every label, so it is kept out of the comparison.
        if (!p || p->m_nType != BT_SPLIT || oldName.IsEmpty()) continue;
        const CString& label = p->m_strLabel;
        if (label.Left(oldName.GetLength()) != oldName) continue;
        CString rest = label.Mid(oldName.GetLength());
        // With "B01" renamed to "B07", label "B01/2" leaves the rest "/2" and becomes "B07/2",
        // while "B012" leaves "2" and stays as it is.
        if (rest.IsEmpty() || rest[0] == '/') p->m_strLabel = newName + rest;
    }
}

// ---- operand recount

void CDiagramModel::RecountOperandUse()
{
    auto lock = LockDiagram();
    // Totals and usage are cleared first, so a repeated recount gives the same result instead of
    // adding up. Without an operand table the block and unit totals are still counted.
    m_nFastCounters = 0;
    m_nFunctionBlocks = 0;
    m_nProgramUnits = 0;
    COperandTable* t = m_pOperands;
    if (t) t->ClearUsage();
    auto use = [t](int kind, int number) {
        if (t) t->Use(kind, number);
    };
    auto count = [this](int units) {
        // An AND block, a NOT block and a mode 6 timer give 3 function blocks and 8 + 4 + 12 = 24
        // units.
        ++m_nFunctionBlocks;
        m_nProgramUnits += units;
    };
    for (CItemBase* p : m_BlockList.m_List) {
        if (!p) continue;
        int type = p->m_nType;
        int kind = OperandKindOfType(type);
        if (kind >= 0) {
            // The operand's number is its place in the kind's name array: a
            // model may name its inputs out of sequence (I09, I0A for the 7th
            // and 8th), so the name's digits are not the number.
            use(kind, t ? t->FindName(kind, p->m_strName) : 0);
            // Blocks that stand for an operand mark it as used but add neither a function block
            // nor units.
            continue;
        }
        switch (type) {
        case BT_PULSE: case BT_NOT: count(4); break;
        case BT_RS: case BT_XOR: count(6); break;
        case BT_AND: case BT_ANDEDGE: case BT_NAND: case BT_NANDEDGE: case BT_OR: case BT_NOR: count(8); break;
        case BT_MU: case BT_BL: count(12); break;
        case BT_TIMER: {
            CTimer* tm = dynamic_cast<CTimer*>(p);
            // A block whose object does not match its type code is left out of the operand usage
            // and the totals alike.
            if (!tm) break;
            // A mode 6 timer occupies two timer numbers but counts as one function block.
            if (tm->m_nMode == 6) {
                use(OK_T, tm->m_nNumber1);
                use(OK_T, tm->m_nNumber2);
                count(12);
            } else {
                use(OK_T, tm->m_nNumber1);
                count(tm->m_nMode == 7 ? 5 : 10);
            }
            break;
        }
        case BT_COUNTER: {
            CCounter* c = dynamic_cast<CCounter*>(p);
            if (!c) break;
            // Fast counters are tallied on top of the normal count: a mode 6 counter still uses
            // its counter number and adds 14 units, a mode 7 one adds 16.
            if (c->m_nMode == 6 || c->m_nMode == 7) ++m_nFastCounters;
            use(OK_C, c->m_nNumber);
            count(c->m_nMode == 7 ? 16 : c->m_nMode == 8 ? 5 : 14);
            break;
        }
        case BT_RTC: {
            CRTC* r = dynamic_cast<CRTC*>(p);
            if (!r) break;
            use(OK_R, r->m_nNumber);
            count(r->m_nMode == 4 ? 5 : 11);
            break;
        }
        case BT_COMPARE: {
            CAnalogCompare* g = dynamic_cast<CAnalogCompare*>(p);
            if (!g) break;
            use(OK_G, g->m_nNumber);
            count(g->m_nMode == 5 ? 5 : 12);
            break;
        }
        case BT_DR: {
            // From here on the units per type are fixed, whatever the mode.
            CDR* d = dynamic_cast<CDR*>(p);
            if (d) { use(OK_DR, d->m_nNumber); count(6); }
            break;
        }
        case BT_AS: {
            CAS* a = dynamic_cast<CAS*>(p);
            if (a) { use(OK_AS, a->m_nNumber); count(11); }
            break;
        }
        case BT_MD: {
            CMD* m = dynamic_cast<CMD*>(p);
            if (m) { use(OK_MD, m->m_nNumber); count(11); }
            break;
        }
        case BT_PID: {
            CPID* q = dynamic_cast<CPID*>(p);
            if (q) { use(OK_PID, q->m_nNumber); count(17); }
            break;
        }
        case BT_MX: {
            CMX* x = dynamic_cast<CMX*>(p);
            if (x) { use(OK_MX, x->m_nNumber); count(17); }
            break;
        }
        case BT_AR: {
            CAR* r = dynamic_cast<CAR*>(p);
            if (r) { use(OK_AR, r->m_nNumber); count(23); }
            break;
        }
        // Types without a case, such as split blocks, add nothing to the totals.
        default: break;
        }
    }
}

// ---- page grid and drawing

void CDiagramModel::SetPageLayout(int pageWidth, int pageHeight, int pagesDown, int pagesAcross)
{
    auto lock = LockDiagram();
    // A size of 0 or less falls back to the default, and page counts are forced into 1 to 8, so 0
    // becomes 1 and 12 becomes 8.
    m_Layout.m_nPageWidth = pageWidth > 0 ? pageWidth : 1090;
    m_Layout.m_nPageHeight = pageHeight > 0 ? pageHeight : 680;
    m_Layout.m_nPagesDown = std::clamp(pagesDown, 1, 8);
    m_Layout.m_nPagesAcross = std::clamp(pagesAcross, 1, 8);
    // The lists hold their own copies of the layout, so a change to m_Layout has to be passed on
    // to them.
    m_BlockList.m_Layout = m_Layout;
    m_WireList.m_Layout = m_Layout;
    m_LabelList.m_Layout = m_Layout;
    m_WireList.m_pBlocks = &m_BlockList;
}

void CDiagramModel::PrepareDrawing()
{
    // Brings the lists and the blocks' shown values up to date just before output. It takes no
    // lock itself; DrawDiagram and PrintDiagram hold it around the call.
    m_BlockList.m_Layout = m_Layout;
    m_WireList.m_Layout = m_Layout;
    m_LabelList.m_Layout = m_Layout;
    m_WireList.m_pBlocks = &m_BlockList;
    for (CItemBase* p : m_BlockList.m_List) {
        if (!p) continue;
        if (CAinput* a = dynamic_cast<CAinput*>(p)) {
            int ch = a->Channel();
            // A channel outside the range shows 0 instead of reading past the values; the other
            // channel types below do likewise.
            a->m_fShownValue = ch >= 0 && ch <= ANALOG_CHANNELS ? m_afAnalogInput[ch] : 0.0f;
        } else if (CAT* at = dynamic_cast<CAT*>(p)) {
            int ch = at->Channel();
            at->m_nShownValue = ch >= 0 && ch <= AT_CHANNELS ? m_anTemperature[ch] : 0;
        } else if (CAQ* aq = dynamic_cast<CAQ*>(p)) {
            int ch = aq->Channel();
            aq->m_nShownValue = ch >= 0 && ch <= AQ_CHANNELS ? m_anAQOutput[ch] : 0;
        } else if (CV* v = dynamic_cast<CV*>(p)) {
            int ch = v->Channel();
            // Channels count from 1 here, but the scaling counts from 0: channel 1 reads m_afAi[1]
            // and scales it with index 0.
            v->m_fViewValue = ch >= 1 && ch <= ANALOG_CHANNELS ? float(m_analog.Scaled(ch - 1, m_afAi[ch])) : 0.0f;
        } else if (CPWM* w = dynamic_cast<CPWM*>(p)) {
            // The run-time values show while a simulation or monitoring runs.
            w->m_bShowLive = m_bLiveValues || m_bSimulating || m_bOnline;
        }
    }
}

void CDiagramModel::DrawDiagram(CDC* pDC, int page, int ox, int oy, int sx, int sy, float zoom)
{
    auto lock = LockDiagram();
    PrepareDrawing();
    // The order sets what covers what: wires lie at the bottom, blocks over them and labels on
    // top.
    m_WireList.DrawAll(pDC, page, ox, oy, m_PinList, sx, sy, zoom);
    m_BlockList.DrawAll(pDC, page, ox, oy, sx, sy, zoom);
    m_LabelList.DrawAll(pDC, page, ox, oy, sx, sy, zoom);
}

void CDiagramModel::PrintDiagram(CDC* pDC, int page, int ox, int oy, int sx, int sy, float zoom)
{
    auto lock = LockDiagram();
    PrepareDrawing();
    // The wires get their page marks from the pin list before anything is printed. Unlike on the
    // screen, blocks then go out before the wires.
    m_WireList.MarkPrintPages(m_PinList);
    m_BlockList.PrintAll(pDC, page, ox, oy, sx, sy, zoom);
    m_WireList.PrintAll(pDC, page, ox, oy, m_PinList, sx, sy, zoom);
    m_LabelList.PrintAll(pDC, page, ox, oy, sx, sy, zoom);
}
