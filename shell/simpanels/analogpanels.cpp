// The analog panels of the simulation: the analog input panel for Ai01 to
// Ai04 (which also drive the inputs I09 to I0C) and the analog simulation
// panel for the extension inputs Ai05 to Ai08. Slider and spin positions
// are hundredths of a volt, 0 to 999.
#include "shell/simpanels/inputpanels.h"

#include "shell/analogswitch.h"
#include "shell/modelcode.h"

#include <algorithm>

namespace {

// Gathers the three control ids of one channel. ChannelOf takes a pointer to one of these members,
// so a single search serves fields, sliders and spins.
struct ChannelIds {
    UINT field, slider, spin;
};
// Analog input panel: Ai01..Ai04.
constexpr ChannelIds InputIds(UINT c)
{
    return {CAnalogInputPanel::FIRST_FIELD + c, CAnalogInputPanel::FIRST_SLIDER + c, CAnalogInputPanel::FIRST_SPIN + c};
}
constexpr ChannelIds kInputIds[4] = {InputIds(0), InputIds(1), InputIds(2), InputIds(3)};
constexpr UINT kFirstIndicator = CAnalogInputPanel::FIRST_INDICATOR;
// The channel labels "Ai01 I09" and on.
constexpr UINT kFirstInputLabel = 2030;
// The channels of a model without the wide housing: Ai01 and Ai02.
constexpr int kNarrowChannels = 2;
// Analog simulation panel: Ai05..Ai08 and their scaled fields.
constexpr ChannelIds SimIds(UINT c)
{
    // The field ids come from a table because they do not run on from the first: channel 0 gives
    // 1366, 1146 and 1362, channel 1 gives 1004, 1147 and 1363.
    return {kChannelFieldIds[c], kFirstChannelSlider + c, kFirstChannelSpin + c};
}
constexpr ChannelIds kSimIds[4] = {SimIds(0), SimIds(1), SimIds(2), SimIds(3)};
constexpr UINT kFirstScaled = CAnalogSimPanel::FIRST_SCALED;
constexpr UINT kModeButton = CAnalogSimPanel::IDC_MODE_BUTTON, kFirstScaledLabel = 1390, kScaledColumn = 1389;
// Slider positions in hundredths of a volt: the range, and one page step.
constexpr int kHighestPosition = 999, kPageStep = 100;
// The values the state pictures of the analog input panel set.
constexpr int kOnPictureHundredths = 980, kOffPictureHundredths = 499;
// The fields: volts 0.00 to 9.99; the scaled column 00.00 to 39.96 (four
// times the volts).
constexpr int kVoltDecimals = 2, kScaledWhole = 2;
constexpr long kHighestScaled = 3996;
const NumberFormat kVoltFormat = NumberFormat::Fixed(0, kHighestPosition, kVoltDecimals);
const NumberFormat kScaledFormat = NumberFormat::Fixed(0, kHighestScaled, kVoltDecimals, kScaledWhole);
constexpr float kScale = 4.0f;

// A page step from `volts` by `pages` (+1 or -1), kept within the range.
float PagedVolts(float volts, int pages)
{
    // Counting in whole hundredths keeps float error out of repeated steps. From 9.50 V a page up
    // gives 950 + 100 = 1050, clamped to 999; from 0.40 V a page down gives -60, clamped to 0.
    return HundredthsToVolts(std::clamp(VoltsToHundredths(volts) + pages * kPageStep, 0, kHighestPosition));
}

int ChannelOf(const ChannelIds (&ids)[4], UINT id, UINT ChannelIds::*which)
{
    for (int c = 0; c < 4; ++c)
        if (ids[c].*which == id)
            return c;
    // An id outside the table gives -1, which callers must test before they index a channel's
    // arrays.
    return -1;
}

CString Volts(float v, const char* format)
{
    CString s;
    s.Format(format, double(v));
    return s;
}

} // namespace

// ---------------------------------------------------------------- Ai01..Ai04

