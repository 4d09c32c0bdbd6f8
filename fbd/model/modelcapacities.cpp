/*
 * Copies a model record's operand counts field by field into a capacities value, with no range
 * checks here.
 */
#include "fbd/model/modelcapacities.h"

OperandCapacities OperandCapacitiesOf(const CModelType& m)
{
    // A capacity later added to the struct needs its own assignment below, or it keeps its
    // default-initialised value.
    OperandCapacities c;
    c.nInputs = m.Input;
    c.nAnalogInputs = m.AnalogInput;
    c.nAT = m.At;
    c.nAQ = m.Aq;
    c.nDR = m.Dr;
    c.nOutputs = m.Output;
    c.nX = m.X;
    c.nY = m.Y;
    c.nH = m.H;
    c.nHSInputs = m.HsInput;
    c.nL = m.L;
    c.nMarkers = m.Marker;
    c.nNMarkers = m.NMarker;
    c.nPWM = m.Pwm;
    c.nShift = m.Shift;
    c.nTimers = m.Timer;
    c.nCounters = m.Counter;
    c.nRTC = m.Rtc;
    c.nComparators = m.ComparatorAnalog;
    c.nZ = m.Z;
    c.nAS = m.As;
    c.nMD = m.Md;
    c.nPID = m.Pid;
    c.nMX = m.Mx;
    c.nAR = m.Ar;
    c.nMU = m.Mu;
    return c;
}
