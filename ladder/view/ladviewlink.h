// The ladder view's answers to its link state: the view's timers, the
// document's station number, the status panes that show the link flags and
// the station, the progress window, and the settings the relay dialogs
// changed.
#pragma once
#include "link/linkhost.h"

class CRQ7LADDERView;

class CLadViewLink : public CLinkHost {
public:
    explicit CLadViewLink(CRQ7LADDERView& view) : m_view(view) {}
    void LinkSetTimer(UINT id, UINT ms) override;
    void LinkKillTimer(UINT id) override;
    void HideTransferProgress() override;
    int GetDocStationId() const override;
    void SetDocStationId(int id) override;
    // The station number was adopted from the relay: the data-link entries follow it.
    void UpdateDataLinkBlocks() override;
    void OnLinkStateChanged() override;
    void ShowStationNumber(int station) override;
    // The relay settings dialogs changed the settings: the program takes them.
    void SetDocModified() override;
    void RebuildLcdCharMap() override;
    // The clock dialog's daylight-saving mode and user rule become the program's.
    void DaylightSavingChanged() override;
    // The analog channels are the program's records of A01 to A08: the
    // dialogs read and write them there.
    AnalogChannelSetting AnalogChannel(int channel) const override;
    void SetAnalogChannel(int channel, const AnalogChannelSetting& setting) override;

private:
    CRQ7LADDERView& m_view;
};
