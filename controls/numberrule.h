// CNumberRule: the input rule for signed decimal numbers with a limited count
// of whole digits and decimal places, an optional negative sign, optional
// digit grouping and an optional literal prefix. Sign and separators come
// from the user's locale.
#pragma once

#include "controls/filteredit.h"

class CNumberRule : public CEditRule {
public:
    // A negative nMaxWhole forbids negative numbers.
    CNumberRule(CFilterEdit* pOwner, int nMaxWhole, int nMaxDecimals);

    CString GetConformingText() override;
    void HandleChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void HandleKeyDown(UINT nKey, UINT nRepCnt, UINT nFlags) override;

    // Configures the rule from a '#' mask ("###.#", "#,###.##", "V###") and
    // brings the owner's text into form.
    void SetFromMask(const CString& strMask);

    // The ladder editor's typing: a digit in a full whole part is inserted
    // after a Delete key press instead of overwriting.
    void SetLadderTyping(bool bLadder) { m_bLadderTyping = bLadder; }

    int GetMaxWhole() const { return m_nMaxWhole; }
    int GetMaxDecimals() const { return m_nMaxDecimals; }
    bool GetNegativeAllowed() const { return m_bNegativeAllowed; }
    char GetNegativeSign() const { return m_chNegative; }
    char GetDecimalSeparator() const { return m_chDecimal; }
    char GetGroupSeparator() const { return m_chGroup; }
    int GetGroupSize() const { return m_nGroupSize; }
    const CString& GetPrefix() const { return m_strPrefix; }

    // The text brought into the rule's form.
    CString Conform(const CString& text) const;
    // Digits, sign and decimal separator of a text, in order (bCForm: as '-'
    // and '.').
    CString Normalise(const CString& text, bool bCForm = false) const;
    int GroupCount(const CString& text) const;

private:
    CString Format(const CString& raw) const;
    void Reformat(int nGroupsBefore);

    int m_nMaxWhole;
    int m_nMaxDecimals;
    bool m_bNegativeAllowed;
    char m_chNegative = '-';
    char m_chDecimal = '.';
    char m_chGroup = ',';
    int m_nGroupSize = 0;
    CString m_strPrefix;
    bool m_bLadderTyping = false;
};
