#include "controls/textrule.h"

#include "platform/core/winconst.h"

// ---- CTextRule --------------------------------------------------------------

CTextRule::CTextRule(CFilterEdit* pOwner, int nMaxLength, const CString& strForbidden)
    : CEditRule(pOwner), m_nMaxLength(nMaxLength), m_strForbidden(strForbidden)
{
}

CString CTextRule::Conform(const CString& text, int nMaxLength, const CString& forbidden)
{
    CString kept = nMaxLength > 0 ? text.Left(nMaxLength) : text;
    CString result;
    for (int i = 0; i < kept.GetLength(); ++i) {
        char ch = kept[i];
        if (forbidden.Find(ch) < 0)
            result += ch;
    }
    return result;
}

CString CTextRule::GetConformingText()
{
    return Conform(Text(), m_nMaxLength, m_strForbidden);
}

void CTextRule::HandleChar(UINT nChar, UINT, UINT)
{
    if (!m_strForbidden.IsEmpty() && nChar < 0x100 && m_strForbidden.Find(char(nChar)) >= 0) {
        Beep();
        return;
    }
    if (nChar > 0xFF) {
        // A character of several bytes goes in whole while it fits, never over
        // part of another character.
        if ((m_nMaxLength == 0 || Text().GetLength() + CharBytes(nChar).GetLength() <= m_nMaxLength) &&
            OwnerAcceptsChar(nChar))
            PassToEdit();
        return;
    }
    if (m_nMaxLength != 0 && Text().GetLength() >= m_nMaxLength && IsRulePrintable(nChar)) {
        // At full length typing overwrites.
        int start, end;
        GetSel(start, end);
        if (start < m_nMaxLength && OwnerAcceptsChar(nChar)) {
            Select(start, start + 1);
            Replace(char(nChar));
        }
        return;
    }
    if (OwnerAcceptsChar(nChar))
        PassToEdit();
}

void CTextRule::SetMaxLength(int nMaxLength)
{
    if (nMaxLength == m_nMaxLength)
        return;
    m_nMaxLength = nMaxLength;
    RefreshOwner();
}

// ---- CMaskRule --------------------------------------------------------------

CMaskRule::CMaskRule(CFilterEdit* pOwner, const CString& strMask) : CEditRule(pOwner), m_strMask(strMask) {}

void CMaskRule::SetMask(const CString& strMask)
{
    if (strMask == m_strMask)
        return;
    m_strMask = strMask;
    RefreshOwner();
}

CString CMaskRule::Conform(const CString& text, const CString& mask, bool bHexDigits)
{
    if (mask.IsEmpty())
        return text;
    CString result;
    int i = 0, j = 0;
    const int nText = text.GetLength(), nMask = mask.GetLength();
    while (i < nText && j < nMask && mask[j] != '\0') {
        UINT ch = static_cast<unsigned char>(text[i]);
        if (bHexDigits ? IsRuleHexDigit(ch) : IsRuleDigit(ch)) {
            while (j < nMask && mask[j] != '#')
                result += mask[j++];
            if (j >= nMask)
                break; // no digit position left: the digit is dropped
            result += char(ch);
        } else {
            if (char(ch) != mask[j])
                break;
            result += char(ch);
        }
        ++i;
        ++j;
    }
    return result;
}

CString CMaskRule::GetConformingText()
{
    return Conform(Text(), m_strMask, m_bHexDigits);
}

bool CMaskRule::DeleteAllowed(int nTextLength, int start, int end)
{
    return end == nTextLength || (start == end && start == nTextLength - 1);
}

void CMaskRule::HandleKeyDown(UINT nKey, UINT, UINT)
{
    if (nKey == VK_DELETE) {
        int start, end;
        GetSel(start, end);
        if (DeleteAllowed(Text().GetLength(), start, end))
            PassToEdit();
        return;
    }
    PassToEdit();
}

