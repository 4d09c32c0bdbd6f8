/*
 * Lets the user edit gain and offset of eight analog channels. The values are taken from the view
 * when the dialog opens; OK checks them, stores them in the view and, with the link open, sends
 * them to the relay, one exchange per channel. Storing comes first, so the view keeps the new
 * values even when an exchange fails.
 */
#include "link/setanalogdlg.h"

#include "link/linkdlgres.h"

#include <cstdlib>

namespace {
constexpr int kAnalogChannels = 8;
constexpr int kHighestGain = 999, kOffsetLimit = 50;
} // namespace

NumberFormat AnalogOffsetFormat()
{
    NumberFormat f = NumberFormat::Whole(-kOffsetLimit, kOffsetLimit);
    f.Plus = true;
    return f;
}

CSetAnalogDlg::CSetAnalogDlg(CWnd* pParent) : CRelayDialog(IDD_SET_ANALOG, pParent) {}

void CSetAnalogDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int k = 0; k < kAnalogChannels; ++k) {
        m_Fields.Attach(this, kAnalogGainIds[k], NumberFormat::Whole(m_nLowestGain, kHighestGain));
        m_Fields.Attach(this, kAnalogOffsetIds[k], AnalogOffsetFormat());
        DDX_Number(pDX, int(kAnalogGainIds[k]), m_nGain[k]);
        DDX_Text(pDX, int(kAnalogOffsetIds[k]), m_strOffset[k]);
    }
}

BOOL CSetAnalogDlg::OnInitDialog()
{
    // The members are filled before the base call, which moves them into the controls.
    CLinkView* view = View();
    for (int k = 0; k < kAnalogChannels; ++k) {
        m_nGain[k] = view->AnalogGain(k);
        const int v = view->AnalogOffset(k);
        m_strOffset[k].Format("%c%d", view->AnalogOffsetPositive(k) ? '+' : '-', v < 0 ? -v : v);
    }
    return CDialog::OnInitDialog();
}

void CSetAnalogDlg::OnOK()
{
    if (!CheckNumberFields(this) || !UpdateData(TRUE))
        return;
    CLinkView* view = View();
    for (int k = 0; k < kAnalogChannels; ++k) {
        view->SetAnalogGain(k, m_nGain[k]);
        view->SetAnalogOffset(k, std::atoi(m_strOffset[k].GetString()));
        // The sign is stored apart because atoi turns "-0" into plain 0; an empty text counts as
        // positive.
        view->SetAnalogOffsetPositive(k, m_strOffset[k].IsEmpty() || m_strOffset[k].GetAt(0) != '-' ? 1 : 0);
    }
    if (view->LinkOpen()) {
        const int channels = CompareFirmware(FirmwareTextValue(view->FirmwareText()), 1.6) > 0 ? 8 : 4;
        for (int c = 1; c <= channels; ++c) {
            // Gain 10 with offset +0 counts as unchanged, while "-0" is still sent.
            if (m_bChangedChannelsOnly && view->AnalogGain(c - 1) == 10 && view->AnalogOffset(c - 1) == 0 &&
                view->AnalogOffsetPositive(c - 1))
                continue;
            BYTE f[40];
            BYTE r[128];
            BuildAWFrame(f, c, view->AnalogGain(c - 1), view->AnalogOffsetPositive(c - 1), view->AnalogOffset(c - 1));
            // The first failure ends the sending; channels already written stay written, and the
            // dialog still closes with IDOK.
            if (!RelayExchange(f, MCI_WRITE_ANALOG, r))
                break;
        }
    }
    view->SetDocModified();
    view->RefreshAnalogGainScreen();
    EndDialog(IDOK);
}
