// The tree control: CTreeCtrl over a Qt tree widget.
#include "platform/gui/listctrl.h"
#include "platform/gui/ctlimpl.h"
#include "platform/gui/dc.h"
#include "platform/gui/gdi.h"
#include "platform/gui/cursor.h"

#include <QTreeWidget>
#include <QMouseEvent>
#include <QIcon>

#include <cstring>

IMPLEMENT_DYNAMIC(CTreeCtrl, CCtrlWnd)

using vlm::FromQString;
using vlm::ToQString;

// ---------------------------------------------------------------- tree view widget

namespace {

// The Qt side of the control: it turns Qt's signals and input events into TVN_ and NM_
// notifications for the parent window. An item handle is the QTreeWidgetItem pointer itself. The
// item's lParam lies in Qt::UserRole, its image index in the role after that and its selected
// image index in the next one.
class VTreeView : public QTreeWidget {
public:
    VTreeView(DWORD style, QWidget* parent) : QTreeWidget(parent)
    {
        setHeaderHidden(true);
        setColumnCount(1);
        setRootIsDecorated((style & TVS_LINESATROOT) != 0);
        setItemsExpandable(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setExpandsOnDoubleClick(true);
        // Qt then measures one row and takes its height for all, which keeps large trees quick but
        // needs rows of equal height.
        setUniformRowHeights(true);
        // A tree hears every mouse move over it, with or without a button held.
        viewport()->setMouseTracking(true);
        // Sent after the current item has changed, so a click on the item that is already current
        // sends nothing. Either item may be null, when the tree gains its first current item or
        // loses its last; its handle and lParam are then 0.
        QObject::connect(this, &QTreeWidget::currentItemChanged, this,
                         [this](QTreeWidgetItem* now, QTreeWidgetItem* old) {
                             NMTREEVIEW nm;
                             nm.hdr.code = TVN_SELCHANGED;
                             nm.action = m_action;
                             nm.itemOld.hItem = reinterpret_cast<HTREEITEM>(old);
                             nm.itemOld.lParam = old ? LPARAM(old->data(0, Qt::UserRole).toULongLong()) : 0;
                             nm.itemNew.hItem = reinterpret_cast<HTREEITEM>(now);
                             nm.itemNew.lParam = now ? LPARAM(now->data(0, Qt::UserRole).toULongLong()) : 0;
                             nm.itemNew.mask = nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
                             vlm::NotifyParent(vlm::OwnCWnd(this), &nm.hdr);
                         });
        // Shared by both signals below. Qt emits them once the change is made, so the state sent
        // is the new one: TVIS_EXPANDED after opening, 0 after closing.
        auto expanded = [this](QTreeWidgetItem* it, UINT action) {
            NMTREEVIEW nm;
            nm.hdr.code = TVN_ITEMEXPANDED;
            nm.action = action;
            nm.itemNew.hItem = reinterpret_cast<HTREEITEM>(it);
            nm.itemNew.lParam = LPARAM(it->data(0, Qt::UserRole).toULongLong());
            nm.itemNew.state = it->isExpanded() ? UINT(TVIS_EXPANDED) : 0u;
            vlm::NotifyParent(vlm::OwnCWnd(this), &nm.hdr);
        };
        QObject::connect(this, &QTreeWidget::itemExpanded, this, [expanded](QTreeWidgetItem* it) { expanded(it, TVE_EXPAND); });
        QObject::connect(this, &QTreeWidget::itemCollapsed, this, [expanded](QTreeWidgetItem* it) { expanded(it, TVE_COLLAPSE); });
    }
    // The cause reported with TVN_SELCHANGED. The input handlers set it around Qt's own handling,
    // so a selection made by code outside them reports TVC_UNKNOWN.
    UINT m_action = TVC_UNKNOWN;
    // Set by SetImageList and not deleted by the view, so a list must outlive its use here.
    CImageList* m_images = nullptr;
    CImageList* m_state = nullptr;

    void Notify(UINT code)
    {
        NMHDR h;
        h.code = code;
        vlm::NotifyParent(vlm::OwnCWnd(this), &h);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Qt changes the current item inside the base call, so the cause has to be set before it
        // and reset after it.
        m_action = TVC_BYMOUSE;
        QTreeWidget::mousePressEvent(e);
        m_action = TVC_UNKNOWN;
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Handlers run by the base call may destroy the view; the guarded pointer then turns null
        // and no click is sent from a dead object.
        QPointer<VTreeView> self(this);
        QTreeWidget::mouseReleaseEvent(e);
        if (self)
            Notify(e->button() == Qt::RightButton ? NM_RCLICK : NM_CLICK);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        QPointer<VTreeView> self(this);
        m_action = TVC_BYMOUSE;
        QTreeWidget::mouseDoubleClickEvent(e);
        m_action = TVC_UNKNOWN;
        // Comes after Qt's own handling, which opens or closes an item with children on a double
        // click, so the parent sees the new state.
        if (self && e->button() == Qt::LeftButton)
            Notify(NM_DBLCLK);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        NMTVKEYDOWN nm;
        nm.hdr.code = TVN_KEYDOWN;
        nm.wVKey = WORD(vlm::VirtualKeyOf(e->key(), e->modifiers()));
        QPointer<VTreeView> self(this);
        // The parent hears of the key before the tree acts on it, and may destroy the tree in
        // answer, hence the check that follows. The result of the call is not used, so the parent
        // cannot hold the key back this way.
        vlm::NotifyParent(vlm::OwnCWnd(this), &nm.hdr);
        if (!self)
            return;
        m_action = TVC_BYKEYBOARD;
        QTreeWidget::keyPressEvent(e);
        m_action = TVC_UNKNOWN;
    }
};

// Null when there is no widget yet or it is of another kind; TV_OR turns that into an early
// return.
VTreeView* TreeOf(QWidget* w) { return dynamic_cast<VTreeView*>(w); }
// The TVI_ values are markers, not addresses, and must not be dereferenced. Like a null handle
// they give null, which callers read as the top level or as no item. Any other value is cast
// unchecked, so the handle of a deleted item must not be passed.
QTreeWidgetItem* ItemOf(HTREEITEM h)
{
    if (!h || h == TVI_ROOT || h == TVI_FIRST || h == TVI_LAST || h == TVI_SORT)
        return nullptr;
    return reinterpret_cast<QTreeWidgetItem*>(h);
}
HTREEITEM HandleOf(QTreeWidgetItem* it) { return reinterpret_cast<HTREEITEM>(it); }

} // namespace

namespace vlm {
QWidget* MakeTreeViewWidget(DWORD style, QWidget* parent, QWidget** client)
{
    // The viewport is handed back as the client, because item views draw their rows and take the
    // mouse there.
    auto* t = new VTreeView(style, parent);
    *client = t->viewport();
    return t;
}
} // namespace vlm

// ---------------------------------------------------------------- CTreeCtrl

#define TV_OR(ret)                                                                                               \
    VTreeView* t = TreeOf(m_pWidget);                                                                            \
    if (!t)                                                                                                      \
        return ret;

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("SysTreeView32", "", dwStyle, rect, pParentWnd, nID);
}

