// CIdSearchDlg (template 789): the modal station search. It sends the status
// request "MR" to each station number of a range in turn, a step about every
// 80 ms, until a relay answers; a bar shows the advance and Cancel stops it.
// With nothing found in the range it asks once more at the document's own
// number. The opener sets the quiet flag and the range, runs the dialog and
// reads the found flag and number afterwards.
#pragma once
#include "link/relaydlg.h"

class CIdSearchDlg : public CRelayDialog {
public:
    explicit CIdSearchDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnCancel() override;

    int m_nQuiet = 0;    // 1: no "Communication Error!!!" when nothing is found
    int m_nCurrent = 0;  // the candidate of the next step
    int m_bFound = 0;
    int m_nFound = 0;
    int m_nFirst = 0;    // the range, as the opener gives it
    int m_nLast = 0;
    BYTE m_Request[20] = {};
    BYTE m_Reply[128] = {};

protected:
    void SearchStep();
    void StopTimers();
    DECLARE_MESSAGE_MAP()
};
