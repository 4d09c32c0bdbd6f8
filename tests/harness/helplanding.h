// Where the program's help window lands for an address that F1 or Help
// opens: the section of the address's anchor must stand at the top of the
// window's page area, as the reader expects, not the end of the page before
// it. For the test programs of the editors (they link the windowing layer).
#pragma once
#include "platform/gui/helpwindow.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QWidget>

#include <cstdlib>
#include <string>

namespace helplanding {

// The help window's page view, null before the window was first shown.
inline QTextBrowser* HelpBrowser()
{
    return vlm::HelpWindow() ? vlm::HelpWindow()->findChild<QTextBrowser*>("HelpBrowser") : nullptr;
}

// The text of the line at the top of the window's page area.
inline std::string TopLine(QTextBrowser* browser)
{
    return browser->cursorForPosition(QPoint(8, 2)).block().text().toStdString();
}

// The block of the page that carries the anchor, invalid when none does.
inline QTextBlock AnchorBlock(QTextDocument* doc, const QString& anchor)
{
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isAnchor() && f.anchorNames().contains(anchor))
                return block;
        }
    return QTextBlock();
}

// Empty when the help window, asked for `address`, shows the section of its
// anchor at the top of its page area (a page without an anchor: its
// beginning); otherwise what it shows there instead.
inline std::string Landing(const CString& address)
{
    const QUrl url(QString::fromUtf8(address.GetString()));
    if (!vlm::ShowHelpWindow(address))
        return "the help window does not show " + url.toString().toStdString();
    QApplication::processEvents();
    QTextBrowser* browser = HelpBrowser();
    if (!browser)
        return "no help window";
    const int top = browser->verticalScrollBar()->value();
    int expected = 0;
    std::string heading = "the beginning of the page";
    if (!url.fragment().isEmpty()) {
        const QTextBlock block = AnchorBlock(browser->document(), url.fragment());
        if (!block.isValid())
            return "the page has no anchor " + url.fragment().toStdString();
        expected = qRound(browser->document()->documentLayout()->blockBoundingRect(block).top());
        heading = "\"" + block.text().toStdString() + "\"";
    }
    if (std::abs(top - expected) <= 1)
        return std::string();
    return "the window shows \"" + TopLine(browser) + "\" at its top, not " + heading;
}

// The heading of the section the address's anchor names, as the help
// window shows it; empty for an address without an anchor.
inline std::string SectionHeading(const CString& address)
{
    const QUrl url(QString::fromUtf8(address.GetString()));
    if (url.fragment().isEmpty() || !vlm::ShowHelpWindow(address) || !HelpBrowser())
        return std::string();
    return AnchorBlock(HelpBrowser()->document(), url.fragment()).text().trimmed().toStdString();
}

} // namespace helplanding
