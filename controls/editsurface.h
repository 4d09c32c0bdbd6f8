// What a validating edit needs of the edit control under it: its text, its
// selection, the plain editing of a key or a paste, the clipboard, a beep, the
// focus and a message box. The dialog control supplies it over the platform's
// edit window; CEditModel (editmodel.h) supplies it over a plain string, so the
// typing rules run without a window.
#pragma once

#include "platform.h"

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

    // The plain edit control's own handling of a typed character, a key and a
    // paste from the clipboard.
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
