// CCJTreeCtrl: the tree of the entry-table tool dialog. Paints through a
// memory bitmap, tells its owner and the window three owner levels up about
// mouse actions with private messages, and searches the item texts.
#pragma once
#include "platform/gui/listctrl.h"

// Private messages of the tree (wParam/lParam as noted).
enum : UINT {
    WM_TREE_DBLCLK = WM_USER + 2,     // third owner: item data under the point, or -1
    WM_TREE_LBUTTON = WM_USER + 3,    // third owner: left button down
    WM_TREE_ITEMCLICK = WM_USER + 4,  // owner: TreeHit* of the item clicked
    WM_TREE_ITEMCLICK2 = WM_USER + 26, // owner: the same TreeHit*, right after
    WM_TREE_RBUTTON = WM_USER + 7,    // HTREEITEM* of the item, or 0 (third owner only)
    WM_TREE_LBUTTONUP = WM_USER + 19, // third owner: x, y of the point over an item
    WM_TREE_MOUSEMOVE = WM_USER + 20, // third owner: key flags, item data under the point or -1
};

// What WM_TREE_ITEMCLICK points to (valid only during the call).
struct TreeHit {
    HTREEITEM hItem = nullptr;
    UINT flags = 0;
};

class CCJTreeCtrl : public CTreeCtrl {
    DECLARE_DYNAMIC(CCJTreeCtrl)
public:
    CCJTreeCtrl();
    ~CCJTreeCtrl() override;

    // First item, in search order from the start item (or the selection),
    // whose text holds lpszSearch and that IsFindValid accepts; null when none.
    virtual HTREEITEM FindItem(const CString& lpszSearch, BOOL bCaseSensitive = FALSE, BOOL bDownDir = TRUE,
                               BOOL bWholeWord = FALSE, HTREEITEM hItem = nullptr);
    virtual BOOL IsFindValid(HTREEITEM hItem);

    HTREEITEM GetNextItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevItem(HTREEITEM hItem) const;
    HTREEITEM GetLastItem(HTREEITEM hItem) const;
    using CTreeCtrl::GetNextItem;

    // A tree the program creates itself gets buttons, lines, lines at the
    // root and an always-shown selection (PreCreateWindow).
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;

    // The windows that receive the messages (resolved anew for every message).
    CWnd* NotifyOwner() const { return GetOwner(); }
    CWnd* ThirdOwner() const;

private:
    LPARAM DataAt(CPoint point) const;
};
