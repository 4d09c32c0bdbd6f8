// The keypad form of the program and the diagram are one program: every
// change the keypad editor makes is written at once into the diagram's blocks
// and pin records (the editor makes no wires; the view re-joins the wires
// from the pins' source names when it leaves Key Pad mode or saves). Here:
// blocks by mode, pin records of a block, finding, storing and connecting
// blocks, and the completion that keeps the diagram valid after each edit.
#include "fbd/panel/frontpanel.h"

#include "fbd/model/blocktypes.h"
#include "fbd/model/blocks.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"
#include "platform/gui/modal.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool IsOutputType(int t)
{
    return t == BT_OUTPUT || (t >= BT_Y && t <= BT_LINK);
}

} // namespace

CItemBase* CFrontPanel::KeepKeypadBlock(CItemBase* block)
{
    m_keypad.KeepLoose(block);
    return block;
}

CItemBase* CFrontPanel::CreateBlockForMode(const CItemBase* model, int mode)
{
    if (!model)
        return nullptr;
    CItemBase* b = CDiagramModel::CreateItemByType(model->m_nType);
    if (!b)
        return nullptr;
    switch (model->m_nType) {
    case BT_TIMER:
        static_cast<CTimer*>(b)->m_nMode = mode;
        b->m_nPinCount = (mode == 0 || mode == 4 || mode == 6 || mode == 7) ? 2 : 3;
        break;
    case BT_COUNTER:
        static_cast<CCounter*>(b)->m_nMode = mode;
        b->m_nPinCount = mode == 7 ? 3 : 4;
        break;
    case BT_RTC:
        static_cast<CRTC*>(b)->m_nMode = mode;
        b->m_nPinCount = 2;
        break;
    case BT_COMPARE:
        static_cast<CAnalogCompare*>(b)->m_nMode = mode;
        b->m_nPinCount = mode > 2 ? 3 : 4;
        break;
    default:
        delete b;
        return nullptr;
    }
    b->m_strName = "B00";
    KeepKeypadBlock(b);
    BuildKeypadPins(b);
    return b;
}

void CFrontPanel::BuildKeypadPins(const CItemBase* block)
{
    m_keypad.ClearPins();
    const CDiagramModel* d = Doc.PanelDiagram();
    if (!block)
        return;
    const int m = d ? d->m_PinList.GetMaxPinId() : 0;
    const int t = block->m_nType;
    const bool noOutput = t >= BT_HMI && t <= BT_LINK;
    for (int i = 0; i < block->m_nPinCount; ++i) {
        CPin p;
        p.m_nId = m + i + 1;
        p.m_strOwner = block->m_strName;
        const int number = noOutput ? i + 1 : i;
        p.m_strPinNumber.Format("%d", number);
        p.m_nDir = (!noOutput && i == 0) ? 1 : 0;
        m_keypad.AddPin(p);
    }
}

CItemBase* CFrontPanel::FindOrCreateKeypadBlock(int type, const CString& name)
{
    if (const CDiagramModel* d = Doc.PanelDiagram()) {
        CItemBase* found = nullptr;
        for (CItemBase* b : d->m_BlockList.m_List)
            if (b && b->m_strName == name)
                found = b;
        if (found)
            return found;
    }
    CItemBase* b = CDiagramModel::CreateItemByType(type);
    if (!b)
        return nullptr;
    const CDiagramModel* d = Doc.PanelDiagram();
    b->m_strName = name.IsEmpty() && d ? d->MakeUniqueName(GetItemPrefix(type)) : name;
    KeepKeypadBlock(b);
    BuildKeypadPins(b);
    return b;
}

void CFrontPanel::StoreKeypadBlock(CItemBase* block, int replace)
{
    CDiagramModel* d = Doc.PanelEditDiagram();
    if (!d || !block)
        return;
    {
        auto lock = d->LockDiagram();
        const int i = d->m_BlockList.FindByName(block->m_strName);
        if (i >= 0 && !replace) {
            // The diagram keeps its block of that name.
        } else {
            if (i >= 0) {
                for (int p = d->m_PinList.GetCount() - 1; p >= 0; --p)
                    if (d->m_PinList.GetAt(p).m_strOwner == block->m_strName)
                        d->m_PinList.RemoveAt(p);
                CItemBase* old = d->m_BlockList.RemoveAt(i);
                if (old != block)
                    KeepKeypadBlock(old);
            }
            m_keypad.ReleaseLoose(block);
            d->m_BlockList.Add(block);
            for (const CPin& p : m_keypad.Pins().m_List)
                d->m_PinList.Add(p);
            d->LayoutBlockPins(block);
        }
    }
    Doc.PanelDocModified();
}

void CFrontPanel::SettoItemlabel(CString owner, CString pinNumber, CString source)
{
    const BOOL connected = source.IsEmpty() ? 0 : 1;
    m_keypad.SetPinSource([&](const CPin& p) { return p.m_strOwner == owner && p.m_strPinNumber == pinNumber; }, source,
                          connected);
    CDiagramModel* d = Doc.PanelEditDiagram();
    if (!d)
        return;
    if (!BlockNameExists(owner)) {
        // The owner is stored before its inputs are set; reaching here is a
        // fault of the editor, shown and otherwise harmless.
        AfxMessageBox("不应该再执行到这里，SettoItemlabel函数");
        return;
    }
    auto lock = d->LockDiagram();
    for (CPin& p : d->m_PinList.m_List)
        if (p.m_strOwner == owner && p.m_nDir == 0 && p.m_strPinNumber == pinNumber) {
            p.m_strSource = source;
            p.m_bConnected = connected;
            break;
        }
}

