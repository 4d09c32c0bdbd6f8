// CLinkView: the link state and relay settings of a view.
//
// A view is bound to at most one relay. Its state says whether it is linked,
// monitoring or transferring a program, what firmware the relay runs, and
// holds the relay settings the view keeps between the commands that read them
// and those that write them back; the data is private, read and set through
// the functions below. What the link asks of the view (timers,
// repaint, the document's station number, the progress dialog) goes to the
// host the state is given when it is made (CLinkHost); a state made without
// one keeps a windowless host of its own, so the link code runs without a
// window.
//
// The decoders read the status and settings replies: each checks every byte it
// uses before it stores anything, and a reply that does not fit changes nothing
// and returns false.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/hexdigit.h"
#include "link/linkhost.h"

// Firmware versions compare as whole hundredths: the version as the relay
// reports it (major, minor and an optional third digit) against a threshold
// of up to three decimals. Result <0, 0, >0 as version is below, equal to or
// above the threshold.
int CompareFirmware(double version, double threshold);
// A firmware text ("3.1", "1.65") read as a decimal number, like atof.
double FirmwareTextValue(const CString& text);
// The version as the status bar shows it: the status reply's text ("3.2")
// with the hundredth digit the relay told ("3.21"); a hundredth of 0 adds
// nothing.
CString FirmwareShownText(const CString& text, int hundredth);
// Firmware above this version tells its version's hundredth ("SRV").
constexpr double kFirmwareWithHundredth = 3.0;

// Digit helpers for reply bytes.
inline bool IsDecDigit(BYTE c) { return c >= '0' && c <= '9'; }
// Two decimal digits of a reply, or -1 when they are not digits.
inline int Dec2(const BYTE* p)
{
    if (!IsDecDigit(p[0]) || !IsDecDigit(p[1]))
        return -1;
    return (p[0] - '0') * 10 + (p[1] - '0');
}
inline bool IsUpperHexDigit(BYTE c) { return IsDecDigit(c) || (c >= 'A' && c <= 'F'); }

// The status reply ("MR", 16 bytes) decoded.
struct ModuleStatus {
    bool running = false;
    int major = 0;
    int minor = 0;
    int modelCode = 0;
    bool passwordSet = false;
    bool ovkEdition = false;
};
bool DecodeStatusReply(const BYTE* reply, ModuleStatus& status);

// The window timers of the link, armed through the link holder's
// LinkSetTimer on the view that holds the link.
enum LinkTimerId : UINT {
    LINK_TIMER_STATUS = 6, // status refresh of a linked relay; the monitoring tick
    LINK_TIMER_READ = 11,  // one-shot: runs the program reader
    LINK_TIMER_WRITE = 12, // one-shot: runs the program writer
};
enum : UINT {
    LINK_STATUS_MS = 400,      // period of the status refresh
    LINK_READ_DELAY_MS = 200,  // from the Read command to the reader
    LINK_WRITE_DELAY_MS = 400, // from the Write command to the writer
};

class CLinkView {
public:
    CLinkView() : m_pHost(&m_OwnHost) {}
    explicit CLinkView(CLinkHost& host) : m_pHost(&host) {}
    CLinkView(const CLinkView&) = delete;
    CLinkView& operator=(const CLinkView&) = delete;

    // The view's answers to the link.
    CLinkHost& Host() const { return *m_pHost; }

    // Link state: linked (and whether over TCP/IP), monitoring, transferring
    // a program, and what was lost on the way.
    bool LinkOpen() const { return m_bLinkOpen != 0; }
    void SetLinkOpen(bool open) { m_bLinkOpen = open ? 1 : 0; }
    bool TcpIpLink() const { return m_bTcpIpLink != 0; }
    void SetTcpIpLink(bool tcp) { m_bTcpIpLink = tcp ? 1 : 0; }
    bool Online() const { return m_bOnline != 0; }
    void SetOnline(bool online) { m_bOnline = online ? 1 : 0; }
    bool Reading() const { return m_bReading != 0; }
    void SetReading(bool reading) { m_bReading = reading ? 1 : 0; }
    bool Writing() const { return m_bWriting != 0; }
    void SetWriting(bool writing) { m_bWriting = writing ? 1 : 0; }
    bool LinkLost() const { return m_bLinkLost != 0; }
    void SetLinkLost(bool lost) { m_bLinkLost = lost ? 1 : 0; }
    // The relay stopped answering while monitored: leaving monitoring takes
    // the link down (port closed, OFFLINE), so that panes, menus and the link
    // agree. A relay that merely stopped running keeps its link.
    bool LinkBroken() const { return m_bLinkBroken != 0; }
    void SetLinkBroken(bool broken) { m_bLinkBroken = broken ? 1 : 0; }
    // The relay was stopped for a program write (and may run again after it).
    bool StoppedForWrite() const { return m_bStoppedForWrite != 0; }
    void SetStoppedForWrite(bool stopped) { m_bStoppedForWrite = stopped ? 1 : 0; }
    bool MonitorRunning() const { return m_bMonitorRunning != 0; }
    void SetMonitorRunning(bool running) { m_bMonitorRunning = running ? 1 : 0; }
    // Whether the input switch panel was up when monitoring was left.
    bool SwitchPanelWasOpen() const { return m_bSwitchPanelWasOpen != 0; }
    void SetSwitchPanelWasOpen(bool open) { m_bSwitchPanelWasOpen = open ? 1 : 0; }

