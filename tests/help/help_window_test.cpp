// The program's own help window as a user meets it: Escape closes it, and a
// block's page reads on without large blank gaps between its headings, its
// text and its timing pictures.
#include "platform/gui/helpwindow.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <string>

namespace helpwindow {
namespace {

const std::filesystem::path kBinDir = VLM_TEST_BIN_DIR;

CString PageAddress(const char* page)
{
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString((kBinDir / "DUD" / page).string()));
    return CString(url.toString().toUtf8().constData());
}

QTextBrowser* Browser()
{
    return vlm::HelpWindow() ? vlm::HelpWindow()->findChild<QTextBrowser*>("HelpBrowser") : nullptr;
}

// The page drawn whole, at the window's width.
QImage WholePage(QTextBrowser* browser)
{
    QTextDocument* doc = browser->document();
    doc->setTextWidth(browser->viewport()->width());
    QImage page(doc->size().toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    doc->drawContents(&painter);
    return page;
}

// The tallest band of blank rows between the first and the last drawn row.
int TallestGap(const QImage& page)
{
    int first = -1, last = -1, run = 0, tallest = 0;
    for (int y = 0; y < page.height(); ++y) {
        bool blank = true;
        for (int x = 0; x < page.width() && blank; ++x)
            blank = qGray(page.pixel(x, y)) > 245;
        if (blank) {
            ++run;
            continue;
        }
        if (first < 0)
            first = y;
        else
            tallest = std::max(tallest, run);
        last = y;
        run = 0;
    }
    return first < 0 || last < 0 ? 0 : tallest;
}

TEST(HelpWindow, EscapeClosesIt)
{
    ASSERT_TRUE(vlm::ShowHelpWindow(PageAddress("index.html")));
    QWidget* w = vlm::HelpWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    QTest::keyClick(Browser(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    // Asked again, it comes back.
    ASSERT_TRUE(vlm::ShowHelpWindow(PageAddress("index.html")));
    EXPECT_TRUE(w->isVisible());
    w->close();
}

// Opened from a modal dialog (F1 in it), the window belongs to that dialog,
// so the desktop keeps it above the dialog and lets the user work in it; once
// the dialog has gone it stays, a window of its own.
TEST(HelpWindow, OpenedOverAModalDialogItIsThatDialogsAndStaysAfterIt)
{
    QWidget dialog(nullptr, Qt::Dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    QWindow* ownerWhileUp = nullptr;
    bool shownWhileUp = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(vlm::ShowHelpWindow(PageAddress("index.html")));
        QWidget* w = vlm::HelpWindow();
        shownWhileUp = w->isVisible();
        ownerWhileUp = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
        dialog.close();
    });
    dialog.show();
    while (dialog.isVisible())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(shownWhileUp);
    EXPECT_EQ(ownerWhileUp, dialog.windowHandle()) << "the dialog's own window, above it and not blocked by it";
    QWidget* w = vlm::HelpWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible()) << "the page stays open after the dialog";
    EXPECT_EQ(w->parentWidget(), nullptr);
    w->close();
}

// The Timer page: no band of blank space taller than a few lines of text
// anywhere between its heading and its end; the picture is kept.
TEST(HelpWindow, TheTimerPageHasNoLargeBlankGaps)
{
    ASSERT_TRUE(vlm::ShowHelpWindow(PageAddress("Function Block/timer.htm")));
    QTextBrowser* browser = Browser();
    ASSERT_NE(browser, nullptr);
    vlm::HelpWindow()->resize(760, 640);
    QApplication::processEvents();
    const QImage page = WholePage(browser);
    ASSERT_GT(page.height(), 1000) << "the whole page with its pictures";
    const int line = QFontMetrics(browser->document()->defaultFont()).height();
    EXPECT_LT(TallestGap(page), 4 * line);
    page.save(QString::fromStdString((fs::path(testenv::OutputDir()) / "help-window-timer.png").string()));
    vlm::HelpWindow()->close();
}

} // namespace
} // namespace helpwindow
