// The input switch panel: buttons that switch the simulated inputs, keys
// and markers, lamps that show the outputs.
#include "shell/simpanels/inputpanels.h"

#include "shell/modelcode.h"

#include <algorithm>

namespace {
// Labels of the M and N buttons of the page shown (ids of this panel's own).
enum : UINT { FIRST_M_LABEL = 3200, FIRST_N_LABEL = 3220 };
// The models without analog inputs that still show only six I buttons.
constexpr int kSixInputCodes[] = {MODEL_NO_ANALOG, MODEL_NO_ANALOG | MODEL_TEXT_DISPLAY,
                                  MODEL_NO_ANALOG | MODEL_TEXT_DISPLAY | MODEL_RELAY_LIMIT};
// The analog input's voltage the switch of its input sets: on and off.
constexpr float kSwitchOnVolts = 9.8f, kSwitchOffVolts = 4.99f;
}

BEGIN_MESSAGE_MAP(CInputSwitchPanel, CSimToolPanel)
    ON_CBN_SELCHANGE(CInputSwitchPanel::IDC_M_PAGE, &CInputSwitchPanel::OnMPage)
    ON_CBN_SELCHANGE(CInputSwitchPanel::IDC_N_PAGE, &CInputSwitchPanel::OnNPage)
END_MESSAGE_MAP()

int CInputSwitchPanel::UsableInputs(int code)
{
    if (HasTenInputs(code))
        return 10;
    for (int six : kSixInputCodes)
        if (code == six)
            return 6;
    return (code & (MODEL_WIDE | MODEL_DIGITAL_EIGHT)) ? 8 : 6;
}

BOOL CInputSwitchPanel::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (UINT id : {UINT(IDC_M_PAGE), UINT(IDC_N_PAGE)}) {
        if (auto* combo = static_cast<CComboBox*>(GetDlgItem(id))) {
            combo->ResetContent();
            for (const char* page : {"01-0F", "10-1F", "20-2F", "30-3F"})
                combo->AddString(page);
            combo->SetCurSel(0);
        }
    }
    m_nMPage = m_nNPage = 0;
    // The four looks are held by hidden statics of the template.
    for (UINT id = IMG_BUTTON_ON; id <= IMG_LAMP_OFF; ++id)
        if (CWnd* look = GetDlgItem(id))
            look->ShowWindow(SW_HIDE);
    for (int k = 0; k < 12; ++k) {
        ShowLook(FIRST_I + k, 0, FALSE);
        ShowLook(FIRST_X + k, 0, FALSE);
        ShowLook(FIRST_Y + k, 0, TRUE);
    }
    for (int k = 0; k < 8; ++k)
        ShowLook(FIRST_Q + k, 0, TRUE);
    for (int k = 0; k < 4; ++k)
        ShowLook(FIRST_Z + k, 0, FALSE);
    for (int k = 0; k < 16; ++k) {
        ShowLook(FIRST_M + k, 0, FALSE);
        ShowLook(FIRST_N + k, 0, FALSE);
    }
    OnMPage();
    OnNPage();
    return TRUE;
}

void CInputSwitchPanel::ShowLook(UINT id, int on, BOOL lamp)
{
    CString look;
    GetDlgItemText(lamp ? (on ? IMG_LAMP_ON : IMG_LAMP_OFF) : (on ? IMG_BUTTON_ON : IMG_BUTTON_OFF), look);
    CString now;
    GetDlgItemText(id, now);
    if (now != look)
        SetDlgItemText(id, look);
}

void CInputSwitchPanel::UpdateFromView()
{
    const CSimPanelHost* h = m_pHost;
    if (!h || !GetSafeHwnd())
        return;
    for (int k = 0; k < 12; ++k) {
        ShowLook(FIRST_I + k, h->BitState('I', k), FALSE);
        ShowLook(FIRST_X + k, h->BitState('X', k), FALSE);
        ShowLook(FIRST_Y + k, h->BitState('Y', k), TRUE);
    }
    for (int k = 0; k < 8; ++k)
        ShowLook(FIRST_Q + k, h->BitState('Q', k), TRUE);
    for (int k = 0; k < 4; ++k)
        ShowLook(FIRST_Z + k, h->BitState('Z', k), FALSE);
    for (int k = 0; k < 16; ++k) {
        const int m = 16 * m_nMPage + k, n = 16 * m_nNPage + k;
        if (m >= 1)
            ShowLook(FIRST_M + k, h->BitState('M', m - 1), FALSE);
        if (n >= 1)
            ShowLook(FIRST_N + k, h->BitState('N', n - 1), FALSE);
    }
}

