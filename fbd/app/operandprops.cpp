// The write-back of the operand block dialogs and of the label dialog.
#include "operandprops.h"

#include "blocklabeldlg.h"
#include "blocks.h"
#include "blocktypes.h"
#include "funcblocks.h"
#include "linkdlg.h"
#include "msgdlg.h"
#include "operanddlgs.h"
#include "vorlopcdoc.h"
#include "vorlopcview.h"

COperandTable* ViewOperands(CVorloPCView& view)
{
    CVorloPCDoc* doc = view.GetDocument();
    return doc && doc->OperandTable ? doc->OperandTable.get() : view.m_pOperands;
}

namespace {

// The exchange every operand dialog shares. The dialog gets the operand
// table, the name switch (off while simulating), the label and the name;
// `fillIn` adds the kind's own fields. On OK the label comes back, then
// `writeBack(newIndex)` stores the kind's own fields, and a changed operand
// renames the block in the whole diagram and moves the used flag.
template <class Dlg, class FillIn, class WriteBack>
void RunNameDialog(CVorloPCView& view, CItemBase* block, Dlg& dlg, FillIn fillIn, WriteBack writeBack)
{
    COperandTable* operands = ViewOperands(view);
    dlg.m_pOperands = operands;
    dlg.m_bNameEnabled = view.Simulating() ? 0 : 1;
    dlg.m_strLabel = block->m_strLabel;
    dlg.m_strName = block->m_strName;
    fillIn();
    const int oldIndex = dlg.FindNameIndex(dlg.m_strName);
    if (dlg.DoModal() != IDOK)
        return;

    auto lock = view.LockDiagram();
    block->SetLabel(dlg.m_strLabel);
    const int newIndex = dlg.FindNameIndex(dlg.m_strName);
    writeBack(newIndex);
    if (newIndex == oldIndex || !operands)
        return;
    view.RenameBlockReferences(block->m_strName, dlg.m_strName);
    block->SetName(dlg.m_strName);
    // One operand is released and one taken: the free count stays. A name
    // the table does not hold (-1) has no flag to clear.
    CByteArray& used = operands->m_Used[dlg.Kind()];
    if (oldIndex >= 0 && oldIndex < used.GetSize())
        used.SetAt(oldIndex, 0);
    if (newIndex >= 0 && newIndex < used.GetSize())
        used.SetAt(newIndex, 1);
    switch (dlg.Kind()) {
    case OK_I: case OK_X: case OK_M: case OK_N: case OK_Z:
        // Not built yet: re-checking the value fields of the text-display screens 1 to 31
        break;
    default: break;
    }
}

template <class Dlg>
void RunPlainNameDialog(CVorloPCView& view, CItemBase* block)
{
    Dlg dlg;
    RunNameDialog(view, block, dlg, [] {}, [](int) {});
}

} // namespace

void EditOperandBlock(CVorloPCView& view, CItemBase* block)
{
    switch (block->m_nType) {
    case BT_INPUT: RunPlainNameDialog<CInputDlg>(view, block); break;
    case BT_OUTPUT: RunPlainNameDialog<COutputDlg>(view, block); break;
    case BT_X: RunPlainNameDialog<CXDlg>(view, block); break;
    case BT_Y: RunPlainNameDialog<CYOutDlg>(view, block); break;
    case BT_MARKER: RunPlainNameDialog<CMarkerDlg>(view, block); break;
    case BT_N: RunPlainNameDialog<CNDlg>(view, block); break;
    case BT_Z: RunPlainNameDialog<CZDlg>(view, block); break;
    case BT_AT: RunPlainNameDialog<CATDlg>(view, block); break;
    case BT_AINPUT: {
        auto* ai = static_cast<CAinput*>(block);
        CAinputDlg dlg;
        RunNameDialog(
            view, block, dlg,
            [&] {
                const int n = ai->Channel();
                dlg.m_fValue = n >= 1 && n <= CDiagramModel::ANALOG_CHANNELS ? view.m_afAnalogInput[n] : 0.0f;
            },
            [&](int newIndex) {
                ai->m_fValue = dlg.m_fValue;
                if (newIndex >= 0 && newIndex < CDiagramModel::ANALOG_CHANNELS)
                    view.m_afAnalogInput[newIndex + 1] = dlg.m_fValue;
            });
        break;
    }
    case BT_HSINPUT: {
        auto* hs = static_cast<CHSInput*>(block);
        CHSInputDlg dlg;
        RunNameDialog(
            view, block, dlg, [&] { dlg.m_nValue = hs->m_nValue; },
            [&](int newIndex) {
                hs->m_nValue = dlg.m_nValue;
                hs->BuildValueText();
                // The view keeps the values of the two 1 kHz inputs.
                if (newIndex >= 0 && newIndex < CDiagramModel::HS_INPUTS)
                    view.m_anHSValue[newIndex + 1] = dlg.m_nValue;
            });
        break;
    }
    case BT_HMI: {
        auto* hmi = static_cast<CHMI*>(block);
        CHMIDlg dlg;
        RunNameDialog(
            view, block, dlg, [&] { dlg.m_nNoDisplay = hmi->m_nNoDisplay; },
            [&](int) { hmi->m_nNoDisplay = dlg.m_nNoDisplay; });
        break;
    }
    case BT_LINK: {
        auto* link = static_cast<CLink*>(block);
        CLinkDlg dlg;
        RunNameDialog(
            view, block, dlg,
            [&] {
                dlg.m_nStartMode = link->m_nStartMode;
                dlg.m_nKind = link->m_nKind;
                dlg.m_nFirst = link->m_nFirst;
                dlg.m_nMemStart = link->m_nMemStart;
                dlg.m_nBits = link->m_nBits;
                const CVorloPCDoc* doc = view.GetDocument();
                dlg.m_nStationSlot = doc ? ((doc->StationNumber % 8) + 8) % 8 : 0;
            },
            [&](int) {
                link->m_nStartMode = dlg.m_nStartMode;
                link->m_nKind = dlg.m_nKind;
                link->m_nFirst = dlg.m_nFirst;
                link->m_nMemStart = dlg.m_nMemStart;
                link->m_nBits = dlg.m_nBits;
            });
        break;
    }
    default: break;
    }
}

void EditBlockLabel(CVorloPCView& view, CItemBase* block)
{
    CBlockLabelDlg dlg;
    dlg.m_strLabel = block->m_strLabel;
    dlg.m_strDescription = BlockLabelDescription(block->m_nType, block->m_strName);
    if (block->m_nType == BT_HIGH || block->m_nType == BT_LOW)
        dlg.m_nTypeCode = block->m_nType;
    if (dlg.DoModal() == IDOK) {
        auto lock = view.LockDiagram();
        block->SetLabel(dlg.m_strLabel);
    }
}

void ShowInMessageDialog(UINT textId)
{
    CMessageDlg dlg;
    dlg.ShowText(textId);
}
