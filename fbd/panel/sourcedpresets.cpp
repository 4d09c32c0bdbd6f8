// The presets of timers, counters and comparators taken again from the
// sources linked to their preset pins (after a value edit on a text screen
// has changed a source), and every block's settings copied into the working
// copies the simulation runs on.
#include "fbd/panel/frontpanel.h"
#include "fbd/panel/panelcodes.h"

#include "fbd/model/diagrammodel.h"
#include "fbd/model/clocksettings.h"
#include "fbd/model/funcblocks.h"

namespace {

float TimeBaseScale(int base)
{
    return base == 0 ? 0.01f : base == 1 ? 0.1f : 1.0f;
}

} // namespace

void CFrontPanel::RefreshSourcedPresets()
{
    CDiagramModel* diagram = Doc.PanelEditDiagram();
    if (!diagram)
        return;
    for (CItemBase* b : diagram->m_BlockList.m_List) {
        if (!b)
            continue;
        // The value reaching pin p (-1 when no source reaches it: the field keeps its value).
        auto value = [&](int p, int digits) { return diagram->GetInputValue(b->m_strName, p, digits); };
        switch (b->m_nType) {
        case TYPE_TIMER: {
            auto* t = static_cast<CTimer*>(b);
            const int mode = t->m_nMode;
            const bool presetOnPin3 = mode == 1 || mode == 2 || mode == 3 || mode == 5;
            if (const int v = value(presetOnPin3 ? 3 : 2, 4); v != -1)
                t->m_fPreset1 = v * TimeBaseScale(t->m_nTimeBase1);
            if (mode == 6)
                if (const int v = value(3, 4); v != -1)
                    t->m_fPreset2 = v * TimeBaseScale(t->m_nTimeBase2);
            t->m_fActivePreset1 = t->m_fPreset1;
            if (mode == 6)
                t->m_fActivePreset2 = t->m_fPreset2;
            break;
        }
        case TYPE_COUNTER: {
            auto* c = static_cast<CCounter*>(b);
            if (c->m_nMode == 7) {
                if (const int v = value(3, 4); v != -1)
                    c->m_fFixedTime = v * 0.01f;
                if (const int v = value(4, 6); v != -1)
                    c->m_nUpper = v;
                if (const int v = value(5, 6); v != -1)
                    c->m_nLower = v;
                c->m_fActiveFixedTime = c->m_fFixedTime;
                c->m_nActiveUpper = c->m_nUpper;
                c->m_nActiveLower = c->m_nLower;
            } else {
                if (const int v = value(4, 6); v != -1)
                    c->m_nPreset = v;
                c->m_nActivePreset = c->m_nPreset;
            }
            break;
        }
        case TYPE_COMPARE: {
            auto* g = static_cast<CAnalogCompare*>(b);
            if (const int v = value(g->m_nMode <= 2 ? 4 : 3, 4); v != -1)
                g->m_fRefValue = v * 0.01f;
            g->m_fEffectiveRef = g->m_fRefValue;
            break;
        }
        case TYPE_RTC: {
            TakeClockSettingsInForce(static_cast<CRTC*>(b));
            break;
        }
        default:
            break;
        }
    }
}
