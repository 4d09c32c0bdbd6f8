// Command targets and message maps.
//
// Every window, document and the application is a CCmdTarget. A class lists the
// commands and messages it takes in a message map:
//
//   // in the class:   DECLARE_MESSAGE_MAP()
//   BEGIN_MESSAGE_MAP(CMyView, CScrollView)
//       ON_COMMAND(ID_ZOOM_IN, &CMyView::OnZoomIn)
//       ON_UPDATE_COMMAND_UI(ID_ZOOM_IN, &CMyView::OnUpdateZoomIn)
//       ON_COMMAND_RANGE(33040, 33041, &CMyView::OnLanguage)
//       ON_MESSAGE(WM_USER + 10, &CMyView::OnStopMonitor)
//   END_MESSAGE_MAP()
//
// Each entry keeps a typed member-function pointer; a wrong signature is a
// compile error. A map also searches its base class's map. Window messages
// such as WM_PAINT or WM_LBUTTONDOWN need no entry: they reach the virtual
// On... handlers of CWnd directly (ON_WM_PAINT() and friends are accepted and
// do nothing, so maps read as usual).
#pragma once
#include "platform/gui/wintypes.h"

#include <functional>
#include <initializer_list>
#include <vector>

class CCmdTarget;
class CCmdUI;
class CMenu;
class CWnd;

namespace vlm {

struct MsgEntry {
    enum Kind { Command, CommandEx, CommandRange, UpdateUI, UpdateUIRange, Message, Control } kind;
    UINT first = 0;   // command id, first id of a range, or message number
    UINT last = 0;    // last id of a range
    UINT code = 0;    // notification code (Control entries)
    // Calls the handler on `target`; for CommandEx/Message entries the result matters.
    std::function<LRESULT(CCmdTarget* target, UINT id, WPARAM w, LPARAM l, CCmdUI* ui)> call;
};

struct MessageMap {
    const MessageMap* (*base)();
    std::vector<MsgEntry> entries;
};

template <typename T>
MsgEntry MakeCommand(UINT id, void (T::*fn)())
{
    return {MsgEntry::Command, id, id, 0, [fn](CCmdTarget* t, UINT, WPARAM, LPARAM, CCmdUI*) -> LRESULT {
                (static_cast<T*>(t)->*fn)();
                return TRUE;
            }};
}
template <typename T>
MsgEntry MakeCommandEx(UINT id, BOOL (T::*fn)(UINT))
{
    return {MsgEntry::CommandEx, id, id, 0, [fn](CCmdTarget* t, UINT nID, WPARAM, LPARAM, CCmdUI*) -> LRESULT {
                return (static_cast<T*>(t)->*fn)(nID);
            }};
}
template <typename T>
MsgEntry MakeCommandRange(UINT a, UINT b, void (T::*fn)(UINT))
{
    return {MsgEntry::CommandRange, a, b, 0, [fn](CCmdTarget* t, UINT nID, WPARAM, LPARAM, CCmdUI*) -> LRESULT {
                (static_cast<T*>(t)->*fn)(nID);
                return TRUE;
            }};
}
template <typename T>
MsgEntry MakeCommandRangeEx(UINT a, UINT b, BOOL (T::*fn)(UINT))
{
    return {MsgEntry::CommandEx, a, b, 0, [fn](CCmdTarget* t, UINT nID, WPARAM, LPARAM, CCmdUI*) -> LRESULT {
                return (static_cast<T*>(t)->*fn)(nID);
            }};
}
template <typename T>
MsgEntry MakeUpdate(UINT a, UINT b, void (T::*fn)(CCmdUI*))
{
    return {MsgEntry::UpdateUI, a, b, 0, [fn](CCmdTarget* t, UINT, WPARAM, LPARAM, CCmdUI* ui) -> LRESULT {
                (static_cast<T*>(t)->*fn)(ui);
                return TRUE;
            }};
}
template <typename T>
MsgEntry MakeMessage(UINT msg, LRESULT (T::*fn)(WPARAM, LPARAM))
{
    return {MsgEntry::Message, msg, msg, 0, [fn](CCmdTarget* t, UINT, WPARAM w, LPARAM l, CCmdUI*) -> LRESULT {
                return (static_cast<T*>(t)->*fn)(w, l);
            }};
}
template <typename T>
MsgEntry MakeControl(UINT code, UINT a, UINT b, void (T::*fn)())
{
    return {MsgEntry::Control, a, b, code, [fn](CCmdTarget* t, UINT, WPARAM, LPARAM, CCmdUI*) -> LRESULT {
                (static_cast<T*>(t)->*fn)();
                return TRUE;
            }};
}
template <typename T>
MsgEntry MakeControlRange(UINT code, UINT a, UINT b, void (T::*fn)(UINT))
{
    return {MsgEntry::Control, a, b, code, [fn](CCmdTarget* t, UINT nID, WPARAM, LPARAM, CCmdUI*) -> LRESULT {
                (static_cast<T*>(t)->*fn)(nID);
                return TRUE;
            }};
}

} // namespace vlm

