/*
 * Draws a button as a cut-out of the background picture with a frame that follows the mouse.
 * LoadBackground puts the picture into a memory DC the object keeps, and DrawItem copies the part
 * under the button from it. The mouse handlers set m_nState and invalidate; DrawItem then picks
 * frame, text colour and icon from that state.
 */
#include "client/picturebutton.h"

#include "client/background.h"
#include "platform/gui/mousetrack.h"

IMPLEMENT_DYNAMIC(CPictureButton, CButton)

CPictureButton::CPictureButton() : m_crNormalText(RGB(255, 255, 255)), m_crHoverText(RGB(255, 255, 255)) {}

CPictureButton::~CPictureButton()
{
    // The picture must leave the DC before either goes.
    m_dcBackground.DeleteDC();
}

BOOL CPictureButton::Create(const char* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CButton::Create(lpszCaption, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // The hover frame follows the mouse, not only a held button.
    vlm::ReportAllMouseMoves(this);
    return TRUE;
}

BOOL CPictureButton::LoadBackground()
{
    // Both steps are skipped when already done, so a call after a failure resumes where it
    // stopped.
    if (!m_dcBackground.GetSafeHdc() && !m_dcBackground.CreateCompatibleDC(nullptr))
        return FALSE;
    if (!m_bmpBackground.GetSafeHandle() && !LoadBackgroundPicture(m_bmpBackground))
        return FALSE;
    m_dcBackground.SelectObject(&m_bmpBackground);
    Invalidate();
    return TRUE;
}

void CPictureButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!dc)
        return;
    CRect rect(lpDrawItemStruct->rcItem);
    m_bPressed = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;

    // The face painted on the picture under the button.
    if (m_dcBackground.GetSafeHdc()) {
        // The picture starts at the parent's origin, so the button's place in the parent is also
        // the source offset: a button at (33, 37) copies from (33, 37).
        CRect inParent;
        GetWindowRect(&inParent);
        if (CWnd* parent = GetParent())
            parent->ScreenToClient(&inParent);
        dc->BitBlt(0, 0, rect.Width(), rect.Height(), &m_dcBackground, inParent.left, inParent.top, SRCCOPY);
    }

    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF textColour = m_crNormalText;
    HICON icon = m_hIconNormal;
    int shift = 0;
    if (m_nState == STATE_HOVER) {
        dc->Draw3dRect(&rect, light, shadow);
        textColour = m_crHoverText;
        icon = m_hIconHover ? m_hIconHover : m_hIconNormal;
    } else if (m_nState == STATE_PRESSED) {
        textColour = m_crHoverText;
        // A pressed button that is no longer reported as selected gets no frame and no shift.
        if (m_bPressed) {
            dc->Draw3dRect(&rect, shadow, light);
            shift = 1;
        }
    }
    // Centres an icon 32 pixels high: on a face 58 high it starts at (58 - 32) / 2 = 13.
    if (icon)
        dc->DrawIcon(4 + shift, (rect.Height() - 32) / 2 + shift, icon);
    CString text;
    GetWindowText(text);
    if (!text.IsEmpty()) {
        CRect textRect = rect;
        textRect.OffsetRect(shift, shift);
        textRect.left += 4;
        textRect.right -= 4;
        CFont* oldFont = m_font.GetSafeHandle() ? dc->SelectObject(&m_font) : nullptr;
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(textColour);
        dc->DrawText(text, &textRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        if (oldFont)
            dc->SelectObject(oldFont);
    }
}

void CPictureButton::OnMouseMove(UINT nFlags, CPoint point)
{
    // True only until the first move after entering, so later moves cause no repaint.
    if (m_bMouseEntered) {
        m_nState = STATE_HOVER;
        Invalidate();
        m_bMouseEntered = FALSE;
    }
    // A leave request is used up once delivered, so each move asks again.
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = GetSafeHwnd();
    TrackMouseEvent(&track);
    CButton::OnMouseMove(nFlags, point);
}

void CPictureButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_nState = STATE_PRESSED;
    Invalidate();
    CButton::OnLButtonDown(nFlags, point);
}

void CPictureButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_nState = STATE_HOVER;
    Invalidate();
    CButton::OnLButtonUp(nFlags, point);
}

void CPictureButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double click acts as a press.
    SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

void CPictureButton::OnMouseLeave()
{
    m_nState = STATE_NORMAL;
    m_bMouseEntered = TRUE;
    Invalidate();
}

void CPictureButton::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CButton::OnShowWindow(bShow, nStatus);
    // Without this reset a button hidden under the mouse would come back with its old frame.
    if (!bShow && m_nState != STATE_NORMAL)
        OnMouseLeave();
}
