#include "link/idsearchdlg.h"

#include "link/framehead.h"
#include "link/linkdlgres.h"
#include "link/linkglobals.h"
#include "link/linktexts.h"
#include "link/linkui.h"

namespace {
// The search alternates two timers: the step timer asks the next station,
// the pause timer lets the window breathe before the following step.
constexpr UINT_PTR SEARCH_STEP_TIMER = 1;
constexpr UINT_PTR SEARCH_PAUSE_TIMER = 2;
constexpr UINT SEARCH_FIRST_STEP_MS = 300; // before the first station
constexpr UINT SEARCH_TURN_MS = 40;        // each turn of step and pause
} // namespace

BEGIN_MESSAGE_MAP(CIdSearchDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CIdSearchDlg::CIdSearchDlg(CWnd* pParent) : CRelayDialog(IDD_ID_SEARCH, pParent) {}

BOOL CIdSearchDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetTimer(SEARCH_STEP_TIMER, SEARCH_FIRST_STEP_MS);
    m_bFound = 0;
    m_nFound = 0;
    m_nCurrent = m_nFirst;
    m_Request[0] = 0;
    m_Reply[0] = 0;
    return TRUE;
}

void CIdSearchDlg::StopTimers()
{
    KillTimer(SEARCH_STEP_TIMER);
    KillTimer(SEARCH_PAUSE_TIMER);
}

void CIdSearchDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == SEARCH_STEP_TIMER) {
        KillTimer(SEARCH_STEP_TIMER);
        SetTimer(SEARCH_PAUSE_TIMER, SEARCH_TURN_MS);
        SearchStep();
        ++m_nCurrent;
    } else if (nIDEvent == SEARCH_PAUSE_TIMER) {
        KillTimer(SEARCH_PAUSE_TIMER);
        SetTimer(SEARCH_STEP_TIMER, SEARCH_TURN_MS);
    }
}

void CIdSearchDlg::SearchStep()
{
    if (!GetSafeHwnd())
        return;
    auto* bar = dynamic_cast<CProgressCtrl*>(GetDlgItem(IDC_SEARCH_BAR));
    if (bar)
        bar->SetRange32(0, m_nLast - m_nFirst);

    if (m_nCurrent > m_nLast) {
        // Nothing in the range: one more try at the document's own number.
        StopTimers();
        const int own = View()->GetDocStationId();
        BuildReadStatusFrame(m_Request);
        AddressTo(m_Request, MCI_READ_STATUS, own);
        if (Transact(m_Request, MCI_READ_STATUS, m_Reply) == TRANSACT_OK) {
            m_bFound = 1;
            m_nFound = own;
        } else {
            m_bFound = 0;
            if (!m_nQuiet)
                LinkUi().ShowMessage(RelayText(IDS_LINK_COMMUNICATION, kLinkCommErrorText));
        }
        EndDialog(IDOK);
        return;
    }

    if (bar)
        bar->SetPos(m_nCurrent - m_nFirst);
    // The status request addressed to the candidate.
    BuildReadStatusFrame(m_Request);
    AddressTo(m_Request, MCI_READ_STATUS, m_nCurrent < 0 ? 0 : m_nCurrent % 100);

    if (m_Reply[FRAME_STX] == 0x02 && m_Reply[FRAME_MARK] == '%') {
        // A relay that answers with an error ends the search.
        StopTimers();
        m_bFound = 0;
        EndDialog(IDOK);
        return;
    }
    if (Transact(m_Request, MCI_READ_STATUS, m_Reply) == TRANSACT_OK) {
        StopTimers();
        m_bFound = 1;
        m_nFound = m_nCurrent;
        EndDialog(IDOK);
    }
}

void CIdSearchDlg::OnCancel()
{
    StopTimers();
    CDialog::OnCancel();
}
