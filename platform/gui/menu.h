// Menus and accelerator tables.
//
// A CMenu wraps a Qt menu: a menu bar is a menu whose items are pop-ups. Items
// carry their command ids; they are found by id (MF_BYCOMMAND, searching the
// pop-ups too) or by position (MF_BYPOSITION). A chosen item sends WM_COMMAND
// with its id to the window that owns the menu.
#pragma once
#include "platform/gui/wnd.h"

#include <memory>

class QMenu;
class QAction;

namespace vlm {
struct Accelerator;
}

class CMenu : public CObject {
public:
    CMenu();
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // Menu `nIDResource` of the current resource library.
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(const char* lpszResourceName);
    BOOL DestroyMenu();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    HMENU GetSafeHmenu() const;
    operator HMENU() const { return GetSafeHmenu(); }
    // The CMenu of a handle (a wrapper that lives as long as the menu).
    static CMenu* FromHandle(HMENU hMenu);

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);

    int GetMenuItemCount() const;
    // The command id at a position; 0 for a separator, 0xFFFFFFFF for a pop-up.
    UINT GetMenuItemID(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;
    // MF_CHECKED / MF_GRAYED / MF_DISABLED / MF_POPUP / MF_SEPARATOR bits; 0xFFFFFFFF when missing.
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    // The previous state (MF_ENABLED or MF_GRAYED / MF_CHECKED or MF_UNCHECKED); 0xFFFFFFFF when missing.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    DWORD CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    void SetRadioItem(UINT nPos, BOOL bOn);

    // Shows the menu at a screen point. With TPM_RETURNCMD the chosen command
    // is returned; otherwise it is posted to pWnd as WM_COMMAND. A modal hook
    // (vlm::SetModalHook) may choose the item in tests.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

    // Internal
    // The Qt menu, its items made (a loaded menu's pop-ups make theirs when
    // they open or are looked into through CMenu).
    QMenu* GetQMenu() const;
    QAction* FindAction(UINT nID, UINT nFlags, QMenu** owner = nullptr) const;
    // Marks `owner` as the window that receives the menu's commands and
    // updates its items before they open (all pop-ups below included).
    static void SetOwner(QMenu* menu, CWnd* owner);
    HMENU m_hMenu = nullptr;

private:
    QMenu* m_pMenu = nullptr;
    bool m_bOwns = false;
};

// Accelerator tables
struct HACCEL__;
typedef HACCEL__* HACCEL;
// A table of the current resource library by id; null when it has none.
HACCEL LoadAcceleratorsFromLibrary(UINT nID);
HACCEL CreateAcceleratorTable(const vlm::Accelerator* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL h);
// A key message that matches the table sends WM_COMMAND (high word 1) to hWnd; TRUE then.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);
