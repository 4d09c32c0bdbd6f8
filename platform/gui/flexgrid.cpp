/*
 * Backs the grid control with a Qt table and turns mouse, keyboard, scroll and cell changes into
 * numbered events for the parent window. Class-wide event maps register themselves in one shared
 * list, and an event is matched there by parent type, event code and control id. The table
 * subclass keeps its own current cell, fixed counts, last mouse cell and column alignments. The
 * wrapper's methods fetch that subclass from the attached widget and read or change this state,
 * falling back to a default result when there is no grid. Event handlers run synchronously and may
 * destroy the grid, so code that continues after firing checks first.
 */
#include "platform/gui/flexgrid.h"
#include "platform/gui/ctlimpl.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

IMPLEMENT_DYNAMIC(CMSFlexGrid, CCtrlWnd)

using vlm::FromQString;
using vlm::ToQString;

namespace vlm {

namespace {
// A function-local static is built on first use, so maps constructed during static initialisation
// of other source files find a ready list whatever the initialisation order.
std::vector<const EventSinkMap*>& SinkMaps()
{
    static std::vector<const EventSinkMap*> v;
    return v;
}
} // namespace

EventSinkMap::EventSinkMap(bool (*isA)(CCmdTarget*), std::vector<MsgEntry> entries)
    : m_isA(isA), m_entries(std::move(entries))
{
    // The list keeps the bare pointer and no entry is removed, so a map has to live as long as
    // events can fire; the macros make it a static object.
    SinkMaps().push_back(this);
}

// Looks for the first map that accepts the parent's type and has an entry for this code and
// control id, then stops. Maps are tried in registration order, not from derived to base class.
// Without a window or parent, or while notifications are suppressed, the event is dropped.
void FireGridEvent(CWnd* grid, int dispid)
{
    if (!grid || !grid->GetSafeHwnd() || NotificationsSuppressed(grid))
        return;
    CWnd* parent = grid->GetParent();
    if (!parent)
        return;
    UINT id = grid->GetDlgCtrlID();
    // Must match the packing in MakeEvent. Masking keeps negative numbers in 16 bits: -600 becomes
    // 0xFDA8, giving code 0x4000FDA8.
    UINT code = kEventBase + UINT(dispid & 0xFFFF);
    for (const EventSinkMap* m : SinkMaps()) {
        if (!m->m_isA(parent))
            continue;
        for (const MsgEntry& e : m->m_entries)
            if (e.code == code && id >= e.first && id <= e.last) {
                e.call(parent, id, 0, 0, nullptr);
                return;
            }
    }
}

namespace {

class VFlexGrid : public QTableWidget {
public:
    explicit VFlexGrid(QWidget* parent) : QTableWidget(parent)
    {
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setWordWrap(false);
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
        horizontalHeader()->setDefaultSectionSize(64);
        // Two rows and columns with one of each fixed leave (1,1) as the only movable cell, which
        // agrees with the initial row and col.
        setRowCount(2);
        setColumnCount(2);
        // Without tracking, Qt reports moves only while a button is held, and the mouse cell would
        // go stale between clicks.
        viewport()->setMouseTracking(true);
        QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
                         [this]() { FireGridEvent(OwnCWnd(this), FLEXGRID_DISPID_SCROLL); });
        QObject::connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
                         [this]() { FireGridEvent(OwnCWnd(this), FLEXGRID_DISPID_SCROLL); });
        Restyle();
    }
    // Counts of leading rows and columns that get the button shade, ignore clicks and stop the
    // arrow keys; they are included in rowCount and columnCount.
    int fixedRows = 1, fixedCols = 1;
    // Cell under the latest mouse event, -1 where there is none.
    int mouseRow = -1, mouseCol = -1;
    int row = 1, col = 1;
    // May be shorter than the column count; columns past its end use flexAlignGeneral.
    std::vector<short> colAlign;

