// The simple input rules: CTextRule (length limit and forbidden characters)
// and CMaskRule (digit positions '#' and literal characters).
#pragma once

#include "controls/filteredit.h"

// Character classes of the rules. Every byte from the blank on counts as
// printable, the bytes of a double-byte character included, so that such a
// byte meets a rule's refusal rather than slipping past it as a control code.
inline bool IsRulePrintable(UINT ch) { return ch >= 0x20 && ch != 0x7F; }
inline bool IsRuleDigit(UINT ch) { return ch >= '0' && ch <= '9'; }
inline bool IsRuleHexDigit(UINT ch)
{
    return IsRuleDigit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}
constexpr UINT kCharBackspace = 0x08;

class CTextRule : public CEditRule {
public:
    CTextRule(CFilterEdit* pOwner, int nMaxLength = 0, const CString& strForbidden = CString());

    CString GetConformingText() override;
    void HandleChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

    void SetMaxLength(int nMaxLength);
    int GetMaxLength() const { return m_nMaxLength; }
    const CString& GetForbidden() const { return m_strForbidden; }

    // The text brought into form: its first nMaxLength characters (all with
    // 0), without any forbidden character.
    static CString Conform(const CString& text, int nMaxLength, const CString& forbidden);

private:
    int m_nMaxLength;
    CString m_strForbidden;
};

// Typing styles of the mask rule: the plain style is none; MRS_LADDER and
// MRS_DECIMAL are the two combinations of the others a mask may type by.
enum : UINT {
    MRS_NO_POINT_FILL = 0x01,       // '.' at a digit position is dropped (no leading zeros)
    MRS_POINT_AFTER_DIGIT = 0x02,   // after a digit overwrote text, a '.' follows (steps over a literal '.')
    MRS_INSERT_SHORT_LITERAL = 0x04, // a literal typed as itself is inserted while the text is shorter than the mask
    MRS_BACKSPACE_DELETES = 0x08,   // Backspace inside the text is a Delete key press instead of a step left
    MRS_LADDER = MRS_NO_POINT_FILL | MRS_POINT_AFTER_DIGIT | MRS_INSERT_SHORT_LITERAL,
    MRS_DECIMAL = MRS_INSERT_SHORT_LITERAL | MRS_BACKSPACE_DELETES,
};

class CMaskRule : public CEditRule {
public:
    CMaskRule(CFilterEdit* pOwner, const CString& strMask = CString());

    CString GetConformingText() override;
    void HandleChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // The Delete policy: Delete only removes the end of the text.
    void HandleKeyDown(UINT nKey, UINT nRepCnt, UINT nFlags) override;

    void SetMask(const CString& strMask);
    // Stores the mask without bringing the text into form.
    void StoreMask(const CString& strMask) { m_strMask = strMask; }
    const CString& GetMask() const { return m_strMask; }

    void SetStyle(UINT nStyle) { m_nStyle = nStyle; }
    UINT GetStyle() const { return m_nStyle; }
    // Digit positions take hexadecimal digits in the conforming text.
    void SetHexDigits(bool bHex) { m_bHexDigits = bHex; }

    // Digits distributed over the '#' positions with the literals put in
    // between; the first character that is neither a digit nor its position's
    // literal ends the text.
    static CString Conform(const CString& text, const CString& mask, bool bHexDigits = false);
    // The Delete policy on a text and selection: whether Delete may act.
    static bool DeleteAllowed(int nTextLength, int start, int end);

    // Writes a digit at the caret: the Delete key first (its policy decides
    // whether anything goes), then over the selection, the character at the
    // caret, or inserted where that keeps every literal in place.
    void WriteDigitAt(UINT nChar, int start, int end, bool bDeleteFirst);

private:
    void TypeLiteralsThenDigit(UINT nChar, int start);

    CString m_strMask;
    UINT m_nStyle = 0;
    bool m_bHexDigits = false;
};
