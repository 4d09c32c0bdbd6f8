// The buttons of the ladder view's operand state block: the one below the D
// row and the seven "..." buttons beside the rows, created with the view's
// window and placed beside their rows by the paint.
#pragma once
#include "platform/gui/platform_gui.h"

class CStateBlockButtons {
public:
    static constexpr int kCount = 8;

    CStateBlockButtons() = default;
    ~CStateBlockButtons();
    CStateBlockButtons(const CStateBlockButtons&) = delete;
    CStateBlockButtons& operator=(const CStateBlockButtons&) = delete;

    // Button i (0 the one below the D row); null before Create.
    CButton* Button(int i) const { return i >= 0 && i < kCount ? m_Buttons[i] : nullptr; }
    bool Created() const { return m_Buttons[0] != nullptr; }
    // Makes the buttons as children of `parent` with their command ids and
    // the text of the first (hidden until placed); nothing when they exist.
    void Create(CWnd* parent, const UINT (&ids)[kCount], const CString& firstText);
    // Hides every button shown.
    void HideAll();
    // Panel mode hides the buttons and keeps which of them showed; leaving it
    // shows those again (with the state block shown) and no other.
    void HideForPanel();
    void ShowAfterPanel(bool stateBlockShown);
    // Whether a command id is one of the buttons'.
    bool Owns(UINT id) const;

private:
    CButton* m_Buttons[kCount] = {};
    bool m_ShownBeforePanel[kCount] = {};
};