BEGIN_MESSAGE_MAP(CAnalogInputPanel, CSimToolPanel)
    ON_CONTROL_RANGE(EN_CHANGE, kInputIds[0].field, kInputIds[3].field, &CAnalogInputPanel::OnFieldChanged)
END_MESSAGE_MAP()

BOOL CAnalogInputPanel::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int c = 0; c < 4; ++c) {
        m_Field[c].SubclassDlgItem(kInputIds[c].field, this);
        m_Field[c].SetFormat(kVoltFormat);
        m_Slider[c].SubclassDlgItem(kInputIds[c].slider, this);
        m_Slider[c].SetRange(0, kHighestPosition);
        m_Spin[c].SubclassDlgItem(kInputIds[c].spin, this);
        m_Spin[c].SetRange(0, kHighestPosition);
    }
    for (int k = 0; k < 8; ++k) {
        m_Indicator[k].SubclassDlgItem(kFirstIndicator + k, this);
        m_Indicator[k].Invalidate();
    }
    // Without I0B and I0C the model has Ai01 and Ai02 only: the rows of the
    // other two are hidden and the window ends above them.
    if (m_pHost && !(m_pHost->PanelModelCode() & MODEL_WIDE)) {
        // The topmost hidden control in client coordinates. It stays empty when none of the
        // controls exists, and the window then keeps its height.
        CRect firstGone;
        for (int c = kNarrowChannels; c < 4; ++c)
            for (UINT id : {kInputIds[c].field, kInputIds[c].slider, kInputIds[c].spin, kFirstInputLabel + UINT(c),
                            kFirstIndicator + UINT(2 * c), kFirstIndicator + UINT(2 * c + 1)})
                if (CWnd* w = GetDlgItem(id)) {
                    w->ShowWindow(SW_HIDE);
                    CRect r;
                    w->GetWindowRect(&r);
                    ScreenToClient(&r);
                    if (firstGone.IsRectEmpty() || r.top < firstGone.top)
                        firstGone = r;
                }
        CRect window, client;
        GetWindowRect(&window);
        GetClientRect(&client);
        // Only the client part below the first hidden row is taken off, so caption and frame keep
        // their size: a window of 300 with a client height of 270 and a row at 150 becomes 300 -
        // (270 - 150) = 180.
        if (!firstGone.IsRectEmpty() && firstGone.top < client.Height())
            SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - (client.Height() - firstGone.top),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The values live in the panel object, which outlasts its window, so a window opened again
    // shows the last voltages.
    for (int c = 0; c < 4; ++c)
        SetChannelValue(c, m_afValue[c]);
    return TRUE;
}

void CAnalogInputPanel::SetChannelValue(int c, float value)
{
    if (c < 0 || c > 3 || !GetSafeHwnd())
        return;
    // Changing the text raises EN_CHANGE, so OnFieldChanged runs before this call returns and
    // brings m_anState and the host up to date. Callers that store afterwards rely on that.
    m_Field[c].SetWindowText(Volts(value, "%.2f"));
    const int pos = VoltsToHundredths(value);
    m_Spin[c].SetPos(pos & 0xFFFF);
    m_Slider[c].SetPos(pos);
}

void CAnalogInputPanel::UpdateChannelState(int c, int p)
{
    if (c < 0 || c > 3)
        return;
    // The new state depends on the old one as well as on the position, so each change has to pass
    // through here in order. It is kept even without a window; only the pictures need one.
    m_anState[c] = AnalogSwitchState(m_anState[c], p);
    if (!GetSafeHwnd())
        return;
    m_Indicator[2 * c].m_bLatched = m_anState[c] == 1;
    m_Indicator[2 * c + 1].m_bLatched = m_anState[c] == 0;
    m_Indicator[2 * c].Invalidate();
    m_Indicator[2 * c + 1].Invalidate();
}

