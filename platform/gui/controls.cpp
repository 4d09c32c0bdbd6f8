/*
 * Builds the standard window controls from Qt widgets and gives them Windows message behaviour.
 * MakeControlWidget picks a widget by class name and style and stores both as properties, and a
 * CCtrlWnd is then attached to it. Widget signals become WM_COMMAND or WM_NOTIFY, offered first to
 * the control's own map and then to its parent, or scroll messages sent to the parent. User input
 * goes the other way: HandleQtEvent runs the On... handlers, and the widget gets what they pass to
 * the default handling. The control classes below translate their calls and messages into calls on
 * the attached widget.
 */
#include "ctlimpl.h"
#include "dc.h"
#include "gdi.h"
#include "cursor.h"
#include "listctrl.h"
#include "flexgrid.h"
#include "dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QAbstractItemView>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOption>
#include <QTabBar>
#include <QTextBlock>
#include <QToolButton>
#include <QValidator>

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CCtrlWnd, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CCtrlWnd)
IMPLEMENT_DYNAMIC(CButton, CCtrlWnd)
IMPLEMENT_DYNAMIC(CStatic, CCtrlWnd)
IMPLEMENT_DYNAMIC(CComboBox, CCtrlWnd)
IMPLEMENT_DYNAMIC(CListBox, CCtrlWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CCtrlWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CCtrlWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CCtrlWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CCtrlWnd)
IMPLEMENT_DYNAMIC(CIPAddressCtrl, CCtrlWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CCtrlWnd)

using vlm::FromQString;
using vlm::ToQString;

// ---------------------------------------------------------------- helpers

namespace vlm {

// Counts the code-page bytes in front of character `index`, which is first brought into 0..size.
// With a two-byte character followed by a one-byte one, index 2 gives 3.
int ByteOffset(const QString& s, int index)
{
    index = std::clamp(index, 0, int(s.size()));
    return int(Utf8ToGb(s.left(index).toStdString()).size());
}

// The way back from ByteOffset, rounding down: an offset inside a character gives that character's
// index. For widths 2 and 1, offset 1 gives 0, offset 2 gives 1, and 3 or more gives the size.
int CharIndex(const QString& s, int byteOffset)
{
    if (byteOffset <= 0)
        return 0;
    int bytes = 0;
    for (int i = 0; i < s.size(); ++i) {
        int n = int(Utf8ToGb(QString(s.at(i)).toStdString()).size());
        // The two halves of a surrogate pair are one character to the code page, so they are
        // converted together. Stepping over the second half keeps the result from pointing into
        // the middle of the pair.
        if (s.at(i).isHighSurrogate() && i + 1 < s.size()) {
            n = int(Utf8ToGb(s.mid(i, 2).toStdString()).size());
            if (bytes + n > byteOffset)
                return i;
            bytes += n;
            ++i;
            continue;
        }
        if (bytes + n > byteOffset)
            return i;
        bytes += n;
    }
    return int(s.size());
}

std::string ControlClass(const QWidget* w)
{
    return w ? w->property(kCtlClassProperty).toString().toStdString() : std::string();
}

DWORD ControlStyle(const QWidget* w)
{
    return w ? DWORD(w->property(kCtlStyleProperty).toULongLong()) : 0;
}

// Looks only at the widget itself, not at its parents, so an inner widget such as a combo box's
// line edit has no CWnd here unless one was attached to it.
CWnd* OwnCWnd(const QWidget* w)
{
    if (!w)
        return nullptr;
    QVariant v = w->property(kWndProperty);
    return v.isValid() ? reinterpret_cast<CWnd*>(v.value<quintptr>()) : nullptr;
}

// ---------------------------------------------------------------- notifications

NotifyState& CurrentNotify()
{
    // One state serves the whole process. Whoever delivers a notification saves the old value and
    // puts it back afterwards, so that nested notifications do not disturb the outer one.
    static NotifyState s;
    return s;
}

namespace {
std::vector<CWnd*>& Suppressors()
{
    // A window stands in this list once for each suppressor that is alive on it, so suppressors
    // may be nested.
    static std::vector<CWnd*> v;
    return v;
}
} // namespace

NotifySuppressor::NotifySuppressor(CWnd* wnd) : m_wnd(wnd)
{
    Suppressors().push_back(wnd);
}

NotifySuppressor::~NotifySuppressor()
{
    auto& v = Suppressors();
    // The newest entry of this window is looked for from the back, and only that one goes; an
    // outer suppressor on the same window stays in force. next(it).base() turns the reverse
    // iterator into a forward one to the same element.
    auto it = std::find(v.rbegin(), v.rend(), m_wnd);
    if (it != v.rend())
        v.erase(std::next(it).base());
}

// Suppressing a window also silences its descendants, so one suppressor on a dialog covers its
// controls. A control without a widget counts as not suppressed.
bool NotificationsSuppressed(const CWnd* wnd)
{
    QWidget* w = wnd ? wnd->GetWidget() : nullptr;
    if (!w)
        return false;
    for (CWnd* s : Suppressors()) {
        QWidget* sw = s->GetWidget();
        if (sw && (sw == w || sw->isAncestorOf(w)))
            return true;
    }
    return false;
}

// The control's own map gets the first chance, and the parent hears of the notification only if no
// entry there took it. Nothing is sent while the control is suppressed or has no window.
void NotifyCommand(CWnd* ctrl, UINT code)
{
    if (!ctrl || !ctrl->GetSafeHwnd() || NotificationsSuppressed(ctrl))
        return;
    // Id and code share the parameter with 16 bits each, so the upper half of a negative code is
    // cut off here and OnChildNotify puts it back.
    WPARAM wp = MAKEWPARAM(int(ctrl->GetDlgCtrlID() & 0xFFFF), int(code & 0xFFFF));
    LPARAM lp = reinterpret_cast<LPARAM>(ctrl->GetSafeHwnd());
    if (auto* c = dynamic_cast<CCtrlWnd*>(ctrl)) {
        LRESULT r = 0;
        if (c->OnChildNotify(WM_COMMAND, wp, lp, &r))
            return;
    }
    // The control's own handler may have detached the window, and then there is no sender left to
    // name to the parent.
    if (!ctrl->GetSafeHwnd())
        return;
    if (CWnd* parent = ctrl->GetParent())
        parent->SendMessage(WM_COMMAND, wp, lp);
}

// Offers the notification in turn to the control's own map, a parent dialog's OnNotify, the
// parent's WM_NOTIFY entry and its entries for the code. The value returned is what the handler
// stored as result, 0 if none did. Sender and id are filled in only where the caller left them
// empty.
LRESULT NotifyParent(CWnd* ctrl, NMHDR* hdr)
{
    if (!ctrl || !ctrl->GetSafeHwnd() || !hdr || NotificationsSuppressed(ctrl))
        return 0;
    if (!hdr->hwndFrom)
        hdr->hwndFrom = ctrl->GetSafeHwnd();
    if (!hdr->idFrom)
        hdr->idFrom = ctrl->GetDlgCtrlID();
    LRESULT result = 0;
    // A handler may cause another notification before it returns; the saved state lets this one
    // end without losing the outer header and result.
    NotifyState saved = CurrentNotify();
    CurrentNotify() = {hdr, &result};
    bool done = false;
    if (auto* c = dynamic_cast<CCtrlWnd*>(ctrl))
        done = c->OnChildNotify(WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr), &result);
    if (!done && ctrl->GetSafeHwnd()) {
        if (CWnd* parent = ctrl->GetParent()) {
            CurrentNotify() = {hdr, &result};
            if (auto* dlg = dynamic_cast<CDialog*>(parent))
                done = dlg->OnNotify(hdr->idFrom, reinterpret_cast<LPARAM>(hdr), &result);
            if (!done) {
                LRESULT r = 0;
                // An entry for WM_NOTIFY itself goes first. Otherwise the code is matched against
                // the parent's Control entries, whose handlers may take no parameters and can find
                // header and result in CurrentNotify().
                if (parent->DispatchMapMessage(WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr), &r))
                    result = r;
                else
                    parent->OnCmdMsg(UINT(hdr->idFrom), int(hdr->code), nullptr, nullptr);
            }
        }
    }
    CurrentNotify() = saved;
    return result;
}

// Scroll messages go straight to the parent, not through the control's own map. The position
// travels in 16 bits, so 70000 arrives as 4464; a handler that needs larger values has to ask the
// control for its position.
void NotifyScroll(CWnd* ctrl, bool vertical, UINT code, int pos)
{
    if (!ctrl || !ctrl->GetSafeHwnd() || NotificationsSuppressed(ctrl))
        return;
    if (CWnd* parent = ctrl->GetParent())
        parent->SendMessage(vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(int(code), pos & 0xFFFF),
                            reinterpret_cast<LPARAM>(ctrl->GetSafeHwnd()));
}

} // namespace vlm

namespace {

// Runs the Control entries of `map` (and its bases) for (id, code); also takes
// BN_CLICKED-like code 0 entries, which plain command routing does not look at.
bool RunControlEntry(const vlm::MessageMap* map, CCmdTarget* target, UINT id, UINT code)
{
    for (; map; map = map->base ? map->base() : nullptr)
        for (const vlm::MsgEntry& e : map->entries)
            if (e.kind == vlm::MsgEntry::Control && e.code == code && id >= e.first && id <= e.last) {
                // The derived map is searched before its bases and the first match ends the
                // search, so a derived class's entry takes the place of a base entry for the same
                // code.
                e.call(target, id, 0, 0, nullptr);
                return true;
            }
    return false;
}

// Letters, digits and F1 to F12 are consecutive in both numberings, so an offset converts them:
// 'C' becomes Key_A + 2. Others need the table, and a key outside it gives Key_unknown, which
// EmulateKey drops.
Qt::Key QtKeyOf(UINT vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key(Qt::Key_A + int(vk - 'A'));
    if (vk >= '0' && vk <= '9')
        return Qt::Key(Qt::Key_0 + int(vk - '0'));
    if (vk >= VK_F1 && vk <= VK_F12)
        return Qt::Key(Qt::Key_F1 + int(vk - VK_F1));
    switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    default: return Qt::Key_unknown;
    }
}

// The characters a key press gives, byte by byte, as the windows deliver them.
std::string CharsOf(QKeyEvent* ke)
{
    Qt::KeyboardModifiers mods = ke->modifiers();
    // With Alt held a key gives no characters, which matches DeliverKey: it sends no WM_CHAR for
    // such a key.
    if (mods & Qt::AltModifier)
        return {};
    UINT vk = vlm::VirtualKeyOf(ke->key(), mods);
    std::string bytes;
    // Ctrl with a letter gives the control characters 1 to 26. Ctrl+V is 'V' - 'A' + 1 = 22, or
    // 0x16, the value CEdit::EmulateKey answers with WM_PASTE.
    if ((mods & Qt::ControlModifier) && vk >= 'A' && vk <= 'Z')
        bytes.assign(1, char(vk - 'A' + 1));
    else if (!(mods & Qt::ControlModifier))
        bytes = vlm::Utf8ToGb(ke->text().toStdString());
    std::string out;
    // Zero and 0x7F are left out, so a key such as Delete acts through its WM_KEYDOWN alone and
    // not also as a character.
    for (char c : bytes)
        if (c != 0 && c != 0x7F)
            out += c;
    return out;
}

// Focus changes of controls become their SETFOCUS/KILLFOCUS notifications.
QWidget* ControlOf(QWidget* w)
{
    // The focus often sits on an inner widget, such as one field of an address control, so the
    // search climbs to the nearest widget marked as a control. It ends at the window, whose
    // parents belong to something else.
    for (; w; w = w->parentWidget()) {
        if (w->property(vlm::kCtlClassProperty).isValid())
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// The class name chooses the code, since each control class has focus codes of its own. List and
// tree views report through WM_NOTIFY, the other listed classes through WM_COMMAND, and classes
// not listed send nothing.
void FocusNotify(QWidget* ctl, bool in)
{
    CWnd* c = vlm::OwnCWnd(ctl);
    if (!c)
        return;
    std::string cls = vlm::ControlClass(ctl);
    if (cls == "Edit")
        vlm::NotifyCommand(c, in ? EN_SETFOCUS : EN_KILLFOCUS);
    else if (cls == "ComboBox")
        vlm::NotifyCommand(c, in ? CBN_SETFOCUS : CBN_KILLFOCUS);
    else if (cls == "ListBox")
        vlm::NotifyCommand(c, in ? LBN_SETFOCUS : LBN_KILLFOCUS);
    else if (cls == "SysListView32" || cls == "SysTreeView32") {
        NMHDR h;
        h.code = in ? NM_SETFOCUS : NM_KILLFOCUS;
        vlm::NotifyParent(c, &h);
    }
}

void WatchFocus()
{
    static bool installed = false;
    // MakeControlWidget calls this for each control, but the signal may be connected just once, or
    // a focus change would be reported several times. Without an application object the flag stays
    // false, so a later call can still connect.
    if (installed || !qApp)
        return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
        // The handler of the lost focus may destroy the widget that gains it; the QPointer then
        // becomes null and the second notification is skipped. Equal pointers mean that the focus
        // moved inside one control, which is no change to the program.
        QPointer<QWidget> a = ControlOf(old), b = ControlOf(now);
        if (a == b)
            return;
        if (a)
            FocusNotify(a, false);
        if (b)
            FocusNotify(b, true);
    });
}

// Edit limits: a byte limit (the code page's length) and ES_NUMBER.
class EditValidator : public QValidator {
public:
    EditValidator(QObject* parent) : QValidator(parent) {}
    // Zero means no limit.
    int limitBytes = 0;
    bool digitsOnly = false;
    State validate(QString& input, int&) const override
    {
        // Returning Invalid makes the line edit refuse the change, so the old text stays. With
        // limitBytes 4, two two-byte characters fit, and a third would make 6 bytes and is not
        // accepted.
        if (digitsOnly)
            for (QChar c : input)
                if (!c.isDigit())
                    return Invalid;
        if (limitBytes > 0 && int(vlm::Utf8ToGb(input.toStdString()).size()) > limitBytes)
            return Invalid;
        return Acceptable;
    }
};

