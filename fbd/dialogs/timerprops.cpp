#include "fbd/dialogs/timerprops.h"

#include "fbd/dialogs/blocknumber.h"
#include "fbd/model/blocktypes.h"
#include "fbd/dialogs/comparedlg.h"
#include "fbd/dialogs/counterdlg.h"
#include "fbd/model/funcblocks.h"
#include "fbd/dialogs/rtcdlg.h"
#include "fbd/dialogs/timerdlg.h"
#include "fbd/model/diagramdocument.h"
#include "fbd/dialogs/diagramedithost.h"
#include "fbd/dialogs/propertyedit.h"

#include <utility>

namespace {

constexpr UINT IDS_MODE6_ONE_TIMER = 62237;

// What every dialog of these blocks gets from the view.
void PrepareDialog(CDiagramEditHost& view, CFuncBlockDlg& dlg, const CItemBase& block, int number)
{
    dlg.m_bEditable = (view.Simulating() || view.Online()) ? 0 : 1;
    dlg.m_pOperands = view.Diagram().m_pOperands;
    dlg.m_ShowMessage = [&view](UINT id) { view.MessageDialog().ShowText(id); };
    dlg.m_strLabel = block.m_strLabel;
    dlg.m_strNumber = BlockNumberText(number);
}

// The dialog of a new block before it is placed: prepared with numberText,
// filled by `fill`; on OK `take` stores what the user confirmed (false
// refuses the placement) and numberText gets the chosen number.
template <class Dlg, class Block, class Fill, class Take>
int RunPlacementDialog(CDiagramEditHost& view, Block& block, CString& numberText, Fill fill, Take take)
{
    Dlg dlg(view.Window());
    PrepareDialog(view, dlg, block, 0);
    dlg.m_strNumber = numberText;
    fill(dlg);
    if (dlg.DoModal() != IDOK || !take(std::as_const(dlg)))
        return IDCANCEL;
    numberText = dlg.m_strNumber;
    return IDOK;
}

// ---- timer

void FillTimerDialog(CTimerDlg& dlg, const CTimer& t)
{
    dlg.m_fCurrent1 = t.m_fCurrent1;
    dlg.m_fCurrent2 = t.m_fCurrent2;
    dlg.m_fPreset1 = t.m_fPreset1;
    dlg.m_fPreset2 = t.m_fPreset2;
    dlg.m_nTimeBase1 = t.m_nTimeBase1;
    dlg.m_nTimeBase2 = t.m_nTimeBase2;
    dlg.m_nMode = t.m_nMode;
}

// The label and time bases the user confirmed; the current and preset
// values only with `setValues`.
void TakeTimerValues(CTimer& t, const CTimerDlg& dlg, bool setValues)
{
    t.m_strLabel = dlg.m_strLabel;
    if (setValues) {
        t.m_fCurrent1 = dlg.m_fCurrent1;
        t.m_fCurrent2 = dlg.m_fCurrent2;
        t.m_fPreset1 = dlg.m_fPreset1;
        t.m_fPreset2 = dlg.m_fPreset2;
    }
    t.m_nTimeBase1 = dlg.m_nTimeBase1;
    t.m_nTimeBase2 = dlg.m_nTimeBase2;
}

// The preset input of each mode: input 2 in modes 0, 4 and 7, input 3 in
// modes 1, 2, 3 and 5; mode 6 has both.
void TimerWiredInputs(CDiagramEditHost& view, const CTimer& t, CTimerDlg& dlg)
{
    const CString& name = t.m_strName;
    switch (t.m_nMode) {
    case 1: case 2: case 3: case 5:
        dlg.m_bPreset1Wired = view.Diagram().IsInputConnected(name, 3);
        break;
    case 6:
        dlg.m_bPreset1Wired = view.Diagram().IsInputConnected(name, 2);
        dlg.m_bPreset2Wired = view.Diagram().IsInputConnected(name, 3);
        break;
    default:
        dlg.m_bPreset1Wired = view.Diagram().IsInputConnected(name, 2);
        break;
    }
}

// The second timer number of a timer coming into mode 6 (or changing its
// first number in it): the number after the first when it is below the
// model's count and free, else the lowest free one; 0 when none is free.
int SecondTimerNumber(const COperandTable* ops, int first)
{
    if (!ops)
        return 0;
    const int count = ops->Capacity(OK_T);
    if (first + 1 < count && !NumberUsed(ops, OK_T, first + 1))
        return first + 1;
    for (int j = 1; j <= count; ++j)
        if (!NumberUsed(ops, OK_T, j))
            return j;
    return 0;
}

// ---- counter

void FillCounterDialog(CDiagramEditHost& view, CCounterDlg& dlg, const CCounter& c)
{
    if (CDiagramDocument* doc = view.GetDocument()) {
        dlg.m_nModelCode = doc->ModelCode;
        dlg.m_nFastCounters = doc->HighSpeedCounters;
    }
    dlg.m_nCurrent = c.m_nCurrent;
    dlg.m_nPreset = c.m_nPreset;
    dlg.m_nMode = c.m_nMode;
    dlg.m_fFixedTime = c.m_fFixedTime;
    dlg.m_nUpper = c.m_nUpper;
    dlg.m_nLower = c.m_nLower;
}

void TakeCounterSetValues(CCounter& c, const CCounterDlg& dlg)
{
    c.m_nCurrent = dlg.m_nCurrent;
    c.m_nPreset = dlg.m_nPreset;
    c.m_fFixedTime = dlg.m_fFixedTime;
    c.m_nUpper = dlg.m_nUpper;
    c.m_nLower = dlg.m_nLower;
}

bool FastCounterMode(int mode)
{
    return mode == 6 || mode == 7;
}

// ---- real-time clock: mode 2 works with dates, the other modes with
// weekdays and times; only the mode's own set goes in and out.

// The block and its dialog name the clock's settings alike: one copy serves
// both directions.
template <class To, class From>
void CopyClockSet(To& to, const From& from, int mode)
{
    if (mode == 2) {
        to.m_strOnYear = from.m_strOnYear;
        to.m_strOffYear = from.m_strOffYear;
        to.m_nOnMonth = from.m_nOnMonth;
        to.m_nOffMonth = from.m_nOffMonth;
        to.m_nOnDay = from.m_nOnDay;
        to.m_nOffDay = from.m_nOffDay;
    } else {
        to.m_nOnWeekday = from.m_nOnWeekday;
        to.m_nOffWeekday = from.m_nOffWeekday;
        to.m_nOnHour = from.m_nOnHour;
        to.m_nOffHour = from.m_nOffHour;
        to.m_nOnMinute = from.m_nOnMinute;
        to.m_nOffMinute = from.m_nOffMinute;
    }
}

void FillClockSettings(CRTCDlg& dlg, const CRTC& r)
{
    CopyClockSet(dlg, r, r.m_nMode);
    dlg.m_nMode = r.m_nMode;
}

void TakeClockSettings(CRTC& r, const CRTCDlg& dlg)
{
    r.m_nMode = dlg.m_nMode;
    CopyClockSet(r, dlg, dlg.m_nMode);
}

// ---- analog comparator

void FillCompareDialog(CDiagramEditHost& view, CAnalogCompareDlg& dlg, const CAnalogCompare& g)
{
    if (CDiagramDocument* doc = view.GetDocument())
        dlg.m_nModelFamily = doc->Family;
    dlg.m_fCurValue1 = g.m_fCurValue1;
    dlg.m_fCurValue2 = g.m_fCurValue2;
    dlg.m_fAxConst = g.m_fAxConst;
    dlg.m_fAyConst = g.m_fAyConst;
    dlg.m_fRefValue = g.m_fRefValue;
    dlg.m_nMode = g.m_nMode;
    dlg.m_nAuxParam = g.m_nAuxParam;
}

void TakeCompareValues(CAnalogCompare& g, const CAnalogCompareDlg& dlg, bool currents)
{
    g.m_nAuxParam = dlg.m_nAuxParam;
    g.m_strLabel = dlg.m_strLabel;
    if (currents) {
        g.m_fCurValue1 = dlg.m_fCurValue1;
        g.m_fCurValue2 = dlg.m_fCurValue2;
    }
    g.m_fRefValue = dlg.m_fRefValue;
    g.m_fAxConst = dlg.m_fAxConst;
    g.m_fAyConst = dlg.m_fAyConst;
}

} // namespace

