// CLinkHost: what the link state of a view (CLinkView) asks of its owner.
//
// The link code changes the link state and, as it does, asks the view that
// owns it to arm or stop its timers, repaint, hide the transfer progress, read
// or take the document's station number and the program's password, mark the
// document changed and let the relay dialogs' settings reach the view. Each
// editor's view answers through an adapter of its own; the defaults here
// answer without a window: the timers are kept in a set (IsLinkTimerSet), the
// station number, the password and the analog channels are kept here and
// every other request is ignored.
#pragma once

#include "platform/core/cstring.h"

#include <set>

// One analog input channel's settings as the relay takes them: gain, the
// magnitude of the offset and its sign.
struct AnalogChannelSetting {
    int Gain = 10;
    int OffsetMagnitude = 0;
    bool OffsetPositive = true;
};

class CLinkHost {
public:
    CLinkHost() = default;
    virtual ~CLinkHost() = default;

    // The view's timers (the LINK_TIMER_ ids and the editors' own).
    virtual void LinkSetTimer(UINT id, UINT ms);
    virtual void LinkKillTimer(UINT id);
    // Whether a timer is running, as far as the default timer hooks know.
    bool IsLinkTimerSet(UINT id) const { return m_timers.count(id) != 0; }

    virtual void LinkRedraw() {}
    virtual void HideTransferProgress() {}
    // The station number was adopted from the relay: the data links follow it.
    virtual void UpdateDataLinkBlocks() {}
    // The document's station number.
    virtual int GetDocStationId() const { return m_nDocStationId; }
    virtual void SetDocStationId(int id) { m_nDocStationId = id; }
    // The program's relay password, four hexadecimal digits as a number
    // (0: none): the one the program keeps with itself, that the password
    // dialogs and an accepted password prompt set and that the writers send.
    // It lives with the program, never in the link state.
    virtual int ProgramPassword() const { return m_nProgramPassword; }
    virtual void SetProgramPassword(int password) { m_nProgramPassword = password; }
    // The analog input channels' gain and offset (channel 0 to 7): the
    // program's own, which Set Analog, Read and Write use in place. They
    // live with the program, never in the link state.
    enum { ANALOG_CHANNELS = 8 };
    virtual AnalogChannelSetting AnalogChannel(int channel) const;
    virtual void SetAnalogChannel(int channel, const AnalogChannelSetting& setting);
    // The station number shown in the status bar changed.
    virtual void ShowStationNumber(int station) { (void)station; }
    // The relay dialogs' hooks: the document changed; the document's model
    // has X inputs; every counter's current value back to 0; the LCD
    // character map and the front panel's analog gain screen follow the
    // settings.
    virtual void SetDocModified() {}
    virtual bool ModelHasXInputs() const { return true; }
    virtual void ClearCounterValues() {}
    virtual void RebuildLcdCharMap() {}
    virtual void RefreshAnalogGainScreen() {}
    // The clock dialog set the daylight-saving mode (and, in mode 3, the
    // user rule) in the link state's setting values: an editor that keeps
    // them in its program takes them there.
    virtual void DaylightSavingChanged() {}
    // The link flags changed (the view shows them in its status panes).
    virtual void OnLinkStateChanged() {}

private:
    int m_nDocStationId = 0;
    int m_nProgramPassword = 0;
    AnalogChannelSetting m_analog[ANALOG_CHANNELS];
    std::set<UINT> m_timers;
};
