// Cut, Copy, Paste and Paste Here of the diagram view. Copy clones the
// selected blocks, their pins, the selected labels and wires into the
// program-wide clipboard; a paste gives every pasted block a new name and
// free operand numbers of the target diagram, every pin a new id and every
// split line new numbers, and re-creates only the wires whose two ends were
// copied.
#include "fbd/view/viewclipboard.h"

#include "fbd/model/blockfactory.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/connectutil.h"
#include "fbd/dialogs/fbdres.h"
#include "fbd/model/funcblocks.h"
#include "shell/modelcatalog.h"
#include "fbd/model/operandtable.h"
#include "fbd/view/palettetools.h"
#include "fbd/model/diagramdocument.h"
#include "fbd/view/viewcmdres.h"
#include "fbd/view/vorlopcview.h"
#include "shell/modelcode.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Fills one shared record from the selection and builds new diagram items from it. CopySelection
// lists which split lines and wires are whole, so a paste need not test them again. Both paste
// commands take in a group offered by another instance, shift the record in place, clear the
// selection and call PasteClipboard. During the paste the record keeps the old names and pin ids
// while m_pasteCopy receives the new ones, so the blocks and pins must be pasted before the wires
// that join them. Operand numbers come from the document's table, after a capacity test.
CDiagramClipboard g_clipboard;

namespace {

using connect_detail::IsSplitName;

bool ClipboardHasBlock(const CString& name)
{
    return g_clipboard.Blocks.FindByName(name) >= 0;
}

bool ClipboardHasWireEnd(const CString& name, bool source)
{
    for (const CWire& w : g_clipboard.Wires.m_List)
        if ((source ? w.m_strSource : w.m_strTarget) == name)
            return true;
    return false;
}

// A block of another class also gives 0, the same as a first half, so the result means something
// only for a block already known to be a split point.
int HalfOf(const CItemBase* b)
{
    auto* s = dynamic_cast<const CSplitBlock*>(b);
    return s ? s->m_nHalf : 0;
}

int LastBlockNamed(const CBlockList& list, const CString& name)
{
    for (int i = list.GetCount() - 1; i >= 0; --i)
        if (list.GetAt(i) && list.GetAt(i)->m_strName == name)
            return i;
    return -1;
}

// What one block draws from the target diagram's capacities.
struct PasteNeeds {
    // Indexed by operand kind, as m_nFree of the operand table is, so that PasteCapacityAllows can
    // compare the two entry by entry.
    int kinds[OK_COUNT] = {};
    int functionBlocks = 0;
    int weight = 0;
    int fastCounters = 0;
};

void CountPasteNeeds(const CItemBase* b, PasteNeeds& n)
{
    const int type = b->m_nType;
    const int mode = b->GetMode();
    const int operand = OperandKindOfType(type);
    if (operand >= 0)
        ++n.kinds[operand];
    const int number = FunctionKindOfType(type);
    // A mode 6 timer counts twice because AllocatePastedBlock takes a second number for its
    // m_nNumber2. Counting it once would admit a paste that runs out of timer numbers midway.
    if (type == BT_TIMER)
        n.kinds[OK_T] += mode == 6 ? 2 : 1; // mode 7 takes a timer number too
    else if (number >= 0)
        ++n.kinds[number];
    // Modes 6, 7, 9 and above count here, mode 8 does not. AllocatePastedBlock uses the same
    // condition to raise the document's total, so the two must change together.
    if (type == BT_COUNTER && mode > 5 && mode != 8)
        ++n.fastCounters;
    if ((type >= BT_PULSE && type <= BT_NOT) || type == BT_DR || (type >= BT_AS && type <= BT_AR) || type == BT_MU ||
        type == BT_BL)
        ++n.functionBlocks;
    // Three cases leave the general rule: BT_DIF and BT_DDIF weigh a fixed 4, and a counter of
    // mode 9 or above adds nothing to the weight.
    if (type == BT_DIF || type == BT_DDIF)
        n.weight += 4;
    else if (type == BT_COUNTER && mode > 8)
        n.weight += 0;
    else
        n.weight += BlockProgramWeight(b);
}

// The top-left corner of the clipboard's blocks and labels; false when it
// holds neither.
bool ClipboardCorner(int& minX, int& minY)
{
    // The first point overwrites whatever the caller passed in. With no blocks and no labels, both
    // variables keep their old values and the result is false.
    bool first = true;
    auto corner = [&](int x, int y) {
        minX = first ? x : std::min(minX, x);
        minY = first ? y : std::min(minY, y);
        first = false;
    };
    for (const CItemBase* b : g_clipboard.Blocks.m_List)
        corner(b->m_nX, b->m_nY);
    for (const CTextLabel& l : g_clipboard.Labels.m_List)
        corner(l.m_nX, l.m_nY);
    return !first;
}

} // namespace

