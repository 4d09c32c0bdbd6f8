// The data-register table: the initial contents of the relay's 240 data
// registers DR01 .. DRF0, one row each. A register holds a constant (signed
// or not, by the relay's signed-data setting) or names another operand; the
// kind is chosen in a drop-down list over its cell, the value typed into a
// number field over its cell that types only what the kind allows.
#pragma once
#include "platform/gui/controls.h"
#include "platform/gui/dialog.h"
#include "controls/listedit.h"
#include "controls/numberfield.h"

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
    // The value edit being shown, null when none.
    class CRegisterValueEdit* m_pValueEdit = nullptr;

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

// The in-place value edit: a number field of the register's kind (a
// constant of the signed-data setting, or a register number of the kind's
// range). Enter or leaving the cell writes the register's record from a
// whole value; a half-typed one is refused with the range and the edit stays;
// Esc leaves the record; Up and Down move the edit to the row above or below.
class CRegisterValueEdit : public CNumberField {
public:
    CRegisterValueEdit(CRegisterListCtrl* list, int row, int col, const CString& initial);
    // The font, the text selected and the focus, once the window exists.
    void Begin();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void PostNcDestroy() override { delete this; }

    int m_nRow, m_nCol;

private:
    // Writes a whole value into the record and the cell, then closes; a
    // half-typed text is refused (FALSE, the edit stays).
    BOOL Commit();
    void Close();
    CRegisterListCtrl* m_pList;
    CString m_strInitText;
    bool m_bEnding = false;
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
    // What the value edit of a row takes.
    NumberFormat ValueFormat(int row) const;
    // A kind chosen in the kind list (item k).
    void OnKindSelected(int row, int item);

protected:
    // A value left half-typed in the table's edit is refused first.
    void OnOK() override;
    void FillRow(int row);
};
