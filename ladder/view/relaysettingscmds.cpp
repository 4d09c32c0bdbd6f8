// The relay settings commands of the ladder view: the relay clock, the analog
// channels, the password, the module language and the system settings. They
// open the dialogs both editors share; the ladder program keeps the values,
// which go to the view's link state before a dialog opens and come back when
// it changed them (the analog channels are not copied: the link reads and
// writes the program's records); the dialogs build and exchange their frames
// as the ladder editor does (its edit-mode character in "SW", its routine).
#include "ladder/view/rq7ladderview.h"
#include "platform/core/bytecodec.h"
#include "ladder/model/ladconstants.h"

#include "ladder/panel/ladderpanel.h"
#include "link/languagedlg.h"
#include "link/linkdlgres.h"
#include "ladder/view/ladderframe.h"
#include "ladder/view/ladres.h"
#include "ladder/view/ladviewlink.h"
#include "ladder/link/onlinerules.h"
#include "link/passworddlg.h"
#include "ladder/view/ladderdocument.h"
#include "link/setanalogdlg.h"
#include "ladder/link/sharededitor.h"
#include "link/setrtcdlg.h"
#include "link/syssettingsdlg.h"
#include "shell/modifiedwatch.h"

namespace {


// A modeless dialog of the view shown over the middle of the view.
void ShowOverView(CWnd* view, CDialog& dlg)
{
    if (view->GetSafeHwnd()) {
        CRect v, d;
        view->GetWindowRect(&v);
        dlg.GetWindowRect(&d);
        dlg.MoveWindow(v.left + v.Width() / 2 - d.Width() / 2, v.top + v.Height() / 2 - d.Height() / 3, d.Width(),
                       d.Height());
    }
    dlg.ShowWindow(SW_SHOW);
}

} // namespace

void CLadViewLink::SetDocModified()
{
    // The program takes what the dialog set; it is modified when its file changed.
    CModifiedWatch watch(m_view.GetDocument());
    m_view.PullRelaySettings();
    watch.Finish();
}

void CLadViewLink::DaylightSavingChanged()
{
    // Only the mode and the user rule (the third set) are the dialog's; the
    // preset sets stay the program's.
    const int* shown = m_view.LinkState().SettingValues();
    int values[LAD_DAYLIGHT_VALUES];
    m_view.Program().GetDaylightValues(values);
    int taken[LAD_DAYLIGHT_VALUES];
    std::copy(std::begin(values), std::end(values), taken);
    taken[0] = shown[0];
    if (shown[0] == LAD_DAYLIGHT_USER_MODE)
        std::copy(shown + LAD_DAYLIGHT_USER_FIRST, shown + LAD_DAYLIGHT_VALUES, taken + LAD_DAYLIGHT_USER_FIRST);
    if (!std::equal(std::begin(values), std::end(values), std::begin(taken))) {
        m_view.Program().SetDaylightValues(taken);
        m_view.MarkModified();
    }
}

AnalogChannelSetting CLadViewLink::AnalogChannel(int channel) const
{
    const BYTE* rec = m_view.Program().Params.Record(PT_ANALOG, channel + 1);
    if (!rec)
        return CLinkHost::AnalogChannel(channel);
    return AnalogChannelSetting{100 * (rec[REC_AI_GAIN_HUNDREDS] & 0x0F) + BcdToInt(rec[REC_AI_GAIN]),
                                BcdToInt(rec[REC_AI_OFFSET]), (rec[REC_AI_OFFSET_SIGN] & 0xF0) == 0};
}

void CLadViewLink::SetAnalogChannel(int channel, const AnalogChannelSetting& setting)
{
    BYTE* rec = m_view.Program().Params.Record(PT_ANALOG, channel + 1);
    if (!rec) {
        CLinkHost::SetAnalogChannel(channel, setting);
        return;
    }
    const int gain = std::clamp(setting.Gain, 0, 999);
    const int offset = std::clamp(setting.OffsetMagnitude, 0, 99);
    rec[REC_AI_GAIN_HUNDREDS] = BYTE(gain / 100);
    rec[REC_AI_GAIN] = BYTE(ToBcd(gain % 100));
    rec[REC_AI_OFFSET_SIGN] = setting.OffsetPositive ? 0x00 : 0x10;
    rec[REC_AI_OFFSET] = BYTE(ToBcd(offset));
}

void CLadViewLink::RebuildLcdCharMap()
{
    // The language dialog chose a language or alphabet: the view takes them
    // at once, and the front panel's LCD draws with the alphabet chosen.
    m_view.Program().LcdLanguage = m_view.LinkState().Language();
    m_view.Program().SecondAlphabet = m_view.LinkState().LcdCharSet();
    if (m_view.Panel()) {
        m_view.Panel()->BuildLcdCharMap();
        if (m_view.PanelMode() && m_view.GetSafeHwnd())
            m_view.Invalidate(FALSE);
    }
}