// A label "B3/2" gives "B3"; a label without a slash is returned whole.
CString SplitLabelName(const CString& label)
{
    const int slash = label.Find('/');
    return slash < 0 ? label : label.Left(slash);
}

// ---- Copy and Cut

BOOL CVorloPCView::IsSplitPairComplete(int j) const
{
    const CItemBase* p = g_clipboard.Blocks.GetAt(j);
    if (!p)
        return FALSE;
    const int n = atoi(p->m_strName);
    CString partnerName;
    // The first half carries the lower number of the pair: half 0 named "3" looks for "4", and
    // half 1 named "4" looks for "3".
    partnerName.Format("%d", HalfOf(p) == 1 ? n - 1 : n + 1);
    const int k = g_clipboard.Blocks.FindByName(partnerName);
    if (k < 0)
        return FALSE;
    const CItemBase* partner = g_clipboard.Blocks.GetAt(k);
    // Each half's label names the block at the far end of the line; the
    // whole name before any "/" is compared.
    const bool ends = ClipboardHasBlock(SplitLabelName(p->m_strLabel)) &&
                      ClipboardHasBlock(SplitLabelName(partner->m_strLabel));
    // Seen from either half the condition is the same: a copied wire must run into the first half
    // and another out of the second. For the pair 3 and 4 that is a wire with target "3" and a
    // wire with source "4".
    if (HalfOf(p) == 1)
        return ends && ClipboardHasWireEnd(p->m_strName, true) && ClipboardHasWireEnd(partnerName, false);
    return ends && ClipboardHasWireEnd(p->m_strName, false) && ClipboardHasWireEnd(partnerName, true);
}

BOOL CVorloPCView::IsClipboardWireKept(int j) const
{
    const CWire& w = g_clipboard.Wires.GetAt(j);
    if (!ClipboardHasBlock(w.m_strSource) || !ClipboardHasBlock(w.m_strTarget))
        return FALSE;
    // A wire at a split point is only a part of a line, so it is kept only if the whole line was
    // copied. Otherwise it would end at a split point that the paste leaves out.
    if (IsSplitName(w.m_strSource))
        return IsSplitPairComplete(LastBlockNamed(g_clipboard.Blocks, w.m_strSource));
    if (IsSplitName(w.m_strTarget))
        return IsSplitPairComplete(LastBlockNamed(g_clipboard.Blocks, w.m_strTarget));
    return TRUE;
}

