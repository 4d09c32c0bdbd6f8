// The add/subtract and multiply/divide pages.
#include "ladder/editors/arithpages.h"
#include "ladder/editors/editorres.h"
#include "ladder/model/ladconstants.h"

#include "ladder/editors/ladderpagehost.h"

// Edits the three values and the flag marker of an add/subtract or multiply/divide record. The
// constructor ties value k to its three controls and to its place in the record; the field entries
// point into m_Kind, so the page must stay at one address while it is in use. FillFields shows the
// stored record, and LockFields puts live values over it. Control messages come in through
// OnCommand, which passes what it does not handle to CValueFieldPage. CMDPage reuses this page and
// adds its flag list.
CASPage::CASPage(UINT idTemplate, int kind) : CValueFieldPage(idTemplate, kind)
{
    const UINT* kinds = IDC_AS_KIND;
    const UINT* numbers = IDC_AS_NUMBER;
    const UINT* constants = IDC_AS_CONST;
    for (int k = 0; k < 3; ++k) {
        ValueField f;
        f.kindId = kinds[k];
        f.numberId = numbers[k];
        f.constId = constants[k];
        f.offset = REC_ASMD_VALUES + REC_VALUE_BYTES * k;
        f.combo = &m_Kind[k];
        m_Fields.push_back(f);
    }
}

BOOL CASPage::OnInitDialog()
{
    CValueFieldPage::OnInitDialog();
    FillNumberList();
    EntryNumberField(IDC_AS_FLAG_NUMBER2, IDC_AS_FLAG_LIST);
    if (auto* flags = static_cast<CComboBox*>(GetDlgItem(int(IDC_AS_FLAG_KIND))))
        for (const char* t : {"None", "M", "N"})
            flags->AddString(t);
    return TRUE;
}

// In the row returned, index 0 is the output and 1 to 3 are V1 to V3. It is null without a view,
// so callers test it before reading.
const std::int32_t* CASPage::LiveValues() const
{
    if (!m_pView)
        return nullptr;
    return m_nKind == LK_MD ? m_pView->LiveValues().MD[LiveNumber()] : m_pView->LiveValues().AS[LiveNumber()];
}

void CASPage::FillFields()
{
    BYTE* r = CurrentRecord();
    if (!r)
        return;
    for (int k = 0; k < 3; ++k)
        ShowValue(k);
    ShowMarker(IDC_AS_FLAG_KIND, IDC_AS_FLAG_NUMBER, r + REC_ASMD_ERROR_KIND, m_nFlagEntry, m_strFlag);
    GetDlgItem(int(IDC_AS_FLAG_KIND))->EnableWindow(TRUE);
    // Clears the output so that a live result from a locked display does not stay beside an
    // editable record.
    SetDlgItemText(int(IDC_AS_OUTPUT), "");
}

void CASPage::LockFields(BOOL locked)
{
    // Unlocking needs no step here, because FillFields enables the flag kind again.
    if (!locked)
        return;
    LockValues();
    GetDlgItem(int(IDC_AS_FLAG_KIND))->EnableWindow(FALSE);
    GetDlgItem(int(IDC_AS_FLAG_NUMBER))->EnableWindow(FALSE);
    // Shown only: the handlers store nothing while a record is shown.
    if (const std::int32_t* v = LiveValues()) {
        CString t;
        t.Format("%.5d", int(v[0]));
        SetDlgItemText(int(IDC_AS_OUTPUT), t);
        for (int k = 0; k < 3; ++k) {
            // Five digits with leading zeros: 42 shows as 00042 and -7 as -00007.
            t.Format("%.5d", int(v[1 + k]));
            SetConstantText(k, t);
        }
    }
}

void CASPage::OnFlagKindChange()
{
    BYTE* r = CurrentRecord();
    if (r)
        MarkerKindChanged(IDC_AS_FLAG_KIND, m_nFlagEntry, r + REC_ASMD_ERROR_KIND);
}

void CASPage::OnFlagNumberChange()
{
    BYTE* r = CurrentRecord();
    if (r)
        MarkerNumberChanged(IDC_AS_FLAG_KIND, IDC_AS_FLAG_NUMBER, r + REC_ASMD_ERROR_NUMBER);
}

void CASPage::OnSecondFlagNumberChange()
{
    // The flag number typed against the flag list (its entry + 1 as the kind).
    OnEntryNumberChange(IDC_AS_FLAG_NUMBER2, CurrentRecord() ? CurrentRecord() + REC_ASMD_ERROR_NUMBER : nullptr);
}

BOOL CASPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam)), code = HIWORD(DWORD(wParam));
    // Control notifications carry the control's window in lParam; menu and accelerator commands
    // carry 0 and go straight to the base class.
    if (lParam != 0) {
        if (id == IDC_AS_FLAG_KIND && code == CBN_SELCHANGE) {
            OnFlagKindChange();
            return TRUE;
        }
        if (id == IDC_AS_FLAG_NUMBER && code == EN_CHANGE) {
            OnFlagNumberChange();
            return TRUE;
        }
        if (id == IDC_AS_FLAG_NUMBER2 && code == EN_CHANGE) {
            OnSecondFlagNumberChange();
            return TRUE;
        }
        if (id == IDC_AS_FLAG_LIST && code == CBN_SELCHANGE) {
            OnFlagListChange();
            return TRUE;
        }
    }
    return CValueFieldPage::OnCommand(wParam, lParam);
}

// ---- Multiply/divide -------------------------------------------------------------------

BOOL CMDPage::OnInitDialog()
{
    CASPage::OnInitDialog();
    if (auto* flags = static_cast<CComboBox*>(GetDlgItem(int(IDC_AS_FLAG_LIST))))
        for (const char* t : {"M", "N"})
            flags->AddString(t);
    return TRUE;
}

void CMDPage::OnFlagListChange()
{
    BYTE* r = CurrentRecord();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_AS_FLAG_LIST)));
    if (!r || m_bShowing || !list || list->GetCurSel() < 0)
        return;
    // This list has no None entry, so entry 0 (M) is stored as 1 and entry 1 (N) as 2. The number
    // starts again at 1, and the reload shows both.
    r[REC_ASMD_ERROR_KIND] = BYTE(list->GetCurSel() + 1);
    r[REC_ASMD_ERROR_NUMBER] = 1;
    LoadRecord(m_nNumberIndex);
}
