// Control widgets made from template class names, and the control objects
// that wrap them.
#include "platform/gui/ctlimpl.h"
#include "platform/gui/dc.h"
#include "platform/gui/gdi.h"
#include "platform/gui/cursor.h"
#include "platform/gui/listctrl.h"
#include "platform/gui/flexgrid.h"
#include "platform/gui/dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>

#include <algorithm>
#include <cstring>

using vlm::EditValidator;
using vlm::ValidatorOf;

namespace {

// Focus changes of controls become their SETFOCUS/KILLFOCUS notifications.
QWidget* ControlOf(QWidget* w)
{
    // Climbs from the focused widget to the nearest one stamped with a control class, so the line
    // edit inside an editable combo box counts as the combo box. The property is tested before the
    // window check, so a top-level widget is still examined itself before the climb ends. A null
    // start gives null.
    for (; w; w = w->parentWidget()) {
        if (w->property(vlm::kCtlClassProperty).isValid())
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// The stored class name picks the notification family: edits, combo boxes and list boxes report
// through WM_COMMAND, list and tree views through WM_NOTIFY. Other classes match no branch and
// stay silent.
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
    if (installed || !qApp)
        return;
    // Set once qApp exists, so a call made before the application object is there connects nothing
    // and a later call can still do it. A second connection would report each focus change twice.
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
        // Guarded pointers, because the handler of the focus loss may destroy either control; b is
        // tested again after that handler has run.
        QPointer<QWidget> a = ControlOf(old), b = ControlOf(now);
        // Focus that moves between the inner widgets of one control, or between two widgets that
        // are no controls, gives equal results here and is no change for the program.
        if (a == b)
            return;
        if (a)
            FocusNotify(a, false);
        if (b)
            FocusNotify(b, true);
    });
}
// Check boxes and radio buttons that change only when they are "auto".
class VCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
    // When false, a click leaves the mark as it is, but Qt still emits clicked, so the parent gets
    // BN_CLICKED and can set the new state itself.
    bool autoCheck = true;

protected:
    void nextCheckState() override
    {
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
    std::vector<QWidget*> sibs;
    // The group follows the order of the parent's child list. Qt alters that order when a child is
    // raised or lowered, so restacking controls can change which radio buttons belong together.
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w->property(vlm::kCtlClassProperty).isValid())
            sibs.push_back(w);
    auto it = std::find(sibs.begin(), sibs.end(), static_cast<QWidget*>(b));
    // A button without the class property is not among the siblings and forms a group of its own.
    if (it == sibs.end())
        return {b};
    auto first = it;
    // Walks back to the control that opens the group. With siblings A (WS_GROUP), B and C
    // (WS_GROUP), a call for B steps back to A, then collects A and B and stops at C.
    while (first != sibs.begin() && !(vlm::ControlStyle(*first) & WS_GROUP))
        --first;
    for (auto p = first; p != sibs.end(); ++p) {
        // The first control is exempt because it usually carries WS_GROUP itself, which would end
        // the group before it began.
        if (p != first && (vlm::ControlStyle(*p) & WS_GROUP))
            break;
        // Other kinds of control inside the group are skipped but do not end it.
        if (auto* r = qobject_cast<QRadioButton*>(*p))
            group.push_back(r);
    }
    return group;
}

// A radio button whose exclusivity comes from RadioGroup instead of Qt, so several groups can
// share one parent. Mouse clicks and arrow keys both end in nextCheckState, and the clicked signal
// that follows tells the parent.
class VRadio : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
    bool autoCheck = true;