void CVorloPCView::CopySelection()
{
    CDiagramClipboard& c = g_clipboard;
    // The record owns its clones, so the old ones are deleted here and not just dropped from the
    // list.
    c.Blocks.DeleteAll();
    c.Pins.RemoveAll();
    c.BlockCount = 0;
    if (m_selection.BlockCount() > 0) {
        std::memcpy(c.Glyphs, Settings.UserGlyphs, sizeof c.Glyphs);
        c.HasData = 1;
        for (int bi : m_selection.Blocks()) {
            CItemBase* b = bi >= 0 && bi < m_BlockList.GetCount() ? m_BlockList.GetAt(bi) : nullptr;
            if (!b)
                continue;
            c.Blocks.Add(b->Clone());
            ++c.BlockCount;
            for (const CPin& p : m_PinList.m_List) {
                if (p.m_strOwner != b->m_strName)
                    continue;
                CPin copy = p;
                // These three fields describe the wires of the source diagram. PasteClipboard sets
                // them again for the wires it re-creates, and a pin whose wire was not copied
                // stays unconnected.
                copy.m_bConnected = 0;
                copy.m_strSource.Empty();
                copy.m_nFanOut = 0;
                c.Pins.Add(copy);
            }
        }
    }
    c.Labels.RemoveAll();
    c.LabelCount = 0;
    for (int li : m_selection.Labels())
        if (li >= 0 && li < m_LabelList.GetCount()) {
            c.Labels.Add(m_LabelList.GetAt(li));
            ++c.LabelCount;
            c.HasData = 1;
        }
    c.Wires.RemoveAll();
    c.WireCount = 0;
    for (int wi : m_selection.Wires())
        if (wi >= 0 && wi < m_WireList.GetCount()) {
            CWire copy = m_WireList.GetAt(wi);
            copy.m_pBlocks = nullptr; // the clipboard outlives this diagram
            c.Wires.Add(copy);
            ++c.WireCount;
            c.HasData = 1;
        }
    c.SplitPairs.clear();
    // This must follow the copying of blocks and wires, because the test searches both finished
    // lists. Both halves of a whole line pass it, so each line has two entries, which
    // PasteSplitPairs relies on.
    for (int j = 0; j < c.Blocks.GetCount(); ++j)
        if (c.Blocks.GetAt(j)->m_nType == BT_SPLIT && IsSplitPairComplete(j))
            c.SplitPairs.push_back(j);
    c.KeptWires.clear();
    for (int j = 0; j < c.Wires.GetCount(); ++j)
        if (IsClipboardWireKept(j))
            c.KeptWires.push_back(j);
    // Comes last because the published record includes the two index lists built just above.
    PublishClipboard();
}

void CVorloPCView::OnEditCopy()
{
    CopySelection();
}

void CVorloPCView::OnEditCut()
{
    // Cut copies the user glyphs with the blocks, as Copy does.
    CopySelection();
    // The deletion must follow the copy, which clones the blocks out of the diagram's own list.
    DeleteSelection();
    PushUndoState();
    if (CDiagramDocument* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
    Invalidate(TRUE);
}

void CVorloPCView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!KeypadMode && !m_bSimulating && !Online() && (g_clipboard.HasData || ClipboardOffered()));
}

void CVorloPCView::OnUpdateEditPasteHere(CCmdUI* pCmdUI)
{
    pCmdUI->Enable((g_clipboard.HasData || ClipboardOffered()) && !m_bSimulating && !Online());
}

// ---- Paste

void CVorloPCView::OffsetClipboard(int dx, int dy)
{
    // The clipboard itself is moved, not a copy of it, so repeated pastes step across the page: a
    // block copied at x 100 lands at 150, then at 200, until the page edge stops it.
    CDiagramClipboard& c = g_clipboard;
    int maxX = 0, maxY = 0;
    for (const CItemBase* b : c.Blocks.m_List) {
        maxX = std::max(maxX, b->m_nX);
        maxY = std::max(maxY, b->m_nY);
    }
    // Block coordinates mark the top-left corner, so 64 is added for the room a block takes.
    // Labels are measured after this because they bring their own box size.
    maxX += 64;
    maxY += 64;
    for (const CTextLabel& l : c.Labels.m_List) {
        const CRect box = l.Box();
        maxX = std::max(maxX, l.m_nX + box.Width());
        maxY = std::max(maxY, l.m_nY + box.Height());
    }
    // With a page 1000 wide and a group reaching to 980, a step of 50 is cut to 20.
    if (dx + maxX >= g_nPageWidth)
        dx = g_nPageWidth - maxX;
    if (dy + maxY > 8 * g_nPageHeight)
        dy = 8 * g_nPageHeight - maxY;
    // The group never leaves the page grid at the top or the left.
    if (int minX = 0, minY = 0; ClipboardCorner(minX, minY)) {
        // Applied after the right and bottom limits, so this one wins when a group is too large to
        // meet both. With minX 20, a step of -50 becomes -20.
        dx = std::max(dx, -minX);
        dy = std::max(dy, -minY);
    }
    for (CItemBase* b : c.Blocks.m_List) {
        b->m_nX += dx;
        b->m_nY += dy;
    }
    for (CPin& p : c.Pins.m_List) {
        p.m_nX += dx;
        p.m_nY += dy;
    }
    for (CTextLabel& l : c.Labels.m_List) {
        l.m_nX += dx;
        l.m_nY += dy;
    }
    for (CWire& w : c.Wires.m_List)
        for (POINT& pt : w.m_Bends) {
            pt.x += dx;
            pt.y += dy;
        }
}