// The other InsertItem overloads end here. A parent of null or TVI_ROOT means the top level, and
// fields whose mask bit is missing are ignored. The tree owns the item once it is inserted.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, const char* text, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hAfter)
{
    TV_OR(nullptr)
    QTreeWidgetItem* parent = ItemOf(hParent);
    auto* it = new QTreeWidgetItem;
    QString s = ToQString((nMask & TVIF_TEXT) && text ? text : "");
    it->setText(0, s);
    if (nMask & TVIF_PARAM)
        it->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(qulonglong(lParam)));
    if (nMask & TVIF_IMAGE) {
        // The indices are kept even when there is no image list yet, so that SetImageList can make
        // the icons later. Without TVIF_SELECTEDIMAGE the normal image serves for both.
        it->setData(0, Qt::UserRole + 1, nImage);
        it->setData(0, Qt::UserRole + 2, (nMask & TVIF_SELECTEDIMAGE) ? nSelectedImage : nImage);
        if (t->m_images)
            it->setIcon(0, t->m_images->Icon(nImage));
    }
    int count = parent ? parent->childCount() : t->topLevelItemCount();
    auto childAt = [&](int i) { return parent ? parent->child(i) : t->topLevelItem(i); };
    // Appending is the default; it also covers TVI_LAST and an hAfter that is not a child of this
    // parent.
    int at = count;
    if (hAfter == TVI_FIRST)
        at = 0;
    else if (hAfter == TVI_SORT) {
        // Goes behind every leading sibling that sorts before or equal to it, ignoring case:
        // "beta" among "Alpha" and "Gamma" passes "Alpha", stops at "Gamma" and lands at 1. This
        // relies on the siblings being in order already.
        at = 0;
        while (at < count && QString::compare(childAt(at)->text(0), s, Qt::CaseInsensitive) <= 0)
            ++at;
    } else if (QTreeWidgetItem* after = ItemOf(hAfter)) {
        for (int i = 0; i < count; ++i)
            if (childAt(i) == after)
                at = i + 1;
    }
    // Silences the widget's signals, not the model's: the view still learns of the new row, while
    // the state set below can select or expand the item without a notification to the parent.
    QSignalBlocker b(t);
    if (parent)
        parent->insertChild(at, it);
    else
        t->insertTopLevelItem(at, it);
    // Has to follow the insertion, since an item outside a tree can be neither expanded nor made
    // current.
    if (nMask & TVIF_STATE)
        SetItemState(HandleOf(it), nState, nStateMask);
    return HandleOf(it);
}

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* s)
{
    if (!s)
        return nullptr;
    const TVITEM& i = s->item;
    return InsertItem(i.mask, i.pszText, i.iImage, i.iSelectedImage, i.state, i.stateMask, i.lParam, s->hParent,
                      s->hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(const char* text, HTREEITEM hParent, HTREEITEM hAfter)
{
    // The mask names the text alone, so the zeros for image, state and lParam are not applied.
    return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, hParent, hAfter);
}

HTREEITEM CTreeCtrl::InsertItem(const char* text, int nImage, int nSel, HTREEITEM hParent, HTREEITEM hAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, nImage, nSel, 0, 0, 0, hParent, hAfter);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM h)
{
    TV_OR(FALSE)
    if (h == TVI_ROOT)
        return DeleteAllItems();
    QTreeWidgetItem* it = ItemOf(h);
    if (!it)
        return FALSE;
    // The destructor of QTreeWidgetItem takes it out of the tree and deletes its children too, so
    // all handles into this branch become invalid. Signals are not blocked here, so the loss of
    // the current item can reach the parent as a selection change.
    delete it;
    return TRUE;
}

