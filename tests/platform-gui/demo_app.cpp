/*
 * Implements a small MDI sketch application in which a document holds points, a scroll view draws
 * and edits them, and a main frame carries the tool bars and status bar. A click goes from the
 * view to the document's AddPoint, which marks the document modified and has its views repaint
 * through OnDraw. The view also writes to the main frame's status bar, in panes whose order
 * OnCreate fixes. InitInstance has to install the resource library before it makes the template
 * and the frame, since both load from it by ID.
 */
#include "tests/platform-gui/demo_app.h"

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/resourcelib.h"

#include <QCoreApplication>

namespace demo {

std::string LibraryPath()
{
    // Looked up beside the executable, so the working directory doesn't matter.
    return QCoreApplication::applicationDirPath().toStdString() + "/GuiDemo.res";
}

// ---------------------------------------------------------------- document

IMPLEMENT_DYNCREATE(CSketchDoc, CDocument)

BEGIN_MESSAGE_MAP(CSketchDoc, CDocument)
    ON_COMMAND(ID_EDIT_CLEAR, &CSketchDoc::OnEditClear)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, &CSketchDoc::OnUpdateEditClear)
END_MESSAGE_MAP()

void CSketchDoc::Serialize(CArchive& ar)
{
    // The stream is a count followed by x and y for each point: two points give 2, x0, y0, x1, y1.
    // Loading must read in this same order. With m_failSave set, the exception comes after the
    // first point is written, so an empty document still saves.
    if (ar.IsStoring()) {
        ar << DWORD(m_points.size());
        for (const CPoint& p : m_points) {
            ar << LONG(p.x) << LONG(p.y);
            if (m_failSave)
                AfxThrowArchiveException(CArchiveException::genericException);
        }
    } else {
        DWORD n = 0;
        ar >> n;
        // Loading replaces the points already held instead of adding to them.
        m_points.clear();
        for (DWORD i = 0; i < n; ++i) {
            LONG x = 0, y = 0;
            ar >> x >> y;
            m_points.push_back(CPoint(x, y));
        }
    }
}

void CSketchDoc::AddPoint(CPoint p)
{
    m_points.push_back(p);
    SetModifiedFlag();
    // No view is named as the sender, so the view that was clicked repaints as well.
    UpdateAllViews(nullptr);
}

void CSketchDoc::OnEditClear()
{
    m_points.clear();
    SetModifiedFlag();
    UpdateAllViews(nullptr);
}

void CSketchDoc::OnUpdateEditClear(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_points.empty());
}

// ---------------------------------------------------------------- view

IMPLEMENT_DYNCREATE(CSketchView, CScrollView)

BEGIN_MESSAGE_MAP(CSketchView, CScrollView)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_COMMAND(ID_VIEW_GRID, &CSketchView::OnViewGrid)
    ON_UPDATE_COMMAND_UI(ID_VIEW_GRID, &CSketchView::OnUpdateViewGrid)
    ON_COMMAND_RANGE(ID_TOOL_PEN, ID_TOOL_LINE, &CSketchView::OnTool)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_PEN, ID_TOOL_LINE, &CSketchView::OnUpdateTool)
END_MESSAGE_MAP()

void CSketchView::OnInitialUpdate()
{
    SetScrollSizes(MM_TEXT, CSize(1200, 900));
    CScrollView::OnInitialUpdate();
}

void CSketchView::OnDraw(CDC* pDC)
{
    ++m_draws;
    // Painted off screen and copied in one go, as the editors do.
    CRect client;
    GetClientRect(&client);
    CPoint org = GetScrollPosition();
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap bmp;
    // Made compatible with pDC, because mem still holds its default monochrome bitmap. The extra
    // pixel keeps the size above zero when the client area is empty.
    bmp.CreateCompatibleBitmap(pDC, client.Width() + 1, client.Height() + 1);
    CBitmap* oldBmp = mem.SelectObject(&bmp);
    // Lets the drawing below use document coordinates: scrolled to (100, 50), the point (105, 52)
    // lands on bitmap pixel (5, 2).
    mem.SetWindowOrg(org.x, org.y);
    mem.FillSolidRect(org.x, org.y, client.Width() + 1, client.Height() + 1, RGB(255, 255, 255));
    if (m_grid)
        for (int y = 0; y < 900; y += 20)
            for (int x = 0; x < 1200; x += 20)
                mem.SetPixel(x, y, RGB(128, 128, 128));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* oldPen = mem.SelectObject(&pen);
    const auto& pts = GetDocument()->m_points;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Rectangle leaves out its right and bottom edges, so -2 and +3 give a five-pixel square
        // centred on the point: x = 10 covers 8 to 12.
        mem.Rectangle(pts[i].x - 2, pts[i].y - 2, pts[i].x + 3, pts[i].y + 3);
        // The tool belongs to the view, not to the points, so line mode joins all of them in
        // order, including those added in pen mode.
        if (m_tool == ID_TOOL_LINE && i > 0) {
            mem.MoveTo(pts[i - 1]);
            mem.LineTo(pts[i]);
        }
    }
    mem.SelectObject(oldPen);
    pDC->BitBlt(org.x, org.y, client.Width(), client.Height(), &mem, org.x, org.y, SRCCOPY);
    // The bitmap stays selected until the copy is done, and is released here because bmp is
    // destroyed before mem.
    mem.SelectObject(oldBmp);
}

