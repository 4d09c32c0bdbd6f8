// CItemBase: the base of every diagram block, and CBlockList, the counted
// list of block pointers that a diagram holds.
#pragma once
#include "platform/core/platform.h"
#include "fbd/model/dib.h"

#include <deque>
#include <memory>
#include <vector>

class CDC;
struct KeptValues;

// The print-page grid of a diagram: pages of width x height diagram units,
// pagesDown pages per column, numbered from 1 down each column first.
struct CPageLayout {
    int m_nPageWidth = 1090;
    int m_nPageHeight = 680;
    int m_nPagesDown = 1;
    int m_nPagesAcross = 1;

    // Page of a diagram point; 0 for a point left of or above the grid.
    int PageOf(int x, int y) const;
    // The page an item whose point is (x, y) stands on: its column times the
    // pages down plus its row plus 1, column and row as integer division
    // gives them. The program file stores it with every block and label.
    int HomePageOf(int x, int y) const;
    // The cell of page `page` (numbered down each column first), in diagram
    // units.
    CRect CellOf(int page) const;
};

class CItemBase;
// Writes into `copy` the values block `from` kept from a run, so that a copy
// made during a simulation or monitoring holds the diagram's own values.
void PutOwnValues(const CItemBase& from, CItemBase& copy);

class CItemBase : public CObject {
    DECLARE_DYNCREATE(CItemBase)
public:
    CItemBase();
    ~CItemBase() override;

    CItemBase& operator=(const CItemBase&) = delete;

    // A new copy of the block; the base has none. Every block class clones
    // through its copy constructor (CopyOf): the compiler copies each member
    // of the class's own, the base keeps its shared fields (see the copy
    // constructor), and ClearRunState clears what the copy must not carry.
    virtual CItemBase* Clone();
    // Clears the class's own run state in a fresh copy: simulation working
    // values and front-panel flags, which belong to the original alone.
    virtual void ClearRunState() {}
    void SetName(CString text) { m_strName = text; }
    void SetLabel(CString text) { m_strLabel = text; }
    void SetValueText(CString text) { m_strValue = text; }
    virtual void Draw(CDC* pDC, int ox, int oy, int sx, int sy, float zoom);
    virtual void DrawPrint(CDC* pDC, int ox, int oy, int sx, int sy, float zoom);

    // Hit tests in diagram units; right and bottom edges excluded.
    BOOL HitTest(int x, int y) const;
    BOOL HitRect(const CRect& r) const;

    // The block's box in diagram units: 60 x 60 (split points 48 x 24,
    // PID, MX and AR 60 x 120).
    CSize BoxSize() const;
    // Where the block's drawing puts its picture and each of its texts
    // (label, name, value lines) at its present place, in diagram units; the
    // value lines as the last screen drawing measured them.
    struct DrawnParts {
        CRect Picture;
        std::vector<CRect> Texts;
    };
    DrawnParts PartsDrawn() const;
    // The rectangle that HitTest answers for.
    CRect HitBox() const;

    // Recomputes the four print pages of the block from its position and box
    // and the given layout; a neighbour page the block does not reach is 0.
    void UpdatePages(const CPageLayout& layout);
    // The scroll shift that moves page m_nCurPage's cell to the origin while
    // printing: (dx, dy) in device units; (0, 0) without a page.
    CSize PrintPageShift(const CPageLayout& layout, float zoom) const;
    // Whether the block's drawing (its picture and every text above, below
    // and beside it) may reach into the rectangle `area` (diagram units):
    // its box grown by kTextReach on every side.
    bool MayReach(const CRect& area) const;

    // The mode member of the block's class (timer, counter, comparator, ramp
    // and the others that have one); 0 for classes without a mode.
    virtual int GetMode() const { return 0; }

    // The width of a block's picture, in diagram units, and the pixels the
    // resource library's pictures give it.
    static constexpr int kPictureWidth = 60;
    static constexpr int kPicturePixels = 48;
    // The view's zoom at start and after Zoom Back: the pictures' pixels one
    // to one. Paper sets the diagram's texts as the screen does at it.
    static constexpr float kStandardZoom = float(kPicturePixels) / float(kPictureWidth);
    // How far beyond its box a block's texts may reach, in diagram units:
    // the label and name above, the value lines below, a long text to
    // either side.
    static constexpr int kTextReach = 200;
    // Where the screen drawing puts a diagram coordinate (the pixel it
    // starts in, after the scroll position and the page's offset in the
    // window) and how many pixels it gives a length.
    static int ScreenPixel(int unit, float zoom, int scroll, int offset)
    {
        return int(zoom * float(unit) - float(scroll) + float(offset));
    }
    static int ScreenLength(int units, float zoom) { return int(zoom * float(units)); }

