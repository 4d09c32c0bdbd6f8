// Views: the window that shows a document. CView paints through OnDraw with a
// DC prepared by OnPrepareDC; CScrollView adds scroll bars over a total size
// in MM_TEXT pixels and moves the DC's origin by the scroll position.
#pragma once
#include "platform/gui/dc.h"
#include "platform/gui/frame.h"

class CDocument;
class QAbstractScrollArea;

struct CPrintInfo {
    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    void* m_lpUserData = nullptr;
    CString m_strOutputFile; // a PDF file chosen instead of a printer
    class QPrinter* m_pPrinter = nullptr;
    CRect m_rectDraw;
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
    void SetMinPage(UINT n) { m_nMinPage = n; }
    void SetMaxPage(UINT n) { m_nMaxPage = n; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    UINT GetFromPage() const { return m_nMinPage; }
    UINT GetToPage() const { return m_nMaxPage; }
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;
    CDocument* GetDocument() const { return m_pDocument; }

    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT, CFrameWnd*) {}
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Asks for the printer (Qt's print dialog, or the modal hook in tests).
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // The File Print and Print Preview commands: the page loop over
    // OnBeginPrinting, OnPrepareDC, OnPrint and OnEndPrinting.
    void OnFilePrint();
    void OnFilePrintPreview();
    // Prints every page onto `device` (a printer, a PDF writer, a preview).
    void PrintPages(class QPagedPaintDevice* device, CPrintInfo* pInfo);

    virtual BOOL IsSelected(const CObject*) const { return FALSE; }

    BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, void* pContext = nullptr) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    void OnPaint() override;
    void OnSetFocus(CWnd* pOldWnd) override;
    CFrameWnd* GetParentFrame() const { return CWnd::GetParentFrame(); }

    DECLARE_MESSAGE_MAP()

protected:
    // The document/view link, set by the document that adds the view.
    friend class CDocument;
    CDocument* m_pDocument = nullptr;

    // Builds the widget (a scroll view builds a scroll area).
    virtual QWidget* MakeWidget(QWidget* parent, QWidget** client);
    CCreateContext* m_pCreateContext = nullptr;

private:
    // Prints every page into the PDF file `path` on the paper of `printer`,
    // written as a save writes; a refusal is shown as a save's is.
    void PrintPagesToFile(class QPrinter& printer, CPrintInfo* pInfo, const CString& path);
    void ReportPrintFileRefused(const CString& path, CException* e);
};

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView();
    ~CScrollView() override;
    static const SIZE sizeDefault;

    // Total size in pixels (MM_TEXT); page and line default to a tenth of the
    // total and of the page.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const { return GetScrollPosition(); }
    void ScrollToPosition(POINT pt);
    CSize GetTotalSize() const { return m_totalDev; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    void FillOutsideRect(CDC* pDC, CBrush* pBrush);
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnSize(UINT nType, int cx, int cy) override;
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE) override;
    int GetScrollPos(int nBar) const override;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) override;
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const override;
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE) override;
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) override;
    bool HandleQtEvent(QObject* obj, QEvent* e) override;

    QAbstractScrollArea* ScrollArea() const;

protected:
    QWidget* MakeWidget(QWidget* parent, QWidget** client) override;
    void UpdateBars();
    int m_nMapMode = MM_TEXT;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    int m_trackPos[2] = {0, 0};
};