// Signals are blocked while clearing, so the parent gets no selection change for items that are
// going away. All handles are invalid afterwards.
BOOL CTreeCtrl::DeleteAllItems()
{
    TV_OR(FALSE)
    QSignalBlocker b(t);
    t->clear();
    return TRUE;
}

// Walks the whole tree on each call, including items under collapsed parents, so the cost grows
// with the tree.
UINT CTreeCtrl::GetCount() const
{
    TV_OR(0)
    UINT n = 0;
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        ++n;
    return n;
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    TV_OR(nullptr)
    return HandleOf(t->topLevelItem(0));
}

// TVI_ROOT and null both ask for the first top-level item, which is null in an empty tree.
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM h) const
{
    TV_OR(nullptr)
    if (h == TVI_ROOT || !h)
        return HandleOf(t->topLevelItem(0));
    QTreeWidgetItem* it = ItemOf(h);
    return it && it->childCount() ? HandleOf(it->child(0)) : nullptr;
}

namespace {
// Finds the item's index among its siblings and steps by delta, without wrapping: from index 2 of
// 3 siblings a step of 1 gives 3, which is out of range, so the result is null. The index lookup
// may search the siblings, which makes a walk over a very wide level slower.
QTreeWidgetItem* Sibling(QTreeWidget* t, QTreeWidgetItem* it, int delta)
{
    if (!it)
        return nullptr;
    QTreeWidgetItem* p = it->parent();
    int i = p ? p->indexOfChild(it) : t->indexOfTopLevelItem(it);
    int n = p ? p->childCount() : t->topLevelItemCount();
    int j = i + delta;
    if (j < 0 || j >= n)
        return nullptr;
    return p ? p->child(j) : t->topLevelItem(j);
}
} // namespace

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM h) const
{
    TV_OR(nullptr)
    return HandleOf(Sibling(t, ItemOf(h), 1));
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM h) const
{
    TV_OR(nullptr)
    return HandleOf(Sibling(t, ItemOf(h), -1));
}

