#include "platform/gui/helpwindow.h"
#include "platform/gui/dcimpl.h"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QPointer<QWidget>& Window()
{
    static QPointer<QWidget> w;
    return w;
}

// Closes its window on the Escape key of the window or the page.
class CloseOnEscape : public QObject {
public:
    explicit CloseOnEscape(QWidget* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape)
            return false;
        m_window->close();
        return true;
    }

private:
    QWidget* m_window;
};

QWidget* MakeWindow()
{
    auto* w = new QWidget(nullptr, Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setObjectName("HelpWindow");
    w->setWindowTitle(QStringLiteral("Help"));
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto* bar = new QToolBar(w);
    auto* browser = new QTextBrowser(w);
    browser->setObjectName("HelpBrowser");
    // Links between our pages stay in the window; an address outside them
    // (a web site) goes to the desktop, which may still open it.
    browser->setOpenExternalLinks(true);
    browser->setOpenLinks(true);
    QAction* back = bar->addAction(QStringLiteral("Back"), browser, &QTextBrowser::backward);
    QAction* forward = bar->addAction(QStringLiteral("Forward"), browser, &QTextBrowser::forward);
    QAction* home = bar->addAction(QStringLiteral("Home"), browser, &QTextBrowser::home);
    back->setObjectName("HelpBack");
    forward->setObjectName("HelpForward");
    home->setObjectName("HelpHome");
    back->setEnabled(false);
    forward->setEnabled(false);
    QObject::connect(browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QObject::connect(browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    QObject::connect(browser, &QTextBrowser::sourceChanged, w, [w, browser](const QUrl&) {
        const QString title = browser->documentTitle();
        w->setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : QStringLiteral("Help - ") + title);
    });
    // Escape closes the window, as it does a dialog, wherever the focus is.
    auto* escape = new CloseOnEscape(w);
    w->installEventFilter(escape);
    browser->installEventFilter(escape);
    lay->addWidget(bar);
    lay->addWidget(browser, 1);
    w->resize(720, 620);
    return w;
}

} // namespace

namespace vlm {

BOOL ShowHelpWindow(const CString& address)
{
    const QUrl url(ToQString(address));
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile())
        return FALSE;
    if (!Window())
        Window() = MakeWindow();
    QWidget* w = Window();
    auto* browser = w->findChild<QTextBrowser*>("HelpBrowser");
    browser->setSource(url);
    if (!url.fragment().isEmpty())
        browser->scrollToAnchor(url.fragment());
    w->show();
    w->raise();
    w->activateWindow();
    return TRUE;
}

QWidget* HelpWindow()
{
    return Window();
}

} // namespace vlm
