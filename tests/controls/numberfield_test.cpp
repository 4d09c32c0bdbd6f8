// The one number field: its text rules (what a range, digits, decimals,
// sign and base keep while typed, what is a whole value), and the control
// itself driven by real key presses, pastes, input methods and deletions,
// offscreen: a refused key leaves text, caret and selection as they were and
// sends no change, OK's check names the range and focuses the field.
#include "controls/numberfield.h"
#include "tests/controls/editwindow_fixture.h"
#include "platform/gui/modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const NumberFormat kSigned = NumberFormat::Whole(-32768, 32767, 5);
const NumberFormat kGain = NumberFormat::Fixed(0, 1000, 2); // 0.00 .. 10.00
const NumberFormat kHex = NumberFormat::Hexadecimal(1, 0x1F, 2);
const NumberFormat kDay = NumberFormat::Whole(1, 31);

struct TextCase {
    const NumberFormat* format;
    const char* text;
    bool kept;                 // can still become a value of the range
    std::optional<long> value; // a whole value's
};

} // namespace

TEST(NumberText, WhatARangeKeepsWhileTyped)
{
    const TextCase cases[] = {
        // Signed five digits: a lone sign and the empty text are half-typed.
        {&kSigned, "", true, std::nullopt},
        {&kSigned, "-", true, std::nullopt},
        {&kSigned, "-32768", true, -32768},
        {&kSigned, "-32769", false, std::nullopt},
        {&kSigned, "32767", true, 32767},
        {&kSigned, "32768", false, std::nullopt},
        {&kSigned, "00012", true, 12},
        {&kSigned, "000123", false, std::nullopt}, // a sixth digit
        {&kSigned, "1-", false, std::nullopt},
        {&kSigned, "1.5", false, std::nullopt},
        // Gain A: "10" and "10." and "10.0" are values, "10.5" and "11" are not.
        {&kGain, "10", true, 1000},
        {&kGain, "10.", true, 1000},
        {&kGain, "10.00", true, 1000},
        {&kGain, "10.05", false, std::nullopt},
        {&kGain, "11", false, std::nullopt},
        {&kGain, "1", true, 100},
        {&kGain, ".5", true, 50},
        {&kGain, ".", true, std::nullopt},
        {&kGain, "9.999", false, std::nullopt},
        {&kGain, "-1", false, std::nullopt},
        // Hexadecimal 01 .. 1F: "0" may become 01, "00" and "20" may not.
        {&kHex, "0", true, std::nullopt},
        {&kHex, "00", false, std::nullopt},
        {&kHex, "1f", true, 0x1F},
        {&kHex, "20", false, std::nullopt},
        {&kHex, "G", false, std::nullopt},
        // Days 1 .. 31: "3" may become 30 or 31, "32" may not, "0" may become 01.
        {&kDay, "3", true, 3},
        {&kDay, "32", false, std::nullopt},
        {&kDay, "0", true, std::nullopt},
        {&kDay, "-1", false, std::nullopt},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CanBecomeNumber(*c.format, c.text), c.kept);
        EXPECT_EQ(NumberOfText(*c.format, c.text), c.value);
    }
}

TEST(NumberText, ValuesAreWrittenAsTheFieldShowsThem)
{
    EXPECT_EQ(NumberTextOf(kSigned, 10), "00010");
    EXPECT_EQ(NumberTextOf(kSigned, -5), "-00005");
    EXPECT_EQ(NumberTextOf(kGain, 1000), "10.00");
    EXPECT_EQ(NumberTextOf(kGain, 5), "0.05");
    EXPECT_EQ(NumberTextOf(NumberFormat::Fixed(1, 32767, 1, 4), 100), "0010.0");
    EXPECT_EQ(NumberTextOf(kHex, 0x1F), "1F");
    NumberFormat offset = NumberFormat::Whole(-50, 50);
    offset.Plus = true;
    EXPECT_EQ(NumberTextOf(offset, 5), "+5");
    EXPECT_EQ(NumberOfText(offset, "+50"), 50);
    EXPECT_EQ(NumberRangeMessage(kGain), "Please enter a number between 0.00 and 10.00.");
    EXPECT_EQ(NumberRangeText(kHex), "01 and 1F");
    // Every value of a range reads back from its text.
    for (const NumberFormat* f : {&kSigned, &kGain, &kHex, &kDay})
        for (long v = f->Low; v <= f->High; v += (f->High - f->Low) / 97 + 1)
            EXPECT_EQ(NumberOfText(*f, NumberTextOf(*f, v)), v) << NumberTextOf(*f, v).GetString();
}

