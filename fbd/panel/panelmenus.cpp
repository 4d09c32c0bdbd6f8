// The menus' digit entry: clearing the digits and the password, and the
// clock pages' steps that work on the digits.
#include "fbd/panel/panelmenus.h"
#include "fbd/panel/panelclock.h"
#include "shell/panel/lcdcalendar.h"

#include <algorithm>
#include <iterator>

void CPanelMenus::ClearDigits(int count)
{
    std::fill(EditDigits, EditDigits + std::min(count, int(EDIT_DIGITS)), 0);
}

void CPanelMenus::ClearPassword()
{
    std::fill(std::begin(PasswordDigits), std::end(PasswordDigits), 0);
}

void CPanelMenus::StepPasswordDigit(int i, int up)
{
    constexpr int kHexDigits = 16;
    int& d = PasswordDigits[i];
    d = up ? (d + 1) % kHexDigits : (d + kHexDigits - 1) % kHexDigits;
}

void CPanelMenus::StepRtcField(CPanelClock& clock, int cell, int up)
{
    clock.StepRtcField(EditDigits, cell, up);
}

void CPanelMenus::StepSummerTimeField(int cell, int up)
{
    LcdStepSummerTimeField(EditDigits, cell, up);
}
