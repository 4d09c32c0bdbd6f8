/*
 * Moves data between six kinds of function block and their modal dialogs. Each edit function casts
 * the block to its own type, returns at once if that fails, fills the dialog from the block and
 * the diagram, and writes back after confirmation. PWM, analog value and analog output go through
 * RunNameDialog, with one lambda to fill and one to apply; shift register, truth table and ramp
 * run the dialog themselves and take the diagram lock only after it closes. RunRampTablePlacement
 * uses the same ramp helpers on a block not yet placed, without a lock.
 */
#include "fbd/dialogs/pulseanalogprops.h"

#include "fbd/dialogs/aqdlg.h"
#include "fbd/dialogs/ardlg.h"
#include "fbd/dialogs/blocknumber.h"
#include "fbd/dialogs/bldlg.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "shell/modelcatalog.h"
#include "fbd/dialogs/operandprops.h"
#include "fbd/dialogs/propertyedit.h"
#include "fbd/dialogs/pwmdlg.h"
#include "fbd/dialogs/shiftdlg.h"
#include "fbd/dialogs/vdlg.h"

#include <cstdlib>

// The PWM dialog returns the channel's two digits; the block is named "P"
// and those digits.
CString ChosenName(const CPWMDlg& dlg)
{
    return "P" + dlg.m_strName;
}

namespace {

int FamilyOf(CDiagramEditHost& view)
{
    // A view without a document counts as family 0, as does any family but the second.
    const CDiagramDocument* doc = view.GetDocument();
    return doc && doc->Family == MODEL_FAMILY_SECOND ? 1 : 0;
}

// ---- analog value: the diagram's analog channels (gain and offset, the
// one copy that the link, the program file and the front panel use too) and
// its value tables (Ai, V).

CVDlg::Channel ReadChannel(CDiagramEditHost& view, int n)
{
    const CAnalogChannels& a = view.Diagram().Analog();
    CVDlg::Channel c;
    // The diagram's tables are indexed by channel number, CAnalogChannels from 0: channel 3 reads
    // m_afAnalogInput[3] but Gain(2).
    c.fAnalog = view.Diagram().m_afAnalogInput[n];
    c.nGain = a.Gain(n - 1);
    c.bPlus = a.OffsetPositive(n - 1) ? 1 : 0;
    c.nOffset = a.Offset(n - 1);
    c.fValue = float(a.Scaled(n - 1, c.fAnalog));
    return c;
}

void WriteChannel(CDiagramEditHost& view, int n, const CVDlg::Channel& c)
{
    CAnalogChannels& a = view.Diagram().Analog();
    view.Diagram().m_afAnalogInput[n] = c.fAnalog;
    view.Diagram().m_afAi[n] = c.fAnalog;
    a.SetGain(n - 1, c.nGain);
    // The offset goes in as a magnitude with a separate sign: nOffset -50 with bPlus 0 is passed
    // as 50 and false.
    a.SetOffset(n - 1, c.nOffset < 0 ? -c.nOffset : c.nOffset, c.bPlus != 0);
    // Computed after the gain and offset are set; any earlier, V would still follow the channel's
    // old scaling.
    view.Diagram().m_afV[n] = float(a.Scaled(n - 1, c.fAnalog));
}

// ---- analog output: output range and raw setting of AQ01 to AQ04, kept
// in the program options (ranges from entry 7, raw values from entry 11)
// and mirrored in the diagram's tables.
enum { AQ_RANGE_OPTION = 7, AQ_RAW_OPTION = 11 };

// ---- analog ramp

void FillRampDialog(CARDlg& dlg, const CAR& ar)
{
    dlg.m_strLabel = ar.m_strLabel;
    dlg.m_nCurrent = ar.m_nCurrent;
    dlg.m_strLevel1 = DecimalText(ar.m_nLevel1);
    dlg.m_strLevel2 = DecimalText(ar.m_nLevel2);
    dlg.m_strMaxLevel = DecimalText(ar.m_nMaxLevel);
    dlg.m_strStartLevel = DecimalText(ar.m_nStartLevel);
    dlg.m_strRate = DecimalText(ar.m_nRate);
    dlg.m_strOffset = DecimalText(ar.m_nOffset);
    dlg.m_strGain.Format("%.2f", double(ar.m_fGain));
    dlg.m_nModeIndex = ar.m_nMode - 1;
    dlg.m_nChoice = ar.m_nChoice;
    // m_fGain holds the gain in mode 1 and the ramp time in mode 2. The time is padded with zeros
    // to six characters, so 2.5 is shown as "0002.5"; in mode 1 the time field gets the shortest
    // time, ready for a change of mode.
    if (ar.m_nMode == 2) {
        CString time;
        time.Format("%.1f", double(ar.m_fGain));
        while (time.GetLength() < 6)
            time = "0" + time;
        dlg.m_strTime = time;
    } else {
        dlg.m_strTime = "0000.1";
    }
}

// The parameters, mode and choice the user confirmed; the current value
// only when `current`. Returns the new mode.
int TakeRampValues(CAR& ar, const CARDlg& dlg, bool current)
{
    ar.m_strLabel = dlg.m_strLabel;
    // When this is skipped, the block keeps the current value it has now, not the copy the dialog
    // took before it opened.
    if (current)
        ar.m_nCurrent = dlg.m_nCurrent;
    ar.m_nLevel1 = DecimalValue(dlg.m_strLevel1);
    ar.m_nLevel2 = DecimalValue(dlg.m_strLevel2);
    ar.m_nMaxLevel = DecimalValue(dlg.m_strMaxLevel);
    ar.m_nStartLevel = DecimalValue(dlg.m_strStartLevel);
    ar.m_nRate = DecimalValue(dlg.m_strRate);
    // Gain and ramp time share m_fGain, so the gain text is taken first and replaced by the time
    // when list entry 1 (mode 2) is chosen. The pin count goes with the mode: 11 with a time, 12
    // with a gain.
    ar.m_fGain = float(std::atof(dlg.m_strGain.GetString()));
    if (dlg.m_nModeIndex == 1) {
        // A ramp time of 0 would never move the value: the shortest is 0.1 s.
        ar.m_fGain = float(std::atof(dlg.m_strTime.GetString()));
        if (ar.m_fGain == 0.0f)
            ar.m_fGain = 0.1f;
        ar.m_nPinCount = 11;
    } else {
        ar.m_nPinCount = 12;
    }
    ar.m_nOffset = DecimalValue(dlg.m_strOffset);
    ar.m_nChoice = dlg.m_nChoice;
    ar.m_nMode = dlg.m_nModeIndex == 1 ? 2 : 1;
    return ar.m_nMode;
}

} // namespace

