// The data-register table: the initial contents of the relay's 240 data
// registers DR01 .. DRF0, one row each. A register holds a constant (signed
// or not, by the relay's signed-data setting) or names another operand; the
// kind is chosen in a drop-down list over its cell, the value typed into an
// edit over its cell that lets through only what the kind allows.
#pragma once
#include "platform/gui/controls.h"
#include "platform/gui/dialog.h"
#include "controls/listedit.h"

class CDataRegisterDlg;

// The register list: every left press goes to the dialog, which opens the
// cell's editor; the list does not process the press itself.
class CRegisterListCtrl : public CEditableList {
    DECLARE_DYNAMIC(CRegisterListCtrl)
public:
    CInPlaceEdit* OpenCell(int nRow, int nCol) override;
    // Opens the kind list over a cell.
    class CRegisterKindCombo* EditSubItemCombo(int nRow, int nCol, int selected);
    // Opens the value edit over a cell of the current row.
    class CRegisterValueEdit* EditValue(int nRow, int nCol);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CDataRegisterDlg* m_pDlg = nullptr;
    int m_nCurrentRow = -1;
    int m_nPreviousRow = -1;
    class CRegisterKindCombo* m_pCombo = nullptr;
    int m_bClickForwarded = 0;
};

// The in-place kind list.
class CRegisterKindCombo : public CComboBox {
public:
    CRegisterKindCombo(CRegisterListCtrl* list, int row, int col, const CString& initial);
    void OnKillFocus(CWnd* pNewWnd) override;
    void PostNcDestroy() override;

    CRegisterListCtrl* m_pList;
    int m_nRow, m_nCol;
    CString m_strInitText;
    BOOL m_bCancel = FALSE;
    bool m_bEnding = false;
};

// The in-place value edit with its keystroke filter; on closing it writes
// the register's record.
class CRegisterValueEdit : public CCellEdit {
public:
    CRegisterValueEdit(CRegisterListCtrl* list, int row, int col, const CString& initial);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    // Whether a character typed now is let through (no beep when FALSE is
    // only what the filter says; the caller beeps).
    BOOL Accepts(char c);

    CRegisterListCtrl* RegisterList() const { return static_cast<CRegisterListCtrl*>(m_pList); }
};

class CDataRegisterDlg : public CDialog {
public:
    enum { REGISTERS = 240, kTableBytes = 2500 };
    explicit CDataRegisterDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

    // Byte 0 holds no record; register r is the record at 1 + 10 (r - 1).
    BYTE DrTable[kTableBytes] = {};
    int SignedData = 0;
    CRegisterListCtrl m_List;

    // Bytes 1 .. 3 of a register's record (byte 0 holds the record's number).
    BYTE* Record(int row) { return DrTable + 2 + 10 * row; }
    // Kind of a register's record (0 constant, 1 negative constant, 2 V .. 13 AR).
    int KindOf(int row) const { return DrTable[2 + 10 * row] >> 4; }
    // The row's texts of the kind and value columns.
    void RowTexts(int row, CString& kind, CString& value) const;
    CString RangeText(int kind) const;
    // The text limit of the value edit of a row.
    int ValueLimit(int row) const;
    // A kind chosen in the kind list (item k).
    void OnKindSelected(int row, int item);

protected:
    void FillRow(int row);
};
