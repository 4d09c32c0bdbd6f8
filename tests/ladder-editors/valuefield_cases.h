// Cases shared by the tests of the function-block pages: the value kinds a
// value field offers with their number ranges, and the typing of constants.
#pragma once
#include "tests/ladder-editors/editors_fixture.h"

#include <cstdio>
#include <string>

namespace ladedtest {

// The operand kinds of a value's kind list: entry, encoding-2 nibble and
// highest number.
struct OperandKindCase {
    int entry;
    const char* name;
    int nibble;
    int last;
};
inline const OperandKindCase kOperandKinds[] = {
    {1, "V", 2, 0x08},   {2, "A", 3, 0x08},   {3, "T", 4, 0x1F},  {4, "C", 5, 0x1F},
    {5, "AT", 6, 0x04},  {6, "AQ", 7, 0x04},  {7, "DR", 8, 0xF0}, {8, "AS", 9, 0x1F},
    {9, "MD", 10, 0x1F}, {10, "PI", 11, 0x0F}, {11, "MX", 12, 0x0F}, {12, "AR", 13, 0x0F},
};

// The contact letters of the selector and input lists with their highest
// numbers.
struct LetterCase {
    int entry;
    char letter;
    int last;
};
inline const LetterCase kLetterRanges[] = {
    {1, 'I', 0x0C}, {2, 'X', 0x0C}, {3, 'Z', 0x04}, {4, 'Q', 0x08}, {5, 'Y', 0x0C}, {6, 'M', 0x3F},
    {7, 'N', 0x3F}, {8, 'T', 0x1F}, {9, 'C', 0x1F}, {10, 'R', 0x1F}, {11, 'G', 0x1F},
};

class BlockPagesTest : public EditorsTest {
public:
    static CString Hex2(int n)
    {
        CString t;
        t.Format("%.2X", n);
        return t;
    }

    // Text typed into a field key by key, everything selected first (the
    // field refuses a key that leaves its range; its change handling runs).
    static void Enter(CWnd* page, UINT id, const char* text)
    {
        vlm::TypeDlgItemText(page, id, text);
        vlm::PumpMessages(0);
    }

    static std::string TextOf(CWnd* page, UINT id)
    {
        CString t;
        page->GetDlgItem(int(id))->GetWindowText(t);
        return t.GetString();
    }

    // The text shown beside a PI, MX or AR mode list: it starts with the
    // mode's digit and says what the mode is to the user, not a bare
    // "Mode n" that repeats the list.
    static ::testing::AssertionResult ModeText(const std::string& text, int mode)
    {
        const std::string digit = std::to_string(mode) + ":";
        if (text.rfind(digit, 0) != 0)
            return ::testing::AssertionFailure() << "\"" << text << "\" does not start with " << digit;
        if (text.find("Mode") != std::string::npos || text.size() < digit.size() + 10)
            return ::testing::AssertionFailure() << "\"" << text << "\" tells nothing of mode " << mode;
        return ::testing::AssertionSuccess();
    }

    // The three bytes of a value in the page's working copy.
    static std::vector<int> ValueOf(CElementPage& p, int offset)
    {
        const BYTE* r = p.WorkingCopy().data() + 1 + p.RecordBytes() * p.m_nNumberIndex + offset;
        return {r[0], r[1], r[2]};
    }

    // What typing `typed` (two hexadecimal digits, one past the highest number
    // `last` of a field of 01 .. last) leaves: the second digit is refused, so
    // the first stays shown, and it is stored when it is a number by itself;
    // otherwise `last`, stored before, stays.
    struct OnePast {
        std::string shown;
        int stored;
    };
    static OnePast TypedOnePast(const CString& typed, int last)
    {
        const std::string first = typed.Left(1).GetString();
        const int value = std::stoi(first, nullptr, 16);
        return {first, value >= 1 ? value : last};
    }

    // Every operand kind picked in a value's kind list, its number typed at the
    // kind's last number, then one beyond (DR: F5): the second digit is
    // refused, the first stays and is stored when it is a number of the kind
    // by itself; then "00", whose second 0 is refused and whose lone 0 (no
    // number yet) stores nothing; then the constant entry with `constantDefault`.
    static void CheckOperandKinds(CElementPage& p, UINT kindId, UINT numberId, int offset, int constantDefault = 0)
    {
        for (const OperandKindCase& k : kOperandKinds) {
            SCOPED_TRACE(k.name);
            Pick(&p, kindId, k.entry);
            EXPECT_EQ(ValueOf(p, offset), (std::vector<int>{k.nibble << 4, 1, 0}));
            EXPECT_EQ(TextOf(&p, numberId), "01");
            Enter(&p, numberId, Hex2(k.last));
            EXPECT_EQ(ValueOf(p, offset)[1], k.last);
            const CString beyond = k.entry == 7 ? CString("F5") : Hex2(k.last + 1);
            Enter(&p, numberId, beyond);
            const OnePast past = TypedOnePast(beyond, k.last);
            EXPECT_EQ(TextOf(&p, numberId), past.shown);
            EXPECT_EQ(ValueOf(p, offset)[1], past.stored);
            Enter(&p, numberId, "00");
            EXPECT_EQ(TextOf(&p, numberId), "0");
            EXPECT_EQ(ValueOf(p, offset)[1], past.stored);
        }
        Pick(&p, kindId, 0);
        EXPECT_EQ(ValueOf(p, offset), (std::vector<int>{0, 0, constantDefault}));
    }

    // Signed constants at the ends of -32768 .. 32767 and just outside: the
    // last digit past an end is refused, the digits before it stored.
    static void CheckSignedConstants(CElementPage& p, UINT constId, int offset)
    {
        Enter(&p, constId, "-32768");
        EXPECT_EQ(ValueOf(p, offset), (std::vector<int>{0x13, 0x27, 0x68}));
        Enter(&p, constId, "32767");
        EXPECT_EQ(ValueOf(p, offset), (std::vector<int>{0x03, 0x27, 0x67}));
        Enter(&p, constId, "32768");
        EXPECT_EQ(TextOf(&p, constId), "3276");
        EXPECT_EQ(ValueOf(p, offset), (std::vector<int>{0x00, 0x32, 0x76}));
        Enter(&p, constId, "-32769");
        EXPECT_EQ(TextOf(&p, constId), "-3276");
        EXPECT_EQ(ValueOf(p, offset), (std::vector<int>{0x10, 0x32, 0x76}));
        Enter(&p, constId, "-12");
        EXPECT_EQ(ValueOf(p, offset), (std::vector<int>{0x10, 0x00, 0x12}));
    }

    // A shown picker's choice: the AQ picker's channel 2 and the A picker's
    // first register of the set E8-EF.
    static void CheckPickers(CElementPage& p, UINT kindId, int offset)
    {
        auto* combo = dynamic_cast<COperandCombo*>(p.GetDlgItem(int(kindId)));
        ASSERT_NE(combo, nullptr);
        Pick(&p, kindId, 6); // AQ
        Click(combo->ATAQPicker(), IDC_PICK_PLAIN);
        Pick(combo->ATAQPicker(), IDC_PICK_LIST, 1);
        EXPECT_EQ(ValueOf(p, offset), (std::vector<int>{0x70, 0x02, 0x00}));
        Pick(&p, kindId, 2); // A
        Click(combo->APicker(), IDC_PICK_SECOND);
        Pick(combo->APicker(), IDC_PICK_LIST, 0);
        EXPECT_EQ(ValueOf(p, offset), (std::vector<int>{0x80, 0xE8, 0x00}));
    }

};

} // namespace ladedtest
