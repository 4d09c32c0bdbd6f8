// CWnd: a window of the system over a Qt widget.
//
// A CWnd wraps one QWidget (its "window"); painting and mouse input happen on
// its client widget, which is the window itself except where the window has
// scroll bars or a frame around its client area. Qt events reach the virtual
// On... handlers with the arguments the system's code expects; SendMessage
// and PostMessage carry numbered messages (commands, timers, WM_USER+n) to
// WindowProc. Every window may carry a numeric id by which its parent finds
// it (GetDlgItem); dialog controls are found the same way.
//
// Only the UI thread touches windows. PostMessage may be called from any
// thread: it queues the call onto the UI thread, and a message posted to a
// window that is destroyed before it arrives is dropped.
#pragma once
#include "platform/gui/cmdtarget.h"

#include <cstdint>
#include <vector>

struct LOGFONT;

class QWidget;
class QObject;
class QEvent;
class QPaintEvent;
class CDC;
class CMenu;
class CFont;
class CScrollBar;
class CFrameWnd;

namespace vlm {
class WndHook;
}

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;

    // --- creation and destruction
    // Creates a plain child (WS_CHILD) or top-level window. lpszClassName is
    // ignored (kept for the callers' signatures).
    virtual BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, void* lpParam = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL DestroyWindow();
    // Called after the window is gone; frames and views delete themselves here.
    virtual void PostNcDestroy() {}

    // Attaches this object to an existing widget (dialog controls, windows built
    // by other code). The widget stays owned by its Qt parent and keeps its own
    // painting and input: the handlers see its mouse and key messages (after
    // PreTranslateMessage, which may consume them) and the widget then handles
    // them as usual. SetNativeInput(false) makes the handlers own them instead.
    void AttachWidget(QWidget* w, QWidget* client = nullptr);
    void SetNativeInput(bool native) { m_bNativeInput = native; }
    // A window that never takes the activation (nor the keyboard focus) by
    // being shown: every ShowWindow shows it as SW_SHOWNA does. A click in it
    // still activates it.
    void SetShowWithoutActivating(bool on) { m_bShowWithoutActivating = on; }
    // Forgets the widget without destroying it.
    QWidget* DetachWidget();
    QWidget* GetWidget() const { return m_pWidget; }
    // The widget that is painted and receives mouse input.
    QWidget* GetClientWidget() const;
    // The CWnd attached to a widget (or the nearest widget above it); with
    // bCreate a permanent wrapper is attached to an unwrapped widget.
    static CWnd* FromWidget(QWidget* w, bool bCreate = false);
    static CWnd* FromHandle(HWND h);
    static CWnd* FromHandlePermanent(HWND h) { return FromHandle(h); }
    HWND GetSafeHwnd() const;
    operator HWND() const { return GetSafeHwnd(); }
    BOOL IsWindow() const { return m_pWidget != nullptr; }

    // --- identity, relations
    UINT GetDlgCtrlID() const { return m_nID; }
    int SetDlgCtrlID(int nID);
    CWnd* GetDlgItem(int nID) const;
    // The window objects of the child windows, and of theirs, in the order
    // they were made (a dialog's controls, a tab dialog's pages with their
    // controls); only windows a CWnd is attached to, top-level ones left out.
    std::vector<CWnd*> GetDescendantWindows() const;
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const { return m_pOwner ? m_pOwner : GetParent(); }
    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    CFrameWnd* GetParentFrame() const;
    CWnd* GetTopLevelParent() const;
    BOOL IsChild(const CWnd* pWnd) const;
    DWORD GetStyle() const { return m_dwStyle; }
    DWORD GetExStyle() const { return m_dwExStyle; }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

    // --- geometry (client coordinates are those of the client widget)
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    static const CWnd wndTop;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;
    static const CWnd wndBottom;

    // --- state
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    // Whether the window shows whenever its top-level window shows: it and
    // every window between are shown (a control of a dialog not yet shown).
    BOOL IsVisibleInWindow() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void BringWindowToTop();
    BOOL SetForegroundWindow();
    void SetWindowText(const char* lpszString);
    void GetWindowText(CString& rString) const;
    int GetWindowText(char* lpszStringBuf, int nMaxCount) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const { return m_pFont; }
    void SetDlgItemText(int nID, const char* lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void DragAcceptFiles(BOOL bAccept = TRUE);
    // The window's icon (large and small are one picture here); the previous one.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);

    // --- focus, capture
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    static CWnd* GetActiveWindow();
    static CWnd* GetForegroundWindow() { return GetActiveWindow(); }

    // --- painting
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void InvalidateRgn(class CRgn* pRgn, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    // Turns the window's painting off while many changes are made (FALSE)
    // and on again (TRUE).
    void SetRedraw(BOOL bRedraw = TRUE);
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, class CRgn* prgnUpdate = nullptr, UINT flags = 0);
    CDC* GetDC();
    CDC* GetWindowDC() { return GetDC(); }
    int ReleaseDC(CDC* pDC);

    // --- scroll bars of the window (a scroll view maps them to its own)
    virtual int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    virtual int GetScrollPos(int nBar) const;
    virtual void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    virtual void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    virtual BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    virtual BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int GetScrollLimit(int nBar);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr);

    // --- timers: per window, by id; re-arming an id restarts it; 0 ms fires on
    // the next turn of the message loop. OnTimer(id) receives the ticks.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (*lpfnTimer)(HWND, UINT, UINT_PTR, DWORD) = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // --- messages
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Menus and context menus owned by this window
    CMenu* GetMenu() const;
    virtual BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();
    CMenu* GetSystemMenu(BOOL bRevert) const;

    // A message box owned by this window (see modal.h for the test hook).
    int MessageBox(const char* lpszText, const char* lpszCaption = nullptr, UINT nType = MB_OK);

    // --- message handlers
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnDestroy();
    virtual void OnClose();
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnTimer(UINT_PTR nIDEvent);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnRButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnMButtonDown(UINT nFlags, CPoint point);
    virtual void OnMButtonUp(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    virtual void OnMouseLeave();
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual void OnContextMenu(CWnd* pWnd, CPoint pos);
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual void OnSysCommand(UINT nID, LPARAM lParam);
    virtual void OnDropFiles(HDROP hDropInfo);
    virtual void OnShowWindow(BOOL bShow, UINT nStatus);
    virtual void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    virtual void OnWindowPosChanged(void* lpwndpos);

    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(class CDataExchange*) {}

    // --- internals shared with the rest of the layer
    // Called for every Qt event of the window's widgets; TRUE consumes it.
    virtual bool HandleQtEvent(QObject* obj, QEvent* e);
    // Makes m_pWidget the window, installs the event hook, sets id and style.
    void InitWidget(QWidget* w, QWidget* client, UINT nID, DWORD dwStyle);
    // Runs the creation sequence (OnCreate) for an already built widget.
    BOOL FinishCreate(const char* lpszWindowName, DWORD dwStyle, CWnd* pParentWnd, const RECT& rect);
    // The widget into which children of this window are placed.
    virtual QWidget* GetChildParentWidget() const;
    // An id that changes with every new window, so stale posts are recognised.
    std::uint64_t Serial() const { return m_serial; }
    // The paint event being handled (null outside painting).
    QPaintEvent* CurrentPaint() const;
    // Sends `pMsg` through PreTranslateMessage of the window and its parents.
    static BOOL WalkPreTranslateTree(CWnd* pTarget, MSG* pMsg);

protected:
    QWidget* m_pWidget = nullptr;
    QWidget* m_pClient = nullptr;
    vlm::WndHook* m_pHook = nullptr;
    CWnd* m_pOwner = nullptr;
    CFont* m_pFont = nullptr;
    CMenu* m_pMenu = nullptr;
    UINT m_nID = 0;
    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;
    bool m_bEraseNeeded = true;
    bool m_bOwnsWidget = false;
    bool m_bDestroying = false;
    bool m_bMouseInside = false;
    bool m_bNativeInput = false;
    bool m_bShowWithoutActivating = false;
    std::uint64_t m_serial = 0;
    struct WndScroll {
        int nMin = 0, nMax = 0, nPos = 0;
        UINT nPage = 0;
    } m_scroll[2];
    class InvalidState;
    InvalidState* m_pInvalid = nullptr;

    friend class vlm::WndHook;
    friend class CDC;
    friend class CPaintDC;
    void DispatchPaint(QEvent* e);
    void DestroyTree(bool notify);
};

