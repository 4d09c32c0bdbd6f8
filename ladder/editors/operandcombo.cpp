// The operand kind list and its channel pickers.
#include "ladder/editors/operandcombo.h"
#include "ladder/editors/editorres.h"

#include "platform/gui/notify.h"

namespace {

// Runs the operand kind list and the two channel pickers it opens. Choosing A, AT or AQ makes
// OnSelChange create the pickers if needed, reset the matching one, place it beside the list and
// post a message to the page. Clicks inside a picker set its form and register and post a second
// kind of message. PickerOperand then turns the shown picker's form and register into three
// operand bytes. Both pickers are kept and reused, so their state must be reset at each opening.
void FillRegisters(CComboBox* list, int first, int count)
{
    list->ResetContent();
    for (int k = 0; k < count; ++k) {
        CString t;
        t.Format("%.2X", first + k);
        list->AddString(t);
    }
}
} // namespace

void PostFieldMessage(CWnd* page, int base, int field)
{
    // Base 36 gives WM_USER + 37 to 43 and base 49 gives WM_USER + 50 to 56, so the two message
    // ranges do not meet. Posting lets the sending handler finish before the page reacts. A combo
    // whose m_nField is still 0 posts nothing.
    if (page && page->GetSafeHwnd() && field >= 1 && field <= 7)
        page->PostMessage(WM_USER + UINT(base + field), 0, 0);
}

// ---- A picker ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAChannelPopup, CDialog)
    ON_BN_CLICKED(IDC_PICK_PLAIN, &CAChannelPopup::OnPlain)
    ON_BN_CLICKED(IDC_PICK_SECOND, &CAChannelPopup::OnFirstSet)
    ON_BN_CLICKED(IDC_PICK_THIRD, &CAChannelPopup::OnSecondSet)
    ON_CBN_SELCHANGE(IDC_PICK_LIST, &CAChannelPopup::Update)
END_MESSAGE_MAP()

BOOL CAChannelPopup::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_nForm == 0)
        Fill(0xE8, 8);
    CString t;
    t.Format("--A%.2X", m_nRegister + 1);
    SetDlgItemText(int(IDC_PICK_CHANNEL), t);
    GetDlgItem(int(IDC_PICK_LIST))->EnableWindow(FALSE);
    return TRUE;
}

void CAChannelPopup::Fill(int first, int count)
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_PICK_LIST)));
    FillRegisters(list, first, count);
    // SetCurSel sends no CBN_SELCHANGE, so the callers that need the label and the page brought up
    // to date call Update themselves.
    list->SetCurSel(0);
}

void CAChannelPopup::OnPlain()
{
    GetDlgItem(int(IDC_PICK_LIST))->EnableWindow(FALSE);
    m_nForm = 1;
    Update();
}

void CAChannelPopup::OnFirstSet()
{
    GetDlgItem(int(IDC_PICK_LIST))->EnableWindow(TRUE);
    // The list is refilled and the form set before Update, which reads both to work out the
    // register and the label.
    Fill(0xE8, 8);
    m_nForm = 2;
    m_nRegister = 0;
    Update();
}

void CAChannelPopup::OnSecondSet()
{
    GetDlgItem(int(IDC_PICK_LIST))->EnableWindow(TRUE);
    Fill(0xE4, 4);
    m_nForm = 3;
    m_nRegister = 0;
    Update();
}

void CAChannelPopup::Update()
{
    const int sel = static_cast<CComboBox*>(GetDlgItem(int(IDC_PICK_LIST)))->GetCurSel();
    // With nothing selected GetCurSel gives -1, which becomes register 0, so later sums stay in
    // range.
    m_nRegister = sel < 0 ? 0 : sel;
    if (m_nForm == 2 || m_nForm == 3) {
        CString t;
        // The first set starts at channel 1 and the second at channel 5: index 3 of form 2
        // (register EB) shows --A04, and index 0 of form 3 (register E4) shows --A05.
        t.Format("--A%.2X", m_nRegister + (m_nForm == 2 ? 1 : 5));
        SetDlgItemText(int(IDC_PICK_CHANNEL), t);
    }
    PostFieldMessage(m_pPage, 36, m_nField);
}

