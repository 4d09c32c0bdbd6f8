// IP address controls: four number fields in one frame.
#include "platform/gui/ctlimpl.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

IMPLEMENT_DYNAMIC(CIPAddressCtrl, CCtrlWnd)

// ---------------------------------------------------------------- IpWidget

namespace vlm {

// Four frameless fields with dots between them share one sunken frame filled with the Base colour,
// so they look like a single edit box.
IpWidget::IpWidget(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(2, 0, 2, 0);
    lay->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        if (i) {
            auto* dot = new QLabel(".", this);
            lay->addWidget(dot);
        }
        fields[i] = new QLineEdit(this);
        fields[i]->setFrame(false);
        fields[i]->setAlignment(Qt::AlignCenter);
        fields[i]->setMaxLength(3);
        // A key that would take a field past its highest number is refused
        // with a beep, the field as it was, as every number field does.
        auto* v = new EditValidator(fields[i]);
        v->digitsOnly = true;
        v->highest = hi[i];
        fields[i]->setValidator(v);
        lay->addWidget(fields[i], 1);
        QObject::connect(fields[i], &QLineEdit::inputRejected, this, [] { MessageBeep(MB_ICONEXCLAMATION); });
        // textEdited reports the user's edits only, so SetAddress and ClearAddress send the parent
        // nothing. For each edit IPN_FIELDCHANGED goes out before EN_CHANGE.
        QObject::connect(fields[i], &QLineEdit::textEdited, this, [this, i](const QString& t) {
            NMHDR h;
            h.code = IPN_FIELDCHANGED;
            NotifyParent(OwnCWnd(this), &h);
            NotifyCommand(OwnCWnd(this), EN_CHANGE);
            // A full field passes the focus on: after "192" the next field has it, while after
            // "10" the user has to move on. The last field keeps it.
            if (t.size() == 3 && i < 3)
                fields[i + 1]->setFocus();
        });
    }
    // Focus given to the control as a whole lands in the first field.
    setFocusProxy(fields[0]);
}

} // namespace vlm

// ---------------------------------------------------------------- CIPAddressCtrl

namespace {
// Null when the control has no widget yet or one of another type; the methods below test for that,
// so they can be called before Create.
vlm::IpWidget* IpOf(QWidget* w) { return dynamic_cast<vlm::IpWidget*>(w); }
} // namespace

BOOL CIPAddressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("SysIPAddress32", "", dwStyle, rect, pParentWnd, nID);
}
BOOL CIPAddressCtrl::IsBlank() const
{
    auto* ip = IpOf(m_pWidget);
    if (!ip)
        return TRUE;
    for (auto* f : ip->fields)
        if (!f->text().isEmpty())
            return FALSE;
    return TRUE;
}
void CIPAddressCtrl::ClearAddress()
{
    if (auto* ip = IpOf(m_pWidget))
        for (auto* f : ip->fields)
            f->clear();
}
// Returns how many fields are filled, which tells an empty field from a typed zero: "10", "", "0",
// "5" gives 10, 0, 0, 5 and returns 3. Without a widget all four are 0 and so is the count.
int CIPAddressCtrl::GetAddress(BYTE& a, BYTE& b, BYTE& c, BYTE& d) const
{
    auto* ip = IpOf(m_pWidget);
    BYTE* out[4] = {&a, &b, &c, &d};
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        *out[i] = 0;
        if (!ip || ip->fields[i]->text().isEmpty())
            continue;
        *out[i] = BYTE(std::clamp(ip->fields[i]->text().toInt(), 0, 255));
        ++n;
    }
    return n;
}
int CIPAddressCtrl::GetAddress(DWORD& addr) const
{
    BYTE a, b, c, d;
    int n = GetAddress(a, b, c, d);
    addr = MAKEIPADDRESS(a, b, c, d);
    return n;
}
// Zeros are written as "0", so after SetAddress(0, 0, 0, 0) IsBlank is FALSE; only ClearAddress
// empties the fields.
void CIPAddressCtrl::SetAddress(BYTE a, BYTE b, BYTE c, BYTE d)
{
    if (auto* ip = IpOf(m_pWidget)) {
        BYTE v[4] = {a, b, c, d};
        for (int i = 0; i < 4; ++i)
            ip->fields[i]->setText(QString::number(v[i]));
    }
}
void CIPAddressCtrl::SetAddress(DWORD x)
{
    SetAddress(FIRST_IPADDRESS(x), SECOND_IPADDRESS(x), THIRD_IPADDRESS(x), FOURTH_IPADDRESS(x));
}
void CIPAddressCtrl::SetFieldFocus(WORD n)
{
    if (auto* ip = IpOf(m_pWidget); ip && n < 4)
        ip->fields[n]->setFocus();
}
void CIPAddressCtrl::SetFieldRange(int n, BYTE lo, BYTE hi)
{
    if (auto* ip = IpOf(m_pWidget); ip && n >= 0 && n < 4) {
        ip->lo[n] = lo;
        ip->hi[n] = hi;
        // The validator holds its own copy of the limit, taken when the field was built, so it has
        // to change together with hi or typing would still follow the old one.
        vlm::ValidatorOf(ip->fields[n])->highest = hi;
    }
}
