/*
 * Provides image lists and a list view control with the Windows interface on top of Qt. A
 * CImageList keeps pixmaps cut from bitmaps or rendered from icons and hands them out by index.
 * CListCtrl works on a VListView table, where a row is an item, a column is a sub-item, and cells
 * hold text, the item's data under Qt::UserRole and an image index under Qt::UserRole + 1. User
 * input runs the other way: the table's event handlers turn clicks, keys and selection changes
 * into notifications for the parent. A label edit runs from EditLabel through a LabelEdit child to
 * EndLabelEdit, which asks the parent before the text is stored.
 */
#include "platform/gui/listctrl.h"
#include "platform/gui/ctlimpl.h"
#include "platform/gui/dc.h"
#include "platform/gui/gdi.h"
#include "platform/gui/cursor.h"

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CListCtrl, CCtrlWnd)

using vlm::FromQString;
using vlm::ToQString;

// ---------------------------------------------------------------- CImageList

struct CImageList::Impl {
    int cx = 16, cy = 16;
    std::vector<QPixmap> images;
};

CImageList::CImageList() = default;
CImageList::~CImageList() = default;

// Replaces any earlier list, so images added before are gone. The flags and the two count
// arguments have no effect.
BOOL CImageList::Create(int cx, int cy, UINT, int, int)
{
    m_p = std::make_unique<Impl>();
    // CutStrip steps through a strip by cx, so a width of 0 would keep its loop from ending.
    m_p->cx = std::max(1, cx);
    m_p->cy = std::max(1, cy);
    return TRUE;
}

// Builds the list from one bitmap strip: the image height is that of the bitmap, the width is cx.
// A 64 by 16 bitmap with cx 16 gives four images. If the bitmap does not load, an existing list is
// left untouched.
BOOL CImageList::Create(UINT nBitmapID, int cx, int, COLORREF crMask)
{
    CBitmap bmp;
    if (!bmp.LoadBitmap(nBitmapID) || !bmp.Image())
        return FALSE;
    Create(cx, bmp.Image()->height(), ILC_MASK, 0, 0);
    Add(&bmp, crMask);
    return TRUE;
}

// Tells whether there was a list to drop. Afterwards Add returns -1 and GetImageCount 0 until
// Create is called again.
BOOL CImageList::DeleteImageList()
{
    bool had = m_p != nullptr;
    m_p.reset();
    return had;
}

namespace {
// Cuts a strip into cx-wide images; pixels of the mask colour become transparent.
std::vector<QPixmap> CutStrip(const QImage& strip, int cx, int cy, const QColor* mask)
{
    std::vector<QPixmap> out;
    // ARGB32 stores each pixel as one QRgb, which the cast of the scan line below depends on.
    QImage img = strip.convertToFormat(QImage::Format_ARGB32);
    if (mask) {
        // Alpha is masked off on both sides so that only the colour decides. A matching pixel
        // becomes 0, which is fully transparent.
        QRgb m = mask->rgb() & 0xFFFFFF;
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((line[x] & 0xFFFFFF) == m)
                    line[x] = 0;
        }
    }
    // Only full widths are cut, except that a strip narrower than cx still gives one image. With
    // cx 16, a strip 50 wide gives images at 0, 16 and 32 and drops the last 2 pixels. Where the
    // copied rectangle reaches beyond the strip, QImage::copy fills with transparent pixels.
    for (int x = 0; x + cx <= img.width() || (x == 0 && img.width() > 0); x += cx)
        out.push_back(QPixmap::fromImage(img.copy(x, 0, cx, cy)));
    return out;
}
} // namespace

// Returns the index of the first image added; the others from the same strip follow it in order.
// The mask bitmap is ignored, so transparency comes from the bitmap's own alpha.
int CImageList::Add(CBitmap* pbm, CBitmap*)
{
    if (!m_p || !pbm || !pbm->Image())
        return -1;
    int first = int(m_p->images.size());
    for (auto& p : CutStrip(*pbm->Image(), m_p->cx, m_p->cy, nullptr))
        m_p->images.push_back(p);
    return first;
}

// Like the overload above, but pixels of crMask become transparent in the stored images. The
// bitmap passed in is not changed, since CutStrip works on a converted copy.
int CImageList::Add(CBitmap* pbm, COLORREF crMask)
{
    if (!m_p || !pbm || !pbm->Image())
        return -1;
    int first = int(m_p->images.size());
    QColor m = vlm::ToQColor(crMask);
    for (auto& p : CutStrip(*pbm->Image(), m_p->cx, m_p->cy, &m))
        m_p->images.push_back(p);
    return first;
}

int CImageList::Add(HICON h)
{
    if (!m_p)
        return -1;
    QIcon icon = vlm::IconOf(h);
    if (icon.isNull())
        return -1;
    // QIcon may return a pixmap smaller than asked for, so a stored image is not sure to fill cx
    // by cy.
    m_p->images.push_back(icon.pixmap(m_p->cx, m_p->cy));
    return int(m_p->images.size()) - 1;
}

// An n of -1 empties the list but keeps it and its image size usable. Removing one image moves the
// later ones down: after Remove(1), former image 2 is image 1. Image indices already stored in
// list items are not adjusted.
BOOL CImageList::Remove(int n)
{
    if (!m_p)
        return FALSE;
    if (n == -1) {
        m_p->images.clear();
        return TRUE;
    }
    if (n < 0 || n >= int(m_p->images.size()))
        return FALSE;
    m_p->images.erase(m_p->images.begin() + n);
    return TRUE;
}

