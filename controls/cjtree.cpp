/*
 * Adds two things to a tree control: mouse actions forwarded as private messages, and a text
 * search over the items. The mouse handlers hit-test the point and send synchronous messages to
 * the direct owner, the window three owners up, or both, so a receiver can change or destroy the
 * tree before the handler goes on. The search walks the items with GetNextItem, or backwards with
 * GetPrevItem and GetLastItem, and asks IsFindValid about each text match.
 */
#include "controls/cjtree.h"

#include <cctype>
#include <string>

IMPLEMENT_DYNAMIC(CCJTreeCtrl, CTreeCtrl)

namespace {
// Clicks on the expand button, the indent or the space right of the label do not count as on the
// item.
constexpr UINT kOnItem = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;

bool IsWordChar(char c)
{
    // Digits are no word characters here, so a whole-word search for "net" finds "net1" but not
    // "nets".
    return c == '_' || std::isalpha(static_cast<unsigned char>(c));
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Whether `text` holds `what`; with bWholeWord only where no letter or '_'
// touches the occurrence on either side.
bool Contains(const std::string& text, const std::string& what, bool bWholeWord)
{
    // The search goes on one character after a rejected hit: whole word "in" in "pin in" fails at
    // 1 and succeeds at 4.
    for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) {
        if (!bWholeWord)
            return true;
        bool before = pos > 0 && IsWordChar(text[pos - 1]);
        std::size_t end = pos + what.size();
        bool after = end < text.size() && IsWordChar(text[end]);
        if (!before && !after)
            return true;
    }
    return false;
}
} // namespace

CCJTreeCtrl::CCJTreeCtrl() = default;
CCJTreeCtrl::~CCJTreeCtrl() = default;

BOOL CCJTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Filled in so that PreCreateWindow can change the style before the control is created; only
    // the style is taken back from it.
    CREATESTRUCT cs;
    cs.style = LONG(dwStyle);
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    cs.hMenu = nID;
    if (!PreCreateWindow(cs))
        return FALSE;
    return CTreeCtrl::Create(DWORD(cs.style), rect, pParentWnd, nID);
}

BOOL CCJTreeCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CTreeCtrl::PreCreateWindow(cs))
        return FALSE;
    cs.style |= LONG(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
    return TRUE;
}

CWnd* CCJTreeCtrl::ThirdOwner() const
{
    // Ends early with null when the chain of owners is shorter than three.
    const CWnd* w = this;
    for (int i = 0; i < 3 && w; ++i)
        w = w->GetOwner();
    return const_cast<CWnd*>(w);
}

LPARAM CCJTreeCtrl::DataAt(CPoint point) const
{
    HTREEITEM h = HitTest(point);
    return h ? LPARAM(GetItemData(h)) : LPARAM(-1);
}

void CCJTreeCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CTreeCtrl::OnLButtonDown(nFlags, point);
    // The default processing may have sent notifications whose receiver destroyed the window.
    if (!GetSafeHwnd())
        return;
    UINT flags = 0;
    HTREEITEM h = HitTest(point, &flags);
    if (h)
        Select(h, TVGN_CARET);
    if (CWnd* third = ThirdOwner())
        third->SendMessage(WM_TREE_LBUTTON, 0, 0);
    if (h && (flags & kOnItem)) {
        // Lives on this stack frame, so receivers must copy what they want to keep.
        TreeHit hit{h, flags};
        if (CWnd* owner = NotifyOwner())
            owner->SendMessage(WM_TREE_ITEMCLICK, WPARAM(&hit), 0);
        // Looked up again because the first message may have changed the owner.
        if (CWnd* owner = NotifyOwner())
            owner->SendMessage(WM_TREE_ITEMCLICK2, WPARAM(&hit), 0);
    }
}

void CCJTreeCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CTreeCtrl::OnLButtonDblClk(nFlags, point);
    if (!GetSafeHwnd())
        return;
    LPARAM data = DataAt(point);
    if (CWnd* third = ThirdOwner())
        third->SendMessage(WM_TREE_DBLCLK, WPARAM(data), 0);
}

