// CEditModel: a plain single-line edit over a string, with a selection, a
// clipboard, and counts of what the rules asked of it. Attached to a
// validating edit in place of its window, it runs the typing rules without a
// window: the rules' decisions as functions of text, selection and input.
#pragma once

#include "controls/filteredit.h"

class CEditModel : public CEditSurface {
public:
    CEditModel() = default;
    CEditModel(const CString& text, int start, int end) : m_text(text) { SetSel(start, end); }

    CString GetText() const override { return m_text; }
    void SetRawText(const CString& text) override;
    void GetSel(int& start, int& end) const override;
    void SetSel(int start, int end) override;
    void ReplaceSel(const CString& text) override;
    void PlainChar(UINT ch) override;
    void PlainKeyDown(UINT vk) override;
    void PlainPaste() override;
    void Copy() override;
    void Beep() override { ++m_nBeeps; }
    void TakeFocus() override { ++m_nFocusTaken; }
    void ShowMessage(const CString& text) override { m_messages.push_back(text); }

    int Caret() const { return m_end; }
    CString m_clipboard;
    int m_nBeeps = 0;
    int m_nFocusTaken = 0;
    int m_nPlain = 0; // plain edits done: characters, keys and pastes passed on
    std::vector<CString> m_messages;

private:
    CString m_text;
    int m_start = 0;
    int m_end = 0;
};

// What one input did to a field.
struct EditOutcome {
    CString text;
    int start = 0;
    int end = 0;
    int beeps = 0;
    bool passedOn = false; // the plain edit processed something
    bool unchanged = false; // text and selection are as before
};

// Runs one input on an edit whose window is, for the time of the call, a
// plain edit holding text with the selection start..end.
EditOutcome SimulateChars(CFilterEdit& edit, const CString& text, int start, int end, const CString& chars);
EditOutcome SimulateKey(CFilterEdit& edit, const CString& text, int start, int end, UINT vk);
EditOutcome SimulatePaste(CFilterEdit& edit, const CString& text, int start, int end, const CString& clipboard);