static void ShowPage(CDialog* dlg, UINT firstButton, UINT firstLabel, const char* prefix, int page)
{
    if (CWnd* first = dlg->GetDlgItem(firstButton))
        first->ShowWindow(page ? SW_SHOW : SW_HIDE);
    if (CWnd* label = dlg->GetDlgItem(firstLabel))
        label->ShowWindow(page ? SW_SHOW : SW_HIDE);
    for (int k = 0; k < 16; ++k) {
        CString name;
        name.Format("%s%.2X", prefix, 16 * page + k);
        dlg->SetDlgItemText(firstLabel + k, name);
    }
}

void CInputSwitchPanel::OnMPage()
{
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_M_PAGE)))
        m_nMPage = std::max(0, combo->GetCurSel());
    ShowPage(this, FIRST_M, FIRST_M_LABEL, "M", m_nMPage);
}

void CInputSwitchPanel::OnNPage()
{
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_N_PAGE)))
        m_nNPage = std::max(0, combo->GetCurSel());
    ShowPage(this, FIRST_N, FIRST_N_LABEL, "N", m_nNPage);
}

BOOL CInputSwitchPanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    CSimPanelHost* h = m_pHost;
    if (HIWORD(DWORD(wParam)) != BN_CLICKED || !h)
        return CSimToolPanel::OnCommand(wParam, lParam);
    const int code = h->PanelModelCode();
    // Offline a bit switches only while the program is simulated.
    if (!h->PanelOnline() && !h->PanelSimulating())
        return CSimToolPanel::OnCommand(wParam, lParam);
    // Switches a bit: stored, shown, and forced in a monitored relay.
    auto toggle = [&](char letter, int index) {
        const int state = !h->BitState(letter, index);
        h->SetBitState(letter, index, state);
        ShowLook(id, state, FALSE);
        h->ForceBit(letter, index, state);
    };
    const int usable = UsableInputs(code);
    if (id >= FIRST_I && id < UINT(FIRST_I + usable)) {
        const int i = int(id - FIRST_I);
        // I07 and I08 of the models 0x48 and 0x4A keep their state.
        const int state = (i == 6 || i == 7) && HasTenInputs(code) ? h->BitState('I', i)
                                                                               : !h->BitState('I', i);
        h->SetBitState('I', i, state);
        ShowLook(id, state, FALSE);
        h->ForceBit('I', i, state);
    } else if (id >= FIRST_ANALOG_I && id <= LAST_ANALOG_I) {
        const int i = int(id - FIRST_I);
        const bool refused = (id >= FIRST_WIDE_I && !(code & MODEL_WIDE)) ||
                             (id < FIRST_WIDE_I && !(code & MODEL_WIDE) && (code & MODEL_NO_ANALOG));
        if (!refused) {
            const int state = !h->BitState('I', i);
            ShowLook(id, state, FALSE);
            if ((code & MODEL_DIGITAL_WIDE) == MODEL_DIGITAL_WIDE) {
                h->SetBitState('I', i, state);
            } else {
                // An analog input: on is 9.80 V, off 4.99 V; the analog input
                // panel's hysteresis turns it and writes the input back.
                const int c = int(id - FIRST_ANALOG_I);
                h->SetBitState('I', i, state);
                h->SetAnalogSwitchVolts(c, state ? kSwitchOnVolts : kSwitchOffVolts);
                CAnalogInputPanel* ai = h->AnalogPanel();
                if (ai && ai->GetSafeHwnd()) {
                    ai->m_anState[c] = !state;
                    ai->SendMessage(WM_COMMAND, MAKEWPARAM(UINT(CAnalogInputPanel::FIRST_INDICATOR + 2 * c + (state ? 0 : 1)), BN_CLICKED), 0);
                }
                h->AnalogSwitched(c, state);
                h->ForceBit('I', i, state);
            }
        }
    } else if (id >= FIRST_X && id < FIRST_X + 12u) {
        toggle('X', int(id - FIRST_X));
    } else if (id >= FIRST_Z && id < FIRST_Z + 4u) {
        toggle('Z', int(id - FIRST_Z));
    } else if ((id >= FIRST_M && id < FIRST_M + 16u) || (id >= FIRST_N && id < FIRST_N + 16u)) {
        const bool m = id < FIRST_N;
        const int b = 16 * (m ? m_nMPage : m_nNPage) + int(id - (m ? FIRST_M : FIRST_N)) - 1;
        if (b >= 0 && b < 63)
            toggle(m ? 'M' : 'N', b);
    }
    h->RedrawEditor(FALSE);
    return CSimToolPanel::OnCommand(wParam, lParam);
}

BOOL CInputSwitchPanel::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CSimToolPanel::PreTranslateMessage(pMsg);
}