int CImageList::GetImageCount() const
{
    return m_p ? int(m_p->images.size()) : 0;
}

BOOL CImageList::GetImageSize(int& cx, int& cy) const
{
    if (!m_p)
        return FALSE;
    cx = m_p->cx;
    cy = m_p->cy;
    return TRUE;
}

QIcon CImageList::Icon(int n) const
{
    if (!m_p || n < 0 || n >= int(m_p->images.size()))
        return QIcon();
    return QIcon(m_p->images[std::size_t(n)]);
}

BOOL CImageList::Draw(CDC* pDC, int n, POINT pt, UINT)
{
    if (!m_p || !pDC || n < 0 || n >= int(m_p->images.size()))
        return FALSE;
    // The image is put in a temporary bitmap and copied through a memory DC, using the image's own
    // size rather than the cell size of the list. The draw style argument has no effect.
    CBitmap bmp;
    QImage img = m_p->images[std::size_t(n)].toImage();
    bmp.SetImage(img, false);
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* old = mem.SelectObject(&bmp);
    pDC->BitBlt(pt.x, pt.y, img.width(), img.height(), &mem, 0, 0, SRCCOPY);
    // The earlier bitmap is selected back while bmp still exists, the usual GDI pairing for a
    // memory DC.
    mem.SelectObject(old);
    return TRUE;
}

// ---------------------------------------------------------------- list view widget

namespace {

// The table behind a CListCtrl. It also holds the control's state, which CListCtrl reads and
// writes directly, and reports user actions to the parent. The cell in column 0 stands for the
// item itself: it carries the data value and the check state.
class VListView : public QTableWidget {
public:
    VListView(DWORD style, QWidget* parent) : QTableWidget(parent), m_style(style)
    {
        verticalHeader()->hide();
        horizontalHeader()->setHighlightSections(false);
        horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        horizontalHeader()->setStretchLastSection(false);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setShowGrid(false);
        setWordWrap(false);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
        // Any view type other than report is shown as a single column that fills the width,
        // without a header.
        bool report = (style & 0x7) == LVS_REPORT;
        if (!report || (style & LVS_NOCOLUMNHEADER))
            horizontalHeader()->hide();
        if (!report) {
            setColumnCount(1);
            horizontalHeader()->setStretchLastSection(true);
        }
        setFrameShape(QFrame::StyledPanel);
    }
    // The creation style is kept because InsertItem needs its sort flags later.
    DWORD m_style;
    DWORD m_ex = 0;
    // Both image lists are borrowed: nothing here deletes them, so they must stay alive while they
    // are set.
    CImageList* m_small = nullptr;
    CImageList* m_normal = nullptr;
    // m_labelEdit and m_labelItem change together: EditLabel sets them, and EndLabelEdit puts them
    // back to null and -1. A null editor means that no edit is open.
    CEdit* m_labelEdit = nullptr;
    int m_labelItem = -1;
    // The last row reported as newly selected, unless SetSelectionMark has set another.
    int m_mark = -1;
    bool m_changing = false;

    // The small list wins when both are set; the normal one is used only without it.
    CImageList* Images() const { return m_small ? m_small : m_normal; }

    // Returns the cell and creates it when missing, so writers need not care whether a row was
    // filled before. The result is null for a row that does not exist or a negative column.
    QTableWidgetItem* Cell(int row, int col)
    {
        if (row < 0 || row >= rowCount() || col < 0)
            return nullptr;
        if (col >= columnCount()) {
            // Sub-items beyond the columns are kept (Windows keeps them too).
            setColumnCount(col + 1);
            for (int c = col; c < columnCount(); ++c)
                setColumnHidden(c, true);
        }
        QTableWidgetItem* it = item(row, col);
        if (!it) {
            it = new QTableWidgetItem;
            // The editable flag is left out because labels are edited through
            // CListCtrl::EditLabel, not by the table. setItem then gives the cell to the table,
            // which owns it.
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(row, col, it);
        }
        return it;
    }

    std::uintptr_t Data(int row) const
    {
        // Reads with item() rather than Cell(), so asking for data creates no cells. A missing
        // cell or unset data gives 0.
        QTableWidgetItem* it = item(row, 0);
        return it ? std::uintptr_t(it->data(Qt::UserRole).toULongLong()) : 0;
    }

