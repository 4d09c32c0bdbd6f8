/*
 * Turns a button into an owner-drawn one that paints its own frame, caption and mouse highlight.
 * SubclassDlgItem or Create attaches the window and then calls PreSubclassWindow, which notes the
 * button type and switches the style to BS_OWNERDRAW, so that painting arrives in DrawItem. Mouse
 * movement sets m_bHovering; leaving, losing the focus, deactivation, disabling and WM_CANCELMODE
 * clear it through ClearHover. State changes call Invalidate, and the next DrawItem turns the
 * flags and m_colors into pixels.
 */
#include "controls/hoverbutton.h"

#include "platform/gui/dc.h"
#include "platform/gui/dialog.h"
#include "platform/gui/gdi.h"

IMPLEMENT_DYNAMIC(CHoverButton, CButton)

namespace {
// Dialog codes and the button style message of the push buttons.
constexpr UINT kDlgcDefPushButton = 0x0010;
constexpr UINT kDlgcUndefPushButton = 0x0020;
constexpr UINT kBmSetStyle = 0x00F4;
constexpr UINT kSysColorChange = 0x0015;
// The style bits that say what kind of button a template asked for.
constexpr DWORD kTypeMask = BS_PUSHBUTTON | BS_DEFPUSHBUTTON | BS_CHECKBOX | BS_AUTOCHECKBOX | BS_RADIOBUTTON |
                            BS_AUTORADIOBUTTON | BS_3STATE | BS_AUTO3STATE | BS_GROUPBOX | BS_OWNERDRAW;
constexpr DWORD kCheckBoxTypes = BS_CHECKBOX | BS_AUTOCHECKBOX | BS_3STATE | BS_AUTO3STATE;
// Indexes into m_colors. SetDefaultColors steps through them in pairs, so a background must stay
// directly before its text colour.
enum { BgIn, TextIn, BgOut, TextOut, BgFocus, TextFocus };

// Draws the two joined edges a-b-e. LineTo leaves out its end point, so e lies one pixel beyond
// the last one painted.
void Line(CDC* dc, COLORREF c, POINT a, POINT b, POINT e)
{
    CPen pen(PS_SOLID, 1, c);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(a);
    dc->LineTo(b);
    dc->LineTo(e);
    // The pen must leave the device context before its destructor deletes it.
    dc->SelectObject(old);
}
} // namespace

CHoverButton::CHoverButton()
{
    SetDefaultColors(FALSE);
}

CHoverButton::~CHoverButton() = default;

LRESULT CHoverButton::SetHoverTracking(BOOL bEnable, BOOL bRedraw)
{
    m_bHoverTracking = bEnable;
    if (bRedraw && GetSafeHwnd())
        Invalidate();
    return 0;
}

LRESULT CHoverButton::SetDefaultColors(BOOL bRedraw)
{
    // Even entries are backgrounds and odd ones text: i = 2 fills BgOut and TextOut.
    for (int i = 0; i < 6; i += 2) {
        m_colors[i] = GetSysColor(COLOR_BTNFACE);
        m_colors[i + 1] = GetSysColor(COLOR_BTNTEXT);
    }
    if (bRedraw && GetSafeHwnd())
        Invalidate();
    return 0;
}

BOOL CHoverButton::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    CWnd* c = pParent ? pParent->GetDlgItem(int(nID)) : nullptr;
    if (!c || !c->GetSafeHwnd())
        return FALSE;
    // The template's style decides the button kind; it is read before the
    // window changes hands.
    DWORD style = c->GetStyle();
    if (!CButton::SubclassDlgItem(nID, pParent))
        return FALSE;
    // If the low word of the style comes back empty, the template's bits saved above are put in
    // again, because PreSubclassWindow reads the type from them.
    if (!(GetStyle() & 0xFFFF))
        ModifyStyle(0, style & 0xFFFF);
    PreSubclassWindow();
    return TRUE;
}

