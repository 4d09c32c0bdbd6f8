/*
 * Asks for relay passwords in three dialogs and sends them to the relay. Each dialog lists its
 * edits through PasswordFields, and the shared base makes them hexadecimal number fields at
 * initialisation. On OK the fields are checked and copied into the members, then SendPassword's
 * three-way result decides how the dialog goes on. The change and set dialogs also store the
 * password through the view, while the prompt leaves its outcome in members for its opener.
 */
#include "link/passworddlg.h"

#include "link/framehead.h"
#include "link/linkdlgres.h"
#include "link/linkglobals.h"
#include "link/linkui.h"

#include <vector>

namespace {
constexpr long kLastPassword = 0xFFFF;
CString PasswordErrorText() { return RelayText(IDS_LINK_PASSWORD_ERROR, "Password error!!!"); }
} // namespace

// ---------------------------------------------------------------- shared

BOOL CPasswordDialog::OnInitDialog()
{
    std::vector<std::pair<UINT, CString*>> fields;
    PasswordFields(fields);
    // Done before the base call, because CDialog::OnInitDialog runs the first data exchange, which
    // fills edits that are number fields by then.
    for (const auto& f : fields)
        m_Fields.Attach(this, f.first, NumberFormat::Hexadecimal(0, kLastPassword, kPasswordDigits));
    return CDialog::OnInitDialog();
}

int CPasswordDialog::SendPassword(int password)
{
    BYTE f[32];
    BYTE r[128];
    BuildPasswordFrame(f, password);
    // A failed exchange is kept apart from a refusal, so that callers can leave the dialog open on
    // -1.
    if (!RelayExchange(f, MCI_PASSWORD, r))
        return -1;
    return r[PASSWORD_ASKED] == '0' ? 1 : 0;
}

// ---------------------------------------------------------------- prompt

BEGIN_MESSAGE_MAP(CPasswordPromptDlg, CDialog)
    ON_BN_CLICKED(IDC_PW_NO_PASSWORD, &CPasswordPromptDlg::OnNoPassword)
END_MESSAGE_MAP()

CPasswordPromptDlg::CPasswordPromptDlg(CWnd* pParent) : CPasswordDialog(IDD_PASSWORD_PROMPT, pParent) {}

void CPasswordPromptDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PW_NO_PASSWORD, m_bNoPassword);
    DDX_Text(pDX, IDC_PW_PROMPT, m_strPassword);
}

void CPasswordPromptDlg::PasswordFields(std::vector<std::pair<UINT, CString*>>& fields)
{
    fields.push_back({IDC_PW_PROMPT, &m_strPassword});
}

BOOL CPasswordPromptDlg::OnInitDialog()
{
    CPasswordDialog::OnInitDialog();
    if (m_nMode == 1)
        EnableDlgItem(IDC_PW_NO_PASSWORD, FALSE);
    return TRUE;
}

void CPasswordPromptDlg::OnNoPassword()
{
    // Brings the new tick into m_bNoPassword. While it is set the edit is disabled, and
    // PasswordsWhole checks only enabled fields, so OK passes with the edit empty.
    UpdateData(TRUE);
    EnableDlgItem(IDC_PW_PROMPT, !m_bNoPassword);
    UpdateData(FALSE);
}

void CPasswordPromptDlg::OnOK()
{
    if (!PasswordsWhole() || !UpdateData(TRUE))
        return;
    const int password = PasswordValue(m_strPassword);
    if (m_nMode == 0 && m_bNoPassword) {
        m_bAcceptedWrite = 1;
        EndDialog(IDOK);
        return;
    }
    const int r = SendPassword(password);
    if (r < 0)
        return; // the exchange failed: the user has been told; try again or cancel
    if (r == 1) {
        (m_nMode == 1 ? m_bAcceptedRead : m_bAcceptedWrite) = 1;
        m_nAccepted = password;
    }
    // A refusal also ends with IDOK, so the opener has to look at the accepted flag of its mode.
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- change

CPasswordChangeDlg::CPasswordChangeDlg(CWnd* pParent) : CPasswordDialog(IDD_PASSWORD_CHANGE, pParent) {}

void CPasswordChangeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PW_OLD, m_strOld);
    DDX_Text(pDX, IDC_PW_NEW, m_strNew);
}

void CPasswordChangeDlg::PasswordFields(std::vector<std::pair<UINT, CString*>>& fields)
{
    fields.push_back({IDC_PW_OLD, &m_strOld});
    fields.push_back({IDC_PW_NEW, &m_strNew});
}

BOOL CPasswordChangeDlg::OnInitDialog()
{
    CPasswordDialog::OnInitDialog();
    BYTE f[32];
    BYTE r[128];
    BuildReadIdFrame(f);
    // Both characters must be decimal digits before they become a station number: '0' and '7' give
    // 7. This precedes the status request, whose head carries the link holder's station.
    if (RelayExchange(f, MCI_READ_ID, r) && IsDecDigit(r[ID_STATION]) && IsDecDigit(r[ID_STATION + 1]))
        AdoptRelayStation(LinkHolder(), Dec2(r + ID_STATION));
    BuildReadStatusFrame(f);
    if (!RelayExchange(f, MCI_READ_STATUS, r))
        return TRUE;
    m_bHasOld = r[STATUS_PASSWORD] == '1' ? 1 : 0;
    // With no old password the edit is disabled, which also takes it out of OK's check.
    EnableDlgItem(IDC_PW_OLD, m_bHasOld);
    return TRUE;
}

void CPasswordChangeDlg::OnOK()
{
    if (!PasswordsWhole() || !UpdateData(TRUE))
        return;
    const int newPassword = PasswordValue(m_strNew);
    const int oldPassword = PasswordValue(m_strOld);
    if (m_bHasOld) {
        const int r = SendPassword(oldPassword);
        if (r < 0)
            return;
        if (r == 0) {
            LinkUi().ShowMessage(PasswordErrorText());
            EndDialog(IDOK);
            return;
        }
        // The old password has been accepted by here. The view gets the new one only after this
        // exchange, so a failure leaves the document unchanged and the dialog open.
        if (SendPassword(newPassword) < 0)
            return;
        View()->SetProgramPassword(newPassword);
        View()->SetDocModified();
        EndDialog(IDOK);
        return;
    }
    View()->SetProgramPassword(newPassword);
    View()->SetDocModified();
    if (SendPassword(newPassword) < 0)
        return;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- set

CPasswordSetDlg::CPasswordSetDlg(CWnd* pParent) : CPasswordDialog(IDD_PASSWORD_SET, pParent) {}

void CPasswordSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PW_SET, m_strPassword);
}

void CPasswordSetDlg::PasswordFields(std::vector<std::pair<UINT, CString*>>& fields)
{
    fields.push_back({IDC_PW_SET, &m_strPassword});
}

void CPasswordSetDlg::OnOK()
{
    if (!PasswordsWhole() || !UpdateData(TRUE))
        return;
    int password = PasswordValue(m_strPassword);
    // The field's upper limit is FFFF itself, so this value can be typed and is mapped here,
    // before it is stored or sent.
    if (password == 0xFFFF)
        password = 0; // "FFFF" means no password
    View()->SetProgramPassword(password);
    if (SendPassword(password) < 0)
        return;
    View()->SetDocModified();
    EndDialog(IDOK);
}