void EditPWMProperties(CDiagramEditHost& view, CItemBase* block)
{
    CPWM* w = dynamic_cast<CPWM*>(block);
    if (!w)
        return;
    CPWMDlg dlg(view.Window());
    RunNameDialog(
        view, block, dlg,
        [&] {
            dlg.m_strOldName = w->m_strName;
            // Values are copied together with their kinds, because the kind decides whether a
            // value is a constant or the number of a source.
            for (int i = 0; i < 8; ++i) {
                dlg.m_nWidth[i] = w->m_nWidth[i];
                dlg.m_nPeriod[i] = w->m_nPeriod[i];
                dlg.m_nWidthKind[i] = w->m_nWidthKind[i];
                dlg.m_nPeriodKind[i] = w->m_nPeriodKind[i];
            }
            dlg.m_nEntry = w->m_nEntry;
            // The dialog's lists count from 0, the block's mode and option from 1; the apply step
            // adds the 1 back.
            dlg.m_nMode = w->m_nMode - 1;
            dlg.m_nOption = w->m_nOption - 1;
            dlg.m_nModelFamily = FamilyOf(view);
            dlg.m_nBlockLimit = g_nBlockLimit;
        },
        [&](int) {
            for (int i = 0; i < 8; ++i) {
                w->m_nWidth[i] = dlg.m_nWidth[i];
                w->m_nPeriod[i] = dlg.m_nPeriod[i];
                w->m_nWidthKind[i] = dlg.m_nWidthKind[i];
                w->m_nPeriodKind[i] = dlg.m_nPeriodKind[i];
            }
            // The old mode has to be saved before it is overwritten: the pin adjustment at the end
            // needs both the old and the new one.
            const int oldMode = w->m_nMode;
            w->m_nMode = dlg.m_nMode + 1;
            w->m_nOption = dlg.m_nOption + 1;
            w->m_nEntry = dlg.m_nEntry;
            view.Diagram().AdjustModeDependentPins(w, oldMode, w->m_nMode);
        });
}

