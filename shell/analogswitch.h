// The analog inputs Ai01 to Ai04 and the digital inputs I09 to I0C they
// double as on the relay: an input is on from 9.80 V, off below 5.00 V, and
// keeps its state in between.
#pragma once
#include "shell/modelcode.h"

inline constexpr int kAnalogSwitchChannels = 4;
inline constexpr int kFirstAnalogSwitchInput = 9; // I09
inline constexpr int kAnalogSwitchOnHundredths = 980;
inline constexpr int kAnalogSwitchOffHundredths = 500;

// Whether analog channel `channel` (1 to 4) drives its digital input on the
// model: every model with analog inputs has the first two, a wide one all four.
constexpr bool AnalogDrivesInput(int modelCode, int channel)
{
    return !(modelCode & MODEL_NO_ANALOG) && channel >= 1 &&
           (channel <= 2 || (channel <= kAnalogSwitchChannels && (modelCode & MODEL_WIDE)));
}

// The digital input's state at a voltage in hundredths of a volt, from the
// state it had.
constexpr int AnalogSwitchState(int was, int hundredths)
{
    if (hundredths >= kAnalogSwitchOnHundredths)
        return 1;
    if (hundredths < kAnalogSwitchOffHundredths)
        return 0;
    return was ? 1 : 0;
}