    // Reports a mouse action in viewport coordinates. A row of -1 means that no item was hit;
    // lParam is then 0, otherwise it is the item's data.
    void SendItemNotify(UINT code, int row, int col, QPoint pos)
    {
        NMITEMACTIVATE nm;
        nm.hdr.code = code;
        nm.iItem = row;
        nm.iSubItem = col;
        nm.ptAction = POINT{pos.x(), pos.y()};
        nm.lParam = row >= 0 ? LPARAM(Data(row)) : 0;
        vlm::NotifyParent(vlm::OwnCWnd(this), &nm.hdr);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The base class handling can run code that destroys this widget. The QPointer turns null
        // in that case, and nothing of the object may be touched after that.
        QPointer<VListView> self(this);
        QTableWidget::mouseReleaseEvent(e);
        if (!self)
            return;
        // The cell is looked up after the base class has handled the release. A click on empty
        // space is reported too, with row -1 and column 0.
        QModelIndex i = indexAt(e->position().toPoint());
        if (e->button() == Qt::LeftButton)
            SendItemNotify(NM_CLICK, i.isValid() ? i.row() : -1, i.isValid() ? i.column() : 0, e->position().toPoint());
        else if (e->button() == Qt::RightButton)
            SendItemNotify(NM_RCLICK, i.isValid() ? i.row() : -1, i.isValid() ? i.column() : 0, e->position().toPoint());
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // Guarded like the release handler, for the same reason. Only the left button is reported
        // here.
        QPointer<VListView> self(this);
        QTableWidget::mouseDoubleClickEvent(e);
        if (!self)
            return;
        QModelIndex i = indexAt(e->position().toPoint());
        if (e->button() == Qt::LeftButton)
            SendItemNotify(NM_DBLCLK, i.isValid() ? i.row() : -1, i.isValid() ? i.column() : 0, e->position().toPoint());
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        NMLVKEYDOWN nm;
        nm.hdr.code = LVN_KEYDOWN;
        nm.wVKey = WORD(vlm::VirtualKeyOf(e->key(), e->modifiers()));
        QPointer<VListView> self(this);
        // The parent hears of the key before the table acts on it, so its handler still sees the
        // old selection. The handler may destroy the list, and then the key is dropped.
        vlm::NotifyParent(vlm::OwnCWnd(this), &nm.hdr);
        if (self)
            QTableWidget::keyPressEvent(e);
    }
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override
    {
        QTableWidget::selectionChanged(selected, deselected);
        // Qt lists every cell that changed, so a row with three columns can turn up three times.
        // The two loops reduce this to one entry per row, and with that to one notification per
        // row.
        std::vector<int> on, off;
        for (const QModelIndex& i : deselected.indexes())
            if (std::find(off.begin(), off.end(), i.row()) == off.end())
                off.push_back(i.row());
        for (const QModelIndex& i : selected.indexes())
            if (std::find(on.begin(), on.end(), i.row()) == on.end())
                on.push_back(i.row());
        auto send = [this](int row, UINT oldState, UINT newState) {
            NMLISTVIEW nm;
            nm.hdr.code = LVN_ITEMCHANGED;
            nm.iItem = row;
            nm.uChanged = LVIF_STATE;
            // The focus bit goes into both the old and the new state, so a receiver that compares
            // them sees only the selection change.
            UINT focus = currentIndex().row() == row ? UINT(LVIS_FOCUSED) : 0u;
            nm.uOldState = oldState | focus;
            nm.uNewState = newState | focus;
            nm.lParam = LPARAM(Data(row));
            vlm::NotifyParent(vlm::OwnCWnd(this), &nm.hdr);
        };
        QPointer<VListView> self(this);
        // Deselected rows are reported before selected ones. A row that is still selected as a
        // whole is skipped, and self is tested in each round because any notification may destroy
        // the list.
        for (int r : off)
            if (self && !selectionModel()->isRowSelected(r, QModelIndex()))
                send(r, LVIS_SELECTED, 0);
        for (int r : on)
            if (self)
                send(r, 0, LVIS_SELECTED);
        if (self && !on.empty())
            m_mark = on.back();
    }
};

// Null for a null widget or another class. VListView has no Q_OBJECT, so qobject_cast could not
// identify it and dynamic_cast is used.
VListView* ListViewOf(QWidget* w) { return dynamic_cast<VListView*>(w); }

// The in-place editor of a list label: Enter ends the edit, Esc cancels, and
// the dialog's Enter and Esc do not act while it is open.
class LabelEdit : public CEdit {
public:
    // Not owned. EditLabel sets it before the window is created, and OnKeyDown uses it without a
    // test.
    CListCtrl* m_list = nullptr;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_GETDLGCODE)
            return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
        return CEdit::DefWindowProc(message, wParam, lParam);
    }
    void OnKeyDown(UINT nChar, UINT nRep, UINT nFlags) override
    {
        if (nChar == VK_RETURN || nChar == VK_ESCAPE) {
            m_list->EndLabelEdit(nChar == VK_ESCAPE);
            return;
        }
        CEdit::OnKeyDown(nChar, nRep, nFlags);
    }
    void OnChar(UINT nChar, UINT nRep, UINT nFlags) override
    {
        // OnKeyDown has already dealt with Enter and Esc; the characters that belong to them must
        // not reach the edit as input.
        if (nChar == 0x0D || nChar == 0x1B)
            return;
        CEdit::OnChar(nChar, nRep, nFlags);
    }
    void OnKillFocus(CWnd* pNew) override
    {
        CEdit::OnKillFocus(pNew);
        // Losing the focus accepts the text. The visibility test matters because EndLabelEdit
        // hides the editor, which can itself take the focus away and lead back here.
        if (m_list && GetSafeHwnd() && IsWindowVisible())
            m_list->EndLabelEdit(FALSE);
    }
};

} // namespace

namespace vlm {
QWidget* MakeListViewWidget(DWORD style, QWidget* parent, QWidget** client)
{
    auto* v = new VListView(style, parent);
    *client = v->viewport();
    // Without tracking, Qt delivers mouse moves only while a button is down.
    v->viewport()->setMouseTracking(true);
    return v;
}
} // namespace vlm

// ---------------------------------------------------------------- CListCtrl

