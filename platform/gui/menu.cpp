/*
 * Implements Windows-style menus and accelerator tables on top of Qt menus. A CMenu wraps a QMenu
 * whose address doubles as the HMENU, and dynamic properties on the Qt objects record the wrapper,
 * the owner window and whether signals are connected. Pop-ups of a loaded menu keep their items
 * waiting until they are opened or searched, so lookups go through Fill or ItemsOf first. A
 * triggered item finds its owner at that moment and sends it WM_COMMAND. TrackPopupMenu runs a
 * pop-up and returns or posts the chosen id, and TranslateAccelerator turns key messages into the
 * same command.
 */
#include "platform/gui/frame.h"
#include "platform/gui/bars.h"
#include "platform/gui/dcimpl.h"
#include "platform/gui/modal.h"
#include "platform/core/resourcelib.h"
#include "platform/gui/wndimpl.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPointer>

#include <vector>

namespace {

constexpr const char* kMenuWrapper = "vlmMenu";
constexpr const char* kOwner = "vlmOwner";
// Stored beside the owner's address because a new window can be created at the address of a
// destroyed one; the serial tells them apart.
constexpr const char* kOwnerSerial = "vlmOwnerSerial";
constexpr const char* kConnected = "vlmConnected";
constexpr const char* kRadio = "vlmRadio";

// An action without data, such as a separator or the entry of a pop-up, gives 0. Callers therefore
// check the kind of item before relying on the id.
UINT ActionId(const QAction* a)
{
    return a->data().toUInt();
}

// Gives null when no owner was set or when the window is no longer live. The stored pointer is not
// dereferenced here; address and serial are handed to IsLiveWindow first.
CWnd* OwnerOf(const QObject* o)
{
    QVariant v = o->property(kOwner);
    if (!v.isValid())
        return nullptr;
    auto* w = reinterpret_cast<CWnd*>(v.value<quintptr>());
    auto serial = o->property(kOwnerSerial).value<quint64>();
    return vlm::IsLiveWindow(w, serial) ? w : nullptr;
}

// The property makes repeated calls harmless: a second connection would send each command twice.
// The owner is looked up when the action fires, so a later SetOwner takes effect without
// reconnecting, and a destroyed owner receives nothing.
void ConnectAction(QAction* a)
{
    if (a->property(kConnected).isValid() || a->isSeparator() || a->menu())
        return;
    a->setProperty(kConnected, true);
    QObject::connect(a, &QAction::triggered, a, [a]() {
        if (CWnd* owner = OwnerOf(a))
            owner->SendMessage(WM_COMMAND, MAKEWPARAM(ActionId(a), 0), 0);
    });
}

// Lets the owner update item states just before the pop-up appears. As with actions, a property
// guards against connecting twice and the owner is looked up at the time of opening.
void ConnectMenu(QMenu* m)
{
    if (m->property(kConnected).isValid())
        return;
    m->setProperty(kConnected, true);
    QObject::connect(m, &QMenu::aboutToShow, m, [m]() {
        if (CWnd* owner = OwnerOf(m))
            owner->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(m)), 0, FALSE);
    });
}

// When the source has no owner the target keeps whatever it had, so copying never erases an owner.
void CopyOwner(QObject* from, QObject* to)
{
    QVariant v = from->property(kOwner);
    if (!v.isValid())
        return;
    to->setProperty(kOwner, v);
    to->setProperty(kOwnerSerial, from->property(kOwnerSerial));
}

QString ItemText(const char* text)
{
    return vlm::ToQString(text ? text : "");
}

// An item shows a mark only while checked: an unchecked item draws nothing
// before its text (the toolkit would draw an empty box for it).
void SetMark(QAction* a, bool on)
{
    // The order matters: an action must be checkable before it can be checked, and it is unchecked
    // before that ability is taken away. Setting the mark does not emit triggered, so no
    // WM_COMMAND results.
    if (on)
        a->setCheckable(true);
    a->setChecked(on);
    if (!on)
        a->setCheckable(false);
}

void ApplyFlags(QAction* a, UINT flags)
{
    a->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    SetMark(a, (flags & MF_CHECKED) != 0);
}

