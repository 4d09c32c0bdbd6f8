// Tab controls: the widget and CTabCtrl.
#include "platform/gui/ctlimpl.h"
#include "platform/gui/gdi.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTabBar>

#include <algorithm>
#include <cstring>

// Builds the tab control from a plain widget that holds a tab bar along its top and paints the
// page frame below it. CTabCtrl turns the Win32-style calls into calls on that bar, keeping each
// tab's lParam as the bar's tab data. The bar measures its tabs whenever it is resized or a tab
// comes or goes, and passes the chosen padding to a shared style through the property
// "vlmTabSpace". Changes made through CTabCtrl block the bar's signals, so they are not announced
// as a user's choice of tab.
IMPLEMENT_DYNAMIC(CTabCtrl, CCtrlWnd)

using vlm::FromQString;
using vlm::ToQString;

namespace vlm {

namespace {
// The tab style of the fitting bars: their tabs' horizontal padding is the
// bar's own choice (property "vlmTabSpace"), everything else the style's.
class TabSpaceStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // The padding is read from the widget at each query, so one style object can serve bars
        // with different paddings. A bar without the property gets the usual metric.
        if (metric == PM_TabBarTabHSpace && widget) {
            const QVariant space = widget->property("vlmTabSpace");
            if (space.isValid())
                return space.toInt();
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* SharedTabSpaceStyle()
{
    // Created once, on the first call. QWidget::setStyle does not take ownership, so the style
    // needs the application as its parent.
    static TabSpaceStyle* style = [] {
        auto* s = new TabSpaceStyle;
        s->setParent(qApp); // goes with the application
        return s;
    }();
    return style;
}

// A tab bar that keeps every tab in sight (the ladder editors have up to
// twenty short tabs): when the tabs do not fit the bar's width, their
// padding shrinks step by step until they do; only when even the least
// padding is too wide does the bar scroll.
class FittingTabBar : public QTabBar {
public:
    explicit FittingTabBar(QWidget* parent) : QTabBar(parent) { setStyle(SharedTabSpaceStyle()); }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QTabBar::resizeEvent(e);
        Fit();
    }
    void tabInserted(int index) override
    {
        QTabBar::tabInserted(index);
        Fit();
    }
    void tabRemoved(int index) override
    {
        QTabBar::tabRemoved(index);
        Fit();
    }

private:
    // Sums the tabs' size hints under the padding now set; the tabs' actual rectangles are not
    // used.
    int TotalWidth()
    {
        setElideMode(elideMode()); // lays the tabs out again with the padding
        int total = 0;
        for (int i = 0; i < count(); ++i)
            total += tabSizeHint(i).width();
        return total;
    }
    void Fit()
    {
        // Changing the padding lays the tabs out again, which could lead back here; the flag stops
        // that recursion. A bar with no width yet has nothing to fit into.
        if (m_bFitting || width() <= 0)
            return;
        m_bFitting = true;
        // Every fit starts from the style's own padding, so the tabs regain it when the bar widens
        // or a tab is removed.
        setProperty("vlmTabSpace", QVariant());
        if (TotalWidth() > width()) {
            // Ten tabs of 24 pixels each at padding 12 need 240, and at 8, with 20 each, 200: a
            // bar 210 wide settles on 8. When even 4 is too wide, 4 stays set.
            for (int space : {12, 8, 4}) {
                setProperty("vlmTabSpace", space);
                if (TotalWidth() <= width())
                    break;
            }
        }
        m_bFitting = false;
    }
    bool m_bFitting = false;
};
} // namespace

TabCtrlWidget::TabCtrlWidget(QWidget* parent) : QWidget(parent)
{
    bar = new FittingTabBar(this);
    bar->setDrawBase(false);
    bar->setExpanding(false);
}

int TabCtrlWidget::BarHeight() const
{
    // The floor of 20 keeps room for the bar while it has no tabs.
    return std::max(bar->sizeHint().height(), 20);
}

void TabCtrlWidget::resizeEvent(QResizeEvent*)
{
    bar->setGeometry(0, 0, width(), BarHeight());
    // Keeps the bar above any other child widgets that overlap it.
    bar->raise();
}

void TabCtrlWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(this);
    // The frame starts on the bar's last pixel row, so the tabs join its edge. With a height of
    // 200 and a bar of 24 it begins at 23 and is 177 high, ending at the bottom.
    opt.rect = QRect(0, BarHeight() - 1, width(), height() - BarHeight() + 1);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
}

} // namespace vlm

// ---------------------------------------------------------------- CTabCtrl