    // Returns the cell's item, creating and styling it on first use, since a Qt table holds no
    // item for an untouched cell. The table owns the new item. Out-of-range positions give null.
    QTableWidgetItem* Cell(int r, int c)
    {
        if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount())
            return nullptr;
        QTableWidgetItem* it = item(r, c);
        if (!it) {
            it = new QTableWidgetItem;
            it->setFlags(Qt::ItemIsEnabled);
            setItem(r, c, it);
            Style(r, c, it);
        }
        return it;
    }

    // Values 0 to 8 run through three vertical positions for each horizontal one: 7 is right
    // (above 5), and 7 % 3 = 1 means centred. 9 needs its own vertical test, because 9 % 3 = 0
    // would put it at the top.
    static Qt::Alignment QtAlign(short a)
    {
        Qt::Alignment h = a <= 2 ? Qt::AlignLeft : a <= 5 ? Qt::AlignHCenter : a <= 8 ? Qt::AlignRight : Qt::AlignLeft;
        int v = a % 3;
        Qt::Alignment vv = a == flexAlignGeneral ? Qt::AlignVCenter : v == 0 ? Qt::AlignTop : v == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
        return h | vv;
    }

    void Style(int r, int c, QTableWidgetItem* it)
    {
        bool fixed = r < fixedRows || c < fixedCols;
        it->setBackground(fixed ? palette().button() : palette().base());
        // This role holds an alignment set on the cell itself, which takes precedence over the
        // column's.
        if (!it->data(Qt::UserRole + 1).isValid()) {
            short a = c < int(colAlign.size()) ? colAlign[std::size_t(c)] : short(flexAlignGeneral);
            it->setTextAlignment(QtAlign(a));
        }
    }

    // Visits existing items only; the others are styled when Cell creates them.
    void Restyle()
    {
        for (int r = 0; r < rowCount(); ++r)
            for (int c = 0; c < columnCount(); ++c)
                if (QTableWidgetItem* it = item(r, c))
                    Style(r, c, it);
    }

    // Moves the current cell, clamping to the table: row 12 of 10 becomes 9. The lower bound is 0,
    // not the fixed count, so program calls can select a fixed cell. Moving to the same cell fires
    // nothing.
    void SetCurrent(int r, int c, bool notify)
    {
        // The inner max keeps the upper bound at 0 for an empty table; std::clamp is undefined
        // when the bounds cross.
        r = std::clamp(r, 0, std::max(0, rowCount() - 1));
        c = std::clamp(c, 0, std::max(0, columnCount() - 1));
        if (r == row && c == col)
            return;
        // Becomes null if a handler destroys the grid, so no member is touched afterwards.
        QPointer<VFlexGrid> self(this);
        if (notify)
            FireGridEvent(OwnCWnd(this), FLEXGRID_DISPID_LEAVECELL);
        if (!self)
            return;
        // Set after LEAVECELL and before ENTERCELL, so the first handler still reads the old cell
        // and the later ones the new.
        row = r;
        col = c;
        {
            // Silences the table's own signals only; the scroll bars are separate objects and can
            // still report a scroll.
            QSignalBlocker b(this);
            setCurrentCell(r, c);
        }
        if (notify) {
            FireGridEvent(OwnCWnd(this), FLEXGRID_DISPID_ENTERCELL);
            if (self)
                FireGridEvent(OwnCWnd(this), FLEXGRID_DISPID_ROWCOLCHANGE);
            if (self)
                FireGridEvent(OwnCWnd(this), FLEXGRID_DISPID_SELCHANGE);
        }
    }