void CMaskRule::WriteDigitAt(UINT nChar, int start, int end, bool bDeleteFirst)
{
    const CString before = Text();
    const int nBefore = before.GetLength();
    if (bDeleteFirst)
        SendKeyDown(VK_DELETE);
    int from = start, to = start + 1;
    if (start != end) {
        // A selection that reaches the end is replaced (the Delete removed it
        // already); inside the text only the character at the caret is
        // written, so the literals after it stay where they are.
        if (end >= nBefore)
            to = end;
    } else if (nBefore < m_strMask.GetLength()) {
        // A short text takes the digit in front of the caret only where the
        // characters it moves on land on digit positions again.
        bool shiftKeepsLiterals = true;
        for (int k = start; k <= nBefore && k < m_strMask.GetLength(); ++k)
            if (m_strMask[k] != '#')
                shiftKeepsLiterals = false;
        if (shiftKeepsLiterals)
            to = start;
    }
    Select(from, to);
    Replace(char(nChar));
}

void CMaskRule::TypeLiteralsThenDigit(UINT nChar, int start)
{
    CString rest = m_strMask.Mid(start);
    int k = rest.Find('#');
    if (k < 0 || !OwnerAcceptsChar(nChar))
        return;
    Select(start, start + k);
    Replace(rest.Left(k));
    // The digit comes again, to this edit only, and lands on the digit position.
    SendChar(nChar);
}

void CMaskRule::HandleChar(UINT nChar, UINT, UINT)
{
    if (m_strMask.IsEmpty()) {
        if (OwnerAcceptsChar(nChar))
            PassToEdit();
        return;
    }
    int start, end;
    GetSel(start, end);
    const CString text = Text();
    const int nMask = m_strMask.GetLength(), nText = text.GetLength();
    if (start >= nMask && nChar != kCharBackspace)
        return;

    if (!IsRulePrintable(nChar)) {
        if (nChar == kCharBackspace && start < nText) {
            // Nothing is taken out of the middle of the text: the literals
            // would leave their positions. A selection reaching the end goes;
            // otherwise the caret steps left.
            if (start != end && end >= nText) {
                if (OwnerAcceptsChar(nChar))
                    PassToEdit();
            } else if (m_nStyle & MRS_BACKSPACE_DELETES) {
                SendKeyDown(VK_DELETE);
            } else {
                SendKeyDown(VK_LEFT);
            }
            return;
        }
        if (OwnerAcceptsChar(nChar))
            PassToEdit();
        return;
    }

    const char m = m_strMask[start];
    if (m == '#') {
        if (IsRuleDigit(nChar) && OwnerAcceptsChar(nChar)) {
            if (start >= nText) {
                PassToEdit();
                return;
            }
            WriteDigitAt(nChar, start, end, true);
            if (m_nStyle & MRS_POINT_AFTER_DIGIT)
                SendChar('.');
        } else if (nChar == '.' && !(m_nStyle & MRS_NO_POINT_FILL)) {
            // The decimal point right-aligns the whole digits typed so far,
            // filling with leading zeros. Only at the end of a text without
            // its point: anywhere else the zeros would push digits that are
            // already there across the point.
            const int p = m_strMask.Find('.');
            if (p < 0 || start >= p || start != nText || end != start)
                return;
            const int n = p - start;
            for (int i = 0; i < n; ++i) {
                m_pOwner->SetText("0" + Text());
                ++start;
            }
            Select(start, start + n - 1);
            SendChar('.');
        }
        return;
    }
    if (nChar == static_cast<unsigned char>(m)) {
        if (!OwnerAcceptsChar(nChar))
            return;
        if (nText > start) {
            // Typed as itself, a literal steps over the one already there.
            if ((m_nStyle & MRS_INSERT_SHORT_LITERAL) && nText < nMask && text[start] != m)
                Select(start, start);
            else
                Select(start, start + 1);
            Replace(m);
        } else {
            PassToEdit();
        }
        return;
    }
    if (IsRuleDigit(nChar))
        TypeLiteralsThenDigit(nChar, start);
}
