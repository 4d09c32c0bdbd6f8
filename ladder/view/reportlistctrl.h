// The read-only result list of the find window and the comparison list: a
// report list whose clicks select a row and are handed to the dialogs that
// hold it (they act on them), whose keys go to those dialogs (Esc and Enter
// as from any control of theirs), and in which Tab does nothing.
#pragma once
#include "platform/gui/listctrl.h"

class CReportListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CReportListCtrl)
public:
    explicit CReportListCtrl(const char* caption = "");

    // The row under a point of the list (-1 beside the rows).
    int RowAt(CPoint pt) const;
    // Gives a row the selected state (the only selected row).
    void SelectRow(int row);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

    CString m_strCaption;
    // 1 while a left-button press is being handed to the parents.
    int m_bClickForwarded = 0;
};

// The client rectangle of a list in a dialog that is being set up: before
// the dialog is shown the list has no layout yet, and its window rectangle
// from the template, less the frame, stands for it.
CRect ListClientRect(CListCtrl& list);