int CHeaderCtrl::GetItemCount() const
{
    return m_list->GetColumnCount();
}

CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("SysListView32", "", dwStyle, rect, pParentWnd, nID);
}

// Declares v for the rest of the method, or leaves the method with ret when the widget is not a
// VListView. Methods that return void pass nothing. Because it declares a variable, it can stand
// only once in a scope.
#define LV_OR(ret)                                                                                               \
    VListView* v = ListViewOf(m_pWidget);                                                                        \
    if (!v)                                                                                                      \
        return ret;

DWORD CListCtrl::SetExtendedStyle(DWORD ex)
{
    LV_OR(0)
    DWORD old = v->m_ex;
    // Replaces the whole set of extended styles, so a caller that wants to add one must pass the
    // old ones along.
    v->m_ex = ex;
    v->setShowGrid((ex & LVS_EX_GRIDLINES) != 0);
    // Rows that have a check state keep it; the others start unchecked. Rows added later get
    // theirs in InsertItem.
    if (ex & LVS_EX_CHECKBOXES)
        for (int r = 0; r < v->rowCount(); ++r)
            if (QTableWidgetItem* it = v->Cell(r, 0); !it->data(Qt::CheckStateRole).isValid())
                it->setCheckState(Qt::Unchecked);
    return old;
}

DWORD CListCtrl::GetExtendedStyle() const
{
    LV_OR(0)
    return v->m_ex;
}

CImageList* CListCtrl::SetImageList(CImageList* il, int type)
{
    // The reference lets one assignment update the right member. Any type other than LVSIL_NORMAL
    // goes to the small list. The previous list is returned, not deleted.
    LV_OR(nullptr)
    CImageList*& slot = type == LVSIL_NORMAL ? v->m_normal : v->m_small;
    CImageList* old = slot;
    slot = il;
    int cx = 16, cy = 16;
    if (CImageList* imgs = v->Images(); imgs && imgs->GetImageSize(cx, cy)) {
        v->setIconSize(QSize(cx, cy));
        // Rows must fit both image and text: with images 32 high and a font 15 high this is
        // max(34, 19), so 34.
        v->verticalHeader()->setDefaultSectionSize(std::max(cy + 2, v->fontMetrics().height() + 4));
    }
    // Items may have been given an image index before any list was set. The index is kept in the
    // cell, so the icons in column 0 can be looked up again here, or cleared when no list is left.
    for (int r = 0; r < v->rowCount(); ++r)
        if (QTableWidgetItem* it = v->item(r, 0); it && it->data(Qt::UserRole + 1).isValid())
            it->setIcon(v->Images() ? v->Images()->Icon(it->data(Qt::UserRole + 1).toInt()) : QIcon());
    return old;
}

CImageList* CListCtrl::GetImageList(int type) const
{
    LV_OR(nullptr)
    return type == LVSIL_NORMAL ? v->m_normal : v->m_small;
}

void CListCtrl::SetBkColor(COLORREF cr)
{
    LV_OR()
    QPalette p = v->palette();
    p.setColor(QPalette::Base, vlm::ToQColor(cr));
    v->setPalette(p);
}

void CListCtrl::SetTextColor(COLORREF cr)
{
    LV_OR()
    QPalette p = v->palette();
    p.setColor(QPalette::Text, vlm::ToQColor(cr));
    v->setPalette(p);
}

void CListCtrl::SetTextBkColor(COLORREF) {}

// The property vlmColumns counts the columns made by InsertColumn; the table itself can have more.
// With items but no inserted column, the table has one column and the loop gives 1, but the
// property is 0, so the result is 0.
int CListCtrl::GetColumnCount() const
{
    LV_OR(0)
    int n = 0;
    for (int c = 0; c < v->columnCount(); ++c)
        if (!v->isColumnHidden(c) || c < v->property("vlmColumns").toInt())
            n = c + 1;
    return std::min(n, v->property("vlmColumns").toInt());
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* col)
{
    if (!col)
        return -1;
    // Fields whose mask bit is not set are replaced by defaults: an empty heading, left alignment,
    // and -1 as the width, which the other overload turns into 80.
    return InsertColumn(nCol, (col->mask & LVCF_TEXT) && col->pszText ? col->pszText : "",
                        (col->mask & LVCF_FMT) ? col->fmt : int(LVCFMT_LEFT), (col->mask & LVCF_WIDTH) ? col->cx : -1);
}

int CListCtrl::InsertColumn(int nCol, const char* heading, int fmt, int width, int)
{
    LV_OR(-1)
    int cols = v->property("vlmColumns").toInt();
    // An index beyond the end appends: with two columns, 9 becomes 2. The returned index is the
    // one really used.
    nCol = std::clamp(nCol, 0, cols);
    if (cols == 0 && v->columnCount() >= 1) {
        // The first column takes over the column the items already live in.
        v->setColumnHidden(0, false);
    } else {
        v->insertColumn(nCol);
    }
    // The property must change together with the table's columns, since GetColumnCount,
    // DeleteColumn and GetItemRect rely on it.
    v->setProperty("vlmColumns", cols + 1);
    auto* h = new QTableWidgetItem(ToQString(heading ? heading : ""));
    h->setTextAlignment((fmt & LVCFMT_RIGHT) ? Qt::AlignRight | Qt::AlignVCenter
                        : (fmt & LVCFMT_CENTER) ? Qt::AlignCenter
                                                : Qt::AlignLeft | Qt::AlignVCenter);
    v->setHorizontalHeaderItem(nCol, h);
    v->setColumnWidth(nCol, width >= 0 ? width : 80);
    return nCol;
}