void CVorloPCView::OnEditPaste()
{
    // Must come before the shift, so that a newly offered group is the one that moves.
    AcceptOfferedClipboard();
    OffsetClipboard(50, 50);
    ClearSelection();
    PasteClipboard(FALSE);
}

void CVorloPCView::OnEditPasteHere()
{
    AcceptOfferedClipboard();
    int minX = 0, minY = 0;
    if (!ClipboardCorner(minX, minY))
        return;
    // The step that carries the group's corner to the point of the menu: a corner at x 120 and a
    // point at 300 give 180. OffsetClipboard may still shorten it at the page edges.
    OffsetClipboard(Interaction().ContextMenuPoint().x - minX, Interaction().ContextMenuPoint().y - minY);
    ClearSelection();
    PasteClipboard(TRUE);
}

BOOL CVorloPCView::PasteCapacityAllows()
{
    CDiagramDocument* doc = GetDocument();
    COperandTable* table = doc ? doc->OperandTable.get() : nullptr;
    // On a model with MODEL_NO_ANALOG a single fast counter is enough to refuse the paste; on
    // others the diagram may hold two.
    const int allowance = doc && (doc->ModelCode & MODEL_NO_ANALOG) ? 0 : 2;
    PasteNeeds n;
    for (const CItemBase* b : g_clipboard.Blocks.m_List)
        CountPasteNeeds(b, n);
    const int F = CountFunctionBlocks() + n.functionBlocks;
    const int W = ComputeProgramWeight() + n.weight;
    const int HS = (doc ? doc->HighSpeedCounters : 0) + n.fastCounters;
    bool over = F > g_nBlockLimit || W > 6000 || HS > 2 || HS > allowance;
    // Without an operand table nothing counts as free, so one block that needs a number is enough
    // to refuse the paste.
    for (int k = 0; k < OK_COUNT && !over; ++k)
        over = n.kinds[k] > (table ? table->m_nFree[k] : 0);
    if (over) {
        MessageDialog.ShowText(IDS_BLOCK_OVER_RANGE);
        return FALSE;
    }
    // The totals change only when the paste is allowed. The fast counters are left out on purpose
    // of this step: AllocatePastedBlock adds them one at a time.
    FunctionBlockCount = F;
    ProgramWeight = W;
    return TRUE;
}

