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

// The keys of a text typed as it stands: digits, "-", ".", small letters,
// and "<" for Home, ">" for Right.
inline std::vector<Key> KeysOf(const char* text)
{
    std::vector<Key> out;
    for (const char* c = text; *c; ++c) {
        if (*c == '-')
            out.push_back({Qt::Key_Minus});
        else if (*c == '.')
            out.push_back({Qt::Key_Period});
        else if (*c == '<')
            out.push_back({Qt::Key_Home});
        else if (*c == '>')
            out.push_back({Qt::Key_Right});
        else if (*c >= '0' && *c <= '9')
            out.push_back({Qt::Key(Qt::Key_0 + (*c - '0'))});
        else
            out.push_back({Qt::Key(Qt::Key_A + (*c - 'a'))});
    }
    return out;
}
// Everything selected, then the keys of `text`.
inline std::vector<Key> SelectAllThen(const char* text)
{
    std::vector<Key> out{kSelectAll};
    for (const Key& k : KeysOf(text))
        out.push_back(k);
    return out;
}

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
