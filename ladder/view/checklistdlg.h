// The comparison list: the places where the program in the relay and the
// program in the editor differ, one line per finding; a click on a line
// puts the view's edit cursor on that place. The command that compares the
// two programs fills the findings and shows the window; the view owns it.
#pragma once
#include "platform/gui/dialog.h"
#include "ladder/transfer/programcompare.h"
#include "ladder/view/reportlistctrl.h"

#include <cstdint>
#include <deque>
#include <functional>

// One difference: the displayed row, the element of that row and its kind
// (a contact cell, the coil cell, the coil's block parameters, or a vertical
// link right of the element).
struct CheckFinding {
    std::int32_t Row = 0;
    std::int32_t Element = 0;
    std::int32_t Kind = lad::CMP_CONTACT;
};

class CCheckListDlg : public CDialog {
public:
    explicit CCheckListDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

    // The grid column of the cursor for a finding.
    static int CursorColumn(const CheckFinding& f) { return 2 * f.Element + (f.Kind == lad::CMP_LINKS ? 1 : 0); }

    std::deque<CheckFinding> m_Findings;
    // What a click on a finding asks of the window that shows the program:
    // the edit cursor on grid column `column` of displayed row `row`, that
    // row in sight. Empty: a click only selects the line.
    std::function<void(int column, int row)> m_GoToPlace;
    CReportListCtrl m_List;

protected:
    void FillList();
};
