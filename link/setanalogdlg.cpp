#include "link/setanalogdlg.h"

#include "link/linkdlgres.h"

#include <cstdlib>

namespace {
constexpr int kAnalogChannels = 8;
// A gain has up to three digits.
constexpr int kGainDigits = 3, kHighestGain = 999;
} // namespace

bool IsOffsetText(const CString& t)
{
    const int n = t.GetLength();
    if (n == 0)
        return true;
    if (n > 3)
        return false;
    auto lead = [](char c) { return (c >= '1' && c <= '9') || c == '+' || c == '-'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!lead(t.GetAt(0)))
        return false;
    if (n >= 2 && !digit(t.GetAt(1)))
        return false;
    if (n == 3 && (t.GetAt(1) < '1' || t.GetAt(1) > '5' || !digit(t.GetAt(2))))
        return false;
    const int v = std::atoi(t.GetString());
    return v >= -50 && v <= 50;
}

BEGIN_MESSAGE_MAP(CSetAnalogDlg, CDialog)
    ON_CONTROL_RANGE(EN_CHANGE, kAnalogGainIds[0], kAnalogOffsetIds[0], &CSetAnalogDlg::OnEditChange)
    ON_CONTROL_RANGE(EN_CHANGE, kAnalogGainIds[1], kAnalogOffsetIds[7], &CSetAnalogDlg::OnEditChange)
END_MESSAGE_MAP()

CSetAnalogDlg::CSetAnalogDlg(CWnd* pParent) : CRelayDialog(IDD_SET_ANALOG, pParent) {}

void CSetAnalogDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int k = 0; k < kAnalogChannels; ++k) {
        DDX_Text(pDX, int(kAnalogGainIds[k]), m_nGain[k]);
        DDX_Text(pDX, int(kAnalogOffsetIds[k]), m_strOffset[k]);
    }
}

BOOL CSetAnalogDlg::OnInitDialog()
{
    CLinkView* view = View();
    for (int k = 0; k < kAnalogChannels; ++k) {
        m_nGain[k] = view->AnalogGain(k);
        m_strGainKept[k].Format("%d", m_nGain[k]);
        const int v = view->AnalogOffset(k);
        m_strOffset[k].Format("%c%d", view->AnalogOffsetPositive(k) ? '+' : '-', v < 0 ? -v : v);
    }
    m_typing.m_bBusy = true;
    const BOOL result = CDialog::OnInitDialog();
    m_typing.m_bBusy = false;
    return result;
}

void CSetAnalogDlg::OnEditChange(UINT nID)
{
    for (int k = 0; k < kAnalogChannels; ++k) {
        if (nID == kAnalogGainIds[k]) {
            const NumberFieldRule gain{kGainDigits, m_nLowestGain, kHighestGain};
            // Every digit typed must leave a gain the box takes (an empty
            // box is left for OK to refuse).
            if (m_typing.Type(GetDlgItem(int(nID)), m_strGainKept[k], [&gain](CString& text, int) {
                    return BOOL(text.IsEmpty() || IsWholeNumber(text, gain));
                }) && !m_strGainKept[k].IsEmpty())
                m_nGain[k] = int(NumberValue(m_strGainKept[k], gain));
            return;
        }
        if (nID == kAnalogOffsetIds[k]) {
            m_typing.Type(GetDlgItem(int(nID)), m_strOffset[k], [](CString& text, int) { return BOOL(IsOffsetText(text)); });
            return;
        }
    }
}

void CSetAnalogDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CLinkView* view = View();
    for (int k = 0; k < kAnalogChannels; ++k) {
        view->SetAnalogGain(k, m_nGain[k]);
        view->SetAnalogOffset(k, std::atoi(m_strOffset[k].GetString()));
        view->SetAnalogOffsetPositive(k, m_strOffset[k].IsEmpty() || m_strOffset[k].GetAt(0) != '-' ? 1 : 0);
    }
    if (view->LinkOpen()) {
        const int channels = CompareFirmware(FirmwareTextValue(view->FirmwareText()), 1.6) > 0 ? 8 : 4;
        for (int c = 1; c <= channels; ++c) {
            if (m_bChangedChannelsOnly && view->AnalogGain(c - 1) == 10 && view->AnalogOffset(c - 1) == 0 &&
                view->AnalogOffsetPositive(c - 1))
                continue;
            BYTE f[40];
            BYTE r[128];
            BuildAWFrame(f, c, view->AnalogGain(c - 1), view->AnalogOffsetPositive(c - 1), view->AnalogOffset(c - 1));
            if (!RelayExchange(f, MCI_WRITE_ANALOG, r))
                break;
        }
    }
    view->SetDocModified();
    view->RefreshAnalogGainScreen();
    EndDialog(IDOK);
}
