// The contact editor: the kind of a contact cell on a tab (an operand
// contact, an edge contact, a link or an empty cell), the operand number,
// normal or negated form, and the operand's comment.
#pragma once
#include "ladder/editors/contactletters.h"
#include "ladder/editors/elementpage.h"

#include <vector>

class CContactDlg : public CDialog {
public:
    explicit CContactDlg(CWnd* pParent = nullptr);

    // The cell text handed in and, after OK, the result.
    char m_Cell[4] = {0, 0, 0, 0};
    int m_nUpperCase = 1;
    int m_nLastKey = 0;
    CTabCtrl m_Tab;
    int m_nZKey = 0;
    CToolTipCtrl m_ToolTip;
    CString m_strComment = "blabla";

    // The kinds of the tabs, in tab order (indices into the kind table).
    const std::vector<int>& TabKinds() const { return m_TabKinds; }
    // The letter of the contact kind on the tab shown ('D' for the edge
    // contact); 0 for the link, the empty cell and before the editor shows.
    char ShownLetter() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;
    void OnTabChange();
    void OnNumberChange();
    void OnNumberKillFocus();
    void OnComment();
    // Shows kind `k` of the kind table: letter, range, list, description.
    void ShowKind(int k, int selectEntry);
    void ShowDescription(int k);
    void UpdateCommentFromList();
    CComboBox* NumberList() { return static_cast<CComboBox*>(GetDlgItem(int(IDC_CONTACT_NUMBER))); }

    CLadderPageHost* m_pView = nullptr;
    std::vector<int> m_TabKinds;
    // The numbers offered by the kind shown (0: none).
    int m_nLimit = 0;

    DECLARE_MESSAGE_MAP()
};
