// The settings of the ladder front panel's SET page that the program does not
// keep: remote I/O, backlight, M and C keep, I/O alarm and its Z setting, the
// two RS485 settings and COIL REC. (the range of coils kept over a stop).
#pragma once

class CLadderSetPageValues {
public:
    // The COIL REC. setting (0 to 8).
    int CoilRecSetting() const { return CoilRec; }
    void SetCoilRecSetting(int setting) { CoilRec = setting; }
    // The second RS485 setting.
    int Rs485B() const { return Rs485SetB; }

private:
    friend class CLadderPanel;
    int RemoteIo = 1, Backlight = 0, MKeep = 0, IoAlarm = 0, CKeep = 0;
    int Rs485SetA = 0, Rs485SetB = 0, CoilRec = 0, IoAlarmZSet = 0;
};
