// CShiftDlg: the property dialog of the shift register block (template 780):
// the kind of the operands it drives (Q, Y, M, N), the first of them as two
// hexadecimal digits and how many (1 to 8), so that the whole run stays
// within the kind. The block's name is handed back unchanged.
#pragma once
#include "platform/gui/dialog.h"
#include "controls/numberfield.h"
#include "fbd/model/operandtable.h"

class CShiftDlg : public CDialog {
public:
    enum { IDD = 780, IDC_LIST_1002 = 1002, IDC_START = 1003, IDC_LABEL = 1008, IDC_TARGET = 1069, IDC_COUNT = 1071 };

    explicit CShiftDlg(CWnd* pParent = nullptr);

    // Highest operand number of a target kind (Q 8, Y 12, M and N 63), and
    // the limit of start + count (one more); 0 for a code outside 0 to 3.
    static int HighestNumber(int target);
    static int RunLimit(int target) { return HighestNumber(target) + 1; }

    int m_nCount = 8;
    int m_nTargetCode = 1; // target x 256 + start
    CString m_strStart;
    CString m_strLabel;
    CString m_strName;
    COperandTable* m_pOperands = nullptr;
    // 0 while the view simulates or monitors: only the label can change.
    int m_bEditable = 1;
    // 1: the second model family (targets Q and Y only, a fixed start).
    int m_nModelFamily = 0;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void OnCountChange();
    void OnTargetChange();
    void OnStartChange();
    void OnOtherList() {}

protected:
    DECLARE_MESSAGE_MAP()

private:
    void Refresh();
    // The start: two hexadecimal digits, from 01 to the last number from
    // which the run of m_nCount operands stays within the kind.
    CNumberField m_StartEdit;
};