void CRQ7LADDERView::PushRelaySettings()
{
    lad::CLadLinkView& link = LinkState();
    link.SetLinkOpen(BYTE(LinkOpen() ? 1 : 0));
    link.SetFirmware(FirmwareVersion);
    link.SetFirmwareText(m_Relay.FirmwareVersionText());
    link.SetEditionMarker(m_Relay.EditionMarker());
    link.SetLanguage(LcdLanguage);
    link.SetLcdCharSet(SecondAlphabet);
    link.SetEditionFlag(EditionFlag);
    link.SetExtSetting(SizeModeSetting());
    link.SetMemoryKeep(SystemSettings[LSS_MEMORY_KEEP]);
    link.SetRemoteIoMode(SystemSettings[LSS_REMOTE_IO]);
    link.SetBacklight(SystemSettings[LSS_BACKLIGHT]);
    link.SetSrSetting4(SystemSettings[LSS_COUNTER_KEEP]);
    link.SetExpansionUnits(SystemSettings[LSS_EXPANSION]);
    link.SetXrSettingBit0(SystemSettings[LSS_IO_ALARM]);
    link.SetXrSettingHigh(SystemSettings[LSS_Z_KEYS]);
    // The fourth "SWM" value is the row layout, which these settings do not edit.
    const int swm[6] = {ModuleM1, ModuleM2, ModuleM3, RowLayout, ModuleM5, SignedData};
    link.SetSwmValues(swm);
    int daylight[LAD_DAYLIGHT_VALUES] = {};
    GetDaylightValues(daylight);
    link.SetSettingValues(daylight);
    link.SetProgramPassword(Password);
    TakeLink();
}

void CRQ7LADDERView::PullRelaySettings()
{
    lad::CLadLinkView& link = LinkState();
    LcdLanguage = link.Language();
    SecondAlphabet = link.LcdCharSet();
    SizeModeSetting() = link.ExtSetting();
    SystemSettings[LSS_MEMORY_KEEP] = link.MemoryKeep();
    SystemSettings[LSS_REMOTE_IO] = link.RemoteIoMode();
    SystemSettings[LSS_BACKLIGHT] = link.Backlight();
    SystemSettings[LSS_COUNTER_KEEP] = link.SrSetting4();
    SystemSettings[LSS_EXPANSION] = link.ExpansionUnits();
    SystemSettings[LSS_IO_ALARM] = link.XrSettingBit0();
    SystemSettings[LSS_Z_KEYS] = link.XrSettingHigh();
    ModuleM1 = link.SwmValue(0);
    ModuleM2 = link.SwmValue(1);
    ModuleM3 = link.SwmValue(2);
    ModuleM5 = link.SwmValue(4) >= 6 && link.SwmValue(4) <= 90 ? link.SwmValue(4) : 0;
    const int range = link.SwmValue(5) ? 1 : 0;
    if (range != SignedData)
        ConvertDataRegisterRange(range);
    SignedData = range;
    SetDaylightValues(link.SettingValues());
    Password = link.ProgramPassword() & 0xFFFF;
    PasswordSet = BYTE(Password ? 1 : 0);
}

// The data-register constants follow a change of the register range:
// unsigned turns every negative constant into 0, signed limits every
// positive constant to 32767. References to operands stay as they are.
void CRQ7LADDERView::ConvertDataRegisterRange(int signedRange)
{
    for (int n = 1; n <= 240; ++n) {
        BYTE* rec = Params.Record(PT_DR, n);
        if (!rec)
            continue;
        BYTE* v = rec + REC_DR_VALUE;
        const int kind = v[0] >> 4;
        if (!signedRange && kind == 1) {
            v[0] = v[1] = v[2] = 0;
        } else if (signedRange && kind == 0) {
            const int value = (v[0] & 0x0F) * 10000 + BcdToInt(v[1]) * 100 + BcdToInt(v[2]);
            if (value > 32767) {
                v[0] = 0x03;
                v[1] = 0x27;
                v[2] = 0x67;
            }
        }
    }
}

void CRQ7LADDERView::OnSetClock()
{
    if (SimulationRunning())
        OnSimulator();
    if (!m_ClockDialog)
        m_ClockDialog = std::make_unique<CSetRTCDlg>();
    if (m_ClockDialog->GetSafeHwnd())
        m_ClockDialog->DestroyWindow();
    PushRelaySettings();
    m_ClockDialog->m_pView = &LinkState();
    m_ClockDialog->UseEditor(lad::LadderEditor());
    if (!m_ClockDialog->Create(IDD_SET_RTC, nullptr))
        return;
    m_ClockDialog->UpdateData(FALSE);
    ShowOverView(this, *m_ClockDialog);
}

