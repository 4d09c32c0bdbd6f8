/*
 * Installs an application-wide event filter that turns F1 pressed in one dialog into a request for
 * its help id; the dialog owns the filter, so both end together.
 */
#include "platform/gui/dialoghelpkey.h"
#include "platform/gui/app.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vlm {

namespace {

// Takes F1 typed into any widget of its dialog, while the dialog lives.
class HelpKeyFilter : public QObject {
public:
    HelpKeyFilter(QWidget* dialog, UINT helpId) : QObject(dialog), m_dialog(dialog), m_helpId(helpId)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Compares the widget's top-level window, so F1 in a separate window opened from the
        // dialog passes on unhandled.
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1 || !o->isWidgetType() ||
            static_cast<QWidget*>(o)->window() != m_dialog)
            return false;
        if (CWinApp* app = AfxGetApp())
            app->ShowDialogHelp(nullptr, m_helpId);
        return true;
    }

private:
    QWidget* m_dialog;
    UINT m_helpId;
};

} // namespace

void TakeHelpKey(QWidget* dialog, UINT helpId)
{
    if (dialog)
        new HelpKeyFilter(dialog, helpId);
}

} // namespace vlm