TEST(NumberText, AKeyReplacesTheSelectionOrIsRefused)
{
    struct EditCase {
        const NumberFormat* format;
        const char* text;
        int start, end;
        const char* typed;
        const char* result; // null: refused
    };
    const EditCase cases[] = {
        {&kSigned, "00000", 0, 5, "1", "1"},  {&kSigned, "-00005", 0, 6, "-", "-"},
        {&kSigned, "1", 0, 1, "-", "-"},      {&kSigned, "123", 1, 1, "x", nullptr},
        {&kSigned, "123", 1, 1, "5", "1523"}, {&kSigned, "32767", 5, 5, "1", nullptr},
        {&kGain, "0.00", 0, 4, "10", "10"},   {&kHex, "1", 1, 1, "f", "1F"},
        {&kHex, "1F", 0, 2, "", ""},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.typed);
        const std::optional<NumberEdit> e = EditNumberText(*c.format, c.text, c.start, c.end, c.typed);
        if (!c.result) {
            EXPECT_FALSE(e.has_value());
            continue;
        }
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->Text, c.result);
        EXPECT_EQ(e->Caret, c.start + CString(c.typed).GetLength());
    }
}

namespace {

// A number field over a line edit of a window, and a second edit to take the
// focus from it.
class NumberFieldWindow : public TwoEditWindow {
protected:
    void SetUp() override
    {
        TwoEditWindow::SetUp();
        ASSERT_TRUE(m_field.SubclassWidget(m_a));
        m_a->setFocus();
        QObject::connect(m_a, &QLineEdit::textChanged,
                         [this](const QString& t) { m_changes.push_back(t.toStdString()); });
        QApplication::processEvents();
    }
    // Sets the text (as the program does), the selection, then types keys.
    std::string Type(const char* text, int start, int end, const char* keys)
    {
        m_field.SetWindowText(text);
        m_a->setSelection(start, end - start);
        m_changes.clear();
        QTest::keyClicks(m_a, QString::fromLatin1(keys));
        return m_a->text().toStdString();
    }
    void Paste(const char* text)
    {
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        QTest::keyClick(m_a, Qt::Key_Insert, Qt::ShiftModifier);
    }

    CNumberField m_field{kSigned};
    std::vector<std::string> m_changes;
};

} // namespace

TEST_F(NumberFieldWindow, TypedKeysReplaceTheSelection)
{
    // Selected all, "12" gives 12, not a value typed over a full field.
    EXPECT_EQ(Type("00000", 0, 5, "12"), "12");
    EXPECT_EQ(m_field.Value(), 12);
    // A minus over a selected negative value starts a new one.
    EXPECT_EQ(Type("-00005", 0, 6, "-12"), "-12");
    EXPECT_EQ(Type("-3276", 0, 5, "-32768"), "-32768");
    EXPECT_EQ(m_field.Value(), -32768);
    // Each accepted key sends one change, with the text as kept.
    EXPECT_EQ(m_changes, (std::vector<std::string>{"-", "-3", "-32", "-327", "-3276", "-32768"}));
}

TEST_F(NumberFieldWindow, ARefusedKeyLeavesTextCaretAndSelection)
{
    EXPECT_EQ(Type("123", 1, 1, "x"), "123");
    EXPECT_EQ(m_a->cursorPosition(), 1);
    EXPECT_TRUE(m_changes.empty()) << "a refused key sends no change";
    QTest::keyClicks(m_a, "5");
    EXPECT_EQ(m_a->text().toStdString(), "1523");
    // A refused key over a selection keeps the selection.
    EXPECT_EQ(Type("250", 1, 2, "-"), "250");
    EXPECT_EQ(m_a->selectedText().toStdString(), "5");
    // A value beyond the range is refused at the key that leaves it.
    EXPECT_EQ(Type("", 0, 0, "32768"), "3276");
}

