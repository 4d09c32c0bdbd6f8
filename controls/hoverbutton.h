// CHoverButton: an owner-drawn push button with its own 3-D frame, a
// highlight while the mouse is over it and a latched (pressed-in) look that
// its owner switches. The simulation's analog panel shows input states with it.
#pragma once
#include "platform/gui/controls.h"

class CHoverButton : public CButton {
    DECLARE_DYNAMIC(CHoverButton)
public:
    CHoverButton();
    ~CHoverButton() override;

    // Written by the owner, followed by Invalidate(): draws the button pressed
    // in, one shade (value plus 3) away from its background colour.
    BOOL m_bLatched = FALSE;

    LRESULT SetHoverTracking(BOOL bEnable, BOOL bRedraw);
    LRESULT SetDefaultColors(BOOL bRedraw);

    // Takes over a template button (or creates one) and makes it owner-drawn.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    BOOL Create(const char* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Enabling or disabling also runs the button's WM_ENABLE handling.
    BOOL EnableWindow(BOOL bEnable = TRUE);

    BOOL IsHovering() const { return m_bHovering; }
    BOOL IsDefaultButton() const { return m_bDefault; }
    BOOL IsCheckBox() const { return m_bCheckBox; }
    BOOL GetCheckState() const { return m_bCheckState; }
    UINT GetButtonType() const { return m_nType; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    virtual void PreSubclassWindow();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnMouseLeave() override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;

    virtual void DrawBackground(CDC* pDC, CRect* pRect);
    virtual void DrawBorder(CDC* pDC, CRect* pRect);

protected:
    void ClearHover();
    void AfterEnable(BOOL bEnabled);

    BOOL m_bHoverTracking = TRUE;
    BOOL m_bHovering = FALSE;
    BOOL m_bPressed = FALSE;
    BOOL m_bFocused = FALSE;
    BOOL m_bDefault = FALSE;
    BOOL m_bCheckBox = FALSE;
    BOOL m_bCheckState = FALSE;
    UINT m_nType = 31;
    // background in, text in, background out, text out, background focus, text focus
    COLORREF m_colors[6] = {};
};
