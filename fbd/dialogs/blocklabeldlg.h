// The label dialog of the blocks without parameters of their own (the High
// and Low constants, pulse, RS, edges, gates): one editable label and a line
// that describes the block.
#pragma once
#include "platform/gui/dialog.h"

class CBlockLabelDlg : public CDialog {
public:
    explicit CBlockLabelDlg(CWnd* pParent = nullptr);

    CString m_strLabel;
    CString m_strDescription;
    // 14 or 15 names the caption "High" or "Low"; -1 keeps the template's.
    int m_nTypeCode = -1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// The description line of a block that shows the label dialog: the block's
// name, a blank and the word of its kind; for the constants (14, 15) "High"
// or "Low", the name's last three characters, " 1 " and "status".
CString BlockLabelDescription(int type, const CString& name);