TEST_F(NumberFieldWindow, PasteAndInputMethodsGoThroughTheSameCheck)
{
    m_field.SetWindowText("");
    Paste("4x");
    EXPECT_EQ(m_a->text().toStdString(), "");
    Paste(" 99999 ");
    EXPECT_EQ(m_a->text().toStdString(), "") << "99999 is beyond the range";
    Paste("-123");
    EXPECT_EQ(m_a->text().toStdString(), "-123");
    // Ctrl+A selects the text; a paste replaces it.
    QTest::keyClick(m_a, Qt::Key_A, Qt::ControlModifier);
    Paste("77");
    EXPECT_EQ(m_a->text().toStdString(), "77");
    // An input method's text: each character by the rules.
    m_a->selectAll();
    QInputMethodEvent ime;
    ime.setCommitString("1a2");
    QApplication::sendEvent(m_a, &ime);
    EXPECT_EQ(m_a->text().toStdString(), "12");
}

TEST_F(NumberFieldWindow, DeletingKeepsOnlyTextsThatCanBecomeValues)
{
    m_field.SetFormat(NumberFormat::Whole(50, 1000));
    m_field.SetWindowText("1000");
    m_a->setCursorPosition(1);
    QTest::keyClick(m_a, Qt::Key_Backspace);
    EXPECT_EQ(m_a->text().toStdString(), "1000") << "000 can become no value of 50 .. 1000";
    m_a->setCursorPosition(4);
    QTest::keyClick(m_a, Qt::Key_Backspace);
    EXPECT_EQ(m_a->text().toStdString(), "100");
    m_a->setCursorPosition(0);
    QTest::keyClick(m_a, Qt::Key_Delete);
    EXPECT_EQ(m_a->text().toStdString(), "00");
    QTest::keyClick(m_a, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_a, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(m_a->text().toStdString(), "");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "00");
}

TEST_F(NumberFieldWindow, HexadecimalLettersAreShownInCapitals)
{
    m_field.SetFormat(kHex);
    EXPECT_EQ(Type("", 0, 0, "1fz"), "1F");
    EXPECT_EQ(m_field.Value(), 0x1F);
    EXPECT_EQ(Type("", 0, 0, "00"), "0");
}

TEST_F(NumberFieldWindow, AHalfTypedTextIsRefusedWithItsRange)
{
    m_field.SetFormat(kGain);
    std::vector<CString> messages;
    vlm::SetModalHook([&](vlm::ModalRequest& r) {
        messages.push_back(r.text);
        return IDOK;
    });
    m_field.SetWindowText("");
    m_b->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(m_field.CheckWhole());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Please enter a number between 0.00 and 10.00.");
    EXPECT_TRUE(m_a->hasFocus());
    // A whole value passes without a word.
    m_field.SetValue(1000);
    EXPECT_EQ(m_a->text().toStdString(), "10.00");
    EXPECT_TRUE(m_field.CheckWhole());
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(NumberFieldWindow, TheFieldsOfAWindowAreFoundAndChecked)
{
    CWnd host;
    host.AttachWidget(m_host.get());
    CNumberField second(kDay);
    ASSERT_TRUE(second.SubclassWidget(m_b));
    std::vector<CString> messages;
    vlm::SetModalHook([&](vlm::ModalRequest& r) {
        messages.push_back(r.text);
        return IDOK;
    });
    m_field.SetValue(5);
    second.SetWindowText("0");
    EXPECT_EQ(FirstHalfTypedField(&host), &second);
    EXPECT_FALSE(CheckNumberFields(&host));
    EXPECT_EQ(messages.back(), "Please enter a number between 1 and 31.");
    // A disabled or hidden field is not asked.
    second.EnableWindow(FALSE);
    EXPECT_EQ(FirstHalfTypedField(&host), nullptr);
    second.EnableWindow(TRUE);
    m_b->hide();
    EXPECT_TRUE(CheckNumberFields(&host));
    host.DetachWidget();
}
