// List controls in report view whose cells are edited in place: a small edit
// is created exactly over the cell, takes the keyboard and, when it loses the
// focus, reports the final text with LVN_ENDLABELEDIT; the list stores it.
//
//   CGridListCtrl + CGridCellEdit   the 0/1 grid of the truth-table block (keys
//                                   and pastes take binary digits only); the
//                                   ladder editor's comment grid is the same
//                                   pair with free text and a kill-focus notice
//   CEditableList + CCellEdit       the table dialogs of the ladder editor
//   CLabelEdit                      the minimal editor over a CEditableList
//
// The lists share CInPlaceListCtrl, the editors CInPlaceEdit.
#pragma once
#include "platform/gui/gdi.h"
#include "platform/gui/listctrl.h"

#include <vector>

// Sent to the list's parent when a cell's text became empty by an edit
// (wParam = row, lParam = column).
enum : UINT { WM_GRID_CELLEMPTIED = WM_USER + 4, WM_LIST_CELLEMPTIED = WM_USER + 60 };
// Control ids of the editors.
enum : UINT { IDC_GRIDCELLEDIT = 1001, IDC_CELLEDIT = 1008 };

class CInPlaceEdit;

class CInPlaceListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CInPlaceListCtrl)
public:
    // Columns keep their alignment here too: the editors take it over.
    int InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    int InsertColumn(int nCol, const LVCOLUMN* pColumn);
    BOOL DeleteColumn(int nCol);
    int GetColumnFormat(int nCol) const;

    // The row under the point or -1; the column goes to *pCol when given.
    int HitTestCell(CPoint pt, int* pCol) const;
    // The number of header items.
    int GetColumnCount() const;
    // Opens the editor of the cell (EditCell / EditSubItem); null when the
    // cell cannot be edited.
    virtual CInPlaceEdit* OpenCell(int nRow, int nCol) = 0;
    // The rectangle an editor of the cell covers, after scrolling it into
    // view; FALSE when the cell cannot be edited.
    BOOL GetCellRect(int nRow, int nCol, CRect& rect, int narrowBy = 0);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;

protected:
    // Stores the text of an LVN_ENDLABELEDIT; an emptied cell is reported to
    // the parent with EmptiedMessage().
    void StoreEdit(const NMLVDISPINFO* info);
    virtual UINT EmptiedMessage() const = 0;
    // Column 0 (and column 1 of the grid) hold no editable cells.
    virtual int FirstEditableColumn() const { return 1; }
    // Creates the editor window over the cell.
    BOOL PlaceEditor(CInPlaceEdit* edit, int nRow, int nCol, UINT nID, int narrowBy);
    void TakeFocus();

    std::vector<int> m_formats;
};

class CGridListCtrl : public CInPlaceListCtrl {
    DECLARE_DYNAMIC(CGridListCtrl)
public:
    explicit CGridListCtrl(const char* lpszCaption = "");
    ~CGridListCtrl() override;

    // 0: the list's own drawing; 1 and 2: the extra cell drawing of
    // DrawCell and DrawRowCell (mode 2 also gives the editors the cell font).
    int m_nDrawMode = 0;
    CString m_strCaption;
    CFont m_cellFont;

    // The ladder editor's comment grid: every character is accepted, and
    // the editor tells the list's parent it loses the focus (WM_KILLFOCUS,
    // wParam = the list's id) before it reports its text.
    void SetFreeText(BOOL bFree) { m_bFreeText = bFree; }
    BOOL IsFreeText() const { return m_bFreeText; }

    class CGridCellEdit* EditCell(int nRow, int nCol);
    CInPlaceEdit* OpenCell(int nRow, int nCol) override;
    void DrawCell(CDC* pDC, int nRow, int nCol);
    void DrawRowCell(CDC* pDC, int nRow, int nCol);
    // Runs the extra cell drawing of the drawing mode on pDC.
    void DrawExtraCells(CDC* pDC);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

protected:
    UINT EmptiedMessage() const override { return WM_GRID_CELLEMPTIED; }
    int FirstEditableColumn() const override { return 2; }
    BOOL m_bFreeText = FALSE;
};

