/*
 * Runs one firmware download per press of the update button, all on the window's own thread.
 * OnUpdateButton opens the port and starts the poll timer; OnTimer sends polls until ReadPollReply
 * returns a capacity code, stores the capacity and calls OnOK, which checks the image against it
 * and sends the pages and the end frame before it returns. m_bBusy keeps ticks from polling during
 * or after an answered poll, and m_Link is shared by polling and download, so each phase opens the
 * port with its own read time.
 */
#include "update/updatedlg.h"

#include "platform/gui/app.h"
#include "platform/gui/cursor.h"
#include "platform/core/file.h"
#include "platform/gui/filedlg.h"
#include "platform/gui/modal.h"
#include "platform/core/registry.h"
#include "platform/core/threads.h"

#include <cstring>
#include <vector>

using namespace updateproto;

namespace {

const char kNoResponse[] = "BRON05 no response, \r check RQ7 3rd update mode!";
const char kNoEndResponse[] = "BRON05 no end response, \r check RQ7 3rd update mode!";
const char kTypeError[] = "BRON05 3rd type error, can't update!";
// Pairs of shown text and pattern separated by bars; the double bar ends the list.
const char kImageFilter[] = "Firmware images (*.bin)|*.bin|All files (*.*)|*.*||";

} // namespace

// OnOK needs no entry here, because CDialog already routes the IDOK command to that virtual
// method.
BEGIN_MESSAGE_MAP(CUpdateDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_UPDATE_BUTTON, &CUpdateDlg::OnUpdateButton)
    ON_BN_CLICKED(IDC_OPEN_IMAGE, &CUpdateDlg::OnOpenImage)
END_MESSAGE_MAP()

CUpdateDlg::CUpdateDlg(CWnd* pParent) : CDialog(IDD, pParent), m_pWaitDlg(new CDialog(IDD_BEGIN_UPDATE))
{
    m_hIcon = AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : LoadIconFromLibrary(IDR_MAINFRAME);
}

CUpdateDlg::CUpdateDlg(const std::string& linkDirectory, CWnd* pParent)
    : CDialog(IDD, pParent), m_pWaitDlg(new CDialog(IDD_BEGIN_UPDATE)), m_Link(linkDirectory)
{
    m_hIcon = LoadIconFromLibrary(IDR_MAINFRAME);
}

CUpdateDlg::~CUpdateDlg()
{
    // OnDestroy normally has destroyed this window already; the handle test covers that case as
    // well as a wait window that was never created.
    if (m_pWaitDlg && m_pWaitDlg->GetSafeHwnd())
        m_pWaitDlg->DestroyWindow();
    delete m_pWaitDlg;
}

void CUpdateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_PORT_COMBO, m_strPort);
}

BOOL CUpdateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // The serial ports the machine has, as the registry's serial-port key
    // lists them; the first is chosen.
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PORT_COMBO))) {
        combo->ResetContent();
        for (const std::string& path : vlm::SerialDevicePaths())
            combo->AddString(CString::FromUtf8(path));
        combo->SetCurSel(0);
    }
    if (auto* progress = dynamic_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS))) {
        // This range only holds until a download starts: OnOK replaces it with the image's page
        // count.
        progress->SetRange(0, 100);
        progress->ShowWindow(SW_HIDE);
    }
    ShowImageChoice();
    return TRUE;
}

// Reads the box itself and not m_strPort, which only changes when a data exchange runs.
std::string CUpdateDlg::PortPath() const
{
    CString port;
    GetDlgItemText(IDC_PORT_COMBO, port);
    return vlm::OsPath(port);
}

void CUpdateDlg::OnOpenImage()
{
    CFileDialog dlg(TRUE, "bin", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kImageFilter, this);
    if (dlg.DoModal() == IDOK)
        ChooseImage(dlg.GetPathName());
}

BOOL CUpdateDlg::ChooseImage(const CString& path)
{
    CString error;
    if (!m_Image.Load(path, error)) {
        AfxMessageBox(error);
        return FALSE;
    }
    ShowImageChoice();
    return TRUE;
}

void CUpdateDlg::ShowImageChoice()
{
    CString text;
    if (m_Image.IsLoaded())
        text.Format("%s: %d bytes, %d pages", m_Image.FileName().GetString(), m_Image.Size(), m_Image.Pages());
    else
        text = "No firmware image chosen (Open...)";
    SetDlgItemText(IDC_IMAGE_TEXT, text);
}

void CUpdateDlg::OnUpdateButton()
{
    // Each press starts a fresh round. The busy flag is still set after an answered poll, and
    // OnTimer would skip every tick if it were not cleared here.
    KillTimer(kPollTimer);
    m_bBusy = 0;
    // Without an image the relay would be put through its update mode for
    // nothing: say which image it needs before anything is opened.
    if (!m_Image.IsLoaded()) {
        AfxMessageBox(CFirmwareImage::NeededText(0));
        return;
    }
    OpenPort();
}

