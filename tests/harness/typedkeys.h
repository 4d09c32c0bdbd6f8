// Keys typed into a control one by one, as the user types them, each handled
// before the next: for the number fields whose text is reworked after every
// key. For test programs that link Qt's test library.
#pragma once
#include "platform/gui/wnd.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace typedkeys {

// A key with its modifiers.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
inline const Key kSelectAll{Qt::Key_A, Qt::ControlModifier};

// Types `keys` into `edit` (which takes the keyboard first) and returns the
// text it shows after them.
inline std::string TypeKeys(CWnd* edit, const std::vector<Key>& keys)
{
    QWidget* w = edit ? edit->GetWidget() : nullptr;
    EXPECT_NE(w, nullptr) << "no such field";
    if (!w)
        return {};
    w->setFocus();
    for (const Key& k : keys) {
        QTest::keyClick(w, k.key, k.modifiers);
        vlm::PumpMessages(0);
    }
    CString text;
    edit->GetWindowText(text);
    return text.GetString();
}

} // namespace typedkeys
