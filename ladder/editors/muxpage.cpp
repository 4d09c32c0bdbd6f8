// The multiplexer page.
#include "ladder/editors/muxpage.h"
#include "ladder/editors/editorres.h"
#include "ladder/model/ladconstants.h"

#include "ladder/editors/ladderpagehost.h"
#include "shell/shelldlg.h"

namespace {
// Shows one multiplexer record in the page's controls and writes the user's edits back into the
// same bytes. The constructor describes the four values to the base class, which handles them by
// index, while mode and selectors are handled here. OnCommand routes control notifications to the
// change handlers, each of which fetches the current record anew and leaves it alone when there is
// none.
constexpr int kLiveValues = 5;
} // namespace

// The entries are added in ascending order, so a list index equals its mode; OnModeChange stores
// the index directly.
void FillBlockModeList(CComboBox* list)
{
    if (!list)
        return;
    list->ResetContent();
    for (const char* m : {"0", "1", "2", "3"})
        list->AddString(m);
}

void ShowBlockMode(CWnd* page, UINT listId, UINT textId, int mode)
{
    if (auto* list = static_cast<CComboBox*>(page->GetDlgItem(int(listId))))
        list->SetCurSel(mode >= 0 && mode <= 3 ? mode : -1);
    page->SetDlgItemText(int(textId), mode >= 0 && mode <= 3 ? LoadText(IDS_BLOCK_MODE0 + UINT(mode)) : CString());
}

CMXPage::CMXPage() : CValueFieldPage(IDD_PAGE_MX, LK_MX)
{
    // The push order fixes the index that ShowValue(k) uses, and value k starts k *
    // REC_VALUE_BYTES after REC_MX_VALUES. Each field keeps a pointer into m_Kind, so the combos
    // must live as long as the fields.
    const UINT* kinds = IDC_SLOT_KIND;
    const UINT* numbers = IDC_SLOT_NUMBER;
    const UINT* constants = IDC_SLOT_CONST;
    for (int k = 0; k < 4; ++k) {
        ValueField f;
        f.kindId = kinds[k];
        f.numberId = numbers[k];
        f.constId = constants[k];
        f.offset = REC_MX_VALUES + REC_VALUE_BYTES * k;
        f.combo = &m_Kind[k];
        m_Fields.push_back(f);
    }
    m_bHideUnused = true;
}

BOOL CMXPage::OnInitDialog()
{
    CValueFieldPage::OnInitDialog();
    FillNumberList();
    FillBlockModeList(static_cast<CComboBox*>(GetDlgItem(int(IDC_MX_MODE))));
    for (UINT id : IDC_SELECTOR_LIST)
        FillLetterList(id);
    return TRUE;
}

void CMXPage::FillFields()
{
    BYTE* r = CurrentRecord();
    if (!r)
        return;
    ShowBlockMode(this, IDC_MX_MODE, IDC_MX_MODE_TEXT, r[REC_MODE] & 0x0F);
    GetDlgItem(int(IDC_MX_MODE))->EnableWindow(TRUE);
    for (int k = 0; k < 4; ++k)
        ShowValue(k);
    // Each selector takes two record bytes, so the second one starts at REC_MX_SELECTOR1_LETTER +
    // 2.
    for (int s = 0; s < 2; ++s) {
        ShowContact(IDC_SELECTOR_LIST[s], IDC_SELECTOR_NUMBER[s], r + REC_MX_SELECTOR1_LETTER + 2 * s, m_nSelectorEntry[s], m_strSelector[s]);
        GetDlgItem(int(IDC_SELECTOR_LIST[s]))->EnableWindow(TRUE);
    }
    for (int k = 0; k < kLiveValues; ++k)
        SetDlgItemText(int(IDC_LIVE_VALUE[k]), "");
}

void CMXPage::LockFields(BOOL locked)
{
    // Unlocking does nothing here, because FillFields enables the mode and selector lists itself.
    if (!locked)
        return;
    LockValues();
    for (UINT id : {IDC_MX_MODE, IDC_SELECTOR_LIST[0], IDC_SELECTOR_LIST[1], IDC_SELECTOR_NUMBER[0], IDC_SELECTOR_NUMBER[1]})
        GetDlgItem(int(id))->EnableWindow(FALSE);
    if (!m_pView)
        return;
    const std::int32_t* v = m_pView->LiveValues().MX[LiveNumber()];
    for (int k = 0; k < kLiveValues; ++k)
        SetDlgItemText(int(IDC_LIVE_VALUE[k]), LiveText(int(v[k])));
}

void CMXPage::OnModeChange()
{
    BYTE* r = CurrentRecord();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_MX_MODE)));
    // An index of -1 has all bits set and would overwrite the high half of the byte, so it is
    // refused.
    if (!r || m_bShowing || list->GetCurSel() < 0)
        return;
    // The high four bits are kept: 0x52 with mode 3 chosen becomes 0x53.
    r[REC_MODE] = BYTE((r[REC_MODE] & 0xF0) | list->GetCurSel());
    LoadRecord(m_nNumberIndex);
    list->SetFocus();
}

void CMXPage::OnSelectorKindChange(int s)
{
    BYTE* r = CurrentRecord();
    if (r)
        ContactListChanged(IDC_SELECTOR_LIST[s], m_nSelectorEntry[s], r + REC_MX_SELECTOR1_LETTER + 2 * s);
}

void CMXPage::OnSelectorNumberChange(int s)
{
    BYTE* r = CurrentRecord();
    // An edit control sends EN_CHANGE for text set by the program too, so changes are ignored
    // while the page is filling itself.
    if (r && !m_bShowing)
        ContactNumberChanged(IDC_SELECTOR_NUMBER[s], r + REC_MX_SELECTOR1_LETTER + 2 * s);
}

BOOL CMXPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam)), code = HIWORD(DWORD(wParam));
    // lParam is the control's window for notifications and zero for menu and accelerator commands.
    if (lParam != 0) {
        if (id == IDC_MX_MODE && code == CBN_SELCHANGE) {
            OnModeChange();
            return TRUE;
        }
        for (int s = 0; s < 2; ++s) {
            if (id == IDC_SELECTOR_LIST[s] && code == CBN_SELCHANGE) {
                OnSelectorKindChange(s);
                return TRUE;
            }
            if (id == IDC_SELECTOR_NUMBER[s] && code == EN_CHANGE) {
                OnSelectorNumberChange(s);
                return TRUE;
            }
        }
    }
    return CValueFieldPage::OnCommand(wParam, lParam);
}
