#include "ladder/view/commenttip.h"

void CCommentTip::Show(CWnd& owner, const CString& text, CPoint client)
{
    if (text == m_Text)
        return;
    m_Text = text;
    if (!owner.GetSafeHwnd())
        return;
    if (!m_Tip) {
        m_Tip = std::make_unique<CToolTipCtrl>();
        m_Tip->Create(&owner);
        m_Tip->Activate(TRUE);
    }
    if (text.IsEmpty()) {
        m_Tip->DelTool(&owner, 0);
        return;
    }
    // One tool over the whole window whose text follows the element; the
    // pointer's move shows it at once.
    CRect all;
    owner.GetClientRect(&all);
    m_Tip->AddTool(&owner, text, &all, 0);
    MSG move{};
    move.hwnd = owner.GetSafeHwnd();
    move.message = WM_MOUSEMOVE;
    move.lParam = MAKELPARAM(client.x, client.y);
    m_Tip->RelayEvent(&move);
}

void CCommentTip::Close()
{
    if (m_Tip && m_Tip->GetSafeHwnd())
        m_Tip->DestroyWindow();
}
