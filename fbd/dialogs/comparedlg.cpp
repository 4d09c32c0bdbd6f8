/*
 * Edits an analog comparator block through members that the caller fills before the dialog opens
 * and reads after OK. OnInitDialog writes the constants into their fields, OnModeChange adapts the
 * dialog to the chosen mode, and OnOK takes the fields back and has the base class check the
 * number. Mode codes and list positions differ, so each crossing goes through ModeEntry or
 * EntryMode.
 */
#include "fbd/dialogs/comparedlg.h"
#include "fbd/dialogs/blocknumber.h"

namespace {
// The constants and the reference: 0.00 to 99.99, shown as 05.00; the
// auxiliary value: three digits.
constexpr long kLargestAnalog = 9999;
constexpr int kAnalogDecimals = 2, kAnalogWhole = 2;
constexpr double kAnalogSteps = 100.0;
constexpr long kLargestAux = 999;
const NumberFormat kAnalogFormat = NumberFormat::Fixed(0, kLargestAnalog, kAnalogDecimals, kAnalogWhole);
constexpr long kLargestCompareCurrent = 99999;
const NumberFormat kCompareCurrentFormat =
    NumberFormat::Fixed(-kLargestCompareCurrent, kLargestCompareCurrent, kAnalogDecimals);

// The field counts in hundredths: 05.00 reads as 500 and becomes 5.0. Without a value in the field
// the old one is kept.
float AnalogValue(const CNumberField& edit, float kept)
{
    const std::optional<long> v = edit.Value();
    return v ? float(double(*v) / kAnalogSteps) : kept;
}
} // namespace

BEGIN_MESSAGE_MAP(CAnalogCompareDlg, CFuncBlockDlg)
    ON_CBN_SELCHANGE(IDC_MODE, &CAnalogCompareDlg::OnModeChange)
END_MESSAGE_MAP()

CAnalogCompareDlg::CAnalogCompareDlg(CWnd* pParent)
    : CFuncBlockDlg(IDD, OK_G, IDC_NUMBER, pParent), m_AxEdit(kAnalogFormat), m_AyEdit(kAnalogFormat),
      m_RefEdit(kAnalogFormat), m_AuxEdit(NumberFormat::Whole(0, kLargestAux)), m_Current1Edit(kCompareCurrentFormat),
      m_Current2Edit(kCompareCurrentFormat)
{}

// A code outside 0 to 7 gets the text of mode 0 instead of reading past the table.
UINT CAnalogCompareDlg::ModeTextId(int mode)
{
    static const UINT kText[8] = {61459, 61460, 61461, 61462, 61463, 61464, 61465, 62358};
    return mode >= 0 && mode < 8 ? kText[mode] : kText[0];
}

// Mode 5 moves to the top and modes 0 to 4 shift down by one, so mode 4 is entry 5; 6 and 7 keep
// their places.
int CAnalogCompareDlg::ModeEntry(int mode)
{
    if (mode == 5)
        return 0;
    return mode >= 6 ? mode : mode + 1;
}

// Must stay the exact inverse of ModeEntry: entry 5 gives mode 4, entry 6 gives mode 6.
int CAnalogCompareDlg::EntryMode(int entry)
{
    if (entry == 0)
        return 5;
    return entry >= 6 ? entry : entry - 1;
}

// The constants, reference and auxiliary value are only bound to their controls here; OnInitDialog
// and OnOK move their values.
void CAnalogCompareDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_AX, m_AxEdit);
    DDX_Control(pDX, IDC_AY, m_AyEdit);
    DDX_Control(pDX, IDC_REFERENCE, m_RefEdit);
    DDX_Control(pDX, IDC_AUX, m_AuxEdit);
    DDX_Control(pDX, IDC_CURRENT1, m_Current1Edit);
    DDX_Control(pDX, IDC_CURRENT2, m_Current2Edit);
    DDX_Number(pDX, IDC_CURRENT1, m_fCurValue1);
    DDX_Number(pDX, IDC_CURRENT2, m_fCurValue2);
    DDX_Text(pDX, IDC_MODE_TEXT, m_strModeText);
    DDX_Text(pDX, IDC_LABEL, m_strLabel);
    DDX_Text(pDX, IDC_NUMBER, m_strNumber);
}