void CCJTreeCtrl::OnRButtonDown(UINT, CPoint point)
{
    // No default processing: the tree's own right-click handling stays out.
    UINT flags = 0;
    HTREEITEM h = HitTest(point, &flags);
    bool onItem = h && (flags & kOnItem);
    if (onItem)
        Select(h, TVGN_CARET);
    // The third owner also hears of right clicks beside the items, with 0; the direct owner only
    // of those on one.
    if (CWnd* third = ThirdOwner())
        third->SendMessage(WM_TREE_RBUTTON, onItem ? WPARAM(&h) : 0, 0);
    if (onItem)
        if (CWnd* owner = NotifyOwner())
            owner->SendMessage(WM_TREE_RBUTTON, WPARAM(&h), 0);
}

void CCJTreeCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd* third = ThirdOwner();
    if (third && HitTest(point))
        third->SendMessage(WM_TREE_LBUTTONUP, WPARAM(point.x), LPARAM(point.y));
    if (GetSafeHwnd())
        CTreeCtrl::OnLButtonUp(nFlags, point);
}

void CCJTreeCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (CWnd* third = ThirdOwner())
        third->SendMessage(WM_TREE_MOUSEMOVE, WPARAM(nFlags), DataAt(point));
    if (GetSafeHwnd())
        CTreeCtrl::OnMouseMove(nFlags, point);
}

// ---------------------------------------------------------------- search

HTREEITEM CCJTreeCtrl::GetNextItem(HTREEITEM hItem) const
{
    if (!hItem)
        return nullptr;
    if (HTREEITEM child = GetChildItem(hItem))
        return child;
    // With no child, climbs until the item or an ancestor has a next sibling; null after the last
    // item.
    for (HTREEITEM h = hItem; h; h = GetParentItem(h))
        if (HTREEITEM next = GetNextSiblingItem(h))
            return next;
    return nullptr;
}

HTREEITEM CCJTreeCtrl::GetPrevItem(HTREEITEM hItem) const
{
    if (!hItem)
        return nullptr;
    // The predecessor is the deepest last descendant of the previous sibling, or the parent for a
    // first child.
    if (HTREEITEM prev = GetPrevSiblingItem(hItem))
        return GetLastItem(prev);
    return GetParentItem(hItem);
}

HTREEITEM CCJTreeCtrl::GetLastItem(HTREEITEM hItem) const
{
    HTREEITEM h = hItem ? hItem : GetRootItem();
    if (!h)
        return nullptr;
    while (HTREEITEM child = GetChildItem(h)) {
        HTREEITEM last = child;
        while (HTREEITEM next = GetNextSiblingItem(last))
            last = next;
        h = last;
    }
    return h;
}

BOOL CCJTreeCtrl::IsFindValid(HTREEITEM)
{
    // A hook for derived classes to turn down matches; here every match counts.
    return TRUE;
}

HTREEITEM CCJTreeCtrl::FindItem(const CString& search, BOOL bCaseSensitive, BOOL bDownDir, BOOL bWholeWord,
                                HTREEITEM hItem)
{
    if (search.IsEmpty())
        return nullptr;
    HTREEITEM start = hItem ? hItem : GetSelectedItem();
    HTREEITEM cur = start;
    if (!cur)
        cur = bDownDir ? GetRootItem() : GetLastItem(nullptr);
    if (!cur)
        return nullptr;
    // The start item itself is tested first, and coming back to it ends the loop.
    const HTREEITEM first = cur;
    std::string what = search.GetString();
    if (!bCaseSensitive)
        what = Lower(what);
    do {
        std::string text = GetItemText(cur).GetString();
        if (!bCaseSensitive)
            text = Lower(text);
        if (Contains(text, what, bWholeWord) && IsFindValid(cur))
            return cur;
        HTREEITEM next = bDownDir ? GetNextItem(cur) : GetPrevItem(cur);
        if (!next)
            next = bDownDir ? GetRootItem() : GetLastItem(nullptr);
        if (!next)
            return nullptr;
        cur = next;
    } while (cur != first);
    return nullptr;
}