class CEditableList : public CInPlaceListCtrl {
    DECLARE_DYNAMIC(CEditableList)
public:
    CEditableList();
    ~CEditableList() override;

    class CCellEdit* EditSubItem(int nRow, int nCol);
    CInPlaceEdit* OpenCell(int nRow, int nCol) override;
    // Opens the minimal editor over a cell (no moving keys).
    class CLabelEdit* EditLabelCell(int nRow, int nCol);

    CInPlaceEdit* m_pEditor = nullptr; // the editor being shown
    BOOL m_bNarrowColumn3 = FALSE;     // column 3's editor ends 18 pixels early
    BOOL m_bEditing = FALSE;           // set while a CLabelEdit is open

    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

protected:
    UINT EmptiedMessage() const override { return WM_LIST_CELLEMPTIED; }
};

class CInPlaceEdit : public CEdit {
    DECLARE_DYNAMIC(CInPlaceEdit)
public:
    CInPlaceEdit(CInPlaceListCtrl* pList, int nRow, int nCol, const CString& strInit);
    ~CInPlaceEdit() override;

    CInPlaceListCtrl* m_pList;
    int m_nRow;
    int m_nCol;
    CString m_strInitText;
    BOOL m_bCancel = FALSE;

    // Sends LVN_ENDLABELEDIT with the window text (none when cancelled).
    void NotifyEndEdit(const CString& text);

    // What the editor does once its window exists: the list's font, the
    // initial text, the focus and (grid and cell editors) the whole text selected.
    virtual void Begin();
    UINT OnGetDlgCode() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void PostNcDestroy() override;

protected:
    // Opens the editor of another cell; the old one ends when the new one
    // takes the focus. FALSE (and this editor stays) when nothing opened.
    BOOL MoveTo(int nRow, int nCol);
    // Keys that move the editor (WM_KEYDOWN); TRUE when taken.
    BOOL MoveKey(UINT nChar);
    virtual bool SelectsAllOnCreate() const { return true; }
    virtual bool HasMovingKeys() const { return true; }
    // Sends the notification to the list itself instead of its parent.
    virtual bool NotifiesListItself() const { return false; }
    // Destroys the window once (a focus change during destruction does not
    // end the edit again).
    void Finish();

    bool m_bEnding = false;
};

class CGridCellEdit : public CInPlaceEdit {
    DECLARE_DYNAMIC(CGridCellEdit)
public:
    CGridCellEdit(CGridListCtrl* pList, int nRow, int nCol, const CString& strInit);

    // 0 none, 1 pad with spaces on the right, 2 on the left, 3 both sides,
    // up to the text limit (EndEdit).
    int m_nFillMode = 0;

    void EndEdit();

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CGridListCtrl* Grid() const { return static_cast<CGridListCtrl*>(m_pList); }
    // The typing of a cell of binary digits: `typed` (a key or a paste)
    // replaces the selection when it holds only 0 and 1 and the result fits
    // the text limit; otherwise a beep and the cell stays as it was.
    bool TypeBits(const CString& typed);
    void WidenFor(const CString& text);
};

class CCellEdit : public CInPlaceEdit {
    DECLARE_DYNAMIC(CCellEdit)
public:
    CCellEdit(CEditableList* pList, int nRow, int nCol, const CString& strInit);
    void OnKillFocus(CWnd* pNewWnd) override;
};

class CLabelEdit : public CInPlaceEdit {
    DECLARE_DYNAMIC(CLabelEdit)
public:
    CLabelEdit(CEditableList* pList, int nRow, int nCol, const CString& strInit);
    void OnKillFocus(CWnd* pNewWnd) override;

protected:
    bool SelectsAllOnCreate() const override { return false; }
    bool HasMovingKeys() const override { return false; }
    bool NotifiesListItself() const override { return true; }
};
