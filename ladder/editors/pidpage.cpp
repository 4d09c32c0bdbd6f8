// The PID page.
#include "ladder/editors/pidpage.h"
#include "ladder/editors/editorres.h"
#include "ladder/model/ladconstants.h"

#include "ladder/editors/muxpage.h"
#include "ladder/editors/ladderpagehost.h"

#include <string>

namespace {
// Index of the live word behind each of the seven live fields. Words 1 and 2 are passed over, so
// the second field shows word 3 and the last shows word 8.
const int kLiveWord[7] = {0, 3, 4, 5, 6, 7, 8};
constexpr long kHighestParameter = 32767;
} // namespace

CPIDPage::CPIDPage() : CValueFieldPage(IDD_PAGE_PI, LK_PI)
{
    struct Role {
        UINT kind, number, constant;
        int offset;
    };
    constexpr int V = REC_VALUE_BYTES;
    auto slot = [](int k, int at) { return Role{IDC_SLOT_KIND[k], IDC_SLOT_NUMBER[k], IDC_SLOT_CONST[k], at}; };
    // The last two offsets cross over: the fifth slot (Td) lies five value widths into the record
    // and the sixth (Ti) only four. Putting them in regular order would exchange the two
    // parameters in stored programs.
    const Role roles[6] = {slot(0, REC_PI_VALUES),         slot(1, REC_PI_VALUES + V),
                           slot(2, REC_PI_VALUES + 2 * V), slot(3, REC_PI_VALUES + 3 * V),
                           slot(4, REC_PI_VALUES + 5 * V), slot(5, REC_PI_VALUES + 4 * V)};
    for (int k = 0; k < 6; ++k) {
        ValueField f;
        f.kindId = roles[k].kind;
        f.numberId = roles[k].number;
        f.constId = roles[k].constant;
        f.offset = roles[k].offset;
        f.combo = &m_Kind[k];
        m_Fields.push_back(f);
    }
    m_bHideUnused = true;
}

BOOL CPIDPage::OnInitDialog()
{
    CValueFieldPage::OnInitDialog();
    FillNumberList();
    FillBlockModeList(static_cast<CComboBox*>(GetDlgItem(int(IDC_PI_MODE))));
    if (auto* out = static_cast<CComboBox*>(GetDlgItem(int(IDC_PI_OUTPUT))))
        for (const char* t : {"None", "M", "N"})
            out->AddString(t);
    return TRUE;
}

void CPIDPage::FillFields()
{
    BYTE* r = CurrentRecord();
    if (!r)
        return;
    // The low four bits of the mode byte hold the block mode shown here; OnModeChange replaces
    // just those bits.
    ShowBlockMode(this, IDC_PI_MODE, IDC_PI_MODE_TEXT, r[REC_MODE] & 0x0F);
    GetDlgItem(int(IDC_PI_MODE))->EnableWindow(TRUE);
    for (int k = 0; k < 6; ++k)
        ShowValue(k);
    ShowMarker(IDC_PI_OUTPUT, IDC_PI_OUTPUT_NUMBER, r + REC_PI_ERROR_KIND, m_nOutputEntry, m_strOutput);
    GetDlgItem(int(IDC_PI_OUTPUT))->EnableWindow(TRUE);
    // The live fields are blanked here and get numbers only from LockFields, when the page is
    // locked and has a view.
    for (UINT id : IDC_LIVE_VALUE)
        SetDlgItemText(int(id), "");
}

void CPIDPage::LockFields(BOOL locked)
{
    // Nothing is unlocked here; FillFields is what enables the mode and output lists again.
    if (!locked)
        return;
    LockValues();
    for (UINT id : {IDC_PI_MODE, IDC_PI_OUTPUT, IDC_PI_OUTPUT_NUMBER})
        GetDlgItem(int(id))->EnableWindow(FALSE);
    if (!m_pView)
        return;
    const std::int32_t* v = m_pView->LiveValues().PI[LiveNumber()];
    for (int k = 0; k < 7; ++k)
        SetDlgItemText(int(IDC_LIVE_VALUE[k]), LiveText(int(v[kLiveWord[k]])));
}

NumberFormat CPIDPage::ConstantFormat(int k) const
{
    // Ts, Kp, Ti and Td: 0 .. 32767, stored as typed (a 0 is the relay's
    // "no step" value, as the constant entry stores it).
    return k < 2 ? kConstantFormat : NumberFormat::Whole(0, kHighestParameter, kConstantDigits);
}

void CPIDPage::OnModeChange()
{
    BYTE* r = CurrentRecord();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_PI_MODE)));
    // While a record is being shown, list changes come from the page itself and must not be
    // written back.
    if (!r || m_bShowing || list->GetCurSel() < 0)
        return;
    // The high four bits survive: a byte of 0x12 with list entry 3 chosen becomes 0x13.
    r[REC_MODE] = BYTE((r[REC_MODE] & 0xF0) | list->GetCurSel());
    LoadRecord(m_nNumberIndex);
    list->SetFocus();
}

BOOL CPIDPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam)), code = HIWORD(DWORD(wParam));
    BYTE* r = CurrentRecord();
    // A nonzero lParam marks a notification from a control. Menu and accelerator commands, and
    // everything that arrives without a current record, go to the base class.
    if (lParam != 0 && r) {
        if (id == IDC_PI_MODE && code == CBN_SELCHANGE) {
            OnModeChange();
            return TRUE;
        }
        if (id == IDC_PI_OUTPUT && code == CBN_SELCHANGE) {
            MarkerKindChanged(IDC_PI_OUTPUT, m_nOutputEntry, r + REC_PI_ERROR_KIND);
            return TRUE;
        }
        if (id == IDC_PI_OUTPUT_NUMBER && code == EN_CHANGE) {
            MarkerNumberChanged(IDC_PI_OUTPUT, IDC_PI_OUTPUT_NUMBER, r + REC_PI_ERROR_NUMBER);
            return TRUE;
        }
    }
    return CValueFieldPage::OnCommand(wParam, lParam);
}