// Creates the validator on first use and hands it to the line edit as its child, which then
// deletes it. The cast is needed because Qt returns its validator as const, while callers set the
// limits through this pointer.
EditValidator* ValidatorOf(QLineEdit* e)
{
    auto* v = const_cast<EditValidator*>(dynamic_cast<const EditValidator*>(e->validator()));
    if (!v) {
        v = new EditValidator(e);
        e->setValidator(v);
    }
    return v;
}

// Check boxes and radio buttons that change only when they are "auto".
class VCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
    bool autoCheck = true;

protected:
    void nextCheckState() override
    {
        // Qt calls this on a click, before it emits clicked. Without the automatic style the mark
        // stays as it is, but BN_CLICKED still goes out, so the program can set the mark in its
        // handler.
        if (autoCheck)
            QCheckBox::nextCheckState();
    }
};

// The radio buttons of one group: from the button with WS_GROUP (or the first
// control) to the control before the next WS_GROUP.
std::vector<QAbstractButton*> RadioGroup(QAbstractButton* b)
{
    std::vector<QAbstractButton*> group;
    QWidget* parent = b->parentWidget();
    if (!parent)
        return {b};
    // Children are listed in the order they were created, or as restacked, and this order decides
    // which controls belong together. Only widgets marked as controls count.
    std::vector<QWidget*> sibs;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w->property(vlm::kCtlClassProperty).isValid())
            sibs.push_back(w);
    auto it = std::find(sibs.begin(), sibs.end(), static_cast<QWidget*>(b));
    if (it == sibs.end())
        return {b};
    auto first = it;
    // For four controls where the first and the last have WS_GROUP, the third one walks back to
    // the first; the loop below then collects the radio buttons among the first three and stops at
    // the fourth.
    while (first != sibs.begin() && !(vlm::ControlStyle(*first) & WS_GROUP))
        --first;
    for (auto p = first; p != sibs.end(); ++p) {
        if (p != first && (vlm::ControlStyle(*p) & WS_GROUP))
            break;
        // Other controls may stand between the radio buttons: they do not end the group, but they
        // are not part of it either.
        if (auto* r = qobject_cast<QRadioButton*>(*p))
            group.push_back(r);
    }
    return group;
}

class VRadio : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
    bool autoCheck = true;

protected:
    void nextCheckState() override
    {
        if (!autoCheck)
            return;
        // Qt's own exclusiveness is switched off when the button is made, so the others of the
        // group are cleared by hand. setChecked does not emit clicked, so BN_CLICKED comes from
        // the pressed button alone.
        for (QAbstractButton* o : RadioGroup(this))
            if (o != this)
                o->setChecked(false);
        setChecked(true);
    }
};

class VComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        // Sent before the list opens, so a handler can still fill the list that is about to be
        // shown.
        vlm::NotifyCommand(vlm::OwnCWnd(this), CBN_DROPDOWN);
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        // Here the list closes first, so a CBN_CLOSEUP handler finds it already gone.
        QComboBox::hidePopup();
        vlm::NotifyCommand(vlm::OwnCWnd(this), CBN_CLOSEUP);
    }
};

class VLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
        // The style is read at the moment of the click. Without SS_NOTIFY a static control stays
        // silent.
        if (vlm::ControlStyle(this) & SS_NOTIFY)
            vlm::NotifyCommand(vlm::OwnCWnd(this), STN_CLICKED);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        QLabel::mouseDoubleClickEvent(e);
        if (vlm::ControlStyle(this) & SS_NOTIFY)
            vlm::NotifyCommand(vlm::OwnCWnd(this), STN_DBLCLK);
    }
};

// For the text "#12" this takes picture 12, first of the wanted kind and, if there is none, of the
// other kind. Text without '#', a bad number, no library or a picture that cannot be decoded all
// give an empty pixmap.
QPixmap PictureOf(const QString& text, bool icon)
{
    // "#<id>" names a picture of the resource library.
    if (!text.startsWith('#'))
        return {};
    bool ok = false;
    UINT id = text.mid(1).toUInt(&ok);
    if (!ok)
        return {};
    auto lib = vlm::CurrentResourceLibrary();
    const vlm::Picture* p = lib ? (icon ? lib->Icon(id) : lib->Bitmap(id)) : nullptr;
    if (!p && lib)
        p = icon ? lib->Bitmap(id) : lib->Icon(id);
    QImage img;
    if (p && vlm::DecodePicture(p->data, img))
        return QPixmap::fromImage(img);
    return {};
}

void ConnectSlider(QAbstractSlider* s, bool vertical)
{
    // Qt reports the kind of move first and the changed value afterwards, so the action is parked
    // in a property for the value handler, which turns it into the matching scroll code.
    QObject::connect(s, &QAbstractSlider::actionTriggered, s, [s](int action) { s->setProperty("vlmAction", action); });
    QObject::connect(s, &QAbstractSlider::valueChanged, s, [s, vertical](int v) {
        int action = s->property("vlmAction").toInt();
        // Cleared at once, so that a later change without an action, such as a drag, is not
        // reported as the previous line or page step.
        s->setProperty("vlmAction", 0);
        UINT code = TB_THUMBTRACK;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = TB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = TB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = TB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = TB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = TB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = TB_BOTTOM; break;
        default: code = s->isSliderDown() ? TB_THUMBTRACK : TB_THUMBPOSITION; break;
        }
        CWnd* c = vlm::OwnCWnd(s);
        vlm::NotifyScroll(c, vertical, code, v);
        // A step by key or page is complete at once and ends here; while the handle is held down,
        // the end is left to the release. The CWnd is looked up again because the first
        // notification may have detached it.
        if (!s->isSliderDown())
            vlm::NotifyScroll(vlm::OwnCWnd(s), vertical, TB_ENDTRACK, 0);
    });
    QObject::connect(s, &QAbstractSlider::sliderReleased, s, [s, vertical]() {
        // A drag ends with its final position and then the end code, in that order, so a handler
        // that acts only on the position sees the last value.
        vlm::NotifyScroll(vlm::OwnCWnd(s), vertical, TB_THUMBPOSITION, s->value());
        vlm::NotifyScroll(vlm::OwnCWnd(s), vertical, TB_ENDTRACK, 0);
    });
}

} // namespace

// ---------------------------------------------------------------- custom widgets

namespace vlm {

SpinWidget::SpinWidget(bool horz, QWidget* parent) : QWidget(parent), horizontal(horz)
{
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    m_up->setArrowType(horz ? Qt::RightArrow : Qt::UpArrow);
    m_down->setArrowType(horz ? Qt::LeftArrow : Qt::DownArrow);
    // Holding a button repeats the clicks, and each of them is a full Step with its own
    // notifications.
    m_up->setAutoRepeat(true);
    m_down->setAutoRepeat(true);
    // The arrows take no focus, so an edit beside them keeps its caret while the user clicks.
    m_up->setFocusPolicy(Qt::NoFocus);
    m_down->setFocusPolicy(Qt::NoFocus);
    QObject::connect(m_up, &QToolButton::clicked, this, [this]() { Step(1); });
    QObject::connect(m_down, &QToolButton::clicked, this, [this]() { Step(-1); });
}

void SpinWidget::resizeEvent(QResizeEvent*)
{
    // The second part takes the odd pixel, so no gap is left: a width of 17 gives 8 for down and 9
    // for up.
    if (horizontal) {
        m_down->setGeometry(0, 0, width() / 2, height());
        m_up->setGeometry(width() / 2, 0, width() - width() / 2, height());
    } else {
        m_up->setGeometry(0, 0, width(), height() / 2);
        m_down->setGeometry(0, height() / 2, width(), height() - height() / 2);
    }
}

// Does nothing without a buddy or without the style that asks for it. In base 16 the position 255
// is written as "0x00FF", a form that CSpinButtonCtrl::GetPos can read back.
void SpinWidget::ShowInBuddy()
{
    if (!setBuddyInt || !buddy)
        return;
    CWnd* b = OwnCWnd(buddy);
    CString s;
    if (base == 16)
        s.Format("0x%04X", pos);
    else
        s.Format("%d", pos);
    if (b)
        b->SetWindowText(s);
}

void SpinWidget::SetPos(int p)
{
    // The range may be given with lower above upper, so the bounds are sorted before clamping.
    // Setting the position sends no UDN_DELTAPOS and no scroll message, unlike Step.
    int lo = std::min(lower, upper), hi = std::max(lower, upper);
    pos = std::clamp(p, lo, hi);
    ShowInBuddy();
}

void SpinWidget::Step(int delta)
{
    // Ranges may run downwards (lower > upper): "up" then lowers the number.
    int dir = upper >= lower ? delta : -delta;
    CWnd* self = OwnCWnd(this);
    NMUPDOWN nm;
    // The parent is asked before anything changes. A nonzero answer cancels the step, and the
    // handler may also write another iDelta, which is the one added below.
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = pos;
    nm.iDelta = dir;
    if (self && NotifyParent(self, &nm.hdr))
        return; // the parent refused the change
    int lo = std::min(lower, upper), hi = std::max(lower, upper);
    int next = pos + nm.iDelta;
    // In a range of 0 to 100, a step up from 100 gives 101, which becomes 0 with wrapping and
    // stays at 100 without. A larger step also lands on the bound itself; the excess is not
    // carried over.
    if (next > hi)
        next = wrap ? lo : hi;
    if (next < lo)
        next = wrap ? hi : lo;
    pos = next;
    // The buddy is brought up to date before the scroll messages, so a handler that reads its text
    // sees the new number.
    ShowInBuddy();
    NotifyScroll(OwnCWnd(this), !horizontal, SB_THUMBPOSITION, pos);
    NotifyScroll(OwnCWnd(this), !horizontal, SB_ENDSCROLL, pos);
}

TabCtrlWidget::TabCtrlWidget(QWidget* parent) : QWidget(parent)
{
    bar = new QTabBar(this);
    bar->setDrawBase(false);
    bar->setExpanding(false);
}

// The least height of 20 keeps a strip for the tabs even when the bar asks for less. AdjustRect
// relies on the same number, so pages and tabs stay apart.
int TabCtrlWidget::BarHeight() const
{
    return std::max(bar->sizeHint().height(), 20);
}

void TabCtrlWidget::resizeEvent(QResizeEvent*)
{
    bar->setGeometry(0, 0, width(), BarHeight());
    bar->raise();
}

void TabCtrlWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(this);
    // The frame begins one pixel above the lower edge of the bar, so the tabs join it without a
    // gap. With a bar of 24 in a height of 200, it starts at 23 and is 177 high.
    opt.rect = QRect(0, BarHeight() - 1, width(), height() - BarHeight() + 1);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
}

namespace {

class IpWidget : public QFrame {
public:
    explicit IpWidget(QWidget* parent) : QFrame(parent)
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
            auto* v = new EditValidator(fields[i]);
            // With digits only and three characters at most, a field can hold 0 to 999; the
            // handler below brings the number down to the field's upper limit.
            v->digitsOnly = true;
            fields[i]->setValidator(v);
            lay->addWidget(fields[i], 1);
            // textEdited is emitted for the user's typing but not for setText. Correcting the
            // field in this handler therefore does not call it again, and addresses set by program
            // send no notification.
            QObject::connect(fields[i], &QLineEdit::textEdited, this, [this, i](const QString& t) {
                bool ok = false;
                int n = t.toInt(&ok);
                // Typing 300 into a field whose limit is 255 leaves 255. An empty field does not
                // convert and is left empty.
                if (ok && n > hi[i]) {
                    fields[i]->setText(QString::number(hi[i]));
                }
                NMHDR h;
                h.code = IPN_FIELDCHANGED;
                NotifyParent(OwnCWnd(this), &h);
                NotifyCommand(OwnCWnd(this), EN_CHANGE);
                // The third digit completes a field, so typing moves on to the next one; the last
                // field keeps the focus.
                if (t.size() == 3 && i < 3)
                    fields[i + 1]->setFocus();
            });
        }
        // Focus given to the control as a whole goes to the first field, since the frame itself
        // takes no text.
        setFocusProxy(fields[0]);
    }
    QLineEdit* fields[4];
    int lo[4] = {0, 0, 0, 0};
    int hi[4] = {255, 255, 255, 255};
};

} // namespace

