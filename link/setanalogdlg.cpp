#include "link/setanalogdlg.h"

#include "link/linkdlgres.h"

#include <cstdlib>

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
    for (int k = 0; k < 8; ++k) {
        DDX_Text(pDX, int(kAnalogGainIds[k]), m_nGain[k]);
        DDX_Text(pDX, int(kAnalogOffsetIds[k]), m_strOffset[k]);
    }
}

BOOL CSetAnalogDlg::OnInitDialog()
{
    CLinkView* view = View();
    for (int k = 0; k < 8; ++k) {
        m_nGain[k] = view->AnalogGain(k);
        const int v = view->AnalogOffset(k);
        m_strOffset[k].Format("%c%d", view->AnalogOffsetPositive(k) ? '+' : '-', v < 0 ? -v : v);
    }
    return CDialog::OnInitDialog();
}

void CSetAnalogDlg::OnEditChange(UINT nID)
{
    for (int k = 0; k < 8; ++k) {
        if (nID == kAnalogGainIds[k]) {
            CString text;
            GetDlgItemText(int(nID), text);
            const int v = std::atoi(text.GetString());
            bool digits = true;
            for (int i = 0; i < text.GetLength(); ++i)
                digits = digits && text.GetAt(i) >= '0' && text.GetAt(i) <= '9';
            if (!digits || v >= 1000 || (!text.IsEmpty() && v < m_nLowestGain))
                ShowInt(nID, m_nGain[k]); // the previous gain stays
            else if (!text.IsEmpty())
                m_nGain[k] = v;
            return;
        }
        if (nID == kAnalogOffsetIds[k]) {
            CString text;
            GetDlgItemText(int(nID), text);
            if (IsOffsetText(text))
                m_strOffset[k] = text;
            else
                SetDlgItemText(int(nID), m_strOffset[k]);
            return;
        }
    }
}

void CSetAnalogDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CLinkView* view = View();
    for (int k = 0; k < 8; ++k) {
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
