// The relay's own settings as the program file keeps them, and the program's
// relay password, which only the program file's settings hold. The link keeps its
// copy of the relay settings in the view's link members (read from and sent
// to the relay, edited by the system settings dialog and the front panel);
// the program file keeps the same settings in the view's file settings. These
// two move them between the copies: before a save, after a load, and when a
// view is made (so both start from the program's defaults). The flags digit
// of the expansion settings is made from I/O ALARM and Z SET when it is sent.
// The analog channels' gains and offsets are not among them: the link reads
// and writes the diagram's own (CViewLink::AnalogChannel).
#include "fbd/view/vorlopcview.h"

#include <algorithm>

void CVorloPCView::KeepRelaySettings()
{
    int* s = Settings.SystemSettings;
    s[0] = Link().RemoteIoMode();
    s[1] = Link().Backlight();
    s[2] = Link().MemoryKeep();
    s[3] = Link().SrSetting4();     // C KEEP
    s[4] = Link().XrSettingBit0();  // I/O ALARM
    s[5] = Link().ExpansionUnits(); // I/O NUMBER
    s[6] = Link().XrSettingHigh();  // Z SET
    s[8] = Link().ExtSetting();     // COIL REC.
    for (int i = 0; i < 6; ++i)
        Settings.ModuleSettings[16 + i] = Link().SwmValue(i); // RS485 SET in 16-17, DR SET in 21
}

void CVorloPCView::TakeRelaySettings()
{
    const int* s = Settings.SystemSettings;
    Link().SetRemoteIoMode(s[0]);
    Link().SetBacklight(s[1]);
    Link().SetMemoryKeep(s[2]);
    Link().SetSrSetting4(s[3]);
    Link().SetXrSettingBit0(s[4]);
    Link().SetExpansionUnits(std::clamp(s[5], 0, 3));
    Link().SetXrSettingHigh(s[6]);
    Link().SetExtSetting(s[8]);
    for (int i = 0; i < 6; ++i)
        Link().SetSwmValue(i, Settings.ModuleSettings[16 + i]);
}

int CVorloPCView::ProgramPassword() const { return Settings.RelayPassword(); }

void CVorloPCView::SetProgramPassword(int password)
{
    // The file's "none" stays as it is when none is set again.
    if (password == Settings.RelayPassword())
        return;
    Settings.ModulePassword = password;
    // The front panel shows and asks the same password.
    Panel().Settings().SetPassword(Settings.RelayPassword());
    SetDocModified();
}