// A top-level item has no parent in Qt's terms, so the result is null there and not TVI_ROOT.
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM h) const
{
    QTreeWidgetItem* it = ItemOf(h);
    return it ? HandleOf(it->parent()) : nullptr;
}

// Asks for the row just inside the top left corner of the viewport; null when no row lies there.
HTREEITEM CTreeCtrl::GetFirstVisibleItem() const
{
    TV_OR(nullptr)
    return HandleOf(t->itemAt(2, 2));
}

// Visible here means that no parent is collapsed; the row found may still be scrolled out of the
// viewport.
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM h) const
{
    TV_OR(nullptr)
    QTreeWidgetItem* it = ItemOf(h);
    return it ? HandleOf(t->itemBelow(it)) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM h) const
{
    TV_OR(nullptr)
    QTreeWidgetItem* it = ItemOf(h);
    return it ? HandleOf(t->itemAbove(it)) : nullptr;
}

// Root, first visible and caret do not look at h; the other codes start from it. An unknown code
// gives null.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM h, UINT nCode) const
{
    switch (nCode) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(h);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(h);
    case TVGN_PARENT: return GetParentItem(h);
    case TVGN_CHILD: return GetChildItem(h);
    case TVGN_FIRSTVISIBLE: return GetFirstVisibleItem();
    case TVGN_NEXTVISIBLE: return GetNextVisibleItem(h);
    case TVGN_PREVIOUSVISIBLE: return GetPrevVisibleItem(h);
    case TVGN_CARET: return GetSelectedItem();
    default: return nullptr;
    }
}

// Qt's current item stands for the selection throughout this class, here as in SelectItem and
// GetItemState.
HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    TV_OR(nullptr)
    return HandleOf(t->currentItem());
}

// A null handle clears the current item. Signals stay on, so a real change reaches the parent as
// TVN_SELCHANGED.
BOOL CTreeCtrl::SelectItem(HTREEITEM h)
{
    TV_OR(FALSE)
    QTreeWidgetItem* it = ItemOf(h);
    t->setCurrentItem(it);
    return TRUE;
}

BOOL CTreeCtrl::Select(HTREEITEM h, UINT nCode)
{
    if (nCode == TVGN_CARET)
        return SelectItem(h);
    if (nCode == TVGN_FIRSTVISIBLE)
        return EnsureVisible(h);
    return FALSE;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM h) const
{
    QTreeWidgetItem* it = ItemOf(h);
    return it && it->childCount() > 0;
}

CString CTreeCtrl::GetItemText(HTREEITEM h) const
{
    QTreeWidgetItem* it = ItemOf(h);
    return it ? FromQString(it->text(0)) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM h, const char* text)
{
    QTreeWidgetItem* it = ItemOf(h);
    if (!it)
        return FALSE;
    it->setText(0, ToQString(text ? text : ""));
    return TRUE;
}