BOOL CListCtrl::DeleteColumn(int nCol)
{
    LV_OR(FALSE)
    int cols = v->property("vlmColumns").toInt();
    // Checked against the inserted columns, not the table's, so an extra column made by Cell
    // cannot be deleted this way.
    if (nCol < 0 || nCol >= cols)
        return FALSE;
    v->removeColumn(nCol);
    v->setProperty("vlmColumns", cols - 1);
    return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    LV_OR(0)
    return v->columnWidth(nCol);
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    LV_OR(FALSE)
    if (nCol < 0 || nCol >= v->columnCount())
        return FALSE;
    // Both automatic widths are handled alike, by fitting the column to its contents.
    if (cx == int(LVSCW_AUTOSIZE) || cx == int(LVSCW_AUTOSIZE_USEHEADER))
        v->resizeColumnToContents(nCol);
    else
        v->setColumnWidth(nCol, cx);
    return TRUE;
}

int CListCtrl::GetItemCount() const
{
    LV_OR(0)
    return v->rowCount();
}

// Returns the row where the item really ended up. This can differ from iItem, so callers must use
// the result for later calls on the item.
int CListCtrl::InsertItem(const LVITEM* item)
{
    LV_OR(-1)
    if (!item)
        return -1;
    int row = std::clamp(item->iItem, 0, v->rowCount());
    // In a sorted list iItem is ignored, and the item goes before the first one that sorts after
    // it, ignoring case. Inserting "b" into ascending "a", "c" passes "a", stops at "c" and gives
    // row 1. Equal texts keep the order in which they were added.
    if (v->m_style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        QString t = ToQString(item->pszText ? item->pszText : "");
        bool asc = v->m_style & LVS_SORTASCENDING;
        row = 0;
        while (row < v->rowCount()) {
            QTableWidgetItem* it = v->item(row, 0);
            int c = QString::compare(it ? it->text() : QString(), t, Qt::CaseInsensitive);
            if (asc ? c > 0 : c < 0)
                break;
            ++row;
        }
    }
    if (v->columnCount() == 0)
        v->setColumnCount(1); // items live in column 0 even before a column is shown
    v->insertRow(row);
    QTableWidgetItem* it = v->Cell(row, 0);
    if ((item->mask & LVIF_TEXT) && item->pszText)
        it->setText(ToQString(item->pszText));
    if (item->mask & LVIF_PARAM)
        it->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(qulonglong(item->lParam)));
    if (item->mask & LVIF_IMAGE) {
        // The index is stored even without an image list, so that SetImageList can fill in the
        // icon later.
        it->setData(Qt::UserRole + 1, item->iImage);
        if (v->Images())
            it->setIcon(v->Images()->Icon(item->iImage));
    }
    if (v->m_ex & LVS_EX_CHECKBOXES)
        it->setCheckState(Qt::Unchecked);
    // The state comes last because selecting a row notifies the parent, and that notification
    // carries the item data set above.
    if (item->mask & LVIF_STATE)
        SetItemState(row, item->state, item->stateMask);
    return row;
}

int CListCtrl::InsertItem(int nItem, const char* text)
{
    LVITEM it;
    it.mask = LVIF_TEXT;
    it.iItem = nItem;
    // The cast is harmless because InsertItem only reads the text.
    it.pszText = const_cast<char*>(text);
    return InsertItem(&it);
}

int CListCtrl::InsertItem(int nItem, const char* text, int nImage)
{
    LVITEM it;
    it.mask = LVIF_TEXT | LVIF_IMAGE;
    it.iItem = nItem;
    it.pszText = const_cast<char*>(text);
    it.iImage = nImage;
    return InsertItem(&it);
}

BOOL CListCtrl::DeleteItem(int n)
{
    LV_OR(FALSE)
    if (n < 0 || n >= v->rowCount())
        return FALSE;
    NMLISTVIEW nm;
    nm.hdr.code = LVN_DELETEITEM;
    nm.iItem = n;
    nm.lParam = LPARAM(v->Data(n));
    // Sent while the row still exists, so the parent gets the item's data in lParam and can
    // release what it refers to.
    vlm::NotifyParent(this, &nm.hdr);
    // Removing a selected row changes the selection; the blocker keeps that from reaching
    // selectionChanged and the parent.
    QSignalBlocker b(v->selectionModel());
    v->removeRow(n);
    return TRUE;
}

// No LVN_DELETEITEM is sent for the rows, unlike in DeleteItem. A parent that keeps allocated
// objects as item data has to release them before this call.
BOOL CListCtrl::DeleteAllItems()
{
    LV_OR(FALSE)
    QSignalBlocker b(v->selectionModel());
    v->setRowCount(0);
    return TRUE;
}