// The items of a pop-up of a loaded menu, kept on the pop-up until it is
// first opened or looked into: a program's menus have a hundred-odd items,
// each an action with its texts, and most are never opened in a session.
constexpr const char* kPendingItems = "vlmPendingItems";

// A child of its menu, so it is freed with a pop-up that is never opened. Having no Q_OBJECT, the
// class has no meta-object of its own, and the object name is what sets it apart in Fill's search.
class PendingItems : public QObject {
public:
    PendingItems(QMenu* menu, const std::vector<vlm::MenuItem>& items) : QObject(menu), items(items)
    {
        setObjectName(QString::fromLatin1(kPendingItems));
    }
    // A copy of the template's entries, so filling the pop-up later does not depend on the
    // resource library still being loaded.
    std::vector<vlm::MenuItem> items;
};

void BuildMenu(QMenu* menu, const std::vector<vlm::MenuItem>& items);

// Makes the pop-up's waiting items (its own pop-ups wait in turn).
void Fill(QMenu* m)
{
    // Direct children only: nested pop-ups are children of this menu and have waiting items of
    // their own, which a recursive search could find and put into the wrong menu.
    auto* pending = m ? m->findChild<PendingItems*>(QString::fromLatin1(kPendingItems), Qt::FindDirectChildrenOnly)
                      : nullptr;
    if (!pending)
        return;
    // The items are taken out and the holder deleted before building, so a further Fill on this
    // menu finds nothing and cannot make the items twice.
    const std::vector<vlm::MenuItem> items = std::move(pending->items);
    delete pending;
    BuildMenu(m, items);
}

// A menu's items, made first if they were waiting.
QList<QAction*> ItemsOf(QMenu* m)
{
    Fill(m);
    return m->actions();
}

// Makes an item without placing it; the caller adds or inserts the result. MF_SEPARATOR is tested
// first and wins over MF_POPUP. The result is null only for a pop-up whose handle is null.
QAction* MakeAction(QMenu* parent, UINT flags, UINT_PTR id, const char* text)
{
    QAction* a;
    if (flags & MF_SEPARATOR) {
        a = new QAction(parent);
        a->setSeparator(true);
    } else if (flags & MF_POPUP) {
        // For a pop-up the id argument carries the QMenu pointer, not a command.
        auto* sub = reinterpret_cast<QMenu*>(id);
        if (!sub)
            return nullptr;
        sub->setTitle(ItemText(text));
        // This action belongs to the pop-up itself, not to parent. Code that deletes items must
        // check the action's parent for this reason.
        a = sub->menuAction();
        // The pop-up takes the owner now, and items made later by Fill copy it from the pop-up.
        CopyOwner(parent, sub);
        ConnectMenu(sub);
    } else {
        a = new QAction(ItemText(text), parent);
        a->setData(QVariant::fromValue<uint>(UINT(id)));
        a->setStatusTip(vlm::ToQString(AfxCommandPrompt(UINT(id))));
        CopyOwner(parent, a);
        ConnectAction(a);
    }
    if (!(flags & MF_SEPARATOR))
        ApplyFlags(a, flags);
    return a;
}

void BuildMenu(QMenu* menu, const std::vector<vlm::MenuItem>& items)
{
    for (const vlm::MenuItem& it : items) {
        if (it.flags & MF_POPUP) {
            auto* sub = new QMenu(menu);
            if (!it.children.empty()) {
                // Owned by sub through the QObject parent, so the result of new need not be kept.
                new PendingItems(sub, it.children);
                // Made before the pop-up's update handlers run (connected
                // after this, they run after it).
                QObject::connect(sub, &QMenu::aboutToShow, sub, [sub] { Fill(sub); });
            }
            MakeAction(menu, DWORD(it.flags), reinterpret_cast<UINT_PTR>(sub), it.text.c_str());
            menu->addAction(sub->menuAction());
        } else {
            QAction* a = MakeAction(menu, DWORD(it.flags), it.id, it.text.c_str());
            if (a)
                menu->addAction(a);
        }
    }
}

