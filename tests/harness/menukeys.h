// The menus as a keyboard user reaches them: Alt with the underlined letter of
// a menu's title opens that menu, and inside a menu every underlined letter
// names one item only. For test programs that link Qt's test library.
#pragma once
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <map>

namespace menukeys {

// The key that Alt goes with to choose `text` ("&File": F), 0 for none.
inline int MnemonicKey(const QString& text)
{
    const QKeySequence seq = QKeySequence::mnemonic(text);
    return seq.isEmpty() ? 0 : int(seq[0].key());
}

// Every item of `menu` and of its submenus has an underlined letter of its own.
inline void ExpectDistinctItemLetters(QMenu* menu)
{
    std::map<int, QString> seen;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        if (int key = MnemonicKey(a->text())) {
            auto [it, fresh] = seen.emplace(key, a->text());
            EXPECT_TRUE(fresh) << menu->title().toStdString() << ": \"" << it->second.toStdString() << "\" and \""
                               << a->text().toStdString() << "\" share a letter";
        }
        if (a->menu()) {
            // A submenu makes its items when it opens.
            emit a->menu()->aboutToShow();
            ExpectDistinctItemLetters(a->menu());
        }
    }
}

// Opens each menu of `window`'s menu bar by Alt and its title's letter, typed
// where the keyboard focus is, checks its items' letters and closes it with
// Escape. Returns the titles of the menus opened.
inline QStringList OpenEveryMenuByItsAltKey(QMainWindow* window)
{
    QStringList opened;
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QMenuBar* bar = window->menuBar();
    for (QAction* title : bar->actions()) {
        if (!title->menu() || !title->isVisible())
            continue;
        SCOPED_TRACE(title->text().toStdString());
        const int key = MnemonicKey(title->text());
        EXPECT_NE(key, 0) << "no underlined letter";
        if (!key)
            continue;
        QWidget* typedInto = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(typedInto, Qt::Key(key), Qt::AltModifier);
        const bool open = QTest::qWaitFor([&] { return QApplication::activePopupWidget() == title->menu(); });
        EXPECT_TRUE(open);
        if (!open)
            continue;
        opened << title->text();
        ExpectDistinctItemLetters(title->menu());
        QTest::keyClick(title->menu(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        // The menu bar keeps the keyboard after Escape; a second one gives it back.
        if (QApplication::focusWidget() == bar)
            QTest::keyClick(bar, Qt::Key_Escape);
    }
    return opened;
}

} // namespace menukeys