// Makes the widget for a window class and returns through `client` the part that takes mouse and
// paint events: the viewport of scrolling widgets, otherwise the widget itself. Texts and ranges
// set while it is being made come before a CWnd is attached, so they notify nobody.
QWidget* MakeControlWidget(const std::string& cls, DWORD style, const QString& text, QWidget* parent,
                           QWidget** client)
{
    WatchFocus();
    QWidget* w = nullptr;
    QWidget* cl = nullptr;
    // The low 16 bits hold the styles of the control class, the high ones the general WS_ styles.
    // The same bit means different things in different classes, so `low` may be tested only after
    // the class is known.
    const DWORD low = style & 0xFFFF;
    if (cls == "Button") {
        // Kinds are tested as bits in a fixed order: group box, check box, radio button, and a
        // push button for what remains. If bits of several kinds are set, the first test that fits
        // decides.
        if (low & BS_GROUPBOX) {
            auto* g = new QGroupBox(text, parent);
            w = g;
        } else if (low & (BS_CHECKBOX | BS_AUTOCHECKBOX | BS_3STATE | BS_AUTO3STATE)) {
            auto* c = new VCheckBox(text, parent);
            c->autoCheck = (low & (BS_AUTOCHECKBOX | BS_AUTO3STATE)) != 0;
            c->setTristate((low & (BS_3STATE | BS_AUTO3STATE)) != 0);
            if (low & BS_LEFTTEXT)
                c->setLayoutDirection(Qt::RightToLeft);
            // clicked follows a click of the user or a call of click(), not SetCheck. It is
            // emitted after the mark has changed, so the handler reads the new state.
            QObject::connect(c, &QCheckBox::clicked, c, [c]() { NotifyCommand(OwnCWnd(c), BN_CLICKED); });
            w = c;
        } else if (low & (BS_RADIOBUTTON | BS_AUTORADIOBUTTON)) {
            auto* r = new VRadio(text, parent);
            // Qt would treat all radio buttons of one parent as a single group; groups here are
            // bounded by WS_GROUP, and VRadio looks after them itself.
            r->setAutoExclusive(false);
            r->autoCheck = (low & BS_AUTORADIOBUTTON) != 0;
            if (low & BS_LEFTTEXT)
                r->setLayoutDirection(Qt::RightToLeft);
            QObject::connect(r, &QRadioButton::clicked, r, [r]() { NotifyCommand(OwnCWnd(r), BN_CLICKED); });
            w = r;
        } else {
            auto* b = new QPushButton(text, parent);
            // Otherwise a Qt dialog would make whichever button has the focus its default; here
            // BS_DEFPUSHBUTTON alone decides.
            b->setAutoDefault(false);
            b->setDefault((low & BS_DEFPUSHBUTTON) != 0);
            if (low & BS_PUSHLIKE)
                b->setCheckable(true);
            QObject::connect(b, &QPushButton::clicked, b, [b]() { NotifyCommand(OwnCWnd(b), BN_CLICKED); });
            w = b;
        }
    } else if (cls == "Edit") {
        if (low & ES_MULTILINE) {
            auto* e = new QPlainTextEdit(parent);
            e->setPlainText(text);
            e->setReadOnly((low & ES_READONLY) != 0);
            // Lines wrap at the width unless the control can move sideways, by scroll bar or by
            // itself.
            e->setLineWrapMode((style & WS_HSCROLL) || (low & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap
                                                                              : QPlainTextEdit::WidgetWidth);
            e->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            e->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            // textChanged also follows changes made by the program, so setting the text notifies
            // the parent unless the signals are blocked or a NotifySuppressor is alive. EN_UPDATE
            // comes before EN_CHANGE.
            QObject::connect(e, &QPlainTextEdit::textChanged, e, [e]() {
                NotifyCommand(OwnCWnd(e), EN_UPDATE);
                NotifyCommand(OwnCWnd(e), EN_CHANGE);
            });
            w = e;
            // A scrolling text edit receives its mouse and paint events on the viewport, so that
            // is the client widget.
            cl = e->viewport();
        } else {
            auto* e = new QLineEdit(text, parent);
            e->setReadOnly((low & ES_READONLY) != 0);
            if (low & ES_PASSWORD)
                e->setEchoMode(QLineEdit::Password);
            if (low & ES_CENTER)
                e->setAlignment(Qt::AlignCenter);
            else if (low & ES_RIGHT)
                e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The digit rule applies to later edits. The validator made here is the one that
            // LimitText and EM_LIMITTEXT extend afterwards.
            if (low & ES_NUMBER)
                ValidatorOf(e)->digitsOnly = true;
            e->setFrame((style & WS_BORDER) || true);
            QObject::connect(e, &QLineEdit::textChanged, e, [e]() {
                NotifyCommand(OwnCWnd(e), EN_UPDATE);
                NotifyCommand(OwnCWnd(e), EN_CHANGE);
            });
            w = e;
        }
    } else if (cls == "Static") {
        // Statics with a rectangle or frame style are plain shapes and drop the text they were
        // given.
        if (low & (SS_BLACKRECT | SS_GRAYRECT | SS_WHITERECT | SS_BLACKFRAME | SS_GRAYFRAME | SS_ETCHEDFRAME)) {
            auto* f = new QFrame(parent);
            if (low & (SS_BLACKFRAME | SS_GRAYFRAME))
                f->setFrameShape(QFrame::Box);
            else if (low & SS_ETCHEDFRAME) {
                f->setFrameShape(QFrame::Box);
                f->setFrameShadow(QFrame::Sunken);
            } else {
                f->setAutoFillBackground(true);
                QPalette pal = f->palette();
                pal.setColor(QPalette::Window, (low & SS_BLACKRECT) ? Qt::black
                                               : (low & SS_WHITERECT) ? Qt::white
                                                                      : Qt::gray);
                f->setPalette(pal);
            }
            w = f;
        } else {
            auto* l = new VLabel(parent);
            if (low & (SS_ICON | SS_BITMAP)) {
                // For picture statics the text is not shown but names the picture, as in "#12".
                l->setPixmap(PictureOf(text, (low & SS_ICON) != 0));
                if (low & SS_CENTERIMAGE)
                    l->setAlignment(Qt::AlignCenter);
            } else {
                QString t = text;
                // A double ampersand is parked as the character 1 while the single ones are
                // removed, and then comes back as one: "Run && &Stop" is shown as "Run & Stop".
                if (!(low & SS_NOPREFIX))
                    t.replace("&&", "\x01").remove('&').replace("\x01", "&");
                l->setText(t);
                l->setTextFormat(Qt::PlainText);
                l->setWordWrap(!(low & SS_LEFTNOWORDWRAP));
                Qt::Alignment a = Qt::AlignTop;
                a |= (low & SS_CENTER) ? Qt::AlignHCenter : (low & SS_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
                // Texts sit at the top by default; this style replaces the vertical part of the
                // alignment and keeps the horizontal one.
                if (low & SS_CENTERIMAGE)
                    a = (a & ~Qt::AlignTop) | Qt::AlignVCenter;
                l->setAlignment(a);
            }
            if (low & SS_SUNKEN)
                l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            w = l;
        }
    } else if (cls == "ComboBox") {
        auto* c = new VComboBox(parent);
        c->setEditable((low & (CBS_DROPDOWN | CBS_SIMPLE)) != 0);
        // Without this, pressing Enter in an editable box would make Qt add the typed text to the
        // list.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMaxVisibleItems(12);
        // activated comes from a choice of the user, even if the same item is chosen again, and
        // not from SetCurSel. Changes made by the program are therefore not notified.
        QObject::connect(c, &QComboBox::activated, c, [c](int) {
            NotifyCommand(OwnCWnd(c), CBN_SELCHANGE);
            NotifyCommand(OwnCWnd(c), CBN_SELENDOK);
        });
        // The line edit exists only in an editable box, so a plain selection list has no
        // CBN_EDITCHANGE.
        if (QLineEdit* le = c->lineEdit()) {
            QObject::connect(le, &QLineEdit::textEdited, c, [c]() {
                NotifyCommand(OwnCWnd(c), CBN_EDITCHANGE);
            });
        }
        w = c;
    } else if (cls == "ListBox") {
        auto* l = new QListWidget(parent);
        l->setSelectionMode((low & (LBS_MULTIPLESEL)) ? QAbstractItemView::MultiSelection
                            : (low & LBS_EXTENDEDSEL)  ? QAbstractItemView::ExtendedSelection
                            : (low & LBS_NOSEL)        ? QAbstractItemView::NoSelection
                                                       : QAbstractItemView::SingleSelection);
        QObject::connect(l, &QListWidget::itemSelectionChanged, l, [l]() {
            // The style is read from the property at each change rather than once at creation, so
            // a later change of the stored style takes effect.
            if (ControlStyle(l) & LBS_NOTIFY)
                NotifyCommand(OwnCWnd(l), LBN_SELCHANGE);
        });
        QObject::connect(l, &QListWidget::itemDoubleClicked, l, [l]() {
            if (ControlStyle(l) & LBS_NOTIFY)
                NotifyCommand(OwnCWnd(l), LBN_DBLCLK);
        });
        w = l;
        cl = l->viewport();
    } else if (cls == "ScrollBar") {
        bool vert = (low & SBS_VERT) != 0;
        auto* s = new QScrollBar(vert ? Qt::Vertical : Qt::Horizontal, parent);
        ConnectSlider(s, vert);
        w = s;
    } else if (cls == "msctls_trackbar32") {
        bool vert = (low & TBS_VERT) != 0;
        auto* s = new QSlider(vert ? Qt::Vertical : Qt::Horizontal, parent);
        // Qt puts the minimum of a vertical slider at the bottom, Windows at the top. Both look
        // and keys are turned round, so that moving down raises the value.
        if (vert) {
            s->setInvertedAppearance(true);
            s->setInvertedControls(true);
        }
        s->setRange(0, 100);
        s->setTickPosition((low & TBS_NOTICKS) ? QSlider::NoTicks
                           : (low & TBS_BOTH)  ? QSlider::TicksBothSides
                           : (low & (TBS_TOP | TBS_LEFT)) ? QSlider::TicksAbove
                                                          : QSlider::TicksBelow);
        ConnectSlider(s, vert);
        w = s;
    } else if (cls == "msctls_updown32") {
        auto* s = new SpinWidget((low & UDS_HORZ) != 0, parent);
        s->wrap = (low & UDS_WRAP) != 0;
        s->setBuddyInt = (low & UDS_SETBUDDYINT) != 0;
        w = s;
    } else if (cls == "msctls_progress32") {
        auto* p = new QProgressBar(parent);
        p->setTextVisible(false);
        p->setRange(0, 100);
        p->setValue(0);
        if (low & PBS_VERTICAL)
            p->setOrientation(Qt::Vertical);
        w = p;
    } else if (cls == "SysIPAddress32") {
        w = new IpWidget(parent);
    } else if (cls == "SysTabControl32") {
        auto* t = new TabCtrlWidget(parent);
        // The signal comes after the tab has changed, so a handler reads the new index with
        // GetCurSel.
        QObject::connect(t->bar, &QTabBar::currentChanged, t, [t](int) {
            NMHDR h;
            h.code = TCN_SELCHANGE;
            NotifyParent(OwnCWnd(t), &h);
        });
        w = t;
    } else if (cls == "SysListView32" || cls == "SysTreeView32" || cls == "MSFlexGrid") {
        w = cls == "SysListView32" ? MakeListViewWidget(style, parent, &cl)
            : cls == "SysTreeView32" ? MakeTreeViewWidget(style, parent, &cl)
                                     : MakeFlexGridWidget(parent, &cl);
    } else {
        // A class of the program's own: a plain window the code paints.
        w = new QWidget(parent);
        // Qt does not clear the background of such a widget, so the painting code has to fill the
        // whole area itself. Mouse tracking delivers moves without a button pressed as well.
        w->setAttribute(Qt::WA_OpaquePaintEvent);
        w->setMouseTracking(true);
    }
    // These properties mark the widget as a control. The focus search, the radio groups and the
    // later style checks all depend on them.
    w->setProperty(kCtlClassProperty, QString::fromStdString(cls));
    w->setProperty(kCtlStyleProperty, QVariant::fromValue<qulonglong>(style));
    if (cls == "Static" || (cls == "Button" && (low & BS_GROUPBOX)))
        w->setFocusPolicy(Qt::NoFocus);
    else if (!(style & WS_TABSTOP) && w->focusPolicy() != Qt::NoFocus)
        w->setFocusPolicy(Qt::ClickFocus);
    if (style & WS_DISABLED)
        w->setEnabled(false);
    if (client)
        *client = cl ? cl : w;
    return w;
}

// Returns a new object that the caller has to own. Class names are compared exactly, including
// upper and lower case, and an unknown name gives a plain CCtrlWnd to match the plain widget of
// MakeControlWidget.
CCtrlWnd* NewControlObject(const std::string& cls)
{
    if (cls == "Edit")
        return new CEdit;
    if (cls == "Button")
        return new CButton;
    if (cls == "Static")
        return new CStatic;
    if (cls == "ComboBox")
        return new CComboBox;
    if (cls == "ListBox")
        return new CListBox;
    if (cls == "ScrollBar")
        return new CScrollBar;
    if (cls == "msctls_trackbar32")
        return new CSliderCtrl;
    if (cls == "msctls_updown32")
        return new CSpinButtonCtrl;
    if (cls == "msctls_progress32")
        return new CProgressCtrl;
    if (cls == "SysIPAddress32")
        return new CIPAddressCtrl;
    if (cls == "SysTabControl32")
        return new CTabCtrl;
    if (cls == "SysListView32")
        return new CListCtrl;
    if (cls == "SysTreeView32")
        return new CTreeCtrl;
    if (cls == "MSFlexGrid")
        return new CMSFlexGrid;
    return new CCtrlWnd;
}

void PlaceControl(QWidget* w, const QRect& r)
{
    if (qobject_cast<QComboBox*>(w)) {
        // The rectangle of a combo box includes its opened list, so the widget takes at most its
        // natural height and the rest sets the number of rows. A height of 120 with a font height
        // of 15 gives 120 / 15 - 1 = 7 rows, and there is at least one.
        w->setGeometry(r.x(), r.y(), r.width(), std::min(r.height(), w->sizeHint().height()));
        if (auto* c = qobject_cast<QComboBox*>(w))
            c->setMaxVisibleItems(std::max(1, r.height() / std::max(1, w->fontMetrics().height()) - 1));
        return;
    }
    w->setGeometry(r);
}

CWnd* CreateTemplateControl(const std::string& cls, UINT id, const QString& text, DWORD style, DWORD exStyle,
                            const QRect& geometry, QWidget* parent)
{
    QWidget* client = nullptr;
    QWidget* w = MakeControlWidget(cls, style, text, parent, &client);
    PlaceControl(w, geometry);
    w->setProperty(kIdProperty, QVariant::fromValue<int>(int(id)));
    // The wrapper does not own the widget. Instead the widget's destruction deletes the wrapper,
    // so a control that no member variable takes over needs no cleanup by the program.
    CCtrlWnd* obj = NewControlObject(cls);
    obj->AttachControl(w, client, id, style, exStyle, false);
    // The address serves as pointer and as mark. If the property no longer holds it when the
    // widget goes, the wrapper was released earlier and must not be deleted a second time.
    const quintptr tag = reinterpret_cast<quintptr>(obj);
    w->setProperty("vlmAutoWrap", QVariant::fromValue<quintptr>(tag));
    QObject::connect(w, &QObject::destroyed, [obj, tag](QObject* o) {
        // The widget's own wrapper goes with it, unless a member took the
        // widget over (the wrapper was deleted at that moment).
        if (o->property("vlmAutoWrap").value<quintptr>() == tag)
            delete obj;
    });
    if (style & WS_VISIBLE)
        w->show();
    else
        w->hide();
    return obj;
}

} // namespace vlm

// ---------------------------------------------------------------- CCtrlWnd

namespace {
// The wrapper a widget was created with: released when a member takes over.
void ReleaseAutoWrapper(QWidget* w)
{
    QVariant v = w->property("vlmAutoWrap");
    if (!v.isValid())
        return;
    auto* obj = reinterpret_cast<CWnd*>(v.value<quintptr>());
    // The mark is removed before the deletion, so the widget's destroyed handler will leave this
    // object alone. The widget lives on for its new owner, hence the detaching first.
    w->setProperty("vlmAutoWrap", QVariant());
    obj->DetachWidget();
    delete obj;
}
} // namespace

// Takes over the widget of an existing window object. It fails if the handle has no widget or if
// this object already has one; a control has one wrapper at a time.
BOOL CCtrlWnd::SubclassWindow(HWND hWnd)
{
    CWnd* cur = CWnd::FromHandle(hWnd);
    if (!cur || !cur->GetWidget() || m_pWidget)
        return FALSE;
    // Everything needed from the old wrapper is read first, because releasing it may delete it.
    QWidget* w = cur->GetWidget();
    QWidget* client = cur->GetClientWidget();
    UINT id = cur->GetDlgCtrlID();
    DWORD style = cur->GetStyle(), ex = cur->GetExStyle();
    if (w->property("vlmAutoWrap").isValid())
        ReleaseAutoWrapper(w);
    else
        cur->DetachWidget();
    InitWidget(w, client, id, style);
    m_dwExStyle = ex;
    // The widget still belongs to its parent, so this object must not delete it when it ends.
    m_bOwnsWidget = false;
    return TRUE;
}

// A null parent or an id that is not found gives FALSE, as does a control that cannot be
// subclassed.
BOOL CCtrlWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    CWnd* c = pParent ? pParent->GetDlgItem(int(nID)) : nullptr;
    return c ? SubclassWindow(c->GetSafeHwnd()) : FALSE;
}