void CAnalogInputPanel::StoreChannel(int c, float v)
{
    if (c < 0 || c > 3 || !m_pHost)
        return;
    // The digital state sent is the one UpdateChannelState left last, so that must have run for
    // this voltage first. The redraw follows the store so that the editor draws the new value.
    m_pHost->StoreAnalogInput(c, v, m_anState[c]);
    m_pHost->RedrawEditor(TRUE);
}

void CAnalogInputPanel::OnFieldChanged(UINT id)
{
    const int c = ChannelOf(kInputIds, id, &ChannelIds::field);
    // The channel is tested before it indexes m_Field. A half-typed text leaves value, slider and
    // host as they were.
    const std::optional<float> volts = c < 0 ? std::nullopt : PanelFieldValue(m_Field[c]);
    if (!volts)
        return;
    const int pos = VoltsToHundredths(*volts);
    // Going through hundredths makes the stored float agree with the slider and spin positions.
    // The text is not written back, as that would raise EN_CHANGE again and disturb the typing.
    m_afValue[c] = HundredthsToVolts(pos);
    m_Spin[c].SetPos(pos & 0xFFFF);
    m_Slider[c].SetPos(pos);
    UpdateChannelState(c, pos);
    StoreChannel(c, m_afValue[c]);
}

void CAnalogInputPanel::OnHScroll(UINT code, UINT, CScrollBar* bar)
{
    // A null bar or one that is not a slider of this panel counts as channel 0.
    int c = bar ? ChannelOf(kInputIds, UINT(bar->GetDlgCtrlID()), &ChannelIds::slider) : -1;
    if (c < 0)
        c = 0;
    float& v = m_afValue[c];
    // Page up moves a trackbar towards its minimum, hence -1: 2.50 V becomes 1.50 V. Codes not
    // listed leave the voltage alone, and it is shown and stored again.
    if (code == TB_PAGEUP)
        v = PagedVolts(v, -1);
    else if (code == TB_PAGEDOWN)
        v = PagedVolts(v, 1);
    else if (code == TB_THUMBTRACK)
        v = HundredthsToVolts(m_Slider[c].GetPos());
    SetChannelValue(c, v);
    StoreChannel(c, v);
}

void CAnalogInputPanel::OnVScroll(UINT code, UINT, CScrollBar* bar)
{
    // A spin button ends its scrolling with a further message of another code, which carries no
    // new position.
    if (code != SB_THUMBPOSITION)
        return;
    int c = bar ? ChannelOf(kInputIds, UINT(bar->GetDlgCtrlID()), &ChannelIds::spin) : -1;
    if (c < 0)
        c = 0;
    m_afValue[c] = HundredthsToVolts(m_Spin[c].GetPos());
    SetChannelValue(c, m_afValue[c]);
    StoreChannel(c, m_afValue[c]);
}

BOOL CAnalogInputPanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    if (HIWORD(DWORD(wParam)) == BN_CLICKED && id >= kFirstIndicator && id < kFirstIndicator + 8) {
        // The pictures come in pairs, on before off. Id 2018 is offset 5: 5 / 2 gives channel 2,
        // and the odd offset sets 4.99 V. CInputSwitchPanel sends the same click message to switch
        // an analog channel, so this arithmetic and the id order bind both panels.
        const int c = int(id - kFirstIndicator) / 2;
        m_afValue[c] = HundredthsToVolts((id - kFirstIndicator) % 2 == 0 ? kOnPictureHundredths : kOffPictureHundredths);
        SetChannelValue(c, m_afValue[c]);
        StoreChannel(c, m_afValue[c]);
    }
    return CSimToolPanel::OnCommand(wParam, lParam);
}

