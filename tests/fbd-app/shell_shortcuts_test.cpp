// The shortcuts the menus show: each one, pressed, sends the command of its
// menu item through the program's key table.
#include "tests/fbd-app/shell_fixture.h"

#include "fbd/dialogs/timerdlg.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"

#include <QTest>
#include <QTimer>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace shelltest {
namespace shortcutkeys {

// A window that runs the program's key table on the keys it gets and
// notes the commands that come out.
class KeyTableProbe : public CWnd {
public:
    HACCEL table = nullptr;
    std::vector<UINT> commands;

    // Before the main window's own table can take the key.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        return TranslateAccelerator(GetSafeHwnd(), table, pMsg) ? TRUE : CWnd::PreTranslateMessage(pMsg);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

// A shortcut as a menu item shows it ("Ctrl+W", "Del", "PgUp", "F1") as the
// key the user presses; false when the text names no key this test knows.
bool KeyOfShortcut(std::string text, Qt::Key& key, Qt::KeyboardModifiers& mods)
{
    mods = Qt::NoModifier;
    const std::string ctrl = "Ctrl+", shift = "Shift+";
    for (bool more = true; more;) {
        more = false;
        if (text.rfind(ctrl, 0) == 0) {
            mods |= Qt::ControlModifier;
            text = text.substr(ctrl.size());
            more = true;
        } else if (text.rfind(shift, 0) == 0) {
            mods |= Qt::ShiftModifier;
            text = text.substr(shift.size());
            more = true;
        }
    }
    static const std::map<std::string, Qt::Key> kNamed = {
        {"Del", Qt::Key_Delete}, {"PgUp", Qt::Key_PageUp}, {"PgDn", Qt::Key_PageDown},
        {"Space", Qt::Key_Space}, {"F1", Qt::Key_F1},       {"F6", Qt::Key_F6},
    };
    if (auto it = kNamed.find(text); it != kNamed.end()) {
        key = it->second;
        return true;
    }
    if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z') {
        key = Qt::Key(Qt::Key_A + (text[0] - 'A'));
        return true;
    }
    return false;
}

struct ShownShortcut {
    std::string item, shortcut;
    UINT id;
};

// Every item of the menu and its pop-ups that shows a shortcut.
void CollectShortcuts(CMenu* menu, std::vector<ShownShortcut>& out)
{
    for (int i = 0; menu && i < menu->GetMenuItemCount(); ++i) {
        if (CMenu* sub = menu->GetSubMenu(i)) {
            CollectShortcuts(sub, out);
            continue;
        }
        CString text;
        menu->GetMenuString(UINT(i), text, MF_BYPOSITION);
        const std::string t = text.GetString();
        const std::size_t tab = t.find('\t');
        if (tab != std::string::npos)
            out.push_back({t.substr(0, tab), t.substr(tab + 1), menu->GetMenuItemID(i)});
    }
}

class ShortcutTest : public ShellTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
};

TEST_F(ShortcutTest, EveryShortcutAMenuShowsSendsThatItemsCommand)
{
    auto probe = std::make_unique<KeyTableProbe>();
    ASSERT_TRUE(probe->CreateEx(0, nullptr, "keys", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 100, 80), nullptr, 0));
    probe->table = LoadAcceleratorsFromLibrary(IDR_MAINFRAME);
    ASSERT_NE(probe->table, nullptr);
    // The menus without a diagram and with one.
    std::vector<ShownShortcut> shown;
    CollectShortcuts(frame->GetMenu(), shown);
    ASSERT_NE(NewDiagram(), nullptr);
    vlm::PumpMessages(0);
    CollectShortcuts(frame->GetMenu(), shown);
    ASSERT_GT(shown.size(), 10u);
    bool sawWrite = false;
    for (const ShownShortcut& s : shown) {
        SCOPED_TRACE(s.item + " " + s.shortcut);
        Qt::Key key{};
        Qt::KeyboardModifiers mods;
        ASSERT_TRUE(KeyOfShortcut(s.shortcut, key, mods));
        probe->commands.clear();
        QTest::keyClick(probe->GetClientWidget(), key, mods);
        EXPECT_EQ(probe->commands, std::vector<UINT>{s.id});
        sawWrite = sawWrite || s.shortcut == "Ctrl+W";
    }
    EXPECT_TRUE(sawWrite);
    DestroyAcceleratorTable(probe->table);
    probe->DestroyWindow();
}

// With a block's dialog open, the frame's shortcuts stay still: Ctrl+I typed
// into the Timer dialog starts no simulation behind it. Closed, the dialog
// gives the key back to the diagram.
TEST_F(ShortcutTest, NoShortcutRunsBehindAnOpenBlockDialog)
{
    ASSERT_NE(NewDiagram(), nullptr);
    CVorloPCView* view = frame->ActiveDiagramView();
    ASSERT_NE(view, nullptr);
    CItemBase* timer = AddNamedBlock(view, BT_TIMER, "B001");
    timer->m_nX = timer->m_nY = 200;
    bool typed = false;
    vlm::SetModalHook([&](vlm::ModalRequest& r) {
        if (r.kind != vlm::ModalRequest::Dialog || r.dialogId != CTimerDlg::IDD)
            return Answer(r);
        // The dialog shows as the user sees it; keys go to its focused control.
        auto* dlg = static_cast<CDialog*>(r.dialog);
        QTimer::singleShot(0, [&, dlg] {
            QWidget* dialog = nullptr;
            const bool up = QTest::qWaitFor([&] {
                dialog = QApplication::activeModalWidget();
                return dialog && dialog->isVisible();
            });
            if (!up)
                return;
            QWidget* into = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
            QTest::keyClick(into, Qt::Key_I, Qt::ControlModifier);
            typed = true;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
            EXPECT_NE(QApplication::activeModalWidget(), dialog) << "Esc closes the dialog";
            if (QApplication::activeModalWidget() == dialog)
                dlg->EndDialog(IDCANCEL);
        });
        return -1;
    });
    view->EditBlockProperties(view->Diagram().FindBlock("B001"));
    vlm::SetModalHook([this](vlm::ModalRequest& r) { return Answer(r); });
    EXPECT_TRUE(typed);
    EXPECT_FALSE(view->Simulating());

    QTest::keyClick(view->GetClientWidget(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(view->Simulating());
    QTest::keyClick(view->GetClientWidget(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(view->Simulating());
}

} // namespace shortcutkeys
} // namespace shelltest