HWND CCtrlWnd::UnsubclassWindow()
{
    // Taken before detaching, because afterwards the object no longer has a handle to return.
    HWND h = GetSafeHwnd();
    DetachWidget();
    return h;
}

BOOL CCtrlWnd::CreateControl(const char* className, const char* text, DWORD dwStyle, const RECT& rect,
                             CWnd* pParentWnd, UINT nID, DWORD dwExStyle)
{
    // An object can be created only once, and only under a parent that has a widget to hold
    // children.
    if (m_pWidget || !pParentWnd || !pParentWnd->GetChildParentWidget())
        return FALSE;
    QWidget* client = nullptr;
    QWidget* w = vlm::MakeControlWidget(className, dwStyle | WS_CHILD, ToQString(text ? text : ""),
                                        pParentWnd->GetChildParentWidget(), &client);
    vlm::PlaceControl(w, vlm::ToQRect(rect));
    w->setProperty(vlm::kIdProperty, QVariant::fromValue<int>(int(nID)));
    // Unlike controls from a template, this widget is owned by its object, which the program
    // holds. Showing comes last, when id, style and wrapper are in place.
    AttachControl(w, client, nID, dwStyle | WS_CHILD, dwExStyle, true);
    if (dwStyle & WS_VISIBLE)
        w->show();
    else
        w->hide();
    return TRUE;
}

// The flag is shared so that it can outlive the object. Code that calls handlers keeps a copy and
// looks at it afterwards, to learn whether a handler deleted the control.
CCtrlWnd::CCtrlWnd() : m_alive(std::make_shared<bool>(true)) {}

CCtrlWnd::~CCtrlWnd()
{
    *m_alive = false;
}

void CCtrlWnd::AttachControl(QWidget* w, QWidget* client, UINT id, DWORD style, DWORD exStyle, bool owns)
{
    InitWidget(w, client, id, style);
    m_dwExStyle = exStyle;
    m_bOwnsWidget = owns;
}

// Runs the control's own entries for its notification. Returning TRUE keeps the notification from
// the parent; messages other than WM_COMMAND and WM_NOTIFY are not looked at.
BOOL CCtrlWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    UINT code;
    if (message == WM_COMMAND)
        code = HIWORD(DWORD(wParam));
    else if (message == WM_NOTIFY && lParam)
        code = reinterpret_cast<NMHDR*>(lParam)->code;
    else
        return FALSE;
    // A negative code such as 0xFFFFFFFB arrives as 0xFFFB because WM_COMMAND carries 16 bits.
    // Filling the upper half again makes it equal to the code kept in the map.
    if (message == WM_COMMAND && code >= 0x8000)
        code |= 0xFFFF0000u; // back to the full code of WM_NOTIFY-style values
    vlm::NotifyState saved = vlm::CurrentNotify();
    if (message == WM_NOTIFY)
        vlm::CurrentNotify() = {reinterpret_cast<NMHDR*>(lParam), pResult};
    // A control's own entries are listed under one common id, not under the id of the particular
    // control, which its class cannot know.
    bool done = RunControlEntry(GetMessageMap(), this, vlm::kReflectId, code);
    vlm::CurrentNotify() = saved;
    return done;
}

LRESULT CCtrlWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Counts how deeply messages are nested. DefWindowProc uses the depth to tell the user's input
    // from messages that a handler sends, and the guard takes the count back on each way out.
    ++m_nSendDepth;
    struct Guard {
        int& d;
        ~Guard() { --d; }
    } g{m_nSendDepth};
    if (message == WM_GETDLGCODE) {
        LRESULT r = 0;
        // An entry in the message map goes before the virtual function, so either way of answering
        // works.
        if (DispatchMapMessage(message, wParam, lParam, &r))
            return r;
        return LRESULT(OnGetDlgCode());
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

UINT CCtrlWnd::OnGetDlgCode()
{
    // Called virtually, so a derived control's answer, such as the arrows and characters of CEdit,
    // is found without overriding this function.
    return UINT(DefWindowProc(WM_GETDLGCODE, 0, 0));
}

LRESULT CCtrlWnd::Default()
{
    // Inside a handler of the user's input: that input goes on to the widget.
    if (m_pQtEvent) {
        auto t = m_pQtEvent->type();
        if (t == QEvent::KeyPress || t == QEvent::KeyRelease) {
            m_bPassKey = true;
            return 0;
        }
        m_bPassMouse = true;
    }
    return 0;
}

// The return value tells Qt whether the event ends here: false lets the widget handle it as usual,
// true keeps it away. This is how a handler that does not call its base class stops the widget's
// own reaction.
bool CCtrlWnd::HandleQtEvent(QObject* obj, QEvent* e)
{
    // Keys made by EmulateKey are meant for the widget itself; running the handlers for them again
    // would go round in a circle.
    if (m_bForwarding)
        return false;
    switch (e->type()) {
    case QEvent::Paint:
        // The widget draws itself unless the class says it paints, as an owner-drawn button does.
        if (!PaintsItself() || obj != m_pClient)
            return false;
        return CWnd::HandleQtEvent(obj, e);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel: {
        if (obj != m_pClient)
            return false;
        // A handler may run a message loop of its own and so receive further events on the same
        // control. The state of the outer event is kept on the stack and restored afterwards.
        QEvent* savedEvent = m_pQtEvent;
        bool savedPass = m_bPassMouse;
        int savedDepth = m_nSendDepth;
        m_pQtEvent = e;
        m_bPassMouse = false;
        m_nSendDepth = -1; // the WindowProc of the input itself counts as depth 0
        std::shared_ptr<bool> alive = m_alive;
        bool r = CWnd::HandleQtEvent(obj, e);
        // The handler deleted this object, so no member may be touched any more, not even to
        // restore it.
        if (!*alive)
            return true;
        bool pass = m_bPassMouse;
        m_pQtEvent = savedEvent;
        m_bPassMouse = savedPass;
        m_nSendDepth = savedDepth;
        if (!m_pWidget)
            return true;
        // An event passed to Default() reaches the widget even if the base class reported it as
        // handled.
        return pass ? false : r;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (obj != m_pWidget && obj != m_pClient)
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        // The characters this key would give are worked out beforehand, to compare them with those
        // that the handlers let through.
        std::string expected = e->type() == QEvent::KeyPress ? CharsOf(ke) : std::string();
        UINT vk = vlm::VirtualKeyOf(ke->key(), ke->modifiers());
        QEvent* savedEvent = m_pQtEvent;
        bool savedKey = m_bPassKey;
        std::string savedChars = m_passedChars;
        int savedDepth = m_nSendDepth;
        m_pQtEvent = e;
        m_bPassKey = false;
        m_passedChars.clear();
        // Zero here, not -1, because DeliverKey calls the handlers directly and not through
        // WindowProc.
        m_nSendDepth = 0;
        std::shared_ptr<bool> alive = m_alive;
        DeliverKey(ke);
        if (!*alive)
            return true;
        // A key without a virtual key code causes no WM_KEYDOWN, so no handler could pass it on;
        // it counts as passed.
        bool keyOk = vk == 0 || m_bPassKey;
        std::string passed = m_passedChars;
        m_pQtEvent = savedEvent;
        m_bPassKey = savedKey;
        m_passedChars = savedChars;
        m_nSendDepth = savedDepth;
        if (!m_pWidget)
            return true;
        // If key and characters came through unchanged, the widget gets the original event. If a
        // handler turned "a" into "A", the event ends here and "A" is typed instead; if it dropped
        // the character, nothing is typed.
        if (keyOk && passed == expected)
            return false; // the widget takes the key as it came
        if (keyOk)
            for (char c : passed)
                EmulateKey(WM_CHAR, static_cast<unsigned char>(c));
        return true;
    }
    default: return CWnd::HandleQtEvent(obj, e);
    }
}

BOOL CCtrlWnd::WalkKeyMessage(MSG* msg)
{
    // A control's keys go through its own and its parents' pre-translation
    // (the dialog's Enter, Esc and Tab); the main window's accelerators do not
    // act on keys typed into a control.
    bool saved = m_bNativeInput;
    m_bNativeInput = true;
    std::shared_ptr<bool> alive = m_alive;
    BOOL r = WalkPreTranslateTree(this, msg);
    // Restored only while the object exists, since pre-translation can close the dialog and delete
    // its controls.
    if (*alive)
        m_bNativeInput = saved;
    return r;
}

// Turns a Qt key event into the Windows sequence: the key message first, then one WM_CHAR for each
// byte. Each message passes pre-translation before its handler, and after each call the object and
// its widget are checked, because a handler may have removed either.
void CCtrlWnd::DeliverKey(QKeyEvent* ke)
{
    Qt::KeyboardModifiers mods = ke->modifiers();
    vlm::NoteInputState(mods, QApplication::mouseButtons());
    UINT vk = vlm::VirtualKeyOf(ke->key(), mods);
    const bool press = ke->type() == QEvent::KeyPress;
    const bool alt = mods & Qt::AltModifier;
    // These are the upper 16 bits of the key parameter: 0x4000 says the key was already down,
    // 0x2000 that Alt is held, and 0xC000 is added for a release. A repeated key with Alt gives
    // 0x6000.
    UINT keyFlags = (ke->isAutoRepeat() ? 0x4000u : 0u) | (alt ? 0x2000u : 0u);
    if (!press)
        keyFlags |= 0xC000u;
    auto makeMsg = [this](UINT message, WPARAM wp, LPARAM lp) {
        MSG m;
        m.hwnd = GetSafeHwnd();
        m.message = message;
        m.wParam = wp;
        m.lParam = lp;
        CPoint p;
        GetCursorPos(&p);
        m.pt = p;
        return m;
    };
    std::shared_ptr<bool> alive = m_alive;
    if (vk) {
        UINT msgId = press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        MSG msg = makeMsg(msgId, vk, MAKELPARAM(1, keyFlags));
        // If pre-translation takes the key message, its characters are not sent either; otherwise
        // a key used by the dialog would also type into the control.
        if (WalkKeyMessage(&msg) || !*alive || !m_pWidget)
            return;
        if (msgId == WM_KEYDOWN)
            OnKeyDown(vk, 1, keyFlags);
        else if (msgId == WM_KEYUP)
            OnKeyUp(vk, 1, keyFlags);
        else if (msgId == WM_SYSKEYDOWN)
            OnSysKeyDown(vk, 1, keyFlags);
        if (!*alive)
            return;
    }
    // Characters come from a press without Alt; a release has none.
    if (!press || alt)
        return;
    for (char ch : CharsOf(ke)) {
        if (!m_pWidget)
            return;
        MSG msg = makeMsg(WM_CHAR, static_cast<unsigned char>(ch), MAKELPARAM(1, keyFlags));
        // Taking one byte does not stop the rest: the next byte still gets its own message.
        if (WalkKeyMessage(&msg)) {
            if (!*alive)
                return;
            continue;
        }
        if (!*alive || !m_pWidget)
            return;
        OnChar(static_cast<unsigned char>(ch), 1, keyFlags);
        if (!*alive)
            return;
    }
}

LRESULT CCtrlWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // True for the message of the user's input itself. A message that a handler sends meanwhile
    // runs one level deeper and must be carried out rather than merely marked as passed.
    const bool fromInput = m_pQtEvent && m_nSendDepth <= 0;
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
        // For real input the widget gets the original event later, so marking is enough. For a
        // sent WM_KEYDOWN the key is made up here; a sent WM_KEYUP needs nothing, since EmulateKey
        // sends the release along with the press.
        if (fromInput)
            m_bPassKey = true;
        else if (message == WM_KEYDOWN)
            EmulateKey(message, wParam);
        return 0;
    case WM_CHAR:
        // Bytes are collected and compared with the expected ones in HandleQtEvent, which then
        // chooses between the original event and typing them singly.
        if (fromInput)
            m_passedChars += char(wParam & 0xFF);
        else
            EmulateKey(message, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
        // Mouse messages can only let a running event through. Sent without one, they have no
        // effect on the widget.
        if (m_pQtEvent)
            m_bPassMouse = true;
        return 0;
    case WM_SETTEXT:
        SetWindowText(reinterpret_cast<const char*>(lParam));
        return TRUE;
    case WM_GETTEXT: return GetWindowText(reinterpret_cast<char*>(lParam), int(wParam));
    case WM_GETDLGCODE: return 0;
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// Sends a key press and release made from a message straight to the widget, past the handlers. It
// is used for messages sent by the program and for characters that a handler changed.
void CCtrlWnd::EmulateKey(UINT message, WPARAM wParam)
{
    if (!m_pWidget)
        return;
    QString text;
    Qt::Key key = Qt::Key_unknown;
    if (message == WM_CHAR) {
        unsigned char c = static_cast<unsigned char>(wParam & 0xFF);
        // A two-byte character comes as two messages. The first byte waits in m_pendingLead and
        // the next one completes it, whatever its value: 0xD6 and then 0xD0 type a single
        // character.
        if (!m_pendingLead.empty()) {
            std::string two = m_pendingLead + char(c);
            m_pendingLead.clear();
            text = ToQString(two.c_str());
        } else if (c >= 0x81 && c != 0xFF) {
            m_pendingLead.assign(1, char(c));
            return;
        } else if (c == 0x08) {
            key = Qt::Key_Backspace;
        } else if (c == 0x0D) {
            key = Qt::Key_Return;
            text = "\r";
        } else if (c == 0x09) {
            key = Qt::Key_Tab;
            text = "\t";
        } else if (c >= 0x20) {
            text = QString(QChar(c));
        } else {
            // Other control characters have no key here and are dropped; CEdit gives some of them
            // a meaning before it calls this function.
            return;
        }
    } else {
        key = QtKeyOf(UINT(wParam));
        if (key == Qt::Key_unknown)
            return;
    }
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    if (GetKeyState(VK_SHIFT) < 0)
        mods |= Qt::ShiftModifier;
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    // Makes HandleQtEvent step aside for both events.
    m_bForwarding = true;
    QWidget* target = m_pWidget;
    QCoreApplication::sendEvent(target, &press);
    // The press may have closed or detached the control, and then the release has no receiver.
    if (m_pWidget)
        QCoreApplication::sendEvent(target, &release);
    m_bForwarding = false;
}

void CCtrlWnd::OnPaint()
{
    CWnd::OnPaint();
}

BOOL CCtrlWnd::OnEraseBkgnd(CDC* pDC)
{
    // Fills the whole client area with the button colour. TRUE reports the background as done.
    CRect r;
    GetClientRect(&r);
    pDC->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

// By default the mouse handlers hand the input to the widget. An override that does not call its
// base class or Default() keeps the click from the widget, which then does not press, select or
// move its caret.
void CCtrlWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CCtrlWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CCtrlWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CCtrlWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CCtrlWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CCtrlWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CCtrlWnd::OnMouseWheel(UINT, short, CPoint)
{
    Default();
    return TRUE;
}
BOOL CCtrlWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return FALSE; // the widget keeps its own pointer (the I-beam of an edit)
}

void CCtrlWnd::OnKeyDown(UINT nChar, UINT, UINT nFlags)
{
    // Called directly and not by SendMessage, so the depth stays at 0 and DefWindowProc still sees
    // this as the user's input. The call is virtual, which lets CEdit turn some keys into
    // clipboard messages.
    DefWindowProc(WM_KEYDOWN, nChar, MAKELPARAM(1, nFlags));
}

void CCtrlWnd::OnKeyUp(UINT nChar, UINT, UINT nFlags)
{
    DefWindowProc(WM_KEYUP, nChar, MAKELPARAM(1, nFlags));
}

void CCtrlWnd::OnSysKeyDown(UINT nChar, UINT, UINT nFlags)
{
    DefWindowProc(WM_SYSKEYDOWN, nChar, MAKELPARAM(1, nFlags));
}

void CCtrlWnd::OnChar(UINT nChar, UINT, UINT nFlags)
{
    DefWindowProc(WM_CHAR, nChar, MAKELPARAM(1, nFlags));
}

// Puts the key into the event queue and returns; the focused widget sees it when events are next
// processed. It then takes the same way through the handlers as a key that was typed.
void keybd_event(BYTE bVk, BYTE, DWORD dwFlags, std::uintptr_t)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        if (CWnd* f = CWnd::GetFocus())
            target = f->GetClientWidget();
    if (!target)
        return;
    Qt::Key key = QtKeyOf(bVk);
    QString text;
    // Modifiers are not taken into account, so letters are typed in lower case. Other keys carry
    // no text and act by their key code alone.
    if ((bVk >= '0' && bVk <= '9') || bVk == VK_SPACE)
        text = QString(QChar(bVk));
    else if (bVk >= 'A' && bVk <= 'Z')
        text = QString(QChar(bVk)).toLower();
    auto type = (dwFlags & KEYEVENTF_KEYUP) ? QEvent::KeyRelease : QEvent::KeyPress;
    QCoreApplication::postEvent(target, new QKeyEvent(type, key, Qt::NoModifier, text));
}

// ---------------------------------------------------------------- CEdit

namespace {
// An edit control is one of two widgets, a line edit or a multi-line text edit. Callers try both
// casts, and with no widget both give null and nothing happens.
QLineEdit* LineOf(QWidget* w) { return qobject_cast<QLineEdit*>(w); }
QPlainTextEdit* TextOf(QWidget* w) { return qobject_cast<QPlainTextEdit*>(w); }

QString EditText(QWidget* w)
{
    if (auto* e = LineOf(w))
        return e->text();
    if (auto* t = TextOf(w))
        return t->toPlainText();
    return {};
}

// Selection as character indexes; the caret is at `end` unless reversed.
void EditSel(QWidget* w, int& start, int& end)
{
    start = end = 0;
    if (auto* e = LineOf(w)) {
        // Without a selection both values are the caret position, so equal values mean that
        // nothing is selected.
        if (e->hasSelectedText()) {
            start = e->selectionStart();
            end = e->selectionEnd();
        } else {
            start = end = e->cursorPosition();
        }
    } else if (auto* t = TextOf(w)) {
        QTextCursor c = t->textCursor();
        start = c.selectionStart();
        end = c.selectionEnd();
    }
}

void SetEditSelection(QWidget* w, int start, int end)
{
    // Positions are characters here; callers that have byte offsets convert them first. For a text
    // of five characters, 0 and -1 select 0 to 5, the whole text.
    int len = int(EditText(w).size());
    if (start < 0) {
        // -1 as start removes the selection and keeps the caret
        int s, e;
        EditSel(w, s, e);
        start = end = e;
    }
    if (end < 0 || end > len)
        end = len;
    start = std::clamp(start, 0, len);
    if (auto* e = LineOf(w)) {
        // If start lies behind end, the negative length selects backwards and leaves the caret at
        // end. An empty range needs the caret placed separately.
        e->setSelection(start, end - start);
        if (start == end)
            e->setCursorPosition(end);
    } else if (auto* t = TextOf(w)) {
        QTextCursor c = t->textCursor();
        // The first call moves anchor and caret together, and the second moves the caret alone,
        // which spans the selection.
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        t->setTextCursor(c);
    }
}

void InsertText(QWidget* w, const QString& s)
{
    // Inserting replaces the selected text. Read-only is tested here because Qt applies it to the
    // user's input but not to these calls.
    if (auto* e = LineOf(w)) {
        if (!e->isReadOnly())
            e->insert(s);
    } else if (auto* t = TextOf(w)) {
        if (!t->isReadOnly())
            t->insertPlainText(s);
    }
}
} // namespace

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("Edit", "", dwStyle, rect, pParentWnd, nID);
}

