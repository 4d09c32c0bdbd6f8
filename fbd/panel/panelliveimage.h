// The live image of the relay's inputs and outputs the front panel shows:
// written by the simulation and by the monitoring poll, read by the panel's
// lamps and status pages.
#pragma once

class CPanelLiveImage {
public:
    enum { Z_KEYS = 4 }; // the key inputs Z01 to Z04
    // The state of input i (I01 is 0).
    int Input(int i) const { return InputStates[i]; }
    void SetInput(int i, int value) { InputStates[i] = value; }
    // The state of expansion input i.
    int ExpInput(int i) const { return ExpInputStates[i]; }
    void SetExpInput(int i, int value) { ExpInputStates[i] = value; }
    // The state of output i.
    int Output(int i) const { return OutputStates[i]; }
    void SetOutput(int i, int value) { OutputStates[i] = value; }
    // The state of expansion output i.
    int ExpOutput(int i) const { return ExpOutputStates[i]; }
    void SetExpOutput(int i, int value) { ExpOutputStates[i] = value; }
    // The state of marker M i + 1.
    int MarkerM(int i) const { return MarkerMStates[i]; }
    void SetMarkerM(int i, int value) { MarkerMStates[i] = value; }
    // The state of marker N i + 1.
    int MarkerN(int i) const { return MarkerNStates[i]; }
    void SetMarkerN(int i, int value) { MarkerNStates[i] = value; }
    // The state of key input Z i + 1.
    int Z(int i) const { return ZStates[i]; }
    void SetZ(int i, int value) { ZStates[i] = value; }
    // The value of analog input i.
    float AnalogIn(int i) const { return AnalogInValues[i]; }
    void SetAnalogIn(int i, float value) { AnalogInValues[i] = value; }
    // The temperature of AT i + 1.
    float AtTemperature(int i) const { return AtTemperatures[i]; }
    void SetAtTemperature(int i, float value) { AtTemperatures[i] = value; }
    // The value of AT i + 1.
    int AtValue(int i) const { return AtValues[i]; }
    void SetAtValue(int i, int value) { AtValues[i] = value; }
    // The value of AQ i + 1.
    int AqValue(int i) const { return AqValues[i]; }
    void SetAqValue(int i, int value) { AqValues[i] = value; }
    // The raw count of analog input i.
    int AnalogCount(int i) const { return AnalogInCounts[i]; }
    void SetAnalogCount(int i, int value) { AnalogInCounts[i] = value; }

private:
    int InputStates[12] = {};
    int ExpInputStates[12] = {};
    int OutputStates[8] = {};
    int ExpOutputStates[12] = {};
    int MarkerMStates[63] = {};
    int MarkerNStates[63] = {};
    int ZStates[Z_KEYS] = {};
    float AnalogInValues[8] = {};
    float AtTemperatures[4] = {};
    int AtValues[4] = {};
    int AqValues[4] = {};
    int AnalogInCounts[4] = {};
};