int CFrontPanel::BlockNameExists(const CString& name) const
{
    const CDiagramModel* d = Doc.PanelDiagram();
    return d && d->m_BlockList.FindByName(name) >= 0 ? 1 : 0;
}

int CFrontPanel::TypeFromItemName(const CString& name) const
{
    if (const CDiagramModel* d = Doc.PanelDiagram())
        for (const CItemBase* b : d->m_BlockList.m_List)
            if (b && b->m_strName == name && b->m_nType >= 0)
                return b->m_nType;
    if (name.IsEmpty())
        return 0;
    switch (name[0]) {
    case 'A': return BT_AINPUT;
    case 'H': return name.GetLength() > 1 && name[1] == 'i' ? BT_HIGH : BT_HSINPUT;
    case 'I': return BT_INPUT;
    case 'L': return BT_LOW;
    case 'M': return BT_MARKER;
    case 'N': return BT_N;
    case 'Q': return BT_OUTPUT;
    case 'V': return BT_V;
    case 'X': return BT_X;
    case 'Y': return BT_Y;
    case 'Z': return BT_Z;
    default: return 0;
    }
}

void CFrontPanel::CompleteKeypadProgram()
{
    CDiagramModel* d = Doc.PanelEditDiagram();
    if (!d)
        return;
    auto lock = d->LockDiagram();
    CPinList& pins = d->m_PinList;
    CBlockList& blocks = d->m_BlockList;

    // Default sources of the 1 kHz counters and the comparators, and the
    // operand items that sources name but the diagram lacks.
    for (int i = 0; i < pins.GetCount(); ++i) {
        if (pins.GetAt(i).m_nDir == 0 && pins.GetAt(i).m_strSource.IsEmpty()) {
            const CString owner = pins.GetAt(i).m_strOwner;
            const CString number = pins.GetAt(i).m_strPinNumber;
            const CItemBase* b = d->GetBlock(owner);
            if (b && b->m_nType == BT_COUNTER && (b->GetMode() == 6 || b->GetMode() == 7) && number == "1") {
                const bool hs1Used = d->m_pOperands && d->m_pOperands->IsUsed(OK_HSI, 1);
                pins.GetAt(i).m_strSource = hs1Used ? "HS-I02" : "HS-I01";
                pins.GetAt(i).m_bConnected = 1;
            } else if (b && b->m_nType == BT_COMPARE && (number == "2" || number == "3")) {
                pins.GetAt(i).m_strSource = "Ai01";
                pins.GetAt(i).m_bConnected = 1;
            }
        }
        const CString source = pins.GetAt(i).m_strSource;
        if (source.IsEmpty() || blocks.FindByName(source) >= 0)
            continue;
        CItemBase* item = CDiagramModel::CreateItemByType(TypeFromItemName(source));
        if (!item)
            continue;
        item->m_strName = source;
        if (item->m_nType == BT_AINPUT) {
            const int channel = int(strtol(source.Right(2).GetString(), nullptr, 16));
            if (channel >= 1 && channel <= 8)
                static_cast<CAinput*>(item)->m_fValue = m_live.AnalogIn(channel - 1);
        }
        BuildKeypadPins(item);
        blocks.Add(item);
        for (const CPin& p : m_keypad.Pins().m_List)
            pins.Add(p);
        d->LayoutBlockPins(item);
    }

    // Dead blocks: a block lives while some pin takes its output, a split
    // point while the diagram has pins, an output-type item while one of its
    // inputs is connected. A removed block stays with the editor (the path
    // and the backup may still name it) until the editor leaves.
    for (int i = 0; i < blocks.GetCount();) {
        CItemBase* b = blocks.GetAt(i);
        const CString name = b->m_strName;
        bool keep = false;
        for (const CPin& p : pins.m_List)
            if (p.m_strSource == name) {
                keep = true;
                break;
            }
        if (!keep && name.Left(1) == "1" && pins.GetCount() > 0)
            keep = true;
        if (!keep && pins.GetCount() > 0 && IsOutputType(b->m_nType))
            for (const CPin& p : pins.m_List)
                if (p.m_strOwner == name && p.m_nDir == 0 && !p.m_strSource.IsEmpty()) {
                    keep = true;
                    break;
                }
        if (keep) {
            ++i;
            continue;
        }
        for (int p = pins.GetCount() - 1; p >= 0; --p)
            if (pins.GetAt(p).m_strOwner == name)
                pins.RemoveAt(p);
        KeepKeypadBlock(blocks.RemoveAt(i));
        i = 0;
    }
    // An input names its source by block name; the wire repair joins it by
    // the source's output pin, which the keypad records do not carry: each
    // input takes the id of its source's output "0".
    for (CPin& in : pins.m_List) {
        if (in.m_nDir != 0 || in.m_strSource.IsEmpty())
            continue;
        const int now = pins.FindById(in.m_nSourcePin);
        if (now >= 0 && pins.GetAt(now).m_nDir == 1 && pins.GetAt(now).m_strOwner == in.m_strSource)
            continue;
        const int out = pins.FindPin(in.m_strSource, "0", 1);
        if (out >= 0)
            in.m_nSourcePin = pins.GetAt(out).m_nId;
    }
    d->RecountOperandUse();
}
