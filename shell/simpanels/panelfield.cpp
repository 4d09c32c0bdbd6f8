// How the panels read the numbers in their fields and turn volts into
// hundredths.
#include "shell/simpanels/inputpanels.h"

#include <cmath>
#include <cstdlib>

float PanelFieldNumber(const CString& text)
{
    // Text that does not read as a number counts as 0.
    const char* s = text.GetString();
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    return end == s ? 0.0f : float(v);
}

int VoltsToHundredths(double volts)
{
    return int(std::lround(volts * 100.0));
}

float HundredthsToVolts(int hundredths)
{
    return float(double(hundredths) / 100.0);
}