namespace {
vlm::TabCtrlWidget* TabOf(QWidget* w) { return dynamic_cast<vlm::TabCtrlWidget*>(w); }
} // namespace

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("SysTabControl32", "", dwStyle, rect, pParentWnd, nID);
}
int CTabCtrl::GetItemCount() const
{
    auto* t = TabOf(m_pWidget);
    return t ? t->bar->count() : 0;
}
LONG CTabCtrl::InsertItem(int n, const char* text)
{
    return InsertItem(TCIF_TEXT, n, text, -1, 0);
}
LONG CTabCtrl::InsertItem(int n, TCITEM* item)
{
    if (!item)
        return -1;
    // The text pointer is read just when the mask declares it, since it may otherwise be unset.
    return InsertItem(item->mask, n, (item->mask & TCIF_TEXT) ? item->pszText : "", item->iImage, item->lParam);
}
LONG CTabCtrl::InsertItem(UINT mask, int n, const char* text, int, LPARAM lParam)
{
    auto* t = TabOf(m_pWidget);
    if (!t)
        return -1;
    // The first tab inserted becomes the current one, which the bar would otherwise signal.
    QSignalBlocker b(t->bar);
    // Qt appends the tab when n is out of range, so the index it returns, not n, is used for the
    // data and given to the caller.
    int at = t->bar->insertTab(n, ToQString((mask & TCIF_TEXT) && text ? text : ""));
    t->bar->setTabData(at, QVariant::fromValue<qlonglong>((mask & TCIF_PARAM) ? lParam : 0));
    t->resize(t->size()); // bar height may change with its first tab
    return at;
}
BOOL CTabCtrl::DeleteItem(int n)
{
    auto* t = TabOf(m_pWidget);
    if (!t || n < 0 || n >= t->bar->count())
        return FALSE;
    QSignalBlocker b(t->bar);
    t->bar->removeTab(n);
    return TRUE;
}
BOOL CTabCtrl::DeleteAllItems()
{
    auto* t = TabOf(m_pWidget);
    if (!t)
        return FALSE;
    QSignalBlocker b(t->bar);
    while (t->bar->count())
        t->bar->removeTab(0);
    return TRUE;
}
BOOL CTabCtrl::GetItem(int n, TCITEM* item) const
{
    auto* t = TabOf(m_pWidget);
    if (!t || !item || n < 0 || n >= t->bar->count())
        return FALSE;
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        CString s = FromQString(t->bar->tabText(n));
        // The buffer size includes the closing zero: with cchTextMax 8, at most 7 bytes are copied
        // and longer text is cut.
        int len = std::min(item->cchTextMax - 1, s.GetLength());
        std::memcpy(item->pszText, s.GetString(), std::size_t(len));
        item->pszText[len] = 0;
    }
    if (item->mask & TCIF_PARAM)
        item->lParam = LPARAM(t->bar->tabData(n).toLongLong());
    return TRUE;
}
BOOL CTabCtrl::SetItem(int n, TCITEM* item)
{
    auto* t = TabOf(m_pWidget);
    if (!t || !item || n < 0 || n >= t->bar->count())
        return FALSE;
    // Fields not named in the mask leave the tab as it was.
    if ((item->mask & TCIF_TEXT) && item->pszText)
        t->bar->setTabText(n, ToQString(item->pszText));
    if (item->mask & TCIF_PARAM)
        t->bar->setTabData(n, QVariant::fromValue<qlonglong>(item->lParam));
    return TRUE;
}
int CTabCtrl::GetCurSel() const
{
    auto* t = TabOf(m_pWidget);
    return t ? t->bar->currentIndex() : -1;
}
int CTabCtrl::SetCurSel(int n)
{
    auto* t = TabOf(m_pWidget);
    if (!t || n < 0 || n >= t->bar->count())
        return -1;
    // Taken before the change, as the caller is given the previous selection; -1 means a refused
    // index or no earlier selection.
    int old = t->bar->currentIndex();
    QSignalBlocker b(t->bar);
    t->bar->setCurrentIndex(n);
    return old;
}
// The bar gives the rectangle in its own coordinates; adding the bar's position turns it into the
// control's.
BOOL CTabCtrl::GetItemRect(int n, LPRECT r) const
{
    auto* t = TabOf(m_pWidget);
    if (!t || !r || n < 0 || n >= t->bar->count())
        return FALSE;
    *r = vlm::FromQRect(t->bar->tabRect(n).translated(t->bar->pos()));
    return TRUE;
}
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT r)
{
    auto* t = TabOf(m_pWidget);
    if (!t || !r)
        return;
    int top = t->BarHeight();
    // Converts between the whole control and its page area, in either direction. With a bar 24
    // high, a control of 0, 0, 300, 200 (left, top, right, bottom) has the page area 2, 25, 298,
    // 198, and bLarger turns that back into the first.
    if (bLarger) {
        r->left -= 2;
        r->right += 2;
        r->bottom += 2;
        r->top -= top + 1;
    } else {
        r->left += 2;
        r->right -= 2;
        r->bottom -= 2;
        r->top += top + 1;
    }
}
CImageList* CTabCtrl::SetImageList(CImageList*) { return nullptr; }
