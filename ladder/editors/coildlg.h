// The coil and function-block editor: a tab per coil kind of the relay
// model, the page of the chosen kind below, and on OK the checks that
// concern the whole program and the write-back of the kind's table and the
// element's comment.
#pragma once
#include "ladder/editors/arithpages.h"
#include "ladder/editors/coilpages.h"
#include "ladder/editors/drpage.h"
#include "ladder/editors/muxpage.h"
#include "ladder/editors/pidpage.h"
#include "ladder/editors/ramppage.h"
#include "ladder/model/ladderprogram.h"
#include "ladder/editors/shiftpage.h"
#include "ladder/editors/comparatorpage.h"
#include "ladder/editors/hmipage.h"
#include "ladder/editors/linkpage.h"
#include "ladder/editors/modbuspage.h"
#include "ladder/editors/rtcpage.h"
#include "ladder/editors/counterpage.h"
#include "ladder/editors/pwmpage.h"
#include "ladder/editors/timerpage.h"

#include <set>
#include <vector>


// The byte table of a kind in a set of parameter tables, and its size as the
// editor hands it over (DR without the AQ records behind it); null for a
// kind without a table.
BYTE* KindTable(BlockParamTables& tables, int kind, int* bytes);

class CCoilDlg : public CDialog {
public:
    explicit CCoilDlg(CWnd* pParent = nullptr);

    // The pages, in member order.
    CASPage m_AS;
    COutputPage m_Q;
    CYOutputPage m_Y;
    CMarkerPage m_M;
    CNMarkerPage m_N;
    CHmiPage m_H;
    CPwmPage m_P;
    CLinkPage m_L;
    CCounterPage m_C;
    CTimerPage m_T;
    CRtcPage m_R;
    CMDPage m_MD;
    CPIDPage m_PI;
    CMXPage m_MX;
    CARPage m_AR;
    CComparatorPage m_G;
    CShiftPage m_Shift;
    CDRPage m_DR;
    CMUPage m_MU;

    int m_nLastTab = 0;
    CLadderPageHost* m_pView = nullptr;
    int m_nKind = LK_BLANK;
    int m_nOpenKind = LK_BLANK;
    int m_nOpenNumber = 1;
    int m_nFunctionCode = 0x07;
    int m_nNumber = 1;
    int m_nMode = 0;
    // The view's tables as handed in before DoModal.
    BlockParamTables m_Tables;
    int m_nRow = 0;
    CTabCtrl m_Tab;

    // The page of a kind, null for the blank kind and unknown codes.
    CElementPage* PageOf(int kind);
    // The kinds of the tabs, in tab order.
    const std::vector<int>& TabKinds() const { return m_TabKinds; }
    void FocusCurrentPage();
    // F1: the help of the page shown (the element kind on the tab).
    BOOL OnHelpKey() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;
    void OnTabChange();
    // Creates (the first time), places and shows a page, fills its copies of
    // the kind's table and loads record `index`.
    void ShowPage(CElementPage* page, int index);
    // The checks of OnOK; FALSE after a refusal (the editor stays open).
    BOOL CheckDuplicate();
    BOOL CheckTimerOverlap();
    BOOL CheckCounterInput();
    void Refuse(const CString& text, BOOL focusNumber);
    int TabOfKind(int kind) const;

    std::vector<int> m_TabKinds;
    // The kinds whose pages were shown since the editor opened.
    std::set<int> m_Shown;
};
