// The input switch panel: buttons that switch the simulated inputs, keys
// and markers, lamps that show the outputs.
#include "simpanels.h"

#include "vorlopcdoc.h"
#include "vorlopcview.h"

namespace {
// Labels of the M and N buttons of the page shown (ids of this panel's own).
enum : UINT { FIRST_M_LABEL = 3200, FIRST_N_LABEL = 3220 };
}

// Only the page boxes go through the map; the switch buttons are recognised by id range in
// OnCommand.
BEGIN_MESSAGE_MAP(CInputSwitchPanel, CDialog)
    ON_CBN_SELCHANGE(CInputSwitchPanel::IDC_M_PAGE, &CInputSwitchPanel::OnMPage)
    ON_CBN_SELCHANGE(CInputSwitchPanel::IDC_N_PAGE, &CInputSwitchPanel::OnNPage)
END_MESSAGE_MAP()

int CInputSwitchPanel::UsableInputs(int code)
{
    // These exact codes come before the bit test below because they share its bits: 8, 10 and 11
    // contain 0x08 and would otherwise give 8 inputs instead of 6.
    if (code == 0x48 || code == 0x4A)
        return 10;
    if (code == 8 || code == 10 || code == 11)
        return 6;
    // The mask is 0x58, so one matching bit is enough: code 0x18 gives 8, code 0x01 gives 6.
    return (code & (0x10 | 0x48)) ? 8 : 6;
}

BOOL CInputSwitchPanel::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The position of an entry is its page number and later a factor: page p holds the numbers 16
    // * p to 16 * p + 15, so the entries must stay in this order.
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
    // SetCurSel sends no CBN_SELCHANGE, so the labels of the first page are written by calling the
    // handlers directly.
    OnMPage();
    OnNPage();
    return TRUE;
}

void CInputSwitchPanel::ShowLook(UINT id, int on, BOOL lamp)
{
    // A look is the window text of a hidden control, copied to the button or lamp. It is written
    // only when it differs, so frequent updates do not repaint unchanged controls.
    CString look;
    GetDlgItemText(lamp ? (on ? IMG_LAMP_ON : IMG_LAMP_OFF) : (on ? IMG_BUTTON_ON : IMG_BUTTON_OFF), look);
    CString now;
    GetDlgItemText(id, now);
    if (now != look)
        SetDlgItemText(id, look);
}

void CInputSwitchPanel::UpdateFromView(CVorloPCView* view)
{
    if (!view || !GetSafeHwnd())
        return;
    const auto& img = view->OperandImage;
    // Control ids count from 0 and the operand image from 1, hence k + 1.
    for (int k = 0; k < 12; ++k) {
        ShowLook(FIRST_I + k, img.I[k + 1], FALSE);
        ShowLook(FIRST_X + k, img.X[k + 1], FALSE);
        ShowLook(FIRST_Y + k, img.Y[k + 1], TRUE);
    }
    for (int k = 0; k < 8; ++k)
        ShowLook(FIRST_Q + k, img.Q[k + 1], TRUE);
    for (int k = 0; k < 4; ++k)
        ShowLook(FIRST_Z + k, img.Z[k + 1], FALSE);
    for (int k = 0; k < 16; ++k) {
        // The image index follows from the page: page 2, button 5 is 37, labelled M25 in
        // hexadecimal. Index 0 on page 0 is no operand and is skipped.
        const int m = 16 * m_nMPage + k, n = 16 * m_nNPage + k;
        if (m >= 1)
            ShowLook(FIRST_M + k, img.M[m], FALSE);
        if (n >= 1)
            ShowLook(FIRST_N + k, img.N[n], FALSE);
    }
}

static void ShowPage(CDialog* dlg, UINT firstButton, UINT firstLabel, const char* prefix, int page)
{
    // Page 0 would begin with number 0, which does not exist, so its first button and label are
    // hidden there.
    if (CWnd* first = dlg->GetDlgItem(firstButton))
        first->ShowWindow(page ? SW_SHOW : SW_HIDE);
    if (CWnd* label = dlg->GetDlgItem(firstLabel))
        label->ShowWindow(page ? SW_SHOW : SW_HIDE);
    for (int k = 0; k < 16; ++k) {
        CString name;
        // Numbers are shown in hexadecimal with at least two digits: page 1, k = 10 gives 26, thus
        // "M1A".
        name.Format("%s%.2X", prefix, 16 * page + k);
        dlg->SetDlgItemText(firstLabel + k, name);
    }
}