BOOL CListCtrl::SetItem(const LVITEM* item)
{
    LV_OR(FALSE)
    if (!item || item->iItem < 0 || item->iItem >= v->rowCount())
        return FALSE;
    QTableWidgetItem* it = v->Cell(item->iItem, item->iSubItem);
    if ((item->mask & LVIF_TEXT) && item->pszText)
        it->setText(ToQString(item->pszText));
    // Text and image belong to the addressed sub-item, but the data value belongs to the item as a
    // whole and goes to column 0, where Data reads it.
    QTableWidgetItem* first = v->Cell(item->iItem, 0);
    if (item->mask & LVIF_PARAM)
        first->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(qulonglong(item->lParam)));
    if (item->mask & LVIF_IMAGE) {
        it->setData(Qt::UserRole + 1, item->iImage);
        if (v->Images())
            it->setIcon(v->Images()->Icon(item->iImage));
    }
    if (item->mask & LVIF_STATE)
        SetItemState(item->iItem, item->state, item->stateMask);
    return TRUE;
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, const char* text, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    LVITEM it;
    it.mask = nMask;
    it.iItem = nItem;
    it.iSubItem = nSubItem;
    it.pszText = const_cast<char*>(text);
    it.iImage = nImage;
    it.state = nState;
    it.stateMask = nStateMask;
    it.lParam = lParam;
    return SetItem(&it);
}

BOOL CListCtrl::GetItem(LVITEM* item) const
{
    LV_OR(FALSE)
    if (!item || item->iItem < 0 || item->iItem >= v->rowCount())
        return FALSE;
    if ((item->mask & LVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        CString s = GetItemText(item->iItem, item->iSubItem);
        // One byte is kept for the terminator: with cchTextMax 4, "hello" is returned as "hel".
        int n = std::min(item->cchTextMax - 1, s.GetLength());
        std::memcpy(item->pszText, s.GetString(), std::size_t(n));
        item->pszText[n] = 0;
    }
    if (item->mask & LVIF_PARAM)
        item->lParam = LPARAM(v->Data(item->iItem));
    if (item->mask & LVIF_IMAGE) {
        QTableWidgetItem* it = v->item(item->iItem, item->iSubItem);
        // A cell without a stored image index is reported as -1.
        item->iImage = it && it->data(Qt::UserRole + 1).isValid() ? it->data(Qt::UserRole + 1).toInt() : -1;
    }
    // stateMask is input here: the caller sets it to choose which state bits come back.
    if (item->mask & LVIF_STATE)
        item->state = GetItemState(item->iItem, item->stateMask);
    return TRUE;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, const char* text)
{
    LV_OR(FALSE)
    QTableWidgetItem* it = v->Cell(nItem, nSubItem);
    if (!it)
        return FALSE;
    // A null text clears the cell. Cell creates it first if the sub-item was never set.
    it->setText(ToQString(text ? text : ""));
    return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    LV_OR(CString())
    QTableWidgetItem* it = nItem >= 0 && nSubItem >= 0 ? v->item(nItem, nSubItem) : nullptr;
    return it ? FromQString(it->text()) : CString();
}

int CListCtrl::GetItemText(int nItem, int nSubItem, char* buf, int nLen) const
{
    if (!buf || nLen <= 0)
        return 0;
    CString s = GetItemText(nItem, nSubItem);
    // Truncates like GetItem and returns the number of bytes copied without the terminator.
    int n = std::min(nLen - 1, s.GetLength());
    std::memcpy(buf, s.GetString(), std::size_t(n));
    buf[n] = 0;
    return n;
}

BOOL CListCtrl::SetItemData(int nItem, std::uintptr_t d)
{
    LV_OR(FALSE)
    QTableWidgetItem* it = v->Cell(nItem, 0);
    if (!it)
        return FALSE;
    it->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(d));
    return TRUE;
}

std::uintptr_t CListCtrl::GetItemData(int nItem) const
{
    LV_OR(0)
    return v->Data(nItem);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LV_OR(FALSE)
    auto apply = [&](int row) {
        QModelIndex idx = v->model()->index(row, 0);
        // Only states named in nMask are touched. The Rows flag extends the change from column 0
        // to the whole row.
        if (nMask & LVIS_SELECTED)
            v->selectionModel()->select(idx, ((nState & LVIS_SELECTED) ? QItemSelectionModel::Select
                                                                        : QItemSelectionModel::Deselect) |
                                                 QItemSelectionModel::Rows);
        // NoUpdate moves the focus without changing the selection. Only setting the focus has an
        // effect; a request to clear it is passed over.
        if ((nMask & LVIS_FOCUSED) && (nState & LVIS_FOCUSED))
            v->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    };
    // An nItem of -1 applies the change to every row. If that includes the focus, it ends on the
    // last row.
    if (nItem == -1) {
        for (int r = 0; r < v->rowCount(); ++r)
            apply(r);
        return TRUE;
    }
    if (nItem < 0 || nItem >= v->rowCount())
        return FALSE;
    apply(nItem);
    return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    LV_OR(0)
    if (nItem < 0 || nItem >= v->rowCount())
        return 0;
    UINT s = 0;
    if (v->selectionModel()->isRowSelected(nItem, QModelIndex()))
        s |= LVIS_SELECTED;
    if (v->currentIndex().row() == nItem)
        s |= LVIS_FOCUSED;
    if (QTableWidgetItem* it = v->item(nItem, 0); it && (v->m_ex & LVS_EX_CHECKBOXES))
        s |= (it->checkState() == Qt::Checked ? 2u : 1u) << 12;
    return s & nMask;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL f)
{
    LV_OR(FALSE)
    QTableWidgetItem* it = v->Cell(nItem, 0);
    if (!it)
        return FALSE;
    it->setCheckState(f ? Qt::Checked : Qt::Unchecked);
    return TRUE;
}