void CVorloPCView::PasteClipboard(BOOL labelsFirst)
{

    CDiagramClipboard& c = g_clipboard;
    CDiagramDocument* doc = GetDocument();
    COperandTable* table = doc ? doc->OperandTable.get() : nullptr;
    m_pOperands = table;
    // The capacity test comes before anything is pasted, labels included.
    if (c.BlockCount > 0 && c.Blocks.GetCount() > 0 && !PasteCapacityAllows())
        return;
    bool pasted = false;
    auto pasteLabels = [&] {
        for (const CTextLabel& l : c.Labels.m_List) {
            // The count before Add is the index the new item will get, so the selection entry must
            // be made first. Blocks and wires follow the same order.
            m_selection.AddLabel(m_LabelList.GetCount());
            CTextLabel copy = l;
            copy.m_bSelected = 1;
            m_LabelList.Add(copy);
            pasted = true;
        }
    };
    auto lock = LockDiagram();
    if (labelsFirst)
        pasteLabels();
    if (c.BlockCount > 0 && c.Blocks.GetCount() > 0) {
        MergeClipboardGlyphs();
        // New names and pin ids are written into this working copy. The clipboard keeps the old
        // ones, which the loops below search by and which a further paste needs again.
        m_pasteCopy.Take(c);
        // Marks the split labels already renamed. If B3 becomes B7 and the group also holds an old
        // B7, the label must not be changed a second time when that block's turn comes.
        std::deque<bool> rewritten(c.SplitPairs.size(), false);
        for (int i = 0; i < c.Blocks.GetCount(); ++i) {
            CItemBase* source = c.Blocks.GetAt(i);
            // Split points are pasted in pairs after this loop. One whose line is incomplete has
            // no entry in SplitPairs and is not pasted at all.
            if (source->m_nType == BT_SPLIT)
                continue;
            CItemBase* clone = source->Clone();
            clone->m_bSelected = 1;
            m_selection.AddBlock(m_BlockList.GetCount());
            const CString newName = AllocatePastedBlock(clone);
            for (std::size_t k = 0; k < c.SplitPairs.size(); ++k) {
                if (rewritten[k])
                    continue;
                CItemBase* split = m_pasteCopy.Block(c.SplitPairs[k]);
                const CString prefix = SplitLabelName(split->m_strLabel);
                if (prefix == source->m_strName) {
                    // Only the block name is replaced and the rest kept: with B3 renamed to B7,
                    // "B3/2" becomes "B7/2".
                    split->m_strLabel = newName + split->m_strLabel.Mid(prefix.GetLength());
                    rewritten[k] = true;
                }
            }
            PastePinsOfBlock(source->m_strName, newName);
            clone->SetName(newName);
            m_BlockList.Add(clone);
            pasted = true;
        }
        // Runs after the loop, when the labels of the split points already carry the new block
        // names.
        if (!c.SplitPairs.empty())
            PasteSplitPairs(int(c.SplitPairs.size()));
    }
    if (!labelsFirst)
        pasteLabels();
    // Wires come after all blocks and pins: their ends in the working copy have been renamed by
    // now, and the loop below has to find the new pins in the diagram.
    for (int k : c.KeptWires) {
        const CWire* kept = m_pasteCopy.Wire(k);
        if (!kept)
            continue;
        const CWire w = *kept;
        m_selection.AddWire(m_WireList.GetCount());
        CWire copy = w;
        copy.m_bSelected = 1;
        copy.m_pBlocks = &m_BlockList;
        copy.m_Layout = PageLayout();
        m_WireList.Add(copy);
        RebuildWire(m_WireList.GetCount() - 1);
        for (CPin& p : m_PinList.m_List) {
            // Restores what CopySelection cleared: the source pin counts one more wire, and the
            // target pin records the block and pin that feed it.
            if (p.m_nId == w.m_nSourcePin)
                ++p.m_nFanOut;
            if (p.m_nId == w.m_nTargetPin) {
                p.m_bConnected = 1;
                p.m_strSource = w.m_strSource;
                p.m_nSourcePin = w.m_nSourcePin;
            }
        }
    }
    if (pasted) {
        int X = 0, Y = 0;
        for (const CItemBase* b : m_BlockList.m_List) {
            X = std::max(X, b->m_nX);
            Y = std::max(Y, b->m_nY);
        }
        for (const CTextLabel& l : m_LabelList.m_List) {
            X = std::max(X, l.m_nX);
            Y = std::max(Y, l.m_nY);
        }
        // Computed from the whole diagram, not just the pasted group, with 60 units allowed for
        // the last item. With a page height of 1000, an item at 950 gives 1010 / 1000 + 1 = 2
        // pages; 8 is the limit.
        PagesDown = std::min((Y + 60) / g_nPageHeight + 1, 8);
        PagesAcross = std::min((X + 60) / g_nPageWidth + 1, 8);
        SetPageLayout(g_nPageWidth, g_nPageHeight, PagesDown, PagesAcross);
        lock.unlock();
        PushUndoState();
        if (doc)
            doc->SetModifiedFlag(TRUE);
    }
    Invalidate(TRUE);
}

void CVorloPCView::MergeClipboardGlyphs()
{
    // A clipboard glyph goes only into a slot the diagram leaves blank, so
    // two different glyphs are never mixed.
    for (int g = 0; g < CDiagramFileSettings::USER_GLYPHS; ++g) {
        const BYTE* mine = Settings.UserGlyphs[g];
        // One nonzero byte is enough for a slot to count as used.
        if (std::any_of(mine, mine + CDiagramFileSettings::GLYPH_BYTES, [](BYTE b) { return b != 0; }))
            continue;
        std::memcpy(Settings.UserGlyphs[g], g_clipboard.Glyphs[g], CDiagramFileSettings::GLYPH_BYTES);
    }
}

