// The concrete validating edits for masked texts: CMaskEdit (one mask rule),
// CHexMaskEdit (a mask whose digit positions take hexadecimal digits),
// CMultiMaskEdit (text, mask or date rule, chosen by the mask) and CDateEdit
// (a date rule with a check on leaving the field). A typed number is no
// masked text: every number field is a CNumberField (numberfield.h).
#pragma once

#include "controls/daterule.h"
#include "controls/filteredit.h"
#include "controls/textrule.h"

class CMaskEdit : public CFilterEdit {
public:
    explicit CMaskEdit(const CString& strMask = CString());
    CString GetConformingText() override { return m_rule.GetConformingText(); }
    CMaskRule& GetRule() { return m_rule; }

    CMaskRule m_rule;

protected:
    LRESULT OnEditChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    LRESULT OnEditKeyDown(UINT nKey, UINT nRepCnt, UINT nFlags) override;
};

class CHexMaskEdit : public CFilterEdit {
public:
    explicit CHexMaskEdit(const CString& strMask = CString());
    CString GetConformingText() override { return m_rule.GetConformingText(); }
    CMaskRule& GetRule() { return m_rule; }
    // The ladder editor's typing: a digit over existing text replaces it
    // without a Delete key press first.
    void SetLadderTyping(bool bLadder) { m_bLadderTyping = bLadder; }

    CMaskRule m_rule;

protected:
    LRESULT OnEditChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    LRESULT OnEditKeyDown(UINT nKey, UINT nRepCnt, UINT nFlags) override;
    // Setting the text leaves it as it is.
    LRESULT OnEditSetText(const CString&) override { return PassOn(); }

private:
    bool m_bLadderTyping = false;
};

class CMultiMaskEdit : public CFilterEdit {
public:
    CMultiMaskEdit();
    // Chooses the rule: no '#' a text field of the mask's length,
    // "##/##/####" a date, anything else a mask.
    void SetMask(const CString& strMask);
    CString GetConformingText() override { return m_pActive->GetConformingText(); }
    CEditRule* GetActiveRule() const { return m_pActive; }

    CTextRule m_textRule;
    CMaskRule m_maskRule;
    CDateRule m_dateRule;

protected:
    LRESULT OnEditChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    LRESULT OnEditKeyDown(UINT nKey, UINT nRepCnt, UINT nFlags) override;
    LRESULT OnEditPaste() override { return m_pActive->HandlePaste(); }

private:
    CEditRule* m_pActive;
};

class CDateEdit : public CFilterEdit {
public:
    CDateEdit();
    CString GetConformingText() override { return m_rule.GetConformingText(); }
    CDateRule& GetRule() { return m_rule; }

    CDateRule m_rule;

protected:
    LRESULT OnEditChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    LRESULT OnEditKeyDown(UINT nKey, UINT nRepCnt, UINT nFlags) override;
    LRESULT OnEditPaste() override { return m_rule.HandlePaste(); }
    LRESULT OnEditKillFocus() override;
};

// The text read as hexadecimal from its last character to its first; a
// character that is no hexadecimal digit counts as -1. Kept within int.
int HexTextToInt(CString text);
// Sets a window's text with the plain text setting (a validating edit's own
// handling of it applies).
void SetCtrlText(CWnd* pWnd, const CString& text);
