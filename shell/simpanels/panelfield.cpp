// How the panels read the numbers in their fields and turn volts into
// hundredths.
#include "shell/simpanels/inputpanels.h"

#include <cmath>

std::optional<float> PanelFieldValue(const CNumberField& field)
{
    const std::optional<long> v = field.Value();
    if (!v)
        return std::nullopt;
    return float(double(*v) / std::pow(10.0, field.Format().Decimals));
}

int VoltsToHundredths(double volts)
{
    return int(std::lround(volts * 100.0));
}

float HundredthsToVolts(int hundredths)
{
    return float(double(hundredths) / 100.0);
}
