// Image lists, list controls (report and small-icon views over a Qt table)
// and tree controls (over a Qt tree). Items, sub-items, item data, images and
// states live in the widgets; notifications (NM_CLICK, NM_DBLCLK, NM_RCLICK,
// LVN_ITEMCHANGED, LVN_ENDLABELEDIT, TVN_SELCHANGED, ...) go to the parent
// as WM_NOTIFY.
#pragma once
#include "platform/gui/controls.h"

#include <memory>

// A forward declaration is enough because Icon() is merely declared here with a QIcon return type.
// Code that calls it must include the full Qt header itself.
class QIcon;
class CBitmap;

// ---------------------------------------------------------------- image lists

enum : UINT { ILC_COLOR = 0, ILC_MASK = 1, ILC_COLOR4 = 4, ILC_COLOR8 = 8, ILC_COLOR16 = 16, ILC_COLOR24 = 24,
    // The ILC_ values describe a list at creation and the ILD_ values a drawing style. The two
    // sets overlap, for instance ILC_MASK and ILD_TRANSPARENT are both 1, so a number alone does
    // not tell which set it belongs to.
    ILC_COLOR32 = 32, ILD_NORMAL = 0, ILD_TRANSPARENT = 1 };

// All state sits behind m_p. Copying is ruled out, since the handle given out is the address of
// the object itself and a copy would be a different list.
class CImageList {
public:
    CImageList();
    // Must be defined where Impl is a complete type, because the unique_ptr cannot delete an
    // incomplete one. A destructor defaulted in this header would not compile for its users.
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // A strip bitmap of the resource library cut into cx-wide images.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL DeleteImageList();
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Add(HICON hIcon);
    BOOL Remove(int nImage);
    int GetImageCount() const;
    BOOL Draw(class CDC* pDC, int nImage, POINT pt, UINT nStyle);
    BOOL GetImageSize(int& cx, int& cy) const; // not a Windows call; used by the controls
    // The handle is this object's address rather than a system handle, and is null while no Impl
    // exists. It works as a test for a created list and is meaningful only as long as the object
    // lives.
    void* GetSafeHandle() const { return m_p ? const_cast<CImageList*>(this) : nullptr; }
    // Internal: image n as an icon (null icon when out of range).
    QIcon Icon(int n) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_p;
};

// ---------------------------------------------------------------- list control

enum : UINT {
    LVIF_TEXT = 1, LVIF_IMAGE = 2, LVIF_PARAM = 4, LVIF_STATE = 8,
    // The top four of the low 16 bits hold a state image index, stored as index << 12. Index 2 is
    // therefore 0x2000, and a reader masks with 0xF000 and shifts back.
    LVIS_FOCUSED = 1, LVIS_SELECTED = 2, LVIS_CUT = 4, LVIS_DROPHILITED = 8, LVIS_STATEIMAGEMASK = 0xF000,
    LVNI_ALL = 0, LVNI_FOCUSED = 1, LVNI_SELECTED = 2, LVNI_BELOW = 0x200, LVNI_ABOVE = 0x100,
    LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2, LVIR_SELECTBOUNDS = 3,
    LVHT_NOWHERE = 1, LVHT_ONITEMICON = 2, LVHT_ONITEMLABEL = 4, LVHT_ONITEMSTATEICON = 8,
    // LVHT_ONITEM is the union 2 | 4 | 8 = 14. The above and below flags are shifted to 0x800 and
    // 0x1000; an unshifted 8 would equal LVHT_ONITEMSTATEICON and make a point above the list look
    // like a hit on an item.
    LVHT_ONITEM = 14, LVHT_ABOVE = 8 << 8, LVHT_BELOW = 0x10 << 8,
    LVSIL_NORMAL = 0, LVSIL_SMALL = 1, LVSIL_STATE = 2,
    LVCF_FMT = 1, LVCF_WIDTH = 2, LVCF_TEXT = 4, LVCF_SUBITEM = 8,
    LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2,
    LVS_EX_GRIDLINES = 1, LVS_EX_CHECKBOXES = 4, LVS_EX_FULLROWSELECT = 0x20, LVS_EX_HEADERDRAGDROP = 0x10,
    LVS_EX_ONECLICKACTIVATE = 0x40, LVS_EX_TRACKSELECT = 8,
    // The casts are needed because the enumeration is unsigned. Passed on as the int width of
    // SetColumnWidth, the two values become -1 and -2 again.
    LVSCW_AUTOSIZE = UINT(-1), LVSCW_AUTOSIZE_USEHEADER = UINT(-2),
    LVM_ENSUREVISIBLE = 0x1013, LVM_REDRAWITEMS = 0x1015,
};
enum : UINT {
    // The codes are negative numbers held as unsigned: 0U - 100 wraps to 0xFFFFFF9C. Compare them
    // as unsigned 32-bit values, since a wider signed type would not match.
    LVN_ITEMCHANGING = 0U - 100, LVN_ITEMCHANGED = 0U - 101, LVN_INSERTITEM = 0U - 102, LVN_DELETEITEM = 0U - 103,
    LVN_DELETEALLITEMS = 0U - 104, LVN_BEGINLABELEDIT = 0U - 105, LVN_ENDLABELEDIT = 0U - 106,
    LVN_COLUMNCLICK = 0U - 108, LVN_BEGINDRAG = 0U - 109, LVN_KEYDOWN = 0U - 155, LVN_ITEMACTIVATE = 0U - 114,
};

