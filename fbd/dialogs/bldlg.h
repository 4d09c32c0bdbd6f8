// CBLDlg: the property dialog of the truth-table block (template 940). The
// table shows the sixteen combinations of the four inputs, one a row, with
// the output of each in the last column; a click on an output cell opens an
// in-place editor that takes 0 or 1.
#pragma once
#include "platform/gui/dialog.h"
#include "controls/listedit.h"
#include "fbd/dialogs/labelid.h"

class CBLDlg : public CDialog {
public:
    enum { IDD = 940, IDC_GRID = 1408 };
    enum : UINT { IDS_INPUT = 61561, IDS_OUTPUT = 61563 };

    explicit CBLDlg(CWnd* pParent = nullptr);

    // Bit r is the output of input combination r (input 1 is bit 0 of r).
    int m_nTable = 0;
    // 0 while the view simulates or monitors: the table cannot be edited.
    int m_bEditable = 1;
    CGridListCtrl m_gridTable;
    CString m_strLabel;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // A press on the grid (the grid hands its presses to the dialog, in the
    // grid's own coordinates): an output cell opens its editor.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // An output cell left empty shows 0, the bit OK packs for it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
