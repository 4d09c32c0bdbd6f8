/*
 * Holds the text of a filter edit to one form: prefix, sign, grouped whole digits, decimal
 * separator, decimals. HandleChar judges a key by the caret's place and then drops it, types it
 * over a digit, or passes it to the edit. Where a passed key can disturb the form, Reformat sets
 * the text again from Conform, which picks out the permitted characters and has Format add prefix
 * and group separators. The number of separators before the key travels along, because the caret
 * is corrected by the difference.
 */
#include "controls/numberrule.h"

#include "controls/textrule.h"
#include "platform/core/winconst.h"

#include <cstdlib>

namespace {

// The first character of a locale value, when it is one plain character a
// field can hold; 0 otherwise (nothing, a digit, or the first byte of a
// character of several bytes, which on its own would be a broken character).
char LocaleChar(LCTYPE type)
{
    // A failed call returns 0, which the constructor takes as "keep the default character".
    char buf[16] = {};
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, type, buf, int(sizeof buf)) <= 0)
        return 0;
    unsigned char c = static_cast<unsigned char>(buf[0]);
    if (c < 0x20 || c >= 0x7F || (c >= '0' && c <= '9'))
        return 0;
    return char(c);
}

} // namespace

// The sign of nMaxWhole is a switch and its magnitude the limit: -4 means four whole digits and no
// negative numbers, while 0 still permits the sign.
CNumberRule::CNumberRule(CFilterEdit* pOwner, int nMaxWhole, int nMaxDecimals)
    : CEditRule(pOwner), m_nMaxWhole(std::abs(nMaxWhole)), m_nMaxDecimals(nMaxDecimals < 0 ? 0 : nMaxDecimals),
      m_bNegativeAllowed(nMaxWhole >= 0)
{
    if (char c = LocaleChar(LOCALE_SNEGATIVESIGN))
        m_chNegative = c;
    if (char c = LocaleChar(LOCALE_SDECIMAL))
        m_chDecimal = c;
    if (char c = LocaleChar(LOCALE_STHOUSAND))
        m_chGroup = c;
    // A group separator equal to the decimal separator (a locale that groups
    // with a blank the field cannot hold) would make every number ambiguous.
    if (m_chGroup == m_chDecimal || m_chGroup == m_chNegative)
        m_chGroup = m_chDecimal == ',' ? ' ' : ',';
}

// Prefix letters and group separators fall away here, so positions in the result differ from those
// in the text shown: "1,234.5" has its point at 5, the result "1234.5" at 4.
CString CNumberRule::Normalise(const CString& text, bool bCForm) const
{
    CString n;
    for (int i = 0; i < text.GetLength(); ++i) {
        char c = text[i];
        if (IsRuleDigit(static_cast<unsigned char>(c)))
            n += c;
        else if (c == m_chNegative)
            n += bCForm ? '-' : c;
        else if (c == m_chDecimal)
            n += bCForm ? '.' : c;
    }
    return n;
}

// Callers take this before and after a change; the difference is how far the caret must move.
int CNumberRule::GroupCount(const CString& text) const
{
    int count = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == m_chGroup)
            ++count;
    return count;
}

// Expects the prefix to be gone already or to hold no digit, sign or separator, since it is put in
// front anew.
CString CNumberRule::Format(const CString& raw) const
{
    CString n = Normalise(raw);
    const int d = n.Find(m_chDecimal);
    CString w = d >= 0 ? n.Left(d) : n;
    if (m_nGroupSize > 0) {
        const int first = (!w.IsEmpty() && w[0] == m_chNegative) ? 1 : 0;
        // Works from the right so that an insertion does not shift the places still to come. With
        // groups of 3, "-1234567" gets separators at 5 and then 2, giving "-1,234,567"; `first`
        // stops "-123456" from becoming "-,123,456".
        for (int f = w.GetLength() - m_nGroupSize - 1; f >= first; f -= m_nGroupSize)
            w.Insert(f + 1, m_chGroup);
    }
    if (w.IsEmpty() && d < 0)
        return CString();
    CString result = m_strPrefix + w;
    if (d >= 0)
        result += n.Mid(d);
    return result;
}

