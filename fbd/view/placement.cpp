// Placing a new block with the current block tool: the operand number it
// takes, the limits that refuse it (free operands, the function-block limit,
// the program weight), the property dialog a function block shows first, its
// name, position and pins.
#include "fbd/view/vorlopcview.h"

#include "fbd/model/blockfactory.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/dialogs/fbdres.h"
#include "fbd/model/funcblocks.h"
#include "shell/modelcatalog.h"
#include "fbd/model/operandtable.h"
#include "fbd/view/palettetools.h"
#include "fbd/model/diagramdocument.h"

#include <cstdlib>
#include <memory>

// The operand kind whose number a function block takes; -1 for BL.
int FunctionKindOfType(int type)
{
    switch (type) {
    case BT_TIMER: return OK_T;
    case BT_COUNTER: return OK_C;
    case BT_RTC: return OK_R;
    case BT_COMPARE: return OK_G;
    case BT_DR: return OK_DR;
    case BT_AS: return OK_AS;
    case BT_MD: return OK_MD;
    case BT_PID: return OK_PID;
    case BT_MX: return OK_MX;
    case BT_AR: return OK_AR;
    case BT_MU: return OK_MU;
    }
    // Gates and the other blocks without a number end here too. PlaceBlock places those without a
    // dialog and tells BL apart by its type.
    return -1;
}

// The number field of a function block (the first timer number for timers).
int* FunctionNumberField(CItemBase* b)
{
    // The match goes by class, while FunctionKindOfType goes by type code, so a new numbered block
    // needs an entry in both. A null block fails each cast and gives null. The pointer leads into
    // the block and is valid only as long as the block lives.
    if (auto* p = dynamic_cast<CTimer*>(b)) return &p->m_nNumber1;
    if (auto* p = dynamic_cast<CCounter*>(b)) return &p->m_nNumber;
    if (auto* p = dynamic_cast<CRTC*>(b)) return &p->m_nNumber;
    if (auto* p = dynamic_cast<CAnalogCompare*>(b)) return &p->m_nNumber;
    if (auto* p = dynamic_cast<CDR*>(b)) return &p->m_nNumber;
    if (auto* p = dynamic_cast<CAS*>(b)) return &p->m_nNumber;
    if (auto* p = dynamic_cast<CMD*>(b)) return &p->m_nNumber;
    if (auto* p = dynamic_cast<CPID*>(b)) return &p->m_nNumber;
    if (auto* p = dynamic_cast<CMX*>(b)) return &p->m_nNumber;
    if (auto* p = dynamic_cast<CAR*>(b)) return &p->m_nNumber;
    if (auto* p = dynamic_cast<CMU*>(b)) return &p->m_nNumber;
    return nullptr;
}

namespace {

// Pin count of a function block after its dialog, by type and mode.
int PinCountAfterDialog(const CItemBase* b)
{
    // The dialog can set the mode, so the count is worked out after it closes and before
    // CreateBlockPins runs.
    const int mode = b->GetMode();
    switch (b->m_nType) {
    case BT_TIMER: return mode == 6 ? 6 : (mode == 0 || mode == 4 || mode == 7) ? 4 : 5;
    case BT_COUNTER: return mode == 7 ? 7 : 6;
    case BT_COMPARE:
        if (mode == 0 || mode == 1 || mode == 2 || mode == 5) return 5;
        return 4;
    case BT_AR: return mode == 2 ? 11 : 12;
    }
    // Types whose pins do not depend on the mode keep the count they were created with.
    return b->m_nPinCount;
}

} // namespace

