// CUpdateDlg: the main dialog of the firmware update tool.
//
// The user chooses the port and the firmware image and presses "UpDate": the
// port opens and timer 1 polls the relay every 50 ms while the wait window
// asks for the relay's power to be restarted. A relay that starts in its
// update mode answers with its capacity; the image then goes out page by page
// (OnOK) with the progress bar showing the advance, the end frame follows and
// "Update Ok" closes the round.
#pragma once

#include "platform/gui/dialog.h"
#include "update/firmwareimage.h"
#include "update/updatelink.h"
#include "update/updateres.h"

#include <string>

class CUpdateDlg : public CDialog {
public:
    enum { IDD = IDD_VLMV3_UPDATE_DIALOG };
    // The poll timer and its period.
    static constexpr UINT_PTR kPollTimer = 1;
    static constexpr UINT kPollPeriodMs = 50;
    // Sendings of a page after the first whose reply did not acknowledge it.
    static constexpr int kPageResends = 4;

    explicit CUpdateDlg(CWnd* pParent = nullptr);
    // The link library from `linkDirectory` (tests, benchmarks).
    explicit CUpdateDlg(const std::string& linkDirectory, CWnd* pParent = nullptr);
    ~CUpdateDlg() override;

    // Reads the image file and shows what was chosen; FALSE (with the user
    // told why) when it cannot be used.
    BOOL ChooseImage(const CString& path);

    int m_nCapacity = 0;       // pages the relay takes: 0 until a relay answered, then 96 or 208
    int m_bBusy = 0;           // a poll runs, or a relay has answered
    BYTE m_bPortOpen = 0;      // the "UpDate" button opened the port
    CDialog* m_pWaitDlg = nullptr; // "Begin firmware update"
    CString m_strPort;
    CUpdateLink m_Link;
    HICON m_hIcon = nullptr;
    CFirmwareImage m_Image;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The download.
    void OnOK() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;
    void OnUpdateButton();
    void OnOpenImage();
    void OpenPort();

private:
    enum PageResult { PageAccepted, PageNoResponse, PageNotAcknowledged };
    // Sends one page frame, and again while its reply does not acknowledge it.
    PageResult SendPage(const BYTE* frame, int index);
    // The capacity code of a valid update-mode reply, or -1.
    int ReadPollReply();
    // The name in the port box, as the link library opens it.
    std::string PortPath() const;
    // A download ends early: the window back to its idle look, the message,
    // the port closed, the choices open again.
    void StopDownload(const CString& message);
    // What a download that ended at page `index` of `pages` left: the pages
    // written and what to do; `answered` when the relay answered the page
    // without acknowledging it.
    static CString StoppedAtPageText(int index, int pages, bool answered);
    void ShowImageChoice();
    void ShowProgress(BOOL show);
    void EnableChoices();

    DECLARE_MESSAGE_MAP()
};
