// How the panels read the numbers in their fields.
#include "inputpanels.h"

#include <cstdlib>

float PanelFieldNumber(const CString& text)
{
    // Text that does not read as a number counts as 0.
    const char* s = text.GetString();
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    return end == s ? 0.0f : float(v);
}
