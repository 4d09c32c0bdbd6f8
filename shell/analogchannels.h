// The gain and offset of the relay's eight analog input channels, as a
// program keeps them, and the one rule that scales an input by them: the
// scaled value of a channel is gain x input + offset. Set Analog, the V
// dialog, the program file, Write and Read, the front panel's ANALOG SET
// page, the LCD's analog fields and the simulation all read and write one
// object of this class, the one their program holds.
#pragma once

class CAnalogChannels {
public:
    enum { CHANNELS = 8, DEFAULT_GAIN = 10 };

    // Every channel at gain 10 and offset +0.
    CAnalogChannels();

    // Channel k is 0 (A01) to 7 (A08); another k reads as gain 0 and offset
    // +0 and takes no value.
    static bool IsChannel(int k) { return k >= 0 && k < CHANNELS; }

    int Gain(int k) const { return IsChannel(k) ? m_gain[k] : 0; }
    void SetGain(int k, int gain);

    // The offset with its sign.
    int Offset(int k) const { return OffsetPositive(k) ? OffsetMagnitude(k) : -OffsetMagnitude(k); }
    // The magnitude of the offset and its sign, as the program file and the
    // relay's frames carry them. The sign is kept on its own, so that an
    // offset of 0 keeps the sign it was given ("+0" or "-0").
    int OffsetMagnitude(int k) const { return IsChannel(k) ? m_offset[k] : 0; }
    bool OffsetPositive(int k) const { return !IsChannel(k) || m_positive[k]; }

    // A signed offset: its magnitude, and its sign unless it is 0 (then the
    // sign stays as it was).
    void SetOffset(int k, int offset);
    void SetOffsetPositive(int k, bool positive);
    // Magnitude and sign at once.
    void SetOffset(int k, int magnitude, bool positive);

    // The scaled value of channel k at `input` volts: gain x input + offset.
    double Scaled(int k, double input) const { return ScaledAnalogInput(Gain(k), Offset(k), input); }
    static double ScaledAnalogInput(int gain, int offset, double input);

    bool operator==(const CAnalogChannels& o) const;

private:
    int m_gain[CHANNELS];
    int m_offset[CHANNELS] = {}; // magnitudes
    bool m_positive[CHANNELS];
};