CString CNumberRule::Conform(const CString& text) const
{
    // j is the length of raw so far and sepIndex the separator's place in it. With three whole
    // digits and one decimal, "1234.56" skips the 4, takes ".5" and stops at the 6, giving
    // "123.5".
    CString raw;
    int j = 0, sepIndex = -1;
    bool signTaken = false;
    const int prefixLength = m_strPrefix.GetLength();
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        const bool digit = IsRuleDigit(static_cast<unsigned char>(c));
        // A sign counts only directly behind the prefix; elsewhere it matches no branch and is
        // dropped.
        if (i == prefixLength && c == m_chNegative && m_bNegativeAllowed) {
            raw += c;
            signTaken = true;
            ++j;
        } else if (digit && sepIndex >= 0) {
            if (j > sepIndex + m_nMaxDecimals)
                break;
            raw += c;
            ++j;
        } else if (digit) {
            if (j == m_nMaxWhole + (signTaken ? 1 : 0))
                continue; // the whole part is full
            raw += c;
            ++j;
        } else if (c == m_chDecimal && sepIndex < 0) {
            // Stopping here turns "12.7" into "12"; merely skipping the separator would make it
            // "127".
            if (m_nMaxDecimals == 0)
                break;
            raw += c;
            sepIndex = j;
            ++j;
        }
    }
    return Format(raw);
}

CString CNumberRule::GetConformingText()
{
    return Conform(Text());
}

// Reads the mask from right to left, counting each '#' as a decimal until a point turns up.
// "#,###.##" gives two decimals, four whole digits and groups of three. Negative numbers become
// allowed even if the constructor forbade them.
void CNumberRule::SetFromMask(const CString& strMask)
{
    m_nMaxWhole = 0;
    m_nMaxDecimals = 0;
    m_nGroupSize = 0;
    m_bNegativeAllowed = true;
    m_strPrefix.Empty();
    bool pointSeen = false;
    int pointPos = strMask.GetLength();
    for (int i = strMask.GetLength() - 1; i >= 0; --i) {
        const char c = strMask[i];
        if (c == '#') {
            if (pointSeen)
                ++m_nMaxWhole;
            else
                ++m_nMaxDecimals;
        } else if ((c == '.' || c == m_chDecimal) && !pointSeen) {
            // The mask's own separator replaces the one taken from the locale.
            m_chDecimal = c;
            pointSeen = true;
            pointPos = i;
        } else if (c == ',' || c == m_chGroup) {
            // Only the rightmost separator sets the group size, measured from the point or the
            // mask's end.
            if (m_nGroupSize == 0) {
                m_chGroup = c;
                m_nGroupSize = pointPos - i - 1;
            }
        } else {
            // The first other character ends the number, and everything up to it is literal
            // prefix, as the "V" of "V###".
            m_strPrefix = strMask.Left(i + 1);
            break;
        }
    }
    // Without a point, all the '#' were counted as decimals but are whole digits.
    if (!pointSeen) {
        m_nMaxWhole = m_nMaxDecimals;
        m_nMaxDecimals = 0;
    }
    if (m_chGroup == m_chDecimal)
        m_chGroup = m_chDecimal == ',' ? ' ' : ',';
    RefreshOwner();
}

// nGroupsBefore must be counted before the key changed the text. When 4 is typed behind "123", the
// caret stands at 4, the text becomes "1,234", and the one new separator moves the caret to 5.
void CNumberRule::Reformat(int nGroupsBefore)
{
    int start, end;
    GetSel(start, end);
    const int prefixLength = m_strPrefix.GetLength();
    // Empty when no digit, sign or decimal separator is left; a prefix typed halfway is then kept
    // up to the caret.
    CString conforming = GetConformingText();
    // The rule sets exactly the text it means: a text of the prefix alone
    // would not survive another conforming pass.
    if (!conforming.IsEmpty())
        SetRawText(conforming);
    else if (start > prefixLength)
        SetRawText(CString());
    else
        SetRawText(m_strPrefix.Left(start));
    const int diff = GroupCount(conforming) - nGroupsBefore;
    if (diff != 0 && start > prefixLength) {
        start += diff;
        end += diff;
    }
    Select(start, end);
}