protected:
    void nextCheckState() override
    {
        if (!autoCheck)
            return;
        // The others are cleared first, so two buttons are not checked at the same moment.
        // setChecked does not emit clicked, so the cleared buttons send no BN_CLICKED.
        for (QAbstractButton* o : RadioGroup(this))
            if (o != this)
                o->setChecked(false);
        setChecked(true);
    }

    // The arrow keys move through the buttons of the group, as in a dialog
    // of the platform: the focus goes to the next visible, enabled button,
    // and an automatic radio button is checked on the way, so every choice
    // of a group can be made from the keyboard (only one button of a group
    // takes Tab).
    void keyPressEvent(QKeyEvent* e) override
    {
        const int key = e->key();
        const int step = (key == Qt::Key_Down || key == Qt::Key_Right) ? 1
                         : (key == Qt::Key_Up || key == Qt::Key_Left)  ? -1
                                                                        : 0;
        // The keypad flag is masked out because arrow keys may carry it. Arrows with Shift, Ctrl
        // or Alt, and other keys, keep Qt's handling.
        if (step == 0 || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            QRadioButton::keyPressEvent(e);
            return;
        }
        std::vector<QAbstractButton*> group = RadioGroup(this);
        const int n = int(group.size());
        const int at = int(std::find(group.begin(), group.end(), this) - group.begin());
        for (int k = 1; k < n; ++k) {
            // Adding n before the second remainder keeps the index positive when stepping back.
            // With n = 3, at = 0 and step = -1, the first try is (-1 % 3 + 3) % 3 = 2, the last
            // button.
            QAbstractButton* next = group[std::size_t(((at + step * k) % n + n) % n)];
            if (!next->isVisible() || !next->isEnabled())
                continue;
            // Focus moves before the click, so a BN_CLICKED handler finds it on the new button.
            // The neutral reason also keeps focusInEvent from treating this as a Tab and sending
            // the focus back to the checked button.
            next->setFocus(Qt::OtherFocusReason);
            // click() runs the same path as the mouse, including the notification. A button that
            // is not automatic gets the focus but keeps its state.
            if (auto* r = dynamic_cast<VRadio*>(next); r && r->autoCheck && !r->isChecked())
                r->click();
            break;
        }
        // Accepted even when no other button can take the focus, so the arrow key does not travel
        // on to the parent widget.
        e->accept();
    }

    // Tab into a group lands on its checked button, wherever the group's tab
    // stop is.
    void focusInEvent(QFocusEvent* e) override
    {
        if ((e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) && !isChecked())
            for (QAbstractButton* o : RadioGroup(this))
                if (o != this && o->isChecked() && o->isVisible() && o->isEnabled()) {
                    // The target is checked, so its own focusInEvent does not redirect again. The
                    // base handler is skipped here because this button has already given the focus
                    // away.
                    o->setFocus(e->reason());
                    return;
                }
        QRadioButton::focusInEvent(e);
    }
};

// While a combo box of a dialog has its list open, Qt gives the keyboard to
// the list; the keys still pass the combo box's pre-translation first, as
// they reach the combo box itself on the original platform, so a dialog can
// act on keys typed into an open list.
class PopupKeyFilter : public QObject {
public:
    explicit PopupKeyFilter(QComboBox* combo) : QObject(combo), m_combo(combo) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A key that reaches the list after Qt closed it for that key (Esc
        // closes it on the shortcut check before the key press) is not one
        // typed into an open list.
        if (e->type() != QEvent::KeyPress || !m_combo->view() || !m_combo->view()->isVisible())
            return false;
        CWnd* wnd = vlm::OwnCWnd(m_combo);
        if (!wnd || !wnd->GetSafeHwnd())
            return false;
        bool inDialog = false;
        // The whole chain of parents is searched, so a combo box in a child window of a dialog
        // counts too. Outside a dialog the list keeps its keys.
        for (CWnd* p = wnd->GetParent(); p && !inDialog; p = p->GetParent())
            inDialog = dynamic_cast<CDialog*>(p) != nullptr;
        if (!inDialog)
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        const UINT vk = vlm::VirtualKeyOf(ke->key(), ke->modifiers());
        // Keys without a virtual key code and keys held with Alt go straight to the list.
        if (!vk || (ke->modifiers() & Qt::AltModifier))
            return false;
        MSG msg{};
        msg.hwnd = wnd->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        // The low word is the repeat count, the high word holds the key flags; 0x4000 says the key
        // was already down. An auto-repeated key therefore carries 0x40000001.
        msg.lParam = MAKELPARAM(1, ke->isAutoRepeat() ? 0x4000u : 0u);
        // A true result eats the key before the list sees it. No member is used after the walk, so
        // the filter does not depend on the combo box outliving the handlers.
        return CWnd::WalkPreTranslateTree(wnd, &msg) != FALSE;
    }

private:
    // Also the filter's QObject parent, which deletes the filter, so the pointer needs no
    // ownership of its own.
    QComboBox* m_combo;
};

