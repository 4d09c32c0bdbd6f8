// The operand comment tip of the ladder view: one tool-tip window over the
// whole view whose text follows the element under the pointer.
#pragma once
#include "platform/gui/platform_gui.h"

#include <memory>

class CCommentTip {
public:
    // Shows `text` for the pointer at client point `client` of `owner`, or
    // no tip for an empty text; nothing when the text is the one shown.
    void Show(CWnd& owner, const CString& text, CPoint client);
    // The tip window (null before the first tip).
    CToolTipCtrl* Window() const { return m_Tip.get(); }
    // Destroys the tip window.
    void Close();

private:
    std::unique_ptr<CToolTipCtrl> m_Tip;
    CString m_Text;
};
