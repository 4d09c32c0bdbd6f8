// CParamListDlg: the Parameters List of the diagram editor (template 518).
// Lists the blocks of the active diagram (all of them, or the selected ones)
// in a fixed order, one entry with an icon per block, and shows the
// parameters of the selected entry as text. A double click opens the
// block's own property dialog through the view and lists the blocks again.
#pragma once
#include "platform/gui/dialog.h"
#include "platform/gui/listctrl.h"
#include "fbd/dialogs/paramtexts.h"

#include <deque>
#include <functional>

class CModelType;
class CBlockList;

class CParamListDlg : public CDialog {
public:
    enum { IDD = 518, IDC_LIST = 1131, IDC_DETAIL = 1132 };
    enum { MODE_ALL = 0, MODE_SELECTED = 1 };

    // What the list shows and where a double click goes, handed by the
    // view that opens it: the diagram's blocks, the view's selection (the
    // block indexes of the selected mode) and the opening of a block's
    // property dialog by its index. Without blocks the list stays empty.
    CParamListDlg(const CBlockList* blocks, const std::deque<int>* selection, std::function<void(int)> editBlock,
                  CWnd* pParent = nullptr);

    CString m_strDetail;
    int m_nMode = MODE_ALL;
    int m_bFilled = 0;
    CImageList m_Icons;
    ParamListRow m_Row;
    std::deque<ParamListRow> m_Rows;
    const CModelType* m_pModel = nullptr;
    CListCtrl* m_pList = nullptr;
    std::deque<int> m_BlockOrder;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Fills the block order: operand blocks kind by kind, constants, then
    // the numbered blocks B001 up to the block limit.
    void BuildBlockOrder();
    // The kind's prefix and the number as two hexadecimal digits ("M0A").
    static CString OperandBlockName(int type, int number);
    // Index of the first listed candidate with exactly that name (the
    // selection's order in selected mode); split points never match; -1.
    int FindNamedBlock(const CString& name) const;
    // Rebuilds the list items and rows from the block order.
    void FillList();
    // Shows the detail text of the row at that position.
    void ShowBlockDetails(int position);

    void OnItemChangedList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult);

protected:
    DECLARE_MESSAGE_MAP()

private:
    const CBlockList* m_pBlocks;
    const std::deque<int>* m_pSelection;
    std::function<void(int)> m_EditBlock;
    // The block indexes the selected mode lists (none without a selection).
    const std::deque<int>& Selection() const;
    // Appends the constant blocks whose names begin with prefix, sorted by
    // the number their last two characters give.
    void AppendConstants(const char* prefix);
};