void CUpdateDlg::OpenPort()
{
    CString port;
    GetDlgItemText(IDC_PORT_COMBO, port);
    // A port still open from an earlier press is released before it is opened again.
    m_Link.Close();
    // The read time here is 30, against 500 in OnOK: a poll nobody answers should hold up the
    // window only briefly.
    const long opened = m_Link.InitComm(PortPath().c_str(), kBaud, 8, 0, 1.0f, 30, 2048, 2048);
    m_Link.SetupHandshaking(2);
    if (!opened) {
        m_bPortOpen = 0;
        AfxMessageBox(port + "not exist or used by others");
        return;
    }
    m_bPortOpen = 1;
    SetTimer(kPollTimer, kPollPeriodMs);
    // The button stays disabled while polling goes on; OnTimer enables it again once a reply has
    // been handled.
    if (CWnd* button = GetDlgItem(IDC_UPDATE_BUTTON))
        button->EnableWindow(FALSE);
    // The wait window is modeless, so timer messages keep arriving while it is shown. It is
    // created at the first use and afterwards only hidden and shown.
    if (m_pWaitDlg) {
        if (!m_pWaitDlg->GetSafeHwnd())
            m_pWaitDlg->Create(IDD_BEGIN_UPDATE, this);
        m_pWaitDlg->ShowWindow(SW_SHOW);
    }
}

// Reads the shorter form first and asks for three more bytes only if those six do not check out.
// The code is one byte, 0 to 255, so -1 cannot be mistaken for one.
int CUpdateDlg::ReadPollReply()
{
    BYTE reply[100] = {};
    // The short reply is 6 bytes with its CRC over bytes 0-3; the longer form
    // has 3 bytes more and its CRC over bytes 0-6.
    if (m_Link.Read(reply, kShortPollReplySize, nullptr, nullptr, CSerial::WAIT_LINK_TIMER) != 0)
        return -1;
    if (m_Link.CheckCrc(reply, kShortPollReplySize) && reply[0] == kStart && reply[1] == kPoll)
        return reply[2];
    // The three bytes go directly behind the first six, so that the CRC can be taken over the
    // whole nine-byte reply.
    if (m_Link.Read(reply + kShortPollReplySize, kLongPollReplySize - kShortPollReplySize, nullptr, nullptr,
            CSerial::WAIT_LINK_TIMER) == 0
        && m_Link.CheckCrc(reply, kLongPollReplySize))
        return reply[2];
    return -1;
}

void CUpdateDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kPollTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // A tick dispatched while a poll, or the download it started, is still running does nothing.
    if (m_bBusy)
        return;
    BYTE frame[100] = {};
    BuildPollFrame(frame);
    m_bBusy = 1;
    // Bytes of a late reply to an earlier poll would shift the six bytes read next and spoil their
    // CRC.
    m_Link.PurgeInput();
    m_Link.Write(frame, kPollFrameSize, nullptr, nullptr, 800);
    const int code = ReadPollReply();
    if (code >= 0) {
        // The capacity must be set before OnOK runs, as OnOK compares the page count with it. Code
        // 0 gives 96 pages; any other code, such as 1, gives 208.
        m_nCapacity = code == 0 ? kSmallCapacity : kLargeCapacity;
        KillTimer(kPollTimer);
        OnOK();
        if (CWnd* button = GetDlgItem(IDC_UPDATE_BUTTON))
            button->EnableWindow(TRUE);
        return; // busy stays set: no poll until "UpDate" is pressed again
    }
    // No valid reply came, so the next tick may poll again.
    m_bBusy = 0;
    CDialog::OnTimer(nIDEvent);
}