// An item that was given no data reads as 0, the same as a null handle.
std::uintptr_t CTreeCtrl::GetItemData(HTREEITEM h) const
{
    QTreeWidgetItem* it = ItemOf(h);
    return it ? std::uintptr_t(it->data(0, Qt::UserRole).toULongLong()) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM h, std::uintptr_t d)
{
    QTreeWidgetItem* it = ItemOf(h);
    if (!it)
        return FALSE;
    it->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(d));
    return TRUE;
}

// An item without stored indices gives 0 for both, so the result does not tell it from one using
// image 0.
BOOL CTreeCtrl::GetItemImage(HTREEITEM h, int& nImage, int& nSel) const
{
    QTreeWidgetItem* it = ItemOf(h);
    if (!it)
        return FALSE;
    nImage = it->data(0, Qt::UserRole + 1).toInt();
    nSel = it->data(0, Qt::UserRole + 2).toInt();
    return TRUE;
}

// The icon drawn comes from nImage; nSel is stored for GetItemImage to return.
BOOL CTreeCtrl::SetItemImage(HTREEITEM h, int nImage, int nSel)
{
    TV_OR(FALSE)
    QTreeWidgetItem* it = ItemOf(h);
    if (!it)
        return FALSE;
    it->setData(0, Qt::UserRole + 1, nImage);
    it->setData(0, Qt::UserRole + 2, nSel);
    if (t->m_images)
        it->setIcon(0, t->m_images->Icon(nImage));
    return TRUE;
}

// Builds the state from what Qt holds now: current item, expansion and bold font. Other bits read
// as 0. With a mask of TVIS_BOLD, an item both expanded and bold returns TVIS_BOLD alone.
UINT CTreeCtrl::GetItemState(HTREEITEM h, UINT mask) const
{
    TV_OR(0)
    QTreeWidgetItem* it = ItemOf(h);
    if (!it)
        return 0;
    UINT s = 0;
    if (t->currentItem() == it)
        s |= TVIS_SELECTED;
    if (it->isExpanded())
        s |= TVIS_EXPANDED;
    if (it->font(0).bold())
        s |= TVIS_BOLD;
    return s & mask;
}

// Bits outside the mask are left as they are. TVIS_SELECTED can be set here, which moves the
// current item, but a request to clear it changes nothing.
BOOL CTreeCtrl::SetItemState(HTREEITEM h, UINT state, UINT mask)
{
    TV_OR(FALSE)
    QTreeWidgetItem* it = ItemOf(h);
    if (!it)
        return FALSE;
    if (mask & TVIS_BOLD) {
        QFont f = it->font(0);
        f.setBold((state & TVIS_BOLD) != 0);
        it->setFont(0, f);
    }
    if (mask & TVIS_EXPANDED)
        it->setExpanded((state & TVIS_EXPANDED) != 0);
    if ((mask & TVIS_SELECTED) && (state & TVIS_SELECTED))
        t->setCurrentItem(it);
    return TRUE;
}

BOOL CTreeCtrl::GetItem(TVITEM* p) const
{
    if (!p || !ItemOf(p->hItem))
        return FALSE;
    if ((p->mask & TVIF_TEXT) && p->pszText && p->cchTextMax > 0) {
        CString s = GetItemText(p->hItem);
        // The terminating zero needs one place of the buffer: with cchTextMax 8 and a text of 10
        // characters, 7 are copied and the zero goes to index 7.
        int n = std::min(p->cchTextMax - 1, s.GetLength());
        std::memcpy(p->pszText, s.GetString(), std::size_t(n));
        p->pszText[n] = 0;
    }
    if (p->mask & TVIF_PARAM)
        p->lParam = LPARAM(GetItemData(p->hItem));
    // Either image bit fills both index fields.
    if (p->mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE))
        GetItemImage(p->hItem, p->iImage, p->iSelectedImage);
    if (p->mask & TVIF_STATE)
        p->state = GetItemState(p->hItem, p->stateMask);
    if (p->mask & TVIF_CHILDREN)
        p->cChildren = ItemHasChildren(p->hItem) ? 1 : 0;
    return TRUE;
}