// The mask tells which of the other fields count, so with its default of 0 an item carries
// nothing. Likewise stateMask tells which bits of state are meant. When text is read, pszText is a
// buffer supplied by the caller and cchTextMax its size.
struct LVITEM {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
    int iIndent = 0;
};
typedef LVITEM LV_ITEM;
struct LVCOLUMN {
    UINT mask = 0;
    int fmt = 0;
    int cx = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
};
typedef LVCOLUMN LV_COLUMN;
// The caller fills in pt and the test reports through the remaining fields. An iItem of -1 stands
// for no item, because 0 is a valid row.
struct LVHITTESTINFO {
    POINT pt{};
    UINT flags = 0;
    int iItem = -1;
    int iSubItem = 0;
};
typedef LVHITTESTINFO* LPLVHITTESTINFO;
// The header comes first so that a WM_NOTIFY handler can look at the NMHDR, recognise the code and
// then cast the same pointer to this type. Keep hdr as the first member.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    // The old and new state are read together. An item has just become selected when LVIS_SELECTED
    // is set in uNewState and clear in uOldState; testing the new state alone also matches changes
    // of focus on a selected item.
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction{};
    LPARAM lParam = 0;
};
typedef NMLISTVIEW NM_LISTVIEW;
typedef NMLISTVIEW* LPNMLISTVIEW;
// Repeats the fields of NMLISTVIEW in the same order and adds uKeyFlags at the end. Keep the two
// in step, as handlers may read the common part through either type.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction{};
    LPARAM lParam = 0;
    UINT uKeyFlags = 0;
};
typedef NMITEMACTIVATE* LPNMITEMACTIVATE;
// Carries the item of a label edit. By the Windows convention a null item.pszText at the end of
// the edit means it was cancelled, so a handler checks it before using the text.
struct NMLVDISPINFO {
    NMHDR hdr;
    LVITEM item;
};
typedef NMLVDISPINFO LV_DISPINFO;
struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};
typedef NMLVKEYDOWN LV_KEYDOWN;

// Holds no columns of its own, just a pointer back to its list, so it must not be used after the
// list is gone.
class CHeaderCtrl {
public:
    explicit CHeaderCtrl(const class CListCtrl* list) : m_list(list) {}
    int GetItemCount() const;

private:
    const class CListCtrl* m_list;
};

