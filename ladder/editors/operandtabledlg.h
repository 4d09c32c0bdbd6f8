// The operand table window of the ladder view: every operand of one kind in
// a grid with its comment (edited in place), a mark for the operands the
// program uses and, while the program runs, a mark for those that are on;
// and the choice of what the ladder rows show beside each element.
#pragma once
#include "platform/gui/controls.h"
#include "platform/gui/dialog.h"
#include "controls/listedit.h"
#include "platform/gui/platform_gui.h"

class CLadderPageHost;
class CElemNote;

// The kinds the window lists: the comment store's kind codes, with AT 28,
// AQ 29, A 30 and V 31 known only here.
struct OperandTableEntry {
    const char* text;   // the kind list's entry
    int code;           // the comment store's kind code
    const char* format; // the operand names
    int rows;
    int stateKind;      // the operand states' kind code (0: none)
};
// The kind of a comment store code; null for codes the window does not list.
const OperandTableEntry* OperandTableKindOf(int code);
// The operand numbers (1-based) that the program's cells name for the used
// mark of a kind, as a flag per number (index 0 unused).
std::vector<bool> UsedOperandNumbers(const CLadderPageHost& view, int code);

class COperandTableDlg : public CDialog {
public:
    COperandTableDlg();
    ~COperandTableDlg() override;

    CLadderPageHost* m_pView = nullptr;
    CWnd* m_pInPlaceEdit = nullptr;
    CElemNote* m_pNotes;
    int m_nKind = 1;
    CGridListCtrl m_Grid;
    CComboBox m_KindList;
    int m_nKindIndex = -1;

    // Refills the whole window for the kind the view set.
    void InitList();
    // Refills the rows of a kind; codes the window does not list do nothing.
    void FillKind(int code);
    // Writes the comment column back into the comment store.
    void SaveComments();
    // The 500 ms refresh of the used and state marks.
    void RefreshMarks();

    void OnTimer(UINT_PTR nIDEvent) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnKillFocus(CWnd* pNewWnd) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnKindChange();
    void OnApply();
    // The kinds the list offers for the current model, in list order.
    std::vector<const OperandTableEntry*> m_Offered;
    CElemNote* m_pOwnNotes;

    DECLARE_MESSAGE_MAP()
};
