// What a validating edit needs of the edit control under it: its text, its
// selection, the plain editing of a key or a paste, the clipboard, a beep, the
// focus and a message box. The dialog control supplies it over the platform's
// edit window; CEditModel (editmodel.h) supplies it over a plain string, so the
// typing rules run without a window.
#pragma once

#include "platform/core/platform.h"

// A character of several bytes in the code page reaches the rules whole, as
// one code with its bytes from the most significant end (0xD6C3 for the two
// bytes D6 C3); CharBytes gives the bytes back.
inline CString CharBytes(UINT nChar)
{
    CString bytes;
    bool started = false;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned char b = static_cast<unsigned char>(nChar >> shift);
        if (b || started || shift == 0) {
            bytes += char(b);
            started = true;
        }
    }
    return bytes;
}

class CEditSurface {
public:
    virtual ~CEditSurface() = default;

    virtual CString GetText() const = 0;
    // Sets the text as it stands: no rule sees it.
    virtual void SetRawText(const CString& text) = 0;
    virtual void GetSel(int& start, int& end) const = 0;
    // Selects start..end (clamped to the text) and scrolls the caret into view.
    virtual void SetSel(int start, int end) = 0;
    // Replaces the selection (undoable) and leaves the caret behind the new text.
    virtual void ReplaceSel(const CString& text) = 0;

    // The plain edit control's own handling of a typed character (one code,
    // see CharBytes), a key and a paste from the clipboard.
    virtual void PlainChar(UINT ch) = 0;
    virtual void PlainKeyDown(UINT vk) = 0;
    virtual void PlainPaste() = 0;
    // Copies the selection to the clipboard.
    virtual void Copy() = 0;

    virtual void Beep() = 0;
    // Gives the keyboard focus back to the control.
    virtual void TakeFocus() = 0;
    // A message box with the exclamation icon.
    virtual void ShowMessage(const CString& text) = 0;
};
