/*
 * Shows and edits the analog settings of one channel at a time. Choosing a name loads that
 * channel's entry of m_Channels into the fields, and OnOK writes the fields back into the entry of
 * the name chosen then. Values typed for one channel are dropped when another is selected before
 * OK.
 */
#include "fbd/dialogs/vdlg.h"
#include "link/setanalogdlg.h"
#include "shell/analogchannels.h"

#include <cmath>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CVDlg, COperandNameDlg)
    ON_CBN_SELCHANGE(IDC_V_NAME, &CVDlg::OnChannelChange)
END_MESSAGE_MAP()

namespace {
constexpr long kLargestAnalog = 999; // 9.99
constexpr int kAnalogDecimals = 2;
constexpr long kLargestGain = 999;
} // namespace

CVDlg::CVDlg(CWnd* pParent)
    : COperandNameDlg(IDD, OK_V, IDC_LABEL, pParent, IDC_V_NAME),
      m_editAnalog(NumberFormat::Fixed(0, kLargestAnalog, kAnalogDecimals)),
      m_editGain(NumberFormat::Whole(0, kLargestGain)), m_editOffset(AnalogOffsetFormat())
{}

// Reads the two characters after the first: "V03" gives 3. A shorter name, or a number outside 1
// to CHANNELS, gives 0, which callers treat as no channel.
int CVDlg::ChannelOf(const CString& name)
{
    if (name.GetLength() < 3)
        return 0;
    const int n = std::atoi(name.Mid(1, 2).GetString());
    return n >= 1 && n <= CHANNELS ? n : 0;
}

void CVDlg::DoDataExchange(CDataExchange* pDX)
{
    COperandNameDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ANALOG, m_editAnalog);
    DDX_Control(pDX, IDC_GAIN, m_editGain);
    DDX_Control(pDX, IDC_OFFSET, m_editOffset);
    DDX_Text(pDX, IDC_SOURCE, m_strSource);
    DDX_Number(pDX, IDC_GAIN, m_nGain);
    DDX_Text(pDX, IDC_OFFSET, m_strOffset);
    DDX_Text(pDX, IDC_VALUE, m_strValue);
}

BOOL CVDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString analog;
    analog.Format("%4.2f", double(m_fAnalog));
    m_editAnalog.SetWindowText(analog);
    // The list must be filled before the selection handler runs, since that reads the name from it
    // and loads the channel's values over the analog text set above.
    InitNameList();
    OnSelChangeNameCombo();
    return TRUE;
}

void CVDlg::OnSelChangeNameCombo()
{
    UpdateData(TRUE);
    m_nNameIndex = m_cbName.GetCurSel();
    if (m_nNameIndex >= 0)
        m_cbName.GetLBText(m_nNameIndex, m_strName);
    const int n = ChannelOf(m_strName);
    m_strSource = "Ai" + m_strName.Right(2);
    // A name without a channel shows the values of a default Channel.
    const Channel c = n ? m_Channels[n] : Channel();
    m_strValue.Format("%4.2f", CAnalogChannels::ScaledAnalogInput(c.nGain, c.nOffset, c.fAnalog));
    CString analog;
    analog.Format("%4.2f", double(c.fAnalog));
    m_editAnalog.SetWindowText(analog);
    m_nGain = c.nGain;
    // The sign comes from bPlus and not from the number, so an offset of 0 entered as "-0" is
    // shown as "-0" again.
    m_strOffset.Format("%s%d", c.bPlus ? "+" : "-", std::abs(c.nOffset));
    UpdateData(FALSE);
}

void CVDlg::OnOK()
{
    if (!CheckNumberFields(this) || !UpdateData(TRUE))
        return;
    TakeChosenName();
    // DoDataExchange only attaches the analog field, so its text is fetched here.
    m_editAnalog.GetWindowText(m_strAnalog);
    const int n = ChannelOf(m_strName);
    if (n) {
        Channel& c = m_Channels[n];
        c.fAnalog = float(std::atof(m_strAnalog.GetString()));
        c.nGain = m_nGain;
        c.nOffset = std::atoi(m_strOffset.GetString());
        // Computed after gain, offset and analog are stored, so that the scaled value matches
        // them.
        c.fValue = float(CAnalogChannels::ScaledAnalogInput(c.nGain, c.nOffset, c.fAnalog));
        // atoi turns "-0" into 0, so the typed sign is kept separately.
        c.bPlus = m_strOffset.Left(1) == "-" ? 0 : 1;
    }
    CDialog::OnOK();
}