void EditTimerProperties(CDiagramEditHost& view, CItemBase* block)
{
    CTimer* t = dynamic_cast<CTimer*>(block);
    if (!t)
        return;
    CTimerDlg dlg(view.Window());
    PrepareDialog(view, dlg, *t, t->m_nNumber1);
    FillTimerDialog(dlg, *t);
    dlg.m_nOldMode = t->m_nMode;
    if (t->m_nMode == 6)
        dlg.m_nOldNumber2 = t->m_nNumber2;
    TimerWiredInputs(view, *t, dlg);

    if (dlg.DoModal() == IDOK) {
        COperandTable* ops = view.Diagram().m_pOperands;
        const int oldMode = t->m_nMode, newMode = dlg.m_nMode;
        const int oldNumber = t->m_nNumber1;
        // Mode 6 runs a second timer; without a free one the edit is refused
        // before anything of the block or the operand table changes.
        if (oldMode != 6 && newMode == 6 && (!ops || ops->m_nFree[OK_T] <= 0)) {
            view.MessageDialog().ShowText(CTimerDlg::IDS_MODE6_NO_TIMER);
            return;
        }
        auto lock = view.Diagram().LockDiagram();
        SetNumberUsed(ops, OK_T, oldNumber, false);
        if (oldMode == 6)
            SetNumberUsed(ops, OK_T, t->m_nNumber2, false);

        TakeTimerValues(*t, dlg, dlg.m_bEditable != 0);

        const int n = BlockNumberFromText(dlg.m_strNumber);
        if (!NumberUsed(ops, OK_T, n)) {
            SetNumberUsed(ops, OK_T, n, true);
            t->m_nNumber1 = n;
        }
        if (newMode == 6) {
            if (n != oldNumber || oldMode != 6) {
                if (int second = SecondTimerNumber(ops, n)) {
                    SetNumberUsed(ops, OK_T, second, true);
                    t->m_nNumber2 = second;
                }
            } else {
                // Neither number nor mode changed: both numbers stay used.
                SetNumberUsed(ops, OK_T, t->m_nNumber2, true);
            }
        }
        if (ops && oldMode == 6 && newMode != 6)
            ++ops->m_nFree[OK_T];
        if (ops && oldMode != 6 && newMode == 6)
            --ops->m_nFree[OK_T];

        t->m_nMode = newMode;
        view.Diagram().AdjustModeDependentPins(t, oldMode, newMode);
        // The second number was released with the old numbers above; the
        // first number keeps its flag even when it was the second before.
        if (oldMode == 6 && newMode != 6)
            t->m_nNumber2 = -1;
    }
    // The text screens drop fields the changed block no longer fits (after
    // a cancelled edit too).
    EndPropertyEdit(view, true);
}