protected:
    void TrackMouse(QPoint p)
    {
        // Mouse positions arrive in viewport coordinates, which is what rowAt and columnAt expect.
        mouseRow = rowAt(p.y());
        mouseCol = columnAt(p.x());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        TrackMouse(e->position().toPoint());
        QTableWidget::mouseMoveEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        TrackMouse(e->position().toPoint());
        QPointer<VFlexGrid> self(this);
        // Copied because handlers run by SetCurrent could lead to further mouse tracking. A press
        // outside the cells gives -1 and fails the test below, as fixed counts are not negative.
        int r = mouseRow, c = mouseCol;
        // A click on a movable cell makes it current; fixed cells stay as they are.
        if (r >= fixedRows && c >= fixedCols)
            SetCurrent(r, c, true);
        if (self)
            setFocus(Qt::MouseFocusReason);
    }
    // The click is reported on release, for the cell under the pointer at that moment. Qt sends a
    // release after a double click too, so the order is CLICK, DBLCLICK, CLICK.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        TrackMouse(e->position().toPoint());
        if (e->button() == Qt::LeftButton)
            FireGridEvent(OwnCWnd(this), DISPID_CLICK);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        TrackMouse(e->position().toPoint());
        if (e->button() == Qt::LeftButton)
            FireGridEvent(OwnCWnd(this), DISPID_DBLCLICK);
    }
    // KEYDOWN goes out before any move, so its handler sees the old cell. Arrow keys return early
    // and produce no KEYPRESS, which is sent only for other keys that yield text.
    void keyPressEvent(QKeyEvent* e) override
    {
        QPointer<VFlexGrid> self(this);
        FireGridEvent(OwnCWnd(this), DISPID_KEYDOWN);
        if (!self)
            return;
        switch (e->key()) {
        // With one fixed row and row 1 current, max(1, 0) stays at 1 and nothing fires. Downward
        // moves rely on the clamp in SetCurrent instead.
        case Qt::Key_Up: SetCurrent(std::max(fixedRows, row - 1), col, true); return;
        case Qt::Key_Down: SetCurrent(row + 1, col, true); return;
        case Qt::Key_Left: SetCurrent(row, std::max(fixedCols, col - 1), true); return;
        case Qt::Key_Right: SetCurrent(row, col + 1, true); return;
        default: break;
        }
        if (!e->text().isEmpty())
            FireGridEvent(OwnCWnd(this), DISPID_KEYPRESS);
    }
};

VFlexGrid* GridOf(QWidget* w) { return dynamic_cast<VFlexGrid*>(w); }

} // namespace

QWidget* MakeFlexGridWidget(QWidget* parent, QWidget** client)
{
    auto* g = new VFlexGrid(parent);
    *client = g->viewport();
    return g;
}

} // namespace vlm

using vlm::GridOf;

// Declares g in the calling method and returns early if the widget is absent or of another type;
// void methods pass an empty argument.
#define FG_OR(ret)                                                                                               \
    auto* g = GridOf(m_pWidget);                                                                                 \
    if (!g)                                                                                                      \
        return ret;

BOOL CMSFlexGrid::Create(const char* name, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("MSFlexGrid", name, dwStyle, rect, pParentWnd, nID);
}

