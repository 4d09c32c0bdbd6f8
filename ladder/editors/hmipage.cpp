// The text display page.
#include "hmipage.h"

#include "editorres.h"
#include "ladderpagehost.h"
#include "shelldlg.h"

#include <cstring>

namespace {
constexpr UINT IDC_H_MODE = 1019, IDC_H_MODE_RANGE = 1043, IDC_H_MODE_TEXT = 1020, IDC_H_EDITION = 1211;
constexpr UINT IDC_H_PICTURE = 1218, IDC_H_EDITOR = 1321;
constexpr UINT IDS_H_MODE1 = 61499, IDS_H_MODE2 = 61500, IDS_H_EDITION = 61647;

} // namespace

BEGIN_MESSAGE_MAP(CHmiPage, CElementPage)
    ON_WM_PAINT()
    ON_CBN_SELCHANGE(IDC_H_MODE, &CHmiPage::OnModeChange)
    ON_BN_CLICKED(IDC_H_EDITOR, &CHmiPage::OnTextEditor)
END_MESSAGE_MAP()

int CHmiPage::NumberLimit() const
{
    return m_pView && m_pView->ModelVariant() == 1 ? 15 : 31;
}

BOOL CHmiPage::OnInitDialog()
{
    CElementPage::OnInitDialog();
    FillNumberList();
    SetDlgItemText(int(IDC_PAGE_RANGE), NumberLimit() == 15 ? "(01-0F)" : "(01-1F)");
    auto* modes = static_cast<CComboBox*>(GetDlgItem(int(IDC_H_MODE)));
    for (const char* m : {"1", "2"})
        modes->AddString(m);
    // Not built yet: the text-screen editor behind this button.
    GetDlgItem(int(IDC_H_EDITOR))->EnableWindow(FALSE);
    return TRUE;
}

void CHmiPage::FillFields()
{
    const BYTE* r = CurrentRecord();
    if (!r)
        return;
    m_nMode = r[1] >> 4;
    static_cast<CComboBox*>(GetDlgItem(int(IDC_H_MODE)))->SetCurSel(m_nMode == 1 || m_nMode == 2 ? m_nMode - 1 : -1);
    SetDlgItemText(int(IDC_H_MODE_RANGE), "(1~2)");
    SetDlgItemText(int(IDC_H_MODE_TEXT), m_nMode == 1 ? LoadText(IDS_H_MODE1) : m_nMode == 2 ? LoadText(IDS_H_MODE2) : CString());
    if (LoadText(IDS_LAD_EDITION) != "ZAF")
        SetDlgItemText(int(IDC_H_EDITION), LoadText(IDS_H_EDITION));
}

void CHmiPage::LockFields(BOOL locked)
{
    GetDlgItem(int(IDC_H_MODE))->EnableWindow(!locked);
}

void CHmiPage::OnModeChange()
{
    BYTE* r = CurrentRecord();
    const int e = static_cast<CComboBox*>(GetDlgItem(int(IDC_H_MODE)))->GetCurSel();
    if (m_bShowing || !r || e < 0)
        return;
    r[1] = BYTE((e + 1) << 4 | (r[1] & 0x0F));
    LoadRecord(m_nNumberIndex);
    GetDlgItem(int(IDC_H_MODE))->SetFocus();
}

void CHmiPage::OnTextEditor()
{
    // Not built yet: the ladder editor's text-screen editor (template 211),
    // opened on the screens whose H records have mode 1 in the working copy
    // and on the page's number; after its OK the page takes the modes it
    // stored in the view's H table back into its working and reference
    // copies. Until then the button is greyed and says so if reached.
    CMessageDlg().ShowText(IDS_LAD_NOT_AVAILABLE);
}

void CHmiPage::OnPaint()
{
    CPaintDC dc(this);
    CWnd* anchor = GetDlgItem(int(IDC_H_PICTURE));
    if (!anchor)
        return;
    CRect a;
    anchor->GetWindowRect(&a);
    ScreenToClient(&a);
    // The relay's display with its four rows of sixteen characters, the
    // picture of both modes.
    const CRect lcd(a.left, a.top, a.left + 302, a.top + 115);
    dc.Rectangle(lcd.left, lcd.top, lcd.right, lcd.bottom);
    dc.Rectangle(lcd.left + 16, lcd.top + 12, lcd.right - 16, lcd.bottom - 12);
    dc.SetBkMode(TRANSPARENT);
    const char* rows[4] = {"TEXT SCREEN  H01", "  ON WHILE THE", "  COIL IS ON", ""};
    for (int k = 0; k < 4; ++k)
        dc.TextOut(lcd.left + 26, lcd.top + 18 + 21 * k, rows[k], int(std::strlen(rows[k])));
}
