// The settings the ladder front panel's SET page shows and writes. All of
// them are the program's relay settings (CLadderPanel::CurrentSettings reads
// them from the program, ApplySettings stores them there): the System
// Settings dialog, Write and Read use the same ones.
#pragma once

// The relay settings of the SET page, as the program holds them or as the
// linked relay last reported them.
struct LadderPanelSettings {
    int StationId = 0;
    int RemoteIo = 1, Backlight = 0, MKeep = 0;
    int ExpansionUnitCount = 0, IoAlarm = 0, CKeep = 0, ZKeySet = 0;
    // The relay's "XR" second digit as read (I/O alarm + 2 x Z keys); the
    // SET page's write of page 2 sends it with the changed setting in it.
    int IoAlarmZSet = 0;
    int Rs485SetA = 0, Rs485SetB = 0, SignedDataRegisters = 0, CoilRec = 0;
};
