/*
 * Runs the timer properties as an edit on working copies. OnInitDialog copies the bases and
 * presets into m_nWorkBase and m_fWorkPreset and calls the change handlers once to set up the
 * fields. From then on the handlers touch only those copies, and OnOK hands them to the public
 * members the caller reads. The mode is the exception: OnModeChange writes m_nMode directly, so
 * m_nOldMode has to hold the mode the block came with.
 */
#include "fbd/dialogs/timerdlg.h"
#include "fbd/dialogs/blocknumber.h"

#include <cmath>

namespace {

// Per time base (0.01 s, 0.1 s, 1 s, 1 min): the preset field's whole
// digits and its decimals. A preset counts 0 to 9999 steps of the base.
struct BaseFormat {
    int whole;
    int decimals;
};
const BaseFormat kBase[4] = {{2, 2}, {3, 1}, {4, 0}, {4, 0}};
constexpr long kLargestPresetCount = 9999;
// A current time, whatever its base: 0.00 to 9999.99.
constexpr long kLargestTimerCurrent = 999999;
constexpr int kTimerCurrentDecimals = 2;

// The limits are step counts, so the base only places the point: 9999 steps read 99.99 at base 0,
// 999.9 at base 1 and 9999 at bases 2 and 3.
NumberFormat PresetFormat(int base)
{
    return NumberFormat::Fixed(0, kLargestPresetCount, kBase[base].decimals, kBase[base].whole);
}

// Keeps an index inside the four rows of kBase: a negative list selection becomes base 0, anything
// above 3 becomes base 3.
int ClampBase(int base)
{
    return base < 0 ? 0 : base > 3 ? 3 : base;
}

// Mode list entry of a mode: mode 7 is the mode shown as 0, the first entry.
int ModeListRow(int mode)
{
    return mode == 7 ? 0 : mode + 1;
}

} // namespace

BEGIN_MESSAGE_MAP(CTimerDlg, CFuncBlockDlg)
    ON_CBN_SELCHANGE(IDC_MODE, &CTimerDlg::OnModeChange)
    ON_CBN_SELCHANGE(IDC_BASE1, &CTimerDlg::OnBase1Change)
    ON_CBN_SELCHANGE(IDC_BASE2, &CTimerDlg::OnBase2Change)
    ON_EN_CHANGE(IDC_PRESET1, &CTimerDlg::OnPreset1Change)
    ON_EN_CHANGE(IDC_PRESET2, &CTimerDlg::OnPreset2Change)
END_MESSAGE_MAP()

CTimerDlg::CTimerDlg(CWnd* pParent)
    : CFuncBlockDlg(IDD, OK_T, IDC_NUMBER, pParent),
      m_Current1Edit(NumberFormat::Fixed(0, kLargestTimerCurrent, kTimerCurrentDecimals)),
      m_Current2Edit(NumberFormat::Fixed(0, kLargestTimerCurrent, kTimerCurrentDecimals))
{}

// A code outside 0 to 7 gets the text of mode 0.
UINT CTimerDlg::ModeTextId(int mode)
{
    static const UINT kText[8] = {61566, 61447, 61448, 61449, 61450, 61451, 61452, 62324};
    return mode >= 0 && mode < 8 ? kText[mode] : kText[0];
}

// Scales by the difference in decimals, which keeps the step count: 5.00 at base 0 is 500 steps,
// and 5.00 * 10^(2-1) gives 50.0 at base 1, again 500 steps. Bases 2 and 3 both have no decimals,
// so the number stays the same between them.
CString CTimerDlg::ConvertPreset(float preset, int from, int to)
{
    from = ClampBase(from);
    to = ClampBase(to);
    double value = double(preset) * std::pow(10.0, kBase[from].decimals - kBase[to].decimals);
    return FixedDigitsText(value, kBase[to].whole, kBase[to].decimals);
}

