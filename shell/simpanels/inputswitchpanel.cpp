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
// The I buttons: all of them, the six every module has, and the first of
// the inputs an analog input drives (I09) and of a wide model's own (I0B).
constexpr int kInputButtons = 12, kSixInputs = 6;
constexpr int kFirstAnalogInput = int(CInputSwitchPanel::FIRST_ANALOG_I) - int(CInputSwitchPanel::FIRST_I);
constexpr int kFirstWideInput = int(CInputSwitchPanel::FIRST_WIDE_I) - int(CInputSwitchPanel::FIRST_I);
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

bool CInputSwitchPanel::InputLive(int code, int index)
{
    if (index >= 0 && index < UsableInputs(code))
        return true;
    const UINT id = UINT(FIRST_I + index);
    if (id < FIRST_ANALOG_I || id > LAST_ANALOG_I)
        return false;
    // The clicks OnCommand refuses.
    if (id >= FIRST_WIDE_I)
        return (code & MODEL_WIDE) != 0;
    return (code & MODEL_WIDE) || !(code & MODEL_NO_ANALOG);
}

bool CInputSwitchPanel::InputOnModule(int code, int index)
{
    if (index < 0 || index >= kInputButtons)
        return false;
    if (code & MODEL_WIDE)
        return true;
    const bool sixOnly = (code & MODEL_NO_ANALOG) && !(code & MODEL_EIGHT_INPUTS);
    if (sixOnly)
        return index < kSixInputs;
    return index < kSixInputs || (index >= kFirstAnalogInput && index < kFirstWideInput);
}

namespace {

// One row of buttons or lamps: its operand, controls, and how many the
// template holds.
struct OperandRow {
    char letter;
    UINT firstControl, firstLabel;
    int inTemplate;
    BOOL lamp;
};
constexpr OperandRow kRows[] = {
    {'I', CInputSwitchPanel::FIRST_I, CInputSwitchPanel::FIRST_I_LABEL, 12, FALSE},
    {'X', CInputSwitchPanel::FIRST_X, CInputSwitchPanel::FIRST_X_LABEL, 12, FALSE},
    {'Z', CInputSwitchPanel::FIRST_Z, CInputSwitchPanel::FIRST_Z_LABEL, 4, FALSE},
    {'Q', CInputSwitchPanel::FIRST_Q, CInputSwitchPanel::FIRST_Q_LABEL, 8, TRUE},
    {'Y', CInputSwitchPanel::FIRST_Y, CInputSwitchPanel::FIRST_Y_LABEL, 12, TRUE},
};
// The Z row also holds the page choosers of M and N: it stays when empty.
constexpr char kRowKeptEmpty = 'Z';
// Every control id of the template, as ranges, for closing up rows (the
// statics without an operand of their own from 3325 on).
constexpr std::pair<UINT, UINT> kTemplateIds[] = {
    {1145, 1187}, {1216, 1231}, {1245, 1264}, {1407, 1408}, {3100, 3115}, {3200, 3235}, {3240, 3330}};

// Whether button or lamp k of a row is shown for the document's model.
bool Has(const SimOperandCounts& c, const OperandRow& row, int modelCode, int k)
{
    switch (row.letter) {
    case 'I': return c.LackingInputsDisabled || CInputSwitchPanel::InputLive(modelCode, k);
    case 'X': return k < c.X;
    case 'Z': return k < c.Z;
    case 'Q': return k < c.Q;
    case 'Y': return k < c.Y;
    default: return false;
    }
}

CRect ClientRectOf(CWnd* dlg, CWnd* control)
{
    CRect r;
    control->GetWindowRect(&r);
    dlg->ScreenToClient(&r);
    return r;
}

} // namespace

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
    for (UINT id = IMG_BUTTON_ON; id <= IMG_LAMP_OFF; ++id) {
        GetDlgItemText(id, m_Look[id - IMG_BUTTON_ON]);
        if (CWnd* look = GetDlgItem(id))
            look->ShowWindow(SW_HIDE);
    }
    FitToModel();
    for (Shown& s : m_Shown)
        s.control->SetWindowText(m_Look[s.lamp ? 3 : 1]);
    OnMPage();
    OnNPage();
    return TRUE;
}