CString CVorloPCView::AllocatePastedBlock(CItemBase* b)
{
    CDiagramDocument* doc = GetDocument();
    COperandTable* table = doc ? doc->OperandTable.get() : nullptr;
    const int type = b->m_nType;
    const int operand = OperandKindOfType(type);
    // An operand block takes its name from the table along with its number: number 3 has its name
    // at index 2. If no number in range is free, the code goes on to the unique name at the end.
    if (operand >= 0 && table) {
        const int n = table->FirstFree(operand);
        if (n >= 1 && n <= table->m_Names[operand].GetSize()) {
            table->Use(operand, n);
            return table->m_Names[operand][n - 1];
        }
    }
    const int kind = FunctionKindOfType(type);
    if (kind >= 0 && table) {
        if (type == BT_COUNTER && doc && b->GetMode() > 5 && b->GetMode() != 8)
            ++doc->HighSpeedCounters;
        const int n = table->FirstFree(kind);
        if (n > 0) {
            table->Use(kind, n);
            // Not every block type has a field for its number, so the pointer is tested before the
            // write.
            if (int* field = FunctionNumberField(b))
                *field = n;
        }
        if (auto* t = dynamic_cast<CTimer*>(b); t && t->GetMode() == 6) {
            // Asked for only after the first number has been marked as used; otherwise the table
            // could give the same number twice.
            const int second = table->FirstFree(OK_T);
            if (second > 0) {
                table->Use(OK_T, second);
                t->m_nNumber2 = second;
            }
        }
    }
    return MakeUniqueName(GetItemPrefix(type));
}

void CVorloPCView::PastePinsOfBlock(const CString& oldName, const CString& newName)
{
    CPinList pins = g_clipboard.Pins;
    for (CPin& p : pins.m_List) {
        if (p.m_strOwner != oldName)
            continue;
        // The new id lies above every id in the diagram and in the clipboard. With maxima of 10
        // and 15 the first new pin gets 16, which no old pin has, so a wire end already renamed
        // cannot be mistaken for one still waiting.
        const int id = 1 + std::max(m_PinList.GetMaxPinId(), pins.GetMaxPinId());
        const int oldId = p.m_nId;
        p.m_strOwner = newName;
        p.m_nId = id;
        if (!g_clipboard.KeptWires.empty())
            RenamePasteWireEnds(int(g_clipboard.KeptWires.size()), oldId, id, newName);
        m_PinList.Add(p);
    }
}

void CVorloPCView::RenamePasteWireEnds(int count, int oldId, int newId, const CString& name)
{
    for (int i = 0; i < count; ++i) {
        const int k = g_clipboard.KeptWires[std::size_t(i)];
        CWire* kept = m_pasteCopy.Wire(k);
        if (!kept)
            continue;
        CWire& w = *kept;
        // Wire ends are matched by pin id, and the block name is replaced along with it, so both
        // parts of an end change together.
        if (w.m_nSourcePin == oldId) {
            w.m_nSourcePin = newId;
            w.m_strSource = name;
        }
        if (w.m_nTargetPin == oldId) {
            w.m_nTargetPin = newId;
            w.m_strTarget = name;
        }
    }
}

void CVorloPCView::PasteSplitPairs(int count)
{
    for (int i = 0; i < count; ++i) {
        const int k = g_clipboard.SplitPairs[std::size_t(i)];
        CItemBase* first = m_pasteCopy.Block(k);
        // The list holds both halves of each line. Only the first half starts a paste and brings
        // its partner along, so the line is not pasted twice.
        if (!first || HalfOf(first) != 0)
            continue;
        auto paste = [&](CItemBase* from, const CString& oldName, const CString& newName) {
            CItemBase* c = from->Clone();
            c->m_bSelected = 1;
            c->SetName(newName);
            PastePinsOfBlock(oldName, newName);
            m_selection.AddBlock(m_BlockList.GetCount());
            m_BlockList.Add(c);
        };
        const CString oldName = first->m_strName;
        const CString newName = MakeUniqueName("1");
        paste(first, oldName, newName);
        CString oldP, newP;
        // The partner is found and named by adding one: if "3" is pasted as "7", then "4" is
        // pasted as "8". This keeps the rule by which IsSplitPairComplete finds a partner.
        oldP.Format("%d", atoi(oldName) + 1);
        newP.Format("%d", atoi(newName) + 1);
        const int j = m_pasteCopy.FindBlock(oldP);
        if (j >= 0)
            paste(m_pasteCopy.Block(j), oldP, newP);
    }
}