void CRQ7LADDERView::OnAnalogChannels()
{
    PushRelaySettings();
    CSetAnalogDlg dlg;
    dlg.m_pView = &LinkState();
    dlg.m_bChangedChannelsOnly = true;
    dlg.m_nLowestGain = 1;
    dlg.UseEditor(lad::LadderEditor());
    // The dialog writes the program's records itself: the program is
    // modified when its file changed.
    CModifiedWatch watch(GetDocument());
    dlg.DoModal();
    watch.Finish();
}

void CRQ7LADDERView::OnPassword()
{
    PushRelaySettings();
    BYTE f[64] = {}, r[200] = {};
    lad::CModuleProtocol::BuildFrame(f, "MR", LCI_READ_STATUS);
    if (m_Protocol.Exchange(f, LCI_READ_STATUS, r) != lad::TRANSACT_OK)
        return;
    // The dialogs mark the program modified when they change its password.
    if (!m_PasswordChangeDialog)
        m_PasswordChangeDialog = std::make_unique<CPasswordChangeDlg>();
    if (!m_PasswordSetDialog)
        m_PasswordSetDialog = std::make_unique<CPasswordSetDlg>();
    CDialog* shown = nullptr;
    if (r[12] == '1') {
        CPasswordChangeDlg& dlg = *m_PasswordChangeDialog;
        if (dlg.GetSafeHwnd())
            dlg.DestroyWindow();
        dlg.m_pView = &LinkState();
        dlg.m_strOld.Empty();
        dlg.m_strNew.Empty();
        dlg.UseEditor(lad::LadderEditor());
        if (!dlg.Create(IDD_PASSWORD_CHANGE, nullptr))
            return;
        dlg.UpdateData(FALSE);
        shown = &dlg;
    } else {
        CPasswordSetDlg& dlg = *m_PasswordSetDialog;
        if (dlg.GetSafeHwnd())
            dlg.DestroyWindow();
        dlg.m_pView = &LinkState();
        dlg.m_strPassword.Empty();
        dlg.UseEditor(lad::LadderEditor());
        if (!dlg.Create(IDD_PASSWORD_SET, nullptr))
            return;
        dlg.UpdateData(FALSE);
        shown = &dlg;
    }
    ShowOverView(this, *shown);
}

void CRQ7LADDERView::OnModuleSettings()
{
    PushRelaySettings();
    // The LCD languages of the ladder relays: 1 to 8 on the buttons, 9 on
    // from the list.
    static const char* const kButtons[8] = {"English", "Francais", "Espanol", "Italiano",
                                            "Deutsch", "Portugues", "Chinese", "Polski"};
    CModuleLanguageDlg dlg;
    dlg.m_pButtonTexts = kButtons;
    dlg.m_pListTexts = "Second alphabet\nTurkce";
    dlg.m_pView = &LinkState();
    dlg.UseEditor(lad::LadderEditor());
    // The program is modified when its file changed (the dialog hands a
    // language it chose to the program at once).
    CModifiedWatch watch(GetDocument());
    dlg.DoModal();
    // Cancel after a failed send has put the language back in the link state.
    PullRelaySettings();
    watch.Finish();
}

void CRQ7LADDERView::OnSystemSettings()
{
    PushRelaySettings();
    const int stationBefore = DocumentStationId();
    CSystemSettingsDlg dlg;
    dlg.m_pView = &LinkState();
    dlg.m_bSwm4IsRowLayout = true;
    dlg.UseEditor(lad::LadderEditor());
    // The program is modified when its file changed.
    CModifiedWatch watch(GetDocument());
    const INT_PTR result = dlg.DoModal();
    // What OK stored stays, also when a later frame failed.
    PullRelaySettings();
    watch.Finish();
    if (result != IDOK)
        return;
    LinkState().ShowStationNumber(DocumentStationId());
    // The front panel's SET page shows the new station at once.
    if (m_PanelMode && m_Panel && m_Panel->RefreshSetPage())
        Invalidate(TRUE);
    if (DocumentStationId() != stationBefore)
        UpdateDataLinkAddresses();
}

// The data links of mode 1 take their first link word from the station
// number; the front panel keeps the records, so it does the renumbering.
void CRQ7LADDERView::UpdateDataLinkAddresses()
{
    if (m_Panel)
        m_Panel->UpdateDataLinkBlocks();
}

void CRQ7LADDERView::OnUpdateModuleSettings(CCmdUI* pCmdUI)
{
    LadderModeFlags f;
    f.Link = LinkOpen() != 0;
    f.Online = OnlineMode() != 0;
    f.RunMode = SimulationRunning() != 0;
    f.Busy = m_Relay.Busy();
    // The language is the linked relay's: without one there is nothing to set.
    pCmdUI->Enable(f.Link && LadderCommandStateOf(LMC_MODULE_SETTINGS, f).Enabled);
}

// The clock and the password are the linked relay's: without a link there
// is nothing to set.
void CRQ7LADDERView::OnUpdateSetClock(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(LinkOpen() != 0);
}

void CRQ7LADDERView::OnUpdateSystemSettings(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(LinkOpen() && !OnlineMode());
}