class CListCtrl : public CCtrlWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl();
    ~CListCtrl() override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    DWORD SetExtendedStyle(DWORD dwNewStyle);
    DWORD GetExtendedStyle() const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageListType) const;
    void SetBkColor(COLORREF cr);
    void SetTextColor(COLORREF cr);
    void SetTextBkColor(COLORREF cr);

    int InsertColumn(int nCol, const LVCOLUMN* pColumn);
    int InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);
    // Returns the address of a member. The caller must not delete it, and it lives exactly as long
    // as the list.
    CHeaderCtrl* GetHeaderCtrl() { return &m_header; }
    int GetColumnCount() const;

    int GetItemCount() const;
    int InsertItem(const LVITEM* pItem);
    int InsertItem(int nItem, const char* lpszItem);
    int InsertItem(int nItem, const char* lpszItem, int nImage);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL SetItem(const LVITEM* pItem);
    // nMask selects which of the following arguments apply, using the LVIF_ bits; with LVIF_TEXT
    // alone the image, state and lParam arguments are placeholders.
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, const char* lpszItem, int nImage, UINT nState,
                 UINT nStateMask, LPARAM lParam);
    BOOL GetItem(LVITEM* pItem) const;
    BOOL SetItemText(int nItem, int nSubItem, const char* lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, char* lpszText, int nLen) const;
    BOOL SetItemData(int nItem, std::uintptr_t dwData);
    std::uintptr_t GetItemData(int nItem) const;
    // Bits outside nMask stay as they are. Passing LVIS_SELECTED for both arguments selects the
    // row, and passing 0 with a mask of LVIS_SELECTED deselects it without touching the focus.
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE);
    BOOL GetCheck(int nItem) const;
    // The search begins after nItem, so -1 starts at the first row, and a result of -1 ends a
    // loop. Feed each result back in to walk all matches.
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetSelectedCount() const;
    POSITION GetFirstSelectedItemPosition() const;
    // Returns the row for pos and moves pos on through the reference. Start with
    // GetFirstSelectedItemPosition and continue until pos is null.
    int GetNextSelectedItem(POSITION& pos) const;
    int GetSelectionMark() const;
    int SetSelectionMark(int iIndex);

    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int HitTest(LPLVHITTESTINFO pHitTestInfo) const;
    int SubItemHitTest(LPLVHITTESTINFO pInfo);
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL RedrawItems(int nFirst, int nLast);
    BOOL Update(int nItem);
    BOOL Scroll(CSize size);

    // In-place label editing: LVN_BEGINLABELEDIT, an edit over the label,
    // LVN_ENDLABELEDIT when Enter or a focus change ends it (Esc cancels).
    CEdit* EditLabel(int nItem);
    CEdit* GetEditControl() const;
    // Ends a label edit in progress (bCancel as Esc would).
    void EndLabelEdit(BOOL bCancel);

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Receives this while the list is still under construction, which works because the
    // CHeaderCtrl constructor just stores the pointer and calls nothing on it.
    CHeaderCtrl m_header{this};
};

// ---------------------------------------------------------------- tree control

struct _TREEITEM;
// The structure is declared but not defined here, so to users of this header an item is an opaque
// handle to compare and pass back.
typedef _TREEITEM* HTREEITEM;
// These four are marker values, not items, and must be recognised by comparison before a handle is
// dereferenced. The cast through intptr_t extends the sign, so they keep their values on 64-bit
// builds too.
#define TVI_ROOT ((HTREEITEM)(std::intptr_t)-0x10000)
#define TVI_FIRST ((HTREEITEM)(std::intptr_t)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(std::intptr_t)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(std::intptr_t)-0x0FFFD)