BOOL CTreeCtrl::SetItem(TVITEM* p)
{
    if (!p || !ItemOf(p->hItem))
        return FALSE;
    if ((p->mask & TVIF_TEXT) && p->pszText)
        SetItemText(p->hItem, p->pszText);
    if (p->mask & TVIF_PARAM)
        SetItemData(p->hItem, std::uintptr_t(p->lParam));
    // Needs TVIF_IMAGE; when the selected image is not given, it follows the normal one, as in
    // InsertItem.
    if (p->mask & TVIF_IMAGE)
        SetItemImage(p->hItem, p->iImage, (p->mask & TVIF_SELECTEDIMAGE) ? p->iSelectedImage : p->iImage);
    if (p->mask & TVIF_STATE)
        SetItemState(p->hItem, p->state, p->stateMask);
    return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM h, UINT nCode)
{
    QTreeWidgetItem* it = ItemOf(h);
    if (!it)
        return FALSE;
    // The action is in the two low bits; the mask drops flags that callers may add above them.
    switch (nCode & 3) {
    case TVE_EXPAND: it->setExpanded(true); break;
    case TVE_COLLAPSE: it->setExpanded(false); break;
    case TVE_TOGGLE: it->setExpanded(!it->isExpanded()); break;
    default: return FALSE;
    }
    return TRUE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM h)
{
    TV_OR(FALSE)
    QTreeWidgetItem* it = ItemOf(h);
    if (!it)
        return FALSE;
    // Opens all ancestors up to the top level so that the item has a row to scroll to. Its own
    // expansion is left alone.
    for (QTreeWidgetItem* p = it->parent(); p; p = p->parent())
        p->setExpanded(true);
    t->scrollToItem(it);
    return TRUE;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM h, LPRECT r, BOOL bTextOnly) const
{
    TV_OR(FALSE)
    QTreeWidgetItem* it = ItemOf(h);
    if (!it || !r)
        return FALSE;
    // Invalid for an item without a row, such as one under a collapsed parent; the caller's
    // rectangle is then left untouched.
    QRect rc = t->visualItemRect(it);
    if (!rc.isValid())
        return FALSE;
    if (bTextOnly) {
        // The icon takes its width plus 4 pixels and the text its advance plus 6. With a 16 pixel
        // icon, a row starting at 40 and a text 50 wide, the label starts at 60 and is 56 wide.
        // HitTest uses the same margins; the two must change together.
        int icon = it->icon(0).isNull() ? 0 : t->iconSize().width() + 4;
        int w = t->fontMetrics().horizontalAdvance(it->text(0)) + 6;
        rc = QRect(rc.left() + icon, rc.top(), w, rc.height());
    } else {
        rc.setLeft(0);
        // QRect's right edge is inclusive, so 199 is the last column of a viewport 200 wide.
        rc.setRight(t->viewport()->width() - 1);
    }
    *r = vlm::FromQRect(rc);
    return TRUE;
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO hi;
    hi.pt = pt;
    HTREEITEM h = HitTest(&hi);
    if (pFlags)
        *pFlags = hi.flags;
    return h;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* hi) const
{
    TV_OR(nullptr)
    if (!hi)
        return nullptr;
    QPoint p(hi->pt.x, hi->pt.y);
    QTreeWidgetItem* it = t->itemAt(p);
    hi->hItem = HandleOf(it);
    if (!it) {
        hi->flags = TVHT_NOWHERE;
        return nullptr;
    }
    QRect rc = t->visualItemRect(it);
    int icon = it->icon(0).isNull() ? 0 : t->iconSize().width() + 4;
    int textW = t->fontMetrics().horizontalAdvance(it->text(0)) + 6;
    // The zones run from left to right. With an indentation of 20, a row starting at 40, a 16
    // pixel icon and a text 50 wide: below 20 is indent, 20 to 39 the button if the item has
    // children, 40 to 59 the icon, 60 to 115 the label and from 116 on the right side. Without an
    // icon its zone has no width.
    if (p.x() < rc.left())
        hi->flags = (it->childCount() && p.x() >= rc.left() - t->indentation()) ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    else if (p.x() < rc.left() + icon)
        hi->flags = TVHT_ONITEMICON;
    else if (p.x() < rc.left() + icon + textW)
        hi->flags = TVHT_ONITEMLABEL;
    else
        hi->flags = TVHT_ONITEMRIGHT;
    return hi->hItem;
}

