// What the ladder view knows of the linked relay and of the exchanges with it:
// the relay's firmware and edition as Link Com Port found them, the station
// range last searched, the program read and write running, a read before
// monitoring with a run waiting for it, and what the last write and read
// left (the relay stopped for the write, its password, the program cleared,
// the expansion units reported).
#pragma once
#include "platform/core/platform.h"

class CRelayTransferState {
public:
    // The relay's version digits ("3.1") and the edition marker ("OVK" when
    // the relay's status says so).
    const CString& FirmwareVersionText() const { return m_Firmware; }
    void SetFirmwareVersionText(const CString& text) { m_Firmware = text; }
    // The version digits from the major and minor version numbers.
    void SetFirmwareDigits(int major, int minor) { m_Firmware.Format("%d.%d", major, minor); }
    const CString& EditionMarker() const { return m_Edition; }
    void SetEditionMarker(const CString& marker) { m_Edition = marker; }
    // 1 while the linked relay runs firmware 3.0 or older.
    int LegacyFirmwareFlag() const { return m_Legacy; }
    void SetLegacyFirmwareFlag(int flag) { m_Legacy = flag; }
    // The station numbers Link Com Port last searched.
    int StationSearchFirst() const { return m_StationFirst; }
    int StationSearchLast() const { return m_StationLast; }
    void SetStationSearch(int first, int last)
    {
        m_StationFirst = first;
        m_StationLast = last;
    }

    // The program read and write, 1 from their command until they end.
    int ProgramReadRunning() const { return m_ReadRunning; }
    void SetProgramReadRunning(int running) { m_ReadRunning = running; }
    int ProgramWriteRunning() const { return m_WriteRunning; }
    void SetProgramWriteRunning(int running) { m_WriteRunning = running; }
    // The read that online mode makes first, and a Run asked for meanwhile.
    int ReadInProgress() const { return m_ReadInProgress; }
    void SetReadInProgress(int reading) { m_ReadInProgress = reading; }
    int RunPending() const { return m_RunPending; }
    void SetRunPending(int pending) { m_RunPending = pending; }
    // Whether any exchange of a whole program runs.
    bool Busy() const { return m_ReadInProgress || m_ReadRunning || m_WriteRunning; }

    // The relay was stopped for a write (or is set running again by online
    // mode).
    int StoppedForWrite() const { return m_StoppedForWrite; }
    void SetStoppedForWrite(int stopped) { m_StoppedForWrite = stopped; }
    // The password the relay accepted last.
    int RelayPassword() const { return m_Password; }
    void SetRelayPassword(int password) { m_Password = password; }
    // The relay being read has a password.
    int ReadRelayLocked() const { return m_ReadLocked; }
    void SetReadRelayLocked(int locked) { m_ReadLocked = locked; }
    // A settings frame of the write failed.
    int SettingsFailed() const { return m_SettingsFailed; }
    void SetSettingsFailed(int failed) { m_SettingsFailed = failed; }
    // "CL" went out, the complete program not yet.
    int RelayProgramCleared() const { return m_Cleared; }
    void SetRelayProgramCleared(int cleared) { m_Cleared = cleared; }
    // The expansion units the relay reported ("ER") when its program was last
    // read; the front panel's status display marks them.
    int RelayExpansionUnitCount() const { return m_ExpansionUnits; }
    void SetRelayExpansionUnitCount(int count) { m_ExpansionUnits = count; }

private:
    CString m_Firmware;
    CString m_Edition;
    int m_Legacy = 0;
    int m_StationFirst = 0;
    int m_StationLast = 99;
    int m_ReadRunning = 0;
    int m_WriteRunning = 0;
    int m_ReadInProgress = 0;
    int m_RunPending = 0;
    int m_StoppedForWrite = 0;
    int m_Password = 0;
    int m_ReadLocked = 0;
    int m_SettingsFailed = 0;
    int m_Cleared = 0;
    int m_ExpansionUnits = 0;
};
