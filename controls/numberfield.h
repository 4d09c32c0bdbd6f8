// CNumberField: the one number field of both editors. Every typed number of
// the element pages, block dialogs, relay dialogs, simulation panels and
// tables is an edit of this class, configured by a NumberFormat (range,
// digits, decimals, sign, hexadecimal) and typed by the rules of
// numbertext.h, as a plain edit types:
// - a typed key, a paste or an input method's text replaces the selection;
//   the result is kept when it is a value of the range or can still become
//   one by what is typed after it; otherwise the key is refused (a beep) and
//   text, caret and selection stay exactly as they were;
// - Backspace, Delete, Cut and Clear delete by the same check;
// - the caret keys, selection, copy and undo work as in a plain edit.
// The field's owner reads a value only from a whole text (Value), so a
// half-typed text never reaches a record, the simulation or the relay; OK
// refuses a half-typed text with a message naming the range, the field
// focused (CheckNumberFields, DDX_Number).
#pragma once

#include "controls/numbertext.h"
#include "platform/gui/dialog.h"
#include "platform/gui/lineedit.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CNumberField : public CLineEditWnd {
public:
    CNumberField() = default;
    explicit CNumberField(const NumberFormat& format) : m_format(format) {}

    // The format typing follows from now on; the text stays as it is.
    void SetFormat(const NumberFormat& format)
    {
        m_format = format;
        m_source = nullptr;
    }
    // A field whose range follows other controls (a kind list beside it):
    // `source` gives the format at each key and check.
    void SetFormatSource(std::function<NumberFormat()> source) { m_source = std::move(source); }
    NumberFormat Format() const { return m_source ? m_source() : m_format; }

    // The value of the text shown when it is a whole value of the range.
    std::optional<long> Value() const;
    // Shows a value as the format writes it (EN_CHANGE follows, as for any
    // text the program sets).
    void SetValue(long value);
    // Whether the text is a whole value of the range.
    bool IsWhole() const { return Value().has_value(); }
    // For a half-typed text: the message naming the range, then the field
    // gets the focus with its text selected. TRUE when the text is whole.
    BOOL CheckWhole();

    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnPaste() override;
    void OnCut() override;
    void OnClear() override;

private:
    // Replaces start .. end by `typed` when the format keeps the result,
    // else beeps and leaves the field as it was. TRUE when kept.
    bool Edit(int start, int end, const CString& typed);
    // Deletes the selection, or without one the character before (Backspace)
    // or after (Delete) the caret, by the same check.
    void Delete(bool before);
    bool ReadOnly() const;

    NumberFormat m_format;
    std::function<NumberFormat()> m_source;
};

// The number fields a dialog or page makes for its template's edits, kept
// as long as it: each takes over the edit of its id.
class CNumberFieldSet {
public:
    // The field of control `id` of `parent`, with `format`: made and
    // attached the first time, given the format again after.
    CNumberField& Attach(CWnd* parent, UINT id, const NumberFormat& format);
    // The field of control `id`; null when none was attached.
    CNumberField* Find(UINT id) const;

private:
    struct Entry {
        UINT Id;
        std::unique_ptr<CNumberField> Field;
    };
    std::vector<Entry> m_fields;
};

// The first shown, enabled number field among a window's children and
// theirs (the pages of a tab dialog too) whose text is not a whole value;
// null when every one is whole.
CNumberField* FirstHalfTypedField(CWnd* parent);
// OK's check of every number field of a dialog or page: the first
// half-typed one is refused by its CheckWhole. TRUE when all are whole.
BOOL CheckNumberFields(CWnd* parent);

// Data exchange of a number field (a CNumberField attached to control
// nIDC): in, the value is shown; out, a whole value is taken and a
// half-typed text leaves the member as it was (OK refuses such a text first,
// by CheckNumberFields, so it never becomes the dialog's answer).
void DDX_Number(CDataExchange* pDX, int nIDC, long& value);
void DDX_Number(CDataExchange* pDX, int nIDC, int& value);
// The same for a value kept as a number of the field's decimals (2.5 in a
// field of one decimal is 25 steps), rounded to the nearest step in.
void DDX_Number(CDataExchange* pDX, int nIDC, float& value);
