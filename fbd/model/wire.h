// CWire: a wire from an output pin to an input pin with its bend points, print
// pages and signal state; CWireList: the counted list of wires.
#pragma once
#include "platform/core/platform.h"
#include "fbd/model/itembase.h"
#include "fbd/model/pin.h"

#include <deque>

class CDC;
class CWireLines;

class CWire {
public:
    CWire();
    virtual ~CWire() = default;
    CWire(const CWire&) = default;
    CWire& operator=(const CWire&) = default;

    // With `lines`, the wire's thin lines are gathered there with those of
    // other wires and drawn together (see CWireLines).
    void Draw(CDC* pDC, int ox, int oy, const CPinList& pins, int sx, int sy, float zoom,
              CWireLines* lines = nullptr);
    void DrawPrint(CDC* pDC, int ox, int oy, const CPinList& pins, int sx, int sy, float zoom);
    BOOL HitTest(int x, int y, const CPinList& pins) const;
    static BOOL HitSegment(int x, int y, int ax, int ay, int bx, int by);
    BOOL IsInsideRect(const CRect& r, const CPinList& pins) const;
    void Reset();
    void MarkPages(int x1, int y1, int x2, int y2);
    void MarkPrintPages(const CPinList& pins);

    // End points of the wire from the pin list; FALSE unless both are found.
    BOOL FindEnds(const CPinList& pins, CPoint& first, CPoint& second) const;
    // The default route from the input side (four bend points), computed
    // from the end pins and the input block's input count.
    BOOL MakeDefaultRoute(const CPinList& pins, std::deque<POINT>& route) const;
    // The pen colour for the wire's state.
    COLORREF PenColor() const;
    // Every point of the drawn path: first end, bends, second end.
    BOOL Path(const CPinList& pins, std::deque<CPoint>& path) const;
    // Whether a segment of the wire as it prints (its default route where it
    // has no bends) lies in the rectangle `area` of diagram units.
    bool PrintsIn(const CPinList& pins, const CRect& area) const;

    CString m_strSource;
    CString m_strTarget;
    BOOL m_bSelected = 0;
    int m_nSourcePin = 0;
    int m_nTargetPin = 0;
    std::deque<POINT> m_Bends;
    int m_nCurPage = 0;
    int m_nStartPage = 0;
    int m_nEndPage = 0;
    BOOL m_bPrinting = 0;
    int m_PageFlags[64];
    BOOL m_bSignal = 0;
    BOOL m_bSimDisplay = 0;

    // Kept for simulation and monitoring (not in the program file).
    BOOL m_bMonitorDisplay = 0;
    BOOL m_bLive = 0;       // while set the wire shows its signal: green on, red off
    int m_nValue = 0;       // the source's value, for display
    CString m_strValue;     // value text shown beside the wire
    CPageLayout m_Layout;   // page grid of the last drawing (written by the painter)
    const CBlockList* m_pBlocks = nullptr; // the diagram's blocks, for the default route

private:
    void UpdateEndPages(const CPoint& first, const CPoint& second);
};

class CWireList {
public:
    CWireList() = default;
    virtual ~CWireList() = default;

    int GetCount() const { return m_nCount; }
    CWire& GetAt(int i) { return m_List.at(std::size_t(i)); }
    const CWire& GetAt(int i) const { return m_List.at(std::size_t(i)); }
    void Add(const CWire& wire);
    void RemoveAt(int i);
    void RemoveAll();

    void DrawAll(CDC* pDC, int page, int ox, int oy, const CPinList& pins, int sx, int sy, float zoom);
    void PrintAll(CDC* pDC, int page, int ox, int oy, const CPinList& pins, int sx, int sy, float zoom);
    int HitTest(int x, int y, const CPinList& pins) const;
    void MarkPrintPages(const CPinList& pins);

    int m_nCount = 0;
    std::deque<CWire> m_List;
    CPageLayout m_Layout;                  // handed to every wire drawn through the list
    const CBlockList* m_pBlocks = nullptr; // handed likewise
};