// The branches either finish the key and return, or fall through to the default path at the end.
void CNumberRule::HandleChar(UINT nChar, UINT, UINT)
{
    int start, end;
    GetSel(start, end);
    const CString text = Text();
    const CString n = Normalise(text);
    // dT is the separator's place in the text shown, for comparison with the caret; dN is its
    // place among the bare characters, for counting digits.
    const int dT = text.Find(m_chDecimal), dN = n.Find(m_chDecimal);
    const int P = m_strPrefix.GetLength();
    const int G = GroupCount(text);
    const bool isSign = nChar == static_cast<unsigned char>(m_chNegative);
    const bool isDecimal = nChar == static_cast<unsigned char>(m_chDecimal);
    bool reformat = false;

    // Backspace is let through to the default path, so a prefix can be deleted backwards.
    if (start < P && nChar != kCharBackspace) {
        if (nChar == static_cast<unsigned char>(m_strPrefix[start]) && OwnerAcceptsChar(nChar)) {
            if (text.GetLength() > start) {
                Select(start, start + 1);
                Replace(char(nChar));
            } else {
                PassToEdit();
            }
        } else if ((IsRuleDigit(nChar) || isSign || isDecimal) && OwnerAcceptsChar(nChar)) {
            // The rest of the prefix is written again and the character comes
            // once more behind it, where the number's own limits apply.
            Select(start, P);
            Replace(m_strPrefix.Mid(start));
            SendChar(nChar);
        }
        return;
    }

    if (isSign && m_bNegativeAllowed) {
        // Both places are checked so that a sign character belonging to the prefix is not taken
        // for the number's sign.
        const bool hasSign = !n.IsEmpty() && n[0] == m_chNegative && text.GetLength() > P && text[P] == m_chNegative;
        if (start == P) {
            if (hasSign && OwnerAcceptsChar(nChar)) {
                Select(start, start + 1);
                Replace(char(nChar));
                return;
            }
        } else {
            // The sign key toggles the sign from anywhere; the caret stays on
            // the same digit.
            if (OwnerAcceptsChar(nChar)) {
                if (hasSign) {
                    Select(P, P + 1);
                    Replace(CString());
                    Select(start - 1, end - 1);
                } else {
                    Select(P, P);
                    Replace(m_chNegative);
                    Select(start + 1, end + 1);
                }
            }
            return;
        }
    } else if (isDecimal && m_nMaxDecimals > 0) {
        // A second separator is never inserted; the key just moves the caret behind the existing
        // one.
        if (dT >= 0) {
            if (OwnerAcceptsChar(nChar))
                Select(dT + 1, dT + 1);
            return;
        }
    } else if (IsRuleDigit(nChar)) {
        // With the decimals full, a digit overwrites the one at the caret. In "1.25" with two
        // decimals that works at carets 2 and 3, while at 4 the digit is dropped.
        if (dT >= 0 && dT < start) {
            const int decimals = n.GetLength() - dN - 1;
            if (decimals >= m_nMaxDecimals) {
                if (start > dT + m_nMaxDecimals)
                    return;
                if (OwnerAcceptsChar(nChar)) {
                    Select(start, start + 1);
                    Replace(char(nChar));
                }
                return;
            }
        } else {
            const int s = (!n.IsEmpty() && n[0] == m_chNegative) ? 1 : 0;
            // The caret is behind a full whole part, separators included: position 5 in "1,234"
            // with four digits. There is nothing to type over.
            if (start == P + s + m_nMaxWhole + G)
                return;
            const CString w = dN >= 0 ? n.Left(dN) : n;
            if (w.GetLength() == s + m_nMaxWhole) {
                if (!OwnerAcceptsChar(nChar))
                    return;
                // A full whole part takes the digit over the one at the caret
                // (never over the sign).
                if (start < text.GetLength() && text[start] == m_chNegative)
                    ++start;
                // The Delete key press can regroup the text, so the caret is read again before the
                // digit goes in.
                if (m_bLadderTyping) {
                    Select(start, start);
                    SendKeyDown(VK_DELETE);
                    GetSel(start, end);
                    Select(start, start);
                    Replace(char(nChar));
                    Reformat(GroupCount(Text()));
                    return;
                }
                // Steps over a separator so that a digit is replaced: 9 typed at caret 1 of
                // "1,234" gives "1,934".
                if (start < text.GetLength() && text[start] == m_chGroup)
                    ++start;
                Select(start, start + 1);
                Replace(char(nChar));
                return;
            }
            // One more whole digit moves the group boundaries.
            reformat = true;
        }
    } else if (IsRulePrintable(nChar)) {
        return;
    } else {
        reformat = true;
    }

    // The default path: the plain edit takes the character, then the text is
    // brought into form again.
    if (OwnerAcceptsChar(nChar))
        PassToEdit();
    // A decimal separator that came, went or moved also calls for a new form: a point typed behind
    // the 1 of "12345" leaves "1.23" with two decimals.
    if (reformat || Normalise(Text()).Find(m_chDecimal) != dN)
        Reformat(G);
}

void CNumberRule::HandleKeyDown(UINT nKey, UINT, UINT)
{
    if (nKey != VK_DELETE) {
        PassToEdit();
        return;
    }
    int start, end;
    GetSel(start, end);
    const CString text = Text();
    const int P = m_strPrefix.GetLength();
    // Inside the prefix, Delete works only on a selection reaching the end of the text; otherwise
    // it would leave a number behind a damaged prefix.
    if (start < P && text.GetLength() > P) {
        if (end == text.GetLength())
            PassToEdit();
        return;
    }
    // Must be asked before the Delete, which changes the text's length.
    const bool toEnd = end == text.GetLength();
    const int G = GroupCount(text);
    PassToEdit();
    Reformat(G);
    if (toEnd)
        Select(start, start);
}
