// CTextLabel: a free comment on the diagram; CTextLabelList: the counted list.
#pragma once
#include "platform/core/platform.h"
#include "fbd/model/itembase.h"

#include <deque>

class CDC;

class CTextLabel {
public:
    CTextLabel() = default;
    virtual ~CTextLabel() = default;
    CTextLabel(const CTextLabel&) = default;
    CTextLabel& operator=(const CTextLabel&) = default;

    void Draw(CDC* pDC, int ox, int oy, int sx, int sy, float zoom);
    BOOL HitRect(const CRect& r) const;
    BOOL HitTest(int x, int y) const;
    // The label's box in diagram units: its position and the size of its last
    // drawing divided by that drawing's zoom. A label never drawn (or drawn
    // at zoom 0) gets the size its text takes at zoom 1.
    CRect Box() const;
    // Recomputes the four print pages from the position and the box.
    void UpdatePages(const CPageLayout& layout);

    BOOL m_bSelected = 0;
    int m_nX = 0;
    int m_nY = 0;
    CString m_strText;
    CRect m_rcDrawn;
    int m_nUnused1 = 0;
    int m_nUnused2 = 0;
    int m_nCharHeight = 16;
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
    int m_nPage = 0;
    int m_nPageDown = 0;
    int m_nUnused3 = 0;
    int m_nPageRight = 0;
    int m_nPageRightDown = 0;
    float m_fDrawnZoom = 0.0f;
    int m_nDrawnX = 0;
    int m_nDrawnY = 0;
    BOOL m_bPrinting = 0;
    int m_nCurPage = 0;   // the page being printed
    CPageLayout m_Layout; // page grid of the last drawing (written by the painter)
};

class CTextLabelList {
public:
    CTextLabelList() = default;
    virtual ~CTextLabelList() = default;

    int GetCount() const { return m_nCount; }
    CTextLabel& GetAt(int i) { return m_List.at(std::size_t(i)); }
    const CTextLabel& GetAt(int i) const { return m_List.at(std::size_t(i)); }
    void Add(const CTextLabel& label);
    void RemoveAt(int i);
    void RemoveAll();

    void DrawAll(CDC* pDC, int page, int ox, int oy, int sx, int sy, float zoom);
    // Prints every label that may reach into the cell of page `page` (all
    // of them for page -1); the caller clips the page to its cell.
    void PrintAll(CDC* pDC, int page, int ox, int oy, int sx, int sy, float zoom);
    int HitTest(int x, int y) const;

    int m_nCount = 0;
    std::deque<CTextLabel> m_List;
    CPageLayout m_Layout;
};
