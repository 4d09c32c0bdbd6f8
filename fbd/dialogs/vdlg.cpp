#include "fbd/dialogs/vdlg.h"

#include <cmath>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CVDlg, COperandNameDlg)
    ON_CBN_SELCHANGE(IDC_V_NAME, &CVDlg::OnChannelChange)
    ON_EN_CHANGE(IDC_GAIN, &CVDlg::OnGainChange)
    ON_EN_CHANGE(IDC_OFFSET, &CVDlg::OnOffsetChange)
END_MESSAGE_MAP()

CVDlg::CVDlg(CWnd* pParent) : COperandNameDlg(IDD, OK_V, IDC_LABEL, pParent, IDC_V_NAME) {}

int CVDlg::ChannelOf(const CString& name)
{
    if (name.GetLength() < 3)
        return 0;
    const int n = std::atoi(name.Mid(1, 2).GetString());
    return n >= 1 && n <= CHANNELS ? n : 0;
}

bool IsAnalogOffsetText(const CString& text)
{
    const int len = text.GetLength();
    if (len == 0)
        return true;
    if (len > 3)
        return false;
    const char first = text[0];
    if (!((first >= '1' && first <= '9') || first == '+' || first == '-'))
        return false;
    if (len >= 2) {
        const char second = text[1];
        const char lowest = len == 3 ? '1' : '0';
        const char highest = len == 3 ? '5' : '9';
        if (second < lowest || second > highest)
            return false;
    }
    if (len == 3 && (text[2] < '0' || text[2] > '9'))
        return false;
    const int value = std::atoi(text.GetString());
    return value >= -50 && value <= 50;
}

void CVDlg::DoDataExchange(CDataExchange* pDX)
{
    COperandNameDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ANALOG, m_editAnalog);
    DDX_Text(pDX, IDC_SOURCE, m_strSource);
    DDX_Text(pDX, IDC_GAIN, m_nGain);
    DDX_Text(pDX, IDC_OFFSET, m_strOffset);
    DDX_Text(pDX, IDC_VALUE, m_strValue);
}

BOOL CVDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_editAnalog.m_rule.SetMask("#.##");
    CString analog;
    analog.Format("%4.2f", double(m_fAnalog));
    m_editAnalog.SetText(analog);
    InitNameList();
    OnSelChangeNameCombo();
    return TRUE;
}

void CVDlg::OnSelChangeNameCombo()
{
    m_bFiltering = true;
    UpdateData(TRUE);
    m_nNameIndex = m_cbName.GetCurSel();
    if (m_nNameIndex >= 0)
        m_cbName.GetLBText(m_nNameIndex, m_strName);
    const int n = ChannelOf(m_strName);
    m_strSource = "Ai" + m_strName.Right(2);
    const Channel c = n ? m_Channels[n] : Channel();
    m_strValue.Format("%4.2f", double(float(c.nGain) * c.fAnalog + float(c.nOffset)));
    CString analog;
    analog.Format("%4.2f", double(c.fAnalog));
    m_editAnalog.SetText(analog);
    m_nGain = c.nGain;
    m_strOffset.Format("%s%d", c.bPlus ? "+" : "-", std::abs(c.nOffset));
    UpdateData(FALSE);
    m_nKeptGain = m_nGain;
    m_strKeptOffset = m_strOffset;
    m_bFiltering = false;
}

void CVDlg::OnGainChange()
{
    if (m_bFiltering)
        return;
    m_bFiltering = true;
    const int kept = m_nKeptGain;
    // A text that is no whole number is left to the exchange on OK.
    CString text;
    GetDlgItemText(IDC_GAIN, text);
    char* end = nullptr;
    const long value = std::strtol(text.GetString(), &end, 10);
    if (!text.IsEmpty() && end && *end == 0) {
        if (value < 0 || value >= 1000) {
            m_nGain = kept;
            CString back;
            back.Format("%d", kept);
            SetDlgItemText(IDC_GAIN, back);
        } else {
            m_nGain = int(value);
            m_nKeptGain = m_nGain;
        }
    }
    m_bFiltering = false;
}

void CVDlg::OnOffsetChange()
{
    if (m_bFiltering)
        return;
    m_bFiltering = true;
    CString text;
    GetDlgItemText(IDC_OFFSET, text);
    if (IsAnalogOffsetText(text)) {
        m_strOffset = text;
        m_strKeptOffset = text;
    } else {
        m_strOffset = m_strKeptOffset;
        SetDlgItemText(IDC_OFFSET, m_strOffset);
    }
    m_bFiltering = false;
}

void CVDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    TakeChosenName();
    m_strAnalog = m_editAnalog.GetText();
    const int n = ChannelOf(m_strName);
    if (n) {
        Channel& c = m_Channels[n];
        c.fAnalog = float(std::atof(m_strAnalog.GetString()));
        c.nGain = m_nGain;
        c.nOffset = std::atoi(m_strOffset.GetString());
        c.fValue = float(c.nOffset) + c.fAnalog * float(c.nGain);
        c.bPlus = m_strOffset.Left(1) == "-" ? 0 : 1;
    }
    CDialog::OnOK();
}
