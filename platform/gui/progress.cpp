// Progress bars.
#include "platform/gui/ctlimpl.h"

#include <QProgressBar>

#include <algorithm>

// Backs the Win32-style progress control with a QProgressBar. The range and position methods cast
// the control's widget through ProgressOf when called and do nothing, or give 0, when it is not a
// progress bar. The step size has no field: SetStep keeps it on the widget as the property
// "vlmStep", which StepIt reads.
IMPLEMENT_DYNAMIC(CProgressCtrl, CCtrlWnd)

// ---------------------------------------------------------------- CProgressCtrl

namespace {
QProgressBar* ProgressOf(QWidget* w) { return qobject_cast<QProgressBar*>(w); }
} // namespace

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("msctls_progress32", "", dwStyle, rect, pParentWnd, nID);
}
void CProgressCtrl::SetRange(short a, short b) { SetRange32(a, b); }
void CProgressCtrl::SetRange32(int a, int b)
{
    if (auto* p = ProgressOf(m_pWidget))
        p->setRange(a, std::max(a, b));
}
void CProgressCtrl::GetRange(int& a, int& b) const
{
    auto* p = ProgressOf(m_pWidget);
    a = p ? p->minimum() : 0;
    b = p ? p->maximum() : 0;
}
int CProgressCtrl::GetPos() const
{
    auto* p = ProgressOf(m_pWidget);
    // A QProgressBar that has not been given a value yet reports one below its minimum, so the
    // minimum is given instead.
    return p ? std::max(p->value(), p->minimum()) : 0;
}
int CProgressCtrl::SetPos(int n)
{
    auto* p = ProgressOf(m_pWidget);
    if (!p)
        return 0;
    int old = GetPos();
    p->setValue(std::clamp(n, p->minimum(), p->maximum()));
    return old;
}
int CProgressCtrl::OffsetPos(int n) { return SetPos(GetPos() + n); }
int CProgressCtrl::SetStep(int n)
{
    if (!m_pWidget)
        return 0;
    int old = m_pWidget->property("vlmStep").isValid() ? m_pWidget->property("vlmStep").toInt() : 10;
    m_pWidget->setProperty("vlmStep", n);
    return old;
}
int CProgressCtrl::StepIt()
{
    auto* p = ProgressOf(m_pWidget);
    if (!p)
        return 0;
    int step = p->property("vlmStep").isValid() ? p->property("vlmStep").toInt() : 10;
    int old = GetPos();
    int next = old + step;
    // With a range of 0 to 100, position 95 and step 10, next is 105 and becomes 0 + (105 - 100) =
    // 5. Landing exactly on 100 does not wrap.
    if (next > p->maximum())
        next = p->minimum() + (next - p->maximum()); // wraps round as the control does
    p->setValue(next);
    return old;
}
