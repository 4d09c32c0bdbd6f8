/*
 * Passes the key presses of masked edit fields to the rule object each field holds, which decides
 * what gets into the text. The key handlers then return 0 themselves. The hexadecimal field first
 * looks at the mask character under the caret and hands over just the cases it does not settle,
 * while the multi-mask field sends its keys through a pointer that SetMask turns to one of three
 * rules. The date field also checks its text when it loses the focus. Two free helpers read
 * hexadecimal text and set a window's text.
 */
#include "controls/maskedits.h"

#include "platform/core/hexdigit.h"
#include "platform/core/winconst.h"

#include <climits>
#include <cmath>

// ---- CMaskEdit ------------------------------------------------------------------

CMaskEdit::CMaskEdit(const CString& strMask) : m_rule(this, strMask) {}

LRESULT CMaskEdit::OnEditChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    m_rule.HandleChar(nChar, nRepCnt, nFlags);
    return 0;
}

LRESULT CMaskEdit::OnEditKeyDown(UINT nKey, UINT nRepCnt, UINT nFlags)
{
    m_rule.HandleKeyDown(nKey, nRepCnt, nFlags);
    return 0;
}

// ---- CHexMaskEdit ---------------------------------------------------------------

CHexMaskEdit::CHexMaskEdit(const CString& strMask) : m_rule(this, strMask)
{
    m_rule.SetHexDigits(true);
}

LRESULT CHexMaskEdit::OnEditChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Without a mask there is no position to compare with, so the rule takes the key before
    // mask[start] is read below.
    const CString mask = m_rule.GetMask();
    if (mask.IsEmpty()) {
        m_rule.HandleChar(nChar, nRepCnt, nFlags);
        return 0;
    }
    int start, end;
    GetSel(start, end);
    const CString text = GetText();
    // Keeps mask[start] below within the mask: with "##-##" a character typed at position 5 is
    // dropped. Backspace has to get through, since the caret stands there once the text is full.
    if (start >= mask.GetLength() && nChar != kCharBackspace)
        return 0;
    if (!IsRulePrintable(nChar)) {
        // Backspace inside the text only steps left: nothing leaves the middle.
        if (nChar == kCharBackspace && start < text.GetLength())
            DoKeyDown(VK_LEFT);
        else
            m_rule.HandleChar(nChar, nRepCnt, nFlags);
        return 0;
    }
    const char m = mask[start];
    if (m == '#') {
        if (IsRuleHexDigit(nChar) && AcceptsChar(nChar))
            m_rule.WriteDigitAt(nChar, start, end, !m_bLadderTyping);
        return 0;
    }
    if (nChar == static_cast<unsigned char>(m)) {
        // Over existing text the literal takes the place of exactly one character, whatever was
        // selected. At the end of the text there is nothing to replace, so the rule gets the key.
        if (text.GetLength() > start && AcceptsChar(nChar)) {
            SetSel(start, start + 1);
            ReplaceSel(CString(m));
        } else {
            m_rule.HandleChar(nChar, nRepCnt, nFlags);
        }
        return 0;
    }
    // A decimal digit at a literal writes the literals up to the next digit
    // position and comes again there; hexadecimal letters are dropped.
    if (IsRuleDigit(nChar))
        m_rule.HandleChar(nChar, nRepCnt, nFlags);
    return 0;
}

LRESULT CHexMaskEdit::OnEditKeyDown(UINT nKey, UINT nRepCnt, UINT nFlags)
{
    m_rule.HandleKeyDown(nKey, nRepCnt, nFlags);
    return 0;
}

// ---- CMultiMaskEdit -------------------------------------------------------------

CMultiMaskEdit::CMultiMaskEdit()
    : m_textRule(this, 0, "%'*\"+?><:\\"), m_maskRule(this, CString()), m_dateRule(this), m_pActive(&m_textRule)
{
}

