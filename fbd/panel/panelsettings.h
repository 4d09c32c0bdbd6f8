// The relay settings the front panel's screens show and edit, kept with the
// program by the view: expansion units, the Z keys, the analog outputs' modes,
// the password, remote I/O, backlight, keep flags, I/O alarm, RS485, the data
// registers' sign, coil record and summer time. The analog inputs' gain and
// offset are the program's own (CPanelDocument::PanelAnalogChannels).
#pragma once

class CPanelSettings {
public:
    // Attached expansion units, 0 to 3.
    int Expansions() const { return ExpansionCount; }
    void SetExpansions(int value) { ExpansionCount = value; }
    // 1 when the arrow keys act as Z01 to Z04 on the home page.
    int ZKeys() const { return ZKeysOn; }
    void SetZKeys(int value) { ZKeysOn = value; }
    // The output mode of analog output i.
    int AqMode(int i) const { return AqOutputMode[i]; }
    void SetAqMode(int i, int value) { AqOutputMode[i] = value; }
    // The program's password, 16 bits, 0 none.
    int Password() const { return ProgramPassword; }
    void SetPassword(int value) { ProgramPassword = value; }
    // Remote I/O: 1 N, 2 M, 3 S.
    int RemoteIo() const { return RemoteIoMode; }
    void SetRemoteIo(int value) { RemoteIoMode = value; }
    // The backlight setting.
    int BacklightMode() const { return Backlight; }
    void SetBacklightMode(int value) { Backlight = value; }
    // Whether the M markers keep their states.
    int KeepM() const { return MKeep; }
    void SetKeepM(int value) { MKeep = value; }
    // Whether the counters keep their values.
    int KeepC() const { return CKeep; }
    void SetKeepC(int value) { CKeep = value; }
    // The I/O alarm setting.
    int Alarm() const { return IoAlarm; }
    void SetAlarm(int value) { IoAlarm = value; }
    // The I/O alarm plus twice the Z keys, as the relay keeps them.
    int ExpansionBits() const { return ExpansionFlags; }
    void SetExpansionBits(int value) { ExpansionFlags = value; }
    // RS485 setting i (0 or 1).
    int Rs485(int i) const { return Rs485Setting[i]; }
    void SetRs485(int i, int value) { Rs485Setting[i] = value; }
    // 1 when the data registers are signed.
    int SignedRegisters() const { return DrSigned; }
    void SetSignedRegisters(int value) { DrSigned = value; }
    // The coil record setting.
    int CoilRecord() const { return CoilRec; }
    void SetCoilRecord(int value) { CoilRec = value; }
    // Summer time: 0 NO, 1 EUROPE, 2 USA, 3 OTHER.
    int SummerMode() const { return SummerTimeMode; }
    void SetSummerMode(int value) { SummerTimeMode = value; }
    // Rule k of summer-time mode m + 1: summer month, summer week, change hour, winter month, winter week.
    int SummerRule(int m, int k) const { return SummerTimeRules[m][k]; }
    void SetSummerRule(int m, int k, int value) { SummerTimeRules[m][k] = value; }

private:
    int ExpansionCount = 0; // attached expansion units, 0 to 3
    int ZKeysOn = 0;        // the arrow keys act as Z01 to Z04 on the home page
    int AqOutputMode[4] = {};
    int ProgramPassword = 0; // 16 bits, 0 none
    int RemoteIoMode = 1;    // 1 N, 2 M, 3 S
    int Backlight = 1;
    int MKeep = 0;
    int CKeep = 1;
    int IoAlarm = 0;
    int ExpansionFlags = 0;
    int Rs485Setting[2] = {};
    int DrSigned = 0;
    int CoilRec = 0;
    int SummerTimeMode = 0; // 0 NO, 1 EUROPE, 2 USA, 3 OTHER
    // Modes 1 to 3: summer month, summer week, change hour, winter month, winter week.
    int SummerTimeRules[3][5] = {{3, 0, 1, 10, 0}, {3, 2, 2, 11, 1}, {1, 1, 1, 1, 1}};
};
