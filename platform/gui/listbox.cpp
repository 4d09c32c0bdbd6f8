// List boxes.
#include "platform/gui/ctlimpl.h"

#include <QAbstractItemView>
#include <QListWidget>

#include <cstring>

IMPLEMENT_DYNAMIC(CListBox, CCtrlWnd)

using vlm::FromQString;
using vlm::ToQString;
using vlm::FindIn;
using vlm::CompareNoCase;

// ---------------------------------------------------------------- CListBox

namespace {
// Yields null for a null widget or another widget class, so every caller tests the result before
// using it.
QListWidget* ListOf(QWidget* w) { return qobject_cast<QListWidget*>(w); }
} // namespace

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("ListBox", "", dwStyle, rect, pParentWnd, nID);
}
int CListBox::GetCount() const
{
    auto* l = ListOf(m_pWidget);
    return l ? l->count() : LB_ERR;
}
int CListBox::GetCurSel() const
{
    auto* l = ListOf(m_pWidget);
    if (!l)
        return LB_ERR;
    // The answer comes from the selection, not from the current row, so a list with a caret but
    // nothing selected gives LB_ERR.
    auto sel = l->selectedItems();
    return sel.isEmpty() ? LB_ERR : l->row(sel.first());
}
// The old selection is cleared before the index is checked, so an n such as -1 deselects
// everything and returns LB_ERR. The blocker keeps the widget's own signals quiet, as in the other
// methods that change the list.
int CListBox::SetCurSel(int n)
{
    auto* l = ListOf(m_pWidget);
    if (!l)
        return LB_ERR;
    QSignalBlocker b(l);
    l->clearSelection();
    if (n < 0 || n >= l->count())
        return LB_ERR;
    l->setCurrentRow(n);
    // Whether setCurrentRow also selects depends on the selection mode, so the row is selected
    // explicitly.
    l->item(n)->setSelected(true);
    return n;
}
int CListBox::AddString(const char* s)
{
    auto* l = ListOf(m_pWidget);
    if (!l)
        return LB_ERR;
    QString t = ToQString(s);
    int at = l->count();
    // With LBS_SORT the new string goes after all items that compare less or equal, ignoring case.
    // Adding "b" to "a", "B", "c" passes two items and returns 2.
    if (m_dwStyle & LBS_SORT) {
        at = 0;
        while (at < l->count() && CompareNoCase(l->item(at)->text(), t) <= 0)
            ++at;
    }
    QSignalBlocker b(l);
    l->insertItem(at, t);
    return at;
}
// Inserts at the given place even in a list with LBS_SORT. A negative n appends, and n equal to
// the count is still valid.
int CListBox::InsertString(int n, const char* s)
{
    auto* l = ListOf(m_pWidget);
    if (!l || n > l->count())
        return LB_ERR;
    if (n < 0)
        n = l->count();
    QSignalBlocker b(l);
    l->insertItem(n, ToQString(s));
    return n;
}
int CListBox::DeleteString(UINT n)
{
    auto* l = ListOf(m_pWidget);
    if (!l || int(n) >= l->count())
        return LB_ERR;
    QSignalBlocker b(l);
    // takeItem hands ownership to the caller, so the item must be deleted here. The return value
    // is the number of items left.
    delete l->takeItem(int(n));
    return l->count();
}
void CListBox::ResetContent()
{
    if (auto* l = ListOf(m_pWidget)) {
        QSignalBlocker b(l);
        l->clear();
    }
}
void CListBox::GetText(int n, CString& s) const
{
    auto* l = ListOf(m_pWidget);
    // A bad index empties s instead of reporting an error, so GetTextLen gives 0 for it where the
    // buffer overload gives LB_ERR.
    s = l && n >= 0 && n < l->count() ? FromQString(l->item(n)->text()) : CString();
}
int CListBox::GetText(int n, char* buf) const
{
    auto* l = ListOf(m_pWidget);
    if (!l || n < 0 || n >= l->count())
        return LB_ERR;
    CString s;
    GetText(n, s);
    // Copies the terminator too, so buf needs GetTextLen(n) + 1 bytes: "abc" writes 4 and returns
    // 3. A null buf just asks for the length.
    if (buf)
        std::memcpy(buf, s.GetString(), std::size_t(s.GetLength()) + 1);
    return s.GetLength();
}
int CListBox::GetTextLen(int n) const
{
    CString s;
    GetText(n, s);
    return s.GetLength();
}
int CListBox::FindString(int nStartAfter, const char* s) const
{
    auto* l = ListOf(m_pWidget);
    // This search and FindStringExact differ only in the flag passed to FindIn, which reads row
    // texts through the lambda.
    return l ? FindIn(l->count(), nStartAfter, ToQString(s), false, [l](int i) { return l->item(i)->text(); }) : LB_ERR;
}
int CListBox::FindStringExact(int nStart, const char* s) const
{
    auto* l = ListOf(m_pWidget);
    return l ? FindIn(l->count(), nStart, ToQString(s), true, [l](int i) { return l->item(i)->text(); }) : LB_ERR;
}
int CListBox::SelectString(int nStartAfter, const char* s)
{
    // When nothing matches, the present selection stays as it is.
    int i = FindString(nStartAfter, s);
    if (i >= 0)
        SetCurSel(i);
    return i;
}
std::uintptr_t CListBox::GetItemData(int n) const
{
    auto* l = ListOf(m_pWidget);
    if (!l || n < 0 || n >= l->count())
        return std::uintptr_t(LB_ERR);
    // An item whose data was never set gives 0, because an invalid QVariant converts to 0.
    return std::uintptr_t(l->item(n)->data(Qt::UserRole).toULongLong());
}
int CListBox::SetItemData(int n, std::uintptr_t d)
{
    auto* l = ListOf(m_pWidget);
    if (!l || n < 0 || n >= l->count())
        return LB_ERR;
    l->item(n)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(d));
    return 0;
}
int CListBox::GetSel(int n) const
{
    auto* l = ListOf(m_pWidget);
    if (!l || n < 0 || n >= l->count())
        return LB_ERR;
    return l->item(n)->isSelected() ? 1 : 0;
}
int CListBox::SetSel(int n, BOOL b)
{
    auto* l = ListOf(m_pWidget);
    if (!l)
        return LB_ERR;
    QSignalBlocker bl(l);
    // An n of -1 sets or clears every row; other negative values fail.
    if (n == -1) {
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setSelected(b != 0);
        return 0;
    }
    if (n < 0 || n >= l->count())
        return LB_ERR;
    l->item(n)->setSelected(b != 0);
    return 0;
}
int CListBox::GetSelCount() const
{
    auto* l = ListOf(m_pWidget);
    return l ? int(l->selectedItems().size()) : LB_ERR;
}
int CListBox::GetSelItems(int nMax, LPINT out) const
{
    auto* l = ListOf(m_pWidget);
    if (!l)
        return LB_ERR;
    int n = 0;
    // Rows come out in ascending order and stop at nMax, so out needs room for no more than nMax
    // entries.
    for (int i = 0; i < l->count() && n < nMax; ++i)
        if (l->item(i)->isSelected())
            out[n++] = i;
    return n;
}
int CListBox::GetTopIndex() const
{
    auto* l = ListOf(m_pWidget);
    if (!l)
        return LB_ERR;
    // Looks up the item just inside the top left corner of the viewport. With no item there, as in
    // an empty list, the answer is 0.
    QListWidgetItem* it = l->itemAt(2, 2);
    return it ? l->row(it) : 0;
}
int CListBox::SetTopIndex(int n)
{
    auto* l = ListOf(m_pWidget);
    if (!l || n < 0 || n >= l->count())
        return LB_ERR;
    l->scrollToItem(l->item(n), QAbstractItemView::PositionAtTop);
    return 0;
}
int CListBox::GetCaretIndex() const
{
    auto* l = ListOf(m_pWidget);
    return l ? l->currentRow() : LB_ERR;
}