BOOL CHoverButton::Create(const char* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CButton::Create(lpszCaption, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    PreSubclassWindow();
    return TRUE;
}

void CHoverButton::PreSubclassWindow()
{
    DWORD style = GetStyle();
    m_nType = UINT(style & kTypeMask);
    m_bCheckBox = (style & kCheckBoxTypes) != 0;
    if (m_nType & BS_DEFPUSHBUTTON) {
        m_bDefault = TRUE;
        m_nType = BS_PUSHBUTTON;
    }
    // The button type is a number in the low bits, not a set of flags, so the old one is cleared
    // before BS_OWNERDRAW goes in. It has to be read first, since afterwards the window no longer
    // tells it.
    ModifyStyle(kTypeMask, BS_OWNERDRAW, SWP_FRAMECHANGED);
    Invalidate();
}

BOOL CHoverButton::EnableWindow(BOOL bEnable)
{
    // WM_ENABLE leads to AfterEnable too. That method acts only while the button still has the
    // focus or the highlight, so a second run normally finds nothing to do.
    BOOL r = CButton::EnableWindow(bEnable);
    AfterEnable(bEnable);
    return r;
}

void CHoverButton::AfterEnable(BOOL bEnabled)
{
    if (bEnabled)
        return;
    // A disabled button cannot keep the focus: it goes to the next tab stop.
    if (CWnd::GetFocus() == this) {
        CWnd* parent = GetParent();
        CWnd* next = nullptr;
        if (auto* dlg = dynamic_cast<CDialog*>(parent))
            next = dlg->GetNextDlgTabItem(this);
        // If the button is the only tab stop, the search can come back to it; the parent takes the
        // focus then.
        if (next && next != this)
            next->SetFocus();
        else if (parent)
            parent->SetFocus();
    }
    // A disabled window gets no mouse input, so no later move would take the highlight off.
    ClearHover();
}

void CHoverButton::ClearHover()
{
    // Repaints only when a highlight really goes out, so callers need not test for one first.
    if (m_bHoverTracking && m_bHovering) {
        m_bHovering = FALSE;
        if (GetSafeHwnd())
            Invalidate(TRUE);
    }
}

BOOL CHoverButton::PreTranslateMessage(MSG* pMsg)
{
    return CButton::PreTranslateMessage(pMsg);
}

LRESULT CHoverButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: {
        UINT code = UINT(CButton::WindowProc(message, wParam, lParam));
        // The dialog manager learns from these codes which button is the default one; an
        // owner-drawn button does not report it by itself.
        return code | (m_bDefault ? kDlgcDefPushButton : kDlgcUndefPushButton);
    }
    case kBmSetStyle: {
        UINT type = UINT(wParam) & kTypeMask;
        // The dialog manager sends this message to move the default button. BS_DEFPUSHBUTTON sets
        // m_bDefault and BS_PUSHBUTTON clears it; other types leave it alone.
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
            m_bDefault = (type == BS_DEFPUSHBUTTON);
        // The button stays owner-drawn whatever style it is given.
        DWORD style = (DWORD(wParam) & ~kTypeMask) | BS_OWNERDRAW;
        SetButtonStyle(UINT(style), BOOL(lParam));
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        // A double click counts as two presses.
        return CButton::WindowProc(WM_LBUTTONDOWN, wParam, lParam);
    case WM_CANCELMODE: {
        LRESULT r = CButton::WindowProc(message, wParam, lParam);
        ClearHover();
        return r;
    }
    case WM_ENABLE: {
        LRESULT r = CButton::WindowProc(message, wParam, lParam);
        AfterEnable(BOOL(wParam));
        return r;
    }
    case kSysColorChange: return CButton::WindowProc(message, wParam, lParam);
    default: return CButton::WindowProc(message, wParam, lParam);
    }
}

LRESULT CHoverButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CButton::DefWindowProc(message, wParam, lParam);
}

BOOL CHoverButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_CTLCOLORBTN) {
        // No background is painted for the button: DrawItem paints all of it.
        if (pResult)
            *pResult = LRESULT(reinterpret_cast<std::intptr_t>(GetStockObject(NULL_BRUSH)));
        return TRUE;
    }
    // An owner-drawn button keeps no check state of its own, so it is flipped here on a click.
    if (message == WM_COMMAND && HIWORD(DWORD(wParam)) == BN_CLICKED && m_bCheckBox) {
        m_bCheckState = !m_bCheckState;
        Invalidate();
        if (pResult)
            *pResult = 0;
        return FALSE; // the parent still learns of the click
    }
    return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

void CHoverButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    // While the left button is held, only an already highlighted button goes on: a drag coming
    // from elsewhere does not light it, but dragging off a lit one still clears it.
    if (!m_bHoverTracking || ((nFlags & MK_LBUTTON) && !m_bHovering))
        return;
    CRect client;
    GetClientRect(&client);
    bool overMe = IsWindowVisible() && client.PtInRect(point);
    if (overMe && CWnd::GetActiveWindow()) {
        // Only the first move over the button repaints and asks for the leave message.
        if (!m_bHovering) {
            m_bHovering = TRUE;
            Invalidate();
            TrackMouseEvent(nullptr); // the leave arrives as OnMouseLeave
        }
        return;
    }
    ClearHover();
}