// Carries out editing keys directly on the widget, where the base class would send Qt key events.
// The caret keys extend the selection while Shift is down, and keys not listed go to the base
// class.
void CEdit::EmulateKey(UINT message, WPARAM wParam)
{
    QWidget* w = m_pWidget;
    if (!w)
        return;
    auto* le = LineOf(w);
    auto* te = TextOf(w);
    bool shift = GetKeyState(VK_SHIFT) < 0;
    if (message == WM_KEYDOWN) {
        switch (UINT(wParam)) {
        case VK_DELETE:
            if (le && !le->isReadOnly())
                le->del();
            else if (te && !te->isReadOnly())
                te->textCursor().deleteChar();
            // The key counts as handled even in a read-only edit, so it does not go on to the base
            // class.
            return;
        case VK_LEFT:
            if (le)
                le->cursorBackward(shift);
            else if (te)
                te->moveCursor(QTextCursor::Left, shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            return;
        case VK_RIGHT:
            if (le)
                le->cursorForward(shift);
            else if (te)
                te->moveCursor(QTextCursor::Right, shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            return;
        case VK_HOME:
            if (le)
                le->home(shift);
            else if (te)
                te->moveCursor(QTextCursor::StartOfLine, shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            return;
        case VK_END:
            if (le)
                le->end(shift);
            else if (te)
                te->moveCursor(QTextCursor::EndOfLine, shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            return;
        default: CCtrlWnd::EmulateKey(message, wParam); return;
        }
    }
    if (message == WM_CHAR) {
        unsigned char c = static_cast<unsigned char>(wParam & 0xFF);
        // Ctrl+V, X, C and Z become messages to this control, so a handler for WM_PASTE also sees
        // the keyboard's paste. Ctrl+A selects everything directly through SetSel.
        switch (c) {
        case 0x16: SendMessage(WM_PASTE); return;
        case 0x18: SendMessage(WM_CUT); return;
        case 0x03: SendMessage(WM_COPY); return;
        case 0x1A: SendMessage(WM_UNDO); return;
        case 0x01: SetSel(0, -1); return;
        case 0x08:
            if (le && !le->isReadOnly())
                le->backspace();
            else if (te && !te->isReadOnly())
                te->textCursor().deletePreviousChar();
            return;
        case 0x0D:
            // Enter makes a new line only in a multi-line edit with ES_WANTRETURN; otherwise the
            // character is dropped.
            if (te && (GetStyle() & ES_WANTRETURN))
                InsertText(w, "\n");
            return;
        default: break;
        }
        if (c < 0x20)
            return;
        CCtrlWnd::EmulateKey(message, wParam); // collects two-byte characters
    }
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    QWidget* w = m_pWidget;
    auto* le = LineOf(w);
    auto* te = TextOf(w);
    const bool fromInput = m_pQtEvent && m_nSendDepth <= 0;
    switch (message) {
    case WM_CHAR: {
        unsigned char c = static_cast<unsigned char>(wParam & 0xFF);
        // Clipboard keys become the clipboard messages, so handlers of
        // WM_PASTE and WM_CUT see the user's Ctrl+V and Ctrl+X.
        if (fromInput && c < 0x20 && c != 0x08 && c != 0x09 && c != 0x0D && c != 0x1B) {
            // The byte is not added to the passed characters, so HandleQtEvent finds a difference
            // and keeps the key from the widget. Otherwise Ctrl+V would paste twice, once by
            // message and once by Qt.
            EmulateKey(WM_CHAR, wParam);
            return 0;
        }
        return CCtrlWnd::DefWindowProc(message, wParam, lParam);
    }
    case WM_KEYDOWN:
        // Shift+Insert and Shift+Delete are the older keys for paste and cut. Returning without
        // marking the key as passed keeps the widget from doing the same again.
        if (fromInput && UINT(wParam) == VK_INSERT && GetKeyState(VK_SHIFT) < 0) {
            SendMessage(WM_PASTE);
            return 0;
        }
        if (fromInput && UINT(wParam) == VK_DELETE && GetKeyState(VK_SHIFT) < 0) {
            SendMessage(WM_CUT);
            return 0;
        }
        return CCtrlWnd::DefWindowProc(message, wParam, lParam);
    case WM_CUT:
        if (le && !le->isReadOnly())
            le->cut();
        else if (te && !te->isReadOnly())
            te->cut();
        return 0;
    case WM_COPY:
        if (le)
            le->copy();
        else if (te)
            te->copy();
        return 0;
    case WM_PASTE:
        if (le && !le->isReadOnly())
            le->paste();
        else if (te && !te->isReadOnly())
            te->paste();
        return 0;
    case WM_CLEAR:
        // The selection is tested because del() without one would delete the character behind the
        // caret, while WM_CLEAR must then do nothing.
        if (le && le->hasSelectedText() && !le->isReadOnly())
            le->del();
        else if (te && te->textCursor().hasSelection() && !te->isReadOnly())
            te->textCursor().removeSelectedText();
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        // TRUE is returned only if there was something to undo.
        if (le && le->isUndoAvailable()) {
            le->undo();
            return TRUE;
        }
        if (te && te->document()->isUndoAvailable()) {
            te->undo();
            return TRUE;
        }
        return FALSE;
    case EM_CANUNDO: return le ? le->isUndoAvailable() : te ? te->document()->isUndoAvailable() : FALSE;
    case EM_EMPTYUNDOBUFFER:
        if (te)
            te->document()->clearUndoRedoStacks();
        else if (le) {
            // A line edit keeps its history until its text is set anew.
            QString t = le->text();
            int s, e;
            EditSel(le, s, e);
            // Setting the same text again is no change to the program, so EN_CHANGE is held back;
            // caret and selection are put back afterwards.
            QSignalBlocker b(le);
            le->setText(t);
            SetEditSelection(le, s, e);
        }
        return 0;
    // The parameters are byte offsets, with -1 kept for its special meaning. In a text of one
    // two-byte character and "ab", 2 and 3 select the "a".
    case EM_SETSEL: {
        QString t = EditText(w);
        int s = int(LPARAM(wParam) == -1 ? -1 : vlm::CharIndex(t, int(wParam)));
        int e = lParam == -1 ? -1 : vlm::CharIndex(t, int(lParam));
        SetEditSelection(w, s, e);
        return 0;
    }
    case EM_GETSEL: {
        QString t = EditText(w);
        int s, e;
        EditSel(w, s, e);
        // Both pointers may be null. The packed return value has 16 bits for each end, so offsets
        // in longer texts have to be read through the pointers.
        DWORD bs = DWORD(vlm::ByteOffset(t, s)), be = DWORD(vlm::ByteOffset(t, e));
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = bs;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = be;
        return LRESULT(MAKELONG(bs, be));
    }
    case EM_REPLACESEL: InsertText(w, ToQString(reinterpret_cast<const char*>(lParam))); return 0;
    case EM_SCROLLCARET: return TRUE;
    case EM_LIMITTEXT:
        if (le)
            ValidatorOf(le)->limitBytes = int(wParam);
        return 0;
    case EM_SETREADONLY:
        if (le)
            le->setReadOnly(wParam != 0);
        else if (te)
            te->setReadOnly(wParam != 0);
        // The style bit follows the widget, so that GetStyle agrees with what the user can do.
        if (wParam)
            m_dwStyle |= ES_READONLY;
        else
            m_dwStyle &= ~ES_READONLY;
        return TRUE;
    case EM_SETPASSWORDCHAR:
        // Only zero or nonzero matters; Qt's style decides which character is drawn.
        if (le)
            le->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
        return 0;
    // Blocks are the lines between line breaks, so wrapped rows are not counted. A line edit has
    // one line.
    case EM_GETLINECOUNT: return te ? te->document()->blockCount() : 1;
    // Tells the dialog that characters and arrow keys belong to the edit, so the arrows move the
    // caret rather than the focus.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS;
    default: return CCtrlWnd::DefWindowProc(message, wParam, lParam);
    }
}

// These members send the edit messages instead of touching the widget, so the work is done in one
// place, DefWindowProc.
void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_LIMITTEXT, nMax); }
UINT CEdit::GetLimitText() const
{
    // Reading the limit does not create a validator, unlike setting it. A limit of 0 counts as
    // none, and 30000 is reported then.
    if (auto* le = LineOf(m_pWidget))
        if (auto* v = dynamic_cast<const EditValidator*>(le->validator()); v && v->limitBytes > 0)
            return UINT(v->limitBytes);
    return 30000;
}
void CEdit::SetSel(int s, int e, BOOL) { SendMessage(EM_SETSEL, WPARAM(s), LPARAM(e)); }
void CEdit::GetSel(int& s, int& e) const
{
    DWORD a = 0, b = 0;
    // Sending a message is not const, although this one only reads. The two variables receive
    // offsets that do not fit into the packed result.
    const_cast<CEdit*>(this)->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    s = int(a);
    e = int(b);
}
DWORD CEdit::GetSel() const
{
    int s, e;
    GetSel(s, e);
    return MAKELONG(s, e);
}
void CEdit::ReplaceSel(const char* t, BOOL) { SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(t)); }
void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }
BOOL CEdit::Undo() { return BOOL(SendMessage(EM_UNDO)); }
BOOL CEdit::CanUndo() const { return BOOL(const_cast<CEdit*>(this)->SendMessage(EM_CANUNDO)); }
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
BOOL CEdit::SetReadOnly(BOOL b) { return BOOL(SendMessage(EM_SETREADONLY, WPARAM(b))); }
void CEdit::SetPasswordChar(char ch) { SendMessage(EM_SETPASSWORDCHAR, WPARAM(static_cast<unsigned char>(ch))); }
int CEdit::GetLineCount() const { return int(const_cast<CEdit*>(this)->SendMessage(EM_GETLINECOUNT)); }
int CEdit::LineLength(int) const
{
    CString s;
    GetWindowText(s);
    return s.GetLength();
}
// Copies at most nMax bytes and adds no terminator, so the caller must use the returned count:
// "hello" with nMax 3 gives "hel" and 3. A bad index or buffer gives 0.
int CEdit::GetLine(int nIndex, char* buf, int nMax) const
{
    QString t = EditText(m_pWidget);
    QStringList lines = t.split('\n');
    if (nIndex < 0 || nIndex >= lines.size() || !buf || nMax <= 0)
        return 0;
    CString l = FromQString(lines[nIndex]);
    int n = std::min(nMax, l.GetLength());
    std::memcpy(buf, l.GetString(), std::size_t(n));
    return n;
}
// Uses the flag Qt keeps, which the user's typing sets. SetModify(FALSE) starts a new period, for
// example after saving.
BOOL CEdit::GetModify() const
{
    if (auto* le = LineOf(m_pWidget))
        return le->isModified();
    if (auto* te = TextOf(m_pWidget))
        return te->document()->isModified();
    return FALSE;
}
void CEdit::SetModify(BOOL b)
{
    if (auto* le = LineOf(m_pWidget))
        le->setModified(b != 0);
    else if (auto* te = TextOf(m_pWidget))
        te->document()->setModified(b != 0);
}

