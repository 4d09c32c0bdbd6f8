// The settings of the ladder front panel's SET page that the program does not
// keep: remote I/O, backlight, M and C keep, I/O alarm and its Z setting, the
// two RS485 settings and COIL REC. (the range of coils kept over a stop).
#pragma once

// The relay settings the SET page shows and writes (the values the relay
// last reported, or the program's).
struct LadderPanelSettings {
    int StationId = 0;
    int RemoteIo = 1, Backlight = 0, MKeep = 0;
    int ExpansionUnitCount = 0, IoAlarm = 0, CKeep = 0, ZKeySet = 0, IoAlarmZSet = 0;
    int Rs485SetA = 0, Rs485SetB = 0, SignedDataRegisters = 0, CoilRec = 0;
};

class CLadderSetPageValues {
public:
    // The SET page's own values into the settings record, and back.
    void CopyTo(LadderPanelSettings& s) const
    {
        s.RemoteIo = RemoteIo, s.Backlight = Backlight, s.MKeep = MKeep;
        s.IoAlarm = IoAlarm, s.CKeep = CKeep, s.IoAlarmZSet = IoAlarmZSet;
        s.Rs485SetA = Rs485SetA, s.Rs485SetB = Rs485SetB, s.CoilRec = CoilRec;
    }
    void TakeFrom(const LadderPanelSettings& s)
    {
        RemoteIo = s.RemoteIo, Backlight = s.Backlight, MKeep = s.MKeep;
        IoAlarm = s.IoAlarm, CKeep = s.CKeep, IoAlarmZSet = s.IoAlarmZSet;
        Rs485SetA = s.Rs485SetA, Rs485SetB = s.Rs485SetB, CoilRec = s.CoilRec;
    }
    // The COIL REC. setting (0 to 8).
    int CoilRecSetting() const { return CoilRec; }
    void SetCoilRecSetting(int setting) { CoilRec = setting; }
    // The second RS485 setting.
    int Rs485B() const { return Rs485SetB; }

private:
    int RemoteIo = 1, Backlight = 0, MKeep = 0, IoAlarm = 0, CKeep = 0;
    int Rs485SetA = 0, Rs485SetB = 0, CoilRec = 0, IoAlarmZSet = 0;
};
