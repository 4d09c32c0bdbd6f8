// The multiplexer page.
#include "ladder/editors/muxpage.h"
#include "ladder/model/ladconstants.h"

#include "ladder/editors/ladderpagehost.h"
#include "shell/shelldlg.h"

namespace {
constexpr UINT IDC_MX_MODE = 1025, IDC_MX_MODE_TEXT = 1245;
const UINT kSelectorList[2] = {1241, 1243};
const UINT kSelectorNumber[2] = {1242, 1244};
const UINT kLive[5] = {1246, 1219, 1220, 1221, 1250};
} // namespace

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
    const UINT kinds[4] = {1026, 1037, 1238, 1236}, numbers[4] = {1003, 1007, 1225, 1004}, constants[4] = {1009, 1036, 1230, 1239};
    for (int k = 0; k < 4; ++k) {
        ValueField f;
        f.kindId = kinds[k];
        f.numberId = numbers[k];
        f.constId = constants[k];
        f.offset = REC_MX_VALUES + REC_VALUE_BYTES * k;
        f.combo = &m_Kind[k];
        f.constant = &m_Constant[k];
        m_Fields.push_back(f);
    }
    m_bHideUnused = true;
}

BOOL CMXPage::OnInitDialog()
{
    CValueFieldPage::OnInitDialog();
    FillNumberList();
    for (CIntegerEdit& e : m_Constant)
        e.m_rule.SetFromMask("#####");
    FillBlockModeList(static_cast<CComboBox*>(GetDlgItem(int(IDC_MX_MODE))));
    for (UINT id : kSelectorList)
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
    for (int s = 0; s < 2; ++s) {
        ShowContact(kSelectorList[s], kSelectorNumber[s], r + REC_MX_SELECTOR1_LETTER + 2 * s, m_nSelectorEntry[s], m_strSelector[s]);
        GetDlgItem(int(kSelectorList[s]))->EnableWindow(TRUE);
    }
    for (UINT id : kLive)
        SetDlgItemText(int(id), "");
}

void CMXPage::LockFields(BOOL locked)
{
    if (!locked)
        return;
    LockValues();
    for (UINT id : {IDC_MX_MODE, kSelectorList[0], kSelectorList[1], kSelectorNumber[0], kSelectorNumber[1]})
        GetDlgItem(int(id))->EnableWindow(FALSE);
    if (!m_pView)
        return;
    const std::int32_t* v = m_pView->LiveValues().MX[LiveNumber()];
    for (int k = 0; k < 5; ++k)
        SetDlgItemText(int(kLive[k]), LiveText(int(v[k])));
}

void CMXPage::OnModeChange()
{
    BYTE* r = CurrentRecord();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_MX_MODE)));
    if (!r || m_bShowing || list->GetCurSel() < 0)
        return;
    r[REC_MODE] = BYTE((r[REC_MODE] & 0xF0) | list->GetCurSel());
    LoadRecord(m_nNumberIndex);
    list->SetFocus();
}

void CMXPage::OnSelectorKindChange(int s)
{
    BYTE* r = CurrentRecord();
    if (r)
        ContactListChanged(kSelectorList[s], m_nSelectorEntry[s], r + REC_MX_SELECTOR1_LETTER + 2 * s);
}

void CMXPage::OnSelectorNumberChange(int s)
{
    BYTE* r = CurrentRecord();
    if (r && !m_bShowing)
        ContactNumberChanged(kSelectorNumber[s], m_strSelector[s], r + REC_MX_SELECTOR1_LETTER + 2 * s);
}

BOOL CMXPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam)), code = HIWORD(DWORD(wParam));
    if (lParam != 0) {
        if (id == IDC_MX_MODE && code == CBN_SELCHANGE) {
            OnModeChange();
            return TRUE;
        }
        for (int s = 0; s < 2; ++s) {
            if (id == kSelectorList[s] && code == CBN_SELCHANGE) {
                OnSelectorKindChange(s);
                return TRUE;
            }
            if (id == kSelectorNumber[s] && code == EN_CHANGE) {
                OnSelectorNumberChange(s);
                return TRUE;
            }
        }
    }
    return CValueFieldPage::OnCommand(wParam, lParam);
}
