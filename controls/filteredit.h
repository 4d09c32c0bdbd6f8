// The validating edit family: CFilterEdit, the edit that hands its keyboard
// and clipboard messages to input rules, and CEditRule, the rule it hands
// them to. The edit's messages arrive through the Do... entry points (the
// control's window routes its key presses, pastes and text changes there);
// every message a rule sends to its edit goes the same way, so the edit's
// own handling applies to it too.
#pragma once

#include "controls/editsurface.h"
#include "platform/gui/lineedit.h"

class CFilterEdit;

// An input rule: decides what a typed character, a key and a paste do to its
// edit's text, and what the text looks like brought into the rule's form.
class CEditRule {
public:
    explicit CEditRule(CFilterEdit* pOwner) : m_pOwner(pOwner) {}
    CEditRule(const CEditRule&) = delete;
    CEditRule& operator=(const CEditRule&) = delete;
    virtual ~CEditRule() = default;

    // The owner's current text brought into the rule's form.
    virtual CString GetConformingText() = 0;
    virtual void HandleChar(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    // Default: pass the key on.
    virtual void HandleKeyDown(UINT nKey, UINT nRepCnt, UINT nFlags);
    // Default: paste, then bring the text into the rule's form.
    virtual LRESULT HandlePaste();
    // Lets the edit process the current message as a plain edit does.
    virtual LRESULT PassToEdit();

    void RefreshOwner();
    bool OwnerAcceptsChar(UINT nChar);
    CFilterEdit* GetOwner() const { return m_pOwner; }

protected:
    // Shorthands for the owner's text and selection.
    CString Text() const;
    void GetSel(int& start, int& end) const;
    void Select(int start, int end);
    void Replace(const CString& text);
    void Replace(char ch) { Replace(CString(ch)); }
    // Sets the owner's text exactly, without its text-setting handling.
    void SetRawText(const CString& text);
    void SendKeyDown(UINT nKey);
    void SendChar(UINT nChar);
    void Beep();

    CFilterEdit* const m_pOwner;
};

// The edit control's window is a CLineEditWnd; its key presses, clipboard
// commands, outside text changes and focus loss come to the Do... entry points.
class CFilterEdit : public CLineEditWnd {
public:
    CFilterEdit();
    CFilterEdit(const CFilterEdit&) = delete;
    CFilterEdit& operator=(const CFilterEdit&) = delete;
    ~CFilterEdit() override;

    // What the rules work on: a surface attached in place of the window (a
    // windowless model), else the window; null while neither exists.
    void AttachSurface(CEditSurface* pSurface) { m_pSurface = pSurface; }
    CEditSurface* GetSurface() const;
    bool HasWindow() const { return GetSurface() != nullptr; }

    CString GetText() const;
    // Sets the text, then brings it into the rules' form.
    void SetText(const CString& text);
    virtual void ReapplyRules();
    virtual CString GetConformingText();
    // Every rule asks this before it lets a character in; a derived edit
    // refuses characters here on top of its rules.
    virtual bool AcceptsChar(UINT nChar);

    // Colours of the field (0 = leave the text colour as it is; option bit 0:
    // apply them even before a background brush exists).
    COLORREF m_crText = 0;
    COLORREF m_crBack = 0;
    bool m_bHasBrush = false;
    int m_nOptions = 0;

    // The window's messages, handed to the family's handling.
    // Bytes of a character of several bytes are collected and go on whole.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override { DoKeyDown(nChar, nRepCnt, nFlags); }
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnCut() override { DoCut(); }
    void OnCopy() override { DoCopy(); }
    void OnPaste() override { DoPaste(); }
    void OnClear() override { DoClear(); }
    void OnTextSet(const CString& text) override { DoSetWindowText(text); }

    // Messages, as the control's message map receives them.
    LRESULT DoChar(UINT nChar, UINT nRepCnt = 1, UINT nFlags = 0);
    LRESULT DoKeyDown(UINT nKey, UINT nRepCnt = 1, UINT nFlags = 0);
    LRESULT DoCut();
    LRESULT DoCopy();
    LRESULT DoClear();
    LRESULT DoPaste();
    LRESULT DoSetWindowText(const CString& text);
    LRESULT DoKillFocus();

    // The plain edit's processing of the message being handled.
    LRESULT PassOn();

    // The selection and the plain replacement, as rules use them.
    void GetSel(int& start, int& end) const;
    void SetSel(int start, int end);
    void ReplaceSel(const CString& text);
    void Beep();

    // The family's shared handlers of cut, clear, paste and text setting.
    LRESULT BaseCut();
    LRESULT BaseClear();
    LRESULT BasePaste();
    LRESULT BaseSetText(const CString& text);

protected:
    // The message map. A class without an entry for a message gets the plain
    // processing (PassOn); the family's shared handlers are the Base... ones.
    virtual LRESULT OnEditChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual LRESULT OnEditKeyDown(UINT nKey, UINT nRepCnt, UINT nFlags);
    virtual LRESULT OnEditCut() { return BaseCut(); }
    virtual LRESULT OnEditClear() { return BaseClear(); }
    virtual LRESULT OnEditPaste() { return BasePaste(); }
    virtual LRESULT OnEditSetText(const CString& text) { return BaseSetText(text); }
    virtual LRESULT OnEditKillFocus() { return PassOn(); }

private:
    enum class Msg { None, Char, KeyDown, Cut, Copy, Clear, Paste, SetText, KillFocus };
    struct Current {
        Msg msg = Msg::None;
        UINT code = 0;
        const CString* text = nullptr;
    };
    template <class F>
    LRESULT Dispatch(Msg msg, UINT code, const CString* text, F&& handler);

    // The window as the rules' surface.
    class CWindowSurface : public CEditSurface {
    public:
        explicit CWindowSurface(CFilterEdit* pEdit) : m_pEdit(pEdit) {}
        CString GetText() const override;
        void SetRawText(const CString& text) override;
        void GetSel(int& start, int& end) const override;
        void SetSel(int start, int end) override;
        void ReplaceSel(const CString& text) override;
        void PlainChar(UINT ch) override;
        void PlainKeyDown(UINT vk) override;
        void PlainPaste() override;
        void Copy() override;
        void Beep() override;
        void TakeFocus() override;
        void ShowMessage(const CString& text) override;

    private:
        CFilterEdit* m_pEdit;
    };

    CEditSurface* m_pSurface = nullptr;
    CString m_pendingBytes;
    CWindowSurface m_windowSurface{this};
    Current m_cur;
    int m_nDepth = 0;
    int m_nSetTextDepth = 0;
};