void CSketchView::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_lastFlags = nFlags;
    // Turns client into document coordinates: a click at (10, 20) scrolled down by 100 is stored
    // as (10, 120).
    GetDocument()->AddPoint(point + CSize(GetScrollPosition().x, GetScrollPosition().y));
}

void CSketchView::OnMouseMove(UINT nFlags, CPoint point)
{
    m_lastFlags = nFlags;
    m_lastMove = point;
    if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
        CString text;
        text.Format("Pos: %d,%d", int(point.x), int(point.y));
        frame->m_wndStatusBar.SetPaneText(1, text);
    }
}

BOOL CSketchView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_tool == ID_TOOL_LINE && nHitTest == HTCLIENT) {
        // Returning TRUE keeps the base class from setting its own cursor over the pencil.
        SetCursor(AfxGetApp()->LoadCursor(IDC_PENCIL));
        return TRUE;
    }
    return CScrollView::OnSetCursor(pWnd, nHitTest, message);
}

void CSketchView::OnContextMenu(CWnd*, CPoint pos)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_CONTEXT))
        return;
    menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, pos.x, pos.y, this);
}

BOOL CSketchView::OnPreparePrinting(CPrintInfo* pInfo)
{
    pInfo->SetMaxPage(2);
    return DoPreparePrinting(pInfo);
}

void CSketchView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // The base class is not called, so OnDraw doesn't run from here and the pages carry only the
    // header and the mask.
    m_printedPages.push_back(pInfo->m_nCurPage);
    CString header;
    header.Format("Page %u", pInfo->m_nCurPage);
    pDC->TextOut(100, 100, header);
    CBitmap mask;
    CDC mem;
    if (mask.LoadBitmap(IDB_MASK) && mem.CreateCompatibleDC(pDC)) {
        CBitmap* old = mem.SelectObject(&mask);
        // SRCAND lets the page show through white mask pixels and turns black ones black. Each of
        // the 8 x 8 pixels covers 50 x 50 units.
        pDC->StretchBlt(100, 300, 400, 400, &mem, 0, 0, 8, 8, SRCAND);
        mem.SelectObject(old);
    }
}

void CSketchView::OnViewGrid()
{
    m_grid = !m_grid;
    Invalidate();
}

void CSketchView::OnUpdateViewGrid(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_grid);
}

void CSketchView::OnTool(UINT nID)
{
    m_tool = nID;
    if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        frame->m_wndStatusBar.SetPaneText(2, nID == ID_TOOL_LINE ? "Mode: Line" : "Mode: Pen");
    // OnDraw joins the points or not depending on the tool, so a switch needs a repaint.
    Invalidate();
}

void CSketchView::OnUpdateTool(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(pCmdUI->m_nID == m_tool);
}

// ---------------------------------------------------------------- frames

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)
IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_SHOW_TEXT, &CMainFrame::OnShowText)
END_MESSAGE_MAP()

static const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_POS, ID_INDICATOR_MODE};

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_GRIPPER) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!m_wndTools.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_TOOLTIPS) ||
        !m_wndTools.LoadToolBar(IDR_TOOLS))
        return -1;
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 3))
        return -1;
    // SetIndicators has to come first, as it creates the panes set up here.
    m_wndStatusBar.SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    m_wndStatusBar.SetPaneInfo(1, ID_INDICATOR_POS, SBPS_NORMAL, 90);
    m_wndStatusBar.SetPaneInfo(2, ID_INDICATOR_MODE, SBPS_NORMAL, 90);
    // Docking needs both the bar and the frame enabled before DockControlBar. m_wndTools is not
    // enabled and keeps its place at the bottom.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

LRESULT CMainFrame::OnShowText(WPARAM wParam, LPARAM)
{
    // The sender allocated the text; the receiver frees it.
    auto* text = reinterpret_cast<CString*>(wParam);
    if (text) {
        m_shown.push_back(*text);
        m_wndStatusBar.SetPaneText(0, *text);
        delete text;
    }
    return 0;
}

// ---------------------------------------------------------------- application

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CDemoApp::OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
END_MESSAGE_MAP()

BOOL CDemoApp::InitInstance()
{
    m_hRes = LoadLibrary(LibraryPath().c_str());
    if (!m_hRes)
        return FALSE;
    AfxSetResourceHandle(m_hRes);
    SetRegistryKey("KAV");
    LoadStdProfileSettings(4);
    m_pTemplate = new CMultiDocTemplate(IDR_SKETCHTYPE, RUNTIME_CLASS(CSketchDoc), RUNTIME_CLASS(CChildFrame),
                                        RUNTIME_CLASS(CSketchView));
    AddDocTemplate(m_pTemplate);
    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME)) {
        delete frame;
        return FALSE;
    }
    m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(0, 0, 640, 480);
    CCommandLineInfo cmd;
    // Set before parsing, so a plain start opens no document while a file name on the command line
    // can still override it.
    cmd.m_nShellCommand = CCommandLineInfo::FileNothing;
    ParseCommandLine(cmd);
    return ProcessShellCommand(cmd);
}

int CDemoApp::ExitInstance()
{
    if (m_hRes)
        FreeLibrary(m_hRes);
    m_hRes = nullptr;
    return CWinApp::ExitInstance();
}

} // namespace demo