BOOL CAnalogCompareDlg::OnInitDialog()
{
    std::vector<CString> entries;
    // Six entries cover modes 5 and 0 to 4, so modes 6 and 7 cannot be picked.
    const int count = m_nModelFamily == 1 ? 6 : 8;
    for (int i = 0; i < count; ++i) {
        CString e;
        e.Format("%d", i);
        entries.push_back(e);
    }
    FillList(IDC_MODE, entries, -1);
    CFuncBlockDlg::OnInitDialog();
    // Kept so that AcceptNumber lets the block retain its own number, which the operand table may
    // already mark as used.
    m_nOldNumber = BlockNumberFromText(m_strNumber);

    m_AuxEdit.SetValue(m_nAuxParam);
    // The small lift keeps a value such as 0.29 (stored as 0.28999...) at
    // its two decimals.
    m_RefEdit.SetWindowText(FixedDigitsText(m_fRefValue + 0.0001, kAnalogWhole, kAnalogDecimals));
    m_AxEdit.SetWindowText(FixedDigitsText(m_fAxConst + 0.0001, kAnalogWhole, kAnalogDecimals));
    m_AyEdit.SetWindowText(FixedDigitsText(m_fAyConst + 0.0001, kAnalogWhole, kAnalogDecimals));

    // Selecting from code sends no CBN_SELCHANGE, hence the direct call of OnModeChange.
    SelectListEntry(IDC_MODE, ModeEntry(m_nMode));
    OnModeChange();
    EnableItem(IDC_MODE, m_bEditable);
    // Must follow OnModeChange, whose ApplyEnabling would switch some of these fields on again.
    if (!m_bEditable) {
        for (UINT id : {IDC_NUMBER, IDC_AX, IDC_AY, IDC_REFERENCE, IDC_AUX, IDC_MODE})
            EnableItem(id, FALSE);
    }
    return TRUE;
}

// The order matters: the mode enables first, then wired operands and the model family can only
// take away.
void CAnalogCompareDlg::ApplyEnabling()
{
    const bool twoOperands = m_nMode == 3 || m_nMode == 4 || m_nMode == 6 || m_nMode == 7;
    for (UINT id : {IDC_CURRENT2, IDC_CURRENT2_CAPTION, IDC_AY, IDC_AY_CAPTION})
        ShowItem(id, !twoOperands);
    EnableItem(IDC_AX, m_nMode != 5);
    EnableItem(IDC_AY, m_nMode != 5);
    EnableItem(IDC_REFERENCE, m_nMode != 5 && !m_bRefWired);
    if (m_bAxWired)
        EnableItem(IDC_AX, FALSE);
    if (m_bAyWired)
        EnableItem(IDC_AY, FALSE);
    // The second model family sets its constants at the relay.
    if (m_nModelFamily == 1) {
        EnableItem(IDC_AX, FALSE);
        EnableItem(IDC_AY, FALSE);
    }
}

void CAnalogCompareDlg::OnModeChange()
{
    // Saves the label and number typed so far; the UpdateData(FALSE) below would otherwise
    // overwrite them with the old members.
    UpdateData(TRUE);
    const int entry = ListSelection(IDC_MODE);
    if (entry >= 0)
        m_nMode = EntryMode(entry);
    m_strModeText = ResText(ModeTextId(m_nMode));
    ApplyEnabling();
    UpdateData(FALSE);
}

void CAnalogCompareDlg::OnOK()
{
    if (!FieldsWhole())
        return;
    m_nAuxParam = int(m_AuxEdit.Value().value_or(m_nAuxParam));
    m_fRefValue = AnalogValue(m_RefEdit, m_fRefValue);
    m_fAxConst = AnalogValue(m_AxEdit, m_fAxConst);
    m_fAyConst = AnalogValue(m_AyEdit, m_fAyConst);
    // Brings the typed number into m_strNumber, which AcceptNumber examines next.
    if (!UpdateData(TRUE))
        return;
    if (!AcceptNumber(IDS_DUPLICATE, m_nOldNumber))
        return;
    EndDialog(IDOK);
}