// The presets only get their controls attached here. Their values travel through TakePreset and
// the working copies, because their format changes with the base.
void CTimerDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_PRESET2, m_Preset2Edit);
    DDX_Control(pDX, IDC_PRESET1, m_Preset1Edit);
    DDX_Control(pDX, IDC_CURRENT1, m_Current1Edit);
    DDX_Control(pDX, IDC_CURRENT2, m_Current2Edit);
    DDX_Number(pDX, IDC_CURRENT1, m_fCurrent1);
    DDX_Number(pDX, IDC_CURRENT2, m_fCurrent2);
    DDX_Text(pDX, IDC_MODE_TEXT, m_strModeText);
    DDX_Text(pDX, IDC_LABEL, m_strLabel);
    DDX_Text(pDX, IDC_NUMBER, m_strNumber);
}

BOOL CTimerDlg::OnInitDialog()
{
    std::vector<CString> modes, bases;
    for (const char* m : {"0", "1", "2", "3", "4", "5", "6", "7"})
        modes.push_back(m);
    for (const char* b : {"0.01 s", "0.1 s", "1 s", "1 min"})
        bases.push_back(b);
    CFuncBlockDlg::OnInitDialog();

    m_nWorkBase[0] = ClampBase(m_nTimeBase1);
    m_nWorkBase[1] = ClampBase(m_nTimeBase2);
    m_fWorkPreset[0] = m_fPreset1;
    m_fWorkPreset[1] = m_fPreset2;
    // Kept so that OnOK can tell an unchanged number from a new one.
    m_nOldNumber1 = BlockNumberFromText(m_strNumber);

    FillList(IDC_BASE1, bases, m_nWorkBase[0]);
    FillList(IDC_BASE2, bases, m_nWorkBase[1]);
    FillList(IDC_MODE, modes, ModeListRow(m_nMode));
    // The handlers read the lists, so these must be filled first. Each base already equals its
    // list entry, so the conversion changes nothing and the calls just show units and presets.
    OnModeChange();
    OnBase1Change();
    OnBase2Change();

    EnableItem(IDC_MODE, m_bEditable);
    // These locks come after OnModeChange, which enables base 1 and may enable preset 1 again.
    if (m_bPreset1Wired)
        EnableItem(IDC_PRESET1, FALSE);
    if (m_bPreset2Wired)
        EnableItem(IDC_PRESET2, FALSE);
    if (m_nMode == 7) {
        EnableItem(IDC_BASE1, FALSE);
        EnableItem(IDC_PRESET1, FALSE);
    }
    // Last, so that no earlier step leaves a field open in a read-only dialog.
    if (!m_bEditable) {
        for (UINT id : {IDC_NUMBER, IDC_MODE, IDC_BASE1, IDC_BASE2, IDC_PRESET1, IDC_PRESET2})
            EnableItem(id, FALSE);
    }
    return TRUE;
}

void CTimerDlg::OnModeChange()
{
    // Takes over what was typed so far; the UpdateData(FALSE) at the end would otherwise write
    // older values over it.
    UpdateData(TRUE);
    const int previous = m_nMode;
    const int entry = ListSelection(IDC_MODE);
    // Reverse of ModeListRow: entry 0 gives mode 7, entry 1 mode 0, entry 7 mode 6. Without a
    // selection the mode stays.
    if (entry >= 0)
        m_nMode = entry == 0 ? 7 : entry - 1;
    m_strModeText = ResText(ModeTextId(m_nMode));

    const bool twoTimings = m_nMode == 6;
    for (UINT id : {IDC_BASE2, IDC_CURRENT2, IDC_PRESET2, IDC_CAPTION2A, IDC_CAPTION2B, IDC_UNIT2A, IDC_UNIT2B})
        ShowItem(id, twoTimings);
    if (twoTimings && previous != 1 && previous != 5 && previous != 6 && m_bPreset1Wired) {
        m_bPreset1Wired = 0;
        EnableItem(IDC_PRESET2, FALSE);
    }
    // Undoes the lock that mode 7 puts on these two fields; the branch below sets it again if mode
    // 7 is chosen.
    EnableItem(IDC_BASE1, TRUE);
    EnableItem(IDC_PRESET1, !m_bPreset1Wired);

    if (m_nMode == 7) {
        // Mode 0 keeps its preset as it stands, in the chosen base's form.
        const int base = ClampBase(ListSelection(IDC_BASE1));
        CString text = ConvertPreset(m_fWorkPreset[0], m_nWorkBase[0], base);
        m_nWorkBase[0] = base;
        ShowPreset(m_Preset1Edit, base, text);
        EnableItem(IDC_BASE1, FALSE);
        EnableItem(IDC_PRESET1, FALSE);
    }
    UpdateData(FALSE);
}