void CUpdateDlg::ShowProgress(BOOL show)
{
    if (CWnd* progress = GetDlgItem(IDC_PROGRESS))
        progress->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Includes the update button, which OpenPort disabled, besides the two controls OnOK disables.
void CUpdateDlg::EnableChoices()
{
    for (int id : {IDC_PORT_COMBO, IDC_OPEN_IMAGE, IDC_UPDATE_BUTTON})
        if (CWnd* c = GetDlgItem(id))
            c->EnableWindow(TRUE);
}

// Page indexes start at 0, so the index of the failed page equals the number of pages written: a
// stop at index 3 means pages 0, 1 and 2 were accepted. With kPageResends at 4, the text reports 5
// sendings.
CString CUpdateDlg::StoppedAtPageText(int index, int pages, bool answered)
{
    CString text;
    if (answered)
        text.Format("The relay did not acknowledge the next page, sent %d times, after %d of the image's %d pages "
                    "had been written.",
                    kPageResends + 1, index, pages);
    else
        text.Format("The relay stopped answering after %d of the image's %d pages had been written.", index, pages);
    return text + "\nIts firmware is incomplete: press \"UpDate\" and restart the relay's power to write the "
                  "whole image again.";
}

void CUpdateDlg::StopDownload(const CString& message)
{
    ShowProgress(FALSE);
    SetDlgItemText(IDC_PORT_LABEL, "Port Name");
    AfxMessageBox(message);
    m_Link.Close();
    EnableChoices();
}

// Only a reply that fails to acknowledge the page leads to another sending, up to five in all. A
// missing reply ends the attempt at once with PageNoResponse.
CUpdateDlg::PageResult CUpdateDlg::SendPage(const BYTE* frame, int index)
{
    BYTE reply[100];
    for (int sending = 0; sending <= kPageResends; ++sending) {
        // A late answer to the last sending is no answer to this one.
        if (sending > 0)
            m_Link.PurgeInput();
        // Cleared so that bytes from the previous reply cannot pass for an acknowledgement. An
        // all-zero reply does not match even page 0, because byte 1 must be the page command.
        std::memset(reply, 0, sizeof reply);
        if (m_Link.CommandSend(frame, kPageFrameSize, reply, kPageReplySize) != 0)
            return PageNoResponse;
        if (PageAcknowledged(reply, index))
            return PageAccepted;
    }
    return PageNotAcknowledged;
}

// The base OnOK is not called, so the dialog stays open for another round. A missing image, an
// image that is too large and an unopened port are refused in that order, before any page is sent.
void CUpdateDlg::OnOK()
{
    // Whichever way the download was reached, polling ends here, and with it
    // the wait for the relay's restart: its window goes before any refusal.
    KillTimer(kPollTimer);
    if (m_pWaitDlg && m_pWaitDlg->GetSafeHwnd())
        m_pWaitDlg->ShowWindow(SW_HIDE);
    for (int id : {IDC_PORT_COMBO, IDC_OPEN_IMAGE})
        if (CWnd* c = GetDlgItem(id))
            c->EnableWindow(FALSE);
    // Bytes that CopyTo does not write go out as 0xFF.
    std::vector<BYTE> buffer(CFirmwareImage::kBufferSize, 0xFF);
    const std::string port = PortPath();

    if (!m_Image.IsLoaded()) {
        AfxMessageBox(CFirmwareImage::NeededText(m_nCapacity));
        m_Link.Close();
        EnableChoices();
        return;
    }
    m_Image.CopyTo(buffer.data());
    const int pages = m_Image.Pages();
    // Refused before any page goes out; this includes capacity 0, when no
    // relay has answered yet.
    if (pages > m_nCapacity) {
        AfxMessageBox(CString(kTypeError) + "\n\n" + m_Image.TooLargeText(m_nCapacity));
        m_Link.Close();
        EnableChoices();
        return;
    }
    auto* progress = dynamic_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS));
    if (progress)
        progress->SetRange32(0, pages);
    // Can be reached when an earlier round left a capacity behind but the latest OpenPort failed.
    if (!m_bPortOpen) {
        AfxMessageBox("Open Comm Prot first...");
        EnableChoices();
        return;
    }
    SetDlgItemText(IDC_PORT_LABEL, "Updating...");

    // Reopened with the longer read time a page reply needs.
    m_Link.Close();
    m_Link.InitComm(port.c_str(), kBaud, 8, 0, 1.0f, 500, 2048, 2048);
    // Leftovers from polling would otherwise be read as the start of the first page's reply.
    m_Link.PurgeInput();
    if (progress)
        progress->SetPos(0);
    ShowProgress(TRUE);
    // No message is dispatched while the pages go out: show the new state now.
    RedrawWindow();

    BYTE frame[kPageFrameSize];
    // The index advances only after an acknowledgement, so i is also the count of accepted pages,
    // which the progress bar and the stop messages use.
    for (int i = 0; i < pages;) {
        // Page i starts at i times 1024 in the buffer, so page 3 is taken from offset 3072.
        BuildPageFrame(frame, i, buffer.data() + std::size_t(i) * kPageSize);
        const PageResult result = SendPage(frame, i);
        if (result == PageNoResponse) {
            StopDownload(CString(kNoResponse) + "\n\n" + StoppedAtPageText(i, pages, false));
            return;
        }
        if (result == PageNotAcknowledged) {
            CString text;
            text.Format("write %d page error", i);
            StopDownload(text + "\n\n" + StoppedAtPageText(i, pages, true));
            return;
        }
        ++i;
        if (progress)
            progress->SetPos(i);
    }

    BYTE end[100] = {};
    BuildEndFrame(end);
    m_Link.Write(end, kEndFrameSize, nullptr, nullptr, 800);
    BYTE endReply[100] = {};
    // The relay confirms the end of the update; without that answer the
    // firmware may not have been taken.
    if (m_Link.Read(endReply, kEndReplySize, nullptr, nullptr, CSerial::WAIT_LINK_TIMER) != 0) {
        StopDownload(kNoEndResponse);
        return;
    }
    ShowProgress(FALSE);
    SetDlgItemText(IDC_PORT_LABEL, "Port Name");
    m_Link.Close();
    Sleep(1000);
    AfxMessageBox("Update Ok");
    EnableChoices();
}

void CUpdateDlg::OnDestroy()
{
    // Closing the window ends polling and frees the port.
    KillTimer(kPollTimer);
    m_Link.Close();
    // The wait window has this dialog as its parent, so it is taken down first, while the parent
    // still exists.
    if (m_pWaitDlg && m_pWaitDlg->GetSafeHwnd())
        m_pWaitDlg->DestroyWindow();
    CDialog::OnDestroy();
}