BOOL CAnalogInputPanel::PreTranslateMessage(MSG* pMsg)
{
    // Swallowed here, because a dialog otherwise takes Enter as OK and Escape as Cancel.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CSimToolPanel::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- Ai05..Ai08

BEGIN_MESSAGE_MAP(CAnalogSimPanel, CSimToolPanel)
    ON_CONTROL_RANGE(EN_CHANGE, kSimIds[1].field, kSimIds[3].field, &CAnalogSimPanel::OnFieldChanged)
    ON_CONTROL_RANGE(EN_CHANGE, kSimIds[0].field, kSimIds[0].field, &CAnalogSimPanel::OnFieldChanged)
    ON_CONTROL_RANGE(EN_CHANGE, kFirstScaled, kFirstScaled + 3, &CAnalogSimPanel::OnScaledChanged)
    ON_BN_CLICKED(kModeButton, &CAnalogSimPanel::OnModeButton)
END_MESSAGE_MAP()

BOOL CAnalogSimPanel::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int c = 0; c < 4; ++c) {
        m_Field[c].SubclassDlgItem(kSimIds[c].field, this);
        m_Scaled[c].SubclassDlgItem(kFirstScaled + c, this);
        m_Field[c].SetFormat(kVoltFormat);
        m_Scaled[c].SetFormat(kScaledFormat);
        m_Scaled[c].SetValue(0);
        m_Slider[c].SubclassDlgItem(kSimIds[c].slider, this);
        m_Slider[c].SetRange(0, kHighestPosition);
        m_Spin[c].SubclassDlgItem(kSimIds[c].spin, this);
        m_Spin[c].SetRange(0, kHighestPosition);
    }
    // Must be measured before ApplyMode resizes the window. The reduced form ends at the left edge
    // of the scaled column; without that control both forms have the same size.
    GetWindowRect(&m_FullRect);
    m_ReducedRect = m_FullRect;
    if (CWnd* column = GetDlgItem(kScaledColumn)) {
        CRect r;
        column->GetWindowRect(&r);
        m_ReducedRect.right = r.left;
    }
    // The mode has to be known before any field text is set, since OnFieldChanged and
    // OnScaledChanged both test it.
    m_nScaledMode = m_pHost ? m_pHost->AnalogCurrentForm() : 0;
    ApplyMode();
    for (int c = 0; c < 4; ++c) {
        m_afValue[c] = m_pHost ? m_pHost->AnalogSliderVolts(c) : 0.0f;
        ShowChannel(c, m_afValue[c]);
    }
    return TRUE;
}

void CAnalogSimPanel::ShowChannel(int c, float value)
{
    if (c < 0 || c > 3 || !GetSafeHwnd())
        return;
    const int pos = VoltsToHundredths(value);
    // Moving a slider from code sends no scroll message, so this does not come back through
    // OnHScroll. The text set last does raise OnFieldChanged, which stores the value.
    m_Slider[c].SetPos(pos);
    m_Spin[c].SetPos(pos & 0xFFFF);
    m_Field[c].SetWindowText(Volts(value, "%4.2f"));
}

void CAnalogSimPanel::StoreChannel(int c, float value)
{
    if (c < 0 || c > 3 || !m_pHost)
        return;
    m_pHost->StoreAnalogSlider(c, value);
    m_pHost->RedrawEditor(TRUE);
}

void CAnalogSimPanel::OnFieldChanged(UINT id)
{
    const int c = ChannelOf(kSimIds, id, &ChannelIds::field);
    // A field that OnInitDialog has not attached yet has no window and gives no value.
    const std::optional<float> volts = c < 0 || !m_Field[c].GetSafeHwnd() ? std::nullopt : PanelFieldValue(m_Field[c]);
    if (!volts)
        return;
    m_afValue[c] = *volts;
    const int pos = VoltsToHundredths(m_afValue[c]);
    m_Slider[c].SetPos(pos);
    m_Spin[c].SetPos(pos & 0xFFFF);
    CString scaled = Volts(m_afValue[c] * kScale, "%4.2f");
    // The scaled format has two whole digits: 2.40 V gives "9.60", padded to "09.60", while 5.00 V
    // already gives "20.00".
    if (scaled.GetLength() < 5)
        scaled = "0" + scaled;
    if (m_afValue[c] * kScale != 0.0f && !m_nScaledMode)
        m_Scaled[c].SetWindowText(scaled);
    StoreChannel(c, m_afValue[c]);
}