CImageList* CTreeCtrl::SetImageList(CImageList* il, int type)
{
    TV_OR(nullptr)
    CImageList*& slot = type == int(TVSIL_STATE) ? t->m_state : t->m_images;
    // The former list goes back to the caller and is not deleted here.
    CImageList* old = slot;
    slot = il;
    int cx, cy;
    if (t->m_images && t->m_images->GetImageSize(cx, cy))
        t->setIconSize(QSize(cx, cy));
    // A new normal list remakes the icons from the stored indices, and a null list removes them.
    // Items that were given no index are passed over.
    if (type != int(TVSIL_STATE))
        for (QTreeWidgetItemIterator i(t); *i; ++i)
            if ((*i)->data(0, Qt::UserRole + 1).isValid())
                (*i)->setIcon(0, il ? il->Icon((*i)->data(0, Qt::UserRole + 1).toInt()) : QIcon());
    return old;
}

CImageList* CTreeCtrl::GetImageList(int type) const
{
    TV_OR(nullptr)
    return type == int(TVSIL_STATE) ? t->m_state : t->m_images;
}

// Uses the ordering of QTreeWidgetItem itself, not the case-blind comparison that InsertItem
// applies for TVI_SORT.
BOOL CTreeCtrl::SortChildren(HTREEITEM h)
{
    TV_OR(FALSE)
    if (QTreeWidgetItem* it = ItemOf(h))
        it->sortChildren(0, Qt::AscendingOrder);
    else
        t->sortItems(0, Qt::AscendingOrder);
    return TRUE;
}

BOOL CTreeCtrl::GetCheck(HTREEITEM h) const
{
    QTreeWidgetItem* it = ItemOf(h);
    return it && it->checkState(0) == Qt::Checked;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM h, BOOL f)
{
    QTreeWidgetItem* it = ItemOf(h);
    if (!it)
        return FALSE;
    // Giving an item a check state is what makes Qt draw its box, so clearing the check leaves an
    // empty box on an item that had none.
    it->setCheckState(0, f ? Qt::Checked : Qt::Unchecked);
    return TRUE;
}

// An estimate from the font height plus 2 pixels: a viewport 200 high with a font height of 16
// gives 200 / 18, or 11 rows. The lower bound of 1 keeps the divisor from being zero.
UINT CTreeCtrl::GetVisibleCount() const
{
    TV_OR(0)
    int h = std::max(1, t->fontMetrics().height() + 2);
    return UINT(t->viewport()->height() / h);
}

UINT CTreeCtrl::GetIndent() const
{
    TV_OR(0)
    return UINT(t->indentation());
}

void CTreeCtrl::SetIndent(UINT n)
{
    TV_OR()
    t->setIndentation(int(n));
}

// Changes the one palette role and returns the constant 0xFFFFFFFF, not the former colour, so the
// result cannot be used to restore it.
COLORREF CTreeCtrl::SetBkColor(COLORREF c)
{
    TV_OR(0)
    QPalette p = t->palette();
    p.setColor(QPalette::Base, vlm::ToQColor(c));
    t->setPalette(p);
    return 0xFFFFFFFF;
}

COLORREF CTreeCtrl::SetTextColor(COLORREF c)
{
    TV_OR(0)
    QPalette p = t->palette();
    p.setColor(QPalette::Text, vlm::ToQColor(c));
    t->setPalette(p);
    return 0xFFFFFFFF;
}

#undef TV_OR
