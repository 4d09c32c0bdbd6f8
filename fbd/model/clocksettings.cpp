/*
 * Copies a clock block's entered on and off settings into the matching m_nSim and m_strSim fields.
 */
#include "fbd/model/clocksettings.h"

#include "fbd/model/funcblocks.h"

void TakeClockSettingsInForce(CRTC* r)
{
    // Only the group that the mode uses is copied; the other group keeps its earlier values.
    if (r->m_nMode == 2) {
        r->m_strSimOnYear = r->m_strOnYear;
        r->m_strSimOffYear = r->m_strOffYear;
        r->m_nSimOnMonth = r->m_nOnMonth;
        r->m_nSimOffMonth = r->m_nOffMonth;
        r->m_nSimOnDay = r->m_nOnDay;
        r->m_nSimOffDay = r->m_nOffDay;
    } else {
        r->m_nSimOnWeekday = r->m_nOnWeekday;
        r->m_nSimOffWeekday = r->m_nOffWeekday;
        r->m_nSimOnHour = r->m_nOnHour;
        r->m_nSimOnMinute = r->m_nOnMinute;
        r->m_nSimOffHour = r->m_nOffHour;
        r->m_nSimOffMinute = r->m_nOffMinute;
    }
}