// ---- AT/AQ picker -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CATAQChannelPopup, CDialog)
    ON_BN_CLICKED(IDC_PICK_PLAIN, &CATAQChannelPopup::OnPlain)
    ON_BN_CLICKED(IDC_PICK_SECOND, &CATAQChannelPopup::OnRegister)
    ON_CBN_SELCHANGE(IDC_PICK_LIST, &CATAQChannelPopup::Update)
END_MESSAGE_MAP()

BOOL CATAQChannelPopup::OnInitDialog()
{
    CDialog::OnInitDialog();
    Start();
    return TRUE;
}

void CATAQChannelPopup::Start()
{
    // m_nMode must be set before this runs, since it picks the captions, the registers and the
    // label. The same dialog serves AT and AQ, so everything is set again at each opening.
    SetDlgItemText(int(IDC_PICK_PLAIN), m_nMode == 1 ? "C(-1000~6000)" : "10 bit");
    SetDlgItemText(int(IDC_PICK_SECOND), m_nMode == 1 ? "F(-1480~11120)" : "12 bit(0~4095)");
    // A check ID of 0 matches neither button, so both are left unchecked, in keeping with form 0.
    CheckRadioButton(int(IDC_PICK_PLAIN), int(IDC_PICK_SECOND), 0);
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_PICK_LIST)));
    // AT lists registers CA to CD and AQ lists D4 to D7.
    FillRegisters(list, m_nMode == 1 ? 0xCA : 0xD4, 4);
    list->SetCurSel(0);
    list->EnableWindow(FALSE);
    CString t;
    t.Format(m_nMode == 1 ? "--AT%.2X" : "--AQ%.2X", m_nRegister + 1);
    SetDlgItemText(int(IDC_PICK_CHANNEL), t);
}

void CATAQChannelPopup::OnPlain()
{
    GetDlgItem(int(IDC_PICK_LIST))->EnableWindow(FALSE);
    m_nForm = 1;
    Update();
}

void CATAQChannelPopup::OnRegister()
{
    GetDlgItem(int(IDC_PICK_LIST))->EnableWindow(TRUE);
    m_nForm = 2;
    Update();
}

void CATAQChannelPopup::Update()
{
    const int sel = static_cast<CComboBox*>(GetDlgItem(int(IDC_PICK_LIST)))->GetCurSel();
    m_nRegister = sel < 0 ? 0 : sel;
    CString t;
    t.Format(m_nMode == 1 ? "--AT%.2X" : "--AQ%.2X", m_nRegister + 1);
    SetDlgItemText(int(IDC_PICK_CHANNEL), t);
    PostFieldMessage(m_pPage, 36, m_nField);
}

// ---- The combo --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COperandCombo, CComboBox)
    ON_CONTROL_REFLECT(CBN_SELCHANGE, &COperandCombo::OnSelChange)
END_MESSAGE_MAP()

COperandCombo::COperandCombo() : m_pA(std::make_unique<CAChannelPopup>()), m_pATAQ(std::make_unique<CATAQChannelPopup>()) {}

COperandCombo::~COperandCombo() = default;

void COperandCombo::HidePickers()
{
    for (CDialog* p : {static_cast<CDialog*>(m_pA.get()), static_cast<CDialog*>(m_pATAQ.get())})
        if (p->GetSafeHwnd())
            p->ShowWindow(SW_HIDE);
    // The flags are cleared along with the windows, because AShown and ATAQShown test both and
    // PickerOperand relies on them.
    m_pA->m_nShown = 0;
    m_pATAQ->m_nShown = 0;
}

void COperandCombo::OnKillFocus(CWnd* pNew)
{
    CComboBox::OnKillFocus(pNew);
    // A shown picker stays while the focus goes to the list itself, to the
    // picker or to one of its controls; anywhere else it is hidden.
    auto keeps = [&](CDialog& picker, std::initializer_list<UINT> ids) {
        if (pNew == this || pNew == &picker)
            return true;
        // A null pNew means that no window of this program gets the focus, which counts as leaving
        // the picker.
        if (!pNew || !picker.GetSafeHwnd() || pNew->GetParent() != &picker)
            return false;
        for (UINT id : ids)
            if (pNew->GetDlgCtrlID() == id)
                return true;
        return false;
    };
    if (m_pA->m_nShown && !keeps(*m_pA, {IDC_PICK_PLAIN, IDC_PICK_SECOND, IDC_PICK_THIRD, IDC_PICK_LIST, IDC_PICK_CHANNEL, UINT(IDOK)})) {
        if (m_pA->GetSafeHwnd())
            m_pA->ShowWindow(SW_HIDE);
        m_pA->m_nShown = 0;
    }
    if (m_pATAQ->m_nShown && !keeps(*m_pATAQ, {IDC_PICK_PLAIN, IDC_PICK_SECOND, IDC_PICK_LIST, IDC_PICK_CHANNEL, UINT(IDOK)})) {
        if (m_pATAQ->GetSafeHwnd())
            m_pATAQ->ShowWindow(SW_HIDE);
        m_pATAQ->m_nShown = 0;
    }
}

