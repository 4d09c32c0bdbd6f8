// The value fields of the function-block pages: a kind list (entry 0 a
// constant, then the word operands in register-prefix order) with its
// channel pickers, a two-digit number edit and a constant edit, working on
// three record bytes in encoding 2. The add/subtract page brought this field
// in; the multiply/divide, multiplexer, PID, ramp and data register pages
// use it as well.
#pragma once
#include "ladder/editors/elementpage.h"
#include "ladder/model/ladderprogram.h"
#include "ladder/editors/operandcombo.h"

#include <vector>

struct ValueField {
    UINT kindId = 0, numberId = 0, constId = 0;
    int offset = 0;                    // the first of the value's three record bytes
    COperandCombo* combo = nullptr;    // the kind list, field number k + 1
    CString number;                    // the number edit's text as shown
    int entry = -1;                    // the kind entry shown
};

// The entries of a value's kind list: a constant, then the word operands.
extern const char* const kValueKindNames[13];

// The three encoding-2 bytes of the operand a shown channel picker of
// `combo` reports; FALSE when no picker is shown or no form is chosen.
BOOL PickerOperandEncoding2(COperandCombo& combo, BYTE v[3]);
// The signed constant of an encoding-2 value (0 for a reference).
int ConstantOfValue(const BYTE v[3]);
// Writes a constant (its sign and five BCD digits) in encoding 2.
void StoreConstant(int value, BYTE v[3]);
// A live value as "%.5d", with one blank in front when that gives five
// characters, so that positive and negative values line up.
CString LiveText(int value);

class CValueFieldPage : public CElementPage {
public:
    CValueFieldPage(UINT idTemplate, int kind) : CElementPage(idTemplate, kind) {}
    const std::vector<ValueField>& Fields() const { return m_Fields; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Field k + 1 is value k.
    int KindFieldCount() const override { return int(m_Fields.size()); }
    void OnKindField(int field) override { OnValueKindChange(field - 1); }
    void OnPickerField(int field) override { OnValuePicker(field - 1); }

    // Shows value k: a constant as "%.5d" of its value, a reference by its
    // kind entry and "%.2X" number, the constant edit then showing
    // ReferenceText(). With m_bHideUnused the unused edit is hidden, else
    // it is disabled.
    void ShowValue(int k);
    // Locks the kind lists, number and constant edits of every field.
    void LockValues();
    BYTE* ValueBytes(int k);
    // The handlers of value k (they store nothing while a record is shown).
    virtual void OnValueKindChange(int k);
    virtual void OnValueNumberChange(int k);
    // The constant typed into value k's field is stored.
    virtual void OnValueConstantChange(int k);
    // What value k's constant field takes (asked at every key); default
    // -32768 to 32767 with five digits.
    virtual NumberFormat ConstantFormat(int /*k*/) const { return kConstantFormat; }
    virtual void OnValuePicker(int k);
    // What a constant entry starts at, and what a reference's constant edit
    // shows.
    virtual int ConstantDefault(int /*k*/) const { return 0; }
    virtual CString ReferenceText() const { return "00000"; }
    // The constant text of a stored constant (default "%.5d").
    virtual CString ConstantText(int k, int value) const;
    void SetConstantText(int k, const CString& text);
    // Fills a kind list with its 13 entries.
    void FillKindList(UINT id);
    // A contact letter list: "Low", then the model's contact letters.
    void FillLetterList(UINT id);
    // A contact letter list's change: entry 0 stores 'L', 'o'; entry k the
    // k-th letter with number 1. FALSE when the entry did not change.
    BOOL ContactListChanged(UINT listId, int& entry, BYTE* letter);
    // The number of a contact: its letter's range (I, X, Y 01-0C; Z 01-04;
    // Q 01-08; M, N 01-3F; T, C, R, G 01-1F), nothing stored for Low.
    void ContactNumberChanged(UINT editId, BYTE* letter);
    // Shows a contact (letter and number) in its list and number edit, the
    // edit a number field of the letter chosen in the list.
    void ShowContact(UINT listId, UINT editId, const BYTE* letter, int& entry, CString& text);
    // The marker kind list (none, M, N) and its number edit (01-3F).
    BOOL MarkerKindChanged(UINT listId, int& entry, BYTE* kind);
    void MarkerNumberChanged(UINT listId, UINT editId, BYTE* number);
    void ShowMarker(UINT listId, UINT editId, const BYTE* kind, int& entry, CString& text);

    std::vector<ValueField> m_Fields;
    bool m_bHideUnused = false;
};
