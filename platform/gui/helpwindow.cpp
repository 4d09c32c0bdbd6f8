#include "platform/gui/helpwindow.h"
#include "platform/gui/dcimpl.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextDocument>
#include <QTextFrame>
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

// While a modal window is open the help window belongs to it, so that it
// lies above that window and takes the keyboard and the mouse (a window of
// its own would lie under it, blocked). When the modal window hides, the
// help window becomes a window of its own again and stays.
class ModalOwner : public QObject {
public:
    explicit ModalOwner(QWidget* help) : QObject(help), m_help(help) {}

    void Follow(QWidget* modal)
    {
        if (m_owner)
            m_owner->removeEventFilter(this);
        m_owner = modal;
        if (m_help->parentWidget() != modal)
            m_help->setParent(modal, Qt::Window);
        if (modal)
            modal->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_owner && e->type() == QEvent::Hide) {
            const bool shown = m_help->isVisible();
            const QRect place = m_help->geometry();
            Follow(nullptr);
            if (shown) {
                m_help->setGeometry(place);
                m_help->show();
            }
        }
        return false;
    }

private:
    QWidget* m_help;
    QPointer<QWidget> m_owner;
};

// Room under the end of the page as tall as the page area of the window,
// so that the browser can bring any heading to the top of the window, the
// headings of a page's last short sections too: a page opened at its anchor
// shows that section first, not the end of the page.
void KeepRoomBelowThePage(QTextBrowser* browser)
{
    QTextFrame* root = browser->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    const qreal room = browser->viewport()->height();
    if (format.bottomMargin() == room)
        return;
    format.setBottomMargin(room);
    root->setFrameFormat(format);
}

// Shows the page's section of the address's anchor at the top of the window.
void ScrollToSection(QTextBrowser* browser, const QUrl& url)
{
    KeepRoomBelowThePage(browser);
    if (!url.fragment().isEmpty())
        browser->scrollToAnchor(url.fragment());
}

// Keeps the room below the page as tall as the window when the window's
// size changes.
class RoomBelowThePage : public QObject {
public:
    explicit RoomBelowThePage(QTextBrowser* browser) : QObject(browser), m_browser(browser) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            KeepRoomBelowThePage(m_browser);
        return false;
    }

private:
    QTextBrowser* m_browser;
};

QPointer<ModalOwner>& Owner()
{
    static QPointer<ModalOwner> owner;
    return owner;
}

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
    // A page opened by a link in the window lands at its section as one
    // opened by the program does.
    QObject::connect(browser, &QTextBrowser::sourceChanged, w, [w, browser](const QUrl& url) {
        const QString title = browser->documentTitle();
        w->setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : QStringLiteral("Help - ") + title);
        ScrollToSection(browser, url);
    });
    browser->viewport()->installEventFilter(new RoomBelowThePage(browser));
    Owner() = new ModalOwner(w);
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
    QWidget* modal = QApplication::activeModalWidget();
    if (Owner())
        Owner()->Follow(modal && modal != w ? modal : nullptr);
    auto* browser = w->findChild<QTextBrowser*>("HelpBrowser");
    // Shown first, so that the page is laid out at the window's width when
    // it is scrolled to its section.
    w->show();
    browser->setSource(url);
    ScrollToSection(browser, url);
    w->raise();
    w->activateWindow();
    return TRUE;
}

QWidget* HelpWindow()
{
    return Window();
}

} // namespace vlm
