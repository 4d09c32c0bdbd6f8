// The numeric value that reaches a block's input: from the block at the far
// end of its wire, through one split pair, or from a PWM block's entry table.
// Values are read at the moment of the call; -1 means that no value arrives.
#include "fbd/model/diagrammodel.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/connectutil.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/operandcode.h"

#include <climits>
#include <cstdlib>
#include <cmath>

using namespace connect_detail;

namespace {

// Truncates toward zero; a value outside the int range is held at its end,
// and a value that is not a number gives none.
int Truncate(double v)
{
    if (std::isnan(v)) return -1;
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    return int(v);
}

// Hundredths of a float quantity, as the relay counts analog values.
int Hundredths(float v)
{
    return Truncate(double(v) * 100.0 + 0.1);
}

// A timer's current time in units of its time base.
int TimerUnits(float current, int timeBase)
{
    double k = timeBase == 0 ? 100.0 : timeBase == 1 ? 10.0 : 1.0;
    return Truncate(double(current) * k + 0.1);
}

} // namespace

int CDiagramModel::VValue(int c, int digits) const
{
    if (c < 1 || c > ANALOG_CHANNELS) return -1;
    double v = m_analog.Scaled(c - 1, m_afAi[c]) * 100.0 + 0.1;
    int r = Truncate(v);
    if (digits == 4 && r > 9999) r = 9999;
    if (digits == 6 && r > 999999) r = 999999;
    return r;
}

int CDiagramModel::OutputNumberOf(const CString& owner, int pinId) const
{
    for (const CPin& p : m_PinList.m_List)
        if (p.m_nId == pinId && p.m_strOwner == owner && p.m_nDir == 1) return PinNumberValue(p.m_strPinNumber);
    return -1;
}

int CDiagramModel::SourceValue(const CItemBase* src, int output, int digits, bool followSplit) const
{
    if (!src) return -1;
    switch (src->m_nType) {
    case BT_AINPUT: {
        const CAinput* a = dynamic_cast<const CAinput*>(src);
        int c = a ? a->Channel() : 0;
        return c >= 1 && c <= ANALOG_CHANNELS ? Hundredths(m_afAi[c]) : -1;
    }
    case BT_TIMER: {
        const CTimer* t = dynamic_cast<const CTimer*>(src);
        if (!t) return -1;
        if (output == 1) return TimerUnits(t->m_fCurrent1, t->m_nTimeBase1);
        if (output == 2) return TimerUnits(t->m_fCurrent2, t->m_nTimeBase2);
        return -1;
    }
    case BT_COUNTER: {
        const CCounter* c = dynamic_cast<const CCounter*>(src);
        if (!c) return -1;
        if (digits == 4 && NumberText(c->m_nCurrent).GetLength() > 4) return 9999;
        return c->m_nCurrent;
    }
    case BT_V: {
        const CV* v = dynamic_cast<const CV*>(src);
        return v ? VValue(v->Channel(), digits) : -1;
    }
    case BT_AT: {
        const CAT* t = dynamic_cast<const CAT*>(src);
        return t ? t->m_nValue : -1;
    }
    case BT_AQ: {
        const CAQ* q = dynamic_cast<const CAQ*>(src);
        int c = q ? q->Channel() : 0;
        return c >= 1 && c <= AQ_CHANNELS ? m_anAQOutput[c] : -1;
    }
    case BT_DR: {
        const CDR* d = dynamic_cast<const CDR*>(src);
        return d ? d->m_nCurValue : -1;
    }
    case BT_AS: {
        const CAS* a = dynamic_cast<const CAS*>(src);
        return a ? a->m_nCurrent : -1;
    }
    case BT_MD: {
        const CMD* m = dynamic_cast<const CMD*>(src);
        return m ? m->m_nCurValue : -1;
    }
    case BT_PID: {
        const CPID* p = dynamic_cast<const CPID*>(src);
        return p ? p->m_nCurrent : -1;
    }
    case BT_MX: {
        const CMX* x = dynamic_cast<const CMX*>(src);
        return x ? x->m_nCurValue : -1;
    }
    case BT_AR: {
        const CAR* r = dynamic_cast<const CAR*>(src);
        return r ? r->m_nCurrent : -1;
    }
    case BT_SPLIT: {
        // The second half of a pair is labelled with the block that feeds
        // the pair, maybe followed by "/" and a number. One pair is
        // followed; a pair behind a pair gives no value.
        if (!followSplit) return -1;
        CString w = src->m_strLabel;
        int slash = w.Find('/');
        if (slash >= 0) w = w.Left(slash);
        const CItemBase* feeder = GetBlock(w);
        if (!feeder || feeder->m_nType == BT_SPLIT) return -1;
        // Which output of the feeder: the one that feeds the pair's first
        // half (named one less than the second half).
        int out = -1;
        const CString& name = src->m_strName;
        bool numeric = !name.IsEmpty();
        for (int i = 0; i < name.GetLength(); ++i)
            if (name[i] < '0' || name[i] > '9') numeric = false;
        if (numeric && name.GetLength() < 10) {
            CString first = NumberText(std::atoi(name.GetString()) - 1);
            int pi = FindPinOf(first, 1, 0);
            if (pi >= 0 && m_PinList.GetAt(pi).m_strSource == w)
                out = OutputNumberOf(w, m_PinList.GetAt(pi).m_nSourcePin);
        }
        return SourceValue(feeder, out, digits, false);
    }
    }
    return -1;
}

int CDiagramModel::GetInputValue(const CString& name, int n, int digits) const
{
    auto lock = LockDiagram();

    // The PWM blocks' period and width inputs may come from their entry table.
    if (name == "P01" || name == "P02") {
        for (const CItemBase* b : m_BlockList.m_List) {
            const CPWM* w = dynamic_cast<const CPWM*>(b);
            if (!w || w->m_strName != name) continue;
            int kind = -1, c = 0;
            if (w->m_nMode == 1) {
                const int e = w->m_nEntry;
                if (e < 0 || e >= 8) continue; // no entry chosen: no value from the table
                kind = n == 5 ? w->m_nWidthKind[e] : w->m_nPeriodKind[e];
                c = n == 5 ? w->m_nWidth[e] : w->m_nPeriod[e];
            } else {
                kind = n == 5 ? w->m_nPeriodKind[0] : w->m_nWidthKind[0];
                c = n == 5 ? w->m_nPeriod[0] : w->m_nWidth[0];
            }
            switch (kind) {
            case OCK_CONSTANT: return c;
            case OCK_V: return VValue(c, digits);
            case OCK_AI: return c >= 1 && c <= ANALOG_CHANNELS ? Hundredths(m_afAi[c]) : -1;
            case OCK_AT: return c >= 1 && c <= AT_CHANNELS ? m_anTemperature[c] : -1;
            case OCK_AQ: return c >= 1 && c <= AQ_CHANNELS ? m_anAQOutput[c] : -1;
            case OCK_BLOCK: {
                CString bn;
                bn.Format("B%.3d", c);
                const CItemBase* src = GetBlock(bn);
                return src ? SourceValue(src, 1, digits, true) : -1;
            }
            default: break;
            }
        }
    }

    int i = FindPinOf(name, n, 0);
    if (i < 0) return -1;
    const CPin& in = m_PinList.GetAt(i);
    if (in.m_strSource.IsEmpty()) return -1;
    const CItemBase* src = GetBlock(in.m_strSource);
    if (!src) return -1;
    return SourceValue(src, OutputNumberOf(in.m_strSource, in.m_nSourcePin), digits, true);
}