    // The relay: firmware version (as a number and as shown), edition
    // marker, the position of its model in the catalogue, and the range the
    // station search covers.
    float Firmware() const { return m_fFirmware; }
    void SetFirmware(float version) { m_fFirmware = version; }
    const CString& FirmwareText() const { return m_strFirmware; }
    void SetFirmwareText(const CString& text) { m_strFirmware = text; }
    // The version to the hundredth, once "SRV" told it (the status bar's).
    CString FirmwareShown() const { return FirmwareShownText(m_strFirmware, m_nFirmwareHundredth); }
    const CString& EditionMarker() const { return m_strEditionMarker; }
    void SetEditionMarker(const CString& marker) { m_strEditionMarker = marker; }
    int ModuleModelPos() const { return m_nModuleModelPos; }
    void SetModuleModelPos(int position) { m_nModuleModelPos = position; }
    int IdSearchFirst() const { return m_nIdSearchFirst; }
    void SetIdSearchFirst(int station) { m_nIdSearchFirst = station; }
    int IdSearchLast() const { return m_nIdSearchLast; }
    void SetIdSearchLast(int station) { m_nIdSearchLast = station; }

    // Relay settings, kept between the commands that read them and those
    // that write them back.
    int Language() const { return m_nLanguage; }
    void SetLanguage(int language) { m_nLanguage = language; }
    int LcdCharSet() const { return m_nLcdCharSet; }
    void SetLcdCharSet(int charSet) { m_nLcdCharSet = charSet; }
    int EditionFlag() const { return m_nEditionFlag; }
    void SetEditionFlag(int flag) { m_nEditionFlag = flag; }
    int ExtSetting() const { return m_nExtSetting; }
    void SetExtSetting(int setting) { m_nExtSetting = setting; }
    int MemoryKeep() const { return m_nMemoryKeep; }
    void SetMemoryKeep(int keep) { m_nMemoryKeep = keep; }
    int RemoteIoMode() const { return m_nRemoteIoMode; }
    void SetRemoteIoMode(int mode) { m_nRemoteIoMode = mode; }
    int Backlight() const { return m_nBacklight; }
    void SetBacklight(int backlight) { m_nBacklight = backlight; }
    int SrSetting4() const { return m_nSrSetting4; }
    void SetSrSetting4(int setting) { m_nSrSetting4 = setting; }
    int ExpansionUnits() const { return m_nExpansionUnits; }
    void SetExpansionUnits(int units) { m_nExpansionUnits = units; }
    int XrSettingBit0() const { return m_nXrSettingBit0; }
    void SetXrSettingBit0(int bit) { m_nXrSettingBit0 = bit; }
    int XrSettingHigh() const { return m_nXrSettingHigh; }
    void SetXrSettingHigh(int high) { m_nXrSettingHigh = high; }
    int XrSetting() const { return m_nXrSetting; }
    void SetXrSetting(int setting) { m_nXrSetting = setting; }
    // The six "SWM" values, 0 to 5 (0 outside).
    int SwmValue(int i) const { return InRange(i, kSwmValueCount) ? m_nSwmValue[i] : 0; }
    void SetSwmValue(int i, int value);
    const int* SwmValues() const { return m_nSwmValue; }
    void SetSwmValues(const int* values); // all six
    // Setting values 1 to 16 at 0 to 15 (0 outside): the clock rule mode,
    // then its three sets.
    int SettingValue(int i) const { return InRange(i, kSettingValueCount) ? m_nSettingValue[i] : 0; }
    void SetSettingValue(int i, int value);
    const int* SettingValues() const { return m_nSettingValue; }
    void SetSettingValues(const int* values); // all sixteen
    // Analog input channel 0 to 7 (gain 0, offset +0 outside): gain, signed
    // offset and whether the offset is positive. They are the view's own
    // (CLinkHost::AnalogChannel): the link keeps no copy. A signed offset
    // other than 0 sets the sign as well; 0 keeps it ("+0" or "-0").
    int AnalogGain(int channel) const { return m_pHost->AnalogChannel(channel).Gain; }
    void SetAnalogGain(int channel, int gain);
    int AnalogOffset(int channel) const;
    void SetAnalogOffset(int channel, int offset);
    bool AnalogOffsetPositive(int channel) const { return m_pHost->AnalogChannel(channel).OffsetPositive; }
    void SetAnalogOffsetPositive(int channel, bool positive);