void CMultiMaskEdit::SetMask(const CString& strMask)
{
    m_maskRule.StoreMask(strMask);
    const int first = strMask.Find('#');
    // With no digit position just the mask's length counts: "ABC" limits the text to 3 characters.
    // An empty mask ends here too and passes 0.
    if (first < 0) {
        m_pActive = &m_textRule;
        m_textRule.SetMaxLength(strMask.GetLength());
        return;
    }
    if (strMask == "##/##/####") {
        m_pActive = &m_dateRule;
        ReapplyRules();
        return;
    }
    m_pActive = &m_maskRule;
    m_maskRule.StoreMask(CString());
    m_maskRule.SetMask(strMask);
}

LRESULT CMultiMaskEdit::OnEditChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    m_pActive->HandleChar(nChar, nRepCnt, nFlags);
    return 0;
}

LRESULT CMultiMaskEdit::OnEditKeyDown(UINT nKey, UINT nRepCnt, UINT nFlags)
{
    m_pActive->HandleKeyDown(nKey, nRepCnt, nFlags);
    return 0;
}

// ---- CDateEdit ------------------------------------------------------------------

CDateEdit::CDateEdit() : m_rule(this) {}

LRESULT CDateEdit::OnEditChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    m_rule.HandleChar(nChar, nRepCnt, nFlags);
    return 0;
}

LRESULT CDateEdit::OnEditKeyDown(UINT nKey, UINT nRepCnt, UINT nFlags)
{
    m_rule.HandleKeyDown(nKey, nRepCnt, nFlags);
    return 0;
}

// The plain handling runs first, then the options choose the response, separately for an empty and
// an invalid text. The text is read once, so a date filled into an empty field is not checked
// again and the focus can still be taken back. A message needs the matching keep-focus option as
// well.
LRESULT CDateEdit::OnEditKillFocus()
{
    PassOn();
    const int options = m_rule.GetOptions();
    if (options & DRO_NO_FOCUS_CHECK)
        return 0;
    const CString text = GetText();
    if (text.IsEmpty()) {
        if (options & DRO_BEEP_EMPTY)
            Beep();
        if (options & DRO_TODAY_IF_EMPTY)
            DoSetWindowText(" "); // the conforming text of a blank is today's date
        if ((options & DRO_KEEP_FOCUS_EMPTY) && (options & DRO_MESSAGE_EMPTY))
            m_rule.ShowRangeError();
        if (options & DRO_KEEP_FOCUS_EMPTY)
            if (GetSurface())
                GetSurface()->TakeFocus();
    } else if (!m_rule.IsValidText(text)) {
        if (options & DRO_BEEP_INVALID)
            Beep();
        if (options & DRO_CORRECT_INVALID)
            ReapplyRules();
        if ((options & DRO_KEEP_FOCUS_INVALID) && (options & DRO_MESSAGE_INVALID))
            m_rule.ShowRangeError();
        if (options & DRO_KEEP_FOCUS_INVALID)
            if (GetSurface())
                GetSurface()->TakeFocus();
    }
    return 0;
}

// ---- free functions ---------------------------------------------------------------

int HexTextToInt(CString text)
{
    // The sum runs from the right with weight 16^k: "1F" gives 15 * 1 + 1 * 16 = 31, and an empty
    // text gives 0.
    text.MakeUpper();
    double value = 0;
    const int n = text.GetLength();
    for (int k = 0; k < n; ++k)
        value += HexDigitValue(text[n - 1 - k]) * std::pow(16.0, k);
    // A long text would leave int's range, where the conversion has no result.
    if (std::isnan(value))
        return 0;
    // NaN has to be gone by now, as it would fail both comparisons; it arises when a 0 digit meets
    // an infinite 16^k, from k = 256 on. "FFFFFFFF" is 4294967295 and so comes back as INT_MAX,
    // not as -1.
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}

void SetCtrlText(CWnd* pWnd, const CString& text)
{
    // A null pWnd casts to null and then fails the second test, so nothing happens.
    if (auto* pEdit = dynamic_cast<CFilterEdit*>(pWnd))
        pEdit->DoSetWindowText(text);
    else if (pWnd)
        pWnd->SetWindowText(text);
}