// Reports the opening and closing of the list to the parent, and routes keys typed into the open
// list through PopupKeyFilter.
class VComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        // Sent before the list opens, so a handler can still fill or change the items that are
        // about to be shown.
        vlm::NotifyCommand(vlm::OwnCWnd(this), CBN_DROPDOWN);
        QComboBox::showPopup();
        // Installed (again) after the list's own filters, so it runs first.
        if (QAbstractItemView* list = view()) {
            if (!m_pPopupKeys)
                m_pPopupKeys = new PopupKeyFilter(this);
            list->removeEventFilter(m_pPopupKeys);
            list->installEventFilter(m_pPopupKeys);
        }
    }
    void hidePopup() override
    {
        // The list is closed before the notification, so a CBN_CLOSEUP handler does not run with
        // it still on screen.
        QComboBox::hidePopup();
        vlm::NotifyCommand(vlm::OwnCWnd(this), CBN_CLOSEUP);
    }

private:
    PopupKeyFilter* m_pPopupKeys = nullptr;
};

// A static control that reports clicks when its style has SS_NOTIFY. The style is read from the
// widget at each event, so a changed style property takes effect at once.
class VLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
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

// For "#128" the id is 128. Text without the mark, a number that does not parse, an unknown id or
// a picture that cannot be decoded gives an empty pixmap.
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
    // The id may be stored under the other kind of picture, so that table is tried before giving
    // up.
    if (!p && lib)
        p = icon ? lib->Bitmap(id) : lib->Icon(id);
    QImage img;
    if (p && vlm::DecodePicture(p->Data(), img))
        return QPixmap::fromImage(img);
    return {};
}

// Turns Qt's slider signals into scroll messages. Qt emits actionTriggered before the value
// changes and valueChanged after it, so the action waits in a widget property. A page step down
// gives SliderPageStepAdd, then TB_PAGEDOWN with the new value, then TB_ENDTRACK.
void ConnectSlider(QAbstractSlider* s, bool vertical)
{
    QObject::connect(s, &QAbstractSlider::actionTriggered, s, [s](int action) { s->setProperty("vlmAction", action); });
    QObject::connect(s, &QAbstractSlider::valueChanged, s, [s, vertical](int v) {
        int action = s->property("vlmAction").toInt();
        // Cleared once read, so a later change that no action caused is not reported as this one
        // again.
        s->setProperty("vlmAction", 0);
        UINT code = TB_THUMBTRACK;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = TB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = TB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = TB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = TB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = TB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = TB_BOTTOM; break;
        // Without a step, page or end action, the change is a drag while the slider is held and a
        // finished move otherwise.
        default: code = s->isSliderDown() ? TB_THUMBTRACK : TB_THUMBPOSITION; break;
        }
        CWnd* c = vlm::OwnCWnd(s);
        vlm::NotifyScroll(c, vertical, code, v);
        // A change that is not part of a drag is complete at once, so the end follows directly;
        // for a drag it waits for sliderReleased. The window is looked up anew because the first
        // handler may have detached it.
        if (!s->isSliderDown())
            vlm::NotifyScroll(vlm::OwnCWnd(s), vertical, TB_ENDTRACK, 0);
    });
    QObject::connect(s, &QAbstractSlider::sliderReleased, s, [s, vertical]() {
        vlm::NotifyScroll(vlm::OwnCWnd(s), vertical, TB_THUMBPOSITION, s->value());
        vlm::NotifyScroll(vlm::OwnCWnd(s), vertical, TB_ENDTRACK, 0);
    });
}

} // namespace