// Window lookup helpers
CWnd* AfxGetMainWnd();
HDROP AfxMakeDrop(const std::vector<CString>& files);
UINT DragQueryFile(HDROP hDrop, UINT iFile, char* lpszFile, UINT cch);
void DragFinish(HDROP hDrop);
BOOL TrackMouseEvent(void*);
short GetKeyState(int nVirtKey);
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int x, int y);
// The desktop does not let a program confine the pointer; ClipCursor records the
// rectangle (GetClipCursor reads it back) and the pointer moves freely.
BOOL ClipCursor(LPCRECT lpRect);
BOOL GetClipCursor(LPRECT lpRect);
BOOL ReleaseCapture();
void PostQuitMessage(int nExitCode);
COLORREF GetSysColor(int nIndex);
int GetSystemMetrics(int nIndex);
enum : int { SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4,
    SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXICON = 11, SM_CYICON = 12, SM_CXCURSOR = 13, SM_CYCURSOR = 14,
    SM_CYMENU = 15, SM_CXFULLSCREEN = 16, SM_CYFULLSCREEN = 17, SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37 };
BOOL MessageBeep(UINT uType);

// The hourglass while a long operation runs (for the life of the object).
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() {}
};

namespace vlm {
// Test mode of timers: while on, SetTimer arms no real timer; tests fire ticks
// by hand with FireTimer and inspect the armed timers.
void SetManualTimers(bool manual);
bool ManualTimers();
// Delivers one tick of timer `id` to `wnd` when it is armed; FALSE otherwise.
BOOL FireTimer(CWnd* wnd, UINT_PTR id);
// The period of an armed timer, or -1 when `id` is not armed on `wnd`.
int TimerInterval(const CWnd* wnd, UINT_PTR id);
// Runs queued posts, timers and paints until nothing is pending (or `ms` passed).
void PumpMessages(int ms = 0);
// Lets windows that were shown or changed paint now, while the caller keeps
// the user-interface thread busy: runs what is pending except user input.
void PumpPaintMessages();
// The font a window shows its texts in (a dialog's: the face and size of its
// template, the desktop's own face for the classic dialog faces), as a
// logical font a device context selects. False without a window.
bool WindowLogFont(const CWnd* wnd, LOGFONT& lf);
} // namespace vlm
