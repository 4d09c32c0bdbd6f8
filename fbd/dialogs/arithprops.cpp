// The write-back of the analog function block dialogs and the Modbus dialog.
// Each block kind has one binding: which dialog, which operand-table kind
// its number belongs to, how the dialog is filled from the block and the
// view, and what OK stores back into the block.
#include "fbd/dialogs/arithprops.h"

#include "fbd/dialogs/arithdlgs.h"
#include "fbd/dialogs/blocknumber.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "fbd/dialogs/mudlg.h"
#include "fbd/dialogs/operandprops.h"
#include "fbd/dialogs/diagramedithost.h"
#include "fbd/dialogs/propertyedit.h"

namespace {

// The add/subtract and multiply/divide blocks: three operands (inputs 2
// to 4) and a result; `Current` names the block's result field.
template <class Dialog, class BlockClass, int BlockClass::*Current, int Kind>
struct ThreeOperandBinding {
    using Dlg = Dialog;
    using Block = BlockClass;
    // The operand table kind in which EditNumbered moves the block's number.
    static constexpr int kKind = Kind;
    static void Fill(Dlg& dlg, const Block& b, CDiagramEditHost& view)
    {
        dlg.m_strValue1 = DecimalText(b.m_nValue1);
        dlg.m_strValue2 = DecimalText(b.m_nValue2);
        dlg.m_strValue3 = DecimalText(b.m_nValue3);
        // CAS calls its result m_nCurrent and CMD m_nCurValue; the member pointer lets one binding
        // serve both.
        dlg.m_nCurrent = b.*Current;
        // Operand i sits on input i + 2: m_bWired[0] tells of input 2, m_bWired[2] of input 4.
        for (int i = 0; i < 3; ++i)
            dlg.m_bWired[i] = view.Diagram().IsInputConnected(b.m_strName, i + 2);
    }
    static void Store(const Dlg& dlg, Block& b)
    {
        // The result is written back only if the dialog was editable. During simulation or online,
        // Fill's copy may be out of date by the time OK is pressed, and storing it would undo a
        // newer value.
        if (dlg.m_bEditable)
            b.*Current = dlg.m_nCurrent;
        // The operands are stored in either case; when locked, they come back with the values Fill
        // gave them.
        b.m_nValue1 = DecimalValue(dlg.m_strValue1);
        b.m_nValue2 = DecimalValue(dlg.m_strValue2);
        b.m_nValue3 = DecimalValue(dlg.m_strValue3);
    }
};
using ASBinding = ThreeOperandBinding<CASDlg, CAS, &CAS::m_nCurrent, OK_AS>;
using MDBinding = ThreeOperandBinding<CMDDlg, CMD, &CMD::m_nCurValue, OK_MD>;

// Four presets on inputs 4 to 7, plus the mode, which the dialog reads from its list on OK.
struct MXBinding {
    using Dlg = CMXDlg;
    using Block = CMX;
    static constexpr int kKind = OK_MX;
    static void Fill(Dlg& dlg, const Block& b, CDiagramEditHost& view)
    {
        dlg.m_strValue1 = DecimalText(b.m_nValue1);
        dlg.m_strValue2 = DecimalText(b.m_nValue2);
        dlg.m_strValue3 = DecimalText(b.m_nValue3);
        dlg.m_strValue4 = DecimalText(b.m_nValue4);
        dlg.m_nCurValue = b.m_nCurValue;
        dlg.m_nMode = b.m_nMode;
        for (int i = 0; i < 4; ++i)
            dlg.m_bWired[i] = view.Diagram().IsInputConnected(b.m_strName, i + 4);
    }
    static void Store(const Dlg& dlg, Block& b)
    {
        // Same rule as in ThreeOperandBinding: a running block keeps its own current value.
        if (dlg.m_bEditable)
            b.m_nCurValue = dlg.m_nCurValue;
        b.m_nValue1 = DecimalValue(dlg.m_strValue1);
        b.m_nValue2 = DecimalValue(dlg.m_strValue2);
        b.m_nValue3 = DecimalValue(dlg.m_strValue3);
        b.m_nValue4 = DecimalValue(dlg.m_strValue4);
        b.m_nMode = dlg.m_nMode;
    }
};

struct DRBinding {
    using Dlg = CDRDlg;
    using Block = CDR;
    static constexpr int kKind = OK_DR;
    // The preset's range depends on a setting of the diagram, not of the block, so Fill has to
    // fetch it from the view before the dialog attaches its number formats.
    static void Fill(Dlg& dlg, const Block& b, CDiagramEditHost& view)
    {
        dlg.m_strPreset = DecimalText(b.m_nPreset);
        dlg.m_nCurValue = b.m_nCurValue;
        dlg.m_bIn2Wired = view.Diagram().IsInputConnected(b.m_strName, 2);
        // The register sign setting of the diagram.
        dlg.m_bSigned = view.Settings().ModuleSettings[21] != 0;
    }
    static void Store(const Dlg& dlg, Block& b)
    {
        if (dlg.m_bEditable)
            b.m_nCurValue = dlg.m_nCurValue;
        b.m_nPreset = DecimalValue(dlg.m_strPreset);
    }
};

struct PIDBinding {
    using Dlg = CPIDDlg;
    using Block = CPID;
    static constexpr int kKind = OK_PID;
    static void Fill(Dlg& dlg, const Block& b, CDiagramEditHost& view)
    {
        dlg.m_strSV = DecimalText(b.m_nSV);
        dlg.m_strPV = DecimalText(b.m_nPV);
        dlg.m_strTs = DecimalText(b.m_nTs);
        dlg.m_strKp = DecimalText(b.m_nKp);
        dlg.m_strTi = DecimalText(b.m_nTi);
        dlg.m_strTd = DecimalText(b.m_nTd);
        dlg.m_nCurrent = b.m_nCurrent;
        dlg.m_nMode = b.m_nMode;
        // The inputs follow the order SV, PV, Ts, Kp, Ti, Td from input 2 to 7; a flag taken from
        // the wrong input would lock the wrong field.
        dlg.m_bSVWired = view.Diagram().IsInputConnected(b.m_strName, 2);
        dlg.m_bPVWired = view.Diagram().IsInputConnected(b.m_strName, 3);
        dlg.m_bTsWired = view.Diagram().IsInputConnected(b.m_strName, 4);
        dlg.m_bKpWired = view.Diagram().IsInputConnected(b.m_strName, 5);
        dlg.m_bTiWired = view.Diagram().IsInputConnected(b.m_strName, 6);
        dlg.m_bTdWired = view.Diagram().IsInputConnected(b.m_strName, 7);
    }
    static void Store(const Dlg& dlg, Block& b)
    {
        if (dlg.m_bEditable)
            b.m_nCurrent = dlg.m_nCurrent;
        b.m_nSV = DecimalValue(dlg.m_strSV);
        b.m_nPV = DecimalValue(dlg.m_strPV);
        b.m_nTs = DecimalValue(dlg.m_strTs);
        b.m_nKp = DecimalValue(dlg.m_strKp);
        b.m_nTi = DecimalValue(dlg.m_strTi);
        b.m_nTd = DecimalValue(dlg.m_strTd);
        b.m_nMode = dlg.m_nMode;
    }
};

struct MUBinding {
    using Dlg = CMUDlg;
    using Block = CMU;
    static constexpr int kKind = OK_MU;
    // The view is not needed, as this binding sets no wired flags, and the values pass as they
    // are, without text conversion.
    static void Fill(Dlg& dlg, const Block& b, CDiagramEditHost&)
    {
        dlg.m_nSlaveId = b.m_nSlaveId;
        dlg.m_nMode = b.m_nMode;
        dlg.m_nAddressReg = b.m_nAddressReg;
        dlg.m_nAddress = b.m_nAddress;
        dlg.m_nDataReg = b.m_nDataReg;
    }
    // There is no current value to protect here, so Store does not look at m_bEditable.
    static void Store(const Dlg& dlg, Block& b)
    {
        b.m_nSlaveId = dlg.m_nSlaveId;
        b.m_nMode = dlg.m_nMode;
        b.m_nAddressReg = dlg.m_nAddressReg;
        b.m_nAddress = dlg.m_nAddress;
        b.m_nDataReg = dlg.m_nDataReg;
    }
};

// Fills the kind's dialog from the block, the view and numberText, runs it
// and on OK stores the label and the parameters; numberText then holds
// the number the user chose.
template <class B>
int RunDialog(CDiagramEditHost& view, typename B::Block& block, CString& numberText)
{
    typename B::Dlg dlg;
    dlg.m_pOperands = ViewOperands(view);
    // The `||` binds tighter than `?:`, so either simulating or being online gives 0. The bindings
    // that store a current value read this flag again after the dialog.
    dlg.m_bEditable = view.Simulating() || view.Online() ? 0 : 1;
    dlg.m_strLabel = block.m_strLabel;
    B::Fill(dlg, block, view);
    dlg.m_strNumber = numberText;
    // Cancel leaves before anything is written: block and numberText stay as they were.
    if (dlg.DoModal() != IDOK)
        return IDCANCEL;
    // The lock is taken after the modal dialog has closed, so this function does not hold it while
    // the user types, and label and parameters go in under one lock.
    auto lock = view.Diagram().LockDiagram();
    block.SetLabel(dlg.m_strLabel);
    B::Store(dlg, block);
    numberText = dlg.m_strNumber;
    return IDOK;
}

// Property edit: the dialog, then the block's number moves to the chosen
// one and the used flags follow (the free count stays: one number is
// released and one taken).
template <class B>
BOOL EditNumbered(CDiagramEditHost& view, CItemBase* item)
{
    // A block whose class does not match its type code yields null and counts as not edited.
    auto* block = dynamic_cast<typename B::Block*>(item);
    if (!block)
        return FALSE;
    CString number = BlockNumberText(block->m_nNumber);
    if (RunDialog<B>(view, *block, number) != IDOK)
        return FALSE;
    // RunDialog's lock ended when it returned, so moving the number takes a lock of its own.
    auto lock = view.Diagram().LockDiagram();
    MoveBlockNumber(ViewOperands(view), B::kKind, block->m_nNumber, number);
    return TRUE;
}

// A new block takes the parameters and label, but its m_nNumber and the used flags are not touched
// here; the chosen number goes back to the caller in numberText.
template <class B>
int RunPlacement(CDiagramEditHost& view, CItemBase* item, CString& numberText)
{
    auto* block = dynamic_cast<typename B::Block*>(item);
    return block ? RunDialog<B>(view, *block, numberText) : IDCANCEL;
}

} // namespace