long CMSFlexGrid::GetRows() const
{
    FG_OR(0)
    return g->rowCount();
}
void CMSFlexGrid::SetRows(long n)
{
    FG_OR()
    if (n < 0 || n > 1000000)
        return;
    g->setRowCount(int(n));
    g->Restyle();
    // Pulls the current row back inside without events: row 9 after shrinking to 5 rows becomes 4,
    // and 0 when no rows remain.
    if (g->row >= n)
        g->row = int(std::max(0L, n - 1));
}
long CMSFlexGrid::GetCols() const
{
    FG_OR(0)
    return g->columnCount();
}
void CMSFlexGrid::SetCols(long n)
{
    FG_OR()
    if (n < 0 || n > 100000)
        return;
    g->setColumnCount(int(n));
    g->Restyle();
    if (g->col >= n)
        g->col = int(std::max(0L, n - 1));
}
long CMSFlexGrid::GetFixedRows() const
{
    FG_OR(0)
    return g->fixedRows;
}
void CMSFlexGrid::SetFixedRows(long n)
{
    FG_OR()
    g->fixedRows = int(std::clamp(n, 0L, long(g->rowCount())));
    // The shade depends on the fixed count, so existing cells must be restyled when it changes.
    g->Restyle();
}
long CMSFlexGrid::GetFixedCols() const
{
    FG_OR(0)
    return g->fixedCols;
}
void CMSFlexGrid::SetFixedCols(long n)
{
    FG_OR()
    g->fixedCols = int(std::clamp(n, 0L, long(g->columnCount())));
    g->Restyle();
}
long CMSFlexGrid::GetRow() const
{
    FG_OR(0)
    return g->row;
}
// Moves silently: cell events are reserved for user input.
void CMSFlexGrid::SetRow(long n)
{
    FG_OR()
    g->SetCurrent(int(n), g->col, false);
}
long CMSFlexGrid::GetCol() const
{
    FG_OR(0)
    return g->col;
}
void CMSFlexGrid::SetCol(long n)
{
    FG_OR()
    g->SetCurrent(g->row, int(n), false);
}
// Only single selection is allowed, so the selection's end is the current cell.
long CMSFlexGrid::GetRowSel() const { return GetRow(); }
long CMSFlexGrid::GetColSel() const { return GetCol(); }
long CMSFlexGrid::GetMouseRow() const
{
    FG_OR(-1)
    return g->mouseRow;
}
long CMSFlexGrid::GetMouseCol() const
{
    FG_OR(-1)
    return g->mouseCol;
}
long CMSFlexGrid::GetTopRow() const
{
    FG_OR(0)
    int r = g->rowAt(0);
    // rowAt gives -1 when no row lies at the viewport's top, as in an empty grid.
    return r < 0 ? 0 : r;
}
// Goes through Cell because scrollToItem needs an existing item.
void CMSFlexGrid::SetTopRow(long n)
{
    FG_OR()
    if (n >= 0 && n < g->rowCount())
        g->scrollToItem(g->Cell(int(n), 0), QAbstractItemView::PositionAtTop);
}
// Reads with item, not Cell, so looking at an untouched cell creates nothing; it reads as empty,
// like an out-of-range one.
CString CMSFlexGrid::GetTextMatrix(long r, long c) const
{
    FG_OR(CString())
    QTableWidgetItem* it = (r >= 0 && c >= 0) ? g->item(int(r), int(c)) : nullptr;
    return it ? FromQString(it->text()) : CString();
}
void CMSFlexGrid::SetTextMatrix(long r, long c, const char* text)
{
    FG_OR()
    if (QTableWidgetItem* it = g->Cell(int(r), int(c)))
        it->setText(ToQString(text ? text : ""));
}
CString CMSFlexGrid::GetText() const { return GetTextMatrix(GetRow(), GetCol()); }
void CMSFlexGrid::SetText(const char* text) { SetTextMatrix(GetRow(), GetCol(), text); }

// At 96 dpi a pixel is 15 twips, so 64 pixels give 960. 96 is also assumed before a widget exists.
long CMSFlexGrid::PixelsToTwips(int px, bool horizontal) const
{
    int dpi = m_pWidget ? (horizontal ? m_pWidget->logicalDpiX() : m_pWidget->logicalDpiY()) : 96;
    return long(px) * 1440 / std::max(1, dpi);
}
int CMSFlexGrid::TwipsToPixels(long tw, bool horizontal) const
{
    int dpi = m_pWidget ? (horizontal ? m_pWidget->logicalDpiX() : m_pWidget->logicalDpiY()) : 96;
    // Truncates, so sizes may not round-trip: at 96 dpi 1000 twips become 66 pixels, which read
    // back as 990.
    return int(tw * dpi / 1440);
}