enum : UINT {
    TVIF_TEXT = 1, TVIF_IMAGE = 2, TVIF_PARAM = 4, TVIF_STATE = 8, TVIF_HANDLE = 0x10, TVIF_SELECTEDIMAGE = 0x20,
    TVIF_CHILDREN = 0x40,
    TVIS_SELECTED = 2, TVIS_CUT = 4, TVIS_DROPHILITED = 8, TVIS_BOLD = 0x10, TVIS_EXPANDED = 0x20,
    TVIS_STATEIMAGEMASK = 0xF000,
    // TVE_TOGGLE is 3, which contains the bits of both other codes. Compare for equality; a bit
    // test for TVE_EXPAND would also accept a toggle.
    TVE_COLLAPSE = 1, TVE_EXPAND = 2, TVE_TOGGLE = 3,
    TVGN_ROOT = 0, TVGN_NEXT = 1, TVGN_PREVIOUS = 2, TVGN_PARENT = 3, TVGN_CHILD = 4, TVGN_FIRSTVISIBLE = 5,
    TVGN_NEXTVISIBLE = 6, TVGN_PREVIOUSVISIBLE = 7, TVGN_DROPHILITE = 8, TVGN_CARET = 9,
    TVHT_NOWHERE = 1, TVHT_ONITEMICON = 2, TVHT_ONITEMLABEL = 4, TVHT_ONITEMINDENT = 8, TVHT_ONITEMBUTTON = 0x10,
    // TVHT_ONITEM is 2 | 4 | 0x40 = 0x46: icon, label and state icon. The indent, the expand
    // button and the space to the right are left out, so a click there does not count as being on
    // the item.
    TVHT_ONITEMRIGHT = 0x20, TVHT_ONITEMSTATEICON = 0x40, TVHT_ONITEM = 0x46,
    TVSIL_NORMAL = 0, TVSIL_STATE = 2,
    TVC_UNKNOWN = 0, TVC_BYMOUSE = 1, TVC_BYKEYBOARD = 2,
};
enum : UINT {
    TVN_SELCHANGING = 0U - 401, TVN_SELCHANGED = 0U - 402, TVN_GETDISPINFO = 0U - 403,
    TVN_ITEMEXPANDING = 0U - 405, TVN_ITEMEXPANDED = 0U - 406, TVN_BEGINDRAG = 0U - 407,
    TVN_BEGINLABELEDIT = 0U - 410, TVN_ENDLABELEDIT = 0U - 411, TVN_DELETEITEM = 0U - 409, TVN_KEYDOWN = 0U - 412,
};

struct TVITEM {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LPARAM lParam = 0;
};
typedef TVITEM TV_ITEM;
// Both handles start as null here, whereas the text overloads of InsertItem default to TVI_ROOT
// and TVI_LAST. Fill them in to get the same placement.
struct TVINSERTSTRUCT {
    HTREEITEM hParent = nullptr;
    HTREEITEM hInsertAfter = nullptr;
    TVITEM item;
};
typedef TVINSERTSTRUCT TV_INSERTSTRUCT;
// For a change of selection itemOld describes the item being left and itemNew the one being
// entered. Either handle can be null when there is no such item.
struct NMTREEVIEW {
    NMHDR hdr;
    UINT action = 0;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag{};
};
typedef NMTREEVIEW NM_TREEVIEW;
typedef NMTREEVIEW* LPNMTREEVIEW;
struct NMTVKEYDOWN {
    NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};
typedef NMTVKEYDOWN TV_KEYDOWN;
struct TVHITTESTINFO {
    POINT pt{};
    UINT flags = 0;
    HTREEITEM hItem = nullptr;
};

class CTreeCtrl : public CCtrlWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    HTREEITEM InsertItem(const TVINSERTSTRUCT* lpInsertStruct);
    HTREEITEM InsertItem(const char* lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(const char* lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    // The full form: nMask chooses, by TVIF_ bits, which arguments apply. Unlike the shorter
    // overloads it has no default parent or position.
    HTREEITEM InsertItem(UINT nMask, const char* lpszItem, int nImage, int nSelectedImage, UINT nState,
                         UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteAllItems();
    UINT GetCount() const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
    HTREEITEM GetFirstVisibleItem() const;
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const;
    HTREEITEM GetSelectedItem() const;
    BOOL SelectItem(HTREEITEM hItem);
    // nCode decides what is meant: TVGN_CARET makes the item the selection, while TVGN_DROPHILITE
    // marks it as a drop target.
    BOOL Select(HTREEITEM hItem, UINT nCode);
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, const char* lpszItem);
    std::uintptr_t GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, std::uintptr_t dwData);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    BOOL GetItem(TVITEM* pItem) const;
    BOOL SetItem(TVITEM* pItem);
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    BOOL EnsureVisible(HTREEITEM hItem);
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageListType) const;
    BOOL SortChildren(HTREEITEM hItem);
    BOOL GetCheck(HTREEITEM hItem) const;
    BOOL SetCheck(HTREEITEM hItem, BOOL fCheck = TRUE);
    UINT GetVisibleCount() const;
    UINT GetIndent() const;
    void SetIndent(UINT nIndent);
    COLORREF SetBkColor(COLORREF clr);
    COLORREF SetTextColor(COLORREF clr);
};