// The block must not be null, because its type is read at once. A new kind needs a binding and a
// case both here and in RunArithPlacementDialog.
BOOL EditArithBlock(CDiagramEditHost& view, CItemBase* block)
{
    switch (block->m_nType) {
    case BT_DR: {
        const BOOL ok = EditNumbered<DRBinding>(view, block);
        if (ok) {
            // Only a confirmed register edit reaches this; after a cancel the block has not
            // changed.
            view.ValidateHmiFields();
        }
        return ok;
    }
    case BT_AS: return EditNumbered<ASBinding>(view, block);
    case BT_MD: return EditNumbered<MDBinding>(view, block);
    case BT_PID: return EditNumbered<PIDBinding>(view, block);
    case BT_MX: return EditNumbered<MXBinding>(view, block);
    case BT_MU: return EditNumbered<MUBinding>(view, block);
    default: return FALSE;
    }
}

int RunArithPlacementDialog(CDiagramEditHost& view, CItemBase* block, CString& numberText)
{
    switch (block->m_nType) {
    case BT_DR: return RunPlacement<DRBinding>(view, block, numberText);
    case BT_AS: return RunPlacement<ASBinding>(view, block, numberText);
    case BT_MD: return RunPlacement<MDBinding>(view, block, numberText);
    case BT_PID: return RunPlacement<PIDBinding>(view, block, numberText);
    case BT_MX: return RunPlacement<MXBinding>(view, block, numberText);
    case BT_MU: return RunPlacement<MUBinding>(view, block, numberText);
    // An unknown type looks like a cancelled dialog to the caller.
    default: return IDCANCEL;
    }
}