void CInputSwitchPanel::FitToModel()
{
    m_Shown.clear();
    const int code = m_pHost ? m_pHost->PanelModelCode() : 0;
    const SimOperandCounts counts = m_pHost ? m_pHost->PanelOperandCounts() : SimOperandCounts{};
    // Rows without an operand go, and what lies below moves up: the band
    // from a row's top to the next row's top (the last: as high as the one
    // before it).
    struct Band {
        int top, height;
    };
    std::vector<Band> gone;
    for (std::size_t r = 0; r < std::size(kRows); ++r) {
        const OperandRow& row = kRows[r];
        int shown = 0;
        for (int k = 0; k < row.inTemplate; ++k) {
            CWnd* control = GetDlgItem(row.firstControl + UINT(k));
            CWnd* label = GetDlgItem(row.firstLabel + UINT(k));
            const bool has = m_pHost == nullptr || Has(counts, row, code, k);
            for (CWnd* w : {control, label})
                if (w)
                    w->ShowWindow(has ? SW_SHOW : SW_HIDE);
            if (control && row.letter == 'I' && counts.LackingInputsDisabled)
                control->EnableWindow(InputOnModule(code, k));
            if (has && control) {
                m_Shown.push_back({control, row.letter, k, row.lamp, -1});
                ++shown;
            }
        }
        if (shown > 0 || row.letter == kRowKeptEmpty)
            continue;
        CWnd* title = GetDlgItem(FIRST_ROW_TITLE + UINT(r));
        if (title)
            title->ShowWindow(SW_HIDE);
        CWnd* first = GetDlgItem(row.firstLabel);
        CWnd* next = r + 1 < std::size(kRows) ? GetDlgItem(kRows[r + 1].firstLabel) : nullptr;
        CWnd* before = r > 0 ? GetDlgItem(kRows[r - 1].firstLabel) : nullptr;
        if (!first)
            continue;
        const int top = ClientRectOf(this, first).top;
        int height = 0;
        if (next)
            height = ClientRectOf(this, next).top - top;
        else if (before)
            height = top - ClientRectOf(this, before).top;
        if (height > 0)
            gone.push_back({top, height});
    }
    if (gone.empty())
        return;
    int closed = 0;
    for (const auto& [firstId, lastId] : kTemplateIds)
        for (UINT id = firstId; id <= lastId; ++id) {
            CWnd* w = GetDlgItem(id);
            if (!w)
                continue;
            CRect r = ClientRectOf(this, w);
            int up = 0;
            for (const Band& b : gone)
                if (r.top >= b.top + b.height)
                    up += b.height;
            if (up > 0)
                w->SetWindowPos(nullptr, r.left, r.top - up, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    for (const Band& b : gone)
        closed += b.height;
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - closed, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CInputSwitchPanel::OnDestroy()
{
    m_Shown.clear();
    m_Paged.clear();
    CSimToolPanel::OnDestroy();
}

void CInputSwitchPanel::ShowLook(UINT id, int on, BOOL lamp)
{
    const CString& look = m_Look[lamp ? (on ? 2 : 3) : (on ? 0 : 1)];
    for (std::vector<Shown>* list : {&m_Shown, &m_Paged})
        for (Shown& s : *list)
            if (UINT(s.control->GetDlgCtrlID()) == id) {
                if (s.state != on)
                    s.control->SetWindowText(look);
                s.state = on;
                return;
            }
}

void CInputSwitchPanel::Refresh(std::vector<Shown>& controls, const CSimPanelHost& host, const CString (&looks)[4])
{
    for (Shown& s : controls) {
        if (s.index < 0)
            continue;
        const int on = host.BitState(s.letter, s.index) ? 1 : 0;
        if (on == s.state)
            continue;
        s.state = on;
        s.control->SetWindowText(looks[s.lamp ? (on ? 2 : 3) : (on ? 0 : 1)]);
    }
}

void CInputSwitchPanel::UpdateFromView()
{
    if (!m_pHost || !GetSafeHwnd())
        return;
    Refresh(m_Shown, *m_pHost, m_Look);
    Refresh(m_Paged, *m_pHost, m_Look);
}

void CInputSwitchPanel::BindPage(std::vector<Shown>& into, UINT firstButton, char letter, int page)
{
    into.erase(std::remove_if(into.begin(), into.end(), [letter](const Shown& s) { return s.letter == letter; }),
               into.end());
    for (int k = 0; k < 16; ++k)
        if (CWnd* button = GetDlgItem(firstButton + UINT(k))) {
            // The first button of page 0 has no marker (there is no M00).
            const int index = 16 * page + k - 1;
            into.push_back({button, letter, index, FALSE, -1});
            if (index < 0)
                button->SetWindowText(m_Look[1]);
        }
    if (m_pHost)
        Refresh(into, *m_pHost, m_Look);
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
    BindPage(m_Paged, FIRST_M, 'M', m_nMPage);
}

void CInputSwitchPanel::OnNPage()
{
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_N_PAGE)))
        m_nNPage = std::max(0, combo->GetCurSel());
    ShowPage(this, FIRST_N, FIRST_N_LABEL, "N", m_nNPage);
    BindPage(m_Paged, FIRST_N, 'N', m_nNPage);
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
