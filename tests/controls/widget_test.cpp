// The validating edits as windows: real key presses, pastes, outside text
// changes and focus changes on the edit control, offscreen.
#include "controls/maskedits.h"
#include "tests/controls/editwindow_fixture.h"
#include "platform/gui/modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// Drives the validating edits through Qt events on m_a and m_b, the line edits of the base
// fixture. A test attaches a control with SubclassWidget, usually sets a mask, then sends keys,
// pastes or focus changes to the line edit, so the input passes through the control's handling.
// Results are read from the line edit, the control or both. One test creates its own window
// instead.
class EditWindow : public TwoEditWindow {
protected:
    void TearDown() override
    {
        TwoEditWindow::TearDown();
        vlm::ResetLocaleSettings();
    }
    // The CString holds the program's double-byte text, while text() of the line edit is Unicode;
    // the test of several-byte characters compares both.
    static CString Text(QLineEdit* e) { return CString::FromUtf8(e->text().toStdString()); }
    static void Type(QLineEdit* e, const char* keys) { QTest::keyClicks(e, QString::fromLatin1(keys)); }
    // This replaces whatever the clipboard held, so a check of copied text has to follow its own
    // copy or cut.
    static void Paste(QLineEdit* e, const char* text)
    {
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    }
};

} // namespace

TEST_F(EditWindow, MaskedDateTypedKeyByKey)
{
    CMaskEdit edit("");
    ASSERT_TRUE(edit.SubclassWidget(m_a));
    edit.m_rule.SetMask("##/##/####");
    // Eight digits fill ten places: the third digit meets '/' at position 2, the '/' is written,
    // and the digit comes again behind it.
    Type(m_a, "12252023");
    EXPECT_EQ(Text(m_a), "12/25/2023");
    EXPECT_EQ(edit.GetText(), "12/25/2023");
    EXPECT_EQ(m_a->cursorPosition(), 10);

    // The synthesised digit after a separator reaches this edit only, even
    // while another window has the focus.
    CMaskEdit other("");
    ASSERT_TRUE(other.SubclassWidget(m_b));
    // The other edit has no mask and would show a stray digit, so its empty text proves where the
    // repeated digit went.
    m_b->setFocus();
    QApplication::processEvents();
    m_a->clear();
    Type(m_a, "122");
    EXPECT_EQ(Text(m_a), "12/2");
    EXPECT_EQ(Text(m_b), "");

    // Overwrite, refusal, Delete and Backspace in the middle.
    m_a->setText("12/25/2023");
    m_a->setCursorPosition(0);
    Type(m_a, "9a");
    EXPECT_EQ(Text(m_a), "92/25/2023");
    m_a->setCursorPosition(4);
    // With the caret at 4, Delete changes nothing and Backspace only steps back to 3.
    QTest::keyClick(m_a, Qt::Key_Delete);
    QTest::keyClick(m_a, Qt::Key_Backspace);
    EXPECT_EQ(Text(m_a), "92/25/2023");
    EXPECT_EQ(m_a->cursorPosition(), 3);
    m_a->setCursorPosition(10);
    QTest::keyClick(m_a, Qt::Key_Backspace);
    EXPECT_EQ(Text(m_a), "92/25/202");
}