void CHoverButton::OnMouseLeave()
{
    ClearHover();
}

void CHoverButton::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    ClearHover();
}

void CHoverButton::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CButton::OnActivate(nState, pWndOther, bMinimized);
    if (nState == 0) // WA_INACTIVE
        ClearHover();
}

void CHoverButton::DrawBackground(CDC* pDC, CRect* pRect)
{
    // Hover or press wins over focus, and focus over the normal colour.
    COLORREF c = (m_bHovering || m_bPressed) ? m_colors[BgIn] : m_bFocused ? m_colors[BgFocus] : m_colors[BgOut];
    // The low byte of a COLORREF is red, so RGB(240, 240, 240) becomes RGB(243, 240, 240).
    if (m_bLatched)
        c += 3;
    CBrush brush;
    brush.CreateSolidBrush(c);
    pDC->FillRect(pRect, &brush);
}

void CHoverButton::DrawBorder(CDC* pDC, CRect* pRect)
{
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (m_bPressed)
        pDC->Draw3dRect(pRect, shadow, light);
    else
        pDC->Draw3dRect(pRect, light, shadow);
}

void CHoverButton::DrawItem(LPDRAWITEMSTRUCT dis)
{
    if (!dis)
        return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    if (!dc)
        return;
    // DrawBackground reads both flags, so they are taken from the item state before it is called.
    m_bPressed = (dis->itemState & ODS_SELECTED) != 0;
    m_bFocused = (dis->itemState & ODS_FOCUS) != 0;
    dc->SetBkMode(TRANSPARENT);

    CRect r(dis->rcItem);
    DrawBackground(dc, &r);

    COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT), lt = GetSysColor(COLOR_3DLIGHT);
    COLORREF sh = GetSysColor(COLOR_BTNSHADOW), dk = GetSysColor(COLOR_3DDKSHADOW);
    const int l = r.left, t = r.top, rt = r.right, b = r.bottom;
    if (m_bPressed || m_bLatched) {
        CBrush frame;
        frame.CreateSolidBrush(sh);
        dc->FrameRect(&r, &frame);
        // Trading the light colours for the dark ones makes the top and left edges dark and the
        // others light, which looks sunken.
        std::swap(hi, dk);
        std::swap(lt, sh);
    }
    Line(dc, hi, {l, b - 1}, {l, t}, {rt, t});
    Line(dc, lt, {l + 1, b - 1}, {l + 1, t + 1}, {rt, t + 1});
    // Drawn after the light edges, so it takes the corners they share. For a 75 by 23 item at the
    // origin it runs from (0, 22) to (74, 22) and up to (74, 0); the end point (74, -1) is left
    // out.
    Line(dc, dk, {l, b - 1}, {rt - 1, b - 1}, {rt - 1, t - 1});
    Line(dc, sh, {l + 1, b - 2}, {rt - 2, b - 2}, {rt - 2, t});

    CString caption;
    GetWindowText(caption);
    if (!caption.IsEmpty()) {
        CRect item(dis->rcItem);
        if (m_bPressed && !m_bCheckBox)
            item.OffsetRect(1, 1);
        CRect text = item;
        // DT_CALCRECT only measures: it fits the rectangle to the wrapped caption and draws
        // nothing.
        dc->DrawText(caption, &text, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
        // Centres the measured text: a 40 by 13 caption in a 75 by 23 item moves by 17 and 5
        // pixels.
        text.OffsetRect((item.Width() - text.Width()) / 2 + item.left - text.left,
                        (item.Height() - text.Height()) / 2 + item.top - text.top);
        bool in = m_bHovering || m_bPressed;
        dc->SetTextColor(in ? m_colors[TextIn] : m_colors[TextOut]);
        dc->SetBkColor(in ? m_colors[BgIn] : m_colors[BgOut]);
        dc->DrawText(caption, &text, DT_WORDBREAK | DT_CENTER);
    }
    if (!m_bHoverTracking && m_bFocused) {
        CRect f(dis->rcItem);
        f.DeflateRect(3, 3);
        dc->DrawFocusRect(&f);
    }
}