// ---------------------------------------------------------------- CButton

BOOL CButton::Create(const char* caption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Without any button style in the low bits, the button becomes a push button.
    if (!(dwStyle & 0xFFFF))
        dwStyle |= BS_PUSHBUTTON;
    return CreateControl("Button", caption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const
{
    auto* b = qobject_cast<QAbstractButton*>(m_pWidget);
    // A check box can have a third state, which isChecked does not tell apart; the other buttons
    // know on and off only.
    if (auto* c = qobject_cast<QCheckBox*>(m_pWidget))
        return c->checkState() == Qt::Checked ? BST_CHECKED
               : c->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                         : BST_UNCHECKED;
    return b && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

// Sends no BN_CLICKED. Checking a radio button here does not clear the others of its group,
// because that happens in VRadio when the user clicks; the program has to clear them itself.
void CButton::SetCheck(int n)
{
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
    // The check state fills the low bits, and 0x0004 for pressed and 0x0008 for focused are added
    // to it. A checked button with the focus gives BST_CHECKED | 0x0008.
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
    // Only the low half is replaced, so the general window styles stay. The widget's property is
    // renewed too, since ControlStyle reads the style from there.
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
        // The picture takes the place of the caption. The icon size has to be set as well, or Qt
        // would shrink a larger picture to its usual icon size. The result is null, not the
        // previous bitmap.
        b->setIcon(QIcon(QPixmap::fromImage(*bmp->Image())));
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

// HandleQtEvent asks this to decide whether a paint event goes to OnPaint or to the widget's own
// drawing.
bool CButton::PaintsItself() const
{
    return (m_dwStyle & BS_OWNERDRAW) || m_bSelfPaint;
}

// For an owner-drawn button, collects the present state in a DRAWITEMSTRUCT and leaves the drawing
// to DrawItem. The paint context lives until the end of the function, so its handle is valid
// during that call.
void CButton::OnPaint()
{
    if (!(m_dwStyle & BS_OWNERDRAW)) {
        CCtrlWnd::OnPaint();
        return;
    }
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

// Draws nothing; a class with BS_OWNERDRAW overrides it.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case BM_GETCHECK: return GetCheck();
    case BM_SETCHECK: SetCheck(int(wParam)); return 0;
    // Goes through Qt's click, so the mark changes and BN_CLICKED follows as for the user. A
    // disabled button ignores it.
    case BM_CLICK:
        if (auto* b = qobject_cast<QAbstractButton*>(m_pWidget); b && b->isEnabled())
            b->click();
        return 0;
    default: return CCtrlWnd::DefWindowProc(message, wParam, lParam);
    }
}

// ---------------------------------------------------------------- CStatic

BOOL CStatic::Create(const char* text, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("Static", text, dwStyle, rect, pParentWnd, nID);
}

// The label gets a copy of the picture, so later drawing into the bitmap shows only after another
// call. The handle itself is kept as a property for GetBitmap and for the old value returned here.
HBITMAP CStatic::SetBitmap(HBITMAP h)
{
    HBITMAP old = GetBitmap();
    CBitmap* bmp = CBitmap::FromHandle(h);
    if (auto* l = qobject_cast<QLabel*>(m_pWidget)) {
        if (bmp && bmp->Image())
            l->setPixmap(QPixmap::fromImage(*bmp->Image()));
        else
            l->setPixmap(QPixmap());
        l->setProperty("vlmBitmap", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(h)));
    }
    return old;
}

HBITMAP CStatic::GetBitmap() const
{
    return m_pWidget ? reinterpret_cast<HBITMAP>(m_pWidget->property("vlmBitmap").value<quintptr>()) : nullptr;
}

HICON CStatic::SetIcon(HICON h)
{
    HICON old = GetIcon();
    if (auto* l = qobject_cast<QLabel*>(m_pWidget)) {
        QIcon icon = vlm::IconOf(h);
        // The first size the icon offers is used, and 32 by 32 if it names none.
        QSize sz = icon.availableSizes().isEmpty() ? QSize(32, 32) : icon.availableSizes().first();
        l->setPixmap(icon.pixmap(sz));
        l->setProperty("vlmIcon", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(h)));
    }
    return old;
}

HICON CStatic::GetIcon() const
{
    return m_pWidget ? reinterpret_cast<HICON>(m_pWidget->property("vlmIcon").value<quintptr>()) : nullptr;
}

// ---------------------------------------------------------------- CComboBox

namespace {
// Null for any widget that is not a combo box, which the methods below turn into CB_ERR, FALSE or
// no action.
QComboBox* ComboOf(QWidget* w) { return qobject_cast<QComboBox*>(w); }

int CompareNoCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}
} // namespace

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("ComboBox", "", dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const
{
    auto* c = ComboOf(m_pWidget);
    return c ? c->count() : CB_ERR;
}

// For a list without an edit field this is simply the current index, which is -1 when nothing is
// chosen.
int CComboBox::GetCurSel() const
{
    auto* c = ComboOf(m_pWidget);
    if (!c)
        return CB_ERR;
    // An edited text that no longer names the chosen item means "no selection".
    if (c->isEditable() && c->currentIndex() >= 0 && c->currentText() != c->itemText(c->currentIndex()))
        return CB_ERR;
    return c->currentIndex();
}

int CComboBox::SetCurSel(int n)
{
    auto* c = ComboOf(m_pWidget);
    if (!c)
        return CB_ERR;
    // Blocked so that the parent gets no notification for what the program itself has set.
    QSignalBlocker b(c);
    if (n < 0 || n >= c->count()) {
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->setEditText(QString());
        return CB_ERR;
    }
    c->setCurrentIndex(n);
    return n;
}

int CComboBox::AddString(const char* s)
{
    auto* c = ComboOf(m_pWidget);
    if (!c)
        return CB_ERR;
    QString t = ToQString(s);
    int at = c->count();
    // A linear search keeps the list sorted without regard to case, provided the earlier items
    // were added this way too. InsertString can break that order.
    if (m_dwStyle & CBS_SORT) {
        at = 0;
        while (at < c->count() && CompareNoCase(c->itemText(at), t) <= 0)
            ++at;
    }
    QSignalBlocker b(c);
    QString edit = c->isEditable() ? c->currentText() : QString();
    // Remembered because Qt selects the first item put into an empty list; the old "nothing
    // selected" is restored after the insertion.
    int cur = c->currentIndex();
    c->insertItem(at, t);
    // Adding an item never changes what is shown.
    if (cur < 0)
        c->setCurrentIndex(-1);
    if (c->isEditable())
        c->setEditText(edit);
    return at;
}

int CComboBox::InsertString(int n, const char* s)
{
    auto* c = ComboOf(m_pWidget);
    // An index behind the end is refused instead of being moved to the end.
    if (!c || n > c->count())
        return CB_ERR;
    if (n < 0)
        n = c->count();
    QSignalBlocker b(c);
    QString edit = c->isEditable() ? c->currentText() : QString();
    int cur = c->currentIndex();
    c->insertItem(n, ToQString(s));
    if (cur < 0)
        c->setCurrentIndex(-1);
    if (c->isEditable())
        c->setEditText(edit);
    return n;
}

int CComboBox::DeleteString(UINT n)
{
    auto* c = ComboOf(m_pWidget);
    if (!c || int(n) >= c->count())
        return CB_ERR;
    QSignalBlocker b(c);
    // Signals are still blocked here, so losing the chosen item in this way is not reported to the
    // parent.
    c->removeItem(int(n));
    return c->count();
}

void CComboBox::ResetContent()
{
    if (auto* c = ComboOf(m_pWidget)) {
        QSignalBlocker b(c);
        c->clear();
        if (c->isEditable())
            c->setEditText(QString());
    }
}

void CComboBox::GetLBText(int n, CString& s) const
{
    auto* c = ComboOf(m_pWidget);
    // An invalid index gives an empty string, which looks the same as an item with empty text; the
    // buffer version returns CB_ERR instead.
    s = c && n >= 0 && n < c->count() ? FromQString(c->itemText(n)) : CString();
}

int CComboBox::GetLBText(int n, char* buf) const
{
    CString s;
    auto* c = ComboOf(m_pWidget);
    if (!c || n < 0 || n >= c->count())
        return CB_ERR;
    GetLBText(n, s);
    if (buf)
        std::memcpy(buf, s.GetString(), std::size_t(s.GetLength()) + 1);
    return s.GetLength();
}

int CComboBox::GetLBTextLen(int n) const
{
    auto* c = ComboOf(m_pWidget);
    if (!c || n < 0 || n >= c->count())
        return CB_ERR;
    CString s;
    GetLBText(n, s);
    return s.GetLength();
}

namespace {
template <typename TextAt>
int FindIn(int count, int startAfter, const QString& what, bool exact, TextAt textAt)
{
    // Visits each item once, beginning behind startAfter and coming to startAfter last: with five
    // items and startAfter 3 the order is 4, 0, 1, 2, 3. A start outside the list begins at 0.
    // Unless `exact` is set, an empty text matches the first item visited.
    if (count <= 0)
        return -1;
    int start = (startAfter < 0 || startAfter >= count) ? 0 : startAfter + 1;
    for (int k = 0; k < count; ++k) {
        int i = (start + k) % count;
        QString t = textAt(i);
        if (exact ? CompareNoCase(t, what) == 0 : t.startsWith(what, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}
} // namespace

int CComboBox::FindString(int nStartAfter, const char* s) const
{
    auto* c = ComboOf(m_pWidget);
    if (!c)
        return CB_ERR;
    return FindIn(c->count(), nStartAfter, ToQString(s), false, [c](int i) { return c->itemText(i); });
}

// The whole text must agree, apart from upper and lower case.
int CComboBox::FindStringExact(int nStart, const char* s) const
{
    auto* c = ComboOf(m_pWidget);
    if (!c)
        return CB_ERR;
    return FindIn(c->count(), nStart, ToQString(s), true, [c](int i) { return c->itemText(i); });
}

// Finds by the beginning of the text and selects without notifying. The result is the index, or a
// negative value if nothing fits.
int CComboBox::SelectString(int nStartAfter, const char* s)
{
    int i = FindString(nStartAfter, s);
    if (i >= 0)
        SetCurSel(i);
    return i;
}

std::uintptr_t CComboBox::GetItemData(int n) const
{
    auto* c = ComboOf(m_pWidget);
    if (!c || n < 0 || n >= c->count())
        return std::uintptr_t(CB_ERR);
    // An item that never got data gives 0.
    return std::uintptr_t(c->itemData(n, Qt::UserRole).toULongLong());
}

int CComboBox::SetItemData(int n, std::uintptr_t d)
{
    auto* c = ComboOf(m_pWidget);
    if (!c || n < 0 || n >= c->count())
        return CB_ERR;
    c->setItemData(n, QVariant::fromValue<qulonglong>(d), Qt::UserRole);
    return 0;
}

void CComboBox::ShowDropDown(BOOL b)
{
    if (auto* c = ComboOf(m_pWidget)) {
        if (b)
            c->showPopup();
        else
            c->hidePopup();
    }
}

BOOL CComboBox::GetDroppedState() const
{
    auto* c = ComboOf(m_pWidget);
    return c && c->view() && c->view()->isVisible();
}

BOOL CComboBox::LimitText(int n)
{
    auto* c = ComboOf(m_pWidget);
    if (!c || !c->lineEdit())
        return FALSE;
    // Works only for an editable box, since the validator belongs to its line edit.
    ValidatorOf(c->lineEdit())->limitBytes = n;
    return TRUE;
}

DWORD CComboBox::GetEditSel() const
{
    auto* c = ComboOf(m_pWidget);
    if (!c || !c->lineEdit())
        return DWORD(CB_ERR);
    // Character positions from Qt become byte offsets of the same text, to match what EM_GETSEL
    // gives for an edit.
    int s, e;
    EditSel(c->lineEdit(), s, e);
    QString t = c->lineEdit()->text();
    return MAKELONG(vlm::ByteOffset(t, s), vlm::ByteOffset(t, e));
}

BOOL CComboBox::SetEditSel(int s, int e)
{
    auto* c = ComboOf(m_pWidget);
    if (!c || !c->lineEdit())
        return FALSE;
    QString t = c->lineEdit()->text();
    SetEditSelection(c->lineEdit(), s < 0 ? -1 : vlm::CharIndex(t, s), e < 0 ? -1 : vlm::CharIndex(t, e));
    return TRUE;
}

void CComboBox::Clear()
{
    if (auto* c = ComboOf(m_pWidget); c && c->lineEdit())
        c->lineEdit()->del();
}
void CComboBox::Copy()
{
    if (auto* c = ComboOf(m_pWidget); c && c->lineEdit())
        c->lineEdit()->copy();
}
void CComboBox::Cut()
{
    if (auto* c = ComboOf(m_pWidget); c && c->lineEdit())
        c->lineEdit()->cut();
}
void CComboBox::Paste()
{
    if (auto* c = ComboOf(m_pWidget); c && c->lineEdit())
        c->lineEdit()->paste();
}

int CComboBox::SetDroppedWidth(UINT w)
{
    // Sets the least width of the opened list; the closed box keeps its size.
    if (auto* c = ComboOf(m_pWidget); c && c->view())
        c->view()->setMinimumWidth(int(w));
    return int(w);
}

LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CB_GETCURSEL: return GetCurSel();
    case CB_SETCURSEL: return SetCurSel(int(wParam));
    case CB_SHOWDROPDOWN: ShowDropDown(BOOL(wParam)); return TRUE;
    default: return CCtrlWnd::DefWindowProc(message, wParam, lParam);
    }
}

// ---------------------------------------------------------------- CListBox

namespace {
QListWidget* ListOf(QWidget* w) { return qobject_cast<QListWidget*>(w); }
} // namespace

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("ListBox", "", dwStyle, rect, pParentWnd, nID);
}
int CListBox::GetCount() const
{
    auto* l = ListOf(m_pWidget);
    return l ? l->count() : LB_ERR;
}
int CListBox::GetCurSel() const
{
    auto* l = ListOf(m_pWidget);
    if (!l)
        return LB_ERR;
    // -1 when nothing is selected. If several items are selected, this gives just one of them, and
    // GetSelItems lists them all.
    auto sel = l->selectedItems();
    return sel.isEmpty() ? LB_ERR : l->row(sel.first());
}
int CListBox::SetCurSel(int n)
{
    auto* l = ListOf(m_pWidget);
    if (!l)
        return LB_ERR;
    QSignalBlocker b(l);
    // The old selection is dropped first, so an index outside the list leaves nothing selected and
    // returns LB_ERR.
    l->clearSelection();
    if (n < 0 || n >= l->count())
        return LB_ERR;
    // The current row and the selected rows are separate in Qt, so both are set; with multiple
    // selection the first alone may not mark the item.
    l->setCurrentRow(n);
    l->item(n)->setSelected(true);
    return n;
}
int CListBox::AddString(const char* s)
{
    auto* l = ListOf(m_pWidget);
    if (!l)
        return LB_ERR;
    QString t = ToQString(s);
    int at = l->count();
    // Equal texts stay in the order they were added, because the search passes over them. Without
    // LBS_SORT the item goes to the end.
    if (m_dwStyle & LBS_SORT) {
        at = 0;
        while (at < l->count() && CompareNoCase(l->item(at)->text(), t) <= 0)
            ++at;
    }
    QSignalBlocker b(l);
    l->insertItem(at, t);
    return at;
}
int CListBox::InsertString(int n, const char* s)
{
    auto* l = ListOf(m_pWidget);
    if (!l || n > l->count())
        return LB_ERR;
    if (n < 0)
        n = l->count();
    QSignalBlocker b(l);
    l->insertItem(n, ToQString(s));
    return n;
}
int CListBox::DeleteString(UINT n)
{
    auto* l = ListOf(m_pWidget);
    if (!l || int(n) >= l->count())
        return LB_ERR;
    QSignalBlocker b(l);
    // takeItem removes the item from the list but leaves it to the caller, who has to delete it.
    delete l->takeItem(int(n));
    return l->count();
}
void CListBox::ResetContent()
{
    if (auto* l = ListOf(m_pWidget)) {
        QSignalBlocker b(l);
        l->clear();
    }
}
void CListBox::GetText(int n, CString& s) const
{
    auto* l = ListOf(m_pWidget);
    s = l && n >= 0 && n < l->count() ? FromQString(l->item(n)->text()) : CString();
}
// The caller's buffer must hold GetTextLen(n) + 1 bytes, as the terminator is included in the copy
// but not in the result.
int CListBox::GetText(int n, char* buf) const
{
    auto* l = ListOf(m_pWidget);
    if (!l || n < 0 || n >= l->count())
        return LB_ERR;
    CString s;
    GetText(n, s);
    if (buf)
        std::memcpy(buf, s.GetString(), std::size_t(s.GetLength()) + 1);
    return s.GetLength();
}
int CListBox::GetTextLen(int n) const
{
    CString s;
    GetText(n, s);
    return s.GetLength();
}
int CListBox::FindString(int nStartAfter, const char* s) const
{
    auto* l = ListOf(m_pWidget);
    // Shares its search order with the combo box: behind the start, round the end, and the start
    // item last.
    return l ? FindIn(l->count(), nStartAfter, ToQString(s), false, [l](int i) { return l->item(i)->text(); }) : LB_ERR;
}
int CListBox::FindStringExact(int nStart, const char* s) const
{
    auto* l = ListOf(m_pWidget);
    return l ? FindIn(l->count(), nStart, ToQString(s), true, [l](int i) { return l->item(i)->text(); }) : LB_ERR;
}
int CListBox::SelectString(int nStartAfter, const char* s)
{
    int i = FindString(nStartAfter, s);
    if (i >= 0)
        SetCurSel(i);
    return i;
}
std::uintptr_t CListBox::GetItemData(int n) const
{
    auto* l = ListOf(m_pWidget);
    if (!l || n < 0 || n >= l->count())
        return std::uintptr_t(LB_ERR);
    return std::uintptr_t(l->item(n)->data(Qt::UserRole).toULongLong());
}
int CListBox::SetItemData(int n, std::uintptr_t d)
{
    auto* l = ListOf(m_pWidget);
    if (!l || n < 0 || n >= l->count())
        return LB_ERR;
    l->item(n)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(d));
    return 0;
}
int CListBox::GetSel(int n) const
{
    auto* l = ListOf(m_pWidget);
    if (!l || n < 0 || n >= l->count())
        return LB_ERR;
    return l->item(n)->isSelected() ? 1 : 0;
}
int CListBox::SetSel(int n, BOOL b)
{
    auto* l = ListOf(m_pWidget);
    if (!l)
        return LB_ERR;
    QSignalBlocker bl(l);
    // -1 stands for all items, to select or clear them in one call. Signals are blocked, so no
    // LBN_SELCHANGE follows.
    if (n == -1) {
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setSelected(b != 0);
        return 0;
    }
    if (n < 0 || n >= l->count())
        return LB_ERR;
    l->item(n)->setSelected(b != 0);
    return 0;
}
int CListBox::GetSelCount() const
{
    auto* l = ListOf(m_pWidget);
    return l ? int(l->selectedItems().size()) : LB_ERR;
}
int CListBox::GetSelItems(int nMax, LPINT out) const
{
    auto* l = ListOf(m_pWidget);
    if (!l)
        return LB_ERR;
    // Walks the list from the top, so the indexes come out in ascending order. At most nMax are
    // written, and the result says how many.
    int n = 0;
    for (int i = 0; i < l->count() && n < nMax; ++i)
        if (l->item(i)->isSelected())
            out[n++] = i;
    return n;
}
int CListBox::GetTopIndex() const
{
    auto* l = ListOf(m_pWidget);
    if (!l)
        return LB_ERR;
    // Asks for the item at a point just inside the upper left corner of the visible part. An empty
    // list has none and gives 0.
    QListWidgetItem* it = l->itemAt(2, 2);
    return it ? l->row(it) : 0;
}
int CListBox::SetTopIndex(int n)
{
    auto* l = ListOf(m_pWidget);
    if (!l || n < 0 || n >= l->count())
        return LB_ERR;
    l->scrollToItem(l->item(n), QAbstractItemView::PositionAtTop);
    return 0;
}
// The row with the keyboard caret, which in a multiple-selection list need not be selected.
int CListBox::GetCaretIndex() const
{
    auto* l = ListOf(m_pWidget);
    return l ? l->currentRow() : LB_ERR;
}