void COperandCombo::Place(CDialog& picker)
{
    // Beside the list, 80 pixels right of its left edge, inside the page.
    CRect rc, own;
    GetWindowRect(&rc);
    // The list's rectangle is turned from screen into page client coordinates, the ones
    // SetWindowPos takes for a child of the page.
    GetParent()->ScreenToClient(&rc);
    picker.GetWindowRect(&own);
    picker.SetWindowPos(nullptr, rc.left + 80, rc.top, own.Width(), own.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // The picker is shown without being activated, so the focus stays in the list and OnKillFocus
    // does not run.
    picker.ShowWindow(SW_SHOWNA);
}

void COperandCombo::OnSelChange()
{
    CWnd* page = GetParent();
    // The windows are created at the first selection change and reused afterwards; the
    // CheckRadioButton and Start calls below need them to exist.
    if (!m_pA->GetSafeHwnd())
        m_pA->Create(IDD_A_PICKER, page);
    if (!m_pATAQ->GetSafeHwnd())
        m_pATAQ->Create(IDD_ATAQ_PICKER, page);
    CString text;
    if (GetCurSel() >= 0)
        GetLBText(GetCurSel(), text);
    HidePickers();
    if (text == "A") {
        // Form 0 means nothing is chosen yet, so PickerOperand returns FALSE until a radio button
        // is clicked.
        m_pA->m_nForm = 0;
        m_pA->m_nField = m_nField;
        m_pA->m_pPage = page;
        m_pA->m_nRegister = 0;
        m_pA->CheckRadioButton(int(IDC_PICK_PLAIN), int(IDC_PICK_THIRD), 0);
        Place(*m_pA);
        m_pA->m_nShown = 1;
    } else if (text == "AT" || text == "AQ") {
        m_pATAQ->m_nMode = text == "AT" ? 1 : 2;
        m_pATAQ->m_nForm = 0;
        m_pATAQ->m_nField = m_nField;
        m_pATAQ->m_pPage = page;
        m_pATAQ->m_nRegister = 0;
        m_pATAQ->Start();
        Place(*m_pATAQ);
        m_pATAQ->m_nShown = 1;
    }
    // Posted for every kind, with or without a picker, and after the picker's state is complete.
    PostFieldMessage(page, 49, m_nField);
}

BOOL PickerOperand(COperandCombo& combo, BYTE& a, BYTE& b, BYTE& c)
{
    // On FALSE the three bytes are left as they were. Plain A with register 0 gives A1 00 00, and
    // with form 2 and register 3 it gives A0 03 EB.
    if (combo.AShown()) {
        const CAChannelPopup* p = combo.APicker();
        const int r = p->m_nRegister;
        switch (p->m_nForm) {
        case 1: a = BYTE(0xA1 + r); b = 0; c = 0; return TRUE;
        case 2: a = 0xA0; b = 3; c = BYTE(0xE8 + r); return TRUE;
        case 3: a = 0xA0; b = 3; c = BYTE(0xE4 + r); return TRUE;
        default: return FALSE;
        }
    }
    if (combo.ATAQShown()) {
        const CATAQChannelPopup* p = combo.ATAQPicker();
        const int r = p->m_nRegister;
        const bool at = p->m_nMode == 1;
        switch (p->m_nForm) {
        // The plain form numbers channels from 1 and the register form adds to the first register:
        // AT with register 2 gives A0 01 03 or A0 03 CC.
        case 1: a = 0xA0; b = BYTE(at ? 1 : 2); c = BYTE(r + 1); return TRUE;
        case 2: a = 0xA0; b = 3; c = BYTE((at ? 0xCA : 0xD4) + r); return TRUE;
        default: return FALSE;
        }
    }
    return FALSE;
}
