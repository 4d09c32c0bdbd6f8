/*
 * Edits the range and raw value of an analog output channel and shows the scaled value in a
 * description line. Choosing a name, changing the range and typing a value each rebuild that line
 * through ValueText. Those handlers write to the controls themselves, so m_bFiltering marks their
 * own updates and keeps OnValueChange from reacting to them. Only OnOK stores the result in the
 * per-channel arrays.
 */
#include "fbd/dialogs/aqdlg.h"
#include "fbd/model/blocktext.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CAQDlg, COperandNameDlg)
    ON_CBN_SELCHANGE(IDC_RANGE, &CAQDlg::OnRangeChange)
    ON_EN_CHANGE(IDC_RAW, &CAQDlg::OnValueChange)
END_MESSAGE_MAP()

namespace {
constexpr int kRawDigits = 4;
} // namespace

CAQDlg::CAQDlg(CWnd* pParent) : COperandNameDlg(IDD, OK_AQ, IDC_AQ_LABEL, pParent) {}

void CAQDlg::SetRawFormat()
{
    // The upper limit depends on the selected range, so this must run after each change of the
    // range selection.
    m_editRaw.SetFormat(NumberFormat::Whole(0, RawLimit(m_cbRange.GetCurSel()), kRawDigits));
}

int CAQDlg::RawToHundredths(int raw)
{
    // Scales 4095 to 1000 and rounds to the nearest whole: 1000 gives 244.2, so 244.
    return int(float(raw) * 0.24420024f + 0.5f);
}

CString CAQDlg::ValueText(int raw)
{
    CString digits;
    // Four padded digits make the text five characters long: raw 1000 becomes 0244 and then 02.44.
    // OnValueChange relies on that length.
    digits.Format("%.4d", RawToHundredths(raw));
    return digits.Left(2) + "." + digits.Mid(2);
}

int CAQDlg::ChannelOf(const CString& name)
{
    if (name.GetLength() < 3)
        return 0;
    // The number is read from the third character on, so AQ2 gives 2. Names that are too short,
    // without a number or out of range give 0, meaning no channel.
    const int n = std::atoi(name.Mid(2).GetString());
    return n >= 1 && n <= CHANNELS ? n : 0;
}

void CAQDlg::DoDataExchange(CDataExchange* pDX)
{
    COperandNameDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RANGE, m_cbRange);
    DDX_Control(pDX, IDC_RAW, m_editRaw);
    DDX_Text(pDX, IDC_RAW, m_strRawValue);
    DDX_Text(pDX, IDC_INFO, m_strInfo);
}

BOOL CAQDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The list is filled before OnSelChangeNameCombo, which selects an entry in it.
    if (m_cbRange.GetCount() == 0)
        for (UINT r = 0; r < 4; ++r)
            m_cbRange.AddString(BlockText(IDS_RANGE0 + r, "Range"));
    InitNameList();
    OnSelChangeNameCombo();
    return TRUE;
}

int CAQDlg::SelectedChannel() const
{
    CString item;
    if (m_nNameIndex >= 0 && m_nNameIndex < m_cbName.GetCount())
        m_cbName.GetLBText(m_nNameIndex, item);
    return ChannelOf(item);
}

CString CAQDlg::RegisterText(int raw) const
{
    const int n = SelectedChannel();
    CString reg;
    // The register number is hexadecimal: channel 1 gives 212, shown as DRD4.
    reg.Format("   DR%.2X", 211 + n);
    return reg + BlockText(IDS_REGISTER_VALUE, "  value:") + ValueText(raw);
}

void CAQDlg::OnSelChangeNameCombo()
{
    m_bFiltering = true;
    UpdateData(TRUE);
    m_nNameIndex = m_cbName.GetCurSel();
    // The range shown is that of the channel the dialog was opened with.
    const int own = ChannelOf(m_strName);
    // Channels count from 1 and the arrays from 0; a stored range outside 0 to 3 is shown as 0.
    int r = own ? m_anRange[own - 1] : 0;
    if (r < 0 || r > 3)
        r = 0;
    m_cbRange.SetCurSel(r);
    SetRawFormat();
    m_strRawValue.Format("%.4d", m_nRawValue);
    m_editRaw.EnableWindow(TRUE);
    if (m_bInputWired)
        m_editRaw.EnableWindow(FALSE);
    const int n = SelectedChannel();
    m_strInfo = BlockText(IDS_RANGE0 + UINT(r), "Range") + RegisterText(n ? m_anRaw[n - 1] : 0);
    UpdateData(FALSE);
    m_bFiltering = false;
}

void CAQDlg::OnRangeChange()
{
    m_bFiltering = true;
    UpdateData(TRUE);
    const int r = m_cbRange.GetCurSel();
    m_strInfo = BlockText(IDS_RANGE0 + UINT(r < 0 ? 0 : r), "Range");
    SetRawFormat();
    const int limit = RawLimit(r);
    // A value above the new range's limit is lowered to it; a smaller one stays as typed.
    if (std::atoi(m_strRawValue.GetString()) > limit)
        m_strRawValue.Format("%.4d", limit);
    m_strInfo += RegisterText(std::atoi(m_strRawValue.GetString()));
    UpdateData(FALSE);
    m_bFiltering = false;
}

void CAQDlg::OnValueChange()
{
    if (m_bFiltering)
        return;
    m_bFiltering = true;
    // The description follows whole values; a half-typed one leaves it.
    const std::optional<long> raw = m_editRaw.Value();
    UpdateData(TRUE);
    if (!raw) {
        m_bFiltering = false;
        return;
    }
    const int colon = m_strInfo.Find(':');
    // Cuts the five characters after the colon, so the new value replaces the old: value:05.00
    // becomes value:02.44 for raw 1000.
    if (colon >= 0)
        m_strInfo = m_strInfo.Left(colon + 1) + m_strInfo.Mid(colon + 6);
    m_strInfo += ValueText(int(*raw));
    UpdateData(FALSE);
    m_bFiltering = false;
}

void CAQDlg::OnOK()
{
    if (!CheckNumberFields(this))
        return;
    // An empty reading keeps the previous raw value.
    m_nRawValue = int(m_editRaw.Value().value_or(m_nRawValue));
    TakeChosenName();
    // The channel is worked out after TakeChosenName, so the settings go to the name now chosen; a
    // name without a channel stores nothing in the arrays.
    const int n = ChannelOf(m_strName);
    if (n) {
        m_anRange[n - 1] = m_cbRange.GetCurSel();
        m_anRaw[n - 1] = m_nRawValue;
    }
    CDialog::OnOK();
}