void CTimerDlg::BaseChange(int timing)
{
    const UINT list = timing == 0 ? IDC_BASE1 : IDC_BASE2;
    CNumberField& edit = timing == 0 ? m_Preset1Edit : m_Preset2Edit;
    const int previous = m_nWorkBase[timing];
    const int base = ClampBase(ListSelection(list));
    m_nWorkBase[timing] = base;

    const CString unit = ResText(base == 3 ? IDS_UNIT_MIN : IDS_UNIT_SEC);
    SetDlgItemText(timing == 0 ? IDC_UNIT1A : IDC_UNIT2A, unit);
    SetDlgItemText(timing == 0 ? IDC_UNIT1B : IDC_UNIT2B, unit);

    // The working preset still belongs to the previous base here, hence the saved `previous`.
    ShowPreset(edit, base, ConvertPreset(m_fWorkPreset[timing], previous, base));
    UpdateData(FALSE);
}

// The format must be set before the text. Setting the text raises EN_CHANGE, and TakePreset then
// reads the new digits with the field's current decimals and stores the converted preset.
void CTimerDlg::ShowPreset(CNumberField& edit, int base, const CString& text)
{
    edit.SetFormat(PresetFormat(base));
    edit.SetWindowText(text);
}

// Turns the step count back into a value: 500 with two decimals is 5.00. While the field holds no
// valid number, the last good preset stays.
void CTimerDlg::TakePreset(int timing)
{
    const CNumberField& edit = timing == 0 ? m_Preset1Edit : m_Preset2Edit;
    if (const std::optional<long> count = edit.Value())
        m_fWorkPreset[timing] = float(double(*count) / std::pow(10.0, edit.Format().Decimals));
}

void CTimerDlg::OnBase1Change()
{
    BaseChange(0);
}

void CTimerDlg::OnBase2Change()
{
    BaseChange(1);
}

void CTimerDlg::OnPreset1Change()
{
    TakePreset(0);
}

void CTimerDlg::OnPreset2Change()
{
    TakePreset(1);
}

void CTimerDlg::OnOK()
{
    if (!FieldsWhole())
        return;
    m_nTimeBase1 = m_nWorkBase[0];
    m_nTimeBase2 = m_nWorkBase[1];
    m_fPreset1 = m_fWorkPreset[0];
    m_fPreset2 = m_fWorkPreset[1];
    if (!UpdateData(TRUE))
        return;
    NormalizeNumberText();
    const int number = BlockNumberFromText(m_strNumber);
    // A block being placed has m_nOldMode -1, so it does not leave here and goes through the
    // checks below.
    if (number == m_nOldNumber1 && m_nMode == m_nOldMode) {
        EndDialog(IDOK);
        return;
    }

    // The block's own numbers are free to take again.
    bool taken = IsNumberUsed(number);
    // A mode 6 block holding timers 5 and 6 may therefore take 6 as its first number.
    if (taken && m_nOldMode >= 0 && (number == m_nOldNumber1 || (m_nOldMode == 6 && number == m_nOldNumber2)))
        taken = false;
    if (taken) {
        RefuseNumber("T " + DuplicateText(IDS_DUPLICATE, number));
        return;
    }

    // Flash timer mode 3 runs two timers: a new block needs two free timer
    // numbers, a block that comes into the mode one more.
    if (m_nMode == 6 && m_nOldMode != 6) {
        // Without an operand table no timer counts as free, so the change to mode 6 is refused.
        const int free = m_pOperands ? m_pOperands->m_nFree[OK_T] : 0;
        if (free < (m_nOldMode < 0 ? 2 : 1)) {
            ShowMessageId(IDS_MODE6_NO_TIMER);
            if (CWnd* edit = GetDlgItem(IDC_NUMBER))
                GotoDlgCtrl(edit);
            SelectNumberText();
            return;
        }
    }
    EndDialog(IDOK);
}