void EditShiftProperties(CDiagramEditHost& view, CItemBase* block)
{
    CShift* s = dynamic_cast<CShift*>(block);
    if (!s)
        return;
    CShiftDlg dlg(view.Window());
    dlg.m_pOperands = ViewOperands(view);
    dlg.m_bEditable = (view.Simulating() || view.Online()) ? 0 : 1;
    dlg.m_nModelFamily = FamilyOf(view);
    dlg.m_strLabel = s->m_strLabel;
    dlg.m_strName = s->m_strName;
    // Target and start travel as one number, the target in the high part: target 2 with start 5
    // gives 517, and on OK 517 / 256 and 517 % 256 give 2 and 5 again. This holds for a start from
    // 0 to 255.
    dlg.m_nTargetCode = s->m_nTarget * 256 + s->m_nStart;
    dlg.m_nCount = s->m_nCount;
    if (dlg.DoModal() != IDOK)
        return;
    // The dialog hands the name back as it got it: the block keeps its
    // shift resource.
    auto lock = view.Diagram().LockDiagram();
    s->SetLabel(dlg.m_strLabel);
    s->m_nTarget = dlg.m_nTargetCode / 256;
    s->m_nStart = dlg.m_nTargetCode % 256;
    s->m_nCount = dlg.m_nCount;
}

void EditAnalogValueProperties(CDiagramEditHost& view, CItemBase* block)
{
    CV* v = dynamic_cast<CV*>(block);
    if (!v)
        return;
    CVDlg dlg(view.Window());
    RunNameDialog(
        view, block, dlg,
        [&] {
            for (int n = 1; n <= CVDlg::CHANNELS; ++n)
                dlg.m_Channels[n] = ReadChannel(view, n);
            // ChannelOf gives 0 for a name without a channel; both values then start at 0 instead
            // of being read from m_Channels.
            const int n = CVDlg::ChannelOf(v->m_strName);
            dlg.m_fAnalog = n ? dlg.m_Channels[n].fAnalog : 0.0f;
            dlg.m_strValue.Format("%4.2f", double(n ? dlg.m_Channels[n].fValue : 0.0f));
        },
        [&](int) {
            // The channel follows the name chosen in the dialog, and only that channel is written
            // back, although the dialog was given them all.
            const int n = CVDlg::ChannelOf(dlg.m_strName);
            if (!n)
                return;
            const CVDlg::Channel& c = dlg.m_Channels[n];
            WriteChannel(view, n, c);
            v->m_fValue = c.fValue;
            // The channel's analog input block shows the same analog value.
            const CString ai = "Ai" + dlg.m_strName.Mid(1, 2);
            // V03 leads to Ai03. If the diagram has no such block, the cast gives null and only
            // the channel's tables change.
            if (CAinput* input = dynamic_cast<CAinput*>(view.Diagram().GetBlock(ai)))
                input->m_fValue = c.fAnalog;
        });
}

void EditAnalogOutputProperties(CDiagramEditHost& view, CItemBase* block)
{
    CAQ* aq = dynamic_cast<CAQ*>(block);
    if (!aq)
        return;
    CAQDlg dlg(view.Window());
    int* options = view.Settings().ProgramOptions;
    RunNameDialog(
        view, block, dlg,
        [&] {
            for (int i = 0; i < CAQDlg::CHANNELS; ++i) {
                // Index i stands for output i + 1, so AQ03 has its range in option 9 and its raw
                // value in option 13.
                dlg.m_anRange[i] = options[AQ_RANGE_OPTION + i];
                dlg.m_anRaw[i] = options[AQ_RAW_OPTION + i];
            }
            const int own = dlg.FindNameIndex(aq->m_strName);
            // A name that is not among the outputs starts with a raw value of 0, which keeps the
            // index inside m_anRaw.
            dlg.m_nRawValue = own >= 0 && own < CAQDlg::CHANNELS ? dlg.m_anRaw[own] : 0;
            dlg.m_bInputWired = view.Diagram().IsInputConnected(aq->m_strName, 1) ? 1 : 0;
        },
        [&](int) {
            aq->m_nConstant = CAQDlg::RawToHundredths(dlg.m_nRawValue);
            // The settings of all the outputs are written, not just those of the chosen one. The
            // diagram's tables count outputs from 1, hence i + 1 there.
            for (int i = 0; i < CAQDlg::CHANNELS; ++i) {
                options[AQ_RANGE_OPTION + i] = dlg.m_anRange[i];
                options[AQ_RAW_OPTION + i] = dlg.m_anRaw[i];
                view.Diagram().m_anAQRange[i + 1] = dlg.m_anRange[i];
                view.Diagram().m_anAQRaw[i + 1] = dlg.m_anRaw[i];
            }
        });
}