// ---------------------------------------------------------------- sliders, scroll bars

namespace {
QAbstractSlider* SliderOf(QWidget* w) { return qobject_cast<QAbstractSlider*>(w); }
} // namespace

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("ScrollBar", "", dwStyle, rect, pParentWnd, nID);
}
int CScrollBar::GetScrollPos() const
{
    auto* s = SliderOf(m_pWidget);
    return s ? s->value() : 0;
}
int CScrollBar::SetScrollPos(int n, BOOL)
{
    auto* s = SliderOf(m_pWidget);
    if (!s)
        return 0;
    // Read before the change, as the caller gets the previous position. No scroll message is sent
    // for the new one.
    int old = s->value();
    QSignalBlocker b(s);
    s->setValue(n);
    return old;
}
void CScrollBar::GetScrollRange(LPINT a, LPINT b) const
{
    // Windows counts the page as part of the range, while Qt's maximum is the last position that
    // can be reached. A page of 10 and a Qt maximum of 90 therefore give 90 + 9 = 99.
    auto* s = SliderOf(m_pWidget);
    if (a)
        *a = s ? s->minimum() : 0;
    if (b)
        *b = s ? s->maximum() + (s->pageStep() > 1 ? s->pageStep() - 1 : 0) : 0;
}
void CScrollBar::SetScrollRange(int a, int b, BOOL)
{
    if (auto* s = SliderOf(m_pWidget)) {
        QSignalBlocker bl(s);
        s->setRange(a, b);
    }
}
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO si, BOOL)
{
    auto* s = SliderOf(m_pWidget);
    if (!s || !si)
        return FALSE;
    // Page, range and position are applied in this order, because Qt forces the position into the
    // range in force at that moment. Range 0 to 99 with page 10 becomes 0 to 90 in Qt; a page
    // larger than the range leaves just nMin.
    QSignalBlocker bl(s);
    if (si->fMask & SIF_PAGE)
        s->setPageStep(std::max<int>(1, int(si->nPage)));
    if (si->fMask & SIF_RANGE)
        s->setRange(si->nMin, std::max(si->nMin, si->nMax - std::max<int>(0, int(si->nPage) - 1)));
    if (si->fMask & SIF_POS)
        s->setValue(si->nPos);
    return TRUE;
}
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO si, UINT)
{
    auto* s = SliderOf(m_pWidget);
    if (!s || !si)
        return FALSE;
    // All fields are filled, whatever the mask says. nTrackPos is where the handle is now, which
    // may differ from nPos during a drag.
    si->nMin = s->minimum();
    si->nPage = UINT(s->pageStep());
    si->nMax = s->maximum() + std::max(0, s->pageStep() - 1);
    si->nPos = s->value();
    si->nTrackPos = s->sliderPosition();
    return TRUE;
}

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("msctls_trackbar32", "", dwStyle, rect, pParentWnd, nID);
}
int CSliderCtrl::GetPos() const
{
    auto* s = SliderOf(m_pWidget);
    return s ? s->value() : 0;
}
void CSliderCtrl::SetPos(int n)
{
    if (auto* s = SliderOf(m_pWidget)) {
        // ConnectSlider turns value changes into scroll messages; blocking keeps the program's own
        // changes from reaching the parent as if the user had moved the slider.
        QSignalBlocker b(s);
        s->setValue(n);
    }
}
void CSliderCtrl::SetRange(int a, int b, BOOL)
{
    if (auto* s = SliderOf(m_pWidget)) {
        // A narrower range may also move the position, and that stays silent as well.
        QSignalBlocker bl(s);
        s->setRange(a, b);
    }
}
void CSliderCtrl::GetRange(int& a, int& b) const
{
    auto* s = SliderOf(m_pWidget);
    a = s ? s->minimum() : 0;
    b = s ? s->maximum() : 0;
}
int CSliderCtrl::GetRangeMin() const
{
    auto* s = SliderOf(m_pWidget);
    return s ? s->minimum() : 0;
}
int CSliderCtrl::GetRangeMax() const
{
    auto* s = SliderOf(m_pWidget);
    return s ? s->maximum() : 0;
}
// Each bound is set together with the present other one. Qt raises a maximum that lies below the
// minimum, so a new minimum of 50 with a maximum of 20 gives 50 to 50; it is better to set the
// larger range first.
void CSliderCtrl::SetRangeMin(int n, BOOL) { SetRange(n, GetRangeMax()); }
void CSliderCtrl::SetRangeMax(int n, BOOL) { SetRange(GetRangeMin(), n); }
// The step for one arrow key; the old value is returned so that a caller can restore it.
int CSliderCtrl::SetLineSize(int n)
{
    auto* s = SliderOf(m_pWidget);
    int old = s ? s->singleStep() : 0;
    if (s)
        s->setSingleStep(n);
    return old;
}
int CSliderCtrl::GetLineSize() const
{
    auto* s = SliderOf(m_pWidget);
    return s ? s->singleStep() : 0;
}
int CSliderCtrl::SetPageSize(int n)
{
    auto* s = SliderOf(m_pWidget);
    int old = s ? s->pageStep() : 0;
    if (s)
        s->setPageStep(n);
    return old;
}
int CSliderCtrl::GetPageSize() const
{
    auto* s = SliderOf(m_pWidget);
    return s ? s->pageStep() : 0;
}
void CSliderCtrl::SetTicFreq(int n)
{
    if (auto* s = qobject_cast<QSlider*>(m_pWidget))
        s->setTickInterval(n);
}
void CSliderCtrl::ClearTics(BOOL)
{
    if (auto* s = qobject_cast<QSlider*>(m_pWidget))
        s->setTickInterval(0);
}

