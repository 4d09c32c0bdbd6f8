// The write-back of the operand block dialogs and of the label dialog.
#include "fbd/dialogs/operandprops.h"

#include "fbd/dialogs/blocklabeldlg.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "fbd/dialogs/linkdlg.h"
#include "fbd/dialogs/msgdlg.h"
#include "fbd/dialogs/operanddlgs.h"
#include "fbd/model/diagramdocument.h"
#include "fbd/dialogs/diagramedithost.h"

namespace {

// Both hooks are empty because these dialogs exchange no field beyond the name and the label,
// which RunNameDialog handles by itself.
template <class Dlg>
void RunPlainNameDialog(CDiagramEditHost& view, CItemBase* block)
{
    Dlg dlg;
    RunNameDialog(view, block, dlg, [] {}, [](int) {});
}

} // namespace

void EditOperandBlock(CDiagramEditHost& view, CItemBase* block)
{
    // The type code stands for the class: the static_casts below rely on m_nType matching the real
    // object, since nothing checks it at run time.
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
                // The starting value comes from the diagram's array, not from the block's
                // m_fValue. Slots run from 1 to ANALOG_CHANNELS, so a channel outside that range
                // shows 0.0 instead of reading past the array.
                dlg.m_fValue = n >= 1 && n <= CDiagramModel::ANALOG_CHANNELS ? view.Diagram().m_afAnalogInput[n] : 0.0f;
            },
            [&](int newIndex) {
                ai->m_fValue = dlg.m_fValue;
                // newIndex counts from 0 and the array from 1, so index 2 goes to slot 3. A name
                // that is not found leaves the array alone, though the block has already taken the
                // value.
                if (newIndex >= 0 && newIndex < CDiagramModel::ANALOG_CHANNELS)
                    view.Diagram().m_afAnalogInput[newIndex + 1] = dlg.m_fValue;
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
                // Must follow the store above, so that it runs with the new value in place.
                hs->BuildValueText();
                // The view keeps the values of the two 1 kHz inputs.
                if (newIndex >= 0 && newIndex < CDiagramModel::HS_INPUTS)
                    view.Diagram().m_anHSValue[newIndex + 1] = dlg.m_nValue;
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
                const CDiagramDocument* doc = view.GetDocument();
                // In C++ the remainder of a negative number is not positive, hence the added 8:
                // station 13 gives slot 5, and -3 gives -3 + 8 = 5. The slot goes into the dialog
                // and is not written back.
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

void EditBlockLabel(CDiagramEditHost& view, CItemBase* block)
{
    CBlockLabelDlg dlg;
    dlg.m_strLabel = block->m_strLabel;
    dlg.m_strDescription = BlockLabelDescription(block->m_nType, block->m_strName);
    // Other types leave m_nTypeCode as the dialog's constructor set it.
    if (block->m_nType == BT_HIGH || block->m_nType == BT_LOW)
        dlg.m_nTypeCode = block->m_nType;
    if (dlg.DoModal() == IDOK) {
        // The lock is taken after the dialog has closed, so it is not held while the user types;
        // Cancel changes nothing.
        auto lock = view.Diagram().LockDiagram();
        block->SetLabel(dlg.m_strLabel);
    }
}

void ShowInMessageDialog(UINT textId)
{
    CMessageDlg dlg;
    dlg.ShowText(textId);
}