BOOL CListCtrl::GetCheck(int nItem) const
{
    LV_OR(FALSE)
    QTableWidgetItem* it = nItem >= 0 ? v->item(nItem, 0) : nullptr;
    return it && it->checkState() == Qt::Checked;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    LV_OR(-1)
    int n = v->rowCount();
    // The two neighbour searches look at the position alone and ignore the selection and focus
    // flags.
    if (nFlags & LVNI_ABOVE)
        return nItem > 0 ? nItem - 1 : -1;
    if (nFlags & LVNI_BELOW)
        return nItem + 1 < n ? nItem + 1 : -1;
    // The search starts after nItem, so -1 begins at row 0. A row must meet all flags given. With
    // rows 1 and 3 selected, LVNI_SELECTED leads from -1 to 1, then to 3, then to -1.
    for (int r = nItem + 1; r < n; ++r) {
        UINT s = GetItemState(r, LVIS_SELECTED | LVIS_FOCUSED);
        if ((nFlags & LVNI_SELECTED) && !(s & LVIS_SELECTED))
            continue;
        if ((nFlags & LVNI_FOCUSED) && !(s & LVIS_FOCUSED))
            continue;
        return r;
    }
    return -1;
}

UINT CListCtrl::GetSelectedCount() const
{
    LV_OR(0)
    return UINT(v->selectionModel()->selectedRows().size());
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    int r = GetNextItem(-1, LVNI_SELECTED);
    // A position is the row plus 1, so that row 0 differs from null, which means the end.
    return r < 0 ? nullptr : reinterpret_cast<POSITION>(std::intptr_t(r + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // Returns the row that pos stands for and moves pos to the next selected one. With rows 0 and
    // 2 selected, pos goes 1, 3, null while the calls return 0 and 2. As pos is just a row number,
    // inserting or deleting rows during the loop shifts what it refers to.
    int r = int(reinterpret_cast<std::intptr_t>(pos)) - 1;
    int next = GetNextItem(r, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(std::intptr_t(next + 1));
    return r;
}

int CListCtrl::GetSelectionMark() const
{
    LV_OR(-1)
    return v->m_mark;
}

int CListCtrl::SetSelectionMark(int i)
{
    LV_OR(-1)
    int old = v->m_mark;
    v->m_mark = i;
    return old;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO hi;
    hi.pt = pt;
    int r = HitTest(&hi);
    if (pFlags)
        *pFlags = hi.flags;
    return r;
}

int CListCtrl::HitTest(LPLVHITTESTINFO info) const
{
    LV_OR(-1)
    if (!info)
        return -1;
    QPoint p(info->pt.x, info->pt.y);
    QModelIndex i = v->indexAt(p);
    info->iItem = -1;
    info->iSubItem = 0;
    if (!i.isValid()) {
        info->flags = p.y() < 0 ? LVHT_ABOVE : LVHT_NOWHERE;
        // A point below the last row gets the extra flag LVHT_BELOW. In an empty list there is no
        // last row, so the plain LVHT_NOWHERE stays.
        if (p.y() >= 0 && v->rowCount() > 0 && p.y() > v->visualRect(v->model()->index(v->rowCount() - 1, 0)).bottom())
            info->flags = LVHT_NOWHERE | LVHT_BELOW;
        return -1;
    }
    info->iItem = i.row();
    info->iSubItem = i.column();
    QRect cell = v->visualRect(v->model()->index(i.row(), 0));
    int iconW = v->Images() ? v->iconSize().width() + 4 : 0;
    // With icons 16 wide, the first 20 pixels of column 0 count as icon. Everything else in the
    // row, and the whole row without an image list, counts as label.
    info->flags = (i.column() == 0 && iconW && p.x() < cell.left() + iconW) ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
    return i.row();
}

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO info)
{
    HitTest(info);
    return info ? info->iItem : -1;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT r, UINT nCode) const
{
    LV_OR(FALSE)
    if (!r || nItem < 0 || nItem >= v->rowCount())
        return FALSE;
    QRect first = v->visualRect(v->model()->index(nItem, 0));
    QRect row = first;
    // The full rectangle joins the cells of the inserted columns. At least column 0 is used, so a
    // list without inserted columns still has a rectangle.
    int cols = std::max(1, v->property("vlmColumns").toInt());
    for (int c = 1; c < cols && c < v->columnCount(); ++c)
        row = row.united(v->visualRect(v->model()->index(nItem, c)));
    int iconW = v->Images() ? v->iconSize().width() + 2 : 0;
    // Icon and label share the first cell: with icons 16 wide, the icon part is 18 wide and the
    // label begins right after it. Other codes give the whole row.
    switch (nCode) {
    case LVIR_ICON: *r = vlm::FromQRect(QRect(first.left(), first.top(), iconW, first.height())); break;
    case LVIR_LABEL: *r = vlm::FromQRect(QRect(first.left() + iconW, first.top(), first.width() - iconW, first.height())); break;
    default: *r = vlm::FromQRect(row); break;
    }
    return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    LV_OR(FALSE)
    if (iItem < 0 || iItem >= v->rowCount() || iSubItem < 0 || iSubItem >= v->columnCount())
        return FALSE;
    // Sub-item 0 with LVIR_BOUNDS means the whole row; every other request gives just the cell.
    if (iSubItem == 0 && nArea == int(LVIR_BOUNDS))
        return GetItemRect(iItem, &ref, LVIR_BOUNDS);
    ref = vlm::FromQRect(v->visualRect(v->model()->index(iItem, iSubItem)));
    return TRUE;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL)
{
    LV_OR(FALSE)
    if (nItem < 0 || nItem >= v->rowCount())
        return FALSE;
    v->scrollTo(v->model()->index(nItem, 0), QAbstractItemView::EnsureVisible);
    return TRUE;
}

int CListCtrl::GetTopIndex() const
{
    LV_OR(0)
    int r = v->rowAt(0);
    return r < 0 ? 0 : r;
}

int CListCtrl::GetCountPerPage() const
{
    LV_OR(0)
    int h = v->verticalHeader()->defaultSectionSize();
    // Counts full rows only: a viewport 100 high with rows of 19 gives 5.
    return h > 0 ? v->viewport()->height() / h : 0;
}

BOOL CListCtrl::RedrawItems(int, int)
{
    LV_OR(FALSE)
    v->viewport()->update();
    return TRUE;
}

BOOL CListCtrl::Update(int)
{
    return RedrawItems(0, 0);
}

BOOL CListCtrl::Scroll(CSize size)
{
    LV_OR(FALSE)
    v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->value() + size.cx);
    int h = std::max(1, v->verticalHeader()->defaultSectionSize());
    // The horizontal bar moves in pixels, while the vertical value is taken as rows, so the height
    // is divided by the row height. With rows of 19, a cy of 40 scrolls two rows and a cy of 10
    // none.
    v->verticalScrollBar()->setValue(v->verticalScrollBar()->value() + size.cy / h);
    return TRUE;
}

LRESULT CListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LVM_ENSUREVISIBLE: return EnsureVisible(int(wParam), BOOL(lParam));
    case LVM_REDRAWITEMS: return RedrawItems(int(wParam), int(lParam));
    // Claims the arrow keys for the list; otherwise a dialog would use them to move between its
    // controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    default: return CCtrlWnd::DefWindowProc(message, wParam, lParam);
    }
}

