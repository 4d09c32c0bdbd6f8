// The message and event maps of the fixture dialog (dialog_fixture.h).
#include "tests/platform-gui/dialog_fixture.h"

// Routes the notifications of the child controls and the click events of the grid to handlers in
// CAllDlg, which mostly count or record them. The scroll messages have no entry because CAllDlg
// takes them through its OnHScroll and OnVScroll overrides.
BEGIN_MESSAGE_MAP(CAllDlg, CDialog)
    ON_EN_CHANGE(IDC_NAME, &CAllDlg::OnNameChange)
    ON_BN_CLICKED(IDC_ENABLE, &CAllDlg::OnEnableClicked)
    ON_CBN_SELCHANGE(IDC_KIND, &CAllDlg::OnKindChange)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, &CAllDlg::OnTabChange)
    ON_NOTIFY(NM_CLICK, IDC_TREE, &CAllDlg::OnTreeClick)
    ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, &CAllDlg::OnTreeSelChanged)
    ON_NOTIFY(NM_CLICK, IDC_LIST, &CAllDlg::OnListClick)
    ON_NOTIFY(LVN_ENDLABELEDIT, IDC_LIST, &CAllDlg::OnEndLabelEdit)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CAllDlg, CDialog)
    ON_EVENT(CAllDlg, IDC_GRID, DISPID_CLICK, &CAllDlg::OnGridClick, VTS_NONE)
    ON_EVENT(CAllDlg, IDC_GRID, DISPID_DBLCLICK, &CAllDlg::OnGridDblClick, VTS_NONE)
END_EVENTSINK_MAP()