    // What the link asks of the view, handed to its host.
    void LinkSetTimer(UINT id, UINT ms) { m_pHost->LinkSetTimer(id, ms); }
    void LinkKillTimer(UINT id) { m_pHost->LinkKillTimer(id); }
    bool IsLinkTimerSet(UINT id) const { return m_pHost->IsLinkTimerSet(id); }
    void LinkRedraw() { m_pHost->LinkRedraw(); }
    void HideTransferProgress() { m_pHost->HideTransferProgress(); }
    void UpdateDataLinkBlocks() { m_pHost->UpdateDataLinkBlocks(); }
    int GetDocStationId() const { return m_pHost->GetDocStationId(); }
    // The station number (0..99) the requests go to while this view holds
    // the link: its document's, which the user sets and which the recovery
    // or the station search changes when the user takes the relay's.
    int Station() const { return m_pHost->GetDocStationId(); }
    void SetDocStationId(int id) { m_pHost->SetDocStationId(id); }
    int ProgramPassword() const { return m_pHost->ProgramPassword(); }
    void SetProgramPassword(int password) { m_pHost->SetProgramPassword(password); }
    void ShowStationNumber(int station) { m_pHost->ShowStationNumber(station); }
    void SetDocModified() { m_pHost->SetDocModified(); }
    bool ModelHasXInputs() const { return m_pHost->ModelHasXInputs(); }
    void ClearCounterValues() { m_pHost->ClearCounterValues(); }
    void RebuildLcdCharMap() { m_pHost->RebuildLcdCharMap(); }
    void DaylightSavingChanged() { m_pHost->DaylightSavingChanged(); }
    void RefreshAnalogGainScreen() { m_pHost->RefreshAnalogGainScreen(); }
    void OnLinkStateChanged() { m_pHost->OnLinkStateChanged(); }

    // Clears the link flags together: not linked, not transferring.
    void ClearLinkOpen();

    // Status reply: firmware version and text, edition marker; false (nothing
    // changed) when the reply does not fit.
    bool ApplyStatusReply(const BYTE* reply, ModuleStatus* status = nullptr);
    // "SR" (16 bytes): language, memory keep, remote I/O, backlight, fourth
    // switch; *diagramMode (when given) is true when byte 8 is '1'.
    bool ApplySRReply(const BYTE* reply, bool* diagramMode = nullptr);
    // What Read and Monitor take from "SR": the language and the memory keep
    // only (the program's other settings stay the program's); false (nothing
    // changed) when the two bytes are not digits.
    bool ApplySRLanguageAndMemoryKeep(const BYTE* reply);
    // Extended "SR" U (23 bytes): language, character set and, unless
    // `withExtSetting` is false (Monitor takes the first two only), the
    // extended setting.
    bool ApplySRUReply(const BYTE* reply, bool withExtSetting = true);
    // Extended "SR" V (14 bytes): the version with its third digit.
    bool ApplySRVReply(const BYTE* reply);
    // "SRM" (18 bytes): the six "SWM" values.
    bool ApplySRMReply(const BYTE* reply);
    // "XR" (12 bytes): expansion units and switches.
    bool ApplyXRReply(const BYTE* reply);
    // "AR" (16 bytes) of analog channel 1..8: gain, offset sign and magnitude.
    bool ApplyARReply(const BYTE* reply, int channel);

private:
    static constexpr int kSwmValueCount = 6;
    static constexpr int kSettingValueCount = 16;
    static bool InRange(int i, int count) { return i >= 0 && i < count; }

    // Link state.
    BYTE m_bLinkOpen = 0;
    BYTE m_bTcpIpLink = 0;
    int m_bOnline = 0;
    float m_fFirmware = 3.0f;
    CString m_strFirmware;
    int m_nFirmwareHundredth = 0; // the third digit of the last "SRV" reply
    CString m_strEditionMarker;
    int m_bReading = 0;
    int m_bWriting = 0;
    int m_bLinkLost = 0;
    int m_bLinkBroken = 0;
    int m_nModuleModelPos = 0;
    int m_bStoppedForWrite = 0;
    int m_bMonitorRunning = 0;
    int m_bSwitchPanelWasOpen = 1;
    int m_nIdSearchFirst = 0;
    int m_nIdSearchLast = 0;

    // Relay settings.
    int m_nLanguage = 1;
    int m_nLcdCharSet = 0;
    int m_nEditionFlag = 0;
    int m_nExtSetting = 0;
    int m_nMemoryKeep = 0;
    int m_nRemoteIoMode = 0;
    int m_nBacklight = 0;
    int m_nSrSetting4 = 0;
    int m_nSwmValue[kSwmValueCount] = {};
    // Values 1 to 16 at [0] to [15]: the clock rule mode, then its three sets.
    int m_nSettingValue[kSettingValueCount] = {0, 3, 0, 1, 10, 0, 3, 2, 2, 11, 1, 1, 1, 1, 1, 1};
    int m_nExpansionUnits = 0;
    int m_nXrSettingBit0 = 0;
    int m_nXrSettingHigh = 0;
    int m_nXrSetting = 0;

    CLinkHost m_OwnHost; // the host of a state made without one
    CLinkHost* m_pHost;
};