void EditCounterProperties(CDiagramEditHost& view, CItemBase* block)
{
    CCounter* c = dynamic_cast<CCounter*>(block);
    if (!c)
        return;
    CCounterDlg dlg(view.Window());
    PrepareDialog(view, dlg, *c, c->m_nNumber);
    FillCounterDialog(view, dlg, *c);
    if (c->m_nMode == 7) {
        dlg.m_bSetWired1 = view.Diagram().IsInputConnected(c->m_strName, 3);
        dlg.m_bSetWired2 = view.Diagram().IsInputConnected(c->m_strName, 4);
        dlg.m_bSetWired3 = view.Diagram().IsInputConnected(c->m_strName, 5);
    } else {
        dlg.m_bSetWired1 = view.Diagram().IsInputConnected(c->m_strName, 4);
    }

    RunNumberedEdit(view, dlg, OK_C, c->m_nNumber, [&] {
        c->m_strLabel = dlg.m_strLabel;
        if (dlg.m_bEditable)
            TakeCounterSetValues(*c, dlg);

        const int oldMode = c->m_nMode, newMode = dlg.m_nMode;
        c->m_nMode = newMode;
        if (FastCounterMode(oldMode) != FastCounterMode(newMode)) {
            if (CDiagramDocument* doc = view.GetDocument())
                doc->HighSpeedCounters += FastCounterMode(newMode) ? 1 : -1;
            view.Diagram().DisconnectFirstInput(c->m_strName);
        }
        view.Diagram().AdjustModeDependentPins(c, oldMode, newMode);
        // With retained counts switched on, a count kept across power-down
        // is brought into the range of the new mode.
        if (view.Settings().SystemSettings[3] == 1 && (oldMode == 2 || oldMode == 3 || oldMode == 5)) {
            if (newMode == 2) {
                if (c->m_nCurrent > c->m_nPreset)
                    c->m_nCurrent = c->m_nPreset;
            } else if (newMode == 0 || newMode == 1 || newMode == 4 || newMode == 6 || newMode == 7) {
                c->m_nCurrent = 0;
            }
        }
        view.Diagram().ClampCurrentToPreset(c->m_strName);
    });
}