TEST_F(EditWindow, PasteCutAndSelectionKeys)
{
    CMaskEdit edit("");
    ASSERT_TRUE(edit.SubclassWidget(m_a));
    edit.m_rule.SetMask("##");
    // A paste ends at the first character that does not fit, so the 2 behind the letter is lost
    // too.
    Paste(m_a, "1a2");
    EXPECT_EQ(Text(m_a), "1");

    edit.m_rule.SetMask("#####");
    m_a->setText("12345");
    // Shift+Left selects as in a plain edit; Cut of a selection inside the text copies and removes nothing.
    m_a->setCursorPosition(3);
    QTest::keyClick(m_a, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(m_a->selectedText(), "3");
    QTest::keyClick(m_a, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Text(m_a), "12345");
    EXPECT_EQ(QApplication::clipboard()->text(), "3");
    // Select all and cut: everything goes.
    QTest::keyClick(m_a, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_a, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Text(m_a), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "12345");
}

TEST_F(EditWindow, TextSetFromOutsideConforms)
{
    CMaskEdit edit("");
    ASSERT_TRUE(edit.SubclassWidget(m_a));
    edit.m_rule.SetMask("##/##/####");
    edit.SetWindowText("12252023");
    EXPECT_EQ(Text(m_a), "12/25/2023");
    // This bypasses the control and writes to the line edit directly, yet the mask still applies.
    m_a->setText("0101");
    EXPECT_EQ(Text(m_a), "01/01");
    edit.SetText("1x");
    EXPECT_EQ(Text(m_a), "1");

    // The hex edit keeps a text set as it stands; SetText brings it into form.
    CHexMaskEdit hex("");
    ASSERT_TRUE(hex.SubclassWidget(m_b));
    hex.m_rule.SetMask("####");
    SetCtrlText(&hex, "zz");
    EXPECT_EQ(Text(m_b), "zz");
    hex.SetText("1aF0x");
    EXPECT_EQ(Text(m_b), "1aF0");
    m_b->clear();
    // Four hex digits fill the mask, so neither 'g' nor the valid 5 is taken.
    Type(m_b, "1aF0g5");
    EXPECT_EQ(Text(m_b), "1aF0");
    // 1aF0 is 4096 + 2560 + 240 + 0 = 6896.
    EXPECT_EQ(HexTextToInt(hex.GetText()), 6896);
}

TEST_F(EditWindow, DateAndTextUnderMultiMask)
{
    vlm::LocaleSettings s;
    vlm::SetLocaleSettings(s);
    CMultiMaskEdit edit;
    ASSERT_TRUE(edit.SubclassWidget(m_a));
    edit.SetMask("##/##/####");
    // 2023 has no 29 February, so the day falls back to 28.
    Type(m_a, "02292023");
    EXPECT_EQ(Text(m_a), "02/28/2023");
    // Position 7 lies within the year, so Up raises the year and leaves the day at 28.
    m_a->setCursorPosition(7);
    QTest::keyClick(m_a, Qt::Key_Up);
    EXPECT_EQ(Text(m_a), "02/28/2024");
    // The new mask has three places, and the date already there is cut to its first three
    // characters.
    edit.SetMask("abc");
    EXPECT_EQ(Text(m_a), "02/");
    Type(m_a, ":x");
    EXPECT_EQ(Text(m_a), "02/"); // full, and ':' is refused
}

TEST_F(EditWindow, DateEditLeavingAnInvalidDate)
{
    vlm::LocaleSettings s;
    vlm::SetLocaleSettings(s);
    std::vector<CString> shown;
    // The hook answers in place of a dialog, which would otherwise wait for a user. It holds a
    // reference to the local list of messages.
    vlm::SetModalHook([&](vlm::ModalRequest& r) {
        if (r.kind == vlm::ModalRequest::MessageBox)
            shown.push_back(r.text);
        return IDOK;
    });
    CDateEdit edit;
    edit.m_rule.ModifyOptions(0, DRO_BEEP_INVALID | DRO_KEEP_FOCUS_INVALID | DRO_MESSAGE_INVALID);
    ASSERT_TRUE(edit.SubclassWidget(m_a));
    // Leaves a half-typed date, which is what the field must object to when it loses the focus.
    Type(m_a, "022");
    EXPECT_EQ(Text(m_a), "02/2");
    m_b->setFocus();
    QApplication::processEvents();
    QApplication::processEvents();
    // Exactly one message may appear although the focus leaves and comes back; the assertion also
    // guards the read of the first entry.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Please specify a date between 01/01/1900 and 12/31/9999.");
    EXPECT_TRUE(m_a->hasFocus());

    // A valid date leaves quietly.
    m_a->setText("12/25/2023");
    m_b->setFocus();
    QApplication::processEvents();
    // The count still includes the earlier message, so 1 means that nothing new was shown.
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(m_b->hasFocus());
}

TEST_F(EditWindow, CreatedAsAChildWindow)
{
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CMaskEdit edit("");
    // StoreMask sets the mask while no window exists yet; the mask then holds for text set after
    // Create.
    edit.m_rule.StoreMask("###");
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 100, 25), &parent, 1001));
    EXPECT_EQ(parent.GetDlgItem(1001), &edit);
    // The text arrives through the parent by control id and is still cut to the three places of
    // the mask.
    parent.SetDlgItemText(1001, "12345");
    EXPECT_EQ(edit.GetText(), "123");
    QWidget* w = edit.GetWidget();
    ASSERT_NE(w, nullptr);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Backspace);
    EXPECT_EQ(edit.GetText(), "12");
    // The window goes while both objects still exist; edit, declared later, is destroyed before
    // parent.
    parent.DestroyWindow();
}

// A key press that carries a character no key code names (as a keyboard
// layout gives them).
static void TypeText(QLineEdit* e, const QString& text)
{
    for (QChar c : text) {
        // Digits get their real key code; other characters get 0 and travel only in the event's
        // text.
        QKeyEvent press(QEvent::KeyPress, c.isDigit() ? Qt::Key_0 + c.digitValue() : 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &press);
    }
}

TEST_F(EditWindow, CharactersOfSeveralBytes)
{
    CMultiMaskEdit text;
    ASSERT_TRUE(text.SubclassWidget(m_a));
    TypeText(m_a, QString::fromUtf8("a\u7F6Eb"));
    // The literal is split because 'b' is a hex digit and would otherwise be read as part of the
    // \xC3 escape.
    EXPECT_EQ(Text(m_a), "a\xD6\xC3" "b");
    EXPECT_EQ(m_a->text(), QString::fromUtf8("a\u7F6Eb"));
    // The input method's committed text goes through the rule as well.
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\u7F6E:"));
    QApplication::sendEvent(m_a, &commit);
    EXPECT_EQ(m_a->text(), QString::fromUtf8("a\u7F6Eb\u7F6E"));

    CMaskEdit digits("");
    ASSERT_TRUE(digits.SubclassWidget(m_b));
    digits.m_rule.SetMask("###");
    // Typed characters are judged one by one, so the 2 behind the refused character is kept,
    // unlike in a paste.
    TypeText(m_b, QString::fromUtf8("1\u7F6E2"));
    EXPECT_EQ(Text(m_b), "12");
    QInputMethodEvent commit2;
    // The 3 takes the last free place; the rest is dropped.
    commit2.setCommitString(QString::fromUtf8("3\u7F6E4"));
    QApplication::sendEvent(m_b, &commit2);
    EXPECT_EQ(Text(m_b), "123");
}