// Finds an item by command (searching pop-ups) or by position.
QAction* Find(QMenu* m, UINT id, UINT flags, QMenu** owner)
{
    // Covers callers whose wrapper holds no menu, which is why several methods pass m_pMenu on
    // unchecked.
    if (!m)
        return nullptr;
    const auto actions = ItemsOf(m);
    if (flags & MF_BYPOSITION) {
        // Positions count within this menu alone, pop-ups not being entered. The comparison is
        // unsigned, so a position of -1 arrives as 0xFFFFFFFF and is refused.
        if (id >= UINT(actions.size()))
            return nullptr;
        if (owner)
            *owner = m;
        return actions[qsizetype(id)];
    }
    // A depth-first search in display order in which the first match wins. Pop-ups passed on the
    // way are filled, while those after the match stay waiting. A pop-up's own entry cannot be
    // found by command, only by position.
    for (QAction* a : actions) {
        if (a->menu()) {
            if (QAction* r = Find(a->menu(), id, flags, owner))
                return r;
        } else if (!a->isSeparator() && ActionId(a) == id) {
            if (owner)
                *owner = m;
            return a;
        }
    }
    return nullptr;
}

UINT StateOf(const QAction* a)
{
    UINT s = 0;
    if (!a->isEnabled())
        s |= MF_GRAYED | MF_DISABLED;
    if (a->isCheckable() && a->isChecked())
        s |= MF_CHECKED;
    // For a pop-up the item count goes above the low byte: three items add 0x300. Counting fills
    // the pop-up if its items were still waiting.
    if (a->menu())
        s |= MF_POPUP | (UINT(ItemsOf(a->menu()).size()) << 8);
    if (a->isSeparator())
        s |= MF_SEPARATOR;
    return s;
}

} // namespace

CMenu::CMenu() = default;

CMenu::~CMenu()
{
    DestroyMenu();
}

BOOL CMenu::CreateMenu()
{
    return CreatePopupMenu();
}

BOOL CMenu::CreatePopupMenu()
{
    // Lets go of a menu already held, so calling this again on the same object does not leak the
    // earlier one.
    DestroyMenu();
    m_pMenu = new QMenu;
    m_bOwns = true;
    m_hMenu = reinterpret_cast<HMENU>(m_pMenu);
    // Lets FromHandle return this very object for the handle instead of making a second wrapper.
    m_pMenu->setProperty(kMenuWrapper, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(this)));
    ConnectMenu(m_pMenu);
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT id)
{
    auto lib = vlm::CurrentResourceLibrary();
    // The template is looked up before CreateMenu, so a failed load leaves the current menu in
    // place.
    const vlm::MenuTemplate* t = lib ? lib->Menu(id) : nullptr;
    if (!t)
        return FALSE;
    CreateMenu();
    BuildMenu(m_pMenu, t->items);
    return TRUE;
}

BOOL CMenu::LoadMenu(const char* name)
{
    return IS_INTRESOURCE(name) ? LoadMenu(UINT(reinterpret_cast<std::uintptr_t>(name))) : FALSE;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_pMenu)
        return FALSE;
    // Copied to locals because Detach clears the members. Deletion is deferred to the event loop,
    // which allows a menu to be destroyed from one of its own handlers. A wrapper that does not
    // own its menu just lets go of it.
    QMenu* m = m_pMenu;
    bool owns = m_bOwns;
    Detach();
    if (owns)
        m->deleteLater();
    return TRUE;
}

// Takes ownership as well as the handle: the menu is deleted with this wrapper unless Detach is
// called first.
BOOL CMenu::Attach(HMENU h)
{
    if (m_pMenu || !h)
        return FALSE;
    m_pMenu = reinterpret_cast<QMenu*>(h);
    m_hMenu = h;
    m_bOwns = true;
    m_pMenu->setProperty(kMenuWrapper, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(this)));
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (m_pMenu) {
        QVariant v = m_pMenu->property(kMenuWrapper);
        // The property is cleared only if it still names this wrapper, since another one may have
        // attached to the same menu meanwhile.
        if (v.isValid() && reinterpret_cast<CMenu*>(v.value<quintptr>()) == this)
            m_pMenu->setProperty(kMenuWrapper, QVariant());
    }
    m_pMenu = nullptr;
    m_hMenu = nullptr;
    m_bOwns = false;
    return h;
}

HMENU CMenu::GetSafeHmenu() const
{
    return m_hMenu;
}

