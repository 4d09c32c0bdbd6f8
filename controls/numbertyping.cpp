#include "controls/numbertyping.h"

#include <algorithm>

namespace {

constexpr long kDecimalBase = 10, kHexBase = 16;

long Base(const NumberFieldRule& rule)
{
    return rule.hex ? kHexBase : kDecimalBase;
}

// The value of one digit character, -1 for any other.
int DigitOf(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + int(kDecimalBase);
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + int(kDecimalBase);
    return -1;
}

// A text as its sign (-1 or 1) and the value of its digits; false when it
// holds anything but an allowed sign in front and at most the rule's digits.
bool Split(const CString& text, const NumberFieldRule& rule, int& sign, int& digits, long& value)
{
    sign = 1;
    int i = 0;
    if (!text.IsEmpty() && text[0] == '-' && rule.low < 0) {
        sign = -1;
        i = 1;
    } else if (!text.IsEmpty() && text[0] == '+' && rule.plusSign) {
        i = 1;
    }
    digits = text.GetLength() - i;
    if (digits > rule.digits)
        return false;
    value = 0;
    for (; i < text.GetLength(); ++i) {
        const int d = DigitOf(text[i], rule.hex);
        if (d < 0)
            return false;
        value = value * Base(rule) + d;
    }
    return true;
}

} // namespace

bool CanBecomeNumber(const CString& text, const NumberFieldRule& rule)
{
    int sign = 1, digits = 0;
    long head = 0;
    if (!Split(text, rule, sign, digits, head))
        return false;
    if (text.IsEmpty())
        return true;
    // The numbers it can still become: `more` digits after it give
    // head * base^more up to that plus base^more - 1.
    long span = 1;
    for (int more = 0; digits + more <= rule.digits; ++more, span *= Base(rule), head *= Base(rule)) {
        if (digits + more == 0)
            continue;
        long low = head, high = head + span - 1;
        if (sign < 0) {
            low = -high;
            high = -head;
        }
        if (high >= rule.low && low <= rule.high)
            return true;
    }
    return false;
}

bool IsWholeNumber(const CString& text, const NumberFieldRule& rule)
{
    int sign = 1, digits = 0;
    long value = 0;
    if (!Split(text, rule, sign, digits, value) || digits == 0)
        return false;
    value *= sign;
    return value >= rule.low && value <= rule.high;
}

long NumberValue(const CString& text, const NumberFieldRule& rule)
{
    int sign = 1, digits = 0;
    long value = 0;
    if (!Split(text, rule, sign, digits, value))
        return 0;
    return sign * value;
}

BOOL CNumberTyping::Type(CWnd* edit, CString& kept, const NumberTextCheck& check, int overtypeAt)
{
    auto* e = dynamic_cast<CEdit*>(edit);
    if (m_bBusy || !e)
        return FALSE;
    CString text;
    e->GetWindowText(text);
    const CString typed = text;
    const int typedLength = typed.GetLength();
    // The caret after the typing: just past what was typed.
    int start = 0, end = 0;
    e->GetSel(start, end);
    const BOOL accepted = check(text, start);
    m_bBusy = true;
    if (!accepted) {
        // The text comes back with what the typing replaced selected again:
        // the caret where a refused key was typed, the selection a refused
        // key was typed over.
        e->SetWindowText(kept);
        // What follows the caret is what followed the typing.
        const int tail = std::clamp(typedLength - start, 0, kept.GetLength());
        const int headLimit = std::min(start, kept.GetLength() - tail);
        int head = 0;
        while (head < headLimit && typed[head] == kept[head])
            ++head;
        e->SetSel(head, kept.GetLength() - tail);
    } else {
        CString shown;
        e->GetWindowText(shown);
        if (shown != text)
            e->SetWindowText(text);
        kept = text;
        if (overtypeAt > 0 && start >= overtypeAt)
            e->SetSel(0, 0);
        else
            e->SetSel(std::min(start, text.GetLength()), std::min(end, text.GetLength()));
    }
    m_bBusy = false;
    return accepted;
}

BOOL CNumberTyping::Type(CWnd* edit, CString& kept, const NumberFieldRule& rule)
{
    return Type(edit, kept, [&rule](CString& text, int) { return BOOL(CanBecomeNumber(text, rule)); });
}

void CNumberTyping::Show(CWnd* edit, const CString& text)
{
    if (!edit)
        return;
    const bool busy = m_bBusy;
    m_bBusy = true;
    edit->SetWindowText(text);
    m_bBusy = busy;
}
