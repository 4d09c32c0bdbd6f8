// What the property dialogs of the numbered function blocks share (the timer,
// counter, real-time clock, analog comparator and ramp dialogs directly, the
// analog, PID, multiplexer, data register and Modbus dialogs through
// CNumberedBlockDlg): the block's number, a number field of two hexadecimal
// digits up to the model's count, the number's checks on OK, the label and
// mode description texts, the editable flag and the document's operand table.
#pragma once
#include "platform/gui/dialog.h"
#include "controls/numberfield.h"
#include "fbd/model/operandtable.h"

#include <functional>

class CFuncBlockDlg : public CDialog {
public:
    // kind: the operand-table kind of the block's numbers (OK_T, OK_C, OK_R,
    // OK_G); numberEditId: the control of the number text.
    // numberLimit: the largest number the field takes whatever the model
    // (the model's count of the kind limits it further).
    CFuncBlockDlg(UINT nIDTemplate, int kind, UINT numberEditId, CWnd* pParentWnd = nullptr,
                  int numberLimit = 0xFF);

    // 0 while the view simulates or monitors: the parameters are shown only.
    int m_bEditable = 1;
    // The document's operand table: used flags, free counts, and the model's
    // count of each kind as the largest number a dialog accepts.
    COperandTable* m_pOperands = nullptr;
    CString m_strLabel;
    CString m_strNumber;
    CString m_strModeText;
    // Shows a refusal by resource string id; the view hands in its message
    // dialog. Without one a message box shows the text.
    std::function<void(UINT)> m_ShowMessage;

    // The largest number the dialog accepts: the model's count of the kind,
    // lowered to the field's own limit.
    int LargestNumber() const;
    // The value of one or two hexadecimal digits; -1 for any other text.
    static int ParseNumberText(const CString& text);

protected:
    // Makes the number edit a number field of two hexadecimal digits, 0 to
    // LargestNumber() ("0" and "00" stand for 01 at OK), then the base
    // initialisation.
    BOOL OnInitDialog() override;
    // OK's first step: every number field of the dialog holds a whole value,
    // else the first half-typed one is refused with its range, focused.
    BOOL FieldsWhole() { return CheckNumberFields(this); }
    // OK's first number step: "0" and "00" become "01", shown in the edit.
    void NormalizeNumberText();
    // TRUE when the number's used flag is set in the operand table.
    BOOL IsNumberUsed(int number) const;
    // The refusal of a number: the message, then the number edit gets the
    // focus with its text selected.
    void RefuseNumber(const CString& message);
    // A duplicate-number text: the format string `formatId` with the number.
    CString DuplicateText(UINT formatId, int number) const;
    // OK's number check: normalises the number text; a number other than
    // `oldNumber` that is already used is refused with the duplicate text
    // `duplicateId` (FALSE: the dialog stays open).
    BOOL AcceptNumber(UINT duplicateId, int oldNumber);
    void ShowMessageId(UINT id);
    // The text of a resource string.
    static CString ResText(UINT id);
    void SelectNumberText();
    void ShowItem(UINT id, BOOL show);
    void EnableItem(UINT id, BOOL enable);
    // Fills a drop-down list with texts; the entry `selected` is chosen.
    void FillList(UINT id, const std::vector<CString>& entries, int selected);
    int ListSelection(UINT id) const;
    void SelectListEntry(UINT id, int index);

    int m_nKind;
    UINT m_nNumberEdit;
    int m_nNumberLimit;
    // The dialog's number fields: the block's number and the values.
    CNumberFieldSet m_Fields;
};

// A preset shown in a masked field: the value's digits with the given number
// of whole digits (left-padded with "0") and decimals (cut or right-padded
// with "0"); no point when there are no decimals. 5 with 2 and 2 is "05.00".
CString FixedDigitsText(double value, int wholeDigits, int decimals);
