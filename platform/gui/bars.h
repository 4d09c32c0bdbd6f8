// Control bars of a frame: tool bars (CToolBar) and the status bar (CStatusBar).
//
// A tool bar is loaded from the resource library (button size, picture strip,
// command ids); its buttons send their commands to the frame and take their
// state from the update handlers on idle. It docks at a side of its frame or
// floats in a small tool window. The status bar shows panes named by their
// indicator ids, each first showing the string of its id.
#pragma once
#include "platform/gui/frame.h"

class QToolBar;
class QStatusBar;
class QLabel;
class QAction;
class QIcon;
namespace vlm {
struct Picture;
}

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;
    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD dwStyle);
    void EnableDocking(DWORD dwDockStyle);
    DWORD m_dwDockStyle = 0;
    BOOL IsFloating() const { return m_bFloating; }
    BOOL IsVisible() const { return IsWindowVisible(); }
    CFrameWnd* GetDockingFrame() const;
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    void OnDestroy() override;

    // The window holding the bar: the frame's dock area, or the container in
    // the floating mini frame (whose parent is the CMiniFrameWnd).
    CWnd* m_pDockBar = nullptr;
    CFrameWnd* m_pDockSite = nullptr;

    // Internal
    void SetFloatingState(bool floating, CWnd* dockBar) { m_bFloating = floating; m_pDockBar = dockBar; }

protected:
    DWORD m_dwBarStyle = 0;
    bool m_bFloating = false;
};

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);
    // Buttons, pictures and tool tips of tool bar `nIDResource` of the library.
    BOOL LoadToolBar(UINT nIDResource);
    BOOL LoadToolBar(const char* lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource);
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    int GetCount() const;
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    // The desktop theme's icon of that name (freedesktop naming, such as
    // "document-save") for a button; the bar's own picture stays where the
    // theme has none.
    void SetButtonThemeIcon(int nIndex, const char* themeName);
    BOOL SetButtonText(int nIndex, const char* lpszText);
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    QToolBar* Bar() const;
    QAction* ActionAt(int nIndex) const;

    // What the command updates set on a button whose widget is not made yet;
    // the widget starts from it.
    struct ButtonState {
        bool enabled = true;
        bool checkable = false;
        bool checked = false;
    };

protected:
    bool HandleQtEvent(QObject* obj, QEvent* e) override;

private:
    // Rebuilds the buttons now if the bar is shown, else when it is first
    // shown: most bars start hidden (the palettes; the document's bars
    // before a document is open), and a button costs its picture and widget.
    void Rebuild();
    void BuildButtons();
    // Takes the buttons' widgets off the bar, keeping their states.
    void DropButtons();
    // The buttons as they stand: built now if they were waiting.
    void EnsureButtons() const;
    bool m_bButtonsWaiting = false;
    // The library picture the waiting buttons take their pictures from.
    UINT m_nWaitingBitmap = 0;
    bool DecodeStrip(const vlm::Picture& pic);
    struct Button {
        UINT id = 0;
        UINT style = 0;
        int image = -1;
        QAction* action = nullptr;
        ButtonState state; // while action is null
        CString themeIcon;
    };
    // A button's picture: the desktop theme's icon where one is named and
    // the theme has it, else the bar's own picture.
    QIcon ButtonIcon(const Button& b) const;
    std::vector<Button> m_buttons;
    std::vector<class QImage*> m_images;
    SIZE m_sizeButton{23, 22};
    SIZE m_sizeImage{16, 15};
    void ClearImages();
};

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                  UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id; a pane first shows the string of its id (ID_SEPARATOR: empty).
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return int(m_panes.size()); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    // cxWidth is the width of the pane's text area in pixels; a text wider
    // than that widens the pane while it shows, so no pane cuts its text.
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    BOOL SetPaneText(int nIndex, const char* lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    QStatusBar* Bar() const;
    QLabel* PaneLabel(int nIndex) const;

    // A command's prompt (a tool bar button or menu item under the pointer)
    // shows in the first pane in place of its text, the other panes keep
    // theirs; an empty prompt gives the first pane its own text back.
    void ShowPrompt(const CString& prompt);
    bool IsPrompting() const { return m_bPrompting; }

private:
    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        CString text;
        QLabel* label = nullptr;
    };
    std::vector<Pane> m_panes;
    QWidget* m_pPaneBox = nullptr;
    CString m_prompt;
    bool m_bPrompting = false;
    void ApplyPane(int nIndex);
};

// Loads the tool-tip text of a command: the part after '\n' of its string.
CString AfxCommandToolTip(UINT nID);
// Loads the status-bar prompt of a command: its string up to the '\n'.
CString AfxCommandPrompt(UINT nID);