void CInputSwitchPanel::OnMPage()
{
    // GetCurSel returns -1 without a selection; that counts as page 0, so the index computed from
    // the page never goes negative.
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
    CVorloPCView* v = m_pView;
    // Other notifications, the page boxes' among them, and clicks without a view go straight to
    // the base class.
    if (HIWORD(DWORD(wParam)) != BN_CLICKED || !v)
        return CDialog::OnCommand(wParam, lParam);
    auto& img = v->OperandImage;
    const int code = v->PanelModelCodeOfDoc();
    const BOOL online = v->Online();
    // Passes a new state on to the device, only while online. The number counts from 1 and is
    // written in hexadecimal, as on the labels.
    auto force = [&](const char* prefix, int number, int state) {
        if (!online)
            return;
        CString name;
        name.Format("%s%02X", prefix, number);
        v->SendCoilForce(name, state);
    };
    const int usable = UsableInputs(code);
    {
        // The lock covers the change of the image and the operand state. The branches release it
        // before force, so that sending does not hold it; otherwise the end of the block releases
        // it.
        auto lock = v->LockDiagram();
        if (id >= FIRST_I && id < UINT(FIRST_I + usable)) {
            const int i = int(id - FIRST_I);
            // With these two codes, the inputs at i = 6 and 7 keep their state when clicked.
            if (!((i == 6 || i == 7) && (code == 0x48 || code == 0x4A)))
                img.I[i + 1] = !img.I[i + 1];
            ShowLook(id, img.I[i + 1], FALSE);
            // SetOperandState counts from 0, the image and force from 1: for i = 2 that is index
            // 2, I[3] and "I03".
            v->SetOperandState("I", i, img.I[i + 1]);
            lock.unlock();
            force("I", i + 1, img.I[i + 1]);
        } else if (id >= 1153 && id <= 1156) {
            const int i = int(id - FIRST_I);
            // Without bit 0x10 the last two ids are refused, and the first two as well if bit 0x08
            // is set. Code 0x08 refuses all four, 0x01 only 1155 and 1156, 0x10 none.
            const bool refused = ((id == 1155 || id == 1156) && !(code & 0x10)) ||
                                 ((id == 1153 || id == 1154) && !(code & 0x10) && (code & 0x08));
            if (!refused) {
                img.I[i + 1] = !img.I[i + 1];
                const int state = img.I[i + 1];
                ShowLook(id, state, FALSE);
                // With both bits set the input is purely on or off; otherwise a voltage goes with
                // the state.
                if ((code & 0x18) == 0x18) {
                    v->SetOperandState("I", i, state);
                } else {
                    // An analog input: on is 9.80 V, off 4.99 V.
                    const int c = i - 8;
                    v->m_afAnalogInput[c + 1] = state ? 9.8f : 4.99f;
                    v->OperandImage.Analog[c + 1] = v->m_afAnalogInput[c + 1];
                    // SendMessage runs the other panel's handler before it returns. The lock is
                    // released first, since a handler that takes it could otherwise block.
                    lock.unlock();
                    CAnalogInputPanel* ai = v->AnalogInputPanel;
                    if (ai && ai->GetSafeHwnd()) {
                        ai->m_anState[c] = !state;
                        // The on button has the id 2013 + 2 * c and the off button the next one: c
                        // = 1 switched off sends 2016.
                        ai->SendMessage(WM_COMMAND, MAKEWPARAM(UINT(2013 + 2 * c + (state ? 0 : 1)), BN_CLICKED), 0);
                    }
                    lock.lock();
                    v->SetOperandState("Ai", c, state);
                    v->SetOperandState("I", i, state);
                    lock.unlock();
                    force("I", i + 1, state);
                }
            }
        } else if (id >= FIRST_X && id < FIRST_X + 12u) {
            const int j = int(id - FIRST_X);
            img.X[j + 1] = !img.X[j + 1];
            ShowLook(id, img.X[j + 1], FALSE);
            v->SetOperandState("X", j, img.X[j + 1]);
            lock.unlock();
            force("X", j + 1, img.X[j + 1]);
        } else if (id >= FIRST_Z && id < FIRST_Z + 4u) {
            const int k = int(id - FIRST_Z);
            img.Z[k + 1] = !img.Z[k + 1];
            ShowLook(id, img.Z[k + 1], FALSE);
            v->SetOperandState("Z", k, img.Z[k + 1]);
            lock.unlock();
            force("Z", k + 1, img.Z[k + 1]);
        } else if ((id >= FIRST_M && id < FIRST_M + 16u) || (id >= FIRST_N && id < FIRST_N + 16u)) {
            const bool m = id < FIRST_N;
            // b counts from 0: page 1, button 10 gives 25, thus image[26] and "M1A". The first
            // button of page 0 gives -1, which the range check drops.
            const int b = 16 * (m ? m_nMPage : m_nNPage) + int(id - (m ? FIRST_M : FIRST_N)) - 1;
            int* image = m ? img.M : img.N;
            if (b >= 0 && b < 64) {
                image[b + 1] = !image[b + 1];
                ShowLook(id, image[b + 1], FALSE);
                v->SetOperandState(m ? "M" : "N", b, image[b + 1]);
                lock.unlock();
                force(m ? "M" : "N", b + 1, image[b + 1]);
            }
        }
    }
    v->Invalidate(FALSE);
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CInputSwitchPanel::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Escape are swallowed, as the dialog would otherwise take them for OK and Cancel
    // and close.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
