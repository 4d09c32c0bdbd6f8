// Internal to the dialog half of the layer: control widgets and helpers.
#pragma once
#include "platform/gui/controls.h"
#include "platform/gui/dcimpl.h"
#include "platform/gui/wndimpl.h"

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QValidator>
#include <QWidget>
#include <string>

class QLineEdit;
class QTabBar;
class QToolButton;

namespace vlm {

// Widget properties of controls: the template class name and style word.
constexpr const char* kCtlClassProperty = "vlmCtlClass";
constexpr const char* kCtlStyleProperty = "vlmCtlStyle";

// Creates the widget for a control of class `cls` with `style`. *client
// receives the widget that takes mouse input (a scroll area's viewport).
QWidget* MakeControlWidget(const std::string& cls, DWORD style, const QString& text, QWidget* parent,
                           QWidget** client);
// Places a control: a combo box's template height includes its drop-down
// list, so the box itself gets the height of one line.
void PlaceControl(QWidget* w, const QRect& r);
// A new control object of the class that fits `cls` (CEdit for "Edit", ...).
CCtrlWnd* NewControlObject(const std::string& cls);
// Creates a control widget and a wrapper object that lives as long as the widget.
CWnd* CreateTemplateControl(const std::string& cls, UINT id, const QString& text, DWORD style, DWORD exStyle,
                            const QRect& geometry, QWidget* parent);
// The control's class and style as stored on its widget.
std::string ControlClass(const QWidget* w);
DWORD ControlStyle(const QWidget* w);
// The widget's own CWnd (not a parent's).
CWnd* OwnCWnd(const QWidget* w);

// GB18030 byte offsets and QString indexes of the same text.
int ByteOffset(const QString& s, int index);
int CharIndex(const QString& s, int byteOffset);

// Text and selection of an edit widget (a line or a multi-line edit), the
// selection as character indexes; -1 as start removes the selection.
QString EditText(QWidget* w);
void EditSel(QWidget* w, int& start, int& end);
void SetEditSelection(QWidget* w, int start, int end);

// Edit limits: a byte limit (the code page's length) and ES_NUMBER.
class EditValidator : public QValidator {
public:
    EditValidator(QObject* parent) : QValidator(parent) {}
    int limitBytes = 0;
    bool digitsOnly = false;
    // With digitsOnly: the largest number the text may hold; -1 for any.
    int highest = -1;
    State validate(QString& input, int&) const override
    {
        if (digitsOnly)
            for (QChar c : input)
                if (!c.isDigit())
                    return Invalid;
        if (digitsOnly && highest >= 0 && !input.isEmpty() && input.toInt() > highest)
            return Invalid;
        if (limitBytes > 0 && int(vlm::Utf8ToGb(input.toStdString()).size()) > limitBytes)
            return Invalid;
        return Acceptable;
    }
};

// The edit's validator, made on first use.
EditValidator* ValidatorOf(QLineEdit* e);

// Item search of list and combo boxes: the first item after `startAfter`
// (wrapping) whose text equals `what` or starts with it, case ignored.
inline int CompareNoCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

template <typename TextAt>
int FindIn(int count, int startAfter, const QString& what, bool exact, TextAt textAt)
{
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

// Widgets of the list, tree and grid controls (listctrl.cpp, flexgrid.cpp).
QWidget* MakeListViewWidget(DWORD style, QWidget* parent, QWidget** client);
QWidget* MakeTreeViewWidget(DWORD style, QWidget* parent, QWidget** client);
QWidget* MakeFlexGridWidget(QWidget* parent, QWidget** client);

// The spin button widget: two arrow buttons over a position in a range.

class SpinWidget : public QWidget {
public:
    SpinWidget(bool horizontal, QWidget* parent);
    int lower = 0, upper = 100, pos = 0, base = 10;
    bool wrap = false, setBuddyInt = false, horizontal = false;
    QPointer<QWidget> buddy;
    void Step(int delta); // as a click on an arrow: notifies, then moves
    void SetPos(int p);
    void ShowInBuddy();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

// The tab control: a tab bar over a framed display area; child windows of the
// control lie in that area.
class TabCtrlWidget : public QWidget {
public:
    explicit TabCtrlWidget(QWidget* parent);
    QTabBar* bar;
    int BarHeight() const;

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;
};

// The IP address widget: four number fields with their ranges.
class IpWidget : public QFrame {
public:
    explicit IpWidget(QWidget* parent);
    QLineEdit* fields[4];
    int lo[4] = {0, 0, 0, 0};
    int hi[4] = {255, 255, 255, 255};
};

} // namespace vlm
