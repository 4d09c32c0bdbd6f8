/*
 * Runs an edit field that holds a number in a given format and refuses changes the format does not
 * allow. Typing, deleting, pasting, cutting and clearing all end in Edit, which tries the change
 * on the text and either applies it or beeps. A text may still be unfinished while it is typed, so
 * CheckWhole and CheckNumberFields ask for a whole number later. The DDX_Number functions carry
 * values between fields and dialog variables, and CNumberFieldSet owns fields by control id.
 */
#include "controls/numberfield.h"

#include "platform/gui/modal.h"

#include <cmath>

namespace {

constexpr UINT kBackspace = 0x08;
constexpr UINT kFirstPrintable = 0x20, kDeleteChar = 0x7F, kLastByte = 0xFF;

// The keys that move the caret or the selection and change no text.
bool IsCaretKey(UINT key)
{
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT: return true;
    default: return false;
    }
}

// A hidden or disabled field is passed over by the check, since the user could not go there to
// complete it.
bool Shown(const CWnd* w)
{
    return w->IsVisibleInWindow() && w->IsWindowEnabled();
}

} // namespace

std::optional<long> CNumberField::Value() const
{
    return NumberOfText(Format(), GetEditText());
}

void CNumberField::SetValue(long value)
{
    SetWindowText(NumberTextOf(Format(), value));
}

// The message comes before the focus change, so the field has the focus and its whole text
// selected once the box is closed. A field without a window still reports FALSE.
BOOL CNumberField::CheckWhole()
{
    if (IsWhole())
        return TRUE;
    AfxMessageBox(NumberRangeMessage(Format()), MB_ICONEXCLAMATION);
    if (GetSafeHwnd()) {
        SetFocus();
        SetSel(0, -1);
    }
    return FALSE;
}

bool CNumberField::ReadOnly() const
{
    return IsReadOnly() || !IsWindowEnabled();
}

// Tries the change on a copy of the text first, so a refused one leaves the field untouched. A
// read-only or disabled field refuses without a beep.
bool CNumberField::Edit(int start, int end, const CString& typed)
{
    if (ReadOnly())
        return false;
    const std::optional<NumberEdit> edit = EditNumberText(Format(), GetEditText(), start, end, typed);
    if (!edit) {
        MessageBeep(MB_ICONEXCLAMATION);
        return false;
    }
    // One replacement of the selection: one change notification, with the
    // text as kept.
    CLineEditWnd::SetSel(start, end);
    // Just the part from start to the new caret is inserted, the rest being in the window already:
    // if "5" typed at 1 in "12" gives "152" with caret 2, Mid(1, 1) inserts "5".
    CLineEditWnd::ReplaceSel(edit->Text.Mid(start, edit->Caret - start), TRUE);
    return true;
}

// Without a selection the range grows by one character: in "123" with the caret at 2, Backspace
// removes 1..2 and Delete 2..3. At the edge of the text there is nothing to remove, and it returns
// without a beep.
void CNumberField::Delete(bool before)
{
    int start = 0, end = 0;
    GetSel(start, end);
    if (start == end) {
        if (before ? start == 0 : end >= GetEditText().GetLength())
            return;
        if (before)
            --start;
        else
            ++end;
    }
    Edit(start, end, CString());
}

void CNumberField::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == kBackspace) {
        Delete(true);
        return;
    }
    if (nChar < kFirstPrintable || nChar == kDeleteChar) {
        // Select all, copy, paste, cut and undo, as the plain edit does them.
        CLineEditWnd::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    // The cast to char below would cut a larger code down to its low byte: 0x141 would arrive as
    // 0x41, an "A".
    if (nChar > kLastByte) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    int start = 0, end = 0;
    GetSel(start, end);
    Edit(start, end, CString(char(nChar)));
}

void CNumberField::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_DELETE)
        Delete(false);
    else if (IsCaretKey(nChar))
        PlainKeyDown(nChar);
    // Any other key changes nothing here (the characters come to OnChar).
}

void CNumberField::OnPaste()
{
    // The clipboard text goes in as one change, so it is taken or refused whole; trimming keeps a
    // copied line end or blank from spoiling it.
    CString text = ClipboardText();
    text.Trim();
    int start = 0, end = 0;
    GetSel(start, end);
    Edit(start, end, text);
}

void CNumberField::OnCut()
{
    int start = 0, end = 0;
    GetSel(start, end);
    if (start == end || ReadOnly())
        return;
    // The deletion is tried before the copy, so a refused cut leaves the clipboard as it was. Edit
    // then repeats the same test with the same range.
    if (!EditNumberText(Format(), GetEditText(), start, end, CString())) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    PlainCopy();
    Edit(start, end, CString());
}

void CNumberField::OnClear()
{
    int start = 0, end = 0;
    GetSel(start, end);
    if (start != end)
        Edit(start, end, CString());
}

// Can be called again for the same id: the field is reused, takes the new format and is not
// subclassed twice. With a null parent it stays without a window until a later call. The fields
// are held by pointer, so a returned reference stays good when the vector grows.
CNumberField& CNumberFieldSet::Attach(CWnd* parent, UINT id, const NumberFormat& format)
{
    CNumberField* field = Find(id);
    if (!field) {
        m_fields.push_back({id, std::make_unique<CNumberField>(format)});
        field = m_fields.back().Field.get();
    }
    field->SetFormat(format);
    if (!field->GetSafeHwnd() && parent)
        field->SubclassDlgItem(id, parent);
    return *field;
}

CNumberField* CNumberFieldSet::Find(UINT id) const
{
    for (const Entry& e : m_fields)
        if (e.Id == id)
            return e.Field.get();
    return nullptr;
}

CNumberField* FirstHalfTypedField(CWnd* parent)
{
    if (!parent)
        return nullptr;
    for (CWnd* w : parent->GetDescendantWindows())
        if (auto* field = dynamic_cast<CNumberField*>(w); field && Shown(field) && !field->IsWhole())
            return field;
    return nullptr;
}

BOOL CheckNumberFields(CWnd* parent)
{
    // One field is reported at a time, the first in window order; a null parent passes as TRUE.
    CNumberField* field = FirstHalfTypedField(parent);
    return field ? field->CheckWhole() : TRUE;
}

void DDX_Number(CDataExchange* pDX, int nIDC, long& value)
{
    auto* field = dynamic_cast<CNumberField*>(pDX->PrepareEditCtrl(nIDC));
    if (!field)
        return;
    if (!pDX->m_bSaveAndValidate) {
        field->SetValue(value);
        return;
    }
    // An unfinished number has no value, so the variable keeps its old one.
    if (const std::optional<long> v = field->Value())
        value = *v;
}

void DDX_Number(CDataExchange* pDX, int nIDC, int& value)
{
    // Starting from the current value means it comes back unchanged when the field gives none.
    long v = value;
    DDX_Number(pDX, nIDC, v);
    value = int(v);
}

void DDX_Number(CDataExchange* pDX, int nIDC, float& value)
{
    auto* field = dynamic_cast<CNumberField*>(pDX->PrepareEditCtrl(nIDC));
    if (!field)
        return;
    constexpr double kTen = 10.0;
    // The field holds a whole count of the last decimal: with 2 decimals 1.25 is stored as 125 and
    // read back as 125 / 100. Rounding matters, as 0.29f * 100 lies just below 29 and would be cut
    // to 28.
    const double scale = std::pow(kTen, field->Format().Decimals);
    if (!pDX->m_bSaveAndValidate) {
        field->SetValue(std::lround(double(value) * scale));
        return;
    }
    if (const std::optional<long> v = field->Value())
        value = float(double(*v) / scale);
}
