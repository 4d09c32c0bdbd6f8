/*
 * Routes commands, update requests, control notifications and mapped messages through a chain of
 * message maps, from the most derived class down to its bases. OnCmdMsg serves the first three and
 * DispatchMapMessage the last, and both stop at the first entry that takes the call. CCmdUI links
 * an update handler to a menu item: DoUpdate sends itself through OnCmdMsg, the handler calls back
 * into Enable or SetCheck, and DoUpdate settles the enabled state when the handler left it alone.
 */
#include "platform/gui/cmdtarget.h"
#include "platform/gui/menu.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const vlm::MessageMap* CCmdTarget::GetThisMessageMap()
{
    // The root map has neither a base nor entries, so a walk up the chain ends here.
    static const vlm::MessageMap s_map{nullptr, {}};
    return &s_map;
}

const vlm::MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    for (const vlm::MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const vlm::MsgEntry& e : map->entries) {
            if (nID < e.first || nID > e.last)
                continue;
            bool match = false;
            if (nCode == CN_COMMAND)
                match = e.kind == vlm::MsgEntry::Command || e.kind == vlm::MsgEntry::CommandEx ||
                        e.kind == vlm::MsgEntry::CommandRange ||
                        (e.kind == vlm::MsgEntry::Control && e.code == 0); // BN_CLICKED is a command
            else if (nCode == CN_UPDATE_COMMAND_UI)
                match = e.kind == vlm::MsgEntry::UpdateUI;
            else
                match = e.kind == vlm::MsgEntry::Control && int(e.code) == nCode;
            if (!match)
                continue;
            // A query reports the first matching entry without calling it, so a CommandEx entry
            // counts as a handler even if its function would pass the command on.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            if (nCode == CN_UPDATE_COMMAND_UI) {
                CCmdUI* ui = static_cast<CCmdUI*>(pExtra);
                // Cleared before each handler, so the search goes on to later entries and base
                // maps only if this handler calls ContinueRouting.
                ui->m_bContinueRouting = FALSE;
                e.call(this, nID, 0, 0, ui);
                if (ui->m_bContinueRouting)
                    continue;
                return TRUE;
            }
            LRESULT r = e.call(this, nID, 0, 0, nullptr);
            if (e.kind == vlm::MsgEntry::CommandEx && !r)
                continue; // an _EX handler may pass the command on
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CCmdTarget::DispatchMapMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    for (const vlm::MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const vlm::MsgEntry& e : map->entries) {
            if (e.kind == vlm::MsgEntry::Message && e.first == message) {
                LRESULT r = e.call(this, 0, wParam, lParam, nullptr);
                if (pResult)
                    *pResult = r;
                return TRUE;
            }
        }
    }
    return FALSE;
}

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    // Set even without a menu, because DoUpdate reads it to learn whether the handler decided the
    // state.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_pMenu)
        m_pMenu->SetRadioItem(m_nIndex, bOn);
}

void CCmdUI::SetText(const char* lpszText)
{
    if (m_pMenu)
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING, m_nID, lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL bDisableIfNoHndler)
{
    if (!target)
        return FALSE;
    m_bEnableChanged = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // An update handler that leaves the state alone (it only disables in some
    // states) gets the same rule as no handler: enabled when the command has
    // a handler somewhere on the route. Otherwise an item greyed while no
    // target handled it would stay grey for good.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        // The non-null info turns this call into a query: the command is looked up but not run.
        AFX_CMDHANDLERINFO info;
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}