// Returns FALSE when the placement is refused and TRUE when a block was placed or the tool places
// none. Operand blocks take a free number and a start value; the others pass the limits and, if
// numbered or BL, a dialog. Both paths meet at the position, pins and append.
BOOL CVorloPCView::PlaceBlock()
{
    SetCursor(AfxGetApp()->LoadCursor(IDC_CURSOR_BLOCK));
    const int type = Tool().Code();
    const bool placeable = (type >= BT_INPUT && type <= BT_V) || (type >= BT_AT && type <= BT_DR) || (type >= BT_AS && type <= BT_AR) ||
                           type == BT_MU || type == BT_BL;
    if (!placeable)
        return TRUE; // nothing placed; the press goes on
    CDiagramDocument* doc = GetDocument();
    COperandTable* table = doc ? doc->OperandTable.get() : nullptr;
    m_pOperands = table;
    // The block stays ours until it is appended; a refused placement frees it.
    std::unique_ptr<CItemBase> block(CreateBlock(type));
    if (!block)
        return FALSE;
    m_pPlacing = nullptr;

    if (IsOperandBlockType(type) || type == BT_Z || type == BT_V || type == BT_AT || type == BT_AQ) {
        const int kind = OperandKindOfType(type);
        if (kind < 0 || !table || table->m_nFree[kind] < 1)
            return FALSE;
        const int number = table->FirstFree(kind);
        if (!NameNewBlock(*this, block.get()))
            return FALSE;
        // The arrays are indexed by the operand number itself, i + 1: number 3 gives i = 2 and
        // reads m_afAnalogInput[3]. A number above the channel count takes the fixed fallback
        // instead.
        const int i = number - 1;
        if (auto* a = dynamic_cast<CAinput*>(block.get()))
            a->m_fValue = i + 1 <= ANALOG_CHANNELS ? m_afAnalogInput[i + 1] : 0.0f;
        else if (auto* h = dynamic_cast<CHSInput*>(block.get()))
            h->m_nValue = i + 1 <= HS_INPUTS ? m_anHSValue[i + 1] : 1;
        else if (auto* v = dynamic_cast<CV*>(block.get()))
            v->m_fValue = i + 1 <= ANALOG_CHANNELS ? m_afV[i + 1] : 0.0f;
        else if (auto* at = dynamic_cast<CAT*>(block.get()))
            at->m_nValue = i + 1 <= AT_CHANNELS ? m_anTemperature[i + 1] : 0;
        else if (auto* pwm = dynamic_cast<CPWM*>(block.get())) {
            // Number 1 gives i = 0, so option 1 and reserved 0; number 2 gives option 2 and
            // reserved 1.
            pwm->m_nMode = 1;
            pwm->m_nOption = i == 0 ? 1 : 2;
            pwm->m_nReserved = i;
        }
    } else {
        if (type != BT_HIGH && type != BT_LOW) {
            // Count and weight are recomputed from the list, so the tests and the increments
            // further down start from what is placed now.
            FunctionBlockCount = CountFunctionBlocks();
            if (FunctionBlockCount >= g_nBlockLimit)
                return FALSE;
            ProgramWeight = ComputeProgramWeight();
            if (ProgramWeight >= 6000)
                return FALSE;
        }
        const int kind = FunctionKindOfType(type);
        // Blocks with neither number nor dialog go straight to naming. BL has no number either but
        // does show a dialog, so it takes the other branch.
        if (kind < 0 && type != BT_BL) {
            if (type != BT_HIGH && type != BT_LOW)
                ++FunctionBlockCount;
        } else {
            // An MU block is not refused when its numbers run out: it skips the dialog and is
            // placed without taking one.
            const bool muWithoutNumber = type == BT_MU && table && table->m_nFree[OK_MU] < 1;
            if (kind >= 0 && !muWithoutNumber && (!table || table->m_nFree[kind] < 1))
                return FALSE;
            if (!muWithoutNumber) {
                CString numberText;
                const int first = kind >= 0 && table ? table->FirstFree(kind) : 0;
                // The number travels as two hex digits and is parsed back in base 16 after the
                // dialog: 10 becomes "0A" and returns as 10. BL, which has no kind, starts with
                // "01".
                numberText.Format("%.2X", first > 0 ? first : 1);
                const int result = RunPlacementDialog(block.get(), numberText);
                const int mode = block->GetMode();
                if (result != IDOK && type != BT_BL)
                    return FALSE;
                // A timer in mode 6 takes two numbers, so a single free one is not enough. The
                // test has to come before the first Use, so that a refusal leaves the operand
                // table unchanged.
                if (result == IDOK && type == BT_TIMER && table && table->m_nFree[OK_T] == 1 && mode == 6) {
                    MessageDialog.ShowText(IDS_TIMER_MODE3_OVER);
                    return FALSE;
                }
                if (result == IDOK) {
                    ++FunctionBlockCount;
                    block->m_nPinCount = PinCountAfterDialog(block.get());
                    ProgramWeight += BlockProgramWeight(block.get());
                    if (kind >= 0 && table) {
                        const int n = int(strtol(numberText, nullptr, 16));
                        table->Use(kind, n);
                        if (int* field = FunctionNumberField(block.get()))
                            *field = n;
                        if (auto* t = dynamic_cast<CTimer*>(block.get()); t && mode == 6) {
                            // The first number must be marked as used before this call, or the
                            // same one could come back. With 1 and 2 free and 1 taken above, the
                            // second number is 2.
                            const int second = table->FirstFree(OK_T);
                            table->Use(OK_T, second);
                            t->m_nNumber2 = second;
                        }
                    }
                    if (type == BT_COUNTER && (mode == 6 || mode == 7) && doc)
                        ++doc->HighSpeedCounters;
                }
            }
        }
        block->SetName(MakeUniqueName(GetItemPrefix(type)));
    }

    block->m_nX = Interaction().ClickPoint().x;
    block->m_nY = Interaction().ClickPoint().y;
    {
        // The inner braces end the lock before the undo state and the redraw. The pins are made
        // while the block is still owned here; release() then hands it to the list, and the
        // pointer must not be used after that.
        auto lock = LockDiagram();
        CreateBlockPins(block.get());
        m_BlockList.Add(block.release());
    }
    // Runs once the block is in the list, so a refused placement, which returns earlier, pushes no
    // undo state and does not mark the document modified.
    PushUndoState();
    Redraw(TRUE);
    if (doc)
        doc->SetModifiedFlag(TRUE);
    return TRUE;
}