void EditTruthTableProperties(CDiagramEditHost& view, CItemBase* block)
{
    CBL* bl = dynamic_cast<CBL*>(block);
    if (!bl)
        return;
    CBLDlg dlg(view.Window());
    dlg.m_bEditable = (view.Simulating() || view.Online()) ? 0 : 1;
    dlg.m_nTable = bl->m_nTable;
    dlg.m_strLabel = bl->m_strLabel;
    if (dlg.DoModal() != IDOK)
        return;
    // Locked only now, so the diagram is not held while the user has the dialog open.
    auto lock = view.Diagram().LockDiagram();
    bl->SetLabel(dlg.m_strLabel);
    bl->m_nTable = dlg.m_nTable;
}

void EditRampProperties(CDiagramEditHost& view, CItemBase* block)
{
    CAR* ar = dynamic_cast<CAR*>(block);
    if (!ar)
        return;
    CARDlg dlg(view.Window());
    dlg.m_bEditable = (view.Simulating() || view.Online()) ? 0 : 1;
    dlg.m_pOperands = ViewOperands(view);
    // Capturing the view by reference is enough, since the dialog lives no longer than this call.
    dlg.m_ShowMessage = [&view](UINT id) { view.MessageDialog().ShowText(id); };
    FillRampDialog(dlg, *ar);
    // The seven flags stand for the inputs 4 to 10.
    for (int i = 0; i < 7; ++i)
        dlg.m_bWired[i] = view.Diagram().IsInputConnected(ar->m_strName, i + 4) ? 1 : 0;
    dlg.m_strNumber = BlockNumberText(ar->m_nNumber);
    // Cancel leaves the diagram as it was: no undo step, nothing modified.
    if (dlg.DoModal() != IDOK)
        return;
    {
        // This scope ends the lock before the common tail runs.
        COperandTable* ops = dlg.m_pOperands;
        auto lock = view.Diagram().LockDiagram();
        const int oldMode = ar->m_nMode;
        // In simulation or online m_bEditable is 0, so the block's current value is left alone
        // while the other parameters are taken over.
        const int newMode = TakeRampValues(*ar, dlg, dlg.m_bEditable != 0);
        MoveBlockNumber(ops, OK_AR, ar->m_nNumber, dlg.m_strNumber);
        // The pins are adjusted last, when the block already has its new mode and pin count.
        view.Diagram().AdjustModeDependentPins(ar, oldMode, newMode);
    }
    // With false the tail leaves out the check of the text screens' fields.
    EndPropertyEdit(view, false);
}

int RunRampTablePlacement(CDiagramEditHost& view, CItemBase* block, CString& numberText)
{
    if (CAR* ar = dynamic_cast<CAR*>(block)) {
        COperandTable* ops = ViewOperands(view);
        // Without a free number there is nothing to choose, so the dialog is not opened and the
        // caller sees a cancel.
        if (!ops || ops->m_nFree[OK_AR] < 1)
            return IDCANCEL;
        CARDlg dlg(view.Window());
        dlg.m_pOperands = ops;
        dlg.m_ShowMessage = [&view](UINT id) { view.MessageDialog().ShowText(id); };
        FillRampDialog(dlg, *ar);
        dlg.m_strTime = "0000.1";
        dlg.m_strNumber = numberText;
        if (dlg.DoModal() != IDOK)
            return IDCANCEL;
        TakeRampValues(*ar, dlg, true);
        // The chosen number is only handed back: neither its used flag nor the free count changes
        // here.
        numberText = dlg.m_strNumber;
        return IDOK;
    }
    if (CBL* bl = dynamic_cast<CBL*>(block)) {
        CBLDlg dlg(view.Window());
        dlg.m_nTable = bl->m_nTable;
        dlg.m_strLabel = bl->m_strLabel;
        if (dlg.DoModal() != IDOK)
            return IDCANCEL;
        bl->SetLabel(dlg.m_strLabel);
        bl->m_nTable = dlg.m_nTable;
        return IDOK;
    }
    // Differs from IDCANCEL so that the caller can tell a block without a dialog here from a
    // cancelled one.
    return -1;
}
