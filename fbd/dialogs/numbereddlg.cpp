/*
 * Holds the number, label and locking logic shared by the numbered block dialogs. Opening
 * remembers the block's number; on OK a derived dialog calls TakeDataAndCheckNumber, which
 * compares the entered number with it and returns TRUE, or shows a message and returns FALSE.
 * Derived dialogs enable their controls first and call LockFields afterwards.
 */
#include "fbd/dialogs/numbereddlg.h"
#include "fbd/dialogs/blockmessage.h"
#include "fbd/dialogs/blocknumber.h"
#include "fbd/model/blocktext.h"
#include "platform/gui/modal.h"

#include <algorithm>

CNumberedBlockDlg::CNumberedBlockDlg(UINT nIDTemplate, int kind, int numberLimit, const char* duplicatePrefix,
                                     UINT labelId, CWnd* pParentWnd)
    : CFuncBlockDlg(nIDTemplate, kind, IDC_NUMBER, pParentWnd, numberLimit), m_nLabelId(labelId),
      m_pszDuplicatePrefix(duplicatePrefix)
{
}

void CNumberedBlockDlg::DoDataExchange(CDataExchange* pDX)
{
    CFuncBlockDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NUMBER, m_strNumber);
    DDX_Text(pDX, int(m_nLabelId), m_strLabel);
}

// Only disables controls and never enables one, so a caller that enables fields must do so before
// this call.
void CNumberedBlockDlg::LockFields(std::initializer_list<std::pair<UINT, int>> valueFields,
                                   std::initializer_list<UINT> settings)
{
    for (const auto& [id, wired] : valueFields)
        if (wired || !m_bEditable)
            EnableItem(id, FALSE);
    if (m_bEditable)
        return;
    EnableItem(IDC_NUMBER, FALSE);
    for (UINT id : settings)
        EnableItem(id, FALSE);
}

BOOL CNumberedBlockDlg::TakeDataAndCheckNumber()
{
    // The order matters: no data is copied into members while a field is incomplete, and the check
    // needs the m_strNumber just read.
    return FieldsWhole() && UpdateData(TRUE) && CheckNumber();
}

void CNumberedBlockDlg::ValueFields(std::initializer_list<UINT> ids, const NumberFormat& format)
{
    for (UINT id : ids)
        m_Fields.Attach(this, id, format);
}

BOOL CNumberedBlockDlg::OnInitDialog()
{
    CFuncBlockDlg::OnInitDialog();
    m_nOldNumber = BlockNumberFromText(m_strNumber);
    return TRUE;
}

void CNumberedBlockDlg::FillList(UINT id, UINT firstText, const char* const* fallbacks, int count, int selected)
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(int(id)));
    if (!list)
        return;
    list->ResetContent();
    for (int i = 0; i < count; ++i)
        list->AddString(BlockText(firstText + UINT(i), fallbacks[i]).GetString());
    list->SetCurSel(selected); // none for a mode the list does not hold
}

BOOL CNumberedBlockDlg::CheckNumber()
{
    NormalizeNumberText();
    const int number = BlockNumberFromText(m_strNumber);
    // An unchanged number skips the range check too, so a block numbered above the current model's
    // count can still be edited and closed.
    if (number == m_nOldNumber)
        return TRUE;
    if (number < 1 || number > LargestNumber()) {
        ShowBlockMessage(IDS_RANGE_OVER);
        if (CWnd* edit = GetDlgItem(IDC_NUMBER))
            GotoDlgCtrl(edit);
        SelectNumberText();
        return FALSE;
    }
    if (IsNumberUsed(number)) {
        CString message;
        if (m_pszDuplicatePrefix) {
            // With prefix "MU " and number 10 the fallback text gives "MU 0A double used!".
            message.Format(BlockText(IDS_DUPLICATE, "%.2X double used!").GetString(), number);
            message = CString(m_pszDuplicatePrefix) + message;
        } else {
            message.Format("Timer %.2X double used!", number);
        }
        RefuseNumber(message);
        return FALSE;
    }
    return TRUE;
}
