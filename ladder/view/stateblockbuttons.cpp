/*
 * Owns the eight buttons of the state block from Create until destruction. They start hidden, and
 * a switch to panel mode saves which ones showed so that the return restores just those.
 */
#include "ladder/view/stateblockbuttons.h"

namespace {
// Their font: 9 points.
constexpr int kButtonFontTenths = 90;
} // namespace

CStateBlockButtons::~CStateBlockButtons()
{
    for (CButton*& b : m_Buttons) {
        delete b;
        b = nullptr;
    }
}

void CStateBlockButtons::Create(CWnd* parent, const UINT (&ids)[kCount], const CString& firstText)
{
    // The first button stands for the whole set, so a repeated call neither leaks nor duplicates
    // buttons.
    if (m_Buttons[0])
        return;
    // SetFont does not copy the font, so it is static and outlives the buttons that use it.
    static CFont buttonFont;
    if (!buttonFont.GetSafeHandle())
        buttonFont.CreatePointFont(kButtonFontTenths, "Courier New");
    for (int i = 0; i < kCount; ++i) {
        auto* b = new CButton;
        if (i == 0) {
            // Without WS_VISIBLE the button stays hidden; the rectangle is only a placeholder.
            b->Create(firstText, WS_CHILD, CRect(0, 100, 300, 400), parent, ids[i]);
            b->SetFont(&buttonFont);
        } else {
            b->Create("...", WS_CHILD, CRect(100, 100, 125, 125), parent, ids[i]);
        }
        m_Buttons[i] = b;
    }
}

void CStateBlockButtons::HideAll()
{
    for (CButton* b : m_Buttons)
        if (b && b->GetSafeHwnd() && b->IsWindowVisible())
            b->ShowWindow(SW_HIDE);
}

void CStateBlockButtons::HideForPanel()
{
    for (int i = 0; i < kCount; ++i) {
        CButton* b = m_Buttons[i];
        // Must be read before the hide below; a second call in a row would record every button as
        // hidden. The style bit is the button's own, whereas IsWindowVisible also depends on the
        // parents.
        m_ShownBeforePanel[i] = b && b->GetSafeHwnd() && (b->GetStyle() & WS_VISIBLE);
        if (b && b->GetSafeHwnd())
            b->ShowWindow(SW_HIDE);
    }
}

void CStateBlockButtons::ShowAfterPanel(bool stateBlockShown)
{
    for (int i = 0; i < kCount; ++i) {
        CButton* b = m_Buttons[i];
        if (b && b->GetSafeHwnd() && stateBlockShown && m_ShownBeforePanel[i])
            b->ShowWindow(SW_SHOW);
    }
}

bool CStateBlockButtons::Owns(UINT id) const
{
    for (CButton* b : m_Buttons)
        if (b && UINT(b->GetDlgCtrlID()) == id)
            return true;
    return false;
}