namespace vlm {

// Builds and wires the widget, but attaches no CWnd. The signal handlers look the window up when
// they fire instead of capturing it, because the wrapper is attached later and can be replaced by
// SubclassWindow. The parent widget owns the result.
QWidget* MakeControlWidget(const std::string& cls, DWORD style, const QString& text, QWidget* parent,
                           QWidget** client)
{
    WatchFocus();
    QWidget* w = nullptr;
    QWidget* cl = nullptr;
    // The low word holds the styles that belong to the control class, the high word the WS_ styles
    // shared by windows.
    const DWORD low = style & 0xFFFF;
    if (cls == "Button") {
        // The kinds are tested as bits in this order, so a style that matches several gets the
        // first: group box, check box, radio button, then push button.
        if (low & BS_GROUPBOX) {
            auto* g = new QGroupBox(text, parent);
            w = g;
        } else if (low & (BS_CHECKBOX | BS_AUTOCHECKBOX | BS_3STATE | BS_AUTO3STATE)) {
            auto* c = new VCheckBox(text, parent);
            c->autoCheck = (low & (BS_AUTOCHECKBOX | BS_AUTO3STATE)) != 0;
            c->setTristate((low & (BS_3STATE | BS_AUTO3STATE)) != 0);
            if (low & BS_LEFTTEXT)
                c->setLayoutDirection(Qt::RightToLeft);
            // clicked fires for the user's clicks but not for setChecked, so a state set by the
            // program sends no BN_CLICKED.
            QObject::connect(c, &QCheckBox::clicked, c, [c]() { NotifyCommand(OwnCWnd(c), BN_CLICKED); });
            w = c;
        } else if (low & (BS_RADIOBUTTON | BS_AUTORADIOBUTTON)) {
            auto* r = new VRadio(text, parent);
            // With Qt's own exclusivity, the radio buttons of one parent would form a single
            // group, and Qt would refuse to uncheck the checked one, which VRadio does when the
            // choice moves.
            r->setAutoExclusive(false);
            r->autoCheck = (low & BS_AUTORADIOBUTTON) != 0;
            if (low & BS_LEFTTEXT)
                r->setLayoutDirection(Qt::RightToLeft);
            QObject::connect(r, &QRadioButton::clicked, r, [r]() { NotifyCommand(OwnCWnd(r), BN_CLICKED); });
            w = r;
        } else {
            auto* b = new QPushButton(text, parent);
            // Otherwise a push button with the focus in a Qt dialog would become the default
            // button and take Enter from the one with BS_DEFPUSHBUTTON.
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
            // Filled before the signal is connected, so the initial text sends no notifications.
            e->setPlainText(text);
            e->setReadOnly((low & ES_READONLY) != 0);
            e->setLineWrapMode((style & WS_HSCROLL) || (low & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap
                                                                              : QPlainTextEdit::WidgetWidth);
            e->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            e->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            // textChanged also fires for text set by code. Code that must change the text quietly
            // holds a NotifySuppressor meanwhile.
            QObject::connect(e, &QPlainTextEdit::textChanged, e, [e]() {
                NotifyCommand(OwnCWnd(e), EN_UPDATE);
                NotifyCommand(OwnCWnd(e), EN_CHANGE);
            });
            w = e;
            // A scroll area gets its mouse input on the viewport, so that is the client widget
            // whose events reach the control's handlers.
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
        if (low & (SS_BLACKRECT | SS_GRAYRECT | SS_WHITERECT | SS_BLACKFRAME | SS_GRAYFRAME | SS_ETCHEDFRAME)) {
            auto* f = new QFrame(parent);
            if (low & (SS_BLACKFRAME | SS_GRAYFRAME))
                f->setFrameShape(QFrame::Box);
            else if (low & SS_ETCHEDFRAME) {
                f->setFrameShape(QFrame::Box);
                f->setFrameShadow(QFrame::Sunken);
            } else {
                // Without this Qt would not paint the Window colour set in the palette below.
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
                l->setPixmap(PictureOf(text, (low & SS_ICON) != 0));
                if (low & SS_CENTERIMAGE)
                    l->setAlignment(Qt::AlignCenter);
            } else {
                QString t = text;
                // Doubled ampersands are parked as a control character while the single ones,
                // which mark access keys, are removed. "R&&D &Name" ends as "R&D Name".
                if (!(low & SS_NOPREFIX))
                    t.replace("&&", "\x01").remove('&').replace("\x01", "&");
                l->setText(t);
                // Keeps Qt from reading text such as "<b>" as markup.
                l->setTextFormat(Qt::PlainText);
                l->setWordWrap(!(low & SS_LEFTNOWORDWRAP));
                Qt::Alignment a = Qt::AlignTop;
                a |= (low & SS_CENTER) ? Qt::AlignHCenter : (low & SS_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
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
        // Otherwise Enter in the edit field would add the typed text to the list.
        c->setInsertPolicy(QComboBox::NoInsert);
        // A starting value; PlaceControl replaces it with one worked out from the template height.
        c->setMaxVisibleItems(12);
        // activated reports a choice by the user, even of the item already selected, and stays
        // quiet when code sets the index.
        QObject::connect(c, &QComboBox::activated, c, [c](int) {
            NotifyCommand(OwnCWnd(c), CBN_SELCHANGE);
            NotifyCommand(OwnCWnd(c), CBN_SELENDOK);
        });
        // Null when the combo box is not editable. textEdited reports typing but not text set by
        // code.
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
        if (vert) {
            // Qt puts the minimum of a vertical slider at the bottom; this puts it at the top.
            // Inverting the controls as well makes the Down key raise the value, which
            // ConnectSlider reports as TB_LINEDOWN.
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
        // Qt no longer clears the area before a paint, so the painting code must cover all of it.
        w->setAttribute(Qt::WA_OpaquePaintEvent);
        // Without tracking, Qt sends mouse moves only while a button is held.
        w->setMouseTracking(true);
    }
    // ControlOf, RadioGroup and the style tests in the signal handlers depend on these two
    // properties, so each branch above has to end here with w set.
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

// The names must match those in MakeControlWidget, case included; a name missing here gets the
// plain CCtrlWnd. The caller takes charge of the new object.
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
        // With a template height of 100 and a size hint of 24, the box becomes 24 high.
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
    CCtrlWnd* obj = NewControlObject(cls);
    // The wrapper does not own the widget. It is the other way round: the widget's destruction
    // deletes the wrapper below.
    obj->AttachControl(w, client, id, style, exStyle, false);
    // The wrapper's address serves as a mark on the widget. ReleaseAutoWrapper clears it when a
    // member takes over, so the handler below then reads 0, finds no match and does not delete the
    // wrapper twice.
    const quintptr tag = reinterpret_cast<quintptr>(obj);
    w->setProperty("vlmAutoWrap", QVariant::fromValue<quintptr>(tag));
    // destroyed comes from the QObject destructor, when the widget part is already gone, so only
    // QObject functions such as property() may be used on o.
    QObject::connect(w, &QObject::destroyed, [obj, tag](QObject* o) {
        // The widget's own wrapper goes with it, unless a member took the
        // widget over (the wrapper was deleted at that moment).
        if (o->property("vlmAutoWrap").value<quintptr>() == tag)
            delete obj;
    });
    // Shown after the wrapper is attached, so events raised by showing can reach it. The explicit
    // hide keeps Qt from showing the control together with its parent.
    if (style & WS_VISIBLE)
        w->show();
    else
        w->hide();
    return obj;
}

} // namespace vlm
