// CPictureButton: an owner-drawn button without a caption that shows the part
// of the launcher's background picture lying under it, so the button face is
// the one painted on the picture. Under the mouse it gets a raised 3-D frame,
// held down a sunken one.
#pragma once
#include "client/clientres.h"
#include "platform/gui/controls.h"

class CPictureButton : public CButton {
    DECLARE_DYNAMIC(CPictureButton)
public:
    enum State { STATE_NORMAL = 1, STATE_HOVER = 2, STATE_PRESSED = 3 };

    CPictureButton();
    ~CPictureButton() override;

    BOOL Create(const char* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Loads the background picture into a memory DC compatible with the screen.
    BOOL LoadBackground();
    int GetButtonState() const { return m_nState; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMouseLeave() override;
    // Hidden (with its window), the button is no longer under the mouse.
    void OnShowWindow(BOOL bShow, UINT nStatus) override;

protected:
    CDC m_dcBackground;
    CBitmap m_bmpBackground;
    CFont m_font;
    BOOL m_bPressed = FALSE;
    HICON m_hIconNormal = nullptr;
    HICON m_hIconHover = nullptr;
    int m_nState = STATE_NORMAL;
    COLORREF m_crNormalText;
    COLORREF m_crHoverText;
    BOOL m_bMouseEntered = TRUE;
};
