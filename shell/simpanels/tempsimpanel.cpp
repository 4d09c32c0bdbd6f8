// The temperature simulation panel: AT01 to AT04, -100.0 to 600.0 degrees.
// Slider and spin positions run 0..7000 for -100.0..600.0 in tenths.
#include "shell/simpanels/inputpanels.h"

#include <algorithm>

namespace {
constexpr const UINT (&kField)[4] = kChannelFieldIds;
constexpr UINT kFirstSlider = kFirstChannelSlider, kFirstSpin = kFirstChannelSpin;

// Gives the channel whose field has this id, or -1, which callers must test before using it as an
// index.
int FieldChannel(UINT id)
{
    for (int c = 0; c < 4; ++c)
        if (kField[c] == id)
            return c;
    return -1;
}

// -100.0 to 600.0 degrees, in tenths.
constexpr long kLowestTenths = -1000, kHighestTenths = 6000;
constexpr int kDegreeDecimals = 1;

CString Degrees(float v)
{
    CString s;
    s.Format("%4.1f", double(v));
    return s;
}
} // namespace

// A range entry takes consecutive ids from first to last, so channel 0's field has an entry of its
// own.
BEGIN_MESSAGE_MAP(CTempSimPanel, CSimToolPanel)
    ON_CONTROL_RANGE(EN_CHANGE, kField[1], kField[3], &CTempSimPanel::OnFieldChanged)
    ON_CONTROL_RANGE(EN_CHANGE, kField[0], kField[0], &CTempSimPanel::OnFieldChanged)
END_MESSAGE_MAP()

BOOL CTempSimPanel::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int c = 0; c < 4; ++c) {
        m_Field[c].SubclassDlgItem(kField[c], this);
        m_Field[c].SetFormat(NumberFormat::Fixed(kLowestTenths, kHighestTenths, kDegreeDecimals));
        m_Field[c].SetWindowText("000.0");
        m_Slider[c].SubclassDlgItem(kFirstSlider + c, this);
        m_Slider[c].SetRange(0, 7000);
        // Position 1000 stands for 0.0 degrees, matching the field's first text.
        m_Slider[c].SetPos(1000);
        m_Spin[c].SubclassDlgItem(kFirstSpin + c, this);
        m_Spin[c].SetRange(0, 7000);
        m_Spin[c].SetPos(1000);
    }
    // Set last, so that change messages from filling the fields above are ignored and nothing is
    // stored in the host while the dialog is being set up.
    m_bReady = 1;
    return TRUE;
}

void CTempSimPanel::ShowChannel(int c, float value)
{
    if (c < 0 || c > 3 || !GetSafeHwnd())
        return;
    m_Field[c].SetWindowText(Degrees(value));
    const int pos = int(value * 10.0f + 0.0001f) + 1000;
    m_Slider[c].SetPos(pos);
    m_Spin[c].SetPos(pos & 0xFFFF);
}

// Without a host the value is dropped; otherwise the editor is redrawn after each store.
void CTempSimPanel::StoreChannel(int c, float v)
{
    if (c < 0 || c > 3 || !m_pHost)
        return;
    m_pHost->StoreTemperature(c, v);
    m_pHost->RedrawEditor(TRUE);
}

void CTempSimPanel::OnFieldChanged(UINT id)
{
    const int c = FieldChannel(id);
    // While the field holds no readable number, the last value, the slider and the host stay as
    // they are. The test of c comes before it is used as an index.
    const std::optional<float> degrees = !m_bReady || c < 0 ? std::nullopt : PanelFieldValue(m_Field[c]);
    if (!degrees)
        return;
    m_afValue[c] = *degrees;
    // Adding 1000 before the cut to int keeps the sum from going negative, and the extra 0.01
    // absorbs float error: 23.4 gives 1234, -10.0 gives 900.
    const int pos = int(m_afValue[c] * 10.0f + 1000.01f);
    m_Slider[c].SetPos(pos);
    m_Spin[c].SetPos(pos & 0xFFFF);
    StoreChannel(c, m_afValue[c]);
}

void CTempSimPanel::OnHScroll(UINT code, UINT nPos, CScrollBar* bar)
{
    const int c = bar ? bar->GetDlgCtrlID() - int(kFirstSlider) : -1;
    if (c >= 0 && c < 4) {
        // A reference, so the steps below change the kept value itself. A page step is one degree,
        // held within the limits: -99.5 goes to -100.0. Dragging to 1234 gives 23.4, and other
        // codes just show the value again.
        float& v = m_afValue[c];
        if (code == TB_PAGEUP)
            v = std::max(-100.0f, v - 1.0f);
        else if (code == TB_PAGEDOWN)
            v = std::min(600.0f, v + 1.0f);
        else if (code == TB_THUMBTRACK)
            v = float(m_Slider[c].GetPos() - 1000) * 0.1f;
        ShowChannel(c, v);
    }
    CSimToolPanel::OnHScroll(code, nPos, bar);
}

void CTempSimPanel::OnVScroll(UINT code, UINT nPos, CScrollBar* bar)
{
    const int c = bar ? bar->GetDlgCtrlID() - int(kFirstSpin) : -1;
    // Only the text is set here; the field's change message then leads to OnFieldChanged, which
    // updates the slider, the kept value and the host. Position 995 shows -0.5.
    if (c >= 0 && c < 4)
        m_Field[c].SetWindowText(Degrees(float(m_Spin[c].GetPos() - 1000) * 0.1f));
    CSimToolPanel::OnVScroll(code, nPos, bar);
}

BOOL CTempSimPanel::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Esc end here, so Esc does not reach the base class, where it would hide the panel.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CSimToolPanel::PreTranslateMessage(pMsg);
}