void CAnalogSimPanel::OnScaledChanged(UINT id)
{
    const int c = int(id) - int(kFirstScaled);
    // In plain mode OnFieldChanged writes the scaled text itself. Leaving here keeps that change
    // from being divided back into volts and starting a loop.
    if (!m_nScaledMode || c < 0 || c > 3 || !m_Scaled[c].GetSafeHwnd())
        return;
    const std::optional<float> x = PanelFieldValue(m_Scaled[c]);
    if (!x)
        return;
    m_afValue[c] = *x / kScale;
    // OnFieldChanged runs within this call and replaces m_afValue with the two decimals shown:
    // 10.01 gives 2.5025, the text "2.50" and the value 2.50. In scaled mode it leaves the scaled
    // text alone, so the typing is not disturbed.
    m_Field[c].SetWindowText(Volts(m_afValue[c], "%4.2f"));
    const int pos = VoltsToHundredths(m_afValue[c]);
    m_Slider[c].SetPos(pos);
    m_Spin[c].SetPos(pos & 0xFFFF);
    StoreChannel(c, m_afValue[c]);
}

void CAnalogSimPanel::OnModeButton()
{
    m_nScaledMode = !m_nScaledMode;
    // The host returns a reference, so this assignment keeps the form in the editor, where
    // OnInitDialog reads it at the next opening.
    if (m_pHost)
        m_pHost->AnalogCurrentForm() = m_nScaledMode;
    ApplyMode();
}

void CAnalogSimPanel::ApplyMode()
{
    const BOOL scaled = m_nScaledMode != 0;
    for (int c = 0; c < 4; ++c) {
        if (CWnd* label = GetDlgItem(kFirstScaledLabel + c))
            label->ShowWindow(scaled ? SW_SHOW : SW_HIDE);
        // In the scaled form the volts only follow the scaled column, so their controls take no
        // input.
        for (UINT id : {kSimIds[c].field, kSimIds[c].slider, kSimIds[c].spin})
            if (CWnd* w = GetDlgItem(id))
                w->EnableWindow(!scaled);
    }
    CString caption;
    // The caption names the form a click leads to, not the present one. The literals serve when
    // the string resource cannot be loaded.
    if (!caption.LoadString(scaled ? IDS_ANALOG_SCALED_MODE : IDS_ANALOG_PLAIN_MODE))
        caption = scaled ? "Volts" : "Scaled";
    SetDlgItemText(kModeButton, caption);
    const CRect& r = scaled ? m_FullRect : m_ReducedRect;
    // Only width and height are used. The rectangles hold the screen position from the opening,
    // and the user may have moved the window since.
    SetWindowPos(nullptr, 0, 0, r.Width(), r.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CAnalogSimPanel::OnHScroll(UINT code, UINT, CScrollBar* bar)
{
    const int c = bar ? ChannelOf(kSimIds, UINT(bar->GetDlgCtrlID()), &ChannelIds::slider) : -1;
    if (c < 0)
        return;
    float& v = m_afValue[c];
    if (code == TB_PAGEUP)
        v = PagedVolts(v, -1);
    else if (code == TB_PAGEDOWN)
        v = PagedVolts(v, 1);
    else if (code == TB_THUMBTRACK)
        v = HundredthsToVolts(m_Slider[c].GetPos());
    else
        return;
    ShowChannel(c, v); // the field's change stores the channel
}

void CAnalogSimPanel::OnVScroll(UINT, UINT, CScrollBar* bar)
{
    const int c = bar ? ChannelOf(kSimIds, UINT(bar->GetDlgCtrlID()), &ChannelIds::spin) : -1;
    if (c < 0)
        return;
    // Writing the text is enough: OnFieldChanged then takes the value, moves the slider and stores
    // the channel.
    m_Field[c].SetWindowText(Volts(HundredthsToVolts(m_Spin[c].GetPos()), "%4.2f"));
}

BOOL CAnalogSimPanel::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CSimToolPanel::PreTranslateMessage(pMsg);
}