void EditClockProperties(CDiagramEditHost& view, CItemBase* block)
{
    CRTC* r = dynamic_cast<CRTC*>(block);
    if (!r)
        return;
    CRTCDlg dlg(view.Window());
    PrepareDialog(view, dlg, *r, r->m_nNumber);
    FillClockSettings(dlg, *r);

    RunNumberedEdit(view, dlg, OK_R, r->m_nNumber, [&] {
        r->m_strLabel = dlg.m_strLabel;
        TakeClockSettings(*r, dlg);
    });
}

void EditCompareProperties(CDiagramEditHost& view, CItemBase* block)
{
    CAnalogCompare* g = dynamic_cast<CAnalogCompare*>(block);
    if (!g)
        return;
    CAnalogCompareDlg dlg(view.Window());
    PrepareDialog(view, dlg, *g, g->m_nNumber);
    FillCompareDialog(view, dlg, *g);
    // A constant that a wire replaces is shown (and kept) as 0.
    const CString& name = g->m_strName;
    const bool three = g->m_nMode == 0 || g->m_nMode == 1 || g->m_nMode == 2 || g->m_nMode == 5;
    dlg.m_bAxWired = view.Diagram().IsInputConnected(name, 2);
    dlg.m_bAyWired = three ? view.Diagram().IsInputConnected(name, 3) : 0;
    dlg.m_bRefWired = view.Diagram().IsInputConnected(name, three ? 4 : 3);
    if (dlg.m_bAxWired)
        dlg.m_fAxConst = 0;
    if (dlg.m_bAyWired)
        dlg.m_fAyConst = 0;
    if (dlg.m_bRefWired)
        dlg.m_fRefValue = 0;

    RunNumberedEdit(view, dlg, OK_G, g->m_nNumber, [&] {
        TakeCompareValues(*g, dlg, dlg.m_bEditable != 0);
        const int oldMode = g->m_nMode, newMode = dlg.m_nMode;
        g->m_nMode = newMode;
        view.Diagram().AdjustModeDependentPins(g, oldMode, newMode);
    });
}

int RunTimerCounterClockPlacement(CDiagramEditHost& view, CItemBase* block, CString& numberText)
{
    if (CTimer* t = dynamic_cast<CTimer*>(block)) {
        return RunPlacementDialog<CTimerDlg>(
            view, *t, numberText,
            [&](CTimerDlg& dlg) {
                FillTimerDialog(dlg, *t);
                dlg.m_nOldMode = -1;
            },
            [&](const CTimerDlg& dlg) {
                // Flash timer mode 3 takes two timers.
                COperandTable* ops = view.Diagram().m_pOperands;
                if (dlg.m_nMode == 6 && ops && ops->m_nFree[OK_T] == 1) {
                    view.MessageDialog().ShowText(IDS_MODE6_ONE_TIMER);
                    return false;
                }
                TakeTimerValues(*t, dlg, true);
                t->m_nMode = dlg.m_nMode;
                return true;
            });
    }
    if (CCounter* c = dynamic_cast<CCounter*>(block)) {
        return RunPlacementDialog<CCounterDlg>(
            view, *c, numberText, [&](CCounterDlg& dlg) { FillCounterDialog(view, dlg, *c); },
            [&](const CCounterDlg& dlg) {
                c->m_strLabel = dlg.m_strLabel;
                TakeCounterSetValues(*c, dlg);
                c->m_nMode = dlg.m_nMode;
                return true;
            });
    }
    if (CRTC* r = dynamic_cast<CRTC*>(block)) {
        return RunPlacementDialog<CRTCDlg>(
            view, *r, numberText, [&](CRTCDlg& dlg) { FillClockSettings(dlg, *r); },
            [&](const CRTCDlg& dlg) {
                r->m_strLabel = dlg.m_strLabel;
                TakeClockSettings(*r, dlg);
                return true;
            });
    }
    if (CAnalogCompare* g = dynamic_cast<CAnalogCompare*>(block)) {
        return RunPlacementDialog<CAnalogCompareDlg>(
            view, *g, numberText, [&](CAnalogCompareDlg& dlg) { FillCompareDialog(view, dlg, *g); },
            [&](const CAnalogCompareDlg& dlg) {
                TakeCompareValues(*g, dlg, true);
                g->m_nMode = dlg.m_nMode;
                return true;
            });
    }
    return -1;
}
