// The text display page.
#include "ladder/editors/hmipage.h"
#include "ladder/model/ladconstants.h"

#include "ladder/editors/editorres.h"
#include "ladder/editors/ladderpagehost.h"
#include "shell/shelldlg.h"

#include <cstring>

namespace {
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
    ShowNumberRange();
    auto* modes = static_cast<CComboBox*>(GetDlgItem(int(IDC_H_MODE)));
    for (const char* m : {"1", "2"})
        modes->AddString(m);
    return TRUE;
}

void CHmiPage::FillFields()
{
    const BYTE* r = CurrentRecord();
    if (!r)
        return;
    m_nMode = r[REC_MODE] >> 4;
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
    r[REC_MODE] = BYTE((e + 1) << 4 | (r[REC_MODE] & 0x0F));
    LoadRecord(m_nNumberIndex);
    GetDlgItem(int(IDC_H_MODE))->SetFocus();
}

void CHmiPage::OnTextEditor()
{
    if (!m_pView)
        return;
    // Screens in mode 1 in the page's working copy are shown so besides the
    // view's; the editor opens on the element being edited.
    int modeOne[31] = {};
    const int bytes = RecordBytes();
    for (int n = 1; n <= 31; ++n) {
        const std::size_t at = 1 + std::size_t(n - 1) * std::size_t(bytes);
        if (at + 1 < m_Work.size() && m_Work[at + 1] == 0x10)
            modeOne[n - 1] = 1;
    }
    if (m_pView->OpenTextScreenEditor(m_nNumberIndex, modeOne) != IDOK)
        return;
    // The editor wrote every H record's mode into the view; the page takes
    // them over, or its own OK would put the old ones back.
    const BYTE* table = m_pView->Program().Params.H;
    for (int n = 1; n <= 31; ++n) {
        const std::size_t at = 1 + std::size_t(n - 1) * std::size_t(bytes);
        if (at + 1 < m_Work.size() && at + 1 < m_Ref.size() && at + 1 < sizeof m_pView->Program().Params.H)
            m_Work[at + 1] = m_Ref[at + 1] = table[at + 1];
    }
    LoadRecord(m_nNumberIndex);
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
