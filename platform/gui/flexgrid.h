// CMSFlexGrid: the flexible grid of the dialogs, over a Qt table. Rows and
// columns count the fixed (header) rows and columns too; sizes and cell
// positions are in twips (1440 per inch), as the grid's callers compute them.
//
// Grid events reach the parent's event-sink entries by control id:
//   ON_EVENT(CMyDlg, IDC_GRID, DISPID_DBLCLICK, &CMyDlg::OnGridDblClick, VTS_NONE)
#pragma once
#include "platform/gui/controls.h"

#include <vector>

// Event numbers of the grid
enum : int {
    DISPID_CLICK = -600, DISPID_DBLCLICK = -601, DISPID_KEYDOWN = -602, DISPID_KEYPRESS = -603,
    FLEXGRID_DISPID_LEAVECELL = 69, // the current cell is about to change
    FLEXGRID_DISPID_ENTERCELL = 70, // a cell became current
    FLEXGRID_DISPID_ROWCOLCHANGE = 71,
    FLEXGRID_DISPID_SELCHANGE = 72,
    FLEXGRID_DISPID_SCROLL = 73, // the grid scrolled
};
// Cell alignments
enum : short { flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2, flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4, flexAlignCenterBottom = 5, flexAlignRightTop = 6, flexAlignRightCenter = 7,
    flexAlignRightBottom = 8, flexAlignGeneral = 9 };

namespace vlm {
inline constexpr UINT kEventBase = 0x40000000u;
template <typename T>
MsgEntry MakeEvent(UINT id, int dispid, void (T::*fn)())
{
    return {MsgEntry::Control, id, id, kEventBase + UINT(dispid & 0xFFFF),
            [fn](CCmdTarget* t, UINT, WPARAM, LPARAM, CCmdUI*) -> LRESULT {
                (static_cast<T*>(t)->*fn)();
                return TRUE;
            }};
}
// Delivers grid event `dispid` of `grid` to its parent's event-sink entries.
void FireGridEvent(CWnd* grid, int dispid);
// One class's event-sink map, registered at start-up.
class EventSinkMap {
public:
    EventSinkMap(bool (*isA)(CCmdTarget*), std::vector<MsgEntry> entries);
    bool (*m_isA)(CCmdTarget*);
    std::vector<MsgEntry> m_entries;
};
} // namespace vlm

#define DECLARE_EVENTSINK_MAP()
#define BEGIN_EVENTSINK_MAP(theClass, baseClass)                                                                 \
    static const vlm::EventSinkMap s_eventSinkMap_##theClass(                                                    \
        [](CCmdTarget* t) { return dynamic_cast<theClass*>(t) != nullptr; }, [] {                                \
            using ThisClass = theClass;                                                                          \
            (void)sizeof(ThisClass);                                                                             \
            return std::vector<vlm::MsgEntry>{
#define END_EVENTSINK_MAP()                                                                                      \
    };                                                                                                           \
    }());
#define VTS_NONE
#define ON_EVENT(theClass, id, dispid, fn, params) vlm::MakeEvent<ThisClass>(id, dispid, fn),

class CMSFlexGrid : public CCtrlWnd {
    DECLARE_DYNAMIC(CMSFlexGrid)
public:
    BOOL Create(const char* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    long GetRows() const;
    void SetRows(long n);
    long GetCols() const;
    void SetCols(long n);
    long GetFixedRows() const;
    void SetFixedRows(long n);
    long GetFixedCols() const;
    void SetFixedCols(long n);
    long GetRow() const;
    void SetRow(long n);
    long GetCol() const;
    void SetCol(long n);
    long GetRowSel() const;
    long GetColSel() const;
    long GetMouseRow() const;
    long GetMouseCol() const;
    long GetTopRow() const;
    void SetTopRow(long n);
    CString GetTextMatrix(long row, long col) const;
    void SetTextMatrix(long row, long col, const char* text);
    CString GetText() const;
    void SetText(const char* text);
    long GetColWidth(long col) const;
    void SetColWidth(long col, long twips);
    long GetRowHeight(long row) const;
    void SetRowHeight(long row, long twips);
    short GetColAlignment(long col) const;
    void SetColAlignment(long col, short align);
    short GetCellAlignment() const;
    void SetCellAlignment(short align);
    long GetCellLeft() const;
    long GetCellTop() const;
    long GetCellWidth() const;
    long GetCellHeight() const;
    void SetCellBackColor(COLORREF c);
    void SetCellForeColor(COLORREF c);
    void SetGridLines(long n);
    void SetRedraw(BOOL b);
    void Clear();
    void AddItem(const char* item, long index = -1);
    void RemoveItem(long index);
    // Twips per pixel conversions at the grid's resolution.
    long PixelsToTwips(int px, bool horizontal = true) const;
    int TwipsToPixels(long tw, bool horizontal = true) const;
};