// The result is borrowed and must not be deleted by the caller. Repeated calls for one menu return
// the same wrapper, because it is recorded on the menu.
CMenu* CMenu::FromHandle(HMENU h)
{
    if (!h)
        return nullptr;
    auto* m = reinterpret_cast<QMenu*>(h);
    QVariant v = m->property(kMenuWrapper);
    if (v.isValid())
        return reinterpret_cast<CMenu*>(v.value<quintptr>());
    // A wrapper that does not own the menu and goes away with it.
    auto* wrapper = new CMenu;
    wrapper->m_pMenu = m;
    wrapper->m_hMenu = h;
    wrapper->m_bOwns = false;
    m->setProperty(kMenuWrapper, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(wrapper)));
    QObject::connect(m, &QObject::destroyed, [wrapper](QObject*) {
        // Cleared before the delete so that the wrapper's destructor finds no menu and does not
        // touch the QMenu that is being destroyed.
        wrapper->m_pMenu = nullptr;
        wrapper->m_hMenu = nullptr;
        delete wrapper;
    });
    return wrapper;
}

void CMenu::SetOwner(QMenu* menu, CWnd* owner)
{
    if (!menu)
        return;
    menu->setProperty(kOwner, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(owner)));
    menu->setProperty(kOwnerSerial, QVariant::fromValue<quint64>(owner ? owner->Serial() : 0));
    ConnectMenu(menu);
    // Reads actions() without filling, so waiting pop-ups stay unbuilt. Their items receive the
    // owner later, when MakeAction copies it from the menu.
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            SetOwner(a->menu(), owner);
        } else if (!a->isSeparator()) {
            CopyOwner(menu, a);
            ConnectAction(a);
        }
    }
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nID, const char* text)
{
    if (!m_pMenu)
        return FALSE;
    Fill(m_pMenu); // after the items it has
    QAction* a = MakeAction(m_pMenu, nFlags, nID, text);
    if (!a)
        return FALSE;
    m_pMenu->addAction(a);
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nID, const char* text)
{
    if (!m_pMenu)
        return FALSE;
    Fill(m_pMenu);
    QMenu* where = m_pMenu;
    QAction* before = nullptr;
    if (nFlags & MF_BYPOSITION) {
        auto acts = ItemsOf(m_pMenu);
        // A position past the end leaves before null, and insertAction then appends. With three
        // items, position 3 or 0xFFFFFFFF both add at the end.
        if (nPosition < UINT(acts.size()))
            before = acts[qsizetype(nPosition)];
    } else {
        // By command the match may lie in a nested pop-up; where is then set to that pop-up, and
        // the new item goes in there.
        before = Find(m_pMenu, nPosition, MF_BYCOMMAND, &where);
        if (!before)
            return FALSE;
    }
    QAction* a = MakeAction(where, nFlags & ~MF_BYPOSITION, nID, text);
    if (!a)
        return FALSE;
    where->insertAction(before, a);
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nID, const char* text)
{
    QMenu* where = nullptr;
    QAction* a = Find(m_pMenu, nPosition, nFlags, &where);
    if (!a)
        return FALSE;
    if ((nFlags & (MF_POPUP | MF_SEPARATOR)) || a->menu() || a->isSeparator()) {
        // A change of kind: replace the item.
        QAction* n = MakeAction(where, nFlags & ~MF_BYPOSITION, nID, text);
        if (!n)
            return FALSE;
        where->insertAction(a, n);
        where->removeAction(a);
        // A plain action made for this menu is deleted once replaced. The action of a pop-up
        // belongs to its QMenu, which stays alive here.
        if (!a->menu() && a->parent() == where)
            a->deleteLater();
        return TRUE;
    }
    // An ordinary item is changed in place and keeps its position and connection. Null text keeps
    // the old label, but the id and the flags are always overwritten.
    if (text)
        a->setText(ItemText(text));
    a->setData(QVariant::fromValue<uint>(UINT(nID)));
    ApplyFlags(a, nFlags);
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    QMenu* where = nullptr;
    QAction* a = Find(m_pMenu, nPosition, nFlags, &where);
    if (!a)
        return FALSE;
    where->removeAction(a);
    // Deleting the pop-up also deletes its menu action, so the action is not deleted separately.
    if (a->menu())
        a->menu()->deleteLater();
    else if (a->parent() == where)
        a->deleteLater();
    return TRUE;
}