// ---------------------------------------------------------------- CSpinButtonCtrl

namespace {
vlm::SpinWidget* SpinOf(QWidget* w) { return dynamic_cast<vlm::SpinWidget*>(w); }
} // namespace

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("msctls_updown32", "", dwStyle, rect, pParentWnd, nID);
}
int CSpinButtonCtrl::GetPos() const
{
    auto* s = SpinOf(m_pWidget);
    if (!s)
        return 0;
    // With a buddy that shows the number, the buddy's text is the position.
    if (s->setBuddyInt && s->buddy)
        if (CWnd* b = vlm::OwnCWnd(s->buddy)) {
            CString t;
            b->GetWindowText(t);
            char* end = nullptr;
            // strtol takes the number at the start of the text, so "12 mm" gives 12, and in base
            // 16 the "0x" written by ShowInBuddy is accepted. Text without a number falls back to
            // the stored position.
            long v = std::strtol(t.GetString(), &end, s->base == 16 ? 16 : 10);
            if (end && end != t.GetString())
                return int(v);
        }
    return s->pos;
}
int CSpinButtonCtrl::SetPos(int n)
{
    auto* s = SpinOf(m_pWidget);
    if (!s)
        return 0;
    int old = s->pos;
    s->SetPos(n);
    return old;
}
void CSpinButtonCtrl::SetRange(int lo, int hi)
{
    if (auto* s = SpinOf(m_pWidget)) {
        s->lower = lo;
        s->upper = hi;
        // Setting the position again forces it into the new range and refreshes the buddy. `hi`
        // may be below `lo`, and then the up arrow lowers the number.
        s->SetPos(s->pos);
    }
}
void CSpinButtonCtrl::GetRange(int& lo, int& hi) const
{
    auto* s = SpinOf(m_pWidget);
    lo = s ? s->lower : 0;
    hi = s ? s->upper : 0;
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* b)
{
    auto* s = SpinOf(m_pWidget);
    if (!s)
        return nullptr;
    CWnd* old = s->buddy ? vlm::OwnCWnd(s->buddy) : nullptr;
    // The widget is remembered, not its CWnd, so the right object is still found after another
    // wrapper has taken the widget over.
    s->buddy = b ? b->GetWidget() : nullptr;
    return old;
}
CWnd* CSpinButtonCtrl::GetBuddy() const
{
    auto* s = SpinOf(m_pWidget);
    return s && s->buddy ? vlm::OwnCWnd(s->buddy) : nullptr;
}
int CSpinButtonCtrl::SetBase(int n)
{
    auto* s = SpinOf(m_pWidget);
    // Only decimal and hexadecimal are accepted; 0 means that nothing was changed. The buddy keeps
    // its old text until the position is next shown.
    if (!s || (n != 10 && n != 16))
        return 0;
    int old = s->base;
    s->base = n;
    return old;
}
BOOL CSpinButtonCtrl::SetAccel(int, UDACCEL*) { return TRUE; }
// Does the same as a click on an arrow, including the question to the parent and the scroll
// messages.
void CSpinButtonCtrl::Step(int d)
{
    if (auto* s = SpinOf(m_pWidget))
        s->Step(d);
}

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
    // Before a value is set, Qt reports one less than the minimum; callers see the minimum
    // instead.
    return p ? std::max(p->value(), p->minimum()) : 0;
}
int CProgressCtrl::SetPos(int n)
{
    auto* p = ProgressOf(m_pWidget);
    if (!p)
        return 0;
    int old = GetPos();
    // Qt ignores a value outside the range, so it is clamped here to show an empty or a full bar.
    p->setValue(std::clamp(n, p->minimum(), p->maximum()));
    return old;
}
int CProgressCtrl::OffsetPos(int n) { return SetPos(GetPos() + n); }
int CProgressCtrl::SetStep(int n)
{
    if (!m_pWidget)
        return 0;
    // The step lives as a property of the widget; until one is set, 10 is in force, the same value
    // StepIt uses.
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
    // With the range 0 to 100, position 95 and step 10, the sum 105 becomes 0 + 5 = 5. Reaching
    // 100 exactly does not wrap. The position before the step is returned.
    if (next > p->maximum())
        next = p->minimum() + (next - p->maximum()); // wraps round as the control does
    p->setValue(next);
    return old;
}

// ---------------------------------------------------------------- CIPAddressCtrl

namespace {
vlm::IpWidget* IpOf(QWidget* w) { return dynamic_cast<vlm::IpWidget*>(w); }
} // namespace

BOOL CIPAddressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("SysIPAddress32", "", dwStyle, rect, pParentWnd, nID);
}
// One filled field is enough to make the address not blank. A control without a widget counts as
// blank.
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
void CIPAddressCtrl::SetAddress(BYTE a, BYTE b, BYTE c, BYTE d)
{
    if (auto* ip = IpOf(m_pWidget)) {
        BYTE v[4] = {a, b, c, d};
        // setText does not emit textEdited, so the parent gets no notification and the focus does
        // not move on to the next field.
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
    // A number above 3 is ignored, since there are four fields.
    if (auto* ip = IpOf(m_pWidget); ip && n < 4)
        ip->fields[n]->setFocus();
}
void CIPAddressCtrl::SetFieldRange(int n, BYTE lo, BYTE hi)
{
    if (auto* ip = IpOf(m_pWidget); ip && n >= 0 && n < 4) {
        ip->lo[n] = lo;
        // The upper limit is applied when the user next edits the field; text already there is not
        // changed now.
        ip->hi[n] = hi;
    }
}

// ---------------------------------------------------------------- CTabCtrl

namespace {
vlm::TabCtrlWidget* TabOf(QWidget* w) { return dynamic_cast<vlm::TabCtrlWidget*>(w); }
} // namespace

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("SysTabControl32", "", dwStyle, rect, pParentWnd, nID);
}
int CTabCtrl::GetItemCount() const
{
    auto* t = TabOf(m_pWidget);
    return t ? t->bar->count() : 0;
}
LONG CTabCtrl::InsertItem(int n, const char* text)
{
    return InsertItem(TCIF_TEXT, n, text, -1, 0);
}
LONG CTabCtrl::InsertItem(int n, TCITEM* item)
{
    if (!item)
        return -1;
    // The text pointer is read only if the mask says it is set, as callers may leave the other
    // fields of the item unfilled.
    return InsertItem(item->mask, n, (item->mask & TCIF_TEXT) ? item->pszText : "", item->iImage, item->lParam);
}
LONG CTabCtrl::InsertItem(UINT mask, int n, const char* text, int, LPARAM lParam)
{
    auto* t = TabOf(m_pWidget);
    if (!t)
        return -1;
    // The first tab of an empty bar becomes current, which would otherwise send TCN_SELCHANGE
    // while the program is still building its pages.
    QSignalBlocker b(t->bar);
    // Qt appends when n is outside the bar, so the index it returns is used for the data and as
    // the result, not n.
    int at = t->bar->insertTab(n, ToQString((mask & TCIF_TEXT) && text ? text : ""));
    t->bar->setTabData(at, QVariant::fromValue<qlonglong>((mask & TCIF_PARAM) ? lParam : 0));
    t->resize(t->size()); // bar height may change with its first tab
    return at;
}
BOOL CTabCtrl::DeleteItem(int n)
{
    auto* t = TabOf(m_pWidget);
    if (!t || n < 0 || n >= t->bar->count())
        return FALSE;
    // If the current tab goes, Qt chooses another without a notification, so the caller has to
    // show the right page itself.
    QSignalBlocker b(t->bar);
    t->bar->removeTab(n);
    return TRUE;
}
BOOL CTabCtrl::DeleteAllItems()
{
    auto* t = TabOf(m_pWidget);
    if (!t)
        return FALSE;
    QSignalBlocker b(t->bar);
    while (t->bar->count())
        t->bar->removeTab(0);
    return TRUE;
}
BOOL CTabCtrl::GetItem(int n, TCITEM* item) const
{
    auto* t = TabOf(m_pWidget);
    if (!t || !item || n < 0 || n >= t->bar->count())
        return FALSE;
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        CString s = FromQString(t->bar->tabText(n));
        // cchTextMax includes the terminator: with 8, at most 7 bytes of text are copied and the
        // last one is the zero.
        int len = std::min(item->cchTextMax - 1, s.GetLength());
        std::memcpy(item->pszText, s.GetString(), std::size_t(len));
        item->pszText[len] = 0;
    }
    if (item->mask & TCIF_PARAM)
        item->lParam = LPARAM(t->bar->tabData(n).toLongLong());
    return TRUE;
}
BOOL CTabCtrl::SetItem(int n, TCITEM* item)
{
    auto* t = TabOf(m_pWidget);
    if (!t || !item || n < 0 || n >= t->bar->count())
        return FALSE;
    // Only the parts named in the mask change; the others keep their values.
    if ((item->mask & TCIF_TEXT) && item->pszText)
        t->bar->setTabText(n, ToQString(item->pszText));
    if (item->mask & TCIF_PARAM)
        t->bar->setTabData(n, QVariant::fromValue<qlonglong>(item->lParam));
    return TRUE;
}
int CTabCtrl::GetCurSel() const
{
    auto* t = TabOf(m_pWidget);
    return t ? t->bar->currentIndex() : -1;
}
int CTabCtrl::SetCurSel(int n)
{
    auto* t = TabOf(m_pWidget);
    if (!t || n < 0 || n >= t->bar->count())
        return -1;
    // The previous index is returned. Since no TCN_SELCHANGE follows, the caller switches the page
    // itself.
    int old = t->bar->currentIndex();
    QSignalBlocker b(t->bar);
    t->bar->setCurrentIndex(n);
    return old;
}
BOOL CTabCtrl::GetItemRect(int n, LPRECT r) const
{
    auto* t = TabOf(m_pWidget);
    if (!t || !r || n < 0 || n >= t->bar->count())
        return FALSE;
    *r = vlm::FromQRect(t->bar->tabRect(n).translated(t->bar->pos()));
    return TRUE;
}
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT r)
{
    auto* t = TabOf(m_pWidget);
    if (!t || !r)
        return;
    int top = t->BarHeight();
    // Converts between the page area and the whole control, and each branch undoes the other. With
    // a bar of 24, the page area 10, 40, 100, 80 (left, top, right, bottom) grows to 8, 15, 102,
    // 82.
    if (bLarger) {
        r->left -= 2;
        r->right += 2;
        r->bottom += 2;
        r->top -= top + 1;
    } else {
        r->left += 2;
        r->right -= 2;
        r->bottom -= 2;
        r->top += top + 1;
    }
}
CImageList* CTabCtrl::SetImageList(CImageList*) { return nullptr; }
