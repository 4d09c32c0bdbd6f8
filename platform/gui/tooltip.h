// CToolTipCtrl: tips shown over parts of windows. A tool is a rectangle of a
// window (or the whole window) with its text; RelayEvent passes mouse
// messages in, Update shows the tip at once. Used by the views for short notes
// (for example why a connection is refused).
#pragma once
#include "platform/gui/wnd.h"

#include <vector>

enum : UINT { TTM_ACTIVATE = WM_USER + 1, TTM_SETDELAYTIME = WM_USER + 3, TTM_ADDTOOL = WM_USER + 4,
    TTM_DELTOOL = WM_USER + 5, TTM_RELAYEVENT = WM_USER + 7, TTM_UPDATETIPTEXT = WM_USER + 12,
    TTM_GETTOOLCOUNT = WM_USER + 13, TTM_POP = WM_USER + 28, TTM_UPDATE = WM_USER + 29 };
enum : UINT { TTF_IDISHWND = 0x0001, TTF_CENTERTIP = 0x0002, TTF_SUBCLASS = 0x0010, TTF_TRACK = 0x0020,
    TTF_ABSOLUTE = 0x0080, TTS_ALWAYSTIP = 0x01, TTS_NOPREFIX = 0x02 };
#define LPSTR_TEXTCALLBACK ((char*)-1)

struct TOOLINFO {
    UINT cbSize = sizeof(TOOLINFO);
    UINT uFlags = 0;
    HWND hwnd = nullptr;
    UINT_PTR uId = 0;
    RECT rect;
    HINSTANCE hinst = nullptr;
    char* lpszText = nullptr;
    LPARAM lParam = 0;
};
typedef TOOLINFO* LPTOOLINFO;

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl();
    ~CToolTipCtrl() override;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    BOOL AddTool(CWnd* pWnd, const char* lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr,
                 UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    int GetToolCount() const { return int(m_tools.size()); }
    void UpdateTipText(const char* lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void Activate(BOOL bActivate);
    void RelayEvent(LPMSG lpMsg);
    // Shows the tip of the tool under the pointer now (hides it when there is none).
    void Update();
    void Pop();
    void SetDelayTime(UINT) {}
    int SetMaxTipWidth(int w) { int o = m_maxWidth; m_maxWidth = w; return o; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The text on screen now (empty when no tip shows).
    const CString& ShownText() const { return m_shown; }

private:
    struct Tool {
        CWnd* wnd = nullptr;
        std::uint64_t serial = 0;
        UINT_PTR id = 0;
        CRect rect;
        bool wholeWindow = true;
        CString text;
    };
    Tool* ToolAt(CWnd* wnd, CPoint clientPt);
    void Show(Tool* t, CWnd* wnd);
    std::vector<Tool> m_tools;
    bool m_active = true;
    int m_maxWidth = -1;
    CString m_shown;
};
