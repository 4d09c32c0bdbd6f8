// The find window: looks for an operand that the user types, or for every
// operand whose comment equals a text, in the ladder cells; Find next moves
// the view's edit cursor to the next such cell, List lists them all, and a
// click on a listed hit goes there. A modeless tool window of the view,
// which owns it (creates it once, destroys it with the program).
#pragma once
#include "platform/gui/dialog.h"
#include "ladder/view/operandsearch.h"
#include "ladder/view/reportlistctrl.h"
#include "ladder/view/searchtarget.h"

#include <vector>

class CFindDlg : public CDialog {
public:
    explicit CFindDlg(CWnd* pParent = nullptr);

    // The program and window searched (the view that shows the window).
    void SetTarget(CLadderSearchTarget* target) { m_pTarget = target; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void OnOK() override {}
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

    void OnOperandMode();
    void OnCommentMode();
    void OnFindNext();
    void OnList();

    CLadderSearchTarget* m_pTarget = nullptr;
    int m_nSearchMode = 0; // 0 operand, 1 comment
    int m_nDirection = 1;  // 0 upward, 1 downward
    CString m_strOperand;
    CString m_strComment;
    CReportListCtrl m_HitList;
    // The place of each line of the hit list, in list order; as many as
    // there are hits.
    std::vector<LadderCellPos> m_HitPositions;

protected:
    // The operand names to look for; FALSE when the search must not run
    // (a refused operand, after its message).
    BOOL BuildNames(std::vector<CString>& names);
    // Takes the dialog's fields and the names to look for, and empties the
    // hit list: FALSE when a field or the names are refused.
    BOOL StartSearch(std::vector<CString>& names);
    void ShowNotFound();
    void GoTo(const LadderCellPos& pos);

    DECLARE_MESSAGE_MAP()
};