CEdit* CListCtrl::EditLabel(int nItem)
{
    LV_OR(nullptr)
    if (nItem < 0 || nItem >= v->rowCount())
        return nullptr;
    // Only one editor is tracked, so an open one is cancelled before the next begins.
    EndLabelEdit(TRUE);
    CString text = GetItemText(nItem, 0);
    NMLVDISPINFO di;
    di.hdr.code = LVN_BEGINLABELEDIT;
    di.item.iItem = nItem;
    di.item.mask = LVIF_TEXT | LVIF_PARAM;
    // Points into text, which must live until the parent has answered.
    di.item.pszText = const_cast<char*>(text.GetString());
    di.item.lParam = LPARAM(v->Data(nItem));
    if (vlm::NotifyParent(this, &di.hdr))
        return nullptr; // the parent refused the edit
    CRect r;
    GetItemRect(nItem, &r, LVIR_LABEL);
    auto* e = new LabelEdit;
    e->m_list = this;
    if (!e->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, r, this, 1)) {
        delete e;
        return nullptr;
    }
    e->SetFont(GetFont());
    e->SetWindowText(text);
    e->SetSel(0, -1);
    e->SetFocus();
    // From here on EndLabelEdit is responsible for the editor. The returned pointer must not be
    // used after the edit has ended.
    v->m_labelEdit = e;
    v->m_labelItem = nItem;
    return e;
}

CEdit* CListCtrl::GetEditControl() const
{
    LV_OR(nullptr)
    return v->m_labelEdit;
}

void CListCtrl::EndLabelEdit(BOOL bCancel)
{
    LV_OR()
    CEdit* e = v->m_labelEdit;
    if (!e)
        return;
    int item = v->m_labelItem;
    // Cleared before anything else happens: hiding the editor or notifying the parent can call
    // this method again, and that inner call must find no open edit. The row is kept in a local
    // for the same reason.
    v->m_labelEdit = nullptr;
    v->m_labelItem = -1;
    CString text;
    e->GetWindowText(text);
    e->ShowWindow(SW_HIDE);
    NMLVDISPINFO di;
    di.hdr.code = LVN_ENDLABELEDIT;
    di.item.iItem = item;
    di.item.mask = LVIF_TEXT | LVIF_PARAM;
    // A null text tells the parent that the edit was cancelled.
    di.item.pszText = bCancel ? nullptr : const_cast<char*>(text.GetString());
    di.item.lParam = LPARAM(v->Data(item));
    // The parent's handler may destroy the list, so the widget is tested before the label is
    // written and before the focus is set.
    QPointer<QWidget> alive = m_pWidget;
    LRESULT accept = vlm::NotifyParent(this, &di.hdr);
    // The new text is stored only if the parent answers with a nonzero value; otherwise the old
    // label stays.
    if (alive && !bCancel && accept)
        SetItemText(item, 0, text);
    // The editor may be in the middle of its own key handling: it goes once
    // that is over.
    QMetaObject::invokeMethod(
        qApp,
        [e]() {
            // The lambda holds its own copy of the pointer, so it works even if the list is gone
            // by the time it runs.
            e->DestroyWindow();
            delete e;
        },
        Qt::QueuedConnection);
    if (alive)
        v->setFocus();
}

#undef LV_OR

