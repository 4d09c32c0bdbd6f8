// What the property dialogs of the numbered analog function blocks (AS, MD,
// PID, MX, DR) and the Modbus block share: the block's number (a number
// field of two hexadecimal digits), the number's checks on
// OK (0 becomes 01, a number above the model's count or used by another
// block of the kind is refused), the label, the editable flag, the
// document's operand table, and the decimal value fields.
#pragma once
#include "fbd/dialogs/funcblockdlg.h"

#include <initializer_list>
#include <utility>

class CNumberedBlockDlg : public CFuncBlockDlg {
public:
    // kind: the operand-table kind of the block's number; numberLimit: the
    // largest number the field takes whatever the model (the model's count
    // of the kind limits it further); duplicatePrefix: null for the message
    // "Timer %.2X double used!", else the kind's prefix before the
    // duplicate-number text.
    // labelId: the label's field.
    CNumberedBlockDlg(UINT nIDTemplate, int kind, int numberLimit, const char* duplicatePrefix, UINT labelId,
                      CWnd* pParentWnd = nullptr);

    // The number on entry, read from m_strNumber when the dialog opens.
    int m_nOldNumber = 0;

    enum : UINT {
        IDC_NUMBER = 1003,
        IDS_DUPLICATE = 62380, // "%.2X ..." after the kind's prefix
        IDS_RANGE_OVER = 62118,
    };

protected:
    BOOL OnInitDialog() override;
    // The number and the label.
    void DoDataExchange(CDataExchange* pDX) override;
    // Makes the value fields `ids` number fields of `format`.
    void ValueFields(std::initializer_list<UINT> ids, const NumberFormat& format);
    // The number steps of OK after the data was taken: "0" and "00" become
    // "01"; the block's own number passes; a number above the model's count
    // or used by another block is refused with a message, the number field
    // selected. TRUE when the dialog may close.
    BOOL CheckNumber();
    // OK's first steps: every number field holds a whole value, the
    // controls' data is taken, then CheckNumber().
    BOOL TakeDataAndCheckNumber();
    // Disables each value field whose input is wired (a wire supplies the
    // value) and, while the dialog is read-only, every value field, the
    // number and the `settings` controls.
    void LockFields(std::initializer_list<std::pair<UINT, int>> valueFields, std::initializer_list<UINT> settings);
    // Fills a drop-down list with the resource texts firstText,
    // firstText + 1, ... (the fallbacks where the library lacks one) and
    // selects item `selected`.
    void FillList(UINT id, UINT firstText, const char* const* fallbacks, int count, int selected);

private:
    UINT m_nLabelId;
    const char* m_pszDuplicatePrefix;
};

// The operands and presets of the AS, MD and MX blocks and the PID's set and
// process values: -32768 to 32767.
inline const NumberFormat kSignedValueFormat = NumberFormat::Whole(-32768, 32767);
