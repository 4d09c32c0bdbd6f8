// Buttons: push buttons, check boxes, radio buttons and group boxes.
#include "platform/gui/ctlimpl.h"
#include "platform/gui/cursor.h"
#include "platform/gui/gdi.h"
#include "platform/gui/dc.h"

#include <QCheckBox>
#include <QIcon>
#include <QPushButton>

// Maps the button API onto the Qt widget in m_pWidget, which stays the one holder of check,
// pressed and focus state; only the style bits are kept here too. Each method casts that widget to
// the Qt class it needs, so a missing or different widget makes the call do nothing or read as
// unchecked. Button messages end in the same methods as direct calls. Owner-drawn buttons pass
// from OnPaint to DrawItem, which a derived class overrides.
IMPLEMENT_DYNAMIC(CButton, CCtrlWnd)

// ---------------------------------------------------------------- CButton

BOOL CButton::Create(const char* caption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!(dwStyle & 0xFFFF))
        dwStyle |= BS_PUSHBUTTON;
    return CreateControl("Button", caption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const
{
    auto* b = qobject_cast<QAbstractButton*>(m_pWidget);
    // Check boxes go first because Qt's isChecked() is also true for a partially checked box,
    // which would then read as BST_CHECKED.
    if (auto* c = qobject_cast<QCheckBox*>(m_pWidget))
        return c->checkState() == Qt::Checked ? BST_CHECKED
               : c->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                         : BST_UNCHECKED;
    return b && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int n)
{
    // Any value other than BST_CHECKED or BST_INDETERMINATE unchecks the box.
    if (auto* c = qobject_cast<QCheckBox*>(m_pWidget))
        c->setCheckState(n == BST_CHECKED ? Qt::Checked : n == BST_INDETERMINATE ? Qt::PartiallyChecked : Qt::Unchecked);
    else if (auto* b = qobject_cast<QAbstractButton*>(m_pWidget)) {
        if (b->isCheckable())
            b->setChecked(n == BST_CHECKED);
    }
}

UINT CButton::GetState() const
{
    auto* b = qobject_cast<QAbstractButton*>(m_pWidget);
    // The check value fills the low two bits, so the flags can be added: checked, held down and
    // focused gives 1 | 4 | 8 = 0x000D.
    UINT s = UINT(GetCheck());
    if (b && b->isDown())
        s |= 0x0004;
    if (m_pWidget && m_pWidget->hasFocus())
        s |= 0x0008;
    return s;
}

void CButton::SetState(BOOL h)
{
    if (auto* b = qobject_cast<QAbstractButton*>(m_pWidget))
        b->setDown(h != 0);
}

UINT CButton::GetButtonStyle() const { return UINT(m_dwStyle & 0xFFFF); }

void CButton::SetButtonStyle(UINT nStyle, BOOL)
{
    // Only the low word is replaced: 0x50010000 with nStyle 1 becomes 0x50010001. The widget's
    // property is then set from the result, so both copies agree.
    m_dwStyle = (m_dwStyle & 0xFFFF0000u) | (nStyle & 0xFFFF);
    if (m_pWidget)
        m_pWidget->setProperty(vlm::kCtlStyleProperty, QVariant::fromValue<qulonglong>(m_dwStyle));
    if (auto* p = qobject_cast<QPushButton*>(m_pWidget))
        p->setDefault((nStyle & BS_DEFPUSHBUTTON) != 0);
    if (m_pWidget)
        m_pWidget->update();
}

HBITMAP CButton::SetBitmap(HBITMAP h)
{
    auto* b = qobject_cast<QAbstractButton*>(m_pWidget);
    CBitmap* bmp = CBitmap::FromHandle(h);
    if (b && bmp && bmp->Image()) {
        // The pixmap is a copy, so later drawing into the bitmap does not reach the button.
        b->setIcon(QIcon(QPixmap::fromImage(*bmp->Image())));
        // Without this Qt would shrink a larger picture to its default icon size.
        b->setIconSize(bmp->Image()->size());
        b->setText(QString());
    }
    return nullptr;
}

HICON CButton::SetIcon(HICON h)
{
    if (auto* b = qobject_cast<QAbstractButton*>(m_pWidget))
        b->setIcon(vlm::IconOf(h));
    return nullptr;
}

bool CButton::PaintsItself() const
{
    return (m_dwStyle & BS_OWNERDRAW) || m_bSelfPaint;
}

void CButton::OnPaint()
{
    if (!(m_dwStyle & BS_OWNERDRAW)) {
        CCtrlWnd::OnPaint();
        return;
    }
    // Must outlive DrawItem, which draws through this object's HDC.
    CPaintDC dc(this);
    DRAWITEMSTRUCT dis;
    dis.CtlID = GetDlgCtrlID();
    dis.hwndItem = GetSafeHwnd();
    dis.hDC = dc.GetSafeHdc();
    GetClientRect(&dis.rcItem);
    auto* b = qobject_cast<QAbstractButton*>(m_pWidget);
    if (b && b->isDown())
        dis.itemState |= ODS_SELECTED;
    if (!IsWindowEnabled())
        dis.itemState |= ODS_DISABLED | ODS_GRAYED;
    if (m_pWidget && m_pWidget->hasFocus())
        dis.itemState |= ODS_FOCUS;
    DrawItem(&dis);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case BM_GETCHECK: return GetCheck();
    case BM_SETCHECK: SetCheck(int(wParam)); return 0;
    case BM_CLICK:
        // click() acts like a user's click: it toggles a checkable button and emits its signals,
        // unlike BM_SETCHECK, which only sets the state.
        if (auto* b = qobject_cast<QAbstractButton*>(m_pWidget); b && b->isEnabled())
            b->click();
        return 0;
    default: return CCtrlWnd::DefWindowProc(message, wParam, lParam);
    }
}
