// Control notifications: WM_NOTIFY headers, the notification message-map
// entries and the calls that deliver notifications to a control's parent.
//
//   ON_NOTIFY(NM_CLICK, IDC_TREE, &CMyDlg::OnClickTree)   void OnClickTree(NMHDR*, LRESULT*)
//   ON_NOTIFY_RANGE(LVN_ITEMCHANGED, IDC_A, IDC_B, &CMyDlg::OnItemChanged)   void (UINT id, NMHDR*, LRESULT*)
//   ON_NOTIFY_REFLECT(NM_DBLCLK, &CMyList::OnDblClk)     in the control's own map
//   ON_CONTROL_REFLECT(EN_CHANGE, &CMyEdit::OnChange)    void OnChange()
//
// A notification is first offered to the control itself (its OnChildNotify and
// its reflection entries); when the control does not take it, the parent's map
// gets it by the control's id.
#pragma once
#include "platform/gui/cmdtarget.h"

struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};
typedef NMHDR* LPNMHDR;

// Common notification codes (negative numbers, as UINT)
enum : UINT {
    NM_CLICK = 0U - 2, NM_DBLCLK = 0U - 3, NM_RETURN = 0U - 4, NM_RCLICK = 0U - 5, NM_RDBLCLK = 0U - 6,
    NM_SETFOCUS = 0U - 7, NM_KILLFOCUS = 0U - 8, NM_CUSTOMDRAW = 0U - 12,
    UDN_DELTAPOS = 0U - 722,
};

namespace vlm {

// The notification being delivered (valid while its handlers run).
struct NotifyState {
    NMHDR* hdr = nullptr;
    LRESULT* result = nullptr;
};
NotifyState& CurrentNotify();

// The id under which a control finds its own reflection entries.
inline constexpr UINT kReflectId = 0xFFFFFFFEu;

template <typename T>
MsgEntry MakeNotify(UINT code, UINT a, UINT b, void (T::*fn)(NMHDR*, LRESULT*))
{
    return {MsgEntry::Control, a, b, code, [fn](CCmdTarget* t, UINT, WPARAM, LPARAM, CCmdUI*) -> LRESULT {
                NotifyState& n = CurrentNotify();
                LRESULT dummy = 0;
                (static_cast<T*>(t)->*fn)(n.hdr, n.result ? n.result : &dummy);
                return TRUE;
            }};
}
template <typename T>
MsgEntry MakeNotifyRange(UINT code, UINT a, UINT b, void (T::*fn)(UINT, NMHDR*, LRESULT*))
{
    return {MsgEntry::Control, a, b, code, [fn](CCmdTarget* t, UINT nID, WPARAM, LPARAM, CCmdUI*) -> LRESULT {
                NotifyState& n = CurrentNotify();
                LRESULT dummy = 0;
                (static_cast<T*>(t)->*fn)(nID, n.hdr, n.result ? n.result : &dummy);
                return TRUE;
            }};
}

// Delivers WM_COMMAND notification `code` of control `ctrl` to its parent
// (reflected to the control first). Nothing is sent while the parent's data
// is being exchanged.
void NotifyCommand(CWnd* ctrl, UINT code);
// Delivers a WM_NOTIFY notification (hdr's hwndFrom, idFrom and code are
// filled in from ctrl when empty); the handlers' result.
LRESULT NotifyParent(CWnd* ctrl, NMHDR* hdr);
// Sends WM_HSCROLL or WM_VSCROLL of a slider, spin button or scroll bar.
void NotifyScroll(CWnd* ctrl, bool vertical, UINT code, int pos);

// While alive, no notification of any control below `wnd` is delivered.
class NotifySuppressor {
public:
    explicit NotifySuppressor(CWnd* wnd);
    ~NotifySuppressor();
    NotifySuppressor(const NotifySuppressor&) = delete;
    NotifySuppressor& operator=(const NotifySuppressor&) = delete;

private:
    CWnd* m_wnd;
};
bool NotificationsSuppressed(const CWnd* wnd);

// UpdateData of any window: runs its DoDataExchange with the notifications of
// its controls held back; FALSE when a value was refused.
BOOL ExchangeData(CWnd* wnd, BOOL bSaveAndValidate);

} // namespace vlm

#define ON_NOTIFY(code, id, fn) vlm::MakeNotify<ThisClass>(code, id, id, fn),
#define ON_NOTIFY_RANGE(code, a, b, fn) vlm::MakeNotifyRange<ThisClass>(code, a, b, fn),
#define ON_NOTIFY_REFLECT(code, fn) vlm::MakeNotify<ThisClass>(code, vlm::kReflectId, vlm::kReflectId, fn),
#define ON_CONTROL_REFLECT(code, fn) vlm::MakeControl<ThisClass>(code, vlm::kReflectId, vlm::kReflectId, fn),
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_STN_DBLCLK(id, fn) ON_CONTROL(STN_DBLCLK, id, fn)
#define ON_WM_DRAWITEM()
#define ON_WM_CTLCOLOR()
#define ON_WM_GETDLGCODE()
#define ON_WM_NCDESTROY()