// Takes the item out without deleting anything, unlike DeleteMenu, so a removed pop-up remains
// usable through its handle.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    QMenu* where = nullptr;
    QAction* a = Find(m_pMenu, nPosition, nFlags, &where);
    if (!a)
        return FALSE;
    where->removeAction(a);
    return TRUE;
}

int CMenu::GetMenuItemCount() const
{
    return m_pMenu ? int(ItemsOf(m_pMenu).size()) : -1;
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    if (!m_pMenu || nPos < 0 || nPos >= int(ItemsOf(m_pMenu).size()))
        return 0xFFFFFFFFu;
    // The range check above has already filled the menu through ItemsOf, so reading actions()
    // directly gives the complete list.
    QAction* a = m_pMenu->actions()[nPos];
    if (a->menu())
        return 0xFFFFFFFFu;
    if (a->isSeparator())
        return 0;
    return ActionId(a);
}

int CMenu::GetMenuString(UINT nID, CString& s, UINT nFlags) const
{
    s.Empty();
    QAction* a = Find(m_pMenu, nID, nFlags, nullptr);
    if (!a)
        return 0;
    s = vlm::FromQString(a->text());
    return s.GetLength();
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    if (!m_pMenu || nPos < 0 || nPos >= int(ItemsOf(m_pMenu).size()))
        return nullptr;
    QMenu* sub = m_pMenu->actions()[nPos]->menu();
    return sub ? FromHandle(reinterpret_cast<HMENU>(sub)) : nullptr;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    QAction* a = Find(m_pMenu, nID, nFlags, nullptr);
    return a ? StateOf(a) : 0xFFFFFFFFu;
}

// nEnable holds both the lookup mode and the new state. The earlier state is returned, and
// 0xFFFFFFFF means that the item was not found.
UINT CMenu::EnableMenuItem(UINT nID, UINT nEnable)
{
    QAction* a = Find(m_pMenu, nID, nEnable, nullptr);
    if (!a)
        return 0xFFFFFFFFu;
    UINT old = a->isEnabled() ? MF_ENABLED : MF_GRAYED;
    a->setEnabled(!(nEnable & (MF_GRAYED | MF_DISABLED)));
    return old;
}

DWORD CMenu::CheckMenuItem(UINT nID, UINT nCheck)
{
    QAction* a = Find(m_pMenu, nID, nCheck, nullptr);
    if (!a)
        return 0xFFFFFFFFu;
    DWORD old = a->isCheckable() && a->isChecked() ? MF_CHECKED : MF_UNCHECKED;
    SetMark(a, (nCheck & MF_CHECKED) != 0);
    return old;
}

// Marks one item of an inclusive range and clears the rest: with ids 10 to 12 and item 11, 10 and
// 12 lose their marks. By command it scans this menu alone and does not enter pop-ups, unlike
// Find.
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    if (!m_pMenu)
        return FALSE;
    bool found = false;
    if (nFlags & MF_BYPOSITION) {
        for (UINT i = nIDFirst; i <= nIDLast; ++i) {
            SetRadioItem(i, i == nIDItem);
            found |= i == nIDItem;
        }
    } else {
        const auto actions = ItemsOf(m_pMenu);
        for (int i = 0; i < int(actions.size()); ++i) {
            UINT id = GetMenuItemID(i);
            // GetMenuItemID answers 0xFFFFFFFF for a pop-up, so that value is excluded even when
            // the range reaches up to it.
            if (id >= nIDFirst && id <= nIDLast && id != 0xFFFFFFFFu) {
                SetRadioItem(UINT(i), id == nIDItem);
                found |= id == nIDItem;
            }
        }
    }
    return found;
}

void CMenu::SetRadioItem(UINT nPos, BOOL bOn)
{
    QAction* a = Find(m_pMenu, nPos, MF_BYPOSITION, nullptr);
    if (!a)
        return;
    a->setProperty(kRadio, true);
    SetMark(a, bOn != 0);
}

QAction* CMenu::FindAction(UINT nID, UINT nFlags, QMenu** owner) const
{
    return Find(m_pMenu, nID, nFlags, owner);
}

