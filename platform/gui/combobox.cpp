// Combo boxes.
#include "platform/gui/ctlimpl.h"

#include <QComboBox>
#include <QAbstractItemView>
#include <QLineEdit>

#include <cstring>

IMPLEMENT_DYNAMIC(CComboBox, CCtrlWnd)

using vlm::FromQString;
using vlm::ToQString;
using vlm::ValidatorOf;
using vlm::EditSel;
using vlm::SetEditSelection;
using vlm::EditText;
using vlm::FindIn;
using vlm::CompareNoCase;

// ---------------------------------------------------------------- CComboBox

namespace {
// Gives null for no widget as well as for a widget of another kind, so one test in each method
// covers both.
QComboBox* ComboOf(QWidget* w) { return qobject_cast<QComboBox*>(w); }
} // namespace

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("ComboBox", "", dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const
{
    auto* c = ComboOf(m_pWidget);
    return c ? c->count() : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    // With "Pump" chosen and the text edited to "Pump2", the widget still holds the old index, but
    // the result here is CB_ERR.
    auto* c = ComboOf(m_pWidget);
    if (!c)
        return CB_ERR;
    // An edited text that no longer names the chosen item means "no selection".
    if (c->isEditable() && c->currentIndex() >= 0 && c->currentText() != c->itemText(c->currentIndex()))
        return CB_ERR;
    return c->currentIndex();
}

int CComboBox::SetCurSel(int n)
{
    auto* c = ComboOf(m_pWidget);
    if (!c)
        return CB_ERR;
    // Selecting by program must not look like a choice of the user, so the widget's signals are
    // held back until the return.
    QSignalBlocker b(c);
    if (n < 0 || n >= c->count()) {
        // An index outside the list, -1 included, clears the selection and the typed text. The
        // result is CB_ERR even when clearing was what the caller wanted.
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->setEditText(QString());
        return CB_ERR;
    }
    c->setCurrentIndex(n);
    return n;
}

int CComboBox::AddString(const char* s)
{
    auto* c = ComboOf(m_pWidget);
    if (!c)
        return CB_ERR;
    QString t = ToQString(s);
    int at = c->count();
    if (m_dwStyle & CBS_SORT) {
        at = 0;
        // Passing over equal texts puts a new one behind them: "b" added to "A", "B", "C" lands at
        // index 2.
        while (at < c->count() && CompareNoCase(c->itemText(at), t) <= 0)
            ++at;
    }
    QSignalBlocker b(c);
    // Read before the insertion, because Qt makes the first item of an empty box current and would
    // replace the typed text with it.
    QString edit = c->isEditable() ? c->currentText() : QString();
    int cur = c->currentIndex();
    c->insertItem(at, t);
    // Adding an item never changes what is shown.
    if (cur < 0)
        c->setCurrentIndex(-1);
    if (c->isEditable())
        c->setEditText(edit);
    return at;
}

int CComboBox::InsertString(int n, const char* s)
{
    auto* c = ComboOf(m_pWidget);
    if (!c || n > c->count())
        return CB_ERR;
    // A negative index appends, and so does n equal to the count. The place is taken as given even
    // when the box has CBS_SORT.
    if (n < 0)
        n = c->count();
    QSignalBlocker b(c);
    QString edit = c->isEditable() ? c->currentText() : QString();
    int cur = c->currentIndex();
    c->insertItem(n, ToQString(s));
    if (cur < 0)
        c->setCurrentIndex(-1);
    if (c->isEditable())
        c->setEditText(edit);
    return n;
}

int CComboBox::DeleteString(UINT n)
{
    auto* c = ComboOf(m_pWidget);
    if (!c || int(n) >= c->count())
        return CB_ERR;
    QSignalBlocker b(c);
    c->removeItem(int(n));
    // The result is the number of items left, not the index of the deleted one.
    return c->count();
}

void CComboBox::ResetContent()
{
    if (auto* c = ComboOf(m_pWidget)) {
        QSignalBlocker b(c);
        c->clear();
        // Typed text is emptied along with the list.
        if (c->isEditable())
            c->setEditText(QString());
    }
}

void CComboBox::GetLBText(int n, CString& s) const
{
    auto* c = ComboOf(m_pWidget);
    s = c && n >= 0 && n < c->count() ? FromQString(c->itemText(n)) : CString();
}

// Returns the length without the terminator. The buffer must hold GetLBTextLen(n) + 1 bytes, since
// the terminator is copied too; a null buffer just asks for the length.
int CComboBox::GetLBText(int n, char* buf) const
{
    CString s;
    auto* c = ComboOf(m_pWidget);
    if (!c || n < 0 || n >= c->count())
        return CB_ERR;
    GetLBText(n, s);
    if (buf)
        std::memcpy(buf, s.GetString(), std::size_t(s.GetLength()) + 1);
    return s.GetLength();
}

int CComboBox::GetLBTextLen(int n) const
{
    auto* c = ComboOf(m_pWidget);
    if (!c || n < 0 || n >= c->count())
        return CB_ERR;
    CString s;
    GetLBText(n, s);
    return s.GetLength();
}

int CComboBox::FindString(int nStartAfter, const char* s) const
{
    auto* c = ComboOf(m_pWidget);
    if (!c)
        return CB_ERR;
    // The search begins behind nStartAfter, wraps round at the end, and takes an item that begins
    // with the text, in either case of letters.
    return FindIn(c->count(), nStartAfter, ToQString(s), false, [c](int i) { return c->itemText(i); });
}

int CComboBox::FindStringExact(int nStart, const char* s) const
{
    auto* c = ComboOf(m_pWidget);
    if (!c)
        return CB_ERR;
    return FindIn(c->count(), nStart, ToQString(s), true, [c](int i) { return c->itemText(i); });
}

// Without a match the present selection stays as it was.
int CComboBox::SelectString(int nStartAfter, const char* s)
{
    int i = FindString(nStartAfter, s);
    if (i >= 0)
        SetCurSel(i);
    return i;
}

std::uintptr_t CComboBox::GetItemData(int n) const
{
    auto* c = ComboOf(m_pWidget);
    if (!c || n < 0 || n >= c->count())
        return std::uintptr_t(CB_ERR);
    return std::uintptr_t(c->itemData(n, Qt::UserRole).toULongLong());
}

int CComboBox::SetItemData(int n, std::uintptr_t d)
{
    auto* c = ComboOf(m_pWidget);
    if (!c || n < 0 || n >= c->count())
        return CB_ERR;
    // The value is kept as a 64-bit number in the item's UserRole, so it moves with its item when
    // others are inserted or removed.
    c->setItemData(n, QVariant::fromValue<qulonglong>(d), Qt::UserRole);
    return 0;
}

void CComboBox::ShowDropDown(BOOL b)
{
    if (auto* c = ComboOf(m_pWidget)) {
        if (b)
            c->showPopup();
        else
            c->hidePopup();
    }
}

BOOL CComboBox::GetDroppedState() const
{
    auto* c = ComboOf(m_pWidget);
    return c && c->view() && c->view()->isVisible();
}

BOOL CComboBox::LimitText(int n)
{
    auto* c = ComboOf(m_pWidget);
    if (!c || !c->lineEdit())
        return FALSE;
    // The limit counts bytes of the program's code page, so a two-byte character uses up two of
    // it.
    ValidatorOf(c->lineEdit())->limitBytes = n;
    return TRUE;
}

DWORD CComboBox::GetEditSel() const
{
    auto* c = ComboOf(m_pWidget);
    if (!c || !c->lineEdit())
        return DWORD(CB_ERR);
    int s, e;
    EditSel(c->lineEdit(), s, e);
    QString t = c->lineEdit()->text();
    // Start goes into the low word and end into the high word, both as byte offsets, while the
    // line edit counts characters.
    return MAKELONG(vlm::ByteOffset(t, s), vlm::ByteOffset(t, e));
}

BOOL CComboBox::SetEditSel(int s, int e)
{
    auto* c = ComboOf(m_pWidget);
    if (!c || !c->lineEdit())
        return FALSE;
    QString t = c->lineEdit()->text();
    // Negative values are kept as -1 instead of being converted: as start they drop the selection,
    // as end they mean the end of the text.
    SetEditSelection(c->lineEdit(), s < 0 ? -1 : vlm::CharIndex(t, s), e < 0 ? -1 : vlm::CharIndex(t, e));
    return TRUE;
}

void CComboBox::Clear()
{
    if (auto* c = ComboOf(m_pWidget); c && c->lineEdit())
        c->lineEdit()->del();
}
void CComboBox::Copy()
{
    if (auto* c = ComboOf(m_pWidget); c && c->lineEdit())
        c->lineEdit()->copy();
}
void CComboBox::Cut()
{
    if (auto* c = ComboOf(m_pWidget); c && c->lineEdit())
        c->lineEdit()->cut();
}
void CComboBox::Paste()
{
    if (auto* c = ComboOf(m_pWidget); c && c->lineEdit())
        c->lineEdit()->paste();
}

int CComboBox::SetDroppedWidth(UINT w)
{
    if (auto* c = ComboOf(m_pWidget); c && c->view())
        c->view()->setMinimumWidth(int(w));
    // The requested width is returned even when there is no list to apply it to.
    return int(w);
}

LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // These messages share the code of the member functions, so both ways give the same result.
    switch (message) {
    case CB_GETCURSEL: return GetCurSel();
    case CB_SETCURSEL: return SetCurSel(int(wParam));
    case CB_SHOWDROPDOWN: ShowDropDown(BOOL(wParam)); return TRUE;
    default: return CCtrlWnd::DefWindowProc(message, wParam, lParam);
    }
}