    CDib m_Dib;
    float m_fScale = 1.0f;
    BOOL m_bSelected = 0;
    int m_nType = 0;
    CString m_strName;
    CString m_strLabel;
    CString m_strValue;
    int m_nX = 0;
    int m_nY = 20;
    int m_nPrevOutput = 0;
    int m_nOutput = 0;
    BOOL m_bEvaluated = 0;
    BOOL m_bVisiting = 0;
    int m_nPinCount = 0;
    int m_nPage = 0;
    int m_nPageBelow = 0;
    int m_nCurPage = 0;
    int m_nPageRight = 0;
    int m_nPageDiag = 0;
    BOOL m_bPrinting = 0;
    BOOL m_bSimDisplay = 0;
    BOOL m_bMonitorDisplay = 0;

    // Kept for the editor's other parts (not in the program file).
    int m_nDrawnX = 0;          // device x of the last screen drawing
    int m_nDrawnY = 0;          // device y of the last screen drawing
    // What the last screen drawing covered, texts included, in diagram units
    // from the block's point.
    CRect m_DrawnExtent = CRect(0, 0, 60, 60);
    // The value lines of the last screen drawing, likewise; empty without.
    CRect m_DrawnValue = CRect(0, 0, 0, 0);
    BOOL m_bLaidOut = 0;        // set by automatic alignment once it placed the block
    BOOL m_bEdge = 0;           // a set flag keeps a click from switching the block
    BOOL m_bHold = 0;           // while set the simulation keeps the value written for this scan
    float m_fCurValue = 0.0f;   // current value as the monitor shows it
    CPageLayout m_Layout;       // page grid the block was last drawn with (written by the painter)
    // The values a simulation or monitoring wrote over, as the block held
    // them before (CRunValues); null when there are none. A copy does not
    // take them: it takes the values themselves (PutOwnValues).
    std::unique_ptr<KeptValues> m_pKept;

protected:
    // A copy keeps the shared fields: scale, pin count, type, position, label,
    // name and value text. The rest of the base (selection, picture, outputs,
    // evaluation marks, pages, drawing and display state) starts as
    // constructed: it describes the original on screen and in a run.
    CItemBase(const CItemBase& other);

    // The clone of every block class.
    template <class T>
    static CItemBase* CopyOf(const T& block)
    {
        CItemBase* copy = new T(block);
        copy->ClearRunState();
        PutOwnValues(block, *copy);
        return copy;
    }

    // Pieces of the drawing that the block classes share.
    struct DrawContext;
    void BeginDraw(DrawContext& ctx, CDC* pDC, int ox, int oy, int sx, int sy, float zoom, bool print);
    void EndDraw(DrawContext& ctx);
    void DrawNameAndLabel(DrawContext& ctx);
    // One text above the block, `left` units right of its point and `rise`
    // above it.
    void TextAbove(DrawContext& ctx, const CString& text, int left, int rise);
    void DrawPicture(DrawContext& ctx, UINT bitmapId, int w, int h, int srcW, int srcH);
    // The value lines below the block; their size in device units.
    CSize DrawValueText(DrawContext& ctx, const CString& text, int below);
    void DrawSelection(DrawContext& ctx, int w, int h);
    // The whole drawing of a block, the same on the screen and on paper:
    // texts above, the picture filling the block's box, value lines below,
    // selection handles. What differs by device (print):
    //   picture     screen: the library's bitmap | paper: loaded afresh as a
    //               device-independent bitmap (m_Dib)
    //   font        screen: sized for the window | paper: the 96 dpi reference
    //   layout      screen: notes what it covered (m_DrawnExtent) | paper: no
    // and the caller's picture choice (ChoosePicture: on paper an output that
    // is on shows its picture without a display flag).
    void DrawBlock(CDC* pDC, int ox, int oy, int sx, int sy, float zoom, bool print, UINT picture,
                   const CString& value);

public:
    // Picture id by output and display state (normal, simulation, monitoring).
    UINT ChoosePicture(UINT normal, UINT sim, UINT monitor, bool print) const;
};

// Defines a block class's Clone: a copy through its copy constructor.
#define IMPLEMENT_CLONE(name)                                                                                    \
    CItemBase* name::Clone() { return CopyOf(*this); }

class CBlockList {
public:
    CBlockList() = default;
    virtual ~CBlockList() = default;

    int GetCount() const { return m_nCount; }
    CItemBase* GetAt(int i) const;
    void Add(CItemBase* p);
    void InsertAt(int i, CItemBase* p);
    // Takes the entry out of the list; the block itself is not freed.
    CItemBase* RemoveAt(int i);
    void RemoveAll();
    // Frees every block of the list and empties it (for the list's owner).
    void DeleteAll();
    int FindByName(const CString& name) const;

    void DrawAll(CDC* pDC, int page, int ox, int oy, int sx, int sy, float zoom);
    void PrintAll(CDC* pDC, int page, int ox, int oy, int sx, int sy, float zoom);
    int HitTest(int x, int y) const;

    int m_nCount = 0;
    std::deque<CItemBase*> m_List;
    CPageLayout m_Layout; // handed to every block drawn through the list
};