long CMSFlexGrid::GetColWidth(long c) const
{
    FG_OR(0)
    return c >= 0 && c < g->columnCount() ? PixelsToTwips(g->columnWidth(int(c))) : 0;
}
void CMSFlexGrid::SetColWidth(long c, long tw)
{
    FG_OR()
    if (c >= 0 && c < g->columnCount() && tw >= 0)
        g->setColumnWidth(int(c), TwipsToPixels(tw));
}
long CMSFlexGrid::GetRowHeight(long r) const
{
    FG_OR(0)
    return r >= 0 && r < g->rowCount() ? PixelsToTwips(g->rowHeight(int(r)), false) : 0;
}
void CMSFlexGrid::SetRowHeight(long r, long tw)
{
    FG_OR()
    if (r >= 0 && r < g->rowCount() && tw >= 0)
        g->setRowHeight(int(r), TwipsToPixels(tw, false));
}
short CMSFlexGrid::GetColAlignment(long c) const
{
    FG_OR(flexAlignGeneral)
    return c >= 0 && c < long(g->colAlign.size()) ? g->colAlign[std::size_t(c)] : short(flexAlignGeneral);
}
void CMSFlexGrid::SetColAlignment(long c, short a)
{
    FG_OR()
    if (c < 0 || c >= g->columnCount() || a < 0 || a > 9)
        return;
    // Grows the list just far enough: setting column 3 first makes four entries, with 0 to 2 left
    // general.
    if (long(g->colAlign.size()) <= c)
        g->colAlign.resize(std::size_t(c) + 1, flexAlignGeneral);
    g->colAlign[std::size_t(c)] = a;
    g->Restyle();
}
short CMSFlexGrid::GetCellAlignment() const
{
    FG_OR(flexAlignGeneral)
    QTableWidgetItem* it = g->item(g->row, g->col);
    return it && it->data(Qt::UserRole + 1).isValid() ? short(it->data(Qt::UserRole + 1).toInt())
                                                      : GetColAlignment(g->col);
}
void CMSFlexGrid::SetCellAlignment(short a)
{
    FG_OR()
    if (a < 0 || a > 9)
        return;
    if (QTableWidgetItem* it = g->Cell(g->row, g->col)) {
        // Records the choice so that a later Restyle does not put the column's alignment back.
        it->setData(Qt::UserRole + 1, int(a));
        it->setTextAlignment(vlm::VFlexGrid::QtAlign(a));
    }
}
// visualRect is relative to the viewport; adding the viewport's offset makes the position relative
// to the grid widget. It moves with scrolling.
long CMSFlexGrid::GetCellLeft() const
{
    FG_OR(0)
    return PixelsToTwips(g->visualRect(g->model()->index(g->row, g->col)).left() + g->viewport()->x());
}
long CMSFlexGrid::GetCellTop() const
{
    FG_OR(0)
    return PixelsToTwips(g->visualRect(g->model()->index(g->row, g->col)).top() + g->viewport()->y(), false);
}
long CMSFlexGrid::GetCellWidth() const
{
    FG_OR(0)
    return PixelsToTwips(g->visualRect(g->model()->index(g->row, g->col)).width());
}
long CMSFlexGrid::GetCellHeight() const
{
    FG_OR(0)
    return PixelsToTwips(g->visualRect(g->model()->index(g->row, g->col)).height(), false);
}
void CMSFlexGrid::SetCellBackColor(COLORREF c)
{
    FG_OR()
    if (QTableWidgetItem* it = g->Cell(g->row, g->col))
        it->setBackground(vlm::ToQColor(c));
}
void CMSFlexGrid::SetCellForeColor(COLORREF c)
{
    FG_OR()
    if (QTableWidgetItem* it = g->Cell(g->row, g->col))
        it->setForeground(vlm::ToQColor(c));
}
void CMSFlexGrid::SetGridLines(long n)
{
    FG_OR()
    g->setShowGrid(n != 0);
}
void CMSFlexGrid::SetRedraw(BOOL b)
{
    FG_OR()
    g->setUpdatesEnabled(b != 0);
}
// Blanks texts, fixed cells included, but keeps the items with their alignment and colours, and
// the table's dimensions.
void CMSFlexGrid::Clear()
{
    FG_OR()
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c)
            if (QTableWidgetItem* it = g->item(r, c))
                it->setText(QString());
}
// A negative index, or one past the end, appends. With three columns, "a\tb" fills the first two;
// surplus texts are dropped.
void CMSFlexGrid::AddItem(const char* item, long index)
{
    FG_OR()
    int r = index < 0 || index > g->rowCount() ? g->rowCount() : int(index);
    g->insertRow(r);
    // Tab characters separate the texts of the new row's cells.
    QStringList parts = ToQString(item ? item : "").split('\t');
    for (int c = 0; c < g->columnCount() && c < parts.size(); ++c)
        g->Cell(r, c)->setText(parts[c]);
    // Inserting among the fixed rows pushes old ones down: with one fixed row, an insert at 0
    // moves the former header to row 1, which needs the normal shade.
    g->Restyle();
}
// Fixed rows cannot be removed; such an index, or one out of range, is ignored.
void CMSFlexGrid::RemoveItem(long index)
{
    FG_OR()
    if (index >= g->fixedRows && index < g->rowCount())
        g->removeRow(int(index));
}
#undef FG_OR