QMenu* CMenu::GetQMenu() const
{
    // Outside code works on the QMenu directly, so waiting items must exist before it is handed
    // out. Fill accepts a null menu.
    Fill(m_pMenu);
    return m_pMenu;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT)
{
    if (!m_pMenu)
        return FALSE;
    Fill(m_pMenu);
    // The owner decides the items' states first, as when a menu opens.
    if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        pWnd->OnInitMenuPopup(this, 0, FALSE);
    vlm::ModalRequest req;
    req.kind = vlm::ModalRequest::PopupMenu;
    req.menu = this;
    // The hook can answer in place of the user. An answer of -1 means it did not, and the menu is
    // really shown; 0 counts as nothing chosen.
    int answer = vlm::AskModalHook(req);
    UINT chosen = 0;
    if (answer != -1) {
        chosen = UINT(answer);
    } else {
        // Items chosen here are reported by exec(), not through the owner.
        QVariant ownerProp = m_pMenu->property(kOwner);
        // While the property is away, the aboutToShow handler finds no owner for this menu, so
        // OnInitMenuPopup is not called a second time by the opening.
        m_pMenu->setProperty(kOwner, QVariant());
        QAction* a = m_pMenu->exec(QPoint(x, y));
        m_pMenu->setProperty(kOwner, ownerProp);
        if (a && !a->menu() && !a->isSeparator())
            chosen = ActionId(a);
    }
    // With TPM_RETURNCMD the id is the result, 0 if nothing was chosen, and no message is sent.
    if (nFlags & TPM_RETURNCMD)
        return BOOL(chosen);
    // Posted rather than sent, so the command runs after this call has returned. Without
    // TPM_RETURNCMD the result is TRUE even if the menu was dismissed.
    if (chosen && pWnd)
        pWnd->PostMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

// ---------------------------------------------------------------- accelerators

struct HACCEL__ {
    std::vector<vlm::Accelerator> entries;
};

// Copies the entries, so the caller's array may go away. Null or a count of 0 gives an empty
// table, not a null handle. The result must be released with DestroyAcceleratorTable.
HACCEL CreateAcceleratorTable(const vlm::Accelerator* e, int n)
{
    auto* h = new HACCEL__;
    if (e && n > 0)
        h->entries.assign(e, e + n);
    return h;
}

BOOL DestroyAcceleratorTable(HACCEL h)
{
    delete h;
    return TRUE;
}

HACCEL LoadAcceleratorsFromLibrary(UINT nID)
{
    auto lib = vlm::CurrentResourceLibrary();
    const std::vector<vlm::Accelerator>* t = lib ? lib->Accelerators(nID) : nullptr;
    if (!t)
        return nullptr;
    return CreateAcceleratorTable(t->data(), int(t->size()));
}

int TranslateAccelerator(HWND hWnd, HACCEL h, LPMSG msg)
{
    if (!h || !msg || !hWnd)
        return 0;
    bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    bool isChar = msg->message == WM_CHAR;
    if (!keyDown && !isChar)
        return 0;
    // GetKeyState sets the top bit of its result while a key is down, which makes the value
    // negative.
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
    for (const vlm::Accelerator& a : h->entries) {
        bool virt = a.flags & FVIRTKEY;
        if (virt) {
            if (!keyDown || a.key != msg->wParam)
                continue;
            // The modifiers must match exactly, both present and absent: an entry for Ctrl+S does
            // not fire on Ctrl+Shift+S, which leaves that combination free for another entry.
            if (bool(a.flags & FSHIFT) != shift || bool(a.flags & FCONTROL) != ctrl || bool(a.flags & FALT) != alt)
                continue;
        } else {
            if (!isChar || a.key != msg->wParam)
                continue;
            // Only Alt is compared for character entries, since Shift and Ctrl have already shaped
            // the character that WM_CHAR carries.
            if (bool(a.flags & FALT) != alt)
                continue;
        }
        // The 1 in the high word marks the command as coming from an accelerator; menu items send
        // 0 there. The first matching entry ends the search, and returning 1 tells the caller that
        // the message has been used up.
        CWnd::FromHandle(hWnd)->SendMessage(WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