#define DECLARE_MESSAGE_MAP()                                                                                    \
protected:                                                                                                       \
    static const vlm::MessageMap* GetThisMessageMap();                                                           \
    const vlm::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                   \
    const vlm::MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }                      \
    const vlm::MessageMap* theClass::GetThisMessageMap()                                                         \
    {                                                                                                            \
        using ThisClass = theClass;                                                                              \
        using TheBaseClass = baseClass;                                                                          \
        static const vlm::MessageMap s_map{&TheBaseClass::GetThisMessageMap, {

#define END_MESSAGE_MAP()                                                                                        \
        }};                                                                                                      \
        (void)sizeof(ThisClass);                                                                                 \
        return &s_map;                                                                                           \
    }

#define ON_COMMAND(id, fn) vlm::MakeCommand<ThisClass>(id, fn),
#define ON_COMMAND_EX(id, fn) vlm::MakeCommandEx<ThisClass>(id, fn),
#define ON_COMMAND_RANGE(a, b, fn) vlm::MakeCommandRange<ThisClass>(a, b, fn),
#define ON_COMMAND_EX_RANGE(a, b, fn) vlm::MakeCommandRangeEx<ThisClass>(a, b, fn),
#define ON_UPDATE_COMMAND_UI(id, fn) vlm::MakeUpdate<ThisClass>(id, id, fn),
#define ON_UPDATE_COMMAND_UI_RANGE(a, b, fn) vlm::MakeUpdate<ThisClass>(a, b, fn),
#define ON_MESSAGE(msg, fn) vlm::MakeMessage<ThisClass>(msg, fn),
#define ON_CONTROL(code, id, fn) vlm::MakeControl<ThisClass>(code, id, id, fn),
#define ON_CONTROL_RANGE(code, a, b, fn) vlm::MakeControlRange<ThisClass>(code, a, b, fn),
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(CBN_DBLCLK, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)

// Window messages reach the virtual On... handlers without an entry.
#define ON_WM_CREATE()
#define ON_WM_DESTROY()
#define ON_WM_CLOSE()
#define ON_WM_SIZE()
#define ON_WM_MOVE()
#define ON_WM_PAINT()
#define ON_WM_ERASEBKGND()
#define ON_WM_TIMER()
#define ON_WM_LBUTTONDOWN()
#define ON_WM_LBUTTONUP()
#define ON_WM_LBUTTONDBLCLK()
#define ON_WM_RBUTTONDOWN()
#define ON_WM_RBUTTONUP()
#define ON_WM_RBUTTONDBLCLK()
#define ON_WM_MOUSEMOVE()
#define ON_WM_MOUSEWHEEL()
#define ON_WM_MOUSELEAVE()
#define ON_WM_KEYDOWN()
#define ON_WM_KEYUP()
#define ON_WM_CHAR()
#define ON_WM_SETCURSOR()
#define ON_WM_CONTEXTMENU()
#define ON_WM_HSCROLL()
#define ON_WM_VSCROLL()
#define ON_WM_SETFOCUS()
#define ON_WM_KILLFOCUS()
#define ON_WM_SYSCOMMAND()
#define ON_WM_DROPFILES()
#define ON_WM_ACTIVATE()
#define ON_WM_ACTIVATEAPP()
#define ON_WM_CANCELMODE()
#define ON_WM_SHOWWINDOW()
#define ON_WM_WINDOWPOSCHANGED()
#define ON_WM_INITMENUPOPUP()

// Handler-lookup information: OnCmdMsg with a non-null `info` only asks whether
// a handler exists and calls nothing.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Routes command `nID`. nCode is CN_COMMAND, CN_UPDATE_COMMAND_UI (pExtra is
    // the CCmdUI*) or a control notification code. TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Runs the ON_MESSAGE handler for `message`; FALSE when this map has none.
    BOOL DispatchMapMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

protected:
    static const vlm::MessageMap* GetThisMessageMap();
    virtual const vlm::MessageMap* GetMessageMap() const;
};

// The state of one menu item, tool-bar button or status pane while update
// handlers run. Handlers call Enable, SetCheck, SetRadio and SetText.
class CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(const char* lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Runs the update handler of m_nID through `target`'s routing. When no
    // handler exists and bDisableIfNoHndler is set, the item is enabled only if
    // some target handles the command itself. TRUE when a handler ran.
    BOOL DoUpdate(CCmdTarget* target, BOOL bDisableIfNoHndler);
};
